#include "store/database.h"

#include <sqlite3.h>

#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtEndian>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>

#include "store/storeerror.h"
#include "store/table.h"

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

std::function<void(bool)>& waitHook() {
    static std::function<void(bool)> hook;
    return hook;
}

std::function<bool()>& giveUpHook() {
    static std::function<bool()> hook;
    return hook;
}

// How long the engine itself retries a lock before this program looks again
// (and the user can give up).
constexpr int kWaitSliceMs = 250;

// The engine's primary result code (SQLite: the low byte of an extended code).
int engineCode(const QSqlError& e) {
    bool ok = false;
    const int code = e.nativeErrorCode().toInt(&ok);
    return ok ? (code & 0xff) : -1;
}

// Another connection holds a lock that this one needs: waiting can help.
// (A table locked by this very connection cannot be waited for.)
bool isBusy(const QSqlError& e) {
    const int code = engineCode(e);
    if (code >= 0) return code == 5;
    return e.text().contains(u"database is locked"_s, Qt::CaseInsensitive);
}

// One wait for another user's lock: the user is told while it lasts, and a
// user who gives it up ends it with StoreError (GaveUp).
class BusyWait {
public:
    BusyWait() = default;
    ~BusyWait() {
        if (m_waiting) Database::notifyWaiting(false);
    }
    BusyWait(const BusyWait&) = delete;
    BusyWait& operator=(const BusyWait&) = delete;

    void refused() {
        m_waiting = true;
        Database::notifyWaiting(true);
        if (Database::waitGivenUp()) throw StoreError(StoreError::GaveUp, u"เลิกรอข้อมูลที่ผู้ใช้ท่านอื่นกำลังใช้อยู่"_s);
    }

    // A statement failed: a lock to wait for, or the failure to throw.
    void onFailure(const QSqlError& e, const QString& file, const QString& statement) {
        if (!isBusy(e)) throw storeFailure(e, file, statement);
        refused();
    }

private:
    bool m_waiting = false;
};

// Writers that have to wait for one another take their turns in the order
// they came. The turns are operating-system locks on bytes of a file beside
// the database, the kind of lock the data file itself takes on a share, so
// they work between computers and die with their process. Once a writer has
// had to wait, the file is there, and every write that waits takes a ticket
// from it: the writer holds its ticket's byte from then until its write
// ends, and tries the database only once the writer before it has let its
// own byte go, its write done or its process gone.
class WriteTurns {
public:
    explicit WriteTurns(const QString& database) {
        const QFileInfo info(database);
        m_file = QFile::encodeName(info.absoluteDir().filePath(info.completeBaseName() + u".turns"_s));
    }
    ~WriteTurns() {
        leave();
        if (m_fd >= 0) closeFile(m_fd);
    }
    WriteTurns(const WriteTurns&) = delete;
    WriteTurns& operator=(const WriteTurns&) = delete;

    // True when writers have waited here: a write then takes its turn first.
    bool inUse() { return m_fd >= 0 || (m_fd = openFile(m_file, false)) >= 0; }

    // Takes a ticket and waits until the writer before it is done; `wait`
    // tells the user while it lasts and may end it (StoreError GaveUp). A
    // file that cannot be made leaves the write to the database's own wait.
    void take(BusyWait& wait) {
        if (m_mine >= 0 || (m_fd < 0 && (m_fd = openFile(m_file, true)) < 0)) return;
        if (!setRange(m_fd, true, 0, true)) return;
        const qint64 ticket = readCounter(m_fd);
        writeCounter(m_fd, ticket + 1);
        if (setRange(m_fd, true, kFirstTicket + ticket, false)) m_mine = ticket;
        setRange(m_fd, false, 0, false);
        if (m_mine <= 0) return;
        // The writer before has its byte while it waits or writes.
        const qint64 before = kFirstTicket + m_mine - 1;
        if (setRange(m_fd, true, before, false)) {
            setRange(m_fd, false, before, false);
            return;
        }
        try {
            waitForByte(before, wait);
        } catch (...) {
            leave();
            throw;
        }
    }

    // The write has ended: the next writer's turn.
    void leave() {
        if (m_mine < 0) return;
        setRange(m_fd, false, kFirstTicket + m_mine, false);
        m_mine = -1;
    }

private:
    static constexpr qint64 kFirstTicket = 16;  // bytes 0..7 hold the next ticket

    // The byte is waited for by a thread of its own, which the system wakes
    // the moment the byte is let go, while this one keeps the user told and
    // may give up (the thread then ends on its own once the byte is free).
    void waitForByte(qint64 at, BusyWait& wait) {
        struct Shared {
            std::mutex m;
            std::condition_variable cv;
            bool free = false;
        };
        auto shared = std::make_shared<Shared>();
        std::thread([shared, file = m_file, at] {
            const int fd = openFile(file, false);
            if (fd >= 0) {
                if (setRange(fd, true, at, true)) setRange(fd, false, at, false);
                closeFile(fd);
            }
            {
                const std::lock_guard<std::mutex> hold(shared->m);
                shared->free = true;
            }
            shared->cv.notify_all();
        }).detach();
        std::unique_lock<std::mutex> lock(shared->m);
        while (!shared->free) {
            lock.unlock();
            wait.refused();
            lock.lock();
            shared->cv.wait_for(lock, std::chrono::milliseconds(50), [&] { return shared->free; });
        }
    }

#ifdef _WIN32
    static int openFile(const QByteArray& file, bool create) {
        return _wopen(reinterpret_cast<const wchar_t*>(QFile::decodeName(file).utf16()),
                      _O_RDWR | _O_BINARY | (create ? _O_CREAT : 0), 0666);
    }
    static void closeFile(int fd) { _close(fd); }
    // Locks (or unlocks) the byte at `at` alone for this file handle.
    static bool setRange(int fd, bool lock, qint64 at, bool waitForIt) {
        HANDLE h = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
        OVERLAPPED ov{};
        ov.Offset = DWORD(at & 0xffffffff);
        ov.OffsetHigh = DWORD(at >> 32);
        if (!lock) return UnlockFileEx(h, 0, 1, 0, &ov) != 0;
        const DWORD flags = LOCKFILE_EXCLUSIVE_LOCK | (waitForIt ? 0 : LOCKFILE_FAIL_IMMEDIATELY);
        return LockFileEx(h, flags, 0, 1, 0, &ov) != 0;
    }
    static qint64 readCounter(int fd) {
        qint64 value = 0;
        _lseeki64(fd, 0, SEEK_SET);
        if (_read(fd, &value, sizeof value) != int(sizeof value)) value = 0;
        return value;
    }
    static void writeCounter(int fd, qint64 value) {
        _lseeki64(fd, 0, SEEK_SET);
        _write(fd, &value, sizeof value);
    }
#else
    static int openFile(const QByteArray& file, bool create) {
        return ::open(file.constData(), O_RDWR | O_CLOEXEC | (create ? O_CREAT : 0), 0666);
    }
    static void closeFile(int fd) { ::close(fd); }
    // Locks (or unlocks) the byte at `at` alone. The locks belong to the
    // open file itself where the system has them, so that two connections
    // of one program queue as two programs do.
    static bool setRange(int fd, bool lock, qint64 at, bool waitForIt) {
        struct flock l {};
        l.l_type = lock ? F_WRLCK : F_UNLCK;
        l.l_whence = SEEK_SET;
        l.l_start = off_t(at);
        l.l_len = 1;
#ifdef F_OFD_SETLK
        const int command = waitForIt ? F_OFD_SETLKW : F_OFD_SETLK;
#else
        const int command = waitForIt ? F_SETLKW : F_SETLK;
#endif
        int rc;
        do rc = ::fcntl(fd, command, &l);
        while (rc != 0 && errno == EINTR);
        return rc == 0;
    }
    static qint64 readCounter(int fd) {
        qint64 value = 0;
        if (::pread(fd, &value, sizeof value, 0) != ssize_t(sizeof value)) value = 0;
        return value;
    }
    static void writeCounter(int fd, qint64 value) {
        if (::pwrite(fd, &value, sizeof value, 0) != ssize_t(sizeof value)) return;
    }
#endif

    QByteArray m_file;
    int m_fd = -1;
    qint64 m_mine = -1;  // the ticket held, -1 for none
};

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

QVariant bindable(const QVariant& v) {
    // A null text would be bound as SQL NULL; the fields hold texts.
    static const QString empty = QStringLiteral("");
    return v.typeId() == QMetaType::QString && v.toString().isNull() ? QVariant(empty) : v;
}

// A scan's row read through Qt Sql, for engines without a faster way.
class QueryRow final : public RowView {
public:
    explicit QueryRow(const QSqlQuery& q) : m_q(q) {}
    void next() { m_bytes.clear(); }
    QByteArrayView bytes(int column) const override {
        auto it = m_bytes.find(column);
        if (it == m_bytes.end()) it = m_bytes.emplace(column, m_q.value(column).toString().toUtf8()).first;
        return it->second;
    }
    QString text(int column) const override {
        const QVariant v = m_q.value(column);
        return v.isNull() ? QString() : v.toString();
    }
    qint64 integer(int column) const override { return m_q.value(column).toLongLong(); }
    double real(int column) const override { return m_q.value(column).toDouble(); }
    bool isNull(int column) const override { return m_q.value(column).isNull(); }

private:
    const QSqlQuery& m_q;
    mutable std::map<int, QByteArray> m_bytes;
};

// A scan's row straight from SQLite's statement: the texts as the file holds
// them, and decoded as the Qt Sql driver decodes them.
class SqliteRow final : public RowView {
public:
    explicit SqliteRow(sqlite3_stmt* st) : m_st(st) {}
    QByteArrayView bytes(int column) const override {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(m_st, column));
        return p ? QByteArrayView(p, sqlite3_column_bytes(m_st, column)) : QByteArrayView();
    }
    QString text(int column) const override {
        switch (sqlite3_column_type(m_st, column)) {
            case SQLITE_NULL:
                return {};
            case SQLITE_INTEGER:
                return QString::number(sqlite3_column_int64(m_st, column));
            case SQLITE_FLOAT:
                return QVariant(sqlite3_column_double(m_st, column)).toString();
            case SQLITE_BLOB:
                return QString::fromUtf8(static_cast<const char*>(sqlite3_column_blob(m_st, column)),
                                         sqlite3_column_bytes(m_st, column));
            default: {
                // Valid UTF-8 decodes alike either way, and faster here; the
                // engine's own decoding stays for anything else (a text that
                // decodes with a replacement character may not be valid).
                const QByteArrayView utf8 = bytes(column);
                QString text = QString::fromUtf8(utf8);
                if (!text.contains(QChar::ReplacementCharacter) || utf8.isValidUtf8()) return text;
                const void* p = sqlite3_column_text16(m_st, column);
                return QString(static_cast<const QChar*>(p), sqlite3_column_bytes16(m_st, column) / 2);
            }
        }
    }
    // Numbers stored as numbers are taken as they are; anything else as a
    // QVariant of it converts.
    qint64 integer(int column) const override {
        const int type = sqlite3_column_type(m_st, column);
        if (type == SQLITE_INTEGER) return sqlite3_column_int64(m_st, column);
        if (type == SQLITE_NULL) return 0;
        return type == SQLITE_FLOAT ? QVariant(sqlite3_column_double(m_st, column)).toLongLong()
                                    : QVariant(text(column)).toLongLong();
    }
    double real(int column) const override {
        const int type = sqlite3_column_type(m_st, column);
        if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) return sqlite3_column_double(m_st, column);
        return type == SQLITE_NULL ? 0 : QVariant(text(column)).toDouble();
    }
    bool isNull(int column) const override { return sqlite3_column_type(m_st, column) == SQLITE_NULL; }

private:
    sqlite3_stmt* m_st;
};

// The connection behind a Qt Sql SQLite database, or null for another driver.
sqlite3* sqliteHandle(const QSqlDatabase& db) {
    const QVariant v = db.driver() ? db.driver()->handle() : QVariant();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0) return nullptr;
    return *static_cast<sqlite3* const*>(v.constData());
}

StoreError sqliteFailure(sqlite3* h, int rc, const QString& file, const QString& statement) {
    return storeFailure(
        QSqlError(QString(), QString::fromUtf8(sqlite3_errmsg(h)), QSqlError::StatementError, QString::number(rc)),
        file, statement);
}

// SQLite: a write lock is BEGIN IMMEDIATE; waiting is a busy time-out that is
// retried until granted, with the shell told so that it can show the wait.
class SqliteEngine final : public Engine {
public:
    void beginWrite(QSqlDatabase& db) override {
        WriteTurns& turns = turnsOf(db);
        if (!turns.inUse() && attempt(db, 0)) return;
        BusyWait wait;
        turns.take(wait);
        // The next writer's turn comes once this one holds the data, so that
        // it stands first and ready while this one writes.
        struct Leave {
            WriteTurns& turns;
            ~Leave() { turns.leave(); }
        } leave{turns};
        waitAtTheHead(db, wait);
    }

    // First in the queue: the data is tried often, so that it is taken the
    // moment the writer before lets it go; the user is told as before.
    static void waitAtTheHead(QSqlDatabase& db, BusyWait& wait) {
        using Clock = std::chrono::steady_clock;
        Clock::time_point told;
        for (bool first = true; !attempt(db, 0); first = false) {
            if (first || Clock::now() - told >= std::chrono::milliseconds(kWaitSliceMs / 5)) {
                wait.refused();
                told = Clock::now();
            }
            std::this_thread::sleep_for(std::chrono::microseconds(250));
        }
    }

    bool tryBeginWrite(QSqlDatabase& db) override { return attempt(db, 0); }

    void scan(QSqlDatabase& db, const QString& statement, const QVariantList& values,
              const std::function<void(const RowView&)>& row) override {
        sqlite3* h = sqliteHandle(db);
        if (!h) {
            Engine::scan(db, statement, values, row);
            return;
        }
        const QString file = db.databaseName();
        // A statement is kept for the next scan; one already being read (a
        // scan inside a scan) gets a fresh copy for the inner read.
        Prepared* kept = nullptr;
        std::unique_ptr<Prepared> own;
        auto it = m_prepared.find(statement);
        if (it != m_prepared.end() && !it->second->inUse) {
            kept = it->second.get();
        } else if (it == m_prepared.end()) {
            if (m_prepared.size() > 256) dropIdle();
            auto made = std::make_unique<Prepared>(prepare(h, statement, file, true));
            kept = made.get();
            m_prepared.emplace(statement, std::move(made));
        } else {
            own = std::make_unique<Prepared>(prepare(h, statement, file, false));
        }
        Prepared& p = kept ? *kept : *own;
        struct Release {
            Prepared& p;
            ~Release() {
                sqlite3_reset(p.stmt);
                sqlite3_clear_bindings(p.stmt);
                p.inUse = false;
            }
        } release{p};
        p.inUse = true;
        bind(h, p.stmt, values, file, statement);
        const SqliteRow view(p.stmt);
        BusyWait wait;
        bool delivered = false;
        for (;;) {
            const int rc = sqlite3_step(p.stmt);
            if (rc == SQLITE_ROW) {
                delivered = true;
                row(view);
            } else if (rc == SQLITE_DONE) {
                break;
            } else if ((rc & 0xff) == SQLITE_BUSY && !delivered) {
                sqlite3_reset(p.stmt);
                wait.refused();
            } else {
                throw sqliteFailure(h, rc, file, statement);
            }
        }
    }

    void release() override {
        m_prepared.clear();
        if (m_hooked) sqlite3_update_hook(m_hooked, nullptr, nullptr);
        m_hooked = nullptr;
    }

    // Another connection's commit changes the data version; a row this
    // connection changes counts among its changes, rolled back or not,
    // unless it is a row of a table not asked about.
    DataStamp dataStamp(QSqlDatabase& db, const QStringList& tables) override {
        sqlite3* h = sqliteHandle(db);
        if (!h) return {};
        if (m_hooked != h) {
            // Counted from now on; a change the count misses counts for
            // every table.
            m_hooked = h;
            m_changes = {};
            sqlite3_update_hook(h, &SqliteEngine::counted, &m_changes);
        }
        qint64 version = -1;
        scan(db, u"PRAGMA data_version"_s, {}, [&](const RowView& r) { version = r.integer(0); });
        qint64 own = qint64(sqlite3_total_changes64(h));
        if (!tables.isEmpty()) {
            own -= m_changes.all;
            for (const QString& t : tables) own += m_changes.byTable.value(t.toUtf8());
        }
        return {version, own};
    }

    void commit(QSqlDatabase& db) override {
        // A commit may have to wait for readers to finish, as long as the
        // user lets it.
        BusyWait wait;
        if (sqlite3* h = sqliteHandle(db)) {
            for (;;) {
                const int rc = sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
                if (rc == SQLITE_OK) {
                    endTurn();
                    return;
                }
                if ((rc & 0xff) != SQLITE_BUSY) throw sqliteFailure(h, rc, db.databaseName(), {});
                wait.refused();
            }
        }
        QSqlQuery q(db);
        while (!q.exec(u"COMMIT"_s)) wait.onFailure(q.lastError(), db.databaseName(), {});
        endTurn();
    }

    void rollback(QSqlDatabase& db) override {
        if (sqlite3* h = sqliteHandle(db)) {
            sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
        } else {
            QSqlQuery q(db);
            q.exec(u"ROLLBACK"_s);
        }
        endTurn();
    }

    // SQLite's backup interface copies every page in one step under one read
    // lock, so the copy is consistent even while other connections write.
    // The copy is closed before it is renamed: no journal stays beside it.
    void copyInto(QSqlDatabase& db, const QString& file) override {
        sqlite3* from = sqliteHandle(db);
        if (!from) throw StoreError(StoreError::InputOutput, u"สำเนาข้อมูลไม่ได้"_s);
        sqlite3* to = nullptr;
        const QByteArray name = QFile::encodeName(file);
        int rc = sqlite3_open_v2(name.constData(), &to, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        struct Close {
            sqlite3*& h;
            ~Close() { sqlite3_close(h); }
        } close{to};
        if (rc != SQLITE_OK) throw sqliteFailure(to, rc, file, {});
        BusyWait wait;
        for (;;) {
            sqlite3_backup* b = sqlite3_backup_init(to, "main", from, "main");
            if (!b) throw sqliteFailure(to, sqlite3_errcode(to), file, {});
            rc = sqlite3_backup_step(b, -1);
            const int finished = sqlite3_backup_finish(b);
            if (rc == SQLITE_DONE && finished == SQLITE_OK) return;
            if ((rc & 0xff) != SQLITE_BUSY && (rc & 0xff) != SQLITE_LOCKED)
                throw sqliteFailure(to, rc == SQLITE_DONE ? finished : rc, file, {});
            wait.refused();
            sqlite3_sleep(kWaitSliceMs);
        }
    }

private:
    struct Prepared {
        explicit Prepared(sqlite3_stmt* s) : stmt(s) {}
        ~Prepared() { sqlite3_finalize(stmt); }
        Prepared(const Prepared&) = delete;
        Prepared& operator=(const Prepared&) = delete;
        sqlite3_stmt* stmt;
        bool inUse = false;
    };

    static sqlite3_stmt* prepare(sqlite3* h, const QString& statement, const QString& file, bool keep) {
        const QByteArray sql = statement.toUtf8();
        BusyWait wait;
        for (;;) {
            sqlite3_stmt* st = nullptr;
            const int rc = sqlite3_prepare_v3(h, sql.constData(), int(sql.size()), keep ? SQLITE_PREPARE_PERSISTENT : 0,
                                              &st, nullptr);
            if (rc == SQLITE_OK && st) return st;
            sqlite3_finalize(st);
            if ((rc & 0xff) != SQLITE_BUSY)
                throw sqliteFailure(h, rc == SQLITE_OK ? SQLITE_MISUSE : rc, file, statement);
            wait.refused();
        }
    }

    // Binds as Qt Sql binds: numbers as numbers, texts as UTF-8 (a null text
    // as an empty one, since the fields hold texts).
    static void bind(sqlite3* h, sqlite3_stmt* st, const QVariantList& values, const QString& file,
                     const QString& statement) {
        for (qsizetype i = 0; i < values.size(); ++i) {
            const QVariant& v = values[i];
            const int at = int(i) + 1;
            int rc = SQLITE_OK;
            switch (v.typeId()) {
                case QMetaType::Bool:
                case QMetaType::Int:
                case QMetaType::UInt:
                case QMetaType::LongLong:
                case QMetaType::ULongLong:
                    rc = sqlite3_bind_int64(st, at, v.toLongLong());
                    break;
                case QMetaType::Double:
                case QMetaType::Float:
                    rc = sqlite3_bind_double(st, at, v.toDouble());
                    break;
                default:
                    if (!v.isValid() || (v.isNull() && v.typeId() != QMetaType::QString)) {
                        rc = sqlite3_bind_null(st, at);
                    } else {
                        const QByteArray text = v.toString().toUtf8();
                        rc = sqlite3_bind_text(st, at, text.constData(), int(text.size()), SQLITE_TRANSIENT);
                    }
            }
            if (rc != SQLITE_OK) throw sqliteFailure(h, rc, file, statement);
        }
    }

    void dropIdle() {
        for (auto it = m_prepared.begin(); it != m_prepared.end();) {
            if (it->second->inUse)
                ++it;
            else
                it = m_prepared.erase(it);
        }
    }

    std::unordered_map<QString, std::unique_ptr<Prepared>> m_prepared;

    // The turns of this connection's writes, made at its first write.
    WriteTurns& turnsOf(const QSqlDatabase& db) {
        if (!m_turns) m_turns = std::make_unique<WriteTurns>(db.databaseName());
        return *m_turns;
    }
    void endTurn() {
        if (m_turns) m_turns->leave();
    }
    std::unique_ptr<WriteTurns> m_turns;

    // The rows this connection changed, in all and by table.
    struct Changes {
        qint64 all = 0;
        QHash<QByteArray, qint64> byTable;
    };
    static void counted(void* changes, int, const char*, const char* table, sqlite3_int64) {
        auto* c = static_cast<Changes*>(changes);
        ++c->all;
        ++c->byTable[QByteArray(table)];
    }
    Changes m_changes;
    sqlite3* m_hooked = nullptr;

    static bool attempt(QSqlDatabase& db, int timeoutMs) {
        if (sqlite3* h = sqliteHandle(db)) {
            sqlite3_busy_timeout(h, timeoutMs);
            const int rc = sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
            const bool busy = (rc & 0xff) == SQLITE_BUSY;
            const std::optional<StoreError> failure =
                rc == SQLITE_OK || busy ? std::nullopt
                                        : std::optional<StoreError>(sqliteFailure(h, rc, db.databaseName(), {}));
            sqlite3_busy_timeout(h, kWaitSliceMs);
            if (failure) throw *failure;
            return rc == SQLITE_OK;
        }
        QSqlQuery q(db);
        q.exec(u"PRAGMA busy_timeout = %1"_s.arg(timeoutMs));
        const bool ok = q.exec(u"BEGIN IMMEDIATE"_s);
        const QSqlError error = q.lastError();
        QSqlQuery restore(db);
        restore.exec(u"PRAGMA busy_timeout = %1"_s.arg(kWaitSliceMs));
        if (ok) return true;
        if (isBusy(error)) return false;
        throw storeFailure(error, db.databaseName());
    }
};

QAtomicInt connectionCounter;

}  // namespace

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

StoreError storeFailure(const QSqlError& error, const QString& file, const QString& statement) {
    const QString shown = QDir::toNativeSeparators(file);
    switch (engineCode(error)) {
        case 5:  // busy
        case 6:  // locked
            return StoreError(StoreError::FileInUse, u"แฟ้ม %1 มีผู้ใช้ท่านอื่นกำลังใช้อยู่"_s.arg(shown));
        case 13:  // full
            return StoreError(StoreError::DiskFull, u"พื้นที่ว่างในดิสก์ที่เก็บแฟ้ม %1 หมดแล้ว"_s.arg(shown));
        case 3:   // permission
        case 8:   // read-only
        case 23:  // not authorised
            return StoreError(StoreError::NotWritable, u"แฟ้ม %1 หรือโฟลเดอร์ของแฟ้มนี้ไม่อนุญาตให้เขียน"_s.arg(shown));
        case 14:  // cannot open: the file, or beside an existing one its journal
            if (QFileInfo(file).isFile())
                return StoreError(StoreError::NotWritable,
                                  u"สร้างแฟ้มชั่วคราวในโฟลเดอร์ของแฟ้ม %1 ไม่ได้ โฟลเดอร์นี้ไม่อนุญาตให้เขียน"_s.arg(shown));
            return StoreError(StoreError::DatabaseNotOpened, u"เปิดแฟ้ม %1 ไม่ได้"_s.arg(shown));
        case 11:  // corrupt
        case 26:  // not a database
            return StoreError(StoreError::Damaged, u"แฟ้ม %1 เสียหาย หรือไม่ใช่แฟ้มฐานข้อมูลของโปรแกรม"_s.arg(shown));
        case 10:  // input/output
            return StoreError(StoreError::InputOutput, u"อ่านหรือเขียนแฟ้ม %1 ไม่สำเร็จ"_s.arg(shown));
        default:
            break;
    }
    QString text = error.text();
    if (!statement.isEmpty()) text += u" ["_s + statement.left(200) + u']';
    return StoreError(StoreError::SqlFailure, text);
}

StoreError fileFailure(int osError, const QString& path) {
    const QString shown = QDir::toNativeSeparators(path);
    switch (osError) {
        case ENOSPC:
#ifdef EDQUOT
        case EDQUOT:
#endif
            return StoreError(StoreError::DiskFull, u"พื้นที่ว่างในดิสก์ที่เก็บ %1 หมดแล้ว"_s.arg(shown));
        case EACCES:
        case EPERM:
        case EROFS:
            return StoreError(StoreError::NotWritable, u"%1 ไม่อนุญาตให้เขียน"_s.arg(shown));
        case ENOENT:
        case ENOTDIR:
            return StoreError(StoreError::BadPath, u"ไม่พบ %1"_s.arg(shown));
        default:
            return StoreError(StoreError::InputOutput, u"อ่านหรือเขียน %1 ไม่สำเร็จ"_s.arg(shown));
    }
}

void Database::setWaitHook(std::function<void(bool)> hook) { waitHook() = std::move(hook); }

void Database::notifyWaiting(bool waiting) {
    if (waitHook()) waitHook()(waiting);
}

void Database::setGiveUpHook(std::function<bool()> hook) { giveUpHook() = std::move(hook); }

bool Database::waitGivenUp() { return giveUpHook() && giveUpHook()(); }

Database::Database(QString file, Folder folder)
    : m_file(std::move(file)),
      m_connection(u"ordavia-%1"_s.arg(connectionCounter.fetchAndAddRelaxed(1))),
      m_folder(folder),
      m_engine(std::make_unique<SqliteEngine>()) {}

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
    return db;
}

std::unique_ptr<Database> Database::open(const QString& file, Folder folder) {
    auto db = connect(file, folder);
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
        exec(u"CREATE INDEX %1 ON %2 (%3)"_s.arg(quoted(tag.name), quoted(def.name), keys.join(u", "_s)));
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
    QSqlQuery q = exec(u"SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?"_s, {table});
    return nextRow(q) && q.value(0).toInt() > 0;
}

bool Database::nextRow(QSqlQuery& q) const {
    if (q.next()) return true;
    const QSqlError e = q.lastError();
    if (e.type() != QSqlError::NoError) throw storeFailure(e, m_file, q.lastQuery());
    return false;
}

void Database::addMissingColumns() {
    // A data folder made by an earlier build of the program lacks the columns
    // added since; they are added empty, so that nothing else has to care.
    // This computer's own work tables are its alone and hold nothing that
    // must survive, so one an earlier build did not have is made empty; a
    // missing table of the shared data stays missing, and start-up says so.
    if (m_folder == Folder::Local) {
        QList<const TableDef*> missing;
        for (const TableDef* def : tablesIn(m_folder))
            if (!hasTable(def->name)) missing << def;
        if (!missing.isEmpty()) {
            WriteTransaction t(*this);
            for (const TableDef* def : missing) createTable(*def);
            t.commit();
        }
    }
    for (const TableDef* def : tablesIn(m_folder)) {
        if (!hasTable(def->name)) continue;
        QStringList have;
        QSqlQuery q = exec(u"SELECT name FROM pragma_table_info(?)"_s, {def->name});
        while (nextRow(q)) have << q.value(0).toString().toLower();
        q.finish();
        for (const auto& f : def->fields)
            if (!have.contains(f.name.toLower()))
                exec(u"ALTER TABLE %1 ADD COLUMN %2"_s.arg(quoted(def->name), columnSql(f)));
    }
}

Database::Cached::~Cached() { m_q.finish(); }

Database::Cached Database::execCached(const QString& statement, const QVariantList& values) const {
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
    QSqlQuery q(sql());
    BusyWait wait;
    while (!q.prepare(statement)) wait.onFailure(q.lastError(), m_file, statement);
    for (const auto& v : values) q.addBindValue(bindable(v));
    while (!q.exec()) wait.onFailure(q.lastError(), m_file, statement);
    return q;
}

void Engine::scan(QSqlDatabase& db, const QString& statement, const QVariantList& values,
                  const std::function<void(const RowView&)>& row) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    BusyWait wait;
    while (!q.prepare(statement)) wait.onFailure(q.lastError(), db.databaseName(), statement);
    for (const auto& v : values) q.addBindValue(bindable(v));
    while (!q.exec()) wait.onFailure(q.lastError(), db.databaseName(), statement);
    QueryRow view(q);
    while (q.next()) {
        view.next();
        row(view);
    }
    if (q.lastError().type() != QSqlError::NoError) throw storeFailure(q.lastError(), db.databaseName(), statement);
}

void Database::scan(const QString& statement, const QVariantList& values,
                    const std::function<void(const RowView&)>& row) const {
    QSqlDatabase c = sql();
    m_engine->scan(c, statement, values, row);
}

void Database::run(const QString& statement, const QVariantList& values) {
    QSqlDatabase c = sql();
    m_engine->scan(c, statement, values, [](const RowView&) {});
}

void Database::whenCommitted(std::function<void()> step) {
    if (m_writeDepth > 0)
        m_committed.push_back(std::move(step));
    else
        step();
}

WriteTransaction::WriteTransaction(Database& db, Mode mode) : m_db(db) {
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
    if (m_granted) ++db.m_writeDepth;
}

WriteTransaction::~WriteTransaction() {
    if (!m_granted || m_done) return;
    if (m_joined) {
        --m_db.m_writeDepth;
        return;
    }
    rollback();
}

void WriteTransaction::commit() {
    if (!m_granted || m_done) return;
    m_done = true;
    --m_db.m_writeDepth;
    if (m_joined) return;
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

void WriteTransaction::rollback() {
    if (!m_granted || m_done) return;
    m_done = true;
    --m_db.m_writeDepth;
    if (m_joined) return;
    QSqlDatabase c = m_db.sql();
    m_db.engine().rollback(c);
    m_db.afterRollback();
}

void Database::touched(Table* table, const std::weak_ptr<int>& alive) {
    for (const auto& [t, life] : m_touched)
        if (t == table && !life.expired()) return;
    m_touched.emplace_back(table, alive);
}

void Database::afterCommit() {
    auto tables = std::move(m_touched);
    m_touched.clear();
    for (const auto& [t, life] : tables)
        if (!life.expired()) t->writeCommitted();
    auto steps = std::move(m_committed);
    m_committed.clear();
    for (const auto& step : steps) step();
}

DataStamp Database::dataStamp(const QStringList& tables) const {
    QSqlDatabase c = sql();
    return m_engine->dataStamp(c, tables);
}

void Database::afterRollback() {
    m_committed.clear();
    // What was kept may have been read from rows the rollback put back.
    m_kept.clear();
    auto tables = std::move(m_touched);
    m_touched.clear();
    for (const auto& [t, life] : tables) {
        if (!life.expired()) t->writeRolledBack();
    }
}

DataFolderHold::DataFolderHold(const QString& dataFolder) : m_path(QDir(dataFolder).filePath(u"velmarin.lock"_s)) {}

DataFolderHold::~DataFolderHold() { release(); }

#ifdef _WIN32
namespace {
bool lockWin(int fd, bool exclusive) {
    HANDLE h = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    OVERLAPPED ov{};
    DWORD flags = LOCKFILE_FAIL_IMMEDIATELY | (exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0);
    return LockFileEx(h, flags, 0, 1, 0, &ov) != 0;
}
void unlockWin(int fd) {
    HANDLE h = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    OVERLAPPED ov{};
    UnlockFileEx(h, 0, 1, 0, &ov);
}
}  // namespace
#endif

bool DataFolderHold::holdShared() {
    if (m_fd < 0) {
#ifdef _WIN32
        m_fd = _wopen(reinterpret_cast<const wchar_t*>(m_path.utf16()), _O_RDWR | _O_CREAT, 0666);
#else
        m_fd = ::open(QFile::encodeName(m_path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
#endif
        m_openError = m_fd < 0 ? errno : 0;
        if (m_fd < 0) return false;
    }
    if (m_mode == 1) return true;
#ifdef _WIN32
    if (m_mode == 2) unlockWin(m_fd);
    const bool ok = lockWin(m_fd, false);
#else
    const bool ok = ::flock(m_fd, LOCK_SH | LOCK_NB) == 0;
#endif
    m_mode = ok ? 1 : 0;
    return ok;
}

bool DataFolderHold::tryExclusive() {
    if (m_fd < 0 && !holdShared()) return false;
#ifdef _WIN32
    if (m_mode == 1) unlockWin(m_fd);
    const bool ok = lockWin(m_fd, true);
    if (!ok) holdShared();
#else
    const bool ok = ::flock(m_fd, LOCK_EX | LOCK_NB) == 0;
    // A refused conversion may have dropped the shared hold: take it again.
    if (!ok) ::flock(m_fd, LOCK_SH | LOCK_NB);
#endif
    if (ok) m_mode = 2;
    return ok;
}

void DataFolderHold::release() {
    if (m_fd < 0) return;
#ifdef _WIN32
    if (m_mode != 0) unlockWin(m_fd);
    _close(m_fd);
#else
    ::flock(m_fd, LOCK_UN);
    ::close(m_fd);
#endif
    m_fd = -1;
    m_mode = 0;
}

}  // namespace ordavia
