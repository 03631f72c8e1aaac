/*
 * Puts the rules' messages to the user through the platform layer and boils the answer down to a
 * bool.
 */
#include "shell/messagebox.h"

#include "shell/platform.h"

namespace ordavia {

bool showMessage(const Message& m) {
    const Answer a = platform().message(m);
    return a == Answer::Ok || a == Answer::Yes;
}

void showMessage(const std::optional<Message>& m) {
    // Dereferencing picks the overload for a plain Message; the answer is dropped.
    if (m) showMessage(*m);
}

Ask askUser() {
    return [](const Message& m) { return showMessage(m); };
}

}  // namespace ordavia
