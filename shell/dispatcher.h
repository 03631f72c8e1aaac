// wmenu (every menu bar and toolbar button): the dispatcher that runs a menu code through its guards to its screen.
#pragma once

namespace ordavia {

// The dispatcher of the main menu, the toolbar and the guide screens: runs
// the steps of one menu code (the toolbar off, the rights index into
// sele_menu, the work areas, the guards in their order, the target, the
// summaries after the master editors, the work areas closed, the toolbar on)
// and returns when the target has closed. A number that is no menu code only
// switches the toolbar off and on. Targets come from the screen registry
// (screenregistry.h; menutargets.h for the targets known by code alone).
void wmenu(int code);
// Whether a menu code is still running its steps (a guide's door included).
bool dispatching();

}  // namespace ordavia
