#pragma once

#include <QList>
#include <QString>
#include <functional>

namespace ordavia::masters {

// Button codes of a message box, added together as the platform's message
// function takes them.
inline constexpr int kOk = 0;
inline constexpr int kOkCancel = 1;
inline constexpr int kIconStop = 16;
inline constexpr int kIconQuestion = 32;
inline constexpr int kIconWarning = 48;
inline constexpr int kSecondDefault = 256;
// OK and Cancel, question icon, Cancel the default: every question here.
inline constexpr int kQuestion = kOkCancel + kIconQuestion + kSecondDefault;

// A text the screen shows, with its title and button code. A plain box has
// code 0 and no title.
struct Message {
    QString text;
    QString title;
    int code = kOk;
};

// Shows a question (or an advice box) and answers true for OK. The rules call
// it only before they begin a write, never while one is open.
using Ask = std::function<bool(const Message&)>;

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
