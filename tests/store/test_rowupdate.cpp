// One row update: the row re-read or compared inside one write, the edit set,
// written and committed; refused, with nothing stored, when the row was
// changed or deleted by another computer, when another computer holds the
// data for a try-once write, or when the write itself fails.

#include <QTest>

#include "store/rowupdate.h"
#include "store/storeerror.h"
#include "storefixture.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;
using namespace ordavia::test;

Q_DECLARE_METATYPE(ordavia::RowBasis)
Q_DECLARE_METATYPE(ordavia::RowUpdate)

namespace {

const QString kMine = u"ห้องของเครื่องนี้"_s;
const QString kTheirs = u"ห้องอื่น"_s;

// What the other computer does between this one's read and its update.
enum class Meanwhile { Nothing, Changes, Deletes, HoldsWrite, BreaksWrites };

}  // namespace

Q_DECLARE_METATYPE(Meanwhile)

class TestRowUpdate : public QObject {
    Q_OBJECT

private slots:
    void updatesTheRowOrRefuses_data();
    void updatesTheRowOrRefuses();
};

void TestRowUpdate::updatesTheRowOrRefuses_data() {
    QTest::addColumn<RowBasis>("basis");
    QTest::addColumn<Meanwhile>("meanwhile");
    QTest::addColumn<bool>("declines");
    QTest::addColumn<RowUpdate>("expected");

    const auto stored = RowBasis::Stored;
    const auto asRead = RowBasis::AsRead;
    QTest::newRow("as read, unchanged row written") << asRead << Meanwhile::Nothing << false << RowUpdate::Written;
    QTest::newRow("as stored, unchanged row written") << stored << Meanwhile::Nothing << false << RowUpdate::Written;
    QTest::newRow("as read, field changed by another refused")
        << asRead << Meanwhile::Changes << false << RowUpdate::Changed;
    QTest::newRow("as stored, written over another's change")
        << stored << Meanwhile::Changes << false << RowUpdate::Written;
    QTest::newRow("as read, row deleted meanwhile refused") << asRead << Meanwhile::Deletes << false << RowUpdate::Gone;
    QTest::newRow("as stored, row deleted meanwhile refused")
        << stored << Meanwhile::Deletes << false << RowUpdate::Gone;
    QTest::newRow("try once, refused while another writes")
        << asRead << Meanwhile::HoldsWrite << false << RowUpdate::Busy;
    QTest::newRow("edit declines") << stored << Meanwhile::Changes << true << RowUpdate::Declined;
    QTest::newRow("failing write rolled back") << asRead << Meanwhile::BreaksWrites << false << RowUpdate::Written;
}

void TestRowUpdate::updatesTheRowOrRefuses() {
    QFETCH(RowBasis, basis);
    QFETCH(Meanwhile, meanwhile);
    QFETCH(bool, declines);
    QFETCH(RowUpdate, expected);

    ProgramFolder folder;
    auto other = folder.otherComputer();
    Table& room = area(u"room"_s);
    const int recno = room.recno();
    const Record before = room.row();

    Table theirs(*other, u"room"_s);
    QVERIFY(theirs.go(recno));
    if (meanwhile == Meanwhile::Changes || meanwhile == Meanwhile::Deletes) {
        WriteTransaction w(*other);
        if (meanwhile == Meanwhile::Changes) {
            theirs.set(u"name_room"_s, kTheirs);
            theirs.write();
        } else {
            theirs.markDeleted();
        }
        w.commit();
    }
    if (meanwhile == Meanwhile::BreaksWrites)
        other->exec(u"CREATE TRIGGER refuse_room BEFORE UPDATE ON room BEGIN SELECT RAISE(ABORT, 'full'); END"_s);
    std::unique_ptr<WriteTransaction> holder;
    if (meanwhile == Meanwhile::HoldsWrite) holder = std::make_unique<WriteTransaction>(*other);

    bool edited = false;
    const RowEdit edit = [&](Table& t) {
        edited = true;
        t.set(u"note_ro"_s, kMine);
        return !declines;
    };
    const auto mode =
        meanwhile == Meanwhile::HoldsWrite ? WriteTransaction::Mode::TryOnce : WriteTransaction::Mode::Wait;
    if (meanwhile == Meanwhile::BreaksWrites) {
        try {
            updateRow(room, basis, edit, mode);
            QFAIL("a failing write was reported as stored");
        } catch (const StoreError&) {
        }
        QVERIFY(!folder.data().inWrite());
        // Nothing is stored; the edit stays in the buffer to be written again,
        // and what counts as read is again what the store holds.
        QCOMPARE(storedRow(*other, u"room"_s, recno).text(u"note_ro"_s), before.text(u"note_ro"_s));
        QCOMPARE(room.text(u"note_ro"_s), pad(kMine, 110));
        QVERIFY(room.unchangedSinceRead());
        other->exec(u"DROP TRIGGER refuse_room"_s);
        QCOMPARE(updateRow(room, basis, edit, mode), expected);
        QCOMPARE(storedRow(*other, u"room"_s, recno).text(u"note_ro"_s), pad(kMine, 110));
        return;
    }

    QCOMPARE(updateRow(room, basis, edit, mode), expected);
    holder.reset();
    QVERIFY(!folder.data().inWrite());
    // The edit runs only on a row it may be written over.
    QCOMPARE(edited, expected == RowUpdate::Written || expected == RowUpdate::Declined);

    const Record now = storedRow(*other, u"room"_s, recno);
    const QString note = expected == RowUpdate::Written ? pad(kMine, 110) : before.text(u"note_ro"_s);
    QCOMPARE(now.text(u"note_ro"_s), note);
    const bool changed = meanwhile == Meanwhile::Changes;
    QCOMPARE(now.text(u"name_room"_s), changed ? pad(kTheirs, 15) : before.text(u"name_room"_s));
    if (expected == RowUpdate::Busy) {
        // Refused before anything was read or set: the table is as it was.
        QCOMPARE(room.text(u"note_ro"_s), before.text(u"note_ro"_s));
        return;
    }
    // Whatever the answer, the table now holds the row as stored.
    if (expected != RowUpdate::Gone || !room.eof()) {
        QCOMPARE(room.text(u"name_room"_s), now.text(u"name_room"_s));
        QCOMPARE(room.text(u"note_ro"_s), now.text(u"note_ro"_s));
        QVERIFY(!room.dirty());
    }
}

QTEST_GUILESS_MAIN(TestRowUpdate)
#include "test_rowupdate.moc"
