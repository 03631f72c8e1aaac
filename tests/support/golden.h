#pragma once

// Produced texts (page dumps, sheet dumps) compared with golden files kept
// beside the tests. With ORDAVIA_REGENERATE=1 in the environment the golden
// file is written from the produced text instead, and the check passes.

#include <QString>

namespace ordavia::test {

// Compares `actual` with the file `name` in `folder`. On a difference it
// records a failure that shows the first differing lines and the command
// that regenerates the file, and answers false. `trimmed` compares without
// leading and trailing white space (a file written by hand may end in a
// line break the dump lacks).
bool matchesGolden(const QString& actual, const QString& folder, const QString& name, const char* file, int line,
                   bool trimmed = false);

// The text of the first lines where `expected` and `actual` part, with a
// line or two of context: "" when they are equal.
QString shortDiff(const QString& expected, const QString& actual);

}  // namespace ordavia::test

// Fails the test function (and returns from it) unless `actual` matches.
#define ORDAVIA_COMPARE_GOLDEN(actual, folder, name)                                               \
    do {                                                                                           \
        if (!ordavia::test::matchesGolden((actual), (folder), (name), __FILE__, __LINE__)) return; \
    } while (false)
