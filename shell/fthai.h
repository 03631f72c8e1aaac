// fthai (the first-run screen's Thai button): what to do when the screens show no Thai letters.
#pragma once

#include "shell/screen.h"

namespace ordavia {

// The Thai-font tip: what to do when the screens show no Thai letters.
class fthai : public Screen {
    Q_OBJECT
public:
    explicit fthai(QWidget* parent = nullptr);
    static void tip();

    // The guide text for this kind of computer.
    static QString guide();

protected:
    void closeRequested() override {}
};

}  // namespace ordavia
