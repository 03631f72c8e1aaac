/*
 * Fills a made-up school with a clash-free week of timetables drawn from a seed, then stores it in
 * four database tables. planSchool runs one Planner per campus on its own School and joins the
 * parts. Within a run the teachers, rooms and class groups come first, because locks and lessons
 * address them by list index; lessons then take what the locks left free. Both book through put,
 * which writes one entry into the grid of each owner of its kind, so the grids agree. The random
 * choices share one Dice per campus, so the order of the draws shapes the result. writeSchool
 * replaces the rows of the tables it fills.
 */
#include "bench/school.h"

#include <QSet>
#include <QSqlQuery>
#include <algorithm>
#include <functional>
#include <stdexcept>

#include "bench/dice.h"
#include "bench/schooldata.h"
#include "store/database.h"
#include "store/slot.h"
#include "store/table.h"
#include "store/text.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::bench {

namespace {

// A day spans 14 indices however many periods are taught: slot 30 is day 2, at offset 2.
int dayOf(int slot) { return slot / 14; }

// Plans one campus. Needs an empty School and a single run, because room and class indices are
// counted from zero and special rooms are expected from index 80 on.
class Planner {
public:
    // `mark` tells the codes of one campus of a larger school from the
    // others' (none for the first).
    Planner(School& school, std::uint32_t seed, QString mark) : m_s(school), m_dice(seed), m_mark(std::move(mark)) {
        // Offsets from kPeriods up to 13 are left out of each day, so pickSlot and placeLesson,
        // which scan this list, cannot book them.
        for (int d = 0; d < kDays; ++d)
            for (int p = 0; p < kPeriods; ++p) m_week << d * 14 + p;
    }

    void run() {
        makeMasters();
        makeLocks();
        makeLessons();
    }

private:
    void makeMasters();
    void makeLocks();
    void makeLessons();
    void placeLesson(int cls, const QString& subject, Place place, int teacher, int& daysUsed);

    bool teacherFree(int t, int slot) const { return isFreeSlot(m_s.teachers[t].grid[slot]); }
    bool classFree(int c, int slot) const { return isFreeSlot(m_s.classes[c].grid[slot]); }
    bool roomFree(int r, int slot) const { return isFreeSlot(m_s.rooms[r].grid[slot]); }

    // Draws among all periods of the week that pass ok. A lock has no fallback, so an empty choice
    // ends the planning; placeLesson tries colleagues before it gives up.
    int pickSlot(const std::function<bool(int)>& ok) {
        QList<int> candidates;
        for (int slot : m_week)
            if (ok(slot)) candidates << slot;
        if (candidates.isEmpty()) throw std::runtime_error("no free period left for a lock");
        return m_dice.pick(candidates);
    }

    // Writes one lesson or lock into every table its kind names; a party the
    // kind does not bind (index -1) is a free line.
    void put(int slot, QChar kind, const QString& subject, int t, int c, int r, const QString& teacherLine = {},
             const QString& classLine = {}, const QString& roomLine = {});

    // Not owned: the School must outlive the planner, which writes into it directly.
    School& m_s;
    Dice m_dice;
    QString m_mark;
    QList<int> m_week;                 // slot indices 0..97 of the school's week
    // In the order of departments(), so one index addresses both lists.
    QList<QList<int>> m_deptTeachers;  // per department, teacher indices
    // In the order of m_s.classes.
    QList<int> m_homeroom;             // per class group, its room index
    // Class and room codes are held as fit() returns them for 9 characters, the form in which put
    // compares a free line.
    QSet<QString> m_teacherCodes, m_classCodes, m_roomCodes;
};

// An index of -1 is allowed only for a party that kindOwners(kind) leaves out. The caller must
// have found the period free for every owner, since an occupied cell throws, and owners handled
// before it are then already written.
void Planner::put(int slot, QChar kind, const QString& subject, int t, int c, int r, const QString& teacherLine,
                  const QString& classLine, const QString& roomLine) {
    // The free-line rule: a line never equals a real code of its party.
    if ((t < 0 && m_teacherCodes.contains(fit(teacherLine, 4))) ||
        (c < 0 && m_classCodes.contains(fit(classLine, 9))) || (r < 0 && m_roomCodes.contains(fit(roomLine, 9))))
        throw std::logic_error("a free line equals a real code");
    SlotParties p;
    p.teacher = t >= 0 ? m_s.teachers[t].code : teacherLine;
    p.teacherName = t >= 0 ? m_s.teachers[t].name : QString();
    p.clazz = c >= 0 ? m_s.classes[c].code : classLine;
    p.room = r >= 0 ? m_s.rooms[r].code : roomLine;
    // Each owner's cell gets its own text, because makeSlot is told whose grid it is for, but all
    // are built from the same parties.
    for (Owner owner : kindOwners(kind)) {
        const int index = owner == Owner::Teacher ? t : owner == Owner::Class ? c : r;
        if (index < 0) throw std::logic_error("a mirrored entry lacks one of its owners");
        QString& cell = owner == Owner::Teacher ? m_s.teachers[index].grid[slot]
                        : owner == Owner::Class ? m_s.classes[index].grid[slot]
                                                : m_s.rooms[index].grid[slot];
        if (!isFreeSlot(cell)) throw std::logic_error("double booking");
        cell = makeSlot(owner, kind, subject, p);
    }
    // Counts entries, not cells: a lock mirrored in two grids adds one. The kind must be a digit,
    // as it is the index here.
    ++m_s.entries[kind.digitValue()];
}

void Planner::makeMasters() {
    QList<std::pair<QString, bool>> names;  // first name, male
    for (const auto& n : maleFirstNames()) names << std::pair{n, true};
    for (const auto& n : femaleFirstNames()) names << std::pair{n, false};
    m_dice.shuffle(names);
    // Each name is used up once, moving on across the departments. Together they must not ask for
    // more teachers than the two lists hold, because at() does not wrap.
    int next = 0;
    for (const Department& dept : departments()) {
        QList<int> members;
        for (int k = 1; k <= dept.teachers; ++k) {
            const auto& [name, male] = names.at(next++);
            PlannedTeacher t;
            // On a marked campus the mark and the last letter of the department code stand before
            // the number: mark ข and teacher 7 give ข, that letter, then 07.
            t.code = (m_mark.isEmpty() ? dept.code : m_mark + dept.code.right(1)) +
                     QString::number(k).rightJustified(2, u'0');
            // The field holds a title: about 8 in 100 men get the acting second lieutenant's rank,
            // the others Mr, and women are split evenly between Mrs and Miss.
            t.sex =
                male ? (m_dice.percent(8) ? u"ว่าที่ร้อยตรี"_s : u"นาย"_s) : (m_dice.percent(50) ? u"นาง"_s : u"นางสาว"_s);
            t.presex = u"ครู"_s;
            t.name = name;
            t.surname = m_dice.pick(surnames());
            t.part = dept.name;
            t.grid.fill(freeSlot());
            // Taken before the append below, so it is the index this teacher is about to get.
            members << int(m_s.teachers.size());
            m_teacherCodes.insert(t.code);
            m_s.teachers << t;
        }
        m_deptTeachers << members;
    }

    // 80 classrooms in four buildings of four floors, five rooms a floor,
    // each the home room of one class group; then the special rooms.
    for (int i = 0; i < 80; ++i) {
        PlannedRoom r;
        // Building, floor and room, each counted from 1: i = 37 gives 37 / 20 + 1 = 2, 17 / 5 + 1
        // = 4 and 37 % 5 + 1 = 3, so room 243.
        r.code = QString::number(i / 20 + 1) + QString::number(i % 20 / 5 + 1) + QString::number(i % 5 + 1) + m_mark;
        r.grid.fill(freeSlot());
        m_s.rooms << r;
    }
    // Appended in the order of specialRooms(), so room r from 80 on is specialRooms()[r - 80].
    // Later steps rely on this offset.
    for (const SpecialRoom& sr : specialRooms()) {
        PlannedRoom r;
        r.code = sr.code + m_mark;
        r.grid.fill(freeSlot());
        m_s.rooms << r;
    }
    for (const auto& r : m_s.rooms) m_roomCodes.insert(fit(r.code, 9));

    for (int grade = 1; grade <= 6; ++grade) {
        for (int n = 1; n <= kClassesPerGrade[grade - 1]; ++n) {
            PlannedClass c;
            // Class groups take the home rooms in turn, so kClassesPerGrade may add up to 80 at
            // most; a further group would be given a special room.
            const int room = int(m_s.classes.size());
            c.code = u"ม.%1/%2"_s.arg(grade).arg(n) + m_mark;
            c.group = grade;
            c.orderstud = n;
            c.leval = u"ม.%1"_s.arg(grade);
            c.n_order = n;
            c.ruse = m_s.rooms[room].code;
            c.nroom = u"อาคาร %1 ห้อง %2"_s.arg(room / 20 + 1).arg(c.ruse);
            // Grades 1 to 3 share one programme; above that the group number decides: 1 to 5, 6 to
            // 9, then the rest. So ม.4/7 falls in the second band.
            c.part = grade <= 3 ? u"ทั่วไป"_s : n <= 5 ? u"วิทย์-คณิต"_s : n <= 9 ? u"ศิลป์-คำนวณ"_s : u"ศิลป์-ภาษา"_s;
            c.grid.fill(freeSlot());
            m_s.rooms[room].nameRoom = c.code;
            m_homeroom << room;
            m_classCodes.insert(fit(c.code, 9));
            m_s.classes << c;
        }
    }

    for (const SubjectDef& sd : subjectList()) m_s.subjects << PlannedSubject{sd.code, sd.name};
}

// Homeroom and clubs need one period in every class group, so they are placed while the class
// grids are still empty. Locks drawn one by one come after and avoid them; the other way round,
// put would meet occupied cells and throw.
void Planner::makeLocks() {
    const int classCount = int(m_s.classes.size());

    // Homeroom: every class group with its adviser at one period of the school (kind 4).
    QList<int> advisers;
    // A shuffled list of all teachers gives each class group a different adviser. There must be at
    // least as many teachers as class groups.
    for (int t = 0; t < m_s.teachers.size(); ++t) advisers << t;
    m_dice.shuffle(advisers);
    const int homeroomSlot = m_dice.below(kDays) * 14;
    for (int c = 0; c < classCount; ++c) {
        PlannedTeacher& a = m_s.teachers[advisers[c]];
        put(homeroomSlot, u'4', u"โฮมรูม"_s, advisers[c], c, -1, {}, {}, u"หน้าเสาธง"_s);
        // Links the pair both ways: the teacher keeps the class code and its home room, the class
        // group the adviser's full name.
        a.pruksa = m_s.classes[c].code;
        a.homeroom = m_s.classes[c].ruse;
        m_s.classes[c].pruksa = a.sex + a.name + u' ' + a.surname;
    }

    // Clubs: every class group at one afternoon period (kind 2).
    const int clubSlot = m_dice.below(kDays) * 14 + 8;
    // Clubs sit at offset 8 of their day and homeroom at offset 0, so they cannot collide even on
    // one day: on day 2 they are slots 36 and 28.
    for (int c = 0; c < classCount; ++c) put(clubSlot, u'2', u"ชุมนุม"_s, -1, c, -1, u"ครูชุมนุม"_s, {}, u"ตามชุมนุม"_s);

    // Department meetings (kind 1) and gate or canteen duty for half the teachers.
    for (const auto& members : m_deptTeachers) {
        // The period must be free for the whole department at once, so meetings are drawn before
        // the single duties below, which would break up the common free periods.
        const int slot = pickSlot([&](int s) {
            return std::all_of(members.begin(), members.end(), [&](int t) { return teacherFree(t, s); });
        });
        for (int t : members) put(slot, u'1', u"ประชุม"_s, t, -1, -1, {}, u"กลุ่มสาระ"_s, u"ห้องกลุ่ม"_s);
    }
    for (int t = 0; t < m_s.teachers.size(); ++t) {
        if (!m_dice.percent(50)) continue;
        const QString place = m_dice.percent(50) ? u"ประตูหน้า"_s : u"โรงอาหาร"_s;
        put(pickSlot([&](int s) { return teacherFree(t, s); }), u'1', u"เวร"_s, t, -1, -1, {}, {}, place);
    }

    // Scouts of ม.1 and ม.2 on the two fields (kind 6).
    QList<int> fields, labs, computers;
    for (int r = 0; r < m_s.rooms.size(); ++r) {
        if (r < 80) continue;
        const Place place = specialRooms()[r - 80].place;
        if (place == Place::Field)
            fields << r;
        else if (place == Place::Lab)
            labs << r;
        else if (place == Place::Computer)
            computers << r;
    }
    for (int c = 0; c < classCount; ++c) {
        if (m_s.classes[c].group > 2) continue;
        // Groups take the fields in turn, so at least one field must exist. The draw below also
        // asks for the field to be free, which keeps two groups off it at once.
        const int r = fields[c % fields.size()];
        put(pickSlot([&](int s) { return classFree(c, s) && roomFree(r, s); }), u'6', u"ลูกเสือ"_s, -1, c, r, u"ผู้กำกับ"_s);
    }

    // Upkeep of every special room (kind 3).
    for (int r = 80; r < m_s.rooms.size(); ++r)
        put(pickSlot([&](int s) { return roomFree(r, s); }), u'3', u"ซ่อมบำรุง"_s, -1, -1, r, u"ภารโรง"_s);

    // Two teachers in charge of each laboratory and computer room (kind 5).
    auto deptOf = [&](QChar letter) {
        for (qsizetype d = 0; d < departments().size(); ++d)
            if (departments()[d].letter == letter) return m_deptTeachers[d];
        return QList<int>{};
    };
    for (const auto& [rooms, letter] : {std::pair{labs, u'ว'}, std::pair{computers, u'ง'}}) {
        QList<int> staff = deptOf(letter);
        m_dice.shuffle(staff);
        int k = 0;
        for (int r : rooms) {
            for (int n = 0; n < 2; ++n) {
                // k runs on from room to room, so duty goes round the shuffled staff: with five
                // teachers, the rooms get 0 and 1, 2 and 3, then 4 and 0. The department must have
                // at least one teacher.
                const int t = staff[k++ % staff.size()];
                put(pickSlot([&](int s) { return teacherFree(t, s) && roomFree(r, s); }), u'5', u"เวรห้อง"_s, t, -1, r,
                    {}, u"ดูแลห้อง"_s);
            }
        }
    }
}

// Books one period of a course. daysUsed has one bit per day already holding a period of this
// course; the caller passes the same variable for each period, and a booking sets its bit.
void Planner::placeLesson(int cls, const QString& subject, Place place, int teacher, int& daysUsed) {
    QList<int> specials;
    // A course meant for the home room leaves this list empty, so the choice below falls to the
    // home room.
    if (place != Place::Homeroom)
        for (int r = 80; r < m_s.rooms.size(); ++r)
            if (specialRooms()[r - 80].place == place) specials << r;

    // The course's own teacher first; when no period suits, a colleague of
    // the department takes this lesson.
    QList<int> staff{teacher};
    for (const auto& members : m_deptTeachers)
        if (members.contains(teacher))
            for (int t : members)
                if (t != teacher) staff << t;

    // A colleague is tried only if the teachers before had no possible period at all; a low score
    // is no reason to move on.
    for (int t : staff) {
        QList<std::pair<int, int>> best;  // slot, room
        int bestScore = -1;
        for (int slot : m_week) {
            if (!teacherFree(t, slot) || !classFree(cls, slot)) continue;
            QList<int> freeSpecials;
            for (int r : specials)
                if (roomFree(r, slot)) freeSpecials << r;
            // Any free special room is preferred; with none free, the lesson goes to the home room
            // of the class group.
            int room = m_homeroom[cls];
            const bool special = !freeSpecials.isEmpty();
            if (special)
                room = m_dice.pick(freeSpecials);
            else if (!roomFree(room, slot))
                continue;
            // A course spreads over the days, and uses its special room when it can.
            const int score = ((daysUsed >> dayOf(slot)) & 1 ? 0 : 2) + (special ? 1 : 0);
            // A new day is worth 2 and a special room 1, so a new day in the home room (2) beats a
            // used day in a laboratory (1). With days 0 and 2 used, slot 30 (day 2) earns nothing
            // for its day and slot 16 (day 1) earns 2. Starting from -1 lets even a score of 0
            // count.
            if (score > bestScore) {
                best.clear();
                bestScore = score;
            }
            if (score == bestScore) best << std::pair{slot, room};
        }
        if (best.isEmpty()) continue;
        // Draws among equally good periods, so that ties do not pile up at the start of the week.
        const auto [slot, room] = m_dice.pick(best);
        put(slot, u'7', subject, t, cls, room);
        daysUsed |= 1 << dayOf(slot);
        return;
    }
    throw std::runtime_error("a lesson found no period free for its teacher, class group and room");
}

// Works in two passes: every course of every class group first gets its teacher, then the lessons
// are placed. The teacher is thus chosen by workload alone, not by free periods.
void Planner::makeLessons() {
    struct Assignment {
        int cls;
        QString subject;
        Place place;
        int periods;
        int teacher;
    };
    // Periods assigned per teacher. Lessons that placeLesson hands to a colleague do not change
    // it.
    QList<int> load(m_s.teachers.size(), 0);
    QList<Assignment> work;
    for (int c = 0; c < m_s.classes.size(); ++c) {
        const int grade = m_s.classes[c].group;
        for (const CourseDef& course : courses(grade > 3)) {
            const QString code = courseCode(course, grade);
            QList<int> members;
            // The first letter of the course code names the department. Each course needs a match
            // with teachers in it, since the first member is read below.
            for (qsizetype d = 0; d < departments().size(); ++d)
                if (departments()[d].letter == code[0]) members = m_deptTeachers[d];
            // The least loaded teacher of the department, ties drawn.
            m_dice.shuffle(members);
            int teacher = members.first();
            // The strict comparison keeps the first of equals, which the shuffle has made random:
            // loads of 6, 4 and 4 give the second teacher.
            for (int t : members)
                if (load[t] < load[teacher]) teacher = t;
            load[teacher] += course.periods;
            work << Assignment{c, code, course.place, course.periods, teacher};
        }
    }
    // Mixes grades and courses, so that the last class groups in the list are not the ones left
    // with the fullest grids.
    m_dice.shuffle(work);
    for (const Assignment& a : work) {
        // Starts afresh for each course of a class group: only its own periods are spread over the
        // days, not those of other courses.
        int daysUsed = 0;
        for (int k = 0; k < a.periods; ++k) placeLesson(a.cls, a.subject, a.place, a.teacher, daysUsed);
    }
}

}  // namespace

// Each campus gets the next seed, so the first campus is the same at any scale. The marks keep
// codes apart between campuses, and their number sets the largest scale.
School planSchool(std::uint32_t seed, int scale) {
    static const QString marks[] = {QString(), u"ข"_s, u"ค"_s, u"ง"_s, u"จ"_s, u"ฉ"_s, u"ช"_s, u"ซ"_s};
    if (scale < 1 || scale > int(std::size(marks))) throw std::runtime_error("the scale is 1 to 8");
    School school;
    for (int campus = 0; campus < scale; ++campus) {
        School part;
        Planner(part, seed + std::uint32_t(campus), marks[campus]).run();
        school.teachers << part.teachers;
        school.classes << part.classes;
        school.rooms << part.rooms;
        // Every campus builds the same subject list without a mark, so one copy serves the whole
        // school.
        if (campus == 0) school.subjects = part.subjects;
        for (int k = 0; k < 8; ++k) school.entries[k] += part.entries[k];
    }
    return school;
}

// Empties the four tables before filling them, so rows already there are lost.
void writeSchool(Database& data, const School& school) {
    for (const auto* table : {"teach", "stud", "room", "subj"})
        data.exec(u"DELETE FROM \"%1\""_s.arg(QString::fromLatin1(table)));

    // Takes the map by value and adds one field per slot. Field numbers start at 1 and grid
    // indices at 0, so grid[0] goes into field 1.
    auto withSlots = [](QVariantMap v, Owner owner, const Slots& grid) {
        for (int i = 0; i < kSlotCount; ++i) v.insert(slotFieldAt(owner, i + 1), grid[i]);
        return v;
    };
    Table teach(data, u"teach"_s);
    for (const PlannedTeacher& t : school.teachers)
        teach.append(withSlots({{u"no_teach"_s, t.code},
                                {u"sex"_s, t.sex},
                                {u"presex"_s, t.presex},
                                {u"name"_s, t.name},
                                {u"surname"_s, t.surname},
                                {u"n_part"_s, t.part},
                                {u"n_pruksa"_s, t.pruksa},
                                {u"n_room"_s, t.homeroom},
                                {u"note_te"_s, editorNote()},
                                {u"sumte"_s, u"0 "_s}},
                               Owner::Teacher, t.grid));
    Table stud(data, u"stud"_s);
    // Rows follow the planning order: campus, then grade, then group number.
    for (const PlannedClass& c : school.classes)
        stud.append(withSlots({{u"group"_s, c.group},
                               {u"orderstud"_s, c.orderstud},
                               {u"name_stud"_s, c.code},
                               {u"ruse"_s, c.ruse},
                               {u"n_part"_s, c.part},
                               {u"n_room"_s, c.nroom},
                               {u"n_pruksa"_s, c.pruksa},
                               {u"note_st"_s, editorNote()},
                               {u"sumst"_s, u"0 "_s},
                               {u"leval"_s, c.leval},
                               {u"n_order"_s, c.n_order}},
                              Owner::Class, c.grid));
    Table room(data, u"room"_s);
    // name_room carries the class code for a home room and stays empty for a special room.
    for (const PlannedRoom& r : school.rooms)
        room.append(withSlots({{u"no_room"_s, r.code}, {u"name_room"_s, r.nameRoom}, {u"note_ro"_s, editorNote()}},
                              Owner::Room, r.grid));
    Table subj(data, u"subj"_s);
    // Subjects have no grid, so their rows bypass withSlots.
    for (const PlannedSubject& s : school.subjects) subj.append({{u"subject"_s, s.code}, {u"namesubj"_s, s.name}});
}

}  // namespace ordavia::bench
