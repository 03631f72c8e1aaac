// Exit: the exit screen's answers on a server and a workstation, the exit
// backup (a consistent copy, refused while another program has the data
// open, leaving nothing behind then), the in-use mark cleared at exit, and an
// exit that waits while a screen is open.
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>

#include "fixture.h"
#include "shell/exitscreen.h"
#include "shell/runstate.h"
#include "shell/shutdown.h"
#include "shell/startup.h"
#include "store/datafolder.h"
#include "store/login.h"
#include "store/session.h"
#include "store/table.h"
#include "tests/store/damage.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;

namespace {

// Drives the end of a signed-in run and checks what it leaves on disk. For exits(), each row of
// exits_data() names a way of leaving and the expected outcome: signIn() prepares a folder, a
// callback registered before end() presses the key on the exit screen, and the stored rows are
// read after the session is closed. Two further tests call exitBackup() directly, and the last
// calls end() behind an open dialog. All share the backup folder that init() creates afresh for
// each row.
enum class Exit { Esc, F11, CloseBox, Backup, BackupWhileHeld, Workstation, MarkTakenOver };

}  // namespace

Q_DECLARE_METATYPE(Exit)

class TestExit : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void exits_data();
    void exits();
    void secondBackupOverwrites();
    void leftoversOfAKilledBackupAreRemoved();
    void exitWaitsForOpenScreen();

private:
    void signIn(const ProgramFolder& folder, const QString& markedBy = u"PC01"_s);
    std::unique_ptr<QTemporaryDir> m_backups;
    QString m_backupFolder;
};

void TestExit::init() {
    freshRun();
    m_backups = std::make_unique<QTemporaryDir>(QDir::tempPath() + u"/ordavia_XXXXXX"_s);
    // 5 January 2026 is 05012569 in the Buddhist era.
    m_backupFolder = m_backups->path() + u"/DUR_EV_610_05012569/"_s;
}

void TestExit::cleanup() { resetSession(); }

void TestExit::signIn(const ProgramFolder& folder, const QString& markedBy) {
    // The setting is only a prefix: the program appends the date, so this value ending in
    // DUR_EV_610_ leads to the folder held in m_backupFolder, DUR_EV_610_05012569. The year part
    // is 2026 + 543 = 2569.
    folder.setSetting(u"paths/backup"_s, m_backups->path() + u"/DUR_EV_610_"_s);
    folder.markSignedIn(1, markedBy);
    openAsServer(folder);
    unusedata();
}

// A row with ended false expects the user to be still signed in, so its mark must stay too. The
// two columns part only in the last row, where the exit goes through but the mark belongs to PC09
// and is not this computer's to clear.
void TestExit::exits_data() {
    QTest::addColumn<Exit>("how");
    QTest::addColumn<bool>("ended");
    QTest::addColumn<bool>("markCleared");
    QTest::addColumn<bool>("backedUp");
    QTest::addColumn<QStringList>("messages");
    const QStringList none;
    QTest::newRow("Esc leaves without backup") << Exit::Esc << true << true << false << none;
    QTest::newRow("F11 stays") << Exit::F11 << false << false << false << none;
    QTest::newRow("closing the screen leaves") << Exit::CloseBox << true << true << false << none;
    QTest::newRow("F8 backs up and leaves")
        << Exit::Backup << true << true << true << QStringList{u"การสำรองข้อมูลถูกต้อง"_s};
    QTest::newRow("F8 while another computer has the data open")
        << Exit::BackupWhileHeld << false << false << false
        << QStringList{u"1705 ไม่สามารถดำเนินการได้  เพราะมีผู้ใช้ท่านอี่นกำลังใช้แฟ้มข้อมูลอยู่  กด OK กลับไปเมนูเริ่มต้น"_s};
    QTest::newRow("workstation cannot back up") << Exit::Workstation << true << true << false << none;
    QTest::newRow("a mark another computer took over stays") << Exit::MarkTakenOver << true << false << false << none;
}

void TestExit::exits() {
    QFETCH(Exit, how);
    QFETCH(bool, ended);
    QFETCH(bool, markCleared);
    QFETCH(bool, backedUp);
    QFETCH(QStringList, messages);
    ProgramFolder folder;
    QVERIFY(folder.isValid());
    signIn(folder, how == Exit::MarkTakenOver ? u"PC09"_s : u"PC01"_s);
    ScriptedPlatform& p = scripted();
    // Declared outside the if so that the hold lasts through end(); inside it, the hold would be
    // gone before F8 is pressed and the backup would succeed.
    std::unique_ptr<DataFolderHold> otherComputer;
    if (how == Exit::BackupWhileHeld) {
        otherComputer = std::make_unique<DataFolderHold>(folder.dataPath());
        QVERIFY(otherComputer->holdShared());
    }
    // The first character of f_mysystem carries the mode, 1 for a server and 2 for a workstation.
    // It is changed after signIn() has opened the folder as a server, so the data stays reachable
    // in the local folder.
    if (how == Exit::Workstation) session().f_mysystem[0] = u'2';
    // If no screen came up, the callback and its checks would never run and nothing in it could
    // fail. This flag, tested after end(), closes that gap.
    bool screenSeen = false;
    p.onNextScreen([&](QWidget* w) {
        auto* screen = qobject_cast<ExitScreen*>(w);
        QVERIFY(screen);
        screenSeen = true;
        const bool server = how != Exit::Workstation;
        QCOMPARE(screen->exitButton()->text(), server ? u"จบ โดยไม่สำรองข้อมูล Esc"_s : u"จบ Esc"_s);
        QCOMPARE(screen->backupButton()->text(), u"สำรองข้อมูลที่  "_s + shownFolder(m_backupFolder) + u"  และ จบ F8"_s);
        QCOMPARE(screen->backupButton()->isEnabled(), server);
        switch (how) {
            case Exit::F11:
                QTest::keyClick(w, Qt::Key_F11);
                break;
            case Exit::CloseBox:
                w->close();
                break;
            case Exit::Backup:
            case Exit::BackupWhileHeld:
                QTest::keyClick(w, Qt::Key_F8);
                break;
            case Exit::Workstation:
                QCOMPARE(screen->backupButton()->toolTip(),
                         u"เลือกไม่ได้ เพราะเป็นเครื่องลูก (Workstation) ในระบบเครือข่าย (Lan)"_s);
                QTest::keyClick(w, Qt::Key_F8);  // does nothing while disabled
                QVERIFY(w->isVisible());
                QTest::keyClick(w, Qt::Key_Escape);
                break;
            // Esc and MarkTakenOver both leave with the Escape key; they differ only in whose name
            // signIn() put in the mark.
            default:
                QTest::keyClick(w, Qt::Key_Escape);
                break;
        }
    });
    end();
    QVERIFY(screenSeen);
    QCOMPARE(runState().ended, ended);
    QCOMPARE(p.texts(), messages);
    // The other computer's hold and this session both end before the stored rows are read, so the
    // values come from the file and not from an open work area.
    otherComputer.reset();
    resetSession();
    const QString computer = folder.value(u"login"_s, 1, u"login_from"_s).toString().trimmed();
    QCOMPARE(computer.isEmpty(), markCleared);
    QCOMPARE(folder.value(u"login"_s, 1, u"nowuse"_s).toString().trimmed().isEmpty(), markCleared);
    QCOMPARE(QFileInfo::exists(m_backupFolder + u"velmarin.db"_s), backedUp);
    // A backup refused or never asked for leaves no folder behind.
    QCOMPARE(QFileInfo::exists(m_backupFolder), backedUp);
    // Holds for every row, with or without a backup: the copy is made under the .part name, and
    // that name may not outlast the exit.
    QVERIFY(!QFileInfo::exists(m_backupFolder + u"velmarin.db.part"_s));
    if (backedUp) {
        // The copy is a whole data database, taken while the user was still in.
        QVERIFY(missingDataFiles(m_backupFolder).isEmpty());
        auto copy = Database::open(m_backupFolder + u"velmarin.db"_s, Folder::Data);
        Table login(*copy, u"login"_s);
        // The live row has been cleared by now, yet the copy still carries the in-use word. That
        // fixes the order of the steps: backup first, mark cleared afterwards.
        QCOMPARE(login.text(u"nowuse"_s), inUseWord());
        QCOMPARE(p.messages[0].icon, Icon::Warning);
        QCOMPARE(p.messages[0].title, u"การสำรองข้อมูลถูกต้อง"_s);
    }
}

// Both backups fall on the same date and so into the same folder. The second has to replace the
// first copy rather than fail on it or keep it, which the name changed in between makes visible.
void TestExit::secondBackupOverwrites() {
    ProgramFolder folder;
    signIn(folder);
    scripted();
    QVERIFY(exitBackup());
    {
        // The braces end the write transaction before the second backup starts. The session itself
        // stays open, since exitBackup() copies the data of a signed-in user.
        Table& teach = openArea(u"teach"_s);
        WriteTransaction w(*session().data);
        teach.set(u"name"_s, u"สมชาย"_s);
        teach.write();
        w.commit();
    }
    QVERIFY(exitBackup());
    resetSession();
    auto copy = Database::open(m_backupFolder + u"velmarin.db"_s, Folder::Data);
    Table teach(*copy, u"teach"_s);
    QCOMPARE(teach.text(u"name"_s).trimmed(), u"สมชาย"_s);
}

void TestExit::leftoversOfAKilledBackupAreRemoved() {
    ProgramFolder folder;
    signIn(folder);
    scripted();
    // A backup killed midway: its partial copy with the copy's journal.
    QVERIFY(QDir().mkpath(m_backupFolder));
    const QString partial = m_backupFolder + u"velmarin.db.part"_s;
    QVERIFY(QFile::copy(folder.dataPath() + u"velmarin.db"_s, partial));
    // A hot journal is one SQLite rolls back into the database of the same name when that is next
    // opened. Left beside a new .part file, it could put old pages into a fresh copy, so both
    // leftovers must go before copying.
    QVERIFY(ordavia::test::leaveHotJournal(
        partial, [](Database& db) { db.exec(u"UPDATE address SET school = ?"_s, {u"ครึ่งทาง"_s}); }));
    QVERIFY(QFileInfo::exists(partial + u"-journal"_s));
    QVERIFY(exitBackup());
    QVERIFY(!QFileInfo::exists(partial));
    QVERIFY(!QFileInfo::exists(partial + u"-journal"_s));
    resetSession();
    QVERIFY(missingDataFiles(m_backupFolder).isEmpty());
    auto copy = Database::open(m_backupFolder + u"velmarin.db"_s, Folder::Data);
    Table address(*copy, u"address"_s);
    // The fixture's own school name, not the half-written one, shows that nothing of the killed
    // copy got into the finished backup.
    QCOMPARE(address.text(u"school"_s).trimmed(), ProgramFolder::settings().school);
}

void TestExit::exitWaitsForOpenScreen() {
    ProgramFolder folder;
    signIn(folder);
    ScriptedPlatform& p = scripted();
    QDialog open;
    open.setModal(true);
    open.show();
    QVERIFY(activate(&open));
    bool exitScreen = false;
    p.onNextScreen([&](QWidget* w) {
        exitScreen = qobject_cast<ExitScreen*>(w) != nullptr;
        QTest::keyClick(w, Qt::Key_Escape);
    });
    // Returns although the exit has not run: with a dialog still open the request is only kept.
    // The wait of 50 ms that follows runs the event loop, giving an exit that came too early the
    // chance to show itself.
    end();
    // Nothing happens while the screen is open ...
    QTest::qWait(50);
    QVERIFY(!exitScreen);
    QVERIFY(!runState().ended);
    // ... and the exit runs once it has closed.
    open.close();
    // Polls while events are processed, because the kept exit starts from the event loop some time
    // after close() has returned.
    QTRY_VERIFY(runState().ended);
    QVERIFY(exitScreen);
    QVERIFY(folder.value(u"login"_s, 1, u"nowuse"_s).toString().trimmed().isEmpty());
}

QTEST_MAIN(TestExit)
#include "test_exit.moc"
