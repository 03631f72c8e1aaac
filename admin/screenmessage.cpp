/*
 * Splits a message code by remainders, shows it through the platform, and reads the answer as yes
 * or no.
 */
#include "admin/screenmessage.h"

namespace ordavia::admin {

Message platformMessage(const masters::Message& m) {
    // For 292 the buttons are 4 and the icon is 36 - 4 = 32; the remaining 256 selects the second
    // button.
    const int buttons = m.code % 16;
    const int icon = (m.code % 256) - buttons;
    return {m.text, m.title, Icon(icon), Buttons(buttons), (m.code & masters::kSecondDefault) ? 2 : 1};
}

Answer showMessage(const masters::Message& m) { return platform().message(platformMessage(m)); }

bool askOk(const masters::Message& m) {
    const Answer a = showMessage(m);
    return a == Answer::Ok || a == Answer::Yes;
}

}  // namespace ordavia::admin
