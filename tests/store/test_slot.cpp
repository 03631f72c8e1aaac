// Slot texts per table and kind, the partner codes of the mirror rule, the
// kind labels and the slot index.

#include <QTest>

#include "store/slot.h"
#include "storefixture.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;
using namespace ordavia::test;

namespace {

// Subject, the two party parts, kind and name part, each padded by hand.
QString text(const QString& s, const QString& first, const QString& second, const QString& kind, const QString& name) {
    // The widths add up to 9 + 9 + 9 + 1 + 13 = 41, so the subject starts at 0, the parties at 9
    // and 18, the kind sits at 27 and the name part starts at 28. The kind is not padded and must
    // be one character, or everything after it shifts.
    return pad(s, 9) + pad(first, 9) + pad(second, 9) + kind + pad(name, 13);
}

}  // namespace

// Qt Test pairs a slot with the one of the same name ending in _data and runs it once per row, so
// a renamed test must take its _data slot along.
class TestSlot : public QObject {
    Q_OBJECT

private slots:
    void slotTextPerTableAndKind_data();
    void slotTextPerTableAndKind();
    void partnerCodes_data();
    void partnerCodes();
    void kindsAndLabels_data();
    void kindsAndLabels();
    void slotIndexAndFields();
};

// The party parts hold the two parties other than the table's owner, in the order teacher, class,
// room. A teacher row therefore expects class then room, a class row teacher then room, and a room
// row teacher then class; the owner's own code does not appear.
void TestSlot::slotTextPerTableAndKind_data() {
    QTest::addColumn<int>("owner");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("parties");  // teacher, class, room, first name
    QTest::addColumn<QString>("expected");
    const auto T = int(Owner::Teacher);
    const auto S = int(Owner::Class);
    const auto R = int(Owner::Room);
    const QString n = u"ประเสริฐศักดิ์ชัยวัฒ"_s;  // 20 letters: the name part keeps 13
    // The cut counts QChars, not visible letters: the thirteenth is a vowel sign, and the mark
    // that follows it in the full name is dropped.
    const QString n13 = u"ประเสริฐศักดิ"_s;
    const QStringList lesson{u"0101"_s, u"1/1"_s, u"R101"_s, n};
    QTest::newRow("1 teacher") << T << u"1"_s << QStringList{u"0101"_s, u"CL"_s, u"RL"_s, n}
                               << text(u"MATH"_s, u"CL"_s, u"RL"_s, u"1"_s, n13);
    // Kinds 2, 3 and 6 pass an empty name. The teacher text TL is then expected twice, in the
    // first party part and again in the name part, padded to 13.
    QTest::newRow("2 class group") << S << u"2"_s << QStringList{u"TL"_s, u"1/1"_s, u"RL"_s, QString()}
                                   << u"MATH     TL       RL       2TL           "_s;
    QTest::newRow("3 room") << R << u"3"_s << QStringList{u"TL"_s, u"CL"_s, u"R101"_s, QString()}
                            << u"MATH     TL       CL       3TL           "_s;
    QTest::newRow("4 teacher") << T << u"4"_s << QStringList{u"0101"_s, u"1/1"_s, u"RL"_s, n}
                               << text(u"MATH"_s, u"1/1"_s, u"RL"_s, u"4"_s, n13);
    QTest::newRow("4 class group") << S << u"4"_s << QStringList{u"0101"_s, u"1/1"_s, u"RL"_s, n}
                                   << text(u"MATH"_s, u"0101"_s, u"RL"_s, u"4"_s, n13);
    QTest::newRow("5 teacher") << T << u"5"_s << QStringList{u"0101"_s, u"CL"_s, u"R101"_s, n}
                               << text(u"MATH"_s, u"CL"_s, u"R101"_s, u"5"_s, n13);
    QTest::newRow("5 room") << R << u"5"_s << QStringList{u"0101"_s, u"CL"_s, u"R101"_s, n}
                            << text(u"MATH"_s, u"0101"_s, u"CL"_s, u"5"_s, n13);
    QTest::newRow("6 class group") << S << u"6"_s << QStringList{u"TL"_s, u"1/1"_s, u"R101"_s, QString()}
                                   << u"MATH     TL       R101     6TL           "_s;
    QTest::newRow("6 room") << R << u"6"_s << QStringList{u"TL"_s, u"1/1"_s, u"R101"_s, QString()}
                            << u"MATH     TL       1/1      6TL           "_s;
    // The three rows for kind 7 share one set of parties, so their texts differ just by which
    // party is left out.
    QTest::newRow("7 teacher") << T << u"7"_s << lesson << text(u"MATH"_s, u"1/1"_s, u"R101"_s, u"7"_s, n13);
    QTest::newRow("7 class group") << S << u"7"_s << lesson << text(u"MATH"_s, u"0101"_s, u"R101"_s, u"7"_s, n13);
    QTest::newRow("7 room") << R << u"7"_s << lesson << text(u"MATH"_s, u"0101"_s, u"1/1"_s, u"7"_s, n13);
}

void TestSlot::slotTextPerTableAndKind() {
    QFETCH(int, owner);
    QFETCH(QString, kind);
    QFETCH(QStringList, parties);
    QFETCH(QString, expected);
    // Catches a miscounted space in a hand-padded text before it can look like a fault in
    // makeSlot.
    QCOMPARE(expected.size(), 41);
    const QString made =
        makeSlot(Owner(owner), kind[0], u"MATH"_s, SlotParties{parties[0], parties[1], parties[2], parties[3]});
    QCOMPARE(made, expected);
    // The parts are compared with their padding: the subject comes back as MATH and five spaces,
    // not trimmed.
    QCOMPARE(subjectPart(made), expected.left(9));
    QCOMPARE(kindOf(made), kind[0]);
    QCOMPARE(namePart(made), expected.mid(28));
    QVERIFY(kindStandsIn(kind[0], Owner(owner)));
}

// Where a partner stands depends on the table the slot was read from: class 1/1 is at 9 in the
// teacher's slot but at 18 in the room's.
void TestSlot::partnerCodes_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("slotText");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("code");
    const QString teacherSlot = u"MATH     1/1      R101     7สมชาย        "_s;
    const QString classSlot = u"MATH     0101     R101     7สมชาย        "_s;
    const QString roomSlot = u"MATH     0101     1/1      7สมชาย        "_s;
    QTest::newRow("class of a teacher slot")
        << int(Owner::Teacher) << teacherSlot << int(Owner::Class) << u"1/1      "_s;
    QTest::newRow("room of a teacher slot") << int(Owner::Teacher) << teacherSlot << int(Owner::Room) << u"R101     "_s;
    // A teacher's key is expected as the bare four characters, while class and room keys keep
    // their padding to nine.
    QTest::newRow("teacher of a class slot") << int(Owner::Class) << classSlot << int(Owner::Teacher) << u"0101"_s;
    QTest::newRow("room of a class slot") << int(Owner::Class) << classSlot << int(Owner::Room) << u"R101     "_s;
    QTest::newRow("teacher of a room slot") << int(Owner::Room) << roomSlot << int(Owner::Teacher) << u"0101"_s;
    QTest::newRow("class of a room slot") << int(Owner::Room) << roomSlot << int(Owner::Class) << u"1/1      "_s;
}

void TestSlot::partnerCodes() {
    QFETCH(int, from);
    QFETCH(QString, slotText);
    QFETCH(int, to);
    QFETCH(QString, code);
    QCOMPARE(slotText.size(), 41);
    QCOMPARE(partnerKey(Owner(from), slotText, Owner(to)), code);
}

void TestSlot::kindsAndLabels_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shortForm");
    QTest::addColumn<QString>("tables");  // T, S, R where the kind stands
    QTest::newRow("1") << u"1"_s << u"Lock คาบครู"_s << u"Lock ครู"_s << u"T"_s;
    QTest::newRow("2") << u"2"_s << u"Lock คาบนักเรียน"_s << u"Lock นักเรียน"_s << u"S"_s;
    // Kind 3 has a full name but an empty short form.
    QTest::newRow("3") << u"3"_s << u"Lock คาบห้องเรียน"_s << QString() << u"R"_s;
    QTest::newRow("4") << u"4"_s << u"Lock คาบครูกับนักเรียน"_s << u"Lock ครู-นักเรียน"_s << u"TS"_s;
    QTest::newRow("5") << u"5"_s << u"Lock คาบครูกับห้องเรียน"_s << u"Lock ครู-ห้องเรียน"_s << u"TR"_s;
    QTest::newRow("6") << u"6"_s << u"Lock คาบนักเรียนกับห้องเรียน"_s << u"Lock นักเรียน-ห้องเรียน"_s << u"SR"_s;
    QTest::newRow("7") << u"7"_s << u"จัดตารางสอน"_s << u"จัดตารางสอน"_s << u"TSR"_s;
    // Kind 8 has labels yet stands in no table: the empty list contains none of the letters, so
    // the three kindStandsIn checks expect false.
    QTest::newRow("8") << u"8"_s << u"รวมทุกคาบที่เหลือ"_s << u"รวมทุกคาบที่เหลือ"_s << QString();
}

void TestSlot::kindsAndLabels() {
    QFETCH(QString, kind);
    QFETCH(QString, name);
    QFETCH(QString, shortForm);
    QFETCH(QString, tables);
    QCOMPARE(kindName(kind[0]), name);
    QCOMPARE(kindShort(kind[0]), shortForm);
    QCOMPARE(kindStandsIn(kind[0], Owner::Teacher), tables.contains(u'T'));
    QCOMPARE(kindStandsIn(kind[0], Owner::Class), tables.contains(u'S'));
    QCOMPARE(kindStandsIn(kind[0], Owner::Room), tables.contains(u'R'));
}

// The index counts from 1, fourteen periods to a day: (day - 1) * 14 + period, so day 2 period 1
// gives 15 and day 7 period 14 gives 98. A field name is the table letter, the day and the period
// in two digits.
void TestSlot::slotIndexAndFields() {
    QCOMPARE(slotIndex(1, 1), 1);
    QCOMPARE(slotIndex(1, 14), 14);
    QCOMPARE(slotIndex(2, 1), 15);
    QCOMPARE(slotIndex(7, 14), 98);
    QCOMPARE(slotField(Owner::Teacher, 1, 1), u"T101"_s);
    QCOMPARE(slotField(Owner::Room, 7, 14), u"R714"_s);
    QCOMPARE(slotFieldAt(Owner::Class, 15), u"S201"_s);
    // Index 28 is the edge case on the way back: it is still the last period of day 2, where a
    // plain 28 / 14 + 1 would give day 3.
    QCOMPARE(slotFieldAt(Owner::Class, 28), u"S214"_s);
    QVERIFY(isFreeSlot(QString(41, u' ')));
    QCOMPARE(freeSlot(), QString(41, u' '));
    // The 7 is at the very end, in the name part, and the kind position is blank. A slot with text
    // anywhere is taken, so looking at the kind alone would not do.
    QVERIFY(!isFreeSlot(QString(40, u' ') + u'7'));
}

QTEST_GUILESS_MAIN(TestSlot)
#include "test_slot.moc"
