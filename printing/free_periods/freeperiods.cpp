/*
 * Builds the descriptors of three print screens that show which periods of one day are free, for
 * teachers, class groups and rooms. A Kind holds what differs, family() turns it into a framed
 * family, and printPage() adds the print page, whose stored functions compute the rows when they
 * are called. The chosen day ties these together: chosenDay() reads it from the page values for
 * the report parameter, the fields to fetch, the row cells and the day's name, so all four agree.
 */
#include "printing/free_periods/freeperiods.h"

#include "printing/screens/framedfamilies.h"
#include "printing/screens/paperquestion.h"
#include "store/text.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::print {

namespace {

QString trimmed(const Record& r, const QString& field) { return alltrim(r.text(field)); }

// What differs between the three screens of the family.
struct Kind {
    Owner owner;
    MarkGrid grid;
    // These are filled by position in frechkt, frechks and frechkr, and all are strings, so the
    // compiler will not notice two that are swapped.
    QString code, title, word, helpTopic, changedText, layout;
};

// The clamp holds the day within 1 to 7, which keeps the slot index computed in paged.row within 0
// to 97 whatever value the page carries.
int chosenDay(const PageValues& values) {
    PageValues v = values;
    return std::clamp(settingValue(v, kCheckDay), 1, 7);
}

// The owner's name beside its code: the teacher's title, first name and
// surname; the class group's home room; the room's owner.
QString ownerName(Owner owner, const Record& r) {
    // The outer alltrim removes the two separating blanks when there is no surname.
    if (owner == Owner::Teacher)
        return alltrim(trimmed(r, u"sex"_s) + trimmed(r, u"name"_s) + u"  "_s + trimmed(r, u"surname"_s));
    return trimmed(r, owner == Owner::Class ? u"ruse"_s : u"name_room"_s);
}

PrintPage printPage(const Kind& k) {
    PrintPage p;
    p.caption = u"แสดงรายการที่เลือกพิมพ์ ตั้งค่าพิมพ์ และพิมพ์ตรวจสอบคาบว่าง"_s + k.word + u" F3"_s;
    p.layouts = {LayoutChoice{1, 14, kOwnersAPage, k.layout, true}};
    p.layoutChoice = false;
    p.paperKey = Qt::Key_F4;
    p.paperText = a4PortraitPaperText();
    p.emblemChoice = false;
    p.settingsButtons = false;
    p.previewCaption = u"ภาพก่อนพิมพ์ / พิมพ์ F8"_s;
    p.settingsHeading = u"เลือกวันที่ต้องการพิมพ์ และตั้งค่าพิมพ์"_s;
    p.titleStyle = false;
    p.countByLayout = false;
    p.noteControls = false;
    p.halfLine = false;
    p.remarks = false;
    // The captions are da1 to da7 of the option row in order, so the number chosen is also the
    // number of the field that paged.values prints as the day's name.
    p.choices = {{kCheckDay,
                  {},
                  [](const Record& option) {
                      QStringList days;
                      for (int d = 1; d <= 7; ++d) days << trimmed(option, u"da"_s + QString::number(d));
                      return days;
                  },
                  7}};
    p.opening = PageValues{};
    p.opening.layout = 1;
    p.opening.emblem = kNoEmblem;
    p.opening.own.insert(int(kCheckDay), 1);  // the first day at every opening
    p.runParameters = [](const PageValues& v, int) { return QHash<int, QVariant>{{1, chosenDay(v)}}; };

    PagedList paged;
    paged.pageSize = kOwnersAPage;
    paged.countCell = 2;
    paged.countCaption = u"แต่ละวันมีข้อมูลทั้งหมด"_s;
    paged.countUnit = u"หน้า"_s;
    paged.pageCaption = u"ต้องการพิมพ์หน้าที่ "_s;
    paged.changedText = k.changedText;
    // The row and fields functions outlive this call, while `k` refers to a temporary made in
    // frechkt and its siblings. They therefore capture this copy of the owner and must not capture
    // `k`.
    const Owner owner = k.owner;
    paged.row = [owner](QVariantMap& row, const Record& r, const PressInput& in) {
        const int day = chosenDay(in.values);
        row.insert(u"ocode"_s, trimmed(r, ownerKeyField(owner)));
        row.insert(u"oname"_s, ownerName(owner, r));
        int free = 0;
        for (int period = 1; period <= 14; ++period) {
            // The slot index counts from 0 with the days laid end to end, 14 periods each: day 3,
            // period 2 is (3 - 1) * 14 + 2 - 1 = 29.
            const QString slot = dayPeriodText(r, tableLetter(owner), (day - 1) * 14 + period - 1);
            // The same test decides the text in freeCheckCell, so nfree equals the number of cells
            // in the row that read "ว่าง".
            if (isFreeSlot(slot)) ++free;
            row.insert(u"f"_s + QString::number(period), freeCheckCell(slot));
        }
        row.insert(u"nfree"_s, free);
    };
    // What the rows print: the code, the name and the chosen day.
    paged.fields = [owner](const PageValues& v) {
        // This list has to cover what paged.row reads: the key, the parts of ownerName for this
        // owner and the 14 slots of the chosen day. It depends on the day, so it is worked out
        // from the page values each time. A field newly used in the row belongs here too.
        QStringList fields{ownerKeyField(owner)};
        if (owner == Owner::Teacher)
            fields << u"sex"_s << u"name"_s << u"surname"_s;
        else
            fields << (owner == Owner::Class ? u"ruse"_s : u"name_room"_s);
        for (int period = 1; period <= 14; ++period) fields << slotField(owner, chosenDay(v), period);
        return fields;
    };
    paged.values = [](QVariantMap& values, const PressInput& in) {
        values.insert(u"dayname"_s, trimmed(in.option, u"da"_s + QString::number(chosenDay(in.values))));
    };
    p.paged = paged;
    return p;
}

PrintFamily family(const Kind& k) {
    PrintFamily d = framedFamily(k.code, k.title, k.grid, u"get4"_s, KeySet::A, u"94 หรือ 7-9"_s, k.helpTopic);
    // The day travels in dta(1): the screens keep no page state there.
    d.pageState = false;
    d.markNotes[0] = u"1. "_s + k.word + u"ที่กำหนด # จะถูกตรวจสอบคาบว่าง"_s;
    d.clearTooltip = u"ล้าง # ออกจาก"_s + k.word + u"ทั้งหมด"_s;
    d.markTooltip = u"เพิ่ม # ให้แก่"_s + k.word + u"ทั้งหมด"_s;
    // Only class groups replace the second mark column; teachers and rooms keep the one
    // framedFamily gives.
    if (k.owner == Owner::Class) {
        // The class code under the school's class word, headed anew at
        // every entry of either page.
        d.columns[1] = MarkColumn{u"name_stud"_s, {}, false, true};
        d.classWordAtEntry = true;
    }
    if (k.owner == Owner::Room) {
        d.movableColumns = true;
        d.verticalScrollOnly = true;
    }
    d.pages = {printPage(k)};
    return d;
}

}  // namespace

QString freeCheckCell(const QString& slot) {
    if (isFreeSlot(slot)) return u"ว่าง"_s;
    // Reached only for an occupied slot. If both the subject and the first party are blank the
    // cell stays empty, which still tells it apart from a free one.
    const QString subject = alltrim(subjectPart(slot));
    return subject.isEmpty() ? alltrim(firstPartyPart(slot)) : subject;
}

// The descriptor is built at the first call and lives until the program ends, so callers may keep
// the reference. The other two work alike.
const PrintFamily& frechkt() {
    static const PrintFamily f =
        family({Owner::Teacher, MarkGrid::T, u"frechkt"_s, u"พิมพ์ ตรวจสอบคาบว่างครู"_s, u"ครู"_s, u"พิมพ์ตรวจสอบคาบว่างครู"_s,
                u"ข้อมูล รหัส ชื่อ-สกุล ครู-อาจารย์ ได้ถูกเพิ่มหรือลบ"_s, u"rechkt"_s});
    return f;
}

const PrintFamily& frechks() {
    static const PrintFamily f =
        family({Owner::Class, MarkGrid::S8, u"frechks"_s, u"พิมพ์ ตรวจสอบคาบว่างนักเรียน"_s, u"นักเรียน"_s,
                u"พิมพ์ตรวจสอบคาบว่างนักเรียน"_s, u"ข้อมูล รหัสนักเรียน ได้ถูกเพิ่มหรือลบ"_s, u"rechks"_s});
    return f;
}

const PrintFamily& frechkr() {
    static const PrintFamily f =
        family({Owner::Room, MarkGrid::R, u"frechkr"_s, u"พิมพ์ ตรวจสอบคาบว่างห้องเรียน"_s, u"ห้องเรียน"_s,
                u"พิมพ์ตรวจสอบคาบว่างห้องเรียน"_s, u"ข้อมูล ห้องเรียน ได้ถูกเพิ่มหรือลบ"_s, u"rechkr"_s});
    return f;
}

}  // namespace ordavia::print
