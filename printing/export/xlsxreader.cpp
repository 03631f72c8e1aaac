/*
 * Reads an .xlsx file whole into memory, indexes the members of its zip container and turns the
 * cells of sheet1.xml into rows of values. readXlsx builds the ZipArchive first, then loads the
 * shared strings, because a cell of type "s" holds only an index into them, and then streams
 * through the worksheet. Members are unpacked only when read() asks for them. The failures it
 * detects leave through fail() as a StoreError that names the file.
 */
#include "printing/export/xlsxreader.h"

#include <zlib.h>

#include <QDir>
#include <QFile>
#include <QHash>
#include <QXmlStreamReader>

#include "store/storeerror.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia {

namespace {

// Marked noreturn because read() ends in a call to it without returning a value.
[[noreturn]] void fail(const QString& file, const QString& why) {
    throw StoreError(StoreError::InputOutput, u"อ่านแฟ้ม %1 ไม่ได้: %2"_s.arg(QDir::toNativeSeparators(file), why));
}

// The uchar casts keep bytes above 0x7F from being sign-extended: the bytes 34 12 give 0x1234.
// There is no range check here, so callers first make sure that the fixed header lies inside the
// data.
quint32 le16(const QByteArray& b, qsizetype at) { return quint32(uchar(b[at])) | quint32(uchar(b[at + 1])) << 8; }

quint32 le32(const QByteArray& b, qsizetype at) { return le16(b, at) | le16(b, at + 2) << 16; }

// Negative window bits make zlib expect a bare deflate stream without the zlib header, which is
// how zip stores it. The output buffer has exactly the size given by the directory, and one
// Z_FINISH call must reach the stream's end and fill it, so data that unpacks to more or less is
// refused.
QByteArray inflateRaw(const QByteArray& packed, qsizetype size, const QString& file) {
    QByteArray out(size, Qt::Uninitialized);
    z_stream z{};
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK) fail(file, u"zlib"_s);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.constData()));
    z.avail_in = uInt(packed.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    const int rc = inflate(&z, Z_FINISH);
    inflateEnd(&z);
    if (rc != Z_STREAM_END || z.total_out != uLong(size)) fail(file, u"ข้อมูลที่บีบอัดเสีย"_s);
    return out;
}

// The members of a zip container by name, unpacked on demand.
class ZipArchive {
public:
    explicit ZipArchive(const QString& file) : m_file(file) {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly)) fail(file, f.errorString());
        m_bytes = f.readAll();
        // The end record stands at the tail of a zip, followed at most by a comment, so the search
        // runs backwards. Its fixed part is 22 bytes; the check lets the entry count and directory
        // offset be read below.
        const qsizetype end = m_bytes.lastIndexOf(QByteArrayView("PK\x05\x06", 4));
        if (end < 0 || end + 22 > m_bytes.size()) fail(file, u"ไม่ใช่แฟ้ม zip"_s);
        const quint32 entries = le16(m_bytes, end + 10);
        qsizetype at = le32(m_bytes, end + 16);
        for (quint32 i = 0; i < entries; ++i) {
            if (at + 46 > m_bytes.size() || le32(m_bytes, at) != 0x02014b50) fail(file, u"สารบัญ zip เสีย"_s);
            Entry e;
            // Sizes come from the directory and not from the local header, where a zip written as
            // a stream may leave them zero.
            e.method = le16(m_bytes, at + 10);
            e.packed = le32(m_bytes, at + 20);
            e.size = le32(m_bytes, at + 24);
            e.local = le32(m_bytes, at + 42);
            const quint32 nameLength = le16(m_bytes, at + 28);
            const QString name = QString::fromUtf8(m_bytes.mid(at + 46, nameLength));
            // A name that occurs twice keeps the later entry.
            m_entries.insert(name, e);
            // An entry is 46 fixed bytes followed by its name, extra field and comment, so all
            // three lengths are needed to reach the next one.
            at += 46 + nameLength + le16(m_bytes, at + 30) + le16(m_bytes, at + 32);
        }
    }

    bool has(const QString& name) const { return m_entries.contains(name); }

    QByteArray read(const QString& name) const {
        const auto it = m_entries.constFind(name);
        if (it == m_entries.constEnd()) fail(m_file, u"ไม่มี %1"_s.arg(name));
        const Entry& e = *it;
        if (e.local + 30 > quint64(m_bytes.size()) || le32(m_bytes, e.local) != 0x04034b50)
            fail(m_file, u"ส่วน %1 เสีย"_s.arg(name));
        // The local header repeats the name and has its own extra field, whose length can differ
        // from the directory's, so both are read again here. With a header at 0, a 19-byte name
        // and no extra field, the data starts at 30 + 19 = 49.
        const qsizetype data = e.local + 30 + le16(m_bytes, e.local + 26) + le16(m_bytes, e.local + 28);
        if (data + qsizetype(e.packed) > m_bytes.size()) fail(m_file, u"ส่วน %1 ขาด"_s.arg(name));
        const QByteArray packed = m_bytes.mid(data, e.packed);
        if (e.method == 0) return packed;
        if (e.method == 8) return inflateRaw(packed, e.size, m_file);
        fail(m_file, u"วิธีบีบอัด %1 ไม่รู้จัก"_s.arg(e.method));
    }

private:
    struct Entry {
        quint32 method = 0;
        quint32 packed = 0;
        quint32 size = 0;
        quint32 local = 0;
    };
    QString m_file;
    QByteArray m_bytes;
    QHash<QString, Entry> m_entries;
};

// The text of an <si> or <is> element: every <t> text in it, rich runs included.
QString stringItem(QXmlStreamReader& x) {
    // Remembering the opening element's name lets one loop serve both <si> and <is>. It stops on
    // that element's end tag, so the caller reads on from there.
    const QString end = x.name().toString();
    QString text;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == u"t")
            text += x.readElementText();
        else if (x.isEndElement() && x.name() == end)
            break;
    }
    return text;
}

QStringList sharedStrings(const ZipArchive& zip) {
    QStringList out;
    // A workbook without shared strings is valid and gives an empty list; a cell that still refers
    // to one then fails the index check in readXlsx.
    if (!zip.has(u"xl/sharedStrings.xml"_s)) return out;
    QXmlStreamReader x(zip.read(u"xl/sharedStrings.xml"_s));
    while (!x.atEnd())
        if (x.readNext() == QXmlStreamReader::StartElement && x.name() == u"si") out << stringItem(x);
    return out;
}

// "C12" -> column 2 (0-based), row 11 (0-based).
bool cellPlace(QStringView ref, int& row, int& col) {
    // The letters count in base 26 with A as 1: "AB" gives 1 * 26 + 2 = 28, and the decrement
    // below makes it column 27. Without letters the column ends at -1, and row "0" also gives -1,
    // so both are refused.
    col = 0;
    qsizetype i = 0;
    while (i < ref.size() && ref[i] >= u'A' && ref[i] <= u'Z') col = col * 26 + (ref[i++].unicode() - u'A' + 1);
    bool ok = false;
    row = ref.mid(i).toInt(&ok) - 1;
    --col;
    return ok && row >= 0 && col >= 0;
}

}  // namespace

QList<QVariantList> readXlsx(const QString& file) {
    const ZipArchive zip(file);
    const QStringList strings = sharedStrings(zip);
    QList<QVariantList> rows;
    QXmlStreamReader x(zip.read(u"xl/worksheets/sheet1.xml"_s));
    while (!x.atEnd()) {
        if (x.readNext() != QXmlStreamReader::StartElement || x.name() != u"c") continue;
        int row = 0;
        int col = 0;
        if (!cellPlace(x.attributes().value(u"r"_s), row, col)) fail(file, u"ตำแหน่งช่องเสีย"_s);
        // The type is taken now because the attributes belong to the current start element and are
        // gone once the reader moves on.
        const QString type = x.attributes().value(u"t"_s).toString();
        QVariant value;
        // Runs to the end of this <c>. Other children, such as a formula's <f>, are passed over,
        // and a cell with neither <v> nor <is> keeps an invalid value.
        while (!x.atEnd()) {
            x.readNext();
            if (x.isEndElement() && x.name() == u"c") break;
            if (!x.isStartElement()) continue;
            if (x.name() == u"is") {
                value = stringItem(x);
            } else if (x.name() == u"v") {
                const QString v = x.readElementText();
                if (type == u"s") {
                    const int index = v.toInt();
                    if (index < 0 || index >= strings.size()) fail(file, u"ข้อความที่ %1 ไม่มี"_s.arg(index));
                    value = strings[index];
                } else if (type == u"b") {
                    value = v == u"1";
                } else if (type == u"str" || type == u"inlineStr") {
                    value = v;
                } else {
                    value = v.toDouble();
                }
            }
        }
        while (rows.size() <= row) rows << QVariantList();
        // The reference is taken only after rows has grown, since appending can move its elements.
        // Gaps are filled on the way: C12 as the only cell gives 12 rows, eleven of them empty and
        // the last with three cells.
        QVariantList& cells = rows[row];
        while (cells.size() <= col) cells << QVariant();
        cells[col] = value;
    }
    // Malformed XML also ends the loop above, so without this check a damaged sheet would come
    // back as a shorter one.
    if (x.hasError()) fail(file, x.errorString());
    return rows;
}

}  // namespace ordavia
