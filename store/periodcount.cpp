/*
 * Groups one owner's 98 slots by their first 18 characters and counts each group by day.
 * nextScreen takes the first filled slot as a group's opener and clears every slot it counts, so
 * what is left in m_cells is what is still to be counted. The cursor and the day totals carry over
 * from call to call.
 */
#include "store/periodcount.h"

#include "store/text.h"

namespace ordavia {

int PeriodCountRow::week() const {
    int n = 0;
    for (int d : days) n += d;
    return n;
}

PeriodCount::PeriodCount(Owner owner, const Slots& week) : m_owner(owner), m_cells(week) {}

void PeriodCount::skipFree() {
    while (m_cursor < kSlotCount && isFreeSlot(m_cells[m_cursor])) ++m_cursor;
}

bool PeriodCount::atEnd() const {
    for (int i = m_cursor; i < kSlotCount; ++i)
        if (!isFreeSlot(m_cells[i])) return false;
    return true;
}

int PeriodCount::weekTotal() const {
    int n = 0;
    for (int d : m_dayTotals) n += d;
    return n;
}

QList<PeriodCountRow> PeriodCount::nextScreen() {
    QList<PeriodCountRow> rows;
    while (rows.size() < kRowsPerScreen) {
        skipFree();
        if (m_cursor >= kSlotCount) break;
        // Kept as a copy because the loop below clears this very cell.
        const QString opener = m_cells[m_cursor];
        const QString key = opener.left(18);
        PeriodCountRow row;
        row.subject = subjectPart(opener);
        row.second = m_owner == Owner::Teacher ? firstPartyPart(opener) : alltrim(namePart(opener)).left(9);
        for (int i = m_cursor; i < kSlotCount; ++i) {
            if (isFreeSlot(m_cells[i]) || m_cells[i].left(18) != key) continue;
            m_cells[i] = freeSlot();
            // Fourteen slots make a day: index 30 gives 30 / 14 = 2, the third day.
            ++row.days[i / 14];
            ++m_dayTotals[i / 14];
        }
        rows << row;
        ++m_cursor;
    }
    skipFree();
    return rows;
}

QString periodCountText(int count, bool dashForNone) {
    if (count == 0 && dashForNone) return QStringLiteral(" -");
    return QString::number(count).rightJustified(2);
}

}  // namespace ordavia
