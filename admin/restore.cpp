/*
 * Replaces the program's data with the contents of a backup folder. findBackup tells whether the
 * folder holds a database file or separate table files and reads the version; restoreBackup turns
 * either kind into a RestorePlan of table rows, an address change and a rights conversion. From
 * the plan it builds a second data file next to the live one, then closes the data and swaps the
 * files. Reading comes wholly before building, so a backup that cannot be read stops the job
 * early.
 */
#include "admin/restore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <map>
#include <memory>

#include "admin/backup.h"
#include "admin/tablefile.h"
#include "admin/upgrades.h"
#include "store/database.h"
#include "store/datafolder.h"
#include "store/pack.h"
#include "store/password.h"
#include "store/restoredata.h"
#include "store/session.h"
#include "store/storeerror.h"
#include "store/text.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::admin {

namespace {

// Made on first use and handed out by reference, so setBeforeReplaceHook can assign through it. It
// is empty until then, and restoreBackup tests for that.
std::function<void()>& beforeReplace() {
    static std::function<void()> hook;
    return hook;
}

[[noreturn]] void missing(const QString& folder, const QString& file) {
    throw StoreError(StoreError::Damaged, u"ไม่มีแฟ้ม %1 ในไดร์ฟ:โฟลเดอร์ %2"_s.arg(file, QDir::toNativeSeparators(folder)));
}

// The tables of the current layout that a version's backup carries.
QStringList currentLayout(int version) {
    // The test for 603 must come first, since 603 also satisfies the next one. As `login` is not
    // in its list, a 603 backup brings no user rows by this way.
    if (version == 603) return {u"period"_s, u"option"_s};
    if (version <= 605) return {u"room"_s, u"login"_s, u"period"_s, u"option"_s};
    return {u"teach"_s, u"stud"_s, u"room"_s, u"subj"_s, u"login"_s, u"period"_s, u"option"_s};
}

// The backup's user rows as the data keeps them: a clear password stored
// hashed, no user marked in use (the marks belonged to sessions long gone,
// and the program ends after a restore).
void settleUsers(QList<Record>& rows, const std::function<QString(const QString&)>& rights) {
    for (Record& r : rows) {
        const QString password = r.text(u"cpassword"_s);
        // A password that is already hashed is left alone; hashing it again would lock the user
        // out. Trailing blanks are cut so that they do not become part of the hash.
        if (isClearPassword(password)) r.set(u"cpassword"_s, hashPassword(rtrim(password)));
        r.set(u"nowuse"_s, QString());
        r.set(u"start_logi"_s, QString());
        r.set(u"login_from"_s, QString());
        if (rights) r.set(u"menupass"_s, rights(r.text(u"menupass"_s)));
    }
}

// Copies by position, so `r` must have the same field order as `t`, and `t` must already stand on
// the row to be written.
void writeRecord(Table& t, const Record& r) {
    const TableDef& def = t.def();
    for (qsizetype i = 0; i < def.fields.size(); ++i) t.set(def.fields[i].name, r.value(int(i)));
    t.write();
}

}  // namespace

// Rounds because a decimal version has no exact binary form: a product of 602.9999 becomes 603,
// where plain truncation would give 602 and miss the row.
int hundredths(double version) { return int(std::lround(version * 100)); }

// The pointer leads into a static list, so it stays valid and must not be deleted. A version not
// listed, such as 6.02, gives null.
const VersionRow* versionRow(double version) {
    static const QList<VersionRow> rows{
        {603, u"6.03 หรือ 6.03A หรือ 6.03B"_s, u"2"_s, true},
        {604, u"6.04 หรือ 6.04A"_s, u"2"_s, true},
        {605, u"6.05 หรือ 6.05A หรือ 6.05B"_s, u"2"_s, true},
        {606, u"6.06"_s, u"1"_s, true},
        {607, u"6.07"_s, u"1"_s, true},
        {608, u"6.08"_s, u"1"_s, true},
        {609, QString(), u"1"_s, false},
        {610, QString(), u"1"_s, false},
    };
    const int v = hundredths(version);
    for (const VersionRow& r : rows)
        if (r.version == v) return &r;
    return nullptr;
}

Backup findBackup(const QString& folder) {
    Backup b;
    b.folder = folder;
    // The database file is looked for first; if it is there, table files in the same folder are
    // ignored.
    b.database = fileIn(folder, u"velmarin.db"_s);
    if (!b.database.isEmpty()) {
        b.version = backupDatabaseVersion(b.database);
        return b;
    }
    const QString openKv = fileIn(folder, u"Open_kv.Dbf"_s);
    if (openKv.isEmpty()) missing(folder, u"Open_kv.Dbf"_s);
    const TableFile t = TableFile::read(openKv);
    const int at = t.fieldIndex(u"version"_s);
    // A missing field is an error here, but a version read as 0 passes and is refused only in
    // restoreBackup, where versionRow(0) finds nothing.
    if (at < 0) throw StoreError(StoreError::Damaged, u"แฟ้ม %1 เสียหาย: ไม่มีเขตข้อมูล version"_s.arg(t.name()));
    // A blank version, or no record, reads as 0.
    b.version = t.count() > 0 ? t.value(0, at).toDouble() : 0.0;
    return b;
}

void restoreBackup(const Backup& backup) {
    Session& s = session();
    if (!s.data || !s.hold) throw StoreError(StoreError::DatabaseNotOpen, u"ยังไม่ได้เปิดข้อมูล"_s);
    const VersionRow* row = versionRow(backup.version);
    if (!row) throw StoreError(StoreError::Damaged, u"เวอร์ชั่นข้อมูลสำรองไม่อยู่ในช่วง 6.03 ถึง 6.10"_s);
    // Held until the function returns, so it covers reading, building and the swap.
    ExclusiveDataUse alone(*s.hold);

    // The whole backup is read and checked before anything is written.
    RestorePlan plan;
    // Keeps the table files that have been read. plan.address may refer to one of them and is
    // called only during the build, so this map has to live until then.
    std::map<QString, std::unique_ptr<TableFile>> read;
    bool usersFromBackup = true;
    if (!backup.database.isEmpty()) {
        const QStringList tables{u"teach"_s, u"stud"_s,   u"room"_s,   u"subj"_s,
                                 u"login"_s, u"period"_s, u"option"_s, u"address"_s};
        QMap<QString, QList<Record>> rows = readBackupDatabase(backup.database, tables);
        for (const QString& t : tables)
            if (t != u"address"_s) plan.tables << std::pair{t, rows.value(t)};
        const QList<Record> address = rows.value(u"address"_s);
        if (!address.isEmpty()) {
            const Record kept = address.first();
            // Captures a copy, because `rows` ends with this block while the function runs later.
            plan.address = [kept](Record& a) {
                for (qsizetype i = 0; i < kept.values().size(); ++i) a.setAt(int(i), kept.value(int(i)));
            };
        }
    } else {
        const int version = row->version;
        // Reads each table file on first request and answers later requests from the map, so the
        // layout loop and the upgrade steps share one copy.
        const TableFiles files = [&](const QString& table) -> const TableFile& {
            auto it = read.find(table);
            if (it != read.end()) return *it->second;
            const QString name = table + u".Dbf"_s;
            const QString path = fileIn(backup.folder, name);
            if (path.isEmpty()) missing(backup.folder, name);
            return *read.emplace(table, std::make_unique<TableFile>(TableFile::read(path))).first->second;
        };
        for (const QString& t : currentLayout(version)) plan.tables << std::pair{t, takeByName(t, files(t))};
        switch (version) {
            case 603:
                up603to608(files, plan);
                // The user rows stay those already in the built file; their rights are converted
                // there, after the tables are written.
                usersFromBackup = false;
                break;
            case 604:
                up604to608(files, plan);
                break;
            case 605:
                up605to608(files, plan);
                break;
            case 606:
                up606to608(files, plan);
                break;
            case 607:
                up607to608(files, plan);
                break;
            default: {
                const TableFile& address = files(u"address"_s);
                Record check(&tableDef(u"address"_s));
                // A trial run on a throwaway record: a fault in the address file shows now and not
                // in the middle of the build.
                takeAddressByName(check, address);
                plan.address = [&address](Record& a) { takeAddressByName(a, address); };
            }
        }
    }
    for (auto& [table, rows] : plan.tables)
        if (table == u"login"_s) settleUsers(rows, plan.rights);

    const QString live = dataFile(s.pathdata);
    // The name is joined on without a separator, so pathdata must already end with one.
    const QString built = s.pathdata + u"velmarin.restore.db"_s;
    buildRestoredData(*s.data, built, [&](Database& db) {
        for (const auto& [table, rows] : plan.tables) replaceRows(db, table, rows);
        if (plan.address) {
            Table address(db, u"address"_s);
            // Starting from the existing row lets fields that plan.address does not set keep their
            // values.
            Record r = address.first() ? address.row() : Record(&tableDef(u"address"_s));
            plan.address(r);
            if (address.eof()) address.append();
            writeRecord(address, r);
        }
        if (!usersFromBackup && plan.rights) {
            Table login(db, u"login"_s);
            for (bool more = login.first(); more; more = login.next()) {
                login.set(u"menupass"_s, plan.rights(login.text(u"menupass"_s)));
                login.write();
            }
        }
    });
    try {
        // A hook that throws here ends the restore with the live file still in place; the handler
        // below removes the built file.
        if (beforeReplace()) beforeReplace()();
        // The data is closed before the swap so that the program does not hold the old file open
        // while it is replaced.
        closeData();
        replaceDataFile(built, live);
    } catch (...) {
        // Removing a file that does not exist merely answers false, so this works at whatever
        // point the failure came.
        QFile::remove(built);
        QFile::remove(built + u"-journal"_s);
        throw;
    }
}

void setBeforeReplaceHook(std::function<void()> hook) { beforeReplace() = std::move(hook); }

}  // namespace ordavia::admin
