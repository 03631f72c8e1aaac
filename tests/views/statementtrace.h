#pragma once

#include <sqlite3.h>

#include <QByteArray>
#include <QList>
#include <QSqlDriver>

#include "store/database.h"

// Every statement SQLite starts on the store's connection `db` while the
// trace lives, as prepared (parameters unexpanded): what a screen's press
// reads, seen from below the store.
class StatementTrace {
public:
    explicit StatementTrace(ordavia::Database& db) : m_db(handle(db)) {
        if (m_db) sqlite3_trace_v2(m_db, SQLITE_TRACE_STMT, &StatementTrace::started, this);
    }
    ~StatementTrace() {
        if (m_db) sqlite3_trace_v2(m_db, 0, nullptr, nullptr);
    }
    StatementTrace(const StatementTrace&) = delete;
    StatementTrace& operator=(const StatementTrace&) = delete;

    bool tracing() const { return m_db != nullptr; }
    const QList<QByteArray>& statements() const { return m_statements; }

    // The store's SQLite connection, or null when it runs on another engine.
    static sqlite3* handle(ordavia::Database& db) {
        const QVariant v = db.sql().driver()->handle();
        if (qstrcmp(v.typeName(), "sqlite3*") != 0) return nullptr;
        return *static_cast<sqlite3* const*>(v.data());
    }

private:
    static int started(unsigned, void* self, void* statement, void*) {
        static_cast<StatementTrace*>(self)->m_statements << QByteArray(sqlite3_sql(static_cast<sqlite3_stmt*>(statement)));
        return 0;
    }
    sqlite3* m_db;
    QList<QByteArray> m_statements;
};
