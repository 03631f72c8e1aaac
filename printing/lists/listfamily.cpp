/*
 * Holds the lists and forms as constant descriptors, and the code that turns table rows into one
 * page of text. A list descriptor pairs each variant's layout and page size with a builder, which
 * makes an entry's lines from an owner row and the option row. ListScreen reads the owners of one
 * page, calls the builder on each, and passes the entries through pageLines and then pageRow to
 * get the single row the report runs over. Builder, field list, page size and line count of a
 * variant depend on one another and must be changed together.
 */
#include "printing/lists/listfamily.h"

#include "printing/screens/paperquestion.h"
#include "store/classword.h"
#include "store/schema.h"
#include "store/table.h"
#include "store/text.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::print::lists {

namespace {

// Trims before joining, so that a field's padding leaves no gap inside a name.
QString trimmed(const Record& r, const QString& field) { return alltrim(r.text(field)); }

// An item after the first of a detailed line: three blanks, the label, the value.
QString item(const QString& label, const Record& r, const QString& field) {
    return u"   "_s + label + labelled(r.text(field));
}

// Sex and name are trimmed and joined before fit takes them with the width 35; code and surname go
// in as stored. The unnamed second parameter is there because every builder must match
// EntryBuilder.
QStringList teacherShort(const Record& t, const Record&) {
    return {t.text(u"no_teach"_s) + fit(trimmed(t, u"sex"_s) + trimmed(t, u"name"_s), 35) + t.text(u"surname"_s)};
}

// Gives three strings, the linesPerEntry of its variant; a fourth would land on the next teacher's
// first line and be overwritten. The note has no label, so a blank one shows no "-".
QStringList teacherDetailed(const Record& t, const Record&) {
    return {t.text(u"no_teach"_s) + trimmed(t, u"sex"_s) + trimmed(t, u"name"_s) + u"  "_s + trimmed(t, u"surname"_s) +
                item(u"คำนำหน้าชื่อในตาราง : "_s, t, u"presex"_s) + item(u"คณะสี : "_s, t, u"n_color"_s),
            u"กลุ่ม/ฝ่าย/งาน : "_s + labelled(t.text(u"n_part"_s)) + item(u"ที่ปรึกษาชั้น : "_s, t, u"n_pruksa"_s) +
                item(u"ประจำห้อง : "_s, t, u"n_room"_s),
            t.text(u"note_te"_s)};
}

QStringList classShort(const Record& s, const Record&) { return {s.text(u"name_stud"_s) + s.text(u"ruse"_s)}; }

// The heading word of a detailed class entry, by the class word of the week settings.
QString classHeading(int prestud) {
    // A number without a class word falls back to 0, which must therefore have one, as the result
    // is dereferenced below.
    if (!classWord(prestud)) prestud = 0;
    return (classWordIsLevel(prestud) ? u"รหัส "_s : QString()) + *classWord(prestud);
}

// The one builder that reads the option row: prestud there picks the heading word for every class
// on the page.
QStringList classDetailed(const Record& s, const Record& option) {
    return {classHeading(int(option.number(u"prestud"_s))) + u' ' + trimmed(s, u"name_stud"_s) +
                item(u"รหัสห้องประจำ : "_s, s, u"ruse"_s) + item(u"ชื่อห้องประจำ : "_s, s, u"n_room"_s) +
                item(u"คณะสี : "_s, s, u"n_color"_s),
            u"กลุ่ม/สาย : "_s + labelled(s.text(u"n_part"_s)) + item(u"ชื่อครูที่ปรึกษา : "_s, s, u"n_pruksa"_s),
            s.text(u"note_st"_s)};
}

QStringList roomShort(const Record& r, const Record&) { return {r.text(u"no_room"_s) + r.text(u"name_room"_s)}; }

QStringList roomDetailed(const Record& r, const Record&) {
    return {r.text(u"no_room"_s) + r.text(u"name_room"_s) + r.text(u"note_ro"_s)};
}

QStringList subjectShort(const Record& s, const Record&) { return {s.text(u"subject"_s) + s.text(u"namesubj"_s)}; }

// The word is set straight after "แฟ้มข้อมูล" each time, so it is passed bare, without blanks
// around it.
Message busyMessage(const QString& word) {
    return Message{u"ไม่สามารถจัดการเขียนแฟ้มข้อมูล"_s + word + u"ได้ เนื่องจากมีผู้ใช้กำลังใช้ แฟ้มข้อมูล"_s + word + u"อยู่"_s,
                   u"เขียนแฟ้มข้อมูล"_s + word + u"ไม่ได้"_s, Icon::Stop, Buttons::Ok, 1};
}

// The page size should be a multiple of the 32 lines a column has: 64 entries fill two columns, 96
// fill three.
ListVariant shortVariant(const QString& layout, int size, const QString& tooltip, int width, EntryBuilder entry,
                         const QStringList& fields) {
    return ListVariant{layout, size, tooltip, width, kColumnLines, 1, std::move(entry), fields};
}

// Width and column lines of 0 make pageLines start every entry at the left edge, below the one
// before. Page size times lines must stay within the 40 lines: 11 entries of 3 take 33.
ListVariant detailedVariant(const QString& layout, int size, const QString& tooltip, int lines, EntryBuilder entry,
                            const QStringList& fields) {
    return ListVariant{layout, size, tooltip, 0, 0, lines, std::move(entry), fields};
}

}  // namespace

QString labelled(const QString& field) { return isBlank(field) ? u"-"_s : alltrim(field); }

// Built at the first call and kept until the program ends, so a screen can hold a reference to it.
// The values are matched to ListFamily's members by position, and neighbouring texts swapped by
// mistake would still compile.
const ListFamily& frete2() {
    static const ListFamily f{
        u"frete2"_s,
        u"พิมพ์รหัส ชื่อ-สกุล ครู-อาจารย์"_s,
        {u"teach"_s, u"teachnd"_s, {}},
        shortVariant(u"renamet1"_s, 64, u"หน้าละ 64 คน"_s, 64, teacherShort,
                     {u"no_teach"_s, u"sex"_s, u"name"_s, u"surname"_s}),
        detailedVariant(u"renamet2"_s, 11, u"หน้าละ 11 คน"_s, 3, teacherDetailed,
                        {u"no_teach"_s, u"sex"_s, u"name"_s, u"surname"_s, u"presex"_s, u"n_color"_s, u"n_part"_s,
                         u"n_pruksa"_s, u"n_room"_s, u"note_te"_s}),
        u"พิมพ์รายละเอียดอื่นๆ และบันทึกท้ายตารางสอนครู"_s,
        u"88 หรือ 7-3"_s,
        u"พิมพ์รหัส ชื่อ-สกุล ครู-อาจารย์"_s,
        busyMessage(u"ครู"_s),
        u"ข้อมูล รหัส ชื่อ-สกุล ได้ถูกเพิ่มหรือลบ"_s,
    };
    return f;
}

const ListFamily& frest2() {
    static const ListFamily f{
        u"frest2"_s,
        u"พิมพ์รายชื่อนักเรียน"_s,
        {u"stud"_s, u"studnd"_s, {}},
        shortVariant(u"renames1"_s, 96, u"หน้าละ 96 ชั้น"_s, 18, classShort, {u"name_stud"_s, u"ruse"_s}),
        detailedVariant(
            u"renames2"_s, 11, u"หน้าละ 11 ชั้น"_s, 3, classDetailed,
            {u"name_stud"_s, u"ruse"_s, u"n_room"_s, u"n_color"_s, u"n_part"_s, u"n_pruksa"_s, u"note_st"_s}),
        u"พิมพ์รายละเอียดอื่นๆ และบันทึกท้ายตารางเรียนนักเรียน"_s,
        u"95 หรือ 7-10"_s,
        u"พิมพ์รายชื่อนักเรียน (รหัสชั้น)"_s,
        busyMessage(u"นักเรียน"_s),
        u"ข้อมูล นักเรียน ได้ถูกเพิ่มหรือลบ"_s,
    };
    return f;
}

const ListFamily& frero2() {
    static const ListFamily f{
        u"frero2"_s,
        u"พิมพ์รายชื่อห้องเรียน"_s,
        {u"room"_s, u"roomnd"_s, {}},
        shortVariant(u"renamer1"_s, 64, u"หน้าละ 64 ห้องเรียน"_s, 24, roomShort, {u"no_room"_s, u"name_room"_s}),
        detailedVariant(u"renamer2"_s, 16, u"หน้าละ 16 ห้องเรียน"_s, 1, roomDetailed,
                        {u"no_room"_s, u"name_room"_s, u"note_ro"_s}),
        u"พิมพ์บันทึกท้ายตารางการใช้ห้องเรียน"_s,
        u"89 หรือ 7-4"_s,
        u"พิมพ์รายชื่อห้องเรียน"_s,
        busyMessage(u"ห้องเรียน"_s),
        u"ข้อมูล รหัสห้องเรียน ได้ถูกเพิ่มหรือลบ"_s,
    };
    return f;
}

// With no detailed variant the screen makes no check box, so the caption stays empty. The closing
// true makes it put subjectTitle into dta(2).
const ListFamily& fresubj() {
    static const ListFamily f{
        u"fresubj"_s,
        u"พิมพ์รายชื่อรหัสวิชา"_s,
        {u"subj"_s, u"subjnd"_s, {}},
        shortVariant(u"renamev"_s, 96, {}, 29, subjectShort, {u"subject"_s, u"namesubj"_s}),
        std::nullopt,
        {},
        u"89 หรือ 7-4"_s,
        u"พิมพ์รายชื่อรหัสวิชา"_s,
        busyMessage(u"รหัสวิชา"_s),
        u"ข้อมูล รหัสวิชา ได้ถูกเพิ่มหรือลบ"_s,
        true,
    };
    return f;
}

// Entries past the page size are dropped, which keeps the line index within the 40 lines; no
// entries give a blank page.
QStringList pageLines(const ListVariant& v, const QList<QStringList>& entries) {
    QStringList lines(kPageLines, QString(kLineWidth, u' '));
    for (qsizetype k = 0; k < entries.size() && k < v.pageSize; ++k) {
        const QStringList& entry = entries[k];
        // A short entry k stands on line k mod 32 of column k / 32; a
        // detailed one takes the lines after the entry before it.
        const qsizetype column = v.columnLines > 0 ? k / v.columnLines : 0;
        const qsizetype first = v.columnLines > 0 ? k % v.columnLines : k * v.linesPerEntry;
        const qsizetype at = column * v.entryWidth;
        for (qsizetype i = 0; i < entry.size(); ++i) {
            QString& line = lines[first + i];
            // Cut at the page's right edge only, not at the column's: a text longer than
            // entryWidth runs on into the next column, where a later entry overwrites what it
            // covers.
            const QString text = entry[i].left(kLineWidth - at);
            // Replaces as many characters as it puts in, so the line stays 200 long and later
            // columns keep their places.
            line.replace(at, text.size(), text);
        }
    }
    return lines;
}

// The fields count from 1 and the list from 0: lines[0] goes to ln1, lines[39] to ln40. Lines
// beyond 40 are ignored.
Record pageRow(const QStringList& lines) {
    Record row(&tableDef(u"prtemp1"_s));  // every line its blank
    for (int i = 0; i < kPageLines && i < lines.size(); ++i) row.set(u"ln"_s + QString::number(i + 1), lines[i]);
    return row;
}

QString subjectTitle(const Record& option, const QString& school) {
    return u"รายชื่อรหัสวิชา ปีการศึกษา "_s + trimmed(option, u"education"_s) + u' ' + alltrim(school);
}

QString portraitPaperText() { return a4PortraitPaperText(); }

QString landscapePaperText() {
    return u"        กำหนด Setting Printer ขนาดกระดาษ A4 หรือ กว้าง=29.7 ซม. สูง=21 ซม. พิมพ์แนวนอน คลิก No แสดงการตั้งเครื่องพิมพ์"_s;
}

// The two flags stand side by side: the first gives the form its emblem choice, the second runs
// the layout over the option row.
const FormFamily& frefokv() {
    static const FormFamily f{u"frefokv"_s, u"พิมพ์ฟอร์มรายละเอียดวิชาสอน"_s, u"reformkv"_s,    true,
                              true,         portraitPaperText(),         u"95 หรือ 7-10"_s, u"พิมพ์ฟอร์มรายละเอียดวิชาสอน"_s};
    return f;
}

// Both flags are false: no emblem choice, and the layout runs over the period row.
const FormFamily& frefopl() {
    static const FormFamily f{
        u"frefopl"_s,     u"พิมพ์ฟอร์มวางแผนการจัดตารางสอน"_s, u"replan"_s, false, false, landscapePaperText(),
        u"96 หรือ 7-11"_s, u"พิมพ์ฟอร์มวางแผนการจัดตารางสอน"_s};
    return f;
}

}  // namespace ordavia::print::lists
