/*
 * Builds three constant descriptions, one each for teachers, class groups and rooms, that a
 * many-owners lock screen can be driven by. Small helpers turn texts into messages and choices;
 * teachers(), classes() and rooms() each fill one BatchKind with them and tie it to its
 * single-owner lock kind. batchKind() runs the three builders on its first call, keeps the results
 * for the rest of the program and hands out references. The string constants are set up at static
 * initialisation, so batchKind() must not be called from another file's static initialiser.
 */
#include "locks/batchkind.h"

#include "locks/locktexts.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::locks {

namespace {

const QString kPartly = u"คีย์ข้อความบางส่วนได้"_s;
const QString kMark = u"เลือก"_s;
const QString kSamePages = u"กำหนดข้อมูลที่จะแก้ไข F3"_s;
const QString kOtherFields = u"กำหนดข้อความที่จะให้ค่าพร้อมกัน"_s;
const QStringList kWaysToMark{u"2. กำหนด # ได้ 3 วิธี ได้แก่"_s, u"2.1 โดยกำหนดเลือกรายการช่องด้านซ้าย"_s,
                              u"2.2 คลิกที่ตารางด้านล่าง ช่องเลือก"_s, u"2.3 เคอร์เซอร์อยู่ที่ตารางช่องเลือก กด +/-"_s};

Message stop(const QString& text, const QString& title) { return {text, title, Icon::Stop}; }
Message done(const QString& text, const QString& title) { return {text, title, Icon::Warning}; }
// The three kinds share title, icon and buttons, so only the wording of what gets deleted is
// passed in.
Message deleteQuestion(const QString& text) { return {text, u"คำแนะนำ"_s, Icon::Question, Buttons::OkCancel, 2}; }
Message realCode(const QString& text) { return stop(text, locktext::kRealCodeTitle); }

// A page 1 choice. Leaving the tooltip out gives kPartly, while passing {} gives none, as the
// `sex` choice does.
BatchChoice prefix(const QString& caption, const QString& label, const QString& field, int width,
                   const QString& tooltip = kPartly) {
    // The values go in by position, in the member order of BatchChoice. Most members are QString,
    // so swapping two of them there would still compile and put texts in the wrong place.
    return {caption, label, field, width, {}, {}, tooltip};
}
// A page 3 choice that opens with a fixed text. The label stays empty because only page 1 shows
// one.
BatchChoice field(const QString& caption, const QString& name, int width, const QString& text,
                  const QString& tooltip = kPartly) {
    return {caption, {}, name, width, text, {}, tooltip};
}
// A page 3 note whose opening text comes from an option field, so `text` stays empty and
// `startField` is set. The width of 110 equals that of the page 1 choices on the same note fields.
BatchChoice startNote(const QString& caption, const QString& name, const QString& start) {
    return {caption, {}, name, 110, {}, start, {}};
}

BatchKind teachers() {
    BatchKind k;
    // Only the address is kept, so the LockKind must live as long as the table built in
    // batchKind().
    k.lock = &lockKind(Owner::Teacher);
    k.owner = Owner::Teacher;
    k.kind = u'1';
    k.code = u"fgette"_s;
    k.order = u"teachnd"_s;
    k.nameField = u"name"_s;
    k.caption = u"Lock คาบครู (พร้อมกันหลายคน)"_s;
    k.pageCaptions = {u"กำหนด # เลิอกครู F2"_s, kSamePages, u"กำหนดข้อมูลที่จะแก้ไขอื่นๆ F4"_s};
    // Columns without a third value are read-only: here the mark, the teacher's code and the parts
    // of the name. The editable ones are the same six fields that page 3 sets through `fields`;
    // keep the two lists in step.
    k.columns = {{kMark, u"get"_s},
                 {u"รหัสครู"_s, u"no_teach"_s},
                 {u"Pre"_s, u"presex"_s, true},
                 {QString(), u"sex"_s},
                 {u"ชื่อ"_s, u"name"_s},
                 {u"นามสกุล"_s, u"surname"_s},
                 {u"กลุ่ม/ฝ่าย/งาน"_s, u"n_part"_s, true},
                 {u"คณะสี"_s, u"n_color"_s, true},
                 {u"ที่ปรึกษาชั้น"_s, u"n_pruksa"_s, true},
                 {u"ประจำห้อง"_s, u"n_room"_s, true},
                 {u"บันทึกท้ายตารางสอนครู"_s, u"note_te"_s, true}};
    // The width of 3 for `presex` is repeated in `fields` and stated in words in the last line of
    // `notes`, so all three change together.
    k.prefixes = {
        prefix(u"รหัสครู"_s, u"กำหนด  #  ให้แก่รหัสครู"_s, u"no_teach"_s, 4),
        prefix(u"คำนำหน้าชื่อ"_s, u"กำหนด  #  ให้แก่คำนำหน้าชื่อ"_s, u"sex"_s, 15, {}),
        prefix(u"ชื่อ"_s, u"กำหนด # ให้แก่ชื่อ"_s, u"name"_s, 20),
        prefix(u"นามสกุล"_s, u"กำหนด  #  ให้แก่นามสกุล"_s, u"surname"_s, 25),
        prefix(u"บันทึกท้ายตารางสอนครู"_s, u"กำหนด  #  ให้แก่บันทึกท้ายตารางสอนครู"_s, u"note_te"_s, 110),
        prefix(u"คำนำหน้าชื่อครูเฉพาะในตารางเรียน/สอน"_s, u"กำหนด  #  ให้แก่คำนำหน้าชื่อครูเฉพาะในตารางเรียน/สอน"_s, u"presex"_s,
               3),
    };
    // The first line is wrapped in a QStringList so that + joins lists. The result here has 1 + 4
    // + 3 = 8 lines.
    k.notes = QStringList{u"1. ครูที่กำหนด # จะถูก Lock คาบพร้อมกัน"_s} + kWaysToMark +
              QStringList{u"3. ในตารางช่อง Pre คือ คำนำหน้าชื่อครูเฉพาะ"_s, u"ในตารางเรียน/สอน เช่น ครู , อ. , ผอ. เป็นต้น"_s,
                          u"ข้อความไม่เกิน 3 ตัวอักษร"_s};
    k.clearTooltip = u"ล้าง # ออกจากครูทั้งหมด"_s;
    k.markTooltip = u"เพิ่ม # ให้แก่ครูทั้งหมด"_s;
    k.viewer = u"fliteac"_s;
    k.viewerWord = u"แสดงครู"_s;
    k.helpPage = u"73 หรือ 4-2"_s;
    k.helpTopic = u"Lock คาบครู(พร้อมกันหลายคน)"_s;
    k.linesTitle = u"เพิ่ม Lock คาบครูเป็น"_s;
    k.lineLabels = {locktext::kSubjectLabel, locktext::kClassLabel, locktext::kRoomLabel};
    // Runs parallel to lineLabels: [1] answers for the class line and [2] for the room line. The
    // texts refuse a typed name that equals a real code and advise putting a space in front of it.
    // Reordering the labels means reordering these too.
    k.lineRefusals = {Message{},
                      realCode(u"        ชื่อรหัส นักเรียน ห้ามตรงกับชื่อ นักเรียน ในแฟ้มข้อมูลนักเรียน "
                               u"(เพื่อไม่ให้ตรงกับรหัสนักเรียน ควรคีย์อักษรว่างนำหน้าตามด้วย ชื่อรหัส นักเรียน)"_s),
                      realCode(locktext::kRoomCodeRefusal)};
    k.deleteQuestion = deleteQuestion(u"รหัสวิชา/ชั้น ม./ห้องเรียนเป็นว่าง จะเป็นการลบ Lock คาบครู"_s);
    // By their texts, 4 is a joint lock of teacher and class, 5 of teacher and room, 6 of class
    // and room, and 7 comes from timetabling. Each screen refuses 7 and the two joint kinds its
    // owner takes part in, so 6 is absent here. The endings start with a space because they follow
    // other text.
    k.refusedKinds = {{{u'4', u" เกิดจาก Lock คาบครูและนักเรียนพร้อมกัน ไม่สามารถเพิ่ม Lock คาบครูได้"_s},
                       {u'5', u" เกิดจาก Lock คาบครูและห้องเรียนพร้อมกัน ไม่สามารถเพิ่ม Lock คาบครูได้"_s},
                       {u'7', u" เกิดจาก จัดตารางสอน ไม่สามารถเพิ่ม Lock คาบครูได้"_s}}};
    k.changedPrefix = u"ข้อมูลครู "_s;
    k.changedTitle = u"ข้อมูลถูกเปลี่ยนแปลง"_s;
    k.lockDone = done(u"การเพิ่ม Lock คาบครูเสร็จเรียบร้อย"_s, u"การเพิ่ม Lock คาบถูกต้อง"_s);
    k.fieldsTitle = kOtherFields;
    // The {} after the opening text of `n_part` removes the tooltip; the other field() entries
    // here keep kPartly.
    k.fields = {field(u"Pre"_s, u"presex"_s, 3, u"ครู"_s),
                field(u"กลุ่ม/ฝ่าย/งาน"_s, u"n_part"_s, 40, u"คณิตศาสตร์"_s, {}),
                field(u"คณะสี"_s, u"n_color"_s, 30, u"เอราวัณ"_s),
                field(u"ที่ปรึกษาชั้น"_s, u"n_pruksa"_s, 10, u"ม.6/1"_s),
                field(u"ประจำห้อง"_s, u"n_room"_s, 20, u"113"_s),
                startNote(u"บันทึกท้ายตารางสอนครู"_s, u"note_te"_s, u"start_te"_s)};
    k.fieldsDone = done(u"การให้ค่าพร้อมกันเสร็จเรียบร้อย"_s, QString());
    return k;
}

BatchKind classes() {
    BatchKind k;
    k.lock = &lockKind(Owner::Class);
    k.owner = Owner::Class;
    k.kind = u'2';
    k.code = u"fgetst"_s;
    k.order = u"studnd"_s;
    // The same field serves as the group's code and its name, unlike teachers, who have `no_teach`
    // beside `name`.
    k.nameField = u"name_stud"_s;
    k.caption = u"Lock คาบนักเรียน (พร้อมกันหลายชั้น)"_s;
    k.pageCaptions = {u"กำหนด # เลือกนักเรียน F2"_s, kSamePages, u"กำหนดข้อมูลที่จะแก้ไขอื่นๆ F4"_s};
    k.columns = {{kMark, u"get"_s},
                 {u"รหัสนักเรียน"_s, u"name_stud"_s},
                 {u"รหัสห้องประจำ"_s, u"ruse"_s, true},
                 {u"ชื่อห้องประจำ"_s, u"n_room"_s, true},
                 {u"กลุ่ม/สาย"_s, u"n_part"_s, true},
                 {u"คณะสี"_s, u"n_color"_s, true},
                 {u"ชื่อครูที่ปรึกษา"_s, u"n_pruksa"_s, true},
                 {u"บันทึกท้ายตารางเรียนนักเรียน"_s, u"note_st"_s, true}};
    // Counted from zero, this is the `name_stud` column, just after the mark. Inserting a column
    // before it means changing this number; the other two kinds keep -1, meaning no such header.
    k.classWordColumn = 1;
    k.prefixes = {prefix(u"รหัสนักเรียน"_s, u"กำหนด  #  ให้แก่รหัสนักเรียน"_s, u"name_stud"_s, 9),
                  prefix(u"ห้องเรียนประจำ"_s, u"กำหนด  #  ให้แก่ห้องเรียนประจำ"_s, u"ruse"_s, 9),
                  prefix(u"บันทึกท้ายตารางเรียนนักเรียน"_s, u"กำหนด  #  ให้แก่บันทึกท้ายตาราง"_s, u"note_st"_s, 110)};
    k.notes = QStringList{u"1. นักเรียนที่กำหนด # จะถูก Lock คาบพร้อมกัน"_s} + kWaysToMark;
    k.clearTooltip = u"ล้าง # ออกจากนักเรียนทั้งหมด"_s;
    k.markTooltip = u"เพิ่ม # ให้แก่นักเรียนทั้งหมด"_s;
    k.viewer = u"flistud"_s;
    k.viewerWord = u"แสดงนักเรียน"_s;
    k.helpPage = u"75 หรือ 4-4"_s;
    k.helpTopic = u"Lock คาบนักเรียน(พร้อมกันหลายชั้น)"_s;
    k.linesTitle = u"เพิ่ม Lock คาบนักเรียนเป็น"_s;
    k.lineLabels = {locktext::kSubjectLabel, locktext::kTeacherLabel, locktext::kRoomLabel};
    // Here [1] is the teacher line and [2] the room line, following lineLabels.
    k.lineRefusals = {Message{}, realCode(locktext::kTeacherCodeRefusal),
                      realCode(u"        ชื่อห้องเรียน ห้ามตรงกับชื่อห้องในแฟ้มข้อมูลห้องเรียน (เพื่อไม่ให้ตรงกับ "
                               u"ชื่อห้องเรียน ควรคีย์อักษรว่างนำหน้า ตามด้วย ชื่อห้องเรียน)"_s)};
    k.deleteQuestion = deleteQuestion(u"รหัสวิชา/ครู/ห้องเรียนเป็นว่าง จะเป็นการลบ Lock คาบนักเรียน"_s);
    k.refusedKinds = {{{u'4', u" เกิดจาก Lock คาบครูและนักเรียนพร้อมกัน ไม่สามารถเพิ่ม Lock คาบได้"_s},
                       {u'6', u" เกิดจาก Lock คาบนักเรียนและห้องเรียนพร้อมกัน ไม่สามารถเพิ่ม Lock คาบได้"_s},
                       {u'7', u" เกิดจาก จัดตารางสอน ไม่สามารถเพิ่ม Lock คาบได้"_s}}};
    k.changedPrefix = u"ข้อมูลนักเรียน "_s;
    k.changedTitle = u"เพิ่ม Lock คาบไม่ได้"_s;
    k.lockDone = done(u"การเพิ่ม Lock คาบนักเรียนเสร็จเรียบร้อย"_s, u"เพิ่ม Lock คาบถูกต้อง"_s);
    k.fieldsTitle = kOtherFields;
    // With four arguments the {} is the opening text, so `ruse` opens empty but keeps its tooltip;
    // `n_room` passes {} twice and has neither.
    k.fields = {field(u"รหัสห้องประจำ"_s, u"ruse"_s, 9, {}),
                field(u"ชื่อห้องประจำ"_s, u"n_room"_s, 20, {}, {}),
                field(u"กลุ่ม/สาย"_s, u"n_part"_s, 40, u"วิทย์-คณิต"_s),
                field(u"คณะสี"_s, u"n_color"_s, 30, u"เอราวัณ"_s),
                field(u"ชื่อครูที่ปรึกษา"_s, u"n_pruksa"_s, 80, {}),
                startNote(u"บันทึกท้ายตารางเรียนนักเรียน"_s, u"note_st"_s, u"start_st"_s)};
    k.fieldsDone = done(u"การให้ค่าพร้อมกันเสร็จเรียบร้อย"_s, u"การเพิ่มข้อมูลถูกต้อง"_s);
    return k;
}

BatchKind rooms() {
    BatchKind k;
    k.lock = &lockKind(Owner::Room);
    k.owner = Owner::Room;
    k.kind = u'3';
    k.code = u"fgetro"_s;
    k.order = u"roomnd"_s;
    k.nameField = u"no_room"_s;
    k.caption = u"Lock คาบห้องเรียน (พร้อมกันหลายห้องเรียน)"_s;
    k.pageCaptions = {u"กำหนด # เลือกห้องเรียน F2"_s, kSamePages, u"ข้อความท้ายตารางการใช้ห้อง F4"_s};
    // Only the note can be edited, which matches the single entry in `fields`.
    k.columns = {{kMark, u"get"_s},
                 {u"รหัสห้องเรียน"_s, u"no_room"_s},
                 {u"เป็นห้องเรียนของ"_s, u"name_room"_s},
                 {u"บันทึกท้ายตารางการใช้ห้องเรียน"_s, u"note_ro"_s, true}};
    k.prefixes = {prefix(u"รหัสห้องเรียน"_s, u"กำหนด  #  ให้แก่รหัสห้องเรียน"_s, u"no_room"_s, 9),
                  prefix(u"เป็นห้องเรียนของ"_s, u"กำหนด  #  ให้แก่เป็นห้องเรียนของ"_s, u"name_room"_s, 15),
                  prefix(u"บันทึกท้ายตารางการใช้ห้องเรียน"_s, u"กำหนด  #  ให้แก่บันทึกท้ายตาราง"_s, u"note_ro"_s, 110)};
    k.notes = QStringList{u"1. ห้องเรียนที่กำหนด # จะถูกเลือก Lock คาบ"_s} + kWaysToMark;
    k.clearTooltip = u"ล้าง # ออกจากห้องเรียนทั้งหมด"_s;
    k.markTooltip = u"เพิ่ม # ให้แก่ห้องเรียนทั้งหมด"_s;
    k.viewer = u"fliroom"_s;
    k.viewerWord = u"แสดงห้องเรียน"_s;
    k.helpPage = u"75 หรือ 4-4"_s;
    k.helpTopic = u"Lock คาบห้องเรียน(พร้อมกันหลายห้องเรียน)"_s;
    k.linesTitle = u"เพิ่ม Lock คาบห้องเรียนเป็น"_s;
    k.lineLabels = {locktext::kSubjectLabel, locktext::kTeacherLabel, locktext::kClassLabel};
    k.lineRefusals = {Message{}, realCode(locktext::kTeacherCodeRefusal),
                      realCode(u"        ชื่อ นักเรียน ห้ามตรงกับชื่อรหัสนักเรียนในแฟ้มข้อมูลนักเรียน (เพื่อไม่ให้ตรงกับ "
                               u"ชื่อนักเรียน ควรคีย์อักษรว่างนำหน้าตามด้วย ชื่อนักเรียน)"_s)};
    k.deleteQuestion = deleteQuestion(u"รหัสวิชา/ครู/นักเรียนเป็นว่าง จะเป็นการลบ Lock คาบห้องเรียน"_s);
    // Kind 4 joins a teacher and a class without a room, so it is not refused here.
    k.refusedKinds = {{{u'5', u" เกิดจาก Lock คาบครูและห้องเรียนพร้อมกัน ไม่สามารถเพิ่ม Lock คาบได้"_s},
                       {u'6', u" เกิดจาก Lock คาบนักเรียนและห้องเรียนพร้อมกัน ไม่สามารถเพิ่ม Lock คาบได้"_s},
                       {u'7', u" เกิดจาก จัดตารางสอน ไม่สามารถเพิ่ม Lock คาบได้"_s}}};
    k.changedPrefix = u"ข้อมูลห้องเรียน "_s;
    k.changedTitle = u"ข้อมูลถูกเปลี่ยนแปลง"_s;
    k.lockDone = done(u"การเพิ่ม Lock คาบห้องเรียนเสร็จเรียบร้อย"_s, u"เพิ่ม Lock คาบถูกต้อง"_s);
    k.fieldsTitle = u"กำหนดข้อความบันทึกท้ายตารางการใช้ห้องเรียน"_s;
    k.fields = {startNote(u"ข้อความ"_s, u"note_ro"_s, u"start_ro"_s)};
    // Goes with exactly one entry in `fields`; a second entry would need this to be false.
    k.oneField = true;
    k.fieldsDone = done(u"การเพิ่มบันทึกท้ายตารางการใช้ห้องเรียนเสร็จเรียบร้อย"_s, u"การเพิ่มข้อมูลถูกต้อง"_s);
    return k;
}

}  // namespace

// The reference stays valid until the program ends, so callers may keep it. `owner` must be one of
// the three kinds, as the array index is not range-checked.
const BatchKind& batchKind(Owner owner) {
    // The order must follow the numeric values of Owner: teachers at 0, classes at 1, rooms at 2.
    // A different order would give a screen another owner's fields and texts.
    static const std::array<BatchKind, 3> kinds{teachers(), classes(), rooms()};
    return kinds[int(owner)];
}

}  // namespace ordavia::locks
