#include "masters/masterstargets.h"

#include "masters/mastereditors.h"
#include "shell/menutargets.h"

namespace ordavia {

void registerMasterTargets()
{
    using namespace masters;
    // The dispatcher has set dta(41): edit for 107-110, show for 503-506.
    for (int code : {107, 503})
        registerMenuTarget(code, [] { fedteac::launch(); });
    for (int code : {108, 504})
        registerMenuTarget(code, [] { fedstud::launch(); });
    for (int code : {109, 505})
        registerMenuTarget(code, [] { fedroom::launch(); });
    for (int code : {110, 506})
        registerMenuTarget(code, [] { fedsubj::launch(); });
}

}  // namespace ordavia
