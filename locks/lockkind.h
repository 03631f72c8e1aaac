#pragma once

#include <QChar>
#include <QString>
#include <array>
#include <optional>

#include "shell/platform.h"
#include "store/slot.h"
#include "weekgrid/weekgridmodel.h"

namespace ordavia::locks {

// The three actions of a one-slot lock dialog that write.
enum class LockAction { Add, Edit, Delete };

// One typed line of a lock dialog: nine characters, its caption and tooltip,
// and the party whose codes it may not equal (none for the subject line).
struct LockLine {
    QString label;
    QString tooltip;
    std::optional<Owner> party;
    Message refusal{};  // shown when the line equals a real code of the party
};

// Everything that differs between the single-owner lock screens of a
// teacher, a class group and a room: the owner table, the kind its dialog
// writes, which slot characters its cells and dialog show, the lines, and
// the texts. One grid, one dialog and one move screen read it.
struct LockKind {
    Owner owner = Owner::Teacher;
    QChar kind = u'1';
    QString word;  // ครู, นักเรียน, ห้องเรียน

    // The lock grid.
    QString gridCode;  // flockt0 ...
    QString gridTitle;
    GridDescriptor grid;
    std::array<QString, 3> rowLabels;
    QString searchTooltip;
    QString checkCode;  // fchkte ...
    QString checkTooltip;
    QString helpPage;
    QString helpTopic;
    std::array<QString, 2> gridAdvice;

    // The one-slot dialog.
    QString dialogCode;  // flockt1 ...
    // Slot ranges of the existing-slot panel, top to bottom.
    std::array<SlotRange, 3> shownParts;
    QString newHeading;  // "กำหนด Lock คาบครู"
    std::array<LockLine, 3> lines;
    QString addCaption;
    // Heading labels after the owner and " > ", by the kinds the owner's
    // table holds (the first for an empty slot).
    std::array<std::pair<QChar, QString>, 5> kindLabels;
    std::array<QString, 3> notOwnTooltips;  // delete, edit, move
    Message deleted;
    std::array<Message, 3> changed;  // by LockAction

    // The move.
    QString moveCode;  // flockt2 ...
    QString moveTitle;
    Message notALock;
    Message targetBusy;
    // The move's advice lines, top to bottom.
    std::array<QString, 2> moveAdvice;
};

// The descriptor of the teacher ("1"), class-group ("2") or room ("3") locks.
const LockKind& lockKind(Owner owner);

}  // namespace ordavia::locks
