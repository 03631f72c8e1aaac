// The teacher, class-group and room viewers driven offscreen: the boxes and
// tooltips of each kind a table holds, the stored summaries and totals, the
// search and its pick mode, and the note save with its conflict check
// against another computer's change.
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <memory>

#include "arrangefixture.h"
#include "masters/searchpopup.h"
#include "optionwrite.h"
#include "shell/hooks.h"
#include "shell/screenregistry.h"
#include "shell/scriptedplatform.h"
#include "store/session.h"
#include "store/table.h"
#include "views/viewerscreen.h"
#include "views/viewstargets.h"
#include "weekgrid/gridpages.h"
#include "weekgrid/weekgridwidget.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;
using namespace ordavia::views;

// Registers Owner with Qt's meta-type system, through which the _data functions store their Owner
// columns and QFETCH reads them back.
Q_DECLARE_METATYPE(ordavia::Owner)

namespace {

// Turns a day-period code into a cell number counted from 1: the first digit is the day, the rest
// the period, 14 periods a day. "101" gives 1, "305" gives (3 - 1) * 14 + 5 = 33 and "714" gives
// 98, the last cell. The range is not checked, so the code must be well formed.
int indexOf(const QString& code) { return (code.at(0).digitValue() - 1) * 14 + code.mid(1).toInt(); }

// Sends the whole text as one key press, since Thai letters have no key code that a simulated key
// click could use; the box takes the text from the event. The event goes straight to `box`
// whatever has the focus, so a test that depends on the box losing the focus must give it the
// focus first.
void typeThai(QWidget* box, const QString& text) {
    QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(box, &typed);
}

// `name` is the object name of a line edit somewhere below `screen`. It must exist, as the pointer
// is used without a check.
QString headerText(QWidget* screen, const QString& name) { return screen->findChild<QLineEdit*>(name)->text(); }

// A summary row of a teacher: subject, class part, count, kind.
QString summaryRow(const QString& subject, int count, QChar kind) {
    // The parts are told apart by position, not by a separator: three fields of nine, then the
    // kind as the 28th character. Padding must therefore stay at nine for the kind to be found.
    return pad(subject, 9) + pad(u"ม.1/2"_s, 9) + pad(QString::number(count), 9) + kind;
}

}  // namespace

// Each test writes rows through the fixture, opens a viewer on one owner, drives it with keys or
// focus changes and compares the boxes with what is stored. A row written before open() is part of
// what the viewer reads; one written afterwards plays the other computer. A handler for a screen
// that a key will open must be set before that key is sent, because it runs while the key is still
// being handled.
class TestViewers : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void cellsOfEachKind_data();
    void cellsOfEachKind();
    void summaryRowsFollowThePick();
    void teacherWithoutPeriods();
    void classWordOfTheOptions();
    void roomTotal_data();
    void roomTotal();
    void searchPickMode_data();
    void searchPickMode();
    void noteStoredByEveryLeaving_data();
    void noteStoredByEveryLeaving();
    void noteRefusedAfterAnotherChange_data();
    void noteRefusedAfterAnotherChange();
    void comingBackShowsTheStoredWeek();
    void checkAndHelpButtons_data();
    void checkAndHelpButtons();
    void menuCodesOpenTheViewers_data();
    void menuCodesOpenTheViewers();

private:
    // The viewer of `owner` on the owner `code`, shown and active.
    std::unique_ptr<ViewerScreen> open(Owner owner, const QString& code);

    // Holds the stored data of the current test row; init() replaces it, so no row sees the writes
    // of another.
    std::unique_ptr<ArrangeFixture> m_f;
    // Not owned: it points at the platform that install() hands out, and is set again for each
    // test row.
    ScriptedPlatform* m_platform = nullptr;
};

// Qt Test calls this before every data row, not just once a function. The old fixture is reset
// first because a plain assignment would build the new one while the old one still lives. The
// screen registry is emptied before the view targets are registered, so each row starts from the
// same set.
void TestViewers::init() {
    m_f.reset();
    m_f = std::make_unique<ArrangeFixture>();
    m_platform = &ScriptedPlatform::install();
    clearScreens();
    registerViewTargets();
}

// Runs after a failed row too, so the registrations never outlast the row that needed them.
void TestViewers::cleanup() { clearScreens(); }

// The viewer is given only the kind of owner, not the code, so the table must stand on the wanted
// record before the viewer is built. The requery comes before the move so that the move works on
// the rows as stored now. Keys and focus changes need an active window; if activation fails there
// is only a warning, and the test goes on to its own checks.
std::unique_ptr<ViewerScreen> TestViewers::open(Owner owner, const QString& code) {
    area(ownerTable(owner)).requery();
    area(ownerTable(owner)).go(m_f->recnoOf(owner, code));
    auto screen = std::make_unique<ViewerScreen>(owner);
    screen->show();
    QApplication::setActiveWindow(screen.get());
    if (!QTest::qWaitForWindowActive(screen.get())) qWarning("viewer not active");
    return screen;
}

// The slot text goes in as stored and the three boxes come out at fixed widths: 9, 9 and 9 for a
// teacher, but 9, 13 and 9 for a class group or a room, whose middle box holds a teacher name.
void TestViewers::cellsOfEachKind_data() {
    QTest::addColumn<Owner>("owner");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QString>("tooltip");
    QTest::newRow("teacher, teacher-with-room lock")
        << Owner::Teacher << u"0401"_s << slotText(u"ประชุม"_s, u"ชั้นว่าง"_s, u"222"_s, u'5', u"สมศักดิ์"_s)
        << QStringList{pad(u"ประชุม"_s, 9), pad(u"ชั้นว่าง"_s, 9), pad(u"222"_s, 9)}
        << u"สมศักดิ์ = ประชุม = ชั้นว่าง = 222 (Lock ครู-ห้องเรียน)"_s;
    // A blank slot still gives three padded boxes, but its tooltip is empty, not a row of "="
    // signs with nothing between them.
    QTest::newRow("teacher, blank") << Owner::Teacher << u"0401"_s << blankSlot()
                                    << QStringList{pad({}, 9), pad({}, 9), pad({}, 9)} << QString();
    // Box and tooltip differ here on purpose: the box shows the name at the end of the slot, the
    // tooltip the slot's second part. In the lesson row below both show the name, and the code
    // 0502 appears in neither.
    QTest::newRow("class group, class lock")
        << Owner::Class << u"ม.1/2"_s << slotText(u"ลูกเสือ"_s, u"ครูว่าง"_s, u"ห้องว่าง"_s, u'2', u"ครูเวร"_s)
        << QStringList{pad(u"ลูกเสือ"_s, 9), pad(u"ครูเวร"_s, 13), pad(u"ห้องว่าง"_s, 9)}
        << u"ม.1/2 = ลูกเสือ = ครูว่าง = ห้องว่าง (Lock นักเรียน)"_s;
    // The 13 stored characters of an 18-character first name, untrimmed.
    QTest::newRow("class group, lesson") << Owner::Class << u"ม.1/2"_s
                                         << slotText(u"ค21101"_s, u"0502"_s, u"222"_s, u'7', u"ประสิทธิ์ศักด"_s)
                                         << QStringList{pad(u"ค21101"_s, 9), u"ประสิทธิ์ศักด"_s, pad(u"222"_s, 9)}
                                         << u"ม.1/2 = ค21101 = ประสิทธิ์ศักด = 222 (จัดตารางสอน)"_s;
    QTest::newRow("room, room lock") << Owner::Room << u"222"_s
                                     << slotText(u"ซ่อม"_s, u"ครูว่าง"_s, u"ชั้นว่าง"_s, u'3', u"ครูว่าง"_s)
                                     << QStringList{pad(u"ซ่อม"_s, 9), pad(u"ครูว่าง"_s, 13), pad(u"ชั้นว่าง"_s, 9)}
                                     << u"222 = ซ่อม = ครูว่าง = ชั้นว่าง (Lock ห้องเรียน)"_s;
}

// Three boxes a cell, as stored, white whatever the slot holds; the slot
// tooltip on the middle box only.
void TestViewers::cellsOfEachKind() {
    QFETCH(Owner, owner);
    QFETCH(QString, code);
    QFETCH(QString, slot);
    QFETCH(QStringList, boxes);
    QFETCH(QString, tooltip);
    m_f->putSlot(owner, code, u"305"_s, slot);
    auto screen = open(owner, code);
    // Cell 33. A grid that swapped day and period would put the slot in (5 - 1) * 14 + 3 = 59 and
    // fail here.
    const int i = indexOf(u"305"_s);
    for (int b = 0; b < 3; ++b) {
        const BoxView& box = screen->grid()->box(b, i);
        QCOMPARE(box.text, boxes[b]);
        QCOMPARE(box.tooltip, b == 1 ? tooltip : QString());
        QCOMPARE(box.back, QColor(255, 255, 255));
    }
}

// Ten summary rows, then a pick of a teacher with three: rows 4 to 24 blank
// without tooltip; the overflow row names its kind.
void TestViewers::summaryRowsFollowThePick() {
    QVariantMap ten, three;
    // The remainder keeps the subject at six characters: row 10 ends in 0, which is the "ค21100"
    // expected below.
    for (int r = 1; r <= 10; ++r) ten.insert(u"T%1"_s.arg(r), summaryRow(u"ค2110%1"_s.arg(r % 10), r, u'7'));
    ten.insert(u"T24"_s, pad(u"อื่นๆ"_s, 9) + pad(u"รวม"_s, 9) + pad(u"4"_s, 9) + u'8');
    // Another kind than the first teacher's rows, so that a tooltip left over from before the pick
    // would show.
    for (int r = 1; r <= 3; ++r) three.insert(u"T%1"_s.arg(r), summaryRow(u"ว2110%1"_s.arg(r), r, u'1'));
    m_f->put(Owner::Teacher, u"0401"_s, ten);
    m_f->put(Owner::Teacher, u"0502"_s, three);
    auto screen = open(Owner::Teacher, u"0401"_s);
    auto* rows = screen->findChild<RowsPageView*>();
    QCOMPARE(rows->box(10, 0)->text(), pad(u"ค21100"_s, 9));
    QCOMPARE(rows->box(10, 2)->toolTip(), u"จัดตารางสอน"_s);
    for (int part = 0; part < 3; ++part) QCOMPARE(rows->box(24, part)->toolTip(), u"รวมทุกคาบที่เหลือ"_s);
    const int second = m_f->recnoOf(Owner::Teacher, u"0502"_s);
    // rows() holds record numbers in the order of the grid, so the position of the record number
    // is the grid row to select. Return then picks it and ends the popup, which lets the F3 key
    // click below come back.
    m_platform->onNextScreen([second](QWidget* w) {
        auto* s = qobject_cast<masters::SearchPopup*>(w);
        QVERIFY(s);
        s->grid()->setCurrentCell(int(s->rows().indexOf(second)), 1);
        QTest::keyClick(s->grid(), Qt::Key_Return);
    });
    QTest::keyClick(screen.get(), Qt::Key_F3);
    QCOMPARE(headerText(screen.get(), u"teacherCode"_s), u"0502"_s);
    QCOMPARE(rows->box(3, 0)->toolTip(), u"Lock ครู"_s);
    // Row 24 is in the range because the first teacher had filled it; rows 4 to 10 were filled as
    // well. Each must lose both text and tooltip.
    for (int r = 4; r <= 24; ++r)
        for (int part = 0; part < 3; ++part) {
            QCOMPARE(rows->box(r, part)->text().trimmed(), QString());
            QCOMPARE(rows->box(r, part)->toolTip(), QString());
        }
}

// A teacher without a period: "0" in the header, on both pages and in both captions.
void TestViewers::teacherWithoutPeriods() {
    auto screen = open(Owner::Teacher, u"0401"_s);
    QCOMPARE(headerText(screen.get(), u"teacherTotal"_s), u"0"_s);
    QTabWidget* pages = screen->pages();
    QCOMPARE(pages->count(), 3);
    QCOMPARE(pages->tabText(0), u"นายสมศักดิ์ ใจดี [0] รายชั้น ^A"_s);
    QCOMPARE(pages->tabText(1), u"นายสมศักดิ์ ใจดี [0] รวมชั้น ^B"_s);
    QCOMPARE(pages->tabText(2), u"บันทึกท้ายตาราง/คำแนะนำ ^C"_s);
    QCOMPARE(screen->findChild<RowsPageView*>()->totalBox()->text(), u"0"_s);
    QCOMPARE(screen->windowTitle(), u"แสดงตารางสอนครู"_s);
}

// The class word of the options heads the code box, page 1 and the note.
void TestViewers::classWordOfTheOptions() {
    setOption(*m_f, {{u"prestud"_s, 3}});
    // No slot is written, yet 5 is expected: a class group's total is the stored summary, not a
    // count of the week. The stored blank after the digit must not appear inside the brackets.
    m_f->put(Owner::Class, u"ม.1/2"_s, {{u"sumst"_s, u"5 "_s}});
    auto screen = open(Owner::Class, u"ม.1/2"_s);
    QCOMPARE(screen->findChild<QLabel*>(u"classWord"_s)->text(), u"นิสิต"_s);
    QCOMPARE(screen->pages()->count(), 2);
    QCOMPARE(screen->pages()->tabText(0), u"นิสิต ม.1/2 [5] ^A"_s);
    QCOMPARE(screen->pages()->tabText(1), u"บันทึกท้ายตาราง/คำแนะนำ ^B"_s);
    QCOMPARE(screen->findChild<QLabel*>(u"noteClassLabel"_s)->text(), u"นิสิต ม.1/2"_s);
    QCOMPARE(headerText(screen.get(), u"classTotal"_s), u"5"_s);
}

void TestViewers::roomTotal_data() {
    QTest::addColumn<int>("filled");
    // The two ends of the range: nothing, and 7 days of 14 periods = 98.
    QTest::newRow("empty week") << 0;
    QTest::newRow("every period, locks and lessons") << 98;
}

// A room counts its busy slots itself, locks like lessons.
void TestViewers::roomTotal() {
    QFETCH(int, filled);
    QVariantMap week;
    const QChar kinds[4] = {u'3', u'5', u'6', u'7'};
    // The kinds take turns: cell 1 gets '5', cell 2 '6', cell 3 '7', cell 4 '3', and so on.
    // Counting only the lessons of kind '7' would give 24 instead of 98.
    for (int i = 1; i <= filled; ++i)
        week.insert(slotFieldAt(Owner::Room, i), slotText(u"ค21101"_s, u"0401"_s, u"ม.1/2"_s, kinds[i % 4], u"x"_s));
    // For the empty week nothing is written at all, so the viewer reads the room as the fixture
    // made it.
    if (!week.isEmpty()) m_f->put(Owner::Room, u"222"_s, week);
    auto screen = open(Owner::Room, u"222"_s);
    QCOMPARE(headerText(screen.get(), u"roomTotal"_s), QString::number(filled));
    QCOMPARE(screen->pages()->tabText(0), u"บันทึกท้ายตาราง/คำแนะนำ"_s);
    QCOMPARE(screen->findChild<QLabel*>(u"noteRoomLabel"_s)->text(), u"ห้อง 222"_s);
}

void TestViewers::searchPickMode_data() {
    QTest::addColumn<Owner>("owner");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("cancel");
    QTest::newRow("teacher, pick mode 1") << Owner::Teacher << 1 << false;
    QTest::newRow("teacher, pick mode 0") << Owner::Teacher << 0 << false;
    QTest::newRow("class group, pick mode 1") << Owner::Class << 1 << false;
    QTest::newRow("room, cancelled") << Owner::Room << 1 << true;
}

// F3 leaves the pick mode as found: a pick in mode 1 also stands in the
// owner's transfer cell, in mode 0 not; a cancel keeps the owner shown.
void TestViewers::searchPickMode() {
    QFETCH(Owner, owner);
    QFETCH(int, mode);
    QFETCH(bool, cancel);
    // Indexed by the value of Owner, as are the other small tables in these tests: teacher 0,
    // class group 1, room 2. A change in the order of the enum would need all of them changed.
    const QString codes[3][2] = {{u"0401"_s, u"0502"_s}, {u"ม.1/2"_s, u"ม.2/1"_s}, {u"222"_s, u"333"_s}};
    const QString keyBoxes[3] = {u"teacherCode"_s, u"classCode"_s, u"roomCode"_s};
    // Transfer cells 1, 2 and 3 belong to teacher, class group and room.
    const int cell = int(owner) + 1;
    session().dta(32) = mode;
    // A marker that tells an untouched cell from one the pick has written.
    session().dta(cell) = 777;
    auto screen = open(owner, codes[int(owner)][0]);
    const int target = m_f->recnoOf(owner, codes[int(owner)][1]);
    m_platform->onNextScreen([target, cancel](QWidget* w) {
        auto* s = qobject_cast<masters::SearchPopup*>(w);
        QVERIFY(s);
        // The cursor goes to the other owner even in the cancelled row, so Escape has to discard a
        // real selection.
        s->grid()->setCurrentCell(int(s->rows().indexOf(target)), 1);
        QTest::keyClick(s->grid(), cancel ? Qt::Key_Escape : Qt::Key_Return);
    });
    QTest::keyClick(screen.get(), Qt::Key_F3);
    QCOMPARE(headerText(screen.get(), keyBoxes[int(owner)]).trimmed(), codes[int(owner)][cancel ? 0 : 1]);
    QCOMPARE(area(ownerTable(owner)).recno(), cancel ? m_f->recnoOf(owner, codes[int(owner)][0]) : target);
    // The target is expected only for a completed pick in mode 1. In mode 0 the viewer still moves
    // to the picked owner, as checked above, but the cell keeps 777.
    QCOMPARE(session().dta(cell).toInt(), mode == 1 && !cancel ? target : 777);
    QCOMPARE(session().dta(32).toInt(), mode);
}

void TestViewers::noteStoredByEveryLeaving_data() {
    QTest::addColumn<Owner>("owner");
    QTest::addColumn<QString>("leaving");
    QTest::newRow("teacher, F3") << Owner::Teacher << u"F3"_s;
    QTest::newRow("teacher, F4") << Owner::Teacher << u"F4"_s;
    QTest::newRow("class group, Esc") << Owner::Class << u"Esc"_s;
    QTest::newRow("room, close box") << Owner::Room << u"close"_s;
}

// F3, F4, Esc and the close box pressed in the note box store the note
// before they act; the note takes 110 characters.
void TestViewers::noteStoredByEveryLeaving() {
    QFETCH(Owner, owner);
    QFETCH(QString, leaving);
    const QString codes[3] = {u"0401"_s, u"ม.1/2"_s, u"222"_s};
    const QString boxes[3] = {u"noteTeacher"_s, u"noteClass"_s, u"noteRoom"_s};
    const QString fields[3] = {u"note_te"_s, u"note_st"_s, u"note_ro"_s};
    auto screen = open(owner, codes[int(owner)]);
    // The note is on the last page for teachers and class groups and must be in view before it can
    // take the focus. For a room it is on the first page already.
    if (owner != Owner::Room) screen->pages()->setCurrentIndex(screen->pages()->count() - 1);
    auto* note = screen->findChild<QLineEdit*>(boxes[int(owner)]);
    QCOMPARE(note->maxLength(), 110);
    note->setFocus();
    typeThai(note, u"ประชุมผู้ปกครอง"_s);
    QString storedMeanwhile;
    // Reads the stored note at the moment the next screen opens, which proves that the save came
    // before the action and not after it. Rejecting the screen then lets the key click return. Esc
    // and the close box open no screen, so there the handler does not run and storedMeanwhile
    // stays empty.
    m_platform->onNextScreen([&](QWidget* w) {
        storedMeanwhile = m_f->stored(owner, codes[int(owner)], fields[int(owner)]).trimmed();
        static_cast<QDialog*>(w)->done(QDialog::Rejected);
    });
    if (leaving == u"close"_s)
        screen->close();
    else
        QTest::keyClick(QApplication::focusWidget(), leaving == u"F3"_s   ? Qt::Key_F3
                                                     : leaving == u"F4"_s ? Qt::Key_F4
                                                                          : Qt::Key_Escape);
    if (leaving == u"F3"_s || leaving == u"F4"_s) QCOMPARE(storedMeanwhile, u"ประชุมผู้ปกครอง"_s);
    QCOMPARE(m_f->stored(owner, codes[int(owner)], fields[int(owner)]).trimmed(), u"ประชุมผู้ปกครอง"_s);
    // "F3" and "F4" leave the viewer open; "Esc" and "close" end it.
    QCOMPARE(screen->isVisible(), leaving.startsWith(u'F'));
    QVERIFY(m_platform->messages.isEmpty());
}

void TestViewers::noteRefusedAfterAnotherChange_data() {
    QTest::addColumn<Owner>("owner");
    QTest::newRow("teacher") << Owner::Teacher;
    QTest::newRow("class group") << Owner::Class;
    QTest::newRow("room") << Owner::Room;
}

// Another computer stored a slot of the owner after the viewer read it:
// leaving the note refuses, writes nothing and shows the stored note.
void TestViewers::noteRefusedAfterAnotherChange() {
    QFETCH(Owner, owner);
    const QString codes[3] = {u"0401"_s, u"ม.1/2"_s, u"222"_s};
    const QString boxes[3] = {u"noteTeacher"_s, u"noteClass"_s, u"noteRoom"_s};
    const QString fields[3] = {u"note_te"_s, u"note_st"_s, u"note_ro"_s};
    const QString code = codes[int(owner)];
    m_f->put(owner, code, {{fields[int(owner)], u"เดิม"_s}});
    auto screen = open(owner, code);
    // Written after the viewer has read the row, and to a slot, not the note: any such change must
    // count as a conflict even though the stored note is still the same. The index picks the
    // owner's own lock kind: '1' for a teacher, '2' for a class group, '3' for a room.
    m_f->putSlot(owner, code, u"101"_s, slotText(u"ประชุม"_s, u"ว่าง"_s, u"ว่าง"_s, u"123"[int(owner)], u"ว่าง"_s));
    if (owner != Owner::Room) screen->pages()->setCurrentIndex(screen->pages()->count() - 1);
    auto* note = screen->findChild<QLineEdit*>(boxes[int(owner)]);
    note->setFocus();
    typeThai(note, u"ใหม่"_s);
    // Moving the focus to the button is enough to leave the note and start the save; the button is
    // not pressed, so no check screen opens.
    screen->findChild<QWidget*>(u"check"_s)->setFocus();
    QCOMPARE(m_platform->messages.size(), 1);
    QCOMPARE(m_platform->messages.first().text, u"ไม่สามารถเขียนแฟ้มข้อมูลได้ เนื่องจากข้อมูลถูกแก้ไขโดยผู้ใช้ท่านอื่น"_s);
    QCOMPARE(m_platform->messages.first().title, u"เขียนแฟ้มข้อมูลไม่ได้"_s);
    QCOMPARE(m_platform->messages.first().icon, Icon::Stop);
    // Both sides are compared: the stored note is unchanged, and the box has dropped the typed
    // text in favour of it.
    QCOMPARE(m_f->stored(owner, code, fields[int(owner)]).trimmed(), u"เดิม"_s);
    QCOMPARE(note->text().trimmed(), u"เดิม"_s);
}

// Back from another window, the viewer shows what another computer stored meanwhile.
void TestViewers::comingBackShowsTheStoredWeek() {
    auto screen = open(Owner::Room, u"222"_s);
    QCOMPARE(headerText(screen.get(), u"roomTotal"_s), u"0"_s);
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    QVERIFY(QTest::qWaitForWindowActive(&other));
    // Stored while the other window is active, so the viewer can learn of it only by reading again
    // when it is activated.
    m_f->putSlot(Owner::Room, u"222"_s, u"714"_s, slotText(u"ซ่อม"_s, u"ครูว่าง"_s, u"ชั้นว่าง"_s, u'3', u"ครูว่าง"_s));
    QApplication::setActiveWindow(screen.get());
    QVERIFY(QTest::qWaitForWindowActive(screen.get()));
    // The reading may follow the activation by some turns of the event loop, so the total is
    // polled rather than compared once.
    QTRY_COMPARE(headerText(screen.get(), u"roomTotal"_s), u"1"_s);
    QCOMPARE(screen->grid()->box(0, 98).text, pad(u"ซ่อม"_s, 9));
}

// The owners are not the first of their tables, so a check that opened on the first record would
// not pass. Class group and room share the page hint and differ only in the topic.
void TestViewers::checkAndHelpButtons_data() {
    QTest::addColumn<Owner>("owner");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("check");
    QTest::addColumn<QString>("help");
    QTest::newRow("teacher") << Owner::Teacher << u"0502"_s << u"fchkte"_s << u"83 หรือ 6-2|แสดง/ตรวจสอบ ตารางสอนครู"_s;
    QTest::newRow("class group") << Owner::Class << u"ม.2/1"_s << u"fchkst"_s
                                 << u"84 หรือ 6-3|แสดง/ตรวจสอบ ตารางเรียนนักเรียน"_s;
    QTest::newRow("room") << Owner::Room << u"333"_s << u"fchkro"_s << u"84 หรือ 6-3|แสดง/ตรวจสอบ ตารางการใช้ห้องเรียน"_s;
}

// F4 opens the owner's check over the viewer, on the owner shown; the help
// button hands the help chooser the viewer's page hint and topic.
void TestViewers::checkAndHelpButtons() {
    QFETCH(Owner, owner);
    QFETCH(QString, code);
    QFETCH(QString, check);
    QFETCH(QString, help);
    auto screen = open(owner, code);
    QString seen, heading;
    bool viewerShown = false;
    // The values are copied out while the check is open and compared after it has closed. Escape
    // must be sent here, or the F4 key click would not return.
    m_platform->onNextScreen([&](QWidget* w) {
        seen = w->objectName();
        heading = w->findChild<QLineEdit*>(u"head1"_s)->text().trimmed();
        viewerShown = screen->isVisible();
        QTest::keyClick(w, Qt::Key_Escape);
    });
    QTest::keyClick(screen.get(), Qt::Key_F4);
    QCOMPARE(seen, check);
    QCOMPARE(heading, code);
    QVERIFY(viewerShown);
    QVERIFY(screen->isVisible());
    QStringList asked;
    screenHooks().help = [&asked](const QString& hint, const QString& topic) { asked << hint + u'|' + topic; };
    QTest::mouseClick(screen->findChild<QPushButton*>(u"help"_s), Qt::LeftButton);
    // The hook is shared by all tests and holds a reference to the local list, so it is cleared
    // before the comparison, which could leave the function early.
    screenHooks().help = {};
    QCOMPARE(asked, QStringList{help});
}

void TestViewers::menuCodesOpenTheViewers_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("title");
    QTest::newRow("507") << 507 << u"fliteac"_s << u"แสดงตารางสอนครู"_s;
    QTest::newRow("508") << 508 << u"flistud"_s << u"แสดงตารางเรียนนักเรียน"_s;
    QTest::newRow("509") << 509 << u"fliroom"_s << u"แสดงตารางการใช้ห้องเรียน"_s;
}

// Opened from its menu code the viewer starts on the first owner in its order.
void TestViewers::menuCodesOpenTheViewers() {
    QFETCH(int, code);
    QFETCH(QString, screen);
    QFETCH(QString, title);
    QString seenName, seenTitle, seenCode;
    const QString firsts[3] = {u"0101"_s, u"1/1"_s, u"111"_s};
    const QString boxes[3] = {u"teacherCode"_s, u"classCode"_s, u"roomCode"_s};
    // The menu codes follow the order of Owner, so 507, 508 and 509 become the indexes 0, 1 and 2.
    const int o = code - 507;
    // open() is not used here: no record is chosen beforehand, and the first owner has to come
    // from opening the screen itself. The names and the code are taken inside the handler because
    // the screen is closed again before openScreen() returns.
    m_platform->onNextScreen([&](QWidget* w) {
        seenName = w->objectName();
        seenTitle = w->windowTitle();
        seenCode = w->findChild<QLineEdit*>(boxes[o])->text().trimmed();
        QTest::keyClick(w, Qt::Key_Escape);
    });
    QVERIFY(openScreen(code));
    QCOMPARE(seenName, screen);
    QCOMPARE(seenTitle, title);
    QCOMPARE(seenCode, firsts[o]);
}

QTEST_MAIN(TestViewers)
#include "test_viewers.moc"
