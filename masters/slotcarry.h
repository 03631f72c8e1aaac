#pragma once

#include <QList>
#include <QString>

#include "masters/message.h"
#include "store/slot.h"

namespace ordavia {
class Database;
}

namespace ordavia::masters {

// The slot jobs of the master editors over the three week grids. Each runs
// inside the caller's write transaction and answers the faults it met, for
// the caller to show only after that transaction has ended:
// - a slot of a kind foreign to its table is made free and reported;
// - a partner slot that does not mirror the owner's slot (same day-period,
//   subject part and kind) is reported and left as it is.
// A partner is found by its full-width code among the records not deleted;
// a missing partner is skipped without a word. Store failures throw
// StoreError and leave the rollback to the caller.

// Carries the stored code (and, for a teacher, the first name) of the owner
// `recno` into its own slots and its partners' slots.
QList<Message> carryOwnerCode(Database& db, Owner owner, int recno);

// Frees every slot of the owner `recno` and the partner slots that mirror them.
QList<Message> clearOwnerSlots(Database& db, Owner owner, int recno);

// True when characters 1-9 of any filled slot of a teacher, class group or
// room not deleted equal `subject` (9 characters).
bool subjectStandsInSlots(Database& db, const QString& subject);

// Rewrites characters 1-9 of every filled slot, of any kind, of every teacher,
// class group and room not deleted whose subject part equals `oldCode`.
void renameSubjectInSlots(Database& db, const QString& oldCode, const QString& newCode);

}  // namespace ordavia::masters
