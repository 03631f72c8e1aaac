/*
 * Builds the three descriptors that let one screen and one set of pair operations serve teachers,
 * class groups and rooms. Each starts from the shared texts of `common`, then takes its own
 * tables, slot cuts, heading and caption functions and wording. The week copy reads the master by
 * `master`, `order` and `headingFields`, cuts each slot by `lines` and calls `heading`. The cuts,
 * the column endings and the explanatory texts describe the same thing, so a change to one has to
 * be carried into the others.
 */
#include "printing/a4/sheetowner.h"

#include <array>

#include "store/classword.h"
#include "store/table.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::a4 {

namespace {

// The page 1 explanation of every sheet: what it is for, where the
// timetables live, the cut shown on three sample texts (each with what the
// copy keeps of it), and the two work files.
struct Sample {
    // Filled by position: the text, its note, the cut text, its note.
    QString before, beforeNote, after, afterNote;
};

// Belongs to lines exported with 9 characters and printed with 6; it has to change with those
// widths.
const QString kCutThree = u"ตัดอักษรหลังออก 3 ตัวอักษรเหลือ 6 ตัวอักษร"_s;

// The text is cut for real: "ว 32101" has 7 characters and leaves "ว 3210", while "2/1" is shorter
// than 6 and stays whole. The 9 in the note is the width of the line in the slot, not the length
// of the sample.
Sample nineWide(const QString& before) { return {before, u"มี 9 ตัวอักษร"_s, before.left(6), kCutThree}; }

// A neutral first name, cut from the slot's 13 characters to 12.
Sample teacherName() { return {u"มานี"_s, u"มี 16 ตัวอักษร"_s, u"มานี"_s, u"ตัดอักษรหลังออก 4 ตัวอักษรเหลือ 12 ตัวอักษร"_s}; }

// One pass over the samples fills both lines, so the second text under the old data and the second
// under the new belong together. `timetable` goes into the closing remark twice, as the name of
// the copy button and of what it fetches.
QString explanation(const QString& purpose, const QString& stored, const std::array<Sample, 3>& samples,
                    const QString& files, const QString& timetable) {
    QString before = u"ข้อมูลเดิม"_s, after = u"ข้อมูลใหม่"_s;
    for (const Sample& x : samples) {
        before += u"   "_s + x.before + u" ("_s + x.beforeNote + u')';
        after += u"   "_s + x.after + u" ("_s + x.afterNote + u')';
    }
    return u"จุดประสงค์\n"_s + purpose + u"\nวิธีการทำงาน\n"_s + stored +
           u"\nเนื่องจากกระดาษ A4 มีขนาดเล็ก ข้อความแต่ละชั่วโมง/คาบ จะถูกตัดให้สั้นลง เช่น\n"_s + before + u'\n' + after +
           u"\nชั่วโมง/คาบ ที่ข้อความไม่สมบูรณ์ สามารถคีย์แก้ไขก่อนพิมพ์ได้ "_s + files + u"\nหมายเหตุ  กดปุ่มสำเนา"_s + timetable +
           u"เมื่อต้องการ"_s + timetable + u"ล่าสุด  หากแก้ไขไฟล์ส่งค่าพิมพ์ค้างไว้ ทำงานต่อได้โดยไม่ต้องกดปุ่มสำเนาอีก"_s;
}

// The grids' first two notes, the same on every sheet and both pages.
const QString kGridNotes =
    u"1. คอลัมน์ เลือก ที่ และ รวม ไม่สามารถแก้ไขได้  /  2. แต่ละช่อง สามารถทำแถบน้ำเงิน แล้วกด Ctrl + C (Copy) "
    u"เลื่อนไปที่ช่องที่ต้องการสำเนา แล้วกด Ctrl + V (Paste)"_s;

// The third note: which column ending prints as which line.
QString linesNote(const QString& second, const QString& third) {
    // The first ending is fixed as ว. because all three owners give it to their first line.
    // `second` and `third` have to match the endings in the owner's `lines`, or the note names
    // columns the grid does not show.
    return u"3. แต่ละชั่วโมง/คาบ จะมี 3 คอลัมน์ ได้แก่ คอลัมน์ลงท้ายด้วย ว.(วิชา) พิมพ์เป็นบรรทัด 1 คอลัมน์ลงท้ายด้วย "_s + second +
           u" พิมพ์เป็นบรรทัด 2  คอลัมน์ลงท้ายด้วย "_s + third + u" พิมพ์เป็นบรรทัด 3"_s;
}

// What the sheets of every owner share; each owner fills in the rest.
SheetOwner common(const QString& chosenNote) {
    // The two flags and the fields not set here keep their defaults until the owner fills them in.
    SheetOwner o;
    o.copyTitle = u"ไฟล์ส่งค่าพิมพ์จะถูกเขียนทับ"_s;
    o.sheetTab = u"แสดงรายการที่เลือกพิมพ์ F3"_s;
    o.selectionNotes = {chosenNote, u"2. กำหนด # ได้ 3 วิธี ได้แก่"_s, u"2.1 โดยกำหนดเลือกปุ่มด้านล่าง"_s,
                        u"2.2 คลิกที่ตารางด้านล่าง ช่องเลือก"_s, u"2.3 เคอร์เซอร์อยู่ที่ตารางช่องเลือก กด +/-"_s};
    return o;
}

// The owner's copy texts from the words for its timetables ("ตารางสอนครู").
void copyTexts(SheetOwner& o, const QString& timetables, const QString& beforeFile) {
    // `beforeFile` is the gap before the words for the target file: one blank for teachers and
    // rooms, two for class groups. Only the button caption uses it; the question and the closing
    // notice have a single blank of their own.
    const QString what = timetables + u" 5 วันแรก"_s + beforeFile + u"ไปทับไฟล์ส่งค่าพิมพ์ เพื่อแก้ไข และส่งค่าพิมพ์"_s;
    o.copyCaption = u"สำเนา"_s + what + u"   F4"_s;
    o.copyQuestion = u"โปรแกรมจะสำเนา"_s + timetables + u" 5 วันแรก ไปทับไฟล์ส่งค่าพิมพ์ เพื่อแก้ไข และส่งค่าพิมพ์ "_s;
    o.copyDone = u"การสำเนา"_s + timetables + u" 5 วันแรก ไปทับไฟล์ส่งค่าพิมพ์ เพื่อแก้ไข และส่งค่าพิมพ์ ถูกต้อง"_s;
}

}  // namespace

// Code "544" with extra "2/1" gives "544 (2/1)". An extra of blanks only is empty once trimmed, so
// the result is "544" without empty brackets.
QString codeHeading(const Record& master, const QString& codeField, const QString& extraField, bool withExtra) {
    const QString code = master.text(codeField).trimmed();
    const QString extra = master.text(extraField).trimmed();
    return withExtra && !extra.isEmpty() ? code + u" ("_s + extra + u')' : code;
}

// The blank before the surname stays even when the surname is empty. `no_teach` is not trimmed, so
// blanks stored in it remain in the heading.
QString teacherHeading(const Record& teach, bool withCode) {
    const QString rest =
        teach.text(u"sex"_s).trimmed() + teach.text(u"name"_s).trimmed() + u' ' + teach.text(u"surname"_s).trimmed();
    return withCode ? teach.text(u"no_teach"_s) + u' ' + rest : rest;
}

const SheetOwner& teacherSheets() {
    // Made on the first call and kept until the program ends, so a caller may hold the reference,
    // as SheetScreen does.
    static const SheetOwner owner = [] {
        SheetOwner o = common(u"1. ครูที่กำหนด # จะถูกเลือกพิมพ์"_s);
        o.code = u"frete6"_s;
        o.printTable = u"srup_t"_s;
        o.exportTable = u"srup_tex"_s;
        o.master = u"teach"_s;
        o.order = u"teachnd"_s;
        // The letter is put before each day and period code to name a master field, as T101; the
        // week copy throws when the master has no such field.
        o.slotLetter = u'T';
        o.lines = {SheetLine{1, 6, 9, u" ว."_s}, SheetLine{10, 6, 9, u" น."_s}, SheetLine{19, 6, 9, u" ห."_s}};
        o.heading = teacherHeading;
        // The week copy reads only these fields and the slots from the master, so a field newly
        // used by `heading` must be added here too.
        o.headingFields = {u"sex"_s, u"name"_s, u"surname"_s, u"no_teach"_s};
        // The copy stores `setcopy` 1 for headings with the extra and 2 for those without; 2, and
        // the 0 of a table with no visible row, both give the plain caption.
        o.caption = [](int setcopy, const Record&) { return setcopy == 1 ? u"รหัสครู - ชื่อ - สกุล"_s : u"ชื่อ - สกุล"_s; };
        o.titleField = u"p_a4te"_s;
        o.layoutTen = u"resrup_t"_s;
        o.layoutFourteen = u"resrup_t1"_s;
        o.exportPrint = u"T_A4_1"_s;
        o.exportFull = u"T_A4_2"_s;

        o.title = u"พิมพ์ตาราง กระดาษ A4 ครู รวมหลายคน"_s;
        o.ownerWords = u"ครู"_s;
        o.selectionTab = u"คำอธิบาย / กำหนด # เลือกครูที่จะพิมพ์ F2"_s;
        copyTexts(o, u"ตารางสอนครู"_s, u" "_s);
        // Yes is the copy with the extra, stored as `setcopy` 1; No is the plain one, stored as 2.
        o.extraQuestion = u"เลือก Yes สำเนาแบบมีรหัสครู เลือก No สำเนาแบบไม่มีรหัสครู "_s;
        o.extraTitle = u"เลือกสำเนารหัสครู"_s;
        o.printTab = u"พิมพ์ตาราสอนนรวม F4"_s;
        o.exportWords = u"Export ตารางกระดาษ A4 ครูรวมหลายคน"_s;
        // The notice after an export names the sheets as the program always has.
        o.doneWords = u"Export ตารางกระดาษ A4 ครูรวมหลายชั้น"_s;
        o.clearTooltip = u"ล้าง # ออกจากครูทั้งหมด"_s;
        o.markTooltip = u"เพิ่ม # ให้แก่ครูทั้งหมด"_s;
        // The samples follow the order of `lines`: subject, class group, room, all three cut from
        // 9 to 6.
        o.explanation =
            explanation(u"เพื่อพิมพ์ตารางสอนรวม  ที่มีตารางสอนครูหลายๆ คน  พิมพ์ได้ 5 วัน  พิมพ์ออกกระดาษ  A4  แนวนอน"_s,
                        u"ตารางสอนครูจัดเก็บที่ไฟล์ Teach.dbf (ไฟล์ต้นฉบับครู) มีได้ 7 วัน วันละ 14 ชั่วโมง/คาบ "
                        u"เมนูนี้พิมพ์ครูหลายคนลงกระดาษ A4 จึงเหมาะกับโรงเรียนที่จัดตารางสอนไม่เกิน 5 วัน"_s,
                        {nineWide(u"ว 32101"_s), nineWide(u"2/1"_s), nineWide(u"544"_s)},
                        u"โปรแกรมจึงจัดเก็บไฟล์ส่งค่าพิมพ์ Srup_t.dbf "
                        u"ซึ่งแก้ไขเพื่อพิมพ์และส่งออกได้โดยไม่กระทบไฟล์ต้นฉบับครู และ Srup_tex.dbf สำหรับส่งออกแบบไม่ตัดข้อความ"_s,
                        u"ตารางสอน"_s);
        const QString note3 = linesNote(u"น.(นักเรียน)"_s, u"ห.(ห้องเรียน)"_s);
        o.printNotes = {kGridNotes, note3,
                        u"4. ข้อมูลที่ปรากฏสำเนามาจากข้อมูลต้นฉบับครู  สามารถแก้ไขส่งค่าพิมพ์  โดยข้อมูลต้นฉบับครูยังคงเดิม"_s};
        o.exportNotes = {kGridNotes, note3,
                         u"4. ข้อมูลที่ปรากฏสำเนามาจากข้อมูลต้นฉบับครู  สามารถแก้ไขส่งออก Excel  โดยข้อมูลต้นฉบับครูยังคงเดิม"_s};
        return o;
    }();
    return owner;
}

const SheetOwner& classSheets() {
    static const SheetOwner owner = [] {
        SheetOwner o = common(u"1. นักเรียนที่กำหนด # จะถูกเลือกพิมพ์"_s);
        o.code = u"frest6"_s;
        o.printTable = u"srup_s"_s;
        o.exportTable = u"srup_sex"_s;
        o.master = u"stud"_s;
        o.order = u"studnd"_s;
        o.slotLetter = u'S';
        o.lines = {SheetLine{1, 6, 9, u" ว."_s}, SheetLine{29, 12, 13, u" ค."_s}, SheetLine{19, 6, 9, u" ห."_s}};
        o.heading = [](const Record& stud, bool withRoom) {
            return codeHeading(stud, u"name_stud"_s, u"ruse"_s, withRoom);
        };
        o.headingFields = {u"name_stud"_s, u"ruse"_s};
        o.caption = [](int setcopy, const Record& option) {
            // The word depends on `prestud` in the `option` row, unlike the captions of the other
            // two owners. A number without a word gives an empty caption, or just the bracketed
            // part when `setcopy` is 1.
            const QString word = classWord(int(option.number(u"prestud"_s))).value_or(QString());
            return setcopy == 1 ? word + u" (ห้องประจำ)"_s : word;
        };
        o.titleField = u"p_a4st"_s;
        o.layoutTen = u"resrup_s"_s;
        o.layoutFourteen = u"resrup_s1"_s;
        o.exportPrint = u"S_A4_1"_s;
        o.exportFull = u"S_A4_2"_s;

        o.title = u"พิมพ์ตาราง กระดาษ A4 นักเรียน รวมหลายชั้น"_s;
        o.ownerWords = u"นักเรียน"_s;
        o.selectionTab = u"คำอธิบาย / กำหนด # เลือกนักเรียนที่จะพิมพ์ F2"_s;
        copyTexts(o, u"ตารางเรียนนักเรียน"_s, u"  "_s);
        o.extraQuestion = u"เลือก Yes สำเนาแบบมีห้องประจำ เลือก No สำเนาแบบไม่มีห้องประจำ "_s;
        o.extraTitle = u"เลือกสำเนาห้องประจำ"_s;
        o.printTab = u"พิมพ์ตารางเรียนรวม F4"_s;
        o.exportWords = u"Export ตารางกระดาษ A4 นักเรียนรวมหลายชั้น"_s;
        // Copies the text as it is now, so it has to come after `exportWords` is set.
        o.doneWords = o.exportWords;
        o.clearTooltip = u"ล้าง # ออกจากนักเรียนทั้งหมด"_s;
        o.markTooltip = u"เพิ่ม # ให้แก่นักเรียนทั้งหมด"_s;
        o.explanation =
            explanation(u"เพื่อพิมพ์ตารางเรียนรวม  ที่มีตารางเรียนนักเรียนหลายๆ ชั้น  พิมพ์ได้ 5 วัน  พิมพ์ออกกระดาษ  A4  แนวนอน"_s,
                        u"ตารางเรียนนักเรียนจัดเก็บที่ไฟล์ Stud.dbf (ไฟล์ต้นฉบับนักเรียน) มีได้ 7 วัน วันละ 14 ชั่วโมง/คาบ "
                        u"เมนูนี้พิมพ์นักเรียนหลายชั้นลงกระดาษ A4 จึงเหมาะกับโรงเรียนที่จัดตารางเรียนไม่เกิน 5 วัน"_s,
                        {nineWide(u"ว 32101"_s), teacherName(), nineWide(u"544"_s)},
                        u"เพื่อไม่ให้ไฟล์ต้นฉบับนักเรียนเสียหาย โปรแกรมจึงจัดเก็บไฟล์ส่งค่าพิมพ์ Srup_s.dbf "
                        u"ซึ่งแก้ไขเพื่อพิมพ์และส่งออกได้โดยไม่กระทบไฟล์ต้นฉบับนักเรียน และ Srup_sex.dbf สำหรับส่งออกแบบไม่ตัดข้อความ"_s,
                        u"ตารางเรียน"_s);
        const QString note3 = linesNote(u"ค.(ครู)"_s, u"ห.(ห้องเรียน)"_s);
        o.printNotes = {kGridNotes, note3,
                        u"4. ข้อมูลที่ปรากฏสำเนามาจากข้อมูลต้นฉบับนักเรียน  สามารถแก้ไขส่งค่าพิมพ์  โดยข้อมูลต้นฉบับนักเรียนยังคงเดิม"_s};
        o.exportNotes = {kGridNotes, note3,
                         u"4. ข้อมูลที่ปรากฏสำเนามาจากข้อมูลต้นฉบับนักเรียน  สามารถแก้ไขส่งออก Excel โดยข้อมูลต้นฉบับนักเรียนยังคงเดิม"_s};
        return o;
    }();
    return owner;
}

const SheetOwner& roomSheets() {
    static const SheetOwner owner = [] {
        SheetOwner o = common(u"1. ห้องเรียนที่กำหนด # จะถูกเลือกพิมพ์"_s);
        o.code = u"frero6"_s;
        o.printTable = u"srup_r"_s;
        o.exportTable = u"srup_rex"_s;
        o.master = u"room"_s;
        o.order = u"roomnd"_s;
        o.slotLetter = u'R';
        o.lines = {SheetLine{1, 6, 9, u" ว."_s}, SheetLine{29, 12, 13, u" ค."_s}, SheetLine{19, 6, 9, u" น."_s}};
        o.heading = [](const Record& room, bool withClass) {
            return codeHeading(room, u"no_room"_s, u"name_room"_s, withClass);
        };
        o.headingFields = {u"no_room"_s, u"name_room"_s};
        // After a week copy that took in at least one record, the value behind this caption is the
        // copy's own answer, because of `captionFromCopy` below.
        o.caption = [](int setcopy, const Record&) {
            return setcopy == 1 ? u"ห้องเรียน (เป็นห้องเรียนของ)"_s : u"ห้องเรียน"_s;
        };
        o.titleField = u"p_a4ro"_s;
        // The same two layouts as for class groups, whose printed widths of 6, 12 and 6 agree with
        // these. A change to a layout or to one owner's widths therefore concerns both.
        o.layoutTen = u"resrup_s"_s;
        o.layoutFourteen = u"resrup_s1"_s;
        o.exportPrint = u"R_A4_1"_s;
        o.exportFull = u"R_A4_2"_s;
        // Where "+" needs Shift on the keyboard, that key does not mark a room; a "+" typed
        // without Shift does.
        o.plainMarkKeys = true;
        // If every copied room is marked deleted, no print row is visible and `firstSetcopy` gives
        // 0, which would show the plain caption even after Yes. With this flag the answer itself
        // decides.
        o.captionFromCopy = true;

        o.title = u"พิมพ์ตาราง กระดาษ A4 ห้องเรียน รวมหลายห้อง"_s;
        o.ownerWords = u"ห้องเรียน"_s;
        o.selectionTab = u"คำอธิบาย / กำหนด # เลือกห้องเรียนที่จะพิมพ์ F2"_s;
        // Replaces the tab text from `common`; this one has two blanks before F3.
        o.sheetTab = u"แสดงรายการที่เลือกพิมพ์  F3"_s;
        copyTexts(o, u"ตารางห้องเรียน"_s, u" "_s);
        o.extraQuestion = u"เลือก Yes สำเนาแบบมีเป็นห้องเรียนของ เลือก No สำเนาแบบไม่มีเป็นห้องเรียนของ "_s;
        o.extraTitle = u"เลือกสำเนาเป็นห้องเรียนของ"_s;
        o.printTab = u"พิมพ์ตารางห้องเรียนรวม F4"_s;
        o.exportWords = u"Export ตารางกระดาษ A4 ห้องเรียนรวมหลายห้อง"_s;
        o.doneWords = o.exportWords;
        o.clearTooltip = u"ล้าง # ออกจากห้องเรียนทั้งหมด"_s;
        o.markTooltip = u"เพิ่ม # ให้แก่ห้องเรียนทั้งหมด"_s;
        o.explanation =
            explanation(u"เพื่อพิมพ์ตารางการใช้ห้องเรียนรวม  ที่มีตารางห้องเรียนหลายๆ ห้อง  พิมพ์ได้ 5 วัน  พิมพ์ออกกระดาษ  A4  แนวนอน"_s,
                        u"ตารางห้องเรียนจัดเก็บที่ไฟล์ Room.dbf (ไฟล์ต้นฉบับห้องเรียน) มีได้ 7 วัน วันละ 14 ชั่วโมง/คาบ "
                        u"เมนูนี้พิมพ์ห้องเรียนหลายห้องลงกระดาษ A4 แนวนอน จึงเหมาะกับโรงเรียนที่จัดตารางสอนไม่เกิน 5 วัน"_s,
                        {nineWide(u"ว 32101"_s), teacherName(), nineWide(u"2/1"_s)},
                        u"โปรแกรมจึงจัดเก็บไฟล์ส่งค่าพิมพ์ Srup_r.dbf "
                        u"ซึ่งแก้ไขเพื่อพิมพ์และส่งออกได้โดยไม่กระทบไฟล์ต้นฉบับห้องเรียน และ Srup_rex.dbf สำหรับส่งออกแบบไม่ตัดข้อความ"_s,
                        u"ตารางห้องเรียน"_s);
        const QString note3 = linesNote(u"ค.(ครู)"_s, u"น.(นักเรียน)"_s);
        o.printNotes = {kGridNotes, note3,
                        u"4. ข้อมูลที่ปรากฏสำเนามาจากข้อมูลต้นฉบับห้องเรียน  สามารถแก้ไขส่งค่าพิมพ์  โดยข้อมูลต้นฉบับห้องเรียนยังคงเดิม"_s};
        o.exportNotes = {
            kGridNotes, note3,
            u"4. ข้อมูลที่ปรากฏสำเนามาจากข้อมูลต้นฉบับห้องเรียน  สามารถแก้ไขส่งออก Excel  โดยข้อมูลต้นฉบับห้องเรียนยังคงเดิม"_s};
        return o;
    }();
    return owner;
}

}  // namespace ordavia::a4
