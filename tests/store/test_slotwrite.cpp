// The one slot write beneath the lesson and lock screens: it follows its
// kind's owners, re-reads and compares what the caller read, refuses at the
// first check that fails with nothing written, writes each owner row once,
// and leaves summaries equal to a full rebuild.

#include <QSqlQuery>
#include <QTest>

#include "store/slotwrite.h"
#include "store/storeerror.h"
#include "store/summary.h"
#include "storefixture.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;
using namespace ordavia::test;

Q_DECLARE_METATYPE(ordavia::Owner)

namespace {

const QString kFree = QString(41, u' ');

// A small school beside the starter records, its summaries current: teacher
// 0401 สมศักดิ์, class group ม.1/2, rooms 222 and 333, subject ค21101.
struct School {
    int teacher = 0, clazz = 0, room = 0, room2 = 0;

    School() {
        Table& rooms = area(u"room"_s);
        WriteTransaction w(*session().data);
        teacher = area(u"teach"_s).append({{u"no_teach"_s, u"0401"_s}, {u"name"_s, u"สมศักดิ์"_s}});
        clazz = area(u"stud"_s).append(
            {{u"name_stud"_s, u"ม.1/2"_s}, {u"group"_s, 1}, {u"orderstud"_s, 2.0}, {u"leval"_s, u"ม.1"_s}});
        room = rooms.append({{u"no_room"_s, u"222"_s}});
        room2 = rooms.append({{u"no_room"_s, u"333"_s}});
        area(u"subj"_s).append({{u"subject"_s, u"ค21101"_s}, {u"namesubj"_s, u"คณิตศาสตร์"_s}});
        getsrup();
        w.commit();
    }
    int recnoOf(Owner o) const { return o == Owner::Teacher ? teacher : o == Owner::Class ? clazz : room; }
    static QString codeOf(Owner o) {
        return o == Owner::Teacher ? u"0401"_s : o == Owner::Class ? u"ม.1/2"_s : u"222"_s;
    }
};

SlotParties lessonParties() { return {u"0401"_s, u"ม.1/2"_s, u"222"_s, u"สมศักดิ์"_s}; }

QString stored(Owner o, int recno, const QString& field) {
    return storedRow(*session().data, ownerTable(o), recno).text(field);
}
QString storedSlot(Owner o, int recno, const QString& code) { return stored(o, recno, tableLetter(o) + code); }

// Writes a slot as another computer would, without summaries.
void putBehind(Owner o, int recno, const QString& code, const QString& text) {
    session().data->exec(u"UPDATE \"%1\" SET \"%2\" = ? WHERE recno = ?"_s.arg(ownerTable(o), tableLetter(o) + code),
                         {text, recno});
}

// The summaries a rebuild of the owner from its stored slots gives.
QStringList rebuilt(Owner o, int recno) {
    const Record r = storedRow(*session().data, ownerTable(o), recno);
    Slots grid;
    for (int i = 0; i < kSlotCount; ++i) grid[i] = r.text(slotFieldAt(o, i + 1));
    return summaryValues(*session().data, o, grid);
}
QStringList storedSummaries(Owner o, int recno) {
    const Record r = storedRow(*session().data, ownerTable(o), recno);
    QStringList v;
    for (const QString& f : summaryFields(o)) v << r.text(f);
    return v;
}

int changesSoFar() {
    QSqlQuery q = session().data->exec(u"SELECT total_changes()"_s);
    return q.next() ? q.value(0).toInt() : -1;
}

}  // namespace

class TestSlotWrite : public QObject {
    Q_OBJECT

private slots:
    void writeFollowsTheKindsOwners_data();
    void writeFollowsTheKindsOwners();
    void firstFailingCheckRefuses_data();
    void firstFailingCheckRefuses();
    void moveWritesEachRowOnce();
    void failureMidwayWritesNothing();
    void workAreasTakeWhatWasStoredOnceCommitted();
    void writeEndRunsJustBeforeTheEnd_data();
    void writeEndRunsJustBeforeTheEnd();
    void putOutsideTheKindsTablesIsAFault();
    void lookupsFollowEveryChange_data();
    void lookupsFollowEveryChange();
    void rowsReadBeforeNeverHideAChange_data();
    void rowsReadBeforeNeverHideAChange();
};

void TestSlotWrite::writeFollowsTheKindsOwners_data() {
    QTest::addColumn<QChar>("kind");
    for (char16_t k = u'1'; k <= u'7'; ++k)
        QTest::addRow("kind %c, %s", char(k), qPrintable(kindName(QChar(k)))) << QChar(k);
}

// Each kind writes the slots of the tables it stands in, and the teachers'
// and class groups' summaries among them become those of a full rebuild.
void TestSlotWrite::writeFollowsTheKindsOwners() {
    QFETCH(QChar, kind);
    ProgramFolder folder;
    const School s;
    const SlotParties lines{kindBindsTeacher(kind) ? u"0401"_s : u"ครูพิเศษ"_s,
                            kindStandsIn(kind, Owner::Class) ? u"ม.1/2"_s : u"ชมรม"_s,
                            kindStandsIn(kind, Owner::Room) ? u"222"_s : u"สนาม"_s, u"สมศักดิ์"_s};
    const QList<Owner> owners = kindOwners(kind);
    const bool refused = inSlotWrite([&] {
        SlotWrite w(kind);
        for (Owner o : owners) {
            const int row = w.row(o, s.recnoOf(o));
            w.expect(row, u"305"_s, kFree);
            w.put(row, u"305"_s, makeSlot(o, kind, u"ค21101"_s, lines));
        }
        return w.apply().has_value();
    });
    QVERIFY(!refused);
    for (Owner o : {Owner::Teacher, Owner::Class, Owner::Room}) {
        const bool written = owners.contains(o);
        QCOMPARE(storedSlot(o, s.recnoOf(o), u"305"_s), written ? makeSlot(o, kind, u"ค21101"_s, lines) : kFree);
        if (o != Owner::Room) QCOMPARE(storedSummaries(o, s.recnoOf(o)), rebuilt(o, s.recnoOf(o)));
    }
    if (owners.contains(Owner::Teacher)) QCOMPARE(stored(Owner::Teacher, s.teacher, u"sumte"_s), u"1 "_s);
    if (owners.contains(Owner::Class)) QCOMPARE(stored(Owner::Class, s.clazz, u"sumst"_s), u"1 "_s);
}

void TestSlotWrite::firstFailingCheckRefuses_data() {
    QTest::addColumn<QString>("meanwhile");  // what another computer did after the dialog read
    QTest::addColumn<int>("row");            // the row of the refusal: 0 teacher, 1 class group, 2 room
    QTest::addColumn<bool>("gone");
    QTest::newRow("teacher deleted") << u"delete teacher"_s << 0 << true;
    QTest::newRow("class group deleted: not found by its code") << u"delete class"_s << 1 << true;
    QTest::newRow("room slot filled") << u"room slot"_s << 2 << false;
    QTest::newRow("class slot filled and room deleted: the class group comes first")
        << u"class slot, delete room"_s << 1 << false;
    QTest::newRow("teacher slot filled and class group deleted: the teacher's check comes first")
        << u"teacher slot, delete class"_s << 0 << false;
}

// The teacher by record number and its partners by code, each found and then
// its slot compared in the order declared: the first check that fails
// refuses, and nothing is written.
void TestSlotWrite::firstFailingCheckRefuses() {
    QFETCH(QString, meanwhile);
    QFETCH(int, row);
    QFETCH(bool, gone);
    ProgramFolder folder;
    const School s;
    auto other = folder.otherComputer();
    const QString busy = makeSlot(Owner::Room, u'3', u"ซ่อม"_s, {u"ช่าง"_s, u"-"_s, u"222"_s, {}});
    for (const QString& step : meanwhile.split(u", "_s)) {
        WriteTransaction w(*other);
        if (step.startsWith(u"delete"_s)) {
            const Owner o = step.endsWith(u"teacher"_s) ? Owner::Teacher
                            : step.endsWith(u"class"_s) ? Owner::Class
                                                        : Owner::Room;
            Table t(*other, ownerTable(o));
            QVERIFY(t.go(s.recnoOf(o)));
            t.markDeleted();
        } else {
            const Owner o = step.startsWith(u"teacher"_s) ? Owner::Teacher
                            : step.startsWith(u"class"_s) ? Owner::Class
                                                          : Owner::Room;
            other->exec(u"UPDATE \"%1\" SET \"%2\" = ? WHERE recno = ?"_s.arg(ownerTable(o), tableLetter(o) + u"305"_s),
                        {busy, s.recnoOf(o)});
        }
        w.commit();
    }
    const int before = changesSoFar();
    std::optional<SlotRefusal> refusal;
    std::array<int, 3> rows{};
    inSlotWrite([&] {
        SlotWrite w(u'7');
        rows[0] = w.row(Owner::Teacher, s.teacher);
        w.expect(rows[0], u"305"_s, kFree);
        rows[1] = w.rowByCode(Owner::Class, u"ม.1/2"_s);
        w.expect(rows[1], u"305"_s, kFree);
        rows[2] = w.rowByCode(Owner::Room, u"222"_s);
        w.expect(rows[2], u"305"_s, kFree);
        for (Owner o : {Owner::Teacher, Owner::Class, Owner::Room})
            w.put(rows[int(o)], u"305"_s, makeSlot(o, u'7', u"ค21101"_s, lessonParties()));
        refusal = w.apply();
        return refusal.has_value();
    });
    QVERIFY(refusal);
    QCOMPARE(refusal->row, rows[row]);
    QCOMPARE(refusal->owner, Owner(row));
    QCOMPARE(refusal->gone, gone);
    if (!gone) QCOMPARE(refusal->dayPeriod, u"305"_s);
    QCOMPARE(changesSoFar(), before);
    QCOMPARE(storedSlot(Owner::Teacher, s.teacher, u"305"_s), meanwhile.startsWith(u"teacher"_s) ? busy : kFree);
}

// A lesson moved within the same room record: the teacher's, the class
// group's and the room's row are each written with one statement, slots and
// summaries together.
void TestSlotWrite::moveWritesEachRowOnce() {
    ProgramFolder folder;
    const School s;
    for (Owner o : {Owner::Teacher, Owner::Class, Owner::Room})
        putBehind(o, s.recnoOf(o), u"101"_s, makeSlot(o, u'7', u"ค21101"_s, lessonParties()));
    const int before = changesSoFar();
    const bool refused = inSlotWrite([&] {
        SlotWrite w(u'7');
        std::array<int, 3> rows{};
        for (Owner o : {Owner::Teacher, Owner::Class, Owner::Room}) {
            rows[int(o)] = w.row(o, s.recnoOf(o));
            w.expect(rows[int(o)], u"102"_s, kFree);
        }
        const int lessonRoom = w.rowByCode(Owner::Room, u"222"_s);
        w.expect(lessonRoom, u"101"_s, makeSlot(Owner::Room, u'7', u"ค21101"_s, lessonParties()));
        w.read(rows[0], u"name"_s);
        if (w.check()) return true;
        if (w.recno(lessonRoom) != s.room || w.stored(rows[0], u"name"_s) != pad(u"สมศักดิ์"_s, 20)) return true;
        for (Owner o : {Owner::Teacher, Owner::Class, Owner::Room}) {
            w.put(rows[int(o)], u"102"_s, makeSlot(o, u'7', u"ค21101"_s, lessonParties()));
            if (o != Owner::Room) w.put(rows[int(o)], u"101"_s, kFree);
        }
        w.put(lessonRoom, u"101"_s, kFree);
        w.write();
        return false;
    });
    QVERIFY(!refused);
    QCOMPARE(changesSoFar() - before, 3);
    for (Owner o : {Owner::Teacher, Owner::Class, Owner::Room}) {
        QCOMPARE(storedSlot(o, s.recnoOf(o), u"101"_s), kFree);
        QCOMPARE(storedSlot(o, s.recnoOf(o), u"102"_s), makeSlot(o, u'7', u"ค21101"_s, lessonParties()));
        if (o != Owner::Room) QCOMPARE(storedSummaries(o, s.recnoOf(o)), rebuilt(o, s.recnoOf(o)));
    }
}

// The summary rebuild fails after the slots are written: nothing of the
// write is stored, and work areas that wrote along read their rows again.
void TestSlotWrite::failureMidwayWritesNothing() {
    ProgramFolder folder;
    const School s;
    Table& teach = area(u"teach"_s);
    QVERIFY(teach.go(s.teacher));
    setSlotWriteRebuild([] {
        chk_pe_te();
        throw StoreError(StoreError::SqlFailure, u"the class group's summaries could not be written"_s);
    });
    try {
        inSlotWrite([&] {
            SlotWrite w(u'4');
            for (Owner o : {Owner::Teacher, Owner::Class})
                w.put(w.row(o, s.recnoOf(o)), u"305"_s,
                      makeSlot(o, u'4', u"HOME"_s, {u"0401"_s, u"ม.1/2"_s, u"-"_s, {}}));
            return w.apply().has_value();
        });
        QFAIL("the failure did not reach the caller");
    } catch (const StoreError& e) {
        QCOMPARE(e.code(), int(StoreError::SqlFailure));
    }
    setSlotWriteRebuild({});
    QVERIFY(!session().data->inWrite());
    for (Owner o : {Owner::Teacher, Owner::Class}) QCOMPARE(storedSlot(o, s.recnoOf(o), u"305"_s), kFree);
    QCOMPARE(stored(Owner::Teacher, s.teacher, u"sumte"_s), u"0 "_s);
    QCOMPARE(teach.text(u"T305"_s), kFree);
    QCOMPARE(teach.text(u"sumte"_s), u"0 "_s);
    QVERIFY(teach.unchangedSinceRead());
}

// A work area standing on a written row shows the stored slot and summaries
// once the write is committed, and passes its record-conflict check; a
// refused write leaves it as it was.
void TestSlotWrite::workAreasTakeWhatWasStoredOnceCommitted() {
    ProgramFolder folder;
    const School s;
    Table& teach = area(u"teach"_s);
    Table& room = area(u"room"_s);
    QVERIFY(teach.go(s.teacher));
    QVERIFY(room.go(s.room2));  // not a row of the write
    const QString text = makeSlot(Owner::Teacher, u'1', u"ประชุม"_s, {u"0401"_s, u"-"_s, u"-"_s, u"สมศักดิ์"_s});
    auto write = [&](const QString& expected) {
        return inSlotWrite([&] {
            SlotWrite w(u'1');
            const int row = w.row(Owner::Teacher, s.teacher);
            w.expect(row, u"714"_s, expected);
            w.put(row, u"714"_s, text);
            const bool refused = w.apply().has_value();
            // Inside the write the area still holds what it read.
            if (teach.text(u"T714"_s) != kFree) throw std::logic_error("the area changed before the commit");
            return refused;
        });
    };
    QVERIFY(write(text));  // the slot is free, not `text`: refused
    QCOMPARE(teach.text(u"T714"_s), kFree);
    QVERIFY(!write(kFree));
    QCOMPARE(teach.text(u"T714"_s), text);
    QCOMPARE(teach.text(u"sumte"_s), u"1 "_s);
    QCOMPARE(teach.text(u"T1"_s), stored(Owner::Teacher, s.teacher, u"T1"_s));
    QVERIFY(!teach.dirty());
    QVERIFY(teach.unchangedSinceRead());
    QCOMPARE(room.recno(), s.room2);
}

void TestSlotWrite::writeEndRunsJustBeforeTheEnd_data() {
    QTest::addColumn<bool>("refused");
    QTest::newRow("committed") << false;
    QTest::newRow("refused and rolled back") << true;
}

// The caller's end step sees the slots as the write leaves them, while the
// write still holds the lock; what it throws rolls the write back.
void TestSlotWrite::writeEndRunsJustBeforeTheEnd() {
    QFETCH(bool, refused);
    ProgramFolder folder;
    const School s;
    auto other = folder.otherComputer();
    const QString text = makeSlot(Owner::Room, u'3', u"ซ่อม"_s, {u"ช่าง"_s, u"-"_s, u"222"_s, {}});
    QStringList seen;
    const bool answered = inSlotWrite(
        [&] {
            SlotWrite w(u'3');
            w.put(w.row(Owner::Room, s.room), u"205"_s, text);
            w.apply();
            return refused;
        },
        [&](bool r) {
            seen << (r ? u"refused"_s : u"written"_s) << storedSlot(Owner::Room, s.room, u"205"_s);
            WriteTransaction tryOnce(*other, WriteTransaction::Mode::TryOnce);
            seen << (tryOnce.granted() ? u"unlocked"_s : u"locked"_s);
        });
    QCOMPARE(answered, refused);
    QCOMPARE(seen, (QStringList{refused ? u"refused"_s : u"written"_s, text, u"locked"_s}));
    QCOMPARE(storedSlot(Owner::Room, s.room, u"205"_s), refused ? kFree : text);

    try {
        inSlotWrite(
            [&] {
                SlotWrite w(u'3');
                w.put(w.row(Owner::Room, s.room), u"206"_s, text);
                w.apply();
                return false;
            },
            [](bool) { throw StoreError(StoreError::SqlFailure, u"the log could not be written"_s); });
        QFAIL("the end step's failure did not reach the caller");
    } catch (const StoreError&) {
    }
    QCOMPARE(storedSlot(Owner::Room, s.room, u"206"_s), kFree);
}

void TestSlotWrite::putOutsideTheKindsTablesIsAFault() {
    ProgramFolder folder;
    const School s;
    SlotWrite w(u'1');
    const int row = w.row(Owner::Class, s.clazz);
    QVERIFY_THROWS_EXCEPTION(std::logic_error, w.put(row, u"101"_s, kFree));
}

void TestSlotWrite::lookupsFollowEveryChange_data() {
    QTest::addColumn<QString>("how");  // who renames the subject and changes the class group's group
    QTest::addColumn<bool>("kept");    // the changes are stored
    QTest::newRow("another computer") << u"other"_s << true;
    QTest::newRow("this computer") << u"own"_s << true;
    QTest::newRow("this computer, rolled back after a slot write saw them") << u"rolled back"_s << false;
}

// A teacher's summaries look up the class group and subject name of each
// lesson; between two slot writes whatever changed them is seen, and a
// change rolled back is not.
void TestSlotWrite::lookupsFollowEveryChange() {
    QFETCH(QString, how);
    QFETCH(bool, kept);
    ProgramFolder folder;
    const School s;
    auto place = [&](const QString& code) {
        return inSlotWrite([&] {
            SlotWrite w(u'7');
            for (Owner o : {Owner::Teacher, Owner::Class, Owner::Room}) {
                const int row = w.row(o, s.recnoOf(o));
                w.expect(row, code, kFree);
                w.put(row, code, makeSlot(o, u'7', u"ค21101"_s, lessonParties()));
            }
            return w.apply().has_value();
        });
    };
    QVERIFY(!place(u"305"_s));
    QVERIFY(stored(Owner::Teacher, s.teacher, u"A11"_s).contains(u"คณิตศาสตร์"_s));
    const QString renamed = u"คณิตเพิ่มเติม"_s;
    auto change = [&](Database& db) {
        db.exec(u"UPDATE subj SET namesubj = ? WHERE subject = ?"_s, {pad(renamed, 20), pad(u"ค21101"_s, 9)});
        db.exec(u"UPDATE stud SET \"group\" = 3 WHERE recno = ?"_s, {s.clazz});
    };
    if (how == u"other"_s) {
        auto other = folder.otherComputer();
        WriteTransaction w(*other);
        change(*other);
        w.commit();
    } else if (how == u"own"_s) {
        WriteTransaction w(*session().data);
        change(*session().data);
        w.commit();
    } else {
        inSlotWrite([&] {
            change(*session().data);
            return !place(u"307"_s) && stored(Owner::Teacher, s.teacher, u"A11"_s).contains(renamed);
        });
        QCOMPARE(storedSlot(Owner::Teacher, s.teacher, u"307"_s), kFree);
    }
    QVERIFY(!place(u"306"_s));
    const QStringList written = storedSummaries(Owner::Teacher, s.teacher);
    QCOMPARE(written[24], u"2 "_s);
    QCOMPARE(written[25].contains(renamed), kept);
    QCOMPARE(written[0].mid(41, 2), kept ? u" 3"_s : u" 1"_s);
    // A rebuild of every owner from what is stored finds nothing to change.
    getsrup();
    QCOMPARE(storedSummaries(Owner::Teacher, s.teacher), written);
}

void TestSlotWrite::rowsReadBeforeNeverHideAChange_data() {
    QTest::addColumn<QString>("meanwhile");
    QTest::addColumn<int>("row");  // the row of the refusal: 0 teacher, 1 class group, 2 room
    QTest::addColumn<bool>("gone");
    QTest::newRow("another computer fills the room's slot") << u"other room slot"_s << 2 << false;
    QTest::newRow("another computer deletes the class group") << u"other delete class"_s << 1 << true;
    QTest::newRow("this computer fills the teacher's slot") << u"own teacher slot"_s << 0 << false;
    QTest::newRow("this computer deletes the room") << u"own delete room"_s << 2 << true;
}

// Two writes of the same owners one after the other: what the first read and
// wrote is not taken for what is stored once anything else changed it.
void TestSlotWrite::rowsReadBeforeNeverHideAChange() {
    QFETCH(QString, meanwhile);
    QFETCH(int, row);
    QFETCH(bool, gone);
    ProgramFolder folder;
    const School s;
    auto other = folder.otherComputer();
    auto write = [&](const QString& from, const QString& to) {
        std::optional<SlotRefusal> refusal;
        inSlotWrite([&] {
            SlotWrite w(u'7');
            const std::array<int, 3> rows{w.row(Owner::Teacher, s.teacher), w.rowByCode(Owner::Class, u"ม.1/2"_s),
                                          w.rowByCode(Owner::Room, u"222"_s)};
            for (Owner o : {Owner::Teacher, Owner::Class, Owner::Room}) {
                const QString lesson = makeSlot(o, u'7', u"ค21101"_s, lessonParties());
                w.expect(rows[int(o)], u"305"_s, from.isEmpty() ? kFree : lesson);
                w.put(rows[int(o)], u"305"_s, to.isEmpty() ? kFree : lesson);
            }
            refusal = w.apply();
            return refusal.has_value();
        });
        return refusal;
    };
    QVERIFY(!write({}, u"lesson"_s));
    QVERIFY(!write(u"lesson"_s, {}));
    Database& db = meanwhile.startsWith(u"other"_s) ? *other : *session().data;
    const Owner o = meanwhile.endsWith(u"teacher slot"_s) ? Owner::Teacher
                    : meanwhile.endsWith(u"room slot"_s)  ? Owner::Room
                    : meanwhile.endsWith(u"class"_s)      ? Owner::Class
                                                          : Owner::Room;
    {
        WriteTransaction w(db);
        if (meanwhile.contains(u"delete"_s))
            db.exec(u"UPDATE \"%1\" SET delmark = 1 WHERE recno = ?"_s.arg(ownerTable(o)), {s.recnoOf(o)});
        else
            db.exec(u"UPDATE \"%1\" SET \"%2\" = ? WHERE recno = ?"_s.arg(ownerTable(o), tableLetter(o) + u"305"_s),
                    {makeSlot(o, u'3', u"ซ่อม"_s, {u"ช่าง"_s, u"-"_s, u"222"_s, {}}), s.recnoOf(o)});
        w.commit();
    }
    const std::optional<SlotRefusal> refusal = write({}, u"lesson"_s);
    QVERIFY(refusal);
    QCOMPARE(refusal->row, row);
    QCOMPARE(refusal->gone, gone);
    QCOMPARE(storedSlot(Owner::Teacher, s.teacher, u"305"_s),
             meanwhile == u"own teacher slot"_s ? stored(Owner::Teacher, s.teacher, u"T305"_s) : kFree);
}

QTEST_GUILESS_MAIN(TestSlotWrite)
#include "test_slotwrite.moc"
