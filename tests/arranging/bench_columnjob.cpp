// Timing of the period-column insert at column 1 over a generated school,
// run by hand (not a CTest test):
//   ordavia-setup F && ordavia-bench generate F
//   ORDAVIA_BENCH_FOLDER=F QT_QPA_PLATFORM=offscreen bench_columnjob
// The job runs on a copy of the school, through the store (scan, shift and
// the blocking lists, with the data held alone), and a bare form does the
// same rows and columns through the sqlite3 C API with prepared statements
// and the store's pragmas: one write transaction that reads every live
// owner's slots, checks column 14 and writes each owner's 98 slots shifted.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "arranging/columnjob.h"
#include "bench/baresqlite.h"
#include "store/database.h"
#include "store/schema.h"
#include "store/session.h"
#include "store/slot.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;

namespace {

constexpr Owner kOwners[3] = {Owner::Teacher, Owner::Class, Owner::Room};

void copyFolder(const QString& from, const QString& to) {
    QDir().mkpath(to + u"/DATA"_s);
    for (const QString& f : {u"/local.db"_s, u"/DATA/velmarin.db"_s})
        if (!QFile::copy(from + f, to + f)) throw std::runtime_error("cannot copy the school");
}

double storeRun(const QString& folder) {
    resetSession();
    openLocal(folder);
    openData(folder + u"/DATA"_s);
    QElapsedTimer t;
    t.start();
    arranging::ColumnJob job(*session().data, *session().local, *session().hold);
    const arranging::ColumnJobResult r = job.run(arranging::ColumnAction::Insert, 1);
    const double ms = t.nsecsElapsed() / 1e6;
    if (r.blocked) throw std::runtime_error("the school blocks an insert");
    resetSession();
    return ms;
}

double bareRun(const QString& folder) {
    bench::BareConnection db(folder + u"/DATA/velmarin.db"_s);
    QElapsedTimer t;
    t.start();
    bench::BareStatement(db, "BEGIN IMMEDIATE").run();
    for (Owner o : kOwners) {
        const QStringList fields = slotFieldNames(tableLetter(o));
        QStringList quoted, sets;
        for (const QString& f : fields) {
            quoted << u'"' + f + u'"';
            sets << u'"' + f + u"\" = ?"_s;
        }
        bench::BareStatement read(
            db, (u"SELECT recno, "_s + quoted.join(u", "_s) + u" FROM \""_s + ownerTable(o) + u"\" WHERE delmark = 0"_s)
                    .toUtf8());
        bench::BareStatement write(
            db, (u"UPDATE \""_s + ownerTable(o) + u"\" SET "_s + sets.join(u", "_s) + u" WHERE recno = ?"_s).toUtf8());
        QList<std::pair<int, QList<QByteArray>>> rows;
        while (read.step()) {
            QList<QByteArray> texts;
            for (int i = 1; i <= 98; ++i) texts << read.text(i).toByteArray();
            for (int d = 0; d < 7; ++d)
                if (texts[d * 14 + 13].trimmed().size() > 0) throw std::runtime_error("blocked");
            rows.append({QByteArrayView(read.text(0)).toInt(), texts});
        }
        read.reset();
        const QByteArray free(41, ' ');
        for (auto& [recno, s] : rows) {
            for (int d = 0; d < 7; ++d) {
                for (int j = 13; j >= 1; --j) s[d * 14 + j] = s[d * 14 + j - 1];
                s[d * 14] = free;
            }
            for (int i = 0; i < 98; ++i) write.bindText(i + 1, s[i]);
            write.bindInt(99, recno);
            write.run();
        }
    }
    bench::BareStatement(db, "COMMIT").run();
    return t.nsecsElapsed() / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QString school = qEnvironmentVariable("ORDAVIA_BENCH_FOLDER");
    if (school.isEmpty()) {
        std::fprintf(stderr, "ORDAVIA_BENCH_FOLDER names no generated school\n");
        return 2;
    }
    try {
        // The two take turns on fresh copies, three times each: a loaded
        // machine's sync times vary from one commit to the next.
        QList<double> stores, bares;
        for (int run = 0; run < 3; ++run) {
            QTemporaryDir dir;
            copyFolder(school, dir.path() + u"/store"_s);
            copyFolder(school, dir.path() + u"/bare"_s);
            stores << storeRun(dir.path() + u"/store"_s);
            bares << bareRun(dir.path() + u"/bare"_s);
        }
        std::sort(stores.begin(), stores.end());
        std::sort(bares.begin(), bares.end());
        const double store = stores[1], bare = bares[1];
        std::printf(
            "insert at column 1 (median of 3): store %.1f ms, bare %.1f ms, ratio %.2f (target at most 2: %s); "
            "at most 1000 ms: %s\n",
            store, bare, store / bare, store <= 2 * bare ? "met" : "MISSED", store <= 1000 ? "met" : "MISSED");
        return store <= 1000 ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
