// The main menu: its pads, bars, separators and keys as the system lays them
// out, every bar reaching its menu code, the hot keys, the pad keys, and the
// enabled states while a screen is open (exit, the manual, the toolbar switch
// and the print sub-menus' openers stay usable; every other hot key does
// nothing).
#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include "menufixture.h"
#include "shell/exitscreen.h"
#include "shell/hooks.h"
#include "shell/mainmenu.h"
#include "shell/mainwindow.h"
#include "shell/menucodes.h"
#include "shell/menutargets.h"
#include "shell/runstate.h"
#include "shell/screen.h"
#include "shell/toolbar.h"
#include "store/session.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;

namespace {

// A menu as lines: "caption|key", "—" for a separator, and a sub-menu's
// lines after its opener as "opener › caption|key".
QStringList lines(const QMenu* menu, const QString& prefix = {}) {
    QStringList out;
    for (QAction* a : menu->actions()) {
        // Separators are tested first, as they carry neither a caption nor a key worth printing.
        if (a->isSeparator()) {
            out << prefix + u"—"_s;
        } else if (a->menu()) {
            // An opener yields its own line, then its sub-menu's lines through recursion with the
            // caption as prefix. "พิมพ์ตารางรวม" gives "พิมพ์ตารางรวม ›", followed by
            // "พิมพ์ตารางรวม › ตารางสอนครูรวม|Alt+J".
            out << prefix + a->text() + u" ›"_s;
            out += lines(a->menu(), a->text() + u" › "_s);
        } else {
            // PortableText gives the same key names on every platform and in every language, so
            // the expected tables can spell them out. A bar without a shortcut gets no "|" at all.
            const QString key = a->shortcut().toString(QKeySequence::PortableText);
            out << prefix + a->text() + (key.isEmpty() ? QString() : u"|"_s + key);
        }
    }
    return out;
}

// Turns a raw string table into one entry per line, the form that lines() produces; empty lines
// are dropped.
QStringList split(const QString& text) { return text.split(u'\n', Qt::SkipEmptyParts); }

// Every code's target logs the code.
void logCodes(MenuFixture& f) {
    // The code is copied into each lambda because the loop variable ends with the loop, while the
    // fixture is held by reference and must outlive any call of these targets.
    for (const MenuCode& c : menuCodes())
        registerMenuTarget(c.code, [&f, code = c.code] { f.log << QString::number(code); });
    // Restoring is registered separately because its target returns a string. It logs 115 so that
    // this code can be checked like the others.
    registerRestoreTarget([&f] {
        f.log << u"115"_s;
        return u"0"_s;
    });
}

// Codes 113 to 117 and 402 ask to work alone before they run. Tests must script that answer before
// triggering them, and the log then holds a "W" ahead of the code.
bool needsWorkAlone(int code) { return (code >= 113 && code <= 117) || code == 402; }

}  // namespace

// Drives the main menu of a MenuFixture window through its bars, shortcuts and pad keys, and reads
// the outcome from the fixture's log and its recorded platform calls. logCodes() replaces the real
// targets with ones that log their code, so a dispatch shows as a rights entry such as "R1", a "W"
// where working alone is needed, and then the code. It has to run before a bar or key is
// triggered. The layout test needs none of this and compares the menus as text.
class TestMainMenu : public QObject {
    Q_OBJECT
private slots:
    void layout_data();
    void layout();
    void everyBarReachesItsCode();
    void directBars();
    void hotKeys_data();
    void hotKeys();
    void padKeys_data();
    void padKeys();
    void whileAScreenIsOpen();
};

void TestMainMenu::layout_data() {
    QTest::addColumn<int>("pad");
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<QStringList>("bars");
    // The first column is the position in pads(), counted from 0. Each table starts right after
    // the opening parenthesis, and a line without "|" stands for a bar that must have no shortcut.
    QTest::newRow("system") << 0 << u"จัดการระบบ"_s
                            << split(
                                   uR"(แสดงผู้ใช้งานและระบบการทำงาน|Alt+F1
—
กำหนดชื่อ-รหัสผ่าน-สิทธิการใช้
เปลี่ยนชื่อ-รหัสผ่าน
กำหนดเครื่องพิมพ์
—
กำหนดเงื่อนไข
—
กำหนดภาคเรียน/ปีการศึกษา/เวลา/คาบ
—
กำหนดครู|Alt+F2
กำหนดนักเรียน|Alt+F3
กำหนดห้องเรียน|Alt+F5
กำหนดรหัสวิชา|Alt+F6
—
กำหนดตราโรงเรียน|Alt+F7
กำหนดภาพพื้นจอภาพ|Alt+F8
—
กระชับข้อมูล/เรียงลำดับใหม่
—
สำรองข้อมูล|Alt+F9
—
เรียกใช้ข้อมูลสำรอง
—
ปรับเวอร์ชั่นโปรแกรม
การนำผลงานขึ้นอินเตอร์เน็ต
—
เริ่มต้นโปรแกรมภาคเรียนใหม่
เริ่มต้นโปรแกรมใหม่
—
จบการทำงาน|Alt+F4)"_s);
    QTest::newRow("guides") << 1 << u"Wizards กำหนดคาบ"_s
                            << split(
                                   uR"(กำหนดพักเที่ยง|Alt+F11
—
Wizards กำหนดคาบ|Alt+F12)"_s);
    QTest::newRow("locks") << 2 << u"กำหนดคาบ"_s
                           << split(
                                  uR"(Lock คาบครู (ทีละคน)|Ctrl+F2
Lock คาบครู (พร้อมกันหลายคน)|Ctrl+F3
—
Lock คาบนักเรียน (ทีละชั้น)|Ctrl+F4
Lock คาบนักเรียน (พร้อมกันหลายชั้น)|Ctrl+F5
—
Lock คาบห้องเรียน (ทีละห้องเรียน)|Ctrl+F6
Lock คาบห้องเรียน (พร้อมกันหลายห้องเรียน)|Ctrl+F7
—
Lock คาบครูกับนักเรียน|Ctrl+F8
Lock คาบครูกับห้องเรียน|Ctrl+F9
Lock คาบนักเรียนกับห้องเรียน|Ctrl+F10)"_s);
    QTest::newRow("arranging") << 3 << u"จัดตารางสอน"_s
                               << split(
                                      uR"(จัดตารางสอน|Ctrl+F12
—
แทรกช่องว่าง/ลบช่องว่าง พร้อมกัน)"_s);
    QTest::newRow("show") << 4 << u"แสดง/ตรวจสอบ"_s
                          << split(
                                 uR"(แสดง การกำหนดเงื่อนไข|Alt+A
—
แสดง ภาคเรียน/ปีการศึกษา/เวลา/คาบ|Alt+B
—
แสดง ครู
แสดง นักเรียน
แสดง ห้องเรียน
แสดง รหัสวิชา
—
แสดง/ตรวจสอบ ตารางสอนครู|Alt+C
แสดง/ตรวจสอบ ตารางเรียนนักเรียน|Alt+D
แสดง/ตรวจสอบ ตารางการใช้ห้องเรียน|Alt+E
—
ตรวจสอบการซ้ำซ้อนครู
ตรวจสอบการซ้ำซ้อนนักเรียน
ตรวจสอบการซ้ำซ้อนห้องเรียน)"_s);
    // Sub-menu lines repeat their opener's caption, separators included, so "พิมพ์ตารางเดี่ยว › —"
    // is a separator inside the sub-menu and a bare "—" one in the pad's own menu.
    QTest::newRow("print") << 5 << u"พิมพ์รายงาน"_s
                           << split(
                                  uR"(พิมพ์ภาคเรียนที่/ปีการศึกษา/เวลา/คาบ|Alt+F
—
พิมพ์รหัส ชื่อ-สกุล ครู-อาจารย์
พิมพ์รายชื่อนักเรียน
พิมพ์รายชื่อห้องเรียน
พิมพ์รายชื่อรหัสวิชา
—
พิมพ์ตารางเดี่ยว ›
พิมพ์ตารางเดี่ยว › ตารางสอนครู (ทีละคน)|Alt+G
พิมพ์ตารางเดี่ยว › ตารางสอนครู (ทีละคน) แนบทำผลงาน
พิมพ์ตารางเดี่ยว › —
พิมพ์ตารางเดี่ยว › ตารางเรียนนักเรียน (ทีละชั้น)|Alt+H
พิมพ์ตารางเดี่ยว › —
พิมพ์ตารางเดี่ยว › ตารางการใช้ห้องเรียน (ทีละห้องเรียน)|Alt+I
—
พิมพ์ตารางรวม ›
พิมพ์ตารางรวม › ตารางสอนครูรวม|Alt+J
พิมพ์ตารางรวม › —
พิมพ์ตารางรวม › ตารางเรียนนักเรียนรวม|Alt+K
พิมพ์ตารางรวม › —
พิมพ์ตารางรวม › ตารางการใช้ห้องเรียนรวม|Alt+L
—
พิมพ์ตารางเดี่ยว (ขนาดเล็ก) ›
พิมพ์ตารางเดี่ยว (ขนาดเล็ก) › ตารางสอนครู (ขนาดเล็ก)|Alt+M
พิมพ์ตารางเดี่ยว (ขนาดเล็ก) › —
พิมพ์ตารางเดี่ยว (ขนาดเล็ก) › ตารางเรียนนักเรียน (ขนาดเล็ก)|Alt+N
พิมพ์ตารางเดี่ยว (ขนาดเล็ก) › —
พิมพ์ตารางเดี่ยว (ขนาดเล็ก) › ตารางการใช้ห้องเรียน (ขนาดเล็ก)|Alt+O
—
พิมพ์ตรวจสอบคาบว่าง ›
พิมพ์ตรวจสอบคาบว่าง › ครู|Alt+P
พิมพ์ตรวจสอบคาบว่าง › —
พิมพ์ตรวจสอบคาบว่าง › นักเรียน|Alt+Q
พิมพ์ตรวจสอบคาบว่าง › —
พิมพ์ตรวจสอบคาบว่าง › ห้องเรียน|Alt+R
—
พิมพ์จำนวนคาบรวม ›
พิมพ์จำนวนคาบรวม › ครู แบบที่ 1|Alt+S
พิมพ์จำนวนคาบรวม › ครู แบบที่ 2|Alt+T
พิมพ์จำนวนคาบรวม › ครู แบบที่ 3|Alt+U
พิมพ์จำนวนคาบรวม › —
พิมพ์จำนวนคาบรวม › นักเรียน แบบที่ 1|Alt+V
พิมพ์จำนวนคาบรวม › นักเรียน แบบที่ 2|Alt+X
พิมพ์จำนวนคาบรวม › —
พิมพ์จำนวนคาบรวม › ห้องเรียน|Alt+Y
พิมพ์จำนวนคาบรวม › —
พิมพ์จำนวนคาบรวม › รหัสวิชา|Alt+Z
—
พิมพ์ตาราง กระดาษ A4 ›
พิมพ์ตาราง กระดาษ A4 › ครู รวมหลายคน
พิมพ์ตาราง กระดาษ A4 › —
พิมพ์ตาราง กระดาษ A4 › นักเรียน รวมหลายชั้น
พิมพ์ตาราง กระดาษ A4 › —
พิมพ์ตาราง กระดาษ A4 › ห้องเรียน รวมหลายห้อง
—
พิมพ์ฟอร์มรายละเอียดวิชาสอน
พิมพ์ฟอร์มวางแผนการจัดตารางสอน)"_s);
    QTest::newRow("help") << 6 << u"วิธีใช้"_s
                          << split(
                                 uR"(วิธีใช้|F1
แสดง/ไม่แสดง แถบเครื่องมือจัดตารางสอน|Ctrl+Z
เว็บไซต์ Ordavia
VDO สอนการใช้งาน
เกี่ยวกับOrdavia)"_s);
}

void TestMainMenu::layout() {
    QFETCH(int, pad);
    QFETCH(QString, prompt);
    QFETCH(QStringList, bars);
    MenuFixture f;
    mainmenu* menu = currentMainMenu();
    QVERIFY(menu);
    // The menu reached through currentMainMenu() must be the very widget installed in the window,
    // not another instance.
    QCOMPARE(f.window->menuWidget(), menu);
    // The exact count also keeps at(pad) in range for the rows 0 to 6.
    QCOMPARE(menu->pads().size(), 7);
    QAction* padAction = menu->pads().at(pad);
    // The first character of the prompt is its access letter.
    QCOMPARE(padAction->text(), u"&"_s + prompt);
    // Whole lists are compared, so a missing, additional, moved or differently keyed bar fails the
    // row.
    QCOMPARE(lines(padAction->menu()), bars);
}

// Every bar of a menu code dispatches that code, guards included.
void TestMainMenu::everyBarReachesItsCode() {
    MenuFixture f;
    logCodes(f);
    mainmenu* menu = currentMainMenu();
    for (const MenuCode& c : menuCodes()) {
        // Cleared for each code, so that an entry left by an earlier bar cannot satisfy the check
        // below.
        f.log.clear();
        // The answer must be in place before the trigger, because the guard asks for it during the
        // call.
        if (needsWorkAlone(c.code)) f.answerWorkAlone(true);
        QAction* bar = menu->bar(c.code);
        // A code without a bar fails here with its number, before the pointer is used.
        QVERIFY2(bar, qPrintable(QString::number(c.code)));
        bar->trigger();
        const QString name = QString::number(c.code);
        // The guards log entries too, so the test looks for the code among them instead of
        // comparing the whole log. contains() matches complete entries: "R1" does not count as
        // "1".
        QVERIFY2(f.log.contains(name), qPrintable(name + u": "_s + f.log.join(u' ')));
        // After each bar has returned, "teach" must not be left open.
        QVERIFY(!isOpen(u"teach"_s));
    }
}

void TestMainMenu::directBars() {
    MenuFixture f;
    // The two addresses have to be set before the site and video bars are triggered further down,
    // which open exactly these values.
    f.folder.setSetting(u"help/site"_s, u"https://school.example.net/"_s);
    f.folder.setSetting(u"help/video"_s, u"https://school.example.net/vdo"_s);
    mainmenu* menu = currentMainMenu();

    menu->manualBar()->trigger();
    // value(0) returns a default message when the list is empty, so a bar that shows nothing fails
    // the comparison instead of reading out of range.
    QCOMPARE(f.platform->messages.value(0).text, u"[ Ctrl+Shift+N = หน้า = 1 ] คู่มือการใช้งานโปรแกรม"_s);
    QCOMPARE(f.platform->messages.value(0).title, u"คู่มือ"_s);
    // Emptied after each bar, so that value(0) and the size refer to the next bar alone.
    f.platform->messages.clear();

    menu->versionBar()->trigger();
    QCOMPARE(f.platform->messages.value(0).text, u"[ Ctrl+Shift+N = หน้า = 26 หรือ 1-19 ] การการปรับเวอร์ชั่น"_s);
    f.platform->messages.clear();

    menu->internetBar()->trigger();
    // Four messages are the publishing notices that internet() shows.
    QCOMPARE(f.platform->messages.size(), 4);
    f.platform->messages.clear();

    // Drops anything opened by the bars above, leaving only the site and the video, in that order.
    f.platform->opened.clear();
    menu->siteBar()->trigger();
    menu->videoBar()->trigger();
    QCOMPARE(f.platform->opened, (QStringList{u"https://school.example.net/"_s, u"https://school.example.net/vdo"_s}));

    QString aboutTitle;
    // The handler is installed before the trigger because the about box holds control while it is
    // open. It notes the title and presses Esc, which lets trigger() return.
    f.platform->onNextScreen([&aboutTitle](QWidget* w) {
        aboutTitle = w->windowTitle();
        QTest::keyClick(w, Qt::Key_Escape);
    });
    menu->aboutBar()->trigger();
    QCOMPARE(aboutTitle, u"เกี่ยวกับ Ordavia"_s);
    // The about box is opened without a guard.
    QVERIFY(f.log.isEmpty());
}

void TestMainMenu::hotKeys_data() {
    QTest::addColumn<QKeySequence>("key");
    QTest::addColumn<int>("code");
    // Only codes with a shortcut are listed, which explains the gaps: the step from 112 to 114
    // passes over a bar without a key. Alt+F4, F1 and Ctrl+Z are absent because their bars are not
    // tested by code here.
    const QList<QPair<QString, int>> rows{
        {u"Alt+F1"_s, 101},  {u"Alt+F2"_s, 107},  {u"Alt+F3"_s, 108},  {u"Alt+F5"_s, 109},   {u"Alt+F6"_s, 110},
        {u"Alt+F7"_s, 111},  {u"Alt+F8"_s, 112},  {u"Alt+F9"_s, 114},  {u"Alt+F11"_s, 201},  {u"Alt+F12"_s, 202},
        {u"Ctrl+F2"_s, 301}, {u"Ctrl+F3"_s, 302}, {u"Ctrl+F4"_s, 303}, {u"Ctrl+F5"_s, 304},  {u"Ctrl+F6"_s, 305},
        {u"Ctrl+F7"_s, 306}, {u"Ctrl+F8"_s, 307}, {u"Ctrl+F9"_s, 308}, {u"Ctrl+F10"_s, 309}, {u"Ctrl+F12"_s, 401},
        {u"Alt+A"_s, 501},   {u"Alt+B"_s, 502},   {u"Alt+C"_s, 507},   {u"Alt+D"_s, 508},    {u"Alt+E"_s, 509},
        {u"Alt+F"_s, 601},   {u"Alt+G"_s, 606},   {u"Alt+H"_s, 608},   {u"Alt+I"_s, 609},    {u"Alt+J"_s, 610},
        {u"Alt+K"_s, 611},   {u"Alt+L"_s, 612},   {u"Alt+M"_s, 613},   {u"Alt+N"_s, 614},    {u"Alt+O"_s, 615},
        {u"Alt+P"_s, 616},   {u"Alt+Q"_s, 617},   {u"Alt+R"_s, 618},   {u"Alt+S"_s, 619},    {u"Alt+T"_s, 620},
        {u"Alt+U"_s, 621},   {u"Alt+V"_s, 622},   {u"Alt+X"_s, 623},   {u"Alt+Y"_s, 624},    {u"Alt+Z"_s, 625},
    };
    // The key text serves as the row name, so a failure names the shortcut. It is parsed as
    // PortableText, the format lines() writes.
    for (const auto& [key, code] : rows)
        QTest::newRow(qPrintable(key)) << QKeySequence::fromString(key, QKeySequence::PortableText) << code;
}

void TestMainMenu::hotKeys() {
    QFETCH(QKeySequence, key);
    QFETCH(int, code);
    MenuFixture f;
    logCodes(f);
    // Qt delivers shortcuts through the window that has the focus, so it must be showing before
    // the key is sent.
    QVERIFY(f.showWindow());
    if (needsWorkAlone(code)) f.answerWorkAlone(true);
    QTest::keySequence(f.window.get(), key);
    // The expected log is built in guard order: rights first, working alone second, the target
    // last. Alt+F9, code 114, must log its "R" entry, then "W", then "114".
    QStringList expected{u"R"_s + QString::number(menuCode(code)->rightsIndex)};
    if (needsWorkAlone(code)) expected << u"W"_s;
    expected << QString::number(code);
    // An exact comparison also catches a key that dispatches twice or reaches a second bar.
    QCOMPARE(f.log, expected);
}

void TestMainMenu::padKeys_data() {
    QTest::addColumn<int>("digit");
    QTest::addColumn<int>("pad");  // -1: no pad
    QTest::newRow("Alt+1") << 1 << 0;
    QTest::newRow("Alt+2") << 2 << 1;
    QTest::newRow("Alt+3") << 3 << 2;
    QTest::newRow("Alt+4") << 4 << 3;
    // Alt+5 belongs to no pad, which shifts the digits after it: Alt+4 opens pad 3, but Alt+6
    // opens pad 4.
    QTest::newRow("Alt+5") << 5 << -1;
    QTest::newRow("Alt+6") << 6 << 4;
    QTest::newRow("Alt+7") << 7 << 5;
    QTest::newRow("Alt+8") << 8 << 6;
}

void TestMainMenu::padKeys() {
    QFETCH(int, digit);
    QFETCH(int, pad);
    MenuFixture f;
    QVERIFY(f.showWindow());
    // Qt numbers its digit keys consecutively, so Key_0 + 6 is Key_6.
    QTest::keyClick(f.window.get(), Qt::Key(Qt::Key_0 + digit), Qt::AltModifier);
    mainmenu* menu = currentMainMenu();
    if (pad < 0) {
        QCOMPARE(QApplication::activePopupWidget(), nullptr);
        return;
    }
    QMenu* expected = menu->pads().at(pad)->menu();
    // The popup may appear only after further events have been processed, so the comparison is
    // retried until it holds or times out.
    QTRY_COMPARE(QApplication::activePopupWidget(), expected);
    // Closes the popup so that it is not still active when the fixture is torn down and the next
    // row begins.
    expected->hide();
}

void TestMainMenu::whileAScreenIsOpen() {
    MenuFixture f;
    QVERIFY(f.showWindow());
    mainmenu* menu = currentMainMenu();
    logCodes(f);
    // Registered after logCodes() so that it takes the place of the plain logging target for 101.
    // This one opens a real screen, and run() keeps the target from returning until that screen is
    // closed.
    registerMenuTarget(101, [&f] {
        f.log << u"101"_s;
        Screen screen;
        screen.setWindowTitle(u"open screen"_s);
        screen.resize(300, 200);
        screen.run();
    });
    QStringList enabledBars;
    // Findings inside the handler are collected here, because a failing QVERIFY in a lambda would
    // leave only the lambda and not the test.
    QStringList problems;
    Toolbar* before = nullptr;
    Toolbar* rebuilt = nullptr;
    bool exitAsked = false;
    // Runs while the screen opened by 101 is up. It reads the states, sends the keys to that
    // screen, and closes it at the end.
    f.platform->onNextScreen([&](QWidget* w) {
        for (QAction* a : menu->allBars())
            if (a->isEnabled()) enabledBars << a->text();
        for (QAction* pad : menu->pads())
            if (!pad->isEnabled()) problems << u"pad off: "_s + pad->text();
        // The hot keys of disabled bars do nothing.
        QTest::keyClick(w, Qt::Key_F1, Qt::AltModifier);
        // These keys would dispatch 107, 613 and 401. None may leave an entry, which the exact log
        // comparison after the screen has closed confirms.
        QTest::keyClick(w, Qt::Key_F2, Qt::AltModifier);
        QTest::keyClick(w, Qt::Key_M, Qt::AltModifier);
        QTest::keyClick(w, Qt::Key_F12, Qt::ControlModifier);
        // F1 still opens the manual.
        QTest::keyClick(w, Qt::Key_F1);
        // Ctrl+Z hides the toolbar and shows a new one, its buttons still off.
        before = currentToolbar();
        QTest::keyClick(w, Qt::Key_Z, Qt::ControlModifier);
        // After the first Ctrl+Z the session flag must be off and no toolbar visible; having no
        // toolbar at all is accepted too.
        if (session().tool1 || (currentToolbar() && currentToolbar()->isVisible()))
            problems << u"toolbar still shown"_s;
        QTest::keyClick(w, Qt::Key_Z, Qt::ControlModifier);
        // Taken after the second Ctrl+Z, to be compared with the toolbar that was there before the
        // first.
        rebuilt = currentToolbar();
        // Alt+F4 still asks for the exit, at once.
        f.platform->onNextScreen([&exitAsked](QWidget* exitScreen) {
            // The exit screen opens on top of the first one, so it needs a handler of its own,
            // installed before Alt+F4 is sent. The cast tells whether it is the exit screen that
            // came up.
            exitAsked = qobject_cast<ExitScreen*>(exitScreen) != nullptr;
            QTest::keyClick(exitScreen, Qt::Key_F11);  // stay
        });
        QTest::keyClick(w, Qt::Key_F4, Qt::AltModifier);
        // The flag can be read at once, because the key click does not return until the exit
        // screen has been answered.
        if (!exitAsked) problems << u"Alt+F4 did not ask"_s;
        // Ends run() in the target for 101; without this the trigger below would not return.
        static_cast<QDialog*>(w)->done(0);
    });

    // Blocks until the handler has closed the screen, so all the values checked below are final.
    menu->bar(101)->trigger();

    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u", "_s)));
    // Both lists are sorted because only the set of usable bars matters here, not the order in
    // which allBars() gives them.
    enabledBars.sort();
    // Nine captions: the exit, the manual, the toolbar switch and the six openers of the print
    // sub-menus.
    QStringList expected{u"จบการทำงาน"_s,       u"วิธีใช้"_s,           u"แสดง/ไม่แสดง แถบเครื่องมือจัดตารางสอน"_s,
                         u"พิมพ์ตารางเดี่ยว"_s,     u"พิมพ์ตารางรวม"_s,    u"พิมพ์ตารางเดี่ยว (ขนาดเล็ก)"_s,
                         u"พิมพ์ตรวจสอบคาบว่าง"_s, u"พิมพ์จำนวนคาบรวม"_s, u"พิมพ์ตาราง กระดาษ A4"_s};
    expected.sort();
    QCOMPARE(enabledBars, expected);
    // One rights entry and one 101 are all that may be logged. A second pair would mean that
    // Alt+F1 had worked while the screen was open.
    QCOMPARE(f.log, (QStringList{u"R1"_s, u"101"_s}));
    // The single message comes from pressing F1, which shows the manual's hint even with a screen
    // open.
    QCOMPARE(f.platform->texts(), QStringList{u"[ Ctrl+Shift+N = หน้า = 1 ] คู่มือการใช้งานโปรแกรม"_s});
    QVERIFY(rebuilt && rebuilt != before);
    QVERIFY(session().tool1);
    QVERIFY(exitAsked);
    // Staying through F11 must leave the run going, although the exit was asked for.
    QVERIFY(!runState().ended);
    // The screen has closed: every bar is enabled again.
    for (QAction* a : menu->allBars()) QVERIFY2(a->isEnabled(), qPrintable(a->text()));
}

QTEST_MAIN(TestMainMenu)
#include "test_mainmenu.moc"
