// The print-screen frame as the nine later screens stand on it: their
// captions, marks and keys (sets A and B), the class word of the totals'
// class grid, the prefix boxes' blank tests, the write at every cell exit,
// the print pages not in this version, and the owner table's lock of a run
// beside another computer's short and long writes.
#include <sqlite3.h>

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <atomic>
#include <memory>
#include <thread>

#include "../../admin/screendriver.h"
#include "arrangefixture.h"
#include "printing/combined/combined.h"
#include "printing/screens/framedfamilies.h"
#include "printing/screens/markpage.h"
#include "printing/screens/printscreen.h"
#include "printing/screens/runlocks.h"
#include "printing/small/small.h"
#include "shell/screenregistry.h"
#include "shell/scriptedplatform.h"
#include "store/database.h"
#include "store/session.h"
#include "store/table.h"
#include "store/text.h"
#include "support/menufixture.h"
#include "support/smallschool.h"
#include "support/typing.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;
using namespace ordavia::print;

namespace {

// One row of the screen table: the screen's code, the function that returns its descriptor, and
// whether its keys follow set B. The descriptor is reached through a function pointer, so building
// the table calls none of the family functions.
struct Later {
    // Doubles as the name of the test row, which QTest takes as a plain C string; named() and
    // addNine() turn it into a QString.
    const char* code;
    const PrintFamily& (*family)();
    bool small;  // key set B
};

// The list is built on the first call and kept. It serves both addNine(), which makes test rows
// from it, and named(), which finds a descriptor by code, so a row added here also joins the tests
// that call addNine().
const QList<Later>& nine() {
    static const QList<Later> rows{
        {"frest3", &frest3, false}, {"frero3", &frero3, false}, {"frete4", &frete4, true},
        {"frest4", &frest4, true},  {"frero4", &frero4, true},  {"frete5", &frete5, false},
        {"frete7", &frete7, false}, {"frest5", &frest5, false}, {"frero5", &frero5, false},
    };
    return rows;
}

// Looks the code up in nine() first, then among the two extra totals screens. A code found in
// neither place gives frete3's descriptor without any error, so the code in a new data row has to
// match one of the names above exactly.
const PrintFamily& named(const QString& code) {
    for (const Later& l : nine())
        if (QString::fromLatin1(l.code) == code) return l.family();
    // The totals that compare a prefix without its blanks stand on the frame too.
    if (code == u"frete8"_s) return frete8();
    if (code == u"frest7"_s) return frest7();
    return frete3();
}

// Streams two values per row, so the calling _data function must already have declared its columns
// as a QString and then a bool, in that order.
void addNine() {
    for (const Later& l : nine()) QTest::newRow(l.code) << QString::fromLatin1(l.code) << l.small;
}

// Sets the given fields on the first row of the option table inside one write transaction. The
// connection comes from the caller: passing the fixture's other() plays a change made on another
// computer.
void putOption(Database& db, const QVariantMap& values) {
    WriteTransaction w(db);
    Table option(db, u"option"_s);
    option.first();
    for (auto it = values.begin(); it != values.end(); ++it) option.set(it.key(), it.value());
    option.write();
    w.commit();
}

// The owner whose stored row the tests inspect: teacher 0101, class 1/1 or room 111. The fixture
// has to hold these owners, and unchangedCellWritten() also looks this code up in the grid.
QString firstCode(Owner owner) {
    return owner == Owner::Teacher ? u"0101"_s : owner == Owner::Class ? u"1/1"_s : u"111"_s;
}

}  // namespace

// QTest runs init() and cleanup() around each data row, so marks written by one row do not reach
// the next. Some tests build a PrintScreen and call its pages directly; others start it through
// PrintScreen::start() and work it from a handler given to the scripted platform, which sends real
// keys and ends with Escape.
class TestLaterFrame : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void descriptors_data();
    void descriptors();
    void keys_data();
    void keys();
    void classWordAtEveryEntry_data();
    void classWordAtEveryEntry();
    void blankTestOfTheBox_data();
    void blankTestOfTheBox();
    void prefixOnlyAdds_data();
    void prefixOnlyAdds();
    void enterLeavesThePrefixBox_data();
    void enterLeavesThePrefixBox();
    void pointerFollowsThePrefix();
    void enterLeavesAHeaderBox();
    void unchangedCellWritten_data();
    void unchangedCellWritten();
    void ownerLockBesideOtherWrites_data();
    void ownerLockBesideOtherWrites();

private:
    // Made new in init() and dropped in cleanup(). It gives the second connection, other(), and
    // reads marks and slots back from the store.
    std::unique_ptr<ArrangeFixture> m_f;
    // Points at the object returned by ScriptedPlatform::install() and is not owned here; init()
    // sets it again before each row.
    ScriptedPlatform* m_platform = nullptr;
};

// Installs the scripted platform, then builds a new fixture, and registers six screen codes with
// an empty action in place of real screens.
void TestLaterFrame::init() {
    m_platform = &ScriptedPlatform::install();
    m_f = std::make_unique<ArrangeFixture>();
    for (const QString& code : {u"fliteac"_s, u"flistud"_s, u"fliroom"_s, u"fseekt"_s, u"fseeks"_s, u"fseekr"_s})
        registerScreen(code, [] {});
}

// QTest calls this after a failed row too, so the fixture goes even when a QCOMPARE returned
// early.
void TestLaterFrame::cleanup() { m_f.reset(); }

// The expected captions are written out in full rather than taken from the descriptors, so a
// changed text shows up as a failure. frete5 and frete7 share their tabs and help and differ in
// title and mark, get5 against get6.
void TestLaterFrame::descriptors_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("tabs");
    QTest::addColumn<QString>("mark");
    QTest::addColumn<QString>("help");  // hint|topic
    // The first tab's caption depends on the kind of owner alone, so the three texts for teachers,
    // classes and rooms are shared by the rows below.
    const QString t = u"กำหนด # เลือกครูที่จะพิมพ์ F2"_s, s = u"กำหนด # เลือกนักเรียนที่จะพิมพ์ F2"_s,
                  r = u"กำหนด # เลือกห้องเรียนที่จะพิมพ์ F2"_s;
    QTest::newRow("frest3") << u"frest3"_s << u"พิมพ์ ตารางเรียนนักเรียนรวม"_s
                            << QStringList{s, u"แสดงรายการที่เลือกพิมพ์ ตั้งค่าพิมพ์ และพิมพ์ตารางเรียนนักเรียนรวม F3"_s} << u"get2"_s
                            << u"92 หรือ 7-7|พิมพ์ตารางเรียนนักเรียนรวม"_s;
    QTest::newRow("frero3") << u"frero3"_s << u"พิมพ์ ตารางการใช้ห้องเรียนรวม"_s
                            << QStringList{r, u"แสดงรายการที่เลือกพิมพ์ ตั้งค่าพิมพ์ และพิมพ์ตารางการใช้ห้องเรียนรวม F3"_s}
                            << u"get2"_s << u"92 หรือ 7-7|พิมพ์ตารางการใช้ห้องเรียนรวม"_s;
    QTest::newRow("frete4") << u"frete4"_s << u"พิมพ์ ตารางสอนครู (ขนาดเล็ก)"_s
                            << QStringList{t, u"พิมพ์แบบ 1 หน้ามี 4 หรือ 8 คน F3"_s, u"พิมพ์แบบ 1 หน้ามี 1 คน F4"_s} << u"get3"_s
                            << u"93 หรือ 7-8|พิมพ์ตารางสอนครู (ขนาดเล็ก)"_s;
    QTest::newRow("frest4") << u"frest4"_s << u"พิมพ์ ตารางเรียนนักเรียน (ขนาดเล็ก)"_s
                            << QStringList{s, u"พิมพ์แบบ 1 หน้ามี 4 หรือ 8 ชั้น F3"_s, u"พิมพ์แบบ 1 หน้ามี 1 ชั้น F4"_s} << u"get3"_s
                            << u"93 หรือ 7-8|พิมพ์ตารางนักเรียน (ขนาดเล็ก)"_s;
    QTest::newRow("frero4") << u"frero4"_s << u"พิมพ์ ตารางการใช้ห้องเรียน (ขนาดเล็ก)"_s
                            << QStringList{r, u"พิมพ์แบบ 1 หน้ามี 4 หรือ 8 ห้องเรียน F3"_s, u"พิมพ์แบบ 1 หน้ามี 1 ห้องเรียน F4"_s}
                            << u"get3"_s << u"93 หรือ 7-8|พิมพ์ตารางการใช้ห้องเรียน (ขนาดเล็ก)"_s;
    QTest::newRow("frete5") << u"frete5"_s << u"พิมพ์ จำนวนคาบรวม ครู แบบที่ 1"_s
                            << QStringList{t, u"แสดงจำนวนคาบสอนรวม และพิมพ์ F3"_s} << u"get5"_s
                            << u"94 หรือ 7-9|พิมพ์จำนวนคาบรวมครู"_s;
    QTest::newRow("frete7") << u"frete7"_s << u"พิมพ์ จำนวนคาบรวม ครู แบบที่ 2"_s
                            << QStringList{t, u"แสดงจำนวนคาบสอนรวม และพิมพ์ F3"_s} << u"get6"_s
                            << u"94 หรือ 7-9|พิมพ์จำนวนคาบรวมครู"_s;
    QTest::newRow("frest5") << u"frest5"_s << u"พิมพ์ จำนวนคาบรวม นักเรียน แบบที่ 1"_s
                            << QStringList{s, u"แสดงจำนวนคาบเรียนรวม และพิมพ์ F3"_s} << u"get5"_s
                            << u"95 หรือ 7-10|พิมพ์จำนวนคาบรวมนักเรียน"_s;
    QTest::newRow("frero5") << u"frero5"_s << u"พิมพ์ จำนวนคาบรวมห้องเรียน"_s
                            << QStringList{r, u"แสดงจำนวนคาบการใช้ห้องเรียนรวม และพิมพ์ F3"_s} << u"get5"_s
                            << u"95 หรือ 7-10|พิมพ์จำนวนคาบรวมห้องเรียน"_s;
}

// Compares what the built screen shows, not just the descriptor: the window title and the tab
// texts come from the widgets, and the mark is read back from the store after markAll().
void TestLaterFrame::descriptors() {
    QFETCH(QString, code);
    QFETCH(QString, title);
    QFETCH(QStringList, tabs);
    QFETCH(QString, mark);
    QFETCH(QString, help);
    const PrintFamily& f = named(code);
    auto s = std::make_unique<PrintScreen>(f);
    QCOMPARE(s->windowTitle(), title);
    QStringList got;
    for (int i = 0; i < s->pages()->count(); ++i) got << s->pages()->tabText(i);
    QCOMPARE(got, tabs);
    QCOMPARE(f.helpHint + u'|' + f.helpTopic, help);
    // Mark all writes the family's own mark, and no other family's.
    s->markPage()->markAll(true);
    QCOMPARE(m_f->stored(f.owner, firstCode(f.owner), mark), u"#"_s);
    // None of the nine rows uses get1 as its mark, so a blank here shows that marking all owners
    // left a foreign mark field alone.
    QCOMPARE(m_f->stored(f.owner, firstCode(f.owner), u"get1"_s), u" "_s);
    QCOMPARE(s->markPage()->grid()->horizontalHeaderItem(0)->text(), u"เลือก"_s);
}

void TestLaterFrame::keys_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("small");
    addNine();
}

// F4 to F8 on the mark page, and F4 on the print page: set A clears with F4
// and marks with F5; set B opens page 3 with F4, clears with F5, marks with
// F6; each key moves the focus to its button.
void TestLaterFrame::keys() {
    QFETCH(QString, code);
    QFETCH(bool, small);
    const PrintFamily& f = named(code);
    // The handler stores what it sees in these locals and the checks come after start(). A
    // QCOMPARE inside the lambda would return from the lambda alone and skip the Escape that
    // closes the screen.
    QString afterF4, afterClear, afterMark;
    int stateAfterF4 = 0, tabAfterF4 = -1;
    QString clearFocus;
    m_platform->onNextScreen([&](QWidget* w) {
        auto* s = qobject_cast<PrintScreen*>(w);
        s->markPage()->markAll(true);
        // All owners are marked before this key, so the stored mark tells the sets apart: set A's
        // F4 leaves a blank, while set B's F4 changes page and leaves the # in place.
        press(w, Qt::Key_F4);
        afterF4 = m_f->stored(f.owner, firstCode(f.owner), f.markField);
        stateAfterF4 = session().dta(1).toInt();
        tabAfterF4 = s->pages()->currentIndex();
        // Goes back to the mark page, which set B has just left, and the marks are set again
        // because set A's F4 has already cleared them. The clear key is then tested from a marked
        // state in both sets.
        press(w, Qt::Key_F2);
        s->markPage()->markAll(true);
        press(w, small ? Qt::Key_F5 : Qt::Key_F4);
        // If the focus is on anything but a push button, clearFocus stays empty and the caption
        // check below fails.
        if (auto* fw = qobject_cast<QPushButton*>(QApplication::focusWidget())) clearFocus = fw->text();
        afterClear = m_f->stored(f.owner, firstCode(f.owner), f.markField);
        press(w, small ? Qt::Key_F6 : Qt::Key_F5);
        afterMark = m_f->stored(f.owner, firstCode(f.owner), f.markField);
        press(w, Qt::Key_Escape);
    });
    // Created before start(), since the handler runs and the screen closes within that call. Its
    // fired() is checked before the collected values, so a hung screen is reported as such.
    Watchdog guard;
    PrintScreen::start(f);
    QVERIFY(!guard.fired());
    if (small) {
        QCOMPARE(afterF4, u"#"_s);
        // Tab indexes count from 0, so 2 is the third page, the one set B opens with F4.
        QCOMPARE(tabAfterF4, 2);
        QCOMPARE(stateAfterF4, 4);
    } else {
        QCOMPARE(afterF4, u" "_s);
        QCOMPARE(tabAfterF4, 0);
    }
    QCOMPARE(clearFocus, small ? u"ล้าง # หมด F5"_s : u"ล้าง # หมด F4"_s);
    QCOMPARE(afterClear, u" "_s);
    QCOMPARE(afterMark, u"#"_s);
}

// The word for a setting is found by position: prestud 3 gives the fourth word, นิสิต. The last
// two rows set prestud to 3 and 4 on screens whose heading must stay รหัสนักเรียน whatever the
// setting.
void TestLaterFrame::classWordAtEveryEntry_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("prestud");
    QTest::addColumn<QString>("header");
    const QStringList words{u"ชั้น ม."_s, u"ชั้น ป."_s, u"นักเรียน"_s, u"นิสิต"_s, u"นักศึกษา"_s};
    for (int p = 0; p <= 4; ++p) QTest::addRow("frest5, prestud %d", p) << u"frest5"_s << p << words[p];
    QTest::newRow("frest4, a fixed heading") << u"frest4"_s << 3 << u"รหัสนักเรียน"_s;
    QTest::newRow("frest3, a fixed heading") << u"frest3"_s << 4 << u"รหัสนักเรียน"_s;
}

void TestLaterFrame::classWordAtEveryEntry() {
    QFETCH(QString, code);
    QFETCH(int, prestud);
    QFETCH(QString, header);
    auto s = std::make_unique<PrintScreen>(named(code));
    // The week settings changed on another computer after the screen opened.
    putOption(m_f->other(), {{u"prestud"_s, prestud}});
    // The screen was built before the setting changed, so the new word can appear only if entering
    // a page reads the setting again. Going to the print page and back makes the mark page entry a
    // fresh one.
    s->enterPrintPage();
    s->enterMarkPage();
    QCOMPARE(s->markPage()->grid()->horizontalHeaderItem(1)->text(), header);
}

void TestLaterFrame::blankTestOfTheBox_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("choice");  // the prefix option, 0-based
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("marks");
    // 0101's first name begins with two blanks: a text whose trimmed length
    // is 2 compares its first two characters.
    QTest::newRow("frete4, 13 blanks then text in the first-name box")
        << u"frete4"_s << 2 << QString(13, u' ') + u"ab"_s << false;
    // The typed text has 14 characters and trims to ab, length 2. Its first two characters are
    // blanks, and so are those of 0101's first name, so 0101 is marked.
    QTest::newRow("frete5, 12 blanks then text marks") << u"frete5"_s << 2 << QString(12, u' ') + u"ab"_s << true;
    // 0101's title also begins with two blanks, so comparing two characters would match here as
    // well; the row expects no mark all the same.
    QTest::newRow("frete7, 6 blanks then text in the title box")
        << u"frete7"_s << 1 << QString(6, u' ') + u"ab"_s << false;
    QTest::newRow("frete4, 16 blanks then text in the surname box")
        << u"frete4"_s << 3 << QString(16, u' ') + u"ab"_s << false;
}

void TestLaterFrame::blankTestOfTheBox() {
    QFETCH(QString, code);
    QFETCH(int, choice);
    QFETCH(QString, typed);
    QFETCH(bool, marks);
    // All three name fields of 0101 get two leading blanks, whichever box a row uses. This is
    // written before the screen starts, so its grid is built on the changed owner.
    test::putOwner(m_f->other(), Owner::Teacher, u"0101"_s,
                   {{u"name"_s, u"  เริ่ม"_s}, {u"sex"_s, u"  นาย"_s}, {u"surname"_s, u"  ต้น"_s}});
    const PrintFamily& f = named(code);
    bool shown = false;
    m_platform->onNextScreen([&](QWidget* w) {
        auto* s = qobject_cast<PrintScreen*>(w);
        s->markPage()->markAll(false);
        // The option buttons are named from 1 while prefixBox() counts from 0: choice 2 clicks
        // prefix3 and takes prefixBox(2).
        auto* option = s->markPage()->findChild<QRadioButton*>(u"prefix%1"_s.arg(choice + 1));
        option->click();
        QLineEdit* box = s->markPage()->prefixBox(choice);
        // Read before the Tab, because the box is expected to disappear once it is left.
        shown = box->isVisible();
        test::typeKeys(box, typed);
        QTest::keyClick(box, Qt::Key_Tab);  // the box loses the focus
        press(w, Qt::Key_Escape);
    });
    Watchdog guard;
    PrintScreen::start(f);
    QVERIFY(!guard.fired());
    QVERIFY(shown);
    QCOMPARE(m_f->stored(Owner::Teacher, u"0101"_s, f.markField), marks ? u"#"_s : u" "_s);
    // 0401 must stay blank in all rows, which shows that a prefix starting with blanks did not
    // simply mark all teachers.
    QCOMPARE(m_f->stored(Owner::Teacher, u"0401"_s, f.markField), u" "_s);
}

void TestLaterFrame::prefixOnlyAdds_data() {
    QTest::addColumn<QString>("code");
    QTest::newRow("frest3") << u"frest3"_s;
    QTest::newRow("frest4") << u"frest4"_s;
    QTest::newRow("frest5") << u"frest5"_s;
}

// The # on ม.2/1 is written after markAll(false), or the clearing would remove it. Marking the
// prefix 1/ must then mark 1/1, pass over ม.1/2, which contains 1/ but does not begin with it, and
// keep the mark on ม.2/1 although it does not match.
void TestLaterFrame::prefixOnlyAdds() {
    QFETCH(QString, code);
    const PrintFamily& f = named(code);
    auto s = std::make_unique<PrintScreen>(f);
    s->markPage()->markAll(false);
    test::putOwner(m_f->other(), Owner::Class, u"ม.2/1"_s, {{f.markField, u"#"_s}});
    s->markPage()->markPrefix(u"name_stud"_s, u"1/"_s, 9);
    QCOMPARE(m_f->stored(Owner::Class, u"1/1"_s, f.markField), u"#"_s);
    QCOMPARE(m_f->stored(Owner::Class, u"ม.1/2"_s, f.markField), u" "_s);
    QCOMPARE(m_f->stored(Owner::Class, u"ม.2/1"_s, f.markField), u"#"_s);
}

void TestLaterFrame::enterLeavesThePrefixBox_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("choice");  // the prefix option, 0-based
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("marked");
    QTest::addColumn<QStringList>("unmarked");
    QTest::addColumn<int>("erased");  // Backspaces after the typing
    QTest::newRow("frete5, teacher code") << u"frete5"_s << 0 << u"04"_s << QStringList{u"0401"_s}
                                          << QStringList{u"0101"_s, u"0502"_s} << 0;
    QTest::newRow("frete4, first name") << u"frete4"_s << 2 << u"สม"_s << QStringList{u"0401"_s}
                                        << QStringList{u"0101"_s, u"0502"_s} << 0;
    QTest::newRow("frest3, class code") << u"frest3"_s << 0 << u"ม.1"_s << QStringList{u"ม.1/2"_s}
                                        << QStringList{u"1/1"_s, u"ม.2/1"_s} << 0;
    QTest::newRow("frero4, room code") << u"frero4"_s << 0 << u"2"_s << QStringList{u"222"_s}
                                       << QStringList{u"111"_s, u"333"_s} << 0;
    // The text as typed, from its blank: " สม" compares " ส".
    QTest::newRow("frete7, a leading blank compares from the blank")
        << u"frete7"_s << 2 << u" สม"_s << QStringList{u"0502"_s} << QStringList{u"0101"_s, u"0401"_s} << 0;
    // Where the prefix is compared without its blanks, " สม" is "สม".
    QTest::newRow("frete8, a leading blank is not compared")
        << u"frete8"_s << 2 << u" สม"_s << QStringList{u"0401"_s} << QStringList{u"0101"_s, u"0502"_s} << 0;
    // Without its blank the typed text is ม.1, which begins ม.1/2 but neither 1/1 nor ม.2/1.
    QTest::newRow("frest7, a leading blank is not compared")
        << u"frest7"_s << 0 << u" ม.1"_s << QStringList{u"ม.1/2"_s} << QStringList{u"1/1"_s, u"ม.2/1"_s} << 0;
    // The text trims to two characters, so 04 is compared and 0401 matches; comparing all three,
    // blank included, would match no code here.
    QTest::newRow("frete5, trailing blanks do not count")
        << u"frete5"_s << 0 << u"04 "_s << QStringList{u"0401"_s} << QStringList{u"0101"_s, u"0502"_s} << 0;
    // Two Backspaces remove both digits before Enter. 0401 matched while 04 stood in the box, so
    // its blank mark shows that the text at the exit decides, not the text on the way.
    QTest::newRow("frete5, an emptied box marks nothing")
        << u"frete5"_s << 0 << u"04"_s << QStringList{} << QStringList{u"0101"_s, u"0401"_s, u"0502"_s} << 2;
}

void TestLaterFrame::enterLeavesThePrefixBox() {
    QFETCH(QString, code);
    QFETCH(int, choice);
    QFETCH(QString, typed);
    QFETCH(QStringList, marked);
    QFETCH(QStringList, unmarked);
    QFETCH(int, erased);
    const PrintFamily& f = named(code);
    // 0502's first name begins with a blank.
    test::putOwner(m_f->other(), Owner::Teacher, u"0502"_s, {{u"name"_s, u" สมหมาย"_s}});
    // Each flag starts at its failing value, so a handler that never runs or stops early cannot
    // pass the checks below.
    bool shown = false, kept = true, filtered = true, onFirst = false;
    m_platform->onNextScreen([&](QWidget* w) {
        auto* s = qobject_cast<PrintScreen*>(w);
        MarkPage* page = s->markPage();
        page->markAll(false);
        page->findChild<QRadioButton*>(u"prefix%1"_s.arg(choice + 1))->click();
        QLineEdit* box = page->prefixBox(choice);
        shown = box->isVisible() && box->hasFocus();
        test::typeKeys(box, typed);
        // Erases from the end of the typed text; rows with 0 skip this.
        for (int i = 0; i < erased; ++i) QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClick(box, Qt::Key_Return);  // leaves the box, as Tab does
        // Lets events queued by leaving the box be handled before the state of the page is read.
        QCoreApplication::processEvents();
        kept = box->hasFocus() || box->isVisible();
        // Cleared first because the loop only ever turns it on: a single hidden row is enough to
        // say that the filter stayed.
        filtered = false;
        for (int row = 0; row < page->grid()->rowCount(); ++row) filtered = filtered || page->grid()->isRowHidden(row);
        onFirst = page->grid()->currentRow() == 0;
        press(w, Qt::Key_Escape);
    });
    Watchdog guard;
    PrintScreen::start(f);
    QVERIFY(!guard.fired());
    QVERIFY(shown);
    QVERIFY2(!kept, "Enter left the box where it was");
    QVERIFY2(!filtered, "the filter stayed");
    QVERIFY(onFirst);
    for (const QString& owner : marked) QCOMPARE(m_f->stored(f.owner, owner, f.markField), u"#"_s);
    for (const QString& owner : unmarked) QCOMPARE(m_f->stored(f.owner, owner, f.markField), u" "_s);
}

void TestLaterFrame::pointerFollowsThePrefix() {
    // While a prefix is typed the grid stands on the first row shown, never
    // on a row the filter hides.
    auto s = std::make_unique<PrintScreen>(frete5());
    MarkPage* page = s->markPage();
    QTableWidget* grid = page->grid();
    s->show();
    QVERIFY(QTest::qWaitForWindowExposed(s.get()));
    // Starts on 0101, a row that the prefix 05 hides, so the grid has to move its current row for
    // the checks to pass.
    grid->setCurrentCell(0, 1);
    QCOMPARE(grid->item(0, 1)->text(), u"0101"_s);
    page->findChild<QRadioButton*>(u"prefix1"_s)->click();
    QLineEdit* box = page->prefixBox(0);
    test::typeKeys(box, u"05"_s);
    QVERIFY(grid->currentRow() >= 0);
    QVERIFY(!grid->isRowHidden(grid->currentRow()));
    QCOMPARE(grid->item(grid->currentRow(), 1)->text(), u"0502"_s);
    // The page's record number must move along with the grid row, not just the highlighted cell.
    QCOMPARE(page->currentRecno(), m_f->recnoOf(Owner::Teacher, u"0502"_s));
    // The box now holds 059. Either no current row or a row still shown is accepted; the test for
    // a negative row comes first because there is then no row to ask about.
    test::typeKeys(box, u"9"_s);  // no owner's code begins so
    QVERIFY(grid->currentRow() < 0 || !grid->isRowHidden(grid->currentRow()));
    s->hide();
}

void TestLaterFrame::enterLeavesAHeaderBox() {
    // The header lines of a print page: Enter goes on to the next line.
    auto s = std::make_unique<PrintScreen>(frete5());
    s->show();
    QVERIFY(QTest::qWaitForWindowExposed(s.get()));
    s->enterPrintPage();
    auto* first = s->ownPage()->findChild<QLineEdit*>(u"header1"_s);
    QVERIFY(first && first->isVisible());
    first->setFocus();
    QVERIFY(first->hasFocus());
    test::typeKeys(first, u"หัว"_s);
    // Tab is pressed first to learn which box follows, so the test needs no name for it. The focus
    // then returns to the first box, and Enter must reach the same widget.
    QTest::keyClick(first, Qt::Key_Tab);
    QWidget* byTab = QApplication::focusWidget();
    QVERIFY(qobject_cast<QLineEdit*>(byTab) && byTab != first);
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), byTab);
    // Enter must move on without changing the typed line.
    QCOMPARE(first->text(), u"หัว"_s);
    s->hide();
}

// The small column is declared because addNine() fills two columns; unchangedCellWritten() reads
// the code alone.
void TestLaterFrame::unchangedCellWritten_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("small");
    addNine();
}

void TestLaterFrame::unchangedCellWritten() {
    QFETCH(QString, code);
    const PrintFamily& f = named(code);
    auto s = std::make_unique<PrintScreen>(f);
    QTableWidget* grid = s->markPage()->grid();
    int editable = -1;
    for (int c = 0; c < f.columns.size(); ++c)
        if (f.columns[c].editable && editable < 0) editable = c;
    // Rejects both -1, no editable column, and 0, the mark column. The test leaves this cell by
    // moving to column 1.
    QVERIFY(editable > 0);
    // The first owner must be present in the grid, as value(0) on an empty result is a null item.
    const int row = grid->findItems(firstCode(f.owner), Qt::MatchExactly).value(0)->row();
    // Unchanged by anyone: the exit writes the row back, no message.
    grid->setCurrentCell(row, editable);
    // Moving the current cell is the exit; nothing was typed, so the write that follows carries
    // unchanged values.
    grid->setCurrentCell(row, 1);
    QVERIFY(m_platform->messages.isEmpty());
    // Another computer arranges a lesson of the owner: the unchanged cell's
    // exit finds the change and refuses.
    grid->setCurrentCell(row, editable);
    // The slot text is put together from parts given widths 9, 9, 9, 1 and 13, and is kept whole
    // so that the last check can compare it exactly.
    const QString lesson = pad(u"ว21101"_s, 9) + pad(u"0401"_s, 9) + pad(u"222"_s, 9) + u'7' + pad(u"สมศักดิ์"_s, 13);
    // Must come after the editable cell was entered and before it is left, so that the change
    // falls between the two.
    test::putSlot(m_f->other(), f.owner, firstCode(f.owner), u"104"_s, lesson);
    grid->setCurrentCell(row, 1);
    QCOMPARE(m_platform->messages.size(), 1);
    QCOMPARE(m_platform->messages.first().text, u"ไม่สามารถจัดการเขียนแฟ้มข้อมูลได้ เนื่องจากข้อมูลถูกแก้ไขโดยผู้ใช้ท่านอื่น"_s);
    QCOMPARE(m_platform->messages.first().title, u"เขียนแฟ้มข้อมูลไม่ได้"_s);
    // The refused write must leave the other computer's lesson as it was stored.
    QCOMPARE(m_f->storedSlot(f.owner, firstCode(f.owner), u"104"_s), lesson);
}

// The two times bracket the lock's patience: it has to outlast a write of 5 ms without asking, and
// has to ask before one of 1500 ms is over.
void TestLaterFrame::ownerLockBesideOtherWrites_data() {
    QTest::addColumn<int>("holdMs");  // how long the other computer's write holds the data
    QTest::addColumn<bool>("asked");
    QTest::newRow("a lesson write of 5 ms passes") << 5 << false;
    QTest::newRow("a long job is refused") << 1500 << true;
}

// The other computer writes on a connection of its own, in a thread of its
// own, as another program would.
void TestLaterFrame::ownerLockBesideOtherWrites() {
    QFETCH(int, holdMs);
    QFETCH(bool, asked);
    // Kept in a local that outlives the thread, which reads it by reference.
    const QByteArray file = QFile::encodeName(session().data->file());
    // Set by the thread once its BEGIN and UPDATE have been run, and awaited below, so the lock is
    // not tried before the other write has begun. It is atomic because two threads use it.
    std::atomic<bool> begun{false};
    std::thread other([&] {
        sqlite3* db = nullptr;
        sqlite3_open(file.constData(), &db);
        sqlite3_busy_timeout(db, 5000);
        // BEGIN IMMEDIATE asks for SQLite's write lock at once instead of at the first change, and
        // the open transaction holds it until the COMMIT after the sleep.
        sqlite3_exec(db, "BEGIN IMMEDIATE; UPDATE teach SET n_color = 'x' WHERE recno = 1;", nullptr, nullptr, nullptr);
        begun = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(holdMs));
        sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    });
    while (!begun) std::this_thread::yield();
    QList<Message> questions;
    OwnerLock lock(*session().data);
    // The callback records the question and answers Cancel, so a refused take() ends after one
    // question with held false instead of trying again.
    const bool held = lock.take(lockRetryQuestion(u"busy"_s), [&](const Message& m) {
        questions << m;
        return Answer::Cancel;
    });
    lock.release();
    // Joined before the checks: a failing QCOMPARE returns at once, and destroying a thread that
    // is still joinable ends the program. The thread also uses this function's locals by
    // reference.
    other.join();
    QCOMPARE(held, !asked);
    QCOMPARE(questions.size(), asked ? 1 : 0);
}

// Supplies main() with a QApplication, which the widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestLaterFrame)
#include "test_laterframe.moc"
