#include "printing/screens/printtargets.h"

#include "printing/screens/framedfamilies.h"
#include "printing/screens/onebyone.h"
#include "printing/screens/printscreen.h"
#include "shell/screenregistry.h"

using namespace Qt::Literals::StringLiterals;

// The screens of this library:
//
//   code      class               file                            menu code
//   frete1    print::PrintScreen  printing/screens/printscreen.h  606
//   frete1_1  print::PrintScreen  printing/screens/printscreen.h  607
//   frest1    print::PrintScreen  printing/screens/printscreen.h  608
//   frero1    print::PrintScreen  printing/screens/printscreen.h  609
//   frete5    print::PrintScreen  printing/screens/printscreen.h  619
//   frete7    print::PrintScreen  printing/screens/printscreen.h  620
//   frete8    print::PrintScreen  printing/screens/printscreen.h  621
//   frest5    print::PrintScreen  printing/screens/printscreen.h  622
//   frest7    print::PrintScreen  printing/screens/printscreen.h  623
//   frero5    print::PrintScreen  printing/screens/printscreen.h  624
//   fresubj7  print::PrintScreen  printing/screens/printscreen.h  625
//
// Each is a family descriptor of printing/screens/onebyone.cpp or
// printing/screens/framedfamilies.cpp on the frame.

namespace ordavia {

void registerPrintTargets() {
    using print::PrintScreen;
    registerScreen(u"frete1"_s, [] { PrintScreen::start(print::frete1()); }, {606});
    registerScreen(u"frete1_1"_s, [] { PrintScreen::start(print::frete1_1()); }, {607});
    registerScreen(u"frest1"_s, [] { PrintScreen::start(print::frest1()); }, {608});
    registerScreen(u"frero1"_s, [] { PrintScreen::start(print::frero1()); }, {609});
    // The period totals (the small timetables, 613-615, are printing/small's).
    registerScreen(u"frete5"_s, [] { PrintScreen::start(print::frete5()); }, {619});
    registerScreen(u"frete7"_s, [] { PrintScreen::start(print::frete7()); }, {620});
    registerScreen(u"frete8"_s, [] { PrintScreen::start(print::frete8()); }, {621});
    registerScreen(u"frest5"_s, [] { PrintScreen::start(print::frest5()); }, {622});
    registerScreen(u"frest7"_s, [] { PrintScreen::start(print::frest7()); }, {623});
    registerScreen(u"frero5"_s, [] { PrintScreen::start(print::frero5()); }, {624});
    registerScreen(u"fresubj7"_s, [] { PrintScreen::start(print::fresubj7()); }, {625});
}

}  // namespace ordavia
