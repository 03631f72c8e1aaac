/*
 * Builds the data by which one set of editor jobs serves four tables: columns, export fields,
 * buttons and messages. masterDescriptor() picks one of four builders; each starts from common()
 * and then sets its own table, order and texts. The jobs in mastereditor.cpp read the result: the
 * owner decides how timetable slots are treated, a column's kind decides how its cell is saved,
 * and the messages are asked or handed back as answers. The functions at the end give wording that
 * belongs to no single table.
 */
#include "masters/masterdescriptor.h"

#include <QtCore/qnamespace.h>

#include "store/classword.h"
#include "store/schema.h"
#include "store/text.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::masters {

namespace {

// The three differ just in the code they hand to Message::coded. question() is for texts whose
// answer can end a job, stop() for such cases as a code already taken, warning() for such as a
// blank new code, advice or a finished clear.
Message question(const QString& text, const QString& title) { return Message::coded(text, title, kQuestion); }
Message stop(const QString& text, const QString& title) { return Message::coded(text, title, kIconStop); }
Message warning(const QString& text, const QString& title) { return Message::coded(text, title, kIconWarning); }

// What the four editors share before their own texts are filled in.
MasterDescriptor common(Master master) {
    // What neither this function nor the builder sets keeps the struct's default: no owner, no
    // exit check, the close box on, and empty captions for buttons the editor lacks.
    MasterDescriptor d;
    d.master = master;
    d.addTooltip = u"คีย์ข้อความบางส่วนได้"_s;
    d.notesHeading = u"หมายเหตุ"_s;
    d.helpTooltip = u"วิธีใช้"_s;
    d.helpPicture = u"cd33.bmp"_s;
    d.exit = {u"จบ Esc"_s, Qt::Key_Escape, {}};
    // The %1 stays open until exportQuestion() fills in the path, so one text serves all four
    // editors. exportDone names the kind of data and is therefore set by each builder.
    d.exportQuestion = u"เลือก Ok=ไป %1 / เลือก Cancel=ยกเลิก"_s;
    d.exportDoneTitle = u"การ Export ถูกต้อง"_s;
    return d;
}

// The one builder with a second unique field besides the code. Its name column is UniqueName, so
// askName and nameTaken are filled here and stay empty in the other three.
MasterDescriptor teacher() {
    MasterDescriptor d = common(Master::Teacher);
    d.screen = u"fedteac"_s;
    d.table = u"teach"_s;
    d.order = u"teachnd"_s;
    d.keyField = u"no_teach"_s;
    d.nameField = u"name"_s;
    // With an owner, saveKey() carries a changed code or name into the slots, and deleteRecord()
    // and clearPeriods() empty the slots.
    d.owner = Owner::Teacher;
    // Each entry is field, header, width, kind and tooltip. The field must exist in the table as
    // well, since leaveCell() looks it up in both places. Width 3 for presex is the limit the
    // first note tells the user, and width 4 for no_teach is the code length the second note
    // advises.
    d.columns = {
        {u"no_teach"_s, u"รหัสครู"_s, 4, CellKind::Key, {}},
        {u"presex"_s, u"Pre"_s, 3, CellKind::Plain, {}},
        {u"sex"_s, QString(), 15, CellKind::Plain, {}},
        {u"name"_s, u"ชื่อ"_s, 20, CellKind::UniqueName, {}},
        {u"surname"_s, u"นามสกุล"_s, 25, CellKind::Plain, {}},
        {u"n_part"_s, u"กลุ่ม/ฝ่าย/งาน"_s, 40, CellKind::Plain, {}},
        {u"n_color"_s, u"คณะสี"_s, 30, CellKind::Plain, {}},
        {u"n_pruksa"_s, u"ที่ปรึกษาชั้น"_s, 10, CellKind::Plain, {}},
        {u"n_room"_s, u"ประจำห้อง"_s, 20, CellKind::Plain, {}},
        {u"note_te"_s, u"บันทึกท้ายตารางสอนครู"_s, 110, CellKind::Plain, {}},
    };
    // A bare name: exportPath() puts the export folder before it and .xlsx after it, giving
    // NAME_T.xlsx.
    d.exportBase = u"NAME_T"_s;
    // Sets the order of the exported fields. exportRows() reads the values by this same list, so
    // names and values stay in step. It is separate from `columns`: a new grid column is not
    // exported until it is added here too.
    d.exportFields = {u"no_teach"_s, u"presex"_s,  u"sex"_s,      u"name"_s,   u"surname"_s,
                      u"n_part"_s,   u"n_color"_s, u"n_pruksa"_s, u"n_room"_s, u"note_te"_s};
    d.titleEdit = u"กำหนด ครู"_s;
    d.titleShow = u"แสดง ครู"_s;
    d.listHeading = u"รายชื่อครู เรียงลำดับตามรหัสครู"_s;
    d.addLabel = u"เพิ่มรหัสครู"_s;
    // Four strings for two notes: the second note runs on through the last three, so their order
    // matters.
    d.notes = {
        u"1. ข้อมูลช่อง Pre หมายถึง คำนำหน้าชื่อครู ในตารางเรียนตารางสอน เฉพาะที่พิมพ์ออกทางเครื่องพิมพ์ เช่น ครู , อ. , ผอ. ,ผช. เป็นต้น กำหนดได้ไม่เกิน 3 ตัวอักษร"_s,
        u"2. รหัสครู ควรเป็นตัวเลข 4 ตัว โดย 2 ตัวแรก แทน กลุ่มสาระฯ/หมวดวิชา/ฝ่าย/งาน และ 2 ตัวหลัง แทน คนที่ หากตั้งรหัสแบบนี้ จะทำให้พิมพ์ตารางเรียนรวม"_s,
        u"แจกกลุ่มสาระฯ/หมวดวิชา/ฝ่าย/งานได้ ตัวอย่างการตั้งรหัสครู เช่น 0101 แทน 01=ฝ่ายบริหาร 01=คนที่ 1 , 0401 แทน 04=กลุ่มสาระการเรียนรู้คณิตศาสตร์"_s,
        u"01=คนที่ 1 (ถ้าเป็นหัวหน้ากลุ่มสะระฯ ก็ดี เพราะพิมพ์ออกมาแล้วจะได้อยู่คนแรก) , 0402 แทน 04=กลุ่มสาระการเรียนรู้คณิตศาสตร์ 02=คนที่ 2 เป็นต้น"_s,
    };
    d.helpPage = u"46 หรือ 2-11"_s;
    d.helpTopic = u"กำหนดครู"_s;
    d.viewer = {u"แสดงตารางสอน F4"_s, Qt::Key_F4, {}};
    d.add = {u"เพิ่ม F5"_s, Qt::Key_F5, {}};
    d.remove = {u"ลบครู (Pointer ชี้) F8"_s, Qt::Key_F8, {}};
    d.clear = {u"ลบคาบสอนครู (Pointer ชี้) เป็นว่างหมด F9"_s, Qt::Key_F9, u"ลบคาบสอนของครูคนนี้เป็นว่างหมด"_s};
    d.exportButton = {u"Excel"_s, 0, u"Export ข้อมูลครู ไป Excel"_s};
    // leaveCell() asks this before a transaction is opened; a refusal puts the stored code back in
    // the cell.
    d.askKey = question(u"ต้องการแก้ไขรหัสครู"_s, u"แก้ไขรหัสครู"_s);
    d.keyTaken = stop(u"รหัสครูที่แก้ไข มีอยู่แล้ว ไม่สามารถแก้ไขได้"_s, u"รหัสครูที่แก้ไขมีแล้ว"_s);
    d.askName = question(u"ต้องการแก้ไขชื่อครู"_s, u"แก้ไขชื่อครู"_s);
    d.nameTaken = stop(
        u"        ชื่อครูที่แก้ไข มีอยู่แล้วหรือซ้ำกัน ไม่สามารถแก้ไขได้ เพื่อไม่ให้ซ้ำอาจใส่วงเล็บนามสกุลต่อท้าย หรือใส่ Under Score นามสกุล"_s,
        u"ชื่อครูที่แก้ไขมีแล้ว"_s);
    // Belongs to the add box. Blanking the code of an existing record is also turned down, but
    // leaveCell() gives no message for it.
    d.addBlank = warning(u"รหัสครูเป็นว่าง ไม่สามารถเพิ่มรหัสครูได้"_s, u"เพิ่มรหัสครูไม่ได้"_s);
    d.addExists = warning(u"รหัสครูมีแล้ว ไม่สามารถเพิ่มรหัสครูได้"_s, u"เพิ่มรหัสครูไม่ได้"_s);
    // Goes through the same Ask as the questions below, but deleteRecord() ignores the answer.
    d.deleteAdvice = warning(u"หากต้องการลบครูออกหมด กรุณาเลือกเมนูหลักจัดการระบบ เมนูย่อยเริ่มต้นโปรแกรมใหม่ครับ"_s, u"แนะนำ"_s);
    // Asked in this order, and each must be agreed to. The first refusal ends the delete with
    // nothing written.
    d.deleteQuestions = {
        question(u"ต้องการลบครู (Pointer ชี้) ออก 1 รายการ"_s, u"ลบครูออก 1 รายการ"_s),
        question(u"โปรแกรมจะลบครูออก พร้อมกับลบคาบที่ครูสอนออกจากตารางเรียนนักเรียน และตารางการใช้ห้องด้วย"_s, u"ลบข้อมูลครูออก"_s),
        question(u"ถามอีกครั้ง โปรแกรมจะลบครูออก พร้อมกับลบคาบที่ครูสอนออกจากตารางเรียนนักเรียน และตารางการใช้ห้องด้วย"_s,
                 u"ถามอีกครั้ง ลบข้อมูลครูออก"_s),
    };
    // The count is taken after the questions, inside the transaction, so the user may agree to all
    // of them and still get this text.
    d.lastRecord = stop(u"ไม่สามารถลบครูได้  เพราะต้องมีข้อมูลอย่างน้อย 1 รายการ"_s, u"ลบข้อมูลครูไม่ได้"_s);
    d.clearQuestions = {
        question(u"ต้องการลบคาบครูเป็นว่างหมด (Pointer ชี้)"_s, u"ลบคาบครูเป็นว่างหมด"_s),
        question(u"โปรแกรมจะลบคาบสอนครูเป็นว่างหมด พร้อมกับลบคาบที่ครูสอนออกจากตารางเรียนนักเรียน และตารางการใช้ห้องด้วย"_s,
                 u"ลบคาบสอนครูเป็นว่างหมด"_s),
        question(
            u"        ถามอีกครั้ง โปรแกรมจะลบคาบสอนครูเป็นว่างหมด พร้อมกับลบคาบที่ครูสอนออกจากตารางเรียนนักเรียน และตารางการใช้ห้องด้วย"_s,
            u"ลบคาบสอนครูเป็นว่างหมด"_s),
    };
    // clearPeriods() appends this after the messages on faulty slots, so it comes last.
    d.clearDone = warning(u"การลบคาบสอนครูเป็นว่างหมดถูกต้อง"_s, u"การลบคาบสอนครูเป็นว่างหมดถูกต้อง"_s);
    d.exportQuestionTitle = u"Export ข้อมูลครู ไป Excel (ต้องปิดโปรแกรม Excel ก่อน)"_s;
    // Here %1 becomes the path the sheet writer returned, while the question beforehand shows the
    // one from exportPath().
    d.exportDone = u"การ Export ข้อมูลครู ไป Excel ไฟล์ %1 ถูกต้อง"_s;
    return d;
}

// `prestud` affects one word, which heads the first column and ends the add label. The table, the
// fields and the other texts are the same for every value.
MasterDescriptor classGroup(int prestud) {
    MasterDescriptor d = common(Master::Class);
    const QString word = editorClassWord(prestud);
    d.screen = u"fedstud"_s;
    d.table = u"stud"_s;
    // More than the display depends on this order: starterValues() takes the last row in it as the
    // model for a new class group, and exitCheck() stops at the first incomplete row in it.
    d.order = u"studnd"_s;
    d.keyField = u"name_stud"_s;
    d.owner = Owner::Class;
    // Width 7 for orderstud has room for 999.999, the highest number orderAfter() gives. leval and
    // n_order are the two cells exitCheck() wants filled.
    d.columns = {
        {u"name_stud"_s, word, 9, CellKind::Key, {}},
        {u"ruse"_s, u"รหัสห้องประจำ"_s, 9, CellKind::Plain, {}},
        {u"n_room"_s, u"ชื่อห้องประจำ"_s, 20, CellKind::Plain, {}},
        {u"group"_s, u"กลุ่มระดับชั้น"_s, 2, CellKind::Plain, {}},
        {u"orderstud"_s, u"เรียงลำดับ"_s, 7, CellKind::Plain, {}},
        {u"leval"_s, u"ระดับชั้น"_s, 3, CellKind::Plain, u"เช่น ป.1 , ป.2 , ... , ม.1 , ม.2 , ... เป็นต้น"_s},
        {u"n_order"_s, u"ห้อง"_s, 2, CellKind::Plain, u"เช่น 1 , 2 , 3 , ... เป็นต้น"_s},
        {u"n_part"_s, u"กลุ่ม/สาย"_s, 40, CellKind::Plain, {}},
        {u"n_color"_s, u"คณะสี"_s, 30, CellKind::Plain, {}},
        {u"n_pruksa"_s, u"ชื่อครูที่ปรึกษา"_s, 80, CellKind::Plain, {}},
        {u"note_st"_s, u"บันทึกท้ายตารางเรียนนักเรียน"_s, 110, CellKind::Plain, {}},
    };
    d.exportBase = u"NAME_S"_s;
    d.exportFields = {u"name_stud"_s, u"ruse"_s,   u"n_room"_s,  u"group"_s,    u"orderstud"_s, u"leval"_s,
                      u"n_order"_s,   u"n_part"_s, u"n_color"_s, u"n_pruksa"_s, u"note_st"_s};
    // Turns on the walk through the list in exitCheck(). The other builders leave it false, and
    // their editors may close at once.
    d.exitCheck = true;
    // One field is named for both faults, so a missing n_order leads to leval as well.
    d.exitFocusField = u"leval"_s;
    d.closeBox = false;
    d.titleEdit = u"กำหนด นักเรียน"_s;
    d.titleShow = u"แสดง นักเรียน"_s;
    d.listHeading = u"รายชื่อนักเรียนเรียงลำดับตาม กลุ่มระดับชั้นและเลขเรียงลำดับ"_s;
    // Three of the words join on directly and the rest take a space: นิสิต gives เพิ่มนิสิต, but
    // ชั้น ป. gives เพิ่ม ชั้น ป. The test compares the texts themselves, so a reworded class word
    // has to be changed here too.
    d.addLabel = word == u"นักเรียน"_s || word == u"นิสิต"_s || word == u"นักศึกษา"_s ? u"เพิ่ม"_s + word : u"เพิ่ม "_s + word;
    // The first string holds notes 1 and 2 together; note 3 fills the remaining three.
    d.notes = {
        u"1. รหัสนักเรียนหรือรหัส ชั้น  ควรกำหนดตามที่กำหนดไว้ในเมนู  กำหนดเงื่อนไข / 2. ระดับชั้น และห้อง ต้องกำหนด เพื่อนำไปสรุปจำนวนคาบสอนรวมของครู-อาจารย์แต่ละคน"_s,
        u"3. กลุ่มระดับชั้น  และเลขเรียงลำดับ  ใช้กำหนดตัวเลข  เพื่อให้รายการเรียงตามที่ต้องการ  เพื่อความง่าย  ควรให้เลขกลุ่มระดับก่อน เช่น ระดับชั้น ม.1  ให้กลุ่มระดับชั้น"_s,
        u"เลข 1  ระดับชั้น ม.2  ให้เลขกลุ่มระดับชั้น  เลข 2 ...   หลังจากนั้นจึงให้เลขเรียงลำดับภายในกลุ่มระดับชั้น  เลขกลุ่มระดับชั้นและเลขเรียงลำดับ  ใช้ในการเรียงลำดับเท่านั้น"_s,
        u"ไม่ได้นำไปใช้ในส่วนอื่นๆอีก  ดังนั้นเลขไม่ต้องเรียงลำดับสวยงาม  เพียงแต่ให้ค่าเพื่อเรียงลำดับตามความต้องการเท่านั้น"_s,
    };
    d.helpPage = u"48 หรือ 2-13"_s;
    d.helpTopic = u"กำหนดนักเรียน"_s;
    d.viewer = {u"แสดงตารางเรียน F4"_s, Qt::Key_F4, {}};
    d.add = {u"เพิ่ม F5"_s, Qt::Key_F5, {}};
    d.remove = {u"ลบนักเรียน (Pointer ชี้) F8"_s, Qt::Key_F8, {}};
    d.clear = {u"ลบคาบเรียนนักเรียน (Pointer ชี้) เป็นว่างหมด F9"_s, Qt::Key_F9, u"ลบคาบเรียนนักเรียนชั้นนี้เป็นว่างหมด"_s};
    d.exportButton = {u"Excel"_s, 0, u"Export ข้อมูลนักเรียนไป Excel"_s};
    d.askKey = question(u"ต้องการแก้ไขรหัสนักเรียน"_s, u"แก้ไขรหัสนักเรียน"_s);
    d.keyTaken = stop(u"รหัสนักเรียนที่แก้ไข มีอยู่แล้ว ไม่สามารถแก้ไขได้"_s, u"รหัสนักเรียนที่แก้ไขมีแล้ว"_s);
    d.addBlank = warning(u"รหัสนักเรียนเป็นว่าง ไม่สามารถเพิ่มได้"_s, u"เพิ่มรหัสนักเรียนไม่ได้"_s);
    d.addExists = warning(u"รหัสนักเรียนมีแล้ว ไม่สามารถเพิ่มได้"_s, u"เพิ่มรหัสนักเรียนไม่ได้"_s);
    d.deleteAdvice = warning(u"หากต้องการลบนักเรียนออกหมด กรุณาเลือกเมนูหลักจัดการระบบ เมนูย่อยเริ่มต้นโปรแกรมใหม่ครับ"_s, u"แนะนำ"_s);
    // Agreed to one by one as for a teacher. Once past them, deleteRecord() empties the class
    // group's slots and marks the record deleted in one transaction.
    d.deleteQuestions = {
        question(u"ต้องการลบนักเรียน (Pointer ชี้) ออก 1 รายการ"_s, u"ลบนักเรียนออก 1 รายการ"_s),
        question(u"โปรแกรมจะลบนักเรียนออก พร้อมกับลบคาบออกจากตารางสอนครู และตารางการใช้ห้องด้วย"_s, u"ลบข้อมูลนักเรียนออก"_s),
        question(u"ถามอีกครั้ง โปรแกรมจะลบนักเรียนออก พร้อมกับลบคาบออกจากตารางสอนครู และตารางการใช้ห้องด้วย"_s,
                 u"ลบข้อมูลนักเรียนออก"_s),
    };
    d.lastRecord = stop(u"ไม่สามารถลบนักเรียนได้  เพราะต้องมีข้อมูลอย่างน้อย 1 รายการ"_s, u"ลบข้อมูลนักเรียนไม่ได้"_s);
    d.clearQuestions = {
        question(u"ต้องการลบคาบนักเรียนเป็นว่างหมด (Pointer ชี้)"_s, u"ลบคาบนักเรียนเป็นว่างหมด"_s),
        question(u"โปรแกรมจะลบคาบเรียนว่างหมด พร้อมกับลบคาบออกจากตารางสอนครู และตารางการใช้ห้องด้วย"_s,
                 u"ลบคาบเรียนเป็นว่างหมด"_s),
        question(u"ถามอีกครั้ง โปรแกรมจะลบคาบเรียนว่างหมด พร้อมกับลบคาบออกจากตารางสอนครู และตารางการใช้ห้องด้วย"_s,
                 u"ลบคาบเรียนเป็นว่างหมด"_s),
    };
    d.clearDone = warning(u"การลบคาบเรียนเป็นว่างหมดถูกต้อง"_s, u"การลบคาบเรียนเป็นว่างหมดถูกต้อง"_s);
    d.exportQuestionTitle = u"Export ข้อมูลนักเรียน ไป Excel (ต้องปิดโปรแกรม Excel ก่อน)"_s;
    d.exportDone = u"การ Export ข้อมูลนักเรียน ไป Excel ไฟล์ %1 ถูกต้อง"_s;
    return d;
}

// Has an owner like teacher() and classGroup(), so a changed room code is carried into the
// timetables. No column is UniqueName, which leaves the code as the one field tested for
// duplicates.
MasterDescriptor room() {
    MasterDescriptor d = common(Master::Room);
    d.screen = u"fedroom"_s;
    d.table = u"room"_s;
    d.order = u"roomnd"_s;
    d.keyField = u"no_room"_s;
    d.owner = Owner::Room;
    // note_ro has width 110, as note_te and note_st have, to take the whole text of editorNote(),
    // which starterValues() puts in all three.
    d.columns = {
        {u"no_room"_s, u"รหัสห้องเรียน"_s, 9, CellKind::Key, {}},
        {u"name_room"_s, u"เป็นห้องเรียนของ"_s, 15, CellKind::Plain, {}},
        {u"note_ro"_s, u"บันทึกท้ายตารางการใช้ห้องเรียน"_s, 110, CellKind::Plain, {}},
    };
    d.exportBase = u"NAME_R"_s;
    d.exportFields = {u"no_room"_s, u"name_room"_s, u"note_ro"_s};
    d.titleEdit = u"กำหนด ห้องเรียน"_s;
    d.titleShow = u"แสดง ห้องเรียน"_s;
    d.listHeading = u"รายชื่อห้องเรียน เรียงลำดับตามรหัสห้องเรียน"_s;
    d.addLabel = u"เพิ่มรหัสห้องเรียน"_s;
    // Six strings for three notes: the second note takes three of them and the third takes two.
    d.notes = {
        u"1. ห้องเรียนที่ไม่ได้ใช้เรียน เช่น ห้องประชุม ห้องธุรการ ห้องวิชาการ ห้องพักครู ฯลฯ ไม่ต้องสร้างห้องเรียน"_s,
        u"2. ห้องเรียนที่ไม่เป็นห้องเรียน เช่น สนามฟุตบอล สนามตะกร้อ โรงยิม ฯลฯ แต่ใช้เรียน ต้องมีหรือสร้างห้องเรียนขึ้น บางโรงเรียนนักเรียนมีหลายชั้น แต่สนามฟุตบอล"_s,
        u"มีสนามเดียว อาจต้องแบ่งสนามฟุตบอลออกเป็น สนามบอล1 สนามบอล2 ... เพื่อให้พอในการจัดตารางสอน และควรพิจารณา ในวันและคาบเดียวกัน ให้นักเรียนห้องหนึ่ง"_s,
        u"เรียนฟุตบอล อีกห้องต้องไม่เรียนฟุตบอล อาจเป็นกระบี่กระบอง ไม่เช่นนั้นจะชนกันได้"_s,
        u"3. เป็นห้องเรียนของ ควรสัมพันธ์กันแฟ้มข้อมูลนักเรียน เช่น ม.1/1 ห้องเรียนประจำ 111 เวลาสร้างห้องเรียน ห้องเรียน 111 เป็นห้องเรียนของ ม.1/1 ซึ่งจะทำให้เวลา"_s,
        u"จัดตารางสอน สามารถเลือกให้นักเรียนเรียนห้องเรียนประจำ หรือ เดินเรียน ส่วนห้องเรียนที่ไม่มีนักเรียนเรียนประจำ เป็นห้องเรียนของก็๋ไม่ต้องใส่ค่า"_s,
    };
    d.helpPage = u"50 หรือ 2-15"_s;
    d.helpTopic = u"กำหนดห้องเรียน"_s;
    d.viewer = {u"แสดงตารางการใช้ห้องเรียน F4"_s, Qt::Key_F4, {}};
    d.add = {u"เพิ่ม F5"_s, Qt::Key_F5, {}};
    d.remove = {u"ลบห้องเรียน (Pointer ชี้) F8"_s, Qt::Key_F8, {}};
    d.clear = {u"ลบคาบห้องเรียน (Pointer ชี้) เป็นว่างหมด F9"_s, Qt::Key_F9, u"ลบคาบการใช้ห้องนี้เป็นว่างหมด"_s};
    d.exportButton = {u"Excel"_s, 0, u"Export ข้อมูลห้องเรียนไป Excel"_s};
    d.askKey = question(u"ต้องการแก้ไขรหัสห้องเรียน"_s, u"แก้ไขรหัสห้องเรียน"_s);
    d.keyTaken = stop(u"รหัสห้องเรียนที่แก้ไข มีอยู่แล้ว ไม่สามารถแก้ไขได้"_s, u"รหัสห้องเรียนที่แก้ไขมีแล้ว"_s);
    d.addBlank = warning(u"รหัสห้องเรียนเป็นว่าง ไม่สามารถเพิ่มรหัสห้องเรียนได้"_s, u"เพิ่มรหัสห้องเรียนไม่ได้"_s);
    d.addExists = warning(u"รหัสห้องเรียนมีแล้ว ไม่สามารถเพิ่มรหัสห้องเรียนได้"_s, u"เพิ่มรหัสห้องเรียนไม่ได้"_s);
    d.deleteAdvice =
        warning(u"หากต้องการลบห้องเรียนออกหมด กรุณาเลือกเมนูหลักจัดการระบบ เมนูย่อยเริ่มต้นโปรแกรมใหม่ครับ"_s, u"แนะนำ"_s);
    d.deleteQuestions = {
        question(u"ต้องการลบห้องเรียน (Pointer ชี้) ออก 1 รายการ"_s, u"ลบห้องเรียนออก 1 รายการ"_s),
        question(u"โปรแกรมจะลบห้องเรียนออก พร้อมกับลบคาบเรียนออกจากตารางสอนครู และตารางการใช้ห้องด้วย"_s, u"ลบข้อมูลห้องเรียนออก"_s),
        question(u"ถามอีกครั้ง โปรแกรมจะลบห้องเรียนออก พร้อมกับลบคาบเรียนออกจากตารางสอนครู และตารางการใช้ห้องด้วย"_s,
                 u"ลบข้อมูลห้องเรียนออก"_s),
    };
    d.lastRecord = stop(u"ไม่สามารถลบห้องเรียนได้  เพราะต้องมีข้อมูลอย่างน้อย 1 รายการ"_s, u"ลบข้อมูลห้องเรียนไม่ได้"_s);
    // These guard the slots alone: after the last one clearPeriods() empties them, and the room
    // record stays.
    d.clearQuestions = {
        question(u"ต้องการลบคาบห้องเรียนเป็นว่างหมด (Pointer ชี้)"_s, u"ลบคาบห้องเรียนเป็นว่างหมด"_s),
        question(u"โปรแกรมจะลบคาบการใช้ห้องเรียนเป็นว่างหมด พร้อมกับลบคาบออกจากตารางสอนครู และตารางนักเรียนด้วย"_s,
                 u"ลบคาบการใช้ห้องเรียนเป็นว่างหมด"_s),
        question(u"ถามอีกครั้ง โปรแกรมจะลบคาบการใช้ห้องเรียนเป็นว่างหมด พร้อมกับลบคาบออกจากตารางสอนครู และตารางนักเรียนด้วย"_s,
                 u"ลบคาบการใช้ห้องเรียนเป็นว่างหมด"_s),
    };
    d.clearDone = warning(u"การลบคาบการใช้ห้องเรียนเป็นว่างหมดถูกต้อง"_s, u"การลบคาบการใช้ห้องเรียนเป็นว่างหมดถูกต้อง"_s);
    d.exportQuestionTitle = u"Export ข้อมูลห้องเรียน ไป Excel (ต้องปิดโปรแกรม Excel ก่อน)"_s;
    d.exportDone = u"การ Export ข้อมูลห้องเรียน ไป Excel ไฟล์ %1 ถูกต้อง"_s;
    return d;
}

// Sets no owner, which changes three jobs: saveKey() renames the code in the slots itself,
// deleteRecord() answers deleteRefused without asking, and clearPeriods() answers NotAllowed. The
// delete questions, the last-record text and the clear texts are therefore left empty.
MasterDescriptor subject() {
    MasterDescriptor d = common(Master::Subject);
    d.screen = u"fedsubj"_s;
    d.table = u"subj"_s;
    d.order = u"subjnd"_s;
    d.keyField = u"subject"_s;
    d.columns = {
        {u"subject"_s, u"รหัสวิชา"_s, 9, CellKind::Key, {}},
        {u"namesubj"_s, u"ชื่อรายวิชา"_s, 20, CellKind::Plain, {}},
    };
    d.exportBase = u"NAME_V"_s;
    d.exportFields = {u"subject"_s, u"namesubj"_s};
    d.titleEdit = u"กำหนด รหัสวิชา"_s;
    d.titleShow = u"แสดง รหัสวิชา"_s;
    d.listHeading = u"รหัสวิชา เรียงลำดับตามรหัสวิชา"_s;
    d.addLabel = u"เพิ่มรหัสวิชา"_s;
    d.notes = {
        u"1. รหัสวิชาที่เพิ่มแล้วไม่สามารถลบออกได้ แต่สามารถแก้ไขเป็นรหัสวิชาอื่นได้"_s,
        u"2. รหัสวิชาสามารถลบออกหมดได้ เมื่อเริ่มต้นโปรแกรมใหม่หรือเริ่มต้นโปรแกรมภาคเรียนใหม่"_s,
    };
    d.helpPage = u"52 หรือ 2-17"_s;
    d.helpTopic = u"กำหนดรหัสวิชา"_s;
    // With no viewer and no clear button, F4 and F5 serve add and remove. In the other three
    // editors F4 is the viewer and F5 is add.
    d.add = {u"เพิ่ม F4"_s, Qt::Key_F4, {}};
    d.remove = {u"ลบ F5"_s, Qt::Key_F5, {}};
    d.exportButton = {u"Excel"_s, 0, u"Export ข้อมูลรหัสวิชาไป Excel"_s};
    d.askKey = question(u"ต้องการแก้ไขรหัสวิชา"_s, u"แก้ไขรหัสวิชา"_s);
    d.keyTaken = stop(u"รหัสวิชาที่แก้ไข มีอยู่แล้ว ไม่สามารถแก้ไขได้"_s, u"รหัสวิชาที่แก้ไขมีแล้ว"_s);
    // Needed in this editor alone. If the new code already stood in a slot, renaming the old one
    // to it would mix the two subjects, and no later rename could part them.
    d.keyInSlot = stop(u"ไม่สามารถแก้ไขรหัสวิชาได้ เนื่องจากรหัสวิชาที่จะแก้ไขตรงกับรหัสวิชาในตารางครูหรือตารางนักเรียนหรือตารางห้องเรียน"_s,
                       u"แก้ไขรหัสวิชาไม่ได้"_s);
    d.addBlank = warning(u"รหัสวิชาเป็นว่าง ไม่สามารถเพิ่มรหัสวิชาได้"_s, u"เพิ่มรหัสวิชาไม่ได้"_s);
    d.addExists = warning(u"รหัสวิชามีแล้ว ไม่สามารถเพิ่มรหัสวิชาได้"_s, u"เพิ่มรหัสวิชาไม่ได้"_s);
    d.deleteRefused = warning(
        u"        ไม่สามารถลบรหัสวิชา 1 รหัสวิชาออกได้ แต่สามารถแก้ไขเป็นรหัสวิชาอื่นได้ สามารถลบรหัสวิชาออกหมด เมื่อเริ่มต้นโปรแกรมใหม่หรือเริ่มต้นโปรแกรมภาคเรียนใหม่"_s,
        u"ลบรหัสวิชา 1 รายวิชาออกไม่ได้"_s);
    d.exportQuestionTitle = u"Export ข้อมูลรหัสวิชา ไป Excel (ต้องปิดโปรแกรม Excel ก่อน)"_s;
    d.exportDone = u"การ Export ข้อมูลรหัสวิชา ไป Excel ไฟล์ %1 ถูกต้อง"_s;
    return d;
}

}  // namespace

// Returns the first column with that field, or null when there is none. The pointer leads into
// `columns`, so it is good only while this descriptor lives and the list is left unchanged.
const MasterColumn* MasterDescriptor::column(const QString& field) const {
    for (const auto& c : columns)
        if (c.field == field) return &c;
    return nullptr;
}

// The switch has no default, so a compiler that checks enum switches can point out a Master added
// without a case.
MasterDescriptor masterDescriptor(Master master, int prestud) {
    switch (master) {
        case Master::Teacher:
            return teacher();
        case Master::Class:
            return classGroup(prestud);
        case Master::Room:
            return room();
        case Master::Subject:
            return subject();
    }
    // Reached just for a value outside the enum; it gives the function a result on every path.
    return teacher();
}

QString classWord(int prestud, int otherwise) {
    // The ordavia:: prefix is needed, since the plain name would find this function again. The
    // fallback is worked out even when `prestud` has a word, so `otherwise` must be a value that
    // has one.
    return ordavia::classWord(prestud).value_or(*ordavia::classWord(otherwise));
}

QString editorClassWord(int prestud) { return classWord(prestud, 1); }

// starterValues() stores it in new teachers, class groups and rooms; a new subject code has no
// note field.
QString editorNote() {
    return u"ลงชื่อ................................ผู้ช่วยฯฝ่ายวิชาการ ลงชื่อ..................................ผู้อำนวยการ "_s;
}

// Goes with Outcome::Conflict, after the transaction is rolled back and the stored row is shown
// again.
Message conflictMessage() {
    return stop(u"ไม่สามารถเขียนแฟ้มข้อมูลได้ เนื่องจากข้อมูลถูกแก้ไขโดยผู้ใช้ท่านอื่น"_s, u"เขียนแฟ้มข้อมูลไม่ได้"_s);
}

Message incompleteClassMessage() {
    return stop(u"กรุณากำหนดระดับชั้น เช่น ป.1,ม.1,... และเลขห้องให้ถูกต้อง จึงจะจบออกจากเมนูนี้ได้"_s, QString());
}

// `slotIndex` counts from 1 through the whole week, 14 periods to a day.
Message faultySlotMessage(Owner owner, const QString& code, int slotIndex) {
    static const QString words[] = {u"ครู"_s, u"นักเรียน"_s, u"ห้องเรียน"_s};
    // The owner's numeric value is the index, so the words must stand in the order of the Owner
    // enum.
    const QString word = words[int(owner)];
    // Taking 1 off first keeps the last period in its own day: slot 14 is day 1 period 14, slot 15
    // is day 2 period 1, and slot 30 is day 3 period 2.
    const int day = (slotIndex - 1) / 14 + 1;
    const int period = (slotIndex - 1) % 14 + 1;
    // The owner and day-period say which slot holds the fault, since the
    // message comes after the job rather than while the slot is met.
    return Message::coded(u"โปรแกรมผิดพลาด %1 %2 วันคาบ %3"_s.arg(word, alltrim(code), dayPeriodCode(day, period)),
                          QString(), kOk);
}

}  // namespace ordavia::masters
