#include "arranging/arrangingtargets.h"

#include "arranging/arrangingscreen.h"
#include "shell/menutargets.h"

namespace ordavia {

void registerArrangingTargets() {
    // Arranging by hand: the dispatcher has opened the work areas.
    registerMenuTarget(401, [] { arranging::fpelka1::start(); });
}

}  // namespace ordavia
