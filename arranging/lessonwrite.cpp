/*
 * Builds a lesson's three matching slot texts and runs lesson writes as one unit. A caller passes
 * its checks and puts as the body of inLessonWrite, which turns a refusal into a rollback and then
 * lets the end hook see the outcome.
 */
#include "arranging/lessonwrite.h"

#include "arranging/sloteditortexts.h"
#include "store/session.h"
#include "store/slotwrite.h"
#include "store/table.h"

namespace ordavia::arranging {

namespace {

// A local static is built on first use, so the hook can be set at any time during start-up.
std::function<void(const std::optional<Message>&)>& writeEndHook() {
    static std::function<void(const std::optional<Message>&)> hook;
    return hook;
}

// Owners count from 0 and their cells from 1, so the teacher's is dta(1).
int ownerCell(Owner owner) { return int(owner) + 1; }

constexpr Owner kOwners[3] = {Owner::Teacher, Owner::Class, Owner::Room};

}  // namespace

std::array<QString, 3> lessonTexts(const LessonParts& p) {
    const SlotParties parties{p.teacherCode.left(4), p.classCode, p.roomCode, p.teacherName};
    return {makeSlot(Owner::Teacher, u'7', p.subject, parties), makeSlot(Owner::Class, u'7', p.subject, parties),
            makeSlot(Owner::Room, u'7', p.subject, parties)};
}

QString slotAt(const Table& table, Owner owner, const QString& code) {
    // An owner that was not found reads as free instead of failing.
    if (table.eof()) return freeSlot();
    return table.text(tableLetter(owner) + code);
}

void putLesson(SlotWrite& write, const std::array<int, 3>& rows, const QString& code,
               const std::array<QString, 3>& texts) {
    for (Owner o : kOwners) write.put(rows[int(o)], code, texts[int(o)]);
}

void setSummaryRebuild(std::function<void()> rebuild) { setSlotWriteRebuild(std::move(rebuild)); }

Message ownerDeletedRefusal(Owner owner) {
    Table& t = area(ownerTable(owner));
    t.first();
    session().dta(ownerCell(owner)) = t.recno();
    return editortext::kDeleted[int(owner)];
}

std::optional<Message> inLessonWrite(const std::function<std::optional<Message>()>& body) {
    std::optional<Message> refusal;
    inSlotWrite(
        [&] {
            // Kept outside the lambda because the end hook and the caller both need it afterwards.
            refusal = body();
            return refusal.has_value();
        },
        [&](bool) {
            if (writeEndHook()) writeEndHook()(refusal);
        });
    return refusal;
}

void setLessonWriteEnd(std::function<void(const std::optional<Message>&)> hook) { writeEndHook() = std::move(hook); }

}  // namespace ordavia::arranging
