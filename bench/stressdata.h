#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <utility>

#include "bench/stresslog.h"
#include "store/slot.h"

namespace ordavia {
class Database;
}

namespace ordavia::bench {

// The live owners of one table, in the table's key order.
struct OwnerList {
    QList<int> recnos;
    QHash<QString, int> byCode;  // the code as stored (teacher codes 4 characters)
    QHash<int, QString> codeOf;
};

// What the stress writers work on, the same in every writer for one seed:
// every owner, the owners and periods they pick from (all of the school's
// week, or with `hot` a few of each), and the subject codes.
struct StressPlan {
    std::array<OwnerList, 3> owners;  // by Owner
    std::array<QList<int>, 3> crowd;  // the owners the writers pick, by Owner
    QList<int> subjects;
    QStringList cells;         // day-period codes the writers pick
    QStringList week;          // every day-period code of the school's week
    QHash<int, int> homeRoom;  // class group's record number -> its home room's

    const OwnerList& of(Owner o) const { return owners[int(o)]; }
    const QList<int>& picked(Owner o) const { return crowd[int(o)]; }
};
StressPlan planStress(Database& data, std::uint32_t seed, bool hot);

// Every slot of every live owner, by SlotChange::key().
using SlotModel = QHash<QString, QString>;
SlotModel readSlots(Database& data);

// Slots that hold a lesson (kind 7) that does not stand alike in its
// teacher's, class group's and room's timetables, one text each.
QStringList halfLessons(const SlotModel& held, const StressPlan& plan);

// Replays the logged writes, sorted in stamp order, against `start`: a write
// committed only over the slots its rule required (no lost update), a
// refusal only when a slot differed, and what a refusal found is what the
// replay holds. `uncertain` names the last logged writes of killed writers,
// which may or may not have committed: both are tried. The replay must end
// equal to `final`.
struct ReplayResult {
    QStringList failures;
    int slotsCompared = 0;
    QStringList uncertainOutcomes;  // "writer 3 write 120: committed" ...
};
ReplayResult replay(const SlotModel& start, const QList<WriteLine>& lines, const QSet<std::pair<int, int>>& uncertain,
                    const SlotModel& final);

// The summaries as stored against a full rebuild (getsrup, rolled back): one
// text per field that differs.
QStringList summaryDifferences(Database& data);

// PRAGMA integrity_check: "ok" or what it reports.
QString integrityCheck(Database& data);

// The owner whose table holds a slot field (T305, S305, R305).
Owner ownerOfField(const QString& field);

// A slot's place for messages: "T305 of teacher 0401".
QString describeSlot(const QString& key, const StressPlan& plan);

}  // namespace ordavia::bench
