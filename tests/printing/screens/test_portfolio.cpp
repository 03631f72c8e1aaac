// The teachers' portfolio sheet: the run of every marked teacher from the
// list's current row, one a page, with the screen hidden; the page of the
// school-wide lines; its settings string; the rows it fills; its layouts;
// and the print-page lists that edit owners in place.
#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "arrangefixture.h"
#include "fiveteachers.h"
#include "printing/engine/reportlayout.h"
#include "printing/screens/markpage.h"
#include "printing/screens/onebyone.h"
#include "printing/screens/printscreen.h"
#include "printing/screens/textpage.h"
#include "shell/scriptedplatform.h"
#include "store/printrows.h"
#include "store/session.h"
#include "store/summary.h"
#include "store/table.h"
#include "store/text.h"
#include "support/legible.h"
#include "widestowner.h"
#include "support/golden.h"
#include "support/smallschool.h"
#include "support/typing.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;
using namespace ordavia::print;

namespace {

// Reads through the session's own database, so a line saved from another connection shows up here
// once it is committed. The text comes back with its padding; callers that compare words trim the
// right end first.
QString storedLine(int line) {
    Table address(*session().data, u"address"_s);
    address.first();
    return address.text(u"nabteln"_s + QString::number(line));
}

// Sets the named fields of the first address record in one write transaction. Fields missing from
// the map keep their stored text. The tests pass the fixture's second connection, so the write
// arrives as a save from another computer would.
void storeLines(Database& db, const QVariantMap& lines) {
    WriteTransaction w(db);
    Table address(db, u"address"_s);
    address.first();
    for (auto it = lines.begin(); it != lines.end(); ++it) address.set(it.key(), it.value());
    address.write();
    w.commit();
}

// The line opens with "ชื่อ-สกุล ", which is ten characters with the vowel and tone marks counted,
// so the code sits at positions 10 to 13: "ชื่อ-สกุล 0401" gives "0401". The report needs at least
// one row, and title style 1 leaves a12 blank.
QString teacherOf(const Report& r) {
    // Title style 2: line 3 names the teacher by code.
    return r.data().rows.first().value(u"a12"_s).toString().mid(10, 4);
}

}  // namespace

// Qt Test runs init() and cleanup() around each test function and each of its data rows, so a test
// starts with a new fixture, a new scripted platform and empty report lists. The tests press a
// screen's print buttons through press(), and what would be printed arrives in the report sink,
// where it is inspected as data or as a text dump.
class TestPortfolio : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void runFromTheCurrentRow();
    void nothingMarked();
    void textPage();
    void settings();
    void rows_data();
    void rows();
    void editableList_data();
    void editableList();
    void editThenPrint();
    void everyLayoutRenders();
    void longestTextsReadAt6pt_data();
    void longestTextsReadAt6pt();
    void pageDump();

private:
    std::unique_ptr<PrintScreen> openOnPrintPage();
    // The data the screens are opened on, with a second connection, other(), that plays another
    // computer. It has to outlive m_screen.
    std::unique_ptr<ArrangeFixture> m_f;
    // Not owned here. It records the messages shown and gives the answers queued with answer().
    ScriptedPlatform* m_platform = nullptr;
    // Copies of the reports in the order they were printed. A test that presses more than once
    // either clears the list or looks at the last entry.
    QList<Report> m_reports;
    // Runs parallel to m_reports: entry i tells whether m_screen was visible when report i
    // arrived. Tests that keep their screen in a local variable get false here, because m_screen
    // is null.
    QList<bool> m_visibleAtReport;
    // Held as a member when a test shows the screen, so that the sink can ask for its visibility
    // and cleanup() can destroy it even if a check ends the test early.
    std::unique_ptr<PrintScreen> m_screen;
};

void TestPortfolio::initTestCase() { setLayoutsFolder(QStringLiteral(ORDAVIA_SOURCE_LAYOUTS)); }

void TestPortfolio::init() {
    m_platform = &ScriptedPlatform::install();
    m_f = std::make_unique<ArrangeFixture>();
    m_reports.clear();
    m_visibleAtReport.clear();
    // The sink stands in for preview and printer alike; the destination is ignored. It captures
    // this, so it must be removed before the object's members go.
    setReportSink([this](const Report& r, Destination) {
        m_reports << r;
        m_visibleAtReport << (m_screen && m_screen->isVisible());
    });
}

// The order matters: first the sink, so that no report is delivered during the teardown, then the
// screen, and last the fixture the screen was working on. This also runs after a failed check.
void TestPortfolio::cleanup() {
    setReportSink({});
    m_screen.reset();
    m_f.reset();
}

// The marks are set before the print page is entered, because entering it builds the list from
// them. Page 0 is the mark page, 1 the text page and 2 the print page.
std::unique_ptr<PrintScreen> TestPortfolio::openOnPrintPage() {
    auto s = std::make_unique<PrintScreen>(frete1_1());
    s->markPage()->markAll(true);
    s->pages()->setCurrentIndex(2);
    return s;
}

// The five teachers in list order are 0101, 0401, 0502, 0601 and 0702. They are added before the
// screen is opened. Starting at row 2 leaves 5 - 2 = 3 to print, and the list then stands at
// position 5, one past the last row.
void TestPortfolio::runFromTheCurrentRow() {
    test::addTeachers(m_f->other());
    // A marker in a cell the run does not use. It must still be there afterwards, and cell 7 must
    // be absent from the reports' own cells.
    session().dta(7) = u"untouched"_s;
    m_screen = openOnPrintPage();
    PrintScreen* s = m_screen.get();
    s->show();
    QCOMPARE(session().dta(1).toInt(), 4);
    QCOMPARE(s->owners().size(), 5);
    QVERIFY(s->previewButton()->isEnabled());
    // The list on the third teacher: the third, fourth and fifth print.
    s->list()->setCurrentCell(2, 1);
    PageValues v = s->values();
    v.emblem = kSchoolEmblem;  // no school emblem file: the message, screen hidden
    s->setValues(v);
    bool hiddenAtMessage = false;
    // Visibility is noted inside the handler because the screen is shown again by the time press()
    // returns.
    m_platform->onMessage = [&](const Message&) { hiddenAtMessage = !s->isVisible(); };
    QCOMPARE(s->press(Destination::Preview), 3);
    // One message for the whole run of three pages, not one a page.
    QCOMPARE(m_platform->messages.size(), 1);
    QCOMPARE(m_platform->messages.first().title, u"พิมพ์ตราโรงเรียนไม่ได้"_s);
    QVERIFY(hiddenAtMessage);
    QCOMPARE(m_visibleAtReport, (QList<bool>{false, false, false}));
    QVERIFY(s->isVisible());
    QStringList printed;
    for (const Report& r : std::as_const(m_reports)) {
        printed << teacherOf(r);
        QCOMPARE(r.layout().name(), u"repnn8"_s);
        // The cells a portfolio run sets, and no others.
        QList<int> cells = r.data().dta.keys();
        std::sort(cells.begin(), cells.end());
        QCOMPARE(cells, (QList<int>{2, 3, 4, 5, 6, 10, 11, 13, 14, 20}));
        // The school emblem was asked for, but its file is missing, so after the message the pages
        // go out with no emblem.
        QCOMPARE(r.data().dta.value(2).toInt(), kNoEmblem);
        const QVariantMap row = r.data().rows.first();
        for (const QString& blank : {u"a2"_s, u"b1"_s, u"b11"_s, u"b12"_s, u"b2"_s, u"b101"_s, u"b714"_s, u"p21"_s,
                                     u"s21"_s, u"s26"_s, u"cday"_s, u"cname1"_s, u"cname7"_s})
            QVERIFY2(isBlank(row.value(blank).toString()), qPrintable(blank));
    }
    QCOMPARE(printed, (QStringList{u"0502"_s, u"0601"_s, u"0702"_s}));
    QCOMPARE(session().dta(7).toString(), u"untouched"_s);
    QCOMPARE(session().dta(1).toInt(), 4);

    // A second press prints nothing; a click into the list is no page entry.
    m_reports.clear();
    // The position is already 5 of 5, so there is no teacher left to print and the count is 0.
    QCOMPARE(s->press(Destination::Printer), 0);
    QVERIFY(m_reports.isEmpty());
    // The signal is emitted by hand and the current cell is not moved, so this checks that a click
    // alone does not restart the run.
    emit s->list()->cellClicked(0, 1);
    QCOMPARE(s->position(), 5);
    // Through the text page the list stays where the run left it ...
    s->pages()->setCurrentIndex(1);
    s->pages()->setCurrentIndex(2);
    QCOMPARE(s->position(), 5);
    QCOMPARE(s->press(Destination::Preview), 0);
    // ... from the mark page it starts again at the first.
    s->pages()->setCurrentIndex(0);
    s->pages()->setCurrentIndex(2);
    QCOMPARE(s->position(), 0);
    QCOMPARE(s->press(Destination::Preview), 5);
}

void TestPortfolio::nothingMarked() {
    auto s = std::make_unique<PrintScreen>(frete1_1());
    s->markPage()->markAll(false);
    s->pages()->setCurrentIndex(2);
    QCOMPARE(s->list()->rowCount(), 0);
    QVERIFY(!s->previewButton()->isEnabled());
    QVERIFY(!s->printButton()->isEnabled());
    // press() is called directly and so bypasses the disabled buttons; the run itself has to cope
    // with an empty list.
    QCOMPARE(s->press(Destination::Preview), 0);
    QVERIFY(m_reports.isEmpty());
    // No export, no count, no note, no half-page line.
    QVERIFY(!s->exportButton());
    QVERIFY(!s->spinner(Setting::Count));
    QVERIFY(!s->spinner(Setting::NoteSize));
    QVERIFY(!s->halfBox());
    // The captions, rebuilt from the week settings on entering the page.
    const QString caption5 = s->layoutGroup()->button(5)->text();
    QVERIFY2(caption5.endsWith(u" 14 ชั่วโมง (พิมพ์แนวตั้ง กระดาษ A4 หน้าละ 1 รายการ)"_s), qPrintable(caption5));
    QVERIFY2(caption5.startsWith(u"จันทร์-เสาร์"_s), qPrintable(caption5));
}

// Follows the twelve lines through three places: the boxes on screen, the stored record and the
// printed page. F5 and typing change the boxes, F6 stores them after a question, F7 reads them
// back, and a press prints what is stored. The two lines are stored first because the screen loads
// its boxes when it opens.
void TestPortfolio::textPage() {
    storeLines(m_f->other(), {{u"nabteln1"_s, u"คำรับรอง"_s}, {u"nabteln4"_s, u"   ลงชื่อ ครูใหญ่"_s}});
    m_screen = std::make_unique<PrintScreen>(frete1_1());
    PrintScreen* s = m_screen.get();
    TextPage* t = s->textPage();
    s->show();
    // The keys below are sent to the window, and Qt's handling of shortcuts and focus depends on
    // the window being active.
    QVERIFY(QTest::qWaitForWindowActive(s));
    // Opening loads the stored lines; F3 shows the page.
    QCOMPARE(t->box(1)->text(), u"คำรับรอง"_s);
    QCOMPARE(t->box(4)->text(), u"   ลงชื่อ ครูใหญ่"_s);
    QTest::keyClick(s, Qt::Key_F3);
    QCOMPARE(s->pages()->currentIndex(), 1);
    QCOMPARE(session().dta(1).toInt(), 2);  // the page state stays

    // F5 shows the defaults and stores nothing.
    QTest::keyClick(s, Qt::Key_F5);
    const QString line4 = t->box(4)->text();
    const QString line7 = t->box(7)->text();
    // The line is laid out by character count: 53 blanks, "ลงชื่อ" (6), a blank, 45 for the
    // signature and a 24-character post, which therefore starts at 53 + 6 + 1 + 45 = 105. Vowel
    // and tone marks count as characters.
    QCOMPARE(line4.size(), 53 + 6 + 1 + 45 + 24);
    QCOMPARE(line4.indexOf(u"ลงชื่อ"_s), 53);
    QCOMPARE(line4.indexOf(u"หัวหน้าจัดการเรียนการสอน"_s), 105);
    // Two signatures on one line. The first post starts at 12 + 6 + 1 + 45 + 1 = 65 and takes 25
    // characters; 8 more lead to the second "ลงชื่อ" at 98, and 6 + 1 + 45 + 1 further on the
    // second post starts at 151. The whole is 162 characters, within the 200 of the stored field.
    QCOMPARE(line7.size(), 12 + 6 + 1 + 45 + 1 + 25 + 8 + 6 + 1 + 45 + 1 + 11);
    QCOMPARE(line7.indexOf(u"รองผู้อำนวยการฝ่ายวิชาการ"_s), 65);
    QCOMPARE(line7.lastIndexOf(u"ลงชื่อ"_s), 98);
    // The search starts at 100 because the first post, "รองผู้อำนวยการฝ่ายวิชาการ", contains the
    // same word.
    QCOMPARE(line7.indexOf(u"ผู้อำนวยการ"_s, 100), 151);
    QCOMPARE(t->box(5)->text().indexOf(u'('), 66);
    QCOMPARE(t->box(5)->text().size(), 66 + 24);
    QCOMPARE(t->box(8)->text().size(), 25 + 24 + 56 + 24);
    QVERIFY(t->box(1)->text().isEmpty());
    QCOMPARE(rtrim(storedLine(1)), u"คำรับรอง"_s);

    // Unsaved lines do not print: the page shows the stored ones.
    t->box(1)->setText(u"ยังไม่บันทึก"_s);
    s->markPage()->markAll(false);
    // The mark "#" in get1 is written from the other connection after all marks were cleared, so
    // 0401 is the one teacher listed when the print page is entered.
    test::putOwner(m_f->other(), Owner::Teacher, u"0401"_s, {{u"get1"_s, u"#"_s}});
    s->enterPrintPage();
    QCOMPARE(s->press(Destination::Preview), 1);
    const QString dump = m_reports.first().dump();
    QVERIFY(dump.contains(u"คำรับรอง"_s));
    QVERIFY(!dump.contains(u"ยังไม่บันทึก"_s));
    QVERIFY(!dump.contains(u"หัวหน้าจัดการเรียนการสอน"_s));
    QCOMPARE(t->box(1)->text(), u"ยังไม่บันทึก"_s);  // the boxes keep what was typed
    // Another computer's save reaches this screen's next press, not its boxes.
    storeLines(m_f->other(), {{u"nabteln2"_s, u"จากเครื่องอื่น"_s}});
    // The last press left the list at its end. Going by way of the mark page starts it again at
    // the first teacher; without this step the next press would print nothing.
    s->enterMarkPage();
    s->enterPrintPage();
    QCOMPARE(s->press(Destination::Preview), 1);
    QVERIFY(m_reports.last().dump().contains(u"จากเครื่องอื่น"_s));
    QCOMPARE(t->box(2)->text(), QString());

    // F7 restores the stored lines.
    QTest::keyClick(s, Qt::Key_F3);
    QTest::keyClick(s, Qt::Key_F7);
    QCOMPARE(t->box(1)->text(), u"คำรับรอง"_s);
    QCOMPARE(t->box(7)->text(), QString());

    // Cancel on F6 stores nothing.
    QTest::keyClick(s, Qt::Key_F5);
    t->box(12)->setText(u"บรรทัดสุดท้าย"_s);
    // The answer is queued before the key, because the question is asked and answered while F6 is
    // being handled.
    m_platform->answer(Answer::Cancel);
    QTest::keyClick(s, Qt::Key_F6);
    QCOMPARE(m_platform->messages.last(),
             Message::coded(u"ส่งข้อความนี้พิมพ์ และเก็บไว้ใช้ครั้งต่อไป"_s, u"เก็บข้อความนี้ไว้ใช้ครั้งต่อไป"_s, 33));
    QCOMPARE(rtrim(storedLine(1)), u"คำรับรอง"_s);
    QCOMPARE(rtrim(storedLine(12)), QString());
    // OK stores all twelve over the other computer's lines: the last save wins.
    m_platform->answer(Answer::Ok);
    QTest::keyClick(s, Qt::Key_F6);
    QCOMPARE(m_platform->messages.last().title, u"เก็บข้อความนี้ไว้ใช้ครั้งต่อไป"_s);
    // Stored lines are padded to 200 characters, so both sides are trimmed on the right. Blanks on
    // the left are part of the layout and are still compared.
    for (int line = 1; line <= 12; ++line) {
        QCOMPARE(storedLine(line).size(), 200);
        QCOMPARE(rtrim(storedLine(line)), rtrim(t->box(line)->text()));
    }
    QCOMPARE(rtrim(storedLine(12)), u"บรรทัดสุดท้าย"_s);
    QCOMPARE(rtrim(storedLine(4)), rtrim(TextPage::defaultLine(4)));
    QCOMPARE(rtrim(storedLine(1)), QString());
    QCOMPARE(rtrim(storedLine(2)), QString());
    // Esc closes at once, without a question.
    const qsizetype asked = m_platform->messages.size();
    t->box(2)->setText(u"ทิ้ง"_s);
    QTest::keyClick(s, Qt::Key_Escape);
    QVERIFY(!s->isVisible());
    QCOMPARE(m_platform->messages.size(), asked);
    QCOMPARE(rtrim(storedLine(2)), QString());
}

// The string has 13 positions: layout, kind, emblem and style take one each, the title size and
// three line sizes take two each, and the total takes the last. "1242141111111" thus reads 1, 2,
// 4, 2, 14, 11, 11, 11, 1.
void TestPortfolio::settings() {
    auto s = openOnPrintPage();
    // Before a load the controls show the built-in defaults.
    QCOMPARE(settingsText(frete1_1().pages[0], s->values()), u"1242141111111"_s);
    PageValues v = s->values();
    // Values away from the defaults, so that the checks after the load can tell a real load from
    // controls left alone.
    v.layout = 3;
    v.title = 16;
    v.total = 0;
    s->setValues(v);
    s->loadSettings();  // blank: the default is stored, then loaded
    Table address(*session().data, u"address"_s);
    address.first();
    QCOMPARE(address.text(u"p_te12"_s), u"1242141111111"_s);
    v = s->values();
    QCOMPARE(v.layout, 1);
    QCOMPARE(v.kind, 2);
    QCOMPARE(v.emblem, 4);
    QCOMPARE(v.style, 2);
    QCOMPARE(s->spinner(Setting::Title)->value(), 14);
    QCOMPARE(s->spinner(Setting::Line1)->value(), 11);
    QCOMPARE(s->spinner(Setting::Line2)->value(), 11);
    QCOMPARE(s->spinner(Setting::Line3)->value(), 11);
    QCOMPARE(v.total, 1);
    // A cell-line size of 9 is stored " 9"; the title total at position 13.
    s->spinner(Setting::Line1)->setValue(9);
    v = s->values();
    v.total = 0;
    v.layout = 5;
    s->setValues(v);
    m_platform->answer(Answer::Ok);
    s->saveSettings();
    address.first();
    // Reads 5, 2, 4, 2, 14, " 9", 11, 11, 0. The blank before the 9 keeps the later values at
    // their positions.
    QCOMPARE(address.text(u"p_te12"_s), u"524214 911110"_s);
    // The controls are moved off the saved values again, so that 9, 0 and 5 below can have come
    // from the load alone.
    s->spinner(Setting::Line1)->setValue(12);
    v = s->values();
    v.total = 1;
    s->setValues(v);
    s->loadSettings();
    QCOMPARE(s->spinner(Setting::Line1)->value(), 9);
    QCOMPARE(s->values().total, 0);
    QCOMPARE(s->values().layout, 5);
}

void TestPortfolio::rows_data() {
    QTest::addColumn<QVariantMap>("fields");
    QTest::addColumn<int>("style");
    QTest::addColumn<QList<int>>("cells");  // dta(11), dta(13), dta(14)
    QTest::addColumn<QStringList>("blank");
    QTest::addColumn<QVariantMap>("expected");
    const QStringList everything{u"a101"_s, u"a714"_s, u"p11"_s, u"p14"_s, u"s11"_s, u"s15"_s, u"s16"_s};
    QTest::newRow("no period") << QVariantMap{} << 2 << QList<int>{0, 0, 0} << everything << QVariantMap{};
    QTest::newRow("board lines 1 and 3")
        << QVariantMap{{boardFieldName(1, 1), u"ค21101 คณิต"_s}, {boardFieldName(3, 2), u"ว21101"_s}} << 2
        << QList<int>{0, 3, 0} << QStringList{u"s12"_s, u"s14"_s, u"s15"_s, u"s16"_s}
        << QVariantMap{{u"s11"_s, fit(u"1) "_s + pad(u"ค21101 คณิต"_s, 170), 173)},
                       {u"s13"_s, fit(u"3) "_s + QString(28, u' ') + pad(u"ว21101"_s, 142), 173)}};
    // The width is 6 for "อื่นๆ ", 150 for the text and 2 for the total, 158 in all. With text in
    // A61 a total of 0 is printed.
    QTest::newRow("others line with a zero total")
        << QVariantMap{{u"A61"_s, u"ศ21101[2]"_s}, {u"A62"_s, u"0 "_s}} << 2 << QList<int>{0, 0, 1} << QStringList{}
        << QVariantMap{{u"s16"_s, fit(u"อื่นๆ "_s + pad(u"ศ21101[2]"_s, 150) + u"0 "_s, 158)}};
    // Without text in A61 the same total prints no line and dta(14) stays 0. Title style 1 also
    // leaves a11 and a12 blank although n_part is filled.
    QTest::newRow("zero total alone, title style 1")
        << QVariantMap{{u"A62"_s, u"0 "_s}, {u"n_part"_s, u"วิทย์"_s}} << 1 << QList<int>{0, 0, 0}
        << QStringList{u"a11"_s, u"a12"_s, u"s16"_s} << QVariantMap{};
    // Thirteen entries put 2 into dta(11). In p13 the class takes 16 characters instead of the
    // stored 9, and the 7 that ends the stored entry does not appear.
    QTest::newRow("thirteen summary rows")
        <<
        [] {
            QVariantMap m;
            for (int i = 1; i <= 13; ++i)
                m.insert(u"T"_s + QString::number(i),
                         pad(u"ว%1"_s.arg(i), 9) + pad(u"ม.1/2"_s, 9) + pad(u"1"_s, 9) + u'7');
            return m;
        }()
        << 2 << QList<int>{2, 0, 0} << QStringList{u"p14"_s}
        << QVariantMap{{u"p13"_s, fit(pad(u"ว13"_s, 9) + pad(u"ม.1/2"_s, 16) + pad(u"1"_s, 9), 204)}};
}

// Prints the one teacher 0101 with the fields of the data row and compares the cells and row
// fields that result. The fields and the mark are written before the print page is entered, since
// the list is made on entry.
void TestPortfolio::rows() {
    QFETCH(QVariantMap, fields);
    QFETCH(int, style);
    QFETCH(QList<int>, cells);
    QFETCH(QStringList, blank);
    QFETCH(QVariantMap, expected);
    auto s = std::make_unique<PrintScreen>(frete1_1());
    s->markPage()->markAll(false);
    fields.insert(u"get1"_s, u"#"_s);
    test::putOwner(m_f->other(), Owner::Teacher, u"0101"_s, fields);
    s->pages()->setCurrentIndex(2);
    PageValues v = s->values();
    v.style = style;
    s->setValues(v);
    QCOMPARE(s->press(Destination::Preview), 1);
    const ReportData& data = m_reports.first().data();
    QCOMPARE((QList<int>{data.dta.value(11).toInt(), data.dta.value(13).toInt(), data.dta.value(14).toInt()}), cells);
    // The session's cells are set by the run as well.
    QCOMPARE((QList<int>{session().dta(11).toInt(), session().dta(13).toInt(), session().dta(14).toInt()}), cells);
    QCOMPARE(data.dta.value(20).toInt(), style);
    const QVariantMap row = data.rows.first();
    for (const QString& f : blank) QVERIFY2(isBlank(row.value(f).toString()), qPrintable(f));
    // Trimming the right side makes padding irrelevant, but blanks at the start and between the
    // columns must match exactly.
    for (auto it = expected.begin(); it != expected.end(); ++it)
        QCOMPARE(rtrim(row.value(it.key()).toString()), rtrim(it.value().toString()));
}

void TestPortfolio::editableList_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("column");  // n_part
    QTest::addColumn<QString>("code");
    QTest::newRow("portfolio") << u"frete1_1"_s << 2 << 6 << u"0401"_s;
    QTest::newRow("teachers with summary") << u"frete1"_s << 2 << 6 << u"0401"_s;
    QTest::newRow("classes with summary") << u"frest1"_s << 2 << 4 << u"ม.2/1"_s;
}

// Runs the same edit on three families of print pages: first a write that succeeds, then one that
// is refused because the owner changed in between.
void TestPortfolio::editableList() {
    QFETCH(QString, family);
    QFETCH(int, tab);
    QFETCH(int, column);
    QFETCH(QString, code);
    const PrintFamily& f = family == u"frete1_1"_s ? frete1_1() : family == u"frete1"_s ? frete1() : frest1();
    const Owner owner = f.owner;
    auto s = std::make_unique<PrintScreen>(f);
    s->markPage()->markAll(true);
    s->pages()->setCurrentIndex(tab);
    QTableWidget* list = s->list();
    int row = -1;
    for (int r = 0; r < list->rowCount(); ++r)
        if (list->item(r, 1)->text() == code) row = r;
    // Stops here if the code is not listed; the item lookups below need a valid row.
    QVERIFY(row >= 0);
    QVERIFY(!(list->item(row, 0)->flags() & Qt::ItemIsEditable));  // the mark
    QVERIFY(list->item(row, column)->flags() & Qt::ItemIsEditable);
    const bool wasEnabled = s->previewButton()->isEnabled();
    // An edit is stored when its cell is left.
    list->setCurrentCell(row, column);
    list->item(row, column)->setText(u"กลุ่มใหม่"_s);
    list->setCurrentCell(row, 0);
    QCOMPARE(rtrim(m_f->stored(owner, code, u"n_part"_s)), u"กลุ่มใหม่"_s);
    QVERIFY(m_platform->messages.isEmpty());
    QCOMPARE(s->position(), row);  // the run would start at the row picked
    QCOMPARE(s->previewButton()->isEnabled(), wasEnabled);
    // Refused after another computer changed that owner: the edit is lost.
    list->setCurrentCell(row, column);
    // The other computer changes n_color while the edit is to n_part. The write is still refused,
    // so a conflict is judged for the owner as a whole and not field by field.
    test::putOwner(m_f->other(), owner, code, {{u"n_color"_s, u"แดง"_s}});
    list->item(row, column)->setText(u"ไม่ได้เขียน"_s);
    list->setCurrentCell(row, 0);
    QCOMPARE(m_platform->messages.size(), 1);
    QCOMPARE(m_platform->messages.first(), (Message{u"ไม่สามารถเขียนแฟ้มข้อมูลได้ เนื่องจากข้อมูลถูกแก้ไขโดยผู้ใช้ท่านอื่น"_s,
                                                    u"เขียนแฟ้มข้อมูลไม่ได้"_s, Icon::Stop, Buttons::Ok, 1}));
    QCOMPARE(rtrim(m_f->stored(owner, code, u"n_part"_s)), u"กลุ่มใหม่"_s);
    // After the refusal the cell goes back to the stored text, so the list does not show an edit
    // that was never written.
    QCOMPARE(list->item(row, column)->text(), u"กลุ่มใหม่"_s);
}

void TestPortfolio::editThenPrint() {
    // Typed into a cell, then a key at once: the cell is written as the
    // focus leaves it. On the mark page, F3 to the next page ...
    m_screen = std::make_unique<PrintScreen>(frete1_1());
    PrintScreen* s = m_screen.get();
    s->show();
    QVERIFY(QTest::qWaitForWindowActive(s));
    s->markPage()->markAll(true);
    QTableWidget* grid = s->markPage()->grid();
    grid->setFocus();
    grid->setCurrentCell(1, 2);  // 0401, Pre
    test::typeOn(grid, u"อ."_s);
    // The focus must be in an open editor inside the grid. Otherwise the key below would not test
    // an edit still in progress.
    QVERIFY(grid->isAncestorOf(QApplication::focusWidget()));  // the cell's editor
    QTest::keyClick(s, Qt::Key_F3);
    QCOMPARE(s->pages()->currentIndex(), 1);
    QCOMPARE(rtrim(m_f->stored(Owner::Teacher, u"0401"_s, u"presex"_s)), u"อ."_s);
    // ... and in the print page's list F8: the page prints the teacher as edited.
    QTest::keyClick(s, Qt::Key_F4);
    QTableWidget* list = s->list();
    list->setFocus();
    list->setCurrentCell(1, 6);  // 0401, n_part
    test::typeOn(list, u"ภาษา"_s);
    QVERIFY(list->isAncestorOf(QApplication::focusWidget()));
    QTest::keyClick(s, Qt::Key_F8);
    QCOMPARE(rtrim(m_f->stored(Owner::Teacher, u"0401"_s, u"n_part"_s)), u"ภาษา"_s);
    // The list holds 0101, 0401 and 0502 and the current row is 1, so 0401 and 0502 are printed.
    QCOMPARE(m_reports.size(), 2);  // from the row edited to the last
    const QString line2 = m_reports.first().data().rows.first().value(u"a11"_s).toString();
    QVERIFY2(line2.contains(u"กลุ่ม/ฝ่าย/งาน ภาษา"_s), qPrintable(line2));
}

// Builds one page row by hand, without a screen, and prints it through each portfolio layout with
// both summary kinds. The timetable cells all hold ว21101 and the summary uses ค21101, so counting
// ว21101 in the dump gives exactly days times periods.
void TestPortfolio::everyLayoutRenders() {
    Record row = blankPageRow();
    OwnerPrint p;
    p.titles = {u"โรงเรียนทดสอบ"_s, u"ตารางสอนภาคเรียนที่ 1"_s, u"ชื่อ-สกุล 0401"_s};
    for (auto& c : p.cells) c = teacherCell(pad(u"ว21101"_s, 9) + pad(u"ม.1/2"_s, 9) + pad(u"222"_s, 9) + u'7');
    Record teach(&tableDef(u"teach"_s));
    teach.set(u"T1"_s, pad(u"ค21101"_s, 9) + pad(u"ม.1/2"_s, 9) + pad(u"3"_s, 9) + u'7');
    teach.set(boardFieldName(1, 1), u"ค21101 คณิตศาสตร์"_s);
    p.summary = teacherSummary(teach);
    putTimetable(row, u'a', p);
    QVariantMap page = reportRow(row);
    // The summary entry count goes into the row itself, under the name dta11, besides the cells
    // passed separately to the report.
    page.insert(u"dta11"_s, 1);
    const QVariantMap values{{u"nabteln2"_s, u"เหนือตาราง"_s}, {u"nabteln12"_s, TextPage::defaultLine(7)}};
    for (const LayoutChoice& l : portfolioLayouts()) {
        for (int kind = 1; kind <= 2; ++kind) {
            const Report r(
                ReportLayout::load(l.report),
                ReportData{{page}, {{2, 5}, {3, 14}, {4, 11}, {5, 11}, {6, 11}, {10, kind}, {20, 2}}, values, {}});
            QCOMPARE(r.pageCount(), 1);
            const QString dump = r.dump();
            QCOMPARE(int(dump.count(u"ว21101"_s)), l.days * l.periods);
            QVERIFY2(dump.contains(kind == 1 ? u"ค21101"_s : u"1) ค21101 คณิตศาสตร์"_s), qPrintable(l.report));
            QVERIFY(dump.contains(u"เหนือตาราง"_s));
            QVERIFY(dump.contains(u"รองผู้อำนวยการฝ่ายวิชาการ"_s));
            QVERIFY(dump.contains(u"ชื่อ-สกุล 0401"_s));
        }
    }
}

void TestPortfolio::longestTextsReadAt6pt_data() {
    QTest::addColumn<QString>("report");
    QTest::addColumn<int>("kind");
    // One data row for each pair of layout and summary kind, so a failure names the pair that
    // caused it.
    for (const LayoutChoice& l : portfolioLayouts())
        for (int kind = 1; kind <= 2; ++kind)
            QTest::newRow(qPrintable(u"%1, summary kind %2"_s.arg(l.report).arg(kind))) << l.report << kind;
}

// Every cell and summary box filled to its width, in the largest sizes the
// page offers: each text still prints at 6 pt or more and touches no other.
void TestPortfolio::longestTextsReadAt6pt() {
    QFETCH(QString, report);
    QFETCH(int, kind);
    Record row = blankPageRow();
    const OwnerPrint p = test::widestOwner({u"โรงเรียนทดสอบวิทยาคม สำนักงานเขตพื้นที่การศึกษามัธยมศึกษา"_s,
                                            u"ตารางสอน ภาคเรียนที่ 1 ปีการศึกษา 2569"_s,
                                            u"ชื่อ-สกุล ครูประสิทธิ์ศักดิ์ ใจดี"_s},
                                           true);
    putTimetable(row, u'a', p);
    QVariantMap page = reportRow(row);
    page.insert(u"dta11"_s, 2);
    QVariantMap values;
    for (int line = 1; line <= 12; ++line) values.insert(u"nabteln%1"_s.arg(line), TextPage::defaultLine(7));
    const Report r(ReportLayout::load(report),
                   ReportData{{page}, {{2, 5}, {3, 16}, {4, 16}, {5, 16}, {6, 16}, {10, kind}, {20, 2}}, values, {}});
    ORDAVIA_CHECK_LEGIBLE_AT_6PT(r);
}

// Compares a full page for 0502, with placed lessons and summaries, to a stored text dump. The
// steps depend on each other: the week is placed first, then getsrup() runs on it, and the screen
// is opened last.
void TestPortfolio::pageDump() {
    test::placeSchoolWeek(m_f->other());
    {
        // The block ends this transaction before storeLines() begins a write on the other
        // connection.
        WriteTransaction w(*session().data);
        getsrup();
        w.commit();
    }
    storeLines(m_f->other(), {{u"nabteln1"_s, u"ประกอบการประเมินผลงาน"_s}, {u"nabteln6"_s, TextPage::defaultLine(4)}});
    auto s = std::make_unique<PrintScreen>(frete1_1());
    s->markPage()->markAll(false);
    test::putOwner(m_f->other(), Owner::Teacher, u"0502"_s, {{u"get1"_s, u"#"_s}});
    s->pages()->setCurrentIndex(2);
    PageValues v = s->values();
    v.emblem = 5;
    s->setValues(v);
    QCOMPARE(s->press(Destination::Preview), 1);
    ORDAVIA_CHECK_LEGIBLE_AT_6PT(m_reports.first());
    // The newline is added so that the dump matches a text file that ends with one.
    ORDAVIA_COMPARE_GOLDEN(m_reports.first().dump() + u'\n', QStringLiteral(ORDAVIA_GOLDEN_DIR),
                           u"frete1_1_repnn8.txt"_s);
}

QTEST_MAIN(TestPortfolio)
#include "test_portfolio.moc"
