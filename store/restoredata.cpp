#include "store/restoredata.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <cerrno>

#include "store/database.h"
#include "store/storeerror.h"
#include "store/text.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia {

namespace {

QString quoted(const QString& identifier) { return u'"' + identifier + u'"'; }

[[noreturn]] void fault(const QString& file, const QString& what) {
    throw StoreError(StoreError::Damaged,
                     u"แฟ้ม %1 เสียหาย: %2"_s.arg(QDir::toNativeSeparators(QFileInfo(file).fileName()), what));
}

// A backup's database, read-only and defensive: nothing in it can change
// a file or the schema while it is read.
class Untrusted {
public:
    explicit Untrusted(const QString& file) : m_file(file) {
        const QByteArray name = QFile::encodeName(file);
        if (sqlite3_open_v2(name.constData(), &m_db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            fault(file, u"เปิดเป็นฐานข้อมูลไม่ได้"_s);
        sqlite3_db_config(m_db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
        sqlite3_db_config(m_db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
        QStringList answer;
        each(u"PRAGMA integrity_check"_s, [&](sqlite3_stmt* st) { answer << text(st, 0); });
        if (answer != QStringList{u"ok"_s}) fault(file, u"ฐานข้อมูลไม่สมบูรณ์"_s);
    }
    ~Untrusted() { sqlite3_close(m_db); }
    Untrusted(const Untrusted&) = delete;
    Untrusted& operator=(const Untrusted&) = delete;

    static QString text(sqlite3_stmt* st, int column) {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, column)),
                                 sqlite3_column_bytes(st, column));
    }

    void each(const QString& statement, const std::function<void(sqlite3_stmt*)>& row, const QString& bind = {}) {
        const QByteArray sql = statement.toUtf8();
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK) {
            sqlite3_finalize(st);
            fault(m_file, u"ไม่ใช่ฐานข้อมูลของโปรแกรม (%1)"_s.arg(QString::fromUtf8(sqlite3_errmsg(m_db))));
        }
        const QByteArray b = bind.toUtf8();
        if (!bind.isNull()) sqlite3_bind_text(st, 1, b.constData(), int(b.size()), SQLITE_STATIC);
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) row(st);
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE) fault(m_file, u"อ่านข้อมูลไม่ได้ (%1)"_s.arg(QString::fromUtf8(sqlite3_errstr(rc))));
    }

    bool hasTable(const QString& table) {
        bool found = false;
        each(
            u"SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?"_s, [&](sqlite3_stmt*) { found = true; },
            table);
        return found;
    }

    QList<Record> rows(const TableDef& def) {
        if (!hasTable(def.name)) fault(m_file, u"ไม่มีแฟ้ม %1"_s.arg(def.name));
        QList<Record> out;
        QStringList columns;
        each(
            u"SELECT name FROM pragma_table_info(?)"_s, [&](sqlite3_stmt* st) { columns << text(st, 0).toLower(); },
            def.name);
        const int recnoAt = int(columns.indexOf(QString::fromLatin1(kRecnoColumn)));
        const int deletedAt = int(columns.indexOf(QString::fromLatin1(kDeletedColumn)));
        QVector<int> at;
        for (const auto& f : def.fields) at << int(columns.indexOf(f.name.toLower()));
        each(u"SELECT * FROM %1%2"_s.arg(
                 quoted(def.name),
                 recnoAt >= 0 ? u" ORDER BY "_s + quoted(QString::fromLatin1(kRecnoColumn)) : QString()),
             [&](sqlite3_stmt* st) {
                 Record r(&def);
                 if (recnoAt >= 0) r.setRecno(int(sqlite3_column_int64(st, recnoAt)));
                 if (deletedAt >= 0) r.setDeleted(sqlite3_column_int64(st, deletedAt) != 0);
                 for (qsizetype i = 0; i < at.size(); ++i) {
                     const int c = at[i];
                     if (c < 0 || sqlite3_column_type(st, c) == SQLITE_NULL) continue;
                     const Field& f = def.fields[i];
                     QVariant v;
                     if (f.type == FieldType::Number || f.type == FieldType::Logical)
                         v = sqlite3_column_double(st, c);
                     else
                         v = text(st, c);
                     if (f.isText() && !fitsWindows874(v.toString()))
                         fault(m_file, u"แฟ้ม %1 เขตข้อมูล %2 มีอักษรที่ไม่ใช่ Windows-874"_s.arg(def.name, f.name));
                     r.setAt(int(i), v);
                 }
                 out << r;
             });
        return out;
    }

private:
    QString m_file;
    sqlite3* m_db = nullptr;
};

void removeWithJournal(const QString& file) {
    QFile::remove(file);
    QFile::remove(file + u"-journal"_s);
}

}  // namespace

QMap<QString, QList<Record>> readBackupDatabase(const QString& file, const QStringList& tables) {
    if (!QFileInfo(file).isFile()) fault(file, u"ไม่มีแฟ้ม"_s);
    Untrusted db(file);
    QMap<QString, QList<Record>> out;
    for (const QString& t : tables) out.insert(t, db.rows(tableDef(t)));
    return out;
}

double backupDatabaseVersion(const QString& file) {
    const QList<Record> rows = readBackupDatabase(file, {u"open_kv"_s}).value(u"open_kv"_s);
    return rows.isEmpty() ? 0.0 : rows.first().number(u"version"_s);
}

void replaceRows(Database& db, const QString& table, const QList<Record>& rows) {
    const TableDef& def = tableDef(table);
    db.exec(u"DELETE FROM %1"_s.arg(quoted(def.name)));
    QStringList cols{quoted(QString::fromLatin1(kRecnoColumn)), quoted(QString::fromLatin1(kDeletedColumn))};
    QStringList marks{u"?"_s, u"?"_s};
    for (const auto& f : def.fields) {
        cols << quoted(f.name);
        marks << u"?"_s;
    }
    const QString insert =
        u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(quoted(def.name), cols.join(u", "_s), marks.join(u", "_s));
    int next = 1;
    for (const Record& r : rows) {
        const int recno = r.recno() > 0 ? r.recno() : next;
        next = recno + 1;
        QVariantList values{recno, r.deleted() ? 1 : 0};
        for (const QVariant& v : r.values()) values << v;
        db.run(insert, values);
    }
}

void buildRestoredData(Database& live, const QString& built, const std::function<void(Database&)>& change) {
    removeWithJournal(built);
    try {
        live.copyTo(built);
        auto db = Database::open(built, Folder::Data);
        {
            WriteTransaction w(*db);
            change(*db);
            // Which summaries were found right is known of the rows that
            // were replaced only by checking them again.
            const QString digests = QString::fromLatin1(kSummarySourceTable);
            if (db->hasTable(digests)) db->exec(u"DELETE FROM %1"_s.arg(quoted(digests)));
            w.commit();
        }
        QSqlQuery q = db->exec(u"PRAGMA integrity_check"_s);
        if (!db->nextRow(q) || q.value(0).toString() != u"ok"_s) fault(built, u"ฐานข้อมูลที่สร้างไม่สมบูรณ์"_s);
    } catch (...) {
        removeWithJournal(built);
        throw;
    }
}

void replaceDataFile(const QString& built, const QString& live) {
    const QString journal = live + u"-journal"_s;
    if (QFileInfo::exists(journal) && !QFile::remove(journal))
        throw StoreError(StoreError::InputOutput, u"ลบแฟ้ม %1 ไม่ได้"_s.arg(QDir::toNativeSeparators(journal)));
    if (!replaceFile(built, live)) {
        const int error = errno;
        removeWithJournal(built);
        throw fileFailure(error, live);
    }
    syncFolder(QFileInfo(live).absolutePath());
}

}  // namespace ordavia
