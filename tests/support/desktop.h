#pragma once

#include <QSize>

namespace ordavia::test {

// Gives the offscreen platform one screen of `size` (96 dpi), for a test
// program's main() to call before its application starts: the offscreen
// desktop is 800 by 600 unless told otherwise. The configuration file lives
// until the program ends.
void useOffscreenDesktop(QSize size);

}  // namespace ordavia::test
