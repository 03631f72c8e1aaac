#pragma once

#include <QVector>
#include <functional>

#include "printing/engine/report.h"
#include "printing/screens/printfamily.h"

class QWidget;

namespace ordavia {
class Database;
struct TableDef;
}  // namespace ordavia

namespace ordavia::print {

// Where a press sends its pages: a modal preview a page; the printer of the
// system menu without a dialog, one job a page; or a PDF file, which takes
// every page of the press as one job (one-page jobs would overwrite it).
// When the printer of the system menu prints to a PDF file, the printer is
// that file.
enum class Destination { Preview, Printer, Pdf };

struct RunTarget {
    Destination where = Destination::Preview;
    QString pdfFile;
    QWidget* parent = nullptr;
    // Hides (true) and shows (false) a window that is no modal screen
    // around each report.
    std::function<void(bool hidden)> aside;
    // Runs `job` with the screen stepped aside, and brings it back: a modal
    // screen's runHidden, which keeps its modal loop running (hiding a modal
    // screen by hand would end it, closing the screen). Used before `aside`.
    std::function<void(const std::function<void()>& job)> runAside = {};
};

// What one press prints: the family's layout, timetables a page, the count
// and the report parameters and named values every page reads.
struct PressJob {
    LayoutChoice layout;
    int count = 1;
    QHash<int, QVariant> dta;
    QVariantMap values;
    QString emblemFile;
    bool summary = false;  // each page's summary states go into its dta(11)..dta(16)
};

// The report parameters and named values of a press, from the page's values
// (the emblem already checked) and the row of `option`.
PressJob pressJob(const PageValues& v, int emblem, const Record& option, const QString& school,
                  const QString& imagepp1);

// The page image of a run: a private row with the fields of `prtable1`,
// blank, so that nothing waits on another user's print.
Record blankPageRow();
// Writes one owner into timetable a ('a') or b ('b') of the page row.
void putTimetable(Record& row, QChar place, const OwnerPrint& owner);

// The print run: from `pos` in `owners` (record numbers of the marked
// owners, read without locks as they stand), at most job.count owners, two
// or one a page; `pos` then stands after the last owner read. Answers the
// number of pages sent. A page the printer did not take ends the press with
// `pos` on its first owner.
int printRun(Database& data, const TableDef& ownerTable, const QVector<int>& owners, qsizetype& pos,
             const PressJob& job, const std::function<OwnerPrint(const Record&)>& read, const RunTarget& target);

// Sends one report where `target` says (the report sink when one is set):
// every printout of the program goes through here, the week-settings sheet
// among them. Returns when the preview window has closed or the job is
// handed over. The printer is the one chosen under the system menu (else the
// system's default), without a dialog; when there is none or it refuses the
// job the user is told so and the answer is false. Throws StoreError as the
// engine does (a PDF not written).
bool sendReport(const Report& report, const RunTarget& target);

// Tests and the benchmark see each report instead of a window or a printer.
using ReportSink = std::function<void(const Report& report, Destination where)>;
void setReportSink(ReportSink sink);

}  // namespace ordavia::print
