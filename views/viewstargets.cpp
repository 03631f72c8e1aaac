/*
 * Ties nine screen codes to functions that open a viewer, a period check or a double-booking check
 * for one owner kind. Registering makes no screen: each lambda runs its start call only when
 * invoked.
 */
#include "views/viewstargets.h"

#include "shell/screenregistry.h"
#include "views/doublebookingscreen.h"
#include "views/periodcheckscreen.h"
#include "views/viewerscreen.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia {

void registerViewTargets() {
    using views::ViewerScreen;
    registerScreen(u"fliteac"_s, [] { ViewerScreen::start(Owner::Teacher); }, {507});
    registerScreen(u"flistud"_s, [] { ViewerScreen::start(Owner::Class); }, {508});
    registerScreen(u"fliroom"_s, [] { ViewerScreen::start(Owner::Room); }, {509});
    using views::PeriodCheckScreen;
    // The checks have no menu number; a viewer opens them by these codes, so a code changed here
    // must change in kindOf too.
    registerScreen(u"fchkte"_s, [] { PeriodCheckScreen::start(Owner::Teacher); });
    registerScreen(u"fchkst"_s, [] { PeriodCheckScreen::start(Owner::Class); });
    registerScreen(u"fchkro"_s, [] { PeriodCheckScreen::start(Owner::Room); });
    using views::DoubleBookingScreen;
    registerScreen(u"fchon_t"_s, [] { DoubleBookingScreen::start(Owner::Teacher); }, {510});
    registerScreen(u"fchon_s"_s, [] { DoubleBookingScreen::start(Owner::Class); }, {511});
    registerScreen(u"fchon_r"_s, [] { DoubleBookingScreen::start(Owner::Room); }, {512});
}

}  // namespace ordavia
