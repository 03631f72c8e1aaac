#pragma once

#include <QIcon>

namespace ordavia {

// The built-in picture of toolbar button `button` (1..33), drawn as vector
// shapes so that it is sharp at any size. Used when the program folder holds
// no picture file of the button.
QIcon toolIcon(int button);

// The built-in picture drawn for a picture file the program ships: the
// toolbar's ("cd1.bmp" to "cd33.bmp", "save.bmp"), the search pop-ups'
// first and last ("wztopf2.bmp", "wzendf4.bmp"), the stored print settings
// ("modiftbl1.bmp") and Thai ("thai.jpg"), named with or without a folder;
// a null icon for any other file.
QIcon drawnPicture(const QString& file);

}  // namespace ordavia
