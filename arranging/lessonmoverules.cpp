#include "arranging/lessonmoverules.h"

#include "arranging/lessonmovetexts.h"
#include "arranging/lessonwrite.h"
#include "store/session.h"
#include "store/slotwrite.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::arranging {

namespace {

QVariant& dta(int cell) { return session().dta(cell); }

Table& areaOf(Owner owner) { return area(ownerTable(owner)); }

constexpr Owner kOwners[3] = {Owner::Teacher, Owner::Class, Owner::Room};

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
    const std::array<int, 3> recnos{m_teacherRecno, m_classRecno, m_roomRecno};

    const auto refusal = inLessonWrite([&]() -> std::optional<Message> {
        // The parties in turn, each found and free at the target: the
        // teacher, the class group, the chosen room. Then the lesson room,
        // found again by its code, and the three source slots as the
        // activation read them.
        SlotWrite w(u'7');
        std::array<int, 3> rows{};
        for (Owner o : kOwners) {
            rows[int(o)] = w.row(o, recnos[int(o)]);
            w.expect(rows[int(o)], target, freeSlot());
        }
        const int lessonRoom = w.rowByCode(Owner::Room, secondPartyPart(m_lesson));
        w.expect(rows[int(Owner::Teacher)], m_code, m_lesson);
        w.expect(rows[int(Owner::Class)], m_code, dta(59).toString());
        w.expect(lessonRoom, m_code, dta(60).toString());
        w.read(rows[int(Owner::Teacher)], u"no_teach"_s);
        w.read(rows[int(Owner::Teacher)], u"name"_s);
        w.read(rows[int(Owner::Class)], u"name_stud"_s);
        w.read(rows[int(Owner::Room)], u"no_room"_s);
        if (const auto r = w.check()) {
            // A lesson whose class group or chosen room could not be found
            // has lost a partner: moving it would leave it in fewer than
            // three timetables, so it counts as changed by another user.
            if (r->gone)
                return r->row == lessonRoom || recnos[int(r->owner)] == 0 ? movetext::kSourceChanged
                                                                          : ownerDeletedRefusal(r->owner);
            return r->dayPeriod == target ? movetext::kTargetBusy[int(r->owner)] : movetext::kSourceChanged;
        }
        // The lesson leaves its three source slots; with another room chosen,
        // the lesson room loses only its source slot and the chosen room
        // takes only the target.
        putLesson(w, rows, target,
                  lessonTexts({subjectPart(m_lesson), w.stored(rows[0], u"no_teach"_s), w.stored(rows[0], u"name"_s),
                               w.stored(rows[1], u"name_stud"_s), w.stored(rows[2], u"no_room"_s)}));
        w.put(rows[int(Owner::Teacher)], m_code, freeSlot());
        w.put(rows[int(Owner::Class)], m_code, freeSlot());
        w.put(lessonRoom, m_code, freeSlot());
        w.write();
        return std::nullopt;
    });
    return {!refusal, refusal};
}

}  // namespace ordavia::arranging
