#pragma once

#include <QString>
#include <optional>

#include "arranging/message.h"

namespace ordavia::arranging {

// Shows a message of the arranging rules through the platform layer: one OK
// button, the icon its code names.
void showMessage(const Message& m);
void showMessage(const std::optional<Message>& m);

}  // namespace ordavia::arranging
