// Run by hand on a generated school (ORDAVIA_BENCH_FOLDER): the A4 sheet
// screens of teachers, class groups and rooms, each one's week copy, the
// entry of its sheet page and one sheet written as a PDF, timed through the
// screen; the copy and the entry each beside the replay of the very
// statements they ran (traced in a round of their own) through the sqlite3
// C API, in turns, medians.
#include <QElapsedTimer>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "bench/statementreplay.h"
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
    QList<double> copy, enter, pdf, copyBare, enterBare;
    bench::StatementReplay copyReplay, enterReplay;
    QTemporaryDir out;
    // Round 0 warms up, round 1 traces, the rest are timed.
    constexpr int kRounds = 9;
    for (int run = 0; run < kRounds; ++run) {
        const bool tracing = run == 1;
        a4::SheetScreen s(sheets);
        s.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s));
        p.answer(Answer::Ok).answer(Answer::Ok).answer(Answer::Yes).answer(Answer::Ok);
        if (tracing) copyReplay.record();
        QElapsedTimer t;
        t.start();
        s.weekCopyAsked();
        const double copyMs = test::msSince(t);
        if (tracing) {
            copyReplay.stop();
            enterReplay.record();
        }
        t.restart();
        s.pages()->setCurrentIndex(1);
        test::layOut();
        const double enterMs = test::msSince(t);
        if (tracing) enterReplay.stop();
        reports.clear();
        s.printSheet(1);
        QCOMPARE(reports.size(), 1);
        t.restart();
        writePdf(reports.first(), out.filePath(u"sheet.pdf"_s));
        const double pdfMs = test::msSince(t);
        if (run == 0) qInfo("%s: chosen rows: %d", qPrintable(sheets.code), int(s.chosen().size()));
        s.pages()->setCurrentIndex(0);
        if (run >= 2) {
            copy << copyMs;
            enter << enterMs;
            pdf << pdfMs;
            copyBare << copyReplay.run();
            enterBare << enterReplay.run();
        }
    }
    print::setReportSink({});
    const double c = test::median(copy), cb = test::median(copyBare);
    const double e = test::median(enter), eb = test::median(enterBare);
    qInfo("week copy: median %.1f ms (limit 500 ms: %s); its %d statements (%d distinct) replayed: %.1f ms, "
          "ratio %.2f (at most 1.5: %s)",
          c, test::verdict(c <= 500), int(copyReplay.statements()), int(copyReplay.distinct()), cb, c / cb,
          test::verdict(c / cb <= 1.5));
    qInfo("entering the sheet page: median %.1f ms (limit 300 ms: %s); its %d statements (%d distinct) replayed: "
          "%.1f ms, ratio %.2f (at most 1.5: %s)",
          e, test::verdict(e <= 300), int(enterReplay.statements()), int(enterReplay.distinct()), eb, e / eb,
          test::verdict(e / eb <= 1.5));
    qInfo("one sheet to PDF: median %.1f ms (limit 50 ms: %s)", test::median(pdf),
          test::verdict(test::median(pdf) <= 50));
}

QTEST_MAIN(BenchSheets)
#include "bench_sheets.moc"
