/*
 * Supplies the texts, rows and report pages that show which teachers, class groups or rooms keep a
 * period column from being inserted or deleted. A caller reads the rows with blockingRows(), gets
 * the page count from blockingPages(), and then asks blockingPageData() for pages 1 up to that
 * count, with a heading from blockingTexts().
 */
#include "arranging/blockinglist.h"

#include "store/session.h"
#include "store/storeerror.h"
#include "store/table.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::arranging {

namespace {

// These three arrays are indexed alike: teacher, class group, room.
const QString kWho[3] = {u"ครู"_s, u"นักเรียน"_s, u"ห้องเรียน"_s};
const QString kNoteWho[3] = {u"พิมพ์ข้อมูลครู"_s, u"พิมพ์ข้อมูลนักเรียน"_s, u"พิมพ์ข้อมูลห้องเรียน"_s};
const QString kKeys[3] = {u"F2"_s, u"F3"_s, u"F4"_s};

}  // namespace

BlockingTexts blockingTexts(ColumnAction action, const QString& n) {
    const bool insert = action == ColumnAction::Insert;
    // An insert is blocked by column 14, a delete by column n itself. With n = "5", an insert
    // labels column 14 and mentions 5 only in the notes and report headings; a delete names 5
    // throughout.
    const QString column = insert ? u"14"_s : n;
    BlockingTexts t;
    t.heading = (insert ? u"แทรกไม่ได้ เพราะช่องที่ 14"_s : u"ลบไม่ได้ เพราะช่องที่ "_s + n) +
                u" มี ครู และ/หรือ นักเรียน และ/หรือ ห้องเรียน บางคน/บางชั้น/บางห้อง ไม่ว่าง"_s;
    t.columnLabel = u"ช่องที่ "_s + column;
    for (int p = 0; p < 3; ++p) {
        t.captions[p] = u"แสดงข้อมูล "_s + kWho[p] + u" ช่องที่ "_s + column + u" ที่ไม่ว่าง "_s + kKeys[p];
        t.notes[p] = insert ? u"หมายเหตุ  "_s + kNoteWho[p] +
                                  u"  ช่องที่  14  ที่ไม่ว่าง  เพื่อนำไปแก้ไขให้ช่องที่  14  ให้เป็นว่าง  จะได้แทรกช่องที่  "_s + n +
                                  u"  เป็นว่างภายหลังได้"_s
                            : u"หมายเหตุ  "_s + kNoteWho[p] + u"  ช่องที่  "_s + n + u"  ที่ไม่ว่าง  เพื่อนำไปแก้ไขให้ช่องที่  "_s +
                                  n + u"  ให้เป็นว่าง  จะได้ลบช่องที่  "_s + n + u"  ออกภายหลังได้"_s;
        t.reportHeadings[p] =
            insert ? u"แสดงข้อมูล "_s + kWho[p] + u" ช่องที่ 14 ที่ไม่ว่าง ทำให้ไม่สามารถแทรกช่องที่ "_s + n + u" ให้เป็นว่างได้"_s
                   : u"แสดงข้อมูล "_s + kWho[p] + u" ช่องที่ "_s + n + u" ที่ไม่ว่าง ทำให้ไม่สามารถลบช่องที่ "_s + n + u" ได้"_s;
    }
    return t;
}

// Rounds up: exactly one page of rows gives 1, one row more gives 2. Zero needs its own case,
// since -1 divided by the page size truncates to 0 and would give 1.
int blockingPages(int rows) { return rows <= 0 ? 0 : (rows - 1) / kBlockingRowsPerPage + 1; }

QString blockingLayout(Owner page) {
    static const QString layouts[3] = {u"removete"_s, u"removest"_s, u"removero"_s};
    return layouts[int(page)];
}

QList<QVariantMap> blockingRows(Owner page) {
    Session& s = session();
    // Checked before s.local is dereferenced on the next line.
    if (!s.local) throw StoreError(StoreError::DatabaseNotOpened, u"ยังไม่ได้เปิดแฟ้มของเครื่องนี้"_s);
    Table t(*s.local, blockingTable(page));
    QList<QVariantMap> rows;
    // An empty table gives an empty list, and so 0 pages.
    for (bool at = t.first(); at; at = t.next()) rows << reportRow(t.row());
    return rows;
}

ReportData blockingPageData(const QList<QVariantMap>& rows, int i, int pages, const QString& heading) {
    ReportData data;
    // i counts from 1, so page 1 starts at row 0. mid() returns fewer rows when the last page is
    // not full.
    data.rows = rows.mid(qsizetype(kBlockingRowsPerPage) * (i - 1), kBlockingRowsPerPage);
    data.dta = sessionDta();
    // Cells 15 and 16 are set after the session's values are taken over, so the page number and
    // heading win in this page's data.
    data.dta.insert(15, u"หน้า  "_s + QString::number(i) + u'/' + QString::number(pages));
    data.dta.insert(16, heading);
    return data;
}

}  // namespace ordavia::arranging
