#pragma once

namespace ordavia {

// Exit with confirmation (the main menu's "จบการทำงาน" and the main window's
// close box). While a screen is open the exit waits until it has closed.
void end();
// Exit without asking: clears this user's in-use mark and ends the program.
// Stays (and answers false) when clearing the mark was abandoned.
bool end2();
// The final shut-down: removes the main menu, closes every table and the
// databases, forgets the session and ends the event loop.
void end1();

// The exit backup of the server: one consistent copy of the data into
// today's automatic backup folder, taken only while no other program has the
// data open. True once the copy is complete and reported; false when it was
// abandoned (its message shown by the error table), the user staying.
bool exitBackup();

}  // namespace ordavia
