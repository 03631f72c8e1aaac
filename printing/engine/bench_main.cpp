// Times the report engine on a long timetable run: a 7-day by 14-period
// timetable of three-line cells, one a page on A4 landscape, written to PDF.
//   ordavia-engine-bench [PAGES] [OUTPUT.pdf] [LAYOUTS_FOLDER]
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>

#include "printing/engine/reportoutput.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The three cell lines cut the field at 1, 10 and 26 for 9, 16 and 9 characters, the widths
// timetableRows pads to, so a width must change in both places. The dta numbers and the da, privp,
// n_time and p values it names are filled in by main.
const char* const kLayout = R"({
  "paper": "A4", "orientation": "landscape",
  "margins": {"top": 8, "bottom": 8},
  "font": {"family": "Angsana New", "size": 16},
  "emblems": {"1": "emblems/emblem1.png"},
  "detail": {"height": 194, "rowsPerPage": 1, "elements": [
    {"type": "image", "x": 10, "y": 0, "w": 18, "h": 18, "emblem": "{dta:2}"},
    {"type": "text", "x": 30, "y": 2, "w": 257, "h": 8, "field": "a1", "align": "center",
     "font": {"size": "{dta:3}", "bold": true}},
    {"type": "grid", "x": 10, "y": 20, "w": 277, "h": 160, "days": 7, "periods": 14,
     "cell": "a{day}{period:02}",
     "rowHeader": {"width": 20, "lines": "{v:da{day}|trim}"},
     "columnHeaders": [
       {"height": 6, "corner": "{v:privp0|trim}", "lines": "{v:privp{period}|trim}"},
       {"height": 6, "corner": "{v:n_time|trim}", "lines": {"text": "{v:p{period}|trim}", "font": {"size": 11}}}],
     "lines": [
       {"text": "{cell|mid:1:9}", "font": {"size": "{dta:4}"}},
       {"text": "{cell|mid:10:16}", "font": {"size": "{dta:5}"}, "fit": "shrink"},
       {"text": "{cell|mid:26:9}", "font": {"size": "{dta:6}"}}]},
    {"type": "text", "x": 10, "y": 183, "w": 277, "field": "a2", "font": {"size": "{dta:8}"},
     "when": {"value": "{dta:7}", "in": ["1"]}},
    {"type": "text", "x": 240, "y": 189, "w": 47, "text": "หน้า {page}/{pages}", "align": "right"}
  ]}
})";

// Cuts as well as pads (the last argument), so the result has exactly `width` characters and the
// next part of a cell starts at its fixed column.
QString pad(const QString& text, int width) { return text.leftJustified(width, u' ', true); }

QList<QVariantMap> timetableRows(int count) {
    const QStringList subjects{u"ท21101"_s, u"ค21101"_s, u"ว21101"_s, u"ส21101"_s,
                               u"อ21101"_s, u"พ21101"_s, u"ศ21101"_s};
    const QStringList classes{u"ม.1/1"_s, u"ม.1/2"_s, u"ม.2/3"_s, u"ม.3/4"_s, u"ม.4/1"_s, u"ม.5/2"_s, u"ม.6/3"_s};
    // The fixed seed gives the same cells on each run, so two timings compare the same work.
    QRandomGenerator random(610);
    QList<QVariantMap> rows;
    for (int n = 1; n <= count; ++n) {
        QVariantMap row;
        row.insert(u"a1"_s,
                   u"ตารางสอน %1 นายสมศักดิ์ ใจดีมาก ภาคเรียนที่ 1/2567 โรงเรียนบ้านหนองน้ำใส"_s.arg(n, 4, 10, QChar(u'0')));
        row.insert(u"a2"_s, u"หมายเหตุ ครูทุกท่านต้องมาถึงโรงเรียนก่อนเวลา 07.30 น. และลงชื่อปฏิบัติราชการ"_s);
        for (int day = 1; day <= 7; ++day)
            for (int period = 1; period <= 14; ++period) {
                const auto pick = [&](const QStringList& list) { return list.at(random.bounded(int(list.size()))); };
                // Makes 9 + 16 + 9 = 34 characters: subject, class and room, in the order of the
                // layout's three lines.
                const QString cell = pad(pick(subjects), 9) + pad(pick(classes), 16) + pad(u"ห้อง 3%1"_s.arg(period), 9);
                // Day 3, period 7 gives "a307", the name that the layout's "a{day}{period:02}"
                // asks for.
                row.insert(u"a%1%2"_s.arg(day).arg(period, 2, 10, QChar(u'0')), cell);
            }
        rows << row;
    }
    return rows;
}

}  // namespace

int main(int argc, char** argv) {
    // Must come before the QGuiApplication, which picks its platform plugin while it is
    // constructed. A platform set by the caller is kept; otherwise no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Text that is no number converts to 0 and so ends in the usage message below.
    const int pages = args.size() > 1 ? args.at(1).toInt() : 300;
    // Deletes its folder when main returns, so the PDF is kept only when an output path is given.
    // It stands outside the try block because the file must still be there when its size is read.
    QTemporaryDir scratch;
    const QString output = args.size() > 2 ? args.at(2) : scratch.filePath(u"bench.pdf"_s);
    const QString layouts = args.size() > 3 ? args.at(3) : QStringLiteral(ORDAVIA_SOURCE_LAYOUTS);
    if (pages < 1) {
        std::fprintf(stderr, "usage: ordavia-engine-bench [PAGES] [OUTPUT.pdf] [LAYOUTS_FOLDER]\n");
        return 2;
    }

    try {
        ordavia::ReportData data;
        data.rows = timetableRows(pages);
        // Number 7 is 1, which meets the "when" of the note line, so the note is printed and timed
        // too; number 2 picks emblem "1" of the layout.
        data.dta = {{2, 1}, {3, 16}, {4, 15}, {5, 12}, {6, 15}, {7, 1}, {8, 14}};
        const QStringList days{u"จันทร์"_s, u"อังคาร"_s, u"พุธ"_s, u"พฤหัสฯ"_s, u"ศุกร์"_s, u"เสาร์"_s, u"อาทิตย์"_s};
        for (int d = 1; d <= 7; ++d) data.values.insert(u"da%1"_s.arg(d), days.at(d - 1));
        data.values.insert(u"privp0"_s, u"ชั่วโมงที่"_s);
        data.values.insert(u"n_time"_s, u"เวลา"_s);
        for (int p = 1; p <= 14; ++p) {
            data.values.insert(u"privp%1"_s.arg(p), QString::number(p));
            // Period 1 becomes "08.30-09.20" and period 14 "21.30-22.20".
            data.values.insert(u"p%1"_s.arg(p),
                               u"%1.30-%2.20"_s.arg(7 + p, 2, 10, QChar(u'0')).arg(8 + p, 2, 10, QChar(u'0')));
        }
        QElapsedTimer reading;
        reading.start();
        // One parse is short, so the time is averaged over 50. The parse that builds the report
        // below comes after the reading is taken and is not counted.
        constexpr int kReads = 50;
        for (int i = 0; i < kReads; ++i) ordavia::ReportLayout::parse(kLayout, u"bench"_s, layouts);
        const double readMs = double(reading.nsecsElapsed()) / 1e6 / kReads;
        const ordavia::Report report(ordavia::ReportLayout::parse(kLayout, u"bench"_s, layouts), std::move(data));

        QElapsedTimer timer;
        // Started after the report is built, so the total covers writePdf alone and neither the
        // making of the rows nor the parsing.
        timer.start();
        ordavia::writePdf(report, output);
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        std::printf(
            "pages: %d\ntotal: %.1f ms\nper page: %.2f ms (target at most 10 ms)\npdf: %lld bytes\n"
            "reading the layout: %.2f ms\n",
            report.pageCount(), ms, ms / report.pageCount(), QFileInfo(output).size(), readMs);
        // The exit code lets a script judge the run: 0 up to 10 ms a page, 1 above it, 2 for bad
        // arguments or an exception. 300 pages in 2400 ms are 8 ms each and give 0.
        return ms / report.pageCount() <= 10.0 ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }
}
