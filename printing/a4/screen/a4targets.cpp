/*
 * Ties three screen codes and their menu numbers to one shared sheet screen, started with the
 * description of teacher, class or room sheets.
 */
#include "printing/a4/screen/a4targets.h"

#include "printing/a4/screen/sheetscreen.h"
#include "shell/screenregistry.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia {

void registerA4Targets() {
    registerScreen(u"frete6"_s, [] { a4::SheetScreen::start(a4::teacherSheets()); }, {626});
    registerScreen(u"frest6"_s, [] { a4::SheetScreen::start(a4::classSheets()); }, {627});
    registerScreen(u"frero6"_s, [] { a4::SheetScreen::start(a4::roomSheets()); }, {628});
}

}  // namespace ordavia
