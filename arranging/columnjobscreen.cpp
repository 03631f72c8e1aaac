/*
 * Lets the user choose a period column and whether to insert or delete it, then runs the column
 * job and leads on to what follows. setAction() keeps the chosen action and the words on the
 * screen in step, and eventFilter() keeps the column box within 1..13. runJob() asks first, runs
 * ColumnJob with the data held alone, and then opens either the blocking list or the week
 * settings. Session cells carry the values between the steps: 4 the box's value on entry, 5 and 6
 * the column and action for the blocking list, 41 a flag set before the week settings open.
 */
#include "arranging/columnjobscreen.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <memory>

#include "arranging/columnjobtexts.h"
#include "shell/basecontrols.h"
#include "shell/errhnd.h"
#include "shell/hooks.h"
#include "shell/platform.h"
#include "shell/screenregistry.h"
#include "shell/toolicons.h"
#include "store/session.h"
#include "store/storeerror.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::arranging {

namespace t = columntext;

namespace {

QLabel* line(const QString& text, QWidget* parent) { return new lbitem(text, parent); }

}  // namespace

void fpelka2::openScreen() {
    fpelka2 screen(screenParent());
    screen.run();
}

fpelka2::fpelka2(QWidget* parent) : Screen(parent) {
    setObjectName(u"fpelka2"_s);
    setWindowTitle(QString());
    auto* main = new QVBoxLayout(this);
    auto* heading = new lbtitle(t::kHeading, this);
    heading->setObjectName(u"heading"_s);
    main->addWidget(heading);

    auto* choice = new QHBoxLayout;
    choice->addWidget(new lbitem(t::kDoLabel, this));
    m_insert = new QRadioButton(t::kInsertOption, this);
    m_insert->setObjectName(u"insert"_s);
    m_delete = new QRadioButton(t::kDeleteOption, this);
    m_delete->setObjectName(u"delete"_s);
    auto* group = new QButtonGroup(this);
    group->addButton(m_insert);
    group->addButton(m_delete);
    m_insert->setChecked(true);
    choice->addWidget(m_insert);
    choice->addWidget(m_delete);
    choice->addWidget(new lbitem(t::kTogetherLabel, this));
    choice->addStretch();
    main->addLayout(choice);

    auto* columnLine = new QHBoxLayout;
    m_columnLabel = new lbitem(t::kInsertAt, this);
    m_columnLabel->setObjectName(u"columnLabel"_s);
    m_column = new txtdata(this);
    m_column->setObjectName(u"column"_s);
    m_column->setMaxLength(2);
    // The pattern only keeps out letters and a third digit. An empty box, 0 or 99 can still be
    // typed; the range is looked at when the box is left.
    m_column->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]{0,2}"_s), m_column));
    m_column->setToolTip(t::kColumnTooltip);
    m_column->setText(u"1"_s);
    m_column->setFixedWidth(m_column->fontMetrics().horizontalAdvance(u"000"_s) + 12);
    m_column->installEventFilter(this);
    columnLine->addWidget(m_columnLabel);
    columnLine->addWidget(m_column);
    columnLine->addWidget(new lbitem(t::kColumnHint, this));
    columnLine->addStretch();
    main->addLayout(columnLine);

    auto* buttons = new QGridLayout;
    m_ok = new cdprint(t::kInsertOk, this);
    m_ok->setObjectName(u"ok"_s);
    m_ok->onPress([this] { runJob(); });
    auto* cancel = new cdexit(t::kCancel, this);
    cancel->setObjectName(u"cancel"_s);
    auto* week = new cdprint(t::kWeekSettings, this);
    week->setObjectName(u"weekSettings"_s);
    // Cell 41 is set before the screen opens, as runJob() also does after a finished job.
    week->onPress([this] {
        session().dta(41) = true;
        openHidden({.code = u"fperiod"_s, .name = t::kWeekSettingsName});
    });
    auto* teacher = new cdprint(t::kShowTeacher, this);
    teacher->setObjectName(u"showTeacher"_s);
    teacher->setToolTip(t::kShowTeacherTooltip);
    teacher->onPress([this] { viewer(u"fliteac"_s, t::kShowTeacherTooltip); });
    auto* clazz = new cdprint(t::kShowClass, this);
    clazz->setObjectName(u"showClass"_s);
    clazz->setToolTip(t::kShowClassTooltip);
    clazz->onPress([this] { viewer(u"flistud"_s, t::kShowClassTooltip); });
    auto* room = new cdprint(t::kShowRoom, this);
    room->setObjectName(u"showRoom"_s);
    room->setToolTip(t::kShowRoomTooltip);
    room->onPress([this] { viewer(u"fliroom"_s, t::kShowRoomTooltip); });
    auto* help = new KeyButton(QString(), t::kHelpTooltip, this);
    help->setObjectName(u"help"_s);
    help->setIcon(toolIcon(33));
    help->onPress([] { hw(t::kHelpPage, t::kHelpTopic); });
    buttons->addWidget(m_ok, 0, 0);
    buttons->addWidget(cancel, 0, 1);
    buttons->addWidget(help, 0, 2);
    buttons->addWidget(week, 1, 0, 1, 3);
    buttons->addWidget(teacher, 2, 0);
    buttons->addWidget(clazz, 2, 1);
    buttons->addWidget(room, 2, 2);
    main->addLayout(buttons);

    m_wait = new lbitem(t::kWait, this);
    m_wait->setObjectName(u"wait"_s);
    m_wait->hide();
    main->addWidget(m_wait);

    auto* explain = new QGroupBox(t::kExplainHeading, this);
    auto* lines = new QVBoxLayout(explain);
    lines->addWidget(line(t::kExplain1, explain));
    lines->addWidget(line(t::kExplain2, explain));
    m_means = line(QString(), explain);
    m_method = new lbtitle(QString(), explain);
    m_step1 = line(QString(), explain);
    m_step2 = line(QString(), explain);
    for (QLabel* l : {m_means, m_method, m_step1, m_step2}) lines->addWidget(l);
    main->addWidget(explain);

    // A change of choice fires toggled on both radio buttons, once with false and once with true.
    // Only the one switched on may act, or the action would depend on the order of the signals.
    connect(m_insert, &QRadioButton::toggled, this, [this](bool on) {
        if (on) setAction(ColumnAction::Insert);
    });
    connect(m_delete, &QRadioButton::toggled, this, [this](bool on) {
        if (on) setAction(ColumnAction::Delete);
    });
    // The insert button was checked before the signals were connected, so the texts for it have to
    // be set by hand. Without this the explanation lines would stay empty until the choice
    // changes.
    setAction(ColumnAction::Insert);
    m_insert->setFocus();
}

// An empty box gives 0, which ColumnJob::run() refuses with OutOfRange before it reads anything.
int fpelka2::column() const { return m_column->text().toInt(); }

// Action and texts change together, so the question and the job in runJob() always match what the
// screen says. A new text that depends on the action belongs here.
void fpelka2::setAction(ColumnAction action) {
    m_action = action;
    const bool insert = action == ColumnAction::Insert;
    m_columnLabel->setText(insert ? t::kInsertAt : t::kDeleteAt);
    m_ok->setCaption(insert ? t::kInsertOk : t::kDeleteOk);
    m_means->setText(insert ? t::kInsertMeans : t::kDeleteMeans);
    m_method->setText(insert ? t::kInsertMethod : t::kDeleteMethod);
    m_step1->setText(insert ? t::kInsertStep1 : t::kDeleteStep1);
    m_step2->setText(insert ? t::kInsertStep2 : t::kDeleteStep2);
}

void fpelka2::closeRequested() { done(Rejected); }

// The column box remembers its value on entry (dta(4)) and puts it back,
// without a word, when it is left outside 1..13. Coming back from another
// window, or from a popup, is no entry: the box was never left, and what was
// typed meanwhile is no value on entry.
bool fpelka2::eventFilter(QObject* watched, QEvent* e) {
    if (watched == m_column && (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)) {
        const auto reason = static_cast<QFocusEvent*>(e)->reason();
        const bool windowOnly = reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
        // The event still goes on to the base class; only the remembering and restoring are
        // skipped.
        if (windowOnly) return Screen::eventFilter(watched, e);
        if (e->type() == QEvent::FocusIn) {
            session().dta(4) = m_column->text();
        } else {
            // Entered with 5 and left with 14, the box goes back to 5. An emptied box reads as 0
            // and is put back the same way.
            const int n = m_column->text().toInt();
            if (n < 1 || n > 13) m_column->setText(session().dta(4).toString());
        }
    }
    // The box's own focus handling still has to run, so the event is passed on and not swallowed
    // here.
    return Screen::eventFilter(watched, e);
}

void fpelka2::viewer(const QString& code, const QString& name) { openHidden({.code = code, .name = name}); }

// Runs the whole change: question, job, message about cleared slots, then one of two ways on. The
// data stays held alone for as long as `job` lives, so each way out after the job has started
// resets it at the right moment.
void fpelka2::runJob() {
    const int n = column();
    const bool insert = m_action == ColumnAction::Insert;
    const QString number = QString::number(n);
    const ordavia::Message ask{
        insert ? t::kAskInsert + number + t::kAskInsertEnd : t::kAskDelete + number + t::kAskDeleteEnd,
        insert ? t::kAskInsertTitle : t::kAskDeleteTitle, Icon::Question, Buttons::OkCancel, 2};
    // Asked before the job is made, so any answer but Ok leaves the data neither held nor changed.
    if (platform().message(ask) != Answer::Ok) return;

    Session& s = session();
    m_wait->show();
    // Painted now: the job holds the event loop until it ends.
    m_wait->repaint();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Declared outside the action so that the exclusive hold outlasts it: the blocking list is
    // opened while the data is still held alone.
    std::unique_ptr<ColumnJob> job;
    ColumnJobResult result;
    const bool ran = runAction([&] {
        // The three pointers are dereferenced in the next step, so a session without open data has
        // to stop here.
        if (!s.data || !s.local || !s.hold) throw StoreError(StoreError::DatabaseNotOpen, u"ยังไม่ได้เปิดข้อมูล"_s);
        // Making the job is what takes the data alone, and it throws AccessDenied while another
        // program has the data open. run() is then never reached.
        runStep([&] { job = std::make_unique<ColumnJob>(*s.data, *s.local, *s.hold); });
        runStep([&] { result = job->run(m_action, n); });
    });
    // Undone before the result is looked at, so that cursor and wait line are back to normal after
    // a failure as well as a success.
    QApplication::restoreOverrideCursor();
    m_wait->hide();
    if (!ran) {
        // Back to the main menu, the data shared again.
        job.reset();
        closeScreen(Rejected);
        return;
    }
    // Stands ahead of the blocked branch on purpose: run() commits the clearing of foreign slots
    // even when a blocked column keeps it from shifting anything, so the user has to hear of it
    // either way.
    if (const auto foreign = foreignSlotsMessage(result.foreign)) platform().message(*foreign);

    // Destroying the job gives up the exclusive hold, and only then is the data opened again.
    // Turned round, the opening would run while this program still holds the data alone.
    auto sharedAgain = [&job] {
        job.reset();
        runAction([] {
            opendata();
            usedata();
        });
    };
    if (result.blocked) {
        // The constructor of fpelka3 reads both cells, so they are filled before it opens. A
        // blocked delete of column 3 passes "3" and 2.
        s.dta(5) = number;
        s.dta(6) = int(m_action);
        openHidden({.code = u"fpelka3"_s, .name = t::kBlockingListName});
        // Comes after the list, not before it, so no other program can change the data while the
        // blocking slots are being shown.
        sharedAgain();
        return;
    }
    platform().message({insert ? t::kInsertDone : t::kDeleteDone, insert ? t::kInsertDoneTitle : t::kDeleteDoneTitle,
                        Icon::Warning, Buttons::Ok, 1});
    // The week settings open next, so the hold is given up and the data opened again first.
    sharedAgain();
    s.dta(41) = true;
    openHidden({.code = u"fperiod"_s, .name = t::kWeekSettingsName});
}

}  // namespace ordavia::arranging
