#include "printing/lists/liststargets.h"

#include "printing/lists/formscreen.h"
#include "printing/lists/listscreen.h"
#include "shell/screenregistry.h"

using namespace Qt::Literals::StringLiterals;

// The screens of this library:
//
//   code     class                     file                            menu code
//   frete2   print::lists::ListScreen  printing/lists/listscreen.h     602
//   frest2   print::lists::ListScreen  printing/lists/listscreen.h     603
//   frero2   print::lists::ListScreen  printing/lists/listscreen.h     604
//   fresubj  print::lists::ListScreen  printing/lists/listscreen.h     605
//   frefokv  print::lists::FormScreen  printing/lists/formscreen.h     629
//   frefopl  print::lists::FormScreen  printing/lists/formscreen.h     630
//
// Each is a descriptor of printing/lists/listfamily.cpp on its screen.

namespace ordavia {

void registerListTargets() {
    using print::lists::FormScreen;
    using print::lists::ListScreen;
    registerScreen(u"frete2"_s, [] { ListScreen::start(print::lists::frete2()); }, {602});
    registerScreen(u"frest2"_s, [] { ListScreen::start(print::lists::frest2()); }, {603});
    registerScreen(u"frero2"_s, [] { ListScreen::start(print::lists::frero2()); }, {604});
    registerScreen(u"fresubj"_s, [] { ListScreen::start(print::lists::fresubj()); }, {605});
    registerScreen(u"frefokv"_s, [] { FormScreen::start(print::lists::frefokv()); }, {629});
    registerScreen(u"frefopl"_s, [] { FormScreen::start(print::lists::frefopl()); }, {630});
}

}  // namespace ordavia
