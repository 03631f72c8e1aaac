// Timings of the teacher-with-class lock grid on a generated school, run by hand:
//   ORDAVIA_BENCH_FOLDER=<program folder> QT_QPA_PLATFORM=offscreen bench_pairlocks
// The full redraw (both owners read, 196 boxes, header and pages) between
// two teacher and class-group pairs whose every shown box differs, against
// the week grid alone drawing and painting the same boxes. The school is
// left as it was found (the filling is never committed).
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <algorithm>

#include "locks/pairgrid.h"
#include "locks/pairrules.h"
#include "redrawtiming.h"
#include "shell/scriptedplatform.h"
#include "store/database.h"
#include "store/session.h"
#include "store/summary.h"
#include "store/table.h"
#include "support/benchschool.h"
#include "weekgrid/weekgridwidget.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;
using namespace ordavia::test;
using namespace ordavia::locks;

namespace {

// A pair of set `set` in every slot of the current teacher and class group.
void fillWithPairs(int set) {
    const PairKind& k = pairKind(u'4');
    Table& teach = area(u"teach"_s);
    Table& stud = area(u"stud"_s);
    const std::array<QString, 2> codes{teach.text(u"no_teach"_s), stud.text(u"name_stud"_s)};
    const QString name = teach.text(u"name"_s);
    for (int i = 1; i <= kSlotCount; ++i) {
        const QString subject = u"ว"_s + QString::number(i + 100 * set);
        teach.set(slotFieldAt(Owner::Teacher, i), newHalf(k, Owner::Teacher, subject, u"ห"_s, codes, name));
        stud.set(slotFieldAt(Owner::Class, i), newHalf(k, Owner::Class, subject, u"ห"_s, codes, name));
    }
    teach.write();
    stud.write();
    chk_pe_te();
    chk_pe_st();
}

}  // namespace

class BenchPairLocks : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { resetSession(); }
    void fullRedraw();
};

void BenchPairLocks::initTestCase() {
    if (test::openBenchSchool().isEmpty()) QSKIP("ORDAVIA_BENCH_FOLDER names no generated school");
}

void BenchPairLocks::fullRedraw() {
    Table& teach = area(u"teach"_s);
    Table& stud = area(u"stud"_s);
    if (teach.count() < 2 || stud.count() < 2) QSKIP("the school is too small: run generate first");
    const std::array<int, 2> teachers{teach.recnos().at(0), teach.recnos().at(1)};
    const std::array<int, 2> classes{stud.recnos().at(0), stud.recnos().at(1)};
    WriteTransaction w(*session().data);  // never committed: the school stays as generated
    for (int set : {0, 1}) {
        teach.go(teachers[set]);
        stud.go(classes[set]);
        fillWithPairs(set);
    }
    auto standOn = [&](int set) {
        teach.go(teachers[set]);
        stud.go(classes[set]);
    };
    standOn(0);
    {
        PairGrid screen(pairKind(u'4'));
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        const RedrawTimes times = timeRedraws(screen, standOn, 2);
        qInfo("boxes that change between the two pairs of owners: %d of 196", times.changed);
        QCOMPARE(times.changed, 196);
        qInfo(
            "pair grid full redraw (read both owners, draw, pages, layout, repaint): median %.2f ms (limit 30 ms: %s)",
            times.screen, verdict(times.screen <= 30));
        qInfo("week grid alone, the same boxes drawn and painted: median %.2f ms; ratio %.2f", times.gridOnly,
              times.screen / times.gridOnly);
        QVERIFY(times.screen <= 30);
    }
    w.rollback();
    teach.reread();
    stud.reread();
}

QTEST_MAIN(BenchPairLocks)
#include "bench_pairlocks.moc"
