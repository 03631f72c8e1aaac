// The class groups' and the rooms' A4 sheet screens driven offscreen, one
// table of cases over both owners where they behave alike: the week copy's
// headings, cut lines and reused rows, the captions, the period counts on
// both grids, the sheets and their page dumps, the remembered title on two
// computers, and the four spreadsheet files.
#include <QButtonGroup>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <future>
#include <thread>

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
#include "store/workpair.h"
#include "support/folder.h"
#include "support/legible.h"
#include "support/golden.h"
#include "support/smallschool.h"
#include "support/typing.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;
using namespace ordavia::a4;
using a4test::allHeadings;
using a4test::oldPair;
using a4test::rowOf;

namespace {

enum Kind { Class, Room };

const SheetOwner& ownerOf(int kind) { return kind == Class ? classSheets() : roomSheets(); }
Database& local() { return *session().local; }

// One master record of a case: its code, the home room or the class group
// whose room it is, a deleted mark, and slot texts by day-period code.
struct Master {
    Master(const QString& c, const QString& e = {}, bool d = false, const QVariantMap& w = {})
        : code(c), extra(e), deleted(d), week(w) {}
    QString code;
    QString extra;
    bool deleted;
    QVariantMap week;
};

// Replaces every record of the owner's master table by `masters`, in their
// order (the class groups' order number follows it), from the other computer.
void replaceMasters(Database& db, int kind, const QList<Master>& masters) {
    const QString table = kind == Class ? u"stud"_s : u"room"_s;
    const QString letter = kind == Class ? u"S"_s : u"R"_s;
    WriteTransaction w(db);
    db.exec(u"DELETE FROM "_s + table);
    Table t(db, table);
    int order = 0;
    for (const Master& m : masters) {
        QVariantMap v = kind == Class ? QVariantMap{{u"name_stud"_s, m.code},
                                                    {u"ruse"_s, m.extra},
                                                    {u"group"_s, 1},
                                                    {u"orderstud"_s, ++order}}
                                      : QVariantMap{{u"no_room"_s, m.code}, {u"name_room"_s, m.extra}};
        for (auto it = m.week.begin(); it != m.week.end(); ++it) v.insert(letter + it.key(), it.value());
        t.append(v);
        t.write();
        if (m.deleted) t.markDeleted();
    }
    w.commit();
}

// `count` live masters "01".."count", each with one lesson on Monday period 1.
QList<Master> numbered(int count) {
    QList<Master> out;
    for (int i = 1; i <= count; ++i)
        out << Master{QString::number(i).rightJustified(2, u'0'),
                      {},
                      false,
                      {{u"101"_s, slotText(u"ค21101"_s, u"0401"_s, u"222"_s, u'7', u"สมศักดิ์"_s)}}};
    return out;
}

// The whole contents of a table, to show that a copy left it alone.
QStringList contents(const QString& table) {
    QStringList out;
    const TableDef& def = tableDef(table);
    for (int recno : recnosIncludingDeleted(local(), table)) {
        const Record r = rowOf(table, recno);
        QStringList f;
        for (const Field& field : def.fields) f << r.text(field.name);
        out << (r.deleted() ? u"*"_s : QString()) + f.join(u'|');
    }
    return out;
}

QLineEdit* editorOf(SheetGrid* g) { return qobject_cast<QLineEdit*>(g->indexWidget(g->currentIndex())); }

QString header(SheetGrid* g, int column) { return g->model()->headerData(column - 1, Qt::Horizontal).toString(); }

}  // namespace

class TestOwnerSheets : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void copyHeadings_data();
    void copyHeadings();
    void linesCutAndOtherPairsLeft_data();
    void linesCutAndOtherPairsLeft();
    void deletedAndSurplusRows_data();
    void deletedAndSurplusRows();
    void classWordByCopyStyle_data();
    void classWordByCopyStyle();
    void captions_data();
    void captions();
    void captionWithEveryMasterDeleted_data();
    void captionWithEveryMasterDeleted();
    void markKeys_data();
    void markKeys();
    void countsOnBothGrids_data();
    void countsOnBothGrids();
    void sheetsOfTwentyFive_data();
    void sheetsOfTwentyFive();
    void sheetDumps_data();
    void sheetDumps();
    void blankTitle_data();
    void blankTitle();
    void titleSaveWaitsForTheOtherComputer_data();
    void titleSaveWaitsForTheOtherComputer();
    void exports_data();
    void exports();
    void headingBlankedAfterTheOtherGrid_data();
    void headingBlankedAfterTheOtherGrid();
    void rowMarkersOfTenRowsAndMore_data();
    void rowMarkersOfTenRowsAndMore();
    void titleKeepsItsLeadingBlanks_data();
    void titleKeepsItsLeadingBlanks();
    void roomCopyWithoutRoomsKeepsTheCaption_data();
    void roomCopyWithoutRoomsKeepsTheCaption();

private:
    std::unique_ptr<SheetScreen> open(int kind);
    void copyAll(SheetScreen* s, bool withExtra = true);
    void ownerColumn();
    std::unique_ptr<a4test::SheetFixture> m_fixture;
    ArrangeFixture* m_f = nullptr;
    ScriptedPlatform* m_platform = nullptr;
};

void TestOwnerSheets::initTestCase() { setLayoutsFolder(QStringLiteral(ORDAVIA_SOURCE_LAYOUTS)); }

void TestOwnerSheets::init() {
    m_fixture = std::make_unique<a4test::SheetFixture>();
    m_f = &m_fixture->school();
    m_platform = &m_fixture->platform();
}

void TestOwnerSheets::cleanup() { m_fixture.reset(); }

std::unique_ptr<SheetScreen> TestOwnerSheets::open(int kind) {
    auto s = std::make_unique<SheetScreen>(ownerOf(kind));
    if (!activate(s.get())) qFatal("the screen did not come to the front");
    return s;
}

void TestOwnerSheets::copyAll(SheetScreen* s, bool withExtra) {
    m_platform->answer(Answer::Ok).answer(Answer::Ok).answer(withExtra ? Answer::Yes : Answer::No);
    m_platform->answer(Answer::Ok);
    QTest::keyClick(s, Qt::Key_F4);
}

void TestOwnerSheets::ownerColumn() { QTest::addColumn<int>("kind"); }

void TestOwnerSheets::copyHeadings_data() {
    ownerColumn();
    QTest::addColumn<QString>("extra");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("caption");
    QTest::newRow("class with its home room")
        << int(Class) << u"111"_s << true << u"1/1 (111)"_s << u"ชั้น ม. (ห้องประจำ)"_s;
    QTest::newRow("class without home rooms") << int(Class) << u"111"_s << false << u"1/1"_s << u"ชั้น ม."_s;
    QTest::newRow("class with a blank home room") << int(Class) << u""_s << true << u"1/1"_s << u"ชั้น ม. (ห้องประจำ)"_s;
    QTest::newRow("room with its class group")
        << int(Room) << u"ม. 1/1"_s << true << u"111 (ม. 1/1)"_s << u"ห้องเรียน (เป็นห้องเรียนของ)"_s;
    QTest::newRow("room without class groups") << int(Room) << u"ม. 1/1"_s << false << u"111"_s << u"ห้องเรียน"_s;
    QTest::newRow("room with no class group") << int(Room) << u""_s << true << u"111"_s << u"ห้องเรียน (เป็นห้องเรียนของ)"_s;
}

// Through the three questions and the notice: the heading in the six fields
// of both tables, the caption over the selection grid and both grids.
void TestOwnerSheets::copyHeadings() {
    QFETCH(int, kind);
    QFETCH(QString, extra);
    QFETCH(bool, yes);
    QFETCH(QString, heading);
    QFETCH(QString, caption);
    const SheetOwner& owner = ownerOf(kind);
    replaceMasters(m_f->other(), kind, {Master{kind == Class ? u" 1/1"_s : u"111"_s, u" "_s + extra}});
    auto s = open(kind);
    copyAll(s.get(), yes);
    QCOMPARE(m_platform->messages.size(), 4);
    QCOMPARE(m_platform->messages[0].text, owner.copyQuestion);
    QCOMPARE(m_platform->messages[1].title, u"ถามอีกครั้ง ! ไฟล์ส่งค่าพิมพ์จะถูกเขียนทับ"_s);
    QCOMPARE(m_platform->messages[2].text, owner.extraQuestion);
    QCOMPARE(m_platform->messages[2].defaultButton, 1);
    QCOMPARE(m_platform->lastText(), owner.copyDone);
    QCOMPARE(s->selection()->rowCount(), 1);
    QCOMPARE(s->selection()->item(0, 1)->text().trimmed(), heading);
    QCOMPARE(s->selection()->horizontalHeaderItem(1)->text(), caption);
    const int recno = visibleRows(local(), owner.printTable).first();
    for (int d = 0; d <= kDays; ++d) {
        QCOMPARE(rowOf(owner.printTable, recno).text(headingField(d)), heading.leftJustified(60));
        QCOMPARE(rowOf(owner.exportTable, recno).text(headingField(d)), heading.leftJustified(60));
        QCOMPARE(header(s->printGrid(), headingColumn(d)), caption);
        QCOMPARE(header(s->exportGrid(), headingColumn(d)), caption);
    }
    QCOMPARE(int(rowOf(owner.printTable, recno).number(u"setcopy"_s)), yes ? 1 : 2);
    QCOMPARE(session().dta(7).toString(), caption);
}

void TestOwnerSheets::linesCutAndOtherPairsLeft_data() {
    ownerColumn();
    QTest::newRow("class groups") << int(Class);
    QTest::newRow("rooms") << int(Room);
}

// A first name that fills the slot's 13 characters keeps 12 and 13, a part
// of 9 characters 6 and 9; the copy writes its own pair and no other.
void TestOwnerSheets::linesCutAndOtherPairsLeft() {
    QFETCH(int, kind);
    const SheetOwner& owner = ownerOf(kind);
    const QString name13 = u"ประสิทธิ์ศักดิ์ชัย"_s.left(13);
    replaceMasters(
        m_f->other(), kind,
        {Master{u"A"_s, {}, false, {{u"203"_s, slotText(u"ว 32101ab"_s, u"0502"_s, u"123456789"_s, u'7', name13)}}}});
    for (const SheetOwner* o : {&teacherSheets(), &classSheets(), &roomSheets()}) oldPair(*o, 2);
    const QStringList others[] = {contents(u"srup_t"_s), contents(u"srup_tex"_s),
                                  contents(kind == Class ? u"srup_r"_s : u"srup_s"_s),
                                  contents(kind == Class ? u"srup_rex"_s : u"srup_sex"_s)};
    auto s = open(kind);
    copyAll(s.get());
    const int recno = visibleRows(local(), owner.printTable).first();
    const Record print = rowOf(owner.printTable, recno);
    const Record full = rowOf(owner.exportTable, recno);
    QCOMPARE(print.text(u"t2031"_s), u"ว 3210"_s);
    QCOMPARE(full.text(u"t2031"_s), u"ว 32101ab"_s);
    QCOMPARE(print.text(u"t2032"_s), name13.left(12));
    QCOMPARE(full.text(u"t2032"_s), name13);
    QCOMPARE(print.text(u"t2033"_s), u"123456"_s);
    QCOMPARE(full.text(u"t2033"_s), u"123456789"_s);
    QCOMPARE(contents(u"srup_t"_s), others[0]);
    QCOMPARE(contents(u"srup_tex"_s), others[1]);
    QCOMPARE(contents(kind == Class ? u"srup_r"_s : u"srup_s"_s), others[2]);
    QCOMPARE(contents(kind == Class ? u"srup_rex"_s : u"srup_sex"_s), others[3]);
}

void TestOwnerSheets::deletedAndSurplusRows_data() { linesCutAndOtherPairsLeft_data(); }

// A deleted master's row and the rows beyond the masters hide with their
// texts; a later copy of more masters takes them again, in order.
void TestOwnerSheets::deletedAndSurplusRows() {
    QFETCH(int, kind);
    const SheetOwner& owner = ownerOf(kind);
    replaceMasters(m_f->other(), kind, {Master{u"A"_s}, Master{u"B"_s, {}, true}, Master{u"C"_s}});
    oldPair(owner, 5);
    auto s = open(kind);
    copyAll(s.get(), false);
    QCOMPARE(allHeadings(owner.printTable), (QStringList{u"A"_s, u"*B"_s, u"C"_s, u"*เก่า 4"_s, u"*เก่า 5"_s}));
    QCOMPARE(allHeadings(owner.exportTable), allHeadings(owner.printTable));
    QCOMPARE(s->selection()->rowCount(), 2);
    QCOMPARE(s->selection()->item(1, 1)->text().trimmed(), u"C"_s);
    replaceMasters(m_f->other(), kind,
                   {Master{u"A"_s}, Master{u"B"_s}, Master{u"C"_s}, Master{u"D"_s}, Master{u"E"_s}, Master{u"F"_s}});
    copyAll(s.get(), false);
    QCOMPARE(allHeadings(owner.printTable), (QStringList{u"A"_s, u"B"_s, u"C"_s, u"D"_s, u"E"_s, u"F"_s}));
    QCOMPARE(allHeadings(owner.exportTable), allHeadings(owner.printTable));
    QCOMPARE(s->selection()->rowCount(), 6);
}

void TestOwnerSheets::classWordByCopyStyle_data() {
    QTest::addColumn<int>("prestud");
    QTest::addColumn<QString>("word");
    const QStringList words{u"ชั้น ม."_s, u"ชั้น ป."_s, u"นักเรียน"_s, u"นิสิต"_s, u"นักศึกษา"_s};
    for (int i = 0; i < 5; ++i) QTest::addRow("prestud %d", i) << i << words[i];
}

// The class word of the week settings, with " (ห้องประจำ)" after a copy with
// home rooms, at once on every grid; the next opening forms it again.
void TestOwnerSheets::classWordByCopyStyle() {
    QFETCH(int, prestud);
    QFETCH(QString, word);
    {
        Database& db = m_f->other();
        WriteTransaction w(db);
        Table option(db, u"option"_s);
        option.first();
        option.set(u"prestud"_s, prestud);
        option.write();
        w.commit();
    }
    replaceMasters(m_f->other(), Class, {Master{u"1/1"_s, u"111"_s}});
    auto s = open(Class);
    copyAll(s.get(), false);
    QCOMPARE(s->selection()->horizontalHeaderItem(1)->text(), word);
    QCOMPARE(header(s->exportGrid(), 219), word);
    copyAll(s.get(), true);
    QCOMPARE(header(s->printGrid(), 90), word + u" (ห้องประจำ)"_s);
    s.reset();
    s = open(Class);
    QCOMPARE(s->selection()->horizontalHeaderItem(1)->text(), word + u" (ห้องประจำ)"_s);
}

void TestOwnerSheets::captions_data() {
    ownerColumn();
    QTest::addColumn<QString>("third");  // the ending of line 3
    QTest::addColumn<QString>("empty");  // the caption at opening on an empty pair
    QTest::newRow("class groups") << int(Class) << u" ห."_s << u"ชั้น ม."_s;
    QTest::newRow("rooms") << int(Room) << u" น."_s << u"ห้องเรียน"_s;
}

// Before the first preparation a slot column shows its field; after it the
// day and period names and the line's ending; "ที่" stays over the numbers.
void TestOwnerSheets::captions() {
    QFETCH(int, kind);
    QFETCH(QString, third);
    QFETCH(QString, empty);
    const SheetOwner& owner = ownerOf(kind);
    oldPair(owner, 0);
    replaceMasters(m_f->other(), kind, numbered(2));
    auto s = open(kind);
    QCOMPARE(s->selection()->horizontalHeaderItem(1)->text(), empty);
    QCOMPARE(s->pages()->tabText(1), owner.sheetTab);
    QCOMPARE(s->sheetPages()->tabText(0), owner.printTab);
    QCOMPARE(header(s->printGrid(), 5), u"T1011"_s);
    QCOMPARE(header(s->exportGrid(), 218), u"T5143"_s);
    copyAll(s.get());
    QTest::keyClick(s.get(), Qt::Key_F3);
    QCOMPARE(s->pages()->currentIndex(), 1);
    for (SheetGrid* g : {s->printGrid(), s->exportGrid()}) {
        QCOMPARE(header(g, 2), u"ที่"_s);
        QCOMPARE(header(g, 5), u"จ.1 ว."_s);
        QCOMPARE(header(g, 6), u"จ.1 ค."_s);
        QCOMPARE(header(g, 7), u"จ.1"_s + third);
        for (int d = 1; d <= kDays; ++d)
            for (int p = 1; p <= kPeriods; ++p) {
                QVERIFY(header(g, slotColumn(d, p, 2)).endsWith(u" ค."_s));
                QVERIFY(header(g, slotColumn(d, p, 3)).endsWith(third));
            }
    }
}

void TestOwnerSheets::captionWithEveryMasterDeleted_data() {
    ownerColumn();
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("reopened");
    // The class sheets form it from the first visible row, the room sheets
    // take the copy's answer as each room is copied.
    QTest::newRow("class groups") << int(Class) << u"ชั้น ม."_s << u"ชั้น ม."_s;
    QTest::newRow("rooms") << int(Room) << u"ห้องเรียน (เป็นห้องเรียนของ)"_s << u"ห้องเรียน"_s;
}

void TestOwnerSheets::captionWithEveryMasterDeleted() {
    QFETCH(int, kind);
    QFETCH(QString, after);
    QFETCH(QString, reopened);
    replaceMasters(m_f->other(), kind, {Master{u"A"_s, {}, true}, Master{u"B"_s, {}, true}});
    auto s = open(kind);
    copyAll(s.get(), true);
    QCOMPARE(s->selection()->rowCount(), 0);
    QCOMPARE(s->selection()->horizontalHeaderItem(1)->text(), after);
    s.reset();
    s = open(kind);
    QCOMPARE(s->selection()->horizontalHeaderItem(1)->text(), reopened);
}

void TestOwnerSheets::markKeys_data() {
    ownerColumn();
    QTest::addColumn<bool>("shifted");  // whether "+" with Shift sets the mark
    QTest::newRow("class groups") << int(Class) << true;
    QTest::newRow("rooms") << int(Room) << false;
}

// "-" and "+" in the mark column, "+" also with Shift where the sheets take it.
void TestOwnerSheets::markKeys() {
    QFETCH(int, kind);
    QFETCH(bool, shifted);
    const SheetOwner& owner = ownerOf(kind);
    replaceMasters(m_f->other(), kind, numbered(2));
    auto s = open(kind);
    copyAll(s.get());
    QTableWidget* g = s->selection();
    g->setFocus();
    g->setCurrentCell(1, 0);
    QTest::keyClick(g, Qt::Key_Minus);
    QCOMPARE(g->item(1, 0)->text(), u" "_s);
    QTest::keyClick(g, Qt::Key_Plus, Qt::ShiftModifier);
    QCOMPARE(g->item(1, 0)->text(), shifted ? u"#"_s : u" "_s);
    QTest::keyClick(g, Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(g->item(1, 0)->text(), shifted ? u"#"_s : u" "_s);
    QTest::keyClick(g, Qt::Key_Plus);
    QCOMPARE(g->item(1, 0)->text(), u"#"_s);
    const int recno = visibleRows(local(), owner.printTable)[1];
    QCOMPARE(rowOf(owner.exportTable, recno).text(u"get"_s), u"#"_s);
}

void TestOwnerSheets::countsOnBothGrids_data() { linesCutAndOtherPairsLeft_data(); }

// The renumbering counts on the print lines; each grid then counts its own
// lines as a cell is left, so twin totals differ until the next entry.
void TestOwnerSheets::countsOnBothGrids() {
    QFETCH(int, kind);
    const SheetOwner& owner = ownerOf(kind);
    const QString blank13(13, u' ');
    QVariantMap full;
    for (int d = 1; d <= 5; ++d)
        for (int p = 1; p <= 14; ++p) full.insert(dayPeriodCode(d, p), slotText(u"ค"_s, u""_s, u""_s, u'7', u"ก"_s));
    replaceMasters(
        m_f->other(), kind,
        {Master{
             u"A"_s,
             {},
             false,
             {{u"101"_s, slotText(u""_s, u"0401"_s, u""_s, u'7', u"สมศักดิ์"_s)},             // the teacher line alone
              {u"102"_s, slotText(u""_s, u""_s, u"222"_s, u'7', u""_s)},                   // line 3 alone
              {u"305"_s, slotText(u""_s, u""_s, u""_s, u'7', blank13.left(12) + u'x')}}},  // the 13th character alone
         Master{u"B"_s, {}, false, full}, Master{u"C"_s}});
    auto s = open(kind);
    copyAll(s.get());
    QTest::keyClick(s.get(), Qt::Key_F3);
    const QVector<int> rows = s->chosen();
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rowOf(owner.printTable, rows[0]).text(u"sumtotal"_s), u" 2"_s);
    QCOMPARE(rowOf(owner.exportTable, rows[0]).text(u"sumtotal"_s), u" 2"_s);
    QCOMPARE(rowOf(owner.printTable, rows[1]).text(u"sumtotal"_s), u"70"_s);
    QCOMPARE(rowOf(owner.printTable, rows[2]).text(u"sumtotal"_s), u" 0"_s);
    QCOMPARE(s->printGrid()->model()->index(2, 3).data().toString(), u" 0"_s);

    // The export grid: leaving a cell of row A counts the 13th character.
    QTest::keyClick(s.get(), Qt::Key_F5);
    SheetGrid* g = s->exportGrid();
    g->setFocus();
    g->goTo(0, slotColumn(1, 1, 1));
    g->goTo(0, slotColumn(1, 1, 2));
    QCOMPARE(rowOf(owner.exportTable, rows[0]).text(u"sumtotal"_s), u" 3"_s);
    QCOMPARE(rowOf(owner.printTable, rows[0]).text(u"sumtotal"_s), u" 2"_s);

    // The print grid: a teacher line typed into an empty period of row C.
    QTest::keyClick(s.get(), Qt::Key_F4);
    g = s->printGrid();
    g->setFocus();
    g->goTo(2, slotColumn(4, 12, 2));
    QTRY_VERIFY(editorOf(g));
    test::typeKeys(editorOf(g), u"มานี"_s);
    g->goTo(2, slotColumn(4, 12, 3));
    QCOMPARE(rowOf(owner.printTable, rows[2]).text(u"sumtotal"_s), u" 1"_s);
    QCOMPARE(rowOf(owner.exportTable, rows[2]).text(u"sumtotal"_s), u" 0"_s);
    QCOMPARE(g->model()->index(2, 3).data().toString(), u" 1"_s);

    // Typed full, a teacher line moves on by itself.
    g->goTo(2, slotColumn(4, 13, 2));
    QTRY_VERIFY(editorOf(g));
    QTRY_VERIFY(editorOf(g)->hasFocus());
    test::typeOn(editorOf(g), u"ประสิทธิ์ศัก"_s);
    QCOMPARE(g->currentColumn(), slotColumn(4, 13, 3));
    QCOMPARE(rowOf(owner.printTable, rows[2]).text(u"sumtotal"_s), u" 2"_s);

    // The next entry from the selection page counts both again from the print lines.
    QTest::keyClick(s.get(), Qt::Key_F2);
    QTest::keyClick(s.get(), Qt::Key_F3);
    QCOMPARE(rowOf(owner.exportTable, rows[0]).text(u"sumtotal"_s), u" 2"_s);
    QCOMPARE(rowOf(owner.exportTable, rows[2]).text(u"sumtotal"_s), u" 2"_s);
}

void TestOwnerSheets::sheetsOfTwentyFive_data() { linesCutAndOtherPairsLeft_data(); }

// 25 rows: 3 sheets of 10 periods, 4 of 14, the last with row 25 alone;
// a sheet number of 0 or above the count becomes 1.
void TestOwnerSheets::sheetsOfTwentyFive() {
    QFETCH(int, kind);
    replaceMasters(m_f->other(), kind, numbered(25));
    auto s = open(kind);
    copyAll(s.get());
    QTest::keyClick(s.get(), Qt::Key_F3);
    QCOMPARE(s->sheetCountBox()->text(), u"3"_s);
    s->sheetSpinner()->setValue(3);
    QTest::keyClick(s.get(), Qt::Key_F8);
    s->printPeriods()->button(2)->click();
    QCOMPARE(s->sheetCountBox()->text(), u"4"_s);
    QCOMPARE(s->sheetSpinner()->value(), 1);
    s->sheetSpinner()->setValue(4);
    QTest::keyClick(s.get(), Qt::Key_F9);
    QCOMPARE(m_fixture->reports.size(), 2);
    QCOMPARE(m_fixture->reports[0].layout().name(), u"resrup_s"_s);
    QCOMPARE(m_fixture->reports[1].layout().name(), u"resrup_s1"_s);
    for (const Report& r : m_fixture->reports) {
        QCOMPARE(r.data().rows.size(), 1);
        QCOMPARE(r.data().rows.first().value(u"lum"_s).toString(), u"  25"_s);
    }
    QCOMPARE(m_fixture->reports[0].data().dta.value(6).toString(), u"หน้า 3/3"_s);
    QCOMPARE(m_fixture->reports[1].data().dta.value(6).toString(), u"หน้า 4/4"_s);
    QSpinBox* spin = s->sheetSpinner();
    for (const QString& typed : {u"0"_s, u"9"_s}) {
        spin->setValue(2);
        spin->setFocus();
        spin->selectAll();
        QTest::keyClicks(spin, typed);
        s->titleBox()->setFocus();
        QCOMPARE(spin->value(), 1);
    }
    spin->setValue(7);
    QCOMPARE(spin->value(), 4);  // the arrows stay within the count
}

void TestOwnerSheets::sheetDumps_data() {
    ownerColumn();
    QTest::addColumn<int>("periods");
    QTest::addColumn<QString>("golden");
    QTest::newRow("class rows, 10 periods") << int(Class) << 10 << u"resrup_s_class.txt"_s;
    QTest::newRow("room rows, 10 periods") << int(Room) << 10 << u"resrup_s_room.txt"_s;
    QTest::newRow("class rows, 14 periods") << int(Class) << 14 << u"resrup_s1_class.txt"_s;
}

// One layout pair prints either table, its fields read by name.
void TestOwnerSheets::sheetDumps() {
    QFETCH(int, kind);
    QFETCH(int, periods);
    QFETCH(QString, golden);
    QList<Master> masters;
    for (int i = 1; i <= 3; ++i)
        masters << Master{QString::number(i) + u"/1"_s,
                          u"ห้อง%1"_s.arg(i),
                          false,
                          {{u"101"_s, slotText(u"ค21101"_s, u"0401"_s, u"222"_s, u'7', u"สมศักดิ์"_s)},
                           // A longer line beside it on the same day: the two print in one size.
                           {u"102"_s, slotText(u"ว21101"_s, u"0502"_s, u"ม.2/1"_s, u'7', u"ประสิทธิ์ศักดิ์ชัย"_s.left(13))},
                           {u"214"_s, slotText(u"ว21101"_s, u"0502"_s, u"ม.2/1"_s, u'7', u"ประสิทธิ์ศักดิ์ชัย"_s.left(13))}}};
    replaceMasters(m_f->other(), kind, masters);
    auto s = open(kind);
    copyAll(s.get());
    QTest::keyClick(s.get(), Qt::Key_F3);
    s->titleBox()->setText(u"ตารางรวม"_s);
    if (periods == 14) s->printPeriods()->button(2)->click();
    QTest::keyClick(s.get(), Qt::Key_F8);
    QCOMPARE(m_fixture->reports.size(), 1);
    const Report& r = m_fixture->reports.first();
    QCOMPARE(r.data().dta.value(7).toString(), ownerOf(kind).caption(1, Record()));
    QCOMPARE(r.pageCount(), 1);
    ORDAVIA_CHECK_LEGIBLE(r);
    ORDAVIA_COMPARE_GOLDEN(r.dump(), QStringLiteral(ORDAVIA_GOLDEN_DIR), golden);
}

void TestOwnerSheets::blankTitle_data() { linesCutAndOtherPairsLeft_data(); }

// A blank title prints an empty dta(5) and is saved as 120 blanks; a reload
// brings back what is stored; Cancel writes nothing.
void TestOwnerSheets::blankTitle() {
    QFETCH(int, kind);
    const SheetOwner& owner = ownerOf(kind);
    TitleButtons::store(owner.titleField, u"ตารางที่เก็บไว้"_s);
    replaceMasters(m_f->other(), kind, numbered(1));
    auto s = open(kind);
    QCOMPARE(s->titleBox()->text(), u"ตารางที่เก็บไว้"_s);
    copyAll(s.get());
    QTest::keyClick(s.get(), Qt::Key_F3);
    s->titleBox()->setText(u"   "_s);
    QTest::keyClick(s.get(), Qt::Key_F8);
    QCOMPARE(m_fixture->reports.size(), 1);
    QCOMPARE(m_fixture->reports.first().data().dta.value(5).toString(), QString());
    m_platform->answer(Answer::Cancel);
    QTest::mouseClick(s->titleButtons()->saveButton(), Qt::LeftButton);
    QCOMPARE(TitleButtons::stored(owner.titleField).trimmed(), u"ตารางที่เก็บไว้"_s);
    s->titleBox()->setText(u"แก้ไม่เก็บ"_s);
    QTest::mouseClick(s->titleButtons()->loadButton(), Qt::LeftButton);
    QCOMPARE(s->titleBox()->text(), u"ตารางที่เก็บไว้"_s);
    s->titleBox()->clear();
    m_platform->answer(Answer::Ok);
    QTest::mouseClick(s->titleButtons()->saveButton(), Qt::LeftButton);
    QCOMPARE(TitleButtons::stored(owner.titleField), QString(120, u' '));
    QCOMPARE(m_platform->messages.last().text, u"เพื่อความรวดเร็ว เก็บค่าตั้งพิมพ์นี้ไว้ใช้ครั้งต่อไป"_s);
}

void TestOwnerSheets::titleSaveWaitsForTheOtherComputer_data() { linesCutAndOtherPairsLeft_data(); }

// The other computer holds the school's record in a write; the save waits
// for it, then writes without comparing, so the later save stands.
void TestOwnerSheets::titleSaveWaitsForTheOtherComputer() {
    QFETCH(int, kind);
    const SheetOwner& owner = ownerOf(kind);
    auto s = open(kind);
    const QString file = m_f->other().file();
    const QString field = owner.titleField;
    std::promise<void> holding;
    std::thread otherComputer([&file, &field, &holding] {
        auto db = Database::open(file, Folder::Data);
        WriteTransaction w(*db);
        Table address(*db, u"address"_s);
        address.first();
        address.set(field, u"ของเครื่องอื่น"_s);
        address.write();
        holding.set_value();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        w.commit();
    });
    holding.get_future().wait();
    s->titleBox()->setText(u"ของเครื่องนี้"_s);
    m_platform->answer(Answer::Ok);
    QElapsedTimer t;
    t.start();
    QTest::mouseClick(s->titleButtons()->saveButton(), Qt::LeftButton);
    const qint64 waited = t.elapsed();
    otherComputer.join();
    QVERIFY2(waited >= 200, qPrintable(QString::number(waited)));
    QCOMPARE(TitleButtons::stored(field).trimmed(), u"ของเครื่องนี้"_s);
}

void TestOwnerSheets::exports_data() {
    ownerColumn();
    QTest::addColumn<int>("printPeriods");
    QTest::addColumn<int>("exportPeriods");
    QTest::newRow("S_A4_1 with 14, S_A4_2 with 10") << int(Class) << 14 << 10;
    QTest::newRow("R_A4_1 with 10, R_A4_2 with 14") << int(Room) << 10 << 14;
}

// Both files in one opening, each by its own page's periods choice, the
// chosen rows of all sheets; an edit on one grid reaches its own file only.
void TestOwnerSheets::exports() {
    QFETCH(int, kind);
    QFETCH(int, printPeriods);
    QFETCH(int, exportPeriods);
    const SheetOwner& owner = ownerOf(kind);
    QList<Master> masters = numbered(14);
    masters[0].week.insert(u"512"_s, slotText(u"ว21101"_s, u"0502"_s, u"333"_s, u'7', u"ประสิทธิ์ศักดิ์ชัย"_s.left(13)));
    replaceMasters(m_f->other(), kind, masters);
    auto s = open(kind);
    copyAll(s.get());
    const QRect cell = s->selection()->visualItemRect(s->selection()->item(1, 0));
    QTest::mouseClick(s->selection()->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::keyClick(s.get(), Qt::Key_F3);
    QCOMPARE(s->chosen().size(), 13);
    s->printGrid()->sheet()->setData(s->printGrid()->sheet()->index(0, 2), u"แก้ที่พิมพ์"_s, Qt::EditRole);
    if (printPeriods == 14) s->printPeriods()->button(2)->click();
    m_platform->answer(Answer::Ok);
    QTest::mouseClick(s->printExportButton(), Qt::LeftButton);
    QCOMPARE(m_platform->messages[m_platform->messages.size() - 2].title,
             owner.exportWords + u" ไป Excel (ต้องปิดโปรแกรม Excel ก่อน)"_s);
    QTest::keyClick(s.get(), Qt::Key_F5);
    s->exportGrid()->sheet()->setData(s->exportGrid()->sheet()->index(1, 2), u"แก้ที่ส่งออก"_s, Qt::EditRole);
    if (exportPeriods == 14) s->exportPeriods()->button(2)->click();
    m_platform->answer(Answer::Ok);
    QTest::mouseClick(s->fullExportButton(), Qt::LeftButton);
    const QString fullPath = exportFolder() + owner.exportFull + u".xlsx"_s;
    QCOMPARE(m_platform->lastText(),
             owner.doneWords + u" ไป Excel ไฟล์ "_s + QDir::toNativeSeparators(fullPath) + u" ถูกต้อง"_s);
    const QList<QVariantList> cut = readXlsx(exportFolder() + owner.exportPrint + u".xlsx"_s);
    const QList<QVariantList> whole = readXlsx(fullPath);
    const auto columns = [](int periods) { return periods == 14 ? 218 : 158; };
    QCOMPARE(cut.size(), 14);
    QCOMPARE(whole.size(), 14);
    QCOMPARE(cut.first().size(), columns(printPeriods));
    QCOMPARE(whole.first().size(), columns(exportPeriods));
    QCOMPARE(cut[1][1].toString(), u"แก้ที่พิมพ์"_s);
    QCOMPARE(whole[1][1].toString(), u"01"_s);
    QCOMPARE(cut[2][1].toString(), u"03"_s);
    QCOMPARE(whole[2][1].toString(), u"แก้ที่ส่งออก"_s);
    QCOMPARE(cut.last()[0].toString(), u"  13"_s);
    // Line 2 at most 12 characters in the print file, 13 in the other.
    for (const auto& [sheet, widths] :
         {std::pair{&cut, std::array{6, 12, 6}}, std::pair{&whole, std::array{9, 13, 9}}}) {
        const QVariantList& names = sheet->first();
        for (qsizetype c = 3; c < names.size(); ++c) {
            const QString name = names[c].toString();
            if (!name.startsWith(u't')) continue;
            for (qsizetype r = 1; r < sheet->size(); ++r)
                QVERIFY((*sheet)[r][c].toString().size() <= widths[name.right(1).toInt() - 1]);
        }
    }
    const qsizetype late = cut.first().indexOf(u"t5122"_s);
    QCOMPARE(late >= 0, printPeriods == 14);
    if (late >= 0) QCOMPARE(cut[1][late].toString(), u"ประสิทธิ์ศักดิ์ชัย"_s.left(12));
    const qsizetype lateFull = whole.first().indexOf(u"t5122"_s);
    if (lateFull >= 0) QCOMPARE(whole[1][lateFull].toString(), u"ประสิทธิ์ศักดิ์ชัย"_s.left(13));
}

void TestOwnerSheets::headingBlankedAfterTheOtherGrid_data() { linesCutAndOtherPairsLeft_data(); }

// The export grid's cursor stays on row 1's heading while the print grid
// visits row 2's; blanking row 1's heading on the export grid then gives
// it back its own heading, not row 2's.
void TestOwnerSheets::headingBlankedAfterTheOtherGrid() {
    QFETCH(int, kind);
    const SheetOwner& owner = ownerOf(kind);
    replaceMasters(m_f->other(), kind, numbered(2));
    auto s = open(kind);
    copyAll(s.get(), false);
    QTest::keyClick(s.get(), Qt::Key_F3);
    QTest::keyClick(s.get(), Qt::Key_F5);
    SheetGrid* ex = s->exportGrid();
    ex->setFocus();
    ex->goTo(0, 3);
    QTRY_VERIFY(editorOf(ex));
    QTest::keyClick(s.get(), Qt::Key_F4);
    SheetGrid* pr = s->printGrid();
    pr->setFocus();
    pr->goTo(1, 90);
    QTRY_VERIFY(editorOf(pr));
    QTest::keyClick(s.get(), Qt::Key_F5);
    ex->setFocus();
    QCOMPARE(ex->currentColumn(), 3);
    if (!editorOf(ex)) ex->edit(ex->currentIndex());
    QTRY_VERIFY(editorOf(ex));
    editorOf(ex)->selectAll();
    QTest::keyClick(editorOf(ex), Qt::Key_Delete);
    ex->goTo(0, slotColumn(1, 1, 1));
    const Record row = rowOf(owner.exportTable, s->chosen().first());
    for (int d = 0; d <= kDays; ++d) QCOMPARE(row.text(headingField(d)).trimmed(), u"01"_s);
}

void TestOwnerSheets::rowMarkersOfTenRowsAndMore_data() { linesCutAndOtherPairsLeft_data(); }

// Whatever the column left of the selection grid's rows shows fits in it,
// from row 10 on as well.
void TestOwnerSheets::rowMarkersOfTenRowsAndMore() {
    QFETCH(int, kind);
    replaceMasters(m_f->other(), kind, numbered(12));
    auto s = open(kind);
    copyAll(s.get());
    QTableWidget* g = s->selection();
    QCOMPARE(g->rowCount(), 12);
    QHeaderView* markers = g->verticalHeader();
    const int margin = g->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, markers);
    for (int row = 0; row < g->rowCount(); ++row) {
        const QString shown = g->model()->headerData(row, Qt::Vertical).toString();
        QVERIFY2(markers->fontMetrics().horizontalAdvance(shown) + 2 * margin <= markers->width(),
                 qPrintable(u"row %1 shows \"%2\""_s.arg(row + 1).arg(shown)));
    }
}

void TestOwnerSheets::titleKeepsItsLeadingBlanks_data() { linesCutAndOtherPairsLeft_data(); }

// A title saved with leading blanks comes back with them, at the next
// opening and through the load button; only the field's padding goes.
void TestOwnerSheets::titleKeepsItsLeadingBlanks() {
    QFETCH(int, kind);
    const SheetOwner& owner = ownerOf(kind);
    const QString title = u"   ตารางรวม ภาค 1"_s;
    auto s = open(kind);
    s->titleBox()->setText(title);
    m_platform->answer(Answer::Ok);
    QTest::mouseClick(s->titleButtons()->saveButton(), Qt::LeftButton);
    QCOMPARE(TitleButtons::stored(owner.titleField), title.leftJustified(120));
    s.reset();
    s = open(kind);
    QCOMPARE(s->titleBox()->text(), title);
    s->titleBox()->setText(u"อื่น"_s);
    QTest::mouseClick(s->titleButtons()->loadButton(), Qt::LeftButton);
    QCOMPARE(s->titleBox()->text(), title);
}

void TestOwnerSheets::roomCopyWithoutRoomsKeepsTheCaption_data() {
    QTest::addColumn<bool>("before");  // the earlier copy's answer
    QTest::addColumn<bool>("now");     // the answer of the copy without rooms
    QTest::addColumn<QString>("caption");
    QTest::newRow("with class groups, then without") << true << false << u"ห้องเรียน (เป็นห้องเรียนของ)"_s;
    QTest::newRow("without class groups, then with") << false << true << u"ห้องเรียน"_s;
}

// No room record sets a caption during the copy, so the caption over the
// heading columns stays as the earlier copy left it.
void TestOwnerSheets::roomCopyWithoutRoomsKeepsTheCaption() {
    QFETCH(bool, before);
    QFETCH(bool, now);
    QFETCH(QString, caption);
    replaceMasters(m_f->other(), Room, numbered(2));
    auto s = open(Room);
    copyAll(s.get(), before);
    replaceMasters(m_f->other(), Room, {});
    copyAll(s.get(), now);
    QCOMPARE(s->selection()->rowCount(), 0);
    QCOMPARE(m_platform->lastText(), roomSheets().copyDone);
    QCOMPARE(s->selection()->horizontalHeaderItem(1)->text(), caption);
    QCOMPARE(header(s->printGrid(), 47), caption);
    QCOMPARE(header(s->exportGrid(), 219), caption);
    QCOMPARE(session().dta(7).toString(), caption);
}

QTEST_MAIN(TestOwnerSheets)
#include "test_ownersheets.moc"
