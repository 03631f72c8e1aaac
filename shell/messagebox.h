#pragma once

#include <optional>

#include "store/message.h"

namespace ordavia {

// Shows a message the rules handed back through the platform layer's message
// box; true when the user answered OK or Yes.
bool showMessage(const Message& m);
// Shows the refusal when there is one.
void showMessage(const std::optional<Message>& m);
// The questions of the rules, asked the same way.
Ask askUser();

}  // namespace ordavia
