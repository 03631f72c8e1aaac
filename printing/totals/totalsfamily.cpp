/*
 * Holds the printouts' fixed data in one table, built on first use and unchanged afterwards.
 * Callers pick a row by its enum value through familyInfo(), or walk the families with
 * allFamilies(). The export helpers take such a row and combine its texts with the export folder,
 * so path and messages follow from the same data.
 */
#include "printing/totals/totalsfamily.h"

#include <QDir>

#include "store/printrows.h"

using namespace Qt::StringLiterals;

namespace ordavia::totals {

namespace {

// Column titles shared by the Shape::Counts rows: page, line, text and total, then Monday to
// Sunday, 11 in all. They are matched to columns by position, so a title moved here mislabels a
// column in each of those listings.
QStringList countHeaders() {
    return {u"หน้า"_s,  u"บรรทัด"_s, u"ชื่อ-สกุล / รหัสวิขา"_s, u"รวม"_s, u"จันทร์"_s, u"อังคาร"_s, u"พุธ"_s, u"พฤหัสฯ"_s, u"ศุกร์"_s,
            u"เสาร์"_s, u"อาทิตย์"_s};
}

// Rows must stand in the order of the Family enum, because familyInfo() uses the enum value as the
// index. The menu codes follow another order: Frete7 has value 3 and is the fourth row, yet its
// code is 620.
const QList<FamilyInfo>& families() {
    // Each row is filled by position in the member order of FamilyInfo. Many neighbours are
    // QString, so two swapped texts still compile. An empty title among gridHeaders keeps its
    // column's place; dropping it would shift the later titles left.
    static const QList<FamilyInfo> all{
        {Family::Frete5, u"frete5"_s, 619, u"พิมพ์ จำนวนคาบรวม ครู แบบที่ 1"_s, u"แสดงจำนวนคาบสอนรวม และพิมพ์ F3"_s,
         u"teach"_s, u"teachnd"_s, u"get5"_s, Shape::Counts, u"resum1"_s, 1, u"p_sumte1_"_s, u"T_PERIOD_SUM_1"_s,
         u"จำนวนคาบรวมครู แบบที่ 1"_s, u"จำนวนคาบสอนรวมของครูแต่ละคน"_s, countHeaders()},
        {Family::Frest5, u"frest5"_s, 622, u"พิมพ์ จำนวนคาบรวม นักเรียน แบบที่ 1"_s, u"แสดงจำนวนคาบเรียนรวม และพิมพ์ F3"_s,
         u"stud"_s, u"studnd"_s, u"get5"_s, Shape::Counts, u"resum1"_s, 2, u"p_sumst1_"_s, u"S_PERIOD_SUM_1"_s,
         u"จำนวนคาบรวมนักเรียน แบบที่ 1"_s, u"จำนวนคาบสอนรวมของครูแต่ละคน"_s, countHeaders()},
        {Family::Frero5, u"frero5"_s, 624, u"พิมพ์ จำนวนคาบรวมห้องเรียน"_s, u"แสดงจำนวนคาบการใช้ห้องเรียนรวม และพิมพ์ F3"_s,
         u"room"_s, u"roomnd"_s, u"get5"_s, Shape::Counts, u"resum1"_s, 3, u"p_sumro1_"_s, u"R_PERIOD_SUM"_s,
         u"จำนวนคาบรวมห้องเรียน"_s, u"จำนวนคาบสอนรวมของครูแต่ละคน"_s, countHeaders()},
        {Family::Frete7,
         u"frete7"_s,
         620,
         u"พิมพ์ จำนวนคาบรวม ครู แบบที่ 2"_s,
         u"แสดงจำนวนคาบสอนรวม และพิมพ์ F3"_s,
         u"teach"_s,
         u"teachnd"_s,
         u"get6"_s,
         Shape::Texts,
         u"resumte2"_s,
         0,
         u"p_sumte2_"_s,
         u"T_PERIOD_SUM_2"_s,
         u"จำนวนคาบรวมครู แบบที่ 2"_s,
         u"จำนวนคาบสอนรวมของครูแต่ละคน"_s,
         {u"หน้า"_s, u"บรรทัด"_s, u"ชื่อ-สกุล / รหัสวิชา"_s, u"ชั้น [รวม]"_s, QString(), u"รวม"_s}},
        {Family::Frete8,
         u"frete8"_s,
         621,
         u"พิมพ์ จำนวนคาบรวม ครู แบบที่ 3"_s,
         u"แสดงจำนวนคาบสอนรวม และพิมพ์ F3"_s,
         u"teach"_s,
         u"teachnd"_s,
         u"get7"_s,
         Shape::Texts,
         u"resumte3"_s,
         0,
         u"p_sumte3_"_s,
         u"T_PERIOD_SUM_3"_s,
         u"จำนวนคาบรวมครู แบบที่ 3"_s,
         u"จำนวนคาบสอนรวมของครูแต่ละคน"_s,
         {u"หน้า"_s, u"บรรทัด"_s, u"ชื่อ-สกุล / รหัสวิชา"_s, u"รายละเอียด"_s, u"รวม"_s, u"รวม"_s}},
        {Family::Frest7,
         u"frest7"_s,
         623,
         u"พิมพ์ จำนวนคาบรวม นักเรียน แบบที่ 2"_s,
         u"แสดงจำนวนคาบเรียนรวม และพิมพ์ F3"_s,
         u"stud"_s,
         u"studnd"_s,
         u"get6"_s,
         Shape::Texts,
         u"resumst2"_s,
         0,
         u"p_sumst2_"_s,
         u"S_PERIOD_SUM_2"_s,
         u"จำนวนคาบรวมนักเรียน แบบที่ 2"_s,
         QString(),
         {u"หน้า"_s, u"บรรทัด"_s, u"ชั้น / รหัสวิชา"_s, u"รายละเอียด"_s, QString(), u"รวม"_s}},
        {Family::Fresubj7,
         u"fresubj7"_s,
         625,
         u"พิมพ์ จำนวนคาบรวม รหัสวิชา"_s,
         u"แสดงจำนวนคาบสอนรวม และพิมพ์ F3"_s,
         u"subj"_s,
         u"subjnd"_s,
         u"get"_s,
         Shape::Texts,
         u"resumsubj"_s,
         0,
         u"p_subj_"_s,
         u"SUBJECT_SUM"_s,
         u"จำนวนคาบรวม รหัสวิชา"_s,
         u"จำนวนคาบสอนรวมของครูแต่ละคน"_s,
         {u"หน้า"_s, u"บรรทัด"_s, u"รหัสวิชา"_s, u"ชื่อรายวิชา / รายละเอียด"_s, QString(), u"รวม"_s}},
    };
    return all;
}

}  // namespace

// The index is not checked, so `f` must be a declared enumerator. The reference stays valid until
// the program's static data is destroyed.
const FamilyInfo& familyInfo(Family f) { return families()[int(f)]; }

// Kept apart from the table: a new family needs an enumerator, a row in families() and an entry
// here, or loops over this list miss it.
const QList<Family>& allFamilies() {
    static const QList<Family> all{Family::Frete5, Family::Frest5, Family::Frero5,  Family::Frete7,
                                   Family::Frete8, Family::Frest7, Family::Fresubj7};
    return all;
}

// Adds no separator between folder and base name, so the text from exportFolder() has to end with
// one. Frete5 gives that folder followed by T_PERIOD_SUM_1.xlsx.
QString exportFile(const FamilyInfo& f) { return QDir::toNativeSeparators(exportFolder() + f.exportBase + u".xlsx"_s); }

// Only composes the success message and checks no file, so it belongs after an export that did not
// throw.
QString exportDoneText(const FamilyInfo& f) {
    return u"Export "_s + f.subjectText + u" ไป Excel ไฟล์ "_s + exportFile(f) + u" ถูกต้อง"_s;
}

// Uses the subject text alone; the export folder is not consulted.
QString exportTooltip(const FamilyInfo& f) { return u"Export ข้อมูล "_s + f.subjectText + u" ไป Excel"_s; }

}  // namespace ordavia::totals
