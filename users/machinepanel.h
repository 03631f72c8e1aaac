#pragma once

#include <QStringList>

namespace ordavia {

class Table;

// How this computer is set up, as the login and show-users screens show it:
// the heading, the five lines (mode, computer name, program folder, data
// folder, screen size) and the three fixed lines about shared folders. On a
// workstation both folders are shown as network paths.
QStringList machinePanelLines(const Table& mysystem);

}  // namespace ordavia
