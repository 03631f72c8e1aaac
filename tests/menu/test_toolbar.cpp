// The toolbar: the dock position read from mysystem.p_toolbar with its two
// button styles, the position button, the Ctrl+Z rebuild while a screen is
// open, enatool, and every button reaching its menu code or its service.
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "menufixture.h"
#include "shell/calculator.h"
#include "shell/dispatcher.h"
#include "shell/hooks.h"
#include "shell/mainmenu.h"
#include "shell/mainwindow.h"
#include "shell/menucodes.h"
#include "shell/menutargets.h"
#include "shell/screen.h"
#include "shell/toolbar.h"
#include "store/session.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;

// The data tables below carry dock areas as a column type, which goes through Qt's meta-type
// system.
Q_DECLARE_METATYPE(Qt::ToolBarArea)

class TestToolbar : public QObject {
    Q_OBJECT
private slots:
    // Qt Test fills the rows from the slot with the _data suffix, then runs the slot of the plain
    // name once for each row. The two names must stay in step, or the QFETCH calls find no
    // columns.
    void docks_data();
    void docks();
    void sideCaptionsLineUpTheirKeys();
    void positionButton_data();
    void positionButton();
    void enatoolLeavesTheManual();
    void rebuiltWhileAScreenIsOpen();
    void buttonsReachTheirCodes_data();
    void buttonsReachTheirCodes();
    void services();
    void ownCalculator_data();
    void ownCalculator();
};

void TestToolbar::docks_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<Qt::ToolBarArea>("area");
    QTest::newRow("0 top") << u"0"_s << Qt::TopToolBarArea;
    // Blank text and text that is no number both dock like 0.
    QTest::newRow("blank top") << u" "_s << Qt::TopToolBarArea;
    QTest::newRow("no number top") << u"x"_s << Qt::TopToolBarArea;
    QTest::newRow("1 left") << u"1"_s << Qt::LeftToolBarArea;
    QTest::newRow("2 right") << u"2"_s << Qt::RightToolBarArea;
    QTest::newRow("3 bottom") << u"3"_s << Qt::BottomToolBarArea;
    // 7 docks on the right like 2, yet the position button treats the two differently: from 2 it
    // goes on to 3, from 7 back to 0.
    QTest::newRow("7 right") << u"7"_s << Qt::RightToolBarArea;
}

void TestToolbar::docks() {
    QFETCH(QString, stored);
    QFETCH(Qt::ToolBarArea, area);
    MenuFixture f;
    // The row has to be stored before showtool(true), because the dock position comes from it.
    f.folder.setRow(u"mysystem"_s, 1, {{u"p_toolbar"_s, stored}});
    showtool(true);
    Toolbar* tool = currentToolbar();
    QVERIFY(tool);
    QCOMPARE(f.window->toolBarArea(tool), area);
    QCOMPARE(tool->windowTitle(), u"แถบเครื่องมือจัดตารางสอน"_s);
    // The left and right docks use wide buttons with a caption and no icon or tip; the top and
    // bottom docks use square icon buttons whose caption moves into the tip.
    const bool side = area == Qt::LeftToolBarArea || area == Qt::RightToolBarArea;
    for (int n = 1; n <= 33; ++n) {
        QPushButton* b = tool->button(n);
        QCOMPARE(b->objectName(), u"cd"_s + QString::number(n));
        if (side) {
            QCOMPARE(b->size(), QSize(260, 22));
            QVERIFY(b->icon().isNull());
            QVERIFY(b->toolTip().isEmpty());
            QVERIFY(!b->text().isEmpty());
        } else {
            QCOMPARE(b->size(), QSize(24, 24));
            QVERIFY(!b->icon().isNull());
            QVERIFY(b->text().isEmpty());
            // Buttons count from 1 but the toolButtons() list counts from 0, so button 4 has its
            // tip at index 3.
            QCOMPARE(b->toolTip(), toolButtons().at(n - 1).tip);
        }
    }
}

// In the side docks the key names stand in one column at the right end.
void TestToolbar::sideCaptionsLineUpTheirKeys() {
    MenuFixture f;
    f.folder.setRow(u"mysystem"_s, 1, {{u"p_toolbar"_s, u"1"_s}});
    showtool(true);
    Toolbar* tool = currentToolbar();
    const QString four = tool->button(4)->text();
    QVERIFY(four.startsWith(u"กำหนด ครู "_s));
    QVERIFY(four.endsWith(u" Alt+F2"_s));
    // The caption without its trailing space takes 9 characters and "Alt+F2" takes 6, so all
    // between them must be blanks. With a text of 40 characters this looks at the 25 characters
    // from index 9 to 33.
    QVERIFY(four.mid(9, four.size() - 9 - 6).trimmed().isEmpty());
    // A button without a shortcut key keeps its bare caption, with no padding after it.
    QCOMPARE(tool->button(3)->text(), u"กำหนด ภาคเรียน/ปีการศึกษา/เวลา/คาบ"_s);
    QCOMPARE(tool->button(9)->text().section(u' ', -1), u"^F2"_s);
    QCOMPARE(tool->button(33)->text().section(u' ', -1), u"F1"_s);
    const QFontMetrics metrics = tool->button(4)->fontMetrics();
    const int blank = metrics.horizontalAdvance(u' ');
    const int right = metrics.horizontalAdvance(four);
    for (int n : {2, 8, 9, 14, 17, 18, 24, 30, 33}) {
        const int width = metrics.horizontalAdvance(tool->button(n)->text());
        // The gap is filled with whole spaces in a font whose letters differ in width, so the
        // right ends can't match exactly. A difference of up to one space width from button 4
        // counts as lined up.
        QVERIFY2(qAbs(width - right) <= blank, qPrintable(u"%1: %2 against %3"_s.arg(n).arg(width).arg(right)));
        // 260 is the fixed button width in the side docks, so a wider text would be cut off.
        QVERIFY(width <= 260);
    }
}

void TestToolbar::positionButton_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("next");
    QTest::addColumn<Qt::ToolBarArea>("area");
    // The button steps through 0, 1, 2, 3 and back to 0. A blank counts as 0 and so moves to 1.
    QTest::newRow("top to left") << u"0"_s << u"1"_s << Qt::LeftToolBarArea;
    QTest::newRow("left to right") << u"1"_s << u"2"_s << Qt::RightToolBarArea;
    QTest::newRow("right to bottom") << u"2"_s << u"3"_s << Qt::BottomToolBarArea;
    QTest::newRow("bottom to top") << u"3"_s << u"0"_s << Qt::TopToolBarArea;
    QTest::newRow("7 to top") << u"7"_s << u"0"_s << Qt::TopToolBarArea;
    QTest::newRow("blank to left") << u" "_s << u"1"_s << Qt::LeftToolBarArea;
}

void TestToolbar::positionButton() {
    QFETCH(QString, stored);
    QFETCH(QString, next);
    QFETCH(Qt::ToolBarArea, area);
    MenuFixture f;
    f.folder.setRow(u"mysystem"_s, 1, {{u"p_toolbar"_s, stored}});
    showtool(true);
    QVERIFY(f.showWindow());
    // The click puts a new toolbar in place of this one, so afterwards the old pointer is only
    // compared and not used to reach the object.
    Toolbar* old = currentToolbar();
    QTest::mouseClick(old->button(1), Qt::LeftButton);
    Toolbar* tool = currentToolbar();
    QVERIFY(tool && tool != old);
    QVERIFY(tool->isVisible());
    QVERIFY(session().tool1);
    QCOMPARE(f.window->toolBarArea(tool), area);
    QCOMPARE(f.folder.value(u"mysystem"_s, 1, u"p_toolbar"_s).toString(), next);
    QCOMPARE(session().f_mysystem.size(), 156);
    // The new position goes to the table and also into the session's copy of the row, where it is
    // the last of 156 characters, at index 155.
    QCOMPARE(session().f_mysystem.mid(155), next);
}

void TestToolbar::enatoolLeavesTheManual() {
    MenuFixture f;
    Toolbar* tool = currentToolbar();
    enatool(false);
    // The loop stops at 32 because button 33, the manual, has to stay usable while the others are
    // off.
    for (int n = 1; n <= 32; ++n) QVERIFY(!tool->button(n)->isEnabled());
    QVERIFY(tool->button(33)->isEnabled());
    enatool(true);
    for (int n = 1; n <= 33; ++n) QVERIFY(tool->button(n)->isEnabled());
}

// Hiding and showing the toolbar while a screen is open gives a new toolbar
// whose buttons 1 to 32 stay off until the screen closes; its manual button
// still works.
void TestToolbar::rebuiltWhileAScreenIsOpen() {
    MenuFixture f;
    QVERIFY(f.showWindow());
    // The target opens a real screen, so wmenu(401) below returns only after that screen has
    // closed.
    registerMenuTarget(401, [] {
        Screen screen;
        screen.resize(300, 200);
        screen.run();
    });
    Toolbar* first = currentToolbar();
    Toolbar* hidden = nullptr;
    Toolbar* shown = nullptr;
    QList<bool> enabledWhileOpen;
    // This must be set up before wmenu(401), since it acts while the screen is open. It records
    // results for checking later: a failing QVERIFY in here would leave only the lambda and skip
    // done(0), so the screen would stay open.
    f.platform->onNextScreen([&](QWidget* w) {
        QTest::keyClick(w, Qt::Key_Z, Qt::ControlModifier);
        hidden = currentToolbar();
        // The hidden state is read now because the next Ctrl+Z replaces this toolbar with another
        // one.
        const bool hiddenOk = hidden && !hidden->isVisible() && !session().tool1;
        QTest::keyClick(w, Qt::Key_Z, Qt::ControlModifier);
        shown = currentToolbar();
        for (int n = 1; n <= 33; ++n) enabledWhileOpen << shown->button(n)->isEnabled();
        // The flag becomes entry 34, at index 33, after the 33 button states, where button n sits
        // at index n - 1.
        enabledWhileOpen << hiddenOk;
        // click() does nothing on a disabled button, so the manual's text checked below also shows
        // that button 33 was on.
        shown->button(33)->click();
        static_cast<QDialog*>(w)->done(0);
    });
    wmenu(401);
    QVERIFY(hidden && hidden != first);
    QVERIFY(shown && shown != hidden);
    QCOMPARE(enabledWhileOpen.size(), 34);
    for (int n = 1; n <= 32; ++n) QVERIFY2(!enabledWhileOpen.at(n - 1), qPrintable(QString::number(n)));
    QVERIFY(enabledWhileOpen.at(32));
    QVERIFY(enabledWhileOpen.at(33));
    QCOMPARE(f.platform->lastText(), u"[ Ctrl+Shift+N = หน้า = 1 ] คู่มือการใช้งานโปรแกรม"_s);
    // Closing the screen keeps the toolbar built during it and merely switches its buttons back
    // on.
    QCOMPARE(currentToolbar(), shown);
    QVERIFY(shown->isVisible());
    for (int n = 1; n <= 33; ++n) QVERIFY(shown->button(n)->isEnabled());
}

void TestToolbar::buttonsReachTheirCodes_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("code");
    // Each pair is a button number and its menu code. Button 1 and buttons 31 to 33 are left out
    // because they have no menu code here and are tested on their own.
    const QList<QPair<int, int>> rows{
        {2, 101},  {3, 106},  {4, 107},  {5, 108},  {6, 109},  {7, 110},  {8, 114},  {9, 301},  {10, 302}, {11, 303},
        {12, 304}, {13, 305}, {14, 306}, {15, 307}, {16, 308}, {17, 309}, {18, 401}, {19, 507}, {20, 508}, {21, 509},
        {22, 606}, {23, 608}, {24, 609}, {25, 610}, {26, 611}, {27, 612}, {28, 613}, {29, 614}, {30, 615},
    };
    for (const auto& [button, code] : rows) QTest::addRow("cd%d", button) << button << code;
}

// A menu-code button behaves as the bar of that code, guards included.
void TestToolbar::buttonsReachTheirCodes() {
    QFETCH(int, button);
    QFETCH(int, code);
    MenuFixture f;
    QVERIFY(f.showWindow());
    // The stub logs its code in place of opening a screen, so the log shows the order of guards
    // and target.
    registerMenuTarget(code, [&f, code] { f.log << QString::number(code); });
    // Code 114 is the one row that also asks about working alone, so its answer must be ready
    // before the click.
    if (code == 114) f.answerWorkAlone(true);
    QTest::mouseClick(currentToolbar()->button(button), Qt::LeftButton);
    // The expected log is the rights check, then "W" for 114 alone, then the code. Comparing whole
    // lists also catches a guard that runs twice or after the target.
    QStringList expected{u"R"_s + QString::number(menuCode(code)->rightsIndex)};
    if (code == 114) expected << u"W"_s;
    expected << QString::number(code);
    QCOMPARE(f.log, expected);
    // The toolbar is switched off once and then on once for each menu call.
    QCOMPARE(f.toolbarCalls, (QList<bool>{false, true}));
}

void TestToolbar::services() {
    MenuFixture f;
    QVERIFY(f.showWindow());
    Toolbar* tool = currentToolbar();
    QTest::mouseClick(tool->button(31), Qt::LeftButton);
    QTest::mouseClick(tool->button(32), Qt::LeftButton);
    QCOMPARE(f.platform->calculatorCalls, 1);
    QCOMPARE(f.platform->calendarCalls, 1);
    QTest::mouseClick(tool->button(33), Qt::LeftButton);
    QCOMPARE(f.platform->texts(), QStringList{u"[ Ctrl+Shift+N = หน้า = 1 ] คู่มือการใช้งานโปรแกรม"_s});
    QCOMPARE(f.platform->opened, QStringList{f.folder.path() + u"readme.pdf"_s});
    // None of them goes through the dispatcher.
    QVERIFY(f.toolbarCalls.isEmpty());
}

void TestToolbar::ownCalculator_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("display");
    // Operations run in the order typed, without precedence: 12+3 is 15, times 2 is 30, not 18.
    QTest::newRow("left to right") << u"12+3*2="_s << u"30"_s;
    // The second point is ignored, so the entry reads 1.5 and the sum is 2.5.
    QTest::newRow("one point only") << u"1..5+1="_s << u"2.5"_s;
    // A second operator replaces the first before a number is typed, so this is 8-3.
    QTest::newRow("operation changed") << u"8+-3="_s << u"5"_s;
    // After the error the 5 is ignored and the message stays until C, as the next row shows.
    QTest::newRow("division by zero") << u"7/0=5"_s << u"หารด้วยศูนย์ไม่ได้"_s;
    QTest::newRow("clear") << u"7/0=C4"_s << u"4"_s;
    QTest::newRow("leading zero") << u"007"_s << u"7"_s;
}

// The calculator of button 31 where the desktop has none.
void TestToolbar::ownCalculator() {
    QFETCH(QString, keys);
    QFETCH(QString, display);
    // The same keys go first to the bare calculation and then through the screen, so a failure
    // shows which of the two is wrong.
    Calculation c;
    for (QChar k : keys) c.press(k);
    QCOMPARE(c.display(), display);

    scripted();
    CalculatorScreen screen;
    QVERIFY(activate(&screen));
    // The key code is unknown on purpose of the call, so the screen has to take the character from
    // the event's text.
    for (QChar k : keys) QTest::sendKeyEvent(QTest::Click, &screen, Qt::Key_unknown, QString(k), Qt::NoModifier);
    QCOMPARE(screen.display()->text(), display);
}

// The class with Q_OBJECT is declared in this .cpp, so its moc output has to be included here as
// well.
QTEST_MAIN(TestToolbar)
#include "test_toolbar.moc"
