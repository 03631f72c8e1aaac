// The A4 sheet work pair on hand-worked fixtures: the week copy into pairs
// of every size, the cut of the lines, the row headings, the renumbering
// and its counts, the sheets, the grid's column map and its two cell rules
// on both tables, the export rows, and a copy waiting for another
// computer's write.
#include <QTest>
#include <chrono>
#include <future>
#include <thread>

#include "arrangefixture.h"
#include "printing/a4/sheetpair.h"
#include "printing/export/xlsxexport.h"
#include "sheetfixture.h"
#include "store/session.h"
#include "store/storeerror.h"
#include "store/table.h"
#include "store/workpair.h"
#include "support/smallschool.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;
using namespace ordavia::a4;
using a4test::allHeadings;
using a4test::rowOf;

namespace {

// Most cases below work on the teachers' pair; only the last two table-driven copy tests pick the
// pair per row through sheetsOf.
const SheetOwner& owner() { return teacherSheets(); }
Database& local() { return *session().local; }
// The copy reads its teachers and slots from data() and writes the pair in local(). Tests that
// prepare teachers do so over the fixture's separate connection, so those writes must be committed
// before a copy can see them.
Database& data() { return *session().data; }

// The teachers of a case: "code title first surname", "-" before the code
// for a deleted one; they replace every teacher of the school, in one write.
void replaceTeachers(Database& db, const QStringList& teachers) {
    // The delete and all appends commit together, so a reader on another connection sees either
    // the old teachers or the complete new list.
    WriteTransaction w(db);
    db.exec(u"DELETE FROM teach"_s);  // not even deleted teachers of the school stay
    Table t(db, u"teach"_s);
    for (const QString& line : teachers) {
        // Split gives at least one part, so p[0] exists even for an empty line, and p.value()
        // yields an empty string for a part left out. Blanks around a part are kept, which the
        // headings cases need.
        const QStringList p = line.split(u'|');
        const bool gone = p[0].startsWith(u'-');
        t.append({{u"no_teach"_s, gone ? p[0].mid(1) : p[0]},
                  {u"sex"_s, p.value(1)},
                  {u"name"_s, p.value(2)},
                  {u"surname"_s, p.value(3)}});
        t.write();
        if (gone) t.markDeleted();
    }
    w.commit();
}

// Any value other than Teacher and Class ends at the rooms' pair, so a new kind of owner would
// need its own branch here.
const SheetOwner& sheetsOf(Owner who) {
    return who == Owner::Teacher ? teacherSheets() : who == Owner::Class ? classSheets() : roomSheets();
}

// The teachers' pair holds `rows` rows of old texts.
void oldPair(int rows) { a4test::oldPair(owner(), rows); }

// The slot code is one digit for the day and two for the period: "203" is day 2, period 3, and
// comes back from the pair as t2031, t2032 and t2033, one field for each line.
void putTeacherSlot(const QString& code, const QString& dayPeriod, const QString& text) {
    test::putSlot(data(), Owner::Teacher, code, dayPeriod, text);
}

}  // namespace

// QTest runs the private slots as tests and feeds each one from the slot of the same name ending
// in _data. Every data row starts on a new fixture, so no row may count on what an earlier one
// left behind.
class TestSheetPair : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void weekCopy_data();
    void weekCopy();
    void linesCut();
    void headings_data();
    void headings();
    void renumbering();
    void marks();
    void sheets_data();
    void sheets();
    void columns_data();
    void columns();
    void recount_data();
    void recount();
    void headingRule_data();
    void headingRule();
    void exportRows_data();
    void exportRows();
    void copyWaitsForAnotherComputer_data();
    void copyWaitsForAnotherComputer();
    void failedCopyLeavesThePair_data();
    void failedCopyLeavesThePair();
    void textOnlyBeyondTheCut();

private:
    std::unique_ptr<ArrangeFixture> m_f;
};

// QTest calls init before each test function and again before each of its data rows.
void TestSheetPair::init() { m_f = std::make_unique<ArrangeFixture>(); }
// The old fixture has to go here. The assignment in init builds the new one before it lets go of
// the old, so without this reset two fixtures would exist at once.
void TestSheetPair::cleanup() { m_f.reset(); }

void TestSheetPair::weekCopy_data() {
    QTest::addColumn<QStringList>("teachers");
    QTest::addColumn<int>("pairRows");
    QTest::addColumn<QStringList>("after");  // every row of the print table, "*" before a deleted one
    // The codes stand out of order on purpose: the expected rows are in code order, 0001, 0002,
    // 0003, whatever the order of insertion.
    const QStringList three{u"0003|นาย|ค|สาม"_s, u"0001|นาย|ก|หนึ่ง"_s, u"0002|นาง|ข|สอง"_s};
    // Rows 1 to 3 are overwritten, while rows 4 and 5 have no teacher left and end up deleted,
    // still with their old headings.
    QTest::newRow("three teachers into five rows")
        << three << 5 << QStringList{u"นายก หนึ่ง"_s, u"นางข สอง"_s, u"นายค สาม"_s, u"*เก่า 4"_s, u"*เก่า 5"_s};
    // Three rows are reused for 0001 to 0003, and two are appended for 0004 and 0005.
    QTest::newRow("five teachers into three rows")
        << (three + QStringList{u"0005|นาย|จ|ห้า"_s, u"0004|นาย|ง|สี่"_s}) << 3
        << QStringList{u"นายก หนึ่ง"_s, u"นางข สอง"_s, u"นายค สาม"_s, u"นายง สี่"_s, u"นายจ ห้า"_s};
    QTest::newRow("an empty pair") << QStringList{u"0001|นาย|ก|หนึ่ง"_s} << 0 << QStringList{u"นายก หนึ่ง"_s};
    // The deleted teacher uses up a row of the pair: 0001 and 0002 take the two old rows, the
    // second is hidden, and 0003 is appended as row 3.
    QTest::newRow("a deleted teacher between two")
        << QStringList{u"0001|นาย|ก|หนึ่ง"_s, u"-0002|นาง|ข|สอง"_s, u"0003|นาย|ค|สาม"_s} << 2
        << QStringList{u"นายก หนึ่ง"_s, u"*นางข สอง"_s, u"นายค สาม"_s};
}

// Rows are reused from the top and appended in twins, deleted teachers'
// rows written and hidden, surplus rows hidden with their old texts; the
// export table keeps step row for row.
void TestSheetPair::weekCopy() {
    QFETCH(QStringList, teachers);
    QFETCH(int, pairRows);
    QFETCH(QStringList, after);
    replaceTeachers(m_f->other(), teachers);
    oldPair(pairRows);
    a4::weekCopy(data(), local(), owner(), false);
    QCOMPARE(allHeadings(owner().printTable), after);
    // Other tests read the export row by a record number taken from the print table, which works
    // only while both tables hold the same numbers.
    QCOMPARE(recnosIncludingDeleted(local(), owner().exportTable), recnosIncludingDeleted(local(), owner().printTable));
    QCOMPARE(allHeadings(owner().exportTable), after);
    // A fresh copy leaves every visible row chosen, with its number and total blank at widths 4
    // and 2. Those two are filled by renumber, not by the copy.
    for (int recno : visibleRows(local(), owner().printTable)) {
        const Record r = rowOf(owner().printTable, recno);
        QCOMPARE(r.text(u"get"_s), u"#"_s);
        QCOMPARE(r.text(u"lum"_s), u"    "_s);
        QCOMPARE(r.text(u"sumtotal"_s), u"  "_s);
        // Value 2 belongs to a copy made without codes, which is what the last argument of the
        // copy above asks for.
        QCOMPARE(int(r.number(u"setcopy"_s)), 2);
        QCOMPARE(r.text(u"name5"_s), r.text(u"name"_s));
        QCOMPARE(r.text(u"t1011"_s), u"      "_s);
    }
}

// The print table keeps 6 of a part's 9 characters, the export table all 9.
void TestSheetPair::linesCut() {
    replaceTeachers(m_f->other(), {u"0001|นาย|ก|หนึ่ง"_s});
    // The three lines try the three lengths that matter: 7 characters lose one in print and gain
    // two blanks in export, 9 characters lose three in print, and 3 characters are padded to 6 and
    // to 9.
    putTeacherSlot(u"0001"_s, u"203"_s, slotText(u"ว 32101"_s, u"ม.1/2abcd"_s, u"544"_s, u'7', u"ก"_s));
    oldPair(0);
    a4::weekCopy(data(), local(), owner(), true);
    const int recno = visibleRows(local(), owner().printTable).first();
    const Record print = rowOf(owner().printTable, recno);
    const Record full = rowOf(owner().exportTable, recno);
    QCOMPARE(print.text(u"t2031"_s), u"ว 3210"_s);
    QCOMPARE(full.text(u"t2031"_s), u"ว 32101  "_s);
    QCOMPARE(print.text(u"t2032"_s), u"ม.1/2a"_s);
    QCOMPARE(full.text(u"t2032"_s), u"ม.1/2abcd"_s);
    QCOMPARE(print.text(u"t2033"_s), u"544   "_s);
    QCOMPARE(full.text(u"t2033"_s), u"544      "_s);
    // Three filled lines of the same period count once, not three times.
    QCOMPARE(periodCount(print), 1);
}

void TestSheetPair::headings_data() {
    QTest::addColumn<QString>("teacher");
    QTest::addColumn<bool>("withCode");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("caption");
    const QString title15(15, u'ท');
    const QString first20(20, u'ช');
    const QString last25(25, u'ส');
    // The length is 4 for the code, 1 blank, 15 for the title, 20 for the first name, 1 blank and
    // 25 for the surname. Cutting to 60 drops the last 6 letters of the surname.
    const QString full = u"0001 "_s + title15 + first20 + u' ' + last25;  // 66
    QTest::newRow("66 characters cut to 60")
        << (u"0001|"_s + title15 + u'|' + first20 + u'|' + last25) << true << full.left(60) << u"รหัสครู - ชื่อ - สกุล"_s;
    QTest::newRow("without the code") << u"0001|นาย|สมศักดิ์|ใจดี"_s << false << u"นายสมศักดิ์ ใจดี"_s << u"ชื่อ - สกุล"_s;
    // The code is padded to four characters before the separating blank, so "001" is followed by
    // two blanks. The blanks around the first name and surname are trimmed away.
    QTest::newRow("a code of three keeps its blank")
        << u"001|นาง| แก้ว |  ใส"_s << true << u"001  นางแก้ว ใส"_s << u"รหัสครู - ชื่อ - สกุล"_s;
}

void TestSheetPair::headings() {
    QFETCH(QString, teacher);
    QFETCH(bool, withCode);
    QFETCH(QString, heading);
    QFETCH(QString, caption);
    replaceTeachers(m_f->other(), {teacher});
    a4::weekCopy(data(), local(), owner(), withCode);
    const int recno = visibleRows(local(), owner().printTable).first();
    // leftJustified pads but doesn't shorten, so a heading that came out longer than 60 would fail
    // here. Print is read through name3 and export through name, which checks two different
    // heading fields.
    QCOMPARE(rowOf(owner().printTable, recno).text(u"name3"_s), heading.leftJustified(60));
    QCOMPARE(rowOf(owner().exportTable, recno).text(u"name"_s), heading.leftJustified(60));
    Record option;
    // The caption follows the setcopy value stored in the pair, so it matches the way the rows
    // were last copied, with or without codes.
    QCOMPARE(owner().caption(firstSetcopy(local(), owner()), option), caption);
}

// Rows 2 and 4 of five chosen: numbered 1 and 2 with the print table's
// counts in both tables; the others keep theirs.
void TestSheetPair::renumbering() {
    replaceTeachers(m_f->other(),
                    {u"0001|นาย|ก|ก"_s, u"0002|นาย|ข|ข"_s, u"0003|นาย|ค|ค"_s, u"0004|นาย|ง|ง"_s, u"0005|นาย|จ|จ"_s});
    {
        // Teacher 0002 gets every period of the week, 5 days of 14, which makes 70 and fills both
        // characters of sumtotal. The commit must come before the copy, which reads over another
        // connection.
        WriteTransaction w(m_f->other());
        for (int d = 1; d <= 5; ++d)
            for (int p = 1; p <= 14; ++p)
                test::putSlot(m_f->other(), Owner::Teacher, u"0002"_s, dayPeriodCode(d, p),
                              slotText(u"ค21101"_s, u"ม.1/2"_s, u"222"_s, u'7', u"ข"_s));
        w.commit();
    }
    a4::weekCopy(data(), local(), owner(), true);
    const QVector<int> rows = visibleRows(local(), owner().printTable);
    // This call also does work the later checks need: it writes the numbers 1 to 5. Without it
    // rows 1, 3 and 5 would still have a blank lum at the end.
    QCOMPARE(renumber(local(), owner()).size(), 5);  // every row chosen after a copy: numbered
    // Clearing every mark first leaves exactly the two rows marked next as the chosen ones.
    markAll(local(), owner(), u" "_s);
    markOne(local(), owner(), rows[1], u"#"_s);
    markOne(local(), owner(), rows[3], u"#"_s);
    const QVector<int> chosen = renumber(local(), owner());
    // The result holds record numbers, not the new sequence numbers, and lists them in row order.
    QCOMPARE(chosen, (QVector<int>{rows[1], rows[3]}));
    QStringList lums, totals, twinTotals;
    for (int recno : rows) {
        lums << rowOf(owner().printTable, recno).text(u"lum"_s);
        totals << rowOf(owner().printTable, recno).text(u"sumtotal"_s);
        twinTotals << rowOf(owner().exportTable, recno).text(u"sumtotal"_s);
    }
    // Rows 2 and 4 change from 2 and 4 to 1 and 2, while rows 1, 3 and 5 keep the first numbering.
    // The number 1 therefore appears twice: lum is unique among the chosen rows only.
    QCOMPARE(lums, (QStringList{u"   1"_s, u"   1"_s, u"   3"_s, u"   2"_s, u"   5"_s}));
    // Totals are right-aligned in two characters, so a teacher without periods shows a blank and a
    // zero.
    QCOMPARE(totals, (QStringList{u" 0"_s, u"70"_s, u" 0"_s, u" 0"_s, u" 0"_s}));
    QCOMPARE(twinTotals, totals);
}

// A mark goes to the row and its twin; mark all reaches visible rows only.
void TestSheetPair::marks() {
    replaceTeachers(m_f->other(), {u"0001|นาย|ก|ก"_s, u"-0002|นาย|ข|ข"_s, u"0003|นาย|ค|ค"_s});
    a4::weekCopy(data(), local(), owner(), true);
    // Only two rows are visible, so rows[1] is teacher 0003, the third record of the table.
    const QVector<int> rows = visibleRows(local(), owner().printTable);
    markOne(local(), owner(), rows[0], u" "_s);
    QCOMPARE(chosenRows(local(), owner().printTable), QVector<int>{rows[1]});
    QCOMPARE(chosenRows(local(), owner().exportTable), QVector<int>{rows[1]});
    markAll(local(), owner(), u" "_s);
    QVERIFY(chosenRows(local(), owner().exportTable).isEmpty());
    markAll(local(), owner(), u"#"_s);
    QCOMPARE(chosenRows(local(), owner().printTable), rows);
    // The deleted teacher's row keeps the mark the copy gave it, unseen.
    const QVector<int> every = recnosIncludingDeleted(local(), owner().printTable);
    QCOMPARE(every.size(), 3);
    QVERIFY(rowOf(owner().printTable, every[1]).deleted());
}

void TestSheetPair::sheets_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("periods");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("sheet");
    QTest::addColumn<int>("first");  // 1-based chosen row the sheet starts with, 0 none
    QTest::addColumn<int>("printed");
    // A sheet takes 12 rows at 10 periods and 8 rows at 14, so this case and the one with 8 rows
    // fill a sheet exactly, and one more row opens a second sheet.
    QTest::newRow("12 rows, 10 periods") << 12 << 10 << 1 << 1 << 1 << 12;
    QTest::newRow("13 rows, 10 periods, sheet 2") << 13 << 10 << 2 << 2 << 13 << 1;
    QTest::newRow("8 rows, 14 periods") << 8 << 14 << 1 << 1 << 1 << 8;
    QTest::newRow("9 rows, 14 periods, sheet 2") << 9 << 14 << 2 << 2 << 9 << 1;
    // Sheet 2 runs from row 13 to row 24, a full middle sheet; the remaining 6 rows would go on
    // sheet 3.
    QTest::newRow("30 rows, 10 periods, sheet 2 of 3") << 30 << 10 << 3 << 2 << 13 << 12;
    // With nothing chosen there are no sheets, yet asking for sheet 1 is allowed and gives an
    // empty list.
    QTest::newRow("no row") << 0 << 10 << 0 << 1 << 0 << 0;
}

void TestSheetPair::sheets() {
    QFETCH(int, rows);
    QFETCH(int, periods);
    QFETCH(int, count);
    QFETCH(int, sheet);
    QFETCH(int, first);
    QFETCH(int, printed);
    QVector<int> chosen;
    // Record numbers start at 101, so a result that mixed up positions and record numbers would
    // show: the 13th chosen row must come back as 113.
    for (int i = 1; i <= rows; ++i) chosen << 100 + i;
    QCOMPARE(sheetCount(rows, periods), count);
    const QVector<int> s = sheetRows(chosen, sheet, periods);
    QCOMPARE(s.size(), printed);
    // first() needs a non-empty list, so the case without rows skips this check.
    if (first) QCOMPARE(s.first(), 100 + first);
    // A sheet number past the end or below 1 falls back to sheet 1, also when the count is 0; the
    // last sheet itself is still accepted.
    QCOMPARE(sheetNumber(count + 2, count), 1);
    QCOMPARE(sheetNumber(0, count), 1);
    if (count) QCOMPARE(sheetNumber(count, count), count);
}

void TestSheetPair::columns_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("heading");
    QTest::addColumn<bool>("readOnly");
    QTest::newRow("1") << 1 << u"get"_s << false << true;
    QTest::newRow("2") << 2 << u"lum"_s << false << true;
    QTest::newRow("3") << 3 << u"name"_s << true << false;
    QTest::newRow("4") << 4 << u"sumtotal"_s << false << true;
    QTest::newRow("5") << 5 << u"t1011"_s << false << false;
    QTest::newRow("7") << 7 << u"t1013"_s << false << false;
    QTest::newRow("46") << 46 << u"t1143"_s << false << false;
    // After four leading columns each day takes 14 periods of 3 lines, 42 columns, followed by one
    // heading column. The headings therefore stand at 4 + 43 × day: 47 for day 1, 133 for day 3
    // and 219 for day 5.
    QTest::newRow("47") << 47 << u"name1"_s << true << false;
    QTest::newRow("48") << 48 << u"t2011"_s << false << false;
    QTest::newRow("133") << 133 << u"name3"_s << true << false;
    QTest::newRow("218") << 218 << u"t5143"_s << false << false;
    QTest::newRow("219") << 219 << u"name5"_s << true << false;
}

void TestSheetPair::columns() {
    QFETCH(int, column);
    QFETCH(QString, field);
    QFETCH(bool, heading);
    QFETCH(bool, readOnly);
    const GridColumn c = gridColumn(column);
    QCOMPARE(c.field, field);
    QCOMPARE(c.heading, heading);
    QCOMPARE(c.readOnly, readOnly);
    // The line number is non-zero for timetable cells only. For those, slotColumn must lead back
    // to the same column, and headingColumn does the same for headings, so the map works in both
    // directions.
    if (c.line) QCOMPARE(slotColumn(c.day, c.period, c.line), column);
    if (heading) QCOMPARE(headingColumn(c.day), column);
}

void TestSheetPair::recount_data() {
    QTest::addColumn<int>("side");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("total");
    // The row holds one period, 201, with "ค21101" in line 1 only.
    QTest::newRow("print: typing into an empty period") << 0 << u"t1013"_s << u"222"_s << u" 2"_s;
    // Period 14 counts although a sheet may print only 10 periods.
    QTest::newRow("print: line 3 of period 14") << 0 << u"t5143"_s << u"x"_s << u" 2"_s;
    QTest::newRow("print: clearing the only line") << 0 << u"t2011"_s << u""_s << u" 0"_s;
    QTest::newRow("print: blanks are empty") << 0 << u"t1012"_s << u"   "_s << u" 1"_s;
    QTest::newRow("print: leaving unchanged") << 0 << u"t2012"_s << u""_s << u" 1"_s;
    QTest::newRow("export: typing into an empty period") << 1 << u"t3103"_s << u"x"_s << u" 2"_s;
    QTest::newRow("export: clearing the only line") << 1 << u"t2011"_s << u""_s << u" 0"_s;
}

// recount_total on either table, whatever the periods printed.
void TestSheetPair::recount() {
    QFETCH(int, side);
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, total);
    replaceTeachers(m_f->other(), {u"0001|นาย|ก|ก"_s});
    putTeacherSlot(u"0001"_s, u"201"_s, slotText(u"ค21101"_s, u""_s, u""_s, u'1', u"ก"_s));
    a4::weekCopy(data(), local(), owner(), true);
    // The renumbering writes " 1" into both tables, which gives the twin a known total for the
    // last check to find untouched.
    renumber(local(), owner());
    const int recno = chosenRows(local(), owner().printTable).first();
    // Side 0 is the print table and side 1 the export table; the choice of the twin below relies
    // on the same numbering.
    SheetRules rules(local(), owner(), PairSide(side));
    rules.store(recno, field, text);
    // recount_total both returns the total and stores it in the row, so both are compared.
    QCOMPARE(rules.recount_total(recno), total);
    QCOMPARE(rowOf(rules.table(), recno).text(u"sumtotal"_s), total);
    // The twin keeps the renumbering's count.
    const QString twin = side == 0 ? owner().exportTable : owner().printTable;
    QCOMPARE(rowOf(twin, recno).text(u"sumtotal"_s), u" 1"_s);
}

void TestSheetPair::headingRule_data() {
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("noted");
    QTest::addColumn<QString>("after");  // the six heading fields afterwards
    const QString copied = u"0001 นายก ก"_s;
    QTest::newRow("print, column 133") << 0 << 133 << u"ครูใหม่"_s << copied << u"ครูใหม่"_s;
    QTest::newRow("export, column 90") << 1 << 90 << u"  ครูใหม่"_s << copied << u"  ครูใหม่"_s;
    // An emptied heading isn't kept: set_heading puts the noted text back into all six fields,
    // including the one just stored as empty.
    QTest::newRow("blanked: back to the noted value") << 0 << 3 << u""_s << copied << copied;
    QTest::newRow("the same again") << 1 << 219 << copied << copied << copied;
}

// set_heading writes its own table's six fields only.
void TestSheetPair::headingRule() {
    QFETCH(int, side);
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, noted);
    QFETCH(QString, after);
    replaceTeachers(m_f->other(), {u"0001|นาย|ก|ก"_s});
    a4::weekCopy(data(), local(), owner(), true);
    const int recno = visibleRows(local(), owner().printTable).first();
    SheetRules rules(local(), owner(), PairSide(side));
    // The typed text goes into the cell's own field first, and set_heading then brings the other
    // heading fields into line with it.
    rules.store(recno, gridColumn(column).field, typed);
    // Both sides are trimmed because only the text matters in the returned value. The exact
    // content, with leading blanks and padding to 60, is compared field by field below.
    QCOMPARE(rules.set_heading(recno, column, typed, noted).trimmed(), after.trimmed());
    const Record mine = rowOf(rules.table(), recno);
    const Record twin = rowOf(side == 0 ? owner().exportTable : owner().printTable, recno);
    // Index 0 is the heading in front of day 1, and 1 to 5 are those after each day. The twin must
    // still show the copied heading in all six.
    for (int d = 0; d <= 5; ++d) {
        QCOMPARE(mine.text(headingField(d)), after.leftJustified(60));
        QCOMPARE(twin.text(headingField(d)), noted.leftJustified(60));
    }
}

void TestSheetPair::exportRows_data() {
    QTest::addColumn<int>("periods");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QStringList>("around");  // fields 1-4, the end of day 1, the first of day 2
    // The count is 3 leading fields, 5 days of 3 lines per period and 5 day headings: 3 + 150 + 5
    // = 158. With 14 periods it is 3 + 210 + 5 = 218.
    QTest::newRow("10 periods") << 10 << 158 << QStringList{u"lum"_s,   u"name"_s,  u"sumtotal"_s, u"t1011"_s,
                                                            u"t1103"_s, u"name1"_s, u"t2011"_s};
    QTest::newRow("14 periods") << 14 << 218 << QStringList{u"lum"_s,   u"name"_s,  u"sumtotal"_s, u"t1011"_s,
                                                            u"t1143"_s, u"name1"_s, u"t2011"_s};
}

// The chosen rows in record order; 14 periods are the grid's columns 2-219.
void TestSheetPair::exportRows() {
    QFETCH(int, periods);
    QFETCH(int, columns);
    QFETCH(QStringList, around);
    replaceTeachers(m_f->other(), {u"0001|นาย|ก|ก"_s, u"0002|นาย|ข|ข"_s, u"0003|นาย|ค|ค"_s});
    putTeacherSlot(u"0002"_s, u"111"_s, slotText(u"ค21101"_s, u"ม.1/2"_s, u"222"_s, u'7', u"ข"_s));
    a4::weekCopy(data(), local(), owner(), true);
    const QVector<int> rows = visibleRows(local(), owner().printTable);
    markOne(local(), owner(), rows[0], u" "_s);
    // renumber runs before the export reads anything, so the totals are filled in by then. It
    // returns the print table's record numbers, which also fit the export table because the twins
    // share them.
    const ExportSheet sheet = a4::exportRows(local(), owner().exportTable, renumber(local(), owner()), periods);
    QCOMPARE(sheet.fields.size(), columns);
    // This is a 1-based position, 33 for 10 periods and 45 for 14. As a 0-based index it therefore
    // points at the heading after day 1, with the last line of day 1 just before it.
    const int lastOfDay1 = 3 + 3 * periods;
    QCOMPARE((QStringList{sheet.fields[0], sheet.fields[1], sheet.fields[2], sheet.fields[3],
                          sheet.fields[lastOfDay1 - 1], sheet.fields[lastOfDay1], sheet.fields[lastOfDay1 + 1]}),
             around);
    // The export leaves out grid column 1, the mark, so field 0 corresponds to column 2.
    if (periods == 14)
        for (int c = 2; c <= 219; ++c) QCOMPARE(sheet.fields[c - 2], gridColumn(c).field);
    QCOMPARE(sheet.rows.size(), 2);
    QCOMPARE(sheet.rows[0][1].toString().trimmed(), u"0002 นายข ข"_s);
    QCOMPARE(sheet.rows[0][2].toString(), u" 1"_s);  // period 11 counts either way
    const qsizetype at = sheet.fields.indexOf(u"t1111"_s);
    // Period 11 has fields only in the 14-period layout; with 10 periods indexOf gives -1,
    // although the total above still includes that period.
    QCOMPARE(at >= 0, periods == 14);
    if (at >= 0) QCOMPARE(sheet.rows[0][at].toString(), u"ค21101   "_s);
}

// The other computer has begun a write that changes two teachers; the
// copy waits for it and copies both changes.
void TestSheetPair::copyWaitsForAnotherComputer_data() {
    QTest::addColumn<int>("kind");  // an Owner
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::newRow("teachers") << int(Owner::Teacher) << u"0001"_s << u"0002"_s;
    QTest::newRow("class groups") << int(Owner::Class) << u"ม.1/2"_s << u"ม.2/1"_s;
    QTest::newRow("rooms") << int(Owner::Room) << u"222"_s << u"333"_s;
}

// The other computer has begun a write that changes two owners; the copy
// waits for it and copies both changes, for every pair.
void TestSheetPair::copyWaitsForAnotherComputer() {
    QFETCH(int, kind);
    QFETCH(QString, first);
    QFETCH(QString, second);
    const Owner who = Owner(kind);
    const SheetOwner& sheets = sheetsOf(who);
    // The teachers are committed before the thread starts, so this write can't collide with the
    // one the thread opens.
    if (who == Owner::Teacher) replaceTeachers(m_f->other(), {u"0001|นาย|ก|ก"_s, u"0002|นาย|ข|ข"_s});
    // The path is read here so that the thread needs nothing from the fixture; it opens a
    // connection of its own.
    const QString file = m_f->other().file();
    // The promise tells the main thread that the write transaction is open and holds its first
    // change. Without it the copy could run before the other write had begun, and nothing would be
    // waited for.
    std::promise<void> holding;
    std::thread otherComputer([&] {
        auto db = Database::open(file, Folder::Data);
        WriteTransaction w(*db);
        test::putSlot(*db, who, first, u"101"_s, slotText(u"ก1"_s, u""_s, u""_s, u'1', u"ก"_s));
        holding.set_value();
        // The pause gives the copy time to start while the transaction is still open. The second
        // change comes after it, so a copy that did not wait would miss that change.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        test::putSlot(*db, who, second, u"101"_s, slotText(u"ข1"_s, u""_s, u""_s, u'1', u"ข"_s));
        w.commit();
    });
    holding.get_future().wait();
    a4::weekCopy(data(), local(), sheets, true);
    // The join comes before any comparison: a failed QCOMPARE returns from the function, and
    // destroying a thread that is still joinable ends the whole program.
    otherComputer.join();
    QStringList copied;
    for (int recno : visibleRows(local(), sheets.printTable)) {
        const Record r = rowOf(sheets.printTable, recno);
        // The copy was made with codes, so the heading begins with the owner's code and a prefix
        // is enough to find the row. Other owners of the school are passed over.
        if (r.text(u"name"_s).startsWith(first) || r.text(u"name"_s).startsWith(second)) copied << r.text(u"t1011"_s);
    }
    QCOMPARE(copied, (QStringList{u"ก1    "_s, u"ข1    "_s}));
}

void TestSheetPair::failedCopyLeavesThePair_data() {
    QTest::addColumn<int>("kind");
    QTest::newRow("teachers") << int(Owner::Teacher);
    QTest::newRow("class groups") << int(Owner::Class);
    QTest::newRow("rooms") << int(Owner::Room);
}

// A copy that fails half-way writes neither table: the pair stays as it
// was, never half copied with twins that disagree.
void TestSheetPair::failedCopyLeavesThePair() {
    QFETCH(int, kind);
    const SheetOwner& sheets = sheetsOf(Owner(kind));
    replaceTeachers(m_f->other(), {u"0001|นาย|ก|ก"_s, u"0002|นาย|ข|ข"_s, u"0003|นาย|ค|ค"_s});
    // Three old rows make the copy update the third export row instead of appending it; the
    // trigger below fires on updates only.
    a4test::oldPair(sheets, 3);
    const QStringList before = allHeadings(sheets.printTable);
    const int third = recnosIncludingDeleted(local(), sheets.exportTable).at(2);
    // The trigger refuses any update of the third export row. As rows are reused from the top,
    // earlier rows have been handled by then, and their changes must be undone too.
    local().exec(
        u"CREATE TRIGGER refuse BEFORE UPDATE ON %1 WHEN NEW.recno = %2 "
        u"BEGIN SELECT RAISE(ABORT, 'disk full'); END"_s.arg(sheets.exportTable)
            .arg(third));
    QVERIFY_THROWS_EXCEPTION(StoreError, a4::weekCopy(data(), local(), sheets, true));
    // Both lists include deleted rows and their marks, so a row added, hidden or given a new
    // heading by the failed copy would show up here.
    QCOMPARE(allHeadings(sheets.printTable), before);
    QCOMPARE(allHeadings(sheets.exportTable), before);
}

// A period whose text stands only in characters 7-9 is empty in the print
// table: " 0" from the renumbering in both tables, " 1" once the export
// grid's recount has run on the row.
void TestSheetPair::textOnlyBeyondTheCut() {
    replaceTeachers(m_f->other(), {u"0001|นาย|ก|ก"_s});
    // Six blanks and "ว.1" make nine characters. The print table keeps only the six blanks, while
    // the export table keeps the text.
    putTeacherSlot(u"0001"_s, u"305"_s, slotText(u"      ว.1"_s, u""_s, u""_s, u'1', u"ก"_s));
    a4::weekCopy(data(), local(), owner(), true);
    const int recno = renumber(local(), owner()).first();
    QCOMPARE(rowOf(owner().exportTable, recno).text(u"sumtotal"_s), u" 0"_s);
    SheetRules exported(local(), owner(), PairSide::Export);
    // The recount looks at the export table's own nine characters and finds the period filled,
    // unlike renumber, which takes its count from the print table.
    QCOMPARE(exported.recount_total(recno), u" 1"_s);
    QCOMPARE(rowOf(owner().printTable, recno).text(u"sumtotal"_s), u" 0"_s);
}

// The macro supplies main. The moc file is included after it because the Q_OBJECT class is defined
// in this source file and not in a header.
QTEST_MAIN(TestSheetPair)
#include "test_sheetpair.moc"
