/*
 * Reads a table file and its memo file into memory and converts text from and to Windows-874. read
 * loads the bytes and finds the memo file; parse checks the header, walks the field list and hands
 * each field of each record to decode, which follows memo pointers through memoText. Sizes and
 * offsets found in the file are tested against its length before they are used. The first fault
 * throws StoreError, so a caller gets a whole table or none. Deleted records are kept with their
 * mark, so row numbers follow the stored order.
 */
#include "admin/tablefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <array>
#include <cmath>

#include "store/storeerror.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::admin {

namespace {

constexpr int kHeaderSize = 32;
constexpr int kFieldSize = 32;
constexpr int kMemoHeaderSize = 512;

// Windows-874 above 0x7F: 0 where the code page defines nothing.
const std::array<char16_t, 128>& highTable() {
    // Built once, on first use, and indexed by the byte minus 0x80. The Thai letters are two
    // straight runs: 0xA1 to 0xDA become U+0E01 to U+0E3A, and 0xDF to 0xFB become U+0E3F to
    // U+0E5B. Entries not set here, such as 0xDB to 0xDE, stay 0 and make fromWindows874 clear its
    // flag.
    static const std::array<char16_t, 128> table = [] {
        std::array<char16_t, 128> t{};
        t[0x80 - 0x80] = 0x20AC;
        t[0x85 - 0x80] = 0x2026;
        const char16_t quotes[] = {0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014};
        for (int i = 0; i < 7; ++i) t[0x91 - 0x80 + i] = quotes[i];
        t[0xA0 - 0x80] = 0x00A0;
        for (int b = 0xA1; b <= 0xDA; ++b) t[b - 0x80] = char16_t(0x0E01 + (b - 0xA1));
        for (int b = 0xDF; b <= 0xFB; ++b) t[b - 0x80] = char16_t(0x0E3F + (b - 0xDF));
        return t;
    }();
    return table;
}

// Does not return, so the code after each test can rely on the test having passed.
[[noreturn]] void fault(const QString& file, const QString& what) {
    throw StoreError(StoreError::Damaged, u"แฟ้ม %1 เสียหาย: %2"_s.arg(file, what));
}

// The name ends at the first zero byte and whatever follows it is ignored; a slot without a zero
// byte is used whole.
QString fieldName(QByteArrayView raw) {
    const qsizetype end = raw.indexOf('\0');
    return QString::fromLatin1(raw.first(end < 0 ? raw.size() : end)).trimmed();
}

// Borrows the bytes, which must outlive it. It stays empty for a table without a memo field;
// decode then never reaches memoText, since only type M leads there.
struct Memo {
    const QByteArray* bytes = nullptr;
    quint32 blockSize = 0;
};

Memo openMemo(const QString& name, const QByteArray* memo) {
    if (!memo) fault(name, u"ไม่มีแฟ้มบันทึกยาว (.Fpt) ของแฟ้มนี้"_s);
    if (memo->size() < kMemoHeaderSize) fault(name, u"แฟ้มบันทึกยาว (.Fpt) สั้นกว่าส่วนหัว"_s);
    // Big-endian, unlike the numbers in the table's header. A zero size would put every block at
    // offset 0.
    const quint32 blockSize = qFromBigEndian<quint16>(memo->constData() + 6);
    if (blockSize == 0) fault(name, u"ขนาดช่องของแฟ้มบันทึกยาว (.Fpt) เป็นศูนย์"_s);
    return {memo, blockSize};
}

// A block number counts from the start of the file, header included. With blocks of 64 bytes,
// block 8 starts at 512, the first byte after the header; its length is read at 516 and its text
// at 520. A smaller number would point into the header and is refused.
QString memoText(const QString& name, const Memo& memo, quint64 block) {
    const QByteArray& m = *memo.bytes;
    const quint64 at = block * memo.blockSize;
    if (at < kMemoHeaderSize || at + 8 > quint64(m.size()))
        fault(name, u"ตำแหน่งบันทึกยาวเลยท้ายแฟ้ม .Fpt (ช่อง %1)"_s.arg(block));
    const quint32 length = qFromBigEndian<quint32>(m.constData() + at + 4);
    // The sum is made in 64 bits, so a huge 32-bit length cannot wrap round and pass the test.
    if (at + 8 + length > quint64(m.size())) fault(name, u"ความยาวบันทึกยาวเลยท้ายแฟ้ม .Fpt (ช่อง %1)"_s.arg(block));
    bool ok = true;
    QString text = fromWindows874(QByteArrayView(m.constData() + at + 8, qsizetype(length)), &ok);
    if (!ok) fault(name, u"บันทึกยาวมีอักษรที่ไม่ใช่รหัส Windows-874 (ช่อง %1)"_s.arg(block));
    return text;
}

// Turns the stored bytes of one field into its value. The row counts from 0, while the messages
// count records from 1.
QVariant decode(const QString& name, const TableFileField& f, QByteArrayView raw, const Memo& memo, int row) {
    auto bad = [&](const QString& what) { fault(name, u"ระเบียน %1 เขตข้อมูล %2: %3"_s.arg(row + 1).arg(f.name, what)); };
    switch (f.type) {
        case 'C': {
            bool ok = true;
            QString text = fromWindows874(raw, &ok);
            if (!ok) bad(u"มีอักษรที่ไม่ใช่รหัส Windows-874"_s);
            return text;
        }
        case 'N':
        case 'F': {
            const QByteArray digits = raw.toByteArray().trimmed();
            if (digits.isEmpty()) return 0.0;
            bool ok = false;
            const double d = digits.toDouble(&ok);
            if (!ok || !std::isfinite(d)) bad(u"ไม่ใช่ตัวเลข"_s);
            return d;
        }
        case 'I':
            if (raw.size() != 4) bad(u"ความกว้างไม่ถูกต้อง"_s);
            return double(qFromLittleEndian<qint32>(raw.data()));
        case 'B': {
            if (raw.size() != 8) bad(u"ความกว้างไม่ถูกต้อง"_s);
            const double d = qFromLittleEndian<double>(raw.data());
            return std::isfinite(d) ? d : 0.0;
        }
        case 'Y':
            if (raw.size() != 8) bad(u"ความกว้างไม่ถูกต้อง"_s);
            // The stored integer counts ten-thousandths: 125000 is 12.5.
            return double(qFromLittleEndian<qint64>(raw.data())) / 10000.0;
        case 'L':
            switch (raw.isEmpty() ? ' ' : raw.at(0)) {
                case 'T':
                case 't':
                case 'Y':
                case 'y':
                    return true;
                case 'F':
                case 'f':
                case 'N':
                case 'n':
                case '?':
                case ' ':
                    return false;
                default:
                    bad(u"ค่าตรรกะไม่ถูกต้อง"_s);
            }
            // Not reached, since each case above returns or throws; the lambda bad is not declared
            // as never returning.
            return false;
        case 'D':
            return QString::fromLatin1(raw);
        case 'M': {
            quint64 block = 0;
            // A pointer is four binary bytes or a run of digits, told apart by the width. Blank
            // digits and 0 both mean that the record has no memo, which gives an empty text
            // without a look at the memo file.
            if (raw.size() == 4) {
                block = qFromLittleEndian<quint32>(raw.data());
            } else {
                const QByteArray digits = raw.toByteArray().trimmed();
                if (!digits.isEmpty()) {
                    bool ok = false;
                    block = digits.toULongLong(&ok);
                    if (!ok) bad(u"ตำแหน่งบันทึกยาวไม่ใช่ตัวเลข"_s);
                }
            }
            if (block == 0) return QString();
            return memoText(name, memo, block);
        }
        default:
            return {};
    }
}

QByteArray readWhole(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw StoreError(StoreError::Damaged, u"อ่านแฟ้ม %1 ไม่ได้"_s.arg(QDir::toNativeSeparators(path)));
    return f.readAll();
}

}  // namespace

// One byte gives one UTF-16 unit, so the result is sized at once, and both branches must write
// their position because the buffer starts uninitialised. An undefined byte becomes U+FFFD and the
// conversion goes on.
QString fromWindows874(QByteArrayView bytes, bool* ok) {
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* d = out.data();
    bool good = true;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) {
            d[i] = QChar(char16_t(b));
            continue;
        }
        const char16_t c = highTable()[b - 0x80];
        if (c == 0) good = false;
        d[i] = QChar(c == 0 ? char16_t(0xFFFD) : c);
    }
    if (ok) *ok = good;
    return out;
}

QByteArray toWindows874(const QString& text, bool* ok) {
    // Filled with "?" beforehand, so a character that is not found needs no write. The unset zeros
    // of the table cannot match, because only characters from 0x80 up are searched. A character
    // made of two UTF-16 units gives two question marks.
    QByteArray out(text.size(), '?');
    bool good = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80) {
            out[i] = char(c);
            continue;
        }
        int found = -1;
        for (int b = 0; b < 128 && found < 0; ++b)
            if (highTable()[b] == c) found = b;
        if (found < 0)
            good = false;
        else
            out[i] = char(0x80 + found);
    }
    if (ok) *ok = good;
    return out;
}

// When the header holds a name twice, the first field answers.
int TableFile::fieldIndex(const QString& name) const {
    for (qsizetype i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].name.compare(name, Qt::CaseInsensitive) == 0) return int(i);
    return -1;
}

TableFile TableFile::read(const QString& path) {
    const QFileInfo info(path);
    const QByteArray table = readWhole(path);
    // The memo file is looked for only when a field needs it (parse asks).
    QByteArray memo;
    // Keeps a missing memo file apart from an empty one. Either is a fault only when the table has
    // a memo field, which parse decides.
    bool haveMemo = false;
    const QString base = info.completeBaseName();
    for (const QString& entry : info.dir().entryList(QDir::Files))
        if (entry.compare(base + u".Fpt"_s, Qt::CaseInsensitive) == 0) {
            memo = readWhole(info.dir().filePath(entry));
            haveMemo = true;
            break;
        }
    return parse(info.fileName(), table, haveMemo ? &memo : nullptr);
}

TableFile TableFile::parse(const QString& name, const QByteArray& table, const QByteArray* memoBytes) {
    TableFile t;
    t.m_name = name;
    const qint64 size = table.size();
    // The shortest possible file is the fixed header and the one byte that ends the field list.
    if (size < kHeaderSize + 1) fault(name, u"แฟ้มสั้นกว่าส่วนหัว"_s);
    const char* p = table.constData();
    // Held in 64 bits so that the record count times the record length, at most 32 and 16 bits,
    // cannot overflow in the size test below.
    const qint64 records = qFromLittleEndian<quint32>(p + 4);
    const qint64 headerLength = qFromLittleEndian<quint16>(p + 8);
    const qint64 recordLength = qFromLittleEndian<quint16>(p + 10);
    if (headerLength > size) fault(name, u"ความยาวส่วนหัวเกินขนาดแฟ้ม"_s);
    qint64 at = kHeaderSize;
    // Starts at 1 for the deleted mark. Fields 10 and 5 wide thus lie at offsets 1 and 11, and the
    // record length must be 16.
    int width = 1;
    bool needsMemo = false;
    for (;;) {
        if (at >= headerLength) fault(name, u"ส่วนหัวไม่มีเครื่องหมายจบรายการเขตข้อมูล"_s);
        if (p[at] == '\r') break;
        if (at + kFieldSize > headerLength) fault(name, u"รายการเขตข้อมูลยาวเกินส่วนหัว"_s);
        TableFileField f;
        f.name = fieldName(QByteArrayView(p + at, 11));
        f.type = char(QChar::toUpper(char16_t(static_cast<unsigned char>(p[at + 11]))));
        f.width = static_cast<unsigned char>(p[at + 16]);
        f.decimals = static_cast<unsigned char>(p[at + 17]);
        f.offset = width;
        if (f.name.isEmpty() || f.width == 0) fault(name, u"เขตข้อมูลที่ %1 ไม่มีชื่อหรือความกว้าง"_s.arg(t.m_fields.size() + 1));
        if (f.type == 'M') needsMemo = true;
        width += f.width;
        t.m_fields << f;
        at += kFieldSize;
    }
    if (t.m_fields.isEmpty()) fault(name, u"ไม่มีเขตข้อมูล"_s);
    // If the two differed, the offsets computed above would cut the fields of each record in the
    // wrong places.
    if (width != recordLength) fault(name, u"ความยาวระเบียนไม่ตรงกับความกว้างของเขตข้อมูล"_s);
    // Bytes left over after the last record are accepted. The test comes before reserve, so a
    // false record count is refused before memory is asked for it.
    if (headerLength + records * recordLength > size) fault(name, u"จำนวนระเบียนเลยท้ายแฟ้ม"_s);
    const Memo memo = needsMemo ? openMemo(name, memoBytes) : Memo{};
    t.m_rows.reserve(records);
    t.m_deleted.reserve(records);
    for (qint64 r = 0; r < records; ++r) {
        const char* rec = p + headerLength + r * recordLength;
        if (rec[0] != ' ' && rec[0] != '*') fault(name, u"ระเบียน %1 มีเครื่องหมายลบที่ไม่รู้จัก"_s.arg(r + 1));
        QVector<QVariant> row;
        row.reserve(t.m_fields.size());
        for (const TableFileField& f : std::as_const(t.m_fields))
            row << decode(name, f, QByteArrayView(rec + f.offset, f.width), memo, int(r));
        t.m_rows << row;
        t.m_deleted << (rec[0] == '*');
    }
    return t;
}

}  // namespace ordavia::admin
