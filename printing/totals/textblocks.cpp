/*
 * Writes one owner's block of text rows into a Listing. An owner without periods gets a single
 * total row; any other gets a heading, its detail rows and a closing total, with page breaks left
 * to the Listing. The sources are texts packed at fixed positions, so they are brought to full
 * width before being cut apart. The two teacher blocks share their opening and closing, while the
 * subject block works on periods gathered beforehand from the teachers' weeks.
 */
#include "printing/totals/textblocks.h"

#include <algorithm>
#include <numeric>
#include <vector>
#include <optional>

#include "printing/totals/typeone.h"
#include "store/schema.h"
#include "store/slot.h"
#include "store/table.h"
#include "store/text.h"

using namespace Qt::StringLiterals;

namespace ordavia::totals {

namespace {

QString spaces(int n) { return QString(n, u' '); }

// A blank or non-numeric total also reads as zero, because toInt() gives 0 when it fails.
bool readsZero(const QString& total) { return alltrim(total).toInt() == 0; }

QString board(const Record& t, int line, int cell) {
    return t.text(u"A"_s + QString::number(line) + QString::number(cell));
}

// The start of a teacher's block of types 2 and 3: a teacher without periods
// is one row (false: the block ends there), any other opens with the heading.
bool openTeacher(Listing& listing, const Record& t) {
    const QString text = teacherText(t);
    const QString sumte = t.text(u"sumte"_s);
    if (readsZero(sumte)) {
        listing.single(textRow(1, text, QString(), u"รวม"_s, alltrim(sumte)));
        return false;
    }
    listing.open(textRow(1, text, QString(), QString(), u"  "_s),
                 textRow(1, text + u" (ต่อ)"_s, QString(), QString(), u"  "_s));
    return true;
}

// The others row and the total row that close a teacher's block of types 2 and 3.
void closeTeacher(Listing& listing, const Record& t) {
    // The field A61 alone decides whether the others row appears; a value in A62 with A61 blank is
    // not shown.
    if (!isBlank(t.text(u"A61"_s)))
        listing.follow(textRow(3, spaces(10) + u"อื่นๆ"_s, t.text(u"A61"_s), QString(), t.text(u"A62"_s)));
    listing.follow(textRow(4, QString(), QString(), u"รวม"_s, t.text(u"sumte"_s)));
}

}  // namespace

void boardBlock(Listing& listing, const Record& t) {
    if (!openTeacher(listing, t)) return;
    for (int line = 1; line <= 5; ++line) {
        QString cells;
        for (int cell = 2; cell <= 11; ++cell) cells += board(t, line, cell);
        const QString first = board(t, line, 1);
        if (!isBlank(first))
            listing.follow(
                textRow(2, spaces(10) + QString::number(line) + u") "_s + first, cells, QString(), board(t, line, 12)));
        else if (!isBlank(board(t, line, 2)))
            listing.follow(textRow(2, QString(), cells, QString(), board(t, line, 12)));
    }
    closeTeacher(listing, t);
}

SummaryRow unpackSummary(const QString& row) {
    SummaryRow r;
    // The parts add up to the 55 characters: 9 + 9 + 9 + 1 + 13 + 2 + 7 + 3 + 2. Padding first
    // keeps the index 27 and the later cuts inside the text when the stored row is shorter.
    const QString s = fit(row, 55);
    r.judbab = s[27];
    // A blank kind marks an unused row, which goes back with its defaults and empty texts.
    if (r.judbab == u' ') return r;
    // Kind 7 gives 0 and another digit its own value; a character that is no digit gives -1.
    r.vitee = r.judbab == u'7' ? 0 : r.judbab.digitValue();
    r.subj = s.mid(0, 9);
    r.clazz = s.mid(9, 9);
    r.period = s.mid(18, 9);
    r.cuse = s.mid(28, 13);
    r.group = alltrim(s.mid(41, 2)).toInt();
    r.orderstud = alltrim(s.mid(43, 7)).toDouble();
    r.leval = s.mid(50, 3);
    r.n_order = alltrim(s.mid(53, 2)).toInt();
    return r;
}

QString unitText(const QString& nPeriod) {
    const QString unit = alltrim(nPeriod) + u"/สัปดาห์"_s;
    // Only padded, never cut: "คาบ" makes 11 characters and gets four blanks, while a longer unit
    // keeps its full length.
    return unit.size() >= 15 ? unit : fit(unit, 15);
}

void condensedBlock(Listing& listing, const Record& t, const QString& nPeriod) {
    if (!openTeacher(listing, t)) return;
    QList<SummaryRow> rows;
    for (int i = 1; i <= 24; ++i) rows << unpackSummary(t.text(u"T"_s + QString::number(i)));
    // Marks the rows already counted in a group, so that each lesson row enters one group only.
    // Groups come out in the order of their first row.
    QList<bool> placed(rows.size(), false);
    int number = 0;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const SummaryRow& r = rows[i];
        if (r.judbab != u'7' || placed[i]) continue;
        ++number;
        placed[i] = true;
        int total = alltrim(r.period).toInt();
        QString sections = QString::number(r.n_order);
        for (qsizetype j = i + 1; j < rows.size(); ++j) {
            const SummaryRow& o = rows[j];
            // The texts are compared as stored, blanks included, so "2 " and " 2" would open
            // separate groups.
            if (placed[j] || o.judbab != u'7' || o.subj != r.subj || o.period != r.period || o.leval != r.leval)
                continue;
            placed[j] = true;
            total += alltrim(o.period).toInt();
            sections += u',' + QString::number(o.n_order);
        }
        // The count shown is that of one section, while the last column holds the sum over the
        // group. Three rows of 2 periods with orders 1, 2 and 3 show 2, the sections "1,2,3" and
        // the total 6.
        const QString desc =
            u"ระดับ "_s + r.leval + u" จำนวน "_s + r.period.left(2) + u' ' + unitText(nPeriod) + u" ห้อง "_s + sections;
        listing.follow(textRow(2, spaces(10) + QString::number(number) + u") "_s + r.subj, desc, QString(),
                               QString::number(total)));
    }
    closeTeacher(listing, t);
}

QString teacherOfLine(const Record& t) {
    return u"ผู้สอน  "_s + alltrim(t.text(u"no_teach"_s)) + u"  "_s + alltrim(t.text(u"sex"_s)) +
           alltrim(t.text(u"name"_s)) + u' ' + alltrim(t.text(u"surname"_s));
}

QString classHeading(const Record& c, int prestud) {
    return classWord(prestud, true) + alltrim(c.text(u"name_stud"_s));
}

QString classDetails(const Record& c) {
    QString d;
    if (!isBlank(c.text(u"ruse"_s))) d += u"ห้องเรียนประจำ "_s + alltrim(c.text(u"ruse"_s));
    const std::pair<const char16_t*, const char16_t*> parts[]{
        {u"n_part", u"  กลุ่ม/สาย "}, {u"n_color", u"  คณะสี "}, {u"n_pruksa", u"  ที่ปรึกษา "}};
    for (const auto& [field, word] : parts) {
        const QString v = c.text(QString::fromUtf16(field));
        // A blank field drops its label as well, so no label stands without a value.
        if (!isBlank(v)) d += QString::fromUtf16(word) + alltrim(v);
    }
    return d.left(150);
}

void classSubjectsBlock(Listing& listing, const Record& c, int prestud, const Lookups& lookups) {
    const QString heading = classHeading(c, prestud);
    const QString details = classDetails(c);
    const QString sumst = c.text(u"sumst"_s);
    if (readsZero(sumst)) {
        listing.single(textRow(1, heading, details, u"รวม"_s, alltrim(sumst)));
        return;
    }
    listing.open(textRow(1, heading, details, QString(), QString()),
                 textRow(1, heading + u" (ต่อ)"_s, details, QString(), QString()));
    int number = 0;
    for (int i = 1; i <= 24; ++i) {
        const QString row = fit(c.text(u"S"_s + QString::number(i)), 41);
        if (kindOf(row) == u'7') {
            const QString subject = row.mid(0, 9);
            QString desc;
            const auto name = lookups.subjectNames.constFind(subject);
            // A code that is found with a blank name still shows its teacher; a code that is not
            // found leaves the whole description empty.
            if (name != lookups.subjectNames.constEnd()) {
                if (!isBlank(*name)) desc = u"ชื่อรายวิชา "_s + alltrim(*name) + u"  "_s;
                const auto teacher = lookups.teachers.constFind(row.mid(9, 4));
                if (teacher != lookups.teachers.constEnd()) desc += *teacher;
            }
            listing.follow(textRow(2, spaces(10) + QString::number(++number) + u") "_s + alltrim(subject), desc,
                                   QString(), alltrim(row.mid(18, 9))));
            continue;
        }
        // The locks of the class group stand after its lessons: one line gathers them.
        QString others;
        // The first row that is not a lesson ends the numbered lines, and the scan from there on
        // takes only kinds 2, 4 and 6. The row is written even when none is found, with the sum 0;
        // it is missing only when all 24 rows are lessons.
        int sum = 0;
        for (int j = i; j <= 24; ++j) {
            const QString o = fit(c.text(u"S"_s + QString::number(j)), 41);
            const QChar k = kindOf(o);
            if (k != u'2' && k != u'4' && k != u'6') continue;
            others += alltrim(o.mid(0, 9)) + u" ["_s + alltrim(o.mid(18, 9)) + u"] "_s;
            sum += alltrim(o.mid(18, 9)).toInt();
        }
        // Only the text is cut at 150; the sum still counts the locks that no longer fit.
        listing.follow(textRow(3, spaces(10) + u"อื่นๆ"_s, others.left(150), QString(), QString::number(sum)));
        break;
    }
    listing.follow(textRow(4, QString(), QString(), u"รวม"_s, sumst));
}

void addSubjectPeriods(QHash<QString, QList<SubjectPeriod>>& byCode, const Record& t) {
    // The teacher's own fields read once, at the first lesson.
    std::optional<SubjectPeriod> teacher;
    QString spare;
    for (int at : slotFieldIndices(Owner::Teacher)) {
        const QString& s = fieldText(t, at, spare);
        if (kindOf(s) != u'7') continue;
        if (!teacher)
            teacher = SubjectPeriod{{}, t.text(u"no_teach"_s), t.text(u"sex"_s), t.text(u"name"_s), t.text(u"surname"_s)};
        // Only the class changes from slot to slot. The list receives a copy, so overwriting it
        // for the next lesson leaves earlier entries as they were.
        teacher->clazz = firstPartyPart(s);
        byCode[subjectPart(s)] << *teacher;
    }
}

QHash<QString, QList<SubjectPeriod>> subjectPeriodsByCode(const QList<Record>& teachers) {
    QHash<QString, QList<SubjectPeriod>> out;
    for (const Record& t : teachers) addSubjectPeriods(out, t);
    return out;
}

QStringList subjectPeriodFields() {
    QStringList names{u"no_teach"_s, u"sex"_s, u"name"_s, u"surname"_s};
    for (int i = 1; i <= kSlotCount; ++i) names << slotFieldAt(Owner::Teacher, i);
    return names;
}

QStringList subjectBlockFields() { return {u"subject"_s, u"namesubj"_s}; }

QList<SubjectPeriod> subjectPeriods(const QList<Record>& teachers, const QString& subject) {
    // Groups the periods of all codes to return one, so a caller with many codes should group once
    // and look up from that. A code without periods gives an empty list.
    return subjectPeriodsByCode(teachers).value(fit(subject, 9));
}

void subjectBlock(Listing& listing, const Record& subj, QList<SubjectPeriod> periods, int prestud) {
    const QString code = subj.text(u"subject"_s);
    const QString name = isBlank(subj.text(u"namesubj"_s)) ? QString() : u"ชื่อรายวิชา "_s + subj.text(u"namesubj"_s);
    if (periods.isEmpty()) {
        listing.single(textRow(3, code, name, u"รวม"_s, u"0"_s));
        return;
    }
    // The places sorted rather than the periods, each moved once after.
    {
        std::vector<qsizetype> order(size_t(periods.size()));
        std::iota(order.begin(), order.end(), 0);
        // The stable sort keeps periods of the same class and teacher in the order they came in.
        std::stable_sort(order.begin(), order.end(), [&periods](qsizetype x, qsizetype y) {
            const SubjectPeriod& a = periods[x];
            const SubjectPeriod& b = periods[y];
            // The class compared once: the order of `<` on each part.
            const int byClass = a.clazz.compare(b.clazz);
            return byClass != 0 ? byClass < 0 : a.no_teach < b.no_teach;
        });
        QList<SubjectPeriod> sorted;
        sorted.reserve(periods.size());
        // Each place occurs once in the order, so no emptied element is read again. The list was
        // passed by value, and the caller's own keeps its texts.
        for (qsizetype at : order) sorted << std::move(periods[at]);
        periods = std::move(sorted);
    }
    listing.open(textRow(1, code, name, QString(), QString()),
                 textRow(1, alltrim(code) + u" (ต่อ)"_s, name, QString(), QString()));
    const QString word = classWord(prestud, true);
    auto put = [&](const SubjectPeriod& p, int run) {
        const QString text = fitJoined({word, alltrimView(p.clazz), u"  ผู้สอน  ", alltrimView(p.no_teach), u" ",
                                        alltrimView(p.sex), alltrimView(p.name), u" ", alltrimView(p.surname)},
                                       150);
        listing.follow(textRow(2, QString(), text, QString(), QString::number(run)));
    };
    qsizetype start = 0;
    // Runs one step past the end so that the last run is written too. With three periods of one
    // class and teacher and then two of another, the steps at 3 and 5 write runs of 3 and 2, and
    // the total row below shows 5.
    for (qsizetype i = 1; i <= periods.size(); ++i) {
        if (i < periods.size() && periods[i].clazz == periods[start].clazz &&
            periods[i].no_teach == periods[start].no_teach)
            continue;
        put(periods[start], int(i - start));
        start = i;
    }
    listing.follow(textRow(4, QString(), QString(), u"รวม"_s, QString::number(periods.size())));
}

}  // namespace ordavia::totals
