#pragma once

#include <QString>
#include <functional>

#include "shell/screenregistry.h"

namespace ordavia {

// The targets of the menu codes, kept in the screen registry
// (screenregistry.h). registerMenuTarget() registers a target under its menu
// code alone, for the jobs and screens that no door opens by name:
//
//     registerMenuTarget(113, [] { admin::delrein(); });
//
// The dispatcher runs every guard of the code first, with the work areas open
// or closed as the code's steps say, and calls the target only when the user
// has been let in. A code nobody registered says plainly that its screen is
// not in this version yet.
using MenuTarget = ScreenOpener;
void registerMenuTarget(int code, MenuTarget target);
// The restore screen answers its outcome: "0" nothing restored, "1" restored,
// "2" restored and converted from an older version.
using RestoreTarget = std::function<QString()>;
void registerRestoreTarget(RestoreTarget target);

// What is registered (an empty function for none).
MenuTarget menuTarget(int code);
RestoreTarget restoreTarget();
// Forgets every registration, the screen registry's included (tests).
void clearMenuTargets();

}  // namespace ordavia
