/*
 * Describes the arranging screen to WeekScreen in one WeekScreenDescriptor and ties its callbacks
 * to ArrangingState, which holds the data. What passes between this screen and those it opens goes
 * through session cells: dta(1) to dta(3) for the owners, dta(4) for the chosen cell and dta(32)
 * for the pick mode. The state's matching method therefore runs before a search, the slot editor,
 * a viewer or the planner opens. read() then reloads the owners from those cells and returns the
 * rows, the week and the room total.
 */
#include "arranging/arrangingscreen.h"

#include <memory>

#include "arranging/arrangingtexts.h"
#include "arranging/sloteditorscreen.h"
#include "masters/searchpopups.h"
#include "shell/errhnd.h"
#include "shell/hooks.h"
#include "shell/messagebox.h"
#include "weekgrid/gridtexts.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::arranging {

void fpelka1::start() {
    std::unique_ptr<fpelka1> screen;
    // If the constructor throws, `screen` stays null; leaving when runAction gives false keeps
    // run() off a null pointer.
    if (!runAction([&screen] { screen = std::make_unique<fpelka1>(screenParent()); })) return;
    screen->run();
}

fpelka1::fpelka1(QWidget* parent) : WeekScreen(parent) {
    // open() has to come first: weekScreen() takes the captions it reads, and read() needs the
    // owners' record numbers it puts in dta(1) to dta(3).
    m_state.open();
    build(weekScreen());
    activate();
}

// The overlaid week of the current owners, with the teacher's pages, the
// class group's rows and the three notes; unlike the other screens it is not
// kept on top of other windows.
WeekScreenDescriptor fpelka1::weekScreen() {
    namespace t = arrangetext;
    // F3-F5: a pick in the search pop-up becomes the current owner.
    auto search = [this](const QString& name, const QString& picture, const QString& tooltip, Qt::Key key,
                         bool (*popup)(QWidget*)) {
        return HeaderItem::buttonItem(
            {.name = name, .tooltip = tooltip, .picture = picture, .key = key, .action = [this, popup] {
                 // Pick mode 1 must be set before the pop-up opens. Its result is not used,
                 // because the owners are taken from dta(1) to dta(3) again at the next read().
                 // `popup` is captured by value, as the parameter is gone by the time the button
                 // is pressed.
                 m_state.beforeSearch();
                 popup(this);
             }});
    };
    WeekScreenDescriptor d;
    d.code = u"fpelka1"_s;
    d.title = t::kCaption;
    d.onTop = false;
    d.captions = m_state.captions();
    // The teacher and class totals name stored fields, sumte and sumst. The room total is counted
    // by ArrangingState instead, so it is a plain value that read() supplies under the same key,
    // roomTotal; the two spellings must agree.
    d.header = {
        teacherHeader(t::kTeacherCodeLabel) +
            HeaderLine{HeaderItem::label(t::kTotalLabel),
                       HeaderItem::total(u"teacherTotal"_s, Owner::Teacher, u"sumte"_s, gridtext::kTeacherTotalTooltip),
                       search(u"searchTeacher"_s, t::kSearchTeacherPicture, t::kSearchTeacherTooltip, Qt::Key_F3,
                              &masters::fseekt),
                       HeaderItem::stretch()},
        {HeaderItem::classWord(), HeaderItem::box(u"classCode"_s, 9, Owner::Class, u"name_stud"_s),
         HeaderItem::label(t::kHomeRoomLabel), HeaderItem::box(u"homeRoom"_s, 9, Owner::Class, u"ruse"_s),
         HeaderItem::label(t::kTotalLabel),
         HeaderItem::total(u"classTotal"_s, Owner::Class, u"sumst"_s, gridtext::kClassTotalTooltip),
         search(u"searchClass"_s, t::kSearchClassPicture, t::kSearchClassTooltip, Qt::Key_F4, &masters::fseeks),
         HeaderItem::label(t::kRoomLabel), HeaderItem::box(u"roomCode"_s, 9, Owner::Room, u"no_room"_s),
         HeaderItem::label(t::kRoomOwnerLabel), HeaderItem::box(u"roomOwner"_s, 15, Owner::Room, u"name_room"_s),
         HeaderItem::label(t::kTotalLabel), HeaderItem::value(u"roomTotal"_s, 4, gridtext::kRoomTotalTooltip),
         search(u"searchRoom"_s, t::kSearchRoomPicture, t::kSearchRoomTooltip, Qt::Key_F5, &masters::fseekr),
         HeaderItem::stretch()},
    };
    // Must be the grid that ArrangingState::activate() passes to drawWeek(), or the week would be
    // drawn for other cells than the screen lays out.
    d.grid = arrangingGrid();
    d.rowLabels = {t::kTeacherRow, t::kClassRow, t::kRoomRow};
    d.quickEntry = true;
    // F6-F9 open a full screen each, hiding this one while it runs.
    d.buttons = {
        {.name = u"showTeacher"_s,
         .caption = t::kShowTeacher,
         .tooltip = t::kShowTeacherTooltip,
         .handover = Handover::Own,
         .action = [this] { viewer(Owner::Teacher); }},
        {.name = u"showClass"_s,
         .caption = t::kShowClass,
         .tooltip = t::kShowClassTooltip,
         .handover = Handover::Own,
         .action = [this] { viewer(Owner::Class); }},
        {.name = u"showRoom"_s,
         .caption = t::kShowRoom,
         .tooltip = t::kShowRoomTooltip,
         .handover = Handover::Own,
         .action = [this] { viewer(Owner::Room); }},
        {.name = u"planner"_s,
         .caption = t::kPlanner,
         .tooltip = t::kPlannerTooltip,
         .handover = Handover::Own,
         .action = [this] { planner(); }},
        // The manual picture of the toolbar's help button.
        {.name = u"help"_s,
         .tooltip = gridtext::kHelpTooltip,
         .picture = t::kHelpPicture,
         .toolPicture = 33,
         .handover = Handover::Own,
         .action = [] { hw(t::kHelpPage, t::kHelpTopic); }},
        {.name = u"exit"_s, .caption = gridtext::kExit},
    };
    // The order follows the page letters in ArrangingState: A teacher rows, B board, C class rows,
    // D notes.
    d.pages = {
        {.kind = WeekPage::Kind::TeacherRows},
        {.kind = WeekPage::Kind::Board},
        {.kind = WeekPage::Kind::ClassRows},
        {.kind = WeekPage::Kind::Notes,
         .notes = {Owner::Teacher, Owner::Class, Owner::Room},
         .advice = {{t::kAdvice1}, {t::kAdvice2}, {t::kAdvice3, t::kAdvice3Tooltip}}},
    };
    d.read = [this] { return read(); };
    // fkv1::start() is not handed the cell, so its code has to be in dta(4) before the editor
    // starts.
    d.chooseCell = [this](const QString& code) {
        m_state.chooseCell(code);
        fkv1::start(this);
    };
    d.saveNote = [this](Owner owner, const QString& note) {
        // Comes back empty when the note was saved. showMessage() is called either way, and the
        // callback returns true only without a refusal.
        const std::optional<Message> refusal = m_state.saveNote(owner, note);
        showMessage(refusal);
        return !refusal;
    };
    return d;
}

// activate() goes first because it refills everything taken below; without it the rows, week and
// total of the previous activation would be returned.
WeekData fpelka1::read() {
    m_state.activate();
    WeekData shown;
    // Same order as the row labels: teacher, class group, room. An owner whose record number no
    // longer reaches a row comes as an empty Record.
    shown.rows = {m_state.owner(Owner::Teacher), m_state.owner(Owner::Class), m_state.owner(Owner::Room)};
    shown.week = m_state.week();
    shown.values.insert(u"roomTotal"_s, m_state.header().roomTotal);
    return shown;
}

// With Owner::Class, for example, beforeViewer() puts the class group's record number in dta(2)
// and sets dta(32) to 0, and then flistud opens. The button's tooltip doubles as the opened
// screen's name.
void fpelka1::viewer(Owner owner) {
    m_state.beforeViewer(owner);
    const QString code = owner == Owner::Teacher ? u"fliteac"_s : owner == Owner::Class ? u"flistud"_s : u"fliroom"_s;
    const QString& name = owner == Owner::Teacher ? arrangetext::kShowTeacherTooltip
                          : owner == Owner::Class ? arrangetext::kShowClassTooltip
                                                  : arrangetext::kShowRoomTooltip;
    // A full screen opened from here hides this one while it is open.
    openHidden({.code = code, .name = name});
    redraw();
}

void fpelka1::planner() {
    // The planner is not tied to one owner, so all three record numbers are stored, where a viewer
    // stores one.
    m_state.beforePlanner();
    // This code must match the one registerArrangingTargets() gives to registerScreen().
    openHidden({.code = u"fkv3"_s, .name = arrangetext::kPlannerTooltip});
    redraw();
}

}  // namespace ordavia::arranging
