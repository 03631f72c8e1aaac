#include "store/summary.h"

#include "store/database.h"
#include "store/schema.h"
#include "store/session.h"
#include "store/slot.h"
#include "store/storeerror.h"
#include "store/text.h"

#include <QSqlQuery>
#include <algorithm>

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

const QString& otherSubject()
{
    static const QString s = fit(u"อื่นๆ"_s, 9);
    return s;
}
const QString& otherClass()
{
    static const QString s = fit(u"รวม"_s, 9);
    return s;
}

bool sameKey(QStringView a, QStringView b, bool lock)
{
    // Lessons group by subject, class and teacher whatever the room; locks
    // group only when every part agrees.
    return a.mid(0, 18) == b.mid(0, 18) && a.mid(28, 13) == b.mid(28, 13)
           && (!lock || a.mid(18, 9) == b.mid(18, 9));
}

// The grouping passes shared by both owners: up to 24 rows, the 24th becoming
// the overflow row when a 25th group is found.
std::array<std::optional<Group>, 24> groupSlots(const Slots& grid, std::initializer_list<QChar> passes)
{
    std::array<std::optional<Group>, 24> rows;
    std::array<bool, 98> counted{};
    std::array<QChar, 98> kinds;
    for (int i = 0; i < 98; ++i) {
        counted[i] = isFreeSlot(grid[i]);  // a free slot is never counted
        kinds[i] = kindOf(grid[i]);
    }
    int g = 0;
    bool firstPass = true;
    for (QChar kind : passes) {
        if (!firstPass && g > 24)
            break;
        firstPass = false;
        const bool lock = kind != u'7';
        for (int i = 0; i < 98; ++i) {
            if (counted[i] || kinds[i] != kind)
                continue;
            const QString& s = grid[i];
            int count = 0;
            for (int j = i; j < 98; ++j) {
                if (counted[j] || kinds[j] != kind || !sameKey(s, grid[j], lock))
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
                    if (!counted[j])
                        ++total;
                    counted[j] = true;
                }
                rows[23] = Group{otherSubject(), otherClass(), QString(9, u' '), QString(13, u' '), u'8', total, true};
            }
        }
    }
    return rows;
}

QString digits(int n)
{
    return QString::number(n);
}

int countOf(QStringView row)
{
    return row.mid(18, 9).trimmed().toInt();
}

void buildBoard(TeacherSummary& out, const SubjectNameLookup& subjectName)
{
    auto cell = [&](int line, int c) -> QString& { return out.board[(line - 1) * 12 + (c - 1)]; };
    auto cellWidth = [](int c) { return c == 1 ? 28 : c == 12 ? 2 : 14; };
    auto put = [&](int line, int c, const QString& text) { cell(line, c) = fit(alltrim(text), cellWidth(c)); };
    for (int line = 1; line <= 5; ++line)
        for (int c = 1; c <= 12; ++c)
            cell(line, c) = QString(cellWidth(c), u' ');

    std::array<bool, 24> taken{};
    for (int r = 0; r < 24; ++r)
        taken[r] = isBlank(out.rows[r]);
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
            if (taken[r] || row[27] != u'7')
                continue;
            if (!started) {
                const QString name = subjectName(row.mid(0, 9));
                QString text = alltrim(row.mid(0, 9));
                if (!isBlank(name))
                    text += u" ("_s + alltrim(name) + u')';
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
                    if (line > 5)
                        break;
                    put(line, 2, classText(row));
                    taken[r] = true;
                    total += countOf(row);
                    next = 3;
                }
            }
        }
        if (started)
            put(std::min(line, 5), 12, digits(total));
        ++line;
    }

    int others = 0;
    int overflow = 0;
    QString a61;
    for (int r = 0; r < 24; ++r) {
        if (taken[r])
            continue;
        const QString& row = out.rows[r];
        taken[r] = true;
        if (row[27] == u'7') {
            int total = countOf(row);
            for (int k = r + 1; k < 24; ++k) {
                if (!taken[k] && out.rows[k][27] == u'7' && QStringView(out.rows[k]).mid(0, 9) == QStringView(row).mid(0, 9)) {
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
                a61 = alltrim(a61) + u' ' + alltrim(row.mid(0, 9)) + u' ' + alltrim(row.mid(9, 9)) + u'['
                      + digits(count) + u']';
            else
                overflow += count;
        }
    }
    if (overflow != 0)
        a61 = alltrim(a61) + u" อื่นๆ รวม"_s + u" ["_s + digits(overflow) + u']';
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

Slots slotsOf(const Table& t, Owner owner)
{
    Slots s;
    const int first = t.def().fieldIndex(slotFieldAt(owner, 1));
    for (int i = 0; i < 98; ++i)
        s[i] = t.row().value(first + i).toString();
    return s;
}

// Class-group facts and subject names read once for a whole rebuild.
struct Lookups {
    QHash<QString, ClassInfo> classes;
    QHash<QString, QString> subjects;

    static Lookups load(Database& db)
    {
        Lookups l;
        QSqlQuery q = db.exec(
            u"SELECT name_stud, \"group\", orderstud, leval, n_order FROM stud WHERE delmark = 0 ORDER BY recno"_s);
        while (db.nextRow(q)) {
            const QString code = fit(q.value(0).toString(), 9);
            if (!l.classes.contains(code))
                l.classes.insert(code, ClassInfo{q.value(1).toInt(), q.value(2).toDouble(),
                                                 fit(q.value(3).toString(), 3), q.value(4).toInt()});
        }
        QSqlQuery s = db.exec(u"SELECT subject, namesubj FROM subj WHERE delmark = 0 ORDER BY recno"_s);
        while (db.nextRow(s)) {
            const QString code = fit(s.value(0).toString(), 9);
            if (!l.subjects.contains(code))
                l.subjects.insert(code, fit(s.value(1).toString(), 20));
        }
        return l;
    }

    ClassLookup classLookup() const
    {
        return [this](const QString& code) -> std::optional<ClassInfo> {
            auto it = classes.find(code);
            if (it == classes.end())
                return std::nullopt;
            return *it;
        };
    }
    SubjectNameLookup subjectLookup() const
    {
        return [this](const QString& code) { return subjects.value(code); };
    }
};

// The class groups and subject names of one teacher's lessons, read with
// one statement for each of the two tables (codes are matched padded and
// unpadded, as rows from other programs may lack the padding).
constexpr int kBatch = 24;

QString inMarks()
{
    QStringList marks;
    for (int i = 0; i < 2 * kBatch; ++i)
        marks << u"?"_s;
    return u"("_s + marks.join(u", "_s) + u')';
}

template <class Take>
void lookupBatched(Database& db, const QString& statement, const QStringList& codes, Take take)
{
    for (qsizetype from = 0; from < codes.size(); from += kBatch) {
        QVariantList binds;
        for (qsizetype i = from; i < from + kBatch; ++i) {
            const QString code = i < codes.size() ? codes[i] : QString();
            binds << code << rtrim(code);
        }
        Database::Cached q = db.execCached(statement, binds);
        while (db.nextRow(*q)) take(*q);
    }
}

Lookups lessonLookups(Database& db, const Slots& grid)
{
    QStringList classes, subjects;
    for (const QString& s : grid) {
        if (kindOf(s) != u'7')
            continue;
        const QString c = firstPartyPart(s);
        const QString subject = subjectPart(s);
        if (!classes.contains(c))
            classes << c;
        if (!subjects.contains(subject))
            subjects << subject;
    }
    Lookups l;
    static const QString classSql = u"SELECT name_stud, \"group\", orderstud, leval, n_order FROM stud WHERE "_s
                                    u"delmark = 0 AND name_stud IN "_s + inMarks() + u" ORDER BY recno"_s;
    lookupBatched(db, classSql, classes, [&](QSqlQuery& q) {
        const QString code = fit(q.value(0).toString(), 9);
        if (!l.classes.contains(code))
            l.classes.insert(code, ClassInfo{q.value(1).toInt(), q.value(2).toDouble(), fit(q.value(3).toString(), 3),
                                             q.value(4).toInt()});
    });
    static const QString subjectSql = u"SELECT subject, namesubj FROM subj WHERE delmark = 0 AND subject IN "_s
                                      + inMarks() + u" ORDER BY recno"_s;
    lookupBatched(db, subjectSql, subjects, [&](QSqlQuery& q) {
        const QString code = fit(q.value(0).toString(), 9);
        if (!l.subjects.contains(code))
            l.subjects.insert(code, fit(q.value(1).toString(), 20));
    });
    return l;
}

void storeTeacher(Table& teach, const TeacherSummary& s)
{
    for (int i = 0; i < 24; ++i)
        teach.set(u"T"_s + QString::number(i + 1), s.rows[i]);
    teach.set(u"sumte"_s, s.sumte);
    for (int line = 1; line <= 5; ++line)
        for (int c = 1; c <= 12; ++c)
            teach.set(boardFieldName(line, c), s.board[(line - 1) * 12 + (c - 1)]);
    teach.set(u"A61"_s, s.a61);
    teach.set(u"A62"_s, s.a62);
    teach.write();
}

void storeClass(Table& stud, const ClassSummary& s)
{
    for (int i = 0; i < 24; ++i)
        stud.set(u"S"_s + QString::number(i + 1), s.rows[i]);
    stud.set(u"sumst"_s, s.sumst);
    stud.write();
}

// Reads every live owner's slots and stored summaries with one statement, in
// the owner's list order, and writes back the owners whose summaries changed.
template <class Summarise>
void rebuildOwners(Database& db, Owner owner, const QString& order, const QStringList& fields, Summarise summarise)
{
    const TableDef& def = tableDef(ownerTable(owner));
    auto quoted = [](const QString& name) { return u'"' + name + u'"'; };
    QStringList columns{u"recno"_s};
    for (int i = 1; i <= 98; ++i)
        columns << quoted(slotFieldAt(owner, i));
    QList<int> widths;
    for (const QString& f : fields) {
        columns << quoted(f);
        widths << def.field(f).width;
    }
    QStringList keys;
    for (const QString& k : def.tag(order)->keys)
        keys << quoted(k);
    keys << u"recno"_s;

    struct Row {
        int recno;
        Slots grid;
        QStringList stored;
    };
    QList<Row> rows;
    {
        Database::Cached q = db.execCached(u"SELECT %1 FROM %2 WHERE delmark = 0 ORDER BY %3"_s.arg(
            columns.join(u", "_s), quoted(def.name), keys.join(u", "_s)));
        while (db.nextRow(*q)) {
            Row r;
            r.recno = q->value(0).toInt();
            for (int i = 0; i < 98; ++i)
                r.grid[i] = fit(q->value(1 + i).toString(), kSlotWidth);
            for (qsizetype k = 0; k < fields.size(); ++k)
                r.stored << fit(q->value(int(99 + k)).toString(), widths[k]);
            rows << std::move(r);
        }
    }
    QStringList sets;
    for (const QString& f : fields)
        sets << quoted(f) + u" = ?"_s;
    const QString update = u"UPDATE %1 SET %2 WHERE recno = ?"_s.arg(quoted(def.name), sets.join(u", "_s));
    for (const Row& r : rows) {
        const QStringList fresh = summarise(r.grid);
        if (fresh == r.stored)
            continue;
        QVariantList binds(fresh.begin(), fresh.end());
        binds << r.recno;
        db.execCached(update, binds);
    }
}

}  // namespace

ClassSummary summariseClass(const Slots& grid)
{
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

TeacherSummary summariseTeacher(const Slots& grid, const ClassLookup& classOf, const SubjectNameLookup& subjectName)
{
    TeacherSummary out;
    const auto groups = groupSlots(grid, {u'7', u'1', u'4', u'5'});

    // The sort buffer: one record per row, lesson rows carrying their class
    // group's place in the list order.
    std::array<GetorderRow, 24> buffer;
    for (int i = 0; i < 24; ++i) {
        GetorderRow& r = buffer[i];
        r.recno = i + 1;
        r.subj = QString(9, u' ');
        r.clazz = QString(9, u' ');
        r.leval = QString(3, u' ');
        r.period = QString(9, u' ');
        r.judbab = u" "_s;
        r.cuse = QString(13, u' ');
        const auto& g = groups[i];
        if (!g)
            continue;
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
        if (a.vitee != b.vitee)
            return a.vitee < b.vitee;
        if (a.group != b.group)
            return a.group < b.group;
        if (a.orderstud != b.orderstud)
            return a.orderstud < b.orderstud;
        return a.recno < b.recno;
    });

    int sum = 0;
    for (int k = 0; k < 24; ++k) {
        const GetorderRow& r = buffer[k];
        if (r.vitee == 9) {
            out.rows[k] = QString(55, u' ');
            continue;
        }
        out.rows[k] = r.subj + r.clazz + r.period + r.judbab + r.cuse + fitRight(digits(r.group), 2)
                      + numberText(r.orderstud, 7, 3) + r.leval + fitRight(digits(r.n_order), 2);
        sum += countOf(out.rows[k]);
    }
    out.sumte = fit(digits(sum), 2);
    buildBoard(out, subjectName);
    return out;
}

void chk_pe_te()
{
    Table& teach = area(u"teach"_s);
    Database& db = teach.database();
    const Slots grid = slotsOf(teach, Owner::Teacher);
    const Lookups l = lessonLookups(db, grid);
    storeTeacher(teach, summariseTeacher(grid, l.classLookup(), l.subjectLookup()));
    // Callers go on to chk_pe_st without repositioning `stud`: it stays on its
    // row, in list order, and comes back to the first row from the end.
    if (isOpen(u"stud"_s)) {
        Table& stud = area(u"stud"_s);
        if (stud.order() != u"studnd")
            stud.setOrder(u"studnd"_s);
        if (stud.eof())
            stud.first();
    }
}

void chk_pe_st()
{
    Table& stud = area(u"stud"_s);
    storeClass(stud, summariseClass(slotsOf(stud, Owner::Class)));
}

void getsrup()
{
    Session& s = session();
    if (!s.data)
        throw StoreError(StoreError::DatabaseNotOpen, u"ยังไม่ได้เปิดฐานข้อมูล"_s);
    Database& db = *s.data;
    WriteTransaction lock(db);
    const Lookups lookups = Lookups::load(db);
    const auto classOf = lookups.classLookup();
    const auto subjectName = lookups.subjectLookup();

    QStringList teacherFields;
    for (int i = 1; i <= 24; ++i)
        teacherFields << u"T"_s + QString::number(i);
    teacherFields << u"sumte"_s;
    for (int line = 1; line <= 5; ++line)
        for (int c = 1; c <= 12; ++c)
            teacherFields << boardFieldName(line, c);
    teacherFields << u"A61"_s << u"A62"_s;
    rebuildOwners(db, Owner::Teacher, u"teachnd"_s, teacherFields, [&](const Slots& grid) {
        const TeacherSummary t = summariseTeacher(grid, classOf, subjectName);
        QStringList v(t.rows.begin(), t.rows.end());
        v << t.sumte;
        v.append(QStringList(t.board.begin(), t.board.end()));
        v << t.a61 << t.a62;
        return v;
    });
    QStringList classFields;
    for (int i = 1; i <= 24; ++i)
        classFields << u"S"_s + QString::number(i);
    classFields << u"sumst"_s;
    rebuildOwners(db, Owner::Class, u"studnd"_s, classFields, [](const Slots& grid) {
        const ClassSummary c = summariseClass(grid);
        QStringList v(c.rows.begin(), c.rows.end());
        v << c.sumst;
        return v;
    });
    lock.commit();

    // The work areas see the rebuilt rows and stand at the end, as after the scan.
    for (const char* alias : {"teach", "stud"}) {
        if (isOpen(QString::fromLatin1(alias))) {
            Table& t = area(QString::fromLatin1(alias));
            t.requery();
            t.go(-1);
        }
    }
}

}  // namespace ordavia
