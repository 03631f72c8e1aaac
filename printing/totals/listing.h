#pragma once

// The paged listing of the period totals: the printed lines of one build, 37
// a page, each carrying its page and line. A build writes it into this
// computer's listing table, and what the print page shows, prints and
// exports is read back from there (totalsbuild.h).

#include <QList>
#include <QString>
#include <QVariantMap>
#include <array>
#include <initializer_list>

#include "printing/export/xlsxexport.h"

namespace ordavia::totals {

inline constexpr int kLinesPerPage = 37;

// The two shapes of a listing: the count columns of the type-1 listings
// (`srup_tsr1`) and the text columns of the others (`srup_sumte`, `srup_subj`).
enum class Shape { Counts, Texts };

// One row of either shape; the fields of the other shape stay empty.
struct ListingRow {
    int n_page = 0;
    int n_line = 0;
    int bab = 0;
    QString name_subj;  // 64
    // Counts
    QString p_sum;                // 2
    std::array<QString, 7> days;  // mon .. sun, 2 each
    // Texts
    QString desc;      // 150
    QString csum;      // "รวม" or empty
    QString sum_week;  // as the owner block gives it

    bool operator==(const ListingRow&) const = default;
};
}  // namespace ordavia::totals
// Texts and numbers only: a listing of some thousand rows grows by moving
// its memory, not row by row.
Q_DECLARE_TYPEINFO(ordavia::totals::ListingRow, Q_RELOCATABLE_TYPE);
namespace ordavia::totals {

// Row builders of the fixed-width fields, cut and padded as the tables hold them.
ListingRow countRow(int bab, const QString& nameSubj, const QString& pSum, const std::array<QString, 7>& days);
ListingRow textRow(int bab, const QString& nameSubj, const QString& desc, const QString& csum, const QString& sumWeek);
// Two blanks on every day column.
std::array<QString, 7> blankDays();
// `parts` one after the other, cut or padded to `width` as fit() does with
// their join, made in one piece: a block's row texts are built to their
// field's width at once.
QString fitJoined(std::initializer_list<QStringView> parts, int width);
// `parts` one after the other, in one piece.
QString joined(std::initializer_list<QStringView> parts);
// `n` blanks, made once for each `n` a row uses (up to a field's width).
QStringView blanks(int n);

// The listing being built and its paging: the line advance (38 opens the next
// page on line 1), the filler row before a heading due on line 37, and the
// continuation heading on line 1 before any row that follows a heading.
class Listing {
public:
    explicit Listing(Shape shape) : m_shape(shape) {}
    // A listing as it was stored, its rows paged already.
    Listing(Shape shape, QList<ListingRow> rows) : m_shape(shape), m_rows(std::move(rows)) {}

    Shape shape() const { return m_shape; }
    int page() const { return m_page; }  // where the next row goes
    int line() const { return m_line; }

    // A single row that is heading and total at once (an owner without
    // periods): no filler before it, it may stand on line 37.
    void single(ListingRow row);
    // Opens an owner block: the filler row when the heading is due on line
    // 37, then the heading. `continuation` is the row written on line 1 of a
    // page on which the block goes on.
    void open(ListingRow heading, ListingRow continuation);
    // A row of the open block: on line 1, the continuation heading first.
    void follow(ListingRow row);

    const QList<ListingRow>& rows() const { return m_rows; }
    // The `n_page` of the last row; 0 when the listing is empty.
    int pageCount() const { return m_rows.isEmpty() ? 0 : m_rows.last().n_page; }
    // The rows of page `page` (at most 37), as a report reads them.
    QList<QVariantMap> pageRows(int page) const;
    // Every row in listing order with the export columns of the shape (never `bab`).
    ExportSheet exportSheet() const;

private:
    void write(ListingRow&& row);

    Shape m_shape;
    int m_page = 1;
    int m_line = 1;
    ListingRow m_continuation;
    QList<ListingRow> m_rows;
};

// The day columns of the count shape: `mon` .. `sun`.
const QStringList& dayFields();
// The export columns of a shape, in their order.
QStringList exportFields(Shape shape);
// A row as the report and the export read it: field name to value.
QVariantMap rowMap(const ListingRow& row, Shape shape);

}  // namespace ordavia::totals
