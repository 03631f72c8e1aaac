#include "bench/timings.h"

#include <sqlite3.h>

#include <QSqlDriver>
#include <QSqlQuery>
#include <QTextStream>
#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "arranging/lessonwrite.h"
#include "bench/baresqlite.h"
#include "store/database.h"
#include "store/schema.h"
#include "store/session.h"
#include "store/slot.h"
#include "store/slotwrite.h"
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

constexpr Owner kOwners[3] = {Owner::Teacher, Owner::Class, Owner::Room};

// A lesson the slot editor could add: the first class group in list order,
// the teacher of its first lesson, its home room, at the first period free
// for all three.
struct Lesson {
    int index = 0;                 // the slot, 1..98
    QString code;                  // its day-period code
    std::array<QString, 3> texts;  // the teacher's, the class group's and the room's slot
    std::array<int, 3> recnos{};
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
        const QString field = slotFieldAt(Owner::Teacher, i);
        if (!isFreeSlot(teach.text(field)) || !isFreeSlot(stud.text(slotFieldAt(Owner::Class, i))) ||
            !isFreeSlot(room.text(slotFieldAt(Owner::Room, i))))
            continue;
        Lesson l;
        l.index = i;
        l.code = field.mid(1);
        l.texts = arranging::lessonTexts({subjectPart(taught), teach.text(u"no_teach"_s), teach.text(u"name"_s),
                                          stud.text(u"name_stud"_s), room.text(u"no_room"_s)});
        l.recnos = {teach.recno(), stud.recno(), room.recno()};
        return l;
    }
    throw std::runtime_error("no period is free for the teacher, class group and room");
}

struct WriteStages {
    QList<double> begin, reread, slotWrites, commit, total;
};

// One lesson write as the slot editor's add makes it, and its remove the
// other way: the one slot write under the write lock, which re-reads the
// slot columns it compares, writes each of the three rows with one
// statement, rebuilds the teacher's and the class group's summaries and
// commits. The end hook marks the commit.
void lessonWrite(const Lesson& l, bool place, WriteStages& stages) {
    const QString blank = freeSlot();
    Clock::time_point begun, reread, end;
    arranging::setLessonWriteEnd([&](const std::optional<ordavia::Message>&) { end = Clock::now(); });
    const auto start = Clock::now();
    arranging::inLessonWrite([&]() -> std::optional<ordavia::Message> {
        begun = Clock::now();
        SlotWrite w(u'7');
        std::array<int, 3> rows{};
        for (Owner o : kOwners) rows[int(o)] = w.row(o, l.recnos[int(o)]);
        for (Owner o : kOwners) w.expect(rows[int(o)], l.code, place ? blank : l.texts[int(o)]);
        arranging::putLesson(w, rows, l.code, place ? l.texts : std::array<QString, 3>{blank, blank, blank});
        if (w.check()) throw std::runtime_error("a slot changed under the benchmark");
        reread = Clock::now();
        w.write();
        return std::nullopt;
    });
    const auto done = Clock::now();
    arranging::setLessonWriteEnd({});
    auto micros = [](Clock::time_point a, Clock::time_point b) {
        return std::chrono::duration<double, std::micro>(b - a).count();
    };
    stages.begin << micros(start, begun);
    stages.reread << micros(begun, reread);
    stages.slotWrites << micros(reread, end);
    stages.commit << micros(end, done);
    stages.total << micros(start, done);
}

// One row as stored, column by column, read through the C API.
struct StoredRow {
    QByteArrayList names, values;
};

StoredRow storedRow(BareConnection& db, const QString& table, int recno) {
    BareStatement q(db, "SELECT * FROM " + table.toUtf8() + " WHERE recno = ?");
    q.bindInt(1, recno);
    if (!q.step()) throw std::runtime_error("an owner went under the benchmark");
    StoredRow row;
    for (int c = 0; c < q.columns(); ++c) {
        row.names << q.name(c);
        row.values << q.text(c).toByteArray();
    }
    q.reset();
    return row;
}

// The lesson write's rows and columns written as bare as SQLite allows: on a
// connection of its own, with statements prepared once, BEGIN IMMEDIATE, the
// three slots read again and compared, one UPDATE a row setting the columns
// the lesson write changes in it (its slot, and the summaries of the teacher
// and the class group), COMMIT.
class BareLessonWrite {
public:
    // `placed` and `removed`: the three rows as the lesson write leaves them.
    BareLessonWrite(BareConnection& db, const Lesson& l, const std::array<StoredRow, 3>& placed,
                    const std::array<StoredRow, 3>& removed)
        : m_begin(db, "BEGIN IMMEDIATE"), m_commit(db, "COMMIT") {
        for (Owner o : kOwners) {
            const int i = int(o);
            Row& r = m_rows[i];
            r.recno = l.recnos[i];
            const QByteArray table = ownerTable(o).toUtf8();
            const QByteArray slot = slotFieldAt(o, l.index).toUtf8();
            r.read = std::make_unique<BareStatement>(db, "SELECT \"" + slot + "\" FROM " + table + " WHERE recno = ?");
            r.placedSlot = l.texts[i].toUtf8();
            r.removedSlot = freeSlot().toUtf8();
            QByteArrayList sets;
            for (qsizetype c = 0; c < placed[i].names.size(); ++c) {
                if (placed[i].values[c] == removed[i].values[c]) continue;
                sets << '"' + placed[i].names[c] + "\" = ?";
                r.placed << placed[i].values[c];
                r.removed << removed[i].values[c];
            }
            const qsizetype at = placed[i].names.indexOf(slot);
            if (at < 0 || placed[i].values[at] != r.placedSlot || removed[i].values[at] != r.removedSlot)
                throw std::runtime_error("the lesson write left other slots than the benchmark's");
            r.update =
                std::make_unique<BareStatement>(db, "UPDATE " + table + " SET " + sets.join(", ") + " WHERE recno = ?");
        }
    }

    // Columns set in the row of `owner`, its slot among them.
    qsizetype columns(Owner owner) const { return m_rows[int(owner)].placed.size(); }

    // The statements before the commit and the commit, in µs.
    std::pair<double, double> run(bool place) {
        const auto start = Clock::now();
        m_begin.run();
        for (Row& r : m_rows) {
            r.read->bindInt(1, r.recno);
            if (!r.read->step() || r.read->text(0) != (place ? r.removedSlot : r.placedSlot)) {
                r.read->reset();
                m_commit.run();
                throw std::runtime_error("a slot changed under the benchmark");
            }
            r.read->reset();
        }
        for (Row& r : m_rows) {
            const QByteArrayList& values = place ? r.placed : r.removed;
            for (qsizetype c = 0; c < values.size(); ++c) r.update->bindText(int(c) + 1, values[c]);
            r.update->bindInt(int(values.size()) + 1, r.recno);
            r.update->run();
        }
        const auto written = Clock::now();
        m_commit.run();
        return {std::chrono::duration<double, std::micro>(written - start).count(), microsSince(written)};
    }

private:
    struct Row {
        int recno = 0;
        std::unique_ptr<BareStatement> read, update;
        QByteArray placedSlot, removedSlot;
        QByteArrayList placed, removed;  // the values of the columns the UPDATE sets
    };
    BareStatement m_begin, m_commit;
    std::array<Row, 3> m_rows;
};

void timeLessonWrite(QTextStream& out, Database& db, int repeat) {
    const Lesson l = findLesson();
    const QString& t = l.texts[0];
    out << "(a) one lesson write (" << alltrim(t.mid(0, 9)) << ", teacher " << t.mid(28, 13).trimmed() << ", "
        << alltrim(t.mid(9, 9)) << ", room " << alltrim(t.mid(18, 9)) << ", slot " << l.code
        << "), placed and removed in turn, " << repeat << " of each sort" << Qt::endl;

    // The three rows as the lesson write leaves them, placed and removed: the
    // bare write sets the columns that differ.
    BareConnection bare(db.file());
    WriteStages warm;
    std::array<StoredRow, 3> placed, removed;
    for (bool place : {true, false}) {
        lessonWrite(l, place, warm);
        for (Owner o : kOwners) (place ? placed : removed)[int(o)] = storedRow(bare, ownerTable(o), l.recnos[int(o)]);
    }
    BareLessonWrite bareWrite(bare, l, placed, removed);

    // The two sorts take turns in blocks, each write of a pair placing and the
    // next removing the lesson, so that the data is valid after every pair. A
    // write by the other connection makes SQLite drop its page cache, so the
    // first pair of each block warms it again, untimed.
    constexpr int kPairs = 5;
    WriteStages stages;
    QList<double> bareStatements, bareCommit, bareTotal;
    for (int done = 0; done < repeat; done += 2 * kPairs) {
        for (int i = 0; i <= kPairs; ++i)
            for (bool place : {true, false}) lessonWrite(l, place, i == 0 ? warm : stages);
        for (int i = 0; i <= kPairs; ++i)
            for (bool place : {true, false}) {
                const auto [statements, commit] = bareWrite.run(place);
                if (i == 0) continue;
                bareStatements << statements;
                bareCommit << commit;
                bareTotal << statements + commit;
            }
    }
    const double lesson = median(stages.total);
    const double plain = median(bareTotal);
    const QByteArray sync = bare.pragma("synchronous");
    out << "    lesson write:  " << ms(lesson) << "  (begin " << micros(median(stages.begin))
        << ", re-read and compare " << micros(median(stages.reread)) << ", write 3 rows and summaries "
        << micros(median(stages.slotWrites)) << ", commit " << ms(median(stages.commit)) << ")" << Qt::endl;
    out << "    bare write:    " << ms(plain) << "  (sqlite3 C API, prepared: BEGIN IMMEDIATE, 3 slot SELECTs, "
        << "UPDATE teach of " << bareWrite.columns(Owner::Teacher) << " columns, stud of "
        << bareWrite.columns(Owner::Class) << ", room of " << bareWrite.columns(Owner::Room) << " "
        << micros(median(bareStatements)) << ", COMMIT " << ms(median(bareCommit)) << "; journal_mode "
        << bare.pragma("journal_mode") << ", synchronous " << (sync == "2" ? QByteArray("full") : sync) << ")"
        << Qt::endl;
    out << "    ratio lesson write / bare write: " << QString::number(lesson / plain, 'f', 2)
        << "  (target at most 1.3: " << verdict(lesson <= 1.3 * plain) << ")" << Qt::endl;
}

// The store's own connection, for a floor read that shares its page cache.
sqlite3* storeHandle(Database& db) {
    const QVariant v = db.sql().driver()->handle();
    if (qstrcmp(v.typeName(), "sqlite3*") != 0) return nullptr;
    return *static_cast<sqlite3* const*>(v.data());
}

QByteArray quotedName(const QString& name) { return '"' + name.toUtf8() + '"'; }

// What getsrup reads, read bare on the store's own connection, in one read
// transaction, each column's bytes once: the class groups' facts and the
// subject names it looks lessons up in; every live teacher's and class
// group's 98 slots, stored summaries and kept digest, in list order; and the
// rows the open work areas find again afterwards.
class RebuildReads {
public:
    explicit RebuildReads(BareConnection& db) : m_begin(db, "BEGIN"), m_commit(db, "COMMIT") {
        auto add = [&](const QByteArray& sql) { m_reads.push_back(std::make_unique<BareStatement>(db, sql)); };
        add("SELECT name_stud, \"group\", orderstud, leval, n_order FROM stud WHERE delmark = 0 ORDER BY recno");
        add("SELECT subject, namesubj FROM subj WHERE delmark = 0 ORDER BY recno");
        const std::pair<Owner, QString> owners[2] = {{Owner::Teacher, u"teachnd"_s}, {Owner::Class, u"studnd"_s}};
        for (const auto& [owner, order] : owners) {
            const TableDef& def = tableDef(ownerTable(owner));
            QByteArrayList columns{"o.recno", "d.digest"};
            for (int i = 1; i <= kSlotCount; ++i) columns << "o." + quotedName(slotFieldAt(owner, i));
            for (const QString& f : summaryFields(owner)) columns << "o." + quotedName(f);
            QByteArrayList keys, plainKeys;
            for (const QString& k : def.tag(order)->keys) {
                keys << "o." + quotedName(k);
                plainKeys << quotedName(k);
            }
            add("SELECT " + columns.join(", ") + " FROM " + quotedName(def.name) + " o LEFT JOIN " +
                kSummarySourceTable + " d ON d.owner = '" + def.name.toUtf8() +
                "' AND d.recno = o.recno WHERE o.delmark = 0 ORDER BY " + keys.join(", ") + ", o.recno");
            add("SELECT recno, delmark FROM " + quotedName(def.name) + " WHERE delmark = 0 OR recno = 0 ORDER BY " +
                plainKeys.join(", ") + ", recno");
        }
    }

    double run() {
        const auto start = Clock::now();
        m_begin.run();
        for (auto& q : m_reads) {
            while (q->step()) m_read += q->readRow();
            q->reset();
        }
        m_commit.run();
        return microsSince(start);
    }
    qsizetype read() const { return m_read; }

private:
    BareStatement m_begin, m_commit;
    std::vector<std::unique_ptr<BareStatement>> m_reads;
    qsizetype m_read = 0;
};

// The digest rows a rebuild after one lesson keeps anew for its teacher and
// class group, written bare on the store's connection: BEGIN IMMEDIATE, the
// two rows, COMMIT.
class DigestWrite {
public:
    explicit DigestWrite(BareConnection& db)
        : m_begin(db, "BEGIN IMMEDIATE"),
          m_commit(db, "COMMIT"),
          m_keep(db, QByteArray("INSERT INTO ") + kSummarySourceTable +
                         " (owner, recno, digest) VALUES (?, ?, ?) "
                         "ON CONFLICT (owner, recno) DO UPDATE SET digest = excluded.digest") {}

    double run(const std::array<int, 3>& recnos, int turn) {
        const auto start = Clock::now();
        m_begin.run();
        const QByteArray tables[2] = {"teach", "stud"};
        for (int o = 0; o < 2; ++o) {
            m_keep.bindText(1, tables[o]);
            m_keep.bindInt(2, recnos[o]);
            m_keep.bindInt(3, turn);
            m_keep.run();
        }
        m_commit.run();
        return microsSince(start);
    }

private:
    BareStatement m_begin, m_commit, m_keep;
};

void timeGetsrup(QTextStream& out, Database& db) {
    // The rebuild with nothing to write and the read floor take turns, on
    // one connection.
    BareConnection bare = BareConnection::borrowed(storeHandle(db));
    RebuildReads floor(bare);
    QList<double> current, floorTotal;
    for (int i = 0; i < 23; ++i) {
        const auto start = Clock::now();
        getsrup();
        const double rebuild = microsSince(start);
        const double reads = floor.run();
        if (i < 2) continue;
        current << rebuild;
        floorTotal << reads;
    }
    // The user's case: a rebuild after one lesson placed or removed, which
    // finds the teacher's and the class group's summaries right (the lesson
    // write made them) and keeps their digests anew. Its floor: the same
    // reads, and the two digest rows written in one write.
    const Lesson l = findLesson();
    WriteStages stages;
    DigestWrite digests(bare);
    QList<double> afterLesson, afterLessonFloor;
    for (int i = 0; i < 22; ++i) {
        lessonWrite(l, i % 2 == 0, stages);
        const auto start = Clock::now();
        getsrup();
        const double rebuild = microsSince(start);
        const double reads = floor.run();
        const double written = digests.run(l.recnos, i);
        if (i < 2) continue;
        afterLesson << rebuild;
        afterLessonFloor << reads + written;
    }
    getsrup();  // the digests as the rebuild keeps them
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
    const double unchanged = median(current);
    const double least = median(floorTotal);
    const double oneLesson = median(afterLesson);
    const double oneLessonFloor = median(afterLessonFloor);
    out << "(b) getsrup over " << area(u"teach"_s).count() << " teachers and " << area(u"stud"_s).count()
        << " class groups" << Qt::endl;
    out << "    summaries already current:   " << ms(unchanged)
        << "  (target at most 150 ms: " << verdict(unchanged <= 150000) << ")" << Qt::endl;
    out << "    every owner rewritten:       " << ms(median(stale))
        << "  (target at most 150 ms: " << verdict(median(stale) <= 150000) << ")" << Qt::endl;
    out << "    read floor:                  " << ms(least)
        << "  (sqlite3 C API on the same connection, one read: the look-ups, the live rows' slots, stored "
           "summaries and digests, the work areas' rows)"
        << Qt::endl;
    out << "    ratio rebuild, nothing changed / read floor: " << QString::number(unchanged / least, 'f', 2)
        << "  (target at most 1.3: " << verdict(unchanged <= 1.3 * least) << ")" << Qt::endl;
    out << "    after one lesson:            " << ms(oneLesson) << "  (floor " << ms(oneLessonFloor)
        << ": the same reads, then the two digest rows in one write; ratio "
        << QString::number(oneLesson / oneLessonFloor, 'f', 2) << ")" << Qt::endl;
    if (floor.read() < 0) out << floor.read();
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
