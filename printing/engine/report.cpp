#include "printing/engine/report.h"

#include <QBuffer>
#include <QDateTime>
#include <QFileInfo>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QMutex>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>
#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <numeric>
#include <optional>
#include <vector>

#include "printing/engine/pdftext.h"
#include "store/session.h"
#include "store/table.h"
#include "store/text.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia {

namespace {

constexpr double kMmPerInch = 25.4;
constexpr double kCellPadding =
    0.3;                          // mm of air left and right of a grid text: the gap between neighbouring cells' texts
constexpr double kMinPoints = 6;  // the smallest size a text asks for: smaller does not read on paper
constexpr double kTextGap = 0.3;  // mm a fitted text leaves free of its box, so that it never touches a neighbour
constexpr double kSmallestStep = 0.1;  // points: a fitted size is a whole number of tenths
// An estimate of a text's size from its shaping in another size is good to
// far better than this share: a text estimated further above a kind's least
// cannot be its longest.
constexpr double kEstimateMargin = 1.03;

// A font of a run: the installed family, its size in hundredths of a point,
// bold. The styles of every grid cell that print alike share one.
struct FontKey {
    QString family;
    qint64 centipoints;
    bool bold;
    int stretch = 100;  // percent of the letters' width
    bool operator==(const FontKey&) const = default;
};

size_t qHash(const FontKey& k, size_t seed = 0) { return qHashMulti(seed, k.family, k.centipoints, k.bold, k.stretch); }

// A single line of text shaped in one font of a run, the font by its
// number in the run: a run looks a shaped line up for every text it paints.
struct ShapeKey {
    int font;
    QString text;
    bool operator==(const ShapeKey&) const = default;
};

size_t qHash(const ShapeKey& k, size_t seed = 0) { return qHashMulti(seed, k.font, k.text); }

// A style of a layout at one size, in hundredths of a point.
struct StyleSize {
    const FontSpec* style;
    qint64 centipoints;
    int stretch = 100;
    bool operator==(const StyleSize&) const = default;
};

size_t qHash(const StyleSize& k, size_t seed = 0) { return qHashMulti(seed, k.style, k.centipoints, k.stretch); }

// The picture in `file`, read once while the file stays as it was: every
// printout of a school prints its same emblem, and reading it again is a
// large part of a short printout.
QImage pictureFile(const QString& file) {
    struct Read {
        QDateTime modified;
        qint64 size = -1;
        QImage image;
    };
    static QMutex guard;
    static QHash<QString, Read> read;
    const QFileInfo info(file);
    if (!info.exists()) return {};
    const QMutexLocker lock(&guard);
    Read& known = read[info.absoluteFilePath()];
    if (known.size != info.size() || known.modified != info.lastModified()) {
        known.image = QImage(file);
        known.size = info.size();
        known.modified = info.lastModified();
    }
    return known.image;
}

// A size found for a text in a box of one size, by one style.
struct FoundFit {
    const TextSpec* style;
    double width;
    double height;
    double asked;
    double points;
};

// A room a text was estimated in on a page, by one style asked in one size.
struct EstimatedRoom {
    const TextSpec* style;
    double width;
    double height;
    double asked;
};

struct ShapedLine {
    QTextLayout layout;
    std::optional<ReportLineRuns> runs;
    // The sizes found for it at its measuring: a page fits the same text in
    // boxes of the same size again and again.
    QVarLengthArray<FoundFit, 2> fits;
    // The rooms it was estimated in on the page of that stamp.
    quint64 estimatedPage = 0;
    QVarLengthArray<EstimatedRoom, 2> estimated;
};

struct ResolvedFont {
    int number = 0;  // its number in the run, for the shaped lines
    FontKey key;
    QFont font;
    QFont onDevice;         // the font as the page's painter resolves it
    QString name;           // for the dump
    double lineHeight = 0;  // device units
    double lineBox = 0;     // a line's ascent and descent in it alone, device units
};

}  // namespace

// Paints the pages of one report on one painter. Fonts, pens and pictures are
// made once per run: a run paints the same few fonts hundreds of times.
class PagePainter {
public:
    PagePainter(const Report& report, QPainter& painter, QPaintDevice& device, QList<DumpItem>* dump)
        : m_report(&report), m_layout(&report.m_layout), m_painter(painter), m_device(device), m_dump(dump) {
        m_dpmmX = device.logicalDpiX() / kMmPerInch;
        m_dpmmY = device.logicalDpiY() / kMmPerInch;
    }

    // Goes on with the pages of `report`, keeping what was made for a report
    // of the same layout (its fonts are looked up by the layout's own styles).
    void use(const Report& report) {
        // The fonts themselves stay: they are the installed families', not the layout's.
        if (report.m_layout.name() != m_layout->name()) {
            m_styleFonts.clear();
            m_targets.clear();
        }
        m_report = &report;
        m_layout = &report.m_layout;
    }

    void paintPage(int page) {
        const QList<int>& rows = m_report->m_pages.at(page);
        ReportScope scope;
        scope.dta = &m_report->m_data.dta;
        scope.values = &m_report->m_data.values;
        scope.page = page + 1;
        scope.pages = m_report->pageCount();
        m_page = page + 1;
        // The shaped lines of a long run are let go now and then, between pages.
        if (m_lines.size() > 4096) m_lines.clear();

        if (m_layout->fitsByKind()) {
            // The sizes of the kinds of this page first: each is the size at
            // which the kind's longest text of the page fits its box.
            m_kindsBefore = &kindsPrinted()[m_layout->name()];
            // A kind's state is of this page once the page first meets it.
            ++m_pageStamp;
            if (m_kinds.size() < size_t(m_layout->kinds().size())) m_kinds.resize(m_layout->kinds().size());
            m_measured.clear();
            m_nextMeasured = 0;
            m_shown.clear();
            m_nextShown = 0;
            m_measuring = true;
            paintBands(rows, scope);
            m_measuring = false;
            settleEstimatedKinds();
            condenseKinds();
            for (size_t k = 0; k < m_kinds.size(); ++k)
                if (m_kinds[k].page == m_pageStamp && m_kinds[k].sized)
                    m_kindsBefore->insert(m_layout->kinds().at(k), PrintedKind{m_kinds[k].points, m_kinds[k].stretch});
        }
        paintBands(rows, scope);
    }

private:
    struct EstimatedText;
    struct Estimated;
    struct NarrowFit;
    struct KindState;
    struct MeasuredText;
    struct FontMemo;

    void paintBands(const QList<int>& rows, ReportScope& scope) {
        auto atRow = [&](int index) {
            scope.row = index >= 0 ? &m_report->m_data.rows.at(index) : nullptr;
            scope.rowNumber = index + 1;
        };
        const double top = m_layout->topMargin();
        atRow(rows.isEmpty() ? -1 : rows.first());
        paintBand(m_layout->pageHeader(), QPointF(0, top), scope);
        const Band& detail = m_layout->detail();
        const double y = top + m_layout->pageHeader().height;
        for (qsizetype i = 0; i < rows.size(); ++i) {
            atRow(rows.at(i));
            paintBand(detail,
                      QPointF((i % detail.columns) * detail.columnWidth, y + (i / detail.columns) * detail.height),
                      scope);
        }
        atRow(rows.isEmpty() ? -1 : rows.last());
        const Band& footer = m_layout->pageFooter();
        paintBand(footer, QPointF(0, m_layout->paperMm().height() - m_layout->bottomMargin() - footer.height), scope);
    }

    QRectF device(const QRectF& mm) const {
        return QRectF(mm.x() * m_dpmmX, mm.y() * m_dpmmY, mm.width() * m_dpmmX, mm.height() * m_dpmmY);
    }
    QLineF device(const QLineF& mm) const {
        return QLineF(mm.x1() * m_dpmmX, mm.y1() * m_dpmmY, mm.x2() * m_dpmmX, mm.y2() * m_dpmmY);
    }

    void paintBand(const Band& band, const QPointF& origin, const ReportScope& scope) {
        for (const Element& e : band.elements) {
            if (!isShown(e.when, e.unless, scope)) continue;
            if (m_measuring && e.kind != Element::Text && e.kind != Element::Grid) continue;
            const QRectF box = e.box.translated(origin);
            switch (e.kind) {
                case Element::Text:
                    paintText(box, e.text, scope);
                    break;
                case Element::Image:
                    paintImage(box, e, scope);
                    break;
                case Element::Line:
                    setPen(pen(e.penWidth));
                    m_painter.drawLine(device(e.line.translated(origin)));
                    break;
                case Element::Box:
                    setPen(pen(e.penWidth));
                    m_painter.setBrush(Qt::NoBrush);
                    m_painter.drawRect(device(box));
                    break;
                case Element::Grid:
                    paintGrid(box, *e.grid, scope);
                    break;
            }
        }
    }

    // Whether an element is painted, tested once a page: the painting pass
    // meets the elements in the order the measuring pass met them, in the
    // same scopes, and takes the measuring's answers back in that order.
    bool isShown(const Condition& when, const Condition& unless, const ReportScope& scope) {
        if (when.isNull() && unless.isNull()) return true;
        if (!m_layout->fitsByKind()) return shown(when, unless, scope);
        if (m_measuring) return m_shown.emplace_back(shown(when, unless, scope));
        return m_shown.at(m_nextShown++);
    }

    // The pen and font are set only when they change: a page paints
    // hundreds of texts in a row with one pen and a few fonts, and the
    // painter's state is the same whether it is set again or not.
    void setPen(const QPen& pen) {
        if (m_pen == &pen) return;
        m_painter.setPen(pen);
        m_pen = &pen;
    }
    void setFont(const ResolvedFont& font) {
        if (m_font == &font) return;
        m_painter.setFont(font.font);
        m_font = &font;
    }

    const QPen& pen(double widthMm) {
        auto it = m_pens.find(widthMm);
        if (it == m_pens.end()) {
            QPen p(Qt::black, widthMm * m_dpmmX);
            p.setCapStyle(Qt::SquareCap);
            it = m_pens.insert(widthMm, p);
            m_pen = nullptr;  // the pens may have moved
        }
        return it.value();
    }

    // The size `style` asks for in points of the installed font, never below
    // the smallest size that reads on paper.
    double askedPoints(const FontSpec& style, const ReportScope& scope) {
        // A size read from the data falls back to the layout's number when the
        // cell is empty or not a size.
        double size = style.size;
        if (!style.sizeText.isEmpty()) {
            // Read as a number once while the same text comes again.
            const QString given = style.sizeText.eval(scope);
            if (given != m_sizeText) {
                m_sizeText = given;
                m_size = given.trimmed().toDouble();
            }
            if (m_size > 0) size = m_size;
        }
        if (size <= 0) size = 12;
        return std::max(std::round(size * target(style).scale * 100) / 100, kMinPoints);
    }

    // The same for a text of `kind` on this page, remembered for the kind
    // while its style asks alike: a size read from the data is the same
    // all over a page unless it is read from the rows.
    double askedPoints(KindState& kind, const FontSpec& style, const ReportScope& scope) {
        if (style.sizeText.readsRow()) return askedPoints(style, scope);
        if (!asksAlike(kind.askedStyle, style)) {
            kind.askedStyle = &style;
            kind.asked = askedPoints(style, scope);
        }
        return kind.asked;
    }

    // Whether style `a` (null: none) asks for the size `b` asks for: the
    // texts of a grid's cells each hold a copy of one style.
    static bool asksAlike(const FontSpec* a, const FontSpec& b) {
        if (a == &b) return true;
        return a && a->size == b.size && a->sizeText.source() == b.sizeText.source() && a->family == b.family;
    }

    const FontMap::Target& target(const FontSpec& style) {
        auto it = m_targets.constFind(&style);
        if (it == m_targets.cend()) it = m_targets.insert(&style, m_layout->fonts().map(style.family));
        return *it;
    }

    const ResolvedFont& font(const FontSpec& style, const ReportScope& scope) {
        return font(style, askedPoints(style, scope));
    }

    const ResolvedFont& font(const FontSpec& style, double points, int stretch = 100) {
        // Looked up by the style itself first: a run looks a font up for every
        // text it paints, and its styles are few.
        const StyleSize size{&style, qint64(std::llround(points * 100)), stretch};
        const auto known = m_styleFonts.constFind(size);
        if (known != m_styleFonts.cend()) return **known;
        const QString& family = target(style).family;
        const bool bold = style.bold == 1;
        const FontKey key{family, size.centipoints, bold, stretch};
        auto it = m_fonts.find(key);
        if (it == m_fonts.end()) {
            auto made = std::make_shared<ResolvedFont>();
            ResolvedFont& r = *made;
            r.number = int(m_fonts.size());
            r.key = key;
            r.font = QFont(family);
            r.font.setPointSizeF(points);
            r.font.setBold(bold);
            if (stretch != 100) r.font.setStretch(stretch);
            r.font.setHintingPreference(QFont::PreferNoHinting);
            r.font.setStyleStrategy(QFont::PreferOutline);
            if (m_dump)
                r.name = QFontInfo(r.font).family() + (stretch != 100 ? u" condensed %1%"_s.arg(stretch) : QString()) +
                         u' ' + QString::number(points, 'f', 1) + (bold ? u" bold"_s : u""_s);
            r.onDevice = QFont(r.font, &m_device);
            const QFontMetricsF metrics(r.font, &m_device);
            r.lineHeight = metrics.height();
            r.lineBox = metrics.ascent() + metrics.descent();
            it = m_fonts.insert(key, std::move(made));
        }
        m_styleFonts.insert(size, it->get());
        return **it;
    }

    // The same, remembered in `memo` while the style and size stay: the
    // texts of a kind come one after another in one style and size.
    const ResolvedFont& font(FontMemo& memo, const FontSpec& style, double points, int stretch = 100) {
        const qint64 centipoints = std::llround(points * 100);
        if (memo.style != &style || memo.centipoints != centipoints || memo.stretch != stretch)
            memo = FontMemo{&style, centipoints, stretch, &font(style, points, stretch)};
        return *memo.font;
    }

    // `text` broken into lines of `width` at its word boundaries (Thai words
    // by dictionary); `anywhere` also breaks a word wider than the line.
    // Answers the height of the lines.
    static double wrapLines(QTextLayout& layout, Qt::Alignment align, double width, bool anywhere) {
        QTextOption option(align & Qt::AlignHorizontal_Mask);
        option.setWrapMode(anywhere ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.setCacheEnabled(true);  // shaped once, for the breaking and the painting
        layout.beginLayout();
        double height = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            line.setPosition(QPointF(0, height));
            height += line.height();
        }
        layout.endLayout();
        return height;
    }

    // The room a fitted text has in `mm`, in the device's pixels, keeping
    // the gap free (a grid's slot is padded left and right already); a box
    // of no height has room for any.
    struct Room {
        double width;
        double height;
    };
    Room fitRoom(const QRectF& mm, bool padded) const {
        return {(mm.width() - (padded ? 0 : kTextGap)) * m_dpmmX,
                mm.height() > 0 ? (mm.height() - kTextGap) * m_dpmmY : std::numeric_limits<double>::infinity()};
    }

    // The largest size, not above the one its style asks for, at which `text`
    // fits `mm` keeping the gap free: on one line, or broken at its words into
    // the box's height when it wraps.
    // The line it is shaped in is noted in `measured` when given.
    double fittingPoints(const QString& text, const TextSpec& style, KindState& kind, const QRectF& mm, double asked,
                         bool padded, MeasuredText* measured = nullptr) {
        const auto [width, height] = fitRoom(mm, padded);
        if (width <= 0 || height <= 0) return kSmallestStep;
        const ResolvedFont& inAsked = font(kind.askedFont, style.font, asked);
        ShapedLine& shaped = shapedLine(text, inAsked);
        if (measured) {
            measured->font = &inAsked;
            measured->shaped = &shaped;
        }
        if (shaped.layout.lineCount() == 0) return asked;
        for (const FoundFit& f : std::as_const(shaped.fits))
            if (f.style == &style && f.width == width && f.height == height && f.asked == asked) return f.points;
        const double points = fittedPoints(shaped, text, style, asked, width, height);
        shaped.fits.append(FoundFit{&style, width, height, asked, points});
        return points;
    }

    double fittedPoints(const ShapedLine& shaped, const QString& text, const TextSpec& style, double asked,
                        double width, double height) {
        const QTextLine line = shaped.layout.lineAt(0);
        double scale = std::min({1.0, width / line.horizontalAdvance(), height / (line.ascent() + line.descent())});
        if (style.wrap && scale < 1) {
            // Wrapping first: the largest size whose lines fit, found between
            // the size of the one line and the size asked.
            auto fits = [&](double factor) {
                QTextLayout layout(text, font(style.font, std::round(asked * factor * 100) / 100).onDevice, &m_device);
                if (wrapLines(layout, style.align, width, false) > height) return false;
                for (int i = 0; i < layout.lineCount(); ++i)
                    if (layout.lineAt(i).naturalTextWidth() > width) return false;
                return true;
            };
            if (fits(1)) {
                scale = 1;
            } else {
                double high = 1;
                for (int i = 0; i < 12; ++i) {
                    const double mid = (scale + high) / 2;
                    (fits(mid) ? scale : high) = mid;
                }
            }
        }
        return stepped(asked, scale, style);
    }

    // The size asked scaled down by `scale`, in whole steps, rounded down so
    // that the text still fits.
    static double stepped(double asked, double scale, const TextSpec& style) {
        if (scale >= 1) return asked;
        const double step = style.shrinkStep > 0 ? style.shrinkStep : kSmallestStep;
        return std::max(std::floor(asked * scale / step + 1e-6) * step, kSmallestStep);
    }

    // A kind that printed smaller than asked, or condensed, on the page
    // before (or in the report of the same layout before) most likely
    // prints in that size and width again, and its texts are shaped in them
    // for the painting anyway: measured in them first (a line's width grows
    // in proportion with its size and width, its height with its size),
    // only the texts that can be the kind's longest need shaping in the size
    // asked as well. Answers false where the text is to be measured in the
    // size asked at once. `index` is the text's place in m_measured, and
    // the line it is shaped in is noted there.
    bool estimateFit(qsizetype index, const TextSpec& style, KindState& kind, const QRectF& mm, double asked,
                     bool padded) {
        if (style.wrap) return false;
        const bool condensing = style.condense < 100;
        if (!kind.before || kind.before->points < kSmallestStep) return false;
        const PrintedKind before = *kind.before;
        const int stretch = condensing ? before.stretch : 100;
        if (before.points >= asked && stretch == 100) return false;
        const auto [width, height] = fitRoom(mm, padded);
        if (width <= 0 || height <= 0) return false;
        MeasuredText& measured = m_measured[size_t(index)];
        const ResolvedFont& f = font(kind.measuredFont, style.font, before.points, stretch);
        ShapedLine& shaped = shapedLine(kind, measured.text, f);
        measured.font = &f;
        measured.shaped = &shaped;
        if (shaped.layout.lineCount() == 0) return false;
        const QTextLine line = shaped.layout.lineAt(0);
        // A condensed line is as much wider at full width as it was set narrower.
        const double grown = asked / before.points;
        const double widthScale = width / (line.horizontalAdvance() * grown * 100 / stretch);
        const double points =
            asked * std::min({1.0, widthScale, height / ((line.ascent() + line.descent()) * grown)});
        // A line as tall as its font's own line box takes no taller letters
        // from another font, in any size or width.
        const bool ownBox = line.ascent() + line.descent() == f.lineBox;
        kind.estimated = true;
        Estimated& e = kind.estimate;
        e.least = std::min(e.least, points);
        const double byWidth = asked * std::min(1.0, widthScale);
        if (condensing) {
            e.leastByWidth = std::min(e.leastByWidth, byWidth);
            // The fit in height alone, as the font gives it in the size asked.
            if (ownBox)
                e.byHeight = std::min(e.byHeight,
                                      asked * std::min(1.0, height / font(kind.askedFont, style.font, asked).lineBox));
        }
        // Only a text near the least estimate can be the longest; of the
        // same text in the same style and room, the first is enough.
        if ((points <= e.least * kEstimateMargin ||
             (condensing && (byWidth <= e.leastByWidth * kEstimateMargin || !ownBox))) &&
            !estimatedBefore(shaped, style, width, height, asked))
            e.texts.push_back(EstimatedText{index, &style, mm, asked, padded, points, widthScale, ownBox});
        return true;
    }

    // Whether this page kept `shaped` already as an estimated text of
    // `style` in a room of `width` by `height` asked in `asked`: its
    // estimate and its exact size are those of the one kept. Notes it if not.
    bool estimatedBefore(ShapedLine& shaped, const TextSpec& style, double width, double height, double asked) {
        if (shaped.estimatedPage != m_pageStamp) {
            shaped.estimatedPage = m_pageStamp;
            shaped.estimated.clear();
        }
        for (const EstimatedRoom& r : std::as_const(shaped.estimated))
            if (r.style == &style && r.width == width && r.height == height && r.asked == asked) return true;
        shaped.estimated.append(EstimatedRoom{&style, width, height, asked});
        return false;
    }

    // Each estimated kind's size: the exact size of its texts that came
    // near the least estimate, measured in the size asked, the least
    // estimate first. A text's exact size is at least its estimate over the
    // margin, and a size is rounded down to whole steps: once the estimates
    // reach the margin over the least exact size found, none after can be
    // smaller (a page of numbers of one width brings many texts near).
    void settleEstimatedKinds() {
        for (KindState& kind : m_kinds) {
            if (kind.page != m_pageStamp || !kind.estimated) continue;
            std::vector<EstimatedText>& texts = kind.estimate.texts;
            const auto byEstimate = [](const EstimatedText& a, const EstimatedText& b) {
                return a.estimate < b.estimate;
            };
            // (a page of numbers of one width estimates them all alike)
            if (!std::is_sorted(texts.begin(), texts.end(), byEstimate))
                std::stable_sort(texts.begin(), texts.end(), byEstimate);
            double least = kind.sized ? kind.points : std::numeric_limits<double>::infinity();
            for (const EstimatedText& t : texts) {
                if (t.estimate > kind.estimate.least * kEstimateMargin || t.estimate >= least * kEstimateMargin) break;
                least = std::min(least, settledPoints(kind, t));
            }
            if (!std::isfinite(least)) continue;  // (the least estimated text is always kept)
            kind.sized = true;
            kind.points = least;
            if (texts.front().style->condense < 100) settleNarrow(kind);
        }
    }

    // A kind that may be condensed also wants its texts' least fits in
    // width and in height alone: in width those of the texts near the least
    // estimate, measured in the size asked; in height those the font does not
    // give, measured so too.
    void settleNarrow(KindState& kind) {
        const Estimated& e = kind.estimate;
        const TextSpec& first = *e.texts.front().style;
        NarrowFit fit{std::numeric_limits<double>::infinity(), e.byHeight, first.condense,
                      first.shrinkStep > 0 ? first.shrinkStep : kSmallestStep};
        for (const EstimatedText& t : e.texts) {
            const double byWidth = t.asked * std::min(1.0, t.widthScale);
            if (t.ownBox && byWidth > e.leastByWidth * kEstimateMargin) continue;
            const NarrowFit exact =
                narrowFitAt(m_measured[size_t(t.measured)].text, *t.style, kind, t.mm, t.asked, t.padded);
            fit.byWidth = std::min(fit.byWidth, exact.byWidth);
            if (!t.ownBox) fit.byHeight = std::min(fit.byHeight, exact.byHeight);
        }
        if (!std::isfinite(fit.byWidth)) return;
        noteNarrow(kind, fit);
    }

    // An estimated text's exact size. A text whose box holds its width
    // with room to spare, even with the estimate off by its margin, is held
    // by the box's height, which its font gives without shaping it again.
    double settledPoints(KindState& kind, const EstimatedText& t) {
        if (t.ownBox) {
            const auto [width, height] = fitRoom(t.mm, t.padded);
            const double heightScale = std::min(1.0, height / font(kind.askedFont, t.style->font, t.asked).lineBox);
            if (t.widthScale >= heightScale * kEstimateMargin) return stepped(t.asked, heightScale, *t.style);
        }
        return fittingPoints(m_measured[size_t(t.measured)].text, *t.style, kind, t.mm, t.asked, t.padded);
    }

    // Notes for a kind that may be condensed the largest sizes at which `text`
    // fits its box's width and its height, each alone, at full width.
    void narrowFit(const QString& text, const TextSpec& style, KindState& kind, const QRectF& mm, double asked,
                   bool padded) {
        const NarrowFit fit = narrowFitAt(text, style, kind, mm, asked, padded);
        if (std::isfinite(fit.byWidth)) noteNarrow(kind, fit);
    }

    // Those sizes of `text` asked in `asked`; infinite where it has no room or no line.
    NarrowFit narrowFitAt(const QString& text, const TextSpec& style, KindState& kind, const QRectF& mm, double asked,
                          bool padded) {
        const auto [width, height] = fitRoom(mm, padded);
        const ShapedLine& shaped = shapedLine(text, font(kind.askedFont, style.font, asked));
        if (width <= 0 || height <= 0 || shaped.layout.lineCount() == 0)
            return {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(), 0, 0};
        const QTextLine line = shaped.layout.lineAt(0);
        return NarrowFit{asked * std::min(1.0, width / line.horizontalAdvance()),
                         asked * std::min(1.0, height / (line.ascent() + line.descent())), style.condense,
                         style.shrinkStep > 0 ? style.shrinkStep : kSmallestStep};
    }

    static void noteNarrow(KindState& kind, const NarrowFit& fit) {
        if (!kind.narrowed) {
            kind.narrowed = true;
            kind.narrow = fit;
        } else {
            kind.narrow.byWidth = std::min(kind.narrow.byWidth, fit.byWidth);
            kind.narrow.byHeight = std::min(kind.narrow.byHeight, fit.byHeight);
        }
    }

    // A kind that would shrink under the smallest size that reads although
    // its boxes are tall enough for it keeps that size with its letters
    // condensed (the width of a line goes with both); only past the
    // narrowest it may take does it shrink, as little as it then must.
    void condenseKinds() {
        for (KindState& kind : m_kinds) {
            if (kind.page != m_pageStamp || !kind.narrowed) continue;
            const NarrowFit& n = kind.narrow;
            if (!kind.sized) {
                kind.sized = true;
                kind.points = 0;
            }
            double& points = kind.points;
            if (points >= kMinPoints || n.byHeight < kMinPoints) continue;
            const int stretch = int(std::floor(100 * n.byWidth / kMinPoints));
            if (stretch >= n.condense) {
                points = kMinPoints;
                kind.stretch = stretch;
            } else {
                const double wide = std::min(n.byHeight, n.byWidth * 100 / n.condense);
                points = std::max(std::floor(wide / n.step + 1e-6) * n.step, points);
                kind.stretch = n.condense;
            }
        }
    }

    // The state of the kind of `style` on this page, made new when the page
    // first meets it; only then is the kind's size of the page before
    // looked up (the layout's map of sizes may move as other layouts come in).
    KindState& kindState(const TextSpec& style) {
        KindState& kind = m_kinds[size_t(style.kindNumber)];
        if (kind.page != m_pageStamp) {
            const auto before = m_kindsBefore->constFind(style.kind);
            kind.reset(m_pageStamp, before != m_kindsBefore->cend() ? std::optional(*before) : std::nullopt);
        }
        return kind;
    }

    // One line of `text` shaped in `font` for the page, as the painter's own
    // single-line text drawing lays it out.
    static void layOutLine(QTextLayout& layout, const QString& text, const ResolvedFont& font) {
        layout.setText(text);
        layout.setFont(font.onDevice);
        QTextOption option;
        option.setWrapMode(QTextOption::ManualWrap);
        layout.setTextOption(option);
        // The shaped glyphs are kept for the painting: else the line would be
        // shaped again at every drawing of it.
        layout.setCacheEnabled(true);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        if (line.isValid()) {
            line.setLineWidth(0x01000000);
            line.setPosition(QPointF(0, 0));
        }
        layout.endLayout();
    }

    // `text` laid out as one line in `font`, shaped once a run: a run
    // paints the same subject codes, names and rooms in the same few fonts
    // hundreds of times.
    ShapedLine& shapedLine(const QString& text, const ResolvedFont& font) {
        const ShapeKey key{font.number, text};
        auto it = m_lines.find(key);
        if (it == m_lines.end()) {
            auto shaped = std::make_shared<ShapedLine>();
            layOutLine(shaped->layout, text, font);
            it = m_lines.insert(key, std::move(shaped));
        }
        return **it;
    }

    // The same for a text of `kind`: the kind's last few lines are looked
    // at first, as a column of numbers holds the same few again and again.
    ShapedLine& shapedLine(KindState& kind, const QString& text, const ResolvedFont& font) {
        const quint64 key = shortKey(text);
        for (const KindState::KnownLine& known : kind.lines)
            if (known.font == &font && known.key == key && (key != 0 || known.text == text)) return *known.shaped;
        ShapedLine& shaped = shapedLine(text, font);
        kind.lines[kind.nextLine++ % kind.lines.size()] = KindState::KnownLine{&font, key, text, &shaped};
        return shaped;
    }

    // A text of up to three letters as one number, its letters and its
    // length side by side, so that such texts are compared at once; 0 for
    // a longer one.
    static quint64 shortKey(const QString& text) {
        if (text.size() > 3) return 0;
        quint64 key = quint64(text.size()) << 48;
        for (qsizetype i = 0; i < text.size(); ++i) key |= quint64(text[i].unicode()) << (16 * i);
        return key;
    }

    void record(const QPointF& mm, const QString& font, const QString& text, const QString& kind = {},
                const QRectF& box = {}) {
        if (m_dump && !m_measuring)
            m_dump->append(DumpItem{m_page, QPointF(std::round(mm.x()), std::round(mm.y())), font, text, kind, box});
    }

    // The first line of a layout placed in `box` as the painter's single-line drawText
    // places it; clipped to the box when asked and it does not fit.
    void drawLine(ShapedLine& shaped, const QRectF& box, Qt::Alignment align, bool clip) {
        const QTextLine line = shaped.layout.lineAt(0);
        const double height = line.ascent() + line.descent();
        const double width = line.naturalTextWidth();
        const double advance = line.horizontalAdvance();
        const double yoff = align & Qt::AlignBottom    ? box.height() - height
                            : align & Qt::AlignVCenter ? (box.height() - height) / 2
                                                       : 0;
        const double xoff = align & Qt::AlignRight     ? box.width() - advance
                            : align & Qt::AlignHCenter ? (box.width() - advance) / 2
                                                       : 0;
        const double boundsX = align & Qt::AlignRight     ? box.width() - width
                               : align & Qt::AlignHCenter ? (box.width() - width) / 2
                                                          : 0;
        const bool clipped = clip && !box.contains(QRectF(box.x() + boundsX, box.y() + yoff, width, height));
        if (clipped) {
            m_painter.save();
            m_painter.setClipRect(box, Qt::IntersectClip);
        }
        // Its glyph runs are taken at its first drawing, not at its measuring.
        if (!shaped.runs) shaped.runs = reportLineRuns(shaped.layout, line);
        drawReportLine(m_painter, line, *shaped.runs, QPointF(box.x() + xoff, box.y() + yoff));
        if (clipped) m_painter.restore();
    }

    // The text of `style`, its trailing blanks cut (most texts have none).
    static QString textOf(const TextSpec& style, const ReportScope& scope) {
        QString text = style.text.eval(scope);
        return text.endsWith(u' ') ? rtrim(text) : text;
    }

    // Whether paintText evaluates the style's text in this pass.
    bool readsText(const TextSpec& style) const {
        const bool shrink = style.fit == TextSpec::Shrink;
        return m_measuring ? shrink : !shrink || !m_layout->fitsByKind();
    }

    void paintText(const QRectF& mm, const TextSpec& style, const ReportScope& scope, bool padded = false) {
        const bool shrink = style.fit == TextSpec::Shrink;
        // Only the sizes of the kinds are wanted from the measuring pass, and
        // the shrinking texts it reads are painted from what it read.
        if (m_measuring && !shrink) return;
        QString read;
        const QString* given = &read;  // the text, as read or as the measuring read it
        const MeasuredText* measured = nullptr;
        if (!shrink || !m_layout->fitsByKind()) {
            read = textOf(style, scope);
        } else if (m_measuring) {
            given = &m_measured.emplace_back(MeasuredText{textOf(style, scope)}).text;
        } else {
            measured = &m_measured[m_nextMeasured++];
            given = &measured->text;
        }
        const QString& text = *given;
        if (text.isEmpty()) return;
        if (m_measuring) {
            KindState& kind = kindState(style);
            const double asked = askedPoints(kind, style.font, scope);
            const qsizetype index = qsizetype(m_measured.size()) - 1;
            if (estimateFit(index, style, kind, mm, asked, padded)) return;
            const double points = fittingPoints(text, style, kind, mm, asked, padded, &m_measured.back());
            kind.points = kind.sized ? std::min(kind.points, points) : points;
            kind.sized = true;
            if (style.condense < 100 && !style.wrap) narrowFit(text, style, kind, mm, asked, padded);
            return;
        }
        // A shrinking text prints in its kind's size of this page: in the
        // font and the line its measuring shaped it in, most often.
        const ResolvedFont* f = nullptr;
        ShapedLine* shaped = nullptr;
        if (shrink) {
            KindState& kind = kindState(style);
            const double points = kind.sized ? kind.points : askedPoints(kind, style.font, scope);
            if (kind.paintedPoints != points) {
                kind.paintedPoints = points;
                kind.paintedCentipoints = std::llround(points * 100);
            }
            if (measured && measured->font && measured->font->key.centipoints == kind.paintedCentipoints &&
                measured->font->key.stretch == kind.stretch) {
                f = measured->font;
                shaped = measured->shaped;
            } else {
                f = &font(kind.paintedFont, style.font, points, kind.stretch);
            }
        } else {
            f = &font(style.font, scope);
        }
        QRectF box = device(mm);
        if (box.height() <= 0) box.setHeight(f->lineHeight);
        setPen(m_textPen);
        if (!style.wrap) {
            // The line is shaped once, measured and painted from that one shaping.
            if (!shaped) shaped = &shapedLine(text, *f);
            if (shaped->layout.lineCount() == 0) return;
            setFont(*f);
            if (box.width() <= 0) box.setWidth(1);
            drawLine(*shaped, box, style.align, style.fit == TextSpec::Clip);
            record(mm.topLeft(), f->name, text, style.kind, mm);
            return;
        }
        setFont(*f);
        // Wrapped text is laid out here rather than by drawText, so that the
        // dump sees each line where it is painted. A text fitted to its box
        // breaks only between words, as its size was found.
        QTextLayout layout(text, f->font, &m_device);
        const double height = wrapLines(layout, style.align, box.width(), !shrink);
        double offset = 0;
        if (style.align & Qt::AlignVCenter)
            offset = (box.height() - height) / 2;
        else if (style.align & Qt::AlignBottom)
            offset = box.height() - height;
        if (style.fit == TextSpec::Clip) {
            m_painter.save();
            m_painter.setClipRect(box);
        }
        drawReportLayout(m_painter, layout, QPointF(box.x(), box.y() + offset));
        if (style.fit == TextSpec::Clip) m_painter.restore();
        for (int i = 0; i < layout.lineCount(); ++i) {
            const QTextLine line = layout.lineAt(i);
            record(QPointF(mm.x(), mm.y() + (offset + line.y()) / m_dpmmY), f->name,
                   rtrim(text.mid(line.textStart(), line.textLength())), style.kind, mm);
        }
    }

    void paintImage(const QRectF& mm, const Element& e, const ReportScope& scope) {
        QString file = e.file;
        if (file.isEmpty()) {
            const int choice = e.emblem.eval(scope).trimmed().toInt();
            if (choice >= 1 && choice <= 3)
                file = m_layout->emblemFile(choice);
            else if (choice == 4)
                file = alltrim(m_report->m_data.emblemFile);
        }
        if (file.isEmpty()) return;
        auto it = m_images.find(file);
        if (it == m_images.end()) it = m_images.insert(file, pictureFile(file));
        const QImage& image = it.value();
        if (image.isNull()) return;
        const QRectF box = device(mm);
        QSizeF size = image.size();
        size.scale(box.size(), Qt::KeepAspectRatio);
        const QRectF target(box.x() + (box.width() - size.width()) / 2, box.y() + (box.height() - size.height()) / 2,
                            size.width(), size.height());
        m_painter.drawImage(target, image);
        record(mm.topLeft(), u"image"_s, QFileInfo(file).fileName());
    }

    // Stacks `lines` in equal slots of `mm`, top to bottom.
    void paintLines(const QRectF& mm, const QList<TextSpec>& lines, const ReportScope& scope) {
        if (lines.isEmpty() || mm.width() <= 2 * kCellPadding) return;
        const double slot = mm.height() / lines.size();
        for (qsizetype i = 0; i < lines.size(); ++i)
            paintText(QRectF(mm.x() + kCellPadding, mm.y() + i * slot, mm.width() - 2 * kCellPadding, slot),
                      lines.at(i), scope, true);
    }

    void paintGrid(const QRectF& mm, const GridSpec& g, ReportScope scope) {
        QVarLengthArray<int, 14> columns;
        for (int p = 1; p <= g.periods; ++p)
            if (isShown(g.columnWhen.at(p - 1), g.columnUnless.at(p - 1), scope)) columns.append(p);
        QVarLengthArray<int, 7> days;
        for (int d = 1; d <= g.days; ++d)
            if (isShown(g.rowWhen.at(d - 1), g.rowUnless.at(d - 1), scope)) days.append(d);
        double headerHeight = 0;
        for (const auto& h : g.headers) headerHeight += h.height;
        const double left = mm.x();
        const double cellsLeft = left + g.rowHeaderWidth;
        const double columnWidth = columns.isEmpty() ? 0 : (mm.width() - g.rowHeaderWidth) / columns.size();
        const double right = columns.isEmpty() ? cellsLeft : mm.right();
        const double rowHeight = days.isEmpty() ? 0 : (mm.height() - headerHeight) / days.size();
        const double bottom = mm.y() + headerHeight + rowHeight * days.size();

        if (g.border > 0 && !m_measuring) {
            setPen(pen(g.border));
            QVarLengthArray<QLineF, 32> rules;
            double y = mm.y();
            for (const auto& h : g.headers) {
                y += h.height;
                rules.append(QLineF(left, y, right, y));
            }
            for (qsizetype i = 1; i < days.size(); ++i)
                rules.append(QLineF(left, y + i * rowHeight, right, y + i * rowHeight));
            if (g.rowHeaderWidth > 0) rules.append(QLineF(cellsLeft, mm.y(), cellsLeft, bottom));
            for (qsizetype i = 1; i < columns.size(); ++i)
                rules.append(QLineF(cellsLeft + i * columnWidth, mm.y(), cellsLeft + i * columnWidth, bottom));
            for (QLineF& r : rules) r = device(r);
            m_painter.drawLines(rules.constData(), int(rules.size()));
        }
        if (g.outline > 0 && !m_measuring) {
            setPen(pen(g.outline));
            m_painter.setBrush(Qt::NoBrush);
            m_painter.drawRect(device(QRectF(QPointF(left, mm.y()), QPointF(right, bottom))));
        }

        double y = mm.y();
        for (const auto& h : g.headers) {
            paintLines(QRectF(left, y, g.rowHeaderWidth, h.height), h.corner, scope);
            for (qsizetype i = 0; i < columns.size(); ++i)
                paintLines(QRectF(cellsLeft + i * columnWidth, y, columnWidth, h.height), h.lines.at(columns[i] - 1),
                           scope);
            y += h.height;
        }
        QString value;
        for (qsizetype r = 0; r < days.size(); ++r) {
            const int d = days[r];
            const double rowTop = y + r * rowHeight;
            paintLines(QRectF(left, rowTop, g.rowHeaderWidth, rowHeight), g.rowHeaders.at(d - 1), scope);
            for (qsizetype i = 0; i < columns.size(); ++i) {
                const int index = (d - 1) * g.periods + columns[i] - 1;
                const QList<TextSpec>& lines = g.cellLines.at(index);
                if (lines.isEmpty()) continue;
                // A pass reads the cell only for the lines it evaluates: the
                // measuring the shrinking ones, the painting the others.
                bool read = false;
                for (const TextSpec& line : lines) read = read || readsText(line);
                value = read && scope.row ? scope.row->value(g.cellFields.at(index)).toString() : QString();
                scope.cell = &value;
                paintLines(QRectF(cellsLeft + i * columnWidth, rowTop, columnWidth, rowHeight), lines, scope);
            }
        }
    }

    const Report* m_report;
    const ReportLayout* m_layout;
    QPainter& m_painter;
    QPaintDevice& m_device;
    QList<DumpItem>* m_dump;
    double m_dpmmX = 1;
    double m_dpmmY = 1;
    int m_page = 0;
    bool m_measuring = false;  // the pass that finds the sizes of the kinds of a page
    // The size each kind of a layout printed in last, on the page before or
    // in the report before: a press of one page prints the same kinds again.
    struct PrintedKind {
        double points;
        int stretch;  // percent
    };
    static QHash<QString, QHash<QString, PrintedKind>>& kindsPrinted() {
        static QHash<QString, QHash<QString, PrintedKind>> printed;
        return printed;
    }
    QHash<QString, PrintedKind>* m_kindsBefore = nullptr;  // those of this layout
    // The texts of a kind measured first in its size of the page before.
    struct EstimatedText {
        qsizetype measured;  // its place in m_measured
        const TextSpec* style;
        QRectF mm;
        double asked;
        bool padded;
        double estimate;     // points, unrounded
        double widthScale;   // the share of its width its box holds, estimated
        bool ownBox = true;  // its line is as tall as its font's line box
    };
    struct Estimated {
        double least = std::numeric_limits<double>::infinity();
        // Of a kind that may be condensed: the least fit in width alone
        // estimated, and the least fit in height alone of the texts as tall
        // as their font's line box (exact: the font gives it).
        double leastByWidth = std::numeric_limits<double>::infinity();
        double byHeight = std::numeric_limits<double>::infinity();
        std::vector<EstimatedText> texts;
    };
    // What the measuring found of a kind that may be condensed.
    struct NarrowFit {
        double byWidth;   // the largest size at which its longest text fits its box's width
        double byHeight;  // the largest size at which its lines fit their boxes' height
        int condense;     // the narrowest it may be set, in percent
        double step;      // the steps its size is rounded down in
    };
    // The font last looked up for a style at one size and width.
    struct FontMemo {
        const FontSpec* style = nullptr;
        qint64 centipoints = 0;
        int stretch = 0;
        const ResolvedFont* font = nullptr;
    };
    // What a page holds of one kind, by its number in the layout.
    struct KindState {
        quint64 page = 0;  // the page stamp it is of; of an earlier page it holds nothing
        std::optional<PrintedKind> before;
        bool sized = false;  // its size on this page is known
        double points = 0;
        int stretch = 100;       // the width of a condensed kind's letters on this page, in percent
        bool estimated = false;  // texts of it were measured first in its size before
        Estimated estimate;
        bool narrowed = false;  // it may be condensed, and `narrow` holds its fits
        NarrowFit narrow{};
        // The fonts of its texts in the size before, in the size asked and as painted.
        FontMemo measuredFont, askedFont, paintedFont;
        const FontSpec* askedStyle = nullptr;  // the style whose size asked is `asked`
        double asked = 0;
        double paintedPoints = -1;  // the size its texts were painted in last, and it in hundredths
        qint64 paintedCentipoints = 0;
        // The lines shaped for it last on this page.
        struct KnownLine {
            const ResolvedFont* font = nullptr;
            quint64 key = 0;  // shortKey(text)
            QString text;
            ShapedLine* shaped = nullptr;
        };
        std::array<KnownLine, 4> lines;
        size_t nextLine = 0;

        // Made new for page `stamp`, keeping what its lists hold room for.
        void reset(quint64 stamp, std::optional<PrintedKind> printed) {
            page = stamp;
            before = printed;
            sized = false;
            points = 0;
            stretch = 100;
            estimated = false;
            estimate.least = estimate.leastByWidth = estimate.byHeight = std::numeric_limits<double>::infinity();
            estimate.texts.clear();
            narrowed = false;
            measuredFont = askedFont = paintedFont = FontMemo{};
            askedStyle = nullptr;
            paintedPoints = -1;
            for (KnownLine& known : lines) known.font = nullptr;
        }
    };
    std::vector<KindState> m_kinds;
    quint64 m_pageStamp = 0;  // counts the measured pages
    // A shrinking text of this page as the measuring read it, with the font
    // and line it was shaped in last there.
    struct MeasuredText {
        QString text;
        const ResolvedFont* font = nullptr;
        ShapedLine* shaped = nullptr;
    };
    std::vector<MeasuredText> m_measured;
    size_t m_nextMeasured = 0;
    std::vector<bool> m_shown;  // the tests of the elements' conditions on this page, as the measuring made them
    size_t m_nextShown = 0;
    QHash<FontKey, std::shared_ptr<ResolvedFont>> m_fonts;  // held apart, so that the looked-up ones stay put
    QHash<StyleSize, const ResolvedFont*> m_styleFonts;
    QHash<ShapeKey, std::shared_ptr<ShapedLine>> m_lines;
    QString m_sizeText;  // the last size read from the data, and its number
    double m_size = 0;
    QHash<const FontSpec*, FontMap::Target> m_targets;
    QHash<double, QPen> m_pens;
    const QPen m_textPen{Qt::black};
    const QPen* m_pen = nullptr;           // the pen last set, one of the above
    const ResolvedFont* m_font = nullptr;  // the font last set
    QHash<QString, QImage> m_images;
};

Report::Report(ReportLayout layout, ReportData data) : m_layout(std::move(layout)), m_data(std::move(data)) {
    const int perPage = m_layout.rowsPerPage();
    for (int i = 0; i < m_data.rows.size(); ++i) {
        if (i % perPage == 0) m_pages.append(QList<int>{});
        m_pages.last().append(i);
    }
    if (m_pages.isEmpty()) m_pages.append(QList<int>{});
}

bool Report::paint(QPagedPaintDevice& device) const { return paint(device, nullptr); }

bool Report::paint(QPagedPaintDevice& device, QList<DumpItem>* dump) const {
    QPainter painter;
    if (!painter.begin(&device)) return false;
    painter.setRenderHint(QPainter::Antialiasing);
    PagePainter pages(*this, painter, device, dump);
    for (int page = 0; page < pageCount(); ++page) {
        if (page > 0) device.newPage();
        pages.paintPage(page);
    }
    return painter.end();
}

bool Report::paintAll(const QList<Report>& reports, QPagedPaintDevice& device) {
    QPainter painter;
    if (!painter.begin(&device)) return false;
    painter.setRenderHint(QPainter::Antialiasing);
    if (reports.isEmpty()) return painter.end();
    bool first = true;
    PagePainter pages(reports.first(), painter, device, nullptr);
    for (const Report& report : reports) {
        pages.use(report);
        for (int page = 0; page < report.pageCount(); ++page) {
            if (!first) device.newPage();
            first = false;
            pages.paintPage(page);
        }
    }
    return painter.end();
}

bool Report::paintPage(QPaintDevice& device, int page) const {
    QPainter painter;
    if (page < 0 || page >= pageCount() || !painter.begin(&device)) return false;
    painter.setRenderHint(QPainter::Antialiasing);
    PagePainter(*this, painter, device, nullptr).paintPage(page);
    return painter.end();
}

QList<DumpItem> Report::dumpItems() const {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageLayout(m_layout.pageLayout());
    QList<DumpItem> items;
    paint(writer, &items);
    return items;
}

QString Report::dump() const {
    QString out;
    for (const DumpItem& item : dumpItems())
        out += u"p%1 (%2,%3) %4 | %5\n"_s.arg(item.page)
                   .arg(int(item.mm.x()))
                   .arg(int(item.mm.y()))
                   .arg(item.font, item.text);
    return out;
}

QVariantMap reportRow(const Record& record) {
    // A page row is a map of some hundred fields made for every page:
    // filled in the map's own order, each field goes in at its end.
    // The order is kept by the description's address only for the schema's
    // own tables: another description may later stand at a freed one's
    // address. Fields of one name stay in their order, the last one kept.
    static QMutex guard;
    static QHash<const TableDef*, QList<int>> orders;
    const TableDef* def = record.def();
    const QList<Field>& fields = def->fields;
    const bool kept = isSchemaTable(*def);
    QList<int> order;
    {
        const QMutexLocker lock(&guard);
        if (const auto it = kept ? orders.constFind(def) : orders.cend(); it != orders.cend()) order = *it;
    }
    if (order.isEmpty() && !fields.isEmpty()) {
        order.resize(fields.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return fields.at(a).name < fields.at(b).name; });
        if (kept) {
            const QMutexLocker lock(&guard);
            orders.insert(def, order);
        }
    }
    QVariantMap row;
    for (const int i : std::as_const(order)) row.insert(row.cend(), fields.at(i).name, record.value(i));
    return row;
}

QHash<int, QVariant> sessionDta() {
    QHash<int, QVariant> cells;
    for (int i = 1; i <= 60; ++i)
        if (session().dta(i).isValid()) cells.insert(i, session().dta(i));
    return cells;
}

}  // namespace ordavia
