// Period summaries of teachers and class groups: every expected row, total
// and board cell below is worked out by hand from the grouping rules.

#include <QSqlQuery>
#include <QTest>

#include "store/slot.h"
#include "store/summary.h"
#include "storefixture.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;
using namespace ordavia::test;

namespace {

// Runs each hand-written case along two paths: through summariseTeacher or summariseClass in
// memory, and through a program folder, where the slots are stored, chk_pe_te or chk_pe_st builds
// the summaries and the row is read back. Both paths end in checkTeacher or checkClass, which ask
// for fields by name through a Getter and so need not know where a value comes from. The remaining
// tests cover record positions and getsrup: which owners it rebuilds, that it stays inside the
// caller's transaction, and that it repairs stale summaries but writes nothing when all are
// current. Tests that use tables create their own ProgramFolder before calling area().
struct ClassGroup {
    QString code;
    int group = 0;
    double orderstud = 0;
    QString leval;
    int n_order = 0;
    bool deleted = false;
};

// A case states only what is not blank, and the checker fills in the rest. sumte and a62 are
// compared exactly as written, so they carry their own padding to two characters ("2 ", or two
// blanks), while a61 and the board cells are padded by checkTeacher.
struct TeacherCase {
    QMap<int, QString> grid;  // slot index 1..98 -> slot text
    QList<ClassGroup> classes;
    QMap<QString, QString> subjects;  // subject code -> name
    QStringList rows;                 // T1, T2, ...; the rest are blank
    QString sumte;
    QMap<QString, QString> board;  // cell -> text before padding; the rest blank
    QString a61;
    QString a62;
};

// Needs no class groups or subject names, because a class-group row ends after the name part at 41
// characters and there is no board.
struct ClassCase {
    QMap<int, QString> grid;
    QStringList rows;
    QString sumst;
};

}  // namespace

// The macro specialises a Qt template at global scope, so the unnamed namespace is closed before
// it and reopened after it. QFETCH and addColumn pass the cases around as meta types.
Q_DECLARE_METATYPE(TeacherCase)
Q_DECLARE_METATYPE(ClassCase)

namespace {

const QString kName = u"Somchai"_s;

// Slot text: subject, first party, second party, kind, name part.
QString slot(const QString& subject, const QString& first, const QString& second, char16_t kind, const QString& name) {
    // The widths 9 + 9 + 9 + 1 + 13 make 41 characters, the same length as the blank slot that
    // gridOf fills in.
    return pad(subject, 9) + pad(first, 9) + pad(second, 9) + QChar(kind) + pad(name, 13);
}

// A lesson is a slot of kind 7. The room can be left to its default because lessons are grouped
// without regard to it, unlike locks.
QString lesson(const QString& subject, const QString& clazz, const QString& room = u"R1"_s) {
    return slot(subject, clazz, room, u'7', kName);
}

// Characters 42-55 of a teacher row, each field written out by hand.
QString tail(const QString& group2, const QString& order7, const QString& leval3, const QString& nOrder2) {
    // The four widths must add up to 14 (2 + 7 + 3 + 2). Nothing is padded here, so a field of the
    // wrong length shows up in the size check of checkTeacher.
    return group2 + order7 + leval3 + nOrder2;
}
// The tail of a row that draws nothing from a class group: locks, the overflow row, and lessons
// whose class group is not found among the live ones.
const QString kZeroTail = tail(u" 0"_s, u"  0.000"_s, u"   "_s, u" 0"_s);

QString teacherRow(const QString& subject, const QString& clazz, int count, char16_t kind, const QString& name,
                   const QString& tail14) {
    // The first 41 characters have the layout of a slot, with the count standing where the slot
    // has its second party. The count is left-aligned in its nine characters; the tail brings the
    // row to 55.
    return pad(subject, 9) + pad(clazz, 9) + pad(QString::number(count), 9) + QChar(kind) + pad(name, 13) + tail14;
}

QString classRow(const QString& subject, const QString& first, int count, char16_t kind, const QString& name) {
    return pad(subject, 9) + pad(first, 9) + pad(QString::number(count), 9) + QChar(kind) + pad(name, 13);
}

QString two(int n) { return QString::number(n).rightJustified(2, u'0'); }

// The slot field of slot index i: table letter, day digit, period in two digits.
QString slotName(QChar letter, int index) {
    // Counts 14 periods to a day, so index 1 gives T101, 14 gives T114, 15 gives T201 and 98 gives
    // T714. Subtracting 1 before dividing keeps period 14 on its own day.
    return QString(letter) + QString::number((index - 1) / 14 + 1) + two((index - 1) % 14 + 1);
}

QString boardCell(int line, int cell) { return u"A%1%2"_s.arg(line).arg(cell); }

// Cell 1 holds the subject with its name, cells 2 to 11 one class group each, and cell 12 the
// subject's total.
int cellWidth(int cell) { return cell == 1 ? 28 : cell == 12 ? 2 : 14; }

using Getter = std::function<QString(const QString& field)>;

// Compares as "field=value" so that a failure names the field.
bool sameField(const QString& field, const QString& actual, const QString& expected) {
    // QCOMPARE leaves the enclosing function with a plain return when it fails, which a function
    // returning bool cannot contain. The lambda takes that return, and the test's failed state
    // then tells the caller whether to stop.
    [&] { QCOMPARE(QString(field + u'=' + actual), QString(field + u'=' + expected)); }();
    return !QTest::currentTestFailed();
}

void checkTeacher(const TeacherCase& c, const Getter& stored) {
    for (int i = 1; i <= 24; ++i) {
        const QString expected = i <= c.rows.size() ? c.rows[i - 1] : QString(55, u' ');
        // Checks the case and not the summary: a row typed with the wrong width fails here, before
        // it is compared with a stored field.
        QCOMPARE(expected.size(), 55);
        if (!sameField(u"T%1"_s.arg(i), stored(u"T%1"_s.arg(i)), expected)) return;
    }
    if (!sameField(u"sumte"_s, stored(u"sumte"_s), c.sumte)) return;
    for (int line = 1; line <= 5; ++line)
        for (int cell = 1; cell <= 12; ++cell) {
            const QString name = boardCell(line, cell);
            // The value of a cell the case does not name is an empty string, so the cell must be
            // all blanks. This way stray text in an unused cell fails too.
            if (!sameField(name, stored(name), pad(c.board.value(name), cellWidth(cell)))) return;
        }
    if (!sameField(u"A61"_s, stored(u"A61"_s), pad(c.a61, 150))) return;
    sameField(u"A62"_s, stored(u"A62"_s), c.a62);
}

void checkClass(const ClassCase& c, const Getter& stored) {
    for (int i = 1; i <= 24; ++i) {
        const QString expected = i <= c.rows.size() ? c.rows[i - 1] : QString(41, u' ');
        QCOMPARE(expected.size(), 41);
        if (!sameField(u"S%1"_s.arg(i), stored(u"S%1"_s.arg(i)), expected)) return;
    }
    sameField(u"sumst"_s, stored(u"sumst"_s), c.sumst);
}

Slots gridOf(const QMap<int, QString>& cells) {
    Slots grid;
    // A free slot is 41 blanks and not an empty string, the same as an untouched slot field in the
    // tables.
    grid.fill(QString(41, u' '));
    // Keys count from 1 and the array from 0, so slot 98 of a case lands in element 97.
    for (auto it = cells.begin(); it != cells.end(); ++it) grid[it.key() - 1] = it.value();
    return grid;
}

Getter getterOf(const TeacherSummary& s) {
    // The summary is captured by value because callers pass a temporary, and the getter must own
    // what it reads.
    return [s](const QString& field) -> QString {
        if (field == u"sumte") return s.sumte;
        if (field == u"A61") return s.a61;
        if (field == u"A62") return s.a62;
        if (field.startsWith(u'T')) return s.rows[field.mid(1).toInt() - 1];
        // The board is one flat list of 12 cells per line: A34 is element 2 * 12 + 3 = 27. Trying
        // the names in turn avoids having to split a name such as A112 back into line and cell.
        for (int line = 1; line <= 5; ++line)
            for (int cell = 1; cell <= 12; ++cell)
                if (field == boardCell(line, cell)) return s.board[(line - 1) * 12 + cell - 1];
        // An unknown field name yields a value that no expectation has, so a mistyped name fails
        // instead of passing as blank.
        return u"?"_s;
    };
}

Getter getterOf(const Record& r) {
    // A copy of the record is captured, so the getter does not depend on the temporary that
    // storedRow returned.
    return [r](const QString& field) { return r.text(field); };
}

}  // namespace

// Qt Test runs the private slots in the order declared and calls the slot of the same name ending
// in _data first to get the rows. The class is defined in a .cpp file, so the moc output has to be
// included at the end of it.
class TestSummary : public QObject {
    Q_OBJECT

private slots:
    void teacher_data();
    void teacher();
    // Reuses the in-memory cases, so a new row in teacher_data() is tested along both paths
    // without further work.
    void teacherThroughTheTables_data() { teacher_data(); }
    void teacherThroughTheTables();
    void classGroup_data();
    void classGroup();
    void classGroupThroughTheTables_data() { classGroup_data(); }
    void classGroupThroughTheTables();
    void teacherSummaryLeavesStudWhereItStood();
    void getsrupRebuildsEveryLiveOwner();
    void getsrupLeavesTheCallersTransactionOpen();
    void getsrupFindsWhatChangedBehindItsBack_data();
    void getsrupFindsWhatChangedBehindItsBack();
    void getsrupWithNothingChangedWritesNothing();
};

void TestSummary::teacher_data() {
    QTest::addColumn<TeacherCase>("c");
    const ClassGroup k01{u"K01"_s, 1, 1.0, u"ม.1"_s, 1};
    const QString k01Tail = tail(u" 1"_s, u"  1.000"_s, u"ม.1"_s, u" 1"_s);

    // With nothing to count, sumte still shows a zero ("0 "), but a62, the total of the others
    // text, is two blanks.
    QTest::newRow("empty teacher") << TeacherCase{{}, {}, {}, {}, u"0 "_s, {}, {}, u"  "_s};

    {
        TeacherCase c;
        // Slot 16 is day 2, period 2. The two slots differ only in the room, so they count as one
        // lesson group of 2.
        c.grid = {{1, lesson(u"MATH1"_s, u"K01"_s, u"R101"_s)}, {16, lesson(u"MATH1"_s, u"K01"_s, u"R102"_s)}};
        c.classes = {k01};
        c.subjects = {{u"MATH1"_s, u"Mathematics"_s}};
        // The whole 55-character row, written out once in full.
        c.rows = {u"MATH1    K01      2        7Somchai       1  1.000ม.1 1"_s};
        c.sumte = u"2 "_s;
        c.board = {{u"A11"_s, u"MATH1 (Mathematics)"_s}, {u"A12"_s, u"K01 [2]"_s}, {u"A112"_s, u"2"_s}};
        c.a62 = u"  "_s;
        QTest::newRow("one subject and class in two rooms is one row") << c;
    }
    {
        TeacherCase c;
        // Slots 1 and 3 share roomA and slot 2 has roomB, which gives groups of 2 and 1. The room
        // is not part of a row, so the two rows differ only in their count.
        c.grid = {{1, slot(u"MEET"_s, u"club"_s, u"roomA"_s, u'1', kName)},
                  {2, slot(u"MEET"_s, u"club"_s, u"roomB"_s, u'1', kName)},
                  {3, slot(u"MEET"_s, u"club"_s, u"roomA"_s, u'1', kName)}};
        c.rows = {teacherRow(u"MEET"_s, u"club"_s, 2, u'1', kName, kZeroTail),
                  teacherRow(u"MEET"_s, u"club"_s, 1, u'1', kName, kZeroTail)};
        c.sumte = u"3 "_s;
        c.a61 = u"MEET club[2] MEET club[1]"_s;
        c.a62 = u"3 "_s;
        QTest::newRow("locks differing in the room line are two rows") << c;
    }
    {
        TeacherCase c;
        // The slots run in the opposite order to the expected rows, so the order can only come
        // from the kinds and not from the position in the grid.
        c.grid = {{1, slot(u"DUTY"_s, u"x"_s, u"R9"_s, u'5', kName)},
                  {2, slot(u"HOME"_s, u"K01"_s, u"-"_s, u'4', kName)},
                  {3, slot(u"MEET"_s, u"line1"_s, u"roomA"_s, u'1', kName)},
                  {4, lesson(u"MATH1"_s, u"K01"_s)}};
        c.classes = {k01};
        c.rows = {teacherRow(u"MATH1"_s, u"K01"_s, 1, u'7', kName, k01Tail),
                  teacherRow(u"MEET"_s, u"line1"_s, 1, u'1', kName, kZeroTail),
                  teacherRow(u"HOME"_s, u"K01"_s, 1, u'4', kName, kZeroTail),
                  teacherRow(u"DUTY"_s, u"x"_s, 1, u'5', kName, kZeroTail)};
        c.sumte = u"4 "_s;
        // Only the lesson reaches the board. The three locks make up the others text, and a62
        // counts them: 1 + 1 + 1 = 3.
        c.board = {{u"A11"_s, u"MATH1"_s}, {u"A12"_s, u"K01 [1]"_s}, {u"A112"_s, u"1"_s}};
        c.a61 = u"MEET line1[1] HOME K01[1] DUTY x[1]"_s;
        c.a62 = u"3 "_s;
        QTest::newRow("lessons first, then locks of kinds 1, 4 and 5") << c;
    }
    {
        // 25 lesson groups: C01 (slots 1 and 30), C02..C24 (slots 2..24), C25
        // (slots 25, 26); then two teacher locks and a class-group lock that
        // no pass of a teacher counts.
        TeacherCase c;
        for (int k = 1; k <= 24; ++k) c.grid[k] = lesson(u"MATH"_s, u"C"_s + two(k));
        c.grid[25] = lesson(u"MATH"_s, u"C25"_s);
        c.grid[26] = lesson(u"MATH"_s, u"C25"_s);
        c.grid[27] = slot(u"MEET"_s, u"club"_s, u"roomA"_s, u'1', kName);
        c.grid[28] = slot(u"MEET"_s, u"club"_s, u"roomA"_s, u'1', kName);
        c.grid[29] = slot(u"ASSEMBLY"_s, u"tl"_s, u"rl"_s, u'2', u"tl"_s);
        c.grid[30] = lesson(u"MATH"_s, u"C01"_s);
        // C01 is found first but placed in level group 2, which pushes it behind C02 to C23 once
        // the rows are sorted.
        c.classes = {{u"C01"_s, 2, 1.0, u"ม.2"_s, 1}};
        for (int k = 2; k <= 25; ++k) c.classes << ClassGroup{u"C"_s + two(k), 1, double(k), u"ม.1"_s, k};
        c.subjects = {{u"MATH"_s, u"คณิตศาสตร์"_s}};
        // Sorted: level group 1 (C02..C23 by order number), then C01 of level
        // group 2, then the overflow row: 1 (C24) + 2 (C25) + 3 uncounted.
        for (int k = 2; k <= 23; ++k)
            c.rows << teacherRow(
                u"MATH"_s, u"C"_s + two(k), 1, u'7', kName,
                tail(u" 1"_s, padLeft(QString::number(k) + u".000"_s, 7), u"ม.1"_s, padLeft(QString::number(k), 2)));
        c.rows << teacherRow(u"MATH"_s, u"C01"_s, 2, u'7', kName, tail(u" 2"_s, u"  1.000"_s, u"ม.2"_s, u" 1"_s));
        // The 23 groups found first keep their own rows before any sorting: C24 would sort ahead
        // of C01 but still ends up here. The kept rows hold 22 + 2 = 24 of the 30 filled slots,
        // which leaves 6. That remainder includes the kind-2 lock, which a teacher with fewer
        // groups would not have counted.
        c.rows << u"อื่นๆ    รวม      6        8             "_s + kZeroTail;
        c.sumte = u"30"_s;
        c.board[u"A11"_s] = u"MATH (คณิตศาสตร์)"_s;
        for (int cell = 2; cell <= 11; ++cell) {
            c.board[boardCell(1, cell)] = u"C%1 [1]"_s.arg(two(cell));
            c.board[boardCell(2, cell)] = u"C%1 [1]"_s.arg(two(cell + 10));
        }
        c.board[u"A32"_s] = u"C22 [1]"_s;
        c.board[u"A33"_s] = u"C23 [1]"_s;
        c.board[u"A34"_s] = u"C01 [2]"_s;
        // The total stands only on the last line a subject uses, so A112 and A212 stay blank. It
        // counts 24 lessons, without the 6 of the overflow row, which go to the others text.
        c.board[u"A312"_s] = u"24"_s;
        c.a61 = u" อื่นๆ รวม[6]"_s;
        c.a62 = u"6 "_s;
        QTest::newRow("25 groups make row 24 the overflow row") << c;
    }
    {
        TeacherCase c;
        for (int k = 1; k <= 13; ++k) {
            c.grid[k] = lesson(u"ENG"_s, u"K"_s + two(k));
            c.classes << ClassGroup{u"K"_s + two(k), 1, double(k), u"ม.3"_s, k};
        }
        // SCI is found after all ENG groups, but its class group K01 has order 1, so its row moves
        // up to second place.
        c.grid[14] = lesson(u"SCI"_s, u"K01"_s);
        c.grid[15] = lesson(u"SCI"_s, u"K01"_s);
        c.subjects = {{u"ENG"_s, u"English"_s}};
        // ENG K01 and SCI K01 share level group and order: found order.
        c.rows << teacherRow(u"ENG"_s, u"K01"_s, 1, u'7', kName, tail(u" 1"_s, u"  1.000"_s, u"ม.3"_s, u" 1"_s));
        c.rows << teacherRow(u"SCI"_s, u"K01"_s, 2, u'7', kName, tail(u" 1"_s, u"  1.000"_s, u"ม.3"_s, u" 1"_s));
        for (int k = 2; k <= 13; ++k)
            c.rows << teacherRow(
                u"ENG"_s, u"K"_s + two(k), 1, u'7', kName,
                tail(u" 1"_s, padLeft(QString::number(k) + u".000"_s, 7), u"ม.3"_s, padLeft(QString::number(k), 2)));
        c.sumte = u"15"_s;
        c.board[u"A11"_s] = u"ENG (English)"_s;
        // The board collects a subject's rows even where they are not adjacent: SCI stands between
        // ENG K01 and ENG K02 in the rows, yet the ENG cells run on without a gap.
        for (int cell = 2; cell <= 11; ++cell) c.board[boardCell(1, cell)] = u"K%1 [1]"_s.arg(two(cell - 1));
        c.board[u"A22"_s] = u"K11 [1]"_s;
        c.board[u"A23"_s] = u"K12 [1]"_s;
        c.board[u"A24"_s] = u"K13 [1]"_s;
        c.board[u"A212"_s] = u"13"_s;
        c.board[u"A31"_s] = u"SCI"_s;
        c.board[u"A32"_s] = u"K01 [2]"_s;
        c.board[u"A312"_s] = u"2"_s;
        c.a62 = u"  "_s;
        QTest::newRow("a subject taught to 13 class groups continues on line 2") << c;
    }
    {
        TeacherCase c;
        c.grid = {{1, lesson(u"P1"_s, u"K01"_s)},
                  {2, lesson(u"P2"_s, u"K01"_s)},
                  {3, lesson(u"SUBJECT03"_s, u"K01"_s)},
                  {4, lesson(u"P4"_s, u"K01"_s)},
                  {5, lesson(u"P5"_s, u"K01"_s)},
                  {6, lesson(u"P6"_s, u"K01"_s)},
                  {7, lesson(u"P6"_s, u"K01"_s)},
                  {8, lesson(u"P6"_s, u"K02"_s)},
                  {9, slot(u"P6"_s, u"club"_s, u"gym"_s, u'1', kName)}};
        c.classes = {k01, {u"K02"_s, 1, 2.0, u"ม.1"_s, 2}};
        c.subjects = {{u"P1"_s, u"ภาษาไทย"_s}, {u"SUBJECT03"_s, u"Twenty-char-name-xyz"_s}};
        c.rows = {teacherRow(u"P1"_s, u"K01"_s, 1, u'7', kName, k01Tail),
                  teacherRow(u"P2"_s, u"K01"_s, 1, u'7', kName, k01Tail),
                  teacherRow(u"SUBJECT03"_s, u"K01"_s, 1, u'7', kName, k01Tail),
                  teacherRow(u"P4"_s, u"K01"_s, 1, u'7', kName, k01Tail),
                  teacherRow(u"P5"_s, u"K01"_s, 1, u'7', kName, k01Tail),
                  teacherRow(u"P6"_s, u"K01"_s, 2, u'7', kName, k01Tail),
                  teacherRow(u"P6"_s, u"K02"_s, 1, u'7', kName, tail(u" 1"_s, u"  2.000"_s, u"ม.1"_s, u" 2"_s)),
                  teacherRow(u"P6"_s, u"club"_s, 1, u'1', kName, kZeroTail)};
        c.sumte = u"9 "_s;
        c.board = {{u"A11"_s, u"P1 (ภาษาไทย)"_s},
                   {u"A21"_s, u"P2"_s},
                   {u"A31"_s, u"SUBJECT03 (Twenty-char-name-"_s},  // cut to the cell's 28
                   {u"A41"_s, u"P4"_s},
                   {u"A51"_s, u"P5"_s}};
        for (int line = 1; line <= 5; ++line) {
            c.board[boardCell(line, 2)] = u"K01 [1]"_s;
            c.board[boardCell(line, 12)] = u"1"_s;
        }
        // A subject left off the board appears once with its lessons added up over class groups, 2
        // for K01 and 1 for K02. The lock of the same subject stays a separate entry, and a62 is 3
        // + 1 = 4.
        c.a61 = u"P6 [3] P6 club[1]"_s;
        c.a62 = u"4 "_s;
        QTest::newRow("a sixth subject goes to the others text") << c;
    }
    {
        // Four subjects take lines 1 to 4; the fifth has 11 class groups, so
        // its 11th would need a sixth line: the visit stops, the total of the
        // ten goes to A512 and the last row to the others text.
        TeacherCase c;
        for (int q = 1; q <= 4; ++q) {
            c.grid[q] = lesson(u"Q"_s + QString::number(q), u"K01"_s);
            c.rows << teacherRow(u"Q"_s + QString::number(q), u"K01"_s, 1, u'7', kName, k01Tail);
            c.board[boardCell(q, 1)] = u"Q"_s + QString::number(q);
            c.board[boardCell(q, 2)] = u"K01 [1]"_s;
            c.board[boardCell(q, 12)] = u"1"_s;
        }
        for (int k = 1; k <= 11; ++k) {
            c.grid[4 + k] = lesson(u"E"_s, u"K"_s + two(k));
            c.classes << ClassGroup{u"K"_s + two(k), 1, double(k), u"ม.1"_s, k};
            c.rows << teacherRow(
                u"E"_s, u"K"_s + two(k), 1, u'7', kName,
                tail(u" 1"_s, padLeft(QString::number(k) + u".000"_s, 7), u"ม.1"_s, padLeft(QString::number(k), 2)));
            if (k <= 10) c.board[boardCell(5, k + 1)] = u"K%1 [1]"_s.arg(two(k));
        }
        c.board[u"A51"_s] = u"E"_s;
        c.board[u"A512"_s] = u"10"_s;
        c.sumte = u"15"_s;
        // The comparison is exact, so the leading blank is part of the expected text.
        c.a61 = u" E [1]"_s;
        c.a62 = u"1 "_s;
        QTest::newRow("a subject that would need a sixth line") << c;
    }
    {
        TeacherCase c;
        c.grid = {{1, lesson(u"MATH"_s, u"GONE"_s)}, {2, lesson(u"MATH"_s, u"K01"_s)}};
        // The deleted class group carries values that would show if they were used: group 5 would
        // sort it behind K01 and fill its tail. Expected are the zero tail and the first place.
        c.classes = {{u"GONE"_s, 5, 7.5, u"ม.6"_s, 9, true}, k01};
        c.rows = {teacherRow(u"MATH"_s, u"GONE"_s, 1, u'7', kName, kZeroTail),
                  teacherRow(u"MATH"_s, u"K01"_s, 1, u'7', kName, k01Tail)};
        c.sumte = u"2 "_s;
        c.board = {{u"A11"_s, u"MATH"_s}, {u"A12"_s, u"GONE [1]"_s}, {u"A13"_s, u"K01 [1]"_s}, {u"A112"_s, u"2"_s}};
        c.a62 = u"  "_s;
        QTest::newRow("a lesson whose class group was deleted") << c;
    }
    {
        TeacherCase c;
        // Kinds 2 and 3 belong to no pass of a teacher. As there is no overflow row here to take
        // up the remainder, they are missing from the total of 1.
        c.grid = {{1, lesson(u"MATH"_s, u"K01"_s)},
                  {2, slot(u"ASSEMBLY"_s, u"tl"_s, u"rl"_s, u'2', u"tl"_s)},
                  {3, slot(u"X"_s, u"a"_s, u"b"_s, u'3', u"a"_s)}};
        c.classes = {k01};
        c.rows = {teacherRow(u"MATH"_s, u"K01"_s, 1, u'7', kName, k01Tail)};
        c.sumte = u"1 "_s;
        c.board = {{u"A11"_s, u"MATH"_s}, {u"A12"_s, u"K01 [1]"_s}, {u"A112"_s, u"1"_s}};
        c.a62 = u"  "_s;
        QTest::newRow("slots of foreign kinds are not counted") << c;
    }
    {
        // Each entry is 22 characters: six fit under the 120-character limit,
        // the last two are summed, and the text is cut at 150.
        TeacherCase c;
        QStringList entries;
        for (int k = 1; k <= 8; ++k) {
            const QString line = u"LINE0000"_s + QString::number(k);
            c.grid[k] = slot(u"SUBJECT01"_s, line, u"R"_s, u'1', kName);
            c.rows << teacherRow(u"SUBJECT01"_s, line, 1, u'1', kName, kZeroTail);
            if (k <= 6) entries << u"SUBJECT01 "_s + line + u"[1]"_s;
        }
        c.sumte = u"8 "_s;
        // The limit is tested on the text so far: five entries make 5 * 22 + 4 = 114 characters,
        // so the sixth is added and gives 137. The closing part would bring it to 151, so the cut
        // at 150 takes off its last bracket.
        c.a61 = entries.join(u' ') + u" อื่นๆ รวม [2"_s;
        c.a62 = u"8 "_s;
        QTest::newRow("others text beyond 120 characters sums the rest") << c;
    }
    {
        // The first six entries make exactly 120 characters, so the seventh is
        // still taken; then the text is past 120 and the eighth is summed.
        TeacherCase c;
        // Entries one to five have 9 + 1 + 6 + 3 = 19 characters and the sixth, with its longer
        // line, has 20. With five blanks between them that is 95 + 20 + 5 = 120.
        const QStringList lines{u"LINE01"_s, u"LINE02"_s, u"LINE03"_s, u"LINE04"_s, u"LINE05"_s, u"LINE006"_s};
        QStringList entries;
        for (int k = 1; k <= 8; ++k) {
            const QString subject = k <= 6 ? u"SUBJECT0"_s + QString::number(k) : u"S"_s + QString::number(k);
            const QString line = k <= 6 ? lines[k - 1] : u"L"_s + QString::number(k);
            c.grid[k] = slot(subject, line, u"R"_s, u'1', kName);
            c.rows << teacherRow(subject, line, 1, u'1', kName, kZeroTail);
            if (k <= 7) entries << subject + u' ' + line + u"[1]"_s;
        }
        // Guards the boundary the case depends on: if someone edits a name above, this fails
        // instead of the case quietly testing some other length.
        QCOMPARE(QStringList(entries.mid(0, 6)).join(u' ').size(), 120);
        c.sumte = u"8 "_s;
        c.a61 = entries.join(u' ') + u" อื่นๆ รวม [1]"_s;
        c.a62 = u"8 "_s;
        QTest::newRow("others text of exactly 120 characters takes one more") << c;
    }
}

void TestSummary::teacher() {
    QFETCH(TeacherCase, c);
    // Keyed by the code padded to 9 characters, because the lookup is called with the field as it
    // stands in the slot. Deleted class groups are left out, which is how the in-memory path
    // models them.
    QHash<QString, ClassInfo> live;
    for (const auto& g : c.classes)
        if (!g.deleted) live.insert(pad(g.code, 9), ClassInfo{g.group, g.orderstud, g.leval, g.n_order});
    const ClassLookup classOf = [&](const QString& code) -> std::optional<ClassInfo> {
        // No value means there is no such live class group; the row then gets the zero tail.
        if (!live.contains(code)) return std::nullopt;
        return live.value(code);
    };
    // Returns the name padded to 20 characters, like a fixed-width field, so the summary has to
    // drop the trailing blanks before it adds the closing bracket. An empty result stands for an
    // unknown subject.
    const SubjectNameLookup nameOf = [&](const QString& code) {
        for (auto it = c.subjects.begin(); it != c.subjects.end(); ++it)
            if (pad(it.key(), 9) == code) return pad(it.value(), 20);
        return QString();
    };
    checkTeacher(c, getterOf(summariseTeacher(gridOf(c.grid), classOf, nameOf)));
}

void TestSummary::teacherThroughTheTables() {
    QFETCH(TeacherCase, c);
    ProgramFolder folder;
    Table& teach = area(u"teach"_s);
    Table& stud = area(u"stud"_s);
    {
        WriteTransaction w(folder.data());
        for (const auto& g : c.classes) {
            stud.append({{u"name_stud"_s, g.code},
                         {u"group"_s, g.group},
                         {u"orderstud"_s, g.orderstud},
                         {u"leval"_s, g.leval},
                         {u"n_order"_s, g.n_order}});
            // Acts on the row just appended, which is the current one, so it must come before the
            // next append.
            if (g.deleted) stud.markDeleted();
        }
        for (auto it = c.subjects.begin(); it != c.subjects.end(); ++it)
            area(u"subj"_s).append({{u"subject"_s, it.key()}, {u"namesubj"_s, it.value()}});
        // The slots are set on the teacher the new folder already has; its other slots have to be
        // blank for the expected totals to hold.
        QVERIFY(teach.first());
        for (auto it = c.grid.begin(); it != c.grid.end(); ++it) teach.set(slotName(u'T', it.key()), it.value());
        teach.write();
        // Builds the summaries of the current teacher from the class groups and subjects added
        // above, so it has to follow them. It runs before the commit, so slots and summaries are
        // stored together.
        chk_pe_te();
        w.commit();
    }
    checkTeacher(c, getterOf(storedRow(folder.data(), u"teach"_s, teach.recno())));
}

void TestSummary::classGroup_data() {
    QTest::addColumn<ClassCase>("c");
    QTest::newRow("empty class group") << ClassCase{{}, {}, u"0 "_s};
    {
        ClassCase c;
        // Slots 1 and 8 differ only in the room, so they stay two rows. They come last although
        // slot 1 is the first of the grid, because kind 6 follows kinds 2 and 4.
        c.grid = {{1, slot(u"LAB"_s, u"Tline"_s, u"R9"_s, u'6', u"Tline"_s)},
                  {2, slot(u"ASSEMBLY"_s, u"tl"_s, u"rl"_s, u'2', u"tl"_s)},
                  {3, slot(u"MATH"_s, u"0101"_s, u"R1"_s, u'7', kName)},
                  {4, slot(u"MATH"_s, u"0101"_s, u"R2"_s, u'7', kName)},
                  {5, slot(u"HOME"_s, u"0102"_s, u"-"_s, u'4', u"Suda"_s)},
                  {6, slot(u"MEET"_s, u"club"_s, u"roomA"_s, u'1', kName)},
                  {7, slot(u"X"_s, u"a"_s, u"b"_s, u'3', u"a"_s)},
                  {8, slot(u"LAB"_s, u"Tline"_s, u"R8"_s, u'6', u"Tline"_s)}};
        c.rows = {u"MATH     0101     2        7Somchai      "_s, classRow(u"ASSEMBLY"_s, u"tl"_s, 1, u'2', u"tl"_s),
                  classRow(u"HOME"_s, u"0102"_s, 1, u'4', u"Suda"_s),
                  classRow(u"LAB"_s, u"Tline"_s, 1, u'6', u"Tline"_s),
                  classRow(u"LAB"_s, u"Tline"_s, 1, u'6', u"Tline"_s)};
        // 2 + 1 + 1 + 2 = 6. The slots of kinds 1 and 3 are not counted for a class group.
        c.sumst = u"6 "_s;
        QTest::newRow("lessons, then locks of kinds 2, 4 and 6 in found order") << c;
    }
    {
        ClassCase c;
        for (int k = 1; k <= 25; ++k) c.grid[k] = slot(u"S"_s + two(k), u"0101"_s, u"R1"_s, u'7', kName);
        c.grid[26] = slot(u"ASSEMBLY"_s, u"tl"_s, u"rl"_s, u'2', u"tl"_s);
        c.grid[27] = slot(u"MEET"_s, u"club"_s, u"roomA"_s, u'1', kName);
        for (int k = 1; k <= 23; ++k) c.rows << classRow(u"S"_s + two(k), u"0101"_s, 1, u'7', kName);
        // S24, S25 and the two locks make 4. As with a teacher, the overflow takes every filled
        // slot without a row of its own, even the kind-1 lock that is otherwise not counted. Here
        // the name part repeats the word for the sum, where the teacher's row leaves it blank.
        c.rows << u"อื่นๆ    รวม      4        8รวม          "_s;
        c.sumst = u"27"_s;
        QTest::newRow("25 groups make S24 the overflow row") << c;
    }
    {
        // 24 lesson groups leave room for the lock pass, whose first group is
        // the 25th: the overflow also takes the kind-6 lock of a later pass.
        ClassCase c;
        for (int k = 1; k <= 24; ++k) c.grid[k] = slot(u"S"_s + two(k), u"0101"_s, u"R1"_s, u'7', kName);
        c.grid[30] = slot(u"LAB"_s, u"Tline"_s, u"R9"_s, u'6', u"Tline"_s);
        c.grid[40] = slot(u"ASSEMBLY"_s, u"tl"_s, u"rl"_s, u'2', u"tl"_s);
        for (int k = 1; k <= 23; ++k) c.rows << classRow(u"S"_s + two(k), u"0101"_s, 1, u'7', kName);
        // S24 loses its own row once a 25th group turns up, so the count is S24 + ASSEMBLY + LAB =
        // 3, and the total is 23 + 3 = 26.
        c.rows << u"อื่นๆ    รวม      3        8รวม          "_s;
        c.sumst = u"26"_s;
        QTest::newRow("the 25th group found by a later pass") << c;
    }
}

void TestSummary::classGroup() {
    QFETCH(ClassCase, c);
    const ClassSummary s = summariseClass(gridOf(c.grid));
    // checkClass asks only for sumst and S1 to S24, so any name other than sumst can be read as a
    // row number.
    checkClass(c, [&](const QString& field) { return field == u"sumst" ? s.sumst : s.rows[field.mid(1).toInt() - 1]; });
}

void TestSummary::classGroupThroughTheTables() {
    QFETCH(ClassCase, c);
    ProgramFolder folder;
    Table& stud = area(u"stud"_s);
    {
        WriteTransaction w(folder.data());
        QVERIFY(stud.first());
        for (auto it = c.grid.begin(); it != c.grid.end(); ++it) stud.set(slotName(u'S', it.key()), it.value());
        stud.write();
        // Summarises the current class group, so stud must still stand on the row whose slots were
        // just written.
        chk_pe_st();
        w.commit();
    }
    checkClass(c, getterOf(storedRow(folder.data(), u"stud"_s, stud.recno())));
}

void TestSummary::teacherSummaryLeavesStudWhereItStood() {
    ProgramFolder folder;
    Table& stud = area(u"stud"_s);
    WriteTransaction w(folder.data());
    const int starter = stud.recno();
    const int added = stud.append({{u"name_stud"_s, u"2/1"_s}, {u"group"_s, 1}});
    // The lesson names 1/1 while stud stands on 2/1, so looking up the class group concerns
    // another row than the current one.
    area(u"teach"_s).set(u"T101"_s, lesson(u"MATH"_s, u"1/1"_s));
    chk_pe_te();
    QCOMPARE(stud.recno(), added);
    // At the end of the table it comes back on the first row, in list order.
    stud.setOrder(u"studnd1"_s);
    stud.go(-1);
    chk_pe_te();
    // The order set before the call is not restored in this case: studnd1 has become studnd.
    QCOMPARE(stud.order(), u"studnd"_s);
    QCOMPARE(stud.recno(), starter);
    QCOMPARE(area(u"teach"_s).text(u"T1"_s).left(18), pad(u"MATH"_s, 9) + pad(u"1/1"_s, 9));
}

void TestSummary::getsrupRebuildsEveryLiveOwner() {
    ProgramFolder folder;
    Table& teach = area(u"teach"_s);
    Table& stud = area(u"stud"_s);
    // Both record numbers are noted now because getsrup moves the two tables, and the rows are
    // read back by number afterwards.
    const int teacher = teach.recno();
    const int group = stud.recno();
    const QString starterName = u"เริ่มต้น"_s;
    int gone = 0;
    {
        // Slots written without their summaries, as another program might.
        WriteTransaction w(folder.data());
        teach.set(u"T101"_s, slot(u"MATH"_s, u"1/1"_s, u"111"_s, u'7', starterName));
        teach.write();
        stud.set(u"S101"_s, slot(u"MATH"_s, u"0101"_s, u"111"_s, u'7', starterName));
        stud.write();
        // The slot and the stored total disagree on purpose: a rebuild would turn "0 " into "1 ",
        // so the old value proves that the deleted row was passed over.
        gone = teach.append({{u"no_teach"_s, u"0102"_s}, {u"sumte"_s, u"0 "_s}, {u"T101"_s, lesson(u"X"_s, u"1/1"_s)}});
        teach.markDeleted();
        w.commit();
    }
    getsrup();
    const Record t = storedRow(folder.data(), u"teach"_s, teacher);
    QCOMPARE(t.text(u"T1"_s),
             teacherRow(u"MATH"_s, u"1/1"_s, 1, u'7', starterName, tail(u" 0"_s, u"  1.000"_s, u"ม.1"_s, u" 1"_s)));
    QCOMPARE(t.text(u"sumte"_s), u"1 "_s);
    QCOMPARE(t.text(u"A12"_s), pad(u"1/1 [1]"_s, 14));
    const Record s = storedRow(folder.data(), u"stud"_s, group);
    QCOMPARE(s.text(u"S1"_s), classRow(u"MATH"_s, u"0101"_s, 1, u'7', starterName));
    QCOMPARE(s.text(u"sumst"_s), u"1 "_s);
    // A deleted teacher keeps its old summaries.
    QCOMPARE(storedRow(folder.data(), u"teach"_s, gone).text(u"sumte"_s), u"0 "_s);
    // getsrup leaves both tables at their end, so a caller has to position them again before using
    // a current row.
    QVERIFY(teach.eof());
    QVERIFY(stud.eof());
}

void TestSummary::getsrupLeavesTheCallersTransactionOpen() {
    ProgramFolder folder;
    Table& teach = area(u"teach"_s);
    const int teacher = teach.recno();
    WriteTransaction w(folder.data());
    teach.set(u"T101"_s, lesson(u"MATH"_s, u"1/1"_s));
    teach.write();
    getsrup();
    // The caller still holds its write: nothing was committed or released.
    QVERIFY(folder.data().inWrite());
    auto other = folder.otherComputer();
    // A second connection asks once for the write without waiting. It is refused only as long as
    // the first transaction is still open.
    WriteTransaction refused(*other, WriteTransaction::Mode::TryOnce);
    QVERIFY(!refused.granted());
    // Undoes the slot and the summaries together. Had getsrup committed, the blank slot and the
    // old total expected below would not come back.
    w.rollback();
    const Record t = storedRow(folder.data(), u"teach"_s, teacher);
    QCOMPARE(t.text(u"sumte"_s), u"0 "_s);
    QCOMPARE(t.text(u"T101"_s), QString(41, u' '));
}

namespace {

// The summaries of every live teacher and class group, and those a rebuild
// of each from its stored slots gives.
struct Summaries {
    // Both lists name the owner and the field in each entry and are filled in the same order, so
    // comparing them finds any stored summary that differs from a fresh one.
    QStringList stored, rebuilt;

    static Summaries read(Database& db) {
        Summaries out;
        for (Owner o : {Owner::Teacher, Owner::Class}) {
            Table t(db, ownerTable(o));
            for (bool more = t.first(); more; more = t.next()) {
                Slots grid;
                // slotFieldAt counts slots from 1, the grid from 0.
                for (int i = 0; i < 98; ++i) grid[i] = t.text(slotFieldAt(o, i + 1));
                const QString who = t.text(ownerKeyField(o)) + u": "_s;
                for (const QString& f : summaryFields(o)) out.stored << who + f + u'=' + t.text(f);
                const QStringList fresh = summaryValues(db, o, grid);
                // The values of summaryValues are matched to their fields by position, so they
                // have to come in the order of summaryFields.
                for (qsizetype k = 0; k < fresh.size(); ++k) out.rebuilt << who + summaryFields(o)[k] + u'=' + fresh[k];
            }
        }
        return out;
    }
};

int changesSoFar(Database& db) {
    // SQLite counts the rows changed through this connection since it was opened, and an UPDATE
    // counts even if it stores the same value. Before and after must therefore be read on the
    // connection that getsrup writes with.
    QSqlQuery q = db.exec(u"SELECT total_changes()"_s);
    return q.next() ? q.value(0).toInt() : -1;
}

// Teacher 0401 teaching ค21101 to class group ม.1/2 at 101 and 102, its
// summaries rebuilt once.
void lessonsWithCurrentSummaries(Database& db) {
    WriteTransaction w(db);
    area(u"teach"_s)
        .append({{u"no_teach"_s, u"0401"_s},
                 {u"name"_s, u"สมศักดิ์"_s},
                 {u"T101"_s, slot(u"ค21101"_s, u"ม.1/2"_s, u"111"_s, u'7', u"สมศักดิ์"_s)},
                 {u"T102"_s, slot(u"ค21101"_s, u"ม.1/2"_s, u"111"_s, u'7', u"สมศักดิ์"_s)}});
    area(u"stud"_s).append({{u"name_stud"_s, u"ม.1/2"_s},
                            {u"group"_s, 2},
                            {u"orderstud"_s, 1.5},
                            {u"leval"_s, u"ม.1"_s},
                            {u"n_order"_s, 2},
                            {u"S101"_s, slot(u"ค21101"_s, u"0401"_s, u"111"_s, u'7', u"สมศักดิ์"_s)},
                            {u"S102"_s, slot(u"ค21101"_s, u"0401"_s, u"111"_s, u'7', u"สมศักดิ์"_s)}});
    area(u"subj"_s).append({{u"subject"_s, u"ค21101"_s}, {u"namesubj"_s, u"คณิตศาสตร์"_s}});
    // The rows above are appended with slots but without summaries. This call brings them up to
    // date before the commit, which gives both groups of tests their starting point.
    getsrup();
    w.commit();
}

}  // namespace

void TestSummary::getsrupFindsWhatChangedBehindItsBack_data() {
    QTest::addColumn<QString>("change");  // an UPDATE another program makes, `?` the rows of the teacher or class group
    const QString lock = slot(u"ประชุม"_s, u"-"_s, u"-"_s, u'1', u"สมศักดิ์"_s);
    QTest::newRow("a teacher's slot") << u"UPDATE teach SET T305 = '%1' WHERE no_teach = '0401'"_s.arg(lock);
    // Copying S101 into the free slot S103 makes three lessons where the stored summary says two.
    // LIKE with a trailing % also matches a name stored with blanks after it.
    QTest::newRow("a class group's slot") << u"UPDATE stud SET S103 = S101 WHERE name_stud LIKE 'ม.1/2%'"_s;
    // Here the slots stay as they were and only a summary is damaged, so looking for changed slots
    // alone would miss it.
    QTest::newRow("a teacher's summary row") << u"UPDATE teach SET T1 = '' WHERE no_teach = '0401'"_s;
    QTest::newRow("a teacher's board cell") << u"UPDATE teach SET A11 = 'x' WHERE no_teach = '0401'"_s;
    QTest::newRow("a class group's total") << u"UPDATE stud SET sumst = '  ' WHERE name_stud LIKE 'ม.1/2%'"_s;
    // From here on the teacher's own row is not touched. Its summaries go stale because the row
    // tail takes order and level from the class group, and cell A11 takes the name from the
    // subject.
    QTest::newRow("the class group's place in the list")
        << u"UPDATE stud SET orderstud = 7.25 WHERE name_stud LIKE 'ม.1/2%'"_s;
    QTest::newRow("the class group's level") << u"UPDATE stud SET leval = 'ม.2' WHERE name_stud LIKE 'ม.1/2%'"_s;
    QTest::newRow("the class group deleted")
        << u"UPDATE stud SET del = '*', delmark = 1 WHERE name_stud LIKE 'ม.1/2%'"_s;
    QTest::newRow("the subject's name") << u"UPDATE subj SET namesubj = 'พีชคณิต' WHERE subject LIKE 'ค21101%'"_s;
    QTest::newRow("the subject deleted") << u"UPDATE subj SET del = '*', delmark = 1 WHERE subject LIKE 'ค21101%'"_s;
}

// Another program changes slots, summaries or what a teacher's summaries
// draw on from the class groups and subjects: the next rebuild passes no
// owner whose summaries no longer fit.
void TestSummary::getsrupFindsWhatChangedBehindItsBack() {
    QFETCH(QString, change);
    ProgramFolder folder;
    lessonsWithCurrentSummaries(folder.data());
    const Summaries before = Summaries::read(folder.data());
    // Confirms the starting point: any difference found later comes from the change and not from
    // the setup.
    QCOMPARE(before.stored, before.rebuilt);
    // Goes through another connection, so nothing in this program's tables is told of the change.
    folder.otherComputer()->exec(change);
    const Summaries changed = Summaries::read(folder.data());
    // Makes sure the change really left a summary stale. An UPDATE that matched no row would
    // otherwise let the test pass without testing anything.
    QVERIFY(changed.stored != changed.rebuilt);
    getsrup();
    const Summaries after = Summaries::read(folder.data());
    QCOMPARE(after.stored, after.rebuilt);
}

void TestSummary::getsrupWithNothingChangedWritesNothing() {
    ProgramFolder folder;
    lessonsWithCurrentSummaries(folder.data());
    // Taken after the setup, whose own writes also count.
    const int before = changesSoFar(folder.data());
    getsrup();
    QCOMPARE(changesSoFar(folder.data()), before);
    // Writing nothing is right only if nothing was stale, so the summaries are compared with a
    // rebuild as well.
    const Summaries after = Summaries::read(folder.data());
    QCOMPARE(after.stored, after.rebuilt);
}

// Supplies main() with a QCoreApplication, so the tests run without a display.
QTEST_GUILESS_MAIN(TestSummary)
#include "test_summary.moc"
