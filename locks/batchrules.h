#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QVector>
#include <array>
#include <functional>
#include <optional>

#include "locks/batchkind.h"
#include "store/message.h"

namespace ordavia {
class Record;
}

// The rules of the screens that treat many owners at once, without a
// window. Each works on the work area of the kind's owner table (its current
// row, its order) in the session; the marks are `get` of the shared table,
// so every computer sees them. Every write waits until granted and throws
// StoreError when the store fails, with nothing of the failed step stored.
namespace ordavia::locks {

inline constexpr QChar kMarked = u'#';
bool isMarked(const Record& row);

// The live owners in the kind's order, all of them or the marked ones only,
// as stored now. The work area does not move.
QList<Record> batchRows(const BatchKind& k, bool markedOnly);
QVector<int> markedRecnos(const BatchKind& k);

// Storing the current row of the list (its mark and its edits) when a cell
// is left, changed or not: refused, and the row read afresh, when another
// computer changed it since it was read or deleted it.
std::optional<Message> storeBatchRow(const BatchKind& k);
// Every owner marked (true) or cleared, in one write.
void setAllMarks(const BatchKind& k, bool marked);
// Marks, in one write, every owner whose `field` passes the prefix rule for
// `typed` (a leading blank counts); a box of blanks marks nothing. Marks are
// only added. Answers how many owners passed.
int markByPrefix(const BatchKind& k, const QString& field, const QString& typed);

// What the three lines of page 2 ask for.
enum class BatchLines { Write, AskDelete, BlankSubject };
BatchLines batchLines(const std::array<QString, 3>& lines);
// The day-period code of the chosen day and period names: the first day
// (1..7) and the first period (1..14) of the week settings so named, the
// blanks that fill the names aside.
QString batchDayPeriod(const Record& option, const QString& day, const QString& period);

// The lock batch: every marked owner in order, each decided in a write of
// its own (re-read; deleted: passed over; empty: written in write mode with
// its summaries; the kind's own lock: asked about with no write open, then
// written in a second write if the slot still holds what was asked about;
// a refused kind: its refusal; anything else passed over). `tell` shows the
// questions and refusals and answers true for OK. A question answered
// Cancel skips that owner. The work area ends on the first marked owner.
// `deleting` clears the kind's own locks instead (the lines are then blank).
// `settled`, when given, gathers the owners decided and is passed over on
// the next run with the same set: a run after a failure goes on from the
// owner it failed on.
void runLockBatch(const BatchKind& k, const QString& dayPeriod, const std::array<QString, 3>& lines, bool deleting,
                  const Ask& tell, QSet<int>* settled = nullptr);
// The field batch: `field` of every marked live owner takes `text` over the
// field's full width, all in one write.
void runFieldBatch(const BatchKind& k, const QString& field, const QString& text);
// Runs once per owner the field batch writes, inside its write (tests make
// it fail midway); an empty function removes it.
void setFieldBatchStep(std::function<void(int recno)> step);

// The texts of the lock batch that name the owner.
Message batchQuestion(const BatchKind& k, const QString& name, const QString& slot);
Message batchChanged(const BatchKind& k, const QString& name);
std::optional<Message> batchRefusal(const BatchKind& k, const QString& name, QChar kind);

}  // namespace ordavia::locks
