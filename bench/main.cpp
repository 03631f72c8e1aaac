// ordavia-bench generate|rebuild|timings PROGRAM_FOLDER [--seed N] [--repeat N] [--only a|b|c]
// Run by hand: fills a program folder's data with a generated school, and
// measures the store's summary rebuilds and lesson writes on it.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QTextStream>
#include <chrono>

#include "bench/school.h"
#include "bench/timings.h"
#include "store/database.h"
#include "store/session.h"
#include "store/storeerror.h"
#include "store/summary.h"

using namespace Qt::Literals::StringLiterals;

namespace {

void openFolder(const QString& programFolder) {
    ordavia::openLocal(programFolder);
    ordavia::openData(QDir(programFolder).filePath(u"DATA"_s));
}

int generate(QTextStream& out, std::uint32_t seed) {
    using namespace ordavia;
    // Replacing every master is a whole-data job: no one else may have the folder open.
    if (!session().hold->tryExclusive())
        throw StoreError(StoreError::TableInUse, u"another program has the data folder open"_s);
    const auto start = std::chrono::steady_clock::now();
    const bench::School school = bench::planSchool(seed);
    {
        WriteTransaction w(*session().data);
        bench::writeSchool(*session().data, school);
        getsrup();
        w.commit();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const auto& e = school.entries;
    out << "seed " << seed << ": " << school.teachers.size() << " teachers, " << school.classes.size()
        << " class groups, " << school.rooms.size() << " rooms, " << school.subjects.size() << " subject codes, "
        << e[7] << " lessons; locks by kind 1-6: " << e[1] << ", " << e[2] << ", " << e[3] << ", " << e[4] << ", "
        << e[5] << ", " << e[6] << "; summaries rebuilt; " << QString::number(seconds, 'f', 2) << " s" << Qt::endl;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(u"Generates a school into an Ordavia program folder and times the store on it."_s);
    parser.addHelpOption();
    parser.addPositionalArgument(u"command"_s, u"generate, rebuild or timings"_s);
    parser.addPositionalArgument(u"PROGRAM_FOLDER"_s, u"a folder installed by ordavia-setup"_s);
    const QCommandLineOption seedOption(u"seed"_s, u"generate: the school's seed (default 1)"_s, u"N"_s, u"1"_s);
    const QCommandLineOption repeatOption(u"repeat"_s, u"timings: lesson writes timed of each sort (default 200)"_s,
                                          u"N"_s, u"200"_s);
    const QCommandLineOption onlyOption(u"only"_s, u"timings: only figure a, b or c (for profiling)"_s, u"FIGURE"_s);
    parser.addOptions({seedOption, repeatOption, onlyOption});
    parser.process(app);
    const QStringList args = parser.positionalArguments();
    const QStringList commands{u"generate"_s, u"rebuild"_s, u"timings"_s};
    if (args.size() != 2 || !commands.contains(args[0])) parser.showHelp(2);
    bool seedOk = false;
    bool repeatOk = false;
    const uint seed = parser.value(seedOption).toUInt(&seedOk);
    const int repeat = parser.value(repeatOption).toInt(&repeatOk);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QString only = parser.value(onlyOption);
    if (!seedOk || !repeatOk || repeat < 2 || !(only.isEmpty() || only == u"a"_s || only == u"b"_s || only == u"c"_s)) {
        err << "ordavia-bench: --seed takes a whole number, --repeat one of at least 2, --only a, b or c" << Qt::endl;
        return 2;
    }

    try {
        openFolder(args[1]);
        if (args[0] == u"generate"_s)
            generate(out, seed);
        else if (args[0] == u"rebuild"_s)
            ordavia::bench::printRebuild(out);
        else
            ordavia::bench::printTimings(out, repeat, only.isEmpty() ? 0 : char(only[0].unicode()));
    } catch (const ordavia::StoreError& e) {
        err << "ordavia-bench: " << e.message() << " (" << e.code() << ")" << Qt::endl;
        ordavia::resetSession();
        return 1;
    } catch (const std::exception& e) {
        err << "ordavia-bench: " << e.what() << Qt::endl;
        ordavia::resetSession();
        return 1;
    }
    ordavia::resetSession();
    return 0;
}
