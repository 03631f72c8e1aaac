// The pair-lock screens driven as a user drives them, offscreen: the grid of
// both owners, the pair dialog and the move, a second connection standing
// for another computer. Where the three kinds behave alike, one table of
// cases runs over all three.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>

#include "arrangefixture.h"
#include "locks/locktexts.h"
#include "locks/pairgrid.h"
#include "locks/pairrules.h"
#include "paircases.h"
#include "shell/screen.h"
#include "shell/screenregistry.h"
#include "shell/scriptedplatform.h"
#include "store/session.h"
#include "store/summary.h"
#include "store/table.h"
#include "weekgrid/weekgridwidget.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;
using namespace ordavia::locks;

namespace {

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

QStringList routineSummaries(ArrangeFixture& f, Owner owner, const QString& code) {
    Slots grid;
    for (int i = 1; i <= kSlotCount; ++i) grid[i - 1] = f.stored(owner, code, slotFieldAt(owner, i));
    return summaryValues(f.other(), owner, grid);
}
QStringList storedSummaries(ArrangeFixture& f, Owner owner, const QString& code) {
    QStringList values;
    for (const QString& field : summaryFields(owner)) values << f.stored(owner, code, field);
    return values;
}

}  // namespace

class TestPairLocks : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void addFromTheGrid_data() { addPairKindRows(); }
    void addFromTheGrid();
    void blankSubjectAndRefusedFreeLine();
    void classSideActsOnAnotherTeacher();
    void partnerChangedMeanwhile_data();
    void partnerChangedMeanwhile();
    void moveThroughTheScreens_data();
    void viewerKeys_data();
    void viewerKeys();
    void moveThroughTheScreens();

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
    for (int s = 0; s < 2; ++s) {
        const Owner o = c.owners[s];
        QCOMPARE(m_f->storedSlot(o, c.codes[s], u"203"_s), c.halves[s]);
        if (o != Owner::Room) QCOMPARE(storedSummaries(*m_f, o, c.codes[s]), routineSummaries(*m_f, o, c.codes[s]));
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

// A blank subject keeps the dialog open; a room text equal to a room code
// is refused and blanked as F5 leaves it, and the add goes on without it.
void TestPairLocks::blankSubjectAndRefusedFreeLine() {
    const PairCase c = pairCase(u'4');
    auto grid = openGrid(u'4');
    QVERIFY(inDialog(*grid, 0, u"101"_s, [&](QWidget* d) {
        keyAtFocus(d, Qt::Key_F5);
        QVERIFY(d->isVisible());
        typeInto(d, u"subject1"_s, u"ประชุม"_s);
        typeInto(d, u"line1"_s, u"222"_s);
        keyAtFocus(d, Qt::Key_F5);
    }));
    QCOMPARE(m_platform->texts(), (QStringList{locktext::kBlankSubjectAdd.text, pairKind(u'4').freeLineRefusal.text}));
    QCOMPARE(m_f->storedSlot(Owner::Teacher, u"0401"_s, u"101"_s),
             slotText(u"ประชุม"_s, u"ม.1/2"_s, {}, u'4', u"สมศักดิ์"_s));
    QCOMPARE(m_f->storedSlot(Owner::Class, u"ม.1/2"_s, u"101"_s),
             slotText(u"ประชุม"_s, u"0401"_s, {}, u'4', u"สมศักดิ์"_s));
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
    QCOMPARE(storedSummaries(*m_f, Owner::Teacher, u"0502"_s), routineSummaries(*m_f, Owner::Teacher, u"0502"_s));
    QCOMPARE(m_f->storedSlot(Owner::Teacher, u"0401"_s, u"410"_s), freeSlot());
    // Closing put the work areas back on the screen's owners.
    QCOMPARE(area(u"teach"_s).recno(), m_f->recnoOf(Owner::Teacher, u"0401"_s));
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

QTEST_MAIN(TestPairLocks)
#include "test_pairlocks.moc"
