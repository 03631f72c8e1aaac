#pragma once

namespace ordavia {

// Registers this library's screens with the screen registry, once at start.
void registerLockTargets();

}  // namespace ordavia
