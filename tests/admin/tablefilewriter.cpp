/*
 * Builds table files byte by byte in memory and writes them out as the backup folder of a chosen
 * program version, given as a whole number such as 605 for 6.05. `writeBackup` asks `layoutOf` for
 * each table's fields, `tableFileImage` turns fields and records into the table bytes and, where
 * there is a memo field, the memo bytes, and `writeImage` puts both on disk. Older layouts are
 * lists of names whose types and widths mostly come from the present schema, so a schema change
 * also alters those files.
 */
#include "tablefilewriter.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

#include "admin/tablefile.h"
#include "store/schema.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;

namespace {

// Both ends are included: "get", 1, 6 gives get1 to get6.
QStringList numbered(const QString& base, int from, int to) {
    QStringList out;
    for (int i = from; i <= to; ++i) out << base + QString::number(i);
    return out;
}

TfField fromSchema(const Field& f) {
    switch (f.type) {
        case FieldType::Text:
            return {f.name, 'C', f.width, 0};
        case FieldType::Memo:
            // The record holds only a four-byte block number for a memo; the text itself goes to
            // the memo file.
            return {f.name, 'M', 4, 0};
        case FieldType::Number:
            return {f.name, 'N', f.width, f.decimals};
        case FieldType::Logical:
            return {f.name, 'L', 1, 0};
    }
    return {};
}

// Keeps the order of `names`, not that of the schema, and that order fixes where each field lies
// in the record.
QList<TfField> only(const QString& table, const QStringList& names) {
    QList<TfField> out;
    const TableDef& def = tableDef(table);
    for (const QString& n : names) out << fromSchema(def.field(n));
    return out;
}

QStringList oldFields(const QString& table, int version) {
    QStringList f{u"get"_s};
    if (table == u"teach"_s) {
        // Version 603 has only `get`, 604 adds get1 to get6, and 605 get1 to get8.
        if (version >= 604) f << numbered(u"get"_s, 1, version >= 605 ? 8 : 6);
        f << u"no_teach"_s << u"sex"_s << u"presex"_s << u"name"_s << u"surname"_s;
        if (version >= 605) f << u"n_part"_s << u"n_color"_s << u"n_pruksa"_s << u"n_room"_s << u"sumte"_s;
        return f << u"note_te"_s << slotFieldNames(u'T');
    }
    if (table == u"stud"_s) {
        if (version >= 604) f << numbered(u"get"_s, 1, version >= 605 ? 8 : 6);
        f << u"group"_s << u"orderstud"_s << u"name_stud"_s << u"ruse"_s;
        if (version >= 605) f << u"n_part"_s << u"n_color"_s << u"n_room"_s << u"n_pruksa"_s << u"sumst"_s;
        return f << u"note_st"_s << slotFieldNames(u'S');
    }
    if (table == u"room"_s)
        return QStringList{u"get"_s, u"no_room"_s, u"name_room"_s, u"note_ro"_s} << slotFieldNames(u'R');
    if (table == u"subj"_s)
        return version >= 605 ? QStringList{u"subject"_s, u"namesubj"_s, u"subjtan"_s, u"notesubj"_s}
                              : QStringList{u"subject"_s, u"subjtan"_s};
    // address
    QStringList a{u"sangkad1"_s, u"sangkad2"_s, u"sangkad3"_s, u"coderr"_s,    u"place"_s,
                  u"amper"_s,    u"jungwat"_s,  u"post"_s,     u"telschool"_s, u"idschool"_s};
    a << numbered(u"admin"_s, 1, 6) << u"bakrestore"_s << u"picture1"_s << u"picture2"_s << u"p_te1"_s << u"p_st1"_s
      << u"p_ro1"_s << u"p_sumte1"_s << u"p_sumst1"_s << u"p_sumro1"_s << u"p_legte1"_s << u"p_legst1"_s
      << u"p_legro1"_s;
    if (version >= 604) a << u"imagepp1"_s;
    if (version >= 605) a << u"p_te11"_s << u"p_st11"_s;
    return a;
}

// These overwrite bytes in place, so the array must already reach past `at` by the size of the
// number. The table file takes its numbers low byte first, the memo file high byte first.
void put32le(QByteArray& b, qsizetype at, quint32 v) { qToLittleEndian(v, b.data() + at); }
void put16le(QByteArray& b, qsizetype at, quint16 v) { qToLittleEndian(v, b.data() + at); }
void put32be(QByteArray& b, qsizetype at, quint32 v) { qToBigEndian(v, b.data() + at); }

}  // namespace

TableFileImage tableFileImage(const QList<TfField>& fields, const QList<TfRecord>& records, int blockSize) {
    TableFileImage img;
    // Starts at 1 for the deleted flag that stands before the fields of each record; `offset`
    // below starts at 1 for the same reason.
    int recordLength = 1;
    bool memo = false;
    for (const TfField& f : fields) {
        recordLength += f.width;
        memo = memo || f.type == 'M';
    }
    // The fixed part, 32 bytes for each field, the closing '\r' and 263 bytes left at zero: two
    // fields give 32 + 64 + 1 + 263 = 360, which is where the first record begins.
    const int headerLength = 32 + 32 * int(fields.size()) + 1 + 263;
    QByteArray& d = img.dbf;
    d = QByteArray(headerLength, '\0');
    d[0] = char(0x30);
    d[1] = char(124);
    d[2] = 12;
    d[3] = 27;
    put32le(d, 4, quint32(records.size()));
    put16le(d, 8, quint16(headerLength));
    put16le(d, 10, quint16(recordLength));
    int offset = 1;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const TfField& f = fields[i];
        const qsizetype at = 32 + 32 * i;
        // At most 10 bytes, so that the 11-byte name slot still ends in a zero.
        const QByteArray name = f.name.toLatin1().left(10);
        for (qsizetype k = 0; k < name.size(); ++k) d[at + k] = name[k];
        d[at + 11] = f.type;
        put32le(d, at + 12, quint32(offset));
        d[at + 16] = char(f.width);
        d[at + 17] = char(f.decimals);
        offset += f.width;
    }
    d[32 + 32 * fields.size()] = '\r';
    // The memo file begins with a 512-byte header. `blockSize` must divide 512, because block
    // numbers are counted from the start of the file and the first text goes right behind the
    // header.
    if (memo) {
        img.fpt = QByteArray(512, '\0');
        put16le(img.fpt, 4, 0);
        qToBigEndian(quint16(blockSize), img.fpt.data() + 6);
    }
    for (const TfRecord& r : records) {
        QByteArray rec(1, r.deleted ? '*' : ' ');
        // Each cell must come out exactly as wide as its field, or the cells and records after it
        // shift against the offsets in the header.
        for (const TfField& f : fields) {
            const QVariant v = r.values.value(f.name);
            QByteArray cell;
            switch (f.type) {
                case 'N':
                    // The padding does not cut, so a number must fit its width: 6.05 in a field of
                    // 5 with 2 decimals becomes " 6.05".
                    cell = v.isValid() ? QByteArray::number(v.toDouble(), 'f', f.decimals).rightJustified(f.width, ' ')
                                       : QByteArray(f.width, ' ');
                    break;
                case 'L':
                    cell = v.isValid() ? QByteArray(v.toBool() ? "T" : "F") : QByteArray(" ");
                    break;
                case 'M': {
                    // Four zero bytes stand for no memo, and an empty text keeps them and adds
                    // nothing to the memo file.
                    cell = QByteArray(4, '\0');
                    const QByteArray text = admin::toWindows874(v.toString());
                    if (!text.isEmpty()) {
                        // The memo bytes are a whole number of blocks here, so the division is
                        // exact: with blocks of 64 the first text gets block 512 / 64 = 8.
                        const quint32 block = quint32(img.fpt.size() / blockSize);
                        put32le(cell, 0, block);
                        QByteArray head(8, '\0');
                        put32be(head, 0, 1);
                        put32be(head, 4, quint32(text.size()));
                        QByteArray body = head + text;
                        // Fills up to the next block edge. A text of 100 bytes makes a body of
                        // 108; with blocks of 64 it gets 20 more and takes two blocks. The outer
                        // remainder keeps a body that ends on the edge from gaining an empty
                        // block.
                        body.append(QByteArray((blockSize - body.size() % blockSize) % blockSize, '\0'));
                        img.fpt += body;
                    }
                    break;
                }
                default:
                    // Cut and padded after the conversion, so the width counts encoded bytes.
                    cell = admin::toWindows874(v.toString()).left(f.width).leftJustified(f.width, ' ');
            }
            rec += cell;
        }
        d += rec;
    }
    d += char(0x1A);
    // Known only now that all texts are in: the number of the next free block.
    if (memo) put32be(img.fpt, 0, quint32(img.fpt.size() / blockSize));
    return img;
}

void writeImage(const QString& dbfPath, const TableFileImage& image) {
    QFile dbf(dbfPath);
    if (!dbf.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(dbfPath));
    dbf.write(image.dbf);
    if (image.fpt.isEmpty()) return;
    QString fpt = dbfPath;
    // Replaces the last three characters, so the path must end in a three-letter extension:
    // "stud.Dbf" gives "stud.Fpt".
    fpt.replace(fpt.size() - 3, 3, u"Fpt"_s);
    QFile memo(fpt);
    if (!memo.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(fpt));
    memo.write(image.fpt);
}

QList<TfField> layoutOf(const QString& table, int version) {
    // The tables changed at different versions: teach, stud and subj have old layouts up to 605,
    // room only at 603, and address up to 607.
    const bool old = (version <= 605 && (table == u"teach"_s || table == u"stud"_s || table == u"subj"_s ||
                                         (table == u"room"_s && version == 603))) ||
                     (version <= 607 && table == u"address"_s);
    // `writeBackup` patches the version digits by position and relies on this layout: `version`
    // comes first, and the widths with the deleted flag make 1 + 5 + 13 + 1 + 4 = 24 bytes.
    if (table == u"open_kv"_s)
        return {{u"version"_s, 'N', 5, 2},
                {u"password"_s, 'C', 13, 0},
                {u"term"_s, 'C', 1, 0},
                {u"education"_s, 'C', 4, 0}};
    if (table == u"login"_s) {
        QList<TfField> l;
        for (const Field& f : tableDef(u"login"_s).fields)
            l << (f.name == u"cpassword"_s ? TfField{f.name, 'C', 10, 0} : fromSchema(f));
        return l;
    }
    if (!old) {
        QList<TfField> all;
        for (const Field& f : tableDef(table).fields)
            if (f.name != u"school"_s) all << fromSchema(f);
        return all;
    }
    // Only address gets here with 606 or 607: it takes the 605 list and adds the fields below.
    QList<TfField> fields = only(table, version >= 606 ? oldFields(table, 605) : oldFields(table, version));
    if (table == u"address"_s) {
        if (version >= 606) {
            fields << only(u"address"_s, {u"p_a4te"_s, u"p_a4st"_s, u"p_a4ro"_s});
            for (const auto* family : {"p_sumte2_", "p_sumte3_", "p_sumst2_"}) {
                const QString f = QString::fromLatin1(family);
                fields << only(u"address"_s,
                               {f + u"2"_s, f + u"4"_s, f + u"5"_s, f + u"6"_s, f + u"7"_s, f + u"8"_s, f + u"9"_s});
            }
            fields << only(u"address"_s, {u"p_subj_2"_s, u"p_subj_4"_s, u"p_subj_5"_s, u"p_subj_6"_s, u"p_subj_7"_s,
                                          u"p_subj_8"_s, u"p_subj_9"_s});
            fields << TfField{u"p_subj_10"_s, 'N', 2, 0};
        }
        for (TfField& f : fields) {
            if (version <= 604 && f.name == u"p_te1"_s) f.width = 17;
            if (version <= 604 && f.name == u"p_st1"_s) f.width = 18;
        }
    }
    return fields;
}

void writeBackup(const QString& folder, int version, const QMap<QString, QList<TfRecord>>& rows,
                 const QString& versionText) {
    QDir().mkpath(folder);
    // "*" asks for the digits of `version` itself, so 605 gives "6.05"; other text is written as
    // given. `folder` must end in a separator, since file names are joined straight onto it.
    const QString v = versionText == u"*"_s ? QString::number(version / 100.0, 'f', 2) : versionText;
    QList<TfField> kv = layoutOf(u"open_kv"_s, version);
    TableFileImage openKv = tableFileImage(kv, {TfRecord{{{u"password"_s, u"old"_s}, {u"term"_s, u"2"_s}}, false}});
    // The version's digits as written, blank included.
    const qsizetype at = openKv.dbf.size() - 1 - 24;  // the one record, before the end mark
    // Laid over the finished record, because the number cell could not hold a blank or odd text as
    // written.
    const QByteArray digits = v.toLatin1().rightJustified(5, ' ').left(5);
    for (int i = 0; i < 5; ++i) openKv.dbf[at + 1 + i] = digits[i];
    writeImage(folder + u"Open_kv.Dbf"_s, openKv);
    for (const auto* t : {"teach", "stud", "room", "subj", "login", "period", "option", "address"}) {
        const QString table = QString::fromLatin1(t);
        // At 603 the login table is written only when the caller gives rows for it.
        if (table == u"login"_s && version == 603 && !rows.contains(table)) continue;
        // A table missing from `rows` gets one record without values, while one given as an empty
        // list gets none.
        QList<TfRecord> records = rows.value(table, {TfRecord{}});
        writeImage(folder + table + u".Dbf"_s, tableFileImage(layoutOf(table, version), records));
        // Opening for writing is enough to leave empty companion files beside teach, stud, room,
        // subj and login.
        for (const auto* ext : {".Cdx", ".Tbk"})
            if (table != u"period"_s && table != u"option"_s && table != u"address"_s) {
                QFile other(folder + table + QString::fromLatin1(ext));
                other.open(QIODevice::WriteOnly);
            }
    }
}
