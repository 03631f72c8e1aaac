#include "bench/printbench.h"

#include <QDir>
#include <QFont>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QTextStream>
#include <chrono>

#include "printing/combined/combined.h"
#include "printing/engine/reportoutput.h"
#include "printing/screens/markpage.h"
#include "printing/screens/onebyone.h"
#include "printing/screens/printrun.h"
#include "printing/screens/printscreen.h"
#include "shell/scriptedplatform.h"
#include "store/database.h"
#include "store/schema.h"
#include "store/session.h"
#include "store/table.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::bench {

namespace {

// Marks every live owner, as "เพิ่ม # หมด" does, and answers them in order.
QVector<int> markAll(Database& data, const print::PrintFamily& family) {
    QVector<int> owners;
    WriteTransaction w(data);
    Table t(data, ownerTable(family.owner), family.order);
    for (bool more = t.first(); more; more = t.next()) {
        t.set(family.markField, u"#"_s);
        if (t.dirty()) t.write();
        owners << t.recno();
    }
    w.commit();
    return owners;
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The same texts and pictures as `report`'s pages, drawn straight with a
// QPdfWriter: what the engine's work is measured against.
double bareSeconds(const Report& report, const QString& file) {
    const QList<DumpItem> items = report.dumpItems();
    const auto start = std::chrono::steady_clock::now();
    QPdfWriter pdf(file);
    pdf.setPageLayout(report.layout().pageLayout());
    pdf.setResolution(1200);
    QPainter p(&pdf);
    const double dots = 1200 / 25.4;
    int page = 1;
    for (const DumpItem& item : items) {
        while (item.page > page) {
            pdf.newPage();
            ++page;
        }
        if (item.font == u"image"_s) continue;
        QStringList parts = item.font.split(u' ');
        const bool bold = parts.last() == u"bold"_s;
        if (bold) parts.removeLast();
        const double size = parts.takeLast().toDouble();
        QFont font(parts.join(u' '));
        font.setPointSizeF(size);
        font.setBold(bold);
        p.setFont(font);
        p.drawText(QPointF(item.mm.x() * dots, item.mm.y() * dots + size * 1200 / 72), item.text);
    }
    p.end();
    return secondsSince(start);
}

// frest3 through its own screen and press: every class group marked, 14
// periods, the look-up on, presses to the end, the pages into one PDF.
void combinedTimings(QTextStream& out, const QString& pdfFolder) {
    print::PrintScreen screen(print::frest3());
    screen.markPage()->markAll(true);
    screen.enterPrintPage();
    print::PageValues v = screen.values();
    v.layout = 6;
    v.pre = 1;
    v.emblem = 1;
    screen.setValues(v);
    QList<Report> presses;
    print::setReportSink([&presses](const Report& r, print::Destination) { presses << r; });
    const auto start = std::chrono::steady_clock::now();
    int pressCount = 0;
    while (screen.previewButton()->isEnabled() && screen.press(print::Destination::Preview) > 0) ++pressCount;
    print::setReportSink({});
    if (presses.isEmpty()) return;
    ReportData all{{}, presses.first().data().dta, presses.first().data().values, {}};
    for (const Report& r : std::as_const(presses)) all.rows << r.data().rows;
    const Report report(presses.first().layout(), std::move(all));
    const double pressSeconds = secondsSince(start);
    const QString file = QDir(pdfFolder).filePath(u"frest3.pdf"_s);
    writePdf(report, file);
    const double seconds = secondsSince(start);
    out << "  presses " << QString::number(pressSeconds * 1000, 'f', 1) << " ms, the PDF "
        << QString::number((seconds - pressSeconds) * 1000, 'f', 1) << " ms" << Qt::endl;
    const double bare = bareSeconds(report, QDir(pdfFolder).filePath(u"bare.pdf"_s));
    const int pages = report.pageCount();
    out << "frest3 (res14, look-up on): " << screen.owners().size() << " class groups, " << pressCount << " presses, "
        << pages << " pages, " << QString::number(seconds, 'f', 3) << " s, "
        << QString::number(seconds * 1000 / std::max(1, pages), 'f', 2) << " ms a page (at most 7); a bare QPdfWriter "
        << QString::number(bare * 1000 / std::max(1, pages), 'f', 2) << " ms a page, ratio "
        << QString::number(seconds / std::max(1e-9, bare), 'f', 2) << " (at most 1.2)" << Qt::endl;

    // T_SUM: every teacher marked, 7 days of 14 periods.
    print::PrintScreen teachers(print::frete3());
    teachers.markPage()->markAll(true);
    teachers.enterPrintPage();
    print::PageValues tv = teachers.values();
    tv.layout = 6;
    teachers.setValues(tv);
    // The export's questions answered as a user would: OK, then 7 days.
    ScriptedPlatform::install().answer(Answer::Ok).answer(Answer::Cancel);
    const auto exportStart = std::chrono::steady_clock::now();
    teachers.exportSheet();
    const double exportSeconds = secondsSince(exportStart);
    out << "T_SUM (7 days of 14 periods): " << teachers.owners().size() << " teachers, "
        << QString::number(exportSeconds, 'f', 3) << " s (at most 0.5)" << Qt::endl;
}

}  // namespace

void printPrintTimings(QTextStream& out, const QString& pdfFolder) {
    Database& data = *session().data;
    Table option(data, u"option"_s);
    option.first();
    print::PageValues v;
    v.layout = 2;
    v.count = 999;
    v.pre = 1;
    v.emblem = 1;
    int allPages = 0;
    double allSeconds = 0;
    struct Run {
        const print::PrintFamily* family;
        int page;  // 0 without summary, 1 with
    };
    const QList<Run> runs{{&print::frete1(), 0},
                          {&print::frest1(), 0},
                          {&print::frero1(), 0},
                          {&print::frete1(), 1},
                          {&print::frest1(), 1}};
    for (const Run& run : runs) {
        const print::PrintFamily* family = run.family;
        const print::PrintPage& page = family->pages[run.page];
        if (run.page == 1 && run.family == &print::frete1()) {
            out << "all without summary: " << allPages << " pages, " << QString::number(allSeconds, 'f', 3) << " s, "
                << QString::number(allSeconds * 1000 / std::max(1, allPages), 'f', 2) << " ms a page" << Qt::endl;
            allPages = 0;
            allSeconds = 0;
        }
        const QVector<int> owners = markAll(data, *family);
        const auto start = std::chrono::steady_clock::now();
        // What one press does: the parameters, the names for the cells, the run.
        print::PressJob job = print::pressJob(v, v.emblem, option.row(), session().school, {});
        job.layout = page.layouts.first();  // rep8 without summary is choice 2, repn8 with is choice 1
        if (run.page == 0) job.layout = page.layouts[1];
        job.summary = page.summary;
        if (page.summary) {
            job.dta.insert(10, 1);
            job.dta.insert(19, page.dta19);
        }
        const print::TeacherNames names(data, true);
        const print::PrintContext c{print::titleContext(option.row(), session().school, v.style, true), &names};
        qsizetype pos = 0;
        const QString file = QDir(pdfFolder).filePath(family->code + QString::number(run.page) + u".pdf"_s);
        const int pages = print::printRun(data, tableDef(ownerTable(family->owner)), owners, pos, job,
                                          [&](const Record& r) {
                                              print::OwnerPrint p = family->read(r, c);
                                              if (page.summary) p.summary = family->summary(r, c);
                                              return p;
                                          },
                                          {print::Destination::Pdf, file, nullptr, {}});
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        allPages += pages;
        allSeconds += seconds;
        out << family->code << (page.summary ? " with summary (" : " (") << job.layout.report << "): " << owners.size()
            << " owners, " << pages << " pages, " << QString::number(seconds, 'f', 3) << " s, "
            << QString::number(seconds * 1000 / std::max(1, pages), 'f', 2) << " ms a page" << Qt::endl;
    }
    out << "all with summary: " << allPages << " pages, " << QString::number(allSeconds, 'f', 3) << " s, "
        << QString::number(allSeconds * 1000 / std::max(1, allPages), 'f', 2) << " ms a page" << Qt::endl;
    combinedTimings(out, pdfFolder);
}

}  // namespace ordavia::bench
