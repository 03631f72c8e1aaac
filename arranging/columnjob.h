#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>
#include <array>
#include <memory>
#include <optional>

#include "shell/platform.h"
#include "store/slot.h"

namespace ordavia {
class Database;
class DataFolderHold;
class ExclusiveDataUse;
}  // namespace ordavia

namespace ordavia::arranging {

// Insert an empty period column at n, or delete column n, in every day of
// every teacher, class group and room.
enum class ColumnAction { Insert = 1, Delete = 2 };

// The column the job looks at: 14 for an insert (it must be free to take
// what moves right), n for a delete.
int scannedColumn(ColumnAction action, int n);

// A non-empty slot of the scanned column whose kind no table holds: the job
// clears it and names it afterwards.
struct ForeignSlot {
    Owner owner = Owner::Teacher;
    QString code;       // the owner's code as stored
    QString dayPeriod;  // "714"
    bool operator==(const ForeignSlot&) const = default;
};

// What a job found and did.
struct ColumnJobResult {
    bool blocked = false;
    // The rows of the blocking lists chk14te, chk14st, chk14ro, in scan order.
    std::array<QList<QVariantMap>, 3> rows;
    QList<ForeignSlot> foreign;
};

// The whole-data job of a period-column insert or delete. While the job
// lives the data is this program's alone (the folder hold turned exclusive):
// it is refused, with nothing read, while any other program has the data
// open. run() then scans the live teachers, class groups and rooms in their
// index orders, days 1..7, and when no slot of kinds 1..7 stands in the
// scanned column shifts every live owner's days; the scan's clearing of
// foreign-kind slots and the shift are one write transaction, so a failure
// anywhere leaves every slot as it was. The blocking lists are written to
// this computer's work tables after the commit. Summaries, `option` and
// deleted owners are never touched.
class ColumnJob {
public:
    // Throws StoreError(AccessDenied) while another program has the data open.
    ColumnJob(Database& data, Database& local, DataFolderHold& hold);
    ~ColumnJob();
    ColumnJob(const ColumnJob&) = delete;
    ColumnJob& operator=(const ColumnJob&) = delete;

    // `n` 1..13 (14 moves nothing). Throws StoreError, OutOfRange for a
    // column outside 1..14; nothing of the data is changed then.
    ColumnJobResult run(ColumnAction action, int n);

private:
    Database& m_data;
    Database& m_local;
    std::unique_ptr<ExclusiveDataUse> m_alone;
};

// The one message naming the foreign-kind slots cleared, an information,
// none when there are none.
std::optional<ordavia::Message> foreignSlotsMessage(const QList<ForeignSlot>& foreign);

// The blocking lists' tables: teachers, class groups, rooms.
QString blockingTable(Owner owner);

}  // namespace ordavia::arranging
