// The single-owner lock screens of a teacher, a class group and a room
// driven as a user drives them, offscreen: the grid, the one-slot dialog and
// the move, with a second connection standing for another computer. Where
// the three kinds behave alike, one table of cases runs over all three.
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

#include "arrangefixture.h"
#include "arranging/sloteditorscreen.h"
#include "lockcases.h"
#include "locks/lockdialog.h"
#include "locks/lockgrid.h"
#include "locks/lockmove.h"
#include "locks/lockrules.h"
#include "locks/lockstargets.h"
#include "locks/locktexts.h"
#include "masters/searchpopup.h"
#include "shell/basecontrols.h"
#include "shell/hooks.h"
#include "shell/screen.h"
#include "shell/screenregistry.h"
#include "shell/scriptedplatform.h"
#include "store/session.h"
#include "store/summary.h"
#include "store/table.h"
#include "weekgrid/gridpages.h"
#include "weekgrid/gridtexts.h"
#include "weekgrid/quickentrybox.h"
#include "weekgrid/summarypages.h"
#include "weekgrid/weekgridwidget.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;
using namespace ordavia::locks;

namespace {

const QString kSomsak = u"สมศักดิ์"_s;
const QString kTotalBox[3] = {u"teacherTotal"_s, u"classTotal"_s, u"roomTotal"_s};
const QString kNoteBox[3] = {u"noteTeacher"_s, u"noteClass"_s, u"noteRoom"_s};

int indexOf(const QString& code) { return (code.at(0).digitValue() - 1) * 14 + code.mid(1).toInt(); }

void typeThai(QWidget* box, const QString& text) {
    QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(box, &typed);
}

void keyAtFocus(QWidget* screen, Qt::Key key) {
    QWidget* at = QApplication::focusWidget();
    QTest::keyClick(at && at->window() == screen ? at : screen, key);
}

void clickBox(WeekGridWidget* grid, int row, int index) {
    QTest::mouseClick(grid, Qt::LeftButton, {}, grid->boxRect(row, index).center());
}

QLineEdit* lineBox(QWidget* dialog, int n) { return dialog->findChild<QLineEdit*>(u"line%1"_s.arg(n)); }

// Types `text` into line n of the dialog over what it held; the focus stays
// there unless the text fills the box.
void typeLine(QWidget* dialog, int n, const QString& text) {
    QLineEdit* box = lineBox(dialog, n);
    box->setFocus();
    box->selectAll();
    typeThai(box, text);
}

// A lock of the kind as the other computer writes it.
QString lockText(Owner owner, const QString& subject, const QString& line2, const QString& line3,
                 const QString& name = kSomsak) {
    const QChar kind = lockKind(owner).kind;
    return slotText(subject, line2, line3, kind, owner == Owner::Teacher ? name : line2);
}

}  // namespace

class TestLockScreens : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void addWritesTheLock_data();
    void addWritesTheLock();
    void editTakesThePresentNameAndDeleteEmpties_data() { addKindRows(); }
    void editTakesThePresentNameAndDeleteEmpties();
    void blankSubjectKeepsTheDialogOpen_data() { addKindRows(); }
    void blankSubjectKeepsTheDialogOpen();
    void freeLines_data();
    void freeLines();
    void linesTakeThaiCharactersOnly();
    void refusedLineThenKey_data();
    void refusedLineThenKey();
    void foreignKindOffersNothing_data();
    void foreignKindOffersNothing();
    void rememberedLinesCarryOver();
    void otherMachineChangedTheSlot_data() { addKindRows(); }
    void otherMachineChangedTheSlot();
    void otherMachineDeletedTheOwner_data() { addKindRows(); }
    void otherMachineDeletedTheOwner();
    void move_data();
    void move();
    void noteRefusedAfterAnotherLock_data() { addKindRows(); }
    void noteRefusedAfterAnotherLock();
    void quickEntry_data();
    void quickEntry();
    void dialogCaptions_data();
    void dialogCaptions();
    void slotEditorDoorOpensTheGrid_data() { addKindRows(); }
    void slotEditorDoorOpensTheGrid();
    void gridButtonsAndMenuCodes_data() { addKindRows(); }
    void gridButtonsAndMenuCodes();

private:
    // The grid of the kind on `code`, as a menu action whose work areas have
    // just been opened and then put on that owner.
    std::unique_ptr<LockGrid> openGrid(Owner owner, const QString& code);
    // Clicks the cell and runs `act` on the dialog it opens; a dialog that
    // `act` leaves open is closed afterwards, and reported.
    bool inDialog(LockGrid& grid, const QString& code, const std::function<void(QWidget*)>& act);

    std::unique_ptr<ArrangeFixture> m_f;
    ScriptedPlatform* m_platform = nullptr;
};

void TestLockScreens::init() {
    m_f.reset();
    m_f = std::make_unique<ArrangeFixture>();
    m_platform = &ScriptedPlatform::install();
}

void TestLockScreens::cleanup() { clearScreens(); }

std::unique_ptr<LockGrid> TestLockScreens::openGrid(Owner owner, const QString& code) {
    m_f->arrange(u"0401"_s, u"ม.1/2"_s, u"222"_s, u"101"_s);
    area(ownerTable(owner)).go(m_f->recnoOf(owner, code));
    auto grid = std::make_unique<LockGrid>(lockKind(owner));
    grid->show();
    if (!QTest::qWaitForWindowActive(grid.get())) qWarning("lock grid not shown");
    return grid;
}

bool TestLockScreens::inDialog(LockGrid& grid, const QString& code, const std::function<void(QWidget*)>& act) {
    bool reached = false;
    bool leftOpen = false;
    m_platform->onNextScreen([&](QWidget* s) {
        reached = true;
        if (!QTest::qWaitForWindowActive(s)) qWarning("dialog not active");
        // Every screen fits a desktop of 1024 by 768.
        if (auto* screen = qobject_cast<Screen*>(s); screen && screen->scrolls()) {
            qWarning("the dialog scrolls");
            leftOpen = true;
        }
        act(s);
        if (s->isVisible()) {
            leftOpen = true;
            static_cast<QDialog*>(s)->done(QDialog::Rejected);
        }
    });
    clickBox(grid.grid(), 0, indexOf(code));
    if (!reached) qWarning("no dialog opened");
    return reached && !leftOpen;
}

void TestLockScreens::addWritesTheLock_data() {
    QTest::addColumn<int>("owner");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("tooltip");  // of the cell's middle box
    const QString meeting = u"ประชุม"_s;
    QTest::newRow("teacher, subject alone")
        << int(Owner::Teacher) << u"0401"_s << QStringList{meeting} << slotText(meeting, {}, {}, u'1', kSomsak)
        << u"สมศักดิ์ = ประชุม =  =  (Lock ครู)"_s;
    // ประสิทธิ์ศักดิ์ชัย: 18 characters, the first 13 stored.
    QTest::newRow("teacher, long first name cut")
        << int(Owner::Teacher) << u"0502"_s << QStringList{meeting, u"ชั้นว่าง"_s, u"ห้องว่าง"_s}
        << slotText(meeting, u"ชั้นว่าง"_s, u"ห้องว่าง"_s, u'1', u"ประสิทธิ์ศักด"_s)
        << u"ประสิทธิ์ศักดิ์ชัย = ประชุม = ชั้นว่าง = ห้องว่าง (Lock ครู)"_s;
    QTest::newRow("class group, subject alone")
        << int(Owner::Class) << u"ม.1/2"_s << QStringList{meeting} << slotText(meeting, {}, {}, u'2', {})
        << u"ม.1/2 = ประชุม =  =  (Lock นักเรียน)"_s;
    QTest::newRow("class group, all lines")
        << int(Owner::Class) << u"ม.1/2"_s << QStringList{u"ลูกเสือ"_s, u" 0401"_s, u"สนาม"_s}
        << slotText(u"ลูกเสือ"_s, u" 0401"_s, u"สนาม"_s, u'2', u" 0401"_s)
        << u"ม.1/2 = ลูกเสือ = 0401 = สนาม (Lock นักเรียน)"_s;
    QTest::newRow("room, subject alone") << int(Owner::Room) << u"222"_s << QStringList{meeting}
                                         << slotText(meeting, {}, {}, u'3', {})
                                         << u"222 = ประชุม =  =  (Lock ห้องเรียน)"_s;
    QTest::newRow("room, all lines") << int(Owner::Room) << u"222"_s << QStringList{u"ซ่อม"_s, u"ช่างไฟ"_s, u"ม.1/"_s}
                                     << slotText(u"ซ่อม"_s, u"ช่างไฟ"_s, u"ม.1/"_s, u'3', u"ช่างไฟ"_s)
                                     << u"222 = ซ่อม = ช่างไฟ = ม.1/ (Lock ห้องเรียน)"_s;
}

// An add stores the slot text of the kind and the owner's summaries as the
// routine makes them; the grid shows the lock red at once, the total one up.
void TestLockScreens::addWritesTheLock() {
    QFETCH(int, owner);
    QFETCH(QString, code);
    QFETCH(QStringList, lines);
    QFETCH(QString, expected);
    QFETCH(QString, tooltip);
    const Owner o = Owner(owner);
    auto grid = openGrid(o, code);
    QVERIFY(inDialog(*grid, u"203"_s, [&](QWidget* d) {
        QCOMPARE(d->objectName(), lockKind(o).dialogCode);
        for (qsizetype n = 0; n < lines.size(); ++n) typeLine(d, int(n) + 1, lines[n]);
        keyAtFocus(d, Qt::Key_F5);
    }));
    QCOMPARE(m_platform->texts(), QStringList());
    QCOMPARE(m_f->storedSlot(o, code, u"203"_s), expected);
    if (o != Owner::Room) {
        QCOMPARE(m_f->storedSummaries(o, code), m_f->routineSummaries(o, code));
        QCOMPARE(m_f->stored(o, code, o == Owner::Teacher ? u"sumte"_s : u"sumst"_s), u"1 "_s);
    }
    QCOMPARE(grid->grid()->box(0, indexOf(u"203"_s)).text, expected.left(9));
    for (int b = 0; b < 3; ++b) QCOMPARE(grid->grid()->box(b, indexOf(u"203"_s)).fore, QColor(255, 0, 0));
    QCOMPARE(grid->grid()->box(1, indexOf(u"203"_s)).tooltip, tooltip);
    QCOMPARE(grid->findChild<QLineEdit*>(kTotalBox[owner])->text(), u"1"_s);
}

// An edit that changes no line writes the slot anew with the name as stored
// now; a delete asks nothing and leaves 41 blanks, the summaries following.
void TestLockScreens::editTakesThePresentNameAndDeleteEmpties() {
    QFETCH(int, owner);
    const Owner o = Owner(owner);
    const LockCase c = lockCase(o);
    m_f->putSlot(o, c.code, u"305"_s, lockText(o, u"ประชุม"_s, u"ก"_s, u"ข"_s, u"ชื่อเดิม"_s));
    auto grid = openGrid(o, c.code);
    QVERIFY(inDialog(*grid, u"305"_s, [&](QWidget* d) {
        QCOMPARE(lineBox(d, 1)->text(), u"ประชุม"_s);
        QVERIFY(!d->findChild<QPushButton*>(u"add"_s)->isVisible());
        keyAtFocus(d, Qt::Key_F7);
    }));
    QCOMPARE(m_f->storedSlot(o, c.code, u"305"_s), lockText(o, u"ประชุม"_s, u"ก"_s, u"ข"_s));
    if (o != Owner::Room) QCOMPARE(m_f->storedSummaries(o, c.code), m_f->routineSummaries(o, c.code));

    QVERIFY(inDialog(*grid, u"305"_s, [&](QWidget* d) { keyAtFocus(d, Qt::Key_F6); }));
    QCOMPARE(m_platform->texts(), QStringList());
    QCOMPARE(m_f->storedSlot(o, c.code, u"305"_s), blankSlot());
    if (o != Owner::Room) {
        QCOMPARE(m_f->storedSummaries(o, c.code), m_f->routineSummaries(o, c.code));
        QCOMPARE(m_f->stored(o, c.code, o == Owner::Teacher ? u"sumte"_s : u"sumst"_s), u"0 "_s);
    }
    QCOMPARE(grid->findChild<QLineEdit*>(kTotalBox[owner])->text(), u"0"_s);
}

// Right after the grid opened the lines are blank: F5 refuses, the dialog
// stays open; so does an edit whose subject line was blanked.
void TestLockScreens::blankSubjectKeepsTheDialogOpen() {
    QFETCH(int, owner);
    const Owner o = Owner(owner);
    const LockCase c = lockCase(o);
    m_f->putSlot(o, c.code, u"305"_s, lockText(o, u"ประชุม"_s, {}, {}));
    auto grid = openGrid(o, c.code);
    QVERIFY(inDialog(*grid, u"101"_s, [&](QWidget* d) {
        QCOMPARE(lineBox(d, 1)->text(), QString());
        keyAtFocus(d, Qt::Key_F5);
        QVERIFY(d->isVisible());
        QTest::keyClick(d, Qt::Key_Escape);
    }));
    QVERIFY(inDialog(*grid, u"305"_s, [&](QWidget* d) {
        lineBox(d, 1)->clear();
        keyAtFocus(d, Qt::Key_F7);
        QVERIFY(d->isVisible());
        QTest::keyClick(d, Qt::Key_Escape);
    }));
    QCOMPARE(m_platform->texts(), (QStringList{locktext::kBlankSubjectAdd.text, locktext::kBlankSubjectEdit.text}));
    QCOMPARE(m_platform->messages.at(0).title, u"ข้อมูลไม่ถูกต้อง"_s);
    QCOMPARE(m_platform->messages.at(0).icon, Icon::Stop);
    QCOMPARE(m_f->storedSlot(o, c.code, u"101"_s), blankSlot());
    QCOMPARE(m_f->storedSlot(o, c.code, u"305"_s), lockText(o, u"ประชุม"_s, {}, {}));
}

void TestLockScreens::freeLines_data() {
    QTest::addColumn<int>("owner");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("deleted");  // a record of the party deleted first, by its code
    const int t = int(Owner::Teacher), s = int(Owner::Class), r = int(Owner::Room);
    QTest::newRow("teacher: a class code") << t << 2 << u"ม.1/2"_s << true << QString();
    QTest::newRow("teacher: a class code after a blank") << t << 2 << u" ม.1/2"_s << false << QString();
    QTest::newRow("teacher: a room code") << t << 3 << u"222"_s << true << QString();
    QTest::newRow("teacher: a deleted room's code") << t << 3 << u"333"_s << false << u"333"_s;
    QTest::newRow("class: a teacher code in the first 4") << s << 2 << u"0401ครู"_s << true << QString();
    QTest::newRow("class: a teacher code after a blank") << s << 2 << u" 0401"_s << false << QString();
    QTest::newRow("class: a room code in all 9") << s << 3 << u"222"_s << true << QString();
    QTest::newRow("room: a teacher code") << r << 2 << u"0401"_s << true << QString();
    QTest::newRow("room: a class code") << r << 3 << u"ม.1/2"_s << true << QString();
    QTest::newRow("room: a class code's first characters") << r << 3 << u"ม.1/"_s << false << QString();
    QTest::newRow("room: a deleted class group's code") << r << 3 << u"ม.2/1"_s << false << u"ม.2/1"_s;
}

// Leaving a line tests it against the real codes of its party: a match shows
// that dialog's own message, blanks the line and the dialog goes on; the
// line is remembered either way.
void TestLockScreens::freeLines() {
    QFETCH(int, owner);
    QFETCH(int, line);
    QFETCH(QString, text);
    QFETCH(bool, refused);
    QFETCH(QString, deleted);
    const Owner o = Owner(owner);
    const LockKind& k = lockKind(o);
    if (!deleted.isEmpty()) m_f->remove(*k.lines[line - 1].party, deleted);
    auto grid = openGrid(o, lockCase(o).code);
    QVERIFY(inDialog(*grid, u"101"_s, [&](QWidget* d) {
        typeLine(d, line, text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(lineBox(d, line)->text(), refused ? QString() : text);
        QVERIFY(d->isVisible());
        QTest::keyClick(d, Qt::Key_Escape);
    }));
    if (refused) {
        QCOMPARE(m_platform->messages.size(), 1);
        QCOMPARE(m_platform->messages.at(0).text, k.lines[line - 1].refusal.text);
        QCOMPARE(m_platform->messages.at(0).title, u"ข้อมูลตรงกัน"_s);
        QCOMPARE(m_platform->messages.at(0).icon, Icon::Stop);
    } else {
        QCOMPARE(m_platform->texts(), QStringList());
    }
    QCOMPARE(session().dta(33 + line).toString(), pad(refused ? QString() : text, 9));
}

// A line takes nine characters, and none that Windows-874 cannot hold: such a
// character is refused at the box and never reaches the slot.
void TestLockScreens::linesTakeThaiCharactersOnly() {
    auto grid = openGrid(Owner::Teacher, u"0401"_s);
    QVERIFY(inDialog(*grid, u"101"_s, [&](QWidget* d) {
        QCOMPARE(lineBox(d, 1)->maxLength(), 9);
        typeLine(d, 1, u"ประชุม"_s);
        typeThai(lineBox(d, 1), u"中"_s);
        QCOMPARE(lineBox(d, 1)->text(), u"ประชุม"_s);
        keyAtFocus(d, Qt::Key_F5);
    }));
    QCOMPARE(m_platform->messages.size(), 1);
    QCOMPARE(m_platform->messages.at(0).title, u"คีย์อักษรนี้ไม่ได้"_s);
    QCOMPARE(m_f->storedSlot(Owner::Teacher, u"0401"_s, u"101"_s), slotText(u"ประชุม"_s, {}, {}, u'1', kSomsak));
}

void TestLockScreens::refusedLineThenKey_data() {
    QTest::addColumn<int>("owner");
    QTest::addColumn<bool>("add");
    for (Owner o : {Owner::Teacher, Owner::Class, Owner::Room}) {
        const QString name = o == Owner::Teacher ? u"teacher"_s : o == Owner::Class ? u"class group"_s : u"room"_s;
        QTest::newRow(qPrintable(name + u", F5"_s)) << int(o) << true;
        QTest::newRow(qPrintable(name + u", Esc"_s)) << int(o) << false;
    }
}

// A key pressed while a refused line holds the focus first shows the
// refusal, then acts with the line blank: F5 adds, Esc closes writing nothing.
void TestLockScreens::refusedLineThenKey() {
    QFETCH(int, owner);
    QFETCH(bool, add);
    const Owner o = Owner(owner);
    const LockCase c = lockCase(o);
    auto grid = openGrid(o, c.code);
    QVERIFY(inDialog(*grid, u"101"_s, [&](QWidget* d) {
        typeLine(d, 1, u"ประชุม"_s);
        typeLine(d, 3, u"เวร"_s);
        typeLine(d, 2, c.line2Code);
        keyAtFocus(d, add ? Qt::Key_F5 : Qt::Key_Escape);
    }));
    QCOMPARE(m_platform->texts(), QStringList{lockKind(o).lines[1].refusal.text});
    QCOMPARE(m_f->storedSlot(o, c.code, u"101"_s), add ? lockText(o, u"ประชุม"_s, {}, u"เวร"_s) : blankSlot());
    QCOMPARE(session().dta(35).toString(), pad({}, 9));
}

void TestLockScreens::foreignKindOffersNothing_data() {
    QTest::addColumn<int>("owner");
    QTest::addColumn<QChar>("kind");
    QTest::addColumn<QString>("label");
    const int t = int(Owner::Teacher), s = int(Owner::Class), r = int(Owner::Room);
    QTest::newRow("teacher, teacher with class") << t << QChar(u'4') << u"Lock คาบครู-นักเรียน"_s;
    QTest::newRow("teacher, teacher with room") << t << QChar(u'5') << u"Lock คาบครู-ห้องเรียน"_s;
    QTest::newRow("teacher, lesson") << t << QChar(u'7') << u"จัดตารางสอน"_s;
    QTest::newRow("class, teacher with class") << s << QChar(u'4') << u"Lock คาบครู-นักเรียน"_s;
    QTest::newRow("class, class with room") << s << QChar(u'6') << u"Lock คาบนักเรียน-ห้องเรียน"_s;
    QTest::newRow("class, lesson") << s << QChar(u'7') << u"จัดตารางสอน"_s;
    QTest::newRow("room, teacher with room") << r << QChar(u'5') << u"Lock คาบครู-ห้องเรียน"_s;
    QTest::newRow("room, class with room") << r << QChar(u'6') << u"Lock นักเรียน-ห้องเรียน"_s;
    QTest::newRow("room, lesson") << r << QChar(u'7') << u"จัดตารางสอน"_s;
    QTest::newRow("teacher, a kind no teacher slot holds") << t << QChar(u'9') << QString();
}

// A slot of another kind is shown with its kind and offers only closing:
// the disabled buttons tell why, F2 and F5-F7 do nothing, the lines are
// read-only and raise no refusal.
void TestLockScreens::foreignKindOffersNothing() {
    QFETCH(int, owner);
    QFETCH(QChar, kind);
    QFETCH(QString, label);
    const Owner o = Owner(owner);
    const LockCase c = lockCase(o);
    const LockKind& k = lockKind(o);
    const QString slot = slotText(u"ค21101"_s, c.line2Code, c.line3Code, kind, kSomsak);
    m_f->putSlot(o, c.code, u"410"_s, slot);
    auto grid = openGrid(o, c.code);
    QCOMPARE(grid->grid()->box(0, indexOf(u"410"_s)).fore, QColor(0, 0, 160));
    QVERIFY(inDialog(*grid, u"410"_s, [&](QWidget* d) {
        const QString shownOwner = o == Owner::Teacher ? kSomsak : c.code;
        QCOMPARE(d->findChild<QLabel*>(u"existingHeading"_s)->text(),
                 label.isEmpty() ? QString() : shownOwner + u" > "_s + label);
        QCOMPARE(d->findChild<QLabel*>(u"shown1"_s)->text(), pad(u"ค21101"_s, 9));
        QVERIFY(!d->findChild<QPushButton*>(u"add"_s)->isVisible());
        const QString names[3] = {u"delete"_s, u"edit"_s, u"move"_s};
        for (int b = 0; b < 3; ++b) {
            auto* button = d->findChild<QPushButton*>(names[b]);
            QVERIFY(button->isVisible());
            QVERIFY(!button->isEnabled());
            QCOMPARE(button->toolTip(), k.notOwnTooltips[b]);
        }
        for (int n = 1; n <= 3; ++n) {
            QVERIFY(lineBox(d, n)->isReadOnly());
            QCOMPARE(lineBox(d, n)->text(), QString());
        }
        for (Qt::Key key : {Qt::Key_F2, Qt::Key_F5, Qt::Key_F6, Qt::Key_F7}) keyAtFocus(d, key);
        QVERIFY(d->isVisible());
        QTest::keyClick(d, Qt::Key_Escape);
    }));
    QCOMPARE(m_platform->texts(), QStringList());
    QCOMPARE(m_f->storedSlot(o, c.code, u"410"_s), slot);
}

// The lines last left carry from dialog to dialog, also after a cancelled
// dialog and after a search pick of another teacher; a new opening of the
// grid starts blank again.
void TestLockScreens::rememberedLinesCarryOver() {
    auto grid = openGrid(Owner::Teacher, u"0401"_s);
    QVERIFY(inDialog(*grid, u"101"_s, [&](QWidget* d) {
        typeLine(d, 1, u"ประชุม"_s);
        typeLine(d, 2, u"ชั้นว่าง"_s);
        typeLine(d, 3, u"ห้องว่าง"_s);
        keyAtFocus(d, Qt::Key_F5);
    }));
    QVERIFY(inDialog(*grid, u"102"_s, [&](QWidget* d) {
        QCOMPARE(lineBox(d, 1)->text(), u"ประชุม"_s);
        QCOMPARE(lineBox(d, 3)->text(), u"ห้องว่าง"_s);
        typeLine(d, 2, u"ทุกชั้น"_s);
        QTest::keyClick(d, Qt::Key_Escape);
    }));
    QCOMPARE(m_f->storedSlot(Owner::Teacher, u"0401"_s, u"102"_s), blankSlot());

    // The search: pick the other teacher by first name.
    bool picked = false;
    m_platform->onNextScreen([&picked](QWidget* s) {
        auto* popup = qobject_cast<masters::SearchPopup*>(s);
        if (!popup) return;
        typeThai(popup->box(1), u"ประสิทธิ์"_s);
        popup->grid()->setFocus();
        QTest::keyClick(popup->grid(), Qt::Key_Return);
        picked = !popup->isVisible();
    });
    // The offscreen platform gives the focus back to no window when a dialog closes.
    grid->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(grid.get()));
    QTest::keyClick(grid.get(), Qt::Key_F3);
    QCOMPARE(m_platform->texts(), QStringList());
    QVERIFY(picked);
    QCOMPARE(grid->findChild<QLineEdit*>(u"teacherCode"_s)->text(), u"0502"_s);
    QCOMPARE(session().dta(32).toInt(), 0);
    QVERIFY(inDialog(*grid, u"103"_s, [&](QWidget* d) {
        QCOMPARE(lineBox(d, 1)->text(), u"ประชุม"_s);
        QCOMPARE(lineBox(d, 2)->text(), u"ทุกชั้น"_s);
        QTest::keyClick(d, Qt::Key_Escape);
    }));
    grid.reset();

    auto again = openGrid(Owner::Teacher, u"0401"_s);
    QVERIFY(inDialog(*again, u"104"_s, [&](QWidget* d) {
        for (int n = 1; n <= 3; ++n) QCOMPARE(lineBox(d, n)->text(), QString());
        QTest::keyClick(d, Qt::Key_Escape);
    }));
}

// The other computer fills the slot after the dialog read it: the add is
// refused with the changed message once the write has ended, and the slot
// keeps what the other computer stored.
void TestLockScreens::otherMachineChangedTheSlot() {
    QFETCH(int, owner);
    const Owner o = Owner(owner);
    const LockCase c = lockCase(o);
    const QString theirs = lockText(o, u"ของเขา"_s, {}, {});
    auto grid = openGrid(o, c.code);
    QVERIFY(inDialog(*grid, u"110"_s, [&](QWidget* d) {
        typeLine(d, 1, u"ของเรา"_s);
        m_f->putSlot(o, c.code, u"110"_s, theirs);
        keyAtFocus(d, Qt::Key_F5);
    }));
    QCOMPARE(m_platform->messages.size(), 1);
    QCOMPARE(m_platform->messages.at(0).text, lockKind(o).changed[0].text);
    QCOMPARE(m_platform->messages.at(0).title, u"เพิ่ม Lock คาบไม่ได้"_s);
    QCOMPARE(m_platform->messages.at(0).icon, Icon::Warning);
    QCOMPARE(m_f->storedSlot(o, c.code, u"110"_s), theirs);
    QCOMPARE(grid->grid()->box(0, indexOf(u"110"_s)).text, pad(u"ของเขา"_s, 9));
}

// The other computer deletes the owner: the write is refused, and the dialog
// leaves the owner that follows it in order current.
void TestLockScreens::otherMachineDeletedTheOwner() {
    QFETCH(int, owner);
    const Owner o = Owner(owner);
    const LockCase c = lockCase(o);
    const int next = m_f->recnoOf(o, c.next);
    const int gone = m_f->recnoOf(o, c.code);
    auto grid = openGrid(o, c.code);
    QVERIFY(inDialog(*grid, u"110"_s, [&](QWidget* d) {
        typeLine(d, 1, u"ประชุม"_s);
        m_f->remove(o, c.code);
        keyAtFocus(d, Qt::Key_F5);
    }));
    QCOMPARE(m_platform->texts(), QStringList{lockKind(o).deleted.text});
    QCOMPARE(m_platform->messages.at(0).icon, Icon::Stop);
    QCOMPARE(m_f->storedAt(o, gone, tableLetter(o) + u"110"_s), blankSlot());
    QCOMPARE(area(ownerTable(o)).recno(), next);
    QCOMPARE(grid->findChild<QLineEdit*>(o == Owner::Teacher ? u"teacherCode"_s
                                         : o == Owner::Class ? u"classCode"_s
                                                             : u"roomCode"_s)
                 ->text(),
             pad(c.next, o == Owner::Teacher ? 4 : 9));
}

void TestLockScreens::move_data() {
    QTest::addColumn<int>("owner");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("before");  // what the other computer does once the move is shown
    for (Owner o : {Owner::Teacher, Owner::Class, Owner::Room}) {
        const QString name = o == Owner::Teacher ? u"teacher"_s : o == Owner::Class ? u"class group"_s : u"room"_s;
        QTest::newRow(qPrintable(name + u": to an empty cell"_s)) << int(o) << u"306"_s << QString();
        QTest::newRow(qPrintable(name + u": onto itself"_s)) << int(o) << u"305"_s << QString();
        QTest::newRow(qPrintable(name + u": onto a busy cell"_s)) << int(o) << u"410"_s << QString();
        QTest::newRow(qPrintable(name + u": edited meanwhile"_s)) << int(o) << u"306"_s << u"edit"_s;
        QTest::newRow(qPrintable(name + u": no longer a lock"_s)) << int(o) << u"306"_s << u"replace"_s;
    }
}

// The move from the dialog's F2: one click, then the screen closes. A
// target that is not empty, the source cell included, is refused; so is a
// source another user changed meanwhile; an empty cell takes the text
// unchanged with the summaries. A source that is no longer a lock when the
// move would show is refused before anything is drawn.
void TestLockScreens::move() {
    QFETCH(int, owner);
    QFETCH(QString, target);
    QFETCH(QString, before);
    const Owner o = Owner(owner);
    const LockCase c = lockCase(o);
    const LockKind& k = lockKind(o);
    const QString lock = lockText(o, u"ประชุม"_s, u"ก"_s, u"ข"_s);
    const QString edited = lockText(o, u"อบรม"_s, u"ก"_s, u"ข"_s);
    const QString lesson = slotText(u"ค21101"_s, c.line2Code, c.line3Code, u'7', kSomsak);
    m_f->putSlot(o, c.code, u"305"_s, lock);
    m_f->putSlot(o, c.code, u"410"_s, lesson);
    auto grid = openGrid(o, c.code);
    bool moveShown = false;
    QVERIFY(inDialog(*grid, u"305"_s, [&](QWidget* d) {
        if (before == u"replace"_s) m_f->putSlot(o, c.code, u"305"_s, lesson);
        m_platform->onNextScreen([&](QWidget* s) {
            auto* mover = qobject_cast<LockMove*>(s);
            if (!mover) return;
            moveShown = true;
            QVERIFY(!mover->scrolls());
            QCOMPARE(s->windowTitle(), k.moveTitle);
            const BoxView& source = mover->grid()->box(1, indexOf(u"305"_s));
            QCOMPARE(source.back, QColor(128, 255, 255));
            QCOMPARE(source.tooltip, u"คาบที่จะย้าย"_s);
            QCOMPARE(source.text, pad(u"ก"_s, 9));
            // The advice lines in the order each move words them.
            const QString form = u"- ฟอร์มนี้ต้องการแสดง 7 วันวันละ 14 คาบ ข้อความบางส่วนอาจถูกซ่อน แต่ข้อมูลจริงยังคงเหมือนเดิม"_s;
            const QString click = u"- คลิกซ้าย  ช่องวัน/คาบ พื้นที่สี%1ว่าง ไม่มีตีวอักษร เพื่อย้าย คาบ"_s;
            const QStringList advice = o == Owner::Teacher ? QStringList{click.arg(u"เขียว"_s), form}
                                       : o == Owner::Class ? QStringList{click.arg(u"ชมพู"_s), form}
                                                           : QStringList{form, click.arg(u"เหลือง"_s)};
            QStringList lines;
            for (QLabel* l : s->findChildren<QLabel*>())
                if (l->text().startsWith(u"- "_s)) lines << l->text();
            QCOMPARE(lines, advice);
            if (before == u"edit"_s) m_f->putSlot(o, c.code, u"305"_s, edited);
            clickBox(mover->grid(), 2, indexOf(target));
            QVERIFY(!s->isVisible());
        });
        keyAtFocus(d, Qt::Key_F2);
    }));
    const QString source = m_f->storedSlot(o, c.code, u"305"_s);
    const QString at = m_f->storedSlot(o, c.code, target);
    if (before == u"replace"_s) {
        QVERIFY(!moveShown);
        QCOMPARE(m_platform->texts(), QStringList{k.notALock.text});
        QCOMPARE(m_platform->messages.at(0).icon, Icon::Information);
        QCOMPARE(source, lesson);
        return;
    }
    QVERIFY(moveShown);
    if (before == u"edit"_s) {
        QCOMPARE(m_platform->texts(), QStringList{locktext::kSourceChanged.text});
        QCOMPARE(source, edited);
        QCOMPARE(at, blankSlot());
    } else if (target == u"306"_s) {
        QCOMPARE(m_platform->texts(), QStringList());
        QCOMPARE(source, blankSlot());
        QCOMPARE(at, lock);
        if (o != Owner::Room) QCOMPARE(m_f->storedSummaries(o, c.code), m_f->routineSummaries(o, c.code));
        QCOMPARE(grid->grid()->box(0, indexOf(u"306"_s)).fore, QColor(255, 0, 0));
        QCOMPARE(grid->findChild<QLineEdit*>(kTotalBox[owner])->text(), u"2"_s);
    } else {
        QCOMPARE(m_platform->texts(), QStringList{k.targetBusy.text});
        QCOMPARE(m_platform->messages.at(0).title, u"ย้ายคาบไม่ได้"_s);
        QCOMPARE(m_platform->messages.at(0).icon, Icon::Information);
        QCOMPARE(source, lock);
        QCOMPARE(m_f->storedSlot(o, c.code, u"410"_s), lesson);
    }
}

// Leaving the note, typed on or not, is refused once the other computer has
// written a lock of the owner since the grid read it.
void TestLockScreens::noteRefusedAfterAnotherLock() {
    QFETCH(int, owner);
    const Owner o = Owner(owner);
    const LockCase c = lockCase(o);
    auto grid = openGrid(o, c.code);
    grid->pages()->showPage(o == Owner::Teacher ? 2 : o == Owner::Class ? 1 : 0);
    auto* note = grid->findChild<QLineEdit*>(kNoteBox[owner]);
    note->setFocus();
    QVERIFY(note->hasFocus());
    m_f->putSlot(o, c.code, u"501"_s, lockText(o, u"ของเขา"_s, {}, {}));
    grid->findChild<QPushButton*>(u"search"_s)->setFocus();
    QCOMPARE(m_platform->texts(), QStringList{gridtext::kNoteConflict.text});
    QCOMPARE(m_f->stored(o, c.code, noteField(o)), pad({}, 110));
}

void TestLockScreens::quickEntry_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("opened");  // the dialog's cell, none when nothing opens
    QTest::newRow("11") << u"11"_s << u"101"_s;
    QTest::newRow("101") << u"101"_s << u"101"_s;
    QTest::newRow("714") << u"714"_s << u"714"_s;
    QTest::newRow("715") << u"715"_s << QString();
    QTest::newRow("80") << u"80"_s << QString();
    QTest::newRow("10") << u"10"_s << QString();
}

// A typed day and period opens the dialog of that cell as a click does.
void TestLockScreens::quickEntry() {
    QFETCH(QString, typed);
    QFETCH(QString, opened);
    auto grid = openGrid(Owner::Teacher, u"0401"_s);
    session().dta(37) = QString();
    QString shown;
    m_platform->onNextScreen([&shown](QWidget* s) {
        shown = s->objectName() + u" "_s + session().dta(37).toString();
        static_cast<QDialog*>(s)->done(QDialog::Rejected);
    });
    QTest::keyClicks(grid.get(), typed);
    if (grid->quickEntry()->active()) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::qWait(50);
    QCOMPARE(shown, opened.isEmpty() ? QString() : u"flockt1 "_s + opened);
}

void TestLockScreens::dialogCaptions_data() {
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("period");  // the week settings name period n "n"
    QTest::newRow("510") << u"510"_s << u"ศุกร์"_s << u"10"_s;
    QTest::newRow("105") << u"105"_s << u"จันทร์"_s << u"5"_s;
}

// Both panels of the dialog name the cell's day and period.
void TestLockScreens::dialogCaptions() {
    QFETCH(QString, cell);
    QFETCH(QString, day);
    QFETCH(QString, period);
    auto grid = openGrid(Owner::Room, u"222"_s);
    QVERIFY(inDialog(*grid, cell, [&](QWidget* d) {
        for (const QString& panel : {u"Shown"_s, u"New"_s}) {
            QCOMPARE(d->findChild<QLabel*>(u"day"_s + panel)->text(), day);
            QCOMPARE(d->findChild<QLabel*>(u"periodHeading"_s + panel)->text(), u"ชั่วโมงที่"_s);
            QCOMPARE(d->findChild<QLabel*>(u"period"_s + panel)->text(), period);
        }
        QCOMPARE(d->findChild<QLabel*>(u"existingHeading"_s)->text(), u"222 > ว่าง"_s);
        QCOMPARE(d->windowTitle(), QString());
        QTest::keyClick(d, Qt::Key_Escape);
    }));
}

// The slot editor's lock doors open the grid on the arranging screen's
// owner, whatever the work area stood on; the editor closes with the grid.
void TestLockScreens::slotEditorDoorOpensTheGrid() {
    QFETCH(int, owner);
    const Owner o = Owner(owner);
    registerLockTargets();
    // The user holds the right of every door.
    screenHooks().rightsGate = [] { return true; };
    m_f->arrange(u"0502"_s, u"ม.2/1"_s, u"333"_s, u"101"_s);
    const QString expected[3] = {u"0502"_s, pad(u"ม.2/1"_s, 9), pad(u"333"_s, 9)};
    const QString box[3] = {u"teacherCode"_s, u"classCode"_s, u"roomCode"_s};
    QString shown, name;
    bool editorClosed = false;
    m_platform->onNextScreen([&](QWidget* editor) {
        m_platform->onNextScreen([&](QWidget* s) {
            name = s->objectName();
            if (auto* b = s->findChild<QLineEdit*>(box[owner])) shown = b->text();
            QTest::keyClick(s, Qt::Key_Escape);
        });
        QTest::keyClick(editor, Qt::Key(Qt::Key_F2 + owner));
        editorClosed = !editor->isVisible();
    });
    arranging::fkv1::start(nullptr);
    QCOMPARE(name, lockKind(o).gridCode);
    QCOMPARE(shown, expected[owner]);
    QVERIFY(editorClosed);
}

// The grid's buttons and keys, and the menu codes and doors that open it.
void TestLockScreens::gridButtonsAndMenuCodes() {
    QFETCH(int, owner);
    const Owner o = Owner(owner);
    const LockKind& k = lockKind(o);
    registerLockTargets();
    QVERIFY(hasScreen(k.gridCode));
    QVERIFY(screenOpener(o == Owner::Teacher ? 301 : o == Owner::Class ? 303 : 305));
    auto grid = openGrid(o, lockCase(o).code);
    QCOMPARE(grid->windowTitle(), k.gridTitle);
    QVERIFY(!grid->scrolls());
    QVERIFY(QApplication::primaryScreen()->availableGeometry().contains(grid->frameGeometry()));
    auto* search = grid->findChild<QPushButton*>(u"search"_s);
    QCOMPARE(search->toolTip(), k.searchTooltip);
    QCOMPARE(grid->focusWidget(), search);
    auto* pages = grid->findChild<QTabWidget*>(u"pages"_s);
    QCOMPARE(pages->count(), o == Owner::Teacher ? 3 : o == Owner::Class ? 2 : 1);
    QCOMPARE(pages->tabText(pages->count() - 1),
             o == Owner::Room ? u"บันทึกท้ายตาราง/คำแนะนำ"_s
                              : u"บันทึกท้ายตาราง/คำแนะนำ ^%1"_s.arg(QChar(u'A' + pages->count() - 1)));
    // The check screen comes with the viewers: until then it says so.
    QTest::keyClick(grid.get(), Qt::Key_F4);
    QCOMPARE(m_platform->texts(), QStringList{u"หน้าจอ "_s + k.checkTooltip + u" ยังไม่มีในรุ่นนี้ จะมีในรุ่นต่อไป"_s});
    QCOMPARE(grid->focusWidget(), search);
    QVERIFY(grid->isVisible());
    QTest::keyClick(grid.get(), Qt::Key_Escape);
    QVERIFY(!grid->isVisible());
}

int main(int argc, char** argv) {
    // A desktop of 1024 by 768, where every screen must fit.
    QTemporaryDir dir;
    const QString config = dir.path() + u"/screen.json"_s;
    QFile f(config);
    if (!f.open(QIODevice::WriteOnly)) qFatal("no screen configuration");
    f.write(
        R"({"screens":[{"name":"desk","x":0,"y":0,"width":1024,"height":768,"logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]})");
    f.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config));
    QApplication app(argc, argv);
    TestLockScreens test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_lockscreens.moc"
