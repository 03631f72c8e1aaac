#pragma once

#include <QList>

#include "locks/lockkind.h"
#include "weekgrid/weekscreen.h"

// What the lock grid and the lock move of a kind share on the week-screen
// frame: the owner's header line, its pages, and the activation's read.
namespace ordavia::locks {

// The owner's header: a teacher's code, title, names and total; a class
// group's word, code, home room and total; a room's code, owner and count.
// `extra` (the search button) stands before the stretch.
HeaderLine ownerHeader(const LockKind& k, const QList<HeaderItem>& extra = {});
// The owner's summary pages (teacher rows and board, class rows, none for a
// room) and its notes page with `advice`.
QList<WeekPage> ownerPages(const LockKind& k, const QList<AdviceLine>& advice);
// The owner's current row read afresh from its work area, and the room's
// count of busy slots. Throws StoreError.
WeekData ownerData(const LockKind& k);

}  // namespace ordavia::locks
