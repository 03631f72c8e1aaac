#pragma once

#include <QString>
#include <array>
#include <optional>

#include "store/message.h"
#include "store/table.h"
#include "weekgrid/gridcaptions.h"
#include "weekgrid/summarypages.h"
#include "weekgrid/weekgridmodel.h"

namespace ordavia::arranging {

// The header boxes of the arranging screen, as stored (the totals trimmed).
struct ArrangingHeader {
    QString teacherCode, sex, name, surname, teacherTotal;
    QString classCode, homeRoom, classTotal;
    QString roomCode, roomOwner, roomTotal;  // roomTotal: busy room slots of any kind
};

// What the arranging screen `fpelka1` holds beneath its widgets: the current
// owners in dta(1)..dta(3), the cell choice in dta(4), the planner's class
// choices dta(11)..dta(28), and everything one activation draws.
class ArrangingState {
public:
    // Opening: the current rows of `teach`, `stud` and `room` become the
    // current owners, the planner's 18 choices are emptied, the captions read.
    void open();

    // Activation (first show, and each time a pop-up, viewer, the planner or
    // the slot editor closes): the work areas go to the current owners and
    // the whole week, the header, the totals and the pages are drawn again.
    // An owner another user deleted is still shown, as its record number
    // reaches it; its note cannot be saved.
    void activate();

    const GridCaptions& captions() const { return m_captions; }
    QString classWord() const { return m_classWord; }
    const ArrangingHeader& header() const { return m_header; }
    const WeekView& week() const { return m_week; }
    RowsPage teacherRows() const { return teacherRowsPage(m_rows[0], u'A'); }
    BoardPage board() const { return boardPage(m_rows[0], u'B'); }
    RowsPage classRows() const { return classRowsPage(m_rows[1], m_classWord, u'C'); }
    QString notesCaption() const { return notesPageCaption(u'D'); }
    // The owner's label on the notes page and its stored note.
    QString noteLabel(Owner owner) const;
    QString note(Owner owner) const;
    const Record& owner(Owner o) const { return m_rows[int(o)]; }

    // A click on a box of the cell or a valid quick entry: dta(4) := the
    // code; the screen then opens the slot editor.
    void chooseCell(const QString& code);
    // Before a search pop-up (F3, F4, F5): pick mode 1, so a pick becomes the
    // current owner.
    void beforeSearch();
    // Before a viewer (F6, F7, F8): the owner's current record into its cell,
    // pick mode 0. An owner another user deleted stays current.
    void beforeViewer(Owner owner);
    // Before the planner (F9): all three current records, pick mode 0.
    void beforePlanner();

    // Leaving a note box: the note save with the owner's record-conflict check.
    std::optional<Message> saveNote(Owner owner, const QString& text);

private:
    // dta(1), dta(2) or dta(3) := the owner's current record number, with
    // its work area standing on that record, deleted or not.
    void keepCurrent(Owner owner);

    GridCaptions m_captions;
    QString m_classWord;
    ArrangingHeader m_header;
    WeekView m_week;
    std::array<Record, 3> m_rows;
};

}  // namespace ordavia::arranging
