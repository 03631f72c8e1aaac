// The PDF text layer's module, loaded with the first PDF (see
// store/programmodule.h): libdeflate is loaded only then, not at every start.
#include "printing/engine/pdftextmodule.h"

#include <libdeflate.h>

#include <QByteArray>
#include <QList>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <vector>

#include "printing/engine/pdffile.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia {

namespace {

// Appends the text as a PDF text string: UTF-16BE with its byte-order mark,
// in hex.
void appendPdfString(QByteArray& out, const QString& text) {
    if (text.isEmpty()) {
        out += "()";
        return;
    }
    static const char digits[] = "0123456789ABCDEF";
    const qsizetype at = out.size();
    out.resize(at + 6 + 4 * text.size());
    char* p = out.data() + at;
    std::memcpy(p, "<FEFF", 5);
    p += 5;
    for (const QChar c : text) {
        const ushort u = c.unicode();
        *p++ = digits[(u >> 12) & 0xF];
        *p++ = digits[(u >> 8) & 0xF];
        *p++ = digits[(u >> 4) & 0xF];
        *p++ = digits[u & 0xF];
    }
    *p = '>';
}

// One page's content as Qt's PDF writer makes it: each run of glyphs is a
// text object of its own, the line "BT", the font, one "… Td <glyph> Tj"
// line a glyph, and the line "ET". Its text objects are found in one pass,
// line by line (a page holds some thousand), and each is then wrapped in a
// marked-content span carrying its run's text.
struct TextObject {
    qsizetype begin = 0;  // its "BT" line
    qsizetype end = 0;    // past its "ET" line and that line's newline
    int glyphs = 0;
    bool newline = true;  // whether the "ET" line ends in one (the page's last line may not)
};

struct ScannedPage {
    QByteArray content;  // inflated
    QList<TextObject> objects;
    bool open = false;  // a text object left open at the end
};

void scanTextObjects(ScannedPage& page) {
    const char* const data = page.content.constData();
    const qsizetype size = page.content.size();
    qsizetype begin = -1;  // the open text object's "BT" line
    int glyphs = 0;
    for (qsizetype line = 0; line < size;) {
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
            page.objects.append(TextObject{begin, nl ? stop + 1 : stop, glyphs, nl != nullptr});
            begin = -1;
        }
        line = nl ? stop + 1 : size;
    }
    page.open = begin >= 0;
}

// How many of the page's text objects, from the run `first` on, hold their
// run's glyphs: all of them unless the page was not drawn as recorded.
qsizetype objectsInStep(const ScannedPage& page, const QList<PdfTextRun>& runs, qsizetype first) {
    qsizetype n = 0;
    for (const TextObject& o : page.objects) {
        const qsizetype run = first + n;
        // A synthesised bold face paints every glyph twice.
        if (run >= runs.size() || (o.glyphs != runs.at(run).glyphs && o.glyphs != 2 * runs.at(run).glyphs)) break;
        ++n;
    }
    return n;
}

// The page's content with its first `marked` text objects wrapped in spans
// of the runs' texts from `first` on; the rest as it was.
QByteArray markedContent(const ScannedPage& page, const QList<PdfTextRun>& runs, qsizetype first, qsizetype marked) {
    const QByteArray& content = page.content;
    QByteArray out;
    out.reserve(content.size() + content.size() / 3);
    qsizetype copied = 0;
    for (qsizetype i = 0; i < marked; ++i) {
        const TextObject& o = page.objects.at(i);
        out.append(content.constData() + copied, o.begin - copied);
        out += "/Span <</ActualText ";
        appendPdfString(out, runs.at(first + i).text);
        out += ">> BDC\n";
        out.append(content.constData() + o.begin, o.end - o.begin);
        if (!o.newline) out += '\n';
        out += "EMC\n";
        copied = o.end;
    }
    out.append(content.constData() + copied, content.size() - copied);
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

}  // namespace

namespace {

// The pages' content is inflated, marked and deflated again for every
// printout, some hundred kilobytes a page: a whole-buffer codec keeps that a
// small part of the writing, where a streaming one would be most of it.
class Codec {
public:
    Codec() {
        if (!m_compressor || !m_decompressor) throw std::bad_alloc();
    }

    // The stream's data decoded; throws when a deflated one is not a zlib stream.
    QByteArray decoded(const PdfFile::Stream& stream) {
        if (!stream.deflated) return stream.data.toByteArray();
        // Qt's content compresses some twenty times; the room grows when that is short.
        QByteArray out;
        qsizetype room = std::max<qsizetype>(stream.data.size() * 24, 4096);
        for (;;) {
            out.resize(room);
            size_t made = 0;
            const libdeflate_result r =
                libdeflate_zlib_decompress(m_decompressor.get(), stream.data.data(), size_t(stream.data.size()),
                                           out.data(), size_t(out.size()), &made);
            if (r == LIBDEFLATE_SUCCESS) {
                out.resize(qsizetype(made));
                return out;
            }
            if (r != LIBDEFLATE_INSUFFICIENT_SPACE || room > (qsizetype(1) << 30))
                throw std::runtime_error("inflate");
            room *= 2;
        }
    }

    // `data` encoded as `like` was: deflated when it was.
    QByteArray encoded(const QByteArray& data, const PdfFile::Stream& like) {
        if (!like.deflated) return data;
        QByteArray out;
        out.resize(qsizetype(libdeflate_zlib_compress_bound(m_compressor.get(), size_t(data.size()))));
        const size_t made = libdeflate_zlib_compress(m_compressor.get(), data.constData(), size_t(data.size()),
                                                     out.data(), size_t(out.size()));
        if (made == 0) throw std::runtime_error("deflate");
        out.resize(qsizetype(made));
        return out;
    }

private:
    // The fastest level: the pages' text compresses well at any level, and a
    // long run should not wait on it.
    static constexpr int kLevel = 1;
    std::unique_ptr<libdeflate_compressor, void (*)(libdeflate_compressor*)> m_compressor{
        libdeflate_alloc_compressor(kLevel), libdeflate_free_compressor};
    std::unique_ptr<libdeflate_decompressor, void (*)(libdeflate_decompressor*)> m_decompressor{
        libdeflate_alloc_decompressor(), libdeflate_free_decompressor};
};

// Some pages at a time, so that a long run's pages are not all held
// inflated at once; as many threads as make the layer cheap beside the
// drawing, on a machine that does other work too.
constexpr size_t kBatch = 16;
constexpr size_t kThreads = 4;

// Runs `work(i, codec)` for every i below `count` on a few threads, each with
// a codec of its own. Answers false when one of them threw.
template <typename Work>
bool inParallel(size_t count, const Work& work) {
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    auto run = [&] {
        try {
            Codec codec;
            for (size_t i; (i = next++) < count;) work(i, codec);
        } catch (const std::exception&) {
            failed = true;
        }
    };
    {
        const size_t threads = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, kThreads);
        std::vector<std::jthread> helpers;
        for (size_t t = 1; t < std::min(threads, count); ++t) helpers.emplace_back(run);
        run();
    }
    return !failed;
}

// A page's content on its way through the layer.
struct PendingPage {
    int object = 0;  // its content stream
    PdfFile::Stream like;
    ScannedPage scanned;
    bool unreadable = false;  // its stream could not be read or inflated
    qsizetype first = 0;      // its first run
    qsizetype marked = 0;     // its text objects in step with the runs
    QByteArray data;          // marked, and deflated when Qt's was
};

// Marks a batch of pages as if page after page: the runs are taken in order
// from `next`, and from a page not drawn as recorded on the pages are left as
// written (that page marked up to where it went out of step). Only handing
// out the runs goes page by page; reading, marking and deflating, nearly all
// of the layer's work, go on a few threads. Throws where a page reached in
// step cannot be read or written.
void markBatch(PdfFile& file, std::vector<PendingPage>& pages, const QList<PdfTextRun>& runs, qsizetype& next,
               bool& inStep) {
    const bool read = inParallel(pages.size(), [&](size_t i, Codec& codec) {
        PendingPage& p = pages[i];
        try {
            p.like = file.stream(p.object);
            p.scanned.content = codec.decoded(p.like);
            scanTextObjects(p.scanned);
        } catch (const std::exception&) {
            p.unreadable = true;
        }
    });
    if (!read) throw std::runtime_error("read");
    size_t reached = 0;  // the pages reached in step, the last perhaps marked in part
    for (PendingPage& p : pages) {
        if (!inStep) break;
        if (p.unreadable) throw std::runtime_error("inflate");
        p.first = next;
        p.marked = objectsInStep(p.scanned, runs, next);
        next += p.marked;
        inStep = p.marked == p.scanned.objects.size() && !p.scanned.open;
        ++reached;
    }
    const bool written = inParallel(reached, [&](size_t i, Codec& codec) {
        PendingPage& p = pages[i];
        p.data = codec.encoded(markedContent(p.scanned, runs, p.first, p.marked), p.like);
        p.scanned = {};
    });
    if (!written) throw std::runtime_error("deflate");
    for (size_t i = 0; i < reached; ++i) file.replaceStream(pages[i].object, std::move(pages[i].data));
    pages.clear();
}

// A page marked while the file was being written, with what it was marked from.
struct MarkedPage {
    int object = 0;         // its content stream
    QByteArray written;     // the writer's bytes it was read from
    PdfFile::Stream as;     // its stream as written, a view into `written`
    qsizetype first = 0;    // its first run
    qsizetype marked = 0;
    bool inStep = false;    // the pages after it are marked too
    QByteArray data;        // marked, and deflated when Qt's was

    // Whether it was marked from `stream`, reached at the run `next`.
    bool markedFrom(int n, const PdfFile::Stream& stream, qsizetype next) const {
        return n == object && first == next && stream.deflated == as.deflated && stream.data == as.data;
    }
};

// The pages marked beforehand are taken as long as each is, in the file,
// the page reached next and as it was marked from; from the first that is
// not, the pages are marked here.
PdfTextResult withTextLayer(const QByteArray& pdf, const QList<PdfTextRun>& runs,
                            const std::vector<MarkedPage>& beforehand = {}) {
    try {
        PdfFile file(pdf);
        Codec codec;
        qsizetype next = 0;
        bool inStep = true;
        size_t taken = 0;    // the pages marked beforehand taken so far
        bool taking = true;  // until the first page marked here
        QSet<int> maps;
        std::vector<PendingPage> batch;
        for (const int page : file.pages()) {
            const QByteArrayView dict = file.object(page);
            // Past a page not drawn as recorded, the pages are left as written.
            const int contents = PdfFile::reference(dict, "/Contents");
            if (inStep && contents && taking && taken < beforehand.size() &&
                beforehand[taken].markedFrom(contents, file.stream(contents), next)) {
                const MarkedPage& m = beforehand[taken++];
                file.replaceStream(contents, m.data);
                next += m.marked;
                inStep = m.inStep;
            } else if (inStep && contents) {
                taking = false;
                batch.emplace_back().object = contents;
                if (batch.size() == kBatch) markBatch(file, batch, runs, next, inStep);
            } else if (inStep) {
                markBatch(file, batch, runs, next, inStep);
                inStep = false;
            }
            // The fonts are shared by the pages: each map is read once.
            const int resources = PdfFile::reference(dict, "/Resources");
            if (!resources) continue;
            for (const int font : PdfFile::references(file.object(resources), "/Font")) {
                const int map = PdfFile::reference(file.object(font), "/ToUnicode");
                if (!map || maps.contains(map)) continue;
                maps.insert(map);
                const PdfFile::Stream held = file.stream(map);
                const QByteArray plain = plainToUnicode(codec.decoded(held));
                if (!plain.isEmpty()) file.replaceStream(map, codec.encoded(plain, held));
            }
        }
        markBatch(file, batch, runs, next, inStep);
        return PdfTextResult{file.written(), inStep && next == runs.size(), int(taken)};
    } catch (const std::exception&) {
        // Not in the shape Qt's writer gives: kept as it is, rather than
        // written again wrong.
        return PdfTextResult{pdf, false};
    }
}

// The pages are marked in order on one thread, which keeps up with the
// painting of the next (it takes a fraction of a page's painting); at the
// first page it cannot read, or the first out of step, it stops, and the
// file's own pass takes over from there.
class PagesAsWritten final : public PdfTextPages {
public:
    ~PagesAsWritten() override { stop(); }

    void page(QByteArray written, QList<PdfTextRun> runs) override {
        {
            const std::lock_guard lock(m_mutex);
            if (m_stopped) return;
            m_handed.push_back(Handed{std::move(written), std::move(runs)});
        }
        if (!m_worker.joinable()) {
            try {
                m_worker = std::thread([this] { work(); });
            } catch (const std::system_error&) {
                // No thread to be had: the file's own pass marks every page.
                const std::lock_guard lock(m_mutex);
                m_handed.clear();
                m_stopped = true;
                return;
            }
        }
        m_wake.notify_one();
    }

    PdfTextResult finish(const QByteArray& pdf, QList<PdfTextRun> later) override {
        stop();
        if (m_runsLost) return withTextLayer(pdf, {});
        m_runs.append(std::move(later));
        return withTextLayer(pdf, m_runs, m_marked);
    }

private:
    struct Handed {
        QByteArray written;
        QList<PdfTextRun> runs;
    };

    // Lets the thread mark what is handed to it, and waits for it.
    void stop() {
        {
            const std::lock_guard lock(m_mutex);
            m_stopped = true;
        }
        m_wake.notify_one();
        if (m_worker.joinable()) m_worker.join();
    }

    // The runs are the thread's own, moved to it with their page: the texts
    // they share with the painting are not counted up and down again there.
    void work() {
        QList<PdfTextRun>& runs = m_runs;
        qsizetype next = 0;
        bool going = true;
        std::unique_ptr<Codec> codec;
        for (;;) {
            Handed h;
            {
                std::unique_lock lock(m_mutex);
                m_wake.wait(lock, [this] { return m_stopped || !m_handed.empty(); });
                if (m_handed.empty()) return;
                h = std::move(m_handed.front());
                m_handed.pop_front();
            }
            try {
                runs.append(std::move(h.runs));
            } catch (const std::exception&) {
                m_runsLost = true;  // no page can be marked right
                going = false;
            }
            if (!going) continue;
            try {
                if (!codec) codec = std::make_unique<Codec>();
                MarkedPage m;
                const PdfFile::PageContent content = PdfFile::writtenPage(h.written);
                m.object = content.object;
                m.as = content.stream;
                m.written = std::move(h.written);  // (the view stays on the same bytes)
                ScannedPage scanned;
                scanned.content = codec->decoded(m.as);
                scanTextObjects(scanned);
                m.first = next;
                m.marked = objectsInStep(scanned, runs, next);
                next += m.marked;
                m.inStep = m.marked == scanned.objects.size() && !scanned.open;
                m.data = codec->encoded(markedContent(scanned, runs, m.first, m.marked), m.as);
                going = m.inStep;
                m_marked.push_back(std::move(m));
            } catch (const std::exception&) {
                going = false;
            }
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Handed> m_handed;
    bool m_stopped = false;
    std::thread m_worker;
    // The thread's own until it is joined: the runs handed over, the pages marked.
    QList<PdfTextRun> m_runs;
    bool m_runsLost = false;
    std::vector<MarkedPage> m_marked;
};

}  // namespace

}  // namespace ordavia

extern "C" Q_DECL_EXPORT void ordavia_add_text_layer(const QByteArray* pdf, const QList<ordavia::PdfTextRun>* runs,
                                                     ordavia::PdfTextResult* result) {
    *result = ordavia::withTextLayer(*pdf, *runs);
}

extern "C" Q_DECL_EXPORT ordavia::PdfTextPages* ordavia_text_layer_pages() { return new ordavia::PagesAsWritten; }
