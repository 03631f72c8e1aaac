/*
 * Holds the fixed tables a bench school is made from, with nothing random in them. Each table is a
 * function-local static, built on the first call and handed out by const reference, so callers
 * share one copy. The tables lean on each other: a course code's first character is a department's
 * letter, and the teacher numbers follow from the course periods. The subject list is derived from
 * the courses instead, and built anew on each call.
 */
#include "bench/schooldata.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::bench {

// The teacher numbers add up to 120. To check one, add its letter's periods in both levels and
// multiply by 40 class groups: ท has 4 + 3 = 7 periods, so 280 lessons for 11 teachers, about 25
// each. When a course's periods change, the number here has to follow.
const QList<Department>& departments() {
    // Teachers per department match the periods the courses below ask of it
    // (about 25 lessons a teacher).
    static const QList<Department> list{
        {u"02"_s, u"กลุ่มสาระการเรียนรู้ภาษาไทย"_s, u'ท', 11},
        {u"03"_s, u"กลุ่มสาระการเรียนรู้วิทยาศาสตร์"_s, u'ว', 27},
        {u"04"_s, u"กลุ่มสาระการเรียนรู้คณิตศาสตร์"_s, u'ค', 21},
        {u"05"_s, u"กลุ่มสาระการเรียนรู้สังคมศึกษาฯ"_s, u'ส', 13},
        {u"06"_s, u"กลุ่มสาระการเรียนรู้สุขศึกษาและพลศึกษา"_s, u'พ', 6},
        {u"07"_s, u"กลุ่มสาระการเรียนรู้ศิลปะ"_s, u'ศ', 8},
        {u"08"_s, u"กลุ่มสาระการเรียนรู้การงานอาชีพ"_s, u'ง', 13},
        {u"09"_s, u"กลุ่มสาระการเรียนรู้ภาษาต่างประเทศ"_s, u'อ', 18},
        {u"10"_s, u"งานแนะแนว"_s, u'ก', 3},
    };
    return list;
}

const QStringList& maleFirstNames() {
    static const QStringList names{
        u"สมชาย"_s,  u"สมศักดิ์"_s,  u"ประเสริฐ"_s, u"วิชัย"_s,      u"สุรชัย"_s,   u"อนุชา"_s,   u"ธนากร"_s,  u"กิตติพงษ์"_s,
        u"ณัฐวุฒิ"_s,   u"พงศกร"_s,  u"ชัยวัฒน์"_s,   u"วีระพงษ์"_s,   u"สุเมธ"_s,   u"ประยุทธ"_s, u"อำนาจ"_s,  u"บุญมี"_s,
        u"ธีรวัฒน์"_s,  u"อภิชาติ"_s,  u"ศักดิ์ชัย"_s,   u"เกียรติศักดิ์"_s, u"ชาญวิทย์"_s, u"นพดล"_s,   u"ปิยะพงษ์"_s, u"วรวุฒิ"_s,
        u"สมบัติ"_s,   u"ไพโรจน์"_s, u"วิโรจน์"_s,   u"สุทธิพงษ์"_s,   u"อดิศักดิ์"_s,  u"ธวัชชัย"_s,  u"พิชิต"_s,    u"มานพ"_s,
        u"ยุทธนา"_s,  u"รังสรรค์"_s, u"ศุภชัย"_s,    u"สุรเชษฐ์"_s,   u"อนันต์"_s,   u"ชูชาติ"_s,   u"ทวีศักดิ์"_s,  u"บรรจง"_s,
        u"ประพันธ์"_s, u"พีระพงษ์"_s, u"วัชระ"_s,    u"สมพงษ์"_s,    u"สราวุธ"_s,  u"อุดม"_s,    u"เฉลิมชัย"_s, u"จักรพันธ์"_s,
        u"ธนพล"_s,   u"ภานุวัฒน์"_s, u"วิทยา"_s,    u"สมหมาย"_s,   u"สุวิทย์"_s,   u"เอกชัย"_s,  u"กฤษดา"_s,  u"ชนินทร์"_s,
        u"ณรงค์"_s,   u"ทรงศักดิ์"_s, u"นิรันดร์"_s,   u"ปกรณ์"_s,
    };
    return names;
}

const QStringList& femaleFirstNames() {
    static const QStringList names{
        u"สมหญิง"_s,    u"สุภาพร"_s,   u"วิไลวรรณ"_s, u"พรทิพย์"_s,    u"กัญญา"_s,  u"นภัสสร"_s,   u"ศิริพร"_s,   u"รัตนา"_s,
        u"อรุณี"_s,      u"จันทร์เพ็ญ"_s, u"สุนันทา"_s,   u"มาลี"_s,      u"ปราณี"_s,  u"วรรณา"_s,   u"กาญจนา"_s, u"ดวงใจ"_s,
        u"ทิพวรรณ"_s,   u"นงลักษณ์"_s,  u"บุษบา"_s,    u"พิมพ์ชนก"_s,   u"เพ็ญศรี"_s, u"มยุรี"_s,     u"ยุพิน"_s,    u"รุ่งนภา"_s,
        u"ลัดดา"_s,     u"วาสนา"_s,   u"ศศิธร"_s,    u"สายสุนีย์"_s,   u"อัญชลี"_s,  u"อุไรวรรณ"_s, u"เกศินี"_s,   u"ขวัญใจ"_s,
        u"จิราพร"_s,    u"ชุติมา"_s,    u"ณัฐธิดา"_s,   u"ธิดารัตน์"_s,   u"นันทนา"_s, u"ปิยนุช"_s,    u"พัชรี"_s,    u"ภัทรา"_s,
        u"มณีรัตน์"_s,    u"รัชนี"_s,     u"วนิดา"_s,    u"ศรีสุดา"_s,    u"สุกัญญา"_s, u"สุดารัตน์"_s,  u"อมรรัตน์"_s, u"อรทัย"_s,
        u"เบญจวรรณ"_s, u"ประภาพร"_s, u"พรรณี"_s,    u"เยาวลักษณ์"_s, u"ลำดวน"_s, u"สมใจ"_s,    u"สุมาลี"_s,   u"อรพิน"_s,
        u"กมลวรรณ"_s,  u"จุฑามาศ"_s,  u"ธนพร"_s,    u"นิตยา"_s,
    };
    return names;
}

// These 40 surnames and the 60 first names for each sex make 2,400 pairs a sex, against 120
// teachers.
const QStringList& surnames() {
    static const QStringList names{
        u"ใจดี"_s,      u"รักเรียน"_s,  u"ศรีสุข"_s,      u"แก้วมณี"_s,    u"บุญมา"_s,   u"สุขสวัสดิ์"_s,    u"วงศ์ใหญ่"_s,
        u"ทองดี"_s,     u"พึ่งบุญ"_s,    u"มีสุข"_s,       u"ชัยมงคล"_s,   u"ศรีวงศ์"_s,  u"จันทร์หอม"_s,   u"เพชรรัตน์"_s,
        u"อินทร์แก้ว"_s,  u"สมบูรณ์ผล"_s, u"ประเสริฐศรี"_s, u"รุ่งเรือง"_s,   u"บุญเรือง"_s, u"ทองคำ"_s,     u"แสงทอง"_s,
        u"สุวรรณรัตน์"_s, u"พรหมมา"_s,  u"ศรีประเสริฐ"_s, u"กาญจนวงศ์"_s, u"ธนากุล"_s,  u"วิเศษสุวรรณ"_s, u"เจริญสุข"_s,
        u"อ่อนศรี"_s,    u"คำแก้ว"_s,   u"นาคสวัสดิ์"_s,   u"พันธุ์ดี"_s,     u"มั่นคง"_s,   u"ยิ้มแย้ม"_s,     u"วัฒนากุล"_s,
        u"สิทธิชัย"_s,    u"หอมจันทร์"_s, u"อุ่นเรือน"_s,    u"เกษมสุข"_s,   u"ชื่นใจ"_s,
    };
    return names;
}

// Both lists are built on the first call, whichever level it asks for. The nine basic courses come
// first, in the same order in both, and the rest carry full codes. A group's total has to fit the
// week's 5 x 10 = 50 periods.
const QList<CourseDef>& courses(bool upper) {
    // 37 periods a week in lower and 38 in upper secondary: with 40 class
    // groups in each, 3,000 lessons.
    static const QList<CourseDef> lower{
        {u"ท101"_s, u"ภาษาไทย"_s, 4, Place::Homeroom, true},
        {u"ค101"_s, u"คณิตศาสตร์"_s, 4, Place::Homeroom, true},
        {u"ว101"_s, u"วิทยาศาสตร์"_s, 4, Place::Homeroom, true},
        {u"ส101"_s, u"สังคมศึกษา"_s, 3, Place::Homeroom, true},
        {u"ส102"_s, u"ประวัติศาสตร์"_s, 1, Place::Homeroom, true},
        {u"พ101"_s, u"สุขศึกษาพลศึกษา"_s, 2, Place::Field, true},
        {u"ศ101"_s, u"ศิลปะ"_s, 3, Place::Arts, true},
        {u"ง101"_s, u"การงานอาชีพ"_s, 3, Place::Homeroom, true},
        {u"อ101"_s, u"ภาษาอังกฤษ"_s, 4, Place::Homeroom, true},
        {u"ค20201"_s, u"คณิตเพิ่มเติม 1"_s, 2, Place::Homeroom, false},
        {u"ว20201"_s, u"วิทย์เพิ่มเติม 1"_s, 2, Place::Lab, false},
        {u"อ20201"_s, u"อังกฤษสื่อสาร 1"_s, 2, Place::Homeroom, false},
        {u"ง20201"_s, u"คอมพิวเตอร์ 1"_s, 2, Place::Computer, false},
        {u"ก20901"_s, u"แนะแนว 1"_s, 1, Place::Homeroom, false},
    };
    static const QList<CourseDef> higher{
        {u"ท101"_s, u"ภาษาไทย"_s, 3, Place::Homeroom, true},
        {u"ค101"_s, u"คณิตศาสตร์"_s, 3, Place::Homeroom, true},
        {u"ว101"_s, u"วิทยาศาสตร์"_s, 2, Place::Homeroom, true},
        {u"ส101"_s, u"สังคมศึกษา"_s, 3, Place::Homeroom, true},
        {u"ส102"_s, u"ประวัติศาสตร์"_s, 1, Place::Homeroom, true},
        {u"พ101"_s, u"สุขศึกษาพลศึกษา"_s, 2, Place::Field, true},
        {u"ศ101"_s, u"ศิลปะ"_s, 2, Place::Arts, true},
        {u"ง101"_s, u"การงานอาชีพ"_s, 2, Place::Homeroom, true},
        {u"อ101"_s, u"ภาษาอังกฤษ"_s, 3, Place::Homeroom, true},
        {u"ค30201"_s, u"คณิตเพิ่มเติม 2"_s, 4, Place::Homeroom, false},
        {u"ว30201"_s, u"ฟิสิกส์ 1"_s, 3, Place::Lab, false},
        {u"ว30221"_s, u"เคมี 1"_s, 3, Place::Lab, false},
        {u"ว30241"_s, u"ชีววิทยา 1"_s, 3, Place::Lab, false},
        {u"อ30201"_s, u"อังกฤษสื่อสาร 2"_s, 2, Place::Homeroom, false},
        {u"ก30901"_s, u"แนะแนว 2"_s, 1, Place::Homeroom, false},
        {u"ง30201"_s, u"คอมพิวเตอร์ 2"_s, 1, Place::Computer, false},
    };
    return upper ? higher : lower;
}

// Puts two digits between the letter and the sequence: for grade 5, (5 - 1) % 3 + 1 = 2, so ค101
// becomes ค32101. A course with a full code comes back unchanged, whatever the grade. The grade
// must be 1 to 6, as 7 would give the digits of grade 4.
QString courseCode(const CourseDef& c, int grade) {
    if (!c.perGrade) return c.code;
    // Level digit 2 (lower) or 3 (upper), then the year within the level.
    return c.code.left(1) + QString::number(grade <= 3 ? 2 : 3) + QString::number((grade - 1) % 3 + 1) + c.code.mid(1);
}

// Gives 66 entries without a repeated code: nine basic courses in six grades make 54, then come 5
// lower and 7 upper courses with full codes.
QList<SubjectDef> subjectList() {
    QList<SubjectDef> out;
    for (int grade = 1; grade <= 6; ++grade) {
        // Years 1, 2 and 3 of a level give 1, 3 and 5. Grade 4 starts again at 1, so grades 1 and
        // 4 share the name ภาษาไทย 1, and the codes ท21101 and ท31101 tell them apart.
        const int number = ((grade - 1) % 3) * 2 + 1;  // the first term's course of the year
        for (const CourseDef& c : courses(grade > 3))
            if (c.perGrade) out << SubjectDef{courseCode(c, grade), c.name + u' ' + QString::number(number)};
    }
    // Kept outside the grade loop because a full code does not vary by grade; inside it, each
    // would be listed three times.
    for (bool upper : {false, true})
        for (const CourseDef& c : courses(upper))
            if (!c.perGrade) out << SubjectDef{c.code, c.name};
    return out;
}

// The rooms are fewer than the courses ask for. Labs are wanted for 2 + 9 = 11 periods over 40
// groups, 440 a week, while four labs offer 4 x 50 = 200, so many lab lessons have to stay in the
// home room.
const QList<SpecialRoom>& specialRooms() {
    static const QList<SpecialRoom> list{
        {u"วท.1"_s, Place::Lab},      {u"วท.2"_s, Place::Lab},      {u"วท.3"_s, Place::Lab},  {u"วท.4"_s, Place::Lab},
        {u"คอม1"_s, Place::Computer}, {u"คอม2"_s, Place::Computer}, {u"ดนตรี"_s, Place::Arts}, {u"ศิลปะ"_s, Place::Arts},
        {u"สนาม1"_s, Place::Field},   {u"สนาม2"_s, Place::Field},
    };
    return list;
}

QString editorNote() {
    return u"ลงชื่อ"_s + QString(32, u'.') + u"ผู้ช่วยฯฝ่ายวิชาการ ลงชื่อ"_s + QString(34, u'.') + u"ผู้อำนวยการ "_s;
}

}  // namespace ordavia::bench
