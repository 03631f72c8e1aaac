// The global error handler: the error table's messages, the store's own
// failures told in Thai with Retry only where it can help, the Retry/Cancel
// of other codes, and that Retry repeats the failed step, never the next
// one, and that abandoning rolls the action's transaction back; a part of
// the program that cannot be loaded told as such, naming its file.
#include <QCoreApplication>
#include <QDir>
#include <QSqlQuery>
#include <QTest>

#include "fixture.h"
#include "shell/errhnd.h"
#include "store/programmodule.h"
#include "store/session.h"
#include "store/storeerror.h"
#include "store/table.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;

// Makes actions fail on purpose inside runAction and checks three things: its return value, how
// far the steps got, and what the scripted platform was asked to show. Most failures are plain
// StoreErrors thrown from a lambda, while two tests open a real database in a program folder to
// check a retried write and a rollback. Any answer must be given to the scripted platform before
// runAction starts, since the message is answered while the action runs. Qt Test calls a test once
// for each row of its _data partner.
class TestErrhnd : public QObject {
    Q_OBJECT
private slots:
    void table_data();
    void table();
    void storeFailures_data();
    void storeFailures();
    void givenUpWaitEndsQuietly();
    void fullDiskRetriedAfterSpaceIsFreed();
    void missingModuleToldNamingIt();
    void otherCodes_data();
    void otherCodes();
    void abandonRollsBack_data();
    void abandonRollsBack();
    // Qt Test runs this after every data row, failed ones included, so the session one row opened
    // does not carry over to the next.
    void cleanup() { resetSession(); }
};

// Each expected message starts with the code itself. Several titles are a single space, not an
// empty string, and the comparison is exact.
void TestErrhnd::table_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("title");
    QTest::newRow("52") << 52 << u"52 ไม่สามารถดำเนินการได้ เพราะเปิดแฟ้มฐานข้อมูลไม่ได้"_s << u" "_s;
    QTest::newRow("111") << 111 << u"111 ไม่สามารถจัดการเขียนรายการได้  เนื่องจาก Server ไม่ได้ Share Drive แบบ Full"_s
                         << u"เครือข่ายผิดพลาด"_s;
    QTest::newRow("1705") << 1705 << u"1705 ไม่สามารถดำเนินการได้  เพราะมีผู้ใช้ท่านอี่นกำลังใช้แฟ้มข้อมูลอยู่  กด OK กลับไปเมนูเริ่มต้น"_s
                          << u" "_s;
    QTest::newRow("1923") << 1923 << u"1923 โปรแกรมผิดพลาด ขาดฟอร์มหรือรายงาน บางส่วน"_s << u"โปรแกรมผิดพลาด"_s;
    QTest::newRow("2005") << 2005 << u"2005 ไม่สามารถดำเนินการได้  เพราะมีผู้ใช้ท่านอี่นกำลังใช้แฟ้มข้อมูลอยู่  กด OK กลับไปเมนูเริมต้น"_s
                          << u" "_s;
}

// The thrown text "store text" must not reach the user: the whole message is compared, and no row
// contains it. The log shows that the action stopped at the failed step, because "next" would
// appear if runAction had carried on.
void TestErrhnd::table() {
    QFETCH(int, code);
    QFETCH(QString, message);
    QFETCH(QString, title);
    ScriptedPlatform& p = scripted();
    p.answer(Answer::Retry);  // offered no Retry: the answer is not used
    QStringList log;
    const bool done = runAction([&] {
        runStep([&] {
            log << u"step"_s;
            throw StoreError(code, u"store text"_s);
        });
        log << u"next"_s;
    });
    QVERIFY(!done);
    QCOMPARE(log, QStringList{u"step"_s});
    // A failed QCOMPARE returns from the test, so messages[0] is only read below when a message
    // exists.
    QCOMPARE(p.messages.size(), 1);
    QCOMPARE(p.messages[0].text, message);
    QCOMPARE(p.messages[0].title, title);
    QCOMPARE(p.messages[0].icon, Icon::Stop);
    QCOMPARE(p.messages[0].buttons, Buttons::Ok);
    // The long-job notice is cleared first.
    QCOMPARE(p.mainTexts, QStringList{QString()});
}

// In the first three rows the expected message is the handler's own sentence, a line break, and
// then the store's text, which names the file or folder. The retry column drives the expected
// buttons, icon, run count and result together.
void TestErrhnd::storeFailures_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("storeText");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("retry");
    QTest::newRow("no space left")
        << int(StoreError::DiskFull) << u"พื้นที่ว่างในดิสก์ที่เก็บแฟ้ม D:\\DATA\\velmarin.db หมดแล้ว"_s
        << u"9007 ไม่สามารถบันทึกข้อมูลได้ เพราะพื้นที่ว่างในดิสก์หมด กรุณาลบแฟ้มที่ไม่ใช้ออกให้มีที่ว่าง แล้วเลือก ลองใหม่\nพื้นที่ว่างในดิสก์ที่เก็บแฟ้ม D:\\DATA\\velmarin.db หมดแล้ว"_s
        << u"ดิสก์เต็ม"_s << true;
    QTest::newRow("folder that may not be written")
        << int(StoreError::NotWritable) << u"D:\\DATA\\ ไม่อนุญาตให้เขียน"_s
        << u"9008 ไม่สามารถเขียนข้อมูลได้ เพราะโฟลเดอร์หรือแฟ้มข้อมูลไม่อนุญาตให้เขียน กรุณาตรวจสอบสิทธิ์การเขียน (เครื่องแม่ต้อง Share Folder แบบอ่านได้และเขียนได้)\nD:\\DATA\\ ไม่อนุญาตให้เขียน"_s
        << u"เขียนข้อมูลไม่ได้"_s << false;
    QTest::newRow("damaged file")
        << int(StoreError::Damaged) << u"แฟ้ม D:\\DATA\\velmarin.db เสียหาย หรือไม่ใช่แฟ้มฐานข้อมูลของโปรแกรม"_s
        << u"9009 แฟ้มข้อมูลเสียหาย หรือไม่ใช่แฟ้มฐานข้อมูลของโปรแกรม กรุณาเรียกใช้ข้อมูลสำรอง\nแฟ้ม D:\\DATA\\velmarin.db เสียหาย หรือไม่ใช่แฟ้มฐานข้อมูลของโปรแกรม"_s
        << u"แฟ้มข้อมูลเสียหาย"_s << false;
    // The expected message has no second line here: the store's text holds SQL, so the exact
    // comparison fails if any of it leaks through.
    QTest::newRow("engine text and statement kept from the user")
        << int(StoreError::SqlFailure) << u"no such column: nam Unable to execute statement [SELECT nam FROM teach]"_s
        << u"9004 โปรแกรมผิดพลาด อ่านหรือเขียนข้อมูลไม่สำเร็จ กรุณาแจ้งผู้ดูแลโปรแกรม"_s << u"โปรแกรมผิดพลาด"_s << false;
}

void TestErrhnd::storeFailures() {
    QFETCH(int, code);
    QFETCH(QString, storeText);
    QFETCH(QString, message);
    QFETCH(QString, title);
    QFETCH(bool, retry);
    ScriptedPlatform& p = scripted();
    p.answer(Answer::Retry);
    int runs = 0;
    const bool done = runAction([&] {
        runStep([&] {
            // Only the first run throws. With DiskFull, run 1 fails, Retry is taken, run 2 returns
            // normally, and the action counts as done with runs at 2. The other codes offer only
            // OK, so runs stays at 1 and the waiting Retry answer changes nothing.
            if (++runs == 1) throw StoreError(code, storeText);
        });
    });
    QCOMPARE(done, retry);
    QCOMPARE(runs, retry ? 2 : 1);
    QCOMPARE(p.messages.size(), 1);
    QCOMPARE(p.messages[0].text, message);
    QCOMPARE(p.messages[0].title, title);
    QCOMPARE(p.messages[0].buttons, retry ? Buttons::RetryCancel : Buttons::Ok);
    QCOMPARE(p.messages[0].icon, retry ? Icon::Question : Icon::Stop);
}

// A wait the user has already given up needs no further message, yet the action must still report
// false and skip what follows.
void TestErrhnd::givenUpWaitEndsQuietly() {
    ScriptedPlatform& p = scripted();
    QStringList log;
    const bool done = runAction([&] {
        runStep([] { throw StoreError(StoreError::GaveUp, u"เลิกรอ"_s); });
        log << u"next"_s;
    });
    QVERIFY(!done);
    QVERIFY(log.isEmpty());
    QVERIFY(p.messages.isEmpty());
}

void TestErrhnd::missingModuleToldNamingIt() {
    ScriptedPlatform& p = scripted();
    QStringList log;
    const bool done = runAction([&] {
        // No runStep surrounds this call, so runAction itself has to turn the load failure into a
        // message.
        ProgramModule::entry(u"ordavia-no-such-part"_s, "ordavia_entry");
        log << u"next"_s;
    });
    QVERIFY(!done);
    QVERIFY(log.isEmpty());
    QCOMPARE(p.messages.size(), 1);
    // The module is asked for by its bare name, but the message must give the full path beside the
    // program, with the .so ending and native separators.
    const QString file =
        QDir::toNativeSeparators(QCoreApplication::applicationDirPath() + u"/ordavia-no-such-part.so"_s);
    QCOMPARE(p.messages[0].text, u"9011 โปรแกรมผิดพลาด ขาดส่วนประกอบของโปรแกรม กรุณาติดตั้งโปรแกรมใหม่\nไม่พบแฟ้ม "_s + file +
                                     u" หรือแฟ้มนี้ใช้งานไม่ได้"_s);
    QCOMPARE(p.messages[0].title, u"โปรแกรมผิดพลาด"_s);
    QCOMPARE(p.messages[0].buttons, Buttons::Ok);
}

void TestErrhnd::fullDiskRetriedAfterSpaceIsFreed() {
    // The database may grow no further, as on a full disk; the user frees
    // room and chooses Retry, and the write goes through.
    ProgramFolder folder;
    QVERIFY(folder.isValid());
    // Has to come before session().data is dereferenced below.
    openAsServer(folder);
    Database& db = *session().data;
    QSqlQuery pages = db.exec(u"PRAGMA page_count"_s);
    QVERIFY(db.nextRow(pages));
    const int full = pages.value(0).toInt();
    // Ends the read so that its statement does not stay active on the connection during the limit
    // change and the write.
    pages.finish();
    db.exec(u"PRAGMA max_page_count = %1"_s.arg(full));
    ScriptedPlatform& p = scripted();
    p.answer(Answer::Retry);
    int runs = 0;
    const bool done = runAction([&] {
        runStep([&] {
            // Raised before the transaction opens on the second run. With 60 pages, for example,
            // the limit goes from 60 to 6000.
            if (++runs == 2) db.exec(u"PRAGMA max_page_count = %1"_s.arg(full * 100));
            // The transaction belongs to the step, so the exception destroys it and the retry
            // begins a new one instead of continuing a half-done write.
            WriteTransaction w(db);
            // 50 rows of 200 characters make 10,000 characters, so that the inserts outgrow the
            // room left in existing pages.
            for (int i = 0; i < 50; ++i) db.exec(u"INSERT INTO prtemp1 (ln1) VALUES (?)"_s, {QString(200, u'x')});
            w.commit();
        });
    });
    QVERIFY(done);
    QCOMPARE(runs, 2);
    QCOMPARE(p.messages.size(), 1);
    QVERIFY(p.messages[0].text.startsWith(u"9007 ไม่สามารถบันทึกข้อมูลได้ เพราะพื้นที่ว่างในดิสก์หมด"_s));
    QVERIFY(p.messages[0].text.contains(u"velmarin.db"_s));
    QCOMPARE(p.messages[0].buttons, Buttons::RetryCancel);
}

// The log tells the outcomes apart: a Retry that wrongly moved on would give "first fails",
// "second", without "first" between them.
void TestErrhnd::otherCodes_data() {
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<bool>("done");
    QTest::newRow("retry repeats the failed step")
        << Answer::Retry << QStringList{u"first fails"_s, u"first"_s, u"second"_s} << true;
    QTest::newRow("cancel abandons") << Answer::Cancel << QStringList{u"first fails"_s} << false;
}

void TestErrhnd::otherCodes() {
    QFETCH(Answer, answer);
    QFETCH(QStringList, log);
    QFETCH(bool, done);
    ScriptedPlatform& p = scripted();
    p.answer(answer);
    QStringList got;
    bool failed = false;
    const bool completed = runAction([&] {
        runStep([&] {
            // The flag lives outside the step, so it survives the repeat: run 1 sets it and
            // throws, run 2 passes over the throw and logs "first".
            if (!failed) {
                failed = true;
                got << u"first fails"_s;
                throw StoreError(4242, u"disk is full"_s);
            }
            got << u"first"_s;
        });
        runStep([&] { got << u"second"_s; });
    });
    QCOMPARE(completed, done);
    QCOMPARE(got, log);
    QCOMPARE(p.messages.size(), 1);
    // 4242 has no message of its own, so the code and the store's text are shown as they are.
    QCOMPARE(p.messages[0].text, u"4242 disk is full"_s);
    QCOMPARE(p.messages[0].title, u" "_s);
    QCOMPARE(p.messages[0].icon, Icon::Question);
    QCOMPARE(p.messages[0].buttons, Buttons::RetryCancel);
}

void TestErrhnd::abandonRollsBack_data() {
    QTest::addColumn<bool>("stepInsideTransaction");
    QTest::newRow("failure of the action's own write") << false;
    QTest::newRow("failure of a step inside the action's transaction") << true;
}

// The record is changed and written before the failure, so there is something to undo. Both
// branches throw, so commit is never reached and the rollback depends on w being destroyed as the
// exception leaves the action.
void TestErrhnd::abandonRollsBack() {
    QFETCH(bool, stepInsideTransaction);
    ProgramFolder folder;
    QVERIFY(folder.isValid());
    openAsServer(folder);
    ScriptedPlatform& p = scripted();
    p.answer(Answer::Cancel);
    const bool done = runAction([&] {
        WriteTransaction w(*session().data);
        Table& teach = area(u"teach"_s);
        teach.set(u"name"_s, u"เปลี่ยนแล้ว"_s);
        teach.write();
        auto fail = [] { throw StoreError(StoreError::SqlFailure, u"failed"_s); };
        // Through runStep, the abandonment must still travel out past w; the direct call leaves as
        // the plain StoreError.
        if (stepInsideTransaction)
            runStep(fail);
        else
            fail();
        w.commit();
    });
    QVERIFY(!done);
    // One question, asked once the transaction was gone.
    QCOMPARE(p.messages.size(), 1);
    // Shows that the transaction has ended; the stored name below shows that it ended without
    // keeping the change.
    QVERIFY(!session().data->inWrite());
    QCOMPARE(folder.value(u"teach"_s, 1, u"name"_s).toString().trimmed(), u"เริ่มต้น"_s);
}

// Creates the application object that applicationDirPath() relies on in missingModuleToldNamingIt.
QTEST_MAIN(TestErrhnd)
#include "test_errhnd.moc"
