#pragma once

// The type-1 period totals of teachers, class groups and rooms: one owner's
// week grouped into lesson rows (`getorder1`, `getorder2`) and the owner
// block those rows give in the listing.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

#include "printing/totals/listing.h"
#include "store/slot.h"

namespace ordavia {
class Record;
}

namespace ordavia::totals {

// One group of equal week: a record of the lesson-row table in use. Its
// parts are read in place in the week's slot texts, which must outlive it:
// a teacher's week opens dozens of groups.
struct LessonGroup {
    int vitee = 9;       // 0 lesson (kind 7), else the lock kind
    QStringView subj;    // slot 1-9
    QStringView middle;  // the middle key part: class (teacher, room) or teacher part (class group)
    QStringView cuse;    // name part, slot 29-41
    QChar judbab;    // kind character
    int sumpe = 0;
    std::array<int, 7> days{};
    // Class data of a lesson's class group (teacher and room lessons only).
    int group = 0;
    double orderstud = 0;
    QString leval;
    int n_order = 0;
};

// What a class group gives a lesson row of a teacher or a room: its place in the order.
struct ClassData {
    int group = 0;
    double orderstud = 0;
    QString leval;
    int n_order = 0;
};
using ClassIndex = QHash<QString, ClassData>;  // by the padded class code

}  // namespace ordavia::totals
// Texts and numbers only: a week's groups are moved by their memory.
Q_DECLARE_TYPEINFO(ordavia::totals::LessonGroup, Q_RELOCATABLE_TYPE);
namespace ordavia::totals {

// The four passes over one owner's 98 week (index 0 = day 1 period 1), for
// the kinds in `kinds` ("7145" teachers, "7246" class groups, "7356" rooms),
// in the order the groups are found; the groups read their parts in `week`.
QList<LessonGroup> groupWeek(Owner owner, const QStringList& week);
// The groups in listing order (`getordernd`): ascending sort class; for
// teachers and rooms the lessons then by their class group's `group` and
// `orderstud` (looked up in `classes`; missing ones stay 0); ties in found order.
QList<LessonGroup> listingOrder(Owner owner, QList<LessonGroup> groups, const ClassIndex& classes);

// The text a record holds in field `index`, without a copy where it holds a
// text (a record read from the store always does); any other value is
// converted into `spare`.
const QString& fieldText(const Record& row, int index, QString& spare);

// The owner text of each owner kind (`prestud` chooses the class word).
QString classWord(int prestud, bool trailingBlank);
QString teacherText(const Record& teacher);
QString typeOneOwnerText(Owner owner, const Record& row, int prestud);
// The stored week total (`sumte`, `sumst`) or, for a room, its filled week.
QString typeOneWeekTotal(Owner owner, const Record& row);

// The fields of an owner row that its block reads: the owner's text, its
// week total and its week. A build reads only these.
QStringList typeOneFields(Owner owner);

// The owner block of one marked owner of a type-1 listing.
void typeOneBlock(Listing& listing, Owner owner, const Record& row, int prestud, const ClassIndex& classes);

// " 3", or " -" for 0 on a day column of a lesson row.
QString countText(int n, bool dashForZero);

}  // namespace ordavia::totals
