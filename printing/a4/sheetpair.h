#pragma once

// The A4 sheet work pair and its rules, on an owner descriptor: the week
// copy, the selection marks, the renumbering, the period count, the
// sheets, the grid's column map and its two cell rules, and the export
// rows. No widgets, no messages: the sheet screen shows what they answer.

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

#include "printing/a4/sheetowner.h"

namespace ordavia {
class Database;
class Record;
class RowView;
struct TableDef;
struct ExportSheet;
}  // namespace ordavia

namespace ordavia::a4 {

// Heading fields and the 14 periods of five days.
inline constexpr int kHeadingWidth = 60;
inline constexpr int kDays = 5;
inline constexpr int kPeriods = 14;
inline constexpr int kGridColumns = 219;

// The field of period line k of day d, period p: "t1011".."t5143".
QString lineField(int day, int period, int line);
// The heading field after day d (0: `name` before day 1).
QString headingField(int day);

// The week copy: every master record in the owner's order, deleted ones
// included, read under one waiting write of `data` (so all of them as of
// one moment: another user's write waits, and a write already begun is
// waited for), then both work tables of `local` written in one transaction
// (a failure leaves the pair as it was). Row n of both tables takes the
// n-th master record: `get` "#", `lum` four blanks, the heading in `name`
// and `name1`..`name5`, `sumtotal` two blanks, `setcopy` 1 or 2 in the
// print table, the lines cut to the table's widths, the master's deleted
// mark. Answers how many master records were copied. Throws StoreError.
int weekCopy(Database& data, Database& local, const SheetOwner& owner, bool withExtra);

// The visible rows of one table in record order (all, or the chosen ones).
QVector<int> visibleRows(Database& local, const QString& table);
QVector<int> chosenRows(Database& local, const QString& table);

// A row's mark, written into the row and its twin.
void markOne(Database& local, const SheetOwner& owner, int recno, const QString& mark);
// Every visible row of the export table, then of the print table.
void markAll(Database& local, const SheetOwner& owner, const QString& mark);

// `setcopy` of the first visible print row; 0 when none is visible.
int firstSetcopy(Database& local, const SheetOwner& owner);

// The number of filled periods of a row (0..70): periods of days 1-5 and
// 1-14 whose three lines are not all blanks, on the table's own lines.
int periodCount(const Record& row);
// " 0" .. "70": a count right-aligned in two characters.
QString countText(int count);

// The live rows among `recnos` of `def`'s table in record order, of each
// only `fields`, read with one statement: `row` is handed each one's record
// number and its view, field i of `fields` in column i + 1, as stored.
void scanRows(Database& local, const TableDef& def, const QStringList& fields, const QVector<int>& recnos,
              const std::function<void(int recno, const RowView& row)>& row);

// The renumbering: the chosen rows of the print table in record order get
// "   1", "   2", ... in `lum` and the print row's period count in
// `sumtotal`, each in the row and its twin, in one write. Answers the
// chosen rows (record numbers), the number of which is dta(11).
QVector<int> renumber(Database& local, const SheetOwner& owner);

// Sheets: 12 rows a sheet for 10 periods, 8 for 14.
int rowsPerSheet(int periods);
// INT((n − 1) / R) + 1 sheets for n chosen rows, 0 for none.
int sheetCount(int rows, int periods);
// A sheet number outside 1..count becomes 1.
int sheetNumber(int typed, int count);
// The chosen rows that sheet `sheet` prints.
QVector<int> sheetRows(const QVector<int>& chosen, int sheet, int periods);
// "หน้า 2/3".
QString pageText(int sheet, int count);

// The grid's 219 columns: 1 `get`, 2 `lum`, 3 `name`, 4 `sumtotal`, then
// for day d the lines of its 14 periods at 5 + 43(d − 1) + 3(p − 1) + (k − 1)
// and its heading copy at 4 + 43d.
struct GridColumn {
    QString field;
    int day = 0;     // slot columns and the headings after a day
    int period = 0;  // slot columns
    int line = 0;    // slot columns
    bool heading = false;
    bool readOnly = false;  // columns 1, 2, 4
};
GridColumn gridColumn(int column);  // column 1..219
int slotColumn(int day, int period, int line);
int headingColumn(int day);  // 3 for day 0, 47 .. 219 for days 1-5

// The caption of a slot column: the trimmed short day name, directly the
// trimmed period name, then the line's ending (" ว.").
QString slotCaption(const SheetOwner& owner, const Record& option, int day, int period, int line);

// The two cell rules of one grid, on its own table: one instance for the
// print grid, one for the export grid.
class SheetRules {
public:
    SheetRules(Database& local, const SheetOwner& owner, PairSide side);

    const QString& table() const { return m_table; }
    Database& database() const { return m_local; }
    PairSide side() const { return m_side; }
    // A cell's text stored in its field (cut to the field), before its rule runs.
    void store(int recno, const QString& field, const QString& text);
    // recount_total: the row's period count into its `sumtotal`; answers it.
    QString recount_total(int recno);
    // set_heading: the heading cell of column `column` (dta(8)) left with
    // `text`; `noted` is what it held when entered (dta(4)). Unchanged:
    // nothing; all blanks: the field gets `noted` back; otherwise the text,
    // as typed, goes into all six heading fields. Answers the heading the
    // row now holds in that column.
    QString set_heading(int recno, int column, const QString& text, const QString& noted);

private:
    Database& m_local;
    const SheetOwner& m_owner;
    PairSide m_side;
    QString m_table;
};

// The rows of one table for a spreadsheet: `lum`, `name`, `sumtotal`, then
// for each day the lines of periods 1..P and that day's heading copy
// (3 + 5 × (3P + 1) columns: 158 for 10 periods, 218 for 14), the rows
// `recnos` in the order given.
QStringList exportFields(int periods);
ExportSheet exportRows(Database& local, const QString& table, const QVector<int>& recnos, int periods);

}  // namespace ordavia::a4
