#pragma once

#include <QString>

class QAbstractButton;

namespace ordavia {

// A file shipped in the program folder (pictures, manuals), or the path as
// given when it is absolute; empty for a blank name.
QString programFile(const QString& name);

// Shows the program folder's picture `file` on a picture button. When the
// file is missing the button shows the picture drawn for it (every picture
// the program ships has one, drawnPicture), else `fallback` as its caption.
void setPicture(QAbstractButton* button, const QString& file, const QString& fallback);

}  // namespace ordavia
