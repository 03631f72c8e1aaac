#include "masters/masterstargets.h"

#include "masters/fperiod.h"
#include "masters/fwizard.h"
#include "masters/mastereditors.h"
#include "shell/menutargets.h"

// The screens of this library:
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
    // The dispatcher has set dta(41): edit for 106-110, show for 502-506 and 601.
    for (int code : {107, 503}) registerMenuTarget(code, [] { fedteac::launch(); });
    for (int code : {108, 504}) registerMenuTarget(code, [] { fedstud::launch(); });
    for (int code : {109, 505}) registerMenuTarget(code, [] { fedroom::launch(); });
    for (int code : {110, 506}) registerMenuTarget(code, [] { fedsubj::launch(); });
    for (int code : {106, 502, 601}) registerMenuTarget(code, [] { fperiod::openScreen(); });
    registerMenuTarget(201, [] { fwizard1::openScreen(); });
    registerMenuTarget(202, [] { fwizard2::openScreen(); });
}

}  // namespace ordavia
