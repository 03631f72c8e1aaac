#pragma once

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "store/schema.h"
#include "store/storeerror.h"

namespace ordavia {

class Engine;
class Table;

// One row of a scan, valid only while the scan hands it over. Columns count
// from 0 in the order of the statement's result.
class RowView {
public:
    virtual ~RowView() = default;
    // The column's text as the file holds it (UTF-8), without a conversion;
    // empty for NULL. Valid until text() is asked of the same column or the
    // row ends.
    virtual QByteArrayView bytes(int column) const = 0;
    // The column as the store's other reads see it: a text as stored, a
    // number written as a QVariant writes it, null for NULL.
    virtual QString text(int column) const = 0;
    // The column as a number, converted as a QVariant of it converts.
    virtual qint64 integer(int column) const = 0;
    virtual double real(int column) const = 0;
    virtual bool isNull(int column) const = 0;
    // True when the column holds a text of exactly `width` blanks: a read
    // may then keep the blank field it holds instead of decoding it.
    virtual bool blankText(int column, int width) const {
        const QString t = text(column);
        return t.size() == width && t.count(u' ') == width;
    }
};

// Where the data of a connection stands: two stamps are equal only when
// nothing was changed in between, by another connection's commit or by a
// row this connection changed. A stamp the engine cannot tell is never
// equal to another.
struct DataStamp {
    qint64 others = -1;
    qint64 own = -1;
    bool known() const { return others >= 0 && own >= 0; }
    bool operator==(const DataStamp& o) const { return known() && others == o.others && own == o.own; }
};

// The store's error for a statement of the database `file` that failed:
// another user's lock (108), no space left, a folder or file that may not be
// written, a damaged file or no database, an input/output fault (1002), or
// any other failure (9004, carrying the engine's text and the statement).
StoreError storeFailure(const QSqlError& error, const QString& file, const QString& statement = {});
// The same for an operating-system failure (an errno value) on `path`.
StoreError fileFailure(int osError, const QString& path);

// Puts the file `from` in the place of `to` in one step, replacing a file
// already there; false (errno set) when it cannot.
bool replaceFile(const QString& from, const QString& to);
// True when the database file `file` ends before its own header says it
// does, or within a page: a copy or a disk that stopped midway. A file that
// is no database at all, or is empty, is not "cut short".
bool endsShort(const QString& file);

// Makes a rename in `folder` durable. Throws StoreError (1002) on an
// input/output fault.
void syncFolder(const QString& folder);

// One open connection to one SQLite file: the data folder's velmarin.db or a
// program folder's local.db. Nothing outside store/ names the engine.
class Database {
public:
    // Opens an existing database file; throws StoreError (52) when it cannot.
    static std::unique_ptr<Database> open(const QString& file, Folder folder);
    // Creates the file and every table of `folder` from the schema.
    static std::unique_ptr<Database> create(const QString& file, Folder folder);
    // Opens the file as open() does, but lets `first` read it before its
    // columns are checked against the program's tables: what the user must
    // see soonest need not wait for the check. `first` reads only what every
    // build's file holds.
    static std::unique_ptr<Database> open(const QString& file, Folder folder,
                                          const std::function<void(const Database&)>& first);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const QString& file() const { return m_file; }
    Folder folder() const { return m_folder; }
    QSqlDatabase sql() const;
    Engine& engine() { return *m_engine; }

    bool inWrite() const { return m_writeDepth > 0; }
    bool hasTable(const QString& table) const;

    // Prepares and runs a statement with every value bound; throws on failure.
    QSqlQuery exec(const QString& statement, const QVariantList& values = {}) const;

    // The same for the store's frequent statements (row reads, lookups, row
    // writes): prepared once per connection and kept. The query is reset when
    // the returned holder goes, so no read lock outlives its reader.
    class Cached {
    public:
        explicit Cached(QSqlQuery& q) : m_q(q) {}
        ~Cached();
        Cached(const Cached&) = delete;
        Cached& operator=(const Cached&) = delete;
        QSqlQuery& operator*() { return m_q; }
        QSqlQuery* operator->() { return &m_q; }

    private:
        QSqlQuery& m_q;
    };
    Cached execCached(const QString& statement, const QVariantList& values = {}) const;

    // The store's fastest read, for statements that read many rows or many
    // columns: each row is handed to `row` in turn, its columns read as the
    // engine holds them, with no QVariant per column. The statement is
    // prepared once per connection and kept. A read that ends on an error
    // throws it (StoreError), as nextRow() does; so does `row`'s own throw,
    // after the read has been let go.
    void scan(const QString& statement, const QVariantList& values,
              const std::function<void(const RowView&)>& row) const;

    // The same fastest way for a statement that answers no rows (a row
    // write the store makes often). Throws StoreError on failure.
    void run(const QString& statement, const QVariantList& values);
    // run() for `count` rows of one statement: `fill(k)` puts the k-th row's
    // values into `values` before it runs. The connection is looked up once
    // for all of them, not once a row.
    void runEach(const QString& statement, qsizetype count, QVariantList& values,
                 const std::function<void(qsizetype k)>& fill);

    // Runs `step` once the open write has been committed (at once when none
    // is open); a rollback drops it. A joined write waits for the outer commit.
    void whenCommitted(std::function<void()> step);

    // Where the data of `tables` stands now (see DataStamp): rows this
    // connection changed in other tables do not count (all count when no
    // table is named).
    DataStamp dataStamp(const QStringList& tables = {}) const;
    // While one lives, the connection's stamps take other users' commits as
    // they stood at the first stamp asked for: a press asks after several
    // kept rows in a row, and each look at the file takes and lets go of the
    // file's lock. The connection's own changes count as ever; the first
    // stamp after the last one goes looks at the file again.
    class StampMoment {
    public:
        explicit StampMoment(Database& db);
        ~StampMoment();
        StampMoment(const StampMoment&) = delete;
        StampMoment& operator=(const StampMoment&) = delete;

    private:
        Database& m_db;
    };
    // What a routine of the store keeps with this connection between calls,
    // by name, checked by it against dataStamp(). All of it goes when a write
    // is rolled back or the connection closes.
    std::shared_ptr<void>& kept(const char* name) { return m_kept[QByteArray(name)]; }

    // The next row of a read: false at the end of the rows. A read that ends
    // on an error (a damaged page, say) throws it instead of passing for the
    // end, so that no listing comes back short without a word.
    bool nextRow(QSqlQuery& q) const;

    // What a benchmark sees of every statement a connection runs: its text
    // and bound values, in order, with a write's BEGIN IMMEDIATE and its
    // COMMIT or ROLLBACK among them. Unset (as the program runs) it costs
    // one test a statement.
    using Trace = std::function<void(const Database& db, const QString& statement, const QVariantList& values)>;
    static void setTrace(Trace trace);
    void traced(const QString& statement, const QVariantList& values = {}) const;

    // Called while a read or a write waits for another user's lock (wait
    // cursor, wait notice): true while it waits, false once it ends.
    static void setWaitHook(std::function<void(bool waiting)> hook);
    static void notifyWaiting(bool waiting);
    // Asked during such a wait: true when the user has given it up; the
    // waiting read or write then throws StoreError (GaveUp).
    static void setGiveUpHook(std::function<bool()> hook);
    static bool waitGivenUp();

    // One consistent copy of the whole database into `target`: written under a
    // temporary name beside it and renamed over it only when complete, so a
    // failed copy never leaves a half-written file under the real name.
    // Throws StoreError (202 when the folder is unusable, 1002 when the copy fails).
    void copyTo(const QString& target);

    // The tables of `tables` that the database `file` does not hold (all of
    // them when the file is missing). The file is opened as the program opens
    // its data, so a journal left by a writer that died is rolled back, and
    // another user's lock is waited for like every other read. Throws
    // StoreError for a file that cannot be read (Damaged for one that is
    // empty, cut short, damaged or no database, GaveUp when the user stopped
    // waiting).
    static QStringList missingTables(const QString& file, const QStringList& tables);

    // A table that wrote rows in the open write: when the write is rolled
    // back, its rows are read again, so that it never shows values that were
    // not stored nor fails its next conflict check against them.
    void touched(Table* table, const std::weak_ptr<int>& alive);

private:
    friend class WriteTransaction;
    void afterCommit();
    void afterRollback();
    Database(QString file, Folder folder);
    // Opens the file without changing its tables.
    static std::unique_ptr<Database> connect(const QString& file, Folder folder);
    void addMissingColumns();
    // Creates `def` with its index tags (inside the caller's transaction).
    void createTable(const TableDef& def);

    QString m_file;
    QString m_connection;
    Folder m_folder;
    std::unique_ptr<Engine> m_engine;
    int m_writeDepth = 0;
    std::vector<std::pair<Table*, std::weak_ptr<int>>> m_touched;
    std::vector<std::function<void()>> m_committed;
    mutable QHash<QString, QSqlQuery> m_statements;
    QHash<QByteArray, std::shared_ptr<void>> m_kept;
};

// The engine-specific steps of a write, behind one seam.
class Engine {
public:
    virtual ~Engine() = default;
    virtual void beginWrite(QSqlDatabase& db) = 0;     // waits until granted
    virtual bool tryBeginWrite(QSqlDatabase& db) = 0;  // false when another user holds it
    virtual void commit(QSqlDatabase& db) = 0;
    virtual void rollback(QSqlDatabase& db) = 0;
    // Writes a consistent copy of the open database into `file`, which must not
    // exist (nor its journal).
    virtual void copyInto(QSqlDatabase& db, const QString& file) = 0;
    // Database::scan(). This one reads through Qt Sql, for any engine.
    virtual void scan(QSqlDatabase& db, const QString& statement, const QVariantList& values,
                      const std::function<void(const RowView&)>& row);
    // The connection is about to close: let go of whatever was prepared on it.
    virtual void release() {}
    // Database::dataStamp(); an engine that cannot tell answers an unknown stamp.
    virtual DataStamp dataStamp(QSqlDatabase&, const QStringList&) { return {}; }
    // Database::StampMoment: held from true to the matching false.
    virtual void holdStamps(bool hold) { (void)hold; }
};

// A write under the table store's locks: all of it is stored, or none of it.
// A transaction begun while the same connection already writes joins the
// outer one: it neither commits nor rolls back, so the outer caller keeps
// its locks and decides.
class WriteTransaction {
public:
    enum class Mode { Wait, TryOnce };
    explicit WriteTransaction(Database& db, Mode mode = Mode::Wait);
    ~WriteTransaction();
    WriteTransaction(const WriteTransaction&) = delete;
    WriteTransaction& operator=(const WriteTransaction&) = delete;

    bool granted() const { return m_granted; }
    bool joined() const { return m_joined; }
    void commit();
    void rollback();

private:
    Database& m_db;
    bool m_granted = false;
    bool m_joined = false;
    bool m_done = false;
};

// The hold every running program keeps on its data folder, so that a
// whole-data job can run only while no one else has the data open. The hold
// is an operating-system file lock: it dies with its process.
class DataFolderHold {
public:
    explicit DataFolderHold(const QString& dataFolder);
    ~DataFolderHold();
    DataFolderHold(const DataFolderHold&) = delete;
    DataFolderHold& operator=(const DataFolderHold&) = delete;

    bool holdShared();    // normal work
    bool tryExclusive();  // false while any other program holds the folder
    void release();
    bool exclusive() const { return m_mode == 2; }
    // Why the last hold failed: the operating system's error when the lock
    // file could not be opened (a folder that may not be written, a full
    // disk), 0 when it was another program's hold that refused it.
    int openError() const { return m_openError; }

private:
    QString m_path;
    int m_fd = -1;
    int m_mode = 0;  // 0 none, 1 shared, 2 exclusive
    int m_openError = 0;
};

}  // namespace ordavia
