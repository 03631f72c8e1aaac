#include "masters/messagebox.h"

#include "shell/platform.h"

namespace ordavia::masters {

bool showMessage(const Message& m) {
    const Buttons buttons = (m.code & 15) == kOkCancel ? Buttons::OkCancel : Buttons::Ok;
    const Icon icon = Icon(m.code & 0xF0);
    const int defaultButton = (m.code & kSecondDefault) ? 2 : 1;
    return msg(m.text, m.title, icon, buttons, defaultButton) == ordavia::Answer::Ok;
}

Ask askUser() {
    return [](const Message& m) { return showMessage(m); };
}

}  // namespace ordavia::masters
