#include "bench/printbench.h"

#include <QDir>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <QSaveFile>
#include <QTextStream>
#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "printing/engine/report.h"
#include "printing/engine/reportoutput.h"
#include "printing/screens/markpage.h"
#include "printing/screens/onebyone.h"
#include "printing/screens/printrun.h"
#include "printing/screens/printscreen.h"
#include "shell/scriptedplatform.h"
#include "store/database.h"
#include "store/session.h"
#include "store/table.h"
#include "store/text.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::bench {

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(QList<double> v) {
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v[v.size() / 2];
}

// The pages of a report as pictures: every drawing call the engine makes
// on each page, recorded to be played again.
QList<QPicture> recordedPages(const Report& report) {
    QList<QPicture> pages;
    for (int page = 0; page < report.pageCount(); ++page) {
        QPicture picture;
        if (!report.paintPage(picture, page)) throw std::runtime_error("a page could not be recorded");
        pages << picture;
    }
    return pages;
}

// The bare writer: a QPdfWriter set as the engine sets its own (page
// layout, title, creator, a file saved whole), playing the recorded drawing
// calls of every page and nothing else.
void bareWrite(const Report& report, QList<QPicture>& pages, const QString& path) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) throw std::runtime_error("cannot create the bare PDF");
    {
        QPdfWriter writer(&file);
        writer.setPageLayout(report.layout().pageLayout());
        writer.setTitle(report.layout().name());
        writer.setCreator(u"Ordavia"_s);
        QPainter p(&writer);
        for (qsizetype i = 0; i < pages.size(); ++i) {
            if (i > 0) writer.newPage();
            // The pictures were painted at their own resolution: the same
            // page, scaled to the writer's.
            p.save();
            p.scale(double(writer.logicalDpiX()) / pages[i].logicalDpiX(),
                    double(writer.logicalDpiY()) / pages[i].logicalDpiY());
            pages[i].play(&p);
            p.restore();
        }
        p.end();
    }
    if (!file.commit()) throw std::runtime_error("cannot write the bare PDF");
}

}  // namespace

void printPrintTimings(QTextStream& out, const QString& pdfFolder) {
    using namespace print;
    ScriptedPlatform::install();
    usedata();
    // The school's name prints in every title, as after a sign-in.
    Table address(*session().data, u"address"_s);
    address.first();
    session().school = alltrim(address.text(u"school"_s));
    out << "school \"" << session().school << "\"; one run of each press; the machine's load counts alike for all"
        << Qt::endl;

    struct Run {
        const PrintFamily* family;
        int page;  // the print page: 0 without summary, 1 with
    };
    const QList<Run> runs{{&frete1(), 0}, {&frest1(), 0}, {&frero1(), 0}, {&frete1(), 1}, {&frest1(), 1}};
    double allPress = 0, allEngine = 0, allBare = 0;
    int allPages = 0;
    for (const Run& run : runs) {
        const PrintFamily& family = *run.family;
        PrintScreen screen(family);
        screen.markPage()->markAll(true);
        const QString file = QDir(pdfFolder).filePath(family.code + QString::number(run.page) + u".pdf"_s);
        // One press of every marked owner into one PDF, as the screen's
        // print button makes it with the printer choice on a PDF file.
        auto press = [&] {
            screen.enterMarkPage();
            screen.enterPrintPage(run.page);
            PageValues v = screen.values();
            v.layout = run.page == 0 ? 2 : 1;  // rep8 without summary, repn8 with
            v.count = 999;
            v.pre = 1;
            v.emblem = 1;
            screen.setValues(v);
            return screen.press(Destination::Pdf, file);
        };
        // The press's report, caught once untimed, and its pages recorded.
        QList<Report> caught;
        setReportSink([&](const Report& r, Destination) { caught << r; });
        press();
        setReportSink({});
        if (caught.size() != 1) throw std::runtime_error("a press to PDF made other than one report");
        const Report& report = caught.first();
        QList<QPicture> pictures = recordedPages(report);

        // The whole press, the engine alone and the bare writer take turns.
        QList<double> whole, engine, bare;
        int pages = 0;
        for (int round = 0; round < 3; ++round) {
            auto start = Clock::now();
            pages = press();
            whole << msSince(start);
            start = Clock::now();
            writePdf(report, file);
            engine << msSince(start);
            start = Clock::now();
            bareWrite(report, pictures, file + u".bare.pdf"_s);
            bare << msSince(start);
        }
        if (pages != report.pageCount()) throw std::runtime_error("the presses made other numbers of pages");
        const double w = median(whole) / pages, e = median(engine) / pages, b = median(bare) / pages;
        out << family.code << (run.page ? " with summary (" : " (") << report.layout().name() << "): " << pages
            << " pages; ms a page: whole press " << QString::number(w, 'f', 2) << ", engine only "
            << QString::number(e, 'f', 2) << ", bare QPdfWriter " << QString::number(b, 'f', 2) << "; ratios "
            << QString::number(e / b, 'f', 2) << " and " << QString::number(w / b, 'f', 2) << Qt::endl;
        allPress += median(whole);
        allEngine += median(engine);
        allBare += median(bare);
        allPages += pages;
    }
    const double w = allPress / allPages, e = allEngine / allPages, b = allBare / allPages;
    out << "all " << allPages << " pages, ms a page: whole press " << QString::number(w, 'f', 2) << ", engine only "
        << QString::number(e, 'f', 2) << ", bare QPdfWriter replaying the engine's drawing calls "
        << QString::number(b, 'f', 2) << Qt::endl;
    out << "ratio engine only / bare: " << QString::number(e / b, 'f', 2)
        << " (target at most 1.15: " << (e <= 1.15 * b ? "met" : "MISSED") << ")" << Qt::endl;
    out << "ratio whole press / bare: " << QString::number(w / b, 'f', 2)
        << " (target at most 1.4: " << (w <= 1.4 * b ? "met" : "MISSED") << ")" << Qt::endl;
    unusedata();
}

}  // namespace ordavia::bench
