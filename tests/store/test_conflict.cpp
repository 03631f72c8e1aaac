// Record-conflict checks between two computers on one data file: this
// computer works through the session's work areas, the other through a
// connection of its own.

#include <QTest>

#include "fieldlists.h"
#include "store/storeerror.h"
#include "storefixture.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;
using namespace ordavia::test;

namespace {

using Check = bool (*)();

// The checks take no argument and work on the session's own work area of their table. Any name not
// listed falls through to chklogin1, so a further table needs a line here.
Check checkOf(const QString& table) {
    if (table == u"teach") return chkteach1;
    if (table == u"stud") return chkstud1;
    if (table == u"room") return chkroom1;
    if (table == u"subj") return chksubj1;
    return chklogin1;
}

// A field this computer edits on the row while the other computer works.
QString editedField(const QString& table) {
    // Each field returned is in its table's conflict list, so the tests show that this computer's
    // own edit of a listed field does not count as a conflict.
    if (table == u"teach") return u"name"_s;
    if (table == u"stud") return u"n_part"_s;
    if (table == u"room") return u"note_ro"_s;
    if (table == u"subj") return u"namesubj"_s;
    return u"fullname"_s;
}

// Gives a value that differs from `v` for each field type. For text it is one character, which
// fits even the C1 fields: "x", or "y" where the old text already starts with x.
QVariant otherValue(const Field& f, const QVariant& v) {
    switch (f.type) {
        case FieldType::Text:
            return v.toString().startsWith(u'x') ? u"y"_s : u"x"_s;
        case FieldType::Memo:
            return v.toString() + u'x';
        case FieldType::Number:
            return v.toDouble() + 1;
        case FieldType::Logical:
            return !v.toBool();
    }
    return {};
}

// The other computer changes one field of the row and commits.
void changeByOther(Table& other, const QString& field) {
    // The new value is worked out from the buffer, so the buffer must first hold the row as it is
    // stored now. Without the commit the first computer's connection would not see the change.
    other.reread();
    WriteTransaction w(other.database());
    other.set(field, otherValue(other.def().field(field), other.value(field)));
    other.write();
    w.commit();
}

// This computer's work areas and the other computer's view of the same row
// of `table`.
struct TwoComputers {
    // Puts the second connection on the record where this computer's work area stands; without
    // that, its changes would go to some other row and prove nothing.
    explicit TwoComputers(const QString& table) : otherDb(folder.otherComputer()), other(*otherDb, table) {
        if (!other.go(area(table).recno()))
            QTest::qFail("the other computer does not find the row", __FILE__, __LINE__);
    }
    // The order of these members matters: the folder must be installed before a connection can be
    // opened, and the connection before a table on it. They are destroyed in reverse, so the table
    // goes before its connection.
    ProgramFolder folder;
    std::unique_ptr<Database> otherDb;
    Table other;
};

}  // namespace

class TestConflict : public QObject {
    Q_OBJECT

private slots:
    void fieldListsAreTheTablesLists_data();
    void fieldListsAreTheTablesLists();
    void secondWriterOfANoteIsRefused();
    void anyListedFieldChangedByTheOtherFailsTheCheck_data();
    void anyListedFieldChangedByTheOtherFailsTheCheck();
    void unlistedFieldsDoNotFailTheCheck_data();
    void unlistedFieldsDoNotFailTheCheck();
    void rowDeletedByTheOtherFailsTheCheck();
    void rereadSeesTheOthersRow_data();
    void rereadSeesTheOthersRow();
};

// The counts guard against a slip in the hand-written lists. For teach they add up as 10 marks, 9
// fields, 98 slots, 2, 24, 60 and 2, which is 205. notesubj and login_from are taken out because a
// change to them is not a conflict.
void TestConflict::fieldListsAreTheTablesLists_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("count");
    QStringList subj = namesOf(listedSubj());
    subj.removeAll(u"notesubj"_s);
    QStringList login = namesOf(listedLogin());
    login.removeAll(u"login_from"_s);
    QTest::newRow("chkteach1") << u"teach"_s << namesOf(listedTeach()) << 205;
    QTest::newRow("chkstud1") << u"stud"_s << namesOf(listedStud()) << 144;
    QTest::newRow("chkroom1") << u"room"_s << namesOf(listedRoom()) << 109;
    QTest::newRow("chksubj1") << u"subj"_s << subj << 5;
    QTest::newRow("chklogin1") << u"login"_s << login << 10;
}

void TestConflict::fieldListsAreTheTablesLists() {
    QFETCH(QString, table);
    QFETCH(QStringList, expected);
    QFETCH(int, count);
    QCOMPARE(expected.size(), count);
    // Compares the order as well as the names.
    QCOMPARE(tableDef(table).conflictFields, expected);
}

// Both computers read the row before either writes, and both change the same note. The first to
// write wins; the second must notice, drop its edit and show the first one's note.
void TestConflict::secondWriterOfANoteIsRefused() {
    ProgramFolder folder;
    auto otherDb = folder.otherComputer();
    Table& mine = area(u"teach"_s);
    Table other(*otherDb, u"teach"_s, u"teachnd"_s);
    QCOMPARE(other.recno(), mine.recno());
    const QString first = u"บันทึกของเครื่องแรก"_s;
    mine.set(u"note_te"_s, first);
    other.set(u"note_te"_s, u"บันทึกของเครื่องที่สอง"_s);
    {
        WriteTransaction w(folder.data());
        // The check and the write share one write transaction, so the other computer cannot commit
        // between them.
        QVERIFY(chkteach1());
        mine.write();
        w.commit();
    }
    {
        WriteTransaction w(*otherDb);
        QVERIFY(!other.unchangedSinceRead());
        other.discard();
    }
    // Stored text comes back filled to the field's width, 110 for note_te.
    QCOMPARE(storedRow(folder.data(), u"teach"_s, mine.recno()).text(u"note_te"_s), pad(first, 110));
    QCOMPARE(other.text(u"note_te"_s), pad(first, 110));
}

void TestConflict::anyListedFieldChangedByTheOtherFailsTheCheck_data() {
    QTest::addColumn<QString>("table");
    for (const char* t : {"teach", "stud", "room", "subj", "login"}) QTest::newRow(t) << QString::fromLatin1(t);
}

// Goes through the listed fields one at a time, three steps for each: the check passes with only
// this computer's edit, fails once the other has committed a change to that field, and passes
// again after a reread. The reread is what lets the next round start clean; without it the check
// would already fail there for the previous field.
void TestConflict::anyListedFieldChangedByTheOtherFailsTheCheck() {
    QFETCH(QString, table);
    TwoComputers two(table);
    Table& mine = area(table);
    Table& other = two.other;
    const Check check = checkOf(table);
    for (const QString& field : tableDef(table).conflictFields) {
        // An edit of this computer's own buffer never fails the check.
        mine.set(editedField(table), u"แก้ไข"_s);
        QVERIFY2(check(), qPrintable(field));
        changeByOther(other, field);
        QVERIFY2(!check(), qPrintable(u"unchanged after the other changed "_s + field));
        mine.reread();
        QVERIFY2(check(), qPrintable(field));
    }
}

void TestConflict::unlistedFieldsDoNotFailTheCheck_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("field");
    QTest::newRow("subj.notesubj") << u"subj"_s << u"notesubj"_s;
    QTest::newRow("login.login_from") << u"login"_s << u"login_from"_s;
}

// When the other computer changes an unlisted field, the check must pass and the write go through.
// The write must then leave that field alone, or it would put back the old value from this
// computer's buffer.
void TestConflict::unlistedFieldsDoNotFailTheCheck() {
    QFETCH(QString, table);
    QFETCH(QString, field);
    TwoComputers two(table);
    Table& mine = area(table);
    mine.set(editedField(table), u"แก้ไข"_s);
    changeByOther(two.other, field);
    {
        WriteTransaction w(two.folder.data());
        QVERIFY(checkOf(table)());
        mine.write();
        w.commit();
    }
    // Both changes are kept: this computer's write does not undo the other's.
    const Record stored = storedRow(two.folder.data(), table, mine.recno());
    QCOMPARE(stored.text(editedField(table)), pad(u"แก้ไข"_s, tableDef(table).field(editedField(table)).width));
    QCOMPARE(stored.text(field), two.other.text(field));
    // The comparison above would also hold if nothing had changed; the x written by otherValue
    // shows that the other's change really arrived.
    QVERIFY(stored.text(field).startsWith(u'x'));
}

// The row is marked deleted after this computer has read it; the check must fail, or an edit could
// be saved to a deleted row.
void TestConflict::rowDeletedByTheOtherFailsTheCheck() {
    TwoComputers two(u"teach"_s);
    {
        WriteTransaction w(*two.otherDb);
        two.other.markDeleted();
        w.commit();
    }
    QVERIFY(!chkteach1());
}

void TestConflict::rereadSeesTheOthersRow_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("relogin");
    QTest::newRow("readd") << u"address"_s << u"bakrestore"_s << false;
    QTest::newRow("relogin") << u"login"_s << u"menupass"_s << true;
}

void TestConflict::rereadSeesTheOthersRow() {
    QFETCH(QString, table);
    QFETCH(QString, field);
    QFETCH(bool, relogin);
    TwoComputers two(table);
    changeByOther(two.other, field);
    // A work area holds the row as it was read, so the other's commit does not show until the
    // reread.
    QVERIFY(area(table).text(field) != two.other.text(field));
    // False is the expected answer from both functions here. The qualified name is needed because
    // the local bool relogin hides the function.
    QCOMPARE(relogin ? ordavia::relogin() : readd(), false);
    QCOMPARE(area(table).text(field), two.other.text(field));
    // The reread must refresh the row without moving to another one.
    QCOMPARE(area(table).recno(), two.other.recno());
}

QTEST_GUILESS_MAIN(TestConflict)
#include "test_conflict.moc"
