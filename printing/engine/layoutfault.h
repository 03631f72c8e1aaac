#pragma once

#include <QString>

namespace ordavia {

// The error code of a report layout that is missing or cannot be read: the
// error table shows it as "1923 โปรแกรมผิดพลาด ขาดฟอร์มหรือรายงาน บางส่วน".
inline constexpr int kLayoutFault = 1923;

// Throws StoreError(kLayoutFault, message).
[[noreturn]] void layoutFault(const QString& message);

}  // namespace ordavia
