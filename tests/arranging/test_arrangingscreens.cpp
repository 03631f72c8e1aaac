// The arranging screen, the slot editor and the lesson move driven as a user
// drives them, offscreen, with a second connection standing for another computer.
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <memory>

#include "arrangefixture.h"
#include "arranging/arrangingscreen.h"
#include "arranging/lessonmovescreen.h"
#include "shell/messagebox.h"
#include "shell/screenregistry.h"
#include "shell/scriptedplatform.h"
#include "store/session.h"
#include "store/table.h"
#include "weekgrid/quickentrybox.h"
#include "weekgrid/weekgridwidget.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;
using namespace ordavia::arranging;

namespace {

// Eight UTF-16 units long, since the Thai vowel and tone signs above a consonant count as
// characters of their own. The slot and summary strings are compared character by character, so
// widths here are counted in units and not in visible letters.
const QString kSomsak = u"สมศักดิ์"_s;
// It already fills the 13 characters that the name gets in the summary rows, so a grid box showing
// it is compared with it directly, without pad().
const QString kPrasit = u"ประสิทธิ์ศักด"_s;  // the first 13 characters of ประสิทธิ์ศักดิ์ชัย

// Turns a day-period code into the grid's index, which starts at 1: the first digit is the day,
// the rest the period, with 14 periods to a day. "203" gives (2 - 1) * 14 + 3 = 17, "101" gives 1
// and "714" gives 98, the last cell. The code must begin with a digit, as an empty string has no
// first character to read.
int indexOf(const QString& code) { return (code.at(0).digitValue() - 1) * 14 + code.mid(1).toInt(); }

// The summary rows of one lesson group of ม.1/2 (group 1, order 2, level ม.1).
QString teacherRow(const QString& subject, int count, const QString& name) {
    // The row is compared whole with the stored field, so each column must keep its width. The
    // count stands in a 9-character column, and the blanks inside the closing literals are part of
    // the expected text.
    return pad(subject, 9) + pad(u"ม.1/2"_s, 9) + pad(QString::number(count), 9) + u'7' + pad(name, 13) + u" 1"_s +
           u"  2.000"_s + u"ม.1"_s + u" 2"_s;
}
// The class group's counterpart of teacherRow: the second column names the teacher instead of the
// class group, and the row ends after the name.
QString classRow(const QString& subject, const QString& teacher, int count, const QString& name) {
    return pad(subject, 9) + pad(teacher, 9) + pad(QString::number(count), 9) + u'7' + pad(name, 13);
}

// Types `text` into a box as one key event: the test keyboard knows only Latin keys.
void typeThai(QWidget* box, const QString& text) {
    // The event can live on the stack because sendEvent delivers it before returning and takes no
    // ownership. The box inserts the text the event carries, so Key_unknown does no harm.
    QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(box, &typed);
}

// A key pressed where the focus is, as the keyboard delivers it.
void keyAtFocus(QWidget* screen, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // The focus can be nowhere or in another window, for example when the screen was never
    // activated. The key then goes to the screen itself, so it cannot land in an unrelated widget.
    QWidget* at = QApplication::focusWidget();
    QTest::keyClick(at && at->window() == screen ? at : screen, key, modifiers);
}

// Closes a screen by Esc or by its window's close box. A screen the close box
// failed to close is closed here, so that a fault cannot hang the test.
bool closeScreen(QWidget* screen, bool closeBox) {
    // Returns true only if the gesture itself hid the screen. The forced close below still returns
    // false, so the caller's check fails and the test can go on.
    if (closeBox)
        screen->close();
    else
        QTest::keyClick(screen, Qt::Key_Escape);
    if (!screen->isVisible()) return true;
    // done() also ends the event loop of a dialog that is running modally. Without it the click
    // that opened the dialog would not return.
    if (auto* d = qobject_cast<QDialog*>(screen)) d->done(QDialog::Rejected);
    return false;
}

// A left click on a box of the grid, where the box stands.
void clickBox(WeekGridWidget* grid, int row, int index) {
    // Row 0 is the teacher, row 1 the class group and row 2 the room; index is the result of
    // indexOf(). The position is taken from the grid at each click, so the tests do not depend on
    // box sizes.
    QTest::mouseClick(grid, Qt::LeftButton, {}, grid->boxRect(row, index).center());
}

}  // namespace

// Qt Test runs the private slots as tests in the order they are declared, with init() before and
// cleanup() after each test and each data row. A slot ending in _data supplies the rows for the
// test of the same name. The common pattern is to place data through m_f, open the screen, queue
// handlers for the dialogs to come, click, and then read back the store, the messages and the
// grid.
class TestArrangingScreens : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void addWritesThreeSlotsAndSummaries();
    void removeFromClassSide();
    void secondMachineAddedFirst();
    void moveToBusyTargetRefused();
    void moveIntoAnotherRoom();
    void moveIntoADeletedRoom_data();
    void moveIntoADeletedRoom();
    void quickEntryChoosesCell_data();
    void quickEntryChoosesCell();
    void quickEntryTakesTheScreensKeys();
    void typedCodeOpensEditor();
    void overlaidCellsShowTheModel();
    void editorButtons();
    void noteSavedOnLeaving_data();
    void noteSavedOnLeaving();
    void closeBoxDoesWhatEscDoes_data();
    void closeBoxDoesWhatEscDoes();
    void noteSavedBeforeAnyAction_data();
    void noteSavedBeforeAnyAction();
    void pageKeysWinOverANote();
    void viewerKeysKeepADeletedOwner_data();
    void viewerKeysKeepADeletedOwner();

private:
    // The arranging screen opened on these current owners, as a menu action
    // whose work areas stand on them.
    std::unique_ptr<fpelka1> openScreen(const QString& teacher, const QString& clazz, const QString& room);

    // Built anew for each test and data row, so what one test stores does not reach the next. It
    // also plays the other computer when a test writes through it while a screen is open.
    std::unique_ptr<ArrangeFixture> m_f;
    // Not owned. It is set by init() and holds the messages the screens raised and the handlers
    // queued for the screens about to open.
    ScriptedPlatform* m_platform = nullptr;
};

void TestArrangingScreens::init() {
    // The old object is destroyed first. With the assignment alone, the new one would be
    // constructed while the old one still existed, and the two would overlap.
    m_f.reset();
    m_f = std::make_unique<ArrangeFixture>();
    m_platform = &ScriptedPlatform::install();
}

// Runs after a failed test too. The doors registered in viewerKeysKeepADeletedOwner refer to a
// list local to that test, so they must not stay registered after it.
void TestArrangingScreens::cleanup() { clearScreens(); }

std::unique_ptr<fpelka1> TestArrangingScreens::openScreen(const QString& teacher, const QString& clazz,
                                                          const QString& room) {
    // The current owners have to stand before the screen is constructed, and the cell starts at
    // 101. Tests that need lessons on the screen from the start store them before calling this.
    m_f->arrangeOn(teacher, clazz, room, u"101"_s);
    auto screen = std::make_unique<fpelka1>();
    // Shown with show() and not run modally, so control comes back to the test, which then sends
    // the clicks and keys itself.
    screen->show();
    if (!QTest::qWaitForWindowExposed(screen.get())) qWarning("arranging screen not shown");
    return screen;
}

void TestArrangingScreens::addWritesThreeSlotsAndSummaries() {
    auto screen = openScreen(u"0401"_s, u"ม.1/2"_s, u"222"_s);
    m_f->pickSubject(u"ค21101"_s);
    // Set only by the handler. If the click opens no editor the handler never runs, and the check
    // on this flag reports that before the store is compared.
    bool seen = false;
    // The handler is queued before the click because the editor runs inside it: clickBox() does
    // not return until the editor has closed. The key 1 pressed in the editor is its add command.
    m_platform->onNextScreen([&seen](QWidget* s) {
        seen = s->objectName() == u"fkv1"_s;
        QTest::keyClick(s, Qt::Key_1);
    });
    clickBox(screen->grid(), 1, indexOf(u"203"_s));
    QVERIFY(seen);
    QCOMPARE(m_platform->messages.size(), 0);

    // One add is stored three times, and each slot names the two owners other than its own: the
    // teacher's slot has class group and room, the class group's has teacher and room, the room's
    // has teacher and class group.
    QCOMPARE(m_f->storedSlot(Owner::Teacher, u"0401"_s, u"203"_s),
             slotText(u"ค21101"_s, u"ม.1/2"_s, u"222"_s, u'7', kSomsak));
    QCOMPARE(m_f->storedSlot(Owner::Class, u"ม.1/2"_s, u"203"_s),
             slotText(u"ค21101"_s, u"0401"_s, u"222"_s, u'7', kSomsak));
    QCOMPARE(m_f->storedSlot(Owner::Room, u"222"_s, u"203"_s),
             slotText(u"ค21101"_s, u"0401"_s, u"ม.1/2"_s, u'7', kSomsak));
    // The first lesson of this subject makes summary row 1 with a count of 1. The sumte and sumst
    // totals are two characters wide, hence the blank after the digit.
    QCOMPARE(m_f->stored(Owner::Teacher, u"0401"_s, u"T1"_s), teacherRow(u"ค21101"_s, 1, kSomsak));
    QCOMPARE(m_f->stored(Owner::Teacher, u"0401"_s, u"sumte"_s), u"1 "_s);
    QCOMPARE(m_f->stored(Owner::Class, u"ม.1/2"_s, u"S1"_s), classRow(u"ค21101"_s, u"0401"_s, 1, kSomsak));
    QCOMPARE(m_f->stored(Owner::Class, u"ม.1/2"_s, u"sumst"_s), u"1 "_s);

    // The screen was drawn again: the lesson in red on green, the totals.
    const BoxView& t = screen->grid()->box(0, indexOf(u"203"_s));
    QCOMPARE(t.text, pad(u"ค21101"_s, 9));
    QCOMPARE(t.back, QColor(166, 255, 186));
    QCOMPARE(screen->grid()->box(2, indexOf(u"203"_s)).fore, QColor(255, 0, 0));
    QCOMPARE(screen->findChild<QLineEdit*>(u"teacherTotal"_s)->text(), u"1"_s);
    QCOMPARE(screen->findChild<QLineEdit*>(u"classTotal"_s)->text(), u"1"_s);
    QCOMPARE(screen->findChild<QLineEdit*>(u"roomTotal"_s)->text(), u"1"_s);
    QCOMPARE(screen->findChild<QLabel*>(u"T1_1"_s)->text(), pad(u"ค21101"_s, 9));
}

// The class group's slot holds another teacher's lesson: the remove reaches
// that teacher and the lesson room, and the current teacher stays.
void TestArrangingScreens::removeFromClassSide() {
    // The lesson belongs to teacher 0502 and room 222, while the screen opens on teacher 0401 and
    // room 333. Only the class group is shared, so the remove has to find the other two owners
    // from the class group's slot.
    m_f->placeLesson(u"0502"_s, kPrasit, u"222"_s, u"305"_s);
    auto screen = openScreen(u"0401"_s, u"ม.1/2"_s, u"333"_s);
    // Where the current teacher is free, the class row shows the name of the teacher who has the
    // class group.
    QCOMPARE(screen->grid()->box(1, indexOf(u"305"_s)).text, kPrasit);
    // Key 5 removes the lesson on the class group's side. The click is on the teacher row, which
    // shows that the side is chosen in the editor and not by the row clicked.
    m_platform->onNextScreen([](QWidget* s) { QTest::keyClick(s, Qt::Key_5); });
    clickBox(screen->grid(), 0, indexOf(u"305"_s));
    QCOMPARE(m_platform->messages.size(), 0);

    QCOMPARE(m_f->storedSlot(Owner::Teacher, u"0502"_s, u"305"_s), blankSlot());
    QCOMPARE(m_f->storedSlot(Owner::Class, u"ม.1/2"_s, u"305"_s), blankSlot());
    QCOMPARE(m_f->storedSlot(Owner::Room, u"222"_s, u"305"_s), blankSlot());
    QCOMPARE(m_f->stored(Owner::Teacher, u"0502"_s, u"sumte"_s), u"0 "_s);
    QCOMPARE(m_f->stored(Owner::Class, u"ม.1/2"_s, u"sumst"_s), u"0 "_s);
    // dta(1) holds the record number of the current teacher. Writing to teacher 0502 during the
    // remove must not leave that teacher current.
    QCOMPARE(session().dta(1).toInt(), m_f->recnoOf(Owner::Teacher, u"0401"_s));
    QCOMPARE(screen->grid()->box(1, indexOf(u"305"_s)).text, QString());
    QCOMPARE(screen->grid()->box(1, indexOf(u"305"_s)).back, QColor(255, 255, 255));
}

// Both computers chose the same free cell; the other one added first.
void TestArrangingScreens::secondMachineAddedFirst() {
    auto screen = openScreen(u"0401"_s, u"ม.1/2"_s, u"222"_s);
    m_f->pickSubject(u"ค21101"_s);
    // The lesson placed by the other computer has the same teacher, class group and room as the
    // one being added. Only the subject differs, ว21101 against the picked ค21101, so the stored
    // slot tells whose add remained.
    const QString theirs = slotText(u"ว21101"_s, u"ม.1/2"_s, u"222"_s, u'7', kSomsak);
    // The other lesson is written while the editor is already open, after the cell was offered as
    // free, and before key 1 asks for the add. Placing it before the click would test an occupied
    // cell instead of the conflict.
    m_platform->onNextScreen([this](QWidget* s) {
        m_f->placeLesson(u"0401"_s, kSomsak, u"222"_s, u"410"_s);
        QTest::keyClick(s, Qt::Key_1);
    });
    clickBox(screen->grid(), 2, indexOf(u"410"_s));

    QCOMPARE(m_platform->messages.size(), 1);
    const ordavia::Message& m = m_platform->messages.first();
    QCOMPARE(m.text, u"ข้อมูลครู และ/หรือ นักเรียน และ/หรือ ห้องเรียน ถูกเปลี่ยนโดยผู้ใช้ท่านอื่น ไม่สามารถเพิ่มคาบได้"_s);
    QCOMPARE(m.icon, Icon::Warning);
    QCOMPARE(m_f->storedSlot(Owner::Teacher, u"0401"_s, u"410"_s), theirs);
    // The refused add must not be counted either. The total is 0 although the slot is filled,
    // because placeLesson() stores the lesson without raising sumte.
    QCOMPARE(m_f->stored(Owner::Teacher, u"0401"_s, u"sumte"_s), u"0 "_s);
    // The redraw after the editor shows the other computer's lesson.
    QCOMPARE(screen->grid()->box(0, indexOf(u"410"_s)).text, pad(u"ว21101"_s, 9));
}

// The lesson at 101 cannot go to 102, where the teacher holds a lock.
void TestArrangingScreens::moveToBusyTargetRefused() {
    m_f->placeLesson(u"0401"_s, kSomsak, u"222"_s, u"101"_s);
    const QString lock = slotText(u"ประชุม"_s, QString(), QString(), u'1', QString());
    // Only the teacher is busy at 102; the class group and the room are free there. This makes the
    // expected message name the teacher.
    m_f->putSlot(Owner::Teacher, u"0401"_s, u"102"_s, lock);
    auto screen = openScreen(u"0401"_s, u"ม.1/2"_s, u"222"_s);
    bool moveShown = false;
    // Two handlers, one inside the other: the outer one gets the slot editor, and it queues the
    // inner one before key 4 opens the lesson move. Queued after the key, the inner handler would
    // come too late for that screen.
    m_platform->onNextScreen([this, &moveShown](QWidget* editor) {
        m_platform->onNextScreen([&moveShown](QWidget* s) {
            auto* move = qobject_cast<fkv2*>(s);
            moveShown = move != nullptr;
            // The click is on the class row, whose slot at 102 is free, and the move is still
            // refused because of the teacher. A target cell is judged for its owners together, not
            // for the row clicked.
            if (move) clickBox(move->grid(), 1, indexOf(u"102"_s));
        });
        QTest::keyClick(editor, Qt::Key_4);
    });
    clickBox(screen->grid(), 0, indexOf(u"101"_s));
    QVERIFY(moveShown);

    QCOMPARE(m_platform->messages.size(), 1);
    QCOMPARE(m_platform->messages.first().text, u"ข้อมูล ครู วัน/คาบ ที่จะย้ายไปไม่ว่าง ไม่สามารถย้ายคาบได้"_s);
    QCOMPARE(m_platform->messages.first().title, u"ย้ายคาบไม่ได้"_s);
    QCOMPARE(m_platform->messages.first().icon, Icon::Information);
    // A refused move leaves both ends as they were: the source still has its lesson, the lock is
    // untouched and nothing was written for the class group at the target.
    QCOMPARE(m_f->storedSlot(Owner::Teacher, u"0401"_s, u"101"_s),
             slotText(u"ว21101"_s, u"ม.1/2"_s, u"222"_s, u'7', kSomsak));
    QCOMPARE(m_f->storedSlot(Owner::Teacher, u"0401"_s, u"102"_s), lock);
    QCOMPARE(m_f->storedSlot(Owner::Class, u"ม.1/2"_s, u"102"_s), blankSlot());
    QCOMPARE(m_f->storedSlot(Owner::Room, u"222"_s, u"101"_s),
             slotText(u"ว21101"_s, u"0401"_s, u"ม.1/2"_s, u'7', kSomsak));
}

// The room picked in the move's room list receives the lesson; the old room
// loses only its slot at the source.
void TestArrangingScreens::moveIntoAnotherRoom() {
    m_f->placeLesson(u"0401"_s, kSomsak, u"222"_s, u"101"_s);
    // Room 222 is taken at 105, the target period. The move goes to room 333, so this slot must
    // neither block the move nor be cleared by it.
    const QString held = slotText(u"ซ่อม"_s, QString(), QString(), u'3', QString());
    m_f->putSlot(Owner::Room, u"222"_s, u"105"_s, held);
    auto screen = openScreen(u"0401"_s, u"ม.1/2"_s, u"222"_s);
    QString shownOwner;
    m_platform->onNextScreen([this, &shownOwner](QWidget* editor) {
        m_platform->onNextScreen([&shownOwner](QWidget* s) {
            auto* move = qobject_cast<fkv2*>(s);
            if (!move) return;
            QComboBox* rooms = move->roomList();
            for (int i = 0; i < rooms->count(); ++i) {
                if (rooms->itemText(i).startsWith(u"333"_s)) {
                    rooms->setCurrentIndex(i);
                    // setCurrentIndex() does not emit activated(), which Qt sends only for a
                    // choice by the user. The signal is emitted by hand so that the screen reacts
                    // as it does to a real pick.
                    emit rooms->activated(i);
                }
            }
            // Read after the pick and before the click, while the move screen still exists. It
            // shows that the header already follows room 333, whose owner is ม.2/1.
            shownOwner = move->findChild<QLineEdit*>(u"roomOwner"_s)->text().trimmed();
            clickBox(move->grid(), 2, indexOf(u"105"_s));
        });
        QTest::keyClick(editor, Qt::Key_4);
    });
    clickBox(screen->grid(), 0, indexOf(u"101"_s));

    QCOMPARE(shownOwner, u"ม.2/1"_s);
    QCOMPARE(m_platform->messages.size(), 0);
    QCOMPARE(m_f->storedSlot(Owner::Teacher, u"0401"_s, u"105"_s),
             slotText(u"ว21101"_s, u"ม.1/2"_s, u"333"_s, u'7', kSomsak));
    QCOMPARE(m_f->storedSlot(Owner::Class, u"ม.1/2"_s, u"105"_s),
             slotText(u"ว21101"_s, u"0401"_s, u"333"_s, u'7', kSomsak));
    QCOMPARE(m_f->storedSlot(Owner::Room, u"333"_s, u"105"_s),
             slotText(u"ว21101"_s, u"0401"_s, u"ม.1/2"_s, u'7', kSomsak));
    // The lesson left room 222 at 101, while what that room holds at 105 is still there. The
    // teacher's old slot is blank as well, so the lesson does not stand twice.
    QCOMPARE(m_f->storedSlot(Owner::Room, u"222"_s, u"101"_s), blankSlot());
    QCOMPARE(m_f->storedSlot(Owner::Room, u"222"_s, u"105"_s), held);
    QCOMPARE(m_f->storedSlot(Owner::Teacher, u"0401"_s, u"101"_s), blankSlot());
    // Back on the arranging screen: the lesson at its new place.
    QCOMPARE(screen->grid()->box(0, indexOf(u"105"_s)).text, pad(u"ว21101"_s, 9));
}

void TestArrangingScreens::moveIntoADeletedRoom_data() {
    QTest::addColumn<bool>("beforePick");  // deleted while the list still showed it, or after the pick
    QTest::newRow("deleted before the pick") << true;
    QTest::newRow("deleted after the pick") << false;
}

// Another computer deleted the room picked in the move's list: the move is
// refused as room-deleted, and the arranging screen then shows the first room.
void TestArrangingScreens::moveIntoADeletedRoom() {
    QFETCH(bool, beforePick);
    m_f->placeLesson(u"0401"_s, kSomsak, u"222"_s, u"101"_s);
    auto screen = openScreen(u"0401"_s, u"ม.1/2"_s, u"222"_s);
    m_platform->onNextScreen([&](QWidget* editor) {
        m_platform->onNextScreen([&](QWidget* s) {
            auto* move = qobject_cast<fkv2*>(s);
            if (!move) return;
            // The list was filled when the move screen opened, so it still offers 333 after the
            // room is deleted here. The loop below can therefore pick a room that is gone.
            if (beforePick) m_f->remove(Owner::Room, u"333"_s);
            QComboBox* rooms = move->roomList();
            for (int i = 0; i < rooms->count(); ++i) {
                if (rooms->itemText(i).startsWith(u"333"_s)) {
                    rooms->setCurrentIndex(i);
                    emit rooms->activated(i);
                }
            }
            // Here the pick succeeds with the room still present, and only the click on the target
            // can discover that it was deleted.
            if (!beforePick) m_f->remove(Owner::Room, u"333"_s);
            clickBox(move->grid(), 0, indexOf(u"105"_s));
        });
        QTest::keyClick(editor, Qt::Key_4);
    });
    clickBox(screen->grid(), 0, indexOf(u"101"_s));

    // Comparing the whole list checks two things at once, the wording and that no second message
    // followed.
    QCOMPARE(m_platform->texts(), QStringList{u"ไม่สามารถทำรายการได้ เพราะข้อมูล ห้องเรียน ถูกลบ โดยผู้ใช้ท่านอื่น"_s});
    QCOMPARE(m_platform->messages.first().title, u"ข้อมูล ห้องเรียน ถูกลบ"_s);
    QCOMPARE(m_platform->messages.first().icon, Icon::Stop);
    // The screen was opened on room 222, but after the refusal the current room is 111. Both the
    // session's record number and the code in the header must have changed to it.
    QCOMPARE(session().dta(3).toInt(), m_f->recnoOf(Owner::Room, u"111"_s));
    QCOMPARE(screen->findChild<QLineEdit*>(u"roomCode"_s)->text().trimmed(), u"111"_s);
    QCOMPARE(m_f->storedSlot(Owner::Teacher, u"0401"_s, u"101"_s),
             slotText(u"ว21101"_s, u"ม.1/2"_s, u"222"_s, u'7', kSomsak));
    QCOMPARE(m_f->storedSlot(Owner::Teacher, u"0401"_s, u"105"_s), blankSlot());
    QCOMPARE(m_f->storedSlot(Owner::Room, u"222"_s, u"101"_s),
             slotText(u"ว21101"_s, u"0401"_s, u"ม.1/2"_s, u'7', kSomsak));
}

void TestArrangingScreens::quickEntryChoosesCell_data() {
    // A code is a day from 1 to 7 and a period from 1 to 14. Two digits and Enter mean a one-digit
    // period, so "19" becomes 109, while a third digit completes the code without Enter.
    QTest::addColumn<QString>("typed");  // "\n" stands for Enter
    // An empty string means that the entry must be dropped without any signal.
    QTest::addColumn<QString>("chosen");
    QTest::newRow("11 Enter") << u"11\n"_s << u"101"_s;
    QTest::newRow("101") << u"101"_s << u"101"_s;
    QTest::newRow("19 Enter") << u"19\n"_s << u"109"_s;
    QTest::newRow("110") << u"110"_s << u"110"_s;
    QTest::newRow("714") << u"714"_s << u"714"_s;
    // 714 is the last cell of the week; period 15 is beyond the 14 of a day.
    QTest::newRow("715") << u"715"_s << QString();
    // There is no day 8. No Enter is typed here, so the box has to drop the entry and close by
    // itself.
    QTest::newRow("80") << u"80"_s << QString();
    // With two digits the second is the period, and there is no period 0.
    QTest::newRow("10 Enter") << u"10\n"_s << QString();
    QTest::newRow("1 Enter") << u"1\n"_s << QString();
}

void TestArrangingScreens::quickEntryChoosesCell() {
    QFETCH(QString, typed);
    QFETCH(QString, chosen);
    QWidget window;
    auto* quick = new QuickEntryBox(&window);
    // A button holds the focus when the typing starts, so the first digit is not sent to the quick
    // entry. The box has to pick it up from its window. The button is moved far down to keep it
    // clear of the box.
    auto* other = new QPushButton(u"x"_s, &window);
    other->move(0, 900);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    other->setFocus();
    QSignalSpy spy(quick, &QuickEntryBox::chosen);
    // The focus widget is asked for again at every key, because the first digit opens the box and
    // moves the focus into it.
    for (QChar c : typed) {
        if (c == u'\n')
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        else
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
    }
    // Lets events still waiting in the queue run before the signals are counted, so a choice
    // reported late is not overlooked.
    QCoreApplication::processEvents();
    QCOMPARE(spy.size(), chosen.isEmpty() ? 0 : 1);
    if (!chosen.isEmpty()) QCOMPARE(spy.first().first().toString(), chosen);
    // Three blanks are the box's text at rest. It must return to that and be inactive after a
    // valid code as well as after a dropped one.
    QCOMPARE(quick->text(), u"   "_s);
    QVERIFY(!quick->active());
}

// While the box is open a function key, Esc or Ctrl+letter is not the screen's.
void TestArrangingScreens::quickEntryTakesTheScreensKeys() {
    QWidget window;
    auto* quick = new QuickEntryBox(&window);
    auto* f3 = new QShortcut(QKeySequence(Qt::Key_F3), &window);
    int pressed = 0;
    connect(f3, &QShortcut::activated, &window, [&pressed] { ++pressed; });
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Proves first that the shortcut works while the box is closed. Otherwise the unchanged count
    // further down would prove nothing.
    QTest::keyClick(&window, Qt::Key_F3);
    QCOMPARE(pressed, 1);
    QSignalSpy spy(quick, &QuickEntryBox::chosen);
    QTest::keyClicks(&window, u"3"_s);
    QVERIFY(quick->active());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
    QCOMPARE(pressed, 1);
    // The F3 pressed in between must not have ended or altered the entry: the 3 typed before it
    // and these two digits still give 305.
    QTest::keyClicks(QApplication::focusWidget(), u"05"_s);
    QCoreApplication::processEvents();
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.first().first().toString(), u"305"_s);
    // Once the code is complete the box gives the keys back, and F3 reaches the window's shortcut
    // again.
    QTest::keyClick(&window, Qt::Key_F3);
    QCOMPARE(pressed, 2);
}

// On the arranging screen a typed code does what a click on its cell does.
void TestArrangingScreens::typedCodeOpensEditor() {
    auto screen = openScreen(u"0401"_s, u"ม.1/2"_s, u"222"_s);
    QApplication::setActiveWindow(screen.get());
    QString cell;
    // dta(4) holds the code of the chosen cell. It is read inside the editor, and Esc then leaves
    // without writing.
    m_platform->onNextScreen([&cell](QWidget* s) {
        cell = session().dta(4).toString();
        QTest::keyClick(s, Qt::Key_Escape);
    });
    QTest::keyClicks(screen.get(), u"612"_s);
    // The typed code may be acted on only when the event loop runs again, so the check keeps
    // processing events until the editor has opened or the time runs out.
    QTRY_COMPARE(cell, u"612"_s);
    QCOMPARE(m_f->storedSlot(Owner::Teacher, u"0401"_s, u"612"_s), blankSlot());
}

// Every box shows what the week-grid model says, and is named so for
// assistive tools; two cells worked out by hand.
void TestArrangingScreens::overlaidCellsShowTheModel() {
    // Four cells with one case each: 101 is the current teacher with another class group and room,
    // 102 the current class group with another teacher, 103 a slot of the room alone and 104 one
    // of the class group alone.
    m_f->putSlot(Owner::Teacher, u"0401"_s, u"101"_s, slotText(u"ค21101"_s, u"ม.2/1"_s, u"333"_s, u'7', kSomsak));
    m_f->placeLesson(u"0502"_s, kPrasit, u"333"_s, u"102"_s);
    m_f->putSlot(Owner::Room, u"222"_s, u"103"_s, slotText(u"ซ่อม"_s, QString(), QString(), u'3', QString()));
    m_f->putSlot(Owner::Class, u"ม.1/2"_s, u"104"_s, slotText(u"กิจกรรม"_s, u"ม.1/2"_s, QString(), u'2', QString()));
    auto screen = openScreen(u"0401"_s, u"ม.1/2"_s, u"222"_s);
    const WeekView& week = screen->state().week();
    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(screen->grid());
    QVERIFY(grid);
    // Seven days of 14 periods make 98 cells. The grid counts them from 1 and the model from 0,
    // hence i - 1.
    for (int i = 1; i <= 98; ++i) {
        for (int r = 0; r < 3; ++r) {
            const BoxView& b = screen->grid()->box(r, i);
            const BoxView& v = week[i - 1].boxes[r];
            // The letter stands for the row and the code for the cell: row 0 at index 17 is T203,
            // row 1 is S203 and row 2 is R203.
            QCOMPARE(WeekGridWidget::boxName(r, i), QString(u"TSR"_s.at(r)) + week[i - 1].code);
            QCOMPARE(b.text, v.text);
            QCOMPARE(b.tooltip, v.tooltip);
            QCOMPARE(b.back, v.back);
            QCOMPARE(b.fore, v.fore);
            // Accessible children run cell by cell with three rows in each, counted from 0. Row 0
            // of cell 203 is child (17 - 1) * 3 + 0 = 48. A change in the order of the boxes has
            // to keep this numbering.
            QAccessibleInterface* shown = grid->child((i - 1) * 3 + r);
            QCOMPARE(shown->text(QAccessible::Name), v.text);
            QCOMPARE(shown->text(QAccessible::Description), v.tooltip);
        }
    }
    // A lesson of the teacher with another class group and room: red on all three.
    const int i101 = indexOf(u"101"_s);
    QCOMPARE(screen->grid()->box(0, i101).tooltip, u"สมศักดิ์ = ค21101 = ม.2/1 = 333 (จัดตารางสอน)"_s);
    // The class row shows ม.2/1, the group the teacher is with, although the current class group
    // is ม.1/2. The teacher's lesson is laid over all three rows.
    QCOMPARE(screen->grid()->box(1, i101).text, pad(u"ม.2/1"_s, 9));
    QCOMPARE(screen->grid()->box(1, i101).back, QColor(255, 255, 255));
    for (int r = 0; r < 3; ++r) QCOMPARE(screen->grid()->box(r, i101).fore, QColor(255, 0, 0));
    // Teacher free, class group busy with another teacher's lesson.
    const int i102 = indexOf(u"102"_s);
    // A free teacher box in a cell where the class group is busy holds nine blanks, not an empty
    // text.
    QCOMPARE(screen->grid()->box(0, i102).text, QString(9, u' '));
    QCOMPARE(screen->grid()->box(0, i102).back, QColor(255, 255, 255));
    QCOMPARE(screen->grid()->box(1, i102).text, kPrasit);
    QCOMPARE(screen->grid()->box(1, i102).back, QColor(255, 206, 208));
    QCOMPARE(screen->grid()->box(1, i102).fore, QColor(0, 0, 160));
    QCOMPARE(screen->grid()->box(1, i102).tooltip, u"ม.1/2 = ว21101 = ประสิทธิ์ศักด = 333 (จัดตารางสอน)"_s);
    QCOMPARE(screen->grid()->box(2, indexOf(u"103"_s)).back, QColor(255, 255, 190));
    QCOMPARE(screen->findChild<QLineEdit*>(u"roomTotal"_s)->text(), u"1"_s);
}

// The editor's buttons as its two modes show them; Esc writes nothing.
void TestArrangingScreens::editorButtons() {
    const QString lock = slotText(u"ประชุม"_s, QString(), QString(), u'1', QString());
    m_f->putSlot(Owner::Teacher, u"0401"_s, u"201"_s, lock);
    auto screen = openScreen(u"0401"_s, u"ม.1/2"_s, u"222"_s);
    m_f->pickSubject(u"ค21101"_s);
    QStringList seen;
    // Collects eight entries for each editor: five button or row states, two texts and the first
    // lesson line. They are read inside the handler because isVisible() is true only while the
    // editor itself is on the screen.
    auto look = [&seen](QWidget* s) {
        for (const char* name : {"add", "removeT", "searchT", "lessonRowS", "statusDoorT"}) {
            auto* w = s->findChild<QWidget*>(QString::fromLatin1(name));
            // "+" shown, "+!" shown but disabled, "-" hidden.
            seen << QString::fromLatin1(name) + (!w->isVisible() ? u"-"_s : w->isEnabled() ? u"+"_s : u"+!"_s);
        }
        auto* remove = s->findChild<QPushButton*>(u"removeT"_s);
        auto* door = s->findChild<QPushButton*>(u"statusDoorT"_s);
        // A hidden button gives an empty entry, so the list keeps its length and each entry its
        // place.
        seen << (remove->isVisible() ? remove->toolTip() : QString());
        seen << (door->isVisible() ? door->text() : QString());
        seen << s->findChild<QLabel*>(u"lessonT_1"_s)->text();
        QTest::keyClick(s, Qt::Key_Escape);
    };
    m_platform->onNextScreen(look);
    clickBox(screen->grid(), 0, indexOf(u"201"_s));
    // On a locked cell the remove button is shown but disabled, with the reason in its tool tip,
    // and nothing can be added. The door button names the lock and its key.
    QCOMPARE(seen, (QStringList{u"add-"_s, u"removeT+!"_s, u"searchT-"_s, u"lessonRowS+"_s, u"statusDoorT+"_s,
                                u"ลบไม่ได้ เพราะไม่ได้จัดแบบ จัดตารางสอน"_s, u"สมศักดิ์ > Lock คาบครู Ctrl+F2"_s, QString()}));
    seen.clear();
    m_platform->onNextScreen(look);
    clickBox(screen->grid(), 0, indexOf(u"202"_s));
    // On a free cell the add button replaces the remove button, and the first lesson line shows
    // the picked subject padded to nine characters.
    QCOMPARE(seen, (QStringList{u"add+"_s, u"removeT-"_s, u"searchT+"_s, u"lessonRowS-"_s, u"statusDoorT-"_s, QString(),
                                QString(), pad(u"ค21101"_s, 9)}));
    QCOMPARE(m_f->storedSlot(Owner::Teacher, u"0401"_s, u"202"_s), blankSlot());
    QCOMPARE(m_platform->messages.size(), 0);
}

void TestArrangingScreens::noteSavedOnLeaving_data() {
    QTest::addColumn<bool>("otherChanged");
    QTest::newRow("saved") << false;
    QTest::newRow("changed by the other computer") << true;
}

// Leaving the teacher's note box saves it, unless the other computer changed
// the teacher meanwhile: then the stored note comes back.
void TestArrangingScreens::noteSavedOnLeaving() {
    QFETCH(bool, otherChanged);
    auto screen = openScreen(u"0401"_s, u"ม.1/2"_s, u"222"_s);
    QApplication::setActiveWindow(screen.get());
    // Written after the screen was opened, so the screen still has the teacher as read before this
    // change. The save has to notice the difference.
    if (otherChanged) m_f->put(Owner::Teacher, u"0401"_s, {{u"note_te"_s, u"สอนเสริมวันเสาร์"_s}});
    auto* note = screen->findChild<QLineEdit*>(u"noteTeacher"_s);
    QVERIFY(note);
    // The note must really have the focus, as the save hangs on its leaving. Without the focus,
    // moving on to the next box would be no departure.
    note->setFocus();
    QVERIFY(note->hasFocus());
    // Thai text typed as one key event: the test keyboard knows only Latin keys.
    QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, u"ประชุมครู"_s);
    QApplication::sendEvent(note, &typed);
    QCOMPARE(note->text().trimmed(), u"ประชุมครู"_s);
    // Moving the focus to another note box is the departure that triggers the save. The store is
    // read right after it.
    screen->findChild<QLineEdit*>(u"noteRoom"_s)->setFocus();
    const QString stored = m_f->stored(Owner::Teacher, u"0401"_s, u"note_te"_s).trimmed();
    if (otherChanged) {
        QCOMPARE(m_platform->messages.size(), 1);
        QCOMPARE(m_platform->messages.first().text, u"ไม่สามารถเขียนแฟ้มข้อมูลได้ เนื่องจากข้อมูลถูกแก้ไขโดยผู้ใช้ท่านอื่น"_s);
        QCOMPARE(m_platform->messages.first().title, u"เขียนแฟ้มข้อมูลไม่ได้"_s);
        QCOMPARE(m_platform->messages.first().icon, Icon::Stop);
        QCOMPARE(stored, u"สอนเสริมวันเสาร์"_s);
        // The typed text is discarded and the box shows the other computer's note, so a later
        // departure cannot write the typed text over it.
        QCOMPARE(note->text().trimmed(), u"สอนเสริมวันเสาร์"_s);
    } else {
        QCOMPARE(m_platform->messages.size(), 0);
        QCOMPARE(stored, u"ประชุมครู"_s);
    }
}

void TestArrangingScreens::closeBoxDoesWhatEscDoes_data() {
    QTest::addColumn<QString>("screen");
    QTest::addColumn<bool>("closeBox");
    // Three screens with two ways of leaving each make six rows, and the screen's object name
    // serves as the test's switch.
    for (const char* screen : {"fpelka1", "fkv1", "fkv2"}) {
        QTest::addRow("%s by Esc", screen) << QString::fromLatin1(screen) << false;
        QTest::addRow("%s by the close box", screen) << QString::fromLatin1(screen) << true;
    }
}

// The close box leaves each screen as Esc does: the arranging screen saves
// the note being typed and closes; the slot editor and the lesson move close
// writing nothing, and the slot editor closes with the move.
void TestArrangingScreens::closeBoxDoesWhatEscDoes() {
    QFETCH(QString, screen);
    QFETCH(bool, closeBox);
    m_f->placeLesson(u"0401"_s, kSomsak, u"222"_s, u"101"_s);
    const QString lesson = m_f->storedSlot(Owner::Teacher, u"0401"_s, u"101"_s);
    auto arranging = openScreen(u"0401"_s, u"ม.1/2"_s, u"222"_s);
    QApplication::setActiveWindow(arranging.get());

    if (screen == u"fpelka1"_s) {
        auto* note = arranging->findChild<QLineEdit*>(u"noteTeacher"_s);
        note->setFocus();
        typeThai(note, u"ประชุมครู"_s);
        QVERIFY(closeScreen(arranging.get(), closeBox));
        QCOMPARE(arranging->result(), int(QDialog::Rejected));
        QCOMPARE(m_f->stored(Owner::Teacher, u"0401"_s, u"note_te"_s).trimmed(), u"ประชุมครู"_s);
        QCOMPARE(m_platform->messages.size(), 0);
        // The arranging screen is the one being closed in this case, so there is no grid left to
        // click for the editor part below.
        return;
    }

    QString opened;
    bool closed = false;
    // The handler for the screen under test. It notes which screen it was given, so that closing
    // the wrong one does not pass as success.
    auto close = [&](QWidget* s) {
        opened = s->objectName();
        closed = closeScreen(s, closeBox);
    };
    if (screen == u"fkv1"_s) {
        m_platform->onNextScreen(close);
    } else {
        // For the lesson move the editor's handler only opens it with key 4 and sends the editor
        // no closing key of its own.
        m_platform->onNextScreen([&](QWidget* editor) {
            m_platform->onNextScreen(close);
            QTest::keyClick(editor, Qt::Key_4);
        });
    }
    // The click returns once the slot editor has closed.
    clickBox(arranging->grid(), 0, indexOf(u"101"_s));
    QCOMPARE(opened, screen);
    QVERIFY(closed);
    // Closing a dialog must not close the screen under it. The lesson, the messages and the
    // current teacher are then checked to be unchanged.
    QVERIFY(arranging->isVisible());
    QCOMPARE(m_platform->messages.size(), 0);
    QCOMPARE(m_f->storedSlot(Owner::Teacher, u"0401"_s, u"101"_s), lesson);
    QCOMPARE(m_f->storedSlot(Owner::Class, u"ม.1/2"_s, u"101"_s),
             slotText(u"ว21101"_s, u"0401"_s, u"222"_s, u'7', kSomsak));
    QCOMPARE(session().dta(1).toInt(), m_f->recnoOf(Owner::Teacher, u"0401"_s));
}

void TestArrangingScreens::noteSavedBeforeAnyAction_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("otherChanged");  // another computer changed the teacher meanwhile
    QTest::newRow("a cell click") << u"cell"_s << false;
    QTest::newRow("a cell click, the teacher changed meanwhile") << u"cell"_s << true;
    QTest::newRow("Ctrl+A") << u"Ctrl+A"_s << false;
    QTest::newRow("Ctrl+B, the teacher changed meanwhile") << u"Ctrl+B"_s << true;
    QTest::newRow("a click on the first page's tab") << u"tab"_s << false;
}

// A note being typed is saved, with its conflict check, before whatever
// leaves it runs, also where the focus does not move (the grid's boxes take
// none).
void TestArrangingScreens::noteSavedBeforeAnyAction() {
    QFETCH(QString, action);
    QFETCH(bool, otherChanged);
    auto screen = openScreen(u"0401"_s, u"ม.1/2"_s, u"222"_s);
    QApplication::setActiveWindow(screen.get());
    auto* pages = screen->findChild<QTabWidget*>(u"pages"_s);
    // Ctrl+D shows the page with index 3. Starting there lets the later checks for page 0 or 1
    // prove that the action really changed the page.
    keyAtFocus(screen.get(), Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(pages->currentIndex(), 3);
    if (otherChanged) m_f->put(Owner::Teacher, u"0401"_s, {{u"note_te"_s, u"สอนเสริมวันเสาร์"_s}});
    auto* note = screen->findChild<QLineEdit*>(u"noteTeacher"_s);
    note->setFocus();
    typeThai(note, u"ประชุมครู"_s);

    // Noted at the moment the editor opens. A check made only after the click could not tell
    // whether the note was saved before the editor or when it closed.
    QString storedWhenEditorOpened;
    if (action == u"cell"_s) {
        m_platform->onNextScreen([&](QWidget* editor) {
            storedWhenEditorOpened = m_f->stored(Owner::Teacher, u"0401"_s, u"note_te"_s).trimmed();
            QTest::keyClick(editor, Qt::Key_Escape);
        });
        clickBox(screen->grid(), 1, indexOf(u"305"_s));
        QCOMPARE(session().dta(4).toString(), u"305"_s);
    } else if (action == u"tab"_s) {
        QTabBar* bar = pages->tabBar();
        // The tab's centre is clicked instead of setting the index, because only a real click
        // leaves the note box the way a user does.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
        QCOMPARE(pages->currentIndex(), 0);
    } else {
        keyAtFocus(screen.get(), action == u"Ctrl+A"_s ? Qt::Key_A : Qt::Key_B, Qt::ControlModifier);
        QCOMPARE(pages->currentIndex(), action == u"Ctrl+A"_s ? 0 : 1);
    }

    // In a conflict the other computer's note is what remains, in the store as in the box;
    // otherwise it is the typed one.
    const QString kept = otherChanged ? u"สอนเสริมวันเสาร์"_s : u"ประชุมครู"_s;
    if (action == u"cell"_s) QCOMPARE(storedWhenEditorOpened, kept);
    QCOMPARE(m_f->stored(Owner::Teacher, u"0401"_s, u"note_te"_s).trimmed(), kept);
    QCOMPARE(note->text().trimmed(), kept);
    // Exactly one message for a conflict. If the action and the loss of focus both tried to save,
    // a second one would show here.
    QCOMPARE(m_platform->messages.size(), otherChanged ? 1 : 0);
    if (otherChanged) QCOMPARE(m_platform->messages.first().title, u"เขียนแฟ้มข้อมูลไม่ได้"_s);
}

// Ctrl+A in the note box shows page 1 instead of selecting the note, and the
// day-period typed next goes to the quick entry, not into the note.
void TestArrangingScreens::pageKeysWinOverANote() {
    // Stored before the screen opens, so the box starts with this text and any stray key in it
    // would be visible at the end.
    m_f->put(Owner::Teacher, u"0401"_s, {{u"note_te"_s, u"สอนเสริมวันเสาร์"_s}});
    auto screen = openScreen(u"0401"_s, u"ม.1/2"_s, u"222"_s);
    QApplication::setActiveWindow(screen.get());
    auto* pages = screen->findChild<QTabWidget*>(u"pages"_s);
    auto* note = screen->findChild<QLineEdit*>(u"noteTeacher"_s);
    keyAtFocus(screen.get(), Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(pages->currentIndex(), 3);
    note->setFocus();
    QVERIFY(note->hasFocus());

    keyAtFocus(screen.get(), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(pages->currentIndex(), 0);
    QString chosen;
    m_platform->onNextScreen([&chosen](QWidget* editor) {
        chosen = session().dta(4).toString();
        QTest::keyClick(editor, Qt::Key_Escape);
    });
    // Sent to whatever has the focus. Had the focus stayed in the note after Ctrl+A, this digit
    // would be typed there instead of opening the quick entry.
    keyAtFocus(screen.get(), Qt::Key_1);
    // While the quick entry is open the page keys are not the screen's.
    keyAtFocus(screen.get(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(pages->currentIndex(), 0);
    // The ignored Ctrl+C has not disturbed the entry: 1, then 2 and Enter give day 1, period 2,
    // which is 102.
    keyAtFocus(screen.get(), Qt::Key_2);
    keyAtFocus(screen.get(), Qt::Key_Return);
    QTRY_COMPARE(chosen, u"102"_s);
    QCOMPARE(note->text().trimmed(), u"สอนเสริมวันเสาร์"_s);
    // Whatever leaves the screen now finds the note as it was.
    QVERIFY(closeScreen(screen.get(), true));
    QCOMPARE(m_f->stored(Owner::Teacher, u"0401"_s, u"note_te"_s).trimmed(), u"สอนเสริมวันเสาร์"_s);
}

void TestArrangingScreens::viewerKeysKeepADeletedOwner_data() {
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Owner>("deleted");
    QTest::newRow("F6, the teacher") << Qt::Key_F6 << Owner::Teacher;
    QTest::newRow("F7, the class group") << Qt::Key_F7 << Owner::Class;
    QTest::newRow("F8, the room") << Qt::Key_F8 << Owner::Room;
    // F9 appears twice because it hands over all the owners; losing the teacher and losing the
    // room are tried separately.
    QTest::newRow("F9, the teacher") << Qt::Key_F9 << Owner::Teacher;
    QTest::newRow("F9, the room") << Qt::Key_F9 << Owner::Room;
}

// Another computer deleted a current owner: the viewer and planner keys keep
// it current (its record number still reaches it), every time they are
// pressed, and the header goes on showing it.
void TestArrangingScreens::viewerKeysKeepADeletedOwner() {
    QFETCH(Qt::Key, key);
    QFETCH(Owner, deleted);
    QList<QList<int>> handed;  // dta(1)..dta(3) as each door found them
    // Each door only records the three session cells and opens nothing. The copies that are
    // registered all refer to the same list, which must outlive the key presses.
    auto door = [&handed] {
        handed << QList<int>{session().dta(1).toInt(), session().dta(2).toInt(), session().dta(3).toInt()};
    };
    for (const QString& code : {u"fliteac"_s, u"flistud"_s, u"fliroom"_s, u"fkv3"_s}) registerScreen(code, door);
    auto screen = openScreen(u"0401"_s, u"ม.1/2"_s, u"222"_s);
    QApplication::setActiveWindow(screen.get());
    // Taken while the three owners still exist, to be compared after one of them has been deleted.
    const QList<int> owners{m_f->recnoOf(Owner::Teacher, u"0401"_s), m_f->recnoOf(Owner::Class, u"ม.1/2"_s),
                            m_f->recnoOf(Owner::Room, u"222"_s)};
    const QString code = deleted == Owner::Teacher ? u"0401"_s : deleted == Owner::Class ? u"ม.1/2"_s : u"222"_s;
    const QString box = deleted == Owner::Teacher ? u"teacherCode"_s
                        : deleted == Owner::Class ? u"classCode"_s
                                                  : u"roomCode"_s;
    // Deleted only after the screen has been opened on it, so the screen already holds the record
    // number of an owner that is now gone.
    m_f->remove(deleted, code);

    // Repeated because the first press could succeed and still leave the session on another owner,
    // which only the next press would reveal.
    for (int press = 1; press <= 3; ++press) {
        QTest::keyClick(screen.get(), key);
        // One entry more after each press means that the key opened exactly one door.
        QCOMPARE(handed.size(), press);
        QCOMPARE(handed.last(), owners);
        // The cells are checked again after the door has returned. dta() counts the owners from 1
        // and the list from 0, hence cell - 1.
        for (int cell = 1; cell <= 3; ++cell) QCOMPARE(session().dta(cell).toInt(), owners[cell - 1]);
        QCOMPARE(screen->findChild<QLineEdit*>(box)->text().trimmed(), code);
    }
    QVERIFY(screen->isVisible());
    QCOMPARE(m_platform->messages.size(), 0);
}

// Supplies main() with the application object that widgets need. The moc file is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestArrangingScreens)
#include "test_arrangingscreens.moc"
