#pragma once

// What differs between the A4 sheets of teachers, class groups and rooms:
// the pair of work tables, the master table and its order, which slot
// characters each of a period's three lines takes and how wide, the row
// heading and its caption, the texts, layouts, title field and export
// names. No widgets: the sheet screen and the pair operations read it.

#include <QString>
#include <QStringList>
#include <array>
#include <functional>

namespace ordavia {
class Record;
}

namespace ordavia::a4 {

// One of the three lines of a period: the slot characters from `from`
// (1-based) on, `print` of them in the print table and `exported` in the
// export table; the grid captions its column with `ending` after the day
// and period names.
struct SheetLine {
    int from;
    int print;
    int exported;
    QString ending;
};

// Which table of the pair.
enum class PairSide { Print, Export };

struct SheetOwner {
    QString code;         // frete6
    QString printTable;   // srup_t
    QString exportTable;  // srup_tex
    QString master;       // teach
    QString order;        // teachnd
    QChar slotLetter;     // T: slot fields T101..T514
    std::array<SheetLine, 3> lines;
    // The row heading of a master record, by the copy's answer (with the
    // code, with the home room, ...); cut to 60 by the caller.
    std::function<QString(const Record& master, bool withExtra)> heading;
    QStringList headingFields;  // the master fields `heading` reads
    // The caption over the heading columns, from `setcopy` of the first
    // visible print row (0 when there is none) and the row of `option`.
    std::function<QString(int setcopy, const Record& option)> caption;
    QString titleField;  // p_a4te: the remembered sheet title in `address`
    QString layoutTen, layoutFourteen;
    QString exportPrint, exportFull;  // T_A4_1, T_A4_2

    // The screen's own words.
    QString title;        // the window's caption
    QString ownerWords;   // "ครู": the rows chosen, the copy's subject
    QString copyCaption;  // the week-copy button
    QString copyQuestion, copyTitle, extraQuestion, extraTitle, copyDone;
    QString printTab;                   // "พิมพ์ตาราสอนนรวม F4"
    QString sheetTab;                   // "แสดงรายการที่เลือกพิมพ์ F3"
    QString exportWords, doneWords;     // the export's question title and notice
    QString selectionTab, explanation;  // page 1's tab and its lines
    QStringList selectionNotes, printNotes, exportNotes;
    QString clearTooltip, markTooltip;
    // "+" and "-" in the mark column act only without Shift, Ctrl or Alt
    // (else a "+" typed with Shift counts as well).
    bool plainMarkKeys = false;
    // After a week copy the heading caption is the copy's own answer
    // whenever a master record was copied, deleted ones included, and stays
    // as it was when none was (else it is formed from the first visible
    // print row, as at opening).
    bool captionFromCopy = false;

    int width(int line, PairSide side) const {
        const SheetLine& l = lines[line - 1];
        return side == PairSide::Print ? l.print : l.exported;
    }
    const QString& table(PairSide side) const { return side == PairSide::Print ? printTable : exportTable; }
};

// The teachers' sheets of frete6, the class groups' of frest6 and the
// rooms' of frero6.
const SheetOwner& teacherSheets();
const SheetOwner& classSheets();
const SheetOwner& roomSheets();

// The heading of a teacher: with the code, `no_teach` as stored and a
// blank before the rest; the rest the trimmed title directly followed by
// the trimmed first name, a blank and the trimmed surname.
QString teacherHeading(const Record& teach, bool withCode);

// The heading of a class group or a room: the trimmed code `codeField`,
// then " (", the trimmed `extraField` and ")" when `withExtra` and that
// field is not blank; else the trimmed code alone.
QString codeHeading(const Record& master, const QString& codeField, const QString& extraField, bool withExtra);

}  // namespace ordavia::a4
