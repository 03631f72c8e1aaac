/*
 * Turns text into one key click per character, with the character itself as the event's text, sent
 * either to one box or to wherever the focus goes.
 */
#include "typing.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QWidget>

namespace ordavia::test {

namespace {

void typeKey(QWidget* to, QChar c) {
    QTest::sendKeyEvent(QTest::Click, to, c == u' ' ? Qt::Key_Space : Qt::Key_unknown, QString(c), Qt::NoModifier);
}

}  // namespace

void typeKeys(QWidget* box, const QString& text) {
    for (const QChar c : text) typeKey(box, c);
}

void typeOn(QWidget* box, const QString& text) {
    QPointer<QWidget> guard(box);
    for (const QChar c : text) {
        // The guard becomes null if a key deletes the box.
        QWidget* to = guard && guard->hasFocus() ? guard.data() : QApplication::focusWidget();
        if (!to) return;
        typeKey(to, c);
    }
}

}  // namespace ordavia::test
