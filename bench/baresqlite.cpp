/*
 * Runs SQL straight through SQLite's C interface, with a connection wrapper and a
 * prepared-statement wrapper. A statement is prepared on a connection, bound, stepped row by row
 * and reset before it is bound again. SQLite errors on opening, preparing, binding and stepping
 * become std::runtime_error. A statement keeps a reference to its connection, so the connection
 * must outlive it.
 */
#include "bench/baresqlite.h"

#include <sqlite3.h>

#include <QFile>
#include <climits>
#include <stdexcept>
#include <string>

namespace ordavia::bench {

namespace {

[[noreturn]] void fail(sqlite3* db, const char* what) {
    throw std::runtime_error(std::string(what) + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
}

}  // namespace

BareConnection::BareConnection(const QString& file) {
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        // The message is copied first because its memory belongs to the handle. A failed open can
        // still leave a handle that needs closing.
        const std::string message = m_db ? sqlite3_errmsg(m_db) : "out of memory";
        sqlite3_close(m_db);
        throw std::runtime_error("cannot open the data file: " + message);
    }
    // As the store opens its connections: a rollback journal, a full sync at
    // every commit, and a wait for a lock that never gives up.
    sqlite3_busy_timeout(m_db, INT_MAX);
    for (const char* sql : {"PRAGMA journal_mode = DELETE", "PRAGMA synchronous = FULL"})
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) fail(m_db, sql);
}

BareConnection BareConnection::borrowed(sqlite3* handle) {
    if (!handle) throw std::runtime_error("the store's connection is not an SQLite one");
    BareConnection c;
    c.m_db = handle;
    // Leaves the handle to its owner: the destructor closes only an owned one.
    c.m_owned = false;
    return c;
}

BareConnection::~BareConnection() {
    if (m_owned) sqlite3_close(m_db);
}

QByteArray BareConnection::pragma(const char* name) {
    BareStatement q(*this, QByteArray("PRAGMA ") + name);
    // Copied while the row is current, since text() only views SQLite's memory; no row gives an
    // empty value.
    const QByteArray value = q.step() ? q.text(0).toByteArray() : QByteArray();
    q.reset();
    return value;
}

BareStatement::BareStatement(BareConnection& db, const QByteArray& sql) : m_db(db) {
    if (sqlite3_prepare_v3(db.handle(), sql.constData(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &m_stmt,
                           nullptr) != SQLITE_OK)
        fail(db.handle(), sql.constData());
}

BareStatement::~BareStatement() { sqlite3_finalize(m_stmt); }

void BareStatement::bindText(int parameter, const QByteArray& utf8) {
    // SQLITE_STATIC makes SQLite keep the pointer, so the caller's bytes must stay alive and
    // unchanged until the parameter is rebound or the statement is finalized; reset() does not
    // drop the binding. Parameters count from 1.
    if (sqlite3_bind_text(m_stmt, parameter, utf8.constData(), int(utf8.size()), SQLITE_STATIC) != SQLITE_OK)
        fail(m_db.handle(), "bind");
}

void BareStatement::bindInt(int parameter, int value) {
    if (sqlite3_bind_int(m_stmt, parameter, value) != SQLITE_OK) fail(m_db.handle(), "bind");
}

bool BareStatement::step() {
    switch (sqlite3_step(m_stmt)) {
        case SQLITE_ROW:
            return true;
        case SQLITE_DONE:
            return false;
        default:
            // Resetting ends the failed run, and the connection still reports that run's error for
            // fail() to read.
            sqlite3_reset(m_stmt);
            fail(m_db.handle(), sqlite3_sql(m_stmt));
    }
}

void BareStatement::reset() { sqlite3_reset(m_stmt); }

void BareStatement::run() {
    while (step()) {
    }
    reset();
}

int BareStatement::columns() const { return sqlite3_column_count(m_stmt); }

QByteArray BareStatement::name(int column) const { return sqlite3_column_name(m_stmt, column); }

QByteArrayView BareStatement::text(int column) const {
    // The text call comes first so that the byte count is that of the UTF-8 form. The view lasts
    // until the next step, reset or finalize.
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    return QByteArrayView(bytes, sqlite3_column_bytes(m_stmt, column));
}

// Fetches every column by its stored type and folds it into a sum, so a row of 7, 0, NULL and
// 'abc' gives 1 + 0 + 0 + 3 = 4.
qsizetype BareStatement::readRow() const {
    qsizetype read = 0;
    const int n = sqlite3_column_count(m_stmt);
    for (int c = 0; c < n; ++c) {
        switch (sqlite3_column_type(m_stmt, c)) {
            case SQLITE_INTEGER:
                read += sqlite3_column_int64(m_stmt, c) != 0;
                break;
            case SQLITE_FLOAT:
                read += sqlite3_column_double(m_stmt, c) != 0;
                break;
            case SQLITE_NULL:
                break;
            default:
                read += text(c).size();
                break;
        }
    }
    return read;
}

}  // namespace ordavia::bench
