// Menu code 401 after sign-in opens the arranging screen on the first owners.
#include <QLineEdit>
#include <QTest>

#include "../menu/menufixture.h"
#include "arranging/arrangingtargets.h"
#include "shell/dispatcher.h"
#include "shell/menutargets.h"
#include "store/session.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;

class TestArrangingMenu : public QObject {
    Q_OBJECT

private slots:
    void code401OpensArranging();
};

void TestArrangingMenu::code401OpensArranging() {
    MenuFixture f;
    // Empties the menu table first, so that code 401 can be answered only by what
    // registerArrangingTargets() puts there.
    clearMenuTargets();
    registerArrangingTargets();
    QString name, title, teacher, plannerChoice;
    // Both flags start at the failing value, so a screen that never opens cannot pass the checks
    // below.
    bool onTop = true;
    bool areasOpen = false;
    // Set before wmenu(), because the screen opens inside that call. The values are copied out and
    // compared afterwards: a failing QCOMPARE here would return from the lambda alone. Esc closes
    // the screen so that wmenu() can return.
    f.platform->onNextScreen([&](QWidget* s) {
        name = s->objectName();
        title = s->windowTitle();
        onTop = s->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        areasOpen = session().dta(1).toInt() > 0;
        if (auto* box = s->findChild<QLineEdit*>(u"teacherCode"_s)) teacher = box->text();
        plannerChoice = session().dta(11).toString();
        QTest::keyClick(s, Qt::Key_Escape);
    });
    wmenu(401);
    QCOMPARE(f.log, QStringList{u"R30"_s});
    QCOMPARE(name, u"fpelka1"_s);
    QCOMPARE(title, u"จัดตารางสอน"_s);
    QVERIFY(!onTop);
    QVERIFY(areasOpen);
    // A new start holds one teacher, 0101.
    QCOMPARE(teacher, u"0101"_s);
    QCOMPARE(plannerChoice, u"         = "_s);
}

QTEST_MAIN(TestArrangingMenu)
#include "test_arrangingmenu.moc"
