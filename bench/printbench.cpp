#include "bench/printbench.h"

#include <QDir>
#include <QTextStream>
#include <chrono>

#include "printing/screens/onebyone.h"
#include "printing/screens/printrun.h"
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
}

}  // namespace ordavia::bench
