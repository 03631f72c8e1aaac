// The period-total listings: paging, the owner blocks of the seven printouts
// on owners worked by hand, the press pages, the export sheet, the saved
// settings and a build on an installed folder.
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QDir>
#include <QTest>

#include "printing/engine/report.h"
#include "printing/engine/reportlayout.h"
#include "printing/export/xlsxexport.h"
#include "printing/export/xlsxreader.h"
#include "printing/totals/listing.h"
#include "printing/totals/textblocks.h"
#include "printing/totals/totalsbuild.h"
#include "printing/totals/typeone.h"
#include "store/database.h"
#include "store/schema.h"
#include "store/slot.h"
#include "store/table.h"
#include "store/text.h"
#include "support/legible.h"
#include "support/golden.h"
#include "support/installedfolder.h"
#include "support/slottexts.h"
#include "support/smallschool.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;
using namespace ordavia::totals;

namespace {

// "page:line:kind" of every row, one blank between.
QString places(const Listing& l) {
    // The three numbers are the page, the line on it and the row kind `bab`. A block that starts a
    // listing with one lesson reads "1:1:2 1:2:3 1:3:4", so one string comparison checks paging,
    // order and kinds together. Texts and counts need checks of their own.
    QStringList out;
    for (const ListingRow& r : l.rows()) out << u"%1:%2:%3"_s.arg(r.n_page).arg(r.n_line).arg(r.bab);
    return out.join(u' ');
}

// Builds the record in memory from the table's definition, with no database behind it. The keys
// must be column names of that table. Columns left out of the map stay as the record starts them,
// so a test names just the values it depends on.
Record owner(const QString& table, const QVariantMap& values) {
    Record r(&tableDef(table));
    for (auto it = values.begin(); it != values.end(); ++it) r.set(it.key(), it.value());
    return r;
}

// A teacher, class group or room with slots by day-period code ("101").
Record withSlots(Owner o, Record r, const QList<std::pair<QString, QString>>& week) {
    // The column is the owner kind's table letter followed by the code, and the code is one digit
    // for the day and two for the period. "305" is therefore day 3, period 5. The owner kind must
    // fit the record's table, or the letter names the wrong columns.
    for (const auto& [dp, text] : week) r.set(QString(tableLetter(o)) + dp, text);
    return r;
}

// `sumte` is the teacher's stored week total and has to be passed by hand. The block builders
// choose between a full block and a single row by it, so a test sets it to suit the case and not
// necessarily to match the slots.
Record teacherRow(const QString& code, const QString& sumte, const QVariantMap& more = {}) {
    QVariantMap v{{u"no_teach"_s, code},
                  {u"sex"_s, u"นาย"_s},
                  {u"name"_s, u"สมศักดิ์"_s},
                  {u"surname"_s, u"ใจดี"_s},
                  {u"sumte"_s, sumte}};
    // Inserting `more` last lets it replace the defaults as well as add columns. The long-name
    // test relies on this to swap in its own `sex`, `name` and `surname`.
    v.insert(more);
    return owner(u"teach"_s, v);
}

// The teacher's name part is the same for every slot made here, whichever teacher's record the
// slot is put into. A test that tells two teachers apart must therefore do it by the record's code
// and not by the slot text. The default kind '7' is an ordinary lesson.
QString lesson(const QString& subject, const QString& clazz, const QString& room, QChar kind = u'7') {
    return slotText(subject, clazz, room, kind, u"สมศักดิ์"_s);
}

// Counts through the week day by day with 14 periods to a day: 0 gives "101", 13 gives "114", 14
// gives "201" and 97 gives "714". An index above 97 would run into an eighth day.
QString dayPeriod(int index) {  // 0..97
    return QString::number(index / 14 + 1) + u"%1"_s.arg(index % 14 + 1, 2, 10, QChar(u'0'));
}

// A summary row of a teacher (55 characters).
QString tRow(const QString& subject, const QString& clazz, const QString& count, QChar kind, const QString& level,
             int section) {
    // The widths add up to 9+9+9+1+13+2+7+3+2 = 55, and readers of the row go by position, so a
    // changed width shifts what follows it. The section takes the last two places: 3 is written "
    // 3", and a lock passes 0 with an empty level.
    return pad(subject, 9) + pad(clazz, 9) + pad(count, 9) + kind + pad(u"สมศักดิ์"_s, 13) + u" 1"_s + pad(u"1"_s, 7) +
           pad(level, 3) + u"%1"_s.arg(section, 2);
}
// A summary row of a class group (41 characters).
QString sRow(const QString& subject, const QString& teacher, const QString& count, QChar kind) {
    // The first 41 places of a teacher's row with the teacher in the class's place: 9+9+9+1+13.
    // Nothing follows the name, since level and section belong to the teacher's rows.
    return pad(subject, 9) + pad(teacher, 9) + pad(count, 9) + kind + pad(u"สมศักดิ์"_s, 13);
}

}  // namespace

// Qt Test runs the private slots in the order declared, and a slot ending in `_data` supplies the
// rows for the slot of the same name without that ending. The class has no fields: each test makes
// its own listing, and those that need a database open an installed folder of their own, so the
// tests can run singly. The first part works on records in memory, the later part on builds,
// stored tables and painted pages.
class TestTotals : public QObject {
    Q_OBJECT

private slots:
    void paging_data();
    void paging();
    void typeOneCounts();
    void typeOneGroups_data();
    void typeOneGroups();
    void typeOneStoredZeroAndLongText();
    void ninetyEightGroupsSpanThreePages();
    void roomLocksAndWeekTotal();
    void boardLines();
    void condensedGroups_data();
    void condensedGroups();
    void classSubjects_data();
    void classSubjects();
    void subjectTotals_data();
    void subjectTotals();
    void pressPages_data();
    void pressPages();
    void exportSheetHasTheColumnsAndNoKind();
    void settingsSeededSavedAndLoaded();
    void buildReadsMarkedOwnersOnly();
    void otherWritersWaitForABuild();
    void storedListingHoldsTheLastBuildOnly();
    void listingAsStoredIsWhatTheTableGivesBack_data();
    void listingAsStoredIsWhatTheTableGivesBack();
    void rebuildAnswersTheStoredListing_data();
    void rebuildAnswersTheStoredListing();
    void layoutDumps_data();
    void layoutDumps();
};

// Rows written before the block (single rows), then an owner block with
// `lessons` rows and its total.
void TestTotals::paging_data() {
    // A page holds 37 lines. `before` sets the line on which the heading falls due, and the block
    // then takes 1 + `lessons` + 1 rows besides whatever paging adds.
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("lessons");
    QTest::addColumn<QString>("tail");  // the places of the block's rows
    QTest::newRow("heading due on 37: filler, heading on the next page") << 36 << 1 << u"1:37:5 2:1:2 2:2:3 2:3:4"_s;
    QTest::newRow("heading on 36 with one lesson") << 35 << 1 << u"1:36:2 1:37:3 2:1:2 2:2:4"_s;
    QTest::newRow("a total due on line 1") << 34 << 1 << u"1:35:2 1:36:3 1:37:4"_s;
    QTest::newRow("heading due on line 1: no filler, no continuation") << 37 << 1 << u"2:1:2 2:2:3 2:3:4"_s;
    QTest::newRow("a lesson due on line 1") << 34 << 2 << u"1:35:2 1:36:3 1:37:3 2:1:2 2:2:4"_s;
}

void TestTotals::paging() {
    QFETCH(int, before);
    QFETCH(int, lessons);
    QFETCH(QString, tail);
    // The same paging over the count columns of type 1 and the six text columns.
    for (const Shape shape : {Shape::Counts, Shape::Texts}) {
        // Both builders pad or cut to their own columns, but paging must depend on the row kind
        // and the line alone. Running the same places through both shapes proves that the shape
        // has no say in it.
        auto row = [shape](int bab, const QString& text) {
            return shape == Shape::Counts ? countRow(bab, text, u" 1"_s, blankDays())
                                          : textRow(bab, text, {}, {}, u"1"_s);
        };
        Listing l(shape);
        for (int i = 0; i < before; ++i) l.single(row(1, u"x"_s));
        // `open` is given both headings at once, because it cannot know yet whether the block will
        // cross a page. `follow` writes the second one when a page begins inside the block, so
        // `open` has to come before the block's `follow` calls.
        l.open(row(2, u"o"_s), row(2, u"o (ต่อ)"_s));
        for (int i = 0; i < lessons; ++i) l.follow(row(3, u"l"_s));
        l.follow(row(4, u"t"_s));
        const QString all = places(l);
        // The block's rows are the last ones, so comparing the end of the string is enough, and
        // the rows written before need no listing in the data.
        QCOMPARE(all.mid(all.size() - tail.size()), tail);
        QCOMPARE(l.pageCount(), l.rows().last().n_page);
        // The continuation heading stands only where a page begins inside the block.
        for (const ListingRow& r : l.rows())
            if (rtrim(r.name_subj) == u"o (ต่อ)"_s) QCOMPARE(r.n_line, 1);
        // An owner without periods may stand on line 37.
        Listing single(shape);
        for (int i = 0; i < 37; ++i) single.single(row(1, u"x"_s));
        QCOMPARE(single.rows().last().n_line, 37);
        QCOMPARE(single.pageCount(), 1);
    }
}

void TestTotals::typeOneCounts() {
    // Monday 1, 2 and Wednesday 5 of one subject with one class in three rooms.
    const Record t = withSlots(Owner::Teacher, teacherRow(u"0401"_s, u"3"_s),
                               {{u"101"_s, lesson(u"ค21101"_s, u"ม.1/2"_s, u"222"_s)},
                                {u"102"_s, lesson(u"ค21101"_s, u"ม.1/2"_s, u"333"_s)},
                                {u"305"_s, lesson(u"ค21101"_s, u"ม.1/2"_s, u"111"_s)}});
    // The rooms 222, 333 and 111 differ while subject, class and kind agree. The three slots must
    // fall into one lesson row, since the room takes no part in the grouping.
    Listing l(Shape::Counts);
    typeOneBlock(l, Owner::Teacher, t, 0, {});
    QCOMPARE(places(l), u"1:1:2 1:2:3 1:3:4"_s);
    const ListingRow& row = l.rows()[1];
    // Places in the name column: 11 blanks, the subject from 11, two blanks, the partner from 22,
    // and blanks up to 64. Other tests cut the column at these same offsets.
    QCOMPARE(row.name_subj, pad(QString(11, u' ') + pad(u"ค21101"_s, 9) + u"  "_s + pad(u"ม.1/2"_s, 9), 64));
    QCOMPARE(row.p_sum, u" 3"_s);
    // The array starts with Monday. Slots 101 and 102 make Monday 2 and slot 305 makes Wednesday
    // 1. A day without periods is a dash in a lesson row, while the total row below writes 0 for
    // it.
    const std::array<QString, 7> days{u" 2"_s, u" -"_s, u" 1"_s, u" -"_s, u" -"_s, u" -"_s, u" -"_s};
    QCOMPARE(row.days, days);
    const ListingRow& total = l.rows()[2];
    QCOMPARE(total.name_subj.trimmed(), u"รวม"_s);
    QCOMPARE(total.p_sum, u" 3"_s);
    const std::array<QString, 7> sums{u" 2"_s, u" 0"_s, u" 1"_s, u" 0"_s, u" 0"_s, u" 0"_s, u" 0"_s};
    QCOMPARE(total.days, sums);
    QCOMPARE(l.rows()[0].name_subj.trimmed(), u"0401 นายสมศักดิ์ ใจดี"_s);
}

// The groups of one teacher's week: (subject, class, kind) at day-period codes,
// and the lesson rows expected in listing order as "subject/class/count".
void TestTotals::typeOneGroups_data() {
    // The five parts of a slot are parted by single blanks, so no part may hold a blank itself.
    QTest::addColumn<QStringList>("week");  // "dp subject class room kind"
    QTest::addColumn<QStringList>("rows");
    // Kind belongs to the grouping key. The two kind-7 slots join although their rooms differ,
    // giving 2, while the kind-4 slot with the same subject and class keeps a row of its own. It
    // comes second although it stands earlier in the week.
    QTest::newRow("a lesson and its kind-4 twin: two rows, the lesson first")
        << QStringList{u"101 ค21101 ม.1/2 222 4"_s, u"102 ค21101 ม.1/2 222 7"_s, u"103 ค21101 ม.1/2 333 7"_s}
        << QStringList{u"ค21101/ม.1/2/2"_s, u"ค21101/ม.1/2/1"_s};
    // The class belongs to the grouping key as well: one subject taught to two classes gives two
    // rows of 1 and not one row of 2.
    QTest::newRow("one subject with two classes: two rows")
        << QStringList{u"101 ค21101 ม.1/2 222 7"_s, u"201 ค21101 ม.2/1 222 7"_s}
        << QStringList{u"ค21101/ม.1/2/1"_s, u"ค21101/ม.2/1/1"_s};
    // Period order must not show in the result. The lesson of ม.2/1 stands at 101 but follows that
    // of ม.1/2 from 103, and the kind-5 slot at 104 follows the kind-4 slot at 105. The kind-3
    // slot at 106 gets no row.
    QTest::newRow("lessons ordered by their class group, locks 1, 4, 5 after")
        << QStringList{u"101 ว21101 ม.2/1 222 7"_s, u"102 ก ประชุม 222 1"_s, u"103 ค21101 ม.1/2 222 7"_s,
                       u"104 ข เวร 222 5"_s,        u"105 ง ม.1/2 222 4"_s, u"106 จ อื่น 222 3"_s}
        << QStringList{u"ค21101/ม.1/2/1"_s, u"ว21101/ม.2/1/1"_s, u"ก/ประชุม/1"_s, u"ง/ม.1/2/1"_s, u"ข/เวร/1"_s};
    // The record stores a week total of "9", which is enough to open a block, but the total row
    // adds up the listed groups and therefore shows 0.
    QTest::newRow("no slot of the four kinds: heading and a zero total")
        << QStringList{u"101 จ อื่น 222 3"_s} << QStringList{};
}

void TestTotals::typeOneGroups() {
    QFETCH(QStringList, week);
    QFETCH(QStringList, rows);
    QList<std::pair<QString, QString>> cells;
    for (const QString& s : week) {
        const QStringList p = s.split(u' ');
        cells.append({p[0], lesson(p[1], p[2], p[3], p[4][0])});
    }
    const Record t = withSlots(Owner::Teacher, teacherRow(u"0401"_s, u"9"_s), cells);
    // The keys are padded to 9 because the class is looked up as it stands in the slot text, at
    // full width. An unpadded key would miss, and the expected order by class group would no
    // longer be tested.
    ClassIndex classes{{pad(u"ม.1/2"_s, 9), ClassData{1, 1, u"ม.1"_s, 2}},
                       {pad(u"ม.2/1"_s, 9), ClassData{2, 1, u"ม.2"_s, 1}}};
    Listing l(Shape::Counts);
    typeOneBlock(l, Owner::Teacher, t, 0, classes);
    // Takes the kind-3 rows apart by the name column's offsets, 11 for the subject and 22 for the
    // class. Headings and totals are passed over, so the expected lists name lesson rows alone.
    QStringList got;
    for (const ListingRow& r : l.rows())
        if (r.bab == 3)
            got << r.name_subj.mid(11, 9).trimmed() + u'/' + r.name_subj.mid(22, 9).trimmed() + u'/' +
                       r.p_sum.trimmed();
    QCOMPARE(got, rows);
    // A total must close the block even when no lesson row was written. In that case its sum is
    // checked too, since the list of lesson rows is empty and proves nothing about it.
    QCOMPARE(l.rows().last().bab, 4);
    if (rows.isEmpty()) QCOMPARE(l.rows().last().p_sum, u" 0"_s);
}

void TestTotals::typeOneStoredZeroAndLongText() {
    // A stored "0" with filled slots: one row, no grouping.
    const Record t = withSlots(Owner::Teacher, teacherRow(u"0401"_s, u"0"_s),
                               {{u"101"_s, lesson(u"ค21101"_s, u"ม.1/2"_s, u"222"_s)}});
    // The stored total decides here, not the slots: "0" yields one row of kind 1 although period
    // 101 is filled. A teacher with a null total gets the same single row, with a blank count in
    // place of "0 ". The count column is two wide.
    Listing l(Shape::Counts);
    typeOneBlock(l, Owner::Teacher, t, 0, {});
    typeOneBlock(l, Owner::Teacher, teacherRow(u"0402"_s, QString()), 0, {});
    QCOMPARE(places(l), u"1:1:1 1:2:1"_s);
    QCOMPARE(l.rows()[0].p_sum, u"0 "_s);
    QCOMPARE(l.rows()[1].p_sum, u"  "_s);
    // An owner text of 66 characters is cut at 64, its continuation the same.
    const Record longName =
        teacherRow(u"0403"_s, u"1"_s,
                   {{u"sex"_s, QString(15, u'ก')}, {u"name"_s, QString(20, u'ข')}, {u"surname"_s, QString(25, u'ค')}});
    // The length is 4 for the code, 1 blank, 15 for `sex`, 20 for `name`, 1 blank and 25 for
    // `surname`, which makes 66. The cut at 64 already falls inside the surname, so the
    // continuation mark after it is lost whole and both headings come out alike.
    const QString text = teacherText(longName);
    QCOMPARE(text.size(), 66);
    QCOMPARE(countRow(2, text + u" (ต่อ)"_s, {}, blankDays()).name_subj, text.left(64));
}

void TestTotals::ninetyEightGroupsSpanThreePages() {
    // Fills the whole week, 7 days of 14 periods, with a different subject in each slot, ว100 to
    // ว197. No two slots can join, so the block has the greatest number of groups a week allows.
    QList<std::pair<QString, QString>> cells;
    for (int i = 0; i < 98; ++i)
        cells.append({dayPeriod(i), lesson(u"ว"_s + QString::number(100 + i), u"ม.1/2"_s, u"222"_s)});
    const Record c =
        withSlots(Owner::Class,
                  owner(u"stud"_s, {{u"name_stud"_s, u"1/1"_s}, {u"sumst"_s, u"98"_s}, {u"ruse"_s, u"111"_s}}), cells);
    Listing l(Shape::Counts);
    typeOneBlock(l, Owner::Class, c, 2, {});
    QCOMPARE(l.pageCount(), 3);
    QCOMPARE(l.rows().size(), 1 + 98 + 1 + 2);
    QCOMPARE(places(l).section(u' ', -1), u"3:28:4"_s);
    const QString heading = u"นักเรียน 1/1  ห้องประจำ 111"_s;
    QCOMPARE(l.rows()[0].name_subj.trimmed(), heading);
    // Rows count from 0 and a page has 37 of them, so 37 and 74 are the first rows of pages 2 and
    // 3.
    for (int at : {37, 74}) {
        QCOMPARE(l.rows()[at].n_line, 1);
        QCOMPARE(l.rows()[at].name_subj.trimmed(), heading + u" (ต่อ)"_s);
    }
    // A class group's partner text is the name part.
    QCOMPARE(l.rows()[1].name_subj.mid(22).trimmed(), u"สมศักดิ์"_s);
    // 98 is the fullest week and still fits the two places of the count column. Totals over
    // several teachers can be longer and go into the wider `sum_week`.
    QCOMPARE(l.rows().last().p_sum, u"98"_s);
}

void TestTotals::roomLocksAndWeekTotal() {
    // In a room's slot the second part is the teacher and the third the class or the lock's text,
    // unlike a teacher's slot, where class and room stand there. The three kinds 5, 6 and 1 are
    // chosen to separate what is counted from what is grouped.
    const Record r = withSlots(Owner::Room, owner(u"room"_s, {{u"no_room"_s, u"222"_s}, {u"name_room"_s, u"ม.1/2"_s}}),
                               {{u"101"_s, slotText(u"ค21101"_s, u"0401"_s, u"เวร"_s, u'5', u"สมศักดิ์"_s)},
                                {u"102"_s, slotText(u"ว21101"_s, u"ครูพิเศษ"_s, u"ม.1/2"_s, u'6', u"ครูพิเศษ"_s)},
                                {u"103"_s, slotText(u"ส"_s, u"0401"_s, u"ม.1/2"_s, u'1', u"สมศักดิ์"_s)}});
    // The room record here is given no total of its own; the 3 is counted from its filled slots,
    // whatever their kind.
    QCOMPARE(typeOneWeekTotal(Owner::Room, r), u"3"_s);
    Listing l(Shape::Counts);
    typeOneBlock(l, Owner::Room, r, 0, {});
    QCOMPARE(places(l), u"1:1:2 1:2:3 1:3:3 1:4:4"_s);
    QCOMPARE(l.rows()[0].name_subj.trimmed(), u"ห้อง 222  ห้องของ ม.1/2"_s);
    // A room's row has one part more than a teacher's: subject, class and then the teacher's name
    // from place 33, since 11+9+2+9+2 = 33. With the 13 of the name the text ends at 46.
    QCOMPARE(l.rows()[1].name_subj.left(46),
             QString(11, u' ') + pad(u"ค21101"_s, 9) + u"  "_s + pad(u"เวร"_s, 9) + u"  "_s + pad(u"สมศักดิ์"_s, 13));
    QCOMPARE(l.rows()[2].name_subj.mid(33).trimmed(), u"ครูพิเศษ"_s);
    // The kind-1 slot is counted in the week total, in no group.
    QCOMPARE(l.rows()[3].p_sum, u" 2"_s);
    // A room with no filled slot: one row "0".
    Listing empty(Shape::Counts);
    // The counted week total is "0" here, so the room takes the same way as a teacher whose stored
    // total is "0": a single row and no block.
    typeOneBlock(empty, Owner::Room, owner(u"room"_s, {{u"no_room"_s, u"333"_s}}), 0, {});
    QCOMPARE(places(empty), u"1:1:1"_s);
    QCOMPARE(empty.rows()[0].p_sum, u"0 "_s);
}

void TestTotals::boardLines() {
    QVariantMap v{{u"A11"_s, u"ค21101 (คณิตศาสตร์)"_s},
                  {u"A31"_s, u"ว21101"_s},
                  {u"A32"_s, u"ม.3/1 [2]"_s},
                  {u"A312"_s, u"2"_s},
                  {u"A212"_s, u"12"_s}};
    for (int cell = 2; cell <= 11; ++cell) v.insert(u"A1"_s + QString::number(cell), u"ม.1/%1 [1]"_s.arg(cell - 1));
    for (int cell = 2; cell <= 3; ++cell) v.insert(u"A2"_s + QString::number(cell), u"ม.2/%1 [1]"_s.arg(cell - 1));
    Listing l(Shape::Texts);
    boardBlock(l, teacherRow(u"0401"_s, u"14"_s, v));
    // The board's heading has kind 1, not the 2 of the count listings. A line that runs on is a
    // kind-2 row like the others.
    QCOMPARE(places(l), u"1:1:1 1:2:2 1:3:2 1:4:2 1:5:4"_s);
    QCOMPARE(l.rows()[1].name_subj.trimmed(), u"1) ค21101 (คณิตศาสตร์)"_s);
    // Each class takes 14 places of `desc`, so the tenth begins at 126. The check fails if a cell
    // is dropped or its width changes.
    QCOMPARE(l.rows()[1].desc.mid(14 * 9, 14), pad(u"ม.1/10 [1]"_s, 14));
    // The line that runs on leaves the name column blank and carries the total, 12. The next
    // subject is numbered 3, because the number is that of the board line and not a count of the
    // subjects.
    QCOMPARE(l.rows()[2].name_subj, QString(64, u' '));
    QCOMPARE(l.rows()[2].desc.left(28), pad(u"ม.2/1 [1]"_s, 14) + pad(u"ม.2/2 [1]"_s, 14));
    QCOMPARE(l.rows()[2].sum_week, u"12"_s);
    QCOMPARE(l.rows()[3].name_subj.trimmed(), u"3) ว21101"_s);
    QCOMPARE(l.rows()[4].csum, u"รวม"_s);
    QCOMPARE(l.rows()[4].sum_week, u"14"_s);
    // Locks only: heading, others, total.
    Listing locks(Shape::Texts);
    // The others line comes from `A61` for its text and `A62` for its periods, and it is written
    // although the teacher has no subject line at all.
    boardBlock(locks, teacherRow(u"0402"_s, u"3"_s, {{u"A61"_s, u"ประชุม [3]"_s}, {u"A62"_s, u"3"_s}}));
    QCOMPARE(places(locks), u"1:1:1 1:2:3 1:3:4"_s);
    QCOMPARE(locks.rows()[1].name_subj.trimmed(), u"อื่นๆ"_s);
    QCOMPARE(locks.rows()[1].desc.trimmed(), u"ประชุม [3]"_s);
    // Without periods: one row with "รวม" and the total as stored.
    Listing none(Shape::Texts);
    boardBlock(none, teacherRow(u"0403"_s, u"0"_s));
    QCOMPARE(places(none), u"1:1:1"_s);
    QCOMPARE(none.rows()[0].csum, u"รวม"_s);
    QCOMPARE(none.rows()[0].sum_week, u"0"_s);
}

void TestTotals::condensedGroups_data() {
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("unitText");
    // The text is padded to 15 places, counted in characters with Thai vowel signs and tone marks
    // each taken as one: 7 + 1 + 7 needs no blank, 3 + 1 + 7 needs four. Longer texts are left
    // whole, not cut.
    QTest::newRow("ชั่วโมง is exactly 15") << u"ชั่วโมง"_s << u"ชั่วโมง/สัปดาห์"_s;
    QTest::newRow("คาบ gets 4 blanks") << u"คาบ"_s << u"คาบ/สัปดาห์    "_s;
    QTest::newRow("a long unit stays unpadded") << u"ชั่วโมงเรียน"_s << u"ชั่วโมงเรียน/สัปดาห์"_s;
}

void TestTotals::condensedGroups() {
    QFETCH(QString, unit);
    QFETCH(QString, unitText);
    // The namespace must be written out, because the fetched variable `unitText` hides the
    // function of the same name.
    QCOMPARE(totals::unitText(unit), unitText);
    // Rows T1, T2 and T4 agree in subject, level and count, so they form one group across the lock
    // T3 between them. T5 has the same subject and level but 3 periods, which must start a group
    // of its own.
    QVariantMap v{{u"T1"_s, tRow(u"ค21101"_s, u"ม.1/1"_s, u"2"_s, u'7', u"ม.1"_s, 1)},
                  {u"T2"_s, tRow(u"ค21101"_s, u"ม.1/2"_s, u"2"_s, u'7', u"ม.1"_s, 2)},
                  {u"T3"_s, tRow(u"ประชุม"_s, u"เวร"_s, u"1"_s, u'1', QString(), 0)},
                  {u"T4"_s, tRow(u"ค21101"_s, u"ม.1/3"_s, u"2"_s, u'7', u"ม.1"_s, 3)},
                  {u"T5"_s, tRow(u"ค21101"_s, u"ม.1/4"_s, u"3"_s, u'7', u"ม.1"_s, 4)},
                  {u"T24"_s, tRow(u"อื่น"_s, QString(), u"4"_s, u'8', QString(), 0)},
                  {u"A61"_s, u"ประชุม [1]"_s},
                  {u"A62"_s, u"1"_s}};
    Listing l(Shape::Texts);
    condensedBlock(l, teacherRow(u"0401"_s, u"14"_s, v), unit);
    // Two group lines, the others line and the total follow the heading. T3 and T24 add no group
    // line: the lock is shown through `A61`, and the kind-8 row gets no line of its own.
    QCOMPARE(places(l), u"1:1:1 1:2:2 1:3:2 1:4:3 1:5:4"_s);
    QCOMPARE(l.rows()[1].name_subj, pad(QString(10, u' ') + u"1) "_s + pad(u"ค21101"_s, 9), 64));
    QCOMPARE(l.rows()[1].desc.trimmed(), (u"ระดับ ม.1 จำนวน 2  "_s + unitText + u" ห้อง 1,2,3"_s));
    // The group's total is the periods times its classes: 2 for each of sections 1, 2 and 3 makes
    // 6, while the text still says 2. The second group has section 4 alone and keeps 3.
    QCOMPARE(l.rows()[1].sum_week, u"6"_s);
    QVERIFY(l.rows()[2].desc.trimmed().endsWith(u" จำนวน 3  "_s + unitText + u" ห้อง 4"_s));
    QCOMPARE(l.rows()[2].sum_week, u"3"_s);
    // The total is the teacher's 14. The lines above it show 6 + 3 + 1 = 10, and the remaining 4
    // are those of the kind-8 row T24, so the total must not be taken from the printed lines.
    QCOMPARE(l.rows()[4].sum_week, u"14"_s);
}

void TestTotals::classSubjects_data() {
    // An empty `expected` leaves the places unchecked for that row; an empty `others` is a real
    // expectation, namely that no others line exists.
    QTest::addColumn<QStringList>("summary");  // S1.. as "subject teacher count kind"
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("others");  // desc / sum_week of the others line, "" for none
    // The others line is still written when no lock is found, with no text and a 0, as long as the
    // 24 summary rows are not all arranged.
    QTest::newRow("no locks: an empty others line with 0")
        << QStringList{u"ค21101 0401 2 7"_s, u"ว99999 0401 1 7"_s} << u"1:1:1 1:2:2 1:3:2 1:4:3 1:5:4"_s << u"/0"_s;
    QStringList all;
    for (int i = 0; i < 24; ++i) all << u"ค21101 0401 1 7"_s;
    QTest::newRow("all 24 arranged: no others line") << all << QString() << QString();
    // 22 arranged rows, then a lock in S23 and the kind-8 row in S24. The others line shows the
    // lock's 2 periods; the 5 periods of S24 must not be added to them.
    QStringList overflow = all.mid(0, 22);
    overflow << u"ลูกเสือ ครูพิเศษ 2 2"_s << u"อื่น - 5 8"_s;
    QTest::newRow("overflow row S24 counts in no line") << overflow << QString() << u"ลูกเสือ [2]/2"_s;
}

void TestTotals::classSubjects() {
    QFETCH(QStringList, summary);
    QFETCH(QString, expected);
    QFETCH(QString, others);
    QVariantMap v{{u"name_stud"_s, u"1/1"_s}, {u"sumst"_s, u"24"_s}, {u"ruse"_s, u"111"_s}, {u"n_color"_s, u"แดง"_s}};
    for (int i = 0; i < summary.size(); ++i) {
        const QStringList p = summary[i].split(u' ');
        v.insert(u"S"_s + QString::number(i + 1), sRow(p[0], p[1], p[2], p[3][0]));
    }
    // The two lookups have different keys: subjects go by the code padded to 9, teachers by the
    // bare code. ว99999 is left out on purpose, so the second row of the first case meets a
    // subject without a name.
    Lookups lookups;
    lookups.subjectNames.insert(pad(u"ค21101"_s, 9), pad(u"คณิตศาสตร์"_s, 20));
    lookups.teachers.insert(u"0401"_s, teacherOfLine(teacherRow(u"0401"_s, u"1"_s)));
    Listing l(Shape::Texts);
    classSubjectsBlock(l, owner(u"stud"_s, v), 0, lookups);
    if (!expected.isEmpty()) QCOMPARE(places(l), expected);
    QCOMPARE(l.rows()[0].name_subj.trimmed(), u"ชั้น ม. 1/1"_s);
    QCOMPARE(l.rows()[0].desc.trimmed(), u"ห้องเรียนประจำ 111  คณะสี แดง"_s);
    QCOMPARE(l.rows()[1].name_subj.trimmed(), u"1) ค21101"_s);
    QCOMPARE(l.rows()[1].desc.trimmed(), u"ชื่อรายวิชา คณิตศาสตร์  ผู้สอน  0401  นายสมศักดิ์ ใจดี"_s);
    // A missing subject leaves the whole details text empty, the teacher's part too, although 0401
    // is known. The row itself stays in the listing.
    if (summary.size() == 2) QCOMPARE(l.rows()[2].desc.trimmed(), QString());  // a subject not found
    // Looks for the others line by its kind and not by its place, as its place shifts with the
    // number of subjects. The flag then also proves its absence in the case where it must not
    // appear.
    bool found = false;
    for (const ListingRow& r : l.rows())
        if (r.bab == 3) {
            found = true;
            QCOMPARE(r.desc.trimmed() + u'/' + r.sum_week, others);
        }
    QCOMPARE(found, !others.isEmpty());
    QCOMPARE(l.rows().last().sum_week, u"24"_s);
    // A continuation heading of a class group repeats its details.
    const int at = 37;
    if (l.rows().size() > at) {
        QCOMPARE(l.rows()[at].name_subj.trimmed(), u"ชั้น ม. 1/1 (ต่อ)"_s);
        QCOMPARE(l.rows()[at].desc, l.rows()[0].desc);
    }
}

void TestTotals::subjectTotals_data() {
    QTest::addColumn<QStringList>("week");   // "teacher dp class kind"
    QTest::addColumn<QStringList>("lines");  // "desc|run", then the total
    // The three slots carry the subject's code, but kinds 1, 4 and 5 do not count as its lessons.
    // What remains is the same single row as for a subject nobody teaches.
    QTest::newRow("locks only: one row, รวม 0")
        << QStringList{u"0401 101 ประชุม 1"_s, u"0401 102 ม.1/2 4"_s, u"0401 103 เวร 5"_s} << QStringList{};
    // Lines are grouped by class and then teacher, so 0401 appears twice with 0502 between.
    // Periods 714 and 701 lie on day 7 and must be counted; without them the total would be 2 and
    // not 4.
    QTest::newRow("one teacher with two classes, another with one, day 7 counts")
        << QStringList{u"0401 101 ม.1/2 7"_s, u"0401 714 ม.1/2 7"_s, u"0401 701 ม.2/1 7"_s, u"0502 102 ม.1/2 7"_s}
        << QStringList{u"ชั้น ม. ม.1/2  ผู้สอน  0401 นายสมศักดิ์ ใจดี|2"_s, u"ชั้น ม. ม.1/2  ผู้สอน  0502 นายสมศักดิ์ ใจดี|1"_s,
                       u"ชั้น ม. ม.2/1  ผู้สอน  0401 นายสมศักดิ์ ใจดี|1"_s, u"4"_s};
    // One teacher has at most 98 periods, so a total of three digits needs a second one: 98 + 10 =
    // 108.
    QStringList many;
    for (int i = 0; i < 98; ++i) many << u"0401 "_s + dayPeriod(i) + u" ม.1/2 7"_s;
    for (int i = 0; i < 10; ++i) many << u"0502 "_s + dayPeriod(i) + u" ม.1/2 7"_s;
    QTest::newRow("a total over 99") << many
                                     << QStringList{u"ชั้น ม. ม.1/2  ผู้สอน  0401 นายสมศักดิ์ ใจดี|98"_s,
                                                    u"ชั้น ม. ม.1/2  ผู้สอน  0502 นายสมศักดิ์ ใจดี|10"_s, u"108"_s};
}

void TestTotals::subjectTotals() {
    QFETCH(QStringList, week);
    QFETCH(QStringList, lines);
    QMap<QString, Record> teachers;
    for (const QString& s : week) {
        const QStringList p = s.split(u' ');
        // A teacher's record is made at the first slot that names the code, and later slots are
        // added to it. Making it anew for each slot would lose the slots set before.
        if (!teachers.contains(p[0])) teachers.insert(p[0], teacherRow(p[0], u"1"_s));
        teachers[p[0]].set(u"T"_s + p[1], lesson(u"ค21101"_s, p[2], u"222"_s, p[3][0]));
    }
    const Record subj = owner(u"subj"_s, {{u"subject"_s, u"ค21101"_s}, {u"namesubj"_s, u"คณิตศาสตร์"_s}});
    Listing l(Shape::Texts);
    // `subjectPeriods` first collects the subject's lessons from the teachers' slots, and
    // `subjectBlock` then writes the lines from that result. The subject's own record supplies
    // just the code and the name.
    subjectBlock(l, subj, subjectPeriods(teachers.values(), u"ค21101"_s), 0);
    if (lines.isEmpty()) {
        QCOMPARE(places(l), u"1:1:3"_s);
        QCOMPARE(l.rows()[0].csum + l.rows()[0].sum_week, u"รวม0"_s);
        QCOMPARE(l.rows()[0].desc.trimmed(), u"ชื่อรายวิชา คณิตศาสตร์"_s);
        return;
    }
    QStringList got;
    // Leaves out the heading and the total, the first and last of the rows. The total is appended
    // afterwards, so the last entry of `lines` is a bare number without text.
    for (const ListingRow& r : l.rows().mid(1, l.rows().size() - 2)) got << r.desc.trimmed() + u'|' + r.sum_week;
    got << l.rows().last().sum_week;
    QCOMPARE(got, lines);
    QCOMPARE(l.rows()[0].name_subj.trimmed(), u"ค21101"_s);
}

// Five pages of single rows; the press of the page in the spinner or all.
void TestTotals::pressPages_data() {
    QTest::addColumn<int>("spinner");
    QTest::addColumn<bool>("all");
    QTest::addColumn<int>("footerMode");
    QTest::addColumn<QString>("pages");  // "page:rows:footer"
    // Footer mode 2 looks at the last page of the listing, not of the press: page 3 pressed alone
    // has no footer, page 5 has one. Mode 1 puts it on page 1 as well.
    QTest::newRow("page 3 of 5, footer on the last only") << 3 << false << 2 << u"3:37:0"_s;
    QTest::newRow("page 5 of 5, footer on the last only") << 5 << false << 2 << u"5:1:1"_s;
    // The listing has 5 pages, so 9 names none of them. The press falls back to page 1 instead of
    // printing nothing.
    QTest::newRow("spinner out of range prints page 1") << 9 << false << 1 << u"1:37:1"_s;
    QTest::newRow("all pages, stored footer 0: last page only")
        << 2 << true << 0 << u"1:37:0 2:37:0 3:37:0 4:37:0 5:1:1"_s;
}

void TestTotals::pressPages() {
    QFETCH(int, spinner);
    QFETCH(bool, all);
    QFETCH(int, footerMode);
    QFETCH(QString, pages);
    Listing l(Shape::Counts);
    // Four full pages and one row more give 149 rows, so the fifth page has a single row. This
    // makes the last page recognisable by its row count.
    for (int i = 0; i < 4 * 37 + 1; ++i) l.single(countRow(1, u"x"_s, u"0"_s, blankDays()));
    // The values are given by position. The last three are numbers of the same type, emblem,
    // footer mode and page in the spinner, so a swap would compile without complaint.
    PressInput in{u"  โรงเรียน  "_s, u"หัว 2 "_s, u"ภาคเรียนที่ 1"_s, u"  ท้าย 1"_s, QString(), QString(), all, true, 1,
                  footerMode,       spinner};
    // The test slot has the same name as the function under test, and inside the class the slot
    // would be found first, so the namespace is needed.
    const Press press = totals::pressPages(l, Family::Frest5, in, QString());
    QStringList got;
    for (const PressPage& p : press.pages)
        got << u"%1:%2:%3"_s.arg(p.page).arg(p.rows.size()).arg(p.dta.value(18).toBool() ? 1 : 0);
    QCOMPARE(got.join(u' '), pages);
    const PressPage& first = press.pages.first();
    QCOMPARE(first.dta.value(2).toInt(), 2);
    // The headers lose their blanks on both sides, while the footer keeps those in front, where
    // they place the text on the line.
    QCOMPARE(first.dta.value(9).toString(), u"โรงเรียน"_s);
    QCOMPARE(first.dta.value(10).toString(), u"หัว 2"_s);
    QCOMPARE(first.dta.value(12).toString(), u"  ท้าย 1"_s);
    // The page text counts the pages of the whole listing, so page 3 pressed alone still reads as
    // 3 of 5.
    QCOMPARE(first.dta.value(15).toString(), pageText(first.page, 5));
    QCOMPARE(first.dta.value(16).toInt(), 1);
    QCOMPARE(first.dta.value(17).toInt(), 1);
    QVERIFY(!press.emblemMissing);
    QCOMPARE(pageText(12, 13), u"หน้า  12/13"_s);
    // The school's emblem without its file: 5 passed and told; 0 passed as it is.
    in.emblem = 4;
    // Emblem 4 needs a picture file. When it cannot be had, 5 goes to the layout instead and
    // `emblemMissing` tells the caller, while the pages are still made.
    const Press missing = totals::pressPages(l, Family::Frete7, in, u"/nowhere/emblem.png"_s);
    QVERIFY(missing.emblemMissing);
    QCOMPARE(missing.pages.first().dta.value(17).toInt(), 5);
    // Key 2 is set for the family pressed above but must be absent for this one, so the test asks
    // for the key itself and not for its value, which would read as 0 either way.
    QVERIFY(!missing.pages.first().dta.contains(2));
    // A folder at the emblem's path is no picture either.
    const Press folder = totals::pressPages(l, Family::Frete7, in, QDir::tempPath());
    QVERIFY(folder.emblemMissing);
    QCOMPARE(folder.pages.first().dta.value(17).toInt(), 5);
    in.emblem = 0;
    QCOMPARE(totals::pressPages(l, Family::Frete7, in, {}).pages.first().dta.value(17).toInt(), 0);
    // An empty listing has nothing to press.
    QVERIFY(totals::pressPages(Listing(Shape::Texts), Family::Frete7, in, {}).pages.isEmpty());
}

void TestTotals::exportSheetHasTheColumnsAndNoKind() {
    Listing counts(Shape::Counts);
    typeOneBlock(counts, Owner::Teacher,
                 withSlots(Owner::Teacher, teacherRow(u"0401"_s, u"1"_s),
                           {{u"101"_s, lesson(u"ค21101"_s, u"ม.1/2"_s, u"222"_s)}}),
                 0, {});
    QTemporaryDir dir;
    const QString file = dir.filePath(u"T_PERIOD_SUM_1.xlsx"_s);
    // The sheet goes through a real file and back, so the test covers the order of the columns as
    // well as what the cells hold once written.
    writeXlsx(file, u"T_PERIOD_SUM_1"_s, counts.exportSheet());
    const QList<QVariantList> back = readXlsx(file);
    // The column names come first, then the heading, the lesson and the total. Index 2 is
    // therefore the lesson row, and its cells 2 and 4 are the name and Monday.
    QCOMPARE(back.size(), 4);
    QStringList head;
    for (const QVariant& v : back[0]) head << v.toString();
    // The parentheses around the list are needed: the macro would otherwise take the commas
    // between the braces as the ends of its arguments.
    QCOMPARE(head, (QStringList{u"n_page"_s, u"n_line"_s, u"name_subj"_s, u"p_sum"_s, u"mon"_s, u"tue"_s, u"wed"_s,
                                u"thu"_s, u"fri"_s, u"sat"_s, u"sun"_s}));
    QCOMPARE(back[2][2].toString().trimmed(), u"ค21101     ม.1/2"_s);
    QCOMPARE(back[2][4].toString().trimmed(), u"1"_s);
    QCOMPARE(Listing(Shape::Texts).exportSheet().fields,
             (QStringList{u"n_page"_s, u"n_line"_s, u"name_subj"_s, u"desc"_s, u"csum"_s, u"sum_week"_s}));
}

void TestTotals::settingsSeededSavedAndLoaded() {
    test::InstalledFolder folder(test::schoolSettings());
    QVERIFY(folder.isValid());
    auto data = folder.openData();
    for (Family f : allFamilies()) {
        // A new data folder: one page, page numbers, the school's emblem, footer on every page.
        QCOMPARE(loadSettings(*data, f), (TotalsSettings{QString(), QString(), QString(), QString(), 0, 1, 4, 1}));
    }
    QCOMPARE(settingsFields(Family::Fresubj7).last(), u"p_subj_10"_s);
    QCOMPARE(settingsFields(Family::Frete5).first(), u"p_sumte1_2"_s);
    // The values differ from the seeded ones in each number, so a field that is not saved shows
    // up. In order they are all pages, page numbers off, no emblem and footer mode 2.
    const TotalsSettings typed{u"  ฝ่ายวิชาการ  "_s, u"   ลงชื่อ"_s, u"ข"_s, QString(), 1, 0, 0, 2};
    saveSettings(*data, Family::Frest7, typed);
    // A second connection reads the settings back, which proves that they reached the database and
    // do not just live on in the first one.
    auto other = folder.openData();
    TotalsSettings stored = typed;
    // The header is trimmed on saving, the footer keeps its leading blanks. They are the one
    // difference between what was typed and what comes back.
    stored.header2 = u"ฝ่ายวิชาการ"_s;
    QCOMPARE(loadSettings(*other, Family::Frest7), stored);
    QCOMPARE(loadSettings(*other, Family::Frete7).emblem, 4);  // another family untouched
}

void TestTotals::buildReadsMarkedOwnersOnly() {
    test::InstalledFolder folder(test::schoolSettings());
    QVERIFY(folder.isValid());
    auto data = folder.openData();
    test::writeSmallSchool(*data);
    test::placeLesson(*data, u"0401"_s, u"สมศักดิ์"_s, u"ม.1/2"_s, u"222"_s, u"101"_s, u"ค21101"_s);
    // The mark column `get5` belongs to this printout. The total is set to "1" along with it
    // because the block depends on the stored total, and the placed lesson should appear under a
    // heading.
    test::putRow(*data, u"teach"_s, u"0401"_s, {{u"get5"_s, u"#"_s}, {u"sumte"_s, u"1"_s}});
    test::putRow(*data, u"teach"_s, u"0502"_s, {{u"get5"_s, u"#"_s}});
    const Listing l = buildListing(*data, Family::Frete5);
    QCOMPARE(places(l), u"1:1:2 1:2:3 1:3:4 1:4:1"_s);
    QCOMPARE(l.rows()[0].name_subj.left(4), u"0401"_s);
    QCOMPARE(l.rows()[3].name_subj.left(4), u"0502"_s);
    // A shorter second build shows only its own rows.
    test::putRow(*data, u"teach"_s, u"0401"_s, {{u"get5"_s, u" "_s}});
    QCOMPARE(places(buildListing(*data, Family::Frete5)), u"1:1:1"_s);
    // The per-subject totals count the placed lesson.
    test::putRow(*data, u"subj"_s, u"ค21101"_s, {{u"get"_s, u"#"_s}});
    const Listing subjects = buildListing(*data, Family::Fresubj7);
    QCOMPARE(places(subjects), u"1:1:1 1:2:2 1:3:4"_s);
    QCOMPARE(subjects.rows()[2].sum_week, u"1"_s);
}

// The listing table of this computer: a subject's total over 99 stands in
// `sum_week` whole, and a shorter second build leaves the rows past it
// deleted, so that the pages and the export read only its own rows.
void TestTotals::storedListingHoldsTheLastBuildOnly() {
    test::InstalledFolder folder(test::schoolSettings());
    QVERIFY(folder.isValid());
    auto data = folder.openData();
    auto local = folder.openLocal();
    test::writeSmallSchool(*data);
    // Teacher 0401 gets all 98 periods with one class and 0502 two with another. That makes a
    // total of exactly 100, the smallest with three digits.
    QVariantMap week, two;
    for (int d = 1; d <= 7; ++d)
        for (int p = 1; p <= 14; ++p)
            week.insert(u"T"_s + dayPeriodCode(d, p), lesson(u"ค21101"_s, u"ม.1/2"_s, u"222"_s));
    two.insert(u"T101"_s, lesson(u"ค21101"_s, u"ม.2/1"_s, u"222"_s));
    two.insert(u"T102"_s, lesson(u"ค21101"_s, u"ม.2/1"_s, u"222"_s));
    test::putRow(*data, u"teach"_s, u"0401"_s, week);
    test::putRow(*data, u"teach"_s, u"0502"_s, two);
    {
        // The forty subjects are written in one transaction, and the inner scope closes it before
        // the next calls use the same connection. `append` starts a row and `write` stores it, so
        // both belong inside the loop.
        WriteTransaction w(*data);
        Table subj(*data, u"subj"_s);
        for (int i = 1; i <= 40; ++i) {
            subj.append({{u"subject"_s, u"S%1"_s.arg(i, 4, 10, QChar(u'0'))}, {u"get"_s, u"#"_s}});
            subj.write();
        }
        w.commit();
    }
    test::putRow(*data, u"subj"_s, u"ค21101"_s, {{u"get"_s, u"#"_s}});
    // Forty subjects without lessons give one row each and ค21101 gives four: heading, two classes
    // and total. The 44 rows run over onto a second page.
    const Listing longer = buildListing(*data, Family::Fresubj7);
    storeListing(*local, Family::Fresubj7, longer);
    QCOMPARE(storedListing(*local, Family::Fresubj7).rows(), longer.rows());
    QCOMPARE(storedListing(*local, Family::Fresubj7).pageCount(), 2);

    // The forty codes run from S0001 to S0040, so the pattern takes the mark from all of them and
    // leaves ค21101 marked.
    data->exec(u"UPDATE subj SET get = ' ' WHERE subject LIKE 'S0%'"_s);
    const Listing shorter = buildListing(*data, Family::Fresubj7);
    QCOMPARE(places(shorter), u"1:1:1 1:2:2 1:3:2 1:4:4"_s);
    storeListing(*local, Family::Fresubj7, shorter);
    Table table(*local, u"srup_subj"_s);
    // `count` passes over rows marked as deleted, so it gives 4 while the table still holds 44.
    // The plain query further down sees them all.
    QCOMPARE(table.count(), 4);
    table.last();
    QCOMPARE(table.text(u"sum_week"_s), u"100  "_s);
    const auto count = [&](const QString& where) {
        QSqlQuery q = local->exec(u"SELECT COUNT(*) FROM srup_subj"_s + where);
        q.next();
        return q.value(0).toInt();
    };
    // The shorter build writes over the first rows and marks the rest. No row is removed from the
    // table, hence the full 44, of which 40 carry the deleted mark.
    QCOMPARE(count(QString()), int(longer.rows().size()));
    QCOMPARE(count(u" WHERE "_s + QString::fromLatin1(kDeletedColumn) + u" = 1"_s),
             int(longer.rows().size() - shorter.rows().size()));
    const Listing stored = storedListing(*local, Family::Fresubj7);
    QCOMPARE(stored.rows(), shorter.rows());
    // The table's own text is padded to the field, "100  ", but the listing read from it has the
    // blanks taken off. Comparisons with a freshly built listing depend on this.
    QCOMPARE(stored.rows().last().sum_week, u"100"_s);
    PressInput all;
    all.allPages = true;
    const Press press = totals::pressPages(stored, Family::Fresubj7, all, {});
    QCOMPARE(press.pages.size(), 1);
    QCOMPARE(press.pages[0].rows.size(), 4);
    QCOMPARE(stored.exportSheet().rows.size(), 4);
    // A type-1 build of its own table leaves the subject listing as it is.
    storeListing(*local, Family::Frete5, buildListing(*data, Family::Frete5));
    QCOMPARE(storedListing(*local, Family::Fresubj7).rows(), shorter.rows());
}

// The listing a build keeps, mostly without reading it back, must be the
// table's own rows: texts cut at their fields' widths (Thai with its marks,
// a pair of surrogates split by the cut, a lone half), the short texts
// without the blanks after them, whatever the width of what was given.
void TestTotals::listingAsStoredIsWhatTheTableGivesBack_data() {
    QTest::addColumn<int>("family");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("desc");
    QTest::addColumn<QString>("total");
    // One character outside the basic plane takes two units in a QString. Widths are counted in
    // units, so a cut can fall between its halves.
    const QString pair = u"\U0001F600"_s;
    QString thai;
    while (thai.size() < 160) thai += u"สมศักดิ์ ใจดี "_s;
    const auto counts = int(Family::Frete5), subjects = int(Family::Fresubj7), texts = int(Family::Frete7);
    QTest::newRow("counts: Thai past the width") << counts << thai << QString() << u" 3"_s;
    // 63 units and the pair make 65. The cut at 64 keeps the first half alone, and the listing
    // kept in memory must hold the same thing as the table does after the write.
    QTest::newRow("counts: a pair split at the width") << counts << QString(63, u'ก') + pair << QString() << u"12"_s;
    QTest::newRow("counts: a pair within, a lone half")
        << counts << u"ก"_s + pair + u"ข"_s + pair.left(1) + u"ค"_s << QString() << u"7"_s;
    QTest::newRow("subjects: Thai past both widths") << subjects << thai << thai << u"100  "_s;
    // The same split in both columns at once: 63 + 2 against 64 for the name and 149 + 2 against
    // 150 for the details. The total of six digits is longer than its field and is cut too.
    QTest::newRow("subjects: pairs split at both widths")
        << subjects << QString(63, u'ก') + pair << QString(149, u'ข') + pair + u"ค"_s << u"123456"_s;
    QTest::newRow("totals: a lone low half, blanks before the total")
        << texts << pair.right(1) + u"ค  "_s << u"ข"_s + pair.right(1) << u"  7"_s;
    // Null texts must come back equal as well, which covers columns where nothing was given.
    QTest::newRow("totals: empty") << texts << QString() << QString() << QString();
}

void TestTotals::listingAsStoredIsWhatTheTableGivesBack() {
    QFETCH(int, family);
    QFETCH(QString, name);
    QFETCH(QString, desc);
    QFETCH(QString, total);
    const Family f = Family(family);
    const Shape shape = familyInfo(f).shape;
    test::InstalledFolder folder(test::schoolSettings());
    QVERIFY(folder.isValid());
    auto local = folder.openLocal();
    Listing listing(shape);
    // One row as given, uncut, and one as the row builders make it.
    ListingRow given;
    given.bab = 3;
    given.name_subj = name;
    if (shape == Shape::Counts) {
        given.p_sum = total;
        given.days = blankDays();
        // Puts the total's text into one of the day columns too, so that they are tested with
        // something other than the blank text.
        given.days[2] = total;
        listing.single(given);
        listing.single(countRow(4, name, total, blankDays()));
    } else {
        given.desc = desc;
        given.csum = u"รวม "_s;
        given.sum_week = total;
        listing.single(given);
        listing.single(textRow(4, name, desc, QString(), total));
    }
    // `keepListing` stores the rows and answers with the listing as it should now stand, while
    // `storedListing` reads the table itself. The print page goes on with the first, so a
    // difference between them would show on paper after the next load.
    const Listing kept = keepListing(*local, f, listing);
    const Listing stored = storedListing(*local, f);
    // Without this count, two empty listings would also compare equal.
    QCOMPARE(stored.rows().size(), 2);
    QCOMPARE(kept.rows(), stored.rows());
}

// The listing of the print page's entry, built on a small school with every
// owner marked, is the listing its table then holds.
void TestTotals::rebuildAnswersTheStoredListing_data() {
    QTest::addColumn<int>("family");
    for (Family f : allFamilies()) QTest::newRow(qPrintable(familyInfo(f).screen)) << int(f);
}

void TestTotals::rebuildAnswersTheStoredListing() {
    QFETCH(int, family);
    const Family f = Family(family);
    const FamilyInfo& info = familyInfo(f);
    test::InstalledFolder folder(test::schoolSettings());
    QVERIFY(folder.isValid());
    auto data = folder.openData();
    auto local = folder.openLocal();
    test::writeSmallSchool(*data);
    test::placeLesson(*data, u"0401"_s, u"สมศักดิ์"_s, u"ม.1/2"_s, u"222"_s, u"101"_s, u"ค21101"_s);
    test::placeLesson(*data, u"0401"_s, u"สมศักดิ์"_s, u"ม.1/2"_s, u"222"_s, u"102"_s, u"ค21101"_s);
    // There is no condition, so every owner in the table is marked. Table and mark column come
    // from the family's own entry, which lets one test serve all families.
    data->exec(u"UPDATE %1 SET %2 = '#'"_s.arg(info.table, info.mark));
    // A longer listing stored before: its rows past the new one stay deleted.
    Listing earlier(info.shape);
    // Fifty rows, more than a page, are meant to outnumber what the small school yields, so that
    // the rebuild has old rows to put away.
    for (int i = 0; i < 50; ++i)
        earlier.single(info.shape == Shape::Counts ? countRow(1, u"ก"_s, u"1"_s, blankDays())
                                                   : textRow(1, u"ก"_s, u"ข"_s, u"รวม"_s, u"1"_s));
    storeListing(*local, f, earlier);
    const Listing built = rebuildListing(*data, *local, f);
    // An empty listing would match an empty table, so the comparison below counts only if
    // something was built.
    QVERIFY(built.pageCount() > 0);
    QCOMPARE(built.rows(), storedListing(*local, f).rows());
}

// Another computer's write of a teacher is refused while a build reads: the
// listing shows one state of the table.
void TestTotals::otherWritersWaitForABuild() {
    test::InstalledFolder folder(test::schoolSettings());
    QVERIFY(folder.isValid());
    auto data = folder.openData();
    test::writeSmallSchool(*data);
    test::putRow(*data, u"teach"_s, u"0401"_s, {{u"get6"_s, u"#"_s}, {u"sumte"_s, u"0"_s}});
    auto other = folder.openData();
    QList<bool> granted;
    // The function passed in is called while the build still reads. It must try once and not wait:
    // the build goes on only after it returns, so waiting for the build's end here would never
    // finish.
    const Listing l = buildListing(*data, Family::Frete7, [&] {
        WriteTransaction w(*other, WriteTransaction::Mode::TryOnce);
        granted << w.granted();
    });
    // One entry means one call, for the one marked teacher, and false means the write was refused.
    // The total "0" keeps the listing to a single row.
    QCOMPARE(granted, QList<bool>{false});
    QCOMPARE(places(l), u"1:1:1"_s);
    // The refusal must end with the build. If the build left its transaction open, this second try
    // would fail too.
    WriteTransaction after(*other, WriteTransaction::Mode::TryOnce);
    QVERIFY(after.granted());
}

// Each layout over a small listing of its printout: the page as painted.
void TestTotals::layoutDumps_data() {
    QTest::addColumn<int>("family");
    for (Family f : {Family::Frete5, Family::Frest5, Family::Frete7, Family::Frete8, Family::Frest7, Family::Fresubj7})
        QTest::newRow(qPrintable(familyInfo(f).screen)) << int(f);
}

void TestTotals::layoutDumps() {
    QFETCH(int, family);
    const Family f = Family(family);
    const FamilyInfo& info = familyInfo(f);
    Listing l(info.shape);
    // Shared by the cases that work from slots. The kind-1 slot gives the count listing a lock
    // row, while the subject totals must leave it out and count 2 periods of ค21101.
    const Record t = withSlots(Owner::Teacher, teacherRow(u"0401"_s, u"3"_s),
                               {{u"101"_s, lesson(u"ค21101"_s, u"ม.1/2"_s, u"222"_s)},
                                {u"305"_s, lesson(u"ค21101"_s, u"ม.1/2"_s, u"111"_s)},
                                {u"102"_s, lesson(u"ประชุม"_s, u"เวร"_s, u"222"_s, u'1')}});
    switch (f) {
        case Family::Frete5:
            typeOneBlock(l, Owner::Teacher, t, 0, {});
            break;
        case Family::Frest5:
            typeOneBlock(l, Owner::Class,
                         withSlots(Owner::Class, owner(u"stud"_s, {{u"name_stud"_s, u"ม.1/2"_s}, {u"sumst"_s, u"1"_s}}),
                                   {{u"101"_s, slotText(u"ค21101"_s, u"0401"_s, u"222"_s, u'7', u"สมศักดิ์"_s)}}),
                         0, {});
            break;
        case Family::Frete7:
            boardBlock(l, teacherRow(u"0401"_s, u"5"_s,
                                     {{u"A11"_s, u"ค21101 (คณิตศาสตร์)"_s},
                                      {u"A12"_s, u"ม.1/1 [2]"_s},
                                      {u"A13"_s, u"ม.1/2 [2]"_s},
                                      {u"A112"_s, u"4"_s},
                                      {u"A61"_s, u"ประชุม [1]"_s},
                                      {u"A62"_s, u"1"_s}}));
            break;
        case Family::Frete8:
            condensedBlock(l,
                           teacherRow(u"0401"_s, u"4"_s,
                                      {{u"T1"_s, tRow(u"ค21101"_s, u"ม.1/1"_s, u"2"_s, u'7', u"ม.1"_s, 1)},
                                       {u"T2"_s, tRow(u"ค21101"_s, u"ม.1/2"_s, u"2"_s, u'7', u"ม.1"_s, 2)}}),
                           u"ชั่วโมง"_s);
            break;
        // The braces give `lookups` a scope of its own; without them the jump to `default` would
        // cross its initialisation, which C++ does not allow.
        case Family::Frest7: {
            Lookups lookups;
            lookups.subjectNames.insert(pad(u"ค21101"_s, 9), pad(u"คณิตศาสตร์"_s, 20));
            classSubjectsBlock(l,
                               owner(u"stud"_s, {{u"name_stud"_s, u"1/1"_s},
                                                 {u"sumst"_s, u"3"_s},
                                                 {u"ruse"_s, u"111"_s},
                                                 {u"S1"_s, sRow(u"ค21101"_s, u"0401"_s, u"2"_s, u'7')},
                                                 {u"S2"_s, sRow(u"ลูกเสือ"_s, u"ครูพิเศษ"_s, u"1"_s, u'2')}}),
                               0, lookups);
            break;
        }
        default:
            // Serves the subject totals. One subject with lessons and one without show both forms
            // on a single page: the block and the lone row with 0.
            subjectBlock(l, owner(u"subj"_s, {{u"subject"_s, u"ค21101"_s}, {u"namesubj"_s, u"คณิตศาสตร์"_s}}),
                         subjectPeriods({t}, u"ค21101"_s), 0);
            subjectBlock(l, owner(u"subj"_s, {{u"subject"_s, u"ว21101"_s}}), {}, 0);
            break;
    }
    // By position: not all pages, page numbers on, emblem 5, footer mode 1 and page 1. Emblem 5
    // needs no picture, so the dump does not depend on a file, and the empty path does no harm.
    const PressInput in{u"โรงเรียนทดสอบ"_s,
                        u"ฝ่ายวิชาการ"_s,
                        u"ภาคเรียนที่ 1  ปีการศึกษา 2569"_s,
                        u"ลงชื่อ"_s,
                        QString(),
                        QString(),
                        false,
                        true,
                        5,
                        1,
                        1};
    const Press press = totals::pressPages(l, f, in, {});
    // The dump is compared for one page, so the sample listing of each printout has to stay within
    // 37 lines.
    QCOMPARE(press.pages.size(), 1);
    ReportData data;
    data.rows = press.pages.first().rows;
    data.dta = press.pages.first().dta;
    // Makes one report for each pressed page, with the layouts read from the source folder whose
    // path the build defines. The rows must reach the report unchanged.
    const QList<Report> reports = pressReports(press, f, {}, QStringLiteral(ORDAVIA_SOURCE_LAYOUTS));
    QCOMPARE(reports.size(), 1);
    QCOMPARE(reports.first().data().rows, data.rows);
    ORDAVIA_CHECK_LEGIBLE_AT_6PT(reports.first());
    // The golden file is named after the family's screen, as the data row is, so a failing row
    // leads straight to its file. A wanted change to a layout or to the sample data needs that
    // file renewed.
    ORDAVIA_COMPARE_GOLDEN(reports.first().dump(), QStringLiteral(ORDAVIA_GOLDEN_DIR), info.screen + u".txt"_s);
}

// Supplies `main` and runs the slots. The include after it is needed because the class with
// `Q_OBJECT` is declared in a source file, so its generated code must be compiled here.
QTEST_MAIN(TestTotals)
#include "test_totals.moc"
