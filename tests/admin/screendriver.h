#pragma once

// Driving the screens offscreen: typing into their boxes
// (Thai too, which QTest's own key clicks cannot send) and waiting for a
// screen that stepped aside to come back.
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <functional>

#include "support/typing.h"

inline QLineEdit* boxOf(QWidget* screen, const QString& field) {
    auto* b = screen->findChild<QLineEdit*>(field);
    if (!b) qFatal("no box %s", qPrintable(field));
    return b;
}

// Empties the box and types `text` into it key by key, as a user would.
inline void typeInto(QWidget* screen, const QString& field, const QString& text) {
    QLineEdit* b = boxOf(screen, field);
    b->setFocus();
    b->clear();
    b->setCursorPosition(0);
    ordavia::test::typeKeys(b, text);
}

inline void press(QWidget* screen, Qt::Key key) { QTest::keyClick(screen, key); }

inline void clickNamed(QWidget* screen, const QString& name) {
    auto* w = screen->findChild<QWidget*>(name);
    if (!w) qFatal("no control %s", qPrintable(name));
    // Near the left edge: on a radio button's mark, inside any push button.
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(6, w->height() / 2));
}

// Runs `act` once `screen` is shown again (polling, so the modal loop that
// shows it keeps running).
inline void whenShownAgain(QWidget* screen, std::function<void()> act, int triesLeft = 500) {
    QTimer::singleShot(10, screen, [screen, act, triesLeft] {
        if (screen->isVisible() || triesLeft <= 0)
            act();
        else
            whenShownAgain(screen, act, triesLeft - 1);
    });
}
