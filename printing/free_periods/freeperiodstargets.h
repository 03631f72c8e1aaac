#pragma once

namespace ordavia {

// Registers the free-period check screens with the screen registry, once at
// start (the table of screens is in freeperiodstargets.cpp).
void registerFreePeriodTargets();

}  // namespace ordavia
