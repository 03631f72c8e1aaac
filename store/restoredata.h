#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>

#include "store/table.h"

namespace ordavia {

class Database;

// The store's side of a restore: reading a backup's data database without
// trusting it, building the restored data beside the live file, and putting
// it in the live file's place in one step.

// Every row of each table of `tables` in the data database `file` (deleted
// rows included, in record order, with their record numbers), as records of
// the schema. The file is opened read-only in SQLite's defensive mode and
// its integrity is checked first; every column of the schema must be there
// and every value must fit its field, as in a backup this program made.
// Throws StoreError (Damaged) naming the file and, in Thai, the fault: an
// empty file, one cut short, damaged or no database, a copy taken while a
// write was under way (its journal beside it), a table or a column missing,
// a text longer than its field, text in a number field, a text Windows-874
// cannot hold (naming table, field and record).
QMap<QString, QList<Record>> readBackupDatabase(const QString& file, const QStringList& tables);
// `open_kv.version` of that file, read the same way.
double backupDatabaseVersion(const QString& file);

// Replaces every row of `table` in `db` with `rows` (their record numbers
// and deleted marks kept; a record number 0 takes the next one). Runs inside
// the caller's write.
void replaceRows(Database& db, const QString& table, const QList<Record>& rows);

// Builds the restored data under the name `built`: a copy of `live`, then
// `change` run on it inside one write transaction, then an integrity check.
// A failure removes `built` and throws.
void buildRestoredData(Database& live, const QString& built, const std::function<void(Database&)>& change);

// Puts `built` in the place of the data database `live` in one rename. The
// caller has closed every connection to `live`; a journal left beside it is
// removed first, so it can never be played into the new file. Throws
// StoreError when the rename fails (the live file then stays as it was).
void replaceDataFile(const QString& built, const QString& live);

}  // namespace ordavia
