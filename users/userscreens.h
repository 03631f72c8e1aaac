#pragma once

namespace ordavia {

// Fills the shell's hooks with the screens of this library (the login
// screen, the rights gate, the supervisor prompt, the users-and-rights
// screen) and registers the show-users (101) and own-password (103) entries.
void installUserScreens();

}  // namespace ordavia
