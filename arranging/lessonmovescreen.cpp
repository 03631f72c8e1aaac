/*
 * Lets the user move one lesson by clicking a cell of the overlaid week, optionally into another
 * room. The rules object holds the lesson snapshot and the chosen room; the screen fills the room
 * list from it, draws what it holds and passes picks and clicks back. Activation has to succeed
 * before the screen is run, and a click ends the screen whatever its outcome.
 */
#include "arranging/lessonmovescreen.h"

#include <QComboBox>
#include <QEvent>

#include "arranging/arrangingtexts.h"
#include "arranging/lessonmovetexts.h"
#include "shell/errhnd.h"
#include "shell/messagebox.h"
#include "weekgrid/gridtexts.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::arranging {

void fkv2::start(QWidget* parent) {
    fkv2 screen(parent);
    std::optional<Message> refusal;
    // The refusal is filled in inside the action, so it means something only once runAction has
    // answered true.
    if (!runAction([&] { refusal = screen.activate(); })) return;
    if (refusal) {
        showMessage(refusal);
        return;
    }
    screen.run();
}

fkv2::fkv2(QWidget* parent) : WeekScreen(parent) {
    m_rooms = new QComboBox(this);
    m_rooms->setObjectName(u"roomList"_s);
    m_rooms->setToolTip(movetext::kRoomListTooltip);
    connect(m_rooms, &QComboBox::activated, this, &fkv2::chooseRoom);
    m_rooms->installEventFilter(this);
    // The room list must exist by now, because the descriptor places it in the header.
    build(weekScreen());
}

// The overlay of the lesson's teacher, class group and the chosen room, no
// text colour; centred, not kept on top; no quick entry, no notes, no help.
WeekScreenDescriptor fkv2::weekScreen() {
    namespace t = movetext;
    WeekScreenDescriptor d;
    d.code = u"fkv2"_s;
    d.title = t::kTitle;
    d.onTop = false;
    // Already read at this point: the rules are a member, so their constructor ran before this
    // screen's constructor body.
    d.captions = m_rules.captions();
    d.header = {
        teacherHeader(t::kTeacherLabel) + HeaderLine{HeaderItem::stretch()},
        {HeaderItem::classWord(), HeaderItem::box(u"classCode"_s, 9, Owner::Class, u"name_stud"_s),
         HeaderItem::label(t::kHomeRoomLabel), HeaderItem::box(u"homeRoom"_s, 9, Owner::Class, u"ruse"_s),
         HeaderItem::label(t::kRoomLabel), HeaderItem::widgetItem(m_rooms), HeaderItem::label(t::kRoomOwnerLabel),
         HeaderItem::box(u"roomOwner"_s, 15, Owner::Room, u"name_room"_s), HeaderItem::label(t::kRoomHint),
         HeaderItem::stretch()},
    };
    d.grid = lessonMoveGrid();
    // Teacher, class group, room: the same order in which read() hands over the rows.
    d.rowLabels = {arrangetext::kTeacherRow, arrangetext::kClassRow, arrangetext::kRoomRow};
    d.buttons = {{.name = u"cancel"_s, .caption = gridtext::kCancel}};
    d.buttonRow = ButtonRow::BesidePages;
    d.pages = {
        {.kind = WeekPage::Kind::TeacherRows},
        {.kind = WeekPage::Kind::Board},
        {.kind = WeekPage::Kind::ClassRows},
        {.kind = WeekPage::Kind::Advice,
         .caption = t::kAdviceCaption,
         .heading = gridtext::kAdviceHeading,
         .advice = {{t::kAdvice1}, {t::kAdvice2}}},
    };
    d.read = [this] { return read(); };
    // Every box is a target, and one click is one attempt.
    d.chooseCell = [this](const QString& code) { moveTo(code); };
    d.cellHandover = Handover::Own;
    return d;
}

// The rules hold what the activation took; the room row is the chosen room.
WeekData fkv2::read() const {
    WeekData shown;
    shown.rows = {m_rules.teacher(), m_rules.classGroup(), m_rules.chosenRoom()};
    shown.week = m_rules.week();
    return shown;
}

std::optional<Message> fkv2::activate() {
    const std::optional<Message> refusal = m_rules.activate();
    if (refusal) return refusal;
    // While this is set, chooseRoom ignores calls, so refilling the list cannot change the chosen
    // room.
    m_filling = true;
    m_rooms->clear();
    // The record number travels as item data, so a pick does not depend on the text shown.
    for (const RoomChoice& r : m_rules.rooms()) m_rooms->addItem(r.code + u"  "_s + r.name, r.recno);
    // Row -1 clears the selection when the lesson room was not found. Without this the list would
    // stand on its first room, and leaving it would choose that room.
    m_rooms->setCurrentIndex(m_rules.roomRow());
    m_filling = false;
    WeekScreen::activate();
    return std::nullopt;
}

void fkv2::chooseRoom(int row) {
    if (m_filling || row < 0) return;
    if (!runAction([&] { m_rules.chooseRoom(m_rooms->itemData(row).toInt()); })) return;
    // The base class's activate only redraws here; fkv2::activate would take the lesson snapshot
    // again and put the lesson room back in place of the pick.
    WeekScreen::activate();
}

// Leaving the room list makes the room it shows the chosen room.
bool fkv2::eventFilter(QObject* watched, QEvent* e) {
    // A room that is already the chosen one is skipped, which spares a second read and redraw
    // after an ordinary pick.
    if (watched == m_rooms && e->type() == QEvent::FocusOut && m_rooms->currentIndex() >= 0 &&
        m_rooms->currentData().toInt() != m_rules.chosenRoom().recno())
        chooseRoom(m_rooms->currentIndex());
    return WeekScreen::eventFilter(watched, e);
}

void fkv2::moveTo(const QString& target) {
    MoveResult result;
    const bool ran = runAction([&] { result = m_rules.moveTo(target); });
    if (ran) showMessage(result.message);
    // Reached on success, refusal and failure alike, so the dialog's result does not tell whether
    // the lesson moved.
    accept();
}

}  // namespace ordavia::arranging
