#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "arranging/message.h"

namespace ordavia::arranging {

// Shows a message of the arranging rules through the platform layer: one OK
// button, the icon its code names.
void showMessage(const Message& m);
void showMessage(const std::optional<Message>& m);

// The arranging screen's doors to the viewers and the planner, until they
// open their screens through the screen registry as the slot editor's doors
// do. Each door opens what its library installs here, or says plainly that
// the screen is not in this version yet.
struct ArrangingDoors {
    std::function<void()> teacherViewer;  // fliteac
    std::function<void()> classViewer;    // flistud
    std::function<void()> roomViewer;     // fliroom
    std::function<void()> planner;        // fkv3
};
ArrangingDoors& arrangingDoors();
// Opens a door: its screen, or the plain word that `name` is not here yet.
void openDoor(const std::function<void()>& door, const QString& name);

}  // namespace ordavia::arranging
