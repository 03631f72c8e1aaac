#include "users/userscreens.h"

#include "shell/hooks.h"
#include "shell/menutargets.h"
#include "shell/screenregistry.h"
#include "users/fmenupa.h"
#include "users/fopass.h"
#include "users/fusepas101.h"
#include "users/fusepas104.h"
#include "users/fusepas105.h"
#include "users/fusepas106.h"

using namespace Qt::Literals::StringLiterals;

// The screens of this library:
//
//   code        class        file                  menu code
//   fusepas101  fusepas101   users/fusepas101.h    none: the login hook, at start-up
//   fmenupa     fmenupa      users/fmenupa.h       none: the rights-gate hook, before a menu entry
//   fopass      fopass       users/fopass.h        none: the supervisor-prompt hook
//   fusepas104  fusepas104   users/fusepas104.h    102, through the users-and-rights hook; the login's F4
//   fusepas105  fusepas105   users/fusepas105.h    101
//   fusepas106  fusepas106   users/fusepas106.h    103
//   fnotpa      RetryScreen  users/retryscreen.h   none: opened by fusepas101
//   fn_pas      RetryScreen  users/retryscreen.h   none: opened by fopass

namespace ordavia {

void installUserScreens() {
    ScreenHooks& h = screenHooks();
    h.login = [] { return fusepas101::ask(); };
    h.rightsGate = [] { return fmenupa::ask(); };
    h.supervisorPrompt = [] { return fopass::ask(); };
    // Code 102 and the login screen's F4 open the same screen.
    registerScreen(u"fusepas104"_s, [] { users::fusepas104::openScreen(); }, {102});
    registerMenuTarget(101, [] { users::fusepas105::openScreen(); });
    registerMenuTarget(103, [] { users::fusepas106::openScreen(); });
}

}  // namespace ordavia
