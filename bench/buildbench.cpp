#include "bench/buildbench.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <functional>
#include <optional>

#include "bench/statementreplay.h"
#include "printing/engine/report.h"
#include "printing/engine/reportoutput.h"
#include "printing/lists/listscreen.h"
#include "printing/screens/framedfamilies.h"
#include "printing/screens/markpage.h"
#include "printing/screens/printrun.h"
#include "printing/screens/printscreen.h"
#include "printing/totals/totalsbuild.h"
#include "shell/scriptedplatform.h"
#include "store/database.h"
#include "store/session.h"
#include "store/table.h"
#include "store/text.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::bench {

namespace {

double msOf(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

double median(QList<double> v) {
    if (v.isEmpty()) return 0;
    const auto middle = v.begin() + v.size() / 2;
    std::nth_element(v.begin(), middle, v.end());
    return *middle;
}

QString ms(double v) { return QString::number(v, 'f', 2); }

// `work` timed through the screen beside the replay of its statements: a
// warm-up round, a traced round, then `rounds` rounds of each in turn.
// `before` runs untimed ahead of every round. Answers the two medians.
struct Timed {
    double screen = 0, bare = 0;
    qsizetype statements = 0, distinct = 0;
};
Timed timeBeside(const std::function<void()>& before, const std::function<void()>& work, int rounds) {
    StatementReplay replay;
    QList<double> screen, bare;
    for (int round = 0; round < rounds + 2; ++round) {
        before();
        if (round == 1) replay.record();
        QElapsedTimer timer;
        timer.start();
        work();
        const double took = msOf(timer);
        if (round == 1) replay.stop();
        if (round < 2) continue;
        screen << took;
        bare << replay.run();
    }
    return {median(screen), median(bare), replay.statements(), replay.distinct()};
}

// A line of `t`, with its verdict against `target` where one is set.
void line(QTextStream& out, const QString& what, const Timed& t, std::optional<double> target) {
    const double ratio = t.screen / std::max(1e-9, t.bare);
    out << what << ": " << ms(t.screen) << " ms; its " << t.statements << " statements (" << t.distinct
        << " distinct) replayed " << ms(t.bare) << " ms; ratio " << QString::number(ratio, 'f', 2);
    if (target) out << " (at most " << *target << ": " << (ratio <= *target ? "met" : "MISSED") << ")";
    out << Qt::endl;
}

constexpr int kBuildRounds = 21;

// A listing build at the print page's entry: every owner marked, the mark
// page entered (untimed) before each round so that each entry builds.
// Beside it, the build alone as that entry runs it (the earlier rows marked
// deleted, the listing built and written, kept as the table holds it),
// without the page's grid: what the store and the listing's blocks do for
// the build.
void listingBuild(QTextStream& out, const print::PrintFamily& family, totals::Family f) {
    print::PrintScreen screen(family);
    screen.markPage()->markAll(true);
    // Rounds enough for a median that a slow write to the disk does not move.
    const Timed t = timeBeside([&] { screen.enterMarkPage(); }, [&] { screen.enterPrintPage(); }, kBuildRounds);
    line(out, family.code + u" build at the print page's entry"_s, t, 1.5);
    Database& local = *session().local;
    const Timed alone = timeBeside([] {},
                                   [&] { (void)totals::rebuildListing(*session().data, local, f); }, kBuildRounds);
    line(out, family.code + u" build alone (built, written, kept as stored)"_s, alone, 1.5);
}

// One press of a code list's page 2 (page 1 when there is one page) to the
// report it previews; beside it, the press and its report's PDF together
// against the replay and the same PDF.
void listPress(QTextStream& out, const print::lists::ListFamily& family, bool detailed, const QString& pdf) {
    print::lists::ListScreen screen(family);
    if (detailed) {
        if (!screen.detailBox()) return;
        screen.detailBox()->setChecked(true);
    }
    screen.pageSpinner()->setValue(std::min(2, screen.pageSpinner()->maximum()));
    QList<Report> caught;
    print::setReportSink([&caught](const Report& r, print::Destination) { caught << r; });
    const Timed t = timeBeside([&] { caught.clear(); }, [&] { screen.press(); }, 15);
    print::setReportSink({});
    if (caught.isEmpty()) {
        out << family.code << ": the press made no page" << Qt::endl;
        return;
    }
    QList<double> writes;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer timer;
        timer.start();
        writePdf(caught.first(), pdf);
        writes << msOf(timer);
    }
    const double w = median(writes);
    const QString what = family.code + (detailed ? u" detailed"_s : u" short"_s) + u" press of one page"_s;
    // A code list's target is its whole press beside the print benchmark's
    // glyph-run bare; here the press's own work is shown beside its
    // statements, alone and with the same PDF on both sides.
    line(out, what, t, std::nullopt);
    out << "  with its page's PDF (" << ms(w) << " ms) on both sides: ratio "
        << QString::number((t.screen + w) / std::max(1e-9, t.bare + w), 'f', 2) << Qt::endl;
}

}  // namespace

void printBuildTimings(QTextStream& out) {
    ScriptedPlatform::install();
    usedata();
    Table address(*session().data, u"address"_s);
    address.first();
    session().school = alltrim(address.text(u"school"_s));
    out << "medians; each beside the replay of its own statements, in turns" << Qt::endl;
    listingBuild(out, print::frete5(), totals::Family::Frete5);
    listingBuild(out, print::fresubj7(), totals::Family::Fresubj7);
    const QTemporaryDir pdfs;
    for (const auto* family :
         {&print::lists::frete2(), &print::lists::frest2(), &print::lists::frero2(), &print::lists::fresubj()})
        for (bool detailed : {false, true}) listPress(out, *family, detailed, pdfs.filePath(u"list.pdf"_s));
    unusedata();
}

}  // namespace ordavia::bench
