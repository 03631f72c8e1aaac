/*
 * Builds the signed-in user's menu bar and narrows the main window to a few bars and buttons while
 * a modal screen is open. installMenuAndToolbar() fills the hooks, and the install hook later
 * creates the menu, whose constructor fills the pads before it starts the watcher. The watcher
 * sees the events of the whole application: screens opening and closing set the open state, which
 * enables or disables bars and toolbar, and mouse and key events are then filtered by that state.
 */
#include "shell/mainmenu.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QShortcut>
#include <QTimer>

#include "shell/aboutscreen.h"
#include "shell/dispatcher.h"
#include "shell/exitscreen.h"
#include "shell/help.h"
#include "shell/hooks.h"
#include "shell/mainwindow.h"
#include "shell/menucodes.h"
#include "shell/menuexit.h"
#include "shell/runstate.h"
#include "shell/toolbar.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia {

namespace {

// A guarded pointer, so it turns null by itself when the window deletes the menu.
QPointer<mainmenu>& installed() {
    static QPointer<mainmenu> menu;
    return menu;
}

// Any visible modal window counts, message boxes included.
bool isScreen(const QWidget* w) { return w && w->isWindow() && w->isModal() && w->isVisible(); }

// `leaving` is the window whose Hide event is being handled; it is left out so that the answer
// does not depend on whether it still reports itself visible.
bool anyScreenOpen(const QWidget* leaving = nullptr) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != leaving && isScreen(w)) return true;
    return false;
}

// Follows the screens as they open and close, and while one is open keeps
// the main window to what stays usable then: the menu bar (whose bars are
// enabled or not by setScreenOpen) and the toolbar's enabled buttons take
// the mouse, nothing else of the window does; the keys of the bars that stay
// enabled reach them from the screen; and the keyboard goes back to the
// screen once the main window has been used.
class ScreenWatch : public QObject {
public:
    // The menu owns the watcher, so the filter goes away with the menu and m_menu cannot outlive
    // its target.
    explicit ScreenWatch(mainmenu* menu) : QObject(menu), m_menu(menu) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        switch (e->type()) {
            case QEvent::Show:
            case QEvent::Hide: {
                if (!o->isWidgetType()) break;
                auto* w = static_cast<QWidget*>(o);
                // Opening a screen needs no search, but closing one does: with two screens
                // stacked, hiding the upper one still finds the lower, and the bars stay disabled.
                if (w->isWindow() && w->isModal()) m_menu->setScreenOpen(e->type() == QEvent::Show || anyScreenOpen(w));
                // A menu of the main window has closed without opening anything.
                else if (e->type() == QEvent::Hide && qobject_cast<QMenu*>(w) && m_menu->screenOpen())
                    keysBackToScreen();
                break;
            }
            case QEvent::WindowActivate:
                if (o == m_menu->window() && m_menu->screenOpen()) keysBackToScreen();
                break;
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::Wheel:
            case QEvent::ContextMenu:
                // Answering true swallows the event before the widget sees it.
                if (m_menu->screenOpen() && o->isWidgetType() && outOfReach(static_cast<QWidget*>(o), e->type()))
                    return true;
                break;
            case QEvent::KeyPress: {
                if (!m_menu->screenOpen() || !o->isWidgetType()) break;
                QWidget* screen = QApplication::activeModalWidget();
                // A message box answers its own keys; the exit screen is the exit.
                if (!screen || qobject_cast<QMessageBox*>(screen) || qobject_cast<ExitScreen*>(screen) ||
                    static_cast<QWidget*>(o)->window() != screen)
                    break;
                // The bars' shortcuts have window context and belong to the main window, so they
                // do not fire while a screen is the active window. The key is therefore matched
                // here by hand, and swallowed if a bar took it so that the focused box does not
                // get it too.
                auto* k = static_cast<QKeyEvent*>(e);
                if (m_menu->runOpenScreenKey(QKeySequence(k->keyCombination()))) return true;
                break;
            }
            default:
                break;
        }
        return false;
    }

private:
    // A part of the main window that a screen keeps out of reach: all but
    // the menu bar and the enabled toolbar buttons; no context menu at all.
    bool outOfReach(const QWidget* w, QEvent::Type type) const {
        // Widgets of other windows are left alone. That covers the screens themselves and also the
        // opened menus, since a popup menu is a window of its own.
        if (w->window() != m_menu->window()) return false;
        if (type == QEvent::ContextMenu) return true;
        if (w == m_menu || m_menu->isAncestorOf(w)) return false;
        const Toolbar* tool = currentToolbar();
        // The toolbar's background and its disabled buttons stay out of reach, as does everything
        // on it when there is no toolbar.
        return !(tool && qobject_cast<const QAbstractButton*>(w) && w->isEnabled() && tool->isAncestorOf(w));
    }

    void keysBackToScreen() {
        // Put off until the current event is done, because a click on the menu bar activates the
        // window before its menu is up. By then an open popup is visible to the check and keeps
        // the focus. With m_menu as context the call is dropped if the menu is deleted first.
        QTimer::singleShot(0, m_menu, [this] {
            if (!m_menu->screenOpen() || QApplication::activePopupWidget() ||
                QApplication::activeWindow() != m_menu->window())
                return;
            if (QWidget* screen = QApplication::activeModalWidget()) screen->activateWindow();
        });
    }

    mainmenu* m_menu;
};

}  // namespace

mainmenu::mainmenu(QWidget* parent) : QMenuBar(parent) {
    setObjectName(u"mainmenu"_s);
    fillSystemPad(addPad(u"จัดการระบบ"_s, 1));

    QMenu* guides = addPad(u"Wizards กำหนดคาบ"_s, 2);
    addCode(guides, 201);
    guides->addSeparator();
    addCode(guides, 202);

    QMenu* locks = addPad(u"กำหนดคาบ"_s, 3);
    // 0 stands for a separator line. The casts to void give both branches of the conditional the
    // same type.
    for (int code : {301, 302, 0, 303, 304, 0, 305, 306, 0, 307, 308, 309})
        code ? (void)addCode(locks, code) : (void)locks->addSeparator();

    QMenu* arranging = addPad(u"จัดตารางสอน"_s, 4);
    addCode(arranging, 401);
    arranging->addSeparator();
    addCode(arranging, 402);

    // The digit is the Alt key and not the hundreds of the codes: this pad opens with Alt+6 and
    // holds 501 to 512.
    QMenu* show = addPad(u"แสดง/ตรวจสอบ"_s, 6);
    for (int code : {501, 0, 502, 0, 503, 504, 505, 506, 0, 507, 508, 509, 0, 510, 511, 512})
        code ? (void)addCode(show, code) : (void)show->addSeparator();

    fillPrintPad(addPad(u"พิมพ์รายงาน"_s, 7));
    fillHelpPad(addPad(u"วิธีใช้"_s, 8));

    // Has to follow the fill calls, which set these pointers and m_subMenus; earlier they would be
    // null or empty.
    m_openScreenBars = {m_exit, m_manual, m_switch};
    m_openScreenBars += m_subMenus;
    new ScreenWatch(this);
    // The watcher hears of changes only, so a screen that is already open has to be counted here.
    setScreenOpen(anyScreenOpen());
}

QMenu* mainmenu::addPad(const QString& prompt, int digit) {
    // The first character of a prompt is its access letter.
    QMenu* menu = addMenu(u"&"_s + prompt);
    m_pads << menu->menuAction();
    // Key_0 plus the digit is the digit's own key, so 1 gives Alt+1; this holds for 0 to 9 only.
    auto* key = new QShortcut(QKeySequence(Qt::ALT | Qt::Key(Qt::Key_0 + digit)), this);
    key->setContext(Qt::WindowShortcut);
    connect(key, &QShortcut::activated, this, [this, menu] { setActiveAction(menu->menuAction()); });
    return menu;
}

QAction* mainmenu::addCode(QMenu* menu, int code) {
    // The code must be one that menuCode() knows, as its entry is read at once.
    const MenuCode* c = menuCode(code);
    QAction* a = menu->addAction(c->caption);
    if (!c->key.isEmpty()) a->setShortcut(QKeySequence::fromString(c->key, QKeySequence::PortableText));
    a->setShortcutContext(Qt::WindowShortcut);
    connect(a, &QAction::triggered, this, [code] { wmenu(code); });
    m_codes.insert(code, a);
    return a;
}

// For bars that run a function instead of a menu code. bar() cannot find them, so m_direct is what
// brings them into allBars(). An empty key leaves the bar without a shortcut.
QAction* mainmenu::addDirect(QMenu* menu, const QString& caption, const QKeySequence& key, std::function<void()> run) {
    QAction* a = menu->addAction(caption);
    a->setShortcut(key);
    a->setShortcutContext(Qt::WindowShortcut);
    connect(a, &QAction::triggered, this, [run = std::move(run)] { run(); });
    m_direct << a;
    return a;
}

void mainmenu::fillSystemPad(QMenu* m) {
    addCode(m, 101);
    m->addSeparator();
    for (int code : {102, 103, 104}) addCode(m, code);
    m->addSeparator();
    addCode(m, 105);
    m->addSeparator();
    addCode(m, 106);
    m->addSeparator();
    for (int code : {107, 108, 109, 110}) addCode(m, code);
    m->addSeparator();
    addCode(m, 111);
    addCode(m, 112);
    m->addSeparator();
    addCode(m, 113);
    m->addSeparator();
    addCode(m, 114);
    m->addSeparator();
    addCode(m, 115);
    m->addSeparator();
    m_version = addDirect(m, u"ปรับเวอร์ชั่นโปรแกรม"_s, {}, [] { hw3(u"26 หรือ 1-19"_s, u"การการปรับเวอร์ชั่น"_s); });
    m_internet = addDirect(m, u"การนำผลงานขึ้นอินเตอร์เน็ต"_s, {}, [] { internet(); });
    m->addSeparator();
    addCode(m, 116);
    addCode(m, 117);
    m->addSeparator();
    m_exit = addDirect(m, u"จบการทำงาน"_s, QKeySequence(Qt::ALT | Qt::Key_F4), [] { menuExit(); });
}

void mainmenu::fillPrintPad(QMenu* m) {
    addCode(m, 601);
    m->addSeparator();
    for (int code : {602, 603, 604, 605}) addCode(m, code);
    // Each sub-menu: its codes, 0 for a separator line.
    const QList<QList<int>> subMenus{
        {606, 607, 0, 608, 0, 609},
        {610, 0, 611, 0, 612},
        {613, 0, 614, 0, 615},
        {616, 0, 617, 0, 618},
        {619, 620, 621, 0, 622, 623, 0, 624, 0, 625},
        {626, 0, 627, 0, 628},
    };
    for (const QList<int>& codes : subMenus) {
        m->addSeparator();
        // The title is the group of the first code, so a list must not be empty or begin with 0.
        QMenu* sub = m->addMenu(menuCode(codes.first())->group);
        m_subMenus << sub->menuAction();
        for (int code : codes) code ? (void)addCode(sub, code) : (void)sub->addSeparator();
    }
    m->addSeparator();
    addCode(m, 629);
    addCode(m, 630);
}

void mainmenu::fillHelpPad(QMenu* m) {
    m_manual = addDirect(m, u"วิธีใช้"_s, QKeySequence(Qt::Key_F1), [] { hw3(u"1"_s, u"คู่มือการใช้งานโปรแกรม"_s); });
    m_switch =
        addDirect(m, u"แสดง/ไม่แสดง แถบเครื่องมือจัดตารางสอน"_s, QKeySequence(Qt::CTRL | Qt::Key_Z), [] { sh_tool(); });
    m_site = addDirect(m, makerSiteName(), {}, [] { hw1(); });
    m_video = addDirect(m, u"VDO สอนการใช้งาน"_s, {}, [] { hw2(); });
    m_about = addDirect(m, u"เกี่ยวกับOrdavia"_s, {}, [] { fmprog(); });
}

// Null for a code that has no bar.
QAction* mainmenu::bar(int code) const { return m_codes.value(code); }

QList<QAction*> mainmenu::allBars() const {
    // The values of a hash come in no fixed order, so the result is fit for visiting every bar but
    // not for showing them in menu order.
    QList<QAction*> out = m_codes.values();
    out += m_direct;
    out += m_subMenus;
    return out;
}

// Releases the toolbar from the open-screen state, which it would otherwise keep after the menu
// that set it is gone.
mainmenu::~mainmenu() { toolbarFollowsScreens(false); }

void mainmenu::setScreenOpen(bool open) {
    m_screenOpen = open;
    // A print sub-menu can still be opened over a screen, but the bars inside it, such as 606, are
    // disabled.
    for (QAction* a : allBars()) a->setEnabled(!open || m_openScreenBars.contains(a));
    // Buttons 1 to 32 start a dispatch: never over an open screen, whatever
    // enatool last said (a guide's door switches the toolbar on again).
    toolbarFollowsScreens(open);
}

bool mainmenu::runOpenScreenKey(const QKeySequence& key) {
    // The sub-menu openers are also enabled over a screen but are given no shortcut, so these
    // three are all there is to match.
    for (QAction* a : {m_exit, m_manual, m_switch})
        if (a->isEnabled() && a->shortcut() == key) {
            a->trigger();
            return true;
        }
    return false;
}

mainmenu* currentMainMenu() { return installed().data(); }

void installMenuAndToolbar() {
    installToolbar();
    installHelp();
    installAboutScreen();
    ScreenHooks& h = screenHooks();
    // The window is looked up when the hook runs, not now, so this set-up can come before the main
    // window exists.
    h.installMainMenu = [] {
        MainWindow* window = runState().mainWindow.data();
        if (!window) return;
        auto* menu = new mainmenu(window);
        // The window takes ownership of the menu and disposes of a bar that stood there before.
        window->setMenuBar(menu);
        menu->show();
        installed() = menu;
    };
    h.removeMainMenu = [] {
        MainWindow* window = runState().mainWindow.data();
        if (window && installed()) window->setMenuWidget(nullptr);  // the window deletes the old one
        // Cleared by hand so that currentMainMenu() is null at once, even if the window deletes
        // the menu later.
        installed() = nullptr;
    };
}

}  // namespace ordavia
