/*
 * Holds the rules behind the week settings: which boxes there are, what may be stored, and how the
 * values reach the tables, the print and the sheet. One box list, built once, drives it all:
 * loading, usual values and storing walk through it, and boxText uses it to bring a text to its
 * box's form. Saving and printing share the same check and store only in edit mode. Printing also
 * settles the emblem and leaves it in the transfer array. The export asks first, writes one row of
 * the local work table and hands its filled columns to the given writer.
 */
#include "masters/weeksettings.h"

#include <QDir>
#include <QFileInfo>

#include "printing/screens/printrules.h"
#include "store/database.h"
#include "store/printrows.h"
#include "store/rowupdate.h"
#include "store/session.h"
#include "store/storeerror.h"
#include "store/table.h"
#include "store/text.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::masters {

namespace {

// A 9 marks a place for a digit; the other characters are fixed and put back by maskedTime.
const QString kTimeMask = u"99.99-99.99"_s;
// What maskedTime makes of an empty text, so an empty box and a blank time compare equal.
const QString kBlankTime = u"  .  -  .  "_s;
const QString kZeroTime = u"00.00-00.00"_s;

QString n(int i) { return QString::number(i); }

QString publda(int column, int line) { return u"publda"_s + n(column) + n(line); }

WeekBox box(const QString& field, WeekPlace place, int width, const QString& label = {}, const QString& tooltip = {}) {
    WeekBox b;
    b.field = field;
    b.place = place;
    b.width = width;
    b.label = label;
    b.tooltip = tooltip;
    return b;
}

WeekBox usual(WeekBox b, const QString& value) {
    b.hasUsual = true;
    b.usual = value;
    return b;
}

WeekScreen buildScreen() {
    WeekScreen s;
    s.titleEdit = u"กำหนดภาคเรียน/ปีการศึกษา/เวลา/คาบ"_s;
    s.titleShow = u"แสดง ภาคเรียน/ปีการศึกษา/เวลา/คาบ"_s;

    auto& b = s.boxes;
    b << box(u"term"_s, WeekPlace::Top, 1, u"ภาคเรียนที่"_s) << box(u"education"_s, WeekPlace::Top, 4, u"ปีการศึกษา"_s)
      << usual(box(u"n_period"_s, WeekPlace::Top, 11, u"ช่วงเวลาแต่ละช่วงเรียกว่า"_s, u"เช่น ชั่วโมง , คาบ เป็นต้น"_s),
               u"ชั่วโมง"_s);
    b << usual(box(u"privp0"_s, WeekPlace::Single, 11, {}, u"อักษรนำ เช่น คาบที่ ชั่วโมงที่ เป็นต้น"_s), u"ชั่วโมงที่"_s);
    for (int j = 1; j <= 14; ++j)
        b << usual(box(u"privp"_s + n(j), WeekPlace::Single, 11, {}, u"ชื่อคาบ เช่น 1,2,3,... หรือ พักเที่ยง หรือ ฯลฯ"_s),
                   n(j));
    b << usual(box(u"n_time"_s, WeekPlace::Single, 11), u"เวลา"_s);
    for (int j = 1; j <= 14; ++j) {
        WeekBox time = box(u"p"_s + n(j), WeekPlace::Single, 11, {}, u"ช่วงเวลา"_s);
        // Boxes with a mask go through maskedTime in boxForm, which fixes their length by the mask
        // and not by the width.
        time.mask = kTimeMask;
        b << time;
    }
    static const QStringList days{u"จันทร์"_s, u"อังคาร"_s, u"พุธ"_s, u"พฤหัสฯ"_s, u"ศุกร์"_s, u"เสาร์"_s, u"อาทิตย์"_s};
    static const QStringList shortDays{u"จ."_s, u"อ."_s, u"พ."_s, u"พฤ."_s, u"ศ."_s, u"ส."_s, u"อา."_s};
    for (int d = 1; d <= 7; ++d) {
        b << usual(
            box(u"da"_s + n(d), WeekPlace::Single, 11, {}, u"วันที่ %1 ของการจัด ชื่อวันเต็ม เช่น จันทร์ อังคาร เป็นต้น"_s.arg(d)),
            days[d - 1]);
        b << usual(
            box(u"yoda"_s + n(d), WeekPlace::Single, 3, {}, u"วันที่ %1 ของการจัด ตัวย่อชื่อวัน เช่น จ. อ. เป็นต้น"_s.arg(d)),
            shortDays[d - 1]);
    }
    b << usual(box(u"n_total"_s, WeekPlace::Combined, 8, {}, u"ชื่อหัวตาราง เช่น คาบ ชั่วโมง เป็นต้น"_s), u"คาบ"_s);
    // Combined heads: line 2 numbers the column, lines 1 and 3 stay blank.
    for (int j = 1; j <= 14; ++j)
        for (int l = 1; l <= 3; ++l) b << usual(box(publda(j, l), WeekPlace::Combined, 6), l == 2 ? n(j) : QString());

    s.singlePage = u"กำหนดวัน/เวลา ตารางเดี่ยว"_s;
    s.combinedPage = u"กำหนดวัน/เวลา ตารางรวม"_s;
    s.columnLabel = u"ช่องที่"_s;
    s.combinedLabels = {u"ช่องที่"_s, u"คาบที่"_s, u"วัน"_s, u"จันทร์"_s, u"ถึง"_s, u"อาทิตย์"_s};
    s.emblemLabel = u"กำหนดพิมพ์ ตราที่หัวกระดาษ"_s;
    s.emblemOptions = print::emblemCaptions();
    s.schoolEmblemTooltip = print::schoolEmblemTooltip();
    s.notesHeading = u"หมายเหตุ"_s;
    s.notes = {
        u"1. ควรกำหนดหน้านี้ให้เรียบร้อยก่อนการ Lock คาบและการจัดตารางสอน เพราะชื่อคาบและช่วงเวลาจะแสดง"
        u"ในทุกหน้าจอและทุกรายงาน"_s,
        u"2. ถ้าพักเที่ยงพร้อมกันทั้งโรงเรียน ให้ตั้งชื่อช่องที่พักเที่ยงว่า พักเที่ยง ทั้งสองหน้า แล้วเรียงเลขคาบของ"
        u"ช่องถัดไปใหม่ จากนั้น Lock คาบนั้นให้ครูทุกคนและนักเรียนทุกชั้นพร้อมกัน คำว่า พักเที่ยง จะแสดงทั้งที่หัวตาราง"
        u"และในตาราง (ห้องเรียนแล้วแต่โรงเรียนจะเลือก)"_s,
        u"3. ตารางหนึ่งสัปดาห์มี 7 วัน วันละ 14 คาบ โรงเรียนที่ใช้น้อยกว่านี้ให้ตั้งชื่อเฉพาะวันและช่องที่ใช้ เลือกรูปแบบ"
        u"ที่ตรงกันเมื่อพิมพ์ และกำหนดเวลาของช่องที่ไม่ใช้เป็น 00.00-00.00 หรือว่างไว้ ใบกำหนดภาคเรียนจะไม่พิมพ์ช่องนั้น"_s,
    };
    s.save = {u"บันทึก / จบ F12"_s, Qt::Key_F12, u"บันทึกและจบออกจากฟอร์มนี้"_s, u"เลือกไม่ได้ เพราะเป็นการแสดงหรือพิมพ์"_s};
    s.cancel = {u"ยกเลิก Esc"_s, Qt::Key_Escape, {}, {}};
    s.revert = {u"ค่าเดิม F8"_s, Qt::Key_F8, u"ค่าเดิมที่ได้บันทึกไว้ครั้งสุดท้าย"_s, {}};
    s.usual = {u"ค่าปกติ F7"_s, Qt::Key_F7, u"ค่าที่มักใช้กันทั่วไป"_s, {}};
    s.print = {u"ภาพก่อนพิมพ์ / พิมพ์ F6"_s, Qt::Key_F6, u"แสดงภาพก่อนพิมพ์จริง"_s, {}};
    s.paperSize = {u"ขนาดกระดาษ F5"_s, Qt::Key_F5, u"วิธีตั้งศึกษาจาก วิธีใช้/การตั้งเครื่องพิมพ์"_s, {}};
    // No key, and outside the tab order.
    s.exportButton = {u"Excel"_s, 0, u"Export ภาคเรียนที่/ปีการศึกษา/เวลา/คาบ ไป Excel"_s, {}};
    s.helpPicture = u"cd33.bmp"_s;
    s.helpTooltip = u"วิธีใช้"_s;
    s.helpPage = u"44 หรือ 2-9"_s;
    s.helpTopic = u"กำหนดภาคเรียน/ปีการศึกษา/เวลา/คาบ"_s;
    s.paperQuestion = Message::coded(
        u"        กำหนด Setting Printer ขนาดกระดาษ A4 หรือ กว้าง=21 ซม. สูง=29.7 ซม. พิมพ์แนวตั้ง "
        u"คลิก No แสดงการตั้งเครื่องพิมพ์"_s,
        u"ขนาดกระดาษ"_s, kYesNo + kIconQuestion);
    return s;
}

QString boxForm(const WeekBox& b, const QString& text) {
    return b.mask.isEmpty() ? text.left(b.width) : maskedTime(text);
}

// A box's text in full, padded to the box's width: the sheet lines up its
// columns by it.
QString fullBox(const WeekValues& boxes, const QString& field) {
    // `field` must be a box of this screen. A name of 2 characters in a box of 11 comes back with
    // 9 blanks after it.
    return fit(boxText(boxes, field), weekBox(field)->width);
}

QString storedForm(const QString& field, const QString& box) {
    // The names of the fourteen periods are stored without outer blanks, " 3 " as "3"; the corner
    // head privp0 keeps its blanks.
    if (field.startsWith(u"privp"_s) && field != u"privp0"_s) return alltrim(box);
    return box;  // the field keeps its first characters (n_period: 10 of the box's 11)
}

void rereadStored(Table& t) {
    // At the end there is no row to read again, so that case goes straight to the first row.
    if (t.eof() || t.reread()) t.first();
}

// The record the store writes, read afresh inside the write: the comparison
// that decides what is written is then with what is stored now.
void standOnStored(Table& t) {
    rereadStored(t);
    // Still at the end means the table has no row yet; one is added so that the update after it
    // has a row to work on.
    if (t.eof()) t.append();
}

WeekAnswer checked(WeekValues& boxes, bool* passed) {
    const WeekCheck c = checkWeek(boxes);
    *passed = c.passed();
    if (c.passed()) return {};
    // The suggestion goes into the caller's own boxes, so the next press finds it there: a term of
    // "3" is refused, becomes "1" and passes that check the next time. Nothing has been stored by
    // then.
    boxes[c.field] = c.suggested;
    WeekAnswer a;
    a.result = WeekResult::CheckFailed;
    a.messages << c.message;
    a.focus = c.field;
    return a;
}

}  // namespace

const WeekScreen& weekScreen() {
    // Built at the first call and kept for the whole run, so the pointers that weekBox hands out
    // stay valid.
    static const WeekScreen s = buildScreen();
    return s;
}

const WeekBox* weekBox(const QString& field) {
    for (const auto& b : weekScreen().boxes)
        if (b.field == field) return &b;
    return nullptr;
}

// Works place by place and does not shift characters: "08.30-09.2x" becomes "08.30-09.2 ", whereas
// a time typed without its leading zero has its digits in the wrong places and loses some. Only
// the digits 0 to 9 are kept; Thai digits become blanks.
QString maskedTime(const QString& typed) {
    QString t = fit(typed, kTimeMask.size());
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (kTimeMask[i] != u'9')
            t[i] = kTimeMask[i];
        else if (t[i] < u'0' || t[i] > u'9')
            t[i] = u' ';
    }
    return t;
}

bool unusedTime(const QString& time) {
    // The mask is laid on first, so an empty text counts as unused. "00.00-" does not: it becomes
    // a start time with a blank end, which equals neither form.
    const QString t = maskedTime(time);
    return t == kZeroTime || t == kBlankTime;
}

QString boxText(const WeekValues& boxes, const QString& field) {
    const WeekBox* b = weekBox(field);
    // An unknown field is an error, but a known field that is absent from `boxes` just reads as an
    // empty text.
    if (!b) throw StoreError(StoreError::NoSuchField, u"ไม่มีช่อง %1 ในหน้าจอกำหนดภาคเรียน"_s.arg(field));
    return boxForm(*b, boxes.value(field));
}

WeekValues loadWeek(const Table& option) {
    WeekValues boxes;
    // A stored text fills its field with blanks; the box shows it without
    // them, so that typing into it finds room and the cursor lands after the text.
    for (const auto& b : weekScreen().boxes) boxes.insert(b.field, boxForm(b, rtrim(option.text(b.field))));
    return boxes;
}

// Term, education and the fourteen times have no usual value and keep what the boxes hold. The
// result is a new set; nothing is stored.
WeekValues usualWeek(const WeekValues& boxes) {
    WeekValues out;
    for (const auto& b : weekScreen().boxes)
        out.insert(b.field, b.hasUsual ? boxForm(b, b.usual) : boxText(boxes, b.field));
    return out;
}

// Stops at the first fault, in the order term, period word, corner head, so the user gets one
// message and one box to correct at a time.
WeekCheck checkWeek(const WeekValues& boxes) {
    const QString term = boxText(boxes, u"term"_s);
    if (term != u"1"_s && term != u"2"_s)
        return {u"term"_s, Message::coded(u"ชื่อภาคเรียนที่ ไม่ถูกต้อง"_s, u"ข้อมูลไม่ถูกต้อง"_s, kIconStop), u"1"_s};
    // Only the first 10 characters count, because the field keeps no more: a text standing only in
    // the box's 11th place would be stored as blank.
    if (isBlank(boxText(boxes, u"n_period"_s).left(10)))
        return {u"n_period"_s,
                Message::coded(u"ช่วงเวลาแต่ละช่วงเรียกว่า ห้ามเป็นว่างคาบที่หรือชั่วโมงที่ ห้ามเป็นว่าง"_s, u"ช่วงเวลาแต่ละช่วงห้ามเป็นว่าง"_s,
                               kIconStop),
                u"ชั่วโมง   "_s};
    if (isBlank(boxText(boxes, u"privp0"_s)))
        return {u"privp0"_s,
                Message::coded(u"ชื่อคาบที่หรือชั่วโมงที่ ห้ามเป็นว่าง(ข้อความหัวตารางเดี่ยวด้านบนสุดซ้ายสุด)"_s, u"คำแนะนำ"_s, kIconStop),
                u"ชั่วโมงที่ "_s};
    return {};
}

// Does not check the values; the callers run the check first. Term and education are stored twice,
// in openKv and again among the boxes in option, which is why the two rows must not part.
void storeWeek(Table& option, Table& openKv, const WeekValues& boxes) {
    try {
        // Both rows in one write: they are stored together or not at all.
        WriteTransaction w(option.database());
        standOnStored(openKv);
        // standOnStored must come before each update, as it provides the row that updateRow
        // compares with and writes to.
        updateRow(openKv, {{u"term"_s, boxText(boxes, u"term"_s)}, {u"education"_s, boxText(boxes, u"education"_s)}});
        standOnStored(option);
        QVariantMap week;
        for (const auto& b : weekScreen().boxes) week.insert(b.field, storedForm(b.field, boxText(boxes, b.field)));
        updateRow(option, week);
        w.commit();
    } catch (...) {
        // Nothing was stored: the work areas show the stored rows again.
        option.reread();
        openKv.reread();
        throw;
    }
}

WeekAnswer saveWeek(Table& option, Table& openKv, WeekValues& boxes) {
    // Show mode answers the default result before the check, so the boxes are not corrected
    // either.
    if (!editMode()) return {};
    bool passed = false;
    WeekAnswer a = checked(boxes, &passed);
    if (!passed) return a;
    storeWeek(option, openKv, boxes);
    a.result = WeekResult::Stored;
    return a;
}

int emblemFor(int choice, const QString& imagepp1, QList<Message>* messages) {
    // The check every print page makes at each press.
    std::optional<Message> refusal;
    const int emblem = print::emblemFor(choice, imagepp1, &refusal);
    // A refusal does not stop the caller: an emblem is returned all the same, and without a list
    // to take it the message is dropped.
    if (refusal && messages) *messages << *refusal;
    return emblem;
}

// The order matters: check, then store or read again, then the emblem. In show mode a failed check
// stops the print too.
WeekAnswer prepareWeekPrint(Table& option, Table& openKv, Table& address, WeekValues& boxes, int choice) {
    bool passed = false;
    WeekAnswer a = checked(boxes, &passed);
    if (!passed) return a;
    if (editMode()) {
        storeWeek(option, openKv, boxes);
        a.result = WeekResult::Stored;
    } else {
        // Show mode stores nothing, so the work area is brought to the row as it is stored now.
        rereadStored(option);
        a.result = WeekResult::NotStored;
    }
    // Another user may have set the school's emblem since the screen opened.
    address.reread();
    a.emblem = emblemFor(choice, address.text(u"imagepp1"_s), &a.messages);
    // The class-group search writes its pick into this same cell, so the emblem holds only until
    // the next writer.
    session().dta(2) = a.emblem;
    return a;
}

// Builds the export row from the texts in the boxes. A period in use gives a line of 47
// characters: four parts of 11 with three blanks between them.
QVariantMap periodRow(const WeekValues& boxes, const QString& school) {
    QVariantMap row;
    row.insert(u"education"_s, u"กำหนดภาคเรียนที่/ปีการศึกษา/เวลา/"_s + alltrim(boxText(boxes, u"n_period"_s)));
    row.insert(u"term"_s, u"ภาคเรียนที่ "_s + alltrim(boxText(boxes, u"term"_s)) + u" ปีการศึกษา "_s +
                              alltrim(boxText(boxes, u"education"_s)));
    row.insert(u"school1"_s, school);
    const QString head = fullBox(boxes, u"privp0"_s);
    const QString timeWord = fullBox(boxes, u"n_time"_s);
    for (int j = 1; j <= 14; ++j) {
        const QString time = boxText(boxes, u"p"_s + n(j));
        // An unused period gets the same 47 characters as blanks, which periodFields takes as the
        // end of the list.
        const QString line = unusedTime(time)
                                 ? QString(47, u' ')
                                 : head + u' ' + fullBox(boxes, u"privp"_s + n(j)) + u' ' + timeWord + u' ' + time;
        row.insert(u"p"_s + n(j), line);
    }
    return row;
}

QStringList periodFields(const Record& riZivir2) {
    QStringList fields{u"education"_s, u"term"_s, u"school1"_s};
    for (int j = 1; j <= 14; ++j) {
        const QString f = u"p"_s + n(j);
        // The list ends at the first blank line: with p1 to p8 filled and p9 blank it has 3 + 8 =
        // 11 fields, and what stands after p9 is left out.
        if (isBlank(riZivir2.text(f))) break;
        fields << f;
    }
    return fields;
}

QString periodExportPath() { return QDir::toNativeSeparators(exportFolder() + u"PERIOD.xlsx"_s); }

Message periodExportQuestion() {
    return Message::coded(u"เลือก Ok=ไป %1 / เลือก Cancel=ยกเลิก"_s.arg(periodExportPath()),
                          u"Export ภาคเรียนที่/ปีการศึกษา/เวลา/คาบ ไป Excel (ต้องปิดโปรแกรม Excel ก่อน)"_s, kQuestion);
}

Message periodExportDone(const QString& path) {
    return Message::coded(
        u"การ Export ภาคเรียนที่/ปีการศึกษา/เวลา/คาบ ไป Excel ไฟล์ %1 ถูกต้อง"_s.arg(QDir::toNativeSeparators(path)),
        u"การ Export ถูกต้อง"_s, kIconWarning);
}

// Exports what the boxes hold, without the week check and without storing the settings, so edits
// not yet saved appear in the sheet.
WeekAnswer exportWeek(const WeekValues& boxes, const QString& school, Database& local, const Ask& ask,
                      const SheetWriter& write) {
    WeekAnswer a;
    // Asked before the work table is touched, so Cancel leaves last time's row as it was.
    if (!ask(periodExportQuestion())) {
        a.result = WeekResult::Cancelled;
        return a;
    }
    chk_ri_zivir();
    // The per-machine work table of the export: one row, overwritten each time.
    Table t(local, u"ri_zivir2"_s);
    const QVariantMap row = periodRow(boxes, school);
    {
        // The block ends the write before the row is read back and the sheet is made, so the
        // transaction is not held open meanwhile.
        WriteTransaction w(local);
        if (t.eof()) {
            t.append(row);
        } else {
            for (auto it = row.begin(); it != row.end(); ++it) t.set(it.key(), it.value());
            t.write();
        }
        w.commit();
    }
    t.reread();
    // Columns are chosen from the row as stored, and the values are gathered in the same order, so
    // each one stands under its own field name.
    const QStringList fields = periodFields(t.row());
    QVariantList values;
    for (const auto& f : fields) values << t.value(f);
    a.file = write(u"PERIOD"_s, fields, {values});
    a.result = WeekResult::Exported;
    // Names the path the writer answered, not the one shown in the question.
    a.messages << periodExportDone(a.file);
    return a;
}

}  // namespace ordavia::masters
