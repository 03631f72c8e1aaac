// A new installation: the tables of both folders with their fields, widths
// and index tags, the starter records, and the refusal to overwrite.

#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDateTime>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

#include "fieldlists.h"
#include "store/login.h"
#include "store/password.h"
#include "store/storeerror.h"
#include "storefixture.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;
using namespace ordavia::test;

namespace {

// Every file beneath a folder with a digest of its bytes.
QMap<QString, QByteArray> snapshot(const QString& folder) {
    // Keyed by path with the folder in front, so two snapshots compare only when taken of the same
    // folder. A file added, removed or changed makes the maps differ; an empty subfolder does not
    // show.
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        if (f.open(QIODevice::ReadOnly))
            files.insert(path, QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256));
    }
    return files;
}

// Names of the tables or indexes in a database, sorted, so that a caller can compare them with a
// fixed list. SQLite's own objects, whose names begin with sqlite_, are left out.
QStringList namesIn(Database& db, const QString& type) {
    QStringList names;
    QSqlQuery q =
        db.exec(u"SELECT name FROM sqlite_master WHERE type = ? AND name NOT LIKE 'sqlite_%' ORDER BY name"_s, {type});
    while (q.next()) names << q.value(0).toString();
    return names;
}

// Counts the rows not marked as deleted. count(*) yields a row even for an empty table, so -1
// means that the query itself failed. The table name goes into the text because SQL cannot bind an
// identifier.
int rowCount(Database& db, const QString& table) {
    QSqlQuery q = db.exec(u"SELECT count(*) FROM \"%1\" WHERE delmark = 0"_s.arg(table));
    return q.next() ? q.value(0).toInt() : -1;
}

// The starter note of a new start, written out as the rules give it.
QString handNote() {
    // The lengths add up to 6 + 33 + 26 + 34 + 11 = 110 characters, counting vowel and tone marks
    // one by one. A change of the dots has to keep that sum.
    return u"ลงชื่อ"_s + QString(33, u'.') + u"ผู้ช่วยฯฝ่ายวิชาการ ลงชื่อ"_s + QString(34, u'.') + u"ผู้อำนวยการ"_s;
}

QString setupProgram() { return QString::fromUtf8(ORDAVIA_SETUP_PROGRAM); }

// The setup program on a terminal of its own: what it writes is read back,
// and lines are typed into it as a user types them.
class Terminal {
public:
    // Starts the program as a child whose input and output are a new pseudo-terminal; this side
    // keeps the master end. The arguments are encoded before the fork, and argv points into those
    // byte arrays, so they must not change before execv().
    explicit Terminal(const QStringList& args) {
        QList<QByteArray> bytes;
        bytes << QFile::encodeName(setupProgram());
        for (const QString& a : args) bytes << a.toUtf8();
        // On failure the result is -1, which the destructor takes as no child to end.
        m_pid = forkpty(&m_master, nullptr, nullptr, nullptr);
        if (m_pid == 0) {
            std::vector<char*> argv;
            for (QByteArray& b : bytes) argv.push_back(b.data());
            // execv() finds the end of the arguments by this null pointer.
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            // Reached only when execv() fails. _exit() leaves at once, without running the exit
            // handlers and buffer flushes the child has inherited from the test.
            _exit(127);
        }
    }
    ~Terminal() {
        // A child is still there when a failed check left the test before exitCode(). Once
        // exitCode() has waited for it, the number may belong to another process and must not be
        // signalled. The test for > 0 matters as well: kill() with -1 would reach every process
        // the user may signal.
        if (m_pid > 0 && !m_done) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
        if (m_master >= 0) close(m_master);
    }

    // Reads until `text` has been written after everything read so far.
    bool expect(const QString& text, int ms = 20000) {
        const QByteArray wanted = text.toUtf8();
        QElapsedTimer clock;
        clock.start();
        while (true) {
            // Searches what is already there before reading more, as one read may have brought
            // several prompts. The output is kept whole, so a text split between two reads is
            // found on the next round.
            const qsizetype at = m_output.indexOf(wanted, m_seen);
            if (at >= 0) {
                // Moves past the match, so a prompt that is written twice has to be expected twice
                // and an earlier one cannot answer for a later one.
                m_seen = at + wanted.size();
                return true;
            }
            // The limit covers the whole wait, not each read: after 15 of 20 seconds the next read
            // gets 5. A closed terminal ends the wait early.
            if (clock.elapsed() > ms || !readSome(ms - int(clock.elapsed()))) return false;
        }
    }
    // Types a line and Enter, as the keyboard sends them.
    void type(const QString& line) {
        // The Enter key sends a carriage return, not a line feed.
        const QByteArray b = line.toUtf8() + '\r';
        // A failed comparison here marks the test as failed but returns only from type(); the test
        // goes on to its next line.
        QCOMPARE(write(m_master, b.constData(), size_t(b.size())), ssize_t(b.size()));
    }
    // Waits for the program to end and gives its exit code, or -1 when a signal ended it. Call it
    // once, after the last input: it reaps the child, and the wait itself has no time limit.
    int exitCode() {
        // Takes in the remaining output until 200 ms pass in silence or the terminal closes. A
        // program with a full terminal buffer would otherwise block and never end, and output()
        // would lack the last lines.
        while (readSome(200)) {
        }
        int status = 0;
        waitpid(m_pid, &status, 0);
        m_done = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    QString output() const { return QString::fromUtf8(m_output); }
    // What was written after the text last expected.
    QString pending() const { return QString::fromUtf8(m_output.mid(m_seen)); }

private:
    // Adds one piece of at most 4096 bytes to the output. False means that nothing came in time,
    // or that the terminal is closed or failed; callers treat these alike.
    bool readSome(int ms) {
        pollfd p{m_master, POLLIN, 0};
        // The time left can fall below zero between the caller's check and this call, and poll()
        // takes a negative time as waiting without end.
        if (poll(&p, 1, qMax(ms, 0)) <= 0) return false;
        char buf[4096];
        const ssize_t n = read(m_master, buf, sizeof buf);
        if (n <= 0) return false;
        m_output.append(buf, n);
        return true;
    }

    pid_t m_pid = -1;
    int m_master = -1;
    bool m_done = false;
    QByteArray m_output;
    // An offset in bytes into m_output, not in characters; a Thai letter takes three.
    qsizetype m_seen = 0;
};

// The sign-in of the installed data's first user with `typed`.
SignIn firstUserSignsIn(const QString& programFolder, const QString& typed) {
    // Opened straight from the file, without a session. It is declared before the table so that it
    // outlives it.
    auto data = Database::open(QDir(programFolder).filePath(u"DATA/velmarin.db"_s), Folder::Data);
    Table login(*data, u"login"_s);
    if (!login.first()) return SignIn::Wrong;
    // signIn() is handed the stored form of the supervisor password, as open_kv holds it, beside
    // the text the user typed.
    const QString supervisor = Table(*data, u"open_kv"_s).text(u"password"_s);
    return signIn(login, typed, supervisor, u"PC1"_s, QDateTime(QDate(2026, 1, 5), QTime(8, 0)));
}

}  // namespace

// Some tests look at an installation made by ProgramFolder inside this process; the last ones run
// the real setup program, through QProcess with all answers as arguments or through Terminal with
// typed ones, and then open what it left on disk.
class TestSetup : public QObject {
    Q_OBJECT

private slots:
    void tablesHoldTheirFieldsInOrder_data();
    void tablesHoldTheirFieldsInOrder();
    void everyTableAndIndexTagIsInstalled();
    void workTablesOfAnEarlierBuildAreAdded();
    void starterRecordsOfTheMasters_data();
    void starterRecordsOfTheMasters();
    void installedSettingsAndShippedRows();
    void refusesAnExistingFolder_data();
    void refusesAnExistingFolder();
    void setupProgramInstallsAndRefuses();
    void givenPasswordsEqualAreRefused_data();
    void givenPasswordsEqualAreRefused();
    void terminalAsksEachPasswordTwice();
};

// An expected entry is a field name, a blank and a type code, which the test body takes apart: C
// with a width, N with width and decimals, L for a logical field, and anything else for a text
// without a checked width.
void TestSetup::tablesHoldTheirFieldsInOrder_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<bool>("local");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("teach") << u"teach"_s << false << listedTeach();
    QTest::newRow("stud") << u"stud"_s << false << listedStud();
    QTest::newRow("room") << u"room"_s << false << listedRoom();
    QTest::newRow("subj") << u"subj"_s << false << listedSubj();
    QTest::newRow("login") << u"login"_s << false << listedLogin();
    QTest::newRow("option") << u"option"_s << false << listedOption();
    QTest::newRow("open_kv") << u"open_kv"_s << false << listedOpenKv();
    QTest::newRow("prtemp1") << u"prtemp1"_s << false << listedPrtemp1();
    for (const char* t : {"prtable2", "prtable3", "prtable4"})
        QTest::newRow(t) << QString::fromLatin1(t) << false << listedSmallPrintTable();
    QTest::newRow("mysystem") << u"mysystem"_s << true << listedMysystem();
    QTest::newRow("screenpic") << u"screenpic"_s << true << listedScreenpic();
    QTest::newRow("prtemp2") << u"prtemp2"_s << true << listedPrtemp2();
    QTest::newRow("getorder") << u"getorder"_s << true << listedGetorder();
}

void TestSetup::tablesHoldTheirFieldsInOrder() {
    QFETCH(QString, table);
    QFETCH(bool, local);
    QFETCH(QStringList, expected);
    ProgramFolder folder;
    Database& db = local ? *session().local : folder.data();
    QSqlQuery info = db.exec(u"PRAGMA table_info(\"%1\")"_s.arg(table));
    QStringList columns;
    QStringList defaults;
    QStringList types;
    while (info.next()) {
        columns << info.value(1).toString();
        types << info.value(2).toString();
        defaults << info.value(4).toString();
    }
    // Compares order as well as names. The store's own two columns enclose the listed ones: recno
    // stands first and delmark last.
    QCOMPARE(columns, QStringList{u"recno"_s} + namesOf(expected) + QStringList{u"delmark"_s});
    const TableDef& def = tableDef(table);
    QCOMPARE(def.fields.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        const QString name = expected[i].section(u' ', 0, 0);
        const QString type = expected[i].section(u' ', 1, 1);
        const Field& f = def.fields[i];
        // One further on than the field, because column 0 is recno. The defaults below are shifted
        // in the same way.
        const QString column = types[i + 1];
        const QString where = table + u'.' + name + u' ' + type;
        if (type.startsWith(u'C')) {
            const int width = type.mid(1).toInt();
            QVERIFY2(f.type == FieldType::Text && f.width == width, qPrintable(where));
            // The file itself carries the width: a new row holds that many blanks.
            QVERIFY2(column == u"TEXT" && defaults[i + 1] == u'\'' + QString(width, u' ') + u'\'', qPrintable(where));
        } else if (type.startsWith(u'N')) {
            // "N6.2" would give width 6 and 2 decimals and need a REAL column. Without a point the
            // decimals come out as 0 and the column must be INTEGER. "N*" leaves the width
            // unchecked.
            const QString width = type.mid(1).section(u'.', 0, 0);
            const int decimals = type.section(u'.', 1, 1).toInt();
            QVERIFY2(f.type == FieldType::Number && f.decimals == decimals, qPrintable(where));
            QVERIFY2(width == u"*" || f.width == width.toInt(), qPrintable(where));
            QVERIFY2(column == (decimals > 0 ? u"REAL"_s : u"INTEGER"_s), qPrintable(where));
        } else if (type == u"L") {
            QVERIFY2(f.type == FieldType::Logical && column == u"INTEGER", qPrintable(where));
        } else {
            QVERIFY2(f.isText() && column == u"TEXT", qPrintable(where));
        }
    }
}

void TestSetup::everyTableAndIndexTagIsInstalled() {
    ProgramFolder folder;
    // The whole list must match, so a table too many in the shared data fails like a missing one.
    // The names stand in sorted order, as namesIn() gives them.
    QCOMPARE(namesIn(folder.data(), u"table"_s),
             (QStringList{u"address"_s, u"login"_s, u"open_kv"_s, u"option"_s, u"period"_s, u"prtable1"_s,
                          u"prtable2"_s, u"prtable3"_s, u"prtable4"_s, u"prtemp"_s, u"prtemp1"_s, u"room"_s, u"stud"_s,
                          u"subj"_s, u"teach"_s}));
    // Here it is enough that the named tables are among those present; this computer's database
    // holds others, such as chk14te.
    const QStringList local = namesIn(*session().local, u"table"_s);
    for (const char* t : {"mysystem", "screenpic", "prtemp2", "getorder"})
        QVERIFY2(local.contains(QString::fromLatin1(t)), t);
    const QStringList dataTags = namesIn(folder.data(), u"index"_s);
    for (const char* tag : {"teachnd", "studnd", "studnd1", "roomnd", "subjnd"})
        QVERIFY2(dataTags.contains(QString::fromLatin1(tag)), tag);
    QVERIFY(namesIn(*session().local, u"index"_s).contains(u"getordernd"_s));
    // The orders of the tags: class groups by level group, then order number.
    QSqlQuery q = folder.data().exec(u"SELECT name FROM pragma_index_info('studnd') ORDER BY seqno"_s);
    QStringList keys;
    while (q.next()) keys << q.value(0).toString();
    QCOMPARE(keys, (QStringList{u"group"_s, u"orderstud"_s}));
}

// A program folder installed by an earlier build lacks the work tables added
// since: opening this computer's database makes them, empty, with their tags;
// a table missing from the shared data is not made behind the user's back.
void TestSetup::workTablesOfAnEarlierBuildAreAdded() {
    ProgramFolder folder(false);
    {
        // Both connections close at the end of this block, so the calls to open() after it meet
        // files that already lack the tables.
        auto local = Database::open(folder.localFile(), Folder::Local);
        local->exec(u"DROP TABLE chk14te"_s);
        // SQLite drops a table's indexes along with it, so finding getordernd later shows that the
        // index was made anew too.
        local->exec(u"DROP TABLE getorder"_s);
        auto data = Database::open(folder.dataFile(), Folder::Data);
        data->exec(u"DROP TABLE prtemp1"_s);
    }
    auto local = Database::open(folder.localFile(), Folder::Local);
    QVERIFY(local->hasTable(u"chk14te"_s));
    QVERIFY(local->hasTable(u"getorder"_s));
    QVERIFY(namesIn(*local, u"index"_s).contains(u"getordernd"_s));
    QCOMPARE(rowCount(*local, u"chk14te"_s), 0);
    auto data = Database::open(folder.dataFile(), Folder::Data);
    QVERIFY(!data->hasTable(u"prtemp1"_s));
}

void TestSetup::starterRecordsOfTheMasters_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QVariantMap>("values");
    const QString note = handNote();
    // Guards the hand-written note: a wrong number of dots would otherwise appear as a fault in
    // three of the starter records.
    QCOMPARE(note.size(), 110);
    QTest::newRow("teach") << u"teach"_s
                           << QVariantMap{{u"no_teach"_s, u"0101"_s},
                                          {u"sex"_s, u"นาย"_s},
                                          {u"name"_s, u"เริ่มต้น"_s},
                                          {u"note_te"_s, note},
                                          {u"sumte"_s, u"0 "_s}};
    // The group is 0 and is listed only for clarity, since a number missing from the map is
    // expected to be 0 anyway.
    QTest::newRow("stud") << u"stud"_s << QVariantMap{{u"name_stud"_s, u"1/1"_s}, {u"ruse"_s, u"111"_s},
                                                      {u"orderstud"_s, 1.0},      {u"group"_s, 0},
                                                      {u"leval"_s, u"ม.1"_s},     {u"n_order"_s, 1},
                                                      {u"note_st"_s, note},       {u"sumst"_s, u"0 "_s}};
    QTest::newRow("room") << u"room"_s
                          << QVariantMap{{u"no_room"_s, u"111"_s}, {u"name_room"_s, u"ม. 1/1"_s}, {u"note_ro"_s, note}};
    QTest::newRow("subj") << u"subj"_s << QVariantMap{{u"subject"_s, u"กก.อ."_s}, {u"namesubj"_s, u"กิจกรรมอิสระ"_s}};
}

void TestSetup::starterRecordsOfTheMasters() {
    QFETCH(QString, table);
    QFETCH(QVariantMap, values);
    ProgramFolder folder;
    // Exactly one row, so the table opened next can only stand on the starter record.
    QCOMPARE(rowCount(folder.data(), table), 1);
    Table t(folder.data(), table);
    QVERIFY(!t.eof());
    // The named values, and every other field blank.
    for (const Field& f : t.def().fields) {
        const QVariant stored = t.value(f.name);
        const QString where = table + u'.' + f.name;
        if (f.type == FieldType::Number) {
            // qFuzzyCompare() compares relative to the size of the values and is of no use near
            // zero, so both sides are raised by 1: a 0 is compared as 1 with 1.
            QVERIFY2(qFuzzyCompare(1 + stored.toDouble(), 1 + values.value(f.name, 0).toDouble()), qPrintable(where));
        } else if (f.type == FieldType::Logical) {
            QVERIFY2(!stored.toBool(), qPrintable(where));
        } else {
            // A field that the map does not name gives an empty text, which pad() turns into
            // blanks over the full width. That is how the unnamed fields are checked.
            const QString expected = values.value(f.name).toString();
            // Both sides carry table and field name, so a failed comparison says which field was
            // wrong.
            QCOMPARE(QString(where + u'=' + stored.toString()),
                     QString(where + u'=' + (f.type == FieldType::Text ? pad(expected, f.width) : expected)));
        }
    }
}

void TestSetup::installedSettingsAndShippedRows() {
    ProgramFolder folder;
    Database& data = folder.data();
    Database& local = *session().local;
    const InstallSettings settings = testSettings();

    Table openKv(data, u"open_kv"_s);
    QCOMPARE(rowCount(data, u"open_kv"_s), 1);
    QCOMPARE(openKv.number(u"version"_s), 6.10);
    const QString stored = openKv.text(u"password"_s);
    // The password must not be readable in the stored text nor count as a clear one, yet it has to
    // match when checked. The user's password, which must not match, shows that the check does not
    // accept just anything.
    QVERIFY(!stored.contains(settings.supervisorPassword));
    QVERIFY(!isClearPassword(stored));
    QVERIFY(passwordMatches(settings.supervisorPassword, stored));
    QVERIFY(!passwordMatches(settings.userPassword, stored));
    QCOMPARE(Table(data, u"address"_s).text(u"school"_s), pad(settings.school, 100));

    for (const char* t : {"prtable2", "prtable3", "prtable4"}) QCOMPARE(rowCount(data, QString::fromLatin1(t)), 8);
    for (const char* t : {"option", "address", "period", "prtemp"}) QCOMPARE(rowCount(data, QString::fromLatin1(t)), 1);
    for (const char* t : {"prtemp1", "prtable1"}) QVERIFY(rowCount(data, QString::fromLatin1(t)) > 0);

    Table getorder(local, u"getorder"_s);
    QCOMPARE(getorder.count(), 24);
    QList<int> recnos;
    // Copied into a plain list of int, so that both sides of the comparison have the same type.
    for (int r : getorder.recnos()) recnos << r;
    QList<int> oneTo24;
    for (int i = 1; i <= 24; ++i) oneTo24 << i;
    // The record numbers run from 1 to 24 without a gap and in this order, not merely 24 in
    // number.
    QCOMPARE(recnos, oneTo24);

    QCOMPARE(rowCount(local, u"mysystem"_s), 1);
    Table mysystem(local, u"mysystem"_s);
    QCOMPARE(mysystem.number(u"type_com"_s), 0.0);
    QCOMPARE(mysystem.number(u"xleft"_s), -1.0);
    QCOMPARE(mysystem.number(u"ytop"_s), -1.0);
    QCOMPARE(mysystem.number(u"xwidth"_s), 638.0);
    QCOMPARE(mysystem.number(u"yheight"_s), 460.0);

    QCOMPARE(rowCount(local, u"prtemp2"_s), 1);
    const QString marker = u"ติดตั้งและเข้าทำงานครั้งแรก"_s;
    QCOMPARE(marker.size(), 27);
    QCOMPARE(firstStartMarker(), marker);
    // The field is padded with blanks to its width, hence trimmed().
    QCOMPARE(Table(local, u"prtemp2"_s).text(u"ln1"_s).trimmed(), marker);
}

// The removed file is the one deleted from a full installation before trying again. Either
// database alone must be enough to refuse.
void TestSetup::refusesAnExistingFolder_data() {
    QTest::addColumn<QString>("removed");
    QTest::newRow("a whole installation") << QString();
    QTest::newRow("a data folder without local tables") << u"local.db"_s;
    QTest::newRow("local tables without a data folder") << u"DATA/velmarin.db"_s;
}

void TestSetup::refusesAnExistingFolder() {
    QFETCH(QString, removed);
    ProgramFolder folder;
    {
        WriteTransaction w(folder.data());
        // Changes a starter value, so that the folder holds something a fresh installation would
        // not write.
        area(u"teach"_s).set(u"name"_s, u"ครูเดิม"_s);
        area(u"teach"_s).write();
        w.commit();
    }
    // Ends the session before files are removed and digests taken, so that the test's own open
    // databases do not get in the way.
    resetSession();
    if (!removed.isEmpty()) QVERIFY(QFile::remove(QDir(folder.path()).filePath(removed)));
    const auto before = snapshot(folder.path());
    try {
        installProgramFolder(folder.path(), testSettings());
        QFAIL("an existing folder was installed over");
    } catch (const StoreError& e) {
        QCOMPARE(e.code(), int(StoreError::FolderExists));
    }
    // Equal maps also rule out additions: where local.db was removed, the refused call must not
    // have made a new one.
    QCOMPARE(snapshot(folder.path()), before);
}

void TestSetup::setupProgramInstallsAndRefuses() {
    QTemporaryDir dir;
    // Lies inside the temporary folder but does not exist yet, as setup refuses a folder that
    // already holds an installation.
    const QString target = QDir(dir.path()).filePath(u"school"_s);
    const QStringList args{target,     u"--school"_s,        u"โรงเรียนบ้านนา"_s, u"--supervisor-password"_s,
                           u"boss1"_s, u"--user-password"_s, u"user1"_s};
    QProcess setup;
    setup.start(setupProgram(), args);
    QVERIFY(setup.waitForFinished(30000));
    QCOMPARE(setup.exitCode(), 0);
    {
        // The database is closed again at the end of this block, before the snapshot that the
        // second run is measured against.
        auto data = Database::open(QDir(target).filePath(u"DATA/velmarin.db"_s), Folder::Data);
        QCOMPARE(Table(*data, u"address"_s).text(u"school"_s).trimmed(), u"โรงเรียนบ้านนา"_s);
        QVERIFY(passwordMatches(u"boss1"_s, Table(*data, u"open_kv"_s).text(u"password"_s)));
    }
    const auto before = snapshot(target);
    QProcess again;
    again.start(setupProgram(), args);
    QVERIFY(again.waitForFinished(30000));
    // An exit code means something only after a normal end, so a crash must not pass for a
    // refusal.
    QVERIFY(again.exitStatus() == QProcess::NormalExit);
    QVERIFY(again.exitCode() != 0);
    const QString message = QString::fromUtf8(again.readAllStandardError());
    QVERIFY2(message.contains(u"อยู่แล้ว"_s), qPrintable(message));
    // The message has to name the file that is in the way, written with the separators of the
    // platform.
    QVERIFY2(message.contains(QDir::toNativeSeparators(QDir(target).filePath(u"DATA/velmarin.db"_s))),
             qPrintable(message));
    QCOMPARE(snapshot(target), before);
}

// A first user whose password is the supervisor's could never sign in: the
// sign-in refuses the supervisor password like a wrong one.
void TestSetup::givenPasswordsEqualAreRefused_data() {
    QTest::addColumn<QString>("supervisor");
    QTest::addColumn<QString>("user");
    QTest::newRow("the same text") << u"boss1"_s << u"boss1"_s;
    // Blanks at the end do not make a password different, so this pair is refused like the
    // identical one.
    QTest::newRow("the same but for blanks after it") << u"boss1"_s << u"boss1  "_s;
    QTest::newRow("Thai, the same") << u"ครูใหญ่"_s << u"ครูใหญ่"_s;
}

void TestSetup::givenPasswordsEqualAreRefused() {
    QFETCH(QString, supervisor);
    QFETCH(QString, user);
    QTemporaryDir dir;
    const QString target = QDir(dir.path()).filePath(u"school"_s);
    QProcess setup;
    setup.start(setupProgram(), {target, u"--school"_s, u"โรงเรียนบ้านนา"_s, u"--supervisor-password"_s, supervisor,
                                 u"--user-password"_s, user});
    QVERIFY(setup.waitForFinished(30000));
    QVERIFY(setup.exitStatus() == QProcess::NormalExit);
    QVERIFY(setup.exitCode() != 0);
    const QString message = QString::fromUtf8(setup.readAllStandardError());
    QVERIFY2(message.contains(u"ต้องไม่ซ้ำกับรหัสผ่านผู้ควบคุมระบบ"_s), qPrintable(message));
    // The refusal comes before anything is written: not even the target folder has been made.
    QVERIFY(!QFileInfo::exists(target));
}

// On a terminal each password is typed twice, shown as "*", and asked again
// when the two differ or when the first user's equals the supervisor's.
void TestSetup::terminalAsksEachPasswordTwice() {
    QTemporaryDir dir;
    const QString target = QDir(dir.path()).filePath(u"school"_s);
    // Only the folder is given, so the program has to ask for the school and both passwords.
    Terminal t({target});
    QVERIFY(t.expect(u"ชื่อโรงเรียน: "_s));
    t.type(u"โรงเรียนบ้านนา"_s);

    QVERIFY(t.expect(u"รหัสผ่านผู้ควบคุมระบบ (ไม่เกิน 8 ตัวอักษร): "_s));
    // Exactly 8 characters, the most the prompt allows: vowel and tone marks count one each, and
    // the digit is the eighth.
    t.type(u"ครูใหญ่1"_s);
    QVERIFY(t.expect(u"********"_s));  // one "*" a character, nothing of the text itself
    QVERIFY(t.expect(u"อีกครั้ง: "_s));
    // Differs from the first entry in its last character alone.
    t.type(u"ครูใหญ่2"_s);
    QVERIFY2(t.expect(u"ไม่ตรงกัน"_s), qPrintable(t.pending()));
    // After a mismatch the first prompt returns, not just the repetition, so the password is typed
    // twice anew.
    QVERIFY(t.expect(u"รหัสผ่านผู้ควบคุมระบบ (ไม่เกิน 8 ตัวอักษร): "_s));
    t.type(u"ครูใหญ่1"_s);
    QVERIFY(t.expect(u"อีกครั้ง: "_s));
    t.type(u"ครูใหญ่1"_s);

    // The supervisor's password again for the first user: refused, asked again.
    QVERIFY(t.expect(u"รหัสผ่านของผู้ใช้งานเริ่มต้น (ไม่เกิน 8 ตัวอักษร): "_s));
    t.type(u"ครูใหญ่1"_s);
    QVERIFY(t.expect(u"อีกครั้ง: "_s));
    t.type(u"ครูใหญ่1"_s);
    QVERIFY2(t.expect(u"ต้องไม่ซ้ำกับรหัสผ่านผู้ควบคุมระบบ"_s), qPrintable(t.pending()));
    // Only the first user's password is asked again; the supervisor's, already confirmed, stands.
    QVERIFY(t.expect(u"รหัสผ่านของผู้ใช้งานเริ่มต้น (ไม่เกิน 8 ตัวอักษร): "_s));
    t.type(u"ครูน้อย"_s);
    QVERIFY(t.expect(u"อีกครั้ง: "_s));
    t.type(u"ครูน้อย"_s);
    // Has to come before the look at output(), because it takes in the last of what the program
    // writes.
    QCOMPARE(t.exitCode(), 0);
    // Searches everything written since the start for the letters shared by both supervisor
    // entries and for the user's password, so an echo by the terminal itself would be found too.
    QVERIFY2(!t.output().contains(u"ครูใหญ่"_s) && !t.output().contains(u"ครูน้อย"_s), qPrintable(t.output()));

    // The password accepted in the end must really open the installed data for its first user.
    QCOMPARE(firstUserSignsIn(target, u"ครูน้อย"_s), SignIn::SignedIn);
    auto data = Database::open(QDir(target).filePath(u"DATA/velmarin.db"_s), Folder::Data);
    // The stored supervisor password is the one confirmed in the second attempt, not the mistyped
    // one.
    QVERIFY(passwordMatches(u"ครูใหญ่1"_s, Table(*data, u"open_kv"_s).text(u"password"_s)));
}

QTEST_GUILESS_MAIN(TestSetup)
#include "test_setup.moc"
