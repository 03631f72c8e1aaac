#include "printing/engine/pdftext.h"

#include <QGlyphRun>
#include <QHash>
#include <QPainter>
#include <QTextLayout>

#include "printing/engine/pdftextmodule.h"
#include "store/programmodule.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia {

namespace {

QHash<const QPaintDevice*, PdfTextRecorder*>& recorders() {
    static QHash<const QPaintDevice*, PdfTextRecorder*> r;
    return r;
}

PdfTextRecorder* recorderFor(const QPainter& painter) {
    if (recorders().isEmpty()) return nullptr;
    return recorders().value(painter.device(), nullptr);
}

// The PDF writer makes nothing of glyphs it would not show: without a pen,
// or inside an empty clip.
bool shows(const QPainter& painter) {
    if (painter.pen().style() == Qt::NoPen) return false;
    return !painter.hasClipping() || !painter.clipBoundingRect().isEmpty();
}

// Draws the glyph runs of one line at `position`, and keeps its text: the
// whole line on the first run, nothing on the others (a line in one font is
// one run).
void drawRuns(QPainter& painter, PdfTextRecorder& recorder, const QList<QGlyphRun>& runs, const QString& text,
              const QPointF& position) {
    if (!shows(painter)) return;
    bool first = true;
    for (const QGlyphRun& run : runs) {
        const qsizetype glyphs = run.glyphIndexes().size();
        if (glyphs == 0) continue;
        painter.drawGlyphRun(position, run);
        recorder.add(PdfTextRun{first ? text : QString(), int(glyphs)});
        first = false;
    }
}

void drawLine(QPainter& painter, PdfTextRecorder& recorder, const QTextLine& line, const QString& text,
              const QPointF& position) {
    if (shows(painter)) drawRuns(painter, recorder, line.glyphRuns(), text, position);
}

QString lineText(const QTextLayout& layout, const QTextLine& line) {
    QString text = layout.text().mid(line.textStart(), line.textLength());
    // A wrapped line keeps the blank it was broken at; the break stands for it.
    while (!text.isEmpty() && text.back().isSpace()) text.chop(1);
    return text;
}

}  // namespace

PdfTextRecorder::PdfTextRecorder(const QPaintDevice& device) : m_device(&device) { recorders().insert(m_device, this); }

PdfTextRecorder::~PdfTextRecorder() { recorders().remove(m_device); }

void drawReportText(QPainter& painter, const QRectF& box, int flags, const QString& text) {
    PdfTextRecorder* recorder = recorderFor(painter);
    if (!recorder) {
        painter.drawText(box, flags, text);
        return;
    }
    // As QPainter lays out one line: left-aligned on an unbounded width,
    // then placed in the box by the alignment.
    QString shown = text;
    if (flags & Qt::TextSingleLine)
        for (QChar& c : shown)
            if (c == u'\n' || c == u'\r' || c == QChar::LineSeparator) c = u' ';
    QTextLayout layout(shown, painter.font(), painter.device());
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(QTextOption::NoWrap);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);  // shaped once, for the placing and the painting
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (!line.isValid()) {
        layout.endLayout();
        return;
    }
    line.setLineWidth(0x01000000);
    line.setPosition(QPointF(0, 0));
    layout.endLayout();

    const qreal height = line.ascent() + line.descent();
    const qreal width = line.naturalTextWidth();
    qreal yoff = 0;
    if (flags & Qt::AlignBottom)
        yoff = box.height() - height;
    else if (flags & Qt::AlignVCenter)
        yoff = (box.height() - height) / 2;
    qreal xoff = 0;
    const qreal advance = line.horizontalAdvance();
    if (flags & Qt::AlignRight)
        xoff = box.width() - advance;
    else if (flags & Qt::AlignHCenter)
        xoff = (box.width() - advance) / 2;
    qreal boundsX = 0;
    if (flags & Qt::AlignRight)
        boundsX = box.width() - width;
    else if (flags & Qt::AlignHCenter)
        boundsX = (box.width() - width) / 2;
    const QRectF bounds(box.x() + boundsX, box.y() + yoff, width, height);
    const bool clip = !(flags & Qt::TextDontClip) && !box.contains(bounds);
    if (clip) {
        painter.save();
        painter.setClipRect(box, Qt::IntersectClip);
    }
    drawLine(painter, *recorder, line, shown, QPointF(box.x() + xoff, box.y() + yoff));
    if (clip) painter.restore();
}

void drawReportLayout(QPainter& painter, const QTextLayout& layout, const QPointF& position) {
    PdfTextRecorder* recorder = recorderFor(painter);
    if (!recorder) {
        layout.draw(&painter, position);
        return;
    }
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        drawLine(painter, *recorder, line, lineText(layout, line), position);
    }
}

void drawReportLine(QPainter& painter, const QTextLayout& layout, const QTextLine& line, const QPointF& position) {
    PdfTextRecorder* recorder = recorderFor(painter);
    if (!recorder) {
        line.draw(&painter, position);
        return;
    }
    drawLine(painter, *recorder, line, lineText(layout, line), position);
}

ReportLineRuns reportLineRuns(const QTextLayout& layout, const QTextLine& line) {
    return ReportLineRuns{line.glyphRuns(), lineText(layout, line)};
}

void drawReportLine(QPainter& painter, const QTextLine& line, const ReportLineRuns& runs, const QPointF& position) {
    PdfTextRecorder* recorder = recorderFor(painter);
    if (!recorder) {
        line.draw(&painter, position);
        return;
    }
    drawRuns(painter, *recorder, runs.runs, runs.text, position);
}

// The layer is made by the module, which brings libdeflate with it.
PdfTextResult addTextLayer(const QByteArray& pdf, const QList<PdfTextRun>& runs) {
    const auto layer =
        ProgramModule::entryAs<PdfTextLayerEntry>(QString::fromLatin1(kPdfTextModule), kPdfTextLayerEntry);
    PdfTextResult result;
    layer(&pdf, &runs, &result);
    return result;
}

PdfTextPager::PdfTextPager()
    : m_pages(ProgramModule::entryAs<PdfTextPagesEntry>(QString::fromLatin1(kPdfTextModule), kPdfTextPagesEntry)()) {}

PdfTextPager::~PdfTextPager() = default;

void PdfTextPager::pageWritten(const QByteArray& buffer, qsizetype from, PdfTextRecorder& recorder) {
    // A copy for the module's thread: the writer goes on with the buffer.
    QByteArray written(buffer.constData() + from, buffer.size() - from);
    m_pages->page(std::move(written), recorder.takeRuns());
}

PdfTextResult PdfTextPager::finish(const QByteArray& pdf, QList<PdfTextRun> later) {
    return m_pages->finish(pdf, std::move(later));
}

}  // namespace ordavia
