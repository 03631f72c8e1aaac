/*
 * Describes four print screens as data and turns one owner record at a time into its printed
 * cells, titles and note. `frete1` is filled in whole; the other three start from a copy of it and
 * replace what differs, so a value changed there reaches each screen that does not set its own.
 * The with-summary pages are made the same way, by summaryPage from the finished page without
 * summary. A family carries its read function together with the fields that function needs, so the
 * two have to be changed as a pair.
 */
#include "printing/screens/onebyone.h"

#include "printing/screens/framedfamilies.h"
#include "printing/screens/summaryblock.h"
#include "store/schema.h"
#include "store/table.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::print {

namespace {

// The order is relied on elsewhere: summaryPage takes the count from the end of this list, and the
// portfolio screen keeps the first four entries of the with-summary list, which has the same
// order. The three numbers of an entry are lowest, highest and opening value, so the title runs
// from 12 to 16 and opens at 16.
QList<Spinner> spinners(const QString& line2, const QString& line3, const QString& line2Hint) {
    return {
        {Setting::Title, u"ขนาดตัวอักษร ชื่อตาราง"_s, u"(12-16)"_s, u"กำหนดขนาดตัวอักษร 12 ถึง 16"_s, 12, 16, 16},
        {Setting::Line1, u"ขนาดตัวอักษร บรรทัดที่ 1 (วิชา)"_s, u"ในช่องวัน/คาบ (12-15)"_s, u"กำหนดขนาดตัวอักษร 12 ถึง 15"_s, 12,
         15, 15},
        {Setting::Line2, line2, line2Hint, u"กำหนดขนาดตัวอักษร 8 ถึง 15"_s, 8, 15, 15},
        {Setting::Line3, line3, u"ในช่องวัน/คาบ (12-15)"_s, u"กำหนดขนาดตัวอักษร 12 ถึง 15"_s, 12, 15, 15},
        {Setting::NoteSize, u"ขนาดตัวอักษร บันทึกท้ายตาราง"_s, u"(12-16)"_s, u"กำหนดขนาดตัวอักษร 12 ถึง 16"_s, 12, 16, 16},
        {Setting::Count, u"พิมพ์ต่อเนื่องจำนวน"_s, u"รายการ"_s,
         u"กำหนดพิมพ์ต่อเนื่อง 1 ถึง 999 (อย่ากำหนดมาก จะทำให้เครื่องพิมพ์ Error ได้)"_s, 1, 999, 1},
    };
}

// The shared start of the settings lists without summary. Screens append to it, so a setting put
// in the middle would shift what follows it and no longer agree with their default texts.
const QList<Setting> kCommon{Setting::Layout, Setting::Emblem, Setting::Title,    Setting::Line1, Setting::Line2,
                             Setting::Line3,  Setting::Note,   Setting::NoteSize, Setting::Half,  Setting::Count};

const QStringList kMarkHow{u"2. กำหนด # ได้ 3 วิธี ได้แก่"_s, u"2.1 โดยกำหนดเลือกรายการช่องด้านซ้าย"_s,
                           u"2.2 คลิกที่ตารางด้านล่าง ช่องเลือก"_s, u"2.3 เคอร์เซอร์อยู่ที่ตารางช่องเลือก กด +/-"_s};

// The with-summary page beside a page without summary: five portrait
// layouts, smaller cell fonts, title style 2 at opening.
PrintPage summaryPage(const PrintPage& plain, const QString& caption, const QString& line2) {
    // What is not replaced below, such as the paper key, the note caption and the export words,
    // comes from `plain`, so a caller must finish that page first. Settings field, default text
    // and export name are left to the caller, since the copied ones belong to the other page.
    PrintPage n = plain;
    n.caption = caption;
    n.state = 4;
    n.layouts = summaryLayouts();
    n.countByLayout = false;
    n.summary = true;
    n.exportRestarts = true;
    n.editableList = true;
    n.listHeading = u"แสดงรายการ ที่เลือกพิมพ์ และแก้ไขข้อมูลก่อนพิมพ์"_s;
    n.spinners = {
        {Setting::Title, u"ขนาดตัวอักษร ชื่อตาราง"_s, u"(12-16)"_s, u"กำหนดขนาดตัวอักษร 12 ถึง 16"_s, 12, 16, 14},
        {Setting::Line1, u"ขนาดตัวอักษร บรรทัดที่ 1 (วิชา)"_s, u"ในช่องวัน/คาบ (9-13)"_s, u"กำหนดขนาดตัวอักษร 9 ถึง 13"_s, 9, 13,
         11},
        {Setting::Line2, line2, u"ในช่องวัน/คาบ (8-13)"_s, u"กำหนดขนาดตัวอักษร 8 ถึง 13"_s, 8, 13, 11},
        {Setting::Line3, u"ขนาดตัวอักษร บรรทัดที่ 3 (ห้อง)"_s, u"ในช่องวัน/คาบ (9-13)"_s, u"กำหนดขนาดตัวอักษร 9 ถึง 13"_s, 9, 13,
         11},
        {Setting::NoteSize, u"ขนาดตัวอักษร บันทึกท้ายตาราง"_s, u"(12-16)"_s, u"กำหนดขนาดตัวอักษร 12 ถึง 16"_s, 12, 16, 14},
        plain.spinners.last(),
    };
    // The opening values repeat the last number of the spinners above: 14 for title and note, 11
    // for the three lines. The two have to be changed together. Values set on the plain page are
    // dropped first.
    n.opening = PageValues{};
    n.opening.layout = 1;
    n.opening.title = 14;
    n.opening.line1 = n.opening.line2 = n.opening.line3 = 11;
    n.opening.noteSize = 14;
    n.opening.style = 2;
    return n;
}

// The owner's 98 printed cells; `cell` makes each from its slot.
template <typename CellOf>
OwnerPrint cells(const Record& owner, Owner kind, CellOf cell) {
    OwnerPrint p;
    // The letter picks the slot fields of this owner kind, so `owner` has to be a record of that
    // kind's table. Slot i becomes cell i, which keeps the slots' order in the result.
    const QChar letter = tableLetter(kind);
    for (int i = 0; i < kSlotCount; ++i) p.cells[size_t(i)] = cell(dayPeriodText(owner, letter, i));
    return p;
}

// What a one-by-one press reads of an owner: its slots, the titles' fields and the note.
QStringList readFields(Owner owner, const QString& note) {
    return slotFieldNames(tableLetter(owner)) + titleFields(owner) + QStringList{note};
}

}  // namespace

OwnerPrint readTeacher(const Record& teach, const PrintContext& c) {
    OwnerPrint p = cells(teach, Owner::Teacher, [](const QString& s) { return teacherCell(s); });
    p.titles = teacherTitles(teach, c.titles);
    p.note = teach.text(u"note_te"_s);
    return p;
}

OwnerPrint readClass(const Record& stud, const PrintContext& c) {
    OwnerPrint p = cells(stud, Owner::Class, [&c](const QString& s) { return ownerCell(Owner::Class, s, c.names); });
    p.titles = classTitles(stud, c.titles);
    p.note = stud.text(u"note_st"_s);
    return p;
}

OwnerPrint readRoom(const Record& room, const PrintContext& c) {
    OwnerPrint p = cells(room, Owner::Room, [&c](const QString& s) { return ownerCell(Owner::Room, s, c.names); });
    p.titles = roomTitles(room, c.titles);
    p.note = room.text(u"note_ro"_s);
    return p;
}

const PrintFamily& frete1() {
    // Built on the first call and kept to the end of the program, so callers may hold the
    // reference, as a mark page does.
    static const PrintFamily f = [] {
        PrintFamily d;
        d.code = u"frete1"_s;
        d.title = u"พิมพ์ ตารางสอนครู (ทีละคน)"_s;
        d.owner = Owner::Teacher;
        d.order = u"teachnd"_s;
        d.markCaption = u"กำหนด # เลือกครูที่จะพิมพ์ F2"_s;
        d.columns = markColumns(MarkGrid::T, u"get1"_s);
        // The number in an entry is the longest text its box takes. It also serves as the length
        // tested for blanks where no other is given, so a teacher code of four blanks marks
        // nothing.
        d.prefixes = {{u"รหัสครู"_s, u"no_teach"_s, 4, u"กำหนด  #  ให้แก่รหัสครู"_s},
                      {u"คำนำหน้าชื่อ"_s, u"sex"_s, 15, u"กำหนด  #  ให้แก่คำนำหน้าชื่อ"_s, false},
                      {u"ชื่อ"_s, u"name"_s, 20, u"กำหนด # ให้แก่ชื่อ"_s},
                      {u"นามสกุล"_s, u"surname"_s, 25, u"กำหนด  #  ให้แก่นามสกุล"_s},
                      {u"บันทึกท้ายตารางสอนครู"_s, u"note_te"_s, 110, u"กำหนด  #  ให้แก่บันทึกท้ายตารางสอนครู"_s},
                      {u"คำนำหน้าชื่อครูเฉพาะในตารางเรียน/สอน"_s, u"presex"_s, 3,
                       u"กำหนด  #  ให้แก่คำนำหน้าชื่อครูเฉพาะในตารางเรียน/สอน"_s}};
        // The caption texts below name these keys, so key and caption change together. The
        // captions give F2 to the mark page and F3 and F4 to the two print pages, which leaves F5
        // as the next key.
        d.clearKey = Qt::Key_F5;
        d.markKey = Qt::Key_F6;
        d.showKey = Qt::Key_F7;
        d.searchKey = Qt::Key_F8;
        d.clearCaption = u"ล้าง # หมด F5"_s;
        d.clearTooltip = u"ล้าง # ออกจากครูทั้งหมด"_s;
        d.markCaption2 = u"เพิ่ม # หมด F6"_s;
        d.markTooltip = u"เพิ่ม # ให้แก่ครูทั้งหมด"_s;
        d.showCaption = u"แสดงครู F7"_s;
        d.viewer = u"fliteac"_s;
        d.search = u"fseekt"_s;
        d.helpHint = u"90 หรือ 7-5"_s;
        d.helpTopic = u"พิมพ์ตารางสอนครู (ทีละคน)"_s;
        d.markNotes = QStringList{u"1. ครูที่กำหนด # จะถูกเลือกพิมพ์"_s} + kMarkHow +
                      QStringList{u"3. ในตารางช่อง Pre คือ คำนำหน้าชื่อครูเฉพาะ"_s,
                                  u"ในตารางเรียน/สอน เช่น ครู , อ. , ผอ. เป็นต้น"_s, u"ข้อความไม่เกิน 3 ตัวอักษร"_s};
        d.refusal = u"ไม่สามารถเขียนแฟ้มข้อมูลได้ เนื่องจากข้อมูลถูกแก้ไขโดยผู้ใช้ท่านอื่น"_s;
        PrintPage p;
        p.caption = u"พิมพ์ตารางสอนครู (แบบไม่มีสรุป) F3"_s;
        p.layouts = oneByOneLayouts();
        p.paperKey = Qt::Key_F5;
        p.noteCaption = u"พิมพ์บันทึกท้ายตารางสอนครู"_s;
        p.spinners = spinners(u"ขนาดตัวอักษร บรรทัดที่ 2 ( ชั้น )"_s, u"ขนาดตัวอักษร บรรทัดที่ 3 (ห้อง)"_s, u"ในช่องวัน/คาบ (8-15)"_s);
        p.settingsField = u"p_te1"_s;
        // The digits follow the order of `settings`: layout 1, emblem 4, title 16, three lines of
        // 15, note 1, note size 16, half 1, a count of three places and style 1. Adding or moving
        // a setting means rewriting this text.
        p.settingsDefault = u"14161515151161  11"_s;
        p.settings = kCommon + QList<Setting>{Setting::Style};
        p.exportBase = u"T_ONE_1"_s;
        p.exportWords = u"ตารางสอนครูทีละคน"_s;
        p.exportTooltip = u"Export ข้อมูล ตารางสอนครู (ทีละคน) ไป Excel (แบบไม่มีสรุป)"_s;
        PrintPage n = summaryPage(p, u"พิมพ์ตารางสอนครู (แบบมีสรุป) F4"_s, u"ขนาดตัวอักษร บรรทัดที่ 2 ( ชั้น )"_s);
        n.summaryKind = true;
        n.dta19 = 1;
        n.settingsField = u"p_te11"_s;
        n.settingsDefault = u"124141111111141  12"_s;
        // Kind comes second here, so `kCommon` cannot be used and the default has one place more
        // than the plain page's: 1 for the layout, 2 for the kind, then 4 for the emblem.
        n.settings = {Setting::Layout,   Setting::Kind,  Setting::Emblem, Setting::Title,
                      Setting::Line1,    Setting::Line2, Setting::Line3,  Setting::Note,
                      Setting::NoteSize, Setting::Half,  Setting::Count,  Setting::Style};
        n.exportBase = u"T_ONE_2"_s;
        n.exportTooltip = u"Export ข้อมูล ตารางสอนครู (ทีละคน) ไป Excel (แบบมีสรุป)"_s;
        n.notes = {u"1. Pre,กลุ่ม/ฝ่าย/งาน,คณะสี,ที่ปรึกษาชั้น,ประจำห้อง และบันทึกท้าย"_s,
                   u"     ตารางสอนครู หากข้อความเหมือนกัน สามารถกำหนดได้โดย"_s, u"    1.1 ทำสำเนา (Copy) และวาง (Paste)"_s,
                   u"    1.2 ให้ค่าพร้อมกัน ที่เมนูกำหนดคาบ/Lock คาบครู (พร้อมกันหลายคน)"_s,
                   u"2. ไม่ควรกำหนดตัวเลขพิมพ์ต่อเนื่องมาก เพราะจะทำให้เครื่องพิมพ์ Error ได้"_s};
        d.pages = {p, n};
        d.read = readTeacher;
        d.summary = [](const Record& r, const PrintContext&) { return teacherSummary(r); };
        d.readFields = readFields(Owner::Teacher, u"note_te"_s);
        d.summaryFields = summaryFields(true);
        return d;
    }();
    return f;
}

const PrintFamily& frete1_1() {
    static const PrintFamily f = [] {
        // The teacher screen's mark page (the same marks get1), a page of
        // the portfolio lines, and one print page: the with-summary page's
        // run one teacher a page, every marked teacher from the current row.
        PrintFamily d = frete1();
        d.code = u"frete1_1"_s;
        d.title = u"พิมพ์ ตารางสอนครู (ทีละคน) แนบทำผลงาน"_s;
        d.textPage = true;
        // Index 1 is the with-summary page of `frete1`, so the order of its two pages must stay.
        // The mark page's keys, the read functions and their field lists remain the teacher
        // screen's.
        PrintPage p = d.pages[1];
        p.caption = u"พิมพ์ตารางสอนครู แนบทำผลงาน F4"_s;
        p.state = 4;
        p.layouts = portfolioLayouts();
        p.spinners = p.spinners.mid(0, 4);  // the title and the three cell lines
        p.noteControls = false;
        p.halfLine = false;
        p.wholeList = true;
        p.dta19 = 0;
        p.runCells = {2, 3, 4, 5, 6, 10, 20};
        for (int line = 1; line <= 12; ++line) p.storedValues << u"nabteln"_s + QString::number(line);
        p.settingsField = u"p_te12"_s;
        p.settingsDefault = u"1242141111111"_s;
        // Style moves up to fourth place and the total closes the list, so the default reads 1, 2,
        // 4, style 2, title 14, three times 11 and total 1.
        p.settings = {Setting::Layout, Setting::Kind,  Setting::Emblem, Setting::Style, Setting::Title,
                      Setting::Line1,  Setting::Line2, Setting::Line3,  Setting::Total};
        p.exportBase.clear();
        p.exportTooltip.clear();
        p.notes = {u"1. Pre,กลุ่ม/ฝ่าย/งาน,คณะสี,ที่ปรึกษาชั้น,ประจำห้อง และบันทึกท้าย"_s,
                   u"ตารางสอนครู หากข้อความเหมือนกัน สามารถกำหนดได้โดย"_s, u"1.1 ทำสำเนา (Copy) และวาง (Paste)"_s,
                   u"1.2 ให้ค่าพร้อมกัน ที่เมนูกำหนดคาบ/Lock คาบครู (พร้อมกันหลายคน)"_s,
                   u"2. กำหนดข้อความเหนือและใต้ตารางที่หน้า กำหนดข้อความ F3"_s};
        d.pages = {p};
        return d;
    }();
    return f;
}

const PrintFamily& frest1() {
    static const PrintFamily f = [] {
        // The copy keeps the keys F5 to F8, the captions for clearing and marking, and the refusal
        // text. What names the teacher or reads a teacher record has to be replaced below, as a
        // value left out would stay the teacher's.
        PrintFamily d = frete1();
        d.code = u"frest1"_s;
        d.title = u"พิมพ์ ตารางเรียนนักเรียน (ทีละชั้น)"_s;
        d.owner = Owner::Class;
        d.order = u"studnd"_s;
        d.markCaption = u"กำหนด # เลือกนักเรียนที่จะพิมพ์ F2"_s;
        // The class-code header is the class word, set when the screen opens.
        d.columns = QList<MarkColumn>{{u"get1"_s, u"เลือก"_s}, {u"name_stud"_s, {}, false, true}} + classDetailColumns();
        d.prefixes = markPrefixes(Owner::Class);
        d.clearTooltip = u"ล้าง # ออกจากนักเรียนทั้งหมด"_s;
        d.markTooltip = u"เพิ่ม # ให้แก่นักเรียนทั้งหมด"_s;
        d.showCaption = u"แสดงนักเรียน F7"_s;
        d.viewer = u"flistud"_s;
        d.search = u"fseeks"_s;
        d.helpHint = u"92 หรือ 7-7"_s;
        d.helpTopic = u"พิมพ์ตารางเรียนนักเรียน (ทีละชั้น)"_s;
        d.markNotes = QStringList{u"1. นักเรียนที่กำหนด # จะถูกเลือกพิมพ์"_s} + kMarkHow;
        PrintPage p = d.pages.first();
        p.caption = u"พิมพ์ตารางเรียนนักเรียน (แบบไม่มีสรุป) F3"_s;
        p.noteCaption = u"พิมพ์บันทึกท้ายตารางเรียนนักเรียน"_s;
        p.spinners = spinners(u"ขนาดตัวอักษร บรรทัดที่ 2 ( ครู )"_s, u"ขนาดตัวอักษร บรรทัดที่ 3 (ห้อง)"_s, u"ในช่องวัน/คาบ (8-15)"_s);
        // Goes with Setting::Pre in the list below, which adds one place before the style: the
        // default ends in "  111" for count, pre and style, where the teacher's ends in "  11".
        p.preTitle = true;
        p.settingsField = u"p_st1"_s;
        p.settingsDefault = u"14161515151161  111"_s;
        p.settings = kCommon + QList<Setting>{Setting::Pre, Setting::Style};
        p.exportBase = u"S_ONE_1"_s;
        p.exportWords = u"ตารางนักเรียนทีละชั้น"_s;
        p.exportDoneWords = u"ตารางเรียนนักเรียนทีละชั้น"_s;
        p.exportTooltip = u"Export ข้อมูล ตารางเรียนนักเรียน (ทีละชั้น) ไป Excel (แบบไม่มีสรุป)"_s;
        PrintPage n = summaryPage(p, u"พิมพ์ตารางเรียนนักเรียน (แบบมีสรุป) F4"_s, u"ขนาดตัวอักษร บรรทัดที่ 2 ( ครู )"_s);
        // The settings list copied from `p` has no Kind, so the kind starts from this opening
        // value. The default keeps the nineteen places of the plain page and differs in the sizes
        // and the style.
        n.opening.kind = 1;
        n.dta19 = 2;
        n.settingsField = u"p_st11"_s;
        n.settingsDefault = u"14141111111141  112"_s;
        n.exportBase = u"S_ONE_2"_s;
        n.exportTooltip = u"Export ข้อมูล ตารางเรียนนักเรียน (ทีละชั้น) ไป Excel (แบบมีสรุป)"_s;
        n.notes = {u"1. รหัสห้องประจำ,ชื่อห้องประจำ,กลุ่ม/สาย,คณะสี,ชื่อครูที่ปรึกษา และบันทึก"_s,
                   u"     ท้ายตารางเรียนนักเรียน หากข้อความเหมือนกัน สามารถกำหนดได้โดย"_s,
                   u"    1.1 ทำสำเนา (Copy) และวาง (Paste)"_s,
                   u"    1.2 ให้ค่าพร้อมกัน ที่เมนูกำหนดคาบ/Lock คาบนักเรียน (พร้อมกันหลายชั้น)"_s,
                   u"2. ไม่ควรกำหนดตัวเลขพิมพ์ต่อเนื่องมาก เพราะจะทำให้เครื่องพิมพ์ Error ได้"_s};
        d.pages = {p, n};
        d.read = readClass;
        // The class summary dereferences `names`, so a context for it must carry them; the
        // teacher's takes nothing from the context.
        d.summary = [](const Record& r, const PrintContext& c) { return classSummary(r, *c.names); };
        d.readFields = readFields(Owner::Class, u"note_st"_s);
        d.summaryFields = summaryFields(false);
        return d;
    }();
    return f;
}

const PrintFamily& frero1() {
    static const PrintFamily f = [] {
        PrintFamily d = frete1();
        d.code = u"frero1"_s;
        d.title = u"พิมพ์ ตารางการใช้ห้องเรียน (ทีละห้องเรียน)"_s;
        d.owner = Owner::Room;
        d.order = u"roomnd"_s;
        d.markCaption = u"กำหนด # เลือกห้องเรียนที่จะพิมพ์ F2"_s;
        d.columns = markColumns(MarkGrid::R, u"get1"_s);
        d.prefixes = markPrefixes(Owner::Room);
        // With a single print page on F3 the keys start at F4, one lower than on the teacher
        // screen; the captions and the paper key follow.
        d.clearKey = Qt::Key_F4;
        d.markKey = Qt::Key_F5;
        d.showKey = Qt::Key_F6;
        d.searchKey = Qt::Key_F7;
        d.clearCaption = u"ล้าง # หมด F4"_s;
        d.clearTooltip = u"ล้าง # ออกจากห้องเรียนทั้งหมด"_s;
        d.markCaption2 = u"เพิ่ม # หมด F5"_s;
        d.markTooltip = u"เพิ่ม # ให้แก่ห้องเรียนทั้งหมด"_s;
        d.showCaption = u"แสดงห้องเรียน F6"_s;
        d.viewer = u"fliroom"_s;
        d.search = u"fseekr"_s;
        d.helpHint = u"92 หรือ 7-7"_s;
        d.helpTopic = u"พิมพ์ตารางการใช้ห้องเรียน (ทีละห้องเรียน)"_s;
        d.markNotes = QStringList{u"1. ห้องเรียนที่กำหนด # จะถูกเลือกพิมพ์"_s} + kMarkHow;
        d.writeEveryExit = true;
        d.movableColumns = true;
        d.verticalScrollOnly = true;
        d.refusal = u"ไม่สามารถจัดการเขียนแฟ้มข้อมูลได้ เนื่องจากข้อมูลถูกแก้ไขโดยผู้ใช้ท่านอื่น"_s;
        PrintPage p = d.pages.first();
        p.caption = u"แสดงรายการที่เลือกพิมพ์ ตั้งค่าพิมพ์ และพิมพ์ตารางการใช้ห้องเรียน ทีละห้องเรียน F3"_s;
        p.paperKey = Qt::Key_F4;
        p.noteCaption = u"พิมพ์บันทึกท้ายตารางการใช้ห้องเรียน"_s;
        p.spinners =
            spinners(u"ขนาดตัวอักษร บรรทัดที่ 2 ( ครู )"_s, u"ขนาดตัวอักษร บรรทัดที่ 3 (นักเรียน)"_s, u"ในช่องวัน/คาบ(8-15)"_s);
        // Without a title style Setting::Style is left out and Setting::Pre takes the last place.
        // The default text is therefore the same as the teacher screen's, though its last digit
        // now belongs to another setting.
        p.titleStyle = false;
        p.preTitle = true;
        p.settingsField = u"p_ro1"_s;
        p.settingsDefault = u"14161515151161  11"_s;
        p.settings = kCommon + QList<Setting>{Setting::Pre};
        p.exportBase = u"R_ONE_1"_s;
        p.exportWords = u"ตารางการใช้ห้องเรียนทีละห้องเรียน"_s;
        p.exportDoneWords = QString();
        p.exportTooltip = u"Export ข้อมูล ตารางการใช้ห้องเรียน (ทีละห้องเรียน) ไป Excel"_s;
        p.exportInTabOrder = false;
        p.notes = {u"1. ไม่สามารถกำหนดรายการเลือกพิมพ์ได้มากกว่านี้ เพราะทำให้โปรแกรม"_s, u"ใหญ่ขึ้นมาก การทำงานช้าลง"_s,
                   u"2. ไม่ควรกำหนดตัวเลขพิมพ์ต่อเนื่องมาก เพราะจะทำให้เครื่องพิมพ์ Error ได้"_s};
        d.pages = {p};
        d.read = readRoom;
        // The copy carries the teacher's summary function and its fields, which do not fit room
        // records, so both are emptied.
        d.summary = {};
        d.readFields = readFields(Owner::Room, u"note_ro"_s);
        d.summaryFields.clear();
        return d;
    }();
    return f;
}

}  // namespace ordavia::print
