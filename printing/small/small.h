// frete4, frest4, frero4 (menu 613, 614, 615): small timetables of teachers,
// class groups and rooms, eight or four to a sheet.
#pragma once

// One family of the print-screen frame: the mark page of mark get3, page 2
// puts the next marked owners one a place on a sheet, page 3 fills every
// place of a sheet with one owner, a chosen number of sheets for each of a
// chosen number of owners.

#include "printing/screens/printfamily.h"

namespace ordavia::print {

// Page 3's own controls: the owners of a press and the sheets of each.
inline constexpr Setting kOwners = Setting(int(Setting::Own) + 1);
inline constexpr Setting kSheets = Setting(int(Setting::Own) + 2);

const PrintFamily& frete4();
const PrintFamily& frest4();
const PrintFamily& frero4();

}  // namespace ordavia::print
