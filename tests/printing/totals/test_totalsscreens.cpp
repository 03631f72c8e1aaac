// The period-total print screens driven offscreen with keys and clicks on
// the small school of the arranging tests, its second connection (and a
// connection of a thread of its own) standing for another computer: the
// listing built at the page's entry, the presses of one page and of all,
// the stored settings, the export, and the mark pages of the teachers'
// type 3, the class groups' type 2 and the subject codes.
#include <sqlite3.h>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "../../admin/screendriver.h"
#include "arrangefixture.h"
#include "printing/engine/report.h"
#include "printing/engine/reportlayout.h"
#include "printing/export/xlsxreader.h"
#include "printing/screens/framedfamilies.h"
#include "printing/screens/markpage.h"
#include "printing/screens/pagespinner.h"
#include "printing/screens/printscreen.h"
#include "printing/screens/totalspage.h"
#include "printing/totals/totalsfamily.h"
#include "shell/screenregistry.h"
#include "shell/scriptedplatform.h"
#include "store/database.h"
#include "store/session.h"
#include "store/table.h"
#include "store/text.h"
#include "support/smallschool.h"
#include "support/typing.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;
using namespace ordavia::print;

namespace {

// `count` marked subject codes S0001.. after the small school's, written by
// the other computer in one write: each a single row of the listing.
void addSubjects(Database& db, int count, const QString& mark = u"#"_s) {
    WriteTransaction w(db);
    Table subj(db, u"subj"_s);
    for (int i = 1; i <= count; ++i) {
        subj.append({{u"subject"_s, u"S%1"_s.arg(i, 4, 10, QChar(u'0'))},
                     {u"namesubj"_s, u"วิชา %1"_s.arg(i)},
                     {u"get"_s, mark}});
        subj.write();
    }
    w.commit();
}

// Fields of the one row of `table` (address, option), written by another computer.
void putFirst(Database& db, const QString& table, const QVariantMap& values) {
    WriteTransaction w(db);
    Table a(db, table);
    a.first();
    for (auto it = values.begin(); it != values.end(); ++it) a.set(it.key(), it.value());
    a.write();
    w.commit();
}

QString storedAddress(Database& db, const QString& field) {
    Table a(db, u"address"_s);
    a.first();
    return a.text(field);
}

TotalsPage* totalsPage(PrintScreen& s) { return qobject_cast<TotalsPage*>(s.ownPage()); }

// The family of a grid test's row: 0 teachers' counts, 1 class groups' subjects, 2 subject codes.
const PrintFamily& gridFamily(int family) { return family == 0 ? frete5() : family == 1 ? frest7() : fresubj7(); }

// The print page of `s` entered with every owner marked.
TotalsPage* enteredWithEveryOwner(PrintScreen& s) {
    s.markPage()->markAll(true);
    s.enterPrintPage();
    return totalsPage(s);
}

QString gridText(QTableView* grid, int row, int column) { return grid->model()->index(row, column).data().toString(); }

}  // namespace

class TestTotalsScreens : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { setLayoutsFolder(QStringLiteral(ORDAVIA_SOURCE_LAYOUTS)); }
    void init();
    void cleanup();
    void presses_data();
    void presses();
    void allPagesIntoOnePdf();
    void storedZerosAndBlanks();
    void savedAndLoadedSettings();
    void headerAndFooterBoxes();
    void buildAtEveryEntryFromTheMarkPage();
    void failedBuildLeavesTheButtonsDisabled();
    void exportThroughTheButton();
    void shorterBuildLeavesStoredRowsDeleted();
    void otherWriterWaitsForTheBuild();
    void markPages_data();
    void markPages();
    void subjectNameEditRefusedAfterAnotherChange();
    void markCellTakesItsFieldsWidth_data();
    void markCellTakesItsFieldsWidth();
    void keysOfThePrintPage();
    void printPageTexts_data();
    void printPageTexts();
    void gridShowsTheExportColumns_data();
    void gridShowsTheExportColumns();
    void gridColumnsFitTheirWidestText_data();
    void gridColumnsFitTheirWidestText();

private:
    std::unique_ptr<ArrangeFixture> m_f;
    ScriptedPlatform* m_platform = nullptr;
    QList<Report> m_reports;
    std::unique_ptr<QTemporaryDir> m_exports;
};

void TestTotalsScreens::init() {
    m_platform = &ScriptedPlatform::install();
    m_f = std::make_unique<ArrangeFixture>();
    m_reports.clear();
    m_exports = std::make_unique<QTemporaryDir>();
    QSettings(session().programFolder + u"ordavia.ini"_s, QSettings::IniFormat)
        .setValue(u"paths/export"_s, m_exports->path());
    setReportSink([this](const Report& r, Destination) { m_reports << r; });
    session().school = u"โรงเรียนทดสอบ"_s;
}

void TestTotalsScreens::cleanup() {
    setReportSink({});
    m_f.reset();
}

void TestTotalsScreens::presses_data() {
    QTest::addColumn<int>("subjects");
    QTest::addColumn<bool>("allPages");
    QTest::addColumn<QString>("typedPage");  // typed into the spinner before F8
    QTest::addColumn<int>("footerMode");
    QTest::addColumn<QStringList>("pageTexts");  // dta(15) of every report
    QTest::addColumn<QList<bool>>("footers");    // dta(18) of every report
    QTest::newRow("page 3 of 5, the footer on the last page only")
        << 160 << false << u"3"_s << 2 << QStringList{u"หน้า  3/5"_s} << QList<bool>{false};
    QTest::newRow("page 5 of 5, the last: its footer")
        << 160 << false << u"5"_s << 2 << QStringList{u"หน้า  5/5"_s} << QList<bool>{true};
    QTest::newRow("page 3 of 5, the footer on every page")
        << 160 << false << u"3"_s << 1 << QStringList{u"หน้า  3/5"_s} << QList<bool>{true};
    QTest::newRow("a page past the count becomes 1")
        << 160 << false << u"9"_s << 2 << QStringList{u"หน้า  1/5"_s} << QList<bool>{false};
    QStringList thirteen;
    QList<bool> lastOnly;
    for (int i = 1; i <= 13; ++i) {
        thirteen << u"หน้า  %1/13"_s.arg(i);
        lastOnly << (i == 13);
    }
    QTest::newRow("all 13 pages") << 470 << true << u"1"_s << 2 << thirteen << lastOnly;
}

// Through the screen's own keys: F3 builds, the page typed into the
// spinner, F8 previews one report a page over the page's rows.
void TestTotalsScreens::presses() {
    QFETCH(int, subjects);
    QFETCH(bool, allPages);
    QFETCH(QString, typedPage);
    QFETCH(int, footerMode);
    QFETCH(QStringList, pageTexts);
    QFETCH(QList<bool>, footers);
    addSubjects(m_f->other(), subjects);
    PrintScreen s(fresubj7());
    s.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s));
    press(&s, Qt::Key_F3);
    TotalsPage* page = totalsPage(s);
    QVERIFY(page);
    QCOMPARE(session().dta(1).toInt(), 3);
    // The small school's two subject codes unmarked: only the added ones.
    QCOMPARE(page->grid()->model()->rowCount(), subjects);
    const int count = (subjects + 36) / 37;
    QCOMPARE(page->pageCountBox()->text(), QString::number(count));
    QCOMPARE(page->pageSpinner()->maximum(), count);
    QVERIFY(page->previewButton()->isEnabled());
    page->allPagesBox()->setChecked(allPages);
    page->footerGroup()->button(footerMode)->setChecked(true);
    page->pageSpinner()->setFocus();
    page->pageSpinner()->selectAll();
    QTest::keyClicks(page->pageSpinner(), typedPage);
    press(&s, Qt::Key_F8);
    QCOMPARE(m_reports.size(), pageTexts.size());
    for (int i = 0; i < m_reports.size(); ++i) {
        const ReportData& d = m_reports[i].data();
        QCOMPARE(m_reports[i].layout().name(), u"resumsubj"_s);
        QCOMPARE(d.dta.value(15).toString(), pageTexts[i]);
        QCOMPARE(d.dta.value(18).toBool(), footers[i]);
        QCOMPARE(d.dta.value(9).toString(), u"โรงเรียนทดสอบ"_s);
        // The page's own rows, 37 or the rest on the last page.
        const int number = pageTexts[i].mid(6).section(u'/', 0, 0).toInt();
        QCOMPARE(d.rows.size(), number < count ? 37 : subjects - 37 * (count - 1));
        QCOMPARE(d.rows.first().value(u"n_page"_s).toInt(), number);
        QCOMPARE(d.rows.first().value(u"n_line"_s).toInt(), 1);
    }
    // The press leaves the listing as built and the page state at 3.
    QCOMPARE(session().dta(1).toInt(), 3);
    QCOMPARE(session().dta(15).toString(), pageTexts.last());
    QCOMPARE(page->grid()->model()->rowCount(), subjects);
}

// A press to a PDF file writes every page of it into that one file, in page order.
void TestTotalsScreens::allPagesIntoOnePdf() {
    addSubjects(m_f->other(), 100);
    PrintScreen s(fresubj7());
    s.enterPrintPage();
    TotalsPage* page = totalsPage(s);
    page->allPagesBox()->setChecked(true);
    page->pageNumbersBox()->setChecked(true);
    setReportSink({});
    const QString file = QDir(m_exports->path()).filePath(u"totals.pdf"_s);
    QCOMPARE(page->press(Destination::Pdf, file), 3);
    QFile pdf(file);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    const QString bytes = QString::fromLatin1(pdf.readAll());
    static const QRegularExpression pageObject(u"/Type\\s*/Page[^s]"_s);
    QCOMPARE(bytes.count(pageObject), 3);
}

// Stored zeros leave their groups unchosen and pass 0; leading blanks of a
// footer stay; header line 2 is trimmed; lines 1 and 3 are built at start.
void TestTotalsScreens::storedZerosAndBlanks() {
    putFirst(m_f->other(), u"address"_s,
             {{u"p_sumte3_2"_s, u"   ฝ่ายวิชาการ  "_s},
              {u"p_sumte3_4"_s, u"    ลงชื่อ ผู้อำนวยการ"_s},
              {u"p_sumte3_7"_s, 0},
              {u"p_sumte3_8"_s, 0},
              {u"p_sumte3_9"_s, 0},
              {u"p_sumte3_0"_s, 0}});
    putFirst(m_f->other(), u"option"_s, {{u"term"_s, u"2"_s}});
    test::putRow(m_f->other(), u"teach"_s, u"0401"_s, {{u"get7"_s, u"#"_s}, {u"sumte"_s, u"0"_s}});
    PrintScreen s(frete8());
    s.enterPrintPage();
    TotalsPage* page = totalsPage(s);
    QCOMPARE(page->headerBox(1)->text(), u"โรงเรียนทดสอบ"_s);
    QCOMPARE(page->headerBox(2)->text(), u"ฝ่ายวิชาการ"_s);
    QVERIFY(page->headerBox(3)->text().startsWith(u"ภาคเรียนที่ 2  ปีการศึกษา "_s));
    QCOMPARE(page->footerBox(1)->text(), u"    ลงชื่อ ผู้อำนวยการ"_s);
    QCOMPARE(page->emblemGroup()->checkedId(), -1);
    QCOMPARE(page->footerGroup()->checkedId(), -1);
    QVERIFY(!page->allPagesBox()->isChecked());
    QCOMPARE(page->press(Destination::Preview), 1);
    const ReportData& d = m_reports.first().data();
    QCOMPARE(d.dta.value(17).toInt(), 0);
    QCOMPARE(d.dta.value(18).toBool(), true);  // the last page
    QCOMPARE(d.dta.value(12).toString(), u"    ลงชื่อ ผู้อำนวยการ"_s);
    QCOMPARE(d.dta.value(16).toInt(), 0);
    QVERIFY(m_platform->messages.isEmpty());
}

// The save button asks, then writes the family; the load button takes back
// what is stored now, another computer's save included (the last save wins).
void TestTotalsScreens::savedAndLoadedSettings() {
    PrintScreen s(frest7());
    s.enterPrintPage();
    TotalsPage* page = totalsPage(s);
    page->headerBox(2)->setText(u"  แผนการเรียน  "_s);
    page->footerBox(2)->setText(u"  ครูวิชาการ"_s);
    page->allPagesBox()->setChecked(true);
    page->emblemGroup()->button(2)->setChecked(true);
    page->footerGroup()->button(1)->setChecked(true);
    m_platform->answer(Answer::Cancel);
    page->saveButton()->click();
    QCOMPARE(rtrim(storedAddress(m_f->other(), u"p_sumst2_2"_s)), QString());
    page->saveButton()->click();  // the default: OK
    QCOMPARE(m_platform->messages.size(), 2);
    QCOMPARE(m_platform->messages.last().title, u"เก็บค่าตั้งพิมพ์ไว้ใช้ครั้งต่อไป"_s);
    QCOMPARE(rtrim(storedAddress(m_f->other(), u"p_sumst2_2"_s)), u"แผนการเรียน"_s);
    QCOMPARE(rtrim(storedAddress(m_f->other(), u"p_sumst2_5"_s)), u"  ครูวิชาการ"_s);
    QCOMPARE(storedAddress(m_f->other(), u"p_sumst2_7"_s).trimmed(), u"1"_s);
    QCOMPARE(storedAddress(m_f->other(), u"p_sumst2_9"_s).trimmed(), u"2"_s);
    QCOMPARE(storedAddress(m_f->other(), u"p_sumst2_0"_s).trimmed(), u"1"_s);
    // Another computer saves after; the load button shows its values.
    putFirst(m_f->other(), u"address"_s, {{u"p_sumst2_9"_s, 5}, {u"p_sumst2_0"_s, 2}, {u"p_sumst2_7"_s, 0}});
    page->headerBox(1)->setText(u"ชื่ออื่น"_s);
    page->loadButton()->click();
    QCOMPARE(page->emblemGroup()->checkedId(), 5);
    QCOMPARE(page->footerGroup()->checkedId(), 2);
    QVERIFY(!page->allPagesBox()->isChecked());
    QCOMPARE(page->headerBox(1)->text(), u"ชื่ออื่น"_s);  // line 1 is not the family's
}

// The six boxes take 150 characters of Windows-874 and refuse any other
// character as it is typed, so that a press and a save never meet one.
void TestTotalsScreens::headerAndFooterBoxes() {
    PrintScreen s(frete7());
    s.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s));
    press(&s, Qt::Key_F3);
    TotalsPage* page = totalsPage(s);
    for (int line = 1; line <= 3; ++line) {
        QCOMPARE(page->headerBox(line)->maxLength(), 150);
        QCOMPARE(page->footerBox(line)->maxLength(), 150);
    }
    typeInto(&s, u"footer1"_s, u"ครู中"_s);
    QCOMPARE(page->footerBox(1)->text(), u"ครู"_s);
    QCOMPARE(m_platform->messages.size(), 1);
    QCOMPARE(m_platform->messages.first().title, u"คีย์อักษรนี้ไม่ได้"_s);
}

// Back from the mark page the listing is built anew with the marks and
// summaries as they stand; a press or staying on the page does not.
void TestTotalsScreens::buildAtEveryEntryFromTheMarkPage() {
    test::putRow(m_f->other(), u"stud"_s, u"ม.1/2"_s, {{u"get6"_s, u"#"_s}, {u"sumst"_s, u"0"_s}});
    PrintScreen s(frest7());
    s.enterPrintPage();
    TotalsPage* page = totalsPage(s);
    QCOMPARE(page->listing().rows().size(), 1);
    QCOMPARE(m_platform->waitWindows.size(), 1);  // the wait text of the build
    QVERIFY(gridText(page->grid(), 0, 2).contains(u"1/2"_s));
    QCOMPARE(gridText(page->grid(), 0, 4), u"รวม"_s);
    test::putRow(m_f->other(), u"stud"_s, u"ม.2/1"_s, {{u"get6"_s, u"#"_s}, {u"sumst"_s, u"0"_s}});
    s.enterPrintPage();  // state 3: shown, not rebuilt
    QCOMPARE(page->listing().rows().size(), 1);
    QCOMPARE(m_platform->waitWindows.size(), 1);
    s.enterMarkPage();
    s.enterPrintPage();
    QCOMPARE(page->listing().rows().size(), 2);
    QCOMPARE(page->pageCountBox()->text(), u"1"_s);
    // A second build shorter than the first shows only its own rows.
    test::putRow(m_f->other(), u"stud"_s, u"ม.2/1"_s, {{u"get6"_s, u" "_s}});
    s.enterMarkPage();
    s.enterPrintPage();
    QCOMPARE(page->grid()->model()->rowCount(), 1);
    QCOMPARE(page->press(Destination::Preview), 1);
    QCOMPARE(m_reports.last().data().rows.size(), 1);
    // Nothing marked: no page, the press buttons disabled.
    test::putRow(m_f->other(), u"stud"_s, u"ม.1/2"_s, {{u"get6"_s, u" "_s}});
    s.enterMarkPage();
    s.enterPrintPage();
    QCOMPARE(page->pageCountBox()->text(), u"0"_s);
    QCOMPARE(page->pageSpinner()->maximum(), 1);
    QVERIFY(!page->previewButton()->isEnabled());
    QVERIFY(!page->printButton()->isEnabled());
    QVERIFY(!page->exportButton()->isEnabled());
}

// A build that fails (its layout of data gone) is told, shows no listing,
// keeps the buttons disabled and the state, so that the next entry builds.
void TestTotalsScreens::failedBuildLeavesTheButtonsDisabled() {
    test::putRow(m_f->other(), u"teach"_s, u"0401"_s, {{u"get5"_s, u"#"_s}});
    PrintScreen s(frete5());
    s.enterPrintPage();
    TotalsPage* page = totalsPage(s);
    QVERIFY(page->previewButton()->isEnabled());
    s.enterMarkPage();
    // The other computer holds the data for longer than a write waits.
    const QByteArray file = QFile::encodeName(session().data->file());
    sqlite3* db = nullptr;
    sqlite3_open(file.constData(), &db);
    sqlite3_exec(db, "BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr);
    // The user gives the wait up.
    Database::setGiveUpHook([] { return true; });
    m_platform->answer(Answer::Cancel);
    s.enterPrintPage();
    Database::setGiveUpHook({});
    sqlite3_exec(db, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    QCOMPARE(page->grid()->model()->rowCount(), 0);
    QCOMPARE(page->pageCountBox()->text(), u"0"_s);
    QVERIFY(!page->previewButton()->isEnabled());
    QVERIFY(!page->exportButton()->isEnabled());
    QCOMPARE(session().dta(1).toInt(), 2);
    s.enterPrintPage();
    QVERIFY(page->previewButton()->isEnabled());
    QCOMPARE(session().dta(1).toInt(), 3);
}

void TestTotalsScreens::exportThroughTheButton() {
    test::putRow(m_f->other(), u"teach"_s, u"0401"_s, {{u"get5"_s, u"#"_s}});
    test::putRow(m_f->other(), u"teach"_s, u"0502"_s, {{u"get5"_s, u"#"_s}});
    PrintScreen s(frete5());
    s.enterPrintPage();
    TotalsPage* page = totalsPage(s);
    QCOMPARE(page->exportButton()->focusPolicy(), Qt::ClickFocus);
    QCOMPARE(page->exportButton()->toolTip(), u"Export ข้อมูล จำนวนคาบรวมครู แบบที่ 1 ไป Excel"_s);
    page->exportButton()->click();  // the default: Cancel
    QVERIFY(!QFile::exists(QDir(m_exports->path()).filePath(u"T_PERIOD_SUM_1.xlsx"_s)));
    m_platform->answer(Answer::Ok);
    page->exportButton()->click();
    const QString file = QDir(m_exports->path()).filePath(u"T_PERIOD_SUM_1.xlsx"_s);
    QVERIFY(QFile::exists(file));
    QCOMPARE(m_platform->messages.last().title, u"การ Export ถูกต้อง"_s);
    QVERIFY(m_platform->messages.last().text.startsWith(u"Export จำนวนคาบรวมครู แบบที่ 1 ไป Excel ไฟล์ "_s));
    const auto sheet = readXlsx(file);
    QStringList columns;
    for (const QVariant& v : sheet.first()) columns << v.toString();
    QCOMPARE(columns, totals::exportFields(totals::Shape::Counts));
    QCOMPARE(sheet.size() - 1, page->listing().rows().size());
    QCOMPARE(session().dta(1).toInt(), 3);
}

// The page's listing is this computer's table: a shorter second build marks
// the rows past it deleted, and the export takes only the live ones.
void TestTotalsScreens::shorterBuildLeavesStoredRowsDeleted() {
    test::putRow(m_f->other(), u"stud"_s, u"ม.1/2"_s, {{u"get6"_s, u"#"_s}, {u"sumst"_s, u"0"_s}});
    test::putRow(m_f->other(), u"stud"_s, u"ม.2/1"_s, {{u"get6"_s, u"#"_s}, {u"sumst"_s, u"0"_s}});
    PrintScreen s(frest7());
    s.enterPrintPage();
    TotalsPage* page = totalsPage(s);
    QCOMPARE(Table(*session().local, u"srup_sumte"_s).count(), 2);
    test::putRow(m_f->other(), u"stud"_s, u"ม.2/1"_s, {{u"get6"_s, u" "_s}});
    s.enterMarkPage();
    s.enterPrintPage();
    QCOMPARE(Table(*session().local, u"srup_sumte"_s).count(), 1);
    QSqlQuery all = session().local->exec(u"SELECT COUNT(*) FROM srup_sumte"_s);
    QVERIFY(all.next());
    QCOMPARE(all.value(0).toInt(), 2);
    QCOMPARE(page->grid()->model()->rowCount(), 1);
    m_platform->answer(Answer::Ok);
    page->exportButton()->click();
    const auto sheet =
        readXlsx(QDir(m_exports->path()).filePath(totals::familyInfo(totals::Family::Frest7).exportBase + u".xlsx"_s));
    QCOMPARE(sheet.size() - 1, 1);
}

// Another computer's write that comes while the build reads waits for it:
// the listing shows the data as they stood when the build began, and the
// next build the change.
void TestTotalsScreens::otherWriterWaitsForTheBuild() {
    addSubjects(m_f->other(), 400);
    PrintScreen s(fresubj7());
    const QByteArray file = QFile::encodeName(session().data->file());
    std::atomic<bool> stop{false}, kept{false}, written{false};
    // The other computer has to meet the build while it holds the data; on a
    // loaded machine its thread may sleep through a whole build, so the
    // build is entered again until it has met one (the listing is the same).
    for (int round = 0; round < 10 && !kept; ++round) {
        stop = false;
        if (round > 0) s.enterMarkPage();
        std::thread other([&] {
            sqlite3* db = nullptr;
            sqlite3_open(file.constData(), &db);
            // Tries once until the build holds the data, then waits its turn.
            while (!stop) {
                const int rc = sqlite3_exec(db, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr);
                if (rc == SQLITE_BUSY) {
                    kept = true;
                    break;
                }
                sqlite3_exec(db, "ROLLBACK;", nullptr, nullptr, nullptr);
                std::this_thread::yield();
            }
            if (kept) {
                sqlite3_busy_timeout(db, 10000);
                sqlite3_exec(db, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr);
                written = sqlite3_exec(db, "UPDATE subj SET namesubj = 'ใหม่' WHERE subject LIKE 'S0001%'; COMMIT;",
                                       nullptr, nullptr, nullptr) == SQLITE_OK;
            }
            sqlite3_close(db);
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        s.enterPrintPage();
        stop = true;
        other.join();
    }
    QVERIFY2(kept, "the build never held the data");
    QVERIFY(written);
    TotalsPage* page = totalsPage(s);
    QCOMPARE(gridText(page->grid(), 0, 3), u"ชื่อรายวิชา วิชา 1"_s);
    s.enterMarkPage();
    s.enterPrintPage();
    QCOMPARE(gridText(page->grid(), 0, 3), u"ชื่อรายวิชา ใหม่"_s);
}

void TestTotalsScreens::markPages_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("firstCode");
    QTest::addColumn<QStringList>("headers");
    QTest::addColumn<bool>("viewerAndSearch");
    QTest::addColumn<int>("untipped");  // the prefix box without the typing hint, -1 none
    QTest::newRow("frete8") << u"frete8"_s << u"0101"_s
                            << QStringList{u"เลือก"_s,
                                           u"รหัสครู"_s,
                                           u"Pre"_s,
                                           {},
                                           u"ชื่อ"_s,
                                           u"นามสกุล"_s,
                                           u"กลุ่ม/ฝ่าย/งาน"_s,
                                           u"คณะสี"_s,
                                           u"ที่ปรึกษาชั้น"_s,
                                           u"ประจำห้อง"_s,
                                           u"บันทึกท้ายตารางสอนครู"_s}
                            << true << 1;  // the title's box
    QTest::newRow("frest7") << u"frest7"_s << u"1/1"_s << QStringList{u"เลือก"_s,        u"ชั้น ม."_s,
                                                                      u"ระดับชั้น"_s,      u"ห้อง"_s,
                                                                      u"รหัสห้องประจำ"_s, u"ชื่อห้องประจำ"_s,
                                                                      u"กลุ่ม/สาย"_s,     u"คณะสี"_s,
                                                                      u"ชื่อครูที่ปรึกษา"_s,  u"บันทึกท้ายตารางเรียนนักเรียน"_s}
                            << true << -1;
    QTest::newRow("fresubj7") << u"fresubj7"_s << u"ค21101"_s << QStringList{u"เลือก"_s, u"รหัสวิชา"_s, u"ชื่อรายวิชา"_s}
                              << false << -1;
}

// The mark pages of the three later totals: their tabs, grids, the mark
// all and clear all of their own mark, and what the subject page leaves out.
void TestTotalsScreens::markPages() {
    QFETCH(QString, code);
    QFETCH(QString, firstCode);
    QFETCH(QStringList, headers);
    QFETCH(bool, viewerAndSearch);
    QFETCH(int, untipped);
    const totals::FamilyInfo* info = nullptr;
    for (totals::Family f : totals::allFamilies())
        if (totals::familyInfo(f).screen == code) info = &totals::familyInfo(f);
    QVERIFY(info);
    const PrintFamily& family = code == u"frete8"_s ? frete8() : code == u"frest7"_s ? frest7() : fresubj7();
    PrintScreen s(family);
    s.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s));
    QCOMPARE(s.windowTitle(), info->caption);
    QCOMPARE(s.pages()->tabText(1), info->printPage);
    QTableWidget* grid = s.markPage()->grid();
    QStringList got;
    for (int c = 0; c < grid->columnCount(); ++c) got << grid->horizontalHeaderItem(c)->text();
    QCOMPARE(got, headers);
    QCOMPARE(s.markPage()->showButton()->isVisible(), viewerAndSearch);
    QCOMPARE(s.markPage()->searchButton()->isVisible(), viewerAndSearch);
    QCOMPARE(s.markPage()->helpButton()->isVisible(), viewerAndSearch);
    for (int i = 0; i < family.prefixes.size(); ++i)
        QCOMPARE(s.markPage()->prefixBox(i)->toolTip(), i == untipped ? QString() : u"คีย์ข้อความบางส่วนได้"_s);
    const Owner owner = family.owner;
    press(&s, Qt::Key_F5);
    QCOMPARE(m_f->stored(owner, firstCode, info->mark), u"#"_s);
    if (owner != Owner::Subject) QCOMPARE(m_f->stored(owner, firstCode, u"get5"_s).trimmed(), QString());
    press(&s, Qt::Key_F6);
    press(&s, Qt::Key_F7);
    QCOMPARE(s.pages()->currentIndex(), 0);  // F6 and F7 open nothing on the subject page
    press(&s, Qt::Key_F4);
    QCOMPARE(m_f->stored(owner, firstCode, info->mark), u" "_s);
    // A click on the mark marks the row; F3 builds the listing of it.
    grid->setFocus();
    grid->setCurrentCell(0, 0);
    emit grid->cellClicked(0, 0);
    press(&s, Qt::Key_F3);
    QCOMPARE(s.pages()->currentIndex(), 1);
    TotalsPage* page = totalsPage(s);
    QCOMPARE(page->previewButton()->text(), u"ภาพก่อนพิมพ์ / พิมพ์ F8"_s);
    QVERIFY(page->grid()->model()->rowCount() > 0);
    QCOMPARE(page->grid()->model()->columnCount(), info->gridHeaders.size());
    QVERIFY(page->grid()->hasFocus());
    press(&s, Qt::Key_F2);
    QCOMPARE(s.pages()->currentIndex(), 0);
    QCOMPARE(session().dta(1).toInt(), 2);
}

void TestTotalsScreens::subjectNameEditRefusedAfterAnotherChange() {
    PrintScreen s(fresubj7());
    QTableWidget* grid = s.markPage()->grid();
    const int row = grid->findItems(u"ค21101"_s, Qt::MatchExactly).first()->row();
    grid->setCurrentCell(row, 2);
    const QString before = rtrim(m_f->stored(Owner::Subject, u"ค21101"_s, u"namesubj"_s));
    test::putRow(m_f->other(), u"subj"_s, u"ค21101"_s, {{u"get"_s, u"#"_s}});
    grid->item(row, 2)->setText(u"คณิตใหม่"_s);
    grid->setCurrentCell(row, 1);
    QCOMPARE(m_platform->messages.size(), 1);
    QCOMPARE(m_platform->messages.first().text, fresubj7().refusal);
    QCOMPARE(rtrim(m_f->stored(Owner::Subject, u"ค21101"_s, u"namesubj"_s)), before);
    QCOMPARE(grid->item(row, 2)->text(), before);
    QCOMPARE(grid->item(row, 0)->text(), u"#"_s);  // the other computer's mark shows
    // Unchanged by others, the name is written.
    grid->setCurrentCell(row, 2);
    grid->item(row, 2)->setText(u"คณิตใหม่"_s);
    grid->setCurrentCell(row, 1);
    QCOMPARE(rtrim(m_f->stored(Owner::Subject, u"ค21101"_s, u"namesubj"_s)), u"คณิตใหม่"_s);
}

void TestTotalsScreens::markCellTakesItsFieldsWidth_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("field");
    QTest::newRow("frete8 Pre") << u"frete8"_s << u"presex"_s;
    QTest::newRow("frete5 Pre") << u"frete5"_s << u"presex"_s;
    QTest::newRow("frete7 group") << u"frete7"_s << u"n_part"_s;
    QTest::newRow("frest7 home room") << u"frest7"_s << u"ruse"_s;
    QTest::newRow("frest5 colour") << u"frest5"_s << u"n_color"_s;
    QTest::newRow("frero5 note") << u"frero5"_s << u"note_ro"_s;
    QTest::newRow("fresubj7 name") << u"fresubj7"_s << u"namesubj"_s;
}

// A descriptive cell of a period-total mark page takes no more characters
// than its field holds: a longer text pasted in keeps the field's width,
// which is what leaving the cell stores; a cell typed full moves on.
void TestTotalsScreens::markCellTakesItsFieldsWidth() {
    QFETCH(QString, code);
    QFETCH(QString, field);
    const QMap<QString, const PrintFamily*> families{
        {u"frete5"_s, &frete5()}, {u"frete7"_s, &frete7()}, {u"frete8"_s, &frete8()},    {u"frest5"_s, &frest5()},
        {u"frest7"_s, &frest7()}, {u"frero5"_s, &frero5()}, {u"fresubj7"_s, &fresubj7()}};
    const PrintFamily& family = *families.value(code);
    const int column = int(std::find_if(family.columns.begin(), family.columns.end(),
                                        [&field](const MarkColumn& c) { return c.field == field; }) -
                           family.columns.begin());
    QVERIFY(column < family.columns.size());
    const int width = tableDef(ownerTable(family.owner)).field(field).width;
    PrintScreen s(family);
    s.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s));
    QTableWidget* grid = s.markPage()->grid();
    const int row = 0;
    const QString key = grid->item(row, 1)->text();
    grid->setFocus();
    grid->setCurrentCell(row, column);
    grid->editItem(grid->item(row, column));
    auto* box = qobject_cast<QLineEdit*>(grid->indexWidget(grid->currentIndex()));
    QVERIFY(box);
    const QString longer = u"ABCDEFGHIJ"_s.repeated(width / 10 + 1).left(width + 3);
    QApplication::clipboard()->setText(longer);
    box->selectAll();
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(box->text(), longer.left(width));
    grid->setCurrentCell(row, 1);
    QCOMPARE(grid->item(row, column)->text(), longer.left(width));
    QCOMPARE(rtrim(m_f->stored(family.owner, key, field)), longer.left(width));
    // Typed full, the cell hands the focus on (the last column's to the next row).
    grid->setCurrentCell(row, column);
    grid->editItem(grid->item(row, column));
    box = qobject_cast<QLineEdit*>(grid->indexWidget(grid->currentIndex()));
    QVERIFY(box);
    box->clear();
    test::typeKeys(box, QString(width, u'ก'));
    QVERIFY(grid->currentRow() != row || grid->currentColumn() != column);
    QCOMPARE(rtrim(m_f->stored(family.owner, key, field)), QString(width, u'ก'));
}

// F4 asks the paper size on the print page; F9 prints; the keys of a
// disabled button do nothing.
void TestTotalsScreens::keysOfThePrintPage() {
    PrintScreen s(frero5());
    s.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s));
    press(&s, Qt::Key_F3);
    TotalsPage* page = totalsPage(s);
    QVERIFY(!page->printButton()->isEnabled());
    press(&s, Qt::Key_F9);
    QVERIFY(m_reports.isEmpty());
    m_platform->answer(Answer::Yes);
    press(&s, Qt::Key_F4);
    QCOMPARE(m_platform->messages.size(), 1);
    QCOMPARE(m_platform->messages.first().title, u"ขนาดกระดาษ"_s);
    QVERIFY(m_platform->messages.first().text.contains(u"A4 หรือ กว้าง=21 ซม. สูง=29.7 ซม. พิมพ์แนวตั้ง"_s));
    QCOMPARE(QApplication::focusWidget(), page->paperButton());
    press(&s, Qt::Key_F2);
    s.markPage()->markAll(true);
    press(&s, Qt::Key_F3);
    press(&s, Qt::Key_F9);
    QCOMPARE(m_reports.size(), 1);
    QCOMPARE(m_reports.first().layout().name(), u"resum1"_s);
    QCOMPARE(m_reports.first().data().dta.value(2).toInt(), 3);
}

void TestTotalsScreens::printPageTexts_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QString>("title");  // the label over the listing; empty: none
    QTest::addColumn<QString>("tooltip");
    const QString teachers = u"จำนวนคาบสอนรวมของครูแต่ละคน"_s;
    QTest::newRow("frete5") << u"frete5"_s << u"พิมพ์ จำนวนคาบรวม ครู แบบที่ 1"_s << u"แสดงจำนวนคาบสอนรวม และพิมพ์ F3"_s
                            << teachers << u"Export ข้อมูล จำนวนคาบรวมครู แบบที่ 1 ไป Excel"_s;
    // The class and room listings keep the teacher screen's label.
    QTest::newRow("frest5") << u"frest5"_s << u"พิมพ์ จำนวนคาบรวม นักเรียน แบบที่ 1"_s << u"แสดงจำนวนคาบเรียนรวม และพิมพ์ F3"_s
                            << teachers << u"Export ข้อมูล จำนวนคาบรวมนักเรียน แบบที่ 1 ไป Excel"_s;
    QTest::newRow("frero5") << u"frero5"_s << u"พิมพ์ จำนวนคาบรวมห้องเรียน"_s << u"แสดงจำนวนคาบการใช้ห้องเรียนรวม และพิมพ์ F3"_s
                            << teachers << u"Export ข้อมูล จำนวนคาบรวมห้องเรียน ไป Excel"_s;
    QTest::newRow("frete7") << u"frete7"_s << u"พิมพ์ จำนวนคาบรวม ครู แบบที่ 2"_s << u"แสดงจำนวนคาบสอนรวม และพิมพ์ F3"_s
                            << teachers << u"Export ข้อมูล จำนวนคาบรวมครู แบบที่ 2 ไป Excel"_s;
    QTest::newRow("frete8") << u"frete8"_s << u"พิมพ์ จำนวนคาบรวม ครู แบบที่ 3"_s << u"แสดงจำนวนคาบสอนรวม และพิมพ์ F3"_s
                            << teachers << u"Export ข้อมูล จำนวนคาบรวมครู แบบที่ 3 ไป Excel"_s;
    QTest::newRow("frest7") << u"frest7"_s << u"พิมพ์ จำนวนคาบรวม นักเรียน แบบที่ 2"_s << u"แสดงจำนวนคาบเรียนรวม และพิมพ์ F3"_s
                            << QString() << u"Export ข้อมูล จำนวนคาบรวมนักเรียน แบบที่ 2 ไป Excel"_s;
    QTest::newRow("fresubj7") << u"fresubj7"_s << u"พิมพ์ จำนวนคาบรวม รหัสวิชา"_s << u"แสดงจำนวนคาบสอนรวม และพิมพ์ F3"_s
                              << teachers << u"Export ข้อมูล จำนวนคาบรวม รหัสวิชา ไป Excel"_s;
}

// Each printout's captions, the label over its listing and the Excel
// button's tooltip, as the screen shows them.
void TestTotalsScreens::printPageTexts() {
    QFETCH(QString, code);
    QFETCH(QString, caption);
    QFETCH(QString, tab);
    QFETCH(QString, title);
    QFETCH(QString, tooltip);
    const QList<const PrintFamily*> all{&frete5(), &frete7(), &frest5(), &frero5(), &frete8(), &frest7(), &fresubj7()};
    const PrintFamily* family = nullptr;
    for (const PrintFamily* f : all)
        if (f->code == code) family = f;
    QVERIFY(family);
    PrintScreen s(*family);
    s.enterPrintPage();
    QCOMPARE(s.windowTitle(), caption);
    QCOMPARE(s.pages()->tabText(1), tab);
    TotalsPage* page = totalsPage(s);
    QStringList labels;
    for (const QLabel* l : page->findChildren<QLabel*>())
        if (l->text() == u"จำนวนคาบสอนรวมของครูแต่ละคน"_s) labels << l->text();
    QCOMPARE(labels, title.isEmpty() ? QStringList() : QStringList{title});
    QCOMPARE(page->exportButton()->toolTip(), tooltip);
    QCOMPARE(page->exportButton()->text(), u"Excel"_s);
    QCOMPARE(page->exportButton()->focusPolicy(), Qt::ClickFocus);
}

void TestTotalsScreens::gridShowsTheExportColumns_data() {
    QTest::addColumn<int>("family");
    QTest::newRow("teachers' counts (frete5)") << 0;
    QTest::newRow("class groups' subjects (frest7)") << 1;
    QTest::newRow("subject codes (fresubj7)") << 2;
}

// What the grid shows of each row is the row's export columns, blanks after
// them cut: the page number, the line, the texts.
void TestTotalsScreens::gridShowsTheExportColumns() {
    QFETCH(int, family);
    PrintScreen s(gridFamily(family));
    TotalsPage* page = enteredWithEveryOwner(s);
    const ExportSheet sheet = page->listing().exportSheet();
    QVERIFY(!sheet.rows.isEmpty());
    QCOMPARE(page->grid()->model()->rowCount(), int(sheet.rows.size()));
    QCOMPARE(page->grid()->model()->columnCount(), int(sheet.fields.size()));
    for (int r = 0; r < sheet.rows.size(); ++r)
        for (int c = 0; c < sheet.fields.size(); ++c)
            QCOMPARE(gridText(page->grid(), r, c), rtrim(sheet.rows[r][c].toString()));
}

void TestTotalsScreens::gridColumnsFitTheirWidestText_data() { gridShowsTheExportColumns_data(); }

// Each column of the grid is as wide as the widest of its texts and its
// heading, shaped in the grid's font, with the same margin for all.
void TestTotalsScreens::gridColumnsFitTheirWidestText() {
    QFETCH(int, family);
    PrintScreen s(gridFamily(family));
    TotalsPage* page = enteredWithEveryOwner(s);
    QAbstractItemModel* model = page->grid()->model();
    QVERIFY(model->rowCount() > 0);
    const QFontMetrics metrics(page->grid()->font());
    for (int c = 0; c < model->columnCount(); ++c) {
        int widest = metrics.horizontalAdvance(model->headerData(c, Qt::Horizontal).toString());
        for (int r = 0; r < model->rowCount(); ++r)
            widest = std::max(widest, metrics.horizontalAdvance(gridText(page->grid(), r, c)));
        QCOMPARE(page->grid()->horizontalHeader()->sectionSize(c), widest + 16);
    }
}

QTEST_MAIN(TestTotalsScreens)
#include "test_totalsscreens.moc"
