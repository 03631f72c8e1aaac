/*
 * Opens the benchmark school as the session and supplies the benchmarks' shared timing helpers.
 */
#include "support/benchschool.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTest>
#include <algorithm>

#include "shell/scriptedplatform.h"
#include "store/session.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::test {

QString openBenchSchool() {
    const QString folder = qEnvironmentVariable("ORDAVIA_BENCH_FOLDER");
    if (folder.isEmpty()) return {};
    resetSession();
    openLocal(folder);
    openData(folder + u"/DATA"_s);
    usedata();
    ScriptedPlatform::install();
    return folder;
}

// Sorts its own copy, so the caller's order stays. An even count gives the upper middle figure: 3
// for 1, 2, 3, 4.
double median(QList<double> ms) {
    std::sort(ms.begin(), ms.end());
    return ms.isEmpty() ? 0 : ms.at(ms.size() / 2);
}

double msSince(const QElapsedTimer& t) { return t.nsecsElapsed() / 1e6; }

// Delivers only layout requests, to every receiver in this thread; other posted events stay
// queued.
void layOut() { QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest); }

void settle() { QTest::qWait(10); }

const char* verdict(bool met) { return met ? "met" : "MISSED"; }

}  // namespace ordavia::test
