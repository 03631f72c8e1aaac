#include "admin/admintargets.h"

#include "admin/backupscreen.h"
#include "admin/newterm.h"
#include "admin/options.h"
#include "admin/packreindex.h"
#include "admin/pictures.h"
#include "admin/restorescreen.h"
#include "shell/menutargets.h"

using namespace Qt::Literals::StringLiterals;

// The screens of this library:
//
//   code      class                        file                     menu code
//   delrein   none: the function delrein   admin/packreindex.h      113
//   fbackup   fbackup                      admin/backupscreen.h     114
//   frestore  frestore                     admin/restorescreen.h    115
//   newterm   none: the function newterm   admin/newterm.h          116
//   newdata   none: the function newdata   admin/newterm.h          117
//   fnewpass  fnewpass                     admin/newtermpassword.h  none: inside newdata
//   foption   foption                      admin/options.h          105 edit, 501 show
//   ftra      ftra                         admin/pictures.h         111
//   flogo     flogo                        admin/pictures.h         112

namespace ordavia {

void registerAdminTargets() {
    registerMenuTarget(113, [] { admin::delrein(); });
    // Backup and restore.
    registerScreen(u"fbackup"_s, [] { admin::fbackup::launch(); }, {114});
    registerRestoreTarget([] { return admin::frestore::launch(); });
    // New term, new start, options, emblem and pictures.
    registerMenuTarget(116, [] { admin::newterm(); });
    registerMenuTarget(117, [] { admin::newdata(); });
    // The dispatcher has set dta(41): edit for 105, show for 501.
    registerScreen(u"foption"_s, [] { admin::foption::openScreen(); }, {105, 501});
    registerScreen(u"ftra"_s, [] { admin::ftra::openScreen(); }, {111});
    registerScreen(u"flogo"_s, [] { admin::flogo::openScreen(); }, {112});
}

}  // namespace ordavia
