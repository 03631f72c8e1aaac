#include "store/text.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace ordavia {

QString fit(const QString& text, int width) {
    if (text.size() >= width) return text.left(width);
    return text + blanks(width - int(text.size()));
}

QString fitRight(const QString& text, int width) {
    if (text.size() >= width) return text.right(width);
    return blanks(width - int(text.size())) + text;
}

namespace {
// Four blanks of UTF-16 as one word, read with memcpy from any place.
constexpr quint64 fourBlanks = 0x0020002000200020ULL;
}  // namespace

QStringView rtrimView(const QString& text) {
    // Eight and four blanks at a time first: a padded field ends in a long run of them.
    const QChar* p = text.constData();
    qsizetype end = text.size();
    for (quint64 words[2]; end >= 8; end -= 8) {
        std::memcpy(words, p + end - 8, sizeof words);
        if (words[0] != fourBlanks || words[1] != fourBlanks) break;
    }
    for (quint64 word; end >= 4; end -= 4) {
        std::memcpy(&word, p + end - 4, sizeof word);
        if (word != fourBlanks) break;
    }
    while (end > 0 && p[end - 1] == u' ') --end;
    return QStringView(text).left(end);
}

QString rtrim(const QString& text) { return text.left(rtrimView(text).size()); }

QStringView alltrimView(const QString& text) {
    const QStringView kept = rtrimView(text);
    qsizetype begin = 0;
    while (begin < kept.size() && kept[begin] == u' ') ++begin;
    return kept.sliced(begin);
}

QString alltrim(const QString& text) {
    const QStringView kept = alltrimView(text);
    return kept.size() == text.size() ? text : kept.toString();
}

namespace {

constexpr int kSharedBlanks = 256;

// The shared text of `width` blanks, or null past the widths shared.
const QString* sharedBlanks(qsizetype width) {
    static const std::array<QString, kSharedBlanks> made = [] {
        std::array<QString, kSharedBlanks> texts;
        for (int w = 0; w < kSharedBlanks; ++w) texts[size_t(w)] = QString(w, u' ');
        return texts;
    }();
    return width >= 0 && width < kSharedBlanks ? &made[size_t(width)] : nullptr;
}

}  // namespace

QString blanks(int width) {
    const QString* shared = sharedBlanks(width);
    return shared ? *shared : QString(std::max(0, width), u' ');
}

bool isSharedBlank(const QString& text) {
    const QString* shared = sharedBlanks(text.size());
    return shared && text.constData() == shared->constData();
}

bool isBlank(QStringView text) {
    // Four characters at a time: a press asks it of every slot of a week,
    // most of them free.
    const QChar* p = text.constData();
    const qsizetype n = text.size();
    qsizetype i = 0;
    for (quint64 word; i + 4 <= n; i += 4) {
        std::memcpy(&word, p + i, sizeof word);
        if (word != fourBlanks) return false;
    }
    for (; i < n; ++i)
        if (p[i] != u' ') return false;
    return true;
}

namespace {

bool inWindows874(char16_t c) {
    if (c < 0x80) return true;
    if (c >= 0x0E01 && c <= 0x0E3A) return true;
    if (c >= 0x0E3F && c <= 0x0E5B) return true;
    switch (c) {
        case 0x00A0:
        case 0x20AC:
        case 0x2026:
        case 0x2018:
        case 0x2019:
        case 0x201C:
        case 0x201D:
        case 0x2022:
        case 0x2013:
        case 0x2014:
            return true;
        default:
            return false;
    }
}

// 1 when `c` is neither ASCII nor a Thai letter, nearly every character
// stored; the code page's few other characters are among those.
inline unsigned notAsciiNorThai(char16_t c) {
    return unsigned(c >= 0x80) & unsigned(char16_t(c - 0x0E01) > 0x0E3A - 0x0E01) &
           unsigned(char16_t(c - 0x0E3F) > 0x0E5B - 0x0E3F);
}

// True when some character of `text` is such: told eight characters at a
// time without a branch a character, which the compiler does side by side.
bool holdsOther(const QString& text) {
    const char16_t* p = reinterpret_cast<const char16_t*>(text.constData());
    const qsizetype n = text.size();
    qsizetype i = 0;
    for (; i + 8 <= n; i += 8) {
        unsigned other = 0;
        for (int k = 0; k < 8; ++k) other |= notAsciiNorThai(p[i + k]);
        if (other) return true;
    }
    unsigned other = 0;
    for (; i < n; ++i) other |= notAsciiNorThai(p[i]);
    return other != 0;
}

}  // namespace

QChar firstForeignChar(const QString& text) {
    if (!holdsOther(text)) return QChar();
    for (QChar c : text)
        if (!inWindows874(c.unicode())) return c;
    return QChar();
}

bool fitsWindows874(const QString& text) { return firstForeignChar(text).isNull(); }

QString numberText(double value, int width, int decimals) {
    return fitRight(QString::number(value, 'f', decimals), width);
}

}  // namespace ordavia
