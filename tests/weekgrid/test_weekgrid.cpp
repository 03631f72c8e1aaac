// The week grid every week screen shares: what the three boxes of a cell
// show, in which colours, with which tooltips; the quick day-period entry;
// the summary pages and captions. Every expected value is worked out by hand
// from the slot layout.

#include <QTest>

#include "slottexts.h"
#include "store/schema.h"
#include "store/table.h"
#include "weekgrid/gridcaptions.h"
#include "weekgrid/quickentry.h"
#include "weekgrid/summarypages.h"
#include "weekgrid/weekgridmodel.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;

namespace {

// Lower-case hex, because these are compared as strings with QColor::name(), which writes #rrggbb
// in lower case. Green, pink and yellow are the busy backs of the teacher, class and room boxes in
// that order.
const QString kGreen = u"#a6ffba"_s;
const QString kPink = u"#ffced0"_s;
const QString kYellow = u"#ffffbe"_s;
const QString kWhite = u"#ffffff"_s;
const QString kBlue = u"#0000a0"_s;
const QString kRed = u"#ff0000"_s;

// The current owners of most rows: teacher สมศักดิ์ (0401), class group
// ม.1/2 and room 222, their names as stored.
GridOwners owners(const QString& t, const QString& c, const QString& r, int index) {
    // The index counts from 1, as in drawCell, so index 40 fills grid[39]. The other 97 cells keep
    // what GridOwners starts with, which the week test relies on being drawn as free.
    GridOwners o;
    o[0].present = o[1].present = o[2].present = true;
    // Names are stored padded to their field width. The expected tooltips carry them without the
    // trailing blanks, so the drawing has to trim them.
    o[0].name = pad(u"สมศักดิ์"_s, 20);
    o[1].name = pad(u"ม.1/2"_s, 9);
    o[2].name = pad(u"222"_s, 9);
    o[0].grid[index - 1] = t;
    o[1].grid[index - 1] = c;
    o[2].grid[index - 1] = r;
    return o;
}

// Box order is teacher, class group, room. Padding is kept, so a text cut to 9 characters and one
// cut to 13 compare as different even when the visible letters are the same.
QStringList texts(const CellView& c) { return {c.boxes[0].text, c.boxes[1].text, c.boxes[2].text}; }
QStringList backs(const CellView& c) {
    return {c.boxes[0].back.name(), c.boxes[1].back.name(), c.boxes[2].back.name()};
}
QStringList fores(const CellView& c) {
    QStringList out;
    // An invalid QColor also answers name() with "#000000", so without this marker a colour that
    // was never set would look like black.
    for (const auto& b : c.boxes) out << (b.fore.isValid() ? b.fore.name() : u"(not set)"_s);
    return out;
}
QStringList tooltips(const CellView& c) { return {c.boxes[0].tooltip, c.boxes[1].tooltip, c.boxes[2].tooltip}; }

Record teacherRecord() {
    // The caption tests put these fields together as prefix and name without a blank, then the
    // surname, then sumte in brackets.
    Record r(&tableDef(u"teach"_s));
    r.setRecno(5);
    r.set(u"presex"_s, u"นาย"_s);
    r.set(u"name"_s, u"สมศักดิ์"_s);
    r.set(u"surname"_s, u"ใจดี"_s);
    r.set(u"sumte"_s, u"12"_s);
    return r;
}

}  // namespace

// Qt Test pairs a slot with its data by name: X_data() fills the rows and X() runs once for each.
// Rename the two together, or the test loses its rows.
class TestWeekGrid : public QObject {
    Q_OBJECT

private slots:
    void overlaidCell_data();
    void overlaidCell();
    void overlayDrawsEveryCellAtItsCode();
    void lessonMoveSetsNoTextColourAndMarksTheSource();
    void singleWeek_data();
    void singleWeek();
    void quickEntryCode_data();
    void quickEntryCode();
    void quickEntryBox();
    void summaryPages();
    void captionsFromWeekSettings();
};

void TestWeekGrid::overlaidCell_data() {
    QTest::addColumn<QString>("teacher");
    QTest::addColumn<QString>("clazz");
    QTest::addColumn<QString>("room");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("backs");
    // One colour stands for the whole cell, since the test expects the three boxes to share it.
    QTest::addColumn<QString>("fore");
    QTest::addColumn<QStringList>("tooltips");

    // The same lesson as each owner stores it. Characters 1-9 hold the subject, 10-18 and 19-27
    // the two other parties, 28 the kind and 29-41 the teacher's name. The class and room slots
    // hold the teacher as the code 0401, so a tooltip that shows the name must have taken it from
    // 29-41.
    const QString lessonT = slotText(u"ค21101"_s, u"ม.1/2"_s, u"222"_s, u'7', u"สมศักดิ์"_s);
    const QString lessonC = slotText(u"ค21101"_s, u"0401"_s, u"222"_s, u'7', u"สมศักดิ์"_s);
    const QString lessonR = slotText(u"ค21101"_s, u"0401"_s, u"ม.1/2"_s, u'7', u"สมศักดิ์"_s);
    // The teacher box still carries nine blanks cut from his free slot, while the class and room
    // boxes are empty strings. The difference shows which boxes are filled from a slot.
    QTest::newRow("all free: three blank white boxes")
        << blankSlot() << blankSlot() << blankSlot() << QStringList{pad({}, 9), {}, {}}
        << QStringList{kWhite, kWhite, kWhite} << kBlue << QStringList{{}, {}, {}};
    // With the teacher busy, all three texts come from his slot: subject, class group, room. Each
    // back colour and tooltip comes from that box's own owner.
    QTest::newRow("kind 7, the lesson of all three")
        << lessonT << lessonC << lessonR << QStringList{pad(u"ค21101"_s, 9), pad(u"ม.1/2"_s, 9), pad(u"222"_s, 9)}
        << QStringList{kGreen, kPink, kYellow} << kRed
        << QStringList{u"สมศักดิ์ = ค21101 = ม.1/2 = 222 (จัดตารางสอน)"_s, u"ม.1/2 = ค21101 = สมศักดิ์ = 222 (จัดตารางสอน)"_s,
                       u"222 = ค21101 = สมศักดิ์ = ม.1/2 (จัดตารางสอน)"_s};
    // Text and back part ways here. The teacher's slot fills all three boxes, but the class group
    // ม.1/2 and room 222 are free themselves, so their backs stay white and their tooltips empty.
    QTest::newRow("kind 7 of another class group and room: red on white too")
        << slotText(u"ว21101"_s, u"ม.2/1"_s, u"333"_s, u'7', u"สมศักดิ์"_s) << blankSlot() << blankSlot()
        << QStringList{pad(u"ว21101"_s, 9), pad(u"ม.2/1"_s, 9), pad(u"333"_s, 9)} << QStringList{kGreen, kWhite, kWhite}
        << kRed << QStringList{u"สมศักดิ์ = ว21101 = ม.2/1 = 333 (จัดตารางสอน)"_s, {}, {}};
    // With the teacher free, the class box shows the name from 29-41 of its own slot; this name is
    // exactly 13 characters, so it needs no padding. The text stays blue although the class slot
    // is of kind 7: red follows the teacher's slot.
    QTest::newRow("kind 7 of another teacher in the class group, teacher free")
        << blankSlot() << slotText(u"ว21101"_s, u"0502"_s, u"333"_s, u'7', u"ประสิทธิ์ศักด"_s) << blankSlot()
        << QStringList{pad({}, 9), u"ประสิทธิ์ศักด"_s, {}} << QStringList{kWhite, kPink, kWhite} << kBlue
        << QStringList{{}, u"ม.1/2 = ว21101 = ประสิทธิ์ศักด = 333 (จัดตารางสอน)"_s, {}};
    QTest::newRow("kind 1, teacher lock")
        << slotText(u"ประชุม"_s, u"ชั้นว่าง"_s, u"ห้องว่าง"_s, u'1', u"สมศักดิ์"_s) << blankSlot() << blankSlot()
        << QStringList{pad(u"ประชุม"_s, 9), pad(u"ชั้นว่าง"_s, 9), pad(u"ห้องว่าง"_s, 9)}
        << QStringList{kGreen, kWhite, kWhite} << kBlue
        << QStringList{u"สมศักดิ์ = ประชุม = ชั้นว่าง = ห้องว่าง (Lock ครู)"_s, {}, {}};
    // Lock lines of 29-41 differ from 10-18 here so that the tooltip shows
    // which characters it takes.
    QTest::newRow("kind 2, class lock, teacher free")
        << blankSlot() << slotText(u"ลูกเสือ"_s, u"ครูพิเศษ"_s, u"ห้องว่าง"_s, u'2', u"ครูพิเศษ ก"_s) << blankSlot()
        << QStringList{pad({}, 9), pad(u"ครูพิเศษ ก"_s, 13), {}} << QStringList{kWhite, kPink, kWhite} << kBlue
        << QStringList{{}, u"ม.1/2 = ลูกเสือ = ครูพิเศษ = ห้องว่าง (Lock นักเรียน)"_s, {}};
    // The room follows the same rule as the class lock: ช่าง ข from 29-41 in the box, ช่าง from
    // 10-18 in the tooltip.
    QTest::newRow("kind 3, room lock, teacher free")
        << blankSlot() << blankSlot() << slotText(u"ซ่อม"_s, u"ช่าง"_s, u"-"_s, u'3', u"ช่าง ข"_s)
        << QStringList{pad({}, 9), {}, pad(u"ช่าง ข"_s, 13)} << QStringList{kWhite, kWhite, kYellow} << kBlue
        << QStringList{{}, {}, u"222 = ซ่อม = ช่าง = - (Lock ห้องเรียน)"_s};
    // The class slot holds 0401 in 10-18, yet its tooltip names the teacher, so kind 4 reads 29-41
    // like a lesson.
    QTest::newRow("kind 4, teacher with class group")
        << slotText(u"แนะแนว"_s, u"ม.1/2"_s, u"ห้องว่าง"_s, u'4', u"สมศักดิ์"_s)
        << slotText(u"แนะแนว"_s, u"0401"_s, u"ห้องว่าง"_s, u'4', u"สมศักดิ์"_s) << blankSlot()
        << QStringList{pad(u"แนะแนว"_s, 9), pad(u"ม.1/2"_s, 9), pad(u"ห้องว่าง"_s, 9)}
        << QStringList{kGreen, kPink, kWhite} << kBlue
        << QStringList{u"สมศักดิ์ = แนะแนว = ม.1/2 = ห้องว่าง (Lock ครู-นักเรียน)"_s,
                       u"ม.1/2 = แนะแนว = สมศักดิ์ = ห้องว่าง (Lock ครู-นักเรียน)"_s,
                       {}};
    // The class box is white but not empty: its text is the second part of the teacher's slot,
    // which says that no class group takes part.
    QTest::newRow("kind 5, teacher with room")
        << slotText(u"ชุมนุม"_s, u"ชั้นว่าง"_s, u"222"_s, u'5', u"สมศักดิ์"_s) << blankSlot()
        << slotText(u"ชุมนุม"_s, u"0401"_s, u"ชั้นว่าง"_s, u'5', u"สมศักดิ์"_s)
        << QStringList{pad(u"ชุมนุม"_s, 9), pad(u"ชั้นว่าง"_s, 9), pad(u"222"_s, 9)} << QStringList{kGreen, kWhite, kYellow}
        << kBlue
        << QStringList{u"สมศักดิ์ = ชุมนุม = ชั้นว่าง = 222 (Lock ครู-ห้องเรียน)"_s,
                       {},
                       u"222 = ชุมนุม = สมศักดิ์ = ชั้นว่าง (Lock ครู-ห้องเรียน)"_s};
    QTest::newRow("kind 6, class group with room, teacher free")
        << blankSlot() << slotText(u"ซ้อม"_s, u"ครูนอก"_s, u"222"_s, u'6', u"ครูนอก"_s)
        << slotText(u"ซ้อม"_s, u"ครูนอก"_s, u"ม.1/2"_s, u'6', u"ครูนอก"_s)
        << QStringList{pad({}, 9), pad(u"ครูนอก"_s, 13), pad(u"ครูนอก"_s, 13)} << QStringList{kWhite, kPink, kYellow}
        << kBlue
        << QStringList{{},
                       u"ม.1/2 = ซ้อม = ครูนอก = 222 (Lock นักเรียน-ห้องเรียน)"_s,
                       u"222 = ซ้อม = ครูนอก = ม.1/2 (Lock นักเรียน-ห้องเรียน)"_s};
    // Kind 2 is a class lock and does not belong in a teacher's slot. The cell still counts as
    // busy and its tooltip lists the parts, but without a kind in brackets at the end.
    QTest::newRow("a kind the table never holds: busy, no stale tooltip")
        << slotText(u"ผิด"_s, u"ก"_s, u"ข"_s, u'2', u"สมศักดิ์"_s) << blankSlot() << blankSlot()
        << QStringList{pad(u"ผิด"_s, 9), pad(u"ก"_s, 9), pad(u"ข"_s, 9)} << QStringList{kGreen, kWhite, kWhite} << kBlue
        << QStringList{u"สมศักดิ์ = ผิด = ก = ข"_s, {}, {}};
}

void TestWeekGrid::overlaidCell() {
    QFETCH(QString, teacher);
    QFETCH(QString, clazz);
    QFETCH(QString, room);
    // Index 40 is day 3, period 12, with 14 periods to a day: 39 / 14 = 2 full days before it and
    // 39 % 14 = 11 periods before it, hence code 312.
    const CellView cell = drawCell(arrangingGrid(), owners(teacher, clazz, room, 40), 40);
    QCOMPARE(cell.code, u"312"_s);
    QTEST(texts(cell), "texts");
    QTEST(backs(cell), "backs");
    QFETCH(QString, fore);
    QCOMPARE(fores(cell), (QStringList{fore, fore, fore}));
    QTEST(tooltips(cell), "tooltips");
}

void TestWeekGrid::overlayDrawsEveryCellAtItsCode() {
    const QString lesson = slotText(u"ค21101"_s, u"ม.1/2"_s, u"222"_s, u'7', u"สมศักดิ์"_s);
    // Index 98 is the last cell, 7 days of 14 periods. Together with the room lock in cell 1 it
    // checks both ends of the week.
    GridOwners o = owners(lesson, blankSlot(), blankSlot(), 98);
    o[2].grid[0] = slotText(u"ซ่อม"_s, u"ช่าง"_s, u"-"_s, u'3', u"ช่าง"_s);
    const WeekView week = drawWeek(arrangingGrid(), o);
    QCOMPARE(week[0].code, u"101"_s);
    QCOMPARE(week[13].code, u"114"_s);
    // Index 15 is the first cell of day 2, so the code steps from 114 to 201.
    QCOMPARE(week[14].code, u"201"_s);
    QCOMPARE(week[97].code, u"714"_s);
    QCOMPARE(week[97].boxes[0].text, pad(u"ค21101"_s, 9));
    QCOMPARE(week[0].boxes[2].back.name(), kYellow);
    QCOMPARE(week[50].boxes[0].back.name(), kWhite);
    // The room's slot at index 98 is a blank one and is not counted; only the lock in cell 1 is.
    QCOMPARE(busyCount(o[2].grid), 1);
}

void TestWeekGrid::lessonMoveSetsNoTextColourAndMarksTheSource() {
    const QString lesson = slotText(u"ค21101"_s, u"ม.1/2"_s, u"222"_s, u'7', u"สมศักดิ์"_s);
    GridOwners o = owners(lesson, blankSlot(), blankSlot(), 3);
    // A second lesson at 105, away from the cell being moved, shows that marking 103 leaves other
    // cells as they were drawn.
    o[0].grid[4] = slotText(u"ว21101"_s, u"ม.2/1"_s, u"333"_s, u'7', u"สมศักดิ์"_s);
    WeekView week = drawWeek(lessonMoveGrid(), o);
    // Marking comes after drawing because it replaces what drawWeek put in the cell: code 103 is
    // week[2], whose three boxes all get the same back and tooltip, whoever owns them.
    markMovingCell(week, u"103"_s, lesson);
    QCOMPARE(fores(week[4]), (QStringList{u"(not set)"_s, u"(not set)"_s, u"(not set)"_s}));
    QCOMPARE(backs(week[4]), (QStringList{kGreen, kWhite, kWhite}));
    QCOMPARE(texts(week[2]), (QStringList{pad(u"ค21101"_s, 9), pad(u"ม.1/2"_s, 9), pad(u"222"_s, 9)}));
    QCOMPARE(backs(week[2]), (QStringList{u"#80ffff"_s, u"#80ffff"_s, u"#80ffff"_s}));
    QCOMPARE(tooltips(week[2]), (QStringList{u"คาบที่จะย้าย"_s, u"คาบที่จะย้าย"_s, u"คาบที่จะย้าย"_s}));
}

void TestWeekGrid::singleWeek_data() {
    // An index into the descriptor array in singleWeek(): 0 teacher lock, 1 class lock, 2 teacher
    // viewer, 3 room viewer. Keep the two in the same order.
    QTest::addColumn<int>("screen");
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("fore");
    QTest::addColumn<QString>("tooltip");

    const QString teacherLock = slotText(u"ประชุม"_s, u"ชั้นว่าง"_s, u"ห้องว่าง"_s, u'1', u"สมศักดิ์"_s);
    const QString teacherLesson = slotText(u"ค21101"_s, u"ม.1/2"_s, u"222"_s, u'7', u"สมศักดิ์"_s);
    const QString classLock = slotText(u"ลูกเสือ"_s, u"ครูพิเศษ"_s, u"ห้องว่าง"_s, u'2', u"ครูพิเศษ"_s);
    const QString classLesson = slotText(u"ค21101"_s, u"0401"_s, u"222"_s, u'7', u"สมศักดิ์"_s);
    const QString roomLesson = slotText(u"ค21101"_s, u"0401"_s, u"ม.1/2"_s, u'7', u"สมศักดิ์"_s);
    const QStringList teacherParts{pad(u"ประชุม"_s, 9), pad(u"ชั้นว่าง"_s, 9), pad(u"ห้องว่าง"_s, 9)};
    const QStringList lessonParts{pad(u"ค21101"_s, 9), pad(u"ม.1/2"_s, 9), pad(u"222"_s, 9)};
    // On a lock grid red marks the kind that grid sets, 1 for teachers and 2 for class groups, and
    // a lesson is blue. On the overlaid grid it is the teacher's lesson that is red.
    QTest::newRow("teacher lock grid, own kind red")
        << 0 << teacherLock << teacherParts << kRed << u"สมศักดิ์ = ประชุม = ชั้นว่าง = ห้องว่าง (Lock ครู)"_s;
    QTest::newRow("teacher lock grid, a lesson in blue")
        << 0 << teacherLesson << lessonParts << kBlue << u"สมศักดิ์ = ค21101 = ม.1/2 = 222 (จัดตารางสอน)"_s;
    // Here all three boxes are cut from the one slot, so a free cell gives nine blanks in each,
    // not the empty class and room boxes of the overlaid grid.
    QTest::newRow("teacher lock grid, free")
        << 0 << blankSlot() << QStringList{pad({}, 9), pad({}, 9), pad({}, 9)} << kBlue << QString();
    QTest::newRow("class lock grid, own kind red, teacher line in 29-41")
        << 1 << classLock << QStringList{pad(u"ลูกเสือ"_s, 9), pad(u"ครูพิเศษ"_s, 13), pad(u"ห้องว่าง"_s, 9)} << kRed
        << u"ม.1/2 = ลูกเสือ = ครูพิเศษ = ห้องว่าง (Lock นักเรียน)"_s;
    // The middle box takes the 13 characters of 29-41, so it shows the name and not the code 0401
    // stored in 10-18.
    QTest::newRow("class lock grid, a lesson by the teacher's name")
        << 1 << classLesson << QStringList{pad(u"ค21101"_s, 9), pad(u"สมศักดิ์"_s, 13), pad(u"222"_s, 9)} << kBlue
        << u"ม.1/2 = ค21101 = สมศักดิ์ = 222 (จัดตารางสอน)"_s;
    QTest::newRow("teacher viewer: no text colour")
        << 2 << teacherLock << teacherParts << u"(not set)"_s << u"สมศักดิ์ = ประชุม = ชั้นว่าง = ห้องว่าง (Lock ครู)"_s;
    QTest::newRow("room viewer") << 3 << roomLesson
                                 << QStringList{pad(u"ค21101"_s, 9), pad(u"สมศักดิ์"_s, 13), pad(u"ม.1/2"_s, 9)}
                                 << u"(not set)"_s << u"222 = ค21101 = สมศักดิ์ = ม.1/2 (จัดตารางสอน)"_s;
}

void TestWeekGrid::singleWeek() {
    QFETCH(int, screen);
    QFETCH(QString, slot);
    const GridDescriptor d[] = {teacherLockGrid(), classLockGrid(), teacherViewerGrid(), roomViewerGrid()};
    const Owner owner = d[screen].owner;
    GridOwners o = owners(blankSlot(), blankSlot(), blankSlot(), 1);
    // Only the screen's own owner gets the slot. The Owner value doubles as the index into
    // GridOwners, in the order teacher, class group, room.
    o[int(owner)].grid[0] = slot;
    const CellView cell = drawCell(d[screen], o, 1);
    QTEST(texts(cell), "texts");
    // A single week has no busy colours; its backs stay white, and its one tooltip sits on the
    // middle box.
    QCOMPARE(backs(cell), (QStringList{kWhite, kWhite, kWhite}));
    QFETCH(QString, fore);
    QCOMPARE(fores(cell), (QStringList{fore, fore, fore}));
    QFETCH(QString, tooltip);
    QCOMPARE(tooltips(cell), (QStringList{{}, tooltip, {}}));
}

void TestWeekGrid::quickEntryCode_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("chosenWhole");  // the period read as a whole number
    // The first digit is the day and the rest the period, so 11 is day 1, period 1 and becomes
    // 101, while 110 is day 1, period 10. An ignored entry is expected as an empty string.
    QTest::newRow("11 and Enter") << u"11"_s << u"101"_s << u"101"_s;
    QTest::newRow("101") << u"101"_s << u"101"_s << u"101"_s;
    QTest::newRow("19") << u"19"_s << u"109"_s << u"109"_s;
    QTest::newRow("110") << u"110"_s << u"110"_s << u"110"_s;
    QTest::newRow("714") << u"714"_s << u"714"_s << u"714"_s;
    QTest::newRow("715 ignored") << u"715"_s << QString() << QString();
    QTest::newRow("80 ignored") << u"80"_s << QString() << QString();
    // Day 1 with period 0 is refused, as is period 15 in 715: periods run from 1 to 14.
    QTest::newRow("10 ignored") << u"10"_s << QString() << QString();
    QTest::newRow("a lone 1 ignored") << u"1"_s << QString() << QString();
    QTest::newRow("1, blank, 5: blanks skipped") << u"1 5"_s << u"105"_s << u"105"_s;
    QTest::newRow("2 and a letter: no digit") << u"2x"_s << QString() << QString();
    // The two readings differ here. The default one stops at the first character that is not a
    // digit and keeps the 5; as a whole number "5x" does not parse, so nothing is chosen.
    QTest::newRow("35 then a letter: reading stops") << u"35x"_s << u"305"_s << QString();
    QTest::newRow("11 and a dash") << u"11-"_s << u"101"_s << QString();
    QTest::newRow("1, 1 and a blank") << u"11 "_s << u"101"_s << u"101"_s;
}

void TestWeekGrid::quickEntryCode() {
    QFETCH(QString, typed);
    QFETCH(QString, chosen);
    QFETCH(QString, chosenWhole);
    // The namespace is needed: inside this class the plain name finds the test slot
    // quickEntryCode(), which hides the free function.
    QCOMPARE(ordavia::quickEntryCode(typed).value_or(QString()), chosen);
    QCOMPARE(ordavia::quickEntryCode(typed, PeriodReading::WholeNumber).value_or(QString()), chosenWhole);
}

void TestWeekGrid::quickEntryBox() {
    // Only a day digit can open the entry, so 1 and 7 do while 0 and 8 do not.
    QVERIFY(QuickEntry::opens(u'1'));
    QVERIFY(QuickEntry::opens(u'7'));
    QVERIFY(!QuickEntry::opens(u'8'));
    QVERIFY(!QuickEntry::opens(u'0'));

    QuickEntry box;
    box.start(u'1');
    QVERIFY(box.active());
    // type() returns true once the three characters are full. Two are not enough, so here the
    // entry waits for Enter and its text is still filled up with a blank.
    QVERIFY(!box.type(u'1'));
    QCOMPARE(box.text(), u"11 "_s);
    QCOMPARE(box.finish().value_or(QString()), u"101"_s);  // Enter
    QVERIFY(!box.active());
    QCOMPARE(box.text(), u"   "_s);

    box.start(u'7');
    QVERIFY(!box.type(u'1'));
    QVERIFY(box.type(u'5'));  // the third character ends the entry
    // 715 names no cell, so finish() gives nothing, but it clears the box all the same and the
    // next entry starts empty.
    QVERIFY(!box.finish());
    QCOMPARE(box.text(), u"   "_s);
}

void TestWeekGrid::summaryPages() {
    Record teach = teacherRecord();
    // A summary row has the slot layout: three parts of 9, the kind, then the name in 29-41. T1
    // becomes rows[0].
    teach.set(u"T1"_s, pad(u"ค21101"_s, 9) + pad(u"ม.1/2"_s, 9) + pad(u"12"_s, 9) + u'7' + pad(u"สมศักดิ์"_s, 13));
    // This row ends after the kind, with no name behind it. Kind 8 has a tooltip of its own, and
    // T24 becomes rows[23].
    teach.set(u"T24"_s, pad(u"อื่นๆ"_s, 9) + pad(u"รวม"_s, 9) + pad(u"3"_s, 9) + u'8');
    const RowsPage rows = teacherRowsPage(teach, u'A');
    QCOMPARE(rows.caption, u"นายสมศักดิ์ ใจดี [12] รายชั้น ^A"_s);
    QCOMPARE(rows.total, u"12"_s);
    QCOMPARE(rows.rows[0].boxes, (std::array<QString, 3>{pad(u"ค21101"_s, 9), pad(u"ม.1/2"_s, 9), pad(u"12"_s, 9)}));
    QCOMPARE(rows.rows[0].tooltip, u"จัดตารางสอน"_s);
    // T2 was never set; a row without a kind gets an empty tooltip.
    QCOMPARE(rows.rows[1].tooltip, QString());
    QCOMPARE(rows.rows[23].tooltip, u"รวมทุกคาบที่เหลือ"_s);
    QCOMPARE(boardPage(teach, u'B').caption, u"นายสมศักดิ์ ใจดี [12] รวมชั้น ^B"_s);

    Record stud(&tableDef(u"stud"_s));
    stud.setRecno(2);
    stud.set(u"name_stud"_s, u"ม.1/2"_s);
    // The trailing blank is deliberate: the caption must show [1], not [1 ].
    stud.set(u"sumst"_s, u"1 "_s);
    stud.set(u"S1"_s, pad(u"ลูกเสือ"_s, 9) + pad(u"ครูพิเศษ"_s, 9) + pad(u"1"_s, 9) + u'2' + pad(u"ครูพิเศษ"_s, 13));
    const RowsPage classRows = classRowsPage(stud, u"ชั้น ม."_s, u'C');
    QCOMPARE(classRows.caption, u"ชั้น ม. ม.1/2 [1] ^C"_s);
    // On a class page the second box is 13 wide, taken from 29-41, where the teacher page takes
    // the 9 characters of 10-18.
    QCOMPARE(classRows.rows[0].boxes,
             (std::array<QString, 3>{pad(u"ลูกเสือ"_s, 9), pad(u"ครูพิเศษ"_s, 13), pad(u"1"_s, 9)}));
    QCOMPARE(classRows.rows[0].tooltip, u"Lock นักเรียน"_s);

    QCOMPARE(notesPageCaption(u'D'), u"บันทึกท้ายตาราง/คำแนะนำ ^D"_s);
    QCOMPARE(ownerLabel(Owner::Teacher, teach, {}), u"นายสมศักดิ์ ใจดี"_s);
    // The class word comes from the caller and is put before the name with a blank between. The
    // room label brings its own word.
    QCOMPARE(ownerLabel(Owner::Class, stud, u"ชั้น ม."_s), u"ชั้น ม. ม.1/2"_s);
    Record room(&tableDef(u"room"_s));
    room.set(u"no_room"_s, u"222"_s);
    QCOMPARE(ownerLabel(Owner::Room, room, {}), u"ห้อง 222"_s);
}

void TestWeekGrid::captionsFromWeekSettings() {
    Record option(&tableDef(u"option"_s));
    // The leading blank is there to be trimmed; dayOf() must return the bare name.
    option.set(u"da3"_s, u" พุธ"_s);
    option.set(u"privp0"_s, u"คาบที่"_s);
    option.set(u"privp5"_s, u"ห้า"_s);
    option.set(u"privp12"_s, u"สิบสอง"_s);
    option.set(u"prestud"_s, 3);
    const GridCaptions c = GridCaptions::read(option);
    // Code 305 splits into day 3 and period 5, which lead to da3 and privp5. The field privp0 is
    // not a period but the heading over them.
    QCOMPARE(c.dayOf(u"305"_s), u"พุธ"_s);
    QCOMPARE(c.periodOf(u"305"_s), u"ห้า"_s);
    QCOMPARE(c.periodOf(u"712"_s), u"สิบสอง"_s);
    QCOMPARE(c.periodHeading, u"คาบที่"_s);
    QCOMPARE(c.classWord.value_or(QString()), u"นิสิต"_s);
    option.set(u"prestud"_s, 7);
    // A prestud value without a word of its own, such as 7, leaves classWord unset instead of
    // giving an empty word.
    QVERIFY(!GridCaptions::read(option).classWord);
    // There is no day 8: a code outside the week gives an empty caption and must not index past
    // the seven days.
    QCOMPARE(c.dayOf(u"815"_s), QString());
}

// Runs with a QCoreApplication and needs no display. QColor works without a GUI application, but a
// test that needs widgets, fonts or pixmaps would need QTEST_MAIN.
QTEST_GUILESS_MAIN(TestWeekGrid)
#include "test_weekgrid.moc"
