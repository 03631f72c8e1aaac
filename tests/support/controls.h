#pragma once

// What a user meets on a screen's controls, beside their fit: text boxes
// that show blank but take no typing, and buttons that show nothing.

#include <QStringList>

class QWidget;

namespace ordavia::test {

// Every visible, enabled, editable text box of the page the window shows
// whose text ends in blanks (a box filled with blanks to its width, or a
// text padded to it) is clicked into at the middle of its blank end and
// given one letter; a box that does not then hold the letter is named. Each
// box gets its text back before the next is tried. Boxes with an input mask
// type over their positions and are left out.
QStringList boxesTakingNoTyping(QWidget* window);

// Every box that boxesTakingNoTyping types into, typed into the same way and
// then given Enter, which leaves the box as Tab does: a box that keeps the
// focus, or loses it without being left, is named.
QStringList boxesEnterLeavesNot(QWidget* window);

// Every visible push or tool button that shows neither a caption nor a
// picture.
QStringList blankButtons(QWidget* window);

// The three checks on every page of every page frame of the window in turn, each
// line led by the page when the window has pages.
QStringList controlFaultsOnEveryPage(QWidget* window);

}  // namespace ordavia::test
