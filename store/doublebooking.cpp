#include "store/doublebooking.h"

#include "store/database.h"
#include "store/schema.h"
#include "store/text.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia {

namespace {

QString quoted(const QString& name) { return u'"' + name + u'"'; }

// Where a row of the old list stands in the new one: at its own record, or
// at the first of the rows after it that is still there.
qsizetype placeIn(const QList<int>& before, qsizetype at, const QList<int>& after) {
    for (qsizetype i = at; i < before.size(); ++i) {
        const qsizetype found = after.indexOf(before[i]);
        if (found >= 0) return found;
    }
    return after.size();
}

}  // namespace

QString comparedPart(Owner owner, const QString& slot) {
    return owner == Owner::Room ? firstPartyPart(slot) : secondPartyPart(slot);
}

QString doubleBookingLine(Owner owner, const Record& row, const QString& slot) {
    const QString parts = u"   (วิชา="_s + subjectPart(slot);
    switch (owner) {
        case Owner::Teacher:
            return row.text(u"no_teach"_s) + u"   "_s + alltrim(row.text(u"sex"_s)) + alltrim(row.text(u"name"_s)) +
                   u"    "_s + alltrim(row.text(u"surname"_s)) + parts + u" ชั้น="_s + firstPartyPart(slot) + u" ห้อง="_s +
                   secondPartyPart(slot) + u')';
        case Owner::Class:
            // Always this word, whatever word the options choose for a class.
            return u"ชั้น ม. "_s + row.text(u"name_stud"_s) + parts + u" ครู="_s + firstPartyPart(slot) + u" ห้อง="_s +
                   secondPartyPart(slot) + u')';
        case Owner::Room:
            return u"ห้อง "_s + row.text(u"no_room"_s) + parts + u" ครู="_s + firstPartyPart(slot) + u" ชั้น="_s +
                   secondPartyPart(slot) + u')';
    }
    return {};
}

DoubleBookingRun::DoubleBookingRun(Database& db, Owner owner, const QString& order, DayPeriodRange range)
    : m_db(db), m_owner(owner), m_range(range), m_day(range.firstDay), m_period(range.firstPeriod) {
    const TableDef& def = tableDef(ownerTable(owner));
    QStringList keys;
    if (const IndexTag* tag = def.tag(order))
        for (const QString& k : tag->keys) keys << quoted(k);
    keys << QString::fromLatin1(kRecnoColumn);
    // %1 stands for the slot field of the day-period examined.
    m_statementHead = u"SELECT %1, %2 FROM %3 WHERE %4 = 0 ORDER BY %5"_s.arg(
        QString::fromLatin1(kRecnoColumn), u"%1"_s, quoted(def.name), QString::fromLatin1(kDeletedColumn),
        keys.join(u", "_s));
}

void DoubleBookingRun::load() {
    const QString field = quoted(slotField(m_owner, m_day, m_period));
    QList<Slot> read;
    m_db.scan(m_statementHead.arg(field), {}, [&](const RowView& r) {
        const QString slot = r.text(1);
        read.append({int(r.integer(0)), slot, comparedPart(m_owner, slot)});
    });
    m_slots = std::move(read);
}

std::optional<DoubleBooking> DoubleBookingRun::next() {
    if (m_range.firstPeriod > m_range.lastPeriod) return std::nullopt;
    while (m_day <= m_range.lastDay) {
        if (!m_loaded) {
            load();
            m_a = 0;
            m_b = 1;
            m_loaded = true;
        } else if (m_paused) {
            // Read again after the pause, going on from the same places.
            QList<int> before;
            for (const Slot& s : std::as_const(m_slots)) before << s.recno;
            load();
            QList<int> after;
            for (const Slot& s : std::as_const(m_slots)) after << s.recno;
            const qsizetype a = placeIn(before, m_a, after);
            const bool sameA = a < after.size() && m_a < before.size() && after[a] == before[m_a];
            m_b = sameA ? qMax(a + 1, placeIn(before, m_b, after)) : a + 1;
            m_a = a;
        }
        m_paused = false;
        for (; m_a < m_slots.size(); ++m_a, m_b = m_a + 1) {
            const QString& part = m_slots[m_a].part;
            if (isBlank(part)) continue;
            for (; m_b < m_slots.size(); ++m_b) {
                if (m_slots[m_b].part != part) continue;
                DoubleBooking pair;
                pair.day = m_day;
                pair.period = m_period;
                const TableDef& def = tableDef(ownerTable(m_owner));
                Table::readRecord(m_db, def, m_slots[m_a].recno, pair.first);
                Table::readRecord(m_db, def, m_slots[m_b].recno, pair.second);
                pair.firstSlot = m_slots[m_a].slot;
                pair.secondSlot = m_slots[m_b].slot;
                ++m_b;
                m_paused = true;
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
