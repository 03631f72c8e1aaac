/*
 * Takes a week grid's places, colours and captions once, then paints the same picture from plain
 * arrays; a separate function counts the pixels in which two widgets differ. New texts go into the
 * boxes and ask for one update, and the paint that follows fills the ground, draws the captions
 * and then the boxes. Texts are drawn from layouts kept by text alone, so the font and pixel ratio
 * have to stay as they were when a layout was made.
 */
#include "support/baregrid.h"

#include <QPainter>
#include <QRegion>
#include <QTextLayout>
#include <QtMath>

#include "weekgrid/weekgridwidget.h"

namespace ordavia::test {

// The advance places a right-aligned or centred text, while the width decides whether it fits its
// rectangle.
struct BareGridPaint::Laid {
    QTextLayout layout;
    qreal width = 0, advance = 0, height = 0;
    QRect ink;  // the pixels it touches drawn at (0, 0)
};

BareGridPaint::BareGridPaint(const WeekGridWidget& grid) {
    // Qt then erases nothing before a paint, so the ground and the boxes together have to cover
    // every pixel.
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    resize(grid.size());
    setFont(grid.font());
    setPalette(grid.palette());
    // The grid sets a box's text in by its frame and half an x.
    m_indent = 1 + QFontMetrics(font()).horizontalAdvance(u'x') / 2;
    QRegion ground(QRect(QPoint(0, 0), grid.size()));
    // The grid counts its cells from 1 and the arrays here from 0: cell 98 goes to index 97.
    for (int i = 1; i <= 98; ++i)
        for (int r = 0; r < 3; ++r) {
            const BoxView& v = grid.box(r, i);
            Box& box = m_boxes[i - 1][r];
            box.rect = grid.boxRect(r, i);
            box.back = v.back;
            box.fore = v.fore;
            ground -= box.rect;
        }
    for (const QRect& r : ground) m_ground << r;
    for (const WeekGridWidget::Caption& c : grid.captions())
        if (!c.text.isEmpty()) m_captions << Caption{c.rect, c.text, c.align};
}

BareGridPaint::~BareGridPaint() = default;

void BareGridPaint::draw(const WeekView& week) {
    for (int i = 0; i < 98; ++i)
        for (int r = 0; r < 3; ++r) {
            const BoxView& v = week[i].boxes[r];
            Box& b = m_boxes[i][r];
            b.text = v.text;
            // A valid colour replaces the stored one, so a later invalid colour keeps this one and
            // not the grid's first.
            if (v.back.isValid()) b.back = v.back;
            if (v.fore.isValid()) b.fore = v.fore;
        }
    update();
}

void BareGridPaint::drawTexts(const std::array<std::array<QString, 3>, 98>& texts) {
    for (int i = 0; i < 98; ++i)
        for (int r = 0; r < 3; ++r) m_boxes[i][r].text = texts[i][r];
    update();
}

// Each layout is held by pointer, so a reference given out stays good when the hash grows.
const BareGridPaint::Laid& BareGridPaint::laidOut(const QString& text) {
    auto it = m_laid.constFind(text);
    if (it == m_laid.cend()) {
        auto laid = std::make_shared<Laid>();
        QTextLayout& l = laid->layout;
        l.setText(text);
        l.setFont(font());
        QTextOption option;
        option.setWrapMode(QTextOption::ManualWrap);
        l.setTextOption(option);
        l.setCacheEnabled(true);
        l.beginLayout();
        QTextLine line = l.createLine();
        if (line.isValid()) {
            // Far wider than any box, so the text stays on one line and its natural width can be
            // measured.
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
        it = m_laid.insert(text, std::move(laid));
    }
    return **it;
}

// A clip only where the text's pixels would cross its rectangle, or the
// box's inside for a text wider than its box: elsewhere a clip cuts nothing.
void BareGridPaint::paintText(QPainter& p, const QRect& r, Qt::Alignment align, const QString& text,
                              const QRect& bound) {
    const Laid& laid = laidOut(text);
    if (laid.layout.lineCount() == 0) return;
    // With a height of 20 and a text of 14, y is 6 at the bottom, 3 in the middle and 0 at the
    // top.
    const qreal y = align & Qt::AlignBottom    ? r.height() - laid.height
                    : align & Qt::AlignVCenter ? (r.height() - laid.height) / 2
                                               : 0;
    const qreal x = align & Qt::AlignRight     ? r.width() - laid.advance
                    : align & Qt::AlignHCenter ? (r.width() - laid.advance) / 2
                                               : 0;
    const QPointF at(r.x() + x, r.y() + y);
    // As the painter's drawText(r, ...) clips a text that does not fit r.
    const qreal inkX = align & Qt::AlignRight     ? r.width() - laid.width
                       : align & Qt::AlignHCenter ? (r.width() - laid.width) / 2
                                                  : 0;
    QRect clip = bound;
    if (!QRectF(r).contains(QRectF(r.x() + inkX, at.y(), laid.width, laid.height))) clip = clip.isNull() ? r : clip & r;
    // The ink was measured at (0, 0), so it is moved to the text's place first. Ink that only
    // touches the clip's edge still counts as inside.
    const bool clipped = !clip.isNull() && !clip.contains(laid.ink.translated(qFloor(at.x()), qFloor(at.y())), false);
    if (clipped) p.setClipRect(clip);
    laid.layout.lineAt(0).draw(&p, at);
    // Left on, the clip would cut whatever this painter draws next.
    if (clipped) p.setClipping(false);
}

void BareGridPaint::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QBrush ground = palette().brush(backgroundRole());
    for (const QRect& r : std::as_const(m_ground)) p.fillRect(r, ground);
    p.setPen(palette().color(QPalette::WindowText));
    for (const Caption& c : std::as_const(m_captions)) paintText(p, c.rect, c.align, c.text, QRect());
    for (const auto& cell : m_boxes)
        for (const Box& b : cell) {
            // The whole box is filled in the text colour and its inside in the background, which
            // leaves a frame one pixel wide: 40 by 20 keeps an inside of 38 by 18.
            p.fillRect(b.rect, b.fore);
            p.fillRect(b.rect.adjusted(1, 1, -1, -1), b.back);
            if (b.text.isEmpty()) continue;
            p.setPen(b.fore);
            const QRect text = b.rect.adjusted(m_indent, 1, -1, -1);
            paintText(p, text, Qt::AlignLeft | Qt::AlignVCenter, b.text,
                      laidOut(b.text).width > text.width() ? b.rect.adjusted(1, 0, -1, 0) : QRect());
        }
}

int differingPixels(QWidget& a, QWidget& b) {
    // Both pictures are brought to one format, so that pixel values compare by colour alone.
    const QImage x = a.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage y = b.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Sizes that differ count as a full mismatch: all the pixels of the first picture.
    if (x.size() != y.size()) return x.width() * x.height();
    int n = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col) n += x.pixel(col, row) != y.pixel(col, row);
    return n;
}

}  // namespace ordavia::test
