// Print-row blanking, the export folder, the teacher text of class-group
// printouts and the Thai date texts.

#include <QFile>
#include <QSettings>
#include <QTest>

#include "store/printrows.h"
#include "store/storeerror.h"
#include "storefixture.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;
using namespace ordavia::test;

namespace {

// Sets paths/export in the ordavia.ini of the given program folder. sync() puts the value into the
// file before the helper returns, so whoever opens the ini afterwards finds it.
void writeExportSetting(const QString& programFolder, const QString& value) {
    QSettings ini(QDir(programFolder).filePath(u"ordavia.ini"_s), QSettings::IniFormat);
    ini.setValue(u"paths/export"_s, value);
    ini.sync();
}

}  // namespace

// Qt Test runs a test slot once for each row laid down by the slot of the same name ending in
// _data(). The bodies that use tables or folders make a ProgramFolder of their own on each run.
class TestPrintRows : public QObject {
    Q_OBJECT

private slots:
    void seekt_data();
    void seekt();
    void dateTexts_data();
    void dateTexts();
    void monthNames_data();
    void monthNames();
    void blanking_data();
    void blanking();
    void exportFolderIsMadeWhenMissing_data();
    void exportFolderIsMadeWhenMissing();
    void exportFolderThatCannotBeMadeIsReported();
};

void TestPrintRows::seekt_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("shortName");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("current");  // teacher code the table stands on; empty at its end
    // Teacher 0102 has a name beginning with the same five letters, so a match on the beginning
    // alone would stop one teacher too early. The result is 3 characters of title, 5 of name and 8
    // blanks, 16 in all.
    QTest::newRow("exact five letters, not the longer name")
        << 1 << u"สมชาย        "_s << u"ครูสมชาย        "_s << u"0103"_s;
    QTest::newRow("short name not yet padded") << 1 << u"สมชาย"_s << u"ครูสมชาย        "_s << u"0103"_s;
    // The stored name has 15 letters and the short name holds its first 13. With the 3 characters
    // of the title the text comes to exactly 16, so N and O are lost.
    QTest::newRow("15-letter name by its first 13, cut at 16")
        << 1 << u"ABCDEFGHIJKLM"_s << u"Dr.ABCDEFGHIJKLM"_s << u"0104"_s;
    // 0101 is the teacher a new installation brings. Its title field is blank, so the name starts
    // at the first position.
    QTest::newRow("no title") << 1 << u"เริ่มต้น"_s << u"เริ่มต้น        "_s << u"0101"_s;
    QTest::newRow("not found") << 1 << u"ไม่มีใคร"_s << u"ไม่มีใคร        "_s << QString();
    QTest::newRow("deleted teacher is not found") << 1 << u"ลาออก"_s << u"ลาออก           "_s << QString();
    // A blank name does not count as a failed search: the text is 16 blanks, but the table stands
    // on 0101 and not at its end.
    QTest::newRow("blank short name") << 1 << QString(13, u' ') << QString(16, u' ') << u"0101"_s;
    QTest::newRow("without titles") << 0 << u"สมชาย        "_s << u"สมชาย           "_s << u"0101"_s;
    QTest::newRow("without titles, blank") << 0 << QString(13, u' ') << QString(16, u' ') << u"0101"_s;
    QTest::newRow("any other mode") << 2 << u"สมชาย        "_s << u"สมชาย           "_s << u"0101"_s;
}

void TestPrintRows::seekt() {
    QFETCH(int, mode);
    QFETCH(QString, shortName);
    QFETCH(QString, expected);
    QFETCH(QString, current);
    // Checks the data row itself, so that a miscounted blank in an expected text shows up here and
    // not as a wrong answer of the search.
    QCOMPARE(expected.size(), 16);
    ProgramFolder folder;
    Table& teach = area(u"teach"_s);
    {
        // In teacher-code order the longer name comes before the exact one.
        WriteTransaction w(folder.data());
        teach.append({{u"no_teach"_s, u"0102"_s}, {u"presex"_s, u"ครู"_s}, {u"name"_s, u"สมชายใจดี"_s}});
        teach.append({{u"no_teach"_s, u"0103"_s}, {u"presex"_s, u"ครู"_s}, {u"name"_s, u"สมชาย"_s}});
        teach.append({{u"no_teach"_s, u"0104"_s}, {u"presex"_s, u"Dr."_s}, {u"name"_s, u"ABCDEFGHIJKLMNO"_s}});
        // Appended last and struck out at once, since markDeleted() works on the row that append()
        // has just made.
        teach.append({{u"no_teach"_s, u"0100"_s}, {u"presex"_s, u"ครู"_s}, {u"name"_s, u"ลาออก"_s}});
        teach.markDeleted();
        w.commit();
    }
    QVERIFY(teach.first());
    // The qualifier is needed: inside this class a plain seekt names the test slot, which hides
    // the function under test.
    QCOMPARE(ordavia::seekt(mode, shortName, teach), expected);
    // Where the table ends up is checked for mode 1 alone; the other modes are done once the text
    // is right.
    if (mode != 1) return;
    if (current.isEmpty())
        QVERIFY(teach.eof());
    else
        QCOMPARE(teach.text(u"no_teach"_s), current);
}

void TestPrintRows::dateTexts_data() {
    QTest::addColumn<QDateTime>("when");
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("text");
    // The year is the Buddhist one, 543 ahead: 2026 + 543 = 2569.
    QTest::newRow("21 December 2026") << QDateTime(QDate(2026, 12, 21), QTime(10, 15, 30)) << u"21"_s << u"2569"_s
                                      << u"21 ธันวาคม 2569 10:15:30"_s;
    // The day of the month has no leading zero, while hours, minutes and seconds keep two digits.
    QTest::newRow("the 5th, early morning")
        << QDateTime(QDate(2026, 3, 5), QTime(7, 5, 9)) << u"5"_s << u"2569"_s << u"5 มีนาคม 2569 07:05:09"_s;
    QTest::newRow("1 January 2000") << QDateTime(QDate(2000, 1, 1), QTime(0, 0, 0)) << u"1"_s << u"2543"_s
                                    << u"1 มกราคม 2543 00:00:00"_s;
}

void TestPrintRows::dateTexts() {
    QFETCH(QDateTime, when);
    QFETCH(QString, day);
    QFETCH(QString, year);
    QFETCH(QString, text);
    QCOMPARE(daytoc(when.date()), day);
    QCOMPARE(yeartoc(when.date()), year);
    QCOMPARE(thaiDateTime(when), text);
}

void TestPrintRows::monthNames_data() {
    QTest::addColumn<int>("month");
    QTest::addColumn<QString>("name");
    const QStringList names{u"มกราคม"_s,  u"กุมภาพันธ์"_s, u"มีนาคม"_s,  u"เมษายน"_s, u"พฤษภาคม"_s,  u"มิถุนายน"_s,
                            u"กรกฎาคม"_s, u"สิงหาคม"_s,  u"กันยายน"_s, u"ตุลาคม"_s,  u"พฤศจิกายน"_s, u"ธันวาคม"_s};
    for (int m = 1; m <= 12; ++m) QTest::addRow("month %d", m) << m << names[m - 1];
    // A number outside 1 to 12 falls back to the first month instead of giving an empty text.
    QTest::newRow("month 0") << 0 << u"มกราคม"_s;
    QTest::newRow("month 13") << 13 << u"มกราคม"_s;
}

void TestPrintRows::monthNames() {
    QFETCH(int, month);
    QFETCH(QString, name);
    QCOMPARE(monthName(month), name);
    // 0 and 13 make no valid date, so monthtoc() is tried with real months only. Day 28 exists in
    // all of them.
    if (month >= 1 && month <= 12) QCOMPARE(monthtoc(QDate(2026, month, 28)), name);
}

void TestPrintRows::blanking_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("filled");  // "field width" pairs that the run had filled
    // "ln1 200" says that field ln1 is filled before the call and must hold 200 blanks after it.
    QTest::newRow("clearln") << u"prtemp1"_s << QStringList{u"ln1 200"_s, u"ln40 200"_s};
    QTest::newRow("clearprtable1") << u"prtable1"_s << QStringList{u"cday 10"_s,   u"a1 200"_s,  u"b2 110"_s,
                                                                   u"cname7 16"_s, u"a101 34"_s, u"b714 34"_s,
                                                                   u"p24 204"_s,   u"s15 173"_s, u"s26 158"_s};
    // clearprtable2() is tried on prtable3, which is installed with the same fields as prtable2.
    QTest::newRow("clearprtable2") << u"prtable3"_s << QStringList{u"a1 200"_s, u"a101 34"_s, u"a714 34"_s};
    QTest::newRow("clearri_zivir1") << u"ri_zivir1"_s
                                    << QStringList{u"cday 10"_s, u"top_3 200"_s, u"bottom_1 110"_s, u"cday7 10"_s,
                                                   u"a714 34"_s, u"p14 204"_s,   u"s16 158"_s};
}

void TestPrintRows::blanking() {
    QFETCH(QString, table);
    QFETCH(QStringList, filled);
    ProgramFolder folder;
    Table& t = isOpen(table) ? area(table) : openArea(table);
    QVERIFY(t.first());
    {
        WriteTransaction w(t.database());
        // Without this text the check would prove nothing, as a field that was blank from the
        // start would pass too.
        for (const auto& f : filled) t.set(f.section(u' ', 0, 0), u"ข้อความ"_s);
        if (table == u"ri_zivir1") t.set(u"del"_s, u"*"_s);
        t.write();
        w.commit();
    }
    if (table == u"prtemp1")
        clearln(t);
    else if (table == u"prtable1")
        clearprtable1(t);
    else if (table == u"ri_zivir1")
        clearri_zivir1(t);
    else
        clearprtable2(t);
    // Read from the database and not from the buffer of t, so a blanking that was never written
    // fails.
    const Record stored = storedRow(t.database(), table, t.recno());
    for (const auto& f : filled)
        QCOMPARE(stored.text(f.section(u' ', 0, 0)), QString(f.section(u' ', 1, 1).toInt(), u' '));
    if (table == u"ri_zivir1") QCOMPARE(stored.text(u"del"_s), u" "_s);  // taken, no longer free
}

void TestPrintRows::exportFolderIsMadeWhenMissing_data() {
    QTest::addColumn<bool>("relative");
    QTest::newRow("absolute setting") << false;
    QTest::newRow("setting relative to the program folder") << true;
}

void TestPrintRows::exportFolderIsMadeWhenMissing() {
    QFETCH(bool, relative);
    ProgramFolder folder;
    QTemporaryDir elsewhere;
    const QString wanted =
        relative ? QDir(folder.path()).filePath(u"exports/RI_ZIVIR"_s) : QDir(elsewhere.path()).filePath(u"RI_ZIVIR"_s);
    writeExportSetting(folder.path(), relative ? u"exports/RI_ZIVIR"_s : wanted);
    // Must hold before the call; otherwise the folder found afterwards would not show that the
    // call made it.
    QVERIFY(!QDir(wanted).exists());
    // The answer ends in a slash, so a file name can be put straight after it.
    QCOMPARE(chk_ri_zivir(), wanted + u'/');
    QVERIFY(QDir(wanted).exists());
    QCOMPARE(exportFolder(), wanted + u'/');
    // An existing folder is left as it is, with what it holds.
    QFile kept(QDir(wanted).filePath(u"T_ONE_1.xlsx"_s));
    QVERIFY(kept.open(QIODevice::WriteOnly));
    kept.write("sheet");
    kept.close();
    QCOMPARE(chk_ri_zivir(), wanted + u'/');
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("sheet"));
}

void TestPrintRows::exportFolderThatCannotBeMadeIsReported() {
    ProgramFolder folder;
    // A plain file stands where the path needs a folder, so making the folder fails whatever
    // rights the user running the test has.
    const QString blocker = QDir(folder.path()).filePath(u"notafolder"_s);
    QFile file(blocker);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    writeExportSetting(folder.path(), blocker + u"/RI_ZIVIR"_s);
    try {
        chk_ri_zivir();
        QFAIL("a folder under a file was reported made");
    } catch (const StoreError& e) {
        QCOMPARE(e.code(), int(StoreError::BadPath));
    }
}

QTEST_GUILESS_MAIN(TestPrintRows)
#include "test_printrows.moc"
