// fliteac, flistud, fliroom (menu 507-509): one teacher's, class group's or room's week with its summaries and note.
#pragma once

#include "store/slot.h"
#include "weekgrid/weekscreen.h"

namespace ordavia::views {

// A timetable viewer of one owner: the current record of its work area
// (teach, stud or room), read again at every activation; the week's three
// boxes a cell, the stored summaries (a room's period count worked out
// here, rooms keeping none) and the note, the one thing it writes. F3
// searches another owner, F4 opens the owner's period-count check.
class ViewerScreen : public WeekScreen {
    Q_OBJECT
public:
    explicit ViewerScreen(Owner owner, QWidget* parent = nullptr);
    // Opens the viewer of `owner` over the open screen and returns when it has closed.
    static void start(Owner owner);

    Owner owner() const { return m_owner; }

protected:
    void changeEvent(QEvent* e) override;

private:
    WeekScreenDescriptor descriptor(Owner owner);
    WeekData read();

    Owner m_owner;
    bool m_left = false;  // another window has been active since the last redraw
};

}  // namespace ordavia::views
