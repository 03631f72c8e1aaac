/*
 * Links three screen codes to their menu numbers; each lambda fetches its own family descriptor
 * when it is called and starts the shared print frame with it.
 */
#include "printing/combined/combinedtargets.h"

#include "printing/combined/combined.h"
#include "printing/screens/printscreen.h"
#include "shell/screenregistry.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia {

void registerCombinedTargets() {
    using print::PrintScreen;
    registerScreen(u"frete3"_s, [] { PrintScreen::start(print::frete3()); }, {610});
    registerScreen(u"frest3"_s, [] { PrintScreen::start(print::frest3()); }, {611});
    registerScreen(u"frero3"_s, [] { PrintScreen::start(print::frero3()); }, {612});
}

}  // namespace ordavia
