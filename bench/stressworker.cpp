/*
 * Plays one user who makes random lesson writes through the arranging rules and logs what each
 * did. Writer::run repeats step until enough writes are logged; an action picks owners and a cell,
 * puts them in the session, and lists the slots it expects to change with their expected texts.
 * attempt keeps that list in m_pending and runs the rule, which calls back into logInside before
 * its transaction ends. The hook fills in outcome, stamp and resulting texts and appends the line;
 * attempt then adds the time line. The two share m_pending, m_logged and the time counters, so
 * these are reset before each rule runs.
 */
#include "bench/stressworker.h"

#include <QDir>
#include <QFile>
#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <thread>

#include "arranging/lessonmoverules.h"
#include "arranging/lessonwrite.h"
#include "arranging/sloteditorrules.h"
#include "bench/dice.h"
#include "bench/stressdata.h"
#include "bench/stresslog.h"
#include "store/database.h"
#include "store/session.h"
#include "store/storeerror.h"
#include "store/table.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::bench {

namespace {

using Clock = std::chrono::steady_clock;
using arranging::EditorResult;
using arranging::LessonMoveRules;
using arranging::SlotEditorRules;
using ordavia::Message;

// Arrays of three here are built in this order and indexed with int(o), so the two must agree.
constexpr Owner kOwners[3] = {Owner::Teacher, Owner::Class, Owner::Room};
// Tries at finding owners with a free period in common, or a lesson, before
// the writer picks another action.
constexpr int kTries = 20;

qint64 stampNow() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

double microsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// The owner's row as the arranging screen shows it; an empty row when it is gone.
Record rowOf(Owner o, int recno) {
    // The work area is moved to the row, but the result is a Record by value, so a later move does
    // not change rows already fetched.
    Table& t = area(ownerTable(o));
    return t.go(recno) ? t.row() : Record();
}

QString slotIn(const Record& row, Owner o, const QString& code) {
    return row.recno() > 0 ? row.text(tableLetter(o) + code) : QString();
}

// The hooks hold a pointer to this object, so it must stay in place while they are set.
class Writer {
public:
    // The worker number is added to the mixed seed, so writers sharing a seed start their dice
    // differently: with seed 1, worker 2 starts one above worker 1. The sum wraps as unsigned
    // arithmetic.
    Writer(const WorkerOptions& o, StressPlan plan)
        : m_o(o), m_plan(std::move(plan)), m_dice(o.seed * 2654435761u + std::uint32_t(o.worker)), m_log(o.partFile) {
        // Opened before the hooks are set: a throw in a constructor runs no destructor, and hooks
        // set earlier would be left pointing at a dead object.
        if (!m_log.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
            throw std::runtime_error("cannot write the writer's log " + o.partFile.toStdString());
        // A line written here is in the kernel before the commit: a kill
        // after it leaves the line, whether or not the commit got through.
        arranging::setLessonWriteEnd([this](const std::optional<Message>& refusal) { logInside(refusal); });
        // Repeated calls with the same value are ignored, so one wait is counted from its first
        // true to its first false. Several waits in one attempt add up: 300 and 200 µs make 500.
        Database::setWaitHook([this](bool waiting) {
            if (waiting && !m_waiting) m_waitStart = Clock::now();
            if (!waiting && m_waiting) m_waitUs += microsSince(m_waitStart);
            m_waiting = waiting;
        });
    }

    ~Writer() {
        arranging::setLessonWriteEnd({});
        Database::setWaitHook({});
    }

    void run() {
        int idle = 0;
        while (m_seq < m_o.ops) {
            if (step()) {
                idle = 0;
                std::fputc('.', stdout);
                std::fflush(stdout);
                // With a pause of 50 the draw is below 101, so 0 to 100 ms.
                if (m_o.pause > 0)
                    std::this_thread::sleep_for(std::chrono::milliseconds(m_dice.below(2 * m_o.pause + 1)));
            } else if (++idle > 2000) {
                // The count restarts after every logged write, so only an unbroken run of
                // fruitless steps ends the writer.
                throw std::runtime_error("no write could be offered 2000 times running");
            }
        }
    }

private:
    bool step() {
        // Of 100 rolls, 30 go to add, 20 to edit, 20 to remove and 30 to a move, half of those
        // into another room. A roll of 45 is an edit.
        const int roll = m_dice.below(100);
        if (roll < 30) return add();
        if (roll < 50) return change(true);
        if (roll < 70) return change(false);
        return move(m_dice.percent(50));
    }

    int pick(Owner o) { return m_dice.pick(m_plan.picked(o)); }

    // The slot editor opened on a cell of the arranging screen, whose current
    // owners are `recnos`.
    void openEditor(const std::array<int, 3>& recnos, const QString& code) {
        // The recnos of teacher, class group and room go into dta 1 to 3, the cell's code into dta
        // 4. Callers do this before they activate a SlotEditorRules, which is given no arguments.
        for (Owner o : kOwners) session().dta(int(o) + 1) = recnos[int(o)];
        session().dta(4) = code;
    }

    // The choice is handed on as the position of the subj work area, so nothing may move that area
    // before the rule has used it.
    void pickSubject() { area(u"subj"_s).go(m_dice.pick(m_plan.subjects)); }

    // A white cell of the overlaid grid: teacher, class group and room free.
    bool add() {
        for (int tries = 0; tries < kTries; ++tries) {
            const int c = pick(Owner::Class);
            // A class group without a home room gives 0 here, and the room is then drawn like the
            // others.
            const int home = m_plan.homeRoom.value(c);
            const std::array<int, 3> owners{pick(Owner::Teacher), c,
                                            home > 0 && m_dice.percent(50) ? home : pick(Owner::Room)};
            const std::array<Record, 3> rows{rowOf(Owner::Teacher, owners[0]), rowOf(Owner::Class, owners[1]),
                                             rowOf(Owner::Room, owners[2])};
            QStringList free;
            // A cell counts only if it is free in all three rows: for 305 that is T305, S305 and
            // R305.
            for (const QString& code : m_plan.cells)
                if (std::all_of(std::begin(kOwners), std::end(kOwners),
                                [&](Owner o) { return isFreeSlot(slotIn(rows[int(o)], o, code)); }))
                    free << code;
            if (free.isEmpty()) continue;
            const QString code = m_dice.pick(free);
            openEditor(owners, code);
            pickSubject();
            SlotEditorRules rules;
            rules.activate();
            if (!rules.addMode()) return false;  // taken meanwhile: the dialog offers no add
            QList<SlotChange> changes;
            // The last text stays empty until logInside reads what the slot holds at the end of
            // the write.
            for (Owner o : kOwners) changes << SlotChange{tableLetter(o) + code, owners[int(o)], freeSlot(), {}};
            return attempt(u"add"_s, code, changes, [&] { return rules.add().message; });
        }
        return false;
    }

    // A lesson in the slot of an owner of a random side: the slot editor on
    // it, with the other two sides on owners of their own.
    struct Found {
        Owner side;
        QString code;
    };
    std::optional<Found> findLesson() {
        // The side is drawn once and kept for all tries; only the owner changes between them.
        const Owner side = kOwners[m_dice.below(3)];
        for (int tries = 0; tries < kTries; ++tries) {
            const int recno = pick(side);
            const Record row = rowOf(side, recno);
            QStringList lessons;
            for (const QString& code : m_plan.cells) {
                const QString s = slotIn(row, side, code);
                if (!isFreeSlot(s) && kindOf(s) == u'7') lessons << code;
            }
            if (lessons.isEmpty()) continue;
            // All three are drawn and the side's own then replaced, so the number of draws does
            // not depend on the side.
            std::array<int, 3> owners{pick(Owner::Teacher), pick(Owner::Class), pick(Owner::Room)};
            owners[int(side)] = recno;
            const QString code = m_dice.pick(lessons);
            openEditor(owners, code);
            return Found{side, code};
        }
        return std::nullopt;
    }

    static bool holdsLesson(const QString& s) { return !isFreeSlot(s) && kindOf(s) == u'7'; }

    // Remove (`edit` false) or give another subject, from the side's slot.
    bool change(bool edit) {
        const auto found = findLesson();
        if (!found) return false;
        const Owner side = found->side;
        const QString& code = found->code;
        SlotEditorRules rules;
        rules.activate();
        // For an edit the new subject is chosen between two activations, and the slot is read from
        // the snapshot only after the second.
        if (edit) {
            rules.beginSubjectChoice(side);
            pickSubject();
            rules.activate();
        }
        const auto& snap = rules.snapshot();
        const QString p = snap.slot(side);
        if (!holdsLesson(p)) return false;  // gone meanwhile: no button to press

        // The lesson's parties, as the agreement check finds them: the side's
        // own owner, the partners by the codes in its slot.
        QString t = firstPartyPart(p), c = firstPartyPart(p), r = secondPartyPart(p);
        // A teacher's slot names class group and room, a class group's names teacher and room, a
        // room's names teacher and class group. The side's own code is not in its slot and comes
        // from the snapshot.
        if (side == Owner::Teacher) t = snap.teacherCode;
        if (side == Owner::Class) c = snap.classCode;
        if (side == Owner::Room) {
            c = secondPartyPart(p);
            r = snap.roomCode;
        }
        std::array<int, 3> recnos{m_plan.of(Owner::Teacher).byCode.value(t.left(4)),
                                  m_plan.of(Owner::Class).byCode.value(c), m_plan.of(Owner::Room).byCode.value(r)};
        recnos[int(side)] = snap.recno(side);
        // A code the plan does not know gives recno 0. Without all three rows the expected slots
        // cannot be listed, so no write is tried.
        if (std::find(recnos.begin(), recnos.end(), 0) != recnos.end()) return false;
        // The partners' texts are rebuilt from the lesson's parts, not read from their rows, so
        // the log holds what the rule should demand of them. The side's own text is the one
        // actually read.
        auto expected = arranging::lessonTexts({subjectPart(p), t.left(4), namePart(p), c, r});
        expected[int(side)] = p;
        QList<SlotChange> changes;
        for (Owner o : kOwners) changes << SlotChange{tableLetter(o) + code, recnos[int(o)], expected[int(o)], {}};
        return attempt(edit ? u"edit"_s : u"remove"_s, code, changes,
                       [&] { return (edit ? rules.edit(side) : rules.remove(side)).message; });
    }

    // The lesson move opened from the slot editor, to a white cell, keeping
    // the lesson's room or into another one.
    bool move(bool otherRoom) {
        const auto found = findLesson();
        if (!found) return false;
        const QString& code = found->code;
        SlotEditorRules rules;
        rules.activate();
        if (!holdsLesson(rules.snapshot().slot(found->side))) return false;
        const QString action = otherRoom ? u"move-room"_s : u"move"_s;
        const EditorResult opened = rules.move(found->side);
        // The opening can be refused here or by the activation below; both are logged as Gone and
        // count as a write.
        if (opened.outcome != EditorResult::Outcome::OpenMove) return refusedAtOpening(action, code, opened.message);
        LessonMoveRules m;
        if (auto refusal = m.activate()) return refusedAtOpening(action, code, refusal);
        const int teacher = m.teacher().recno();
        const int clazz = m.classGroup().recno();
        const int lessonRoom = m.chosenRoom().recno();
        if (teacher == 0 || clazz == 0 || lessonRoom == 0) return false;
        // The texts the session holds for the class group's and the room's source slots, used
        // below as what S and R must hold at the old cell.
        const QString classSource = session().dta(59).toString();
        const QString roomSource = session().dta(60).toString();
        if (otherRoom) {
            QList<int> rooms = m_plan.picked(Owner::Room);
            rooms.removeAll(lessonRoom);
            if (rooms.isEmpty()) return false;
            m.chooseRoom(m_dice.pick(rooms));
        }
        // Asked again because the room may have been changed above; when it is kept, this equals
        // lessonRoom.
        const int chosen = m.chosenRoom().recno();
        if (chosen == 0) return false;
        // A white cell among the crowded periods, else anywhere in the week.
        auto white = [&](const QStringList& cells) {
            // Tests the room chosen by now, so it has to run after chooseRoom.
            QStringList out;
            for (const QString& cell : cells)
                if (cell != code && isFreeSlot(m.teacher().text(u'T' + cell)) &&
                    isFreeSlot(m.classGroup().text(u'S' + cell)) && isFreeSlot(m.chosenRoom().text(u'R' + cell)))
                    out << cell;
            return out;
        };
        QStringList targets = white(m_plan.cells);
        if (targets.isEmpty()) targets = white(m_plan.week);
        if (targets.isEmpty()) return false;  // no white cell: the user closes the screen
        const QString target = m_dice.pick(targets);
        // Both cells of each party: the old one must hold the lesson, the new one must be free.
        // From 305 to 412 in the same room, R412 and R305 lie in one row; with another room they
        // lie in two.
        const QList<SlotChange> changes{
            {u'T' + code, teacher, m.lesson(), {}},  {u'T' + target, teacher, freeSlot(), {}},
            {u'S' + code, clazz, classSource, {}},   {u'S' + target, clazz, freeSlot(), {}},
            {u'R' + target, chosen, freeSlot(), {}}, {u'R' + code, lessonRoom, roomSource, {}},
        };
        return attempt(action, code + u'>' + target, changes, [&] { return m.moveTo(target).message; });
    }

    // No transaction ran, so the line is stamped and numbered here, with no changes and no time
    // line after it.
    bool refusedAtOpening(const QString& action, const QString& code, const std::optional<Message>& refusal) {
        WriteLine w;
        w.stamp = stampNow();
        w.worker = m_o.worker;
        w.seq = ++m_seq;
        w.outcome = WriteLine::Outcome::Gone;
        w.action = action;
        w.cells = code;
        w.message = refusal ? refusal->text : u"(no message)"_s;
        append(formatLine(w));
        return true;
    }

    // One write through a rule; its line is written from inside the
    // transaction (logInside), its cost after it returned.
    template <class Act>
    bool attempt(const QString& action, const QString& cells, const QList<SlotChange>& changes, Act&& act) {
        // The number is provisional: m_seq moves on only once a line was logged, so a rule that
        // tried nothing leaves no gap in the sequence.
        m_pending = WriteLine{0, m_o.worker, m_seq + 1, WriteLine::Outcome::Commit, action, cells, {}, changes};
        m_logged = false;
        m_hookUs = 0;
        m_waitUs = 0;
        const auto start = Clock::now();
        try {
            act();
        } catch (const StoreError& e) {
            // The exception is passed on after the void line, so the first failed write ends the
            // run.
            voidIfLogged(e.message());
            throw;
        } catch (const std::exception& e) {
            voidIfLogged(QString::fromUtf8(e.what()));
            throw;
        }
        // The hook's own work is taken out: 5200 µs with 700 in the hook count as 4500. Waits for
        // the lock stay in.
        const double total = microsSince(start) - m_hookUs;
        if (!m_logged) return false;  // the rule tried no write (a blank subject)
        ++m_seq;
        append(formatLine(TimeLine{m_o.worker, m_seq, total, m_waitUs}));
        return true;
    }

    void voidIfLogged(const QString& error) {
        // Only a logged commit claims that something was stored. A refusal is true either way, and
        // a failure before the line was written leaves nothing to take back.
        if (m_logged && m_pending.outcome == WriteLine::Outcome::Commit)
            append(voidLine(stampNow(), m_o.worker, m_pending.seq, error));
    }

    void logInside(const std::optional<Message>& refusal) {
        const auto start = Clock::now();
        WriteLine& w = m_pending;
        w.stamp = stampNow();
        w.outcome = refusal ? WriteLine::Outcome::Refuse : WriteLine::Outcome::Commit;
        w.message = refusal ? refusal->text : QString();
        Database& db = *session().data;
        // The rows are read by recno through the database, not through the work areas. A slot that
        // cannot be read throws before any line is written.
        for (SlotChange& c : w.changes) {
            const Owner o = ownerOfField(c.field);
            Record row;
            if (!Table::readRecord(db, tableDef(ownerTable(o)), c.recno, row, true))
                throw std::runtime_error("a slot of the write cannot be read back");
            c.after = row.text(c.field);
        }
        append(formatLine(w));
        // Set only after the append succeeded, since attempt and voidIfLogged take it to mean that
        // the line is in the file.
        m_logged = true;
        // Tells the parent that a commit is under way, for a kill timed into it.
        if (!refusal) {
            std::fputc('+', stdout);
            // Without the flush the mark could sit in the buffer until after the commit.
            std::fflush(stdout);
        }
        m_hookUs += microsSince(start);
    }

    void append(const QString& line) {
        const QByteArray bytes = line.toUtf8();
        // Sizes are compared in bytes, since a Thai letter takes three in UTF-8; a partial write
        // counts as a failure.
        if (m_log.write(bytes) != bytes.size()) throw std::runtime_error("the writer's log cannot be written");
    }

    WorkerOptions m_o;
    StressPlan m_plan;
    Dice m_dice;
    QFile m_log;
    int m_seq = 0;
    WriteLine m_pending;
    bool m_logged = false;
    double m_hookUs = 0;
    double m_waitUs = 0;
    bool m_waiting = false;
    // Holds a valid start only while m_waiting is true.
    Clock::time_point m_waitStart;
};

}  // namespace

void runStressWorker(const WorkerOptions& o) {
    openLocal(o.programFolder);
    openData(QDir(o.programFolder).filePath(u"DATA"_s));
    usedata();
    // The plan must come after the data is opened, because it is made from the session's database.
    // It gets the seed without the worker number, which only the dice mix in.
    Writer writer(o, planStress(*session().data, o.seed, o.hot));
    writer.run();
    unusedata();
}

}  // namespace ordavia::bench
