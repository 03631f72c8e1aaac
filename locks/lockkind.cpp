/*
 * Holds the differences between teacher, class-group and room locks as data, so that one grid, one
 * dialog and one move screen can serve all three. Each builder fills a LockKind with its codes,
 * slot ranges, lines and texts, and leaves the messages that differ only by the owner's word to
 * ownerTexts(). lockKind() builds the three once and hands out references. Several arrays are read
 * by position, so their order is part of the meaning.
 */
#include "locks/lockkind.h"

#include "locks/locktexts.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::locks {

namespace {

Message stop(const QString& text, const QString& title) { return {text, title, Icon::Stop}; }
Message warning(const QString& text, const QString& title) { return {text, title, Icon::Warning}; }
Message information(const QString& text, const QString& title) { return {text, title, Icon::Information}; }

// The subject line has no party, so it carries no refusal message of its own and the empty default
// stays.
LockLine subjectLine() { return {locktext::kSubjectLabel, locktext::kLineTooltips[0], std::nullopt}; }
// `n` is the line's position in the dialog, 1 or 2 here, and also selects its tooltip; `party`
// names the owner table whose codes the line must not equal.
LockLine line(int n, const QString& label, Owner party, const QString& refusal) {
    return {label, locktext::kLineTooltips[n], party, stop(refusal, locktext::kRealCodeTitle)};
}

// The order is that of LockAction: add, edit, delete. Reordering either one alone would show the
// wrong message.
std::array<Message, 3> changed(const QString& who) {
    return {warning(u"ข้อมูล"_s + who + u" ถูกเปลี่ยนโดยผู้ใช้ท่านอื่น ไม่สามารถเพิ่ม Lock คาบได้"_s, u"เพิ่ม Lock คาบไม่ได้"_s),
            warning(u"ข้อมูล"_s + who + u" ถูกเปลี่ยนโดยผู้ใช้ท่านอื่น ไม่สามารถแก้ไข Lock คาบได้"_s, u"แก้ไข Lock คาบไม่ได้"_s),
            warning(u"ข้อมูล"_s + who + u" ถูกเปลี่ยนโดยผู้ใช้ท่านอื่น ไม่สามารถลบ Lock คาบได้"_s, u"ลบ Lock คาบไม่ได้"_s)};
}

// The order is delete, edit, move, as the dialog lines up its buttons. It differs from that of
// changed(), so the two arrays cannot share an index.
std::array<QString, 3> notOwn(const QString& kindName) {
    return {u"ไม่สามารถลบได้ เพราะไม่ได้จัดแบบ "_s + kindName, u"ไม่สามารถแก้ไขได้ เพราะไม่ได้จัดแบบ "_s + kindName,
            u"ไม่สามารถย้ายได้ เพราะไม่ได้จัดแบบ "_s + kindName};
}

// The texts every kind builds the same way from its owner's word.
void ownerTexts(LockKind& k) {
    // Uses k.word, so each builder must set the word before it calls this function.
    k.deleted =
        stop(u"ไม่สามารถทำรายการได้ เพราะข้อมูล "_s + k.word + u" ถูกลบ โดยผู้ใช้ท่านอื่น"_s, u"ข้อมูล "_s + k.word + u" ถูกลบ"_s);
    k.changed = changed(k.word);
    k.targetBusy =
        information(u"ข้อมูล "_s + k.word + u" วัน/คาบ ที่จะย้ายไปไม่ว่าง ไม่สามารถย้ายคาบได้"_s, locktext::kMoveRefusedTitle);
}

LockKind teacherLocks() {
    namespace t = locktext;
    LockKind k;
    k.owner = Owner::Teacher;
    // The kind is a character, not a number, and the same one has to appear among the kind labels
    // below.
    k.kind = u'1';
    k.word = u"ครู"_s;
    k.gridCode = u"flockt0"_s;
    k.gridTitle = u"Lock คาบครู"_s;
    k.grid = teacherLockGrid();
    k.rowLabels = {t::kSubjectLabel, t::kClassLabel, t::kRoomLabel};
    k.searchTooltip = u"ค้นหาครู"_s;
    k.checkCode = u"fchkte"_s;
    k.checkTooltip = u"ตรวจจำนวนคาบสอนครู"_s;
    k.helpPage = u"72 หรือ 4-1"_s;
    k.helpTopic = u"Lock คาบครู (ทีละคน)"_s;
    k.gridAdvice = {t::kFormAdvice, u"- คลิกซ้าย เพิ่ม-ลบ-ย้าย คาบ /- อักษรสีแดง เกิดจาก Lock คาบครู"_s};
    k.dialogCode = u"flockt1"_s;
    // Each pair is a start and a length: subject at 0-8, class at 9-17 and room at 18-26. For a
    // teacher these are the same positions the edit boxes start from.
    k.shownParts = {{{0, 9}, {9, 9}, {18, 9}}};
    k.newHeading = u"กำหนด Lock คาบครู"_s;
    // The position in this array is the line's number everywhere: in the boxes, in dta(34 + n) and
    // in the free-line test.
    k.lines = {subjectLine(), line(1, t::kClassLabel, Owner::Class, t::kClassCodeRefusalOfTeacher),
               line(2, t::kRoomLabel, Owner::Room, t::kRoomCodeRefusal)};
    k.addCaption = u"เพิ่ม Lock คาบครู F5"_s;
    // The blank kind comes first as the label of an empty slot. The list covers the kinds a
    // teacher's slot can hold, so the class group's 2, the room's 3 and their shared 6 have no
    // entry here.
    k.kindLabels = {{{u' ', u"ว่าง"_s},
                     {u'1', u"Lock คาบครู"_s},
                     {u'4', u"Lock คาบครู-นักเรียน"_s},
                     {u'5', u"Lock คาบครู-ห้องเรียน"_s},
                     {u'7', u"จัดตารางสอน"_s}}};
    k.notOwnTooltips = notOwn(u"Lock คาบครู"_s);
    k.moveCode = u"flockt2"_s;
    k.moveTitle = u"ย้าย Lock คาบครู"_s;
    k.notALock = information(u"ข้อมูลครู วัน/คาบ ที่เลือกไม่ได้เกิดจาก Lock คาบครู ไม่สามารถย้ายคาบได้"_s, t::kMoveRefusedTitle);
    k.moveAdvice = {u"- คลิกซ้าย  ช่องวัน/คาบ พื้นที่สีเขียวว่าง ไม่มีตีวอักษร เพื่อย้าย คาบ"_s, t::kFormAdvice};
    ownerTexts(k);
    return k;
}

LockKind classLocks() {
    namespace t = locktext;
    LockKind k;
    k.owner = Owner::Class;
    k.kind = u'2';
    k.word = u"นักเรียน"_s;
    k.gridCode = u"flocks0"_s;
    k.gridTitle = u"Lock คาบนักเรียน"_s;
    k.grid = classLockGrid();
    k.rowLabels = {t::kSubjectLabel, t::kTeacherLabel, t::kRoomLabel};
    k.searchTooltip = u"ค้นหานักเรียน"_s;
    k.checkCode = u"fchkst"_s;
    k.checkTooltip = u"ตรวจจำนวนคาบเรียนนักเรียน"_s;
    k.helpPage = u"75 หรือ 4-4"_s;
    k.helpTopic = u"Lock คาบนักเรียน (ทีละชั้น)"_s;
    k.gridAdvice = {t::kFormAdvice, u"- คลิกซ้าย เพิ่ม-ลบ-ย้าย คาบ /- อักษรสีแดง เกิดจาก Lock คาบนักเรียน"_s};
    k.dialogCode = u"flocks1"_s;
    // The middle range differs from the teacher's: it shows 13 characters, positions 28 to 40,
    // while the box for the same line is still filled from positions 9 to 17. The third range is
    // the room at 18-26 as before.
    k.shownParts = {{{0, 9}, {28, 13}, {18, 9}}};
    k.newHeading = u"กำหนด Lock คาบนักเรียน"_s;
    // The second line is tested against the teachers' codes here, where the teacher's own kind
    // tests it against the class codes.
    k.lines = {subjectLine(), line(1, t::kTeacherLabel, Owner::Teacher, t::kTeacherCodeRefusal),
               line(2, t::kRoomLabel, Owner::Room, t::kRoomCodeRefusal)};
    k.addCaption = u"เพิ่ม Lock คาบนักเรียน F5"_s;
    // Kinds 4, 6 and 7 are not the class group's own, so they get a label here but can be changed
    // only where they were made.
    k.kindLabels = {{{u' ', u"ว่าง"_s},
                     {u'2', u"Lock คาบนักเรียน"_s},
                     {u'4', u"Lock คาบครู-นักเรียน"_s},
                     {u'6', u"Lock คาบนักเรียน-ห้องเรียน"_s},
                     {u'7', u"จัดตารางสอน"_s}}};
    k.notOwnTooltips = notOwn(u"Lock คาบนักเรียน"_s);
    k.moveCode = u"flocks2"_s;
    k.moveTitle = u"ย้าย Lock คาบนักเรียน"_s;
    k.notALock =
        information(u"ข้อมูลนักเรียน วัน/คาบ ที่เลือกไม่ได้เกิดจาก Lock คาบนักเรียน ไม่สามารถย้ายคาบได้"_s, t::kMoveRefusedTitle);
    k.moveAdvice = {u"- คลิกซ้าย  ช่องวัน/คาบ พื้นที่สีชมพูว่าง ไม่มีตีวอักษร เพื่อย้าย คาบ"_s, t::kFormAdvice};
    ownerTexts(k);
    return k;
}

LockKind roomLocks() {
    namespace t = locktext;
    LockKind k;
    k.owner = Owner::Room;
    k.kind = u'3';
    k.word = u"ห้องเรียน"_s;
    k.gridCode = u"flockr0"_s;
    k.gridTitle = u"Lock คาบห้องเรียน"_s;
    // The room's cells show the subject, the teacher and the class.
    k.grid = roomViewerGrid();
    // The viewer's grid is taken as a base and given the lock colours. ownKind has to equal
    // k.kind, or the cells coloured as the room's own would not be the ones the dialog lets the
    // user edit.
    k.grid.textColours = true;
    k.grid.ownKind = u'3';
    k.rowLabels = {t::kSubjectLabel, t::kTeacherLabel, t::kClassLabel};
    k.searchTooltip = u"ค้นหาห้องเรียน"_s;
    k.checkCode = u"fchkro"_s;
    k.checkTooltip = u"ตรวจจำนวนคาบการใช้ห้องเรียน"_s;
    k.helpPage = u"75 หรือ 4-4"_s;
    k.helpTopic = u"Lock คาบห้องเรียน (ทีละห้องเรียน)"_s;
    k.gridAdvice = {u"- คลิกซ้าย เพิ่ม-ลบ-ย้าย คาบ /- อักษรสีแดง เกิดจาก Lock คาบห้องเรียน"_s, t::kFormAdvice};
    k.dialogCode = u"flockr1"_s;
    // The same ranges as for a class group, but the last nine characters are read as the class, in
    // line with the row labels and the third typed line.
    k.shownParts = {{{0, 9}, {28, 13}, {18, 9}}};
    k.newHeading = u"กำหนด Lock คาบห้องเรียน"_s;
    k.lines = {subjectLine(), line(1, t::kTeacherLabel, Owner::Teacher, t::kTeacherCodeRefusal),
               line(2, t::kClassLabel, Owner::Class, t::kClassCodeRefusalOfRoom)};
    k.addCaption = u"เพิ่ม Lock คาบห้องเรียน F5"_s;
    k.kindLabels = {{{u' ', u"ว่าง"_s},
                     {u'3', u"Lock คาบห้องเรียน"_s},
                     {u'5', u"Lock คาบครู-ห้องเรียน"_s},
                     {u'6', u"Lock นักเรียน-ห้องเรียน"_s},
                     {u'7', u"จัดตารางสอน"_s}}};
    k.notOwnTooltips = notOwn(u"Lock คาบห้องเรียน"_s);
    k.moveCode = u"flockr2"_s;
    k.moveTitle = u"ย้าย Lock คาบห้องเรียน"_s;
    k.notALock =
        information(u"ข้อมูลห้องเรียน วัน/คาบ ที่เลือกไม่ได้เกิดจาก Lock คาบห้องเรียน ไม่สามารถย้ายคาบได้"_s, t::kMoveRefusedTitle);
    // The room's move puts the form's line first, as its grid does not.
    k.moveAdvice = {t::kFormAdvice, u"- คลิกซ้าย  ช่องวัน/คาบ พื้นที่สีเหลืองว่าง ไม่มีตีวอักษร เพื่อย้าย คาบ"_s};
    ownerTexts(k);
    return k;
}

}  // namespace

// Built at the first call and kept until the program ends, which the screens rely on: they store a
// reference, not a copy. The array must follow the numbering of Owner. There is no entry for
// Owner::Subject, and the index is not checked, so callers may pass only a teacher, class or room.
const LockKind& lockKind(Owner owner) {
    static const std::array<LockKind, 3> kinds{teacherLocks(), classLocks(), roomLocks()};
    return kinds[int(owner)];
}

}  // namespace ordavia::locks
