#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace ordavia {

class Database;

// The data database of a data folder: `folder` + "velmarin.db". The folder is
// taken as given, so a folder typed without its closing separator names no file.
QString dataFile(const QString& folder);

// True when `folder` holds the school's data: how a workstation recognises
// the server's data folder. The data database with its `address` table
// passes, and so does a data database that cannot be read now (damaged, or
// held by another user while the user gave up waiting): it is the folder, and
// the start-up test of its files says what is wrong with it.
bool holdsSchoolData(const QString& folder);

// The required file set: the data database holding every table of the data
// folder. Answers what is missing ("velmarin.db" or table names); empty when
// all is there. The database is opened as the program opens its data, so a
// journal left by a writer that died is rolled back, and another user's lock
// is waited for. Throws StoreError for a database that cannot be read:
// Damaged for a damaged file or one that is no database, GaveUp when the
// user stopped waiting, the store's other failures.
QStringList missingDataFiles(const QString& folder);

// Removes what a job killed midway left in the data folder `folder` of the
// open data `data`, each by its exact name: the restore's data under
// construction (velmarin.restore.db, its ".part" and their journals), and a
// journal beside velmarin.db that is not hot (empty, or its header zeroed).
// That journal is looked at only under the write lock, so that no running
// writer's journal is touched; while another writer holds the lock it stays
// for a later start. Runs under this program's shared hold of the folder,
// so no whole-data job is running. A file that cannot be removed stays;
// throws StoreError only when the write lock cannot be asked for.
void removeLeftovers(Database& data, const QString& folder);

// The automatic backup folder of `day`, with a trailing separator: the base
// set as `paths/backup` in the program folder's ordavia.ini, or the
// platform's ("C:/DUR_EV_610_" on Windows, ~/DUR_EV_610_ elsewhere), followed
// by the day, the month and the Buddhist-era year as ddmmyyyy.
QString autoBackupFolder(const QDate& day);

// Creates `folder` when it does not exist; StoreError 202 when it cannot.
void makeFolder(const QString& folder);

}  // namespace ordavia
