/*
 * Takes apart a finished PDF of the plain form Qt writes, so that single streams can be swapped
 * without a full PDF parser. The constructor starts from the end of the file and finds the table,
 * the trailer, the extent of each object and then the pages; the other members rely on those
 * extents. Replacements are gathered beside the original bytes, and the new file with its new
 * offsets is put together only in written. Apart from this, writtenPage reads the bytes of a
 * single page before any table exists. Input that fails a check throws std::runtime_error.
 */
#include "printing/engine/pdffile.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <optional>
#include <stdexcept>

namespace ordavia {

namespace {

[[noreturn]] void notQtShape(const char* what) { throw std::runtime_error(what); }

bool isSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0'; }

// What ends a name: white space or a delimiter.
bool endsName(char c) {
    return isSpace(c) || c == '/' || c == '[' || c == ']' || c == '<' || c == '>' || c == '(' || c == ')';
}

// Reads the PDF tokens of a short stretch of a file, such as a dictionary of
// Qt's, which holds names, numbers, references and brackets and no strings.
class Tokens {
public:
    // Keeps a view and copies nothing, so the bytes must outlive the reader.
    explicit Tokens(QByteArrayView text) : m_text(text) {}

    qsizetype at() const { return m_at; }
    void skipSpace() {
        while (m_at < m_text.size() && isSpace(m_text[m_at])) ++m_at;
    }
    bool startsWith(QByteArrayView word) {
        // Moves past white space even when the answer is no, so at() may change though no token
        // was read.
        skipSpace();
        return m_text.sliced(m_at).startsWith(word);
    }
    // Compares a prefix only, which suits brackets that touch the next token; name() also checks
    // where the word ends.
    void expect(QByteArrayView word) {
        if (!startsWith(word)) notQtShape("unexpected token");
        m_at += word.size();
    }
    // Whether the next token is the name `name` (read when it is).
    bool name(QByteArrayView name) {
        if (!startsWith(name)) return false;
        const qsizetype end = m_at + name.size();
        // Keeps "/Page" from matching the start of "/Pages".
        if (end < m_text.size() && !endsName(m_text[end])) return false;
        m_at = end;
        return true;
    }
    void expectName(QByteArrayView name) {
        if (!this->name(name)) notQtShape("unexpected name");
    }
    // Any name, as a dictionary's key.
    void skipName() {
        expect("/");
        while (m_at < m_text.size() && !endsName(m_text[m_at])) ++m_at;
    }
    // A non-negative integer, or nullopt (and nothing read) where there is none.
    std::optional<qsizetype> number() {
        skipSpace();
        const char* first = m_text.data() + m_at;
        const char* last = m_text.data() + m_text.size();
        qsizetype value = 0;
        const auto [stop, ec] = std::from_chars(first, last, value);
        // "12.5" is refused as a whole, since the number stops at a character that ends no token.
        if (ec != std::errc() || value < 0 || (stop < last && !endsName(*stop))) return std::nullopt;
        m_at += stop - first;
        return value;
    }
    qsizetype needNumber() {
        const auto n = number();
        if (!n) notQtShape("number expected");
        return *n;
    }
    // "N 0 R", or 0 (and nothing read) where the next token is no number.
    int reference() {
        const qsizetype before = m_at;
        const auto n = number();
        if (!n) return 0;
        // Going back lets a caller try a plain number instead: in "/Length 512 /Filter" the 512 is
        // read, no second number follows, and the 512 is left to be read again. 0 can mean "none"
        // because object 0 is not accepted as a reference.
        if (*n <= 0 || *n > 0x7fffffff || number() != 0 || !name("R")) {
            m_at = before;
            return 0;
        }
        return int(*n);
    }
    int needReference() {
        const int n = reference();
        if (n == 0) notQtShape("reference expected");
        return n;
    }

private:
    QByteArrayView m_text;
    qsizetype m_at = 0;
};

// Where the value of `key` in `dict` starts, or -1 where the key is not there.
qsizetype valueOf(QByteArrayView dict, QByteArrayView key) {
    // Searches the text for the key and passes over a hit that is only the start of a longer name.
    for (qsizetype at = dict.indexOf(key); at >= 0; at = dict.indexOf(key, at + 1)) {
        const qsizetype end = at + key.size();
        if (end < dict.size() && endsName(dict[end])) return end;
    }
    return -1;
}

void appendNumber(QByteArray& out, qsizetype n) {
    // 24 characters hold any 64-bit number with its sign; to_chars writes no closing zero, so the
    // length comes from `stop`.
    char digits[24];
    const auto [stop, ec] = std::to_chars(digits, digits + sizeof digits, n);
    out.append(digits, stop - digits);
}

}  // namespace

PdfFile::PdfFile(const QByteArray& pdf) : m_pdf(pdf) {
    const QByteArrayView file(pdf);
    // The last one counts, as the same word could stand in earlier data. The 9 below is its
    // length.
    const qsizetype tail = file.lastIndexOf("startxref");
    if (tail < 0) notQtShape("no startxref");
    Tokens end(file.sliced(tail + 9));
    m_table = end.needNumber();
    if (m_table <= 0 || m_table >= tail) notQtShape("table out of the file");

    // One section of the table, from object 0, and a trailer that points to
    // no other table.
    Tokens table(file.sliced(m_table, tail - m_table));
    table.expect("xref");
    if (table.needNumber() != 0) notQtShape("table not from object 0");
    const qsizetype count = table.needNumber();
    table.skipSpace();
    // Entries have a fixed width, so entry n is found by arithmetic: with `entries` at 5010,
    // object 3 is read at 5070.
    constexpr qsizetype kEntry = 20;
    const qsizetype entries = m_table + table.at();
    if (count < 2 || entries + count * kEntry > tail) notQtShape("table too short");
    m_objects.resize(count);
    // Entry 0 belongs to no object and is skipped. The others must be in use, of generation 0, and
    // point to a digit before the table.
    for (qsizetype n = 1; n < count; ++n) {
        const QByteArrayView entry = file.sliced(entries + n * kEntry, kEntry);
        Tokens fields(entry);
        const qsizetype at = fields.needNumber();
        if (fields.needNumber() != 0 || !fields.startsWith("n") || at <= 0 || at >= m_table ||
            file[at] < '0' || file[at] > '9')
            notQtShape("not an object in use");
        m_objects[n].at = at;
    }
    const qsizetype afterTable = entries + count * kEntry;
    Tokens trailer(file.sliced(afterTable, tail - afterTable));
    trailer.expect("trailer");
    // Kept as it stands between "trailer" and "startxref", line breaks included, because written()
    // puts it back unchanged. That holds as long as no object is added, removed or renumbered.
    m_trailer = file.sliced(afterTable + trailer.at(), tail - afterTable - trailer.at());
    // A second table would hold objects this one does not list, and encrypted streams could not be
    // swapped for plain data.
    for (const char* key : {"/Prev", "/XRefStm", "/Encrypt"})
        if (valueOf(m_trailer, key) >= 0) notQtShape("more than one table");

    m_order.reserve(count - 1);
    for (int n = 1; n < count; ++n) m_order.append(n);
    // The table gives only starts, so each object is taken to end where the next one in the file
    // begins. With objects 1, 2 and 3 at 15, 400 and 120, the order is 1, 3, 2: object 1 ends at
    // 120, object 3 at 400 and object 2 at the table.
    std::sort(m_order.begin(), m_order.end(), [&](int a, int b) { return m_objects[a].at < m_objects[b].at; });
    for (qsizetype i = 0; i < m_order.size(); ++i) {
        Place& place = m_objects[m_order[i]];
        place.end = i + 1 < m_order.size() ? m_objects[m_order[i + 1]].at : m_table;
        Tokens head(file.sliced(place.at, place.end - place.at));
        // Two entries with the same offset leave one object empty, which fails here too.
        if (head.needNumber() != m_order[i] || head.needNumber() != 0) notQtShape("object not where the table says");
        head.expect("obj");
    }

    // A missing key gives 0, which object() refuses, so neither step needs a check of its own.
    const int catalog = reference(m_trailer, "/Root");
    const int tree = reference(object(catalog), "/Pages");
    const QByteArrayView node = object(tree);
    const qsizetype kids = valueOf(node, "/Kids");
    if (kids < 0) notQtShape("no pages");
    Tokens list(node.sliced(kids));
    list.expect("[");
    // The closing bracket is no reference and ends the loop. Only a flat tree is accepted: a kid
    // that is itself a "/Pages" node is refused.
    while (const int page = list.reference()) {
        const QByteArrayView dict = object(page);
        const qsizetype type = valueOf(dict, "/Type");
        if (type < 0 || !Tokens(dict.sliced(type)).name("/Page")) notQtShape("a kid that is no page");
        m_pages.append(page);
    }
    list.expect("]");
}

// Gives the bytes between "obj" and "endobj" as a view into m_pdf, not a copy.
QByteArrayView PdfFile::object(int n) const {
    if (n <= 0 || n >= m_objects.size()) notQtShape("no such object");
    const Place& place = m_objects[n];
    const QByteArrayView whole = QByteArrayView(m_pdf).sliced(place.at, place.end - place.at);
    const qsizetype start = whole.indexOf("obj") + 3;
    // Searched from the back, because stream data may itself contain "endobj".
    const qsizetype stop = whole.lastIndexOf("endobj");
    if (stop < start) notQtShape("object without endobj");
    return whole.sliced(start, stop - start);
}

// A missing key gives 0, but a key whose value is no reference throws.
int PdfFile::reference(QByteArrayView dict, QByteArrayView key) {
    const qsizetype value = valueOf(dict, key);
    if (value < 0) return 0;
    return Tokens(dict.sliced(value)).needReference();
}

// Drops the names and keeps the order: "<< /F1 5 0 R /F2 9 0 R >>" gives 5 and 9. The value must
// be a dictionary written in place; a missing key gives an empty list.
QList<int> PdfFile::references(QByteArrayView dict, QByteArrayView key) {
    QList<int> found;
    const qsizetype value = valueOf(dict, key);
    if (value < 0) return found;
    Tokens entries(dict.sliced(value));
    entries.expect("<<");
    while (!entries.startsWith(">>")) {
        entries.skipName();
        found.append(entries.needReference());
    }
    return found;
}

// Reads a stream's dictionary and data. `lengthOf` finds a length held in another object, which
// the two callers do differently: one by the table, the other by searching the bytes.
template <typename LengthOf>
PdfFile::StreamPlace PdfFile::streamIn(QByteArrayView body, const LengthOf& lengthOf) {
    Tokens dict(body);
    dict.expect("<<");
    StreamPlace place;
    std::optional<qsizetype> length;
    while (!dict.startsWith(">>")) {
        if (dict.name("/Length")) {
            place.lengthObject = dict.reference();
            length = place.lengthObject == 0 ? dict.needNumber() : lengthOf(place.lengthObject);
        } else if (dict.name("/Filter")) {
            dict.expectName("/FlateDecode");
            place.stream.deflated = true;
        } else {
            // replaceStream writes the dictionary anew with only the length and the filter, so
            // another key would be lost.
            notQtShape("a stream with other keys");
        }
    }
    dict.expect(">>");
    dict.expect("stream");
    // Exactly one line end is skipped; a further line break already belongs to the data.
    qsizetype start = dict.at();
    if (body.sliced(start).startsWith("\r\n"))
        start += 2;
    else if (body.sliced(start).startsWith("\n"))
        start += 1;
    else
        notQtShape("stream without its end of line");
    if (!length || start + *length > body.size()) notQtShape("stream without its length");
    // Proves the length: with a wrong one, "endstream" would not follow the data.
    Tokens after(body.sliced(start + *length));
    after.expect("endstream");
    place.stream.data = body.sliced(start, *length);
    return place;
}

PdfFile::StreamPlace PdfFile::streamPlace(int n) const {
    return streamIn(object(n), [this](int length) { return Tokens(object(length)).needNumber(); });
}

// Expects the page object first, its content stream after it and an indirect length after that,
// and finds them by their opening lines.
PdfFile::PageContent PdfFile::writtenPage(QByteArrayView written) {
    Tokens head(written);
    head.needNumber();
    if (head.needNumber() != 0) notQtShape("no page object");
    head.expect("obj");
    const qsizetype pageEnd = written.indexOf("endobj", head.at());
    if (pageEnd < 0) notQtShape("page without endobj");
    const QByteArrayView page = written.sliced(head.at(), pageEnd - head.at());
    const qsizetype type = valueOf(page, "/Type");
    if (type < 0 || !Tokens(page.sliced(type)).name("/Page")) notQtShape("not a page");
    const int contents = reference(page, "/Contents");
    if (!contents) notQtShape("a page without contents");
    // The objects are written each from a line of its own; the length's
    // object comes after the stream, whose data may hold anything.
    auto objectLine = [](int n) {
        // The leading line break keeps object 5 from being found inside "15 0 obj".
        QByteArray line("\n");
        appendNumber(line, n);
        line += " 0 obj";
        return line;
    };
    const QByteArray stream = objectLine(contents);
    const qsizetype at = written.indexOf(stream, pageEnd);
    if (at < 0) notQtShape("no content stream");
    const QByteArrayView body = written.sliced(at + stream.size());
    const StreamPlace place = streamIn(body, [&](int length) {
        const QByteArray line = objectLine(length);
        const qsizetype held = written.lastIndexOf(line);
        // Also catches -1, when the line is not found at all.
        if (held < at) notQtShape("no length");
        return Tokens(written.sliced(held + line.size())).needNumber();
    });
    return PageContent{contents, place.stream};
}

PdfFile::Stream PdfFile::stream(int n) const { return streamPlace(n).stream; }

// The filter is carried over, so `data` must already be deflated when the old stream was. The
// place is read from the original file, so a second call for the same object takes the place of
// the first.
void PdfFile::replaceStream(int n, QByteArray data) {
    const StreamPlace place = streamPlace(n);
    QByteArray written;
    written.reserve(data.size() + 96);
    appendNumber(written, n);
    written += " 0 obj\n<<\n/Length ";
    if (place.lengthObject) {
        appendNumber(written, place.lengthObject);
        written += " 0 R";
        // The length's object has to change with the stream: 1200 new bytes with length object 8
        // give "8 0 obj", "1200", "endobj".
        QByteArray length;
        appendNumber(length, place.lengthObject);
        length += " 0 obj\n";
        appendNumber(length, data.size());
        length += "\nendobj\n";
        m_replaced.insert(place.lengthObject, length);
    } else {
        appendNumber(written, data.size());
    }
    if (place.stream.deflated) written += "\n/Filter /FlateDecode";
    written += "\n>>\nstream\n";
    written += data;
    written += "\nendstream\nendobj\n";
    m_replaced.insert(n, written);
}

QByteArray PdfFile::written() const {
    QByteArray out;
    qsizetype grown = 0;
    for (auto it = m_replaced.cbegin(); it != m_replaced.cend(); ++it) grown += it.value().size();
    out.reserve(m_pdf.size() + grown + m_objects.size() * 20 + 64);
    // The file's head, up to the first object, is copied as it is.
    out.append(m_pdf.constData(), m_objects[m_order.first()].at);
    QList<qsizetype> offsets(m_objects.size());
    qsizetype copied = -1;  // the start of the objects being copied unchanged, not yet in `out`
    qsizetype copyEnd = 0;
    for (const int n : std::as_const(m_order)) {
        const Place& place = m_objects[n];
        const auto replaced = m_replaced.constFind(n);
        if (replaced == m_replaced.cend()) {
            if (copied < 0) copied = place.at;
            // The bytes of the waiting run are not in `out` yet, so the offset is worked out: with
            // 500 bytes written and a run that starts at 620, an object at 700 will stand at 580.
            offsets[n] = out.size() + (place.at - copied);
            copyEnd = place.end;
            continue;
        }
        // The waiting run must go out before the replacement, or the order and the offsets no
        // longer agree.
        if (copied >= 0) out.append(m_pdf.constData() + copied, copyEnd - copied);
        copied = -1;
        offsets[n] = out.size();
        out += *replaced;
    }
    // Writes the run that reaches up to the old table, if the last object was not replaced.
    if (copied >= 0) out.append(m_pdf.constData() + copied, copyEnd - copied);

    const qsizetype table = out.size();
    out += "xref\n0 ";
    appendNumber(out, m_objects.size());
    out += "\n0000000000 65535 f \n";
    for (qsizetype n = 1; n < m_objects.size(); ++n) {
        char entry[24];
        std::snprintf(entry, sizeof entry, "%010lld 00000 n \n", static_cast<long long>(offsets[n]));
        // 10 digits, 5 digits, the letter, two spaces between them and a space with a line break
        // make the 20 bytes that the constructor counts on.
        out.append(entry, 20);
    }
    out += "trailer";
    out += m_trailer;
    out += "startxref\n";
    appendNumber(out, table);
    out += "\n%%EOF\n";
    return out;
}

}  // namespace ordavia
