// The week-settings sheet fed from the stored week, and the export PERIOD
// read back from its spreadsheet file.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include "masterfixture.h"
#include "masters/weeksheet.h"
#include "printing/engine/reportoutput.h"
#include "printing/export/xlsxreader.h"
#include "store/database.h"
#include "store/session.h"
#include "store/table.h"
#include "support/golden.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;
using namespace ordavia::masters;

namespace {

// The path is compiled in through a build macro, so the tests read the layouts of the source tree.
// schoolEmblem() also copies a shipped emblem from there.
const QString kLayouts = QStringLiteral(ORDAVIA_SOURCE_LAYOUTS);
const QString kSchool = u"โรงเรียนทดสอบ"_s;

// Appending a full width of blanks before cutting covers both cases: a short text is filled up and
// a long one is cut. A text of 4 characters at width 11 gets 7 blanks.
QString pad(const QString& text, int width) { return (text + QString(width, u' ')).left(width); }

// A week of ten columns: column 4 holds the zero time, column 9 the blank
// form, columns 11 to 14 stay as shipped; column 5 is the lunch break.
WeekValues tenColumns() {
    // Starts from the loaded option row so that boxes not set below keep their loaded values. The
    // callers construct a MasterFixture before calling this.
    WeekValues boxes = loadWeek(area(u"option"_s));
    const QStringList times{u"08.30-09.20"_s, u"09.20-10.10"_s, u"10.10-11.00"_s, u"00.00-00.00"_s, u"11.00-12.00"_s,
                            u"12.00-12.50"_s, u"12.50-13.40"_s, u"13.40-14.30"_s, u"  .  -  .  "_s, u"14.30-15.20"_s};
    // Boxes count from 1 and the list from 0, so p4 takes the zero time and p9 the blank form.
    for (int j = 1; j <= times.size(); ++j) boxes[u"p%1"_s.arg(j)] = times[j - 1];
    boxes[u"term"_s] = u"2"_s;
    boxes[u"education"_s] = u"2567"_s;
    boxes[u"privp5"_s] = u"พักเที่ยง"_s;
    return boxes;
}

// Has to run before masters::weekSheet(), which is called without a week and so depends on what
// this call has stored. `choice` picks the emblem at the head of the sheet.
WeekAnswer print(WeekValues& boxes, int choice) {
    return prepareWeekPrint(area(u"option"_s), area(u"open_kv"_s), area(u"address"_s), boxes, choice);
}

// Changes the address row in a committed write transaction. Call it before print(), which hands
// the address area on to the code that prepares the sheet.
void setEmblemPath(MasterFixture& f, const QString& path) {
    WriteTransaction w(f.db());
    Table t(f.db(), u"address"_s);
    t.set(u"imagepp1"_s, path);
    t.write();
    w.commit();
}

// Builds the expected text of one exported column: three fields of 11 characters, each followed by
// a blank, then the time. With a time of 11 characters that makes 3 * 12 + 11 = 47, the length of
// the blank text an unused column is compared with.
QString line(const QString& head, const QString& name, const QString& timeWord, const QString& time) {
    return pad(head, 11) + u' ' + pad(name, 11) + u' ' + pad(timeWord, 11) + u' ' + time;
}

}  // namespace

// Checks the two outputs of the week settings. The sheet tests store a week through print() and
// then inspect the report from weekSheet(), while the export tests hand the boxes straight to
// exportPeriod() and read PERIOD.xlsx and the tables back. Each test builds its own MasterFixture
// before it touches the session or a table.
class TestWeekSheet : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and again for each data row, and cleanup() after
    // it even when the test failed, so the folder setting does not leak into the next run.
    void init() { setLayoutsFolder(kLayouts); }
    void cleanup() { setLayoutsFolder({}); }
    void sheetLeavesOffUnusedColumns();
    void schoolEmblem_data();
    void schoolEmblem();
    void sheetAsPdf();
    void exportReadBack_data();
    void exportReadBack();
    void exportCancelledWritesNothing();
    void exportInShowModeStoresNothing();
};

// Checks the page first by selected texts, which give a readable failure, and then as a whole
// against the golden dump.
void TestWeekSheet::sheetLeavesOffUnusedColumns() {
    MasterFixture f;
    session().school = kSchool;
    WeekValues boxes = tenColumns();
    QCOMPARE(print(boxes, 1).result, WeekResult::Stored);

    const Report sheet = masters::weekSheet();
    const QList<DumpItem> items = sheet.dumpItems();

    QCOMPARE(sheet.pageCount(), 1);
    QStringList numbers;  // the row of column numbers of the single timetable
    // Picks the row by its height on the page, 82 mm, and drops its label, which leaves only the
    // numbers. A column left off leaves a gap in the numbering: 5 follows 3 and 10 follows 8,
    // nothing is renumbered.
    for (const DumpItem& i : items)
        if (i.mm.y() == 82 && i.text != u"ช่องที่"_s) numbers << i.text;
    QCOMPARE(numbers, (QStringList{u"1"_s, u"2"_s, u"3"_s, u"5"_s, u"6"_s, u"7"_s, u"8"_s, u"10"_s}));
    QStringList texts;
    for (const DumpItem& i : items) texts << i.text;
    QVERIFY(texts.contains(u"emblem1.png"_s));
    QVERIFY(texts.contains(kSchool));
    QVERIFY(texts.contains(u"กำหนดภาคเรียนที่/ปีการศึกษา/เวลา/ชั่วโมง"_s));
    QVERIFY(texts.contains(u"ภาคเรียนที่ 2 ปีการศึกษา 2567"_s));
    QVERIFY(texts.contains(u"พักเที่ยง"_s));
    // The start of a time is an item of its own with the dash attached. Only column 10 starts at
    // 14.30, so this finds the last used column, and the missing "00.00-" below confirms that
    // column 4 is gone.
    QVERIFY(texts.contains(u"14.30-"_s));
    QVERIFY(!texts.contains(u"00.00-"_s));
    // The same week as the engine's own sheet test: the same page.
    ORDAVIA_COMPARE_GOLDEN(sheet.dump(), QStringLiteral(ORDAVIA_ENGINE_GOLDEN), u"reperiod_week.txt"_s);
}

void TestWeekSheet::schoolEmblem_data() {
    QTest::addColumn<int>("choice");
    QTest::addColumn<bool>("fileThere");
    QTest::addColumn<QString>("picture");  // the picture painted at the head; empty for none
    // Choice 4 takes the school's own picture, 2 a shipped one and 5 none. The last row puts the
    // school's file in place to show that choice 5 ignores it.
    QTest::newRow("school emblem") << 4 << true << u"school.png"_s;
    QTest::newRow("school emblem missing: none") << 4 << false << u""_s;
    QTest::newRow("sema") << 2 << false << u"emblem2.png"_s;
    QTest::newRow("no emblem") << 5 << true << u""_s;
}

void TestWeekSheet::schoolEmblem() {
    QFETCH(int, choice);
    QFETCH(bool, fileThere);
    QFETCH(QString, picture);
    MasterFixture f;
    const QString file = f.programFolder() + u"school.png"_s;
    // The copy gets a name that differs from the shipped emblems, so the name in the dump tells
    // which picture was painted.
    if (fileThere) QVERIFY(QFile::copy(kLayouts + u"/emblems/emblem3.png"_s, file));
    // The path is stored even when the file was not copied, so the "missing" row tests a path that
    // leads nowhere, not an empty one.
    setEmblemPath(f, file);
    WeekValues boxes = tenColumns();
    print(boxes, choice);

    QStringList pictures;
    for (const DumpItem& i : masters::weekSheet().dumpItems())
        if (i.font == u"image"_s) pictures << QFileInfo(i.text).fileName();
    // Compares the whole list, so a second picture on the page fails as well as a wrong or absent
    // one.
    QCOMPARE(pictures, picture.isEmpty() ? QStringList{} : QStringList{picture});
}

void TestWeekSheet::sheetAsPdf() {
    MasterFixture f;
    WeekValues boxes = tenColumns();
    print(boxes, 5);
    const QString pdf = f.programFolder() + u"week.pdf"_s;
    writePdf(masters::weekSheet(), pdf);
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // A PDF file begins with this signature. Only the start of the file is checked here, not what
    // the pages show.
    QVERIFY(file.read(5) == "%PDF-");
}

void TestWeekSheet::exportReadBack_data() {
    QTest::addColumn<QStringList>("times");  // p1, p2, ...; the rest as shipped
    QTest::addColumn<int>("exported");       // p1..pN exported
    // The export stops at the first unused column: with time 1 zero, the times set in 2 and 3 do
    // not reach the file.
    QTest::newRow("time 1 zero: no column") << QStringList{u"00.00-00.00"_s, u"09.20-10.10"_s, u"10.10-11.00"_s} << 0;
    QTest::newRow("times 1 to 8, 9 blank, 10 set: 1 to 8")
        << QStringList{u"08.30-09.20"_s, u"09.20-10.10"_s, u"10.10-11.00"_s, u"11.00-11.50"_s, u"12.50-13.40"_s,
                       u"13.40-14.30"_s, u"14.30-15.20"_s, u"15.20-16.10"_s, u"  .  -  .  "_s, u"16.10-17.00"_s}
        << 8;
    QTest::newRow("all fourteen") << [] {
        QStringList t;
        // Gives hours padded to two digits, from 07.00-07.50 for j = 1 to 20.00-20.50 for j = 14.
        for (int j = 1; j <= 14; ++j) t << u"%1.00-%1.50"_s.arg(j + 6, 2, 10, QChar(u'0'));
        return t;
    }() << 14;
}

// Exports twice, first the usual week and then the typed one, and checks the second run: its
// question, its closing message, the file and the work table.
void TestWeekSheet::exportReadBack() {
    QFETCH(QStringList, times);
    QFETCH(int, exported);
    MasterFixture f;
    session().school = kSchool;
    WeekValues boxes = loadWeek(area(u"option"_s));
    for (int j = 1; j <= times.size(); ++j) boxes[u"p%1"_s.arg(j)] = times[j - 1];
    boxes[u"term"_s] = u"2"_s;
    boxes[u"education"_s] = u"2568"_s;
    // The leading blank is deliberate: the question, the message and the heading expected below
    // show the word directly after the slash. The column texts keep their own word whatever is set
    // here.
    boxes[u"n_period"_s] = u" คาบ"_s;
    boxes[u"privp2"_s] = u" 2"_s;  // exported as typed
    ScriptedAsk ask;
    ask.answers = {true};
    // Earlier rows of the work table are overwritten.
    masters::exportPeriod(usualWeek(boxes), ask.fn());

    const WeekAnswer a = masters::exportPeriod(boxes, ask.fn());

    const QString file = f.exportFolder() + u"PERIOD.xlsx"_s;
    QCOMPARE(a.result, WeekResult::Exported);
    QCOMPARE(ask.asked.size(), 2);
    // Index 1 is the question of the second export; the first export asked one too.
    QCOMPARE(ask.asked[1].text, u"เลือก Ok=ไป %1 / เลือก Cancel=ยกเลิก"_s.arg(QDir::toNativeSeparators(file)));
    QCOMPARE(ask.asked[1].title, u"Export ภาคเรียนที่/ปีการศึกษา/เวลา/คาบ ไป Excel (ต้องปิดโปรแกรม Excel ก่อน)"_s);
    QCOMPARE(ask.asked[1].code(), 1 + 32 + 256);
    QCOMPARE(a.messages.size(), 1);
    QCOMPARE(a.messages[0].text,
             u"การ Export ภาคเรียนที่/ปีการศึกษา/เวลา/คาบ ไป Excel ไฟล์ %1 ถูกต้อง"_s.arg(QDir::toNativeSeparators(file)));
    QCOMPARE(a.messages[0].title, u"การ Export ถูกต้อง"_s);
    QCOMPARE(a.messages[0].code(), 48);

    QStringList header{u"education"_s, u"term"_s, u"school1"_s};
    // The field names do not describe their contents: `education` carries the heading and `term`
    // the line with both term and year.
    QVariantList values{u"กำหนดภาคเรียนที่/ปีการศึกษา/เวลา/คาบ"_s, u"ภาคเรียนที่ 2 ปีการศึกษา 2568"_s, kSchool};
    for (int j = 1; j <= exported; ++j) {
        header << u"p%1"_s.arg(j);
        values << line(u"ชั่วโมงที่"_s, j == 2 ? u" 2"_s : QString::number(j), u"เวลา"_s, times[j - 1]);
    }
    const QList<QVariantList> cells = readXlsx(file);
    // One header row and one data row, so nothing of the first export is left in the file.
    QCOMPARE(cells.size(), 2);
    QVariantList got;
    for (const QVariant& v : cells[0]) got << v;
    QCOMPARE(got, QVariantList(header.begin(), header.end()));
    QCOMPARE(cells[1], values);

    // The one row of the work table holds every used column, also those after a blank one.
    Table riZivir2(*session().local, u"ri_zivir2"_s);
    QCOMPARE(riZivir2.count(), 1);
    for (int j = 1; j <= 14; ++j) {
        // Columns the data row does not list are expected in the blank form, as loaded. In the row
        // with ten times this covers columns 11 to 14.
        const QString time = j <= times.size() ? times[j - 1] : u"  .  -  .  "_s;
        const bool used = time != u"00.00-00.00"_s && time != u"  .  -  .  "_s;
        QCOMPARE(riZivir2.text(u"p%1"_s.arg(j)),
                 used ? line(u"ชั่วโมงที่"_s, j == 2 ? u" 2"_s : QString::number(j), u"เวลา"_s, time) : QString(47, u' '));
    }
}

void TestWeekSheet::exportCancelledWritesNothing() {
    MasterFixture f;
    // A snapshot of the work table, compared at the end to show that a refused export leaves it
    // untouched.
    const Record before = Table(*session().local, u"ri_zivir2"_s).row();
    ScriptedAsk ask;
    ask.answers = {false};
    const WeekAnswer a = masters::exportPeriod(tenColumns(), ask.fn());
    QCOMPARE(a.result, WeekResult::Cancelled);
    QVERIFY(a.messages.isEmpty());
    QVERIFY(!QFileInfo::exists(f.exportFolder() + u"PERIOD.xlsx"_s));
    QCOMPARE(Table(*session().local, u"ri_zivir2"_s).row().values(), before.values());
}

void TestWeekSheet::exportInShowModeStoresNothing() {
    MasterFixture f;
    // Set after the fixture is built and before the export, which must still write its file while
    // the option row stays as it was.
    session().dta(41) = false;
    const Record before = Table(f.db(), u"option"_s).row();
    WeekValues boxes = tenColumns();  // typed, never stored
    ScriptedAsk ask;
    QCOMPARE(masters::exportPeriod(boxes, ask.fn()).result, WeekResult::Exported);
    const QList<QVariantList> cells = readXlsx(f.exportFolder() + u"PERIOD.xlsx"_s);
    // Row 1, cell 1 is the `term` field of the data row. value() yields an empty value when the
    // row or cell is absent, so a short file fails the comparison instead of reading out of range.
    QCOMPARE(cells.value(1).value(1), QVariant(u"ภาคเรียนที่ 2 ปีการศึกษา 2567"_s));
    QCOMPARE(Table(f.db(), u"option"_s).row().values(), before.values());
}

// Supplies main(). The moc file is included below because the Q_OBJECT class is declared in this
// source file, not in a header.
QTEST_MAIN(TestWeekSheet)
#include "test_weeksheet.moc"
