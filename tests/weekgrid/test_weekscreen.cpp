// The week-screen frame driven through a screen that is nothing but a
// descriptor and its texts: a teacher's lock grid showing one teacher's week.
// Its header lines, the single-owner grid with its own kind in red, the
// pages and their captions, the keys of its buttons, the hand-over of a
// chosen cell, the note save on leaving the note, and the redraw after every
// child screen.
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <memory>

#include "shell/scriptedplatform.h"
#include "slottexts.h"
#include "store/schema.h"
#include "weekgrid/gridpages.h"
#include "weekgrid/gridtexts.h"
#include "weekgrid/quickentrybox.h"
#include "weekgrid/weekgridwidget.h"
#include "weekgrid/weekscreen.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;

namespace {

// What the screen did, in order.
struct Log {
    QStringList steps;
    Record teacher{&tableDef(u"teach"_s)};
    bool refuseNotes = false;
    bool hiddenDuringCheck = false;
};

Record teacherRow() {
    Record r(&tableDef(u"teach"_s));
    r.setRecno(3);
    r.set(u"no_teach"_s, u"0401"_s);
    r.set(u"sex"_s, u"นาย"_s);
    r.set(u"presex"_s, u"นาย"_s);
    r.set(u"name"_s, u"สมศักดิ์"_s);
    r.set(u"surname"_s, u"ใจดี"_s);
    r.set(u"sumte"_s, u"2 "_s);
    r.set(u"note_te"_s, u"สอนเสริม"_s);
    r.set(u"T101"_s, slotText(u"ประชุม"_s, u"ชั้นว่าง"_s, u"ห้องว่าง"_s, u'1', u"สมศักดิ์"_s));
    r.set(u"T102"_s, slotText(u"ค21101"_s, u"ม.1/2"_s, u"222"_s, u'7', u"สมศักดิ์"_s));
    return r;
}

// The teacher lock grid as a descriptor: the lines a screen of this kind needs.
WeekScreenDescriptor lockGrid(Log& log, QWidget*& screen) {
    WeekScreenDescriptor d;
    d.code = u"flockt0"_s;
    d.title = u"Lock คาบครู"_s;
    d.captions.periodHeading = u"คาบ"_s;
    d.header = {
        teacherHeader(u"รหัสครู"_s) +
        HeaderLine{HeaderItem::label(u"รวม"_s),
                   HeaderItem::total(u"teacherTotal"_s, Owner::Teacher, u"sumte"_s, gridtext::kTeacherTotalTooltip),
                   HeaderItem::buttonItem({.name = u"search"_s,
                                           .tooltip = u"ค้นหาครู"_s,
                                           .picture = u"cdlistf3.bmp"_s,
                                           .key = Qt::Key_F3,
                                           .action = [&log] { log.steps << u"search"_s; }}),
                   HeaderItem::stretch()}};
    d.grid = teacherLockGrid();
    d.rowLabels = {u"วิชา"_s, u"ชั้น"_s, u"ห้อง"_s};
    d.quickEntry = true;
    d.quickEntryFromNotes = true;
    d.buttons = {{.name = u"check"_s,
                  .caption = u"เช็คคาบ F4"_s,
                  .tooltip = u"ตรวจจำนวนคาบสอนครู"_s,
                  .handover = Handover::Instead,
                  .action =
                      [&log, &screen] {
                          log.hiddenDuringCheck = !screen->isVisible();
                          log.steps << u"check"_s;
                      }},
                 {.name = u"exit"_s, .caption = gridtext::kExit}};
    d.pages = {{.kind = WeekPage::Kind::TeacherRows},
               {.kind = WeekPage::Kind::Board},
               {.kind = WeekPage::Kind::Notes,
                .notes = {Owner::Teacher},
                .advice = {{u"- คลิกซ้าย เพิ่ม-ลบ-ย้าย คาบ /- อักษรสีแดง เกิดจาก Lock คาบครู"_s}}}};
    d.open = [&log] { log.steps << u"open"_s; };
    d.read = [&log] {
        log.steps << u"read"_s;
        WeekData shown;
        shown.rows[0] = log.teacher;
        return shown;
    };
    d.chooseCell = [&log](const QString& code) { log.steps << u"cell "_s + code; };
    d.saveNote = [&log](Owner, const QString& note) {
        log.steps << u"note "_s + note;
        return !log.refuseNotes;
    };
    d.focusAtActivation = u"search"_s;
    return d;
}

class LockGrid : public WeekScreen {
public:
    explicit LockGrid(Log& log, QWidget* besidePages = nullptr) {
        QWidget* self = this;
        m_self = self;
        WeekScreenDescriptor d = lockGrid(log, m_self);
        if (besidePages) {
            besidePages->setParent(this);
            d.besidePages = besidePages;
        }
        build(d);
        activate();
    }

private:
    QWidget* m_self = nullptr;
};

// The same screen with its notes alone, on a page of its own caption.
class NotesOnly : public WeekScreen {
public:
    explicit NotesOnly(Log& log) {
        QWidget* self = this;
        WeekScreenDescriptor d = lockGrid(log, self);
        d.pages = {{.kind = WeekPage::Kind::Notes, .notes = {Owner::Teacher}, .caption = u"บันทึกท้ายตาราง/คำแนะนำ"_s}};
        build(d);
        activate();
    }
};

}  // namespace

class TestWeekScreen : public QObject {
    Q_OBJECT

private slots:
    void init();
    void descriptorMakesTheScreen();
    void keysRunTheirButtonsAndRedraw();
    void chosenCellHandsOverAndRedraws();
    void noteSavedOnLeaving();
    void exitClosesAndTheCloseBoxDoesTheSame();
    void notesAloneTakeTheirOwnCaption();
    void ownControlBesideThePages();

private:
    std::unique_ptr<Log> m_log;
};

void TestWeekScreen::init() {
    m_log = std::make_unique<Log>();
    m_log->teacher = teacherRow();
    ScriptedPlatform::install();
}

void TestWeekScreen::descriptorMakesTheScreen() {
    LockGrid s(*m_log);
    QCOMPARE(m_log->steps, (QStringList{u"open"_s, u"read"_s}));
    QCOMPARE(s.objectName(), u"flockt0"_s);
    QCOMPARE(s.windowTitle(), u"Lock คาบครู"_s);
    QCOMPARE(s.findChild<QLineEdit*>(u"teacherCode"_s)->text(), u"0401"_s);
    QCOMPARE(s.findChild<QLineEdit*>(u"teacherName"_s)->text(), pad(u"สมศักดิ์"_s, 20));
    auto* total = s.findChild<QLineEdit*>(u"teacherTotal"_s);
    QCOMPARE(total->text(), u"2"_s);
    QCOMPARE(total->toolTip(), u"จำนวนคาบรวมครู"_s);
    QVERIFY(total->isReadOnly());
    QCOMPARE(total->focusPolicy(), Qt::NoFocus);

    // One owner's week: its own kind in red, the tooltip on the middle line.
    WeekGridWidget* grid = s.grid();
    QCOMPARE(grid->box(0, 1).text, pad(u"ประชุม"_s, 9));
    QCOMPARE(grid->box(2, 1).fore, QColor(255, 0, 0));
    QCOMPARE(grid->box(1, 1).tooltip, u"สมศักดิ์ = ประชุม = ชั้นว่าง = ห้องว่าง (Lock ครู)"_s);
    QCOMPARE(grid->box(1, 2).text, pad(u"ม.1/2"_s, 9));
    QCOMPARE(grid->box(1, 2).fore, QColor(0, 0, 160));
    QCOMPARE(grid->box(0, 2).back, QColor(255, 255, 255));
    QCOMPARE(grid->box(0, 2).tooltip, QString());

    // The pages by position: ^A, ^B, and the notes page as the third, ^C.
    auto* pages = s.findChild<QTabWidget*>(u"pages"_s);
    QCOMPARE(pages->count(), 3);
    QCOMPARE(pages->tabText(0), u"นายสมศักดิ์ ใจดี [2] รายชั้น ^A"_s);
    QCOMPARE(pages->tabText(1), u"นายสมศักดิ์ ใจดี [2] รวมชั้น ^B"_s);
    QCOMPARE(pages->tabText(2), u"บันทึกท้ายตาราง/คำแนะนำ ^C"_s);
    QCOMPARE(s.findChild<QLabel*>(u"noteTeacherLabel"_s)->text(), u"นายสมศักดิ์ ใจดี"_s);
    QCOMPARE(s.findChild<QLineEdit*>(u"noteTeacher"_s)->text(), u"สอนเสริม"_s);
    QVERIFY(!s.findChild<QLineEdit*>(u"noteClass"_s));
    auto* search = s.findChild<QPushButton*>(u"search"_s);
    QCOMPARE(search->toolTip(), u"ค้นหาครู"_s);
    QVERIFY(!search->icon().isNull());
}

// F3 runs the picture button over the screen, F4 the check instead of it
// (the screen hidden meanwhile); each redraws what the child left.
void TestWeekScreen::keysRunTheirButtonsAndRedraw() {
    LockGrid s(*m_log);
    s.show();
    QVERIFY(QTest::qWaitForWindowActive(&s));
    m_log->steps.clear();
    m_log->teacher.set(u"sumte"_s, u"5 "_s);
    QTest::keyClick(&s, Qt::Key_F3);
    QCOMPARE(m_log->steps, (QStringList{u"search"_s, u"read"_s}));
    QCOMPARE(s.findChild<QLineEdit*>(u"teacherTotal"_s)->text(), u"5"_s);
    QTest::keyClick(&s, Qt::Key_F4);
    QCOMPARE(m_log->steps, (QStringList{u"search"_s, u"read"_s, u"check"_s, u"read"_s}));
    QVERIFY(m_log->hiddenDuringCheck);
    QVERIFY(s.isVisible());
    // F4 moved the focus to its button; the redraw puts it back on the search.
    QCOMPARE(s.focusWidget(), s.findChild<QPushButton*>(u"search"_s));
    QTest::keyClick(&s, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(s.findChild<QTabWidget*>(u"pages"_s)->currentIndex(), 2);
}

// A click on any box of a cell, or its typed code, chooses the cell; the
// screen redraws when what it opened has closed.
void TestWeekScreen::chosenCellHandsOverAndRedraws() {
    LockGrid s(*m_log);
    s.show();
    QVERIFY(QTest::qWaitForWindowActive(&s));
    m_log->steps.clear();
    QTest::mouseClick(s.grid(), Qt::LeftButton, {}, s.grid()->boxRect(2, 17).center());
    QCOMPARE(m_log->steps, (QStringList{u"cell 203"_s, u"read"_s}));
    QTest::keyClicks(&s, u"714"_s);
    QTRY_COMPARE(m_log->steps.size(), 4);
    QCOMPARE(m_log->steps.mid(2), (QStringList{u"cell 714"_s, u"read"_s}));
}

// Leaving the note saves it, changed or not; a refused save redraws the
// stored note. A digit typed into the note leaves it and starts the quick
// entry on this screen.
void TestWeekScreen::noteSavedOnLeaving() {
    LockGrid s(*m_log);
    s.show();
    QVERIFY(QTest::qWaitForWindowActive(&s));
    s.pages()->showPage(2);
    auto* note = s.findChild<QLineEdit*>(u"noteTeacher"_s);
    note->setFocus();
    QVERIFY(note->hasFocus());
    m_log->steps.clear();
    m_log->refuseNotes = true;
    QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, u"ประชุม"_s);
    QApplication::sendEvent(note, &typed);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_3);
    QVERIFY(s.quickEntry()->active());
    QCOMPARE(m_log->steps, (QStringList{u"note สอนเสริมประชุม"_s, u"read"_s}));
    QCOMPARE(note->text(), u"สอนเสริม"_s);
    QTest::keyClicks(QApplication::focusWidget(), u"05"_s);
    QTRY_COMPARE(m_log->steps.size(), 4);
    QCOMPARE(m_log->steps.mid(2), (QStringList{u"cell 305"_s, u"read"_s}));
}

void TestWeekScreen::exitClosesAndTheCloseBoxDoesTheSame() {
    for (bool closeBox : {false, true}) {
        LockGrid s(*m_log);
        s.show();
        QVERIFY(QTest::qWaitForWindowActive(&s));
        if (closeBox)
            s.close();
        else
            QTest::keyClick(&s, Qt::Key_Escape);
        QVERIFY(!s.isVisible());
        QCOMPARE(s.result(), int(QDialog::Rejected));
    }
}

void TestWeekScreen::notesAloneTakeTheirOwnCaption() {
    NotesOnly s(*m_log);
    auto* pages = s.findChild<QTabWidget*>(u"pages"_s);
    QCOMPARE(pages->count(), 1);
    QCOMPARE(pages->tabText(0), u"บันทึกท้ายตาราง/คำแนะนำ"_s);
}

// A control of the screen's own stands left of the page frame, below the grid.
void TestWeekScreen::ownControlBesideThePages() {
    auto* own = new QLineEdit;
    own->setObjectName(u"own"_s);
    LockGrid s(*m_log, own);
    s.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s));
    QCOMPARE(own->window(), &s);
    const QRect at(own->mapTo(&s, QPoint(0, 0)), own->size());
    const QRect pages(s.pages()->mapTo(&s, QPoint(0, 0)), s.pages()->size());
    const QRect grid(s.grid()->mapTo(&s, QPoint(0, 0)), s.grid()->size());
    QVERIFY(own->isVisible());
    QVERIFY(at.right() < pages.left());
    QVERIFY(at.top() > grid.bottom());
}

QTEST_MAIN(TestWeekScreen)
#include "test_weekscreen.moc"
