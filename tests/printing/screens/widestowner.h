#pragma once

// An owner's printout with every text as wide as its field holds, for
// checking that a layout keeps its longest texts readable.

#include "printing/screens/printfamily.h"
#include "printing/screens/summaryblock.h"
#include "support/legible.h"

namespace ordavia::test {

inline print::OwnerPrint widestOwner(const print::Titles& titles, bool withSummary) {
    print::OwnerPrint p;
    p.titles = titles;
    p.note = QStringLiteral(u"หมายเหตุ ตารางนี้ใช้ตั้งแต่สัปดาห์ที่ 1 ของภาคเรียน");
    p.cells.fill(widestCell());
    if (withSummary) {
        print::SummaryBlock b;
        b.cells.fill(widestCell().repeated(6));
        b.lines.fill(QStringLiteral(u"ว20201-12 วิทยาศาสตร์และเทคโนโลยี 3 ชั่วโมง ม.1/2 ม.1/3 ม.1/4"));
        b.state = 2;  // both rows of summary cells filled
        p.summary = b;
    }
    return p;
}

}  // namespace ordavia::test
