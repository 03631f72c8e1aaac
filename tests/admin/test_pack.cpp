// Pack and reindex: the deleted rows of the four master tables removed for
// good, the rest renumbered in their order, login kept, the indexes rebuilt,
// all under the data held alone and in one transaction; and its dialogue.
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QSqlQuery>
#include <QTest>

#include "admin/packreindex.h"
#include "masterfixture.h"
#include "shell/errhnd.h"
#include "shell/scriptedplatform.h"
#include "store/database.h"
#include "store/pack.h"
#include "store/session.h"
#include "store/storeerror.h"
#include "store/table.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;

namespace {

// Names the column that holds a row's code, so the helpers below can treat the five tables alike.
// A table missing from the map gives an empty column name, so a new table needs its entry here
// before allRows or the row comparison can use it.
QString keyOf(const QString& table) {
    static const QMap<QString, QString> keys{{u"teach"_s, u"no_teach"_s},
                                             {u"stud"_s, u"name_stud"_s},
                                             {u"room"_s, u"no_room"_s},
                                             {u"subj"_s, u"subject"_s},
                                             {u"login"_s, u"cusername"_s}};
    return keys.value(table);
}

// Every row of a table, deleted ones too, as "recno code" in record order.
QStringList allRows(Database& db, const QString& table) {
    QStringList out;
    // The scan probes record numbers 1 to 12 and passes over numbers with no row, so gaps in the
    // numbering would show in the result. The largest seeded table has five rows; seeding a table
    // beyond record 12 would leave rows unseen unless this bound and the one in
    // removesExactlyTheDeletedRows are raised.
    for (int recno = 1; recno <= 12; ++recno) {
        Record r;
        if (Table::readRecord(db, tableDef(table), recno, r, true))
            out << QString::number(recno) + u' ' + r.text(keyOf(table)).trimmed() + (r.deleted() ? u" *"_s : u""_s);
    }
    return out;
}

// The school's data with rows marked deleted in every master table and in login.
void seed(MasterFixture& f) {
    // The fixture already holds teacher 0101 as record 1, so these four become records 2 to 5. The
    // other tables likewise start with one row from the fixture.
    for (const auto* code : {"0201", "0301", "0401", "0501"})
        f.add(u"teach"_s,
              {{u"no_teach"_s, QString::fromLatin1(code)}, {u"name"_s, u"ครู"_s + QString::fromLatin1(code)}});
    f.add(u"stud"_s, {{u"name_stud"_s, u"2/1"_s}, {u"group"_s, 1}, {u"orderstud"_s, 1}});
    f.add(u"stud"_s, {{u"name_stud"_s, u"3/1"_s}, {u"group"_s, 1}, {u"orderstud"_s, 2}});
    f.add(u"room"_s, {{u"no_room"_s, u"222"_s}});
    f.add(u"room"_s, {{u"no_room"_s, u"333"_s}});
    f.add(u"subj"_s, {{u"subject"_s, u"ค101"_s}});
    f.add(u"subj"_s, {{u"subject"_s, u"ค102"_s}, {u"namesubj"_s, u"คณิตศาสตร์"_s}});
    // The record number is kept because the row is marked below by number, not by code.
    const int withdrawn = f.add(u"login"_s, {{u"cusername"_s, u"user2"_s}});
    f.add(u"login"_s, {{u"cusername"_s, u"user3"_s}});
    // The marks fall at different places: between kept rows for teachers and subject codes, on the
    // first record for class groups and on the last for rooms. Renumbering is thus checked with
    // gaps at the start, in the middle and at the end.
    markGone(f, u"teach"_s, u"0201"_s);
    markGone(f, u"teach"_s, u"0401"_s);
    markGone(f, u"stud"_s, u"1/1"_s);
    markGone(f, u"room"_s, u"333"_s);
    markGone(f, u"subj"_s, u"ค101"_s);
    // A user row marked deleted stays: pack never removes users.
    WriteTransaction w(f.db());
    Table login(f.db(), u"login"_s);
    login.go(withdrawn);
    login.markDeleted();
    w.commit();
}

// Takes a snapshot of all five tables in the form that seeded() and packed() use, so one
// comparison covers codes, record numbers and deletion marks together.
QMap<QString, QStringList> everything(Database& db) {
    QMap<QString, QStringList> all;
    for (const auto* t : {"teach", "stud", "room", "subj", "login"})
        all.insert(QString::fromLatin1(t), allRows(db, QString::fromLatin1(t)));
    return all;
}

// What everything() gives right after seed(): record number, code, and a star for a row marked
// deleted. It must be changed together with seed() and packed().
const QMap<QString, QStringList>& seeded() {
    static const QMap<QString, QStringList> rows{
        {u"teach"_s, {u"1 0101"_s, u"2 0201 *"_s, u"3 0301"_s, u"4 0401 *"_s, u"5 0501"_s}},
        {u"stud"_s, {u"1 1/1 *"_s, u"2 2/1"_s, u"3 3/1"_s}},
        {u"room"_s, {u"1 111"_s, u"2 222"_s, u"3 333 *"_s}},
        {u"subj"_s, {u"1 กก.อ."_s, u"2 ค101 *"_s, u"3 ค102"_s}},
        {u"login"_s, {u"1 ผู้ใช้งาน"_s, u"2 user2 *"_s, u"3 user3"_s}},
    };
    return rows;
}

// The same rows after packing. Kept rows close up without changing order: teacher 0301 moves from
// record 3 to 2 and 0501 from 5 to 3, since one and two deleted rows stood before them. The login
// list is the same as in seeded(), star included.
const QMap<QString, QStringList>& packed() {
    static const QMap<QString, QStringList> rows{
        {u"teach"_s, {u"1 0101"_s, u"2 0301"_s, u"3 0501"_s}},
        {u"stud"_s, {u"1 2/1"_s, u"2 3/1"_s}},
        {u"room"_s, {u"1 111"_s, u"2 222"_s}},
        {u"subj"_s, {u"1 กก.อ."_s, u"2 ค102"_s}},
        {u"login"_s, {u"1 ผู้ใช้งาน"_s, u"2 user2 *"_s, u"3 user3"_s}},
    };
    return rows;
}

// Lists the indexes by name, sorted so the result can be compared with a fixed list. SQLite stores
// no SQL text for the indexes it makes itself for UNIQUE and PRIMARY KEY constraints, so the NULL
// test leaves those out.
QStringList indexesOf(Database& db) {
    QStringList names;
    QSqlQuery q = db.exec(u"SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL ORDER BY name"_s);
    while (q.next()) names << q.value(0).toString();
    return names;
}

QString dataFolderOf(MasterFixture& f) { return f.programFolder() + u"DATA/"_s; }

// Another program of the school that has the data open.
std::unique_ptr<DataFolderHold> secondProgram(MasterFixture& f) {
    auto hold = std::make_unique<DataFolderHold>(dataFolderOf(f));
    if (!hold->holdShared()) qFatal("the second program cannot hold the data");
    return hold;
}

// Runs the job directly, without the dialogue, on the session's own local database and hold; both
// the fixture and the session must be set up first.
QList<PackedTable> pack(MasterFixture& f) { return packAndReindex(f.db(), session().local.get(), *session().hold); }

}  // namespace

// The first four tests call the job itself through pack(); the two dialogue tests go through
// admin::delrein and judge it by the messages shown and the data left behind. Each run builds and
// seeds its own fixture, so no test depends on another.
class TestPack : public QObject {
    Q_OBJECT

private slots:
    void removesExactlyTheDeletedRows_data();
    void removesExactlyTheDeletedRows();
    void rebuildsIndexes();
    void refusedWhileAnotherProgramHasTheData();
    void failureLeavesTablesAsTheyWere();
    void dialogue_data();
    void dialogue();
    void dialogueRefusedWhileAnotherProgramHasTheData();
};

void TestPack::removesExactlyTheDeletedRows_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("removed");
    // For login, -1 means that the job's result must have no entry for the table at all; a
    // reported count of 0 would fail.
    for (const auto& [table, removed] : QList<std::pair<QString, int>>{
             {u"teach"_s, 2}, {u"stud"_s, 1}, {u"room"_s, 1}, {u"subj"_s, 1}, {u"login"_s, -1}})
        QTest::newRow(qPrintable(table)) << table << removed;
}

void TestPack::removesExactlyTheDeletedRows() {
    QFETCH(QString, table);
    QFETCH(int, removed);
    MasterFixture f;
    seed(f);
    QCOMPARE(allRows(f.db(), table), seeded().value(table));
    // Each row kept, as stored before, by its code.
    QMap<QString, QVector<QVariant>> before;
    // Read without the flag for deleted rows, so the map holds just the rows that should survive.
    // It has to be filled before packing, and is keyed by code because record numbers change.
    for (int recno = 1; recno <= 12; ++recno) {
        Record r;
        if (Table::readRecord(f.db(), tableDef(table), recno, r)) before.insert(r.text(keyOf(table)), r.values());
    }

    const QList<PackedTable> done = pack(f);

    QCOMPARE(allRows(f.db(), table), packed().value(table));
    Table t(f.db(), table);
    // A row whose code was not there before is compared with an empty list of values and fails.
    for (bool more = t.first(); more; more = t.next()) QCOMPARE(t.row().values(), before.value(t.text(keyOf(table))));
    // Stays -1 when the result does not mention the table, which is what the login case expects.
    int reported = -1;
    for (const auto& p : done)
        if (p.table == table) reported = p.removed;
    QCOMPARE(reported, removed);
}

void TestPack::rebuildsIndexes() {
    MasterFixture f;
    seed(f);
    // Two indexes go from the shared data and two from the local database, so the full lists below
    // can match only if the job restores them in both.
    f.db().exec(u"DROP INDEX \"teachnd\""_s);
    f.db().exec(u"DROP INDEX \"studnd1\""_s);
    session().local->exec(u"DROP INDEX \"getordernd\""_s);
    session().local->exec(u"DROP INDEX \"srupnd\""_s);

    pack(f);

    QCOMPARE(indexesOf(f.db()), (QStringList{u"roomnd"_s, u"studnd"_s, u"studnd1"_s, u"subjnd"_s, u"teachnd"_s}));
    QCOMPARE(indexesOf(*session().local),
             (QStringList{u"getorder1_getordernd"_s, u"getorder2_getordernd"_s, u"getordernd"_s, u"srupnd"_s}));
    // An index that lists its table in order: the teachers by code.
    Table teach(f.db(), u"teach"_s, u"teachnd"_s);
    QVERIFY(teach.seek(u"0501"_s));
    // Teacher 0501 was record 5 and two deleted rows stood before it, so the rebuilt index must
    // lead to record 3, not to the old number.
    QCOMPARE(teach.recno(), 3);
}

void TestPack::refusedWhileAnotherProgramHasTheData() {
    MasterFixture f;
    seed(f);
    auto other = secondProgram(f);
    try {
        pack(f);
        QFAIL("packed while another program had the data open");
    } catch (const StoreError& e) {
        QCOMPARE(e.code(), int(StoreError::AccessDenied));
    }
    // The refusal must come before any table is touched, so marks and numbers are still as seeded.
    QCOMPARE(everything(f.db()), seeded());

    // Once the other program has left, the job runs.
    other->release();
    pack(f);
    QCOMPARE(everything(f.db()), packed());
}

void TestPack::failureLeavesTablesAsTheyWere() {
    MasterFixture f;
    seed(f);
    // Rooms come after subject codes, teachers and class groups: those are
    // packed already when the rooms fail.
    f.db().exec(u"CREATE TRIGGER \"keeprooms\" BEFORE DELETE ON \"room\" BEGIN SELECT RAISE(ABORT, 'kept'); END"_s);

    QVERIFY_THROWS_EXCEPTION(StoreError, pack(f));

    // The tables packed before the failure must be back as well: teacher 0501 is record 5 again,
    // not 3.
    QCOMPARE(everything(f.db()), seeded());
    QVERIFY(!f.db().inWrite());
    // The data is shared again: another program may open it, and this one
    // is no longer alone with it.
    auto other = std::make_unique<DataFolderHold>(dataFolderOf(f));
    QVERIFY(other->holdShared());
    QVERIFY(!session().hold->tryExclusive());
}

void TestPack::dialogue_data() {
    QTest::addColumn<QList<Answer>>("answers");
    QTest::addColumn<QStringList>("shown");  // o offer, b backed up, 1 and 2 the questions, d done
    QTest::addColumn<bool>("packs");
    QTest::addColumn<bool>("backsUp");
    // The messages with only an OK button take an answer from the list too, hence five answers for
    // five messages.
    QTest::newRow("backup, then pack") << QList<Answer>{Answer::Ok, Answer::Ok, Answer::Ok, Answer::Ok, Answer::Ok}
                                       << QStringList{u"o"_s, u"b"_s, u"1"_s, u"2"_s, u"d"_s} << true << true;
    QTest::newRow("backup declined, packing still asked")
        << QList<Answer>{Answer::Cancel, Answer::Ok, Answer::Ok, Answer::Ok}
        << QStringList{u"o"_s, u"1"_s, u"2"_s, u"d"_s} << true << false;
    QTest::newRow("Cancel at the first question keeps the backup")
        << QList<Answer>{Answer::Ok, Answer::Ok, Answer::Cancel} << QStringList{u"o"_s, u"b"_s, u"1"_s} << false
        << true;
    QTest::newRow("Cancel when asked again") << QList<Answer>{Answer::Cancel, Answer::Ok, Answer::Cancel}
                                             << QStringList{u"o"_s, u"1"_s, u"2"_s} << false << false;
    // With no scripted answers each message gets its default button. That is the first, OK, for
    // the backup offer, but the second, Cancel, for the packing question, so the run ends there
    // with a backup and no packing.
    QTest::newRow("Enter throughout: backup yes, packing no")
        << QList<Answer>{} << QStringList{u"o"_s, u"b"_s, u"1"_s} << false << true;
}

void TestPack::dialogue() {
    QFETCH(QList<Answer>, answers);
    QFETCH(QStringList, shown);
    QFETCH(bool, packs);
    QFETCH(bool, backsUp);
    MasterFixture f;
    seed(f);
    // This is a prefix, not a folder: the date is joined straight on to it. For 5 January 2569 the
    // backup folder's name ends in 610_05012569.
    const QString base = f.programFolder() + u"backups/DUR_EV_610_"_s;
    // The temporary QSettings writes the file when it is destroyed at the end of this statement,
    // so the path is on disk before the job starts.
    QSettings(f.programFolder() + u"ordavia.ini"_s, QSettings::IniFormat).setValue(u"paths/backup"_s, base);
    ScriptedPlatform& p = ScriptedPlatform::install();  // today is 5 January 2026, 2569 in the Buddhist era
    p.answers.assign(answers.begin(), answers.end());
    unusedata();  // the dispatcher runs the job with no work area open

    // True is expected in every case, also when the user cancels; the refused run below is the one
    // that gives false.
    QVERIFY(admin::delrein());

    const QString folder = base + u"05012569/"_s;
    const QString packTitle = u"ลบข้อมูลที่สั่งลบไว้ออกอย่างถาวร พร้อมเรียงลำดับใหม่"_s;
    const QMap<QString, Message> expected{
        {u"o"_s,
         {u"โปรแกรมจะสำรองข้อมูลไปที่ "_s + QDir::toNativeSeparators(folder) + u" ก่อนกระชับข้อมูล/เรียงลำดับใหม่"_s,
          u"สำรองข้อมูลไว้ก่อน"_s, Icon::Question, Buttons::OkCancel, 1}},
        {u"b"_s,
         {u"การสำรองข้อมูลถูกต้อง ต่อไปเริ่มกระชับข้อมูล/เรียงลำดับใหม่"_s, u"การสำรองข้อมูลถูกต้อง"_s, Icon::Warning, Buttons::Ok, 1}},
        {u"1"_s,
         {u"โปรแกรมจะลบข้อมูล ที่สั่งลบไว้ เพื่อกระชับข้อมูล/เรียงลำดับใหม่"_s, packTitle, Icon::Question, Buttons::OkCancel, 2}},
        {u"2"_s,
         {u"ถามอีกครั้ง ! โปรแกรมจะลบข้อมูล ที่สั่งลบไว้ เพื่อกระชับข้อมูล/เรียงลำดับใหม่"_s, packTitle, Icon::Question,
          Buttons::OkCancel, 2}},
        {u"d"_s,
         {u"การกระชับข้อมูล/เรียงลำดับใหม่เสร็จสมบูรณ์   "_s, u"การกระชับข้อมูล/เรียงลำดับใหม่"_s, Icon::Warning, Buttons::Ok, 1}},
    };
    // Checked first, since the loop indexes the messages by the length of the expected list.
    QCOMPARE(p.messages.size(), shown.size());
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const Message& want = expected.value(shown[i]);
        QCOMPARE(p.messages[i].text, want.text);
        QCOMPARE(p.messages[i].title, want.title);
        QCOMPARE(p.messages[i].icon, want.icon);
        QCOMPARE(p.messages[i].buttons, want.buttons);
        QCOMPARE(p.messages[i].defaultButton, want.defaultButton);
    }

    QCOMPARE(everything(*session().data), packs ? packed() : seeded());
    // Compared both ways: a declined backup must leave no file behind.
    QCOMPARE(QFileInfo::exists(folder + u"velmarin.db"_s), backsUp);
    if (backsUp) {
        // The backup was made before packing: it still holds the deleted rows.
        auto copy = Database::open(folder + u"velmarin.db"_s, Folder::Data);
        QCOMPARE(everything(*copy), seeded());
    }
    // Afterwards the data is open for shared use and no data table is open.
    QVERIFY(!isOpen(u"teach"_s));
    // Getting this shared hold shows that the session no longer has the data to itself. The failed
    // exclusive attempt that follows shows that the session still holds its share.
    auto second = secondProgram(f);
    QVERIFY(!second->tryExclusive());
}

void TestPack::dialogueRefusedWhileAnotherProgramHasTheData() {
    MasterFixture f;
    seed(f);
    ScriptedPlatform& p = ScriptedPlatform::install();
    // Declines the backup and confirms both packing questions, so the job gets as far as asking
    // for the data alone.
    p.answers = {Answer::Cancel, Answer::Ok, Answer::Ok};
    auto other = secondProgram(f);

    QVERIFY(!admin::delrein());

    // The offer, the two questions and then the refusal, which takes the place of the closing
    // message.
    QCOMPARE(p.messages.size(), 4);
    QCOMPARE(p.messages[3].text, errorEntry(1705)->message);
    QCOMPARE(p.messages[3].icon, Icon::Stop);
    QCOMPARE(everything(*session().data), seeded());
}

QTEST_MAIN(TestPack)
#include "test_pack.moc"
