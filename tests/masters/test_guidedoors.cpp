// The guides' doors run their menu codes through the dispatcher: the rights
// gate decides, and the guide comes back on the page it showed.
#include <QTabWidget>
#include <QTest>

#include "../admin/screendriver.h"
#include "../menu/menufixture.h"
#include "masters/guidescreens.h"
#include "masters/masterstargets.h"
#include "shell/dispatcher.h"
#include "shell/menutargets.h"
#include "store/session.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;

// Opens a guide through wmenu, clicks one of its doors and records what the dispatcher does with
// the door's menu code. The work happens in callbacks that onNextScreen and whenShownAgain run
// while the guide is up; they leave their findings in locals, which are compared once wmenu has
// returned. Escape in the last callback is what ends the guide, so a callback that never runs
// leaves the starting values standing and the comparisons fail.
class TestGuideDoors : public QObject {
    Q_OBJECT

private slots:
    void doorOnSamePage_data();
    void doorOnSamePage();
    void lunchDoorOpensWeekSettings();
};

void TestGuideDoors::doorOnSamePage_data() {
    QTest::addColumn<int>("menuCode");  // the guide
    QTest::addColumn<int>("page");      // 0-based page the door is on
    QTest::addColumn<QString>("door");
    QTest::addColumn<int>("doorCode");
    QTest::addColumn<bool>("right");
    QTest::addColumn<QString>("title");
    // Door names count pages from 1 while the page column counts from 0: door3_1 is the first door
    // on page 2, door4_4 the fourth door on page 3.
    QTest::newRow("wizards page 3, refused") << 202 << 2 << u"door3_1"_s << 301 << false << u"Wizards กำหนดคาบ"_s;
    QTest::newRow("wizards page 3, let in") << 202 << 2 << u"door3_1"_s << 301 << true << u"Wizards กำหนดคาบ"_s;
    QTest::newRow("wizards page 4, refused") << 202 << 3 << u"door4_4"_s << 309 << false << u"Wizards กำหนดคาบ"_s;
    QTest::newRow("lunch break, refused") << 201 << 0 << u"door1_2"_s << 302 << false << u"กำหนดพักเที่ยง"_s;
}

void TestGuideDoors::doorOnSamePage() {
    QFETCH(int, menuCode);
    QFETCH(int, page);
    QFETCH(QString, door);
    QFETCH(int, doorCode);
    QFETCH(bool, right);
    QFETCH(QString, title);
    MenuFixture f;
    registerMasterTargets();
    QVERIFY(f.showWindow());

    QString shownTitle;
    // -1 is no page, so a guide that never comes back cannot pass the page comparison.
    int codeOnDoor = 0, pageAfter = -1;
    bool hiddenDuringDoor = false, backAfter = false;
    QStringList logAtDoor;
    // A probe stands as the target of the door's code. It sets hiddenDuringDoor only when it runs,
    // and takes it back if it finds a guide still visible.
    registerMenuTarget(doorCode, [&] {
        hiddenDuringDoor = true;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<masters::GuideScreen*>(w) && w->isVisible()) hiddenDuringDoor = false;
        f.log << u"T"_s;
    });
    f.platform->onNextScreen([&](QWidget* w) {
        auto* guide = qobject_cast<masters::GuideScreen*>(w);
        shownTitle = w->windowTitle();
        guide->setPage(page);
        // Opening the guide passed the gate as well; clearing the log leaves only the entries of
        // the door's click.
        f.log.clear();
        f.gateAnswer = right;  // the guide itself was let in; the door asks again
        QWidget* b = w->findChild<QWidget*>(door);
        codeOnDoor = b->property("menuCode").toInt();
        QTest::mouseClick(b, Qt::LeftButton);
        whenShownAgain(w, [&, w, guide] {
            backAfter = w->isVisible();
            pageAfter = guide->page();
            logAtDoor = f.log;
            press(w, Qt::Key_Escape);
        });
    });
    wmenu(menuCode);

    QCOMPARE(shownTitle, title);
    QCOMPARE(codeOnDoor, doorCode);
    QVERIFY(backAfter);
    QCOMPARE(pageAfter, page);
    // The gate was asked for the door's code; the target ran only when let in.
    QCOMPARE(logAtDoor.size(), right ? 2 : 1);
    // A failed size comparison has already left the test, so index 0 exists here.
    QVERIFY(logAtDoor[0].startsWith(u'R'));
    if (right) {
        QCOMPARE(logAtDoor[1], u"T"_s);
        QVERIFY(hiddenDuringDoor);
    }
}

void TestGuideDoors::lunchDoorOpensWeekSettings() {
    MenuFixture f;
    registerMasterTargets();
    QVERIFY(f.showWindow());
    QString opened;
    bool edit = false, backAfter = false;
    f.platform->onNextScreen([&](QWidget* w) {
        // Registered from inside the guide's own callback and before the click, so that it catches
        // the screen behind the door and not the guide.
        f.platform->onNextScreen([&](QWidget* screen) {
            opened = screen->windowTitle();
            edit = session().dta(41).toBool();
            press(screen, Qt::Key_Escape);
        });
        clickNamed(w, u"door1_1"_s);
        whenShownAgain(w, [&, w] {
            backAfter = w->isVisible();
            press(w, Qt::Key_Escape);
        });
    });
    wmenu(201);
    QCOMPARE(opened, u"กำหนดภาคเรียน/ปีการศึกษา/เวลา/คาบ"_s);
    QVERIFY(edit);
    QVERIFY(backAfter);
}

QTEST_MAIN(TestGuideDoors)
#include "test_guidedoors.moc"
