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

// The automatic backup folder of `day`, with a trailing separator: the base
// set as `paths/backup` in the program folder's ordavia.ini, or the
// platform's ("C:/DUR_EV_610_" on Windows, ~/DUR_EV_610_ elsewhere), followed
// by the day, the month and the Buddhist-era year as ddmmyyyy.
QString autoBackupFolder(const QDate& day);

// Creates `folder` when it does not exist; StoreError 202 when it cannot.
void makeFolder(const QString& folder);

}  // namespace ordavia
