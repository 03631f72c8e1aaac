// A typed password is tested whenever the focus leaves its box, whatever
// moves it: Enter, Tab, Esc, or a click on another control (here the cancel
// button, the one way out that once skipped the test). For the rights gate,
// the supervisor prompt and the sign-in, with a right and a wrong entry; a
// wrong one is answered with "ลองใหม่" where the screen offers it.
#include <QPushButton>
#include <QTest>

#include "screenfixture.h"
#include "store/login.h"
#include "store/password.h"
#include "store/starter.h"
#include "store/text.h"
#include "users/passwordbox.h"
#include "users/retryscreen.h"
#include "users/rightsgate.h"
#include "users/signinscreen.h"
#include "users/supervisorprompt.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;

namespace {

constexpr int kIndex = 7;  // "กำหนดครู"
enum class Guard { Gate, Prompt, SignIn };
enum class Leave { Enter, Tab, Esc, ClickCancel };

QPushButton* cancelOf(QWidget* screen) {
    for (QPushButton* b : screen->findChildren<QPushButton*>())
        if (b->text() == u"ยกเลิก Esc"_s) return b;
    return nullptr;
}

void leave(QWidget* screen, QWidget* box, Leave how) {
    switch (how) {
        case Leave::Enter:
            QTest::keyClick(box, Qt::Key_Return);
            break;
        case Leave::Tab:
            QTest::keyClick(box, Qt::Key_Tab);
            break;
        case Leave::Esc:
            QTest::keyClick(box, Qt::Key_Escape);
            break;
        case Leave::ClickCancel:
            QTest::mouseClick(cancelOf(screen), Qt::LeftButton);
            break;
    }
}

}  // namespace

Q_DECLARE_METATYPE(Guard)
Q_DECLARE_METATYPE(Leave)

class TestLeavingBox : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void leaving_data();
    void leaving();

private:
    ScreenFixture m_f;
};

void TestLeavingBox::init() {
    // Few rows and cheap hashes: the test is about keys, not cost.
    setPasswordRoundsForTests(1000);
    QVERIFY(m_f.begin());
    QString lacking = defaultRights();
    lacking[kIndex - 1] = u'0';
    // The current user may not open the entry; user 2 may.
    m_f.folder->setRow(u"login"_s, 1, {{u"menupass"_s, lacking}});
    m_f.folder->addUser(u"ครูมีสิทธิ์"_s, u"pass2"_s);
    m_f.open();
}

void TestLeavingBox::cleanup() {
    m_f.end();
    setPasswordRoundsForTests(0);
}

void TestLeavingBox::leaving_data() {
    QTest::addColumn<Guard>("guard");
    QTest::addColumn<Leave>("how");
    QTest::addColumn<bool>("right");
    QTest::addColumn<bool>("stays");  // the screen is still open for another try
    QTest::addColumn<QStringList>("messages");
    const QStringList none;
    const QStringList notFound{u"รหัสผ่านที่คีย์ หาไม่พบ"_s};
    const std::pair<Leave, const char*> ways[] = {
        {Leave::Enter, "Enter"}, {Leave::Tab, "Tab"}, {Leave::Esc, "Esc"}, {Leave::ClickCancel, "click on cancel"}};
    for (const auto& [how, name] : ways) {
        const QByteArray n(name);
        QTest::newRow("gate, right, " + n) << Guard::Gate << how << true << false << none;
        // The gate's answer to a wrong entry is a message; Esc and the cancel
        // button then go on and cancel.
        const bool cancels = how == Leave::Esc || how == Leave::ClickCancel;
        QTest::newRow("gate, wrong, " + n) << Guard::Gate << how << false << !cancels << notFound;
        QTest::newRow("prompt, right, " + n) << Guard::Prompt << how << true << false << none;
        QTest::newRow("prompt, wrong then try again, " + n) << Guard::Prompt << how << false << true << none;
        QTest::newRow("sign-in, right, " + n) << Guard::SignIn << how << true << false << none;
        QTest::newRow("sign-in, wrong then try again, " + n) << Guard::SignIn << how << false << true << none;
    }
}

void TestLeavingBox::leaving() {
    QFETCH(Guard, guard);
    QFETCH(Leave, how);
    QFETCH(bool, right);
    QFETCH(bool, stays);
    QFETCH(QStringList, messages);
    bool retryShown = false;
    auto tryAgain = [&](QWidget* w) {
        retryShown = qobject_cast<RetryScreen*>(w) != nullptr;
        QTest::keyClick(w, Qt::Key_F12);
    };
    bool stayed = false;
    QString kept;
    // Types the entry, leaves the box, and notes whether the screen stayed;
    // a screen that stayed is then closed by Esc on an empty box.
    auto drive = [&](QWidget* screen, PasswordBox* box, const QString& typed) {
        box->setFocus();
        QTest::keyClicks(box, typed);
        if (guard != Guard::Gate && !right) m_f.p->onNextScreen(tryAgain);
        leave(screen, box, how);
        stayed = screen->isVisible();
        if (stayed) {
            QVERIFY(QTest::qWaitForWindowActive(screen));
            kept = box->text();
            box->clear();
            box->setFocus();
            QTest::keyClick(screen, Qt::Key_Escape);
        }
    };
    switch (guard) {
        case Guard::Gate: {
            m_f.p->onNextScreen([&](QWidget* w) {
                auto* gate = qobject_cast<RightsGate*>(w);
                drive(gate, gate->box(), right ? u"pass2"_s : u"nobody"_s);
            });
            QCOMPARE(rightsGate(kIndex), right);
            if (stayed) QCOMPARE(kept, u"nobody"_s);  // the entry stays for another try
            break;
        }
        case Guard::Prompt: {
            m_f.p->onNextScreen([&](QWidget* w) {
                auto* prompt = qobject_cast<SupervisorPrompt*>(w);
                drive(prompt, prompt->box(), right ? u"super1"_s : u"wrong"_s);
            });
            QCOMPARE(SupervisorPrompt::ask(), right);
            if (stayed) QCOMPARE(kept, u"wrong"_s);
            break;
        }
        case Guard::SignIn: {
            SignInScreen screen;
            QVERIFY(activate(&screen));
            drive(&screen, screen.passwordCell(screen.rowOf(1)), right ? u"user1"_s : u"bad"_s);
            QCOMPARE(screen.signedIn(), right);
            QCOMPARE(screen.result(), int(right ? QDialog::Accepted : QDialog::Rejected));
            QCOMPARE(isBlank(m_f.folder->value(u"login"_s, 1, u"nowuse"_s).toString()), !right);
            break;
        }
    }
    QCOMPARE(stayed, stays);
    QCOMPARE(retryShown, guard != Guard::Gate && !right);
    QCOMPARE(m_f.p->texts(), messages);
}

QTEST_MAIN(TestLeavingBox)
#include "test_leavingbox.moc"
