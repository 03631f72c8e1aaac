/*
 * Collects the rows of a period-total listing and gives each its page and line as it is added. The
 * row builders cut and pad texts to the field widths; single(), open() and follow() then pass rows
 * to write(), the one place where the position advances. A block starts with open(), which keeps
 * the continuation heading that follow() repeats at page tops. Reports and exports both read the
 * finished rows through rowMap(), so the field names there and in exportFields() must agree.
 */
#include "printing/totals/listing.h"

#include <algorithm>

#include "store/text.h"

using namespace Qt::StringLiterals;

namespace ordavia::totals {

namespace {
// Monday to Sunday, the same order as ListingRow::days: rowMap() pairs the two by index.
const QStringList kDayFields{u"mon"_s, u"tue"_s, u"wed"_s, u"thu"_s, u"fri"_s, u"sat"_s, u"sun"_s};
}

const QStringList& dayFields() { return kDayFields; }

std::array<QString, 7> blankDays() {
    std::array<QString, 7> d;
    d.fill(u"  "_s);
    return d;
}

namespace {

// The widest field of a listing row.
constexpr int kWidest = 150;

// The blanks of every width up to the widest field, made once.
const std::array<QString, kWidest + 1>& blankTexts() {
    static const std::array<QString, kWidest + 1> made = [] {
        std::array<QString, kWidest + 1> texts;
        for (int n = 0; n <= kWidest; ++n) texts[n] = QString(n, u' ');
        return texts;
    }();
    return made;
}

// fit(), an empty text taking the field's blanks made once: most rows
// leave a field or two empty.
QString fitField(const QString& text, int width) {
    if (text.isEmpty() && width >= 0 && width <= kWidest) return blankTexts()[width];
    return fit(text, width);
}

}  // namespace

QStringView blanks(int n) {
    // The view points into static texts, so it stays valid after the return. Past the table the
    // length is held between 0 and 600: -1 gives an empty view, 700 gives 600 blanks.
    if (n >= 0 && n <= kWidest) return blankTexts()[n];
    static const QString wide(4 * kWidest, u' ');
    return QStringView(wide).left(std::clamp(n, 0, int(wide.size())));
}

QString fitJoined(std::initializer_list<QStringView> parts, int width) {
    // The parts copied in at its width, blanks after them.
    QString out(std::max(width, 0), Qt::Uninitialized);
    // The buffer starts uninitialized, so the copies and the final fill together must write all of
    // it. Parts "ab" and "cde" give "abcd" at width 4 and "abcde" plus two blanks at width 7.
    QChar* at = out.data();
    qsizetype room = out.size();
    for (const QStringView part : parts) {
        const qsizetype n = std::min(room, part.size());
        std::copy_n(part.data(), n, at);
        at += n;
        room -= n;
        if (room == 0) break;
    }
    std::fill_n(at, room, QChar(u' '));
    return out;
}

QString joined(std::initializer_list<QStringView> parts) {
    qsizetype size = 0;
    for (const QStringView part : parts) size += part.size();
    QString out;
    out.reserve(size);
    for (const QStringView part : parts) out += part;
    return out;
}

ListingRow countRow(int bab, const QString& nameSubj, const QString& pSum, const std::array<QString, 7>& days) {
    ListingRow r;
    r.bab = bab;
    r.name_subj = fitField(nameSubj, 64);
    r.p_sum = fitField(pSum, 2);
    for (int i = 0; i < 7; ++i) r.days[i] = fitField(days[i], 2);
    return r;
}

ListingRow textRow(int bab, const QString& nameSubj, const QString& desc, const QString& csum, const QString& sumWeek) {
    ListingRow r;
    r.bab = bab;
    r.name_subj = fitField(nameSubj, 64);
    r.desc = fitField(desc, 150);
    // Unlike the fields above, the two sums are kept as given, neither cut nor padded.
    r.csum = csum;
    r.sum_week = sumWeek;
    return r;
}

void Listing::write(ListingRow&& row) {
    row.n_page = m_page;
    row.n_line = m_line;
    m_rows << std::move(row);
    if (++m_line == kLinesPerPage + 1) {
        ++m_page;
        m_line = 1;
    }
}

// Leaves the stored continuation alone, so rows for follow() need an open() of their own block
// first.
void Listing::single(ListingRow row) { write(std::move(row)); }

void Listing::open(ListingRow heading, ListingRow continuation) {
    if (m_line == kLinesPerPage) {
        write(m_shape == Shape::Counts ? countRow(5, QString(), u"  "_s, blankDays())
                                       : textRow(5, QString(), QString(), QString(), u"  "_s));
    }
    m_continuation = std::move(continuation);
    write(std::move(heading));
}

void Listing::follow(ListingRow row) {
    if (m_line == 1) write(ListingRow(m_continuation));
    write(std::move(row));
}

QList<QVariantMap> Listing::pageRows(int page) const {
    QList<QVariantMap> out;
    for (const ListingRow& r : m_rows) {
        if (r.n_page == page) out << rowMap(r, m_shape);
        // Stops the scan once the page is full; a shorter page is searched to the end of the
        // listing, and a page without rows gives an empty list.
        if (out.size() == kLinesPerPage) break;
    }
    return out;
}

QStringList exportFields(Shape shape) {
    if (shape == Shape::Counts) return QStringList{u"n_page"_s, u"n_line"_s, u"name_subj"_s, u"p_sum"_s} << kDayFields;
    return {u"n_page"_s, u"n_line"_s, u"name_subj"_s, u"desc"_s, u"csum"_s, u"sum_week"_s};
}

QVariantMap rowMap(const ListingRow& r, Shape shape) {
    QVariantMap m{{u"n_page"_s, r.n_page}, {u"n_line"_s, r.n_line}, {u"bab"_s, r.bab}, {u"name_subj"_s, r.name_subj}};
    if (shape == Shape::Counts) {
        m.insert(u"p_sum"_s, r.p_sum);
        for (int i = 0; i < 7; ++i) m.insert(kDayFields[i], r.days[i]);
    } else {
        m.insert(u"desc"_s, r.desc);
        m.insert(u"csum"_s, r.csum);
        m.insert(u"sum_week"_s, r.sum_week);
    }
    return m;
}

ExportSheet Listing::exportSheet() const {
    ExportSheet sheet;
    sheet.fields = exportFields(m_shape);
    for (const ListingRow& r : m_rows) {
        const QVariantMap m = rowMap(r, m_shape);
        QVariantList values;
        // Values are looked up by field name in the order of the sheet's fields, which keeps each
        // value under its column whatever the map's own order.
        for (const QString& f : sheet.fields) values << m.value(f);
        sheet.rows << values;
    }
    return sheet;
}

}  // namespace ordavia::totals
