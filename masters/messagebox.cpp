/*
 * Translates between the rules' messages and the platform layer: one summed code becomes buttons,
 * icon and default button, and the answer becomes true or false.
 */
#include "masters/messagebox.h"

#include "shell/platform.h"

namespace ordavia::masters {

ordavia::Message platformMessage(const Message& m) {
    // The low four bits are the buttons, the rest of the low byte the icon: 36 splits into 4 and
    // 32.
    const int buttons = m.code % 16;
    const int icon = (m.code % 256) - buttons;
    return {m.text, m.title, Icon(icon), Buttons(buttons), (m.code & kSecondDefault) ? 2 : 1};
}

bool showMessage(const Message& m) {
    const ordavia::Answer a = platform().message(platformMessage(m));
    return a == ordavia::Answer::Ok || a == ordavia::Answer::Yes;
}

Ask askUser() {
    return [](const Message& m) { return showMessage(m); };
}

}  // namespace ordavia::masters
