#pragma once

class QAbstractButton;
class QDialog;

namespace ordavia::arranging {

// The window's close box (and Alt+F4) of an arranging screen does what its
// Esc key does: the focus first moves to the Esc button, so that a box being
// left does its work (a note save), then the button runs. It never goes
// back through reject(), which on these screens is how the close box comes
// in. A screen no longer shown, or whose Esc button cannot be pressed, just
// closes.
void closeAsEsc(QDialog* screen, QAbstractButton* escButton);

}  // namespace ordavia::arranging
