// The show-users screen driven offscreen: the withdrawal of a left mark
// behind the supervisor prompt, refused on a forbidden row before the prompt
// and on a row without the mark, and the machine panel of a workstation.
#include <QDir>
#include <QLabel>
#include <QTableWidget>
#include <QTest>

#include "screenfixture.h"
#include "shell/basecontrols.h"
#include "store/login.h"
#include "store/session.h"
#include "store/text.h"
#include "users/passwordbox.h"
#include "users/showusersscreen.h"
#include "users/supervisorprompt.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;
using ordavia::users::ShowUsersScreen;

namespace {

// Record numbers in the order init() adds the rows; the folder already holds Starter. init()
// compares each with what addUser returns, so a new user needs its place in both. Free has to stay
// last, because grid() takes its number, 4, as the row count.
enum User { Starter = 1, ForbiddenMarked, Marked, Free };
const QString kTime = u"5 มกราคม 2569 08:30:00"_s;
const QString kTitle = u"ถอน กำลังใช้โปรแกรมไม่ได้"_s;

// The four fields that make up a left mark. keypass gets a text that isn't blank, so that
// withdrawal() can see it being cleared with the rest.
QVariantMap mark(const QString& computer) {
    return {
        {u"nowuse"_s, inUseWord()}, {u"start_logi"_s, kTime}, {u"login_from"_s, computer}, {u"keypass"_s, u"left"_s}};
}

}  // namespace

class TestShowUsers : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void grid();
    void withdrawal_data();
    void withdrawal();
    void workstationPanel();

private:
    ScreenFixture m_f;
};

// The rows are stored first and the session is opened last, so the screens start from the complete
// list. The forbidden row carries a mark as well, which leaves its forbidden state as the reason
// for the refusal.
void TestShowUsers::init() {
    QVERIFY(m_f.begin());
    QVariantMap forbidden = mark(u"PC07"_s);
    forbidden[u"unuse"_s] = forbiddenWord();
    QCOMPARE(m_f.folder->addUser(u"ครูห้าม"_s, u"pass2"_s, forbidden), int(ForbiddenMarked));
    QVariantMap marked = mark(u"PC07"_s);
    marked[u"fullname"_s] = u"ครูค้าง ยังอยู่"_s;
    QCOMPARE(m_f.folder->addUser(u"ครูค้าง"_s, u"pass3"_s, marked), int(Marked));
    QCOMPARE(m_f.folder->addUser(u"ครูว่าง"_s, u"pass4"_s), int(Free));
    m_f.open();
}

void TestShowUsers::cleanup() { m_f.end(); }

void TestShowUsers::grid() {
    ShowUsersScreen screen;
    QVERIFY(activate(&screen));
    QCOMPARE(screen.windowTitle(), u"แสดง ผู้ใช้งานและระบบการทำงาน"_s);
    QTableWidget* g = screen.grid();
    QCOMPARE(g->columnCount(), 5);
    QCOMPARE(g->rowCount(), int(Free));
    QCOMPARE(g->currentRow(), 0);
    const int r = screen.rowOf(Marked);
    QCOMPARE(g->item(r, 0)->text(), u"ครูค้าง"_s);
    QCOMPARE(g->item(r, 2)->text(), inUseWord());
    QCOMPARE(g->item(r, 3)->text(), kTime);
    QCOMPARE(g->item(r, 4)->text().trimmed(), u"PC07"_s);
    // A row marked by another computer meanwhile shows when a cell is entered.
    m_f.folder->setRow(u"login"_s, Free, mark(u"PC08"_s));
    // The grid was filled before this mark was stored, so the in-use word can only come from
    // reading the row again on entry.
    g->setCurrentCell(screen.rowOf(Free), 0);
    QCOMPARE(g->item(screen.rowOf(Free), 2)->text(), inUseWord());
    QCOMPARE(screen.withdrawButton()->text(), u"ถอน ครูว่าง กำลังใช้โปรแกรม F7"_s);
    QVERIFY(screen.withdrawButton()->isEnabled());
}

void TestShowUsers::withdrawal_data() {
    QTest::addColumn<int>("user");
    QTest::addColumn<bool>("supervisorTyped");
    QTest::addColumn<bool>("promptShown");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("cleared");
    // supervisorTyped is true although no prompt is expected: should one appear, the handler would
    // answer it and prompted would no longer match promptShown.
    QTest::newRow("forbidden row: refused before the prompt")
        << int(ForbiddenMarked) << true << false
        << QStringList{u"ไม่สามารถ ถอน กำลังใช้โปรแกรมได้ เพราะรายการที่ Pointer ชี้นี้มีสถานภาพเป็น ห้ามใช้"_s} << false;
    QTest::newRow("marked row, supervisor password") << int(Marked) << true << true << QStringList{} << true;
    QTest::newRow("marked row, prompt cancelled") << int(Marked) << false << true << QStringList{} << false;
}

void TestShowUsers::withdrawal() {
    QFETCH(int, user);
    QFETCH(bool, supervisorTyped);
    QFETCH(bool, promptShown);
    QFETCH(QStringList, messages);
    QFETCH(bool, cleared);
    ShowUsersScreen screen;
    QVERIFY(activate(&screen));
    screen.grid()->setCurrentCell(screen.rowOf(user), 0);
    QVERIFY(screen.withdrawButton()->isEnabled());
    bool prompted = false;
    m_f.p->onNextScreen([&](QWidget* w) {
        auto* prompt = qobject_cast<SupervisorPrompt*>(w);
        prompted = prompt != nullptr;
        if (prompt && supervisorTyped) {
            QTest::keyClicks(prompt->box(), u"super1"_s);
            QTest::keyClick(prompt->box(), Qt::Key_Return);
        }
        // The prompt is still open here when nothing was typed or the password was refused; Escape
        // closes it so that the call behind F7 can return.
        if (w->isVisible()) QTest::keyClick(w, Qt::Key_Escape);
    });
    QTest::keyClick(&screen, Qt::Key_F7);
    QCOMPARE(prompted, promptShown);
    QCOMPARE(m_f.p->texts(), messages);
    for (const Message& m : m_f.p->messages) {
        QCOMPARE(m.title, kTitle);
        QCOMPARE(m.icon, Icon::Stop);
    }
    auto value = [&](const QString& field) { return m_f.folder->value(u"login"_s, user, field).toString(); };
    // Stored texts keep the full width of their field, so a cleared nowuse is compared as 15
    // blanks, and PC07 as four characters followed by 46 blanks.
    QCOMPARE(value(u"nowuse"_s), fit(cleared ? QString() : inUseWord(), 15));
    QCOMPARE(value(u"login_from"_s), fit(cleared ? QString() : u"PC07"_s, 50));
    QCOMPARE(value(u"start_logi"_s), fit(cleared ? QString() : kTime, 26));
    QCOMPARE(value(u"keypass"_s), fit(cleared ? QString() : u"left"_s, 8));
    if (user == Marked) QCOMPARE(value(u"fullname"_s), fit(u"ครูค้าง ยังอยู่"_s, 50));
    // The button follows the row as stored now.
    QCOMPARE(screen.withdrawButton()->isEnabled(), !cleared);
    QCOMPARE(screen.grid()->item(screen.rowOf(user), 2)->text(), cleared ? QString() : inUseWord());
}

void TestShowUsers::workstationPanel() {
    m_f.folder->setRow(u"mysystem"_s, 1,
                       {{u"type_com"_s, 2}, {u"com_name"_s, u"SERVER1"_s}, {u"run_name"_s, u"D:\\ORDAVIA\\DATA\\"_s}});
    // init() has opened a session already, so it is dropped and built again step by step as a
    // workstation's. pathdata still names the fixture's own folder; the server path in the row
    // serves the text of the panel.
    resetSession();
    Session& s = session();
    openLocal(m_f.folder->path());
    s.pathdata = m_f.folder->dataPath();
    opendata();
    // One character for the type, the same 2 as type_com above, and 154 blanks make a text of 155
    // characters.
    s.f_mysystem = u"2"_s + QString(154, u' ');
    usedata();
    ShowUsersScreen screen;
    QVERIFY(activate(&screen));
    QStringList lines;
    for (QLabel* l : screen.findChildren<QLabel*>()) lines << l->text();
    QVERIFY(lines.contains(u"ระบบการทำงานของเครื่องนี้"_s));
    // The server's data folder as this computer reaches it over the network:
    // server name, drive letter, then the path after "D:\".
    QVERIFY(lines.contains(u"ข้อมูลจัดเก็บที่เครื่องแม่ (Server) หรือ : "_s +
                           QDir::toNativeSeparators(u"//SERVER1/D/ORDAVIA/DATA/"_s)));
    // The name of the computer itself is expected here, not the SERVER1 held in com_name.
    QVERIFY(lines.contains(u"Computer Name เครื่องนี้ : PC01"_s));
}

QTEST_MAIN(TestShowUsers)
#include "test_showusersscreen.moc"
