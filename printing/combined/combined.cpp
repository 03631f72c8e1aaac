/*
 * Builds the three print screens that put one weekday of several timetables on a sheet, for
 * teachers, classes and rooms. Each public accessor fills a Kind with its wording and field names,
 * and family() turns that into a PrintFamily with a single page. The page carries callbacks: the
 * builder writes up to seven owners into one page record for the chosen day, while the exporter
 * writes an owner's whole week into one row. The callbacks outlive the Kind, so they hold copies
 * of what they need, and the finished descriptors are static objects built on first use and shared
 * by later callers.
 */
#include "printing/combined/combined.h"

#include <QCoreApplication>

#include "printing/screens/framedfamilies.h"
#include "printing/screens/runlocks.h"
#include "shell/platform.h"
#include "store/schema.h"
#include "store/text.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::print {

namespace {

QString trimmed(const Record& r, const QString& field) { return alltrim(r.text(field)); }

// What differs between the three screens of the family.
struct Kind {
    // Selects the header fields, the slot fields and the table letter; the page and export
    // callbacks keep a copy of it.
    Owner owner;
    QString code, title, markCaption, page2, helpTopic;
    QString titleText;    // the title box at every opening
    QString ownerWord;    // in the owner table's busy question
    QString noteCaption;  // the note check box
    QString preCaption;
    QString line2, line3;  // the labels of cell lines 2 and 3
    QString settingsField;
    QString exportBase, exportWords, exportTooltip;
    QString listHeading;
    QStringList notes;
    bool blankIsZero;  // an all-blank settings piece loads as 0
};

// The page and the export both pass their slot text through here with the press's names, so a
// lesson is worded by the same rule in both.
QString cellOf(Owner owner, const QString& slot, const PressInput& in) { return ownerCell(owner, slot, in.names); }

// The owner's header: the teacher's name, the class or room code.
QString header(Owner owner, const Record& r, bool withPre) {
    // `withPre` matters for teachers only; a class or room code is trimmed and fitted to 16
    // whatever its value.
    if (owner == Owner::Teacher) return teacherHeader(r, withPre);
    return fit(trimmed(r, owner == Owner::Class ? u"name_stud"_s : u"no_room"_s), 16);
}

// The fields header() reads.
QStringList headerFields(Owner owner) {
    // Keep this in step with header(): the page builder requests only the listed fields. `presex`
    // is listed even when the title is switched off, because the choice is made later, in
    // header().
    if (owner == Owner::Teacher) return {u"presex"_s, u"name"_s};
    return {owner == Owner::Class ? u"name_stud"_s : u"no_room"_s};
}

QString slotOf(Owner owner, const Record& r, int day, int period) { return r.text(slotField(owner, day, period)); }

// In the export the first number is the day. The page does not use this helper; it addresses its
// cells by a running index in `put`.
QString cellField(int first, int period) { return u"a"_s + dayPeriodCode(first, period); }

// Fills one page descriptor from a Kind. The sizes, layouts and callbacks are common to the three
// screens, so a change here reaches all of them; only what comes from `k` differs.
PrintPage printPage(const Kind& k) {
    PrintPage p;
    p.caption = k.page2;
    p.state = 3;
    p.layouts = combinedLayouts();
    p.layoutText = [](int choice, const Record& option) {
        // Choices count from 1 and the list from 0: choice 2 reads entry 1 and gives "8" and the
        // option's period word. A choice outside the list shows the first layout's count.
        return QString::number(combinedLayouts().value(choice - 1, combinedLayouts().first()).periods) + u' ' +
               trimmed(option, u"n_period"_s);
    };
    p.paperKey = Qt::Key_F4;
    p.paperText =
        u"        กำหนด Setting Printer ขนาดกระดาษ A4 หรือ กว้าง=21 ซม. สูง=29.7 ซม. พิมพ์แนวตั้ง คลิก No แสดงการตั้งเครื่องพิมพ์"_s;
    p.noteCaption = k.noteCaption;
    p.noteHides = true;
    p.halfLine = false;
    p.titleStyle = false;
    p.countByLayout = false;
    p.preTitle = true;
    p.preCaption = k.preCaption;
    // The range is written out in the label and the tooltip as well as in the numbers, so change
    // them together. The last number of each row equals that setting's opening value below.
    p.spinners = {
        {Setting::Title, u"ขนาดตัวอักษร ชื่อตาราง"_s, u"(12-16)"_s, u"กำหนดขนาดตัวอักษร 12 ถึง 16"_s, 12, 16, 16},
        {kHeadSize, u"ขนาดตัวอักษรหัวตาราง"_s, u"(12-15)"_s, u"กำหนดขนาดตัวอักษร 12 ถึง 15"_s, 12, 15, 15},
        {Setting::Line1, u"ขนาดตัวอักษร บรรทัดที่ 1 (วิชา)"_s, u"ในช่องวัน/คาบ (12-15)"_s, u"กำหนดขนาดตัวอักษร 12 ถึง 15"_s, 12,
         15, 15},
        {Setting::Line2, k.line2, u"ในช่องวัน/คาบ (8-15)"_s, u"กำหนดขนาดตัวอักษร 8 ถึง 15"_s, 8, 15, 15},
        {Setting::Line3, k.line3, u"ในช่องวัน/คาบ (12-15)"_s, u"กำหนดขนาดตัวอักษร 12 ถึง 15"_s, 12, 15, 15},
        {Setting::NoteSize, u"ขนาดตัวอักษร บันทึกท้ายตาราง"_s, u"(12-16)"_s, u"กำหนดขนาดตัวอักษร 12 ถึง 16"_s, 12, 16, 16},
    };
    p.choices = {{kDay, u"วัน"_s,
                  [](const Record& option) {
                      QStringList days;
                      for (int d = 1; d <= 7; ++d) days << trimmed(option, u"da"_s + QString::number(d));
                      return days;
                  },
                  7}};
    // The lambda below captures this string by value, since `k` is a local of the accessor and is
    // gone by the time the page is shown.
    const QString titleText = k.titleText;
    p.texts = {
        {u"title"_s, u"ข้อความชื่อตาราง"_s, 50, [titleText](const Record&) { return titleText; }},
        {u"under"_s, u"ข้อความ"_s, 110, [](const Record& option) { return rtrim(option.text(u"startsum"_s)); }, true}};
    p.opening = PageValues{};
    // Counted from 1, so this is the eight-period layout `res8`.
    p.opening.layout = 2;
    p.opening.emblem = kSchoolEmblem;
    p.opening.title = 16;
    p.opening.line1 = p.opening.line2 = p.opening.line3 = 15;
    p.opening.note = 1;
    p.opening.noteSize = 16;
    p.opening.pre = 1;
    p.opening.own.insert(int(kHeadSize), 15);
    p.opening.own.insert(int(kDay), 1);
    p.settingsField = k.settingsField;
    // In the order of `settings` this divides into 2, 4, 16, 15, 1, 15, 15, 15, 1, 16; apart from
    // the emblem's 4 these are plainly the opening values above. Adding or moving a setting means
    // changing this string too. The day is not among the settings.
    p.settingsDefault = u"2416151151515116"_s;
    p.settings = {Setting::Layout, Setting::Emblem, Setting::Title, kHeadSize,     Setting::Pre,
                  Setting::Line1,  Setting::Line2,  Setting::Line3, Setting::Note, Setting::NoteSize};
    p.blankIsZero = k.blankIsZero;
    p.exportBase = k.exportBase;
    p.exportWords = k.exportWords;
    p.exportTooltip = k.exportTooltip;
    p.exportInTabOrder = false;
    p.listHeading = k.listHeading;
    p.listMovesPointer = true;
    p.notes = k.notes;
    p.settingsHeading = u"กำหนดพิมพ์"_s;
    // The same numbers as the keys of the hash below; 9 is absent from both.
    p.runCells = {2, 3, 4, 5, 6, 7, 8, 10};
    p.runParameters = [](const PageValues& v, int emblem) {
        // settingValue works on a local copy, so the caller's values stay as they are.
        PageValues c = v;
        return QHash<int, QVariant>{{2, emblem},  {3, v.title}, {4, v.line1},    {5, v.line2},
                                    {6, v.line3}, {7, v.note},  {8, v.noteSize}, {10, settingValue(c, kHeadSize)}};
    };
    p.layoutName = [](const PageValues& v) {
        // A layout number outside the list falls back to `res8`, the same entry the screen opens
        // with.
        return combinedLayouts().value(v.layout - 1, combinedLayouts()[1]).report;
    };

    const Owner owner = k.owner;
    PageBuilder b;
    b.perPage = 7;
    b.count = 0;  // one page a press
    b.head = [](Record& page, const PressInput& in) {
        PageValues v = in.values;
        // The day is held to 1..7 because it becomes part of the field name, `da1` to `da7`. The
        // same clamp stands in `put` and `fields`, so the heading, the cells and the fields read
        // agree on the day.
        const int day = std::clamp(settingValue(v, kDay), 1, 7);
        page.set(u"a1"_s, combinedTitle(in.values.texts.value(u"title"_s), in.option, in.school));
        page.set(u"a2"_s, alltrim(in.values.texts.value(u"under"_s)));
        page.set(u"cday"_s, trimmed(in.option, u"da"_s + QString::number(day)).left(10));
    };
    // `place` counts from 0 and each owner takes 14 cells. For place 2, day 3, period 5 the header
    // goes to `cname3`, the text is read at index 2 × 14 + 4 = 32 and written at 2 × 14 + 4 = 32;
    // for place 0 it would be written at 4.
    b.put = [owner](Record& page, int place, const Record& r, const PressInput& in) {
        PageValues v = in.values;
        const int day = std::clamp(settingValue(v, kDay), 1, 7);
        page.set(u"cname"_s + QString::number(place + 1), header(owner, r, in.values.pre == 1));
        // All fourteen periods, whatever the layout prints.
        for (int period = 1; period <= 14; ++period)
            setDayPeriod(page, u'a', place * 14 + period - 1,
                         cellOf(owner, dayPeriodText(r, tableLetter(owner), (day - 1) * 14 + period - 1), in));
    };
    // A page reads each owner's header and the day's periods, nothing else.
    b.fields = [owner](const PageValues& values) {
        // Must cover everything `put` reads from the owner's record: the header fields and the 14
        // slots of the same clamped day.
        PageValues v = values;
        const int day = std::clamp(settingValue(v, kDay), 1, 7);
        QStringList fields = headerFields(owner);
        for (int period = 1; period <= 14; ++period) fields << slotField(owner, day, period);
        return fields;
    };
    b.lockRefused = lockRetryQuestion(u"ไม่สามารถจัดการเขียนแฟ้มข้อมูลได้ เนื่องจากมีผู้ใช้กำลังใช้แฟ้มข้อมูล"_s + k.ownerWord + u"อยู่"_s);
    p.builder = b;

    ExportBuilder e;
    e.fill = [owner](Record& row, const Record& r, const PressInput& in) {
        row.set(u"top_1"_s, combinedTitle(in.values.texts.value(u"title"_s), in.option, in.school));
        row.set(u"bottom_1"_s, alltrim(in.values.texts.value(u"under"_s)));
        // The export always heads a teacher with the Pre title.
        const QString name = header(owner, r, true);
        // Seven days of 14 periods are filled whatever the layout or the answer about days;
        // `columns` decides which of them are exported.
        for (int day = 1; day <= 7; ++day) {
            row.set(u"cname"_s + QString::number(day), name);
            // Cut to ten characters without trimming first, so leading blanks count here, unlike
            // in the page heading.
            row.set(u"cday"_s + QString::number(day), in.option.text(u"da"_s + QString::number(day)).left(10));
            for (int period = 1; period <= 14; ++period)
                row.set(cellField(day, period), cellOf(owner, slotOf(owner, r, day, period), in));
        }
    };
    e.columns = [](const PressInput& in) {
        const Message ask{u"เลือก Yes=5 วัน / No=6 วัน / Cancel=7 วัน"_s, u"เลือกจำนวนวัน เพื่อ Export"_s, Icon::Question,
                          Buttons::YesNoCancel, 1};
        const Answer a = platform().message(ask);
        // Any answer other than Yes or No, Cancel included, means seven days; there is no way to
        // call off the export from this question.
        const int days = a == Answer::Yes ? 5 : a == Answer::No ? 6 : 7;
        const int periods = combinedLayouts().value(in.values.layout - 1, combinedLayouts()[1]).periods;
        // The order here is the column order: title, then for each day the header, day name and
        // periods, then the bottom text. Five days of eight periods give 1 + 5 × (2 + 8) + 1 = 52
        // columns.
        QStringList columns{u"top_1"_s};
        for (int day = 1; day <= days; ++day) {
            columns << u"cname"_s + QString::number(day) << u"cday"_s + QString::number(day);
            for (int period = 1; period <= periods; ++period) columns << cellField(day, period);
        }
        return columns << u"bottom_1"_s;
    };
    e.backToFirst = true;
    p.exporter = e;
    return p;
}

PrintFamily family(const Kind& k, MarkGrid grid) {
    // framedFamily() supplies the common frame and mark page settings; the print page is then set
    // as the only entry of `pages`.
    PrintFamily d = framedFamily(k.code, k.title, grid, u"get2"_s, KeySet::A, u"92 หรือ 7-7"_s, k.helpTopic);
    d.pages = {printPage(k)};
    return d;
}

// Shared by the class and room screens; the teacher screen has its own three-line wording. It is a
// namespace-scope object, so those two accessors must not be called from another file's static
// initialisers, where it may not exist yet.
const QStringList kNote{u"ไม่สามารถกำหนดรายการเลือกพิมพ์"_s, u"และกำหนดพิมพ์"_s, u"ได้มากกว่านี้ เพราะทำให้โปรแกรม"_s,
                        u"ใหญ่ขึ้นมาก การทำงานช้าลง"_s};

}  // namespace

// The position is the layout number, and that number is among the saved settings, so reordering or
// inserting entries changes what a saved choice selects. Append new layouts at the end.
const QList<LayoutChoice>& combinedLayouts() {
    static const QList<LayoutChoice> choices{
        {1, 7, 7, u"res7"_s},   {1, 8, 7, u"res8"_s},   {1, 9, 7, u"res9"_s},
        {1, 10, 7, u"res10"_s}, {1, 12, 7, u"res12"_s}, {1, 14, 7, u"res14"_s},
    };
    return choices;
}

// Title "A", term 1, education 2567 and school "B" give "A ภาคเรียนที่ 1/2567 B". The page and the
// export both take their title from here.
QString combinedTitle(const QString& title, const Record& option, const QString& school) {
    return alltrim(title) + u" ภาคเรียนที่ "_s + trimmed(option, u"term"_s) + u'/' + trimmed(option, u"education"_s) +
           u' ' + alltrim(school);
}

// The title and name are joined without a space before fitting, so a long title leaves less of the
// 16 characters for the name.
QString teacherHeader(const Record& teach, bool withPre) {
    return fit((withPre ? trimmed(teach, u"presex"_s) : QString()) + trimmed(teach, u"name"_s), 16);
}

// Later calls return the same object, so its texts are fixed after the first one; data that varies
// reaches the callbacks through their arguments. Unlike the other two, this screen does not load
// blank settings pieces as 0.
const PrintFamily& frete3() {
    static const PrintFamily f = [] {
        Kind k;
        k.owner = Owner::Teacher;
        k.code = u"frete3"_s;
        k.title = u"พิมพ์ ตารางสอนครูรวม"_s;
        k.page2 = u"แสดงรายการที่เลือกพิมพ์ ตั้งค่าพิมพ์ และพิมพ์ตารางสอนครูรวม F3"_s;
        k.helpTopic = u"พิมพ์ตารางสอนครูรวม"_s;
        k.titleText = u"ตารางสอนครู-อาจารย์"_s;
        k.ownerWord = u"ครู"_s;
        k.noteCaption = u"พิมพ์บันทึกท้ายตารางสอนครู"_s;
        k.preCaption = u"พิมพ์คำนำหน้าชื่อครู (หัวตาราง)"_s;
        k.line2 = u"ขนาดตัวอักษร บรรทัดที่ 2 ( ชั้น )"_s;
        k.line3 = u"ขนาดตัวอักษร บรรทัดที่ 3 (ห้อง)"_s;
        k.settingsField = u"p_sumte1"_s;
        k.exportBase = u"T_SUM"_s;
        k.exportWords = u"ตารางสอนครูรวม"_s;
        k.exportTooltip = u"Export ข้อมูล ตารางสอนครูรวม ไป Excel"_s;
        k.listHeading = u"แสดงรายการ ที่เลือกพิมพ์ และ Pointer ชี้คือรายการแรกที่พิมพ์"_s;
        k.notes = {u"ไม่สามารถกำหนดรายการเลือกพิมพ์"_s, u"ได้มากกว่านี้ เพราะทำให้โปรแกรม"_s, u"ใหญ่ขึ้นมาก การทำงานช้าลง"_s};
        k.blankIsZero = false;
        // The teacher screen's mark page: the teacher one-by-one screen's
        // tooltips beside the combined keys.
        PrintFamily d = family(k, MarkGrid::T);
        // Set after family() returns, on the local copy, because the descriptor is const once it
        // is stored in the static.
        d.clearTooltip = u"ล้าง # ออกจากครูทั้งหมด"_s;
        d.markTooltip = u"เพิ่ม # ให้แก่ครูทั้งหมด"_s;
        return d;
    }();
    return f;
}

// Same construction for classes: the header comes from `name_stud`, and blank settings pieces load
// as 0.
const PrintFamily& frest3() {
    static const PrintFamily f = [] {
        Kind k;
        k.owner = Owner::Class;
        k.code = u"frest3"_s;
        k.title = u"พิมพ์ ตารางเรียนนักเรียนรวม"_s;
        k.page2 = u"แสดงรายการที่เลือกพิมพ์ ตั้งค่าพิมพ์ และพิมพ์ตารางเรียนนักเรียนรวม F3"_s;
        k.helpTopic = u"พิมพ์ตารางเรียนนักเรียนรวม"_s;
        k.titleText = u"ตารางเรียนนักเรียน"_s;
        k.ownerWord = u"นักเรียน"_s;
        k.noteCaption = u"พิมพ์บันทึกท้ายตารางเรียนนักเรียน"_s;
        k.preCaption = u"พิมพ์คำนำหน้าชื่อครู"_s;
        k.line2 = u"ขนาดตัวอักษร บรรทัดที่ 2 ( ครู )"_s;
        k.line3 = u"ขนาดตัวอักษร บรรทัดที่ 3 (ห้อง)"_s;
        k.settingsField = u"p_sumst1"_s;
        k.exportBase = u"S_SUM"_s;
        k.exportWords = u"ตารางเรียนนักเรียนรวม"_s;
        k.exportTooltip = u"Export ข้อมูล ตารางรียนนักเรียนรวม ไป Excel"_s;
        k.listHeading = u"แสดงรายการ ที่เลือกพิมพ์ และ Pointer ชี้คือรายการแรกที่พิมพ์"_s;
        k.notes = kNote;
        k.blankIsZero = true;
        return family(k, MarkGrid::S8);
    }();
    return f;
}

// Same construction for rooms: the header comes from `no_room`, and the settings have their own
// field, `p_sumro1`, so the three screens keep separate choices.
const PrintFamily& frero3() {
    static const PrintFamily f = [] {
        Kind k;
        k.owner = Owner::Room;
        k.code = u"frero3"_s;
        k.title = u"พิมพ์ ตารางการใช้ห้องเรียนรวม"_s;
        k.page2 = u"แสดงรายการที่เลือกพิมพ์ ตั้งค่าพิมพ์ และพิมพ์ตารางการใช้ห้องเรียนรวม F3"_s;
        k.helpTopic = u"พิมพ์ตารางการใช้ห้องเรียนรวม"_s;
        k.titleText = u"ตารางการใช้ห้องเรียน"_s;
        k.ownerWord = u"ห้องเรียน"_s;
        k.noteCaption = u"พิมพ์บันทึกท้ายตารางการใช้ห้องเรียน"_s;
        k.preCaption = u"พิมพ์คำนำหน้าชื่อครู"_s;
        k.line2 = u"ขนาดตัวอักษร บรรทัดที่ 2 ( ครู )"_s;
        k.line3 = u"ขนาดตัวอักษร บรรทัดที่ 3 (นักเรียน)"_s;
        k.settingsField = u"p_sumro1"_s;
        k.exportBase = u"R_SUM"_s;
        k.exportWords = u"ตารางการใช้ห้องเรียนรวม"_s;
        k.exportTooltip = u"Export ข้อมูล ตารางการใช้ห้องเรียนรวม ไป Excel"_s;
        k.listHeading = u"แสดงรายการ ที่เลือกพิมพ์  และ Pointer ชี้คือรายการแรกที่พิมพ์"_s;
        k.notes = kNote;
        k.blankIsZero = true;
        return family(k, MarkGrid::R);
    }();
    return f;
}

}  // namespace ordavia::print
