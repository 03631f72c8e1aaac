#pragma once

// Whether a screen fits the desktop it is shown on (the tests run on a
// 1024 by 768 offscreen desktop): the window lies on the desktop and leaves
// room for a task bar and a title bar, it does not scroll as a whole, every
// control stands inside its parent and its window, and no caption is cut:
// no label, button, group title, page tab, column title or loaded box text
// is wider than the room it has; a screen of lists or pages may be asked to
// use the desktop's height.

#include <QSize>
#include <QStringList>

class QWidget;

namespace ordavia::test {

struct FitRules {
    // The window's frame must lie on the desktop; false measures the inside
    // only (a main window fitted to the desktop stands at -1, -1).
    bool frame = true;
    // Room the window must leave on the desktop, for what a real desktop
    // draws and the offscreen one does not: kTaskBarAndFrame keeps a task bar
    // (40), a title bar (30) and borders (8 a side).
    QSize keep = QSize();
    // No scroll area anywhere on the screen (item views aside): a screen whose
    // every control must be seen at once.
    bool noScrollArea = false;
    // Every column of a grid shown without scrolling sideways.
    bool allColumnsShown = false;
    // Every captioned label and button at least as wide as it asks to be and
    // as high as its least height (beside the measured caption).
    bool sizeHintsHeld = false;
    // Every text box shows the whole text loaded into it.
    bool boxTextsWhole = false;
    // A screen that holds a list or pages uses the desktop's height: where a
    // page or a list cannot show all it holds, the window is as tall as the
    // desktop leaves a window (kTaskBarAndFrame kept), and every list shows
    // at least kLeastListRows rows, or all it has.
    bool usesHeight = false;
};

inline constexpr QSize kTaskBarAndFrame{16, 78};
inline constexpr int kLeastListRows = 4;

// What does not fit on the page the window shows; empty when all fits.
QStringList misfits(QWidget* window, const FitRules& rules = {});

// misfits() on every page of every page frame of the window in turn, each
// line led by the page when the window has pages; duplicates left out.
QStringList misfitsOnEveryPage(QWidget* window, const FitRules& rules = {});

}  // namespace ordavia::test
