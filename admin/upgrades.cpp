/*
 * Turns the table files of an older data version into records of the current tables. For 6.03 to
 * 6.05 the master tables are rebuilt from fixed lists of field names; 6.06 and 6.07 bring only the
 * school record here and, for 6.06, wider rights. takeByName and takeAddressByName instead take
 * whatever fields a file shares with the current table. Values copied from a file pass column and
 * fitting, which refuse the backup rather than lose part of a value. The RestorePlan keeps a
 * reference to the school record's file, which must stay alive until the plan is carried out.
 */
#include "admin/upgrades.h"

#include "admin/tablefile.h"
#include "store/schema.h"
#include "store/starter.h"
#include "store/storeerror.h"
#include "store/text.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::admin {

namespace {

[[noreturn]] void fault(const TableFile& file, const QString& what) {
    throw StoreError(StoreError::Damaged, u"แฟ้ม %1 เสียหาย: %2"_s.arg(file.name(), what));
}

// Both ends are included: "get" from 1 to 6 gives get1 to get6.
QStringList numbered(const QString& base, int from, int to) {
    QStringList out;
    for (int i = from; i <= to; ++i) out << base + QString::number(i);
    return out;
}

// Whether a field of the file can carry a value of the current field.
bool usable(const Field& target, const TableFileField& source) {
    switch (target.type) {
        case FieldType::Text:
            // A slot or summary text is a fixed layout: only the same width keeps it.
            if (target.carried) return source.type == 'C' && source.width == target.width;
            return source.type == 'C' || source.type == 'M' || source.type == 'D';
        case FieldType::Memo:
            return source.type == 'C' || source.type == 'M';
        case FieldType::Number:
            // These are the types whose values TableFile decodes to a double.
            return QByteArrayView("NFIBY").contains(source.type);
        case FieldType::Logical:
            return source.type == 'L';
    }
    return false;
}

// The column of `name` in `file`, checked for the current field `target`;
// -1 when the file lacks it and `required` is false.
int column(const TableFile& file, const QString& name, const Field& target, bool required) {
    // The type is checked for optional fields too: a field that is present but unusable refuses
    // the file and does not count as missing.
    const int at = file.fieldIndex(name);
    if (at < 0) {
        if (required) fault(file, u"ไม่มีเขตข้อมูล %1"_s.arg(name));
        return -1;
    }
    const TableFileField& f = file.fields().at(at);
    if (!usable(target, f))
        fault(file,
              u"เขตข้อมูล %1 มีชนิด %2 กว้าง %3 ใช้แทนข้อมูลนี้ไม่ได้"_s.arg(name, QString(QChar(char16_t(f.type)))).arg(f.width));
    return at;
}

// A value of the file as the current field takes it: a text longer than
// the field would lose its end, and a number past the field's width or
// decimals would become another number, so the backup is refused instead.
const QVariant& fitting(const TableFile& file, int row, int column, const Field& target) {
    // The answer refers into the file's own rows and is valid only while the file lives.
    const QVariant& v = file.value(row, column);
    auto refuse = [&](const QString& what) {
        fault(file, u"ระเบียน %1 เขตข้อมูล %2: %3"_s.arg(row + 1).arg(file.fields().at(column).name, what));
    };
    if (target.type == FieldType::Text) {
        // Trailing blanks do not count, since C fields come padded: 12 letters in a field 30 wide
        // fit a target 20 wide.
        const qsizetype length = rtrim(v.toString()).size();
        if (length > target.width) refuse(u"ยาว %1 ตัวอักษร เกินความกว้าง %2 ตัวอักษร"_s.arg(length).arg(target.width));
    }
    if (target.type == FieldType::Number)
        if (const QString misfit = target.numberMisfit(v.toDouble()); !misfit.isEmpty()) refuse(misfit);
    return v;
}

// One current table rebuilt from an old file: `copied` fields go over by
// name (each must be in the file), every other field stays blank.
QList<Record> rebuild(const QString& table, const TableFile& old, const QStringList& copied) {
    const TableDef& def = tableDef(table);
    QVector<std::pair<int, int>> moves;  // current index, file column
    for (const QString& name : copied) {
        // Columns are found once, before the first row, so a missing field refuses the file even
        // when it has no records. Each name must also be a field of the current table, because its
        // index is used directly.
        const int i = def.fieldIndex(name);
        moves << std::pair{i, column(old, name, def.fields.at(i), true)};
    }
    const int del = def.fieldIndex(u"del"_s);
    QList<Record> rows;
    rows.reserve(old.count());
    for (int r = 0; r < old.count(); ++r) {
        Record rec(&def);
        for (const auto& [i, c] : moves) rec.setAt(i, fitting(old, r, c, def.fields.at(i)));
        rec.setDeleted(old.deleted(r));
        // Tables with a `del` field carry the deleted mark twice, as the record's flag and as this
        // text, and the two must agree.
        if (del >= 0) rec.setAt(del, old.deleted(r) ? u"*"_s : u" "_s);
        // Numbers run from 1 in stored order with deleted rows counted, so each record keeps the
        // place it had in the old file.
        rec.setRecno(r + 1);
        rows << rec;
    }
    return rows;
}

// The list grows with the version: 6.03 gives only `get`, 6.04 adds get1 to get6, and 6.05 has
// get1 to get8 and the `n_` and `sumte` fields. rebuild demands every name listed, so a name must
// not appear for a version whose files lack it.
QStringList teachFields(int version) {
    QStringList f{u"get"_s};
    if (version >= 604) f << numbered(u"get"_s, 1, version >= 605 ? 8 : 6);
    f << u"no_teach"_s << u"sex"_s << u"presex"_s << u"name"_s << u"surname"_s;
    if (version >= 605) f << u"n_part"_s << u"n_color"_s << u"n_pruksa"_s << u"n_room"_s << u"sumte"_s;
    return f << u"note_te"_s << slotFieldNames(u'T');
}

QStringList studFields(int version) {
    QStringList f{u"get"_s};
    if (version >= 604) f << numbered(u"get"_s, 1, version >= 605 ? 8 : 6);
    f << u"group"_s << u"orderstud"_s << u"name_stud"_s << u"ruse"_s;
    if (version >= 605) f << u"n_part"_s << u"n_color"_s << u"n_room"_s << u"n_pruksa"_s << u"sumst"_s;
    return f << u"note_st"_s << slotFieldNames(u'S');
}

QStringList roomFields() {
    return QStringList{u"get"_s, u"no_room"_s, u"name_room"_s, u"note_ro"_s} << slotFieldNames(u'R');
}

// Before 6.05 the names and notes of subjects are not copied and stay blank.
QStringList subjFields(int version) {
    if (version >= 605) return {u"subject"_s, u"namesubj"_s, u"subjtan"_s, u"notesubj"_s};
    return {u"subject"_s, u"subjtan"_s};
}

// Our `address` keeps the footer choice of the per-subject totals under
// `p_subj_0`, like its three sister families.
QString addressField(const QString& name) {
    // Only the current record uses the changed name. The old file is still searched under
    // `p_subj_10`, so callers pass `name` to the file and this answer to the record.
    if (name == u"p_subj_10"_s && tableDef(u"address"_s).fieldIndex(name) < 0) return u"p_subj_0"_s;
    return name;
}

const QStringList& schoolDetails() {
    static const QStringList names = [] {
        QStringList n{u"sangkad1"_s, u"sangkad2"_s, u"sangkad3"_s, u"coderr"_s,    u"place"_s,
                      u"amper"_s,    u"jungwat"_s,  u"post"_s,     u"telschool"_s, u"idschool"_s};
        return n << numbered(u"admin"_s, 1, 6);
    }();
    return names;
}

QStringList periodTotalFamilies() { return {u"p_sumte2_"_s, u"p_sumte3_"_s, u"p_sumst2_"_s, u"p_subj_"_s}; }

// The family "p_sumte2_" gives p_sumte2_2 and p_sumte2_4 to p_sumte2_9. There is no part 3, and
// only "p_subj_" has a part 10.
QStringList familyFields(const QString& family) {
    QStringList f{family + u"2"_s};
    for (int i = 4; i <= 9; ++i) f << family + QString::number(i);
    if (family == u"p_subj_"_s) f << family + u"10"_s;
    return f;
}

// Columns count from 1, so column 13 puts 12 blanks before the text.
QString at(int column, const QString& text) { return QString(column - 1, u' ') + text; }
QString dots(int n) { return QString(n, u'.'); }
QString bracketed(int column) { return at(column, u"("_s + QString(30, u' ') + u")"_s); }

// The school-record map of an old version.
void mapSchoolRecord(Record& a, int version, const TableFile& old) {
    // Only the first record of the file is used. The names the version must have are gathered and
    // looked up, their values copied, and then the fields the version lacks are filled with
    // defaults. Those are set explicitly because the record handed in may already hold other data.
    if (old.count() < 1) fault(old, u"ไม่มีระเบียน"_s);
    const TableDef& def = tableDef(u"address"_s);
    QStringList read = schoolDetails();
    read << u"bakrestore"_s << u"picture1"_s << u"picture2"_s << u"p_te1"_s << u"p_st1"_s << u"p_ro1"_s << u"p_sumte1"_s
         << u"p_sumst1"_s << u"p_sumro1"_s << u"p_legte1"_s << u"p_legst1"_s << u"p_legro1"_s;
    if (version >= 604) read << u"imagepp1"_s;
    if (version >= 605) read << u"p_te11"_s << u"p_st11"_s;
    if (version >= 606) {
        read << u"p_a4te"_s << u"p_a4st"_s << u"p_a4ro"_s;
        for (const QString& family : periodTotalFamilies()) read << familyFields(family);
    }
    // Every field read is checked before one is written.
    QVector<std::pair<QString, int>> cols;
    for (const QString& name : read) cols << std::pair{name, column(old, name, def.field(addressField(name)), true)};
    // Gives the value as the old file holds it, under the old file's name, whatever has been
    // written to the record since.
    auto value = [&](const QString& name) {
        for (const auto& [n, c] : cols)
            if (n == name) return old.value(0, c);
        return QVariant();
    };
    for (const auto& [name, c] : cols) a.set(addressField(name), fitting(old, 0, c, def.field(addressField(name))));
    if (version < 604) a.set(u"imagepp1"_s, QString());
    if (version < 605) {
        // Replaces the plain copy made by the loop above, so it must come after it. The old text
        // is brought to 17 characters first so that the added "1" is always the 18th; for `p_st1`
        // it is the 19th.
        a.set(u"p_te1"_s, fit(value(u"p_te1"_s).toString(), 17) + u"1"_s);
        a.set(u"p_st1"_s, fit(value(u"p_st1"_s).toString(), 18) + u"1"_s);
        a.set(u"p_te11"_s, u"124141111111141  12"_s);
        a.set(u"p_st11"_s, u"14141111111141  112"_s);
    }
    if (version < 606) {
        a.set(u"p_a4te"_s, u"ตารางสอนรวม"_s);
        a.set(u"p_a4st"_s, u"ตารางเรียนรวม"_s);
        a.set(u"p_a4ro"_s, u"ตารางการใช้ห้องเรียนรวม"_s);
        // Cutting the family off the name leaves the part: "p_sumte2_4" gives "4", which picks the
        // default text.
        for (const QString& family : periodTotalFamilies())
            for (const QString& name : familyFields(family))
                a.set(addressField(name), defaultPeriodTotalText(family, name.mid(family.size())));
    }
    // From here on the fields get the same values for each old version; none of them is among the
    // fields read from the file.
    for (const auto* family : {"p_sumte2_0", "p_sumte3_0", "p_sumst2_0"}) a.set(QString::fromLatin1(family), 1);
    a.set(u"p_te12"_s, u"1242141111111"_s);
    a.set(u"p_legte2"_s, u" 24131010100101"_s);
    a.set(u"p_legst2"_s, u" 241310101001011"_s);
    a.set(u"p_legro2"_s, u" 241310101001011"_s);
    for (int i = 1; i <= 12; ++i) a.set(u"nabteln"_s + QString::number(i), defaultPortfolioLine(i));
}

// The school record mapped from its old copy, checked now, written later.
void mapOnly(const TableFiles& files, RestorePlan& plan, int version) {
    const TableFile& address = files(u"address"_s);
    // A trial run into a spare record that is then dropped. It makes a value that does not fit
    // fail while the plan is being built; the function stored below repeats the same mapping on
    // the real record.
    Record check(&tableDef(u"address"_s));
    mapSchoolRecord(check, version, address);
    plan.address = [&address, version](Record& a) { mapSchoolRecord(a, version, address); };
}

// The rebuilds of 6.03 to 6.05 and what follows them.
void rebuildMasters(const TableFiles& files, RestorePlan& plan, int version) {
    // Teachers, classes and subjects are rebuilt for all three versions, but rooms only for 6.03.
    plan.tables << std::pair{u"teach"_s, rebuild(u"teach"_s, files(u"teach"_s), teachFields(version))};
    plan.tables << std::pair{u"stud"_s, rebuild(u"stud"_s, files(u"stud"_s), studFields(version))};
    if (version == 603) plan.tables << std::pair{u"room"_s, rebuild(u"room"_s, files(u"room"_s), roomFields())};
    plan.tables << std::pair{u"subj"_s, rebuild(u"subj"_s, files(u"subj"_s), subjFields(version))};
    mapOnly(files, plan, version);
    // The old rights are ignored: each user gets the default ones.
    plan.rights = [](const QString&) { return defaultRights(); };
}

}  // namespace

QList<Record> takeByName(const QString& table, const TableFile& file) {
    // The one field of each table that its file must have. Any other field may be missing and then
    // stays blank, and a table not named here has no required field.
    static const QMap<QString, QString> keys{{u"teach"_s, u"no_teach"_s},
                                             {u"stud"_s, u"name_stud"_s},
                                             {u"room"_s, u"no_room"_s},
                                             {u"subj"_s, u"subject"_s},
                                             {u"login"_s, u"cusername"_s}};
    const TableDef& def = tableDef(table);
    QStringList copied;
    for (const Field& f : def.fields) {
        const bool key = keys.value(table) == f.name;
        if (column(file, f.name, f, key) >= 0) copied << f.name;
    }
    return rebuild(table, file, copied);
}

// Fields the file lacks keep the value the record already has, unlike in takeByName. Fields are
// written one by one, so a fault leaves the earlier ones changed and the caller should then
// discard the record.
void takeAddressByName(Record& address, const TableFile& file) {
    if (file.count() < 1) fault(file, u"ไม่มีระเบียน"_s);
    const TableDef& def = *address.def();
    for (qsizetype i = 0; i < def.fields.size(); ++i) {
        const int c = column(file, def.fields[i].name, def.fields[i], false);
        if (c >= 0) address.setAt(int(i), fitting(file, 0, c, def.fields[i]));
    }
}

void up603to608(const TableFiles& files, RestorePlan& plan) { rebuildMasters(files, plan, 603); }
void up604to608(const TableFiles& files, RestorePlan& plan) { rebuildMasters(files, plan, 604); }
void up605to608(const TableFiles& files, RestorePlan& plan) { rebuildMasters(files, plan, 605); }

// Users keep their old rights here, widened by one place, where the earlier versions replace them.
void up606to608(const TableFiles& files, RestorePlan& plan) {
    mapOnly(files, plan, 606);
    plan.rights = widenedRights;
}

// mapSchoolRecord treats 607 like 606, having no later step, and the plan's rights are left
// untouched.
void up607to608(const TableFiles& files, RestorePlan& plan) { mapOnly(files, plan, 607); }

QString widenedRights(const QString& old) {
    // Padding first makes sure there are characters to take from a short text. The new "1" becomes
    // the 49th character, the old 49th to 74th move up by one, and the result is 75 long; anything
    // after the old 74th is dropped.
    const QString o = fit(old, 100);
    return o.left(48) + u"1"_s + o.mid(48, 26);
}

QString defaultPortfolioLine(int line) {
    switch (line) {
        case 4:
            return at(54, u"ลงชื่อ "_s + dots(45) + u"หัวหน้าจัดการเรียนการสอน"_s);
        case 5:
            return bracketed(67);
        case 7: {
            const QString left = at(13, u"ลงชื่อ "_s + dots(45) + u" รองผู้อำนวยการฝ่ายวิชาการ"_s);
            return fit(left, 97) + u"ลงชื่อ "_s + dots(45) + u" ผู้อำนวยการ"_s;
        }
        case 8:
            return fit(bracketed(26), 106) + u"("_s + QString(30, u' ') + u")"_s;
        default:
            return QString();
    }
}

// Only part 2, the heading, depends on the family, and a family not named there gets the
// per-subject heading. The other parts are the same for all families.
QString defaultPeriodTotalText(const QString& family, const QString& part) {
    if (part == u"2"_s) {
        if (family == u"p_sumte2_"_s) return u"จำนวนคาบสอนรวมของครู-อาจารย์แต่ละคน แยกเป็นรหัสวิชา ชั้น และรวม"_s;
        if (family == u"p_sumte3_"_s) return u"จำนวนคาบสอนรวมของครู-อาจารย์แต่ละคน แยกเป็นรหัสวิชา ระดับชั้น ห้อง และรวม"_s;
        if (family == u"p_sumst2_"_s) return u"จำนวนคาบเรียนรวมของนักเรียนแต่ละชั้น แยกเป็นรหัสวิชา ชื่อผู้สอน และรวม"_s;
        return u"จำนวนคาบรวมแต่ละรหัสวิชา (เฉพาะที่เกิดจากเมนูจัดตารางสอน)  แยกตามครูผู้สอน"_s;
    }
    if (part == u"4"_s) return at(104, u"ลงชื่อ"_s + dots(41));
    if (part == u"5"_s) return bracketed(112);
    if (part == u"6"_s) return at(111, u"เจ้าหน้าที่งานจัดตารางสอน"_s);
    if (part == u"7"_s) return u"0"_s;
    if (part == u"8"_s) return u"1"_s;
    if (part == u"9"_s) return u"5"_s;
    return u"1"_s;  // "10": the footer on every page
}

}  // namespace ordavia::admin
