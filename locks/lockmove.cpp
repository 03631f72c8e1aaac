/*
 * Moves one lock of the kind to another slot of the same owner's week. start() builds the screen,
 * and prepare() takes the source code from dta(37) with a snapshot of its slot before anything is
 * drawn. The week is then shown with that cell marked, and the first cell chosen becomes the
 * target of a single moveLock() call. Whatever the outcome, the screen then closes.
 */
#include "locks/lockmove.h"

#include "locks/lockframe.h"
#include "locks/lockrules.h"
#include "locks/locktexts.h"
#include "shell/errhnd.h"
#include "store/session.h"
#include "store/table.h"
#include "weekgrid/gridtexts.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::locks {

namespace {

QVariant& dta(int cell) { return session().dta(cell); }

}  // namespace

// Construction, preparation and first drawing share one runAction, so a failure in any of them
// ends the start before the screen runs. A refusal is only carried out of the lambda, and its
// message comes after the action has ended. On both early returns the unique_ptr destroys the
// screen that was never run.
void LockMove::start(const LockKind& k, QWidget* parent) {
    std::unique_ptr<LockMove> screen;
    std::optional<Message> refusal;
    if (!runAction([&] {
            screen = std::make_unique<LockMove>(k, parent);
            refusal = screen->prepare();
            if (!refusal) screen->activate();
        }))
        return;
    if (refusal) {
        platform().message(*refusal);
        return;
    }
    screen->run();
}

// Does not activate: read() needs m_source and m_snapshot, which are empty until prepare() has
// run.
LockMove::LockMove(const LockKind& k, QWidget* parent) : WeekScreen(parent), m_k(k) { build(weekScreen()); }

WeekScreenDescriptor LockMove::weekScreen() {
    const LockKind& k = m_k;
    WeekScreenDescriptor d = lockScreen(k.moveCode, k.moveTitle);
    d.header = {ownerHeader(k)};
    d.grid = k.grid;
    d.rowLabels = {k.rowLabels[0], k.rowLabels[1], k.rowLabels[2]};
    d.buttons = {{.name = u"cancel"_s, .caption = gridtext::kCancel}};
    d.buttonRow = ButtonRow::BesidePages;
    d.pages = ownerPages(k, {{k.moveAdvice[0]}, {k.moveAdvice[1]}});
    d.read = [this] { return read(); };
    // Every box is a target, and one click is one attempt.
    d.chooseCell = [this](const QString& code) { moveTo(code); };
    d.cellHandover = Handover::Own;
    // The note is saved whenever it is left: it holds the focus only when
    // the user puts it there.
    d.focusAtActivation = u"cancel"_s;
    return d;
}

// Takes its own fresh reading instead of the dialog's snapshot, so a slot changed since the dialog
// opened is judged as it is now. Only a slot in mode Own may be moved; an empty one or one of
// another kind returns the refusal.
std::optional<Message> LockMove::prepare() {
    m_source = dta(37).toString();
    Table& t = area(ownerTable(m_k.owner));
    if (!t.eof()) t.reread();
    m_snapshot = slotOf(t.row(), m_k.owner, m_source);
    dta(57) = m_snapshot;
    if (lockMode(m_k, m_snapshot) != LockMode::Own) return m_k.notALock;
    return std::nullopt;
}

// The week as stored, the source cell drawn from the snapshot in the moving
// colour.
WeekData LockMove::read() {
    WeekData shown = ownerData(m_k);
    GridOwners owners;
    // Only this owner's entry is filled; the others keep their defaults.
    owners[int(m_k.owner)] = OwnerWeek::of(m_k.owner, shown.rows[int(m_k.owner)]);
    WeekView week = drawWeek(m_k.grid, owners);
    markMovingCell(week, m_source, m_snapshot);
    // Handing over a finished week lets the frame show the marked source cell, which the rows
    // alone could not express.
    shown.week = week;
    return shown;
}

// The target is recorded in dta(58) before the attempt, beside the snapshot in dta(57).
void LockMove::moveTo(const QString& target) {
    dta(58) = target;
    std::optional<Message> refusal;
    if (runAction([&] { refusal = moveLock(m_k, m_source, m_snapshot, target); }) && refusal)
        platform().message(*refusal);
    // Closes after a refusal or a failure as well, so another target means starting the move again
    // with a new snapshot.
    accept();
}

}  // namespace ordavia::locks
