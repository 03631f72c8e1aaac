#pragma once

namespace ordavia {

// The exit of the main menu: its bar "จบการทำงาน" (Alt+F4), which stays
// usable while screens are open, and the main window's close box.
//
// With no screen open this is the exit with confirmation (end). With screens
// open the exit screen asks at once; on leaving, the open screens close one
// at a time, the newest first, each as its Esc closes it (its own questions
// and checks included) and each back with its caller before the next, and
// the exit (after the backup, when chosen) goes on once the last has closed
// and the dispatcher has finished. A screen that stays open after its Esc
// keeps the program running, with the screens still open as they are.
void menuExit();

}  // namespace ordavia
