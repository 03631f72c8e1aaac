// Password hashes: a hash made by earlier versions at a lower cost still
// verifies and is stored again at today's cost at the next successful
// sign-in (a user's row) or accepted supervisor prompt (the supervisor
// password); a new hash carries its cost; one check costs what the rights
// gate can afford for a school's users.
#include <QElapsedTimer>
#include <QTest>

#include "screenfixture.h"
#include "store/login.h"
#include "store/password.h"
#include "store/session.h"
#include "store/table.h"
#include "users/passwordbox.h"
#include "users/signinscreen.h"
#include "users/supervisorprompt.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;

namespace {

// Made by an earlier version of the program: 2,000 rounds.
const QString kOldUser1 =
    u"pbkdf2-sha256$2000$b1013324aa1b8dcdd8f14da4cced9ba0$1cf2c7bcee53ea5a2f01e74505b985dea47b7950d1456f7f283d3e77176aa47a"_s;
const QString kOldSuper1 =
    u"pbkdf2-sha256$2000$a19e54694a761600b404427256bceb5f$827eabb3429d7efe05cfc3ca7c5bd0e817fbeb55052aba4481c32f04d6b18093"_s;

}  // namespace

class TestPasswords : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void stored_data();
    void stored();
    void newHashCarriesItsCost();
    void checkCost();
    void signInRehashes_data();
    void signInRehashes();
    void supervisorRehashedAtPrompt();

private:
    ScreenFixture m_f;
};

void TestPasswords::init() { setPasswordRoundsForTests(0); }

void TestPasswords::cleanup() {
    if (m_f.folder) m_f.end();
    setPasswordRoundsForTests(0);
}

void TestPasswords::stored_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("matches");
    QTest::addColumn<bool>("rehash");
    QTest::newRow("an earlier cheaper hash, right") << kOldUser1 << u"user1"_s << true << true;
    QTest::newRow("an earlier cheaper hash, blanks after") << kOldUser1 << u"user1   "_s << true << true;
    QTest::newRow("an earlier cheaper hash, wrong") << kOldUser1 << u"user2"_s << false << true;
    QTest::newRow("a clear password") << u"old4    "_s << u"old4"_s << true << true;
    QTest::newRow("today's hash") << hashPassword(u"fresh9"_s) << u"fresh9"_s << true << false;
    QTest::newRow("a damaged hash") << kOldUser1.left(60) << u"user1"_s << false << true;
    QTest::newRow("a hash asking for endless rounds")
        << QString(kOldUser1).replace(u"$2000$"_s, u"$2000000000$"_s) << u"user1"_s << false << true;
}

void TestPasswords::stored() {
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(bool, matches);
    QFETCH(bool, rehash);
    QCOMPARE(passwordMatches(typed, stored), matches);
    QCOMPARE(needsRehash(stored), rehash);
}

void TestPasswords::newHashCarriesItsCost() {
    const QString h = hashPassword(u"pass2"_s);
    QVERIFY2(h.startsWith(u"pbkdf2-sha256$%1$"_s.arg(kPasswordRounds)), qPrintable(h));
    QCOMPARE(hashRounds(h), kPasswordRounds);
    QVERIFY(kPasswordRounds > 2000 * 10);
    QVERIFY(hashPassword(u"pass2"_s) != h);  // a salt of its own
    // The test-only setting lowers the cost of new hashes, and only of them.
    setPasswordRoundsForTests(1000);
    const QString cheap = hashPassword(u"pass2"_s);
    QCOMPARE(hashRounds(cheap), 1000);
    QVERIFY(passwordMatches(u"pass2"_s, h));
    setPasswordRoundsForTests(0);
    QCOMPARE(passwordRounds(), kPasswordRounds);
    QVERIFY(needsRehash(cheap));
}

// The rights gate may test every row of the user list: about 20 ms a check
// keeps 50 users within a second. Only a floor is asserted (a loaded machine
// is slower, never faster); the time itself is printed.
void TestPasswords::checkCost() {
    const QString h = hashPassword(u"pass2"_s);
    qint64 best = std::numeric_limits<qint64>::max();
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer t;
        t.start();
        QVERIFY(passwordMatches(u"pass2"_s, h));
        best = qMin(best, t.nsecsElapsed());
    }
    qInfo("one password check: %.1f ms (50 users: %.2f s)", best / 1e6, best * 50 / 1e9);
    QVERIFY2(best >= 2'000'000, "a check should cost milliseconds");
}

void TestPasswords::signInRehashes_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed");
    QTest::newRow("an earlier cheaper hash") << kOldUser1 << u"user1"_s;
    QTest::newRow("a clear password") << u"user1"_s << u"user1"_s;
}

void TestPasswords::signInRehashes() {
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QVERIFY(m_f.begin());
    m_f.folder->setRow(u"login"_s, 1, {{u"cpassword"_s, stored}});
    m_f.open();
    SignInScreen screen;
    QVERIFY(activate(&screen));
    PasswordBox* cell = screen.passwordCell(screen.rowOf(1));
    cell->setFocus();
    QTest::keyClicks(cell, typed);
    QTest::keyClick(cell, Qt::Key_Return);
    QVERIFY(screen.signedIn());
    resetSession();
    const QString now = m_f.folder->value(u"login"_s, 1, u"cpassword"_s).toString();
    QCOMPARE(hashRounds(now), kPasswordRounds);
    QVERIFY(passwordMatches(typed, now));
}

void TestPasswords::supervisorRehashedAtPrompt() {
    QVERIFY(m_f.begin());
    m_f.folder->setRow(u"open_kv"_s, 1, {{u"password"_s, kOldSuper1}});
    m_f.open();
    // A wrong entry changes nothing.
    m_f.p->onNextScreen([](QWidget* w) {
        auto* prompt = qobject_cast<SupervisorPrompt*>(w);
        QTest::keyClicks(prompt->box(), u"wrong"_s);
        QTest::keyClick(prompt->box(), Qt::Key_Return);
    });
    m_f.p->onNextScreen([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    QVERIFY(!SupervisorPrompt::ask());
    QCOMPARE(m_f.folder->value(u"open_kv"_s, 1, u"password"_s).toString(), kOldSuper1);
    auto typeSupervisor = [](QWidget* w) {
        auto* prompt = qobject_cast<SupervisorPrompt*>(w);
        QTest::keyClicks(prompt->box(), u"super1"_s);
        QTest::keyClick(prompt->box(), Qt::Key_Return);
    };
    m_f.p->onNextScreen(typeSupervisor);
    QVERIFY(SupervisorPrompt::ask());
    const QString now = m_f.folder->value(u"open_kv"_s, 1, u"password"_s).toString();
    QCOMPARE(hashRounds(now), kPasswordRounds);
    QVERIFY(passwordMatches(u"super1"_s, now));
    QCOMPARE(session().password, now);
    // And it still opens the prompt.
    m_f.p->onNextScreen(typeSupervisor);
    QVERIFY(SupervisorPrompt::ask());
    QCOMPARE(m_f.folder->value(u"open_kv"_s, 1, u"password"_s).toString(), now);
}

QTEST_MAIN(TestPasswords)
#include "test_passwords.moc"
