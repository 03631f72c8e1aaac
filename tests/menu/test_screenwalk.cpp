// Every screen the dispatcher opens, walked through the menu codes with the
// program's own screens and guards behind them, on a desktop of 1024 by 768:
// its close box (a close event) closes it as its Esc does, or leaves it open
// where it has no close box, and never hangs; and it fits the desktop with
// every caption whole. Beside the menu, the shell's own screens, the main
// window and the toolbar are held to the same size, and a screen whose own
// close ends in a plain reject() still closes.
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

#include "admin/admintargets.h"
#include "app/programscreens.h"
#include "arranging/arrangingscreen.h"
#include "arranging/arrangingtargets.h"
#include "masters/masterstargets.h"
#include "menufixture.h"
#include "printing/engine/reportoutput.h"
#include "printing/screens/printtargets.h"
#include "shell/aboutscreen.h"
#include "shell/calculator.h"
#include "shell/fbegin.h"
#include "shell/fchkclo.h"
#include "shell/fexit.h"
#include "shell/fmonitor.h"
#include "shell/fthai.h"
#include "shell/hooks.h"
#include "shell/kvtool.h"
#include "shell/mainmenu.h"
#include "shell/mainwindow.h"
#include "shell/menucodes.h"
#include "shell/menutargets.h"
#include "shell/screen.h"
#include "shell/screenregistry.h"
#include "shell/wmenu.h"
#include "store/session.h"
#include "store/table.h"
#include "support/screenfit.h"
#include "support/typing.h"
#include "users/fopass.h"
#include "users/passwordbox.h"
#include "users/userscreens.h"
#include "views/viewstargets.h"
#include "weekgrid/weekgridwidget.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;

namespace {

// The signed-in starter user holds every right but `withdrawn`.
void signIn(MenuFixture& f, int withdrawn) {
    QString rights(75, u'1');
    if (withdrawn) rights[withdrawn - 1] = u'0';
    f.folder.markSignedIn(1, u"PC01"_s, {{u"menupass"_s, rights + QString(25, u' ')}});
}

QString shortName(const QObject* o) { return QString::fromLatin1(o->metaObject()->className()).section(u"::"_s, -1); }

// One screen walked: reached through the guards before it, checked, closed
// by its close box.
struct Walk {
    QString subject;
    QStringList path;  // every screen seen, in order
    QStringList layout;
    bool reached = false;
    bool closedByBox = false;
    bool escCloses = false;
    bool closeButtonShown = false;
    bool hung = false;
};

void step(ScriptedPlatform* platform, Walk& walk, QWidget* w) {
    // The next screen, whichever act opens it.
    platform->onNextScreen([platform, &walk](QWidget* next) { step(platform, walk, next); });
    const QString name = shortName(w);
    walk.path << name;
    QPointer<QWidget> screen(w);
    if (name == walk.subject) {
        walk.reached = true;
        walk.layout = test::misfitsOnEveryPage(w, {.boxTextsWhole = true});
        walk.closeButtonShown =
            w->windowFlags().testFlag(Qt::WindowCloseButtonHint) || !w->windowFlags().testFlag(Qt::CustomizeWindowHint);
        Watchdog watchdog(3000);
        w->close();
        walk.hung = watchdog.fired();
        walk.closedByBox = !screen || !screen->isVisible();
        if (!walk.closedByBox) {
            QTest::keyClick(w, Qt::Key_Escape);
            walk.escCloses = !screen || !screen->isVisible();
        }
        if (screen && screen->isVisible()) static_cast<QDialog*>(screen.data())->done(QDialog::Rejected);
        return;
    }
    // A guard on the way: let the walk in.
    if (auto* prompt = qobject_cast<fopass*>(w)) {
        test::typeKeys(prompt->box(), ProgramFolder::settings().supervisorPassword);
        QTest::keyClick(prompt->box(), Qt::Key_Return);
    } else if (qobject_cast<fchkclo*>(w)) {
        QTest::keyClick(w, Qt::Key_F12);
    } else if (auto* arranging = qobject_cast<arranging::fpelka1*>(w)) {
        // The slot editor opens on a cell: Monday's first period.
        QTest::mouseClick(arranging->grid(), Qt::LeftButton, {}, arranging->grid()->boxRect(0, 1).center());
        if (arranging->isVisible()) arranging->done(QDialog::Rejected);
    } else if (auto* d = qobject_cast<QDialog*>(w)) {
        d->done(QDialog::Rejected);  // not the way to this screen
    }
}

// The walk: a screen the dispatcher opens for a menu code.
// What the close box of a screen is meant to do.
enum class CloseBox {
    AsEsc,  // it closes the screen the way Esc does
    None,   // no close box shown; a close event may still do what Esc does
    Inert,  // no working close box: a close event leaves the screen open
};

struct WalkRow {
    int code;
    const char* screen;  // its class
    int withdrawn;       // a right the user lacks, 0 for none
    CloseBox closeBox;
};

const QList<WalkRow>& walkRows() {
    static const QList<WalkRow> rows{
        {101, "fusepas105", 0, CloseBox::AsEsc},
        {102, "fopass", 0, CloseBox::AsEsc},
        {102, "fusepas104", 0, CloseBox::AsEsc},
        {103, "fusepas106", 0, CloseBox::AsEsc},
        {104, "QPrintDialog", 0, CloseBox::AsEsc},
        {106, "fperiod", 0, CloseBox::AsEsc},
        {107, "fmenupa", 7, CloseBox::Inert},
        {107, "fedteac", 0, CloseBox::AsEsc},
        {108, "fedstud", 0, CloseBox::None},
        {109, "fedroom", 0, CloseBox::AsEsc},
        {110, "fedsubj", 0, CloseBox::AsEsc},
        {113, "fchkclo", 0, CloseBox::Inert},
        {105, "foption", 0, CloseBox::AsEsc},
        {501, "foption", 0, CloseBox::AsEsc},
        {111, "ftra", 0, CloseBox::AsEsc},
        {112, "flogo", 0, CloseBox::AsEsc},
        {114, "fbackup", 0, CloseBox::AsEsc},
        {116, "fperiod", 0, CloseBox::AsEsc},
        {117, "fchkclo", 0, CloseBox::Inert},
        {201, "fwizard1", 0, CloseBox::AsEsc},
        {202, "fwizard2", 0, CloseBox::AsEsc},
        {401, "fpelka1", 0, CloseBox::AsEsc},
        {401, "fkv1", 0, CloseBox::AsEsc},
        {301, "LockGrid", 0, CloseBox::AsEsc},
        {303, "LockGrid", 0, CloseBox::AsEsc},
        {305, "LockGrid", 0, CloseBox::AsEsc},
        {302, "BatchScreen", 0, CloseBox::AsEsc},
        {304, "BatchScreen", 0, CloseBox::AsEsc},
        {306, "BatchScreen", 0, CloseBox::AsEsc},
        {307, "PairGrid", 0, CloseBox::AsEsc},
        {308, "PairGrid", 0, CloseBox::AsEsc},
        {309, "PairGrid", 0, CloseBox::AsEsc},
        {402, "fpelka2", 0, CloseBox::AsEsc},
        {502, "fperiod", 0, CloseBox::AsEsc},
        {503, "fedteac", 0, CloseBox::AsEsc},
        {504, "fedstud", 0, CloseBox::None},
        {505, "fedroom", 0, CloseBox::AsEsc},
        {506, "fedsubj", 0, CloseBox::AsEsc},
        {507, "ViewerScreen", 0, CloseBox::AsEsc},
        {508, "ViewerScreen", 0, CloseBox::AsEsc},
        {509, "ViewerScreen", 0, CloseBox::AsEsc},
        {510, "DoubleBookingScreen", 0, CloseBox::AsEsc},
        {511, "DoubleBookingScreen", 0, CloseBox::AsEsc},
        {512, "DoubleBookingScreen", 0, CloseBox::AsEsc},
        {601, "fperiod", 0, CloseBox::AsEsc},
        {602, "ListScreen", 0, CloseBox::AsEsc},
        {603, "ListScreen", 0, CloseBox::AsEsc},
        {604, "ListScreen", 0, CloseBox::AsEsc},
        {605, "ListScreen", 0, CloseBox::AsEsc},
        {606, "PrintScreen", 0, CloseBox::AsEsc},
        {607, "PrintScreen", 0, CloseBox::AsEsc},
        {608, "PrintScreen", 0, CloseBox::AsEsc},
        {609, "PrintScreen", 0, CloseBox::AsEsc},
        {626, "SheetScreen", 0, CloseBox::AsEsc},
        {629, "FormScreen", 0, CloseBox::AsEsc},
        {630, "FormScreen", 0, CloseBox::AsEsc},
    };
    return rows;
}

}  // namespace

class TestScreenWalk : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void aScreenThatRejectsOnItsClose_data();
    void aScreenThatRejectsOnItsClose();
    void aScreenAsTallAsTheDesktop_data();
    void aScreenAsTallAsTheDesktop();
    void walk_data();
    void walk();
    void everyScreenOfTheMenuIsWalked();
    void shellScreensFit_data();
    void shellScreensFit();
    void mainWindowFits_data();
    void mainWindowFits();
};

// The desktop the tests run on (the test's environment names it).
void TestScreenWalk::initTestCase() {
    QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry().size(), QSize(1024, 768));
}

// A screen whose own close ends in reject(), as the plain dialog close does.
class RejectingScreen : public Screen {
public:
    RejectingScreen() { resize(200, 100); }
    int asked = 0;

protected:
    void closeRequested() override {
        ++asked;
        reject();
    }
};

void TestScreenWalk::aScreenThatRejectsOnItsClose_data() {
    QTest::addColumn<bool>("byKey");
    QTest::newRow("close box") << false;
    QTest::newRow("Esc") << true;
}

void TestScreenWalk::aScreenThatRejectsOnItsClose() {
    QFETCH(bool, byKey);
    scripted();
    RejectingScreen screen;
    QVERIFY(activate(&screen));
    if (byKey)
        QTest::keyClick(&screen, Qt::Key_Escape);
    else
        screen.close();
    QVERIFY(!screen.isVisible());
    QCOMPARE(screen.result(), int(QDialog::Rejected));
    QCOMPARE(screen.asked, 1);
}

void TestScreenWalk::aScreenAsTallAsTheDesktop_data() {
    QTest::addColumn<int>("least");  // the height its controls need
    QTest::newRow("shrinks into the desktop") << 700;
    QTest::newRow("scrolls") << 766;
}

// A screen exactly as tall as the desktop still has a frame around it: it
// shrinks, or scrolls, until the frame stands inside the desktop too.
void TestScreenWalk::aScreenAsTallAsTheDesktop() {
    QFETCH(int, least);
    scripted();
    Screen screen;
    auto* layout = new QVBoxLayout(&screen);
    auto* body = new QWidget(&screen);
    body->setMinimumSize(400, least);
    layout->addWidget(body);
    screen.resize(400, 768);
    QVERIFY(activate(&screen));
    QTRY_VERIFY(screen.screen()->availableGeometry().contains(screen.frameGeometry()));
    QCOMPARE(screen.scrolls(), least > 768 - screen.windowHandle()->frameMargins().top() -
                                           screen.windowHandle()->frameMargins().bottom());
}

void TestScreenWalk::walk_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<int>("withdrawn");
    QTest::addColumn<int>("closeBox");
    for (const WalkRow& r : walkRows())
        QTest::addRow("%d %s", r.code, r.screen)
            << r.code << QString::fromLatin1(r.screen) << r.withdrawn << int(r.closeBox);
}

void TestScreenWalk::walk() {
    QFETCH(int, code);
    QFETCH(QString, screen);
    QFETCH(int, withdrawn);
    QFETCH(int, closeBox);
    MenuFixture f;
    signIn(f, withdrawn);
    registerProgramScreens();
    QVERIFY(f.showWindow());
    Walk walk;
    walk.subject = screen;
    f.platform->onNextScreen([&f, &walk](QWidget* w) { step(f.platform, walk, w); });
    bool done = false;
    Watchdog watchdog(15000);
    QTimer::singleShot(0, [code, &done] {
        wmenu(code);
        done = true;
    });
    QTRY_VERIFY_WITH_TIMEOUT(done, 20000);
    QVERIFY2(walk.reached, qPrintable(u"seen: "_s + walk.path.join(u", "_s)));
    QVERIFY(!walk.hung);
    QVERIFY(!watchdog.fired());
    switch (CloseBox(closeBox)) {
        case CloseBox::AsEsc:
            QVERIFY(walk.closeButtonShown);
            QVERIFY2(walk.closedByBox || !walk.escCloses, "the close box leaves open what Esc closes");
            break;
        case CloseBox::None:
            QVERIFY(!walk.closeButtonShown);
            QVERIFY2(walk.closedByBox || !walk.escCloses, "a close event leaves open what Esc closes");
            break;
        case CloseBox::Inert:
            QVERIFY(!walk.closeButtonShown);
            QVERIFY(!walk.closedByBox);
            QVERIFY(walk.escCloses);
            break;
    }
    QVERIFY2(walk.layout.isEmpty(), qPrintable(walk.layout.join(u"; "_s)));
}

// A screen the program registers under a menu code is in the walk.
void TestScreenWalk::everyScreenOfTheMenuIsWalked() {
    MenuFixture f;
    registerProgramScreens();
    QSet<int> walked;
    for (const WalkRow& r : walkRows()) walked << r.code;
    for (const MenuCode& c : menuCodes())
        if (menuTarget(c.code) || c.code == 102) QVERIFY2(walked.contains(c.code), qPrintable(QString::number(c.code)));
}

void TestScreenWalk::shellScreensFit_data() {
    QTest::addColumn<QString>("screen");
    for (const char* name : {"about", "exit on the server", "exit on a workstation", "work alone", "calculator",
                             "main-window position", "first run", "first run workstation", "Thai fonts"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// The shell's own screens, opened as their callers open them.
void TestScreenWalk::shellScreensFit() {
    QFETCH(QString, screen);
    MenuFixture f;
    registerProgramScreens();
    if (screen == u"exit on a workstation"_s) f.beWorkstation();
    QVERIFY(f.showWindow());
    QStringList problems;
    bool seen = false;
    f.platform->onNextScreen([&](QWidget* w) {
        seen = true;
        if (auto* first = qobject_cast<fbegin*>(w); first && screen.endsWith(u"workstation"_s))
            first->workstationChoice()->setChecked(true);
        problems = test::misfits(w);
        static_cast<QDialog*>(w)->done(QDialog::Rejected);
    });
    std::unique_ptr<Table> mysystem;
    if (screen == u"about"_s) {
        fmprog();
    } else if (screen.startsWith(u"exit"_s)) {
        fexit::ask();
    } else if (screen == u"work alone"_s) {
        fchkclo::ask();
    } else if (screen == u"calculator"_s) {
        CalculatorScreen::ask();
    } else if (screen == u"main-window position"_s) {
        mysystem = std::make_unique<Table>(*session().local, u"mysystem"_s);
        f.folder.setRow(u"mysystem"_s, 1,
                        {{u"xleft"_s, -1}, {u"ytop"_s, -1}, {u"xwidth"_s, 1017}, {u"yheight"_s, 712}});
        mysystem->first();
        fmonitor::ask(*mysystem);
    } else if (screen.startsWith(u"first run"_s)) {
        fbegin::ask();
    } else {
        fthai::tip();
    }
    QVERIFY(seen);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u"; "_s)));
}

void TestScreenWalk::mainWindowFits_data() {
    QTest::addColumn<QString>("dock");
    QTest::newRow("top") << u"0"_s;
    QTest::newRow("left") << u"1"_s;
    QTest::newRow("right") << u"2"_s;
    QTest::newRow("bottom") << u"3"_s;
}

// The main window as start-up fits it to this desktop (1017 by 712), with
// the main menu and the toolbar in each dock: every pad and every button
// within reach, every caption whole.
void TestScreenWalk::mainWindowFits() {
    QFETCH(QString, dock);
    MenuFixture f;
    f.folder.setRow(u"mysystem"_s, 1, {{u"p_toolbar"_s, dock}});
    showtool(true);
    f.window->place(QRect(-1, -1, 1017, 712));
    QVERIFY(f.showWindow());
    // The fitted window stands at -1, -1: its frame may reach past the
    // desktop's edge, its inside may not.
    QStringList problems = test::misfits(f.window.get(), {.frame = false});
    mainmenu* menu = currentMainMenu();
    for (QAction* pad : menu->pads())
        if (!menu->rect().contains(menu->actionGeometry(pad))) problems << u"pad out of reach: "_s + pad->text();
    kvtool* tool = currentToolbar();
    for (int n = 1; n <= 33; ++n) {
        QPushButton* b = tool->button(n);
        if (!b->isVisible() || !tool->rect().contains(b->geometry()))
            problems << u"toolbar button out of reach: "_s + QString::number(n);
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u"; "_s)));
}

QTEST_MAIN(TestScreenWalk)
#include "test_screenwalk.moc"
