// fthai (the first-run screen's Thai button): what to do when the screens show no Thai letters.
#pragma once

#include "shell/screen.h"

namespace ordavia {

// The Thai-font tip: what to do when the screens show no Thai letters.
class ThaiHelpScreen : public Screen {
    Q_OBJECT
public:
    explicit ThaiHelpScreen(QWidget* parent = nullptr);
    static void tip();

    // The guide text for this kind of computer.
    static QString guide();

protected:
    void closeRequested() override {}
};

}  // namespace ordavia
