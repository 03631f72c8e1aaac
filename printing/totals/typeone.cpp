#include "printing/totals/typeone.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "store/classword.h"
#include "store/table.h"
#include "store/text.h"

using namespace Qt::StringLiterals;

namespace ordavia::totals {

namespace {

QString kindsOf(Owner owner) {
    switch (owner) {
        case Owner::Teacher:
            return u"7145"_s;
        case Owner::Class:
            return u"7246"_s;
        case Owner::Room:
            return u"7356"_s;
        case Owner::Subject:  // the subject codes hold no week
            break;
    }
    return {};
}

// Subject part, the owner's middle part, name part, read in place as
// QString::mid() cuts them: compared exactly.
QStringView subjectView(const QString& slot) { return QStringView(slot).mid(0, 9); }
QStringView middleView(Owner owner, const QString& slot) {
    return owner == Owner::Room ? QStringView(slot).mid(18, 9) : QStringView(slot).mid(9, 9);
}
QStringView nameView(const QString& slot) { return QStringView(slot).mid(28, 13); }

// The three parts a group compares. A slot of full width holds each part
// whole, so two slots are alike exactly when their parts are; a shorter one
// is compared by its joined parts, as they may fall short.
struct SlotKey {
    QStringView subject, middle, name;
    bool whole = false;
    bool operator==(const SlotKey& o) const {
        if (whole && o.whole) return subject == o.subject && middle == o.middle && name == o.name;
        return text() == o.text();
    }
    QString text() const { return subject.toString() + middle.toString() + name.toString(); }
};

SlotKey slotKey(Owner owner, const QString& slot) {
    return {subjectView(slot), middleView(owner, slot), nameView(slot), slot.size() >= kSlotWidth};
}

}  // namespace

QList<LessonGroup> groupWeek(Owner owner, const QStringList& week) {
    const int given = int(std::min<qsizetype>(kSlotCount, week.size()));
    const QString passes = kindsOf(owner);
    // Each pass takes the slots of its kind in week order: the first one not
    // yet in a group opens one, and the later ones alike join it. A free
    // slot (or one without a kind) is of no pass. Each slot's kind and key
    // are read once, and a pass looks only at the slots of its own kind.
    constexpr int kPasses = 4;  // the kinds of every owner's passes
    const int passCount = int(std::min<qsizetype>(kPasses, passes.size()));
    std::array<SlotKey, kSlotCount> keys;
    std::array<std::array<int, kSlotCount>, kPasses> ofKind;
    std::array<int, kPasses> counts{};
    std::array<bool, kSlotCount> grouped{};
    int kept = 0;
    for (int i = 0; i < given; ++i) {
        const QChar kind = kindOf(week[i]);
        int pass = 0;
        while (pass < passCount && passes[pass] != kind) ++pass;
        if (pass == passCount) continue;
        keys[i] = slotKey(owner, week[i]);
        ofKind[pass][counts[pass]++] = i;
        ++kept;
    }
    QList<LessonGroup> groups;
    groups.reserve(kept);
    for (int pass = 0; pass < passCount; ++pass) {
        const QChar kind = passes[pass];
        const int count = counts[pass];
        const std::array<int, kSlotCount>& inPass = ofKind[pass];
        for (int a = 0; a < count; ++a) {
            const int i = inPass[a];
            if (grouped[i]) continue;
            const QString& s = week[i];
            LessonGroup& g = groups.emplace_back();
            g.vitee = kind == u'7' ? 0 : kind.digitValue();
            g.subj = subjectView(s);
            g.middle = middleView(owner, s);
            g.cuse = nameView(s);
            g.judbab = kind;
            for (int b = a; b < count; ++b) {
                const int j = inPass[b];
                if (grouped[j] || keys[j] != keys[i]) continue;
                ++g.sumpe;
                ++g.days[j / 14];
                grouped[j] = true;
            }
        }
    }
    return groups;
}

const QString& fieldText(const Record& row, int index, QString& spare) {
    const QVariant& v = row.values().at(index);
    if (v.typeId() == QMetaType::QString) return *static_cast<const QString*>(v.constData());
    spare = v.toString();
    return spare;
}

QList<LessonGroup> listingOrder(Owner owner, QList<LessonGroup> groups, const ClassIndex& classes) {
    const bool lookUp = owner != Owner::Class;
    if (lookUp) {
        for (LessonGroup& g : groups) {
            if (g.judbab != u'7') continue;
            // Looked up without a copy of the code.
            const auto it = classes.constFind(QString::fromRawData(g.middle.data(), g.middle.size()));
            if (it == classes.constEnd()) continue;
            g.group = it->group;
            g.orderstud = it->orderstud;
            g.leval = it->leval;
            g.n_order = it->n_order;
        }
    }
    // The places sorted rather than the groups, each moved once after.
    std::vector<qsizetype> order(size_t(groups.size()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&groups, lookUp](qsizetype x, qsizetype y) {
        const LessonGroup& a = groups[x];
        const LessonGroup& b = groups[y];
        if (a.vitee != b.vitee) return a.vitee < b.vitee;
        if (!lookUp) return false;
        if (a.group != b.group) return a.group < b.group;
        return a.orderstud < b.orderstud;
    });
    QList<LessonGroup> sorted;
    sorted.reserve(groups.size());
    for (qsizetype at : order) sorted << std::move(groups[at]);
    return sorted;
}

QString classWord(int prestud, bool trailingBlank) {
    const QString w = ordavia::classWord(prestud).value_or(*ordavia::classWord(0));
    return trailingBlank ? w + u' ' : w;
}

QString teacherText(const Record& t) {
    const QString code = t.text(u"no_teach"_s), sex = t.text(u"sex"_s), name = t.text(u"name"_s);
    const QString surname = t.text(u"surname"_s);
    return joined({alltrimView(code), u" ", alltrimView(sex), alltrimView(name), u" ", alltrimView(surname)});
}

QString typeOneOwnerText(Owner owner, const Record& row, int prestud) {
    switch (owner) {
        case Owner::Teacher:
            return teacherText(row);
        case Owner::Class:
            return classWord(prestud, true) + alltrim(row.text(u"name_stud"_s)) + u"  ห้องประจำ "_s +
                   alltrim(row.text(u"ruse"_s));
        case Owner::Room:
            return u"ห้อง "_s + alltrim(row.text(u"no_room"_s)) + u"  ห้องของ "_s + alltrim(row.text(u"name_room"_s));
        case Owner::Subject:  // the subject codes hold no week
            break;
    }
    return {};
}

QString typeOneWeekTotal(Owner owner, const Record& row) {
    switch (owner) {
        case Owner::Teacher:
            return row.text(u"sumte"_s);
        case Owner::Class:
            return row.text(u"sumst"_s);
        case Owner::Room: {
            int filled = 0;
            for (int at : slotFieldIndices(owner))
                if (!isFreeSlot(row.value(at).toString())) ++filled;
            return QString::number(filled);
        }
        case Owner::Subject:  // the subject codes hold no week
            break;
    }
    return {};
}

QString countText(int n, bool dashForZero) {
    if (n == 0 && dashForZero) return u" -"_s;
    // The counts of a week made once: every lesson row writes eight.
    static const QStringList made = [] {
        QStringList texts;
        for (int i = 0; i < 100; ++i) texts << fitRight(QString::number(i), 2);
        return texts;
    }();
    return n >= 0 && n < made.size() ? made[n] : fitRight(QString::number(n), 2);
}

QStringList typeOneFields(Owner owner) {
    QStringList names;
    switch (owner) {
        case Owner::Teacher:
            names = {u"no_teach"_s, u"sex"_s, u"name"_s, u"surname"_s, u"sumte"_s};
            break;
        case Owner::Class:
            names = {u"name_stud"_s, u"ruse"_s, u"sumst"_s};
            break;
        case Owner::Room:
            names = {u"no_room"_s, u"name_room"_s};
            break;
        case Owner::Subject:  // the subject codes hold no week
            return names;
    }
    for (int i = 1; i <= kSlotCount; ++i) names << slotFieldAt(owner, i);
    return names;
}

void typeOneBlock(Listing& listing, Owner owner, const Record& row, int prestud, const ClassIndex& classes) {
    const QString text = typeOneOwnerText(owner, row, prestud);
    const QString total = typeOneWeekTotal(owner, row);
    if (alltrim(total).toInt() == 0) {
        listing.single(countRow(1, text, alltrim(total), blankDays()));
        return;
    }
    QStringList week;
    week.reserve(kSlotCount);
    QString spare;
    for (int at : slotFieldIndices(owner)) week << fieldText(row, at, spare);
    const QList<LessonGroup> groups = listingOrder(owner, groupWeek(owner, week), classes);
    listing.open(countRow(2, text, u"  "_s, blankDays()), countRow(2, text + u" (ต่อ)"_s, u"  "_s, blankDays()));
    int sum = 0;
    std::array<int, 7> sums{};
    for (const LessonGroup& g : groups) {
        // The table's records stop at the first blank subject.
        if (isBlank(g.subj)) break;
        // The lesson's text: the subject after 11 blanks, then its class
        // (teacher), teacher part (class group) or class and teacher (room).
        QString line;
        switch (owner) {
            case Owner::Teacher:
                line = fitJoined({blanks(11), g.subj, u"  ", g.middle}, 64);
                break;
            case Owner::Class:
                line = fitJoined({blanks(11), g.subj, u"  ", g.cuse}, 64);
                break;
            case Owner::Room:
                line = fitJoined({blanks(11), g.subj, u"  ", g.middle, u"  ", g.cuse}, 64);
                break;
            case Owner::Subject:  // the subject codes hold no week
                line = fitJoined({blanks(11), g.subj, u"  "}, 64);
                break;
        }
        std::array<QString, 7> days;
        for (int d = 0; d < 7; ++d) {
            days[d] = countText(g.days[d], true);
            sums[d] += g.days[d];
        }
        sum += g.sumpe;
        listing.follow(countRow(3, line, countText(g.sumpe, false), days));
    }
    std::array<QString, 7> days;
    for (int d = 0; d < 7; ++d) days[d] = countText(sums[d], false);
    static const QString totalText = fitJoined({blanks(25), u"รวม"}, 64);
    listing.follow(countRow(4, totalText, countText(sum, false), days));
}

}  // namespace ordavia::totals
