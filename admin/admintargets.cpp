#include "admin/admintargets.h"

#include "shell/menutargets.h"

namespace ordavia {

void registerAdminTargets()
{
}

}  // namespace ordavia
