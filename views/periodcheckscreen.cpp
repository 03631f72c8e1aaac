/*
 * Counts the periods in the stored week of one teacher, class group or room and lists them a
 * screenful at a time, with totals after the last group. pass() starts afresh: it reads the
 * owner's current row again, builds m_count from it, shows the first screenful and fills the
 * summaries. showGroups() then takes the next screenful from the same m_count whenever F5 is
 * pressed, so the place in the list is kept there and not in the widgets. F4 and coming back from
 * another window call pass() again.
 */
#include "views/periodcheckscreen.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "shell/basecontrols.h"
#include "shell/errhnd.h"
#include "store/session.h"
#include "store/table.h"
#include "store/text.h"
#include "views/checktexts.h"
#include "weekgrid/gridcaptions.h"
#include "weekgrid/gridpages.h"
#include "weekgrid/gridtexts.h"
#include "weekgrid/summarypages.h"
#include "weekgrid/weekgridmodel.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::views {

namespace {

namespace t = checktext;

// The heading boxes of each owner: field and width.
struct HeadBox {
    QString field;
    int width;
};

// The order here is the order on the screen, and pass() walks the same list to fill the boxes.
// Room and Subject both leave the switch and get the room's two boxes.
QList<HeadBox> headBoxes(Owner owner) {
    switch (owner) {
        case Owner::Teacher:
            return {{u"no_teach"_s, 4}, {u"sex"_s, 6}, {u"name"_s, 15}, {u"surname"_s, 20}};
        case Owner::Class:
            return {{u"name_stud"_s, 9}, {u"ruse"_s, 9}};
        case Owner::Room:
            break;
        case Owner::Subject:  // the subject codes hold no week
            break;
    }
    return {{u"no_room"_s, 9}, {u"name_room"_s, 15}};
}

// Read from the options at each call, so a changed setting takes effect at the next pass.
int prestud() { return int(area(u"option"_s).number(u"prestud"_s)); }

}  // namespace

PeriodCheckScreen::PeriodCheckScreen(Owner owner, QWidget* parent) : Screen(parent), m_owner(owner) {
    setObjectName(owner == Owner::Teacher ? u"fchkte"_s : owner == Owner::Class ? u"fchkst"_s : u"fchkro"_s);
    setWindowTitle(owner == Owner::Teacher ? t::kTeacherCaption
                   : owner == Owner::Class ? t::kClassCaption
                                           : t::kRoomCaption);
    // The list on top; the teacher's summary pages or the class group's
    // rows under it, where their long captions and names have the screen's
    // whole width.
    auto* main = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    main->addLayout(top);
    auto* left = new QVBoxLayout;
    top->addLayout(left);

    // The heading: a caption and the owner's boxes.
    auto* head = new QHBoxLayout;
    const QList<HeadBox> boxes = headBoxes(owner);
    // The first box follows the heading label. Class and room have one box more, which gets a
    // caption of its own; the teacher's other three follow without captions.
    for (qsizetype i = 0; i < boxes.size(); ++i) {
        if (i == 0) {
            // Empty for a class group, because its heading depends on an option that pass() reads.
            m_heading = new lbitem(owner == Owner::Teacher ? t::kTeacherHeading
                                   : owner == Owner::Room  ? t::kRoomHeading
                                                           : QString(),
                                   this);
            m_heading->setObjectName(u"heading"_s);
            head->addWidget(m_heading);
        } else if (owner != Owner::Teacher) {
            head->addWidget(new lbitem(owner == Owner::Class ? t::kHomeRoom : t::kRoomOwner, this));
        }
        m_head[i] = headerBox(this, u"head%1"_s.arg(i + 1), boxes[i].width);
        head->addWidget(m_head[i]);
    }
    head->addStretch();
    left->addLayout(head);

    // The list: column headings, nine rows of ten boxes, the total row.
    auto* list = new QGridLayout;
    list->setSpacing(1);
    auto* columns = new lbitem(owner == Owner::Teacher ? t::kTeacherColumns
                               : owner == Owner::Class ? t::kClassColumns
                                                       : t::kRoomColumns,
                               this);
    columns->setObjectName(u"columns"_s);
    // One label over grid columns 0 to 2; the seven day names follow in columns 3 to 9.
    list->addWidget(columns, 0, 0, 1, 3);
    for (int d = 0; d < 7; ++d) {
        m_days[d] = new lbitem(QString(), this);
        m_days[d]->setObjectName(u"day%1"_s.arg(d + 1));
        list->addWidget(m_days[d], 0, 3 + d);
    }
    for (int r = 0; r < PeriodCount::kRowsPerScreen; ++r)
        for (int b = 0; b < 10; ++b) {
            // Boxes 0 and 1 hold texts and are 9 wide; boxes 2 to 9 hold the week's figure and the
            // seven days and are 3 wide. clearRows() relies on the same split. Grid row 0 holds
            // the headings, hence 1 + r.
            m_rows[r][b] = headerBox(this, u"row%1_%2"_s.arg(r + 1).arg(b), b < 2 ? 9 : 3);
            if (b >= 2) m_rows[r][b]->setAlignment(Qt::AlignRight);
            list->addWidget(m_rows[r][b], 1 + r, b);
        }
    left->addLayout(list);
    // A widget of its own, so that the label and its boxes are hidden and shown together.
    m_totalRow = new QWidget(this);
    m_totalRow->setObjectName(u"totalRow"_s);
    auto* totals = new QHBoxLayout(m_totalRow);
    totals->setContentsMargins(0, 0, 0, 0);
    totals->addStretch();
    totals->addWidget(new lbitem(t::kTotal, m_totalRow));
    // Box 0 is the week's total, boxes 1 to 7 are the days.
    for (int b = 0; b < 8; ++b) {
        m_totals[b] = headerBox(m_totalRow, u"total%1"_s.arg(b), 3);
        m_totals[b]->setAlignment(Qt::AlignRight);
        totals->addWidget(m_totals[b]);
    }
    left->addWidget(m_totalRow);

    auto* buttons = new QHBoxLayout;
    m_continue = makeButton(t::kContinue, Qt::Key_F5);
    m_continue->setObjectName(u"continue"_s);
    QPushButton* again = makeButton(t::kAgain, Qt::Key_F4);
    again->setObjectName(u"again"_s);
    m_exit = makeButton(gridtext::kExit, Qt::Key_Escape);
    m_exit->setObjectName(u"exit"_s);
    buttons->addWidget(m_continue);
    buttons->addWidget(again);
    buttons->addWidget(m_exit);
    buttons->addStretch();
    left->addLayout(buttons);
    left->addStretch();
    // Calls showGroups() and not pass(), which would build a new count and show the first groups
    // again.
    connect(m_continue, &QPushButton::clicked, this, [this] { runAction([this] { showGroups(); }); });
    connect(again, &QPushButton::clicked, this, [this] { runAction([this] { pass(); }); });
    connect(m_exit, &QPushButton::clicked, this, [this] { closeScreen(Rejected); });

    // The stored summaries beside the list: the teacher's two pages (Ctrl+A,
    // Ctrl+B), the class group's rows on the screen itself.
    if (owner == Owner::Teacher) {
        m_pages = new GridPageFrame(this);
        m_summaryRows = new RowsPageView(true, this);
        m_board = new BoardPageView(this);
        // The captions are empty here because they depend on the row; fillSummary() sets them once
        // the pages are built.
        m_pages->addPage(m_summaryRows, QString());
        m_pages->addPage(m_board, QString());
        main->addWidget(m_pages, 1);
        top->addStretch();
    } else if (owner == Owner::Class) {
        // Under the list too: beside it the teacher names of the rows
        // would not have their width on a 1024-wide desktop.
        m_summaryCaption = new lbtitle(QString(), this);
        m_summaryCaption->setObjectName(u"summaryCaption"_s);
        m_summaryRows = new RowsPageView(false, this);
        auto* rows = new QScrollArea(this);
        rows->setFrameShape(QFrame::NoFrame);
        // Lets the rows take the full width of the scroll area instead of keeping their own size.
        rows->setWidgetResizable(true);
        rows->setWidget(m_summaryRows);
        main->addWidget(m_summaryCaption);
        main->addWidget(rows, 1);
        top->addStretch();
    }
}

PeriodCheckScreen::~PeriodCheckScreen() = default;

void PeriodCheckScreen::start(Owner owner) {
    runMade([&] {
        auto screen = std::make_unique<PeriodCheckScreen>(owner, screenParent());
        // The first pass runs before the screen is handed over, so it opens with its list filled.
        screen->pass();
        return screen;
    });
}

// Writes as many blanks as each box is wide, 9 or 3. A screenful with fewer groups than rows would
// otherwise leave the previous figures in the lower rows.
void PeriodCheckScreen::clearRows() {
    for (auto& row : m_rows)
        for (int b = 0; b < 10; ++b) row[b]->setText(QString(b < 2 ? 9 : 3, u' '));
}

void PeriodCheckScreen::pass() {
    m_left = false;
    clearRows();
    // The button and the total row are reset before showGroups() runs, because a short list may
    // reach its end on the first screenful, which disables the one and shows the other.
    m_continue->setEnabled(true);
    m_totalRow->hide();
    const Record& option = area(u"option"_s).row();
    for (int d = 0; d < 7; ++d) m_days[d]->setText(alltrim(option.text(u"da%1"_s.arg(d + 1))));
    // The bounds keep the index inside the five headings: -1 gives heading 0 and 7 gives heading
    // 4.
    if (m_owner == Owner::Class) m_heading->setText(t::kClassHeadings[qBound(0, prestud(), 4)]);
    Table& table = area(ownerTable(m_owner));
    // One read of the row as stored now: the slots are copied as one
    // consistent whole, as under the record lock.
    if (!table.eof()) table.reread();
    // A copy, so the heading, the count and the summary all describe the same state of the row.
    const Record row = table.row();
    const QList<HeadBox> boxes = headBoxes(m_owner);
    // A record number of 0 or less means there is no row to show, and the boxes are emptied.
    for (qsizetype i = 0; i < boxes.size(); ++i)
        m_head[i]->setText(row.recno() > 0 ? row.text(boxes[i].field) : QString());
    // Replaces the previous count together with its place in the list, so it has to come before
    // showGroups().
    m_count.emplace(m_owner, OwnerWeek::of(m_owner, row).grid);
    showGroups();
    fillSummary(row);
}

// Each call moves m_count on, so this is not a plain redraw. With nine rows and 20 groups, three
// calls show 9, 9 and 2.
void PeriodCheckScreen::showGroups() {
    if (!m_count) return;
    clearRows();
    const QList<PeriodCountRow> rows = m_count->nextScreen();
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const PeriodCountRow& g = rows[r];
        m_rows[r][0]->setText(g.subject);
        m_rows[r][1]->setText(g.second);
        m_rows[r][2]->setText(periodCountText(g.week(), false));
        for (int d = 0; d < 7; ++d) m_rows[r][3 + d]->setText(periodCountText(g.days[d], true));
    }
    // The totals cover the whole week, not the rows on view, and appear only with the last
    // screenful.
    if (m_count->atEnd()) {
        m_totals[0]->setText(periodCountText(m_count->weekTotal(), false));
        // Shifted by one because box 0 has the week's total: the day with d = 2 goes to box 3.
        for (int d = 0; d < 7; ++d) m_totals[1 + d]->setText(periodCountText(m_count->dayTotals()[d], false));
        m_totalRow->show();
        // Leave the button before it goes dead, so that the focus stays on the screen.
        if (m_continue->hasFocus()) m_exit->setFocus();
        m_continue->setEnabled(false);
    }
}

// A room has no summary rows and an owner without a record has nothing to sum up; both return
// before a view is touched. The row comes from pass(), so the summary is drawn once for each pass
// and not for each screenful.
void PeriodCheckScreen::fillSummary(const Record& row) {
    if (!m_summaryRows || row.recno() <= 0) return;
    if (m_owner == Owner::Teacher) {
        // The letters passed here and for the board are those of the keys that open the two pages.
        const RowsPage rows = teacherRowsPage(row, u'A');
        m_summaryRows->draw(rows);
        m_pages->setCaption(m_summaryRows, rows.caption);
        const BoardPage board = boardPage(row, u'B');
        m_board->draw(board);
        m_pages->setCaption(m_board, board.caption);
        return;
    }
    // A setting without a class word gives an empty word, and the caption then starts with the
    // blank.
    const QString word = classWord(prestud()).value_or(QString());
    const RowsPage rows = classRowsPage(row, word, u'A');
    m_summaryRows->draw(rows);
    // With the word W, the name 1/2 and the total 30 the caption reads "W 1/2 [30]".
    m_summaryCaption->setText(word + u' ' + alltrim(row.text(u"name_stud"_s)) + u" ["_s + rows.total + u']');
}

void PeriodCheckScreen::closeRequested() { closeScreen(Rejected); }

// Coming back to the screen from another window starts a new pass.
void PeriodCheckScreen::changeEvent(QEvent* e) {
    Screen::changeEvent(e);
    // Qt sends many kinds of change through here; only a change of activation on a visible screen
    // counts.
    if (e->type() != QEvent::ActivationChange || !isVisible()) return;
    if (!isActiveWindow()) {
        // Only noted here; the new pass waits for the return and clears the flag itself, so each
        // absence causes one pass.
        m_left = true;
    } else if (m_left) {
        runAction([this] { pass(); });
    }
}

}  // namespace ordavia::views
