#pragma once

#include "masters/message.h"

namespace ordavia::masters {

// Shows a message of the rules through the platform layer (its code split
// into buttons, icon and default button) and answers true for OK.
bool showMessage(const Message& m);
// The questions of the rules, asked the same way.
Ask askUser();

}  // namespace ordavia::masters
