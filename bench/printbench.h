#pragma once

#include <QString>

class QTextStream;

namespace ordavia::bench {

// `print`: every teacher, class group and room marked, layout 2 (rep8), the
// Pre-title look-up on, count 999: the teacher, class and room presses into
// PDF files, each timed from the press to the closed file, per page; then
// the teacher and class presses with summary (repn8, summary cells); then the
// combined class timetables, the small class timetables, eight a sheet, and
// frechkt's pages of 120 teachers, each pressed into one PDF beside the bare
// writer playing the same drawing calls. `smallOnly`: the small class
// timetables alone.
void printPrintTimings(QTextStream& out, const QString& pdfFolder, bool smallOnly = false);

}  // namespace ordavia::bench
