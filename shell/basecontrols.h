#pragma once

#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

class QKeyEvent;
class QShortcut;

namespace ordavia {

class LastPositionWatch;

// The base controls every screen is made of. A button's key is the last word
// of its caption ("ตกลง F12", "ยกเลิก Esc", "หน้า 2 Ctrl+B"); the key presses
// the button only while it is visible and enabled, and first moves the focus
// to it, so that the box being left does its work (a save) before the button.

// The key written at the end of a caption: Esc, F1 to F12, Ctrl+ / Alt+ /
// Shift+ a letter, digit or F-key ("^F2" meaning Ctrl+F2); empty for none.
QKeySequence captionKey(const QString& caption);

// A command button whose caption carries its key.
class KeyButton : public QPushButton {
    Q_OBJECT
public:
    KeyButton(const QString& caption, const QString& toolTip, QWidget* parent = nullptr);

    // Sets the caption and binds the key written at its end.
    void setCaption(const QString& caption);
    QKeySequence key() const { return m_key; }
    // Binds another key than the caption's (empty: none).
    void setKey(const QKeySequence& key);
    // What a press does.
    void onPress(std::function<void()> action);

private:
    QKeySequence m_key;
    QShortcut* m_shortcut = nullptr;
};

// The general command button: print, page, exit and guard buttons.
class cdprint : public KeyButton {
    Q_OBJECT
public:
    explicit cdprint(const QString& caption = QStringLiteral("พิมพ์"), QWidget* parent = nullptr);
};

// The action buttons of the editors and dialogs: add, save, edit, presets.
class cdadd : public KeyButton {
    Q_OBJECT
public:
    explicit cdadd(const QString& caption = QStringLiteral("เพิ่ม"), QWidget* parent = nullptr);
};

// The delete buttons.
class cddelete : public KeyButton {
    Q_OBJECT
public:
    explicit cddelete(const QString& caption = QStringLiteral("ลบ"), QWidget* parent = nullptr);
};

// A button that closes the screen holding it, unless the screen gives it an
// action of its own (onPress).
class cdexit : public KeyButton {
    Q_OBJECT
public:
    explicit cdexit(const QString& caption = QStringLiteral("จบ"), QWidget* parent = nullptr);
    void onPress(std::function<void()> action);

private:
    bool m_ownAction = false;
};

// Makes `box` move on when the user types its last position: a typed
// character (a key or an input method's text) that the box takes and that
// leaves the cursor at the end of its width runs `moveOn`, wherever the
// cursor stood and whatever the box held before. A box filled any other
// way (loaded, pasted, typed into in the middle) keeps the focus, and so
// does a box without a width of its own. The watch belongs to the box.
void moveOnAtLastPosition(QLineEdit* box, std::function<void()> moveOn);

// Makes `box` take typing while its text is padded with blanks to its
// width, as a box holding the text alone would: a click or an entry into
// the padding puts the cursor where the text ends, and a character typed
// into the full box pushes out one blank of the padding at its end. The
// text stays padded to the width it had; a box with an input mask types
// over its positions and is left as it is. The watch belongs to the box.
void takeTypingOverPadding(QLineEdit* box);

// Every data entry and display box. It takes only characters that Windows-874
// holds (anything else is refused with a message), typing the last
// position it takes moves on to the next control, and a text padded with
// blanks to its width takes typing (takeTypingOverPadding). A key that a visible,
// enabled button of its screen carries goes to that button, not to the box.
class txtdata : public QLineEdit {
    Q_OBJECT
public:
    explicit txtdata(QWidget* parent = nullptr);

protected:
    bool event(QEvent* e) override;

private:
    void edited(const QString& text);

    QString m_accepted;
    LastPositionWatch* m_watch = nullptr;
};

// Enter leaves a text box as Tab does, wherever the screen gives Enter no
// meaning of its own: `e` is an Enter that came up from the box holding the
// focus in `window` unused. A box whose Enter the screen hears
// (returnPressed), a grid's cell editor, the editor of a spin or combo box
// and a window with a default button keep Enter as they have it, and so does
// a box that takes the key itself (it never comes up). Answers whether Enter
// went on as Tab; every screen calls it before Enter reaches the dialog.
bool leaveBoxByEnter(QWidget* window, QKeyEvent* e);

// Every plain label of the screens.
class lbitem : public QLabel {
    Q_OBJECT
public:
    explicit lbitem(const QString& caption = QStringLiteral("รหัสผ่าน"), QWidget* parent = nullptr);
};

// The title labels of the screens.
class lbtitle : public QLabel {
    Q_OBJECT
public:
    explicit lbtitle(const QString& caption = QStringLiteral("เพิ่ม ลบ แก้ไข ชื่อ-รหัสผ่าน"), QWidget* parent = nullptr);
};

}  // namespace ordavia
