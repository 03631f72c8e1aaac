// Transactions: WriteTransaction, and what a database does once a write is committed or rolled back.
#include <QSqlDatabase>

#include "store/database.h"
#include "store/table.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia {

// Inside a write the step waits for `afterCommit`, and a rollback drops it; with no write open it
// runs at once.
void Database::whenCommitted(std::function<void()> step) {
    if (m_writeDepth > 0)
        m_committed.push_back(std::move(step));
    else
        step();
}

WriteTransaction::WriteTransaction(Database& db, Mode mode) : m_db(db) {
    // A nested transaction joins the open one: it only counts the depth, and the outermost one
    // sends the real COMMIT or ROLLBACK.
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
    // When the lock was not granted the depth stays as it was, and commit, rollback and the
    // destructor do nothing.
    if (!m_granted) return;
    ++db.m_writeDepth;
    db.traced(u"BEGIN IMMEDIATE"_s);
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
    // Set before the engine is called, so that the destructor does not roll back a second time
    // when a failed commit throws.
    m_done = true;
    --m_db.m_writeDepth;
    if (m_joined) return;
    QSqlDatabase c = m_db.sql();
    m_db.traced(u"COMMIT"_s);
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
    m_db.traced(u"ROLLBACK"_s);
    m_db.engine().rollback(c);
    m_db.afterRollback();
}

void Database::touched(Table* table, const std::weak_ptr<int>& alive) {
    // The life token is compared too: a new table may have the address of one already destroyed.
    for (const auto& [t, life] : m_touched)
        if (t == table && !life.expired()) return;
    m_touched.emplace_back(table, alive);
}

void Database::afterCommit() {
    // The list is moved out first, so a table may register again while it is being told.
    auto tables = std::move(m_touched);
    m_touched.clear();
    for (const auto& [t, life] : tables)
        if (!life.expired()) t->writeCommitted();
    // Steps run after the tables have been told, in the order they were queued.
    auto steps = std::move(m_committed);
    m_committed.clear();
    for (const auto& step : steps) step();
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

}  // namespace ordavia
