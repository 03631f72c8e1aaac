#pragma once

#include <QString>
#include <cstdint>

namespace ordavia::bench {

struct WorkerOptions {
    QString programFolder;
    int worker = 0;  // 1..N
    int ops = 0;
    std::uint32_t seed = 1;
    bool hot = false;
    int pause = 0;     // mean ms between two writes, drawn from 0 to twice it
    QString partFile;  // this writer's log: its writes, then what each cost
};

// One stress writer: `ops` random lesson adds, edits, removes and moves
// through the slot editor's and the lesson move's rules, each picked as a
// user picks on the arranging screen (a white cell for an add or a move, a
// lesson for the others). Writes one log line per write from inside its
// transaction and a dot on stdout when it returns. Throws StoreError or
// std::runtime_error when the store fails.
void runStressWorker(const WorkerOptions& options);

}  // namespace ordavia::bench
