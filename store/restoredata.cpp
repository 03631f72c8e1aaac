/*
 * Reads a backup's SQLite database into checked records, builds a new data file and puts it in the
 * live file's place. Reading goes through Untrusted, which refuses a damaged file before any
 * table's rows are read and turns engine errors into Thai StoreErrors. The rows can then be
 * written with replaceRows inside the change callback of buildRestoredData, which works on a copy
 * of the live data. replaceDataFile comes last, once the connections to the live file are closed,
 * since it is the step that swaps the file.
 */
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

QString shownName(const QString& file) { return QDir::toNativeSeparators(QFileInfo(file).fileName()); }

// A backup that is not what it should be, told in Thai: the file damaged,
// or its contents not the data of this program's version.
[[noreturn]] void damaged(const QString& file, const QString& what) {
    throw StoreError(StoreError::Damaged, u"แฟ้ม %1 ของข้อมูลสำรองเสียหาย: %2"_s.arg(shownName(file), what));
}
[[noreturn]] void unusable(const QString& file, const QString& what) {
    throw StoreError(StoreError::Damaged, u"แฟ้ม %1 ของข้อมูลสำรองใช้ไม่ได้: %2"_s.arg(shownName(file), what));
}

// What the engine's failure means for a backup, in words of its own: never
// the engine's English.
[[noreturn]] void engineFault(const QString& file, int rc) {
    // The low byte is the primary code, so the extended codes of one kind share a case:
    // SQLITE_READONLY_ROLLBACK is 776, and 776 & 0xff is 8, SQLITE_READONLY. damaged() does not
    // return, so the cases that call it need no break.
    switch (rc & 0xff) {
        case SQLITE_CORRUPT:
            damaged(file, u"ข้อมูลในแฟ้มไม่สมบูรณ์"_s);
        case SQLITE_NOTADB:
            damaged(file, u"ไม่ใช่ฐานข้อมูลของโปรแกรม"_s);
        // Telling the rollback case apart needs the full code, which is why each() passes
        // sqlite3_extended_errcode. Other read-only failures get the general message after the
        // switch.
        case SQLITE_READONLY:
            // The engine would have to roll back the journal beside the copy.
            if (rc == SQLITE_READONLY_ROLLBACK)
                throw StoreError(
                    StoreError::Damaged,
                    u"แฟ้ม %1 ของข้อมูลสำรองถูกสำเนามาขณะที่ยังบันทึกข้อมูลไม่จบ (มีแฟ้ม %1-journal ของการบันทึกที่ค้างอยู่ข้างแฟ้ม) กรุณาใช้ข้อมูลสำรองที่สร้างด้วยเมนูสำรองข้อมูล"_s
                        .arg(shownName(file)));
            break;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            throw StoreError(StoreError::FileInUse,
                             u"แฟ้ม %1 ของข้อมูลสำรองมีโปรแกรมอื่นกำลังใช้อยู่"_s.arg(QDir::toNativeSeparators(file)));
        case SQLITE_IOERR:
            throw StoreError(StoreError::InputOutput,
                             u"อ่านแฟ้ม %1 ของข้อมูลสำรองไม่สำเร็จ"_s.arg(QDir::toNativeSeparators(file)));
        case SQLITE_NOMEM:
            throw StoreError(StoreError::InputOutput, u"หน่วยความจำไม่พอสำหรับอ่านแฟ้ม %1"_s.arg(shownName(file)));
        default:
            break;
    }
    damaged(file, u"อ่านข้อมูลไม่ได้ (รหัสข้อผิดพลาด %1)"_s.arg(rc));
}

// A backup's database, read-only and defensive: nothing in it can change
// a file or the schema while it is read.
class Untrusted {
public:
    // sqlite3_open_v2 does not read the contents yet, so a file that is no database is first
    // refused by the integrity check below. If a check throws, the destructor of this class does
    // not run, but that of m_db does, and the handle is closed.
    explicit Untrusted(const QString& file) : m_file(file) {
        const QByteArray name = QFile::encodeName(file);
        const int rc = sqlite3_open_v2(name.constData(), &m_db.h, SQLITE_OPEN_READONLY, nullptr);
        if (rc != SQLITE_OK) engineFault(file, rc);
        sqlite3_extended_result_codes(m_db.h, 1);
        sqlite3_db_config(m_db.h, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
        sqlite3_db_config(m_db.h, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
        QStringList answer;
        // A sound database answers the one row "ok"; faults come as rows of their own, so the
        // whole list is compared.
        each(u"PRAGMA integrity_check"_s, [&](sqlite3_stmt* st) { answer << text(st, 0); });
        if (answer != QStringList{u"ok"_s}) damaged(file, u"ข้อมูลในแฟ้มไม่สมบูรณ์"_s);
        // A database without tables passes the integrity check, so it is refused here.
        bool any = false;
        each(u"SELECT 1 FROM sqlite_master WHERE type = 'table'"_s, [&](sqlite3_stmt*) { any = true; });
        if (!any) unusable(file, u"ไม่มีข้อมูลใดเลย"_s);
    }

    // The byte count goes along so that a text with a zero byte inside is kept whole and measured
    // at its full length.
    static QString text(sqlite3_stmt* st, int column) {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, column)),
                                 sqlite3_column_bytes(st, column));
    }

    // Runs one statement and calls `row` for each result row; `row` may throw, and the statement
    // is still finalized. A null `bind` means there is no parameter to fill, while an empty text
    // that is not null would be bound.
    void each(const QString& statement, const std::function<void(sqlite3_stmt*)>& row, const QString& bind = {}) {
        const QByteArray sql = statement.toUtf8();
        Statement st;
        const int prepared = sqlite3_prepare_v2(m_db.h, sql.constData(), int(sql.size()), &st.h, nullptr);
        if (prepared != SQLITE_OK) engineFault(m_file, sqlite3_extended_errcode(m_db.h));
        const QByteArray b = bind.toUtf8();
        // SQLITE_STATIC makes the engine read `b` in place, so `b` has to live until the last
        // step.
        if (!bind.isNull()) sqlite3_bind_text(st.h, 1, b.constData(), int(b.size()), SQLITE_STATIC);
        int rc;
        while ((rc = sqlite3_step(st.h)) == SQLITE_ROW) row(st.h);
        if (rc != SQLITE_DONE) engineFault(m_file, sqlite3_extended_errcode(m_db.h));
    }

    bool hasTable(const QString& table) {
        bool found = false;
        each(
            u"SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?"_s, [&](sqlite3_stmt*) { found = true; },
            table);
        return found;
    }

    // Every row of the table, each value checked against its field: a
    // backup of this program holds every column of its version, and every
    // value fits its field. Nothing is cut or turned into 0 on the way.
    QList<Record> rows(const TableDef& def) {
        if (!hasTable(def.name)) unusable(m_file, u"ไม่มีแฟ้ม %1"_s.arg(def.name));
        QList<Record> out;
        QStringList columns;
        each(
            u"SELECT name FROM pragma_table_info(?)"_s, [&](sqlite3_stmt* st) { columns << text(st, 0).toLower(); },
            def.name);
        auto columnOf = [&](const QString& name) {
            const int at = int(columns.indexOf(name.toLower()));
            if (at < 0) unusable(m_file, u"แฟ้ม %1 ไม่มีเขตข้อมูล %2"_s.arg(def.name, name));
            return at;
        };
        const int recnoAt = columnOf(QString::fromLatin1(kRecnoColumn));
        const int deletedAt = columnOf(QString::fromLatin1(kDeletedColumn));
        QVector<int> at;
        for (const auto& f : def.fields) at << columnOf(f.name);
        each(u"SELECT * FROM %1 ORDER BY %2"_s.arg(quoted(def.name), quoted(QString::fromLatin1(kRecnoColumn))),
             [&](sqlite3_stmt* st) {
                 Record r(&def);
                 const int recno = int(sqlite3_column_int64(st, recnoAt));
                 r.setRecno(recno);
                 r.setDeleted(sqlite3_column_int64(st, deletedAt) != 0);
                 auto bad = [&](const Field& f, const QString& what) {
                     unusable(m_file, u"แฟ้ม %1 เขตข้อมูล %2 ระเบียนที่ %3 %4"_s.arg(def.name, f.name).arg(recno).arg(what));
                 };
                 for (qsizetype i = 0; i < at.size(); ++i) {
                     const int c = at[i];
                     const int type = sqlite3_column_type(st, c);
                     if (type == SQLITE_NULL) continue;
                     const Field& f = def.fields[i];
                     QVariant v;
                     if (f.type == FieldType::Number || f.type == FieldType::Logical) {
                         // The engine turns a text into a number by its leading digits, "12a" into
                         // 12, so a text is parsed again and refused unless the whole of it is a
                         // number. " 12 " is trimmed and gives 12; an empty text keeps the
                         // engine's 0.
                         v = sqlite3_column_double(st, c);
                         if (type == SQLITE_TEXT || type == SQLITE_BLOB) {
                             // A number kept as its digits is still that number.
                             const QString digits = text(st, c).trimmed();
                             bool ok = digits.isEmpty();
                             if (!ok) v = digits.toDouble(&ok);
                             if (!ok) bad(f, u"เป็นข้อความ ไม่ใช่ตัวเลข"_s);
                         }
                         // Rounded into its field on the way in, a number
                         // past its width or decimals would come back as
                         // another number.
                         if (f.type == FieldType::Number)
                             if (const QString misfit = f.numberMisfit(v.toDouble()); !misfit.isEmpty()) bad(f, misfit);
                     } else {
                         const QString t = text(st, c);
                         if (f.isText() && !fitsWindows874(t)) bad(f, u"มีอักษรที่ไม่ใช่รหัส Windows-874"_s);
                         // Trailing spaces do not count: a field of width 9 takes a 6-letter text
                         // padded to 20. A Memo is left out of this test because its width is 0
                         // and sets no limit.
                         if (f.type == FieldType::Text && rtrim(t).size() > f.width)
                             bad(f, u"ยาว %1 ตัวอักษร เกินความกว้าง %2 ตัวอักษร"_s.arg(rtrim(t).size()).arg(f.width));
                         v = t;
                     }
                     r.setAt(int(i), v);
                 }
                 out << r;
             });
        return out;
    }

private:
    // An engine handle released however the reading ends, a failing
    // constructor or a refused row included: a statement left open keeps
    // the engine from closing the file.
    template <typename T, int (*release)(T*)>
    struct Owned {
        // Null until the engine fills it in. Releasing a null handle does nothing, so a failed
        // prepare needs no special case.
        T* h = nullptr;
        Owned() = default;
        ~Owned() { release(h); }
        Owned(const Owned&) = delete;
        Owned& operator=(const Owned&) = delete;
    };
    using Statement = Owned<sqlite3_stmt, sqlite3_finalize>;

    QString m_file;
    Owned<sqlite3, sqlite3_close> m_db;
};

void removeWithJournal(const QString& file) {
    QFile::remove(file);
    QFile::remove(file + u"-journal"_s);
}

}  // namespace

QMap<QString, QList<Record>> readBackupDatabase(const QString& file, const QStringList& tables) {
    const QFileInfo info(file);
    if (!info.isFile()) unusable(file, u"ไม่มีแฟ้มนี้"_s);
    // The engine would take an empty file for a database without tables.
    if (info.size() == 0)
        throw StoreError(StoreError::Damaged,
                         u"แฟ้ม %1 ของข้อมูลสำรองเป็นแฟ้มว่าง (ขนาด 0 ไบต์) ไม่มีข้อมูล"_s.arg(shownName(file)));
    if (endsShort(file)) damaged(file, u"แฟ้มถูกตัดสั้น ข้อมูลท้ายแฟ้มหายไป"_s);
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
        // Numbers 3, 0, 7, 0 are stored as 3, 4, 7, 8. A row numbered 0 must not come before one
        // that already has the number it would get: 3, 0, 4 would use 4 twice.
        const int recno = r.recno() > 0 ? r.recno() : next;
        next = recno + 1;
        QVariantList values{recno, r.deleted() ? 1 : 0};
        // The values are taken by position, so each record has to be of this same table, with its
        // values in the order of def.fields.
        for (const QVariant& v : r.values()) values << v;
        db.run(insert, values);
    }
}

void buildRestoredData(Database& live, const QString& built, const std::function<void(Database&)>& change) {
    // A leftover of an earlier run goes together with its journal, which the engine could
    // otherwise roll back into the new copy.
    removeWithJournal(built);
    try {
        live.copyTo(built);
        // Declared inside the try, so that an exception lets go of this connection before the
        // handler deletes the file.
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
        if (!db->nextRow(q) || q.value(0).toString() != u"ok"_s)
            throw StoreError(StoreError::Damaged, u"แฟ้ม %1 ที่สร้างขึ้นใหม่ไม่สมบูรณ์"_s.arg(shownName(built)));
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
        // Read at once: the removal below makes system calls of its own that can overwrite errno.
        const int error = errno;
        removeWithJournal(built);
        throw fileFailure(error, live);
    }
    syncFolder(QFileInfo(live).absolutePath());
}

}  // namespace ordavia
