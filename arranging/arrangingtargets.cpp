#include "arranging/arrangingtargets.h"

#include "arranging/arrangingscreen.h"
#include "arranging/blockinglistscreen.h"
#include "arranging/columnjobscreen.h"
#include "arranging/plannerscreen.h"
#include "shell/menutargets.h"

using namespace Qt::Literals::StringLiterals;

// The screens of this library:
//
//   code      class     file                           menu code
//   fpelka1   fpelka1   arranging/arrangingscreen.h    401
//   fpelka2   fpelka2   arranging/columnjobscreen.h    402
//   fkv1      fkv1      arranging/sloteditorscreen.h   none: the arranging screen's cells
//   fkv3      fkv3      arranging/plannerscreen.h      none: the arranging screen's F9
//   fpelka3   fpelka3   arranging/blockinglistscreen.h none: fpelka2's blocked job

namespace ordavia {

void registerArrangingTargets() {
    // Arranging by hand: the dispatcher has opened the work areas.
    registerMenuTarget(401, [] { arranging::fpelka1::start(); });
    // The period-column job: on the server, after the supervisor password
    // and the work-alone confirmation, with the work areas open.
    // The free-period planner, over the arranging screen's work areas.
    registerScreen(u"fkv3"_s, [] { arranging::fkv3::start(); });
    // The blocking list, opened by the period-column job while it holds the data alone.
    registerScreen(u"fpelka3"_s, [] { arranging::fpelka3::openScreen(); });
    registerMenuTarget(402, [] { arranging::fpelka2::openScreen(); });
}

}  // namespace ordavia
