/*
 * Holds the Thai captions, tooltips, picture names and help references that fpelka1 puts into its
 * descriptor, together with the blank choice that ArrangingState::open() writes to dta(11) to
 * dta(28). Being inline, each constant is one object shared by the files that include it, so a
 * reference to it, as fpelka1::viewer() takes, stays good.
 */
#pragma once

#include <QString>

// The arranging screen's own texts.
namespace ordavia::arranging::arrangetext {

inline const QString kCaption = QStringLiteral("จัดตารางสอน");
inline const QString kTeacherRow = QStringLiteral("ครู");
inline const QString kClassRow = QStringLiteral("ชั้น");
inline const QString kRoomRow = QStringLiteral("ห้อง");

inline const QString kTeacherCodeLabel = QStringLiteral("รหัสครู");
// Used three times in the header, before the teacher, class and room totals.
inline const QString kTotalLabel = QStringLiteral("รวม");
inline const QString kHomeRoomLabel = QStringLiteral("ห้องเรียนประจำ");
inline const QString kRoomLabel = QStringLiteral("ห้อง");
inline const QString kRoomOwnerLabel = QStringLiteral("เป็นห้องเรียนของ");

// The key number is part of the picture's name, while the key itself is set in weekScreen();
// change both together.
inline const QString kSearchTeacherPicture = QStringLiteral("cdlistf3.bmp");
inline const QString kSearchTeacherTooltip = QStringLiteral("ค้นหาครู");
inline const QString kSearchClassPicture = QStringLiteral("cdlistf4.bmp");
inline const QString kSearchClassTooltip = QStringLiteral("ค้นหานักเรียน");
inline const QString kSearchRoomPicture = QStringLiteral("cdlistf5.bmp");
inline const QString kSearchRoomTooltip = QStringLiteral("ค้นหาห้องเรียน");
// The caption spells out F6, and weekScreen() sets no separate key for this button; the other
// three work the same way.
inline const QString kShowTeacher = QStringLiteral("แสดงครู F6");
// Also passed as the viewer's name when it opens, so a new wording changes both places.
inline const QString kShowTeacherTooltip = QStringLiteral("แสดงตารางสอนครู");
inline const QString kShowClass = QStringLiteral("แสดงนักเรียน F7");
inline const QString kShowClassTooltip = QStringLiteral("แสดงตารางเรียนนักเรียน");
inline const QString kShowRoom = QStringLiteral("แสดงห้องเรียน F8");
inline const QString kShowRoomTooltip = QStringLiteral("แสดงตารางการใช้ห้องเรียน");
inline const QString kPlanner = QStringLiteral("ตรวจสอบคาบว่าง F9");
inline const QString kPlannerTooltip = QStringLiteral("เพื่อวางแผนการจัดตารางสอน");
inline const QString kHelpPicture = QStringLiteral("cd33.bmp");
// Text and not a number, because it offers two places: "78 or 5-1".
inline const QString kHelpPage = QStringLiteral("78 หรือ 5-1");
inline const QString kHelpTopic = QStringLiteral("จัดตารางสอน");

inline const QString kAdvice1 = QStringLiteral("- คลิกซ้าย  เพิ่ม-ลบ-ย้าย คาบ");
inline const QString kAdvice2 = QStringLiteral("- อักษรสีแดง หมายถึง ครูไม่ว่าง เกิดจาก จัดตารางสอน");
// Plain text that names the grid's colours: green teacher, pink class group, yellow room. It does
// not follow a change of those colours.
inline const QString kAdvice3 = QStringLiteral("- สีเขียว=ครูไม่ว่าง/สีชมพู=นักเรียนไม่ว่าง/สีเหลือง=ห้องเรียนไม่ว่าง");
inline const QString kAdvice3Tooltip = QStringLiteral("ครู/นักเรียน/ห้องเรียน 3 บรรทัดบนของฟอร์มนี้");

// The planner's empty class choice: nine blanks, "=" and a blank.
inline const QString kEmptyPlannerChoice = QStringLiteral("         = ");

}  // namespace ordavia::arranging::arrangetext
