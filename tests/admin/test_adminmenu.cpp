// The codes of this library's screens and jobs as the menu runs them: the
// guards each asks, the screen it opens in its mode, and for new term and new
// start the job run to its end on the server and refused on a workstation.
#include <QLabel>
#include <QTest>

#include "../menu/menufixture.h"
#include "admin/admintargets.h"
#include "admin/options.h"
#include "admin/pictures.h"
#include "masters/masterstargets.h"
#include "masters/weeksettingsscreen.h"
#include "screendriver.h"
#include "shell/dispatcher.h"
#include "shell/menutargets.h"
#include "store/session.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;

// Sends menu codes through wmenu as the running program would and checks what comes out. Each test
// builds a MenuFixture, registers the targets, queues its answers and screen handlers on the
// scripted platform, and then calls wmenu, which works through them before it returns. The queue
// has to be filled first, because a screen opens inside that call. Afterwards the fixture's log
// gives the guards asked, and the platform gives the texts shown.
class TestAdminMenu : public QObject {
    Q_OBJECT

private slots:
    void screens_data();
    void screens();
    void jobs_data();
    void jobs();
    void jobsRefusedOnAWorkstation_data();
    void jobsRefusedOnAWorkstation();
};

void TestAdminMenu::screens_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("gate");
    QTest::addColumn<QString>("seen");  // what the opened screen showed
    QTest::newRow("105 options to edit") << 105 << u"R5"_s << u"foption กำหนดเงื่อนไข"_s;
    QTest::newRow("501 options to show") << 501 << u"R31"_s << u"foption แสดงการกำหนดเงื่อนไข"_s;
    QTest::newRow("111 emblem") << 111 << u"R11"_s << u"ftra"_s;
    QTest::newRow("112 pictures") << 112 << u"R12"_s << u"flogo"_s;
}

void TestAdminMenu::screens() {
    QFETCH(int, code);
    QFETCH(QString, gate);
    QFETCH(QString, seen);
    MenuFixture f;
    registerAdminTargets();
    QVERIFY(f.showWindow());
    QString shown;
    f.platform->onNextScreen([&shown](QWidget* w) {
        // 105 and 501 open the same class, so its heading goes into `shown` to tell edit from
        // show.
        if (auto* o = qobject_cast<admin::foption*>(w)) shown = u"foption "_s + o->heading()->text();
        if (qobject_cast<admin::ftra*>(w)) shown = u"ftra"_s;
        if (qobject_cast<admin::flogo*>(w)) shown = u"flogo"_s;
        // Escape closes the screen, so that wmenu can return.
        press(w, Qt::Key_Escape);
    });
    wmenu(code);
    // Comparing the whole list also fails when a second guard is asked.
    QCOMPARE(f.log, QStringList{gate});
    QCOMPARE(shown, seen);
    QVERIFY(!isOpen(u"option"_s));
}

void TestAdminMenu::jobs_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("done");
    QTest::newRow("116 new term") << 116 << u"การเริ่มต้นภาคเรียนใหม่เสร็จสมบูรณ์"_s;
    QTest::newRow("117 new start") << 117 << u"การเริ่มต้นโปรแกรมใหม่เสร็จสมบูรณ์"_s;
}

void TestAdminMenu::jobs() {
    QFETCH(int, code);
    QFETCH(QString, done);
    MenuFixture f;
    registerAdminTargets();
    registerMasterTargets();
    QVERIFY(f.showWindow());
    f.answerWorkAlone(true);
    if (code == 116) {
        // Three Ok confirm the new term and No keeps the subject codes. The job also opens the
        // week settings screen, which is why the master targets are registered too.
        f.platform->answer(Answer::Ok).answer(Answer::Ok).answer(Answer::Ok).answer(Answer::No);
        f.platform->onNextScreen([](QWidget* w) {
            QVERIFY(qobject_cast<masters::WeekSettingsScreen*>(w));
            press(w, Qt::Key_Escape);
        });
    } else {
        // One Ok fewer than for new term: two confirmations, then No for the subject codes.
        f.platform->answer(Answer::Ok).answer(Answer::Ok).answer(Answer::No);
        f.platform->onNextScreen([](QWidget* w) {
            typeInto(w, u"first"_s, u"new1"_s);
            typeInto(w, u"second"_s, u"new1"_s);
            press(w, Qt::Key_F12);
        });
    }
    wmenu(code);
    QCOMPARE(f.log, (QStringList{u"P"_s, u"W"_s}));
    QCOMPARE(f.platform->lastText(), done);
    // Earlier toolbar calls are free; the last one has to be true.
    QCOMPARE(f.toolbarCalls.last(), true);
}

void TestAdminMenu::jobsRefusedOnAWorkstation_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("116")
        << 116 << u"เครื่องคอมพิวเตอร์นี้ ไม่สามารถเริ่มต้นภาคเรียนใหม่ได้ เพราะเป็นเครื่องลูก (Workstation) ในระบบเครือข่าย (Lan)"_s;
    QTest::newRow("117")
        << 117 << u"เครื่องคอมพิวเตอร์นี้ ไม่สามารถเริ่มต้นโปรแกรมใหม่ได้ เพราะเป็นเครื่องลูก (Workstation) ในระบบเครือข่าย (Lan)"_s;
}

void TestAdminMenu::jobsRefusedOnAWorkstation() {
    QFETCH(int, code);
    QFETCH(QString, refusal);
    MenuFixture f;
    registerAdminTargets();
    f.beWorkstation();
    wmenu(code);
    // An empty log means the refusal comes before a guard is asked, and the single text below
    // means no question follows it.
    QVERIFY(f.log.isEmpty());
    QCOMPARE(f.platform->texts(), QStringList{refusal});
}

QTEST_MAIN(TestAdminMenu)
#include "test_adminmenu.moc"
