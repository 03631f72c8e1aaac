// Timings of the many-teachers lock screen's rules on a generated school,
// run by hand:
//   ORDAVIA_BENCH_FOLDER=<program folder> QT_QPA_PLATFORM=offscreen bench_batchlocks
// Mark all over every teacher, and the lock batch over every teacher marked
// with the slot free (each teacher its own write transaction, its summaries
// rebuilt), against 120 bare transactions on a connection of its own with the
// store's pragmas, each updating one row by a prepared statement. The locks
// are then cleared by the batch in delete mode and the marks put back, so the
// school is left as it was found.
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

#include "locks/batchkind.h"
#include "locks/batchrules.h"
#include "store/schema.h"
#include "store/session.h"
#include "store/slot.h"
#include "store/table.h"
#include "support/benchschool.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;
using namespace ordavia::test;
using namespace ordavia::locks;

namespace {

// A day-period free in every teacher's week, or empty.
QString freeEverywhere(Table& teach) {
    for (int i = kSlotCount; i >= 1; --i) {
        const QString field = slotFieldAt(Owner::Teacher, i);
        bool free = true;
        for (teach.first(); free && !teach.eof(); teach.next()) free = isFreeSlot(teach.text(field));
        if (free) return field.mid(1);
    }
    return {};
}

}  // namespace

class BenchBatchLocks : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { resetSession(); }
    void markAllAndLockBatch();
};

void BenchBatchLocks::initTestCase() {
    if (test::openBenchSchool().isEmpty()) QSKIP("ORDAVIA_BENCH_FOLDER names no generated school");
}

void BenchBatchLocks::markAllAndLockBatch() {
    const BatchKind& k = batchKind(Owner::Teacher);
    Table& teach = area(u"teach"_s);
    const int teachers = teach.count();
    qInfo("teachers: %d", teachers);
    QStringList marks;
    for (teach.first(); !teach.eof(); teach.next()) marks << teach.text(u"get"_s);
    const QString code = freeEverywhere(teach);
    if (code.isEmpty()) QSKIP("no period is free for every teacher");

    QElapsedTimer t;
    t.start();
    setAllMarks(k, true);
    const double mark = msSince(t);
    qInfo("mark all, %d teachers: %.2f ms (limit 50 ms: %s)", teachers, mark, verdict(mark <= 50));

    int asked = 0;
    const Ask yes = [&asked](const Message&) {
        ++asked;
        return true;
    };
    t.start();
    runLockBatch(k, code, {u"ประชุม"_s, QString(), QString()}, false, yes);
    const double batch = msSince(t);
    QCOMPARE(asked, 0);
    for (teach.first(); !teach.eof(); teach.next()) QCOMPARE(kindOf(teach.text(u"T"_s + code)), u'1');

    // The floor: one bare transaction per teacher, each updating its slot.
    QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"bare"_s);
    db.setDatabaseName(session().data->file());
    QVERIFY(db.open());
    QSqlQuery(u"PRAGMA journal_mode = DELETE"_s, db).exec();
    QSqlQuery(u"PRAGMA synchronous = FULL"_s, db).exec();
    const QVector<int> recnos = teach.recnos();
    QSqlQuery update(db);
    QVERIFY(
        update.prepare(u"UPDATE teach SET \"T%1\" = ? WHERE %2 = ?"_s.arg(code, QString::fromLatin1(kRecnoColumn))));
    QSqlQuery begin(db), commit(db);
    QVERIFY(begin.prepare(u"BEGIN IMMEDIATE"_s));
    QVERIFY(commit.prepare(u"COMMIT"_s));
    teach.first();
    const QString text = teach.text(u"T"_s + code);
    t.start();
    for (int recno : recnos) {
        QVERIFY(begin.exec());
        update.bindValue(0, text);
        update.bindValue(1, recno);
        QVERIFY(update.exec());
        QVERIFY(commit.exec());
    }
    const double bare = msSince(t);
    begin = QSqlQuery();
    commit = QSqlQuery();
    update = QSqlQuery();
    db.close();
    qInfo(
        "lock batch, %d teachers marked, slot free: %.2f ms; %d bare one-row transactions: %.2f ms; ratio %.2f "
        "(limit 1.5: %s)",
        teachers, batch, int(recnos.size()), bare, batch / bare, verdict(batch / bare <= 1.5));

    // The school as it was: the locks cleared, the marks as they stood.
    runLockBatch(k, code, {QString(), QString(), QString()}, true, yes);
    QCOMPARE(asked, teachers);
    setAllMarks(k, false);
    QVector<int> marked;
    int i = 0;
    for (teach.first(); !teach.eof(); teach.next(), ++i)
        if (marks[i].startsWith(u'#')) marked << teach.recno();
    if (!marked.isEmpty()) {
        WriteTransaction w(teach.database());
        for (int recno : marked) {
            teach.go(recno);
            teach.set(u"get"_s, u"#"_s);
            teach.write();
        }
        w.commit();
    }
}

QTEST_MAIN(BenchBatchLocks)
#include "bench_batchlocks.moc"
