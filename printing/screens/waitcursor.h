#pragma once

#include <QApplication>

namespace ordavia::print {

// The wait cursor for as long as a printout screen's count, copy or
// preparation works; restored when the guard leaves its scope, also when
// the work throws.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace ordavia::print
