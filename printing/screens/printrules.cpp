/*
 * Turns stored rows and 41-character timetable slots into the texts of the printed timetable
 * pages: 34-character cells, title lines, layout captions, settings strings and export column
 * names. For a cell, ownerCell() settles free slots first, then takes a teacher's slot as it
 * stands or puts in a name from TeacherNames. Titles are built from an owner's row and a
 * TitleContext made once from the option row. Field places, the blank cell and the scanned teacher
 * names are kept between calls, so a run over many owners doesn't find them again for each one.
 */
#include "printing/screens/printrules.h"

#include <QMutex>
#include <algorithm>
#include <cstring>

#include "store/classword.h"
#include "store/database.h"
#include "store/schema.h"
#include "store/storeerror.h"
#include "store/table.h"
#include "store/text.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::print {

namespace {

QString trimmed(const Record& r, const QString& field) { return alltrim(r.text(field)); }

// "  " + label + value, when the value is not blank.
QString piece(const QString& label, const QString& value) {
    // The two leading blanks part the piece from the text before it, so callers can append it
    // unconditionally: a blank value adds nothing, not even its label.
    return isBlank(value) ? QString() : u"  "_s + label + u' ' + alltrim(value);
}

}  // namespace

const QStringList& emblemCaptions() {
    static const QStringList captions{u"ตราครุฑ"_s, u"ตราเสมา"_s, u"ตรา สพฐ"_s, u"ตราโรงเรียน"_s, u"ไม่พิมพ์ตรา"_s};
    return captions;
}

QString schoolEmblemTooltip() { return u"ตราโรงเรียน กำหนดที่ เมนู กำหนดตราโรงเรียน"_s; }

// `refusal` is written only when the choice could not be kept, so a caller can test it afterwards;
// null is accepted. Any answer of emblemPassed() that differs from `choice` ends as kNoEmblem,
// whatever the answer was.
int emblemFor(int choice, const QString& imagepp1, std::optional<Message>* refusal) {
    const int passed = emblemPassed(choice, imagepp1);
    if (passed == choice) return choice;
    if (refusal)
        *refusal = Message{u"พิมพ์ตราโรงเรียนไม่ได้ เพราะหาตำแหน่งและไฟล์ตราโรงเรียนไม่พบ โปรแกรมจะกำหนดให้ไม่พิมพ์ตราแทน"_s,
                           u"พิมพ์ตราโรงเรียนไม่ได้"_s, Icon::Stop, Buttons::Ok, 1};
    return kNoEmblem;
}

const QList<LayoutChoice>& oneByOneLayouts() {
    // layoutChoice() finds a row by its position, so moving rows would change what a layout number
    // names, and the number of rows must stay kLayoutCount.
    static const QList<LayoutChoice> choices{
        {5, 7, 2, u"rep7"_s},   {5, 8, 2, u"rep8"_s},   {5, 9, 2, u"rep9"_s},    {5, 10, 2, u"rep10"_s},
        {5, 12, 1, u"rep12"_s}, {5, 14, 1, u"rep14"_s}, {6, 14, 1, u"rep614"_s}, {7, 14, 1, u"rep714"_s},
    };
    return choices;
}

const QList<LayoutChoice>& summaryLayouts() {
    static const QList<LayoutChoice> choices{
        {5, 8, 2, u"repn8"_s},   {5, 10, 2, u"repn10"_s},  {5, 12, 2, u"repn12"_s},
        {5, 14, 2, u"repn14"_s}, {6, 14, 2, u"repn614"_s},
    };
    return choices;
}

const QList<LayoutChoice>& portfolioLayouts() {
    static const QList<LayoutChoice> choices{
        {5, 8, 1, u"repnn8"_s, true},   {5, 10, 1, u"repnn10"_s, true},  {5, 12, 1, u"repnn12"_s, true},
        {5, 14, 1, u"repnn14"_s, true}, {6, 14, 1, u"repnn614"_s, true},
    };
    return choices;
}

const LayoutChoice& layoutChoice(int choice) {
    // Choice 8 reads index 7, the last row; 0 or 9 falls to index 0.
    return oneByOneLayouts()[choice >= 1 && choice <= kLayoutCount ? choice - 1 : 0];
}

QString layoutCaption(const LayoutChoice& l, const Record& option) {
    // Two a page is tested first, so `portrait` counts only for layouts of one a page.
    const QString tail = l.perPage == 2 ? u" (พิมพ์แนวตั้ง กระดาษ A4 หน้าละ 2 รายการ)"_s
                         : l.portrait ? u" (พิมพ์แนวตั้ง กระดาษ A4 หน้าละ 1 รายการ)"_s
                                      : u" (พิมพ์แนวนอน กระดาษ A4 หน้าละ 1 รายการ)"_s;
    return layoutCaption(l, option, tail);
}

QString layoutCaption(const LayoutChoice& l, const Record& option, const QString& tail) {
    // The number of days picks the field of the last day: with {5, 7, 2} the caption is da1, a
    // hyphen, da5, then 7 and the period word.
    return trimmed(option, u"da1"_s) + u'-' + trimmed(option, u"da"_s + QString::number(l.days)) + u' ' +
           QString::number(l.periods) + u' ' + trimmed(option, u"n_period"_s) + tail;
}

namespace {

// True when characters [from, to) of `slot` as fit(slot, 41) holds it are blanks.
bool blankSpan(const QString& slot, qsizetype from, qsizetype to) {
    // A slot may be shorter than 41 characters. What it lacks counts as blank, and the test for an
    // empty span must come before sliced(), whose range has to lie inside the text.
    const qsizetype end = std::min(to, slot.size());
    return from >= end || isBlank(QStringView(slot).sliced(from, end - from));
}

// The cell of a free slot, shared by every free slot of a press: most of a
// week's slots are free.
const QString& blankCell() {
    static const QString blank = blanks(kCellWidth);
    return blank;
}

// Writes characters [from, to) of `text` as fit(text, to) holds them at
// `out`: what the text has not, blanks. A cell is written whole this way,
// with no blank fill first: a press writes some forty cells an owner.
QChar* putSpan(QChar* out, QStringView text, qsizetype from, qsizetype to) {
    // The difference is negative when the text ends before `from`, hence the clamp to 0. A text of
    // 20 characters asked for [18, 27) gives 2 characters copied and 7 blanks.
    const qsizetype held = std::clamp<qsizetype>(text.size() - from, 0, to - from);
    if (held > 0) std::memcpy(out, text.data() + from, size_t(held) * sizeof(QChar));
    std::fill(out + held, out + (to - from), QChar(u' '));
    return out + (to - from);
}

}  // namespace

QString teacherCell(const QString& slot) {
    // Characters 1-18 of the slot, seven blanks, characters 19-27.
    if (blankSpan(slot, 0, 27)) return blankCell();
    // The cell starts uninitialized, so the three spans must fill it exactly: 18 + 7 + 9 = 34.
    // Changing one width means changing another or kCellWidth.
    QString cell(kCellWidth, Qt::Uninitialized);
    QChar* out = putSpan(cell.data(), slot, 0, 18);
    out = putSpan(out, {}, 0, 7);
    putSpan(out, slot, 18, 27);
    return cell;
}

// Characters 10-18 of the slot are dropped in favour of the name. The spans are 9 + 16 + 9 = 34,
// and the shared blank cell is returned only when all three are blank, so a name alone still
// prints.
QString cellWithName(const QString& slot, const QString& name16) {
    // Characters 1-9 of the slot, the name in 16, characters 19-27.
    if (blankSpan(slot, 0, 9) && blankSpan(slot, 18, 27) && blankSpan(name16, 0, 16)) return blankCell();
    QString cell(kCellWidth, Qt::Uninitialized);
    QChar* out = putSpan(cell.data(), slot, 0, 9);
    out = putSpan(out, name16, 0, 16);
    putSpan(out, slot, 18, 27);
    return cell;
}

bool isFreeSlot(const QString& slot) { return isSharedBlank(slot) || blankSpan(slot, 0, 41); }

QString ownerCell(Owner owner, const QString& slot, const TeacherNames* names) {
    // Nothing in the slot's 41 characters: no name to look up either.
    if (isFreeSlot(slot)) return blankCell();
    if (owner == Owner::Teacher) return teacherCell(slot);
    // Both sources must give 16 characters: without names, the slot's own 13 are followed by 3
    // blanks.
    return cellWithName(slot, names ? names->display(slot) : fit(slot, 41).mid(28, 13) + u"   "_s);
}

namespace {
// The field of slot `i` (0-97, by day then period) of a row of slots named by `letter`.
QString dayPeriodName(QChar letter, int i) { return letter + dayPeriodCode(i / 14 + 1, i % 14 + 1); }
}  // namespace

QList<int> dayPeriodPlaces(const TableDef& def, QChar letter) {
    static QMutex guard;
    static QHash<std::pair<const TableDef*, char16_t>, QList<int>> places;
    const std::pair<const TableDef*, char16_t> key{&def, letter.unicode()};
    {
        // The lock covers only the look-up and, later, the insert. Two threads may both search for
        // the same key, which is harmless as they find the same places.
        const QMutexLocker lock(&guard);
        if (const auto at = places.constFind(key); at != places.cend()) return *at;
    }
    QList<int> found;
    found.reserve(kSlotCount);
    for (int i = 0; i < kSlotCount; ++i) found << def.fieldIndex(dayPeriodName(letter, i));
    // The key is the address of the description, so only schema tables are kept; the address of a
    // shorter-lived description could later belong to another one.
    if (isSchemaTable(def)) {
        const QMutexLocker lock(&guard);
        places.insert(key, found);
    }
    return found;
}

QString dayPeriodText(const Record& row, QChar letter, int i) {
    const int at = dayPeriodPlaces(*row.def(), letter).at(i);
    // A field the row has not is refused by its name.
    return at >= 0 ? row.value(at).toString() : row.text(dayPeriodName(letter, i));
}

void setDayPeriod(Record& row, QChar letter, int i, const QString& text) {
    const int at = dayPeriodPlaces(*row.def(), letter).at(i);
    if (at >= 0)
        row.setTextAt(at, text);
    else
        row.set(dayPeriodName(letter, i), text);  // refused as a field the row has not
}

namespace {
// The names of the last scan, kept with the connection until the teachers change.
struct KeptNames {
    DataStamp stamp;
    QHash<QString, QString> first;
};
}  // namespace

TeacherNames::TeacherNames(Database& data, bool lookup) : m_lookup(lookup), m_key(13, Qt::Uninitialized) {
    if (!lookup) return;
    // A press of a combined page reads the names anew each time; the teachers
    // as they stand now are those of the last scan while no one changed them.
    std::shared_ptr<void>& kept = data.kept("print.teachernames");
    // The stamp is taken before the scan. If teachers change while it runs, the names are kept
    // under the older stamp and the next comparison fails, which forces a new scan.
    const DataStamp now = data.dataStamp({u"teach"_s});
    if (const auto* k = static_cast<const KeptNames*>(kept.get()); k && k->stamp == now) {
        m_first = k->first;
        return;
    }
    // One statement of the two fields, the live teachers in teacher-code order.
    try {
        Table::readEach(data, tableDef(u"teach"_s), u"teachnd"_s, {u"name"_s, u"presex"_s}, [this](Record& teach) {
            const QString cut = teach.text(u"name"_s).left(13);
            // Teachers sharing the same 13 characters are told apart by scan order alone: the
            // first one stays and later ones are ignored.
            if (!m_first.contains(cut))
                m_first.insert(cut, fit(alltrim(teach.text(u"presex"_s)) + alltrim(teach.text(u"name"_s)), 16));
        });
    } catch (const StoreError&) {
        // A teacher table missing from the data folder is refused as opening it is.
        if (!data.hasTable(u"teach"_s)) Table(data, u"teach"_s);
        throw;
    }
    // Names under an unknown stamp could not be checked for changes later, so they are not kept
    // and the next construction scans again.
    if (now.known()) kept = std::make_shared<KeptNames>(KeptNames{now, m_first});
}

QString TeacherNames::display(const QString& slot) const {
    // Characters 29-41 of the slot.
    if (m_lookup && blankSpan(slot, 28, 41)) return blanks(16);
    if (!m_lookup) {
        QString shown(16, Qt::Uninitialized);
        putSpan(putSpan(shown.data(), slot, 28, 41), {}, 0, 3);
        return shown;
    }
    // The key is written over the one text kept for it: a press looks up
    // the name of every lesson it prints.
    putSpan(m_key.data(), slot, 28, 41);
    const auto found = m_first.constFind(m_key);
    // A name no teacher has prints as it stands in the slot. Adding the blanks makes a new text,
    // so the next call's write over m_key can't change it.
    return found != m_first.constEnd() ? *found : m_key + u"   "_s;
}

int settingsWidth(const QList<SettingPiece>& pieces) {
    int w = 0;
    for (const auto& p : pieces) w += p.width;
    return w;
}

QString settingsText(const QList<SettingPiece>& pieces, const QList<int>& values) {
    QString text;
    // Values missing at the end take their opening value, and surplus ones are ignored. The last
    // argument of rightJustified() cuts a number that is too long, 123 in width 2 to "12", so
    // later pieces keep their places.
    for (qsizetype i = 0; i < pieces.size(); ++i)
        text += QString::number(i < values.size() ? values[i] : pieces[i].opening)
                    .rightJustified(pieces[i].width, u' ', true);
    return text;
}

QList<int> settingsValues(const QList<SettingPiece>& pieces, const QString& text, bool blankIsZero) {
    QList<int> values;
    int at = 0;
    for (const auto& p : pieces) {
        bool ok = false;
        const QString piece = text.mid(at, p.width);
        int v = alltrim(piece).toInt(&ok);
        if (blankIsZero && isBlank(piece)) {
            v = 0;
            ok = true;
        }
        // With range 1-8 and opening value 1, " 9" gives 1. A blank piece read as 0 is below the
        // range too and also gives 1.
        values << (ok && v >= p.low && v <= p.high ? v : p.opening);
        // The place moves on by the full width even after a refused piece, so one bad value
        // doesn't shift the others.
        at += p.width;
    }
    return values;
}

QString classWord(int prestud, ClassWordForm form) {
    // No word for `prestud` means 0 is used, and the next line relies on 0 having one.
    if (!ordavia::classWord(prestud)) prestud = 0;
    const QString word = *ordavia::classWord(prestud);
    switch (form) {
        case ClassWordForm::Header:
            return word;
        case ClassWordForm::Title1:
            return (classWordIsLevel(prestud) ? u"ตารางเรียน "_s : u"ตารางเรียน"_s) + word + u' ';
        case ClassWordForm::Line3:
            return word + u' ';
    }
    return word;
}

TitleContext titleContext(const Record& option, const QString& school, int style, bool total) {
    TitleContext c;
    c.term = trimmed(option, u"term"_s);
    c.education = trimmed(option, u"education"_s);
    c.periodWord = trimmed(option, u"n_period"_s);
    c.school = school;
    c.style = style;
    c.total = total;
    c.prestud = int(option.number(u"prestud"_s));
    return c;
}

Titles teacherTitles(const Record& t, const TitleContext& c) {
    const QString person = trimmed(t, u"sex"_s) + trimmed(t, u"name"_s) + u' ' + trimmed(t, u"surname"_s);
    if (c.style != 2)
        return {u"ตารางสอน "_s + fit(t.text(u"no_teach"_s), 4) + u' ' + person + u" ภาคเรียนที่ "_s + c.term + u'/' +
                    c.education + u' ' + alltrim(c.school),
                {},
                {}};
    QString line2 = u"ตารางสอนภาคเรียนที่ "_s + c.term + u"  ปีการศึกษา "_s + c.education +
                    piece(u"กลุ่ม/ฝ่าย/งาน"_s, t.text(u"n_part"_s)) + piece(u"คณะสี"_s, t.text(u"n_color"_s));
    QString line3 = u"ชื่อ-สกุล "_s + trimmed(t, u"no_teach"_s) + u' ' + person;
    if (c.total) line3 += u"  จำนวน"_s + c.periodWord + u' ' + trimmed(t, u"sumte"_s);
    line3 += piece(u"ครูที่ปรึกษาชั้น"_s, t.text(u"n_pruksa"_s)) + piece(u"ประจำห้อง"_s, t.text(u"n_room"_s));
    return {c.school, line2, line3};
}

Titles classTitles(const Record& s, const TitleContext& c) {
    const QString code = trimmed(s, u"name_stud"_s);
    const QString ruse = s.text(u"ruse"_s);
    if (c.style != 2)
        return {classWord(c.prestud, ClassWordForm::Title1) + code +
                    (isBlank(ruse) ? QString() : u" ห้องเรียนประจำ "_s + alltrim(ruse)) + u" ภาคเรียนที่ "_s + c.term +
                    u'/' + c.education + u' ' + alltrim(c.school),
                {},
                {}};
    const QString line2 = u"ตารางเรียนภาคเรียนที่ "_s + c.term + u"  ปีการศึกษา "_s + c.education +
                          piece(u"กลุ่ม/สาย"_s, s.text(u"n_part"_s)) + piece(u"คณะสี"_s, s.text(u"n_color"_s));
    QString line3 = classWord(c.prestud, ClassWordForm::Line3) + code;
    if (!isBlank(ruse)) {
        line3 += u"  ห้องเรียนประจำ "_s + alltrim(ruse);
        // The room name appears only in brackets behind the home room, so it is left out when
        // `ruse` is blank.
        if (!isBlank(s.text(u"n_room"_s))) line3 += u'(' + trimmed(s, u"n_room"_s) + u')';
    }
    if (c.total) line3 += u"  จำนวน"_s + c.periodWord + u' ' + trimmed(s, u"sumst"_s);
    line3 += piece(u"ชื่อครูที่ปรึกษา"_s, s.text(u"n_pruksa"_s));
    return {c.school, line2, line3};
}

// The style is not looked at: a room has one title line in every style.
Titles roomTitles(const Record& r, const TitleContext& c) {
    const QString owner = r.text(u"name_room"_s);
    return {u"ตารางการใช้ห้อง "_s + trimmed(r, u"no_room"_s) +
                (isBlank(owner) ? QString() : u" ห้องของ "_s + alltrim(owner)) + u" ภาคเรียนที่ "_s + c.term + u'/' +
                c.education + u' ' + alltrim(c.school),
            {},
            {}};
}

// A field added to a title must be added here too, as owners may be read with these fields alone.
// The empty list for a subject means every field to liveRows().
QStringList titleFields(Owner owner) {
    switch (owner) {
        case Owner::Teacher:
            return {u"sex"_s,     u"name"_s,  u"surname"_s,  u"no_teach"_s, u"n_part"_s,
                    u"n_color"_s, u"sumte"_s, u"n_pruksa"_s, u"n_room"_s};
        case Owner::Class:
            return {u"name_stud"_s, u"ruse"_s, u"n_part"_s, u"n_color"_s, u"n_room"_s, u"sumst"_s, u"n_pruksa"_s};
        case Owner::Room:
            return {u"no_room"_s, u"name_room"_s};
        case Owner::Subject:
            break;
    }
    return {};
}

QStringList exportColumns(int titleLines, const LayoutChoice& layout, const QStringList& summary) {
    QStringList columns{u"top_1"_s};
    if (titleLines == 3) columns << u"top_2"_s << u"top_3"_s;
    for (int day = 1; day <= layout.days; ++day) {
        columns << u"cname"_s + QString::number(day);
        // The period has two digits, so day 1 gives a101 to a114. Three title lines with 5 days of
        // 7 periods and no summary make 3 + 5 * 8 + 1 = 44 columns.
        for (int period = 1; period <= layout.periods; ++period)
            columns << u"a%1%2"_s.arg(day).arg(period, 2, 10, QChar(u'0'));
    }
    columns << summary << u"bottom_1"_s;
    return columns;
}

}  // namespace ordavia::print
