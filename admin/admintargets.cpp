#include "admin/admintargets.h"

#include "admin/backupscreen.h"
#include "admin/delrein.h"
#include "admin/restorescreen.h"
#include "shell/menutargets.h"

using namespace Qt::Literals::StringLiterals;

// The screens of this library:
//
//   code      class                        file                    menu code
//   delrein   none: the function delrein   admin/delrein.h         113
//   fbackup   fbackup                      admin/backupscreen.h    114
//   frestore  frestore                     admin/restorescreen.h   115

namespace ordavia {

void registerAdminTargets() {
    registerMenuTarget(113, [] { admin::delrein(); });
    // Backup and restore.
    registerScreen(u"fbackup"_s, [] { admin::fbackup::launch(); }, {114});
    registerRestoreTarget([] { return admin::frestore::launch(); });
}

}  // namespace ordavia
