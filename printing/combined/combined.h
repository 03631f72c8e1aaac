#pragma once

// The combined timetables of one day: frete3 (menu 610, teachers), frest3
// (611, class groups) and frero3 (612, rooms), one family of the print-screen
// frame. A press prints one chosen day of up to seven marked owners from the
// pointer, one owner a page row; the export writes the whole week of every
// marked owner to T_SUM, S_SUM or R_SUM.

#include "printing/screens/printfamily.h"

namespace ordavia::print {

// The family's own controls: the day choice and the table-head font.
inline constexpr Setting kDay = Setting(int(Setting::Own) + 1);
inline constexpr Setting kHeadSize = Setting(int(Setting::Own) + 2);

const PrintFamily& frete3();
const PrintFamily& frest3();
const PrintFamily& frero3();

// The six layouts, one for each period count 7, 8, 9, 10, 12 and 14.
const QList<LayoutChoice>& combinedLayouts();

// The title line of a page and of an export row: the title text, the term
// and year of `option` and the school, each trimmed.
QString combinedTitle(const QString& title, const Record& option, const QString& school);
// The row header of a teacher: the trimmed first name, the trimmed Pre title
// directly before it when `withPre`, cut to 16.
QString teacherHeader(const Record& teach, bool withPre);

}  // namespace ordavia::print
