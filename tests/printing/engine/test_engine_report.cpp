// What a layout paints, read from the page dump: pages and bands, the grid
// with its left-off columns and rows, emblems, fonts, wrapping, Thai shaping,
// and the week-settings sheet against its golden dump.

#include <QDir>
#include <QFile>
#include <QGlyphRun>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>
#include <cmath>

#include "printing/engine/report.h"
#include "store/storeerror.h"
#include "support/golden.h"
#include "tests/store/storefixture.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;

namespace {

// Both folders come from the build as string literals. Parsing needs the layouts folder for the
// emblem files and the font map too.
const QString kLayouts = QStringLiteral(ORDAVIA_SOURCE_LAYOUTS);
const QString kGolden = QStringLiteral(ORDAVIA_GOLDEN_DIR);

// Layout texts are written with single quotes here, to keep them readable.
ReportLayout layoutOf(QByteArray json) {
    json.replace('\'', '"');
    return ReportLayout::parse(json, u"test"_s, kLayouts);
}

// The report is gone when this returns; the caller keeps only the list of items, in painting
// order.
QList<DumpItem> dumpOf(const QByteArray& json, const ReportData& data) {
    return Report(layoutOf(json), data).dumpItems();
}

// "page:text" of every item, in painting order.
QStringList texts(const QList<DumpItem>& items) {
    QStringList out;
    for (const DumpItem& i : items) out << QString::number(i.page) + u':' + i.text;
    return out;
}

// Gives the first match in painting order, or null when the text was not painted. The pointer
// leads into the caller's list, so it holds only while that list lives unchanged; do not pass a
// temporary list.
const DumpItem* find(const QList<DumpItem>& items, const QString& text) {
    for (const DumpItem& i : items)
        if (i.text == text) return &i;
    return nullptr;
}

// Names count from 1, as {row} does in the pages test; a count of 0 gives an empty list, which is
// how a report without rows is made.
QList<QVariantMap> numberedRows(int count) {
    QList<QVariantMap> rows;
    for (int i = 1; i <= count; ++i) rows << QVariantMap{{u"name"_s, u"row%1"_s.arg(i)}};
    return rows;
}

// Glyph indexes of a text as shaped in `font`.
QList<quint32> glyphs(const QString& text, const QFont& font) {
    // Glyph runs exist only after a line has been laid out between beginLayout() and endLayout(),
    // so these four calls must keep their order.
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QList<quint32> out;
    // A text may be split into several runs, for instance when a second font has to supply a
    // character, so the indexes of the runs are joined.
    for (const QGlyphRun& run : layout.glyphRuns()) out << run.glyphIndexes();
    return out;
}

}  // namespace

// Each slot builds a small layout and its ReportData, makes a Report and compares the dump items:
// page, place in millimetres from the page's top left corner, font and text. For a picture the
// font reads "image" and the text is the file name. Two slots go another way: one paints onto a
// real image to see its pixels, one shapes text with the mapped font without a report. Slots with
// a _data partner run once for each of its rows.
class TestEngineReport : public QObject {
    Q_OBJECT

private slots:
    void pages_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QByteArray>("detail");
        QTest::addColumn<QStringList>("expected");
        const QByteArray two = "'height': 100, 'rowsPerPage': 2";
        // The header is filled from the first row of its page and the footer from the last: page 1
        // holds rows 1 and 2, so it reads "H1/2 row1" above and "F1 row2" below. Row 3 is alone on
        // page 2 and serves both.
        QTest::newRow("two a page, odd count")
            << 3 << two << QStringList{u"1:H1/2 row1"_s, u"1:D1 row1"_s, u"1:D2 row2"_s, u"1:F1 row2"_s,
                                       u"2:H2/2 row3"_s, u"2:D3 row3"_s, u"2:F2 row3"_s};
        // Without rowsPerPage the height decides: 247 / 80 leaves room for 3 whole rows, so the
        // fourth opens page 2.
        QTest::newRow("as many as fit") << 4 << QByteArray("'height': 80")
                                        << QStringList{u"1:H1/2 row1"_s, u"1:D1 row1"_s, u"1:D2 row2"_s,
                                                       u"1:D3 row3"_s,   u"1:F1 row3"_s, u"2:H2/2 row4"_s,
                                                       u"2:D4 row4"_s,   u"2:F2 row4"_s};
        // rowsPerPage goes before the fit: four rows of 50 mm would find room in 247 mm, yet one
        // is printed.
        QTest::newRow("one a page") << 2 << QByteArray("'height': 50, 'rowsPerPage': 1")
                                    << QStringList{u"1:H1/2 row1"_s, u"1:D1 row1"_s, u"1:F1 row1"_s,
                                                   u"2:H2/2 row2"_s, u"2:D2 row2"_s, u"2:F2 row2"_s};
        // The fit counts both ways: 247 / 100 gives 2 down, times 2 columns is 4 a page, and row 5
        // goes to page 2.
        QTest::newRow("two across and two down")
            << 5 << QByteArray("'height': 100, 'columns': 2, 'columnWidth': 95")
            << QStringList{u"1:H1/2 row1"_s, u"1:D1 row1"_s,   u"1:D2 row2"_s, u"1:D3 row3"_s, u"1:D4 row4"_s,
                           u"1:F1 row4"_s,   u"2:H2/2 row5"_s, u"2:D5 row5"_s, u"2:F2 row5"_s};
        // With no row {name} is empty, and the space before it does not show up in the dump. The
        // detail band is left out, but the page count is 1, not 0.
        QTest::newRow("no rows: one page of header and footer") << 0 << two << QStringList{u"1:H1/1"_s, u"1:F1"_s};
    }
    void pages() {
        QFETCH(int, rows);
        QFETCH(QByteArray, detail);
        QFETCH(QStringList, expected);
        // A4 portrait: 297 - 10 - 10 - 20 - 10 leaves 247 mm for rows.
        const QByteArray json =
            "{'margins': {'top': 10, 'bottom': 10},"
            " 'pageHeader': {'height': 20, 'elements': [{'type': 'text', 'x': 10, 'y': 0, 'text': 'H{page}/{pages} "
            "{name}'}]},"
            " 'detail': {" +
            detail +
            ", 'elements': [{'type': 'text', 'x': 10, 'y': 5, 'text': 'D{row} {name}'}]},"
            " 'pageFooter': {'height': 10, 'elements': [{'type': 'text', 'x': 10, 'y': 2, 'text': 'F{page} {name}'}]}}";
        // The numbers of emblem, fonts and notes are not needed here, so only the rows are set.
        ReportData data;
        data.rows = numberedRows(rows);
        QCOMPARE(texts(dumpOf(json, data)), expected);
    }

    void bandsStackDownThePage_data() {
        QTest::addColumn<QByteArray>("detail");
        QTest::addColumn<QList<QPointF>>("rows");
        // Rows start at 10 + 20 (margin and header); texts stand 30 in and 5 down.
        QTest::newRow("one under the other")
            << QByteArray("'height': 100") << QList<QPointF>{{30, 35}, {30, 135}, {30, 35}};
        // Columns fill from left to right before the next line down: row 2 stands at 30 + 95 = 125
        // on the same height, row 3 is back at 30 and 100 mm lower.
        QTest::newRow("two across, then down") << QByteArray("'height': 100, 'columns': 2, 'columnWidth': 95")
                                               << QList<QPointF>{{30, 35}, {125, 35}, {30, 135}};
    }
    void bandsStackDownThePage() {
        QFETCH(QByteArray, detail);
        QFETCH(QList<QPointF>, rows);
        const QByteArray json =
            "{'margins': {'top': 10, 'bottom': 10},"
            " 'pageHeader': {'height': 20, 'elements': [{'type': 'text', 'x': 12, 'y': 3, 'text': 'head'}]},"
            " 'detail': {" +
            detail +
            ", 'elements': [{'type': 'text', 'x': 30, 'y': 5, 'text': '{name}'}]},"
            " 'pageFooter': {'height': 10, 'elements': [{'type': 'text', 'x': 150, 'y': 2, 'text': 'foot'}]}}";
        ReportData data;
        data.rows = numberedRows(int(rows.size()));
        const QList<DumpItem> items = dumpOf(json, data);
        // The header starts at the top margin. The footer is placed from the bottom of the page,
        // whatever height the rows take up.
        QCOMPARE(find(items, u"head"_s)->mm, QPointF(12, 13));    // 10 + 3
        QCOMPARE(find(items, u"foot"_s)->mm, QPointF(150, 279));  // 297 - 10 - 10 + 2
        // The places count anew on each page. In the case of one column only two rows of 100 mm
        // fit, so row 3 is on page 2 and stands at 35 again.
        for (qsizetype i = 0; i < rows.size(); ++i) QCOMPARE(find(items, u"row%1"_s.arg(i + 1))->mm, rows.at(i));
    }

    void grid_data() {
        QTest::addColumn<QByteArray>("extra");
        QTest::addColumn<QString>("tuesday");
        QTest::addColumn<QStringList>("expected");
        // Grid at x 10.2, y 20 (top margin 10 + 10), 130.2 wide, 46 high: a row
        // header of 10, three columns of 40, a header row of 6 and two day rows
        // of 20 mm, each cell of three lines 6.67 mm apart. Texts sit 0.5 mm in.
        QTest::newRow("every column and day")
            << QByteArray() << u"Tue"_s
            << QStringList{u"(11,20) P"_s,      u"(21,20) 1"_s,      u"(61,20) 2"_s,     u"(101,20) 3"_s,
                           u"(11,26) Mon"_s,    u"(21,26) ท21101"_s, u"(21,33) ม.1/1"_s, u"(21,39) 311"_s,
                           u"(61,26) ค21102"_s, u"(101,39) 412"_s,   u"(11,46) Tue"_s,   u"(61,46) อ21103"_s};
        // {t{period}} reads t1, t2 and t3; only t2 holds the listed time, and the missing fields
        // t1 and t3 do not match, so column 2 goes with its header and cells. The other two share
        // the 120.2 mm beside the row header, 60.1 each, which puts the text of column 3 at 10.2 +
        // 10 + 60.1 + 0.5 = 80.8, dumped as 81. The columns keep their own numbers: "3" is still
        // printed as 3.
        QTest::newRow("a column left off")
            << QByteArray(", 'columnUnless': {'value': '{t{period}}', 'in': ['00.00-00.00']}") << u"Tue"_s
            << QStringList{u"(11,20) P"_s,   u"(21,20) 1"_s,      u"(81,20) 3"_s,
                           u"(11,26) Mon"_s, u"(21,26) ท21101"_s, u"(21,33) ม.1/1"_s,
                           u"(21,39) 311"_s, u"(81,39) 412"_s,    u"(11,46) Tue"_s};
        // A day name of spaces alone counts as blank, so Tuesday goes with its cells. Monday then
        // has the whole 40 mm under the header row, and its three lines stand 13.33 mm apart: 26,
        // 39 and 53.
        QTest::newRow("a day left off") << QByteArray(", 'rowUnless': {'value': '{d{day}}', 'blank': true}") << u"   "_s
                                        << QStringList{u"(11,20) P"_s,     u"(21,20) 1"_s,   u"(61,20) 2"_s,
                                                       u"(101,20) 3"_s,    u"(11,26) Mon"_s, u"(21,26) ท21101"_s,
                                                       u"(21,39) ม.1/1"_s, u"(21,53) 311"_s, u"(61,26) ค21102"_s,
                                                       u"(101,53) 412"_s};
    }
    void grid() {
        QFETCH(QByteArray, extra);
        QFETCH(QString, tuesday);
        QFETCH(QStringList, expected);
        // 'cell' names the field of a day and period, the period in two digits: day 2, period 2
        // reads a202. {cell} in 'lines' stands for the value of that field.
        const QByteArray json =
            "{'margins': {'top': 10, 'bottom': 10}, 'detail': {'height': 100, 'elements': [{"
            " 'type': 'grid', 'x': 10.2, 'y': 10, 'w': 130.2, 'h': 46, 'days': 2, 'periods': 3,"
            " 'cell': 'a{day}{period:02}', 'lines': ['{cell|mid:1:9}', '{cell|mid:10:16}', '{cell|mid:26:9}'],"
            " 'rowHeader': {'width': 10, 'lines': {'text': '{d{day}}', 'align': 'left'}},"
            " 'columnHeaders': [{'height': 6, 'corner': {'text': 'P', 'align': 'left'},"
            "                    'lines': {'text': '{period}', 'align': 'left'}}]" +
            extra + "}]}}";
        // Pads the three parts to 9, 16 and 9 characters, the fixed places 'lines' cuts them from:
        // 1 to 9, 10 to 25 and 26 to 34. Change a width here and the matching mid has to change
        // too. A part left empty is all spaces and paints no line.
        auto cell = [](const QString& subject, const QString& clazz, const QString& room) {
            return test::pad(subject, 9) + test::pad(clazz, 16) + test::pad(room, 9);
        };
        ReportData data;
        data.rows << QVariantMap{{u"a101"_s, cell(u"ท21101"_s, u"ม.1/1"_s, u"311"_s)},
                                 {u"a102"_s, cell(u"ค21102"_s, {}, {})},
                                 {u"a103"_s, cell({}, {}, u"412"_s)},
                                 {u"a202"_s, cell(u"อ21103"_s, {}, {})},
                                 {u"d1"_s, u"Mon"_s},
                                 {u"d2"_s, tuesday},
                                 {u"t2"_s, u"00.00-00.00"_s}};
        QStringList painted;
        // The places are written unrounded, so the expected whole numbers also show that the dump
        // gives whole millimetres.
        for (const DumpItem& i : dumpOf(json, data)) painted << u"(%1,%2) %3"_s.arg(i.mm.x()).arg(i.mm.y()).arg(i.text);
        QCOMPARE(painted, expected);
    }

    void emblem_data() {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<bool>("schoolFileExists");
        QTest::addColumn<QString>("expected");
        // Choices 1 to 3 are looked up under 'emblems' in the layout; 4 has no entry there and
        // takes the file in ReportData::emblemFile.
        QTest::newRow("1 Garuda") << u"1"_s << true << u"emblem1.png"_s;
        QTest::newRow("2 Sema") << u"2"_s << true << u"emblem2.png"_s;
        QTest::newRow("3 OBEC") << u"3"_s << true << u"emblem3.png"_s;
        QTest::newRow("4 the school's picture") << u"4"_s << true << u"school.png"_s;
        // A missing picture is no fault: the page is still dumped, just without an image.
        QTest::newRow("4 with the picture missing") << u"4"_s << false << QString();
        QTest::newRow("5 no emblem") << u"5"_s << true << QString();
        QTest::newRow("no choice") << QString() << true << QString();
    }
    void emblem() {
        QFETCH(QString, choice);
        QFETCH(bool, schoolFileExists);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        const QString school = QDir(dir.path()).filePath(u"school.png"_s);
        // The school's picture is a copy of emblem2.png under another name. The dump gives names,
        // so it cannot be taken for choice 2.
        if (schoolFileExists) QVERIFY(QFile::copy(QDir(kLayouts).filePath(u"emblems/emblem2.png"_s), school));
        ReportData data;
        data.rows = numberedRows(1);
        // For "no choice" the cell is left unset rather than set to 0, so {dta:2} has nothing to
        // read.
        if (!choice.isEmpty()) data.dta.insert(2, choice.toInt());
        // The file is found only if the spaces around the path are taken off first.
        data.emblemFile = u"  "_s + school + u"  "_s;  // as address.imagepp1 holds it, padded
        const QList<DumpItem> items = dumpOf(
            "{'emblems': {'1': 'emblems/emblem1.png', '2': 'emblems/emblem2.png', '3': 'emblems/emblem3.png'},"
            " 'detail': {'height': 50, 'elements': ["
            "  {'type': 'image', 'x': 90, 'y': 0, 'w': 30, 'h': 30, 'emblem': '{dta:2}'}]}}",
            data);
        QStringList images;
        for (const DumpItem& i : items)
            if (i.font == u"image"_s) images << i.text;
        QCOMPARE(images, expected.isEmpty() ? QStringList{} : QStringList{expected});
        // The layout gives no margins, so the 10 is the top margin a layout has by default, plus
        // the element's y of 0.
        if (!expected.isEmpty()) QCOMPARE(items.first().mm, QPointF(90, 10));
    }

    // The school's picture is read once for many printouts, but a file put
    // in its place is the one printed next.
    void aReplacedPictureFileIsPrinted() {
        QTemporaryDir dir;
        const QString school = QDir(dir.path()).filePath(u"school.png"_s);
        ReportData data;
        data.rows = numberedRows(1);
        data.dta.insert(2, 4);
        data.emblemFile = school;
        // One report serves the three paintings below. The new file therefore has to be noticed
        // while painting; reading it when the report is made would not do.
        const Report report(layoutOf("{'detail': {'height': 50, 'elements': ["
                                     "  {'type': 'image', 'x': 0, 'y': 0, 'w': 30, 'h': 30, 'emblem': '{dta:2}'}]}}"),
                            data);
        // Puts a new one-coloured picture in place of the school's, paints page 0 and gives the
        // colour of a dot inside it. The lambda returns a value, so it cannot use QVERIFY; a
        // failed save or painting gives an invalid QColor instead, which equals none of the
        // expected colours.
        auto centre = [&](int side, Qt::GlobalColor colour) {
            QImage picture(side, side, QImage::Format_RGB32);
            picture.fill(colour);
            QFile::remove(school);
            if (!picture.save(school, "PNG")) return QColor();
            QImage page(400, 400, QImage::Format_RGB32);
            page.setDotsPerMeterX(2835);  // 72 dots an inch: 30 mm are 85 dots
            page.setDotsPerMeterY(2835);
            // Where no picture is painted the dot stays white, which is also none of the expected
            // colours.
            page.fill(Qt::white);
            if (!report.paintPage(page, 0)) return QColor();
            // The picture covers dots 0 to 85 across and, below the default top margin of 10 mm,
            // about 28 to 113 down, so dot 42 is well inside it both ways.
            return page.pixelColor(42, 42);
        };
        QCOMPARE(centre(10, Qt::red), QColor(Qt::red));
        QCOMPARE(centre(20, Qt::blue), QColor(Qt::blue));
        QCOMPARE(centre(30, Qt::green), QColor(Qt::green));
    }

    void fonts_data() {
        QTest::addColumn<QByteArray>("font");
        QTest::addColumn<QString>("expected");
        // Layouts name Windows fonts, and the font map gives the one to print with and a factor
        // for its size: 16 x 0.67 = 10.72, dumped as 10.7.
        QTest::newRow("layout default Angsana New 16") << QByteArray() << u"Kinnari 10.7"_s;
        // A font that gives only 'bold' keeps the family and size of the layout.
        QTest::newRow("Angsana New bold") << QByteArray(", 'font': {'bold': true}") << u"Kinnari 10.7 bold"_s;
        // The factor belongs to the font, not to the layout: 20 points of Cordia New become 13.0,
        // while 10 of Tahoma stay 10.0.
        QTest::newRow("Cordia New 20") << QByteArray(", 'font': {'family': 'Cordia New', 'size': 20}")
                                       << u"Umpush 13.0"_s;
        QTest::newRow("Tahoma 10") << QByteArray(", 'font': {'family': 'Tahoma', 'size': 10}") << u"Loma 10.0"_s;
        QTest::newRow("an installed font as itself")
            << QByteArray(", 'font': {'family': 'Garuda', 'size': 12}") << u"Garuda 12.0"_s;
        // A size read from a cell goes through the same factor as one written in the layout.
        QTest::newRow("size from a dta cell") << QByteArray(", 'font': {'size': '{dta:3}'}") << u"Kinnari 9.4"_s;
        // Cell 4 is never set, so the element falls back on the layout's 16 points.
        QTest::newRow("empty dta cell keeps the number")
            << QByteArray(", 'font': {'size': '{dta:4}'}") << u"Kinnari 10.7"_s;
    }
    void fonts() {
        QFETCH(QByteArray, font);
        QFETCH(QString, expected);
        ReportData data;
        data.rows = numberedRows(1);
        data.dta.insert(3, 14);  // 14 x 0.67 = 9.38
        const QList<DumpItem> items = dumpOf(
            "{'font': {'family': 'Angsana New', 'size': 16}, 'detail': {'height': 50, 'elements': ["
            "  {'type': 'text', 'x': 10, 'y': 0, 'text': 'ภาษาไทย'" +
                font + "}]}}",
            data);
        QCOMPARE(items.size(), 1);
        QCOMPARE(items.first().font, expected);
    }

    void whenAndUnless_data() {
        QTest::addColumn<int>("note");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("note asked for") << 1 << QStringList{u"1:always"_s, u"1:note"_s};
        // 'when' and 'unless' carry the same condition, so exactly one of the two notes is painted
        // for either number.
        QTest::newRow("note not asked for") << 0 << QStringList{u"1:always"_s, u"1:no note"_s};
    }
    void whenAndUnless() {
        QFETCH(int, note);
        QFETCH(QStringList, expected);
        ReportData data;
        data.rows = numberedRows(1);
        // The cell holds a number but the condition lists the text '1': the two are compared as
        // text.
        data.dta.insert(7, note);
        QCOMPARE(
            texts(dumpOf("{'detail': {'height': 50, 'elements': ["
                         " {'type': 'text', 'x': 1, 'y': 0, 'text': 'always'},"
                         " {'type': 'text', 'x': 1, 'y': 5, 'text': 'note', 'when': {'value': '{dta:7}', 'in': ['1']}},"
                         " {'type': 'text', 'x': 1, 'y': 9, 'text': 'no note', "
                         "  'unless': {'value': '{dta:7}', 'in': ['1']}}]}}",
                         data)),
            expected);
    }

    void blankTextsPaintNothing() {
        ReportData data;
        // The field is full of spaces rather than missing. It must leave no item at all in the
        // dump, not an item with an empty text.
        data.rows << QVariantMap{{u"a2"_s, QString(110, u' ')}};
        QVERIFY(
            dumpOf("{'detail': {'height': 50, 'elements': [{'type': 'text', 'x': 1, 'y': 0, 'field': 'a2'}]}}", data)
                .isEmpty());
    }

    void wrapKeepsEveryWordInsideTheBox() {
        const QString note = u"ครูทุกท่านต้องมาถึงโรงเรียนก่อนเวลาเจ็ดนาฬิกาสามสิบนาที และลงชื่อปฏิบัติราชการทุกวัน"_s;
        ReportData data;
        data.rows << QVariantMap{{u"note"_s, note}};
        const QList<DumpItem> items = dumpOf(
            "{'detail': {'height': 100, 'elements': ["
            " {'type': 'text', 'x': 20, 'y': 0, 'w': 40, 'h': 60, 'field': 'note', 'wrap': true}]}}",
            data);
        // The text is far longer than 40 mm, and each wrapped line is an item of its own. Fewer
        // than three would mean it ran on past the box.
        QVERIFY2(items.size() >= 3, qPrintable(texts(items).join(u'\n')));
        QString joined;
        double lastY = 0;
        for (const DumpItem& i : items) {
            QCOMPARE(i.mm.x(), 20.0);
            QVERIFY(i.mm.y() >= lastY);
            lastY = i.mm.y();
            joined += i.text;
        }
        // A space where a line breaks may be dropped, so both sides are compared without spaces:
        // the letters must all be there, once and in order. remove() changes the string it is
        // called on, hence the copy of the const note.
        QCOMPARE(joined.remove(u' '), QString(note).remove(u' '));
    }

    void shrinkFitsTheBox() {
        ReportData data;
        data.rows << QVariantMap{{u"name"_s, u"นายสมศักดิ์ศรีสุวรรณภูมิ"_s}};
        const QList<DumpItem> items = dumpOf(
            "{'detail': {'height': 50, 'elements': ["
            " {'type': 'text', 'x': 20, 'y': 0, 'w': 8, 'field': 'name', 'fit': 'shrink'},"
            " {'type': 'text', 'x': 20, 'y': 9, 'w': 200, 'field': 'name', 'fit': 'shrink'}]}}",
            data);
        QCOMPARE(items.size(), 2);
        // The dump writes a font as "Kinnari 10.7", so the second word is the size; this works
        // only for a family name of one word. A text that is no number turns into 0, which the
        // check below refuses.
        const double shrunk = items.at(0).font.section(u' ', 1, 1).toDouble();
        QCOMPARE(items.at(1).font, u"Kinnari 10.7"_s);  // room enough: the size stays
        QVERIFY2(shrunk > 0 && shrunk < 10.7, qPrintable(items.at(0).font));
    }

    // A page's kinds take the sizes (and a kind that may be condensed its
    // width) its own texts give them, whatever the page before printed: each
    // page of a run prints as it would alone, after a page of longer,
    // shorter or equal texts.
    void pagesOfARunPrintAsAlone_data() {
        // Both layouts put two rows on a page, and the loop over single pages counts on that.
        QTest::addColumn<QByteArray>("layout");
        QTest::addColumn<int>("fontsAtLeast");
        QTest::newRow("sizes") << QByteArray(
            "{'detail': {'height': 40, 'rowsPerPage': 2, 'elements': ["
            " {'type': 'text', 'x': 20, 'y': 0, 'w': 30, 'h': 10, 'field': 'name', 'fit': 'shrink'},"
            " {'type': 'text', 'x': 20, 'y': 12, 'w': 9, 'h': 10, 'field': 'code', 'fit': 'shrink', 'shrinkStep': "
            "0.5}]}}") << 5;
        QTest::newRow("condensed widths") << QByteArray(
            "{'detail': {'height': 40, 'rowsPerPage': 2, 'elements': ["
            " {'type': 'text', 'x': 20, 'y': 0, 'w': 16, 'h': 10, 'field': 'name', 'fit': 'shrink', 'condense': 50},"
            " {'type': 'text', 'x': 20, 'y': 12, 'w': 5, 'h': 4, 'field': 'code', 'fit': 'shrink', 'condense': 60}]}}")
                                          << 5;
    }
    void pagesOfARunPrintAsAlone() {
        QFETCH(QByteArray, layout);
        QFETCH(int, fontsAtLeast);
        // Two rows a page, the longer first or second: longest, shorter,
        // shortest, as long again, a letter shorter.
        const QStringList names{u"นางสาวประสิทธิ์ศักดิ์ ใจดีมากมาย"_s, u"ครูมาลี"_s,
                                u"นายอุไรวรรณ"_s,                   u"นายสมศักดิ์ศรีสุวรรณ"_s,
                                u"ครูมาลี"_s,                       u"ครู"_s,
                                u"นางสาวประสิทธิ์ศักดิ์ ใจดีมากมา"_s, u"นางสาวประสิทธิ์ศักดิ์ ใจดีมากมาย"_s,
                                u"นางสาวประสิทธิ์ศักดิ์ ใจดีมากมา"_s, u"ครู"_s};
        // codes[i] goes with names[i], so both lists need the same length. The longest code is in
        // the first row of page 1 and in the second row of page 4, so the order within a page is
        // tried both ways.
        const QStringList codes{u"ว2110112"_s, u"ท1"_s, u"ว21"_s, u"ค21101ก"_s, u"ส2"_s,
                                u"ส2"_s,       u"ว211011"_s, u"ว2110112"_s, u"ว211011"_s, u"ท1"_s};
        ReportData run;
        for (qsizetype i = 0; i < names.size(); ++i)
            run.rows << QVariantMap{{u"name"_s, names[i]}, {u"code"_s, codes[i]}};
        // dumpOf() turns the quotes itself, so the layout is handed over as written; the single
        // pages further down are parsed directly and must have them turned first.
        const QList<DumpItem> together = dumpOf(layout, run);
        QStringList alone, inRun;
        for (const DumpItem& i : together) inRun << QString::number(i.page) + u' ' + i.font + u" | "_s + i.text;
        for (qsizetype first = 0; first < run.rows.size(); first += 2) {
            ReportData page;
            page.rows = run.rows.mid(first, 2);
            // Each alone under a name of its own: no size printed before is known for it.
            QByteArray json = layout;
            json.replace('\'', '"');
            // The name changes with each page, "alone0", "alone2" and so on. With one shared name,
            // sizes found for an earlier page could be taken over and hide a difference.
            const Report alonePage(ReportLayout::parse(json, u"alone%1"_s.arg(first), kLayouts), page);
            // A page printed alone is always page 1 in its own dump, so its number in the run is
            // worked out from the first row: row 4 gives 4 / 2 + 1 = 3.
            for (const DumpItem& i : alonePage.dumpItems())
                alone << QString::number(first / 2 + 1) + u' ' + i.font + u" | "_s + i.text;
        }
        // Both lists go page by page in painting order, so one comparison covers fonts, texts and
        // their order.
        QCOMPARE(inRun, alone);
        // The sizes do change from page to page, so each page was sized anew.
        QStringList fonts;
        for (const DumpItem& i : together)
            if (!fonts.contains(i.font)) fonts << i.font;
        QVERIFY2(fonts.size() >= fontsAtLeast, qPrintable(inRun.join(u"\n"_s)));
        // A layout that only shrank would pass the checks above, so here "condensed" must turn up
        // in the fonts of the dump at least four times.
        if (QTest::currentDataTag() == QByteArrayView("condensed widths"))
            QVERIFY2(inRun.join(u"\n"_s).count(u"condensed"_s) >= 4, qPrintable(inRun.join(u"\n"_s)));
    }

    // A kind prints on every page of a run in the least of the sizes its
    // texts print in alone, and every page as it prints alone: pages of the
    // same few numbers over and over, one text in kinds of other boxes,
    // sizes read from the report and from the rows, the lines of a grid.
    void aKindTakesTheLeastSizeOfItsTexts_data() {
        QTest::addColumn<QByteArray>("layout");
        QTest::addColumn<QStringList>("rows");  // "field=value;field=value"
        // Twelve rows, four a page. On page 1 the widest a, 123, is in the first row and the
        // widest b, 10, in the third, so the least sizes of two kinds come from different rows.
        // Page 2 has 12 as its widest a, page 3 only 1 beside three tens in b.
        const QStringList numbers{u"a=123;b=3"_s, u"a=7;b=3"_s,  u"a=7;b=10"_s, u"a=7;b=3"_s,
                                  u"a=7;b=3"_s,   u"a=12;b=3"_s, u"a=7;b=3"_s,  u"a=7;b=3"_s,
                                  u"a=1;b=10"_s,  u"a=1;b=10"_s, u"a=1;b=3"_s,  u"a=1;b=10"_s};
        // The first two boxes are tight in width and the third in height, so the same a has to
        // shrink for two reasons. The last takes its size from dta cell 3, set to 20 below.
        QTest::newRow("numbers in narrow and low boxes")
            << QByteArray(
                   "{'detail': {'height': 20, 'rowsPerPage': 4, 'elements': ["
                   " {'type': 'text', 'x': 20, 'y': 0, 'w': 4, 'h': 5, 'field': 'a', 'fit': 'shrink'},"
                   " {'type': 'text', 'x': 26, 'y': 0, 'w': 4, 'h': 5, 'field': 'b', 'fit': 'shrink'},"
                   " {'type': 'text', 'x': 32, 'y': 0, 'w': 30, 'h': 3, 'field': 'a', 'fit': 'shrink'},"
                   " {'type': 'text', 'x': 64, 'y': 0, 'w': 4, 'h': 5, 'field': 'b', 'fit': 'shrink',"
                   "  'font': {'size': '{dta:3}'}}]}}")
            << numbers;
        // Each row asks for its own size. The least asked for on the three pages is 12, 12 and 16,
        // not always in the row with the longest text; in the narrow box the width can press it
        // lower still.
        QTest::newRow("sizes read from the rows")
            << QByteArray(
                   "{'detail': {'height': 20, 'rowsPerPage': 3, 'elements': ["
                   " {'type': 'text', 'x': 20, 'y': 0, 'w': 60, 'h': 9, 'field': 'a', 'fit': 'shrink',"
                   "  'font': {'size': '{s}'}},"
                   " {'type': 'text', 'x': 90, 'y': 0, 'w': 5, 'h': 9, 'field': 'a', 'fit': 'shrink',"
                   "  'font': {'size': '{s}'}}]}}")
            << QStringList{u"a=12;s=16"_s, u"a=12;s=12"_s, u"a=1;s=20"_s, u"a=1;s=20"_s, u"a=12;s=20"_s,
                           u"a=1;s=12"_s,  u"a=1;s=16"_s,  u"a=1;s=16"_s, u"a=1;s=16"_s};
        // The spaces in the values count: "1  23 " is cut into "1  " and "23 ", and trimmed to 1
        // and 23. Each line of the cells is a text to be fitted, and a day and period without a
        // field print nothing.
        QTest::newRow("the lines of a grid")
            << QByteArray(
                   "{'detail': {'height': 45, 'rowsPerPage': 2, 'elements': [{'type': 'grid', 'x': 10, 'y': 0,"
                   " 'w': 18, 'h': 40, 'days': 2, 'periods': 3, 'cell': 'c{day}{period}',"
                   " 'font': {'size': '{dta:3}'}, 'lines': ['{cell|mid:1:3|trim}', '{cell|mid:4:3|trim}']}]}}")
            << QStringList{u"c11=1  23 ;c12=1  23 ;c23=1  2  "_s,
                           u"c11=1  2  ;c22=1  23 "_s,
                           u"c11=123 2  ;c12=1  2  "_s,
                           u"c13=1  2  ;c21=1  2  "_s,
                           u"c11=1  2  ;c12=1  2  "_s,
                           u"c23=12 2  "_s};
    }
    void aKindTakesTheLeastSizeOfItsTexts() {
        QFETCH(QByteArray, layout);
        QFETCH(QStringList, rows);
        layout.replace('\'', '"');
        ReportData run;
        run.dta.insert(3, 20);
        // Splits "a=123;b=3" into fields a and b. The value is what follows the first equals sign,
        // spaces kept, so only a semicolon cannot be part of it.
        for (const QString& row : rows) {
            QVariantMap fields;
            for (const QString& field : row.split(u';'))
                fields.insert(field.section(u'=', 0, 0), field.section(u'=', 1));
            run.rows << fields;
        }
        // Each alone under a name of its own: no size printed before is known for it.
        static int alone = 0;
        // Dumps the given rows as a report of their own, with the cells of the run. The counter is
        // static because the slot runs again for each data row: starting over at 1 would use the
        // same names for another layout.
        auto aloneDump = [&](const QList<QVariantMap>& rowsAlone) {
            ReportData data = run;
            data.rows = rowsAlone;
            return Report(ReportLayout::parse(layout, u"alone %1"_s.arg(++alone), kLayouts), data).dumpItems();
        };
        const Report report(ReportLayout::parse(layout, u"run"_s, kLayouts), run);
        const int perPage = report.layout().rowsPerPage();
        const QList<DumpItem> inRun = report.dumpItems();
        // Fewer pages would show little of how one page affects the next.
        QVERIFY(report.pageCount() >= 3);
        auto line = [](int page, const DumpItem& i) { return u"%1 %2 | %3"_s.arg(page).arg(i.font, i.text); };
        QStringList painted, pagesAlone;
        for (const DumpItem& i : inRun) painted << line(i.page, i);
        // The size of a kind on a page: that of the least of its rows alone.
        // A kind is named after its layout: here by the rest of its name.
        auto kindOf = [](const DumpItem& i) { return i.kind.mid(i.kind.indexOf(u" detail"_s)); };
        // Filled from the rows printed alone and then compared with the run, so the key must be
        // built the same way in both places.
        QMap<QString, QString> least;  // "page kind" to its font
        // Reads the size at the end of a font's name, before " bold" if that is there: "Kinnari
        // 10.7 bold" gives 10.7. Any other ending gives 0 and would count as the least, so
        // condensed fonts cannot be used in these layouts.
        auto pointsOf = [](const QString& font) {
            static const QRegularExpression size(u"(\\d+\\.\\d)( bold)?$"_s);
            return size.match(font).captured(1).toDouble();
        };
        for (int page = 1; page <= report.pageCount(); ++page) {
            // Page 2 at four a page starts with row (2 - 1) x 4 = 4, counted from 0. On a last
            // page that is not full mid() gives just the rows left.
            const QList<QVariantMap> rowsOfPage = run.rows.mid((page - 1) * perPage, perPage);
            for (const DumpItem& i : aloneDump(rowsOfPage)) pagesAlone << line(page, i);
            // Printed a second time row by row. Alone, a text gets the size it needs itself, with
            // no other row to press it down.
            for (const QVariantMap& row : rowsOfPage)
                for (const DumpItem& i : aloneDump({row})) {
                    // Asking for a new key puts an empty font in the map, so an empty one means
                    // that nothing has been seen yet and the first font is taken whatever its
                    // size.
                    QString& font = least[u"%1 %2"_s.arg(page).arg(kindOf(i))];
                    if (font.isEmpty() || pointsOf(i.font) < pointsOf(font)) font = i.font;
                }
        }
        QCOMPARE(painted, pagesAlone);
        QMap<QString, QSet<QString>> fontsOfKind;
        for (const DumpItem& i : inRun) {
            const QString kind = u"%1 %2"_s.arg(i.page).arg(kindOf(i));
            // The kind stands on both sides so that a failure names it. A kind that never printed
            // alone has no entry and fails here as well.
            QCOMPARE(kind + u" | "_s + i.font, kind + u" | "_s + least.value(kind));
            fontsOfKind[kindOf(i)] << i.font;
        }
        // The sizes do change from page to page.
        const bool changes = std::any_of(fontsOfKind.cbegin(), fontsOfKind.cend(),
                                         [](const QSet<QString>& fonts) { return fonts.size() > 1; });
        QVERIFY2(changes, qPrintable(painted.join(u"\n"_s)));
    }

    // A shrink step rounds the shrunk size down to whole steps: never above
    // the size that just fits, less than one step below it; a text that
    // fits keeps its size.
    void shrinkStepRoundsDown_data() {
        QTest::addColumn<double>("step");
        QTest::addColumn<double>("width");
        // The widths lead to different sizes, so the rounding is tried at more than one place.
        QTest::newRow("half points, narrow") << 0.5 << 8.0;
        QTest::newRow("half points, wider") << 0.5 << 23.0;
        QTest::newRow("whole points") << 1.0 << 17.0;
    }
    void shrinkStepRoundsDown() {
        QFETCH(double, step);
        QFETCH(double, width);
        ReportData data;
        data.rows << QVariantMap{{u"name"_s, u"นายสมศักดิ์ศรีสุวรรณภูมิ"_s}};
        // QByteArray::number() writes a decimal point whatever the locale, as JSON needs.
        const QByteArray w = QByteArray::number(width);
        // The same text three times: shrunk freely, shrunk by steps in a box of the same width,
        // and with steps in a box where it fits.
        const QList<DumpItem> items = dumpOf(
            "{'detail': {'height': 50, 'elements': ["
            " {'type': 'text', 'x': 20, 'y': 0, 'w': " +
                w +
                ", 'field': 'name', 'fit': 'shrink'},"
                " {'type': 'text', 'x': 20, 'y': 9, 'w': " +
                w + ", 'field': 'name', 'fit': 'shrink', 'shrinkStep': " + QByteArray::number(step) +
                "},"
                " {'type': 'text', 'x': 20, 'y': 18, 'w': 200, 'field': 'name', 'fit': 'shrink', "
                "'shrinkStep': " +
                QByteArray::number(step) + "}]}}",
            data);
        QCOMPARE(items.size(), 3);
        // The free size is the measure for the stepped one. With a step of 0.5, a free 7.3 would
        // allow 7.0 but neither 7.5, which is too large, nor 6.5, which is more than a step down.
        // Both are rounded in the dump, hence the 0.05 to spare.
        const double exact = items.at(0).font.section(u' ', 1, 1).toDouble();
        const double stepped = items.at(1).font.section(u' ', 1, 1).toDouble();
        QVERIFY2(exact < 10.7, qPrintable(items.at(0).font));
        // The dump gives sizes to a tenth of a point.
        QVERIFY2(stepped <= exact + 0.05 && stepped > exact - step - 0.05,
                 qPrintable(items.at(0).font + u" / "_s + items.at(1).font));
        // 0.5 and 1.0 and their multiples are exact as doubles, so the remainder can be compared
        // with 0. A step such as 0.1 would leave a tiny rest.
        QCOMPARE(std::fmod(stepped, step), 0.0);
        // 10.72 points is no multiple of the step, so this also shows that a text with room enough
        // is not rounded.
        QCOMPARE(items.at(2).font, u"Kinnari 10.7"_s);
    }

    // Thai needs shaping: a tone mark over an upper vowel is a raised glyph,
    // and sara am splits into nikhahit and sara aa. Unshaped text would give
    // one glyph per character and the plain tone mark in both places.
    void thaiTextIsShaped() {
        // Goes through the font map so that the shaping is tried on the font that prints, not on
        // one the system picks.
        const FontMap map = FontMap::load(kLayouts);
        QFont font(map.map(u"Angsana New"_s).family);
        font.setPointSizeF(16);
        const QList<quint32> low = glyphs(u"ท่"_s, font);   // tone mark on a consonant
        const QList<quint32> high = glyphs(u"ที่"_s, font);  // tone mark over sara ii
        // The counts are checked first because at() must not be asked for a glyph that is not
        // there. The tone mark is the last glyph of both texts: index 1 after the consonant, index
        // 2 when the vowel stands between.
        QCOMPARE(low.size(), 2);
        QCOMPARE(high.size(), 3);
        // Glyph indexes mean something only within one font; both texts are set in the same, so
        // two numbers are two different shapes.
        QVERIFY(low.at(1) != high.at(2));
        // Three characters, four glyphs: consonant, tone mark, and sara am in its two parts.
        QCOMPARE(glyphs(u"น้ำ"_s, font).size(), 4);
    }

    void weekSettingsSheet() {
        test::ProgramFolder folder;
        Table& option = area(u"option"_s);
        // The table must stand on its record before fields can be set; first() also tells whether
        // there is one.
        QVERIFY(option.first());
        // Column 4 holds the zero time, column 9 the blank form, 11-14 stay
        // blank as shipped; column 5 is the lunch break.
        const QStringList times{u"08.30-09.20"_s, u"09.20-10.10"_s, u"10.10-11.00"_s, u"00.00-00.00"_s,
                                u"11.00-12.00"_s, u"12.00-12.50"_s, u"12.50-13.40"_s, u"13.40-14.30"_s,
                                u"  .  -  .  "_s, u"14.30-15.20"_s};
        {
            // The fields are set, written to the record and committed in that order, and the
            // transaction is over before the report reads the record.
            WriteTransaction tx(folder.data());
            option.set(u"term"_s, u"2"_s);
            option.set(u"education"_s, u"2567"_s);
            // The fields count from p1 and the list from 0, so p4 gets the fourth entry, the zero
            // time.
            for (int j = 1; j <= times.size(); ++j) option.set(u"p%1"_s.arg(j), times.at(j - 1));
            option.set(u"privp5"_s, u"พักเที่ยง"_s);
            option.write();
            tx.commit();
        }
        ReportData data;
        // The row is taken after the write, so it holds the times set above.
        data.rows << reportRow(option.row());
        data.dta.insert(2, 1);
        data.values.insert(u"school"_s, area(u"address"_s).text(u"school"_s));
        const Report report(ReportLayout::load(u"reperiod"_s, kLayouts), data);
        QCOMPARE(report.pageCount(), 1);
        const QList<DumpItem> items = report.dumpItems();

        // Worked by hand: the column numbers printed are those with a time.
        QStringList numbers;
        // The line of column numbers is found by its height on the sheet, and its label is
        // skipped. If the layout moves that line, the 82 has to follow. Comparing for equality
        // works because the dump gives whole millimetres.
        for (const DumpItem& i : items)
            if (i.mm.y() == 82 && i.text != u"ช่องที่"_s) numbers << i.text;
        // 4 and 9 are missing for want of a time, and the numbers after them do not close up. The
        // lunch break has a time, so 5 stays.
        QCOMPARE(numbers, (QStringList{u"1"_s, u"2"_s, u"3"_s, u"5"_s, u"6"_s, u"7"_s, u"8"_s, u"10"_s}));
        QVERIFY(find(items, u"พักเที่ยง"_s));
        QVERIFY(find(items, u"โรงเรียนทดสอบ"_s));
        QVERIFY(find(items, u"ภาคเรียนที่ 2 ปีการศึกษา 2567"_s));
        QVERIFY(find(items, u"emblem1.png"_s));
        // Neither of the two ways to write "no time" may reach the sheet, wherever it would stand.
        for (const DumpItem& i : items)
            QVERIFY2(!i.text.startsWith(u"00.00"_s) && !i.text.startsWith(u"  ."_s), qPrintable(i.text));
        // A failed check ends the slot, so the whole sheet is compared only once the points above
        // hold. A wanted change to the layout needs a new golden dump.
        ORDAVIA_COMPARE_GOLDEN(report.dump(), kGolden, u"reperiod_week.txt"_s);
    }
};

// Starts the application object before the slots run; fonts and text layout need the one for GUI
// programs. The moc file is included below because the class with Q_OBJECT stands in a source
// file, not a header.
QTEST_MAIN(TestEngineReport)
#include "test_engine_report.moc"
