/*
 * Holds the menu as one fixed table and answers lookups in it. The first call of menuCodes() makes
 * buildCodes() join two local lists by code: the rows with steps, mode and texts, and the refusals
 * a workstation gets for server-only work. On the way rightsIndexOf() works out the rights index
 * from the number and the steps. After that the table stays as built, so menuCode() can hand out
 * plain pointers into it.
 */
#include "shell/menucodes.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia {

namespace {

// The rights index follows from the code; the supervisor's jobs have none.
int rightsIndexOf(int code, MenuSteps steps) {
    // This test has to come before the ranges: 102 and 113 lie inside 101-114 and would otherwise
    // get the indexes 2 and 13.
    if (steps == MenuSteps::Supervisor || steps == MenuSteps::WholeData || steps == MenuSteps::Restore ||
        steps == MenuSteps::PeriodColumn)
        return 0;
    // Each block of codes is shifted so that the indexes follow on from one another: 101 gives 1,
    // and 114, which is a Backup code and so passes the test above, gives 14.
    if (code >= 101 && code <= 114) return code - 100;
    // 201 gives 19 and 202 gives 20; no code gets 15 to 18.
    if (code >= 201 && code <= 202) return code - 182;
    // 301 gives 21 and 309 gives 29, so 401 follows with 30.
    if (code >= 301 && code <= 309) return code - 280;
    if (code == 401) return 30;
    // 501 gives 31 and 512 gives 42.
    if (code >= 501 && code <= 512) return code - 470;
    // 601 gives 43 and 630 gives 72, the highest index.
    if (code >= 601 && code <= 630) return code - 558;
    // No row of the table gets this far. A new Gate code outside the ranges would, and its 0 is
    // the same value the supervisor's codes carry, so extend the ranges together with the table.
    return 0;
}

// The job is set into the middle of one fixed sentence, so it has to be worded as a verb phrase
// that reads on from "cannot".
QString refusalText(const QString& job) {
    return u"เครื่องคอมพิวเตอร์นี้ ไม่สามารถ"_s + job + u"ได้ เพราะเป็นเครื่องลูก (Workstation) ในระบบเครือข่าย (Lan)"_s;
}

// Runs once, for the static list in menuCodes(). The order of the rows becomes the order of the
// result.
QList<MenuCode> buildCodes() {
    using S = MenuSteps;
    using M = MenuMode;
    // What is written by hand for each code; the rights index and the refusal are added when the
    // MenuCode is made.
    struct Row {
        int code;
        S steps;
        M mode;
        QString caption;
        QString group;
        QString key;
    };
    // The sub-menu names are shared by several rows each, so that the bars of one group carry
    // exactly the same text.
    const QString single = u"พิมพ์ตารางเดี่ยว"_s;
    const QString combined = u"พิมพ์ตารางรวม"_s;
    const QString small = u"พิมพ์ตารางเดี่ยว (ขนาดเล็ก)"_s;
    const QString free = u"พิมพ์ตรวจสอบคาบว่าง"_s;
    const QString totals = u"พิมพ์จำนวนคาบรวม"_s;
    const QString a4 = u"พิมพ์ตาราง กระดาษ A4"_s;
    // Codes must be unique, since menuCode() stops at the first match. The letter keys run from
    // Alt+A to Alt+Z in code order, with Alt+W left out. An empty group or key means that the bar
    // has none.
    const QList<Row> rows{
        {101, S::Gate, M::None, u"แสดงผู้ใช้งานและระบบการทำงาน"_s, {}, u"Alt+F1"_s},
        {102, S::Supervisor, M::None, u"กำหนดชื่อ-รหัสผ่าน-สิทธิการใช้"_s, {}, {}},
        {103, S::Gate, M::None, u"เปลี่ยนชื่อ-รหัสผ่าน"_s, {}, {}},
        {104, S::Gate, M::None, u"กำหนดเครื่องพิมพ์"_s, {}, {}},
        {105, S::Gate, M::Edit, u"กำหนดเงื่อนไข"_s, {}, {}},
        {106, S::Gate, M::Edit, u"กำหนดภาคเรียน/ปีการศึกษา/เวลา/คาบ"_s, {}, {}},
        {107, S::Gate, M::Edit, u"กำหนดครู"_s, {}, u"Alt+F2"_s},
        {108, S::Gate, M::Edit, u"กำหนดนักเรียน"_s, {}, u"Alt+F3"_s},
        {109, S::Gate, M::Edit, u"กำหนดห้องเรียน"_s, {}, u"Alt+F5"_s},
        {110, S::Gate, M::Edit, u"กำหนดรหัสวิชา"_s, {}, u"Alt+F6"_s},
        {111, S::Gate, M::None, u"กำหนดตราโรงเรียน"_s, {}, u"Alt+F7"_s},
        {112, S::Gate, M::None, u"กำหนดภาพพื้นจอภาพ"_s, {}, u"Alt+F8"_s},
        {113, S::WholeData, M::None, u"กระชับข้อมูล/เรียงลำดับใหม่"_s, {}, {}},
        {114, S::Backup, M::None, u"สำรองข้อมูล"_s, {}, u"Alt+F9"_s},
        {115, S::Restore, M::None, u"เรียกใช้ข้อมูลสำรอง"_s, {}, {}},
        {116, S::WholeData, M::None, u"เริ่มต้นโปรแกรมภาคเรียนใหม่"_s, {}, {}},
        {117, S::WholeData, M::None, u"เริ่มต้นโปรแกรมใหม่"_s, {}, {}},
        {201, S::Gate, M::None, u"กำหนดพักเที่ยง"_s, {}, u"Alt+F11"_s},
        {202, S::Gate, M::None, u"Wizards กำหนดคาบ"_s, {}, u"Alt+F12"_s},
        {301, S::Gate, M::None, u"Lock คาบครู (ทีละคน)"_s, {}, u"Ctrl+F2"_s},
        {302, S::Gate, M::None, u"Lock คาบครู (พร้อมกันหลายคน)"_s, {}, u"Ctrl+F3"_s},
        {303, S::Gate, M::None, u"Lock คาบนักเรียน (ทีละชั้น)"_s, {}, u"Ctrl+F4"_s},
        {304, S::Gate, M::None, u"Lock คาบนักเรียน (พร้อมกันหลายชั้น)"_s, {}, u"Ctrl+F5"_s},
        {305, S::Gate, M::None, u"Lock คาบห้องเรียน (ทีละห้องเรียน)"_s, {}, u"Ctrl+F6"_s},
        {306, S::Gate, M::None, u"Lock คาบห้องเรียน (พร้อมกันหลายห้องเรียน)"_s, {}, u"Ctrl+F7"_s},
        {307, S::Gate, M::None, u"Lock คาบครูกับนักเรียน"_s, {}, u"Ctrl+F8"_s},
        {308, S::Gate, M::None, u"Lock คาบครูกับห้องเรียน"_s, {}, u"Ctrl+F9"_s},
        {309, S::Gate, M::None, u"Lock คาบนักเรียนกับห้องเรียน"_s, {}, u"Ctrl+F10"_s},
        {401, S::Gate, M::None, u"จัดตารางสอน"_s, {}, u"Ctrl+F12"_s},
        {402, S::PeriodColumn, M::None, u"แทรกช่องว่าง/ลบช่องว่าง พร้อมกัน"_s, {}, {}},
        {501, S::Gate, M::Show, u"แสดง การกำหนดเงื่อนไข"_s, {}, u"Alt+A"_s},
        {502, S::Gate, M::Show, u"แสดง ภาคเรียน/ปีการศึกษา/เวลา/คาบ"_s, {}, u"Alt+B"_s},
        {503, S::Gate, M::Show, u"แสดง ครู"_s, {}, {}},
        {504, S::Gate, M::Show, u"แสดง นักเรียน"_s, {}, {}},
        {505, S::Gate, M::Show, u"แสดง ห้องเรียน"_s, {}, {}},
        {506, S::Gate, M::Show, u"แสดง รหัสวิชา"_s, {}, {}},
        {507, S::Gate, M::None, u"แสดง/ตรวจสอบ ตารางสอนครู"_s, {}, u"Alt+C"_s},
        {508, S::Gate, M::None, u"แสดง/ตรวจสอบ ตารางเรียนนักเรียน"_s, {}, u"Alt+D"_s},
        {509, S::Gate, M::None, u"แสดง/ตรวจสอบ ตารางการใช้ห้องเรียน"_s, {}, u"Alt+E"_s},
        {510, S::Gate, M::None, u"ตรวจสอบการซ้ำซ้อนครู"_s, {}, {}},
        {511, S::Gate, M::None, u"ตรวจสอบการซ้ำซ้อนนักเรียน"_s, {}, {}},
        {512, S::Gate, M::None, u"ตรวจสอบการซ้ำซ้อนห้องเรียน"_s, {}, {}},
        {601, S::Gate, M::Show, u"พิมพ์ภาคเรียนที่/ปีการศึกษา/เวลา/คาบ"_s, {}, u"Alt+F"_s},
        {602, S::Gate, M::None, u"พิมพ์รหัส ชื่อ-สกุล ครู-อาจารย์"_s, {}, {}},
        {603, S::Gate, M::None, u"พิมพ์รายชื่อนักเรียน"_s, {}, {}},
        {604, S::Gate, M::None, u"พิมพ์รายชื่อห้องเรียน"_s, {}, {}},
        {605, S::Gate, M::None, u"พิมพ์รายชื่อรหัสวิชา"_s, {}, {}},
        {606, S::Gate, M::None, u"ตารางสอนครู (ทีละคน)"_s, single, u"Alt+G"_s},
        {607, S::Gate, M::None, u"ตารางสอนครู (ทีละคน) แนบทำผลงาน"_s, single, {}},
        {608, S::Gate, M::None, u"ตารางเรียนนักเรียน (ทีละชั้น)"_s, single, u"Alt+H"_s},
        {609, S::Gate, M::None, u"ตารางการใช้ห้องเรียน (ทีละห้องเรียน)"_s, single, u"Alt+I"_s},
        {610, S::Gate, M::None, u"ตารางสอนครูรวม"_s, combined, u"Alt+J"_s},
        {611, S::Gate, M::None, u"ตารางเรียนนักเรียนรวม"_s, combined, u"Alt+K"_s},
        {612, S::Gate, M::None, u"ตารางการใช้ห้องเรียนรวม"_s, combined, u"Alt+L"_s},
        {613, S::Gate, M::None, u"ตารางสอนครู (ขนาดเล็ก)"_s, small, u"Alt+M"_s},
        {614, S::Gate, M::None, u"ตารางเรียนนักเรียน (ขนาดเล็ก)"_s, small, u"Alt+N"_s},
        {615, S::Gate, M::None, u"ตารางการใช้ห้องเรียน (ขนาดเล็ก)"_s, small, u"Alt+O"_s},
        {616, S::Gate, M::None, u"ครู"_s, free, u"Alt+P"_s},
        {617, S::Gate, M::None, u"นักเรียน"_s, free, u"Alt+Q"_s},
        {618, S::Gate, M::None, u"ห้องเรียน"_s, free, u"Alt+R"_s},
        {619, S::Gate, M::None, u"ครู แบบที่ 1"_s, totals, u"Alt+S"_s},
        {620, S::Gate, M::None, u"ครู แบบที่ 2"_s, totals, u"Alt+T"_s},
        {621, S::Gate, M::None, u"ครู แบบที่ 3"_s, totals, u"Alt+U"_s},
        {622, S::Gate, M::None, u"นักเรียน แบบที่ 1"_s, totals, u"Alt+V"_s},
        {623, S::Gate, M::None, u"นักเรียน แบบที่ 2"_s, totals, u"Alt+X"_s},
        {624, S::Gate, M::None, u"ห้องเรียน"_s, totals, u"Alt+Y"_s},
        {625, S::Gate, M::None, u"รหัสวิชา"_s, totals, u"Alt+Z"_s},
        {626, S::ServerPrint, M::None, u"ครู รวมหลายคน"_s, a4, {}},
        {627, S::ServerPrint, M::None, u"นักเรียน รวมหลายชั้น"_s, a4, {}},
        {628, S::ServerPrint, M::None, u"ห้องเรียน รวมหลายห้อง"_s, a4, {}},
        {629, S::Gate, M::None, u"พิมพ์ฟอร์มรายละเอียดวิชาสอน"_s, {}, {}},
        {630, S::Gate, M::None, u"พิมพ์ฟอร์มวางแผนการจัดตารางสอน"_s, {}, {}},
    };
    // The job and the title are kept apart from the row's caption because their wording can differ
    // from it: 116 has a shorter job than its caption, and 626 to 628 speak of the combined
    // tables.
    struct Refusal {
        int code;
        QString job;
        QString title;
        QString before;  // blanks the message starts with
    };
    // One entry for each code whose steps include the server-only check: 113 to 117, 402 and 626
    // to 628. A new code with such steps needs an entry here too, or its refusal and title stay
    // empty.
    const QList<Refusal> refusals{
        {113, u"กระชับข้อมูล เรียงลำดับใหม่"_s, u"กระชับข้อมูล เรียงลำดับใหม่ไม่ได้"_s, {}},
        {114, u"สำรองข้อมูล"_s, u"สำรองข้อมูลไม่ได้"_s, {}},
        {115, u"เรียกใช้ข้อมูลสำรอง"_s, u"เรียกใช้ข้อมูลสำรองไม่ได้"_s, {}},
        {116, u"เริ่มต้นภาคเรียนใหม่"_s, u"เริ่มต้นภาคเรียนใหม่ไม่ได้"_s, {}},
        {117, u"เริ่มต้นโปรแกรมใหม่"_s, u"เริ่มต้นโปรแกรมใหม่ไม่ได้"_s, {}},
        {402, u"แทรกช่องว่าง/ลบช่องว่าง พร้อมกัน"_s, u"แทรกช่องว่าง/ลบช่องว่าง พร้อมกันไม่ได้"_s, QString(8, u' ')},
        {626, u"พิมพ์ตารางสอนรวม"_s, u"พิมพ์ตารางสอนรวมไม่ได้"_s, {}},
        {627, u"พิมพ์ตารางเรียนรวม"_s, u"พิมพ์ตารางเรียนรวมไม่ได้"_s, {}},
        {628, u"พิมพ์ตารางห้องเรียนรวม"_s, u"พิมพ์ตารางห้องเรียนรวมไม่ได้"_s, {}},
    };
    QList<MenuCode> out;
    for (const Row& r : rows) {
        // The values are matched by position, so their order must follow the fields of MenuCode.
        // The last two, the refusal and its title, start empty.
        MenuCode c{r.code, rightsIndexOf(r.code, r.steps), r.steps, r.mode, r.caption, r.group, r.key, {}, {}};
        for (const Refusal& f : refusals)
            if (f.code == r.code) {
                // Only 402 has something in `before`: its message starts with eight blanks.
                c.refusal = f.before + refusalText(f.job);
                c.refusalTitle = f.title;
            }
        out << c;
    }
    return out;
}

}  // namespace

// Without a group the caption stands alone, with no leading blank. The group matters where
// captions repeat: 618 and 624 are both "ห้องเรียน" and differ only by their sub-menu.
QString fullCaption(const MenuCode& c) { return c.group.isEmpty() ? c.caption : c.group + u' ' + c.caption; }

const QList<MenuCode>& menuCodes() {
    // Built on the first call and kept until the program ends, so the reference stays valid for
    // callers.
    static const QList<MenuCode> codes = buildCodes();
    return codes;
}

// The pointer leads into the shared list: the caller must not delete it and may keep it.
const MenuCode* menuCode(int code) {
    // The loop variable has to be a reference; with a copy, the address returned below would be
    // that of a local.
    for (const MenuCode& c : menuCodes())
        if (c.code == code) return &c;
    return nullptr;
}

}  // namespace ordavia
