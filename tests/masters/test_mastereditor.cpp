// The master-editor rules on a real data folder: cell saves and their
// refusals, add, delete, clear periods and the class-group exit check.
#include <QTest>

#include "masterfixture.h"
#include "masters/mastereditor.h"
#include "store/session.h"
#include "store/table.h"
#include "store/text.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;
using namespace ordavia::masters;

namespace {

// Exercises the editing rules for teachers, class groups, rooms and subjects against a real store,
// with ScriptedAsk in the user's place. Each test prepares rows through MasterFixture, runs one
// editor call such as leaveCell, addRecord, deleteRecord, clearPeriods or exitCheck, and checks
// the outcome together with the stored record and often the open area. Store and area are looked
// at separately because a refused edit has to leave both with the old values. Most calls act on
// the row where the area stands, so locating the row comes first. The session's dta(41) flag
// decides between editing and only showing.
const QString s = u"ค21101"_s;
const QString n = u"สมศักดิ์"_s;
const QString free41 = QString(41, u' ');

QString tableOf(Master m) { return masterDescriptor(m).table; }

// Reads by record number straight from the store, past the open area, so unsaved values in the
// area do not show. Rows marked deleted can be read too, which the delete tests rely on. The
// result of readRecord is not checked, so pass only numbers of existing records.
Record stored(MasterFixture& f, const QString& table, int recno) {
    Record r;
    Table::readRecord(f.db(), tableDef(table), recno, r, true);
    return r;
}

}  // namespace

class TestMasterEditor : public QObject {
    Q_OBJECT

private slots:
    void uniqueness_data();
    void uniqueness();
    void nothingAskedOrWrittenWhenUnchangedBlankOrCancelled_data();
    void nothingAskedOrWrittenWhenUnchangedBlankOrCancelled();
    void plainCell_data();
    void plainCell();
    void conflictBetweenTwoConnections_data();
    void conflictBetweenTwoConnections();
    void addedTeacherTakesTheStarterValues();
    void addRefusals_data();
    void addRefusals();
    void classAddedAfterTheLast_data();
    void classAddedAfterTheLast();
    void lastRecordIsKept_data();
    void lastRecordIsKept();
    void cancelAtAQuestionChangesNothing_data();
    void cancelAtAQuestionChangesNothing();
    void deleteAndClearFreeEveryPartner_data();
    void deleteAndClearFreeEveryPartner();
    void exitCheckStopsAtTheFirstIncompleteClass();
    void subjectCodeIsNeverDeleted();
};

// The taken values 0101, เริ่มต้น, 1/1, 111 and กก.อ. belong to the records a new data folder
// starts with. The edited rows come from addOwners, apart from the subject, which the test adds
// itself.
void TestMasterEditor::uniqueness_data() {
    QTest::addColumn<int>("master");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("other");  // a teacher's first name, added beside the starters
    QTest::addColumn<bool>("saved");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");

    const int te = int(Master::Teacher);
    const QString codeTaken = u"รหัสครูที่แก้ไข มีอยู่แล้ว ไม่สามารถแก้ไขได้"_s;
    const QString nameTaken =
        u"        ชื่อครูที่แก้ไข มีอยู่แล้วหรือซ้ำกัน ไม่สามารถแก้ไขได้ เพื่อไม่ให้ซ้ำอาจใส่วงเล็บนามสกุลต่อท้าย หรือใส่ Under Score นามสกุล"_s;
    QTest::newRow("teacher code held by another")
        << te << u"0401"_s << u"no_teach"_s << u"0101"_s << QString() << false << codeTaken << u"รหัสครูที่แก้ไขมีแล้ว"_s;
    QTest::newRow("first name held by another")
        << te << u"0401"_s << u"name"_s << u"เริ่มต้น"_s << QString() << false << nameTaken << u"ชื่อครูที่แก้ไขมีแล้ว"_s;
    // รายการใหม่ is the first name that addRecord gives to a new teacher. It counts as taken like
    // any other name as long as that teacher still has it.
    QTest::newRow("starter first name held by a new teacher")
        << te << u"0401"_s << u"name"_s << u"รายการใหม่"_s << u"รายการใหม่"_s << false << nameTaken << u"ชื่อครูที่แก้ไขมีแล้ว"_s;
    // Both names share the 13 characters that a slot keeps and differ only from the 14th on. The
    // edit is still saved, because the whole field is compared and not the part shown in the
    // timetable.
    QTest::newRow("first names differing after the 13th character")
        << te << u"0401"_s << u"name"_s << u"สมศักดิ์ศรีสวนสวย"_s << u"สมศักดิ์ศรีสวัสดิ์"_s << true << QString() << QString();
    QTest::newRow("class code held by another")
        << int(Master::Class) << u"ม.1/2"_s << u"name_stud"_s << u"1/1"_s << QString() << false
        << u"รหัสนักเรียนที่แก้ไข มีอยู่แล้ว ไม่สามารถแก้ไขได้"_s << u"รหัสนักเรียนที่แก้ไขมีแล้ว"_s;
    // Leading blanks count: " 1/1" and "1/1" are two codes. Trimming the typed code on the left
    // would turn this row into a duplicate.
    QTest::newRow("a leading blank makes another class code")
        << int(Master::Class) << u"ม.1/2"_s << u"name_stud"_s << u" 1/1"_s << QString() << true << QString()
        << QString();
    QTest::newRow("room code held by another")
        << int(Master::Room) << u"222"_s << u"no_room"_s << u"111"_s << QString() << false
        << u"รหัสห้องเรียนที่แก้ไข มีอยู่แล้ว ไม่สามารถแก้ไขได้"_s << u"รหัสห้องเรียนที่แก้ไขมีแล้ว"_s;
    QTest::newRow("subject code held by another")
        << int(Master::Subject) << s << u"subject"_s << u"กก.อ."_s << QString() << false
        << u"รหัสวิชาที่แก้ไข มีอยู่แล้ว ไม่สามารถแก้ไขได้"_s << u"รหัสวิชาที่แก้ไขมีแล้ว"_s;
}

// Edits one cell and expects either a saved value or a refusal that leaves no trace. The old value
// and record number are taken before the edit, since a saved code could no longer be found under
// its old text.
void TestMasterEditor::uniqueness() {
    QFETCH(int, master);
    QFETCH(QString, code);
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, other);
    QFETCH(bool, saved);
    QFETCH(QString, text);
    QFETCH(QString, title);

    MasterFixture f;
    f.addOwners();
    f.add(u"subj"_s, {{u"subject"_s, s}});
    // The second teacher is added only in rows that name one; the others clash with the starter
    // teacher or not at all.
    if (!other.isEmpty()) f.add(u"teach"_s, {{u"no_teach"_s, u"0402"_s}, {u"name"_s, other}});
    f.reopenAreas();
    const QString table = tableOf(Master(master));
    const int recno = f.recnoOf(table, code);
    const QString before = f.text(table, code, field);

    ScriptedAsk ask;
    const masters::Answer a = editCell(Master(master), code, field, value, ask);

    // One question is asked in the refused rows too, so a duplicate does not spare the user the
    // question.
    QCOMPARE(ask.asked.size(), 1);
    const int width = tableDef(table).field(field).width;
    if (saved) {
        QCOMPARE(a.outcome, Outcome::Saved);
        QCOMPARE(stored(f, table, recno).text(field), fit(value, width));
        return;
    }
    QCOMPARE(a.outcome, Outcome::Duplicate);
    expectMessage(a, text, title, 16);
    QCOMPARE(stored(f, table, recno).text(field), before);
    // After the refusal the area still stands on the edited row and shows the old value, not the
    // one typed.
    QCOMPARE(area(table).recno(), recno);
    QCOMPARE(area(table).text(field), before);
}

void TestMasterEditor::nothingAskedOrWrittenWhenUnchangedBlankOrCancelled_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<int>("questions");
    QTest::addColumn<Outcome>("outcome");

    // In the rows with no question the answer column has no effect; only the cancelled row uses
    // it.
    QTest::newRow("code typed back to its value") << u"no_teach"_s << u"0401"_s << true << 0 << Outcome::Unchanged;
    QTest::newRow("blank code") << u"no_teach"_s << u"    "_s << true << 0 << Outcome::Blank;
    QTest::newRow("blank first name") << u"name"_s << QString() << true << 0 << Outcome::Blank;
    QTest::newRow("code change cancelled") << u"no_teach"_s << u"0499"_s << false << 1 << Outcome::Cancelled;
    // The surname is empty already, so an empty entry changes nothing. The outcome is Unchanged
    // and not Blank, because unlike code and first name a surname may be blank.
    QTest::newRow("plain cell typed back") << u"surname"_s << QString() << true << 0 << Outcome::Unchanged;
}

// Three ways for an edit to end without a write. The teacher has a lesson shared with a class, so
// a carry started by mistake would show in the class's slot.
void TestMasterEditor::nothingAskedOrWrittenWhenUnchangedBlankOrCancelled() {
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(bool, answer);
    QFETCH(int, questions);
    QFETCH(Outcome, outcome);

    MasterFixture f;
    f.addOwners();
    f.put(u"teach"_s, u"0401"_s, {{u"T103"_s, slot(s, u"ม.1/2"_s, u"222"_s, u'7', n)}});
    f.put(u"stud"_s, u"ม.1/2"_s, {{u"S103"_s, slot(s, u"0401"_s, u"222"_s, u'7', n)}});
    f.reopenAreas();
    const int recno = f.recnoOf(u"teach"_s, u"0401"_s);
    const Record before = stored(f, u"teach"_s, recno);

    ScriptedAsk ask;
    ask.answers = {answer};
    const masters::Answer a = editCell(Master::Teacher, u"0401"_s, field, value, ask);

    QCOMPARE(a.outcome, outcome);
    QCOMPARE(a.messages.size(), 0);
    QCOMPARE(ask.asked.size(), questions);
    // The whole record is compared, not just the edited field, so a side effect on another column
    // would be noticed.
    QCOMPARE(stored(f, u"teach"_s, recno).values(), before.values());
    QCOMPARE(f.text(u"stud"_s, u"ม.1/2"_s, u"S103"_s), slot(s, u"0401"_s, u"222"_s, u'7', n));
    QCOMPARE(area(u"teach"_s).text(field), before.text(field));
}

void TestMasterEditor::plainCell_data() {
    QTest::addColumn<bool>("edit");
    QTest::addColumn<Outcome>("outcome");
    QTest::newRow("edit mode") << true << Outcome::Saved;
    QTest::newRow("show mode") << false << Outcome::NotAllowed;
}

// A field that is neither code nor first name is saved without a question. In show mode the edit
// is refused without a message check here; the proof is that the surname stays at 25 blanks.
void TestMasterEditor::plainCell() {
    QFETCH(bool, edit);
    QFETCH(Outcome, outcome);

    MasterFixture f;
    f.addOwners();
    // Set after the owners have been added, so that only the edit under test runs in show mode.
    session().dta(41) = edit;
    ScriptedAsk ask;
    const masters::Answer a = editCell(Master::Teacher, u"0401"_s, u"surname"_s, u"ใจดี"_s, ask);

    QCOMPARE(a.outcome, outcome);
    QCOMPARE(ask.asked.size(), 0);
    QCOMPARE(f.text(u"teach"_s, u"0401"_s, u"surname"_s), fit(edit ? u"ใจดี"_s : QString(), 25));
}

// The other computer changes a field different from the edited one. For teachers and class groups
// that is already a conflict, since the row is no longer the one that was read. For subjects it is
// not: the last row expects both changes to survive.
void TestMasterEditor::conflictBetweenTwoConnections_data() {
    QTest::addColumn<int>("master");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("otherField");  // empty: the other deletes the row
    QTest::addColumn<QString>("otherValue");
    QTest::addColumn<bool>("refused");

    const int te = int(Master::Teacher);
    QTest::newRow("plain cell after another surname")
        << te << u"0401"_s << u"n_part"_s << u"วิชาการ"_s << u"surname"_s << u"ใจดี"_s << true;
    // T714 is far from the edited code, yet the save is refused: any slot of the row counts as
    // part of it.
    QTest::newRow("code after another slot")
        << te << u"0401"_s << u"no_teach"_s << u"0499"_s << u"T714"_s << slot(s, u"ชุมนุม"_s, u"สนาม"_s, u'1', n) << true;
    QTest::newRow("first name after another summary row")
        << te << u"0401"_s << u"name"_s << u"สมหมาย"_s << u"T24"_s << u"อื่นๆ"_s << true;
    QTest::newRow("plain cell after the row was deleted")
        << te << u"0401"_s << u"n_part"_s << u"วิชาการ"_s << QString() << QString() << true;
    QTest::newRow("class number after another note")
        << int(Master::Class) << u"ม.1/2"_s << u"orderstud"_s << u"5"_s << u"note_st"_s << u"หมายเหตุ"_s << true;
    QTest::newRow("subject name after another notesubj")
        << int(Master::Subject) << s << u"namesubj"_s << u"ภาษาไทย"_s << u"notesubj"_s << u"บันทึก"_s << false;
}

// Plays two computers on one file. The order matters: this side reads the row, the other side
// commits its change, and only then does this side leave the cell. Reading later would pick up the
// new row and no conflict could arise.
void TestMasterEditor::conflictBetweenTwoConnections() {
    QFETCH(int, master);
    QFETCH(QString, code);
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, otherField);
    QFETCH(QString, otherValue);
    QFETCH(bool, refused);

    MasterFixture f;
    f.addOwners();
    f.add(u"subj"_s, {{u"subject"_s, s}});
    f.reopenAreas();
    const MasterDescriptor d = masterDescriptor(Master(master));
    Table& t = area(d.table);
    QVERIFY(t.locate(d.keyField, code));  // this computer reads the row
    const int recno = t.recno();
    // leaveCell needs the value the cell had on entry, so it has to be taken before set() replaces
    // it in the area.
    const QVariant onEntry = t.value(field);

    {  // another computer writes the row meanwhile
        // The second connection lives only in this block. Its transaction is committed and the
        // connection closed before the edit goes on, so the outcome comes from the changed row and
        // not from a lock.
        auto other = Database::open(f.db().file(), Folder::Data);
        WriteTransaction w(*other);
        Table ot(*other, d.table);
        QVERIFY(ot.go(recno));
        if (otherField.isEmpty()) {
            ot.markDeleted();
        } else {
            ot.set(otherField, otherValue);
            ot.write();
        }
        w.commit();
    }

    // set() changes the row in the area only; the store is written when the cell is left.
    t.set(field, value);
    ScriptedAsk ask;
    // leaveCell is called directly because the test needs a row that was read before the other
    // computer's write.
    const masters::Answer a = leaveCell(d, t, field, onEntry, ask.fn());
    const Record after = stored(f, d.table, recno);
    if (!refused) {
        // Both writes must be there: the name typed here and the note from the other computer. A
        // save that wrote back the whole row as first read would lose the note.
        QCOMPARE(a.outcome, Outcome::Saved);
        QCOMPARE(after.text(field), fit(value, tableDef(d.table).field(field).width));
        QCOMPARE(after.text(otherField), otherValue);
        return;
    }
    QCOMPARE(a.outcome, Outcome::Conflict);
    expectMessage(a, u"ไม่สามารถเขียนแฟ้มข้อมูลได้ เนื่องจากข้อมูลถูกแก้ไขโดยผู้ใช้ท่านอื่น"_s, u"เขียนแฟ้มข้อมูลไม่ได้"_s, 16);
    // The edited field in the store still has its value from before the edit. The entry value is
    // normalised first so that both sides have the stored form.
    QVERIFY(Record::normalise(tableDef(d.table).field(field), onEntry) == after.value(field));
    if (!otherField.isEmpty()) {
        QCOMPARE(after.text(otherField), fit(otherValue, tableDef(d.table).field(otherField).width));
        // After the refusal the area has read the row again and shows the other computer's value,
        // so the user can start over from current data.
        QCOMPARE(t.recno(), recno);
        QCOMPARE(t.text(otherField), after.text(otherField));  // the row shows the stored values
    } else {
        QVERIFY(after.deleted());
    }
}

// Only the code is given; everything else comes from the defaults. Text fields are compared with
// their padding, for example sex as นาย followed by 12 blanks to a width of 15.
void TestMasterEditor::addedTeacherTakesTheStarterValues() {
    MasterFixture f;
    Table& t = area(u"teach"_s);
    const masters::Answer a = addRecord(masterDescriptor(Master::Teacher), t, u"0402"_s);

    QCOMPARE(a.outcome, Outcome::Added);
    // The area stands on the new record, so the user can go on typing there.
    QCOMPARE(t.recno(), a.recno);
    const Record r = stored(f, u"teach"_s, a.recno);
    QCOMPARE(r.text(u"no_teach"_s), u"0402"_s);
    QCOMPARE(r.text(u"presex"_s), u"ครู"_s);
    QCOMPARE(r.text(u"sex"_s), fit(u"นาย"_s, 15));
    QCOMPARE(r.text(u"name"_s), fit(u"รายการใหม่"_s, 20));
    QCOMPARE(r.text(u"surname"_s), fit(u"รายการใหม่"_s, 25));
    QCOMPARE(r.text(u"note_te"_s),
             u"ลงชื่อ................................ผู้ช่วยฯฝ่ายวิชาการ ลงชื่อ..................................ผู้อำนวยการ "_s);
    QCOMPARE(r.text(u"sumte"_s), u"0 "_s);
    // One slot stands for the new teacher's timetable: free means 41 blanks, as in the slots that
    // a clear leaves behind.
    QCOMPARE(r.text(u"T101"_s), free41);
    QCOMPARE(r.text(u"n_part"_s), QString(40, u' '));
}

// An add is refused for a blank code or one already held. Four blanks and an empty string are both
// blank.
void TestMasterEditor::addRefusals_data() {
    QTest::addColumn<int>("master");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");

    QTest::newRow("blank teacher code") << int(Master::Teacher) << u"    "_s << u"รหัสครูเป็นว่าง ไม่สามารถเพิ่มรหัสครูได้"_s
                                        << u"เพิ่มรหัสครูไม่ได้"_s;
    QTest::newRow("teacher code held") << int(Master::Teacher) << u"0101"_s << u"รหัสครูมีแล้ว ไม่สามารถเพิ่มรหัสครูได้"_s
                                       << u"เพิ่มรหัสครูไม่ได้"_s;
    QTest::newRow("class code held") << int(Master::Class) << u"1/1"_s << u"รหัสนักเรียนมีแล้ว ไม่สามารถเพิ่มได้"_s
                                     << u"เพิ่มรหัสนักเรียนไม่ได้"_s;
    QTest::newRow("blank room code") << int(Master::Room) << QString() << u"รหัสห้องเรียนเป็นว่าง ไม่สามารถเพิ่มรหัสห้องเรียนได้"_s
                                     << u"เพิ่มรหัสห้องเรียนไม่ได้"_s;
    QTest::newRow("subject code held") << int(Master::Subject) << u"กก.อ."_s << u"รหัสวิชามีแล้ว ไม่สามารถเพิ่มรหัสวิชาได้"_s
                                       << u"เพิ่มรหัสวิชาไม่ได้"_s;
}

// Besides the message, a refused add has to leave the number of rows as it was and put the area on
// its first row.
void TestMasterEditor::addRefusals() {
    QFETCH(int, master);
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QFETCH(QString, title);

    MasterFixture f;
    f.addOwners();
    const MasterDescriptor d = masterDescriptor(Master(master));
    Table& t = area(d.table);
    // Moves away from the first row beforehand. Without this the position check at the end would
    // pass even if the refusal moved nothing.
    t.last();
    const int rows = t.count();
    const masters::Answer a = addRecord(d, t, typed);

    expectMessage(a, text, title, 48);
    // Counted through a newly opened table, so that a row written to the store but missing in the
    // area would be noticed.
    QCOMPARE(Table(f.db(), d.table).count(), rows);
    // A newly opened table in the master's order stands on its first row, which gives the record
    // number to expect.
    Table first(f.db(), d.table, d.order);
    QCOMPARE(t.recno(), first.recno());
}

void TestMasterEditor::classAddedAfterTheLast_data() {
    QTest::addColumn<int>("group");
    QTest::addColumn<double>("last");
    QTest::addColumn<double>("next");

    QTest::newRow("12.5") << 3 << 12.5 << 13.5;
    QTest::newRow("998.5") << 3 << 998.5 << 999.5;
    QTest::newRow("998.99") << 3 << 998.99 << 999.999;
    QTest::newRow("999.999") << 2 << 999.999 << 999.999;
}

void TestMasterEditor::classAddedAfterTheLast() {
    QFETCH(int, group);
    QFETCH(double, last);
    QFETCH(double, next);

    MasterFixture f;
    f.addOwners();  // ม.1/2 in group 1
    // Moves the starter class to group 3 or 2, behind ม.1/2 in group 1, so that its number is the
    // one to count on from.
    f.put(u"stud"_s, u"1/1"_s, {{u"group"_s, group}, {u"orderstud"_s, last}});
    f.reopenAreas();
    Table& t = area(u"stud"_s);
    const masters::Answer a = addRecord(masterDescriptor(Master::Class), t, u"ม.2/1"_s);

    QCOMPARE(a.outcome, Outcome::Added);
    const Record r = stored(f, u"stud"_s, a.recno);
    QCOMPARE(r.number(u"group"_s), double(group));
    QCOMPARE(r.number(u"orderstud"_s), next);
    // Level blank and room number 0: a new class is incomplete, and exitCheck will hold the user
    // until both are filled in.
    QCOMPARE(r.text(u"leval"_s), u"   "_s);
    QCOMPARE(r.number(u"n_order"_s), 0.0);
    QCOMPARE(r.text(u"sumst"_s), u"0 "_s);
    QCOMPARE(r.text(u"note_st"_s).size(), 110);
    QCOMPARE(t.recno(), a.recno);
    // The new class must come last in the table's order as well. In the 999.999 row this has to
    // hold although both classes have the same group and number.
    QCOMPARE(t.recnos().last(), a.recno);
}

void TestMasterEditor::lastRecordIsKept_data() {
    QTest::addColumn<int>("master");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("starter");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");

    QTest::newRow("teacher") << int(Master::Teacher) << u"0401"_s << u"0101"_s
                             << u"ไม่สามารถลบครูได้  เพราะต้องมีข้อมูลอย่างน้อย 1 รายการ"_s << u"ลบข้อมูลครูไม่ได้"_s;
    QTest::newRow("class group") << int(Master::Class) << u"ม.1/2"_s << u"1/1"_s
                                 << u"ไม่สามารถลบนักเรียนได้  เพราะต้องมีข้อมูลอย่างน้อย 1 รายการ"_s << u"ลบข้อมูลนักเรียนไม่ได้"_s;
    QTest::newRow("room") << int(Master::Room) << u"222"_s << u"111"_s
                          << u"ไม่สามารถลบห้องเรียนได้  เพราะต้องมีข้อมูลอย่างน้อย 1 รายการ"_s << u"ลบข้อมูลห้องเรียนไม่ได้"_s;
}

// Starts with two records, deletes one and then tries the other. The first delete must succeed for
// the second to be a test of the last record.
void TestMasterEditor::lastRecordIsKept() {
    QFETCH(int, master);
    QFETCH(QString, second);
    QFETCH(QString, starter);
    QFETCH(QString, text);
    QFETCH(QString, title);

    MasterFixture f;
    f.addOwners();
    const MasterDescriptor d = masterDescriptor(Master(master));
    Table& t = area(d.table);
    QVERIFY(t.locate(d.keyField, second));
    const int gone = t.recno();
    ScriptedAsk ask;
    QCOMPARE(deleteRecord(d, t, ask.fn()).outcome, Outcome::Deleted);
    // No answers are scripted here, and the delete goes through, so an unscripted question counts
    // as OK. The four are an advice, titled แนะนำ, and three questions, the last of them asking
    // once more.
    QCOMPARE(ask.asked.size(), 4);
    QCOMPARE(ask.asked[0].title, u"แนะนำ"_s);
    QVERIFY(ask.asked[3].text.startsWith(u"ถามอีกครั้ง"_s));
    // Deleting only marks the row with an asterisk in del; the record stays readable under its
    // number.
    QCOMPARE(stored(f, d.table, gone).text(u"del"_s), u"*"_s);

    // The deleted row still stands in the table; it does not count.
    QVERIFY(t.locate(d.keyField, starter));
    const int last = t.recno();
    const masters::Answer a = deleteRecord(d, t, ask.fn());
    QCOMPARE(a.outcome, Outcome::LastRecord);
    expectMessage(a, text, title, 16);
    QVERIFY(!stored(f, d.table, last).deleted());
    QCOMPARE(t.recno(), last);
}

void TestMasterEditor::cancelAtAQuestionChangesNothing_data() {
    QTest::addColumn<QString>("job");
    // For a delete, 3 puts the Cancel on the fourth and last question. For a clear, 0 and 2 put it
    // on the first and the third.
    QTest::addColumn<int>("okBefore");                           // questions answered OK before the Cancel
    QTest::newRow("delete, last question") << u"delete"_s << 3;  // the advice counts as one
    QTest::newRow("clear, first question") << u"clear"_s << 0;
    QTest::newRow("clear, last question") << u"clear"_s << 2;
}

void TestMasterEditor::cancelAtAQuestionChangesNothing() {
    QFETCH(QString, job);
    QFETCH(int, okBefore);

    MasterFixture f;
    f.addOwners();
    f.put(u"teach"_s, u"0401"_s, {{u"T103"_s, slot(s, u"ม.1/2"_s, u"222"_s, u'7', n)}});
    f.put(u"stud"_s, u"ม.1/2"_s, {{u"S103"_s, slot(s, u"0401"_s, u"222"_s, u'7', n)}});
    f.reopenAreas();
    const MasterDescriptor d = masterDescriptor(Master::Teacher);
    Table& t = area(u"teach"_s);
    QVERIFY(t.locate(u"no_teach"_s, u"0401"_s));
    ScriptedAsk ask;
    for (int i = 0; i < okBefore; ++i) ask.answers << true;
    // Every answer before this one is OK, so this is the only place where the job can stop.
    ask.answers << false;
    const masters::Answer a = job == u"delete"_s ? deleteRecord(d, t, ask.fn()) : clearPeriods(d, t, ask.fn());

    QCOMPARE(a.outcome, Outcome::Cancelled);
    // Nothing more may be asked after the Cancel: three OKs and one Cancel make exactly four
    // questions.
    QCOMPARE(ask.asked.size(), okBefore + 1);
    QCOMPARE(f.text(u"teach"_s, u"0401"_s, u"T103"_s), slot(s, u"ม.1/2"_s, u"222"_s, u'7', n));
    QCOMPARE(f.text(u"stud"_s, u"ม.1/2"_s, u"S103"_s), slot(s, u"0401"_s, u"222"_s, u'7', n));
}

// freed and kept together name all twelve seeded slots in every row, so each slot is checked one
// way or the other. Clear and delete free the same slots; they differ in the closing message,
// which only a clear gives, and in the mark on the record.
void TestMasterEditor::deleteAndClearFreeEveryPartner_data() {
    QTest::addColumn<int>("master");
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("remove");
    QTest::addColumn<QStringList>("freed");
    QTest::addColumn<QStringList>("kept");
    QTest::addColumn<QString>("done");

    // The teacher's four own slots, plus the partner copies of the lesson (S103, R103), the lock
    // with the class (S104) and the lock with the room (R105).
    const QStringList teacherFreed{u"T103"_s, u"T104"_s, u"T105"_s, u"T112"_s,
                                   u"S103"_s, u"S104"_s, u"R103"_s, u"R105"_s};
    // Period 106 is a lock between class and room, 110 a class lock and 111 a room lock. None of
    // them involves teacher 0401, although S106 and R106 belong to the same class and room as the
    // teacher's lesson.
    const QStringList teacherKept{u"S106"_s, u"R106"_s, u"S110"_s, u"R111"_s};
    const QStringList classFreed{u"S103"_s, u"S104"_s, u"S106"_s, u"S110"_s,
                                 u"T103"_s, u"T104"_s, u"R103"_s, u"R106"_s};
    const QStringList classKept{u"T105"_s, u"R105"_s, u"T112"_s, u"R111"_s};
    const QStringList roomFreed{u"R103"_s, u"R105"_s, u"R106"_s, u"R111"_s, u"T103"_s, u"T105"_s, u"S103"_s, u"S106"_s};
    const QStringList roomKept{u"T104"_s, u"S104"_s, u"S110"_s, u"T112"_s};
    QTest::newRow("clear a teacher") << int(Master::Teacher) << u"0401"_s << false << teacherFreed << teacherKept
                                     << u"การลบคาบสอนครูเป็นว่างหมดถูกต้อง"_s;
    QTest::newRow("delete a teacher") << int(Master::Teacher) << u"0401"_s << true << teacherFreed << teacherKept
                                      << QString();
    QTest::newRow("clear a class group") << int(Master::Class) << u"ม.1/2"_s << false << classFreed << classKept
                                         << u"การลบคาบเรียนเป็นว่างหมดถูกต้อง"_s;
    QTest::newRow("delete a class group")
        << int(Master::Class) << u"ม.1/2"_s << true << classFreed << classKept << QString();
    QTest::newRow("clear a room") << int(Master::Room) << u"222"_s << false << roomFreed << roomKept
                                  << u"การลบคาบการใช้ห้องเรียนเป็นว่างหมดถูกต้อง"_s;
    QTest::newRow("delete a room") << int(Master::Room) << u"222"_s << true << roomFreed << roomKept << QString();
}

// Fills one timetable with every kind of slot, clears or deletes one owner and checks all twelve
// slots. This shows that partners are freed according to the kind of slot and not because they
// share a period or an owner.
void TestMasterEditor::deleteAndClearFreeEveryPartner() {
    QFETCH(int, master);
    QFETCH(QString, code);
    QFETCH(bool, remove);
    QFETCH(QStringList, freed);
    QFETCH(QStringList, kept);
    QFETCH(QString, done);

    MasterFixture f;
    f.addOwners();
    // A lesson, each pair lock and one single lock per owner, all between
    // teacher 0401, class group ม.1/2 and room 222.
    const QMap<QString, QString> seeded{
        {u"T103"_s, slot(s, u"ม.1/2"_s, u"222"_s, u'7', n)},
        {u"S103"_s, slot(s, u"0401"_s, u"222"_s, u'7', n)},
        {u"R103"_s, slot(s, u"0401"_s, u"ม.1/2"_s, u'7', n)},
        {u"T104"_s, slot(s, u"ม.1/2"_s, u"สนาม"_s, u'4', n)},
        {u"S104"_s, slot(s, u"0401"_s, u"สนาม"_s, u'4', n)},
        {u"T105"_s, slot(s, u"ชุมนุม"_s, u"222"_s, u'5', n)},
        {u"R105"_s, slot(s, u"0401"_s, u"ชุมนุม"_s, u'5', n)},
        {u"S106"_s, slot(s, u"ครูพละ"_s, u"222"_s, u'6', u"ครูพละ"_s)},
        {u"R106"_s, slot(s, u"ครูพละ"_s, u"ม.1/2"_s, u'6', u"ครูพละ"_s)},
        {u"S110"_s, slot(s, u"ครูพละ"_s, u"สนาม"_s, u'2', u"ครูพละ"_s)},
        {u"R111"_s, slot(s, u"ครูพละ"_s, u"ชุมนุม"_s, u'3', u"ครูพละ"_s)},
        {u"T112"_s, slot(s, u"ชุมนุม"_s, u"สนาม"_s, u'1', n)},
    };
    // The first letter of a slot field names its table, so T103 leads to teacher 0401. Seeding and
    // checking both go by this letter.
    const QMap<QChar, QPair<QString, QString>> owners{
        {u'T', {u"teach"_s, u"0401"_s}}, {u'S', {u"stud"_s, u"ม.1/2"_s}}, {u'R', {u"room"_s, u"222"_s}}};
    QMap<QChar, int> recnos;
    // Record numbers are taken up front, so the checks do not depend on finding an owner by code
    // after it has been deleted.
    for (auto it = owners.begin(); it != owners.end(); ++it) recnos[it.key()] = f.recnoOf(it->first, it->second);
    for (auto it = seeded.begin(); it != seeded.end(); ++it)
        f.put(owners[it.key()[0]].first, owners[it.key()[0]].second, {{it.key(), it.value()}});
    f.reopenAreas();

    const MasterDescriptor d = masterDescriptor(Master(master));
    Table& t = area(d.table);
    QVERIFY(t.locate(d.keyField, code));
    ScriptedAsk ask;
    const masters::Answer a = remove ? deleteRecord(d, t, ask.fn()) : clearPeriods(d, t, ask.fn());

    QCOMPARE(a.outcome, remove ? Outcome::Deleted : Outcome::Cleared);
    QCOMPARE(a.messages.size(), done.isEmpty() ? 0 : 1);
    if (!done.isEmpty()) QCOMPARE(a.messages[0].text, done);
    for (const QString& field : freed)
        QCOMPARE(stored(f, owners[field[0]].first, recnos[field[0]]).text(field), free41);
    // Kept slots are compared with the seeded text, so a slot that was rewritten instead of freed
    // fails as well.
    for (const QString& field : kept)
        QCOMPARE(stored(f, owners[field[0]].first, recnos[field[0]]).text(field), seeded[field]);
    // The owner's own record: marked deleted only by a delete, and with its code unchanged in both
    // jobs.
    const Record own = stored(f, d.table, recnos[tableLetter(*d.owner)]);
    QCOMPARE(own.deleted(), remove);
    QCOMPARE(own.text(d.keyField), fit(code, tableDef(d.table).field(d.keyField).width));
}

// A class needs a level and a room number other than 0 before the screen may close. Two incomplete
// classes are added, each lacking one of these, to see which one the check stops at.
void TestMasterEditor::exitCheckStopsAtTheFirstIncompleteClass() {
    MasterFixture f;
    f.addOwners();  // 1/1 (group 0) and ม.1/2 (group 1) are complete
    // Added first, so it has the earlier place in the file, but its group 3 puts it behind ม.2/1
    // in group 2. A check that went by record number would stop here first. Its level is given and
    // its room number is 0.
    const int later = f.add(u"stud"_s, {{u"name_stud"_s, u"ม.3/1"_s},
                                        {u"group"_s, 3},
                                        {u"orderstud"_s, 1},
                                        {u"leval"_s, u"ม.3"_s},
                                        {u"n_order"_s, 0}});
    // The opposite fault: room number 1, but no level.
    const int first =
        f.add(u"stud"_s, {{u"name_stud"_s, u"ม.2/1"_s}, {u"group"_s, 2}, {u"orderstud"_s, 1}, {u"n_order"_s, 1}});
    f.reopenAreas();
    const MasterDescriptor d = masterDescriptor(Master::Class);
    Table& t = area(u"stud"_s);

    masters::Answer a = exitCheck(d, t);
    QCOMPARE(a.outcome, Outcome::Incomplete);
    // exitCheck moves the table to the class it stopped at, so the user lands on the row to be
    // completed.
    QCOMPARE(t.recno(), first);
    expectMessage(a, u"กรุณากำหนดระดับชั้น เช่น ป.1,ม.1,... และเลขห้องให้ถูกต้อง จึงจะจบออกจากเมนูนี้ได้"_s, QString(), 16);
    QCOMPARE(d.exitFocusField, u"leval"_s);

    // With its level filled in, ม.2/1 is complete, and the next check gets past it to ม.3/1.
    f.put(u"stud"_s, u"ม.2/1"_s, {{u"leval"_s, u"ม.2"_s}});
    a = exitCheck(d, t);
    QCOMPARE(a.outcome, Outcome::Incomplete);
    QCOMPARE(t.recno(), later);

    // In show mode the screen may close even though ม.3/1 is still incomplete, since the user
    // could not correct it there. Edit mode is then restored, so that the last check passes
    // because of the data and not because of the mode.
    session().dta(41) = false;
    QCOMPARE(exitCheck(d, t).outcome, Outcome::MayClose);
    session().dta(41) = true;
    f.put(u"stud"_s, u"ม.3/1"_s, {{u"n_order"_s, 1}});
    QCOMPARE(exitCheck(d, t).outcome, Outcome::MayClose);
}

// Subjects are refused outright, before any question, even though the shared deleteRecord is
// called. The starter record is the only one here, but the outcome is Refused and not LastRecord,
// so the ban does not come from the count.
void TestMasterEditor::subjectCodeIsNeverDeleted() {
    MasterFixture f;
    const MasterDescriptor d = masterDescriptor(Master::Subject);
    Table& t = area(u"subj"_s);
    ScriptedAsk ask;
    const masters::Answer a = deleteRecord(d, t, ask.fn());

    QCOMPARE(a.outcome, Outcome::Refused);
    QCOMPARE(ask.asked.size(), 0);
    expectMessage(
        a,
        u"        ไม่สามารถลบรหัสวิชา 1 รหัสวิชาออกได้ แต่สามารถแก้ไขเป็นรหัสวิชาอื่นได้ สามารถลบรหัสวิชาออกหมด เมื่อเริ่มต้นโปรแกรมใหม่หรือเริ่มต้นโปรแกรมภาคเรียนใหม่"_s,
        u"ลบรหัสวิชา 1 รายวิชาออกไม่ได้"_s, 48);
    QCOMPARE(Table(f.db(), u"subj"_s).count(), 1);
}

QTEST_GUILESS_MAIN(TestMasterEditor)
#include "test_mastereditor.moc"
