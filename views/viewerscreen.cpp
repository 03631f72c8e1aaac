/*
 * Builds the week viewer of a teacher, a class group or a room from per-owner data, so that one
 * class serves all three. The helpers choose the texts, grid, header and pages by owner.
 * descriptor gathers these with the button actions and a read callback, and the constructor hands
 * the result to build before it activates the screen. Each call of read takes the owner's current
 * row from its work area again. A return from another window redraws the viewer, unless a line
 * edit in it holds the focus.
 */
#include "views/viewerscreen.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <memory>

#include "masters/searchpopups.h"
#include "shell/errhnd.h"
#include "shell/hooks.h"
#include "shell/screenregistry.h"
#include "store/session.h"
#include "store/table.h"
#include "views/viewtexts.h"
#include "weekgrid/gridtexts.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::views {

namespace {

// What differs between the three viewers, as data.
struct ViewerKind {
    QString code;
    QString title;
    QStringList rowLabels;
    GridDescriptor grid;
    QString searchTooltip;
    bool (*search)(QWidget*);
    // Handed to openScreen, so it must equal a code registered in registerViewTargets, as "fchkte"
    // does.
    QString check;  // the period-count check's screen
    QString checkTooltip;
    QString helpPage, helpTopic;
};

// Room and Subject both leave the switch and take the room's entry at the end, so a value comes
// back for each case listed. The entries are filled by position: they must follow the field order
// of ViewerKind, since two swapped strings would still compile.
ViewerKind kindOf(Owner owner) {
    namespace t = viewtext;
    switch (owner) {
        case Owner::Teacher:
            return {u"fliteac"_s,        t::kTeacherTitle,  {t::kSubjectRow, t::kClassRow, t::kRoomRow},
                    teacherViewerGrid(), t::kSearchTeacher, &masters::fseekt,
                    u"fchkte"_s,         t::kCheckTeacher,  t::kTeacherHelpPage,
                    t::kTeacherHelpTopic};
        case Owner::Class:
            return {u"flistud"_s,      t::kClassTitle,  {t::kSubjectRow, t::kTeacherRow, t::kRoomRow},
                    classViewerGrid(), t::kSearchClass, &masters::fseeks,
                    u"fchkst"_s,       t::kCheckClass,  t::kClassHelpPage,
                    t::kClassHelpTopic};
        case Owner::Room:
            break;
        case Owner::Subject:  // the subject codes hold no week
            break;
    }
    return {u"fliroom"_s,     t::kRoomTitle,  {t::kSubjectRow, t::kTeacherRow, t::kClassRow},
            roomViewerGrid(), t::kSearchRoom, &masters::fseekr,
            u"fchkro"_s,      t::kCheckRoom,  t::kRoomHelpPage,
            t::kRoomHelpTopic};
}

// The period total: the trimmed field in a read-only box of two characters.
HeaderItem totalBox(const QString& name, Owner owner, const QString& field, const QString& tooltip) {
    HeaderItem item = HeaderItem::total(name, owner, field, tooltip);
    // Two characters are enough for 98, the 7 x 14 cells of a full week.
    item.width = 2;
    return item;
}

HeaderLine headerOf(Owner owner, const HeaderItem& search) {
    namespace t = viewtext;
    const HeaderItem total = HeaderItem::label(t::kTotalLabel);
    switch (owner) {
        case Owner::Teacher:
            return teacherHeader(t::kTeacherCodeLabel) +
                   HeaderLine{total,
                              totalBox(u"teacherTotal"_s, Owner::Teacher, u"sumte"_s, gridtext::kTeacherTotalTooltip),
                              search, HeaderItem::stretch()};
        case Owner::Class:
            return {HeaderItem::classWord(),
                    HeaderItem::box(u"classCode"_s, 9, Owner::Class, u"name_stud"_s),
                    HeaderItem::label(t::kHomeRoomLabel),
                    HeaderItem::box(u"homeRoom"_s, 9, Owner::Class, u"ruse"_s),
                    total,
                    totalBox(u"classTotal"_s, Owner::Class, u"sumst"_s, gridtext::kClassTotalTooltip),
                    search,
                    HeaderItem::stretch()};
        case Owner::Room:
            break;
        case Owner::Subject:  // the subject codes hold no week
            break;
    }
    // The room's total is a named value and not a field of its row. The name "roomTotal" must
    // match the key that read fills, or the box gets no number.
    return {HeaderItem::label(t::kRoomCodeLabel),
            HeaderItem::box(u"roomCode"_s, 9, Owner::Room, u"no_room"_s),
            HeaderItem::label(t::kRoomOwnerLabel),
            HeaderItem::box(u"roomOwner"_s, 15, Owner::Room, u"name_room"_s),
            total,
            HeaderItem::value(u"roomTotal"_s, 2, gridtext::kRoomTotalTooltip),
            search,
            HeaderItem::stretch()};
}

// The teacher has rows, board and notes, the class group no board. The room has its notes alone,
// because no summaries are stored for it.
QList<WeekPage> pagesOf(Owner owner) {
    const QList<AdviceLine> advice{{viewtext::kAdvice}};
    switch (owner) {
        case Owner::Teacher:
            return {{.kind = WeekPage::Kind::TeacherRows},
                    {.kind = WeekPage::Kind::Board},
                    {.kind = WeekPage::Kind::Notes, .notes = {Owner::Teacher}, .advice = advice}};
        case Owner::Class:
            return {{.kind = WeekPage::Kind::ClassRows},
                    {.kind = WeekPage::Kind::Notes, .notes = {Owner::Class}, .advice = advice}};
        case Owner::Room:
            break;
        case Owner::Subject:  // the subject codes hold no week
            break;
    }
    return {{.kind = WeekPage::Kind::Notes,
             .notes = {Owner::Room},
             .caption = viewtext::kRoomNotesCaption,
             .advice = advice}};
}

}  // namespace

ViewerScreen::ViewerScreen(Owner owner, QWidget* parent) : WeekScreen(parent), m_owner(owner) {
    // m_owner is already set at this point, which the read callback inside the descriptor relies
    // on.
    build(descriptor(owner));
    activate();
}

void ViewerScreen::start(Owner owner) {
    // The screen is made inside the callback, so screenParent() is asked when runMade calls it and
    // not before.
    runMade([owner] { return std::make_unique<ViewerScreen>(owner, screenParent()); });
}

WeekScreenDescriptor ViewerScreen::descriptor(Owner owner) {
    const ViewerKind k = kindOf(owner);
    // The search leaves the pick mode dta(32) as it finds it.
    const HeaderItem search = HeaderItem::buttonItem({.name = u"search"_s,
                                                      .tooltip = k.searchTooltip,
                                                      .picture = viewtext::kSearchPicture,
                                                      .key = Qt::Key_F3,
                                                      .action = [this, popup = k.search] { popup(this); }});
    WeekScreenDescriptor d;
    d.code = k.code;
    d.title = k.title;
    d.captions = GridCaptions::read(area(u"option"_s).row());
    d.header = {headerOf(owner, search)};
    d.grid = k.grid;
    d.rowLabels = k.rowLabels;
    // The actions copy their strings, because k ends with this function while the buttons keep the
    // callbacks. The check's tooltip also serves as the name passed to openScreen.
    d.buttons = {
        // The check opens over the viewer, on the owner shown.
        {.name = u"check"_s,
         .caption = viewtext::kCheck,
         .tooltip = k.checkTooltip,
         .action = [code = k.check, name = k.checkTooltip] { openScreen(code, name); }},
        {.name = u"help"_s,
         .tooltip = gridtext::kHelpTooltip,
         .picture = viewtext::kHelpPicture,
         .toolPicture = 33,
         .handover = Handover::Own,
         .action = [page = k.helpPage, topic = k.helpTopic] { hw(page, topic); }},
        {.name = u"exit"_s, .caption = gridtext::kExit},
    };
    d.pages = pagesOf(owner);
    d.read = [this] { return read(); };
    return d;
}

WeekData ViewerScreen::read() {
    Table& t = area(ownerTable(m_owner));
    // The row as stored now is the one the note's conflict check compares.
    if (!t.eof()) t.reread();
    WeekData shown;
    // rows is indexed by the owner's enum value and just this owner's entry is filled, so the
    // header and pages must name the same owner to find their data.
    shown.rows[int(m_owner)] = t.row();
    // Counted from the row just read, so the total agrees with the week shown beside it.
    if (m_owner == Owner::Room)
        shown.values.insert(u"roomTotal"_s, QString::number(busyCount(OwnerWeek::of(Owner::Room, t.row()).grid)));
    return shown;
}

// Coming back to the viewer from another window shows the owner as stored
// now; a note being typed stays as typed, to be stored when its box is left.
void ViewerScreen::changeEvent(QEvent* e) {
    WeekScreen::changeEvent(e);
    // Qt sends ActivationChange both when a window gains and when it loses activation;
    // isActiveWindow below tells which. A change while the viewer is still hidden is passed over.
    if (e->type() != QEvent::ActivationChange || !isVisible()) return;
    if (!isActiveWindow()) {
        m_left = true;
        return;
    }
    // The first activation after opening finds m_left false, so it causes no second drawing.
    if (!m_left) return;
    // Cleared before the focus test: a return that finds a line edit focused skips its redraw, and
    // the next one comes after the window has been left again.
    m_left = false;
    const QWidget* focus = QApplication::focusWidget();
    if (focus && focus->window() == this && qobject_cast<const QLineEdit*>(focus)) return;
    redraw();
}

}  // namespace ordavia::views
