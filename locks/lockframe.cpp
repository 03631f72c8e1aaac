/*
 * Builds the parts that the lock grid and the move screen have in common, each chosen by the
 * kind's owner. Both screens put the header and pages into their descriptor once, while
 * ownerData() supplies fresh rows whenever the frame reads. The header names its values by key,
 * and ownerData() must fill the same keys.
 */
#include "locks/lockframe.h"

#include "locks/locktexts.h"
#include "masters/searchpopups.h"
#include "store/session.h"
#include "store/table.h"
#include "weekgrid/gridtexts.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::locks {

WeekScreenDescriptor lockScreen(const QString& code, const QString& title) {
    WeekScreenDescriptor d;
    d.code = code;
    d.title = title;
    d.captions = GridCaptions::read(area(u"option"_s).row());
    return d;
}

bool searchLockOwner(Owner owner, QWidget* over) {
    // The cell must be set before the search opens, as each of the search popups below is called
    // with nothing but its parent widget.
    session().dta(32) = 0;
    switch (owner) {
        case Owner::Teacher:
            return masters::fseekt(over);
        case Owner::Class:
            return masters::fseeks(over);
        case Owner::Room:
            return masters::fseekr(over);
        case Owner::Subject:  // the subject codes hold no week
            break;
    }
    return false;
}

// The owner picks the items, then `extra` and the stretch are appended for every owner. Joining
// lists with + keeps their order, so the stretch stays at the right end.
HeaderLine ownerHeader(const LockKind& k, const QList<HeaderItem>& extra) {
    namespace t = locktext;
    HeaderLine line;
    switch (k.owner) {
        case Owner::Teacher:
            // The teacher's line extends the shared teacherHeader() by the total; the other two
            // are built here in full.
            line = teacherHeader(t::kTeacherCodeLabel) +
                   HeaderLine{HeaderItem::label(t::kTotalLabel),
                              HeaderItem::total(u"teacherTotal"_s, Owner::Teacher, u"sumte"_s,
                                                gridtext::kTeacherTotalTooltip)};
            break;
        case Owner::Class:
            line = {HeaderItem::classWord(),
                    HeaderItem::box(u"classCode"_s, 9, Owner::Class, u"name_stud"_s),
                    HeaderItem::label(t::kHomeRoomLabel),
                    HeaderItem::box(u"homeRoom"_s, 9, Owner::Class, u"ruse"_s),
                    HeaderItem::label(t::kTotalLabel),
                    HeaderItem::total(u"classTotal"_s, Owner::Class, u"sumst"_s, gridtext::kClassTotalTooltip)};
            break;
        case Owner::Room:
            line = {HeaderItem::label(t::kRoomCodeLabel),
                    HeaderItem::box(u"roomCode"_s, 9, Owner::Room, u"no_room"_s),
                    HeaderItem::label(t::kRoomOwnerLabel),
                    HeaderItem::box(u"roomOwner"_s, 15, Owner::Room, u"name_room"_s),
                    HeaderItem::label(t::kTotalLabel),
                    HeaderItem::value(u"roomTotal"_s, 2, gridtext::kRoomTotalTooltip)};
            break;
        case Owner::Subject:  // the subject codes hold no week
            break;
    }
    return line + extra + HeaderLine{HeaderItem::stretch()};
}

// The notes page is appended last for every owner: a teacher gets three pages, a class group two
// and a room one.
QList<WeekPage> ownerPages(const LockKind& k, const QList<AdviceLine>& advice) {
    QList<WeekPage> pages;
    if (k.owner == Owner::Teacher)
        pages = {{.kind = WeekPage::Kind::TeacherRows}, {.kind = WeekPage::Kind::Board}};
    else if (k.owner == Owner::Class)
        pages = {{.kind = WeekPage::Kind::ClassRows}};
    // A room has its note area alone, titled without a page key.
    pages.append({.kind = WeekPage::Kind::Notes,
                  .notes = {k.owner},
                  .caption = k.owner == Owner::Room ? locktext::kNotesCaption : QString(),
                  .advice = advice});
    return pages;
}

// The row is copied into the result only after the reread, so the grid shows what is stored now. A
// table at its end is not reread.
WeekData ownerData(const LockKind& k) {
    Table& t = area(ownerTable(k.owner));
    if (!t.eof()) t.reread();
    WeekData shown;
    // Rows are indexed by the owner's number, and LockMove::read() takes the row back out by the
    // same index.
    shown.rows[int(k.owner)] = t.row();
    // Rooms keep no summaries: the count is made here at every redraw.
    if (k.owner == Owner::Room)
        shown.values.insert(u"roomTotal"_s, QString::number(busyCount(OwnerWeek::of(Owner::Room, t.row()).grid)));
    return shown;
}

}  // namespace ordavia::locks
