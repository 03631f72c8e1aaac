/*
 * Gathers the week sheet's data from the current rows of `option` and `address` and from the
 * session, and sends the report to the preview. It also gives the week export its school, local
 * database and file writer. The emblem choice travels in the dta values, so prepareWeekPrint() has
 * to run before the preview.
 */
#include "masters/weeksheet.h"

#include "printing/export/xlsxexport.h"
#include "printing/screens/printrun.h"
#include "store/session.h"
#include "store/storeerror.h"
#include "store/table.h"
#include "store/text.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::masters {

ReportData weekSheetData(const Record& option, const QHash<int, QVariant>& dta, const QString& school,
                         const QString& imagepp1) {
    ReportData data;
    // The sheet gets exactly one data row, the record passed in.
    data.rows << reportRow(option);
    data.dta = dta;
    data.values.insert(u"school"_s, school);
    data.emblemFile = alltrim(imagepp1);
    return data;
}

ReportData weekSheetData() {
    return weekSheetData(area(u"option"_s).row(), sessionDta(), session().school,
                         area(u"address"_s).text(u"imagepp1"_s));
}

Report weekSheet() { return Report(ReportLayout::kept(u"reperiod"_s), weekSheetData()); }

void previewWeekSheet(QWidget* parent) {
    print::sendReport(weekSheet(), print::RunTarget{print::Destination::Preview, {}, parent, {}});
}

WeekAnswer exportPeriod(const WeekValues& boxes, const Ask& ask) {
    Session& s = session();
    // Tested before exportWeek() is called, because the pointer is dereferenced to pass the
    // database by reference.
    if (!s.local) throw StoreError(StoreError::DatabaseNotOpen, u"ยังไม่ได้เปิดฐานข้อมูลของเครื่องนี้"_s);
    return exportWeek(boxes, s.school, *s.local, ask,
                      [](const QString& base, const QStringList& fields, const QList<QVariantList>& rows) {
                          return writeExport(base, {fields, rows});
                      });
}

}  // namespace ordavia::masters
