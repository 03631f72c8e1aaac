#pragma once

namespace ordavia {

// Fills the shell's hooks with the screens of this library: the login
// screen, the rights gate and the supervisor prompt.
void installUserScreens();

}  // namespace ordavia
