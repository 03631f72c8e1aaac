/*
 * Times a new term's write twice, on two temporary copies of the session's data file: first
 * through the store, then as plain SQL through BareConnection. The SQL is built from
 * newTermFields, the store's own list of tables and fields, before the bare clock starts. Each
 * side's clock runs from the opening of its transaction to the end of its commit, and the two
 * times are printed with their ratio.
 */
#include "bench/newterm.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <chrono>

#include "bench/baresqlite.h"
#include "store/database.h"
#include "store/newterm.h"
#include "store/schema.h"
#include "store/session.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::bench {

namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

// The statement a new term runs on `table`, with the values it binds.
struct BareUpdate {
    QByteArray sql;
    QList<QByteArray> values;
};

// Collects the assignments and their values in step, so that the n-th value belongs to the n-th
// question mark. A blanked field gets as many spaces as it is wide: width 3 binds three spaces. At
// least one field is needed, since an empty SET list is not valid SQL.
BareUpdate bareUpdate(const TermFields& t) {
    const TableDef& def = tableDef(t.table);
    QStringList sets;
    BareUpdate u;
    for (const QString& f : t.blanked) {
        sets << u'"' + f + u"\" = ?"_s;
        u.values << QString(def.field(f).width, u' ').toUtf8();
    }
    if (!t.total.isEmpty()) {
        sets << u'"' + t.total + u"\" = ?"_s;
        u.values << QByteArrayLiteral("0 ");
    }
    u.sql = (u"UPDATE \"%1\" SET %2 WHERE delmark = 0"_s.arg(t.table, sets.join(u", "_s))).toUtf8();
    return u;
}

int count(Database& db, const QString& table) {
    QSqlQuery q = db.exec(u"SELECT COUNT(*) FROM \"%1\" WHERE delmark = 0"_s.arg(table));
    return db.nextRow(q) ? q.value(0).toInt() : 0;
}

}  // namespace

void printNewTerm(QTextStream& out) {
    QTemporaryDir dir;
    const QString source = session().data->file();
    const QString storeCopy = dir.filePath(u"store.db"_s);
    const QString bareCopy = dir.filePath(u"bare.db"_s);
    session().data->copyTo(storeCopy);
    session().data->copyTo(bareCopy);

    double storeTime = 0;
    {
        auto db = Database::open(storeCopy, Folder::Data);
        out << "new term on " << count(*db, u"teach"_s) << " teachers, " << count(*db, u"stud"_s) << " class groups, "
            << count(*db, u"room"_s) << " rooms (" << source << ")" << Qt::endl;
        const auto start = Clock::now();
        WriteTransaction w(*db);
        clearTimetables(*db);
        w.commit();
        storeTime = seconds(start);
    }
    double bareTime = 0;
    {
        BareConnection db(bareCopy);
        QList<BareUpdate> updates;
        for (const TermFields& t : newTermFields()) updates << bareUpdate(t);
        const auto start = Clock::now();
        // Takes the write lock at once rather than at the first UPDATE.
        BareStatement(db, "BEGIN IMMEDIATE").run();
        for (const BareUpdate& u : updates) {
            BareStatement s(db, u.sql);
            // Parameters count from 1 and the list from 0. The bound bytes stay alive in `updates`
            // until the run is over.
            for (int i = 0; i < u.values.size(); ++i) s.bindText(i + 1, u.values[i]);
            s.run();
        }
        // Timed as well, because a commit with full sync waits for the disk.
        BareStatement(db, "COMMIT").run();
        bareTime = seconds(start);
    }
    out << "    store:  " << QString::number(storeTime, 'f', 3) << " s  (clearTimetables in one write transaction)"
        << Qt::endl;
    out << "    bare:   " << QString::number(bareTime, 'f', 3)
        << " s  (sqlite3 C API: BEGIN IMMEDIATE, the same 3 UPDATEs prepared and bound, COMMIT)" << Qt::endl;
    // Above 1 the store was slower: 0.300 s against 0.200 s prints 1.50.
    out << "    ratio:  " << QString::number(storeTime / bareTime, 'f', 2) << Qt::endl;
}

}  // namespace ordavia::bench
