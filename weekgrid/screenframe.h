#pragma once

#include <QIcon>

class QAbstractButton;
class QDialog;
class QString;

namespace ordavia {

// What the week screens (and the dialogs they open) share of their window:
// the close box and the pictures of their picture buttons.

// The window's close box (and Alt+F4) of such a screen does what its
// Esc key does: the focus first moves to the Esc button, so that a box being
// left does its work (a note save), then the button runs. It never goes
// back through reject(), which on these screens is how the close box comes
// in. A screen no longer shown, or whose Esc button cannot be pressed, just
// closes.
void closeAsEsc(QDialog* screen, QAbstractButton* escButton);

// The program folder's picture `file`, or the built-in picture when the
// folder holds none.
QIcon programPicture(const QString& file, const QIcon& builtIn);

}  // namespace ordavia
