// Reading layout files: paper and orientation, how many detail rows share a
// page, the faults a layout author is told about, the shipped layouts and
// the font setting.

#include <QDir>
#include <QFontDatabase>
#include <QTemporaryDir>
#include <QTest>

#include "printing/engine/reportlayout.h"
#include "store/storeerror.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;

namespace {

// ORDAVIA_SOURCE_LAYOUTS has to be defined as a plain string literal when this is compiled, since
// QStringLiteral builds the string at compile time. Most tests pass this folder explicitly, so
// they don't depend on the folder setting.
const QString kLayouts = QStringLiteral(ORDAVIA_SOURCE_LAYOUTS);

// Layout texts are written with single quotes here, to keep the rows readable.
ReportLayout parse(QByteArray json, const QString& folder = kLayouts) {
    // Every single quote is turned into a double one, those inside values too, so a layout text
    // given to this helper can't hold an apostrophe. The json parameter is taken by value because
    // replace() changes it in place.
    json.replace('\'', '"');
    return ReportLayout::parse(json, u"test"_s, folder);
}

}  // namespace

// Qt Test runs the private slots in the order they are declared. A slot ending in _data is not a
// test itself: it fills the table for the slot of the same name, which then runs once per row and
// picks up its columns with QFETCH. Column names and types must therefore match between the two.
class TestEngineLayout : public QObject {
    Q_OBJECT

private slots:
    // The expected sizes are those after turning: A4 landscape is 297 wide and 210 high.
    // Orientation is carried as an int, so the test casts the enum before comparing.
    void paper_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QSizeF>("mm");
        QTest::addColumn<int>("orientation");
        QTest::newRow("A4 portrait by default") << QByteArray("{}") << QSizeF(210, 297) << int(QPageLayout::Portrait);
        QTest::newRow("A4 landscape") << QByteArray("{'paper': 'A4', 'orientation': 'landscape'}") << QSizeF(297, 210)
                                      << int(QPageLayout::Landscape);
        QTest::newRow("A5 landscape") << QByteArray("{'paper': 'A5', 'orientation': 'landscape'}") << QSizeF(210, 148)
                                      << int(QPageLayout::Landscape);
        QTest::newRow("Letter") << QByteArray("{'paper': 'Letter'}") << QSizeF(215.9, 279.4)
                                << int(QPageLayout::Portrait);
        QTest::newRow("Legal landscape") << QByteArray("{'paper': 'Legal', 'orientation': 'landscape'}")
                                         << QSizeF(355.6, 215.9) << int(QPageLayout::Landscape);
        QTest::newRow("own size") << QByteArray("{'paper': {'width': 100, 'height': 150}}") << QSizeF(100, 150)
                                  << int(QPageLayout::Portrait);
    }
    void paper() {
        QFETCH(QByteArray, json);
        QFETCH(QSizeF, mm);
        QFETCH(int, orientation);
        const ReportLayout l = parse(json);
        // Comparing doubles with QCOMPARE allows only a tiny relative difference, so what a unit
        // conversion leaves over is rounded off first, to a tenth of a millimetre. A width of
        // 215.9004 becomes 2159, then 215.9.
        QCOMPARE(std::round(l.paperMm().width() * 10) / 10, mm.width());
        QCOMPARE(std::round(l.paperMm().height() * 10) / 10, mm.height());
        QCOMPARE(int(l.pageLayout().orientation()), orientation);
        // QMarginsF() is zero on all four sides. No row of the table sets any margins.
        QCOMPARE(l.pageLayout().margins(QPageLayout::Millimeter), QMarginsF());
    }

    void rowsPerPage_data() {
        QTest::addColumn<QByteArray>("detail");
        QTest::addColumn<int>("rows");
        // A4 portrait, margins 10 and 10, header 20, footer 10: 297 - 50 = 247 mm for rows.
        QTest::newRow("as many as fit") << QByteArray("{'height': 50}") << 4;
        // Four rows of 61.75 make exactly 247, so a row that ends right at the limit still counts.
        // All these heights are exact in binary, so no rounding error can tip the result to 3.
        QTest::newRow("exactly fitting") << QByteArray("{'height': 61.75}") << 4;
        QTest::newRow("one a page") << QByteArray("{'height': 50, 'rowsPerPage': 1}") << 1;
        // The number asked for is an upper limit: 247 / 50 gives 4 whole rows, so 9 comes down to
        // 4, while the 1 of the row above is kept.
        QTest::newRow("more asked than fit") << QByteArray("{'height': 50, 'rowsPerPage': 9}") << 4;
        QTest::newRow("a page-high row") << QByteArray("{'height': 247}") << 1;
        // An empty detail object has no height to divide by, yet it reads without a fault and
        // counts as one row a page.
        QTest::newRow("no detail band") << QByteArray("{}") << 1;
        // Rows down the page are multiplied by the columns: 4 times 3 is 12.
        QTest::newRow("three across") << QByteArray("{'height': 50, 'columns': 3, 'columnWidth': 60}") << 12;
    }
    void rowsPerPage() {
        QFETCH(QByteArray, detail);
        QFETCH(int, rows);
        const ReportLayout l = parse(
            "{'margins': {'top': 10, 'bottom': 10}, 'pageHeader': {'height': 20}, "
            "'pageFooter': {'height': 10}, 'detail': " +
            detail + "}");
        QCOMPARE(l.rowsPerPage(), rows);
    }

    void faults_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("told");
        // Both pieces are left without their closing brace, so that a row can append keys of its
        // own before it closes the object. The text piece is valid once closed, so the fault comes
        // from what the row adds.
        const QByteArray text = "{'type': 'text', 'x': 10, 'y': 10, 'w': 50, 'text': 'x'";
        const QByteArray grid = "{'type': 'grid', 'x': 10, 'y': 10, 'w': 100, 'h': 50, 'days': 5, 'periods': 7";
        auto detail = [](const QByteArray& element) {
            return "{'detail': {'height': 50, 'elements': [" + element + "]}}";
        };
        // The parser's wording is not compared here, only that the message names the layout;
        // "test" is the name the parse() helper passes.
        QTest::newRow("not JSON") << QByteArray("{'paper': }") << u"layout test"_s;
        QTest::newRow("misspelt key") << QByteArray("{'papr': 'A4'}") << u"unknown key \"papr\""_s;
        QTest::newRow("unknown paper") << QByteArray("{'paper': 'A9'}") << u"paper \"A9\""_s;
        QTest::newRow("unknown orientation") << QByteArray("{'orientation': 'sideways'}") << u"orientation"_s;
        QTest::newRow("band without height")
            << QByteArray("{'pageHeader': {'elements': []}}") << u"\"height\" is required"_s;
        // The bands add up to 300 mm on the default A4 portrait sheet of 297, though each would
        // fit alone.
        QTest::newRow("bands taller than paper")
            << QByteArray("{'pageHeader': {'height': 200}, 'detail': {'height': 100}}") << u"taller than the paper"_s;
        QTest::newRow("unknown element") << detail("{'type': 'circle', 'x': 1, 'y': 1}") << u"type \"circle\""_s;
        QTest::newRow("two sources") << detail(text + ", 'field': 'a1'}") << u"exactly one of"_s;
        QTest::newRow("centred without width")
            << detail("{'type': 'text', 'x': 1, 'y': 1, 'text': 'x', 'align': 'center'}") << u"need a width"_s;
        QTest::newRow("bad alignment") << detail(text + ", 'align': 'middle'}") << u"\"align\""_s;
        QTest::newRow("bad fit") << detail(text + ", 'fit': 'squeeze'}") << u"\"fit\""_s;
        QTest::newRow("shrink step below 0")
            << detail(text + ", 'fit': 'shrink', 'shrinkStep': -0.5}") << u"\"shrinkStep\" must be 0 or more"_s;
        QTest::newRow("shrink step not a number")
            << detail(text + ", 'fit': 'shrink', 'shrinkStep': 'half'}") << u"\"shrinkStep\" must be a number"_s;
        QTest::newRow("font size zero") << detail(text + ", 'font': {'size': 0}}") << u"font size"_s;
        QTest::newRow("misspelt font key")
            << detail(text + ", 'font': {'famly': 'Tahoma'}}") << u"unknown key \"famly\""_s;
        // Cutting three characters removes the value 'x' with its quotes, and '{term' takes its
        // place. The row then closes the object, so the JSON is sound and only the placeholder is
        // faulty.
        QTest::newRow("bad placeholder") << detail(text.left(text.size() - 3) + "'{term'}") << u"unclosed {"_s;
        QTest::newRow("bad condition") << detail(text + ", 'when': {'value': '{p1}'}}") << u"a test is"_s;
        QTest::newRow("image with no picture")
            << detail("{'type': 'image', 'x': 1, 'y': 1, 'w': 5, 'h': 5}") << u"either \"emblem\" or \"file\""_s;
        // The picture is looked for in the layouts folder parse() uses by default, so no none.png
        // may ever be added there.
        QTest::newRow("picture missing") << detail(
                                                "{'type': 'image', 'x': 1, 'y': 1, 'w': 5, 'h': 5, 'file': 'none.png'}")
                                         << u"none.png is missing"_s;
        QTest::newRow("school emblem in the layout")
            << QByteArray("{'emblems': {'4': 'emblems/emblem1.png'}}") << u"choices 1 to 3"_s;
        QTest::newRow("line without end")
            << detail("{'type': 'line', 'x1': 1, 'y1': 1, 'x2': 5}") << u"\"y2\" is required"_s;
        // The grid text is copied first because replace() works in place and grid is const.
        QTest::newRow("fifteen periods") << detail(QByteArray(grid).replace("'periods': 7", "'periods': 15") + "}")
                                         << u"\"periods\" must be a whole number from 1 to 14"_s;
        // Cutting at 'days' drops 'periods' as well, as it comes after, so both keys are written
        // again.
        QTest::newRow("eight days") << detail(grid.left(grid.indexOf("'days'")) + "'days': 8, 'periods': 7}")
                                    << u"\"days\" must be a whole number from 0 to 7"_s;
        QTest::newRow("misspelt grid key")
            << detail(grid + ", 'cells': 'a{day}{period:02}'}") << u"unknown key \"cells\""_s;
        QTest::newRow("columns without their width")
            << QByteArray("{'detail': {'height': 50, 'columns': 2}}") << u"\"columnWidth\" is required"_s;
        QTest::newRow("cell lines without a cell") << detail(grid + ", 'lines': ['{cell}']}") << u"\"cell\" pattern"_s;
        // The header is as high as the grid, 50 of 50, which leaves 0 for the cells.
        QTest::newRow("headers fill the grid")
            << detail(grid + ", 'columnHeaders': [{'height': 50}]}") << u"no room for the cells"_s;
    }
    // All rows share one error code, so the piece of message in "told" is what proves that the
    // intended fault was found and not some other one. An exception of another type isn't caught
    // here and fails the test.
    void faults() {
        QFETCH(QByteArray, json);
        QFETCH(QString, told);
        try {
            parse(json);
            QFAIL("a faulty layout was accepted");
        } catch (const StoreError& e) {
            QCOMPARE(e.code(), kLayoutFault);
            // The whole message is printed on failure, since a plain QVERIFY would only say that
            // contains() was false.
            QVERIFY2(e.message().contains(told), qPrintable(e.message()));
        }
    }

    // A new temporary folder is empty, so rep7 can't be found in it. The code is written as a
    // number here, so this test doesn't follow along if the constant used in faults() is changed.
    void missingLayoutIsFault1923() {
        QTemporaryDir dir;
        try {
            ReportLayout::load(u"rep7"_s, dir.path());
            QFAIL("a missing layout was read");
        } catch (const StoreError& e) {
            QCOMPARE(e.code(), 1923);
            QVERIFY(e.message().contains(u"rep7"_s));
        }
    }

    void layoutsFolderFollowsTheSetting() {
        setLayoutsFolder(kLayouts);
        QCOMPARE(ReportLayout::load(u"reperiod"_s).folder(), kLayouts);
        // An empty setting makes layoutsFolder() fall back to a folder named "layouts". It also
        // takes back the folder set above, which would otherwise stay in force for the tests that
        // run after this one.
        setLayoutsFolder({});
        QCOMPARE(QDir(layoutsFolder()).dirName(), u"layouts"_s);
    }

    void shippedLayoutsRead() {
        const QStringList files = QDir(kLayouts).entryList({u"*.json"_s}, QDir::Files);
        // With a wrong folder the list would be empty and the loop below would pass without
        // reading anything; asking for one known layout rules that out.
        QVERIFY(files.contains(u"reperiod.json"_s));
        for (const QString& file : files) {
            // The font setting lies in the same folder and also ends in .json, but it is not a
            // layout.
            if (file == u"fonts.json"_s) continue;
            // Five characters are ".json", so "reperiod.json" gives the name "reperiod" that
            // load() expects.
            const QString name = file.chopped(5);
            try {
                ReportLayout::load(name, kLayouts);
            } catch (const StoreError& e) {
                QFAIL(qPrintable(e.message()));
            }
        }
    }

    // Every text of a layout, a grid's lines with them, knows its kind by
    // its place in the layout's list of kinds, which names each kind once:
    // the shipped layouts and texts that name a kind of their own.
    void textsKnowTheirKindsByNumber() {
        QStringList names = QDir(kLayouts).entryList({u"*.json"_s}, QDir::Files);
        names.removeOne(u"fonts.json"_s);
        QList<ReportLayout> layouts;
        for (const QString& file : std::as_const(names)) layouts << ReportLayout::load(file.chopped(5), kLayouts);
        // This layout must stay the last one added, because the checks at the end reach it through
        // layouts.last().
        layouts << parse(
            "{'detail': {'height': 30, 'elements': ["
            " {'type': 'text', 'x': 0, 'y': 0, 'w': 20, 'text': '{a}', 'fit': 'shrink', 'kind': 'code'},"
            " {'type': 'text', 'x': 30, 'y': 0, 'w': 20, 'text': '{b}', 'fit': 'shrink', 'kind': 'code'},"
            " {'type': 'text', 'x': 60, 'y': 0, 'w': 20, 'text': '{c}', 'fit': 'shrink'},"
            " {'type': 'grid', 'x': 0, 'y': 5, 'w': 90, 'h': 20, 'days': 2, 'periods': 3, 'cell': 'a{day}{period}',"
            "  'lines': ['{cell|mid:1:3}', {'text': '{cell|mid:4:3}', 'kind': 'code'}],"
            "  'columnHeaders': [{'height': 4, 'lines': '{period}'}]}]}}");
        for (const ReportLayout& l : std::as_const(layouts)) {
            // Gathers the kinds met while walking the layout, to be held against its list of kinds
            // at the end.
            QSet<QString> used;
            auto check = [&](const TextSpec& t) {
                // The range is checked before at() is called with the number. A failed check
                // returns from the lambda only, so at() isn't reached with a bad index, while the
                // walk goes on to the next text.
                QVERIFY2(t.kindNumber >= 0 && t.kindNumber < l.kinds().size(), qPrintable(l.name() + u": "_s + t.kind));
                QCOMPARE(l.kinds().at(t.kindNumber), t.kind);
                used << t.kind;
            };
            for (const Band* band : {&l.pageHeader(), &l.detail(), &l.pageFooter()})
                for (const Element& e : band->elements) {
                    if (e.kind == Element::Text) check(e.text);
                    // The grid is dereferenced only past this point, for elements that are grids.
                    if (e.kind != Element::Grid) continue;
                    const GridSpec& g = *e.grid;
                    // Row headers and cell lines have the same shape, a list of texts for each
                    // entry, so one loop serves both. Column headers below differ: besides their
                    // lists they hold a corner, which is a single flat list.
                    for (const auto* lists : {&g.rowHeaders, &g.cellLines})
                        for (const QList<TextSpec>& lines : *lists)
                            for (const TextSpec& t : lines) check(t);
                    for (const GridSpec::Header& h : g.headers) {
                        for (const QList<TextSpec>& lines : h.lines)
                            for (const TextSpec& t : lines) check(t);
                        for (const TextSpec& t : h.corner) check(t);
                    }
                }
            // A set drops duplicates, so equal sizes mean that no kind is listed twice.
            QCOMPARE(QSet<QString>(l.kinds().cbegin(), l.kinds().cend()).size(), l.kinds().size());
            // check() has shown that each kind used is in the list, so equal sizes mean that the
            // list names no kind without a text. A new place for texts in a layout must be added
            // to the walk above, or its kinds will be missed here.
            QCOMPARE(used.size(), l.kinds().size());
        }
        // The texts naming one kind share it; a grid's line is one kind in every cell.
        const ReportLayout& own = layouts.last();
        QCOMPARE(own.kinds().size(), 4);  // code, the third text, the grid's first line, its header
        QCOMPARE(own.detail().elements.at(0).text.kindNumber, own.detail().elements.at(1).text.kindNumber);
        const GridSpec& grid = *own.detail().elements.at(3).grid;
        // Two days of three periods make six cells, so index 5 is the last one. Its second line
        // names the kind "code" and must share the number of the plain texts that name it.
        QCOMPARE(grid.cellLines.at(5).at(1).kindNumber, own.detail().elements.at(0).text.kindNumber);
        QCOMPARE(grid.cellLines.at(5).at(0).kindNumber, grid.cellLines.at(0).at(0).kindNumber);
    }

    void reperiodIsA4PortraitWithThreeEmblems() {
        const ReportLayout l = ReportLayout::load(u"reperiod"_s, kLayouts);
        QCOMPARE(l.pageLayout().pageSize().id(), QPageSize::A4);
        QCOMPARE(l.pageLayout().orientation(), QPageLayout::Portrait);
        for (int choice = 1; choice <= 3; ++choice) QVERIFY(QFileInfo::exists(l.emblemFile(choice)));
        // Asking for a choice outside 1 to 3 gives an empty name and no exception, whereas a
        // layout that defines a fourth emblem is refused as a fault.
        QVERIFY(l.emblemFile(4).isEmpty());
    }

    // Every font the setting prints with is installed here (fonts-thai-tlwg).
    void fontSettingNamesInstalledFonts_data() {
        QTest::addColumn<QString>("windows");
        QTest::addColumn<QString>("installed");
        QTest::addColumn<double>("scale");
        QTest::newRow("Angsana New") << u"Angsana New"_s << u"Kinnari"_s << 0.67;
        // The name is in lower case on purpose: looking up a font must not depend on case.
        QTest::newRow("AngsanaUPC, any case") << u"angsanaupc"_s << u"Kinnari"_s << 0.67;
        QTest::newRow("Cordia New") << u"Cordia New"_s << u"Umpush"_s << 0.65;
        QTest::newRow("Browallia New") << u"Browallia New"_s << u"Garuda"_s << 0.68;
        QTest::newRow("Tahoma") << u"Tahoma"_s << u"Loma"_s << 1.0;
        QTest::newRow("Courier New") << u"Courier New"_s << u"Tlwg Typo"_s << 1.0;
        // A font the setting doesn't list keeps its own name and a scale of 1.
        QTest::newRow("a font not in the setting") << u"Norasi"_s << u"Norasi"_s << 1.0;
    }
    void fontSettingNamesInstalledFonts() {
        QFETCH(QString, windows);
        QFETCH(QString, installed);
        QFETCH(double, scale);
        const FontMap map = FontMap::load(kLayouts);
        QCOMPARE(map.map(windows).family, installed);
        QCOMPARE(map.map(windows).scale, scale);
        // This looks at the machine running the test, not at the setting, so it fails wherever the
        // font packages are absent even if the mapping is right.
        QVERIFY2(QFontDatabase::families().contains(installed), qPrintable(installed));
    }

    // A kept layout is the file as it stands: parsed again once the file or
    // the font setting beside it changed, a fault again once it is gone.
    void keptWhileItsFilesStand_data() {
        QTest::addColumn<QString>("change");
        QTest::newRow("layout edited") << u"layout"_s;
        QTest::newRow("font setting edited") << u"fonts"_s;
        QTest::newRow("layout removed") << u"removed"_s;
    }
    void keptWhileItsFilesStand() {
        QFETCH(QString, change);
        QTemporaryDir dir;
        const QDir folder(dir.path());
        // The QFile closes as the lambda ends, which puts the text on disk before the next kept()
        // reads it. A failed open is recorded, but returns from the lambda only.
        const auto write = [&](const QString& name, const QByteArray& text) {
            QFile f(folder.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(text);
        };
        write(u"fonts.json"_s, R"({"Angsana New": {"family": "Kinnari", "scale": 0.67}})");
        write(u"kept.json"_s, R"({"margins": {"top": 12}})");
        // This first call reads the layout in, so that the changes below meet a copy already kept.
        QCOMPARE(ReportLayout::kept(u"kept"_s, dir.path()).topMargin(), 12.0);
        QCOMPARE(ReportLayout::kept(u"kept"_s, dir.path()).fonts().map(u"Angsana New"_s).scale, 0.67);
        if (change == u"layout"_s) {
            // 8.5 is one character longer than 12, so the file changes in size as well as in
            // content.
            write(u"kept.json"_s, R"({"margins": {"top": 8.5}})");
            QCOMPARE(ReportLayout::kept(u"kept"_s, dir.path()).topMargin(), 8.5);
        } else if (change == u"fonts"_s) {
            // Only the font setting is written again; the layout file stays untouched, and its
            // kept copy must still give the new scale.
            write(u"fonts.json"_s, R"({"Angsana New": {"family": "Kinnari", "scale": 0.7}})");
            QCOMPARE(ReportLayout::kept(u"kept"_s, dir.path()).fonts().map(u"Angsana New"_s).scale, 0.7);
        } else {
            QVERIFY(QFile::remove(folder.filePath(u"kept.json"_s)));
            // The copy kept from the calls above must not be handed out once its file is gone.
            QVERIFY_THROWS_EXCEPTION(StoreError, ReportLayout::kept(u"kept"_s, dir.path()));
        }
    }

    void malformedFontSettingIsFault() {
        QTemporaryDir dir;
        QFile file(QDir(dir.path()).filePath(u"fonts.json"_s));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // FontMap::load() reads the file directly and not through the parse() helper, so real
        // double quotes are needed. The fault is the negative scale; the JSON itself is well
        // formed.
        file.write("{\"Angsana New\": {\"family\": \"Kinnari\", \"scale\": -1}}");
        // Closing flushes what was written; without it, load() could find the file still empty.
        file.close();
        try {
            FontMap::load(dir.path());
            QFAIL("a malformed font setting was read");
        } catch (const StoreError& e) {
            QCOMPARE(e.code(), kLayoutFault);
            // The message has to name the entry at fault, so that it can be found among the others
            // in the setting.
            QVERIFY(e.message().contains(u"Angsana New"_s));
        }
    }
};

QTEST_MAIN(TestEngineLayout)
#include "test_engine_layout.moc"
