/*
 * Passes arranging messages to the platform's message box; an empty optional shows nothing.
 */
#include "arranging/screenmessage.h"

#include "shell/platform.h"

namespace ordavia::arranging {

void showMessage(const Message& m) { msg(m.text, m.title, Icon(m.icon()), Buttons::Ok); }

void showMessage(const std::optional<Message>& m) {
    if (m) showMessage(*m);
}

}  // namespace ordavia::arranging
