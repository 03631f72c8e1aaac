#pragma once

#include <QString>
#include <array>
#include <optional>

#include "locks/lockkind.h"
#include "shell/platform.h"

namespace ordavia {
class Record;
}

// The rules of the single-owner lock screens, without a window: what a
// dialog offers, the free-line test, the slot text of a lock, and the writes.
// Each works on the session's work areas, the owner being the current row of
// its kind's owner table.
namespace ordavia::locks {

// What a one-slot dialog offers on a slot: adding on an empty slot, editing,
// deleting and moving on a slot of its own kind, nothing on any other.
enum class LockMode { Add, Own, View };
LockMode lockMode(const LockKind& k, const QString& slot);

// The owner's slot at a day-period code, as `row` holds it (41 blanks for a
// row of no record).
QString slotOf(const Record& row, Owner owner, const QString& dayPeriod);
// The dialog's heading: the owner's name or code, trimmed, " > " and the
// kind's label; empty for a kind the owner's table never holds.
QString existingHeading(const LockKind& k, const Record& owner, const QString& slot);

// The free-line test of line `n` (1 or 2): true when the line equals a real
// code of its party (deleted records do not count). The party's work area is
// left on the record found, else on its first record. Throws StoreError.
bool lineTaken(const LockKind& k, int n, const QString& line);
// The same test of a line standing for `party`, its work area left alike.
bool partyLineTaken(Owner party, const QString& line);

// The slot text of a lock of the kind: the three lines of nine characters,
// the kind, then the teacher's first name cut to 13 (teacher locks) or the
// second line again and four blanks.
QString lockSlotText(const LockKind& k, const std::array<QString, 3>& lines, const QString& teacherName);

// An add, edit or delete of the lock at `dayPeriod` of the current owner,
// in one write transaction that waits until granted: the owner re-read
// (deleted: refused), the slot compared with `snapshot` in all 41
// characters (changed: refused), then the slot and the owner's summaries
// written together. A blank subject line is the caller's refusal, before
// this. Answers the refusal to show once the transaction has ended. Throws
// StoreError; nothing is then written.
std::optional<Message> writeLock(const LockKind& k, LockAction action, const QString& dayPeriod,
                                 const QString& snapshot, const std::array<QString, 3>& lines);

// A lock move of the current owner from `source` (whose slot read `snapshot`
// when the move screen was shown) to `target`, in one write transaction: the
// owner deleted, the target not empty (the source cell included), the source
// no longer the snapshot are refused in that order; else the text moves
// unchanged with the owner's summaries. Throws StoreError.
std::optional<Message> moveLock(const LockKind& k, const QString& source, const QString& snapshot,
                                const QString& target);

// The closing step of a dialog: the owner's row read afresh from the table
// in its order. When another user has deleted it, the next row in order
// becomes current, or the first when none follows.
void reReadOwner(Owner owner);

}  // namespace ordavia::locks
