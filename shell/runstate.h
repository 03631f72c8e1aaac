#pragma once

#include <QLockFile>
#include <QPointer>
#include <functional>
#include <memory>

namespace ordavia {

class MainWindow;

// What the shell keeps for one run beside the session values: the main
// window, the single-copy lock, and whether an exit waits for a screen.
struct RunState {
    QPointer<MainWindow> mainWindow;
    std::unique_ptr<QLockFile> singleCopy;
    bool exitPending = false;
    bool ended = false;
    // Ends the event loop; tests replace it.
    std::function<void()> quit;
};

RunState& runState();

}  // namespace ordavia
