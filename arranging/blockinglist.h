#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>
#include <array>

#include "arranging/columnjob.h"
#include "printing/engine/report.h"

namespace ordavia::arranging {

// The blocking list `fpelka3` speaks of the column that stood in the way:
// 14 for a blocked insert, n for a blocked delete; the notes name n.
struct BlockingTexts {
    QString heading;
    std::array<QString, 3> captions;  // teachers F2, class groups F3, rooms F4
    QString columnLabel;
    std::array<QString, 3> notes;
    std::array<QString, 3> reportHeadings;  // dta(16) of each page's report
};
BlockingTexts blockingTexts(ColumnAction action, const QString& n);

inline constexpr int kBlockingRowsPerPage = 35;
// Printed pages of `rows` rows: 0 for none, else INT((rows - 1) / 35) + 1.
int blockingPages(int rows);

// The report layouts of the three pages: removete, removest, removero.
QString blockingLayout(Owner page);

// The live rows of a page's list table (chk14te, chk14st, chk14ro) of this
// computer, in record order, as report rows. Throws StoreError.
QList<QVariantMap> blockingRows(Owner page);

// The report of printed page `i` of `pages`: the 35 rows from row
// 35 * (i - 1), dta(15) "หน้า  i/pages", dta(16) the page's heading.
ReportData blockingPageData(const QList<QVariantMap>& rows, int i, int pages, const QString& heading);

}  // namespace ordavia::arranging
