// The master editors opened through the dispatcher after sign-in: edit mode
// for 107-110, show mode for 503-506; and the screens doors open by their code.
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "../menu/menufixture.h"
#include "masters/mastereditors.h"
#include "masters/masterstargets.h"
#include "shell/dispatcher.h"
#include "shell/screenregistry.h"
#include "store/session.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;
using namespace ordavia::masters;

// Opens master screens the way the running program does, by menu code through wmenu or by screen
// name through openScreen, and checks which one appears. Targets must be registered and the main
// window shown first. The handler given to onNextScreen must also be set before the call that
// opens the screen, because it inspects the screen and closes it again; the results are compared
// once that call has returned.
class TestMastersTargets : public QObject {
    Q_OBJECT

private slots:
    void codesOpenTheirEditor_data();
    void codesOpenTheirEditor();
    void screensOpenByTheirCode_data();
    void screensOpenByTheirCode();
};

void TestMastersTargets::codesOpenTheirEditor_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("stores");
    QTest::newRow("107") << 107 << u"fedteac"_s << u"กำหนด ครู"_s << true;
    QTest::newRow("108") << 108 << u"fedstud"_s << u"กำหนด นักเรียน"_s << true;
    QTest::newRow("109") << 109 << u"fedroom"_s << u"กำหนด ห้องเรียน"_s << true;
    QTest::newRow("110") << 110 << u"fedsubj"_s << u"กำหนด รหัสวิชา"_s << true;
    QTest::newRow("503") << 503 << u"fedteac"_s << u"แสดง ครู"_s << false;
    QTest::newRow("504") << 504 << u"fedstud"_s << u"แสดง นักเรียน"_s << false;
    QTest::newRow("505") << 505 << u"fedroom"_s << u"แสดง ห้องเรียน"_s << false;
    QTest::newRow("506") << 506 << u"fedsubj"_s << u"แสดง รหัสวิชา"_s << false;
}

void TestMastersTargets::codesOpenTheirEditor() {
    QFETCH(int, code);
    QFETCH(QString, screen);
    QFETCH(QString, title);
    QFETCH(bool, stores);

    MenuFixture f;
    registerMasterTargets();
    QVERIFY(f.showWindow());
    QString opened, shownTitle;
    // Starts as the opposite of the expected value, so the check fails if no editor ever opens.
    bool addEnabled = !stores;
    f.platform->onNextScreen([&](QWidget* w) {
        // For a screen of another class the cast gives null, the name stays empty and the
        // comparison below fails.
        if (auto* e = qobject_cast<MasterEditorScreen*>(w)) {
            opened = e->objectName();
            shownTitle = e->title()->text();
            addEnabled = e->findChild<QPushButton*>(u"add"_s)->isEnabled();
        }
        QTest::keyClick(w, Qt::Key_Escape);
        // Falls back to done(0) when Esc has not closed the screen, so the opening call can
        // return. The cast requires the screen to be a QDialog.
        if (w->isVisible()) static_cast<QDialog*>(w)->done(0);
    });
    wmenu(code);

    QCOMPARE(opened, screen);
    QCOMPARE(shownTitle, title);
    QCOMPARE(addEnabled, stores);
    // The log number is offset by code range: 107 gives R7 and 110 gives R10, while 503 gives R33
    // and 506 gives R36.
    QVERIFY(f.log.contains(u"R"_s + QString::number(code < 500 ? code - 100 : code - 470)));
}

// The doors that open a screen by its code (the slot editor's week settings
// and subject codes) find it registered by the library itself.
void TestMastersTargets::screensOpenByTheirCode_data() {
    QTest::addColumn<QString>("screen");
    QTest::newRow("fperiod") << u"fperiod"_s;
    QTest::newRow("fedsubj") << u"fedsubj"_s;
}

void TestMastersTargets::screensOpenByTheirCode() {
    QFETCH(QString, screen);

    MenuFixture f;
    registerMasterTargets();
    QVERIFY(f.showWindow());
    QString opened;
    f.platform->onNextScreen([&](QWidget* w) {
        opened = w->objectName();
        QTest::keyClick(w, Qt::Key_Escape);
        if (w->isVisible()) static_cast<QDialog*>(w)->done(0);
    });
    // As behind the slot editor: the work areas open, show mode.
    usedata();
    // Set after usedata and before the screen opens, so the screen starts in show mode.
    session().dta(41) = false;
    QVERIFY(openScreen(screen, screen));
    // Pairs with the usedata call above, once the screen has closed.
    unusedata();

    QCOMPARE(opened, screen);
    QVERIFY(f.platform->messages.isEmpty());
}

QTEST_MAIN(TestMastersTargets)
#include "test_masterstargets.moc"
