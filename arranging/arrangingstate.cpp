#include "arranging/arrangingstate.h"

#include "arranging/arrangingtexts.h"
#include "store/session.h"
#include "store/text.h"
#include "weekgrid/notesave.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::arranging {

namespace {

constexpr Owner kOwners[3] = {Owner::Teacher, Owner::Class, Owner::Room};

QVariant& dta(int cell) { return session().dta(cell); }

QString textOf(const Record& row, const QString& field) { return row.recno() > 0 ? row.text(field) : QString(); }

}  // namespace

void ArrangingState::open() {
    for (Owner o : kOwners) dta(int(o) + 1) = area(ownerTable(o)).recno();
    for (int cell = 11; cell <= 28; ++cell) dta(cell) = arrangetext::kEmptyPlannerChoice;
    m_captions = GridCaptions::read(area(u"option"_s).row());
    // A word outside the five keeps the one the screen had: none yet.
    m_classWord = m_captions.classWord.value_or(m_classWord);
}

void ArrangingState::activate() {
    GridOwners owners;
    for (Owner o : kOwners) {
        Table& t = area(ownerTable(o));
        const int recno = dta(int(o) + 1).toInt();
        // An owner another user deleted stays current: the work area stands
        // on its row, which the record number still reaches.
        m_rows[int(o)] = t.goIncludingDeleted(recno) ? t.row() : Record();
        owners[int(o)] = OwnerWeek::of(o, m_rows[int(o)]);
    }
    m_week = drawWeek(arrangingGrid(), owners);

    const Record& te = m_rows[0];
    const Record& st = m_rows[1];
    const Record& ro = m_rows[2];
    m_header = ArrangingHeader{};
    m_header.teacherCode = textOf(te, u"no_teach"_s);
    m_header.sex = textOf(te, u"sex"_s);
    m_header.name = textOf(te, u"name"_s);
    m_header.surname = textOf(te, u"surname"_s);
    m_header.teacherTotal = alltrim(textOf(te, u"sumte"_s));
    m_header.classCode = textOf(st, u"name_stud"_s);
    m_header.homeRoom = textOf(st, u"ruse"_s);
    m_header.classTotal = alltrim(textOf(st, u"sumst"_s));
    m_header.roomCode = textOf(ro, u"no_room"_s);
    m_header.roomOwner = textOf(ro, u"name_room"_s);
    m_header.roomTotal = QString::number(busyCount(owners[2].grid));
}

QString ArrangingState::noteLabel(Owner owner) const {
    const Record& row = m_rows[int(owner)];
    return row.recno() > 0 ? ownerLabel(owner, row, m_classWord) : QString();
}

QString ArrangingState::note(Owner owner) const { return textOf(m_rows[int(owner)], noteField(owner)); }

void ArrangingState::chooseCell(const QString& code) { dta(4) = code; }

void ArrangingState::beforeSearch() { dta(32) = 1; }

// The owner's current record is the row its work area stands on, deleted by
// another user or not; a viewer or the planner works on that row. A record
// gone for good (packed away) leaves the cell as it was.
void ArrangingState::keepCurrent(Owner owner) {
    Table& t = area(ownerTable(owner));
    const int recno = t.eof() ? m_rows[int(owner)].recno() : t.recno();
    if (recno <= 0) return;
    dta(int(owner) + 1) = recno;
    if (t.eof()) t.goIncludingDeleted(recno);
}

void ArrangingState::beforeViewer(Owner owner) {
    keepCurrent(owner);
    dta(32) = 0;
}

void ArrangingState::beforePlanner() {
    for (Owner o : kOwners) keepCurrent(o);
    dta(32) = 0;
}

std::optional<Message> ArrangingState::saveNote(Owner owner, const QString& text) {
    const auto refusal = ordavia::saveNote(owner, text);
    if (refusal) {
        // The box shows the stored note again.
        Table& t = area(ownerTable(owner));
        if (!t.eof()) m_rows[int(owner)] = t.row();
    } else {
        m_rows[int(owner)] = area(ownerTable(owner)).row();
    }
    return refusal;
}

}  // namespace ordavia::arranging
