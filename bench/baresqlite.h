#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

struct sqlite3;
struct sqlite3_stmt;

namespace ordavia::bench {

// A connection of its own to a data file through the sqlite3 C API, set as
// the store sets its connections (rollback journal, full sync, a busy wait
// without end): the floor the store's writes and reads are measured against.
// Every failure throws std::runtime_error.
class BareConnection {
public:
    explicit BareConnection(const QString& file);
    // The store's own connection, borrowed as it is (left open at the end):
    // a floor read there shares the store's page cache, as the store's
    // reads do.
    static BareConnection borrowed(sqlite3* handle);
    ~BareConnection();
    BareConnection(BareConnection&& other) noexcept : m_db(other.m_db), m_owned(other.m_owned) { other.m_db = nullptr; }
    BareConnection(const BareConnection&) = delete;
    BareConnection& operator=(const BareConnection&) = delete;

    sqlite3* handle() const { return m_db; }
    // The value of a pragma as the connection reports it, e.g. "delete".
    QByteArray pragma(const char* name);

private:
    BareConnection() = default;
    sqlite3* m_db = nullptr;
    bool m_owned = true;
};

// A statement prepared once and run many times. It is reset after every run,
// so that it never holds a read lock while the store writes.
class BareStatement {
public:
    BareStatement(BareConnection& db, const QByteArray& sql);
    ~BareStatement();
    BareStatement(const BareStatement&) = delete;
    BareStatement& operator=(const BareStatement&) = delete;

    // Binds a text (parameters count from 1); the bytes must outlive the run.
    void bindText(int parameter, const QByteArray& utf8);
    void bindInt(int parameter, int value);
    // Steps once: true when a row is there to read.
    bool step();
    void reset();
    // Steps to the end, then resets.
    void run();

    int columns() const;
    QByteArray name(int column) const;
    QByteArrayView text(int column) const;
    // Touches every column of the current row as its stored type; answers
    // the bytes read, so that the work cannot be optimised away.
    qsizetype readRow() const;

private:
    BareConnection& m_db;
    sqlite3_stmt* m_stmt = nullptr;
};

}  // namespace ordavia::bench
