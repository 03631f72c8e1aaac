#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace ordavia {

class Database;
class DataFolderHold;

// The data is this program's alone while this lives: the folder hold turns
// exclusive, and back to shared when it goes, however the job ends.
class ExclusiveDataUse {
public:
    // Throws StoreError(AccessDenied) while any other program has the data open.
    explicit ExclusiveDataUse(DataFolderHold& hold);
    ~ExclusiveDataUse();
    ExclusiveDataUse(const ExclusiveDataUse&) = delete;
    ExclusiveDataUse& operator=(const ExclusiveDataUse&) = delete;

private:
    DataFolderHold& m_hold;
};

// What pack and reindex did to one table.
struct PackedTable {
    QString table;
    int removed = 0;     // rows marked deleted, removed for good
    int renumbered = 0;  // rows that took a lower record number
};

// The tables whose deleted rows pack removes, in the order it handles them.
QStringList packedTables();
// Every table whose indexes pack rebuilds, in that order: the packed ones,
// then `login`, then this computer's `getorder` and `srup_subj1`.
QStringList reindexedTables();

// Pack and reindex. With the data this program's alone, and inside one write
// transaction, removes the rows marked deleted of subj, teach, stud and room
// for good, renumbers the rows left 1..n in their record order (contents and
// order kept) and rebuilds every index of those tables and of `login`, whose
// rows are never removed or renumbered. A failure anywhere rolls all of it
// back, leaving the tables as they were. Then, in the program folder's
// `local` (skipped when null), rebuilds the indexes of `getorder` and of
// `srup_subj1` when that table exists. Answers one entry per packed table.
// Throws StoreError: AccessDenied while another program has the data open,
// any store failure of the job.
QList<PackedTable> packAndReindex(Database& data, Database* local, DataFolderHold& hold);

}  // namespace ordavia
