/*
 * Measures the time from launch to the first painted window for the program and for a bare Qt
 * window, and prints both with their ratio. Each is started once untimed and once for a picture,
 * then the timed starts follow. Every start goes through one helper, which reads the window's size
 * and paint time from a line the child writes to standard error. Both children get the same
 * argument and offscreen desktop, and failures are thrown as std::runtime_error.
 */
#include "bench/startupbench.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <chrono>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace ordavia::bench {

namespace {

struct Start {
    double ms = 0;
    int width = 0, height = 0;
};

// Takes its own copy, so sorting leaves the caller's order alone. For an even count it gives the
// upper of the two middle values: 90, 100, 110 and 120 ms give 110. No values give 0.
double median(QList<double> v) {
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v[v.size() / 2];
}

// A program built beside this one: in the same folder when installed, in its
// own folder of the build tree otherwise.
QString builtProgram(const QString& name, const QString& buildFolder) {
    const QDir here(QCoreApplication::applicationDirPath());
    for (const QString& candidate : {here.filePath(name), here.filePath(u"../"_s + buildFolder + u'/' + name)})
        if (QFileInfo(candidate).isExecutable()) return QFileInfo(candidate).canonicalFilePath();
    throw std::runtime_error((u"no "_s + name + u" beside ordavia-bench"_s).toStdString());
}

// Launches `program` and waits for the probe's line: the time from the
// launch to the first window's paint, as the same monotonic clock reads it.
Start startOnce(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment) {
    QProcess process;
    process.setProcessEnvironment(environment);
    // Standard output is dropped; the probe's line comes on standard error, which stays readable
    // below.
    process.setStandardOutputFile(QProcess::nullDevice());
    // Read before start(), so the cost of creating the process counts too.
    const auto launched = std::chrono::steady_clock::now();
    process.start(program, arguments);
    if (!process.waitForFinished(60000)) {
        process.kill();
        // Lets the killed child end before the throw destroys the QProcess.
        process.waitForFinished();
        throw std::runtime_error((program + u" showed no window within a minute"_s).toStdString());
    }
    static const QRegularExpression probe(u"first window (\\d+)x(\\d+) at (\\d+)"_s);
    const QString err = QString::fromLocal8Bit(process.readAllStandardError());
    const QRegularExpressionMatch m = probe.match(err);
    if (!m.hasMatch())
        throw std::runtime_error((program + u" ended without showing its window: "_s + err.left(400)).toStdString());
    // The child's number is nanoseconds on its own steady_clock, so the difference has a meaning
    // only where processes share that clock, as on Linux. Launched at 5,000,000,000 and painted at
    // 5,180,000,000 gives 180 ms.
    const auto painted = std::chrono::steady_clock::time_point(std::chrono::nanoseconds(m.captured(3).toLongLong()));
    return {std::chrono::duration<double, std::milli>(painted - launched).count(), m.captured(1).toInt(),
            m.captured(2).toInt()};
}

// How the two first windows' pictures compare: "the same picture", or how
// many pixels differ.
QString comparedPictures(const QString& one, const QString& other) {
    // One common format lets equal colours compare equal however each file was stored. A picture
    // that cannot be loaded is a null image and stays null.
    const QImage a = QImage(one).convertToFormat(QImage::Format_ARGB32);
    const QImage b = QImage(other).convertToFormat(QImage::Format_ARGB32);
    if (a.isNull() || b.isNull()) return u"no picture to compare"_s;
    if (a.size() != b.size()) return u"pictures of different sizes"_s;
    qsizetype differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) differing += a.pixel(x, y) != b.pixel(x, y);
    return differing == 0 ? u"the same picture"_s : QString::number(differing) + u" pixels differ"_s;
}

}  // namespace

// Needs at least one run, as the fastest time is read from a list that must not be empty.
void printStartupTimings(QTextStream& out, const QString& programFolder, int runs) {
    const QString program = builtProgram(u"ordavia"_s, u"app"_s);
    const QString bare = builtProgram(u"ordavia-bench-window"_s, u"bench"_s);
    const QTemporaryDir dir;
    QFile config(dir.filePath(u"desktop.json"_s));
    if (!dir.isValid() || !config.open(QIODevice::WriteOnly))
        throw std::runtime_error("no temporary folder for the desktop's description");
    config.write(R"({"screens": [{"name": "desktop", "x": 0, "y": 0, "width": 1920, "height": 1080}]})");
    // Closed so that the text is written out before a child reads it. The folder has to last
    // through every start, because dir's destructor removes it.
    config.close();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen:configfile="_s + config.fileName());
    environment.insert(u"ORDAVIA_QUIT_AT_FIRST_WINDOW"_s, u"1"_s);
    const QStringList programArguments{QDir(programFolder).absolutePath()};

    // One start of each untimed, so that both find their files in the cache.
    const Start first = startOnce(program, programArguments, environment);
    const QStringList bareArguments = programArguments;
    startOnce(bare, bareArguments, environment);
    // What each painted, taken once outside the timed starts.
    QProcessEnvironment pictured = environment;
    // Set in a copy, so the timed starts are not asked for a picture.
    pictured.insert(u"ORDAVIA_FIRST_WINDOW_PICTURE"_s, dir.filePath(u"program.png"_s));
    startOnce(program, programArguments, pictured);
    pictured.insert(u"ORDAVIA_FIRST_WINDOW_PICTURE"_s, dir.filePath(u"bare.png"_s));
    startOnce(bare, bareArguments, pictured);
    const QString compared = comparedPictures(dir.filePath(u"program.png"_s), dir.filePath(u"bare.png"_s));
    QList<double> own, plain;
    // Taken in turns, so that a slow spell of the machine tends to fall on both programs.
    for (int run = 0; run < runs; ++run) {
        own << startOnce(program, programArguments, environment).ms;
        plain << startOnce(bare, bareArguments, environment).ms;
    }
    const double a = median(own), b = median(plain);
    out << "start-up to the first window (offscreen, a 1920x1080 desktop, median of " << runs << "): the program "
        << QString::number(a, 'f', 1) << " ms (fastest "
        << QString::number(*std::min_element(own.begin(), own.end()), 'f', 1)
        << "), a bare Qt window doing what the program's first window needs (its place, size and picture read from "
           "local.db through SQLite's C API, a QMainWindow of "
        << first.width << "x" << first.height
        << " with its empty status bar painted: no menu, toolbar or text before sign-in; " << compared << ") "
        << QString::number(b, 'f', 1) << " ms (fastest "
        << QString::number(*std::min_element(plain.begin(), plain.end()), 'f', 1) << "); ratio "
        << QString::number(a / b, 'f', 2) << Qt::endl;
}

}  // namespace ordavia::bench
