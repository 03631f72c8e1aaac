#pragma once

#include <QList>
#include <QString>
#include <array>

#include "store/slot.h"
#include "store/summary.h"

namespace ordavia {

// One list row of a period-count check: a group of slots with equal
// positions 1-18 (subject and the first party), counted by day.
struct PeriodCountRow {
    QString subject;  // key positions 1-9, as stored
    // What the second box shows: key positions 10-18 on a teacher's check;
    // on a class group's or a room's the trimmed teacher name (29-41) of the
    // group's first slot, cut to the box's nine characters.
    QString second;
    std::array<int, 7> days{};
    int week() const;
};

// The counting pass of the period-count checks, for one owner's 98 slots as
// copied in one read. Groups come in the order of their first slot (day 1
// period 1 first), nine to a screen; every filled slot is counted once,
// whatever its kind, room or name. The day totals run on over the screens.
class PeriodCount {
public:
    PeriodCount(Owner owner, const Slots& week);

    // The next screen of at most nine groups; empty once the end is reached.
    QList<PeriodCountRow> nextScreen();
    // True once no filled slot is left beyond the rows shown.
    bool atEnd() const;
    // The periods counted so far, by day and in all.
    const std::array<int, 7>& dayTotals() const { return m_dayTotals; }
    int weekTotal() const;

    static constexpr int kRowsPerScreen = 9;

private:
    void skipFree();

    Owner m_owner;
    Slots m_cells;     // a cell is cleared as soon as it has been counted
    int m_cursor = 0;  // slot index - 1; 98 past the end of the week
    std::array<int, 7> m_dayTotals{};
};

// A count as the check's boxes show it: right-aligned in two characters,
// and " -" for none where `dashForNone` (a group's day without a period).
QString periodCountText(int count, bool dashForNone);

}  // namespace ordavia
