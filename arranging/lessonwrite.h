#pragma once

#include <QString>
#include <array>
#include <functional>
#include <optional>

#include "store/message.h"
#include "store/slot.h"

namespace ordavia {
class SlotWrite;
class Table;
}  // namespace ordavia

namespace ordavia::arranging {

// The parts of one arranged lesson, each as stored (blank-padded).
struct LessonParts {
    QString subject;      // 9
    QString teacherCode;  // 4 (a longer text is cut)
    QString teacherName;  // the first name; its first 13 characters stand in the slots
    QString classCode;    // 9
    QString roomCode;     // 9
};

// The three slot texts of a lesson (kind "7"): the teacher's, the class
// group's and the room's, 41 characters each.
std::array<QString, 3> lessonTexts(const LessonParts& parts);

// The owner's slot at a day-period code as the work area's current row holds it.
QString slotAt(const Table& table, Owner owner, const QString& code);

// The lesson's texts put at `code` into its teacher's, class group's and
// room's rows of a slot write, `rows` by owner.
void putLesson(SlotWrite& write, const std::array<int, 3>& rows, const QString& code,
               const std::array<QString, 3>& texts);

// Replaces the summary rebuild of every lesson write (tests make it fail
// midway); an empty function puts the real one back.
void setSummaryRebuild(std::function<void()> rebuild);

// Deleted by another user: the owner's work area goes to its first record,
// which becomes the arranging screen's current owner (dta(1), dta(2) or
// dta(3)). Answers the refusal to show.
Message ownerDeletedRefusal(Owner owner);

// One lesson write under the write lock of the data folder: `body` answers a
// refusal, and the write is rolled back, or none, and it is committed. When
// anything throws, the write is rolled back, the owners' work areas read
// their rows again (so they hold what is stored) and the error goes on: a
// lesson is never left in one or two of its three slots.
std::optional<Message> inLessonWrite(const std::function<std::optional<Message>()>& body);
// Runs inside every lesson write once its body has answered, just before the
// commit (`refusal` empty) or the rollback of a refusal, so that it sees the
// slots as the write leaves them and its moments fall in commit order; what
// it throws rolls the write back. An empty function removes it.
void setLessonWriteEnd(std::function<void(const std::optional<Message>& refusal)> hook);

}  // namespace ordavia::arranging
