/*
 * Collects up to three typed characters and turns them into a day-period code. start() opens the
 * entry with its first character, type() adds more until three are held, and finish() passes them
 * to quickEntryCode() and resets the state.
 */
#include "weekgrid/quickentry.h"

#include <algorithm>

namespace ordavia {

namespace {

// The number at the start of `text`, after any leading blanks; 0 without a digit.
int leadingNumber(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ') ++i;
    int n = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) n = n * 10 + text[i].digitValue();
    return n;
}

}  // namespace

std::optional<QString> quickEntryCode(const QString& typed, PeriodReading reading) {
    if (typed.isEmpty()) return std::nullopt;
    const QChar first = typed[0];
    // A first character that is no digit gives day 0, which the range check below turns down.
    const int day = first >= u'0' && first <= u'9' ? first.digitValue() : 0;
    const QString periodPart = typed.mid(1, 2);
    if (reading == PeriodReading::WholeNumber) {
        const QString number = periodPart.trimmed();
        if (number.isEmpty() ||
            !std::all_of(number.begin(), number.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
            return std::nullopt;
    }
    const int period = leadingNumber(periodPart);
    if (day < 1 || day > 7 || period < 1 || period > 14) return std::nullopt;
    // A one-digit period is padded: "35" and "3 5" both give "305".
    if (period <= 9) return QString(first) + u'0' + QChar(u'0' + period);
    // A period above 9 took both characters, so the typed text, such as "512", already is the
    // code.
    return typed.left(3);
}

void QuickEntry::start(QChar digit) {
    m_active = true;
    m_typed = QString(digit);
}

bool QuickEntry::type(QChar c) {
    if (!m_active || m_typed.size() >= 3) return m_typed.size() >= 3;
    m_typed += c;
    return m_typed.size() >= 3;
}

std::optional<QString> QuickEntry::finish() {
    const auto code = quickEntryCode(m_typed, m_reading);
    m_typed.clear();
    m_active = false;
    return code;
}

QString QuickEntry::text() const { return (m_typed + QStringLiteral("   ")).left(3); }

}  // namespace ordavia
