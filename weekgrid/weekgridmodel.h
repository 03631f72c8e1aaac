#pragma once

#include <QColor>
#include <QString>
#include <array>

#include "store/slot.h"
#include "store/summary.h"

namespace ordavia {
class Record;
}

namespace ordavia {

// Colours of the week grids.
QColor teacherBusyColour();  // (166,255,186) green
QColor classBusyColour();    // (255,206,208) pink
QColor roomBusyColour();     // (255,255,190) yellow
QColor freeColour();         // white
QColor movingColour();       // (128,255,255): the cell being moved
QColor normalTextColour();   // (0,0,160)
QColor ownKindTextColour();  // (255,0,0) red
QColor busyColour(Owner owner);

// "(Lock ครู)" .. "(จัดตารางสอน)": the label of a kind in a week cell's tooltip.
QString kindCellLabel(QChar kind);

// The kind tooltip of one owner's slot: owner, subject, second and third party
// joined by " = ", a blank and the kind's label, every part trimmed. Empty for
// a free slot. A busy slot of a kind its table never holds is faulty data: it
// gets the parts without a label, so the box never keeps a stale tooltip.
QString kindTooltip(Owner owner, const QString& ownerName, const QString& slot);

// One owner's week as a grid shows it. `name` is the owner part of every kind
// tooltip: a teacher's first name, a class-group code or a room code.
struct OwnerWeek {
    bool present = false;
    QString name;
    Slots grid;

    OwnerWeek();
    // The week of `row`; absent when the row is no record (a table at its end).
    static OwnerWeek of(Owner owner, const Record& row);
    const QString& slot(int index) const { return grid[index - 1]; }  // index 1..98
};
using GridOwners = std::array<OwnerWeek, 3>;  // teacher, class group, room

// What one display box shows. An invalid colour is one the screen does not
// set: the box keeps the colour it has.
struct BoxView {
    QString text;
    QColor back;
    QColor fore;
    QString tooltip;
};
// A cell's three boxes, in the order teacher row, class-group row, room row.
struct CellView {
    QString code;  // "101" .. "714"
    std::array<BoxView, 3> boxes;
};
using WeekView = std::array<CellView, 98>;  // day-major, slot index - 1

enum class GridLayout {
    // The current teacher's, class group's and room's weeks in one grid.
    Overlay,
    // One owner's week: three parts of its slot, its tooltip on one box.
    Single,
};

// Characters of a slot: `start` is 0-based.
struct SlotRange {
    int start = 0;
    int length = 9;
};

// What differs between the screens that show a week: which owners, which
// characters a single week shows, and which kind is the screen's own.
struct GridDescriptor {
    GridLayout layout = GridLayout::Overlay;
    Owner owner = Owner::Teacher;  // Single: whose week
    std::array<SlotRange, 3> parts{{{0, 9}, {9, 9}, {18, 9}}};
    int tooltipBox = 1;
    // Whether the screen sets text colours: (0,0,160), and red on all three
    // boxes of a cell whose shown slot is of `ownKind`.
    bool textColours = true;
    QChar ownKind = u'7';
};

GridDescriptor arrangingGrid();      // overlay, lessons red
GridDescriptor lessonMoveGrid();     // overlay, no text colour
GridDescriptor teacherLockGrid();    // 1-9, 10-18, 19-27; teacher locks red
GridDescriptor classLockGrid();      // 1-9, 29-41, 19-27; class locks red
GridDescriptor teacherViewerGrid();  // 1-9, 10-18, 19-27; no text colour
GridDescriptor classViewerGrid();    // 1-9, 29-41, 19-27; no text colour
GridDescriptor roomViewerGrid();     // 1-9, 29-41, 19-27; no text colour

// The redraw of one cell (slot index 1..98) and of the whole week. A Single
// grid reads the owner the descriptor names; absent owners read as free.
CellView drawCell(const GridDescriptor& d, const GridOwners& owners, int index);
WeekView drawWeek(const GridDescriptor& d, const GridOwners& owners);

// The lesson move's source cell, drawn again over the redraw: the subject,
// class and room parts of the lesson in the moving colour.
void markMovingCell(WeekView& week, const QString& code, const QString& lesson);

// Slots that are not free, of any kind.
int busyCount(const Slots& grid);

}  // namespace ordavia
