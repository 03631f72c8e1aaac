#pragma once

#include <QString>
#include <cstdint>

class QTextStream;

namespace ordavia::bench {

struct StressOptions {
    QString programFolder;
    int writers = 8;
    int ops = 500;
    std::uint32_t seed = 1;
    bool hot = false;
    int kill = 0;   // writers killed with SIGKILL at random moments
    int pause = 0;  // a writer's mean pause between two writes, in ms (0: none)
    QString log;    // the merged log; a file in the temporary folder when empty
};

// Runs `writers` copies of this program as stress writers on one data
// folder, prints what they wrote, refused and waited, and then verifies the
// data folder: the file whole, the merged log replayed in commit order equal
// to the stored slots, no half lesson, summaries equal to a full rebuild.
// Answers 0 for PASS, 1 for FAIL. Throws StoreError when the folder cannot
// be opened.
int runStress(QTextStream& out, const StressOptions& options);

}  // namespace ordavia::bench
