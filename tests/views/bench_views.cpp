// Timings of the viewers and the double-booking checks on a generated school,
// run by hand (not a CTest test):
//   ORDAVIA_BENCH_FOLDER=<program folder> QT_QPA_PLATFORM=offscreen bench_views
// A viewer's refresh (the row read again, the 294 boxes, pages and note
// drawn and painted) against a bare form that reads the same row with a
// prepared statement and paints the grid's picture (its boxes, texts,
// frames, colours and captions) in one plain widget, as bare as the grid's
// own way of painting allows; and
// a check of all 98 day-periods of each double-booking screen, pauses
// excluded, against a bare loop of prepared statements doing the same
// reads and finding the same pairs, the owners grouped by the part compared.
#include <QApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <algorithm>

#include "shell/scriptedplatform.h"
#include "store/database.h"
#include "store/doublebooking.h"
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
const QString kOrders[3] = {u"teachnd"_s, u"studnd"_s, u"roomnd"_s};

QString orderBy(Owner o) {
    QStringList keys;
    if (const IndexTag* tag = tableDef(ownerTable(o)).tag(kOrders[int(o)]))
        for (const QString& k : tag->keys) keys << u'"' + k + u'"';
    keys << u"recno"_s;
    return keys.join(u", "_s);
}

}  // namespace

class BenchViews : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void viewerRefresh();
    void checkAll();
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

void BenchViews::checkAll() {
    Database& db = *session().data;
    for (Owner o : kOwners) {
        QList<double> own, bare;
        int pairs = 0, barePairs = 0;
        const int owners = area(ownerTable(o)).count();
        QList<QSqlQuery> statements;
        for (int i = 1; i <= 98; ++i) {
            QSqlQuery q(db.sql());
            QStringList columns{u"recno"_s, u'"' + slotFieldAt(o, i) + u'"'};
            for (const QString& f : identificationFields(o)) columns << u'"' + f + u'"';
            q.prepare(u"SELECT %1 FROM %2 WHERE delmark = 0 ORDER BY %3"_s.arg(columns.join(u", "_s), ownerTable(o),
                                                                               orderBy(o)));
            statements << q;
        }
        for (int n = 0; n < 7; ++n) {
            QElapsedTimer timer;
            timer.start();
            DoubleBookingRun run(db, o, kOrders[int(o)], {});
            pairs = 0;
            QStringList shown;
            while (const auto pair = run.next()) {
                ++pairs;
                shown << pair->firstLine + pair->secondLine;
            }
            own << msSince(timer);
            timer.restart();
            barePairs = 0;
            QStringList lines;
            for (QSqlQuery& q : statements) {
                q.exec();
                QStringList found, slotTexts;
                QList<QStringList> ids;
                const int idCount = int(identificationFields(o).size());
                while (q.next()) {
                    slotTexts << q.value(1).toString();
                    found << comparedPart(o, slotTexts.last());
                    QStringList id;
                    for (int c = 0; c < idCount; ++c) id << q.value(2 + c).toString();
                    ids << id;
                }
                // The owners grouped by the part compared, each pair once,
                // in table order.
                QHash<QString, QList<qsizetype>> groups;
                for (qsizetype a = 0; a < found.size(); ++a)
                    if (!isBlank(found[a])) groups[found[a]] << a;
                for (qsizetype a = 0; a < found.size(); ++a) {
                    if (isBlank(found[a])) continue;
                    const QList<qsizetype>& group = groups[found[a]];
                    for (qsizetype b : group)
                        if (b > a) {
                            ++barePairs;
                            lines << doubleBookingLine(o, ids[a], slotTexts[a]) +
                                         doubleBookingLine(o, ids[b], slotTexts[b]);
                        }
                }
            }
            bare << msSince(timer);
        }
        QCOMPARE(pairs, barePairs);
        // As the screen runs it: the day-period read again after every pair's pause.
        QList<double> resumed;
        for (int n = 0; n < 3; ++n) {
            QElapsedTimer timer;
            timer.start();
            DoubleBookingRun run(db, o, kOrders[int(o)], {});
            while (run.next()) run.paused();
            resumed << msSince(timer);
        }
        qInfo("%s check of all day-periods, read again after each of its pairs: median %.2f ms", kNames[int(o)],
              median(resumed));
        qInfo(
            "%s double-booking check of all day-periods: median %.2f ms (bare %.2f ms, ratio %.1f), %d owners at "
            "each of 98 day-periods, %d pairs, limit 300 ms: %s",
            kNames[int(o)], median(own), median(bare), median(own) / median(bare), owners, pairs,
            median(own) <= 300 ? "met" : "MISSED");
    }
}

QTEST_MAIN(BenchViews)
#include "bench_views.moc"
