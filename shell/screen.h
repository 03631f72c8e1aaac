#pragma once

#include <QDialog>
#include <QKeySequence>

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

    // Shows the screen modally and answers its result.
    int run();

protected:
    // Esc without a bound key, the close box, Alt+F4: nothing unless a screen says so.
    virtual void closeRequested() {}
    void reject() override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    bool m_togglesToolbar = false;
    bool m_toolbarOff = false;
    bool m_scrolls = false;  // the screen's controls stand in a scroll area
};

// Where a screen stands: over the open screen, else over the main window.
QWidget* screenParent();

}  // namespace ordavia
