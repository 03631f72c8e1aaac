/*
 * Exports the marked owners to an Excel sheet by way of the local table ri_zivir1. Once the
 * question is accepted, the owners are listed again, each is written to a row of its own, and a
 * copy of that row is kept in memory. After the commit the sheet is built from those copies, with
 * the columns named in sheet.fields. The print page is then entered again with the pointer moved.
 * A family's exporter, where there is one, replaces the filling, the columns and the pointer rule.
 */
#include <QDir>

#include "printing/export/xlsxexport.h"
#include "printing/screens/framequestions.h"
#include "printing/screens/framerows.h"
#include "printing/screens/printscreen.h"
#include "printing/screens/runlocks.h"
#include "shell/messagebox.h"
#include "store/database.h"
#include "store/printrows.h"
#include "store/schema.h"
#include "store/session.h"
#include "store/table.h"
#include "store/text.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::print {

using frame::optionRow;
using frame::shared;

void PrintScreen::exportSheet() {
    const QString folder = QDir::toNativeSeparators(exportFolder());
    const QString file = pg().exportBase + u".xlsx"_s;
    if (!askExport(exportQuestion(folder + file, u"Export "_s + pg().exportWords))) return;
    const PageValues v = values();
    const TeacherNames names(shared(), v.pre == 1);
    const Record option = optionRow();
    const PrintContext ctx = context(&names, option);
    const PressInput in{v, option, session().school, &names};
    // Every owner marked now, as the export reads them.
    m_owners = listOwners(shared(), markedOwners());
    Database& local = *session().local;
    ExportSheet sheet;
    QStringList summary;
    if (pg().summary) {
        const bool lines = pg().summaryKind && v.kind == 2;
        for (int i = 1; i <= (lines ? 6 : 4); ++i) summary << (lines ? u"s1"_s : u"p1"_s) + QString::number(i);
    }
    if (!pg().exporter)
        sheet.fields = exportColumns(pg().titleStyle && v.style == 2 ? 3 : 1,
                                     pg().layouts.value(v.layout - 1, pg().layouts.first()), summary);
    QList<Record> written;
    {
        // Existing rows are reused before new ones are appended. With five old rows and three
        // owners, the first three rows are taken and the last two keep their "*".
        WriteTransaction w(local);
        Table ri(local, u"ri_zivir1"_s);
        QVector<int> rows;
        for (bool more = ri.first(); more; more = ri.next()) {
            rows << ri.recno();
            ri.set(u"del"_s, u"*"_s);  // every row free until this export takes it
            ri.write();
        }
        qsizetype next = 0;
        Record owner;
        for (int recno : std::as_const(m_owners)) {
            // An owner that cannot be read is passed over before a row is taken, so it leaves no
            // gap.
            if (!Table::readRecord(shared(), tableDef(ownerTable(m_family.owner)), recno, owner)) continue;
            if (next < rows.size())
                ri.go(rows[next++]);
            else
                ri.append();
            // A reused row still holds an earlier export's values, so every field is blanked
            // before the owner's are set.
            for (const Field& f : ri.def().fields) ri.set(f.name, f.blank());
            ri.set(u"del"_s, u" "_s);
            if (pg().exporter) {
                Record row = ri.row();
                pg().exporter->fill(row, owner, in);
                // "del" is left out of the copy, so whatever fill() puts there cannot undo the
                // mark that the row is in use.
                for (const Field& f : ri.def().fields)
                    if (f.name != u"del"_s) ri.set(f.name, row.value(f.name));
            } else {
                const OwnerPrint p = read(owner, ctx);
                for (int i = 0; i < 3; ++i) ri.set(u"top_"_s + QString::number(i + 1), p.titles[size_t(i)]);
                ri.set(u"bottom_1"_s, p.note);
                for (int d = 1; d <= 7; ++d)
                    ri.set(u"cname"_s + QString::number(d), option.text(u"da"_s + QString::number(d)));
                // Cells run day by day, 14 periods a day: i = 15 gives day 2, period 2.
                for (int i = 0; i < kSlotCount; ++i)
                    ri.set(u"a"_s + dayPeriodCode(i / 14 + 1, i % 14 + 1), p.cells[size_t(i)]);
                if (p.summary) {
                    for (int i = 0; i < 4; ++i) ri.set(u"p1"_s + QString::number(i + 1), p.summary->cells[size_t(i)]);
                    for (int i = 0; i < 6; ++i) ri.set(u"s1"_s + QString::number(i + 1), p.summary->lines[size_t(i)]);
                }
            }
            ri.write();
            written << ri.row();
        }
        w.commit();
    }
    // A family's columns may rest on a question asked once the rows are in.
    if (pg().exporter) sheet.fields = pg().exporter->columns(in);
    for (const Record& row : std::as_const(written)) {
        QVariantList values;
        for (const QString& f : std::as_const(sheet.fields)) values << row.value(f);
        sheet.rows << values;
    }
    const QString done = QDir::toNativeSeparators(writeExport(pg().exportBase, sheet));
    const QString words = pg().exportDoneWords.isEmpty() ? pg().exportWords : pg().exportDoneWords;
    tellExported(u"การ Export "_s + words + u"ไป Excel ไฟล์ "_s + done + u" ถูกต้อง"_s);
    if (pg().exporter) {
        // The family's pointer: back on its first owner, the page redrawn.
        m_pos = pg().exporter->backToFirst ? 0 : m_owners.size();
        fillList();
        state() = pg().state;
        enterPrintPage(int(m_active));
        return;
    }
    // The page without summary stays at the end of its list; the page with
    // summary, whose own state is not 3, is prepared anew from its first owner.
    if (!pg().exportRestarts) m_pos = m_owners.size();
    // The pointer is set before the list is filled, and the state before the page is entered. A
    // pointer equal to the list's size stands one past the last owner.
    fillList();
    state() = 3;
    enterPrintPage(int(m_active));
}

}  // namespace ordavia::print
