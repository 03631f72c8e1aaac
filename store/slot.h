#pragma once

#include <QList>
#include <QString>

namespace ordavia {

class Database;

// The three kinds of owner of a week grid, and the subject codes, which a
// printout marks like owners but which hold no week.
enum class Owner { Teacher, Class, Room, Subject };

inline constexpr int kSlotWidth = 41;
inline constexpr int kSlotCount = 98;

QChar tableLetter(Owner owner);      // T, S, R; a blank for the subject codes
QString ownerTable(Owner owner);     // teach, stud, room, subj
QString ownerKeyField(Owner owner);  // no_teach, name_stud, no_room, subject

// Day 1..7, period 1..14.
int slotIndex(int day, int period);  // 1..98, day-major
QString slotField(Owner owner, int day, int period);
QString slotFieldAt(Owner owner, int index);  // index 1..98
// The places of slots 1..98 among the fields of the owner's table (none
// for the subject codes): for reading a week by position.
const QList<int>& slotFieldIndices(Owner owner);

// Parts of a 41-character slot text.
inline QString subjectPart(const QString& slot) { return slot.mid(0, 9); }
inline QString firstPartyPart(const QString& slot) { return slot.mid(9, 9); }
inline QString secondPartyPart(const QString& slot) { return slot.mid(18, 9); }
inline QChar kindOf(const QString& slot) { return slot.size() > 27 ? slot[27] : QChar(u' '); }
inline QString namePart(const QString& slot) { return slot.mid(28, 13); }
bool isFreeSlot(const QString& slot);
QString freeSlot();

// Which tables a kind stands in, and whether it binds a teacher (then the
// teacher appears by code and the name part holds the teacher's first name).
bool kindStandsIn(QChar kind, Owner owner);
QList<Owner> kindOwners(QChar kind);
bool kindBindsTeacher(QChar kind);
QString kindName(QChar kind);   // "Lock คาบครู" ...
QString kindShort(QChar kind);  // "Lock ครู" ... the tooltip of a summary row

// What a slot names. `teacher` is a teacher code for kinds that bind a
// teacher and a free line otherwise; `teacherName` is the first name.
struct SlotParties {
    QString teacher;
    QString clazz;
    QString room;
    QString teacherName;
};
// The slot text of `owner` for a lesson or lock of `kind`.
QString makeSlot(Owner owner, QChar kind, const QString& subject, const SlotParties& parties);
// A teacher code as it stands in a party part: 4 characters and 5 blanks.
QString teacherPart(const QString& code);

// The code of the partner owner of a mirrored slot (kinds 4 to 7).
QString partnerKey(Owner from, const QString& slot, Owner to);

// The free-line rule: true when a typed line equals a real code of the
// party's table (a room code, a class code, or a teacher code in its first 4
// characters) among records not deleted.
bool lineIsRealCode(Database& data, Owner party, const QString& line);

}  // namespace ordavia
