// The slot editor's rules on a real data folder, with a second connection
// standing for another computer: the add, the edit and the remove from each
// side, the three-slot agreement check, the deleted-owner rule and the
// all-or-nothing write. Slot texts and summary rows are worked out by hand.

#include <QTest>

#include "arrangefixture.h"
#include "arranging/arrangingstate.h"
#include "arranging/sloteditorrules.h"
#include "store/session.h"
#include "store/storeerror.h"
#include "store/table.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;
using namespace ordavia::arranging;
using Outcome = EditorResult::Outcome;

// The data tables below have Owner columns, and this makes the enum a type that addColumn and
// QFETCH can carry in a QVariant. The macro specialises a Qt template, so it has to stand outside
// every namespace and use the full name.
Q_DECLARE_METATYPE(ordavia::Owner)

namespace {

// First name of teacher 0401. It has 8 characters, so a 13-wide name field ends in 5 blanks.
const QString kSomsak = u"สมศักดิ์"_s;
// The first 13 characters of ประสิทธิ์ศักดิ์ชัย.
const QString kPrasit = u"ประสิทธิ์ศักด"_s;

// A teacher's summary row of one lesson group with class group ม.1/2
// (group 1, order 2, level ม.1, room number 2).
QString teacherRow(const QString& subject, int count, const QString& name) {
    // The fixed widths add up to 9+9+9+1+13+2+7+3+2 = 55 characters, the same 55 that a blank T1
    // is compared with after a remove. The count is text padded on the right, so 1 is stored as
    // "1" and eight blanks.
    return pad(subject, 9) + pad(u"ม.1/2"_s, 9) + pad(QString::number(count), 9) + u'7' + pad(name, 13) + u" 1"_s +
           u"  2.000"_s + u"ม.1"_s + u" 2"_s;
}

// A class group's summary row of one lesson group. It has the first five fields of the teacher's
// row, with the teacher's code where that row has the class group, and nothing after the name:
// 9+9+9+1+13 = 41 characters.
QString classRow(const QString& subject, const QString& teacher, int count, const QString& name) {
    return pad(subject, 9) + pad(teacher, 9) + pad(QString::number(count), 9) + u'7' + pad(name, 13);
}

// The lesson of teacher 0502 with ม.1/2 in room 222 at 305, as a write of
// another computer left it, summaries included.
void placeLesson(ArrangeFixture& f) {
    // Each of the three slots names the other two partners: the teacher's slot holds class group
    // and room, the class group's holds teacher and room, the room's holds teacher and class
    // group. The agreement check depends on this, so the three texts must be changed together.
    f.putSlot(Owner::Teacher, u"0502"_s, u"305"_s, slotText(u"ว21101"_s, u"ม.1/2"_s, u"222"_s, u'7', kPrasit));
    f.putSlot(Owner::Class, u"ม.1/2"_s, u"305"_s, slotText(u"ว21101"_s, u"0502"_s, u"222"_s, u'7', kPrasit));
    f.putSlot(Owner::Room, u"222"_s, u"305"_s, slotText(u"ว21101"_s, u"0502"_s, u"ม.1/2"_s, u'7', kPrasit));
    // Writing a slot does not bring the summaries up to date, so the count and the row are put in
    // by hand. They have to fit the one lesson above, or the before and after comparisons would
    // start from a state no real write leaves.
    f.put(Owner::Teacher, u"0502"_s, {{u"sumte"_s, u"1 "_s}, {u"T1"_s, teacherRow(u"ว21101"_s, 1, kPrasit)}});
    f.put(Owner::Class, u"ม.1/2"_s, {{u"sumst"_s, u"1 "_s}, {u"S1"_s, classRow(u"ว21101"_s, u"0502"_s, 1, kPrasit)}});
}

// What the three slots of the lesson at 305 and the two summaries hold.
struct Stored {
    // The order is fixed: teacher, class group and room slot, then the teacher's count and row,
    // then the class group's count and row. The tests list their expected values in this order,
    // and some use indexes 0 to 2 for the slots.
    QStringList values;
    // Takes record numbers instead of codes, so that a record can still be read after the test has
    // deleted it. Tests that delete an owner therefore look up the numbers first.
    static Stored read(ArrangeFixture& f, int teacher, int clazz, int room) {
        return {{f.storedAt(Owner::Teacher, teacher, u"T305"_s), f.storedAt(Owner::Class, clazz, u"S305"_s),
                 f.storedAt(Owner::Room, room, u"R305"_s), f.storedAt(Owner::Teacher, teacher, u"sumte"_s),
                 f.storedAt(Owner::Teacher, teacher, u"T1"_s), f.storedAt(Owner::Class, clazz, u"sumst"_s),
                 f.storedAt(Owner::Class, clazz, u"S1"_s)}};
    }
};

// The owners and the cell must be set by arrange() before this call, because activate() reads the
// slots at that moment. What a test writes to the slots afterwards counts as another computer's
// change that the dialog has not seen.
SlotEditorRules openEditor() {
    SlotEditorRules r;
    r.activate();
    return r;
}

}  // namespace

// Each test builds its own ArrangeFixture, so no data passes from one test or data row to the next
// and there is no shared init or cleanup.
class TestSlotEditor : public QObject {
    Q_OBJECT

private slots:
    // QTest pairs a data function with its test by name alone: the test's name plus "_data".
    // Rename both together, or the test runs without its rows and QFETCH finds no data.
    void addWritesThreeSlotsAndBothSummaries_data();
    void addWritesThreeSlotsAndBothSummaries();
    void addIsOfferedOnlyWhenAllThreeAreFree();
    void blankSubjectKeepsTheDialogOpen();
    void lessonModePanels();
    void pickedSubjectLastsOneActivation();
    void changeFromEachSide_data();
    void changeFromEachSide();
    void agreementRefusalNamesTheTable_data();
    void agreementRefusalNamesTheTable();
    void secondComputerAddingAtTheSameCell_data();
    void secondComputerAddingAtTheSameCell();
    void deletedOwnerOnAdd_data();
    void deletedOwnerOnAdd();
    void deletedOwnOwnerOnChange_data();
    void deletedOwnOwnerOnChange();
    void moveHandsTheLessonsTeacherOver();
    void failedSummaryRebuildLeavesNoPartialLesson_data();
    void failedSummaryRebuildLeavesNoPartialLesson();
};

void TestSlotEditor::addWritesThreeSlotsAndBothSummaries_data() {
    QTest::addColumn<QString>("teacher");
    QTest::addColumn<QString>("name");
    // The two rows stand on either side of the 13-character name field: สมศักดิ์ has 8 characters
    // and is filled up, ประสิทธิ์ศักดิ์ชัย has 18 and loses its last 5.
    QTest::newRow("0401 สมศักดิ์, padded to 13") << u"0401"_s << kSomsak;
    QTest::newRow("0502, first name cut to 13") << u"0502"_s << kPrasit;
}

void TestSlotEditor::addWritesThreeSlotsAndBothSummaries() {
    QFETCH(QString, teacher);
    QFETCH(QString, name);
    ArrangeFixture f;
    // The cell code is one digit for the day and two for the period, so 305 is day 3, Wednesday,
    // period 5.
    f.arrange(teacher, u"ม.1/2"_s, u"222"_s, u"305"_s);
    SlotEditorRules r = openEditor();
    QVERIFY(r.addMode());
    QCOMPARE(r.lessonSubject(Owner::Teacher), pad(u"กก.อ."_s, 9));  // the first code when the tables open
    // A subject search takes three steps in this order: name the side that asks, move the subject
    // work area as the search window would, then activate again as when the dialog regains the
    // focus. Only that last step takes the subject over.
    r.beginSubjectChoice(Owner::Teacher);
    f.pickSubject(u"ค21101"_s);
    r.activate();
    QCOMPARE(r.lessonSubject(Owner::Teacher), pad(u"ค21101"_s, 9));

    const EditorResult res = r.add();
    QCOMPARE(res.outcome, Outcome::Written);
    QVERIFY(!res.message);
    QVERIFY(res.closes());
    // Written out as a literal, so the layout is checked without slotText: three fields of 9
    // characters, the digit 7 and the 13-character name, 41 in all.
    QCOMPARE(f.storedSlot(Owner::Teacher, teacher, u"305"_s), u"ค21101   ม.1/2    222      7"_s + pad(name, 13));
    // The teacher's code has 4 characters, so five blanks follow it to fill its field of 9.
    QCOMPARE(f.storedSlot(Owner::Class, u"ม.1/2"_s, u"305"_s),
             u"ค21101   "_s + teacher + u"     222      7"_s + pad(name, 13));
    QCOMPARE(f.storedSlot(Owner::Room, u"222"_s, u"305"_s),
             u"ค21101   "_s + teacher + u"     ม.1/2    7"_s + pad(name, 13));
    // The same add also has to rebuild the summaries. One lesson gives one row with count 1, and
    // sumte and sumst, two characters wide, become "1 ".
    QCOMPARE(f.stored(Owner::Teacher, teacher, u"T1"_s), teacherRow(u"ค21101"_s, 1, name));
    QCOMPARE(f.stored(Owner::Teacher, teacher, u"sumte"_s), u"1 "_s);
    QCOMPARE(f.stored(Owner::Teacher, teacher, u"A11"_s), pad(u"ค21101 (คณิตศาสตร์)"_s, 28));
    QCOMPARE(f.stored(Owner::Teacher, teacher, u"A12"_s), pad(u"ม.1/2 [1]"_s, 14));
    QCOMPARE(f.stored(Owner::Teacher, teacher, u"A112"_s), u"1 "_s);
    QCOMPARE(f.stored(Owner::Class, u"ม.1/2"_s, u"S1"_s), classRow(u"ค21101"_s, teacher, 1, name));
    QCOMPARE(f.stored(Owner::Class, u"ม.1/2"_s, u"sumst"_s), u"1 "_s);
}

void TestSlotEditor::addIsOfferedOnlyWhenAllThreeAreFree() {
    ArrangeFixture f;
    // Only the class group is busy at 305; teacher and room stay free. One busy slot out of three
    // is enough to take the add away.
    f.putSlot(Owner::Class, u"ม.1/2"_s, u"305"_s, slotText(u"ลูกเสือ"_s, u"ครูพิเศษ"_s, u"-"_s, u'2', u"ครูพิเศษ"_s));
    f.arrange(u"0401"_s, u"ม.1/2"_s, u"222"_s, u"305"_s);
    SlotEditorRules r = openEditor();
    QVERIFY(!r.addMode());
    QVERIFY(!r.addButton().shown);
    const SidePanel& teacher = r.panel(Owner::Teacher);
    // The status line describes each side's own slot, so the teacher still reads as free although
    // no lesson can be added here.
    QCOMPARE(teacher.status.form, StatusLine::Form::Label);
    QCOMPARE(teacher.status.text, u"สมศักดิ์ > ว่าง"_s);
    QCOMPARE(teacher.status.tooltip, u"ข้อมูลเดิม เกิดจาก"_s);
    const SidePanel& clazz = r.panel(Owner::Class);
    QCOMPARE(clazz.status.form, StatusLine::Form::Door);
    QCOMPARE(clazz.status.text, u"ม.1/2 > Lock คาบนักเรียน Ctrl+F5"_s);
    // The buttons are off on all three sides for the same reason: a free slot and a slot of kind 2
    // are alike in not being an arranged lesson, which is kind 7. They stay visible, and the
    // tooltip gives the reason.
    for (Owner side : {Owner::Teacher, Owner::Class, Owner::Room}) {
        const SidePanel& p = r.panel(side);
        QVERIFY(p.remove.shown && !p.remove.enabled);
        QCOMPARE(p.remove.tooltip, u"ลบไม่ได้ เพราะไม่ได้จัดแบบ จัดตารางสอน"_s);
        QCOMPARE(p.edit.tooltip, u"แก้ไขไม่ได้ เพราะไม่ได้จัดแบบ จัดตารางสอน"_s);
        QCOMPARE(p.move.tooltip, u"ย้ายไม่ได้ เพราะไม่ได้จัดแบบ จัดตารางสอน"_s);
        QVERIFY(!p.search.shown);
        QVERIFY(!p.lessonRowShown);
    }
    QCOMPARE(r.add().outcome, Outcome::StaysOpen);  // no add without its button
    QCOMPARE(f.storedSlot(Owner::Teacher, u"0401"_s, u"305"_s), blankSlot());
}

void TestSlotEditor::blankSubjectKeepsTheDialogOpen() {
    ArrangeFixture f;
    f.arrange(u"0401"_s, u"ม.1/2"_s, u"222"_s, u"305"_s);
    // Stepping on from the last record leaves the work area past the end. The subject then reads
    // as nine blanks because there is no record, not because a record has an empty code.
    area(u"subj"_s).last();
    area(u"subj"_s).next();  // no subject record current
    SlotEditorRules r = openEditor();
    QCOMPARE(r.lessonSubject(Owner::Teacher), pad({}, 9));
    const EditorResult res = r.add();
    // StaysOpen differs from Refused: the user can still choose a subject and try again, so the
    // dialog must not close. The message has the Stop icon, and nothing has been written.
    QCOMPARE(res.outcome, Outcome::StaysOpen);
    QVERIFY(!res.closes());
    QCOMPARE(describe(res.message),
             describe(Message{u"รหัสวิชา ยังเป็นว่าง ไม่สามารถเพิ่มคาบได้"_s, u"ข้อมูลไม่ถูกต้อง"_s, Icon::Stop}));
    QCOMPARE(f.storedSlot(Owner::Teacher, u"0401"_s, u"305"_s), blankSlot());
}

void TestSlotEditor::lessonModePanels() {
    ArrangeFixture f;
    placeLesson(f);
    // Teacher 0502 and room 222 hold the lesson at 305, but the current class group ม.2/1 does
    // not. The same dialog thus shows two sides with a lesson and one free side.
    f.arrange(u"0502"_s, u"ม.2/1"_s, u"222"_s, u"305"_s);
    SlotEditorRules r = openEditor();
    QVERIFY(!r.addMode());
    const SidePanel& t = r.panel(Owner::Teacher);
    // The full first name is shown here, all 18 characters, so it cannot come from the slot, which
    // keeps only 13.
    QCOMPARE(t.status.text, u"ประสิทธิ์ศักดิ์ชัย > จัดตารางสอน"_s);
    QCOMPARE(t.day, u"พุธ"_s);
    QCOMPARE(t.periodHeading, u"ชั่วโมงที่"_s);
    QCOMPARE(t.periodName, u"5"_s);
    // The extra parentheses are needed: without them the preprocessor would split the macro's
    // arguments at the commas inside the braces.
    QCOMPARE(t.slotParts, (std::array<QString, 3>{pad(u"ว21101"_s, 9), pad(u"ม.1/2"_s, 9), pad(u"222"_s, 9)}));
    QVERIFY(t.lessonRowShown);
    QVERIFY(t.remove.enabled && t.edit.enabled && t.move.enabled && t.search.shown);
    QCOMPARE(t.move.caption, u"ย้าย 4"_s);
    const SidePanel& c = r.panel(Owner::Class);
    QCOMPARE(c.status.text, u"ม.2/1 > ว่าง"_s);
    QVERIFY(c.remove.shown && !c.remove.enabled && !c.search.shown && !c.lessonRowShown);
    const SidePanel& room = r.panel(Owner::Room);
    QCOMPARE(room.status.text, u"222 > จัดตารางสอน"_s);
    // The room side shows the teacher by the 13-character name, not by the code 0502 that stands
    // in the stored slot.
    QCOMPARE(room.slotParts, (std::array<QString, 3>{pad(u"ว21101"_s, 9), kPrasit, pad(u"ม.1/2"_s, 9)}));
    QCOMPARE(room.lessonParts, (std::array<QString, 3>{pad(u"ว21101"_s, 9), kPrasit, pad(u"ม.1/2"_s, 9)}));
    QCOMPARE(room.remove.caption, u"ลบ 8"_s);
    QVERIFY(room.edit.enabled);
}

// A picked subject belongs to the side that asked for it and lasts until the next activation. The
// other sides go on showing the subject of their own slot.
void TestSlotEditor::pickedSubjectLastsOneActivation() {
    ArrangeFixture f;
    placeLesson(f);
    f.arrange(u"0502"_s, u"ม.1/2"_s, u"222"_s, u"305"_s);
    SlotEditorRules r = openEditor();
    r.beginSubjectChoice(Owner::Teacher);
    f.pickSubject(u"ค21101"_s);
    r.activate();
    QCOMPARE(r.lessonSubject(Owner::Teacher), pad(u"ค21101"_s, 9));
    QCOMPARE(r.lessonSubject(Owner::Class), pad(u"ว21101"_s, 9));
    // A search from the class side: the teacher side shows its own subject again.
    r.beginSubjectChoice(Owner::Class);
    r.activate();  // Esc in the search: subj stays where it stood
    QCOMPARE(r.lessonSubject(Owner::Teacher), pad(u"ว21101"_s, 9));
    // The class side takes whatever subject the work area stands on, even after a search left by
    // Esc. Here that is still ค21101 from the teacher side's earlier pick.
    QCOMPARE(r.lessonSubject(Owner::Class), pad(u"ค21101"_s, 9));
}

void TestSlotEditor::changeFromEachSide_data() {
    QTest::addColumn<Owner>("side");
    QTest::addColumn<bool>("edit");
    QTest::addColumn<QStringList>("current");  // teacher, class group, room of the arranging screen
    // The lesson is 0502's; the current owners differ from its partners.
    const QStringList fromTeacher{u"0502"_s, u"ม.2/1"_s, u"333"_s};
    // In each list only the owner of the side under test takes part in the lesson. The other two
    // must be found through that side's slot; a change that used the current owners would touch
    // the wrong records.
    const QStringList fromClass{u"0401"_s, u"ม.1/2"_s, u"333"_s};
    const QStringList fromRoom{u"0401"_s, u"ม.2/1"_s, u"222"_s};
    QTest::newRow("remove, teacher side") << Owner::Teacher << false << fromTeacher;
    QTest::newRow("remove, class side: another teacher's lesson") << Owner::Class << false << fromClass;
    QTest::newRow("remove, room side: another teacher's lesson") << Owner::Room << false << fromRoom;
    QTest::newRow("edit, teacher side, other class and room") << Owner::Teacher << true << fromTeacher;
    QTest::newRow("edit, class side") << Owner::Class << true << fromClass;
    QTest::newRow("edit, room side") << Owner::Room << true << fromRoom;
}

void TestSlotEditor::changeFromEachSide() {
    QFETCH(Owner, side);
    QFETCH(bool, edit);
    QFETCH(QStringList, current);
    ArrangeFixture f;
    placeLesson(f);
    f.arrange(current[0], current[1], current[2], u"305"_s);
    // Cells 1 to 3 of the session hold the record numbers of the current teacher, class group and
    // room. Changing another teacher's lesson must not make that teacher the current one.
    const QVariant currentTeacher = session().dta(1);
    SlotEditorRules r = openEditor();
    EditorResult res;
    // Only an edit needs a new subject. It is picked for the same side that then edits, since
    // another side would not take it over.
    if (edit) {
        r.beginSubjectChoice(side);
        f.pickSubject(u"ค21101"_s);
        r.activate();
        res = r.edit(side);
    } else {
        res = r.remove(side);
    }
    QCOMPARE(res.outcome, Outcome::Written);
    QCOMPARE(session().dta(1), currentTeacher);
    const Stored now = Stored::read(f, f.recnoOf(Owner::Teacher, u"0502"_s), f.recnoOf(Owner::Class, u"ม.1/2"_s),
                                    f.recnoOf(Owner::Room, u"222"_s));
    // After an edit the new subject stands in all three slots, and each summary still has one row
    // with count 1, the row of ว21101 being gone. After a remove the counts are "0 " and the rows
    // are blank over their full widths, 55 and 41.
    const QStringList expected =
        edit ? QStringList{slotText(u"ค21101"_s, u"ม.1/2"_s, u"222"_s, u'7', kPrasit),
                           slotText(u"ค21101"_s, u"0502"_s, u"222"_s, u'7', kPrasit),
                           slotText(u"ค21101"_s, u"0502"_s, u"ม.1/2"_s, u'7', kPrasit),
                           u"1 "_s,
                           teacherRow(u"ค21101"_s, 1, kPrasit),
                           u"1 "_s,
                           classRow(u"ค21101"_s, u"0502"_s, 1, kPrasit)}
             : QStringList{blankSlot(), blankSlot(), blankSlot(), u"0 "_s, pad({}, 55), u"0 "_s, pad({}, 41)};
    QCOMPARE(now.values, expected);
    // Teacher 0401 is the current one in the class side and room side rows. The blank slot shows
    // that the lesson was not written under that teacher by mistake.
    QCOMPARE(f.stored(Owner::Teacher, u"0401"_s, u"T305"_s), blankSlot());
}

void TestSlotEditor::agreementRefusalNamesTheTable_data() {
    QTest::addColumn<Owner>("side");
    QTest::addColumn<bool>("edit");
    QTest::addColumn<QStringList>("current");
    QTest::addColumn<QStringList>("damage");  // what the other computer does after the dialog read the slots
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");

    const QStringList fromTeacher{u"0502"_s, u"ม.2/1"_s, u"333"_s};
    const QStringList fromClass{u"0401"_s, u"ม.1/2"_s, u"333"_s};
    const QStringList fromRoom{u"0401"_s, u"ม.2/1"_s, u"222"_s};
    // The text names the table that does not agree and the action that was refused. Which table is
    // named depends on the order of the checks, so the rows below fix that order too.
    const QString removeTeach = u"ข้อมูลครู ถูกเปลี่ยนโดยผู้ใช้ท่านอื่น ไม่สามารถลบได้"_s;
    const QString removeStud = u"ข้อมูลนักเรียน ถูกเปลี่ยนโดยผู้ใช้ท่านอื่น ไม่สามารถลบได้"_s;
    const QString removeRoom = u"ข้อมูลห้องเรียน ถูกเปลี่ยนโดยผู้ใช้ท่านอื่น ไม่สามารถลบได้"_s;
    const QString editTeach = u"ข้อมูลครู ถูกเปลี่ยนโดยผู้ใช้ท่านอื่น ไม่สามารถแก้ไขได้"_s;
    const QString editRoom = u"ข้อมูลห้องเรียน ถูกเปลี่ยนโดยผู้ใช้ท่านอื่น ไม่สามารถแก้ไขได้"_s;

    QTest::newRow("teacher side remove, class slot differs")
        << Owner::Teacher << false << fromTeacher << QStringList{u"slot S"_s} << removeStud << u"ลบไม่ได้"_s;
    QTest::newRow("teacher side remove, room slot differs")
        << Owner::Teacher << false << fromTeacher << QStringList{u"slot R"_s} << removeRoom << u"ลบไม่ได้"_s;
    // The damage is listed room first, yet the class group is reported: the message follows the
    // order of the checks, not the order of the changes. The teacher side checks class group
    // before room, the class side teacher before room, and the room side class group before
    // teacher.
    QTest::newRow("teacher side remove, class and room differ: class first")
        << Owner::Teacher << false << fromTeacher << QStringList{u"slot R"_s, u"slot S"_s} << removeStud << u"ลบไม่ได้"_s;
    QTest::newRow("teacher side remove, class group and room deleted: class first")
        << Owner::Teacher << false << fromTeacher << QStringList{u"delete R"_s, u"delete S"_s} << removeStud
        << u"ลบไม่ได้"_s;
    QTest::newRow("teacher side remove, class group deleted: not found")
        << Owner::Teacher << false << fromTeacher << QStringList{u"delete S"_s} << removeStud << u"ลบไม่ได้"_s;
    // The side's own slot is checked as well. It is compared with what the dialog read when it was
    // activated, and here its subject has changed from ว21101 to ส21101 since then.
    QTest::newRow("teacher side edit, own slot changed since the dialog read it")
        << Owner::Teacher << true << fromTeacher << QStringList{u"slot T"_s} << editTeach << u"แก้ไขไม่ได้"_s;
    QTest::newRow("class side edit, teacher slot differs")
        << Owner::Class << true << fromClass << QStringList{u"slot T"_s} << editTeach << u"แก้ไขข้อมูลไม่ได้"_s;
    QTest::newRow("class side edit, room slot differs")
        << Owner::Class << true << fromClass << QStringList{u"slot R"_s} << editRoom << u"แก้ไขข้อมูลไม่ได้"_s;
    // The text is the same as for a room slot that differs, but the title is another one. On the
    // class side's edit a missing room and a changed room are told apart by the title alone.
    QTest::newRow("class side edit, room not found")
        << Owner::Class << true << fromClass << QStringList{u"delete R"_s} << editRoom << u"ข้อมูลถูกเปลี่ยนแปลง"_s;
    QTest::newRow("class side remove, teacher and room differ: teacher first")
        << Owner::Class << false << fromClass << QStringList{u"slot R"_s, u"slot T"_s} << removeTeach << u"ลบไม่ได้"_s;
    QTest::newRow("room side remove, class group not found")
        << Owner::Room << false << fromRoom << QStringList{u"delete S"_s} << removeStud << u"ลบไม่ได้"_s;
    QTest::newRow("room side remove, teacher and class differ: class first")
        << Owner::Room << false << fromRoom << QStringList{u"slot T"_s, u"slot S"_s} << removeStud << u"ลบไม่ได้"_s;
    QTest::newRow("room side edit, teacher slot differs")
        << Owner::Room << true << fromRoom << QStringList{u"slot T"_s} << editTeach << u"แก้ไขไม่ได้"_s;
}

void TestSlotEditor::agreementRefusalNamesTheTable() {
    QFETCH(Owner, side);
    QFETCH(bool, edit);
    QFETCH(QStringList, current);
    QFETCH(QStringList, damage);
    QFETCH(QString, text);
    QFETCH(QString, title);
    ArrangeFixture f;
    placeLesson(f);
    // The numbers are taken before any damage is done, because some rows delete the class group or
    // the room.
    const int teacher = f.recnoOf(Owner::Teacher, u"0502"_s);
    const int clazz = f.recnoOf(Owner::Class, u"ม.1/2"_s);
    const int room = f.recnoOf(Owner::Room, u"222"_s);
    f.arrange(current[0], current[1], current[2], u"305"_s);
    const QVariant currentClass = session().dta(2);
    // The editor has to be opened before the damage. Opened afterwards, it would read the changed
    // slots as its starting point and the refusals would not be tested as meant.
    SlotEditorRules r = openEditor();
    for (const QString& d : damage) {
        if (d == u"slot T")
            f.putSlot(Owner::Teacher, u"0502"_s, u"305"_s, slotText(u"ส21101"_s, u"ม.1/2"_s, u"222"_s, u'7', kPrasit));
        else if (d == u"slot S")
            f.putSlot(Owner::Class, u"ม.1/2"_s, u"305"_s, slotText(u"ว21101"_s, u"0401"_s, u"222"_s, u'7', kSomsak));
        else if (d == u"slot R")
            f.putSlot(Owner::Room, u"222"_s, u"305"_s, blankSlot());
        else if (d == u"delete S")
            f.remove(Owner::Class, u"ม.1/2"_s);
        else if (d == u"delete R")
            f.remove(Owner::Room, u"222"_s);
    }
    // Read after the damage, so the comparison at the end shows that the refused call itself wrote
    // nothing. It does not ask for the other computer's changes to be undone.
    const Stored before = Stored::read(f, teacher, clazz, room);

    const EditorResult res = edit ? r.edit(side) : r.remove(side);
    QCOMPARE(res.outcome, Outcome::Refused);
    QCOMPARE(describe(res.message), describe(Message{text, title, Icon::Warning}));
    QCOMPARE(Stored::read(f, teacher, clazz, room).values, before.values);
    QCOMPARE(session().dta(2), currentClass);  // a partner not found is no deleted owner
}

void TestSlotEditor::secondComputerAddingAtTheSameCell_data() {
    QTest::addColumn<Owner>("filled");
    QTest::newRow("the same teacher") << Owner::Teacher;
    QTest::newRow("the same class group") << Owner::Class;
    QTest::newRow("the same room") << Owner::Room;
}

void TestSlotEditor::secondComputerAddingAtTheSameCell() {
    QFETCH(Owner, filled);
    ArrangeFixture f;
    f.arrange(u"0401"_s, u"ม.1/2"_s, u"222"_s, u"305"_s);
    SlotEditorRules r = openEditor();
    QVERIFY(r.addMode());
    // The other computer got the locks first and placed its own lesson.
    QString teacher = u"0502"_s, clazz = u"ม.2/1"_s, room = u"333"_s;
    // The other lesson starts with none of this computer's owners, and exactly one is then put in.
    // For the class group row it becomes 0502, ม.1/2 and 333, so a single shared owner has to be
    // enough for the refusal.
    if (filled == Owner::Teacher)
        teacher = u"0401"_s;
    else if (filled == Owner::Class)
        clazz = u"ม.1/2"_s;
    else
        room = u"222"_s;
    const QString name = teacher == u"0401" ? kSomsak : kPrasit;
    const QStringList first{slotText(u"ว21101"_s, clazz, room, u'7', name),
                            slotText(u"ว21101"_s, teacher, room, u'7', name),
                            slotText(u"ว21101"_s, teacher, clazz, u'7', name)};
    f.putSlot(Owner::Teacher, teacher, u"305"_s, first[0]);
    f.putSlot(Owner::Class, clazz, u"305"_s, first[1]);
    f.putSlot(Owner::Room, room, u"305"_s, first[2]);

    const EditorResult res = r.add();
    QCOMPARE(res.outcome, Outcome::Refused);
    // The text is the same whichever slot was taken: it names all three tables joined by "and/or".
    QCOMPARE(describe(res.message),
             describe(Message{u"ข้อมูลครู และ/หรือ นักเรียน และ/หรือ ห้องเรียน ถูกเปลี่ยนโดยผู้ใช้ท่านอื่น ไม่สามารถเพิ่มคาบได้"_s,
                              u"เพิ่มคาบไม่ได้"_s, Icon::Warning}));
    // The first lesson stays as written; this computer's free slots stay free.
    QCOMPARE(f.storedSlot(Owner::Teacher, teacher, u"305"_s), first[0]);
    QCOMPARE(f.storedSlot(Owner::Class, clazz, u"305"_s), first[1]);
    QCOMPARE(f.storedSlot(Owner::Room, room, u"305"_s), first[2]);
    if (filled != Owner::Teacher) QCOMPARE(f.storedSlot(Owner::Teacher, u"0401"_s, u"305"_s), blankSlot());
    if (filled != Owner::Class) QCOMPARE(f.storedSlot(Owner::Class, u"ม.1/2"_s, u"305"_s), blankSlot());
    if (filled != Owner::Room) QCOMPARE(f.storedSlot(Owner::Room, u"222"_s, u"305"_s), blankSlot());
    // In the row for the same teacher the slot at 305 is filled, but the count is still 0, because
    // a slot write leaves the summaries alone. A refused add that rebuilt them would show "1 "
    // here.
    QCOMPARE(f.stored(Owner::Teacher, u"0401"_s, u"sumte"_s), u"0 "_s);
}

void TestSlotEditor::deletedOwnerOnAdd_data() {
    QTest::addColumn<Owner>("owner");
    QTest::addColumn<QString>("code");
    // The code of the first record in the owner's table, which becomes the current owner once the
    // deleted one is gone.
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    QTest::newRow("teacher") << Owner::Teacher << u"0401"_s << u"0101"_s
                             << u"ไม่สามารถทำรายการได้ เพราะข้อมูล ครู ถูกลบ โดยผู้ใช้ท่านอื่น"_s << u"ข้อมูล ครู ถูกลบ"_s;
    QTest::newRow("class group") << Owner::Class << u"ม.1/2"_s << u"1/1"_s
                                 << u"ไม่สามารถทำรายการได้ เพราะข้อมูล นักเรียน ถูกลบ โดยผู้ใช้ท่านอื่น"_s << u"ข้อมูล นักเรียน ถูกลบ"_s;
    QTest::newRow("room") << Owner::Room << u"222"_s << u"111"_s
                          << u"ไม่สามารถทำรายการได้ เพราะข้อมูล ห้องเรียน ถูกลบ โดยผู้ใช้ท่านอื่น"_s << u"ข้อมูล ห้องเรียน ถูกลบ"_s;
}

void TestSlotEditor::deletedOwnerOnAdd() {
    QFETCH(Owner, owner);
    QFETCH(QString, code);
    QFETCH(QString, first);
    QFETCH(QString, text);
    QFETCH(QString, title);
    ArrangeFixture f;
    // Looked up before the delete; the loop below reads the deleted record's slot by this number.
    const int recno = f.recnoOf(owner, code);
    ArrangingState screen;
    screen.open();
    f.arrange(u"0401"_s, u"ม.1/2"_s, u"222"_s, u"305"_s);
    screen.activate();
    SlotEditorRules r = openEditor();
    r.beginSubjectChoice(Owner::Teacher);
    f.pickSubject(u"ค21101"_s);
    r.activate();
    // The owner goes only after the dialog has read its slots and a subject is picked, so the add
    // is the first step that can notice it.
    f.remove(owner, code);

    const EditorResult res = r.add();
    QCOMPARE(res.outcome, Outcome::Refused);
    QCOMPARE(describe(res.message), describe(Message{text, title, Icon::Stop}));
    const int firstRecno = f.recnoOf(owner, first);
    // The owner's number plus 1 is its session cell: 1 teacher, 2 class group, 3 room. Both this
    // cell and the table's work area must move to the first record, or later steps would still use
    // the deleted owner.
    QCOMPARE(session().dta(int(owner) + 1).toInt(), firstRecno);
    QCOMPARE(area(ownerTable(owner)).recno(), firstRecno);
    for (Owner o : {Owner::Teacher, Owner::Class, Owner::Room}) {
        const int rec = o == owner ? recno
                                   : f.recnoOf(o, o == Owner::Teacher ? u"0401"_s
                                                  : o == Owner::Class ? u"ม.1/2"_s
                                                                      : u"222"_s);
        // No slot may be filled, neither the deleted owner's nor those of the two owners that are
        // still there.
        QCOMPARE(f.storedAt(o, rec, tableLetter(o) + u"305"_s), blankSlot());
    }
    // The arranging screen shows the first record as its current owner.
    screen.activate();
    const ArrangingHeader& h = screen.header();
    const QString shown = owner == Owner::Teacher ? h.teacherCode : owner == Owner::Class ? h.classCode : h.roomCode;
    // A teacher's code is shown 4 characters wide, the other two 9 wide, so 1/1 is compared with
    // six blanks after it.
    QCOMPARE(shown, pad(first, owner == Owner::Teacher ? 4 : 9));
}

void TestSlotEditor::deletedOwnOwnerOnChange_data() {
    QTest::addColumn<Owner>("side");
    QTest::addColumn<int>("action");  // 0 remove, 1 edit, 2 move
    QTest::addColumn<QString>("first");
    QTest::newRow("teacher side remove") << Owner::Teacher << 0 << u"0101"_s;
    QTest::newRow("teacher side move") << Owner::Teacher << 2 << u"0101"_s;
    QTest::newRow("class side edit") << Owner::Class << 1 << u"1/1"_s;
    QTest::newRow("room side remove") << Owner::Room << 0 << u"111"_s;
}

// The side's own owner is deleted here, not a partner. This gives the Stop message and moves the
// current owner to the first record, while a missing partner gives a Warning and leaves the
// current owners as they are.
void TestSlotEditor::deletedOwnOwnerOnChange() {
    QFETCH(Owner, side);
    QFETCH(int, action);
    QFETCH(QString, first);
    ArrangeFixture f;
    placeLesson(f);
    const int teacher = f.recnoOf(Owner::Teacher, u"0502"_s);
    const int clazz = f.recnoOf(Owner::Class, u"ม.1/2"_s);
    const int room = f.recnoOf(Owner::Room, u"222"_s);
    f.arrange(u"0502"_s, u"ม.1/2"_s, u"222"_s, u"305"_s);
    SlotEditorRules r = openEditor();
    // Done after the editor was opened, so the dialog still shows the lesson and its buttons when
    // the action is called.
    f.remove(side, side == Owner::Teacher ? u"0502"_s : side == Owner::Class ? u"ม.1/2"_s : u"222"_s);
    const Stored before = Stored::read(f, teacher, clazz, room);

    const EditorResult res = action == 0 ? r.remove(side) : action == 1 ? r.edit(side) : r.move(side);
    QCOMPARE(res.outcome, Outcome::Refused);
    QCOMPARE(res.message->icon, Icon::Stop);
    QCOMPARE(res.message->title, side == Owner::Teacher ? u"ข้อมูล ครู ถูกลบ"_s
                                 : side == Owner::Class ? u"ข้อมูล นักเรียน ถูกลบ"_s
                                                        : u"ข้อมูล ห้องเรียน ถูกลบ"_s);
    QCOMPARE(session().dta(int(side) + 1).toInt(), f.recnoOf(side, first));
    QCOMPARE(Stored::read(f, teacher, clazz, room).values, before.values);
}

void TestSlotEditor::moveHandsTheLessonsTeacherOver() {
    ArrangeFixture f;
    placeLesson(f);
    f.arrange(u"0401"_s, u"ม.2/1"_s, u"222"_s, u"305"_s);
    const QVariant currentTeacher = session().dta(1);
    SlotEditorRules r = openEditor();
    // The move itself is only prepared here: the teacher work area goes to 0502, whose lesson the
    // room holds, while the current teacher stays 0401 and the cell stays 305.
    QCOMPARE(r.move(Owner::Room).outcome, Outcome::OpenMove);
    QCOMPARE(area(u"teach"_s).text(u"no_teach"_s), u"0502"_s);
    QCOMPARE(session().dta(1), currentTeacher);
    QCOMPARE(session().dta(4).toString(), u"305"_s);

    // A room slot naming a teacher no longer there.
    f.remove(Owner::Teacher, u"0502"_s);
    const EditorResult res = r.move(Owner::Room);
    // The lesson's teacher is a partner of the room side, not its own owner, so this is the
    // Warning about changed data and not the message about a deleted owner.
    QCOMPARE(res.outcome, Outcome::Refused);
    QCOMPARE(describe(res.message),
             describe(Message{u"ข้อมูลครู ถูกเปลี่ยนโดยผู้ใช้ท่านอื่น ไม่สามารถย้ายคาบได้"_s, u"ย้ายคาบไม่ได้"_s, Icon::Warning}));
}

void TestSlotEditor::failedSummaryRebuildLeavesNoPartialLesson_data() {
    // These numbers differ from those in deletedOwnOwnerOnChange, where 0 is remove and 1 is edit
    // in any row's side.
    QTest::addColumn<int>("action");  // 0 add, 1 edit from the class side, 2 remove from the room side
    QTest::newRow("add") << 0;
    QTest::newRow("edit") << 1;
    QTest::newRow("remove") << 2;
}

void TestSlotEditor::failedSummaryRebuildLeavesNoPartialLesson() {
    QFETCH(int, action);
    ArrangeFixture f;
    // The add needs a free cell, while edit and remove need the lesson in place. The teacher
    // follows from that: 0401 is free at 305, and 0502 has the lesson.
    if (action != 0) placeLesson(f);
    const QString teacherCode = action == 0 ? u"0401"_s : u"0502"_s;
    const int teacher = f.recnoOf(Owner::Teacher, teacherCode);
    const int clazz = f.recnoOf(Owner::Class, u"ม.1/2"_s);
    const int room = f.recnoOf(Owner::Room, u"222"_s);
    f.arrange(teacherCode, u"ม.1/2"_s, u"222"_s, u"305"_s);
    SlotEditorRules r = openEditor();
    const Owner side = action == 0 ? Owner::Teacher : action == 1 ? Owner::Class : Owner::Room;
    r.beginSubjectChoice(side);
    // The new subject differs from the stored ว21101, so an edit that got as far as one slot would
    // show up in the comparison.
    f.pickSubject(u"ค21101"_s);
    r.activate();
    const Stored before = Stored::read(f, teacher, clazz, room);

    {
        // With this in place the summary rebuild fails and the action throws a StoreError. The
        // object lives only to the end of the block, so the checks that follow run after it is
        // gone.
        RebuildOverride failing(failingRebuild);
        if (action == 0)
            QVERIFY_THROWS_EXCEPTION(StoreError, r.add());
        else if (action == 1)
            QVERIFY_THROWS_EXCEPTION(StoreError, r.edit(side));
        else
            QVERIFY_THROWS_EXCEPTION(StoreError, r.remove(side));
    }
    // The exception must not leave the write open. Slots and summaries belong to one write, so
    // when the rebuild fails the slots have to go back as well.
    QVERIFY(!session().data->inWrite());
    QCOMPARE(Stored::read(f, teacher, clazz, room).values, before.values);
    // The work areas hold what is stored, not what the failed write set.
    QCOMPARE(area(u"teach"_s).text(u"T305"_s), before.values[0]);
    QCOMPARE(area(u"stud"_s).text(u"S305"_s), before.values[1]);
    QCOMPARE(area(u"room"_s).text(u"R305"_s), before.values[2]);
}

// The rules are tested without any window, so a main without a GUI is enough. The moc file has to
// be included here because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestSlotEditor)
#include "test_sloteditor.moc"
