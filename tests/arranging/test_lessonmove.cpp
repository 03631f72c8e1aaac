// The lesson move on a real data folder, with a second connection standing
// for another computer: the target tests in the order teacher, class group,
// room; a move into another room; the refusals when a party was deleted or
// the lesson changed; the all-or-nothing write.

#include <QTest>

#include "arrangefixture.h"
#include "arranging/lessonmoverules.h"
#include "arranging/sloteditorrules.h"
#include "store/session.h"
#include "store/storeerror.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;
using namespace ordavia::arranging;

namespace {

const QString kSomsak = u"สมศักดิ์"_s;

// One lesson as its three timetables hold it. Each text leaves out its own owner and names the
// other two parties: the teacher's names class group and room, the class group's names teacher and
// room, the room's names teacher and class group. Subject, the character 7 and the teacher's name
// are the same in all three.
const QString kLessonT = slotText(u"ค21101"_s, u"ม.1/2"_s, u"222"_s, u'7', kSomsak);
const QString kLessonS = slotText(u"ค21101"_s, u"0401"_s, u"222"_s, u'7', kSomsak);
const QString kLessonR = slotText(u"ค21101"_s, u"0401"_s, u"ม.1/2"_s, u'7', kSomsak);
// Entries that occupy a slot without being a lesson of teacher, class group and room. They make a
// target busy, and in the teacher's source slot they make the move refuse to open.
const QString kTeacherLock = slotText(u"ประชุม"_s, u"-"_s, u"-"_s, u'1', kSomsak);
const QString kClassLock = slotText(u"ลูกเสือ"_s, u"ครูพิเศษ"_s, u"-"_s, u'2', u"ครูพิเศษ"_s);
const QString kRoomLock = slotText(u"ซ่อม"_s, u"ช่าง"_s, u"-"_s, u'3', u"ช่าง"_s);

// The three busy refusals share title and icon, so only the text tells which party was found busy
// first. The tests on the order of the checks rest on that difference.
const Message kTeacherBusy{u"ข้อมูล ครู วัน/คาบ ที่จะย้ายไปไม่ว่าง ไม่สามารถย้ายคาบได้"_s, u"ย้ายคาบไม่ได้"_s, Icon::Information};
const Message kClassBusy{u"ข้อมูล นักเรียน วัน/คาบ ที่จะย้ายไปไม่ว่าง ไม่สามารถย้ายคาบได้"_s, u"ย้ายคาบไม่ได้"_s, Icon::Information};
const Message kRoomBusy{u"ข้อมูล ห้องเรียน วัน/คาบ ที่จะย้ายไปไม่ว่าง ไม่สามารถย้ายคาบได้"_s, u"ย้ายคาบไม่ได้"_s, Icon::Information};
const Message kChanged{u"ข้อมูลเดิม ถูกเปลี่ยนโดยผู้ใช้ท่านอื่น ไม่สามารถย้ายคาบได้"_s, u"ข้อมูลถูกเปลี่ยนแปลง"_s, Icon::Warning};

// Teacher 0401's lesson with ม.1/2 in room 222 at 101, as another computer wrote it.
void placeLesson(ArrangeFixture& f, const QString& teacherSlot = kLessonT) {
    // A caller may pass a teacher's text that names an unknown class group or room. The other two
    // slots still get the matching lesson, so only the teacher's side disagrees.
    f.putSlot(Owner::Teacher, u"0401"_s, u"101"_s, teacherSlot);
    f.putSlot(Owner::Class, u"ม.1/2"_s, u"101"_s, kLessonS);
    f.putSlot(Owner::Room, u"222"_s, u"101"_s, kLessonR);
}

// The slot editor on the lesson's cell hands over to the move from the teacher side.
void openMove(ArrangeFixture& f) {
    // The editor and the move share the session's current teacher, class group, room and cell, so
    // these must be set before either is activated.
    f.arrange(u"0401"_s, u"ม.1/2"_s, u"222"_s, u"101"_s);
    SlotEditorRules editor;
    editor.activate();
    QCOMPARE(editor.move(Owner::Teacher).outcome, EditorResult::Outcome::OpenMove);
}

int roomRecno(ArrangeFixture& f, const QString& code) { return f.recnoOf(Owner::Room, code); }

// Every slot a move may touch, as stored.
QStringList moveSlots(ArrangeFixture& f) {
    // Eight texts, first the four for 101, then the four for 102, each time teacher, class group,
    // room 222, room 333. Both rooms are always read, so a write into the room that should stay
    // untouched shows up too. Expected lists must keep this order.
    QStringList out;
    for (const QString& code : {u"101"_s, u"102"_s}) {
        out << f.storedSlot(Owner::Teacher, u"0401"_s, code) << f.storedSlot(Owner::Class, u"ม.1/2"_s, code)
            << f.storedSlot(Owner::Room, u"222"_s, code) << f.storedSlot(Owner::Room, u"333"_s, code);
    }
    return out;
}

}  // namespace

// The tests share one course: write the lesson, occupy other slots if needed, open the move
// through the slot editor, activate the rules, choose a room where the case needs one, then call
// moveTo and compare what is stored. Activation comes before chooseRoom because it selects the
// lesson's own room.
class TestLessonMove : public QObject {
    Q_OBJECT

private slots:
    void activationShowsTheLesson();
    void activationRefusesWhatIsNoLesson();
    void busyTargetIsRefusedInOrder_data();
    void busyTargetIsRefusedInOrder();
    void moveWithinTheLessonRoom();
    void moveIntoAnotherRoomLeavesTheOldRoomsTarget();
    void lostOrChangedPartiesRefuse_data();
    void lostOrChangedPartiesRefuse();
    void failedSummaryRebuildLeavesNoPartialMove();
};

void TestLessonMove::activationShowsTheLesson() {
    ArrangeFixture f;
    placeLesson(f);
    openMove(f);
    LessonMoveRules m;
    // activate() returns a refusal message or nothing, so an empty result means the move is open.
    QVERIFY(!m.activate());
    // Activation leaves the lesson's three texts in session cells 57, 59 and 60. Cell 58 between
    // them takes the target period once moveTo is called.
    QCOMPARE(session().dta(57).toString(), kLessonT);
    QCOMPARE(session().dta(59).toString(), kLessonS);
    QCOMPARE(session().dta(60).toString(), kLessonR);
    // Table fields come back padded to their full width, so the expected values are padded as
    // well.
    QCOMPARE(m.classGroup().text(u"name_stud"_s), pad(u"ม.1/2"_s, 9));
    QCOMPARE(m.classGroup().text(u"ruse"_s), pad(u"222"_s, 9));
    QStringList codes;
    for (const RoomChoice& r : m.rooms()) codes << r.code;
    QCOMPARE(codes, (QStringList{pad(u"111"_s, 9), pad(u"222"_s, 9), pad(u"333"_s, 9)}));
    // Rows count from 0: in the list 111, 222, 333 the lesson's room 222 is row 1.
    QCOMPARE(m.roomRow(), 1);
    const WeekView week = m.week();
    QCOMPARE(week[0].boxes[1].text, pad(u"ม.1/2"_s, 9));
    QCOMPARE(week[0].boxes[1].back.name(), u"#80ffff"_s);
    QCOMPARE(week[0].boxes[2].tooltip, u"คาบที่จะย้าย"_s);
    // A default QColor is invalid, so this checks that no text colour was set for the box.
    QVERIFY(!week[0].boxes[0].fore.isValid());
    // The count is 0 although a lesson stands at 101, because placeLesson writes slots and leaves
    // the summaries alone. They are rebuilt only by a move.
    QCOMPARE(m.teacherRows().caption, u"นายสมศักดิ์ ใจดี [0] รายชั้น ^A"_s);
    QCOMPARE(m.classRows().caption, u"ชั้น ม. ม.1/2 [0] ^C"_s);
}

void TestLessonMove::activationRefusesWhatIsNoLesson() {
    ArrangeFixture f;
    placeLesson(f);
    openMove(f);
    f.putSlot(Owner::Teacher, u"0401"_s, u"101"_s, kTeacherLock);  // another computer changed it meanwhile
    LessonMoveRules m;
    // The editor had already accepted the lesson, so this refusal depends on activate() reading
    // the teacher's slot afresh. The class group's and room's slots still hold the lesson; the
    // teacher's text alone is enough to refuse.
    QCOMPARE(describe(m.activate()),
             describe(Message{u"         ข้อมูลครู วัน/คาบที่เลือกไม่ได้เกิดจาก การจัดตารางสอน ไม่สามารถย้ายคาบได้"_s,
                              u"ย้ายคาบไม่ได้"_s, Icon::Information}));
}

void TestLessonMove::busyTargetIsRefusedInOrder_data() {
    QTest::addColumn<QStringList>("busy");  // which slots at 102 another entry holds
    QTest::addColumn<QString>("chosenRoom");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("refusal");
    // Messages are compared in the text form describe() gives, which lets a plain string column
    // carry the expected one.
    const QString t = describe(kTeacherBusy), c = describe(kClassBusy), r = describe(kRoomBusy);
    QTest::newRow("teacher busy") << QStringList{u"T"_s} << u"222"_s << u"102"_s << t;
    QTest::newRow("class group busy, teacher free") << QStringList{u"S"_s} << u"222"_s << u"102"_s << c;
    QTest::newRow("only the room busy") << QStringList{u"R"_s} << u"222"_s << u"102"_s << r;
    QTest::newRow("all three busy: the teacher is named")
        << QStringList{u"T"_s, u"S"_s, u"R"_s} << u"222"_s << u"102"_s << t;
    QTest::newRow("class group and room busy: the class group")
        << QStringList{u"S"_s, u"R"_s} << u"222"_s << u"102"_s << c;
    // The room test looks at the room chosen for the move. Room 222 is free at 102 here, and the
    // refusal comes from 333.
    QTest::newRow("the chosen room busy, the lesson room free") << QStringList{u"R333"_s} << u"333"_s << u"102"_s << r;
    // Nothing else is busy, but the teacher's slot at 101 holds the lesson itself. The teacher is
    // tested first and counts as busy, so a move cannot change just the room within the same
    // period.
    QTest::newRow("the source cell itself, another room chosen") << QStringList{} << u"333"_s << u"101"_s << t;
}

void TestLessonMove::busyTargetIsRefusedInOrder() {
    QFETCH(QStringList, busy);
    QFETCH(QString, chosenRoom);
    QFETCH(QString, target);
    QFETCH(QString, refusal);
    ArrangeFixture f;
    placeLesson(f);
    // The entries are written before the move opens, so they count as busy targets and not as a
    // change made meanwhile.
    if (busy.contains(u"T"_s)) f.putSlot(Owner::Teacher, u"0401"_s, u"102"_s, kTeacherLock);
    if (busy.contains(u"S"_s)) f.putSlot(Owner::Class, u"ม.1/2"_s, u"102"_s, kClassLock);
    if (busy.contains(u"R"_s)) f.putSlot(Owner::Room, u"222"_s, u"102"_s, kRoomLock);
    if (busy.contains(u"R333"_s)) f.putSlot(Owner::Room, u"333"_s, u"102"_s, kRoomLock);
    openMove(f);
    LessonMoveRules m;
    QVERIFY(!m.activate());
    // The room is chosen by record number, not by code.
    m.chooseRoom(roomRecno(f, chosenRoom));
    const QStringList before = moveSlots(f);

    const MoveResult res = m.moveTo(target);
    QVERIFY(!res.moved);
    QCOMPARE(describe(res.message), refusal);
    // The clicked period is recorded in the session even when the move is refused.
    QCOMPARE(session().dta(58).toString(), target);
    QCOMPARE(moveSlots(f), before);
}

void TestLessonMove::moveWithinTheLessonRoom() {
    ArrangeFixture f;
    placeLesson(f);
    openMove(f);
    LessonMoveRules m;
    QVERIFY(!m.activate());
    // No room was chosen, so the lesson stays in 222, the room activation selected. All three
    // texts therefore arrive at 714 unchanged.
    const MoveResult res = m.moveTo(u"714"_s);
    QVERIFY(res.moved);
    QVERIFY(!res.message);
    QCOMPARE(f.storedSlot(Owner::Teacher, u"0401"_s, u"101"_s), blankSlot());
    QCOMPARE(f.storedSlot(Owner::Class, u"ม.1/2"_s, u"101"_s), blankSlot());
    QCOMPARE(f.storedSlot(Owner::Room, u"222"_s, u"101"_s), blankSlot());
    QCOMPARE(f.storedSlot(Owner::Teacher, u"0401"_s, u"714"_s), kLessonT);
    QCOMPARE(f.storedSlot(Owner::Class, u"ม.1/2"_s, u"714"_s), kLessonS);
    QCOMPARE(f.storedSlot(Owner::Room, u"222"_s, u"714"_s), kLessonR);
    // The move rebuilds the summaries along with the slots: the count goes from 0 to 1, stored as
    // text two characters wide.
    QCOMPARE(f.stored(Owner::Teacher, u"0401"_s, u"sumte"_s), u"1 "_s);
    QCOMPARE(f.stored(Owner::Class, u"ม.1/2"_s, u"sumst"_s), u"1 "_s);
}

void TestLessonMove::moveIntoAnotherRoomLeavesTheOldRoomsTarget() {
    ArrangeFixture f;
    placeLesson(f);
    // A move into another room needs only the new room free at the target and the old room's
    // lesson at the source. These two entries sit on the opposite corners, must not hinder the
    // move and must survive it.
    f.putSlot(Owner::Room, u"222"_s, u"102"_s, kRoomLock);  // the old room is busy at the target
    f.putSlot(Owner::Room, u"333"_s, u"101"_s, kRoomLock);  // the new room is busy at the source
    openMove(f);
    LessonMoveRules m;
    QVERIFY(!m.activate());
    m.chooseRoom(roomRecno(f, u"333"_s));
    QCOMPARE(m.roomRow(), 2);
    QCOMPARE(m.chosenRoom().text(u"name_room"_s), pad(u"ม.2/1"_s, 15));

    const MoveResult res = m.moveTo(u"102"_s);
    QVERIFY(res.moved);
    // In the order of moveSlots: at 101 teacher, class group and room 222 are cleared and 333
    // keeps its entry; at 102 teacher and class group now name 333, room 222 keeps its entry and
    // 333 holds the lesson. The room's own text names no room, so it reads as it did in 222.
    QCOMPARE(moveSlots(f), (QStringList{blankSlot(), blankSlot(), blankSlot(), kRoomLock,
                                        slotText(u"ค21101"_s, u"ม.1/2"_s, u"333"_s, u'7', kSomsak),
                                        slotText(u"ค21101"_s, u"0401"_s, u"333"_s, u'7', kSomsak), kRoomLock,
                                        slotText(u"ค21101"_s, u"0401"_s, u"ม.1/2"_s, u'7', kSomsak)}));
    // The expected summary texts carry the count 1 where a slot text has the room's code, so the
    // change of room does not appear in them.
    QCOMPARE(f.stored(Owner::Teacher, u"0401"_s, u"T1"_s),
             pad(u"ค21101"_s, 9) + pad(u"ม.1/2"_s, 9) + pad(u"1"_s, 9) + u'7' + pad(kSomsak, 13) + u" 1  2.000ม.1 2"_s);
    QCOMPARE(f.stored(Owner::Class, u"ม.1/2"_s, u"S1"_s),
             pad(u"ค21101"_s, 9) + pad(u"0401"_s, 9) + pad(u"1"_s, 9) + u'7' + pad(kSomsak, 13));
}

void TestLessonMove::lostOrChangedPartiesRefuse_data() {
    QTest::addColumn<QString>("teacherSlot");  // the lesson as the teacher's slot holds it
    QTest::addColumn<QString>("chosenRoom");
    QTest::addColumn<QString>("meanwhile");  // what another computer does before the click
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<int>("cell");  // the current-owner cell set to the first record, or 0
    QTest::addColumn<QString>("first");
    const QString changed = describe(kChanged);
    // Activation accepts this lesson, since the teacher's slot looks like one. Only moveTo, which
    // needs the class group's record, finds that ม.9/9 does not exist.
    QTest::newRow("the lesson's class group is no class group")
        << slotText(u"ค21101"_s, u"ม.9/9"_s, u"222"_s, u'7', kSomsak) << u"222"_s << QString() << changed << 0
        << QString();
    // Choosing the existing room 333 makes sure that the refusal comes from the lesson's unknown
    // room 999.
    QTest::newRow("the lesson's room is no room") << slotText(u"ค21101"_s, u"ม.1/2"_s, u"999"_s, u'7', kSomsak)
                                                  << u"333"_s << QString() << changed << 0 << QString();
    // The old room is a party too, as its source slot must be cleared. Its loss is reported as a
    // changed lesson, while the loss of the chosen room has a message of its own.
    QTest::newRow("the lesson room deleted, another room chosen")
        << kLessonT << u"333"_s << u"delete room 222"_s << changed << 0 << QString();
    QTest::newRow("the class group's source slot changed")
        << kLessonT << u"222"_s << u"change class slot"_s << changed << 0 << QString();
    // When a current party itself is gone, its session cell falls back to the first record of that
    // table, here teacher 0101 in cell 1. The other two cells keep their values.
    QTest::newRow("the teacher deleted") << kLessonT << u"222"_s << u"delete teacher"_s
                                         << describe(Message{u"ไม่สามารถทำรายการได้ เพราะข้อมูล ครู ถูกลบ โดยผู้ใช้ท่านอื่น"_s,
                                                             u"ข้อมูล ครู ถูกลบ"_s, Icon::Stop})
                                         << 1 << u"0101"_s;
    QTest::newRow("the class group deleted")
        << kLessonT << u"222"_s << u"delete class"_s
        << describe(
               Message{u"ไม่สามารถทำรายการได้ เพราะข้อมูล นักเรียน ถูกลบ โดยผู้ใช้ท่านอื่น"_s, u"ข้อมูล นักเรียน ถูกลบ"_s, Icon::Stop})
        << 2 << u"1/1"_s;
    QTest::newRow("the chosen room deleted")
        << kLessonT << u"333"_s << u"delete room 333"_s
        << describe(
               Message{u"ไม่สามารถทำรายการได้ เพราะข้อมูล ห้องเรียน ถูกลบ โดยผู้ใช้ท่านอื่น"_s, u"ข้อมูล ห้องเรียน ถูกลบ"_s, Icon::Stop})
        << 3 << u"111"_s;
}

void TestLessonMove::lostOrChangedPartiesRefuse() {
    QFETCH(QString, teacherSlot);
    QFETCH(QString, chosenRoom);
    QFETCH(QString, meanwhile);
    QFETCH(QString, refusal);
    QFETCH(int, cell);
    QFETCH(QString, first);
    ArrangeFixture f;
    placeLesson(f, teacherSlot);
    // Record numbers are taken before anything is deleted, because the checks at the end read the
    // rows by number, deleted ones included.
    const int teacher = f.recnoOf(Owner::Teacher, u"0401"_s);
    const int clazz = f.recnoOf(Owner::Class, u"ม.1/2"_s);
    const int room222 = roomRecno(f, u"222"_s);
    const int room333 = roomRecno(f, u"333"_s);
    openMove(f);
    LessonMoveRules m;
    QVERIFY(!m.activate());
    m.chooseRoom(roomRecno(f, chosenRoom));
    // An empty string matches no branch; in those rows the teacher's text is already wrong from
    // the start.
    if (meanwhile == u"delete room 222")
        f.remove(Owner::Room, u"222"_s);
    else if (meanwhile == u"delete room 333")
        f.remove(Owner::Room, u"333"_s);
    else if (meanwhile == u"delete teacher")
        f.remove(Owner::Teacher, u"0401"_s);
    else if (meanwhile == u"delete class")
        f.remove(Owner::Class, u"ม.1/2"_s);
    else if (meanwhile == u"change class slot")
        f.putSlot(Owner::Class, u"ม.1/2"_s, u"101"_s, slotText(u"ว21101"_s, u"0401"_s, u"222"_s, u'7', kSomsak));
    // Read after chooseRoom and the other computer's change, so that the later comparison shows
    // only what moveTo does to the cells.
    const QVariant owners[3] = {session().dta(1), session().dta(2), session().dta(3)};
    // In the row that changes the class group's slot this is the new text, which the refused move
    // must leave in place.
    const QString classSource = f.storedAt(Owner::Class, clazz, u"S101"_s);

    const MoveResult res = m.moveTo(u"102"_s);
    QVERIFY(!res.moved);
    QCOMPARE(describe(res.message), refusal);
    for (int c = 1; c <= 3; ++c) {
        // Cells 1 to 3 match the Owner values 0 to 2: cell 2, for example, is Owner(1), the class
        // group. Reordering Owner would break this check.
        if (c == cell)
            QCOMPARE(session().dta(c).toInt(), f.recnoOf(Owner(c - 1), first));
        else
            QCOMPARE(session().dta(c), owners[c - 1]);
    }
    QCOMPARE(f.storedAt(Owner::Teacher, teacher, u"T101"_s), teacherSlot);
    QCOMPARE(f.storedAt(Owner::Teacher, teacher, u"T102"_s), blankSlot());
    QCOMPARE(f.storedAt(Owner::Class, clazz, u"S101"_s), classSource);
    QCOMPARE(f.storedAt(Owner::Class, clazz, u"S102"_s), blankSlot());
    QCOMPARE(f.storedAt(Owner::Room, room222, u"R101"_s), kLessonR);
    QCOMPARE(f.storedAt(Owner::Room, room222, u"R102"_s), blankSlot());
    QCOMPARE(f.storedAt(Owner::Room, room333, u"R102"_s), blankSlot());
}

void TestLessonMove::failedSummaryRebuildLeavesNoPartialMove() {
    ArrangeFixture f;
    placeLesson(f);
    openMove(f);
    LessonMoveRules m;
    QVERIFY(!m.activate());
    // With another room chosen the move concerns four slot owners, teacher, class group and both
    // rooms, so a partial write could show in any of them.
    m.chooseRoom(roomRecno(f, u"333"_s));
    const QStringList before = moveSlots(f);
    {
        // The block ends the override's life before the stored data is checked.
        RebuildOverride failing(failingRebuild);
        // A store failure leaves moveTo as an exception, not as a message in its result.
        QVERIFY_THROWS_EXCEPTION(StoreError, m.moveTo(u"102"_s));
    }
    QCOMPARE(moveSlots(f), before);
    QCOMPARE(f.stored(Owner::Teacher, u"0401"_s, u"sumte"_s), u"0 "_s);
    // The program's own open table must not keep the moved lesson in its current row either, or it
    // would show a lesson that was never stored.
    QCOMPARE(area(u"teach"_s).text(u"T102"_s), blankSlot());
}

// The rules run without widgets, so a QCoreApplication is enough and no display is needed.
QTEST_GUILESS_MAIN(TestLessonMove)
#include "test_lessonmove.moc"
