#include "printing/screens/printrun.h"

#include "printing/engine/reportoutput.h"
#include "store/database.h"
#include "store/schema.h"
#include "store/table.h"
#include "store/text.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::print {

namespace {

ReportSink& sink() {
    static ReportSink s;
    return s;
}

}  // namespace

void sendReport(const Report& report, const RunTarget& target) {
    if (sink()) {
        sink()(report, target.where);
        return;
    }
    switch (target.where) {
        case Destination::Preview:
            previewReport(report, target.parent);
            break;
        case Destination::Printer:
            printReport(report, PrintOptions{{}, false, target.parent, {}});
            break;
        case Destination::Pdf:
            writePdf(report, target.pdfFile);
            break;
    }
}

void setReportSink(ReportSink s) { sink() = std::move(s); }

PressJob pressJob(const PageValues& v, int emblem, const Record& option, const QString& school,
                  const QString& imagepp1) {
    PressJob job;
    job.layout = layoutChoice(v.layout);
    job.count = v.count;
    job.dta = {{2, emblem}, {3, v.title},    {4, v.line1}, {5, v.line2}, {6, v.line3},
               {7, v.note}, {8, v.noteSize}, {9, v.half},  {20, v.style}};
    job.values = reportRow(option);
    job.values.insert(u"school"_s, school);
    job.emblemFile = alltrim(imagepp1);
    return job;
}

Record blankPageRow() {
    Record row(&tableDef(u"prtable1"_s));
    for (const Field& f : row.def()->fields) row.set(f.name, f.blank());
    return row;
}

void putTimetable(Record& row, QChar place, const OwnerPrint& owner) {
    const QString p(place);
    row.set(p + u'1', owner.titles[0]);
    row.set(p + u"11"_s, owner.titles[1]);
    row.set(p + u"12"_s, owner.titles[2]);
    row.set(p + u'2', owner.note);
    for (int i = 0; i < kSlotCount; ++i) row.set(p + dayPeriodCode(i / 14 + 1, i % 14 + 1), owner.cells[size_t(i)]);
    if (owner.summary) putSummary(row, place, *owner.summary);
}

int printRun(Database& data, const TableDef& ownerTable, const QVector<int>& owners, qsizetype& pos,
             const PressJob& job, const std::function<OwnerPrint(const Record&)>& read, const RunTarget& target) {
    int n = 0;
    auto nextOwner = [&](OwnerPrint& out) {
        while (pos < owners.size() && n < job.count) {
            Record owner;
            const bool live = Table::readRecord(data, ownerTable, owners[pos++], owner);
            if (!live) continue;  // deleted by another user since the page was entered
            ++n;
            out = read(owner);
            return true;
        }
        return false;
    };
    const bool pdf = target.where == Destination::Pdf;
    const ReportLayout layout = ReportLayout::load(job.layout.report);
    ReportData pages{{}, job.dta, job.values, job.emblemFile};
    int sent = 0;
    OwnerPrint owner;
    while (nextOwner(owner)) {
        Record row = blankPageRow();
        QHash<int, QVariant> dta = job.dta;
        putTimetable(row, u'a', owner);
        if (job.summary) putSummaryDta(dta, u'a', owner.summary.value_or(SummaryBlock{}));
        SummaryBlock b;  // a blank timetable b has state 0
        if (job.layout.perPage == 2 && nextOwner(owner)) {
            putTimetable(row, u'b', owner);
            if (owner.summary) b = *owner.summary;
        }
        if (job.summary && job.layout.perPage == 2) putSummaryDta(dta, u'b', b);
        QVariantMap page = reportRow(row);
        // The page's own summary states beside its fields, so that a PDF of
        // many pages keeps each page's states.
        for (int cell = 11; cell <= 16; ++cell)
            if (dta.contains(cell)) page.insert(u"dta"_s + QString::number(cell), dta.value(cell));
        ++sent;
        if (pdf) {
            pages.rows << page;
            continue;
        }
        ReportData one{{page}, dta, job.values, job.emblemFile};
        if (target.aside) target.aside(true);
        try {
            sendReport(Report(layout, std::move(one)), target);
        } catch (...) {
            if (target.aside) target.aside(false);
            throw;
        }
        if (target.aside) target.aside(false);
    }
    if (pdf && sent > 0) {
        if (target.aside) target.aside(true);
        sendReport(Report(layout, std::move(pages)), target);
        if (target.aside) target.aside(false);
    }
    return sent;
}

}  // namespace ordavia::print
