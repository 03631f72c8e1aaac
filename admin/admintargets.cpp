#include "admin/admintargets.h"

#include "admin/backupscreen.h"
#include "admin/delrein.h"
#include "shell/menutargets.h"

using namespace Qt::Literals::StringLiterals;

// The screens of this library:
//
//   code      class                        file                    menu code
//   delrein   none: the function delrein   admin/delrein.h         113
//   fbackup   fbackup                      admin/backupscreen.h    114

namespace ordavia {

void registerAdminTargets() {
    registerMenuTarget(113, [] { admin::delrein(); });
    // Backup and restore.
    registerScreen(u"fbackup"_s, [] { admin::fbackup::launch(); }, {114});
}

}  // namespace ordavia
