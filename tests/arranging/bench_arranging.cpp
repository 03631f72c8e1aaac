// Timings of the arranging screen on a generated school, run by hand:
//   ORDAVIA_BENCH_FOLDER=<program folder> QT_QPA_PLATFORM=offscreen bench_arranging
// The full redraw (98 cells, header, pages, summaries) and a lesson add from
// the key press to the redrawn grid.
#include <QElapsedTimer>
#include <QTest>
#include <algorithm>

#include "arranging/arrangingscreen.h"
#include "shell/scriptedplatform.h"
#include "store/session.h"
#include "store/slot.h"
#include "store/table.h"
#include "weekgrid/weekgridwidget.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;
using namespace ordavia::arranging;

namespace {

struct Figures {
    double min = 0, median = 0, max = 0;
};

Figures figuresOf(QList<double> ms) {
    std::sort(ms.begin(), ms.end());
    return {ms.first(), ms.at(ms.size() / 2), ms.last()};
}

void report(const char* what, const Figures& f, double limit) {
    qInfo("%s: min %.2f ms, median %.2f ms, max %.2f ms (limit %.0f ms)", what, f.min, f.median, f.max, limit);
}

}  // namespace

class BenchArranging : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { resetSession(); }
    void fullRedraw();
    void lessonAdd();

private:
    ScriptedPlatform* m_platform = nullptr;
};

void BenchArranging::initTestCase() {
    const QString folder = qEnvironmentVariable("ORDAVIA_BENCH_FOLDER");
    if (folder.isEmpty()) QSKIP("ORDAVIA_BENCH_FOLDER names no generated school");
    resetSession();
    openLocal(folder);
    openData(folder + u"/DATA"_s);
    usedata();
    m_platform = &ScriptedPlatform::install();
}

void BenchArranging::fullRedraw() {
    fpelka1 screen;
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    QList<double> ms;
    for (int run = 0; run < 50; ++run) {
        QElapsedTimer t;
        t.start();
        screen.activate();
        QCoreApplication::processEvents();  // the screen painted again
        ms << t.nsecsElapsed() / 1e6;
    }
    const Figures f = figuresOf(ms);
    report("full redraw", f, 30);
    QVERIFY(f.median <= 30);
}

// Adds lessons at free cells of the first owners, each timed from the key
// press in the slot editor until the arranging screen has drawn the week again.
void BenchArranging::lessonAdd() {
    fpelka1 screen;
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    QList<double> ms;
    for (int run = 0; run < 10; ++run) {
        int free = 0;
        for (int i = 1; i <= 98 && !free; ++i) {
            bool allFree = true;
            for (Owner o : {Owner::Teacher, Owner::Class, Owner::Room})
                allFree = allFree && isFreeSlot(screen.state().owner(o).text(tableLetter(o) + screen.state().week()[i - 1].code));
            if (allFree) free = i;
        }
        if (!free) break;
        QElapsedTimer t;
        m_platform->onNextScreen([&t](QWidget* s) {
            t.start();
            QTest::keyClick(s, Qt::Key_1);
        });
        QTest::mouseClick(screen.grid(), Qt::LeftButton, {}, screen.grid()->boxRect(0, free).center());
        QCoreApplication::processEvents();
        ms << t.nsecsElapsed() / 1e6;
        QVERIFY(m_platform->messages.isEmpty());
        QVERIFY(!screen.grid()->box(0, free).text.trimmed().isEmpty());
    }
    QVERIFY(!ms.isEmpty());
    const Figures f = figuresOf(ms);
    report("lesson add, key press to redrawn grid", f, 50);
    QVERIFY(f.median <= 50);
}

QTEST_MAIN(BenchArranging)
#include "bench_arranging.moc"
