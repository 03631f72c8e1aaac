#include <QApplication>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableWidget>
#include <optional>

#include "printing/screens/framerows.h"
#include "printing/screens/printscreen.h"
#include "printing/screens/runlocks.h"
#include "printing/screens/waitcursor.h"
#include "shell/messagebox.h"
#include "shell/platform.h"
#include "store/database.h"
#include "store/printrows.h"
#include "store/schema.h"
#include "store/session.h"
#include "store/table.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::print {

using frame::addressRow;
using frame::optionRow;
using frame::shared;

PrintContext PrintScreen::context(const TeacherNames* names, const Record& option) const {
    const PageValues v = values();
    return {titleContext(option, session().school, v.style, v.total == 1), names};
}

OwnerPrint PrintScreen::read(const Record& owner, const PrintContext& ctx) const {
    OwnerPrint p = m_family.read(owner, ctx);
    if (!pg().noteControls) p.note.clear();  // no note under the timetable
    if (pg().summary && m_family.summary) p.summary = m_family.summary(owner, ctx);
    return p;
}

int PrintScreen::press(Destination where, const QString& pdfFile) {
    if (c().list && pg().paged) return pressPage(where, pdfFile);
    if (!c().list || m_pos >= m_owners.size()) return 0;
    // A press keeps the screen stepped aside throughout, once for all its
    // sheets, its emblem message included (hiding a modal screen by hand
    // would end it).
    if (isVisible()) {
        int pages = 0;
        stepAside([&] { pages = press(where, pdfFile); });
        return pages;
    }
    const PageValues v = values();
    // The school's and the week's rows and the teachers' names, each kept
    // while unchanged, are asked after with one look at the data.
    std::optional<Database::StampMoment> moment(std::in_place, shared());
    // Of the school's row, what a press reads.
    const Record address = addressRow(QStringList{u"imagepp1"_s} + pg().storedValues);
    std::optional<Message> refusal;
    const int emblem = emblemFor(v.emblem, address.text(u"imagepp1"_s), &refusal);
    if (refusal) {
        // What is read after the message is read as it stands once it is answered.
        moment.reset();
        showMessage(*refusal);
        moment.emplace(shared());
    }
    const Record option = optionRow();
    PressJob job = pressJob(v, emblem, option, session().school, address.text(u"imagepp1"_s));
    job.layout = pg().layouts.value(v.layout - 1, pg().layouts.first());
    if (pg().builder) {
        job.dta = pg().runParameters ? pg().runParameters(v, emblem) : QHash<int, QVariant>{};
        if (pg().layoutName) job.layout.report = pg().layoutName(v);
    }
    if (pg().wholeList) job.count = int(m_owners.size());
    if (pg().summary) {
        job.summary = true;
        job.dta.insert(10, v.kind);
        if (pg().dta19) job.dta.insert(19, pg().dta19);
    }
    if (!pg().runCells.isEmpty())
        for (int cell : job.dta.keys())
            if (!pg().runCells.contains(cell)) job.dta.remove(cell);
    // Lines of the school record the layouts print as they are stored.
    for (const QString& f : pg().storedValues) job.values.insert(f, address.text(f));
    for (int cell : job.dta.keys()) session().dta(cell) = job.dta.value(cell);
    const TeacherNames names(shared(), v.pre == 1);
    moment.reset();
    const PrintContext ctx = context(&names, option);
    RunTarget target{where, pdfFile, this, {}};
    target.refusal = m_refusal;
    RunPages pages;
    const PressInput in{v, option, session().school, &names};
    // The builder as this press shapes it from the page's values.
    std::optional<PageBuilder> built = pg().builder;
    if (built && built->shape) built->shape(*built, v);
    if (built) {
        const PageBuilder& b = *built;
        pages.perPage = b.perPage;
        pages.count = b.count;
        pages.lockRefused = b.lockRefused;
        pages.placeTable = b.placeTable;
        pages.repeat = b.repeat;
        pages.copies = b.copies;
        pages.passOverRefused = b.passOverRefused;
        pages.wrapToFirst = b.wrapToFirst;
        if (b.fields) pages.fields = b.fields(v);
        if (b.head) pages.head = [&](Record& row, QHash<int, QVariant>&) { b.head(row, in); };
        pages.put = [&](Record& row, int place, const Record& owner, QHash<int, QVariant>&) {
            b.put(row, place, owner, in);
        };
    } else {
        pages = oneByOnePages(job, [&](const Record& r) { return read(r, ctx); });
        if (!m_family.readFields.isEmpty()) {
            pages.fields = m_family.readFields;
            if (pg().summary && m_family.summary) pages.fields << m_family.summaryFields;
        }
    }
    // The marks as the run reads the owners: another user's marking since
    // the page was entered counts.
    pages.marks = markedOwners();
    const QVector<int> before = m_owners;
    const int sent = runPages(shared(), tableDef(ownerTable(m_family.owner)), m_owners, m_pos, job, pages, target);
    state() = pg().state;
    if (m_owners != before) fillList();
    // The buttons keep the state the page's entry gave them (an export
    // after a press that reached the end covers every marked owner; a press
    // past the end prints nothing); the list stands on the pointer.
    showPosition();
    return sent;
}

void PrintScreen::countPaged() {
    {
        WaitCursor busy;  // while the count waits for the owner table
        OwnerLock lock(shared());
        lock.wait();
        m_owners = listOwners(shared(), markedOwners());
        lock.release();
    }
    c().paging.setCount(int(m_owners.size()));
    showPaging();
}

void PrintScreen::showPaging() {
    const ListPaging& paging = c().paging;
    c().pageCount->setText(QString::number(paging.maximum));
    c().pageSpin->setMaximum(std::max(1, paging.maximum));
    c().pageSpin->setValue(paging.page);
    c().pageSpin->setReadOnly(!paging.printable());
}

int PrintScreen::pressPage(Destination where, const QString& pdfFile) {
    ListPaging& paging = c().paging;
    if (!paging.printable()) return 0;
    const PagedList& pl = *pg().paged;
    const int typed = c().pageSpin->value();
    paging.page = typed >= 1 && typed <= paging.maximum ? typed : 1;
    const PageValues v = values();
    const Record option = optionRow();
    const PressInput in{v, option, session().school, nullptr};
    QList<QVariantMap> rows;
    Recount r;
    {
        WaitCursor busy;  // while the run counts and copies the owners
        // A message stands without the wait cursor.
        const Answerer ask = [](const Message& m) {
            QApplication::restoreOverrideCursor();
            const Answer a = askThroughPlatform(m);
            QApplication::setOverrideCursor(Qt::WaitCursor);
            return a;
        };
        const TableDef& def = tableDef(ownerTable(m_family.owner));
        const int first = (paging.page - 1) * paging.pageSize;
        r = recount(shared(), paging, markedOwners(), pl.changedText, {}, ask, [&](const QVector<int>& recnos) {
            // The rows as they stand, copied under the same hold as the count.
            auto add = [&](QVariantMap& row, const Record& owner, qsizetype at) {
                row.insert(u"listno"_s, first + int(at) + 1);
                row.insert(u"listpage"_s, paging.page);
                row.insert(u"listpages"_s, paging.maximum);
                if (pl.row) pl.row(row, owner, in);
            };
            if (!pl.fields) {
                Record owner;
                for (int recno : recnos) {
                    if (!Table::readRecord(shared(), def, recno, owner)) continue;
                    QVariantMap row = pressRow(owner);
                    add(row, owner, rows.size());
                    rows << row;
                }
                return;
            }
            const QStringList fields = pl.fields(v);
            QHash<int, qsizetype> place;
            for (qsizetype i = 0; i < recnos.size(); ++i) place.insert(recnos[i], i);
            QList<std::optional<QVariantMap>> read(recnos.size());
            Table::readEach(
                shared(), def, m_family.order, fields,
                [&](Record& owner) {
                    const auto at = place.constFind(owner.recno());
                    if (at == place.constEnd()) return;
                    QVariantMap row;
                    for (const QString& f : fields) row.insert(f, owner.value(f));
                    add(row, owner, *at);
                    read[*at] = std::move(row);
                },
                recnos);
            for (auto& row : read)
                if (row) rows << std::move(*row);
        });
    }
    if (r.outcome == Recount::Changed) {
        // The new count stands; the list shows the owners marked now.
        m_owners = listOwners(shared(), markedOwners());
        m_pos = 0;
        fillList();
        showPaging();
        updateButtons();
        return 0;
    }
    if (r.outcome != Recount::Print) return 0;
    QHash<int, QVariant> dta = pg().runParameters ? pg().runParameters(v, kNoEmblem) : QHash<int, QVariant>{};
    dta.insert(pl.countCell, paging.count);
    for (auto it = dta.cbegin(); it != dta.cend(); ++it) session().dta(it.key()) = it.value();
    QVariantMap named = pressRow(option);
    named.insert(u"school"_s, session().school);
    if (pl.values) pl.values(named, in);
    const QString layout = pg().layoutName ? pg().layoutName(v) : pg().layouts.first().report;
    const Report report(ReportLayout::kept(layout), ReportData{rows, dta, named, {}});
    RunTarget target{where, pdfFile, this, {}};
    bool sent = false;
    target.refusal = m_refusal;
    if (isVisible())
        stepAside([&] { sent = sendReport(report, target); });
    else
        sent = sendReport(report, target);
    // The page to print stays; the pointer is back on the first owner.
    m_pos = 0;
    updateButtons();
    return sent ? report.pageCount() : 0;
}

}  // namespace ordavia::print
