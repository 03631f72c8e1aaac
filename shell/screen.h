#pragma once

#include <QDialog>
#include <QKeySequence>
#include <functional>

#include "shell/errhnd.h"

class QAbstractButton;
class QLineEdit;
class QPushButton;

namespace ordavia {

// Presses `button` the way its key does: only while it is visible and
// enabled, and only after the focus has moved to it, so that a box being
// left does its work first.
void pressByKey(QAbstractButton* button);
// Binds `key` (without Shift, Ctrl or Alt unless given) on `screen` to `button`.
void bindKey(QWidget* screen, const QKeySequence& key, QAbstractButton* button);

// A modal screen of the program: centred over its caller, kept on top, its
// buttons pressed by the keys written at the end of their captions. Esc and
// the close box do only what the screen says (closeRequested).
//
// Screens are modal to each other: a screen blocks the screen it was opened
// over, or steps aside while that screen runs (runHidden, openHidden). Once
// the main menu stands in the main window, the first screen does not block
// the main window itself, so that the bars that stay enabled while a screen
// is open and toolbar button 33 answer the mouse; the main menu keeps the
// rest of the window out of reach.
class Screen : public QDialog {
    Q_OBJECT
public:
    explicit Screen(QWidget* parent = nullptr);

    // A button that never acts as the dialog's default button (Enter belongs
    // to the box that has the focus); with a key, the key presses it.
    QPushButton* makeButton(const QString& caption, const QKeySequence& key = {});
    void setCloseBox(bool on);
    // Screens opened outside the dispatcher turn the toolbar's buttons off
    // while they are open.
    void setTogglesToolbar(bool on) { m_togglesToolbar = on; }
    // Typing the last character a box takes moves on to the next control.
    void advanceWhenFull(QLineEdit* box);

    // Shows the screen modally until it closes and answers its result. A
    // screen that steps aside (runHidden) keeps running: it comes back as it
    // was when the job has ended.
    int run();
    // The same as run().
    int openModal() { return run(); }
    // Whether the screen had to put its controls in a scroll area, being
    // larger than the desktop.
    bool scrolls() const { return m_scrolls; }
    // Whether run() has not returned yet (hidden while it steps aside included).
    bool isRunning() const { return m_running; }
    // Whether any screen's run() has not returned yet.
    static bool anyRunning();

    // Does what the Esc key does on this screen: a box that takes Esc for
    // itself gets it, else the one enabled key Esc carries, else the
    // screen's own close (closeRequested). False when a box took it.
    bool pressEscape();

    void setVisible(bool visible) override;
    void done(int result) override;

protected:
    // Esc without a bound key, the close box, Alt+F4: nothing unless a screen
    // says so. A screen that ends itself here calls closeScreen() (or done());
    // a reject() or close() from in here ends the screen as rejected instead
    // of asking again.
    virtual void closeRequested() {}
    // Ends the screen with `result` without asking closeRequested().
    void closeScreen(int result);
    void reject() override;

    // Steps aside while `job` runs: hides the screen, runs the job, then
    // shows the screen again with its boxes, page and focus as they were and
    // calls `back` on it; run() goes on (hiding a modal dialog ends its
    // event loop, so run() starts it again). A job that closes the screen
    // (closeScreen, done, accept) ends it instead, and `back` does not run.
    // The toolbar stays as the screen has it: the screen is still open.
    void runHidden(std::function<void()> job, std::function<void()> back = {});

    // A door to another screen of the registry that hides this one while it
    // runs. Every step is optional but the code.
    struct Door {
        QString code = {};                  // the screen's code in the registry
        QString name = {};                  // what "not in this version" calls it
        std::function<void()> before = {};  // first, only when the screen is there
        std::function<void()> after = {};   // when it has closed, this screen still hidden; may close it
        std::function<void()> back = {};    // once this screen shows again
    };
    // Opens the door's screen with this screen stepped aside (runHidden), the
    // screen's failures handled by the error table. A screen this version
    // lacks says so (notInThisVersion) and this screen stays as it is; answers
    // false then.
    bool openHidden(const Door& door);
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    // Enter that no control of the screen used leaves its box as Tab does
    // (leaveBoxByEnter); a screen that gives Enter a meaning of its own
    // takes it before it comes here.
    void keyPressEvent(QKeyEvent* e) override;

private:
    void standOverCaller();
    void fitDesktop();
    // A screen whose list or page holds more than it shows grows, when
    // first shown, into the height the desktop leaves a window
    // (roomHeight(), its frame left out).
    bool holdsMoreThanItShows() const;
    int roomHeight() const;
    void toolbarBack();

    bool m_togglesToolbar = false;
    bool m_toolbarOff = false;
    bool m_scrolls = false;      // the screen's controls stand in a scroll area
    bool m_grown = false;        // grown into the desktop's height
    bool m_askingClose = false;  // closeRequested() is running
    bool m_running = false;
    bool m_aside = false;        // hidden for a job, not closed
    bool m_closedAside = false;  // the job closed the screen
    bool m_resume = false;       // run() starts the modal loop again
};

// Where a screen stands: over the open screen, else over the main window.
QWidget* screenParent();

// Makes a screen with `make` under the error handler (making it reads the
// data, and `make` may do the screen's first work too) and runs it modally;
// a failure shows its message and opens nothing. Answers whether it ran.
template <class Make>
bool runMade(Make make) {
    decltype(make()) screen;
    if (!runAction([&] { screen = make(); })) return false;
    screen->run();
    return true;
}

}  // namespace ordavia
