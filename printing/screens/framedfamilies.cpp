/*
 * Builds the descriptors that drive the mark pages of the period-total screens. framedFamily turns
 * a grid kind into an owner, and from the owner picks the order, wording, prefixes, viewer and
 * search. totals feeds it the code, caption and mark field of a totals family and adds the print
 * page; teacherTotals and trimmedPrefix then adjust the result. The subject family has no grid
 * kind and is filled in by hand. Each public function keeps one static descriptor, built at its
 * first call, and returns a reference to it.
 */
#include "printing/screens/framedfamilies.h"

#include "printing/screens/totalspage.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::print {

namespace {

// The middle of the notes on the mark page: framedFamily puts a line numbered 1 before it and, for
// teachers, a line numbered 3 after it, so the numbering here must stay at 2.
const QStringList kMarkHow{u"2. กำหนด # ได้ 3 วิธี ได้แก่"_s, u"2.1 โดยกำหนดเลือกรายการช่องด้านซ้าย"_s,
                           u"2.2 คลิกที่ตารางด้านล่าง ช่องเลือก"_s, u"2.3 เคอร์เซอร์อยู่ที่ตารางช่องเลือก กด +/-"_s};

// Both class grids share one owner, so whatever is chosen by owner is the same for them; only the
// checks on the grid itself tell them apart.
Owner ownerOf(MarkGrid grid) {
    switch (grid) {
        case MarkGrid::T:
            return Owner::Teacher;
        case MarkGrid::S10:
        case MarkGrid::S8:
            return Owner::Class;
        case MarkGrid::R:
            break;
    }
    return Owner::Room;
}

}  // namespace

// The tail shared by both class grids. A column flagged true is editable, and as framedFamily asks
// for a write at every exit, CellEdit stores all such columns of the row whichever cell is left.
QList<MarkColumn> classDetailColumns() {
    return {{u"ruse"_s, u"รหัสห้องประจำ"_s, true},    {u"n_room"_s, u"ชื่อห้องประจำ"_s, true},
            {u"n_part"_s, u"กลุ่ม/สาย"_s, true},      {u"n_color"_s, u"คณะสี"_s, true},
            {u"n_pruksa"_s, u"ชื่อครูที่ปรึกษา"_s, true}, {u"note_st"_s, u"บันทึกท้ายตารางเรียนนักเรียน"_s, true}};
}

// The order here is the order of the grid's columns, since CellEdit uses a column's number as its
// index in this list. The mark comes first, in the field the family names. It is not flagged
// editable, so CellEdit writes it only when the mark cell itself is the one left.
QList<MarkColumn> markColumns(MarkGrid grid, const QString& mark) {
    switch (grid) {
        case MarkGrid::T:
            return {{mark, u"เลือก"_s},
                    {u"no_teach"_s, u"รหัสครู"_s},
                    {u"presex"_s, u"Pre"_s, true},
                    {u"sex"_s, {}},
                    {u"name"_s, u"ชื่อ"_s},
                    {u"surname"_s, u"นามสกุล"_s},
                    {u"n_part"_s, u"กลุ่ม/ฝ่าย/งาน"_s, true},
                    {u"n_color"_s, u"คณะสี"_s, true},
                    {u"n_pruksa"_s, u"ที่ปรึกษาชั้น"_s, true},
                    {u"n_room"_s, u"ประจำห้อง"_s, true},
                    {u"note_te"_s, u"บันทึกท้ายตารางสอนครู"_s, true}};
        case MarkGrid::S10:
            // Four columns and the six shared ones make ten; the other class grid has two and six,
            // making eight, with no level or room number columns.
            return QList<MarkColumn>{{mark, u"เลือก"_s},
                                     {u"name_stud"_s, {}, false, true},
                                     {u"leval"_s, u"ระดับชั้น"_s},
                                     {u"n_order"_s, u"ห้อง"_s}} +
                   classDetailColumns();
        case MarkGrid::S8:
            return QList<MarkColumn>{{mark, u"เลือก"_s}, {u"name_stud"_s, u"รหัสนักเรียน"_s}} + classDetailColumns();
        case MarkGrid::R:
            break;
    }
    return {{mark, u"เลือก"_s},
            {u"no_room"_s, u"รหัสห้องเรียน"_s},
            {u"name_room"_s, u"เป็นห้องเรียนของ"_s},
            {u"note_ro"_s, u"บันทึกท้ายตารางการใช้ห้องเรียน"_s, true}};
}

// The choices of field for marking by prefix. An owner other than teacher or class gets the room
// fields, so a new owner needs its own case here.
QList<PrefixChoice> markPrefixes(Owner owner) {
    switch (owner) {
        case Owner::Teacher:
            return {{u"รหัสครู"_s, u"no_teach"_s, 4, u"กำหนด  #  ให้แก่รหัสครู"_s, true, 4},
                    {u"คำนำหน้าชื่อ"_s, u"sex"_s, 15, u"กำหนด  #  ให้แก่คำนำหน้าชื่อ"_s, false, 6},
                    {u"ชื่อ"_s, u"name"_s, 20, u"กำหนด # ให้แก่ชื่อ"_s, true, 13},
                    {u"นามสกุล"_s, u"surname"_s, 25, u"กำหนด  #  ให้แก่นามสกุล"_s, true, 16},
                    {u"บันทึกท้ายตารางสอนครู"_s, u"note_te"_s, 110, u"กำหนด  #  ให้แก่บันทึกท้ายตารางสอนครู"_s, true, 110},
                    {u"คำนำหน้าชื่อครูเฉพาะในตารางเรียน/สอน"_s, u"presex"_s, 3,
                     u"กำหนด  #  ให้แก่คำนำหน้าชื่อครูเฉพาะในตารางเรียน/สอน"_s, true, 3}};
        case Owner::Class:
            return {{u"รหัสนักเรียน"_s, u"name_stud"_s, 9, u"กำหนด  #  ให้แก่รหัสนักเรียน"_s},
                    {u"ห้องเรียนประจำ"_s, u"ruse"_s, 9, u"กำหนด  #  ให้แก่ห้องเรียนประจำ"_s},
                    {u"บันทึกท้ายตารางเรียนนักเรียน"_s, u"note_st"_s, 110, u"กำหนด  #  ให้แก่บันทึกท้ายตาราง"_s}};
        default:
            break;
    }
    return {{u"รหัสห้องเรียน"_s, u"no_room"_s, 9, u"กำหนด  #  ให้แก่รหัสห้องเรียน"_s},
            {u"เป็นห้องเรียนของ"_s, u"name_room"_s, 15, u"กำหนด  #  ให้แก่เป็นห้องเรียนของ"_s},
            {u"บันทึกท้ายตารางการใช้ห้องเรียน"_s, u"note_ro"_s, 110, u"กำหนด  #  ให้แก่บันทึกท้ายตาราง"_s}};
}

PrintFamily framedFamily(const QString& code, const QString& title, MarkGrid grid, const QString& markField,
                         KeySet keys, const QString& helpHint, const QString& helpTopic) {
    PrintFamily d;
    d.code = code;
    d.title = title;
    d.owner = ownerOf(grid);
    // Here and in the choices below, an owner that is neither teacher nor class falls to the room
    // value. That is enough because ownerOf yields just those three.
    d.order = d.owner == Owner::Teacher ? u"teachnd"_s : d.owner == Owner::Class ? u"studnd"_s : u"roomnd"_s;
    d.markField = markField;
    const QString word = d.owner == Owner::Teacher ? u"ครู"_s : d.owner == Owner::Class ? u"นักเรียน"_s : u"ห้องเรียน"_s;
    d.markCaption = u"กำหนด # เลือก"_s + word + u"ที่จะพิมพ์ F2"_s;
    d.columns = markColumns(grid, markField);
    d.classWordAtEntry = grid == MarkGrid::S10;
    d.prefixes = markPrefixes(d.owner);
    // The four keys run on from this one, and the captions take their numbers from it too. Set A
    // gives 4: clear F4, mark F5, show F6, search F7. Any other set gives 5 and so F5 to F8.
    const int first = keys == KeySet::A ? 4 : 5;  // the clear-all key
    d.clearKey = Qt::Key_F1 + first - 1;
    d.markKey = d.clearKey + 1;
    d.showKey = d.clearKey + 2;
    d.searchKey = d.clearKey + 3;
    d.clearCaption = u"ล้าง # หมด F%1"_s.arg(first);
    d.markCaption2 = u"เพิ่ม # หมด F%1"_s.arg(first + 1);
    d.showCaption = u"แสดง"_s + word + u" F%1"_s.arg(first + 2);
    // Only class families get these tooltips here. teacherTotals sets the teachers' own
    // afterwards; the other teacher families and the rooms keep the descriptor's defaults.
    if (d.owner == Owner::Class) {
        d.clearTooltip = u"ล้าง # ออกจากนักเรียนทั้งหมด"_s;
        d.markTooltip = u"เพิ่ม # ให้แก่นักเรียนทั้งหมด"_s;
    }
    d.viewer = d.owner == Owner::Teacher ? u"fliteac"_s : d.owner == Owner::Class ? u"flistud"_s : u"fliroom"_s;
    d.search = d.owner == Owner::Teacher ? u"fseekt"_s : d.owner == Owner::Class ? u"fseeks"_s : u"fseekr"_s;
    d.helpHint = helpHint;
    d.helpTopic = helpTopic;
    if (d.owner == Owner::Teacher)
        d.markNotes = QStringList{u"1. ครูที่กำหนด # จะถูกเลือกพิมพ์"_s} + kMarkHow +
                      QStringList{u"3. ในตารางช่อง Pre คือ คำนำหน้าชื่อครูเฉพาะ"_s,
                                  u"ในตารางเรียน/สอน เช่น ครู , อ. , ผอ. เป็นต้น"_s, u"ข้อความไม่เกิน 3 ตัวอักษร"_s};
    else
        d.markNotes = QStringList{u"1. ห้องเรียนที่กำหนด # จะถูกเลือกพิมพ์"_s} + kMarkHow;
    // Every exit of a cell writes the row after the record-conflict check.
    d.writeEveryExit = true;
    // CellEdit shows this when the row has changed in the store since it was read; the user's edit
    // is then dropped and the grid shows the stored row.
    d.refusal = u"ไม่สามารถจัดการเขียนแฟ้มข้อมูลได้ เนื่องจากข้อมูลถูกแก้ไขโดยผู้ใช้ท่านอื่น"_s;
    return d;
}

namespace {

// A period-total screen: its mark page on the frame, its print page the listing's.
PrintFamily totals(totals::Family f, MarkGrid grid, const QString& hint, const QString& topic) {
    // The screen code, caption and mark field come from the totals table, so the mark page and the
    // print page work from the same family `f`.
    const totals::FamilyInfo& info = totals::familyInfo(f);
    PrintFamily d = framedFamily(info.screen, info.caption, grid, info.mark, KeySet::A, hint, topic);
    d.pages = {totalsPrintPage(f)};
    return d;
}

// The teacher mark page of the later totals names its bulk buttons' owners.
PrintFamily teacherTotals(totals::Family f, const QString& hint, const QString& topic) {
    // The tooltips are set after totals() because framedFamily leaves them alone for teachers.
    PrintFamily d = totals(f, MarkGrid::T, hint, topic);
    d.clearTooltip = u"ล้าง # ออกจากครูทั้งหมด"_s;
    d.markTooltip = u"เพิ่ม # ให้แก่ครูทั้งหมด"_s;
    return d;
}

}  // namespace

const PrintFamily& frete5() {
    // Built at the first call and kept to the end of the program. CellEdit holds its family by
    // reference, so the descriptor must not be a temporary.
    static const PrintFamily f = totals(totals::Family::Frete5, MarkGrid::T, u"94 หรือ 7-9"_s, u"พิมพ์จำนวนคาบรวมครู"_s);
    return f;
}

const PrintFamily& frete7() {
    static const PrintFamily f = totals(totals::Family::Frete7, MarkGrid::T, u"94 หรือ 7-9"_s, u"พิมพ์จำนวนคาบรวมครู"_s);
    return f;
}

const PrintFamily& frest5() {
    static const PrintFamily f =
        totals(totals::Family::Frest5, MarkGrid::S10, u"95 หรือ 7-10"_s, u"พิมพ์จำนวนคาบรวมนักเรียน"_s);
    return f;
}

const PrintFamily& frero5() {
    static const PrintFamily f =
        totals(totals::Family::Frero5, MarkGrid::R, u"95 หรือ 7-10"_s, u"พิมพ์จำนวนคาบรวมห้องเรียน"_s);
    return f;
}

namespace {

// The type 3 teacher and type 2 class totals compare a prefix without its blanks.
PrintFamily trimmedPrefix(PrintFamily d) {
    // `d` is a copy, so the flag touches only the family being built, here frete8 and frest7.
    d.prefixTrimmed = true;
    return d;
}

}  // namespace

const PrintFamily& frete8() {
    static const PrintFamily f =
        trimmedPrefix(teacherTotals(totals::Family::Frete8, u"94 หรือ 7-9"_s, u"พิมพ์จำนวนคาบรวมครู"_s));
    return f;
}

const PrintFamily& frest7() {
    static const PrintFamily f = trimmedPrefix(
        totals(totals::Family::Frest7, MarkGrid::S10, u"95 หรือ 7-10"_s, u"พิมพ์จำนวนคาบรวมนักเรียน"_s));
    return f;
}

const PrintFamily& fresubj7() {
    // The subject codes' mark page: the mark, the code and its editable
    // name; no prefix marking, viewer, search, notes or help.
    static const PrintFamily f = [] {
        // framedFamily is bypassed because its grid kinds lead to teachers, classes or rooms only.
        // What it would have set must be set here by hand, the write at every exit included;
        // fields not named keep their defaults.
        const totals::FamilyInfo& info = totals::familyInfo(totals::Family::Fresubj7);
        PrintFamily d;
        d.code = info.screen;
        d.title = info.caption;
        d.owner = Owner::Subject;
        d.order = info.order;
        d.markField = info.mark;
        d.markCaption = u"กำหนด # เลือกรหัสวิชาที่จะพิมพ์ F2"_s;
        d.columns = {{info.mark, u"เลือก"_s}, {u"subject"_s, u"รหัสวิชา"_s}, {u"namesubj"_s, u"ชื่อรายวิชา"_s, true}};
        // The same keys as key set A gives for clear and mark, but with fixed captions: a change
        // of key must be made in the caption too.
        d.clearKey = Qt::Key_F4;
        d.markKey = Qt::Key_F5;
        d.clearCaption = u"ล้าง # หมด F4"_s;
        d.markCaption2 = u"เพิ่ม # หมด F5"_s;
        d.writeEveryExit = true;
        // This call builds frete5's descriptor if nothing has asked for it yet. frete5 must not in
        // turn depend on this family, or the two static initialisations would wait on each other.
        d.refusal = frete5().refusal;  // the frame's refusal
        d.pages = {totalsPrintPage(totals::Family::Fresubj7)};
        return d;
    }();
    return f;
}

}  // namespace ordavia::print
