#pragma once

#include <QString>

class QWidget;

namespace ordavia::admin {

// What the backup and the restore screens share about backup folders. A
// folder travels as its path with "/" separators and a closing "/"; the
// boxes show it as this computer writes it (shownFolder).

// The folder `address.bakrestore` remembers, as a path; empty when it names
// no existing folder. Reads the data folder's record as it now stands.
QString rememberedFolder();
// Writes `shown` (cut at 100 characters) into `address.bakrestore`, waiting
// for the record's lock. Throws StoreError.
void rememberFolder(const QString& shown);

// `shown` (a box's text, trimmed) as a path with a closing "/"; empty for an
// empty text.
QString folderPath(const QString& shown);
// True when the data folder is `folder` or lies beneath it, the canonical
// paths compared without regard to letter case.
bool holdsDataFolder(const QString& folder);
// The file of `folder` named `name` without regard to letter case (its real
// path); empty when there is none.
QString fileIn(const QString& folder, const QString& name);
// The folder picker of the backup and the restore screens: starts in the
// folder `shown` names when it exists, else at the root (made the working
// folder, as the picker leaves it); answers the picked folder as a path, or
// empty when the picker was cancelled.
QString pickBackupFolder(const QString& shown);
// True when `folder` holds a backup: velmarin.db or Open_kv.Dbf.
bool holdsBackup(const QString& folder);

// Shows the screen's wait text `label` and the wait cursor for as long as
// it lives; a message of a failure comes after it has gone.
class WaitShown {
public:
    explicit WaitShown(QWidget* label);
    ~WaitShown();
    WaitShown(const WaitShown&) = delete;
    WaitShown& operator=(const WaitShown&) = delete;

private:
    QWidget* m_label;
};

}  // namespace ordavia::admin
