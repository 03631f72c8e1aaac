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

#include "printing/engine/pdftext.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;

namespace {

struct Drawn {
    QByteArray pdf;
    QList<PdfTextRun> runs;
};

// `pages` pages of `lines`, the lines in turn plain and bold (two fonts, two
// glyph maps), with a picture on the first page when `picture`.
Drawn drawn(const QStringList& lines, int pages, bool picture) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    Drawn d;
    {
        QPdfWriter writer(&buffer);
        PdfTextRecorder recorder(writer);
        QPainter painter(&writer);
        for (int page = 0; page < pages; ++page) {
            if (page > 0) writer.newPage();
            for (qsizetype i = 0; i < lines.size(); ++i) {
                QFont font(u"Kinnari"_s);
                font.setPointSize(12);
                font.setBold(i % 2 == 1);
                painter.setFont(font);
                drawReportText(painter, QRectF(400, 400 + 400 * i, 8000, 400), Qt::TextSingleLine | Qt::AlignLeft,
                               lines.at(i));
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
