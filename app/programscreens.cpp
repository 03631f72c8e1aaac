/*
 * Fills the shell's menu and screen registries by calling each screen library's registration in
 * turn, then adds the printer choice itself. A registration such as registerArrangingTargets hands
 * over callbacks under a menu code (401) or a screen code (fkv3) and opens nothing. main calls
 * this before Startup runs, so the codes already lead somewhere by then.
 */
#include "app/programscreens.h"

#include "admin/admintargets.h"
#include "arranging/arrangingtargets.h"
#include "locks/lockstargets.h"
#include "masters/masterstargets.h"
#include "printing/combined/combinedtargets.h"
#include "printing/a4/screen/a4targets.h"
#include "printing/free_periods/freeperiodstargets.h"
#include "printing/engine/reportoutput.h"
#include "printing/lists/liststargets.h"
#include "printing/screens/printtargets.h"
#include "printing/small/smalltargets.h"
#include "shell/menutargets.h"
#include "shell/screen.h"
#include "users/userscreens.h"
#include "views/viewstargets.h"

namespace ordavia {

void registerProgramScreens() {
    installUserScreens();
    registerMasterTargets();
    registerAdminTargets();
    registerArrangingTargets();
    registerViewTargets();
    registerLockTargets();
    registerPrintTargets();
    registerListTargets();
    registerCombinedTargets();
    registerSmallTargets();
    registerFreePeriodTargets();
    registerA4Targets();
    // The printer choice of the system menu belongs to the report engine.
    registerMenuTarget(104, [] { choosePrinter(); });
}

}  // namespace ordavia
