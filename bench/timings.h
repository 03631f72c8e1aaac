#pragma once

class QTextStream;

namespace ordavia::bench {

// Both run on the session's open data folder and work areas.

// Rebuilds every summary once with getsrup and prints the time taken.
void printRebuild(QTextStream& out);

// The figures of the store's targets: a lesson write against the same rows
// and columns written bare through the sqlite3 C API, getsrup over the school
// against reading every owner row once through the C API, chk_pe_te on a
// full teacher.
// `repeat` is the number of timed lesson writes of each sort; `only` names
// one figure ('a', 'b' or 'c') or is 0 for all. Leaves the data as it found it.
void printTimings(QTextStream& out, int repeat, char only = 0);

}  // namespace ordavia::bench
