#include "bench/printbench.h"

#include <QBuffer>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFont>
#include <QGlyphRun>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QPixmap>
#include <QProcess>
#include <QPushButton>
#include <QSaveFile>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextLayout>
#include <QTextStream>
#include <algorithm>
#include <chrono>
#include <functional>
#include <stdexcept>

#include "printing/a4/screen/sheetscreen.h"
#include "printing/a4/sheetowner.h"
#include "printing/combined/combined.h"
#include "printing/engine/report.h"
#include "printing/engine/reportoutput.h"
#include "printing/free_periods/freeperiods.h"
#include "printing/lists/listscreen.h"
#include "printing/screens/framedfamilies.h"
#include "printing/screens/markpage.h"
#include "printing/screens/onebyone.h"
#include "printing/screens/printrun.h"
#include "printing/screens/printscreen.h"
#include "printing/screens/totalspage.h"
#include "printing/small/small.h"
#include "printing/totals/totalsfamily.h"
#include "shell/scriptedplatform.h"
#include "store/database.h"
#include "store/session.h"
#include "store/table.h"
#include "store/text.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::bench {

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(QList<double> v) {
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v[v.size() / 2];
}

// One drawing call of the engine as the paint device received it.
struct Call {
    enum Kind { State, Lines, Rects, Path, Polygon, Image, Text } kind = State;
    QPaintEngine::DirtyFlags dirty;
    QPen pen;
    QBrush brush;
    QFont font;
    QTransform transform;
    Qt::ClipOperation clipOperation = Qt::NoClip;
    QRegion clipRegion;
    QPainterPath path;  // a clip path or a path drawn
    bool clipping = false;
    QPainter::RenderHints hints;
    QList<QLineF> lines;
    QList<QRectF> rects;
    QPolygonF polygon;
    QPaintEngine::PolygonDrawMode mode = QPaintEngine::OddEvenMode;
    QRectF target, source;
    QImage image;
    QPointF at;
    QString text;
};

// A paint engine that keeps every call it is given: every feature is
// claimed, so that the painter hands each call over as it was made.
class Recorder final : public QPaintEngine {
public:
    Recorder() : QPaintEngine(QPaintEngine::AllFeatures) {}
    QList<Call> calls;

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }
    void updateState(const QPaintEngineState& s) override {
        Call c;
        c.dirty = s.state();
        if (c.dirty & DirtyPen) c.pen = s.pen();
        if (c.dirty & DirtyBrush) c.brush = s.brush();
        if (c.dirty & DirtyFont) c.font = s.font();
        if (c.dirty & DirtyTransform) c.transform = s.transform();
        if (c.dirty & (DirtyClipRegion | DirtyClipPath)) c.clipOperation = s.clipOperation();
        if (c.dirty & DirtyClipRegion) c.clipRegion = s.clipRegion();
        if (c.dirty & DirtyClipPath) c.path = s.clipPath();
        if (c.dirty & DirtyClipEnabled) c.clipping = s.isClipEnabled();
        if (c.dirty & DirtyHints) c.hints = s.renderHints();
        calls << c;
    }
    void drawLines(const QLineF* lines, int n) override {
        Call c;
        c.kind = Call::Lines;
        c.lines = QList<QLineF>(lines, lines + n);
        calls << c;
    }
    void drawRects(const QRectF* rects, int n) override {
        Call c;
        c.kind = Call::Rects;
        c.rects = QList<QRectF>(rects, rects + n);
        calls << c;
    }
    void drawPath(const QPainterPath& path) override {
        Call c;
        c.kind = Call::Path;
        c.path = path;
        calls << c;
    }
    void drawPolygon(const QPointF* points, int n, PolygonDrawMode mode) override {
        Call c;
        c.kind = Call::Polygon;
        c.polygon = QPolygonF(QList<QPointF>(points, points + n));
        c.mode = mode;
        calls << c;
    }
    void drawPixmap(const QRectF& r, const QPixmap& pm, const QRectF& sr) override {
        drawImage(r, pm.toImage(), sr, Qt::AutoColor);
    }
    void drawImage(const QRectF& r, const QImage& image, const QRectF& sr, Qt::ImageConversionFlags) override {
        Call c;
        c.kind = Call::Image;
        c.target = r;
        c.source = sr;
        c.image = image;
        calls << c;
    }
    void drawTextItem(const QPointF& p, const QTextItem& item) override {
        Call c;
        c.kind = Call::Text;
        c.at = p;
        c.text = item.text();
        c.font = item.font();
        calls << c;
    }
};

// A page of the size and resolution of a PDF page, keeping what is painted
// on it.
class RecordedPage final : public QPaintDevice {
public:
    explicit RecordedPage(const QPaintDevice& like) : m_like(like) {}
    QPaintEngine* paintEngine() const override { return &m_recorder; }
    const QList<Call>& calls() const { return m_recorder.calls; }

protected:
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
            case PdmWidth:
                return m_like.width();
            case PdmHeight:
                return m_like.height();
            case PdmWidthMM:
                return m_like.widthMM();
            case PdmHeightMM:
                return m_like.heightMM();
            case PdmNumColors:
                return m_like.colorCount();
            case PdmDepth:
                return m_like.depth();
            case PdmDpiX:
                return m_like.logicalDpiX();
            case PdmDpiY:
                return m_like.logicalDpiY();
            case PdmPhysicalDpiX:
                return m_like.physicalDpiX();
            case PdmPhysicalDpiY:
                return m_like.physicalDpiY();
            case PdmDevicePixelRatio:
                return 1;
            case PdmDevicePixelRatioScaled:
                return int(QPaintDevice::devicePixelRatioFScale());
            default:
                return QPaintDevice::metric(m);
        }
    }

private:
    const QPaintDevice& m_like;
    mutable Recorder m_recorder;
};

// The drawing calls of every page of a report, as the engine makes them on
// a page like the PDF writer's.
QList<QList<Call>> recordedPages(const Report& report) {
    QBuffer scratch;
    scratch.open(QIODevice::WriteOnly);
    QPdfWriter like(&scratch);
    like.setPageLayout(report.layout().pageLayout());
    QList<QList<Call>> pages;
    // The engine paints one picture of each file on every page of a run:
    // the pages recorded apart draw their same pictures as that one too.
    QList<QImage> pictures;
    for (int page = 0; page < report.pageCount(); ++page) {
        RecordedPage recorded(like);
        if (!report.paintPage(recorded, page)) throw std::runtime_error("a page could not be recorded");
        QList<Call> calls = recorded.calls();
        for (Call& c : calls) {
            if (c.kind != Call::Image) continue;
            const auto same = std::find(pictures.cbegin(), pictures.cend(), c.image);
            if (same != pictures.cend())
                c.image = *same;
            else
                pictures << c.image;
        }
        pages << calls;
    }
    return pages;
}

// The shaped glyph runs of one text in one font, as a plain writer keeps
// them: each distinct text is shaped once a run and drawn as glyph runs.
struct ShapeKey {
    QFont font;
    QString text;
    bool operator==(const ShapeKey&) const = default;
};

size_t qHash(const ShapeKey& k, size_t seed = 0) { return qHashMulti(seed, k.font, k.text); }

struct Shaped {
    QList<QGlyphRun> runs;
    double ascent = 0;
};

using Shapes = QHash<ShapeKey, Shaped>;

const Shaped& shaped(Shapes& shapes, QPaintDevice* device, const Call& c) {
    auto it = shapes.find(ShapeKey{c.font, c.text});
    if (it != shapes.end()) return *it;
    // Laid out as the painter lays out one line of drawText(point, text).
    QTextLayout layout(c.text, c.font, device);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout.setTextOption(option);
    layout.beginLayout();
    Shaped s;
    QTextLine line = layout.createLine();
    if (line.isValid()) {
        line.setLineWidth(0x01000000);
        line.setPosition(QPointF(0, 0));
    }
    layout.endLayout();
    if (line.isValid()) {
        s.runs = line.glyphRuns();
        s.ascent = line.ascent();
    }
    return *shapes.insert(ShapeKey{c.font, c.text}, std::move(s));
}

void play(QPainter& p, const Call& c, Shapes& shapes) {
    switch (c.kind) {
        case Call::State:
            if (c.dirty & QPaintEngine::DirtyPen) p.setPen(c.pen);
            if (c.dirty & QPaintEngine::DirtyBrush) p.setBrush(c.brush);
            if (c.dirty & QPaintEngine::DirtyFont) p.setFont(c.font);
            if (c.dirty & QPaintEngine::DirtyTransform) p.setTransform(c.transform);
            if (c.dirty & QPaintEngine::DirtyClipRegion) p.setClipRegion(c.clipRegion, c.clipOperation);
            if (c.dirty & QPaintEngine::DirtyClipPath) p.setClipPath(c.path, c.clipOperation);
            if (c.dirty & QPaintEngine::DirtyClipEnabled) p.setClipping(c.clipping);
            if (c.dirty & QPaintEngine::DirtyHints) p.setRenderHints(c.hints, true);
            break;
        case Call::Lines:
            p.drawLines(c.lines);
            break;
        case Call::Rects:
            p.drawRects(c.rects);
            break;
        case Call::Path:
            p.drawPath(c.path);
            break;
        case Call::Polygon:
            p.drawPolygon(c.polygon, c.mode == QPaintEngine::WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
            break;
        case Call::Image:
            p.drawImage(c.target, c.image, c.source);
            break;
        case Call::Text: {
            const Shaped& s = shaped(shapes, p.device(), c);
            const QPointF origin(c.at.x(), c.at.y() - s.ascent);
            for (const QGlyphRun& run : s.runs) p.drawGlyphRun(origin, run);
            break;
        }
    }
}

// The bare writer: a QPdfWriter set as the engine sets its own (page
// layout, title, creator, a file saved whole), playing the recorded drawing
// calls of every page and nothing else.
void bareWrite(const Report& report, const QList<QList<Call>>& pages, const QString& path) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) throw std::runtime_error("cannot create the bare PDF");
    {
        QPdfWriter writer(&file);
        writer.setPageLayout(report.layout().pageLayout());
        writer.setTitle(report.layout().name());
        writer.setCreator(u"Ordavia"_s);
        QPainter p(&writer);
        Shapes shapes;
        for (qsizetype i = 0; i < pages.size(); ++i) {
            if (i > 0) writer.newPage();
            p.save();
            for (const Call& c : pages[i]) play(p, c, shapes);
            p.restore();
        }
        p.end();
    }
    if (!file.commit()) throw std::runtime_error("cannot write the bare PDF");
}

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Rounds enough for a median that one slow round of the machine does not move.
constexpr int kRounds = 9;
constexpr double kEngineTarget = 1.2;
constexpr double kPressTarget = 1.3;

// The pages of `pdf` as pdftoppm renders them at 100 dpi: the first eight
// and the last.
QList<QImage> renderedPages(const QString& pdf, int pages, const QString& folder) {
    QList<QImage> images;
    QDir().mkpath(folder);
    auto render = [&](int first, int last) {
        const QString prefix = QDir(folder).filePath(u"p%1-"_s.arg(first));
        if (QProcess::execute(u"pdftoppm"_s, {u"-r"_s, u"100"_s, u"-f"_s, QString::number(first), u"-l"_s,
                                              QString::number(last), pdf, prefix}) != 0)
            throw std::runtime_error("pdftoppm could not render " + pdf.toStdString());
        QStringList files = QDir(folder).entryList({QFileInfo(prefix).fileName() + u"*.ppm"_s}, QDir::Files, QDir::Name);
        for (const QString& f : std::as_const(files)) images << QImage(QDir(folder).filePath(f));
    };
    const int head = std::min(pages, 8);
    render(1, head);
    if (pages > head) render(pages, pages);
    return images;
}

// How many pixels of the engine's PDF differ from the bare's, rendered
// alike, and on how many pages.
QString pixelsCompared(const QString& engine, const QString& bare, int pages) {
    QTemporaryDir folder;
    const QList<QImage> a = renderedPages(engine, pages, folder.filePath(u"engine"_s));
    const QList<QImage> b = renderedPages(bare, pages, folder.filePath(u"bare"_s));
    if (a.size() != b.size() || a.isEmpty()) return u"MISSED: the PDFs render other pages"_s;
    qsizetype differing = 0;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const QImage x = a[i].convertToFormat(QImage::Format_RGB32), y = b[i].convertToFormat(QImage::Format_RGB32);
        if (x.size() != y.size()) return u"MISSED: pages of other sizes"_s;
        for (int row = 0; row < x.height(); ++row) {
            const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
            const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
            for (int col = 0; col < x.width(); ++col) differing += p[col] != q[col];
        }
    }
    return u"%1 differing pixels on %2 pages at 100 dpi"_s.arg(differing).arg(a.size());
}

// One family's medians: the whole press (the user's path to the closed PDF),
// the engine alone writing the caught reports, and the bare writer playing
// the engine's recorded drawing calls, in turns.
struct Figures {
    QList<double> press, engine, bare;
    int pages = 0;
    QString pixels;
};

// The running totals of every family, for the closing lines.
struct Totals {
    double press = 0, engine = 0, bare = 0;
    int pages = 0;
};

Totals& totals() {
    static Totals t;
    return t;
}

QString verdict(double ratio, double target) {
    return QString::number(ratio, 'f', 2) + u" (at most "_s + QString::number(target) + u": "_s +
           (ratio <= target ? u"met"_s : u"MISSED"_s) + u")"_s;
}

void printFigures(QTextStream& out, const QString& what, const Figures& f, const QString& unit) {
    const double pages = std::max(1, f.pages);
    const double p = median(f.press), e = median(f.engine), b = std::max(1e-9, median(f.bare));
    out << what << ": " << f.pages << " " << unit << "s; ms a " << unit << ": whole press "
        << QString::number(p / pages, 'f', 2) << ", engine " << QString::number(e / pages, 'f', 2) << ", bare "
        << QString::number(b / pages, 'f', 2) << "; engine / bare " << verdict(e / b, kEngineTarget)
        << ", press / bare " << verdict(p / b, kPressTarget) << "; " << f.pixels << Qt::endl;
    totals().press += p;
    totals().engine += e;
    totals().bare += b;
    totals().pages += f.pages;
}

// The reports' pages recorded once, untimed, for the bare.
QList<QList<Call>> recordedPages(const QList<Report>& reports) {
    QList<QList<Call>> pages;
    for (const Report& r : reports) pages << recordedPages(r);
    return pages;
}

// The engine writing `reports` and the bare writing their recorded pages,
// each into its file, timed into `f`; after the last round, their pixels.
void engineAndBare(Figures& f, const QList<Report>& reports, const QList<QList<Call>>& pages, const QString& file,
                   bool last) {
    auto start = Clock::now();
    writePdf(reports, file);
    f.engine << msSince(start);
    start = Clock::now();
    bareWrite(reports.first(), pages, file + u".bare.pdf"_s);
    f.bare << msSince(start);
    f.pages = int(pages.size());
    if (last) f.pixels = pixelsCompared(file, file + u".bare.pdf"_s, f.pages);
}

// One report of the caught presses' rows, as they go into one PDF.
Report joined(const QList<Report>& presses) {
    ReportData all{{}, presses.first().data().dta, presses.first().data().values, {}};
    for (const Report& r : presses) all.rows << r.data().rows;
    return Report(presses.first().layout(), std::move(all));
}

// Presses the screen's print page to the end, each press's report caught,
// then writes their pages into one PDF; beside it the engine writing the
// same report again and the bare writer playing its drawing calls, in
// turns; `enter` prepares the page before each round. `what` names the run,
// `unit` its pages.
void pressesIntoOnePdf(QTextStream& out, print::PrintScreen& screen, const std::function<void()>& enter,
                       const QString& what, const QString& file, const QString& unit) {
    Figures f;
    int pressCount = 0;
    QString layout;
    for (int round = 0; round < kRounds; ++round) {
        enter();
        QList<Report> presses;
        print::setReportSink([&presses](const Report& r, print::Destination) { presses << r; });
        const auto start = Clock::now();
        pressCount = 0;
        while (screen.previewButton()->isEnabled() && screen.press(print::Destination::Preview) > 0) ++pressCount;
        print::setReportSink({});
        if (presses.isEmpty()) return;
        const Report report = joined(presses);
        writePdf(report, file);
        f.press << msSince(start);
        engineAndBare(f, {report}, recordedPages(report), file, round == kRounds - 1);
        layout = report.layout().name();
    }
    printFigures(out,
                 what + u" ("_s + layout + u"), "_s + QString::number(screen.owners().size()) + u" owners, "_s +
                     QString::number(pressCount) + u" presses"_s,
                 f, unit);
}

// frest3 through its own screen and press: every class group marked, 14
// periods, the look-up on, presses to the end, the pages into one PDF.
void combinedTimings(QTextStream& out, const QString& pdfFolder) {
    print::PrintScreen screen(print::frest3());
    screen.markPage()->markAll(true);
    auto enter = [&screen] {
        screen.enterMarkPage();
        screen.enterPrintPage();
        print::PageValues v = screen.values();
        v.layout = 6;
        v.pre = 1;
        v.emblem = 1;
        screen.setValues(v);
    };
    pressesIntoOnePdf(out, screen, enter, u"frest3 combined, look-up on"_s, QDir(pdfFolder).filePath(u"frest3.pdf"_s),
                      u"page"_s);

    // T_SUM: every teacher marked, 7 days of 14 periods.
    print::PrintScreen teachers(print::frete3());
    teachers.markPage()->markAll(true);
    teachers.enterPrintPage();
    print::PageValues tv = teachers.values();
    tv.layout = 6;
    teachers.setValues(tv);
    // The export's questions answered as a user would: OK, then 7 days.
    ScriptedPlatform::install().answer(Answer::Ok).answer(Answer::Cancel);
    const auto exportStart = Clock::now();
    teachers.exportSheet();
    const double exportSeconds = secondsSince(exportStart);
    out << "T_SUM (7 days of 14 periods): " << teachers.owners().size() << " teachers, "
        << QString::number(exportSeconds, 'f', 3) << " s (at most 0.5)" << Qt::endl;
}

// frest4 through its own screen and press: every class group marked, page
// 2, layout 2 (eight 8-period timetables a sheet), count 8, the look-up on,
// presses to the end, the sheets into one PDF.
void smallTimings(QTextStream& out, const QString& pdfFolder) {
    print::PrintScreen screen(print::frest4());
    screen.markPage()->markAll(true);
    auto enter = [&screen] {
        screen.enterMarkPage();
        screen.enterPrintPage(0);
        print::PageValues v = screen.values();
        v.layout = 2;
        v.count = 8;
        v.pre = 1;
        v.emblem = 1;
        screen.setValues(v);
    };
    pressesIntoOnePdf(out, screen, enter, u"frest4 small, page 2, count 8, look-up on"_s,
                      QDir(pdfFolder).filePath(u"frest4.pdf"_s), u"sheet"_s);
}

// The period totals through their own screens: every owner marked, the
// listing built at the print page's entry (from the mark page, so that each
// entry builds), and all frete5 pages pressed into one PDF beside the engine
// and the bare writer replaying the engine's drawing calls of the same pages.
void totalsTimings(QTextStream& out, const QString& pdfFolder) {
    using namespace print;
    auto builds = [](const PrintFamily& family, PrintScreen& screen) {
        screen.markPage()->markAll(true);
        QList<double> ms;
        for (int round = 0; round < 3; ++round) {
            screen.enterMarkPage();
            const auto start = Clock::now();
            screen.enterPrintPage();
            ms << msSince(start);
        }
        auto* page = qobject_cast<TotalsPage*>(screen.ownPage());
        if (!page) throw std::runtime_error("no listing page on " + family.code.toStdString());
        return std::pair{median(ms), page};
    };
    PrintScreen teachers(frete5());
    const auto [teacherMs, teacherPage] = builds(frete5(), teachers);
    const totals::Listing& listing = teacherPage->listing();
    out << "frete5 build at the page's entry: " << listing.rows().size() << " rows, " << listing.pageCount()
        << " pages, " << QString::number(teacherMs, 'f', 1) << " ms (at most 300)" << Qt::endl;
    PrintScreen subjects(fresubj7());
    const auto [subjectMs, subjectPage] = builds(fresubj7(), subjects);
    out << "fresubj7 build, every subject code marked: " << subjectPage->listing().rows().size() << " rows, "
        << QString::number(subjectMs, 'f', 1) << " ms (at most 1000)" << Qt::endl;

    // All pages of frete5 into one PDF, as the print button makes it with
    // the printer choice on a PDF file.
    teacherPage->allPagesBox()->setChecked(true);
    teacherPage->emblemGroup()->button(1)->setChecked(true);
    teacherPage->pageNumbersBox()->setChecked(true);
    const QString file = QDir(pdfFolder).filePath(u"frete5.pdf"_s);
    QList<Report> caught;
    setReportSink([&](const Report& r, Destination) { caught << r; });
    teacherPage->press(Destination::Pdf, file);
    setReportSink({});
    const QList<QList<Call>> pictures = recordedPages(caught);
    Figures f;
    for (int round = 0; round < kRounds; ++round) {
        const auto start = Clock::now();
        const int pages = teacherPage->press(Destination::Pdf, file);
        f.press << msSince(start);
        if (pages != pictures.size()) throw std::runtime_error("the frete5 press made other numbers of pages");
        engineAndBare(f, caught, pictures, file, round == kRounds - 1);
    }
    printFigures(out, u"frete5 period totals (resum1), all pages into one PDF"_s, f, u"page"_s);
}

// frechkt through its own screen and press: the first 120 teachers marked,
// each of the 4 pages of day 1 pressed, the pages into one PDF, beside the
// engine and the bare writer playing the same drawing calls.
void freePeriodTimings(QTextStream& out, const QString& pdfFolder) {
    constexpr int kTeachers = 120;
    {
        Database& data = *session().data;
        WriteTransaction w(data);
        Table teach(data, u"teach"_s, u"teachnd"_s);
        int n = 0;
        for (bool more = teach.first(); more; more = teach.next()) {
            teach.set(u"get4"_s, n++ < kTeachers ? u"#"_s : u" "_s);
            teach.write();
        }
        w.commit();
    }
    print::PrintScreen screen(print::frechkt());
    screen.enterPrintPage();
    const int pages = screen.paging().maximum;
    QSpinBox* page = screen.pageSpinner();
    const QString file = QDir(pdfFolder).filePath(u"frechkt.pdf"_s);
    Figures f;
    for (int round = 0; round < kRounds; ++round) {
        QList<Report> presses;
        print::setReportSink([&presses](const Report& r, print::Destination) { presses << r; });
        const auto start = Clock::now();
        for (int p = 1; p <= pages; ++p) {
            page->setValue(p);
            if (screen.press(print::Destination::Preview) != 1)
                throw std::runtime_error("a free-period press sent other than one page");
        }
        print::setReportSink({});
        const Report report = joined(presses);
        writePdf(report, file);
        f.press << msSince(start);
        if (report.pageCount() != pages) throw std::runtime_error("the free-period pages do not make one report");
        engineAndBare(f, {report}, recordedPages(report), file, round == kRounds - 1);
    }
    printFigures(out, u"frechkt free-period check (rechkt, day 1), "_s + QString::number(screen.paging().count) +
                          u" teachers, one press a page"_s,
                 f, u"page"_s);
}

// `press` in rounds, each round's one caught report into `file` as the
// user's print to a PDF file makes it, beside the engine and the bare.
Figures pressedIntoPdf(const std::function<void()>& press, const QString& file) {
    Figures f;
    for (int round = 0; round < kRounds; ++round) {
        QList<Report> caught;
        print::setReportSink([&caught](const Report& r, print::Destination) { caught << r; });
        const auto start = Clock::now();
        press();
        print::setReportSink({});
        if (caught.size() != 1) throw std::runtime_error("a press made other than one report");
        writePdf(caught, file);
        f.press << msSince(start);
        engineAndBare(f, caught, recordedPages(caught), file, round == kRounds - 1);
    }
    return f;
}

// A code list's page 2 (page 1 when there is one page) through its own
// screen's press, then its report into a PDF, as the preview's print to a
// PDF file makes it.
void listTimings(QTextStream& out, const QString& pdfFolder) {
    for (const auto* family :
         {&print::lists::frete2(), &print::lists::frest2(), &print::lists::frero2(), &print::lists::fresubj()}) {
        print::lists::ListScreen screen(*family);
        screen.pageSpinner()->setValue(std::min(2, screen.pageSpinner()->maximum()));
        const Figures f =
            pressedIntoPdf([&screen] { screen.press(); }, QDir(pdfFolder).filePath(family->code + u".pdf"_s));
        printFigures(out, family->code + u" code list, one page"_s, f, u"page"_s);
    }
}

// An A4 sheet screen's week copy made untimed, then sheet 1 of its sheet
// page through the screen's print routine into a PDF.
void sheetTimings(QTextStream& out, const QString& pdfFolder) {
    for (const a4::SheetOwner* owner : {&a4::teacherSheets(), &a4::classSheets(), &a4::roomSheets()}) {
        auto& platform = ScriptedPlatform::install();
        a4::SheetScreen screen(*owner);
        platform.answer(Answer::Ok).answer(Answer::Ok).answer(Answer::Yes).answer(Answer::Ok);
        screen.weekCopyAsked();
        screen.pages()->setCurrentIndex(1);
        const Figures f =
            pressedIntoPdf([&screen] { screen.printSheet(1); }, QDir(pdfFolder).filePath(owner->code + u".pdf"_s));
        printFigures(out, owner->code + u" A4 sheet 1"_s, f, u"page"_s);
    }
}

}  // namespace

void printPrintTimings(QTextStream& out, const QString& pdfFolder, const QString& only) {
    using namespace print;
    ScriptedPlatform::install();
    usedata();
    // The school's name prints in every title, as after a sign-in.
    Table address(*session().data, u"address"_s);
    address.first();
    session().school = alltrim(address.text(u"school"_s));
    out << "school \"" << session().school << "\"; medians of " << kRounds
        << " rounds, the press, the engine and the bare in turns; the bare is a QPdfWriter playing the engine's "
           "recorded drawing calls, each distinct text shaped once and drawn as glyph runs"
        << Qt::endl;
    auto wanted = [&only](const char* group) { return only.isEmpty() || only == QLatin1StringView(group); };
    struct Run {
        const PrintFamily* family;
        int page;  // the print page: 0 without summary, 1 with
    };
    const QList<Run> runs{{&frete1(), 0}, {&frest1(), 0}, {&frero1(), 0}, {&frete1(), 1}, {&frest1(), 1}};
    for (const Run& run : wanted("onebyone") ? runs : QList<Run>{}) {
        const PrintFamily& family = *run.family;
        PrintScreen screen(family);
        screen.markPage()->markAll(true);
        const QString file = QDir(pdfFolder).filePath(family.code + QString::number(run.page) + u".pdf"_s);
        // One press of every marked owner into one PDF, as the screen's
        // print button makes it with the printer choice on a PDF file.
        // The print page is entered again before each press, untimed, so
        // that each starts at the first owner.
        auto enter = [&] {
            screen.enterMarkPage();
            screen.enterPrintPage(run.page);
            PageValues v = screen.values();
            v.layout = run.page == 0 ? 2 : 1;  // rep8 without summary, repn8 with
            v.count = 999;
            v.pre = 1;
            v.emblem = 1;
            screen.setValues(v);
        };
        auto press = [&] { return screen.press(Destination::Pdf, file); };
        // The press's report, caught once untimed, and its pages recorded.
        QList<Report> caught;
        setReportSink([&](const Report& r, Destination) { caught << r; });
        enter();
        press();
        setReportSink({});
        if (caught.size() != 1) throw std::runtime_error("a press to PDF made other than one report");
        const QList<QList<Call>> pictures = recordedPages(caught);
        Figures f;
        for (int round = 0; round < kRounds; ++round) {
            enter();
            const auto start = Clock::now();
            const int pages = press();
            f.press << msSince(start);
            if (pages != caught.first().pageCount())
                throw std::runtime_error("the presses made other numbers of pages");
            engineAndBare(f, caught, pictures, file, round == kRounds - 1);
        }
        printFigures(out,
                     family.code + u" one-by-one"_s + (run.page ? u" with summary ("_s : u" ("_s) +
                         caught.first().layout().name() + u")"_s,
                     f, u"page"_s);
    }
    if (wanted("combined")) combinedTimings(out, pdfFolder);
    if (wanted("small")) smallTimings(out, pdfFolder);
    if (wanted("lists")) listTimings(out, pdfFolder);
    if (wanted("totals")) totalsTimings(out, pdfFolder);
    if (wanted("free")) freePeriodTimings(out, pdfFolder);
    if (wanted("sheets")) sheetTimings(out, pdfFolder);
    const Totals& t = totals();
    out << "every family, " << t.pages << " pages: engine / bare " << verdict(t.engine / t.bare, kEngineTarget)
        << ", press / bare " << verdict(t.press / t.bare, kPressTarget) << Qt::endl;
    unusedata();
}

QStringList printGroups() {
    return {u"onebyone"_s, u"combined"_s, u"small"_s, u"lists"_s, u"totals"_s, u"free"_s, u"sheets"_s};
}

}  // namespace ordavia::bench
