// Every screen of the users' part on a small desktop (the offscreen desktop
// is set by the test's platform configuration: 1024x768, and 1280x800): the
// whole screen lies on the desktop without a scroll bar of its own, every
// control stands inside it, and no caption, heading or column title is cut.
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <functional>

#include "screenfixture.h"
#include "store/login.h"
#include "support/screenfit.h"
#include "users/ownpasswordscreen.h"
#include "users/retryscreen.h"
#include "users/rightsgate.h"
#include "users/showusersscreen.h"
#include "users/signinscreen.h"
#include "users/supervisorprompt.h"
#include "users/usersrightsscreen.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;

namespace {

// Room for a task bar and a title bar; every control of these screens seen
// at once: no scroll area, every column of a list shown, every caption as
// large as it asks.
const test::FitRules kRules{.keep = test::kTaskBarAndFrame,
                            .noScrollArea = true,
                            .allColumnsShown = true,
                            .sizeHintsHeld = true,
                            .boxTextsWhole = true};

}  // namespace

class TestUserScreensFit : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void screens_data();
    void screens();

private:
    ScreenFixture m_f;
};

void TestUserScreensFit::init() {
    QVERIFY(m_f.begin());
    // Long enough names and a signed-in user, so that every column and the
    // sign-in boxes show.
    m_f.folder->addUser(u"ครูสมศรีมีสุขยิ่งนัก"_s, u"pass2"_s,
                        {{u"nowuse"_s, inUseWord()},
                         {u"start_logi"_s, u"29 กุมภาพันธ์ 2567 23:59:59"_s},
                         {u"login_from"_s, u"COMPUTER-OF-THE-TEACHERS-ROOM"_s}});
    m_f.open();
}

void TestUserScreensFit::cleanup() { m_f.end(); }

using Make = std::function<QWidget*()>;
Q_DECLARE_METATYPE(Make)

void TestUserScreensFit::screens_data() {
    QTest::addColumn<Make>("make");
    QTest::addColumn<int>("pages");  // pages of a frame to look at one by one
    QTest::newRow("login fusepas101") << Make([] { return new SignInScreen; }) << 0;
    QTest::newRow("users and rights fusepas104") << Make([] { return new users::UsersRightsScreen; }) << 3;
    QTest::newRow("show users fusepas105") << Make([] { return new users::ShowUsersScreen; }) << 0;
    QTest::newRow("own password fusepas106") << Make([] { return new users::OwnPasswordScreen; }) << 0;
    QTest::newRow("rights gate fmenupa") << Make([] { return new RightsGate; }) << 0;
    QTest::newRow("supervisor prompt fopass") << Make([] { return new SupervisorPrompt; }) << 0;
    QTest::newRow("wrong name or password fnotpa") << Make([] {
        return new RetryScreen({u"ชื่อ-รหัสผ่านไม่ถูกต้อง"_s, u"คียรหัสผ่านใหม่"_s, u"ยกเลิกการเข้าโปรแกรมส่วนนี้"_s});
    }) << 0;
}

void TestUserScreensFit::screens() {
    QFETCH(Make, make);
    QFETCH(int, pages);
    const QSize desk = QGuiApplication::primaryScreen()->availableGeometry().size();
    qInfo("desktop %dx%d", desk.width(), desk.height());
    std::unique_ptr<QWidget> screen(make());
    QVERIFY(activate(screen.get()));
    QTabWidget* frame = pages > 0 ? screen->findChild<QTabWidget*>() : nullptr;
    for (int page = 0; page < qMax(1, pages); ++page) {
        if (frame) frame->setCurrentIndex(page);
        QTest::qWait(0);
        const QStringList wrong = test::misfits(screen.get(), kRules);
        if (!wrong.isEmpty()) qWarning("%s", qPrintable(wrong.join(u"\n"_s)));
        qInfo("page %d: screen %dx%d", page + 1, screen->width(), screen->height());
        QVERIFY2(wrong.isEmpty(), qPrintable(u"page %1: %2 misfits, screen %3x%4"_s.arg(page + 1)
                                                 .arg(wrong.size())
                                                 .arg(screen->width())
                                                 .arg(screen->height())));
    }
}

QTEST_MAIN(TestUserScreensFit)
#include "test_userscreens_fit.moc"
