#include "printing/engine/reportoutput.h"

#include <QGuiApplication>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>
#include <QScreen>

#include "store/storeerror.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia {

namespace {

QString& printerSetting() {
    static QString name;
    return name;
}

QString& printerFileSetting() {
    static QString path;
    return path;
}

// Points the printer at the chosen printer when it is still installed, else at
// the default one; false when there is no printer at all.
bool pointAtPrinter(QPrinter& printer, const QString& wanted) {
    const QStringList installed = QPrinterInfo::availablePrinterNames();
    const QString name = wanted.isEmpty() ? chosenPrinter() : wanted;
    if (!name.isEmpty() && installed.contains(name)) {
        printer.setPrinterName(name);
        return true;
    }
    const QString fallback = QPrinterInfo::defaultPrinterName();
    if (!fallback.isEmpty()) {
        printer.setPrinterName(fallback);
        return true;
    }
    if (installed.isEmpty()) return false;
    printer.setPrinterName(installed.first());
    return true;
}

void preparePage(QPrinter& printer, const Report& report) {
    printer.setFullPage(true);
    printer.setPageLayout(report.layout().pageLayout());
    printer.setDocName(report.layout().name());
}

}  // namespace

void writePdf(const Report& report, const QString& path) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw StoreError(StoreError::BadPath, u"cannot create %1: %2"_s.arg(path, file.errorString()));
    {
        QPdfWriter writer(&file);
        writer.setPageLayout(report.layout().pageLayout());
        writer.setTitle(report.layout().name());
        writer.setCreator(u"Ordavia"_s);
        if (!report.paint(writer)) {
            file.cancelWriting();
            throw StoreError(StoreError::BadPath, u"cannot write %1"_s.arg(path));
        }
    }
    if (!file.commit()) throw StoreError(StoreError::BadPath, u"cannot write %1: %2"_s.arg(path, file.errorString()));
}

PrintResult printReport(const Report& report, const PrintOptions& options) {
    QPrinter printer(QPrinter::HighResolution);
    // No printer named: the one chosen under the system menu, which may be
    // printing to a PDF file.
    const QString pdfFile =
        options.pdfFile.isEmpty() && options.printerName.isEmpty() ? chosenPrinterFile() : options.pdfFile;
    if (!pdfFile.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfFile);
    } else if (!pointAtPrinter(printer, options.printerName)) {
        return PrintResult::NoPrinter;
    }
    preparePage(printer, report);
    if (options.showDialog) {
        QPrintDialog dialog(&printer, options.parent);
        if (dialog.exec() != QDialog::Accepted) return PrintResult::Cancelled;
    }
    return report.paint(printer) ? PrintResult::Printed : PrintResult::Failed;
}

void previewReport(const Report& report, QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    pointAtPrinter(printer, {});
    preparePage(printer, report);
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(u"ภาพก่อนพิมพ์"_s);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&report](QPrinter* target) { report.paint(*target); });
    // The whole desktop, also where no window manager maximises it.
    if (const QScreen* desk = parent ? parent->screen() : QGuiApplication::primaryScreen())
        dialog.setGeometry(desk->availableGeometry());
    dialog.setWindowState(dialog.windowState() | Qt::WindowMaximized);
    dialog.exec();
}

PrintResult runReport(const QString& layoutName, ReportData data, bool toPrinter, QWidget* parent) {
    const Report report(ReportLayout::load(layoutName), std::move(data));
    if (toPrinter) return printReport(report, PrintOptions{{}, false, parent, {}});
    previewReport(report, parent);
    return PrintResult::Previewed;
}

bool choosePrinter(QWidget* parent) {
    QPrinter printer;
    pointAtPrinter(printer, {});
    QPrintDialog dialog(&printer, parent);
    // Printing to a PDF file is offered too: a school without a printer
    // still gets its timetables out.
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    if (dialog.exec() != QDialog::Accepted) return false;
    const bool toFile = printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
    setChosenPrinter(toFile ? QString() : printer.printerName());
    setChosenPrinterFile(toFile ? printer.outputFileName() : QString());
    return true;
}

QString chosenPrinter() { return printerSetting(); }

void setChosenPrinter(const QString& printerName) { printerSetting() = printerName; }

QString chosenPrinterFile() { return printerFileSetting(); }

void setChosenPrinterFile(const QString& path) { printerFileSetting() = path; }

}  // namespace ordavia
