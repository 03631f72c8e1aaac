#include "arranging/arrangingscreen.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>
#include <memory>

#include "arranging/arrangingtexts.h"
#include "arranging/screenmessage.h"
#include "arranging/sloteditorscreen.h"
#include "masters/searchpopups.h"
#include "shell/basecontrols.h"
#include "shell/errhnd.h"
#include "shell/hooks.h"
#include "shell/toolicons.h"
#include "store/text.h"
#include "weekgrid/gridpages.h"
#include "weekgrid/gridtexts.h"
#include "weekgrid/screenframe.h"
#include "weekgrid/weekgridwidget.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::arranging {

namespace {

constexpr Owner kOwners[3] = {Owner::Teacher, Owner::Class, Owner::Room};
const QString kNoteNames[3] = {u"noteTeacher"_s, u"noteClass"_s, u"noteRoom"_s};

KeyButton* pictureButton(QWidget* parent, const QString& name, const QString& picture, const QString& tooltip,
                         Qt::Key key) {
    auto* b = new KeyButton(QString(), tooltip, parent);
    b->setObjectName(name);
    b->setIcon(programPicture(picture, parent->style()->standardIcon(QStyle::SP_FileDialogContentsView)));
    b->setKey(QKeySequence(key));
    return b;
}

}  // namespace

void fpelka1::start() {
    std::unique_ptr<fpelka1> screen;
    if (!runAction([&screen] { screen = std::make_unique<fpelka1>(screenParent()); })) return;
    screen->run();
}

void fpelka1::redraw() { runAction([this] { activate(); }); }

fpelka1::fpelka1(QWidget* parent) : Screen(parent) {
    setObjectName(u"fpelka1"_s);
    setWindowTitle(arrangetext::kCaption);
    // Unlike the other screens this one is not kept on top of other windows.
    setWindowFlag(Qt::WindowStaysOnTopHint, false);
    m_state.open();

    auto* main = new QVBoxLayout(this);

    // Header: teacher, class group, room, with their totals.
    auto* header = new QGridLayout;
    const QString names[11] = {u"teacherCode"_s, u"teacherSex"_s, u"teacherName"_s, u"teacherSurname"_s,
                               u"teacherTotal"_s, u"classCode"_s,  u"homeRoom"_s,    u"classTotal"_s,
                               u"roomCode"_s,    u"roomOwner"_s,  u"roomTotal"_s};
    const int widths[11] = {4, 15, 20, 25, 4, 9, 9, 4, 9, 15, 4};
    for (int i = 0; i < 11; ++i) m_header[i] = headerBox(this, names[i], widths[i]);
    m_header[4]->setToolTip(gridtext::kTeacherTotalTooltip);
    m_header[7]->setToolTip(gridtext::kClassTotalTooltip);
    m_header[10]->setToolTip(gridtext::kRoomTotalTooltip);
    m_classWordLabel = new lbitem(m_state.classWord(), this);
    m_classWordLabel->setObjectName(u"classWord"_s);

    auto* teachRow = new QHBoxLayout;
    teachRow->addWidget(new lbitem(arrangetext::kTeacherCodeLabel, this));
    for (int i = 0; i < 4; ++i) teachRow->addWidget(m_header[i]);
    teachRow->addWidget(new lbitem(arrangetext::kTotalLabel, this));
    teachRow->addWidget(m_header[4]);
    auto* f3 = pictureButton(this, u"searchTeacher"_s, arrangetext::kSearchTeacherPicture,
                             arrangetext::kSearchTeacherTooltip, Qt::Key_F3);
    f3->onPress([this] { search(&masters::fseekt); });
    teachRow->addWidget(f3);
    teachRow->addStretch();

    auto* classRow = new QHBoxLayout;
    classRow->addWidget(m_classWordLabel);
    classRow->addWidget(m_header[5]);
    classRow->addWidget(new lbitem(arrangetext::kHomeRoomLabel, this));
    classRow->addWidget(m_header[6]);
    classRow->addWidget(new lbitem(arrangetext::kTotalLabel, this));
    classRow->addWidget(m_header[7]);
    auto* f4 = pictureButton(this, u"searchClass"_s, arrangetext::kSearchClassPicture, arrangetext::kSearchClassTooltip,
                             Qt::Key_F4);
    f4->onPress([this] { search(&masters::fseeks); });
    classRow->addWidget(f4);
    classRow->addWidget(new lbitem(arrangetext::kRoomLabel, this));
    classRow->addWidget(m_header[8]);
    classRow->addWidget(new lbitem(arrangetext::kRoomOwnerLabel, this));
    classRow->addWidget(m_header[9]);
    classRow->addWidget(new lbitem(arrangetext::kTotalLabel, this));
    classRow->addWidget(m_header[10]);
    auto* f5 = pictureButton(this, u"searchRoom"_s, arrangetext::kSearchRoomPicture, arrangetext::kSearchRoomTooltip,
                             Qt::Key_F5);
    f5->onPress([this] { search(&masters::fseekr); });
    classRow->addWidget(f5);
    classRow->addStretch();
    header->addLayout(teachRow, 0, 0);
    header->addLayout(classRow, 1, 0);
    main->addLayout(header);

    m_grid = new WeekGridWidget(
        m_state.captions(),
        {{arrangetext::kTeacherRow, arrangetext::kClassRow, arrangetext::kRoomRow}, true, true}, this);
    connect(m_grid, &WeekGridWidget::cellChosen, this, &fpelka1::chooseCell);
    main->addWidget(m_grid);

    // Pages: teacher rows ^A, subject board ^B, class rows ^C, notes ^D.
    m_pages = new GridPageFrame(this);
    m_pages->addSummaryPages();
    auto* notes = new QWidget(this);
    auto* notesLayout = new QGridLayout(notes);
    notesLayout->addWidget(new lbtitle(gridtext::kNotesHeading, notes), 0, 0, 1, 2);
    for (int i = 0; i < 3; ++i) {
        m_noteLabels[i] = new lbitem(QString(), notes);
        m_noteLabels[i]->setObjectName(kNoteNames[i] + u"Label"_s);
        m_notes[i] = new txtdata(notes);
        m_notes[i]->setObjectName(kNoteNames[i]);
        m_notes[i]->setMaxLength(110);
        m_notes[i]->installEventFilter(this);
        notesLayout->addWidget(m_noteLabels[i], i + 1, 0);
        notesLayout->addWidget(m_notes[i], i + 1, 1);
    }
    notesLayout->addWidget(new lbtitle(gridtext::kAdviceHeading, notes), 4, 0, 1, 2);
    notesLayout->addWidget(new lbitem(arrangetext::kAdvice1, notes), 5, 0, 1, 2);
    notesLayout->addWidget(new lbitem(arrangetext::kAdvice2, notes), 6, 0, 1, 2);
    auto* advice3 = new lbitem(arrangetext::kAdvice3, notes);
    advice3->setToolTip(arrangetext::kAdvice3Tooltip);
    notesLayout->addWidget(advice3, 7, 0, 1, 2);
    m_pages->addPage(notes, m_state.notesCaption());

    main->addWidget(m_pages, 1);
    auto* f6 = new cdprint(arrangetext::kShowTeacher, this);
    f6->setObjectName(u"showTeacher"_s);
    f6->setToolTip(arrangetext::kShowTeacherTooltip);
    f6->onPress([this] { viewer(Owner::Teacher); });
    auto* f7 = new cdprint(arrangetext::kShowClass, this);
    f7->setObjectName(u"showClass"_s);
    f7->setToolTip(arrangetext::kShowClassTooltip);
    f7->onPress([this] { viewer(Owner::Class); });
    auto* f8 = new cdprint(arrangetext::kShowRoom, this);
    f8->setObjectName(u"showRoom"_s);
    f8->setToolTip(arrangetext::kShowRoomTooltip);
    f8->onPress([this] { viewer(Owner::Room); });
    auto* f9 = new cdprint(arrangetext::kPlanner, this);
    f9->setObjectName(u"planner"_s);
    f9->setToolTip(arrangetext::kPlannerTooltip);
    f9->onPress([this] { planner(); });
    auto* help = new KeyButton(QString(), gridtext::kHelpTooltip, this);
    help->setObjectName(u"help"_s);
    // The manual picture of the toolbar's help button.
    help->setIcon(programPicture(arrangetext::kHelpPicture, toolIcon(33)));
    help->onPress([] { hw(arrangetext::kHelpPage, arrangetext::kHelpTopic); });
    auto* exit = new cdexit(gridtext::kExit, this);
    exit->setObjectName(u"exit"_s);
    m_exit = exit;
    // The buttons stand on the line of the quick entry, above the grid: the
    // pages below keep the whole width for their captions, and the screen
    // keeps within a 768-line desktop.
    for (QWidget* w : {static_cast<QWidget*>(f6), static_cast<QWidget*>(f7), static_cast<QWidget*>(f8),
                       static_cast<QWidget*>(f9), static_cast<QWidget*>(help), static_cast<QWidget*>(exit)})
        m_grid->quickEntryLine()->addWidget(w);

    activate();
}

void fpelka1::activate() {
    m_drawing = true;
    m_state.activate();
    const ArrangingHeader& h = m_state.header();
    const QString values[11] = {h.teacherCode, h.sex,       h.name,     h.surname,   h.teacherTotal, h.classCode,
                                h.homeRoom,    h.classTotal, h.roomCode, h.roomOwner, h.roomTotal};
    for (int i = 0; i < 11; ++i) m_header[i]->setText(values[i]);
    m_classWordLabel->setText(m_state.classWord());
    m_grid->draw(m_state.week());

    m_pages->drawSummaries(m_state.teacherRows(), m_state.board(), m_state.classRows());
    for (int i = 0; i < 3; ++i) {
        m_noteLabels[i]->setText(m_state.noteLabel(kOwners[i]));
        // Shown without the blanks that pad it in the store, so that it can be typed on.
        m_notes[i]->setText(rtrim(m_state.note(kOwners[i])));
    }
    m_drawing = false;
}

// A note box left, changed or not, runs the note save.
bool fpelka1::eventFilter(QObject* watched, QEvent* e) {
    // Losing the focus to another window (a message box) is not leaving the box.
    if (e->type() == QEvent::FocusOut && !m_drawing &&
        static_cast<QFocusEvent*>(e)->reason() != Qt::ActiveWindowFocusReason &&
        static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason) {
        for (int i = 0; i < 3; ++i) {
            if (watched != m_notes[i]) continue;
            const QString typed = m_notes[i]->text();
            std::optional<Message> refusal;
            runAction([&] { refusal = m_state.saveNote(kOwners[i], typed); });
            if (refusal) {
                showMessage(refusal);
                redraw();
            }
        }
    }
    return Screen::eventFilter(watched, e);
}

void fpelka1::closeRequested() { closeAsEsc(this, m_exit); }

// The grid's boxes take no focus: a click on one leaves the note being typed
// here, so that it is saved (with its conflict check) before the cell opens.
void fpelka1::leaveNote() {
    for (QLineEdit* note : m_notes)
        if (note->hasFocus()) note->clearFocus();
}

void fpelka1::chooseCell(const QString& code) {
    // A quick entry ended by closing the screen chooses nothing.
    if (!isVisible()) return;
    leaveNote();
    m_state.chooseCell(code);
    fkv1::start(this);
    redraw();
}

void fpelka1::search(bool (*popup)(QWidget*)) {
    m_state.beforeSearch();
    popup(this);
    redraw();
}

void fpelka1::viewer(Owner owner) {
    m_state.beforeViewer(owner);
    ArrangingDoors& doors = arrangingDoors();
    const std::function<void()>& door = owner == Owner::Teacher ? doors.teacherViewer
                                        : owner == Owner::Class ? doors.classViewer
                                                                : doors.roomViewer;
    const QString& name = owner == Owner::Teacher ? arrangetext::kShowTeacherTooltip
                          : owner == Owner::Class ? arrangetext::kShowClassTooltip
                                                  : arrangetext::kShowRoomTooltip;
    // A full screen opened from here hides this one while it is open.
    if (door) hide();
    openDoor(door, name);
    if (door) show();
    redraw();
}

void fpelka1::planner() {
    m_state.beforePlanner();
    const std::function<void()>& door = arrangingDoors().planner;
    if (door) hide();
    openDoor(door, arrangetext::kPlannerTooltip);
    if (door) show();
    redraw();
}

}  // namespace ordavia::arranging
