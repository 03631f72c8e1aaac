#pragma once

// The code lists and blank forms as data: what differs between the teacher,
// class, room and subject lists, and between the two forms. No widgets: the
// list screen (listscreen) and the form screen (formscreen) show them.

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "printing/screens/runlocks.h"
#include "store/message.h"

namespace ordavia {
class Record;
}

namespace ordavia::print::lists {

// The page of a list run: the 40 lines of a `prtemp1` row, 200 characters each.
inline constexpr int kPageLines = 40;
inline constexpr int kLineWidth = 200;
// The short lists fill a column of this many lines before the next column.
inline constexpr int kColumnLines = 32;

// One entry of a list as the page holds it: one line, or three.
using EntryBuilder = std::function<QStringList(const Record& owner, const Record& option)>;

// A variant of a list: the short list, or the detailed one.
struct ListVariant {
    QString layout;       // the report layout run over the page
    int pageSize = 1;     // N: entries a page
    QString tooltip;      // of the page-count box: "หน้าละ 64 คน"
    int entryWidth = 0;   // a short entry's characters; its columns follow one another
    int columnLines = 0;  // a short list's lines a column; 0: one entry after another
    int linesPerEntry = 1;
    EntryBuilder entry;
    QStringList fields;  // the owner fields `entry` reads: all a press reads of an owner
};

// One list screen.
struct ListFamily {
    QString code;     // frete2 ...
    QString title;    // the title label, the menu's prompt
    OwnerSet owners;  // every live row of the owner table, in its index order
    ListVariant shortList;
    std::optional<ListVariant> detailed;  // chosen by the check box
    QString checkCaption;
    QString helpHint, helpTopic;
    Message busy;               // the owner table is held by another user: nothing printed
    QString changedText;        // owners added or deleted since the count was shown
    bool subjectTitle = false;  // dta(2) is the subject list's title
};

const ListFamily& frete2();
const ListFamily& frest2();
const ListFamily& frero2();
const ListFamily& fresubj();

// A labelled value of the detailed lists: the field trimmed, "-" when blank.
QString labelled(const QString& field);

// The page of the owners' `entries` (each the variant's entry of one
// owner, in order, at most N) as the variant places them, on 40 blank
// lines of 200 characters.
QStringList pageLines(const ListVariant& variant, const QList<QStringList>& entries);

// The private `prtemp1` row of one run: blank, then the page's lines, so
// that nothing waits on another user's print.
Record pageRow(const QStringList& lines);

// The subject list's title: "รายชื่อรหัสวิชา ปีการศึกษา " + year + " " + school.
QString subjectTitle(const Record& option, const QString& school);

// The texts of a list's or form's paper-size question (paperquestion.h): A4
// portrait (the lists and the subjects-taught form), A4 landscape.
QString portraitPaperText();
QString landscapePaperText();

// One blank-form screen.
struct FormFamily {
    QString code;   // frefokv, frefopl
    QString title;  // the title label
    QString layout;
    bool emblem = false;     // the emblem choice; dta(2) from it
    bool optionRow = false;  // the layout runs over the row of `option`, else over the shipped `period` row
    QString paperText;
    QString helpHint, helpTopic;
};

const FormFamily& frefokv();
const FormFamily& frefopl();

}  // namespace ordavia::print::lists
