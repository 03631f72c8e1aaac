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

bool sameKey(const QString& a, const QString& b, bool lock)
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
    int g = 0;
    bool firstPass = true;
    for (QChar kind : passes) {
        if (!firstPass && g > 24)
            break;
        firstPass = false;
        const bool lock = kind != u'7';
        for (int i = 0; i < 98; ++i) {
            if (counted[i])
                continue;
            const QString& s = grid[i];
            if (isFreeSlot(s)) {
                counted[i] = true;
                continue;
            }
            if (kindOf(s) != kind)
                continue;
            int count = 0;
            for (int j = 0; j < 98; ++j) {
                if (counted[j] || kindOf(grid[j]) != kind || isFreeSlot(grid[j]) || !sameKey(s, grid[j], lock))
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
                    if (!counted[j] && !isFreeSlot(grid[j]))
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

int countOf(const QString& row)
{
    return alltrim(row.mid(18, 9)).toInt();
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
            } else if (row.mid(0, 9) == subject) {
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
                if (!taken[k] && out.rows[k][27] == u'7' && out.rows[k].mid(0, 9) == row.mid(0, 9)) {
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
        while (q.next()) {
            const QString code = fit(q.value(0).toString(), 9);
            if (!l.classes.contains(code))
                l.classes.insert(code, ClassInfo{q.value(1).toInt(), q.value(2).toDouble(),
                                                 fit(q.value(3).toString(), 3), q.value(4).toInt()});
        }
        QSqlQuery s = db.exec(u"SELECT subject, namesubj FROM subj WHERE delmark = 0 ORDER BY recno"_s);
        while (s.next()) {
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

// Looks one class group or subject up at a time, for a single owner.
ClassLookup directClassLookup(Database& db)
{
    return [&db](const QString& code) -> std::optional<ClassInfo> {
        QSqlQuery q = db.exec(u"SELECT \"group\", orderstud, leval, n_order FROM stud WHERE delmark = 0 AND "
                              u"name_stud IN (?, ?) ORDER BY recno LIMIT 1"_s,
                              {code, rtrim(code)});
        if (!q.next())
            return std::nullopt;
        return ClassInfo{q.value(0).toInt(), q.value(1).toDouble(), fit(q.value(2).toString(), 3), q.value(3).toInt()};
    };
}

SubjectNameLookup directSubjectLookup(Database& db)
{
    return [&db](const QString& code) {
        QSqlQuery q =
            db.exec(u"SELECT namesubj FROM subj WHERE delmark = 0 AND subject IN (?, ?) ORDER BY recno LIMIT 1"_s,
                    {code, rtrim(code)});
        return q.next() ? fit(q.value(0).toString(), 20) : QString();
    };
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
    storeTeacher(teach, summariseTeacher(slotsOf(teach, Owner::Teacher), directClassLookup(db), directSubjectLookup(db)));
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

    Table teach(db, u"teach"_s, u"teachnd"_s);
    for (bool more = teach.first(); more; more = teach.next())
        storeTeacher(teach, summariseTeacher(slotsOf(teach, Owner::Teacher), classOf, subjectName));
    Table stud(db, u"stud"_s, u"studnd"_s);
    for (bool more = stud.first(); more; more = stud.next())
        storeClass(stud, summariseClass(slotsOf(stud, Owner::Class)));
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
