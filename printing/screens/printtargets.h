#pragma once

namespace ordavia {

// Registers the print screens with the screen registry, once at start:
//
// | code   | class              | file            | menu |
// |--------|--------------------|-----------------|------|
// | frete1 | print::PrintScreen | printscreen.cpp | 606  |
// | frest1 | print::PrintScreen | printscreen.cpp | 608  |
// | frero1 | print::PrintScreen | printscreen.cpp | 609  |
// | frete5, frete7, frest5, frero5 | print::PrintScreen | printscreen.cpp | 619, 620, 622, 624 |
void registerPrintTargets();

}  // namespace ordavia
