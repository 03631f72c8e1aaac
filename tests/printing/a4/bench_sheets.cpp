// Run by hand on a generated school (ORDAVIA_BENCH_FOLDER): the A4 sheet
// screens of teachers, class groups and rooms, each one's week copy, the
// entry of its sheet page and one sheet written as a PDF, timed through the
// screen.
#include <QElapsedTimer>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "printing/a4/screen/sheetscreen.h"
#include "printing/a4/sheetpair.h"
#include "printing/engine/reportlayout.h"
#include "printing/engine/reportoutput.h"
#include "printing/screens/printrun.h"
#include "shell/scriptedplatform.h"
#include "store/session.h"
#include "support/benchschool.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;

class BenchSheets : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void throughTheScreen_data();
    void throughTheScreen();
};

void BenchSheets::initTestCase() {
    if (test::openBenchSchool().isEmpty()) QSKIP("ORDAVIA_BENCH_FOLDER names no generated school");
    setLayoutsFolder(QStringLiteral(ORDAVIA_SOURCE_LAYOUTS));
}

void BenchSheets::throughTheScreen_data() {
    QTest::addColumn<int>("owner");
    QTest::newRow("teachers") << 0;
    QTest::newRow("class groups") << 1;
    QTest::newRow("rooms") << 2;
}

void BenchSheets::throughTheScreen() {
    QFETCH(int, owner);
    const a4::SheetOwner& sheets = owner == 0 ? a4::teacherSheets() : owner == 1 ? a4::classSheets() : a4::roomSheets();
    auto& p = static_cast<ScriptedPlatform&>(platform());
    QList<Report> reports;
    print::setReportSink([&reports](const Report& r, print::Destination) { reports << r; });
    QList<double> copy, enter, pdf;
    QTemporaryDir out;
    for (int run = 0; run < 5; ++run) {
        a4::SheetScreen s(sheets);
        s.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s));
        p.answer(Answer::Ok).answer(Answer::Ok).answer(Answer::Yes).answer(Answer::Ok);
        QElapsedTimer t;
        t.start();
        s.weekCopyAsked();
        copy << test::msSince(t);
        t.restart();
        s.pages()->setCurrentIndex(1);
        test::layOut();
        enter << test::msSince(t);
        reports.clear();
        s.printSheet(1);
        QCOMPARE(reports.size(), 1);
        t.restart();
        writePdf(reports.first(), out.filePath(u"sheet.pdf"_s));
        pdf << test::msSince(t);
        if (run == 0) qInfo("%s: chosen rows: %d", qPrintable(sheets.code), int(s.chosen().size()));
        s.pages()->setCurrentIndex(0);
    }
    print::setReportSink({});
    qInfo("week copy: median %.1f ms (limit 500 ms: %s)", test::median(copy), test::verdict(test::median(copy) <= 500));
    qInfo("entering the sheet page: median %.1f ms (limit 300 ms: %s)", test::median(enter),
          test::verdict(test::median(enter) <= 300));
    qInfo("one sheet to PDF: median %.1f ms (limit 50 ms: %s)", test::median(pdf),
          test::verdict(test::median(pdf) <= 50));
}

QTEST_MAIN(BenchSheets)
#include "bench_sheets.moc"
