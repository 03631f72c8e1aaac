#include "arranging/arrangingtargets.h"

#include "shell/menutargets.h"

namespace ordavia {

void registerArrangingTargets()
{
}

}  // namespace ordavia
