/*
 * Works out what the boxes of a week grid show, as plain data that a widget can draw.
 * OwnerWeek::of() copies an owner's slots out of its record, a GridDescriptor says how a screen
 * presents them, and drawCell() combines the two into texts, colours and tooltips. drawWeek() does
 * this for all 98 slots; markMovingCell() may then paint over one cell of the result, so it has to
 * come after the redraw. Slot indexes run from 1, while the arrays behind them start at 0.
 */
#include "weekgrid/weekgridmodel.h"

#include "store/schema.h"
#include "store/table.h"
#include "store/text.h"
#include "weekgrid/gridcaptions.h"
#include "weekgrid/gridtexts.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia {

namespace {

QString part(const QString& slot, SlotRange r) { return slot.mid(r.start, r.length); }

QColor textColour(const GridDescriptor& d, const QString& shown) {
    // The invalid colour tells the drawing side to keep the colour the box already has.
    if (!d.textColours) return {};
    return !isFreeSlot(shown) && kindOf(shown) == d.ownKind ? ownKindTextColour() : normalTextColour();
}

// A lower box of the overlay: the teacher's own parts while the teacher is
// busy, else who holds this owner's slot.
QString lowerText(const QString& teacherSlot, SlotRange teacherPart, const QString& ownSlot) {
    if (!isFreeSlot(teacherSlot)) return part(teacherSlot, teacherPart);
    return isFreeSlot(ownSlot) ? QString() : namePart(ownSlot);
}

// The teacher's slot decides the text colour of all three boxes and, while it is busy, their texts
// too. Each background and tooltip comes from that row's own owner, so a lower box can show the
// teacher's lesson on a free background.
CellView overlayCell(const GridDescriptor& d, const GridOwners& owners, int index) {
    const QString& t = owners[0].slot(index);
    const QString& c = owners[1].slot(index);
    const QString& r = owners[2].slot(index);
    const QColor fore = textColour(d, t);
    CellView cell;
    // Fourteen periods make a day: index 16 gives 15 / 14 + 1 = day 2 and 15 % 14 + 1 = period 2.
    cell.code = dayPeriodCode((index - 1) / 14 + 1, (index - 1) % 14 + 1);
    cell.boxes[0] = {subjectPart(t), isFreeSlot(t) ? freeColour() : teacherBusyColour(), fore,
                     kindTooltip(Owner::Teacher, owners[0].name, t)};
    cell.boxes[1] = {lowerText(t, {9, 9}, c), isFreeSlot(c) ? freeColour() : classBusyColour(), fore,
                     kindTooltip(Owner::Class, owners[1].name, c)};
    cell.boxes[2] = {lowerText(t, {18, 9}, r), isFreeSlot(r) ? freeColour() : roomBusyColour(), fore,
                     kindTooltip(Owner::Room, owners[2].name, r)};
    return cell;
}

CellView singleCell(const GridDescriptor& d, const GridOwners& owners, int index) {
    // The owner's enum value serves as the array position, so Teacher, Class and Room must keep
    // the order of GridOwners.
    const OwnerWeek& week = owners[int(d.owner)];
    const QString& s = week.slot(index);
    const QColor fore = textColour(d, s);
    CellView cell;
    cell.code = dayPeriodCode((index - 1) / 14 + 1, (index - 1) % 14 + 1);
    // A single week keeps the free background even for busy slots; only the box named by
    // tooltipBox gets a tooltip, in the line after the loop.
    for (int b = 0; b < 3; ++b) cell.boxes[b] = {part(s, d.parts[b]), freeColour(), fore, QString()};
    cell.boxes[d.tooltipBox].tooltip = kindTooltip(d.owner, week.name, s);
    return cell;
}

GridDescriptor single(Owner owner, SlotRange middle, bool textColours, QChar ownKind) {
    GridDescriptor d;
    d.layout = GridLayout::Single;
    d.owner = owner;
    d.parts = {SlotRange{0, 9}, middle, SlotRange{18, 9}};
    d.tooltipBox = 1;
    d.textColours = textColours;
    d.ownKind = ownKind;
    return d;
}

}  // namespace

QColor teacherBusyColour() { return QColor(166, 255, 186); }
QColor classBusyColour() { return QColor(255, 206, 208); }
QColor roomBusyColour() { return QColor(255, 255, 190); }
QColor freeColour() { return QColor(255, 255, 255); }
QColor movingColour() { return QColor(128, 255, 255); }
QColor normalTextColour() { return QColor(0, 0, 160); }
QColor ownKindTextColour() { return QColor(255, 0, 0); }

QColor busyColour(Owner owner) {
    switch (owner) {
        case Owner::Teacher:
            return teacherBusyColour();
        case Owner::Class:
            return classBusyColour();
        case Owner::Room:
            return roomBusyColour();
        case Owner::Subject:  // the subject codes hold no week
            break;
    }
    return freeColour();
}

QString kindCellLabel(QChar kind) {
    // The summary rows' short names in brackets; rooms have no summary rows,
    // so the room lock has its own.
    if (kind == u'3') return u"(Lock ห้องเรียน)"_s;
    // Kind 8 is given no label here, and an empty name must not leave a bare pair of brackets.
    const QString name = kind == u'8' ? QString() : kindShort(kind);
    return name.isEmpty() ? QString() : u'(' + name + u')';
}

QString kindTooltip(Owner owner, const QString& ownerName, const QString& slot) {
    if (isFreeSlot(slot)) return {};
    const QChar kind = kindOf(slot);
    // A kind that does not belong in this owner's table still gets its parts shown, but no label.
    const bool known = kindStandsIn(kind, owner);
    // The teacher of a class-group or room slot stands by name in 29-41,
    // except in the owner's own single lock, whose teacher line is 10-18.
    const bool ownLine = owner == Owner::Teacher || (owner == Owner::Class && kind == u'2') ||
                         (owner == Owner::Room && kind == u'3') || !known;
    const QString second = ownLine ? firstPartyPart(slot) : namePart(slot);
    const QString text = alltrim(ownerName) + u" = "_s + alltrim(subjectPart(slot)) + u" = "_s + alltrim(second) +
                         u" = "_s + alltrim(secondPartyPart(slot));
    return known ? text + u' ' + kindCellLabel(kind) : text;
}

// Every slot starts out free, so an absent owner draws as an empty week.
OwnerWeek::OwnerWeek() { grid.fill(freeSlot()); }

OwnerWeek OwnerWeek::of(Owner owner, const Record& row) {
    OwnerWeek w;
    if (!row.def() || row.recno() <= 0) return w;
    w.present = true;
    // Teachers are named by their name field, the other owners by their key field.
    w.name = row.text(owner == Owner::Teacher ? u"name"_s : ownerKeyField(owner));
    const int first = row.def()->fieldIndex(slotFieldAt(owner, 1));
    // Only the first slot's field is looked up by name; the other 97 are read by position, so the
    // slot fields must follow one another in the table in slot order.
    for (int i = 0; i < kSlotCount; ++i) w.grid[i] = row.value(first + i).toString();
    return w;
}

GridDescriptor arrangingGrid() { return GridDescriptor{}; }

GridDescriptor lessonMoveGrid() {
    GridDescriptor d;
    d.textColours = false;
    return d;
}

GridDescriptor teacherLockGrid() { return single(Owner::Teacher, {9, 9}, true, u'1'); }
GridDescriptor classLockGrid() { return single(Owner::Class, {28, 13}, true, u'2'); }
// The viewers set no text colours, so their null kind is never compared.
GridDescriptor teacherViewerGrid() { return single(Owner::Teacher, {9, 9}, false, QChar()); }
GridDescriptor classViewerGrid() { return single(Owner::Class, {28, 13}, false, QChar()); }
GridDescriptor roomViewerGrid() { return single(Owner::Room, {28, 13}, false, QChar()); }

CellView drawCell(const GridDescriptor& d, const GridOwners& owners, int index) {
    return d.layout == GridLayout::Overlay ? overlayCell(d, owners, index) : singleCell(d, owners, index);
}

WeekView drawWeek(const GridDescriptor& d, const GridOwners& owners) {
    WeekView week;
    for (int i = 1; i <= kSlotCount; ++i) week[i - 1] = drawCell(d, owners, i);
    return week;
}

void markMovingCell(WeekView& week, const QString& code, const QString& lesson) {
    // A code that names no cell leaves the week as it was.
    if (!isDayPeriodCode(code)) return;
    // Code "203" is day 2, period 3: slot index 17, held at position 16.
    CellView& cell = week[slotIndex(dayOfCode(code), periodOfCode(code)) - 1];
    const QString parts[3] = {subjectPart(lesson), firstPartyPart(lesson), secondPartyPart(lesson)};
    for (int b = 0; b < 3; ++b) {
        cell.boxes[b].text = parts[b];
        // Text, background and tooltip are replaced, while the text colour stays as the redraw set
        // it.
        cell.boxes[b].back = movingColour();
        cell.boxes[b].tooltip = gridtext::kMovingCell;
    }
}

// Counts slots, not lessons: a lesson that fills three slots adds 3.
int busyCount(const Slots& grid) {
    int n = 0;
    for (const QString& s : grid)
        if (!isFreeSlot(s)) ++n;
    return n;
}

}  // namespace ordavia
