#pragma once

namespace ordavia {

// Every screen library registers its screens and fills the shell's hooks,
// in the order the program does it at start. Tests that walk the whole
// menu call the same function, so they see what the program has.
void registerProgramScreens();

}  // namespace ordavia
