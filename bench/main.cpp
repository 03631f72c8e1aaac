// ordavia-bench generate|rebuild|timings|newterm|stress|print|startup PROGRAM_FOLDER [options]
// Run by hand: fills a program folder's data with a generated school,
// measures the store's summary rebuilds and lesson writes on it, and puts
// concurrent lesson writers on it.

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTextStream>
#include <chrono>
#include <memory>

#include "bench/buildbench.h"
#include "bench/newterm.h"
#include "bench/printbench.h"
#include "bench/school.h"
#include "bench/startupbench.h"
#include "bench/stress.h"
#include "bench/stressworker.h"
#include "bench/timings.h"
#include "store/database.h"
#include "store/session.h"
#include "store/storeerror.h"
#include "store/summary.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Puts both databases into the session, the folder's own first and then the one in its DATA
// subfolder. The commands that work on session() in this process need this call first; stress,
// stress-worker and startup are handed the folder's path instead.
void openFolder(const QString& programFolder) {
    ordavia::openLocal(programFolder);
    ordavia::openData(QDir(programFolder).filePath(u"DATA"_s));
}

// Plans the whole school in memory first, then writes it, so the write transaction is not held
// open during the planning. The exclusive hold is asked for before either, and a refusal throws
// with nothing planned or written. The result is always 0; main leaves it unread and learns of a
// failure by the exception.
int generate(QTextStream& out, std::uint32_t seed, int scale) {
    using namespace ordavia;
    // Replacing every master is a whole-data job: no one else may have the folder open.
    if (!session().hold->tryExclusive())
        throw StoreError(StoreError::TableInUse, u"another program has the data folder open"_s);
    // The clock starts ahead of the planning, so the seconds printed cover planning, writing,
    // getsrup and the commit, but not the wait for the hold.
    const auto start = std::chrono::steady_clock::now();
    const bench::School school = bench::planSchool(seed, scale);
    {
        // The school's rows and what getsrup derives from them go in with one commit, so other
        // readers do not meet new masters beside old summaries.
        WriteTransaction w(*session().data);
        bench::writeSchool(*session().data, school);
        getsrup();
        w.commit();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Indexed by kind: 1 to 6 are the locks and 7 the lessons, which is why 7 is printed ahead of
    // the others.
    const auto& e = school.entries;
    out << "seed " << seed << ", scale " << scale << ": " << school.teachers.size() << " teachers, "
        << school.classes.size() << " class groups, " << school.rooms.size() << " rooms, " << school.subjects.size()
        << " subject codes, " << e[7] << " lessons; locks by kind 1-6: " << e[1] << ", " << e[2] << ", " << e[3] << ", "
        << e[4] << ", " << e[5] << ", " << e[6] << "; summaries rebuilt; " << QString::number(seconds, 'f', 2) << " s"
        << Qt::endl;
    return 0;
}

// Clears `ok` on a bad value and never sets it, so one flag can gather the verdict of many calls
// and must start out true. The number comes back even when it is refused (text that is no number
// gives 0), so callers test `ok` before using it. With `least` 2, "2" passes, while "1" and "x"
// clear the flag.
int wholeNumber(const QCommandLineParser& parser, const QCommandLineOption& option, int least, bool& ok) {
    bool good = false;
    const int n = parser.value(option).toInt(&good);
    if (!good || n < least) ok = false;
    return n;
}

}  // namespace

// Answers 2 for a bad command line, 1 when a command throws, and otherwise 0 or the code runStress
// gives. The command word is read from argv before the parser exists, because the kind of
// application object depends on it and the parser needs that object.
int main(int argc, char** argv) {
    // The print and build timings press the print screens, which takes a
    // widget application (offscreen unless a platform is named).
    const bool painting = argc > 1 && (QByteArray(argv[1]) == "print" || QByteArray(argv[1]) == "builds");
    // Qt reads this variable while the QApplication is constructed, so it must be set before that.
    // A platform the user has named is kept.
    if (painting && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QCoreApplication> application =
        painting ? std::make_unique<QApplication>(argc, argv) : std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication& app = *application;
    QCommandLineParser parser;
    parser.setApplicationDescription(
        u"Generates a school into an Ordavia program folder, times the store on it and stresses it with "
        u"concurrent lesson writers."_s);
    parser.addHelpOption();
    parser.addPositionalArgument(u"command"_s, u"generate, rebuild, timings, newterm, stress, print or startup"_s);
    parser.addPositionalArgument(u"PROGRAM_FOLDER"_s, u"a folder installed by ordavia-setup"_s);
    const QCommandLineOption seedOption(u"seed"_s, u"generate: the school's seed; stress: the writers' (default 1)"_s,
                                        u"N"_s, u"1"_s);
    const QCommandLineOption scaleOption(
        u"scale"_s, u"generate: a school N times as large, N campuses of it (default 1, at most 8)"_s, u"N"_s, u"1"_s);
    // Has no default value here because the default depends on the command; it is chosen where
    // `repeat` is read.
    const QCommandLineOption repeatOption(
        u"repeat"_s, u"timings: lesson writes timed of each sort (default 200); startup: starts of each (default 20)"_s,
        u"N"_s);
    const QCommandLineOption onlyOption(
        u"only"_s, u"timings: only figure a, b or c; print: only one family group (onebyone, combined, small, lists, totals, "
          "free, sheets; for profiling)"_s,
        u"FIGURE"_s);
    const QCommandLineOption writersOption(u"writers"_s, u"stress: writer processes (default 8)"_s, u"N"_s, u"8"_s);
    const QCommandLineOption opsOption(u"ops"_s, u"stress: writes of each writer (default 500)"_s, u"M"_s, u"500"_s);
    const QCommandLineOption hotOption(u"hot"_s, u"stress: crowd the writers onto a few owners and periods"_s);
    const QCommandLineOption killOption(u"kill"_s, u"stress: writers killed (SIGKILL) at random moments (default 0)"_s,
                                        u"K"_s, u"0"_s);
    const QCommandLineOption pauseOption(
        u"pause"_s, u"stress: a writer's mean pause between two writes, as a user's between two clicks (default 0)"_s,
        u"MS"_s, u"0"_s);
    const QCommandLineOption logOption(u"log"_s, u"stress: the merged log of every write, in commit order"_s,
                                       u"FILE"_s);
    // The writer processes that stress starts: this program again.
    QCommandLineOption workerOption(u"worker"_s, u"stress writer number"_s, u"I"_s, u"0"_s);
    QCommandLineOption partOption(u"part"_s, u"stress writer's own log"_s, u"FILE"_s);
    // stress passes these two to the processes it starts; a user has no need of them.
    workerOption.setFlags(QCommandLineOption::HiddenFromHelp);
    partOption.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOptions({seedOption, scaleOption, repeatOption, onlyOption, writersOption, opsOption, hotOption,
                       killOption, pauseOption, logOption, workerOption, partOption});
    // Ends the process itself on --help or an unknown option, so the code below sees only options
    // that were parsed.
    parser.process(app);
    const QStringList args = parser.positionalArguments();
    const QStringList commands{u"generate"_s,      u"rebuild"_s, u"timings"_s, u"newterm"_s, u"stress"_s,
                               u"stress-worker"_s, u"print"_s,   u"startup"_s, u"builds"_s};
    // showHelp does not return, so from here on args[0] is one of the listed commands and args[1]
    // exists.
    if (args.size() != 2 || !commands.contains(args[0])) parser.showHelp(2);
    bool seedOk = false;
    // toUInt refuses a negative number, while 0 is a valid seed.
    const uint seed = parser.value(seedOption).toUInt(&seedOk);
    bool ok = seedOk;
    const bool startup = args[0] == u"startup"_s;
    // Every number is checked whatever the command, so a bad --writers stops a timings run too.
    // Without --repeat, startup gets 20 and any other command 200.
    const int repeat = parser.isSet(repeatOption) ? wholeNumber(parser, repeatOption, 2, ok) : startup ? 20 : 200;
    const int scale = wholeNumber(parser, scaleOption, 1, ok);
    const int writers = wholeNumber(parser, writersOption, 1, ok);
    const int ops = wholeNumber(parser, opsOption, 1, ok);
    const int kill = wholeNumber(parser, killOption, 0, ok);
    const int pause = wholeNumber(parser, pauseOption, 0, ok);
    const int worker = wholeNumber(parser, workerOption, 0, ok);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QString only = parser.value(onlyOption);
    const bool printing = args[0] == u"print"_s;
    const bool onlyOk =
        only.isEmpty() || (printing ? ordavia::bench::printGroups().contains(only) : only == u"a"_s || only == u"b"_s || only == u"c"_s);
    // wholeNumber knows only a lower bound, so the upper limits are tested here: with 8 writers,
    // --kill 8 passes and --kill 9 ends with 2.
    if (!ok || !onlyOk || kill > writers || scale > 8) {
        err << "ordavia-bench: --seed takes a whole number, --repeat one of at least 2, --writers and --ops one of "
               "at least 1, --kill one of at most --writers, --scale 1 to 8, --only a, b or c (print: a family group)"
            << Qt::endl;
        return 2;
    }

    int code = 0;
    try {
        if (args[0] == u"stress"_s) {
            // The braces fill the options by position, so this order must follow the order of the
            // struct's fields. This is the one command whose result becomes the exit code.
            code = ordavia::bench::runStress(
                out, {args[1], writers, ops, seed, parser.isSet(hotOption), kill, pause, parser.value(logOption)});
        } else if (startup) {
            ordavia::bench::printStartupTimings(out, args[1], repeat);
        } else if (args[0] == u"stress-worker"_s) {
            // A worker takes its own number and log file where stress takes the writer count and
            // the merged log, and it gets no kill count.
            ordavia::bench::runStressWorker(
                {args[1], worker, ops, seed, parser.isSet(hotOption), pause, parser.value(partOption)});
        } else {
            // The commands from here on share the session opened in this process. The last branch
            // needs no test of its own: the command list leaves only timings for it.
            openFolder(args[1]);
            if (args[0] == u"generate"_s)
                generate(out, seed, scale);
            else if (args[0] == u"print"_s) {
                // The folder and the PDFs in it are removed at the end of this block, after the
                // timings are done.
                const QTemporaryDir pdfs;
                ordavia::bench::printPrintTimings(out, pdfs.path(), only);
            } else if (args[0] == u"builds"_s)
                ordavia::bench::printBuildTimings(out);
            else if (args[0] == u"rebuild"_s)
                ordavia::bench::printRebuild(out);
            else if (args[0] == u"newterm"_s)
                ordavia::bench::printNewTerm(out);
            else
                ordavia::bench::printTimings(out, repeat, only.isEmpty() ? 0 : char(only[0].unicode()));
        }
    } catch (const ordavia::StoreError& e) {
        // A store failure carries a code, printed beside its message; other exceptions have only
        // their text.
        err << "ordavia-bench: " << e.message() << " (" << e.code() << ")" << Qt::endl;
        ordavia::resetSession();
        return 1;
    } catch (const std::exception& e) {
        err << "ordavia-bench: " << e.what() << Qt::endl;
        ordavia::resetSession();
        return 1;
    }
    // The session is let go on the failing paths as well as here, each time while the application
    // object still exists.
    ordavia::resetSession();
    return code;
}
