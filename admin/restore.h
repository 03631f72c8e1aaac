#pragma once

#include <QString>
#include <functional>

namespace ordavia::admin {

// One row of the restore's copy table: a data version the restore takes.
struct VersionRow {
    int version;    // in hundredths: 603 is 6.03
    QString named;  // the versions the conversion question names
    QString result;
    bool asks;  // whether the conversion question is asked
};
// The row of a version compared as a number with two decimals; null below
// 6.03 and above 6.10.
const VersionRow* versionRow(double version);
int hundredths(double version);

// A backup found in a folder: the program's own data database velmarin.db
// (preferred), else the table files of an older program, recognised by
// Open_kv.Dbf.
struct Backup {
    QString folder;    // with a closing "/"
    QString database;  // the folder's velmarin.db; empty for table files
    double version = 0;
};
// Reads the backup's data version. Throws StoreError (Damaged) naming the
// file and its fault.
Backup findBackup(const QString& folder);

// Restores `backup` into the data folder, all or nothing. With the data
// this program's alone: reads and checks the whole backup (every file its
// version needs, every record, memo and text, every mapped field), builds
// the result beside the live file from a copy of it (the backup's tables
// replaced, older versions converted; the live `open_kv` and print work
// tables kept; users' clear passwords stored hashed and their in-use marks
// cleared), checks it, closes every connection to the data and renames the
// result over velmarin.db. Nothing of the backup is left in the data folder.
// The data is left closed: the caller opens it again (opendata). Throws
// StoreError, the live file then unchanged: AccessDenied while another
// program has the data open, Damaged for a fault of the backup (its text
// names the file and the fault), the store's other failures.
void restoreBackup(const Backup& backup);

// Tests only: runs just before the result is renamed over the live file.
void setBeforeReplaceHook(std::function<void()> hook);

}  // namespace ordavia::admin
