/*
 * Lets a page number be typed key by key: validate() refuses signs, non-numbers and more than five
 * characters, and leaves blank or out-of-range text for fixup() to turn into 1.
 */
#include "printing/screens/pagespinner.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::print {

PageSpinner::PageSpinner(QWidget* parent) : QSpinBox(parent) {
    setRange(1, 1);
    setValue(1);
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
}

QValidator::State PageSpinner::validate(QString& input, int& pos) const {
    const QString digits = input.trimmed();
    if (digits.isEmpty()) return QValidator::Intermediate;
    bool ok = false;
    const int page = digits.toInt(&ok);
    if (!ok || digits.size() > 5 || digits.startsWith(u'-') || digits.startsWith(u'+')) return QValidator::Invalid;
    // With a range of 1 to 20, 7 goes on to the base class, while 0 and 150 stay Intermediate.
    if (page >= minimum() && page <= maximum()) return QSpinBox::validate(input, pos);
    return QValidator::Intermediate;  // typed, to become 1 when left
}

void PageSpinner::fixup(QString& input) const { input = u"1"_s; }

}  // namespace ordavia::print
