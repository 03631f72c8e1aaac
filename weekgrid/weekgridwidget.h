#pragma once

#include <QFont>
#include <QHash>
#include <QRect>
#include <QStringList>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>

class QPainter;
class QTextLayout;
class QTextLine;

#include "weekgrid/gridcaptions.h"
#include "weekgrid/weekgridmodel.h"

namespace ordavia {

// Every pixel a laid-out `line` touches when drawn at (0, 0) on a device of
// `ratio` device pixels to a pixel (found by drawing it once), and a pixel
// more on the right and below: drawn at a point of fractions, its glyphs
// move right and down by less than a pixel, never left or up. Empty when
// it touches none. A text drawn at (x, y) whose pixels, moved by (floor x,
// floor y), stay inside a clip needs no clip.
QRect textInk(const QTextLine& line, qreal ratio);

// A box of the week grid: its row (0 teacher, 1 class group, 2 room) and
// the slot index 1..98 of its cell.
struct GridSpot {
    int row = 0;
    int index = 1;
    bool operator==(const GridSpot&) const = default;
};

// The week grid of every screen that shows a week: 7 day rows of three boxes
// (teacher, class-group and room rows) by 14 period columns, captioned from
// the option record, drawn from what the week-grid model says. This one
// widget paints the captions and all 294 boxes; a box is found by its row
// and slot index or by a point, and answers what it shows. The boxes take no
// typing and no focus, show their kind tooltips, and are named for assistive
// tools by their text, their tooltip standing as the description, as a
// label of their own would be. On screens whose cells lead on, a left click
// on any of the three boxes of a cell chooses the cell.
class WeekGridWidget : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QStringList rowLabels;  // beside every day: teacher, class-group, room row
        bool clickable = true;
        // The boxes' texts in a font of one width for every character, so
        // that a character stands at the same place in every box (the
        // planner's markers); the captions keep the widget's font.
        bool monospace = false;
        // The rows a day shows, top to bottom (0 teacher, 1 class group, 2
        // room): a pair of owners shows its two rows only.
        QList<int> rows{0, 1, 2};
    };
    WeekGridWidget(const GridCaptions& captions, const Options& options, QWidget* parent = nullptr);

    // Sets every box's text, tooltip and the colours the view gives (an
    // invalid colour leaves the box's colour as it was), then paints anew.
    void draw(const WeekView& week);

    // What a box shows now, its colours as painted.
    const BoxView& box(int row, int index) const { return m_boxes[index - 1][row].view; }
    const BoxView& box(GridSpot s) const { return box(s.row, s.index); }
    // "T101" .. "R714": the row letter and the cell's day-period code.
    static QString boxName(int row, int index);
    // Where a box stands in this widget.
    QRect boxRect(int row, int index) const { return m_boxes[index - 1][row].rect; }
    // The box under `pos` (in this widget), if any.
    std::optional<GridSpot> boxAt(const QPoint& pos) const;
    bool clickable() const { return m_clickable; }

    // The captions painted around the boxes: the period heading, the 14
    // period names, the 7 day names and the row labels of every day, each
    // with where it stands.
    struct Caption {
        QString text;
        QRect rect;
        Qt::Alignment align;
    };
    const QList<Caption>& captions() const { return m_captions; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void cellChosen(const QString& code);

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    struct Box {
        BoxView view;
        QRect rect;
        int textWidth = 0;  // of view.text, in the widget's font
    };
    // Places the captions and boxes in the widget's width.
    void layOut();
    QSize sizeOf(int boxWidth) const;
    int textWidth(const QString& text) const;
    // The width of a box's `text`, measured once, in the boxes' font.
    int neededWidth(const QString& text);
    void fontChanged();
    // Paints `text` in `r` as QPainter::drawText(r, align, text) paints it,
    // from a layout of the text made once, in the widget font, or in the
    // boxes' font with `inBox`; a `bound` that is not null clips it besides.
    void paintText(QPainter& p, const QRect& r, Qt::Alignment align, const QString& text, bool inBox,
                   const QRect& bound = QRect());
    void paintGround(QPainter& p);

    std::array<std::array<Box, 3>, 98> m_boxes{};
    QStringList m_rowLabels;
    GridCaptions m_texts;
    QList<Caption> m_captions;
    bool m_clickable = true;
    bool m_monospace = false;
    QList<int> m_rows;  // the rows a day shows, top to bottom
    QFont m_boxFont;
    // Widths of the texts seen, so that a redraw measures each text once.
    QHash<QString, int> m_widths;
    // The texts seen laid out in the widget's font, so that a repaint shapes
    // none of them again.
    struct Laid;
    QHash<QString, std::shared_ptr<const Laid>> m_laid[2];  // widget font, boxes' font
    qreal m_laidRatio = 0;                                  // the device pixel ratio they were laid out at
    int m_boxWidth = 0;                                     // the least width of a box column
    int m_widestText = 0;
    int m_labelColumn = 0;
    int m_captionGap = 0;  // between a day's name and its line heads
    int m_rowColumn = 0;
    int m_lineHeight = 0;
    int m_boxHeight = 0;
    int m_indent = 0;     // text indent inside a box's frame
    int m_boxMargin = 0;  // a box's width beyond its text's
};

}  // namespace ordavia
