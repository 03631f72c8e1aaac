// The database: its connection opened, made and copied, its statements run, and the files it keeps sound.
#include "store/database.h"

#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QtEndian>
#include <cerrno>
#include <cstdio>
#include <memory>

#include "store/databaseparts.h"
#include "store/storeerror.h"
#include "store/table.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

using namespace Qt::Literals::StringLiterals;

namespace ordavia {

namespace {

QString quoted(const QString& identifier) { return u'"' + identifier + u'"'; }

QString columnSql(const Field& f) {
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

QAtomicInt connectionCounter;

Database::Trace& traceHook() {
    static Database::Trace hook;
    return hook;
}

}  // namespace

QVariant bindable(const QVariant& v) {
    // A null text would be bound as SQL NULL; the fields hold texts.
    static const QString empty = QStringLiteral("");
    return v.typeId() == QMetaType::QString && v.toString().isNull() ? QVariant(empty) : v;
}

// Puts `from` in the place of `to` in one step, replacing a file already there.
bool replaceFile(const QString& from, const QString& to) {
#ifdef _WIN32
    return MoveFileExW(reinterpret_cast<const wchar_t*>(from.utf16()), reinterpret_cast<const wchar_t*>(to.utf16()),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
#else
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
#endif
}

bool endsShort(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const qint64 size = f.size();
    const QByteArray head = f.read(100);
    static const QByteArray magic("SQLite format 3", 16);  // with its closing zero byte
    const qsizetype known = qMin<qsizetype>(head.size(), magic.size());
    if (size == 0 || head.left(known) != magic.left(known)) return false;
    if (head.size() < 100) return true;
    quint32 pageSize = qFromBigEndian<quint16>(head.constData() + 16);
    if (pageSize == 1) pageSize = 65536;
    if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0) return false;  // damaged: the engine says so
    if (size % pageSize != 0) return true;
    // The page count of the header counts only when the engine wrote it
    // with the change counter it belongs to.
    const quint32 pages = qFromBigEndian<quint32>(head.constData() + 28);
    const bool counted =
        pages != 0 && qFromBigEndian<quint32>(head.constData() + 24) == qFromBigEndian<quint32>(head.constData() + 92);
    return counted && qint64(pages) * pageSize > size;
}

// Makes a rename in `folder` durable: until the folder itself is on the disk,
// a power cut can bring the old name back. (Windows writes the rename
// through already.)
void syncFolder(const QString& folder) {
#ifndef _WIN32
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    const bool failed = ::fsync(fd) != 0 && errno == EIO;
    ::close(fd);
    if (failed) throw fileFailure(EIO, folder);
#else
    Q_UNUSED(folder);
#endif
}

Database::Database(QString file, Folder folder)
    : m_file(std::move(file)),
      m_connection(u"ordavia-%1"_s.arg(connectionCounter.fetchAndAddRelaxed(1))),
      m_folder(folder),
      m_engine(makeSqliteEngine()) {}

Database::~Database() {
    m_statements.clear();
    m_engine->release();
    {
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        if (db.isOpen()) {
            if (m_writeDepth > 0) m_engine->rollback(db);
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(m_connection);
}

QSqlDatabase Database::sql() const { return QSqlDatabase::database(m_connection, false); }

std::unique_ptr<Database> Database::connect(const QString& file, Folder folder) {
    if (!QFileInfo(file).isFile())
        throw StoreError(StoreError::DatabaseNotOpened, u"ไม่พบแฟ้มฐานข้อมูล %1"_s.arg(QDir::toNativeSeparators(file)));
    std::unique_ptr<Database> db(new Database(file, folder));
    QSqlDatabase c = QSqlDatabase::addDatabase(u"QSQLITE"_s, db->m_connection);
    c.setDatabaseName(file);
    // The engine retries a lock for a short while only; this program waits on
    // in its own loop, where the user sees the wait and can give it up.
    c.setConnectOptions(u"QSQLITE_BUSY_TIMEOUT=%1"_s.arg(kWaitSliceMs));
    if (!c.open()) throw storeFailure(c.lastError(), file);
    // A rollback journal, never WAL: WAL needs memory shared on one host and
    // fails on a network share. This first read also rolls back a journal
    // left by a writer that died mid-write.
    db->exec(u"PRAGMA journal_mode = DELETE"_s);
    db->exec(u"PRAGMA synchronous = FULL"_s);
    // A cache that holds an owner table of a large school whole (the engine's
    // own is 2 MiB): the checks read the same table again at each of the 98
    // day-periods. Only pages read take memory.
    db->exec(u"PRAGMA cache_size = -16384"_s);
    return db;
}

std::unique_ptr<Database> Database::open(const QString& file, Folder folder) { return open(file, folder, {}); }

std::unique_ptr<Database> Database::open(const QString& file, Folder folder,
                                         const std::function<void(const Database&)>& first) {
    auto db = connect(file, folder);
    if (first) first(*db);
    db->addMissingColumns();
    return db;
}

std::unique_ptr<Database> Database::create(const QString& file, Folder folder) {
    QDir().mkpath(QFileInfo(file).absolutePath());
    {
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            throw StoreError(StoreError::BadPath, u"สร้างแฟ้ม %1 ไม่ได้"_s.arg(QDir::toNativeSeparators(file)));
    }
    auto db = open(file, folder);
    WriteTransaction t(*db);
    for (const TableDef* def : tablesIn(folder))
        if (!db->hasTable(def->name)) db->createTable(*def);
    t.commit();
    return db;
}

void Database::createTable(const TableDef& def) {
    QStringList columns{quoted(QString::fromLatin1(kRecnoColumn)) + u" INTEGER PRIMARY KEY"_s};
    for (const auto& f : def.fields) columns << columnSql(f);
    columns << quoted(QString::fromLatin1(kDeletedColumn)) + u" INTEGER NOT NULL DEFAULT 0"_s;
    exec(u"CREATE TABLE %1 (%2)"_s.arg(quoted(def.name), columns.join(u", "_s)));
    for (const auto& tag : def.tags) {
        if (tag.keys.isEmpty()) continue;
        QStringList keys;
        for (const auto& k : tag.keys) keys << quoted(k);
        exec(u"CREATE INDEX %1 ON %2 (%3)"_s.arg(quoted(indexName(def, tag)), quoted(def.name), keys.join(u", "_s)));
    }
}

void Database::copyTo(const QString& target) {
    const QFileInfo info(target);
    if (!info.absoluteDir().exists())
        throw StoreError(StoreError::BadPath, u"ไม่พบสารบบ %1"_s.arg(QDir::toNativeSeparators(info.absolutePath())));
    const QString partial = info.absoluteFilePath() + u".part"_s;
    // A copy killed midway leaves its partial file and that file's journal;
    // a journal left beside the new copy would be played into it.
    for (const QString& stale : {partial, partial + u"-journal"_s})
        if (QFileInfo::exists(stale) && !QFile::remove(stale))
            throw StoreError(StoreError::InputOutput, u"ลบแฟ้ม %1 ไม่ได้"_s.arg(QDir::toNativeSeparators(stale)));
    QSqlDatabase c = sql();
    try {
        m_engine->copyInto(c, partial);
    } catch (...) {
        QFile::remove(partial);
        QFile::remove(partial + u"-journal"_s);
        throw;
    }
    if (!replaceFile(partial, info.absoluteFilePath())) {
        const int error = errno;
        QFile::remove(partial);
        throw fileFailure(error, info.absoluteFilePath());
    }
    syncFolder(info.absolutePath());
}

QStringList Database::missingTables(const QString& file, const QStringList& tables) {
    const QFileInfo info(file);
    if (!info.isFile()) return tables;
    const QString shown = QDir::toNativeSeparators(file);
    // The engine would take an empty file for a new database without tables.
    if (info.size() == 0) throw StoreError(StoreError::Damaged, u"แฟ้ม %1 เป็นแฟ้มว่าง (ขนาด 0 ไบต์)"_s.arg(shown));
    auto db = connect(file, Folder::Data);
    QStringList missing = tables;
    // Read under the engine's shared lock: no writer changes the file
    // meanwhile, so its length can be held against its header.
    db->exec(u"BEGIN"_s);
    QSqlQuery q = db->exec(u"SELECT name FROM sqlite_master WHERE type = 'table'"_s);
    while (db->nextRow(q)) missing.removeAll(q.value(0).toString());
    const bool cut = endsShort(file);
    q.finish();
    db->exec(u"COMMIT"_s);
    if (cut) throw StoreError(StoreError::Damaged, u"แฟ้ม %1 ถูกตัดสั้น ข้อมูลท้ายแฟ้มหายไป"_s.arg(shown));
    return missing;
}

bool Database::hasTable(const QString& table) const {
    bool found = false;
    scan(u"SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?"_s, {table},
         [&found](const RowView&) { found = true; });
    return found;
}

bool Database::nextRow(QSqlQuery& q) const {
    if (q.next()) return true;
    const QSqlError e = q.lastError();
    if (e.type() != QSqlError::NoError) throw storeFailure(e, m_file, q.lastQuery());
    return false;
}

void Database::addMissingColumns() {
    // Every table's columns in one read, by the fastest way (a file holds
    // some thousand): the program opens its files at start-up, before its
    // first window.
    QHash<QString, QSet<QString>> have;
    scan(u"SELECT m.name, p.name FROM sqlite_master AS m, pragma_table_info(m.name) AS p WHERE m.type = 'table'"_s, {},
         [&have](const RowView& row) { have[row.text(0)].insert(row.text(1).toLower()); });
    // A data folder made by an earlier build of the program lacks the columns
    // added since; they are added empty, so that nothing else has to care.
    // This computer's own work tables are its alone and hold nothing that
    // must survive, so one an earlier build did not have is made empty; a
    // missing table of the shared data stays missing, and start-up says so.
    if (m_folder == Folder::Local) {
        QList<const TableDef*> missing;
        for (const TableDef* def : tablesIn(m_folder))
            if (!have.contains(def->name)) missing << def;
        if (!missing.isEmpty()) {
            WriteTransaction t(*this);
            for (const TableDef* def : missing) createTable(*def);
            t.commit();
        }
    }
    for (const TableDef* def : tablesIn(m_folder)) {
        const auto table = have.constFind(def->name);
        if (table == have.cend()) continue;  // missing, or just made whole
        for (const auto& f : def->fields)
            if (!table->contains(f.name.toLower()))
                exec(u"ALTER TABLE %1 ADD COLUMN %2"_s.arg(quoted(def->name), columnSql(f)));
    }
}

void Database::setTrace(Trace trace) { traceHook() = std::move(trace); }

void Database::traced(const QString& statement, const QVariantList& values) const {
    if (const Trace& hook = traceHook()) hook(*this, statement, values);
}

Database::Cached::~Cached() { m_q.finish(); }

Database::Cached Database::execCached(const QString& statement, const QVariantList& values) const {
    traced(statement, values);
    auto it = m_statements.find(statement);
    if (it == m_statements.end()) {
        if (m_statements.size() > 256) m_statements.clear();
        QSqlQuery q(sql());
        q.setForwardOnly(true);
        BusyWait wait;
        while (!q.prepare(statement)) wait.onFailure(q.lastError(), m_file, statement);
        it = m_statements.insert(statement, q);
    }
    QSqlQuery& q = *it;
    for (qsizetype i = 0; i < values.size(); ++i) q.bindValue(int(i), bindable(values[i]));
    BusyWait wait;
    while (!q.exec()) wait.onFailure(q.lastError(), m_file, statement);
    return Cached(q);
}

QSqlQuery Database::exec(const QString& statement, const QVariantList& values) const {
    traced(statement, values);
    QSqlQuery q(sql());
    BusyWait wait;
    while (!q.prepare(statement)) wait.onFailure(q.lastError(), m_file, statement);
    for (const auto& v : values) q.addBindValue(bindable(v));
    while (!q.exec()) wait.onFailure(q.lastError(), m_file, statement);
    return q;
}

void Database::scan(const QString& statement, const QVariantList& values,
                    const std::function<void(const RowView&)>& row) const {
    traced(statement, values);
    QSqlDatabase c = sql();
    m_engine->scan(c, statement, values, row);
}

void Database::run(const QString& statement, const QVariantList& values) {
    traced(statement, values);
    QSqlDatabase c = sql();
    m_engine->scan(c, statement, values, [](const RowView&) {});
}

void Database::runEach(const QString& statement, qsizetype count, QVariantList& values,
                       const std::function<void(qsizetype k)>& fill) {
    if (count <= 0) return;
    QSqlDatabase c = sql();
    for (qsizetype k = 0; k < count; ++k) {
        fill(k);
        traced(statement, values);
        m_engine->scan(c, statement, values, [](const RowView&) {});
    }
}

DataStamp Database::dataStamp(const QStringList& tables) const {
    QSqlDatabase c = sql();
    return m_engine->dataStamp(c, tables);
}

Database::StampMoment::StampMoment(Database& db) : m_db(db) { m_db.m_engine->holdStamps(true); }

Database::StampMoment::~StampMoment() { m_db.m_engine->holdStamps(false); }

}  // namespace ordavia
