// fnotpa, fn_pas (after a wrong sign-in or supervisor password): offer another try or cancel.
#pragma once

#include "shell/screen.h"

namespace ordavia {

// The small screens that say a typed name or password was wrong and offer
// another try ("ลองใหม่ F12", true) or cancel ("ยกเลิก Esc", false).
class RetryScreen : public Screen {
    Q_OBJECT
public:
    struct Texts {
        QString text;
        QString retryTip;
        QString cancelTip;
    };
    explicit RetryScreen(const Texts& texts, QWidget* parent = nullptr);
    bool ask();
};

// The wrong-name-or-password screen of the sign-in.
bool fnotpa();
// The wrong-password screen of the supervisor prompt.
bool fn_pas();

}  // namespace ordavia
