#pragma once

#include <QString>

namespace ordavia::arranging {

// Message types as the texts of these screens are written with them: the
// icon plus the button code (OK alone is 0).
inline constexpr int kStop = 16;
inline constexpr int kWarning = 48;
inline constexpr int kInformation = 72;  // 64 + 8: the information icon

// A text the screen shows in a message box with one OK button. The rules
// never show it themselves: they hand it back and the screen shows it
// through the platform layer.
struct Message {
    QString text;
    QString title;
    int code = 0;

    int icon() const { return code & 0x70; }  // 16, 48 or 64
    bool operator==(const Message&) const = default;
};

}  // namespace ordavia::arranging
