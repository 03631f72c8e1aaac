/*
 * Describes the three pair locks as data, so that the grid, the move and the rules can share one
 * code path and read the differences from a PairKind. One function fills each descriptor, with
 * small helpers for the texts they have in common. pairKind() builds all three at its first call
 * and then hands out references to them.
 */
#include "locks/pairkind.h"

#include "locks/locktexts.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::locks {

namespace {

// Puts the kind's name after three fixed beginnings, which say that the entry cannot be deleted,
// edited or moved because it was not arranged as that kind.
std::array<QString, 3> notOwn(const QString& kindName) {
    return {u"ลบไม่ได้ เพราะไม่ได้จัดแบบ "_s + kindName, u"แก้ไขไม่ได้ เพราะไม่ได้จัดแบบ "_s + kindName,
            u"ย้ายไม่ได้ เพราะไม่ได้จัดแบบ "_s + kindName};
}

const QString kClickAdvice = u"- คลิกซ้าย  เพิ่ม-ลบ-ย้าย คาบ / "_s + locktext::kFormAdvice;

// `upper` and `lower` name the owners in the order of their rows, so callers must follow k.owners.
// pairWeek() colours the subject in both rows, hence one sentence for each.
QString redAdvice(const QString& upper, const QString& lower, const QString& lock) {
    return u"- อักษรสีแดง ด้านบน "_s + upper + u" เกิดจาก "_s + lock + u" / อักษรสีแดง ด้านล่าง "_s + lower + u" เกิดจาก "_s +
           lock;
}

const QString kMoveAdvice = u"- คลิกซ้าย  พื้นที่ว่างสีขาว ไม่มีตัวอักษรเพื่อ ย้าย คาบ"_s;

Message realCode(const QString& text) { return {text, locktext::kRealCodeTitle, Icon::Stop}; }

// The pair dialogs word their refusals of a class label and of a teacher
// label apart from the single-owner lock dialogs; the eight leading blanks
// belong to the text.
const QString kClassLabelRefusal = QStringLiteral(
    "        ชื่อรหัส นักเรียน ห้ามตรงกับชื่อ นักเรียน ในแฟ้มข้อมูลนักเรียน (เพื่อไม่ให้ตรงกับชื่อรหัสนักเรียน "
    "ควรคีย์อักษรว่างนำหน้าตามด้วย ชื่อรหัสนักเรียน)");
const QString kTeacherLabelRefusal =
    QStringLiteral("รหัส ครู ห้ามตรงกับรหัสครู ในแฟ้มข้อมูลครู (เพื่อไม่ให้ตรงกับรหัสครู ควรคีย์อักษรว่างนำหน้าตามด้วย รหัสครู)");

// The order of the owners carries meaning: owners[0] is the upper row and the side a move starts
// from. Some fields are built from others, so kindName must be set before notOwnTooltips, and
// helpTopic before advice.
PairKind teacherWithClass() {
    PairKind k;
    k.kind = u'4';
    k.owners = {Owner::Teacher, Owner::Class};
    k.freeLine = Owner::Room;
    k.freeLineRefusal = realCode(locktext::kRoomCodeRefusal);
    k.gridCode = u"flocts0"_s;
    k.gridTitle = u"LOCK คาบครูกับนักเรียน"_s;
    k.menuCode = 307;
    k.dialogCode = u"flocts1"_s;
    k.heading = u"กำหนด Lock คาบครูกับนักเรียน"_s;
    k.addCaption = u"เพิ่ม Lock คาบครู-นักเรียน F5"_s;
    k.kindName = u"Lock คาบครู-นักเรียน"_s;
    k.notOwnTooltips = notOwn(k.kindName);
    k.moveCode = u"flocts2"_s;
    k.moveTitle = u"ย้าย LOCK คาบครูกับนักเรียน"_s;
    k.helpPage = u"76 หรือ 4-5"_s;
    k.helpTopic = u"Lock คาบครูกับนักเรียน"_s;
    k.moveAdvice = kMoveAdvice;
    k.advice = {redAdvice(u"ครู"_s, u"นักเรียน"_s, k.helpTopic), kClickAdvice};
    return k;
}

// The class group is the free line here, so its refusal is the wording kept in this file. The
// click advice comes first, the reverse of kind 4, and this is the only kind with a heading for
// each advice line.
PairKind teacherWithRoom() {
    PairKind k;
    k.kind = u'5';
    k.owners = {Owner::Teacher, Owner::Room};
    k.freeLine = Owner::Class;
    k.freeLineRefusal = realCode(kClassLabelRefusal);
    k.gridCode = u"floctr0"_s;
    k.gridTitle = u"LOCK คาบครูกับห้องเรียน"_s;
    k.menuCode = 308;
    k.dialogCode = u"floctr1"_s;
    k.heading = u"กำหนด Lock คาบครูกับห้องเรียน"_s;
    k.addCaption = u"เพิ่ม Lock คาบครู-ห้องเรียน F5"_s;
    k.kindName = u"Lock คาบครู-ห้องเรียน"_s;
    k.notOwnTooltips = notOwn(k.kindName);
    k.moveCode = u"floctr2"_s;
    k.moveTitle = u"ย้าย LOCK คาบครูกับห้องเรียน"_s;
    k.helpPage = u"77 หรือ 4-6"_s;
    k.helpTopic = u"Lock คาบครูกับห้องเรียน"_s;
    k.moveAdvice = kMoveAdvice;
    k.advice = {kClickAdvice, redAdvice(u"ครู"_s, u"ห้องเรียน"_s, k.helpTopic)};
    k.headingPerAdvice = true;
    return k;
}

// The class group is the first owner here, so a move is driven from its record, and the typed line
// stands for a teacher.
PairKind classWithRoom() {
    PairKind k;
    k.kind = u'6';
    k.owners = {Owner::Class, Owner::Room};
    k.freeLine = Owner::Teacher;
    k.freeLineRefusal = realCode(kTeacherLabelRefusal);
    k.gridCode = u"flocsr0"_s;
    k.gridTitle = u"LOCK คาบนักเรียนกับห้องเรียน"_s;
    k.menuCode = 309;
    k.dialogCode = u"flocsr1"_s;
    k.heading = u"กำหนด Lock คาบนักเรียนกับห้องเรียน"_s;
    k.addCaption = u"เพิ่ม Lock คาบนักเรียน-ห้องเรียน F5"_s;
    k.kindName = u"Lock คาบนักเรียน-ห้องเรียน"_s;
    k.notOwnTooltips = notOwn(k.kindName);
    k.moveCode = u"flocsr2"_s;
    k.moveTitle = u"ย้าย LOCK คาบนักเรียนกับห้องเรียน"_s;
    k.helpPage = u"77 หรือ 4-6"_s;
    k.helpTopic = u"Lock คาบนักเรียนกับห้องเรียน"_s;
    k.moveAdvice = u"- คลิกซ้าย  พื้นที่ว่างสีขาว ไม่มีตัวอักษร เพื่อ ย้าย คาบ"_s;  // its own wording: a blank before "เพื่อ"
    k.advice = {kClickAdvice, redAdvice(u"นักเรียน"_s, u"ห้องเรียน"_s, k.helpTopic)};
    return k;
}

}  // namespace

// The distance from '4' is the index: '5' gives 1 and '6' gives 2. Other characters are clamped to
// an end, so '0' gives -4 and then kind 4, and 'A' gives 13 and then kind 6. The references stay
// valid until the program exits, which lets the screens hold them as members.
const PairKind& pairKind(QChar kind) {
    static const std::array<PairKind, 3> kinds{teacherWithClass(), teacherWithRoom(), classWithRoom()};
    return kinds[std::clamp(kind.unicode() - u'4', 0, 2)];
}

}  // namespace ordavia::locks
