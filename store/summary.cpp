#include "store/summary.h"

#include <QSqlQuery>
#include <algorithm>
#include <cstring>

#include "store/database.h"
#include "store/schema.h"
#include "store/session.h"
#include "store/slot.h"
#include "store/storeerror.h"
#include "store/text.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia {

namespace {

struct Group {
    QString subject;  // 9
    QString first;    // characters 10-18
    QString second;   // characters 19-27
    QString name;     // characters 29-41
    QChar kind;
    int count = 0;
    bool overflow = false;
};

const QString& otherSubject() {
    static const QString s = fit(u"อื่นๆ"_s, 9);
    return s;
}
const QString& otherClass() {
    static const QString s = fit(u"รวม"_s, 9);
    return s;
}

bool sameKey(QStringView a, QStringView b, bool lock) {
    // Lessons group by subject, class and teacher whatever the room; locks
    // group only when every part agrees.
    return a.mid(0, 18) == b.mid(0, 18) && a.mid(28, 13) == b.mid(28, 13) && (!lock || a.mid(18, 9) == b.mid(18, 9));
}

// The grouping passes shared by both owners: up to 24 rows, the 24th becoming
// the overflow row when a 25th group is found.
std::array<std::optional<Group>, 24> groupSlots(const Slots& grid, std::initializer_list<QChar> passes) {
    std::array<std::optional<Group>, 24> rows;
    std::array<bool, 98> counted{};
    std::array<QChar, 98> kinds;
    // The key parts of a slot, hashed: slots whose hashes differ never group.
    std::array<size_t, 98> keys{}, rooms{};
    for (int i = 0; i < 98; ++i) {
        counted[i] = isFreeSlot(grid[i]);  // a free slot is never counted
        kinds[i] = kindOf(grid[i]);
        const QStringView s(grid[i]);
        keys[i] = qHash(s.mid(0, 18)) ^ (qHash(s.mid(28, 13)) * 31);
        rooms[i] = qHash(s.mid(18, 9));
    }
    int g = 0;
    bool firstPass = true;
    for (QChar kind : passes) {
        if (!firstPass && g > 24) break;
        firstPass = false;
        const bool lock = kind != u'7';
        for (int i = 0; i < 98; ++i) {
            if (counted[i] || kinds[i] != kind) continue;
            const QString& s = grid[i];
            int count = 0;
            for (int j = i; j < 98; ++j) {
                if (counted[j] || kinds[j] != kind || keys[j] != keys[i] || (lock && rooms[j] != rooms[i]) ||
                    !sameKey(s, grid[j], lock))
                    continue;
                counted[j] = true;
                ++count;
            }
            ++g;
            if (g <= 24) {
                rows[g - 1] = Group{subjectPart(s), firstPartyPart(s), secondPartyPart(s), namePart(s), kind, count};
            } else {
                int total = (rows[23] ? rows[23]->count : 0) + count;
                for (int j = 0; j < 98; ++j) {
                    if (!counted[j]) ++total;
                    counted[j] = true;
                }
                rows[23] = Group{otherSubject(), otherClass(), QString(9, u' '), QString(13, u' '), u'8', total, true};
            }
        }
    }
    return rows;
}

QString digits(int n) { return QString::number(n); }

int countOf(QStringView row) { return row.mid(18, 9).trimmed().toInt(); }

void buildBoard(TeacherSummary& out, const SubjectNameLookup& subjectName) {
    auto cell = [&](int line, int c) -> QString& { return out.board[(line - 1) * 12 + (c - 1)]; };
    auto cellWidth = [](int c) { return c == 1 ? 28 : c == 12 ? 2 : 14; };
    auto put = [&](int line, int c, const QString& text) { cell(line, c) = fit(alltrim(text), cellWidth(c)); };
    for (int line = 1; line <= 5; ++line)
        for (int c = 1; c <= 12; ++c) cell(line, c) = QString(cellWidth(c), u' ');

    std::array<bool, 24> taken{};
    for (int r = 0; r < 24; ++r) taken[r] = isBlank(out.rows[r]);
    auto classText = [](const QString& row) {
        return alltrim(row.mid(9, 9)) + u" ["_s + alltrim(row.mid(18, 9)) + u']';
    };

    int line = 1;
    while (line <= 5) {
        bool started = false;
        int total = 0;
        int next = 0;
        QString subject;
        for (int r = 0; r < 24; ++r) {
            const QString& row = out.rows[r];
            if (taken[r] || row[27] != u'7') continue;
            if (!started) {
                const QString name = subjectName(row.mid(0, 9));
                QString text = alltrim(row.mid(0, 9));
                if (!isBlank(name)) text += u" ("_s + alltrim(name) + u')';
                put(line, 1, text);
                put(line, 2, classText(row));
                taken[r] = true;
                total += countOf(row);
                subject = row.mid(0, 9);
                next = 3;
                started = true;
            } else if (QStringView(row).mid(0, 9) == subject) {
                if (next <= 11) {
                    put(line, next, classText(row));
                    taken[r] = true;
                    total += countOf(row);
                    ++next;
                } else {
                    ++line;
                    if (line > 5) break;
                    put(line, 2, classText(row));
                    taken[r] = true;
                    total += countOf(row);
                    next = 3;
                }
            }
        }
        if (started) put(std::min(line, 5), 12, digits(total));
        ++line;
    }

    int others = 0;
    int overflow = 0;
    QString a61;
    for (int r = 0; r < 24; ++r) {
        if (taken[r]) continue;
        const QString& row = out.rows[r];
        taken[r] = true;
        if (row[27] == u'7') {
            int total = countOf(row);
            for (int k = r + 1; k < 24; ++k) {
                if (!taken[k] && out.rows[k][27] == u'7' &&
                    QStringView(out.rows[k]).mid(0, 9) == QStringView(row).mid(0, 9)) {
                    taken[k] = true;
                    total += countOf(out.rows[k]);
                }
            }
            others += total;
            if (alltrim(a61).size() <= 120)
                a61 = alltrim(a61) + u' ' + alltrim(row.mid(0, 9)) + u" ["_s + digits(total) + u']';
            else
                overflow += total;
        } else {
            const int count = countOf(row);
            others += count;
            if (alltrim(a61).size() <= 120)
                a61 = alltrim(a61) + u' ' + alltrim(row.mid(0, 9)) + u' ' + alltrim(row.mid(9, 9)) + u'[' +
                      digits(count) + u']';
            else
                overflow += count;
        }
    }
    if (overflow != 0) a61 = alltrim(a61) + u" อื่นๆ รวม"_s + u" ["_s + digits(overflow) + u']';
    out.a61 = fit(a61, 150);
    out.a62 = others == 0 ? u"  "_s : fit(digits(others), 2);
}

struct GetorderRow {
    int vitee = 9;
    QString subj, clazz;
    int group = 0;
    double orderstud = 0;
    QString leval;
    int n_order = 0;
    QString period, judbab, cuse;
    int recno = 0;
};

Slots slotsOf(const Table& t, Owner owner) {
    Slots s;
    const int first = t.def().fieldIndex(slotFieldAt(owner, 1));
    for (int i = 0; i < 98; ++i) s[i] = t.row().value(first + i).toString();
    return s;
}

// A digest of texts as the file holds them, to tell quickly whether an
// owner's row is still as it was when its summaries were last found right.
// Only equality matters; the value is never shown.
class Digest {
public:
    void add(QByteArrayView bytes) {
        // The length first, so that texts cut at other places differ.
        step(quint64(bytes.size()) ^ 0xA0761D6478BD642Full);
        const char* p = bytes.data();
        qsizetype n = bytes.size();
        for (; n >= 8; p += 8, n -= 8) {
            quint64 w;
            std::memcpy(&w, p, 8);
            step(w);
        }
        if (n > 0) {
            quint64 w = 0;
            std::memcpy(&w, p, size_t(n));
            step(w);
        }
    }
    void add(quint64 value) { step(value); }
    qint64 value() const {
        quint64 h = m_h;
        h ^= h >> 33;
        h *= 0xFF51AFD7ED558CCDull;
        h ^= h >> 33;
        h *= 0xC4CEB9FE1A85EC53ull;
        h ^= h >> 33;
        return qint64(h);
    }

private:
    // Each step is one-to-one in the state for a given word, so a row that
    // differs in one word always ends in another digest.
    void step(quint64 w) {
        m_h ^= w;
        m_h *= 0x9E3779B97F4A7C15ull;
        m_h ^= m_h >> 29;
    }
    quint64 m_h = 0x243F6A8885A308D3ull;
};

// Changes whenever the summary rules change, so that no digest stored by an
// earlier build passes for a current one.
constexpr quint64 kRulesVersion = 1;

// Class-group facts and subject names read once for a whole rebuild, with
// a digest of everything in them that a teacher's summaries can depend on.
struct Lookups {
    QHash<QString, ClassInfo> classes;
    QHash<QString, QString> subjects;
    qint64 digest = 0;

    void takeClass(const RowView& r) {
        const QString code = fit(r.text(0), 9);
        if (!classes.contains(code))
            classes.insert(code, ClassInfo{int(r.integer(1)), r.real(2), fit(r.text(3), 3), int(r.integer(4))});
    }
    void takeSubject(const RowView& r) {
        const QString code = fit(r.text(0), 9);
        if (!subjects.contains(code)) subjects.insert(code, fit(r.text(1), 20));
    }

    static Lookups load(Database& db) {
        Lookups l;
        Digest d;
        d.add(kRulesVersion);
        auto digestOf = [&d](const RowView& r, int columns) {
            for (int c = 0; c < columns; ++c) d.add(r.bytes(c));
        };
        db.scan(u"SELECT name_stud, \"group\", orderstud, leval, n_order FROM stud WHERE delmark = 0 ORDER BY recno"_s,
                {}, [&](const RowView& r) {
                    digestOf(r, 5);
                    l.takeClass(r);
                });
        d.add(quint64(1));  // between the two tables
        db.scan(u"SELECT subject, namesubj FROM subj WHERE delmark = 0 ORDER BY recno"_s, {}, [&](const RowView& r) {
            digestOf(r, 2);
            l.takeSubject(r);
        });
        l.digest = d.value();
        return l;
    }

    ClassLookup classLookup() const {
        return [this](const QString& code) -> std::optional<ClassInfo> {
            auto it = classes.find(code);
            if (it == classes.end()) return std::nullopt;
            return *it;
        };
    }
    SubjectNameLookup subjectLookup() const {
        return [this](const QString& code) { return subjects.value(code); };
    }
};

// The class groups and subject names of one teacher's lessons, read with
// one statement for each of the two tables (codes are matched padded and
// unpadded, as rows from other programs may lack the padding).
constexpr int kBatch = 24;

QString inMarks(qsizetype codes) {
    QString marks = u"("_s;
    for (qsizetype i = 0; i < 2 * codes; ++i) marks += i == 0 ? u"?"_s : u", ?"_s;
    return marks + u')';
}

template <class Take>
void lookupBatched(Database& db, const QString& head, const QString& tail, const QStringList& codes, Take take) {
    for (qsizetype from = 0; from < codes.size(); from += kBatch) {
        const qsizetype n = std::min<qsizetype>(kBatch, codes.size() - from);
        QVariantList binds;
        for (qsizetype i = from; i < from + n; ++i) binds << codes[i] << rtrim(codes[i]);
        db.scan(head + inMarks(n) + tail, binds, take);
    }
}

// The class groups and subject names looked up for lesson rows, kept with
// the connection for the next summaries: each code asked for, found or not,
// as the data stood at `stamp`. Any change since, by anyone, drops them all;
// a slot write, which changes no field looked up here, carries them over.
const QStringList& lookupTables() {
    static const QStringList tables{u"stud"_s, u"subj"_s};
    return tables;
}

struct LessonMemo {
    DataStamp stamp;
    QHash<QString, std::optional<ClassInfo>> classes;
    QHash<QString, std::optional<QString>> subjects;

    static std::shared_ptr<LessonMemo> of(Database& db) {
        std::shared_ptr<void>& kept = db.kept("lesson lookups");
        if (!kept) kept = std::make_shared<LessonMemo>();
        return std::static_pointer_cast<LessonMemo>(kept);
    }
};

// Lookups answered from what is kept, which holds every code of the grid.
struct MemoLookups {
    std::shared_ptr<const LessonMemo> memo;

    ClassLookup classLookup() const {
        return [m = memo.get()](const QString& code) { return m->classes.value(code); };
    }
    SubjectNameLookup subjectLookup() const {
        return [m = memo.get()](const QString& code) { return m->subjects.value(code).value_or(QString()); };
    }
};

MemoLookups lessonLookups(Database& db, const Slots& grid) {
    const std::shared_ptr<LessonMemo> memo = LessonMemo::of(db);
    const DataStamp now = db.dataStamp(lookupTables());
    if (!(memo->stamp == now)) {
        memo->classes.clear();
        memo->subjects.clear();
    }
    QStringList classes, subjects;
    for (const QString& s : grid) {
        if (kindOf(s) != u'7') continue;
        const QString c = firstPartyPart(s);
        const QString subject = subjectPart(s);
        if (!memo->classes.contains(c) && !classes.contains(c)) classes << c;
        if (!memo->subjects.contains(subject) && !subjects.contains(subject)) subjects << subject;
    }
    if (!classes.isEmpty() || !subjects.isEmpty()) {
        Lookups found;
        const QString order = u" ORDER BY recno"_s;
        lookupBatched(db,
                      u"SELECT name_stud, \"group\", orderstud, leval, n_order FROM stud WHERE delmark = 0 AND "_s
                      u"name_stud IN "_s,
                      order, classes, [&](const RowView& r) { found.takeClass(r); });
        lookupBatched(db, u"SELECT subject, namesubj FROM subj WHERE delmark = 0 AND subject IN "_s, order, subjects,
                      [&](const RowView& r) { found.takeSubject(r); });
        for (const QString& c : std::as_const(classes)) {
            const auto it = found.classes.constFind(c);
            memo->classes.insert(c, it == found.classes.cend() ? std::nullopt : std::optional<ClassInfo>(*it));
        }
        for (const QString& subject : std::as_const(subjects)) {
            const auto it = found.subjects.constFind(subject);
            memo->subjects.insert(subject, it == found.subjects.cend() ? std::nullopt : std::optional<QString>(*it));
        }
        memo->stamp = now;
    }
    return MemoLookups{memo};
}

QStringList valuesOf(const TeacherSummary& t) {
    QStringList v(t.rows.begin(), t.rows.end());
    v << t.sumte;
    v.append(QStringList(t.board.begin(), t.board.end()));
    v << t.a61 << t.a62;
    return v;
}

QStringList valuesOf(const ClassSummary& c) {
    QStringList v(c.rows.begin(), c.rows.end());
    v << c.sumst;
    return v;
}

void storeSummaries(Table& t, Owner owner, const QStringList& values) {
    const QStringList& fields = summaryFields(owner);
    for (qsizetype k = 0; k < fields.size(); ++k) t.set(fields[k], values[k]);
    t.write();
}

QString quoted(const QString& name) { return u'"' + name + u'"'; }

// The digests of summaries found right, one per owner row. The table is the
// store's own: a digest is kept only for a row whose stored summaries were
// just found equal to a rebuild from exactly the texts the digest covers, so
// a digest that still matches proves the summaries right whatever happened
// in between, and one that does not (or none) only costs a rebuild.
const QString& sourceTable() {
    static const QString name = QString::fromLatin1(kSummarySourceTable);
    return name;
}

void ensureSourceTable(Database& db) {
    db.exec(
        u"CREATE TABLE IF NOT EXISTS %1 (owner TEXT NOT NULL, recno INTEGER NOT NULL, digest INTEGER NOT NULL, "_s
        u"PRIMARY KEY (owner, recno))"_s.arg(sourceTable()));
}

// Reads every live owner's slots and stored summaries with one statement, in
// the owner's list order. An owner whose texts still match the digest kept
// for them is passed by; every other is rebuilt, written back when its
// summaries differ, and its digest kept anew.
template <class Summarise>
void rebuildOwners(Database& db, Owner owner, const QString& order, quint64 lookups, Summarise summarise) {
    const TableDef& def = tableDef(ownerTable(owner));
    const QStringList& fields = summaryFields(owner);
    QStringList columns{u"o.recno"_s, u"d.digest"_s};
    for (int i = 1; i <= 98; ++i) columns << u"o."_s + quoted(slotFieldAt(owner, i));
    QList<int> widths;
    for (const QString& f : fields) {
        columns << u"o."_s + quoted(f);
        widths << def.field(f).width;
    }
    QStringList keys;
    for (const QString& k : def.tag(order)->keys) keys << u"o."_s + quoted(k);
    keys << u"o.recno"_s;

    struct Row {
        int recno;
        Digest ofSlots;  // the digest as far as the slots
        Slots grid;
        QStringList stored;
        qint64 digest;  // of the texts as stored
    };
    QList<Row> rows;
    constexpr int kFirstSlot = 2;
    constexpr int kFirstSummary = kFirstSlot + 98;
    db.scan(
        u"SELECT %1 FROM %2 o LEFT JOIN %3 d ON d.owner = ? AND d.recno = o.recno WHERE o.delmark = 0 "_s
        u"ORDER BY %4"_s.arg(columns.join(u", "_s), quoted(def.name), sourceTable(), keys.join(u", "_s)),
        {def.name}, [&](const RowView& r) {
            Digest d;
            d.add(kRulesVersion);
            d.add(lookups);
            for (int i = 0; i < 98; ++i) d.add(r.bytes(kFirstSlot + i));
            const Digest ofSlots = d;
            for (qsizetype k = 0; k < fields.size(); ++k) d.add(r.bytes(kFirstSummary + int(k)));
            const qint64 digest = d.value();
            if (!r.isNull(1) && r.integer(1) == digest) return;
            Row row{int(r.integer(0)), ofSlots, {}, {}, digest};
            for (int i = 0; i < 98; ++i) row.grid[i] = fit(r.text(kFirstSlot + i), kSlotWidth);
            for (qsizetype k = 0; k < fields.size(); ++k) row.stored << fit(r.text(kFirstSummary + int(k)), widths[k]);
            rows << std::move(row);
        });
    QStringList sets;
    for (const QString& f : fields) sets << quoted(f) + u" = ?"_s;
    const QString update = u"UPDATE %1 SET %2 WHERE recno = ?"_s.arg(quoted(def.name), sets.join(u", "_s));
    const QString keep =
        u"INSERT INTO %1 (owner, recno, digest) VALUES (?, ?, ?) "_s
        u"ON CONFLICT (owner, recno) DO UPDATE SET digest = excluded.digest"_s.arg(sourceTable());
    for (Row& r : rows) {
        const QStringList fresh = summarise(r.grid);
        qint64 digest = r.digest;
        if (fresh != r.stored) {
            QVariantList binds(fresh.begin(), fresh.end());
            binds << r.recno;
            db.execCached(update, binds);
            for (const QString& f : fresh) r.ofSlots.add(QByteArrayView(f.toUtf8()));
            digest = r.ofSlots.value();
        }
        db.execCached(keep, {def.name, r.recno, digest});
    }
}

}  // namespace

ClassSummary summariseClass(const Slots& grid) {
    ClassSummary out;
    const auto groups = groupSlots(grid, {u'7', u'2', u'4', u'6'});
    int sum = 0;
    for (int i = 0; i < 24; ++i) {
        const auto& g = groups[i];
        if (!g) {
            out.rows[i] = QString(41, u' ');
            continue;
        }
        if (g->overflow)
            out.rows[i] = otherSubject() + otherClass() + fit(digits(g->count), 9) + u'8' + fit(u"รวม"_s, 13);
        else
            out.rows[i] = g->subject + g->first + fit(digits(g->count), 9) + g->kind + g->name;
        sum += g->count;
    }
    out.sumst = fit(digits(sum), 2);
    return out;
}

TeacherSummary summariseTeacher(const Slots& grid, const ClassLookup& classOf, const SubjectNameLookup& subjectName) {
    TeacherSummary out;
    const auto groups = groupSlots(grid, {u'7', u'1', u'4', u'5'});

    // The sort buffer: one record per row, lesson rows carrying their class
    // group's place in the list order.
    static const QString blank9(9, u' '), blank3(3, u' '), blank1(1, u' '), blank13(13, u' ');
    std::array<GetorderRow, 24> buffer;
    for (int i = 0; i < 24; ++i) {
        GetorderRow& r = buffer[i];
        r.recno = i + 1;
        r.subj = blank9;
        r.clazz = blank9;
        r.leval = blank3;
        r.period = blank9;
        r.judbab = blank1;
        r.cuse = blank13;
        const auto& g = groups[i];
        if (!g) continue;
        r.vitee = g->overflow ? 8 : g->kind == u'7' ? 0 : g->kind.digitValue();
        r.subj = g->subject;
        r.clazz = g->first;
        r.period = fit(digits(g->count), 9);
        r.judbab = QString(g->kind);
        r.cuse = g->name;
        if (g->kind == u'7') {
            if (const auto info = classOf(r.clazz)) {
                r.group = info->group;
                r.orderstud = info->orderstud;
                r.leval = fit(info->leval, 3);
                r.n_order = info->n_order;
            }
        }
    }
    std::stable_sort(buffer.begin(), buffer.end(), [](const GetorderRow& a, const GetorderRow& b) {
        if (a.vitee != b.vitee) return a.vitee < b.vitee;
        if (a.group != b.group) return a.group < b.group;
        if (a.orderstud != b.orderstud) return a.orderstud < b.orderstud;
        return a.recno < b.recno;
    });

    static const QString blankRow(55, u' ');
    int sum = 0;
    for (int k = 0; k < 24; ++k) {
        const GetorderRow& r = buffer[k];
        if (r.vitee == 9) {
            out.rows[k] = blankRow;
            continue;
        }
        QString& row = out.rows[k];
        row.reserve(55);
        row.append(r.subj).append(r.clazz).append(r.period).append(r.judbab).append(r.cuse);
        row.append(fitRight(digits(r.group), 2)).append(numberText(r.orderstud, 7, 3)).append(r.leval);
        row.append(fitRight(digits(r.n_order), 2));
        sum += countOf(row);
    }
    out.sumte = fit(digits(sum), 2);
    buildBoard(out, subjectName);
    return out;
}

void chk_pe_te() {
    Table& teach = area(u"teach"_s);
    Database& db = teach.database();
    const Slots grid = slotsOf(teach, Owner::Teacher);
    const MemoLookups l = lessonLookups(db, grid);
    storeSummaries(teach, Owner::Teacher, valuesOf(summariseTeacher(grid, l.classLookup(), l.subjectLookup())));
    // Callers go on to chk_pe_st without repositioning `stud`: it stays on its
    // row, in list order, and comes back to the first row from the end.
    if (isOpen(u"stud"_s)) {
        Table& stud = area(u"stud"_s);
        if (stud.order() != u"studnd") stud.setOrder(u"studnd"_s);
        if (stud.eof()) stud.first();
    }
}

void chk_pe_st() {
    Table& stud = area(u"stud"_s);
    storeSummaries(stud, Owner::Class, valuesOf(summariseClass(slotsOf(stud, Owner::Class))));
}

const QStringList& summaryFields(Owner owner) {
    static const QStringList teacher = [] {
        QStringList f;
        for (int i = 1; i <= 24; ++i) f << u"T"_s + QString::number(i);
        f << u"sumte"_s;
        for (int line = 1; line <= 5; ++line)
            for (int c = 1; c <= 12; ++c) f << boardFieldName(line, c);
        f << u"A61"_s << u"A62"_s;
        return f;
    }();
    static const QStringList clazz = [] {
        QStringList f;
        for (int i = 1; i <= 24; ++i) f << u"S"_s + QString::number(i);
        f << u"sumst"_s;
        return f;
    }();
    static const QStringList none;
    return owner == Owner::Teacher ? teacher : owner == Owner::Class ? clazz : none;
}

QStringList summaryValues(Database& db, Owner owner, const Slots& grid) {
    switch (owner) {
        case Owner::Teacher: {
            const MemoLookups l = lessonLookups(db, grid);
            return valuesOf(summariseTeacher(grid, l.classLookup(), l.subjectLookup()));
        }
        case Owner::Class:
            return valuesOf(summariseClass(grid));
        case Owner::Room:
            break;
        case Owner::Subject:  // the subject codes hold no week
            break;
    }
    return {};
}

DataStamp summaryStamp(Database& db) { return db.dataStamp(lookupTables()); }

void keepLookupsAcross(Database& db, const DataStamp& before, qint64 rowsWritten) {
    const std::shared_ptr<LessonMemo> memo = LessonMemo::of(db);
    if (!(memo->stamp == before)) return;
    const DataStamp after = db.dataStamp(lookupTables());
    // No more than those rows changed since: the lookups still hold.
    if (after.others == before.others && after.own - before.own <= rowsWritten) memo->stamp = after;
}

void getsrup() {
    Session& s = session();
    if (!s.data) throw StoreError(StoreError::DatabaseNotOpen, u"ยังไม่ได้เปิดฐานข้อมูล"_s);
    Database& db = *s.data;
    WriteTransaction lock(db);
    ensureSourceTable(db);
    const Lookups lookups = Lookups::load(db);
    const auto classOf = lookups.classLookup();
    const auto subjectName = lookups.subjectLookup();
    rebuildOwners(db, Owner::Teacher, u"teachnd"_s, quint64(lookups.digest),
                  [&](const Slots& grid) { return valuesOf(summariseTeacher(grid, classOf, subjectName)); });
    rebuildOwners(db, Owner::Class, u"studnd"_s, 0, [](const Slots& grid) { return valuesOf(summariseClass(grid)); });
    lock.commit();

    // The work areas see the rebuilt rows and stand at the end, as after the scan.
    for (const char* alias : {"teach", "stud"}) {
        if (isOpen(QString::fromLatin1(alias)))
            area(QString::fromLatin1(alias)).go(-1);  // reads which rows exist first
    }
}

}  // namespace ordavia
