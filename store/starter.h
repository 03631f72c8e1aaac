#pragma once

#include <QString>

namespace ordavia {

class Database;

// The rights string of a new user: every right but the supervisor's own.
QString defaultRights();
// "ติดตั้งและเข้าทำงานครั้งแรก": the first-start marker of `prtemp2`.
QString firstStartMarker();

struct InstallSettings {
    QString school;
    QString supervisorPassword;
    QString userPassword;  // the starter user's, and the initial one of new users
};

// A new start: one teacher, one class group and one room with the starter
// values, written into `data` inside the caller's write transaction.
// `newSubjects` empties the subject codes and leaves "กก.อ.".
void writeNewStartMasters(Database& data, bool newSubjects);

// Lays down a program folder: local.db with the machine's tables, and
// DATA/velmarin.db with every data table and its shipped rows. Refuses, with
// StoreError and nothing changed, when either database exists already.
void installProgramFolder(const QString& programFolder, const InstallSettings& settings);

}  // namespace ordavia
