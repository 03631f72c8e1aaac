#pragma once

#include <QByteArray>
#include <QGlyphRun>
#include <QList>
#include <QString>
#include <memory>
#include <utility>

class QPainter;
class QPaintDevice;
class QRectF;
class QPointF;
class QTextLayout;
class QTextLine;

namespace ordavia {

// The text layer of a PDF printout. Qt's PDF writer maps each glyph back to
// text through the font's character map alone, and the Thai fonts shape
// their marks into glyphs that map to private-use code points or to nothing
// (a shifted tone mark, a mark substituted by the font, SARA AM split in
// two). So the report's texts are drawn run by run, each run's text is kept,
// and once the PDF is written every run's glyphs are marked with the text
// they were shaped from (marked content with /ActualText), which readers,
// search and copy give back instead of the glyphs' own mapping.

// One drawn run of glyphs: the text it stands for (empty for the further
// runs of a line drawn in several fonts, whose first run carries the whole
// line) and how many glyphs it has.
struct PdfTextRun {
    QString text;
    int glyphs = 0;
};

// While it lives, the texts drawn on `device` by drawReportText,
// drawReportLayout and drawReportLine are kept, run by run in drawing order; on any other
// device those draw as QPainter and QTextLayout themselves do.
class PdfTextRecorder {
public:
    explicit PdfTextRecorder(const QPaintDevice& device);
    ~PdfTextRecorder();
    PdfTextRecorder(const PdfTextRecorder&) = delete;
    PdfTextRecorder& operator=(const PdfTextRecorder&) = delete;

    const QList<PdfTextRun>& runs() const { return m_runs; }
    void add(PdfTextRun run) { m_runs.append(std::move(run)); }
    // The runs kept so far, kept no longer.
    QList<PdfTextRun> takeRuns() { return std::exchange(m_runs, {}); }

private:
    const QPaintDevice* m_device;
    QList<PdfTextRun> m_runs;
};

// Draws one line of `text` in `box` as QPainter::drawText(box, flags, text)
// does (alignment, Qt::TextDontClip, Qt::TextSingleLine).
void drawReportText(QPainter& painter, const QRectF& box, int flags, const QString& text);
// Draws a laid-out text with its top-left at `position`, as QTextLayout::draw.
void drawReportLayout(QPainter& painter, const QTextLayout& layout, const QPointF& position);
// Draws one line of `layout` at `position`, as QTextLine::draw.
void drawReportLine(QPainter& painter, const QTextLayout& layout, const QTextLine& line, const QPointF& position);

// A laid-out line's glyph runs and the text they stand for, taken once for a
// line that is drawn many times (a run prints the same codes and names on
// page after page).
struct ReportLineRuns {
    QList<QGlyphRun> runs;
    QString text;
};
ReportLineRuns reportLineRuns(const QTextLayout& layout, const QTextLine& line);
// Draws `line` at `position` as the drawReportLine above, from its runs
// taken before.
void drawReportLine(QPainter& painter, const QTextLine& line, const ReportLineRuns& runs, const QPointF& position);

struct PdfTextResult {
    QByteArray pdf;         // the PDF with its text layer; the one given when it could not be read
    bool complete = false;  // every run was found where it was drawn and marked
    int markedAhead = 0;    // of its pages, those marked while the file was being written
};

// Marks, page by page in order, each text object that Qt's PDF writer made
// of a run with that run's text. A text object that does not hold the run's
// glyphs means the PDF was not drawn as recorded: from there on the text is
// left as the writer made it, and the result is not complete. The fonts'
// own maps from glyphs to text are given the Thai letters in place of the
// private-use code points of shifted marks, for readers that do not take
// the marked text. Made by a module of its own, loaded with the first PDF:
// throws StoreError MissingPart when it cannot be loaded.
PdfTextResult addTextLayer(const QByteArray& pdf, const QList<PdfTextRun>& runs);

class PdfTextPages;

// The same layer made while a PDF is written into a buffer: after each page
// but the last the writer ends, pageWritten hands that page over to be
// marked while the next is painted, and finish marks what is left once the
// file is whole. The module is loaded on making one: throws StoreError
// MissingPart when it cannot be.
class PdfTextPager {
public:
    PdfTextPager();
    ~PdfTextPager();
    PdfTextPager(const PdfTextPager&) = delete;
    PdfTextPager& operator=(const PdfTextPager&) = delete;

    // The writer wrote the page from `from` of `buffer` on: the runs
    // `recorder` kept were drawn on it, and are taken from it.
    void pageWritten(const QByteArray& buffer, qsizetype from, PdfTextRecorder& recorder);
    // The file with its layer; `later` are the runs the recorder kept since
    // the last page handed over.
    PdfTextResult finish(const QByteArray& pdf, QList<PdfTextRun> later);

private:
    std::unique_ptr<PdfTextPages> m_pages;
};

}  // namespace ordavia
