#include "shell/basecontrols.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QRegularExpression>
#include <QShortcut>
#include <algorithm>
#include <utility>

#include "shell/platform.h"
#include "shell/screen.h"
#include "store/text.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia {

QKeySequence captionKey(const QString& caption) {
    static const QRegularExpression keyWord(
        u"^(?:Esc|F(?:[1-9]|1[0-2])|(?:Ctrl|Alt|Shift)\\+(?:[A-Za-z0-9]|F(?:[1-9]|1[0-2]))|\\^(?:[A-Za-z0-9]|F(?:[1-9]|1[0-2])))$"_s);
    const QString word = caption.trimmed().section(u' ', -1);
    if (!keyWord.match(word).hasMatch()) return {};
    QString portable = word;
    if (portable.startsWith(u'^')) portable = u"Ctrl+"_s + portable.mid(1);
    return QKeySequence::fromString(portable, QKeySequence::PortableText);
}

KeyButton::KeyButton(const QString& caption, const QString& toolTip, QWidget* parent) : QPushButton(parent) {
    // Enter belongs to the box that has the focus, never to a button.
    setAutoDefault(false);
    setDefault(false);
    setToolTip(toolTip);
    setCaption(caption);
}

void KeyButton::setCaption(const QString& caption) {
    setText(caption);
    setKey(captionKey(caption));
}

void KeyButton::setKey(const QKeySequence& key) {
    m_key = key;
    delete m_shortcut;
    m_shortcut = nullptr;
    if (key.isEmpty()) return;
    // Parented to the button: it counts only while the button is visible and
    // enabled in the active window, so a hidden button leaves the key free.
    m_shortcut = new QShortcut(key, this);
    m_shortcut->setContext(Qt::WindowShortcut);
    connect(m_shortcut, &QShortcut::activated, this, [this] { pressByKey(this); });
}

void KeyButton::onPress(std::function<void()> action) {
    connect(this, &QPushButton::clicked, this, [action = std::move(action)] { action(); });
}

cdprint::cdprint(const QString& caption, QWidget* parent) : KeyButton(caption, u"พิมพ์รายการทั้งหมด"_s, parent) {}

cdadd::cdadd(const QString& caption, QWidget* parent) : KeyButton(caption, u"เพิ่มรายการใหม่"_s, parent) {}

cddelete::cddelete(const QString& caption, QWidget* parent) : KeyButton(caption, u"ลบ รายการนี้"_s, parent) {}

cdexit::cdexit(const QString& caption, QWidget* parent) : KeyButton(caption, QString(), parent) {
    connect(this, &QPushButton::clicked, this, [this] {
        if (m_ownAction) return;
        if (auto* screen = qobject_cast<QDialog*>(window()))
            screen->done(QDialog::Rejected);
        else
            window()->close();
    });
}

void cdexit::onPress(std::function<void()> action) {
    m_ownAction = true;
    KeyButton::onPress(std::move(action));
}

// Watches the keys that reach a box, so that an edit can tell whether the
// user typed it.
class LastPositionWatch : public QObject {
public:
    // `listen`: the watch hears the box's edits itself; else the box tells it.
    LastPositionWatch(QLineEdit* box, std::function<void()> moveOn, bool listen)
        : QObject(box), m_box(box), m_moveOn(std::move(moveOn)) {
        box->installEventFilter(this);
        if (listen) connect(box, &QLineEdit::textEdited, this, &LastPositionWatch::edited);
    }

    // An edit of the box. In overwrite (an input mask), a digit typed over
    // the same digit leaves the text as it was and still counts.
    void edited() {
        if (!std::exchange(m_typing, false) || !m_box->hasFocus()) return;
        // An input mask counts its positions, fixed ones included, in maxLength.
        const int width = m_box->maxLength();
        if (width < 32767 && m_box->cursorPosition() >= width) m_moveOn();
    }

    // An edit that was undone: nothing was typed.
    void refused() { m_typing = false; }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        switch (e->type()) {
            case QEvent::KeyPress: {
                const auto* k = static_cast<QKeyEvent*>(e);
                const QString typed = k->text();
                m_typing = !typed.isEmpty() && QChar::isPrint(typed.toUcs4().front()) &&
                           !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
                break;
            }
            case QEvent::InputMethod:
                m_typing = !static_cast<QInputMethodEvent*>(e)->commitString().isEmpty();
                break;
            case QEvent::KeyRelease:
            case QEvent::MouseButtonPress:
            case QEvent::FocusOut:
                m_typing = false;
                break;
            default:
                break;
        }
        return false;
    }

private:
    QLineEdit* m_box;
    std::function<void()> m_moveOn;
    bool m_typing = false;
};

// Keeps the blanks that pad a box to its width out of the user's way.
class PaddingWatch : public QObject {
public:
    explicit PaddingWatch(QLineEdit* box) : QObject(box), m_box(box) { box->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (!m_box->inputMask().isEmpty() || m_box->isReadOnly()) return false;
        switch (e->type()) {
            case QEvent::KeyPress: {
                const auto* k = static_cast<QKeyEvent*>(e);
                if (!(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) makeRoom(k->text());
                break;
            }
            case QEvent::InputMethod:
                makeRoom(static_cast<QInputMethodEvent*>(e)->commitString());
                break;
            case QEvent::FocusIn:
            case QEvent::MouseButtonRelease:
                // A tab into the box selects its whole text; a click has put
                // the cursor where the mouse was, maybe in the padding.
                if (!m_box->hasSelectedText()) {
                    const int end = textEnd(m_box->text());
                    if (m_box->cursorPosition() > end) m_box->setCursorPosition(end);
                }
                break;
            default:
                break;
        }
        return false;
    }

private:
    // Where the text ends and its padding begins.
    static int textEnd(const QString& text) {
        qsizetype end = text.size();
        while (end > 0 && text[end - 1] == u' ') --end;
        return int(end);
    }

    // Before `typed` goes in: as many blanks of the padding go as the box
    // lacks room for, from the end and never before where the typing goes.
    void makeRoom(const QString& typed) {
        if (typed.isEmpty() || !QChar::isPrint(typed.toUcs4().front())) return;
        const QString text = m_box->text();
        const qsizetype kept = text.size() - m_box->selectedText().size();
        const qsizetype over = kept + typed.size() - m_box->maxLength();
        if (over <= 0) return;
        const int start = m_box->hasSelectedText() ? m_box->selectionStart() : m_box->cursorPosition();
        const int after = m_box->hasSelectedText() ? m_box->selectionEnd() : start;
        const qsizetype room = text.size() - std::max<qsizetype>(after, textEnd(text));
        const qsizetype cut = std::min(over, room);
        if (cut <= 0) return;
        const int selected = after - start;
        m_box->setText(text.left(text.size() - cut));
        if (selected > 0)
            m_box->setSelection(start, selected);
        else
            m_box->setCursorPosition(start);
    }

    QLineEdit* m_box;
};

namespace {

// The first character of `text` that Windows-874 does not hold, whole: a
// character beyond the 16-bit range is the pair that makes it up.
QString firstForeignCharacter(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length =
            text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
        const QString character = text.mid(i, length);
        if (!fitsWindows874(character)) return character;
        i += length - 1;
    }
    return {};
}

// The toolkit names a signal's listeners only to the object itself.
struct SignalPeek : QLineEdit {
    static bool heard(const QLineEdit* box, QMetaMethod signal) {
        return (box->*(&SignalPeek::isSignalConnected))(signal);
    }
};

// Whether the screen gives Enter in `box` a meaning of its own: it listens
// for it, the box edits a grid's cell or is part of a spin or combo box.
bool entersOwnWay(const QLineEdit* box) {
    if (SignalPeek::heard(box, QMetaMethod::fromSignal(&QLineEdit::returnPressed))) return true;
    for (const QWidget* p = box->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(p) || qobject_cast<const QAbstractSpinBox*>(p) ||
            qobject_cast<const QComboBox*>(p))
            return true;
    return false;
}

// A default button the dialog presses on Enter.
bool hasDefaultButton(const QWidget* window) {
    for (const QPushButton* b : window->findChildren<QPushButton*>())
        if (b->isDefault() && b->isVisible()) return true;
    return false;
}

}  // namespace

bool leaveBoxByEnter(QWidget* window, QKeyEvent* e) {
    if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter) return false;
    if (e->modifiers() & ~Qt::KeypadModifier) return false;
    auto* box = qobject_cast<QLineEdit*>(window->focusWidget());
    if (!box || !box->hasFocus() || box->window() != window || entersOwnWay(box) || hasDefaultButton(window))
        return false;
    // As Tab does, through the box: what watches the box's keys sees a Tab.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(box, &tab);
    e->accept();
    return true;
}

void moveOnAtLastPosition(QLineEdit* box, std::function<void()> moveOn) {
    new LastPositionWatch(box, std::move(moveOn), true);
}

void takeTypingOverPadding(QLineEdit* box) { new PaddingWatch(box); }

txtdata::txtdata(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (fitsWindows874(t)) m_accepted = t;
    });
    connect(this, &QLineEdit::textEdited, this, &txtdata::edited);
    m_watch = new LastPositionWatch(
        this, [this] { focusNextChild(); }, false);
    takeTypingOverPadding(this);
}

void txtdata::edited(const QString& text) {
    const QString foreign = firstForeignCharacter(text);
    if (foreign.isEmpty()) {
        m_watch->edited();
        return;
    }
    m_watch->refused();
    const int at = cursorPosition() - int(text.size() - m_accepted.size());
    setText(m_accepted);
    setCursorPosition(qBound(0, at, int(m_accepted.size())));
    msg(u"อักษร \""_s + foreign + u"\" ไม่มีในชุดอักษรภาษาไทย (Windows-874) ที่โปรแกรมใช้ จึงคีย์ลงในช่องนี้ไม่ได้"_s, u"คีย์อักษรนี้ไม่ได้"_s,
        Icon::Warning);
}

bool txtdata::event(QEvent* e) {
    if (e->type() == QEvent::ShortcutOverride) {
        // A key of a button in this screen (Ctrl+A to switch a page, say) is
        // the button's, even where a box would otherwise take it.
        auto* k = static_cast<QKeyEvent*>(e);
        const QKeySequence pressed(k->keyCombination());
        for (KeyButton* b : window()->findChildren<KeyButton*>())
            if (b->key() == pressed && b->isVisible() && b->isEnabled()) {
                e->ignore();
                return true;
            }
    }
    return QLineEdit::event(e);
}

lbitem::lbitem(const QString& caption, QWidget* parent) : QLabel(caption, parent) {}

lbtitle::lbtitle(const QString& caption, QWidget* parent) : QLabel(caption, parent) {}

}  // namespace ordavia
