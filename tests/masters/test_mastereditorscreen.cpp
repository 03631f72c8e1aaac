// The four master editors driven offscreen: typed cells carried into every
// timetable, refusals with their texts, add, delete, the class exit check,
// two connections, show mode and the export read back.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <memory>

#include "editorscreenfixture.h"
#include "masters/mastereditors.h"
#include "masters/searchpopup.h"
#include "printing/export/xlsxreader.h"
#include "shell/basecontrols.h"
#include "shell/hooks.h"
#include "store/database.h"
#include "store/session.h"
#include "store/table.h"
#include "store/text.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;
using namespace ordavia::masters;

// Gives the enum a meta type, by which QTest::addColumn<Master> and QFETCH store and check the
// "master" column of the add box test. It stands outside the namespaces because the macro
// specialises a Qt template.
Q_DECLARE_METATYPE(ordavia::masters::Master)

namespace {

// The subject code and the teacher's first name that go into nearly all slots below. The name has
// 8 characters, counting Thai vowel and tone marks, so it fits whole into the 13 characters a slot
// keeps.
const QString s = u"ค21101"_s;
const QString n = u"สมศักดิ์"_s;
// A period that has been freed is expected to read as exactly 41 blanks, not as an empty string,
// so comparisons with it are made untrimmed.
const QString free41 = QString(41, u' ');

// Finds the row by record number rather than by code, so the same call still works after an edit
// has changed the code. The text comes back at full width with its trailing blanks.
QString slotOf(MasterFixture& f, const QString& table, int recno, const QString& field) {
    Record r;
    Table::readRecord(f.db(), tableDef(table), recno, r, true);
    return r.text(field);
}

// Looks up the object name, not the caption. findChild gives null when no child has that name and
// the callers use the result at once, so a button renamed in the screen must be renamed here too.
QPushButton* button(QWidget* screen, const QString& name) { return screen->findChild<QPushButton*>(name); }

// Subject leaves the switch and shares the final return, so every path returns an editor. Without
// a default label the compiler can still warn when a new Master value is not handled.
std::unique_ptr<MasterEditorScreen> editorOf(Master m) {
    switch (m) {
        case Master::Teacher:
            return std::make_unique<fedteac>();
        case Master::Class:
            return std::make_unique<fedstud>();
        case Master::Room:
            return std::make_unique<fedroom>();
        case Master::Subject:
            break;
    }
    return std::make_unique<fedsubj>();
}

}  // namespace

// Qt Test runs each private slot as a test and calls the slot of the same name ending in _data
// first to get its rows. Every test builds its own fixture, so none relies on records left by
// another.
class TestMasterEditorScreen : public QObject {
    Q_OBJECT

private slots:
    void teacherChangeReachesEveryTimetable_data();
    void teacherChangeReachesEveryTimetable();
    void duplicateCodeIsRefused();
    void lastTeacherIsKeptEvenWithDeletedRows();
    void classAddTakesTheNextOrderNumber_data();
    void classAddTakesTheNextOrderNumber();
    void classExitStopsAtTheFirstIncompleteRow();
    void editAfterAnotherConnectionChangedTheRowIsRefused();
    void showModeStoresNothing();
    void exportReadsBack();
    void searchButtonMovesTheEditor();
    void escWithTheAddBoxOpen_data();
    void escWithTheAddBoxOpen();
    void addBoxLeftByEnterOrByFilling_data();
    void addBoxLeftByEnterOrByFilling();
    void helpButtonCallsTheHook();
    void roomDeleteAndClearFreeEveryPartner_data();
    void roomDeleteAndClearFreeEveryPartner();
};

void TestMasterEditorScreen::teacherChangeReachesEveryTimetable_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("code");  // as the partners carry it afterwards
    QTest::addColumn<QString>("name");  // the 13 characters of the slots afterwards
    // Only the code changes here: the partners must go from 0401 to 0499 while the name in the
    // slots stays as it was.
    QTest::newRow("code") << u"no_teach"_s << u"0499"_s << u"ต้องการแก้ไขรหัสครู"_s << u"0499"_s << n;
    // The typed name has 18 characters and a slot keeps 13, so the slots end after the first five
    // characters of the second part. The code stays 0401.
    QTest::newRow("first name") << u"name"_s << u"สมศักดิ์ศรีสวัสดิ์"_s << u"ต้องการแก้ไขชื่อครู"_s << u"0401"_s << u"สมศักดิ์ศรีสว"_s;
}

void TestMasterEditorScreen::teacherChangeReachesEveryTimetable() {
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, question);
    QFETCH(QString, code);
    QFETCH(QString, name);

    EditorScreenFixture f;
    f.addOwners();
    // One slot of every kind a teacher holds: 1 alone, 4 with the class
    // group, 5 with the room, 7 a lesson with both.
    f.put(u"teach"_s, u"0401"_s,
          {{u"T101"_s, slot(s, u"ชุมนุม"_s, u"สนาม"_s, u'1', n)},
           {u"T102"_s, slot(s, u"ม.1/2"_s, u"สนาม"_s, u'4', n)},
           {u"T103"_s, slot(s, u"ชุมนุม"_s, u"222"_s, u'5', n)},
           {u"T104"_s, slot(s, u"ม.1/2"_s, u"222"_s, u'7', n)}});
    // The partner rows mirror the teacher's slots by period number: T102 has S102, T103 has R103,
    // and T104 has both S104 and R104. T101 has no partner. In a partner's slot the teacher's code
    // stands where the teacher's own slot names the class or the room.
    f.put(u"stud"_s, u"ม.1/2"_s,
          {{u"S102"_s, slot(s, u"0401"_s, u"สนาม"_s, u'4', n)}, {u"S104"_s, slot(s, u"0401"_s, u"222"_s, u'7', n)}});
    f.put(u"room"_s, u"222"_s,
          {{u"R103"_s, slot(s, u"0401"_s, u"ชุมนุม"_s, u'5', n)}, {u"R104"_s, slot(s, u"0401"_s, u"ม.1/2"_s, u'7', n)}});
    // Tests that write rows of their own with put, add or markGone reopen the areas after the last
    // such write and before they build the editor. Keep that order when adding rows.
    f.reopenAreas();
    // Taken before the edit, because after the "code" row no teacher 0401 is left to look up. The
    // record numbers stay the same.
    const int te = f.recnoOf(u"teach"_s, u"0401"_s), cl = f.recnoOf(u"stud"_s, u"ม.1/2"_s),
              ro = f.recnoOf(u"room"_s, u"222"_s);

    fedteac e;
    QVERIFY(activateScreen(&e));
    // The answer is queued before typing, since the question comes up while typeIntoCell is still
    // running.
    f.p.answer(ordavia::Answer::Ok);
    QVERIFY(typeIntoCell(e, te, field, typed));

    // Exactly one message means that the question was asked once and that no refusal or error
    // followed it.
    QCOMPARE(f.p.messages.size(), 1);
    QCOMPARE(f.p.messages[0].text, question);
    QCOMPARE(f.p.messages[0].icon, Icon::Question);
    QCOMPARE(f.p.messages[0].buttons, Buttons::OkCancel);
    QCOMPARE(f.p.messages[0].defaultButton, 2);
    // The teacher's own slots hold no teacher code, so only the name part may differ here. The
    // partner slots further down must carry both the code and the name.
    QCOMPARE(slotOf(f, u"teach"_s, te, u"T101"_s), slot(s, u"ชุมนุม"_s, u"สนาม"_s, u'1', name));
    QCOMPARE(slotOf(f, u"teach"_s, te, u"T102"_s), slot(s, u"ม.1/2"_s, u"สนาม"_s, u'4', name));
    QCOMPARE(slotOf(f, u"teach"_s, te, u"T103"_s), slot(s, u"ชุมนุม"_s, u"222"_s, u'5', name));
    QCOMPARE(slotOf(f, u"teach"_s, te, u"T104"_s), slot(s, u"ม.1/2"_s, u"222"_s, u'7', name));
    QCOMPARE(slotOf(f, u"stud"_s, cl, u"S102"_s), slot(s, code, u"สนาม"_s, u'4', name));
    QCOMPARE(slotOf(f, u"stud"_s, cl, u"S104"_s), slot(s, code, u"222"_s, u'7', name));
    QCOMPARE(slotOf(f, u"room"_s, ro, u"R103"_s), slot(s, code, u"ชุมนุม"_s, u'5', name));
    QCOMPARE(slotOf(f, u"room"_s, ro, u"R104"_s), slot(s, code, u"ม.1/2"_s, u'7', name));
    // The teacher's row is looked up by the code it has after the edit. The field is compared at
    // its full width, so the stored text must be padded as fit does it, and the name is not cut to
    // the 13 characters of the slots.
    QCOMPARE(f.text(u"teach"_s, code, field), fit(typed, tableDef(u"teach"_s).field(field).width));
    // QTRY_COMPARE runs the event loop until the values match or time runs out, so a cell that is
    // refreshed only when events are handled still passes.
    QTRY_COMPARE(shownCell(e, te, field), typed);
}

void TestMasterEditorScreen::duplicateCodeIsRefused() {
    EditorScreenFixture f;
    f.addOwners();
    const int te = f.recnoOf(u"teach"_s, u"0401"_s);
    fedteac e;
    QVERIFY(activateScreen(&e));
    f.p.answer(ordavia::Answer::Ok);
    // The code 0101 already belongs to another teacher. The helper returns true although the value
    // is refused: it tells that the cell could be typed into, not that anything was stored.
    QVERIFY(typeIntoCell(e, te, u"no_teach"_s, u"0101"_s));

    // The question comes first and the refusal second, so the duplicate is reported only after the
    // user has confirmed the change.
    QCOMPARE(f.p.messages.size(), 2);
    QCOMPARE(f.p.messages[1].text, u"รหัสครูที่แก้ไข มีอยู่แล้ว ไม่สามารถแก้ไขได้"_s);
    QCOMPARE(f.p.messages[1].title, u"รหัสครูที่แก้ไขมีแล้ว"_s);
    QCOMPARE(f.p.messages[1].icon, Icon::Stop);
    // The old code must still lead to the same record, and the grid must go back from the typed
    // 0101 to 0401.
    QCOMPARE(f.recnoOf(u"teach"_s, u"0401"_s), te);
    QTRY_COMPARE(shownCell(e, te, u"no_teach"_s), u"0401"_s);
}

void TestMasterEditorScreen::lastTeacherIsKeptEvenWithDeletedRows() {
    EditorScreenFixture f;
    f.addOwners();
    // This leaves one live teacher beside a row marked as deleted. The check for the last record
    // has to count live rows only; counting both would let the delete through.
    markGone(f, u"teach"_s, u"0401"_s);
    f.reopenAreas();
    const int only = f.recnoOf(u"teach"_s, u"0101"_s);
    fedteac e;
    QVERIFY(activateScreen(&e));
    QCOMPARE(e.rows(), QVector<int>{only});
    // Four OKs answer the advice and the three questions. The refusal is the fifth message, so it
    // comes only after everything has been confirmed.
    for (int i = 0; i < 4; ++i) f.p.answer(ordavia::Answer::Ok);
    QTest::keyClick(&e, Qt::Key_F8);

    QCOMPARE(f.p.messages.size(), 5);
    QCOMPARE(f.p.messages[0].title, u"แนะนำ"_s);
    QCOMPARE(f.p.messages[3].text,
             u"ถามอีกครั้ง โปรแกรมจะลบครูออก พร้อมกับลบคาบที่ครูสอนออกจากตารางเรียนนักเรียน และตารางการใช้ห้องด้วย"_s);
    QCOMPARE(f.p.messages[4].text, u"ไม่สามารถลบครูได้  เพราะต้องมีข้อมูลอย่างน้อย 1 รายการ"_s);
    QCOMPARE(f.p.messages[4].title, u"ลบข้อมูลครูไม่ได้"_s);
    QCOMPARE(f.p.messages[4].icon, Icon::Stop);
    QCOMPARE(f.recnoOf(u"teach"_s, u"0101"_s), only);
}

void TestMasterEditorScreen::classAddTakesTheNextOrderNumber_data() {
    QTest::addColumn<double>("last");
    QTest::addColumn<double>("added");
    QTest::newRow("after 12.5") << 12.5 << 13.5;
    // Normally the new number is the last one plus 1, as 12.5 gives 13.5. Near the top this does
    // not hold: 998.99 gives 999.999 and not 999.99.
    QTest::newRow("after 998.99") << 998.99 << 999.999;
}

void TestMasterEditorScreen::classAddTakesTheNextOrderNumber() {
    QFETCH(double, last);
    QFETCH(double, added);
    EditorScreenFixture f;
    f.add(u"stud"_s, {{u"name_stud"_s, u"ม.3/1"_s},
                      {u"group"_s, 3},
                      {u"orderstud"_s, last},
                      {u"leval"_s, u"ม.3"_s},
                      {u"n_order"_s, 1}});
    f.reopenAreas();
    fedstud e;
    QVERIFY(activateScreen(&e));
    QTest::keyClick(&e, Qt::Key_F5);
    QVERIFY(e.addBox()->hasFocus());
    // The code is typed in two parts to watch the list. With "ม.3/" the existing class still
    // matches; with the "9" added nothing does, so the code is new.
    typeText(e.addBox(), u"ม.3/"_s);
    QCOMPARE(e.rows(), QVector<int>{f.recnoOf(u"stud"_s, u"ม.3/1"_s)});  // narrowed at every keystroke
    typeText(e.addBox(), u"9"_s);
    QVERIFY(e.rows().isEmpty());
    // Tab only moves the focus away, yet that is enough to add the class. No message may appear on
    // the way.
    QTest::keyClick(e.addBox(), Qt::Key_Tab);

    const int recno = f.recnoOf(u"stud"_s, u"ม.3/9"_s);
    QVERIFY(recno > 0);
    Table t(f.db(), u"stud"_s);
    QVERIFY(t.go(recno));
    QCOMPARE(t.number(u"group"_s), 3.0);
    // Values such as 998.99 have no exact binary form, so the numbers are compared with a small
    // tolerance.
    QVERIFY(qAbs(t.number(u"orderstud"_s) - added) < 1e-9);
    // With the highest order number the new class sorts to the end of the list, and the cursor
    // must follow it there.
    QCOMPARE(e.rows().last(), recno);
    QCOMPARE(e.grid()->currentRow(), e.rowOf(recno));
    QVERIFY(!e.addBox()->isVisible());
    QVERIFY(f.p.messages.isEmpty());
}

void TestMasterEditorScreen::classExitStopsAtTheFirstIncompleteRow() {
    EditorScreenFixture f;
    // Each of the two rows lacks a different value: this one has no n_order, the next one no
    // leval. Either gap alone must keep the editor open.
    f.add(u"stud"_s, {{u"name_stud"_s, u"ม.2/1"_s}, {u"group"_s, 2}, {u"orderstud"_s, 1}, {u"leval"_s, u"ม.2"_s}});
    f.add(u"stud"_s, {{u"name_stud"_s, u"ม.3/1"_s}, {u"group"_s, 3}, {u"orderstud"_s, 1}, {u"n_order"_s, 1}});
    f.reopenAreas();
    const int first = f.recnoOf(u"stud"_s, u"ม.2/1"_s);
    fedstud e;
    QVERIFY(activateScreen(&e));
    QTest::keyClick(&e, Qt::Key_Escape);

    QVERIFY(e.isVisible());
    QCOMPARE(f.p.messages.size(), 1);
    QCOMPARE(f.p.messages[0].text, u"กรุณากำหนดระดับชั้น เช่น ป.1,ม.1,... และเลขห้องให้ถูกต้อง จึงจะจบออกจากเมนูนี้ได้"_s);
    QCOMPARE(f.p.messages[0].icon, Icon::Stop);
    QCOMPARE(e.grid()->currentRow(), e.rowOf(first));
    // The cursor goes to the leval column even though this row lacks n_order. The one message
    // covers both values.
    QCOMPARE(e.grid()->currentColumn(), e.columnOf(u"leval"_s));

    // Both missing values typed in, Esc closes the editor.
    QVERIFY(typeIntoCell(e, first, u"n_order"_s, u"1"_s));
    QVERIFY(typeIntoCell(e, f.recnoOf(u"stud"_s, u"ม.3/1"_s), u"leval"_s, u"ม.3"_s));
    QTest::keyClick(&e, Qt::Key_Escape);
    QVERIFY(!e.isVisible());
    QCOMPARE(f.p.messages.size(), 1);
}

void TestMasterEditorScreen::editAfterAnotherConnectionChangedTheRowIsRefused() {
    EditorScreenFixture f;
    f.addOwners();
    const int te = f.recnoOf(u"teach"_s, u"0401"_s);
    fedteac e;
    QVERIFY(activateScreen(&e));
    // Moving to the row makes the editor read it before the other connection writes. In the
    // opposite order the editor would read the new version and there would be no conflict to
    // refuse.
    e.grid()->setCurrentCell(e.rowOf(te), e.columnOf(u"surname"_s));

    // Another computer writes the row after this one has read it.
    auto other = Database::open(f.programFolder() + u"DATA/velmarin.db"_s, Folder::Data);
    {
        // The block ends the other connection's transaction before the editor tries to write, so
        // the refusal comes from the changed row and not from a lock still held.
        WriteTransaction w(*other);
        Table t(*other, u"teach"_s);
        QVERIFY(t.go(te));
        // The other connection changes n_part while the editor changes surname. The refusal
        // therefore works on the whole row, not on the single field.
        t.set(u"n_part"_s, u"คณิตศาสตร์"_s);
        t.write();
        w.commit();
    }
    QVERIFY(typeIntoCell(e, te, u"surname"_s, u"ใจดี"_s));

    QCOMPARE(f.p.messages.size(), 1);
    QCOMPARE(f.p.messages[0].text, u"ไม่สามารถเขียนแฟ้มข้อมูลได้ เนื่องจากข้อมูลถูกแก้ไขโดยผู้ใช้ท่านอื่น"_s);
    QCOMPARE(f.p.messages[0].title, u"เขียนแฟ้มข้อมูลไม่ได้"_s);
    QCOMPARE(f.p.messages[0].icon, Icon::Stop);
    // The refused surname is stored nowhere and the other user's n_part survives. The grid drops
    // the typed text and shows the new n_part, so the refusal also reads the row again.
    QCOMPARE(rtrim(f.text(u"teach"_s, u"0401"_s, u"surname"_s)), QString());
    QCOMPARE(rtrim(f.text(u"teach"_s, u"0401"_s, u"n_part"_s)), u"คณิตศาสตร์"_s);
    QCOMPARE(shownCell(e, te, u"surname"_s), QString());
    QCOMPARE(shownCell(e, te, u"n_part"_s), u"คณิตศาสตร์"_s);

    // Now that the row has been read again, the same edit is stored.
    QVERIFY(typeIntoCell(e, te, u"surname"_s, u"ใจดี"_s));
    QCOMPARE(f.p.messages.size(), 1);
    QCOMPARE(rtrim(f.text(u"teach"_s, u"0401"_s, u"surname"_s)), u"ใจดี"_s);
}

void TestMasterEditorScreen::showModeStoresNothing() {
    EditorScreenFixture f;
    f.addOwners();
    // Set before the editor is built, this turns it into show mode, as the title below confirms.
    // The export test uses the same switch.
    session().dta(41) = false;
    fedroom e;
    QVERIFY(activateScreen(&e));
    QVERIFY(e.title()->text().startsWith(u"แสดง"_s));
    QCOMPARE(e.title()->text(), u"แสดง ห้องเรียน"_s);
    for (const QString& name : {u"add"_s, u"remove"_s, u"clear"_s}) QVERIFY(!button(&e, name)->isEnabled());
    for (const QString& name : {u"viewer"_s, u"export"_s, u"help"_s, u"exit"_s}) QVERIFY(button(&e, name)->isEnabled());
    const int ro = f.recnoOf(u"room"_s, u"222"_s);
    // The first column takes no flags at all, so it cannot even be selected. The next column only
    // loses the editable flag, which is why typeIntoCell returns false there.
    QCOMPARE(e.grid()->item(e.rowOf(ro), 0)->flags(), Qt::NoItemFlags);
    QVERIFY(!(e.grid()->item(e.rowOf(ro), 1)->flags() & Qt::ItemIsEditable));
    QVERIFY(!typeIntoCell(e, ro, u"name_room"_s, u"ม.1/2"_s));
    QTest::keyClick(&e, Qt::Key_F5);
    QVERIFY(!e.addBox()->isVisible());
    // Delete and clear must stop before their first question, so the message list stays empty.
    QTest::keyClick(&e, Qt::Key_F8);
    QTest::keyClick(&e, Qt::Key_F9);
    QVERIFY(f.p.messages.isEmpty());
    QCOMPARE(rtrim(f.text(u"room"_s, u"222"_s, u"name_room"_s)), QString());
    // The room viewer is not built yet, and says so.
    QTest::keyClick(&e, Qt::Key_F4);
    QCOMPARE(f.p.messages.size(), 1);
    QCOMPARE(f.p.messages[0].title, u"ยังไม่มีในรุ่นนี้"_s);
}

void TestMasterEditorScreen::searchButtonMovesTheEditor() {
    EditorScreenFixture f;
    f.addOwners();
    const int te = f.recnoOf(u"teach"_s, u"0401"_s);
    fedteac e;
    QVERIFY(activateScreen(&e));
    QCOMPARE(e.grid()->currentRow(), 0);
    // The callback is set before F3 because the popup is opened and finished within that key
    // click. A screen that is of another type or cannot be activated is closed at once, so it does
    // not stay open waiting for keys; the checks after the click then decide.
    f.p.onNextScreen([](QWidget* w) {
        auto* popup = qobject_cast<SearchPopup*>(w);
        if (!popup || !activateScreen(popup)) {
            w->close();
            return;
        }
        typeText(popup->box(1), u"สม"_s);
        // Return has to reach the list of matches, so the focus leaves the search box first.
        popup->grid()->setFocus();
        QTest::keyClick(popup->grid(), Qt::Key_Return);
    });
    QTest::keyClick(&e, Qt::Key_F3);
    QCOMPARE(e.grid()->currentRow(), e.rowOf(te));
    // The choice must move the shared teach area as well as the grid, since both stand for the
    // current teacher.
    QCOMPARE(area(u"teach"_s).recno(), te);
}

void TestMasterEditorScreen::exportReadsBack() {
    EditorScreenFixture f;
    f.add(u"subj"_s, {{u"subject"_s, u"ค21101"_s}, {u"namesubj"_s, u"คณิตศาสตร์พื้นฐาน"_s}});
    f.reopenAreas();
    session().dta(41) = false;  // the export works in show mode too
    fedsubj e;
    QVERIFY(activateScreen(&e));
    f.p.answer(ordavia::Answer::Ok);
    QTest::mouseClick(button(&e, u"export"_s), Qt::LeftButton);

    const QString file = f.exportFolder() + u"NAME_V.xlsx"_s;
    QVERIFY(QFile::exists(file));
    const QList<QVariantList> cells = readXlsx(file);
    // The sheet holds a row of field names, the subject that the fixture brings along and the one
    // added above.
    QCOMPARE(cells.size(), 3);
    // The parentheses are needed: the preprocessor does not treat braces as grouping, so the comma
    // in the list would otherwise split the macro's arguments.
    QCOMPARE(cells[0], (QVariantList{u"subject"_s, u"namesubj"_s}));
    QCOMPARE(cells[1], (QVariantList{u"กก.อ."_s, u"กิจกรรมอิสระ"_s}));
    QCOMPARE(cells[2], (QVariantList{u"ค21101"_s, u"คณิตศาสตร์พื้นฐาน"_s}));
    QCOMPARE(f.p.messages.size(), 2);
    QCOMPARE(f.p.messages[0].title, u"Export ข้อมูลรหัสวิชา ไป Excel (ต้องปิดโปรแกรม Excel ก่อน)"_s);
    // The message shows the path with the platform's own separators, while the fixture builds it
    // with forward slashes, so it is converted before comparing.
    QCOMPARE(f.p.messages[1].text,
             u"การ Export ข้อมูลรหัสวิชา ไป Excel ไฟล์ %1 ถูกต้อง"_s.arg(QDir::toNativeSeparators(file)));
    QCOMPARE(f.p.messages[1].title, u"การ Export ถูกต้อง"_s);
}

void TestMasterEditorScreen::roomDeleteAndClearFreeEveryPartner_data() {
    QTest::addColumn<bool>("remove");
    QTest::newRow("delete F8") << true;
    QTest::newRow("clear periods F9") << false;
}

void TestMasterEditorScreen::roomDeleteAndClearFreeEveryPartner() {
    QFETCH(bool, remove);
    EditorScreenFixture f;
    f.addOwners();
    // This slot has the same teacher and class as the lesson in period 105 but names room 111.
    // Freeing by teacher or class alone would wrongly blank it.
    const QString keep = slot(s, u"ม.1/2"_s, u"111"_s, u'7', n);  // another room's lesson stays
    // The three kinds of room slot: 5 has a partner in teach only, 6 in stud only, and 7 in both.
    // In kind 6 the teacher's place holds a text with no matching teach slot.
    f.put(u"room"_s, u"222"_s,
          {{u"R103"_s, slot(s, u"0401"_s, u"ชุมนุม"_s, u'5', n)},
           {u"R104"_s, slot(s, u"ครูพิเศษ"_s, u"ม.1/2"_s, u'6', u"ครูพิเศษ"_s)},
           {u"R105"_s, slot(s, u"0401"_s, u"ม.1/2"_s, u'7', n)}});
    f.put(u"teach"_s, u"0401"_s,
          {{u"T103"_s, slot(s, u"ชุมนุม"_s, u"222"_s, u'5', n)},
           {u"T105"_s, slot(s, u"ม.1/2"_s, u"222"_s, u'7', n)},
           {u"T106"_s, keep}});
    f.put(u"stud"_s, u"ม.1/2"_s,
          {{u"S104"_s, slot(s, u"ครูพิเศษ"_s, u"222"_s, u'6', u"ครูพิเศษ"_s)},
           {u"S105"_s, slot(s, u"0401"_s, u"222"_s, u'7', n)}});
    f.reopenAreas();
    const int te = f.recnoOf(u"teach"_s, u"0401"_s), cl = f.recnoOf(u"stud"_s, u"ม.1/2"_s),
              ro = f.recnoOf(u"room"_s, u"222"_s);
    fedroom e;
    QVERIFY(activateScreen(&e));
    // F8 and F9 act on the current row, so the room has to be selected first.
    e.grid()->setCurrentCell(e.rowOf(ro), 1);
    // Four OKs are enough for both keys. Delete shows the advice and three questions; clear also
    // shows four messages, the last being its report.
    for (int i = 0; i < 4; ++i) f.p.answer(ordavia::Answer::Ok);
    QTest::keyClick(&e, remove ? Qt::Key_F8 : Qt::Key_F9);

    for (const QString& field : {u"T103"_s, u"T105"_s}) QCOMPARE(slotOf(f, u"teach"_s, te, field), free41);
    for (const QString& field : {u"S104"_s, u"S105"_s}) QCOMPARE(slotOf(f, u"stud"_s, cl, field), free41);
    QCOMPARE(slotOf(f, u"teach"_s, te, u"T106"_s), keep);
    if (remove) {
        // recnoOf gives 0 when no record has the code, and rowOf gives a negative number when the
        // grid does not list the record.
        QCOMPARE(f.recnoOf(u"room"_s, u"222"_s), 0);
        QCOMPARE(f.p.messages.size(), 4);  // the advice and three questions, nothing after
        QVERIFY(e.rowOf(ro) < 0);
    } else {
        // Clearing keeps the room itself and blanks its own slots as well as those of its
        // partners.
        for (const QString& field : {u"R103"_s, u"R104"_s, u"R105"_s})
            QCOMPARE(slotOf(f, u"room"_s, ro, field), free41);
        QCOMPARE(f.p.messages.size(), 4);
        QCOMPARE(f.p.messages[3].text, u"การลบคาบการใช้ห้องเรียนเป็นว่างหมดถูกต้อง"_s);
        QCOMPARE(f.p.messages[3].icon, Icon::Warning);
    }
}

void TestMasterEditorScreen::escWithTheAddBoxOpen_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("shown");
    // Three characters do not fill the teacher code, which takes four, so the box is still open
    // when Esc arrives.
    QTest::newRow("a new code") << u"042"_s << QStringList();
    QTest::newRow("nothing typed") << QString() << QStringList{u"รหัสครูเป็นว่าง ไม่สามารถเพิ่มรหัสครูได้"_s};
}

// Leaving the add box is its confirmation, even by Esc: the add (or the
// blank-code warning) comes first, then the editor closes.
void TestMasterEditorScreen::escWithTheAddBoxOpen() {
    QFETCH(QString, typed);
    QFETCH(QStringList, shown);
    EditorScreenFixture f;
    fedteac e;
    QVERIFY(activateScreen(&e));
    QTest::keyClick(&e, Qt::Key_F5);
    typeText(e.addBox(), typed);
    // The key goes to the box, not to the editor, so this one key press has to do both steps.
    QTest::keyClick(e.addBox(), Qt::Key_Escape);
    QVERIFY(!e.isVisible());
    QCOMPARE(f.p.texts(), shown);
    if (!typed.isEmpty()) {
        QVERIFY(f.recnoOf(u"teach"_s, typed) > 0);
        // A teacher added by code alone gets a placeholder name, and sumte holds "0" padded to two
        // characters.
        QCOMPARE(rtrim(f.text(u"teach"_s, typed, u"name"_s)), u"รายการใหม่"_s);
        QCOMPARE(f.text(u"teach"_s, typed, u"sumte"_s), u"0 "_s);
    }
}

void TestMasterEditorScreen::addBoxLeftByEnterOrByFilling_data() {
    QTest::addColumn<Master>("master");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("enter");  // Enter leaves the box; else the code fills it and it moves on
    QTest::newRow("teacher, Enter") << Master::Teacher << u"042"_s << true;
    QTest::newRow("class group, Enter") << Master::Class << u"ม.2/1"_s << true;
    QTest::newRow("room, Enter") << Master::Room << u"333"_s << true;
    QTest::newRow("subject, Enter") << Master::Subject << u"ว21101"_s << true;
    // From here on the codes fill the box: 4 characters for a teacher and 9 for a class group, a
    // room or a subject. The shorter codes above need Enter.
    QTest::newRow("teacher, full code") << Master::Teacher << u"0402"_s << false;
    QTest::newRow("class group, full code") << Master::Class << u"ม.6/10-02"_s << false;
    QTest::newRow("room, full code") << Master::Room << u"อาคาร1-02"_s << false;
    QTest::newRow("subject, full code") << Master::Subject << u"ค21101-02"_s << false;
}

// Leaving the add box adds, whatever leaves it; afterwards the list shows
// every record again, and deleting the new one leaves the others listed.
void TestMasterEditorScreen::addBoxLeftByEnterOrByFilling() {
    QFETCH(Master, master);
    QFETCH(QString, typed);
    QFETCH(bool, enter);
    EditorScreenFixture f;
    f.addOwners();
    const QString table = masterDescriptor(master).table;
    std::unique_ptr<MasterEditorScreen> e = editorOf(master);
    QVERIFY(activateScreen(e.get()));
    const QVector<int> before = e->rows();
    QTest::mouseClick(button(e.get(), u"add"_s), Qt::LeftButton);
    QVERIFY(e->addBox()->hasFocus());
    typeText(e->addBox(), typed);
    if (enter) {
        // A short code must not move on by itself, so the box has to be open still before Return
        // is sent. A full code has already left it at this point.
        QVERIFY(e->addBox()->isVisible());
        QTest::keyClick(e->addBox(), Qt::Key_Return);
    }

    const int recno = f.recnoOf(table, typed);
    QVERIFY(recno > 0);
    QVERIFY(f.p.messages.isEmpty());
    QVERIFY(!e->addBox()->isVisible());
    QVERIFY(e->addBox()->text().isEmpty());
    QCOMPARE(e->rows().size(), before.size() + 1);
    // The typed code had narrowed the list, so every earlier record is checked to be back, not
    // just the count.
    for (int r : before) QVERIFY(e->rows().contains(r));
    QCOMPARE(e->grid()->currentRow(), e->rowOf(recno));
    if (master == Master::Subject) return;  // a subject code is never deleted
    for (int i = 0; i < 4; ++i) f.p.answer(ordavia::Answer::Ok);
    QTest::mouseClick(button(e.get(), u"remove"_s), Qt::LeftButton);
    QCOMPARE(f.recnoOf(table, typed), 0);
    // The whole list is compared, so the order of the remaining records must be unchanged too.
    QCOMPARE(e->rows(), before);
}

void TestMasterEditorScreen::helpButtonCallsTheHook() {
    EditorScreenFixture f;
    QStringList asked;
    screenHooks().help = [&](const QString& hint, const QString& topic) { asked << hint << topic; };
    fedstud e;
    QVERIFY(activateScreen(&e));
    QTest::mouseClick(button(&e, u"help"_s), Qt::LeftButton);
    // The hook refers to the local list and is shared by all screens. It is reset before the
    // comparison, because QCOMPARE returns from the test on failure and would leave the hook
    // pointing to a list that is gone.
    screenHooks() = ScreenHooks{};
    QCOMPARE(asked, (QStringList{u"48 หรือ 2-13"_s, u"กำหนดนักเรียน"_s}));
}

// Creates the application object that the widgets and key clicks need, then runs the tests. The
// moc include below it is required because a class with Q_OBJECT is defined in this source file.
QTEST_MAIN(TestMasterEditorScreen)
#include "test_mastereditorscreen.moc"
