/*
 * Builds the slot texts of a pair and writes both halves in one go. A half names the other two
 * parties, so helpers unpack it into SlotParties, and makeSlot packs those again from either
 * owner's side. Adding, changing and moving follow one pattern inside inSlotWrite: name the rows,
 * state what each slot must hold, check, put the new texts, write. A failed check leaves its
 * message in `refusal` and returns before anything is put; an empty result means the write went
 * through.
 */
#include "locks/pairrules.h"

#include "locks/locktexts.h"
#include "store/session.h"
#include "store/slotwrite.h"
#include "store/storeerror.h"
#include "store/table.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::locks {

namespace {

// Pads or cuts to exactly nine characters: "A1" gains seven blanks, and a text of twelve keeps its
// first nine.
QString fit9(const QString& line) { return line.leftJustified(9, u' ', true); }

Database& dataFolder() {
    Session& s = session();
    if (!s.data) throw StoreError(StoreError::DatabaseNotOpen, u"ยังไม่ได้เปิดฐานข้อมูล"_s);
    return *s.data;
}

// Returns a reference, so the same lookup serves to read a party and to set it. Subject shares the
// room's field and must not be passed as a party of its own.
QString& partyOf(SlotParties& p, Owner owner) {
    switch (owner) {
        case Owner::Teacher:
            return p.teacher;
        case Owner::Class:
            return p.clazz;
        case Owner::Room:
            break;
        case Owner::Subject:  // the subject codes hold no week
            break;
    }
    return p.room;
}

// The parties a half names, read back from its two party parts and its
// name part, with the half's own owner `code` put in.
SlotParties partiesOf(const PairKind& k, Owner side, const QString& slot, const QString& code) {
    SlotParties p;
    const QString first = firstPartyPart(slot);
    const QString second = secondPartyPart(slot);
    // The two parts hold the parties in the order teacher, class, room, with the half's own owner
    // left out. A class group's half therefore starts with the teacher and ends with the room.
    switch (side) {
        case Owner::Teacher:
            p.clazz = first;
            p.room = second;
            break;
        case Owner::Class:
            p.teacher = first;
            p.room = second;
            break;
        case Owner::Room:
            p.teacher = first;
            p.clazz = second;
            break;
        case Owner::Subject:  // the subject codes hold no week
            break;
    }
    // For a kind that binds no teacher the name part is not taken as a teacher's name, and
    // teacherName stays empty.
    if (kindBindsTeacher(k.kind)) p.teacherName = namePart(slot);
    partyOf(p, side) = code;
    return p;
}

Message ownerDeleted(Owner owner) { return lockKind(owner).deleted; }
// The action is the index into `changed`, so that list must keep the order of LockAction.
Message ownerChanged(Owner owner, LockAction action) { return lockKind(owner).changed[int(action)]; }

}  // namespace

// `side` must be one of the two owners; the free-line party would get the first owner as its
// partner.
Owner partnerOf(const PairKind& k, Owner side) { return side == k.owners[0] ? k.owners[1] : k.owners[0]; }

QString partnerCode(const PairKind& k, Owner side, const QString& slot) {
    return partnerKey(side, slot, partnerOf(k, side));
}

// changePair() and movePair() compare this text with the partner's slot to tell that both halves
// belong to one entry. The first 28 characters are made for the partner's side, and the name part
// is copied from `slot`.
QString pairText(const PairKind& k, Owner side, const QString& slot, const QString& code) {
    // Both halves hold the same positions 29-41, whatever stands there: a
    // label followed by other text is not rebuilt as a new pair would be.
    return makeSlot(partnerOf(k, side), k.kind, subjectPart(slot), partiesOf(k, side, slot, code)).left(28) +
           namePart(slot);
}

// The two owners and the free line are three different parties, so together they fill every party
// field. addPair() calls this once for each side with the same values, and only `side` changes the
// result.
QString newHalf(const PairKind& k, Owner side, const QString& subject, const QString& line,
                const std::array<QString, 2>& codes, const QString& teacherName) {
    SlotParties p;
    partyOf(p, k.owners[0]) = codes[0];
    partyOf(p, k.owners[1]) = codes[1];
    partyOf(p, k.freeLine) = fit9(line);
    p.teacherName = teacherName;
    return makeSlot(side, k.kind, fit9(subject), p);
}

QString freeLineOf(const PairKind& k, Owner side, const QString& slot) {
    // The empty code lands in the field of `side`, which is an owner and so never the free line
    // read next.
    SlotParties p = partiesOf(k, side, slot, {});
    return fit9(partyOf(p, k.freeLine));
}

// Record 0 also covers a partner table that is not open. movePair() tests for that 0, so it must
// not be replaced by another marker.
int partnerRecno(const PairKind& k, Owner side, const QString& slot) {
    const Owner partner = partnerOf(k, side);
    if (!isOpen(ownerTable(partner))) return 0;
    Table& t = area(ownerTable(partner));
    return t.locate(ownerKeyField(partner), partnerCode(k, side, slot)) && !t.eof() ? t.recno() : 0;
}

Message partnerMissingForMove(const PairKind& k) {
    return {u"ข้อมูล"_s + lockKind(k.owners[0]).word + u"ถูกเปลี่ยนโดยผู้ใช้ท่านอื่น ไม่สามารถย้ายคาบได้"_s,
            locktext::kMoveRefusedTitle, Icon::Warning};
}

bool pairLineTaken(const PairKind& k, const QString& line) {
    // The room text of a teacher with a class group moves no room: that
    // screen's room viewer shows the room the screen was opened on.
    if (k.freeLine == Owner::Room) return lineIsRealCode(dataFolder(), k.freeLine, fit9(line));
    return partyLineTaken(k.freeLine, line);
}

std::optional<Message> addPair(const PairKind& k, const PairOpening& o, const QString& subject, const QString& line) {
    std::optional<Message> refusal;
    inSlotWrite([&] {
        SlotWrite w(k.kind);
        // Braced initialisers run from left to right, so the first owner's row is asked for first,
        // in the same order as the expectations below.
        const std::array<int, 2> rows{w.row(k.owners[0], o.recno[0]), w.row(k.owners[1], o.recno[1])};
        for (int s = 0; s < 2; ++s) w.expect(rows[s], o.dayPeriod, o.snapshot[s]);
        if (const auto r = w.check()) {
            refusal = r->gone ? ownerDeleted(r->owner) : ownerChanged(r->owner, LockAction::Add);
            return true;
        }
        for (int s = 0; s < 2; ++s)
            w.put(rows[s], o.dayPeriod, newHalf(k, k.owners[s], subject, line, o.code, o.teacherName));
        w.write();
        return false;
    });
    return refusal;
}

std::optional<Message> changePair(const PairKind& k, const PairOpening& o, Owner side, LockAction action,
                                  const QString& subject, const QString& line) {
    // `side` must be an owner of the pair: sideOf() gives -1 for the free line, which is no index
    // into the snapshots.
    const int s = k.sideOf(side);
    const Owner partner = partnerOf(k, side);
    const QString& snapshot = o.snapshot[s];
    std::optional<Message> refusal;
    inSlotWrite([&] {
        SlotWrite w(k.kind);
        const int own = w.row(side, o.recno[s]);
        // The partner is looked up by the code in the snapshot, not by its record number in `o`,
        // so only the values of `side` in `o` need to be filled.
        const int other = w.rowByCode(partner, partnerCode(k, side, snapshot));
        w.expect(other, o.dayPeriod, pairText(k, side, snapshot, o.code[s]));
        w.expect(own, o.dayPeriod, snapshot);
        if (const auto r = w.check()) {
            // A partner gone is a partner changed: its record is not found.
            refusal = r->owner == side && r->gone ? ownerDeleted(side) : ownerChanged(r->owner, action);
            return true;
        }
        if (action == LockAction::Delete) {
            w.put(own, o.dayPeriod, freeSlot());
            w.put(other, o.dayPeriod, freeSlot());
        } else {
            // An edit starts from the parties of the snapshot and replaces the free line alone.
            // Both halves come from the same `p`, so they cannot differ in subject, line or name.
            SlotParties p = partiesOf(k, side, snapshot, o.code[s]);
            partyOf(p, k.freeLine) = fit9(line);
            w.put(own, o.dayPeriod, makeSlot(side, k.kind, fit9(subject), p));
            w.put(other, o.dayPeriod, makeSlot(partner, k.kind, fit9(subject), p));
        }
        w.write();
        return false;
    });
    return refusal;
}

std::optional<Message> movePair(const PairKind& k, const PairOpening& o, const QString& target) {
    const Owner first = k.owners[0];
    const Owner second = k.owners[1];
    const QString& source = o.dayPeriod;
    std::optional<Message> refusal;
    inSlotWrite([&] {
        // The owner's own tests come before the partner's.
        SlotWrite probe(k.kind);
        // A SlotWrite of its own gives the first owner's answer before the missing partner is
        // tested below. Moving a pair onto its own day-period is refused here too, as that slot
        // still holds the pair.
        probe.expect(probe.row(first, o.recno[0]), target, freeSlot());
        if (const auto r = probe.check()) {
            refusal = r->gone ? ownerDeleted(first) : lockKind(first).targetBusy;
            return true;
        }
        // A half with no partner is never moved alone.
        if (o.recno[1] == 0) {
            refusal = locktext::kSourceChanged;
            return true;
        }
        SlotWrite w(k.kind);
        const int a = w.row(first, o.recno[0]);
        const int b = w.row(second, o.recno[1]);
        // The first owner's target is not listed again, as the probe has found it free within this
        // same inSlotWrite call. The partner's target stands before the sources, so a busy target
        // is reported ahead of a changed source.
        w.expect(b, target, freeSlot());
        w.expect(a, source, o.snapshot[0]);
        w.expect(b, source, o.snapshot[1]);
        // Nor is a half together with the half of another entry.
        w.expect(b, source, pairText(k, first, o.snapshot[0], o.code[0]));
        // The partner has expectations at two day-periods, so the day-period tells a busy target
        // from a changed source. A failure of the first owner can only concern its source by now.
        if (const auto r = w.check()) {
            if (r->gone)
                refusal = ownerDeleted(r->owner);
            else if (r->owner == second && r->dayPeriod == target)
                refusal = lockKind(second).targetBusy;
            else
                refusal = locktext::kSourceChanged;
            return true;
        }
        // The snapshots are put back as they were taken, not rebuilt with makeSlot, so text it
        // would word differently survives the move. All four puts come before the single write,
        // which keeps the halves together.
        w.put(a, target, o.snapshot[0]);
        w.put(a, source, freeSlot());
        w.put(b, target, o.snapshot[1]);
        w.put(b, source, freeSlot());
        w.write();
        return false;
    });
    return refusal;
}

}  // namespace ordavia::locks
