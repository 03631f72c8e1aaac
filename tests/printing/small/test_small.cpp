// The small timetables: the sheets of the several-owner and one-owner
// presses and where the pointer stands after them, the count the layout sets,
// the owner table held by another computer, the place titles and the teacher
// texts of the cells, the settings strings, and the layouts' pages.
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <memory>

#include "../../admin/screendriver.h"
#include "arrangefixture.h"
#include "printing/engine/reportlayout.h"
#include "printing/screens/markpage.h"
#include "printing/screens/printscreen.h"
#include "printing/small/small.h"
#include "printing/small/smallsheet.h"
#include "shell/screenregistry.h"
#include "shell/scriptedplatform.h"
#include "store/schema.h"
#include "store/session.h"
#include "store/table.h"
#include "store/text.h"
#include "support/fieldsread.h"
#include "support/golden.h"
#include "support/legible.h"
#include "support/menufixture.h"
#include "support/smallschool.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;
using namespace ordavia::print;

namespace {

// Only these owners carry the small-timetable mark.
void markOnly(Database& db, Owner owner, const QStringList& codes) { test::markOnly(db, owner, u"get3"_s, codes); }

// Writes into the first row of `table`, which the callers use for "option" and "address", the
// tables they treat as one record. The fields are set on the row, `write()` stores the row, and
// `commit()` ends the transaction; leave the commit out and the change would not reach the
// screen's own session. Callers hand in `m_f->other()`, so the values arrive as if from a second
// computer.
void putFields(Database& db, const QString& table, const QVariantMap& values) {
    WriteTransaction w(db);
    Table t(db, table);
    t.first();
    for (auto it = values.begin(); it != values.end(); ++it) t.set(it.key(), it.value());
    t.write();
    w.commit();
}

// Reads through `session().data`, not through the fixture's other connection, so a test sees the
// field as the screen's own side has stored it.
QString storedField(const QString& table, const QString& field) {
    Table t(*session().data, table);
    t.first();
    return t.text(field);
}

// The data tables carry a family as a string because a row holds plain values. A code that is
// neither frete4 nor frest4 gives frero4(), so a further family needs its own branch here.
const PrintFamily& familyNamed(const QString& code) {
    return code == u"frete4"_s ? frete4() : code == u"frest4"_s ? frest4() : frero4();
}

// The place titles of a sheet, trimmed.
QStringList titles(const Report& r) {
    // One entry for each row of the report, and a row is one place on the sheet. The size of the
    // list therefore also tells how many places were filled, which the one-owner tests rely on.
    QStringList t;
    for (const QVariantMap& row : r.data().rows) t << row.value(u"a1"_s).toString().trimmed();
    return t;
}

// The event goes to the viewport because `visualItemRect()` answers in viewport coordinates. `row`
// counts from 0, and the cell aimed at is the one in column 1, so that column must hold an item.
void clickRow(QTableWidget* list, int row) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row, 1)).center());
}

// Clicks layout choice `choice` of the page shown.
void clickLayout(PrintScreen* s, int choice) {
    // The point is 6 pixels in from the left edge at half height, where a radio button has its
    // indicator. The centre, which `mouseClick` takes by default, can fall beyond the caption of a
    // wide button and choose nothing.
    QAbstractButton* b = s->layoutGroup()->button(choice);
    QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, QPoint(6, b->height() / 2));
}

// Types `text` into the spinner over what it holds and leaves it.
void typeInto(QSpinBox* box, const QString& text) {
    box->setFocus();
    // With the old text selected the first key replaces it; otherwise the digits would be added to
    // what stands there, 8 and 3 giving 83.
    box->selectAll();
    QTest::keyClicks(box, text);
    // Return ends the editing, and that is when a typed number outside the range is settled, as
    // `layoutSetsTheCount` checks.
    QTest::keyClick(box, Qt::Key_Return);
}

// Counts the hide and show events of a screen while it lives.
class EventCounter : public QObject {
public:
    // The counts live with the caller, since `m_hides` and `m_shows` are references: both integers
    // and the widget must outlive the counter. Counting starts at construction, so whatever the
    // widget did before is left out.
    EventCounter(QWidget* w, int& hides, int& shows) : m_w(w), m_hides(hides), m_shows(shows) {
        w->installEventFilter(this);
    }
    // Touches the watched widget, so the counter has to go before the widget does.
    ~EventCounter() override { m_w->removeEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override {
        // The event is only looked at. Returning false below lets it go on to the screen, which
        // must really hide and show for the press to work.
        if (e->type() == QEvent::Hide) ++m_hides;
        if (e->type() == QEvent::Show) ++m_shows;
        return false;
    }

private:
    QWidget* m_w;
    int& m_hides;
    int& m_shows;
};

}  // namespace

// Qt Test runs `initTestCase()` once, then `init()` and `cleanup()` around each test function and
// around each row of its `_data()` table, so no row sees another's school, marks or reports. Tests
// take one of two ways: `onPage()` builds a screen and calls it directly, or
// `PrintScreen::start()` runs the real loop while a script given to `onNextScreen()` works the
// keys. Either way the sheets end up in `m_reports` through the report sink.
class TestSmall : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void tenTeachersThreeASheet();
    void layoutSetsTheCount();
    void oneOwnerSheets();
    void landscapeOneOwner();
    void otherPageStartsAtTheFirst();
    void noneMarkedDisablesThePress();
    void ownerHeldElsewhere_data();
    void ownerHeldElsewhere();
    void heldAfterTheLastSheetAsksNothing_data();
    void heldAfterTheLastSheetAsksNothing();
    void pressStepsAsideOnce();
    void freeLinesAndDaySeven();
    void titlesAndTeacherTexts_data();
    void titlesAndTeacherTexts();
    void placeReadsWhatItPrints_data();
    void placeReadsWhatItPrints();
    void saveSettings_data();
    void saveSettings();
    void loadSettings_data();
    void loadSettings();
    void captionsAtPreparation();
    void sizesHanded();
    void everyLayoutRenders();
    void longestTextsReadAt6pt_data();
    void longestTextsReadAt6pt();
    void pageDumps_data();
    void pageDumps();

private:
    // The family's screen on print page `page` (0 page 2, 1 page 3), every
    // owner marked unless told, no emblem.
    std::unique_ptr<PrintScreen> onPage(const PrintFamily& f, int page, bool markAll = true);
    // Rebuilt by `init()` for each test row. Its `other()` is the second computer's connection,
    // through which the tests prepare data and hold locks.
    std::unique_ptr<ArrangeFixture> m_f;
    // Filled by the report sink, in the order the sheets are sent. It grows over several presses,
    // so a test that looks at one press clears it first.
    QList<Report> m_reports;
    // Not owned: it points at the object that `ScriptedPlatform::install()` hands back, and
    // `init()` sets it afresh.
    ScriptedPlatform* m_platform = nullptr;
};

// Done once for the run, before a layout is loaded by its bare name, such as "repg8". The folder
// comes from a macro set by the build.
void TestSmall::initTestCase() { setLayoutsFolder(QStringLiteral(ORDAVIA_SOURCE_LAYOUTS)); }

// The scripted platform is put in place before the fixture and before a screen exists, so that
// questions go to the script and not to a real dialog that would wait for someone.
void TestSmall::init() {
    m_platform = &ScriptedPlatform::install();
    m_f = std::make_unique<ArrangeFixture>();
    m_reports.clear();
    // The destination is ignored: a preview and a print both land in the list, so no printer or
    // preview window is needed.
    setReportSink([this](const Report& r, Destination) { m_reports << r; });
    // These codes get an opener that does nothing, so asking the registry for one of them during a
    // test brings up no further screen.
    for (const QString& code : {u"fliteac"_s, u"flistud"_s, u"fliroom"_s, u"fseekt"_s, u"fseeks"_s, u"fseekr"_s})
        registerScreen(code, [] {});
}

// Takes the sink away before the fixture. The sink may hold references to a finished test's
// locals, as the one in `heldAfterTheLastSheetAsksNothing` does, and must not be called after
// that.
void TestSmall::cleanup() {
    setReportSink({});
    m_f.reset();
}

// Marks come first and the page is entered after them, because entering is what sets the press
// buttons from the marked owners. A test that has chosen its own marks passes `markAll` false, or
// they would be overwritten. The screen is not shown; tests that click with the mouse call
// `show()` themselves.
std::unique_ptr<PrintScreen> TestSmall::onPage(const PrintFamily& f, int page, bool markAll) {
    auto s = std::make_unique<PrintScreen>(f);
    if (markAll) s->markPage()->markAll(true);
    s->enterPrintPage(page);
    // The page's values are read, one is changed and all are set again, so the layout, sizes and
    // counts keep the openings the page gave them.
    PageValues v = s->values();
    v.emblem = kNoEmblem;
    s->setValues(v);
    return s;
}

// Ten marked teachers, count 3 on layout 2, pressed with F8 on the running
// screen: sheets of 1-3, 4-6, 7-9 and 10, then nothing.
void TestSmall::tenTeachersThreeASheet() {
    // Seven teachers join the three the school already has (0101, 0401, 0502) and take the codes
    // 0601 to 0607, which makes ten.
    test::addTeachers(m_f->other(), 7);
    // The script below fills these locals and the checks follow after `start()` returns. A failed
    // QCOMPARE inside the lambda would leave the lambda alone and not the test, and could leave
    // the screen open.
    QList<QStringList> sheets;
    QList<qsizetype> pointers;
    bool enabledAtEnd = true;
    // Starts at -1 so that a script that never got as far as the fifth press cannot pass for one
    // that printed 0 sheets.
    int reportsAfterEnd = -1;
    m_platform->onNextScreen([&](QWidget* w) {
        auto* s = qobject_cast<PrintScreen*>(w);
        s->markPage()->markAll(true);
        press(w, Qt::Key_F3);
        // The layout is chosen before the count is typed, since choosing a layout sets the count
        // itself and could undo the 3.
        clickLayout(s, 2);
        s->emblemGroup()->button(kNoEmblem)->click();
        typeInto(s->spinner(Setting::Count), u"3"_s);
        for (int i = 0; i < 4; ++i) {
            // Cleared before each press so that `sheets` gains just what this press sent. The
            // pointer is noted after it: 3, 6 and 9, then 10, as the fourth press finds a single
            // teacher left.
            m_reports.clear();
            press(w, Qt::Key_F8);
            for (const Report& r : std::as_const(m_reports)) sheets << titles(r);
            pointers << s->position();
        }
        enabledAtEnd = s->previewButton()->isEnabled();
        m_reports.clear();
        // The fifth press is made with the pointer at 10, one past the last of the ten owners.
        s->press(Destination::Preview);
        reportsAfterEnd = int(m_reports.size());
        // The presses stepped aside: the screen's loop starts again before it can close.
        whenShownAgain(w, [w] { press(w, Qt::Key_Escape); });
    });
    // Set up before `start()`, which does not return until the screen closes. If the script fails
    // to close it, the guard ends the wait and `fired()` reports it.
    Watchdog guard;
    PrintScreen::start(frete4());
    QVERIFY(!guard.fired());
    QCOMPARE(sheets.size(), 4);
    QStringList codes;
    for (const QStringList& sheet : std::as_const(sheets)) {
        QStringList c;
        // The title opens with the teacher's code, so four characters are enough to tell who
        // stands in each place and in what order.
        for (const QString& t : sheet) c << t.left(4);
        codes << c.join(u',');
    }
    QCOMPARE(codes, (QStringList{u"0101,0401,0502"_s, u"0601,0602,0603"_s, u"0604,0605,0606"_s, u"0607"_s}));
    QCOMPARE(pointers, (QList<qsizetype>{3, 6, 9, 10}));
    // The press keeps the buttons as the page's entry set them; one past
    // the end prints nothing.
    QVERIFY(enabledAtEnd);
    QCOMPARE(reportsAfterEnd, 0);
}

// Choosing a landscape layout sets the count to 4; 6 typed and left gives 1;
// a portrait layout again sets 8.
void TestSmall::layoutSetsTheCount() {
    auto s = onPage(frest4(), 0);
    s->show();
    QSpinBox* count = s->spinner(Setting::Count);
    QCOMPARE(count->value(), 8);
    clickLayout(s.get(), 5);
    QCOMPARE(count->value(), 4);
    // Six would fit a portrait sheet but is more than the four landscape places. An entry out of
    // range falls to 1, not to the nearest limit 4.
    typeInto(count, u"6"_s);
    QCOMPARE(count->value(), 1);
    typeInto(count, u"4"_s);
    QCOMPARE(count->value(), 4);
    // Going back to portrait gives 8 although 4 was typed just before: the layout's own number
    // wins over the typed one.
    clickLayout(s.get(), 2);
    QCOMPARE(count->value(), 8);
    // The limit has moved with the layout, so now 9 is the first number too high, and again it
    // gives 1.
    typeInto(count, u"9"_s);
    QCOMPARE(count->value(), 1);
}

// Page 3, five teachers and two sheets each, three marked, the pointer
// clicked on the second: two identical sheets of the second, two of the
// third, the pointer back on the first.
void TestSmall::oneOwnerSheets() {
    // Three marks against five owners asked for: the press must stop at the end of the list and
    // not fill up with unmarked teachers or start over.
    markOnly(m_f->other(), Owner::Teacher, {u"0101"_s, u"0401"_s, u"0502"_s});
    QList<QStringList> sheets;
    qsizetype after = -1;
    int state = 0;
    m_platform->onNextScreen([&](QWidget* w) {
        auto* s = qobject_cast<PrintScreen*>(w);
        press(w, Qt::Key_F4);
        s->emblemGroup()->button(kNoEmblem)->click();
        typeInto(s->spinner(kOwners), u"5"_s);
        typeInto(s->spinner(kSheets), u"2"_s);
        // Rows count from 0, so row 1 is teacher 0401. From there two owners are left, 0401 and
        // 0502, and at two sheets each that makes the four sheets checked below.
        clickRow(s->list(), 1);
        press(w, Qt::Key_F8);
        for (const Report& r : std::as_const(m_reports)) sheets << titles(r);
        after = s->position();
        state = session().dta(1).toInt();
        whenShownAgain(w, [w] { press(w, Qt::Key_Escape); });
    });
    Watchdog guard;
    PrintScreen::start(frete4());
    QVERIFY(!guard.fired());
    QCOMPARE(sheets.size(), 4);
    for (const QStringList& sheet : std::as_const(sheets)) QCOMPARE(sheet.size(), 8);
    QCOMPARE(sheets[0], sheets[1]);
    QCOMPARE(sheets[2], sheets[3]);
    // All eight places carry the same title: on this page a sheet belongs to one owner and is
    // repeated to fill the paper.
    QCOMPARE(sheets[0], QStringList(8, sheets[0].first()));
    QVERIFY(sheets[0].first().startsWith(u"0401"_s));
    QVERIFY(sheets[2].first().startsWith(u"0502"_s));
    // Passing the last owner brings the pointer back to 0 here, while on page 2 it stays one past
    // the end, as 10 does in `tenTeachersThreeASheet`.
    QCOMPARE(after, 0);
    QCOMPARE(state, 4);
    QCOMPARE(m_reports.first().layout().name(), u"repg8"_s);
}

// A landscape layout: four places of the one owner a sheet.
void TestSmall::landscapeOneOwner() {
    auto s = onPage(frero4(), 1);
    // The layout is chosen with a mouse click below, and a shown screen has its buttons laid out
    // with real positions and heights.
    s->show();
    clickLayout(s.get(), 11);
    QCOMPARE(s->press(Destination::Preview), 1);
    QCOMPARE(m_reports.size(), 1);
    QCOMPARE(m_reports[0].layout().name(), u"repg612"_s);
    QCOMPARE(m_reports[0].data().rows.size(), 4);
    QCOMPARE(titles(m_reports[0]), QStringList(4, titles(m_reports[0]).first()));
    // One owner and one sheet are the page's opening values, so the pointer moves on by one; more
    // rooms are marked, so it does not return to 0.
    QCOMPARE(s->position(), 1);
}

// After a page-2 press, page 3 (F4) and back (F3) start again at the first
// marked owner; F5 on either page asks the paper-size question.
void TestSmall::otherPageStartsAtTheFirst() {
    QList<qsizetype> pointers;
    QStringList questions;
    m_platform->onNextScreen([&](QWidget* w) {
        auto* s = qobject_cast<PrintScreen*>(w);
        s->markPage()->markAll(true);
        press(w, Qt::Key_F3);
        s->emblemGroup()->button(kNoEmblem)->click();
        typeInto(s->spinner(Setting::Count), u"2"_s);
        press(w, Qt::Key_F8);
        pointers << s->position();
        // The F8 press hides the screen for a while, so the rest of the script waits until it is
        // shown again. `s` and `w` are captured by value because the outer lambda's locals are
        // gone by then.
        whenShownAgain(w, [&, s, w] {
            press(w, Qt::Key_F4);
            pointers << s->position();
            // The answer is queued before the key, since F5 asks at once and the scripted platform
            // must already have its reply.
            m_platform->answer(Answer::Yes);
            press(w, Qt::Key_F5);
            press(w, Qt::Key_F3);
            pointers << s->position();
            m_platform->answer(Answer::Yes);
            press(w, Qt::Key_F5);
            for (const Message& m : std::as_const(m_platform->messages)) questions << m.title + u'|' + m.text;
            press(w, Qt::Key_Escape);
        });
    });
    Watchdog guard;
    PrintScreen::start(frest4());
    QVERIFY(!guard.fired());
    // The 2 shows that the press moved the pointer; without it the two zeros would prove nothing
    // about the change of page.
    QCOMPARE(pointers, (QList<qsizetype>{2, 0, 0}));
    // The A4 portrait question on both pages, landscape layouts or not.
    const QString paper =
        u"ขนาดกระดาษ|        กำหนด Setting Printer ขนาดกระดาษ A4 หรือ กว้าง=21 ซม. สูง=29.7 ซม. พิมพ์แนวตั้ง คลิก No แสดงการตั้งเครื่องพิมพ์"_s;
    QCOMPARE(questions, (QStringList{paper, paper}));
}

// Both print pages are tried with an empty list of marks. The keys F8 and F9 are pressed as well
// as the buttons checked, because a key could reach the press by a way that a disabled button does
// not block.
void TestSmall::noneMarkedDisablesThePress() {
    markOnly(m_f->other(), Owner::Class, {});
    for (int page = 0; page < 2; ++page) {
        auto s = onPage(frest4(), page, false);
        s->show();
        QVERIFY(!s->previewButton()->isEnabled());
        QVERIFY(!s->printButton()->isEnabled());
        press(s.get(), Qt::Key_F8);
        press(s.get(), Qt::Key_F9);
        QVERIFY(m_reports.isEmpty());
    }
}

// One row for each family and page. The pointer differs by page, not by family: page 2 stays on 0
// so the same sheet can be tried again, while page 3 goes on to 1.
void TestSmall::ownerHeldElsewhere_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    QTest::addColumn<qsizetype>("pointer");  // after Retry, then Cancel
    // The wording differs by family: the teachers' message and title speak of reading the file,
    // those of the class groups and rooms of writing it. The latter two share a title and differ
    // in the file named.
    const QString teacher = u"ไม่สามารถจัดการอ่านแฟ้มข้อมูลครูได้ เนื่องจากมีผู้ใช้กำลังใช้แฟ้มข้อมูลครูอยู่"_s;
    const QString clazz = u"ไม่สามารถจัดการเขียนแฟ้มข้อมูลได้ เนื่องจากมีผู้ใช้กำลังใช้แฟ้มข้อมูลนักเรียนอยู่"_s;
    const QString room = u"ไม่สามารถจัดการเขียนแฟ้มข้อมูลได้ เนื่องจากมีผู้ใช้กำลังใช้แฟ้มข้อมูลห้องเรียนอยู่"_s;
    QTest::newRow("teachers, page 2: the pointer kept")
        << u"frete4"_s << 0 << teacher << u"อ่านแฟ้มข้อมูลครูไม่ได้"_s << qsizetype(0);
    QTest::newRow("teachers, page 3: the refused teacher passed over")
        << u"frete4"_s << 1 << teacher << u"อ่านแฟ้มข้อมูลครูไม่ได้"_s << qsizetype(1);
    QTest::newRow("class groups, page 2") << u"frest4"_s << 0 << clazz << u"เขียนแฟ้มข้อมูลไม่ได้"_s << qsizetype(0);
    QTest::newRow("class groups, page 3") << u"frest4"_s << 1 << clazz << u"เขียนแฟ้มข้อมูลไม่ได้"_s << qsizetype(1);
    QTest::newRow("rooms, page 2") << u"frero4"_s << 0 << room << u"เขียนแฟ้มข้อมูลไม่ได้"_s << qsizetype(0);
    QTest::newRow("rooms, page 3") << u"frero4"_s << 1 << room << u"เขียนแฟ้มข้อมูลไม่ได้"_s << qsizetype(1);
}

// The other computer holds a write on the shared data: Retry asks again,
// Cancel prints nothing; on page 3 the pointer moves past the refused owner.
void TestSmall::ownerHeldElsewhere() {
    QFETCH(QString, family);
    QFETCH(int, page);
    QFETCH(QString, text);
    QFETCH(QString, title);
    QFETCH(qsizetype, pointer);
    // The page is prepared before the lock is taken, so the marks and the page's entry are not
    // hindered and the refusal met is the one from the press.
    auto s = onPage(familyNamed(family), page);
    // With a single owner, page 3 would have no second one for the pointer to move to, and the
    // expected 1 could not be told from a return to the start.
    QVERIFY(s->owners().size() > 1);
    {
        // The braces set how long the lock lasts: `hold` is let go at their end, without a commit,
        // and the last press of the test can go through.
        WriteTransaction hold(m_f->other());
        QVERIFY(hold.granted());
        // Retry, then Cancel: the first answer brings the same question again and the second gives
        // up, so exactly two messages are expected.
        m_platform->answer(Answer::Retry).answer(Answer::Cancel);
        QCOMPARE(s->press(Destination::Preview), 0);
    }
    QVERIFY(m_reports.isEmpty());
    QCOMPARE(m_platform->messages.size(), 2);
    for (const Message& m : std::as_const(m_platform->messages)) {
        QCOMPARE(m.text, text);
        QCOMPARE(m.title, title);
        QCOMPARE(m.buttons, Buttons::RetryCancel);
        QCOMPARE(m.icon, Icon::Question);
    }
    QCOMPARE(s->position(), pointer);
    // Once the other computer is done the press prints.
    QVERIFY(s->press(Destination::Preview) > 0);
}

// Both rows mark three teachers and ask for more than that, so each press runs out of owners
// before its number is reached.
void TestSmall::heldAfterTheLastSheetAsksNothing_data() {
    QTest::addColumn<int>("page");  // 0 page 2, 1 page 3
    QTest::newRow("page 2: three teachers, count 8") << 0;
    QTest::newRow("page 3: three teachers, five asked for") << 1;
}

// Fewer owners left than the press would take: once the last sheet is sent
// another computer holds the data, and the press, with nothing left to
// print, asks nothing.
void TestSmall::heldAfterTheLastSheetAsksNothing() {
    QFETCH(int, page);
    markOnly(m_f->other(), Owner::Teacher, {u"0101"_s, u"0401"_s, u"0502"_s});
    // `markAll` is false to keep the three marks set just above.
    auto s = onPage(frete4(), page, false);
    PageValues v = s->values();
    if (page == 0) {
        v.layout = 2;
        v.count = 8;
    } else {
        settingValue(v, kOwners) = 5;
        settingValue(v, kSheets) = 1;
    }
    s->setValues(v);
    // The other computer's write begins as the last sheet is sent.
    const int sheets = page == 0 ? 1 : 3;
    std::unique_ptr<WriteTransaction> hold;
    // Replaces the sink from `init()`. It still collects the reports, and it takes the lock from
    // inside the press, between the last sheet and whatever the press does next, a moment that the
    // test could not reach from outside.
    setReportSink([&](const Report& r, Destination) {
        m_reports << r;
        if (m_reports.size() == sheets) hold = std::make_unique<WriteTransaction>(m_f->other());
    });
    // Should a question come after all, these answers let the press finish, and the check on
    // `messages` then shows the text that was asked.
    m_platform->answer(Answer::Retry).answer(Answer::Cancel);
    const int sent = s->press(Destination::Preview);
    // Without a lock really held, silence from the press would mean nothing. The lock being
    // granted also shows that the press holds no write of its own while a sheet is handed over.
    QVERIFY(hold && hold->granted());
    hold.reset();
    QCOMPARE(sent, sheets);
    QVERIFY2(m_platform->messages.isEmpty(), qPrintable(m_platform->texts().join(u'|')));
    // Page 2 stops one past its three owners, at 3; page 3 returns to the first.
    QCOMPARE(s->position(), page == 0 ? 3 : 0);
}

// One press of four sheets hides the screen once and shows it once.
void TestSmall::pressStepsAsideOnce() {
    // Two owners at two sheets each give the four sheets, enough to show a screen that hides and
    // returns for each sheet: it would count 4 and 4.
    markOnly(m_f->other(), Owner::Teacher, {u"0401"_s, u"0502"_s});
    int hides = 0, shows = 0, sheets = 0;
    m_platform->onNextScreen([&](QWidget* w) {
        auto* s = qobject_cast<PrintScreen*>(w);
        press(w, Qt::Key_F4);
        s->emblemGroup()->button(kNoEmblem)->click();
        typeInto(s->spinner(kOwners), u"2"_s);
        typeInto(s->spinner(kSheets), u"2"_s);
        // Created after the typing and destroyed when the script ends, so it covers the F8 press
        // alone. The hide that comes with closing by Escape is not counted.
        EventCounter counter(w, hides, shows);
        press(w, Qt::Key_F8);
        sheets = int(m_reports.size());
        whenShownAgain(w, [w] { press(w, Qt::Key_Escape); });
    });
    Watchdog guard;
    PrintScreen::start(frete4());
    QVERIFY(!guard.fired());
    QCOMPARE(sheets, 4);
    QCOMPARE(hides, 1);
    QCOMPARE(shows, 1);
}

// A teacher lock's free lines print as typed, a lock like a lesson; day 7
// is in the place but on no layout's page.
void TestSmall::freeLinesAndDaySeven() {
    markOnly(m_f->other(), Owner::Teacher, {u"0401"_s});
    // The fourth piece is '1' for this teacher lock and '7' for the lessons below. The three texts
    // before it are to print alike in both cases, each padded to its own width.
    test::putSlot(m_f->other(), Owner::Teacher, u"0401"_s, u"102"_s,
                  slotText(u"ประชุม"_s, u"กลุ่มสาระ"_s, u"ห้องพัก"_s, u'1', u"สมศักดิ์"_s));
    test::putSlot(m_f->other(), Owner::Teacher, u"0401"_s, u"103"_s,
                  slotText(u"ค21101"_s, u"ม.1/2"_s, u"222"_s, u'7', u"สมศักดิ์"_s));
    test::putSlot(m_f->other(), Owner::Teacher, u"0401"_s, u"701"_s,
                  slotText(u"อาทิตย์"_s, u"ม.1/2"_s, u"222"_s, u'7', u"สมศักดิ์"_s));
    // The place codes are the day followed by a two-digit period: 614 is day 6, period 14, and 701
    // is day 7, period 1.
    test::putSlot(m_f->other(), Owner::Teacher, u"0401"_s, u"614"_s,
                  slotText(u"คาบสิบสี่"_s, u"ม.1/2"_s, u"222"_s, u'7', u"สมศักดิ์"_s));
    for (int layout : {2, 12}) {
        m_reports.clear();
        auto s = onPage(frete4(), 0, false);
        PageValues v = s->values();
        v.layout = layout;
        s->setValues(v);
        QCOMPARE(s->press(Destination::Preview), 1);
        // The row handed to the layout, as opposed to the dump further down, which holds what the
        // layout draws. Day 7 has to be in the first and not in the second.
        const QVariantMap place = m_reports[0].data().rows.first();
        QCOMPARE(place.value(u"a102"_s).toString(), pad(u"ประชุม"_s, 9) + pad(u"กลุ่มสาระ"_s, 16) + pad(u"ห้องพัก"_s, 9));
        QCOMPARE(place.value(u"a103"_s).toString(), pad(u"ค21101"_s, 9) + pad(u"ม.1/2"_s, 16) + pad(u"222"_s, 9));
        QCOMPARE(place.value(u"a701"_s).toString(), pad(u"อาทิตย์"_s, 9) + pad(u"ม.1/2"_s, 16) + pad(u"222"_s, 9));
        // A free period is 34 blanks, the full 9 + 16 + 9, not an empty or missing value.
        QCOMPARE(place.value(u"a101"_s).toString(), QString(34, u' '));
        const QString dump = m_reports[0].dump();
        QVERIFY(dump.contains(u"| กลุ่มสาระ"_s));
        QVERIFY(dump.contains(u"| ห้องพัก"_s));
        QVERIFY(!dump.contains(u"อาทิตย์"_s));
        // Period 14 of day 6 only on the 6-day layout of 14 periods.
        QCOMPARE(dump.contains(u"คาบสิบสี่"_s), layout == 12);
    }
}

// Each row changes one thing about the owner, the teachers or the slot and states the title and
// the 16 characters of the second line. For class groups and rooms with the box on, that line is
// the teacher's title and first name, found by the name in the slot. With the box off, or when no
// teacher matches, the slot's own name prints.
void TestSmall::titlesAndTeacherTexts_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("owner");          // the owner printed
    QTest::addColumn<QVariantMap>("fields");     // the owner's fields written first
    QTest::addColumn<QVariantList>("teachers");  // teachers added ("add"), changed, or deleted ("del")
    QTest::addColumn<QString>("slotText");       // at 101
    QTest::addColumn<bool>("box");               // the title check box
    QTest::addColumn<int>("prestud");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("line2");  // cell positions 10-25

    // The second piece is the teacher's code, yet the expected texts show a name: for a class
    // group or room the line comes from the fifth piece, สมศักดิ์.
    const QString lesson = slotText(u"ว21101"_s, u"0401"_s, u"222"_s, u'7', u"สมศักดิ์"_s);
    const QString none = QString(16, u' ');
    QTest::newRow("teacher, blank surname: two blanks before the term")
        << u"frete4"_s << u"0401"_s << QVariantMap{{u"surname"_s, u""_s}, {u"sex"_s, u"นาย"_s}} << QVariantList{}
        << slotText(u"ค21101"_s, u"ม.1/2"_s, u"222"_s, u'7', u"สมศักดิ์"_s) << false << 0
        << u"0401 นายสมศักดิ์  ภาคเรียนที่ 2/2569"_s << pad(u"ม.1/2"_s, 16);
    // The code itself is rewritten from 0401 to 041. It is held to four characters and then
    // followed by the separating blank, hence two blanks before the name.
    QTest::newRow("teacher, a code of three keeps its blank")
        << u"frete4"_s << u"0401"_s << QVariantMap{{u"no_teach"_s, u"041"_s}} << QVariantList{} << QString() << false
        << 0 << u"041  นายสมศักดิ์ ใจดี ภาคเรียนที่ 2/2569"_s << none;
    // A prestud of 3 changes the opening word of the class title; the rows with 0 begin with ชั้น
    // ม. instead. The home room is the owner's `ruse` field, which the next row empties.
    QTest::newRow("class, prestud 3 with home room")
        << u"frest4"_s << u"ม.1/2"_s << QVariantMap{} << QVariantList{} << lesson << true << 3
        << u"นิสิต ม.1/2 ห้องประจำ 222 ภาคเรียนที่ 2/2569"_s << pad(u"นายสมศักดิ์"_s, 16);
    QTest::newRow("class, prestud 3 without home room")
        << u"frest4"_s << u"ม.1/2"_s << QVariantMap{{u"ruse"_s, u""_s}} << QVariantList{} << lesson << true << 3
        << u"นิสิต ม.1/2 ภาคเรียนที่ 2/2569"_s << pad(u"นายสมศักดิ์"_s, 16);
    QTest::newRow("class, box off: the slot's name and 3 blanks")
        << u"frest4"_s << u"ม.1/2"_s << QVariantMap{} << QVariantList{} << lesson << false << 0
        << u"ชั้น ม. ม.1/2 ห้องประจำ 222 ภาคเรียนที่ 2/2569"_s << pad(u"สมศักดิ์"_s, 16);
    QTest::newRow("room with name_room") << u"frero4"_s << u"222"_s << QVariantMap{} << QVariantList{} << lesson << true
                                         << 0 << u"ห้องเรียน 222 ห้องของ ม.1/2 ภาคเรียนที่ 2/2569"_s
                                         << pad(u"นายสมศักดิ์"_s, 16);
    QTest::newRow("room without name_room, box off")
        << u"frero4"_s << u"222"_s << QVariantMap{{u"name_room"_s, u""_s}} << QVariantList{} << lesson << false << 0
        << u"ห้องเรียน 222 ภาคเรียนที่ 2/2569"_s << pad(u"สมศักดิ์"_s, 16);
    // Two first names alike in their first 13 characters: the lower code's.
    const QString twin13 = u"ประสิทธิ์ศักดิ์"_s.left(13);
    // The slot names 0502, but its name is cut to 13 characters and fits 0501 too, and the lower
    // code is taken. The text expected is 0501's: 2 characters of title, 13 shared and 1 of its
    // own, exactly 16.
    QTest::newRow("13-character twins: the lower code")
        << u"frest4"_s << u"ม.1/2"_s << QVariantMap{}
        << QVariantList{QVariantMap{
               {u"add"_s, true}, {u"no_teach"_s, u"0501"_s}, {u"presex"_s, u"อ."_s}, {u"name"_s, twin13 + u"ก"_s}}}
        << slotText(u"ว21101"_s, u"0502"_s, u"222"_s, u'7', twin13) << true << 0
        << u"ชั้น ม. ม.1/2 ห้องประจำ 222 ภาคเรียนที่ 2/2569"_s << fit(u"อ."_s + twin13 + u"ก"_s, 16);
    // A deleted teacher no longer counts as a match, so the name stored in the slot prints without
    // a title.
    QTest::newRow("the only match deleted")
        << u"frest4"_s << u"ม.1/2"_s << QVariantMap{}
        << QVariantList{QVariantMap{{u"del"_s, true}, {u"no_teach"_s, u"0401"_s}}} << lesson << true << 0
        << u"ชั้น ม. ม.1/2 ห้องประจำ 222 ภาคเรียนที่ 2/2569"_s << pad(u"สมศักดิ์"_s, 16);
    QTest::newRow("blank presex: the first name alone")
        << u"frero4"_s << u"333"_s << QVariantMap{}
        << QVariantList{QVariantMap{{u"no_teach"_s, u"0401"_s}, {u"presex"_s, u""_s}}} << lesson << true << 0
        << u"ห้องเรียน 333 ห้องของ ม.2/1 ภาคเรียนที่ 2/2569"_s << pad(u"สมศักดิ์"_s, 16);
    // The title has 3 characters and the name 18, together 21, so the last 5 are lost. The cut
    // falls on the joined text: the title stays whole and the name gives way.
    QTest::newRow("title and name over 16 cut")
        << u"frest4"_s << u"ม.1/2"_s << QVariantMap{}
        << QVariantList{QVariantMap{{u"no_teach"_s, u"0502"_s}, {u"presex"_s, u"ผอ."_s}}}
        << slotText(u"ว21101"_s, u"0502"_s, u"222"_s, u'7', u"ประสิทธิ์ศักดิ์ชัย"_s) << true << 0
        << u"ชั้น ม. ม.1/2 ห้องประจำ 222 ภาคเรียนที่ 2/2569"_s << u"ผอ.ประสิทธิ์ศักดิ์ชัย"_s.left(16);
    // The look-up goes by the text alone and does not ask whether the slot is a lock or a lesson.
    // A free line that happens to equal a first name gets that teacher's title, here ครู before
    // ครูพิเศษ.
    QTest::newRow("room lock, its free line a first name")
        << u"frero4"_s << u"222"_s << QVariantMap{}
        << QVariantList{QVariantMap{
               {u"add"_s, true}, {u"no_teach"_s, u"0701"_s}, {u"presex"_s, u"ครู"_s}, {u"name"_s, u"ครูพิเศษ"_s}}}
        << slotText(u"ลูกเสือ"_s, u"ครูพิเศษ"_s, u"สนาม"_s, u'3', u"ครูพิเศษ"_s) << true << 0
        << u"ห้องเรียน 222 ห้องของ ม.1/2 ภาคเรียนที่ 2/2569"_s << pad(u"ครูครูพิเศษ"_s, 16);
    QTest::newRow("class lock, a free line matching no one")
        << u"frest4"_s << u"ม.1/2"_s << QVariantMap{} << QVariantList{}
        << slotText(u"ลูกเสือ"_s, u"ครูพิเศษ"_s, u"สนาม"_s, u'2', u"ครูพิเศษ"_s) << true << 0
        << u"ชั้น ม. ม.1/2 ห้องประจำ 222 ภาคเรียนที่ 2/2569"_s << pad(u"ครูพิเศษ"_s, 16);
    QTest::newRow("a free slot, box on") << u"frest4"_s << u"ม.1/2"_s << QVariantMap{} << QVariantList{} << QString()
                                         << true << 0 << u"ชั้น ม. ม.1/2 ห้องประจำ 222 ภาคเรียนที่ 2/2569"_s << none;
}

void TestSmall::titlesAndTeacherTexts() {
    QFETCH(QString, family);
    QFETCH(QString, owner);
    QFETCH(QVariantMap, fields);
    QFETCH(QVariantList, teachers);
    QFETCH(QString, slotText);
    QFETCH(bool, box);
    QFETCH(int, prestud);
    QFETCH(QString, title);
    QFETCH(QString, line2);
    const PrintFamily& f = familyNamed(family);
    putFields(m_f->other(), u"option"_s, {{u"term"_s, u"2"_s}, {u"education"_s, u"2569"_s}, {u"prestud"_s, prestud}});
    // A map with "del" removes the teacher, one with "add" writes a new row, and any other changes
    // the fields it names. "del" is looked for first.
    for (const QVariant& t : std::as_const(teachers)) {
        const QVariantMap m = t.toMap();
        const QString code = m.value(u"no_teach"_s).toString();
        if (m.contains(u"del"_s)) {
            test::removeOwner(m_f->other(), Owner::Teacher, code);
        } else if (m.contains(u"add"_s)) {
            QVariantMap row = m;
            // "add" is a sign for this test and not a field of the teacher table, so it must not
            // reach the written row.
            row.remove(u"add"_s);
            test::writeRows(m_f->other(), {{u"teach"_s, row}});
        } else {
            QVariantMap row = m;
            // The code says which teacher to change and is handed over separately; what is left
            // are the fields to write.
            row.remove(u"no_teach"_s);
            test::putOwner(m_f->other(), Owner::Teacher, code, row);
        }
    }
    // The slot is written while the owner still has its old code. The step below may change that
    // code, and `owner` would then find nobody.
    if (!slotText.isEmpty()) test::putSlot(m_f->other(), f.owner, owner, u"101"_s, slotText);
    QString printed = owner;
    if (!fields.isEmpty()) {
        test::putOwner(m_f->other(), f.owner, owner, fields);
        // If the row rewrites the key field, the new code is the one to mark; otherwise the old
        // one stays. For 0401 changed to 041 this gives 041.
        printed = fields.value(ownerKeyField(f.owner), owner).toString();
    }
    markOnly(m_f->other(), f.owner, {printed});
    auto s = onPage(f, 0, false);
    // The teachers' page has no title box and the pointer is null there, so their rows give false
    // for it.
    if (s->preTitleBox()) s->preTitleBox()->setChecked(box);
    QCOMPARE(s->press(Destination::Preview), 1);
    const QVariantMap place = m_reports[0].data().rows.first();
    QCOMPARE(place.value(u"a1"_s).toString().trimmed(), title);
    // Skips the 9 characters of the first line and takes the 16 of the second.
    QCOMPARE(place.value(u"a101"_s).toString().mid(9, 16), line2);
}

// The owner kind travels as an int and is turned back into `Owner` by the test.
void TestSmall::placeReadsWhatItPrints_data() {
    QTest::addColumn<int>("owner");
    QTest::addColumn<bool>("lookup");
    QTest::newRow("teacher") << int(Owner::Teacher) << false;
    QTest::newRow("class, look-up off") << int(Owner::Class) << false;
    QTest::newRow("class, look-up on") << int(Owner::Class) << true;
    QTest::newRow("room, look-up on") << int(Owner::Room) << true;
}

// A press reads of each owner only placeFields(): its place holds what the
// whole row puts there.
void TestSmall::placeReadsWhatItPrints() {
    QFETCH(int, owner);
    QFETCH(bool, lookup);
    const Owner kind = Owner(owner);
    // `whole` has a value in each field of the owner's table; `read` keeps those named by
    // `placeFields()`. A field that `fillPlace()` uses but that list lacks would be blank in the
    // second place and break the comparison.
    const Record whole = test::everyFieldFilled(tableDef(ownerTable(kind)));
    const Record read = test::onlyFields(whole, placeFields(kind));
    const TeacherNames names(*session().data, lookup);
    PressInput in;
    in.option = Record(&tableDef(u"option"_s));
    in.option.set(u"term"_s, u"2"_s);
    // `in` holds a pointer to the local `names`, which must stay alive through both calls of
    // `fillPlace()`.
    in.names = &names;
    Record printed(&tableDef(u"prtable2"_s)), pressed = printed;
    fillPlace(printed, kind, whole, in);
    fillPlace(pressed, kind, read, in);
    QCOMPARE(pressed.values(), printed.values());
    // Guards against two empty places comparing equal: the last slot, day 7 period 14, must hold
    // something.
    QVERIFY(!isBlank(printed.text(u"a714"_s)));
}

// The string has fixed widths: two characters for the layout, one for the emblem, two for each
// size, then one for the count or two each for owners and sheets, and last one for the box. So
// layout 11, emblem 4, sizes 13, 10, 10, 10, count 3 and box off make "11" "4" "13101010" "3" "0".
// Smaller numbers are filled with a blank on the left.
void TestSmall::saveSettings_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("page");
    QTest::addColumn<QList<int>>("values");  // layout, emblem, four sizes, count (or owners, sheets)
    QTest::addColumn<bool>("box");
    QTest::addColumn<QString>("stored");
    QTest::newRow("frest4 page 2: layout 11, count 3, box off")
        << u"frest4"_s << 0 << QList<int>{11, 4, 13, 10, 10, 10, 3} << false << u"1141310101030"_s;
    QTest::newRow("frest4 page 3: five and two, box on")
        << u"frest4"_s << 1 << QList<int>{2, 4, 13, 10, 10, 10, 5, 2} << true << u" 2413101010 5 21"_s;
    // The teachers' string ends with the count 6, as there is no box to store.
    QTest::newRow("frete4 page 2: no box")
        << u"frete4"_s << 0 << QList<int>{4, 1, 9, 7, 5, 7, 6} << false << u" 41 9 7 5 76"_s;
    QTest::newRow("frero4 page 3: 12 owners, 99 sheets")
        << u"frero4"_s << 1 << QList<int>{12, 5, 11, 8, 6, 9, 12, 99} << false << u"12511 8 6 912990"_s;
}

// The page's values typed and clicked, the save button, OK: the string in
// the school record.
void TestSmall::saveSettings() {
    QFETCH(QString, family);
    QFETCH(int, page);
    QFETCH(QList<int>, values);
    QFETCH(bool, box);
    QFETCH(QString, stored);
    const PrintFamily& f = familyNamed(family);
    auto s = onPage(f, page);
    s->show();
    // The layout goes first because choosing it sets the count; the count typed further down must
    // be the last to change it.
    clickLayout(s.get(), values[0]);
    s->emblemGroup()->button(values[1])->click();
    const QList<Setting> spinners{Setting::Title, Setting::Line1, Setting::Line2, Setting::Line3};
    for (int i = 0; i < 4; ++i) typeInto(s->spinner(spinners[i]), QString::number(values[2 + i]));
    if (page == 0) {
        typeInto(s->spinner(Setting::Count), QString::number(values[6]));
    } else {
        typeInto(s->spinner(kOwners), QString::number(values[6]));
        typeInto(s->spinner(kSheets), QString::number(values[7]));
    }
    if (s->preTitleBox()) s->preTitleBox()->setChecked(box);
    m_platform->answer(Answer::Ok);
    s->saveButton()->click();
    // Blanks at the end are left out of the comparison on both sides. Those at the start count,
    // since a layout below 10 begins with one.
    QCOMPARE(rtrim(storedField(u"address"_s, f.pages[page].settingsField)), rtrim(stored));
    // The one message is the one answered with OK; a second would mean an unexpected question or
    // error.
    QCOMPARE(m_platform->messages.size(), 1);
}

// Where `stored` and `after` agree, loading must leave the field as it was, even if the controls
// refuse some of its values. Just the blank rows have a default written into the field.
void TestSmall::loadSettings_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("after");      // the field once loaded
    QTest::addColumn<QList<int>>("values");  // layout, emblem, sizes, count (or owners, sheets), box
    QTest::newRow("blank page 2: its default stored")
        << u"frest4"_s << 0 << u""_s << u" 241310101081"_s << QList<int>{2, 4, 13, 10, 10, 10, 8, 1};
    // The default writes owners and sheets as "01" and "01", with zeros, where saving fills with
    // blanks. Loading has to read both forms as 1.
    QTest::newRow("blank page 3: its default stored")
        << u"frero4"_s << 1 << u""_s << u" 241310101001011"_s << QList<int>{2, 4, 13, 10, 10, 10, 1, 1, 1};
    QTest::newRow("blank teacher page 3")
        << u"frete4"_s << 1 << u""_s << u" 24131010100101"_s << QList<int>{2, 4, 13, 10, 10, 10, 1, 1, 0};
    QTest::newRow("blank last position: the box off")
        << u"frest4"_s << 1 << u" 5111 8 6 9 3 4 "_s << u" 5111 8 6 9 3 4"_s << QList<int>{5, 1, 11, 8, 6, 9, 3, 4, 0};
    // Read by widths this is layout 13, emblem 6, sizes 20, 4, 4 and 11, count 9 and box 1. The
    // numbers are each out of range and fall back; the box is valid and stays on.
    QTest::newRow("out of range: the opening values")
        << u"frest4"_s << 0 << u"13620 4 41191"_s << u"13620 4 41191"_s << QList<int>{2, 4, 13, 10, 10, 10, 8, 1};
    // The stored count 6 is above the four places of landscape layout 5. Loading gives the opening
    // 4, unlike typing 6 into the spinner, which gives 1.
    QTest::newRow("a landscape count above its four places")
        << u"frero4"_s << 0 << u" 541310101061"_s << u" 541310101061"_s << QList<int>{5, 4, 13, 10, 10, 10, 4, 1};
    // Each piece is judged by itself: the blank layout, emblem, first line size, owners and sheets
    // take their openings, while 13, 10 and 7 beside them are kept.
    QTest::newRow("blank pieces read 0, out of range")
        << u"frest4"_s << 1 << u"   13  10 7    1"_s << u"   13  10 7    1"_s
        << QList<int>{2, 4, 13, 10, 10, 7, 1, 1, 1};
}

// The load button: a blank field takes its default first; every value out
// of its control's range takes the control's opening value.
void TestSmall::loadSettings() {
    QFETCH(QString, family);
    QFETCH(int, page);
    QFETCH(QString, stored);
    QFETCH(QString, after);
    QFETCH(QList<int>, values);
    const PrintFamily& f = familyNamed(family);
    const QString field = f.pages[page].settingsField;
    putFields(m_f->other(), u"address"_s, {{field, stored}});
    auto s = onPage(f, page);
    s->show();
    // Controls away from their opening values first.
    clickLayout(s.get(), 9);
    // The box is set to the opposite of what is expected, so a load that does nothing cannot pass.
    if (s->preTitleBox()) s->preTitleBox()->setChecked(values.last() == 0);
    s->loadButton()->click();
    QCOMPARE(rtrim(storedField(u"address"_s, field)), rtrim(after));
    PageValues v = s->values();
    QList<int> got{v.layout, v.emblem, v.title, v.line1, v.line2, v.line3};
    if (page == 0)
        got << v.count;
    else
        got << settingValue(v, kOwners) << settingValue(v, kSheets);
    if (s->preTitleBox()) got << v.pre;
    // The rows carry a box value for all families to keep one shape. The teachers have no box, so
    // it is dropped before comparing.
    if (!s->preTitleBox()) values.removeLast();
    QCOMPARE(got, values);
}

// The layout captions from the week settings at each preparation, with the
// page's own bracketed endings.
void TestSmall::captionsAtPreparation() {
    // The screen is built before the week settings are changed, so the new words can appear in the
    // captions only if entering a page reads them again.
    auto s = std::make_unique<PrintScreen>(frero4());
    // The values carry stray blanks at the front or back, and the captions below expect them
    // trimmed before they are joined.
    putFields(m_f->other(), u"option"_s,
              {{u"da1"_s, u" จ."_s}, {u"da5"_s, u"ศ. "_s}, {u"da6"_s, u"ส."_s}, {u"n_period"_s, u" ชั่วโมง"_s}});
    s->enterPrintPage(0);
    QCOMPARE(s->layoutGroup()->button(2)->text(), u"จ.-ศ. 8 ชั่วโมง (พิมพ์แนวตั้ง กระดาษ A4 หน้าละ 8 ห้องเรียน)"_s);
    QCOMPARE(s->layoutGroup()->button(12)->text(), u"จ.-ส. 14 ชั่วโมง (พิมพ์แนวนอน กระดาษ A4 หน้าละ 4 ห้องเรียน)"_s);
    s->enterPrintPage(1);
    // The endings differ by page: page 2 counts owners on a sheet, here rooms, and page 3 counts
    // timetables, since one owner fills the sheet.
    QCOMPARE(s->layoutGroup()->button(7)->text(), u"จ.-ส. 7 ชั่วโมง (พิมพ์แนวตั้ง กระดาษ A4 หน้าละ 8 ตาราง)"_s);
    QCOMPARE(s->layoutGroup()->button(5)->text(), u"จ.-ศ. 12 ชั่วโมง (พิมพ์แนวนอน กระดาษ A4 หน้าละ 4 ตาราง)"_s);
    // Neither page carries remarks under its settings.
    for (int page = 0; page < 2; ++page)
        for (const QLabel* l : s->pages()->widget(page + 1)->findChildren<QLabel*>())
            QVERIFY2(!l->text().startsWith(u"หมายเหตุ"_s), qPrintable(l->text()));
}

// The sizes as shown go to the layout 3, 5, 5 and 5 larger; the emblem as chosen.
void TestSmall::sizesHanded() {
    auto s = onPage(frest4(), 0);
    PageValues v = s->values();
    // Four different sizes, so that a mix-up shows: 9 + 3 = 12 for the title, then 7 + 5 = 12, 5 +
    // 5 = 10 and 10 + 5 = 15. They travel under the numbers 3 to 6, after the emblem under 2.
    v.title = 9;
    v.line1 = 7;
    v.line2 = 5;
    v.line3 = 10;
    v.emblem = 2;
    s->setValues(v);
    QCOMPARE(s->press(Destination::Preview), 1);
    const QHash<int, QVariant> dta = m_reports[0].data().dta;
    QCOMPARE((QList<int>{dta.value(2).toInt(), dta.value(3).toInt(), dta.value(4).toInt(), dta.value(5).toInt(),
                         dta.value(6).toInt()}),
             (QList<int>{2, 12, 12, 10, 15}));
    // The session must hold the title size too, not just the report that was sent.
    QCOMPARE(session().dta(3).toInt(), 12);
}

// Compares the table of choices with the layout files: the places on a page and the paper's
// orientation must agree, or a count allowed on the screen would not fit the sheet.
void TestSmall::everyLayoutRenders() {
    for (const LayoutChoice& l : smallLayouts()) {
        const ReportLayout layout = ReportLayout::load(l.report);
        QCOMPARE(layout.rowsPerPage(), l.perPage);
        QCOMPARE(layout.pageLayout().orientation(),
                 l.perPage == kPortraitPlaces ? QPageLayout::Portrait : QPageLayout::Landscape);
        QVariantMap row{{u"a1"_s, u"ห้องเรียน 222"_s}, {u"a101"_s, pad(u"ว21101"_s, 9) + pad(u"ครู"_s, 16) + u"222"_s}};
        // One row for each place, with sizes already enlarged as a press hands them over: 13 + 3 =
        // 16 for the title and 10 + 5 = 15 for the lines.
        const Report r(
            layout,
            ReportData{QList<QVariantMap>(l.perPage, row), {{2, 5}, {3, 16}, {4, 15}, {5, 15}, {6, 15}}, {}, {}});
        // A full set of places must end on the same page; a layout a little too tall would start a
        // second.
        QCOMPARE(r.pageCount(), 1);
        QCOMPARE(r.dump().count(u"| ห้องเรียน 222"_s), l.perPage);
    }
}

// One row for each layout, so a failure names the report and the others are still checked.
void TestSmall::longestTextsReadAt6pt_data() {
    QTest::addColumn<QString>("report");
    for (const LayoutChoice& l : smallLayouts()) QTest::newRow(qPrintable(l.report)) << l.report;
}

// A sheet of owners with every cell filled to its width, in the largest
// sizes the page offers: each text still prints at 6 pt or more and touches
// no other.
void TestSmall::longestTextsReadAt6pt() {
    QFETCH(QString, report);
    const ReportLayout layout = ReportLayout::load(report);
    QVariantMap row{{u"a1"_s, u"ครูประสิทธิ์ศักดิ์ ใจดี กลุ่มสาระวิทยาศาสตร์"_s}};
    // Fills all seven days and fourteen periods whatever the layout shows, so the same row serves
    // the smallest and the largest.
    for (int d = 1; d <= 7; ++d)
        for (int p = 1; p <= 14; ++p) row.insert(u"a"_s + dayPeriodCode(d, p), test::widestCell());
    const Report r(layout, ReportData{QList<QVariantMap>(layout.rowsPerPage(), row),
                                      {{2, 5}, {3, 16}, {4, 16}, {5, 16}, {6, 16}}, {}, {}});
    ORDAVIA_CHECK_LEGIBLE_AT_6PT(r);
}

// The last column is the name of the file in the golden folder that the dump must equal. The rows
// cover the three families, both pages, and portrait and landscape paper.
void TestSmall::pageDumps_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("layout");
    QTest::addColumn<QString>("golden");
    QTest::newRow("teachers, 8 a sheet, 8 periods") << u"frete4"_s << 0 << 2 << u"frete4_repg8.txt"_s;
    QTest::newRow("teachers, 8 a sheet, 6 days of 10") << u"frete4"_s << 0 << 10 << u"frete4_repg610.txt"_s;
    QTest::newRow("class groups, one a sheet, 12 periods") << u"frest4"_s << 1 << 5 << u"frest4_repg12.txt"_s;
    QTest::newRow("rooms, 8 a sheet, 6 days of 10") << u"frero4"_s << 0 << 10 << u"frero4_repg610.txt"_s;
}

void TestSmall::pageDumps() {
    QFETCH(QString, family);
    QFETCH(int, page);
    QFETCH(int, layout);
    QFETCH(QString, golden);
    // Term and year stand in each title, so they are fixed here to keep the dumps the same from
    // run to run.
    putFields(m_f->other(), u"option"_s, {{u"term"_s, u"1"_s}, {u"education"_s, u"2569"_s}});
    test::placeSchoolWeek(m_f->other());
    // A title on this teacher makes the long first name longer still in the cells where the title
    // is printed.
    test::putOwner(m_f->other(), Owner::Teacher, u"0502"_s, {{u"presex"_s, u"ครู"_s}});
    // The one-owner sheet of the class group that has lessons and locks.
    if (page == 1) markOnly(m_f->other(), Owner::Class, {u"ม.1/2"_s});
    // On page 3 `markAll` must stay off, or the single mark set above would be lost and the sheet
    // would be another class group's.
    auto s = onPage(familyNamed(family), page, page == 0);
    PageValues v = s->values();
    v.layout = layout;
    s->setValues(v);
    QCOMPARE(s->press(Destination::Preview), 1);
    // Every text of a small timetable prints at 6 pt or more, in the
    // smallest rows too (six days of 10 periods, 8 a sheet): a teacher's
    // name too long for its column at 6 pt is condensed, not shrunk.
    ORDAVIA_CHECK_LEGIBLE_AT_6PT(m_reports.first());
    // Legibility is checked first, so a page with unreadable text is reported as such and not
    // merely as a difference from the stored dump.
    ORDAVIA_COMPARE_GOLDEN(m_reports.first().dump(), QStringLiteral(ORDAVIA_GOLDEN_DIR), golden);
}

// Supplies `main()` with the application object the widgets need. The moc file included after it
// is required because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestSmall)
#include "test_small.moc"
