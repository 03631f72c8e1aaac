#pragma once

#include <QString>
#include <array>
#include <optional>

#include "store/message.h"
#include "store/slot.h"
#include "weekgrid/gridcaptions.h"

namespace ordavia::arranging {

// What the slot editor read at its last activation (dta(44)..dta(53)) and the
// cell it works on (dta(4)). A side of the dialog is named by its owner.
struct EditorSnapshot {
    QString code;                      // dta(4)
    std::array<int, 3> recnos{};       // dta(44), dta(48), dta(51)
    std::array<QString, 3> slotTexts;  // dta(45), dta(49), dta(52): the starting slots
    QString teacherCode;               // dta(46): teacher code and 5 blanks
    QString teacherName;               // dta(47): the first name, 20 characters
    QString classCode;                 // dta(50)
    QString roomCode;                  // dta(53)

    const QString& slot(Owner side) const { return slotTexts[int(side)]; }
    int recno(Owner side) const { return recnos[int(side)]; }
};

// A button of the dialog: whether it shows, whether it acts, its caption
// (empty for a picture button) and tooltip.
struct ButtonState {
    bool shown = false;
    bool enabled = false;
    QString caption;
    QString tooltip;
};

// A side panel's status line: a label for a free slot or a lesson, a door
// button for a lock of a kind the owner's table holds (the lock screens of
// the doors), an empty label for anything else.
struct StatusLine {
    enum class Form { Label, Door, Empty };
    Form form = Form::Empty;
    QString text;
    QString tooltip;
    QChar lockKind;  // a door's kind
};

struct SidePanel {
    QString ownerName;  // trimmed first name, class-group code or room code
    StatusLine status;
    // The slot row's captions: the cell's day name, the period heading and
    // the period's name, each trimmed.
    QString day;
    QString periodHeading;
    QString periodName;
    // The slot row: subject, second and third part of the owner's slot as stored.
    std::array<QString, 3> slotParts;
    // The lesson row: shown for the teacher side in add mode and for every
    // side whose slot holds a lesson; subject and the lesson's two other parts.
    bool lessonRowShown = false;
    std::array<QString, 3> lessonParts;
    ButtonState remove, edit, move, search;
};

// What an action did. A refusal or a written lesson closes the dialog; a
// blank subject leaves it open; OpenMove hands over to the lesson move with
// `teach` standing on the lesson's teacher.
struct EditorResult {
    enum class Outcome { Written, Refused, StaysOpen, OpenMove };
    Outcome outcome = Outcome::Refused;
    std::optional<Message> message;

    bool closes() const { return outcome == Outcome::Written || outcome == Outcome::Refused; }
};

// The rules of the slot editor `fkv1` on the session's work areas and
// transfer cells: the arranging screen's current owners in dta(1)..dta(3) and
// the cell in dta(4). Nothing is shown here.
class SlotEditorRules {
public:
    // Opening: the three subject-choice flags (dta(54)..dta(56)) are set true.
    SlotEditorRules();

    // Activation, at opening and after every screen opened from the dialog
    // hands back: a new snapshot (dta(44)..dta(53)) and the panels.
    void activate();

    const EditorSnapshot& snapshot() const { return m_snap; }
    const GridCaptions& captions() const { return m_captions; }
    // All three slots free: only an add is offered.
    bool addMode() const { return m_addMode; }
    const SidePanel& panel(Owner side) const { return m_panels[int(side)]; }
    const ButtonState& addButton() const { return m_add; }
    // The subject an add or an edit from `side` writes: the one its lesson row shows.
    QString lessonSubject(Owner side) const { return m_panels[int(side)].lessonParts[0]; }

    // Keys "+", "-", "*": the side's subject-choice flag goes false; the screen
    // then opens the subject search and activates the dialog again when it closes.
    void beginSubjectChoice(Owner side);

    // Key 1: places the lesson in the three free slots.
    EditorResult add();
    // Keys 2/5/8 and 3/6/9: remove or give another subject to the lesson that
    // the side's starting slot holds, in all three of its slots.
    EditorResult remove(Owner side);
    EditorResult edit(Owner side);
    // Keys 4/7/0: puts `teach` on the lesson's teacher for the lesson move.
    EditorResult move(Owner side);

private:
    enum class Action { Remove, Edit };
    EditorResult change(Owner side, Action action);
    SidePanel buildPanel(Owner side);

    GridCaptions m_captions;
    EditorSnapshot m_snap;
    bool m_addMode = false;
    std::array<SidePanel, 3> m_panels;
    ButtonState m_add;
};

}  // namespace ordavia::arranging
