#include "weekgrid/weekgridwidget.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHelpEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTextLayout>
#include <QToolTip>
#include <QtMath>
#include <algorithm>

#include "shell/fonts.h"
#include "store/schema.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia {

namespace {

constexpr QChar kRowLetters[3] = {u'T', u'S', u'R'};
constexpr int kSpacing = 1;
constexpr int kLeastBoxWidth = 56;
constexpr int kBoxCount = 294;
// Thai letters stacked with vowels and tone marks above and below: as tall
// as a line of the week's texts gets.
const QString kTallestLine = u"ปั้ญู่"_s;

QString codeOf(int index) { return dayPeriodCode((index - 1) / 14 + 1, (index - 1) % 14 + 1); }

// A box or caption of the grid as assistive tools see it: a static text
// named by what it shows. Children 0..293 are the boxes in day order, the
// three boxes of a cell together; the captions follow.
class GridItemAccessible : public QAccessibleInterface {
public:
    GridItemAccessible(WeekGridWidget* grid, int child) : m_grid(grid), m_child(child) {}

    bool isValid() const override { return m_grid; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_grid ? m_grid->window()->windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_grid.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override {}
    QAccessible::Role role() const override { return QAccessible::StaticText; }

    QString text(QAccessible::Text t) const override {
        if (!m_grid) return {};
        if (m_child >= kBoxCount) {
            const auto& captions = m_grid->captions();
            const int i = m_child - kBoxCount;
            return t == QAccessible::Name && i < captions.size() ? captions[i].text : QString();
        }
        const BoxView& v = m_grid->box(m_child % 3, m_child / 3 + 1);
        switch (t) {
            case QAccessible::Name:
                return v.text;
            case QAccessible::Description:
                return v.tooltip;
            default:
                return {};
        }
    }

    QRect rect() const override {
        if (!m_grid) return {};
        const QRect r = m_child < kBoxCount ? m_grid->boxRect(m_child % 3, m_child / 3 + 1)
                                            : m_grid->captions().value(m_child - kBoxCount).rect;
        return QRect(m_grid->mapToGlobal(r.topLeft()), r.size());
    }

    QAccessible::State state() const override {
        QAccessible::State s;
        s.readOnly = true;
        s.invisible = !m_grid || !m_grid->isVisible();
        return s;
    }

private:
    QPointer<WeekGridWidget> m_grid;
    int m_child;
};

// The grid itself: a group of its boxes and captions.
class WeekGridAccessible : public QAccessibleWidget {
public:
    explicit WeekGridAccessible(WeekGridWidget* grid) : QAccessibleWidget(grid, QAccessible::Grouping) {}
    ~WeekGridAccessible() override {
        for (QAccessible::Id id : std::as_const(m_ids)) QAccessible::deleteAccessibleInterface(id);
    }

    WeekGridWidget* grid() const { return static_cast<WeekGridWidget*>(widget()); }
    int childCount() const override { return kBoxCount + int(grid()->captions().size()); }

    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) return nullptr;
        if (const auto it = m_ids.constFind(index); it != m_ids.cend()) return QAccessible::accessibleInterface(*it);
        auto* item = new GridItemAccessible(grid(), index);
        m_ids.insert(index, QAccessible::registerAccessibleInterface(item));
        return item;
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        for (auto it = m_ids.cbegin(); it != m_ids.cend(); ++it)
            if (QAccessible::accessibleInterface(it.value()) == child) return it.key();
        return -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override {
        const auto spot = grid()->boxAt(grid()->mapFromGlobal(QPoint(x, y)));
        return spot ? child((spot->index - 1) * 3 + spot->row) : nullptr;
    }

private:
    mutable QHash<int, QAccessible::Id> m_ids;
};

QAccessibleInterface* gridAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String(WeekGridWidget::staticMetaObject.className()) && object->isWidgetType())
        return new WeekGridAccessible(static_cast<WeekGridWidget*>(object));
    return nullptr;
}

}  // namespace

// A text laid out on one line, as the painter lays out a text it is asked
// to draw in a rectangle, with what aligning it takes.
struct WeekGridWidget::Laid {
    QTextLayout layout;
    qreal width = 0;    // the line's natural width
    qreal advance = 0;  // how far the line advances
    qreal height = 0;   // ascent and descent, not rounded
    // The pixels the line touches when drawn at (0, 0), and where a fraction
    // of the point it is drawn at may move them (textInk()).
    QRect ink;
};

QRect textInk(const QTextLine& line, qreal ratio) {
    const qreal height = line.ascent() + line.descent();
    const int pad = qCeil(height) + 2;
    const qreal width = std::max(line.horizontalAdvance(), line.naturalTextWidth());
    QImage probe(QSize(qCeil(width) + 2 * pad, qCeil(height) + 2 * pad) * ratio, QImage::Format_RGB32);
    probe.setDevicePixelRatio(ratio);
    probe.fill(Qt::white);
    {
        QPainter p(&probe);
        p.setPen(Qt::black);
        line.draw(&p, QPointF(pad, pad) - line.position());
    }
    int left = probe.width(), top = probe.height(), right = -1, bottom = -1;
    const QRgb white = QColor(Qt::white).rgb();
    for (int y = 0; y < probe.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(probe.constScanLine(y));
        for (int x = 0; x < probe.width(); ++x) {
            if (row[x] == white) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0) return {};
    const QRectF device(left, top, right + 1 - left, bottom + 1 - top);
    const QRectF logical(device.topLeft() / ratio, device.size() / ratio);
    return logical.toAlignedRect().translated(-pad, -pad).adjusted(0, 0, 1, 1);
}

WeekGridWidget::WeekGridWidget(const GridCaptions& captions, const Options& options, QWidget* parent)
    : QWidget(parent),
      m_rowLabels(options.rowLabels),
      m_texts(captions),
      m_clickable(options.clickable),
      m_monospace(options.monospace),
      m_rows(options.rows.isEmpty() ? QList<int>{0, 1, 2} : options.rows) {
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(&gridAccessible);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    setObjectName(u"weekGrid"_s);
    setFocusPolicy(Qt::NoFocus);
    // The grid paints its own ground between the boxes (paintGround()), so
    // that the screen need not paint the ground under it first.
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    for (auto& cell : m_boxes)
        for (Box& b : cell) b.view = {QString(), freeColour(), normalTextColour(), QString()};
    fontChanged();
}

QString WeekGridWidget::boxName(int row, int index) { return kRowLetters[row] + codeOf(index); }

// As wide as a label showing the text would be.
int WeekGridWidget::textWidth(const QString& text) const {
    return text.isEmpty() ? 0 : fontMetrics().boundingRect(QRect(0, 0, 4000, 400), Qt::AlignLeft, text).width();
}

int WeekGridWidget::neededWidth(const QString& text) {
    if (text.isEmpty()) return 0;
    auto it = m_widths.constFind(text);
    if (it == m_widths.cend()) {
        // The texts of a school are few; a grid that somehow meets many forgets them.
        if (m_widths.size() > 4096) m_widths.clear();
        it = m_widths.insert(
            text, m_monospace
                      ? QFontMetrics(m_boxFont).boundingRect(QRect(0, 0, 4000, 400), Qt::AlignLeft, text).width()
                      : textWidth(text));
    }
    return *it;
}

void WeekGridWidget::fontChanged() {
    const QFontMetrics fm = fontMetrics();
    m_boxFont = font();
    if (m_monospace) {
        // The program's own font of one width, never the machine's
        // monospace font, whose Thai falls back to whatever is installed.
        const QFont fixed = fixedThaiFont();
        m_boxFont.setFamilies(fixed.families());
        m_boxFont.setStyleHint(fixed.styleHint());
        m_boxFont.setFixedPitch(true);
    }
    m_widths.clear();
    m_laid[0].clear();
    m_laid[1].clear();
    // A box is a label of one line in a frame of one pixel, its text indented
    // by half an "x" as a framed label indents it, and as wide as the text
    // and a whole "x" besides.
    // Every line of boxes is as high as a line of Thai text, the frame within
    // it, so that the screen keeps within a 768-line desktop whatever the
    // week holds.
    m_lineHeight = fm.boundingRect(QRect(0, 0, 4000, 400), Qt::AlignLeft, kTallestLine).height();
    m_boxHeight = m_lineHeight;
    m_indent = 1 + fm.horizontalAdvance(u'x') / 2;
    m_boxMargin = 2 + fm.horizontalAdvance(u'x');
    m_widestText = 0;
    for (auto& cell : m_boxes)
        for (Box& b : cell) {
            b.textWidth = neededWidth(b.view.text);
            m_widestText = std::max(m_widestText, b.textWidth);
        }
    m_labelColumn = 0;
    for (const QString& d : m_texts.days) m_labelColumn = std::max(m_labelColumn, textWidth(d));
    m_rowColumn = 0;
    for (const QString& r : m_rowLabels) m_rowColumn = std::max(m_rowColumn, textWidth(r));
    const int heading = textWidth(m_texts.periodHeading);
    // A day's name and the heads of its lines stand apart by an "x", so
    // that the longest day never reads as one word with a line head.
    m_captionGap = fm.horizontalAdvance(u'x');
    if (heading > m_labelColumn + m_captionGap + m_rowColumn) m_rowColumn = heading - m_labelColumn - m_captionGap;
    m_boxWidth = kLeastBoxWidth;
    for (const QString& p : m_texts.periods) m_boxWidth = std::max(m_boxWidth, textWidth(p));
    updateGeometry();
    layOut();
}

QSize WeekGridWidget::sizeOf(int boxWidth) const {
    return {m_labelColumn + m_captionGap + m_rowColumn + 14 * (kSpacing + boxWidth),
            m_lineHeight + 7 * int(m_rows.size()) * (kSpacing + m_boxHeight)};
}

// Wide enough for every text shown; a narrower screen cuts the longest texts.
QSize WeekGridWidget::sizeHint() const { return sizeOf(std::max(m_boxWidth, m_widestText + m_boxMargin)); }

QSize WeekGridWidget::minimumSizeHint() const { return sizeOf(m_boxWidth); }

void WeekGridWidget::layOut() {
    const int least = m_boxWidth;
    const int left = m_labelColumn + m_captionGap + m_rowColumn + kSpacing;
    // Room beyond the least width goes to the period columns alike.
    const int extra = std::max(0, width() - minimumSizeHint().width());
    int x[15];
    x[0] = left;
    for (int p = 0; p < 14; ++p) x[p + 1] = x[p] + least + extra / 14 + (p < extra % 14 ? 1 : 0) + kSpacing;

    m_captions.clear();
    m_captions.append(
        {m_texts.periodHeading, QRect(0, 0, left - kSpacing, m_lineHeight), Qt::AlignLeft | Qt::AlignVCenter});
    for (int p = 0; p < 14; ++p)
        m_captions.append(
            {m_texts.periods[p], QRect(x[p], 0, x[p + 1] - x[p] - kSpacing, m_lineHeight), Qt::AlignCenter});
    const int top = m_lineHeight + kSpacing;
    const int shown = int(m_rows.size());
    const int dayHeight = shown * m_boxHeight + (shown - 1) * kSpacing;
    for (int d = 0; d < 7; ++d) {
        const int y = top + d * shown * (m_boxHeight + kSpacing);
        m_captions.append({m_texts.days[d], QRect(0, y, m_labelColumn, dayHeight), Qt::AlignLeft | Qt::AlignVCenter});
        for (int at = 0; at < shown; ++at)
            m_captions.append(
                {m_rowLabels.value(m_rows[at]),
                 QRect(m_labelColumn + m_captionGap, y + at * (m_boxHeight + kSpacing), m_rowColumn, m_boxHeight),
                 Qt::AlignLeft | Qt::AlignVCenter});
        for (int p = 0; p < 14; ++p) {
            // A row the day does not show has no place: it is neither
            // painted nor hit.
            for (int r = 0; r < 3; ++r) m_boxes[d * 14 + p][r].rect = QRect();
            for (int at = 0; at < shown; ++at)
                m_boxes[d * 14 + p][m_rows[at]].rect =
                    QRect(x[p], y + at * (m_boxHeight + kSpacing), x[p + 1] - x[p] - kSpacing, m_boxHeight);
        }
    }
}

std::optional<GridSpot> WeekGridWidget::boxAt(const QPoint& pos) const {
    const QRect first = m_boxes[0][m_rows.first()].rect;
    const QRect last = m_boxes[97][m_rows.last()].rect;
    if (pos.x() < first.left() || pos.y() < first.top() || pos.x() > last.right() || pos.y() > last.bottom())
        return std::nullopt;
    // Rows are all of one height; columns may differ by a pixel, so the
    // column is found among the first day's boxes.
    const int step = m_boxHeight + kSpacing;
    const int line = (pos.y() - first.top()) / step;
    const int row = m_rows[line % m_rows.size()];
    const int day = line / int(m_rows.size());
    if (pos.y() > first.top() + line * step + m_boxHeight - 1) return std::nullopt;  // the spacing between rows
    for (int p = 0; p < 14; ++p) {
        const QRect& r = m_boxes[p][m_rows.first()].rect;
        if (pos.x() < r.left()) return std::nullopt;  // the spacing between columns
        if (pos.x() <= r.right()) return GridSpot{row, day * 14 + p + 1};
    }
    return std::nullopt;
}

void WeekGridWidget::draw(const WeekView& week) {
    int widest = 0;
    const bool announce = QAccessible::isActive();
    for (int i = 0; i < 98; ++i) {
        for (int r = 0; r < 3; ++r) {
            const BoxView& v = week[i].boxes[r];
            Box& b = m_boxes[i][r];
            const bool renamed = b.view.text != v.text;
            if (renamed) {
                b.view.text = v.text;
                b.textWidth = neededWidth(v.text);
            }
            b.view.tooltip = v.tooltip;
            if (v.back.isValid()) b.view.back = v.back;
            if (v.fore.isValid()) b.view.fore = v.fore;
            widest = std::max(widest, b.textWidth);
            if (renamed && announce) {
                QAccessibleEvent e(QAccessible::queryAccessibleInterface(this)->child(i * 3 + r),
                                   QAccessible::NameChanged);
                QAccessible::updateAccessibility(&e);
            }
        }
    }
    // A longer text asks the screen for more room, as a label's would.
    if (widest != m_widestText) {
        m_widestText = widest;
        updateGeometry();
    }
    update();
}

void WeekGridWidget::paintText(QPainter& p, const QRect& r, Qt::Alignment align, const QString& text, bool inBox,
                               const QRect& bound) {
    // Line breaks and tabs are the painter's own business.
    if (text.contains(u'\n') || text.contains(u'\t')) {
        if (!bound.isNull()) p.setClipRect(bound);
        p.drawText(r, int(align), text);
        if (!bound.isNull()) p.setClipping(false);
        return;
    }
    auto& laidOut = m_laid[inBox ? 1 : 0];
    auto it = laidOut.constFind(text);
    if (it == laidOut.cend()) {
        if (laidOut.size() > 4096) laidOut.clear();
        auto laid = std::make_shared<Laid>();
        QTextLayout& l = laid->layout;
        l.setText(text);
        l.setFont(inBox ? m_boxFont : font());
        QTextOption option;
        option.setWrapMode(QTextOption::ManualWrap);
        option.setTextDirection(layoutDirection());
        l.setTextOption(option);
        l.setCacheEnabled(true);
        l.beginLayout();
        QTextLine line = l.createLine();
        if (line.isValid()) {
            line.setLineWidth(0x01000000);
            line.setPosition(QPointF(0, 0));
        }
        l.endLayout();
        if (line.isValid()) {
            laid->width = line.naturalTextWidth();
            laid->advance = line.horizontalAdvance();
            laid->height = line.ascent() + line.descent();
            laid->ink = textInk(line, devicePixelRatioF());
        }
        it = laidOut.insert(text, std::move(laid));
    }
    const Laid& laid = **it;
    if (laid.layout.lineCount() == 0) return;
    const qreal yoff = align & Qt::AlignBottom    ? r.height() - laid.height
                       : align & Qt::AlignVCenter ? (r.height() - laid.height) / 2
                                                  : 0;
    const qreal xoff = align & Qt::AlignRight     ? r.width() - laid.width
                       : align & Qt::AlignHCenter ? (r.width() - laid.width) / 2
                                                  : 0;
    const qreal lineOff = align & Qt::AlignRight     ? r.width() - laid.advance
                          : align & Qt::AlignHCenter ? (r.width() - laid.advance) / 2
                                                     : 0;
    const QPointF at(r.x() + lineOff, r.y() + yoff);
    // The painter keeps a text that does not fit its rectangle inside it,
    // and `bound` keeps the text inside it. A clip is set only where the
    // text's pixels would cross it: a clip that cuts nothing paints the same
    // pixels, and each one costs the raster engine a mask of the window's
    // height.
    QRect clip = bound;
    if (!QRectF(r).contains(QRectF(r.x() + xoff, r.y() + yoff, laid.width, laid.height)))
        clip = clip.isNull() ? r : clip & r;
    const bool clipped = !clip.isNull() && !clip.contains(laid.ink.translated(qFloor(at.x()), qFloor(at.y())), false);
    if (clipped) p.setClipRect(clip);
    laid.layout.lineAt(0).draw(&p, at);
    if (clipped) p.setClipping(false);
}

// The window's ground, as the screen would show it through the grid: around
// the boxes and in the spacing between them.
void WeekGridWidget::paintGround(QPainter& p) {
    const QBrush ground = palette().brush(backgroundRole());
    const QRect first = m_boxes[0][m_rows.first()].rect;
    const QRect last = m_boxes[97][m_rows.last()].rect;
    const int boxesWidth = last.right() + 1 - first.left();
    const int boxesHeight = last.bottom() + 1 - first.top();
    p.fillRect(QRect(0, 0, width(), first.top()), ground);
    p.fillRect(QRect(0, first.top(), first.left(), height() - first.top()), ground);
    p.fillRect(QRect(last.right() + 1, first.top(), width() - last.right() - 1, height() - first.top()), ground);
    p.fillRect(QRect(first.left(), last.bottom() + 1, boxesWidth, height() - last.bottom() - 1), ground);
    for (int c = 1; c < 14; ++c) {
        const QRect& left = m_boxes[c - 1][m_rows.first()].rect;
        const QRect& right = m_boxes[c][m_rows.first()].rect;
        p.fillRect(QRect(left.right() + 1, first.top(), right.left() - left.right() - 1, boxesHeight), ground);
    }
    const int shown = int(m_rows.size());
    for (int line = 1; line < 7 * shown; ++line) {
        const int above = m_boxes[(line - 1) / shown * 14][m_rows[(line - 1) % shown]].rect.bottom();
        const int below = m_boxes[line / shown * 14][m_rows[line % shown]].rect.top();
        p.fillRect(QRect(first.left(), above + 1, boxesWidth, below - above - 1), ground);
    }
}

void WeekGridWidget::paintEvent(QPaintEvent* e) {
    // The texts' pixels were found at the pixel ratio of their first paint.
    if (devicePixelRatioF() != m_laidRatio) {
        m_laid[0].clear();
        m_laid[1].clear();
        m_laidRatio = devicePixelRatioF();
    }
    QPainter p(this);
    const QRect dirty = e->rect();
    paintGround(p);
    p.setPen(palette().color(QPalette::WindowText));
    for (const Caption& c : std::as_const(m_captions))
        if (!c.text.isEmpty() && c.rect.intersects(dirty)) paintText(p, c.rect, c.align, c.text, false);

    QColor pen;
    if (m_monospace) p.setFont(m_boxFont);
    for (const auto& cell : m_boxes) {
        for (const Box& b : cell) {
            if (!b.rect.intersects(dirty)) continue;
            // A plain box frame of one pixel takes the colour of the text, as a
            // framed label's does: the box filled with it, then its inside
            // with the background.
            p.fillRect(b.rect, b.view.fore);
            p.fillRect(b.rect.adjusted(1, 1, -1, -1), b.view.back);
            if (b.view.fore != pen) {
                pen = b.view.fore;
                p.setPen(pen);
            }
            if (b.view.text.isEmpty()) continue;
            // A text wider than its box stays inside the box's frame.
            const QRect text = b.rect.adjusted(m_indent, 1, -1, -1);
            paintText(p, text, Qt::AlignLeft | Qt::AlignVCenter, b.view.text, true,
                      b.textWidth > text.width() ? b.rect.adjusted(1, 0, -1, 0) : QRect());
        }
    }
}

bool WeekGridWidget::event(QEvent* e) {
    if (e->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(e);
        const auto spot = boxAt(help->pos());
        const QString tip = spot ? box(*spot).tooltip : QString();
        if (tip.isEmpty()) {
            QToolTip::hideText();
            e->ignore();
        } else {
            QToolTip::showText(help->globalPos(), tip, this, boxRect(spot->row, spot->index));
        }
        return true;
    }
    return QWidget::event(e);
}

void WeekGridWidget::mousePressEvent(QMouseEvent* e) {
    if (m_clickable && e->button() == Qt::LeftButton) {
        if (const auto spot = boxAt(e->position().toPoint())) {
            emit cellChosen(codeOf(spot->index));
            return;
        }
    }
    QWidget::mousePressEvent(e);
}

void WeekGridWidget::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    layOut();
}

void WeekGridWidget::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::FontChange) fontChanged();
}

}  // namespace ordavia
