/*
 * Describes the search pop-ups as data and carries out what they do to their table.
 * searchDescriptor fills one description per kind of search, on top of the texts that common gives
 * them all. The rest works on a table and the session's transfer array: openSearch notes the entry
 * row, applyPrefix narrows the rows while the user types, and either pickSearch or cancelSearch
 * ends the visit. openSearch has to run first, because cancelSearch goes back to the row it noted.
 */
#include "masters/search.h"

#include "masters/masterdescriptor.h"
#include "store/masterstore.h"
#include "store/session.h"
#include "store/table.h"
#include "store/text.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::masters {

namespace {

const QString kTip = u"คีย์ข้อความบางส่วนได้"_s;

SearchDescriptor common(Search search) {
    SearchDescriptor d;
    d.search = search;
    d.optionsLabel = u"ค้นหาตาม"_s;
    d.boxLabel = u"ค้นหา"_s;
    d.cancelCaption = u"ยกเลิก Esc"_s;
    d.cancelTooltip = u"กลับไปใช้รายการเดิม"_s;
    d.firstPicture = u"wztopf2.bmp"_s;
    d.firstTooltip = u"ไปรายการแรก"_s;
    d.lastPicture = u"wzendf4.bmp"_s;
    d.lastTooltip = u"ไปรายการสุดท้าย"_s;
    return d;
}

}  // namespace

QString searchClassWord(int prestud) { return classWord(prestud, 0); }

SearchDescriptor searchDescriptor(Search search, int prestud) {
    SearchDescriptor d = common(search);
    switch (search) {
        case Search::Teacher:
            d.screen = u"fseekt"_s;
            d.caption = u"ค้นหาข้อมูล ครู"_s;
            d.table = u"teach"_s;
            d.options = {{u"รหัสครู"_s, u"no_teach"_s, 4, kTip},
                         {u"ชื่อ"_s, u"name"_s, 20, kTip},
                         {u"นามสกุล"_s, u"surname"_s, 25, kTip}};
            // Index 1 is the first name, so this pop-up opens on it; the other three keep 0, their
            // code or class word.
            d.chosenAtOpening = 1;
            d.columns = {{u"ลบ"_s, u"del"_s},
                         {u"รหัสครู"_s, u"no_teach"_s},
                         {QString(), u"sex"_s},
                         {u"ชื่อ"_s, u"name"_s},
                         {u"นามสกุล"_s, u"surname"_s}};
            d.pickCell = 1;
            break;
        case Search::Class: {
            const QString word = searchClassWord(prestud);
            d.screen = u"fseeks"_s;
            d.caption = u"ค้นหาข้อมูล นักเรียน"_s;
            d.table = u"stud"_s;
            d.options = {{word, u"name_stud"_s, 9, {}}, {u"ห้องประจำ"_s, u"ruse"_s, 9, kTip}};
            d.columns = {{u"ลบ"_s, u"del"_s}, {word, u"name_stud"_s}, {u"ห้องประจำ"_s, u"ruse"_s}};
            d.pickCell = 2;
            break;
        }
        case Search::Room:
            d.screen = u"fseekr"_s;
            d.caption = u"ค้นหาข้อมูล ห้องเรียน"_s;
            d.table = u"room"_s;
            d.options = {{u"รหัสห้องเรียน"_s, u"no_room"_s, 9, {}}, {u"เป็นห้องเรียนของ"_s, u"name_room"_s, 15, kTip}};
            d.columns = {{u"ลบ"_s, u"del"_s}, {u"รหัสห้องเรียน"_s, u"no_room"_s}, {u"เป็นห้องเรียนของ"_s, u"name_room"_s}};
            d.pickCell = 3;
            break;
        case Search::Subject:
            d.screen = u"fseekv"_s;
            d.caption = u"ค้นหาข้อมูล รหัสวิชา"_s;
            d.table = u"subj"_s;
            d.options = {{u"รหัสวิชา"_s, u"subject"_s, 9, {}}, {u"ชื่อรายวิชา"_s, u"namesubj"_s, 15, kTip}};
            d.columns = {{u"รหัสวิชา"_s, u"subject"_s}, {u"ชื่อรายวิชา"_s, u"namesubj"_s}};
            // Cell 0 means none: pickSearch then moves the table but writes no record number, even
            // in pick mode.
            d.pickCell = 0;
            break;
    }
    return d;
}

// Trimming gives only the length; the text itself is cut from the untrimmed start. "ab " compares
// "ab", while " ab" has length 2 and compares " a".
QString comparedPrefix(const QString& typed) { return typed.left(alltrim(typed).size()); }

bool passesPrefix(const QString& value, const QString& typed) {
    const QString prefix = comparedPrefix(typed);
    return value.left(prefix.size()) == prefix;
}

QVector<int> applyPrefix(Table& t, const QString& field, const QString& typed) {
    const QVector<int> rows = recnosWithPrefix(t.database(), t.def().name, t.order(), field, comparedPrefix(typed));
    t.requery();
    // Without a match the table is not moved, so the caller gets an empty list and no new current
    // row.
    if (!rows.isEmpty()) t.go(rows.first());
    return rows;
}

// One shared cell holds the entry row, so it is good only until the next pop-up opens.
void openSearch(Table& t) { session().dta(31) = t.recno(); }

void pickSearch(const SearchDescriptor& d, Table& t, int recno) {
    // The move comes first and counts in both modes; the cell is written only after it succeeded,
    // so it never gets the number of a row that could not be reached.
    if (t.go(recno) && d.pickCell > 0 && session().dta(32).toInt() == 1) session().dta(d.pickCell) = t.recno();
}

void cancelSearch(Table& t) {
    // When the entry row can no longer be reached, the first row takes its place.
    if (!t.go(session().dta(31).toInt())) t.first();
}

}  // namespace ordavia::masters
