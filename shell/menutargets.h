#pragma once

#include <QString>
#include <functional>

namespace ordavia {

// The screens and jobs behind the menu codes. The library that builds a
// screen registers it when the program starts (from app/main.cpp), so the
// dispatcher needs to know none of them:
//
//     registerMenuTarget(107, [] { fedteac::open(); });  // dta(41) already set
//
// The dispatcher runs every guard of the code first, with the work areas open
// or closed as the code's steps say, and calls the target only when the user
// has been let in. A target opens its screen modally and returns when it has
// closed. A code nobody registered says plainly that its screen is not in
// this version yet.
using MenuTarget = std::function<void()>;
void registerMenuTarget(int code, MenuTarget target);
// The restore screen answers its outcome: "0" nothing restored, "1" restored,
// "2" restored and converted from an older version.
using RestoreTarget = std::function<QString()>;
void registerRestoreTarget(RestoreTarget target);

// What is registered (an empty function for none).
MenuTarget menuTarget(int code);
RestoreTarget restoreTarget();
// Forgets every registration (tests).
void clearMenuTargets();

}  // namespace ordavia
