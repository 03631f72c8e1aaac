#pragma once

// The small-timetable sheet: its twelve layouts, the place title and the
// printed cells of a teacher, a class group and a room, and the filling of
// one place. No widgets.

#include <QList>
#include <QString>

#include "printing/screens/printfamily.h"

namespace ordavia::print {

// Choices 1-12: days 1-5 then 1-6, periods 7, 8, 9, 10 on an A4 portrait
// sheet of 8 places, 12 and 14 on a landscape sheet of 4 (perPage).
const QList<LayoutChoice>& smallLayouts();
inline constexpr int kPortraitPlaces = 8;
inline constexpr int kLandscapePlaces = 4;
// The places of choice `choice` (1-based; anything else reads as choice 2).
int placesOf(int choice);
// "จันทร์-ศุกร์ 8 คาบ" and the page's bracketed ending of an 8- or 4-place sheet.
QString smallLayoutCaption(int choice, const Record& option, const QString& portraitTail, const QString& landscapeTail);

// The title of a place, from the owner's row and the week settings.
QString teacherPlaceTitle(const Record& teach, const Record& option);
QString classPlaceTitle(const Record& stud, const Record& option);
QString roomPlaceTitle(const Record& room, const Record& option);

// The report parameters of a sheet: the emblem passed in dta(2), the sizes
// as shown with +3, +5, +5, +5 in dta(3)..dta(6).
QHash<int, QVariant> sheetParameters(const PageValues& v, int emblem);

// Fills one place (a blank private row of `prtable2`) from the owner's one
// copy: its title in a1 and the cells of all 7 days and 14 periods. Class
// and room cells carry the teacher text of `in.names`.
void fillPlace(Record& place, Owner owner, const Record& row, const PressInput& in);
// The owner fields fillPlace() reads: a press reads only these.
QStringList placeFields(Owner owner);

}  // namespace ordavia::print
