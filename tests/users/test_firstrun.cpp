// A fresh installation from the first start to the main window: the
// first-run screen (server), the school name confirmed twice, the starter
// user signed in with the password given at set-up, the menu's seam reached.
#include <QTest>

#include "../shell/fixture.h"
#include "shell/firstrunscreen.h"
#include "shell/hooks.h"
#include "shell/mainwindow.h"
#include "shell/runstate.h"
#include "shell/startup.h"
#include "store/login.h"
#include "store/session.h"
#include "users/passwordbox.h"
#include "users/signinscreen.h"
#include "users/userscreens.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;

class TestFirstRun : public QObject {
    Q_OBJECT
private slots:
    void freshInstallationReachesMainWindow();
};

void TestFirstRun::freshInstallationReachesMainWindow() {
    freshRun();
    installUserScreens();
    bool menuInstalled = false;
    screenHooks().installMainMenu = [&] { menuInstalled = true; };
    ProgramFolder folder;
    QVERIFY(folder.isValid());
    MainWindow window;
    ScriptedPlatform& p = scripted();
    p.answer(Answer::Ok).answer(Answer::Ok);
    QStringList screens;
    p.onNextScreen([&](QWidget* w) {
        screens << (qobject_cast<FirstRunScreen*>(w) ? u"fbegin"_s : u"?"_s);
        QTest::keyClick(w, Qt::Key_F12);  // the server choice stands first
    });
    p.onNextScreen([&](QWidget* w) {
        auto* login = qobject_cast<SignInScreen*>(w);
        screens << (login ? u"fusepas101"_s : u"?"_s);
        if (!login) return;
        PasswordBox* cell = login->passwordCell(login->rowOf(1));
        cell->setFocus();
        QTest::keyClicks(cell, ProgramFolder::settings().userPassword);
        QTest::keyClick(cell, Qt::Key_Return);
    });
    Startup startup(folder.path(), window);
    QVERIFY(startup.run());
    QCOMPARE(screens, (QStringList{u"fbegin"_s, u"fusepas101"_s}));
    QVERIFY(menuInstalled);
    QVERIFY(window.isVisible());
    QCOMPARE(window.notice(), QString());
    QCOMPARE(session().f_mysystem.mid(101, 4), u"   1"_s);
    QVERIFY(session().tool1);
    QVERIFY(!isOpen(u"login"_s));  // the work areas are closed again
    runState().singleCopy.reset();
    resetSession();
    QCOMPARE(folder.value(u"login"_s, 1, u"nowuse"_s).toString(), inUseWord());
    QCOMPARE(folder.value(u"login"_s, 1, u"login_from"_s).toString().trimmed(), u"PC01"_s);
    QCOMPARE(folder.value(u"mysystem"_s, 1, u"type_com"_s).toInt(), 1);
}

QTEST_MAIN(TestFirstRun)
#include "test_firstrun.moc"
