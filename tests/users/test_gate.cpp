// The rights gate and the supervisor prompt driven offscreen: who passes at
// once, who is refused, which password opens the entry, and that the gate
// reads the user's row again so changes made elsewhere count.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "../shell/fixture.h"
#include "shell/hooks.h"
#include "shell/runstate.h"
#include "store/login.h"
#include "store/session.h"
#include "store/starter.h"
#include "users/passwordbox.h"
#include "users/retryscreen.h"
#include "users/rightsgate.h"
#include "users/supervisorprompt.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;

namespace {

constexpr int kIndex = 7;  // "กำหนดครู"

// Rights are one string with a character for each right, counted from 1. For index 7 the character
// at position 6 becomes '0' and the others keep their defaults.
QString rightsWithout(int index) {
    QString r = defaultRights();
    r[index - 1] = u'0';
    return r;
}

// Row numbers in the login table: the starter user is row 1, and the others follow in the order
// init() adds them. Change both together.
enum User { Current = 1, NoRightUser, ForbiddenUser, RightUser, SamePasswordLater };

// What has happened to the current user's row before the gate is asked. gate() writes these states
// before the session opens, except ChangedElsewhere, which it writes afterwards.
enum class Before { SignedInHere, Forbidden, Withdrawn, HeldElsewhere, LacksRight, ChangedElsewhere };

}  // namespace

Q_DECLARE_METATYPE(Before)

class TestGate : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void gate_data();
    void gate();
    void supervisorOnlyOnce();
    void wrongEntryThenEscRefusesOnce_data();
    void wrongEntryThenEscRefusesOnce();
    void promptRight();
    void promptRetryKeepsEntry();
    void promptCancel();

private:
    // Made anew by init() for each test and data row, so no row sees what another one wrote.
    std::unique_ptr<ProgramFolder> m_folder;
    // Not owned; init() fetches it again after freshRun().
    ScriptedPlatform* m_p = nullptr;
};

// Two users share "pass2": the earlier one lacks the right and the later one has it, so a test can
// tell which of them the gate went by. The session is not opened here, because the tests first
// change the current user's row.
void TestGate::init() {
    freshRun();
    m_folder = std::make_unique<ProgramFolder>();
    QVERIFY(m_folder->isValid());
    m_folder->addUser(u"ครูไม่มีสิทธิ์"_s, u"pass2"_s, {{u"menupass"_s, rightsWithout(kIndex)}});
    m_folder->addUser(u"ครูห้าม"_s, u"pass3"_s, {{u"unuse"_s, forbiddenWord()}});
    m_folder->addUser(u"ครูมีสิทธิ์"_s, u"pass4"_s, {{u"nowuse"_s, inUseWord()}, {u"login_from"_s, u"PC07"_s}});
    m_folder->addUser(u"ครูรหัสซ้ำ"_s, u"pass2"_s);
    m_p = &scripted();
}

// The session was opened on this folder, so it is reset before the folder goes.
void TestGate::cleanup() {
    resetSession();
    m_folder.reset();
}

// `typed` also says whether a screen is due: empty means the gate must decide without one. The
// last row types three blanks, which is not empty here: the screen appears, refuses, and gives no
// message.
void TestGate::gate_data() {
    QTest::addColumn<Before>("before");
    QTest::addColumn<QString>("typed");  // empty: no screen expected
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QStringList>("messages");
    const QStringList none;
    QTest::newRow("right held on this computer opens at once") << Before::SignedInHere << QString() << true << none;
    QTest::newRow("forbidden user is refused at once")
        << Before::Forbidden << QString() << false << QStringList{u"สถานภาพของท่านเป็น ห้ามใช้ ไม่สามารถเข้าเมนูนี้ได้"_s};
    // This user still has the right but not the in-use mark, so the gate asks for a password, and
    // the user's own is enough.
    QTest::newRow("mark withdrawn: own password") << Before::Withdrawn << u"user1"_s << true << none;
    QTest::newRow("login held elsewhere: own password") << Before::HeldElsewhere << u"user1"_s << true << none;
    QTest::newRow("without the right: another user's password") << Before::LacksRight << u"pass4"_s << true << none;
    QTest::newRow("rights changed on another computer count") << Before::ChangedElsewhere << u"pass4"_s << true << none;
    // "pass2" fits row 2, which lacks the right, and row 5, which has it. The refusal shows that
    // the search stops at the first match.
    QTest::newRow("the first user with the password decides")
        << Before::LacksRight << u"pass2"_s << false << QStringList{u"รหัสผ่านที่คีย์ ถูกต้อง แต่ไม่มีสิทธิ์เข้าใช้เมนูนี้"_s};
    QTest::newRow("a forbidden user's password") << Before::LacksRight << u"pass3"_s << false
                                                 << QStringList{u"รหัสผ่านที่คีย์ ถูกต้อง แต่ถูกกำหนด ห้ามใช้ จึงไม่มีสิทธิ์เข้าใช้เมนูนี้"_s};
    QTest::newRow("a password nobody has")
        << Before::LacksRight << u"nobody"_s << false << QStringList{u"รหัสผ่านที่คีย์ หาไม่พบ"_s};
    QTest::newRow("the supervisor password") << Before::LacksRight << u"super1"_s << true << none;
    QTest::newRow("an empty entry says nothing") << Before::LacksRight << u"   "_s << false << none;
}

void TestGate::gate() {
    QFETCH(Before, before);
    QFETCH(QString, typed);
    QFETCH(bool, opens);
    QFETCH(QStringList, messages);
    // Starts from the state in which the gate opens without asking: in use, on PC01. The cases
    // below each spoil one part of it; SignedInHere and ChangedElsewhere leave it whole.
    QVariantMap row{{u"nowuse"_s, inUseWord()}, {u"login_from"_s, u"PC01"_s}};
    switch (before) {
        case Before::Forbidden:
            row[u"unuse"_s] = forbiddenWord();
            break;
        case Before::Withdrawn:
            row[u"nowuse"_s] = QString();
            row[u"login_from"_s] = QString();
            break;
        case Before::HeldElsewhere:
            row[u"login_from"_s] = u"PC09"_s;
            break;
        case Before::LacksRight:
            row[u"menupass"_s] = rightsWithout(kIndex);
            break;
        default:
            break;
    }
    m_folder->setRow(u"login"_s, Current, row);
    openAsServer(*m_folder);
    // Written after the session opened with the right still in place. Only a gate that reads the
    // row again will ask for a password here.
    if (before == Before::ChangedElsewhere)
        m_folder->setRow(u"login"_s, Current, {{u"menupass"_s, rightsWithout(kIndex)}});
    bool screenShown = false;
    bool stayedAfterMessage = false;
    // Has to be set before rightsGate(), which shows its screen and waits inside the call. When no
    // screen is due the handler never runs and screenShown stays false.
    m_p->onNextScreen([&](QWidget* w) {
        auto* gate = qobject_cast<RightsGate*>(w);
        QVERIFY(gate);
        screenShown = true;
        QTest::keyClicks(gate->box(), typed);
        QTest::keyClick(gate->box(), Qt::Key_Return);
        // An accepted entry closes the screen. A refused one leaves it open, and rightsGate()
        // would not return until something closes it, hence the Esc.
        if (w->isVisible()) {
            stayedAfterMessage = true;
            QCOMPARE(gate->box()->text(), typed);  // kept for another try
            gate->box()->clear();                  // so that Esc tests nothing
            QTest::keyClick(w, Qt::Key_Escape);
        }
    });
    const bool opened = rightsGate(kIndex);
    QCOMPARE(opened, opens);
    // The entry's number stays in the session whether the gate opened or refused.
    QCOMPARE(session().sele_menu, kIndex);
    QCOMPARE(screenShown, !typed.isEmpty());
    QCOMPARE(stayedAfterMessage, !typed.isEmpty() && !opens);
    QCOMPARE(m_p->texts(), messages);
    for (const Message& m : m_p->messages) QCOMPARE(m.icon, Icon::Stop);
    // The gate stands on the user's row again and writes nothing.
    QCOMPARE(area(u"login"_s).recno(), int(Current));
    // Holds even when this user's password has just opened the gate: lending a password does not
    // sign its owner in here. The stored text is trimmed before comparing.
    QCOMPARE(m_folder->value(u"login"_s, RightUser, u"login_from"_s).toString().trimmed(), u"PC07"_s);
}

// A handler serves one screen, so it is set again for the second call. The count of 2 proves that
// the supervisor password opened one entry once and left no right behind.
void TestGate::supervisorOnlyOnce() {
    m_folder->setRow(u"login"_s, Current, {{u"menupass"_s, rightsWithout(kIndex)}});
    openAsServer(*m_folder);
    int shown = 0;
    auto typeSupervisor = [&](QWidget* w) {
        ++shown;
        auto* gate = qobject_cast<RightsGate*>(w);
        QTest::keyClicks(gate->box(), u"super1"_s);
        QTest::keyClick(gate->box(), Qt::Key_Return);
    };
    m_p->onNextScreen(typeSupervisor);
    QVERIFY(rightsGate(kIndex));
    m_p->onNextScreen(typeSupervisor);
    QVERIFY(rightsGate(kIndex));
    QCOMPARE(shown, 2);  // the next entry asks again
}

void TestGate::wrongEntryThenEscRefusesOnce_data() {
    QTest::addColumn<int>("first");  // the key that leaves the entry before Esc, 0 for none
    QTest::newRow("Enter, then Esc") << int(Qt::Key_Return);
    QTest::newRow("Tab, then Esc") << int(Qt::Key_Tab);
    QTest::newRow("Esc at once") << 0;
}

// A wrong entry is refused once: Esc after it closes the gate without
// saying it again; Esc straight after typing tests the entry on the way.
void TestGate::wrongEntryThenEscRefusesOnce() {
    QFETCH(int, first);
    m_folder->setRow(u"login"_s, Current, {{u"menupass"_s, rightsWithout(kIndex)}});
    openAsServer(*m_folder);
    bool stayed = false;
    m_p->onNextScreen([&](QWidget* w) {
        auto* gate = qobject_cast<RightsGate*>(w);
        QTest::keyClicks(gate->box(), u"nobody"_s);
        if (first) {
            QTest::keyClick(gate->box(), Qt::Key(first));
            stayed = w->isVisible();
        }
        // Esc goes where a user's key would go: to the control that has the focus, which after Tab
        // need not be the box. If the focus is outside the gate, the window itself gets the key.
        QWidget* at = QApplication::focusWidget();
        QTest::keyClick(at && at->window() == w ? at : w, Qt::Key_Escape);
    });
    QVERIFY(!rightsGate(kIndex));
    if (first) QVERIFY(stayed);
    // Comparing the whole list is what proves "once": a second refusal on the way out would add
    // another text.
    QCOMPARE(m_p->texts(), QStringList{u"รหัสผ่านที่คีย์ หาไม่พบ"_s});
}

// The OK button is still disabled, yet Enter in the box tests the entry and accepts it. The blank
// typed before the password does not spoil it.
void TestGate::promptRight() {
    openAsServer(*m_folder);
    SupervisorPrompt prompt;
    QVERIFY(activate(&prompt));
    QVERIFY(!prompt.okButton()->isEnabled());
    QTest::keyClicks(prompt.box(), u" super1"_s);
    QTest::keyClick(prompt.box(), Qt::Key_Return);
    QCOMPARE(prompt.result(), int(QDialog::Accepted));
    QVERIFY(m_p->messages.isEmpty());
}

void TestGate::promptRetryKeepsEntry() {
    openAsServer(*m_folder);
    SupervisorPrompt prompt;
    QVERIFY(activate(&prompt));
    QCOMPARE(prompt.findChildren<QLabel*>().at(1)->text(), u"สำหรับ "_s + ProgramFolder::settings().school);
    // F12 does nothing until an entry has been tested once.
    QTest::keyClicks(prompt.box(), u"wrong"_s);
    QTest::keyClick(&prompt, Qt::Key_F12);
    QVERIFY(prompt.isVisible());
    bool wrongScreen = false;
    // Set before Enter is sent, because the retry screen comes up while that key is being handled.
    // F12 on it means another try.
    m_p->onNextScreen([&](QWidget* w) {
        wrongScreen = qobject_cast<RetryScreen*>(w) != nullptr;
        QTest::keyClick(w, Qt::Key_F12);
    });
    QTest::keyClick(prompt.box(), Qt::Key_Return);
    QVERIFY(wrongScreen);
    QVERIFY(prompt.isVisible());
    // The prompt gets the focus back only after the retry screen has closed, so the test waits
    // before it types again.
    QVERIFY(QTest::qWaitForWindowActive(&prompt));
    QVERIFY(prompt.okButton()->isEnabled());
    QCOMPARE(prompt.box()->text(), u"wrong"_s);
    // No key shows the supervisor password.
    const QString request = prompt.findChildren<QLabel*>().at(0)->text();
    QTest::keyClick(prompt.box(), Qt::Key_T, Qt::ControlModifier);
    QCOMPARE(prompt.findChildren<QLabel*>().at(0)->text(), request);
    prompt.box()->clear();
    QTest::keyClicks(prompt.box(), u"super1"_s);
    QTest::keyClick(&prompt, Qt::Key_F12);
    QCOMPARE(prompt.result(), int(QDialog::Accepted));
}

// Handlers are used up in the order they were set: the first drives the prompt, and the second
// gets the retry screen that its wrong entry brings up. Esc there ends the prompt as well, so
// ask() returns false. The second ask() covers Esc on an untouched prompt, where no retry screen
// comes between.
void TestGate::promptCancel() {
    openAsServer(*m_folder);
    m_p->onNextScreen([](QWidget* w) {
        auto* prompt = qobject_cast<SupervisorPrompt*>(w);
        QTest::keyClicks(prompt->box(), u"wrong"_s);
        QTest::keyClick(prompt->box(), Qt::Key_Return);
    });
    m_p->onNextScreen([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    QVERIFY(!SupervisorPrompt::ask());
    m_p->onNextScreen([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    QVERIFY(!SupervisorPrompt::ask());
}

QTEST_MAIN(TestGate)
#include "test_gate.moc"
