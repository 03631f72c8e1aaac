#pragma once

#include <QString>
#include <array>
#include <optional>

#include "locks/lockkind.h"
#include "locks/lockrules.h"
#include "locks/pairkind.h"
#include "shell/platform.h"

// The rules of the pair locks, without a window: the texts of both halves,
// the partner a half names, and the writes of both halves together. Every
// write runs in one write transaction that waits until granted; inside it
// the checks run in a fixed order and only the first failure is answered.
namespace ordavia::locks {

// What a pair dialog took when it opened: the day-period, and for each side
// the owner's record, its slot there and its code.
struct PairOpening {
    QString dayPeriod;
    std::array<int, 2> recno{};
    std::array<QString, 2> snapshot;
    std::array<QString, 2> code;
    QString teacherName;  // the teacher's first name as stored (kinds 4 and 5)
};

// The other owner of the pair.
Owner partnerOf(const PairKind& k, Owner side);
// The code of the partner that `slot` of `side` names (a teacher by the
// first four characters of its part).
QString partnerCode(const PairKind& k, Owner side, const QString& slot);
// The partner's half that belongs to `slot`, the half of the owner `code`
// of `side`: same subject, free line and positions 29-41 as `slot` holds
// them, the owner's code in place of the partner's.
QString pairText(const PairKind& k, Owner side, const QString& slot, const QString& code);
// The half of `side` of a new pair: `subject` and the free `line`, the two
// owners' codes and the teacher's first name cut to 13.
QString newHalf(const PairKind& k, Owner side, const QString& subject, const QString& line,
                const std::array<QString, 2>& codes, const QString& teacherName);
// The free line of a half.
QString freeLineOf(const PairKind& k, Owner side, const QString& slot);

// The live record of the partner that `slot` of `side` names, 0 when there
// is none; the partner's work area is left on it. Throws StoreError.
int partnerRecno(const PairKind& k, Owner side, const QString& slot);
// The refusal of a move from the second side when its slot names no first
// owner.
Message partnerMissingForMove(const PairKind& k);

// The free-line test: true when `line` equals a real code of the kind's
// free-line party (deleted records do not count). A class label or a
// teacher label leaves its party's work area on the record found, else on
// its first record, where the viewer of that party then opens. Throws
// StoreError.
bool pairLineTaken(const PairKind& k, const QString& line);

// A new pair on two slots that were free: both owners found (deleted:
// refused, first owner first), both slots still free (refused, first owner
// first), then both halves and the summaries. Throws StoreError.
std::optional<Message> addPair(const PairKind& k, const PairOpening& o, const QString& subject, const QString& line);

// An edit or delete of the pair that the half of `side` names: that owner
// found (deleted: refused), the partner found among live records by the
// code in the snapshot, the partner's slot the pair text of the snapshot
// (else the partner-changed refusal), the own slot still the snapshot (else
// the own-changed refusal); then both halves (an edit keeps the snapshot's
// partner and name parts) and the summaries. Throws StoreError.
std::optional<Message> changePair(const PairKind& k, const PairOpening& o, Owner side, LockAction action,
                                  const QString& subject = {}, const QString& line = {});

// A pair move from the day-period of `o` to `target`, driven from the first
// owner (`o` holds both owners' records and slots as the move screen took
// them, the second's record 0 when no partner was found, and the first
// owner's code). Refused in this order: the owner deleted, its target busy
// (the source included), the partner missing or deleted, its target busy,
// either source no longer its snapshot or the partner's source not the pair
// text of the owner's. Then both texts move unchanged with both owners'
// summaries. Throws StoreError.
std::optional<Message> movePair(const PairKind& k, const PairOpening& o, const QString& target);

}  // namespace ordavia::locks
