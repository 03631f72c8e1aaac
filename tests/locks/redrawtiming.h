// The full-redraw timing of a lock screen, shared by the lock benchmarks.
#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QTest>
#include <array>
#include <functional>

#include "support/benchschool.h"
#include "weekgrid/weekgridwidget.h"
#include "weekgrid/weekscreen.h"

namespace ordavia::test {

struct RedrawTimes {
    int changed = 0;      // boxes of the shown rows that differ between the two sets
    double screen = 0;    // median of the whole screen's redraw (read, draw, layout, repaint)
    double gridOnly = 0;  // median of the week grid alone drawing and painting the same boxes
};

// The screen stands on set 0 or 1 of its owners through `standOn`. Each run
// moves it to the other set, so that every box changes, and times its
// activation and repaint; then the grid alone is given the other set's
// boxes and repainted, the floor, and put back untimed. Two runs warm up,
// sixty are timed. `rows` is how many box rows a day shows.
inline RedrawTimes timeRedraws(WeekScreen& screen, const std::function<void(int set)>& standOn, int rows) {
    WeekGridWidget& grid = *screen.grid();
    std::array<WeekView, 2> weeks;
    for (int set : {1, 0}) {
        standOn(set);
        screen.activate();
        for (int i = 0; i < 98; ++i)
            for (int b = 0; b < 3; ++b) weeks[set][i].boxes[b] = grid.box(b, i + 1);
    }
    RedrawTimes times;
    for (int i = 0; i < 98; ++i)
        for (int b = 0; b < rows; ++b) times.changed += weeks[0][i].boxes[b].text != weeks[1][i].boxes[b].text;
    layOut();
    settle();
    QList<double> redraw, gridOnly;
    for (int run = 0; run < 62; ++run) {
        const int set = (run + 1) % 2;
        const bool timed = run >= 2;
        standOn(set);
        QElapsedTimer t;
        t.start();
        screen.activate();
        layOut();
        screen.repaint();
        if (timed) redraw << msSince(t);
        settle();
        t.start();
        grid.draw(weeks[1 - set]);
        layOut();
        grid.repaint();
        if (timed) gridOnly << msSince(t);
        grid.draw(weeks[set]);
        layOut();
        settle();
    }
    times.screen = median(redraw);
    times.gridOnly = median(gridOnly);
    return times;
}

}  // namespace ordavia::test
