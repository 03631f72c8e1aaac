// Menu code 402 as the dispatcher runs it: refused on a workstation; on the
// server, after the supervisor password and the work-alone confirmation, the
// period-column job, which moves every timetable's column or, while another
// program still has the data open, is refused and changes nothing.
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "../menu/menufixture.h"
#include "arranging/arrangingtargets.h"
#include "shell/dispatcher.h"
#include "shell/errhnd.h"
#include "shell/menutargets.h"
#include "shell/screenregistry.h"
#include "shell/scriptedplatform.h"
#include "store/database.h"
#include "store/session.h"
#include "store/storeerror.h"
#include "store/table.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;

namespace {

const QString kLock = u"ประชุม   ห้องพัก  สนาม     1เริ่มต้น     "_s;

QString slotOfTheFirstTeacher(const ProgramFolder& folder, const QString& field) {
    auto db = folder.openData();
    Table teach(*db, u"teach"_s);
    teach.first();
    return teach.text(field);
}

void lockTheFirstTeacher(const ProgramFolder& folder) {
    auto db = folder.openData();
    WriteTransaction w(*db);
    Table teach(*db, u"teach"_s);
    teach.first();
    teach.set(u"T301"_s, kLock);
    teach.write();
    w.commit();
}

// Runs code 402 and, in the column job's screen, presses F12 (OK to the
// question) and then Esc, when the screen is still open.
QString runJob(MenuFixture& f) {
    QString opened;
    f.platform->answer(Answer::Ok);
    f.answerWorkAlone(true);
    f.platform->onNextScreen([&opened](QWidget* s) {
        opened = s->objectName();
        if (!QTest::qWaitForWindowActive(s)) qWarning("the column job's screen did not become active");
        QTest::keyClick(s, Qt::Key_F12);
        // Esc once the screen's loop runs again after the week settings.
        QTimer::singleShot(0, s, [s] {
            QTest::keyClick(s, Qt::Key_Escape);
            if (s->isVisible()) static_cast<QDialog*>(s)->done(QDialog::Rejected);
        });
    });
    wmenu(402);
    return opened;
}

}  // namespace

class TestColumnMenu : public QObject {
    Q_OBJECT

private slots:
    void init();
    void refusedOnAWorkstation();
    void insertsOnTheServer();
    void refusedWhileAnotherProgramHasTheData();
};

void TestColumnMenu::init() {
    clearMenuTargets();
    registerArrangingTargets();
}

void TestColumnMenu::refusedOnAWorkstation() {
    MenuFixture f;
    f.beWorkstation();
    registerArrangingTargets();
    wmenu(402);
    QCOMPARE(f.log, QStringList());
    QCOMPARE(f.platform->messages.size(), 1);
    QCOMPARE(f.platform->messages[0].title, u"แทรกช่องว่าง/ลบช่องว่าง พร้อมกันไม่ได้"_s);
    QCOMPARE(
        f.platform->messages[0].text,
        u"        เครื่องคอมพิวเตอร์นี้ ไม่สามารถแทรกช่องว่าง/ลบช่องว่าง พร้อมกันได้ เพราะเป็นเครื่องลูก (Workstation) ในระบบเครือข่าย (Lan)"_s);
    QCOMPARE(f.platform->messages[0].icon, Icon::Stop);
}

void TestColumnMenu::insertsOnTheServer() {
    MenuFixture f;
    registerArrangingTargets();
    QStringList weekSettings;
    registerScreen(u"fperiod"_s,
                   [&weekSettings] { weekSettings << (session().dta(41).toBool() ? u"edit"_s : u"show"_s); });
    lockTheFirstTeacher(f.folder);
    Watchdog watchdog(20000);
    QCOMPARE(runJob(f), u"fpelka2"_s);
    QVERIFY(!watchdog.fired());
    QCOMPARE(f.log, (QStringList{u"P"_s, u"W"_s}));
    QCOMPARE(slotOfTheFirstTeacher(f.folder, u"T302"_s), kLock);
    QCOMPARE(slotOfTheFirstTeacher(f.folder, u"T301"_s), QString(41, u' '));
    QCOMPARE(weekSettings, QStringList{u"edit"_s});
    QVERIFY(!isOpen(u"teach"_s));
}

void TestColumnMenu::refusedWhileAnotherProgramHasTheData() {
    MenuFixture f;
    registerArrangingTargets();
    lockTheFirstTeacher(f.folder);
    DataFolderHold other(f.folder.dataPath());
    QVERIFY(other.holdShared());
    Watchdog watchdog(20000);
    QCOMPARE(runJob(f), u"fpelka2"_s);
    QVERIFY(!watchdog.fired());
    const ErrorEntry* refusal = errorEntry(StoreError::AccessDenied);
    QVERIFY(refusal);
    QVERIFY(f.platform->texts().contains(refusal->message));
    QCOMPARE(slotOfTheFirstTeacher(f.folder, u"T301"_s), kLock);
    QCOMPARE(slotOfTheFirstTeacher(f.folder, u"T302"_s), QString(41, u' '));
}

QTEST_MAIN(TestColumnMenu)
#include "test_columnmenu.moc"
