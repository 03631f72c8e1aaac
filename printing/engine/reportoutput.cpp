#include "printing/engine/reportoutput.h"

#include <QAction>
#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>
#include <QScreen>
#include <functional>

#include "printing/engine/pdftext.h"
#include "shell/printerchoice.h"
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

// A PDF writer into a buffer that tells when it has written a page: each
// page but the last is written whole when the next is begun.
class PagedPdfWriter final : public QPdfWriter {
public:
    explicit PagedPdfWriter(QBuffer& buffer) : QPdfWriter(&buffer), m_buffer(buffer) {}

    std::function<void(qsizetype from)> pageWritten;

    bool newPage() override {
        const qsizetype from = m_buffer.size();
        if (!QPdfWriter::newPage()) return false;
        if (pageWritten) pageWritten(from);
        return true;
    }

private:
    QBuffer& m_buffer;
};

// Writes `pdf` as the file `path`, all or nothing.
void saveFile(const QString& path, const QByteArray& pdf) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw StoreError(StoreError::BadPath, u"cannot create %1: %2"_s.arg(path, file.errorString()));
    if (file.write(pdf) != pdf.size() || !file.commit())
        throw StoreError(StoreError::BadPath, u"cannot write %1: %2"_s.arg(path, file.errorString()));
}

}  // namespace

QByteArray pdfBytes(const Report& report) { return pdfBytes(QList<Report>{report}); }

QByteArray pdfBytes(const QList<Report>& reports) {
    if (reports.isEmpty()) return {};
    const Report& first = reports.first();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    PdfTextPager layer;
    QList<PdfTextRun> runs;
    {
        PagedPdfWriter writer(buffer);
        writer.setPageLayout(first.layout().pageLayout());
        writer.setTitle(first.layout().name());
        writer.setCreator(u"Ordavia"_s);
        PdfTextRecorder recorder(writer);
        writer.pageWritten = [&](qsizetype from) { layer.pageWritten(buffer.data(), from, recorder); };
        if (!Report::paintAll(reports, writer)) return {};
        runs = recorder.takeRuns();
    }
    // A text layer that could not be made leaves the pages as painted:
    // they print and read the same, only their text copies less well.
    return layer.finish(buffer.data(), std::move(runs)).pdf;
}

void writePdf(const Report& report, const QString& path) { writePdf(QList<Report>{report}, path); }

void writePdf(const QList<Report>& reports, const QString& path) {
    // Made before the file is touched, so that a failed paint leaves no file.
    if (!QFileInfo(path).absoluteDir().exists())
        throw StoreError(StoreError::BadPath, u"cannot create %1: no such folder"_s.arg(path));
    const QByteArray pdf = pdfBytes(reports);
    if (pdf.isEmpty()) throw StoreError(StoreError::BadPath, u"cannot write %1"_s.arg(path));
    saveFile(path, pdf);
}

PrintResult printReport(const Report& report, const PrintOptions& options) {
    QPrinter printer(QPrinter::HighResolution);
    // No printer named: the one chosen under the system menu, which may be
    // printing to a PDF file.
    QString pdfFile =
        options.pdfFile.isEmpty() && options.printerName.isEmpty() ? chosenPrinterFile() : options.pdfFile;
    QString printerName = options.printerName;
    if (options.showDialog) {
        const auto choice =
            PrinterChoiceScreen::ask(PrinterChoice{printerName.isEmpty() ? chosenPrinter() : printerName, pdfFile});
        if (!choice) return PrintResult::Cancelled;
        printerName = choice->printer;
        pdfFile = choice->pdfFile;
    }
    if (!pdfFile.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfFile);
    } else if (!pointAtPrinter(printer, printerName)) {
        return PrintResult::NoPrinter;
    }
    preparePage(printer, report);
    if (printer.outputFormat() != QPrinter::PdfFormat || printer.outputFileName().isEmpty())
        return report.paint(printer) ? PrintResult::Printed : PrintResult::Failed;
    // Into a PDF file: the file gets the text layer as every PDF does.
    QList<PdfTextRun> runs;
    {
        PdfTextRecorder recorder(printer);
        if (!report.paint(printer)) return PrintResult::Failed;
        runs = recorder.runs();
    }
    const QString file = printer.outputFileName();
    QFile painted(file);
    if (!painted.open(QIODevice::ReadOnly)) return PrintResult::Failed;
    const PdfTextResult layered = addTextLayer(painted.readAll(), runs);
    painted.close();
    saveFile(file, layered.pdf);
    return PrintResult::Printed;
}

void previewReport(const Report& report, QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    pointAtPrinter(printer, {});
    preparePage(printer, report);
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(u"ภาพก่อนพิมพ์"_s);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&report](QPrinter* target) { report.paint(*target); });
    // The window's own print and page-setup buttons open Qt's dialogs, which
    // speak English: printing goes through the program's printer choice
    // instead, and the page is the one the layout sets.
    const QString printText = QCoreApplication::translate("QPrintPreviewDialog", "Print");
    const QString setupText = QCoreApplication::translate("QPrintPreviewDialog", "Page setup");
    for (QAction* action : dialog.findChildren<QAction*>()) {
        if (action->text() == setupText) {
            action->setVisible(false);
        } else if (action->text() == printText) {
            QObject::disconnect(action, nullptr, &dialog, nullptr);
            QObject::connect(action, &QAction::triggered, &dialog, [&report, &dialog] {
                PrintOptions options;
                options.showDialog = true;
                options.parent = &dialog;
                const PrintResult r = printReport(report, options);
                if (r == PrintResult::Printed) dialog.accept();
                if (r == PrintResult::NoPrinter)
                    msg(u"พิมพ์ไม่ได้ เพราะไม่พบเครื่องพิมพ์ในเครื่องนี้ โปรดติดตั้งเครื่องพิมพ์ หรือเลือกพิมพ์เป็นไฟล์ PDF"_s, u"พิมพ์ไม่ได้"_s,
                        Icon::Stop);
                if (r == PrintResult::Failed)
                    msg(u"เครื่องพิมพ์ไม่รับงานพิมพ์ โปรดตรวจสอบเครื่องพิมพ์แล้วพิมพ์ใหม่"_s, u"พิมพ์ไม่ได้"_s, Icon::Stop);
            });
        }
    }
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

bool choosePrinter() {
    // Printing to a PDF file is offered too: a school without a printer
    // still gets its timetables out.
    const auto choice = PrinterChoiceScreen::ask(PrinterChoice{chosenPrinter(), chosenPrinterFile()});
    if (!choice) return false;
    setChosenPrinter(choice->printer);
    setChosenPrinterFile(choice->pdfFile);
    return true;
}

QString chosenPrinter() { return printerSetting(); }

void setChosenPrinter(const QString& printerName) { printerSetting() = printerName; }

QString chosenPrinterFile() { return printerFileSetting(); }

void setChosenPrinterFile(const QString& path) { printerFileSetting() = path; }

}  // namespace ordavia
