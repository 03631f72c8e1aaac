#include "printing/screens/printtargets.h"

#include "printing/screens/onebyone.h"
#include "printing/screens/printscreen.h"
#include "shell/screenregistry.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia {

void registerPrintTargets() {
    using print::PrintScreen;
    registerScreen(u"frete1"_s, [] { PrintScreen::start(print::frete1()); }, {606});
    registerScreen(u"frest1"_s, [] { PrintScreen::start(print::frest1()); }, {608});
    registerScreen(u"frero1"_s, [] { PrintScreen::start(print::frero1()); }, {609});
}

}  // namespace ordavia
