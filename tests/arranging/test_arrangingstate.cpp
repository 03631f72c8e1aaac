// The arranging screen beneath its widgets: the current owners and the
// planner's choices at opening, what an activation draws, the hand-over
// cells, and the note save with its record-conflict check against another
// computer's write.

#include <QTest>

#include "arrangefixture.h"
#include "arranging/arrangingstate.h"
#include "store/session.h"
#include "store/table.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;
using namespace ordavia::arranging;

// addColumn and QFETCH carry an Owner through Qt's meta-type system. The macro has to stand
// outside any namespace, so the type is written with its full name.
Q_DECLARE_METATYPE(ordavia::Owner)

namespace {

const Message kConflict{u"ไม่สามารถเขียนแฟ้มข้อมูลได้ เนื่องจากข้อมูลถูกแก้ไขโดยผู้ใช้ท่านอื่น"_s, u"เขียนแฟ้มข้อมูลไม่ได้"_s, Icon::Stop};

// One owner of each kind that the tests write to. Anything other than Teacher or Class falls
// through to the room, here and in noteOf.
QString codeOf(Owner o) { return o == Owner::Teacher ? u"0401"_s : o == Owner::Class ? u"ม.1/2"_s : u"222"_s; }

QString noteOf(Owner o) { return o == Owner::Teacher ? u"note_te"_s : o == Owner::Class ? u"note_st"_s : u"note_ro"_s; }

}  // namespace

// Each test declares its ArrangeFixture before its ArrangingState, so the state is destroyed
// first, while the fixture still stands.
class TestArrangingState : public QObject {
    Q_OBJECT

private slots:
    void openingFromTheMenu();
    void activationDrawsTheCurrentOwners();
    void handOverCells();
    void viewersGetADeletedOwnerAsTheCurrentRecord_data();
    void viewersGetADeletedOwnerAsTheCurrentRecord();
    void noteSave_data();
    void noteSave();
};

void TestArrangingState::openingFromTheMenu() {
    ArrangeFixture f;
    // The cells start with a leftover choice, so the check after open() passes only if open()
    // overwrites them with the blank form, not if it merely fills empty ones.
    for (int cell = 11; cell <= 28; ++cell) session().dta(cell) = u"ม.1/2    =A"_s;  // choices of an earlier opening
    ArrangingState s;
    s.open();
    // Cells 1, 2 and 3 hold record numbers, not codes, so the expected values are looked up by
    // code.
    QCOMPARE(session().dta(1).toInt(), f.recnoOf(Owner::Teacher, u"0101"_s));
    QCOMPARE(session().dta(2).toInt(), f.recnoOf(Owner::Class, u"1/1"_s));
    QCOMPARE(session().dta(3).toInt(), f.recnoOf(Owner::Room, u"111"_s));
    for (int cell = 11; cell <= 28; ++cell) QCOMPARE(session().dta(cell).toString(), u"         = "_s);
    s.activate();
    QCOMPARE(s.header().teacherCode, u"0101"_s);
    // The header keeps texts at their full field width: 20 for the name, 9 for the class code, 15
    // for the room's owner. A trimmed value would fail here.
    QCOMPARE(s.header().name, pad(u"เริ่มต้น"_s, 20));
    QCOMPARE(s.header().classCode, pad(u"1/1"_s, 9));
    QCOMPARE(s.header().roomOwner, pad(u"ม. 1/1"_s, 15));
    QCOMPARE(s.classWord(), u"ชั้น ม."_s);
    QCOMPARE(s.captions().days[0], u"จันทร์"_s);
}

void TestArrangingState::activationDrawsTheCurrentOwners() {
    ArrangeFixture f;
    ArrangingState s;
    s.open();
    // One lesson is stored three times, and each copy names the two other parties: the teacher's
    // slot has class and room, the class group's has teacher code and room, the room's has teacher
    // code and class.
    const QString lessonT = slotText(u"ค21101"_s, u"ม.1/2"_s, u"222"_s, u'7', u"สมศักดิ์"_s);
    f.put(Owner::Teacher, u"0401"_s, {{u"T101"_s, lessonT}, {u"sumte"_s, u"1 "_s}});
    f.put(Owner::Class, u"ม.1/2"_s,
          {{u"S101"_s, slotText(u"ค21101"_s, u"0401"_s, u"222"_s, u'7', u"สมศักดิ์"_s)}, {u"sumst"_s, u"1 "_s}});
    // putSlot takes the bare slot code, put the full field name: "101" here is what "T101" is for
    // the teacher above. The first digit is the day, the other two the period.
    f.putSlot(Owner::Room, u"222"_s, u"101"_s, slotText(u"ค21101"_s, u"0401"_s, u"ม.1/2"_s, u'7', u"สมศักดิ์"_s));
    f.putSlot(Owner::Room, u"222"_s, u"205"_s, slotText(u"ซ่อม"_s, u"ช่าง"_s, u"-"_s, u'3', u"ช่าง"_s));
    f.putSlot(Owner::Room, u"222"_s, u"714"_s, slotText(u"ชุมนุม"_s, u"0502"_s, u"-"_s, u'5', u"ประสิทธิ์ศักด"_s));
    // Picks in the search pop-ups.
    session().dta(1) = f.recnoOf(Owner::Teacher, u"0401"_s);
    session().dta(2) = f.recnoOf(Owner::Class, u"ม.1/2"_s);
    session().dta(3) = f.recnoOf(Owner::Room, u"222"_s);
    // The slots were stored and the cells changed after open(), so the values below must come from
    // what activate() reads.
    s.activate();
    QCOMPARE(s.header().teacherCode, u"0401"_s);
    QCOMPARE(s.header().surname, pad(u"ใจดี"_s, 25));
    QCOMPARE(s.header().teacherTotal, u"1"_s);
    QCOMPARE(s.header().classTotal, u"1"_s);
    QCOMPARE(s.header().homeRoom, pad(u"222"_s, 9));
    // No total was stored for the room. The 3 matches its filled slots 101, 205 and 714.
    QCOMPARE(s.header().roomTotal, u"3"_s);  // locks count as well as lessons
    QCOMPARE(s.week()[0].boxes[0].fore.name(), u"#ff0000"_s);
    QCOMPARE(s.week()[0].boxes[2].back.name(), u"#ffffbe"_s);
    // The week is one run of 14 periods a day, so 205 stands at (2 - 1) * 14 + (5 - 1) = 18.
    QCOMPARE(s.week()[18].boxes[2].text, pad(u"ช่าง"_s, 13));  // 205: teacher free, the room's lock
    // Activation also moves the work area to the record that cell 1 names, which other screens
    // rely on.
    QCOMPARE(area(u"teach"_s).recno(), session().dta(1).toInt());
    QCOMPARE(s.teacherRows().caption, u"นายสมศักดิ์ ใจดี [1] รายชั้น ^A"_s);
    QCOMPARE(s.classRows().caption, u"ชั้น ม. ม.1/2 [1] ^C"_s);
    QCOMPARE(s.notesCaption(), u"บันทึกท้ายตาราง/คำแนะนำ ^D"_s);
    QCOMPARE(s.noteLabel(Owner::Teacher), u"นายสมศักดิ์ ใจดี"_s);
    QCOMPARE(s.noteLabel(Owner::Class), u"ชั้น ม. ม.1/2"_s);
    QCOMPARE(s.noteLabel(Owner::Room), u"ห้อง 222"_s);
}

void TestArrangingState::handOverCells() {
    ArrangeFixture f;
    ArrangingState s;
    s.open();
    s.activate();
    s.chooseCell(u"512"_s);
    QCOMPARE(session().dta(4).toString(), u"512"_s);
    s.beforeSearch();
    // Cell 32 tells the two ways out apart: beforeSearch() leaves 1 in it, beforeViewer() 0.
    QCOMPARE(session().dta(32).toInt(), 1);
    // A viewer's own search moved the room table; the screen's owner stays.
    area(u"room"_s).locate(u"no_room"_s, u"333"_s);
    s.beforeViewer(Owner::Teacher);
    QCOMPARE(session().dta(32).toInt(), 0);
    QCOMPARE(session().dta(1).toInt(), f.recnoOf(Owner::Teacher, u"0101"_s));
    // beforeViewer() writes the screen's own owners to the cells, so room 111 stays although the
    // work area stands on 333.
    QCOMPARE(session().dta(3).toInt(), f.recnoOf(Owner::Room, u"111"_s));
    s.beforePlanner();
    // beforePlanner() differs: cell 3 takes the record on which the room's work area stands now.
    QCOMPARE(session().dta(3).toInt(), f.recnoOf(Owner::Room, u"333"_s));
}

void TestArrangingState::viewersGetADeletedOwnerAsTheCurrentRecord_data() {
    QTest::addColumn<Owner>("owner");
    QTest::addColumn<bool>("planner");
    QTest::newRow("F6, the teacher's viewer") << Owner::Teacher << false;
    QTest::newRow("F7, the class group's viewer") << Owner::Class << false;
    QTest::newRow("F8, the room's viewer") << Owner::Room << false;
    QTest::newRow("F9, the planner: the teacher") << Owner::Teacher << true;
    QTest::newRow("F9, the planner: the class group") << Owner::Class << true;
    QTest::newRow("F9, the planner: the room") << Owner::Room << true;
}

// Another computer deleted a current owner before the activation: the screen
// still shows it, and the viewer or the planner opened from it finds the
// owner's work area standing on that record, as going by record number
// reaches a deleted one.
void TestArrangingState::viewersGetADeletedOwnerAsTheCurrentRecord() {
    QFETCH(Owner, owner);
    QFETCH(bool, planner);
    ArrangeFixture f;
    // The number is taken while the owner still exists, because a search by code no longer finds
    // it after the removal.
    const int recno = f.recnoOf(owner, codeOf(owner));
    ArrangingState s;
    s.open();
    session().dta(1) = f.recnoOf(Owner::Teacher, u"0401"_s);
    session().dta(2) = f.recnoOf(Owner::Class, u"ม.1/2"_s);
    session().dta(3) = f.recnoOf(Owner::Room, u"222"_s);
    f.remove(owner, codeOf(owner));
    s.activate();
    // Activation goes by record number, so the deletion does not push the screen on to a
    // neighbouring record.
    QCOMPARE(s.owner(owner).recno(), recno);
    if (planner)
        s.beforePlanner();
    else
        s.beforeViewer(owner);
    const Table& t = area(ownerTable(owner));
    QVERIFY(!t.eof());
    QCOMPARE(t.recno(), recno);
    QVERIFY(t.row().deleted());
    QCOMPARE(t.text(ownerKeyField(owner)).trimmed(), codeOf(owner));
    // Owner values count from 0 and the cells from 1: Teacher is cell 1, Class cell 2, Room cell
    // 3.
    QCOMPARE(session().dta(int(owner) + 1).toInt(), recno);
    // Searches and lists still pass the deleted record by.
    QVERIFY(!area(ownerTable(owner)).locate(ownerKeyField(owner), codeOf(owner)));
}

void TestArrangingState::noteSave_data() {
    QTest::addColumn<Owner>("owner");
    QTest::addColumn<QString>("meanwhile");  // what another computer does after the activation
    QTest::addColumn<bool>("saved");
    for (Owner o : {Owner::Teacher, Owner::Class, Owner::Room}) {
        const char* name = o == Owner::Teacher ? "teacher" : o == Owner::Class ? "class group" : "room";
        // An empty "meanwhile" matches none of the branches in noteSave, so nothing is written
        // between activation and save.
        QTest::addRow("%s, nobody else wrote", name) << o << QString() << true;
        QTest::addRow("%s, another computer wrote a slot", name) << o << u"slot"_s << false;
        QTest::addRow("%s, another computer deleted it", name) << o << u"delete"_s << false;
    }
    // The conflict check comes before any comparison of texts: saving the very note that is stored
    // is refused too once the record has changed.
    QTest::newRow("teacher, unchanged note after another computer's write")
        << Owner::Teacher << u"unchanged"_s << false;
}

void TestArrangingState::noteSave() {
    QFETCH(Owner, owner);
    QFETCH(QString, meanwhile);
    QFETCH(bool, saved);
    ArrangeFixture f;
    const int recno = f.recnoOf(owner, codeOf(owner));
    ArrangingState s;
    s.open();
    session().dta(int(owner) + 1) = recno;
    s.activate();
    const QString before = f.storedAt(owner, recno, noteOf(owner));
    // The other computer writes a slot and leaves the note alone, so a refusal shows that the
    // check covers the whole record and not just the note field.
    if (meanwhile == u"slot" || meanwhile == u"unchanged")
        f.putSlot(owner, codeOf(owner), u"714"_s, slotText(u"ประชุม"_s, u"-"_s, u"-"_s, u'1', u"ก"_s));
    else if (meanwhile == u"delete")
        f.remove(owner, codeOf(owner));
    const QString typed = meanwhile == u"unchanged" ? s.note(owner) : u"นำเสนองาน"_s;

    // saveNote returns an empty optional when the note is stored and the message to show when it
    // is not. describe() turns either into comparable text.
    const auto refusal = s.saveNote(owner, typed);
    QCOMPARE(describe(refusal), saved ? describe(std::nullopt) : describe(kConflict));
    // A saved note is padded to its 110 places. Reading by record number also works for the
    // deleted owner, whose note must be unchanged.
    QCOMPARE(f.storedAt(owner, recno, noteOf(owner)), saved ? pad(typed, 110) : before);
    if (!saved && meanwhile != u"delete") QCOMPARE(s.note(owner), before);  // the box shows the stored note again
}

// The state needs no widgets, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestArrangingState)
#include "test_arrangingstate.moc"
