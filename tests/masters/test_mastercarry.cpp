// Code and name changes carried into every timetable, and the slot faults
// the carries, clears and deletes meet.
#include <QSqlQuery>
#include <QTest>

#include "masterfixture.h"
#include "masters/mastereditor.h"
#include "store/session.h"
#include "store/storeerror.h"
#include "store/table.h"
#include "store/text.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;
using namespace ordavia::masters;

namespace {

// Seeds matching timetable slots for one teacher, one class group and one room, changes or removes
// a master record through the editor, and reads the slots back from the store by record number. A
// lesson stands in three tables at once, each copy naming the other two owners, so one change has
// to reach up to three rows. The tests cover the normal carry, slots of a kind foreign to their
// table, partners that do not mirror, a write that fails halfway, and subject codes. Slots must be
// seeded before the areas are reopened and the edit starts.
const QString s = u"ค21101"_s;
const QString n = u"สมศักดิ์"_s;
// 18 characters, since QString counts Thai vowel and tone marks as characters of their own. It is
// longer than the 13 that a slot keeps of a name, so the cut becomes visible.
const QString longName = u"สมศักดิ์ศรีสวัสดิ์"_s;
const QString cut13 = u"สมศักดิ์ศรีสว"_s;  // its first 13 characters
// A free slot is 41 blanks, not an empty string; the comparisons with stored slots depend on that.
const QString free41 = QString(41, u' ');

// Lets the data rows write an expected free slot as QString().
QString orFree(const QString& text) { return text.isEmpty() ? free41 : text; }

// A slot of the three owners (teacher 0401, class group ม.1/2, room 222) by
// record number, so that it is found again after a code change.
struct Owners {
    int teacher = 0;
    int clazz = 0;
    int room = 0;
};

// Reads the store directly, not the open area, so it shows what was really written. A record that
// cannot be read gives an empty string, which never equals a free slot of 41 blanks, so a lost row
// is not mistaken for a freed one.
QString slotAt(MasterFixture& f, const QString& table, int recno, const QString& field) {
    Record r;
    if (!Table::readRecord(f.db(), tableDef(table), recno, r, true)) return QString();
    return r.text(field);
}

// Puts the given texts into period 103 of the three owners; an empty text writes nothing to that
// owner. The areas are reopened after the writes so that they work on the seeded rows, and the
// record numbers are looked up while the owners still have their original codes.
Owners seedOwners(MasterFixture& f, const QString& t, const QString& s103, const QString& r) {
    f.addOwners();
    if (!t.isEmpty()) f.put(u"teach"_s, u"0401"_s, {{u"T103"_s, t}});
    if (!s103.isEmpty()) f.put(u"stud"_s, u"ม.1/2"_s, {{u"S103"_s, s103}});
    if (!r.isEmpty()) f.put(u"room"_s, u"222"_s, {{u"R103"_s, r}});
    f.reopenAreas();
    return {f.recnoOf(u"teach"_s, u"0401"_s), f.recnoOf(u"stud"_s, u"ม.1/2"_s), f.recnoOf(u"room"_s, u"222"_s)};
}

// Meant for the three slot owners only: any other master, Subject included, would fall through to
// the room's code. The text is UTF-8, so callers convert it with QString::fromUtf8.
const char* ownerCode(Master m) { return m == Master::Teacher ? "0401" : m == Master::Class ? "ม.1/2" : "222"; }

}  // namespace

class TestMasterCarry : public QObject {
    Q_OBJECT

private slots:
    void carry_data();
    void carry();
    void foreignKindReportedAfterTheWrite_data();
    void foreignKindReportedAfterTheWrite();
    void partnerThatDoesNotMirrorIsLeft_data();
    void partnerThatDoesNotMirrorIsLeft();
    void failureMidwayLeavesNothingChanged();
    void subjectCodeRewritesEverySlot();
    void subjectCodeStandingInASlotIsRefused();
};

// Each row seeds period 103 in the teacher, class and room tables and gives the three texts
// expected afterwards. A slot leaves out its own owner: the teacher's copy names class and room,
// the class's copy teacher and room, the room's copy teacher and class. The digit is the kind: 7
// is a lesson in all three tables, 4, 5 and 6 are locks shared by two owners, and 1, 2 and 3 stand
// in one table only. An empty text means a free slot.
void TestMasterCarry::carry_data() {
    QTest::addColumn<int>("master");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("seedT");
    QTest::addColumn<QString>("seedS");
    QTest::addColumn<QString>("seedR");
    QTest::addColumn<QString>("wantT");
    QTest::addColumn<QString>("wantS");
    QTest::addColumn<QString>("wantR");

    const int te = int(Master::Teacher), cl = int(Master::Class), ro = int(Master::Room);
    const QString askCode = u"ต้องการแก้ไขรหัสครู"_s, askName = u"ต้องการแก้ไขชื่อครู"_s;
    const QString askClass = u"ต้องการแก้ไขรหัสนักเรียน"_s, askRoom = u"ต้องการแก้ไขรหัสห้องเรียน"_s;

    // The teacher's own slot stays as it was, because it does not contain the teacher's code; only
    // the class and room copies change from 0401 to 0499.
    QTest::newRow("teacher code, lesson")
        << te << u"no_teach"_s << u"0499"_s << askCode << slot(s, u"ม.1/2"_s, u"222"_s, u'7', n)
        << slot(s, u"0401"_s, u"222"_s, u'7', n) << slot(s, u"0401"_s, u"ม.1/2"_s, u'7', n)
        << slot(s, u"ม.1/2"_s, u"222"_s, u'7', n) << slot(s, u"0499"_s, u"222"_s, u'7', n)
        << slot(s, u"0499"_s, u"ม.1/2"_s, u'7', n);
    // The name, unlike the code, stands in all three copies, so all three change, each to the
    // first 13 characters.
    QTest::newRow("teacher name, lesson")
        << te << u"name"_s << longName << askName << slot(s, u"ม.1/2"_s, u"222"_s, u'7', n)
        << slot(s, u"0401"_s, u"222"_s, u'7', n) << slot(s, u"0401"_s, u"ม.1/2"_s, u'7', n)
        << slot(s, u"ม.1/2"_s, u"222"_s, u'7', cut13) << slot(s, u"0401"_s, u"222"_s, u'7', cut13)
        << slot(s, u"0401"_s, u"ม.1/2"_s, u'7', cut13);
    // A teacher lock has no partner and does not hold the code, so nothing in the slots may
    // change.
    QTest::newRow("teacher code, teacher lock")
        << te << u"no_teach"_s << u"0499"_s << askCode << slot(s, u"ชุมนุม"_s, u"สนาม"_s, u'1', n) << QString()
        << QString() << slot(s, u"ชุมนุม"_s, u"สนาม"_s, u'1', n) << QString() << QString();
    // Here the same lock does change, because its last part is the teacher's name.
    QTest::newRow("teacher name, teacher lock")
        << te << u"name"_s << longName << askName << slot(s, u"ชุมนุม"_s, u"สนาม"_s, u'1', n) << QString() << QString()
        << slot(s, u"ชุมนุม"_s, u"สนาม"_s, u'1', cut13) << QString() << QString();
    // Kind 4 pairs the teacher with a class only. The third text is a place typed by hand, not a
    // room record, so the room table stays free.
    QTest::newRow("teacher code, teacher-with-class lock")
        << te << u"no_teach"_s << u"0499"_s << askCode << slot(s, u"ม.1/2"_s, u"สนาม"_s, u'4', n)
        << slot(s, u"0401"_s, u"สนาม"_s, u'4', n) << QString() << slot(s, u"ม.1/2"_s, u"สนาม"_s, u'4', n)
        << slot(s, u"0499"_s, u"สนาม"_s, u'4', n) << QString();
    QTest::newRow("teacher name, teacher-with-class lock")
        << te << u"name"_s << longName << askName << slot(s, u"ม.1/2"_s, u"สนาม"_s, u'4', n)
        << slot(s, u"0401"_s, u"สนาม"_s, u'4', n) << QString() << slot(s, u"ม.1/2"_s, u"สนาม"_s, u'4', cut13)
        << slot(s, u"0401"_s, u"สนาม"_s, u'4', cut13) << QString();
    // Kind 5 pairs the teacher with a room; the second text is free wording and no class slot may
    // appear for it.
    QTest::newRow("teacher code, teacher-with-room lock")
        << te << u"no_teach"_s << u"0499"_s << askCode << slot(s, u"ชุมนุม"_s, u"222"_s, u'5', n) << QString()
        << slot(s, u"0401"_s, u"ชุมนุม"_s, u'5', n) << slot(s, u"ชุมนุม"_s, u"222"_s, u'5', n) << QString()
        << slot(s, u"0499"_s, u"ชุมนุม"_s, u'5', n);
    QTest::newRow("teacher name, teacher-with-room lock")
        << te << u"name"_s << longName << askName << slot(s, u"ชุมนุม"_s, u"222"_s, u'5', n) << QString()
        << slot(s, u"0401"_s, u"ชุมนุม"_s, u'5', n) << slot(s, u"ชุมนุม"_s, u"222"_s, u'5', cut13) << QString()
        << slot(s, u"0401"_s, u"ชุมนุม"_s, u'5', cut13);

    QTest::newRow("class code, lesson") << cl << u"name_stud"_s << u"ม.1/9"_s << askClass
                                        << slot(s, u"ม.1/2"_s, u"222"_s, u'7', n)
                                        << slot(s, u"0401"_s, u"222"_s, u'7', n)
                                        << slot(s, u"0401"_s, u"ม.1/2"_s, u'7', n)
                                        << slot(s, u"ม.1/9"_s, u"222"_s, u'7', n)
                                        << slot(s, u"0401"_s, u"222"_s, u'7', n)
                                        << slot(s, u"0401"_s, u"ม.1/9"_s, u'7', n);
    // The seeded name deliberately differs from the teacher line. Changing the class code leaves
    // the slot's other texts alone but sets the name to the teacher line, so the slot changes
    // although the class code is not in it.
    QTest::newRow("class code, class lock takes its teacher line as name")
        << cl << u"name_stud"_s << u"ม.1/9"_s << askClass << QString()
        << slot(s, u"ครูพละ"_s, u"สนาม"_s, u'2', u"ผิดรูป"_s) << QString() << QString()
        << slot(s, u"ครูพละ"_s, u"สนาม"_s, u'2', u"ครูพละ"_s) << QString();
    QTest::newRow("class code, teacher-with-class lock")
        << cl << u"name_stud"_s << u"ม.1/9"_s << askClass << slot(s, u"ม.1/2"_s, u"สนาม"_s, u'4', n)
        << slot(s, u"0401"_s, u"สนาม"_s, u'4', n) << QString() << slot(s, u"ม.1/9"_s, u"สนาม"_s, u'4', n)
        << slot(s, u"0401"_s, u"สนาม"_s, u'4', n) << QString();
    // The teacher line of a kind 6 lock is free text. Only the room's copy holds the class code,
    // so only that one goes from ม.1/2 to ม.1/9.
    QTest::newRow("class code, class-with-room lock")
        << cl << u"name_stud"_s << u"ม.1/9"_s << askClass << QString()
        << slot(s, u"ครูพละ"_s, u"222"_s, u'6', u"ครูพละ"_s) << slot(s, u"ครูพละ"_s, u"ม.1/2"_s, u'6', u"ครูพละ"_s)
        << QString() << slot(s, u"ครูพละ"_s, u"222"_s, u'6', u"ครูพละ"_s)
        << slot(s, u"ครูพละ"_s, u"ม.1/9"_s, u'6', u"ครูพละ"_s);

    QTest::newRow("room code, lesson") << ro << u"no_room"_s << u"223"_s << askRoom
                                       << slot(s, u"ม.1/2"_s, u"222"_s, u'7', n)
                                       << slot(s, u"0401"_s, u"222"_s, u'7', n)
                                       << slot(s, u"0401"_s, u"ม.1/2"_s, u'7', n)
                                       << slot(s, u"ม.1/2"_s, u"223"_s, u'7', n)
                                       << slot(s, u"0401"_s, u"223"_s, u'7', n)
                                       << slot(s, u"0401"_s, u"ม.1/2"_s, u'7', n);
    // The room lock follows the same rule as the class lock: the differing name is replaced by the
    // slot's teacher line.
    QTest::newRow("room code, room lock takes its teacher line as name")
        << ro << u"no_room"_s << u"223"_s << askRoom << QString() << QString()
        << slot(s, u"ครูพละ"_s, u"ชุมนุม"_s, u'3', u"อื่น"_s) << QString() << QString()
        << slot(s, u"ครูพละ"_s, u"ชุมนุม"_s, u'3', u"ครูพละ"_s);
    QTest::newRow("room code, teacher-with-room lock")
        << ro << u"no_room"_s << u"223"_s << askRoom << slot(s, u"ชุมนุม"_s, u"222"_s, u'5', n) << QString()
        << slot(s, u"0401"_s, u"ชุมนุม"_s, u'5', n) << slot(s, u"ชุมนุม"_s, u"223"_s, u'5', n) << QString()
        << slot(s, u"0401"_s, u"ชุมนุม"_s, u'5', n);
    // The mirror case of the class change: now the class's copy holds the changed code, and the
    // room's own copy stays as it was.
    QTest::newRow("room code, class-with-room lock")
        << ro << u"no_room"_s << u"223"_s << askRoom << QString() << slot(s, u"ครูพละ"_s, u"222"_s, u'6', u"ครูพละ"_s)
        << slot(s, u"ครูพละ"_s, u"ม.1/2"_s, u'6', u"ครูพละ"_s) << QString()
        << slot(s, u"ครูพละ"_s, u"223"_s, u'6', u"ครูพละ"_s) << slot(s, u"ครูพละ"_s, u"ม.1/2"_s, u'6', u"ครูพละ"_s);
}

// Runs one edit and compares all three slots, including those expected to stay unchanged. The
// slots are found by record number because the edit may have changed the very code they would be
// looked up by.
void TestMasterCarry::carry() {
    QFETCH(int, master);
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, question);
    QFETCH(QString, seedT);
    QFETCH(QString, seedS);
    QFETCH(QString, seedR);
    QFETCH(QString, wantT);
    QFETCH(QString, wantS);
    QFETCH(QString, wantR);

    MasterFixture f;
    const Owners o = seedOwners(f, seedT, seedS, seedR);
    ScriptedAsk ask;
    const masters::Answer a = editCell(Master(master), QString::fromUtf8(ownerCode(Master(master))), field, value, ask);

    QCOMPARE(a.outcome, Outcome::Saved);
    QCOMPARE(a.messages.size(), 0);
    QCOMPARE(ask.asked.size(), 1);
    QCOMPARE(ask.asked[0].text, question);
    // The question has to be answered before the write begins; otherwise the store would stay
    // locked for as long as the user thinks.
    QVERIFY(!ask.writeOpenWhileAsked);
    QCOMPARE(slotAt(f, u"teach"_s, o.teacher, u"T103"_s), orFree(wantT));
    QCOMPARE(slotAt(f, u"stud"_s, o.clazz, u"S103"_s), orFree(wantS));
    QCOMPARE(slotAt(f, u"room"_s, o.room, u"R103"_s), orFree(wantR));
    const QString table = Master(master) == Master::Teacher ? u"teach"_s
                          : Master(master) == Master::Class ? u"stud"_s
                                                            : u"room"_s;
    const int recno = Master(master) == Master::Teacher ? o.teacher
                      : Master(master) == Master::Class ? o.clazz
                                                        : o.room;
    // The master field itself keeps its full width, unlike the slots. The long first name is
    // stored as its 18 characters plus 2 blanks in a field of 20, while the slots get 13.
    QCOMPARE(slotAt(f, table, recno, field), fit(value, tableDef(table).field(field).width));
    // The open area must show the saved value too, not only the store.
    QCOMPARE(area(table).text(field), slotAt(f, table, recno, field));
}

void TestMasterCarry::foreignKindReportedAfterTheWrite_data() {
    QTest::addColumn<int>("master");
    QTest::addColumn<QString>("job");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("report");

    // After a code change the report names the record by its new code, 0499 and not 0401, while a
    // clear or delete keeps the old one. The number is the slot field without its table letter:
    // T104 gives 104.
    QTest::newRow("teacher code change") << int(Master::Teacher) << u"code"_s << u"T104"_s
                                         << u"โปรแกรมผิดพลาด ครู 0499 วันคาบ 104"_s;
    QTest::newRow("teacher clear") << int(Master::Teacher) << u"clear"_s << u"T104"_s
                                   << u"โปรแกรมผิดพลาด ครู 0401 วันคาบ 104"_s;
    QTest::newRow("class delete") << int(Master::Class) << u"delete"_s << u"S104"_s
                                  << u"โปรแกรมผิดพลาด นักเรียน ม.1/2 วันคาบ 104"_s;
    QTest::newRow("room code change") << int(Master::Room) << u"code"_s << u"R104"_s
                                      << u"โปรแกรมผิดพลาด ห้องเรียน 223 วันคาบ 104"_s;
}

// Places a faulty slot at period 104 beside a sound lesson at 103, then runs the job. The fault
// has to be freed and reported, and must not stop the rest of the job.
void TestMasterCarry::foreignKindReportedAfterTheWrite() {
    QFETCH(int, master);
    QFETCH(QString, job);
    QFETCH(QString, field);
    QFETCH(QString, report);

    MasterFixture f;
    // A kind that never stands in the owner's table: a teacher lock (kind 1)
    // in a class group or room, a class lock (kind 2) in a teacher.
    const QChar foreign = Master(master) == Master::Teacher ? u'2' : u'1';
    const Owners o = seedOwners(f, slot(s, u"ม.1/2"_s, u"222"_s, u'7', n), slot(s, u"0401"_s, u"222"_s, u'7', n),
                                slot(s, u"0401"_s, u"ม.1/2"_s, u'7', n));
    const MasterDescriptor d = masterDescriptor(Master(master));
    f.put(d.table, QString::fromUtf8(ownerCode(Master(master))), {{field, slot(s, u"อื่น"_s, u"อื่น"_s, foreign, n)}});
    f.reopenAreas();

    ScriptedAsk ask;
    // Gives the scripted questions the database to watch, which the check of writeOpenWhileAsked
    // below relies on.
    ask.watch = &f.db();
    masters::Answer a;
    Table& t = area(d.table);
    // clearPeriods and deleteRecord work on the row the area stands on, so the owner has to be
    // located first; a failed locate would aim them at another record.
    QVERIFY(t.locate(d.keyField, QString::fromUtf8(ownerCode(Master(master)))));
    if (job == u"code"_s)
        a = editCell(Master(master), QString::fromUtf8(ownerCode(Master(master))), d.keyField,
                     Master(master) == Master::Teacher ? u"0499"_s : u"223"_s, ask);
    else if (job == u"clear"_s)
        a = clearPeriods(d, t, ask.fn());
    else
        a = deleteRecord(d, t, ask.fn());

    QVERIFY(!f.db().inWrite());
    QVERIFY(!ask.writeOpenWhileAsked);
    QVERIFY(!a.messages.isEmpty());
    QCOMPARE(a.messages[0].text, report);
    QCOMPARE(a.messages[0].title, QString());
    QCOMPARE(a.messages[0].code(), 0);
    const int recno = Master(master) == Master::Teacher ? o.teacher
                      : Master(master) == Master::Class ? o.clazz
                                                        : o.room;
    // Read by record number, so this holds as well after a code change and for a deleted class
    // group, whose row can still be read.
    QCOMPARE(slotAt(f, d.table, recno, field), free41);
    // The job went on with the other slots after the faulty one.
    if (job == u"code"_s && Master(master) == Master::Teacher)
        QCOMPARE(slotAt(f, u"stud"_s, o.clazz, u"S103"_s), slot(s, u"0499"_s, u"222"_s, u'7', n));
    else if (job == u"code"_s)
        QCOMPARE(slotAt(f, u"teach"_s, o.teacher, u"T103"_s), slot(s, u"ม.1/2"_s, u"223"_s, u'7', n));
    else
        QCOMPARE(slotAt(f, u"room"_s, o.room, u"R103"_s), free41);
}

// The teacher's slot points to class ม.1/2, but the class's slot does not point back: it has
// another subject, another kind, or is free. In the clear row the class already has a lesson with
// teacher 0499, which clearing teacher 0401 must not wipe out.
void TestMasterCarry::partnerThatDoesNotMirrorIsLeft_data() {
    QTest::addColumn<QString>("job");
    QTest::addColumn<QString>("classSlot");

    QTest::newRow("code change, other subject") << u"code"_s << slot(u"อังกฤษ"_s, u"0401"_s, u"222"_s, u'7', n);
    QTest::newRow("code change, other kind") << u"code"_s << slot(s, u"0401"_s, u"222"_s, u'4', n);
    QTest::newRow("code change, free") << u"code"_s << QString();
    QTest::newRow("clear, other subject") << u"clear"_s << slot(u"อังกฤษ"_s, u"0499"_s, u"222"_s, u'7', n);
}

// The partner is judged slot by slot. The room's copy mirrors the teacher's and therefore follows
// the job; the class's copy does not, so it stays untouched and is reported.
void TestMasterCarry::partnerThatDoesNotMirrorIsLeft() {
    QFETCH(QString, job);
    QFETCH(QString, classSlot);

    MasterFixture f;
    const Owners o =
        seedOwners(f, slot(s, u"ม.1/2"_s, u"222"_s, u'7', n), classSlot, slot(s, u"0401"_s, u"ม.1/2"_s, u'7', n));
    ScriptedAsk ask;
    masters::Answer a;
    if (job == u"code"_s) {
        a = editCell(Master::Teacher, u"0401"_s, u"no_teach"_s, u"0499"_s, ask);
        // The mismatch in the class table does not hold back the room, which gets the new teacher
        // code.
        QCOMPARE(slotAt(f, u"room"_s, o.room, u"R103"_s), slot(s, u"0499"_s, u"ม.1/2"_s, u'7', n));
    } else {
        Table& t = area(u"teach"_s);
        QVERIFY(t.locate(u"no_teach"_s, u"0401"_s));
        a = clearPeriods(masterDescriptor(Master::Teacher), t, ask.fn());
        QCOMPARE(slotAt(f, u"room"_s, o.room, u"R103"_s), free41);
        QCOMPARE(slotAt(f, u"teach"_s, o.teacher, u"T103"_s), free41);
    }
    // Compared with the seeded text itself, which shows that the slot was neither rewritten nor
    // freed.
    QCOMPARE(slotAt(f, u"stud"_s, o.clazz, u"S103"_s), orFree(classSlot));
    QVERIFY(!a.messages.isEmpty());
    QCOMPARE(a.messages[0].text, u"โปรแกรมผิดพลาด นักเรียน ม.1/2 วันคาบ 103"_s);
}

void TestMasterCarry::failureMidwayLeavesNothingChanged() {
    MasterFixture f;
    const Owners o = seedOwners(f, slot(s, u"ม.1/2"_s, u"222"_s, u'7', n), slot(s, u"0401"_s, u"222"_s, u'7', n),
                                slot(s, u"0401"_s, u"ม.1/2"_s, u'7', n));
    // The room table refuses every write, as a full disk would: the teacher
    // record and the class slot are written before the room's turn comes.
    f.db().exec(u"CREATE TEMP TRIGGER refuse_room BEFORE UPDATE ON room BEGIN SELECT RAISE(ABORT, 'disk full'); END"_s);

    ScriptedAsk ask;
    QVERIFY_THROWS_EXCEPTION(StoreError, editCell(Master::Teacher, u"0401"_s, u"no_teach"_s, u"0499"_s, ask));

    QVERIFY(!f.db().inWrite());
    QCOMPARE(slotAt(f, u"teach"_s, o.teacher, u"no_teach"_s), u"0401"_s);
    QCOMPARE(slotAt(f, u"stud"_s, o.clazz, u"S103"_s), slot(s, u"0401"_s, u"222"_s, u'7', n));
    QCOMPARE(slotAt(f, u"room"_s, o.room, u"R103"_s), slot(s, u"0401"_s, u"ม.1/2"_s, u'7', n));
    // The area has to be put back along with the store: same row, old code and no pending change.
    // A dirty row would carry the refused code into a later write.
    Table& t = area(u"teach"_s);
    QCOMPARE(t.recno(), o.teacher);
    QCOMPARE(t.text(u"no_teach"_s), u"0401"_s);
    QVERIFY(!t.dirty());
}

// Slots hold the subject as text, so a new code must be written into every slot that has the old
// one: the three copies of the lesson and the teacher's own lock at T105.
void TestMasterCarry::subjectCodeRewritesEverySlot() {
    MasterFixture f;
    f.add(u"subj"_s, {{u"subject"_s, s}, {u"namesubj"_s, u"ภาษาไทย"_s}});
    const Owners o = seedOwners(f, slot(s, u"ม.1/2"_s, u"222"_s, u'7', n), slot(s, u"0401"_s, u"222"_s, u'7', n),
                                slot(s, u"0401"_s, u"ม.1/2"_s, u'7', n));
    f.put(u"teach"_s, u"0401"_s, {{u"T105"_s, slot(s, u"ชุมนุม"_s, u"สนาม"_s, u'1', n)}});
    // A teacher marked as gone, with the same subject in a slot. Record number and slot are kept
    // to show that such rows are passed over.
    const int gone =
        f.add(u"teach"_s, {{u"no_teach"_s, u"0999"_s}, {u"T103"_s, slot(s, u"ม.1/2"_s, u"222"_s, u'7', u"ลาออก"_s)}});
    markGone(f, u"teach"_s, u"0999"_s);
    // seedOwners reopened the areas before T105 and the gone teacher were added, so they need
    // reopening once more.
    f.reopenAreas();

    ScriptedAsk ask;
    const masters::Answer a = editCell(Master::Subject, s, u"subject"_s, u"ค21102"_s, ask);

    QCOMPARE(a.outcome, Outcome::Saved);
    QCOMPARE(ask.asked.size(), 1);
    QCOMPARE(ask.asked[0].text, u"ต้องการแก้ไขรหัสวิชา"_s);
    QCOMPARE(slotAt(f, u"teach"_s, o.teacher, u"T103"_s), slot(u"ค21102"_s, u"ม.1/2"_s, u"222"_s, u'7', n));
    QCOMPARE(slotAt(f, u"stud"_s, o.clazz, u"S103"_s), slot(u"ค21102"_s, u"0401"_s, u"222"_s, u'7', n));
    QCOMPARE(slotAt(f, u"room"_s, o.room, u"R103"_s), slot(u"ค21102"_s, u"0401"_s, u"ม.1/2"_s, u'7', n));
    QCOMPARE(slotAt(f, u"teach"_s, o.teacher, u"T105"_s), slot(u"ค21102"_s, u"ชุมนุม"_s, u"สนาม"_s, u'1', n));
    // The gone teacher's slot keeps the old code ค21101.
    QCOMPARE(slotAt(f, u"teach"_s, gone, u"T103"_s), slot(s, u"ม.1/2"_s, u"222"_s, u'7', u"ลาออก"_s));
    // Found under the new code, the record still has its name: the edit changes the record and
    // does not replace it by a new one.
    QCOMPARE(f.text(u"subj"_s, u"ค21102"_s, u"namesubj"_s), fit(u"ภาษาไทย"_s, 20));
}

// The new code is free among the subject records but already stands as text in a room lock. If it
// were accepted, the subject's slots and that lock would hold the same text, and a later change of
// the code would rewrite both.
void TestMasterCarry::subjectCodeStandingInASlotIsRefused() {
    MasterFixture f;
    f.add(u"subj"_s, {{u"subject"_s, s}});
    const Owners o = seedOwners(f, slot(s, u"ม.1/2"_s, u"222"_s, u'7', n), slot(s, u"0401"_s, u"222"_s, u'7', n),
                                slot(s, u"0401"_s, u"ม.1/2"_s, u'7', n));
    // A lock's subject text that no subject record holds.
    f.put(u"room"_s, u"222"_s, {{u"R110"_s, slot(u"ชุมนุม1"_s, u"ครูพละ"_s, u"สนาม"_s, u'3', u"ครูพละ"_s)}});
    f.reopenAreas();

    ScriptedAsk ask;
    const masters::Answer a = editCell(Master::Subject, s, u"subject"_s, u"ชุมนุม1"_s, ask);

    QCOMPARE(a.outcome, Outcome::InSlot);
    expectMessage(a, u"ไม่สามารถแก้ไขรหัสวิชาได้ เนื่องจากรหัสวิชาที่จะแก้ไขตรงกับรหัสวิชาในตารางครูหรือตารางนักเรียนหรือตารางห้องเรียน"_s,
                  u"แก้ไขรหัสวิชาไม่ได้"_s, 16);
    // The six characters of the old code plus three blanks, in the store and, in the next check,
    // in the open area: the typed value has been taken back in both.
    QCOMPARE(f.text(u"subj"_s, s, u"subject"_s), fit(s, 9));
    QCOMPARE(area(u"subj"_s).text(u"subject"_s), fit(s, 9));
    QCOMPARE(slotAt(f, u"teach"_s, o.teacher, u"T103"_s), slot(s, u"ม.1/2"_s, u"222"_s, u'7', n));
}

// The editor rules run without a screen, as the questions are answered by ScriptedAsk, so no GUI
// application is needed.
QTEST_GUILESS_MAIN(TestMasterCarry)
#include "test_mastercarry.moc"
