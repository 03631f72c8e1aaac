#include "bench/printbench.h"

#include <QBuffer>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFont>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QPixmap>
#include <QPushButton>
#include <QSaveFile>
#include <QSpinBox>
#include <QTextStream>
#include <algorithm>
#include <chrono>
#include <functional>
#include <stdexcept>

#include "printing/combined/combined.h"
#include "printing/engine/report.h"
#include "printing/engine/reportoutput.h"
#include "printing/free_periods/freeperiods.h"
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

void play(QPainter& p, const Call& c) {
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
        case Call::Text:
            p.drawText(c.at, c.text);
            break;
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
        for (qsizetype i = 0; i < pages.size(); ++i) {
            if (i > 0) writer.newPage();
            p.save();
            for (const Call& c : pages[i]) play(p, c);
            p.restore();
        }
        p.end();
    }
    if (!file.commit()) throw std::runtime_error("cannot write the bare PDF");
}

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Presses the screen's print page to the end, each press's report caught,
// then writes their pages into one PDF; beside it the bare writer playing
// the same drawing calls. Three rounds of it and of the bare in turns,
// medians; `enter` prepares the page before each round. `what` names the
// run, `unit` its pages.
void pressesIntoOnePdf(QTextStream& out, print::PrintScreen& screen, const std::function<void()>& enter,
                       const QString& what, const QString& file, const QString& unit, double target,
                       double ratioTarget) {
    QList<double> pressing, writing, whole, bare;
    int pressCount = 0, pages = 0;
    QString layout;
    for (int round = 0; round < 3; ++round) {
        enter();
        QList<Report> presses;
        print::setReportSink([&presses](const Report& r, print::Destination) { presses << r; });
        const auto start = Clock::now();
        pressCount = 0;
        while (screen.previewButton()->isEnabled() && screen.press(print::Destination::Preview) > 0) ++pressCount;
        print::setReportSink({});
        if (presses.isEmpty()) return;
        ReportData all{{}, presses.first().data().dta, presses.first().data().values, {}};
        for (const Report& r : std::as_const(presses)) all.rows << r.data().rows;
        const Report report(presses.first().layout(), std::move(all));
        const double pressed = msSince(start);
        writePdf(report, file);
        whole << msSince(start);
        pressing << pressed;
        writing << whole.last() - pressed;
        // The same bare as the one-by-one pages': a QPdfWriter playing the
        // engine's own recorded drawing calls, lines and pictures included.
        const QList<QList<Call>> pictures = recordedPages(report);
        const auto bareStart = Clock::now();
        bareWrite(report, pictures, file + u".bare.pdf"_s);
        bare << msSince(bareStart);
        pages = report.pageCount();
        layout = report.layout().name();
    }
    const double w = median(whole), b = median(bare);
    out << what << " (" << layout << "): " << screen.owners().size() << " owners, " << pressCount << " presses, "
        << pages << " " << unit << "s; medians of 3: presses " << QString::number(median(pressing), 'f', 1)
        << " ms, the PDF " << QString::number(median(writing), 'f', 1) << " ms, "
        << QString::number(w / std::max(1, pages), 'f', 2) << " ms a " << unit << " (at most " << target
        << "); a bare QPdfWriter " << QString::number(b / std::max(1, pages), 'f', 2) << " ms a " << unit << ", ratio "
        << QString::number(w / std::max(1e-9, b), 'f', 2);
    if (ratioTarget > 0) out << " (at most " << ratioTarget << ")";
    out << Qt::endl;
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
    pressesIntoOnePdf(out, screen, enter, u"frest3, look-up on"_s, QDir(pdfFolder).filePath(u"frest3.pdf"_s), u"page"_s,
                      7, 1.4);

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
    pressesIntoOnePdf(out, screen, enter, u"frest4 page 2, count 8, look-up on"_s,
                      QDir(pdfFolder).filePath(u"frest4.pdf"_s), u"sheet"_s, 15, 0);
}

// The period totals through their own screens: every owner marked, the
// listing built at the print page's entry (from the mark page, so that each
// entry builds), and all frete5 pages pressed into one PDF beside the bare
// writer replaying the engine's drawing calls of the same pages.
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
    QList<QList<Call>> pictures;
    for (const Report& r : std::as_const(caught)) pictures << recordedPages(r);
    QList<double> whole, bare;
    int pages = 0;
    for (int round = 0; round < 3; ++round) {
        auto start = Clock::now();
        pages = teacherPage->press(Destination::Pdf, file);
        whole << msSince(start);
        start = Clock::now();
        bareWrite(caught.first(), pictures, file + u".bare.pdf"_s);
        bare << msSince(start);
    }
    if (pages != pictures.size()) throw std::runtime_error("the frete5 press made other numbers of pages");
    const double w = median(whole) / std::max(1, pages), b = median(bare) / std::max(1, pages);
    out << "frete5 (resum1) all pages into one PDF: " << pages << " pages; ms a page: whole press "
        << QString::number(w, 'f', 2) << " (at most 5), bare QPdfWriter " << QString::number(b, 'f', 2) << "; ratio "
        << QString::number(w / std::max(1e-9, b), 'f', 2) << Qt::endl;
}

// frechkt through its own screen and press: the first 120 teachers marked,
// each of the 4 pages of day 1 pressed, the pages into one PDF, beside the
// bare writer playing the same drawing calls.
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
    QList<double> whole, bare;
    for (int round = 0; round < 3; ++round) {
        QList<Report> presses;
        print::setReportSink([&presses](const Report& r, print::Destination) { presses << r; });
        const auto start = Clock::now();
        for (int p = 1; p <= pages; ++p) {
            page->setValue(p);
            if (screen.press(print::Destination::Preview) != 1)
                throw std::runtime_error("a free-period press sent other than one page");
        }
        print::setReportSink({});
        ReportData all{{}, presses.first().data().dta, presses.first().data().values, {}};
        for (const Report& r : std::as_const(presses)) all.rows << r.data().rows;
        const Report report(presses.first().layout(), std::move(all));
        writePdf(report, file);
        whole << msSince(start);
        if (report.pageCount() != pages) throw std::runtime_error("the free-period pages do not make one report");
        const QList<QList<Call>> pictures = recordedPages(report);
        const auto bareStart = Clock::now();
        bareWrite(report, pictures, file + u".bare.pdf"_s);
        bare << msSince(bareStart);
    }
    const double w = median(whole) / std::max(1, pages), b = median(bare) / std::max(1, pages);
    out << "frechkt (rechkt, day 1): " << screen.paging().count << " teachers, " << pages
        << " presses into one PDF; ms a page: whole press " << QString::number(w, 'f', 2)
        << " (at most 7: " << (w <= 7 ? "met" : "MISSED") << "), bare QPdfWriter " << QString::number(b, 'f', 2)
        << "; ratio " << QString::number(w / std::max(1e-9, b), 'f', 2) << Qt::endl;
}

}  // namespace

void printPrintTimings(QTextStream& out, const QString& pdfFolder, bool smallOnly) {
    using namespace print;
    ScriptedPlatform::install();
    usedata();
    // The school's name prints in every title, as after a sign-in.
    Table address(*session().data, u"address"_s);
    address.first();
    session().school = alltrim(address.text(u"school"_s));
    out << "school \"" << session().school << "\"; one run of each press; the machine's load counts alike for all"
        << Qt::endl;
    if (smallOnly) {
        smallTimings(out, pdfFolder);
        unusedata();
        return;
    }

    struct Run {
        const PrintFamily* family;
        int page;  // the print page: 0 without summary, 1 with
    };
    const QList<Run> runs{{&frete1(), 0}, {&frest1(), 0}, {&frero1(), 0}, {&frete1(), 1}, {&frest1(), 1}};
    double allPress = 0, allEngine = 0, allBare = 0;
    int allPages = 0;
    for (const Run& run : runs) {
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
        const Report& report = caught.first();
        const QList<QList<Call>> pictures = recordedPages(report);

        // The whole press, the engine alone and the bare writer take turns.
        QList<double> whole, engine, bare;
        int pages = 0;
        for (int round = 0; round < 3; ++round) {
            enter();
            auto start = Clock::now();
            pages = press();
            whole << msSince(start);
            start = Clock::now();
            writePdf(report, file);
            engine << msSince(start);
            start = Clock::now();
            bareWrite(report, pictures, file + u".bare.pdf"_s);
            bare << msSince(start);
        }
        if (pages != report.pageCount()) throw std::runtime_error("the presses made other numbers of pages");
        const double w = median(whole) / pages, e = median(engine) / pages, b = median(bare) / pages;
        out << family.code << (run.page ? " with summary (" : " (") << report.layout().name() << "): " << pages
            << " pages; ms a page: whole press " << QString::number(w, 'f', 2) << ", engine only "
            << QString::number(e, 'f', 2) << ", bare QPdfWriter " << QString::number(b, 'f', 2) << "; ratios "
            << QString::number(e / b, 'f', 2) << " and " << QString::number(w / b, 'f', 2) << Qt::endl;
        allPress += median(whole);
        allEngine += median(engine);
        allBare += median(bare);
        allPages += pages;
    }
    combinedTimings(out, pdfFolder);
    smallTimings(out, pdfFolder);
    totalsTimings(out, pdfFolder);
    freePeriodTimings(out, pdfFolder);
    const double w = allPress / allPages, e = allEngine / allPages, b = allBare / allPages;
    out << "all " << allPages << " pages, ms a page: whole press " << QString::number(w, 'f', 2) << ", engine only "
        << QString::number(e, 'f', 2) << ", bare QPdfWriter replaying the engine's drawing calls "
        << QString::number(b, 'f', 2) << Qt::endl;
    out << "ratio engine only / bare: " << QString::number(e / b, 'f', 2)
        << " (target at most 1.15: " << (e <= 1.15 * b ? "met" : "MISSED") << ")" << Qt::endl;
    out << "ratio whole press / bare: " << QString::number(w / b, 'f', 2)
        << " (target at most 1.4: " << (w <= 1.4 * b ? "met" : "MISSED") << ")" << Qt::endl;
    unusedata();
}

}  // namespace ordavia::bench
