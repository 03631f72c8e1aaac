#include "arranging/lessonwrite.h"

#include "arranging/sloteditortexts.h"
#include "store/database.h"
#include "store/session.h"
#include "store/summary.h"
#include "store/table.h"

namespace ordavia::arranging {

namespace {

std::function<void()>& rebuildHook() {
    static std::function<void()> hook;
    return hook;
}

std::function<void(const std::optional<Message>&)>& writeEndHook() {
    static std::function<void(const std::optional<Message>&)> hook;
    return hook;
}

int ownerCell(Owner owner) { return int(owner) + 1; }

}  // namespace

std::array<QString, 3> lessonTexts(const LessonParts& p) {
    const SlotParties parties{p.teacherCode.left(4), p.classCode, p.roomCode, p.teacherName};
    return {makeSlot(Owner::Teacher, u'7', p.subject, parties), makeSlot(Owner::Class, u'7', p.subject, parties),
            makeSlot(Owner::Room, u'7', p.subject, parties)};
}

QString slotAt(const Table& table, Owner owner, const QString& code) {
    if (table.eof()) return freeSlot();
    return table.text(tableLetter(owner) + code);
}

void setSlotAt(Table& table, Owner owner, const QString& code, const QString& text) {
    table.set(tableLetter(owner) + code, text);
}

void rebuildLessonSummaries() {
    if (rebuildHook()) {
        rebuildHook()();
        return;
    }
    chk_pe_te();
    chk_pe_st();
}

void setSummaryRebuild(std::function<void()> rebuild) { rebuildHook() = std::move(rebuild); }

Message ownerDeletedRefusal(Owner owner) {
    Table& t = area(ownerTable(owner));
    t.first();
    session().dta(ownerCell(owner)) = t.recno();
    return editortext::kDeleted[int(owner)];
}

std::optional<Message> inLessonWrite(const std::function<std::optional<Message>()>& body) {
    try {
        WriteTransaction w(*session().data);
        auto refusal = body();
        if (writeEndHook()) writeEndHook()(refusal);
        if (refusal)
            w.rollback();
        else
            w.commit();
        return refusal;
    } catch (...) {
        for (Owner o : {Owner::Teacher, Owner::Class, Owner::Room}) {
            Table& t = area(ownerTable(o));
            if (!t.eof()) t.reread();
        }
        throw;
    }
}

void setLessonWriteEnd(std::function<void(const std::optional<Message>&)> hook) { writeEndHook() = std::move(hook); }

void writeLesson(const QString& code, const std::array<QString, 3>& texts) {
    for (Owner o : {Owner::Teacher, Owner::Class, Owner::Room}) {
        Table& t = area(ownerTable(o));
        setSlotAt(t, o, code, texts[int(o)]);
        t.write();
    }
    rebuildLessonSummaries();
}

}  // namespace ordavia::arranging
