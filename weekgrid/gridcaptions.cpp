/*
 * Reads the grid's captions from the option record and decodes day-period codes. dayOfCode alone
 * does the checking and the other lookups go through it, so a bad code ends as 0 or an empty text
 * and never as an index outside the caption arrays.
 */
#include "weekgrid/gridcaptions.h"

#include "store/table.h"
#include "store/text.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia {

GridCaptions GridCaptions::read(const Record& option) {
    GridCaptions c;
    for (int d = 1; d <= 7; ++d) c.days[d - 1] = alltrim(option.text(u"da"_s + QString::number(d)));
    c.periodHeading = alltrim(option.text(u"privp0"_s));
    for (int p = 1; p <= 14; ++p) c.periods[p - 1] = alltrim(option.text(u"privp"_s + QString::number(p)));
    c.classWord = ordavia::classWord(int(option.number(u"prestud"_s)));
    return c;
}

bool isDayPeriodCode(const QString& code) { return dayOfCode(code) > 0; }

int dayOfCode(const QString& code) {
    if (code.size() != 3 || !code[0].isDigit() || !code[1].isDigit() || !code[2].isDigit()) return 0;
    const int day = code[0].digitValue();
    const int period = code.mid(1).toInt();
    // "714" gives 7; "715" fails on its period and "801" on its day, so both give 0.
    return day >= 1 && day <= 7 && period >= 1 && period <= 14 ? day : 0;
}

int periodOfCode(const QString& code) { return dayOfCode(code) > 0 ? code.mid(1).toInt() : 0; }

QString GridCaptions::dayOf(const QString& code) const {
    const int day = dayOfCode(code);
    return day > 0 ? days[day - 1] : QString();
}

QString GridCaptions::periodOf(const QString& code) const {
    const int period = periodOfCode(code);
    return period > 0 ? periods[period - 1] : QString();
}

}  // namespace ordavia
