/*
 * Puts the quick entry on screen as a line edit that takes its keys through an application-wide
 * event filter. A digit seen by eventFilter() calls start(); later keys are sent on to event(),
 * which feeds them to the entry. A full box, a closing key or a loss of focus leads to finish(),
 * which empties the box and queues chosen() when the entry names a cell.
 */
#include "weekgrid/quickentrybox.h"

#include <QApplication>
#include <QKeyEvent>

#include "weekgrid/gridtexts.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia {

QuickEntryBox::QuickEntryBox(QWidget* parent) : QLineEdit(parent) {
    setObjectName(u"quickEntry"_s);
    setToolTip(gridtext::kQuickEntryBoxTooltip);
    // Read-only keeps the line edit from changing the text itself; what it shows comes from
    // m_entry.
    setReadOnly(true);
    setFocusPolicy(Qt::NoFocus);
    setMaxLength(3);
    setFixedWidth(40);
    setText(m_entry.text());
    // The filter sits on the application, so it sees events of other windows too and has to sort
    // them out itself.
    qApp->installEventFilter(this);
}

QuickEntryBox::~QuickEntryBox() { qApp->removeEventFilter(this); }

void QuickEntryBox::start(QChar digit) {
    m_entry.start(digit);
    setText(m_entry.text());
    // The box takes focus only while an entry is open; finish() sets the policy back to NoFocus.
    setFocusPolicy(Qt::StrongFocus);
    setFocus(Qt::OtherFocusReason);
}

bool QuickEntryBox::event(QEvent* e) {
    if (m_entry.active()) {
        if (e->type() == QEvent::ShortcutOverride) {
            // Function keys, Esc and Ctrl+letters are not the screen's while typing.
            e->accept();
            // Accepting the override makes Qt deliver the key as a plain KeyPress instead of
            // running a shortcut.
            return true;
        }
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            switch (k->key()) {
                case Qt::Key_Return:
                case Qt::Key_Enter:
                case Qt::Key_Tab:
                case Qt::Key_Backtab:
                    finish(true);
                    return true;
                default:
                    break;
            }
            const QString typed = k->text();
            const bool plain = !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
            if (plain && typed.size() == 1 && typed.at(0).isPrint()) {
                const bool full = m_entry.type(typed.at(0));
                setText(m_entry.text());
                if (full) finish(true);
            }
            return true;  // every other key does nothing
        }
    }
    return QLineEdit::event(e);
}

void QuickEntryBox::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    if (m_entry.active()) finish(false);
}

void QuickEntryBox::finish(bool passFocusOn) {
    // The entry ends before the focus moves: active() is then false, so the focus-out that
    // focusNextPrevChild() causes does not finish it a second time.
    const std::optional<QString> code = m_entry.finish();
    setText(m_entry.text());
    if (passFocusOn && hasFocus()) focusNextPrevChild(true);
    setFocusPolicy(Qt::NoFocus);
    if (code)
        QMetaObject::invokeMethod(
            this, [this, c = *code] { emit chosen(c); }, Qt::QueuedConnection);
}

// The box hears every key of the screen it stands on (key preview).
bool QuickEntryBox::eventFilter(QObject* watched, QEvent* e) {
    const QEvent::Type type = e->type();
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride && type != QEvent::MouseButtonPress) return false;
    auto* w = qobject_cast<QWidget*>(watched);
    // The test for the box itself also lets through the events this filter sends to it, which
    // would otherwise be forwarded again without end.
    if (!w || w == this || w->window() != window() || !isVisible()) return false;
    if (active()) {
        if (type == QEvent::MouseButtonPress) {
            clearFocus();
            // Without the focus, clearFocus() brings no focus-out event, so one is sent by hand to
            // end the entry.
            if (active()) {
                QFocusEvent left(QEvent::FocusOut, Qt::MouseFocusReason);
                QCoreApplication::sendEvent(this, &left);
            }
            // The click still goes on to the widget it was meant for.
            return false;
        }
        // Keys typed while the box is open are the box's, wherever they land.
        QCoreApplication::sendEvent(this, e);
        return true;
    }
    if (type != QEvent::KeyPress) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    // The keypad modifier is allowed, so digits of the number pad open the box as well.
    if (k->modifiers() & ~Qt::KeypadModifier) return false;
    const QString typed = k->text();
    if (typed.size() != 1 || !QuickEntry::opens(typed.at(0))) return false;
    // A note being typed keeps its digits, unless the screen says otherwise.
    if (auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget()); edit && !edit->isReadOnly() && !m_fromBoxes)
        return false;
    start(typed.at(0));
    return true;
}

}  // namespace ordavia
