// What the main window offers while a screen is open: the bars that stay
// enabled (exit, the manual, the toolbar switch, the print pad's sub-menu
// openers, the pads) and toolbar button 33 answer real clicks through the
// window system, while the rest of the main window stays out of reach and a
// child screen still blocks its parent; and the exit (its bar or Alt+F4)
// asks at once, then closes the open screens as their Esc closes them.
#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "menufixture.h"
#include "shell/exitscreen.h"
#include "shell/hooks.h"
#include "shell/mainmenu.h"
#include "shell/mainwindow.h"
#include "shell/menutargets.h"
#include "shell/runstate.h"
#include "shell/screen.h"
#include "shell/toolbar.h"
#include "store/session.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;

namespace {

// A click delivered as the window system delivers it: to the top-level
// window under the point, where modality decides whether it gets through.
void realClick(QWidget* w, QPoint at = {}) {
    if (at.isNull()) at = w->rect().center();
    QWidget* top = w->window();
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, w->mapTo(top, at));
}

// Opens a pad of the main menu with a real click and answers its popup.
QMenu* clickPad(mainmenu* menu, int pad) {
    QAction* padAction = menu->pads().at(pad);
    realClick(menu, menu->actionGeometry(padAction).center());
    return qobject_cast<QMenu*>(QApplication::activePopupWidget()) == padAction->menu() ? padAction->menu() : nullptr;
}

void clickBar(QMenu* popup, QAction* bar) { realClick(popup, popup->actionGeometry(bar).center()); }

void closePopups() {
    while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
}

// A screen whose Esc button logs its press and closes it, after asking
// first when told to.
class EscScreen : public Screen {
public:
    EscScreen(QStringList& log, const QString& name, bool asks = false) : m_log(log), m_name(name) {
        setWindowTitle(name);
        resize(300, 200);
        m_button = makeButton(u"จบ Esc"_s, Qt::Key_Escape);
        m_button->move(10, 10);
        connect(m_button, &QPushButton::clicked, this, [this, asks] {
            m_log << m_name + u" esc"_s;
            if (asks && msg(u"บันทึกแล้วหรือยัง"_s, m_name, Icon::Question, Buttons::YesNo) == Answer::No) return;
            done(Rejected);
        });
    }
    QPushButton* button() const { return m_button; }

private:
    QStringList& m_log;
    QString m_name;
    QPushButton* m_button;
};

const QString kManual = u"[ Ctrl+Shift+N = หน้า = 1 ] คู่มือการใช้งานโปรแกรม"_s;

}  // namespace

class TestOpenScreen : public QObject {
    Q_OBJECT
private slots:
    void barsAnswerRealClicks();
    void restOutOfReach();
    void childBlocksItsParent();
    void screenTakesTheKeysBack();
    void exitAsksAtOnce_data();
    void exitAsksAtOnce();
    void exitBackupAfterTheScreensClose();
};

// The exit, the manual, the toolbar switch, the print sub-menus and button 33
// are reached by mouse while a screen is open.
void TestOpenScreen::barsAnswerRealClicks() {
    MenuFixture f;
    QVERIFY(f.showWindow());
    mainmenu* menu = currentMainMenu();
    registerMenuTarget(606, [&f] { f.log << u"606"_s; });
    registerMenuTarget(101, [&f] {
        EscScreen screen(f.log, u"open"_s);
        screen.run();
    });
    QStringList problems;
    bool exitAsked = false;
    f.platform->onNextScreen([&](QWidget* w) {
        // The manual bar of the help pad.
        if (QMenu* help = clickPad(menu, 6))
            clickBar(help, menu->manualBar());
        else
            problems << u"help pad did not open"_s;
        if (f.platform->texts() != QStringList{kManual}) problems << u"manual bar: "_s + f.platform->texts().join(u'|');
        closePopups();
        // A sub-menu of the print pad opens; its own bars stay off.
        if (QMenu* print = clickPad(menu, 5)) {
            QAction* opener = menu->subMenus().first();
            clickBar(print, opener);
            if (QApplication::activePopupWidget() != opener->menu())
                problems << u"print sub-menu did not open"_s;
            else
                clickBar(opener->menu(), menu->bar(606));
        } else {
            problems << u"print pad did not open"_s;
        }
        closePopups();
        // Toolbar button 33 opens the manual.
        f.platform->messages.clear();
        realClick(currentToolbar()->button(33));
        if (f.platform->texts() != QStringList{kManual}) problems << u"button 33: "_s + f.platform->texts().join(u'|');
        // The toolbar switch hides the toolbar.
        if (QMenu* help = clickPad(menu, 6)) clickBar(help, menu->toolbarSwitch());
        if (session().tool1) problems << u"toolbar switch did not hide the toolbar"_s;
        closePopups();
        // The exit bar asks at once; staying leaves the screen open.
        f.platform->onNextScreen([&exitAsked](QWidget* exitScreen) {
            exitAsked = qobject_cast<ExitScreen*>(exitScreen) != nullptr;
            QTest::keyClick(exitScreen, Qt::Key_F11);
        });
        if (QMenu* system = clickPad(menu, 0)) clickBar(system, menu->exitBar());
        closePopups();
        if (!w->isVisible()) problems << u"screen closed by staying"_s;
        static_cast<QDialog*>(w)->done(0);
    });
    menu->bar(101)->trigger();
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u", "_s)));
    QVERIFY(exitAsked);
    QVERIFY(!runState().ended);
    QCOMPARE(f.log, (QStringList{u"R1"_s}));
}

// While a screen is open the other bars, toolbar buttons 1 to 32 (even when
// a nested dispatch has switched the toolbar on again) and the rest of the
// main window take no click.
void TestOpenScreen::restOutOfReach() {
    MenuFixture f;
    QVERIFY(f.showWindow());
    mainmenu* menu = currentMainMenu();
    f.recordEveryTarget();
    QStringList problems;
    EscScreen screen(f.log, u"open"_s);
    f.platform->onNextScreen([&](QWidget* w) {
        f.log.clear();
        if (QMenu* system = clickPad(menu, 0)) clickBar(system, menu->bar(107));
        closePopups();
        enatool(true);
        Toolbar* tool = currentToolbar();
        for (int n : {2, 4, 18})
            if (tool->button(n)->isEnabled()) problems << u"button enabled: "_s + QString::number(n);
        realClick(tool->button(4));
        realClick(f.window->centralWidget());
        if (!f.log.isEmpty()) problems << f.log.join(u' ');
        static_cast<QDialog*>(w)->done(0);
    });
    screen.run();
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u", "_s)));
    // Once the screen has closed the toolbar answers again.
    QVERIFY(currentToolbar()->button(4)->isEnabled());
}

// A screen opened from a screen blocks that screen; the main window's bars
// stay reachable over both.
void TestOpenScreen::childBlocksItsParent() {
    MenuFixture f;
    QVERIFY(f.showWindow());
    QStringList log;
    EscScreen parent(log, u"parent"_s);
    bool childOpen = false;
    f.platform->onNextScreen([&](QWidget*) {
        EscScreen child(log, u"child"_s);
        f.platform->onNextScreen([&](QWidget* w) {
            childOpen = true;
            realClick(parent.button());
            f.platform->messages.clear();
            realClick(currentToolbar()->button(33));
            log << f.platform->texts();
            static_cast<QDialog*>(w)->done(0);
        });
        child.run();
        // The parent answers again once its child has closed.
        realClick(parent.button());
    });
    parent.run();
    QVERIFY(childOpen);
    QCOMPARE(log, (QStringList{kManual, u"parent esc"_s}));
}

// A click on the main window while a screen is open hands the keyboard back
// to the screen.
void TestOpenScreen::screenTakesTheKeysBack() {
    MenuFixture f;
    QVERIFY(f.showWindow());
    QStringList log;
    EscScreen screen(log, u"open"_s);
    bool back = false;
    QList<QWindow*> focused;
    connect(qApp, &QGuiApplication::focusWindowChanged, &screen, [&focused](QWindow* w) { focused << w; });
    f.platform->onNextScreen([&](QWidget* w) {
        f.window->activateWindow();
        back = QTest::qWaitFor(
            [&] { return focused.contains(f.window->windowHandle()) && QApplication::activeWindow() == w; }, 2000);
        static_cast<QDialog*>(w)->done(0);
    });
    screen.run();
    QVERIFY(back);
}

void TestOpenScreen::exitAsksAtOnce_data() {
    QTest::addColumn<int>("answer");      // the exit screen's key
    QTest::addColumn<bool>("childAsks");  // the child's Esc asks, and is answered No
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<bool>("ended");
    QTest::newRow("stay") << int(Qt::Key_F11) << false << QStringList{u"exit asked"_s} << false;
    QTest::newRow("leave") << int(Qt::Key_Escape) << false
                           << QStringList{u"exit asked"_s, u"child esc"_s, u"parent esc"_s, u"dispatch done"_s} << true;
    QTest::newRow("leave refused by a screen")
        << int(Qt::Key_Escape) << true << QStringList{u"exit asked"_s, u"child esc"_s} << false;
}

// Alt+F4 with screens open shows the exit screen at once; leaving closes the
// screens newest first, each as its Esc does, and the exit goes on once the
// dispatcher is done; a screen whose own question keeps it open keeps the
// program running.
void TestOpenScreen::exitAsksAtOnce() {
    QFETCH(int, answer);
    QFETCH(bool, childAsks);
    QFETCH(QStringList, log);
    QFETCH(bool, ended);
    MenuFixture f;
    f.folder.setRow(u"login"_s, 1, {{u"nowuse"_s, u"X"_s}, {u"login_from"_s, u"PC01"_s}});
    QVERIFY(f.showWindow());
    Watchdog watchdog;
    QStringList seen;
    bool childOpenAfterExit = false;
    registerMenuTarget(101, [&] {
        EscScreen parent(seen, u"parent"_s);
        f.platform->onNextScreen([&](QWidget*) {
            EscScreen child(seen, u"child"_s, childAsks);
            f.platform->onNextScreen([&](QWidget* w) {
                f.platform->onNextScreen([&seen, answer](QWidget* exitScreen) {
                    if (qobject_cast<ExitScreen*>(exitScreen)) seen << u"exit asked"_s;
                    QTest::keyClick(exitScreen, Qt::Key(answer));
                });
                if (childAsks) f.platform->answer(Answer::No);
                QTest::keyClick(w, Qt::Key_F4, Qt::AltModifier);
                // Where the program goes on running, the test closes the
                // screens itself.
                QTimer::singleShot(200, &child, [&] {
                    childOpenAfterExit = child.isVisible();
                    if (!runState().ended) child.done(0);
                });
            });
            child.run();
            QTimer::singleShot(200, &parent, [&parent] {
                if (!runState().ended) parent.done(0);
            });
        });
        parent.run();
        seen << u"dispatch done"_s;
    });
    QTimer::singleShot(0, [] { currentMainMenu()->bar(101)->trigger(); });
    QTRY_VERIFY(seen.contains(u"dispatch done"_s));
    QVERIFY(!watchdog.fired());
    if (ended)
        QTRY_VERIFY(runState().ended);
    else
        log << u"dispatch done"_s;
    QCOMPARE(seen, log);
    QCOMPARE(runState().ended, ended);
    QCOMPARE(childOpenAfterExit, !ended);
    QCOMPARE(f.folder.value(u"login"_s, 1, u"nowuse"_s).toString().trimmed().isEmpty(), ended);
}

// "Back up and leave" with a screen open backs up only after the screen has
// closed (and saved what its Esc saves).
void TestOpenScreen::exitBackupAfterTheScreensClose() {
    MenuFixture f;
    QTemporaryDir backups(QDir::tempPath() + u"/ordavia_XXXXXX"_s);
    f.folder.setSetting(u"paths/backup"_s, backups.path() + u"/DUR_EV_610_"_s);
    const QString folder = backups.path() + u"/DUR_EV_610_05012569/"_s;
    QVERIFY(f.showWindow());
    QStringList seen;
    bool backedUpBeforeEsc = true;
    registerMenuTarget(101, [&] {
        EscScreen screen(seen, u"open"_s);
        connect(screen.button(), &QPushButton::pressed, &screen,
                [&] { backedUpBeforeEsc = QFileInfo::exists(folder + u"velmarin.db"_s); });
        f.platform->onNextScreen([&](QWidget* w) {
            f.platform->onNextScreen([](QWidget* exitScreen) { QTest::keyClick(exitScreen, Qt::Key_F8); });
            QTest::keyClick(w, Qt::Key_F4, Qt::AltModifier);
        });
        screen.run();
    });
    QTimer::singleShot(0, [] { currentMainMenu()->bar(101)->trigger(); });
    QTRY_VERIFY(runState().ended);
    QCOMPARE(seen, QStringList{u"open esc"_s});
    QVERIFY(!backedUpBeforeEsc);
    QVERIFY(QFileInfo::exists(folder + u"velmarin.db"_s));
    QVERIFY(f.platform->texts().contains(u"การสำรองข้อมูลถูกต้อง"_s));
}

QTEST_MAIN(TestOpenScreen)
#include "test_openscreen.moc"
