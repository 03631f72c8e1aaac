/*
 * Composes and takes apart the fixed-width text of one period in a week of 7 days by 14 periods,
 * and maps each period to the table field that holds it. The kind character decides whose weeks
 * carry an entry: kindOwners lists those owners, makeSlot writes the text as one of them sees it,
 * and partnerKey reads the other parties back by position. makeSlot and partnerKey must therefore
 * agree on the offsets. Field names and places are worked out on first use and kept for later
 * calls.
 */
#include "store/slot.h"

#include <QSqlQuery>
#include <array>

#include "store/database.h"
#include "store/schema.h"
#include "store/text.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia {

QChar tableLetter(Owner owner) {
    switch (owner) {
        case Owner::Teacher:
            return u'T';
        case Owner::Class:
            return u'S';
        case Owner::Room:
            return u'R';
        case Owner::Subject:
            return u' ';
    }
    return u'T';
}

QString ownerTable(Owner owner) {
    switch (owner) {
        case Owner::Teacher:
            return u"teach"_s;
        case Owner::Class:
            return u"stud"_s;
        case Owner::Room:
            return u"room"_s;
        case Owner::Subject:
            return u"subj"_s;
    }
    return {};
}

QString ownerKeyField(Owner owner) {
    switch (owner) {
        case Owner::Teacher:
            return u"no_teach"_s;
        case Owner::Class:
            return u"name_stud"_s;
        case Owner::Room:
            return u"no_room"_s;
        case Owner::Subject:
            return u"subject"_s;
    }
    return {};
}

// Numbers the week from 1, day by day: day 2, period 3 gives (2 - 1) * 14 + 3 = 17, and day 7,
// period 14 gives 98.
int slotIndex(int day, int period) { return (day - 1) * 14 + period; }

QString slotField(Owner owner, int day, int period) { return tableLetter(owner) + dayPeriodCode(day, period); }

QString slotFieldAt(Owner owner, int index) {
    // The names made once: every read of a week names its 98 fields.
    static const std::array<QStringList, 3> names{slotFieldNames(tableLetter(Owner::Teacher)),
                                                  slotFieldNames(tableLetter(Owner::Class)),
                                                  slotFieldNames(tableLetter(Owner::Room))};
    // The owner's enum value picks the list, so the lists above must stand in enum order. Slots
    // count from 1, list entries from 0.
    const int at = int(owner);
    if (at >= 0 && at < int(names.size()) && index >= 1 && index <= kSlotCount) return names[at][index - 1];
    // A Subject or an index outside the week has no ready name, so slotIndex is inverted: 17 gives
    // day 16 / 14 + 1 = 2 and period 16 % 14 + 1 = 3.
    return slotField(owner, (index - 1) / 14 + 1, (index - 1) % 14 + 1);
}

// Entry i - 1 of a list is the place of slot i, or -1 where the table lacks that field. The
// reference stays valid for the whole run.
const QList<int>& slotFieldIndices(Owner owner) {
    // Found once: a build reads the 98 slots of every owner by place.
    static const std::array<QList<int>, 3> places = [] {
        std::array<QList<int>, 3> out;
        for (Owner o : {Owner::Teacher, Owner::Class, Owner::Room}) {
            const TableDef& def = tableDef(ownerTable(o));
            for (int i = 1; i <= kSlotCount; ++i) out[int(o)] << def.fieldIndex(slotFieldAt(o, i));
        }
        return out;
    }();
    static const QList<int> none;
    return owner == Owner::Subject ? none : places[int(owner)];
}

bool isFreeSlot(const QString& slot) { return isBlank(slot); }

QString freeSlot() { return QString(kSlotWidth, u' '); }

// Kinds 1 to 3 stand in one week, 4 to 6 in two and 7 in all three. Any other character, 8
// included, stands in none, so kindOwners returns an empty list for it.
bool kindStandsIn(QChar kind, Owner owner) {
    switch (owner) {
        case Owner::Teacher:
            return kind == u'1' || kind == u'4' || kind == u'5' || kind == u'7';
        case Owner::Class:
            return kind == u'2' || kind == u'4' || kind == u'6' || kind == u'7';
        case Owner::Room:
            return kind == u'3' || kind == u'5' || kind == u'6' || kind == u'7';
        case Owner::Subject:  // the subject codes hold no week
            break;
    }
    return false;
}

QList<Owner> kindOwners(QChar kind) {
    QList<Owner> out;
    for (Owner o : {Owner::Teacher, Owner::Class, Owner::Room})
        if (kindStandsIn(kind, o)) out << o;
    return out;
}

// These are the kinds that stand in a teacher's week, so a change here must be matched in
// kindStandsIn.
bool kindBindsTeacher(QChar kind) { return kind == u'1' || kind == u'4' || kind == u'5' || kind == u'7'; }

QString kindName(QChar kind) {
    switch (kind.unicode()) {
        case u'1':
            return u"Lock คาบครู"_s;
        case u'2':
            return u"Lock คาบนักเรียน"_s;
        case u'3':
            return u"Lock คาบห้องเรียน"_s;
        case u'4':
            return u"Lock คาบครูกับนักเรียน"_s;
        case u'5':
            return u"Lock คาบครูกับห้องเรียน"_s;
        case u'6':
            return u"Lock คาบนักเรียนกับห้องเรียน"_s;
        case u'7':
            return u"จัดตารางสอน"_s;
        case u'8':
            return u"รวมทุกคาบที่เหลือ"_s;
        default:
            return {};
    }
}

QString kindShort(QChar kind) {
    switch (kind.unicode()) {
        case u'1':
            return u"Lock ครู"_s;
        case u'2':
            return u"Lock นักเรียน"_s;
        case u'4':
            return u"Lock ครู-นักเรียน"_s;
        case u'5':
            return u"Lock ครู-ห้องเรียน"_s;
        case u'6':
            return u"Lock นักเรียน-ห้องเรียน"_s;
        case u'7':
            return u"จัดตารางสอน"_s;
        case u'8':
            return u"รวมทุกคาบที่เหลือ"_s;
        default:
            return {};
    }
}

// The inner fit limits the code to four characters and the outer one widens it to nine, the room a
// party takes in a slot.
QString teacherPart(const QString& code) { return fit(fit(code, 4), 9); }

// The result has 41 characters: subject 9, first party 9, second party 9, kind 1, name 13. The
// week's own owner is left out, so a class's slot holds teacher and room.
QString makeSlot(Owner owner, QChar kind, const QString& subject, const SlotParties& p) {
    const bool bound = kindBindsTeacher(kind);
    const QString teacher = bound ? teacherPart(p.teacher) : fit(p.teacher, 9);
    // Without a bound teacher, the nine characters of p.teacher are repeated here, and four blanks
    // fill them up to the 13 of a name.
    const QString name = bound ? fit(p.teacherName, 13) : fit(p.teacher, 9) + u"    "_s;
    QString first;
    QString second;
    switch (owner) {
        case Owner::Teacher:
            first = p.clazz;
            second = p.room;
            break;
        case Owner::Class:
            first = teacher;
            second = p.room;
            break;
        case Owner::Room:
            first = teacher;
            second = p.clazz;
            break;
        case Owner::Subject:  // the subject codes hold no week
            break;
    }
    return fit(subject, 9) + fit(first, 9) + fit(second, 9) + kind + name;
}

// `from` and `to` must differ, since a slot does not hold its own owner's key. The class is the
// party that moves: offset 9 in a teacher's slot, 18 in a room's. Keys keep their padding.
QString partnerKey(Owner from, const QString& slot, Owner to) {
    switch (to) {
        case Owner::Teacher:
            return slot.mid(9, 4);
        case Owner::Class:
            return from == Owner::Teacher ? slot.mid(9, 9) : slot.mid(18, 9);
        case Owner::Room:
            return slot.mid(18, 9);
        case Owner::Subject:  // the subject codes hold no week
            break;
    }
    return {};
}

bool lineIsRealCode(Database& data, Owner party, const QString& line) {
    // Teacher codes are compared on four characters, as partnerKey cuts them, and the other keys
    // on nine.
    const QString key = party == Owner::Teacher ? fit(line, 9).left(4) : fit(line, 9);
    // The code as stored padded, or as another program may have stored it.
    QSqlQuery r = data.exec(u"SELECT count(*) FROM \"%1\" WHERE delmark = 0 AND \"%2\" IN (?, ?)"_s.arg(
                                ownerTable(party), ownerKeyField(party)),
                            {key, rtrim(key)});
    return data.nextRow(r) && r.value(0).toInt() > 0;
}

}  // namespace ordavia
