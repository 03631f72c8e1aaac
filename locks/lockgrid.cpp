/*
 * Describes the week grid from which single locks are set for one teacher, class group or room.
 * The kind supplies texts, colours and codes, and the week-screen frame calls back into the
 * lambdas here to open, read and choose a cell. A chosen cell travels to the dialog through
 * dta(37), and the lines typed there stay in dta(34) to dta(36) for the next cell.
 */
#include "locks/lockgrid.h"

#include <memory>

#include "locks/lockdialog.h"
#include "locks/lockframe.h"
#include "locks/locktexts.h"
#include "shell/errhnd.h"
#include "shell/hooks.h"
#include "shell/screenregistry.h"
#include "store/session.h"
#include "store/table.h"
#include "weekgrid/gridtexts.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::locks {

namespace {

QVariant& dta(int cell) { return session().dta(cell); }

}  // namespace

void LockGrid::start(const LockKind& k) {
    runMade([&] { return std::make_unique<LockGrid>(k, screenParent()); });
}

// The descriptor is built from m_k, so m_k must be set before build() runs, and the screen must be
// built before activate() can fill it. LockMove leaves activation to its caller instead.
LockGrid::LockGrid(const LockKind& k, QWidget* parent) : WeekScreen(parent), m_k(k) {
    build(weekScreen());
    activate();
}

WeekScreenDescriptor LockGrid::weekScreen() {
    namespace t = locktext;
    const LockKind& k = m_k;
    WeekScreenDescriptor d = lockScreen(k.gridCode, k.gridTitle);
    // The search is the grid's one way to another owner: a pick moves only
    // the work area (pick mode 0), never the arranging screen's owner.
    const HeaderItem search = HeaderItem::buttonItem({.name = u"search"_s,
                                                      .tooltip = k.searchTooltip,
                                                      .picture = t::kSearchPicture,
                                                      .key = Qt::Key_F3,
                                                      .action = [this] { searchLockOwner(m_k.owner, this); }});
    // The search item goes in as `extra`, which places it after the total and before the stretch.
    d.header = {ownerHeader(k, {search})};
    d.grid = k.grid;
    d.rowLabels = {k.rowLabels[0], k.rowLabels[1], k.rowLabels[2]};
    d.quickEntry = true;
    d.quickEntryFromNotes = true;
    d.buttons = {
        {.name = u"check"_s,
         .caption = t::kCheck,
         .tooltip = k.checkTooltip,
         .action = [this] { openScreen(m_k.checkCode, m_k.checkTooltip); }},
        {.name = u"help"_s,
         .tooltip = gridtext::kHelpTooltip,
         .picture = t::kHelpPicture,
         .toolPicture = 33,
         .handover = Handover::Own,
         .action = [this] { hw(m_k.helpPage, m_k.helpTopic); }},
        {.name = u"exit"_s, .caption = gridtext::kExit},
    };
    d.pages = ownerPages(k, {{k.gridAdvice[0]}, {k.gridAdvice[1]}});
    // Three lines of nine blanks, the width the dialog works with. Clearing them only at opening
    // lets a lock typed in one cell be offered again in the next empty one, but not in a later
    // session of the grid.
    d.open = [] {
        for (int cell : {34, 35, 36}) dta(cell) = QString(9, u' ');
    };
    d.read = [this] { return ownerData(m_k); };
    // The code must be in dta(37) before the dialog starts, because its constructor reads the slot
    // from there.
    d.chooseCell = [this](const QString& code) {
        dta(37) = code;
        LockDialog::start(m_k, this);
    };
    // Must match the name of the header's search item above.
    d.focusAtActivation = u"search"_s;
    return d;
}

}  // namespace ordavia::locks
