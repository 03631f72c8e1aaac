#include "users/userscreens.h"

#include "users/fmenupa.h"
#include "users/fopass.h"
#include "users/fusepas101.h"
#include "users/fusepas104.h"
#include "users/fusepas105.h"
#include "users/fusepas106.h"

#include "shell/hooks.h"
#include "shell/menutargets.h"
#include "shell/screenregistry.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia {

void installUserScreens()
{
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
