#include "masters/masterstargets.h"

#include "masters/fperiod.h"
#include "masters/fwizard.h"
#include "masters/mastereditors.h"
#include "shell/screenregistry.h"

using namespace Qt::Literals::StringLiterals;

// The screens of this library, each registered once under its code (the
// slot editor's doors open fperiod and fedsubj by it) with its menu codes:
//
//   code      class        file                      menu code
//   fedteac   fedteac      masters/mastereditors.h   107 edit, 503 show
//   fedstud   fedstud      masters/mastereditors.h   108 edit, 504 show
//   fedroom   fedroom      masters/mastereditors.h   109 edit, 505 show
//   fedsubj   fedsubj      masters/mastereditors.h   110 edit, 506 show
//   fperiod   fperiod      masters/fperiod.h         106 edit, 502 show, 601 show
//   fwizard1  fwizard1     masters/fwizard.h         201
//   fwizard2  fwizard2     masters/fwizard.h         202
//   fseekt    SearchPopup  masters/searchpopups.h    none: fedteac's search and the arranging screen's
//   fseeks    SearchPopup  masters/searchpopups.h    none: fedstud's search and the arranging screen's
//   fseekr    SearchPopup  masters/searchpopups.h    none: fedroom's search and the arranging screen's
//   fseekv    SearchPopup  masters/searchpopups.h    none: fedsubj's search and the slot editor's

namespace ordavia {

void registerMasterTargets() {
    using namespace masters;
    // The dispatcher has set dta(41): edit for 106-110, show for 502-506 and
    // 601; a door that opens a screen by its code sets it itself.
    registerScreen(u"fedteac"_s, [] { fedteac::launch(); }, {107, 503});
    registerScreen(u"fedstud"_s, [] { fedstud::launch(); }, {108, 504});
    registerScreen(u"fedroom"_s, [] { fedroom::launch(); }, {109, 505});
    registerScreen(u"fedsubj"_s, [] { fedsubj::launch(); }, {110, 506});
    registerScreen(u"fperiod"_s, [] { fperiod::openScreen(); }, {106, 502, 601});
    registerScreen(u"fwizard1"_s, [] { fwizard1::openScreen(); }, {201});
    registerScreen(u"fwizard2"_s, [] { fwizard2::openScreen(); }, {202});
}

}  // namespace ordavia
