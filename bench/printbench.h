#pragma once

#include <QString>
#include <QStringList>

class QTextStream;

namespace ordavia::bench {

// `print`: every printout family through its own screen's press into a PDF
// (the one-by-one pages of every teacher, class group and room, without and
// with summary; the combined class timetables; the small class timetables,
// eight a sheet; a page of each code list; the period totals; frechkt's
// pages of 120 teachers; sheet 1 of each A4 sheet screen), each beside the
// engine alone writing the same reports and a bare QPdfWriter playing the
// engine's recorded drawing calls (each distinct text shaped once, glyph
// runs drawn), in turns, medians; each PDF's pixels against its bare's.
// `only`: one family group alone (for profiling): onebyone, combined, small,
// lists, totals, free or sheets; empty for all of them.
void printPrintTimings(QTextStream& out, const QString& pdfFolder, const QString& only = {});

// The names `only` takes.
QStringList printGroups();

}  // namespace ordavia::bench
