// The login screen driven offscreen: sign-in outcomes and the in-use mark, the
// refused supervisor password, the slower answers to wrong passwords, the
// record conflict, one login per user between two computers, the withdrawal
// of a left mark, the mode reset and the geometry boxes.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QThread>
#include <latch>

#include "../shell/fixture.h"
#include "shell/geometryscreen.h"
#include "shell/hooks.h"
#include "shell/mainwindow.h"
#include "shell/runstate.h"
#include "store/login.h"
#include "store/password.h"
#include "store/session.h"
#include "store/table.h"
#include "store/text.h"
#include "users/passwordbox.h"
#include "users/retryscreen.h"
#include "users/signinscreen.h"
#include "users/supervisorprompt.h"
#include "users/userscreens.h"
#include "users/usersrightsscreen.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;

namespace {

const QString kInUse =
    u"        ชื่อ-รหัสผ่าน รายนี้กำลังใช้โปรแกรมอยู่ ไม่สามารถเข้าใช้งานในเวลาเดียวกันได้ หากต้องการปลด กำลังใช้โปรแกรม กรุณาคลิกเลือกปุ่มคำสั่ง ถอนกำลังใช้โปรแกรม F7 ข้างล่าง"_s;
const QString kForbidden =
    u"        ชื่อ-รหัสผ่าน รายนี้ถูกปรับให้ ห้ามใช้ ไม่สามารถเข้าโปรแกรมได้ หากต้องการปลดสถานภาพ ห้ามใช้ กรุณาคลิกเลือกปุ่มคำสั่ง รหัสผ่าน F4 ข้างล่าง"_s;
const QString kConflict = u"ไม่สามารถจัดการเขียนแฟ้มข้อมูลได้ เนื่องจากข้อมูลถูกแก้ไขโดยผู้ใช้ท่านอื่น"_s;
const QString kTime = u"5 มกราคม 2569 08:30:00"_s;  // the scripted clock

// The users of the fixture, by record number.
enum User { Starter = 1, Somsri, Forbidden, Older, SameAsSupervisor, MarkedHere };

}  // namespace

// Each test function, and each row of a data table, runs between its own init() and cleanup(), so
// a mark left in the folder by one case never reaches the next. Screens that open during a key
// press are answered by handlers queued with onNextScreen beforehand, because the key press
// doesn't return until they close.
class TestSignIn : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void outcomes_data();
    void outcomes();
    void timeTextKeeps26Characters();
    void wrongPasswordsSlowDown();
    void cancelOnWrongPassword();
    void conflict();
    void emptyCellsWriteNothing();
    void oneLoginPerUser();
    void withdrawal_data();
    void withdrawal();
    void modeReset();
    void supervisorAndAboutScreens();
    void showTypedAndNoRevealKey();
    void geometryBoxes();

private:
    PasswordBox* enter(SignInScreen& screen, int recno);
    std::unique_ptr<ProgramFolder> m_folder;
    std::unique_ptr<MainWindow> m_window;
    ScriptedPlatform* m_p = nullptr;
};

// The users are added in the order of the enum, since addUser returns the record number and each
// is compared with its name there. The session is opened last, on a folder that already holds them
// all.
void TestSignIn::init() {
    freshRun();
    m_window = std::make_unique<MainWindow>();
    runState().mainWindow = m_window.get();
    m_folder = std::make_unique<ProgramFolder>();
    QVERIFY(m_folder->isValid());
    QCOMPARE(m_folder->addUser(u"ครูสมศรี"_s, u"pass2"_s), int(Somsri));
    QCOMPARE(m_folder->addUser(u"ครูห้าม"_s, u"pass3"_s, {{u"unuse"_s, forbiddenWord()}}), int(Forbidden));
    // The last argument stores this password in the clear, which outcomes() needs to see it
    // replaced by a hash at sign-in.
    QCOMPARE(m_folder->addUser(u"ครูเก่า"_s, u"old4"_s, {}, true), int(Older));
    QCOMPARE(m_folder->addUser(u"ครูซ้ำ"_s, u"super1"_s), int(SameAsSupervisor));
    // The mark names PC01, the name this computer itself signs in under, so that a mark of its own
    // can be tested.
    QCOMPARE(m_folder->addUser(u"ครูค้าง"_s, u"pass6"_s,
                               {{u"nowuse"_s, inUseWord()}, {u"start_logi"_s, kTime}, {u"login_from"_s, u"PC01"_s}}),
             int(MarkedHere));
    openAsServer(*m_folder);
    m_p = &scripted();
}

void TestSignIn::cleanup() {
    resetSession();
    m_folder.reset();
    m_window.reset();
}

// Takes a record number, not a grid row; rowOf() translates. Focusing the cell also makes its row
// the current one, which withdrawal() relies on for the button's text and for F7.
PasswordBox* TestSignIn::enter(SignInScreen& screen, int recno) {
    PasswordBox* cell = screen.passwordCell(screen.rowOf(recno));
    cell->setFocus();
    return cell;
}

void TestSignIn::outcomes_data() {
    QTest::addColumn<int>("user");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("signedIn");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("retryScreen");
    QTest::newRow("right password") << int(Starter) << u"user1"_s << true << QStringList{} << false;
    QTest::newRow("wrong password") << int(Starter) << u"user2"_s << false << QStringList{} << true;
    QTest::newRow("forbidden user, right password")
        << int(Forbidden) << u"pass3"_s << false << QStringList{kForbidden} << false;
    QTest::newRow("forbidden user, wrong password") << int(Forbidden) << u"nope"_s << false << QStringList{} << true;
    QTest::newRow("a mark left by this very computer")
        << int(MarkedHere) << u"pass6"_s << false << QStringList{kInUse} << false;
    QTest::newRow("the supervisor password typed as a user's")
        << int(Starter) << u"super1"_s << false << QStringList{} << true;
    // The password stored for this user is super1 as well, so a match with the row alone would let
    // them in; the supervisor password has to be refused whatever the row holds.
    QTest::newRow("a user whose password is the supervisor's")
        << int(SameAsSupervisor) << u"super1"_s << false << QStringList{} << true;
    QTest::newRow("an older clear password") << int(Older) << u"old4"_s << true << QStringList{} << false;
}

void TestSignIn::outcomes() {
    QFETCH(int, user);
    QFETCH(QString, typed);
    QFETCH(bool, signedIn);
    QFETCH(QStringList, messages);
    QFETCH(bool, retryScreen);
    SignInScreen screen;
    QVERIFY(activate(&screen));
    PasswordBox* cell = enter(screen, user);
    QTest::keyClicks(cell, typed);
    QCOMPARE(cell->text(), typed);
    bool retryShown = false;
    // The handler is queued just for the cases that expect the retry screen. F12 there asks for
    // another try and keeps the login screen open; Escape, used in cancelOnWrongPassword(), gives
    // up.
    if (retryScreen)
        m_p->onNextScreen([&](QWidget* w) {
            retryShown = qobject_cast<RetryScreen*>(w) != nullptr;
            QTest::keyClick(w, Qt::Key_F12);
        });
    QTest::keyClick(cell, Qt::Key_Return);
    QCOMPARE(screen.signedIn(), signedIn);
    QCOMPARE(screen.isVisible(), !signedIn);
    QCOMPARE(retryShown, retryScreen);
    QCOMPARE(m_p->texts(), messages);
    for (const Message& m : m_p->messages) {
        QCOMPARE(m.title, u"เข้าโปรแกรมไม่ได้"_s);
        QCOMPARE(m.icon, Icon::Stop);
    }
    if (!signedIn) QCOMPARE(cell->text(), QString());
    const QString machine = session().f_mysystem;
    resetSession();
    auto value = [&](const QString& field) { return m_folder->value(u"login"_s, user, field).toString(); };
    if (signedIn) {
        QCOMPARE(value(u"nowuse"_s), inUseWord());
        QCOMPARE(value(u"start_logi"_s), fit(kTime, 26));
        QCOMPARE(value(u"login_from"_s).trimmed(), u"PC01"_s);
        QCOMPARE(value(u"keypass"_s), QString(8, u' '));
        QCOMPARE(m_folder->value(u"mysystem"_s, 1, u"recno_user"_s).toInt(), user);
        // The session's copy of the machine row holds the user's record number as four characters
        // from offset 101, right-justified: user 1 gives three blanks and a 1.
        QCOMPARE(machine.mid(101, 4), QString::number(user).rightJustified(4, u' '));
        // A clear password is stored hashed from the sign-in on.
        QVERIFY(!isClearPassword(value(u"cpassword"_s)));
        QVERIFY(passwordMatches(typed, value(u"cpassword"_s)));
    } else if (user != MarkedHere) {
        // MarkedHere is left out because its mark was there before the try. For the others a
        // refused sign-in must leave no mark, or the next try would be turned away as in use.
        QVERIFY(value(u"nowuse"_s).trimmed().isEmpty());
        QVERIFY(value(u"login_from"_s).trimmed().isEmpty());
    }
}

// The year is written as 2024 + 543 = 2567. With a two-digit day and the ten characters of this
// month the text comes to 27 characters, one more than start_logi holds, so the last 9 of the
// seconds is cut off.
void TestSignIn::timeTextKeeps26Characters() {
    m_p->clock = QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59));
    SignInScreen screen;
    QVERIFY(activate(&screen));
    PasswordBox* cell = enter(screen, Somsri);
    QTest::keyClicks(cell, u"pass2"_s);
    QTest::keyClick(cell, Qt::Key_Return);
    QVERIFY(screen.signedIn());
    resetSession();
    QCOMPARE(m_folder->value(u"login"_s, Somsri, u"start_logi"_s).toString(), u"29 กุมภาพันธ์ 2567 23:59:5"_s);
}

// All four tries are made on one screen, so the count goes on: the first two are answered with no
// pause, the third after 1000 and the fourth after 2000.
void TestSignIn::wrongPasswordsSlowDown() {
    SignInScreen screen;
    QVERIFY(activate(&screen));
    for (int i = 0; i < 4; ++i) {
        PasswordBox* cell = enter(screen, Starter);
        QTest::keyClicks(cell, u"bad"_s);
        m_p->onNextScreen([](QWidget* w) { QTest::keyClick(w, Qt::Key_F12); });
        QTest::keyClick(cell, Qt::Key_Return);
    }
    QCOMPARE(m_p->pauses, (QList<int>{0, 0, 1000, 2000}));
    QVERIFY(screen.isVisible());
}

// Escape on the retry screen ends the login as a whole: the screen under it closes as rejected,
// where F12 would have kept it open.
void TestSignIn::cancelOnWrongPassword() {
    SignInScreen screen;
    QVERIFY(activate(&screen));
    PasswordBox* cell = enter(screen, Starter);
    QTest::keyClicks(cell, u"bad"_s);
    m_p->onNextScreen([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    QTest::keyClick(cell, Qt::Key_Return);
    QVERIFY(!screen.isVisible());
    QVERIFY(!screen.signedIn());
    QCOMPARE(screen.result(), int(QDialog::Rejected));
}

void TestSignIn::conflict() {
    SignInScreen screen;
    QVERIFY(activate(&screen));
    PasswordBox* cell = enter(screen, Starter);
    // Another computer changes the row after this screen read it.
    m_folder->setRow(u"login"_s, Starter, {{u"desc"_s, u"แก้ที่เครื่องอื่น"_s}});
    QTest::keyClicks(cell, u"user1"_s);
    QTest::keyClick(cell, Qt::Key_Return);
    QCOMPARE(m_p->texts(), QStringList{kConflict});
    QCOMPARE(m_p->messages[0].title, u"เขียนแฟ้มข้อมูลไม่ได้"_s);
    QVERIFY(!screen.signedIn());
    QVERIFY(m_folder->value(u"login"_s, Starter, u"nowuse"_s).toString().trimmed().isEmpty());
    // The next try works on the row as stored.
    QTest::keyClicks(cell, u"user1"_s);
    QTest::keyClick(cell, Qt::Key_Return);
    QVERIFY(screen.signedIn());
}

// An empty cell is no try at all: Down just moves the focus and Return keeps it, with no message
// and no mark.
void TestSignIn::emptyCellsWriteNothing() {
    SignInScreen screen;
    QVERIFY(activate(&screen));
    PasswordBox* cell = enter(screen, Starter);
    QTest::keyClick(cell, Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), screen.passwordCell(screen.rowOf(Somsri)));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), screen.passwordCell(screen.rowOf(Forbidden)));
    QVERIFY(m_p->messages.isEmpty());
    for (int user : {int(Starter), int(Somsri), int(Forbidden)})
        QVERIFY(m_folder->value(u"login"_s, user, u"nowuse"_s).toString().trimmed().isEmpty());
    // Moving with an entry in the cell runs the test on the row left.
    QTest::keyClicks(QApplication::focusWidget(), u"pass3"_s);
    // pass3 belongs to Forbidden, so the forbidden message shows that the entry was tested there.
    // On Somsri, the row moved to, it would have been a wrong password.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QCOMPARE(m_p->texts(), QStringList{kForbidden});
}

// Two computers type the right password of one user at the same moment:
// each on its own connection, both having read the row before either
// writes. Exactly one signs in; the other finds the row changed.
void TestSignIn::oneLoginPerUser() {
    resetSession();
    const QString file = m_folder->dataPath() + u"velmarin.db"_s;
    const QString supervisor = m_folder->value(u"open_kv"_s, 1, u"password"_s).toString();
    // Holds each thread after its go() until the other has read too. Without it one could finish
    // before the other reads, and the loser would meet the mark straight away rather than a
    // changed row.
    std::latch bothRead(2);
    SignIn results[2];
    auto computer = [&](int i) {
        // i is copied because it is a parameter that is gone once computer() returns, before the
        // thread is started. The other names are taken by reference and belong to the test
        // function, which waits for both threads. Each thread writes its own element of results,
        // so no lock is needed.
        return QThread::create([&, i] {
            auto db = Database::open(file, Folder::Data);
            Table login(*db, u"login"_s, u"loginnd"_s);
            login.go(Somsri);
            bothRead.arrive_and_wait();
            results[i] = signIn(login, u"pass2"_s, supervisor, u"PC0"_s + QString::number(i + 1),
                                QDateTime(QDate(2026, 1, 5), QTime(8, 30)));
            // The same table is used again with no second go(), so the retry relies on signIn
            // having brought it up to the stored row. It passes a time one minute later, so a
            // retry that wrote the mark would show in start_logi.
            if (results[i] == SignIn::Changed)  // the next try meets the mark
                results[i] = signIn(login, u"pass2"_s, supervisor, u"PC0"_s + QString::number(i + 1),
                                    QDateTime(QDate(2026, 1, 5), QTime(8, 31)));
        });
    };
    std::unique_ptr<QThread> a(computer(0));
    std::unique_ptr<QThread> b(computer(1));
    a->start();
    b->start();
    QVERIFY(a->wait(20000));
    QVERIFY(b->wait(20000));
    // If neither signed in, winner becomes 1 and the first comparison fails; if both did, winner
    // is 0 and the second fails. Together the two checks prove exactly one login.
    const int winner = results[0] == SignIn::SignedIn ? 0 : 1;
    QCOMPARE(results[winner], SignIn::SignedIn);
    QCOMPARE(results[1 - winner], SignIn::InUse);
    QCOMPARE(m_folder->value(u"login"_s, Somsri, u"login_from"_s).toString().trimmed(),
             u"PC0"_s + QString::number(winner + 1));
    // The winner passed 08:30 on 5 January 2026, the year 2569 in the text; 08:31 here would mean
    // that a retry wrote the mark.
    QCOMPARE(m_folder->value(u"login"_s, Somsri, u"start_logi"_s).toString().trimmed(), kTime);
}

void TestSignIn::withdrawal_data() {
    QTest::addColumn<int>("user");
    QTest::addColumn<QString>("supervisorTyped");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("withdrawn");
    QTest::newRow("supervisor password withdraws the mark") << int(MarkedHere) << u"super1"_s << QStringList{} << true;
    QTest::newRow("wrong supervisor password then cancel") << int(MarkedHere) << u"nope"_s << QStringList{} << false;
    // The empty password tells withdrawal() to expect no prompt and to queue no handler.
    QTest::newRow("a forbidden row is refused first")
        << int(Forbidden) << QString()
        << QStringList{u"ไม่สามารถ ถอนการทำงานได้ เพราะรายการที่ Pointer ชี้นี้มีสถานภาพเป็น ห้ามใช้"_s} << false;
}

void TestSignIn::withdrawal() {
    QFETCH(int, user);
    QFETCH(QString, supervisorTyped);
    QFETCH(QStringList, messages);
    QFETCH(bool, withdrawn);
    // init() gives this user no mark, so one is stored with the session closed, and the session is
    // opened again before the screen reads the list. The button is then enabled, and the refusal
    // has to come from the forbidden state.
    if (user == Forbidden) {
        resetSession();
        m_folder->setRow(u"login"_s, Forbidden, {{u"nowuse"_s, inUseWord()}, {u"login_from"_s, u"PC09"_s}});
        openAsServer(*m_folder);
    }
    SignInScreen screen;
    QVERIFY(activate(&screen));
    enter(screen, user);
    const QString name = user == Forbidden ? u"ครูห้าม"_s : u"ครูค้าง"_s;
    QCOMPARE(screen.withdrawButton()->text(), u"ถอน "_s + name + u" กำลังใช้โปรแกรม F7"_s);
    QVERIFY(screen.withdrawButton()->isEnabled());
    bool prompted = false;
    if (!supervisorTyped.isEmpty()) {
        m_p->onNextScreen([&](QWidget* w) {
            auto* prompt = qobject_cast<SupervisorPrompt*>(w);
            QVERIFY(prompt);
            prompted = true;
            QTest::keyClicks(prompt->box(), supervisorTyped);
            QTest::keyClick(prompt->box(), Qt::Key_Return);
        });
        // Handlers are used in the order they were queued: the prompt gets the wrong password,
        // then the screen that follows gets Escape.
        if (!withdrawn)  // the wrong-password screen: cancel
            m_p->onNextScreen([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    }
    QTest::keyClick(&screen, Qt::Key_F7);
    QCOMPARE(prompted, !supervisorTyped.isEmpty());
    QCOMPARE(m_p->texts(), messages);
    QCOMPARE(m_folder->value(u"login"_s, user, u"nowuse"_s).toString().trimmed().isEmpty(), withdrawn);
    QCOMPARE(screen.withdrawButton()->isEnabled(), !withdrawn);
    if (withdrawn) {
        QVERIFY(m_folder->value(u"login"_s, user, u"login_from"_s).toString().trimmed().isEmpty());
        QVERIFY(m_folder->value(u"login"_s, user, u"start_logi"_s).toString().trimmed().isEmpty());
        // The user can now sign in.
        PasswordBox* cell = enter(screen, user);
        QTest::keyClicks(cell, u"pass6"_s);
        QTest::keyClick(cell, Qt::Key_Return);
        QVERIFY(screen.signedIn());
    }
}

void TestSignIn::modeReset() {
    SignInScreen screen;
    QVERIFY(activate(&screen));
    // The answer is queued before F5 because the question is asked and answered inside that key
    // press.
    m_p->answer(Answer::Ok);
    QTest::keyClick(&screen, Qt::Key_F5);
    QCOMPARE(m_p->messages.size(), 1);
    QCOMPARE(m_p->messages[0].title, u"เปลี่ยนระบบการทำงาน"_s);
    QCOMPARE(m_p->messages[0].defaultButton, 2);
    QVERIFY(!screen.isVisible());
    QVERIFY(!screen.signedIn());
    QCOMPARE(m_folder->value(u"mysystem"_s, 1, u"type_com"_s).toInt(), 0);
    QCOMPARE(m_folder->value(u"mysystem"_s, 1, u"com_name"_s).toString().trimmed(), u"PC01"_s);
}

void TestSignIn::supervisorAndAboutScreens() {
    installUserScreens();
    // Emptied after installUserScreens(), so whatever that sets, F8 finds no about screen and
    // answers with the message checked below.
    screenHooks().aboutBox = nullptr;
    SignInScreen screen;
    QVERIFY(activate(&screen));
    const int before = screen.grid()->rowCount();
    m_p->onNextScreen([](QWidget* w) {
        auto* prompt = qobject_cast<SupervisorPrompt*>(w);
        QVERIFY(prompt);
        QTest::keyClicks(prompt->box(), u"super1"_s);
        QTest::keyClick(prompt->box(), Qt::Key_Return);
    });
    // The users-and-rights screen: a user added there shows in the login list afterwards.
    bool usersScreen = false;
    // Second in the queue, behind the supervisor prompt that F4 opens first. The answer is given
    // before F7 because that key asks whether to add a user; Escape then returns to the login
    // screen.
    m_p->onNextScreen([&](QWidget* w) {
        usersScreen = qobject_cast<users::UsersRightsScreen*>(w) != nullptr;
        m_p->answer(Answer::Ok);
        QTest::keyClick(w, Qt::Key_F7);
        QTest::keyClick(w, Qt::Key_Escape);
    });
    QTest::keyClick(&screen, Qt::Key_F4);
    QVERIFY(usersScreen);
    // The focus check at the end needs the login screen to be the active window again after the
    // other two have closed.
    QVERIFY(QTest::qWaitForWindowActive(&screen));
    QCOMPARE(screen.grid()->rowCount(), before + 1);
    QCOMPARE(screen.grid()->item(before, 0)->text(), u"รายการใหม่"_s);
    QTest::keyClick(&screen, Qt::Key_F8);
    QCOMPARE(m_p->texts(), (QStringList{u"ต้องการเพิ่มผู้ใช้รายใหม่"_s, u"หน้าจอ เกี่ยวกับโปรแกรม ยังไม่มีในรุ่นนี้ จะมีในรุ่นต่อไป"_s}));
    QVERIFY(screen.isVisible());
    QCOMPARE(QApplication::focusWidget(), screen.passwordCell(screen.rowOf(Starter)));
}

void TestSignIn::showTypedAndNoRevealKey() {
    SignInScreen screen;
    QVERIFY(activate(&screen));
    PasswordBox* cell = enter(screen, Starter);
    QTest::keyClicks(cell, u"abc"_s);
    QCOMPARE(cell->echoMode(), QLineEdit::Password);
    // Switching the echo mode must keep both the typed text and the focus, so that the user can go
    // on typing in the cell.
    screen.showTyped()->click();
    QCOMPARE(cell->echoMode(), QLineEdit::Normal);
    QCOMPARE(QApplication::focusWidget(), cell);
    QCOMPARE(cell->text(), u"abc"_s);
    screen.showTyped()->click();
    QCOMPARE(cell->echoMode(), QLineEdit::Password);
    const QString before = screen.schoolLine()->text();
    QCOMPARE(before, u"สำหรับ"_s + ProgramFolder::settings().school);
    QTest::keyClick(cell, Qt::Key_T, Qt::ControlModifier);
    QCOMPARE(screen.schoolLine()->text(), before);
}

// A box is checked when it loses the focus, so each entry is followed by a move to box 2. 101 is
// not accepted: the box goes back to -1 and the stored xleft stays, without a message. -10 is
// accepted, stored, and moves the main window.
void TestSignIn::geometryBoxes() {
    SignInScreen screen;
    QVERIFY(activate(&screen));
    QLineEdit* left = screen.geometryBox(0);
    QCOMPARE(left->text(), u"-1"_s);
    left->setFocus();
    // Without the selection the typed digits would be added to the -1 already in the box.
    left->selectAll();
    QTest::keyClicks(left, u"101"_s);
    screen.geometryBox(2)->setFocus();
    QCOMPARE(left->text(), u"-1"_s);
    QVERIFY(m_p->messages.isEmpty());
    QCOMPARE(m_folder->value(u"mysystem"_s, 1, u"xleft"_s).toInt(), -1);
    left->setFocus();
    left->selectAll();
    QTest::keyClicks(left, u"-10"_s);
    screen.geometryBox(2)->setFocus();
    QCOMPARE(m_folder->value(u"mysystem"_s, 1, u"xleft"_s).toInt(), -10);
    QCOMPARE(m_window->x(), -10);
}

QTEST_MAIN(TestSignIn)
#include "test_signin.moc"
