#include "users/userscreens.h"

#include "users/fmenupa.h"
#include "users/fopass.h"
#include "users/fusepas101.h"
#include "users/fusepas104.h"
#include "users/fusepas105.h"
#include "users/fusepas106.h"

#include "shell/hooks.h"
#include "shell/menutargets.h"

namespace ordavia {

void installUserScreens()
{
    ScreenHooks& h = screenHooks();
    h.login = [] { return fusepas101::ask(); };
    h.rightsGate = [] { return fmenupa::ask(); };
    h.supervisorPrompt = [] { return fopass::ask(); };
    // Code 102 and the login screen's F4 both come through this hook.
    h.usersAndRights = [] { users::fusepas104::openScreen(); };
    registerMenuTarget(101, [] { users::fusepas105::openScreen(); });
    registerMenuTarget(103, [] { users::fusepas106::openScreen(); });
}

}  // namespace ordavia
