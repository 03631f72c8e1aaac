#include "admin/admintargets.h"

#include "admin/delrein.h"
#include "admin/fperiod.h"
#include "admin/fwizard.h"
#include "shell/menutargets.h"

namespace ordavia {

void registerAdminTargets()
{
    // The dispatcher has set dta(41): 106 edits, 502 and 601 only show.
    for (int code : {106, 502, 601})
        registerMenuTarget(code, [] { admin::fperiod::openScreen(); });
    registerMenuTarget(201, [] { admin::fwizard1::openScreen(); });
    registerMenuTarget(202, [] { admin::fwizard2::openScreen(); });
    registerMenuTarget(113, [] { admin::delrein(); });
}

}  // namespace ordavia
