// fpelka1 (menu 401): arranging lessons on the overlaid teacher, class-group and room week.
#pragma once

#include "arranging/arrangingstate.h"
#include "weekgrid/weekscreen.h"

namespace ordavia::arranging {

// The arranging screen: the current teacher's, class group's and room's
// weeks overlaid, their totals, pages and notes; a chosen cell opens the
// slot editor. Redrawn at every activation: its first show and the close of
// every screen it opens.
class fpelka1 : public WeekScreen {
    Q_OBJECT
public:
    explicit fpelka1(QWidget* parent = nullptr);
    // Opens the screen over the open one and returns when it has closed.
    static void start();

    const ArrangingState& state() const { return m_state; }

private:
    WeekScreenDescriptor weekScreen();
    WeekData read();
    void viewer(Owner owner);
    void planner();

    ArrangingState m_state;
};

}  // namespace ordavia::arranging
