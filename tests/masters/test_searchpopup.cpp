// The search pop-ups driven offscreen: the prefix rule with a leading blank,
// the pick modes, F2 and F4, Esc back to the entry row, and the class word.
#include <QApplication>
#include <QHeaderView>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include "editorscreenfixture.h"
#include "masters/mastereditors.h"
#include "masters/searchpopup.h"
#include "masters/searchpopups.h"
#include "shell/basecontrols.h"
#include "store/session.h"
#include "store/table.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;
using namespace ordavia::masters;

namespace {

// Runs `act` on the pop-up once it is open and active, then answers what the
// pop-up function answered.
template <typename Act>
bool drive(EditorScreenFixture& f, bool (*popup)(QWidget*), Act act) {
    // A cancelled pop-up answers false as well, so this flag tells a cancel from a pop-up that
    // never became active.
    bool reached = false;
    f.p.onNextScreen([&](QWidget* w) {
        auto* s = qobject_cast<SearchPopup*>(w);
        if (!s || !activateScreen(s)) {
            w->close();
            return;
        }
        reached = true;
        act(*s);
        // The steps may already have closed the pop-up by a pick or Esc. If not, it is closed
        // here, or the popup call below would not return.
        if (s->isVisible()) s->done(0);
    });
    const bool picked = popup(nullptr);
    if (!reached) qWarning("the pop-up never opened");
    return picked;
}

}  // namespace

// Drives the real pop-ups with key presses and clicks, each test through drive, which opens the
// pop-up, runs the given steps inside it and returns whether a row was picked. Whatever the tests
// need from the open pop-up is copied into locals during those steps and compared afterwards. Pick
// mode and transfer cells are set in the session before opening, and changed tables need
// reopenAreas first.
class TestSearchPopup : public QObject {
    Q_OBJECT

private slots:
    void leadingBlankIsCompared();
    void pickMode_data();
    void pickMode();
    void escGoesBackToTheEntryRow();
    void firstRowRemovesTheFilter();
    void classWordFromTheOptions();
    void enterLeavesTheSearchBox();
};

void TestSearchPopup::leadingBlankIsCompared() {
    EditorScreenFixture f;
    const int blankSom = f.add(u"teach"_s, {{u"no_teach"_s, u"0201"_s}, {u"name"_s, u" สมชาย"_s}});
    f.add(u"teach"_s, {{u"no_teach"_s, u"0202"_s}, {u"name"_s, u"สมศักดิ์"_s}});
    f.add(u"teach"_s, {{u"no_teach"_s, u"0203"_s}, {u"name"_s, u" กมล"_s}});
    f.reopenAreas();
    QVector<int> shown;
    drive(f, &fseekt, [&](SearchPopup& s) {
        // A failed check in here leaves just the lambda; drive still goes on to close the pop-up.
        QVERIFY(s.box(1)->isVisible());  // the first-name box at opening
        QVERIFY(!s.box(0)->isVisible());
        typeText(s.box(1), u" สม"_s);
        shown = s.rows();
    });
    // " สม" without its blanks is 2 long: " ส" is compared.
    QCOMPARE(shown, QVector<int>{blankSom});
    QCOMPARE(area(u"teach"_s).recno(), blankSom);
}

void TestSearchPopup::enterLeavesTheSearchBox() {
    // Enter leaves the search box as Tab does: the filter stays, nothing is
    // picked, and the pop-up stays open.
    EditorScreenFixture f;
    f.addOwners();
    const int room = f.recnoOf(u"room"_s, u"222"_s);
    // Where the focus went, named while the pop-up is open.
    auto name = [](const QWidget* w) {
        return w ? QString::fromLatin1(w->metaObject()->className()) + u'#' + w->objectName() : QString();
    };
    QString byTab, byEnter, box;
    QVector<int> shown;
    bool open = false;
    drive(f, &fseekr, [&](SearchPopup& s) {
        typeText(s.box(0), u"22"_s);
        QTest::keyClick(s.box(0), Qt::Key_Tab);
        byTab = name(QApplication::focusWidget());
        // Goes back to the box, so that Enter starts from the same place as Tab did.
        s.box(0)->setFocus();
        box = name(QApplication::focusWidget());
        QTest::keyClick(s.box(0), Qt::Key_Return);
        byEnter = name(QApplication::focusWidget());
        shown = s.rows();
        open = s.isVisible();
    });
    // Without this, a Tab and an Enter that both did nothing would pass as equal.
    QVERIFY(byTab != box);
    QCOMPARE(byEnter, byTab);
    QCOMPARE(shown, QVector<int>{room});
    QVERIFY(open);
}

void TestSearchPopup::pickMode_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("byClick");
    QTest::newRow("mode 1, Enter") << 1 << false;
    QTest::newRow("mode 0, Enter") << 0 << false;
    QTest::newRow("mode 1, click") << 1 << true;
}

void TestSearchPopup::pickMode() {
    QFETCH(int, mode);
    QFETCH(bool, byClick);
    EditorScreenFixture f;
    f.addOwners();
    const int room = f.recnoOf(u"room"_s, u"222"_s);
    session().dta(32) = mode;
    // A marker to show whether the pick wrote the cell: mode 1 replaces 777 with the record
    // number, mode 0 leaves it.
    session().dta(3) = 777;
    const bool picked = drive(f, &fseekr, [&](SearchPopup& s) {
        typeText(s.box(0), u"22"_s);
        QCOMPARE(s.rows(), QVector<int>{room});
        if (byClick) {
            QTableWidget* g = s.grid();
            // The click goes to the viewport because visualItemRect answers in viewport
            // coordinates. The filter has left one row, so row 0 is the room sought.
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(g->item(0, 1)).center());
        } else {
            // Enter has to come from the grid, as in the search box it just moves the focus on.
            s.grid()->setFocus();
            QTest::keyClick(s.grid(), Qt::Key_Return);
        }
    });
    QVERIFY(picked);
    QCOMPARE(area(u"room"_s).recno(), room);
    QCOMPARE(session().dta(3).toInt(), mode == 1 ? room : 777);
}

void TestSearchPopup::escGoesBackToTheEntryRow() {
    EditorScreenFixture f;
    f.addOwners();
    Table& teach = area(u"teach"_s);
    teach.first();
    const int entry = teach.recno();
    // Mode 1 is the one that writes a cell on a pick, so the unchanged 5 in cell 1 shows that Esc
    // writes nothing.
    session().dta(32) = 1;
    session().dta(1) = 5;
    int afterF4 = 0;
    const bool picked = drive(f, &fseekt, [&](SearchPopup& s) {
        QTest::keyClick(&s, Qt::Key_F4);
        // Read while the pop-up is open, since Esc puts the cursor back on the entry row.
        afterF4 = area(u"teach"_s).recno();
        QTest::keyClick(&s, Qt::Key_Escape);
    });
    QVERIFY(!picked);
    QCOMPARE(afterF4, f.recnoOf(u"teach"_s, u"0401"_s));
    QCOMPARE(teach.recno(), entry);
    QCOMPARE(session().dta(31).toInt(), entry);
    QCOMPARE(session().dta(1).toInt(), 5);
}

void TestSearchPopup::firstRowRemovesTheFilter() {
    EditorScreenFixture f;
    f.addOwners();
    // No row count can be -1, so steps that never ran fail the checks below.
    int filtered = -1, afterF2 = -1;
    drive(f, &fseekv, [&](SearchPopup& s) {
        typeText(s.box(0), u"zz"_s);
        filtered = int(s.rows().size());
        QTest::keyClick(&s, Qt::Key_F2);
        afterF2 = int(s.rows().size());
        // F2 lifts the filter but leaves the typed text standing in the box.
        QCOMPARE(s.box(0)->text(), u"zz"_s);
        QTest::keyClick(&s, Qt::Key_Escape);
    });
    QCOMPARE(filtered, 0);
    QCOMPARE(afterF2, 1);  // the starter subject code
}

void TestSearchPopup::classWordFromTheOptions() {
    EditorScreenFixture f;
    {
        WriteTransaction w(f.db());
        Table option(f.db(), u"option"_s);
        option.first();
        option.set(u"prestud"_s, 2);
        option.write();
        w.commit();
    }
    // The pop-up function takes no class setting, so the word has to come from the stored option.
    // The change is committed and the areas reopened before the pop-up is opened.
    f.reopenAreas();
    QString caption, header;
    drive(f, &fseeks, [&](SearchPopup& s) {
        caption = s.option(0)->text();
        header = s.grid()->horizontalHeaderItem(1)->text();
        QTest::keyClick(&s, Qt::Key_Escape);
    });
    QCOMPARE(caption, u"นักเรียน"_s);
    QCOMPARE(header, u"นักเรียน"_s);
}

QTEST_MAIN(TestSearchPopup)
#include "test_searchpopup.moc"
