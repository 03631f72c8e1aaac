/*
 * Runs several copies of the current executable against one data folder at once, then judges from
 * their logs and the stored data whether the writes held together. The starting slots are read and
 * the session is closed before the writers start. A writer reports progress on stdout, which also
 * triggers the planned kills, and logs its writes to a part file of its own. The part files are
 * merged by stamp into one log, which feeds the printed figures and the replay over the starting
 * slots. Problems gather in one list, and the run passes when that list stays empty.
 */
#include "bench/stress.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QTextStream>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <tuple>
#include <vector>

#include "bench/dice.h"
#include "bench/stressdata.h"
#include "bench/stresslog.h"
#include "store/session.h"
#include "store/text.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::bench {

namespace {

// A killed writer dies after a number of its writes: either as a later
// write reaches its commit (the writer says so from inside the transaction),
// within the few milliseconds of the commit's syncs, or at any moment of a
// later write's cycle (picking, waiting for the lock, writing, committing).
constexpr int kCommitPauseMs = 3;
constexpr int kAnyPauseMs = 50;

// One writer process from launch to report. The signal handlers in startWriters keep references to
// these elements, so the vector holding them must not grow or shrink while the writers run.
struct WriterRun {
    std::unique_ptr<QProcess> process;
    QString part;
    int written = 0;    // dots read from its stdout
    int killAfter = 0;  // 0: never killed
    bool killInCommit = false;
    // Set when the kill is scheduled, not when it strikes, so that one writer is never scheduled
    // twice.
    bool killSent = false;
    // True only if the kill was scheduled and the process then ended abnormally; a writer that
    // finished first stays false and must have logged all its writes.
    bool killed = false;
    QString failure;
};

void openFolder(const QString& programFolder) {
    openLocal(programFolder);
    openData(QDir(programFolder).filePath(u"DATA"_s));
}

// Nearest rank: the value at place ceil(p * n) of the sorted list. With 5 values and p 0.5 that is
// ceil(2.5) = 3, the middle one; p 1.0 gives the maximum. The list is taken by value, so sorting
// leaves the caller's order alone.
double percentile(QList<double> v, double p) {
    if (v.isEmpty()) return 0;
    std::sort(v.begin(), v.end());
    const auto rank = qsizetype(std::ceil(p * double(v.size())));
    return v[std::clamp<qsizetype>(rank - 1, 0, v.size() - 1)];
}

// Takes microseconds: 1234 becomes "1.23 ms".
QString ms(double us) { return QString::number(us / 1000.0, 'f', 2) + u" ms"_s; }

QString codesOf(const StressPlan& plan, Owner o) {
    QStringList codes;
    for (int recno : plan.picked(o)) codes << alltrim(plan.of(o).codeOf.value(recno));
    return codes.join(u", "_s);
}

// Counts in the teachers' slots alone, because a whole lesson also stands in its class group's and
// its room's slots and would otherwise count three times.
int lessonsIn(const SlotModel& held) {
    int n = 0;
    for (auto it = held.begin(); it != held.end(); ++it)
        if (it.key().startsWith(u'T') && !isFreeSlot(it.value()) && kindOf(it.value()) == u'7') ++n;
    return n;
}

// Starts all writers and blocks in a local event loop until the last has ended, then settles for
// each whether it was killed, failed or finished. The loop is needed for the output handler and
// the kill timers to run meanwhile.
void startWriters(std::vector<WriterRun>& runs, const StressOptions& o) {
    QEventLoop loop;
    int running = int(runs.size());
    // Must run exactly once per writer, since the loop quits when the count reaches zero.
    auto ended = [&] {
        if (--running == 0) loop.quit();
    };
    for (std::size_t i = 0; i < runs.size(); ++i) {
        WriterRun& run = runs[i];
        run.process = std::make_unique<QProcess>();
        QProcess* p = run.process.get();
        // Writers are numbered from 1, as are their part files, and all get the same seed.
        QStringList args{u"stress-worker"_s, o.programFolder,
                         u"--worker"_s,      QString::number(i + 1),
                         u"--ops"_s,         QString::number(o.ops),
                         u"--seed"_s,        QString::number(o.seed),
                         u"--part"_s,        run.part};
        if (o.hot) args << u"--hot"_s;
        if (o.pause > 0) args << u"--pause"_s << QString::number(o.pause);
        p->setProgram(QCoreApplication::applicationFilePath());
        p->setArguments(args);
        // Each dot is a finished write. A kill meant for the commit also waits for output whose
        // last byte is '+': with killAfter 5 and five dots read, a chunk "+" schedules it, while
        // "+." does not, as that write is already past its commit.
        QObject::connect(p, &QProcess::readyReadStandardOutput, p, [&run, p, &o] {
            const QByteArray said = p->readAllStandardOutput();
            run.written += int(said.count('.'));
            if (run.killAfter > 0 && !run.killSent && run.written >= run.killAfter &&
                (!run.killInCommit || said.endsWith('+'))) {
                run.killSent = true;
                // The pause depends only on the seed and the count of writes, so the same count
                // gives the same pause: seed 1 and 120 writes seed these dice with 151.
                Dice pause(o.seed * 31u + std::uint32_t(run.written));
                const int pauseMs = pause.below((run.killInCommit ? kCommitPauseMs : kAnyPauseMs) + 1);
                // The timer belongs to the process object and is dropped with it. If the writer
                // has ended by the time it fires, the kill does nothing and the exit status tells
                // so later.
                QTimer::singleShot(pauseMs, Qt::PreciseTimer, p, [p] { p->kill(); });
            }
        });
        QObject::connect(p, &QProcess::finished, p, ended);
        QObject::connect(p, &QProcess::errorOccurred, p, [p, &run, ended](QProcess::ProcessError e) {
            // Qt sends no finished signal for a process that never started, so it is counted down
            // here. Other errors must not be, since a crash is followed by finished and would
            // count twice.
            if (e == QProcess::FailedToStart) {
                run.failure = u"did not start: "_s + p->errorString();
                ended();
            }
        });
    }
    for (WriterRun& run : runs) run.process->start();
    loop.exec();
    for (WriterRun& run : runs) {
        QProcess* p = run.process.get();
        // Adds the dots that no handler call has read yet.
        run.written += int(p->readAllStandardOutput().count('.'));
        run.killed = run.killSent && p->exitStatus() == QProcess::CrashExit;
        const QString err = QString::fromUtf8(p->readAllStandardError()).trimmed();
        // A planned kill is no failure, and a failed start keeps its own message rather than being
        // overwritten here.
        if (run.failure.isEmpty() && !run.killed && (p->exitStatus() != QProcess::NormalExit || p->exitCode() != 0))
            run.failure =
                u"ended with %1 %2: %3"_s.arg(p->exitStatus() == QProcess::NormalExit ? u"code"_s : u"crash"_s)
                    .arg(p->exitCode())
                    .arg(err);
    }
}

}  // namespace

int runStress(QTextStream& out, const StressOptions& o) {
    openFolder(o.programFolder);
    const StressPlan plan = planStress(*session().data, o.seed, o.hot);
    // Checked before any process starts, so an empty folder ends in a clear error instead of
    // writers with nothing to pick.
    if (plan.of(Owner::Teacher).recnos.isEmpty() || plan.of(Owner::Class).recnos.isEmpty() ||
        plan.of(Owner::Room).recnos.isEmpty() || plan.subjects.isEmpty())
        throw std::runtime_error("the data folder holds no school to write on: run generate first");
    // Has to be read before the writers run: the replay applies their logged changes to exactly
    // this state.
    const SlotModel start = readSlots(*session().data);
    const QStringList halfBefore = halfLessons(start, plan);
    // The plan and the starting slots are plain values and outlive the session; the folder is
    // opened again once the writers are done.
    resetSession();

    out << "stress: " << o.writers << " writers x " << o.ops << " writes, seed " << o.seed << (o.hot ? ", hot" : "")
        << (o.pause > 0 ? u", a pause of %1 ms on average between a writer's writes"_s.arg(o.pause) : QString())
        << (o.kill > 0 ? u", %1 killed"_s.arg(o.kill) : QString()) << "; " << plan.of(Owner::Teacher).recnos.size()
        << " teachers, " << plan.of(Owner::Class).recnos.size() << " class groups, "
        << plan.of(Owner::Room).recnos.size() << " rooms, " << lessonsIn(start) << " lessons" << Qt::endl;
    if (o.hot)
        out << "  crowded onto teachers " << codesOf(plan, Owner::Teacher) << "; class groups "
            << codesOf(plan, Owner::Class) << "; rooms " << codesOf(plan, Owner::Room) << "; periods "
            << plan.cells.join(u", "_s) << Qt::endl;
    if (!halfBefore.isEmpty())
        out << "  the data held " << halfBefore.size() << " half lessons before the run (left out of the check)"
            << Qt::endl;

    // The process id keeps the default logs of simultaneous runs apart. A given path is made
    // absolute, so the part paths built on it do not depend on a working directory.
    const QString log = o.log.isEmpty()
                            ? QDir::temp().filePath(u"ordavia-stress-%1.log"_s.arg(QCoreApplication::applicationPid()))
                            : QFileInfo(o.log).absoluteFilePath();
    std::vector<WriterRun> runs(std::size_t(std::max(o.writers, 0)));
    for (std::size_t i = 0; i < runs.size(); ++i) {
        runs[i].part = log + u".writer"_s + QString::number(i + 1);
        // Otherwise a writer that fails to start would have a leftover file of an earlier run read
        // as its own.
        QFile::remove(runs[i].part);
    }
    {
        // Seeded apart from the plan's dice, which use the bare seed. The shuffled order picks
        // distinct victims.
        Dice dice(o.seed ^ 0x5bd1e995u);
        QList<int> order;
        for (int i = 0; i < o.writers; ++i) order << i;
        dice.shuffle(order);
        for (int k = 0; k < std::min(o.kill, o.writers); ++k) {
            // The max keeps the argument at 1 or more when a writer has a single write.
            runs[order[k]].killAfter = 1 + dice.below(std::max(1, o.ops - 1));
            // Alternates the two kinds of kill: with 3 killed, the first and third die in a commit
            // and the second at any moment.
            runs[order[k]].killInCommit = k % 2 == 0;
        }
    }

    QElapsedTimer wall;
    wall.start();
    startWriters(runs, o);
    const double seconds = double(wall.nsecsElapsed()) / 1e9;

    // The writers' files, merged in commit order.
    QList<WriteLine> lines;
    QList<TimeLine> times;
    QStringList failures;
    QSet<std::pair<int, int>> voided, uncertain;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const int worker = int(i) + 1;
        const WriterFile f = readWriterFile(runs[i].part);
        for (const QString& bad : f.unreadable)
            failures << u"writer %1 logged an unreadable line: %2"_s.arg(worker).arg(bad);
        if (!runs[i].failure.isEmpty()) failures << u"writer %1 %2"_s.arg(worker).arg(runs[i].failure);
        int writes = 0;
        for (const WriteLine& w : f.writes) {
            // A Void line strikes an earlier line of the same writer and number, so it is not
            // counted as a write itself; the line it strikes still is.
            if (w.outcome == WriteLine::Outcome::Void)
                voided.insert({w.worker, w.seq});
            else
                ++writes;
        }
        // Only a writer that ran to its end owes the full number of writes.
        if (!runs[i].killed && runs[i].failure.isEmpty() && writes != o.ops)
            failures << u"writer %1 logged %2 writes, not %3"_s.arg(worker).arg(writes).arg(o.ops);
        // A killed writer's last logged write may have died before its commit.
        if (runs[i].killed && !f.writes.isEmpty() && f.writes.last().outcome == WriteLine::Outcome::Commit)
            uncertain.insert({worker, f.writes.last().seq});
        lines << f.writes;
        times << f.times;
        QFile::remove(runs[i].part);
    }
    // Drops the struck lines once all files are read. The Void lines stay in the log, where the
    // replay passes over them.
    lines.erase(std::remove_if(lines.begin(), lines.end(),
                               [&](const WriteLine& w) {
                                   return w.outcome != WriteLine::Outcome::Void && voided.contains({w.worker, w.seq});
                               }),
                lines.end());
    // The replay relies on this order. Writer and write number only settle equal stamps, so the
    // merged log comes out the same each time.
    std::sort(lines.begin(), lines.end(), [](const WriteLine& a, const WriteLine& b) {
        return std::tie(a.stamp, a.worker, a.seq) < std::tie(b.stamp, b.worker, b.seq);
    });
    {
        QFile merged(log);
        if (!merged.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw std::runtime_error("cannot write the log " + log.toStdString());
        merged.write(
            "# stamp(ns)\twriter\twrite\toutcome\taction\tcell[>target]\tmessage\tslots\t"
            "(field\trecno\trequired\tafter)...\n");
        for (const WriteLine& w : lines) merged.write(formatLine(w).toUtf8());
    }

    // What the writers did.
    QMap<QString, int> committed, refusals;
    int commits = 0, refused = 0;
    for (const WriteLine& w : lines) {
        if (w.outcome == WriteLine::Outcome::Commit) {
            ++commits;
            ++committed[w.action];
        } else if (w.outcome == WriteLine::Outcome::Refuse || w.outcome == WriteLine::Outcome::Gone) {
            ++refused;
            ++refusals[w.message.trimmed() +
                       (w.outcome == WriteLine::Outcome::Gone ? u"  (at the move's opening)"_s : QString())];
        }
    }
    QList<double> total, held, waits;
    for (const TimeLine& t : times) {
        total << t.totalUs;
        // Time under the lock is the total less the wait: 1500 us with 600 us waited leaves 900.
        // Writes that never waited are left out of the wait list, so its percentiles describe
        // waiting writes only.
        held << t.totalUs - t.waitUs;
        if (t.waitUs > 0) waits << t.waitUs;
    }
    QStringList byAction;
    for (auto it = committed.begin(); it != committed.end(); ++it) byAction << u"%1 %2"_s.arg(it.key()).arg(it.value());
    out << "written: " << commits << " (" << byAction.join(u", "_s) << ")" << Qt::endl;
    out << "refused: " << refused << Qt::endl;
    QList<std::pair<int, QString>> sortedRefusals;
    for (auto it = refusals.begin(); it != refusals.end(); ++it) sortedRefusals << std::pair{it.value(), it.key()};
    std::sort(sortedRefusals.begin(), sortedRefusals.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [n, message] : sortedRefusals)
        out << QString::number(n).rightJustified(8) << "  " << message << Qt::endl;
    out << "waits: " << waits.size() << " of " << times.size() << " writes waited for another writer's lock";
    if (!waits.isEmpty())
        out << " (wait p50 " << ms(percentile(waits, 0.5)) << ", p99 " << ms(percentile(waits, 0.99)) << ", max "
            << ms(percentile(waits, 1.0)) << ")";
    out << Qt::endl;
    out << "write time, the key to the commit, waits included: p50 " << ms(percentile(total, 0.5)) << ", p99 "
        << ms(percentile(total, 0.99)) << ", max " << ms(percentile(total, 1.0)) << Qt::endl;
    out << "  of it under the write lock:                       p50 " << ms(percentile(held, 0.5)) << ", p99 "
        << ms(percentile(held, 0.99)) << ", max " << ms(percentile(held, 1.0)) << Qt::endl;
    // Writers wait their turns in the order they came: no write waits much
    // longer than a few others' holds.
    if (!waits.isEmpty()) {
        // With a p99 hold of 20 ms the p99 wait may reach 60 ms. The times are in microseconds, so
        // 500000 is the half second. A missed target is only printed and does not turn the result
        // to FAIL.
        const double waitP99 = percentile(waits, 0.99), holdP99 = percentile(held, 0.99);
        const double worst = percentile(waits, 1.0);
        out << "wait p50 " << ms(percentile(waits, 0.5)) << ", p99 " << ms(waitP99) << ", worst " << ms(worst)
            << " beside hold p50 " << ms(percentile(held, 0.5)) << ", p99 " << ms(holdP99) << ": p99 wait / p99 hold "
            << QString::number(waitP99 / holdP99, 'f', 2)
            << " (target at most 3: " << (waitP99 <= 3 * holdP99 ? "met" : "MISSED")
            << "), worst at most 0.5 s: " << (worst <= 500000 ? "met" : "MISSED") << Qt::endl;
    }
    // Refused writes count as work done, and the time includes starting the processes.
    out << "wall time " << QString::number(seconds, 'f', 1) << " s, "
        << QString::number(double(commits + refused) / seconds, 'f', 0) << " writes/s" << Qt::endl;
    for (std::size_t i = 0; i < runs.size(); ++i)
        if (runs[i].killSent)
            out << "killed: writer " << i + 1 << (runs[i].killed ? " with SIGKILL after " : " had ended after ")
                << runs[i].written << " writes, "
                << (runs[i].killInCommit ? "as its next write committed" : "at a random moment") << Qt::endl;
    out << "log: " << QDir::toNativeSeparators(log) << Qt::endl;

    // The data folder as the writers left it.
    openFolder(o.programFolder);
    Database& db = *session().data;
    const QString integrity = integrityCheck(db);
    if (integrity != u"ok"_s) failures << u"integrity_check: "_s + integrity;
    const SlotModel final = readSlots(db);
    const ReplayResult r = replay(start, lines, uncertain, final);
    failures << r.failures;
    QStringList halves;
    // Compared by whole text, which includes the slot contents: a half lesson from before the run
    // that has changed since is reported as new.
    for (const QString& h : halfLessons(final, plan))
        if (!halfBefore.contains(h)) halves << h;
    if (!halves.isEmpty()) {
        failures << u"%1 half lessons, e.g.:"_s.arg(halves.size());
        failures << halves.mid(0, 8);
    }
    // Takes a write transaction of its own, so it belongs after the writers have ended.
    const QStringList sums = summaryDifferences(db);
    if (!sums.isEmpty()) {
        failures << u"%1 summary fields differ from a full rebuild, e.g.:"_s.arg(sums.size());
        failures << sums.mid(0, 8);
    }
    // From here on `db` must not be used; the report below works on copied values.
    resetSession();

    out << "verify: integrity_check " << integrity << "; " << lines.size() << " log lines replayed in commit order";
    if (r.failures.isEmpty()) out << ", the replay equals the " << r.slotsCompared << " stored slots";
    out << "; " << (halves.isEmpty() ? u"no half lesson"_s : u"half lessons"_s) << " among " << lessonsIn(final)
        << " lessons; summaries " << (sums.isEmpty() ? "equal" : "differ from") << " a full rebuild" << Qt::endl;
    // Filled only when a replay matched the data, so a failed replay prints none of these.
    for (const QString& u : r.uncertainOutcomes) out << "  last logged write of a killed writer: " << u << Qt::endl;
    for (const QString& f : failures) out << "  " << f << Qt::endl;
    out << (failures.isEmpty() ? "PASS" : "FAIL") << Qt::endl;
    return failures.isEmpty() ? 0 : 1;
}

}  // namespace ordavia::bench
