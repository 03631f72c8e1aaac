// The teachers' A4 sheet screen driven offscreen: the week copy through its
// three questions, marks by click and by "+" and "-", the sheet page's
// preparation and sheets, the grids edited by typing, the print routine's
// sheets as page dumps, the title memory and both spreadsheet exports.
#include <QButtonGroup>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "arrangefixture.h"
#include "printing/a4/screen/sheetgrid.h"
#include "printing/a4/screen/sheetscreen.h"
#include "printing/a4/screen/titlebuttons.h"
#include "printing/a4/sheetpair.h"
#include "printing/engine/reportlayout.h"
#include "printing/export/xlsxreader.h"
#include "printing/screens/printrun.h"
#include "sheetfixture.h"
#include "shell/scriptedplatform.h"
#include "store/printrows.h"
#include "store/session.h"
#include "store/table.h"
#include "support/folder.h"
#include "support/legible.h"
#include "support/golden.h"
#include "support/smallschool.h"
#include "support/typing.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;
using namespace ordavia::a4;
using a4test::rowOf;

namespace {

// Both the screen under test and most expected table names and message texts come from this one
// descriptor. Two literals must agree with it by hand: the table srup_t in rowsAsStored() and the
// title key p_a4te in titleMemory().
const SheetOwner& owner() { return teacherSheets(); }

// `count` teachers 1001.. of the other computer in place of the school's;
// teacher i teaches i periods of Monday.
void teachers(Database& db, int count) {
    // The old rows are deleted and the new ones appended in one transaction, so a copy started
    // afterwards finds exactly `count` teachers.
    WriteTransaction w(db);
    db.exec(u"DELETE FROM teach"_s);
    Table t(db, u"teach"_s);
    for (int i = 1; i <= count; ++i) {
        // Teacher 1 gets the number 1001, which together with the title, name and surname makes
        // the heading "1001 นายครู1 สกุล" that later tests compare with. Changing any of these
        // four values breaks those comparisons.
        QVariantMap v{{u"no_teach"_s, QString::number(1000 + i)},
                      {u"sex"_s, u"นาย"_s},
                      {u"name"_s, u"ครู%1"_s.arg(i)},
                      {u"surname"_s, u"สกุล"_s}};
        // Teacher 2 fills T101 and T102, and teacher 30 stops at T114. Teacher 1 has a single
        // period, which is why the edit tests expect a count going from 1 to 2.
        for (int p = 1; p <= std::min(i, 14); ++p)
            v.insert(u"T1"_s + QString::number(p).rightJustified(2, u'0'),
                     slotText(u"ค21101"_s, u"ม.1/2"_s, u"222"_s, u'7', u"ครู"_s));
        t.append(v);
        t.write();
    }
    w.commit();
}

}  // namespace

// Drives the screen mostly as a user would, by keys and clicks, and then reads the tables, reports
// or files that result. The usual path is teachers() to fill the shared data, open() to show the
// screen, copyAll() to bring the rows over, and F3 to take the marked rows to the print page. The
// function keys depend on the page in front: F4 copies and F5 clears the marks on the first page,
// while from the print page F5 goes to the export page and F4 comes back. A test therefore has to
// press them in the right order.
class TestSheetScreen : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void weekCopyThroughTheQuestions_data();
    void weekCopyThroughTheQuestions();
    void marksByClickAndKeys();
    void sheetsOfThePrintPage_data();
    void sheetsOfThePrintPage();
    void sheetNumberOutsideBecomesOne();
    void nothingChosen();
    void gridEditsByTyping();
    void escapeStoresTheEdit();
    void blankedHeadingComesBack();
    void headingEditedAgain_data();
    void headingEditedAgain();
    void sheetDumps_data();
    void sheetDumps();
    void titleMemory();
    void exports();
    void rowsAsStored_data();
    void rowsAsStored();
    void sheetRowsInTheOrderAsked();

private:
    std::unique_ptr<SheetScreen> open();
    void copyAll(SheetScreen* s, bool withCode = true);
    std::unique_ptr<a4test::SheetFixture> m_fixture;
    // This pointer and m_platform point into m_fixture, so they are good only between init() and
    // cleanup().
    ArrangeFixture* m_f = nullptr;
    ScriptedPlatform* m_platform = nullptr;
};

void TestSheetScreen::initTestCase() { setLayoutsFolder(QStringLiteral(ORDAVIA_SOURCE_LAYOUTS)); }

// Qt Test calls this before each data row as well as each plain test, so the counts of messages
// and reports that the tests compare start again from a new fixture.
void TestSheetScreen::init() {
    m_fixture = std::make_unique<a4test::SheetFixture>();
    m_f = &m_fixture->school();
    m_platform = &m_fixture->platform();
}

// The screens are locals of the test functions and are gone by now, so no screen outlives the
// fixture it works on.
void TestSheetScreen::cleanup() { m_fixture.reset(); }

std::unique_ptr<SheetScreen> TestSheetScreen::open() {
    auto s = std::make_unique<SheetScreen>(owner());
    // The tests send keys and move the focus, which needs an active window. The run is ended here
    // because the QVERIFY family returns without a value and does not fit a function that returns
    // a pointer.
    if (!activate(s.get())) qFatal("the screen did not come to the front");
    return s;
}

void TestSheetScreen::copyAll(SheetScreen* s, bool withCode) {
    // The answers are queued before the key is pressed and are used in order: two agreements to
    // copy, then whether the code goes in front of the name. The fourth, queued below, is for the
    // closing message.
    m_platform->answer(Answer::Ok).answer(Answer::Ok).answer(withCode ? Answer::Yes : Answer::No);
    m_platform->answer(Answer::Ok);
    QTest::keyClick(s, Qt::Key_F4);
}

void TestSheetScreen::weekCopyThroughTheQuestions_data() {
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<int>("rows");  // visible rows afterwards; -1 nothing copied
    QTest::addColumn<QString>("caption");
    QTest::newRow("with the code") << QList<int>{int(Answer::Ok), int(Answer::Ok), int(Answer::Yes)} << 3
                                   << u"รหัสครู - ชื่อ - สกุล"_s;
    QTest::newRow("without the code") << QList<int>{int(Answer::Ok), int(Answer::Ok), int(Answer::No)} << 3
                                      << u"ชื่อ - สกุล"_s;
    // Cancelling at the second question ends the copy, so only two answers are queued. The caption
    // expected is the one without the code, although that question was not reached.
    QTest::newRow("cancel at the second") << QList<int>{int(Answer::Ok), int(Answer::Cancel)} << -1 << u"ชื่อ - สกุล"_s;
}

void TestSheetScreen::weekCopyThroughTheQuestions() {
    QFETCH(QList<int>, answers);
    QFETCH(int, rows);
    QFETCH(QString, caption);
    teachers(m_f->other(), 3);
    auto s = open();
    QCOMPARE(s->selection()->rowCount(), 0);
    for (int a : answers) m_platform->answer(Answer(a));
    QTest::keyClick(s.get(), Qt::Key_F4);
    // For the cancelled case `rows` is -1, which max() turns into the 0 rows the empty list must
    // still have.
    QCOMPARE(s->selection()->rowCount(), std::max(rows, 0));
    QCOMPARE(s->selection()->horizontalHeaderItem(1)->text(), caption);
    // Model sections count from 0 while goTo() counts grid columns from 1, so section 132 is the
    // heading column that other tests reach as 133.
    QCOMPARE(s->printGrid()->model()->headerData(132, Qt::Horizontal).toString(), caption);
    if (rows < 0) {
        QCOMPARE(m_platform->messages.size(), 2);
        return;
    }
    // Three questions and the closing message make four, though only three answers were queued
    // here.
    QCOMPARE(m_platform->messages.size(), 4);
    QCOMPARE(m_platform->messages[1].text, u"ถามอีกครั้ง ! "_s + owner().copyQuestion);
    QCOMPARE(m_platform->messages[1].defaultButton, 2);
    QCOMPARE(m_platform->lastText(), owner().copyDone);
    QCOMPARE(s->selection()->item(0, 0)->text(), u"#"_s);
}

void TestSheetScreen::marksByClickAndKeys() {
    teachers(m_f->other(), 3);
    auto s = open();
    copyAll(s.get());
    QTableWidget* g = s->selection();
    // visualItemRect() gives viewport coordinates, so the click must go to the viewport and not to
    // the table widget.
    const QRect cell = g->visualItemRect(g->item(1, 0));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cell.center());
    // A copied row starts marked, so the first click takes the mark off. An unmarked cell holds
    // one blank, not an empty text.
    QCOMPARE(g->item(1, 0)->text(), u" "_s);
    g->setCurrentCell(2, 0);
    QTest::keyClick(g, Qt::Key_Minus);
    QCOMPARE(g->item(2, 0)->text(), u" "_s);
    QTest::keyClick(g, Qt::Key_Plus);
    QCOMPARE(g->item(2, 0)->text(), u"#"_s);
    QTest::keyClick(s.get(), Qt::Key_F3);
    QCOMPARE(s->chosen().size(), 2);
    QCOMPARE(s->printGrid()->model()->rowCount(), 2);
    // Teachers 1 and 3 are left, and the second of them is numbered 2. The number follows the
    // place among the chosen rows, right-aligned in four characters, and not the place in the full
    // list.
    QCOMPARE(rowOf(owner().exportTable, s->chosen()[1]).text(u"lum"_s), u"   2"_s);
    // The list page has to be in front again before F5 and F6, since F5 pressed on the print page
    // would change the page and leave the marks alone.
    QTest::keyClick(s.get(), Qt::Key_F2);
    QTest::keyClick(s.get(), Qt::Key_F5);  // clear all
    QTest::keyClick(s.get(), Qt::Key_F6);  // mark all
    QTest::keyClick(s.get(), Qt::Key_F3);
    QCOMPARE(s->chosen().size(), 3);
}

void TestSheetScreen::sheetsOfThePrintPage_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("ten");
    QTest::addColumn<int>("fourteen");
    // A sheet takes 12 rows at 10 periods and 8 rows at 14. So 12 rows need one sheet or two, and
    // 13 rows need two of either kind; each data row sits at a limit or one past it.
    QTest::newRow("12 and 8") << 12 << 1 << 2;
    QTest::newRow("13 and 9") << 13 << 2 << 2;
    QTest::newRow("8") << 8 << 1 << 1;
    QTest::newRow("9") << 9 << 1 << 2;
}

// Switching the periods choice counts again and goes back to sheet 1.
void TestSheetScreen::sheetsOfThePrintPage() {
    QFETCH(int, rows);
    QFETCH(int, ten);
    QFETCH(int, fourteen);
    teachers(m_f->other(), rows);
    auto s = open();
    copyAll(s.get());
    QTest::keyClick(s.get(), Qt::Key_F3);
    QCOMPARE(s->sheetCountBox()->text(), QString::number(ten));
    // Standing on the last sheet first gives the return to sheet 1 something to show. Only the
    // 13-row case has a second sheet here; in the others the spinner is at 1 already.
    s->sheetSpinner()->setValue(ten);
    // The button ids are 1 for 10 periods and 2 for 14.
    s->printPeriods()->button(2)->click();
    QCOMPARE(s->sheetCountBox()->text(), QString::number(fourteen));
    QCOMPARE(s->sheetSpinner()->value(), 1);
    QCOMPARE(s->sheetSpinner()->maximum(), fourteen);
    QVERIFY(s->exportPeriods()->button(1)->isChecked());  // the export page's own choice
}

void TestSheetScreen::sheetNumberOutsideBecomesOne() {
    teachers(m_f->other(), 30);
    auto s = open();
    copyAll(s.get());
    QTest::keyClick(s.get(), Qt::Key_F3);
    // 30 rows in sheets of 12 make 12 + 12 + 6, so three sheets.
    QCOMPARE(s->sheetCountBox()->text(), u"3"_s);
    QSpinBox* spin = s->sheetSpinner();
    spin->setFocus();
    // Without the selection the typed 5 would be added to the digit already there instead of
    // replacing it.
    spin->selectAll();
    QTest::keyClicks(spin, u"5"_s);
    // Moving the focus away ends the edit. The 5 is then out of range and falls back to 1, not to
    // the nearest valid sheet, 3.
    s->titleBox()->setFocus();
    QCOMPARE(spin->value(), 1);
}

void TestSheetScreen::nothingChosen() {
    teachers(m_f->other(), 2);
    auto s = open();
    copyAll(s.get());
    QTest::keyClick(s.get(), Qt::Key_F5);  // clear all
    QTest::keyClick(s.get(), Qt::Key_F3);
    QCOMPARE(s->sheetCountBox()->text(), u"0"_s);
    QVERIFY(!s->previewButton()->isEnabled());
    QVERIFY(!s->fullExportButton()->isEnabled());
    // The keys do not go through the buttons checked above, so they are pressed too: with no row
    // chosen neither may produce a report.
    QTest::keyClick(s.get(), Qt::Key_F8);
    QTest::keyClick(s.get(), Qt::Key_F9);
    QVERIFY(m_fixture->reports.isEmpty());
}

// A heading typed into column 133 reaches the six fields of the print
// table only; a line typed full moves on and the row is counted again.
void TestSheetScreen::gridEditsByTyping() {
    teachers(m_f->other(), 1);
    auto s = open();
    copyAll(s.get());
    QTest::keyClick(s.get(), Qt::Key_F3);
    SheetGrid* g = s->printGrid();
    const int recno = s->chosen().first();
    g->setFocus();
    g->goTo(0, 133);
    // The cell's editor may open only once events have run, so the test waits for it before
    // typing.
    QTRY_VERIFY(g->indexWidget(g->currentIndex()));
    auto* box = qobject_cast<QLineEdit*>(g->indexWidget(g->currentIndex()));
    QVERIFY(box);
    box->selectAll();
    test::typeKeys(box, u"ครูใหม่"_s);
    // Going to another cell is what stores the heading, so the tables can be read only after this.
    g->goTo(0, slotColumn(2, 3, 3));  // leaves the heading
    QCOMPARE(rowOf(owner().printTable, recno).text(u"name5"_s).trimmed(), u"ครูใหม่"_s);
    // The export table holds its own copy of the row, so it still has the heading that came with
    // the week copy.
    QCOMPARE(rowOf(owner().exportTable, recno).text(u"name3"_s).trimmed(), u"1001 นายครู1 สกุล"_s);
    QCOMPARE(session().dta(8).toString(), u"133"_s);
    QTRY_VERIFY(g->indexWidget(g->currentIndex()));
    // The current cell has changed, so its editor must be looked up again; the earlier pointer
    // belongs to the heading cell.
    box = qobject_cast<QLineEdit*>(g->indexWidget(g->currentIndex()));
    // Six characters fill the third part of day 2, period 3, so the cell moves on by itself to the
    // first part of period 4.
    test::typeOn(box, u"123456"_s);  // full: the focus moves on
    QCOMPARE(g->currentColumn(), slotColumn(2, 4, 1));
    // Teacher 1 came with one Monday period and the typed one makes two. The export row, not
    // edited, stays at one.
    QCOMPARE(rowOf(owner().printTable, recno).text(u"sumtotal"_s), u" 2"_s);
    QCOMPARE(rowOf(owner().exportTable, recno).text(u"sumtotal"_s), u" 1"_s);
}

void TestSheetScreen::escapeStoresTheEdit() {
    teachers(m_f->other(), 1);
    auto s = open();
    copyAll(s.get());
    QTest::keyClick(s.get(), Qt::Key_F3);
    QTest::keyClick(s.get(), Qt::Key_F5);
    SheetGrid* g = s->exportGrid();
    const int recno = s->chosen().first();
    g->setFocus();
    // Day 5, period 14, part 2 is the field t5142 read below.
    g->goTo(0, slotColumn(5, 14, 2));
    QTRY_VERIFY(g->indexWidget(g->currentIndex()));
    auto* box = qobject_cast<QLineEdit*>(g->indexWidget(g->currentIndex()));
    test::typeKeys(box, u"ม.6/1"_s);
    QTest::keyClick(box, Qt::Key_Escape);
    // Escape stores what was typed instead of dropping it. The five characters are filled up with
    // blanks to the field's nine, so this comparison is deliberately not trimmed.
    QCOMPARE(rowOf(owner().exportTable, recno).text(u"t5142"_s), u"ม.6/1    "_s);
    // Text in the second part alone is enough for the period to count, which takes the one copied
    // period to two.
    QCOMPARE(rowOf(owner().exportTable, recno).text(u"sumtotal"_s), u" 2"_s);
}

// A heading emptied in the grid shows what it held when entered; F2 then
// leaves the cell, so the rule has run before the page changes.
void TestSheetScreen::blankedHeadingComesBack() {
    teachers(m_f->other(), 1);
    auto s = open();
    copyAll(s.get());
    QTest::keyClick(s.get(), Qt::Key_F3);
    SheetGrid* g = s->printGrid();
    const int recno = s->chosen().first();
    g->setFocus();
    g->goTo(0, 47);
    QTRY_VERIFY(g->indexWidget(g->currentIndex()));
    auto* box = qobject_cast<QLineEdit*>(g->indexWidget(g->currentIndex()));
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    // F2 goes to the screen while the emptied editor is still open, so leaving the cell has to
    // happen as part of the page change.
    QTest::keyClick(s.get(), Qt::Key_F2);
    QCOMPARE(s->pages()->currentIndex(), 0);
    QCOMPARE(rowOf(owner().printTable, recno).text(u"name1"_s).trimmed(), u"1001 นายครู1 สกุล"_s);
    // The list page must show the restored heading too, not the blank that stood in the editor for
    // a moment.
    QCOMPARE(s->selection()->item(0, 1)->text().trimmed(), u"1001 นายครู1 สกุล"_s);
}

void TestSheetScreen::headingEditedAgain_data() {
    QTest::addColumn<bool>("exportGrid");
    QTest::addColumn<QString>("ending");  // how the first edit of the cell ends
    QTest::addColumn<bool>("blank");      // the second edit blanks the cell, else types the copied heading back
    // Two grids, three endings and two second edits give twelve data rows.
    for (const bool exportGrid : {false, true})
        for (const QString& ending : {u"enter"_s, u"escape"_s, u"page"_s})
            for (const bool blank : {false, true})
                QTest::addRow("%s grid, %s, %s", exportGrid ? "export" : "print", qPrintable(ending),
                              blank ? "blanked" : "copied heading typed back")
                    << exportGrid << ending << blank;
}

// A heading edited, the edit ended by Enter, Esc or a page switch, and the
// same cell edited again without leaving it: the second edit compares with
// and gives back the heading as it stood when its editor opened, so the
// row's six heading copies stay equal.
void TestSheetScreen::headingEditedAgain() {
    QFETCH(bool, exportGrid);
    QFETCH(QString, ending);
    QFETCH(bool, blank);
    teachers(m_f->other(), 1);
    auto s = open();
    copyAll(s.get());
    QTest::keyClick(s.get(), Qt::Key_F3);
    if (exportGrid) QTest::keyClick(s.get(), Qt::Key_F5);
    SheetGrid* g = exportGrid ? s->exportGrid() : s->printGrid();
    const QString table = exportGrid ? owner().exportTable : owner().printTable;
    const int recno = s->chosen().first();
    const QString copied = u"1001 นายครู1 สกุล"_s;
    // Looks the editor up at each use, because ending an edit may destroy it and a kept pointer
    // would then dangle.
    const auto editor = [g] { return qobject_cast<QLineEdit*>(g->indexWidget(g->currentIndex())); };
    g->setFocus();
    g->goTo(0, 133);
    QTRY_VERIFY(editor());
    editor()->selectAll();
    test::typeKeys(editor(), u"ครูใหม่"_s);
    if (ending != u"page"_s) {
        QTest::keyClick(editor(), ending == u"enter"_s ? Qt::Key_Return : Qt::Key_Escape);
    } else {
        // The first key leaves the grid's page and the second returns to it: F4 then F5 for the
        // export grid, F5 then F4 for the print grid.
        QTest::keyClick(s.get(), exportGrid ? Qt::Key_F4 : Qt::Key_F5);
        QTest::keyClick(s.get(), exportGrid ? Qt::Key_F5 : Qt::Key_F4);
        g->setFocus();
    }
    // Waits until the first edit is in the table; a second edit begun sooner could start from the
    // old heading.
    QTRY_COMPARE(rowOf(table, recno).text(u"name"_s).trimmed(), u"ครูใหม่"_s);
    // Goes back only if the ending moved the current cell. Otherwise the cell must not be left,
    // since editing it twice in place is the case under test.
    if (g->currentColumn() != 133) g->goTo(0, 133);
    if (!editor()) g->edit(g->currentIndex());
    QTRY_VERIFY(editor());
    editor()->selectAll();
    if (blank)
        QTest::keyClick(editor(), Qt::Key_Delete);
    else
        test::typeKeys(editor(), copied);
    g->goTo(0, slotColumn(3, 1, 1));  // leaves the heading
    const Record row = rowOf(table, recno);
    // A blanked cell must give back the heading of the first edit, not the one first copied. The
    // copied heading typed back must be stored as a real change, even though it equals what the
    // cell held at the very start.
    for (int d = 0; d <= kDays; ++d) QCOMPARE(row.text(headingField(d)).trimmed(), blank ? u"ครูใหม่"_s : copied);
}

void TestSheetScreen::sheetDumps_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("periods");
    QTest::addColumn<int>("sheet");
    QTest::addColumn<QString>("golden");
    QTest::newRow("sheet 2 of 3, 10 periods") << 30 << 10 << 2 << u"resrup_t_2of3.txt"_s;
    QTest::newRow("8 rows, 14 periods") << 8 << 14 << 1 << u"resrup_t1_8rows.txt"_s;
}

void TestSheetScreen::sheetDumps() {
    QFETCH(int, rows);
    QFETCH(int, periods);
    QFETCH(int, sheet);
    QFETCH(QString, golden);
    teachers(m_f->other(), rows);
    auto s = open();
    copyAll(s.get());
    QTest::keyClick(s.get(), Qt::Key_F3);
    // The blanks around the title are there to be cut: the report is expected to hold it without
    // them.
    s->titleBox()->setText(u"  ตารางสอนรวม  "_s);
    // The periods must be chosen before the sheet, because switching them sends the spinner back
    // to sheet 1.
    if (periods == 14) s->printPeriods()->button(2)->click();
    s->sheetSpinner()->setValue(sheet);
    QTest::keyClick(s.get(), Qt::Key_F8);
    QTest::keyClick(s.get(), Qt::Key_F9);
    QCOMPARE(m_fixture->reports.size(), 2);
    // F8 gives the preview and F9 the printer, in the order pressed. The checks below read the
    // preview's report.
    QCOMPARE(m_fixture->where, (QList<print::Destination>{print::Destination::Preview, print::Destination::Printer}));
    const Report& r = m_fixture->reports.first();
    QCOMPARE(r.layout().name(), periods == 14 ? u"resrup_t1"_s : u"resrup_t"_s);
    QCOMPARE(r.data().dta.value(5).toString(), u"ตารางสอนรวม"_s);
    QCOMPARE(r.data().rows.size(), periods == 14 ? 8 : 12);
    if (periods == 10) {
        QCOMPARE(r.data().dta.value(6).toString(), u"หน้า 2/3"_s);
        // Sheet 2 starts after the 12 rows of sheet 1, so it runs from row 13 to row 24.
        QCOMPARE(r.data().rows.first().value(u"lum"_s).toString(), u"  13"_s);
        QCOMPARE(r.data().rows.last().value(u"lum"_s).toString(), u"  24"_s);
    }
    QCOMPARE(r.pageCount(), 1);
    ORDAVIA_CHECK_LEGIBLE(r);
    ORDAVIA_COMPARE_GOLDEN(r.dump(), QStringLiteral(ORDAVIA_GOLDEN_DIR), golden);
}

// The title is saved without comparison and loaded back as stored.
void TestSheetScreen::titleMemory() {
    auto s = open();
    s->titleBox()->setText(u"ตารางสอนภาคเรียนที่ 1"_s);
    m_platform->answer(Answer::Ok);
    QTest::mouseClick(s->titleButtons()->saveButton(), Qt::LeftButton);
    QCOMPARE(TitleButtons::stored(u"p_a4te"_s).trimmed(), u"ตารางสอนภาคเรียนที่ 1"_s);
    // Empties the stored title behind the screen's back while the box still shows the old one, so
    // loading has to clear the box and not skip an empty title.
    TitleButtons::store(u"p_a4te"_s, QString());
    QTest::mouseClick(s->titleButtons()->loadButton(), Qt::LeftButton);
    QCOMPARE(s->titleBox()->text(), QString());
}

// Both files: the chosen rows, each with its own page's periods choice; a
// heading edited on the export grid only.
void TestSheetScreen::exports() {
    teachers(m_f->other(), 3);
    auto s = open();
    copyAll(s.get());
    // Takes the mark off teacher 1, leaving teachers 2 and 3 as the chosen rows.
    const QRect cell = s->selection()->visualItemRect(s->selection()->item(0, 0));
    QTest::mouseClick(s->selection()->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::keyClick(s.get(), Qt::Key_F3);
    // Writes through the model without an editor. Row 0 is now teacher 2, the first chosen row,
    // and model column 2 is the grid's third column.
    s->exportGrid()->sheet()->setData(s->exportGrid()->sheet()->index(0, 2), u"ครูส่งออก"_s, Qt::EditRole);
    // Only the print page goes to 14 periods; the export page stays at 10, which the two column
    // counts below tell apart.
    s->printPeriods()->button(2)->click();
    m_platform->answer(Answer::Ok);
    QTest::mouseClick(s->printExportButton(), Qt::LeftButton);
    QTest::keyClick(s.get(), Qt::Key_F5);
    m_platform->answer(Answer::Ok);
    QTest::mouseClick(s->fullExportButton(), Qt::LeftButton);
    const QList<QVariantList> cut = readXlsx(exportFolder() + u"T_A4_1.xlsx"_s);
    const QList<QVariantList> full = readXlsx(exportFolder() + u"T_A4_2.xlsx"_s);
    // One line of field names and the two chosen rows.
    QCOMPARE(cut.size(), 3);
    // The 60 columns between 218 and 158 are the four extra periods, with three parts each, on
    // five days.
    QCOMPARE(cut.first().size(), 218);
    QCOMPARE(full.first().size(), 158);
    QCOMPARE(cut[1][1].toString(), u"1002 นายครู2 สกุล"_s);
    QCOMPARE(full[1][1].toString(), u"ครูส่งออก"_s);
    // The column is found by its field name in the first line, and shows that the edit of one
    // heading cell reached another copy of the heading.
    QCOMPARE(full[1][full.first().indexOf(u"name3"_s)].toString(), u"ครูส่งออก"_s);
    QVERIFY(m_platform->lastText().contains(QDir::toNativeSeparators(exportFolder() + u"T_A4_2.xlsx"_s)));
    QCOMPARE(m_platform->messages.last().title, u"การ Export ถูกต้อง"_s);
}

void TestSheetScreen::rowsAsStored_data() {
    QTest::addColumn<QStringList>("stored");  // "field=text", written as they are into one print row
    const QString name = u"ครูสมศรี"_s;
    QTest::newRow("a text recurring in fields of other widths")
        << QStringList{u"name="_s + name, u"name3="_s + name, u"t1011="_s + name, u"t1012="_s + name,
                       u"t4143="_s + name};
    QTest::newRow("texts longer and shorter than their fields")
        << QStringList{u"t2011=ABCDEFGHIJ"_s, u"t2012=ABC"_s, u"name=ABCDEFGHIJ"_s, u"t2013="_s};
    QTest::newRow("blanks, short or beyond the cut")
        << QStringList{u"t1022=  "_s, u"t3011=      X"_s, u"t3022=     X"_s, u"t5141=        "_s};
}

// Rows stored by hand, as another program might leave them: the grid shows
// each cell, and the renumbering counts each row's periods, as a record read
// of the row holds it.
void TestSheetScreen::rowsAsStored() {
    QFETCH(QStringList, stored);
    a4test::oldPair(owner(), 2);
    Database& local = *session().local;
    const QVector<int> rows = visibleRows(local, owner().printTable);
    {
        WriteTransaction w(local);
        for (const QString& cell : stored) {
            // Splits at the first "=" only, so "t2013=" gives an empty text and blanks after the
            // sign are kept.
            const QString field = cell.section(u'=', 0, 0), text = cell.section(u'=', 1);
            // Plain SQL instead of Table puts the text in exactly as given, whatever the field's
            // width. The column name has to be placed in the statement, since SQL can bind values
            // but not names.
            for (int recno : rows)
                local.run(u"UPDATE srup_t SET \"%1\" = ? WHERE recno = ?"_s.arg(field), {text, recno});
        }
        w.commit();
    }
    // Renumbering must come before the rows are read below, because it writes the counts that are
    // compared there.
    QCOMPARE(renumber(local, owner()), rows);
    SheetModel grid(local, owner(), PairSide::Print);
    grid.load(rows);
    QCOMPARE(grid.rowCount(), int(rows.size()));
    for (int r = 0; r < grid.rowCount(); ++r) {
        const Record row = rowOf(owner().printTable, rows[r]);
        for (int c = 1; c <= kGridColumns; ++c)
            QCOMPARE(grid.data(grid.index(r, c - 1), Qt::DisplayRole).toString(), row.text(gridColumn(c).field));
        // Compares the count stored by the renumbering with one made afresh from the row as a
        // record read gives it.
        QCOMPARE(row.text(u"sumtotal"_s), countText(periodCount(row)));
    }
}

// A sheet's report holds the print table's rows in the order asked, each
// as a read of that row alone gives it; a row marked deleted or missing is
// left out, one asked twice printed twice. Each press takes the option row
// as it then stands, after another computer's change too.
void TestSheetScreen::sheetRowsInTheOrderAsked() {
    teachers(m_f->other(), 5);
    auto s = open();
    copyAll(s.get());
    Database& local = *session().local;
    const TableDef& def = tableDef(owner().printTable);
    {
        WriteTransaction w(local);
        Table t(local, def.name);
        // Row 4 is marked deleted but still asked for below, so the report has to leave it out by
        // itself.
        QVERIFY(t.go(4));
        t.markDeleted();
        w.commit();
    }
    // Of the rows asked, 99 does not exist and 4 is marked deleted, which leaves 3, 1, 2 and 3
    // again. The option record passed is a blank one, as only the rows are compared here.
    const Report r = sheetReport(local, owner(), {3, 1, 99, 4, 2, 3}, 10, u"t"_s, u"p"_s, u"c"_s, Record(&tableDef(u"option"_s)));
    QList<QVariantMap> expected;
    for (int recno : {3, 1, 2, 3}) {
        Record row;
        QVERIFY(Table::readRecord(local, def, recno, row));
        expected << reportRow(row);
    }
    QCOMPARE(r.data().rows, expected);

    QTest::keyClick(s.get(), Qt::Key_F3);
    QTest::keyClick(s.get(), Qt::Key_F8);
    auto education = [] {
        Table option(*session().data, u"option"_s);
        option.first();
        return option.text(u"education"_s);
    };
    // Must be read before the other computer's change, as it is what the first report should still
    // hold.
    const QString before = education();
    {
        Database& other = m_f->other();
        WriteTransaction w(other);
        Table option(other, u"option"_s);
        QVERIFY(option.first());
        option.set(u"education"_s, u"2571"_s);
        option.write();
        w.commit();
    }
    QTest::keyClick(s.get(), Qt::Key_F8);
    QCOMPARE(m_fixture->reports.size(), 2);
    // The first report keeps the value from its own press, so a later change to the option row
    // does not reach a report already made.
    QCOMPARE(m_fixture->reports[0].data().values.value(u"education"_s).toString(), before);
    QCOMPARE(m_fixture->reports[1].data().values.value(u"education"_s).toString(), u"2571"_s);
}

QTEST_MAIN(TestSheetScreen)
#include "test_sheetscreen.moc"
