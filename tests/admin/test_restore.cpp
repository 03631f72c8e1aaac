// The restore screen: its checks, questions and results, the restore of the
// program's own backup and of table-file backups of 6.03 to 6.10 with their
// conversions, all or nothing against damaged backups.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

#include "admin/restore.h"
#include "admin/restorescreen.h"
#include "admin/tablefile.h"
#include "admin/upgrades.h"
#include "masterfixture.h"
#include "screendriver.h"
#include "shell/errhnd.h"
#include "shell/scriptedplatform.h"
#include "shell/startup.h"
#include "store/backupcopy.h"
#include "store/database.h"
#include "store/login.h"
#include "store/password.h"
#include "store/session.h"
#include "store/starter.h"
#include "store/storeerror.h"
#include "store/table.h"
#include "tablefilewriter.h"
#include "tests/store/damage.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;

namespace {

// The title over the refusals and faults of the restore; the tests compare it together with the
// text or the icon.
const QString kFault = u"โปรแกรมผิดพลาด"_s;
const QString kDone = u"เรียกใช้ข้อมูลสำรองถูกต้อง"_s;

QByteArray bytesOf(const QString& file) {
    QFile f(file);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// The common ground of the tests: the fixture's data folder, the scripted platform and a closed
// database. The destructor resets the hook and the password rounds, which are global, so they
// don't leak into the next test even when a failed comparison leaves the test early.
struct Setup {
    MasterFixture f;
    ScriptedPlatform* p;
    Setup() {
        p = &ScriptedPlatform::install();
        setPasswordRoundsForTests(10);
        // The restore starts with the data closed, since it has to replace the file. Tests that
        // change data after this call unusedata() again.
        unusedata();
    }
    ~Setup() {
        admin::setBeforeReplaceHook({});
        setPasswordRoundsForTests(0);
    }
    QString data() const { return f.programFolder() + u"DATA/"_s; }
    // The school's owners backed up by the program into the folder "b",
    // the data closed again; answers the folder.
    QString ownBackup() {
        // The copy needs the session's open database and its hold, so the data may be closed only
        // afterwards.
        f.addOwners();
        const QString path = folder(u"b"_s);
        backupCopy(*session().data, *session().hold, path);
        unusedata();
        return path;
    }
    // Only builds the path and creates nothing. The slash at the end matters: callers append file
    // names directly.
    QString folder(const QString& name) const { return f.programFolder() + name + u'/'; }
    // Opens the restore screen, picks `folder` and presses F12; answers the result.
    QString restore(const QString& folder) {
        // Replaces earlier picks, so restore() can be called several times in one test.
        p->picks = {folder};
        p->onNextScreen([](QWidget* w) {
            press(w, Qt::Key_F4);
            press(w, Qt::Key_F12);
            // After a refusal the screen stays open and launch() would not return; closing it here
            // ends the call. A successful restore has closed the screen already.
            if (w->isVisible()) static_cast<QDialog*>(w)->done(QDialog::Rejected);
        });
        return admin::frestore::launch();
    }
    // A code without a row gives a null string, which the tests use to tell a missing row from a
    // blank field.
    QString field(const QString& table, const QString& code, const QString& name) { return f.text(table, code, name); }
    // Writes a field of a one-record table.
    void setFirst(const QString& table, const QString& field, const QVariant& value) {
        // Record and transaction go together: first() makes the one record current, and without
        // write() and commit() the value would not reach the file.
        WriteTransaction w(*session().data);
        Table t(*session().data, table);
        t.first();
        t.set(field, value);
        t.write();
        w.commit();
    }
    Record first(const QString& table) {
        Table t(*session().data, table);
        t.first();
        return t.row();
    }
    // The titles in the order shown, so one comparison covers which questions came, how often and
    // in what sequence.
    QStringList titles() const {
        QStringList out;
        for (const auto& m : p->messages) out << m.title;
        return out;
    }
};

// One timetable slot is 41 characters wide. Padding it makes the value equal to what the field
// holds.
QString slot(const QString& s) { return s.leftJustified(41, u' '); }

// Runs `statement` on the database `file` as another program would, past
// the store (which would add a missing column back).
bool rawExec(const QString& file, const QString& statement, const QVariantList& values = {}) {
    // Answers false both when the file can't be opened and when the statement fails, so callers
    // can put it straight into QVERIFY.
    bool done = false;
    {
        // The inner block ends the query and the connection object before removeDatabase(), which
        // requires that nothing uses the connection any more. The file is thus closed before the
        // restore reads it.
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"another-program"_s);
        db.setDatabaseName(file);
        if (db.open()) {
            QSqlQuery q(db);
            q.prepare(statement);
            for (const QVariant& v : values) q.addBindValue(v);
            done = q.exec();
        }
    }
    QSqlDatabase::removeDatabase(u"another-program"_s);
    return done;
}

// How many of this program's open file handles lead to `file` (-1 where the
// system does not list them).
int handlesOn(const QString& file) {
    // On Linux each open file of the process is a link in this folder, and the link's target is
    // the path of the file.
    const QDir fds(u"/proc/self/fd"_s);
    if (!fds.exists()) return -1;
    // The links give absolute paths, so the name must be made absolute before it is compared.
    const QString target = QFileInfo(file).absoluteFilePath();
    int n = 0;
    for (const QString& fd : fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
        if (QFile::symLinkTarget(fds.filePath(fd)) == target) ++n;
    return n;
}

// A row for a table-file backup with one filled lesson slot and a value in get, so the tests can
// see that blanks inside the text and short fields come through unchanged.
TfRecord teacher(const QString& code, const QString& name, bool deleted = false) {
    return {{{u"no_teach"_s, code}, {u"name"_s, name}, {u"T101"_s, slot(u"ค101     ม.1/1"_s)}, {u"get"_s, u"#"_s}},
            deleted};
}

}  // namespace

class TestRestore : public QObject {
    Q_OBJECT

private slots:
    void ownBackupRestoresEverything();
    void checksAndQuestions_data();
    void checksAndQuestions();
    void versions_data();
    void versions();
    void conversionOf603KeepsUsersAndMaps();
    void hardening_data();
    void hardening();
    void badOwnBackups_data();
    void badOwnBackups();
    void numbersAtTheirWidthRestore_data();
    void numbersAtTheirWidthRestore();
    void retryAfterAFullDiskRestoresAgain();
    void refusedWhileAnotherProgramHasTheData();
};

// Every row of the restored tables, deleted ones too, as stored.
QList<QVector<QVariant>> everyRow(const QString& table) {
    // Goes by record number from 1 to 20, which is enough for the few rows of the tests. A number
    // without a record is skipped; the last argument lets deleted rows be read too.
    QList<QVector<QVariant>> rows;
    for (int recno = 1; recno <= 20; ++recno) {
        Record r;
        if (Table::readRecord(*session().data, tableDef(table), recno, r, true)) rows << r.values();
    }
    return rows;
}

void TestRestore::ownBackupRestoresEverything() {
    Setup s;
    s.f.addOwners();
    const QString folder = s.folder(u"bak"_s);
    backupCopy(*session().data, *session().hold, folder);
    // Taken after the backup and before the changes, so it is what the restore has to bring back.
    QMap<QString, QList<QVector<QVariant>>> backedUp;
    for (const auto* t : {"teach", "stud", "room", "subj", "period", "option"})
        backedUp.insert(QString::fromLatin1(t), everyRow(QString::fromLatin1(t)));
    // Changed afterwards: a teacher renamed, one added, the term of open_kv.
    s.f.put(u"teach"_s, u"0401"_s, {{u"name"_s, u"เปลี่ยนแล้ว"_s}});
    s.f.add(u"teach"_s, {{u"no_teach"_s, u"0999"_s}});
    // open_kv is not restored: the term 2 set here, after the backup, must still be there at the
    // end.
    s.setFirst(u"open_kv"_s, u"term"_s, u"2"_s);
    // The changes have opened the data again, and the restore needs it closed.
    unusedata();

    QCOMPARE(s.restore(folder), u"1"_s);

    QCOMPARE(s.titles(), (QStringList{u"ใช้ข้อมูลอะไร"_s, kDone}));
    // Compares whole rows by value, deleted ones included, so a lost mark or a shifted column
    // shows up too.
    for (auto it = backedUp.begin(); it != backedUp.end(); ++it) QCOMPARE(everyRow(it.key()), it.value());
    QCOMPARE(s.field(u"teach"_s, u"0401"_s, u"name"_s).trimmed(), u"สมศักดิ์"_s);
    // The teacher was added after the backup. A restore that merged instead of replacing would
    // keep this row.
    QVERIFY(s.field(u"teach"_s, u"0999"_s, u"name"_s).isNull());
    QCOMPARE(s.first(u"open_kv"_s).text(u"term"_s), u"2"_s);
    // The restore notes its folder in the restored school record, so the note has to be written
    // after the old record has come back.
    QCOMPARE(s.first(u"address"_s).text(u"bakrestore"_s).trimmed(), shownFolder(folder));
    // Nothing of the restore stays in the data folder, and the data is shared again.
    QCOMPARE(QDir(s.data()).entryList({u"velmarin.db*"_s, u"velmarin.restore*"_s}, QDir::Files),
             QStringList{u"velmarin.db"_s});
    // Succeeds only if the restore has given up its sole use of the folder.
    DataFolderHold other(s.data());
    QVERIFY(other.holdShared());
}

void TestRestore::checksAndQuestions_data() {
    QTest::addColumn<QString>("folder");  // "" none, "DATA", "PROGRAM", else a backup kind
    QTest::addColumn<QList<Answer>>("answers");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QString>("result");
    QTest::addColumn<bool>("remembered");
    const QString which = u"ใช้ข้อมูลอะไร"_s;
    const QString convert = u"ปรับข้อมูล"_s;
    // Two answers are queued even where fewer questions come; the titles show how many were really
    // asked.
    const QList<Answer> yes{Answer::Ok, Answer::Ok};
    QTest::newRow("empty box") << u""_s << yes << QStringList{u"ไม่มีไดร์ฟ หรือ โฟลเดอร์ตามที่เลือก"_s} << u"0"_s << false;
    QTest::newRow("the data folder") << u"DATA"_s << yes << QStringList{u"ตำแหน่งไดร์ฟ:โฟลเดอร์ตัวเดียวกัน"_s} << u"0"_s
                                     << false;
    QTest::newRow("the program folder") << u"PROGRAM"_s << yes << QStringList{u"ตำแหน่งไดร์ฟ:โฟลเดอร์ตัวเดียวกัน"_s} << u"0"_s
                                        << false;
    // The marker file on its own is refused before the first question, so the folder isn't
    // remembered either.
    QTest::newRow("marker of an older version") << u"vmk"_s << yes << QStringList{kFault} << u"0"_s << false;
    QTest::newRow("no backup") << u"empty"_s << yes << QStringList{u"ไม่มีข้อมูลสำรอง"_s} << u"0"_s << false;
    // Cancelled here, the folder is not stored. One question later, in the declined conversion, it
    // is.
    QTest::newRow("Cancel at the first question")
        << u"610"_s << QList<Answer>{Answer::Cancel} << QStringList{which} << u"0"_s << false;
    // The result "0" means that nothing was restored, yet the folder is remembered: it is stored
    // once the first question has been answered with OK.
    QTest::newRow("declined conversion") << u"605"_s << QList<Answer>{Answer::Ok, Answer::Cancel}
                                         << QStringList{which, convert} << u"0"_s << true;
    QTest::newRow("above 6.10") << u"611"_s << yes << QStringList{which, kFault} << u"0"_s << true;
    // A backup without a version ends after the first question, with no further message and the
    // result "0".
    QTest::newRow("blank version") << u"blank"_s << yes << QStringList{which} << u"0"_s << true;
    // The limit for the conversion question lies between 6.08, which is asked about, and 6.09,
    // which isn't.
    QTest::newRow("6.08 asks") << u"608"_s << yes << QStringList{which, convert, kDone} << u"1"_s << true;
    QTest::newRow("6.09 does not") << u"609"_s << yes << QStringList{which, kDone} << u"1"_s << true;
    QTest::newRow("6.10 does not") << u"610"_s << yes << QStringList{which, kDone} << u"1"_s << true;
    // The marker counts only when Open_kv.Dbf is missing; beside it, the backup is restored as
    // usual.
    QTest::newRow("a marker beside Open_kv.Dbf") << u"610+vmk"_s << yes << QStringList{which, kDone} << u"1"_s << true;
}

void TestRestore::checksAndQuestions() {
    QFETCH(QString, folder);
    QFETCH(QList<Answer>, answers);
    QFETCH(QStringList, titles);
    QFETCH(QString, result);
    QFETCH(bool, remembered);
    Setup s;
    QString path;
    if (folder == u"DATA"_s) {
        path = s.data();
    } else if (folder == u"PROGRAM"_s) {
        // The program folder holds DATA, so it must be refused just like the data folder itself.
        path = s.f.programFolder();
    } else if (!folder.isEmpty()) {
        path = s.folder(u"b"_s);
        QDir().mkpath(path);
        if (folder == u"vmk"_s)
            QFile(path + u"DBF7.VMK"_s).open(QIODevice::WriteOnly);
        else if (folder == u"blank"_s)
            writeBackup(path, 610, {}, QString());
        else if (folder != u"empty"_s)
            writeBackup(path, folder.left(3).toInt());
        // Written here with other capitals than in the case of the marker alone. left(3) above has
        // already cut "610+vmk" down to 610.
        if (folder.endsWith(u"+vmk"_s)) QFile(path + u"dbf7.Vmk"_s).open(QIODevice::WriteOnly);
    }
    s.p->answers.assign(answers.begin(), answers.end());
    QCOMPARE(s.restore(path), result);
    QCOMPARE(s.titles(), titles);
    // Read after the restore has ended, also for the refused cases, where the field must still be
    // blank.
    QCOMPARE(s.first(u"address"_s).text(u"bakrestore"_s).trimmed(), remembered ? shownFolder(path) : QString());
}

void TestRestore::versions_data() {
    QTest::addColumn<int>("version");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("p_te1");  // stored after the restore, as it began
    QTest::addColumn<QString>("imagepp1");
    // The backup holds 123456789012345678. Up to 6.04 the conversion keeps the first 17 characters
    // and sets the 18th to 1, so the 8 becomes 1; from 6.05 on the text is taken as it is. 6.03
    // brings no emblem path either.
    QTest::newRow("6.03") << 603 << u"2"_s << u"12345678901234567"_s + u"1"_s << QString();
    QTest::newRow("6.04") << 604 << u"2"_s << u"12345678901234567"_s + u"1"_s << u"emblem.jpg"_s;
    QTest::newRow("6.05") << 605 << u"2"_s << u"123456789012345678"_s << u"emblem.jpg"_s;
    // From 6.06 on the result is "1" instead of "2"; these are also the versions whose own user
    // rights are kept.
    QTest::newRow("6.06") << 606 << u"1"_s << u"123456789012345678"_s << u"emblem.jpg"_s;
    QTest::newRow("6.07") << 607 << u"1"_s << u"123456789012345678"_s << u"emblem.jpg"_s;
    QTest::newRow("6.10") << 610 << u"1"_s << u"123456789012345678"_s << u"emblem.jpg"_s;
}

void TestRestore::versions() {
    QFETCH(int, version);
    QFETCH(QString, result);
    QFETCH(QString, p_te1);
    QFETCH(QString, imagepp1);
    Setup s;
    s.f.add(u"teach"_s, {{u"no_teach"_s, u"0777"_s}});  // gone after the restore
    // A value in the live record that shows which fields a conversion leaves alone.
    s.setFirst(u"address"_s, u"p_sumte1_2"_s, u"ของเดิม"_s);
    unusedata();
    const QString path = s.folder(u"b"_s);
    // 74 positions, one fewer than the 75 that the widening of 6.06 produces.
    QString rights(74, u'1');
    QMap<QString, QList<TfRecord>> rows;
    rows[u"teach"_s] = {teacher(u"0101"_s, u"สมชาย"_s), teacher(u"0202"_s, u"ลาออก"_s, true)};
    rows[u"stud"_s] = {TfRecord{{{u"name_stud"_s, u"ม.1/1"_s}, {u"group"_s, 1}, {u"orderstud"_s, 1.5}}, false}};
    rows[u"room"_s] = {TfRecord{{{u"no_room"_s, u"111"_s}}, false}};
    rows[u"subj"_s] = {
        TfRecord{{{u"subject"_s, u"ค101"_s}, {u"subjtan"_s, u"คณิต"_s}, {u"notesubj"_s, u"บันทึกยาว"_s}}, false}};
    // The password is in clear text and the user is marked as working, as a backup may hold them.
    // The restore must change the first into a stored form and clear the second.
    rows[u"login"_s] = {TfRecord{{{u"cusername"_s, u"ครูใหม่"_s},
                                  {u"cpassword"_s, u"abc"_s},
                                  {u"menupass"_s, rights},
                                  {u"nowuse"_s, u"กำลังใช้โปรแกรม"_s}},
                                 false}};
    rows[u"address"_s] = {TfRecord{{{u"p_te1"_s, u"123456789012345678"_s},
                                    {u"imagepp1"_s, u"emblem.jpg"_s},
                                    {u"sangkad1"_s, u"สพฐ."_s},
                                    {u"p_a4te"_s, u"ชื่อเดิม"_s}},
                                   false}};
    // The backup of 6.03 is written without users; what then happens to the live ones is tested in
    // conversionOf603KeepsUsersAndMaps().
    if (version == 603) rows.remove(u"login"_s);
    writeBackup(path, version, rows);

    QCOMPARE(s.restore(path), result);

    QCOMPARE(s.p->messages.last().title, kDone);
    // Teachers in stored order, the deleted one marked, the one of before gone.
    Table teach(*session().data, u"teach"_s);
    QVERIFY(teach.first());
    QCOMPARE(teach.text(u"no_teach"_s), u"0101"_s);
    QCOMPARE(teach.text(u"T101"_s), slot(u"ค101     ม.1/1"_s));
    QCOMPARE(teach.text(u"get"_s), u"#"_s);
    // The second teacher is deleted, so the normal walk ends after the first. It can be reached
    // only by its record number, with deleted rows allowed, as below.
    QVERIFY(!teach.next());
    Record gone;
    QVERIFY(Table::readRecord(*session().data, tableDef(u"teach"_s), 2, gone, true));
    QVERIFY(gone.deleted());
    // The mark has to show in two ways: as the state of the record and as "*" in the field del.
    QCOMPARE(gone.text(u"del"_s), u"*"_s);
    QVERIFY(s.field(u"teach"_s, u"0777"_s, u"no_teach"_s).isNull());
    QCOMPARE(s.field(u"stud"_s, u"ม.1/1"_s, u"orderstud"_s).toDouble(), 1.5);
    QCOMPARE(s.field(u"subj"_s, u"ค101"_s, u"subjtan"_s).trimmed(), u"คณิต"_s);
    // The school record by its map; what the map does not name stays.
    const Record a = s.first(u"address"_s);
    QCOMPARE(a.text(u"p_te1"_s), p_te1);
    QCOMPARE(a.text(u"imagepp1"_s).trimmed(), imagepp1);
    QCOMPARE(a.text(u"sangkad1"_s).trimmed(), u"สพฐ."_s);
    // From 6.08 on the school record comes wholly from the backup, which has this field blank.
    // Below that only mapped fields are taken, and the live value stays.
    QCOMPARE(a.text(u"p_sumte1_2"_s).trimmed(), version >= 608 ? QString() : u"ของเดิม"_s);
    // Before 6.06 the backup's value is not taken; the field gets the default heading instead.
    QCOMPARE(a.text(u"p_a4te"_s).trimmed(), version >= 606 ? u"ชื่อเดิม"_s : u"ตารางสอนรวม"_s);
    if (version < 608) QCOMPARE(a.text(u"p_te12"_s), u"1242141111111"_s);
    QCOMPARE(a.text(u"bakrestore"_s).trimmed(), shownFolder(path));
    // The live open_kv stays: version 6.10 and its term.
    QCOMPARE(s.first(u"open_kv"_s).number(u"version"_s), 6.10);
    QCOMPARE(s.first(u"open_kv"_s).text(u"term"_s), u"1"_s);
    if (version != 603) {
        const Record user = s.first(u"login"_s);
        QCOMPARE(user.text(u"cusername"_s).trimmed(), u"ครูใหม่"_s);
        // The clear password "abc" must not reach the data; that it still works is shown by the
        // sign-in that follows.
        QVERIFY(!isClearPassword(user.text(u"cpassword"_s)));
        QVERIFY(user.text(u"nowuse"_s).trimmed().isEmpty());
        // The user signs in with the password of the backup.
        Table login(*session().data, u"login"_s);
        QVERIFY(login.first());
        QCOMPARE(signIn(login, u"abc"_s, session().password, u"PC01"_s, QDateTime::currentDateTime()),
                 SignIn::SignedIn);
        // Up to 6.05 the rights are reset to the defaults. For 6.06 one position is inserted, so
        // 74 ones become 75. Later versions keep their 74 as they are.
        const QString expected = version <= 605 ? defaultRights() : version == 606 ? QString(75, u'1') : rights;
        QCOMPARE(user.text(u"menupass"_s).trimmed(), expected.trimmed());
    }
    // The patterns cover the working copies and conversion files: after a success only the
    // database itself may be left in the folder.
    QCOMPARE(
        QDir(s.data()).entryList({u"velmarin.db*"_s, u"velmarin.restore*"_s, u"back_kv*"_s, u"*603*"_s}, QDir::Files),
        QStringList{u"velmarin.db"_s});
}

void TestRestore::conversionOf603KeepsUsersAndMaps() {
    Setup s;
    // Backups of 6.03 have no users, so the live user must survive under the same name, but with
    // default rights.
    const QString before = s.first(u"login"_s).text(u"cusername"_s);
    const QString path = s.folder(u"b"_s);
    // A table without records stays so: no starter record is added.
    writeBackup(path, 603, {{u"teach"_s, {teacher(u"0101"_s, u"สมชาย"_s)}}, {u"stud"_s, {}}});
    QCOMPARE(s.restore(path), u"2"_s);
    QVERIFY(everyRow(u"stud"_s).isEmpty());
    const Record user = s.first(u"login"_s);
    QCOMPARE(user.text(u"cusername"_s), before);
    QCOMPARE(user.text(u"menupass"_s), defaultRights());
    // Rights, the widening of 6.06 and the default texts by hand.
    QCOMPARE(admin::widenedRights(QString(48, u'1') + u"0"_s + QString(25, u'1')),
             QString(48, u'1') + u"1"_s + u"0"_s + QString(25, u'1'));
    // Input longer than 74 is cut before the insertion: 48 blanks, the 1 and 26 blanks make 75
    // again.
    QCOMPARE(admin::widenedRights(QString(100, u' ')), QString(48, u' ') + u"1"_s + QString(26, u' '));
    const QString line7 = admin::defaultPortfolioLine(7);
    QCOMPARE(line7.indexOf(u"ลงชื่อ"_s), 12);
    QCOMPARE(line7.indexOf(u"รองผู้อำนวยการฝ่ายวิชาการ"_s), 65);
    QCOMPARE(line7.lastIndexOf(u"ลงชื่อ"_s), 97);
    // The search starts at 100 because the same word is also part of the longer title at 65, which
    // would be found first.
    QCOMPARE(line7.indexOf(u"ผู้อำนวยการ"_s, 100), 150);
    QCOMPARE(admin::defaultPortfolioLine(4).indexOf(u"หัวหน้าจัดการเรียนการสอน"_s), 105);
    QCOMPARE(admin::defaultPeriodTotalText(u"p_sumte2_"_s, u"4"_s).size(), 150);
    QCOMPARE(admin::defaultPeriodTotalText(u"p_sumte2_"_s, u"6"_s).indexOf(u"เจ้า"_s), 110);
}

void TestRestore::hardening_data() {
    QTest::addColumn<QString>("fault");
    // Each name serves both as the label of the row and as the fault that hardening() compares
    // with.
    for (const auto* f :
         {"truncated file", "record count past the end", "header length", "field widths", "unknown deleted mark",
          "memo pointer past the end", "memo length past the end", "memo block size 0", "undefined Windows-874 byte",
          "mapped field missing", "set file missing", "text longer than its field", "number wider than its field",
          "more decimals than its field", "failure before the rename"})
        QTest::newRow(f) << QString::fromLatin1(f);
}

void TestRestore::hardening() {
    QFETCH(QString, fault);
    Setup s;
    s.f.addOwners();
    unusedata();
    const QString path = s.folder(u"b"_s);
    // Fields are mapped only when an older version is converted, so this case needs a backup of
    // 6.05 while the others use 6.10.
    const bool old = fault == u"mapped field missing"_s;
    writeBackup(path, old ? 605 : 610,
                {{u"teach"_s, {teacher(u"0101"_s, u"สมชาย"_s), teacher(u"0102"_s, u"สมหญิง"_s)}},
                 {u"subj"_s, {TfRecord{{{u"subject"_s, u"ค101"_s}, {u"notesubj"_s, u"บันทึก"_s}}, false}}}});
    // Reads the whole file, lets the caller change the bytes and writes them back. The file is
    // emptied first, so that a shortened image leaves nothing of the old end behind.
    auto edit = [&](const QString& file, const std::function<void(QByteArray&)>& change) {
        QFile f(path + file);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QByteArray b = f.readAll();
        change(b);
        f.resize(0);
        f.seek(0);
        f.write(b);
    };
    // Where the first record starts: 32 bytes of file header, 32 for each field, the byte that
    // ends the list and the 263 bytes after it. The byte at this place is the record's deleted
    // mark, and its text begins one further.
    const int header = 32 + 32 * int(layoutOf(u"teach"_s, 610).size()) + 1 + 263;
    // 20 bytes is less than the 32 of the file header, so not even that can be read in full.
    if (fault == u"truncated file"_s) edit(u"teach.Dbf"_s, [](QByteArray& b) { b.truncate(20); });
    // The count now says three records where the file holds two.
    if (fault == u"record count past the end"_s) edit(u"teach.Dbf"_s, [](QByteArray& b) { b[4] = 3; });
    if (fault == u"header length"_s)
        edit(u"teach.Dbf"_s, [](QByteArray& b) {
            b[8] = 100;  // shorter than its own field list
            b[9] = 0;
        });
    // Changes the width in the first field's entry alone, so the widths no longer add up to the
    // record length in the header.
    if (fault == u"field widths"_s) edit(u"teach.Dbf"_s, [](QByteArray& b) { b[32 + 16] = 2; });
    if (fault == u"unknown deleted mark"_s) edit(u"teach.Dbf"_s, [&](QByteArray& b) { b[header] = 'X'; });
    // Skips the deleted mark and ten bytes more, which lands in the text of the first record.
    if (fault == u"undefined Windows-874 byte"_s)
        edit(u"teach.Dbf"_s, [&](QByteArray& b) { b[header + 1 + 10] = char(0xFC); });
    // The memo starts after the 512 bytes of the file's header; two of its bytes are left, too few
    // for its type and length.
    if (fault == u"memo pointer past the end"_s) edit(u"subj.Fpt"_s, [](QByteArray& b) { b.truncate(514); });
    // The length is stored with its highest byte first, so this one byte makes it more than two
    // thousand million.
    if (fault == u"memo length past the end"_s) edit(u"subj.Fpt"_s, [](QByteArray& b) { b[512 + 4] = char(0x7F); });
    // A memo is found by its block number times this size; with 0 the position would be the start
    // of the file, whatever the number.
    if (fault == u"memo block size 0"_s) edit(u"subj.Fpt"_s, [](QByteArray& b) { b[6] = b[7] = 0; });
    if (fault == u"mapped field missing"_s) {
        QList<TfField> fields = layoutOf(u"teach"_s, 605);
        // The file is written anew without the field instead of being damaged, so header and
        // records agree and the missing field is the only thing wrong.
        fields.removeIf([](const TfField& f) { return f.name == u"surname"_s; });
        writeImage(path + u"teach.Dbf"_s, tableFileImage(fields, {teacher(u"0101"_s, u"สมชาย"_s)}));
    }
    if (fault == u"set file missing"_s) QFile::remove(path + u"stud.Dbf"_s);
    if (fault == u"text longer than its field"_s) {
        // A field wider in the file than in the data: what stands past the
        // data's 20 characters would be lost.
        QList<TfField> fields = layoutOf(u"teach"_s, 610);
        for (TfField& f : fields)
            if (f.name == u"name"_s) f.width = 40;
        // 30 characters fit into the file's 40 but not into the 20 of the data, and the restore
        // must refuse rather than cut.
        writeImage(path + u"teach.Dbf"_s, tableFileImage(fields, {teacher(u"0101"_s, QString(30, u'ก'))}));
    }
    // orderstud keeps 7 positions with 3 decimals: a wider field of the file
    // holds what would come back as another number.
    if (fault == u"number wider than its field"_s || fault == u"more decimals than its field"_s) {
        const bool wide = fault == u"number wider than its field"_s;
        QList<TfField> fields = layoutOf(u"stud"_s, 610);
        for (TfField& f : fields)
            if (f.name == u"orderstud"_s) f = {f.name, 'N', 12, 4};
        // With 3 decimals 1234567 needs 7 digits, the point and 3 more places, 11 positions in a
        // field of 7. 1.2345 is short enough but has a fourth decimal.
        writeImage(path + u"stud.Dbf"_s,
                   tableFileImage(
                       fields,
                       {TfRecord{{{u"name_stud"_s, u"ม.1/1"_s}, {u"orderstud"_s, wide ? 1234567.0 : 1.2345}}, false}}));
    }
    // The hook is called when the new database is ready and the live one not yet replaced, the
    // last moment at which a failure must leave everything as it was.
    if (fault == u"failure before the rename"_s)
        admin::setBeforeReplaceHook([] { throw StoreError(StoreError::Damaged, u"ทดสอบ"_s); });
    const QString live = s.data() + u"velmarin.db"_s;
    const QByteArray before = bytesOf(live);
    // The second OK is for the conversion question, which only the backup of 6.05 brings up.
    s.p->answers = {Answer::Ok, Answer::Ok};

    QCOMPARE(s.restore(path), u"0"_s);

    QCOMPARE(s.p->messages.last().title, kFault);
    QCOMPARE(s.p->messages.last().icon, Icon::Stop);
    if (fault == u"number wider than its field"_s)
        QVERIFY(
            s.p->messages.last().text.endsWith(u"เขตข้อมูล orderstud: ค่า 1234567 ยาว 11 ตำแหน่ง เกินความกว้าง 7 ตำแหน่ง"_s));
    if (fault == u"more decimals than its field"_s)
        QVERIFY(s.p->messages.last().text.endsWith(u"เขตข้อมูล orderstud: ค่า 1.2345 มีทศนิยมเกิน 3 ตำแหน่ง"_s));
    // Compares the bytes and not just the rows: a refused restore must not have written to the
    // live file at all.
    QVERIFY(bytesOf(live) == before);
    QCOMPARE(QDir(s.data()).entryList({u"velmarin.db*"_s, u"velmarin.restore*"_s}, QDir::Files),
             QStringList{u"velmarin.db"_s});
    // The data can still be opened and read after the refusal, with the teacher from before.
    QCOMPARE(s.field(u"teach"_s, u"0401"_s, u"name"_s).trimmed(), u"สมศักดิ์"_s);
}

void TestRestore::badOwnBackups_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("message");
    const QString unusable = u"แฟ้ม velmarin.db ของข้อมูลสำรองใช้ไม่ได้: "_s;
    QTest::newRow("a column missing") << u"column"_s << unusable + u"แฟ้ม teach ไม่มีเขตข้อมูล name"_s;
    // Ten slots of 41 characters make the 410 in the message.
    QTest::newRow("a text longer than its field")
        << u"long"_s << unusable + u"แฟ้ม teach เขตข้อมูล T101 ระเบียนที่ 1 ยาว 410 ตัวอักษร เกินความกว้าง 41 ตัวอักษร"_s;
    QTest::newRow("text in a number field")
        << u"number"_s << unusable + u"แฟ้ม stud เขตข้อมูล orderstud ระเบียนที่ 1 เป็นข้อความ ไม่ใช่ตัวเลข"_s;
    QTest::newRow("text in a whole-number field")
        << u"whole"_s << unusable + u"แฟ้ม stud เขตข้อมูล n_order ระเบียนที่ 1 เป็นข้อความ ไม่ใช่ตัวเลข"_s;
    const QString orderstud = unusable + u"แฟ้ม stud เขตข้อมูล orderstud ระเบียนที่ 1 "_s;
    const QString nOrder = unusable + u"แฟ้ม stud เขตข้อมูล n_order ระเบียนที่ 1 "_s;
    // orderstud holds 7 positions with 3 decimals, n_order 2 without.
    QTest::newRow("a number far past its width")
        << u"orderstud=1e300"_s << orderstud + u"ค่า 1e+300 ยาว 305 ตำแหน่ง เกินความกว้าง 7 ตำแหน่ง"_s;
    // Written as 1000.000 it takes 8 positions. The three decimals count even when they are zero,
    // so 999.999 is the largest number that fits.
    QTest::newRow("a number one position past its width")
        << u"orderstud=1000"_s << orderstud + u"ค่า 1000 ยาว 8 ตำแหน่ง เกินความกว้าง 7 ตำแหน่ง"_s;
    // The sign takes a position too: -100.000 has 8.
    QTest::newRow("a negative number past its width")
        << u"orderstud=-100"_s << orderstud + u"ค่า -100 ยาว 8 ตำแหน่ง เกินความกว้าง 7 ตำแหน่ง"_s;
    // Text made of digits is taken as a number, so the complaint is about the width, 12345.500
    // with 9 positions, and not about text.
    QTest::newRow("digits past their width")
        << u"orderstud='12345.5'"_s << orderstud + u"ค่า 12345.5 ยาว 9 ตำแหน่ง เกินความกว้าง 7 ตำแหน่ง"_s;
    QTest::newRow("more decimals than the field keeps")
        << u"orderstud=1.2345"_s << orderstud + u"ค่า 1.2345 มีทศนิยมเกิน 3 ตำแหน่ง"_s;
    // Too large for a floating-point number, so SQLite stores it as infinity, which has no digits
    // to measure.
    QTest::newRow("no finite number") << u"orderstud=9e999"_s << orderstud + u"ไม่ใช่ตัวเลข"_s;
    QTest::newRow("a whole number past its width")
        << u"n_order=100"_s << nOrder + u"ค่า 100 ยาว 3 ตำแหน่ง เกินความกว้าง 2 ตำแหน่ง"_s;
    QTest::newRow("decimals in a whole-number field") << u"n_order=2.5"_s << nOrder + u"ค่า 2.5 ไม่ใช่จำนวนเต็ม"_s;
    QTest::newRow("a table missing") << u"table"_s << unusable + u"ไม่มีแฟ้ม stud"_s;
    QTest::newRow("an empty file") << u"empty"_s << u"แฟ้ม velmarin.db ของข้อมูลสำรองเป็นแฟ้มว่าง (ขนาด 0 ไบต์) ไม่มีข้อมูล"_s;
    QTest::newRow("a file cut short") << u"short"_s
                                      << u"แฟ้ม velmarin.db ของข้อมูลสำรองเสียหาย: แฟ้มถูกตัดสั้น ข้อมูลท้ายแฟ้มหายไป"_s;
    QTest::newRow("a damaged schema page") << u"damaged"_s << u"แฟ้ม velmarin.db ของข้อมูลสำรองเสียหาย: ข้อมูลในแฟ้มไม่สมบูรณ์"_s;
    QTest::newRow("no database") << u"nodb"_s << u"แฟ้ม velmarin.db ของข้อมูลสำรองเสียหาย: ไม่ใช่ฐานข้อมูลของโปรแกรม"_s;
    QTest::newRow("a journal beside the copy")
        << u"journal"_s
        << u"แฟ้ม velmarin.db ของข้อมูลสำรองถูกสำเนามาขณะที่ยังบันทึกข้อมูลไม่จบ (มีแฟ้ม velmarin.db-journal ของการบันทึกที่ค้างอยู่ข้างแฟ้ม) กรุณาใช้ข้อมูลสำรองที่สร้างด้วยเมนูสำรองข้อมูล"_s;
}

void TestRestore::badOwnBackups() {
    QFETCH(QString, fault);
    QFETCH(QString, message);
    Setup s;
    // Sound at first; each branch below then brings in a single fault, so the message can be tied
    // to it.
    const QString path = s.ownBackup();
    const QString file = path + u"velmarin.db"_s;
    if (fault == u"column"_s) QVERIFY(rawExec(file, u"ALTER TABLE teach DROP COLUMN name"_s));
    // Nine padded slots and a tenth with dots for blanks. The dots keep the end from being taken
    // for padding, so all 410 characters count.
    if (fault == u"long"_s)
        QVERIFY(rawExec(file, u"UPDATE teach SET T101 = ? WHERE recno = 1"_s,
                        {slot(u"ค101"_s).repeated(9) + slot(u"ค102"_s).replace(u' ', u'.')}));
    if (fault == u"number"_s) QVERIFY(rawExec(file, u"UPDATE stud SET orderstud = 'หนึ่ง' WHERE recno = 1"_s));
    if (fault == u"whole"_s) QVERIFY(rawExec(file, u"UPDATE stud SET n_order = 'x2' WHERE recno = 1"_s));
    if (fault == u"table"_s) QVERIFY(rawExec(file, u"DROP TABLE stud"_s));
    // Here the fault is itself the assignment, such as n_order=100, and is put into the statement
    // as it stands.
    if (fault.contains(u'=')) QVERIFY(rawExec(file, u"UPDATE stud SET %1 WHERE recno = 1"_s.arg(fault)));
    QFile f(file);
    if (fault == u"empty"_s) QVERIFY(f.resize(0));
    // Keeps half of the pages, rounded down to a whole page: of 10 pages 5 are left, 20480 bytes.
    // The cut falls between pages, so no page is torn, only the end is missing.
    if (fault == u"short"_s) QVERIFY(f.resize(f.size() / 4096 / 2 * 4096));
    if (fault == u"damaged"_s) {
        QVERIFY(f.open(QIODevice::ReadWrite));
        // The first 100 bytes are the SQLite file header and stay, so the file still looks like a
        // database. The rest of the first page, where the schema begins, is overwritten.
        f.seek(100);
        f.write(QByteArray(4096 - 100, char(0x5A)));
        f.close();
    }
    if (fault == u"nodb"_s) {
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // One page of filler without the SQLite header, so the file is no database from its first
        // byte on.
        f.write(QByteArray(4096, 'x'));
        f.close();
    }
    // A hand copy of a data folder whose writer died midway: the file and
    // its journal. Rolled back, the copy would be sound.
    if (fault == u"journal"_s)
        QVERIFY(test::leaveHotJournal(
            file, [](Database& db) { db.exec(u"UPDATE teach SET name = ?"_s, {u"เขียนไปครึ่งทาง"_s}); }));
    const QString live = s.data() + u"velmarin.db"_s;
    const QByteArray before = bytesOf(live);
    // One OK is enough for the program's own backup; the second is there in case another question
    // should come.
    s.p->answers = {Answer::Ok, Answer::Ok};

    QCOMPARE(s.restore(path), u"0"_s);

    QCOMPARE(s.p->messages.last().text, message);
    QCOMPARE(s.p->messages.last().title, kFault);
    QCOMPARE(s.p->messages.last().icon, Icon::Stop);
    QVERIFY(bytesOf(live) == before);
    QCOMPARE(QDir(s.data()).entryList({u"velmarin.db*"_s, u"velmarin.restore*"_s}, QDir::Files),
             QStringList{u"velmarin.db"_s});
    // Refused again and again, the backup is left closed each time.
    for (int again = 0; again < 3; ++again) {
        // The answers are set again for each round, since the earlier attempt has used them.
        s.p->answers = {Answer::Ok, Answer::Ok};
        QCOMPARE(s.restore(path), u"0"_s);
    }
    // Without such a list the count can't be made; the checks above have then already been done.
    if (handlesOn(file) < 0) QSKIP("this system does not list a program's open files");
    // A handle left open by one of the four refused attempts would still be counted here.
    QCOMPARE(handlesOn(file), 0);
}

// Numbers at the very edge of their fields' widths are the backup's own.
void TestRestore::numbersAtTheirWidthRestore_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<double>("value");
    // These fill the width exactly: 999.999 and -99.999 take 7 positions with the point and the
    // sign, 99 and -9 take 2. They are the counterparts of the refused 1000, -100 and 100.
    QTest::newRow("the largest order number") << u"orderstud"_s << 999.999;
    QTest::newRow("the lowest order number") << u"orderstud"_s << -99.999;
    QTest::newRow("the largest section") << u"n_order"_s << 99.0;
    QTest::newRow("a negative section") << u"n_order"_s << -9.0;
}

void TestRestore::numbersAtTheirWidthRestore() {
    QFETCH(QString, field);
    QFETCH(double, value);
    Setup s;
    const QString path = s.ownBackup();
    // The field's name can't be bound as a value, so it is put into the text; the number is bound
    // and keeps its type.
    QVERIFY(rawExec(path + u"velmarin.db"_s, u"UPDATE stud SET %1 = ? WHERE recno = 1"_s.arg(field), {value}));
    // An own backup needs no conversion, so a single question is answered.
    s.p->answers = {Answer::Ok};

    QCOMPARE(s.restore(path), u"1"_s);

    Record r;
    QVERIFY(Table::readRecord(*session().data, tableDef(u"stud"_s), 1, r, true));
    QCOMPARE(r.number(field), value);
}

void TestRestore::retryAfterAFullDiskRestoresAgain() {
    Setup s;
    s.f.addOwners();
    const QString path = s.folder(u"b"_s);
    backupCopy(*session().data, *session().hold, path);
    // Changed after the backup, so the old name at the end proves that the second attempt really
    // restored.
    s.f.put(u"teach"_s, u"0401"_s, {{u"name"_s, u"เปลี่ยนแล้ว"_s}});
    unusedata();
    int attempts = 0;
    admin::setBeforeReplaceHook([&attempts] {
        // Fails on the first call only. The retry runs into the same hook and gets past it.
        if (++attempts == 1) throw StoreError(StoreError::DiskFull, u"พื้นที่ว่างในดิสก์หมดแล้ว"_s);
    });
    s.p->answers = {Answer::Ok, Answer::Retry};

    QCOMPARE(s.restore(path), u"1"_s);

    // The hook was reached twice, so Retry repeats the work up to the replacement and doesn't just
    // close the message.
    QCOMPARE(attempts, 2);
    // The question about the data comes once: a retry does not ask it again.
    QCOMPARE(s.titles(), (QStringList{u"ใช้ข้อมูลอะไร"_s, u"ดิสก์เต็ม"_s, kDone}));
    QCOMPARE(s.p->messages.at(1).buttons, Buttons::RetryCancel);
    QCOMPARE(s.field(u"teach"_s, u"0401"_s, u"name"_s).trimmed(), u"สมศักดิ์"_s);
}

void TestRestore::refusedWhileAnotherProgramHasTheData() {
    Setup s;
    const QString path = s.folder(u"b"_s);
    writeBackup(path, 610, {{u"teach"_s, {teacher(u"0101"_s, u"สมชาย"_s)}}});
    const QString live = s.data() + u"velmarin.db"_s;
    const QByteArray before = bytesOf(live);
    // Taken while the program itself has the data closed, so this shared hold is the only thing in
    // the way of the restore.
    DataFolderHold other(s.data());
    QVERIFY(other.holdShared());
    s.p->answers = {Answer::Ok};

    QCOMPARE(s.restore(path), u"0"_s);

    QCOMPARE(s.p->messages.last().text, errorEntry(1705)->message);
    // The refusal must come before anything is written to the live file.
    QVERIFY(bytesOf(live) == before);
    // Once the other program has left, the same backup is restored.
    other.release();
    // Cleared so that the last message below belongs to the second attempt.
    s.p->messages.clear();
    s.p->answers = {Answer::Ok};
    QCOMPARE(s.restore(path), u"1"_s);
    QCOMPARE(s.p->messages.last().title, kDone);
}

QTEST_MAIN(TestRestore)
#include "test_restore.moc"
