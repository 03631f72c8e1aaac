#include "bench/timings.h"

#include <QSqlQuery>
#include <QTextStream>
#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "store/database.h"
#include "store/session.h"
#include "store/slot.h"
#include "store/summary.h"
#include "store/table.h"
#include "store/text.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::bench {

namespace {

using Clock = std::chrono::steady_clock;

double microsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

double median(QList<double> v) {
    if (v.isEmpty()) return 0;
    std::sort(v.begin(), v.end());
    const qsizetype n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Runs `f` `warm` times untimed, then `runs` times timed; the median in µs.
template <class F>
double medianOf(int warm, int runs, F&& f) {
    for (int i = 0; i < warm; ++i) f();
    QList<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = Clock::now();
        f();
        times << microsSince(start);
    }
    return median(times);
}

QString ms(double us) { return QString::number(us / 1000.0, 'f', 2) + u" ms"_s; }

QString micros(double us) { return QString::number(us, 'f', 1) + u" µs"_s; }

QString verdict(bool met) { return met ? u"met"_s : u"MISSED"_s; }

Slots slotsOf(const Table& t, Owner owner) {
    Slots grid;
    for (int i = 0; i < kSlotCount; ++i) grid[i] = t.text(slotFieldAt(owner, i + 1));
    return grid;
}

// A lesson the slot editor could add: the first class group in list order,
// the teacher of its first lesson, its home room, at the first period free
// for all three.
struct Lesson {
    QString tField, sField, rField;
    QString tText, sText, rText;
    int tRecno = 0, sRecno = 0, rRecno = 0;
};

Lesson findLesson() {
    Table& teach = area(u"teach"_s);
    Table& stud = area(u"stud"_s);
    Table& room = area(u"room"_s);
    if (!stud.first()) throw std::runtime_error("the data folder holds no class group");
    QString taught;
    for (const QString& s : slotsOf(stud, Owner::Class))
        if (kindOf(s) == u'7') {
            taught = s;
            break;
        }
    if (taught.isEmpty() || !teach.seek(partnerKey(Owner::Class, taught, Owner::Teacher)) ||
        !room.seek(stud.text(u"ruse"_s)))
        throw std::runtime_error("the first class group has no lesson or no home room: run generate first");
    for (int i = 1; i <= kSlotCount; ++i) {
        Lesson l{slotFieldAt(Owner::Teacher, i),
                 slotFieldAt(Owner::Class, i),
                 slotFieldAt(Owner::Room, i),
                 {},
                 {},
                 {},
                 teach.recno(),
                 stud.recno(),
                 room.recno()};
        if (!isFreeSlot(teach.text(l.tField)) || !isFreeSlot(stud.text(l.sField)) || !isFreeSlot(room.text(l.rField)))
            continue;
        const SlotParties p{teach.text(u"no_teach"_s), stud.text(u"name_stud"_s), room.text(u"no_room"_s),
                            teach.text(u"name"_s)};
        l.tText = makeSlot(Owner::Teacher, u'7', subjectPart(taught), p);
        l.sText = makeSlot(Owner::Class, u'7', subjectPart(taught), p);
        l.rText = makeSlot(Owner::Room, u'7', subjectPart(taught), p);
        return l;
    }
    throw std::runtime_error("no period is free for the teacher, class group and room");
}

struct WriteStages {
    QList<double> slotWrites, te, st, commit, total;
};

// One lesson write as the slot editor makes it: under the write lock it
// writes the three slots, rebuilds both summaries and commits. With
// `reread`, it first re-reads the three rows and compares their slots with
// what it read, as its compare-before-write does.
void editorWrite(Database& db, const Lesson& l, bool place, bool reread, WriteStages& stages) {
    Table& teach = area(u"teach"_s);
    Table& stud = area(u"stud"_s);
    Table& room = area(u"room"_s);
    const QString blank = freeSlot();
    if (!reread)
        for (Table* t : {&teach, &stud, &room})
            t->reread();  // untimed: the rows as the editor read them when it opened
    const auto start = Clock::now();
    WriteTransaction w(db);
    if (reread)
        for (Table* t : {&teach, &stud, &room}) t->reread();
    if (teach.text(l.tField) != (place ? blank : l.tText) || stud.text(l.sField) != (place ? blank : l.sText) ||
        room.text(l.rField) != (place ? blank : l.rText))
        throw std::runtime_error("a slot changed under the benchmark");
    teach.set(l.tField, place ? l.tText : blank);
    teach.write();
    stud.set(l.sField, place ? l.sText : blank);
    stud.write();
    room.set(l.rField, place ? l.rText : blank);
    room.write();
    const auto written = Clock::now();
    chk_pe_te();
    const auto te = Clock::now();
    chk_pe_st();
    const auto st = Clock::now();
    w.commit();
    stages.slotWrites << std::chrono::duration<double, std::micro>(written - start).count();
    stages.te << std::chrono::duration<double, std::micro>(te - written).count();
    stages.st << std::chrono::duration<double, std::micro>(st - te).count();
    stages.commit << microsSince(st);
    stages.total << microsSince(start);
}

// The same three slot fields written by a bare SQLite transaction.
double bareWrite(Database& db, const Lesson& l, bool place) {
    const QString blank = freeSlot();
    const auto start = Clock::now();
    db.exec(u"BEGIN IMMEDIATE"_s);
    db.exec(u"UPDATE teach SET \"%1\" = ? WHERE recno = ?"_s.arg(l.tField), {place ? l.tText : blank, l.tRecno});
    db.exec(u"UPDATE stud SET \"%1\" = ? WHERE recno = ?"_s.arg(l.sField), {place ? l.sText : blank, l.sRecno});
    db.exec(u"UPDATE room SET \"%1\" = ? WHERE recno = ?"_s.arg(l.rField), {place ? l.rText : blank, l.rRecno});
    db.exec(u"COMMIT"_s);
    return microsSince(start);
}

void timeLessonWrite(QTextStream& out, Database& db, int repeat) {
    const Lesson l = findLesson();
    area(u"teach"_s).go(l.tRecno);
    area(u"stud"_s).go(l.sRecno);
    area(u"room"_s).go(l.rRecno);
    out << "(a) one lesson write (" << alltrim(l.tText.mid(0, 9)) << ", teacher " << l.tText.mid(28, 13).trimmed()
        << ", " << alltrim(l.tText.mid(9, 9)) << ", room " << alltrim(l.tText.mid(18, 9)) << ", slot "
        << l.tField.mid(1) << "), placed and removed in turn, " << repeat << " of each sort" << Qt::endl;

    // The three sorts of write take turns in pairs, each pair placing and
    // then removing the lesson, so that the data is valid after every pair.
    WriteStages warm, plainStages, rereadStages;
    QList<double> bare;
    for (int i = 0; i < 10; ++i) {
        editorWrite(db, l, i % 2 == 0, i % 4 < 2, warm);
        bareWrite(db, l, i % 2 == 0);
    }
    for (int i = 0; i < repeat; i += 2) {
        for (bool place : {true, false}) editorWrite(db, l, place, false, plainStages);
        for (bool place : {true, false}) bare << bareWrite(db, l, place);
        for (bool place : {true, false}) editorWrite(db, l, place, true, rereadStages);
    }
    const double plain = median(bare);
    auto show = [&](const char* title, const WriteStages& s, const char* first) {
        out << title << ms(median(s.total)) << "  (" << first << " " << micros(median(s.slotWrites)) << ", chk_pe_te "
            << micros(median(s.te)) << ", chk_pe_st " << micros(median(s.st)) << ", commit " << ms(median(s.commit))
            << ")" << Qt::endl;
    };
    show("    slot editor's transaction:   ", plainStages, "begin and write 3 slots");
    out << "    bare SQLite transaction:     " << ms(plain) << "  (BEGIN IMMEDIATE, 3 UPDATEs, COMMIT)" << Qt::endl;
    const double store = median(plainStages.total);
    out << "    ratio " << QString::number(store / plain, 'f', 2)
        << "  (target at most 1.5: " << verdict(store <= 1.5 * plain) << ")" << Qt::endl;
    show("    the same with the re-read:   ", rereadStages, "begin, re-read 3 rows, compare, write 3 slots");
    out << "    ratio " << QString::number(median(rereadStages.total) / plain, 'f', 2) << Qt::endl;
}

void timeGetsrup(QTextStream& out, Database& db) {
    const double current = medianOf(2, 21, [] { getsrup(); });
    // Summaries that are all out of date: every owner's row is rewritten.
    QList<double> stale;
    for (int i = 0; i < 12; ++i) {
        {
            WriteTransaction w(db);
            db.exec(u"UPDATE teach SET sumte = '  '"_s);
            db.exec(u"UPDATE stud SET sumst = '  '"_s);
            w.commit();
        }
        const auto start = Clock::now();
        getsrup();
        if (i >= 1) stale << microsSince(start);
    }
    out << "(b) getsrup over " << area(u"teach"_s).count() << " teachers and " << area(u"stud"_s).count()
        << " class groups" << Qt::endl;
    out << "    summaries already current:   " << ms(current)
        << "  (target at most 150 ms: " << verdict(current <= 150000) << ")" << Qt::endl;
    out << "    every owner rewritten:       " << ms(median(stale))
        << "  (target at most 150 ms: " << verdict(median(stale) <= 150000) << ")" << Qt::endl;
}

// Class-group facts and subject names read once, as a rebuild can hold them.
struct MemoryLookups {
    QHash<QString, ClassInfo> classes;
    QHash<QString, QString> subjects;

    explicit MemoryLookups(Database& db) {
        Table stud(db, u"stud"_s, u"studnd"_s);
        for (bool more = stud.first(); more; more = stud.next())
            if (!classes.contains(stud.text(u"name_stud"_s)))
                classes.insert(stud.text(u"name_stud"_s),
                               ClassInfo{int(stud.number(u"group"_s)), stud.number(u"orderstud"_s),
                                         stud.text(u"leval"_s), int(stud.number(u"n_order"_s))});
        Table subj(db, u"subj"_s, u"subjnd"_s);
        for (bool more = subj.first(); more; more = subj.next())
            if (!subjects.contains(subj.text(u"subject"_s)))
                subjects.insert(subj.text(u"subject"_s), subj.text(u"namesubj"_s));
    }
};

void timeFullTeacher(QTextStream& out, Database& db) {
    Table& teach = area(u"teach"_s);
    // The teacher with the most lessons, then every free slot filled with
    // teacher locks (meetings, training, supervision; a room line per day).
    QString code;
    int most = -1;
    for (bool more = teach.first(); more; more = teach.next()) {
        const Slots grid = slotsOf(teach, Owner::Teacher);
        const int lessons =
            int(std::count_if(grid.begin(), grid.end(), [](const QString& s) { return kindOf(s) == u'7'; }));
        if (lessons > most) {
            most = lessons;
            code = teach.text(u"no_teach"_s);
        }
    }
    teach.seek(code);

    WriteTransaction w(db);  // never committed: the school stays as generated
    const QStringList fillers{u"ประชุม"_s, u"อบรม"_s, u"นิเทศ"_s};
    Slots grid = slotsOf(teach, Owner::Teacher);
    int firstFiller = -1;
    for (int i = 0; i < kSlotCount; ++i) {
        if (!isFreeSlot(grid[i])) continue;
        const QString roomLine = u"วันที่ %1"_s.arg(i / 14 + 1);
        if (lineIsRealCode(db, Owner::Room, roomLine)) throw std::logic_error("a free line equals a room code");
        grid[i] = makeSlot(Owner::Teacher, u'1', fillers[i % 3], {code, {}, roomLine, teach.text(u"name"_s)});
        teach.set(slotFieldAt(Owner::Teacher, i + 1), grid[i]);
        if (firstFiller < 0) firstFiller = i;
    }
    teach.write();

    const MemoryLookups memory(db);
    const ClassLookup classInMemory = [&memory](const QString& c) -> std::optional<ClassInfo> {
        auto it = memory.classes.find(c);
        return it == memory.classes.end() ? std::nullopt : std::optional<ClassInfo>(*it);
    };
    const SubjectNameLookup subjectInMemory = [&memory](const QString& s) { return memory.subjects.value(s); };
    // One query per lookup, as chk_pe_te makes them (codes padded or not).
    const ClassLookup classBySql = [&db](const QString& c) -> std::optional<ClassInfo> {
        QSqlQuery q = db.exec(
            u"SELECT \"group\", orderstud, leval, n_order FROM stud WHERE delmark = 0 AND "
            u"name_stud IN (?, ?) ORDER BY recno LIMIT 1"_s,
            {c, rtrim(c)});
        if (!q.next()) return std::nullopt;
        return ClassInfo{q.value(0).toInt(), q.value(1).toDouble(), fit(q.value(2).toString(), 3), q.value(3).toInt()};
    };
    const SubjectNameLookup subjectBySql = [&db](const QString& s) {
        QSqlQuery q =
            db.exec(u"SELECT namesubj FROM subj WHERE delmark = 0 AND subject IN (?, ?) ORDER BY recno LIMIT 1"_s,
                    {s, rtrim(s)});
        return q.next() ? fit(q.value(0).toString(), 20) : QString();
    };

    const TeacherSummary shown = summariseTeacher(grid, classInMemory, subjectInMemory);
    const int rows =
        int(std::count_if(shown.rows.begin(), shown.rows.end(), [](const QString& r) { return !isBlank(r); }));
    const bool overflow =
        std::any_of(shown.rows.begin(), shown.rows.end(), [](const QString& r) { return r[27] == u'8'; });
    out << "(c) chk_pe_te on teacher " << code << " with all 98 slots filled (" << most << " lessons, " << 98 - most
        << " locks; " << rows << " summary rows" << (overflow ? ", the last an overflow row" : "") << ", sumte "
        << shown.sumte << ")" << Qt::endl;

    qsizetype sink = 0;  // keeps the optimiser from dropping the work
    const double pure =
        medianOf(200, 2001, [&] { sink += summariseTeacher(grid, classInMemory, subjectInMemory).a61.size(); });
    const double bySql =
        medianOf(50, 501, [&] { sink += summariseTeacher(grid, classBySql, subjectBySql).a61.size(); });
    const double unchanged = medianOf(50, 501, [] { chk_pe_te(); });
    // Each timed run follows a change of one slot, so that the rows change and are written.
    const QString other = makeSlot(Owner::Teacher, u'1', fillers[(firstFiller + 1) % 3],
                                   {code, {}, u"วันที่ %1"_s.arg(firstFiller / 14 + 1), teach.text(u"name"_s)});
    QList<double> changed;
    for (int i = 0; i < 550; ++i) {
        teach.set(slotFieldAt(Owner::Teacher, firstFiller + 1), i % 2 ? grid[firstFiller] : other);
        teach.write();
        const auto start = Clock::now();
        chk_pe_te();
        if (i >= 50) changed << microsSince(start);
    }
    w.rollback();
    teach.reread();

    out << "    summariseTeacher, lookups in memory:  " << micros(pure) << Qt::endl;
    out << "    summariseTeacher, a query per lookup: " << micros(bySql) << Qt::endl;
    out << "    chk_pe_te, rows written:              " << micros(median(changed))
        << "  (target at most 50 µs: " << verdict(median(changed) <= 50) << ")" << Qt::endl;
    out << "    chk_pe_te, rows already current:      " << micros(unchanged) << Qt::endl;
    if (sink < 0) out << sink;
}

}  // namespace

void printRebuild(QTextStream& out) {
    Database& db = *session().data;
    const int teachers = Table(db, u"teach"_s).count();
    const int classes = Table(db, u"stud"_s).count();
    const auto start = Clock::now();
    getsrup();
    out << "getsrup rebuilt " << teachers << " teachers and " << classes << " class groups in "
        << ms(microsSince(start)) << Qt::endl;
}

void printTimings(QTextStream& out, int repeat, char only) {
    Database& db = *session().data;
    usedata();
    if (!only || only == 'a') timeLessonWrite(out, db, repeat);
    if (!only || only == 'b') timeGetsrup(out, db);
    if (!only || only == 'c') timeFullTeacher(out, db);
    unusedata();
}

}  // namespace ordavia::bench
