// The pair-lock screens driven as a user drives them, offscreen: the grid of
// both owners, the pair dialog and the move, a second connection standing
// for another computer. Where the three kinds behave alike, one table of
// cases runs over all three.
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <functional>
#include <memory>

#include "arrangefixture.h"
#include "arranging/sloteditorscreen.h"
#include "locks/lockstargets.h"
#include "locks/locktexts.h"
#include "locks/pairgrid.h"
#include "locks/pairrules.h"
#include "masters/searchpopup.h"
#include "paircases.h"
#include "shell/hooks.h"
#include "shell/screen.h"
#include "shell/screenregistry.h"
#include "shell/scriptedplatform.h"
#include "store/database.h"
#include "store/session.h"
#include "store/summary.h"
#include "store/table.h"
#include "support/desktop.h"
#include "support/screenfit.h"
#include "weekgrid/gridpages.h"
#include "weekgrid/quickentrybox.h"
#include "weekgrid/summarypages.h"
#include "weekgrid/weekgridwidget.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;
using namespace ordavia::locks;

namespace {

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

QLineEdit* box(QWidget* dialog, const QString& name) { return dialog->findChild<QLineEdit*>(name); }

void typeInto(QWidget* dialog, const QString& name, const QString& text) {
    QLineEdit* b = box(dialog, name);
    b->setFocus();
    b->selectAll();
    typeThai(b, text);
}

}  // namespace

class TestPairLocks : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void addFromTheGrid_data() { addPairKindRows(); }
    void addFromTheGrid();
    void longFirstNameCut_data();
    void longFirstNameCut();
    void otherKindsOnTheGrid_data();
    void otherKindsOnTheGrid();
    void blankSubjectAndRefusedFreeLine_data();
    void blankSubjectAndRefusedFreeLine();
    void freeLineTestMovesItsParty_data();
    void freeLineTestMovesItsParty();
    void rememberedLines_data() { addPairKindRows(); }
    void rememberedLines();
    void dialogTexts_data();
    void dialogTexts();
    void classSideActsOnAnotherTeacher();
    void changeFromEitherSide_data();
    void changeFromEitherSide();
    void partnerChangedMeanwhile_data();
    void partnerChangedMeanwhile();
    void addRefusedAfterTheOtherMachine_data();
    void addRefusedAfterTheOtherMachine();
    void moveThroughTheScreens_data();
    void searches_data();
    void searches();
    void viewerKeys_data();
    void viewerKeys();
    void moveThroughTheScreens();
    void moveRefusedByTheDialog_data();
    void moveRefusedByTheDialog();
    void moveTextsAndWrongSource_data();
    void moveTextsAndWrongSource();
    void notesSavedWithTheirCheck_data();
    void notesSavedWithTheirCheck();
    void quickEntry_data();
    void quickEntry();
    void quickEntryLeavesANote_data() { addPairKindRows(); }
    void quickEntryLeavesANote();
    void pagesAndNoteLabels_data();
    void pagesAndNoteLabels();
    void screensFit_data() { addPairKindRows(); }
    void screensFit();
    void slotEditorDoors_data();
    void slotEditorDoors();

private:
    std::unique_ptr<PairGrid> openGrid(QChar kind);
    bool inDialog(PairGrid& grid, int row, const QString& code, const std::function<void(QWidget*)>& act);

    std::unique_ptr<ArrangeFixture> m_f;
    ScriptedPlatform* m_platform = nullptr;
};

void TestPairLocks::init() {
    m_f.reset();
    m_f = std::make_unique<ArrangeFixture>();
    m_platform = &ScriptedPlatform::install();
}

void TestPairLocks::cleanup() { clearScreens(); }

std::unique_ptr<PairGrid> TestPairLocks::openGrid(QChar kind) {
    m_f->arrangeOn(u"0401"_s, u"ม.1/2"_s, u"222"_s, u"101"_s);
    auto grid = std::make_unique<PairGrid>(pairKind(kind));
    grid->show();
    if (!QTest::qWaitForWindowActive(grid.get())) qWarning("pair grid not shown");
    return grid;
}

bool TestPairLocks::inDialog(PairGrid& grid, int row, const QString& code, const std::function<void(QWidget*)>& act) {
    bool reached = false;
    bool leftOpen = false;
    m_platform->onNextScreen([&](QWidget* s) {
        reached = true;
        if (!QTest::qWaitForWindowActive(s)) qWarning("dialog not active");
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
    clickBox(grid.grid(), row, indexOf(code));
    if (!reached) qWarning("no dialog opened");
    return reached && !leftOpen;
}

// A click in either owner's row opens the same dialog; F5 writes both
// halves with both owners' summaries, and the grid shows both red.
void TestPairLocks::addFromTheGrid() {
    QFETCH(QChar, kind);
    const PairCase c = pairCase(kind);
    const PairKind& k = pairKind(kind);
    auto grid = openGrid(kind);
    QVERIFY(inDialog(*grid, int(c.owners[1]), u"203"_s, [&](QWidget* d) {
        QCOMPARE(d->objectName(), k.dialogCode);
        QVERIFY(d->findChild<QPushButton*>(u"add"_s)->isVisible());
        QVERIFY(!d->findChild<QPushButton*>(u"delete1"_s)->isVisible());
        QVERIFY(!box(d, u"subject2"_s)->isVisible());
        typeInto(d, u"subject1"_s, u"ประชุม"_s);
        typeInto(d, u"line1"_s, c.line);
        keyAtFocus(d, Qt::Key_F5);
    }));
    QCOMPARE(m_platform->texts(), QStringList());
    // Each cell's tooltip: its owner, the three parts of its half, the kind.
    const std::array<QString, 2> tooltips =
        kind == u'4'   ? std::array{u"สมศักดิ์ = ประชุม = ม.1/2 = ห้องA (Lock ครู-นักเรียน)"_s,
                                  u"ม.1/2 = ประชุม = สมศักดิ์ = ห้องA (Lock ครู-นักเรียน)"_s}
        : kind == u'5' ? std::array{u"สมศักดิ์ = ประชุม = ชุมนุม = 222 (Lock ครู-ห้องเรียน)"_s,
                                    u"222 = ประชุม = สมศักดิ์ = ชุมนุม (Lock ครู-ห้องเรียน)"_s}
                       : std::array{u"ม.1/2 = ประชุม = ครูพิเศษ = 222 (Lock นักเรียน-ห้องเรียน)"_s,
                                    u"222 = ประชุม = ครูพิเศษ = ม.1/2 (Lock นักเรียน-ห้องเรียน)"_s};
    if (k.sideOf(Owner::Room) >= 0) QCOMPARE(grid->findChild<QLineEdit*>(u"roomTotal"_s)->text(), u"1"_s);
    for (int s = 0; s < 2; ++s) {
        const Owner o = c.owners[s];
        QCOMPARE(grid->grid()->box(int(o), indexOf(u"203"_s)).tooltip, tooltips[s]);
        QCOMPARE(m_f->storedSlot(o, c.codes[s], u"203"_s), c.halves[s]);
        if (o != Owner::Room) QCOMPARE(m_f->storedSummaries(o, c.codes[s]), m_f->routineSummaries(o, c.codes[s]));
        const BoxView& shown = grid->grid()->box(int(o), indexOf(u"203"_s));
        QCOMPARE(shown.text, u"ประชุม"_s.leftJustified(9));
        QCOMPARE(shown.fore, QColor(255, 0, 0));
        QCOMPARE(shown.back, busyColour(o));
    }
    // The free line's row stays empty and has no place: a day shows the two
    // owners' rows, the first above the second.
    QCOMPARE(grid->grid()->box(int(k.freeLine), indexOf(u"203"_s)).text, QString());
    QVERIFY(grid->grid()->boxRect(int(k.freeLine), indexOf(u"203"_s)).isEmpty());
    QVERIFY(grid->grid()->boxRect(int(c.owners[0]), indexOf(u"203"_s)).bottom() <
            grid->grid()->boxRect(int(c.owners[1]), indexOf(u"203"_s)).top());
}

void TestPairLocks::longFirstNameCut_data() {
    QTest::addColumn<QChar>("kind");
    QTest::newRow("kind 4") << QChar(u'4');
    QTest::newRow("kind 5") << QChar(u'5');
}

// A teacher's first name of more than 13 characters stands cut to its first
// 13 in both halves.
void TestPairLocks::longFirstNameCut() {
    QFETCH(QChar, kind);
    const PairKind& k = pairKind(kind);
    m_f->arrangeOn(u"0502"_s, u"ม.1/2"_s, u"222"_s, u"101"_s);
    PairGrid grid(k);
    grid.show();
    QVERIFY(QTest::qWaitForWindowActive(&grid));
    bool done = false;
    m_platform->onNextScreen([&](QWidget* d) {
        typeInto(d, u"subject1"_s, u"ประชุม"_s);
        keyAtFocus(d, Qt::Key_F5);
        done = !d->isVisible();
        if (!done) static_cast<QDialog*>(d)->done(QDialog::Rejected);
    });
    clickBox(grid.grid(), 0, indexOf(u"203"_s));
    QVERIFY(done);
    const QString codes[3] = {u"0502"_s, u"ม.1/2"_s, u"222"_s};
    for (Owner o : k.owners) QCOMPARE(namePart(m_f->storedSlot(o, codes[int(o)], u"203"_s)), u"ประสิทธิ์ศักด"_s);
}

void TestPairLocks::otherKindsOnTheGrid_data() {
    QTest::addColumn<QChar>("kind");
    QTest::addColumn<QStringList>("others");  // a slot of another kind in each owner's row
    QTest::addColumn<QStringList>("tags");
    QTest::addColumn<QString>("elsewhere");  // a half of the kind that names another partner
    const QString teacher = u"สมศักดิ์"_s;
    QTest::newRow("kind 4") << QChar(u'4')
                            << QStringList{slotText(u"ชุมนุม"_s, u"-"_s, u"222"_s, u'5', teacher),
                                           slotText(u"ลูกเสือ"_s, u"ครูพิเศษ"_s, u"222"_s, u'6', u"ครูพิเศษ"_s)}
                            << QStringList{u"(Lock ครู-ห้องเรียน)"_s, u"(Lock นักเรียน-ห้องเรียน)"_s}
                            << slotText(u"ประชุม"_s, u"ม.2/1"_s, u"ห้องA"_s, u'4', teacher);
    QTest::newRow("kind 5") << QChar(u'5')
                            << QStringList{slotText(u"ประชุม"_s, u"ม.1/2"_s, u"ห้องA"_s, u'4', teacher),
                                           slotText(u"ลูกเสือ"_s, u"ครูพิเศษ"_s, u"ม.1/2"_s, u'6', u"ครูพิเศษ"_s)}
                            << QStringList{u"(Lock ครู-นักเรียน)"_s, u"(Lock นักเรียน-ห้องเรียน)"_s}
                            << slotText(u"ประชุม"_s, u"ชุมนุม"_s, u"333"_s, u'5', teacher);
    QTest::newRow("kind 6") << QChar(u'6')
                            << QStringList{slotText(u"ประชุม"_s, u"0401"_s, u"ห้องA"_s, u'4', teacher),
                                           slotText(u"ชุมนุม"_s, u"0401"_s, u"-"_s, u'5', teacher)}
                            << QStringList{u"(Lock ครู-นักเรียน)"_s, u"(Lock ครู-ห้องเรียน)"_s}
                            << slotText(u"ประชุม"_s, u"ครูพิเศษ"_s, u"333"_s, u'6', u"ครูพิเศษ"_s);
}

// Another kind in either row keeps the dark-blue text on its owner's busy
// colour with its kind's tooltip; a pair of the kind with another partner is
// red in its owner's row only, the other row showing what stands there.
void TestPairLocks::otherKindsOnTheGrid() {
    QFETCH(QChar, kind);
    QFETCH(QStringList, others);
    QFETCH(QStringList, tags);
    QFETCH(QString, elsewhere);
    const PairCase c = pairCase(kind);
    for (int s = 0; s < 2; ++s) m_f->putSlot(c.owners[s], c.codes[s], u"411"_s, others[s]);
    m_f->putSlot(c.owners[0], c.codes[0], u"412"_s, elsewhere);
    auto grid = openGrid(kind);
    for (int s = 0; s < 2; ++s) {
        const BoxView& b = grid->grid()->box(int(c.owners[s]), indexOf(u"411"_s));
        QCOMPARE(b.fore, QColor(0, 0, 160));
        QCOMPARE(b.back, busyColour(c.owners[s]));
        QVERIFY2(b.tooltip.endsWith(u" "_s + tags[s]), qPrintable(b.tooltip));
    }
    QCOMPARE(grid->grid()->box(int(c.owners[0]), indexOf(u"412"_s)).fore, QColor(255, 0, 0));
    const BoxView& free = grid->grid()->box(int(c.owners[1]), indexOf(u"412"_s));
    QCOMPARE(free.back, QColor(255, 255, 255));
    QCOMPARE(free.tooltip, QString());
}

void TestPairLocks::blankSubjectAndRefusedFreeLine_data() {
    QTest::addColumn<QChar>("kind");
    QTest::addColumn<QString>("realCode");  // typed as the free line
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("first");  // both halves, the free line blank
    QTest::addColumn<QString>("second");
    const QString s = u"ประชุม"_s;
    const QString name = u"สมศักดิ์"_s;
    QTest::newRow("kind 4, a room code") << QChar(u'4') << u"222"_s
                                         << u"        ชื่อห้องเรียน ห้ามตรงกับชื่อห้องในแฟ้มข้อมูลห้องเรียน (เพื่อไม่ให้ตรงกับชื่อห้องเรียน "
                                            "ควรคีย์อักษรว่างนำหน้าตามด้วย ชื่อห้องเรียน)"_s
                                         << slotText(s, u"ม.1/2"_s, {}, u'4', name)
                                         << slotText(s, u"0401"_s, {}, u'4', name);
    QTest::newRow("kind 5, a class code")
        << QChar(u'5') << u"ม.1/2"_s
        << u"        ชื่อรหัส นักเรียน ห้ามตรงกับชื่อ นักเรียน ในแฟ้มข้อมูลนักเรียน (เพื่อไม่ให้ตรงกับชื่อรหัสนักเรียน "
           "ควรคีย์อักษรว่างนำหน้าตามด้วย ชื่อรหัสนักเรียน)"_s
        << slotText(s, {}, u"222"_s, u'5', name) << slotText(s, u"0401"_s, {}, u'5', name);
    // Only the first four characters are compared with the teacher codes.
    QTest::newRow("kind 6, a teacher code and more")
        << QChar(u'6') << u"0401พิเศษ"_s
        << u"รหัส ครู ห้ามตรงกับรหัสครู ในแฟ้มข้อมูลครู (เพื่อไม่ให้ตรงกับรหัสครู ควรคีย์อักษรว่างนำหน้าตามด้วย รหัสครู)"_s
        << slotText(s, {}, u"222"_s, u'6', {}) << slotText(s, {}, u"ม.1/2"_s, u'6', {});
}

// A blank subject keeps the dialog open; a free line equal to a real code
// is refused and blanked as F5 leaves it, and the add goes on without it.
void TestPairLocks::blankSubjectAndRefusedFreeLine() {
    QFETCH(QChar, kind);
    QFETCH(QString, realCode);
    QFETCH(QString, refusal);
    QFETCH(QString, first);
    QFETCH(QString, second);
    const PairCase c = pairCase(kind);
    auto grid = openGrid(kind);
    QVERIFY(inDialog(*grid, int(c.owners[0]), u"101"_s, [&](QWidget* d) {
        keyAtFocus(d, Qt::Key_F5);
        QVERIFY(d->isVisible());
        typeInto(d, u"subject1"_s, u"ประชุม"_s);
        typeInto(d, u"line1"_s, realCode);
        keyAtFocus(d, Qt::Key_F5);
    }));
    QCOMPARE(m_platform->texts(), (QStringList{u"รหัสวิชา ยังเป็นว่าง ไม่สามารถเพิ่ม Lock คาบได้"_s, refusal}));
    for (const Message& m : m_platform->messages) QCOMPARE(m.icon, Icon::Stop);
    QCOMPARE(m_platform->messages.at(0).title, u"ข้อมูลไม่ถูกต้อง"_s);
    QCOMPARE(m_platform->messages.at(1).title, u"ข้อมูลตรงกัน"_s);
    QCOMPARE(m_f->storedSlot(c.owners[0], c.codes[0], u"101"_s), first);
    QCOMPARE(m_f->storedSlot(c.owners[1], c.codes[1], u"101"_s), second);
}

void TestPairLocks::freeLineTestMovesItsParty_data() {
    QTest::addColumn<QChar>("kind");
    QTest::addColumn<QString>("realCode");
    QTest::addColumn<QString>("found");  // the party's record the test leaves its work area on
    QTest::newRow("kind 4, a room code") << QChar(u'4') << u"333"_s << QString();
    QTest::newRow("kind 5, a class code") << QChar(u'5') << u"ม.2/1"_s << u"ม.2/1"_s;
    QTest::newRow("kind 6, a teacher code") << QChar(u'6') << u"0502ครู"_s << u"0502"_s;
}

// The class-label and teacher-label tests leave that party's work area on
// the record they found, else on its first record, and closing the dialog
// does not put it back: the viewer of that party shows it. The room text of
// a teacher with a class group moves no room.
void TestPairLocks::freeLineTestMovesItsParty() {
    QFETCH(QChar, kind);
    QFETCH(QString, realCode);
    QFETCH(QString, found);
    const PairKind& k = pairKind(kind);
    const PairCase c = pairCase(kind);
    auto grid = openGrid(kind);
    Table& party = area(ownerTable(k.freeLine));
    const int before = party.recno();
    party.first();
    const int first = party.recno();
    party.go(before);
    std::array<int, 2> seen{};
    QVERIFY(inDialog(*grid, int(c.owners[0]), u"101"_s, [&](QWidget* d) {
        typeInto(d, u"line1"_s, realCode);
        box(d, u"subject1"_s)->setFocus();
        seen[0] = party.recno();
        typeInto(d, u"line1"_s, u"ไม่มี"_s);
        box(d, u"subject1"_s)->setFocus();
        seen[1] = party.recno();
        QTest::keyClick(d, Qt::Key_Escape);
    }));
    QCOMPARE(m_platform->texts(), QStringList{k.freeLineRefusal.text});
    if (found.isEmpty()) {
        QCOMPARE(seen, (std::array{before, before}));
    } else {
        QVERIFY(first != m_f->recnoOf(k.freeLine, found));
        QCOMPARE(seen, (std::array{m_f->recnoOf(k.freeLine, found), first}));
    }
    QCOMPARE(party.recno(), seen[1]);
}

// The subject and the free line typed in one dialog are offered by the
// next add of the same grid, also after Esc, which writes nothing; a grid
// opened anew offers blanks, whatever another screen left in the cells.
void TestPairLocks::rememberedLines() {
    QFETCH(QChar, kind);
    const PairCase c = pairCase(kind);
    session().dta(34) = u"อื่น"_s;
    session().dta(35) = u"อื่น"_s;
    auto offered = [](QWidget* d) { return QStringList{box(d, u"subject1"_s)->text(), box(d, u"line1"_s)->text()}; };
    auto grid = openGrid(kind);
    QVERIFY(inDialog(*grid, int(c.owners[0]), u"101"_s, [&](QWidget* d) {
        QCOMPARE(offered(d), (QStringList{QString(), QString()}));
        typeInto(d, u"subject1"_s, u"ประชุม"_s);
        typeInto(d, u"line1"_s, c.line);
        QTest::keyClick(d, Qt::Key_Escape);
    }));
    QCOMPARE(m_f->storedSlot(c.owners[0], c.codes[0], u"101"_s), freeSlot());
    QVERIFY(inDialog(*grid, int(c.owners[1]), u"102"_s, [&](QWidget* d) {
        QCOMPARE(offered(d), (QStringList{u"ประชุม"_s, c.line}));
        QTest::keyClick(d, Qt::Key_Escape);
    }));
    QTest::keyClick(grid.get(), Qt::Key_Escape);
    QVERIFY(!grid->isVisible());
    auto again = openGrid(kind);
    QVERIFY(inDialog(*again, int(c.owners[0]), u"103"_s, [&](QWidget* d) {
        QCOMPARE(offered(d), (QStringList{QString(), QString()}));
        QTest::keyClick(d, Qt::Key_Escape);
    }));
    QCOMPARE(m_platform->texts(), QStringList());
}

void TestPairLocks::dialogTexts_data() {
    QTest::addColumn<QChar>("kind");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("addCaption");
    QTest::addColumn<QString>("kindName");             // the end of the disabled buttons' reasons
    QTest::addColumn<QStringList>("free");             // both sides' origin headings: both slots free
    QTest::addColumn<QStringList>("foreign");          // a slot of another kind on each side...
    QTest::addColumn<QStringList>("foreignHeadings");  // ...and its heading
    QTest::addColumn<QStringList>("own");              // the kind's own pair
    const QString teacher = u"สมศักดิ์"_s;
    QTest::newRow("kind 4") << QChar(u'4') << u"กำหนด Lock คาบครูกับนักเรียน"_s << u"เพิ่ม Lock คาบครู-นักเรียน F5"_s
                            << u"Lock คาบครู-นักเรียน"_s << QStringList{u"สมศักดิ์ > ว่าง"_s, u"ม.1/2 > ว่าง"_s}
                            << QStringList{slotText(u"ชุมนุม"_s, u"-"_s, u"222"_s, u'5', teacher),
                                           slotText(u"ลูกเสือ"_s, u"ครูพิเศษ"_s, u"222"_s, u'6', u"ครูพิเศษ"_s)}
                            << QStringList{u"สมศักดิ์ > Lock คาบครู-ห้องเรียน"_s, u"ม.1/2 > Lock นักเรียน-ห้องเรียน"_s}
                            << QStringList{u"สมศักดิ์ > Lock คาบครู-นักเรียน"_s, u"ม.1/2 > Lock คาบครู-นักเรียน"_s};
    QTest::newRow("kind 5") << QChar(u'5') << u"กำหนด Lock คาบครูกับห้องเรียน"_s << u"เพิ่ม Lock คาบครู-ห้องเรียน F5"_s
                            << u"Lock คาบครู-ห้องเรียน"_s << QStringList{u"สมศักดิ์ > ว่าง"_s, u"222 > ว่าง"_s}
                            << QStringList{slotText(u"ประชุม"_s, {}, {}, u'1', teacher),
                                           slotText(u"ลูกเสือ"_s, u"ครูพิเศษ"_s, u"ม.1/2"_s, u'6', u"ครูพิเศษ"_s)}
                            << QStringList{u"สมศักดิ์ > Lock คาบครู"_s, u"222 > Lock นักเรียน-ห้องเรียน"_s}
                            << QStringList{u"สมศักดิ์ > Lock คาบครู-ห้องเรียน"_s, u"222 > Lock คาบครู-ห้องเรียน"_s};
    QTest::newRow("kind 6") << QChar(u'6') << u"กำหนด Lock คาบนักเรียนกับห้องเรียน"_s << u"เพิ่ม Lock คาบนักเรียน-ห้องเรียน F5"_s
                            << u"Lock คาบนักเรียน-ห้องเรียน"_s << QStringList{u"ม.1/2 > ว่าง"_s, u"222 > ว่าง"_s}
                            << QStringList{slotText(u"ประชุม"_s, {}, {}, u'2', {}),
                                           slotText(u"ประชุม"_s, {}, {}, u'3', {})}
                            << QStringList{u"ม.1/2 > Lock คาบนักเรียน"_s, u"222 > Lock คาบห้องเรียน"_s}
                            << QStringList{u"ม.1/2 > Lock นักเรียน-ห้องเรียน"_s, u"222 > Lock นักเรียน-ห้องเรียน"_s};
}

// The dialog's texts in its three modes: both slots free (the add), a slot
// of another kind on each side (nothing but Esc, every button telling why),
// the kind's own pair (every button, no reasons).
void TestPairLocks::dialogTexts() {
    QFETCH(QChar, kind);
    QFETCH(QString, heading);
    QFETCH(QString, addCaption);
    QFETCH(QString, kindName);
    QFETCH(QStringList, free);
    QFETCH(QStringList, foreign);
    QFETCH(QStringList, foreignHeadings);
    QFETCH(QStringList, own);
    const PairCase c = pairCase(kind);
    const QStringList captions{u"ลบ F2"_s, u"แก้ไข F3"_s, u"ย้าย F4"_s, u"ลบ F6"_s, u"แก้ไข F7"_s, u"ย้าย F8"_s};
    const QStringList reasons{u"ลบไม่ได้ เพราะไม่ได้จัดแบบ "_s + kindName, u"แก้ไขไม่ได้ เพราะไม่ได้จัดแบบ "_s + kindName,
                              u"ย้ายไม่ได้ เพราะไม่ได้จัดแบบ "_s + kindName};
    auto headings = [](QWidget* d) {
        return QStringList{d->findChild<QLabel*>(u"existingHeading1"_s)->text(),
                           d->findChild<QLabel*>(u"existingHeading2"_s)->text()};
    };
    auto sideButtons = [](QWidget* d) {
        QList<QPushButton*> buttons;
        for (const QString& n : {u"1"_s, u"2"_s})
            for (const QString& b : {u"delete"_s, u"edit"_s, u"move"_s}) buttons << d->findChild<QPushButton*>(b + n);
        return buttons;
    };
    putPair(*m_f, c, u"410"_s);
    for (int s = 0; s < 2; ++s) m_f->putSlot(c.owners[s], c.codes[s], u"411"_s, foreign[s]);
    auto grid = openGrid(kind);
    QVERIFY(inDialog(*grid, int(c.owners[0]), u"101"_s, [&](QWidget* d) {
        QCOMPARE(d->windowTitle(), QString());
        QCOMPARE(headings(d), free);
        auto* add = d->findChild<QPushButton*>(u"add"_s);
        QCOMPARE(add->text(), addCaption);
        QCOMPARE(add->toolTip(), QString());
        QCOMPARE(d->findChild<QPushButton*>(u"cancel"_s)->text(), u"ยกเลิก Esc"_s);
        bool headed = false;
        for (QLabel* l : d->findChildren<QLabel*>()) headed |= l->text() == heading;
        QVERIFY(headed);
        QTest::keyClick(d, Qt::Key_Escape);
    }));
    QVERIFY(inDialog(*grid, int(c.owners[0]), u"411"_s, [&](QWidget* d) {
        QCOMPARE(headings(d), foreignHeadings);
        QVERIFY(!d->findChild<QPushButton*>(u"add"_s)->isVisible());
        const QList<QPushButton*> buttons = sideButtons(d);
        for (int b = 0; b < 6; ++b) {
            QCOMPARE(buttons[b]->text(), captions[b]);
            QVERIFY(buttons[b]->isVisible());
            QVERIFY(!buttons[b]->isEnabled());
            QCOMPARE(buttons[b]->toolTip(), reasons[b % 3]);
        }
        // Leaving a read-only box keeps its rule: the blank line is remembered.
        session().dta(35) = u"ห้องA    "_s;
        box(d, u"line1"_s)->setFocus();
        box(d, u"line2"_s)->setFocus();
        QCOMPARE(session().dta(35).toString(), QString(9, u' '));
        QTest::keyClick(d, Qt::Key_Escape);
    }));
    QVERIFY(inDialog(*grid, int(c.owners[0]), u"410"_s, [&](QWidget* d) {
        QCOMPARE(headings(d), own);
        for (QPushButton* b : sideButtons(d)) {
            QVERIFY(b->isEnabled());
            QCOMPARE(b->toolTip(), QString());
        }
        QTest::keyClick(d, Qt::Key_Escape);
    }));
    QCOMPARE(m_platform->texts(), QStringList());
}

// The class group's slot names another teacher: the teacher side offers
// nothing, and the class side's edit writes that teacher's half and
// rebuilds that teacher's summaries; the screen's teacher stays untouched.
void TestPairLocks::classSideActsOnAnotherTeacher() {
    const QString other = slotText(u"ประชุม"_s, u"ม.1/2"_s, u"ห้องA"_s, u'4', u"ประสิทธิ์ศักด"_s);
    m_f->putSlot(Owner::Teacher, u"0502"_s, u"410"_s, other);
    m_f->putSlot(Owner::Class, u"ม.1/2"_s, u"410"_s, slotText(u"ประชุม"_s, u"0502"_s, u"ห้องA"_s, u'4', u"ประสิทธิ์ศักด"_s));
    auto grid = openGrid(u'4');
    QVERIFY(inDialog(*grid, 1, u"410"_s, [&](QWidget* d) {
        auto* remove = d->findChild<QPushButton*>(u"delete1"_s);
        QVERIFY(!remove->isEnabled());
        QCOMPARE(remove->toolTip(), u"ลบไม่ได้ เพราะไม่ได้จัดแบบ Lock คาบครู-นักเรียน"_s);
        QCOMPARE(box(d, u"subject2"_s)->text(), u"ประชุม"_s);
        typeInto(d, u"subject2"_s, u"สอนเสริม"_s);
        keyAtFocus(d, Qt::Key_F7);
    }));
    QCOMPARE(m_platform->texts(), QStringList());
    QCOMPARE(m_f->storedSlot(Owner::Teacher, u"0502"_s, u"410"_s),
             slotText(u"สอนเสริม"_s, u"ม.1/2"_s, u"ห้องA"_s, u'4', u"ประสิทธิ์ศักด"_s));
    QCOMPARE(m_f->storedSummaries(Owner::Teacher, u"0502"_s), m_f->routineSummaries(Owner::Teacher, u"0502"_s));
    QCOMPARE(m_f->storedSlot(Owner::Teacher, u"0401"_s, u"410"_s), freeSlot());
    // Closing put the work areas back on the screen's owners.
    QCOMPARE(area(u"teach"_s).recno(), m_f->recnoOf(Owner::Teacher, u"0401"_s));
}

void TestPairLocks::changeFromEitherSide_data() {
    QTest::addColumn<QChar>("kind");
    QTest::addColumn<int>("key");
    for (QChar k : {u'4', u'5', u'6'})
        for (const auto& [key, name] :
             {std::pair{Qt::Key_F2, "F2 delete, first side"}, std::pair{Qt::Key_F3, "F3 edit, first side"},
              std::pair{Qt::Key_F6, "F6 delete, second side"}, std::pair{Qt::Key_F7, "F7 edit, second side"}})
            QTest::addRow("kind %c, %s", char(k.unicode()), name) << k << int(key);
}

// Each side's keys act on both halves: a delete blanks both, an edit takes
// the side's subject and free line into both (the free line in both places
// of a class-with-room lock); the owners' summaries follow.
void TestPairLocks::changeFromEitherSide() {
    QFETCH(QChar, kind);
    QFETCH(int, key);
    const PairCase c = pairCase(kind);
    const bool remove = key == Qt::Key_F2 || key == Qt::Key_F6;
    const QString n = key < Qt::Key_F6 ? u"1"_s : u"2"_s;
    putPair(*m_f, c, u"410"_s);
    auto grid = openGrid(kind);
    QVERIFY(inDialog(*grid, int(c.owners[0]), u"410"_s, [&](QWidget* d) {
        if (!remove) {
            typeInto(d, u"subject"_s + n, u"สอนเสริม"_s);
            typeInto(d, u"line"_s + n, u"ลาน"_s);
        }
        keyAtFocus(d, Qt::Key(key));
    }));
    QCOMPARE(m_platform->texts(), QStringList());
    for (int s = 0; s < 2; ++s) {
        QString expected = freeSlot();
        if (!remove) {
            expected = c.halves[s];
            expected.replace(0, 9, pad(u"สอนเสริม"_s, 9));
            expected.replace(expected.indexOf(c.line), 9, pad(u"ลาน"_s, 9));
            if (kind == u'6') expected.replace(28, 13, pad(u"ลาน"_s, 13));
        }
        QCOMPARE(m_f->storedSlot(c.owners[s], c.codes[s], u"410"_s), expected);
        const Owner o = c.owners[s];
        if (o != Owner::Room) QCOMPARE(m_f->storedSummaries(o, c.codes[s]), m_f->routineSummaries(o, c.codes[s]));
    }
}

void TestPairLocks::partnerChangedMeanwhile_data() {
    QTest::addColumn<QChar>("kind");
    QTest::addColumn<bool>("deleted");
    for (QChar k : {u'4', u'5', u'6'}) {
        QTest::addRow("kind %c, one character", char(k.unicode())) << k << false;
        QTest::addRow("kind %c, partner deleted", char(k.unicode())) << k << true;
    }
}

// The other computer changes the partner's half after the dialog opened:
// the edit is refused with the partner-changed text and nothing is written.
void TestPairLocks::partnerChangedMeanwhile() {
    QFETCH(QChar, kind);
    QFETCH(bool, deleted);
    const PairCase c = pairCase(kind);
    putPair(*m_f, c, u"410"_s);
    auto grid = openGrid(kind);
    QVERIFY(inDialog(*grid, int(c.owners[0]), u"410"_s, [&](QWidget* d) {
        if (deleted) {
            m_f->remove(c.owners[1], c.codes[1]);
        } else {
            QString half = c.halves[1];
            half[5] = u'x';
            m_f->putSlot(c.owners[1], c.codes[1], u"410"_s, half);
        }
        typeInto(d, u"subject1"_s, u"สอนเสริม"_s);
        keyAtFocus(d, Qt::Key_F3);
    }));
    QCOMPARE(m_platform->texts(), QStringList{lockKind(c.owners[1]).changed[int(LockAction::Edit)].text});
    QCOMPARE(m_f->storedSlot(c.owners[0], c.codes[0], u"410"_s), c.halves[0]);
}

void TestPairLocks::addRefusedAfterTheOtherMachine_data() {
    QTest::addColumn<QChar>("kind");
    QTest::addColumn<int>("side");  // whose slot the other computer fills
    QTest::addColumn<QString>("refusal");
    const QString end = u" ถูกเปลี่ยนโดยผู้ใช้ท่านอื่น ไม่สามารถเพิ่ม Lock คาบได้"_s;
    QTest::newRow("kind 4, the teacher's slot") << QChar(u'4') << 0 << u"ข้อมูลครู"_s + end;
    QTest::newRow("kind 4, the class group's slot") << QChar(u'4') << 1 << u"ข้อมูลนักเรียน"_s + end;
    QTest::newRow("kind 5, the teacher's slot") << QChar(u'5') << 0 << u"ข้อมูลครู"_s + end;
    QTest::newRow("kind 5, the room's slot") << QChar(u'5') << 1 << u"ข้อมูลห้องเรียน"_s + end;
    QTest::newRow("kind 6, the class group's slot") << QChar(u'6') << 0 << u"ข้อมูลนักเรียน"_s + end;
    QTest::newRow("kind 6, the room's slot") << QChar(u'6') << 1 << u"ข้อมูลห้องเรียน"_s + end;
}

// The other computer fills one of the two free slots after the add dialog
// opened: F5 is refused, naming that owner, and neither half is written.
void TestPairLocks::addRefusedAfterTheOtherMachine() {
    QFETCH(QChar, kind);
    QFETCH(int, side);
    QFETCH(QString, refusal);
    const PairCase c = pairCase(kind);
    const QString lesson = slotText(u"ลูกเสือ"_s, {}, {}, u'7', u"x"_s);
    auto grid = openGrid(kind);
    QVERIFY(inDialog(*grid, int(c.owners[0]), u"306"_s, [&](QWidget* d) {
        typeInto(d, u"subject1"_s, u"ประชุม"_s);
        m_f->putSlot(c.owners[side], c.codes[side], u"306"_s, lesson);
        keyAtFocus(d, Qt::Key_F5);
    }));
    QCOMPARE(m_platform->texts(), QStringList{refusal});
    QCOMPARE(m_platform->messages.at(0).title, u"เพิ่ม Lock คาบไม่ได้"_s);
    QCOMPARE(m_platform->messages.at(0).icon, Icon::Warning);
    QCOMPARE(m_f->storedSlot(c.owners[side], c.codes[side], u"306"_s), lesson);
    QCOMPARE(m_f->storedSlot(c.owners[1 - side], c.codes[1 - side], u"306"_s), freeSlot());
}

void TestPairLocks::moveRefusedByTheDialog_data() {
    QTest::addColumn<QChar>("kind");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("secondHalf");  // the second side's half, naming its first owner
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<int>("icon");
    const QString teacherGone = u"ไม่สามารถทำรายการได้ เพราะข้อมูล ครู ถูกลบ โดยผู้ใช้ท่านอื่น"_s;
    const QString teacherMissing = u"ข้อมูลครูถูกเปลี่ยนโดยผู้ใช้ท่านอื่น ไม่สามารถย้ายคาบได้"_s;
    const int stop = int(Icon::Stop);
    const int warning = int(Icon::Warning);
    QTest::newRow("kind 4, F8, no such teacher")
        << QChar(u'4') << int(Qt::Key_F8) << slotText(u"ประชุม"_s, u"0999"_s, u"ห้องA"_s, u'4', u"สมศักดิ์"_s)
        << teacherMissing << warning;
    QTest::newRow("kind 4, F4, the teacher deleted")
        << QChar(u'4') << int(Qt::Key_F4) << QString() << teacherGone << stop;
    QTest::newRow("kind 5, F8, no such teacher")
        << QChar(u'5') << int(Qt::Key_F8) << slotText(u"ประชุม"_s, u"0999"_s, u"ชุมนุม"_s, u'5', u"สมศักดิ์"_s)
        << teacherMissing << warning;
    QTest::newRow("kind 5, F4, the teacher deleted")
        << QChar(u'5') << int(Qt::Key_F4) << QString() << teacherGone << stop;
    QTest::newRow("kind 6, F8, no such class group")
        << QChar(u'6') << int(Qt::Key_F8) << slotText(u"ประชุม"_s, u"ครูพิเศษ"_s, u"ม.9/9"_s, u'6', u"ครูพิเศษ"_s)
        << u"ข้อมูลนักเรียนถูกเปลี่ยนโดยผู้ใช้ท่านอื่น ไม่สามารถย้ายคาบได้"_s << warning;
    QTest::newRow("kind 6, F4, the class group deleted")
        << QChar(u'6') << int(Qt::Key_F4) << QString() << u"ไม่สามารถทำรายการได้ เพราะข้อมูล นักเรียน ถูกลบ โดยผู้ใช้ท่านอื่น"_s
        << stop;
}

// The dialog refuses a move itself when the first owner the move would run
// from is gone: the second side's half names no live one (F8), or the other
// computer deleted the first owner after the dialog opened (F4). No move
// opens and nothing is written.
void TestPairLocks::moveRefusedByTheDialog() {
    QFETCH(QChar, kind);
    QFETCH(int, key);
    QFETCH(QString, secondHalf);
    QFETCH(QString, refusal);
    QFETCH(int, icon);
    const PairCase c = pairCase(kind);
    putPair(*m_f, c, u"410"_s);
    if (!secondHalf.isEmpty()) m_f->putSlot(c.owners[1], c.codes[1], u"410"_s, secondHalf);
    auto grid = openGrid(kind);
    bool moveOpened = false;
    QVERIFY(inDialog(*grid, int(c.owners[0]), u"410"_s, [&](QWidget* d) {
        if (secondHalf.isEmpty()) m_f->remove(c.owners[0], c.codes[0]);
        m_platform->onNextScreen([&](QWidget* s) {
            moveOpened = true;
            static_cast<QDialog*>(s)->done(QDialog::Rejected);
        });
        keyAtFocus(d, Qt::Key(key));
    }));
    QVERIFY(!moveOpened);
    QCOMPARE(m_platform->texts(), QStringList{refusal});
    QCOMPARE(m_platform->messages.at(0).title, key == Qt::Key_F8 ? u"ย้ายคาบไม่ได้"_s
                                               : kind == u'6' ? u"ข้อมูล นักเรียน ถูกลบ"_s
                                                              : u"ข้อมูล ครู ถูกลบ"_s);
    QCOMPARE(int(m_platform->messages.at(0).icon), icon);
    QCOMPARE(m_f->storedSlot(c.owners[1], c.codes[1], u"410"_s), secondHalf.isEmpty() ? c.halves[1] : secondHalf);
}

void TestPairLocks::moveTextsAndWrongSource_data() {
    QTest::addColumn<QChar>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("advice");  // the first line of the notes page
    QTest::addColumn<QString>("wrongSource");
    const QString teacherSource = u"ข้อมูลครู วัน/คาบ ที่เลือกไม่ได้เกิดจาก Lock คาบครู ไม่สามารถย้ายคาบได้"_s;
    QTest::newRow("kind 4") << QChar(u'4') << u"ย้าย LOCK คาบครูกับนักเรียน"_s
                            << u"- คลิกซ้าย  พื้นที่ว่างสีขาว ไม่มีตัวอักษรเพื่อ ย้าย คาบ"_s << teacherSource;
    QTest::newRow("kind 5") << QChar(u'5') << u"ย้าย LOCK คาบครูกับห้องเรียน"_s
                            << u"- คลิกซ้าย  พื้นที่ว่างสีขาว ไม่มีตัวอักษรเพื่อ ย้าย คาบ"_s << teacherSource;
    QTest::newRow("kind 6") << QChar(u'6') << u"ย้าย LOCK คาบนักเรียนกับห้องเรียน"_s
                            << u"- คลิกซ้าย  พื้นที่ว่างสีขาว ไม่มีตัวอักษร เพื่อ ย้าย คาบ"_s
                            << u"ข้อมูลนักเรียน วัน/คาบ ที่เลือกไม่ได้เกิดจาก Lock คาบนักเรียน ไม่สามารถย้ายคาบได้"_s;
}

// The move's title, notes-page advice and button; Esc writes no slot and
// saves the note it leaves. When the other computer replaced the lock after
// the dialog read it, the move says so as it opens and closes, and the
// dialog with it.
void TestPairLocks::moveTextsAndWrongSource() {
    QFETCH(QChar, kind);
    QFETCH(QString, title);
    QFETCH(QString, advice);
    QFETCH(QString, wrongSource);
    const PairCase c = pairCase(kind);
    putPair(*m_f, c, u"410"_s);
    auto grid = openGrid(kind);
    QString shownTitle, shownCancel;
    QStringList lines;
    QVERIFY(inDialog(*grid, int(c.owners[0]), u"410"_s, [&](QWidget* d) {
        m_platform->onNextScreen([&](QWidget* s) {
            shownTitle = s->windowTitle();
            shownCancel = s->findChild<QPushButton*>(u"cancel"_s)->text();
            for (QLabel* l : s->findChildren<QLabel*>())
                if (l->text().startsWith(u"- "_s)) lines << l->text();
            // A note typed on the move is saved as Esc leaves it.
            auto* move = static_cast<WeekScreen*>(s);
            move->pages()->showPage(move->pages()->count() - 1);
            auto* note = s->findChild<QLineEdit*>(kNoteBox[int(c.owners[1])]);
            note->setFocus();
            typeThai(note, u"ย้ายวันศุกร์"_s);
            QTest::keyClick(note, Qt::Key_Escape);
        });
        keyAtFocus(d, Qt::Key_F4);
    }));
    QCOMPARE(shownTitle, title);
    QCOMPARE(shownCancel, u"ยกเลิก Esc"_s);
    QCOMPARE(lines, (QStringList{advice, locktext::kFormAdvice}));
    QCOMPARE(m_f->stored(c.owners[1], c.codes[1], noteField(c.owners[1])), pad(u"ย้ายวันศุกร์"_s, 110));
    for (int s = 0; s < 2; ++s) QCOMPARE(m_f->storedSlot(c.owners[s], c.codes[s], u"410"_s), c.halves[s]);
    QCOMPARE(m_platform->texts(), QStringList());
    const QString lesson = slotText(u"ลูกเสือ"_s, {}, {}, u'7', u"x"_s);
    QVERIFY(inDialog(*grid, int(c.owners[0]), u"410"_s, [&](QWidget* d) {
        m_f->putSlot(c.owners[0], c.codes[0], u"410"_s, lesson);
        keyAtFocus(d, Qt::Key_F4);
    }));
    QCOMPARE(m_platform->texts(), QStringList{wrongSource});
    QCOMPARE(m_platform->messages.at(0).title, u"ย้ายคาบไม่ได้"_s);
    QCOMPARE(m_platform->messages.at(0).icon, Icon::Information);
    QCOMPARE(m_f->storedSlot(c.owners[0], c.codes[0], u"410"_s), lesson);
    QCOMPARE(m_f->storedSlot(c.owners[1], c.codes[1], u"410"_s), c.halves[1]);
}

void TestPairLocks::moveThroughTheScreens_data() {
    QTest::addColumn<QChar>("kind");
    QTest::addColumn<int>("key");
    for (QChar k : {u'4', u'5', u'6'}) {
        QTest::addRow("kind %c, F4 of the first side", char(k.unicode())) << k << int(Qt::Key_F4);
        QTest::addRow("kind %c, F8 of the second side", char(k.unicode())) << k << int(Qt::Key_F8);
    }
}

// F4 or F8 of the dialog opens the move on both weeks, the source marked;
// one click moves both halves unchanged and closes the move and the dialog.
void TestPairLocks::moveThroughTheScreens() {
    QFETCH(QChar, kind);
    QFETCH(int, key);
    const PairCase c = pairCase(kind);
    const PairKind& k = pairKind(kind);
    putPair(*m_f, c, u"410"_s);
    auto grid = openGrid(kind);
    bool moved = false;
    QVERIFY(inDialog(*grid, int(c.owners[0]), u"410"_s, [&](QWidget* d) {
        m_platform->onNextScreen([&](QWidget* s) {
            if (!QTest::qWaitForWindowActive(s)) qWarning("move not active");
            QCOMPARE(s->objectName(), k.moveCode);
            auto* move = static_cast<WeekScreen*>(s);
            // The pages of the move are the grid's, captions and all.
            QCOMPARE(move->pages()->count(), grid->pages()->count());
            for (int p = 0; p < move->pages()->count(); ++p)
                QCOMPARE(move->pages()->tabText(p), grid->pages()->tabText(p));
            for (Owner o : c.owners) {
                QCOMPARE(move->grid()->box(int(o), indexOf(u"410"_s)).back, movingColour());
                QCOMPARE(move->grid()->box(int(o), indexOf(u"410"_s)).tooltip, u"คาบที่จะย้าย"_s);
            }
            clickBox(move->grid(), int(c.owners[1]), indexOf(u"512"_s));
            moved = !s->isVisible();
        });
        keyAtFocus(d, Qt::Key(key));
    }));
    QVERIFY(moved);
    QCOMPARE(m_platform->texts(), QStringList());
    for (int s = 0; s < 2; ++s) {
        QCOMPARE(m_f->storedSlot(c.owners[s], c.codes[s], u"512"_s), c.halves[s]);
        QCOMPARE(m_f->storedSlot(c.owners[s], c.codes[s], u"410"_s), freeSlot());
    }
}

void TestPairLocks::searches_data() {
    QTest::addColumn<QChar>("kind");
    QTest::addColumn<int>("side");
    QTest::addColumn<bool>("pick");  // else Esc
    for (QChar k : {u'4', u'5', u'6'})
        for (int side : {0, 1})
            for (bool pick : {true, false})
                QTest::addRow("kind %c, %s of side %d", char(k.unicode()), pick ? "pick" : "Esc", side)
                    << k << side << pick;
}

// F3 searches the first owner, F4 the second: a pick shows the owner picked,
// the other owner stays, and the arranging screen's owners stay theirs;
// Esc keeps the owner shown.
void TestPairLocks::searches() {
    QFETCH(QChar, kind);
    QFETCH(int, side);
    QFETCH(bool, pick);
    const PairCase c = pairCase(kind);
    const QString boxes[3] = {u"teacherCode"_s, u"classCode"_s, u"roomCode"_s};
    auto grid = openGrid(kind);
    const std::array<QVariant, 3> arranging{session().dta(1), session().dta(2), session().dta(3)};
    Table& searched = area(ownerTable(c.owners[side]));
    const int before = searched.recno();
    searched.last();
    // The pop-up's first or last record, whichever is not the one shown.
    const bool toLast = searched.recno() != before;
    searched.go(before);
    m_platform->onNextScreen([&](QWidget* s) {
        auto* popup = qobject_cast<masters::SearchPopup*>(s);
        QVERIFY(popup);
        if (!pick) {
            QTest::keyClick(popup, Qt::Key_Escape);
            return;
        }
        QTest::keyClick(popup, toLast ? Qt::Key_F4 : Qt::Key_F2);
        popup->grid()->setFocus();
        QTest::keyClick(popup->grid(), Qt::Key_Return);
    });
    QTest::keyClick(grid.get(), side == 0 ? Qt::Key_F3 : Qt::Key_F4);
    const int now = searched.recno();
    QCOMPARE(now != before, pick);
    QCOMPARE(area(ownerTable(c.owners[1 - side])).recno(), m_f->recnoOf(c.owners[1 - side], c.codes[1 - side]));
    QCOMPARE(grid->findChild<QLineEdit*>(boxes[int(c.owners[side])])->text(),
             searched.row().text(ownerKeyField(c.owners[side])));
    QCOMPARE(grid->findChild<QLineEdit*>(boxes[int(c.owners[1 - side])])->text().trimmed(), c.codes[1 - side]);
    QCOMPARE((std::array{session().dta(1), session().dta(2), session().dta(3)}), arranging);
    QCOMPARE(session().dta(32).toInt(), 0);
    QCOMPARE(grid->focusWidget(), grid->findChild<QPushButton*>(u"search"_s));
}

void TestPairLocks::viewerKeys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("code");
    QTest::newRow("F5 teacher") << int(Qt::Key_F5) << u"fliteac"_s;
    QTest::newRow("F6 class group") << int(Qt::Key_F6) << u"flistud"_s;
    QTest::newRow("F7 room") << int(Qt::Key_F7) << u"fliroom"_s;
}

// F5-F7 open the viewers in place of the grid, which shows again after.
void TestPairLocks::viewerKeys() {
    QFETCH(int, key);
    QFETCH(QString, code);
    auto grid = openGrid(u'4');
    bool opened = false;
    bool gridHidden = false;
    registerScreen(code, [&] {
        opened = true;
        gridHidden = !grid->isVisible();
    });
    keyAtFocus(grid.get(), Qt::Key(key));
    QVERIFY(opened);
    QVERIFY(gridHidden);
    QVERIFY(grid->isVisible());
    QCOMPARE(m_platform->texts(), QStringList());
}

void TestPairLocks::notesSavedWithTheirCheck_data() {
    QTest::addColumn<QChar>("kind");
    QTest::addColumn<int>("side");
    for (QChar k : {u'4', u'5', u'6'})
        for (int side : {0, 1}) QTest::addRow("kind %c, note of side %d", char(k.unicode()), side) << k << side;
}

// Each owner's note is stored whenever its box is left; once the other
// computer has changed that owner's record, leaving the box (typed on or
// not) is refused, nothing is stored and the box shows the stored note.
void TestPairLocks::notesSavedWithTheirCheck() {
    QFETCH(QChar, kind);
    QFETCH(int, side);
    const PairCase c = pairCase(kind);
    const Owner o = c.owners[side];
    const QString code = c.codes[side];
    auto grid = openGrid(kind);
    grid->pages()->showPage(grid->pages()->count() - 1);
    auto* note = grid->findChild<QLineEdit*>(kNoteBox[int(o)]);
    auto* partnerNote = grid->findChild<QLineEdit*>(kNoteBox[int(c.owners[1 - side])]);
    auto* search = grid->findChild<QPushButton*>(u"search"_s);
    note->setFocus();
    typeThai(note, u"ประชุมผู้ปกครอง"_s);
    // Ctrl+A is the first page's, also from a note, which it leaves first.
    QTest::keyClick(note, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(grid->pages()->currentIndex(), 0);
    QCOMPARE(m_platform->texts(), QStringList());
    QCOMPARE(m_f->stored(o, code, noteField(o)), pad(u"ประชุมผู้ปกครอง"_s, 110));
    grid->pages()->showPage(grid->pages()->count() - 1);
    m_f->putSlot(o, code, u"501"_s, slotText(u"ของเขา"_s, {}, {}, u'7', u"x"_s));
    note->setFocus();
    typeThai(note, u"ครั้งที่สอง"_s);
    partnerNote->setFocus();
    QCOMPARE(m_platform->texts(), QStringList{u"ไม่สามารถเขียนแฟ้มข้อมูลได้ เนื่องจากข้อมูลถูกแก้ไขโดยผู้ใช้ท่านอื่น"_s});
    QCOMPARE(m_platform->messages.at(0).title, u"เขียนแฟ้มข้อมูลไม่ได้"_s);
    QCOMPARE(m_platform->messages.at(0).icon, Icon::Stop);
    QCOMPARE(m_f->stored(o, code, noteField(o)), pad(u"ประชุมผู้ปกครอง"_s, 110));
    QCOMPARE(note->text(), u"ประชุมผู้ปกครอง"_s);
    // The refusal read the record anew: the next edit is stored.
    note->setFocus();
    typeThai(note, u"ครั้งที่สอง"_s);
    search->setFocus();
    QCOMPARE(m_platform->texts().size(), 1);
    QCOMPARE(m_f->stored(o, code, noteField(o)), pad(u"ประชุมผู้ปกครองครั้งที่สอง"_s, 110));
    // Esc leaves the note for its button: the note is saved, the grid closes.
    note->setFocus();
    typeThai(note, u"แล้ว"_s);
    QTest::keyClick(note, Qt::Key_Escape);
    QVERIFY(!grid->isVisible());
    QCOMPARE(m_f->stored(o, code, noteField(o)), pad(u"ประชุมผู้ปกครองครั้งที่สองแล้ว"_s, 110));
}

void TestPairLocks::quickEntry_data() {
    QTest::addColumn<QChar>("kind");
    QTest::addColumn<QString>("typed");   // Enter follows when the box is still open; \x1b is Esc
    QTest::addColumn<QString>("opened");  // the dialog's cell, none when nothing opens
    const QList<std::pair<const char*, const char*>> entries{{"11", "101"},
                                                             {"101", "101"},
                                                             {"110", "110"},
                                                             {"714", "714"},
                                                             {"1\x1b"
                                                              "01",
                                                              "101"},
                                                             {"715", ""},
                                                             {"80", ""},
                                                             {"10", ""},
                                                             {"801", ""},
                                                             {"115", ""},
                                                             {"1", ""},
                                                             {"1-1", ""}};
    for (QChar k : {u'4', u'5', u'6'})
        for (const auto& [typed, opened] : entries)
            QTest::addRow("kind %c, %s", char(k.unicode()), QByteArray(typed).replace('\x1b', "Esc").constData())
                << k << QString::fromLatin1(typed) << QString::fromLatin1(opened);
    // The teacher-with-class grid reads the period's digits up to another
    // character; the two grids of a room take a whole number only.
    QTest::newRow("kind 4, 11-") << QChar(u'4') << u"11-"_s << u"101"_s;
    QTest::newRow("kind 5, 11-") << QChar(u'5') << u"11-"_s << QString();
    QTest::newRow("kind 6, 11-") << QChar(u'6') << u"11-"_s << QString();
}

// A day and period typed anywhere on the grid opens the dialog of that cell
// as a click does; an entry out of the week opens nothing and says nothing,
// and the box is blank again in every case. While it is typed, Esc is the
// box's and closes nothing.
void TestPairLocks::quickEntry() {
    QFETCH(QChar, kind);
    QFETCH(QString, typed);
    QFETCH(QString, opened);
    auto grid = openGrid(kind);
    session().dta(37) = QString();
    QString shown;
    m_platform->onNextScreen([&shown](QWidget* s) {
        shown = s->objectName() + u" "_s + session().dta(37).toString();
        static_cast<QDialog*>(s)->done(QDialog::Rejected);
    });
    for (QChar ch : typed) {
        QWidget* at = QApplication::focusWidget();
        if (ch == u'\x1b')
            QTest::keyClick(at ? at : grid.get(), Qt::Key_Escape);
        else
            QTest::keyClicks(at ? at : grid.get(), QString(ch));
    }
    if (grid->quickEntry()->active()) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::qWait(50);
    QCOMPARE(shown, opened.isEmpty() ? QString() : pairKind(kind).dialogCode + u" "_s + opened);
    QVERIFY(grid->isVisible());
    QCOMPARE(grid->quickEntry()->text().trimmed(), QString());
    QCOMPARE(m_platform->texts(), QStringList());
}

// In a note the digits 8, 9 and 0 are typed; a digit 1-7 leaves the note,
// which is saved, and starts the day and period.
void TestPairLocks::quickEntryLeavesANote() {
    QFETCH(QChar, kind);
    const PairCase c = pairCase(kind);
    auto grid = openGrid(kind);
    grid->pages()->showPage(grid->pages()->count() - 1);
    auto* note = grid->findChild<QLineEdit*>(kNoteBox[int(c.owners[0])]);
    note->setFocus();
    typeThai(note, u"นัด"_s);
    QTest::keyClicks(note, u"890"_s);
    QString shown;
    m_platform->onNextScreen([&shown](QWidget* s) {
        shown = s->objectName() + u" "_s + session().dta(37).toString();
        static_cast<QDialog*>(s)->done(QDialog::Rejected);
    });
    QTest::keyClicks(note, u"314"_s);
    QTest::qWait(50);
    QCOMPARE(shown, pairKind(kind).dialogCode + u" 314"_s);
    QCOMPARE(m_f->stored(c.owners[0], c.codes[0], noteField(c.owners[0])), pad(u"นัด890"_s, 110));
    QCOMPARE(m_platform->texts(), QStringList());
}

void TestPairLocks::pagesAndNoteLabels_data() {
    QTest::addColumn<QChar>("kind");
    QTest::addColumn<int>("prestud");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("searches");  // the tooltips of F3 and F4
    QTest::addColumn<QStringList>("pages");
    QTest::addColumn<QStringList>("noteLabels");
    QTest::addColumn<QStringList>("advice");
    const QString teacher = u"นายสมศักดิ์ ใจดี"_s;
    const QString click =
        u"- คลิกซ้าย  เพิ่ม-ลบ-ย้าย คาบ / - ฟอร์มนี้ต้องการแสดง 7 วันวันละ 14 คาบ "
        "ข้อความบางส่วนอาจถูกซ่อน แต่ข้อมูลจริงยังคงเหมือนเดิม"_s;
    QTest::newRow("kind 4") << QChar(u'4') << 0 << u"LOCK คาบครูกับนักเรียน"_s << QStringList{u"ค้นหาครู"_s, u"ค้นหานักเรียน"_s}
                            << QStringList{teacher + u" [12] รายชั้น ^A"_s, teacher + u" [12] รวมชั้น ^B"_s,
                                           u"ชั้น ม. ม.1/2 [7] ^C"_s, u"บันทึกท้ายตาราง/คำแนะนำ ^D"_s}
                            << QStringList{teacher, u"ชั้น ม. ม.1/2"_s}
                            << QStringList{
                                   u"- อักษรสีแดง ด้านบน ครู เกิดจาก Lock คาบครูกับนักเรียน / อักษรสีแดง "
                                   "ด้านล่าง นักเรียน เกิดจาก Lock คาบครูกับนักเรียน"_s,
                                   click};
    QTest::newRow("kind 5") << QChar(u'5') << 0 << u"LOCK คาบครูกับห้องเรียน"_s
                            << QStringList{u"ค้นหาครู"_s, u"ค้นหาห้องเรียน"_s}
                            << QStringList{teacher + u" [12] รายชั้น ^A"_s, teacher + u" [12] รวมชั้น ^B"_s,
                                           u"บันทึกท้ายตาราง/คำแนะนำ ^C"_s}
                            << QStringList{teacher, u"ห้อง 222"_s}
                            << QStringList{click,
                                           u"- อักษรสีแดง ด้านบน ครู เกิดจาก Lock คาบครูกับห้องเรียน / อักษรสีแดง "
                                           "ด้านล่าง ห้องเรียน เกิดจาก Lock คาบครูกับห้องเรียน"_s};
    QTest::newRow("kind 6, นิสิต") << QChar(u'6') << 3 << u"LOCK คาบนักเรียนกับห้องเรียน"_s
                                 << QStringList{u"ค้นหานักเรียน"_s, u"ค้นหาห้องเรียน"_s}
                                 << QStringList{u"นิสิต ม.1/2 [7] ^A"_s, u"บันทึกท้ายตาราง/คำแนะนำ ^B"_s}
                                 << QStringList{u"นิสิต ม.1/2"_s, u"ห้อง 222"_s}
                                 << QStringList{click,
                                                u"- อักษรสีแดง ด้านบน นักเรียน เกิดจาก Lock คาบนักเรียนกับห้องเรียน / "
                                                "อักษรสีแดง ด้านล่าง ห้องเรียน เกิดจาก Lock คาบนักเรียนกับห้องเรียน"_s};
}

// The grid's title, searches, page captions (with the stored totals and the
// class word of the week settings), note labels and advice; Ctrl+A .. Ctrl+D
// switch the pages there are, and the letter after the last switches none.
void TestPairLocks::pagesAndNoteLabels() {
    QFETCH(QChar, kind);
    QFETCH(int, prestud);
    QFETCH(QString, title);
    QFETCH(QStringList, searches);
    QFETCH(QStringList, pages);
    QFETCH(QStringList, noteLabels);
    QFETCH(QStringList, advice);
    const PairCase c = pairCase(kind);
    {
        WriteTransaction w(m_f->other());
        Table option(m_f->other(), u"option"_s);
        option.first();
        option.set(u"prestud"_s, prestud);
        option.write();
        w.commit();
    }
    area(u"option"_s).reread();
    m_f->put(Owner::Teacher, u"0401"_s, {{u"sumte"_s, u"12 "_s}});
    m_f->put(Owner::Class, u"ม.1/2"_s, {{u"sumst"_s, u"7 "_s}});
    auto grid = openGrid(kind);
    QCOMPARE(grid->windowTitle(), title);
    QCOMPARE(grid->findChild<QPushButton*>(u"search"_s)->toolTip(), searches[0]);
    QCOMPARE(grid->findChild<QPushButton*>(u"search2"_s)->toolTip(), searches[1]);
    if (auto* word = grid->findChild<QLabel*>(u"classWord"_s))
        QCOMPARE(word->text(), prestud == 3 ? u"นิสิต"_s : u"ชั้น ม."_s);
    GridPageFrame* frame = grid->pages();
    QStringList shown;
    for (int p = 0; p < frame->count(); ++p) shown << frame->tabText(p);
    QCOMPARE(shown, pages);
    QCOMPARE(grid->findChild<QLabel*>(kNoteBox[int(c.owners[0])] + u"Label"_s)->text(), noteLabels[0]);
    QCOMPARE(grid->findChild<QLabel*>(kNoteBox[int(c.owners[1])] + u"Label"_s)->text(), noteLabels[1]);
    QStringList lines;
    for (QLabel* l : grid->findChildren<QLabel*>())
        if (l->text().startsWith(u"- "_s)) lines << l->text();
    QCOMPARE(lines, advice);
    // The teacher-with-room grid heads each line of advice.
    int headings = 0;
    for (QLabel* l : grid->findChildren<QLabel*>()) headings += l->text() == u"คำแนะนำเพิ่มเติม"_s;
    QCOMPARE(headings, kind == u'5' ? 2 : 1);
    for (int p = frame->count() - 1; p >= 0; --p) {
        QTest::keyClick(grid.get(), Qt::Key(Qt::Key_A + p), Qt::ControlModifier);
        QCOMPARE(frame->currentIndex(), p);
    }
    if (frame->count() < 4) {
        QTest::keyClick(grid.get(), Qt::Key(Qt::Key_A + frame->count()), Qt::ControlModifier);
        QCOMPARE(frame->currentIndex(), 0);
    }
}

// The grid and the move fit a desktop of 1024 by 768 with the small
// school's week and a long teacher's name, every page and every header box
// whole.
void TestPairLocks::screensFit() {
    QFETCH(QChar, kind);
    const PairCase c = pairCase(kind);
    m_f->placeSchoolWeek();
    // Every part of the name at its full width.
    m_f->put(Owner::Teacher, u"0401"_s,
             {{u"presex"_s, u"ดร."_s},
              {u"name"_s, u"ประสิทธิ์ศักดิ์ชัยมงคลวง"_s.left(20)},
              {u"surname"_s, u"มีสุขมากมายยิ่งนักหนาสาหัสสากรรจ์"_s.left(25)}});
    putPair(*m_f, c, u"614"_s);
    auto grid = openGrid(kind);
    QVERIFY(!grid->scrolls());
    QStringList cut = test::misfitsOnEveryPage(grid.get(), {.keep = {}, .boxTextsWhole = true});
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u"\n"_s)));
    QVERIFY(inDialog(*grid, int(c.owners[0]), u"614"_s, [&](QWidget* d) {
        m_platform->onNextScreen([&](QWidget* s) {
            if (!QTest::qWaitForWindowActive(s)) qWarning("move not active");
            cut = test::misfitsOnEveryPage(s, {.keep = {}, .boxTextsWhole = true});
            if (static_cast<Screen*>(s)->scrolls()) cut << u"the move scrolls"_s;
            QTest::keyClick(s, Qt::Key_Escape);
        });
        keyAtFocus(d, Qt::Key_F4);
    }));
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u"\n"_s)));
}

void TestPairLocks::slotEditorDoors_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("lockIn");  // the owner whose slot at 101 holds a lock, -1 none
    QTest::addColumn<QString>("lock");
    QTest::addColumn<QChar>("kind");  // of the screen the door opens
    const int none = Qt::NoModifier;
    const int ctrl = Qt::ControlModifier;
    QTest::newRow("F5") << int(Qt::Key_F5) << none << -1 << QString() << QChar(u'4');
    QTest::newRow("F6") << int(Qt::Key_F6) << none << -1 << QString() << QChar(u'5');
    QTest::newRow("F7") << int(Qt::Key_F7) << none << -1 << QString() << QChar(u'6');
    // Each lock names other parties than the arranging screen's.
    QTest::newRow("Ctrl+F6, another teacher's lock with the class group")
        << int(Qt::Key_F6) << ctrl << int(Owner::Class) << slotText(u"ประชุม"_s, u"0401"_s, u"ห้องA"_s, u'4', u"สมศักดิ์"_s)
        << QChar(u'4');
    QTest::newRow("Ctrl+F9, another teacher's lock with the room")
        << int(Qt::Key_F9) << ctrl << int(Owner::Room) << slotText(u"ประชุม"_s, u"0401"_s, u"-"_s, u'5', u"สมศักดิ์"_s)
        << QChar(u'5');
    QTest::newRow("Ctrl+F11, another class group's lock with the room")
        << int(Qt::Key_F11) << ctrl << int(Owner::Room)
        << slotText(u"ลูกเสือ"_s, u"ครูพิเศษ"_s, u"ม.1/2"_s, u'6', u"ครูพิเศษ"_s) << QChar(u'6');
}

// The slot editor's pair doors open the real pair grid on the arranging
// screen's owners, whatever the lock names and wherever the work areas
// stood; the editor closes with the grid.
void TestPairLocks::slotEditorDoors() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, lockIn);
    QFETCH(QString, lock);
    QFETCH(QChar, kind);
    const PairKind& k = pairKind(kind);
    registerLockTargets();
    screenHooks().rightsGate = [] { return true; };
    const std::array<QString, 3> codes{u"0502"_s, u"ม.2/1"_s, u"333"_s};
    if (lockIn >= 0) m_f->putSlot(Owner(lockIn), codes[lockIn], u"101"_s, lock);
    m_f->arrange(codes[0], codes[1], codes[2], u"101"_s);
    const QString boxes[3] = {u"teacherCode"_s, u"classCode"_s, u"roomCode"_s};
    QString name;
    QStringList shown;
    bool editorClosed = false;
    m_platform->onNextScreen([&](QWidget* editor) {
        m_platform->onNextScreen([&](QWidget* s) {
            name = s->objectName();
            for (Owner o : k.owners) shown << s->findChild<QLineEdit*>(boxes[int(o)])->text().trimmed();
            QTest::keyClick(s, Qt::Key_Escape);
        });
        QTest::keyClick(editor, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        editorClosed = !editor->isVisible();
    });
    arranging::fkv1::start(nullptr);
    QCOMPARE(name, k.gridCode);
    QCOMPARE(shown, (QStringList{codes[int(k.owners[0])], codes[int(k.owners[1])]}));
    QVERIFY(editorClosed);
    QCOMPARE(m_platform->texts(), QStringList());
    if (lockIn >= 0) QCOMPARE(m_f->storedSlot(Owner(lockIn), codes[lockIn], u"101"_s), lock);
}

// The smallest desktop the screens are laid out for.
int main(int argc, char** argv) {
    test::useOffscreenDesktop({1024, 768});
    QApplication app(argc, argv);
    TestPairLocks test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_pairlocks.moc"
