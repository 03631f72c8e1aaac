// flockt0 (301), flocks0 (303), flockr0 (305): the lock grid of one teacher, class group or room.
#pragma once

#include "locks/lockkind.h"
#include "weekgrid/weekscreen.h"

namespace ordavia::locks {

// The week of the current owner of the kind, its own locks in red. Every
// cell opens the one-slot dialog; the grid writes only the owner's note, and
// redraws the whole week, header and pages at every activation, the focus
// back on the search. The remembered lines start blank at every opening.
class LockGrid : public WeekScreen {
    Q_OBJECT
public:
    // Opens the grid of the kind over the open screen and runs it modally.
    static void start(const LockKind& k);
    explicit LockGrid(const LockKind& k, QWidget* parent = nullptr);

private:
    WeekScreenDescriptor weekScreen();

    const LockKind& m_k;
};

}  // namespace ordavia::locks
