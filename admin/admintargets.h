#pragma once

namespace ordavia {

// Registers this library's screens with the dispatcher, once at start.
void registerAdminTargets();

}  // namespace ordavia
