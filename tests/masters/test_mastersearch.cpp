// The prefix rule of the search pop-ups and add boxes, and what a pick or a
// cancel leaves in the table and the transfer array.
#include <QTest>

#include "masterfixture.h"
#include "masters/search.h"
#include "store/session.h"
#include "store/table.h"
#include "store/text.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;
using namespace ordavia::masters;

// Tests the search logic without any window: the prefix comparison alone, the filter over a table,
// the outcome of a pick or a cancel, and the wording taken from the descriptors. The table tests
// go through the shared session, where dta(31) keeps the row the search was opened on, dta(32) the
// pick mode and dta(1) to dta(3) the picked record numbers. openSearch has to come before a pick
// or a cancel, since it notes the entry row.
class TestMasterSearch : public QObject {
    Q_OBJECT

private slots:
    void prefixRule_data();
    void prefixRule();
    void filterOverATable_data();
    void filterOverATable();
    void pick_data();
    void pick();
    void cancelReturnsToTheEntryRow();
    void classWord_data();
    void classWord();
};

void TestMasterSearch::prefixRule_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("passes");

    QTest::newRow("empty text passes all") << u"0101"_s << QString() << true;
    QTest::newRow("blanks only pass all") << u"0101"_s << u"   "_s << true;
    QTest::newRow("two digits") << u"0120"_s << u"01"_s << true;
    QTest::newRow("two digits elsewhere") << u"1010"_s << u"01"_s << false;
    // The blanks are left out when counting but not when comparing: " 01" counts as 2 long, so its
    // first two characters " 0" are held against the " 0" of " 012".
    QTest::newRow("leading blank compared from the blank") << u" 012"_s << u" 01"_s << true;
    QTest::newRow("leading blank against none") << u"0120"_s << u" 01"_s << false;
    QTest::newRow("trailing blank not compared") << u"0199"_s << u"01 "_s << true;
    QTest::newRow("letter case counts") << u"abc      "_s << u"AB"_s << false;
    QTest::newRow("vowel and tone marks count") << u"สมศักดิ์"_s << u"สมศั"_s << true;
    // The fourth character decides: the value has a vowel mark there, the typed text already the
    // next consonant.
    QTest::newRow("a missing mark fails") << u"สมศักดิ์"_s << u"สมศก"_s << false;
}

void TestMasterSearch::prefixRule() {
    QFETCH(QString, value);
    QFETCH(QString, typed);
    QFETCH(bool, passes);
    QCOMPARE(passesPrefix(value, typed), passes);
}

void TestMasterSearch::filterOverATable_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("codes");

    QTest::newRow("leading blank") << u" 01"_s << QStringList{u" 012"_s};
    QTest::newRow("digits") << u"01"_s << QStringList{u"0101"_s, u"0120"_s};
    // 0101 is not added by the test, so a fresh fixture must already hold it. 0199 is missing
    // because it is marked gone.
    QTest::newRow("empty") << QString() << QStringList{u" 012"_s, u"0101"_s, u"0120"_s, u"1010"_s};
    QTest::newRow("nothing passes") << u"9"_s << QStringList{};
}

void TestMasterSearch::filterOverATable() {
    QFETCH(QString, typed);
    QFETCH(QStringList, codes);

    MasterFixture f;
    // Added out of order on purpose: the expected lists are sorted, with the leading blank before
    // the digits, so insertion order would fail.
    for (const auto* code : {"1010", "0120", " 012", "0199"})
        f.add(u"teach"_s, {{u"no_teach"_s, QString::fromUtf8(code)}});
    // Deleted rows never pass.
    markGone(f, u"teach"_s, u"0199"_s);
    f.reopenAreas();
    Table& t = area(u"teach"_s);
    t.last();
    const int entry = t.recno();

    QStringList found;
    for (int recno : applyPrefix(t, u"no_teach"_s, typed)) {
        Record r;
        // Reads each hit by its record number instead of moving t, because the cursor position
        // applyPrefix left behind is checked afterwards.
        QVERIFY(Table::readRecord(f.db(), tableDef(u"teach"_s), recno, r));
        found << r.text(u"no_teach"_s);
    }
    QCOMPARE(found, codes);
    // With no hit the cursor stays on the row it had; otherwise it stands on the first hit.
    if (codes.isEmpty())
        QCOMPARE(t.recno(), entry);
    else
        QCOMPARE(t.text(u"no_teach"_s), codes.first());
}

void TestMasterSearch::pick_data() {
    QTest::addColumn<int>("search");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("cell");  // 0: no cell written

    QTest::newRow("teacher, pick mode 1") << int(Search::Teacher) << 1 << 1;
    QTest::newRow("teacher, pick mode 0") << int(Search::Teacher) << 0 << 0;
    QTest::newRow("class group, pick mode 1") << int(Search::Class) << 1 << 2;
    QTest::newRow("class group, pick mode 0") << int(Search::Class) << 0 << 0;
    QTest::newRow("room, pick mode 1") << int(Search::Room) << 1 << 3;
    // A subject pick writes none of the three cells, even in mode 1.
    QTest::newRow("subject code, pick mode 1") << int(Search::Subject) << 1 << 0;
}

void TestMasterSearch::pick() {
    QFETCH(int, search);
    QFETCH(int, mode);
    QFETCH(int, cell);

    MasterFixture f;
    f.addOwners();
    // Gives the subject table a second row, so that its first and last rows differ.
    f.add(u"subj"_s, {{u"subject"_s, u"ค21101"_s}});
    f.reopenAreas();
    const SearchDescriptor d = searchDescriptor(Search(search));
    Table& t = area(d.table);
    t.first();
    openSearch(t);
    QCOMPARE(session().dta(31).toInt(), t.recno());
    t.last();
    const int picked = t.recno();
    // Leaves the cursor away from the row to be picked, so pickSearch itself has to move it.
    t.first();
    session().dta(32) = mode;
    // Seeds the cells with 701, 702 and 703, values a record number in these small tables does not
    // reach. After a room pick in mode 1, cell 3 holds the record number while cells 1 and 2 still
    // read 701 and 702.
    for (int c = 1; c <= 3; ++c) session().dta(c) = 700 + c;

    pickSearch(d, t, picked);

    QCOMPARE(t.recno(), picked);
    for (int c = 1; c <= 3; ++c) QCOMPARE(session().dta(c).toInt(), c == cell ? picked : 700 + c);
}

void TestMasterSearch::cancelReturnsToTheEntryRow() {
    MasterFixture f;
    f.addOwners();
    Table& t = area(u"room"_s);
    t.last();
    const int entry = t.recno();
    session().dta(3) = 703;
    openSearch(t);
    applyPrefix(t, u"no_room"_s, u"1"_s);
    t.first();
    // Guards the test itself: had the cursor not left the entry row, the check after the cancel
    // would prove nothing.
    QVERIFY(t.recno() != entry);

    cancelSearch(t);

    QCOMPARE(t.recno(), entry);
    QCOMPARE(session().dta(31).toInt(), entry);
    QCOMPARE(session().dta(3).toInt(), 703);
}

void TestMasterSearch::classWord_data() {
    QTest::addColumn<int>("prestud");
    QTest::addColumn<QString>("popup");
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("addLabel");

    QTest::newRow("0") << 0 << u"ชั้น ม."_s << u"ชั้น ม."_s << u"เพิ่ม ชั้น ม."_s;
    QTest::newRow("2") << 2 << u"นักเรียน"_s << u"นักเรียน"_s << u"เพิ่มนักเรียน"_s;
    QTest::newRow("4") << 4 << u"นักศึกษา"_s << u"นักศึกษา"_s << u"เพิ่มนักศึกษา"_s;
    QTest::newRow("7 takes each screen's own default") << 7 << u"ชั้น ม."_s << u"ชั้น ป."_s << u"เพิ่ม ชั้น ป."_s;
}

// The setting is passed in as an argument, so no fixture or database is needed. The class word
// heads column 1 in the pop-up but column 0 in the editor.
void TestMasterSearch::classWord() {
    QFETCH(int, prestud);
    QFETCH(QString, popup);
    QFETCH(QString, header);
    QFETCH(QString, addLabel);

    const SearchDescriptor s = searchDescriptor(Search::Class, prestud);
    QCOMPARE(s.options[0].caption, popup);
    QCOMPARE(s.columns[1].header, popup);
    const MasterDescriptor m = masterDescriptor(Master::Class, prestud);
    QCOMPARE(m.columns[0].header, header);
    QCOMPARE(m.addLabel, addLabel);
}

QTEST_GUILESS_MAIN(TestMasterSearch)
#include "test_mastersearch.moc"
