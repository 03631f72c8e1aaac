#pragma once

#include <QChar>
#include <QString>
#include <array>

#include "shell/platform.h"
#include "store/slot.h"

namespace ordavia::locks {

// Everything that differs between the three pair locks: a teacher with a
// class group ("4"), a teacher with a room ("5"), a class group with a room
// ("6"). A pair stands at the same day-period in the slots of both owners;
// the third party of the slot is a free line typed by the user, which may
// not equal a real code of its table. The first owner is the one whose
// record comes first in every write and from whose side a pair moves.
struct PairKind {
    QChar kind = u'4';
    std::array<Owner, 2> owners{Owner::Teacher, Owner::Class};
    Owner freeLine = Owner::Room;  // the party the typed line stands for
    Message freeLineRefusal{};

    QString gridCode;  // flocts0 ...
    QString gridTitle;
    int menuCode = 0;
    QString dialogCode;
    QString heading;  // "กำหนด Lock คาบครูกับนักเรียน"
    QString addCaption;
    QString kindName;                       // "Lock คาบครู-นักเรียน": the reason tooltips
    std::array<QString, 3> notOwnTooltips;  // delete, edit, move
    QString moveCode;
    QString moveTitle;
    QString helpPage;
    QString helpTopic;
    std::array<QString, 2> advice;  // the two lines of the notes page
    bool headingPerAdvice = false;  // on the grid each of them under a heading of its own
    QString moveAdvice;             // the first line of the move's notes page

    // The side (0 or 1) of an owner of the pair, -1 for the free line.
    int sideOf(Owner owner) const { return owner == owners[0] ? 0 : owner == owners[1] ? 1 : -1; }
};

// The descriptor of the pair kind "4", "5" or "6".
const PairKind& pairKind(QChar kind);

}  // namespace ordavia::locks
