#include "locks/lockstargets.h"

#include "locks/batchkind.h"
#include "locks/batchscreen.h"
#include "locks/lockgrid.h"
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
// | fgette  | locks::BatchScreen | batchscreen.cpp | 302     |
// | fgetst  | locks::BatchScreen | batchscreen.cpp | 304     |
// | fgetro  | locks::BatchScreen | batchscreen.cpp | 306     |
//
// One descriptor per kind (lockkind.cpp) drives the grid, the dialog and the
// move of that kind; one more (batchkind.cpp) the screen for many owners.

namespace ordavia {

void registerLockTargets() {
    using locks::LockGrid;
    using locks::lockKind;
    // The dispatcher has opened the work areas; the slot editor's doors put
    // them on the arranging screen's owner first.
    registerScreen(u"flockt0"_s, [] { LockGrid::start(lockKind(Owner::Teacher)); }, {301});
    registerScreen(u"flocks0"_s, [] { LockGrid::start(lockKind(Owner::Class)); }, {303});
    registerScreen(u"flockr0"_s, [] { LockGrid::start(lockKind(Owner::Room)); }, {305});
    using locks::batchKind;
    using locks::BatchScreen;
    registerScreen(u"fgette"_s, [] { BatchScreen::start(batchKind(Owner::Teacher)); }, {302});
    registerScreen(u"fgetst"_s, [] { BatchScreen::start(batchKind(Owner::Class)); }, {304});
    registerScreen(u"fgetro"_s, [] { BatchScreen::start(batchKind(Owner::Room)); }, {306});
}

}  // namespace ordavia
