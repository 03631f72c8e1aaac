#pragma once

#include <QString>

namespace ordavia {

class Database;
class DataFolderHold;

// The backup file set of a folder: its data database `folder` + "velmarin.db".
QString backupFile(const QString& folder);

// The one backup copy, run by the backup screen, by pack and reindex and by
// the exit backup. With the data this program's alone (the folder hold
// exclusive for the copy), makes `folder` when missing and writes one
// consistent copy of the data database into it: under a temporary name,
// renamed to velmarin.db only when complete, with no journal beside it.
// Other files in the folder stay as they are. A copy refused or failed
// leaves no new velmarin.db: an older one stays whole, and a folder the copy
// made is removed again. What a copy killed midway left (its partial file
// and journal, wherever it wrote) is removed by the next copy. Throws StoreError: AccessDenied while another
// program has the data open, BadPath when the folder cannot be made, the
// copy's own failures (a full or write-protected disk among them).
void backupCopy(Database& data, DataFolderHold& hold, const QString& folder);

}  // namespace ordavia
