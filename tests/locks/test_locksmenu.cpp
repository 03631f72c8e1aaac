// Menu codes 301, 303 and 305 after sign-in open the lock grids on the first
// owner of the freshly opened work areas.
#include <QLineEdit>
#include <QTest>

#include "../menu/menufixture.h"
#include "locks/lockstargets.h"
#include "shell/dispatcher.h"
#include "shell/menutargets.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;

// Each data row sends one menu code through wmenu and compares what a callback saw on the opened
// screen with the row's texts. The callback runs while wmenu is still working, so the comparisons
// wait until it returns.
class TestLocksMenu : public QObject {
    Q_OBJECT

private slots:
    void codeOpensTheGrid_data();
    void codeOpensTheGrid();
};

void TestLocksMenu::codeOpensTheGrid_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("gate");  // the rights index the gate was asked
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("owner");  // a new start's one owner
    QTest::newRow("301") << 301 << u"R21"_s << u"flockt0"_s << u"Lock คาบครู"_s << u"teacherCode"_s << u"0101"_s;
    // The owner is compared untrimmed: 1/1 is followed by six blanks, nine characters in all,
    // while the teacher code 0101 has none.
    QTest::newRow("303") << 303 << u"R23"_s << u"flocks0"_s << u"Lock คาบนักเรียน"_s << u"classCode"_s << u"1/1      "_s;
    QTest::newRow("305") << 305 << u"R25"_s << u"flockr0"_s << u"Lock คาบห้องเรียน"_s << u"roomCode"_s << u"111      "_s;
}

void TestLocksMenu::codeOpensTheGrid() {
    QFETCH(int, code);
    QFETCH(QString, gate);
    QFETCH(QString, screen);
    QFETCH(QString, title);
    QFETCH(QString, box);
    QFETCH(QString, owner);
    MenuFixture f;
    clearMenuTargets();
    registerLockTargets();
    QString name, shownTitle, shown;
    // Set before wmenu, since the screen opens inside that call. The values are copied out because
    // a QCOMPARE failing in here would leave only the lambda; Esc then closes the screen.
    f.platform->onNextScreen([&](QWidget* s) {
        name = s->objectName();
        shownTitle = s->windowTitle();
        // Without a box of that name, shown stays empty and the owner comparison fails.
        if (auto* b = s->findChild<QLineEdit*>(box)) shown = b->text();
        QTest::keyClick(s, Qt::Key_Escape);
    });
    wmenu(code);
    QCOMPARE(f.log, QStringList{gate});
    QCOMPARE(name, screen);
    QCOMPARE(shownTitle, title);
    QCOMPARE(shown, owner);
}

QTEST_MAIN(TestLocksMenu)
#include "test_locksmenu.moc"
