#pragma once

#include "printing/engine/report.h"

class QWidget;

namespace ordavia {

// Where a report goes. Every destination paints through Report::paint, so
// the preview shows exactly what the printer and the PDF get.

// The report as the bytes of a PDF file, whose text layer gives back the
// texts as stored, marks included, whatever glyphs the fonts shaped them
// into (search, copy, text extraction). Empty when no painter could begin.
QByteArray pdfBytes(const Report& report);

// Writes the report as a PDF file (pdfBytes), all or nothing (a temporary file renamed
// at the end). Throws StoreError(202) when the file cannot be made or written.
void writePdf(const Report& report, const QString& path);
// The pages of every report, one after the other, in one PDF file (the paper
// of the first report's layout).
QByteArray pdfBytes(const QList<Report>& reports);
void writePdf(const QList<Report>& reports, const QString& path);

enum class PrintResult {
    Printed,    // sent to the printer (or the PDF file of PrintOptions)
    Previewed,  // the preview window was shown and closed
    Cancelled,  // the user cancelled the print dialog
    NoPrinter,  // no printer is installed, so nothing was printed
    Failed,     // the printer refused the job
};

struct PrintOptions {
    QString printerName;      // empty: the printer chosen for this run, else the system's default
    bool showDialog = false;  // let the user choose the printer (or a PDF file) for this job first
    QWidget* parent = nullptr;
    QString pdfFile;  // not empty: print through the printer path into this PDF file
};

// Prints every page as one job.
PrintResult printReport(const Report& report, const PrintOptions& options = {});

// Shows the modal preview window, from which the user may print (to the
// printer chosen for this run, else the default); returns when it closes.
void previewReport(const Report& report, QWidget* parent = nullptr);

// Runs the layout `layoutName` over `data` into the preview window, or to the
// printer without a dialog. Throws StoreError(kLayoutFault) for a missing or
// malformed layout.
PrintResult runReport(const QString& layoutName, ReportData data, bool toPrinter, QWidget* parent = nullptr);

// The printer that every later printout of this run uses; empty means the
// system's default printer.
QString chosenPrinter();
void setChosenPrinter(const QString& printerName);
// The PDF file the chosen printer writes when the user chose printing to a
// file; empty for a real printer. A press then writes all its pages into
// that one file (jobs of one page each would overwrite it).
QString chosenPrinterFile();
void setChosenPrinterFile(const QString& path);
// The printer choice of the system menu (PrinterChoiceScreen): the printer
// accepted there (or printing to a PDF file) becomes the chosen printer
// until the program ends; cancelling keeps the one before. Answers whether
// the user accepted.
bool choosePrinter();

}  // namespace ordavia
