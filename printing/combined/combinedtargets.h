#pragma once

namespace ordavia {

// Registers the combined timetables of one day with the screen registry:
//
// | code   | class              | file                        | menu |
// |--------|--------------------|-----------------------------|------|
// | frete3 | print::PrintScreen | printing/screens/printscreen.h | 610 |
// | frest3 | print::PrintScreen | printing/screens/printscreen.h | 611 |
// | frero3 | print::PrintScreen | printing/screens/printscreen.h | 612 |
//
// Each is a descriptor of printing/combined/combined.cpp on the frame.
void registerCombinedTargets();

}  // namespace ordavia
