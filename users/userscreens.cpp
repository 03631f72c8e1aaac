#include "users/userscreens.h"

#include "shell/hooks.h"
#include "shell/menutargets.h"
#include "shell/screenregistry.h"
#include "users/ownpasswordscreen.h"
#include "users/rightsgate.h"
#include "users/showusersscreen.h"
#include "users/signinscreen.h"
#include "users/supervisorprompt.h"
#include "users/usersrightsscreen.h"

using namespace Qt::Literals::StringLiterals;

// The screens of this library:
//
//   code        class              file                       menu code
//   fusepas101  SignInScreen       users/signinscreen.h       none: the login hook, at start-up
//   fmenupa     RightsGate         users/rightsgate.h         none: the rights-gate hook, before a menu entry
//   fopass      SupervisorPrompt   users/supervisorprompt.h   none: the supervisor-prompt hook
//   fusepas104  UsersRightsScreen  users/usersrightsscreen.h  102, through the users-and-rights hook; the login's F4
//   fusepas105  ShowUsersScreen    users/showusersscreen.h    101
//   fusepas106  OwnPasswordScreen  users/ownpasswordscreen.h  103
//   fnotpa      RetryScreen        users/retryscreen.h        none: opened by fusepas101
//   fn_pas      RetryScreen        users/retryscreen.h        none: opened by fopass

namespace ordavia {

void installUserScreens() {
    ScreenHooks& h = screenHooks();
    h.login = [] { return SignInScreen::ask(); };
    h.rightsGate = [] { return RightsGate::ask(); };
    h.supervisorPrompt = [] { return SupervisorPrompt::ask(); };
    // Code 102 and the login screen's F4 open the same screen.
    registerScreen(u"fusepas104"_s, [] { users::UsersRightsScreen::openScreen(); }, {102});
    registerMenuTarget(101, [] { users::ShowUsersScreen::openScreen(); });
    registerMenuTarget(103, [] { users::OwnPasswordScreen::openScreen(); });
}

}  // namespace ordavia
