// The period-column job: insert or delete a column in every timetable, the
// scan that blocks it with its lists, the foreign kinds it clears and names,
// refused while another program has the data open, all or nothing; driven
// through its screen offscreen, as the supervisor runs it.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>

#include "arrangefixture.h"
#include "arranging/columnjob.h"
#include "arranging/columnjobscreen.h"
#include "columnfixture.h"
#include "shell/errhnd.h"
#include "shell/screenregistry.h"
#include "shell/scriptedplatform.h"
#include "store/database.h"
#include "store/session.h"
#include "store/storeerror.h"
#include "store/table.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;
using namespace ordavia::arranging;

namespace {

constexpr Owner kOwners[3] = {Owner::Teacher, Owner::Class, Owner::Room};
const QString kSomsak = u"สมศักดิ์"_s;
// A slot has 13 places for a teacher's name, so this one is stored cut off. The blocking list of
// teachers shows the same person with the full name.
const QString kPrasit = u"ประสิทธิ์ศักด"_s;

// The slot code is the day followed by the period in two digits: day 3, period 9 gives "309", day
// 7, period 14 gives "714".
QString code(int day, int period) { return QString::number(day) + QString::number(period).rightJustified(2, u'0'); }

// One placed slot: owner, code, day, period, text.
struct Placed {
    // In the lists inside everyKindAt, day and period start as 0 and are filled in from its map.
    Owner owner;
    QString key;
    int day;
    int period;
    QString text;
};

// A lesson or lock of every kind, each in all the tables its kind names,
// at the period given.
QList<Placed> everyKindAt(const QMap<QChar, std::pair<int, int>>& at) {
    QList<Placed> out;
    // The parts come by value because their day and period are overwritten. All parts of one kind
    // get the same day and period, as a lesson stands at one time for everyone in it.
    auto add = [&](QChar kind, QList<Placed> parts) {
        // Kinds absent from the map are skipped, so a test can ask for just the ones it needs.
        if (!at.contains(kind)) return;
        for (Placed& p : parts) {
            p.day = at[kind].first;
            p.period = at[kind].second;
            out << p;
        }
    };
    // Kinds 1, 2 and 3 each stand in one table: teacher, class group or room. The leading blanks
    // in some texts are part of the slot and have to survive a move.
    add(u'1', {{Owner::Teacher, u"0502"_s, 0, 0, slotText(u"ประชุม"_s, u"ห้องพัก"_s, u"สนาม"_s, u'1', kPrasit)}});
    add(u'2', {{Owner::Class, u"ม.2/1"_s, 0, 0, slotText(u"ชุมนุม"_s, u" ครูเวร"_s, u"สนาม"_s, u'2', u" ครูเวร"_s)}});
    add(u'3', {{Owner::Room, u"333"_s, 0, 0, slotText(u"ซ่อม"_s, u" ช่าง"_s, u" ทุกชั้น"_s, u'3', u" ช่าง"_s)}});
    // Kinds 4, 5 and 6 stand in two tables: teacher and class, teacher and room, class and room. A
    // shift that missed one table would tear such a pair apart.
    add(u'4', {{Owner::Teacher, u"0502"_s, 0, 0, slotText(u"แนะแนว"_s, u"ม.2/1"_s, u" หอประชุม"_s, u'4', kPrasit)},
               {Owner::Class, u"ม.2/1"_s, 0, 0, slotText(u"แนะแนว"_s, u"0502"_s, u" หอประชุม"_s, u'4', kPrasit)}});
    add(u'5', {{Owner::Teacher, u"0401"_s, 0, 0, slotText(u"ค21101"_s, u" ทุกชั้น"_s, u"333"_s, u'5', kSomsak)},
               {Owner::Room, u"333"_s, 0, 0, slotText(u"ค21101"_s, u"0401"_s, u" ทุกชั้น"_s, u'5', kSomsak)}});
    add(u'6', {{Owner::Class, u"ม.1/2"_s, 0, 0, slotText(u"ลูกเสือ"_s, u" ครูเวร"_s, u"111"_s, u'6', u" ครูเวร"_s)},
               {Owner::Room, u"111"_s, 0, 0, slotText(u"ลูกเสือ"_s, u" ครูเวร"_s, u"ม.1/2"_s, u'6', u" ครูเวร"_s)}});
    // A lesson, kind 7, stands in all three tables, so one placement yields three slots.
    add(u'7', {{Owner::Teacher, u"0401"_s, 0, 0, slotText(u"ว21101"_s, u"ม.1/2"_s, u"222"_s, u'7', kSomsak)},
               {Owner::Class, u"ม.1/2"_s, 0, 0, slotText(u"ว21101"_s, u"0401"_s, u"222"_s, u'7', kSomsak)},
               {Owner::Room, u"222"_s, 0, 0, slotText(u"ว21101"_s, u"0401"_s, u"ม.1/2"_s, u'7', kSomsak)}});
    return out;
}

// Every owner's 98 slots, as "R222 301=text" for the slots that are not free.
QStringList everySlot(ArrangeFixture& f) {
    QStringList out;
    for (Owner o : kOwners) {
        // The slots are read through the fixture's other connection, so they show what is really
        // stored and not what a work area still has in memory.
        Table t(f.other(), ownerTable(o));
        // first() and next() pass deleted records by, so only live owners appear. Deleted ones
        // have to be read with storedAt().
        for (bool at = t.first(); at; at = t.next())
            for (int d = 1; d <= 7; ++d)
                for (int p = 1; p <= 14; ++p) {
                    const QString s = t.text(slotField(o, d, p));
                    // Free slots are left out. A lost slot then shows as a missing line and a
                    // doubled one as an extra line.
                    if (s != blankSlot())
                        out << QString(tableLetter(o)) + t.text(ownerKeyField(o)).trimmed() + u' ' + code(d, p) + u'=' +
                                   s;
                }
    }
    // Sorting makes the list comparable with expectedAfter(), which follows the order of placement
    // instead.
    out.sort();
    return out;
}

// The column screen shown and its box entered holding 4.
QLineEdit* enterColumnBox(fpelka2& screen) {
    screen.show();
    // QVERIFY returns without a value and cannot be used in a function that returns a pointer. A
    // warning is left here, and the callers check the box's focus themselves.
    if (!QTest::qWaitForWindowActive(&screen)) qWarning("the column screen did not become active");
    auto* box = screen.findChild<QLineEdit*>(u"column"_s);
    box->setFocus();
    box->setText(u"4"_s);
    // The focus goes out and back in so that the box accepts the 4 and then takes it as its value
    // on entry. That is the value an out-of-range entry is put back to.
    screen.findChild<QWidget*>(u"insert"_s)->setFocus();
    box->setFocus();
    return box;
}

// Works out the result independently of the job. An insert at 5 moves period 5 to 6 and leaves 4;
// a delete of 13 moves 14 to 13 and leaves 12. Callers must not place anything in column 14 before
// an insert or in the column being deleted, since such a job is blocked.
QStringList expectedAfter(const QList<Placed>& placed, ColumnAction action, int n) {
    QStringList out;
    for (const Placed& p : placed) {
        int to = p.period;
        if (action == ColumnAction::Insert && p.period >= n) to = p.period + 1;
        if (action == ColumnAction::Delete && p.period > n) to = p.period - 1;
        out << QString(tableLetter(p.owner)) + p.key + u' ' + code(p.day, to) + u'=' + p.text;
    }
    out.sort();
    return out;
}

void place(ArrangeFixture& f, const QList<Placed>& placed) {
    for (const Placed& p : placed) f.putSlot(p.owner, p.key, code(p.day, p.period), p.text);
}

// The stored rows of a blocking list, live ones only, in record order, as
// their fields joined by "|".
QStringList listRows(Owner owner) {
    QStringList out;
    // The blocking lists live in the local database, while the timetables are in the shared data.
    Table t(*session().local, blockingTable(owner));
    for (bool at = t.first(); at; at = t.next()) {
        QStringList fields;
        for (const QVariant& v : t.row().values()) fields << v.toString();
        out << fields.join(u'|');
    }
    return out;
}

// A stored row of a list: each field padded to its width, joined by "|".
QString row(const QList<std::pair<QString, int>>& fields) {
    // The stored fields keep their padding, so the widths are part of what is compared.
    QStringList out;
    for (const auto& [text, width] : fields) out << pad(text, width);
    return out.join(u'|');
}

// Stored summaries and week settings, which the job never touches.
QStringList untouched(ArrangeFixture& f) {
    // Taken before and after a job and compared. The values include the stored totals, which stay
    // right because a shift moves slots without adding or dropping any.
    QStringList out;
    Table teach(f.other(), u"teach"_s);
    for (bool at = teach.first(); at; at = teach.next())
        out << teach.text(u"sumte"_s) + teach.text(u"T1"_s) + teach.text(u"A11"_s);
    Table stud(f.other(), u"stud"_s);
    for (bool at = stud.first(); at; at = stud.next()) out << stud.text(u"sumst"_s) + stud.text(u"S1"_s);
    Table option(f.other(), u"option"_s);
    option.first();
    for (const QVariant& v : option.row().values()) out << v.toString();
    return out;
}

}  // namespace

// Each test gets a new fixture and platform. m_log notes which screen the job opened next and
// whether the data was held alone at that moment, which shows how the job ended.
class TestColumnJob : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void shiftsEveryTable_data();
    void shiftsEveryTable();
    void blocksWithItsLists();
    void foreignKindsAreClearedAndNamed_data();
    void foreignKindsAreClearedAndNamed();
    void deletedOwnersNeitherBlockNorMove();
    void listRowsAreReused();
    void columnBoxPutsBackOutOfRange_data();
    void columnBoxPutsBackOutOfRange();
    void cancelDoesNothing();
    void refusedWhileAnotherProgramHasTheData();
    void failureInTheShiftChangesNothing();
    void columnBoxKeepsItsValueOnEntryAcrossWindows();
    void jobRefusesAColumnOutsideTheWeek_data();
    void jobRefusesAColumnOutsideTheWeek();

private:
    std::unique_ptr<ArrangeFixture> m_f;
    ScriptedPlatform* m_platform = nullptr;
    QStringList m_log;
};

void TestColumnJob::init() {
    m_f = std::make_unique<ArrangeFixture>();
    m_platform = &ScriptedPlatform::install();
    m_log.clear();
    // Called after the log is cleared: the screens that follow the job only write a line to m_log.
    // cleanup() takes these registrations away again before the fixture goes.
    recordColumnDoors(m_log);
}

void TestColumnJob::cleanup() {
    clearScreens();
    m_f.reset();
}

void TestColumnJob::shiftsEveryTable_data() {
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("n");
    // 1 and 13 are the ends of the range that the column box accepts.
    QTest::newRow("insert at 1") << int(ColumnAction::Insert) << 1;
    QTest::newRow("insert at 13") << int(ColumnAction::Insert) << 13;
    QTest::newRow("insert at 5, a lesson in 5 moves") << int(ColumnAction::Insert) << 5;
    QTest::newRow("delete at 1") << int(ColumnAction::Delete) << 1;
    QTest::newRow("delete at 13") << int(ColumnAction::Delete) << 13;
}

// Kinds 1-7 at columns 2, 5, 7, 9, 12, 13, 14 (where they do not block),
// and a second lesson in column 1 unless it is the column deleted.
void TestColumnJob::shiftsEveryTable() {
    QFETCH(int, action);
    QFETCH(int, n);
    const auto a = ColumnAction(action);
    // Each kind is given its day and period: kind 4 stands on day 5, period 9. The map suits a
    // delete at 1 as it stands, and the next lines adjust it for the other actions.
    QMap<QChar, std::pair<int, int>> at{{u'1', {2, 2}},  {u'2', {3, 5}},  {u'3', {4, 7}}, {u'4', {5, 9}},
                                        {u'5', {6, 12}}, {u'6', {7, 13}}, {u'7', {1, 14}}};
    // An insert is blocked by anything in column 14, so the lesson moves to column 5. That is also
    // what the row "insert at 5" needs: the lesson goes on to 6.
    if (a == ColumnAction::Insert) at[u'7'] = {1, 5};
    // Column 13 must be empty to be deleted, so kind 6 goes to 14 and is expected back in 13.
    if (a == ColumnAction::Delete && n == 13) at[u'6'] = {7, 14};
    QList<Placed> placed = everyKindAt(at);
    // The lesson in column 1 shows that columns before the chosen one stay put. It is left out
    // when column 1 itself is deleted, because it would block that.
    if (!(a == ColumnAction::Delete && n == 1)) {
        QList<Placed> early = everyKindAt({{u'7', {3, 1}}});
        placed += early;
    }
    place(*m_f, placed);
    const QStringList before = untouched(*m_f);

    QVERIFY(runColumnScreen(*m_platform, a, n));

    // The complete contents of the three tables are compared, so a slot moved twice or left in its
    // old place would show as well.
    QCOMPARE(everySlot(*m_f), expectedAfter(placed, a, n));
    QCOMPARE(untouched(*m_f), before);
    const QString done = a == ColumnAction::Insert ? u"การแทรกช่องให้เป็นว่าง ถูกต้อง ต่อไป กำหนดภาคเรียน/ปีการศึกษา/เวลา/คาบ"_s
                                                   : u"การลบช่องว่าง ถูกต้อง ต่อไป กำหนดภาคเรียน/ปีการศึกษา/เวลา/คาบ"_s;
    const QString ask =
        a == ColumnAction::Insert ? u"ต้องการแทรกช่องที่ %1 ให้เป็นว่าง "_s.arg(n) : u"ต้องการลบช่องว่างช่องที่ %1 ออก"_s.arg(n);
    QCOMPARE(m_platform->texts(), (QStringList{ask, done}));
    // The second button, Cancel, is the default, so pressing Enter by habit does not start the
    // job.
    QCOMPARE(m_platform->messages[0].defaultButton, 2);
    QCOMPARE(m_platform->messages[0].buttons, Buttons::OkCancel);
    // Into the week settings for editing, the data shared again.
    QCOMPARE(m_log, QStringList{u"fperiod edit=1 alone=0"_s});
    // A job that goes through leaves no live rows in the blocking lists.
    for (Owner o : kOwners) QCOMPARE(listRows(o), QStringList());
}

// A lock on day 7 in column 14 of one teacher and a lesson there: nothing
// moves, the lists name them, the blocking list opens with the data held alone.
void TestColumnJob::blocksWithItsLists() {
    // The lock on day 7 and the lesson on day 2 are in column 14 and block the insert. The lesson
    // in column 3 does not and must not be listed.
    QList<Placed> placed = everyKindAt({{u'1', {7, 14}}, {u'7', {2, 14}}, {u'5', {4, 3}}});
    place(*m_f, placed);
    const QStringList before = everySlot(*m_f);

    QVERIFY(runColumnScreen(*m_platform, ColumnAction::Insert, 5));

    QCOMPARE(everySlot(*m_f), before);
    // The list opens while the data is still held alone, so nobody can change the slots it names
    // as it comes up.
    QCOMPARE(m_log, QStringList{u"fpelka3 n=5 action=1 alone=1"_s});
    // By the time the screen has returned, the exclusive hold is given back.
    QCOMPARE(session().hold->exclusive(), false);
    // Rows in scan order: teachers in code order (0401 before 0502), days 1..7.
    QCOMPARE(listRows(Owner::Teacher), (QStringList{row({{u"0401"_s, 4},
                                                         {u"นายสมศักดิ์ ใจดี"_s, 61},
                                                         {u"อังคาร"_s, 11},
                                                         {u"ว21101"_s, 9},
                                                         {u"ม.1/2"_s, 9},
                                                         {u"222"_s, 9},
                                                         {u"จัดตารางสอน"_s, 28}}),
                                                    row({{u"0502"_s, 4},
                                                         {u"นางประสิทธิ์ศักดิ์ชัย มีสุข"_s, 61},
                                                         {u"อาทิตย์"_s, 11},
                                                         {u"ประชุม"_s, 9},
                                                         {u"ห้องพัก"_s, 9},
                                                         {u"สนาม"_s, 9},
                                                         {u"Lock คาบครู"_s, 28}})}));
    // The lock stands in the teacher's table alone, so the class list names just the lesson.
    QCOMPARE(listRows(Owner::Class), QStringList{row({{u"ม.1/2"_s, 9},
                                                      {u"อังคาร"_s, 11},
                                                      {u"ว21101"_s, 9},
                                                      {u"สมศักดิ์"_s, 13},
                                                      {u"222"_s, 9},
                                                      {u"จัดตารางสอน"_s, 28}})});
    // A room's row carries the class group twice, once 15 places wide and once 9.
    QCOMPARE(listRows(Owner::Room), QStringList{row({{u"222"_s, 9},
                                                     {u"ม.1/2"_s, 15},
                                                     {u"อังคาร"_s, 11},
                                                     {u"ว21101"_s, 9},
                                                     {u"สมศักดิ์"_s, 13},
                                                     {u"ม.1/2"_s, 9},
                                                     {u"จัดตารางสอน"_s, 28}})});
    // The question only: no success message.
    QCOMPARE(m_platform->messages.size(), 1);
}

void TestColumnJob::foreignKindsAreClearedAndNamed_data() {
    QTest::addColumn<bool>("blocked");
    QTest::newRow("the job goes through") << false;
    QTest::newRow("the job is blocked") << true;
}

void TestColumnJob::foreignKindsAreClearedAndNamed() {
    QFETCH(bool, blocked);
    // Kind 9 is not one of the kinds 1 to 7, so the job treats the slot as foreign although its
    // text looks like a lesson.
    const QString odd = slotText(u"ค21101"_s, u"ม.1/2"_s, u"222"_s, u'9', kSomsak);
    m_f->putSlot(Owner::Teacher, u"0401"_s, u"309"_s, odd);
    // Here the kind is blank but there is text, so the slot is neither free nor of a known kind.
    m_f->putSlot(Owner::Room, u"333"_s, u"609"_s, slotText(u"x"_s, u""_s, u""_s, u' ', u""_s));
    // A class group's own lock in column 9 is a real obstacle to deleting column 9. It decides
    // whether the job goes through.
    if (blocked) m_f->putSlot(Owner::Class, u"1/1"_s, u"109"_s, everyKindAt({{u'2', {1, 9}}})[0].text);

    QVERIFY(runColumnScreen(*m_platform, ColumnAction::Delete, 9));

    // Both foreign slots are cleared in either case: a blocked job moves nothing but still keeps
    // its clearing.
    QCOMPARE(m_f->storedSlot(Owner::Teacher, u"0401"_s, u"309"_s), blankSlot());
    QCOMPARE(m_f->storedSlot(Owner::Room, u"333"_s, u"609"_s), blankSlot());
    // The names come in scan order, teachers before rooms, each with the owner's code and the slot
    // code.
    const QString named =
        u"ข้อมูลในช่องต่อไปนี้ไม่ได้เกิดจาก Lock คาบหรือจัดตารางสอน จึงถูกล้างเป็นว่าง\n"
        u"ครู 0401 วัน/คาบ 309\nห้องเรียน 333 วัน/คาบ 609"_s;
    // The messages are the question, the cleared slots and, if the job went through, the success
    // text. The blocked job lacks the last one.
    QCOMPARE(m_platform->messages.size(), blocked ? 2 : 3);
    QCOMPARE(m_platform->messages[1].text, named);
    // A report of what the job did, not of a fault.
    QCOMPARE(m_platform->messages[1].title, u"ล้างข้อมูลในช่องเป็นว่าง"_s);
    QCOMPARE(m_platform->messages[1].icon, Icon::Information);
    // Teacher 0401's slot was in column 9 and still is not listed, because a foreign slot is
    // cleared and does not count as an obstacle.
    QCOMPARE(listRows(Owner::Teacher), QStringList());
    QCOMPARE(listRows(Owner::Class).size(), blocked ? 1 : 0);
}

void TestColumnJob::deletedOwnersNeitherBlockNorMove() {
    const QString lock = everyKindAt({{u'1', {1, 14}}})[0].text;
    // In a live record the slot in 114 would block the insert, and the one in 103 would move to
    // 104.
    m_f->putSlot(Owner::Teacher, u"0502"_s, u"114"_s, lock);
    m_f->putSlot(Owner::Teacher, u"0502"_s, u"103"_s, lock);
    m_f->remove(Owner::Teacher, u"0502"_s);
    // The number is counted from teacher 0101, two records before this one, as a deleted owner
    // cannot be looked up by code.
    const int gone = m_f->recnoOf(Owner::Teacher, u"0101"_s) + 2;

    QVERIFY(runColumnScreen(*m_platform, ColumnAction::Insert, 1));

    // The week settings opened, so the job went through in spite of the deleted teacher's full
    // column 14.
    QCOMPARE(m_log, QStringList{u"fperiod edit=1 alone=0"_s});
    QCOMPARE(m_f->storedAt(Owner::Teacher, gone, u"T114"_s), lock);
    QCOMPARE(m_f->storedAt(Owner::Teacher, gone, u"T103"_s), lock);
    // An empty 104 shows that the lock in 103 was not copied onward either.
    QCOMPARE(m_f->storedAt(Owner::Teacher, gone, u"T104"_s), blankSlot());
}

// The k-th row of a scan takes the k-th stored row; a shorter list leaves
// the rest marked deleted.
void TestColumnJob::listRowsAreReused() {
    // Two teachers block the first run, 0401 with the lesson and 0502 with the lock, so the list
    // gets two rows.
    place(*m_f, everyKindAt({{u'7', {1, 14}}, {u'1', {2, 14}}}));
    QVERIFY(runColumnScreen(*m_platform, ColumnAction::Insert, 2));
    QCOMPARE(listRows(Owner::Teacher).size(), 2);
    // Only the teacher's copy is freed. The second run is still blocked, and 0502 moves up from
    // the second row to the first.
    m_f->putSlot(Owner::Teacher, u"0401"_s, u"114"_s, blankSlot());
    QVERIFY(runColumnScreen(*m_platform, ColumnAction::Insert, 2));
    QCOMPARE(listRows(Owner::Teacher).size(), 1);
    QCOMPARE(listRows(Owner::Teacher)[0].left(4), u"0502"_s);
    // Plain SQL is used because a Table passes deleted rows by, and the marked one is what matters
    // here.
    QSqlQuery q = session().local->exec(u"SELECT recno, delmark FROM chk14te ORDER BY recno"_s);
    QStringList rows;
    while (q.next()) rows << q.value(0).toString() + u':' + q.value(1).toString();
    // Record 1 is live and now holds 0502; record 2 is kept but marked deleted. No third row was
    // added.
    QCOMPARE(rows, (QStringList{u"1:0"_s, u"2:1"_s}));
}

void TestColumnJob::columnBoxPutsBackOutOfRange_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::newRow("0") << u"0"_s << u"4"_s;
    // The box stops at 13 although the week has 14 columns.
    QTest::newRow("14") << u"14"_s << u"4"_s;
    QTest::newRow("99") << u"99"_s << u"4"_s;
    // An empty box counts as out of range and gets its value on entry back.
    QTest::newRow("empty") << u""_s << u"4"_s;
    QTest::newRow("13") << u"13"_s << u"13"_s;
}

void TestColumnJob::columnBoxPutsBackOutOfRange() {
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    fpelka2 screen;
    QLineEdit* box = enterColumnBox(screen);
    QVERIFY(box->hasFocus());
    box->setText(typed);
    // The check runs when the box is left, so the typed text stands until Tab is pressed.
    QTest::keyClick(box, Qt::Key_Tab);
    QCOMPARE(box->text(), kept);
    // The number the screen would use must agree with the text that the box shows.
    QCOMPARE(screen.column(), kept.toInt());
    // The choice of the other action keeps the value and changes the texts.
    screen.findChild<QWidget*>(u"delete"_s)->setFocus();
    // Space selects the focused choice, as a user at the keyboard would do it.
    QTest::keyClick(screen.findChild<QWidget*>(u"delete"_s), Qt::Key_Space);
    QCOMPARE(screen.findChild<QLabel*>(u"columnLabel"_s)->text(), u"ลบช่องว่างที่"_s);
    QCOMPARE(screen.findChild<QPushButton*>(u"ok"_s)->text(), u"ตกลง ลบช่องว่าง F12"_s);
    QCOMPARE(box->text(), kept);
}

void TestColumnJob::cancelDoesNothing() {
    place(*m_f, everyKindAt({{u'7', {1, 3}}}));
    const QStringList before = everySlot(*m_f);
    // The last argument makes the question be answered with Cancel.
    QVERIFY(runColumnScreen(*m_platform, ColumnAction::Insert, 1, false));
    QCOMPARE(everySlot(*m_f), before);
    QCOMPARE(m_log, QStringList());
    // The question was asked and nothing came after it.
    QCOMPARE(m_platform->messages.size(), 1);
}

void TestColumnJob::refusedWhileAnotherProgramHasTheData() {
    place(*m_f, everyKindAt({{u'7', {1, 3}}}));
    const QStringList before = everySlot(*m_f);
    // A second hold on the same folder plays the other program. Shared holds get along with each
    // other, but the job needs the folder alone and so cannot start.
    DataFolderHold second(session().pathdata);
    QVERIFY(second.holdShared());

    // Back to the main menu: the screen closes.
    QVERIFY(!runColumnScreen(*m_platform, ColumnAction::Insert, 1));

    // The expected text is looked up by error code, so the test follows the message table if its
    // wording changes.
    const ErrorEntry* refusal = errorEntry(StoreError::AccessDenied);
    QVERIFY(refusal);
    QCOMPARE(m_platform->lastText(), refusal->message);
    QCOMPARE(everySlot(*m_f), before);
    QCOMPARE(m_log, QStringList());
    // The failed attempt must not leave the session with an exclusive hold.
    QVERIFY(!session().hold->exclusive());
}

// The room table refuses every write: the teachers and class groups
// already shifted go back as they were.
void TestColumnJob::failureInTheShiftChangesNothing() {
    // Both placements include a teacher and a class group, so these tables have slots to shift
    // before the room table fails.
    place(*m_f, everyKindAt({{u'7', {1, 3}}, {u'4', {2, 6}}}));
    const QStringList before = everySlot(*m_f);
    // The trigger is part of the database itself, so it also stops updates that come through the
    // job's own connection.
    m_f->other().exec(u"CREATE TRIGGER refuse BEFORE UPDATE ON room BEGIN SELECT RAISE(ABORT, 'disk fault'); END"_s);
    // Ok starts the job, and Cancel answers the error message that follows.
    m_platform->answer(Answer::Ok).answer(Answer::Cancel);

    fpelka2 screen;
    // run() does not return until the screen closes, so the key press is queued first and is
    // delivered from inside its event loop.
    QTimer::singleShot(0, &screen, [&] {
        if (!QTest::qWaitForWindowActive(&screen)) qWarning("the column screen did not become active");
        QTest::keyClick(&screen, Qt::Key_F12);
        // If the error leaves the screen open, it is closed here, as otherwise run() would never
        // return.
        if (screen.isVisible()) screen.done(QDialog::Rejected);
    });
    screen.run();

    // The trigger is dropped before the slots are read and compared.
    m_f->other().exec(u"DROP TRIGGER refuse"_s);
    QCOMPARE(everySlot(*m_f), before);
    QCOMPARE(m_log, QStringList());
    QVERIFY(!m_platform->texts().contains(u"การแทรกช่องให้เป็นว่าง ถูกต้อง ต่อไป กำหนดภาคเรียน/ปีการศึกษา/เวลา/คาบ"_s));
}

// A 0 typed into the column box, the window left for another and entered
// again before the box is left: the value on entry is the one the box had
// when the user entered it, so the 0 is put back and F12 asks about it.
void TestColumnJob::columnBoxKeepsItsValueOnEntryAcrossWindows() {
    fpelka2 screen;
    QLineEdit* box = enterColumnBox(screen);
    QVERIFY(box->hasFocus());
    // With the text selected, the typed 0 replaces the 4. Otherwise the box would hold two digits.
    box->selectAll();
    QTest::keyClicks(box, u"0"_s);
    QCOMPARE(box->text(), u"0"_s);
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    screen.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&screen));
    // The focus may come back a little after the window becomes active, so the check is repeated
    // until it does.
    QTRY_VERIFY(box->hasFocus());
    // Cancel ends the job at its question, whose text is all this test needs.
    m_platform->answer(Answer::Cancel);
    // F12 is pressed with the cursor still in the box, so the 0 has to be put back to 4 before the
    // question is built from it.
    QTest::keyClick(&screen, Qt::Key_F12);
    QCOMPARE(box->text(), u"4"_s);
    QCOMPARE(m_platform->messages.size(), 1);
    QVERIFY2(m_platform->messages[0].text.contains(u"ช่องที่ 4"_s), qPrintable(m_platform->messages[0].text));
}

void TestColumnJob::jobRefusesAColumnOutsideTheWeek_data() {
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("n");
    QTest::newRow("insert at 0") << int(ColumnAction::Insert) << 0;
    QTest::newRow("delete 0") << int(ColumnAction::Delete) << 0;
    // 15 lies just past the last column. The job's range is wider than the box's, so a delete of
    // 14 is not among the refused cases.
    QTest::newRow("delete 15") << int(ColumnAction::Delete) << 15;
    QTest::newRow("insert at -1") << int(ColumnAction::Insert) << -1;
}

// The job itself takes only the week's columns, 1..14: anything else is
// refused before a slot is read, and nothing is cleared or moved.
void TestColumnJob::jobRefusesAColumnOutsideTheWeek() {
    QFETCH(int, action);
    QFETCH(int, n);
    place(*m_f, everyKindAt({{u'7', {1, 1}}}));
    // A foreign slot would be cleared as soon as the scan began. Finding it unchanged afterwards
    // shows that the refusal came first.
    m_f->putSlot(Owner::Teacher, u"0401"_s, u"301"_s, slotText(u"x"_s, u""_s, u""_s, u'9', u""_s));
    const QStringList before = everySlot(*m_f);
    Session& s = session();
    // The job is called directly because the screen would put such a number back before the job
    // ever saw it.
    ColumnJob job(*s.data, *s.local, *s.hold);
    // Starts at 0, so the comparison below also fails if run() returns without throwing.
    int refused = 0;
    try {
        job.run(ColumnAction(action), n);
    } catch (const StoreError& e) {
        refused = e.code();
    }
    QCOMPARE(refused, int(StoreError::OutOfRange));
    QCOMPARE(everySlot(*m_f), before);
}

QTEST_MAIN(TestColumnJob)
#include "test_columnjob.moc"
