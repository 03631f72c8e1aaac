#pragma once

#include "shell/screen.h"

namespace ordavia::admin {

// Stepping aside (runHidden, openModal) is the base screen's own now.
class HidingScreen : public Screen {
    using Screen::Screen;
};

}  // namespace ordavia::admin
