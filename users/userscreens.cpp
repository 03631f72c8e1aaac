#include "users/userscreens.h"

#include "users/fmenupa.h"
#include "users/fopass.h"
#include "users/fusepas101.h"

#include "shell/hooks.h"

namespace ordavia {

void installUserScreens()
{
    ScreenHooks& h = screenHooks();
    h.login = [] { return fusepas101::ask(); };
    h.rightsGate = [] { return fmenupa::ask(); };
    h.supervisorPrompt = [] { return fopass::ask(); };
}

}  // namespace ordavia
