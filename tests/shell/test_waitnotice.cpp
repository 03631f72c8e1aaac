// The desktop's wait notice: it shows while a read or a write waits for
// another computer's hold, keeps the rest of the program from taking input,
// and its button (or Esc) gives the wait up.
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "fixture.h"
#include "shell/desktopplatform.h"
#include "store/session.h"
#include "store/storeerror.h"
#include "store/table.h"
#include "tests/store/damage.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;

namespace {

QPushButton* giveUpButton() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            for (auto* b : w->findChildren<QPushButton*>())
                if (b->text() == u"เลิกรอ Esc"_s) return b;
    return nullptr;
}

}  // namespace

class TestWaitNotice : public QObject {
    Q_OBJECT
private slots:
    void givingUp_data();
    void givingUp();
    void readGivenUpFromTheNotice();
    void cleanup() { resetSession(); }
};

void TestWaitNotice::givingUp_data() {
    QTest::addColumn<bool>("byKey");
    QTest::newRow("the button") << false;
    QTest::newRow("Esc") << true;
}

void TestWaitNotice::givingUp() {
    QFETCH(bool, byKey);
    DesktopPlatform p;
    for (int wait = 1; wait <= 2; ++wait) {
        p.waiting(true);
        QPointer<QPushButton> button = giveUpButton();
        QVERIFY(button);
        QCOMPARE(button->window()->windowModality(), Qt::ApplicationModal);
        QVERIFY(!p.waitGivenUp());
        p.waiting(true);  // the wait goes on: still one notice
        QCOMPARE(giveUpButton(), button.data());
        if (byKey)
            QTest::keyClick(button->window(), Qt::Key_Escape);
        else
            QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(p.waitGivenUp());
        p.waiting(false);
        QVERIFY(!button);
        QVERIFY(!giveUpButton());
        // The next wait starts afresh.
        QVERIFY(!p.waitGivenUp());
    }
}

void TestWaitNotice::readGivenUpFromTheNotice() {
    ProgramFolder folder;
    QVERIFY(folder.isValid());
    openAsServer(folder);
    setPlatform(std::make_unique<DesktopPlatform>());
    Database::setWaitHook([](bool on) { platform().waiting(on); });
    Database::setGiveUpHook([] { return platform().waitGivenUp(); });
    ordavia::test::ExclusiveHolder other(folder.dataPath() + u"velmarin.db"_s, std::chrono::seconds(5));
    // The user clicks the notice's button while the read waits.
    QTimer click;
    click.setInterval(50);
    QObject::connect(&click, &QTimer::timeout, [] {
        if (QPushButton* b = giveUpButton()) b->click();
    });
    click.start();
    QElapsedTimer timer;
    timer.start();
    try {
        area(u"teach"_s).requery();
        QFAIL("the read went on");
    } catch (const StoreError& e) {
        QCOMPARE(e.code(), int(StoreError::GaveUp));
    }
    QVERIFY(timer.elapsed() < 4000);
    QVERIFY(!giveUpButton());
    Database::setWaitHook({});
    Database::setGiveUpHook({});
    scripted();
}

QTEST_MAIN(TestWaitNotice)
#include "test_waitnotice.moc"
