// The data folder under faults: the journal of a writer killed mid-write,
// a file that is no database or is damaged, a missing file, data held by
// another computer for longer than a moment, reads that meet a damaged page
// midway, and how the engine's failures are told apart.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlError>
#include <QTest>
#include <cerrno>
#include <functional>

#include "damage.h"
#include "store/datafolder.h"
#include "store/masterstore.h"
#include "store/pack.h"
#include "store/storeerror.h"
#include "store/summary.h"
#include "store/text.h"
#include "storefixture.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;
using namespace ordavia::test;

namespace {

// ProgramFolder gives its paths without a trailing separator; holdsSchoolData and missingDataFiles
// are called here with one.
QString folderOf(const ProgramFolder& folder) { return folder.dataFolder() + u'/'; }

// Reads through a connection of its own that lasts only for the call, so the session need not be
// open and the caller may overwrite the file afterwards. The text is trimmed because stored text
// fields are padded to their width.
QString storedSchool(const QString& file) {
    auto db = Database::open(file, Folder::Data);
    Table address(*db, u"address"_s);
    return alltrim(address.text(u"school"_s));
}

// Returns -1 when the query yields no row, which keeps that case apart from the 0 of an empty
// table. The name is put into the statement in quotes because SQL cannot bind a table name.
int count(const QString& file, const QString& table) {
    auto db = Database::open(file, Folder::Data);
    QSqlQuery q = db->exec(u"SELECT count(*) FROM \"%1\""_s.arg(table));
    return db->nextRow(q) ? q.value(0).toInt() : -1;
}

}  // namespace

// Each test that works on files installs a ProgramFolder of its own, so damage done in one does
// not reach the next. Most pass false, which leaves the session closed while the files are
// prepared or damaged.
class TestBadFiles : public QObject {
    Q_OBJECT

private slots:
    void journalOfAKilledWriterIsRolledBack();
    void unreadableDataFileIsToldApartFromMissing_data();
    void unreadableDataFileIsToldApartFromMissing();
    void missingFilesAndTables_data();
    void missingFilesAndTables();
    void dataHeldLongerThanFiveSecondsIsWaitedFor();
    void openRefusedWhileAWholeDataJobHoldsTheFolder();
    void listingOverADamagedPageRaises_data();
    void listingOverADamagedPageRaises();
    void engineFailuresAreToldApart_data();
    void engineFailuresAreToldApart();
    void systemFailuresAreToldApart_data();
    void systemFailuresAreToldApart();
    void fullDatabaseAndReadOnlyAreToldApart();
};

// The school's name and the number of prtemp1 rows are taken before the fault, since
// leaveHotJournal changes both: the callback updates address, and the helper itself then inserts
// 200 rows to force changed pages into the file. Getting both values back shows that the whole
// half write was undone, not just a part.
void TestBadFiles::journalOfAKilledWriterIsRolledBack() {
    ProgramFolder folder(false);
    const QString before = storedSchool(folder.dataFile());
    const int lines = count(folder.dataFile(), u"prtemp1"_s);
    QVERIFY(leaveHotJournal(folder.dataFile(),
                            [](Database& db) { db.exec(u"UPDATE address SET school = ?"_s, {u"เขียนไปครึ่งทาง"_s}); }));
    QVERIFY(QFile::exists(folder.dataFile() + u"-journal"_s));
    // Both tests of a start find the data, and the half write is gone.
    QVERIFY(holdsSchoolData(folderOf(folder)));
    QCOMPARE(missingDataFiles(folderOf(folder)), QStringList{});
    // SQLite plays a hot journal back when the file is next read and then removes it, so by now
    // the two tests above must have done so.
    QVERIFY(!QFile::exists(folder.dataFile() + u"-journal"_s));
    QCOMPARE(storedSchool(folder.dataFile()), before);
    QCOMPARE(count(folder.dataFile(), u"prtemp1"_s), lines);
}

// The number picks the kind of damage in the test below; 3 and 4 share its last branch.
void TestBadFiles::unreadableDataFileIsToldApartFromMissing_data() {
    QTest::addColumn<int>("damage");
    QTest::newRow("a text file under the data file's name") << 0;
    QTest::newRow("the header kept, the schema page overwritten") << 1;
    QTest::newRow("an empty file") << 2;
    QTest::newRow("cut short by whole pages") << 3;
    QTest::newRow("cut short within a page") << 4;
}

void TestBadFiles::unreadableDataFileIsToldApartFromMissing() {
    QFETCH(int, damage);
    ProgramFolder folder(false);
    QFile f(folder.dataFile());
    QVERIFY(f.open(QIODevice::ReadWrite));
    if (damage == 0) {
        f.resize(0);
        // The text is 50 bytes long, so 200 copies make 10,000 bytes, more than two pages of 4096.
        f.write(QByteArray("not a database at all, written by another program\n").repeated(200));
    } else if (damage == 1) {
        // The header of an SQLite file is its first 100 bytes. Leaving them alone keeps the file
        // recognisable as a database, while the remaining 3996 bytes of the first page, where the
        // schema starts, become garbage.
        f.seek(100);
        f.write(QByteArray(4096 - 100, char(0x5A)));
    } else if (damage == 2) {
        // SQLite itself takes an empty file for a new database without tables, so this case could
        // easily be reported as a list of missing tables; the test asks for Damaged instead.
        f.resize(0);
    } else {
        const qint64 pages = f.size() / 4096;
        // For a file of 101 pages, damage 3 leaves 50 whole pages, 204,800 bytes; damage 4 leaves
        // 100 pages and 1000 bytes of the last, 410,600 in all.
        f.resize(damage == 3 ? pages / 2 * 4096 : (pages - 1) * 4096 + 1000);
    }
    f.close();
    try {
        const QStringList missing = missingDataFiles(folderOf(folder));
        // An unreadable file must raise an error: a returned list, even an empty one, fails the
        // test, and its contents go into the failure text.
        QFAIL(qPrintable(u"taken for missing files: "_s + missing.join(u", "_s)));
    } catch (const StoreError& e) {
        QCOMPARE(e.code(), int(StoreError::Damaged));
        QVERIFY(e.message().contains(QDir::toNativeSeparators(folder.dataFile())));
    }
    // A workstation still recognises the folder, and its start-up test tells
    // what is wrong with it.
    QVERIFY(holdsSchoolData(folderOf(folder)));
}

void TestBadFiles::missingFilesAndTables_data() {
    QTest::addColumn<QString>("removed");
    QTest::addColumn<QStringList>("missing");
    QTest::newRow("the data file") << u"velmarin.db"_s << QStringList{u"velmarin.db"_s};
    QTest::newRow("one table") << u"period"_s << QStringList{u"period"_s};
    QTest::newRow("nothing") << QString() << QStringList{};
}

void TestBadFiles::missingFilesAndTables() {
    QFETCH(QString, removed);
    QFETCH(QStringList, missing);
    ProgramFolder folder(false);
    if (removed == u"velmarin.db") {
        // With the file gone, the file's name is reported and the folder no longer counts as
        // holding school data. With only a table dropped, the table's name is reported and the
        // folder is still recognised.
        QVERIFY(QFile::remove(folder.dataFile()));
    } else if (!removed.isEmpty()) {
        auto db = Database::open(folder.dataFile(), Folder::Data);
        db->exec(u"DROP TABLE \"%1\""_s.arg(removed));
    }
    QCOMPARE(missingDataFiles(folderOf(folder)), missing);
    QCOMPARE(holdsSchoolData(folderOf(folder)), removed != u"velmarin.db");
}

// ExclusiveHolder's constructor returns only once the lock is taken, so `held` counts from a
// moment when the data is already locked. The hook lets go after 5.5 seconds, well before the
// holder's own limit of 10, so a call that succeeds after that time has really waited past five
// seconds.
void TestBadFiles::dataHeldLongerThanFiveSecondsIsWaitedFor() {
    ProgramFolder folder(false);
    ExclusiveHolder other(folder.dataFile(), std::chrono::seconds(10));
    QElapsedTimer held;
    held.start();
    QList<bool> notices;
    Database::setWaitHook([&](bool on) {
        // The hook may be called many times during one wait; only changes are recorded, so one
        // wait that ends leaves exactly true, false.
        if (notices.isEmpty() || notices.last() != on) notices << on;
        if (on && held.elapsed() > 5500) other.release();
    });
    const QStringList missing = missingDataFiles(folderOf(folder));
    // The hook refers to local variables of this test, so it has to be taken out before they go.
    Database::setWaitHook({});
    QCOMPARE(missing, QStringList{});
    QVERIFY(held.elapsed() > 5500);
    QCOMPARE(notices, (QList<bool>{true, false}));
}

void TestBadFiles::openRefusedWhileAWholeDataJobHoldsTheFolder() {
    ProgramFolder folder(false);
    DataFolderHold job(folder.dataFolder());
    QVERIFY(job.tryExclusive());
    openLocal(folder.path());
    try {
        openData(folder.dataFolder());
        QFAIL("the data was opened under another program's whole-data job");
    } catch (const StoreError& e) {
        QCOMPARE(e.code(), int(StoreError::TableInUse));
    }
    // Nothing is left open to write through.
    QVERIFY(!session().data);
    // Once the job lets go, the same call succeeds. The session's open data then keeps the job
    // from taking the folder exclusively again, so the exclusion works both ways.
    job.release();
    openData(folder.dataFolder());
    QVERIFY(session().data);
    QVERIFY(!job.tryExclusive());
}

void TestBadFiles::listingOverADamagedPageRaises_data() {
    QTest::addColumn<QString>("listing");
    for (const char* name : {"table cursor", "rows passing a prefix", "summary rebuild", "pack and reindex"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// QSqlQuery::next returns false both after the last row and on an error, so a loop that does not
// ask which it was would take a damaged page for the end of the table. Each way of listing must
// raise Damaged instead of giving a shorter result.
void TestBadFiles::listingOverADamagedPageRaises() {
    QFETCH(QString, listing);
    ProgramFolder folder(false);
    {
        // 120 teachers; the page holding the 60th is then overwritten.
        auto db = Database::open(folder.dataFile(), Folder::Data);
        Table teach(*db, u"teach"_s, u"teachnd"_s);
        WriteTransaction w(*db);
        // Numbers 2 to 120 add 119 rows to the one already installed, which makes the 120 checked
        // below. The zero-padded surname gives each row a marker that occurs in no other, such as
        // MARK060.
        for (int i = 2; i <= 120; ++i)
            teach.append({{u"no_teach"_s, QString::number(i).rightJustified(4, u'0')},
                          {u"surname"_s, u"MARK"_s + QString::number(i).rightJustified(3, u'0')}});
        w.commit();
    }
    QCOMPARE(count(folder.dataFile(), u"teach"_s), 120);
    // The page is overwritten before the session opens the data, so its connection cannot hold a
    // good copy of it in its cache.
    QVERIFY(damagePageHolding(folder.dataFile(), u"MARK060"_s));
    openLocal(folder.path());
    openData(folder.dataFolder());
    // The returned number only serves the failure text; getsrup has none to give, hence -1.
    const std::function<int()> run = [&]() -> int {
        if (listing == u"table cursor") return Table(folder.data(), u"teach"_s, u"teachnd"_s).count();
        if (listing == u"rows passing a prefix")
            return int(recnosWithPrefix(folder.data(), u"teach"_s, u"teachnd"_s, u"no_teach"_s, QString()).size());
        if (listing == u"summary rebuild") {
            getsrup();
            return -1;
        }
        return packAndReindex(folder.data(), nullptr, *session().hold).value(1).renumbered;
    };
    try {
        const int rows = run();
        QFAIL(qPrintable(u"the listing ended without a word (%1)"_s.arg(rows)));
    } catch (const StoreError& e) {
        QCOMPARE(e.code(), int(StoreError::Damaged));
        QVERIFY(e.message().contains(u"velmarin.db"_s));
    }
}

// The codes are SQLite's result codes, as text because QSqlError carries them so. An extended code
// keeps the primary one in its low byte: 776 is 3 * 256 + 8, read-only, and 266 is 256 + 10,
// input/output. Code 14 means that some file could not be opened; whether the data file exists
// decides between NotWritable and DatabaseNotOpened.
void TestBadFiles::engineFailuresAreToldApart_data() {
    QTest::addColumn<QString>("engineCode");
    QTest::addColumn<bool>("fileExists");
    QTest::addColumn<int>("code");
    QTest::newRow("busy") << u"5"_s << true << int(StoreError::FileInUse);
    QTest::newRow("locked") << u"6"_s << true << int(StoreError::FileInUse);
    QTest::newRow("full") << u"13"_s << true << int(StoreError::DiskFull);
    QTest::newRow("read-only") << u"8"_s << true << int(StoreError::NotWritable);
    QTest::newRow("read-only, extended") << u"776"_s << true << int(StoreError::NotWritable);
    QTest::newRow("permission") << u"3"_s << true << int(StoreError::NotWritable);
    QTest::newRow("journal cannot be made") << u"14"_s << true << int(StoreError::NotWritable);
    QTest::newRow("file cannot be opened") << u"14"_s << false << int(StoreError::DatabaseNotOpened);
    QTest::newRow("corrupt") << u"11"_s << true << int(StoreError::Damaged);
    QTest::newRow("not a database") << u"26"_s << true << int(StoreError::Damaged);
    QTest::newRow("input/output, extended") << u"266"_s << true << int(StoreError::InputOutput);
    QTest::newRow("a constraint") << u"2067"_s << true << int(StoreError::SqlFailure);
    QTest::newRow("no code") << QString() << true << int(StoreError::SqlFailure);
}

void TestBadFiles::engineFailuresAreToldApart() {
    QFETCH(QString, engineCode);
    QFETCH(bool, fileExists);
    QFETCH(int, code);
    ProgramFolder folder(false);
    const QString file = fileExists ? folder.dataFile() : folder.dataFolder() + u"/none.db"_s;
    // The error is made by hand, so storeFailure can be tested on codes that are hard to provoke
    // for real.
    const QSqlError engine(u"driver text"_s, u"engine text"_s, QSqlError::StatementError, engineCode);
    const StoreError e = storeFailure(engine, file, u"SELECT 1"_s);
    QCOMPARE(e.code(), code);
    // A failure that fits no known kind must name the statement, as that is the best clue left.
    if (code == StoreError::SqlFailure) {
        QVERIFY(e.message().contains(u"SELECT 1"_s));
    } else {
        // Sorted out: the file named, the engine's own text left out.
        QVERIFY(e.message().contains(QDir::toNativeSeparators(file)));
        QVERIFY(!e.message().contains(u"engine text"_s));
    }
}

void TestBadFiles::systemFailuresAreToldApart_data() {
    QTest::addColumn<int>("osError");
    QTest::addColumn<int>("code");
    QTest::newRow("no space left") << ENOSPC << int(StoreError::DiskFull);
    QTest::newRow("read-only file system") << EROFS << int(StoreError::NotWritable);
    QTest::newRow("no right to write") << EACCES << int(StoreError::NotWritable);
    QTest::newRow("no such folder") << ENOENT << int(StoreError::BadPath);
    QTest::newRow("input/output") << EIO << int(StoreError::InputOutput);
}

void TestBadFiles::systemFailuresAreToldApart() {
    QFETCH(int, osError);
    QFETCH(int, code);
    const StoreError e = fileFailure(osError, u"/srv/DATA/"_s);
    QCOMPARE(e.code(), code);
    QVERIFY(e.message().contains(QDir::toNativeSeparators(u"/srv/DATA/"_s)));
}

void TestBadFiles::fullDatabaseAndReadOnlyAreToldApart() {
    // The engine's own refusals, met for real: a database that may grow no
    // further, and a connection that may only read.
    ProgramFolder folder;
    Database& db = folder.data();
    QSqlQuery pages = db.exec(u"PRAGMA page_count"_s);
    QVERIFY(db.nextRow(pages));
    // The limit is set to the present size, so the file cannot grow by a single page. The 50 rows
    // below carry 10,000 characters, more than two pages of 4096 can hold.
    db.exec(u"PRAGMA max_page_count = %1"_s.arg(pages.value(0).toInt()));
    // Ends the reading statement so that it is not still active on the connection when the write
    // begins.
    pages.finish();
    try {
        WriteTransaction w(db);
        for (int i = 0; i < 50; ++i) db.exec(u"INSERT INTO prtemp1 (ln1) VALUES (?)"_s, {QString(200, u'x')});
        w.commit();
        QFAIL("the full database took the rows");
    } catch (const StoreError& e) {
        QCOMPARE(e.code(), int(StoreError::DiskFull));
    }
    // Under query_only SQLite refuses changes on this connection alone. The try block spans the
    // start of the transaction to its commit, so the refusal is caught at whichever step it comes.
    db.exec(u"PRAGMA query_only = 1"_s);
    try {
        WriteTransaction w(db);
        db.exec(u"UPDATE address SET school = ?"_s, {u"ใหม่"_s});
        w.commit();
        QFAIL("a read-only connection wrote");
    } catch (const StoreError& e) {
        QCOMPARE(e.code(), int(StoreError::NotWritable));
    }
}

QTEST_GUILESS_MAIN(TestBadFiles)
#include "test_badfiles.moc"
