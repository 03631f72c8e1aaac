#pragma once

namespace ordavia {

// Registers the code-list and blank-form screens with the screen registry,
// once at start (the table of screens is in liststargets.cpp).
void registerListTargets();

}  // namespace ordavia
