/*
 * Decides what the slot editor offers for one cell of the week and carries out the add, remove,
 * edit or move. activate() must run before any action: it takes the snapshot of teacher, class
 * group and room from which the panels and the actions then work. The writing actions give
 * SlotWrite the slot texts they expect, so a slot changed since activation ends in a refusal. For
 * an existing lesson the partners come from the codes in the starting slot, not from the owners
 * current on the arranging screen.
 */
#include "arranging/sloteditorrules.h"

#include "arranging/lessonwrite.h"
#include "arranging/sloteditortexts.h"
#include "store/session.h"
#include "store/slotwrite.h"
#include "store/table.h"
#include "store/text.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::arranging {

namespace {

// The enum values of these three, 0 to 2, index every three-element array here, and value + 1 is
// the owner's cell in dta(1)..dta(3).
constexpr Owner kOwners[3] = {Owner::Teacher, Owner::Class, Owner::Room};

// dta cells of the snapshot and the subject-choice flags, per side.
constexpr int kRecnoCell[3] = {44, 48, 51};
// The cells in between are filled by activate(): 46 and 47 with the teacher's code and name, 50
// with the class code, 53 with the room code.
constexpr int kSlotCell[3] = {45, 49, 52};
constexpr int kFlagCell[3] = {54, 55, 56};

// Answers a reference, so an assignment to dta(n) writes into the session.
QVariant& dta(int cell) { return session().dta(cell); }

// The owner named by the arranging screen, by record number: a deleted
// record is still reached, as going to a record by its number reaches it.
Record ownerRow(Owner owner, int recno) {
    Table& t = area(ownerTable(owner));
    return t.goIncludingDeleted(recno) ? t.row() : Record();
}

// Without a record the result is blanks of the field's width, so the codes keep their columns when
// they are joined into slot texts.
QString fieldOf(const Record& row, const QString& field, int width) {
    return row.recno() > 0 ? row.text(field) : QString(width, u' ');
}

// Look-up and comparison order of an action started from `side`: the own
// owner first, then its two partners.
std::array<Owner, 3> sideOrder(Owner side) {
    // The side itself must come first: change() finds entry 0 by record number and looks up
    // entries 1 and 2 by code.
    switch (side) {
        case Owner::Teacher:
            return {Owner::Teacher, Owner::Class, Owner::Room};
        case Owner::Class:
            return {Owner::Class, Owner::Teacher, Owner::Room};
        case Owner::Room:
            return {Owner::Room, Owner::Class, Owner::Teacher};
        case Owner::Subject:  // the subject codes hold no week
            break;
    }
    return {};
}

// A lock also fills a slot but carries another kind than 7, so it is neither free nor a lesson and
// offers no remove, edit or move.
bool holdsLesson(const QString& slot) { return !isFreeSlot(slot) && kindOf(slot) == u'7'; }

// The write steps answer an empty optional for success; anything in it is the message of the
// refusal.
EditorResult written(const std::optional<Message>& refusal) {
    return refusal ? EditorResult{EditorResult::Outcome::Refused, refusal}
                   : EditorResult{EditorResult::Outcome::Written, std::nullopt};
}

}  // namespace

SlotEditorRules::SlotEditorRules() {
    // True stands for "show the lesson's own subject". A false left by an earlier dialog would put
    // the current subject of `subj` in its place at the first activation.
    for (int cell : kFlagCell) dta(cell) = true;
}

void SlotEditorRules::activate() {
    m_captions = GridCaptions::read(area(u"option"_s).row());
    m_snap = EditorSnapshot{};
    m_snap.code = dta(4).toString();
    for (Owner o : kOwners) {
        const int i = int(o);
        const int recno = dta(i + 1).toInt();
        const Record row = ownerRow(o, recno);
        m_snap.recnos[i] = recno;
        // The field is the table's letter followed by the cell code. An owner that cannot be
        // reached counts as free in the add-mode test below.
        m_snap.slotTexts[i] = row.recno() > 0 ? row.text(tableLetter(o) + m_snap.code) : freeSlot();
        dta(kRecnoCell[i]) = recno;
        dta(kSlotCell[i]) = m_snap.slotTexts[i];
        switch (o) {
            case Owner::Teacher:
                // The four-character code is widened to nine, the width of the class and room
                // codes, so it fills a whole party column of a slot.
                m_snap.teacherCode = teacherPart(fieldOf(row, u"no_teach"_s, 4));
                m_snap.teacherName = fieldOf(row, u"name"_s, 20);
                dta(46) = m_snap.teacherCode;
                dta(47) = m_snap.teacherName;
                break;
            case Owner::Class:
                m_snap.classCode = fieldOf(row, u"name_stud"_s, 9);
                dta(50) = m_snap.classCode;
                break;
            case Owner::Room:
                m_snap.roomCode = fieldOf(row, u"no_room"_s, 9);
                dta(53) = m_snap.roomCode;
                break;
            case Owner::Subject:  // the subject codes hold no week
                break;
        }
    }
    // One slot in use, even by a lock, is enough to end add mode.
    m_addMode = isFreeSlot(m_snap.slotTexts[0]) && isFreeSlot(m_snap.slotTexts[1]) && isFreeSlot(m_snap.slotTexts[2]);
    // The panels come after the snapshot, the captions and m_addMode, because buildPanel() reads
    // all three.
    for (Owner o : kOwners) m_panels[int(o)] = buildPanel(o);
    m_add = ButtonState{m_addMode, m_addMode, editortext::kAdd, QString()};
}

// Building a panel also uses up the side's subject-choice flag: a false flag is set back to true
// once the chosen subject has been taken. A second call in the same activation would therefore
// show the stored subject again.
SidePanel SlotEditorRules::buildPanel(Owner side) {
    const int i = int(side);
    const QString& p = m_snap.slot(side);
    SidePanel panel;
    panel.ownerName = alltrim(side == Owner::Teacher ? m_snap.teacherName
                              : side == Owner::Class ? m_snap.classCode
                                                     : m_snap.roomCode);

    // Only a lock kind with a door text for this owner becomes a door; any other kind leaves the
    // status at its default, the empty form.
    const QChar kind = kindOf(p);
    if (isFreeSlot(p)) {
        panel.status = {StatusLine::Form::Label, panel.ownerName + editortext::kFree, editortext::kStatusTooltip, {}};
    } else if (kind == u'7') {
        panel.status = {StatusLine::Form::Label, panel.ownerName + editortext::kLesson, editortext::kStatusTooltip, {}};
    } else if (const QString door = editortext::doorEnding(i, kind); !door.isEmpty()) {
        panel.status = {StatusLine::Form::Door, panel.ownerName + door, QString(), kind};
    }

    panel.day = m_captions.dayOf(m_snap.code);
    panel.periodHeading = m_captions.periodHeading;
    panel.periodName = m_captions.periodOf(m_snap.code);
    // The teacher's slot names the class group in 10-18; the other two name
    // the teacher by first name in 29-41.
    const QString second = side == Owner::Teacher ? firstPartyPart(p) : namePart(p);
    panel.slotParts = {subjectPart(p), second, secondPartyPart(p)};

    // Cut or filled to nine characters, the width of a slot's subject column, since this text can
    // go into the slots unchanged.
    const QString currentSubject = fit(area(u"subj"_s).text(u"subject"_s), 9);
    const bool lesson = holdsLesson(p);
    if (m_addMode) {
        // The other two sides keep empty lesson parts in add mode, which is why add() takes its
        // subject from the teacher side.
        panel.lessonRowShown = side == Owner::Teacher;
        if (panel.lessonRowShown) panel.lessonParts = {currentSubject, m_snap.classCode, m_snap.roomCode};
    } else if (lesson) {
        panel.lessonRowShown = true;
        QString subject = subjectPart(p);
        // A subject just chosen in this side's search replaces the lesson's
        // own until the next activation.
        if (!dta(kFlagCell[i]).toBool()) {
            subject = currentSubject;
            dta(kFlagCell[i]) = true;
        }
        panel.lessonParts = {subject, second, secondPartyPart(p)};
    }

    const bool actions = !m_addMode;
    // Outside add mode the buttons stay visible even without a lesson; they are then disabled and
    // their tooltip says why.
    panel.remove = {actions, actions && lesson, editortext::kRemove[i],
                    lesson ? QString() : editortext::kRemoveDisabled};
    panel.edit = {actions, actions && lesson, editortext::kEdit[i], lesson ? QString() : editortext::kEditDisabled};
    panel.move = {actions, actions && lesson, editortext::kMove[i], lesson ? QString() : editortext::kMoveDisabled};
    // A subject can be chosen only where a lesson row shows: on the teacher side in add mode,
    // otherwise on sides that hold a lesson.
    const bool search = m_addMode ? side == Owner::Teacher : lesson;
    panel.search = {search, search, QString(), QString()};
    return panel;
}

void SlotEditorRules::beginSubjectChoice(Owner side) { dta(kFlagCell[int(side)]) = false; }

EditorResult SlotEditorRules::add() {
    if (!m_addMode) return {EditorResult::Outcome::StaysOpen, std::nullopt};
    const QString subject = lessonSubject(Owner::Teacher);
    // A blank subject is caught before any write begins, and the dialog stays open so that one can
    // be chosen.
    if (isBlank(subject)) return {EditorResult::Outcome::StaysOpen, editortext::kAddBlankSubject};
    return written(inLessonWrite([&]() -> std::optional<Message> {
        SlotWrite w(u'7');
        std::array<int, 3> rows{};
        for (Owner o : kOwners) rows[int(o)] = w.row(o, m_snap.recno(o));
        // All three slots must still be free when the write is applied; a lesson or lock placed
        // since activation leads to the refusal below instead of being overwritten.
        for (Owner o : kOwners) w.expect(rows[int(o)], m_snap.code, freeSlot());
        putLesson(w, rows, m_snap.code,
                  lessonTexts({subject, m_snap.teacherCode, m_snap.teacherName, m_snap.classCode, m_snap.roomCode}));
        const auto refusal = w.apply();
        if (!refusal) return std::nullopt;
        // A refusal has two causes: the owner's record is gone, which names that owner, or its
        // slot no longer holds what was expected.
        return refusal->gone ? ownerDeletedRefusal(refusal->owner) : editortext::kAddChanged;
    }));
}

EditorResult SlotEditorRules::remove(Owner side) { return change(side, Action::Remove); }

EditorResult SlotEditorRules::edit(Owner side) { return change(side, Action::Edit); }

// Shared course of remove and edit: work out what the three slots should hold now, then what they
// shall hold afterwards, and pass both to one SlotWrite. A remove needs no subject, so a blank one
// stops only an edit.
EditorResult SlotEditorRules::change(Owner side, Action action) {
    const QString& p = m_snap.slot(side);
    if (m_addMode || !holdsLesson(p)) return {EditorResult::Outcome::StaysOpen, std::nullopt};
    const QString subject = lessonSubject(side);
    if (action == Action::Edit && isBlank(subject))
        return {EditorResult::Outcome::StaysOpen, editortext::kEditBlankSubject};

    // The refusal naming the table concerned: a partner not found, or the
    // table whose slot fails the agreement check.
    auto changed = [&](Owner table, bool notFound) {
        const int t = int(table);
        if (action == Action::Remove)
            return Message{editortext::kRemoveChanged[t], editortext::kRemoveChangedTitle, Icon::Warning};
        QString title = editortext::kEditChangedTitle;
        // An edit from the class side has its own titles, one of them just for a room that was not
        // found. A remove has returned above with a single title for all sides.
        if (side == Owner::Class)
            title = notFound && table == Owner::Room ? editortext::kClassEditRoomMissingTitle
                                                     : editortext::kClassEditChangedTitle;
        return Message{editortext::kEditChanged[t], title, Icon::Warning};
    };

    // What each of the three slots holds while they agree with the starting slot.
    const QString s = subjectPart(p);
    // A slot joins subject, first party, second party, kind and teacher's first name. The last two
    // are the same in all three slots of a lesson.
    const QString tail = u'7' + namePart(p);
    std::array<QString, 3> expected;
    expected[int(side)] = p;
    // Each slot names the two other owners in a fixed order: the teacher's class and room, the
    // class's teacher and room, the room's teacher and class. For subject S with teacher T, class
    // C and room R, a teacher slot S C R requires S T R in the class slot and S T C in the room
    // slot, each followed by 7 and the name.
    switch (side) {
        case Owner::Teacher:
            expected[int(Owner::Class)] = s + m_snap.teacherCode + secondPartyPart(p) + tail;
            expected[int(Owner::Room)] = s + m_snap.teacherCode + firstPartyPart(p) + tail;
            break;
        case Owner::Class:
            expected[int(Owner::Teacher)] = s + m_snap.classCode + secondPartyPart(p) + tail;
            expected[int(Owner::Room)] = s + firstPartyPart(p) + m_snap.classCode + tail;
            break;
        case Owner::Room:
            expected[int(Owner::Class)] = s + firstPartyPart(p) + m_snap.roomCode + tail;
            expected[int(Owner::Teacher)] = s + secondPartyPart(p) + m_snap.roomCode + tail;
            break;
        case Owner::Subject:  // the subject codes hold no week
            break;
    }

    // The lesson's slots as a remove or an edit leaves them.
    std::array<QString, 3> texts{freeSlot(), freeSlot(), freeSlot()};
    // A remove keeps the three free texts. An edit rebuilds the lesson with the new subject; the
    // side's own code comes from the snapshot and the partners' codes from the starting slot. The
    // teacher's name is the snapshot's on the teacher side and the one stored in the slot on the
    // other two.
    if (action == Action::Edit) {
        switch (side) {
            case Owner::Teacher:
                texts = lessonTexts(
                    {subject, m_snap.teacherCode, m_snap.teacherName, firstPartyPart(p), secondPartyPart(p)});
                break;
            case Owner::Class:
                texts = lessonTexts({subject, firstPartyPart(p), namePart(p), m_snap.classCode, secondPartyPart(p)});
                break;
            case Owner::Room:
                texts = lessonTexts({subject, firstPartyPart(p), namePart(p), secondPartyPart(p), m_snap.roomCode});
                break;
            case Owner::Subject:  // the subject codes hold no week
                break;
        }
    }

    const auto order = sideOrder(side);
    return written(inLessonWrite([&]() -> std::optional<Message> {
        // The own owner by its record number, the partners by their codes.
        SlotWrite w(u'7');
        std::array<int, 3> rows{};
        rows[int(side)] = w.row(side, m_snap.recno(side));
        // The lesson's partners may differ from the class, teacher or room now chosen on the
        // arranging screen, so their snapshot record numbers cannot be used here.
        for (int k = 1; k < 3; ++k) rows[int(order[k])] = w.rowByCode(order[k], partnerKey(side, p, order[k]));
        for (Owner o : order) w.expect(rows[int(o)], m_snap.code, expected[int(o)]);
        putLesson(w, rows, m_snap.code, texts);
        const auto refusal = w.apply();
        if (!refusal) return std::nullopt;
        // A slot that differs is reported for its table. A missing record is reported as a deleted
        // owner on the starting side but as a partner not found elsewhere; a class edit whose room
        // is missing thus gets the room-missing title.
        if (!refusal->gone) return changed(refusal->owner, false);
        return refusal->owner == side ? ownerDeletedRefusal(side) : changed(refusal->owner, true);
    }));
}

// Writes nothing and does not compare the slots again; it only positions `teach` for the lesson
// move that follows.
EditorResult SlotEditorRules::move(Owner side) {
    const QString& p = m_snap.slot(side);
    if (m_addMode || !holdsLesson(p)) return {EditorResult::Outcome::StaysOpen, std::nullopt};
    Table& teach = area(u"teach"_s);
    if (side == Owner::Teacher) {
        // On the teacher side the record number is enough. From a class or room the teacher is
        // located by the code in the slot, since the lesson's teacher need not be the one
        // activate() left `teach` on.
        if (!teach.go(m_snap.recno(Owner::Teacher)))
            return {EditorResult::Outcome::Refused, ownerDeletedRefusal(Owner::Teacher)};
    } else if (!teach.locate(ownerKeyField(Owner::Teacher), partnerKey(side, p, Owner::Teacher))) {
        return {EditorResult::Outcome::Refused, editortext::kMoveTeacherChanged};
    }
    return {EditorResult::Outcome::OpenMove, std::nullopt};
}

}  // namespace ordavia::arranging
