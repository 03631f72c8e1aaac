// Timings of the teacher lock grid on a generated school, run by hand:
//   ORDAVIA_BENCH_FOLDER=<program folder> QT_QPA_PLATFORM=offscreen bench_locks
// The full redraw, in which every one of the 294 week boxes changes, against
// the week grid alone drawing and painting the same boxes; and a lock add
// from the F5 key to the redrawn grid, its write against a bare prepared
// write of the same slot and summary fields in one transaction on a
// connection of its own with the store's pragmas. The school is left as it
// was found. Offscreen, the desktop is 1920x1080, so that the screen is
// painted whole.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

#include "locks/lockgrid.h"
#include "locks/lockkind.h"
#include "locks/lockrules.h"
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

// A teacher lock of set `set` in every slot of the current teacher: each
// line differs between the two sets, so every box changes.
void fillWithLocks(int set) {
    Table& teach = area(u"teach"_s);
    const QString name = teach.text(u"name"_s);
    for (int i = 1; i <= kSlotCount; ++i) {
        const QString n = QString::number(i + 100 * set);
        teach.set(slotFieldAt(Owner::Teacher, i),
                  lockSlotText(lockKind(Owner::Teacher), {u"ว"_s + n, u"ช"_s + n, u"ห"_s + n}, name));
    }
    teach.write();
    chk_pe_te();
}

}  // namespace

class BenchLocks : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { resetSession(); }
    void fullRedraw();
    void lockAdd();

private:
    ScriptedPlatform* m_platform = nullptr;
};

void BenchLocks::initTestCase() {
    if (test::openBenchSchool().isEmpty()) QSKIP("ORDAVIA_BENCH_FOLDER names no generated school");
    m_platform = &static_cast<ScriptedPlatform&>(platform());
}

void BenchLocks::fullRedraw() {
    Table& teach = area(u"teach"_s);
    if (teach.count() < 2) QSKIP("the school has too few teachers: run generate first");
    const std::array<int, 2> teachers{teach.recnos().at(0), teach.recnos().at(1)};
    WriteTransaction w(*session().data);  // never committed: the school stays as generated
    for (int set : {0, 1}) {
        teach.go(teachers[set]);
        fillWithLocks(set);
    }
    teach.go(teachers[0]);
    {
        LockGrid screen(lockKind(Owner::Teacher));
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        const RedrawTimes times = timeRedraws(
            screen, [&](int set) { teach.go(teachers[set]); }, 3);
        qInfo("boxes that change between the two teachers: %d of 294", times.changed);
        QCOMPARE(times.changed, 294);
        qInfo(
            "lock grid full redraw, every box changed (read, draw, layout, repaint): median %.2f ms "
            "(limit 30 ms: %s)",
            times.screen, verdict(times.screen <= 30));
        qInfo("week grid alone, the same boxes drawn and painted: median %.2f ms; ratio %.2f", times.gridOnly,
              times.screen / times.gridOnly);
        QVERIFY(times.screen <= 30);
    }
    w.rollback();
    teach.reread();
}

// Locks added at the free cells of the first teacher, each timed from the F5
// key in the dialog until the grid has drawn the week again; then taken out,
// untimed. The store's write is set against a bare prepared write of the
// same fields, on its own connection, that writes the slot and stores the
// summary values back.
void BenchLocks::lockAdd() {
    Table& teach = area(u"teach"_s);
    teach.first();
    const LockKind& k = lockKind(Owner::Teacher);
    LockGrid screen(k);
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    QStringList added;
    QList<double> ms;
    for (int run = 0; run < 12; ++run) {
        QString code;
        for (int i = 1; i <= kSlotCount && code.isEmpty(); ++i)
            if (isFreeSlot(teach.text(slotFieldAt(Owner::Teacher, i)))) code = slotFieldAt(Owner::Teacher, i).mid(1);
        if (code.isEmpty()) break;
        session().dta(34) = u"ประชุม   "_s;
        QElapsedTimer t;
        m_platform->onNextScreen([&t](QWidget* d) {
            t.start();
            QTest::keyClick(d, Qt::Key_F5);
        });
        const int index = (code.at(0).digitValue() - 1) * 14 + code.mid(1).toInt();
        QTest::mouseClick(screen.grid(), Qt::LeftButton, {}, screen.grid()->boxRect(0, index).center());
        layOut();
        screen.repaint();
        ms << msSince(t);
        added << code;
        QVERIFY(m_platform->messages.isEmpty());
        QCOMPARE(screen.grid()->box(0, index).text, u"ประชุม   "_s);
    }
    QVERIFY(!ms.isEmpty());
    const double add = median(ms.mid(2));
    qInfo("lock add, F5 to the redrawn grid: median %.2f ms (limit 50 ms: %s)", add, verdict(add <= 50));

    // The write alone: the store's lock write against the bare one.
    QList<double> store, bare;
    QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"bare"_s);
    db.setDatabaseName(session().data->file());
    QVERIFY(db.open());
    QSqlQuery(u"PRAGMA journal_mode = DELETE"_s, db).exec();
    QSqlQuery(u"PRAGMA synchronous = FULL"_s, db).exec();
    const QString code = added.first();
    const QStringList fields = summaryFields(Owner::Teacher);
    QStringList sets{u"\"T%1\" = ?"_s.arg(code)};
    for (const QString& f : fields) sets << u"\"%1\" = ?"_s.arg(f);
    QSqlQuery read(db), write(db);
    QVERIFY(read.prepare(u"SELECT * FROM teach WHERE recno = ?"_s));
    QVERIFY(write.prepare(u"UPDATE teach SET %1 WHERE recno = ?"_s.arg(sets.join(u", "_s))));
    const int recno = teach.recno();
    for (int run = 0; run < 22; ++run) {
        teach.reread();
        const QString text = run % 2 ? freeSlot() : lockSlotText(k, {u"อบรม"_s, {}, {}}, teach.text(u"name"_s));
        QElapsedTimer t;
        t.start();
        writeLock(k, run % 2 ? LockAction::Delete : LockAction::Edit, code, teach.text(u"T"_s + code),
                  {u"อบรม"_s, {}, {}});
        if (run >= 2) store << msSince(t);
        teach.reread();
        // The bare form: the summaries made from the week, then the row read
        // and the slot and summaries written in one write transaction.
        t.start();
        Slots grid;
        for (int i = 1; i <= kSlotCount; ++i) grid[i - 1] = teach.text(slotFieldAt(Owner::Teacher, i));
        const QStringList values = summaryValues(*session().data, Owner::Teacher, grid);
        QSqlQuery(u"BEGIN IMMEDIATE"_s, db).exec();
        read.addBindValue(recno);
        read.exec();
        read.next();
        write.addBindValue(text);
        for (const QString& v : values) write.addBindValue(v);
        write.addBindValue(recno);
        write.exec();
        QSqlQuery(u"COMMIT"_s, db).exec();
        read.finish();
        if (run >= 2) bare << msSince(t);
    }
    db.close();
    qInfo(
        "lock write alone (store, summaries rebuilt): median %.2f ms; bare prepared write of the same fields: "
        "median %.2f ms; ratio %.2f",
        median(store), median(bare), median(store) / median(bare));

    // The locks added are taken out.
    for (const QString& at : added) {
        teach.reread();
        writeLock(k, LockAction::Delete, at, teach.text(u"T"_s + at), {});
    }
    QVERIFY(add <= 50);
}

int main(int argc, char** argv) {
    QTemporaryDir dir;
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen" && dir.isValid()) {
        QFile config(dir.filePath(u"desktop.json"_s));
        if (config.open(QIODevice::WriteOnly)) {
            config.write(R"({"screens": [{"name": "desktop", "x": 0, "y": 0, "width": 1920, "height": 1080}]})");
            config.close();
            qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config.fileName()));
        }
    }
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    BenchLocks bench;
    return QTest::qExec(&bench, argc, argv);
}

#include "bench_locks.moc"
