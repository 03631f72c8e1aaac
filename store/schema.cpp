/*
 * Builds the table definitions (fields, widths, starter values, index tags and conflict fields)
 * and answers lookups on them by name, folder or address. Small private builders make single
 * fields or append repeated families, one function composes each larger table, and build() lines
 * the tables up. allTables() runs build() once, at first use, adds the field-name lookup and keeps
 * the list for the life of the program. tableDef and tablesIn hand out references and pointers
 * into that one list, and isSchemaTable compares addresses with it, so it must not change once
 * built. Order carries meaning: a field's position is its index, and indexName depends on which
 * table comes first.
 */
#include "store/schema.h"

#include <QHash>
#include <QLocale>
#include <array>
#include <cmath>
#include <functional>

#include "store/storeerror.h"
#include "store/text.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia {

// The value an empty field of this type holds. Text is filled to the field's width, while a memo
// has no width to fill and gets an empty string.
QVariant Field::blank() const {
    switch (type) {
        case FieldType::Text:
            return blanks(width);
        case FieldType::Memo:
            return QString();
        case FieldType::Number:
            // The decimals decide the variant's type: `version` with two decimals blanks to the
            // double 0.0, `group` with none to the int 0.
            return decimals > 0 ? QVariant(0.0) : QVariant(0);
        case FieldType::Logical:
            return false;
    }
    // Reached only if `type` holds none of the listed values; the answer is then an invalid
    // QVariant.
    return {};
}

// Answers an empty string when the value fits, otherwise the fault in Thai. The width counts every
// written character, sign and decimal point included: with width 5 and two decimals 99.99 fits,
// but 100 is written "100.00", six characters, and does not.
QString Field::numberMisfit(double value) const {
    // Must come first: infinity is written "inf", three characters, and equals itself after
    // rounding, so both later checks could let it through.
    if (!std::isfinite(value)) return u"ไม่ใช่ตัวเลข"_s;
    const QString shown = QString::number(value, 'g', QLocale::FloatingPointShortest);
    const qsizetype written = QString::number(value, 'f', decimals).size();
    if (written > width) return u"ค่า %1 ยาว %2 ตำแหน่ง เกินความกว้าง %3 ตำแหน่ง"_s.arg(shown).arg(written).arg(width);
    // A value this program stored was rounded to the field's decimals, and
    // rounding it again gives the very same number.
    const double scale = std::pow(10.0, decimals);
    // With two decimals 2.57 scales to 257 and divides back to the same double, so it passes;
    // 2.575 comes back as 2.57 or 2.58 and is refused. Exact comparison is right here because a
    // stored value went through the same rounding.
    if (std::round(value * scale) / scale != value)
        return decimals == 0 ? u"ค่า %1 ไม่ใช่จำนวนเต็ม"_s.arg(shown)
                             : u"ค่า %1 มีทศนิยมเกิน %2 ตำแหน่ง"_s.arg(shown).arg(decimals);
    return {};
}

// The field's position in `fields`, or -1 when there is none; upper and lower case do not matter.
// Definitions from allTables() carry the `byName` lookup, any other is searched field by field.
int TableDef::fieldIndex(const QString& fieldName) const {
    if (!byName.isEmpty()) {
        // The names as the schema spells them are found without a lower-case copy.
        const auto it = byName.constFind(fieldName);
        // The lower-case copy is made only after the exact spelling misses. allTables() enters
        // each name in both forms, so "T101", "t101" and any mixed spelling reach the same index.
        return it != byName.cend() ? *it : byName.value(fieldName.toLower(), -1);
    }
    for (qsizetype i = 0; i < fields.size(); ++i)
        if (fields[i].name.compare(fieldName, Qt::CaseInsensitive) == 0) return int(i);
    return -1;
}

// For callers that need the field to exist: an unknown name throws NoSuchField with the field and
// table named. The reference points into this definition and lives no longer than it does.
const Field& TableDef::field(const QString& fieldName) const {
    const int i = fieldIndex(fieldName);
    if (i < 0) throw StoreError(StoreError::NoSuchField, u"ไม่มีเขตข้อมูล %1 ในแฟ้ม %2"_s.arg(fieldName, name));
    return fields[i];
}

// Unlike field names, tag names must match in case exactly. Answers nullptr when the table has no
// such tag, so the caller has to test the result.
const IndexTag* TableDef::tag(const QString& tagName) const {
    for (const auto& t : tags)
        if (t.name == tagName) return &t;
    return nullptr;
}

// The period is padded to two digits, so with a one-digit day the code has three characters and
// reads only one way: day 1 period 1 is "101", day 7 period 14 is "714".
QString dayPeriodCode(int day, int period) {
    return QString::number(day) + QString::number(period).rightJustified(2, u'0');
}

// The 7 × 14 = 98 slot names, day by day, so day d period p stands at (d - 1) × 14 + (p - 1): T203
// is at 14 + 2 = 16. Code that walks slots by number depends on this order.
QStringList slotFieldNames(QChar tableLetter) {
    QStringList names;
    names.reserve(98);
    for (int d = 1; d <= 7; ++d)
        for (int p = 1; p <= 14; ++p) names << tableLetter + dayPeriodCode(d, p);
    return names;
}

QString boardFieldName(int line, int cell) { return u"A"_s + QString::number(line) + QString::number(cell); }

QString starterNote() {
    return u"ลงชื่อ.................................ผู้ช่วยฯฝ่ายวิชาการ ลงชื่อ..................................ผู้อำนวยการ"_s;
}

namespace {

// Without a starter the field carries an invalid QVariant, which is different from an empty text.
Field C(const QString& name, int width, QVariant starter = {}) {
    return Field{name, FieldType::Text, width, 0, std::move(starter)};
}
Field N(const QString& name, int width, int decimals = 0, QVariant starter = {}) {
    return Field{name, FieldType::Number, width, decimals, std::move(starter)};
}
Field L(const QString& name, QVariant starter = {}) {
    return Field{name, FieldType::Logical, 1, 0, std::move(starter)};
}
// Width 0 stands for no limit here, so code that checks text lengths has to leave memo fields out.
Field M(const QString& name) { return Field{name, FieldType::Memo, 0, 0, {}}; }

// One-character mark fields: `del`, `get`, then `get1` up to `last`. The tables that use it call
// it first, so the marks take the lowest field indexes.
void addMarks(QList<Field>& f, int last) {
    f << C(u"del"_s, 1) << C(u"get"_s, 1);
    for (int i = 1; i <= last; ++i) f << C(u"get"_s + QString::number(i), 1);
}

// Takes the field by value and returns the marked copy, so it can be wrapped round any builder
// call. It marks text that is taken from the data as it stands.
Field carried(Field f) {
    f.carried = true;
    return f;
}

// A slot's 41 characters are laid out by position: the subject in 1-9, the first party in 10-18,
// and a teacher name in 29-41 on class-group and room slots. A narrower field would cut that name.
void addSlots(QList<Field>& f, QChar letter) {
    for (const auto& n : slotFieldNames(letter)) f << carried(C(n, 41));
}

// Field names in schema order, without those in `except`, which must be spelled exactly as in the
// schema. It fills the conflict fields that an AsRead update compares.
QStringList namesOf(const QList<Field>& fields, const QStringList& except = {}) {
    QStringList out;
    for (const auto& f : fields)
        if (!except.contains(f.name)) out << f.name;
    return out;
}

TableDef teach() {
    QList<Field> f;
    addMarks(f, 8);
    f << C(u"no_teach"_s, 4) << C(u"sex"_s, 15) << C(u"presex"_s, 3) << C(u"name"_s, 20) << C(u"surname"_s, 25)
      << C(u"n_part"_s, 40) << C(u"n_color"_s, 30) << C(u"n_pruksa"_s, 10) << C(u"n_room"_s, 20);
    addSlots(f, u'T');
    f << C(u"note_te"_s, 110) << carried(C(u"sumte"_s, 2));
    // T1 to T24 cannot collide with the slots T101 to T714, since a slot name has three digits.
    for (int i = 1; i <= 24; ++i) f << carried(C(u"T"_s + QString::number(i), 55));
    for (int line = 1; line <= 5; ++line)
        for (int cell = 1; cell <= 12; ++cell)
            f << carried(C(boardFieldName(line, cell), cell == 1 ? 28 : cell == 12 ? 2 : 14));
    f << carried(C(u"A61"_s, 150)) << carried(C(u"A62"_s, 2));
    TableDef t{u"teach"_s, Folder::Data, f, {{u"teachnd"_s, {u"no_teach"_s}}}, {}, {}};
    // Every field counts, marks and slots included, so a change to any one of them by another
    // computer makes an AsRead update answer Changed.
    t.conflictFields = namesOf(f);
    return t;
}

TableDef stud() {
    QList<Field> f;
    addMarks(f, 8);
    // `orderstud` has seven characters with its point and three decimals, so 999.999 is its
    // largest value.
    f << N(u"group"_s, 2) << N(u"orderstud"_s, 7, 3) << C(u"name_stud"_s, 9) << C(u"ruse"_s, 9) << C(u"n_part"_s, 40)
      << C(u"n_color"_s, 30) << C(u"n_room"_s, 20) << C(u"n_pruksa"_s, 80);
    addSlots(f, u'S');
    f << C(u"note_st"_s, 110) << carried(C(u"sumst"_s, 2));
    for (int i = 1; i <= 24; ++i) f << carried(C(u"S"_s + QString::number(i), 41));
    f << C(u"leval"_s, 3) << N(u"n_order"_s, 2);
    TableDef t{u"stud"_s, Folder::Data,
               f,         {{u"studnd"_s, {u"group"_s, u"orderstud"_s}}, {u"studnd1"_s, {u"name_stud"_s}}},
               {},        {}};
    t.conflictFields = namesOf(f);
    return t;
}

TableDef room() {
    QList<Field> f;
    addMarks(f, 6);
    f << C(u"no_room"_s, 9) << C(u"name_room"_s, 15);
    addSlots(f, u'R');
    f << C(u"note_ro"_s, 110);
    TableDef t{u"room"_s, Folder::Data, f, {{u"roomnd"_s, {u"no_room"_s}}}, {}, {}};
    t.conflictFields = namesOf(f);
    return t;
}

TableDef subj() {
    QList<Field> f{C(u"del"_s, 1),       C(u"get"_s, 1),      C(u"subject"_s, 9),
                   C(u"namesubj"_s, 20), C(u"subjtan"_s, 50), M(u"notesubj"_s)};
    TableDef t{u"subj"_s, Folder::Data, f, {{u"subjnd"_s, {u"subject"_s}}}, {}, {}};
    // `notesubj` is left out: a note changed on another computer does not by itself refuse an
    // AsRead update of the subject.
    t.conflictFields = namesOf(f, {u"notesubj"_s});
    return t;
}

TableDef login() {
    QList<Field> f{C(u"del"_s, 1),         C(u"cusername"_s, 20), C(u"fullname"_s, 50),  M(u"cpassword"_s),
                   C(u"keypass"_s, 8),     C(u"unuse"_s, 7),      C(u"desc"_s, 50),      C(u"nowuse"_s, 15),
                   C(u"start_logi"_s, 26), C(u"menupass"_s, 100), C(u"login_from"_s, 50)};
    // The `loginnd` tag lists no key field, so code that walks a tag's fields must cope with an
    // empty list.
    TableDef t{u"login"_s, Folder::Data, f, {{u"loginnd"_s, {}}}, {}, {}};
    // A row whose `login_from` alone has changed since it was read still counts as unchanged.
    t.conflictFields = namesOf(f, {u"login_from"_s});
    return t;
}

TableDef option() {
    static const QStringList days{u"จันทร์"_s, u"อังคาร"_s, u"พุธ"_s, u"พฤหัสฯ"_s, u"ศุกร์"_s, u"เสาร์"_s, u"อาทิตย์"_s};
    static const QStringList shortDays{u"จ."_s, u"อ."_s, u"พ."_s, u"พฤ."_s, u"ศ."_s, u"ส."_s, u"อา."_s};
    QList<Field> f{C(u"term"_s, 1, u"1"_s), C(u"education"_s, 4), C(u"n_period"_s, 10, u"ชั่วโมง"_s),
                   C(u"privp0"_s, 11, u"ชั่วโมงที่"_s)};
    // privp1 to privp14 start with their own number, while privp0 above starts with the caption
    // text.
    for (int i = 1; i <= 14; ++i) f << C(u"privp"_s + QString::number(i), 11, QString::number(i));
    f << C(u"n_time"_s, 11, u"เวลา"_s);
    for (int i = 1; i <= 14; ++i) f << C(u"p"_s + QString::number(i), 11, u"  .  -  .  "_s);
    for (int i = 1; i <= 7; ++i) f << C(u"da"_s + QString::number(i), 11, days[i - 1]);
    for (int i = 1; i <= 7; ++i) f << C(u"yoda"_s + QString::number(i), 3, shortDays[i - 1]);
    f << C(u"n_total"_s, 8, u"คาบ"_s);
    // Three fields per period, of which only the middle one has a starter: publda12 starts as "1"
    // and publda142 as "14". The last digit is always `l`, so publda111 is period 11, field 1.
    for (int j = 1; j <= 14; ++j)
        for (int l = 1; l <= 3; ++l)
            f << C(u"publda"_s + QString::number(j) + QString::number(l), 6,
                   l == 2 ? QVariant(QString::number(j)) : QVariant());
    f << N(u"prestud"_s, 1) << C(u"start_te"_s, 110, starterNote()) << C(u"start_st"_s, 110, starterNote())
      << C(u"start_ro"_s, 110, starterNote()) << C(u"startsum"_s, 110);
    return TableDef{u"option"_s, Folder::Data, f, {}, {}, {}};
}

// `version` has five characters with its point and two decimals, so it can hold up to 99.99;
// kDataVersion must stay within that.
TableDef openKv() {
    // The supervisor password is kept as a salted hash, which does not fit the
    // 13 characters a clear password had; the field is therefore unbounded.
    // `userpass` holds, hashed, the initial password every new user row gets:
    // a setting made per installation.
    QList<Field> f{N(u"version"_s, 5, 2, kDataVersion), M(u"password"_s), C(u"term"_s, 1, u"1"_s), C(u"education"_s, 4),
                   M(u"userpass"_s)};
    return TableDef{u"open_kv"_s, Folder::Data, f, {}, {}, {}};
}

TableDef address() {
    QList<Field> f;
    for (const auto* n :
         {"sangkad1", "sangkad2", "sangkad3", "coderr", "place", "amper", "jungwat", "post", "telschool", "idschool",
          "admin1", "admin2", "admin3", "admin4", "admin5", "admin6", "picture1", "picture2"})
        f << C(QString::fromLatin1(n), 100);
    f << C(u"bakrestore"_s, 100) << C(u"imagepp1"_s, 100);
    const QList<std::pair<const char*, int>> strings{
        {"p_te1", 18},    {"p_te11", 19},   {"p_te12", 13},   {"p_st1", 19},    {"p_st11", 19},
        {"p_ro1", 18},    {"p_sumte1", 16}, {"p_sumst1", 16}, {"p_sumro1", 16}, {"p_legte1", 13},
        {"p_legte2", 15}, {"p_legst1", 13}, {"p_legst2", 16}, {"p_legro1", 13}, {"p_legro2", 16}};
    for (const auto& [n, w] : strings) f << C(QString::fromLatin1(n), w);
    // Each family gets four texts of 150 characters, suffixes 2, 4, 5 and 6, and four two-digit
    // numbers: p_sumte1_2 is a text, p_sumte1_7 a number.
    for (const auto* family :
         {"p_sumte1_", "p_sumst1_", "p_sumro1_", "p_sumte2_", "p_sumte3_", "p_sumst2_", "p_subj_"}) {
        const auto base = QString::fromLatin1(family);
        for (const auto* suffix : {"2", "4", "5", "6"}) f << C(base + QString::fromLatin1(suffix), 150);
        // The per-subject family keeps its footer choice in `p_subj_10`, the others in `_0`.
        const QString footer = base == u"p_subj_"_s ? u"10"_s : u"0"_s;
        for (const QString& suffix : {footer, u"7"_s, u"8"_s, u"9"_s}) f << N(base + suffix, 2);
    }
    f << C(u"p_a4te"_s, 120) << C(u"p_a4st"_s, 120) << C(u"p_a4ro"_s, 120);
    for (int i = 1; i <= 12; ++i) f << C(u"nabteln"_s + QString::number(i), 200);
    // Where the school's name is kept: it travels with the school's data.
    f << C(u"school"_s, 100);
    return TableDef{u"address"_s, Folder::Data, f, {}, {}, {}};
}

TableDef printTable1() {
    QList<Field> f{C(u"cday"_s, 10)};
    for (const auto* t : {"a", "b"}) {
        const auto p = QString::fromLatin1(t);
        f << C(p + u"1"_s, 200) << C(p + u"11"_s, 200) << C(p + u"12"_s, 200) << C(p + u"2"_s, 110);
    }
    for (int i = 1; i <= 7; ++i) f << C(u"cname"_s + QString::number(i), 16);
    // The cells a101 to a714 keep clear of the headings a1, a11, a12 and a2 because their codes
    // have three digits.
    for (const auto* t : {"a", "b"})
        for (int d = 1; d <= 7; ++d)
            for (int p = 1; p <= 14; ++p) f << C(QString::fromLatin1(t) + dayPeriodCode(d, p), 34);
    // Gives p11-p14 and s11-s16, then p21-p24 and s21-s26. The sixth `s` field is narrower, 158
    // against 173, and so stands outside the loop.
    for (const auto* t : {"1", "2"}) {
        const auto n = QString::fromLatin1(t);
        for (int i = 1; i <= 4; ++i) f << C(u"p"_s + n + QString::number(i), 204);
        for (int i = 1; i <= 5; ++i) f << C(u"s"_s + n + QString::number(i), 173);
        f << C(u"s"_s + n + u"6"_s, 158);
    }
    return TableDef{u"prtable1"_s, Folder::Data, f, {}, {}, {}};
}

// The one layout shared by prtable2, prtable3 and prtable4, which lets clearprtable2 take any of
// them.
TableDef smallPrintTable(const QString& name) {
    QList<Field> f{C(u"a1"_s, 200)};
    for (int d = 1; d <= 7; ++d)
        for (int p = 1; p <= 14; ++p) f << C(u"a"_s + dayPeriodCode(d, p), 34);
    return TableDef{name, Folder::Data, f, {}, {}, {}};
}

TableDef printLines() {
    QList<Field> f;
    for (int i = 1; i <= 40; ++i) f << C(u"ln"_s + QString::number(i), 200);
    return TableDef{u"prtemp1"_s, Folder::Data, f, {}, {}, {}};
}

// `xleft` and `ytop` have three characters, minus sign included, so they range from -99 to 999 and
// the starter -1 fits.
TableDef mysystem() {
    QList<Field> f{N(u"type_com"_s, 1),          C(u"com_name"_s, 50),      C(u"run_name"_s, 50),
                   N(u"recno_user"_s, 4),        C(u"login_from"_s, 50),    N(u"xleft"_s, 3, 0, -1),
                   N(u"ytop"_s, 3, 0, -1),       N(u"xwidth"_s, 4, 0, 638), N(u"yheight"_s, 4, 0, 460),
                   C(u"p_toolbar"_s, 1, u"0"_s), C(u"picture1"_s, 100),     C(u"picture2"_s, 100)};
    return TableDef{u"mysystem"_s, Folder::Local, f, {}, {}, {}};
}

// `vitee` has one character and starts at 9, the largest number it can hold, so a row left at the
// starter comes last in ascending key order.
TableDef getorder() {
    QList<Field> f{N(u"vitee"_s, 1, 0, 9),  C(u"subj"_s, 9),  C(u"class"_s, 9),   N(u"group"_s, 2),
                   N(u"orderstud"_s, 7, 3), C(u"leval"_s, 3), N(u"n_order"_s, 2), C(u"period"_s, 9),
                   C(u"judbab"_s, 1),       C(u"cuse"_s, 13)};
    return TableDef{
        u"getorder"_s, Folder::Local, f, {{u"getordernd"_s, {u"vitee"_s, u"group"_s, u"orderstud"_s}}}, {}, {}};
}

TableDef riZivir1() {
    QList<Field> f{C(u"del"_s, 1, u"*"_s), C(u"cday"_s, 10),   C(u"top_1"_s, 200),
                   C(u"top_2"_s, 200),     C(u"top_3"_s, 200), C(u"bottom_1"_s, 110)};
    for (int i = 1; i <= 7; ++i) f << C(u"cname"_s + QString::number(i), 16);
    for (int i = 1; i <= 7; ++i) f << C(u"cday"_s + QString::number(i), 10);
    for (int d = 1; d <= 7; ++d)
        for (int p = 1; p <= 14; ++p) f << C(u"a"_s + dayPeriodCode(d, p), 34);
    // The same names and widths as the p11-p14 and s11-s16 fields of prtable1; a change to one
    // table's widths probably belongs in both.
    for (int i = 1; i <= 4; ++i) f << C(u"p1"_s + QString::number(i), 204);
    for (int i = 1; i <= 5; ++i) f << C(u"s1"_s + QString::number(i), 173);
    f << C(u"s16"_s, 158);
    return TableDef{u"ri_zivir1"_s, Folder::Local, f, {}, {}, {}};
}

TableDef riZivir2() {
    QList<Field> f{C(u"education"_s, 60), C(u"term"_s, 40), C(u"school1"_s, 100)};
    for (int i = 1; i <= 14; ++i) f << C(u"p"_s + QString::number(i), 47);
    return TableDef{u"ri_zivir2"_s, Folder::Local, f, {}, {}, {}};
}

// The blocking list of a period-column change, this computer's own: the
// slots that stand in the way, as the column job copies them from the data.
TableDef blockingList(const QString& name, const QList<Field>& ownerFields, const QList<Field>& parts) {
    // Every field is marked carried here, so callers pass plain ones. The columns come out as
    // owner, day, subject, the other parties, then `bab`.
    QList<Field> f;
    for (const Field& o : ownerFields) f << carried(o);
    f << carried(C(u"dayno"_s, 11)) << carried(C(u"subj"_s, 9));
    for (const Field& p : parts) f << carried(p);
    f << carried(C(u"bab"_s, 28));
    return TableDef{name, Folder::Local, f, {}, {}, {}};
}

// The paged listings of the period totals, this computer's own: the rows of
// the last build, rows past it kept deleted for the next one. Owner and
// subject texts come from the data as they stand, hence carried.
TableDef countListing() {
    // The counts are texts of two characters, enough for one owner's week of at most 7 × 14 = 98
    // periods.
    QList<Field> f{N(u"n_page"_s, 5), N(u"n_line"_s, 2), N(u"bab"_s, 1), carried(C(u"name_subj"_s, 64)),
                   C(u"p_sum"_s, 2)};
    for (const auto* d : {"mon", "tue", "wed", "thu", "fri", "sat", "sun"}) f << C(QString::fromLatin1(d), 2);
    return TableDef{u"srup_tsr1"_s, Folder::Local, f, {}, {}, {}};
}

// `sum_week` is 5 wide: a subject's total over all teachers passes 99.
TableDef textListing(const QString& name) {
    QList<Field> f{N(u"n_page"_s, 5),
                   N(u"n_line"_s, 2),
                   carried(C(u"name_subj"_s, 64)),
                   carried(C(u"desc"_s, 150)),
                   C(u"csum"_s, 3),
                   C(u"sum_week"_s, 5),
                   N(u"bab"_s, 1)};
    return TableDef{name, Folder::Local, f, {}, {}, {}};
}

// The period rows of one subject, kept together by class group and teacher.
TableDef subjectPeriods() {
    QList<Field> f{carried(C(u"class"_s, 9)), C(u"no_teach"_s, 4), carried(C(u"sex"_s, 15)), carried(C(u"name"_s, 20)),
                   carried(C(u"surname"_s, 25))};
    return TableDef{u"srup_subj1"_s, Folder::Local, f, {{u"srupnd"_s, {u"class"_s, u"no_teach"_s}}}, {}, {}};
}

// The lesson rows of one owner of a type-1 listing, in listing order.
TableDef lessonRows(const QString& name, const QList<Field>& groupParts, const QStringList& order) {
    // `groupParts` goes in as given, so the caller marks its own carried fields, unlike in
    // blockingList. Every name in `order` must be `vitee`, another field set here, or one of
    // `groupParts`.
    QList<Field> f{N(u"vitee"_s, 1, 0, 9), carried(C(u"subj"_s, 9))};
    f << groupParts << N(u"sumpe"_s, 2);
    for (const auto* d : {"mon", "tue", "wed", "thu", "fri", "sat", "sun"}) f << N(QString::fromLatin1(d), 2);
    return TableDef{name, Folder::Local, f, {{u"getordernd"_s, order}}, {}, {}};
}

// The two work tables of an A4 sheet: the print table, whose period lines
// are cut to `print` widths, and the export table with the lines of
// `exported` widths. Only the print table keeps how its headings were made.
QList<TableDef> sheetPair(const QString& printName, const QString& exportName, const std::array<int, 3>& print,
                          const std::array<int, 3>& exported) {
    // Builds either table of a pair, so the two differ only in line widths and in `setcopy`.
    const auto table = [](const QString& name, const std::array<int, 3>& widths, bool setcopy) {
        QList<Field> f{C(u"get"_s, 1), C(u"lum"_s, 4), carried(C(u"name"_s, 60))};
        for (int i = 1; i <= 5; ++i) f << carried(C(u"name"_s + QString::number(i), 60));
        f << C(u"sumtotal"_s, 2);
        if (setcopy) f << N(u"setcopy"_s, 1);
        // Five days, not seven, with three lines to a period: 5 × 14 × 3 = 210 fields from t1011
        // to t5143. The last digit is the line, and `widths` is indexed from 0, hence k - 1.
        for (int d = 1; d <= 5; ++d)
            for (int p = 1; p <= 14; ++p)
                for (int k = 1; k <= 3; ++k)
                    f << carried(C(u"t"_s + dayPeriodCode(d, p) + QString::number(k), widths[k - 1]));
        return TableDef{name, Folder::Local, f, {}, {}, {}};
    };
    return {table(printName, print, true), table(exportName, exported, false)};
}

// Reordering tables that share a tag name changes the result of indexName, because the first of
// them keeps the bare name.
QList<TableDef> build() {
    QList<TableDef> tables{
        teach(),
        stud(),
        room(),
        subj(),
        login(),
        option(),
        openKv(),
        address(),
        TableDef{u"period"_s, Folder::Data, {N(u"no"_s, 2), C(u"ln1"_s, 200)}, {}, {}, {}},
        TableDef{u"prtemp"_s, Folder::Data, {C(u"ln1"_s, 10)}, {}, {}, {}},
        printLines(),
        printTable1(),
        smallPrintTable(u"prtable2"_s),
        smallPrintTable(u"prtable3"_s),
        smallPrintTable(u"prtable4"_s),
        mysystem(),
        TableDef{u"screenpic"_s, Folder::Local, {L(u"usepic"_s), C(u"namepic"_s, 100)}, {}, {}, {}},
        TableDef{u"prtemp2"_s, Folder::Local, {C(u"ln1"_s, 50), carried(C(u"lnschool"_s, 100))}, {}, {}, {}},
        getorder(),
        riZivir1(),
        riZivir2(),
        blockingList(u"chk14te"_s, {C(u"no_teach"_s, 4), C(u"name"_s, 61)}, {C(u"stud"_s, 9), C(u"room"_s, 9)}),
        blockingList(u"chk14st"_s, {C(u"name_stud"_s, 9)}, {C(u"teach"_s, 13), C(u"room"_s, 9)}),
        blockingList(u"chk14ro"_s, {C(u"no_room"_s, 9), C(u"name_room"_s, 15)}, {C(u"teach"_s, 13), C(u"stud"_s, 9)}),
    };
    // getorder1 and getorder2 reuse the tag name `getordernd` of getorder, which stands earlier in
    // the list, so their indexes get the table name in front.
    tables << countListing() << textListing(u"srup_sumte"_s) << textListing(u"srup_subj"_s) << subjectPeriods()
           << lessonRows(u"getorder1"_s,
                         {carried(C(u"class"_s, 9)), N(u"group"_s, 2), N(u"orderstud"_s, 7, 3), C(u"leval"_s, 3),
                          N(u"n_order"_s, 2), C(u"judbab"_s, 1), carried(C(u"cuse"_s, 13))},
                         {u"vitee"_s, u"group"_s, u"orderstud"_s})
           << lessonRows(u"getorder2"_s, {carried(C(u"teacher"_s, 13)), C(u"judbab"_s, 1)}, {u"vitee"_s});
    tables << sheetPair(u"srup_t"_s, u"srup_tex"_s, {6, 6, 6}, {9, 9, 9});
    tables << sheetPair(u"srup_s"_s, u"srup_sex"_s, {6, 12, 6}, {9, 13, 9});
    tables << sheetPair(u"srup_r"_s, u"srup_rex"_s, {6, 12, 6}, {9, 13, 9});
    return tables;
}

}  // namespace

// The lookup is added before the list becomes const, and the static is set up once even when
// several threads ask first at the same time.
const QList<TableDef>& allTables() {
    static const QList<TableDef> tables = [] {
        QList<TableDef> all = build();
        for (auto& t : all)
            for (qsizetype i = 0; i < t.fields.size(); ++i) {
                // Both spellings lead to the same index; for a name already in lower case the
                // second insert just repeats the first.
                t.byName.insert(t.fields[i].name.toLower(), int(i));
                t.byName.insert(t.fields[i].name, int(i));
            }
        return all;
    }();
    return tables;
}

// True only for a definition that lies in the static list itself: a copy answers false even with
// the same name and fields. std::less is used because plain < on pointers into different arrays
// has no specified result.
bool isSchemaTable(const TableDef& def) {
    const QList<TableDef>& all = allTables();
    const std::less<const TableDef*> before;
    return !before(&def, all.constData()) && before(&def, all.constData() + all.size());
}

// The name asked for is lowered but the keys are the names as the schema spells them, so a new
// table must be named in lower case or it can never be found. An unknown name throws NoSuchTable.
const TableDef& tableDef(const QString& name) {
    static const QHash<QString, const TableDef*> byName = [] {
        QHash<QString, const TableDef*> h;
        for (const auto& t : allTables()) h.insert(t.name, &t);
        return h;
    }();
    const auto* t = byName.value(name.toLower());
    if (!t) throw StoreError(StoreError::NoSuchTable, u"ไม่มีแฟ้มข้อมูล %1"_s.arg(name));
    return *t;
}

// The pointers lead into the static list, in schema order, and stay valid for the life of the
// program.
QList<const TableDef*> tablesIn(Folder folder) {
    QList<const TableDef*> out;
    for (const auto& t : allTables())
        if (t.folder == folder) out << &t;
    return out;
}

// SQLite wants index names unique within a database, not just within a table. The first table with
// a tag keeps its bare name and later ones prefix their own: getorder has getordernd, getorder1
// has getorder1_getordernd. Folders are not compared, so an earlier table in either folder counts.
QString indexName(const TableDef& def, const IndexTag& tag) {
    for (const auto& t : allTables()) {
        // Stops at the table itself, so its own tags and those of later tables do not count as a
        // clash.
        if (t.name == def.name) break;
        for (const auto& other : t.tags)
            if (other.name == tag.name) return def.name + u'_' + tag.name;
    }
    return tag.name;
}

}  // namespace ordavia
