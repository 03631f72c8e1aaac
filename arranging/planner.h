#pragma once

#include <QString>
#include <array>

#include "store/table.h"
#include "weekgrid/weekgridmodel.h"

namespace ordavia::arranging {

inline constexpr int kPlannerChoices = 18;

// Where choice k (1..18) puts its marker in every cell: the box (0 top,
// 1 middle, 2 bottom) and the character of the box (0..5).
struct MarkerPosition {
    int box = 0;
    int character = 0;
};
MarkerPosition markerPosition(int choice);

// What the free-period planner `fkv3` holds beneath its widgets: the 18
// marker positions of every cell, the count of each choice, the teacher and
// room bands as the last redraw read them. The class choices live in
// dta(11)..dta(28): choice k is dta(10 + k), "         = " when empty. It
// writes no table; its look-ups move the class-group work area only.
class PlannerState {
public:
    // The redraw at every activation: every marker blank, the bands and the
    // room total from `teacher` and `room` (rows of no record show as free),
    // then every stored choice applied again on `stud`. A stored choice
    // whose class group is not found keeps its box, its cell and its count.
    void redraw(const Record& teacher, const Record& room, Table& stud);
    // Leaving choice box k with `text`: applied when its class group is
    // found; otherwise `stud` goes to its first record, the choice becomes
    // the empty one, its markers blank, its count empty. dta(10 + k) := the
    // choice. Answers the choice as the box now shows it.
    QString enter(int k, const QString& text, Table& stud);
    // F5: every choice empty, every marker blank, every count empty; the
    // bands stay.
    void clear();

    QString choice(int k) const;  // dta(10 + k)
    const QString& count(int k) const { return m_counts[k - 1]; }
    const QString& roomTotal() const { return m_roomTotal; }
    // The 98 cells: markers as text, the bands as colours and tooltips.
    WeekView week() const;

private:
    // Looks the choice's class group up in `stud` and, when found, puts its
    // markers and its count; answers whether it was found.
    bool apply(int k, const QString& text, Table& stud);
    void blank(int k);

    std::array<std::array<QChar, kPlannerChoices>, 98> m_markers{};
    std::array<QString, kPlannerChoices> m_counts{};
    std::array<BoxView, 98> m_teacherBand{};
    std::array<BoxView, 98> m_roomBand{};
    QString m_roomTotal;
};

}  // namespace ordavia::arranging
