#pragma once

#include <QString>
#include <array>
#include <optional>

#include "store/classword.h"

namespace ordavia {
class Record;
}

namespace ordavia {

// The captions of a week grid, read once when a screen opens from the one
// `option` record: every text trimmed.
struct GridCaptions {
    std::array<QString, 7> days;      // da1..da7
    QString periodHeading;            // privp0
    std::array<QString, 14> periods;  // privp1..privp14
    std::optional<QString> classWord;

    static GridCaptions read(const Record& option);
    // The day and period names of a day-period code ("305": day 3, period 5);
    // empty for a code outside the week.
    QString dayOf(const QString& code) const;
    QString periodOf(const QString& code) const;
};

// "101" .. "714": a day 1-7 and a period 01-14.
bool isDayPeriodCode(const QString& code);
int dayOfCode(const QString& code);     // 0 when not a code
int periodOfCode(const QString& code);  // 0 when not a code

}  // namespace ordavia
