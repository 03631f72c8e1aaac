// The own-name-and-password screen driven offscreen: a wrong old password,
// empty and mismatched new passwords, the supervisor password refused, and
// a change after which the rights gate knows the user by the new password.
#include <QTest>

#include "screenfixture.h"
#include "shell/basecontrols.h"
#include "store/login.h"
#include "store/password.h"
#include "store/session.h"
#include "store/text.h"
#include "users/ownpasswordscreen.h"
#include "users/passwordbox.h"
#include "users/rightsgate.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;
using ordavia::users::OwnPasswordScreen;

namespace {

// Row numbers in the login table. init() checks that the added user really lands in row 2, since
// value() and the sign-in rely on it.
enum User { Starter = 1, Somsri };
// Shared by two refusals, a wrong old password and unusable new ones; their texts tell them apart.
const QString kWrongTitle = u"รหัสผ่านไม่ถูกต้อง"_s;
const QString kEmpty = u"รหัสผ่านครั้งที่ 1 และ/หรือ ครั้งที่ 2 เป็นว่าง ไม่สามารถจัดเก็บ ชื่อ-รหัสผ่าน ใหม่ได้"_s;
const QString kMismatch = u"รหัสผ่านครั้งที่ 1 และ 2 ไม่ตรงกัน ไม่สามารถจัดเก็บ ชื่อ-รหัสผ่าน ใหม่ได้"_s;

}  // namespace

// Every test begins signed in as Somsri on a new folder and opens its own screen. Most go through
// typeOld() first, because the rest of the screen is locked until the old password has been
// accepted. What was saved is judged by the stored row, not by the boxes.
class TestOwnPassword : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void opening();
    void wrongOldPassword();
    void refusedNewPasswords_data();
    void refusedNewPasswords();
    void supervisorPasswordRefused();
    void successThenTheGateKnowsIt();
    void cancelAfterMatchWritesNothing();
    void emptiedNameComesBack();

private:
    void typeOld(OwnPasswordScreen& screen, const QString& typed);
    // The right old password, then a new name and the new password twice.
    void fillIn(OwnPasswordScreen& screen, const QString& name, const QString& password);
    // Reads Somsri's row from the program folder at the moment of the call, so a value taken
    // before and one taken after show whether the screen wrote anything.
    QString value(const QString& field) const { return m_f.folder->value(u"login"_s, Somsri, field).toString(); }
    ScreenFixture m_f;
};

void TestOwnPassword::init() {
    // The order matters: begin() makes the folder that addUser() writes to, and open() signs in as
    // a row that must exist by then.
    QVERIFY(m_f.begin());
    // Signed in without the mark on this computer: every gated entry asks a password.
    QCOMPARE(m_f.folder->addUser(u"ครูสมศรี"_s, u"pass2"_s, {{u"fullname"_s, u"สมศรี ใจดี"_s}}), int(Somsri));
    m_f.open(Somsri);
}

void TestOwnPassword::cleanup() { m_f.end(); }

// Tab moves the focus out of the box, and that is what tests the entry. The check on the focus
// also holds for a second try: after a refusal the cursor must be back in this box.
void TestOwnPassword::typeOld(OwnPasswordScreen& screen, const QString& typed) {
    QCOMPARE(QApplication::focusWidget(), screen.oldPassword());
    QTest::keyClicks(screen.oldPassword(), typed);
    QTest::keyClick(screen.oldPassword(), Qt::Key_Tab);
}

// The old password has to come first, since the two boxes for the new one do not take keys until
// it is accepted.
void TestOwnPassword::fillIn(OwnPasswordScreen& screen, const QString& name, const QString& password) {
    typeOld(screen, u"pass2"_s);
    screen.newName()->setText(name);
    QTest::keyClicks(screen.newPassword(), password);
    QTest::keyClicks(screen.confirmation(), password);
}

// The new name starts as a copy of the old one, so a user who wants just another password need not
// type it.
void TestOwnPassword::opening() {
    OwnPasswordScreen screen;
    QVERIFY(activate(&screen));
    QCOMPARE(screen.oldName()->text(), u"ครูสมศรี"_s);
    QCOMPARE(screen.newName()->text(), u"ครูสมศรี"_s);
    QVERIFY(screen.oldName()->isReadOnly());
    QVERIFY(!screen.newPassword()->isEnabled());
    QVERIFY(!screen.confirmation()->isEnabled());
    QVERIFY(!screen.okButton()->isEnabled());
    QCOMPARE(screen.okButton()->text(), u"ตกลง บันทึก/จบ F12"_s);
    // F12 presses nothing while its button is disabled.
    QTest::keyClick(&screen, Qt::Key_F12);
    QVERIFY(m_f.p->messages.isEmpty());
    QVERIFY(screen.isVisible());
}

// A refusal empties the old password box but leaves it enabled for another try. Once the right one
// is given the box is locked, and the focus moves on to the new password.
void TestOwnPassword::wrongOldPassword() {
    OwnPasswordScreen screen;
    QVERIFY(activate(&screen));
    typeOld(screen, u"pass9"_s);
    QCOMPARE(m_f.p->texts(), QStringList{u"รหัสผ่านไม่ถูกต้อง ไม่สามารถดำเนินการต่อได้"_s});
    QCOMPARE(m_f.p->messages.first().title, kWrongTitle);
    QCOMPARE(m_f.p->messages.first().icon, Icon::Stop);
    QCOMPARE(screen.oldPassword()->text(), QString());
    QVERIFY(screen.oldPassword()->isEnabled());
    QVERIFY(!screen.newPassword()->isEnabled());
    QVERIFY(!screen.okButton()->isEnabled());
    // Another try with the right one goes on.
    typeOld(screen, u"pass2"_s);
    QVERIFY(!screen.oldPassword()->isEnabled());
    QVERIFY(screen.newPassword()->isEnabled());
    QVERIFY(screen.okButton()->isEnabled());
    QCOMPARE(QApplication::focusWidget(), screen.newPassword());
}

// Emptiness is judged before the comparison: "new123" with an empty confirmation differs too, yet
// gets the message for empty. Two entries of three blanks are equal and still count as empty.
void TestOwnPassword::refusedNewPasswords_data() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("message");
    QTest::newRow("both empty") << QString() << QString() << kEmpty;
    QTest::newRow("confirmation empty") << u"new123"_s << QString() << kEmpty;
    QTest::newRow("blanks only") << u"   "_s << u"   "_s << kEmpty;
    QTest::newRow("mismatch") << u"new123"_s << u"new124"_s << kMismatch;
}

void TestOwnPassword::refusedNewPasswords() {
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, message);
    // The stored form of the password; if it is unchanged at the end, the refusal wrote nothing.
    const QString before = value(u"cpassword"_s);
    OwnPasswordScreen screen;
    QVERIFY(activate(&screen));
    typeOld(screen, u"pass2"_s);
    QTest::keyClicks(screen.newPassword(), first);
    QTest::keyClicks(screen.confirmation(), second);
    QTest::keyClick(&screen, Qt::Key_F12);
    QCOMPARE(m_f.p->texts(), QStringList{message});
    QCOMPARE(m_f.p->messages.first().title, kWrongTitle);
    QCOMPARE(m_f.p->messages.first().icon, Icon::Stop);
    QVERIFY(screen.isVisible());
    // Both boxes are emptied, not just the wrong one, and typing starts again at the first.
    QCOMPARE(screen.newPassword()->text(), QString());
    QCOMPARE(screen.confirmation()->text(), QString());
    QCOMPARE(QApplication::focusWidget(), screen.newPassword());
    QCOMPARE(value(u"cpassword"_s), before);
}

void TestOwnPassword::supervisorPasswordRefused() {
    const QString before = value(u"cpassword"_s);
    OwnPasswordScreen screen;
    QVERIFY(activate(&screen));
    typeOld(screen, u"pass2"_s);
    QTest::keyClicks(screen.newPassword(), u"super1"_s);
    QTest::keyClicks(screen.confirmation(), u"super1"_s);
    QTest::keyClick(&screen, Qt::Key_F12);
    QCOMPARE(m_f.p->texts(), QStringList{u"ห้ามกำหนดรหัสผ่าน ตรงกับรหัสผู้ควบคุมระบบ"_s});
    QCOMPARE(m_f.p->messages.first().title, u"กำหนดรหัสผ่านไม่ถูกต้อง"_s);
    QCOMPARE(m_f.p->messages.first().icon, Icon::Stop);
    QVERIFY(screen.isVisible());
    // Unlike the empty and mismatched entries, these stay in their boxes after the message.
    QCOMPARE(screen.newPassword()->text(), u"super1"_s);
    QCOMPARE(screen.confirmation()->text(), u"super1"_s);
    QCOMPARE(value(u"cpassword"_s), before);
}

void TestOwnPassword::successThenTheGateKnowsIt() {
    OwnPasswordScreen screen;
    QVERIFY(activate(&screen));
    fillIn(screen, u"สมศรีใหม่"_s, u"new123"_s);
    QTest::keyClick(&screen, Qt::Key_F12);
    QCOMPARE(m_f.p->texts(), QStringList{u"การกำหนด ชื่อ-รหัสผ่าน ถูกต้อง"_s});
    QCOMPARE(m_f.p->messages.first().title, u"ชื่อ-รหัสผ่านถูกต้อง"_s);
    QCOMPARE(m_f.p->messages.first().icon, Icon::Warning);
    QVERIFY(!screen.isVisible());
    // Stored names are compared at the field's width of 20, so the expected text goes through
    // fit() first.
    QCOMPARE(value(u"cusername"_s), fit(u"สมศรีใหม่"_s, 20));
    // The stored password is not the typed text, so it cannot be compared directly:
    // passwordMatches() tests the typed one against it, and the next line makes sure that it was
    // not stored in the clear.
    QVERIFY(passwordMatches(u"new123"_s, value(u"cpassword"_s)));
    QVERIFY(!isClearPassword(value(u"cpassword"_s)));
    QCOMPARE(value(u"fullname"_s), fit(u"สมศรี ใจดี"_s, 50));
    m_f.p->messages.clear();

    // The gate of "กำหนด ครู" (right 7) asks this user for a password.
    auto typeInGate = [](const QString& typed) {
        // `typed` is captured by value because the handler runs later, inside rightsGate(), when
        // typeInGate() has long returned.
        return [typed](QWidget* w) {
            auto* gate = qobject_cast<RightsGate*>(w);
            QVERIFY(gate);
            QTest::keyClicks(gate->box(), typed);
            QTest::keyClick(gate->box(), Qt::Key_Return);
            // The old password is refused and leaves the gate open, so Esc has to end it. The new
            // one closes the gate by itself.
            if (w->isVisible()) QTest::keyClick(w, Qt::Key_Escape);
        };
    };
    m_f.p->onNextScreen(typeInGate(u"pass2"_s));
    QVERIFY(!rightsGate(7));
    m_f.p->onNextScreen(typeInGate(u"new123"_s));
    QVERIFY(rightsGate(7));
}

// Both new entries match and could be saved, so it is Esc alone that keeps them from the row. Name
// and password are both checked, since F12 would have written both.
void TestOwnPassword::cancelAfterMatchWritesNothing() {
    const QString before = value(u"cpassword"_s);
    OwnPasswordScreen screen;
    QVERIFY(activate(&screen));
    fillIn(screen, u"ไม่บันทึก"_s, u"new123"_s);
    QTest::keyClick(&screen, Qt::Key_Escape);
    QVERIFY(!screen.isVisible());
    QVERIFY(m_f.p->messages.isEmpty());
    QCOMPARE(value(u"cpassword"_s), before);
    QCOMPARE(value(u"cusername"_s), fit(u"ครูสมศรี"_s, 20));
}

void TestOwnPassword::emptiedNameComesBack() {
    OwnPasswordScreen screen;
    QVERIFY(activate(&screen));
    typeOld(screen, u"pass2"_s);
    // The old name returns when the focus leaves an empty box. The box must therefore have the
    // focus first, and the new password box, unlocked by typeOld(), is there to take it over.
    screen.newName()->setFocus();
    screen.newName()->clear();
    screen.newPassword()->setFocus();
    QCOMPARE(screen.newName()->text(), u"ครูสมศรี"_s);
}

QTEST_MAIN(TestOwnPassword)
#include "test_ownpasswordscreen.moc"
