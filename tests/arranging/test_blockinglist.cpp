// The blocking list of a period-column change, driven offscreen: its texts
// for a blocked insert and a blocked delete, the page count of 35 rows a
// printed page, the spinner, the paper-size question, and the printed pages
// as the report engine paints them.
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "arrangefixture.h"
#include "arranging/blockinglistscreen.h"
#include "printing/engine/reportlayout.h"
#include "shell/scriptedplatform.h"
#include "store/database.h"
#include "store/session.h"
#include "store/worklist.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;
using namespace ordavia::arranging;

namespace {

// `count` teacher rows "0001".."count" in chk14te, and one row in each of the other lists.
void fillLists(int count) {
    // The teacher list alone varies in length. The class list gets one row and the room list none,
    // so a single fill gives a list of chosen length, a one-page list and an empty one.
    QList<QVariantMap> teachers;
    // Codes are padded to four digits, so row 71 is "0071". The page tests search the dumps for
    // these codes to see which rows a page holds.
    for (int i = 1; i <= count; ++i)
        teachers << QVariantMap{{u"no_teach"_s, QString::number(i).rightJustified(4, u'0')},
                                {u"name"_s, u"นายครู ที่"_s + QString::number(i)},
                                {u"dayno"_s, u"จันทร์"_s},
                                {u"subj"_s, u"ค21101"_s},
                                {u"stud"_s, u"ม.1/2"_s},
                                {u"room"_s, u"222"_s},
                                {u"bab"_s, u"จัดตารางสอน"_s}};
    Database& local = *session().local;
    // The three lists are filled in one transaction and become visible together at commit(). This
    // must be done before a screen is built on them.
    WriteTransaction w(local);
    refillWorkTable(local, u"chk14te"_s, teachers);
    refillWorkTable(local, u"chk14st"_s,
                    {{{u"name_stud"_s, u"ม.1/2"_s}, {u"dayno"_s, u"อังคาร"_s}, {u"bab"_s, u"Lock คาบนักเรียน"_s}}});
    refillWorkTable(local, u"chk14ro"_s, {});
    w.commit();
}

// One report handed to the output step: whether it was meant for the printer or for the preview,
// and its painted pages as text.
struct Run {
    bool toPrinter;
    QString dump;
};

}  // namespace

// Every test starts from init(), which gives it a new fixture, a scripted platform and an empty
// list of runs. The tests fill the lists, build the screen, press its keys and then look at the
// cells, the messages or m_runs.
class TestBlockingList : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void pageCounts_data();
    void pageCounts();
    void textsFollowTheAction_data();
    void textsFollowTheAction();
    void continuousRunPrintsEveryPage();
    void onePageAlone();
    void spinnerOutsideStartsAgainAtOne();
    void paperSizeQuestion_data();
    void paperSizeQuestion();
    void namesAndKindsStandWhole();

private:
    std::unique_ptr<ArrangeFixture> m_f;
    // Refers to the platform that install() returns by reference, so it is not deleted here.
    ScriptedPlatform* m_platform = nullptr;
    QList<Run> m_runs;
};

void TestBlockingList::init() {
    m_f = std::make_unique<ArrangeFixture>();
    m_platform = &ScriptedPlatform::install();
    setLayoutsFolder(QStringLiteral(ORDAVIA_SOURCE_LAYOUTS));
    m_runs.clear();
    // The screen's output step is replaced: the finished report is recorded as text instead of
    // being shown or printed. The lambda writes to this object's m_runs, so the list is cleared
    // before each test.
    fpelka3::outputStep() = [this](const Report& report, bool toPrinter, QWidget*) {
        m_runs << Run{toPrinter, report.dump()};
    };
    // Cell 5 holds the column as text and cell 6 the action as a number, 1 for insert and 2 for
    // delete. Tests that do not care about the texts run with an insert at 5.
    session().dta(5) = u"5"_s;
    session().dta(6) = 1;
}

// Assigning a new unique_ptr in init() would build the next fixture before destroying the old one.
// Resetting here keeps two fixtures from existing at once.
void TestBlockingList::cleanup() { m_f.reset(); }

// The rows sit on both sides of the page limit: 35 rows fill one page and the 36th starts a
// second, 70 fill two and the 71st starts a third. No rows give 0 pages, and then nothing can be
// printed.
void TestBlockingList::pageCounts_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("pages");
    QTest::addColumn<bool>("printable");
    QTest::newRow("none") << 0 << u"0"_s << false;
    QTest::newRow("35 rows") << 35 << u"1"_s << true;
    QTest::newRow("36 rows") << 36 << u"2"_s << true;
    QTest::newRow("70 rows") << 70 << u"2"_s << true;
    QTest::newRow("71 rows") << 71 << u"3"_s << true;
}

void TestBlockingList::pageCounts() {
    QFETCH(int, rows);
    QFETCH(QString, pages);
    QFETCH(bool, printable);
    fillLists(rows);
    // The screen reads the lists when it is built, and this test never shows it. It therefore has
    // to come after fillLists().
    fpelka3 s;
    auto* tabs = s.findChild<QTabWidget*>(u"pages"_s);
    // The tab pages use the same object names for their own widgets, so a lookup must start at the
    // page meant. The preview and print buttons are shared and are looked up from the screen.
    QCOMPARE(tabs->widget(0)->findChild<QLineEdit*>(u"pageCount"_s)->text(), pages);
    QCOMPARE(s.findChild<QPushButton*>(u"preview"_s)->isEnabled(), printable);
    QCOMPARE(s.findChild<QPushButton*>(u"print"_s)->isEnabled(), printable);
    // The spinner runs over the printed pages, 1..1 when there are none.
    auto* spinner = tabs->widget(0)->findChild<QSpinBox*>(u"page"_s);
    QCOMPARE(spinner->minimum(), 1);
    QCOMPARE(spinner->maximum(), std::max(pages.toInt(), 1));
    QCOMPARE(spinner->value(), 1);
    QCOMPARE(session().dta(7).toBool(), false);
    QCOMPARE(session().dta(8).toBool(), true);
    // The room page has no rows: nothing to print there.
    tabs->setCurrentIndex(2);
    QCOMPARE(tabs->widget(2)->findChild<QLineEdit*>(u"pageCount"_s)->text(), u"0"_s);
    // The shared buttons follow the page in front: preview is off here even when the teacher page
    // has 71 rows.
    QVERIFY(!s.findChild<QPushButton*>(u"preview"_s)->isEnabled());
    QCOMPARE(session().dta(9).toBool(), false);
}

void TestBlockingList::textsFollowTheAction_data() {
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("n");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("note");
    QTest::addColumn<QString>("reportHeading");
    // An insert pushes the slots from its column onward, so what stands in the way is column 14.
    // The texts name 14 as the busy column and 5 as the place where the user wanted the empty one.
    QTest::newRow("a blocked insert at 5")
        << 1 << u"5"_s << u"แทรกไม่ได้ เพราะช่องที่ 14 มี ครู และ/หรือ นักเรียน และ/หรือ ห้องเรียน บางคน/บางชั้น/บางห้อง ไม่ว่าง"_s
        << u"แสดงข้อมูล นักเรียน ช่องที่ 14 ที่ไม่ว่าง F3"_s << u"ช่องที่ 14"_s
        << u"หมายเหตุ  พิมพ์ข้อมูลนักเรียน  ช่องที่  14  ที่ไม่ว่าง  เพื่อนำไปแก้ไขให้ช่องที่  14  ให้เป็นว่าง  จะได้แทรกช่องที่  5  เป็นว่างภายหลังได้"_s
        << u"แสดงข้อมูล นักเรียน ช่องที่ 14 ที่ไม่ว่าง ทำให้ไม่สามารถแทรกช่องที่ 5 ให้เป็นว่างได้"_s;
    // A delete is blocked by the contents of the very column to be removed, so 9 appears both as
    // the busy column and as the goal.
    QTest::newRow("a blocked delete of 9")
        << 2 << u"9"_s << u"ลบไม่ได้ เพราะช่องที่ 9 มี ครู และ/หรือ นักเรียน และ/หรือ ห้องเรียน บางคน/บางชั้น/บางห้อง ไม่ว่าง"_s
        << u"แสดงข้อมูล นักเรียน ช่องที่ 9 ที่ไม่ว่าง F3"_s << u"ช่องที่ 9"_s
        << u"หมายเหตุ  พิมพ์ข้อมูลนักเรียน  ช่องที่  9  ที่ไม่ว่าง  เพื่อนำไปแก้ไขให้ช่องที่  9  ให้เป็นว่าง  จะได้ลบช่องที่  9  ออกภายหลังได้"_s
        << u"แสดงข้อมูล นักเรียน ช่องที่ 9 ที่ไม่ว่าง ทำให้ไม่สามารถลบช่องที่ 9 ได้"_s;
}

// The class-group page, reached by F3, printed by F9 straight to the printer.
void TestBlockingList::textsFollowTheAction() {
    QFETCH(int, action);
    QFETCH(QString, n);
    QFETCH(QString, heading);
    QFETCH(QString, caption);
    QFETCH(QString, label);
    QFETCH(QString, note);
    QFETCH(QString, reportHeading);
    fillLists(3);
    // These replace the values from init() and must be set before the screen is built, which takes
    // its texts from them.
    session().dta(5) = n;
    session().dta(6) = action;
    fpelka3 s;
    s.show();
    // Key presses go to the focused window, so the test waits until the screen is active before it
    // sends any.
    QVERIFY(QTest::qWaitForWindowActive(&s));
    QTest::keyClick(&s, Qt::Key_F3);
    QCOMPARE(s.shownPage(), 1);
    auto* tabs = s.findChild<QTabWidget*>(u"pages"_s);
    QCOMPARE(s.findChild<QLabel*>(u"heading"_s)->text(), heading);
    QCOMPARE(tabs->tabText(1), caption);
    QCOMPARE(tabs->widget(1)->findChild<QLabel*>(u"columnLabel"_s)->text(), label);
    QCOMPARE(tabs->widget(1)->findChild<QLabel*>(u"note"_s)->text(), note);
    QTest::keyClick(&s, Qt::Key_F9);
    // The class list has one row, so a single run comes out, numbered 1/1, even though the teacher
    // list has three rows.
    QCOMPARE(m_runs.size(), 1);
    QVERIFY(m_runs[0].toPrinter);
    // On failure the whole page dump is printed, which shows what the heading became.
    QVERIFY2(m_runs[0].dump.contains(u"| "_s + reportHeading), qPrintable(m_runs[0].dump));
    QVERIFY(m_runs[0].dump.contains(u"| หน้า  1/1"_s));
    // The heading is also left in cell 16, the same text that the report paints.
    QCOMPARE(session().dta(16).toString(), reportHeading);
}

void TestBlockingList::continuousRunPrintsEveryPage() {
    fillLists(71);
    fpelka3 s;
    s.show();
    QVERIFY(QTest::qWaitForWindowActive(&s));
    // With this box ticked the spinner's value no longer limits the run.
    s.findChild<QTabWidget*>(u"pages"_s)->widget(0)->findChild<QCheckBox*>(u"continuous"_s)->setChecked(true);
    QTest::keyClick(&s, Qt::Key_F8);
    // 71 rows make three pages, and each page reaches the output step as a run of its own, in page
    // order.
    QCOMPARE(m_runs.size(), 3);
    for (int i = 0; i < 3; ++i) {
        QVERIFY(!m_runs[i].toPrinter);
        QVERIFY(m_runs[i].dump.contains(u"| หน้า  %1/3"_s.arg(i + 1)));
    }
    // The third page begins after 2 * 35 = 70 rows, so it holds row 71 alone.
    QVERIFY(m_runs[2].dump.contains(u"| 0071"_s));
    QVERIFY(!m_runs[2].dump.contains(u"| 0070"_s));
    // A preview leaves the list open, so the user can go on printing from it.
    QVERIFY(s.isVisible());
}

// The spinner at 2: one run over rows 36..70, compared with its page dump.
void TestBlockingList::onePageAlone() {
    fillLists(71);
    fpelka3 s;
    s.show();
    QVERIFY(QTest::qWaitForWindowActive(&s));
    auto* spinner = s.findChild<QTabWidget*>(u"pages"_s)->widget(0)->findChild<QSpinBox*>(u"page"_s);
    // Page 2 starts after the first 35 rows and ends at row 2 * 35 = 70.
    spinner->setValue(2);
    QTest::keyClick(&s, Qt::Key_F8);
    QCOMPARE(m_runs.size(), 1);
    const QString golden = QStringLiteral(ORDAVIA_GOLDEN) + u"/removete_page2.txt"_s;
    // With the variable set, the expected file is rewritten first and then read back, so the
    // comparison passes by itself in that run. The row checks at the end still apply.
    if (qEnvironmentVariableIsSet("ORDAVIA_REGENERATE_GOLDEN")) {
        // The file object lives only in this block: leaving it flushes and closes the file before
        // it is opened again for reading.
        QFile out(golden);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(m_runs[0].dump.toUtf8());
    }
    QFile expected(golden);
    QVERIFY(expected.open(QIODevice::ReadOnly));
    QVERIFY2(m_runs[0].dump == QString::fromUtf8(expected.readAll()),
             "the page dump differs; rerun with ORDAVIA_REGENERATE_GOLDEN=1 after an intended change");
    // These four checks pin the page's limits without the stored dump, so a wrongly regenerated
    // file cannot hide a shifted page.
    QVERIFY(m_runs[0].dump.contains(u"| 0036"_s));
    QVERIFY(m_runs[0].dump.contains(u"| 0070"_s));
    QVERIFY(!m_runs[0].dump.contains(u"| 0035"_s));
    QVERIFY(!m_runs[0].dump.contains(u"| 0071"_s));
}

void TestBlockingList::spinnerOutsideStartsAgainAtOne() {
    fillLists(36);
    fpelka3 s;
    s.show();
    QVERIFY(QTest::qWaitForWindowActive(&s));
    auto* page = s.findChild<QTabWidget*>(u"pages"_s)->widget(0);
    auto* spinner = page->findChild<QSpinBox*>(u"page"_s);
    spinner->setFocus();
    spinner->setValue(2);
    // The text goes into the spin box's inner edit field, as a user would type it. setValue()
    // would clamp the number at once and never show the case.
    auto* typed = spinner->findChild<QLineEdit*>();
    typed->selectAll();
    QTest::keyClicks(typed, u"0"_s);
    // Leaving the box settles the typed 0. It becomes 1, the minimum, and does not fall back to
    // the earlier 2.
    QTest::keyClick(spinner, Qt::Key_Tab);
    QCOMPARE(spinner->value(), 1);
    spinner->setFocus();
    spinner->setValue(2);
    page->findChild<QCheckBox*>(u"continuous"_s)->setChecked(true);
    // Moving between the pages by key must keep the teacher page's settings: the spinner stays at
    // 2 and the tick stays set.
    QTest::keyClick(&s, Qt::Key_F4);
    QTest::keyClick(&s, Qt::Key_F2);
    QCOMPARE(spinner->value(), 2);
    QVERIFY(page->findChild<QCheckBox*>(u"continuous"_s)->isChecked());
    QTest::keyClick(&s, Qt::Key_Escape);
    QVERIFY(!s.isVisible());
}

void TestBlockingList::paperSizeQuestion_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("guide");
    // The answer travels as an int, which the test data can carry without further declarations,
    // and is cast back when it is used.
    QTest::newRow("Yes: nothing more") << int(Answer::Yes) << false;
    QTest::newRow("No: the printer guide") << int(Answer::No) << true;
}

void TestBlockingList::paperSizeQuestion() {
    QFETCH(int, answer);
    QFETCH(bool, guide);
    fillLists(1);
    fpelka3 s;
    s.show();
    QVERIFY(QTest::qWaitForWindowActive(&s));
    // The answer has to be ready before F5, because the question is asked while the key press is
    // still being handled.
    m_platform->answer(Answer(answer));
    QTest::keyClick(&s, Qt::Key_F5);
    QVERIFY(!m_platform->messages.isEmpty());
    const ordavia::Message m = m_platform->messages[0];
    QCOMPARE(m.text, u"        กำหนด Setting Printer ขนาดกระดาษ A4 พิมพ์แนวตั้ง คลิก No แสดงการตั้งเครื่องพิมพ์"_s);
    QCOMPARE(m.title, u"ขนาดกระดาษ"_s);
    QCOMPARE(m.buttons, Buttons::YesNo);
    QCOMPARE(m.icon, Icon::Question);
    QCOMPARE(m.defaultButton, 1);
    // The guide opens, or says that the program folder lacks it.
    QCOMPARE(!m_platform->opened.isEmpty() || m_platform->messages.size() > 1, guide);
}

// A teacher's name of nearly its full 61 characters and every kind label stand
// whole in their columns, and the user can widen a column further.
void TestBlockingList::namesAndKindsStandWhole() {
    // A title, a first name of its 20 characters and a surname of its 25.
    const QString name =
        u"ว่าที่ร้อยตรี"_s + u"ประภัสสรสุดาวรรณศรีสวัสดิ์ย"_s.left(20) + u' ' + u"เจริญรุ่งเรืองวัฒนาพาณิชย์กุลชัย"_s.left(25);
    // The same long name goes with each of the seven kind labels, so the widest name and the
    // widest label both appear in the grid.
    QList<QVariantMap> teachers;
    for (const QString& kind : {u"Lock คาบครู"_s, u"Lock คาบนักเรียน"_s, u"Lock คาบห้องเรียน"_s, u"Lock คาบครูกับนักเรียน"_s,
                                u"Lock คาบครูกับห้องเรียน"_s, u"Lock คาบนักเรียนกับห้องเรียน"_s, u"จัดตารางสอน"_s})
        teachers << QVariantMap{
            {u"no_teach"_s, u"0401"_s}, {u"name"_s, name},     {u"dayno"_s, u"พฤหัสบดี"_s}, {u"subj"_s, u"ค21101"_s},
            {u"stud"_s, u"ม.1/2"_s},    {u"room"_s, u"222"_s}, {u"bab"_s, kind}};
    Database& local = *session().local;
    {
        // The inner block ends the transaction before the screen reads the list.
        WriteTransaction w(local);
        refillWorkTable(local, u"chk14te"_s, teachers);
        w.commit();
    }
    fpelka3 s;
    s.show();
    QVERIFY(QTest::qWaitForWindowActive(&s));
    auto* grid = s.findChild<QTabWidget*>(u"pages"_s)->widget(0)->findChild<QTableWidget*>(u"list"_s);
    QCOMPARE(grid->rowCount(), 7);
    for (int r = 0; r < grid->rowCount(); ++r)
        for (int c = 0; c < grid->columnCount(); ++c) {
            const QString text = grid->item(r, c)->text();
            // A column must hold its text plus 6 pixels, as a cell's text does not start right at
            // its edge. The widths are measured in the grid's own font, so the test does not
            // depend on a particular one.
            QVERIFY2(grid->columnWidth(c) >= grid->fontMetrics().horizontalAdvance(text) + 6,
                     qPrintable(u"cut: "_s + text));
        }
    QHeaderView* header = grid->horizontalHeader();
    QVERIFY(!header->sectionsMovable());
    const int wide = header->sectionSize(1);
    // Widening by 40 must stick, which it does in Interactive mode. In a stretching or fitting
    // mode the header would set the size itself.
    header->resizeSection(1, wide + 40);
    QCOMPARE(header->sectionResizeMode(1), QHeaderView::Interactive);
    QCOMPARE(header->sectionSize(1), wide + 40);
    // Widened columns can outgrow the window, and then the scroll bar is the way to reach them.
    QVERIFY(grid->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff);
}

// The screen is made of widgets, so a full QApplication is needed.
QTEST_MAIN(TestBlockingList)
#include "test_blockinglist.moc"
