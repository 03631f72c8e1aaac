// The spreadsheet export written and read back.
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "printing/export/xlsxexport.h"
#include "printing/export/xlsxreader.h"
#include "store/session.h"
#include "store/storeerror.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;

namespace {

// A program folder whose setting sends the exports to <folder>/out/.
struct ExportFolder {
    // The destructor's body runs before the members are destroyed, so the session is reset while
    // the folder still exists.
    QTemporaryDir dir;
    ExportFolder() {
        resetSession();
        session().programFolder = dir.path() + u'/';
        // The settings object is a temporary: it is destroyed at the end of this statement, which
        // writes the file out before an export looks for its folder.
        QSettings(dir.path() + u"/ordavia.ini"_s, QSettings::IniFormat).setValue(u"paths/export"_s, out());
    }
    ~ExportFolder() { resetSession(); }
    // Only the path is given; nothing here makes the folder. The closing slash lets callers append
    // a file name directly.
    QString out() const { return dir.path() + u"/out/"_s; }
};

}  // namespace

// Each test builds its own temporary folder, writes through writeExport and judges the result by
// reading the file back or listing the folder, so writer and reader are checked against each
// other.
class TestXlsxExport : public QObject {
    Q_OBJECT

private slots:
    void cellsReadBack_data();
    void cellsReadBack();
    void folderIsMadeAndEarlierFileReplaced();
    void fileThatCannotBeReplacedIsRefused();
    void readerRefusesWhatIsNoWorkbook();
};

void TestXlsxExport::cellsReadBack_data() {
    QTest::addColumn<QVariant>("written");
    QTest::addColumn<QVariant>("read");

    QTest::newRow("Thai text with marks") << QVariant(u"สมศักดิ์ ใจดี"_s) << QVariant(u"สมศักดิ์ ใจดี"_s);
    QTest::newRow("padding blanks on the right dropped") << QVariant(u"0401     "_s) << QVariant(u"0401"_s);
    QTest::newRow("leading blank kept") << QVariant(u" 012"_s) << QVariant(u" 012"_s);
    // Numbers come back as doubles, so the integer 12 is expected as 12.0.
    QTest::newRow("whole number") << QVariant(qlonglong(12)) << QVariant(12.0);
    QTest::newRow("decimals") << QVariant(998.99) << QVariant(998.99);
    // Codes such as 0101 must stay text, or the leading zero would be lost.
    QTest::newRow("digits as text stay text") << QVariant(u"0101"_s) << QVariant(u"0101"_s);
    QTest::newRow("logical") << QVariant(true) << QVariant(true);
    QTest::newRow("blank text is an empty cell") << QVariant(u"     "_s) << QVariant();
    QTest::newRow("no value is an empty cell") << QVariant() << QVariant();
}

void TestXlsxExport::cellsReadBack() {
    QFETCH(QVariant, written);
    QFETCH(QVariant, read);

    ExportFolder folder;
    // The value under test stands between two filled cells, so an empty one that was skipped would
    // pull the last cell out of its column.
    const QString file =
        writeExport(u"NAME_T"_s, {{u"no_teach"_s, u"value"_s, u"after"_s}, {{u"0401"_s, written, u"ท้าย"_s}}});
    QCOMPARE(file, folder.out() + u"NAME_T.xlsx"_s);

    const QList<QVariantList> cells = readXlsx(file);
    QCOMPARE(cells.size(), 2);
    QCOMPARE(cells[0], (QVariantList{u"no_teach"_s, u"value"_s, u"after"_s}));
    QCOMPARE(cells[1].size(), 3);
    QCOMPARE(cells[1][0], QVariant(u"0401"_s));
    QCOMPARE(cells[1][1], read);
    QCOMPARE(cells[1][2], QVariant(u"ท้าย"_s));
}

void TestXlsxExport::folderIsMadeAndEarlierFileReplaced() {
    ExportFolder folder;
    // The fixture only names the folder, so the first export has to make it.
    QVERIFY(!QDir(folder.out()).exists());
    writeExport(u"NAME_R"_s, {{u"no_room"_s}, {{u"111"_s}, {u"222"_s}, {u"333"_s}}});
    const QString file = writeExport(u"NAME_R"_s, {{u"no_room"_s}, {{u"444"_s}}});

    const QList<QVariantList> cells = readXlsx(file);
    // The heading and one row: nothing of the three rows written before is left.
    QCOMPARE(cells.size(), 2);
    QCOMPARE(cells[1][0], QVariant(u"444"_s));
    // A single file also shows that no working copy stays behind.
    QCOMPARE(QDir(folder.out()).entryList(QDir::Files), QStringList{u"NAME_R.xlsx"_s});
}

void TestXlsxExport::fileThatCannotBeReplacedIsRefused() {
    ExportFolder folder;
    // Something that is no plain file stands where the export goes.
    QVERIFY(QDir().mkpath(folder.out() + u"NAME_V.xlsx"_s));
    try {
        writeExport(u"NAME_V"_s, {{u"subject"_s}, {{u"ค21101"_s}}});
        QFAIL("the export was written over what stood there");
    } catch (const StoreError& e) {
        QCOMPARE(e.code(), int(StoreError::AccessDenied));
    }
    // The folder standing in the way is not listed under QDir::Files, so an empty list means that
    // the failed export left no file of its own.
    QCOMPARE(QDir(folder.out()).entryList(QDir::Files), QStringList{});
}

void TestXlsxExport::readerRefusesWhatIsNoWorkbook() {
    QTemporaryDir dir;
    QFile f(dir.path() + u"/x.xlsx"_s);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("no zip here");
    // Closing writes the buffered text to disk before the reader opens the file.
    f.close();
    try {
        readXlsx(f.fileName());
        QFAIL("read a file that is no workbook");
    } catch (const StoreError& e) {
        QCOMPARE(e.code(), int(StoreError::InputOutput));
    }
}

QTEST_GUILESS_MAIN(TestXlsxExport)
#include "test_xlsxexport.moc"
