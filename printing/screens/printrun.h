#pragma once

#include <QVector>
#include <functional>

#include "printing/engine/report.h"
#include "printing/screens/printfamily.h"
#include "printing/screens/runlocks.h"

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
    // Where a printer's refusal is kept instead of told, for a caller whose
    // screen stands aside for the whole press and tells it once back.
    QString* refusal = nullptr;
};

// Tells the user why the printer did not take a page; true when `refusal`
// is empty (nothing to tell).
bool tellRefusal(const QString& refusal);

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

// The live rows of `def` in record-number order, read with one statement:
// `fields` of them (the others blank), the whole rows when none are named;
// with `only`, just the live rows of those record numbers.
QList<Record> liveRows(Database& data, const TableDef& def, const QVector<int>& only = {},
                       const QStringList& fields = {});

// The fields of `row` as a report row: the map reportRow() makes, made the
// faster way for the schema's tables. A press makes one for every page and
// place it sends, some hundred fields each.
QVariantMap pressRow(const Record& row);

// The page image of a run: a private row with the fields of `prtable1`,
// blank, so that nothing waits on another user's print.
Record blankPageRow();
// A private blank row with the fields of `table` (a place of `prtable2`).
Record blankRow(const QString& table);
// Writes one owner into timetable a ('a') or b ('b') of the page row.
void putTimetable(Record& row, QChar place, const OwnerPrint& owner);

// The marks as a run reads its owners: `owners` becomes the owners of `set`
// marked now, and `pos` the first of them at or after the owner it stood on
// (the end when it stood there), so that another user's marking since the
// page listed them counts.
void rereadMarks(Database& data, const OwnerSet& set, QVector<int>& owners, qsizetype& pos);

// How a press fills its pages, as the run sees a family's builder: the
// owners a page, the press's bound, the page row's own fields, each owner's
// place, and what a page adds once its owners are in (`placed` of them).
struct RunPages {
    int perPage = 1;
    int count = 0;  // owners a press at most; 0: one page
    std::function<void(Record& page, QHash<int, QVariant>& dta)> head;
    std::function<void(Record& page, int place, const Record& owner, QHash<int, QVariant>& dta)> put;
    std::function<void(Record& page, int placed, QHash<int, QVariant>& dta)> tail;
    QList<int> pageCells;  // cells of dta each page row also carries as "dtaNN"
    // The owners of a page are read under the owner table's lock, tried once.
    std::optional<Message> lockRefused;
    Answerer ask = askThroughPlatform;
    // The marks as the run reads the owners (under the lock when there is one).
    std::optional<OwnerSet> marks;
    // Pages of places, as PageBuilder tells.
    QString placeTable;
    int repeat = 0;
    int copies = 1;
    bool passOverRefused = false;
    bool wrapToFirst = false;
    QStringList fields;  // the owner fields `put` reads; empty: the whole row
};

// The print run: from `pos` in `owners` (record numbers of the marked
// owners, read as they stand), page after page as `pages` fills them; `pos`
// then stands after the last owner read. Answers the number of pages sent.
// A page the printer did not take, or a lock the user gave up, ends the
// press with `pos` on the page's first owner. A page with no owner is not
// sent.
int runPages(Database& data, const TableDef& ownerTable, QVector<int>& owners, qsizetype& pos, const PressJob& job,
             const RunPages& pages, const RunTarget& target);

// The one-by-one builder: at most job.count owners, two or one a page as
// the layout takes them, each owner's timetable (and summary) from `read`
// in timetable a, then b.
RunPages oneByOnePages(const PressJob& job, const std::function<OwnerPrint(const Record&)>& read);
// The one-by-one run over a fixed list of owners.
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

// The reports of one press, each a page of its own parameters: a preview
// window or a printer job each, with the screen stepped aside as `target`
// says; a PDF file (also the printer of the system menu printing to one)
// takes them all as one file. Answers the reports sent; a report the
// printer did not take ends the press there.
int sendReports(const QList<Report>& reports, const RunTarget& target);

// Tests and the benchmark see each report instead of a window or a printer.
using ReportSink = std::function<void(const Report& report, Destination where)>;
void setReportSink(ReportSink sink);

}  // namespace ordavia::print
