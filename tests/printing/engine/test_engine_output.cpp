// The destinations of a report: a real PDF file, the printer path, the
// preview window and the print dialog, all painted by the same code.

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "printing/engine/reportoutput.h"
#include "store/storeerror.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;

namespace {

const QString kLayouts = QStringLiteral(ORDAVIA_SOURCE_LAYOUTS);

// Three timetables, one a landscape page, with Thai text and the emblem.
Report threePages() {
    const QByteArray json =
        "{\"paper\": \"A4\", \"orientation\": \"landscape\","
        " \"emblems\": {\"1\": \"emblems/emblem1.png\"},"
        " \"detail\": {\"height\": 150, \"rowsPerPage\": 1, \"elements\": ["
        "  {\"type\": \"image\", \"x\": 10, \"y\": 0, \"w\": 20, \"h\": 20, \"emblem\": \"{dta:2}\"},"
        "  {\"type\": \"text\", \"x\": 40, \"y\": 5, \"w\": 200, \"field\": \"a1\", \"align\": \"center\"},"
        "  {\"type\": \"grid\", \"x\": 10, \"y\": 25, \"w\": 277, \"h\": 120, \"days\": 5, \"periods\": 8,"
        "   \"cell\": \"a{day}{period:02}\", \"lines\": [\"{cell|mid:1:9}\", \"{cell|mid:10:16}\", "
        "\"{cell|mid:26:9}\"]}]}}";
    ReportData data;
    for (int i = 1; i <= 3; ++i)
        data.rows << QVariantMap{{u"a1"_s, u"ตารางสอนครู คนที่ %1 ภาคเรียนที่ 1/2567"_s.arg(i)},
                                 {u"a101"_s, u"ท21101   ม.1/1           ห้อง 1   "_s}};
    data.dta.insert(2, 1);
    return Report(ReportLayout::parse(json, u"three"_s, kLayouts), data);
}

// Pages of a PDF file: its page objects.
int pdfPages(const QByteArray& pdf) {
    static const QRegularExpression page(u"/Type\\s*/Page(?![a-z])"_s);
    return int(QString::fromLatin1(pdf).count(page));
}

void checkPdf(const QString& path, int pages) {
    QFile file(path);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
    const QByteArray pdf = file.readAll();
    QVERIFY(pdf.startsWith("%PDF-"));
    QVERIFY(pdf.trimmed().endsWith("%%EOF"));
    QCOMPARE(pdfPages(pdf), pages);
    QVERIFY(pdf.contains("Kinnari"));  // the Thai font is embedded
}

// Runs `act` once the next modal window has opened.
template <typename Fn>
void whenModalOpens(Fn act) {
    QTimer::singleShot(0, qApp, [act] {
        QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeModalWidget() != nullptr, 5000);
        act(QApplication::activeModalWidget());
    });
}

}  // namespace

class TestEngineOutput : public QObject {
    Q_OBJECT

private slots:
    void pdfFileIsARealPdf() {
        QTemporaryDir dir;
        const QString path = QDir(dir.path()).filePath(u"รายงาน.pdf"_s);
        const Report report = threePages();
        writePdf(report, path);
        checkPdf(path, 3);
        QVERIFY(QFileInfo(path).size() > 10000);
    }

    void pdfIntoAMissingFolderIsRefused() {
        QTemporaryDir dir;
        const QString path = QDir(dir.path()).filePath(u"no/such/folder/out.pdf"_s);
        try {
            writePdf(threePages(), path);
            QFAIL("a PDF was written into a missing folder");
        } catch (const StoreError& e) {
            QCOMPARE(e.code(), int(StoreError::BadPath));
            QVERIFY(e.message().contains(path));
        }
        QVERIFY(!QFileInfo::exists(path));
    }

    void printerPathPrintsEveryPage() {
        QTemporaryDir dir;
        const QString path = QDir(dir.path()).filePath(u"printed.pdf"_s);
        PrintOptions options;
        options.pdfFile = path;
        QCOMPARE(printReport(threePages(), options), PrintResult::Printed);
        checkPdf(path, 3);
    }

    void noPrinterPrintsNothing() {
        if (!QPrinterInfo::availablePrinterNames().isEmpty())
            QSKIP("this machine has printers; nothing is sent to a real one");
        PrintOptions options;
        options.printerName = u"no such printer"_s;
        QCOMPARE(printReport(threePages(), options), PrintResult::NoPrinter);
    }

    void cancelledPrintDialogPrintsNothing() {
        QTemporaryDir dir;
        const QString path = QDir(dir.path()).filePath(u"cancelled.pdf"_s);
        PrintOptions options;
        options.pdfFile = path;
        options.showDialog = true;
        bool sawDialog = false;
        whenModalOpens([&sawDialog](QWidget* w) {
            auto* dialog = qobject_cast<QPrintDialog*>(w);
            sawDialog = dialog != nullptr;
            qobject_cast<QDialog*>(w)->reject();
        });
        QCOMPARE(printReport(threePages(), options), PrintResult::Cancelled);
        QVERIFY(sawDialog);
        QVERIFY(!QFileInfo::exists(path));
    }

    void previewShowsEveryPage() {
        const Report report = threePages();
        int pages = -1;
        QPageLayout::Orientation orientation = QPageLayout::Portrait;
        QString title;
        whenModalOpens([&](QWidget* w) {
            auto* dialog = qobject_cast<QPrintPreviewDialog*>(w);
            if (!dialog) {
                qobject_cast<QDialog*>(w)->reject();
                return;
            }
            title = dialog->windowTitle();
            auto* view = dialog->findChild<QPrintPreviewWidget*>();
            QTRY_VERIFY(view && view->pageCount() > 0);
            pages = view->pageCount();
            orientation = view->orientation();
            dialog->reject();
        });
        previewReport(report);
        QCOMPARE(pages, 3);
        QCOMPARE(orientation, QPageLayout::Landscape);
        QCOMPARE(title, u"ภาพก่อนพิมพ์"_s);
    }

    void printerChoice_data() {
        QTest::addColumn<bool>("accept");
        QTest::newRow("accepted: the dialog's printer is chosen") << true;
        QTest::newRow("cancelled: the printer stays") << false;
    }
    void printerChoice() {
        QFETCH(bool, accept);
        setChosenPrinter(u"printer before"_s);
        QString offered;
        whenModalOpens([&](QWidget* w) {
            auto* dialog = qobject_cast<QPrintDialog*>(w);
            if (dialog) offered = dialog->printer()->printerName();
            accept ? qobject_cast<QDialog*>(w)->accept() : qobject_cast<QDialog*>(w)->reject();
        });
        QCOMPARE(choosePrinter(), accept);
        QCOMPARE(chosenPrinter(), accept ? offered : u"printer before"_s);
        setChosenPrinter({});
    }

    // Printing to a PDF file is a choice of its own: the file is kept, and
    // the printer chosen before no longer stands.
    void printerChoiceOfAFile() {
        setChosenPrinter(u"printer before"_s);
        QTemporaryDir dir;
        const QString file = dir.filePath(u"ตารางสอน.pdf"_s);
        bool offered = false;
        whenModalOpens([&](QWidget* w) {
            auto* printers = w->findChild<QComboBox*>(u"printers"_s);
            auto* name = w->findChild<QLineEdit*>(u"filename"_s);
            if (printers && name) {
                const int pdf = printers->count() - 1;  // printing to a file comes last
                offered = pdf >= 0;
                printers->setCurrentIndex(pdf);
                name->setText(file);
            }
            qobject_cast<QDialog*>(w)->accept();
        });
        QVERIFY(choosePrinter());
        QVERIFY(offered);
        QCOMPARE(chosenPrinterFile(), file);
        QCOMPARE(chosenPrinter(), QString());
        // A printout sent to the chosen printer is that file.
        QCOMPARE(printReport(threePages()), PrintResult::Printed);
        setChosenPrinterFile({});
        checkPdf(file, 3);
    }

    void runReportMissingLayoutIsFault1923() {
        QTemporaryDir dir;
        setLayoutsFolder(dir.path());
        try {
            runReport(u"rep7"_s, {}, false);
            setLayoutsFolder({});
            QFAIL("a missing layout ran");
        } catch (const StoreError& e) {
            setLayoutsFolder({});
            QCOMPARE(e.code(), kLayoutFault);
        }
    }
};

QTEST_MAIN(TestEngineOutput)
#include "test_engine_output.moc"
