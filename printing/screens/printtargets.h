#pragma once

namespace ordavia {

// Registers the print screens with the screen registry, once at start:
//
// | code   | class              | file            | menu |
// |--------|--------------------|-----------------|------|
// | frete1 | print::PrintScreen | printscreen.cpp | 606  |
// | frest1 | print::PrintScreen | printscreen.cpp | 608  |
// | frero1 | print::PrintScreen | printscreen.cpp | 609  |
void registerPrintTargets();

}  // namespace ordavia
