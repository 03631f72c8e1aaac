#include "admin/admintargets.h"

#include "admin/delrein.h"
#include "shell/menutargets.h"

// The screens of this library:
//
//   code      class                        file              menu code
//   delrein   none: the function delrein   admin/delrein.h   113

namespace ordavia {

void registerAdminTargets() {
    registerMenuTarget(113, [] { admin::delrein(); });
}

}  // namespace ordavia
