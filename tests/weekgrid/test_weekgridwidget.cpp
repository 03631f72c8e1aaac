// The week grid as one painted widget: which box a point hits and what a
// click there chooses, the tooltips, the names assistive tools read, the
// colours on screen, the focus, and the room the grid asks for.
#include <QAccessible>
#include <QApplication>
#include <QFontDatabase>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>

#include "shell/fonts.h"
#include "slottexts.h"
#include "weekgrid/weekgridwidget.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;

Q_DECLARE_METATYPE(ordavia::GridSpot)

namespace {

GridCaptions captions() {
    GridCaptions c;
    const QString days[7] = {u"จันทร์"_s, u"อังคาร"_s, u"พุธ"_s, u"พฤหัสฯ"_s, u"ศุกร์"_s, u"เสาร์"_s, u"อาทิตย์"_s};
    for (int d = 0; d < 7; ++d) c.days[d] = days[d];
    c.periodHeading = u"ชั่วโมงที่"_s;
    for (int p = 0; p < 14; ++p) c.periods[p] = QString::number(p + 1);
    return c;
}

// A week whose every box tells where it stands: "T101" .. "R714", with a
// tooltip and colours of its own row.
WeekView namedWeek() {
    WeekView w;
    const QColor backs[3] = {QColor(166, 255, 186), QColor(255, 206, 208), QColor(255, 255, 190)};
    for (int i = 1; i <= 98; ++i) {
        w[i - 1].code = WeekGridWidget::boxName(0, i).mid(1);
        for (int r = 0; r < 3; ++r)
            w[i - 1].boxes[r] = {WeekGridWidget::boxName(r, i), backs[r],
                                 r == 0 ? QColor(255, 0, 0) : QColor(0, 0, 160),
                                 u"tip "_s + WeekGridWidget::boxName(r, i)};
    }
    return w;
}

struct Shown {
    QWidget window;
    WeekGridWidget* grid;
    QLineEdit* edit;

    explicit Shown(bool clickable = true, bool monospace = false, const QList<int>& rows = {0, 1, 2}) {
        auto* layout = new QVBoxLayout(&window);
        edit = new QLineEdit(&window);
        grid = new WeekGridWidget(captions(), {{u"ครู"_s, u"ชั้น"_s, u"ห้อง"_s}, clickable, monospace, rows}, &window);
        layout->addWidget(edit);
        layout->addWidget(grid);
        grid->draw(namedWeek());
        window.show();
        if (!QTest::qWaitForWindowExposed(&window)) qWarning("grid not shown");
    }
};

}  // namespace

class TestWeekGridWidget : public QObject {
    Q_OBJECT

private slots:
    void hitTesting_data();
    void hitTesting();
    void twoRowsADay_data();
    void twoRowsADay();
    void clickChoosesTheCell_data();
    void clickChoosesTheCell();
    void tooltips();
    void accessibleNames();
    void paintedColours();
    void keepsColoursNotGiven();
    void takesNoFocus();
    void asksRoomForItsTexts();
    void monospaceBoxes_data();
    void monospaceBoxes();
    void dayNamesStandApartFromLineHeads();
    void paintsAsThePainterDraws_data();
    void paintsAsThePainterDraws();
};

void TestWeekGridWidget::hitTesting_data() {
    QTest::addColumn<GridSpot>("box");
    QTest::newRow("T101") << GridSpot{0, 1};
    QTest::newRow("S101") << GridSpot{1, 1};
    QTest::newRow("R114") << GridSpot{2, 14};
    QTest::newRow("S412") << GridSpot{1, 54};
    QTest::newRow("R714") << GridSpot{2, 98};
}

// Every point of a box hits that box; the spacing around it and the
// captions hit none.
void TestWeekGridWidget::hitTesting() {
    QFETCH(GridSpot, box);
    Shown s;
    const QRect r = s.grid->boxRect(box.row, box.index);
    QVERIFY(!r.isEmpty());
    for (const QPoint p : {r.topLeft(), r.center(), r.bottomRight()}) QVERIFY(s.grid->boxAt(p) == box);
    QVERIFY(!s.grid->boxAt(r.topLeft() - QPoint(1, 0)));
    QVERIFY(!s.grid->boxAt(r.bottomRight() + QPoint(0, 1)));
    QVERIFY(!s.grid->boxAt(QPoint(2, 2)));  // the period heading
    QVERIFY(!s.grid->boxAt(QPoint(s.grid->width() + 3, r.center().y())));
}

// A pair of owners shows its two rows a day, the first above the second, and
// the third row has no place: not painted, not hit, not labelled.
void TestWeekGridWidget::twoRowsADay_data() {
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<int>("hidden");
    QTest::newRow("teacher with class group") << QList<int>{0, 1} << 2;
    QTest::newRow("teacher with room") << QList<int>{0, 2} << 1;
    QTest::newRow("class group with room") << QList<int>{1, 2} << 0;
}

void TestWeekGridWidget::twoRowsADay() {
    QFETCH(QList<int>, rows);
    QFETCH(int, hidden);
    Shown three;
    Shown two(true, false, rows);
    QVERIFY(two.grid->sizeHint().height() < three.grid->sizeHint().height());
    for (int index : {1, 14, 15, 98}) {
        const QRect upper = two.grid->boxRect(rows[0], index);
        const QRect lower = two.grid->boxRect(rows[1], index);
        QVERIFY(two.grid->boxRect(hidden, index).isEmpty());
        QVERIFY(!upper.isEmpty() && !lower.isEmpty());
        QCOMPARE(lower.left(), upper.left());
        QVERIFY(lower.top() > upper.bottom() && lower.top() - upper.bottom() < upper.height());
        QVERIFY(two.grid->boxAt(upper.center()) == (GridSpot{rows[0], index}));
        QVERIFY(two.grid->boxAt(lower.center()) == (GridSpot{rows[1], index}));
    }
    // The next day begins right under the second row.
    const QRect monday = two.grid->boxRect(rows[1], 1);
    const QRect tuesday = two.grid->boxRect(rows[0], 15);
    QVERIFY(tuesday.top() > monday.bottom() && tuesday.top() - monday.bottom() < monday.height());
    const QStringList labels{u"ครู"_s, u"ชั้น"_s, u"ห้อง"_s};
    int shownLabels = 0;
    for (const WeekGridWidget::Caption& c : two.grid->captions()) {
        QVERIFY(c.text != labels[hidden]);
        shownLabels += c.text == labels[rows[0]] || c.text == labels[rows[1]];
    }
    QCOMPARE(shownLabels, 14);
}

void TestWeekGridWidget::clickChoosesTheCell_data() {
    QTest::addColumn<bool>("clickable");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<QString>("chosen");
    QTest::newRow("left click on R305") << true << Qt::LeftButton << u"305"_s;
    QTest::newRow("right click") << true << Qt::RightButton << QString();
    QTest::newRow("cells that do not lead on") << false << Qt::LeftButton << QString();
}

void TestWeekGridWidget::clickChoosesTheCell() {
    QFETCH(bool, clickable);
    QFETCH(Qt::MouseButton, button);
    QFETCH(QString, chosen);
    Shown s(clickable);
    QSignalSpy spy(s.grid, &WeekGridWidget::cellChosen);
    QTest::mouseClick(s.grid, button, {}, s.grid->boxRect(2, 33).center());
    // Between two boxes nothing is chosen.
    QTest::mouseClick(s.grid, Qt::LeftButton, {}, s.grid->boxRect(2, 33).topRight() + QPoint(1, 0));
    QCOMPARE(spy.size(), chosen.isEmpty() ? 0 : 1);
    if (!chosen.isEmpty()) QCOMPARE(spy.first().first().toString(), chosen);
}

// The box under the mouse shows its own tooltip; a box without one shows none.
void TestWeekGridWidget::tooltips() {
    Shown s;
    WeekView week = namedWeek();
    week[0].boxes[1].tooltip.clear();
    s.grid->draw(week);
    const QPoint at = s.grid->boxRect(1, 50).center();
    QHelpEvent help(QEvent::ToolTip, at, s.grid->mapToGlobal(at));
    QApplication::sendEvent(s.grid, &help);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), u"tip S408"_s);

    const QPoint none = s.grid->boxRect(1, 1).center();
    QHelpEvent empty(QEvent::ToolTip, none, s.grid->mapToGlobal(none));
    QApplication::sendEvent(s.grid, &empty);
    QTRY_VERIFY(!QToolTip::isVisible());
}

// Each box is a static text named by what it shows, its tooltip as its
// description, found where it stands; the captions follow the boxes.
void TestWeekGridWidget::accessibleNames() {
    Shown s;
    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(s.grid);
    QVERIFY(grid);
    QCOMPARE(grid->childCount(), 294 + 1 + 14 + 7 + 21);
    for (int i = 1; i <= 98; ++i) {
        for (int r = 0; r < 3; ++r) {
            QAccessibleInterface* box = grid->child((i - 1) * 3 + r);
            QVERIFY(box);
            QCOMPARE(box->role(), QAccessible::StaticText);
            QCOMPARE(box->text(QAccessible::Name), WeekGridWidget::boxName(r, i));
            QCOMPARE(box->text(QAccessible::Description), u"tip "_s + WeekGridWidget::boxName(r, i));
            QCOMPARE(box->parent(), grid);
            QCOMPARE(grid->indexOfChild(box), (i - 1) * 3 + r);
        }
    }
    const QRect r = s.grid->boxRect(1, 40);
    QAccessibleInterface* hit = grid->childAt(s.grid->mapToGlobal(r.center()).x(), s.grid->mapToGlobal(r.center()).y());
    QVERIFY(hit);
    QCOMPARE(hit->text(QAccessible::Name), u"S312"_s);
    QCOMPARE(hit->rect(), QRect(s.grid->mapToGlobal(r.topLeft()), r.size()));
    QCOMPARE(grid->child(294)->text(QAccessible::Name), u"ชั่วโมงที่"_s);
    QCOMPARE(grid->child(294 + 14)->text(QAccessible::Name), u"14"_s);
    QCOMPARE(grid->child(294 + 15)->text(QAccessible::Name), u"จันทร์"_s);
    QCOMPARE(grid->child(294 + 16)->text(QAccessible::Name), u"ครู"_s);
}

// What is painted: each box's back colour inside, its frame in its text colour.
void TestWeekGridWidget::paintedColours() {
    Shown s;
    const QImage shot = s.grid->grab().toImage();
    for (int r = 0; r < 3; ++r) {
        const QRect b = s.grid->boxRect(r, 20);
        const BoxView& v = s.grid->box(r, 20);
        QCOMPARE(QColor(shot.pixel(b.right() - 2, b.bottom() - 2)), v.back);
        QCOMPARE(QColor(shot.pixel(b.left(), b.center().y())), v.fore);
        QCOMPARE(QColor(shot.pixel(b.right(), b.top())), v.fore);
    }
}

// A colour the view does not give leaves the box's colour as it was.
void TestWeekGridWidget::keepsColoursNotGiven() {
    Shown s;
    WeekView week = namedWeek();
    week[9].boxes[0].back = QColor();
    week[9].boxes[0].fore = QColor();
    week[9].boxes[0].text = u"ค21101"_s;
    s.grid->draw(week);
    QCOMPARE(s.grid->box(0, 10).text, u"ค21101"_s);
    QCOMPARE(s.grid->box(0, 10).back, QColor(166, 255, 186));
    QCOMPARE(s.grid->box(0, 10).fore, QColor(255, 0, 0));
    // A grid drawn for the first time starts white, its texts in (0,0,160).
    WeekGridWidget fresh(captions(), {});
    QCOMPARE(fresh.box(1, 1).back, QColor(255, 255, 255));
    QCOMPARE(fresh.box(1, 1).fore, QColor(0, 0, 160));
}

// The grid takes no focus: a click leaves the focus where it was.
void TestWeekGridWidget::takesNoFocus() {
    Shown s;
    QApplication::setActiveWindow(&s.window);
    s.edit->setFocus();
    QVERIFY(s.edit->hasFocus());
    QTest::mouseClick(s.grid, Qt::LeftButton, {}, s.grid->boxRect(0, 1).center());
    QVERIFY(s.edit->hasFocus());
    QCOMPARE(s.grid->focusPolicy(), Qt::NoFocus);
}

// At least 56 pixels a box; a longer text asks for more, and a grid given
// less room than that cuts the text, never the box.
void TestWeekGridWidget::asksRoomForItsTexts() {
    Shown s;
    const QSize least = s.grid->minimumSizeHint();
    WeekView week = namedWeek();
    week[0].boxes[1].text = pad(u"ประสิทธิ์ศักด"_s, 13) + u"ประสิทธิ์ศักด"_s;
    s.grid->draw(week);
    QCOMPARE(s.grid->minimumSizeHint(), least);
    QVERIFY(s.grid->sizeHint().width() > least.width());
    QVERIFY(s.grid->boxRect(0, 1).width() >= 56);
    s.grid->resize(least);
    QCOMPARE(s.grid->boxRect(2, 98).right(), least.width() - 1);
    QCOMPARE(s.grid->box(1, 1).text, week[0].boxes[1].text);
}

void TestWeekGridWidget::monospaceBoxes_data() {
    QTest::addColumn<bool>("monospace");
    QTest::addColumn<QString>("wide");
    QTest::newRow("monospace: narrow and wide letters alike") << true << u"MMMMMM"_s;
    // Thai in the program's own font of one width, never a proportional
    // Thai font that the machine's monospace font falls back to.
    QTest::newRow("monospace: Thai letters as wide as Latin ones") << true << u"กขคงจฉ"_s;
    QTest::newRow("the widget's font") << false << u"MMMMMM"_s;
}

// Six narrow or six wide letters in every box: only a font of one width a
// character asks the same room for both.
void TestWeekGridWidget::monospaceBoxes() {
    QFETCH(bool, monospace);
    QFETCH(QString, wide);
    auto widthFor = [monospace](const QString& text) {
        WeekGridWidget grid(captions(), {{}, false, monospace});
        WeekView week = namedWeek();
        for (auto& cell : week)
            for (auto& box : cell.boxes) box.text = text;
        grid.draw(week);
        return grid.sizeHint().width();
    };
    QCOMPARE(widthFor(u"iiiiii"_s) == widthFor(wide), monospace);
}

// The longest day names and the heads of their lines read apart: at least
// a blank's width between a day's last mark and a line head.
void TestWeekGridWidget::dayNamesStandApartFromLineHeads() {
    Shown s;
    const QFontMetrics fm = s.grid->fontMetrics();
    const QStringList heads{u"ครู"_s, u"ชั้น"_s, u"ห้อง"_s};
    const auto days = captions().days;
    int pairs = 0;
    for (const WeekGridWidget::Caption& day : s.grid->captions()) {
        if (std::find(days.begin(), days.end(), day.text) == days.end()) continue;
        const int inkRight = day.rect.left() + fm.boundingRect(day.text).right();
        for (const WeekGridWidget::Caption& head : s.grid->captions()) {
            if (!heads.contains(head.text) || !day.rect.intersects(head.rect.adjusted(-500, 0, 0, 0))) continue;
            QVERIFY2(inkRight + fm.horizontalAdvance(u' ') < head.rect.left(),
                     qPrintable(day.text + head.text + u" %1 %2"_s.arg(inkRight).arg(head.rect.left())));
            ++pairs;
        }
    }
    QCOMPARE(pairs, 21);
}

// The grid lays each text out once and fills its frames, yet its picture is
// the painter's own drawing of the captions and boxes to the pixel: Thai
// texts with marks above and below, a text longer than its box (cut at the
// frame), an empty box.
void TestWeekGridWidget::paintsAsThePainterDraws_data() {
    QTest::addColumn<bool>("monospace");
    QTest::addColumn<QList<int>>("rows");
    QTest::newRow("the widget's font") << false << QList<int>{0, 1, 2};
    QTest::newRow("boxes in a font of one width a character") << true << QList<int>{0, 1, 2};
    QTest::newRow("two rows a day") << false << QList<int>{0, 2};
}

void TestWeekGridWidget::paintsAsThePainterDraws() {
    QFETCH(bool, monospace);
    QFETCH(QList<int>, rows);
    Shown s(true, monospace, rows);
    WeekView week = namedWeek();
    week[0].boxes[0].text = u"ค21101 ปั้ญู่ ม.1/2"_s;
    week[1].boxes[1].text = pad(u"ประสิทธิ์ศักดิ์"_s, 13) + u"ประสิทธิ์ศักดิ์ ห้องปฏิบัติการ"_s;
    week[2].boxes[2].text.clear();
    s.grid->draw(week);
    const WeekGridWidget& grid = *s.grid;
    QImage painted(grid.size(), QImage::Format_ARGB32_Premultiplied);
    painted.fill(Qt::black);
    s.grid->render(&painted);

    QImage expected(grid.size(), QImage::Format_ARGB32_Premultiplied);
    expected.fill(grid.palette().color(QPalette::Window));
    QPainter p(&expected);
    p.setFont(grid.font());
    p.setPen(grid.palette().color(QPalette::WindowText));
    for (const WeekGridWidget::Caption& c : grid.captions()) p.drawText(c.rect, int(c.align), c.text);
    const int indent = 1 + QFontMetrics(grid.font()).horizontalAdvance(u'x') / 2;
    if (monospace) {
        QFont fixed = grid.font();
        fixed.setFamilies(fixedThaiFont().families());
        fixed.setStyleHint(fixedThaiFont().styleHint());
        fixed.setFixedPitch(true);
        p.setFont(fixed);
    }
    for (int i = 1; i <= 98; ++i)
        for (int r = 0; r < 3; ++r) {
            const QRect b = grid.boxRect(r, i);
            if (b.isEmpty()) continue;  // a row the day does not show
            const BoxView& v = grid.box(r, i);
            p.fillRect(b, v.back);
            p.setPen(v.fore);
            p.drawRect(b.adjusted(0, 0, -1, -1));
            p.save();
            p.setClipRect(b.adjusted(1, 0, -1, 0));
            p.drawText(b.adjusted(indent, 1, -1, -1), Qt::AlignLeft | Qt::AlignVCenter, v.text);
            p.restore();
        }
    p.end();
    int differ = 0;
    for (int y = 0; y < painted.height(); ++y)
        for (int x = 0; x < painted.width(); ++x) differ += painted.pixel(x, y) != expected.pixel(x, y);
    QCOMPARE(differ, 0);
}

QTEST_MAIN(TestWeekGridWidget)
#include "test_weekgridwidget.moc"
