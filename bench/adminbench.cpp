// ordavia-bench-admin PROGRAM_FOLDER
// Run by hand on a program folder holding a generated school (ordavia-bench
// generate): times the backup copy, the restore of that backup, and the
// restore of a 6.05 table-file backup of the same school written by the
// tests' table-file writer, each beside a bare form of the same work. The
// data ends as it began (the own backup is restored last).
#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>
#include <chrono>

#include "admin/restore.h"
#include "admin/tablefile.h"
#include "store/backupcopy.h"
#include "store/database.h"
#include "store/session.h"
#include "store/storeerror.h"
#include "store/table.h"
#include "tablefilewriter.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;

namespace {

template <typename F>
double seconds(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The bare backup: SQLite's backup interface between two plain connections.
void bareBackup(const QString& from, const QString& to) {
    QFile::remove(to);
    sqlite3* src = nullptr;
    sqlite3* dst = nullptr;
    sqlite3_open_v2(QFile::encodeName(from).constData(), &src, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_open_v2(QFile::encodeName(to).constData(), &dst, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    sqlite3_backup* b = sqlite3_backup_init(dst, "main", src, "main");
    sqlite3_backup_step(b, -1);
    sqlite3_backup_finish(b);
    sqlite3_close(dst);
    sqlite3_close(src);
}

void exec(sqlite3* db, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const QString text = QString::fromUtf8(error);
        sqlite3_free(error);
        throw StoreError(StoreError::SqlFailure, text);
    }
}

// The bare restore of the same work: a copy of the live file, the backup's
// tables copied over in one transaction by plain SQL, an integrity check,
// and the rename over the live file.
void bareRestore(const QString& live, const QString& backup) {
    const QString built = live + u".bare"_s;
    bareBackup(live, built);
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(built).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    const QByteArray attach = "ATTACH '" + QFile::encodeName(backup) + "' AS bak";
    exec(db, attach.constData());
    exec(db, "BEGIN IMMEDIATE");
    for (const char* t : {"teach", "stud", "room", "subj", "login", "period", "option", "address"}) {
        exec(db, QByteArray("DELETE FROM main.\"").append(t).append("\"").constData());
        exec(db, QByteArray("INSERT INTO main.\"")
                     .append(t)
                     .append("\" SELECT * FROM bak.\"")
                     .append(t)
                     .append("\"")
                     .constData());
    }
    exec(db, "COMMIT");
    exec(db, "DETACH bak");
    exec(db, "PRAGMA integrity_check");
    sqlite3_close(db);
    replaceFile(built, live);
}

QList<TfRecord> recordsOf(const QString& table) {
    QList<TfRecord> out;
    Table t(*session().data, table);
    const TableDef& def = t.def();
    for (bool more = t.first(); more; more = t.next()) {
        TfRecord r;
        for (qsizetype i = 0; i < def.fields.size(); ++i) r.values.insert(def.fields[i].name, t.row().value(int(i)));
        out << r;
    }
    return out;
}

void restore(const QString& folder) {
    admin::restoreBackup(admin::findBackup(folder));
    opendata();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    if (argc != 2) {
        out << "usage: ordavia-bench-admin PROGRAM_FOLDER" << Qt::endl;
        return 2;
    }
    const QString program = QDir(QString::fromLocal8Bit(argv[1])).absolutePath() + u'/';
    try {
        openLocal(program);
        openData(program + u"DATA/"_s);
        Session& s = session();
        const QString own = program + u"bench-backup/"_s;
        const QString old = program + u"bench-605/"_s;
        const QString live = s.pathdata + u"velmarin.db"_s;
        out << "data " << QFileInfo(live).size() / 1024 << " KiB" << Qt::endl;

        const double backup = seconds([&] { backupCopy(*s.data, *s.hold, own); });
        const double bare = seconds([&] { bareBackup(live, program + u"bare-backup.db"_s); });
        out << "backup copy        " << backup << " s   bare backup interface " << bare << " s   ratio "
            << backup / bare << Qt::endl;

        const double restored = seconds([&] { restore(own); });
        // The bare form runs with this program's connection closed, as the
        // restore ends; the data is opened again afterwards.
        closeData();
        const double bareCopy = seconds([&] { bareRestore(live, own + u"velmarin.db"_s); });
        opendata();
        out << "restore own backup " << restored << " s   bare SQL restore " << bareCopy << " s   ratio "
            << restored / bareCopy << Qt::endl;

        QMap<QString, QList<TfRecord>> rows;
        for (const auto* t : {"teach", "stud", "room", "subj", "login", "period", "option", "address"})
            rows.insert(QString::fromLatin1(t), recordsOf(QString::fromLatin1(t)));
        QDir(old).removeRecursively();
        writeBackup(old, 605, rows);
        const double read = seconds([&] {
            for (const auto* t : {"teach", "stud", "subj", "room", "login", "period", "option", "address"})
                admin::TableFile::read(old + QString::fromLatin1(t) + u".Dbf"_s);
        });
        const double converted = seconds([&] { restore(old); });
        out << "restore 6.05 table files " << converted << " s   of which reading the files alone " << read << " s"
            << Qt::endl;
        restore(own);
        QFile::remove(program + u"bare-backup.db"_s);
    } catch (const StoreError& e) {
        out << "ordavia-bench-admin: " << e.message() << " (" << e.code() << ")" << Qt::endl;
        resetSession();
        return 1;
    }
    resetSession();
    return 0;
}
