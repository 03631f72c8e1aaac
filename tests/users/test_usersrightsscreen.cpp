// The users-and-rights screen driven offscreen: a new row's defaults (with
// the installation's own initial password), the two presets, the fixed
// rights forced on save, a short rights string, the supervisor password
// refused, the forbidden status and the in-use mark, and delete refused.
#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "screenfixture.h"
#include "shell/desktopplatform.h"
#include "store/login.h"
#include "store/password.h"
#include "store/session.h"
#include "store/table.h"
#include "store/text.h"
#include "users/passwordbox.h"
#include "users/usersrightsscreen.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;
using ordavia::users::UsersRightsScreen;

namespace {

// Rights strings worked out by position: 75 digits, then 25 blanks.
QString digits(std::initializer_list<std::pair<int, char>> runs) {
    // Each run: up to (and including) this position, this digit.
    QString s;
    // Each run goes on from where the last one stopped, so the positions must ascend. {1, '1'},
    // {2, '0'}, {12, '1'} gives one 1, one 0 and then ten 1s for positions 3 to 12.
    for (const auto& [upTo, digit] : runs)
        while (s.size() < upTo) s += QChar::fromLatin1(digit);
    // With the last run ending at 75, the blanks bring the string to 100 characters, the width at
    // which the menupass field is read back.
    return s + QString(25, u' ');
}

// 1..75 granted but the supervisor's own 2, 13, 15, 16, 17.
const QString kControl = digits({{1, '1'}, {2, '0'}, {12, '1'}, {13, '0'}, {14, '1'}, {17, '0'}, {75, '1'}});
// The same without 5..10.
const QString kKeyAndPrint =
    digits({{1, '1'}, {2, '0'}, {4, '1'}, {10, '0'}, {12, '1'}, {13, '0'}, {14, '1'}, {17, '0'}, {75, '1'}});
// Unlike the strings above, this one has no blanks after it, so a comparison with the stored field
// goes through fit(kNone, 100).
const QString kNone = QString(75, u'0');

// These are 22 characters in a field 26 wide, so the stored text carries four padding blanks that
// the screen's box must not show.
const QString kTime = u"5 มกราคม 2569 08:30:00"_s;

// The values are record numbers in the login table, in the order init() adds the users. Starter is
// already there when init() begins adding, and Clear is the last, so Clear + 1 is the number of
// the next new row.
enum User { Starter = 1, Somsri, Marked, Clear };

}  // namespace

// Every test starts from the four users that init() prepares. It opens the screen, moves to a user
// with point(), changes something, and mostly saves through saveWith(). What the screen asked or
// announced is then read from the scripted platform, and what was stored is read with value().
class TestUsersAndRights : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void newRowDefaults();
    void presets_data();
    void presets();
    void loadedRightsSaveForced_data();
    void loadedRightsSaveForced();
    void supervisorPasswordRefused_data();
    void supervisorPasswordRefused();
    void typedPasswordStoredHashed();
    void forbiddenClearsTheMark();
    void markWrittenOnlyWhenChangedHere_data();
    void markWrittenOnlyWhenChangedHere();
    void deleteRefused();
    void typingIntoFilledBoxes_data();
    void typingIntoFilledBoxes();
    void deleteRefusalKeepsEdits();
    void cancelDiscardsEdits();

private:
    void point(UsersRightsScreen& screen, int recno);
    void saveWith(UsersRightsScreen& screen, Answer a = Answer::Ok);
    // Reads the field as stored, padding blanks included. Expected texts are therefore widened
    // with fit() or tested with isBlank().
    QString value(int recno, const QString& field) const {
        return m_f.folder->value(u"login"_s, recno, field).toString();
    }
    // Shared by all the tests, but begun afresh in init() and ended in cleanup(), so rows changed
    // by one test don't reach the next.
    ScreenFixture m_f;
};

// The record numbers that addUser() returns are compared with the enum, because the tests use the
// enum names both as record numbers and to work out grid rows.
void TestUsersAndRights::init() {
    QVERIFY(m_f.begin());
    QCOMPARE(m_f.folder->addUser(u"ครูสมศรี"_s, u"pass2"_s, {{u"fullname"_s, u"สมศรี ใจดี"_s}}), int(Somsri));
    QCOMPARE(m_f.folder->addUser(u"ครูค้าง"_s, u"pass3"_s,
                                 {{u"nowuse"_s, inUseWord()}, {u"start_logi"_s, kTime}, {u"login_from"_s, u"PC07"_s}}),
             int(Marked));
    // This user's password is the supervisor's own and is stored in clear. The last row of
    // supervisorPasswordRefused_data() depends on it.
    QCOMPARE(m_f.folder->addUser(u"ครูเก่า"_s, u"super1"_s, {}, true), int(Clear));
    m_f.open();
}

void TestUsersAndRights::cleanup() { m_f.end(); }

// Record n stands in grid row n - 1, so Somsri, record 2, is row 1. The check of pointedRecno()
// shows that the screen followed the grid to that record.
void TestUsersAndRights::point(UsersRightsScreen& screen, int recno) {
    // The list stands in the order of the record numbers.
    screen.grid()->setCurrentCell(recno - 1, 0);
    QCOMPARE(screen.pointedRecno(), recno);
}

// The answer has to be queued before F12 is pressed, because the save question comes up while the
// key is being handled.
void TestUsersAndRights::saveWith(UsersRightsScreen& screen, Answer a) {
    m_f.p->answer(a);
    QTest::keyClick(&screen, Qt::Key_F12);
}

// F7 asks first and adds the row only after the Ok queued here. The defaults are checked twice, in
// the panel and then in the stored record.
void TestUsersAndRights::newRowDefaults() {
    // The initial password of new users is this installation's own.
    m_f.folder->setRow(u"open_kv"_s, 1, {{u"userpass"_s, hashPassword(u"init7788"_s)}});
    UsersRightsScreen screen;
    QVERIFY(activate(&screen));
    m_f.p->answer(Answer::Ok);
    QTest::keyClick(&screen, Qt::Key_F7);
    QCOMPARE(m_f.p->messages.size(), 1);
    const Message& q = m_f.p->messages.first();
    QCOMPARE(q.text, u"ต้องการเพิ่มผู้ใช้รายใหม่"_s);
    QCOMPARE(q.title, u"เพิ่มผู้ใช้รายใหม่"_s);
    QCOMPARE(q.icon, Icon::Question);
    QCOMPARE(q.buttons, Buttons::OkCancel);
    QCOMPARE(q.defaultButton, 2);
    QCOMPARE(m_f.p->waitWindows, QStringList{u"การเพิ่มผู้ใช้รายใหม่ ถูกต้อง"_s});
    // The record numbers run without gaps from 1, so 5 is at once the new record's number and the
    // number of rows in the grid.
    const int added = Clear + 1;
    QCOMPARE(screen.pointedRecno(), added);
    QCOMPARE(screen.grid()->rowCount(), added);
    QCOMPARE(screen.grid()->item(added - 1, 1)->text(), u"********"_s);
    QCOMPARE(screen.findChild<QLineEdit*>(u"name"_s)->text(), u"รายการใหม่"_s);
    QVERIFY(screen.findChild<QRadioButton*>(u"works"_s)->isChecked());
    auto* inUse = screen.findChild<QRadioButton*>(u"inUse"_s);
    auto* notInUse = screen.findChild<QRadioButton*>(u"notInUse"_s);
    QVERIFY(notInUse->isChecked());
    QCOMPARE(notInUse->text(), u"ตอนนี้ไม่ได้ใช้โปรแกรม"_s);
    // Nobody has signed in with the new row, so there is no mark to show, and the in-use button
    // can't be chosen by hand.
    QVERIFY(!inUse->isEnabled());
    // The five exceptions are the zeros of kControl: a new row starts with the same rights that
    // the F5 preset gives.
    for (int n = 1; n <= 75; ++n)
        QCOMPARE(screen.rightBox(n)->isChecked(), n != 2 && n != 13 && n != 15 && n != 16 && n != 17);
    QVERIFY(!screen.columnBox()->isChecked());
    QVERIFY(!screen.columnBox()->isEnabled());
    resetSession();
    QCOMPARE(value(added, u"cusername"_s), fit(u"รายการใหม่"_s, 20));
    QCOMPARE(value(added, u"menupass"_s), kControl);
    // The hash must match the password put into open_kv above and must not match "user1", which
    // shows that the new row took its password from that record.
    QVERIFY(passwordMatches(u"init7788"_s, value(added, u"cpassword"_s)));
    QVERIFY(!passwordMatches(u"user1"_s, value(added, u"cpassword"_s)));
    for (const QString& field : {u"unuse"_s, u"nowuse"_s, u"start_logi"_s, u"login_from"_s, u"fullname"_s})
        QVERIFY(isBlank(value(added, field)));
}

// The two presets differ in positions 5 to 10 alone, which F5 grants and F6 leaves at 0.
void TestUsersAndRights::presets_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("rights");
    QTest::newRow("control level F5") << int(Qt::Key_F5) << kControl;
    QTest::newRow("key and print F6") << int(Qt::Key_F6) << kKeyAndPrint;
}

void TestUsersAndRights::presets() {
    QFETCH(int, key);
    QFETCH(QString, rights);
    // The user starts with no rights stored, so the preset has to switch boxes on and can't pass
    // merely because the row already held the expected string.
    m_f.folder->setRow(u"login"_s, Somsri, {{u"menupass"_s, kNone}});
    UsersRightsScreen screen;
    QVERIFY(activate(&screen));
    point(screen, Somsri);
    QVERIFY(!screen.rightBox(1)->isChecked());
    QTest::keyClick(&screen, Qt::Key(key));
    // Nothing is stored before the save.
    QCOMPARE(m_f.folder->value(u"login"_s, Somsri, u"menupass"_s).toString(), fit(kNone, 100));
    saveWith(screen);
    QCOMPARE(m_f.p->waitWindows, QStringList{u"การบันทึกข้อมูล ถูกต้อง"_s});
    QCOMPARE(value(Somsri, u"menupass"_s), rights);
    // A save of changed rights must leave the other fields of the record as they were, here the
    // full name.
    QCOMPARE(value(Somsri, u"fullname"_s), fit(u"สมศรี ใจดี"_s, 50));
}

// Whatever is stored, some positions come out fixed: 2, 13 and 15 to 17 as 0, and 18 and 73 to 75
// as 1. The free positions keep a stored 1, and anything else in them counts as 0.
void TestUsersAndRights::loadedRightsSaveForced_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("saved");
    // Starting from all 1s puts a wrong value at each of 2, 13, 15, 16 and 17 as well, so the
    // result has to be exactly kControl. Index 73 is position 74, since positions count from 1.
    QString wrongFixed(75, u'1');
    wrongFixed[73] = u'0';  // position 74, always granted
    QTest::newRow("a 1 at 13 and a 0 at 74") << wrongFixed << kControl;
    // Of the three stored 1s, positions 1 and 3 stay and position 2 is forced to 0. The missing
    // positions from 4 on count as 0, except 18 and 73 to 75, which are forced to 1.
    QTest::newRow("shorter than 75") << u"111"_s
                                     << digits(
                                            {{1, '1'}, {2, '0'}, {3, '1'}, {17, '0'}, {18, '1'}, {72, '0'}, {75, '1'}});
    // The blank at 2 and the "x" at 3 are read as 0, and the 1s at 1 and 4 are kept. The 71 zeros
    // fill the string to 75, so this row isn't also a short one.
    QTest::newRow("blanks and letters")
        << u"1 x1"_s + QString(71, u'0')
        << digits({{1, '1'}, {3, '0'}, {4, '1'}, {17, '0'}, {18, '1'}, {72, '0'}, {75, '1'}});
}

void TestUsersAndRights::loadedRightsSaveForced() {
    QFETCH(QString, stored);
    QFETCH(QString, saved);
    m_f.folder->setRow(u"login"_s, Somsri, {{u"menupass"_s, stored}});
    UsersRightsScreen screen;
    QVERIFY(activate(&screen));
    point(screen, Somsri);
    // The boxes already show the forced rights when the row is loaded, before any save, so what
    // the user sees is what F12 will store.
    for (int n = 1; n <= 75; ++n) QCOMPARE(screen.rightBox(n)->isChecked(), saved.at(n - 1) == u'1');
    // A fixed right can't be clicked, whether it is fixed at 0 (13) or at 1 (74). Position 14,
    // lying between fixed ones, stays free.
    QVERIFY(!screen.rightBox(13)->isEnabled());
    QVERIFY(!screen.rightBox(74)->isEnabled());
    QVERIFY(screen.rightBox(14)->isEnabled());
    saveWith(screen);
    QCOMPARE(value(Somsri, u"menupass"_s), saved);
}

// An empty "typed" means that the password box is left alone, so the refusal has to come from the
// password already stored.
void TestUsersAndRights::supervisorPasswordRefused_data() {
    QTest::addColumn<int>("user");
    QTest::addColumn<QString>("typed");
    QTest::newRow("typed as a user's password") << int(Somsri) << u"super1"_s;
    // Blanks at the end must not make the supervisor's password pass as a different one, though
    // the box itself keeps them as typed.
    QTest::newRow("with blanks after it") << int(Somsri) << u"super1  "_s;
    QTest::newRow("a stored clear password that is the supervisor's") << int(Clear) << QString();
}

void TestUsersAndRights::supervisorPasswordRefused() {
    QFETCH(int, user);
    QFETCH(QString, typed);
    const QString before = value(user, u"cpassword"_s);
    UsersRightsScreen screen;
    QVERIFY(activate(&screen));
    point(screen, user);
    auto* name = screen.findChild<QLineEdit*>(u"name"_s);
    // The name is changed along with the password so that the end of the test can show that a
    // refused save stores nothing of the row, not just no password.
    name->setText(u"ชื่อใหม่"_s);
    if (!typed.isEmpty()) {
        auto* password = screen.findChild<PasswordBox*>(u"password"_s);
        password->setFocus();
        password->selectAll();
        QTest::keyClicks(password, typed);
        QCOMPARE(password->text(), typed);
    }
    saveWith(screen);
    // The first message is the save question, answered Ok by saveWith(), and the second is the
    // refusal. No wait window follows, as the notice of a good save would.
    QCOMPARE(m_f.p->messages.size(), 2);
    const Message& m = m_f.p->messages.last();
    QCOMPARE(m.text, u"ห้ามกำหนดรหัสผ่าน ตรงกับรหัสผู้ควบคุมระบบ"_s);
    QCOMPARE(m.title, u"กำหนดรหัสผ่านไม่ถูกต้อง"_s);
    QCOMPARE(m.icon, Icon::Stop);
    QVERIFY(m_f.p->waitWindows.isEmpty());
    QCOMPARE(value(user, u"cpassword"_s), before);
    QVERIFY(value(user, u"cusername"_s) != fit(u"ชื่อใหม่"_s, 20));
}

// Two saves in a row: the first stores a typed password as a hash, and the second, with the box
// empty again, must not touch it.
void TestUsersAndRights::typedPasswordStoredHashed() {
    UsersRightsScreen screen;
    QVERIFY(activate(&screen));
    point(screen, Somsri);
    QCOMPARE(screen.grid()->item(Somsri - 1, 1)->text(), u"********"_s);
    auto* password = screen.findChild<PasswordBox*>(u"password"_s);
    password->setFocus();
    password->selectAll();
    QTest::keyClicks(password, u"fresh9"_s);
    saveWith(screen);
    const QString stored = value(Somsri, u"cpassword"_s);
    QVERIFY(!isClearPassword(stored));
    QVERIFY(passwordMatches(u"fresh9"_s, stored));
    // The box shows the mask again; an untyped save keeps the password.
    QVERIFY(password->text().isEmpty());
    QCOMPARE(password->placeholderText(), u"********"_s);
    // The empty box means "unchanged" and not "no password". The comparison is of the stored text
    // itself, so even a new hash of the same password would have to be identical to pass.
    saveWith(screen);
    QCOMPARE(value(Somsri, u"cpassword"_s), stored);
}

// Choosing the forbidden status has to blank all three fields of the sign-in mark in the same
// save: nowuse (15 wide), start_logi (26) and login_from (50). The password stays valid as stored.
void TestUsersAndRights::forbiddenClearsTheMark() {
    UsersRightsScreen screen;
    QVERIFY(activate(&screen));
    point(screen, Marked);
    auto* inUse = screen.findChild<QRadioButton*>(u"inUse"_s);
    QVERIFY(inUse->isChecked());
    QCOMPARE(screen.findChild<QRadioButton*>(u"notInUse"_s)->text(), u"ถอน กำลังใช้โปรแกรม"_s);
    // The sign-in boxes show the stored mark without its padding.
    QCOMPARE(screen.findChild<QLineEdit*>(u"signInTime"_s)->text(), kTime);
    QCOMPARE(screen.findChild<QLineEdit*>(u"signInComputer"_s)->text(), u"PC07"_s);
    // A real click is used so that the button's own handling runs, which also hides the in-use
    // button before anything is saved.
    QTest::mouseClick(screen.findChild<QRadioButton*>(u"forbidden"_s), Qt::LeftButton);
    QVERIFY(!inUse->isVisible());
    saveWith(screen);
    QCOMPARE(value(Marked, u"unuse"_s), forbiddenWord());
    QCOMPARE(value(Marked, u"nowuse"_s), QString(15, u' '));
    QCOMPARE(value(Marked, u"start_logi"_s), QString(26, u' '));
    QCOMPARE(value(Marked, u"login_from"_s), QString(50, u' '));
    QCOMPARE(screen.grid()->item(Marked - 1, 2)->text(), forbiddenWord());
    QVERIFY(passwordMatches(u"pass3"_s, value(Marked, u"cpassword"_s)));
}

void TestUsersAndRights::markWrittenOnlyWhenChangedHere_data() {
    QTest::addColumn<int>("user");
    QTest::addColumn<bool>("withdraw");
    QTest::addColumn<QString>("computerAfter");
    // Another computer signs the user in (or moves the mark) after the panel
    // was loaded: a save that did not touch the mark leaves it as stored.
    QTest::newRow("loaded free, signed in meanwhile") << int(Somsri) << false << u"PC09"_s;
    QTest::newRow("loaded in use, moved meanwhile") << int(Marked) << false << u"PC09"_s;
    QTest::newRow("withdrawn here") << int(Marked) << true << QString();
}

void TestUsersAndRights::markWrittenOnlyWhenChangedHere() {
    QFETCH(int, user);
    QFETCH(bool, withdraw);
    QFETCH(QString, computerAfter);
    UsersRightsScreen screen;
    QVERIFY(activate(&screen));
    point(screen, user);
    // The withdrawal is made before the other computer's write below, so the save has to blank a
    // mark that is newer than the one the panel loaded.
    if (withdraw) {
        QTest::mouseClick(screen.findChild<QRadioButton*>(u"notInUse"_s), Qt::LeftButton);
        QVERIFY(!screen.findChild<QRadioButton*>(u"inUse"_s)->isEnabled());
    }
    // Written straight to the folder while the screen is open, this leaves the panel with older
    // values than the record. A save that wrote back the whole panel would lose PC09 in the first
    // two rows.
    m_f.folder->setRow(u"login"_s, user,
                       {{u"nowuse"_s, inUseWord()}, {u"start_logi"_s, kTime}, {u"login_from"_s, u"PC09"_s}});
    saveWith(screen);
    QCOMPARE(value(user, u"login_from"_s), fit(computerAfter, 50));
    // For a withdrawn mark fit() turns the empty text into 15 blanks, which is how an empty field
    // is read back.
    QCOMPARE(value(user, u"nowuse"_s), fit(withdraw ? QString() : inUseWord(), 15));
    QVERIFY(isBlank(value(user, u"unuse"_s)));
}

// F8 brings only a message with an Ok button and no question. The table is then opened anew to see
// that all four records are still there and that Somsri's can be reached.
void TestUsersAndRights::deleteRefused() {
    UsersRightsScreen screen;
    QVERIFY(activate(&screen));
    point(screen, Somsri);
    QTest::keyClick(&screen, Qt::Key_F8);
    QCOMPARE(m_f.p->messages.size(), 1);
    const Message& m = m_f.p->messages.first();
    QCOMPARE(m.text, u"ลบ ชื่อ-รหัสผ่าน รายนี้ไม่ได้ หากต้องการลบให้แก้ไข สถานภาพ เป็น ห้ามใช้"_s);
    QCOMPARE(m.title, u"ลบชื่อ-รหัสผ่าน ไม่ได้"_s);
    QCOMPARE(m.icon, Icon::Stop);
    QCOMPARE(m.buttons, Buttons::Ok);
    resetSession();
    auto db = m_f.folder->openData();
    Table login(*db, u"login"_s);
    QCOMPARE(login.count(), int(Clear));
    QVERIFY(login.go(Somsri));
}

namespace {
// How the cursor is placed before typing: by the mouse past the end of the text, between two
// letters, or with the first letters selected so that typing replaces them.
enum class Put { ClickAtEnd, CursorInside, PartSelected };
}
// Lets Put be used as a test data column. The macro has to stand outside any namespace, so the
// unnamed one is closed before it.
Q_DECLARE_METATYPE(Put)

// The panel's boxes show the stored texts without their padding blanks and
// the password box only a mask, so that a user who clicks into a filled box,
// or selects part of it, and types gets what was typed, in that box alone;
// the save pads the texts back to their widths.
void TestUsersAndRights::typingIntoFilledBoxes_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<Put>("put");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::newRow("name, click at the end") << u"name"_s << Put::ClickAtEnd << u"ก"_s << u"ครูสมศรีก"_s;
    QTest::newRow("name, cursor inside") << u"name"_s << Put::CursorInside << u"A"_s << u"ครูAสมศรี"_s;
    QTest::newRow("name, part selected") << u"name"_s << Put::PartSelected << u"ดร."_s << u"ดร.สมศรี"_s;
    QTest::newRow("full name, click at the end")
        << u"fullName"_s << Put::ClickAtEnd << u" ดีมาก"_s << u"สมศรี ใจดี ดีมาก"_s;
    QTest::newRow("description, cursor inside") << u"description"_s << Put::CursorInside << u"-"_s << u"ครู-ประจำชั้น"_s;
    // For the password the expected text is just what was typed: the mask is a placeholder and not
    // text, so nothing of it may mix with the new password.
    QTest::newRow("password, click into the mask") << u"password"_s << Put::ClickAtEnd << u"new1"_s << u"new1"_s;
    QTest::newRow("password, cursor inside the mask") << u"password"_s << Put::CursorInside << u"new2"_s << u"new2"_s;
}

void TestUsersAndRights::typingIntoFilledBoxes() {
    QFETCH(QString, box);
    QFETCH(Put, put);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    m_f.folder->setRow(u"login"_s, Somsri, {{u"desc"_s, u"ครูประจำชั้น"_s}});
    UsersRightsScreen screen;
    QVERIFY(activate(&screen));
    point(screen, Somsri);
    // The expected text of all four boxes by object name. Only the entry of the box typed into
    // changes later, so the same loop after the typing also shows that the other three were left
    // alone.
    QMap<QString, QString> texts{{u"name"_s, u"ครูสมศรี"_s},
                                 {u"fullName"_s, u"สมศรี ใจดี"_s},
                                 {u"password"_s, QString()},
                                 {u"description"_s, u"ครูประจำชั้น"_s}};
    for (auto it = texts.cbegin(); it != texts.cend(); ++it)
        QCOMPARE(screen.findChild<QLineEdit*>(it.key())->text(), it.value());
    QCOMPARE(screen.findChild<PasswordBox*>(u"password"_s)->placeholderText(), u"********"_s);
    auto* edit = screen.findChild<QLineEdit*>(box);
    // Four pixels from the right edge lies beyond these short texts, so the click puts the cursor
    // after the last character. Padding blanks in the box would end up before the typed text.
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() - 4, edit->height() / 2));
    QCOMPARE(QApplication::focusWidget(), edit);
    // Two steps from the start: past "ค" and "รู" (a letter and its vowel
    // move as one).
    if (put == Put::CursorInside) {
        QTest::keyClick(edit, Qt::Key_Home);
        for (int i = 0; i < 2; ++i) QTest::keyClick(edit, Qt::Key_Right);
    } else if (put == Put::PartSelected) {
        // Shift extends the selection over the first syllable, so typing replaces it: "ครูสมศรี"
        // becomes "ดร.สมศรี".
        QTest::keyClick(edit, Qt::Key_Home);
        for (int i = 0; i < 2; ++i) QTest::keyClick(edit, Qt::Key_Right, Qt::ShiftModifier);
    }
    typeText(edit, typed);
    texts[box] = expected;
    for (auto it = texts.cbegin(); it != texts.cend(); ++it)
        QCOMPARE(screen.findChild<QLineEdit*>(it.key())->text(), it.value());
    QCOMPARE(QApplication::focusWidget(), edit);
    saveWith(screen);
    const QString password = value(Somsri, u"cpassword"_s);
    // Only the password rows change the password. After typing into any other box, the one from
    // init() must still match.
    QVERIFY(passwordMatches(box == u"password"_s ? expected : u"pass2"_s, password));
    QCOMPARE(value(Somsri, u"cusername"_s), fit(texts[u"name"_s], 20));
    QCOMPARE(value(Somsri, u"fullname"_s), fit(texts[u"fullName"_s], 50));
    QCOMPARE(value(Somsri, u"desc"_s), fit(texts[u"description"_s], 50));
}

// The refusal is a real message box here: it takes the focus and gives it
// back, and the screen becoming active again must not reload the panel over
// what the user typed.
void TestUsersAndRights::deleteRefusalKeepsEdits() {
    // The scripted platform gives way to the real desktop one here, so m_f.p isn't used again
    // until it is set to a new scripted platform further down.
    setPlatform(std::make_unique<DesktopPlatform>());
    UsersRightsScreen screen;
    QVERIFY(activate(&screen));
    point(screen, Somsri);
    auto* full = screen.findChild<QLineEdit*>(u"fullName"_s);
    QTest::mouseClick(full, Qt::LeftButton);
    // Moves the cursor to the end without selecting, since the click may have put it in the middle
    // of the text.
    full->end(false);
    typeText(full, u" ดีมาก"_s);
    // The click lands near the left edge, on the check mark's square, and not in the middle of a
    // box that may be wider than its caption.
    QTest::mouseClick(screen.rightBox(7), Qt::LeftButton, {}, QPoint(6, screen.rightBox(7)->height() / 2));
    QVERIFY(!screen.rightBox(7)->isChecked());
    QString shown;
    QTimer answer;
    answer.setInterval(10);
    // The message box runs its own event loop inside the F8 key press, so the test can't go on to
    // answer it. The timer looks every 10 ms for an open message box, keeps its text and clicks
    // its default button.
    connect(&answer, &QTimer::timeout, &screen, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = box->text();
            box->defaultButton()->click();
        }
    });
    // The timer must be running before F8 is pressed, or nothing would close the box and the key
    // press wouldn't return.
    answer.start();
    QTest::keyClick(&screen, Qt::Key_F8);
    answer.stop();
    QCOMPARE(shown, u"ลบ ชื่อ-รหัสผ่าน รายนี้ไม่ได้ หากต้องการลบให้แก้ไข สถานภาพ เป็น ห้ามใช้"_s);
    // As the window manager does when the message box closes.
    screen.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&screen));
    QCOMPARE(full->text(), u"สมศรี ใจดี ดีมาก"_s);
    QVERIFY(!screen.rightBox(7)->isChecked());
    // The edits are still the user's to save.
    setPlatform(std::make_unique<ScriptedPlatform>());
    // saveWith() queues its answer through m_f.p, so the pointer has to follow the new platform
    // before the save.
    m_f.p = &scripted();
    saveWith(screen);
    QCOMPARE(value(Somsri, u"fullname"_s), fit(u"สมศรี ใจดี ดีมาก"_s, 50));
    // Index 6 is position 7, the right unchecked by the click before the refusal.
    QCOMPARE(value(Somsri, u"menupass"_s).at(6), u'0');
}

// Answering Cancel to the save question must leave the record alone and also put the stored values
// back into the panel.
void TestUsersAndRights::cancelDiscardsEdits() {
    UsersRightsScreen screen;
    QVERIFY(activate(&screen));
    point(screen, Somsri);
    auto* full = screen.findChild<QLineEdit*>(u"fullName"_s);
    full->setText(u"ชื่อที่ไม่บันทึก"_s);
    QTest::keyClick(&screen, Qt::Key_F6);
    saveWith(screen, Answer::Cancel);
    QCOMPARE(m_f.p->messages.first().text, u"ต้องการบันทึกข้อมูล"_s);
    QCOMPARE(m_f.p->messages.first().defaultButton, 2);
    QCOMPARE(full->text(), u"สมศรี ใจดี"_s);
    // F6 had cleared positions 5 to 10, so a checked box 5 shows that the rights were reloaded
    // along with the full name.
    QVERIFY(screen.rightBox(5)->isChecked());
    QCOMPARE(value(Somsri, u"fullname"_s), fit(u"สมศรี ใจดี"_s, 50));
    QCOMPARE(value(Somsri, u"menupass"_s), kControl);
}

QTEST_MAIN(TestUsersAndRights)
#include "test_usersrightsscreen.moc"
