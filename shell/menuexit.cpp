#include "shell/menuexit.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

#include "shell/dispatcher.h"
#include "shell/exitscreen.h"
#include "shell/runstate.h"
#include "shell/screen.h"
#include "shell/shutdown.h"

namespace ordavia {

namespace {

// An exit that closes the open screens before it goes on.
struct ClosingForExit {
    bool active = false;
    bool backup = false;
    QPointer<Screen> asked;  // the screen whose Esc was pressed last
};

ClosingForExit& closing() {
    static ClosingForExit c;
    return c;
}

bool exitScreenOpen() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<ExitScreen*>(w) && w->isVisible()) return true;
    return false;
}

void closeNext();

void later(int ms) {
    QTimer::singleShot(ms, qApp, [] { closeNext(); });
}

void closeNext() {
    ClosingForExit& c = closing();
    if (!c.active) return;
    if (runState().ended) {
        c = {};
        return;
    }
    // The screen closed last goes back to its caller first, which may still
    // react to it (a refresh, a question, the dispatcher's closing steps).
    if (c.asked && c.asked->isRunning()) {
        if (c.asked->isVisible()) {
            c = {};  // it came back: it stays, and so does the program
            return;
        }
        later(10);
        return;
    }
    QWidget* top = QApplication::activeModalWidget();
    if (!top) {
        // Between a guide's door and its showing again, or in the
        // dispatcher's closing steps: not done yet.
        if (Screen::anyRunning() || dispatching()) {
            later(10);
            return;
        }
        const bool backup = c.backup;
        c = {};
        if (backup && !exitBackup()) return;
        end2();
        return;
    }
    auto* screen = qobject_cast<Screen*>(top);
    if (!screen) {
        // A question the caller asks on its own: its answer comes first.
        later(10);
        return;
    }
    c.asked = screen;
    QPointer<Screen> guard(screen);
    // A box that takes Esc for itself (an edit being undone) gets the first
    // one; the screen hears the second.
    if (!screen->pressEscape() && guard && guard->isVisible()) guard->pressEscape();
    if (guard && guard->isVisible()) {
        c = {};
        return;
    }
    later(0);
}

}  // namespace

void menuExit() {
    ClosingForExit& c = closing();
    if (runState().ended || c.active || exitScreenOpen()) return;
    // No screen open, or a window of the platform (a file picker, the print
    // preview) on top: the plain exit, which waits for that window.
    if (!qobject_cast<Screen*>(QApplication::activeModalWidget())) {
        end();
        return;
    }
    c.active = true;
    const ExitScreen::Choice choice = ExitScreen::choose();
    if (choice == ExitScreen::Stay || runState().ended) {
        c = {};
        return;
    }
    c.backup = choice == ExitScreen::BackupAndLeave;
    later(0);
}

}  // namespace ordavia
