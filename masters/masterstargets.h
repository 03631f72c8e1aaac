#pragma once

namespace ordavia {

// Registers this library's screens with the dispatcher, once at start.
void registerMasterTargets();

}  // namespace ordavia
