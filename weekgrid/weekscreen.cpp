/*
 * Builds a week screen from a descriptor and keeps it filled: header lines, an optional quick
 * entry, the week grid and a frame of pages below. Build makes the widgets and records them in
 * member lists; each activation then reads a WeekData and draw pours it into those widgets, so
 * build must come before activate. Cell choices and button actions go through handOver, which
 * settles whether the screen is read and drawn again afterwards. A note is saved when its box
 * loses the focus. Two flags guard that save: m_drawing mutes it while the screen refills itself
 * or moves the focus, and m_noteRefused keeps the redraw after a refusal from moving the focus.
 */
#include "weekgrid/weekscreen.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>
#include <memory>

#include "shell/basecontrols.h"
#include "shell/errhnd.h"
#include "shell/toolicons.h"
#include "store/text.h"
#include "weekgrid/gridpages.h"
#include "weekgrid/gridtexts.h"
#include "weekgrid/notesave.h"
#include "weekgrid/quickentrybox.h"
#include "weekgrid/screenframe.h"
#include "weekgrid/summarypages.h"
#include "weekgrid/weekgridwidget.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia {

namespace {

// The note boxes by owner: teacher, class group, room.
const QString kNoteNames[3] = {u"noteTeacher"_s, u"noteClass"_s, u"noteRoom"_s};

// A record number of 0 or less counts as no record: the text is empty and the field is not read.
QString textOf(const Record& row, const QString& field) { return row.recno() > 0 ? row.text(field) : QString(); }

// Stands in when the descriptor brings no saveNote. An empty optional counts as saved; a message
// is a refusal, shown here before false goes back to noteLeft.
bool defaultNoteSave(Owner owner, const QString& note) {
    const std::optional<Message> refusal = saveNote(owner, note);
    if (refusal) platform().message(*refusal);
    return !refusal;
}

}  // namespace

HeaderItem HeaderItem::label(const QString& caption) { return {.text = caption}; }

HeaderItem HeaderItem::classWord() { return {.kind = Kind::ClassWord}; }

// For a box, text carries its name, not a caption. A field that is not empty makes draw fill the
// box from that field of the owner's record.
HeaderItem HeaderItem::box(const QString& name, int width, Owner owner, const QString& field) {
    return {.kind = Kind::Box, .text = name, .width = width, .owner = owner, .field = field};
}

// A box of width 4 whose value draw passes through alltrim, so that blanks around the stored value
// take no room in it.
HeaderItem HeaderItem::total(const QString& name, Owner owner, const QString& field, const QString& tooltip) {
    return {.kind = Kind::Box,
            .text = name,
            .tooltip = tooltip,
            .width = 4,
            .owner = owner,
            .field = field,
            .trimmed = true};
}

// With no field set, draw looks the text up in WeekData's values under this name, so the name must
// equal the key used by whoever fills them.
HeaderItem HeaderItem::value(const QString& name, int width, const QString& tooltip) {
    return {.kind = Kind::Box, .text = name, .tooltip = tooltip, .width = width};
}

HeaderItem HeaderItem::buttonItem(WeekButton b) { return {.kind = Kind::Button, .button = std::move(b)}; }

// The widget comes from the caller. It becomes a child of the screen once build adds the header to
// the main layout, and is deleted with the screen from then on.
HeaderItem HeaderItem::widgetItem(QWidget* w) { return {.kind = Kind::Widget, .widget = w}; }

HeaderItem HeaderItem::stretch() { return {.kind = Kind::Stretch}; }

// All four boxes read the teacher's record, so they go empty together when there is none.
HeaderLine teacherHeader(const QString& label) {
    return {HeaderItem::label(label), HeaderItem::box(u"teacherCode"_s, 4, Owner::Teacher, u"no_teach"_s),
            HeaderItem::box(u"teacherSex"_s, 15, Owner::Teacher, u"sex"_s),
            HeaderItem::box(u"teacherName"_s, 20, Owner::Teacher, u"name"_s),
            HeaderItem::box(u"teacherSurname"_s, 25, Owner::Teacher, u"surname"_s)};
}

WeekScreen::WeekScreen(QWidget* parent) : Screen(parent) {}

// The screen is built before it is activated because activate draws into widgets that build
// creates. The finished screen is then returned to runMade as its owner.
void WeekScreen::start(WeekScreenDescriptor d) {
    runMade([&] {
        auto screen = std::make_unique<WeekScreen>(screenParent());
        screen->build(d);
        screen->activate();
        return screen;
    });
}

// A button without an action becomes the exit button, kept in m_exit for closeRequested; if
// several have none, the last one built is kept. With an action, an empty caption gives a picture
// button and any other caption a text button.
QWidget* WeekScreen::buttonOf(const WeekButton& b) {
    KeyButton* button = nullptr;
    if (!b.action) {
        button = new cdexit(b.caption, this);
        m_exit = button;
    } else if (b.caption.isEmpty()) {
        button = new KeyButton(QString(), b.tooltip, this);
        const QIcon builtIn =
            b.toolPicture ? toolIcon(b.toolPicture) : style()->standardIcon(QStyle::SP_FileDialogContentsView);
        button->setIcon(programPicture(b.picture, builtIn));
        // Key_unknown marks a button without a shortcut, so it is not set as a key.
        if (b.key != Qt::Key_unknown) button->setKey(QKeySequence(b.key));
    } else {
        button = new cdprint(b.caption, this);
        button->setToolTip(b.tooltip);
    }
    button->setObjectName(b.name);
    // Handover and action are copied into the handler, since b is only a reference and the press
    // comes long after this call.
    if (b.action) button->onPress([this, how = b.handover, action = b.action] { handOver(how, action); });
    return button;
}

// Meant to run once for a screen: it appends to the member lists and sets the screen's layout, so
// a second run would double the entries.
void WeekScreen::build(WeekScreenDescriptor d) {
    m_d = std::move(d);
    // Runs before any widget is made and before the first read, so both can rely on what it
    // prepares.
    if (m_d.open) m_d.open();
    setObjectName(m_d.code);
    setWindowTitle(m_d.title);
    // The hint is only ever cleared here; with onTop set, the window flag stays as the base class
    // left it.
    if (!m_d.onTop) setWindowFlag(Qt::WindowStaysOnTopHint, false);
    m_classWord = m_d.captions.classWord.value_or(QString());
    auto* main = new QVBoxLayout(this);

    auto* header = new QGridLayout;
    for (qsizetype l = 0; l < m_d.header.size(); ++l) {
        auto* line = new QHBoxLayout;
        for (const HeaderItem& item : std::as_const(m_d.header[l])) {
            switch (item.kind) {
                case HeaderItem::Kind::Label: {
                    auto* label = new lbitem(item.text, this);
                    if (!item.tooltip.isEmpty()) label->setToolTip(item.tooltip);
                    line->addWidget(label);
                    break;
                }
                case HeaderItem::Kind::ClassWord: {
                    auto* label = new lbitem(m_classWord, this);
                    label->setObjectName(u"classWord"_s);
                    m_classWords << label;
                    line->addWidget(label);
                    break;
                }
                case HeaderItem::Kind::Box: {
                    QLineEdit* box = headerBox(this, item.text, item.width);
                    if (!item.tooltip.isEmpty()) box->setToolTip(item.tooltip);
                    // The item is stored beside its widget because draw needs its owner, field and
                    // trimming at every refill.
                    m_boxes << Box{item, box};
                    line->addWidget(box);
                    break;
                }
                case HeaderItem::Kind::Button:
                    line->addWidget(buttonOf(item.button));
                    break;
                case HeaderItem::Kind::Widget:
                    line->addWidget(item.widget);
                    break;
                case HeaderItem::Kind::Stretch:
                    line->addStretch();
                    break;
            }
        }
        header->addLayout(line, int(l), 0);
    }
    main->addLayout(header);

    // The quick entry's line and the grid stand close together, as one block.
    auto* week = new QVBoxLayout;
    week->setSpacing(1);
    // An empty button list counts as no row, so no empty line or column is laid out for it, here
    // or beside the pages.
    const bool buttonsAbove = m_d.buttonRow == ButtonRow::AboveGrid && !m_d.buttons.isEmpty();
    if (m_d.quickEntry || buttonsAbove) {
        auto* line = new QHBoxLayout;
        if (m_d.quickEntry) {
            auto* label = new QLabel(gridtext::kQuickEntryLabel, this);
            label->setObjectName(u"quickEntryLabel"_s);
            label->setToolTip(gridtext::kQuickEntryLabelTooltip);
            m_quick = new QuickEntryBox(this);
            m_quick->setOpensFromBoxes(m_d.quickEntryFromNotes);
            m_quick->setPeriodReading(m_d.quickEntryPeriod);
            connect(m_quick, &QuickEntryBox::chosen, this, &WeekScreen::chooseCell);
            line->addWidget(label);
            line->addWidget(m_quick);
        }
        line->addStretch();
        // Above the grid the pages below keep the whole width for their
        // captions, and the screen keeps within a 768-line desktop.
        if (buttonsAbove)
            for (const WeekButton& b : std::as_const(m_d.buttons)) line->addWidget(buttonOf(b));
        week->addLayout(line);
    }
    // Whether the descriptor has a chooseCell decides both if the grid's boxes are clickable and
    // if its signal is connected below.
    m_grid = new WeekGridWidget(m_d.captions, {m_d.rowLabels, bool(m_d.chooseCell), m_d.monospaceBoxes, m_d.shownRows},
                                this);
    if (m_d.chooseCell) connect(m_grid, &WeekGridWidget::cellChosen, this, &WeekScreen::chooseCell);
    week->addWidget(m_grid);
    main->addLayout(week);

    m_pages = new GridPageFrame(this);
    buildPages();
    const bool buttonsBeside = m_d.buttonRow == ButtonRow::BesidePages && !m_d.buttons.isEmpty();
    if (buttonsBeside || m_d.besidePages) {
        auto* bottom = new QHBoxLayout;
        if (m_d.besidePages) bottom->addWidget(m_d.besidePages, 0, Qt::AlignTop);
        bottom->addWidget(m_pages, 1);
        // What stands beside the frame, and the layout's spacing with it.
        constexpr int kGap = 6;
        // Adds up the width taken from the pages. A widget 120 wide and a button column 80 wide
        // give 126 + 86 = 212; with the buttons alone it is 86.
        int beside = m_d.besidePages ? m_d.besidePages->sizeHint().width() + kGap : 0;
        if (buttonsBeside) {
            auto* column = new QVBoxLayout;
            column->addStretch();
            for (const WeekButton& b : std::as_const(m_d.buttons)) column->addWidget(buttonOf(b));
            bottom->addLayout(column);
            // Asked only after the buttons are in the column, since its size hint comes from them.
            beside += column->sizeHint().width() + kGap;
        }
        m_pages->setRoomBeside(beside);
        main->addLayout(bottom, 1);
    } else {
        main->addWidget(m_pages, 1);
    }
}

void WeekScreen::buildPages() {
    for (qsizetype p = 0; p < m_d.pages.size(); ++p) {
        const WeekPage& page = m_d.pages[p];
        // The letter follows from the page's place: index 0 is A, index 2 is C. Draw works it out
        // again from m_pageViews, so that list must keep the order of the descriptor's pages.
        const QChar letter(u'A' + int(p));
        QWidget* view = nullptr;
        // Stays empty for teacher rows, board and class rows: their captions come with their data
        // and are set by draw.
        QString caption;
        switch (page.kind) {
            case WeekPage::Kind::TeacherRows:
                view = new RowsPageView(true, this);
                break;
            case WeekPage::Kind::Board:
                view = new BoardPageView(this);
                break;
            case WeekPage::Kind::ClassRows:
                view = new RowsPageView(false, this);
                break;
            case WeekPage::Kind::Notes: {
                view = new QWidget(this);
                auto* layout = new QGridLayout(view);
                layout->addWidget(new lbtitle(gridtext::kNotesHeading, view), 0, 0, 1, 2);
                // One counter runs through notes and advice. With two notes they take rows 1 and
                // 2, the advice heading row 3 and the first advice line row 4.
                int row = 1;
                for (Owner o : page.notes) {
                    NoteBox note{o, new lbitem(QString(), view), new txtdata(view)};
                    note.label->setObjectName(kNoteNames[int(o)] + u"Label"_s);
                    note.box->setObjectName(kNoteNames[int(o)]);
                    note.box->setMaxLength(110);
                    // This filter is what turns leaving the box into a save; without it typed text
                    // would be lost at the next redraw.
                    note.box->installEventFilter(this);
                    layout->addWidget(note.label, row, 0);
                    layout->addWidget(note.box, row, 1);
                    m_notes << note;
                    ++row;
                }
                layout->addWidget(new lbtitle(gridtext::kAdviceHeading, view), row++, 0, 1, 2);
                for (const AdviceLine& a : page.advice) {
                    // Comparing addresses singles out the first line, whose heading already stands
                    // above it. Three lines with headingPerLine thus get three headings, without
                    // it one.
                    if (page.headingPerLine && &a != &page.advice.front())
                        layout->addWidget(new lbtitle(gridtext::kAdviceHeading, view), row++, 0, 1, 2);
                    auto* line = new lbitem(a.text, view);
                    if (!a.tooltip.isEmpty()) line->setToolTip(a.tooltip);
                    layout->addWidget(line, row++, 0, 1, 2);
                }
                // A fixed caption stands for a note that is the screen's only page.
                caption = page.caption.isEmpty() ? notesPageCaption(letter) : page.caption;
                break;
            }
            case WeekPage::Kind::Advice: {
                view = new QWidget(this);
                auto* layout = new QVBoxLayout(view);
                layout->addWidget(new lbtitle(page.heading, view));
                for (const AdviceLine& a : page.advice) {
                    auto* line = new lbitem(a.text, view);
                    if (!a.tooltip.isEmpty()) line->setToolTip(a.tooltip);
                    layout->addWidget(line);
                }
                layout->addStretch();
                caption = page.caption;
                break;
            }
        }
        m_pages->addPage(view, caption);
        // The kind is kept with the view because draw casts the view back to its concrete type by
        // it; the two must agree.
        m_pageViews.append({page.kind, view});
    }
}

void WeekScreen::activate() {
    // Everything is read anew at each activation, which is how changes made by an action reach the
    // screen through redraw.
    draw(m_d.read ? m_d.read() : WeekData{});
    // A refused note is drawn again where it stands: that is no activation.
    if (m_d.focusAtActivation.isEmpty() || m_noteRefused) return;
    if (auto* w = findChild<QWidget*>(m_d.focusAtActivation)) {
        // The redraw's own focus move leaves no note: the note was saved
        // when it was left, before whatever led to this activation.
        m_drawing = true;
        w->setFocus(Qt::OtherFocusReason);
        m_drawing = false;
    }
}

void WeekScreen::draw(const WeekData& shown) {
    // A plain flag, not a counter: it is down again when draw returns, so activate has to raise it
    // once more for its own focus move.
    m_drawing = true;
    const auto& rows = shown.rows;
    for (const Box& b : std::as_const(m_boxes)) {
        const HeaderItem& item = b.item;
        const QString text =
            item.field.isEmpty() ? shown.values.value(item.text) : textOf(rows[int(item.owner)], item.field);
        b.box->setText(item.trimmed ? alltrim(text) : text);
    }
    // A reader may hand over a finished week, which is drawn as it is; otherwise the week is
    // worked out from the three owners' records.
    if (shown.week) {
        m_grid->draw(*shown.week);
    } else {
        GridOwners owners;
        // The owner's number is the index into rows, owners and kNoteNames alike, so the order
        // teacher, class, room must be the same in all of them.
        for (Owner o : {Owner::Teacher, Owner::Class, Owner::Room}) owners[int(o)] = OwnerWeek::of(o, rows[int(o)]);
        m_grid->draw(drawWeek(m_d.grid, owners));
    }
    for (qsizetype p = 0; p < m_pageViews.size(); ++p) {
        const QChar letter(u'A' + int(p));
        const auto& [kind, view] = m_pageViews[p];
        switch (kind) {
            case WeekPage::Kind::TeacherRows: {
                const RowsPage page = teacherRowsPage(rows[0], letter);
                static_cast<RowsPageView*>(view)->draw(page);
                m_pages->setCaption(view, page.caption);
                break;
            }
            case WeekPage::Kind::Board: {
                const BoardPage page = boardPage(rows[0], letter);
                static_cast<BoardPageView*>(view)->draw(page);
                m_pages->setCaption(view, page.caption);
                break;
            }
            case WeekPage::Kind::ClassRows: {
                const RowsPage page = classRowsPage(rows[1], m_classWord, letter);
                static_cast<RowsPageView*>(view)->draw(page);
                m_pages->setCaption(view, page.caption);
                break;
            }
            // Nothing to do for these by page: advice texts are fixed in build, and the note boxes
            // are filled from m_notes after this loop.
            case WeekPage::Kind::Notes:
            case WeekPage::Kind::Advice:
                break;
        }
    }
    for (const NoteBox& n : std::as_const(m_notes)) {
        const Record& row = rows[int(n.owner)];
        n.label->setText(row.recno() > 0 ? ownerLabel(n.owner, row, m_classWord) : QString());
        // Shown without the blanks that pad it in the store, so that it can be typed on.
        n.box->setText(rtrim(textOf(row, noteField(n.owner))));
    }
    m_drawing = false;
}

void WeekScreen::redraw() {
    runAction([this] { activate(); });
}

// Own runs the action and leaves the screen as it stands. Instead hides the screen for the
// action's run. Any other value runs the action over the open screen, then reads and draws
// everything again.
void WeekScreen::handOver(Handover how, const std::function<void()>& action) {
    if (how == Handover::Own) {
        action();
        return;
    }
    if (how == Handover::Instead) {
        // A full screen opened from here: this one steps aside while it runs
        // and comes back redrawn, unless it was closed meanwhile.
        runHidden(action, [this] { redraw(); });
        return;
    }
    action();
    redraw();
}

void WeekScreen::closeRequested() { closeAsEsc(this, m_exit); }

// Clearing the focus delivers the focus-out event at once, so eventFilter has already run the note
// save when this returns.
void WeekScreen::leaveNote() {
    for (const NoteBox& n : std::as_const(m_notes))
        if (n.box->hasFocus()) n.box->clearFocus();
}

void WeekScreen::chooseCell(const QString& code) {
    // A quick entry ended by closing the screen chooses nothing.
    if (!isVisible() || !m_d.chooseCell) return;
    // Must come before the handover: a redraw sets the note boxes from the records again and would
    // overwrite text not yet saved.
    leaveNote();
    handOver(m_d.cellHandover, [this, &code] { m_d.chooseCell(code); });
}

void WeekScreen::noteLeft(const NoteBox& note) {
    const QString typed = note.box->text();
    // Starts as true, so only a save that returns false is treated as a refusal.
    bool saved = true;
    runAction([&] { saved = m_d.saveNote ? m_d.saveNote(note.owner, typed) : defaultNoteSave(note.owner, typed); });
    if (saved) return;
    // The redraw puts the stored note back in place of the refused text, and the flag is up only
    // for that one redraw, so later activations move the focus as usual.
    m_noteRefused = true;
    redraw();
    m_noteRefused = false;
}

// A note box left, changed or not, runs the note save.
bool WeekScreen::eventFilter(QObject* watched, QEvent* e) {
    // Losing the focus to another window (a message box) is not leaving the box.
    if (e->type() == QEvent::FocusOut && !m_drawing) {
        // Tab, a mouse click elsewhere and clearFocus all count as leaving. A popup, such as the
        // box's own context menu, does not, so the note is not saved in the middle of an edit.
        const auto reason = static_cast<QFocusEvent*>(e)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            for (const NoteBox& n : std::as_const(m_notes))
                if (watched == n.box) noteLeft(n);
        }
    }
    // The event is passed on in every case, so the box still handles its own loss of focus after
    // the save.
    return Screen::eventFilter(watched, e);
}

}  // namespace ordavia
