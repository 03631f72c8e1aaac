// The users' menu codes through the dispatcher after a sign-in: 101 opens
// the show-users screen, 102 the users-and-rights screen after the
// supervisor prompt, 103 the own-name-and-password screen.
#include <QTest>

#include "../menu/menufixture.h"
#include "shell/wmenu.h"
#include "store/session.h"
#include "users/fopass.h"
#include "users/fusepas104.h"
#include "users/fusepas105.h"
#include "users/fusepas106.h"
#include "users/passwordbox.h"
#include "users/userscreens.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;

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
    auto record = [&seen](QWidget* w) {
        if (auto* prompt = qobject_cast<fopass*>(w)) {
            seen << u"fopass"_s;
            QTest::keyClicks(prompt->box(), u"super1"_s);
            QTest::keyClick(prompt->box(), Qt::Key_Return);
            return;
        }
        if (qobject_cast<users::fusepas104*>(w))
            seen << u"fusepas104"_s;
        else if (qobject_cast<users::fusepas105*>(w))
            seen << u"fusepas105"_s;
        else if (qobject_cast<users::fusepas106*>(w))
            seen << u"fusepas106"_s;
        else
            seen << QString::fromLatin1(w->metaObject()->className());
        QTest::keyClick(w, Qt::Key_Escape);
    };
    for (int i = 0; i < screens.count(u' ') + 1; ++i) f.platform->onNextScreen(record);
    wmenu(code);
    QCOMPARE(seen.join(u' '), screens);
    QVERIFY(f.platform->messages.isEmpty());
}

QTEST_MAIN(TestUserCodes)
#include "test_usercodes.moc"
