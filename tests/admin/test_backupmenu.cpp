// Backup (114) and restore (115) as the menu runs them on the server: the
// guards, the screens, and for a restore of 6.05 the class-group editor and
// the end of the program that follow.
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QTest>

#include "../menu/menufixture.h"
#include "admin/admintargets.h"
#include "masters/masterstargets.h"
#include "screendriver.h"
#include "shell/dispatcher.h"
#include "shell/runstate.h"
#include "shell/scriptedplatform.h"
#include "store/datafolder.h"
#include "tablefilewriter.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;

// Runs a backup and a restore from wmenu to the final message, each on a fresh MenuFixture whose
// folder also takes the backups. Screens are handled in the order their handlers were queued, so
// the restore test queues the restore screen before the class-group editor. The results are read
// from the fixture's log, the platform's messages, the disk and the run state.
class TestBackupMenu : public QObject {
    Q_OBJECT

private slots:
    void backupThroughTheMenu();
    void restoreOf605ReachesTheClassGroupEditor();
};

void TestBackupMenu::backupThroughTheMenu() {
    MenuFixture f;
    f.folder.setSetting(u"paths/backup"_s, f.folder.path() + u"backup/DUR_EV_610_"_s);
    registerAdminTargets();
    QVERIFY(f.showWindow());
    f.answerWorkAlone(true);
    f.platform->onNextScreen([](QWidget* w) { press(w, Qt::Key_F12); });
    wmenu(114);

    QCOMPARE(f.log, (QStringList{u"R14"_s, u"W"_s}));
    QCOMPARE(f.platform->lastText(), u"การสำรองข้อมูลถูกต้อง"_s);
    // The folder name comes from the platform's clock, not from the computer's date.
    QVERIFY(QFileInfo(autoBackupFolder(f.platform->now().date()) + u"velmarin.db"_s).isFile());
}

void TestBackupMenu::restoreOf605ReachesTheClassGroupEditor() {
    MenuFixture f;
    registerAdminTargets();
    registerMasterTargets();
    QVERIFY(f.showWindow());
    const QString folder = f.folder.path() + u"old/"_s;
    // One class group is given by hand; the writer fills the other tables itself.
    writeBackup(folder, 605,
                {{u"stud"_s, {TfRecord{{{u"name_stud"_s, u"ม.1/1"_s}, {u"group"_s, 1}, {u"orderstud"_s, 1}}, false}}}});
    f.answerWorkAlone(true);
    f.platform->picks = {folder};
    f.platform->onNextScreen([](QWidget* w) {
        press(w, Qt::Key_F4);
        press(w, Qt::Key_F12);
    });
    QString editor;
    f.platform->onNextScreen([&editor](QWidget* w) {
        // The screen is known by its class name, and the end of it is compared because a namespace
        // may stand before it.
        editor = QString::fromLatin1(w->metaObject()->className());
        static_cast<QDialog*>(w)->done(QDialog::Rejected);
    });
    wmenu(115);

    QCOMPARE(f.log, (QStringList{u"P"_s, u"W"_s}));
    QVERIFY2(editor.endsWith(u"fedstud"_s), qPrintable(editor));
    QStringList titles;
    for (const Message& m : f.platform->messages) titles << m.title;
    // The whole list is compared, so an extra message or another order fails.
    QCOMPARE(titles, (QStringList{u"ใช้ข้อมูลอะไร"_s, u"ปรับข้อมูล"_s, u"เรียกใช้ข้อมูลสำรองถูกต้อง"_s,
                                  u"กำหนดหรือตรวจสอบ ระดับชั้นและห้อง"_s, u"เพื่อความถูกต้อง"_s}));
    QVERIFY(runState().ended);
}

QTEST_MAIN(TestBackupMenu)
#include "test_backupmenu.moc"
