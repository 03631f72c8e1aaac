/*
 * Holds the Thai texts, picture names and help references of the timetable viewers. They are
 * inline constants, so every source that includes the header shares one object for each.
 */
#pragma once

#include <QString>

// The texts of the timetable viewers and checks, copied as the users know them.
namespace ordavia::views::viewtext {

inline const QString kTeacherTitle = QStringLiteral("แสดงตารางสอนครู");
inline const QString kClassTitle = QStringLiteral("แสดงตารางเรียนนักเรียน");
inline const QString kRoomTitle = QStringLiteral("แสดงตารางการใช้ห้องเรียน");

inline const QString kTeacherCodeLabel = QStringLiteral("แสดงรหัสครู");
inline const QString kHomeRoomLabel = QStringLiteral("ห้องเรียนประจำ");
inline const QString kRoomCodeLabel = QStringLiteral("แสดงห้องเรียน");
inline const QString kRoomOwnerLabel = QStringLiteral("ห้องของ");
inline const QString kTotalLabel = QStringLiteral("รวม");

// Each viewer takes three of these four, leaving out its own owner: the teacher's shows subject,
// class and room.
inline const QString kSubjectRow = QStringLiteral("วิชา");
inline const QString kClassRow = QStringLiteral("ชั้น");
inline const QString kTeacherRow = QStringLiteral("ครู");
inline const QString kRoomRow = QStringLiteral("ห้อง");

inline const QString kSearchPicture = QStringLiteral("cdlistf3.bmp");
inline const QString kSearchTeacher = QStringLiteral("ค้นหาครู");
inline const QString kSearchClass = QStringLiteral("ค้นหานักเรียน");
inline const QString kSearchRoom = QStringLiteral("ค้นหาห้องเรียน");

// The key is named inside the caption, so a change of key needs a change here as well.
inline const QString kCheck = QStringLiteral("เช็คคาบ F4");
inline const QString kCheckTeacher = QStringLiteral("ตรวจจำนวนคาบสอนครู");
inline const QString kCheckClass = QStringLiteral("ตรวจจำนวนคาบเรียนนักเรียน");
inline const QString kCheckRoom = QStringLiteral("ตรวจจำนวนคาบการใช้ห้อง");

inline const QString kHelpPicture = QStringLiteral("cd33.bmp");
// Help pages are texts and not numbers, because each holds two references joined by "or": 83 or
// 6-2.
inline const QString kTeacherHelpPage = QStringLiteral("83 หรือ 6-2");
inline const QString kTeacherHelpTopic = QStringLiteral("แสดง/ตรวจสอบ ตารางสอนครู");
inline const QString kClassHelpPage = QStringLiteral("84 หรือ 6-3");
inline const QString kClassHelpTopic = QStringLiteral("แสดง/ตรวจสอบ ตารางเรียนนักเรียน");
inline const QString kRoomHelpPage = QStringLiteral("84 หรือ 6-3");
inline const QString kRoomHelpTopic = QStringLiteral("แสดง/ตรวจสอบ ตารางการใช้ห้องเรียน");

// The 7 days and 14 periods named here repeat the array sizes of GridCaptions and must change with
// them.
inline const QString kAdvice =
    QStringLiteral("- ฟอร์มนี้ต้องการแสดง 7 วันวันละ 14 คาบ ข้อความบางส่วนอาจถูกซ่อน แต่ข้อมูลจริงยังคงเหมือนเดิม");
// The room viewer's note stands on the screen itself, under this heading.
inline const QString kRoomNotesCaption = QStringLiteral("บันทึกท้ายตาราง/คำแนะนำ");

}  // namespace ordavia::views::viewtext
