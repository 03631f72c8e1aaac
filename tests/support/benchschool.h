#pragma once

#include <QString>

namespace ordavia::test {

// The school that `ordavia-bench generate` made in the program folder named
// by ORDAVIA_BENCH_FOLDER, opened as the session's with the work areas of a
// menu action and the scripted platform installed. An empty answer means no
// folder is named: the benchmark skips.
QString openBenchSchool();

}  // namespace ordavia::test
