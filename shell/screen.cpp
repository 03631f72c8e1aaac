#include "shell/screen.h"

#include <QScreen>

#include "shell/hooks.h"
#include "shell/runstate.h"
#include "shell/mainwindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>

namespace ordavia {

void pressByKey(QAbstractButton* button)
{
    if (!button || !button->isVisible() || !button->isEnabled())
        return;
    QPointer<QAbstractButton> guard(button);
    button->setFocus(Qt::ShortcutFocusReason);
    // Leaving the box may have closed the screen or changed the button.
    if (!guard || !guard->isVisible() || !guard->isEnabled() || !guard->window()->isVisible())
        return;
    guard->click();
}

void bindKey(QWidget* screen, const QKeySequence& key, QAbstractButton* button)
{
    auto* shortcut = new QShortcut(key, screen);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, button, [button] { pressByKey(button); });
}

QWidget* screenParent()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return runState().mainWindow.data();
}

Screen::Screen(QWidget* parent) : QDialog(parent ? parent : screenParent())
{
    setModal(true);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

QPushButton* Screen::makeButton(const QString& caption, const QKeySequence& key)
{
    auto* b = new QPushButton(caption, this);
    b->setAutoDefault(false);
    b->setDefault(false);
    if (!key.isEmpty())
        bindKey(this, key, b);
    return b;
}

void Screen::setCloseBox(bool on)
{
    setWindowFlag(Qt::CustomizeWindowHint, !on);
    setWindowFlag(Qt::WindowTitleHint, true);
    setWindowFlag(Qt::WindowCloseButtonHint, on);
}

void Screen::advanceWhenFull(QLineEdit* box)
{
    connect(box, &QLineEdit::textEdited, this, [this, box] {
        if (box->hasFocus() && box->text().size() >= box->maxLength())
            focusNextPrevChild(true);
    });
}

int Screen::run()
{
    return exec();
}

void Screen::reject()
{
    closeRequested();
}

void Screen::showEvent(QShowEvent* e)
{
    if (m_togglesToolbar && !m_toolbarOff) {
        m_toolbarOff = true;
        enatool(false);
    }
    // A screen never reaches past the desktop: on a small screen it takes the
    // available height and its scrolling parts give way.
    if (const QScreen* desk = screen()) {
        const QRect room = desk->availableGeometry();
        if (height() > room.height() || width() > room.width()) {
            resize(qMin(width(), room.width()), qMin(height(), room.height()));
            move(room.left() + (room.width() - width()) / 2, room.top() + (room.height() - height()) / 2);
        }
    }
    QDialog::showEvent(e);
}

void Screen::hideEvent(QHideEvent* e)
{
    if (m_toolbarOff) {
        m_toolbarOff = false;
        enatool(true);
    }
    QDialog::hideEvent(e);
}

}  // namespace ordavia
