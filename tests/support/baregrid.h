#pragma once

#include <QFont>
#include <QHash>
#include <QList>
#include <QWidget>
#include <array>
#include <memory>

#include "weekgrid/weekgridmodel.h"

class QPainter;
class QTextLayout;

namespace ordavia {
class WeekGridWidget;
}

namespace ordavia::test {

// The week grid's picture painted by one plain widget, as bare as the
// grid's own way of painting allows: the same boxes, texts, fonts, colours,
// frames and captions at the places the grid's layout gives them, the
// ground between them filled, no erase before a paint, each text laid out
// once and drawn from that layout. What a grid's repaint is measured
// against in the benchmarks.
class BareGridPaint : public QWidget {
public:
    explicit BareGridPaint(const WeekGridWidget& grid);
    ~BareGridPaint() override;

    // Every box's text and colours from the view (an invalid colour keeps
    // the box's own), then one update of the whole widget.
    void draw(const WeekView& week);
    // The same from plain texts: the three boxes of each of the 98 cells.
    void drawTexts(const std::array<std::array<QString, 3>, 98>& texts);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    struct Laid;
    const Laid& laidOut(const QString& text);
    void paintText(QPainter& p, const QRect& r, Qt::Alignment align, const QString& text, const QRect& bound);

    struct Box {
        QRect rect;
        QString text;
        QColor back, fore;
    };
    struct Caption {
        QRect rect;
        QString text;
        Qt::Alignment align;
    };
    std::array<std::array<Box, 3>, 98> m_boxes;
    QList<Caption> m_captions;
    QList<QRect> m_ground;  // the widget less its boxes
    int m_indent = 0;
    QHash<QString, std::shared_ptr<Laid>> m_laid;
};

// Pixels that differ between the pictures of two widgets of one size.
int differingPixels(QWidget& a, QWidget& b);

}  // namespace ordavia::test
