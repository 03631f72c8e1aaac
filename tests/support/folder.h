#pragma once

// The program folder of the shell-level tests, the scripted platform and a
// fresh run of the shell.

#include "installedfolder.h"
#include "shell/platform.h"
#include "shell/scriptedplatform.h"

class QWidget;

namespace ordavia {
class Table;
}

// The program folder of the shell-level tests, with their school and passwords.
class ProgramFolder : public ordavia::test::InstalledFolder {
public:
    explicit ProgramFolder(const QString& under = {});
    static const ordavia::InstallSettings& settings();
};

// The scripted platform, installed fresh; tests read what it recorded.
ordavia::ScriptedPlatform& scripted();

// The session of a computer that works as the server of `folder`, with the
// fixed work areas open (the state of start-up at the login screen).
void openAsServer(const ordavia::test::InstalledFolder& folder, const QString& computer = QStringLiteral("PC01"),
                  int recnoUser = 1);

// A new run of the shell: no main window, hooks or single-copy lock left
// from an earlier test, and an end of the run that leaves the test running.
void freshRun();

// Shows a screen and waits until it is the active window, so its keys work.
bool activate(QWidget* screen);
