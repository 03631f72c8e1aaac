#include "store/doublebooking.h"

#include <QHash>

#include "store/database.h"
#include "store/schema.h"
#include "store/text.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia {

namespace {

QString quoted(const QString& name) { return u'"' + name + u'"'; }

// Where a row of the old list stands in the new one (`after`, the new
// list's places by record): at its own record, or at the first of the rows
// after it that is still there.
qsizetype placeIn(const QList<int>& before, qsizetype at, const QHash<int, qsizetype>& after, qsizetype end) {
    for (qsizetype i = at; i < before.size(); ++i) {
        const auto found = after.constFind(before[i]);
        if (found != after.cend()) return *found;
    }
    return end;
}

}  // namespace

QString comparedPart(Owner owner, const QString& slot) {
    return owner == Owner::Room ? firstPartyPart(slot) : secondPartyPart(slot);
}

const QStringList& identificationFields(Owner owner) {
    static const QStringList fields[3] = {
        {u"no_teach"_s, u"sex"_s, u"name"_s, u"surname"_s}, {u"name_stud"_s}, {u"no_room"_s}};
    return fields[int(owner)];
}

QString doubleBookingLine(Owner owner, const QStringList& id, const QString& slot) {
    const QString parts = u"   (วิชา="_s + subjectPart(slot);
    switch (owner) {
        case Owner::Teacher:
            return id.value(0) + u"   "_s + alltrim(id.value(1)) + alltrim(id.value(2)) + u"    "_s +
                   alltrim(id.value(3)) + parts + u" ชั้น="_s + firstPartyPart(slot) + u" ห้อง="_s +
                   secondPartyPart(slot) + u')';
        case Owner::Class:
            // Always this word, whatever word the options choose for a class.
            return u"ชั้น ม. "_s + id.value(0) + parts + u" ครู="_s + firstPartyPart(slot) + u" ห้อง="_s +
                   secondPartyPart(slot) + u')';
        case Owner::Room:
            return u"ห้อง "_s + id.value(0) + parts + u" ครู="_s + firstPartyPart(slot) + u" ชั้น="_s +
                   secondPartyPart(slot) + u')';
        case Owner::Subject:  // the subject codes hold no week
            break;
    }
    return {};
}

DoubleBookingRun::DoubleBookingRun(Database& db, Owner owner, const QString& order, DayPeriodRange range)
    : m_db(db),
      m_owner(owner),
      m_tables{ownerTable(owner)},
      m_range(range),
      m_day(range.firstDay),
      m_period(range.firstPeriod) {
    const TableDef& def = tableDef(ownerTable(owner));
    QStringList keys;
    if (const IndexTag* tag = def.tag(order))
        for (const QString& k : tag->keys) keys << quoted(k);
    keys << QString::fromLatin1(kRecnoColumn);
    QStringList columns{QString::fromLatin1(kRecnoColumn), u"%1"_s};
    for (const QString& f : identificationFields(owner)) columns << quoted(f);
    // %1 stands for the slot field of the day-period examined.
    m_statementHead = u"SELECT %1 FROM %2 WHERE %3 = 0 ORDER BY %4"_s.arg(
        columns.join(u", "_s), quoted(def.name), QString::fromLatin1(kDeletedColumn), keys.join(u", "_s));
}

void DoubleBookingRun::load() {
    const QString field = quoted(slotField(m_owner, m_day, m_period));
    const int ids = int(identificationFields(m_owner).size());
    QList<Slot> read;
    if (m_beforeRead) m_beforeRead();
    m_stamp = m_db.dataStamp(m_tables);
    ++m_reads;
    m_db.scan(m_statementHead.arg(field), {}, [&](const RowView& r) {
        const QString slot = r.text(1);
        QStringList id;
        for (int c = 2; c < 2 + ids; ++c) id << r.text(c);
        read.append({int(r.integer(0)), slot, comparedPart(m_owner, slot), id});
    });
    m_slots = std::move(read);
    // The owners grouped by the part they name, each linked to the next of
    // its group, so that a day-period costs as many steps as owners and pairs.
    const qsizetype n = m_slots.size();
    m_nextSame = QList<qsizetype>(n, n);
    QHash<QString, qsizetype> later;
    later.reserve(n);
    for (qsizetype i = n - 1; i >= 0; --i) {
        const QString& part = m_slots[i].part;
        if (isBlank(part)) continue;
        auto it = later.find(part);
        if (it == later.end()) {
            later.insert(part, i);
        } else {
            m_nextSame[i] = *it;
            *it = i;
        }
    }
}

std::optional<DoubleBooking> DoubleBookingRun::next() {
    if (m_range.firstPeriod > m_range.lastPeriod) return std::nullopt;
    while (m_day <= m_range.lastDay) {
        if (!m_loaded) {
            load();
            m_a = 0;
            m_b = 1;
            m_lastB = -1;
            m_loaded = true;
        } else if (m_paused && !(m_db.dataStamp(m_tables) == m_stamp)) {
            // Something was stored during the pause: read again, going on
            // from the same places. An unknown stamp always reads again.
            QList<int> before;
            for (const Slot& s : std::as_const(m_slots)) before << s.recno;
            load();
            QList<int> after;
            QHash<int, qsizetype> places;
            places.reserve(m_slots.size());
            for (const Slot& s : std::as_const(m_slots)) {
                places.insert(s.recno, after.size());
                after << s.recno;
            }
            const qsizetype a = placeIn(before, m_a, places, after.size());
            const bool sameA = a < after.size() && m_a < before.size() && after[a] == before[m_a];
            m_b = sameA ? qMax(a + 1, placeIn(before, m_b, places, after.size())) : a + 1;
            m_a = a;
            m_lastB = -1;  // read again: the places are new
        }
        m_paused = false;
        for (; m_a < m_slots.size(); ++m_a, m_b = m_a + 1, m_lastB = -1) {
            if (isBlank(m_slots[m_a].part)) continue;
            // The first of m_a's group at or after m_b: straight after the
            // last pair's second owner, so that each pair costs one step.
            qsizetype same = m_lastB >= 0 ? m_nextSame[m_lastB] : m_nextSame[m_a];
            while (same < m_b) same = m_nextSame[same];
            m_b = same;
            if (m_b < m_slots.size()) {
                DoubleBooking pair;
                pair.day = m_day;
                pair.period = m_period;
                const Slot& a = m_slots[m_a];
                const Slot& b = m_slots[m_b];
                pair.firstRecno = a.recno;
                pair.secondRecno = b.recno;
                pair.firstSlot = a.slot;
                pair.secondSlot = b.slot;
                pair.firstLine = doubleBookingLine(m_owner, a.identification, a.slot);
                pair.secondLine = doubleBookingLine(m_owner, b.identification, b.slot);
                m_lastB = m_b;
                ++m_b;
                return pair;
            }
        }
        m_loaded = false;
        if (++m_period > m_range.lastPeriod) {
            m_period = m_range.firstPeriod;
            ++m_day;
        }
    }
    return std::nullopt;
}

}  // namespace ordavia
