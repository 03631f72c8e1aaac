#pragma once

namespace ordavia {

// Registers this library's screens with the screen registry, once at start:
//
// | code    | class                      | file                    | menu |
// |---------|----------------------------|-------------------------|------|
// | fliteac | views::ViewerScreen        | viewerscreen.cpp        | 507  |
// | flistud | views::ViewerScreen        | viewerscreen.cpp        | 508  |
// | fliroom | views::ViewerScreen        | viewerscreen.cpp        | 509  |
// | fchkte  | views::PeriodCheckScreen   | periodcheckscreen.cpp   | -    |
// | fchkst  | views::PeriodCheckScreen   | periodcheckscreen.cpp   | -    |
// | fchkro  | views::PeriodCheckScreen   | periodcheckscreen.cpp   | -    |
// | fchon_t | views::DoubleBookingScreen | doublebookingscreen.cpp | 510  |
// | fchon_s | views::DoubleBookingScreen | doublebookingscreen.cpp | 511  |
// | fchon_r | views::DoubleBookingScreen | doublebookingscreen.cpp | 512  |
void registerViewTargets();

}  // namespace ordavia
