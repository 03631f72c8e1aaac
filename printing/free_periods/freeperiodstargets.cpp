#include "printing/free_periods/freeperiodstargets.h"

#include "printing/free_periods/freeperiods.h"
#include "printing/screens/printscreen.h"
#include "shell/screenregistry.h"

using namespace Qt::Literals::StringLiterals;

// The screens of this library:
//
//   code     class               file                            menu code
//   frechkt  print::PrintScreen  printing/screens/printscreen.h  616
//   frechks  print::PrintScreen  printing/screens/printscreen.h  617
//   frechkr  print::PrintScreen  printing/screens/printscreen.h  618
//
// Each is a family descriptor of printing/free_periods/freeperiods.cpp on the frame.

namespace ordavia {

void registerFreePeriodTargets() {
    using print::PrintScreen;
    registerScreen(u"frechkt"_s, [] { PrintScreen::start(print::frechkt()); }, {616});
    registerScreen(u"frechks"_s, [] { PrintScreen::start(print::frechks()); }, {617});
    registerScreen(u"frechkr"_s, [] { PrintScreen::start(print::frechkr()); }, {618});
}

}  // namespace ordavia
