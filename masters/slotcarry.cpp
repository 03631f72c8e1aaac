#include "masters/slotcarry.h"

#include <array>
#include <memory>

#include "masters/masterdescriptor.h"
#include "store/database.h"
#include "store/table.h"
#include "store/text.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::masters {

namespace {

constexpr std::array<Owner, 3> kOwners{Owner::Teacher, Owner::Class, Owner::Room};

// What a slot of one owner names of the three parties, as the partner texts
// need them: each 9 characters, the name part 13.
struct Parties {
    QString teacher;
    QString clazz;
    QString room;
    QString name;
};

// The teacher carries its own code and first name; a class group or room
// carries its own code beside the other parts of its slot as they stand.
Parties partiesOf(Owner owner, const QString& slot, const QString& code, const QString& teacherName) {
    switch (owner) {
        case Owner::Teacher:
            return {teacherPart(code), firstPartyPart(slot), secondPartyPart(slot), fit(teacherName, 13)};
        case Owner::Class:
            return {firstPartyPart(slot), fit(code, 9), secondPartyPart(slot), namePart(slot)};
        case Owner::Room:
            return {firstPartyPart(slot), secondPartyPart(slot), fit(code, 9), namePart(slot)};
        case Owner::Subject:  // the subject codes hold no week
            break;
    }
    return {};
}

// The slot text `owner` holds for a lesson or lock naming `p`: the two other
// parties in the order teacher, class group, room.
QString slotFor(Owner owner, const QString& subject, QChar kind, const Parties& p) {
    switch (owner) {
        case Owner::Teacher:
            return subject + p.clazz + p.room + kind + p.name;
        case Owner::Class:
            return subject + p.teacher + p.room + kind + p.name;
        case Owner::Room:
            return subject + p.teacher + p.clazz + kind + p.name;
        case Owner::Subject:  // the subject codes hold no week
            break;
    }
    return {};
}

bool mirrors(const QString& partnerSlot, const QString& slot) {
    return subjectPart(partnerSlot) == subjectPart(slot) && kindOf(partnerSlot) == kindOf(slot);
}

// The owner tables of one job, opened once, each positioned per lookup.
class Grids {
public:
    explicit Grids(Database& db) {
        for (Owner o : kOwners) m_tables[int(o)] = std::make_unique<Table>(db, ownerTable(o));
    }
    Table& of(Owner o) { return *m_tables[int(o)]; }

private:
    std::array<std::unique_ptr<Table>, 3> m_tables;
};

// Finds the partner of slot `index` of `owner` in table `to`; answers false
// when there is none (then nothing is written for it) and reports a partner
// that does not mirror the slot.
bool partnerReady(Grids& grids, Owner owner, const QString& slot, Owner to, int index, QList<Message>& faults,
                  bool reportFree) {
    Table& partner = grids.of(to);
    if (!partner.locate(ownerKeyField(to), partnerKey(owner, slot, to))) return false;
    const QString held = partner.text(slotFieldAt(to, index));
    if (mirrors(held, slot)) return true;
    if (reportFree || !isFreeSlot(held)) faults << faultySlotMessage(to, partner.text(ownerKeyField(to)), index);
    return false;
}

// Visits every teacher, then every class group, then every room not deleted,
// while `visit` answers true.
template <typename Visit>
void forEachLiveOwner(Database& db, Visit visit) {
    for (Owner o : kOwners) {
        Table t(db, ownerTable(o));
        for (bool more = t.first(); more; more = t.next())
            if (!visit(o, t)) return;
    }
}

// Rewrites every filled slot of the owner `recno` and its mirroring
// partners: `ownText` gives the owner's slot afterwards, `partnerText` each
// partner's. A slot of a foreign kind is made free and reported; the
// partners are left alone. `reportFree`: a free partner is reported too.
template <typename OwnText, typename PartnerText>
QList<Message> rewriteSlots(Database& db, Owner owner, int recno, bool reportFree, OwnText ownText,
                            PartnerText partnerText) {
    QList<Message> faults;
    Grids grids(db);
    Table& own = grids.of(owner);
    if (!own.go(recno)) return faults;
    const QString code = own.text(ownerKeyField(owner));
    const QString name = owner == Owner::Teacher ? own.text(u"name"_s) : QString();
    for (int index = 1; index <= kSlotCount; ++index) {
        const QString field = slotFieldAt(owner, index);
        const QString slot = own.text(field);
        if (isFreeSlot(slot)) continue;
        const QChar kind = kindOf(slot);
        if (!kindStandsIn(kind, owner)) {
            own.set(field, freeSlot());
            faults << faultySlotMessage(owner, code, index);
            continue;
        }
        const Parties p = partiesOf(owner, slot, code, name);
        own.set(field, ownText(slot, p));
        for (Owner to : kindOwners(kind)) {
            if (to == owner || !partnerReady(grids, owner, slot, to, index, faults, reportFree)) continue;
            Table& partner = grids.of(to);
            partner.set(slotFieldAt(to, index), partnerText(to, slot, p));
            partner.write();
        }
    }
    own.write();
    return faults;
}

}  // namespace

QList<Message> carryOwnerCode(Database& db, Owner owner, int recno) {
    return rewriteSlots(
        db, owner, recno, true,
        [owner](const QString& slot, const Parties& p) {
            if (owner == Owner::Teacher) return slotFor(owner, subjectPart(slot), kindOf(slot), p);
            // A lock of this owner alone repeats its teacher line as its name part.
            if (kindOwners(kindOf(slot)).size() == 1)
                return QString(slot.left(27) + kindOf(slot) + firstPartyPart(slot) + u"    "_s);
            return slot;
        },
        [](Owner to, const QString& slot, const Parties& p) {
            return slotFor(to, subjectPart(slot), kindOf(slot), p);
        });
}

QList<Message> clearOwnerSlots(Database& db, Owner owner, int recno) {
    return rewriteSlots(
        db, owner, recno, false, [](const QString&, const Parties&) { return freeSlot(); },
        [](Owner, const QString&, const Parties&) { return freeSlot(); });
}

bool subjectStandsInSlots(Database& db, const QString& subject) {
    const QString code = fit(subject, 9);
    bool found = false;
    forEachLiveOwner(db, [&](Owner o, Table& t) {
        for (int index = 1; index <= kSlotCount && !found; ++index) {
            const QString slot = t.text(slotFieldAt(o, index));
            found = !isFreeSlot(slot) && subjectPart(slot) == code;
        }
        return !found;
    });
    return found;
}

void renameSubjectInSlots(Database& db, const QString& oldCode, const QString& newCode) {
    const QString from = fit(oldCode, 9);
    const QString to = fit(newCode, 9);
    forEachLiveOwner(db, [&](Owner o, Table& t) {
        for (int index = 1; index <= kSlotCount; ++index) {
            const QString field = slotFieldAt(o, index);
            const QString slot = t.text(field);
            if (!isFreeSlot(slot) && subjectPart(slot) == from) t.set(field, to + slot.mid(9));
        }
        t.write();
        return true;
    });
}

}  // namespace ordavia::masters
