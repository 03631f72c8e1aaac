#pragma once

// The free-period checks of one day: frechkt (menu 616, teachers), frechks
// (617, class groups) and frechkr (618, rooms), one family of the
// print-screen frame. The mark page marks `get4`; the print page counts the
// marked owners into dta(2) at every entry and prints the chosen day of the
// spinner's page of 38 owners, dta(1) the day.

#include "printing/screens/printfamily.h"

namespace ordavia::print {

// The family's own control: the day choice.
inline constexpr Setting kCheckDay = Setting(int(Setting::Own) + 1);
inline constexpr int kOwnersAPage = 38;

const PrintFamily& frechkt();
const PrintFamily& frechks();
const PrintFamily& frechkr();

// What a page row of the check shows of one period: "ว่าง" for a free slot,
// else the subject (the slot's first party where a lock has none).
QString freeCheckCell(const QString& slot);

}  // namespace ordavia::print
