// The SQLite engine: write locks and their waits, scans with their row views, the data stamp, commits and copies.
#include <QFile>
#include <QSqlDriver>
#include <QSqlQuery>
#include <algorithm>
#include <array>
#include <cstring>
#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <thread>
#include <unordered_map>
#include <vector>

#include "store/databaseparts.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia {

namespace {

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

// Decodes `utf8` into `out` when it is a non-empty text of characters of one
// to three bytes, none a surrogate nor U+FEFF, each written the shortest
// way: the Thai and Latin of every stored field, decoded as Qt decodes them
// but without its general case. Anything else answers false, for Qt.
bool decodePlain(QByteArrayView utf8, QString& out) {
    const qsizetype n = utf8.size();
    if (n == 0) return false;
    QString text(n, Qt::Uninitialized);
    char16_t* o = reinterpret_cast<char16_t*>(text.data());
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto* const end = p + n;
    const auto follows = [](unsigned char b) { return (b & 0xc0) == 0x80; };
    char16_t* const start = o;
    while (p < end) {
        const unsigned char b = *p;
        if (b < 0x80) {
            // A run of ASCII (a slot's blanks and digits): eight bytes at a
            // time while they last, then byte by byte to the run's end.
            for (quint64 word; end - p >= 8; p += 8, o += 8) {
                std::memcpy(&word, p, sizeof word);
                if (word & 0x8080808080808080ULL) break;
                for (int i = 0; i < 8; ++i) o[i] = p[i];
            }
            while (p < end && *p < 0x80) *o++ = *p++;
        } else if (b == 0xe0 && end - p >= 3 && (p[1] == 0xb8 || p[1] == 0xb9) && follows(p[2])) {
            // A Thai letter (U+0E00-U+0E7F), the most of every stored text:
            // written the shortest way, no surrogate nor U+FEFF.
            *o++ = char16_t(0x0e00 | ((p[1] & 0x01) << 6) | (p[2] & 0x3f));
            p += 3;
        } else if (b >= 0xc2 && b < 0xe0) {
            if (end - p < 2 || !follows(p[1])) return false;
            *o++ = char16_t(((b & 0x1f) << 6) | (p[1] & 0x3f));
            p += 2;
        } else if (b >= 0xe0 && b < 0xf0) {
            if (end - p < 3 || !follows(p[1]) || !follows(p[2])) return false;
            const char16_t c = char16_t(((b & 0x0f) << 12) | ((p[1] & 0x3f) << 6) | (p[2] & 0x3f));
            if (c < 0x800 || (c >= 0xd800 && c < 0xe000) || c == 0xfeff) return false;
            *o++ = c;
            p += 3;
        } else {
            return false;
        }
    }
    text.truncate(o - start);
    out = std::move(text);
    return true;
}

// A scan's row straight from SQLite's statement: the texts as the file holds
// them, and decoded as the Qt Sql driver decodes them.
class SqliteRow final : public RowView {
public:
    explicit SqliteRow(sqlite3_stmt* st) : m_st(st) {}
    // A new row: nothing asked of the one before stands.
    void next() { m_at = -1; }
    QByteArrayView bytes(int column) const override {
        if (type(column) == SQLITE_TEXT) return m_text;
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(m_st, column));
        return p ? QByteArrayView(p, sqlite3_column_bytes(m_st, column)) : QByteArrayView();
    }
    QString text(int column) const override {
        switch (type(column)) {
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
                const QByteArrayView utf8 = m_text;
                if (QString plain; decodePlain(utf8, plain)) return plain;
                QString text = QString::fromUtf8(utf8);
                if (!text.contains(QChar::ReplacementCharacter) || utf8.isValidUtf8()) return text;
                // The engine's UTF-16 copy of the text takes the place of its
                // UTF-8 bytes, which are read again when asked for.
                m_at = -1;
                const void* p = sqlite3_column_text16(m_st, column);
                return QString(static_cast<const QChar*>(p), sqlite3_column_bytes16(m_st, column) / 2);
            }
        }
    }
    // Numbers stored as numbers are taken as they are; anything else as a
    // QVariant of it converts.
    qint64 integer(int column) const override {
        const int t = type(column);
        if (t == SQLITE_INTEGER) return sqlite3_column_int64(m_st, column);
        if (t == SQLITE_NULL) return 0;
        return t == SQLITE_FLOAT ? QVariant(sqlite3_column_double(m_st, column)).toLongLong()
                                 : QVariant(text(column)).toLongLong();
    }
    double real(int column) const override {
        const int t = type(column);
        if (t == SQLITE_INTEGER || t == SQLITE_FLOAT) return sqlite3_column_double(m_st, column);
        return t == SQLITE_NULL ? 0 : QVariant(text(column)).toDouble();
    }
    bool isNull(int column) const override { return type(column) == SQLITE_NULL; }
    // Looked at as the file holds it; a column of another type is never
    // converted here, so its type stays as text() reads it.
    bool blankText(int column, int width) const override {
        if (type(column) != SQLITE_TEXT) return false;
        const QByteArrayView text = m_text;
        if (text.size() != width) return false;
        const char* p = text.data();
        // Compared a whole run of blanks at a time: a week's free slots are
        // most of what an owner row holds.
        static const std::array<unsigned char, 256> run = [] {
            std::array<unsigned char, 256> b;
            b.fill(' ');
            return b;
        }();
        for (int at = 0; at < width; at += int(run.size()))
            if (std::memcmp(p + at, run.data(), size_t(std::min<int>(int(run.size()), width - at))) != 0) return false;
        return true;
    }

private:
    // The type of `column`, and the bytes of a text, asked of the engine
    // once however often the row is asked about it: a read tests a slot for
    // blanks and then decodes it, and every question of the statement is a
    // call under the connection's lock, so the column's value is asked for
    // once and its type and bytes of the value itself (a connection is read
    // by one thread at a time). A text's bytes are taken as a blob, which
    // for a text is no conversion, so that the engine does not copy a text
    // read off its page only to end it with a zero; an empty text is an
    // empty view, not a null one, as a text's own read answers it.
    int type(int column) const {
        if (column == m_at) return m_type;
        m_at = column;
        sqlite3_value* value = sqlite3_column_value(m_st, column);
        m_type = sqlite3_value_type(value);
        if (m_type == SQLITE_TEXT) {
            const auto* p = static_cast<const char*>(sqlite3_value_blob(value));
            m_text = p ? QByteArrayView(p, sqlite3_value_bytes(value)) : QByteArrayView("", 0);
        }
        return m_type;
    }

    sqlite3_stmt* m_st;
    mutable int m_at = -1;
    mutable int m_type = SQLITE_NULL;
    mutable QByteArrayView m_text;
};

// The connection behind a Qt Sql SQLite database, or null for another driver.
sqlite3* sqliteHandle(const QSqlDatabase& db) {
    const QVariant v = db.driver() ? db.driver()->handle() : QVariant();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0) return nullptr;
    return *static_cast<sqlite3* const*>(v.constData());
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
        // A writer runs the same statement text row after row: the text it
        // holds is known by where it lies, without hashing some thousand
        // characters again.
        if (m_last && !m_last->inUse && statement.constData() == m_lastText.constData() &&
            statement.size() == m_lastText.size()) {
            kept = m_last;
        } else if (auto it = m_prepared.find(statement); it != m_prepared.end() && !it->second->inUse) {
            kept = it->second.get();
        } else if (it == m_prepared.end()) {
            if (m_prepared.size() > 256) dropIdle();
            auto made = std::make_unique<Prepared>(prepare(h, statement, file, true));
            kept = made.get();
            m_prepared.emplace(statement, std::move(made));
        } else {
            own = std::make_unique<Prepared>(prepare(h, statement, file, false));
        }
        if (kept) {
            m_last = kept;
            m_lastText = statement;
        }
        Prepared& p = kept ? *kept : *own;
        // The bound texts stay here until the bindings are cleared, so that
        // the engine reads them where they are instead of copying each one.
        std::vector<QByteArray> texts;
        struct Release {
            Prepared& p;
            ~Release() {
                sqlite3_reset(p.stmt);
                sqlite3_clear_bindings(p.stmt);
                p.inUse = false;
            }
        } release{p};
        p.inUse = true;
        bind(h, p, values, texts, file, statement);
        SqliteRow view(p.stmt);
        BusyWait wait;
        bool delivered = false;
        for (;;) {
            const int rc = sqlite3_step(p.stmt);
            if (rc == SQLITE_ROW) {
                delivered = true;
                view.next();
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
        m_heldVersion = -1;
        m_last = nullptr;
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
        qint64 version = m_held > 0 ? m_heldVersion : -1;
        if (version < 0) {
            scan(db, u"PRAGMA data_version"_s, {}, [&](const RowView& r) { version = r.integer(0); });
            if (m_held > 0) m_heldVersion = version;
        }
        qint64 own = qint64(sqlite3_total_changes64(h));
        if (!tables.isEmpty()) {
            own -= m_changes.all;
            for (const QString& t : tables) own += m_changes.byTable.value(t.toUtf8());
        }
        return {version, own};
    }

    void holdStamps(bool hold) override {
        if (hold) {
            ++m_held;
        } else if (m_held > 0 && --m_held == 0) {
            m_heldVersion = -1;
        }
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
        std::vector<char> buffer;  // the bound texts of the current run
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
    // as an empty one, since the fields hold texts). The texts are written
    // one after the other into the statement's own buffer, kept from one run
    // to the next, so that a row of some hundred fields costs no allocation;
    // a text with a character from U+D800 up is encoded by Qt into `texts`.
    static void bind(sqlite3* h, Prepared& p, const QVariantList& values, std::vector<QByteArray>& texts,
                     const QString& file, const QString& statement) {
        qsizetype room = 0;
        for (const QVariant& v : values)
            if (v.typeId() == QMetaType::QString) room += 3 * static_cast<const QString*>(v.constData())->size();
        if (p.buffer.size() < size_t(room)) p.buffer.resize(size_t(room));
        char* const start = p.buffer.data();
        qsizetype used = 0;
        for (qsizetype i = 0; i < values.size(); ++i) {
            const QVariant& v = values[i];
            const int at = int(i) + 1;
            int rc = SQLITE_OK;
            switch (v.typeId()) {
                // The record numbers and whole numbers of a row, taken as they are held.
                case QMetaType::Int:
                    rc = sqlite3_bind_int64(p.stmt, at, *static_cast<const int*>(v.constData()));
                    break;
                case QMetaType::LongLong:
                    rc = sqlite3_bind_int64(p.stmt, at, *static_cast<const qlonglong*>(v.constData()));
                    break;
                case QMetaType::Bool:
                case QMetaType::UInt:
                case QMetaType::ULongLong:
                    rc = sqlite3_bind_int64(p.stmt, at, v.toLongLong());
                    break;
                case QMetaType::Double:
                case QMetaType::Float:
                    rc = sqlite3_bind_double(p.stmt, at, v.toDouble());
                    break;
                case QMetaType::QString: {
                    const QString& s = *static_cast<const QString*>(v.constData());
                    const qsizetype n = utf8Below(s, start + used);
                    if (n >= 0) {
                        // Never a null pointer: that would bind NULL, not an empty text.
                        rc = sqlite3_bind_text(p.stmt, at, n ? start + used : "", int(n), SQLITE_STATIC);
                        used += n;
                        break;
                    }
                    const QByteArray& text = texts.emplace_back(s.toUtf8());
                    rc = sqlite3_bind_text(p.stmt, at, text.constData(), int(text.size()), SQLITE_STATIC);
                    break;
                }
                default:
                    if (!v.isValid() || v.isNull()) {
                        rc = sqlite3_bind_null(p.stmt, at);
                    } else {
                        const QByteArray& text = texts.emplace_back(v.toString().toUtf8());
                        rc = sqlite3_bind_text(p.stmt, at, text.constData(), int(text.size()), SQLITE_STATIC);
                    }
            }
            if (rc != SQLITE_OK) throw sqliteFailure(h, rc, file, statement);
        }
    }

    // Writes `s` as UTF-8 at `out` (room for three bytes a character) and
    // answers the bytes written, or -1 when it holds a character from U+D800
    // up: surrogates and what follows them are left to Qt's own encoder, so
    // that every text is stored as toUtf8() writes it.
    static qsizetype utf8Below(const QString& s, char* out) {
        char* o = out;
        for (const QChar ch : s) {
            const char16_t c = ch.unicode();
            if (c < 0x80) {
                *o++ = char(c);
            } else if (c < 0x800) {
                *o++ = char(0xc0 | (c >> 6));
                *o++ = char(0x80 | (c & 0x3f));
            } else if (c < 0xd800) {
                *o++ = char(0xe0 | (c >> 12));
                *o++ = char(0x80 | ((c >> 6) & 0x3f));
                *o++ = char(0x80 | (c & 0x3f));
            } else {
                return -1;
            }
        }
        return o - out;
    }

    void dropIdle() {
        m_last = nullptr;
        for (auto it = m_prepared.begin(); it != m_prepared.end();) {
            if (it->second->inUse)
                ++it;
            else
                it = m_prepared.erase(it);
        }
    }

    std::unordered_map<QString, std::unique_ptr<Prepared>> m_prepared;
    // The statement found last and its text (held, so that its place stays its own).
    Prepared* m_last = nullptr;
    QString m_lastText;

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
    // Database::StampMoment: how many are open, and the data version the
    // first stamp among them read (-1 before it).
    int m_held = 0;
    qint64 m_heldVersion = -1;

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

}  // namespace

std::unique_ptr<Engine> makeSqliteEngine() { return std::make_unique<SqliteEngine>(); }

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

}  // namespace ordavia
