/*
 * Translates between the platform's single message number and the separate icon, button set and
 * default button of a Message, and maps a pressed button's position to its answer.
 */
#include "store/message.h"

namespace ordavia {

namespace {

Buttons buttonsOf(int code) {
    switch (code & 0x0F) {
        case kOkCancel:
            return Buttons::OkCancel;
        case kYesNoCancel:
            return Buttons::YesNoCancel;
        case kYesNo:
            return Buttons::YesNo;
        case kRetryCancel:
            return Buttons::RetryCancel;
        default:
            return Buttons::Ok;
    }
}

Icon iconOf(int code) {
    // The mask leaves a multiple of 16 from 0 to 112; 80, 96 and 112 name no icon here and give
    // None.
    const int icon = code & 0x70;
    return icon <= int(Icon::Information) ? Icon(icon) : Icon::None;
}

}  // namespace

Message Message::coded(const QString& text, const QString& title, int code) {
    // The third-button bit is tested first and wins when both are set. For 547 (512 + 32 + 3) this
    // gives Yes/No/Cancel, the question icon and button 3.
    return {text, title, iconOf(code), buttonsOf(code), (code & kThirdDefault) ? 3 : (code & kSecondDefault) ? 2 : 1};
}

int Message::code() const {
    return int(buttons) + int(icon) + (defaultButton == 3 ? kThirdDefault : defaultButton == 2 ? kSecondDefault : 0);
}

Answer buttonAnswer(Buttons buttons, int n) {
    // A position outside the set falls to its first button's answer.
    switch (buttons) {
        case Buttons::Ok:
            return Answer::Ok;
        case Buttons::OkCancel:
            return n == 2 ? Answer::Cancel : Answer::Ok;
        case Buttons::YesNoCancel:
            return n == 3 ? Answer::Cancel : n == 2 ? Answer::No : Answer::Yes;
        case Buttons::YesNo:
            return n == 2 ? Answer::No : Answer::Yes;
        case Buttons::RetryCancel:
            return n == 2 ? Answer::Cancel : Answer::Retry;
    }
    return Answer::Ok;
}

}  // namespace ordavia
