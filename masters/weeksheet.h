#pragma once

#include "masters/weeksettings.h"
#include "printing/engine/report.h"

class QWidget;

namespace ordavia {
class Record;
}

namespace ordavia::masters {

// The week-settings sheet `reperiod` and the export PERIOD, run for the week
// settings screen once its rules (masters/weeksettings.h) have passed.

// What the sheet runs over: the one row of `option`, the report parameters
// (dta(2) the emblem choice), the school name as the value `school`, and the
// school's emblem picture for choice 4.
ReportData weekSheetData(const Record& option, const QHash<int, QVariant>& dta, const QString& school,
                         const QString& imagepp1);
// The same from the session: the current rows of the work areas `option` and
// `address`, the transfer array and the school name.
ReportData weekSheetData();

// The sheet over the session's data, ready to paint (preview, printer, PDF).
// Throws StoreError(1923) when the layout is missing or faulty.
Report weekSheet();

// F6 after prepareWeekPrint passed: the sheet sent as every printout sends
// its pages, to the preview window, from which the user may print; returns
// when it closes.
void previewWeekSheet(QWidget* parent = nullptr);

// "Excel": exportWeek with the spreadsheet writer, over the boxes as typed,
// the session's school name and this computer's `ri_zivir2`.
WeekAnswer exportPeriod(const WeekValues& boxes, const Ask& ask);

}  // namespace ordavia::masters
