#pragma once

#include "masters/message.h"
#include "shell/platform.h"

namespace ordavia::admin {

// The rules of the week settings speak in masters::Message (a button code
// with its icon added, +256 when the second button is the default); the
// screens show them through the platform layer.
Message platformMessage(const masters::Message& m);
Answer showMessage(const masters::Message& m);
// A question the rules ask: true for OK (or Yes).
bool askOk(const masters::Message& m);

}  // namespace ordavia::admin
