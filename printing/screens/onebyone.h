#pragma once

#include "printing/screens/printfamily.h"

namespace ordavia::print {

// The one-by-one timetable printouts: teachers (frete1, menu 606), class
// groups (frest1, 608) and rooms (frero1, 609), as print-screen families,
// and the teachers' portfolio sheet (frete1_1, 607).
const PrintFamily& frete1();
const PrintFamily& frete1_1();
const PrintFamily& frest1();
const PrintFamily& frero1();

// One owner's titles, note and 98 printed cells, as the family prints them.
OwnerPrint readTeacher(const Record& teach, const PrintContext& c);
OwnerPrint readClass(const Record& stud, const PrintContext& c);
OwnerPrint readRoom(const Record& room, const PrintContext& c);

}  // namespace ordavia::print
