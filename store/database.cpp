#include "store/database.h"

#include "store/storeerror.h"
#include "store/table.h"

#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>

#include <climits>
#include <cstdio>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

using namespace Qt::Literals::StringLiterals;

namespace ordavia {

namespace {

std::function<void(bool)>& waitHook()
{
    static std::function<void(bool)> hook;
    return hook;
}

bool isBusy(const QSqlError& e)
{
    const auto code = e.nativeErrorCode();
    return code == u"5"_s || code == u"6"_s || e.text().contains(u"locked"_s, Qt::CaseInsensitive);
}

QString quoted(const QString& identifier)
{
    return u'"' + identifier + u'"';
}

QString columnSql(const Field& f)
{
    switch (f.type) {
    case FieldType::Text:
        return quoted(f.name) + u" TEXT NOT NULL DEFAULT '"_s + QString(f.width, u' ') + u'\'';
    case FieldType::Memo:
        return quoted(f.name) + u" TEXT NOT NULL DEFAULT ''"_s;
    case FieldType::Number:
        return quoted(f.name) + (f.decimals > 0 ? u" REAL NOT NULL DEFAULT 0"_s : u" INTEGER NOT NULL DEFAULT 0"_s);
    case FieldType::Logical:
        return quoted(f.name) + u" INTEGER NOT NULL DEFAULT 0"_s;
    }
    return {};
}

// SQLite: a write lock is BEGIN IMMEDIATE; waiting is a busy time-out that is
// retried until granted, with the shell told so that it can show the wait.
class SqliteEngine final : public Engine {
public:
    void beginWrite(QSqlDatabase& db) override
    {
        if (attempt(db, 0))
            return;
        Database::notifyWaiting(true);
        while (!attempt(db, 200))
            Database::notifyWaiting(true);
        Database::notifyWaiting(false);
    }

    bool tryBeginWrite(QSqlDatabase& db) override { return attempt(db, 0); }

    void commit(QSqlDatabase& db) override
    {
        QSqlQuery q(db);
        // A commit may have to wait for readers to finish; it never gives up.
        while (!q.exec(u"COMMIT"_s)) {
            if (!isBusy(q.lastError()))
                throw StoreError(StoreError::InputOutput, q.lastError().text());
            QThread::msleep(20);
        }
    }

    void rollback(QSqlDatabase& db) override
    {
        QSqlQuery q(db);
        q.exec(u"ROLLBACK"_s);
    }

    // VACUUM INTO reads the database in one read transaction, so the copy is
    // consistent even while other connections write.
    void copyInto(QSqlDatabase& db, const QString& file) override
    {
        QSqlQuery q(db);
        if (!q.prepare(u"VACUUM INTO ?"_s))
            throw StoreError(StoreError::InputOutput, q.lastError().text());
        q.addBindValue(file);
        if (!q.exec())
            throw StoreError(isBusy(q.lastError()) ? StoreError::AccessDenied : StoreError::InputOutput,
                             q.lastError().text());
    }

private:
    static bool attempt(QSqlDatabase& db, int timeoutMs)
    {
        QSqlQuery q(db);
        q.exec(u"PRAGMA busy_timeout = %1"_s.arg(timeoutMs));
        const bool ok = q.exec(u"BEGIN IMMEDIATE"_s);
        const QSqlError error = q.lastError();
        QSqlQuery restore(db);
        restore.exec(u"PRAGMA busy_timeout = %1"_s.arg(INT_MAX));
        if (ok)
            return true;
        if (isBusy(error))
            return false;
        throw StoreError(StoreError::InputOutput, error.text());
    }
};

QAtomicInt connectionCounter;

// Puts `from` in the place of `to` in one step, replacing a file already there.
bool replaceFile(const QString& from, const QString& to)
{
#ifdef _WIN32
    return MoveFileExW(reinterpret_cast<const wchar_t*>(from.utf16()), reinterpret_cast<const wchar_t*>(to.utf16()),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
#else
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
#endif
}

}  // namespace

void Database::setWaitHook(std::function<void(bool)> hook)
{
    waitHook() = std::move(hook);
}

void Database::notifyWaiting(bool waiting)
{
    if (waitHook())
        waitHook()(waiting);
}

Database::Database(QString file, Folder folder)
    : m_file(std::move(file)),
      m_connection(u"ordavia-%1"_s.arg(connectionCounter.fetchAndAddRelaxed(1))),
      m_folder(folder),
      m_engine(std::make_unique<SqliteEngine>())
{
}

Database::~Database()
{
    m_statements.clear();
    {
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        if (db.isOpen()) {
            if (m_writeDepth > 0)
                m_engine->rollback(db);
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(m_connection);
}

QSqlDatabase Database::sql() const
{
    return QSqlDatabase::database(m_connection, false);
}

std::unique_ptr<Database> Database::open(const QString& file, Folder folder)
{
    if (!QFileInfo(file).isFile())
        throw StoreError(StoreError::DatabaseNotOpened, u"ไม่พบแฟ้มฐานข้อมูล %1"_s.arg(QDir::toNativeSeparators(file)));
    std::unique_ptr<Database> db(new Database(file, folder));
    QSqlDatabase c = QSqlDatabase::addDatabase(u"QSQLITE"_s, db->m_connection);
    c.setDatabaseName(file);
    c.setConnectOptions(u"QSQLITE_BUSY_TIMEOUT=%1"_s.arg(INT_MAX));
    if (!c.open())
        throw StoreError(StoreError::DatabaseNotOpened, c.lastError().text());
    // A rollback journal, never WAL: WAL needs memory shared on one host and
    // fails on a network share.
    db->exec(u"PRAGMA journal_mode = DELETE"_s);
    db->exec(u"PRAGMA synchronous = FULL"_s);
    db->addMissingColumns();
    return db;
}

std::unique_ptr<Database> Database::create(const QString& file, Folder folder)
{
    QDir().mkpath(QFileInfo(file).absolutePath());
    {
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            throw StoreError(StoreError::BadPath, u"สร้างแฟ้ม %1 ไม่ได้"_s.arg(QDir::toNativeSeparators(file)));
    }
    auto db = open(file, folder);
    WriteTransaction t(*db);
    for (const TableDef* def : tablesIn(folder)) {
        QStringList columns{quoted(QString::fromLatin1(kRecnoColumn)) + u" INTEGER PRIMARY KEY"_s};
        for (const auto& f : def->fields)
            columns << columnSql(f);
        columns << quoted(QString::fromLatin1(kDeletedColumn)) + u" INTEGER NOT NULL DEFAULT 0"_s;
        db->exec(u"CREATE TABLE %1 (%2)"_s.arg(quoted(def->name), columns.join(u", "_s)));
        for (const auto& tag : def->tags) {
            if (tag.keys.isEmpty())
                continue;
            QStringList keys;
            for (const auto& k : tag.keys)
                keys << quoted(k);
            db->exec(u"CREATE INDEX %1 ON %2 (%3)"_s.arg(quoted(tag.name), quoted(def->name), keys.join(u", "_s)));
        }
    }
    t.commit();
    return db;
}

void Database::copyTo(const QString& target)
{
    const QFileInfo info(target);
    if (!info.absoluteDir().exists())
        throw StoreError(StoreError::BadPath,
                         u"ไม่พบสารบบ %1"_s.arg(QDir::toNativeSeparators(info.absolutePath())));
    const QString partial = info.absoluteFilePath() + u".part"_s;
    if (QFileInfo::exists(partial) && !QFile::remove(partial))
        throw StoreError(StoreError::InputOutput, u"ลบแฟ้ม %1 ไม่ได้"_s.arg(QDir::toNativeSeparators(partial)));
    QSqlDatabase c = sql();
    try {
        m_engine->copyInto(c, partial);
    } catch (...) {
        QFile::remove(partial);
        throw;
    }
    if (!replaceFile(partial, info.absoluteFilePath())) {
        QFile::remove(partial);
        throw StoreError(StoreError::InputOutput,
                         u"เขียนแฟ้ม %1 ไม่ได้"_s.arg(QDir::toNativeSeparators(info.absoluteFilePath())));
    }
}

QStringList Database::missingTables(const QString& file, const QStringList& tables)
{
    if (!QFileInfo(file).isFile())
        return tables;
    const QString name = u"ordavia-probe-%1"_s.arg(connectionCounter.fetchAndAddRelaxed(1));
    QStringList missing = tables;
    {
        QSqlDatabase c = QSqlDatabase::addDatabase(u"QSQLITE"_s, name);
        c.setDatabaseName(file);
        c.setConnectOptions(u"QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000"_s);
        if (c.open()) {
            QSqlQuery q(c);
            if (q.exec(u"SELECT name FROM sqlite_master WHERE type = 'table'"_s))
                while (q.next())
                    missing.removeAll(q.value(0).toString());
            c.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return missing;
}

bool Database::hasTable(const QString& table) const
{
    QSqlQuery q = exec(u"SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?"_s, {table});
    return q.next() && q.value(0).toInt() > 0;
}

void Database::addMissingColumns()
{
    // A data folder made by an earlier build of the program lacks the columns
    // added since; they are added empty, so that nothing else has to care.
    for (const TableDef* def : tablesIn(m_folder)) {
        if (!hasTable(def->name))
            continue;
        QSqlRecord rec = sql().record(def->name);
        for (const auto& f : def->fields)
            if (rec.indexOf(f.name) < 0)
                exec(u"ALTER TABLE %1 ADD COLUMN %2"_s.arg(quoted(def->name), columnSql(f)));
    }
}

namespace {
QVariant bindable(const QVariant& v)
{
    // A null text would be bound as SQL NULL; the fields hold texts.
    static const QString empty = QStringLiteral("");
    return v.typeId() == QMetaType::QString && v.toString().isNull() ? QVariant(empty) : v;
}
}  // namespace

Database::Cached::~Cached()
{
    m_q.finish();
}

Database::Cached Database::execCached(const QString& statement, const QVariantList& values) const
{
    auto it = m_statements.find(statement);
    if (it == m_statements.end()) {
        if (m_statements.size() > 256)
            m_statements.clear();
        QSqlQuery q(sql());
        q.setForwardOnly(true);
        if (!q.prepare(statement))
            throw StoreError(isBusy(q.lastError()) ? StoreError::FileInUse : StoreError::SqlFailure,
                             q.lastError().text() + u" ["_s + statement.left(200) + u']');
        it = m_statements.insert(statement, q);
    }
    QSqlQuery& q = *it;
    for (qsizetype i = 0; i < values.size(); ++i)
        q.bindValue(int(i), bindable(values[i]));
    if (!q.exec())
        throw StoreError(isBusy(q.lastError()) ? StoreError::FileInUse : StoreError::SqlFailure,
                         q.lastError().text() + u" ["_s + statement.left(200) + u']');
    return Cached(q);
}

QSqlQuery Database::exec(const QString& statement, const QVariantList& values) const
{
    QSqlQuery q(sql());
    if (!q.prepare(statement))
        throw StoreError(isBusy(q.lastError()) ? StoreError::FileInUse : StoreError::SqlFailure,
                         q.lastError().text() + u" ["_s + statement.left(200) + u']');
    static const QString empty = QStringLiteral("");
    for (const auto& v : values) {
        // A null text would be bound as SQL NULL; the fields hold texts.
        if (v.typeId() == QMetaType::QString && v.toString().isNull())
            q.addBindValue(empty);
        else
            q.addBindValue(v);
    }
    if (!q.exec())
        throw StoreError(isBusy(q.lastError()) ? StoreError::FileInUse : StoreError::SqlFailure,
                         q.lastError().text() + u" ["_s + statement.left(200) + u']');
    return q;
}

WriteTransaction::WriteTransaction(Database& db, Mode mode) : m_db(db)
{
    if (db.m_writeDepth > 0) {
        m_joined = true;
        m_granted = true;
        ++db.m_writeDepth;
        return;
    }
    QSqlDatabase c = db.sql();
    if (mode == Mode::Wait) {
        db.engine().beginWrite(c);
        m_granted = true;
    } else {
        m_granted = db.engine().tryBeginWrite(c);
    }
    if (m_granted)
        ++db.m_writeDepth;
}

WriteTransaction::~WriteTransaction()
{
    if (!m_granted || m_done)
        return;
    if (m_joined) {
        --m_db.m_writeDepth;
        return;
    }
    rollback();
}

void WriteTransaction::commit()
{
    if (!m_granted || m_done)
        return;
    m_done = true;
    --m_db.m_writeDepth;
    if (m_joined)
        return;
    QSqlDatabase c = m_db.sql();
    try {
        m_db.engine().commit(c);
    } catch (...) {
        m_db.engine().rollback(c);
        m_db.afterRollback();
        throw;
    }
    m_db.afterCommit();
}

void WriteTransaction::rollback()
{
    if (!m_granted || m_done)
        return;
    m_done = true;
    --m_db.m_writeDepth;
    if (m_joined)
        return;
    QSqlDatabase c = m_db.sql();
    m_db.engine().rollback(c);
    m_db.afterRollback();
}

void Database::touched(Table* table, const std::weak_ptr<int>& alive)
{
    for (const auto& [t, life] : m_touched)
        if (t == table && !life.expired())
            return;
    m_touched.emplace_back(table, alive);
}

void Database::afterCommit()
{
    auto tables = std::move(m_touched);
    m_touched.clear();
    for (const auto& [t, life] : tables)
        if (!life.expired())
            t->writeCommitted();
}

void Database::afterRollback()
{
    auto tables = std::move(m_touched);
    m_touched.clear();
    for (const auto& [t, life] : tables) {
        if (!life.expired())
            t->writeRolledBack();
    }
}

DataFolderHold::DataFolderHold(const QString& dataFolder)
    : m_path(QDir(dataFolder).filePath(u"velmarin.lock"_s))
{
}

DataFolderHold::~DataFolderHold()
{
    release();
}

#ifdef _WIN32
namespace {
bool lockWin(int fd, bool exclusive)
{
    HANDLE h = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    OVERLAPPED ov{};
    DWORD flags = LOCKFILE_FAIL_IMMEDIATELY | (exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0);
    return LockFileEx(h, flags, 0, 1, 0, &ov) != 0;
}
void unlockWin(int fd)
{
    HANDLE h = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    OVERLAPPED ov{};
    UnlockFileEx(h, 0, 1, 0, &ov);
}
}  // namespace
#endif

bool DataFolderHold::holdShared()
{
    if (m_fd < 0) {
#ifdef _WIN32
        m_fd = _wopen(reinterpret_cast<const wchar_t*>(m_path.utf16()), _O_RDWR | _O_CREAT, 0666);
#else
        m_fd = ::open(QFile::encodeName(m_path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
#endif
        if (m_fd < 0)
            return false;
    }
    if (m_mode == 1)
        return true;
#ifdef _WIN32
    if (m_mode == 2)
        unlockWin(m_fd);
    const bool ok = lockWin(m_fd, false);
#else
    const bool ok = ::flock(m_fd, LOCK_SH | LOCK_NB) == 0;
#endif
    m_mode = ok ? 1 : 0;
    return ok;
}

bool DataFolderHold::tryExclusive()
{
    if (m_fd < 0 && !holdShared())
        return false;
#ifdef _WIN32
    if (m_mode == 1)
        unlockWin(m_fd);
    const bool ok = lockWin(m_fd, true);
    if (!ok)
        holdShared();
#else
    const bool ok = ::flock(m_fd, LOCK_EX | LOCK_NB) == 0;
    // A refused conversion may have dropped the shared hold: take it again.
    if (!ok)
        ::flock(m_fd, LOCK_SH | LOCK_NB);
#endif
    if (ok)
        m_mode = 2;
    return ok;
}

void DataFolderHold::release()
{
    if (m_fd < 0)
        return;
#ifdef _WIN32
    if (m_mode != 0)
        unlockWin(m_fd);
    _close(m_fd);
#else
    ::flock(m_fd, LOCK_UN);
    ::close(m_fd);
#endif
    m_fd = -1;
    m_mode = 0;
}

}  // namespace ordavia
