/*
 * Builds the free-period planner's screen and keeps it in step with its state. The constructor
 * lays out the 18 choice boxes, passes a descriptor to the base screen and activates it. read()
 * takes the rows the teacher and room work areas stand on, has m_state redraw itself from them and
 * keeps the result in m_shown. Leaving a choice box or clearing changes m_state alone, after which
 * showState() replaces the week in m_shown and draws it again without a new read.
 */
#include "arranging/plannerscreen.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <memory>

#include "arranging/plannertexts.h"
#include "masters/searchpopups.h"
#include "shell/basecontrols.h"
#include "shell/errhnd.h"
#include "store/session.h"
#include "store/text.h"
#include "weekgrid/gridpages.h"
#include "weekgrid/gridtexts.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::arranging {

namespace t = plannertext;

namespace {

// Nine free characters, the fixed "=", one free character; a blank fills
// what is not typed.
const QString kChoiceMask = u"xxxxxxxxx=x; "_s;

// An area at end of file gives an empty Record, so read() can carry on without an owner instead of
// asking for a row that is not there.
Record currentRow(const QString& table) {
    Table& t = area(table);
    return t.eof() ? Record() : t.row();
}

HeaderItem shownBox(const QString& name, int width, Owner owner, const QString& field, const QString& tooltip) {
    HeaderItem item = HeaderItem::box(name, width, owner, field);
    item.tooltip = tooltip;
    return item;
}

}  // namespace

// The constructor already reads tables, so it runs inside runAction; when that fails, run() is not
// reached. The pointer is declared outside the lambda so that the screen outlives the action and
// is destroyed after run() returns.
void fkv3::start() {
    std::unique_ptr<fkv3> screen;
    if (!runAction([&screen] { screen = std::make_unique<fkv3>(screenParent()); })) return;
    screen->run();
}

fkv3::fkv3(QWidget* parent) : WeekScreen(parent) {
    // The choice boxes, numbered as their markers stand: the first column
    // 1-6 in the top box of each cell, the second 7-12 in the middle box,
    // the third 13-18 in the bottom box.
    m_choiceGrid = new QWidget(this);
    auto* grid = new QGridLayout(m_choiceGrid);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(1);
    grid->setHorizontalSpacing(2);
    for (int k = 1; k <= kPlannerChoices; ++k) {
        // Six choices to a column, each taking three grid columns for number, box and count.
        // Choice 8 gives row 7 % 6 = 1 and column 7 / 6 * 3 = 3, so its box stands in column 4 and
        // its count in column 5.
        const int row = (k - 1) % 6;
        const int column = (k - 1) / 6 * 3;
        auto* number = new lbitem(QString::number(k), m_choiceGrid);
        auto* box = new txtdata(m_choiceGrid);
        box->setObjectName(u"txts"_s + QString::number(k));
        box->setInputMask(kChoiceMask);
        box->setToolTip(t::kChoiceTooltip);
        // Eleven digits match the eleven positions of the mask: nine, the "=" and one more.
        box->setFixedWidth(box->fontMetrics().horizontalAdvance(QString(11, u'0')) + 6);
        box->installEventFilter(this);
        QLineEdit* count = headerBox(m_choiceGrid, u"Tsums"_s + QString::number(k), 2);
        count->setToolTip(t::kCountTooltip);
        grid->addWidget(number, row, column, Qt::AlignRight);
        grid->addWidget(box, row, column + 1);
        grid->addWidget(count, row, column + 2);
        // Appending in the order of k keeps choice k at index k - 1 in both lists; eventFilter()
        // turns an index back into a choice number by this rule.
        m_choices << box;
        m_counts << count;
    }
    // Both steps need the finished choice grid: the descriptor carries m_choiceGrid, and read()
    // indexes all 18 entries of the two lists.
    build(weekScreen());
    activate();
}

WeekScreenDescriptor fkv3::weekScreen() {
    // The action captures the popup's function pointer by value, because it runs long after this
    // helper has returned. The popup's bool answer is not used.
    auto search = [this](const QString& name, const QString& picture, const QString& tooltip, Qt::Key key,
                         bool (*popup)(QWidget*)) {
        return HeaderItem::buttonItem(
            {.name = name, .tooltip = tooltip, .picture = picture, .key = key, .action = [this, popup] {
                 popup(this);
             }});
    };
    WeekScreenDescriptor d;
    d.code = u"fkv3"_s;
    d.title = t::kCaption;
    d.captions = GridCaptions::read(area(u"option"_s).row());
    // teacherName and roomTotal name no table field; read() supplies their texts in
    // WeekData::values under the same names, so a renamed item must be renamed there too.
    d.header = {
        {HeaderItem::label(t::kTeacherLabel),
         shownBox(u"teacherCode"_s, 4, Owner::Teacher, u"no_teach"_s, t::kTeacherCodeTooltip),
         shownBox(u"teacherName"_s, 25, Owner::Teacher, QString(), t::kTeacherNameTooltip),
         HeaderItem::label(t::kTotalLabel),
         HeaderItem::total(u"teacherTotal"_s, Owner::Teacher, u"sumte"_s, gridtext::kTeacherTotalTooltip),
         search(u"searchTeacher"_s, t::kSearchTeacherPicture, t::kSearchTeacherTooltip, Qt::Key_F3, &masters::fseekt),
         HeaderItem::label(t::kRoomLabel), shownBox(u"roomCode"_s, 9, Owner::Room, u"no_room"_s, t::kRoomCodeTooltip),
         shownBox(u"roomOwner"_s, 15, Owner::Room, u"name_room"_s, t::kRoomOwnerTooltip),
         HeaderItem::label(t::kTotalLabel), HeaderItem::value(u"roomTotal"_s, 4, gridtext::kRoomTotalTooltip),
         search(u"searchRoom"_s, t::kSearchRoomPicture, t::kSearchRoomTooltip, Qt::Key_F4, &masters::fseekr),
         HeaderItem::stretch()},
    };
    d.besidePages = m_choiceGrid;
    // The teacher and room bands are the middle and bottom boxes; a cell
    // leads nowhere.
    d.rowLabels = {QString(), t::kTeacherRow, t::kRoomRow};
    // A marker stands at a fixed character of its box, so characters of equal width keep one
    // choice at the same place in every cell.
    d.monospaceBoxes = true;
    d.buttons = {
        {.name = u"clear"_s,
         .caption = t::kClear,
         .tooltip = t::kClearTooltip,
         .handover = Handover::Own,
         .action =
             [this] {
                 // The state is cleared first because the boxes are refilled from it. showState()
                 // renews the counts and the grid but not the choice boxes, hence the loop.
                 m_state.clear();
                 for (int k = 1; k <= kPlannerChoices; ++k) m_choices[k - 1]->setText(m_state.choice(k));
                 showState();
             }},
        {.name = u"showTeacher"_s,
         .caption = t::kShowTeacher,
         .tooltip = t::kShowTeacherTooltip,
         .handover = Handover::Own,
         .action = [this] { viewer(u"teach"_s, u"fliteac"_s, t::kShowTeacherTooltip); }},
        {.name = u"showClass"_s,
         .caption = t::kShowClass,
         .tooltip = t::kShowClassTooltip,
         .handover = Handover::Own,
         .action = [this] { viewer(u"stud"_s, u"flistud"_s, t::kShowClassTooltip); }},
        {.name = u"showRoom"_s,
         .caption = t::kShowRoom,
         .tooltip = t::kShowRoomTooltip,
         .handover = Handover::Own,
         .action = [this] { viewer(u"room"_s, u"fliroom"_s, t::kShowRoomTooltip); }},
        {.name = u"exit"_s, .caption = gridtext::kExit},
    };
    d.pages = {
        {.kind = WeekPage::Kind::TeacherRows},
        {.kind = WeekPage::Kind::Board},
        {.kind = WeekPage::Kind::Advice,
         .caption = t::kAdviceCaption,
         .heading = t::kAdviceHeading,
         .advice = {{t::kAdvice0}, {t::kAdvice1}, {t::kAdvice2}, {t::kAdvice3}, {t::kAdvice4}}},
    };
    d.read = [this] { return read(); };
    return d;
}

// The teacher and the room the work areas stand on; no buffering, no
// positioning.
WeekData fkv3::read() {
    const Record teacher = currentRow(u"teach"_s);
    const Record room = currentRow(u"room"_s);
    // The redraw looks the stored choices up in `stud`, so that area may stand on another record
    // afterwards.
    m_state.redraw(teacher, room, area(u"stud"_s));
    for (int k = 1; k <= kPlannerChoices; ++k) {
        m_choices[k - 1]->setText(m_state.choice(k));
        m_counts[k - 1]->setText(m_state.count(k));
    }
    m_shown = WeekData{};
    // Teacher, class group, room: the middle row stays empty because class groups appear here as
    // markers, not as an owner.
    m_shown.rows = {teacher, Record(), room};
    // Title and first name are joined without a blank, the surname follows after one: "A", "B" and
    // "C" give "AB C". Without a record the text is empty rather than a single blank.
    m_shown.values.insert(u"teacherName"_s, teacher.recno() > 0
                                                ? alltrim(teacher.text(u"sex"_s)) + alltrim(teacher.text(u"name"_s)) +
                                                      u' ' + alltrim(teacher.text(u"surname"_s))
                                                : QString());
    m_shown.values.insert(u"roomTotal"_s, m_state.roomTotal());
    m_shown.week = m_state.week();
    return m_shown;
}

// The rows and header values in m_shown remain those of the last read(); callers that change a
// choice set the text of its box themselves.
void fkv3::showState() {
    m_shown.week = m_state.week();
    for (int k = 1; k <= kPlannerChoices; ++k) m_counts[k - 1]->setText(m_state.count(k));
    draw(m_shown);
}

// A viewer starts on the first record of its table, and the planner shows
// the teacher or room it was closed on.
void fkv3::viewer(const QString& table, const QString& code, const QString& name) {
    runAction([&table] { area(table).first(); });
    openHidden({.code = code, .name = name});
    // Both first() and the viewer can move the area, so the owners have to be read again here;
    // showState() would keep the old bands.
    redraw();
}

void fkv3::choiceLeft(int k) {
    QLineEdit* box = m_choices[k - 1];
    // With an input mask, text() drops the blanks, while displayText() keeps them, so the "="
    // stays in tenth place even after a short code. If the action fails, the box keeps what was
    // typed.
    runAction([&] { box->setText(m_state.enter(k, box->displayText(), area(u"stud"_s))); });
    showState();
}

// Leaving a choice box, by Tab, Enter, a click or a key's button, enters the
// choice; losing the focus to another window does not.
bool fkv3::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(e)->reason();
        // A popup, such as the box's context menu, takes the focus only for a while and does not
        // count as leaving either.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            // A watched object that is not a choice box gives -1 and goes straight on to the base
            // class. The filter runs before the box handles its own focus loss.
            const auto k = m_choices.indexOf(static_cast<QLineEdit*>(watched));
            if (k >= 0) choiceLeft(int(k) + 1);
        }
    }
    return WeekScreen::eventFilter(watched, e);
}

}  // namespace ordavia::arranging
