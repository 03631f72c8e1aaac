/*
 * Ties each code and its menu number to a lambda that starts the shared print screen; the print
 * family is built only when that lambda runs, not here.
 */
#include "printing/small/smalltargets.h"

#include "printing/screens/printscreen.h"
#include "printing/small/small.h"
#include "shell/screenregistry.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia {

void registerSmallTargets() {
    using print::PrintScreen;
    registerScreen(u"frete4"_s, [] { PrintScreen::start(print::frete4()); }, {613});
    registerScreen(u"frest4"_s, [] { PrintScreen::start(print::frest4()); }, {614});
    registerScreen(u"frero4"_s, [] { PrintScreen::start(print::frero4()); }, {615});
}

}  // namespace ordavia
