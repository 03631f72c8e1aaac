#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "store/database.h"
#include "store/slot.h"
#include "store/table.h"

namespace ordavia {

class Database;

// The nine characters a double-booking check compares: the room part
// (19-27) of a teacher's or class group's slot, the teacher part (10-18) of
// a room's. Nine blanks are empty and never compared.
QString comparedPart(Owner owner, const QString& slot);

// The fields that identify an owner on its line of a pair.
const QStringList& identificationFields(Owner owner);
// The line that names one owner of a pair: its identification (the values
// of identificationFields(), as stored), then the slot's subject and two
// parties untrimmed.
QString doubleBookingLine(Owner owner, const QStringList& identification, const QString& slot);

// The days and periods a run examines: day by day, periods `firstPeriod` to
// `lastPeriod` within each.
struct DayPeriodRange {
    int firstDay = 1, firstPeriod = 1, lastDay = 7, lastPeriod = 14;
};

// Two owners whose slots at one day-period name the same compared part.
struct DoubleBooking {
    int day = 0, period = 0;
    int firstRecno = 0, secondRecno = 0;
    QString firstSlot, secondSlot;
    QString firstLine, secondLine;  // as read when the pair was found
};

// A double-booking run over the live owners of one table, in the order
// `order`. It reads as it goes, without lock or copy: each day-period's
// slots when that day-period is examined, and again when the run goes on
// after a pair if the data has changed since that read (another user's
// commit, or a row of the table written here), so that what another user
// stores meanwhile counts in the comparisons that follow. Unchanged data is
// not read again: a run costs a step an owner at each day-period and a step
// a pair. Pairs at one day-period come (1st, 2nd), (1st, 3rd) ... (2nd,
// 3rd) ... in table order. Throws StoreError.
class DoubleBookingRun {
public:
    DoubleBookingRun(Database& db, Owner owner, const QString& order, DayPeriodRange range);
    // The next pair, or none once the range has been examined.
    std::optional<DoubleBooking> next();
    // The user has paused at the pair last found: the next call reads its
    // day-period again before it goes on, unless nothing has been stored
    // since it was read. Without a pause the run goes on from the read it has.
    void paused() { m_paused = true; }
    // How many times the run has read a day-period's slots.
    int reads() const { return m_reads; }
    // Called just before each read of a day-period's slots: the moment the
    // run starts work that takes time.
    void setBeforeRead(std::function<void()> step) { m_beforeRead = std::move(step); }

private:
    struct Slot {
        int recno;
        QString slot;
        QString part;
        QStringList identification;
    };
    void load();

    Database& m_db;
    Owner m_owner;
    QStringList m_tables;  // the owner table, whose changes make a read stale
    QString m_statementHead;
    DayPeriodRange m_range;
    int m_day, m_period;
    bool m_loaded = false;
    bool m_paused = false;
    int m_reads = 0;
    std::function<void()> m_beforeRead;
    // Where the data stood just before the slots were read: a commit that
    // comes between the stamp and the read makes the run read once more than
    // it needs, never once less.
    DataStamp m_stamp;
    QList<Slot> m_slots;
    // For each slot read, the place of the next one with the same compared
    // part (m_slots.size() for none): a run meets only the owners it pairs.
    QList<qsizetype> m_nextSame;
    qsizetype m_a = 0, m_b = 1;
    // The second owner of the last pair of m_a, where its group goes on
    // (-1 when m_a has no pair yet since the day-period was read).
    qsizetype m_lastB = -1;
};

}  // namespace ordavia
