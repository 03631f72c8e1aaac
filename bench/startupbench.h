#pragma once

#include <QString>

class QTextStream;

namespace ordavia::bench {

// `startup`: the program started as a user starts it on the program folder,
// timed from the launch to its main window's first paint, beside a bare Qt
// Widgets program showing a plain window of the same size; both offscreen on
// the same 1920x1080 desktop, `runs` of each in turns, medians.
void printStartupTimings(QTextStream& out, const QString& programFolder, int runs);

}  // namespace ordavia::bench
