#include "shell/screen.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <utility>

#include "shell/basecontrols.h"
#include "shell/errhnd.h"
#include "shell/fonts.h"
#include "shell/hooks.h"
#include "shell/mainwindow.h"
#include "shell/runstate.h"
#include "shell/screenregistry.h"

namespace ordavia {

namespace {

int& screensRunning() {
    static int n = 0;
    return n;
}

// Whether a shortcut would take a key pressed in `screen` now, as the
// toolkit decides it: its widget shown and enabled in that window, and for
// the narrower contexts holding or containing the focus.
bool shortcutLive(const QShortcut* s, const QWidget* screen, const QKeySequence& key) {
    auto* owner = qobject_cast<QWidget*>(s->parent());
    if (!s->isEnabled() || s->key() != key || !owner || owner->window() != screen || !owner->isVisible() ||
        !owner->isEnabled())
        return false;
    const QWidget* focus = screen->focusWidget();
    switch (s->context()) {
        case Qt::WidgetShortcut:
            return owner == focus;
        case Qt::WidgetWithChildrenShortcut:
            return focus && (owner == focus || owner->isAncestorOf(focus));
        default:
            return true;
    }
}

}  // namespace

void pressByKey(QAbstractButton* button) {
    if (!button || !button->isVisible() || !button->isEnabled()) return;
    QPointer<QAbstractButton> guard(button);
    button->setFocus(Qt::ShortcutFocusReason);
    // Leaving the box may have closed the screen or changed the button.
    if (!guard || !guard->isVisible() || !guard->isEnabled() || !guard->window()->isVisible()) return;
    guard->click();
}

void bindKey(QWidget* screen, const QKeySequence& key, QAbstractButton* button) {
    auto* shortcut = new QShortcut(key, screen);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, button, [button] { pressByKey(button); });
}

QWidget* screenParent() {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return runState().mainWindow.data();
}

Screen::Screen(QWidget* parent) : QDialog(parent ? parent : screenParent()) {
    // However a screen is opened, it draws in the program's fonts.
    useScreenFonts();
    setModal(true);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

QPushButton* Screen::makeButton(const QString& caption, const QKeySequence& key) {
    auto* b = new QPushButton(caption, this);
    b->setAutoDefault(false);
    b->setDefault(false);
    if (!key.isEmpty()) bindKey(this, key, b);
    return b;
}

void Screen::setCloseBox(bool on) {
    setWindowFlag(Qt::CustomizeWindowHint, !on);
    setWindowFlag(Qt::WindowTitleHint, true);
    setWindowFlag(Qt::WindowCloseButtonHint, on);
}

void Screen::advanceWhenFull(QLineEdit* box) {
    moveOnAtLastPosition(box, [this] { focusNextPrevChild(true); });
}

namespace {

// Marks a screen stepped aside until its job has ended, however it ends.
struct Aside {
    QPointer<Screen> screen;
    bool& aside;
    Aside(Screen* s, bool& flag) : screen(s), aside(flag) { aside = true; }
    ~Aside() {
        if (screen) aside = false;
    }
};

}  // namespace

int Screen::run() {
    // Marks the run until the screen has closed, however it ends.
    struct Running {
        QPointer<Screen> screen;
        explicit Running(Screen* s) : screen(s) {
            s->m_running = true;
            ++screensRunning();
        }
        ~Running() {
            --screensRunning();
            if (screen) screen->m_running = false;
        }
    } running(this);
    QPointer<Screen> guard(this);
    for (;;) {
        const int result = exec();
        if (!guard) return Rejected;
        // Hiding the screen for a job ended the modal loop: the screen is
        // back, and its loop runs again.
        if (!std::exchange(m_resume, false)) return result;
    }
}

void Screen::runHidden(std::function<void()> job, std::function<void()> back) {
    QPointer<Screen> guard(this);
    m_closedAside = false;
    {
        Aside aside(this, m_aside);
        const bool endsLoop = m_running && isVisible();
        hide();
        m_resume = m_resume || endsLoop;
        job();
    }
    if (!guard) return;
    if (m_closedAside) {
        // Closed while hidden: the hiding kept the toolbar off.
        m_resume = false;
        toolbarBack();
        return;
    }
    show();
    if (back) back();
}

bool Screen::openHidden(const Door& door) {
    if (!hasScreen(door.code)) {
        notInThisVersion(door.name);
        return false;
    }
    if (door.before) door.before();
    runHidden(
        [door] {
            runAction([&door] { openScreen(door.code, door.name); });
            if (door.after) door.after();
        },
        door.back);
    return true;
}

bool Screen::anyRunning() { return screensRunning() > 0; }

bool Screen::pressEscape() {
    const QKeySequence esc(Qt::Key_Escape);
    QPointer<QWidget> target(focusWidget() ? focusWidget() : this);
    // First the box with the focus may claim the key for itself.
    QKeyEvent override(QEvent::ShortcutOverride, Qt::Key_Escape, Qt::NoModifier);
    override.ignore();
    QApplication::sendEvent(target.data(), &override);
    const bool boxTakes = override.isAccepted();
    if (!boxTakes) {
        QList<QShortcut*> live;
        for (QShortcut* s : findChildren<QShortcut*>())
            if (shortcutLive(s, this, esc)) live << s;
        // Two keys on one press are ambiguous: neither acts.
        if (live.size() == 1) emit live.first()->activated();
        if (!live.isEmpty()) return true;
    }
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(target.data(), &press);
    if (target) {
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(target.data(), &release);
    }
    return !boxTakes;
}

void Screen::keyPressEvent(QKeyEvent* e) {
    if (leaveBoxByEnter(this, e)) return;
    QDialog::keyPressEvent(e);
}

void Screen::closeScreen(int result) { done(result); }

void Screen::done(int result) {
    if (m_aside) m_closedAside = true;
    QDialog::done(result);
}

void Screen::reject() {
    // A close asked for while the screen is deciding on one (its own
    // closeRequested() ending in reject() or close()) ends it; asking again
    // would never end.
    if (m_askingClose) {
        closeScreen(Rejected);
        return;
    }
    QPointer<Screen> guard(this);
    struct Asking {
        QPointer<Screen>& screen;
        explicit Asking(QPointer<Screen>& s) : screen(s) { s->m_askingClose = true; }
        ~Asking() {
            if (screen) screen->m_askingClose = false;
        }
    } asking(guard);
    closeRequested();
}

void Screen::setVisible(bool visible) {
    if (visible && !isVisible()) standOverCaller();
    QDialog::setVisible(visible);
}

void Screen::standOverCaller() {
    const MainWindow* main = runState().mainWindow.data();
    if (!main || !main->hasMainMenu()) {
        // Start-up's screens stand alone over the whole program.
        setWindowModality(Qt::ApplicationModal);
        return;
    }
    // Modal to the screen it opens over (and, through it, to that screen's
    // callers), but not to the main window: the first screen has no window
    // below it at all.
    QWidget* below = QApplication::activeModalWidget();
    if (below == this) below = nullptr;
    setWindowModality(Qt::WindowModal);
    create();  // the window exists from here on (winId() would make the caller's children native)
    if (QWindow* window = windowHandle()) window->setTransientParent(below ? below->windowHandle() : nullptr);
}

void Screen::showEvent(QShowEvent* e) {
    if (m_togglesToolbar && !m_toolbarOff) {
        m_toolbarOff = true;
        enatool(false);
    }
    if (!m_grown && holdsMoreThanItShows()) {
        m_grown = true;
        if (height() < roomHeight()) resize(width(), roomHeight());
    }
    fitDesktop();
    // The window manager's frame is known once the window is up: fit again.
    QTimer::singleShot(0, this, [this] {
        if (!isVisible()) return;
        fitDesktop();
        if (m_grown && height() > roomHeight()) resize(width(), roomHeight());
    });
    QDialog::showEvent(e);
}

bool Screen::holdsMoreThanItShows() const {
    if (m_scrolls) return false;
    for (const QTableView* list : findChildren<QTableView*>())
        if (list->isVisibleTo(this) && list->verticalHeader()->length() > list->viewport()->height()) return true;
    for (const QScrollArea* page : findChildren<QScrollArea*>())
        if (page->isVisibleTo(this) && page->widget() &&
            page->widget()->minimumSizeHint().height() > page->viewport()->height())
            return true;
    return false;
}

int Screen::roomHeight() const {
    const QScreen* desk = screen();
    if (!desk) return height();
    // A desktop that keeps a task bar says so in its available room; one
    // that says nothing leaves a window the usual room for a task bar (40),
    // a title bar (30) and the borders (8).
    constexpr int kAroundAWindow = 78;
    const int available = desk->availableGeometry().height();
    const int outer = available < desk->geometry().height() ? available : available - kAroundAWindow;
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    return outer - frame.top() - frame.bottom();
}

void Screen::fitDesktop() {
    // A screen never reaches past the desktop, its frame included: on a small
    // screen it takes the available room, and a screen that cannot shrink
    // that far scrolls.
    const QScreen* desk = screen();
    if (!desk) return;
    const QRect room = desk->availableGeometry();
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    const QSize fit(room.width() - frame.left() - frame.right(), room.height() - frame.top() - frame.bottom());
    const QSize least = minimumSizeHint();
    if (!m_scrolls && layout() && (least.height() > fit.height() || least.width() > fit.width())) {
        m_scrolls = true;
        auto* inner = new QWidget;
        inner->setLayout(layout());  // takes the layout and the widgets it holds
        auto* scroll = new QScrollArea;
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setFocusPolicy(Qt::NoFocus);
        scroll->setWidget(inner);
        auto* outer = new QVBoxLayout(this);
        outer->setContentsMargins(0, 0, 0, 0);
        outer->addWidget(scroll);
        setMinimumSize(0, 0);
        resize(qMin(inner->sizeHint().width() + scroll->verticalScrollBar()->sizeHint().width(), fit.width()),
               fit.height());
    }
    if (height() > fit.height() || width() > fit.width())
        resize(qMin(width(), fit.width()), qMin(height(), fit.height()));
    const QRect outer(pos(), QSize(width() + frame.left() + frame.right(), height() + frame.top() + frame.bottom()));
    if (!room.contains(outer))
        move(room.left() + qMax(0, (room.width() - outer.width()) / 2),
             room.top() + qMax(0, (room.height() - outer.height()) / 2));
}

void Screen::hideEvent(QHideEvent* e) {
    // A screen stepping aside is still open.
    if (!m_aside) toolbarBack();
    QDialog::hideEvent(e);
}

void Screen::toolbarBack() {
    if (m_toolbarOff) {
        m_toolbarOff = false;
        enatool(true);
    }
}

}  // namespace ordavia
