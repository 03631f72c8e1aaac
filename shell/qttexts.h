#pragma once

#include <QTranslator>

namespace ordavia {

// Thai for the texts of Qt's own dialogs and controls that the program shows:
// the file and folder pickers (labels, buttons, tooltips, context menus,
// column heads, their questions), the preview window, the standard buttons
// and the context menu of every text box. Qt ships no Thai of its own, and a
// text this table lacks stays as Qt has it.
class QtThaiTexts : public QTranslator {
    Q_OBJECT
public:
    using QTranslator::QTranslator;

    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override;
};

}  // namespace ordavia
