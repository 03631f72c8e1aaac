#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace ordavia {
class Database;
}

namespace ordavia::bench {

// The bare form of a build: the statements the store ran for it, traced as
// they ran (text, bound values, the write's BEGIN IMMEDIATE and COMMIT),
// replayed through the sqlite3 C API on the store's own connections (same
// pragmas, same page cache), each distinct statement prepared once before
// the replay, every row stepped and every column read. Failures throw
// std::runtime_error.
class StatementReplay {
public:
    StatementReplay() = default;
    ~StatementReplay();
    StatementReplay(const StatementReplay&) = delete;
    StatementReplay& operator=(const StatementReplay&) = delete;

    // Traces every statement of every connection until stop(), replacing
    // what was traced before.
    void record();
    void stop();

    qsizetype statements() const { return qsizetype(m_steps.size()); }
    // The distinct texts traced.
    qsizetype distinct() const { return m_prepared.size(); }
    // Replays the trace once; answers the milliseconds it took.
    double run();

private:
    struct Bound {
        enum Kind { Null, Integer, Real, Text } kind = Null;
        qint64 integer = 0;
        double real = 0;
        QByteArray text;
    };
    struct Step {
        sqlite3* db = nullptr;
        sqlite3_stmt* stmt = nullptr;
        std::vector<Bound> values;
    };
    void add(const Database& db, const QString& statement, const QVariantList& values);
    void clear();

    std::vector<Step> m_steps;
    QList<std::pair<std::pair<sqlite3*, QString>, sqlite3_stmt*>> m_prepared;
};

}  // namespace ordavia::bench
