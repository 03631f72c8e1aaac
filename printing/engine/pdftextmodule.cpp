// The PDF text layer's module, loaded with the first PDF (see
// store/programmodule.h): qpdf and the libraries it brings (GnuTLS,
// libcrypto, libjpeg and theirs) are loaded only then, not at every start.
#include "printing/engine/pdftextmodule.h"

#include <QByteArray>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <cstring>
#include <qpdf/Buffer.hh>
#include <qpdf/Pl_Flate.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>
#include <set>

using namespace Qt::Literals::StringLiterals;

namespace ordavia {

namespace {

// The text as a PDF text string: UTF-16BE with its byte-order mark, in hex.
QByteArray pdfString(const QString& text) {
    if (text.isEmpty()) return QByteArrayLiteral("()");
    QByteArray out("<FEFF");
    out.reserve(6 + 4 * text.size());
    static const char digits[] = "0123456789ABCDEF";
    for (const QChar c : text) {
        const ushort u = c.unicode();
        out += digits[(u >> 12) & 0xF];
        out += digits[(u >> 8) & 0xF];
        out += digits[(u >> 4) & 0xF];
        out += digits[u & 0xF];
    }
    out += '>';
    return out;
}

// One page's content as Qt's PDF writer makes it: each run of glyphs is a
// text object of its own, the line "BT", the font, one "… Td <glyph> Tj"
// line a glyph, and the line "ET". Each is wrapped in a marked-content span
// carrying its run's text, the runs taken in order from `next`. Read line
// by line in one pass: a page holds some thousand text objects.
QByteArray markRuns(const QByteArray& content, const QList<PdfTextRun>& runs, qsizetype& next, bool& inStep) {
    QByteArray out;
    out.reserve(content.size() + content.size() / 3);
    const char* const data = content.constData();
    const qsizetype size = content.size();
    qsizetype copied = 0;  // what is in `out` already
    qsizetype begin = -1;  // the open text object's "BT" line
    int glyphs = 0;
    for (qsizetype line = 0; line < size && inStep;) {
        const char* nl = static_cast<const char*>(memchr(data + line, '\n', size_t(size - line)));
        const qsizetype stop = nl ? nl - data : size;  // the line is [line, stop)
        const qsizetype length = stop - line;
        const char* text = data + line;
        if (length == 2 && text[0] == 'B' && text[1] == 'T') {
            begin = line;
            glyphs = 0;
        } else if (begin >= 0 && length >= 2 && text[length - 2] == 'T' && text[length - 1] == 'j') {
            ++glyphs;
        } else if (begin >= 0 && length == 2 && text[0] == 'E' && text[1] == 'T') {
            // A synthesised bold face paints every glyph twice.
            const PdfTextRun* run = next < runs.size() ? &runs.at(next) : nullptr;
            if (!run || (glyphs != run->glyphs && glyphs != 2 * run->glyphs)) {
                inStep = false;
                break;
            }
            ++next;
            const qsizetype end = nl ? stop + 1 : stop;
            out.append(data + copied, begin - copied);
            out += "/Span <</ActualText ";
            out += pdfString(run->text);
            out += ">> BDC\n";
            out.append(data + begin, end - begin);
            if (!nl) out += '\n';
            out += "EMC\n";
            copied = end;
            begin = -1;
        }
        line = nl ? stop + 1 : size;
    }
    if (begin >= 0) inStep = false;  // a text object left open
    out.append(data + copied, size - copied);
    return out;
}

// The Thai fonts draw their shifted marks and the consonants without their
// tail with glyphs that their character maps give private-use code points
// (U+F700..U+F71A). A reader that does not take the marked text reads the
// glyphs through the font's map: it reads these as the letters they draw.
QChar plainThai(ushort privateUse) {
    static const char16_t letters[] = {0x0E10, 0x0E34, 0x0E35, 0x0E36, 0x0E37, 0x0E48, 0x0E49, 0x0E4A, 0x0E4B,
                                       0x0E4C, 0x0E48, 0x0E49, 0x0E4A, 0x0E4B, 0x0E4C, 0x0E0D, 0x0E31, 0x0E4D,
                                       0x0E47, 0x0E48, 0x0E49, 0x0E4A, 0x0E4B, 0x0E4C, 0x0E38, 0x0E39, 0x0E3A};
    if (privateUse < 0xF700 || privateUse > 0xF71A) return QChar(privateUse);
    return QChar(letters[privateUse - 0xF700]);
}

// A font's map from glyphs to text (its ToUnicode CMap, as Qt's writer
// makes it: the glyphs' texts in bracketed lists) with those code points
// written as the letters. Empty when nothing changes.
QByteArray plainToUnicode(const QByteArray& cmap) {
    static const QRegularExpression list(u"\\[[^\\]]*\\]"_s);
    static const QRegularExpression privateUse(u"<(F7[01][0-9A-Fa-f])>"_s);
    QString text = QString::fromLatin1(cmap);
    bool changed = false;
    QString out;
    qsizetype copied = 0;
    for (auto lists = list.globalMatch(text); lists.hasNext();) {
        const QRegularExpressionMatch m = lists.next();
        QString part = m.captured();
        QString written;
        qsizetype from = 0;
        for (auto codes = privateUse.globalMatch(part); codes.hasNext();) {
            const QRegularExpressionMatch c = codes.next();
            const QChar letter = plainThai(ushort(c.captured(1).toUInt(nullptr, 16)));
            written += part.mid(from, c.capturedStart() - from);
            written += u'<' + QString::number(uint(letter.unicode()), 16).toUpper().rightJustified(4, u'0') + u'>';
            from = c.capturedEnd();
            changed = true;
        }
        written += part.mid(from);
        out += text.mid(copied, m.capturedStart() - copied) + written;
        copied = m.capturedEnd();
    }
    if (!changed) return {};
    out += text.mid(copied);
    return out.toLatin1();
}

PdfTextResult withTextLayer(const QByteArray& pdf, const QList<PdfTextRun>& runs) {
    PdfTextResult result{pdf, false};
    try {
        QPDF doc;
        doc.setSuppressWarnings(true);
        doc.processMemoryFile("report", pdf.constData(), size_t(pdf.size()));
        qsizetype next = 0;
        bool inStep = true;
        for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(doc).getAllPages()) {
            QPDFObjectHandle contents = page.getObjectHandle().getKey("/Contents");
            if (!contents.isStream()) {
                inStep = false;
                break;
            }
            const std::shared_ptr<Buffer> data = contents.getStreamData();
            const QByteArray marked = markRuns(
                QByteArray::fromRawData(reinterpret_cast<const char*>(data->getBuffer()), qsizetype(data->getSize())),
                runs, next, inStep);
            contents.replaceStreamData(std::string(marked.constData(), size_t(marked.size())),
                                       QPDFObjectHandle::newNull(), QPDFObjectHandle::newNull());
        }
        std::set<QPDFObjGen> maps;
        for (QPDFObjectHandle& font : doc.getAllObjects()) {
            if (!font.isDictionary() || !font.hasKey("/ToUnicode")) continue;
            QPDFObjectHandle map = font.getKey("/ToUnicode");
            if (!map.isStream() || !maps.insert(map.getObjGen()).second) continue;
            const std::shared_ptr<Buffer> data = map.getStreamData();
            const QByteArray plain = plainToUnicode(
                QByteArray::fromRawData(reinterpret_cast<const char*>(data->getBuffer()), qsizetype(data->getSize())));
            if (!plain.isEmpty())
                map.replaceStreamData(std::string(plain.constData(), size_t(plain.size())), QPDFObjectHandle::newNull(),
                                      QPDFObjectHandle::newNull());
        }
        // The fastest compression: the pages' text compresses well at any
        // level, and a long run should not wait on it.
        Pl_Flate::setCompressionLevel(1);
        QPDFWriter writer(doc);
        writer.setOutputMemory();
        writer.setCompressStreams(true);
        writer.write();
        const std::shared_ptr<Buffer> written = writer.getBufferSharedPointer();
        result.pdf = QByteArray(reinterpret_cast<const char*>(written->getBuffer()), qsizetype(written->getSize()));
        result.complete = inStep && next == runs.size();
    } catch (const std::exception&) {
        result.pdf = pdf;
        result.complete = false;
    }
    return result;
}

}  // namespace

}  // namespace ordavia

extern "C" Q_DECL_EXPORT void ordavia_add_text_layer(const QByteArray* pdf, const QList<ordavia::PdfTextRun>* runs,
                                                     ordavia::PdfTextResult* result) {
    *result = ordavia::withTextLayer(*pdf, *runs);
}
