#include "printing/screens/printrun.h"

#include "printing/engine/reportoutput.h"
#include "shell/messagebox.h"
#include "store/database.h"
#include "store/schema.h"
#include "store/session.h"
#include "store/table.h"
#include "store/text.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::print {

namespace {

ReportSink& sink() {
    static ReportSink s;
    return s;
}

// The report to its destination; for the printer, why it was not taken (an
// empty text when it was).
QString deliver(const Report& report, const RunTarget& target) {
    if (sink()) {
        sink()(report, target.where);
        return {};
    }
    switch (target.where) {
        case Destination::Preview:
            previewReport(report, target.parent);
            return {};
        case Destination::Pdf:
            writePdf(report, target.pdfFile);
            return {};
        case Destination::Printer:
            break;
    }
    // The printer chosen under the system menu, else the system's default.
    const QString printer = chosenPrinter();
    const PrintResult r = printReport(report, PrintOptions{printer, false, target.parent, {}});
    if (r == PrintResult::Printed) return {};
    const QString named = printer.isEmpty() ? QString() : u" "_s + printer;
    return r == PrintResult::NoPrinter ? u"พิมพ์ไม่ได้ เพราะไม่พบเครื่องพิมพ์"_s + named +
                                             u" ในเครื่องนี้ โปรดติดตั้งเครื่องพิมพ์ หรือเลือกเครื่องพิมพ์ที่เมนู กำหนดเครื่องพิมพ์"_s
                                       : u"เครื่องพิมพ์"_s + named + u" ไม่รับงานพิมพ์ โปรดตรวจสอบเครื่องพิมพ์แล้วพิมพ์ใหม่"_s;
}

// The printer chosen under the system menu may be printing to a PDF file:
// then the pages go into that file, one job for the whole press.
RunTarget resolved(const RunTarget& target) {
    RunTarget t = target;
    if (t.where == Destination::Printer) {
        if (const QString file = chosenPrinterFile(); !file.isEmpty()) {
            t.where = Destination::Pdf;
            t.pdfFile = file;
        }
    }
    return t;
}

bool told(const QString& refusal) {
    if (refusal.isEmpty()) return true;
    showMessage(Message{refusal, u"พิมพ์ไม่ได้"_s, Icon::Stop, Buttons::Ok, 1});
    return false;
}

// One report with the screen out of the way while it runs; a refusal is
// told once the screen is back.
bool sendAside(const Report& report, const RunTarget& target) {
    QString refusal;
    if (target.runAside) {
        target.runAside([&] { refusal = deliver(report, target); });
        return told(refusal);
    }
    if (target.aside) target.aside(true);
    try {
        refusal = deliver(report, target);
    } catch (...) {
        if (target.aside) target.aside(false);
        throw;
    }
    if (target.aside) target.aside(false);
    return told(refusal);
}

}  // namespace

bool sendReport(const Report& report, const RunTarget& target) { return told(deliver(report, resolved(target))); }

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
             const PressJob& job, const std::function<OwnerPrint(const Record&)>& read, const RunTarget& chosen) {
    const RunTarget target = resolved(chosen);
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
    for (;;) {
        // Where this page's owners start: a page the printer did not take
        // is printed by the next press.
        const qsizetype pageFrom = pos;
        if (!nextOwner(owner)) break;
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
        // The session's cells hold them too, as the run sets them, so that
        // after a press they are those of the last page.
        for (int cell = 11; cell <= 16; ++cell)
            if (dta.contains(cell)) {
                page.insert(u"dta"_s + QString::number(cell), dta.value(cell));
                session().dta(cell) = dta.value(cell);
            }
        ++sent;
        if (pdf) {
            pages.rows << page;
            continue;
        }
        if (!sendAside(Report(layout, ReportData{{page}, dta, job.values, job.emblemFile}), target)) {
            pos = pageFrom;
            return sent - 1;
        }
    }
    if (pdf && sent > 0) sendAside(Report(layout, std::move(pages)), target);
    return sent;
}

}  // namespace ordavia::print
