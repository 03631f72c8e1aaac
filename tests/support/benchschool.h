#pragma once

#include <QList>
#include <QString>

class QElapsedTimer;

namespace ordavia::test {

// The school that `ordavia-bench generate` made in the program folder named
// by ORDAVIA_BENCH_FOLDER, opened as the session's with the work areas of a
// menu action and the scripted platform installed. An empty answer means no
// folder is named: the benchmark skips.
QString openBenchSchool();

// The timing helpers every benchmark uses.
double median(QList<double> ms);         // 0 for no figure
double msSince(const QElapsedTimer& t);  // milliseconds since t started
void layOut();                           // the layout a change asks for, done now, as before a paint
void settle();                           // lets pending updates and timers run, untimed
const char* verdict(bool met);           // "met" or "MISSED"

}  // namespace ordavia::test
