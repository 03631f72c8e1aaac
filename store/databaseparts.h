// What the store's database files share: the wait slice, the error codes, the busy wait, the write turns.
#pragma once

#include <sqlite3.h>

#include <QByteArray>
#include <QSqlError>
#include <QString>
#include <QVariant>
#include <memory>

#include "store/database.h"
#include "store/storeerror.h"

namespace ordavia {

// How long the engine itself retries a lock before this program looks again
// (and the user can give up).
constexpr int kWaitSliceMs = 250;

// The engine's primary result code (SQLite: the low byte of an extended code).
int engineCode(const QSqlError& e);

// Another connection holds a lock that this one needs: waiting can help.
// (A table locked by this very connection cannot be waited for.)
bool isBusy(const QSqlError& e);

// The failure the engine reported on `h` with result `rc`, as StoreError.
StoreError sqliteFailure(sqlite3* h, int rc, const QString& file, const QString& statement);

// A value as bound to a statement: a null text as an empty one.
QVariant bindable(const QVariant& v);

// The SQLite engine, which every database of the program speaks through.
std::unique_ptr<Engine> makeSqliteEngine();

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

    // The data is held by another: the user is told, and may give the wait up.
    void refused();

    // A statement failed: a lock to wait for, or the failure to throw.
    void onFailure(const QSqlError& e, const QString& file, const QString& statement);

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
    explicit WriteTurns(const QString& database);
    ~WriteTurns();
    WriteTurns(const WriteTurns&) = delete;
    WriteTurns& operator=(const WriteTurns&) = delete;

    // True when writers have waited here: a write then takes its turn first.
    bool inUse();

    // Takes a ticket and waits until the writer before it is done; `wait`
    // tells the user while it lasts and may end it (StoreError GaveUp). A
    // file that cannot be made leaves the write to the database's own wait.
    void take(BusyWait& wait);

    // The write has ended: the next writer's turn.
    void leave();

private:
    static constexpr qint64 kFirstTicket = 16;  // bytes 0..7 hold the next ticket

    void waitForByte(qint64 at, BusyWait& wait);

    QByteArray m_file;
    int m_fd = -1;
    qint64 m_mine = -1;  // the ticket held, -1 for none
};

}  // namespace ordavia
