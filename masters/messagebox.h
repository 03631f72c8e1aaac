#pragma once

#include "masters/message.h"
#include "shell/platform.h"

namespace ordavia::masters {

// A message of the rules as the platform layer shows it: its code split into
// buttons, icon and default button.
ordavia::Message platformMessage(const Message& m);
// Shows a message of the rules through the platform layer and answers true
// for OK or Yes.
bool showMessage(const Message& m);
// The questions of the rules, asked the same way.
Ask askUser();

}  // namespace ordavia::masters
