#pragma once

#include <QList>
#include <QString>

#include "store/message.h"

namespace ordavia::masters {

// OK and Cancel, question icon, Cancel the default: every question here.
inline constexpr int kQuestion = kOkCancel + kIconQuestion + kSecondDefault;

enum class Outcome {
    Unchanged,   // the value equals the one on entry: the edit was dropped
    Blank,       // a blank code or name: dropped without a message
    Cancelled,   // Cancel at a question: nothing changed
    NotAllowed,  // show mode: nothing changed
    Saved,       // the row (and any carry) was stored
    Conflict,    // another user changed or deleted the row: edit dropped
    Duplicate,   // the code or name is held by another record
    InSlot,      // the new subject code already stands in a slot
    Refused,     // a subject code cannot be deleted on its own
    LastRecord,  // the last record cannot be deleted
    Added,
    Deleted,
    Cleared,
    Exported,
    Incomplete,  // the class-group exit check stopped at a row
    MayClose,
};

// What a rule did and what the screen must show afterwards, in order.
struct Answer {
    Outcome outcome = Outcome::Unchanged;
    QList<Message> messages;
    int recno = 0;  // the row the work area stands on afterwards (0 at end)
};

}  // namespace ordavia::masters
