/*
 * Draws the program's small pictures with painter commands, so that buttons have an icon even
 * where no image file exists. drawing() turns a button number into a Draw function, DrawnIcon
 * holds that function and scales it to the size asked for, and toolIcon() wraps the result in a
 * QIcon. drawnPicture() reaches the same drawings, and a few more, from a picture's file name. The
 * shape helpers share one painter and leave their pen and brush behind, so each step sets what it
 * needs, and later shapes cover earlier ones.
 */
#include "shell/toolicons.h"

#include <QFileInfo>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <QRegularExpression>
#include <functional>
#include <initializer_list>

namespace ordavia {

namespace {

// Every picture is drawn on a 24 by 24 grid.
using Draw = std::function<void(QPainter&)>;

const QColor kTeacher(0x1f, 0x5f, 0xbf);  // blue: a teacher
const QColor kClass(0x2e, 0x8b, 0x3a);    // green: a class group
const QColor kRoom(0xd2, 0x6a, 0x12);     // orange: a room
const QColor kInk(0x30, 0x30, 0x30);
const QColor kPaper(0xff, 0xff, 0xff);
const QColor kMetal(0x8a, 0x8f, 0x98);

// A closed path through the points.
QPainterPath polygon(std::initializer_list<QPointF> points) {
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(points)));
    // addPolygon() leaves the outline open. Closing it supplies the last edge, for example the
    // left side of the floppy disk.
    path.closeSubpath();
    return path;
}

// Changes only the pen and draws nothing. The brush keeps its last value, so a caller that wants
// no fill or another one must set it too.
void outline(QPainter& p, const QColor& c, qreal width = 1.2) {
    QPen pen(c, width);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
}

// A person: head and shoulders in the box (x, y, size).
void person(QPainter& p, qreal x, qreal y, qreal s, const QColor& c) {
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    // The head is 0.4 of the size wide and starts at 0.3, which centres it in the box.
    p.drawEllipse(QRectF(x + s * 0.3, y, s * 0.4, s * 0.4));
    QPainterPath body;
    body.moveTo(x + s * 0.05, y + s);
    // The curve does not reach its control points: it peaks at about 0.59 of the size. For size 10
    // the head ends at 4 and the shoulders begin near 5.9, leaving a gap as the neck.
    body.cubicTo(x + s * 0.05, y + s * 0.45, x + s * 0.95, y + s * 0.45, x + s * 0.95, y + s);
    body.closeSubpath();
    p.drawPath(body);
}

void group(QPainter& p, qreal x, qreal y, qreal s, const QColor& c) {
    // The two paler figures go first so that the front one overlaps them. The shares add up to the
    // full box: 0.4 + 0.6 across and 0.35 + 0.65 down.
    person(p, x, y + s * 0.1, s * 0.6, c.lighter(130));
    person(p, x + s * 0.4, y + s * 0.1, s * 0.6, c.lighter(130));
    person(p, x + s * 0.2, y + s * 0.35, s * 0.65, c);
}

void house(QPainter& p, qreal x, qreal y, qreal s, const QColor& c) {
    QPainterPath roof;
    roof.moveTo(x, y + s * 0.45);
    roof.lineTo(x + s * 0.5, y);
    roof.lineTo(x + s, y + s * 0.45);
    roof.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPath(roof);
    // The walls start at 0.42, a little above the roof's lower edge at 0.45, so no seam shows
    // between the two.
    p.drawRect(QRectF(x + s * 0.12, y + s * 0.42, s * 0.76, s * 0.58));
    p.setBrush(kPaper);
    p.drawRect(QRectF(x + s * 0.4, y + s * 0.62, s * 0.22, s * 0.38));
}

// The owner glyph of a kind: 1 teacher, 2 class group, 3 room.
void owner(QPainter& p, int kind, qreal x, qreal y, qreal s) {
    switch (kind) {
        case 1:
            person(p, x, y, s, kTeacher);
            break;
        case 2:
            group(p, x, y, s, kClass);
            break;
        // Any kind other than 1 and 2 ends up as a house.
        default:
            house(p, x, y, s, kRoom);
            break;
    }
}

void padlock(QPainter& p, qreal x, qreal y, qreal s) {
    outline(p, kInk, s * 0.12);
    p.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, counterclockwise from three o'clock, so 180
    // * 16 is the upper half of the ellipse.
    p.drawArc(QRectF(x + s * 0.2, y, s * 0.6, s * 0.7), 0, 180 * 16);
    // The arc ends at 0.35 of the size. These two legs carry it down to 0.45, just under the
    // body's top edge at 0.42, and the body drawn next hides their ends.
    p.drawLine(QPointF(x + s * 0.2, y + s * 0.35), QPointF(x + s * 0.2, y + s * 0.45));
    p.drawLine(QPointF(x + s * 0.8, y + s * 0.35), QPointF(x + s * 0.8, y + s * 0.45));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xe0, 0xa8, 0x00));
    p.drawRoundedRect(QRectF(x, y + s * 0.42, s, s * 0.58), s * 0.1, s * 0.1);
    p.setBrush(kInk);
    p.drawEllipse(QRectF(x + s * 0.42, y + s * 0.58, s * 0.16, s * 0.16));
}

void grid(QPainter& p, const QRectF& r, int cols, int rows, const QColor& line) {
    p.setPen(Qt::NoPen);
    p.setBrush(kPaper);
    p.drawRect(r);
    outline(p, line, 1.0);
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);
    for (int i = 1; i < cols; ++i) {
        // Counting starts at 1 because the frame already forms the outer lines. Four columns on a
        // width of 17 from 1.5 put the lines at 5.75, 10 and 14.25.
        const qreal gx = r.left() + r.width() * i / cols;
        p.drawLine(QPointF(gx, r.top()), QPointF(gx, r.bottom()));
    }
    for (int i = 1; i < rows; ++i) {
        const qreal gy = r.top() + r.height() * i / rows;
        p.drawLine(QPointF(r.left(), gy), QPointF(r.right(), gy));
    }
}

void magnifier(QPainter& p, qreal x, qreal y, qreal s) {
    outline(p, kInk, s * 0.16);
    // The glass is partly transparent, so whatever was drawn beneath it still shows through.
    p.setBrush(QColor(0xd8, 0xec, 0xff, 200));
    p.drawEllipse(QRectF(x, y, s * 0.62, s * 0.62));
    // On the diagonal the rim lies at about 0.53 of the size, so a handle starting at 0.55 meets
    // it within the width of the pen.
    p.drawLine(QPointF(x + s * 0.55, y + s * 0.55), QPointF(x + s * 0.95, y + s * 0.95));
}

void printer(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(kPaper);
    outline(p, kInk, 1.0);
    // Back to front: this sheet first, then the body over its lower end, then the printed sheet
    // over the body.
    p.drawRect(QRectF(6.5, 2.5, 11, 7));
    p.setBrush(kMetal);
    p.drawRoundedRect(QRectF(2.5, 8.5, 19, 9), 2, 2);
    p.setBrush(kPaper);
    p.drawRect(QRectF(6.5, 14.5, 11, 7));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x40, 0xc0, 0x40));
    p.drawEllipse(QRectF(17, 10.5, 2, 2));
}

void arrowHead(QPainter& p, QPointF tip, QPointF dir) {
    // A quarter turn of dir, giving the head its width. dir must have length 1 for the head to be
    // 3.2 long and 5.2 wide. With the tip at (12, 1.5) and dir (0, -1) the base lies at y 4.7,
    // from x 9.4 to 14.6.
    const QPointF n(-dir.y(), dir.x());
    QPolygonF head{tip, tip - dir * 3.2 + n * 2.6, tip - dir * 3.2 - n * 2.6};
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawPolygon(head);
}

void drawPosition(QPainter& p) {
    outline(p, kInk, 1.8);
    p.drawLine(QPointF(12, 3), QPointF(12, 21));
    p.drawLine(QPointF(3, 12), QPointF(21, 12));
    // The heads come after the lines and cover their ends.
    arrowHead(p, {12, 1.5}, {0, -1});
    arrowHead(p, {12, 22.5}, {0, 1});
    arrowHead(p, {1.5, 12}, {-1, 0});
    arrowHead(p, {22.5, 12}, {1, 0});
}

void drawUsers(QPainter& p) {
    outline(p, kInk, 1.0);
    p.setBrush(QColor(0x9c, 0xd0, 0xff));
    p.drawRect(QRectF(9.5, 3.5, 13, 9));
    p.drawLine(QPointF(16, 12.5), QPointF(16, 15));
    p.drawLine(QPointF(12.5, 15.5), QPointF(19.5, 15.5));
    person(p, 1, 9, 13, kTeacher);
}

void drawClock(QPainter& p) {
    outline(p, kInk, 1.4);
    p.setBrush(kPaper);
    p.drawEllipse(QRectF(2.5, 2.5, 19, 19));
    outline(p, kInk, 1.8);
    p.drawLine(QPointF(12, 12), QPointF(12, 6));
    p.drawLine(QPointF(12, 12), QPointF(16.5, 14));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xc0, 0x20, 0x20));
    // The hub goes on last to hide the joint of the two hands.
    p.drawEllipse(QRectF(10.8, 10.8, 2.4, 2.4));
}

void drawBoardTeacher(QPainter& p) {
    outline(p, QColor(0x6b, 0x4a, 0x2b), 1.0);
    p.setBrush(QColor(0x2f, 0x5e, 0x3a));
    p.drawRect(QRectF(8.5, 2.5, 14, 10));
    outline(p, kPaper, 1.0);
    p.drawLine(QPointF(11, 6), QPointF(19, 6));
    p.drawLine(QPointF(11, 9), QPointF(16, 9));
    // Drawn after the board so that the head, from 5.2 to 10.8 across, stands in front of the
    // board's edge at 8.5.
    person(p, 1, 9, 14, kTeacher);
}

void drawBook(QPainter& p) {
    outline(p, kInk, 1.0);
    p.setBrush(QColor(0x8e, 0x3b, 0xb5));
    p.drawRoundedRect(QRectF(4.5, 2.5, 15, 19), 1.5, 1.5);
    p.setBrush(kPaper);
    p.drawRect(QRectF(7.5, 5.5, 9, 4));
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawRect(QRectF(8.5, 7, 7, 1));
    p.setBrush(QColor(0xf0, 0xe6, 0xc8));
    p.drawRect(QRectF(6, 19, 13, 1.8));
}

void drawFloppy(QPainter& p) {
    outline(p, kInk, 1.0);
    p.setBrush(QColor(0x25, 0x4a, 0x9a));
    p.drawPath(polygon({{2.5, 2.5}, {18.5, 2.5}, {21.5, 5.5}, {21.5, 21.5}, {2.5, 21.5}}));
    p.setBrush(kPaper);
    p.drawRect(QRectF(6.5, 2.5, 10, 6));
    p.drawRect(QRectF(5.5, 13.5, 13, 8));
    p.setPen(Qt::NoPen);
    // Back to the colour of the case, which makes the small rectangle look like an opening in the
    // light piece.
    p.setBrush(QColor(0x25, 0x4a, 0x9a));
    p.drawRect(QRectF(13, 3.5, 2.5, 4));
}

// A lock of one owner (kinds 1 to 3), of many owners, or of a pair of owners.
Draw lockOf(int first, int second, bool many) {
    return [=](QPainter& p) {
        // A second kind other than 0 means a pair and is tested first, so many has no effect then.
        // The lambda copies its arguments, because the Draw is used long after this function has
        // returned.
        if (second) {
            owner(p, first, 0.5, 0.5, 11);
            owner(p, second, 12.5, 0.5, 11);
        } else if (many) {
            owner(p, first, 7, 0, 10);
            owner(p, first, 13.5, 4, 10);
        } else {
            owner(p, first, 9, 0.5, 14);
        }
        // Last, so that the lock lies over the owners wherever they overlap.
        padlock(p, 1, 10, 12);
    };
}

void drawArranging(QPainter& p) {
    grid(p, QRectF(1.5, 3.5, 17, 14), 4, 3, kInk);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xff, 0xd8, 0x60));
    // Fills the second cell of the second row: the grid lines around it are at x 5.75 and 10 and
    // at y 8.17 and 12.83.
    p.drawRect(QRectF(6, 8.2, 4, 4.3));
    // A pencil across the grid.
    p.save();
    // Moves the origin to (17, 14) and turns the axes clockwise, so the upright pencil below comes
    // out slanted. Its point at (0, 6) lands near (12.8, 18.2), to the lower left. The surrounding
    // save and restore keep the turn away from later shapes.
    p.translate(17, 14);
    p.rotate(45);
    p.setBrush(QColor(0xf2, 0xa9, 0x00));
    outline(p, kInk, 0.8);
    p.drawRect(QRectF(-2, -9, 4, 11));
    p.setBrush(QColor(0xf0, 0xd0, 0xa0));
    QPolygonF tip{QPointF(-2, 2), QPointF(2, 2), QPointF(0, 6)};
    p.drawPolygon(tip);
    p.restore();
}

Draw viewOf(int kind) {
    return [=](QPainter& p) {
        grid(p, QRectF(1.5, 1.5, 16, 13), 4, 3, kInk);
        owner(p, kind, 2, 15, 8);
        // Placed over the table's lower right corner, which is why it is drawn after the grid.
        magnifier(p, 11, 11, 12);
    };
}

Draw printOf(int kind, int style) {
    return [=](QPainter& p) {
        printer(p);
        // Style 0 adds nothing to the plain printer.
        if (style == 1) {  // combined: pages stacked behind
            outline(p, kInk, 0.8);
            p.setBrush(kPaper);
            p.drawRect(QRectF(9.5, 0.5, 11, 7));
            p.drawRect(QRectF(8, 1.5, 11, 7));
        } else if (style == 2) {  // small: four small sheets on one page
            // Stays within the printed sheet of printer(), which runs from 6.5 to 17.5 across and
            // from 14.5 to 21.5 down.
            grid(p, QRectF(7, 15, 10, 6.5), 2, 2, kInk);
        }
        // The owner comes last so that neither the printer nor the extra sheets can cover it.
        owner(p, kind, 15, 13, 9);
    };
}

void drawCalculator(QPainter& p) {
    outline(p, kInk, 1.0);
    p.setBrush(QColor(0x4a, 0x4f, 0x58));
    p.drawRoundedRect(QRectF(4.5, 1.5, 15, 21), 2, 2);
    p.setBrush(QColor(0xc8, 0xe6, 0xc0));
    p.drawRect(QRectF(6.5, 3.5, 11, 5));
    p.setPen(Qt::NoPen);
    // Keys are 3 wide on a step of 4. The last row ends at 21.5, inside the body's lower edge at
    // 22.5, and the bottom right key gets its own colour.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            p.setBrush(c == 2 && r == 2 ? QColor(0xf0, 0x80, 0x30) : kPaper);
            p.drawRect(QRectF(6.5 + c * 4, 10.5 + r * 4, 3, 3));
        }
}

void drawCalendar(QPainter& p) {
    grid(p, QRectF(2.5, 6.5, 19, 15), 4, 3, kMetal);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xc8, 0x24, 0x24));
    // The red band reaches down to 7.5 and so covers the top line of the grid at 6.5.
    p.drawRect(QRectF(2.5, 3.5, 19, 4));
    outline(p, kInk, 1.6);
    p.drawLine(QPointF(7, 2), QPointF(7, 5));
    p.drawLine(QPointF(17, 2), QPointF(17, 5));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1f, 0x5f, 0xbf));
    // Marks one day, the third column of the second row, whose cell runs from 12 to 16.75 across
    // and from 11.5 to 16.5 down.
    p.drawRect(QRectF(12.3, 12, 4.2, 4.5));
}

void drawHelp(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1f, 0x5f, 0xbf));
    p.drawEllipse(QRectF(2, 2, 20, 20));
    outline(p, kPaper, 2.4);
    // The hook below is an open path. With a brush set, drawPath() would fill it as if it were
    // closed.
    p.setBrush(Qt::NoBrush);
    QPainterPath q;
    q.moveTo(8.5, 9.2);
    q.cubicTo(8.5, 5, 15.5, 5, 15.5, 9.2);
    q.cubicTo(15.5, 12, 12, 11.8, 12, 14.5);
    p.drawPath(q);
    p.setPen(Qt::NoPen);
    p.setBrush(kPaper);
    p.drawEllipse(QRectF(10.6, 16.2, 2.8, 2.8));
}

// The search pop-ups' first and last record: a bar and a pointer to it.
Draw drawEnd(bool last) {
    return [last](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(kInk);
        // The two pictures mirror each other about x 12: the bar covers 4 to 7 or 17 to 20, and
        // the pointer's tip stops one unit short of it.
        p.drawRect(QRectF(last ? 17 : 4, 5, 3, 14));
        const qreal tip = last ? 16 : 8;
        const qreal back = last ? 6 : 18;
        p.drawPath(polygon({{tip, 12}, {back, 5}, {back, 19}}));
    };
}

// The stored print settings: a table with a pencil over it.
void drawStoredSettings(QPainter& p) {
    grid(p, QRectF(2.5, 4.5, 15, 14), 3, 4, kMetal);
    outline(p, kInk, 1.0);
    p.setBrush(QColor(0xe0, 0xa8, 0x00));
    p.drawPath(polygon({{12, 20}, {13, 16.5}, {20, 9.5}, {22.5, 12}, {15.5, 19}}));
}

// Thai: the flag, red, white, blue, white, red.
void drawThai(QPainter& p) {
    const QColor red(0xa5, 0x19, 0x31);
    const QColor blue(0x2d, 0x2a, 0x4a);
    const QColor stripes[5] = {red, kPaper, blue, kPaper, red};
    // The middle stripe is twice as high as the others. The sum must remain 15 to match the frame
    // drawn at the end, from 4.5 to 19.5.
    const qreal heights[5] = {2.5, 2.5, 5, 2.5, 2.5};
    qreal y = 4.5;
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 5; ++i) {
        p.setBrush(stripes[i]);
        p.drawRect(QRectF(1.5, y, 21, heights[i]));
        y += heights[i];
    }
    outline(p, kMetal, 0.8);
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(1.5, 4.5, 21, 15));
}

Draw drawing(int button) {
    switch (button) {
        case 1:
            return drawPosition;
        case 2:
            return drawUsers;
        case 3:
            return drawClock;
        case 4:
            return drawBoardTeacher;
        case 5:
            return [](QPainter& p) { group(p, 1, 2, 22, kClass); };
        case 6:
            return [](QPainter& p) { house(p, 1.5, 2, 21, kRoom); };
        case 7:
            return drawBook;
        case 8:
            return drawFloppy;
        case 9:
            return lockOf(1, 0, false);
        case 10:
            return lockOf(1, 0, true);
        case 11:
            return lockOf(2, 0, false);
        case 12:
            return lockOf(2, 0, true);
        case 13:
            return lockOf(3, 0, false);
        case 14:
            return lockOf(3, 0, true);
        case 15:
            return lockOf(1, 2, false);
        case 16:
            return lockOf(1, 3, false);
        case 17:
            return lockOf(2, 3, false);
        case 18:
            return drawArranging;
        case 19:
        case 20:
        case 21:
            // The subtraction turns the button into an owner kind: 19, 20 and 21 become 1, 2 and
            // 3. The printing groups below do the same with their own offsets, so 27 becomes kind
            // 3 as well.
            return viewOf(button - 18);
        case 22:
        case 23:
        case 24:
            return printOf(button - 21, 0);
        case 25:
        case 26:
        case 27:
            return printOf(button - 24, 1);
        case 28:
        case 29:
        case 30:
            return printOf(button - 27, 2);
        case 31:
            return drawCalculator;
        case 32:
            return drawCalendar;
        // Button 33 and every unlisted number get the help picture, so the returned function is
        // never empty.
        default:
            return drawHelp;
    }
}

// Paints the drawing at whatever size the button asks, greyed when disabled.
class DrawnIcon : public QIconEngine {
public:
    explicit DrawnIcon(Draw draw) : m_draw(std::move(draw)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        // The painter may belong to the widget being drawn. Without the matching restore, the
        // scale and opacity would carry over to what it paints next.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->translate(rect.topLeft());
        // Must follow the move to the rectangle's corner, which would otherwise be scaled as well.
        // In a 20 by 20 rectangle at (2, 2), grid point 12 lands at 2 + 10 = 12.
        painter->scale(rect.width() / 24.0, rect.height() / 24.0);
        if (mode == QIcon::Disabled) painter->setOpacity(0.35);
        m_draw(*painter);
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap pm(size);
        // A new QPixmap has undefined content, so it is cleared before the drawing, which leaves
        // parts of the square untouched.
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        paint(&p, QRect(QPoint(0, 0), size), mode, state);
        return pm;
    }

    // QIcon asks for a copy of the engine when it has to separate shared icons; the copy gets its
    // own Draw.
    QIconEngine* clone() const override { return new DrawnIcon(m_draw); }

private:
    Draw m_draw;
};

}  // namespace

// The QIcon takes ownership of the engine, so nobody deletes it here.
QIcon toolIcon(int button) { return QIcon(new DrawnIcon(drawing(button))); }

QIcon drawnPicture(const QString& file) {
    // Accepts 1 to 33 without leading zeros: cd9.bmp and cd33.bmp match, cd09.bmp, cd0.bmp and
    // cd34.bmp do not.
    static const QRegularExpression toolFile(QStringLiteral("^cd([1-9]|[12][0-9]|3[0-3])\\.bmp$"),
                                             QRegularExpression::CaseInsensitiveOption);
    // Folder, surrounding blanks and letter case are dropped, so the plain comparisons below need
    // lower-case names.
    const QString name = QFileInfo(file.trimmed()).fileName().toLower();
    if (name == QStringLiteral("save.bmp")) return toolIcon(8);
    // The captured digits are the button number: cd12.bmp gives toolIcon(12).
    if (const QRegularExpressionMatch m = toolFile.match(name); m.hasMatch()) return toolIcon(m.captured(1).toInt());
    if (name == QStringLiteral("wztopf2.bmp")) return QIcon(new DrawnIcon(drawEnd(false)));
    if (name == QStringLiteral("wzendf4.bmp")) return QIcon(new DrawnIcon(drawEnd(true)));
    if (name == QStringLiteral("modiftbl1.bmp")) return QIcon(new DrawnIcon(drawStoredSettings));
    if (name == QStringLiteral("thai.jpg")) return QIcon(new DrawnIcon(drawThai));
    // An unknown name yields a null icon, which the caller can detect with isNull().
    return {};
}

}  // namespace ordavia
