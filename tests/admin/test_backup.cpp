// The backup screen and the one backup copy: the automatic folder of the
// day, the checks of F12 in their order, the subfolder, a refusal while
// another program has the data, and a copy that fails midway.
#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QSettings>
#include <QTest>
#include <QThread>
#include <csignal>

#include "admin/backupscreen.h"
#include "masterfixture.h"
#include "screendriver.h"
#include "shell/errhnd.h"
#include "shell/scriptedplatform.h"
#include "shell/startup.h"
#include "store/backupcopy.h"
#include "store/database.h"
#include "store/session.h"
#include "store/storeerror.h"
#include "store/table.h"
#include "tests/store/damage.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;

namespace {

// Runs the backup screen against a real program folder and judges it by the files on disk, the
// messages shown and the folder remembered in `address`. Setup builds that folder, points the
// backup path into it, installs the scripted platform and closes the work areas; a test then
// queues picks and answers and calls run, which opens the screen and drives it by keys. One test
// needs a copy killed midway, so main can also run this same program as a child that just makes a
// backup. Parent and child keep in step through empty marker files in the program folder.
struct Setup {
    MasterFixture f;
    ScriptedPlatform* p;
    QString base;
    Setup() {
        // No slash at the end: the day's digits are added straight to it, so 5 January 2026 gives
        // DUR_EV_610_05012569.
        base = f.programFolder() + u"backups/DUR_EV_610_"_s;
        QSettings(f.programFolder() + u"ordavia.ini"_s, QSettings::IniFormat).setValue(u"paths/backup"_s, base);
        p = &ScriptedPlatform::install();  // today is 5 January 2026
        unusedata();
    }
    QString bakrestore() {
        Table a(*session().data, u"address"_s);
        a.first();
        return a.text(u"bakrestore"_s).trimmed();
    }
    // Opens the backup screen, lets `act` drive it and answers what the box showed.
    QString run(const std::function<void(admin::fbackup*)>& act) {
        QString shown;
        p->onNextScreen([&](QWidget* w) {
            auto* s = static_cast<admin::fbackup*>(w);
            // Read before `act`, so the result is what the box showed on opening.
            shown = s->box();
            act(s);
            // A screen that `act` left open is closed here; otherwise launch would not return.
            if (s->isVisible()) s->done(QDialog::Rejected);
        });
        admin::fbackup::launch();
        return shown;
    }
};

void choose(QWidget* s, const QString& choice) { s->findChild<QRadioButton*>(choice)->click(); }

// Names the subfolder `name` after F5 and leaves the box with Tab.
void subfolder(QWidget* s, const QString& name) {
    press(s, Qt::Key_F5);
    typeInto(s, u"subfolder"_s, name);
    // The key goes to the box itself, since leaving the box is what sets off the check of the
    // name.
    press(s->findChild<QLineEdit*>(u"subfolder"_s), Qt::Key_Tab);
}

// The child of killedCopyIsClearedByTheNextOne: opens the program folder
// `program`, says so ("opened"), and once its parent holds the data
// ("held") backs it up into `target`; the copy waits for the data, says so
// ("waiting") once its partial file is begun, and is killed there.
constexpr auto kKilledBackup = "ORDAVIA_KILLED_BACKUP";

int runKilledBackup(const QString& program, const QString& target) {
    try {
        openLocal(program);
        openData(program + u"DATA"_s);
        // Opening for writing creates the file, and its existence is the whole signal.
        QFile(program + u"opened"_s).open(QIODevice::WriteOnly);
        while (!QFile::exists(program + u"held"_s)) QThread::msleep(10);
        // A wait counts once the partial file exists; a wait before that point would get the child
        // killed with nothing left on disk to clear.
        Database::setWaitHook([program, target](bool on) {
            if (on && QFile::exists(target + u"velmarin.db.part"_s))
                QFile(program + u"waiting"_s).open(QIODevice::WriteOnly);
        });
        backupCopy(*session().data, *session().hold, target);
    } catch (const StoreError&) {
        // The parent expects a killed child, so a normal end with 1 or 0 fails its test either
        // way.
        return 1;
    }
    return 0;
}

Message doneMessage() { return {u"การสำรองข้อมูลถูกต้อง"_s, u"การสำรองข้อมูลถูกต้อง"_s, Icon::Warning, Buttons::Ok, 1}; }

}  // namespace

class TestBackup : public QObject {
    Q_OBJECT

private slots:
    void automaticFolderOfTheDay_data();
    void automaticFolderOfTheDay();
    void automaticBackupTwiceADay();
    void checksInOrder_data();
    void checksInOrder();
    void subfolderLength_data();
    void subfolderLength();
    void escapeFromTheSubfolderAsksFirst();
    void rememberedFolderGone();
    void refusedWhileAnotherProgramHasTheData();
    void failureMidCopyLeavesNoBackup();
    void killedCopyIsClearedByTheNextOne();
};

void TestBackup::automaticFolderOfTheDay_data() {
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QString>("folder");
    // The folder is day, month and Buddhist year, which is 543 more: 2024 gives 2567. The last two
    // rows cross a year's end.
    QTest::newRow("5 March 2024") << QDate(2024, 3, 5) << u"05032567"_s;
    QTest::newRow("31 December 2024") << QDate(2024, 12, 31) << u"31122567"_s;
    QTest::newRow("1 January 2025") << QDate(2025, 1, 1) << u"01012568"_s;
}

void TestBackup::automaticFolderOfTheDay() {
    QFETCH(QDate, day);
    QFETCH(QString, folder);
    Setup s;
    // Set after Setup, which installs the platform whose clock this is.
    s.p->clock = QDateTime(day, QTime(10, 0));
    const QString path = s.base + folder + u'/';
    const QString shown = s.run([](admin::fbackup* b) { press(b, Qt::Key_F12); });
    QCOMPARE(shown, shownFolder(path));
    QVERIFY(QFileInfo(path + u"velmarin.db"_s).isFile());
    QVERIFY(!QFileInfo::exists(path + u"velmarin.db-journal"_s));
    QCOMPARE(s.p->messages.size(), 1);
    QCOMPARE(s.p->messages[0].text, doneMessage().text);
    QCOMPARE(s.p->messages[0].icon, Icon::Warning);
    QCOMPARE(s.bakrestore(), shownFolder(path));
    // The copy holds the school's data, and the data is shared again.
    auto copy = Database::open(path + u"velmarin.db"_s, Folder::Data);
    Table teach(*copy, u"teach"_s, u"teachnd"_s);
    QVERIFY(teach.seek(u"0101"_s));
    // A second shared hold succeeds only once the backup has given up its exclusive one.
    DataFolderHold other(session().pathdata);
    QVERIFY(other.holdShared());
}

void TestBackup::automaticBackupTwiceADay() {
    Setup s;
    const QString path = s.base + u"05012569/"_s;
    s.run([](admin::fbackup* b) { press(b, Qt::Key_F12); });
    QFile other(path + u"notes.txt"_s);
    QVERIFY(other.open(QIODevice::WriteOnly));
    other.write("kept");
    other.close();
    // Changes the data between the two backups, so the second copy can be told from the first.
    s.f.put(u"teach"_s, u"0101"_s, {{u"name"_s, u"สมชาย"_s}});
    s.run([](admin::fbackup* b) { press(b, Qt::Key_F12); });
    // No question the second time; the new copy replaces the first, other files stay.
    QCOMPARE(s.p->messages.size(), 2);
    QCOMPARE(s.p->messages[1].text, doneMessage().text);
    QVERIFY(QFileInfo(path + u"notes.txt"_s).isFile());
    auto copy = Database::open(path + u"velmarin.db"_s, Folder::Data);
    Table teach(*copy, u"teach"_s, u"teachnd"_s);
    QVERIFY(teach.seek(u"0101"_s));
    QCOMPARE(teach.text(u"name"_s).trimmed(), u"สมชาย"_s);
    // With "ล่าสุด" on that folder the overwrite question comes first.
    s.p->answers = {Answer::Cancel};
    // `last` offers the folder remembered from the backups above, which is this same day's folder.
    s.run([](admin::fbackup* b) {
        choose(b, u"last"_s);
        press(b, Qt::Key_F12);
    });
    QCOMPARE(s.p->messages.size(), 3);
    QCOMPARE(s.p->messages[2].title, u"ไดร์ฟ:โฟลเดอร์ ที่กำหนด มีข้อมูลตารางสอนแล้ว"_s);
}

void TestBackup::checksInOrder_data() {
    // Relative to the program folder; "!" no pick at all, "?" the picker
    // cancelled, "/" the root.
    QTest::addColumn<QString>("pick");
    QTest::addColumn<QString>("title");  // of the one message shown; empty: the backup is made
    QTest::addColumn<bool>("backedUp");
    const QString same = u"ชื่อไดร์ฟ:โฟลเดอร์ตัวเดียวกัน"_s;
    QTest::newRow("nothing picked") << u"!"_s << u"ไม่มีไดร์ฟ หรือ โฟลเดอร์ตามที่เลือก"_s << false;
    QTest::newRow("picker cancelled: the automatic folder") << u"?"_s << u"การสำรองข้อมูลถูกต้อง"_s << true;
    QTest::newRow("the root") << u"/"_s << u"กรุณาสร้างโฟลเดอร์ย่อย"_s << false;
    QTest::newRow("missing folder") << u"gone/"_s << u"ไม่มีไดร์ฟ หรือ โฟลเดอร์ตามที่เลือก"_s << false;
    QTest::newRow("the data folder") << u"DATA/"_s << same << false;
    // data-link is a symbolic link to DATA, so comparing the two paths as text would not find them
    // equal.
    QTest::newRow("the data folder in other case") << u"data-link/"_s << same << false;
    QTest::newRow("the program folder") << u""_s << same << false;
    // The file in old/ is written as VELMARIN.DB, so the check has to ignore case.
    QTest::newRow("a backup there: velmarin.db") << u"old/"_s << u"ไดร์ฟ:โฟลเดอร์ ที่กำหนด มีข้อมูลตารางสอนแล้ว"_s << false;
    QTest::newRow("a backup there: open_kv.dbf") << u"older/"_s << u"ไดร์ฟ:โฟลเดอร์ ที่กำหนด มีข้อมูลตารางสอนแล้ว"_s << false;
    // The data folder itself is refused, but a folder below it is a valid target.
    QTest::newRow("inside the data folder") << u"DATA/keep/"_s << u"การสำรองข้อมูลถูกต้อง"_s << true;
    QTest::newRow("a new folder") << u"fresh/"_s << u"การสำรองข้อมูลถูกต้อง"_s << true;
}

void TestBackup::checksInOrder() {
    QFETCH(QString, pick);
    QFETCH(QString, title);
    QFETCH(bool, backedUp);
    Setup s;
    const QString program = s.f.programFolder();
    for (const auto* d : {"DATA/keep", "old", "older", "fresh"}) QDir(program).mkpath(QString::fromLatin1(d));
    QFile(program + u"old/VELMARIN.DB"_s).open(QIODevice::WriteOnly);
    QFile(program + u"older/open_kv.dbf"_s).open(QIODevice::WriteOnly);
    QFile::link(program + u"DATA"_s, program + u"data-link"_s);
    const QString automatic = s.base + u"05012569/"_s;
    const QString folder = pick == u"?"_s ? automatic : pick == u"/"_s ? u"/"_s : program + pick;
    s.p->picks = {pick == u"?"_s ? QString() : folder};
    // This answers the overwrite question in the two rows with a backup there, and so stops the
    // copy.
    s.p->answers = {Answer::Cancel};
    s.run([&pick](admin::fbackup* b) {
        choose(b, u"new"_s);
        // Without F4 no folder is picked, and F12 meets an empty choice.
        if (pick != u"!"_s) press(b, Qt::Key_F4);
        press(b, Qt::Key_F12);
    });
    QCOMPARE(s.p->messages.size(), 1);
    QCOMPARE(s.p->messages[0].title, title);
    if (backedUp) QVERIFY(QFileInfo(folder + u"velmarin.db"_s).isFile());
    // The automatic folder appears in the cancelled-picker row and must not be created as a
    // by-product in the others.
    QCOMPARE(QFileInfo::exists(automatic), pick == u"?"_s);
    // A refused backup must leave the remembered folder blank.
    QCOMPARE(s.bakrestore(), backedUp ? shownFolder(folder) : QString());
}

void TestBackup::subfolderLength_data() {
    QTest::addColumn<int>("extra");  // characters past 99 of the new path
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("made");
    QTest::newRow("99 characters") << 0 << QString() << u"สร้างโฟล์เดอร์สำรองข้อมูล"_s << true;
    QTest::newRow("100 characters") << 1 << QString() << u"ชื่อไม่ถูกต้อง"_s << false;
    QTest::newRow("a separator in the name") << -10 << u"a/b"_s << u"ชื่อไม่ถูกต้อง"_s << false;
    QTest::newRow("dot dot") << -10 << u".."_s << u"ชื่อไม่ถูกต้อง"_s << false;
}

void TestBackup::subfolderLength() {
    QFETCH(int, extra);
    QFETCH(QString, name);
    QFETCH(QString, title);
    QFETCH(bool, made);
    Setup s;
    // A folder whose path leaves 20 characters to the 99.
    QString folder = s.f.programFolder() + u"b"_s;
    // Pads the path to 79 characters with its slash: a 60-character start gets 18 y's and the
    // slash. The program folder may have at most 77 characters for this to work.
    folder += QString(79 - int(folder.size()) - 1, u'y') + u'/';
    QVERIFY(QDir().mkpath(folder));
    // With `extra` 0 the name gets 99 - 79 = 20 characters and the path is exactly 99; with 1 it
    // gets 21 and the path is 100. Rows that bring their own name do not use this.
    const int room = 99 - int(folder.size()) + extra;
    if (name.isEmpty()) name = QString(room, u'x');
    s.p->picks = {folder};
    s.p->answers = {Answer::Ok};
    QString after;
    s.run([&](admin::fbackup* b) {
        choose(b, u"new"_s);
        press(b, Qt::Key_F4);
        subfolder(b, name);
        after = b->box();
    });
    QCOMPARE(s.p->messages.size(), 1);
    QCOMPARE(s.p->messages[0].title, title);
    QCOMPARE(!QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty(), made);
    if (made) {
        // The box holds one character more than the 99 of folder and name.
        QCOMPARE(after.size(), 100);
        QCOMPARE(s.p->messages[0].text, u"ต้องการสร้างโฟล์เดอร์สำรองข้อมูลที่ ไดรฟ์ / โฟล์เดอร์ "_s + (folder + name).mid(1));
    } else {
        QCOMPARE(after, shownFolder(folder));
    }
}

void TestBackup::escapeFromTheSubfolderAsksFirst() {
    Setup s;
    const QString folder = s.f.programFolder() + u"b/"_s;
    QDir().mkpath(folder);
    s.p->picks = {folder};
    s.p->answers = {Answer::Ok};
    bool closed = false;
    s.run([&](admin::fbackup* b) {
        choose(b, u"new"_s);
        press(b, Qt::Key_F4);
        press(b, Qt::Key_F5);
        typeInto(b, u"subfolder"_s, u"TERM1"_s);
        press(b, Qt::Key_Escape);
        // Escape has to do both: ask about the typed name and then close the screen.
        closed = !b->isVisible();
    });
    QVERIFY(closed);
    QCOMPARE(s.p->messages.size(), 1);
    QCOMPARE(s.p->messages[0].title, u"สร้างโฟล์เดอร์สำรองข้อมูล"_s);
    QVERIFY(QFileInfo(folder + u"TERM1"_s).isDir());
    // The folder is made, but leaving with Escape must not start a backup.
    QVERIFY(!QFileInfo::exists(folder + u"TERM1/velmarin.db"_s));
}

void TestBackup::rememberedFolderGone() {
    Setup s;
    const QString folder = s.f.programFolder() + u"last/"_s;
    QDir().mkpath(folder);
    s.p->picks = {folder};
    s.run([](admin::fbackup* b) {
        choose(b, u"new"_s);
        press(b, Qt::Key_F4);
        press(b, Qt::Key_F12);
    });
    QCOMPARE(s.bakrestore(), shownFolder(folder));
    bool enabled = false;
    // Each run opens a new screen, so the button's state is worked out again from the folder on
    // disk.
    s.run([&](admin::fbackup* b) { enabled = b->findChild<QRadioButton*>(u"last"_s)->isEnabled(); });
    QVERIFY(enabled);
    QDir(folder).removeRecursively();
    s.run([&](admin::fbackup* b) { enabled = b->findChild<QRadioButton*>(u"last"_s)->isEnabled(); });
    QVERIFY(!enabled);
}

void TestBackup::refusedWhileAnotherProgramHasTheData() {
    Setup s;
    DataFolderHold other(session().pathdata);
    QVERIFY(other.holdShared());
    s.run([](admin::fbackup* b) { press(b, Qt::Key_F12); });
    QCOMPARE(s.p->messages.size(), 1);
    QCOMPARE(s.p->messages[0].text, errorEntry(1705)->message);
    // The refusal has to come before the target folder is created.
    QVERIFY(!QFileInfo::exists(s.base + u"05012569"_s));
    QCOMPARE(s.bakrestore(), QString());
}

void TestBackup::failureMidCopyLeavesNoBackup() {
    Setup s;
    const QString path = s.base + u"05012569/"_s;
    s.run([](admin::fbackup* b) { press(b, Qt::Key_F12); });
    // The first copy is good and is read for its size, which sets the limit below.
    const QByteArray first = [&] {
        QFile f(path + u"velmarin.db"_s);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    s.f.reopenAreas();
    {
        WriteTransaction w(s.f.db());
        Table a(s.f.db(), u"address"_s);
        a.first();
        // A known value, so that a change made by the failed backup would show.
        a.set(u"bakrestore"_s, u"before"_s);
        a.write();
        w.commit();
    }
    unusedata();
    // The disk takes a little of the copy and then no more.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit was{};
    getrlimit(RLIMIT_FSIZE, &was);
    rlimit small = was;
    // Just the soft limit is lowered, so it can be raised again. Writing past it would end the
    // process by SIGXFSZ; with that signal ignored, the write fails with an error instead. A copy
    // of 300 KB would stop at 100 KB.
    small.rlim_cur = rlim_t(first.size() / 3);
    QFile::remove(path + u"velmarin.db"_s);
    QVERIFY(setrlimit(RLIMIT_FSIZE, &small) == 0);
    s.run([](admin::fbackup* b) { press(b, Qt::Key_F12); });
    // The limit holds for the whole process, so it is lifted before anything else is written.
    setrlimit(RLIMIT_FSIZE, &was);
    QCOMPARE(s.p->messages.size(), 2);
    QCOMPARE(s.p->messages[1].icon == Icon::Stop || s.p->messages[1].icon == Icon::Question, true);
    QVERIFY(!QFileInfo::exists(path + u"velmarin.db"_s));
    QVERIFY(QDir(path).entryList(QDir::Files).isEmpty());
    QCOMPARE(s.bakrestore(), u"before"_s);
}

void TestBackup::killedCopyIsClearedByTheNextOne() {
    Setup s;
    const QString program = s.f.programFolder();
    const QString killed = program + u"killed/"_s;
    const QString next = program + u"next/"_s;
    // The data becomes another computer's for a while: the child's copy
    // waits for it, and is killed while it waits, its partial file begun.
    closeData();
    // The session gives up both database and hold, so the child can work as the program that has
    // the data.
    session().hold.reset();
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // main splits this at the bar, so neither path may contain one.
    env.insert(QString::fromLatin1(kKilledBackup), program + u'|' + killed);
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {});
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(program + u"opened"_s), 15000);
    {
        test::ExclusiveHolder other(program + u"DATA/velmarin.db"_s, std::chrono::seconds(20));
        // Written after the lock is taken, so the child cannot begin its copy before the data is
        // held.
        QFile(program + u"held"_s).open(QIODevice::WriteOnly);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(program + u"waiting"_s), 15000);
        child.kill();
        QVERIFY(child.waitForFinished(10000));
    }
    // Shows that the child really died in the copy; a normal return would have had time to clean
    // up.
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    QVERIFY(QFile::exists(killed + u"velmarin.db.part"_s));

    opendata();
    // The copy goes to another folder than the killed one, so the clearing cannot depend on the
    // target.
    backupCopy(*session().data, *session().hold, next);
    QVERIFY(QFile::exists(next + u"velmarin.db"_s));
    // The killed copy's partial file is gone, and the folder it made with it.
    QVERIFY(!QFile::exists(killed + u"velmarin.db.part"_s));
    QVERIFY(!QFile::exists(killed + u"velmarin.db.part-journal"_s));
    QVERIFY(!QFileInfo::exists(killed));
    QCOMPARE(QDir(next).entryList(QDir::Files), QStringList{u"velmarin.db"_s});
}

int main(int argc, char** argv) {
    // Replaces QTEST_MAIN because the program plays two parts: with the variable set it is the
    // child and runs no tests.
    const QString killed = qEnvironmentVariable(kKilledBackup);
    if (!killed.isEmpty()) {
        QCoreApplication app(argc, argv);
        return runKilledBackup(killed.section(u'|', 0, 0), killed.section(u'|', 1, 1));
    }
    QApplication app(argc, argv);
    TestBackup test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "test_backup.moc"
