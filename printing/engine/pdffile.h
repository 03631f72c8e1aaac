#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>

namespace ordavia {

// A PDF file in the shape Qt's writer gives it, read and written again in
// one pass, without a general PDF parser: one table of objects at the end,
// each object "N 0 obj … endobj" at the offset the table gives, the page
// tree one level deep, a stream's length given in its dictionary or by an
// object of its own. Streams may be replaced; every other object is written
// back byte for byte, and the table of objects made anew. A file not in that
// shape throws std::runtime_error, from the constructor or from the call
// that finds it, so that the caller can keep the file as it was.
class PdfFile {
public:
    // Reads the table of objects and the page tree of `pdf`, which must
    // outlive this.
    explicit PdfFile(const QByteArray& pdf);

    // The page objects, in order.
    const QList<int>& pages() const { return m_pages; }
    // What object `n` holds between "obj" and "endobj" (of a stream, its
    // dictionary and data).
    QByteArrayView object(int n) const;
    // The object that `key` of the dictionary `dict` refers to; 0 when the
    // dictionary has no such key.
    static int reference(QByteArrayView dict, QByteArrayView key);
    // The objects the dictionary held by `key` of `dict` refers to, as a
    // page's resources name their fonts; none when there is no such key.
    static QList<int> references(QByteArrayView dict, QByteArrayView key);

    // A stream's data as the file holds it: deflated (/FlateDecode) or as is.
    struct Stream {
        QByteArrayView data;
        bool deflated = false;
    };
    // Stream object `n`, which may have no other keys than /Length and /Filter.
    Stream stream(int n) const;

    // What the writer writes at the end of each page but the last, all at
    // once: the page object first, and last its content stream and the
    // object holding that stream's length. The page's content stream, its
    // data a view into `written`; throws where those bytes are not so made.
    struct PageContent {
        int object = 0;
        Stream stream;
    };
    static PageContent writtenPage(QByteArrayView written);
    // Stream object `n` written with `data` in place of its own, its length
    // (and the object that holds it) set to match.
    void replaceStream(int n, QByteArray data);

    // The file with the replaced streams.
    QByteArray written() const;

private:
    struct Place {
        qsizetype at = 0;   // where "N 0 obj" starts
        qsizetype end = 0;  // where the next object or the table starts
    };
    struct StreamPlace {
        Stream stream;
        int lengthObject = 0;  // the object holding /Length; 0 when given in the dictionary
    };
    StreamPlace streamPlace(int n) const;
    // The stream object whose text after "obj" is `body`, the length held
    // by an object of its own read through `lengthOf`.
    template <typename LengthOf>
    static StreamPlace streamIn(QByteArrayView body, const LengthOf& lengthOf);

    const QByteArray& m_pdf;
    QList<Place> m_objects;  // by object number; 0 is the free entry
    QList<int> m_order;      // the object numbers as they stand in the file
    QList<int> m_pages;
    qsizetype m_table = 0;   // where "xref" starts
    QByteArrayView m_trailer;  // from "trailer" to "startxref"
    QHash<int, QByteArray> m_replaced;  // whole objects written anew
};

}  // namespace ordavia
