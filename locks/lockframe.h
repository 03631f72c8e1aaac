#pragma once

#include <QList>

#include "locks/lockkind.h"
#include "weekgrid/weekscreen.h"

// What the lock screens share on the week-screen frame: the descriptor's
// head, the owner search, and for one owner's grid and move its header
// line, its pages and the activation's read.
namespace ordavia::locks {

// The owner's header: a teacher's code, title, names and total; a class
// group's word, code, home room and total; a room's code, owner and count.
// `extra` (the search button) stands before the stretch.
HeaderLine ownerHeader(const LockKind& k, const QList<HeaderItem>& extra = {});
// The owner's summary pages (teacher rows and board, class rows, none for a
// room) and its notes page with `advice`.
QList<WeekPage> ownerPages(const LockKind& k, const QList<AdviceLine>& advice);
// The head every lock screen's descriptor starts from: its code, its title
// and the grid captions of the option row as it stands now.
WeekScreenDescriptor lockScreen(const QString& code, const QString& title);
// The search of `owner`'s table over `over`. A pick moves only the work
// area (pick mode 0), never the arranging screen's owner. False when
// nothing was picked.
bool searchLockOwner(Owner owner, QWidget* over);
// The owner's current row read afresh from its work area, and the room's
// count of busy slots. Throws StoreError.
WeekData ownerData(const LockKind& k);

}  // namespace ordavia::locks
