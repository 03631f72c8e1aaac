/*
 * Shows one week slot of the current owner and lets the user add, edit, delete or move a lock
 * there. The constructor reads the slot code from dta(37), takes a snapshot of the slot and
 * derives the mode, which decides the visible buttons and the starting text of the three boxes.
 * Each box is tested and remembered as it loses the focus, and a button then hands the boxes and
 * the snapshot to writeLock(), or hands over to the move screen. Whoever opens the dialog must
 * therefore set dta(37) first.
 */
#include "locks/lockdialog.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "locks/lockmove.h"
#include "locks/locktexts.h"
#include "shell/basecontrols.h"
#include "shell/errhnd.h"
#include "store/session.h"
#include "store/table.h"
#include "store/text.h"
#include "weekgrid/gridcaptions.h"
#include "weekgrid/gridtexts.h"
#include "weekgrid/screenframe.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::locks {

namespace {

// Returns a reference into the session, so assigning to dta(n) stores the value for the other
// screens that read that cell.
QVariant& dta(int cell) { return session().dta(cell); }

// Pads with blanks on the right and cuts anything longer, so the result has exactly nine
// characters: "MATH" gains five blanks, an empty line becomes nine.
QString fit9(const QString& line) { return line.leftJustified(9, u' ', true); }

// A line as its box shows it: the blanks that pad it on the right dropped,
// so that typing goes on after the text; a leading blank stays.
QString shownLine(const QString& line) { return rtrim(line); }

lbitem* label(const QString& text, QWidget* parent, const QString& name = {}) {
    auto* l = new lbitem(text, parent);
    if (!name.isEmpty()) l->setObjectName(name);
    return l;
}

}  // namespace

// The owner is read again in a runAction of its own, after the dialog has ended, so this step
// follows a cancelled dialog as well as a completed write.
void LockDialog::start(const LockKind& k, QWidget* parent) {
    runMade([&] { return std::make_unique<LockDialog>(k, parent); });
    runAction([&k] { reReadOwner(k.owner); });
}

LockDialog::LockDialog(const LockKind& k, QWidget* parent) : Screen(parent), m_k(k) {
    namespace t = locktext;
    setObjectName(k.dialogCode);
    setWindowTitle(QString());
    m_code = dta(37).toString();
    const GridCaptions captions = GridCaptions::read(area(u"option"_s).row());
    Table& owner = area(ownerTable(k.owner));
    // With the table at its end there is no current record to reread; the snapshot is then taken
    // from whatever row() gives.
    if (!owner.eof()) owner.reread();
    // The snapshot is kept for the dialog's whole life and passed to writeLock() unchanged, so it
    // must stay the slot as the user saw it and not be refreshed before the write.
    m_snapshot = slotOf(owner.row(), k.owner, m_code);
    dta(38) = m_snapshot;
    m_mode = lockMode(k, m_snapshot);

    auto* main = new QVBoxLayout(this);
    auto when = [&](const QString& suffix) {
        auto* line = new QHBoxLayout;
        line->addWidget(label(captions.dayOf(m_code), this, u"day"_s + suffix));
        line->addWidget(label(captions.periodHeading, this, u"periodHeading"_s + suffix));
        line->addWidget(label(captions.periodOf(m_code), this, u"period"_s + suffix));
        line->addStretch();
        main->addLayout(line);
    };

    // What the slot holds now.
    when(u"Shown"_s);
    auto* heading = label(existingHeading(k, owner.row(), m_snapshot), this, u"existingHeading"_s);
    heading->setToolTip(t::kExistingTooltip);
    main->addWidget(heading);
    auto* shown = new QGridLayout;
    for (int n = 0; n < 3; ++n) {
        shown->addWidget(label(k.lines[n].label, this), n, 0);
        // The panel follows the kind's own ranges, which need not be the nine-character lines the
        // boxes edit: for a class group the second row shows 13 characters from position 28, while
        // its box starts from positions 9 to 17.
        const SlotRange r = k.shownParts[n];
        shown->addWidget(label(m_snapshot.mid(r.start, r.length), this, u"shown%1"_s.arg(n + 1)), n, 1);
    }
    shown->setColumnStretch(2, 1);
    main->addLayout(shown);

    // The new lock.
    main->addWidget(new lbtitle(k.newHeading, this));
    when(u"New"_s);
    auto* typed = new QGridLayout;
    for (int n = 0; n < 3; ++n) {
        const LockLine& kindLine = k.lines[n];
        auto* caption = label(kindLine.label, this);
        caption->setToolTip(kindLine.tooltip);
        auto* box = new txtdata(this);
        box->setObjectName(u"line%1"_s.arg(n + 1));
        // Nine is the width fit9() pads to, so typed text is never cut when it is read back.
        box->setMaxLength(9);
        box->setToolTip(kindLine.tooltip);
        // Without the filter eventFilter() would not see the box lose the focus, and leave() would
        // neither test nor remember the line.
        box->installEventFilter(this);
        m_boxes[n] = box;
        typed->addWidget(caption, n, 0);
        typed->addWidget(box, n, 1);
    }
    typed->setColumnStretch(2, 1);
    main->addLayout(typed);

    auto* buttons = new QHBoxLayout;
    auto button = [&](KeyButton* b, const QString& name) {
        b->setObjectName(name);
        b->setToolTip(QString());
        buttons->addWidget(b);
        return b;
    };
    m_add = button(new cdadd(k.addCaption, this), u"add"_s);
    m_delete = button(new cddelete(t::kDelete, this), u"delete"_s);
    m_edit = button(new cdadd(t::kEdit, this), u"edit"_s);
    m_move = button(new cdadd(t::kMove, this), u"move"_s);
    buttons->addStretch();
    m_cancel = button(new cdexit(gridtext::kCancel, this), u"cancel"_s);
    main->addLayout(buttons);
    m_add->onPress([this] { act(LockAction::Add); });
    m_delete->onPress([this] { act(LockAction::Delete); });
    m_edit->onPress([this] { act(LockAction::Edit); });
    m_move->onPress([this] { move(); });

    std::array<QString, 3> start;
    // The mode settles three things together: which buttons are hidden or disabled, whether the
    // boxes can be typed in, and which text they start with.
    switch (m_mode) {
        case LockMode::Add:
            m_delete->hide();
            m_edit->hide();
            m_move->hide();
            // An empty slot starts from the remembered lines, so the same lock can be entered in
            // several slots without retyping.
            for (int n = 0; n < 3; ++n) start[n] = fit9(dta(34 + n).toString());
            break;
        case LockMode::Own:
            m_add->hide();
            // The slot begins with three lines of nine characters, so n = 0, 1, 2 takes positions
            // 0-8, 9-17 and 18-26.
            for (int n = 0; n < 3; ++n) start[n] = m_snapshot.mid(9 * n, 9);
            break;
        case LockMode::View:
            m_add->hide();
            // The buttons stand in the order of notOwnTooltips: delete, edit, move. As an
            // initialised local without braces, this array also requires its case to stay the last
            // one, because a jump past it would not compile.
            const std::array<KeyButton*, 3> refused{m_delete, m_edit, m_move};
            for (int b = 0; b < 3; ++b) {
                refused[b]->setEnabled(false);
                refused[b]->setToolTip(k.notOwnTooltips[b]);
            }
            for (txtdata* box : m_boxes) box->setReadOnly(true);
            break;
    }
    for (int n = 0; n < 3; ++n) m_boxes[n]->setText(shownLine(start[n]));
    if (m_mode == LockMode::View)
        m_cancel->setFocus();
    else
        m_boxes[0]->setFocus();
}

// Reads the boxes directly and restores the padding that shownLine() dropped, so the result does
// not depend on a box having been left first.
std::array<QString, 3> LockDialog::lines() const {
    return {fit9(m_boxes[0]->text()), fit9(m_boxes[1]->text()), fit9(m_boxes[2]->text())};
}

// Leaving a line remembers it, after its free-line test: a line equal to a
// real code is refused with that dialog's message and blanked, and the
// dialog goes on.
void LockDialog::leave(int n) {
    txtdata* box = m_boxes[n];
    bool taken = false;
    // The lambda sets taken before the right-hand side is evaluated. If the test itself fails, the
    // text stays in the box and is still remembered below.
    if (runAction([&] { taken = lineTaken(m_k, n, box->text()); }) && taken) {
        box->setText(QString());
        platform().message(m_k.lines[n].refusal);
    }
    // Stored after the refusal has blanked the box, so a refused code is remembered as nine blanks
    // and is not offered again at the next slot.
    dta(34 + n) = fit9(box->text());
}

void LockDialog::act(LockAction action) {
    // Only the subject line is compulsory, and deleting needs no line at all. This refusal returns
    // before closeScreen(), so the user can go on typing.
    if (action != LockAction::Delete && lines()[0].trimmed().isEmpty()) {
        platform().message(action == LockAction::Add ? locktext::kBlankSubjectAdd : locktext::kBlankSubjectEdit);
        return;
    }
    std::optional<Message> refusal;
    const bool ran = runAction([&] { refusal = writeLock(m_k, action, m_code, m_snapshot, lines()); });
    // The message comes once the write has ended, and the dialog closes.
    if (ran && refusal) platform().message(*refusal);
    // Reached after a refused or failed write too: the snapshot is no longer a sure basis for a
    // second attempt, and the next opening takes a new one.
    closeScreen(Accepted);
}

// The move screen takes its own snapshot; the dialog stays hidden while it
// runs and closes when it has closed.
void LockDialog::move() {
    // The move screen is opened over the dialog's parent, since the dialog itself is hidden while
    // it runs.
    QWidget* over = parentWidget();
    runHidden([this, over] {
        LockMove::start(m_k, over);
        closeScreen(Accepted);
    });
}

void LockDialog::closeRequested() { closeAsEsc(this, m_cancel); }

// The position of the matching box is the line number leave() expects. The event is passed on to
// the base class in every case, so the box still handles its own loss of focus.
bool LockDialog::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::FocusOut) {
        // Losing the focus to another window (a message box) is not leaving the box.
        const auto reason = static_cast<QFocusEvent*>(e)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            for (int n = 0; n < 3; ++n)
                if (watched == m_boxes[n]) leave(n);
    }
    return Screen::eventFilter(watched, e);
}

}  // namespace ordavia::locks
