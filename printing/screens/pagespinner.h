#pragma once

#include <QSpinBox>

namespace ordavia::print {

// The page spinner of a printout screen (a list's page, an A4 sheet): from 1
// to the page count. A page typed below 1 or above the page count becomes 1
// when the focus leaves it, without a message (a plain spin box would keep
// the value before, or refuse the key).
class PageSpinner : public QSpinBox {
public:
    explicit PageSpinner(QWidget* parent = nullptr);

protected:
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
};

}  // namespace ordavia::print
