/*
 * Works on one owner's slot in three ways: it judges what may be done there, builds the text of a
 * lock, and writes or moves that lock. Both write functions take the owner from the current row of
 * its work area, so the caller must have the right record current. Inside the transaction they
 * state what they expect, check it, and only then put the new texts. A refusal is handed out of
 * the lambda through a local variable and returned, so the caller can show it after the
 * transaction has ended.
 */
#include "locks/lockrules.h"

#include "locks/locktexts.h"
#include "store/session.h"
#include "store/slotwrite.h"
#include "store/storeerror.h"
#include "store/table.h"
#include "store/text.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::locks {

namespace {

// Pads and also cuts, so the result has exactly nine characters: "ABCD" gains five blanks, and a
// line of eleven loses its last two.
QString fit9(const QString& line) { return line.leftJustified(9, u' ', true); }

Database& dataFolder() {
    Session& s = session();
    if (!s.data) throw StoreError(StoreError::DatabaseNotOpen, u"ยังไม่ได้เปิดฐานข้อมูล"_s);
    return *s.data;
}

}  // namespace

LockMode lockMode(const LockKind& k, const QString& slot) {
    if (isFreeSlot(slot)) return LockMode::Add;
    return kindOf(slot) == k.kind ? LockMode::Own : LockMode::View;
}

QString slotOf(const Record& row, Owner owner, const QString& dayPeriod) {
    if (!row.def() || row.recno() == 0) return freeSlot();
    const QString slot = row.text(QString(tableLetter(owner)) + dayPeriod);
    // The fixed width lets the text be compared whole with a snapshot and cut at fixed offsets,
    // even when the field came back shorter.
    return slot.leftJustified(kSlotWidth, u' ', true);
}

QString existingHeading(const LockKind& k, const Record& owner, const QString& slot) {
    // A free slot is looked up under a blank kind, so its heading comes from whatever label is
    // listed for the blank code.
    const QChar kind = isFreeSlot(slot) ? u' ' : kindOf(slot);
    for (const auto& [code, label] : k.kindLabels)
        if (code == kind) {
            const QString name = k.owner == Owner::Teacher ? u"name"_s : ownerKeyField(k.owner);
            return alltrim(owner.def() ? owner.text(name) : QString()) + u" > "_s + label;
        }
    return {};
}

bool lineTaken(const LockKind& k, int n, const QString& line) {
    const LockLine& kindLine = k.lines[n];
    return kindLine.party && partyLineTaken(*kindLine.party, line);
}

bool partyLineTaken(Owner party, const QString& line) {
    const QString text = fit9(line);
    const bool taken = lineIsRealCode(dataFolder(), party, text);
    if (isOpen(ownerTable(party))) {
        Table& t = area(ownerTable(party));
        // A teacher is located by the first four characters alone, so "ABCD" and five blanks is
        // searched as "ABCD"; the other parties use all nine.
        const QString key = party == Owner::Teacher ? text.left(4) : text;
        if (!taken || !t.locate(ownerKeyField(party), key)) t.first();
    }
    return taken;
}

QString lockSlotText(const LockKind& k, const std::array<QString, 3>& lines, const QString& teacherName) {
    SlotParties p;
    switch (k.owner) {
        case Owner::Teacher:
            p = {.teacher = {}, .clazz = fit9(lines[1]), .room = fit9(lines[2]), .teacherName = teacherName};
            break;
        case Owner::Class:
            p = {.teacher = fit9(lines[1]), .clazz = {}, .room = fit9(lines[2]), .teacherName = {}};
            break;
        case Owner::Room:
            p = {.teacher = fit9(lines[1]), .clazz = fit9(lines[2]), .room = {}, .teacherName = {}};
            break;
        case Owner::Subject:  // the subject codes hold no week
            break;
    }
    return makeSlot(k.owner, k.kind, fit9(lines[0]), p);
}

std::optional<Message> writeLock(const LockKind& k, LockAction action, const QString& dayPeriod,
                                 const QString& snapshot, const std::array<QString, 3>& lines) {
    const int recno = area(ownerTable(k.owner)).recno();
    std::optional<Message> refusal;
    inSlotWrite([&] {
        SlotWrite w(k.kind);
        const int row = w.row(k.owner, recno);
        w.expect(row, dayPeriod, snapshot);
        // A teacher lock carries the first name as it is stored now.
        if (k.owner == Owner::Teacher) w.read(row, u"name"_s);
        // Nothing has been put yet at this point, so returning here leaves the slot as the other
        // user left it.
        if (const auto r = w.check()) {
            refusal = r->gone ? k.deleted : k.changed[int(action)];
            return true;
        }
        const QString name = k.owner == Owner::Teacher ? w.stored(row, u"name"_s) : QString();
        // A delete writes an empty slot and ignores `lines`.
        w.put(row, dayPeriod, action == LockAction::Delete ? freeSlot() : lockSlotText(k, lines, name));
        w.write();
        return false;
    });
    return refusal;
}

std::optional<Message> moveLock(const LockKind& k, const QString& source, const QString& snapshot,
                                const QString& target) {
    const int recno = area(ownerTable(k.owner)).recno();
    std::optional<Message> refusal;
    inSlotWrite([&] {
        SlotWrite w(k.kind);
        const int row = w.row(k.owner, recno);
        w.expect(row, target, freeSlot());
        w.expect(row, source, snapshot);
        if (const auto r = w.check()) {
            // The day-period reported by the check picks the message. With source and target the
            // same cell, the lock standing there fails the empty test, and the move is refused as
            // a busy target.
            refusal = r->gone ? k.deleted : r->dayPeriod == target ? k.targetBusy : locktext::kSourceChanged;
            return true;
        }
        // The check has just matched the snapshot with the stored source, so it can be written as
        // it is. Both cells belong to one write, which keeps the lock from being doubled or lost.
        w.put(row, target, snapshot);
        w.put(row, source, freeSlot());
        w.write();
        return false;
    });
    return refusal;
}

void reReadOwner(Owner owner) {
    if (!isOpen(ownerTable(owner))) return;
    Table& t = area(ownerTable(owner));
    // One row back and forward again reads the row afresh; a row deleted
    // meanwhile is passed over to the one after it.
    if (t.previous())
        t.next();
    else
        t.first();
    if (t.eof()) t.first();
}

}  // namespace ordavia::locks
