/*
 * Records the statements the store runs and replays them straight through SQLite's C API to time
 * them. While recording, a trace passes each statement on to be prepared once and kept with its
 * values; a run then binds, steps and reads them all in the recorded order. The replay uses the
 * store's own connections, so a recorded write is carried out again by each run.
 */
#include "bench/statementreplay.h"

#include <sqlite3.h>

#include <QSqlDriver>
#include <chrono>
#include <stdexcept>
#include <string>

#include "store/database.h"

namespace ordavia::bench {

namespace {

// Qt hands the handle over inside a QVariant, so constData() points at the sqlite3 pointer, not at
// the database. The type name is checked first, because the cast itself would accept anything.
sqlite3* handleOf(const Database& db) {
    const QSqlDatabase c = db.sql();
    const QVariant v = c.driver() ? c.driver()->handle() : QVariant();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        throw std::runtime_error("the store's connection is not an SQLite one");
    return *static_cast<sqlite3* const*>(v.constData());
}

[[noreturn]] void fail(sqlite3* db, const char* what) {
    throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
}

}  // namespace

// The trace holds this object's address, so it has to go first. The statements belong to the
// store's connections and have to be finalised while those are open.
StatementReplay::~StatementReplay() {
    stop();
    clear();
}

void StatementReplay::clear() {
    // m_prepared owns the statements and the steps just borrow them, so one shared by many steps
    // is finalised once.
    for (const auto& p : std::as_const(m_prepared)) sqlite3_finalize(p.second);
    m_prepared.clear();
    m_steps.clear();
}

void StatementReplay::record() {
    clear();
    Database::setTrace([this](const Database& db, const QString& statement, const QVariantList& values) {
        add(db, statement, values);
    });
}

void StatementReplay::stop() { Database::setTrace({}); }

void StatementReplay::add(const Database& db, const QString& statement, const QVariantList& values) {
    Step s;
    s.db = handleOf(db);
    // A statement belongs to one connection, so the same text on two databases makes two entries.
    const std::pair<sqlite3*, QString> key{s.db, statement};
    for (const auto& p : std::as_const(m_prepared))
        if (p.first == key) s.stmt = p.second;
    if (!s.stmt) {
        const QByteArray sql = statement.toUtf8();
        if (sqlite3_prepare_v3(s.db, sql.constData(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &s.stmt, nullptr) !=
            SQLITE_OK)
            fail(s.db, sql.constData());
        m_prepared.append({key, s.stmt});
    }
    // Bound as the store binds: numbers as numbers, texts as UTF-8, a null
    // text as an empty one.
    for (const QVariant& v : values) {
        Bound b;
        switch (v.typeId()) {
            case QMetaType::Bool:
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
                b.kind = Bound::Integer;
                b.integer = v.toLongLong();
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                b.kind = Bound::Real;
                b.real = v.toDouble();
                break;
            default:
                if (v.isValid() && (!v.isNull() || v.typeId() == QMetaType::QString)) {
                    b.kind = Bound::Text;
                    b.text = v.toString().toUtf8();
                }
        }
        s.values.push_back(std::move(b));
    }
    m_steps.push_back(std::move(s));
}

double StatementReplay::run() {
    // Preparing was done in add(), so this time covers binding, stepping and reading.
    const auto start = std::chrono::steady_clock::now();
    qint64 read = 0;
    for (const Step& s : m_steps) {
        for (size_t i = 0; i < s.values.size(); ++i) {
            const Bound& b = s.values[i];
            const int at = int(i) + 1;
            switch (b.kind) {
                case Bound::Null:
                    sqlite3_bind_null(s.stmt, at);
                    break;
                case Bound::Integer:
                    sqlite3_bind_int64(s.stmt, at, b.integer);
                    break;
                case Bound::Real:
                    sqlite3_bind_double(s.stmt, at, b.real);
                    break;
                case Bound::Text:
                    // SQLITE_STATIC makes no copy: the bytes have to stay in m_steps while the
                    // statement uses them.
                    sqlite3_bind_text(s.stmt, at, b.text.constData(), int(b.text.size()), SQLITE_STATIC);
                    break;
            }
        }
        int rc;
        while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
            const int n = sqlite3_column_count(s.stmt);
            for (int c = 0; c < n; ++c) {
                switch (sqlite3_column_type(s.stmt, c)) {
                    case SQLITE_INTEGER:
                        read += sqlite3_column_int64(s.stmt, c) != 0;
                        break;
                    case SQLITE_FLOAT:
                        read += sqlite3_column_double(s.stmt, c) != 0;
                        break;
                    case SQLITE_NULL:
                        break;
                    default: {
                        const unsigned char* text = sqlite3_column_text(s.stmt, c);
                        // The text is asked for before its length, so the length is that of the
                        // UTF-8 form. A text of 5 bytes adds 6, an empty one 1.
                        read += sqlite3_column_bytes(s.stmt, c) + (text != nullptr);
                    }
                }
            }
        }
        // Needed before a later step can bind to the same statement, as SQLite refuses new values
        // for one still running. It comes before the error check, so a failed statement is reset
        // too.
        sqlite3_reset(s.stmt);
        if (rc != SQLITE_DONE) fail(s.db, sqlite3_sql(s.stmt));
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // The bytes read keep the reads from being optimised away.
    return read < 0 ? -ms : ms;
}

}  // namespace ordavia::bench
