// Write transactions: all or nothing, nested ones join, try-once is refused
// while another computer writes, and a waiting write is granted when the
// other one ends; the stamps of one moment look at the data once.

#include <QElapsedTimer>
#include <QTest>
#include <future>
#include <stdexcept>
#include <thread>

#include "damage.h"
#include "store/storeerror.h"
#include "store/summary.h"
#include "store/text.h"
#include "storefixture.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;
using namespace ordavia::test;

namespace {

// Exactly 41 characters, the width T101 is compared at when blank; the first test checks this
// length before it uses the text, so an edit has to keep it.
const QString kLesson = u"MATH     1/1      111      7เริ่มต้น     "_s;

// Reads through the connection it is given, so one record can be asked for as the writer sees it
// and as another computer does. The text comes back at its field's full width, which is why
// expected values are padded.
QString storedText(Database& db, const QString& table, int recno, const QString& field) {
    return storedRow(db, table, recno).text(field);
}

}  // namespace

class TestTransaction : public QObject {
    Q_OBJECT

private slots:
    void failureMidwayLeavesNothingWritten();
    void nestedTransactionJoinsTheOuter_data();
    void nestedTransactionJoinsTheOuter();
    void tryOnceIsRefusedWhileAnotherWrites();
    void waitingWriteIsGrantedWhenTheOtherEnds();
    void readWaitingForAnExclusiveHoldShowsTheWait();
    void givingUpAWaitRaises_data();
    void givingUpAWaitRaises();
    void summariesNeedTheCallersTransaction();
    void rolledBackWriteKeepsTheEditAndTheStoredSnapshot();
    void stampsOfAMomentTakeOneLookAtTheData();
};

void TestTransaction::failureMidwayLeavesNothingWritten() {
    ProgramFolder folder;
    Table& teach = area(u"teach"_s);
    Table& stud = area(u"stud"_s);
    const int teacher = teach.recno();
    const int group = stud.recno();
    QCOMPARE(kLesson.size(), 41);
    try {
        WriteTransaction w(folder.data());
        teach.set(u"T101"_s, kLesson);
        teach.write();
        // Runs inside the same transaction, so what it stores in the teacher's summary fields has
        // to vanish together with the lesson.
        chk_pe_te();
        stud.set(u"note_st"_s, u"ครึ่งทาง"_s);
        stud.write();
        // Thrown before any commit: leaving the scope destroys w, and that alone has to undo the
        // writes to both tables.
        throw std::runtime_error("the third table could not be written");
    } catch (const std::runtime_error&) {
    }
    QVERIFY(!folder.data().inWrite());
    auto other = folder.otherComputer();
    // The second connection shows what other computers find in the file, the first that the
    // writer's own view has gone back as well.
    for (Database* db : {&folder.data(), other.get()}) {
        QCOMPARE(storedText(*db, u"teach"_s, teacher, u"T101"_s), QString(41, u' '));
        QCOMPARE(storedText(*db, u"teach"_s, teacher, u"sumte"_s), u"0 "_s);
        QCOMPARE(storedText(*db, u"teach"_s, teacher, u"T1"_s), QString(55, u' '));
        QCOMPARE(storedText(*db, u"stud"_s, group, u"note_st"_s), pad(starterNote(), 110));
    }
}

// Three inner endings times two outer ones make six rows. Only the outer ending decides what is
// stored; "dropped" matches neither branch of the test, so there the nested transaction simply
// goes out of scope.
void TestTransaction::nestedTransactionJoinsTheOuter_data() {
    QTest::addColumn<QString>("inner");
    QTest::addColumn<bool>("outerCommits");
    for (const char* inner : {"commit", "rollback", "dropped"}) {
        QTest::addRow("inner %s, outer commits", inner) << QString::fromLatin1(inner) << true;
        QTest::addRow("inner %s, outer rolls back", inner) << QString::fromLatin1(inner) << false;
    }
}

void TestTransaction::nestedTransactionJoinsTheOuter() {
    QFETCH(QString, inner);
    QFETCH(bool, outerCommits);
    ProgramFolder folder;
    auto other = folder.otherComputer();
    Table& room = area(u"room"_s);
    const int recno = room.recno();
    const QString note = u"ห้องใหม่"_s;
    {
        WriteTransaction outer(folder.data());
        {
            // The connection is already in a write, so this one joins it and is granted at once
            // instead of waiting for a lock its own thread holds.
            WriteTransaction nested(folder.data());
            QVERIFY(nested.joined());
            QVERIFY(nested.granted());
            room.set(u"note_ro"_s, note);
            room.write();
            if (inner == u"commit")
                nested.commit();
            else if (inner == u"rollback")
                nested.rollback();
        }
        // The outer write still holds the lock and nothing is visible yet.
        QVERIFY(folder.data().inWrite());
        QCOMPARE(storedText(*other, u"room"_s, recno, u"note_ro"_s), pad(starterNote(), 110));
        // TryOnce matters here: the default mode would wait for the outer write, which cannot end
        // while this same thread is waiting.
        WriteTransaction refused(*other, WriteTransaction::Mode::TryOnce);
        QVERIFY(!refused.granted());
        // Without the commit, the end of the block rolls the outer write back, and the nested
        // commit goes with it.
        if (outerCommits) outer.commit();
    }
    QVERIFY(!folder.data().inWrite());
    QCOMPARE(storedText(*other, u"room"_s, recno, u"note_ro"_s), pad(outerCommits ? note : starterNote(), 110));
}

void TestTransaction::tryOnceIsRefusedWhileAnotherWrites() {
    ProgramFolder folder;
    auto other = folder.otherComputer();
    Table& room = area(u"room"_s);
    {
        WriteTransaction holder(*other);
        WriteTransaction tried(folder.data(), WriteTransaction::Mode::TryOnce);
        QVERIFY(!tried.granted());
        QVERIFY(!folder.data().inWrite());
        // Without the lock nothing may be written.
        room.set(u"note_ro"_s, u"ไม่ได้"_s);
        // The refusal must come as an error with its own code. It leaves the edit in the work
        // area, which the write further down relies on.
        try {
            room.write();
            QFAIL("a write without its transaction was stored");
        } catch (const StoreError& e) {
            QCOMPARE(e.code(), int(StoreError::NotInTransaction));
        }
        holder.commit();
    }
    // The holder has gone with its block, so the same single try now gets the lock.
    WriteTransaction again(folder.data(), WriteTransaction::Mode::TryOnce);
    QVERIFY(again.granted());
    // There is no second set: this stores the edit that was refused above.
    room.write();
    again.commit();
    QCOMPARE(storedText(*other, u"room"_s, room.recno(), u"note_ro"_s), pad(u"ไม่ได้"_s, 110));
}

// A thread with its own connection plays the other computer. It holds the lock for 400 ms while
// the main thread asks for a write in the default, waiting mode.
void TestTransaction::waitingWriteIsGrantedWhenTheOtherEnds() {
    ProgramFolder folder;
    const QString file = folder.dataFile();
    std::promise<void> holding;
    std::thread otherComputer([&file, &holding] {
        auto db = Database::open(file, Folder::Data);
        {
            WriteTransaction w(*db);
            // Signalled only once the lock is held; the main thread waits for this, so its own
            // write cannot get in first.
            holding.set_value();
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            w.commit();
        }
    });
    holding.get_future().wait();
    QList<bool> waits;
    // Repeated notices of one state are folded together: true, true, false is kept as true, false.
    // The number of notices depends on timing, their order does not.
    Database::setWaitHook([&waits](bool waiting) {
        if (waits.isEmpty() || waits.last() != waiting) waits << waiting;
    });
    QElapsedTimer timer;
    timer.start();
    {
        WriteTransaction w(folder.data());
        QVERIFY(w.granted());
        // Less than the 400 ms of the hold, because the timer starts a little after the lock was
        // taken.
        QVERIFY(timer.elapsed() >= 300);
        w.commit();
    }
    // The hook refers to the local list, so it is taken off while that list still exists.
    Database::setWaitHook({});
    otherComputer.join();
    QCOMPARE(waits, (QList<bool>{true, false}));
}

void TestTransaction::readWaitingForAnExclusiveHoldShowsTheWait() {
    ProgramFolder folder;
    Table& teach = area(u"teach"_s);
    ExclusiveHolder other(folder.dataFile(), std::chrono::seconds(3));
    QList<bool> waits;
    int notices = 0;
    Database::setWaitHook([&](bool waiting) {
        if (waits.isEmpty() || waits.last() != waiting) waits << waiting;
        // The other computer commits while this one is told of the wait.
        if (waiting && ++notices == 2) other.release();
    });
    QElapsedTimer timer;
    timer.start();
    teach.requery();
    Database::setWaitHook({});
    QCOMPARE(waits, (QList<bool>{true, false}));
    QCOMPARE(teach.count(), 1);
    // Under the holder's three seconds, so it was the release that let the read go on.
    QVERIFY(timer.elapsed() < 2500);
}

void TestTransaction::givingUpAWaitRaises_data() {
    QTest::addColumn<bool>("write");
    QTest::newRow("a read") << false;
    QTest::newRow("a write") << true;
}

void TestTransaction::givingUpAWaitRaises() {
    QFETCH(bool, write);
    ProgramFolder folder;
    Table& room = area(u"room"_s);
    ExclusiveHolder other(folder.dataFile(), std::chrono::seconds(3));
    QList<bool> waits;
    // Each notice is kept here, repeats included, since the give-up hook counts them.
    Database::setWaitHook([&waits](bool waiting) { waits << waiting; });
    // Gives up after two notices, so at least one retry comes before the error.
    Database::setGiveUpHook([&waits] { return waits.size() >= 2; });
    QElapsedTimer timer;
    timer.start();
    try {
        if (write) {
            WriteTransaction w(folder.data());
            QFAIL("the write was granted");
        } else {
            room.requery();
            QFAIL("the read went on");
        }
    } catch (const StoreError& e) {
        QCOMPARE(e.code(), int(StoreError::GaveUp));
    }
    Database::setWaitHook({});
    Database::setGiveUpHook({});
    QVERIFY(timer.elapsed() < 2500);
    // A wait that is given up is still reported as ended; otherwise a wait display would stay on.
    QCOMPARE(waits.last(), false);
    QVERIFY(!folder.data().inWrite());
}

void TestTransaction::summariesNeedTheCallersTransaction() {
    ProgramFolder folder;
    Table& teach = area(u"teach"_s);
    // Changes only the work area's copy; with no transaction open, nothing of it is in the store.
    teach.set(u"T101"_s, kLesson);
    try {
        chk_pe_te();
        QFAIL("the summary was written outside a transaction");
    } catch (const StoreError& e) {
        QCOMPARE(e.code(), int(StoreError::NotInTransaction));
    }
    QCOMPARE(storedText(folder.data(), u"teach"_s, teach.recno(), u"T1"_s), QString(55, u' '));
}

void TestTransaction::rolledBackWriteKeepsTheEditAndTheStoredSnapshot() {
    // After a rolled-back write the screen still holds the user's edit, and
    // what counts as read is again what the store holds: the edit can be
    // written again and another computer's later change is still caught.
    ProgramFolder folder;
    Table& teach = area(u"teach"_s);
    const QString before = teach.text(u"note_te"_s);
    {
        WriteTransaction w(folder.data());
        teach.set(u"note_te"_s, u"บันทึกใหม่"_s);
        teach.write();
        w.rollback();
    }
    QCOMPARE(storedText(folder.data(), u"teach"_s, teach.recno(), u"note_te"_s), before);
    QVERIFY(teach.dirty());
    // Had the rolled-back write left its own text as what counts as read, the record would now
    // seem changed by someone else.
    QVERIFY(teach.unchangedSinceRead());
    {
        WriteTransaction w(folder.data());
        // Writes the edit kept from the rolled-back attempt, without setting it again; only after
        // this commit is the record no longer dirty.
        teach.write();
        w.commit();
    }
    QCOMPARE(alltrim(storedText(folder.data(), u"teach"_s, teach.recno(), u"note_te"_s)), u"บันทึกใหม่"_s);
    QVERIFY(!teach.dirty());
}

// Four steps in order: a foreign commit inside a moment, an own change inside it, a moment within
// the moment, and a foreign commit after it. Each stamp is compared with the one before.
void TestTransaction::stampsOfAMomentTakeOneLookAtTheData() {
    ProgramFolder folder;
    Database& data = folder.data();
    auto other = folder.otherComputer();
    // Writes by plain SQL on whichever connection it is given, past the work areas, so that only
    // the stamps can tell of the change.
    const auto note = [](Database& db, const QString& text) {
        WriteTransaction w(db);
        db.run(u"UPDATE \"room\" SET \"note_ro\" = ?"_s, {text});
        w.commit();
    };
    const DataStamp before = data.dataStamp({u"room"_s});
    DataStamp inside, own;
    {
        Database::StampMoment moment(data);
        QCOMPARE(data.dataStamp({u"room"_s}), before);
        // Another computer's commit during the moment is not looked for...
        note(*other, u"อีกเครื่อง"_s);
        inside = data.dataStamp({u"room"_s});
        // The other computer's commit is already in the file by now, yet the stamp stays equal
        // because the look was taken earlier.
        QCOMPARE(inside, before);
        // ...but this connection's own change counts at once.
        note(data, u"เครื่องนี้"_s);
        own = data.dataStamp({u"room"_s});
        QVERIFY(!(own == before));
        {
            // A moment inside another holds the same look.
            Database::StampMoment inner(data);
            QCOMPARE(data.dataStamp({u"room"_s}), own);
        }
        // Asked again after the inner moment has ended, since its end must not end the outer one.
        QCOMPARE(data.dataStamp({u"room"_s}), own);
    }
    note(*other, u"อีกครั้ง"_s);
    // Once the moment has gone, the next stamp looks at the data again.
    QVERIFY(!(data.dataStamp({u"room"_s}) == own));
    // Two stamps with no change between them are equal, so the difference found above comes from
    // the commit and not from looking again.
    const DataStamp after = data.dataStamp({u"room"_s});
    QCOMPARE(data.dataStamp({u"room"_s}), after);
}

QTEST_GUILESS_MAIN(TestTransaction)
#include "test_transaction.moc"
