// Fixed-width texts, full-width keys, soft deletion and the characters the
// tables can hold.

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <optional>

#include "store/slot.h"
#include "store/storeerror.h"
#include "store/summary.h"
#include "store/text.h"
#include "storefixture.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;
using namespace ordavia::test;

namespace {

// The text as the database file holds it, read with plain SQL.
QString rawText(const ProgramFolder& folder, const QString& table, int recno, const QString& field) {
    // Table and field names can't be bound as SQL parameters, so they go into the statement in
    // double quotes, while recno is bound.
    QSqlQuery q = folder.data().exec(u"SELECT \"%1\" FROM \"%2\" WHERE recno = ?"_s.arg(field, table), {recno});
    // A missing row gives a marker text instead of an empty one, so a comparison that fails shows
    // whether the row or its text was wrong.
    return q.next() ? q.value(0).toString() : u"<no row>"_s;
}

// Walks the table in whatever order it has now and strips the padding from the codes. The walk
// uses the table's own position and runs until next() fails, so a caller that needs its current
// row must go back to it afterwards.
QStringList roomCodes(Table& room) {
    QStringList codes;
    for (bool more = room.first(); more; more = room.next()) codes << room.text(u"no_room"_s).trimmed();
    return codes;
}

}  // namespace

// Qt Test runs the private slots as tests, and a slot whose name ends in _data supplies the rows
// for the test it is named after. Tests that need a database build their own ProgramFolder, so the
// rows one of them appends or deletes don't reach the next. The checks rely on the folder's first
// rows: one room, 111, and one teacher, 0101.
class TestTable : public QObject {
    Q_OBJECT

private slots:
    void longTextKeepsItsFirstCharacters_data();
    void longTextKeepsItsFirstCharacters();
    void keysCompareTheFullWidth_data();
    void keysCompareTheFullWidth();
    void freeLineTestComparesTheFullWidth_data();
    void freeLineTestComparesTheFullWidth();
    void deletedRowsAreInvisible();
    void readEachOfChosenRows();
    void rowDeletedByTheOtherIsSkippedWhileMoving();
    void goingByNumberCanStandOnADeletedRow();
    void charactersOutsideWindows874AreRefused_data();
    void charactersOutsideWindows874AreRefused();
    void firstNamesDifferingAfterThe13thCharacter();
    void rowInsertedByAnotherProgramIsLive();
    void carriedTextsPassAsTheyAre_data();
    void carriedTextsPassAsTheyAre();
    void textSetByPlaceAsByValue_data();
    void textSetByPlaceAsByValue();
    void textReadByPlace_data();
    void textReadByPlace();
};

void TestTable::longTextKeepsItsFirstCharacters_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("written");
    // The stored column shows the field's width. "012345" in a four-character code becomes "0123".
    // Thai vowel signs and tone marks count as characters of their own, so the first name is cut
    // at 20 of them, here right after a leading vowel. The last row goes the other way: "ม.2"
    // gains 12 blanks to fill 15.
    QTest::addColumn<QString>("stored");
    QTest::newRow("teacher code") << u"teach"_s << u"no_teach"_s << u"012345"_s << u"0123"_s;
    QTest::newRow("Thai first name") << u"teach"_s << u"name"_s << u"สมชายผู้ใจดีมีเมตตาเสมอไป"_s << u"สมชายผู้ใจดีมีเมตตาเ"_s;
    QTest::newRow("total") << u"teach"_s << u"sumte"_s << u"123"_s << u"12"_s;
    QTest::newRow("level") << u"stud"_s << u"leval"_s << u"ม.10"_s << u"ม.1"_s;
    QTest::newRow("room code") << u"room"_s << u"no_room"_s << u"R1234567890"_s << u"R12345678"_s;
    QTest::newRow("short text padded") << u"room"_s << u"name_room"_s << u"ม.2"_s << u"ม.2            "_s;
}

// Sends the same text down both writing paths, set() with write() on an existing row and append()
// for a new one. Both must cut or pad alike.
void TestTable::longTextKeepsItsFirstCharacters() {
    QFETCH(QString, table);
    QFETCH(QString, field);
    QFETCH(QString, written);
    QFETCH(QString, stored);
    ProgramFolder folder;
    Table& t = area(table);
    // Taken before append(), which makes the new row the current one.
    const int existing = t.recno();
    int added = 0;
    {
        WriteTransaction w(folder.data());
        t.set(field, written);
        t.write();
        added = t.append({{field, written}});
        w.commit();
    }
    const QString expected = pad(stored, tableDef(table).field(field).width);
    QCOMPARE(rawText(folder, table, existing, field), expected);
    QCOMPARE(rawText(folder, table, added, field), expected);
    // The table now stands on the appended row, so this compares the text held in memory with the
    // same expectation as the two raw reads.
    QCOMPARE(t.text(field), expected);
}

// Trailing blanks don't matter in a key, since the stored code is padded with them, but a leading
// blank does. A prefix doesn't match either: "11" misses room 111. A key longer than the field is
// not cut as a written text would be, so "01011" misses teacher 0101 instead of finding it.
void TestTable::keysCompareTheFullWidth_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("order");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("found");
    QTest::newRow("room code") << u"room"_s << u"roomnd"_s << u"111"_s << true;
    QTest::newRow("room code, trailing blanks") << u"room"_s << u"roomnd"_s << u"111      "_s << true;
    QTest::newRow("room code, leading blank") << u"room"_s << u"roomnd"_s << u" 111"_s << false;
    QTest::newRow("room code, a prefix") << u"room"_s << u"roomnd"_s << u"11"_s << false;
    QTest::newRow("teacher code") << u"teach"_s << u"teachnd"_s << u"0101"_s << true;
    QTest::newRow("teacher code, leading blank") << u"teach"_s << u"teachnd"_s << u" 010"_s << false;
    QTest::newRow("teacher code, too long") << u"teach"_s << u"teachnd"_s << u"01011"_s << false;
    QTest::newRow("class code") << u"stud"_s << u"studnd1"_s << u"1/1"_s << true;
    QTest::newRow("class code, leading blank") << u"stud"_s << u"studnd1"_s << u" 1/1"_s << false;
    QTest::newRow("subject code") << u"subj"_s << u"subjnd"_s << u"กก.อ."_s << true;
    QTest::newRow("subject code without its dot") << u"subj"_s << u"subjnd"_s << u"กก.อ"_s << false;
}

void TestTable::keysCompareTheFullWidth() {
    QFETCH(QString, table);
    QFETCH(QString, order);
    QFETCH(QString, key);
    QFETCH(bool, found);
    ProgramFolder folder;
    Table t(folder.data(), table, order);
    QCOMPARE(t.seek(key), found);
    // A seek that misses must leave the table at its end, not on the row it stood on before or on
    // a near match.
    QCOMPARE(t.eof(), !found);
}

void TestTable::freeLineTestComparesTheFullWidth_data() {
    QTest::addColumn<int>("party");
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("real");
    // The owner is carried as an int in the data column and cast back to Owner in the test.
    QTest::newRow("room code") << int(Owner::Room) << u"111"_s << true;
    QTest::newRow("room code, leading blank") << int(Owner::Room) << u" 111"_s << false;
    QTest::newRow("class code") << int(Owner::Class) << u"1/1"_s << true;
    QTest::newRow("class code, leading blank") << int(Owner::Class) << u" 1/1"_s << false;
    // Text after the code doesn't spoil the match: "0101ครู" still starts with the four characters
    // of teacher 0101. With a blank in front, the first four characters are " 010", which is no
    // teacher's code.
    QTest::newRow("teacher code and more") << int(Owner::Teacher) << u"0101ครู"_s << true;
    QTest::newRow("teacher code, leading blank") << int(Owner::Teacher) << u" 0101"_s << false;
    QTest::newRow("blank line") << int(Owner::Room) << u""_s << false;
}

void TestTable::freeLineTestComparesTheFullWidth() {
    QFETCH(int, party);
    QFETCH(QString, line);
    QFETCH(bool, real);
    ProgramFolder folder;
    QCOMPARE(lineIsRealCode(folder.data(), Owner(party), line), real);
}

// The chosen rows in the order's sequence, their listed fields read, the
// others blank; a deleted one among them is not read.
void TestTable::readEachOfChosenRows() {
    ProgramFolder folder;
    Table& room = area(u"room"_s);
    int r333 = 0, r222 = 0, gone = 0;
    {
        WriteTransaction w(folder.data());
        r333 = room.append({{u"no_room"_s, u"333"_s}, {u"name_room"_s, u"ชั้น 3"_s}});
        // A live row left out of the chosen numbers; it must not turn up in the result.
        room.append({{u"no_room"_s, u"444"_s}});
        r222 = room.append({{u"no_room"_s, u"222"_s}, {u"name_room"_s, u"ชั้น 2"_s}});
        // The new row becomes the current one, so markDeleted() right after it marks 555.
        gone = room.append({{u"no_room"_s, u"555"_s}});
        room.markDeleted();
        w.commit();
    }
    QStringList read;
    // The numbers are passed as 333, the deleted row, 222, and the rows must arrive as 222, 333,
    // the sequence of roomnd. Both rows have a stored name, yet nothing follows the bar in the
    // result, because name_room is not among the listed fields.
    Table::readEach(folder.data(), tableDef(u"room"_s), u"roomnd"_s, {u"no_room"_s},
                    [&](Record& r) { read << alltrim(r.text(u"no_room"_s)) + u'|' + alltrim(r.text(u"name_room"_s)); },
                    {r333, gone, r222});
    QCOMPARE(read, (QStringList{u"222|"_s, u"333|"_s}));
}

// Checks that a marked row is missing from every way of reaching it tried here: walking, counting,
// seeking, locating, going by number and the free line test. Then it shows that the row is still
// stored, and that its code can be used again.
void TestTable::deletedRowsAreInvisible() {
    ProgramFolder folder;
    Table& room = area(u"room"_s);
    int gone = 0;
    {
        WriteTransaction w(folder.data());
        gone = room.append({{u"no_room"_s, u"222"_s}, {u"name_room"_s, u"ม. 2/1"_s}});
        room.append({{u"no_room"_s, u"333"_s}});
        // Appending 333 moved the table off the 222 row, so it has to go back before marking.
        QVERIFY(room.go(gone));
        room.markDeleted();
        w.commit();
    }
    QCOMPARE(roomCodes(room), (QStringList{u"111"_s, u"333"_s}));
    QCOMPARE(room.count(), 2);
    QVERIFY(!room.seek(u"222"_s));
    QVERIFY(!room.locate(u"name_room"_s, u"ม. 2/1"_s));
    QVERIFY(!room.go(gone));
    // A go() that fails doesn't stay on the earlier row; it leaves the table at its end.
    QVERIFY(room.eof());
    QVERIFY(!lineIsRealCode(folder.data(), Owner::Room, u"222"_s));
    // A second Table builds its own view of the rows, so this count doesn't depend on what room
    // had already read.
    Table fresh(folder.data(), u"room"_s, u"roomnd"_s);
    QCOMPARE(fresh.count(), 2);
    // The row keeps its data, marked, until pack and reindex.
    Record kept;
    QVERIFY(!Table::readRecord(folder.data(), tableDef(u"room"_s), gone, kept));
    // The last argument lets readRecord() return a marked row; without it, the same call on the
    // line before fails.
    QVERIFY(Table::readRecord(folder.data(), tableDef(u"room"_s), gone, kept, true));
    QVERIFY(kept.deleted());
    QCOMPARE(kept.text(u"del"_s), u"*"_s);
    QCOMPARE(kept.text(u"name_room"_s), pad(u"ม. 2/1"_s, 15));
    // The code is free again for a new room.
    {
        WriteTransaction w(folder.data());
        // Two stored rows now hold the code 222, one of them marked. The seek below must land on
        // the new row, which the comparison of record numbers proves; the code alone could not
        // tell them apart.
        const int again = room.append({{u"no_room"_s, u"222"_s}});
        w.commit();
        QVERIFY(room.seek(u"222"_s));
        QCOMPARE(room.recno(), again);
    }
}

// The deletion happens through a second connection while room already stands on 111. Moving in
// either direction must then step over 222, although that row was live when room took its
// position.
void TestTable::rowDeletedByTheOtherIsSkippedWhileMoving() {
    ProgramFolder folder;
    Table& room = area(u"room"_s);
    {
        WriteTransaction w(folder.data());
        room.append({{u"no_room"_s, u"222"_s}});
        room.append({{u"no_room"_s, u"333"_s}});
        w.commit();
    }
    auto otherDb = folder.otherComputer();
    Table other(*otherDb, u"room"_s, u"roomnd"_s);
    // Must come before the deletion below; a position taken afterwards would not show that a table
    // already in use notices the change.
    QVERIFY(room.first());
    QVERIFY(other.seek(u"222"_s));
    {
        WriteTransaction w(*otherDb);
        other.markDeleted();
        w.commit();
    }
    QVERIFY(room.next());
    QCOMPARE(room.text(u"no_room"_s), pad(u"333"_s, 9));
    QVERIFY(room.previous());
    QCOMPARE(room.text(u"no_room"_s), pad(u"111"_s, 9));
    QCOMPARE(roomCodes(room), (QStringList{u"111"_s, u"333"_s}));
}

// A screen that keeps a deleted owner current stands on its row by record
// number; every other read still skips the row.
void TestTable::goingByNumberCanStandOnADeletedRow() {
    ProgramFolder folder;
    Table& room = area(u"room"_s);
    int gone = 0;
    {
        WriteTransaction w(folder.data());
        gone = room.append({{u"no_room"_s, u"222"_s}, {u"name_room"_s, u"ม. 2/1"_s}});
        room.append({{u"no_room"_s, u"333"_s}});
        w.commit();
    }
    auto otherDb = folder.otherComputer();
    {
        Table other(*otherDb, u"room"_s, u"roomnd"_s);
        QVERIFY(other.seek(u"222"_s));
        WriteTransaction w(*otherDb);
        other.markDeleted();
        w.commit();
    }
    // Plain go() still refuses the row, which sets the baseline for goIncludingDeleted() with the
    // same number.
    QVERIFY(!room.go(gone));
    QVERIFY(room.eof());

    QVERIFY(room.goIncludingDeleted(gone));
    QVERIFY(!room.eof());
    QCOMPARE(room.recno(), gone);
    QVERIFY(room.row().deleted());
    QCOMPARE(room.text(u"name_room"_s), pad(u"ม. 2/1"_s, 15));
    // Standing on the deleted row doesn't bring it back into the count, which stays at 111 and
    // 333.
    QCOMPARE(room.count(), 2);
    // The row was read a moment ago, yet it doesn't count as unchanged: a deleted row answers
    // false here.
    QVERIFY(!room.unchangedSinceRead());
    // A new order or a fresh look at the rows keeps it current.
    room.setOrder(QString());
    // The current row isn't in the live set that this fetches again, so it must be kept by its
    // number and not looked up among the live rows.
    room.requery();
    QCOMPARE(room.recno(), gone);
    // Moves go on to the live rows beside it, in the table's order.
    room.setOrder(u"roomnd"_s);
    // 222 is not in the walk itself, but its key still gives the place to move from: the next live
    // code is 333 and the one before is 111.
    QVERIFY(room.next());
    QCOMPARE(room.text(u"no_room"_s), pad(u"333"_s, 9));
    // next() left the deleted row, so the table is put back on it before trying the other
    // direction.
    QVERIFY(room.goIncludingDeleted(gone));
    QVERIFY(room.previous());
    QCOMPARE(room.text(u"no_room"_s), pad(u"111"_s, 9));
    QCOMPARE(roomCodes(room), (QStringList{u"111"_s, u"333"_s}));
    // A live row is reached as by go(); a row gone for good is not.
    QVERIFY(room.goIncludingDeleted(room.recnos().last()));
    QCOMPARE(room.text(u"no_room"_s), pad(u"333"_s, 9));
    // No row has this number. Allowing deleted rows does not allow absent ones, and the table ends
    // at eof as after a failed go().
    QVERIFY(!room.goIncludingDeleted(gone + 100));
    QVERIFY(room.eof());
}

void TestTable::charactersOutsideWindows874AreRefused_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("named");  // the character the refusal names, whole
    QTest::newRow("Thai with marks") << u"ผู้อำนวยการ ๑๒๓ ฿"_s << true << QString();
    QTest::newRow("English and digits") << u"Room 12/3"_s << true << QString();
    // These signs are in Windows-874 although they aren't Thai or ASCII, so a test by Unicode
    // range alone would wrongly refuse them.
    QTest::newRow("the extra signs of the code page") << u"€…‘’“”•–—\u00A0"_s << true << QString();
    QTest::newRow("Latin letter with accent") << u"café"_s << false << u"\"é\" (U+00E9)"_s;
    QTest::newRow("Chinese") << u"中文"_s << false << u"\"中\" (U+4E2D)"_s;
    // In a QString the emoji takes two UTF-16 units. The message must give the whole character as
    // U+1F600, not one half of the pair.
    QTest::newRow("emoji") << u"ครู😀"_s << false << u"\"😀\" (U+1F600)"_s;
    // The last Thai character is U+0E5B, so this is the first code point after it. The row expects
    // just the code point, not a quoted character.
    QTest::newRow("past the Thai block") << u"ก\u0E5C"_s << false << u"(U+0E5C)"_s;
}

void TestTable::charactersOutsideWindows874AreRefused() {
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QFETCH(QString, named);
    ProgramFolder folder;
    Table& teach = area(u"teach"_s);
    const QString before = teach.text(u"surname"_s);
    WriteTransaction w(folder.data());
    // The first pass sets the field on the existing row, the second appends a new one. Both must
    // refuse the same texts with the same kind of error.
    for (const bool appending : {false, true}) {
        try {
            if (appending)
                teach.append({{u"no_teach"_s, u"0999"_s}, {u"surname"_s, text}});
            else
                teach.set(u"surname"_s, text);
            // Reached when nothing was thrown, so the text must be one marked as accepted; the
            // catch block holds the opposite check.
            QVERIFY(accepted);
        } catch (const StoreError& e) {
            QVERIFY(!accepted);
            QCOMPARE(e.code(), int(StoreError::BadCharacter));
            QVERIFY(e.message().contains(u"surname"_s));
            QVERIFY2(e.message().contains(named), qPrintable(e.message()));
        }
    }
    if (!accepted) {
        // A refusal leaves no trace: the current row keeps its old surname, and the refused
        // append() adds no row.
        QCOMPARE(teach.text(u"surname"_s), before);
        QCOMPARE(teach.count(), 1);
    }
}

void TestTable::firstNamesDifferingAfterThe13thCharacter() {
    ProgramFolder folder;
    Table& teach = area(u"teach"_s);
    const QString first = u"ประเสริฐศักดิ์ชัยวัฒ"_s;
    const QString second = u"ประเสริฐศักดิ์มงคลชั"_s;
    // These three checks guard the sample names themselves. At 20 characters they fill the field
    // without being cut, and they share their first 13, so the difference lies just in the part
    // that a slot text drops.
    QCOMPARE(first.size(), 20);
    QCOMPARE(second.size(), 20);
    QCOMPARE(first.left(13), second.left(13));
    {
        WriteTransaction w(folder.data());
        teach.append({{u"no_teach"_s, u"0201"_s}, {u"name"_s, first}});
        teach.append({{u"no_teach"_s, u"0202"_s}, {u"name"_s, second}});
        w.commit();
    }
    // locate() must compare the whole field; stopping after 13 characters would find teacher 0201
    // for both names.
    QVERIFY(teach.locate(u"name"_s, second));
    QCOMPARE(teach.text(u"no_teach"_s), u"0202"_s);
    QVERIFY(teach.locate(u"name"_s, first));
    QCOMPARE(teach.text(u"no_teach"_s), u"0201"_s);
    const SlotParties one{u"0201"_s, u"1/1"_s, u"111"_s, first};
    const SlotParties two{u"0202"_s, u"1/1"_s, u"111"_s, second};
    const QString a = makeSlot(Owner::Teacher, u'7', u"MATH"_s, one);
    const QString b = makeSlot(Owner::Teacher, u'7', u"MATH"_s, two);
    // The name starts at position 28, after three parts of 9 characters and one single character:
    // 9 + 9 + 9 + 1. It gets 13 characters, which makes a slot of 41.
    QCOMPARE(a.mid(28), first.left(13));
    QCOMPARE(b.mid(28), a.mid(28));
    // With the names cut to the same 13 characters, the teacher code 0202 in the second part is
    // what tells the two teachers apart.
    QCOMPARE(makeSlot(Owner::Class, u'7', u"MATH"_s, two), u"MATH     0202     111      7"_s + first.left(13));
}

void TestTable::rowInsertedByAnotherProgramIsLive() {
    ProgramFolder folder;
    {
        // The block ends the life of the connection object and its query before removeDatabase()
        // is called; Qt warns that a connection is still in use if either one remains.
        QSqlDatabase plain = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"another-program"_s);
        plain.setDatabaseName(folder.dataFile());
        QVERIFY(plain.open());
        QSqlQuery q(plain);
        // Gives R101 an empty text and leaves out most other fields, including del and the record
        // number. The checks below expect such a row to read like one of the program's own: padded
        // to full width, not deleted and with a number.
        QVERIFY(q.exec(u"INSERT INTO room (no_room, name_room, R101) VALUES ('222', 'ห้อง 2', '')"_s));
        QVERIFY(q.exec(u"INSERT INTO room (no_room, name_room) VALUES ('333', 'Café')"_s));
        plain.close();
    }
    QSqlDatabase::removeDatabase(u"another-program"_s);
    Table room(folder.data(), u"room"_s, u"roomnd"_s);
    QCOMPARE(room.count(), 3);
    QVERIFY(room.seek(u"222"_s));
    QVERIFY(room.recno() > 0);
    QVERIFY(!room.row().deleted());
    QCOMPARE(room.text(u"no_room"_s), pad(u"222"_s, 9));
    QCOMPARE(room.text(u"name_room"_s), pad(u"ห้อง 2"_s, 15));
    QCOMPARE(room.text(u"R101"_s), QString(41, u' '));
    // R714 was not named in the INSERT, while R101 was given an empty text. Both must read as the
    // same 41 blanks.
    QCOMPARE(room.text(u"R714"_s), QString(41, u' '));
    QCOMPARE(room.text(u"del"_s), u" "_s);
    // The padding added on reading must not be taken for a change made by someone else since the
    // row was read.
    QVERIFY(room.unchangedSinceRead());
    QVERIFY(lineIsRealCode(folder.data(), Owner::Room, u"222"_s));
    // A text this program would refuse is still read, and stays as it is
    // when another field of the row is written.
    QVERIFY(room.seek(u"333"_s));
    QCOMPARE(room.text(u"name_room"_s), pad(u"Café"_s, 15));
    {
        WriteTransaction w(folder.data());
        // Writes another field of the row whose name holds "é". If the write tested or altered the
        // fields that were not set, it would fail here or change the name.
        room.set(u"note_ro"_s, u"ห้องดนตรี"_s);
        room.write();
        w.commit();
    }
    QCOMPARE(storedRow(folder.data(), u"room"_s, room.recno()).text(u"name_room"_s), pad(u"Café"_s, 15));
}

void TestTable::carriedTextsPassAsTheyAre_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("Chinese") << u"中文"_s;
    QTest::newRow("emoji") << u"ครู😀"_s;
    QTest::newRow("Latin letter with accent") << u"José"_s;
}

void TestTable::carriedTextsPassAsTheyAre() {
    // Another program stored a first name this program would refuse at its
    // box. A lesson carries the name into its slot texts and the summaries:
    // the write goes through, and the name stays as it was stored.
    QFETCH(QString, name);
    ProgramFolder folder;
    Table& teach = area(u"teach"_s);
    Table& stud = area(u"stud"_s);
    // Plain SQL goes around the character test in set(), which would refuse these names.
    folder.data().exec(u"UPDATE teach SET name = ? WHERE recno = ?"_s, {name, teach.recno()});
    // teach still holds the name it read before the UPDATE; without this, the lesson below would
    // carry the old one.
    teach.reread();
    const SlotParties lesson{teach.text(u"no_teach"_s), stud.text(u"name_stud"_s), u"111"_s, teach.text(u"name"_s)};
    {
        WriteTransaction w(folder.data());
        teach.set(u"T101"_s, makeSlot(Owner::Teacher, u'7', u"MATH"_s, lesson));
        teach.write();
        stud.set(u"S101"_s, makeSlot(Owner::Class, u'7', u"MATH"_s, lesson));
        stud.write();
        // Both calls come after the slots are written and inside the same transaction. The test
        // never sets T1 or S1 itself, but expects the name in them afterwards.
        chk_pe_te();
        chk_pe_st();
        w.commit();
    }
    const Record t = storedRow(folder.data(), u"teach"_s, teach.recno());
    // A slot keeps 13 characters for the name, so a short one comes back padded: "José" with 9
    // blanks after it.
    QCOMPARE(namePart(t.text(u"T101"_s)), pad(name, 13));
    QVERIFY(t.text(u"T1"_s).contains(name));
    QVERIFY(storedRow(folder.data(), u"stud"_s, stud.recno()).text(u"S1"_s).contains(name));
    // What a user types into the name is still tested.
    try {
        // The same text that passed inside T101 is refused here, so the test depends on the field
        // and not just on the text. The error must come from set() itself, as no write follows.
        teach.set(u"name"_s, name);
        QFAIL("a typed name outside Windows-874 was taken");
    } catch (const StoreError& e) {
        QCOMPARE(e.code(), int(StoreError::BadCharacter));
    }
}

void TestTable::textSetByPlaceAsByValue_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("refused");
    // Exactly 34 characters, the width of the cell: 9 + 16 + 9. Anything added to it, as in the
    // next row but one, has to be cut off.
    const QString cell = u"ค21101   ม.1/2           222      "_s;
    QTest::newRow("a cell of its width") << u"prtable2"_s << u"a101"_s << cell << false;
    QTest::newRow("a cell cut") << u"prtable2"_s << u"a101"_s << cell + u"เกิน"_s << false;
    QTest::newRow("a cell padded") << u"prtable2"_s << u"a714"_s << u"ค21101"_s << false;
    QTest::newRow("empty") << u"prtable2"_s << u"a1"_s << u""_s << false;
    QTest::newRow("null") << u"prtable2"_s << u"a1"_s << QString() << false;
    QTest::newRow("a foreign letter refused") << u"prtable2"_s << u"a205"_s << u"café"_s << true;
    // The same "café" is refused in the cell above and accepted here, because S101 is a slot that
    // carries names stored elsewhere.
    QTest::newRow("a carried slot keeps it") << u"stud"_s << u"S101"_s << u"café"_s << false;
    // 9 characters repeated 30 times make 270, ending in a blank. A memo has no width to cut or
    // pad to.
    QTest::newRow("a memo kept whole") << u"subj"_s << u"notesubj"_s << u"หมายเหตุ "_s.repeated(30) << false;
    QTest::newRow("a memo, null") << u"subj"_s << u"notesubj"_s << QString() << false;
    QTest::newRow("a number from its text") << u"stud"_s << u"orderstud"_s << u"12.34567"_s << false;
    QTest::newRow("a logical from its text") << u"screenpic"_s << u"usepic"_s << u"true"_s << false;
}

// setTextAt() stores what setAt() stores of the same text, and refuses what
// it refuses.
void TestTable::textSetByPlaceAsByValue() {
    QFETCH(QString, table);
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(bool, refused);
    const TableDef& def = tableDef(table);
    const int at = def.fieldIndex(field);
    QVERIFY(at >= 0);
    Record byValue(&def), byPlace(&def);
    // Each holds the code of the error if its call was refused and stays empty if it was accepted,
    // so one comparison covers both the outcome and the reason.
    std::optional<int> refusedByValue, refusedByPlace;
    try {
        byValue.setAt(at, text);
    } catch (const StoreError& e) {
        refusedByValue = e.code();
    }
    try {
        byPlace.setTextAt(at, text);
    } catch (const StoreError& e) {
        refusedByPlace = e.code();
    }
    QCOMPARE(refusedByPlace, refusedByValue);
    QCOMPARE(refusedByValue.has_value(), refused);
    // Reading the optional is sound here: the two checks above have already returned if it were
    // empty while a refusal was expected.
    if (refused) QCOMPARE(*refusedByPlace, int(StoreError::BadCharacter));
    // Compares the whole record, so a write that landed in a neighbouring field would show as
    // well.
    QCOMPARE(byPlace.values(), byValue.values());
    // QVariant can call numbers of different types equal, so the type is compared separately.
    QCOMPARE(byPlace.value(at).typeId(), byValue.value(at).typeId());
    // A null QString equals an empty one, so the comparison of values would miss a difference
    // between the two.
    QCOMPARE(byPlace.value(at).toString().isNull(), byValue.value(at).toString().isNull());
}

void TestTable::textReadByPlace_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("held");  // set into the field first; invalid: its blank
    QTest::addColumn<bool>("blank");
    QTest::newRow("a cell's blank") << u"prtable2"_s << u"a101"_s << QVariant() << true;
    // Three blanks are set, not 34; the field counts as blank because set texts are padded to its
    // width.
    QTest::newRow("blanks set, of its width") << u"prtable2"_s << u"a101"_s << QVariant(u"   "_s) << true;
    QTest::newRow("a lesson") << u"prtable2"_s << u"a101"_s << QVariant(u"ค21101"_s) << false;
    // 33 blanks and one letter fill the cell, so a blank test that stopped before the last
    // position would get this wrong.
    QTest::newRow("a last letter") << u"prtable2"_s << u"a101"_s << QVariant(QString(33, u' ') + u'x') << false;
    // A memo or a number at its blank value is not a text field filled with blanks, so
    // blankTextAt() answers false for both.
    QTest::newRow("a memo's blank is none") << u"subj"_s << u"notesubj"_s << QVariant() << false;
    QTest::newRow("a number's blank is none") << u"stud"_s << u"orderstud"_s << QVariant() << false;
    QTest::newRow("a number") << u"stud"_s << u"orderstud"_s << QVariant(12.5) << false;
    QTest::newRow("a logical") << u"screenpic"_s << u"usepic"_s << QVariant(true) << false;
}

// textAt() reads what text() reads by name; blankTextAt() tells a text
// field holding its width of blanks.
void TestTable::textReadByPlace() {
    QFETCH(QString, table);
    QFETCH(QString, field);
    QFETCH(QVariant, held);
    QFETCH(bool, blank);
    const TableDef& def = tableDef(table);
    Record r(&def);
    const int at = def.fieldIndex(field);
    // An invalid QVariant is the data row's sign for leaving the field as a new Record has it; it
    // is not passed on as a value.
    if (held.isValid()) r.setAt(at, held);
    QCOMPARE(r.textAt(at), r.text(field));
    QCOMPARE(r.blankTextAt(at), blank);
}

// Runs the tests under a QCoreApplication, so no display is needed. The moc include after it is
// required because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestTable)
#include "test_table.moc"
