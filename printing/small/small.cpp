/*
 * Describes three print screens, for teachers, class groups and rooms, that put small timetables
 * eight or four to a sheet. Each public function fills a Kind with its texts, settings fields and
 * busy question, and family() turns that into a frame description with two pages made by
 * sheetPage(). Page 2 puts different owners on one sheet, page 3 repeats one owner over the whole
 * sheet. Nothing prints here: the page builder only receives callbacks, which lead to fillPlace(),
 * placeFields() and placesOf() when a press runs.
 */
#include "printing/small/small.h"

#include "printing/screens/framedfamilies.h"
#include "printing/screens/paperquestion.h"
#include "printing/screens/runlocks.h"
#include "printing/small/smallsheet.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::print {

namespace {

// What differs between the three screens of the family.
struct Kind {
    // Selects the title and cell form in fillPlace() and the fields placeFields() asks for, so it
    // must agree with the grid and texts set beside it.
    Owner owner;
    QString code, title, helpTopic;
    MarkGrid grid;
    QString word;     // the owner word of the page captions: คน, ชั้น, ห้องเรียน
    QString line2;    // the label of the line-2 size
    QString between;  // page 3: between the owners and the sheets of each
    QString ownersTip, sheetsTip;
    QString page2Tail8, page2Tail4;  // page 2's bracketed caption endings
    QString field2, field3;          // the settings fields of pages 2 and 3
    Message busy;                    // the owner table or record held elsewhere
    // Governs the pre-title control, its label and a last digit in the saved settings together;
    // frete4 alone turns it off.
    bool preTitle = true;
};

// Makes page 3 when oneOwner is set, otherwise page 2. Both share the layouts, the text sizes and
// the cell filling; they differ in captions, number controls, saved string and the builder's
// shape.
PrintPage sheetPage(const Kind& k, bool oneOwner) {
    PrintPage p;
    p.caption = oneOwner ? u"พิมพ์แบบ 1 หน้ามี 1 "_s + k.word + u" F4"_s : u"พิมพ์แบบ 1 หน้ามี 4 หรือ 8 "_s + k.word + u" F3"_s;
    p.state = oneOwner ? 4 : 3;
    p.layouts = smallLayouts();
    const QString tail8 = oneOwner ? u" (พิมพ์แนวตั้ง กระดาษ A4 หน้าละ 8 ตาราง)"_s : k.page2Tail8;
    const QString tail4 = oneOwner ? u" (พิมพ์แนวนอน กระดาษ A4 หน้าละ 4 ตาราง)"_s : k.page2Tail4;
    // The tails are captured by value because the page outlives these locals and the Kind they
    // came from.
    p.layoutText = [tail8, tail4](int choice, const Record& option) {
        return smallLayoutCaption(choice, option, tail8, tail4);
    };
    p.paperKey = Qt::Key_F5;
    // The same A4 portrait question also where a layout prints landscape.
    p.paperText = a4PortraitPaperText();
    p.remarks = false;
    p.settingsHeading = u"กำหนดพิมพ์"_s;
    p.titleStyle = false;
    p.noteControls = false;
    p.halfLine = false;
    p.countByLayout = false;
    // Page 2's count is the number of places filled on its sheet; page 3 takes its numbers from
    // kOwners and kSheets instead.
    p.countIsPlaces = !oneOwner;
    p.preTitle = k.preTitle;
    p.preLabel = k.preTitle;
    p.listMovesPointer = true;
    if (oneOwner) p.listHeading = u"แสดงรายการ ที่เลือกพิมพ์ และ Pointer ชี้คือรายการแรกที่พิมพ์"_s;
    const QString cells = u"ในช่องวัน/คาบ"_s;
    // These are the sizes the user sees and saves; sheetParameters() adds a fixed amount to each
    // before the report gets them.
    p.spinners = {
        {Setting::Title, u"ขนาดตัวอักษร ชื่อตาราง"_s, {}, {}, 9, 13, 13},
        {Setting::Line1, u"ขนาดตัวอักษร บรรทัดที่ 1 (วิชา)"_s, cells, {}, 7, 10, 10},
        {Setting::Line2, k.line2, cells, {}, 5, 10, 10},
        {Setting::Line3, u"ขนาดตัวอักษร บรรทัดที่ 3 (ห้อง)"_s, cells, {}, 7, 10, 10},
    };
    // Page 3's two spinners read as one phrase: the second has no label of its own, because
    // k.between after the first leads into it.
    if (oneOwner)
        p.spinners << Spinner{kOwners, u"พิมพ์จำนวน"_s, k.between, k.ownersTip, 1, 99, 1}
                   << Spinner{kSheets, {}, u"หน้า"_s, k.sheetsTip, 1, 99, 1};
    else
        p.spinners << Spinner{Setting::Count,
                              u"พิมพ์จำนวน"_s,
                              u"รายการ"_s,
                              u"กำหนดพิมพ์ต่อหน้า 1 ถึง 8 หรือ 1 ถึง 4 ตามแต่ละ Option ที่เลือก"_s,
                              1,
                              kPortraitPlaces,
                              1};
    p.opening = PageValues{};
    // Choices count from 1, so this is the second entry of smallLayouts(), a portrait sheet, and
    // the count below can start at the full kPortraitPlaces.
    p.opening.layout = 2;
    p.opening.emblem = kSchoolEmblem;
    p.opening.title = 13;
    p.opening.line1 = p.opening.line2 = p.opening.line3 = 10;
    p.opening.count = kPortraitPlaces;
    p.opening.pre = 1;
    p.opening.own.insert(int(kOwners), 1);
    p.opening.own.insert(int(kSheets), 1);

    // Two characters for the layout, one for the count; a blank position reads 0.
    p.settings = {Setting::Layout, Setting::Emblem, Setting::Title, Setting::Line1, Setting::Line2, Setting::Line3};
    if (oneOwner)
        p.settings << kOwners << kSheets;
    else
        p.settings << Setting::Count;
    // Pre goes last, so the positions before it are the same with or without it.
    if (k.preTitle) p.settings << Setting::Pre;
    p.widths = {{int(Setting::Layout), 2}, {int(Setting::Count), 1}};
    p.blankIsZero = true;
    // Each page needs its own field, since the two strings differ in meaning from the seventh
    // setting on.
    p.settingsField = oneOwner ? k.field3 : k.field2;
    // Read in the order of p.settings. Page 2's string splits into " 2" layout, 4 emblem, 13
    // title, 10, 10 and 10 for the lines and 8 count; page 3 ends in 01 owners and 01 sheets
    // instead. A setting that is added, moved or widened needs the same change here, and the
    // values should stay in step with p.opening.
    p.settingsDefault = (oneOwner ? u" 24131010100101"_s : u" 24131010108"_s) + (k.preTitle ? u"1"_s : QString());
    // The same keys that sheetParameters() fills, 2 for the emblem up to 6 for the third line
    // size.
    p.runCells = {2, 3, 4, 5, 6};
    p.runParameters = sheetParameters;

    // Copied so that the callbacks hold no reference to k, which is gone once the screen's static
    // has been built.
    const Owner owner = k.owner;
    PageBuilder b;
    b.placeTable = u"prtable2"_s;
    b.lockRefused = k.busy;
    b.put = [owner](Record& place, int, const Record& row, const PressInput& in) { fillPlace(place, owner, row, in); };
    // The fields depend on the owner kind alone, so the page values are ignored.
    b.fields = [owner](const PageValues&) { return placeFields(owner); };
    if (oneOwner) {
        // One owner a sheet over all its places, each owner's record tried
        // once while it is read; a refused one is passed over and ends the run.
        b.passOverRefused = true;
        b.wrapToFirst = true;
        // With layout 2, 3 owners and 2 sheets, each owner fills all 8 places of a sheet and gets
        // 2 such sheets, 6 in all. The clamps keep both numbers within 1 to 99, so a blank saved
        // position, read as 0, becomes 1.
        b.shape = [](PageBuilder& sb, const PageValues& v) {
            PageValues c = v;
            sb.perPage = 1;
            sb.count = std::clamp(settingValue(c, kOwners), 1, 99);
            sb.repeat = placesOf(v.layout);
            sb.copies = std::clamp(settingValue(c, kSheets), 1, 99);
        };
    } else {
        // The next `count` marked owners, one a place, on one sheet.
        b.shape = [](PageBuilder& sb, const PageValues& v) {
            // The spinner goes up to kPortraitPlaces under every layout, so the count is cut here:
            // 8 with a landscape layout of 4 places becomes 4, and 0 becomes 1.
            sb.perPage = std::clamp(v.count, 1, placesOf(v.layout));
            sb.count = sb.perPage;
        };
    }
    p.builder = b;
    return p;
}

// Adds the two sheet pages to the common frame, page 2 before page 3, matching their states 3 and
// 4. All three screens use the mark get3.
PrintFamily family(const Kind& k) {
    PrintFamily d = framedFamily(k.code, k.title, k.grid, u"get3"_s, KeySet::B, u"93 หรือ 7-8"_s, k.helpTopic);
    d.pages = {sheetPage(k, false), sheetPage(k, true)};
    return d;
}

}  // namespace

// The description is built on the first call and shared by reference afterwards, so later calls
// cost nothing and callers must not expect a fresh copy.
const PrintFamily& frete4() {
    static const PrintFamily f = [] {
        Kind k;
        k.owner = Owner::Teacher;
        k.code = u"frete4"_s;
        k.title = u"พิมพ์ ตารางสอนครู (ขนาดเล็ก)"_s;
        k.helpTopic = u"พิมพ์ตารางสอนครู (ขนาดเล็ก)"_s;
        k.grid = MarkGrid::T;
        k.word = u"คน"_s;
        k.line2 = u"ขนาดตัวอักษร บรรทัดที่ 2 ( ชั้น )"_s;
        k.between = u"คน   คนละ"_s;
        k.ownersTip = u"กำหนดพิมพ์ต่อเนื่อง ... คน"_s;
        k.sheetsTip = u"กำหนดพิมพ์คนละ ... หน้า"_s;
        k.page2Tail8 = u" (พิมพ์แนวตั้ง กระดาษ A4 หน้าละ 8 คน)"_s;
        k.page2Tail4 = u" (พิมพ์แนวนอน กระดาษ A4 หน้าละ 4 คน)"_s;
        k.field2 = u"p_legte1"_s;
        k.field3 = u"p_legte2"_s;
        k.busy =
            lockRetryQuestion(u"ไม่สามารถจัดการอ่านแฟ้มข้อมูลครูได้ เนื่องจากมีผู้ใช้กำลังใช้แฟ้มข้อมูลครูอยู่"_s, u"อ่านแฟ้มข้อมูลครูไม่ได้"_s);
        // Without Pre, the default strings stay at 12 characters for page 2 and 15 for page 3.
        k.preTitle = false;
        return family(k);
    }();
    return f;
}

// Leaves preTitle at true, so the default strings gain a final 1 and are 13 and 16 characters
// long.
const PrintFamily& frest4() {
    static const PrintFamily f = [] {
        Kind k;
        k.owner = Owner::Class;
        k.code = u"frest4"_s;
        k.title = u"พิมพ์ ตารางเรียนนักเรียน (ขนาดเล็ก)"_s;
        k.helpTopic = u"พิมพ์ตารางนักเรียน (ขนาดเล็ก)"_s;
        k.grid = MarkGrid::S8;
        k.word = u"ชั้น"_s;
        k.line2 = u"ขนาดตัวอักษร บรรทัดที่ 2 ( ครู )"_s;
        k.between = u"ชั้น  ชั้นละ"_s;
        k.ownersTip = u"กำหนดพิมพ์ต่อเนี่อง ... ชั้น"_s;
        k.sheetsTip = u"กำหนดพิมพ์ชั้นละ ... หน้า"_s;
        k.page2Tail8 = u" (พิมพ์แนวตั้ง กระดาษ A4 หน้าละ 8 ชั้น)"_s;
        k.page2Tail4 = u" (พิมพ์แนวนอน กระดาษ A4 หน้าละ 4 ชั้น)"_s;
        k.field2 = u"p_legst1"_s;
        k.field3 = u"p_legst2"_s;
        k.busy = lockRetryQuestion(u"ไม่สามารถจัดการเขียนแฟ้มข้อมูลได้ เนื่องจากมีผู้ใช้กำลังใช้แฟ้มข้อมูลนักเรียนอยู่"_s);
        return family(k);
    }();
    return f;
}

// Differs from frest4 only in the values of its Kind; a change to the behaviour of the pages
// belongs in sheetPage(), where it reaches all three screens.
const PrintFamily& frero4() {
    static const PrintFamily f = [] {
        Kind k;
        k.owner = Owner::Room;
        k.code = u"frero4"_s;
        k.title = u"พิมพ์ ตารางการใช้ห้องเรียน (ขนาดเล็ก)"_s;
        k.helpTopic = u"พิมพ์ตารางการใช้ห้องเรียน (ขนาดเล็ก)"_s;
        k.grid = MarkGrid::R;
        k.word = u"ห้องเรียน"_s;
        k.line2 = u"ขนาดตัวอักษร บรรทัดที่ 2 ( ครู )"_s;
        k.between = u"ห้องเรียน  ห้องเรียนละ"_s;
        k.ownersTip = u"กำหนดพิมพ์ต่อเนี่อง ... ห้องเรียน"_s;
        k.sheetsTip = u"กำหนดพิมพ์ห้องเรียนละ ... หน้า"_s;
        k.page2Tail8 = u" (พิมพ์แนวตั้ง กระดาษ A4 หน้าละ 8 ห้องเรียน)"_s;
        k.page2Tail4 = u" (พิมพ์แนวนอน กระดาษ A4 หน้าละ 4 ห้องเรียน)"_s;
        k.field2 = u"p_legro1"_s;
        k.field3 = u"p_legro2"_s;
        k.busy = lockRetryQuestion(u"ไม่สามารถจัดการเขียนแฟ้มข้อมูลได้ เนื่องจากมีผู้ใช้กำลังใช้แฟ้มข้อมูลห้องเรียนอยู่"_s);
        return family(k);
    }();
    return f;
}

}  // namespace ordavia::print
