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

// The screens the arranging screens open that later versions bring: the
// viewers, the planner, the lock screens, the week settings and the subject
// codes. Each door opens what its library installs here, or says plainly
// that the screen is not in this version yet.
struct ArrangingDoors {
    std::function<void()> teacherViewer;  // fliteac
    std::function<void()> classViewer;    // flistud
    std::function<void()> roomViewer;     // fliroom
    std::function<void()> planner;        // fkv3
    std::function<void()> teacherLocks;   // flockt0
    std::function<void()> classLocks;     // flocks0
    std::function<void()> roomLocks;      // flockr0
    std::function<void()> teacherClassLocks;  // flocts0
    std::function<void()> teacherRoomLocks;   // floctr0
    std::function<void()> classRoomLocks;     // flocsr0
    std::function<void()> weekSettings;   // fperiod
    std::function<void()> subjectCodes;   // fedsubj
};
ArrangingDoors& arrangingDoors();
// Opens a door: its screen, or the plain word that `name` is not here yet.
void openDoor(const std::function<void()>& door, const QString& name);

}  // namespace ordavia::arranging
