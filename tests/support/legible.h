#pragma once

// A report read as a reader reads its paper: the real PDF's word boxes (as
// poppler's pdftotext gives them) and the sizes its texts are painted in.

#include <QStringList>

#include "printing/engine/report.h"

namespace ordavia::test {

// The smallest size a printed text may have where its box allows it.
inline constexpr double kLegiblePoints = 6;

// What is wrong on the pages of `report`: word boxes of two texts that touch
// or overlap, a word of the text layer that no single painted text holds in
// its box (two texts run together), two sizes of one kind of line on one page,
// and a kind printed under 6 pt although its longest text fits its box at 6 pt
// (only boxes too small for that, the A4 sheets' period columns, go below).
// Empty when the pages read well. `strict` allows no text under 6 pt at all,
// for the printouts whose boxes are laid out to hold every text at 6 pt.
QStringList legibilityFaults(const Report& report, bool strict = false);

// The widest texts a printed cell holds (34 characters: a subject code of 9,
// a teacher's line of 16, a room of 9), for checking that every layout keeps
// its longest texts readable, not only the short ones of a fixture.
inline QString widestCell() {
    return QStringLiteral(u"ว20201-12") + QStringLiteral(u"ครูประสิทธิ์ศักด") + QStringLiteral(u"วิทย์ 301");
}

}  // namespace ordavia::test

// Fails the test function (and returns from it) when `report` reads badly.
#define ORDAVIA_CHECK_LEGIBLE(report)                                                \
    do {                                                                             \
        const QStringList legibleFaults = ordavia::test::legibilityFaults((report)); \
        if (!legibleFaults.isEmpty()) QFAIL(qPrintable(legibleFaults.join(u'\n')));  \
    } while (false)

// As ORDAVIA_CHECK_LEGIBLE, and no text of `report` under 6 pt, whatever its box.
#define ORDAVIA_CHECK_LEGIBLE_AT_6PT(report)                                               \
    do {                                                                                   \
        const QStringList legibleFaults = ordavia::test::legibilityFaults((report), true); \
        if (!legibleFaults.isEmpty()) QFAIL(qPrintable(legibleFaults.join(u'\n')));        \
    } while (false)
