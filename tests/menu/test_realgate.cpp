// The dispatcher with the real rights gate and supervisor prompt of the
// users' library: a right held opens at once, a right not held asks for a
// password (and cancelling it still rebuilds the summaries after the teacher
// editor), and the supervisor password lets the supervisor's job in.
#include <QTest>

#include "menufixture.h"
#include "shell/dispatcher.h"
#include "shell/menutargets.h"
#include "store/session.h"
#include "store/starter.h"
#include "users/passwordbox.h"
#include "users/rightsgate.h"
#include "users/supervisorprompt.h"
#include "users/userscreens.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;

namespace {

// The starter user, signed in on this computer, holding every default right
// but those at `withdrawn`.
void signInStarter(MenuFixture& f, std::initializer_list<int> withdrawn) {
    QString rights = defaultRights();
    for (int index : withdrawn) rights[index - 1] = u'0';
    f.folder.markSignedIn(1, u"PC01"_s, {{u"menupass"_s, rights}});
    installUserScreens();
}

}  // namespace

class TestRealGate : public QObject {
    Q_OBJECT
private slots:
    void rightHeldOpensAtOnce();
    void rightNotHeldAsksForAPassword();
    void supervisorPassword();
};

// "ครู แบบที่ 1" is gated by right 61 and "ครู แบบที่ 3" by right 63.
void TestRealGate::rightHeldOpensAtOnce() {
    MenuFixture f;
    signInStarter(f, {63});
    registerMenuTarget(619, [&f] { f.log << u"619"_s; });
    wmenu(619);
    QCOMPARE(f.log, QStringList{u"619"_s});
    QVERIFY(f.platform->messages.isEmpty());
}

void TestRealGate::rightNotHeldAsksForAPassword() {
    MenuFixture f;
    signInStarter(f, {7, 63});
    registerMenuTarget(621, [&f] { f.log << u"621"_s; });
    registerMenuTarget(107, [&f] { f.log << u"107"_s; });
    QStringList screens;
    auto cancelGate = [&screens](QWidget* w) {
        screens << (qobject_cast<RightsGate*>(w) ? u"gate"_s : u"other"_s);
        QTest::keyClick(w, Qt::Key_Escape);
    };
    f.platform->onNextScreen(cancelGate);
    wmenu(621);
    f.folder.setRow(u"teach"_s, 1, {{u"sumte"_s, u"9"_s}});
    f.platform->onNextScreen(cancelGate);
    wmenu(107);
    QCOMPARE(screens, (QStringList{u"gate"_s, u"gate"_s}));
    QVERIFY(f.log.isEmpty());
    QCOMPARE(session().sele_menu, 7);
    // Refused, and the summaries are rebuilt all the same.
    QCOMPARE(f.folder.value(u"teach"_s, 1, u"sumte"_s).toString(), u"0 "_s);
}

void TestRealGate::supervisorPassword() {
    MenuFixture f;
    signInStarter(f, {});
    registerMenuTarget(102, [&f] { f.log << u"102"_s; });
    bool prompt = false;
    f.platform->onNextScreen([&prompt](QWidget* w) {
        auto* screen = qobject_cast<SupervisorPrompt*>(w);
        prompt = screen != nullptr;
        if (!screen) return;
        for (QChar c : ProgramFolder::settings().supervisorPassword)
            QTest::sendKeyEvent(QTest::Click, screen->box(), Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::keyClick(screen->box(), Qt::Key_Return);
    });
    wmenu(102);
    QVERIFY(prompt);
    QCOMPARE(f.log, QStringList{u"102"_s});
}

QTEST_MAIN(TestRealGate)
#include "test_realgate.moc"
