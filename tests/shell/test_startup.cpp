// Start-up through the real steps and screens, with the scripted platform:
// the refusals in their order, the window fitted once, the first-run screen,
// the school-name confirmation and the hand-over to the login screen; and a
// start on data that a killed writer, a damaged file or another computer's
// long hold left behind.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QLockFile>
#include <QRadioButton>
#include <QTest>

#include "fixture.h"
#include "shell/firstrunscreen.h"
#include "shell/geometryscreen.h"
#include "shell/hooks.h"
#include "shell/mainwindow.h"
#include "shell/runstate.h"
#include "shell/startup.h"
#include "store/session.h"
#include "store/starter.h"
#include "store/table.h"
#include "tests/store/damage.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;

namespace {

// Runs Startup against temporary program folders and checks messages, window, login and stored
// rows. A test prepares a folder, usually with setServerMode(), scripts screen size and answers,
// and then calls run(). init() replaces the login screen with a hook that counts its calls and
// returns m_loginAnswer; cleanup() closes the session so that the files can be read back. Tests
// that start twice call both themselves in between. The two screen tests near the end open their
// screens directly, without Startup.
const QString kSchool = ProgramFolder::settings().school;
const QString kFirstTitle = u"ติดตั้งและเข้าทำงานครั้งแรก กรุณาตรวจสอบชื่อโรงเรียน"_s;
const QString kAgainTitle = u"อีกครั้ง! ติดตั้งและเข้าทำงานครั้งแรก กรุณาตรวจสอบชื่อโรงเรียน"_s;
const QString kServerNotice =
    u"การเชื่อมต่อสำเร็จ เป็นเครื่องแม่ (Server) ในระบบเครือข่าย (Lan) หรือ ทำงานเครื่องนี้เครื่องเดียว (Stand Alone)"_s;

// The values ending in Database spoil the shared data file, those beginning with Local the
// computer's own file. The two groups are refused with different texts and leave different modes
// behind.
enum class Setup {
    SecondCopy,
    Hyphen,
    Screen1000,
    Screen576,
    MissingDatabase,
    DamagedDatabase,
    EmptyDatabase,
    CutShortDatabase,
    LockFileUnopenable,
    LocalMissing,
    LocalEmpty,
    LocalCutShort,
    LocalDamaged,
    LocalWithoutMysystem,
    Version607,
    Unreachable,
    SchoolCancel
};

// A computer that has been set up as the server of its own folder.
QByteArray bytesOf(const QString& file) {
    QFile f(file);
    // A file that cannot be opened gives the same empty result as an empty one. The
    // before-and-after comparison in refusals() therefore cannot notice a missing file being
    // created, and existence is checked separately there.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

// Without this row type_com stays 0 and the start opens the first-run screen, as firstRunServer()
// relies on. Call it before run(), and before any test-specific change to the same row, which it
// would overwrite.
void setServerMode(const ProgramFolder& folder) {
    folder.setRow(u"mysystem"_s, 1,
                  {{u"type_com"_s, 1},
                   {u"com_name"_s, u"PC01"_s},
                   {u"run_name"_s, folder.dataPath()},
                   {u"login_from"_s, u"PC01"_s}});
}

}  // namespace

Q_DECLARE_METATYPE(Setup)

class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void refusals_data();
    void refusals();
    void singleCopyRefusal_data();
    void singleCopyRefusal();
    void startAfterAKilledWriter();
    void startRemovesLeftoversOfKilledJobs();
    void startWaitsForDataHeldLong_data();
    void startWaitsForDataHeldLong();
    void schoolConfirmation();
    void windowFittedOnce();
    void windowOfAnEarlierBuildsFile_data();
    void windowOfAnEarlierBuildsFile();
    void firstRunServer();
    void firstRunCancelled();
    void workstationScreen_data();
    void workstationScreen();
    void workstationStart();
    void monitorScreen();

private:
    bool run(const ProgramFolder& folder);
    int m_logins = 0;
    bool m_loginAnswer = false;
    std::unique_ptr<MainWindow> m_window;
};

// Also called in the middle of tests to begin another start. It sets m_loginAnswer back to false,
// so a test that wants the login to succeed must set it again afterwards.
void TestStartup::init() {
    m_logins = 0;
    m_loginAnswer = false;
    freshRun();
    screenHooks().login = [this] {
        ++m_logins;
        return m_loginAnswer;
    };
    m_window = std::make_unique<MainWindow>();
}

// Tests call this themselves before reading the folder, and Qt Test calls it once more at the end,
// so it must bear being run twice. Letting go of singleCopy allows the same process to start again
// on the same folder. The window is gone afterwards, so run() needs a new init() first.
void TestStartup::cleanup() {
    runState().singleCopy.reset();
    resetSession();
    m_window.reset();
}

// Startup exists only for this call, while the session and the window outlive it for the checks.
// Tests that expect true set m_loginAnswer first, as the result of the login hook decides the end
// of a start that was not refused.
bool TestStartup::run(const ProgramFolder& folder) {
    Startup startup(folder.path(), *m_window);
    return startup.run();
}

void TestStartup::refusals_data() {
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QStringList>("messages");
    // The type_com expected in the file afterwards. 1 means the server mode survived; 0 means it
    // was taken back, so that the next start asks for the set-up again. -1 means the local file is
    // itself unusable, and its bytes are compared instead.
    QTest::addColumn<int>("modeAfter");
    QTest::newRow("second copy") << Setup::SecondCopy
                                 << QStringList{u"ไม่อนุญาตให้เรียกใช้โปรแกรมซ้ำ ! กรุณาตรวจสอบที่ Taskbar"_s} << 1;
    QTest::newRow("program folder with a hyphen")
        << Setup::Hyphen
        << QStringList{
               u"    โฟลเดอร์โปรแกรม ต้องเป็นภาษาอังกฤษ ห้ามเป็นภาษาไทย ห้ามมีเว้นวรรค ห้ามมีอักษรคณิตศาตร์ อาจมี \"ตัวเลข\" หรือ \"_\" ผสมอยู่ได้"_s,
               u"    หากติดตั้งโปรแกรมเป็น โฟลเดอร์ X:\\VOMEK610 เมื่อ X แทน ไดร์ฟ C หรือ ไดร์ฟ D หรือ ไดร์ฟ ... จะไม่ค่อยมีปัญหาสำรองข้อมูล และ เรียกใช้ข้อมูลสำรอง"_s}
        << 1;
    // One row is too narrow and the other too low, so each dimension is refused by itself.
    const QString screen = u"ไม่สามารถทำงานได้ ต้องกำหนดขนาดหน้าจอเป็น 1024 X 768 เป็นอย่างต่ำ)"_s;
    QTest::newRow("screen 1000x768") << Setup::Screen1000 << QStringList{screen} << 1;
    QTest::newRow("screen 1024x576") << Setup::Screen576 << QStringList{screen} << 1;
    QTest::newRow("missing database") << Setup::MissingDatabase << QStringList{u"ไม่สามารถทำงานได้ ขาดแฟ้มฐานข้อมูลบางแฟ้ม"_s}
                                      << 0;
    QTest::newRow("data file damaged")
        << Setup::DamagedDatabase
        << QStringList{u"ไม่สามารถทำงานได้ แฟ้มฐานข้อมูล <data>velmarin.db เสียหาย หรือไม่ใช่แฟ้มฐานข้อมูลของโปรแกรม กรุณานำแฟ้มข้อมูลสำรองมาวางแทนแฟ้มนี้ แล้วเข้าโปรแกรมอีกครั้ง"_s}
        << 1;
    QTest::newRow("data file empty")
        << Setup::EmptyDatabase
        << QStringList{u"ไม่สามารถทำงานได้ แฟ้มฐานข้อมูล <data>velmarin.db เป็นแฟ้มว่าง (ขนาด 0 ไบต์) กรุณานำแฟ้มข้อมูลสำรองมาวางแทนแฟ้มนี้ แล้วเข้าโปรแกรมอีกครั้ง"_s}
        << 1;
    QTest::newRow("data file cut short")
        << Setup::CutShortDatabase
        << QStringList{u"ไม่สามารถทำงานได้ แฟ้มฐานข้อมูล <data>velmarin.db ถูกตัดสั้น ข้อมูลท้ายแฟ้มหายไป กรุณานำแฟ้มข้อมูลสำรองมาวางแทนแฟ้มนี้ แล้วเข้าโปรแกรมอีกครั้ง"_s}
        << 1;
    // This computer's own file: refused naming it, and left as it was.
    const QString local =
        u"ไม่สามารถทำงานได้ แฟ้มข้อมูลของเครื่องนี้ <local> %1 กรุณานำสำเนาของแฟ้มนี้มาวางแทน หรือติดตั้งโปรแกรมเครื่องนี้ใหม่ แล้วเข้าโปรแกรมอีกครั้ง"_s;
    QTest::newRow("local file missing") << Setup::LocalMissing << QStringList{local.arg(u"ไม่มีอยู่ในโฟลเดอร์โปรแกรม"_s)}
                                        << -1;
    QTest::newRow("local file empty") << Setup::LocalEmpty << QStringList{local.arg(u"เป็นแฟ้มว่าง (ขนาด 0 ไบต์)"_s)} << -1;
    QTest::newRow("local file cut short")
        << Setup::LocalCutShort << QStringList{local.arg(u"ถูกตัดสั้น ข้อมูลท้ายแฟ้มหายไป"_s)} << -1;
    QTest::newRow("local file damaged") << Setup::LocalDamaged
                                        << QStringList{local.arg(u"เสียหาย หรือไม่ใช่แฟ้มฐานข้อมูลของโปรแกรม"_s)} << -1;
    QTest::newRow("local file without mysystem")
        << Setup::LocalWithoutMysystem << QStringList{local.arg(u"ไม่มีแฟ้ม mysystem ที่เก็บวิธีการทำงานของเครื่องนี้"_s)} << -1;
    // No other user: the folder's lock file cannot be opened at all.
    QTest::newRow("lock file of the data folder unusable")
        << Setup::LockFileUnopenable << QStringList{u"1002 ไม่สามารถดำเนินการได้  เพราะ INPUT/OUTPUT มีปัญหา"_s} << 1;
    QTest::newRow("data version 6.07")
        << Setup::Version607
        << QStringList{u"ข้อมูลในเครื่องแม่ (Server) คือ เวอร์ชั่น  6.07 กรุณาติดตั้งโปรแกรมเครื่องลูก (Workstation) ให้ตรงกับเวอร์ชั่นเครื่องแม่"_s}
        << 1;
    QTest::newRow("server not reached")
        << Setup::Unreachable << QStringList{u"การเชื่อมต่อไม่สำเร็จ กรุณาตรวจสอบระบบเครือข่าย (Lan) และเข้าโปรแกรมอีกครั้ง"_s}
        << 0;
    // Not an error text: the one message is the question showing the school's name, and the Cancel
    // scripted for this row is what ends the start.
    QTest::newRow("school name cancelled") << Setup::SchoolCancel << QStringList{kSchool} << 1;
}

void TestStartup::refusals() {
    QFETCH(Setup, setup);
    QFETCH(QStringList, messages);
    QFETCH(int, modeAfter);
    // Declared before folder, so it is destroyed after it; the hyphen row's program folder lies
    // inside.
    QTemporaryDir base(QDir::tempPath() + u"/ordavia_XXXXXX"_s);
    const bool hyphen = setup == Setup::Hyphen;
    ProgramFolder folder(hyphen ? base.path() + u"/my-school"_s : QString());
    QVERIFY(folder.isValid());
    setServerMode(folder);
    ScriptedPlatform& p = scripted();
    // Creating the object takes no lock. Only the SecondCopy row locks it, and the path has to be
    // the one the program uses, or the start would not meet the lock.
    QLockFile running(folder.path() + u"ordavia_Event.lock"_s);
    switch (setup) {
        case Setup::SecondCopy:
            QVERIFY(running.tryLock(0));
            break;
        case Setup::Screen1000:
            p.screen = QSize(1000, 768);
            break;
        case Setup::Screen576:
            p.screen = QSize(1024, 576);
            break;
        case Setup::MissingDatabase:
            QVERIFY(QFile::remove(folder.dataPath() + u"velmarin.db"_s));
            break;
        case Setup::DamagedDatabase: {
            QFile f(folder.dataPath() + u"velmarin.db"_s);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // 32 bytes repeated 100 times make 3200 bytes of plain text. The file is not empty,
            // but it has text where a database header belongs, which keeps this case apart from
            // the empty one.
            f.write(QByteArray("written over by another program\n").repeated(100));
            break;
        }
        case Setup::EmptyDatabase:
            QVERIFY(QFile(folder.dataPath() + u"velmarin.db"_s).resize(0));
            break;
        case Setup::CutShortDatabase: {
            // Whole pages gone from the end, as a copy that stopped midway leaves it.
            QFile f(folder.dataPath() + u"velmarin.db"_s);
            // Integer division drops to whole pages: 41 pages of 4096 bytes give 41 / 2 = 20, so
            // 81920 bytes stay. The header survives and still counts the old number of pages,
            // which is how the loss can be noticed.
            QVERIFY(f.resize(f.size() / 4096 / 2 * 4096));
            break;
        }
        case Setup::LockFileUnopenable:
            // A directory under the lock file's name cannot be opened as a file, whatever rights
            // the test runs with.
            QVERIFY(QDir().mkpath(folder.dataPath() + u"velmarin.lock"_s));
            break;
        case Setup::LocalMissing:
            QVERIFY(QFile::remove(folder.localFile()));
            break;
        case Setup::LocalEmpty:
            QVERIFY(QFile(folder.localFile()).resize(0));
            break;
        case Setup::LocalCutShort: {
            QFile f(folder.localFile());
            // The file needs at least two pages for this: a single page would come out as 0 bytes
            // and repeat the LocalEmpty case.
            QVERIFY(f.resize(f.size() / 4096 / 2 * 4096));
            break;
        }
        case Setup::LocalDamaged: {
            QFile f(folder.localFile());
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(QByteArray("written over by another program\n").repeated(100));
            break;
        }
        case Setup::LocalWithoutMysystem:
            // The file remains a sound database with its other tables, so neither the empty nor
            // the damaged check applies and only the missing table can be the reason.
            folder.openLocal()->exec(u"DROP TABLE mysystem"_s);
            break;
        case Setup::Version607:
            folder.setRow(u"open_kv"_s, 1, {{u"version"_s, 6.07}});
            break;
        case Setup::Unreachable:
            // Overwrites the server row written above with a workstation's. The stored mode thus
            // starts at 2 here, and the expected 0 shows that a failed connection takes it back.
            folder.setRow(
                u"mysystem"_s, 1,
                {{u"type_com"_s, 2}, {u"com_name"_s, u"NOSUCHSERVER"_s}, {u"run_name"_s, u"D:\\VOMEK610\\DATA\\"_s}});
            break;
        case Setup::SchoolCancel:
            p.answer(Answer::Cancel);
            break;
        case Setup::Hyphen:
            break;
    }
    // Read after the switch has spoiled the file and before the start touches it, so the later
    // comparison is with the spoiled state.
    const QByteArray localBefore = bytesOf(folder.localFile());
    QVERIFY(!run(folder));
    // The tables are built before any folder exists, so they carry <data> and <local> as marks;
    // the real paths go in here, written as the platform writes them.
    for (QString& m : messages) {
        m.replace(u"<data>"_s, QDir::toNativeSeparators(folder.dataPath()));
        m.replace(u"<local>"_s, QDir::toNativeSeparators(folder.localFile()));
    }
    QCOMPARE(p.texts(), messages);
    // Warnings pass unchecked. Any other message must be a question in the SchoolCancel row and a
    // stop in the rest.
    for (const Message& m : p.messages)
        if (m.icon != Icon::Warning) QCOMPARE(m.icon, setup == Setup::SchoolCancel ? Icon::Question : Icon::Stop);
    if (modeAfter < 0) {
        for (const Message& m : p.messages) QCOMPARE(m.title, u"การเปิดแฟ้มข้อมูลใช้งานผิดพลาด"_s);
        // Opening a database can create the file. The start must not do that here, or a later
        // start would find an empty file instead of a missing one.
        QCOMPARE(QFileInfo::exists(folder.localFile()), setup != Setup::LocalMissing);
    }
    QCOMPARE(m_logins, 0);
    resetSession();
    // A file this computer cannot use is left as it was found.
    if (modeAfter < 0) {
        QCOMPARE(bytesOf(folder.localFile()), localBefore);
        return;
    }
    QCOMPARE(folder.value(u"mysystem"_s, 1, u"type_com"_s).toInt(), modeAfter);
    if (setup == Setup::SecondCopy) QVERIFY(running.isLocked());  // the running copy keeps its hold
    // After Cancel the marker is still stored, so the name has yet to be confirmed. In
    // schoolConfirmation() the same field is empty once both questions were answered with Ok.
    if (setup == Setup::SchoolCancel)
        QVERIFY(folder.value(u"prtemp2"_s, 1, u"ln1"_s).toString().startsWith(firstStartMarker()));
}

void TestStartup::singleCopyRefusal_data() {
    QTest::addColumn<int>("error");
    QTest::addColumn<qint64>("bytesFree");
    QTest::addColumn<QString>("message");
    QTest::newRow("another copy runs") << int(QLockFile::LockFailedError) << (qint64(1) << 30)
                                       << u"ไม่อนุญาตให้เรียกใช้โปรแกรมซ้ำ ! กรุณาตรวจสอบที่ Taskbar"_s;
    QTest::newRow("folder may not be written")
        << int(QLockFile::PermissionError) << (qint64(1) << 30)
        << u"ไม่สามารถทำงานได้ เพราะโฟลเดอร์โปรแกรม <folder> ไม่อนุญาตให้เขียน กรุณาตรวจสอบสิทธิ์การเขียนของโฟลเดอร์นี้"_s;
    // The same error code as in the row below; only the free space tells them apart. With 0 bytes
    // free the disk is blamed, with 1 << 30 bytes, 1 GiB, the general text appears.
    QTest::newRow("disk full")
        << int(QLockFile::UnknownError) << qint64(0)
        << u"ไม่สามารถทำงานได้ เพราะพื้นที่ว่างในดิสก์ของโฟลเดอร์โปรแกรม <folder> หมด กรุณาลบแฟ้มที่ไม่ใช้ออกให้มีที่ว่าง แล้วเข้าโปรแกรมอีกครั้ง"_s;
    QTest::newRow("other failure") << int(QLockFile::UnknownError) << (qint64(1) << 30)
                                   << u"ไม่สามารถทำงานได้ เพราะสร้างแฟ้มในโฟลเดอร์โปรแกรม <folder> ไม่ได้"_s;
}

void TestStartup::singleCopyRefusal() {
    QFETCH(int, error);
    QFETCH(qint64, bytesFree);
    QFETCH(QString, message);
    const QString folder = u"/home/school/VOMEK610/"_s;
    // The namespace is needed: inside the class the plain name finds the test slot of the same
    // name, which hides the free function.
    const Message n = ordavia::singleCopyRefusal(QLockFile::LockError(error), folder, bytesFree);
    QCOMPARE(n.text, QString(message).replace(u"<folder>"_s, QDir::toNativeSeparators(folder)));
    QCOMPARE(n.icon, Icon::Stop);
}

void TestStartup::startAfterAKilledWriter() {
    ProgramFolder folder;
    setServerMode(folder);
    const QString file = folder.dataPath() + u"velmarin.db"_s;
    // Leaves the data file as a writer killed in mid-transaction would: the changed page already
    // in the file, the old one in a hot journal. Opening it has to roll the change back before the
    // school's name is read.
    QVERIFY(ordavia::test::leaveHotJournal(
        file, [](Database& db) { db.exec(u"UPDATE address SET school = ?"_s, {u"เขียนไปครึ่งทาง"_s}); }));
    ScriptedPlatform& p = scripted();
    p.answer(Answer::Ok).answer(Answer::Ok);
    m_loginAnswer = true;
    QVERIFY(run(folder));
    QCOMPARE(m_logins, 1);
    // The half write is gone; the school's name is the one stored before it.
    QCOMPARE(p.texts(), (QStringList{kSchool, kSchool}));
    // Closes the session and frees the folder before the rows and the journal are looked at from
    // outside.
    cleanup();
    QCOMPARE(folder.value(u"mysystem"_s, 1, u"type_com"_s).toInt(), 1);
    QVERIFY(!QFile::exists(file + u"-journal"_s));
}

void TestStartup::startRemovesLeftoversOfKilledJobs() {
    ProgramFolder folder;
    setServerMode(folder);
    const QString data = folder.dataPath();
    const QByteArray live = [&] {
        QFile f(data + u"velmarin.db"_s);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    // What a restore killed midway leaves, and the journal of a write whose
    // header the engine zeroed: dead, and 1 MB. Files of other names stay.
    const QStringList leftovers{u"velmarin.restore.db"_s, u"velmarin.restore.db-journal"_s,
                                u"velmarin.restore.db.part"_s, u"velmarin.restore.db.part-journal"_s,
                                u"velmarin.db-journal"_s};
    // The first name only begins like a leftover. It guards against a clean-up that matches by
    // prefix and would delete a user's files.
    const QStringList others{u"velmarin.restore.db.keep"_s, u"notes.txt"_s};
    for (const QString& name : leftovers + others) {
        QFile f(data + name);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // SQLite does not roll back a journal whose header is zeroed, so merely opening the
        // database does not deal with it as in startAfterAKilledWriter(). The other files get the
        // first 8192 bytes of the live database, so they look like real partial copies.
        f.write(name == u"velmarin.db-journal"_s ? QByteArray(1 << 20, '\0') : live.left(8192));
    }
    ScriptedPlatform& p = scripted();
    p.answer(Answer::Ok).answer(Answer::Ok);
    m_loginAnswer = true;
    QVERIFY(run(folder));
    QCOMPARE(p.texts(), (QStringList{kSchool, kSchool}));
    cleanup();
    for (const QString& name : leftovers) QVERIFY2(!QFile::exists(data + name), qPrintable(name));
    for (const QString& name : others) QVERIFY2(QFile::exists(data + name), qPrintable(name));
}

void TestStartup::startWaitsForDataHeldLong_data() {
    QTest::addColumn<bool>("givenUp");
    QTest::newRow("the other computer lets go after more than 5 seconds") << false;
    QTest::newRow("the user gives the wait up") << true;
}

// Another holder has the data file locked when the start begins. Either it lets go after a long
// wait and the start goes on, or the scripted user gives up and the start ends without a message.
void TestStartup::startWaitsForDataHeldLong() {
    QFETCH(bool, givenUp);
    ProgramFolder folder;
    setServerMode(folder);
    ScriptedPlatform& p = scripted();
    p.answer(Answer::Ok).answer(Answer::Ok);
    m_loginAnswer = true;
    ordavia::test::ExclusiveHolder other(folder.dataPath() + u"velmarin.db"_s, std::chrono::seconds(10));
    // Started once the hold is in place, so the time measured is never longer than the hold
    // itself.
    QElapsedTimer held;
    held.start();
    if (givenUp)
        p.giveUpAfterWaits = 3;
    else
        p.onWaiting = [&](bool on) {
            if (on && held.elapsed() > 5500) other.release();
        };
    QCOMPARE(run(folder), !givenUp);
    QVERIFY(p.waitingCalls > 0);
    QCOMPARE(m_logins, givenUp ? 0 : 1);
    // Giving up says nothing more; either way this computer keeps its mode.
    QCOMPARE(p.texts(), givenUp ? QStringList{} : (QStringList{kSchool, kSchool}));
    if (!givenUp) QVERIFY(held.elapsed() > 5500);
    // In the given-up row this is the first release, since nothing in the waiting callback ends
    // the hold there.
    other.release();
    cleanup();
    QCOMPARE(folder.value(u"mysystem"_s, 1, u"type_com"_s).toInt(), 1);
}

// Three starts on one folder: the first asks twice and stores the name, the second finds it
// unchanged and asks nothing, the third meets a changed name and asks once. The stored name in
// lnschool is what the later starts depend on.
void TestStartup::schoolConfirmation() {
    ProgramFolder folder;
    setServerMode(folder);
    ScriptedPlatform& p = scripted();
    p.answer(Answer::Ok).answer(Answer::Ok);
    m_loginAnswer = true;
    QVERIFY(run(folder));
    QCOMPARE(p.messages.size(), 2);
    QCOMPARE(p.messages[0].text, kSchool);
    QCOMPARE(p.messages[0].title, kFirstTitle);
    QCOMPARE(p.messages[0].buttons, Buttons::OkCancel);
    // The second button is Cancel, so pressing Enter without reading does not confirm the school.
    QCOMPARE(p.messages[0].defaultButton, 2);
    QCOMPARE(p.messages[1].title, kAgainTitle);
    QCOMPARE(p.waitWindows, QStringList{kServerNotice});
    QCOMPARE(m_logins, 1);
    QCOMPARE(p.mainTexts.last(), QString());
    QCOMPARE(session().school, kSchool);
    cleanup();
    QVERIFY(folder.value(u"prtemp2"_s, 1, u"ln1"_s).toString().trimmed().isEmpty());
    QCOMPARE(folder.value(u"prtemp2"_s, 1, u"lnschool"_s).toString().trimmed(), kSchool);

    // Later starts ask nothing while the name stays; a new name asks once.
    init();
    // Has to come after init(), which has just set it back to false.
    m_loginAnswer = true;
    ScriptedPlatform& again = scripted();
    QVERIFY(run(folder));
    QCOMPARE(again.messages.size(), 0);
    cleanup();
    folder.setRow(u"address"_s, 1, {{u"school"_s, u"โรงเรียนใหม่"_s}});
    init();
    ScriptedPlatform& renamed = scripted();
    renamed.answer(Answer::Cancel);
    QVERIFY(!run(folder));
    QCOMPARE(renamed.texts(), QStringList{u"โรงเรียนใหม่ เลือก Ok ถูกต้อง เลือก Cancel จบออกและเข้าโปรแกรมใหม่"_s});
    QCOMPARE(renamed.messages[0].title, u"กรุณาตรวจสอบชื่อโรงเรียน"_s);
    QCOMPARE(m_logins, 0);
}

// The first start sizes the window from the screen and stores the result; the second must use what
// is stored. On 1440 x 900 the window becomes 1420 x 874, 20 less in width and 26 less in height.
void TestStartup::windowFittedOnce() {
    ProgramFolder folder;
    setServerMode(folder);
    ScriptedPlatform& p = scripted();
    p.screen = QSize(1440, 900);
    p.answer(Answer::Cancel);
    // The result is left aside: Cancel at the school question ends this start, but by then the
    // window has been fitted and stored.
    run(folder);
    QCOMPARE(m_window->size(), QSize(1420, 874));
    cleanup();
    QCOMPARE(folder.value(u"mysystem"_s, 1, u"xleft"_s).toInt(), -1);
    QCOMPARE(folder.value(u"mysystem"_s, 1, u"ytop"_s).toInt(), -1);
    QCOMPARE(folder.value(u"mysystem"_s, 1, u"xwidth"_s).toInt(), 1420);
    QCOMPARE(folder.value(u"mysystem"_s, 1, u"yheight"_s).toInt(), 874);
    // A new screen later keeps the stored geometry.
    init();
    // Smaller than the stored window, so a fresh fitting could not arrive at 1420 x 874 again.
    scripted().screen = QSize(1024, 600);
    run(folder);
    QCOMPARE(m_window->size(), QSize(1420, 874));
}

// A fitted window is placed from this computer's file before the file is
// checked against the program's tables; a file of a build that lacked a
// column, one the window reads or not, still starts with the window where it
// was stored, and has the column afterwards.
void TestStartup::windowOfAnEarlierBuildsFile_data() {
    QTest::addColumn<QString>("column");
    QTest::newRow("a column the window does not read") << u"picture1"_s;
    QTest::newRow("the window's picture") << u"picture2"_s;
}

void TestStartup::windowOfAnEarlierBuildsFile() {
    QFETCH(QString, column);
    ProgramFolder folder;
    setServerMode(folder);
    // Geometry that no fitting would yield by chance, so finding it on the window proves it was
    // read from the file.
    folder.setRow(
        u"mysystem"_s, 1,
        {{u"xleft"_s, 12}, {u"ytop"_s, 34}, {u"xwidth"_s, 900}, {u"yheight"_s, 700}, {u"picture2"_s, u"back.png"_s}});
    {
        // The braces matter: the connection is closed before run() opens the same file.
        auto local = Database::open(folder.localFile(), Folder::Local);
        local->exec(u"ALTER TABLE mysystem DROP COLUMN %1"_s.arg(column));
    }
    scripted().answer(Answer::Cancel);
    run(folder);
    QCOMPARE(m_window->pos(), QPoint(12, 34));
    QCOMPARE(m_window->size(), QSize(900, 700));
    // A file without the picture's column shows no picture at this start.
    QCOMPARE(m_window->background(), column == u"picture2"_s ? QString() : folder.path() + u"back.png"_s);
    cleanup();
    QStringList columns;
    // Reads the column list from the table itself, through the callback handed to open(), because
    // the check is about the file's structure and not about a value.
    Database::open(folder.localFile(), Folder::Local, [&columns](const Database& local) {
        local.scan(u"SELECT name FROM pragma_table_info('mysystem')"_s, {},
                   [&columns](const RowView& row) { columns << row.text(0); });
    });
    QVERIFY(columns.contains(column));
}

// No mode has been stored, so the start has to bring up the first-run screen. F12 there accepts
// the server choice as it stands, and the two Ok answers are for the school questions that follow.
void TestStartup::firstRunServer() {
    ProgramFolder folder;
    ScriptedPlatform& p = scripted();
    p.answer(Answer::Ok).answer(Answer::Ok);
    p.onNextScreen([](QWidget* w) {
        QVERIFY(qobject_cast<FirstRunScreen*>(w));
        QTest::keyClick(w, Qt::Key_F12);
    });
    m_loginAnswer = true;
    QVERIFY(run(folder));
    QCOMPARE(m_logins, 1);
    // The stored path ends with a separator. For a folder /tmp/x/ it reads /tmp/x/DATA/, and code
    // that appends file names to it counts on that ending.
    const QString expectedData = QDir::toNativeSeparators(folder.path()) + u"DATA"_s + QDir::separator();
    QCOMPARE(session().f_mysystem.left(1), u"1"_s);
    cleanup();
    QCOMPARE(folder.value(u"mysystem"_s, 1, u"type_com"_s).toInt(), 1);
    QCOMPARE(folder.value(u"mysystem"_s, 1, u"com_name"_s).toString().trimmed(), u"PC01"_s);
    QCOMPARE(folder.value(u"mysystem"_s, 1, u"login_from"_s).toString().trimmed(), u"PC01"_s);
    QCOMPARE(folder.value(u"mysystem"_s, 1, u"run_name"_s).toString().trimmed(), expectedData);
}

// Escape leaves no message and no login, and type_com stays 0, so the next start offers the same
// screen again.
void TestStartup::firstRunCancelled() {
    ProgramFolder folder;
    ScriptedPlatform& p = scripted();
    p.onNextScreen([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    QVERIFY(!run(folder));
    QCOMPARE(m_logins, 0);
    QCOMPARE(p.messages.size(), 0);
    cleanup();
    QCOMPARE(folder.value(u"mysystem"_s, 1, u"type_com"_s).toInt(), 0);
}

void TestStartup::workstationScreen_data() {
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("mode");
    // The name is typed in small letters and expected back as SRV, which is also the folder name
    // under the share. The next row has the right server but lacks the closing backslash, and is
    // refused with mode 0.
    QTest::newRow("reached") << u"srv"_s << u"D:\\VOMEK610\\DATA\\"_s << QString() << 2;
    QTest::newRow("path without the closing backslash")
        << u"SRV"_s << u"D:\\VOMEK610\\DATA"_s
        << u"การเชื่อมต่อไม่สำเร็จ กรุณากำหนดค่าใหม่ หรือตรวจสอบระบบเครือข่าย (Lan) หรือตรวจสอบการ Sharing"_s << 0;
    QTest::newRow("this computer and its own data folder")
        << u"PC01"_s << u"<own>"_s << u"Computer Name ของเครื่องแม่ (Server) และ ข้อมูลจัดเก็บที่ ไม่ถูกต้อง กรุณากำหนดใหม่"_s << 0;
}

void TestStartup::workstationScreen() {
    QFETCH(QString, server);
    QFETCH(QString, path);
    QFETCH(QString, message);
    QFETCH(int, mode);
    // The server's program folder D:\VOMEK610\ as this computer mounts it.
    QTemporaryDir share(QDir::tempPath() + u"/ordavia_XXXXXX"_s);
    QVERIFY(QDir().mkpath(share.path() + u"/SRV/D/VOMEK610"_s));
    ProgramFolder serverFolder(share.path() + u"/SRV/D/VOMEK610"_s);
    ProgramFolder folder;
    folder.setSetting(u"paths/share"_s, share.path());
    ScriptedPlatform& p = scripted();
    // The screen is tried without Startup, so the local file it writes to must be opened here
    // first.
    resetSession();
    openLocal(folder.path());
    // The data table cannot know the temporary folder, so <own> is filled in here. Combined with
    // PC01 it describes this computer as its own server, which the screen must refuse.
    if (path == u"<own>"_s) path = serverDataFolder(folder.path());
    FirstRunScreen screen;
    QVERIFY(activate(&screen));
    screen.workstationChoice()->click();
    QVERIFY(screen.serverNameBox()->hasFocus());
    QTest::keyClicks(screen.serverNameBox(), server);
    screen.dataPathBox()->setText(path);
    QTest::keyClick(&screen, Qt::Key_F12);
    QCOMPARE(p.lastText(), message);
    // The screen closes only when the entry was accepted. With a message it stays open, so that
    // the user can correct the values.
    QCOMPARE(screen.isVisible(), message.isEmpty() == false);
    resetSession();
    QCOMPARE(folder.value(u"mysystem"_s, 1, u"type_com"_s).toInt(), mode);
    if (mode == 2) {
        QCOMPARE(folder.value(u"mysystem"_s, 1, u"com_name"_s).toString().trimmed(), u"SRV"_s);
        QCOMPARE(folder.value(u"mysystem"_s, 1, u"run_name"_s).toString().trimmed(), u"D:\\VOMEK610\\DATA\\"_s);
        QCOMPARE(folder.value(u"mysystem"_s, 1, u"login_from"_s).toString().trimmed(), u"PC01"_s);
    }
}

// Like workstationScreen() but with the mode already stored and the whole start run. The share
// offers SRV/VOMEK610 with no drive level, so the lookup has to fall back from SRV/D/VOMEK610 to
// the folder's own name.
void TestStartup::workstationStart() {
    QTemporaryDir share(QDir::tempPath() + u"/ordavia_XXXXXX"_s);
    QVERIFY(QDir().mkpath(share.path() + u"/SRV/VOMEK610"_s));
    ProgramFolder serverFolder(share.path() + u"/SRV/VOMEK610"_s);
    ProgramFolder folder;
    folder.setSetting(u"paths/share"_s, share.path());
    folder.setRow(u"mysystem"_s, 1,
                  {{u"type_com"_s, 2},
                   {u"com_name"_s, u"SRV"_s},
                   {u"run_name"_s, u"D:\\VOMEK610\\DATA\\"_s},
                   {u"login_from"_s, u"PC02"_s}});
    ScriptedPlatform& p = scripted();
    p.answer(Answer::Ok).answer(Answer::Ok);
    // Set before run() and equal to the stored login_from, so the start meets the computer name
    // the file was set up with.
    p.name = u"PC02"_s;
    m_loginAnswer = true;
    QVERIFY(run(folder));
    // The drive's share is missing; the folder's own share holds the data.
    QCOMPARE(QDir(session().pathdata).absolutePath(), QDir(serverFolder.dataPath()).absolutePath());
    QVERIFY(!session().isServer());
    QCOMPARE(p.waitWindows, QStringList{u"การเชื่อมต่อสำเร็จ เป็นเครื่องลูก (Workstation) ในระบบเครือข่าย (Lan)"_s});
}

void TestStartup::monitorScreen() {
    ProgramFolder folder;
    resetSession();
    openLocal(folder.path());
    ScriptedPlatform& p = scripted();
    // One work area serves both screens below, so the second opens on whatever the first left
    // stored.
    Table& mysystem = openArea(u"mysystem"_s);
    {
        GeometryScreen screen(mysystem);
        QVERIFY(activate(&screen));
        QCOMPARE(screen.size(), QSize(638, 460));
        screen.resize(2049, 700);
        // The answer must be waiting before the key is pressed, because the message box is asked
        // within the key press itself.
        p.answer(Answer::Ok);  // try again
        QTest::keyClick(&screen, Qt::Key_F12);
        QVERIFY(screen.isVisible());
        QCOMPARE(
            p.lastText(),
            u"ขนาดหน้าจอโปรแกรม เล็กเกินไปหรือใหญ่เกินไปหรือตำแหน่งซ้ายบนสูงหรือต่ำเกินไป เลือก Ok กำหนดใหม่ เลือก Cancel ใช้ค่าเดิม"_s);
        QCOMPARE(p.messages.last().title, u"กำหนดชนาดหน้าจอโปรแกรมใหม่"_s);
        p.answer(Answer::Cancel);  // keep the old geometry
        QTest::keyClick(&screen, Qt::Key_F12);
        QVERIFY(!screen.isVisible());
    }
    // After Cancel the width stored is the 638 the screen opened with; the refused 2049 has not
    // been written.
    QCOMPARE(folder.value(u"mysystem"_s, 1, u"xwidth"_s).toInt(), 638);
    {
        GeometryScreen screen(mysystem);
        QVERIFY(activate(&screen));
        screen.move(10, 20);
        screen.resize(1000, 700);
        QTest::keyClick(&screen, Qt::Key_F12);
        QVERIFY(!screen.isVisible());
    }
    QCOMPARE(storedGeometry(mysystem), QRect(10, 20, 1000, 700));
    // Read back from the folder's file, whereas the line above goes through the open work area.
    // Together they show that F12 has written the geometry and not merely changed it in memory.
    QCOMPARE(folder.value(u"mysystem"_s, 1, u"yheight"_s).toInt(), 700);
}

QTEST_MAIN(TestStartup)
#include "test_startup.moc"
