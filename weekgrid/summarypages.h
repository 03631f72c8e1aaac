#pragma once

#include <QChar>
#include <QString>
#include <array>

#include "store/slot.h"

namespace ordavia {
class Record;
}

namespace ordavia {

// A summary row as its page shows it: three boxes, all with the row's label
// ("Lock ครู" .. "รวมทุกคาบที่เหลือ") as tooltip, none for a blank row.
struct SummaryRowView {
    std::array<QString, 3> boxes;
    QString tooltip;
};

// The teacher rows page (T1..T24: subject, class part, count) or the class
// rows page (S1..S24: subject, teacher, count).
struct RowsPage {
    QString caption;
    std::array<SummaryRowView, 24> rows;
    QString total;  // trimmed sumte / sumst
};

// The teacher's subject board as stored: five lines of twelve cells, the
// others text and its total.
struct BoardPage {
    QString caption;
    std::array<std::array<QString, 12>, 5> lines;
    QString others;       // A61
    QString othersTotal;  // A62
    QString total;        // trimmed sumte
};

// `letter` is the page's key letter, 'A' for the first page of the frame.
RowsPage teacherRowsPage(const Record& teach, QChar letter);
BoardPage boardPage(const Record& teach, QChar letter);
RowsPage classRowsPage(const Record& stud, const QString& classWord, QChar letter);
QString notesPageCaption(QChar letter);

// The owner's name over its note: teacher title and first name, a blank and
// the surname; the class word and the class code; "ห้อง " and the room code.
QString ownerLabel(Owner owner, const Record& row, const QString& classWord);
QString noteField(Owner owner);  // note_te, note_st, note_ro

}  // namespace ordavia
