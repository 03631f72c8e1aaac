#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <utility>

#include "store/table.h"

namespace ordavia::admin {

class TableFile;

// What a restore writes into the data, built in memory from the backup and
// checked whole before anything is written.
struct RestorePlan {
    // Tables whose rows are replaced whole, in this order.
    QList<std::pair<QString, QList<Record>>> tables;
    // Applied to the data folder's one `address` record (fields it leaves
    // alone keep the value the data folder held).
    std::function<void(Record& address)> address;
    // Applied to the rights string of every `login` row, the rows the
    // restore ends with (the backup's, or for 6.03 the data folder's own);
    // null leaves them as they are.
    std::function<QString(const QString& rights)> rights;
};

// The table files of one backup, by table ("teach" is the backup's
// teach.Dbf), each read and checked on first use. Throws StoreError
// (Damaged) naming the file and its fault, or a missing file.
using TableFiles = std::function<const TableFile&(const QString& table)>;

// A current table's rows from a table file of the current layout, taken
// field by field by name: a field the file lacks takes its blank, a key
// field must be there. Deleted records stay deleted, with "*" in `del`.
QList<Record> takeByName(const QString& table, const TableFile& file);
// A current address record's fields from such a file: the fields the file
// holds replace the record's, the others stay.
void takeAddressByName(Record& address, const TableFile& file);

// The data upgrades of older backups. Each adds to `plan` what its version
// needs beyond the tables of the current layout (which the restore takes by
// name): the rebuilt master tables from their old layouts, the school
// record's map and the rights strings. A mapped field missing from its file,
// or of a type or width that cannot carry its value, throws StoreError
// (Damaged) naming the file and the field.
void up603to608(const TableFiles& files, RestorePlan& plan);
void up604to608(const TableFiles& files, RestorePlan& plan);
void up605to608(const TableFiles& files, RestorePlan& plan);
void up606to608(const TableFiles& files, RestorePlan& plan);
void up607to608(const TableFiles& files, RestorePlan& plan);

// The rights string of 6.06 widened by the new position 49, granted.
QString widenedRights(const QString& old);
// The saved print texts a conversion writes where the old version had none.
QString defaultPortfolioLine(int line);                                      // nabteln1..12
QString defaultPeriodTotalText(const QString& family, const QString& part);  // "p_sumte2_", "_2"

}  // namespace ordavia::admin
