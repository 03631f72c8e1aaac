#include "masters/masterstargets.h"

#include "masters/guidescreens.h"
#include "masters/mastereditors.h"
#include "masters/searchpopups.h"
#include "masters/weeksettingsscreen.h"
#include "shell/screenregistry.h"

using namespace Qt::Literals::StringLiterals;

// The screens of this library, each registered once under its code (the
// slot editor's doors open fperiod and fedsubj by it, the print screens'
// mark pages their owner's search pop-up) with its menu codes:
//
//   code      class                file                          menu code
//   fedteac   fedteac              masters/mastereditors.h       107 edit, 503 show
//   fedstud   fedstud              masters/mastereditors.h       108 edit, 504 show
//   fedroom   fedroom              masters/mastereditors.h       109 edit, 505 show
//   fedsubj   fedsubj              masters/mastereditors.h       110 edit, 506 show
//   fperiod   WeekSettingsScreen   masters/weeksettingsscreen.h  106 edit, 502 show, 601 show
//   fwizard1  LunchBreakGuide      masters/guidescreens.h        201
//   fwizard2  PeriodWizardsScreen  masters/guidescreens.h        202
//   fseekt    SearchPopup          masters/searchpopups.h        none: fedteac's search, the arranging screen's, the
//   print mark pages' fseeks    SearchPopup          masters/searchpopups.h        none: fedstud's search, the
//   arranging screen's, the print mark pages' fseekr    SearchPopup          masters/searchpopups.h        none:
//   fedroom's search, the arranging screen's, the print mark pages' fseekv    SearchPopup masters/searchpopups.h none:
//   fedsubj's search and the slot editor's

namespace ordavia {

void registerMasterTargets() {
    using namespace masters;
    // The dispatcher has set dta(41): edit for 106-110, show for 502-506 and
    // 601; a door that opens a screen by its code sets it itself.
    registerScreen(u"fedteac"_s, [] { fedteac::launch(); }, {107, 503});
    registerScreen(u"fedstud"_s, [] { fedstud::launch(); }, {108, 504});
    registerScreen(u"fedroom"_s, [] { fedroom::launch(); }, {109, 505});
    registerScreen(u"fedsubj"_s, [] { fedsubj::launch(); }, {110, 506});
    registerScreen(u"fperiod"_s, [] { WeekSettingsScreen::openScreen(); }, {106, 502, 601});
    registerScreen(u"fwizard1"_s, [] { LunchBreakGuide::openScreen(); }, {201});
    registerScreen(u"fwizard2"_s, [] { PeriodWizardsScreen::openScreen(); }, {202});
    // The search pop-ups, for the screens of other libraries that open them
    // by code; each stands over the screen open then.
    registerScreen(u"fseekt"_s, [] { fseekt(); });
    registerScreen(u"fseeks"_s, [] { fseeks(); });
    registerScreen(u"fseekr"_s, [] { fseekr(); });
    registerScreen(u"fseekv"_s, [] { fseekv(); });
}

}  // namespace ordavia
