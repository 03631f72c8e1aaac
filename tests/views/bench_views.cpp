// Timings of the viewers on a generated school, run by hand (not a CTest
// test; the double-booking checks are timed by bench_doublebooking):
//   ORDAVIA_BENCH_FOLDER=<program folder> QT_QPA_PLATFORM=offscreen bench_views
// A viewer's refresh (the row read again, the 294 boxes, pages and note
// drawn and painted) against a bare form that reads the same row with a
// prepared statement and paints the grid's picture (its boxes, texts,
// frames, colours and captions) in one plain widget, as bare as the grid's
// own way of painting allows.
#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <algorithm>

#include "shell/scriptedplatform.h"
#include "store/database.h"
#include "store/schema.h"
#include "store/session.h"
#include "store/table.h"
#include "store/text.h"
#include "support/baregrid.h"
#include "support/benchschool.h"
#include "views/viewerscreen.h"
#include "weekgrid/weekgridwidget.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;
using namespace ordavia::test;

namespace {

constexpr Owner kOwners[3] = {Owner::Teacher, Owner::Class, Owner::Room};
const char* kNames[3] = {"teacher", "class group", "room"};

}  // namespace

class BenchViews : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void viewerRefresh();
};

void BenchViews::initTestCase() {
    if (test::openBenchSchool().isEmpty()) QSKIP("ORDAVIA_BENCH_FOLDER names no generated school");
}

void BenchViews::viewerRefresh() {
    for (Owner o : kOwners) {
        Table& t = area(ownerTable(o));
        const QVector<int> recnos = t.recnos();
        views::ViewerScreen screen(o);
        screen.resize(1024, 740);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        QList<double> own, bare;
        WeekGridWidget& grid = *screen.grid();
        test::BareGridPaint plain(grid);
        plain.show();
        QVERIFY(QTest::qWaitForWindowExposed(&plain));
        QSqlQuery q(session().data->sql());
        q.prepare(u"SELECT * FROM %1 WHERE recno = ?"_s.arg(ownerTable(o)));
        int first = -1;  // the column of the first slot, by its name
        const int parts[3][2] = {{0, 9}, {o == Owner::Teacher ? 9 : 28, o == Owner::Teacher ? 9 : 13}, {18, 9}};
        std::array<std::array<QString, 3>, 98> texts;
        QList<double> gridPaint, barePaint;
        int differ = -1;
        for (int n = 0; n < 40; ++n) {
            const int recno = recnos.at(n % recnos.size());
            t.go(recno);
            QElapsedTimer timer;
            timer.start();
            screen.activate();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            screen.repaint();
            own << msSince(timer);
            timer.restart();
            grid.repaint();
            gridPaint << msSince(timer);
            timer.restart();
            q.addBindValue(recno);
            q.exec();
            q.next();
            if (first < 0) first = q.record().indexOf(slotFieldAt(o, 1));
            for (int i = 0; i < 98; ++i) {
                const QString slot = q.value(first + i).toString();
                for (int b = 0; b < 3; ++b) texts[i][b] = slot.mid(parts[b][0], parts[b][1]);
            }
            plain.drawTexts(texts);
            plain.repaint();
            bare << msSince(timer);
            timer.restart();
            plain.repaint();
            barePaint << msSince(timer);
            // The same picture, for the first owner and the last.
            if (n == 0 || n == 39) differ = std::max(differ, test::differingPixels(grid, plain));
            QTest::qWait(5);
        }
        qInfo(
            "%s viewer: pixels where the bare paint differs from the grid: %d of %d; grid repaint %.2f ms, bare "
            "repaint %.2f ms, ratio %.2f",
            kNames[int(o)], differ, grid.width() * grid.height(), median(gridPaint), median(barePaint),
            median(gridPaint) / median(barePaint));
        QCOMPARE(differ, 0);
        qInfo("%s viewer refresh: median %.2f ms (bare %.2f ms, ratio %.1f), limit 30 ms: %s", kNames[int(o)],
              median(own), median(bare), median(own) / median(bare), median(own) <= 30 ? "met" : "MISSED");
    }
}

QTEST_MAIN(BenchViews)
#include "bench_views.moc"
