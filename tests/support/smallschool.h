#pragma once

// The small school of the tests, beside the starter records of a new start
// (teacher 0101 "เริ่มต้น", class group 1/1, room 111, subject กก.อ.):
// teachers 0401 สมศักดิ์ ใจดี and 0502 ประสิทธิ์ศักดิ์ชัย มีสุข (a first name
// of 18 characters), class groups ม.1/2 (group 1, room 222) and ม.2/1
// (group 2, room 333), rooms 222 and 333, subjects ค21101 คณิตศาสตร์ and
// ว21101 วิทยาศาสตร์. Its lessons and locks are placed by the tests that want
// them, through the store, as another computer writes them.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "store/slot.h"
#include "store/starter.h"

namespace ordavia {
class Database;
}

namespace ordavia::test {

// The settings the school is installed with.
InstallSettings schoolSettings();

struct SchoolRow {
    QString table;
    QVariantMap values;
};

// Every row of the small school, in the order they are appended.
const QList<SchoolRow>& smallSchool();

// The first teacher, class group and room with only their codes, names and
// orders (no title, surname, home room or room name): the owners of the
// master-data cases, whose other fields start empty.
QList<SchoolRow> firstOwnersPlain();

// Appends `rows` in one write transaction.
void writeRows(Database& db, const QList<SchoolRow>& rows);
inline void writeSmallSchool(Database& db) { writeRows(db, smallSchool()); }

// The key field of a master table: no_teach, name_stud, no_room, subject.
QString keyField(const QString& table);
// The record number of the live row whose key holds `code`; 0 when none.
int recnoOf(Database& db, const QString& table, const QString& code);
inline int recnoOf(Database& db, Owner owner, const QString& code) { return recnoOf(db, ownerTable(owner), code); }
// Writes fields of the live row whose key holds `code`, in one write.
void putRow(Database& db, const QString& table, const QString& code, const QVariantMap& values);
inline void putOwner(Database& db, Owner owner, const QString& code, const QVariantMap& values) {
    putRow(db, ownerTable(owner), code, values);
}
// Marks the live row deleted, in one write, as pack would find it.
void removeRow(Database& db, const QString& table, const QString& code);
inline void removeOwner(Database& db, Owner owner, const QString& code) { removeRow(db, ownerTable(owner), code); }

// The slot at `dayPeriod` ("101".."714") of one owner, or of the three
// owners of a lesson (teacher, class group, room) in one write.
void putSlot(Database& db, Owner owner, const QString& code, const QString& dayPeriod, const QString& text);
// The lesson (kind 7) of `teacher`, first name `name` as the slots hold it,
// with class group `clazz` in `room`.
void placeLesson(Database& db, const QString& teacher, const QString& name, const QString& clazz, const QString& room,
                 const QString& dayPeriod, const QString& subject);

// Teachers 0601.. (first names ครู1..) beside the small school's, in one write.
void addTeachers(Database& db, int n);
// Only the owners of `codes` carry the mark `markField` ("#"), in one write.
void markOnly(Database& db, Owner owner, const QString& markField, const QStringList& codes);

// The school's week, the longest texts its screens show: at 101 the lesson
// of 0502 (ว21101) with ม.1/2 in 222; at 103 a teacher's lock of 0502
// (kind 5, "ประชุม" in 222) and a lock of ม.1/2 with room 222 (kind 6,
// "ลูกเสือ" by ครูพิเศษ). Written in one write.
void placeSchoolWeek(Database& db);

}  // namespace ordavia::test
