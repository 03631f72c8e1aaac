#include "masters/masterstargets.h"

#include "shell/menutargets.h"

namespace ordavia {

void registerMasterTargets()
{
}

}  // namespace ordavia
