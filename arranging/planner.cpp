/*
 * Shows where several class groups are free at once, over the busy cells of one teacher and one
 * room. Each choice owns one character position in all 98 cells, and its text is kept in the
 * session, from which redraw() rebuilds everything. enter() changes a single choice, and week()
 * turns the stored markers and bands into cells without reading a table.
 */
#include "arranging/planner.h"

#include "arranging/arrangingtexts.h"
#include "store/session.h"
#include "store/text.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::arranging {

namespace {

QVariant& dta(int cell) { return session().dta(cell); }

// A band of one owner's slot: its busy colour and kind tooltip, or white.
BoxView band(Owner owner, const OwnerWeek& week, int index) {
    // A missing owner is drawn as free all week.
    const QString slot = week.present ? week.slot(index) : freeSlot();
    if (isFreeSlot(slot)) return {QString(), freeColour(), normalTextColour(), QString()};
    return {QString(), busyColour(owner), normalTextColour(), kindTooltip(owner, week.name, slot)};
}

}  // namespace

// Six markers fit in a box, so choice 8 gives 7 / 6 = 1 and 7 % 6 = 1: second box, second
// character.
MarkerPosition markerPosition(int choice) { return {(choice - 1) / 6, (choice - 1) % 6}; }

QString PlannerState::choice(int k) const { return dta(10 + k).toString(); }

void PlannerState::blank(int k) {
    for (auto& cell : m_markers) cell[k - 1] = u' ';
}

bool PlannerState::apply(int k, const QString& text, Table& stud) {
    // The first 9 characters are the class code, and the marker stands at index 10, after one
    // separating character. On failure the markers and count are left as they were, so enter()
    // blanks them itself.
    const QString code = text.left(9);
    // A blank code names no class group.
    if (isBlank(code) || !stud.first() || !stud.locate(u"name_stud"_s, code)) return false;
    const QChar marker = text.size() > 10 ? text.at(10) : QChar(u' ');
    int busy = 0;
    for (int i = 1; i <= 98; ++i) {
        const bool free = isFreeSlot(stud.text(slotFieldAt(Owner::Class, i)));
        if (!free) ++busy;
        // The marker stands where the class is free; a busy slot stays blank and is counted
        // instead.
        m_markers[i - 1][k - 1] = free ? marker : QChar(u' ');
    }
    m_counts[k - 1] = QString::number(busy);
    return true;
}

void PlannerState::redraw(const Record& teacher, const Record& room, Table& stud) {
    for (auto& cell : m_markers) cell.fill(u' ');
    const OwnerWeek te = OwnerWeek::of(Owner::Teacher, teacher);
    const OwnerWeek ro = OwnerWeek::of(Owner::Room, room);
    for (int i = 1; i <= 98; ++i) {
        m_teacherBand[i - 1] = band(Owner::Teacher, te, i);
        m_roomBand[i - 1] = band(Owner::Room, ro, i);
    }
    m_roomTotal = QString::number(ro.present ? busyCount(ro.grid) : 0);
    for (int k = 1; k <= kPlannerChoices; ++k) {
        const QString c = choice(k);
        if (c != arrangetext::kEmptyPlannerChoice) apply(k, c, stud);
    }
}

QString PlannerState::enter(int k, const QString& text, Table& stud) {
    QString shown = text;
    if (!apply(k, text, stud)) {
        // The failed search may have left the table without a row, so it goes back to its first
        // one.
        stud.first();
        shown = arrangetext::kEmptyPlannerChoice;
        blank(k);
        m_counts[k - 1].clear();
    }
    // The session gets the same text that is returned, so a rejected entry is stored as the empty
    // choice.
    dta(10 + k) = shown;
    return shown;
}

// The teacher and room bands stay, since they do not depend on the choices.
void PlannerState::clear() {
    for (auto& cell : m_markers) cell.fill(u' ');
    for (int k = 1; k <= kPlannerChoices; ++k) {
        dta(10 + k) = arrangetext::kEmptyPlannerChoice;
        m_counts[k - 1].clear();
    }
}

WeekView PlannerState::week() const {
    WeekView w;
    for (int i = 1; i <= 98; ++i) {
        CellView& cell = w[i - 1];
        // Cells run through the 14 periods of a day before the next day: cell 16 is day 2, period
        // 2.
        cell.code = dayPeriodCode((i - 1) / 14 + 1, (i - 1) % 14 + 1);
        // The top box has no owner behind it, so it is always white and carries only choices 1 to
        // 6.
        cell.boxes[0] = {QString(), freeColour(), normalTextColour(), QString()};
        cell.boxes[1] = m_teacherBand[i - 1];
        cell.boxes[2] = m_roomBand[i - 1];
        for (int b = 0; b < 3; ++b) {
            QString text(6, u' ');
            for (int c = 0; c < 6; ++c) text[c] = m_markers[i - 1][b * 6 + c];
            cell.boxes[b].text = text;
        }
    }
    return w;
}

}  // namespace ordavia::arranging
