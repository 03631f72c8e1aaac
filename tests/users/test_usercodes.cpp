// The users' menu codes through the dispatcher after a sign-in: 101 opens
// the show-users screen, 102 the users-and-rights screen after the
// supervisor prompt, 103 the own-name-and-password screen.
#include <QTest>

#include "../menu/menufixture.h"
#include "shell/dispatcher.h"
#include "store/session.h"
#include "users/ownpasswordscreen.h"
#include "users/passwordbox.h"
#include "users/showusersscreen.h"
#include "users/supervisorprompt.h"
#include "users/userscreens.h"
#include "users/usersrightsscreen.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;

// Each code must bring up its own screens and nothing else. The test queues a callback per
// expected screen, runs the code through wmenu(), then compares the names the callback collected,
// joined by blanks, with the data row's list. The order counts too: the prompt has to come before
// the screen it guards.
class TestUserCodes : public QObject {
    Q_OBJECT
private slots:
    void codesReachTheScreens_data();
    void codesReachTheScreens();
};

void TestUserCodes::codesReachTheScreens_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("screens");
    QTest::newRow("101") << 101 << u"fusepas105"_s;
    QTest::newRow("102") << 102 << u"fopass fusepas104"_s;
    QTest::newRow("103") << 103 << u"fusepas106"_s;
}

void TestUserCodes::codesReachTheScreens() {
    QFETCH(int, code);
    QFETCH(QString, screens);
    MenuFixture f;
    // The starter user signed in on this computer, with the default rights.
    f.folder.markSignedIn();
    installUserScreens();
    QStringList seen;
    // The supervisor prompt gets the password and Return, and the callback leaves before the
    // Escape that the other screens receive. A screen of an unexpected type is noted under its
    // class name, so the failed comparison tells what opened.
    auto record = [&seen](QWidget* w) {
        if (auto* prompt = qobject_cast<SupervisorPrompt*>(w)) {
            seen << u"fopass"_s;
            QTest::keyClicks(prompt->box(), u"super1"_s);
            QTest::keyClick(prompt->box(), Qt::Key_Return);
            return;
        }
        if (qobject_cast<users::UsersRightsScreen*>(w))
            seen << u"fusepas104"_s;
        else if (qobject_cast<users::ShowUsersScreen*>(w))
            seen << u"fusepas105"_s;
        else if (qobject_cast<users::OwnPasswordScreen*>(w))
            seen << u"fusepas106"_s;
        else
            seen << QString::fromLatin1(w->metaObject()->className());
        QTest::keyClick(w, Qt::Key_Escape);
    };
    // One callback is queued per name, counted by the blanks between them: "fopass fusepas104" has
    // one blank, so two are queued, and "fusepas105" gets one.
    for (int i = 0; i < screens.count(u' ') + 1; ++i) f.platform->onNextScreen(record);
    wmenu(code);
    QCOMPARE(seen.join(u' '), screens);
    QVERIFY(f.platform->messages.isEmpty());
}

QTEST_MAIN(TestUserCodes)
#include "test_usercodes.moc"
