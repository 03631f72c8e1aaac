#include "printing/screens/printrun.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QSet>
#include <memory>
#include <optional>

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

// A refusal told now, or kept for the caller to tell once its screen is back.
bool told(const QString& refusal, const RunTarget& target) {
    if (target.refusal && !refusal.isEmpty()) {
        *target.refusal = refusal;
        return false;
    }
    return tellRefusal(refusal);
}

// One report with the screen out of the way while it runs; a refusal is
// told once the screen is back.
bool sendAside(const Report& report, const RunTarget& target) {
    QString refusal;
    if (target.runAside) {
        target.runAside([&] { refusal = deliver(report, target); });
        return told(refusal, target);
    }
    if (target.aside) target.aside(true);
    try {
        refusal = deliver(report, target);
    } catch (...) {
        if (target.aside) target.aside(false);
        throw;
    }
    if (target.aside) target.aside(false);
    return told(refusal, target);
}

// The live rows of `recnos` by record number, `fields` of them.
QHash<int, Record> readOwners(Database& data, const TableDef& def, const QVector<int>& recnos,
                              const QStringList& fields) {
    QHash<int, Record> read;
    for (const Record& r : liveRows(data, def, recnos, fields)) read.insert(r.recno(), r);
    return read;
}

// The report row of a blank row of a table, its values left null, and for
// each of its entries in the map's order the field it holds.
struct RowShape {
    QVariantMap blank;
    QList<int> fields;
};

// Made once for each of the schema's tables; none for a description made
// elsewhere, nor for one that names a field twice (reportRow() keeps the last).
std::optional<RowShape> rowShape(const TableDef& def) {
    static QMutex guard;
    static QHash<const TableDef*, RowShape> made;
    if (!isSchemaTable(def)) return std::nullopt;
    const QMutexLocker lock(&guard);
    if (const auto it = made.constFind(&def); it != made.cend()) return *it;
    RowShape shape;
    for (const Field& f : def.fields) shape.blank.insert(f.name, QVariant());
    if (shape.blank.size() != def.fields.size()) return std::nullopt;
    for (auto it = shape.blank.cbegin(); it != shape.blank.cend(); ++it) shape.fields << def.fieldIndex(it.key());
    made.insert(&def, shape);
    return shape;
}

}  // namespace

QVariantMap pressRow(const Record& row) {
    const std::optional<RowShape> shape = row.def() ? rowShape(*row.def()) : std::nullopt;
    if (!shape) return reportRow(row);
    // A copy of the blank row's map takes its entries in their order, with
    // no search for where each one goes; the row's values go in over them.
    QVariantMap map = shape->blank;
    const QVector<QVariant>& values = row.values();
    auto field = shape->fields.cbegin();
    for (auto it = map.begin(); it != map.end(); ++it, ++field) it.value() = values.at(*field);
    return map;
}

bool sendReport(const Report& report, const RunTarget& target) {
    return told(deliver(report, resolved(target)), target);
}

bool tellRefusal(const QString& refusal) {
    if (refusal.isEmpty()) return true;
    showMessage(Message{refusal, u"พิมพ์ไม่ได้"_s, Icon::Stop, Buttons::Ok, 1});
    return false;
}

void setReportSink(ReportSink s) { sink() = std::move(s); }

int sendReports(const QList<Report>& reports, const RunTarget& chosen) {
    const RunTarget target = resolved(chosen);
    if (reports.isEmpty()) return 0;
    if (target.where == Destination::Pdf) {
        auto write = [&] {
            if (sink())
                for (const Report& r : reports) sink()(r, Destination::Pdf);
            else
                writePdf(reports, target.pdfFile);
        };
        if (target.runAside)
            target.runAside(write);
        else
            write();
        return int(reports.size());
    }
    int sent = 0;
    for (const Report& r : reports) {
        if (!sendAside(r, target)) break;
        ++sent;
    }
    return sent;
}

PressJob pressJob(const PageValues& v, int emblem, const Record& option, const QString& school,
                  const QString& imagepp1) {
    PressJob job;
    job.layout = layoutChoice(v.layout);
    job.count = v.count;
    job.dta = {{2, emblem}, {3, v.title},    {4, v.line1}, {5, v.line2}, {6, v.line3},
               {7, v.note}, {8, v.noteSize}, {9, v.half},  {20, v.style}};
    job.values = pressRow(option);
    job.values.insert(u"school"_s, school);
    job.emblemFile = alltrim(imagepp1);
    return job;
}

QList<Record> liveRows(Database& data, const TableDef& def, const QVector<int>& only, const QStringList& fields) {
    QStringList read = fields;
    if (read.isEmpty())
        for (const Field& f : def.fields) read << f.name;
    QList<Record> rows;
    const auto take = [&rows](Record& r) { rows << r; };
    Table::readEach(data, def, {}, read, take, only);
    return rows;
}

Record blankPageRow() { return blankRow(u"prtable1"_s); }

Record blankRow(const QString& table) {
    // Made once a table: a press takes a blank page row or more each time.
    static QHash<QString, Record> blanks;
    if (const auto b = blanks.constFind(table); b != blanks.constEnd()) return *b;
    Record row(&tableDef(table));
    for (const Field& f : row.def()->fields) row.set(f.name, f.blank());
    blanks.insert(table, row);
    return row;
}

void putTimetable(Record& row, QChar place, const OwnerPrint& owner) {
    const QString p(place);
    row.set(p + u'1', owner.titles[0]);
    row.set(p + u"11"_s, owner.titles[1]);
    row.set(p + u"12"_s, owner.titles[2]);
    row.set(p + u'2', owner.note);
    // The 98 cells by their places in the row: a run puts them for every owner it prints.
    const QList<int> at = dayPeriodPlaces(*row.def(), place);
    for (int i = 0; i < kSlotCount; ++i)
        if (at[i] < 0) row.set(p + dayPeriodCode(i / 14 + 1, i % 14 + 1), {});  // refused as a field the row has not
    for (int i = 0; i < kSlotCount; ++i) row.setTextAt(at[i], owner.cells[size_t(i)]);
    if (owner.summary) putSummary(row, place, *owner.summary);
}

void rereadMarks(Database& data, const OwnerSet& set, QVector<int>& owners, qsizetype& pos) {
    const OwnerListing listing = ownerListing(data, set);
    const QVector<int>& now = listing.marked;
    // The marks as they were: the owners are where they stood, all of them
    // live and in their order, so the pointer stays on the owner it was on.
    if (owners == now) {
        pos = std::clamp<qsizetype>(pos, 0, now.size());
        return;
    }
    const QVector<int>& order = listing.live;
    QHash<int, qsizetype> rank;
    for (qsizetype i = 0; i < order.size(); ++i) rank.insert(order[i], i);
    // The owner the pointer stood on, or the next one still there.
    qsizetype from = order.size();
    for (qsizetype i = std::max<qsizetype>(0, pos); i < owners.size(); ++i)
        if (const auto r = rank.constFind(owners[i]); r != rank.constEnd()) {
            from = *r;
            break;
        }
    qsizetype at = now.size();
    for (qsizetype i = 0; i < now.size(); ++i)
        if (rank.value(now[i], -1) >= from) {
            at = i;
            break;
        }
    owners = now;
    pos = at;
}

int runPages(Database& data, const TableDef& ownerTable, QVector<int>& owners, qsizetype& pos, const PressJob& job,
             const RunPages& pages, const RunTarget& chosen) {
    const RunTarget target = resolved(chosen);
    const bool pdf = target.where == Destination::Pdf;
    const ReportLayout layout = ReportLayout::kept(job.layout.report);
    ReportData all{{}, job.dta, job.values, job.emblemFile};
    int n = 0, sent = 0;
    bool first = true;
    // A press into a PDF sends nothing until its last page is made, and its
    // owners are read without a lock each page: it reads them all with one
    // statement, as many as it may print. An owner a page wants beyond
    // those (others deleted since) is read as the page comes.
    QHash<int, Record> ahead;
    QSet<int> askedAhead;
    const bool readAhead = pdf && !pages.lockRefused && pages.count > 0;
    for (;;) {
        if (pages.count > 0 && n >= pages.count) break;
        // Where this page's owners start: a page not printed is the next press's.
        const qsizetype pageFrom = pos;
        Record row = blankPageRow();
        // A page of places: each owner a private row of its own, blank.
        QList<Record> places;
        if (!pages.placeTable.isEmpty()) places.fill(blankRow(pages.placeTable), std::max(1, pages.perPage));
        QHash<int, QVariant> dta = job.dta;
        if (pages.head) pages.head(row, dta);
        int placed = 0;
        auto readPage = [&] {
            if (first && pages.marks) rereadMarks(data, *pages.marks, owners, pos);
            first = false;
            while (placed < pages.perPage && (pages.count == 0 || n < pages.count) && pos < owners.size()) {
                // The page's next owners with one statement; an owner deleted
                // by another user since is passed over.
                qsizetype want = std::min<qsizetype>(pages.perPage - placed, owners.size() - pos);
                if (pages.count > 0) want = std::min<qsizetype>(want, pages.count - n);
                const QVector<int> next = owners.mid(pos, want);
                if (readAhead && askedAhead.isEmpty()) {
                    const QVector<int> press = owners.mid(pos, pages.count - n);
                    askedAhead = QSet<int>(press.cbegin(), press.cend());
                    ahead = readOwners(data, ownerTable, press, pages.fields);
                }
                const bool known = !askedAhead.isEmpty() && std::all_of(next.cbegin(), next.cend(),
                                                                        [&](int r) { return askedAhead.contains(r); });
                const QHash<int, Record> read = known ? ahead : readOwners(data, ownerTable, next, pages.fields);
                for (int recno : next) {
                    ++pos;
                    const auto owner = read.constFind(recno);
                    if (owner == read.constEnd()) continue;
                    pages.put(places.isEmpty() ? row : places[placed], placed, *owner, dta);
                    ++placed;
                    ++n;
                }
            }
        };
        // Nothing left for another page: no lock to try, no question to ask.
        if (!first && pos >= owners.size()) break;
        bool gaveUp = false;
        if (pages.lockRefused) {
            OwnerLock lock(data);
            if (!lock.take(*pages.lockRefused, pages.ask)) {
                pos = pageFrom;
                // The refused owner is passed over where the family says so.
                if (pages.passOverRefused && pos < owners.size()) ++pos;
                gaveUp = true;
            } else {
                readPage();
                lock.release();
            }
        } else {
            readPage();
        }
        if (gaveUp || placed == 0) break;
        if (pages.tail) pages.tail(row, placed, dta);
        QList<QVariantMap> rows;
        if (places.isEmpty()) {
            QVariantMap page = pressRow(row);
            // The page's own states beside its fields, so that a PDF of many
            // pages keeps each page's; the session's cells hold them too, as the
            // run sets them, so that after a press they are those of the last page.
            for (int cell : pages.pageCells)
                if (dta.contains(cell)) {
                    page.insert(u"dta"_s + QString::number(cell), dta.value(cell));
                    session().dta(cell) = dta.value(cell);
                }
            rows << page;
        } else {
            // One owner over every place of its page, from the one copy read.
            if (pages.repeat > 0) {
                const Record one = places.first();
                places.fill(one, pages.repeat);
            }
            const qsizetype shown = pages.repeat > 0 ? places.size() : placed;
            for (qsizetype i = 0; i < shown; ++i) rows << pressRow(places[i]);
        }
        for (int copy = 0; copy < std::max(1, pages.copies); ++copy) {
            ++sent;
            // A PDF of pages of places stays paged: every page but a press's
            // last holds a whole sheet.
            if (pdf) {
                all.rows << rows;
            } else if (!sendAside(Report(layout, ReportData{rows, dta, job.values, job.emblemFile}), target)) {
                pos = pageFrom;
                return sent - 1;
            }
        }
        if (pages.count == 0) break;  // one page a press
    }
    if (pages.wrapToFirst && pos >= owners.size()) pos = 0;
    if (pdf && sent > 0) sendAside(Report(layout, std::move(all)), target);
    return sent;
}

RunPages oneByOnePages(const PressJob& job, const std::function<OwnerPrint(const Record&)>& read) {
    RunPages pages;
    pages.perPage = job.layout.perPage;
    pages.count = job.count;
    const bool summary = job.summary, two = job.layout.perPage == 2;
    pages.put = [read, summary](Record& row, int place, const Record& owner, QHash<int, QVariant>& dta) {
        const OwnerPrint p = read(owner);
        putTimetable(row, place == 0 ? u'a' : u'b', p);
        if (summary) putSummaryDta(dta, place == 0 ? u'a' : u'b', p.summary.value_or(SummaryBlock{}));
    };
    // A blank timetable b has state 0.
    pages.tail = [summary, two](Record&, int placed, QHash<int, QVariant>& dta) {
        if (summary && two && placed < 2) putSummaryDta(dta, u'b', SummaryBlock{});
    };
    if (summary) pages.pageCells = {11, 12, 13, 14, 15, 16};
    return pages;
}

int printRun(Database& data, const TableDef& ownerTable, const QVector<int>& owners, qsizetype& pos,
             const PressJob& job, const std::function<OwnerPrint(const Record&)>& read, const RunTarget& target) {
    QVector<int> list = owners;
    return runPages(data, ownerTable, list, pos, job, oneByOnePages(job, read), target);
}

}  // namespace ordavia::print
