#include "arranging/lessonmoverules.h"

#include "arranging/lessonmovetexts.h"
#include "arranging/lessonwrite.h"
#include "store/session.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::arranging {

namespace {

QVariant& dta(int cell) { return session().dta(cell); }

Table& areaOf(Owner owner) { return area(ownerTable(owner)); }

}  // namespace

LessonMoveRules::LessonMoveRules() : m_captions(GridCaptions::read(area(u"option"_s).row())) {}

std::optional<Message> LessonMoveRules::activate() {
    Table& teach = areaOf(Owner::Teacher);
    Table& stud = areaOf(Owner::Class);
    Table& room = areaOf(Owner::Room);
    m_code = dta(4).toString();
    if (!teach.eof()) teach.reread();
    m_teacherRecno = teach.recno();
    m_teacher = teach.row();
    m_lesson = slotAt(teach, Owner::Teacher, m_code);
    dta(57) = m_lesson;
    if (isFreeSlot(m_lesson) || kindOf(m_lesson) != u'7') return movetext::kNotALesson;

    const bool classFound = stud.locate(ownerKeyField(Owner::Class), firstPartyPart(m_lesson));
    m_classRecno = classFound ? stud.recno() : 0;
    m_class = classFound ? stud.row() : Record();
    dta(59) = slotAt(stud, Owner::Class, m_code);

    const bool roomFound = room.locate(ownerKeyField(Owner::Room), secondPartyPart(m_lesson));
    m_roomRecno = roomFound ? room.recno() : 0;
    m_room = roomFound ? room.row() : Record();
    dta(60) = slotAt(room, Owner::Room, m_code);

    m_rooms.clear();
    Table list(room.database(), u"room"_s, u"roomnd"_s);
    for (bool more = !list.eof(); more; more = list.next())
        m_rooms << RoomChoice{list.recno(), list.text(u"no_room"_s), list.text(u"name_room"_s)};
    return std::nullopt;
}

int LessonMoveRules::roomRow() const {
    for (qsizetype i = 0; i < m_rooms.size(); ++i)
        if (m_rooms[i].recno == m_roomRecno && m_roomRecno > 0) return int(i);
    return -1;
}

// The room picked is the chosen room even when another user deleted it
// since the list was read: its record number still reaches it, and the move
// then refuses it as deleted.
void LessonMoveRules::chooseRoom(int recno) {
    Table& room = areaOf(Owner::Room);
    if (room.go(recno)) {
        m_roomRecno = recno;
        m_room = room.row();
    } else if (Record row; Table::readRecord(room.database(), room.def(), recno, row, true)) {
        m_roomRecno = recno;
        m_room = row;
    } else {
        m_roomRecno = 0;
        m_room = Record();
    }
}

WeekView LessonMoveRules::week() const {
    const GridOwners owners{OwnerWeek::of(Owner::Teacher, m_teacher), OwnerWeek::of(Owner::Class, m_class),
                            OwnerWeek::of(Owner::Room, m_room)};
    WeekView view = drawWeek(lessonMoveGrid(), owners);
    markMovingCell(view, m_code, m_lesson);
    return view;
}

RowsPage LessonMoveRules::classRows() const {
    return classRowsPage(m_class, m_captions.classWord.value_or(QString()), u'C');
}

MoveResult LessonMoveRules::moveTo(const QString& target) {
    dta(58) = target;
    if (!isDayPeriodCode(target)) return {};
    Table& teach = areaOf(Owner::Teacher);
    Table& stud = areaOf(Owner::Class);
    Table& room = areaOf(Owner::Room);

    // A party of the move, tested in its turn: deleted by another user, or
    // not free at the target. A lesson whose class group or chosen room could
    // not be found has lost a partner: moving it would leave it in fewer than
    // three timetables, so it counts as changed by another user.
    auto party = [&](Owner owner, int recno) -> std::optional<Message> {
        Table& t = areaOf(owner);
        if (recno == 0) return movetext::kSourceChanged;
        if (!t.go(recno)) return ownerDeletedRefusal(owner);
        if (!isFreeSlot(slotAt(t, owner, target))) return movetext::kTargetBusy[int(owner)];
        return std::nullopt;
    };

    const auto refusal = inLessonWrite([&]() -> std::optional<Message> {
        if (auto r = party(Owner::Teacher, m_teacherRecno)) return r;
        if (auto r = party(Owner::Class, m_classRecno)) return r;
        if (auto r = party(Owner::Room, m_roomRecno)) return r;
        const QString roomCode = room.text(u"no_room"_s);
        if (!room.locate(ownerKeyField(Owner::Room), secondPartyPart(m_lesson))) {
            room.go(m_roomRecno);
            return movetext::kSourceChanged;
        }
        const int lessonRoom = room.recno();
        const QString roomSource = slotAt(room, Owner::Room, m_code);
        room.go(m_roomRecno);
        if (slotAt(teach, Owner::Teacher, m_code) != m_lesson ||
            slotAt(stud, Owner::Class, m_code) != dta(59).toString() || roomSource != dta(60).toString())
            return movetext::kSourceChanged;

        const auto texts = lessonTexts({subjectPart(m_lesson), teach.text(u"no_teach"_s), teach.text(u"name"_s),
                                        stud.text(u"name_stud"_s), roomCode});
        setSlotAt(teach, Owner::Teacher, target, texts[0]);
        setSlotAt(teach, Owner::Teacher, m_code, freeSlot());
        teach.write();
        setSlotAt(stud, Owner::Class, target, texts[1]);
        setSlotAt(stud, Owner::Class, m_code, freeSlot());
        stud.write();
        setSlotAt(room, Owner::Room, target, texts[2]);
        if (lessonRoom == m_roomRecno) {
            setSlotAt(room, Owner::Room, m_code, freeSlot());
            room.write();
        } else {
            // The lesson room loses only its source slot; its target slot is
            // neither tested nor written.
            room.write();
            room.go(lessonRoom);
            setSlotAt(room, Owner::Room, m_code, freeSlot());
            room.write();
            room.go(m_roomRecno);
        }
        rebuildLessonSummaries();
        return std::nullopt;
    });
    return {!refusal, refusal};
}

}  // namespace ordavia::arranging
