#pragma once

#include <QStringList>
#include <QTimer>
#include <memory>

#include "folder.h"

namespace ordavia {
class MainWindow;
}

// A signed-in server of a fresh program folder with the main window, the main
// menu and the toolbar installed, and guards that record what they were asked
// ("R<index>" for the rights gate, "P" for the supervisor prompt) and answer
// as the test says.
class MenuFixture {
public:
    MenuFixture();
    ~MenuFixture();

    ProgramFolder folder;
    ordavia::ScriptedPlatform* platform = nullptr;
    std::unique_ptr<ordavia::MainWindow> window;
    QStringList log;
    bool gateAnswer = true;
    bool supervisorAnswer = true;
    QList<bool> toolbarCalls;  // every enatool, in order

    // A workstation instead of the server.
    void beWorkstation();
    // Registers a target for `code` that logs "T+" with the work areas open,
    // "T-" without, and "T!" when the toolbar was left on.
    void recordTarget(int code);
    void recordEveryTarget();
    // Answers the next work-alone confirmation with F12 (true) or Esc, logging "W".
    void answerWorkAlone(bool ok);
    // Shows the main window with the menu and the toolbar, active.
    bool showWindow();
};

// Closes every open dialog once `ms` have passed (and again every 100 ms),
// so that a screen that never closes fails its test instead of hanging it.
class Watchdog {
public:
    explicit Watchdog(int ms = 5000);
    bool fired() const { return m_fired; }

private:
    QTimer m_timer;
    bool m_fired = false;
};
