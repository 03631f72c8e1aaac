#include "arranging/screenmessage.h"

#include "shell/platform.h"
#include "shell/screenregistry.h"

namespace ordavia::arranging {

void showMessage(const Message& m) { msg(m.text, m.title, Icon(m.icon()), Buttons::Ok); }

void showMessage(const std::optional<Message>& m) {
    if (m) showMessage(*m);
}

ArrangingDoors& arrangingDoors() {
    static ArrangingDoors doors;
    return doors;
}

void openDoor(const std::function<void()>& door, const QString& name) {
    if (door)
        door();
    else
        notInThisVersion(name);
}

}  // namespace ordavia::arranging
