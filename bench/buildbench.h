#pragma once

class QTextStream;

namespace ordavia::bench {

// The listing builds of frete5 and fresubj7 at their print page's entry and
// the code lists' press of one page (frete2, frest2, frero2, fresubj, short
// and detailed), each through its screen beside the replay of the very
// statements it ran (traced in a round of its own) through the sqlite3 C
// API on the same connections, in turns, medians. Run on a generated school.
void printBuildTimings(QTextStream& out);

}  // namespace ordavia::bench
