// The text layer written into Qt's PDF file: the file read again object by
// object, its table of objects and stream lengths right as written anew, and a
// file not in the shape Qt's writer gives kept as it was.

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <utility>

#include "printing/engine/pdftext.h"
#include "printing/engine/pdftextmodule.h"
#include "store/programmodule.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;

namespace {

struct Drawn {
    QByteArray pdf;
    QList<PdfTextRun> runs;
    // Each page but the last as the writer ended it: what it wrote at the
    // end of the page, and how many runs had been drawn by then.
    QList<QByteArray> ended;
    QList<qsizetype> runsBy;
};

// `pages` pages of `lines`, the lines in turn plain and bold (two fonts, two
// glyph maps), with a picture on the first page when `picture`; each line
// ends in its page's number when `numbered`.
Drawn drawn(const QStringList& lines, int pages, bool picture, bool numbered = false) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    Drawn d;
    {
        QPdfWriter writer(&buffer);
        PdfTextRecorder recorder(writer);
        QPainter painter(&writer);
        for (int page = 0; page < pages; ++page) {
            if (page > 0) {
                const qsizetype from = buffer.size();
                writer.newPage();
                d.ended << buffer.data().mid(from);
                d.runsBy << recorder.runs().size();
            }
            for (qsizetype i = 0; i < lines.size(); ++i) {
                QFont font(u"Kinnari"_s);
                font.setPointSize(12);
                font.setBold(i % 2 == 1);
                painter.setFont(font);
                drawReportText(painter, QRectF(400, 400 + 400 * i, 8000, 400), Qt::TextSingleLine | Qt::AlignLeft,
                               numbered ? lines.at(i) + u' ' + QString::number(page + 1) : lines.at(i));
            }
            if (picture && page == 0) {
                QImage image(40, 40, QImage::Format_ARGB32);
                image.fill(QColor(200, 0, 0, 120));
                painter.drawImage(QRectF(400, 6000, 800, 800), image);
            }
        }
        painter.end();
        d.runs = recorder.runs();
    }
    d.pdf = buffer.data();
    return d;
}

const QStringList kLines{u"มณีรัตน์ มั่นคง"_s, u"น้ำฝน ฟุ้งเฟื่อง"_s, u"ท21101 ม.1/1 ห้อง 1"_s};

// What is wrong in the file's table of objects: an entry that does not point
// at its object, a stream whose length is not the bytes it holds, a table
// not where startxref says. Empty when every reader finds what it looks for.
QStringList tableFaults(const QByteArray& pdf) {
    QStringList faults;
    const qsizetype tail = pdf.lastIndexOf("startxref");
    if (tail < 0) return {u"no startxref"_s};
    const qsizetype table = pdf.mid(tail + 9).trimmed().split('\n').value(0).toLongLong();
    if (pdf.mid(table, 4) != "xref") return {u"startxref %1 is not the table"_s.arg(table)};
    const QList<QByteArray> lines = pdf.mid(table).split('\n');
    const int count = lines.value(1).split(' ').value(1).toInt();
    if (count < 2) return {u"an empty table"_s};
    QList<qsizetype> offsets(count);
    for (int n = 1; n < count; ++n) {
        const QByteArray entry = lines.value(2 + n);
        offsets[n] = entry.left(10).toLongLong();
        if (!pdf.mid(offsets[n]).startsWith(QByteArray::number(n) + " 0 obj"))
            faults << u"object %1 is not at %2"_s.arg(n).arg(offsets[n]);
    }
    if (!faults.isEmpty()) return faults;
    static const QRegularExpression streamDict(u"^\\d+ 0 obj\\s*<<([^>]*)>>\\s*stream\\r?\\n"_s);
    static const QRegularExpression length(u"/Length (\\d+)( 0 R)?"_s);
    for (int n = 1; n < count; ++n) {
        const QString head = QString::fromLatin1(pdf.mid(offsets[n], 400));
        const QRegularExpressionMatch dict = streamDict.match(head);
        if (!dict.hasMatch()) continue;
        const QRegularExpressionMatch l = length.match(dict.captured(1));
        qsizetype bytes = l.captured(1).toLongLong();
        if (!l.captured(2).isEmpty()) {
            const int held = l.captured(1).toInt();
            bytes = pdf.mid(offsets.value(held)).split('\n').value(1).trimmed().toLongLong();
        }
        const qsizetype data = offsets[n] + dict.capturedLength();
        if (!pdf.mid(data + bytes).trimmed().startsWith("endstream"))
            faults << u"stream %1 does not end after its %2 bytes"_s.arg(n).arg(bytes);
    }
    return faults;
}

// What a poppler tool (pdfinfo, pdftotext) prints of the file, given
// `before` and `after` its name; the error "failed: …" when it fails.
struct Said {
    QString out;
    QString err;
};
Said poppler(const QString& tool, const QByteArray& pdf, QStringList before = {}, const QStringList& after = {}) {
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty()) qFatal("%s (poppler-utils) is needed to read the PDF", qPrintable(tool));
    QTemporaryDir dir;
    const QString file = dir.filePath(u"layered.pdf"_s);
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(pdf) != pdf.size()) return {{}, u"cannot write the file"_s};
    out.close();
    QProcess p;
    p.start(program, before << file << after);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {{}, u"failed: "_s + QString::fromUtf8(p.readAllStandardError())};
    return {QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError()).trimmed()};
}

// Any error or warning pdfinfo gives of the file.
QString pdfinfoComplaints(const QByteArray& pdf) { return poppler(u"pdfinfo"_s, pdf).err; }

QString extracted(const QByteArray& pdf) { return poppler(u"pdftotext"_s, pdf, {u"-enc"_s, u"UTF-8"_s}, {u"-"_s}).out; }

// The byte offset `startxref` gives.
qsizetype tableAt(const QByteArray& pdf) {
    return pdf.mid(pdf.lastIndexOf("startxref") + 9).trimmed().split('\n').value(0).toLongLong();
}

// How many marked-content spans the file's deflated streams hold.
qsizetype spans(const QByteArray& pdf) {
    qsizetype count = 0;
    for (qsizetype at = pdf.indexOf("/FlateDecode"); at >= 0; at = pdf.indexOf("/FlateDecode", at + 1)) {
        const qsizetype start = pdf.indexOf("stream\n", at) + 7;
        // qUncompress reads the size it may need first, big-endian; zlib
        // stops at the stream's end, before the line break.
        QByteArray data("\x01\x00\x00\x00", 4);
        data += pdf.mid(start, pdf.indexOf("endstream", start) - start);
        count += qUncompress(data).count("/ActualText");
    }
    return count;
}

}  // namespace

class TestEnginePdfText : public QObject {
    Q_OBJECT

private slots:
    // Written anew, every object stands where the table says and every
    // stream holds the bytes its length gives, so readers that trust the
    // table (not only those that mend a broken one) read the pages.
    void layeredFileIsWhereItsTableSays_data() {
        QTest::addColumn<int>("pages");
        QTest::addColumn<bool>("picture");
        QTest::newRow("one page") << 1 << false;
        QTest::newRow("three pages and a picture") << 3 << true;
        QTest::newRow("more pages than are deflated at once") << 40 << false;
    }
    void layeredFileIsWhereItsTableSays() {
        QFETCH(int, pages);
        QFETCH(bool, picture);
        const Drawn d = drawn(kLines, pages, picture);
        QCOMPARE(tableFaults(d.pdf), QStringList());  // Qt's own file, read by the same checks
        const PdfTextResult layered = addTextLayer(d.pdf, d.runs);
        QVERIFY(layered.complete);
        QVERIFY(layered.pdf != d.pdf);
        QCOMPARE(tableFaults(layered.pdf), QStringList());
        QCOMPARE(pdfinfoComplaints(layered.pdf), QString());
        const QString text = extracted(layered.pdf);
        for (const QString& line : kLines) QCOMPARE(text.count(line), pages);
    }

    // A page not drawn as recorded is left as the writer made it, from there
    // on: the file is still whole and readable, only not complete.
    void aPageNotAsRecordedLeavesAWholeFile() {
        Drawn d = drawn(kLines, 2, false);
        d.runs[1].glyphs += 1;
        const PdfTextResult layered = addTextLayer(d.pdf, d.runs);
        QVERIFY(!layered.complete);
        QCOMPARE(tableFaults(layered.pdf), QStringList());
        QCOMPARE(pdfinfoComplaints(layered.pdf), QString());
    }

    // Every run before the one out of step is marked, on its own page and
    // the pages before, whichever of the pages marked together it falls on;
    // none after it.
    void marksStopAtTheRunOutOfStep_data() {
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("wrong");
        QTest::newRow("second run of two pages") << 2 << 1;
        QTest::newRow("first run of the second page") << 3 << 3;
        QTest::newRow("last run of seventeen pages") << 17 << 50;
        QTest::newRow("on a page past the first sixteen") << 40 << 61;
    }
    void marksStopAtTheRunOutOfStep() {
        QFETCH(int, pages);
        QFETCH(int, wrong);
        Drawn d = drawn(kLines, pages, false);
        QCOMPARE(d.runs.size(), kLines.size() * pages);
        QCOMPARE(spans(addTextLayer(d.pdf, d.runs).pdf), d.runs.size());
        d.runs[wrong].glyphs += 1;
        const PdfTextResult layered = addTextLayer(d.pdf, d.runs);
        QVERIFY(!layered.complete);
        QCOMPARE(spans(layered.pdf), wrong);
        QCOMPARE(tableFaults(layered.pdf), QStringList());
        QCOMPARE(pdfinfoComplaints(layered.pdf), QString());
    }

    // Pages handed over as the writer ends them are marked on the module's
    // thread; the file comes out byte for byte as the layer made of the
    // whole file makes it, also where a page handed over is not what the
    // file holds (left out, not a page, handed out of its order) or a run
    // is out of step: the pages marked ahead are taken up to there.
    void pagesHandedOverMarkAsTheWholeFile_data() {
        QTest::addColumn<QString>("handing");
        QTest::addColumn<int>("wrong");  // the run out of step, or -1
        QTest::addColumn<int>("ahead");  // the pages taken as marked ahead
        QTest::newRow("as written") << u"as written"_s << -1 << 19;
        QTest::newRow("the fifth left out") << u"left out"_s << -1 << 4;
        QTest::newRow("the fifth not a page") << u"not a page"_s << -1 << 4;
        QTest::newRow("the fifth before the fourth") << u"swapped"_s << -1 << 3;
        QTest::newRow("a run out of step on the seventh") << u"as written"_s << 20 << 7;
        QTest::newRow("the first run out of step") << u"as written"_s << 0 << 1;
    }
    void pagesHandedOverMarkAsTheWholeFile() {
        QFETCH(QString, handing);
        QFETCH(int, wrong);
        QFETCH(int, ahead);
        // More pages than the whole file's layer marks at once.
        constexpr int kPages = 20;
        Drawn d = drawn(kLines, kPages, true, true);
        QCOMPARE(d.ended.size(), kPages - 1);
        if (wrong >= 0) d.runs[wrong].glyphs += 1;
        const PdfTextResult whole = addTextLayer(d.pdf, d.runs);

        QList<QByteArray> ended = d.ended;
        if (handing == u"not a page"_s) ended[4] = "5 0 obj\n<< /Type /Font >>\nendobj\n";
        if (handing == u"swapped"_s) std::swap(ended[3], ended[4]);
        const auto make = ProgramModule::entryAs<PdfTextPagesEntry>(QString::fromLatin1(kPdfTextModule),
                                                                    kPdfTextPagesEntry);
        std::unique_ptr<PdfTextPages> pages(make());
        qsizetype handed = 0;
        for (qsizetype i = 0; i < ended.size(); ++i) {
            if (handing == u"left out"_s && i == 4) continue;  // its runs go with the next
            pages->page(ended[i], d.runs.mid(handed, d.runsBy[i] - handed));
            handed = d.runsBy[i];
        }
        const PdfTextResult layered = pages->finish(d.pdf, d.runs.mid(handed));
        QCOMPARE(layered.pdf, whole.pdf);
        QCOMPARE(layered.complete, wrong < 0);
        QCOMPARE(layered.markedAhead, ahead);
        QCOMPARE(whole.markedAhead, 0);
    }

    // A file not in the shape Qt's writer gives is handed back byte for
    // byte, never written again wrong.
    void aFileNotInQtsShapeIsKeptAsItIs_data() {
        QTest::addColumn<QByteArray>("pdf");
        const QByteArray qt = drawn(kLines, 2, false).pdf;
        QTest::newRow("not a PDF") << QByteArray("hello");
        QTest::newRow("cut short") << qt.left(qt.size() / 2);
        QByteArray elsewhere = qt;
        const qsizetype tail = elsewhere.lastIndexOf("startxref");
        elsewhere.replace(tail, elsewhere.size() - tail, "startxref\n" + QByteArray::number(tableAt(qt) + 1) + "\n%%EOF\n");
        QTest::newRow("startxref not at the table") << elsewhere;
        QByteArray moved = qt;
        moved.insert(moved.indexOf('\n') + 1, "\n");
        QTest::newRow("objects not where the table says") << moved;
        QByteArray updated = qt;
        const qsizetype second = updated.size();
        updated += "xref\n0 1\n0000000000 65535 f \ntrailer\n<< /Size 1 /Prev " + QByteArray::number(tableAt(qt)) +
                   " >>\nstartxref\n" + QByteArray::number(second) + "\n%%EOF\n";
        QTest::newRow("updated with a second table") << updated;
    }
    void aFileNotInQtsShapeIsKeptAsItIs() {
        QFETCH(QByteArray, pdf);
        const Drawn d = drawn(kLines, 2, false);
        const PdfTextResult layered = addTextLayer(pdf, d.runs);
        QVERIFY(!layered.complete);
        QCOMPARE(layered.pdf, pdf);
    }
};

QTEST_MAIN(TestEnginePdfText)
#include "test_engine_pdftext.moc"
