#pragma once

#include <QIcon>

namespace ordavia {

// The built-in picture of toolbar button `button` (1..33), drawn as vector
// shapes so that it is sharp at any size. Used when the program folder holds
// no picture file of the button.
QIcon toolIcon(int button);

}  // namespace ordavia
