#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "store/message.h"
#include "store/table.h"
#include "weekgrid/gridcaptions.h"
#include "weekgrid/summarypages.h"
#include "weekgrid/weekgridmodel.h"

namespace ordavia::arranging {

// A row of the room list: every room not deleted, in room-code order.
struct RoomChoice {
    int recno = 0;
    QString code;  // no_room
    QString name;  // name_room
};

// One click's attempt. The screen closes after it, whether the lesson moved
// or `message` refuses the move.
struct MoveResult {
    bool moved = false;
    std::optional<Message> message;
};

// The rules of the lesson move `fkv2` on the session's work areas: `teach`
// stands on the lesson's teacher and dta(4) holds the lesson's day-period.
// The lesson's class group and room are its own, found by the codes in the
// teacher's slot; the chosen room is the lesson room until another is picked.
class LessonMoveRules {
public:
    // Opening: the captions and the class word.
    LessonMoveRules();

    // Activation: the lesson snapshot (dta(57), dta(59), dta(60)), the
    // lesson's class group and room, the room list back on the lesson room.
    // A refusal means the screen closes at once, with nothing drawn.
    std::optional<Message> activate();

    const GridCaptions& captions() const { return m_captions; }
    const QString& lesson() const { return m_lesson; }  // dta(57)
    const Record& teacher() const { return m_teacher; }
    // The lesson's class group and the chosen room; rows without a record
    // number (their header lines blank) when they cannot be found.
    const Record& classGroup() const { return m_class; }
    const Record& chosenRoom() const { return m_room; }

    const QList<RoomChoice>& rooms() const { return m_rooms; }
    int roomRow() const;  // the chosen room's row in rooms(), -1 for none
    // A pick in the room list, or leaving it: that room becomes the chosen
    // room, also when another user has deleted it meanwhile.
    void chooseRoom(int recno);

    // The overlay of the teacher, the class group and the chosen room with
    // the source cell drawn in the moving colour; the pages of the teacher
    // (^A, ^B) and of the class group (^C).
    WeekView week() const;
    RowsPage teacherRows() const { return teacherRowsPage(m_teacher, u'A'); }
    BoardPage board() const { return boardPage(m_teacher, u'B'); }
    RowsPage classRows() const;

    // A click on the cell `target` (dta(58)): the whole move under the
    // write lock, or the first refusal in the order teacher, class group,
    // chosen room, then the source re-check. Throws StoreError when the store
    // fails; nothing is then written.
    MoveResult moveTo(const QString& target);

private:
    GridCaptions m_captions;
    QString m_code;    // dta(4)
    QString m_lesson;  // dta(57)
    int m_teacherRecno = 0;
    int m_classRecno = 0;
    int m_roomRecno = 0;  // the chosen room
    Record m_teacher;
    Record m_class;
    Record m_room;
    QList<RoomChoice> m_rooms;
};

}  // namespace ordavia::arranging
