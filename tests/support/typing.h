#pragma once

// Typing into the screens offscreen as a user does, key by key, Thai letters
// included (QTest's own key clicks cannot send them).

#include <QString>

class QWidget;

namespace ordavia::test {

// Every key goes to `box`, full or not.
void typeKeys(QWidget* box, const QString& text);
// Each key goes to `box` while it holds the focus, and then to where the
// focus went (a box that fills up hands it on by itself).
void typeOn(QWidget* box, const QString& text);

}  // namespace ordavia::test
