/*
 * Reads a data folder into the plan the stress writers work from and into a flat map of slots, and
 * checks what they left behind. The map is keyed by field and record number, such as "T305:12";
 * readSlots builds it, and halfLessons and replay work on it in memory without touching the
 * database. The summary and integrity checks read the database itself. Record number 0 stands for
 * "not found" throughout, as a failed lookup by code yields it.
 */
#include "bench/stressdata.h"

#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>

#include "arranging/lessonwrite.h"
#include "bench/dice.h"
#include "bench/school.h"
#include "store/database.h"
#include "store/schema.h"
#include "store/summary.h"
#include "store/table.h"
#include "store/text.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::bench {

namespace {

constexpr Owner kOwners[3] = {Owner::Teacher, Owner::Class, Owner::Room};

// How --hot crowds the writers: a few owners of each table and a few periods.
constexpr int kHotOwners = 4;
constexpr int kHotCells = 6;

// Per owner: the key order of its table and its name in the report.
QString ownerOrder(Owner o) { return QStringList{u"teachnd"_s, u"studnd"_s, u"roomnd"_s}.at(int(o)); }
// Indexed by the enum's value, so the words must stay in the order of Owner.
QString ownerWord(Owner o) { return QStringList{u"teacher"_s, u"class group"_s, u"room"_s}.at(int(o)); }

// Must build the same text as readSlots and SlotChange::key(), or lookups silently find an empty
// slot.
QString slotKey(Owner o, const QString& code, int recno) {
    return tableLetter(o) + code + u':' + QString::number(recno);
}

// Up to `n` distinct values: `first` in its order, then others drawn from `all`.
QList<int> fewOf(const QList<int>& first, QList<int> all, int n, Dice& dice) {
    // Fewer than n come back when there are not enough distinct values. With n 4, a `first` of 7,
    // 7, 9 gives 7 and 9 plus two drawn ones.
    QList<int> out;
    for (int v : first)
        if (out.size() < n && !out.contains(v)) out << v;
    dice.shuffle(all);
    for (int v : all)
        if (out.size() < n && !out.contains(v)) out << v;
    return out;
}

// Tests every slot before changing any, so a failed check leaves the model as it was. If two
// writes both required "X" in one slot and both committed, the first turns the model to its own
// text and the second no longer finds "X": its decision rested on a stale read.
std::optional<QString> checkCommit(SlotModel& model, const WriteLine& line) {
    for (const SlotChange& c : line.changes)
        if (model.value(c.key()) != c.before)
            return u"held \"%1\" in commit order, the write required \"%2\" (%3): a lost update"_s.arg(
                model.value(c.key()), c.before, c.key());
    for (const SlotChange& c : line.changes) model[c.key()] = c.after;
    return std::nullopt;
}

// In a refusal, `after` is what the writer found and `before` what it required. What it found has
// to match the model in every slot, and at least one slot has to differ from the requirement. The
// model is never changed.
std::optional<QString> checkRefusal(const SlotModel& model, const WriteLine& line) {
    bool differs = false;
    for (const SlotChange& c : line.changes) {
        if (model.value(c.key()) != c.after)
            return u"the refusal found \"%1\" where the replay holds \"%2\" (%3)"_s.arg(c.after, model.value(c.key()),
                                                                                        c.key());
        differs = differs || c.after != c.before;
    }
    if (!differs) return u"refused though every slot it compares held what it required"_s;
    return std::nullopt;
}

QString lineName(const WriteLine& l) {
    return u"writer %1 write %2 (%3 %4, stamp %5)"_s.arg(l.worker).arg(l.seq).arg(l.action, l.cells).arg(l.stamp);
}

// Every live row of `table`, by record number.
QHash<int, Record> rowsOf(Database& data, const QString& table) {
    QHash<int, Record> rows;
    Table t(data, table);
    for (bool more = t.first(); more; more = t.next()) rows.insert(t.recno(), t.row());
    return rows;
}

}  // namespace

// Goes by the first letter alone; anything other than T or S counts as a room.
Owner ownerOfField(const QString& field) {
    return field.startsWith(u'T') ? Owner::Teacher : field.startsWith(u'S') ? Owner::Class : Owner::Room;
}

// The owner lists are filled first, because home rooms and the teachers of each class group are
// found through their codes. Without `hot` the writers pick from everything.
StressPlan planStress(Database& data, std::uint32_t seed, bool hot) {
    StressPlan plan;
    QHash<int, QList<int>> teachersOfClass;
    for (Owner o : kOwners) {
        OwnerList& list = plan.owners[int(o)];
        Table t(data, ownerTable(o), ownerOrder(o));
        for (bool more = t.first(); more; more = t.next()) {
            // Cut to 4 characters because other tables' slots are matched to teachers by that
            // short code.
            const QString code = o == Owner::Teacher ? t.text(ownerKeyField(o)).left(4) : t.text(ownerKeyField(o));
            list.recnos << t.recno();
            // If a code occurs twice, lookups by code lead to the first record in key order, while
            // both records stay in recnos and codeOf.
            if (!list.byCode.contains(code)) list.byCode.insert(code, t.recno());
            list.codeOf.insert(t.recno(), code);
        }
    }
    {
        Table stud(data, u"stud"_s, u"studnd"_s);
        for (bool more = stud.first(); more; more = stud.next()) {
            // The room code is fitted to 9 characters to match the stored key; a class group whose
            // room is not found gets no home room.
            const int room = plan.of(Owner::Room).byCode.value(fit(stud.text(u"ruse"_s), 9));
            if (room > 0) plan.homeRoom.insert(stud.recno(), room);
            for (int i = 1; i <= kSlotCount; ++i) {
                const QString s = stud.text(slotFieldAt(Owner::Class, i));
                const int teacher = plan.of(Owner::Teacher).byCode.value(partnerKey(Owner::Class, s, Owner::Teacher));
                // A teacher is added once per lesson, so those with more lessons in the class
                // group are likelier to be drawn for the crowd.
                if (kindOf(s) == u'7' && teacher > 0) teachersOfClass[stud.recno()] << teacher;
            }
        }
    }
    Table subj(data, u"subj"_s, u"subjnd"_s);
    for (bool more = subj.first(); more; more = subj.next())
        if (!isBlank(subj.text(u"subject"_s))) plan.subjects << subj.recno();
    for (int d = 1; d <= kDays; ++d)
        for (int p = 1; p <= kPeriods; ++p) plan.week << dayPeriodCode(d, p);
    plan.cells = plan.week;

    for (Owner o : kOwners) plan.crowd[int(o)] = plan.of(o).recnos;
    if (hot) {
        // A few class groups, their home rooms and teachers who teach them,
        // so that adds find parties that belong together.
        Dice dice(seed);
        // All draws below come from one sequence, so adding or moving one changes the plan that a
        // seed gives.
        const QList<int> classes = fewOf({}, plan.of(Owner::Class).recnos, kHotOwners, dice);
        QList<int> rooms, teachers;
        for (int c : classes) {
            if (plan.homeRoom.contains(c)) rooms << plan.homeRoom[c];
            QList<int> theirs = teachersOfClass.value(c);
            dice.shuffle(theirs);
            // One teacher per class group; where a group has no lessons or two share a teacher,
            // fewOf fills the gap from all teachers.
            if (!theirs.isEmpty()) teachers << theirs.first();
        }
        plan.crowd[int(Owner::Class)] = classes;
        plan.crowd[int(Owner::Room)] = fewOf(rooms, plan.of(Owner::Room).recnos, kHotOwners, dice);
        plan.crowd[int(Owner::Teacher)] = fewOf(teachers, plan.of(Owner::Teacher).recnos, kHotOwners, dice);
        QStringList cells = plan.cells;
        dice.shuffle(cells);
        // Six periods out of the shuffled week, then put back into sorted order.
        plan.cells = cells.mid(0, kHotCells);
        std::sort(plan.cells.begin(), plan.cells.end());
    }
    return plan;
}

SlotModel readSlots(Database& data) {
    SlotModel model;
    for (Owner o : kOwners) {
        Table t(data, ownerTable(o));
        // Empty slots are entered too, so every live owner has a key for each of its slots.
        for (bool more = t.first(); more; more = t.next())
            for (int i = 1; i <= kSlotCount; ++i) {
                const QString field = slotFieldAt(o, i);
                model.insert(field + u':' + QString::number(t.recno()), t.text(field));
            }
    }
    return model;
}

// Splits "T305:12" into the field T305 and record 12; a record the plan does not know is shown as
// "?".
QString describeSlot(const QString& key, const StressPlan& plan) {
    const QString field = key.section(u':', 0, 0);
    const int recno = key.section(u':', 1, 1).toInt();
    const Owner o = ownerOfField(field);
    return u"%1 of %2 %3"_s.arg(field, ownerWord(o), alltrim(plan.of(o).codeOf.value(recno, u"?"_s)));
}

// The teacher's slot is the reference. A class group's or room's slot is followed to its teacher's
// slot of the same period, which must name that group or room in return. The teacher's slot is
// then used to work out all three texts, so a lesson is compared in full only once.
QStringList halfLessons(const SlotModel& held, const StressPlan& plan) {
    QStringList out;
    const OwnerList& teachers = plan.of(Owner::Teacher);
    const OwnerList& classes = plan.of(Owner::Class);
    const OwnerList& rooms = plan.of(Owner::Room);
    for (auto it = held.begin(); it != held.end(); ++it) {
        const QString& slot = it.value();
        if (isFreeSlot(slot) || kindOf(slot) != u'7') continue;
        const QString field = it.key().section(u':', 0, 0);
        // The field without its letter is the day and period, the same in all three tables: S305
        // leads to T305 and R305.
        const QString code = field.mid(1);
        const int recno = it.key().section(u':', 1, 1).toInt();
        const Owner o = ownerOfField(field);
        const int teacher = o == Owner::Teacher ? recno : teachers.byCode.value(partnerKey(o, slot, Owner::Teacher));
        // For a teacher that was not found this looks up record 0 and yields an empty text, which
        // the message below then shows.
        const QString t = held.value(slotKey(Owner::Teacher, code, teacher));
        auto half = [&](const QString& why) {
            out << u"%1 holds \"%2\": %3"_s.arg(describeSlot(it.key(), plan), slot, why);
        };
        if (teacher == 0 || kindOf(t) != u'7' || isFreeSlot(t)) {
            half(u"its teacher's slot holds \"%1\""_s.arg(t));
            continue;
        }
        const int clazz = classes.byCode.value(firstPartyPart(t));
        const int room = rooms.byCode.value(secondPartyPart(t));
        // Catches a slot left behind when the teacher's lesson has since gone to another class
        // group or room.
        if ((o == Owner::Class && clazz != recno) || (o == Owner::Room && room != recno)) {
            half(u"its teacher's slot holds \"%1\""_s.arg(t));
            continue;
        }
        // Checked once, from the teacher's slot: the lesson write of that lesson.
        if (o != Owner::Teacher) continue;
        // Builds the texts a lesson write would store from the parts of the teacher's slot, in the
        // order teacher, class group, room.
        const auto texts = arranging::lessonTexts(
            {subjectPart(t), teachers.codeOf.value(teacher), namePart(t), firstPartyPart(t), secondPartyPart(t)});
        const QString c = held.value(slotKey(Owner::Class, code, clazz));
        const QString r = held.value(slotKey(Owner::Room, code, room));
        if (clazz == 0 || room == 0 || t != texts[0] || c != texts[1] || r != texts[2])
            half(u"its class group's slot holds \"%1\", its room's \"%2\""_s.arg(c, r));
    }
    // The hash has no fixed order; sorting makes the list and the samples taken from it
    // repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

ReplayResult replay(const SlotModel& start, const QList<WriteLine>& lines, const QSet<std::pair<int, int>>& uncertain,
                    const SlotModel& final) {
    // One possible course of events: the slots it leads to, and for each uncertain write whether
    // it was taken as stored.
    struct Branch {
        SlotModel model;
        QStringList outcomes;
    };
    ReplayResult result;
    QList<Branch> branches{{start, {}}};
    for (const WriteLine& line : lines) {
        // The other outcomes carry nothing that is checked against the slots here.
        if (line.outcome != WriteLine::Outcome::Commit && line.outcome != WriteLine::Outcome::Refuse) continue;
        // An open write doubles the branches at most: two killed writers give up to four. A later
        // line that contradicts a branch drops it, and the replay fails only when no branch is
        // left.
        const bool open = uncertain.contains({line.worker, line.seq});
        QList<Branch> next;
        QString failure;
        for (Branch& b : branches) {
            if (line.outcome == WriteLine::Outcome::Refuse) {
                if (auto why = checkRefusal(b.model, line))
                    failure = *why;
                else
                    next << b;
                continue;
            }
            if (open) {
                // Copied before checkCommit below changes the model of `b`, so this branch really
                // lacks the write.
                Branch absent = b;
                absent.outcomes
                    << u"writer %1 write %2 (%3): not stored"_s.arg(line.worker).arg(line.seq).arg(line.action);
                next << absent;
            }
            if (auto why = checkCommit(b.model, line)) {
                failure = *why;
            } else {
                if (open)
                    b.outcomes << u"writer %1 write %2 (%3): stored"_s.arg(line.worker).arg(line.seq).arg(line.action);
                next << b;
            }
        }
        if (next.isEmpty()) {
            // Stops at the first line no branch can explain, since later lines build on its slots.
            result.failures << lineName(line) + u": "_s + failure;
            return result;
        }
        branches = next;
    }

    // The replay that ends as the data does; else the one nearest to it.
    QStringList bestDiff;
    qsizetype best = -1;
    for (const Branch& b : branches) {
        QStringList diff;
        // The keys of both sides, so that a slot present in only one is compared as well, with the
        // missing side read as empty.
        QSet<QString> keys(final.keyBegin(), final.keyEnd());
        for (auto it = b.model.keyBegin(); it != b.model.keyEnd(); ++it) keys.insert(*it);
        for (const QString& k : keys)
            if (b.model.value(k) != final.value(k))
                diff << u"%1: the replay holds \"%2\", the data \"%3\""_s.arg(k, b.model.value(k), final.value(k));
        if (diff.isEmpty()) {
            result.slotsCompared = int(keys.size());
            result.uncertainOutcomes = b.outcomes;
            return result;
        }
        // Among branches that all differ, the one with the fewest differences makes the report.
        if (best < 0 || diff.size() < best) {
            best = diff.size();
            bestDiff = diff;
        }
    }
    std::sort(bestDiff.begin(), bestDiff.end());
    result.failures << u"%1 slots differ between the replay and the data, e.g.:"_s.arg(bestDiff.size());
    result.failures << bestDiff.mid(0, 8);
    return result;
}

QStringList summaryDifferences(Database& data) {
    const QHash<int, Record> teachers = rowsOf(data, u"teach"_s);
    const QHash<int, Record> classes = rowsOf(data, u"stud"_s);
    QHash<int, Record> rebuiltTeachers, rebuiltClasses;
    {
        WriteTransaction w(data);  // rolled back: the data stays as the writers left it
        getsrup();
        // The rebuilt rows have to be read before the rollback; after it the stored values would
        // be compared with themselves.
        rebuiltTeachers = rowsOf(data, u"teach"_s);
        rebuiltClasses = rowsOf(data, u"stud"_s);
        w.rollback();
    }
    QStringList out;
    auto compare = [&](const QHash<int, Record>& stored, const QHash<int, Record>& rebuilt, Owner o) {
        const TableDef& def = tableDef(ownerTable(o));
        for (auto it = stored.begin(); it != stored.end(); ++it) {
            const Record fresh = rebuilt.value(it.key());
            // Every field of the table is compared by its position in the definition, not just the
            // summaries, so a rebuild that touched another field would show up too.
            for (qsizetype i = 0; i < def.fields.size(); ++i)
                if (it->value(int(i)) != fresh.value(int(i)))
                    out << u"%1 %2, %3: stored \"%4\", rebuilt \"%5\""_s.arg(
                        ownerWord(o), alltrim(it->text(ownerKeyField(o))), def.fields[i].name,
                        it->value(int(i)).toString(), fresh.value(int(i)).toString());
        }
    };
    compare(teachers, rebuiltTeachers, Owner::Teacher);
    compare(classes, rebuiltClasses, Owner::Class);
    std::sort(out.begin(), out.end());
    return out;
}

QString integrityCheck(Database& data) {
    QSqlQuery q = data.exec(u"PRAGMA integrity_check"_s);
    QStringList rows;
    while (q.next()) rows << q.value(0).toString();
    // A query error is added to the text, so a check that could not run to its end never reads as
    // a plain "ok".
    if (q.lastError().isValid()) rows << q.lastError().text();
    return rows.join(u"; "_s);
}

}  // namespace ordavia::bench
