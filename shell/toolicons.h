#pragma once

#include <QIcon>

namespace ordavia {

// The built-in picture of toolbar button `button` (1..33), drawn as vector
// shapes so that it is sharp at any size. Used when the program folder holds
// no picture file of the button.
QIcon toolIcon(int button);

// The built-in picture drawn for a toolbar picture file ("cd1.bmp" to
// "cd33.bmp", "save.bmp"), named with or without its folder; a null icon
// for any other file.
QIcon drawnPicture(const QString& file);

}  // namespace ordavia
