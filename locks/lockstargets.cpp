#include "locks/lockstargets.h"

#include "locks/batchkind.h"
#include "locks/batchscreen.h"
#include "locks/lockgrid.h"
#include "locks/pairgrid.h"
#include "shell/screenregistry.h"

using namespace Qt::Literals::StringLiterals;

// The screens of this library:
//
// | code    | class            | file          | menu code |
// |---------|------------------|---------------|-----------|
// | flockt0 | locks::LockGrid   | lockgrid.cpp  | 301       |
// | flocks0 | locks::LockGrid   | lockgrid.cpp  | 303       |
// | flockr0 | locks::LockGrid   | lockgrid.cpp  | 305       |
// | flockt1 | locks::LockDialog | lockdialog.cpp| (flockt0) |
// | flocks1 | locks::LockDialog | lockdialog.cpp| (flocks0) |
// | flockr1 | locks::LockDialog | lockdialog.cpp| (flockr0) |
// | flockt2 | locks::LockMove   | lockmove.cpp  | (flockt1) |
// | flocks2 | locks::LockMove   | lockmove.cpp  | (flocks1) |
// | flockr2 | locks::LockMove   | lockmove.cpp  | (flockr1) |
// | flocts0 | locks::PairGrid   | pairgrid.cpp  | 307       |
// | floctr0 | locks::PairGrid   | pairgrid.cpp  | 308       |
// | flocsr0 | locks::PairGrid   | pairgrid.cpp  | 309       |
// | flocts1 | locks::PairDialog | pairdialog.cpp| (flocts0) |
// | floctr1 | locks::PairDialog | pairdialog.cpp| (floctr0) |
// | flocsr1 | locks::PairDialog | pairdialog.cpp| (flocsr0) |
// | flocts2 | locks::PairMove   | pairmove.cpp  | (flocts1) |
// | floctr2 | locks::PairMove   | pairmove.cpp  | (floctr1) |
// | flocsr2 | locks::PairMove   | pairmove.cpp  | (flocsr1) |
// | fgette  | locks::BatchScreen | batchscreen.cpp | 302     |
// | fgetst  | locks::BatchScreen | batchscreen.cpp | 304     |
// | fgetro  | locks::BatchScreen | batchscreen.cpp | 306     |
//
// One descriptor per kind (lockkind.cpp) drives the grid, the dialog and the
// move of that kind; one pair descriptor (pairkind.cpp) those of a pair kind;
// one more (batchkind.cpp) the screen for many owners.

namespace ordavia {

void registerLockTargets() {
    using locks::LockGrid;
    using locks::lockKind;
    // The dispatcher has opened the work areas; the slot editor's doors put
    // them on the arranging screen's owner first.
    registerScreen(u"flockt0"_s, [] { LockGrid::start(lockKind(Owner::Teacher)); }, {301});
    registerScreen(u"flocks0"_s, [] { LockGrid::start(lockKind(Owner::Class)); }, {303});
    registerScreen(u"flockr0"_s, [] { LockGrid::start(lockKind(Owner::Room)); }, {305});
    for (QChar kind : {u'4', u'5', u'6'}) {
        const locks::PairKind& k = locks::pairKind(kind);
        registerScreen(k.gridCode, [&k] { locks::PairGrid::start(k); }, {k.menuCode});
    }
    using locks::batchKind;
    using locks::BatchScreen;
    registerScreen(u"fgette"_s, [] { BatchScreen::start(batchKind(Owner::Teacher)); }, {302});
    registerScreen(u"fgetst"_s, [] { BatchScreen::start(batchKind(Owner::Class)); }, {304});
    registerScreen(u"fgetro"_s, [] { BatchScreen::start(batchKind(Owner::Room)); }, {306});
}

}  // namespace ordavia
