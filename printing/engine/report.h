#pragma once

#include <QHash>
#include <QList>
#include <QPointF>
#include <QVariant>

#include "printing/engine/reportlayout.h"

class QPagedPaintDevice;
class QPaintDevice;

namespace ordavia {

class Record;

// What a layout runs over, owned by the report: the detail rows (field name
// to value, as a work table's row holds them), the report parameters (dta
// cells by number), named values (the school name, the day names, ...) and
// the picture of emblem choice 4 (the school's emblem, `address.imagepp1`).
struct ReportData {
    QList<QVariantMap> rows;
    QHash<int, QVariant> dta;
    QVariantMap values;
    QString emblemFile;  // empty or missing: choice 4 prints no emblem
};

// One painted text line or picture of the page dump; `mm` is the top-left of
// its box on the paper.
struct DumpItem {
    int page = 0;
    QPointF mm;
    QString font;  // "Kinnari 10.7 bold", the installed family; "image" for a picture
    QString text;  // the text as painted, or the picture's file name
    QString kind;  // the kind of line (TextSpec::kind); empty for a picture
    QRectF box;    // mm: the box the text stands in (its slot of a grid cell)
};

// A layout and its data, ready to paint. Painting never changes it, so one
// report serves the preview (which paints again at every zoom) and the printer.
class Report {
public:
    Report(ReportLayout layout, ReportData data);

    const ReportLayout& layout() const { return m_layout; }
    const ReportData& data() const { return m_data; }
    // A report over no rows still has one page: its header and footer.
    int pageCount() const { return int(m_pages.size()); }

    // Paints every page on `device` (a QPdfWriter, or a QPrinter of the
    // printer or the preview), calling newPage() between pages. The device's
    // page layout should be layout().pageLayout() with a full-page origin.
    // Answers false when no painter can begin on the device.
    bool paint(QPagedPaintDevice& device) const;
    // Paints the pages of `reports` one after the other on `device`, as one
    // document (a press of many reports into one PDF file).
    static bool paintAll(const QList<Report>& reports, QPagedPaintDevice& device);
    // Paints page `page` (0 the first) alone on `device`, a page of its own
    // that need not be paged (a picture, an image): what paint() paints on
    // that page, at the device's resolution.
    bool paintPage(QPaintDevice& device, int page) const;

    // Paints into a scratch PDF and answers every text line and picture painted.
    QList<DumpItem> dumpItems() const;
    // The same as text, one item a line: "p1 (20,15) Kinnari 10.7 bold | text".
    QString dump() const;

private:
    friend class PagePainter;
    bool paint(QPagedPaintDevice& device, QList<DumpItem>* dump) const;

    ReportLayout m_layout;
    ReportData m_data;
    QList<QList<int>> m_pages;  // row indexes per page
};

// The fields of a stored row, as a report row.
QVariantMap reportRow(const Record& record);
// The session's transfer array dta(1)..dta(60), as report parameters.
QHash<int, QVariant> sessionDta();

}  // namespace ordavia
