#pragma once

class QTextStream;

namespace ordavia::bench {

// A new term's write on the session's data folder, timed on two copies of
// its data file so that the school stays as it is: the store's clearTimetables
// in one write transaction against the same three UPDATEs, with the same
// bound values, prepared and run bare through the sqlite3 C API.
void printNewTerm(QTextStream& out);

}  // namespace ordavia::bench
