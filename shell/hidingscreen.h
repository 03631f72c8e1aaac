#pragma once

#include <functional>

#include "shell/screen.h"

namespace ordavia {

// A screen that steps aside while something else runs (a guide's door, the
// print preview) and comes back as it was. Hiding a modal dialog ends its
// event loop, so openModal() runs the job between two runs of that loop: the
// boxes, the page and the choices stay as they were.
class HidingScreen : public Screen {
    Q_OBJECT
public:
    using Screen::Screen;
    // Shows the screen modally until it is closed, running every job asked
    // for meanwhile with the screen hidden; answers the closing result.
    int openModal();

protected:
    // Hides the screen, runs `job`, then shows the screen again.
    void runHidden(std::function<void()> job);

private:
    std::function<void()> m_job;
};

}  // namespace ordavia
