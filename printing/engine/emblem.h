#pragma once

#include <QString>

// The emblem choices of every printout (1-3 the pictures the layouts hold),
// and the one rule for the school's own picture.
namespace ordavia::print {

inline constexpr int kSchoolEmblem = 4;
inline constexpr int kNoEmblem = 5;

// The choice a layout is given for `choice`: the school's emblem only while
// a file (not a folder) stands at `imagepp1` with its blanks trimmed, no
// emblem otherwise; every other choice as it is.
int emblemPassed(int choice, const QString& imagepp1);

}  // namespace ordavia::print
