#include "shell/screen.h"

#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "shell/basecontrols.h"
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
    moveOnAtLastPosition(box, [this] { focusNextPrevChild(true); });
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
    // available room, and a screen that cannot shrink that far scrolls.
    if (const QScreen* desk = screen()) {
        const QRect room = desk->availableGeometry();
        const QSize least = minimumSizeHint();
        if (!m_scrolls && layout() && (least.height() > room.height() || least.width() > room.width())) {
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
            resize(inner->sizeHint().width() + scroll->verticalScrollBar()->sizeHint().width(), room.height());
        }
        if (height() > room.height() || width() > room.width())
            resize(qMin(width(), room.width()), qMin(height(), room.height()));
        if (frameGeometry().bottom() > room.bottom() || frameGeometry().right() > room.right() || y() < room.top())
            move(room.left() + (room.width() - width()) / 2, room.top() + qMax(0, (room.height() - height()) / 2));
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
