#include "printing/a4/sheetowner.h"

#include "store/table.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::a4 {

QString teacherHeading(const Record& teach, bool withCode) {
    const QString rest =
        teach.text(u"sex"_s).trimmed() + teach.text(u"name"_s).trimmed() + u' ' + teach.text(u"surname"_s).trimmed();
    return withCode ? teach.text(u"no_teach"_s) + u' ' + rest : rest;
}

const SheetOwner& teacherSheets() {
    static const SheetOwner owner = [] {
        SheetOwner o;
        o.code = u"frete6"_s;
        o.printTable = u"srup_t"_s;
        o.exportTable = u"srup_tex"_s;
        o.master = u"teach"_s;
        o.order = u"teachnd"_s;
        o.slotLetter = u'T';
        o.lines = {SheetLine{1, 6, 9, u" ว."_s}, SheetLine{10, 6, 9, u" น."_s}, SheetLine{19, 6, 9, u" ห."_s}};
        o.heading = teacherHeading;
        o.caption = [](int setcopy, const Record&) { return setcopy == 1 ? u"รหัสครู - ชื่อ - สกุล"_s : u"ชื่อ - สกุล"_s; };
        o.titleField = u"p_a4te"_s;
        o.layoutTen = u"resrup_t"_s;
        o.layoutFourteen = u"resrup_t1"_s;
        o.exportPrint = u"T_A4_1"_s;
        o.exportFull = u"T_A4_2"_s;

        o.title = u"พิมพ์ตาราง กระดาษ A4 ครู รวมหลายคน"_s;
        o.ownerWords = u"ครู"_s;
        o.selectionTab = u"คำอธิบาย / กำหนด # เลือกครูที่จะพิมพ์ F2"_s;
        o.copyCaption = u"สำเนาตารางสอนครู 5 วันแรก ไปทับไฟล์ส่งค่าพิมพ์ เพื่อแก้ไข และส่งค่าพิมพ์   F4"_s;
        o.copyQuestion = u"โปรแกรมจะสำเนาตารางสอนครู 5 วันแรก ไปทับไฟล์ส่งค่าพิมพ์ เพื่อแก้ไข และส่งค่าพิมพ์ "_s;
        o.copyTitle = u"ไฟล์ส่งค่าพิมพ์จะถูกเขียนทับ"_s;
        o.extraQuestion = u"เลือก Yes สำเนาแบบมีรหัสครู เลือก No สำเนาแบบไม่มีรหัสครู "_s;
        o.extraTitle = u"เลือกสำเนารหัสครู"_s;
        o.copyDone = u"การสำเนาตารางสอนครู 5 วันแรก ไปทับไฟล์ส่งค่าพิมพ์ เพื่อแก้ไข และส่งค่าพิมพ์ ถูกต้อง"_s;
        o.printTab = u"พิมพ์ตาราสอนนรวม F4"_s;
        o.exportWords = u"Export ตารางกระดาษ A4 ครูรวมหลายคน"_s;
        // The notice after an export names the sheets as the program always has.
        o.doneWords = u"Export ตารางกระดาษ A4 ครูรวมหลายชั้น"_s;
        o.clearTooltip = u"ล้าง # ออกจากครูทั้งหมด"_s;
        o.markTooltip = u"เพิ่ม # ให้แก่ครูทั้งหมด"_s;
        o.explanation =
            u"จุดประสงค์\n"
            u"เพื่อพิมพ์ตารางสอนรวม  ที่มีตารางสอนครูหลายๆ คน  พิมพ์ได้ 5 วัน  พิมพ์ออกกระดาษ  A4  แนวนอน\n"
            u"วิธีการทำงาน\n"
            u"ตารางสอนครูจัดเก็บที่ไฟล์ Teach.dbf (ไฟล์ต้นฉบับครู) มีได้ 7 วัน วันละ 14 ชั่วโมง/คาบ "
            u"เมนูนี้พิมพ์ครูหลายคนลงกระดาษ A4 จึงเหมาะกับโรงเรียนที่จัดตารางสอนไม่เกิน 5 วัน\n"
            u"เนื่องจากกระดาษ A4 มีขนาดเล็ก ข้อความแต่ละชั่วโมง/คาบ จะถูกตัดให้สั้นลง เช่น\n"
            u"ข้อมูลเดิม   ว 32101 (มี 9 ตัวอักษร)   2/1 (มี 9 ตัวอักษร)   544 (มี 9 ตัวอักษร)\n"
            u"ข้อมูลใหม่   ว 3210 (ตัดอักษรหลังออก 3 ตัวอักษรเหลือ 6 ตัวอักษร)   2/1 (ตัดอักษรหลังออก 3 ตัวอักษรเหลือ 6 "
            u"ตัวอักษร)   544 (ตัดอักษรหลังออก 3 ตัวอักษรเหลือ 6 ตัวอักษร)\n"
            u"ชั่วโมง/คาบ ที่ข้อความไม่สมบูรณ์ สามารถคีย์แก้ไขก่อนพิมพ์ได้ โปรแกรมจึงจัดเก็บไฟล์ส่งค่าพิมพ์ Srup_t.dbf "
            u"ซึ่งแก้ไขเพื่อพิมพ์และส่งออกได้โดยไม่กระทบไฟล์ต้นฉบับครู และ Srup_tex.dbf สำหรับส่งออกแบบไม่ตัดข้อความ\n"
            u"หมายเหตุ  กดปุ่มสำเนาตารางสอนเมื่อต้องการตารางสอนล่าสุด  หากแก้ไขไฟล์ส่งค่าพิมพ์ค้างไว้ "
            u"ทำงานต่อได้โดยไม่ต้องกดปุ่มสำเนาอีก"_s;
        o.selectionNotes = {u"1. ครูที่กำหนด # จะถูกเลือกพิมพ์"_s, u"2. กำหนด # ได้ 3 วิธี ได้แก่"_s, u"2.1 โดยกำหนดเลือกปุ่มด้านล่าง"_s,
                            u"2.2 คลิกที่ตารางด้านล่าง ช่องเลือก"_s, u"2.3 เคอร์เซอร์อยู่ที่ตารางช่องเลือก กด +/-"_s};
        const QString note12 =
            u"1. คอลัมน์ เลือก ที่ และ รวม ไม่สามารถแก้ไขได้  /  2. แต่ละช่อง สามารถทำแถบน้ำเงิน แล้วกด Ctrl + C (Copy) "
            u"เลื่อนไปที่ช่องที่ต้องการสำเนา แล้วกด Ctrl + V (Paste)"_s;
        const QString note3 =
            u"3. แต่ละชั่วโมง/คาบ จะมี 3 คอลัมน์ ได้แก่ คอลัมน์ลงท้ายด้วย ว.(วิชา) พิมพ์เป็นบรรทัด 1 คอลัมน์ลงท้ายด้วย "
            u"น.(นักเรียน) พิมพ์เป็นบรรทัด 2  คอลัมน์ลงท้ายด้วย ห.(ห้องเรียน) พิมพ์เป็นบรรทัด 3"_s;
        o.printNotes = {note12, note3,
                        u"4. ข้อมูลที่ปรากฏสำเนามาจากข้อมูลต้นฉบับครู  สามารถแก้ไขส่งค่าพิมพ์  โดยข้อมูลต้นฉบับครูยังคงเดิม"_s};
        o.exportNotes = {note12, note3,
                         u"4. ข้อมูลที่ปรากฏสำเนามาจากข้อมูลต้นฉบับครู  สามารถแก้ไขส่งออก Excel  โดยข้อมูลต้นฉบับครูยังคงเดิม"_s};
        return o;
    }();
    return owner;
}

}  // namespace ordavia::a4
