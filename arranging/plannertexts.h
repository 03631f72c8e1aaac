/*
 * Holds the planner's Thai captions, tooltips, picture names and advice as constants without
 * logic, which the planner screen puts into its boxes and its descriptor. Being inline, each is
 * one object shared by the source files that include it.
 */
#pragma once

#include <QString>

// The free-period planner's own texts.
namespace ordavia::arranging::plannertext {

inline const QString kCaption = QStringLiteral("ตรวจสอบคาบว่าง  เพื่อวางแผนจัดตารางสอน");
// The row labels repeat the wording of the header labels below but are separate constants, so
// either can change alone.
inline const QString kTeacherRow = QStringLiteral("ครู");
inline const QString kRoomRow = QStringLiteral("ห้อง");
inline const QString kTeacherLabel = QStringLiteral("ครู");
inline const QString kRoomLabel = QStringLiteral("ห้อง");
// Stands twice in the header, before the teacher's total and before the room's.
inline const QString kTotalLabel = QStringLiteral("รวม");

inline const QString kTeacherCodeTooltip = QStringLiteral("รหัสครู");
inline const QString kTeacherNameTooltip = QStringLiteral("ชื่อ-สกุล ครู");
inline const QString kRoomCodeTooltip = QStringLiteral("รหัสห้องเรียน");
inline const QString kRoomOwnerTooltip = QStringLiteral("เป็นห้องเรียนของ");
inline const QString kChoiceTooltip = QStringLiteral("คีย์รหัสนักเรียนและแทนด้วยตัวอักษรหลังเท่ากับ");
inline const QString kCountTooltip = QStringLiteral("จำนวนคาบรวมนักเรียน");

// The f3 and f4 in the picture names go with the keys F3 and F4 that weekScreen() gives the search
// buttons; change them together.
inline const QString kSearchTeacherPicture = QStringLiteral("cdlistf3.bmp");
inline const QString kSearchTeacherTooltip = QStringLiteral("ค้นหาครู");
inline const QString kSearchRoomPicture = QStringLiteral("cdlistf4.bmp");
inline const QString kSearchRoomTooltip = QStringLiteral("ค้นหาห้องเรียน");
// weekScreen() sets no key on the clear and viewer buttons, so there F5 to F8 appear through these
// captions.
inline const QString kClear = QStringLiteral("ปรับค่านักเรียนเป็นว่าง F5");
inline const QString kClearTooltip = QStringLiteral("ปรับรหัสนักเรียนเป็นว่าง");
inline const QString kShowTeacher = QStringLiteral("ครู F6");
// The three viewer tooltips also serve as the name handed to openHidden(), so a new wording
// reaches the viewer as well.
inline const QString kShowTeacherTooltip = QStringLiteral("แสดงตารางสอนครู");
inline const QString kShowClass = QStringLiteral("นักเรียน F7");
inline const QString kShowClassTooltip = QStringLiteral("แสดงตารางเรียนนักเรียน");
inline const QString kShowRoom = QStringLiteral("ห้องเรียน F8");
inline const QString kShowRoomTooltip = QStringLiteral("แสดงตารางการใช้ห้องเรียน");

inline const QString kAdviceCaption = QStringLiteral("คำแนะนำ  ^C");
inline const QString kAdviceHeading = QStringLiteral("คำอธิบาย");
// Describes the input mask in words: the class before the "=", one character of the user's choice
// after it. It has to follow any change of kChoiceMask.
inline const QString kAdvice0 = QStringLiteral(
    "ในช่อง  ที่มีเครื่องหมาย  = (เท่ากับ)  ให้คีย์  ชั้น  ด้านหน้าเครื่องหมายเท่ากับ  และคีย์อักษรแทนด้วย (ตัวอักษรอะไรก็ได้  1  ตัว)  "
    "หลังเครื่องหมายเท่ากับ  สังเกตตารางเรียนตารางสอนด้านล่าง");
// A letter means the class group is free, a missing letter that it is not.
inline const QString kAdvice1 =
    QStringLiteral("1. สำหรับนักเรียน  หากมีตัวอักษร  แสดงว่า  นักเรียนว่าง  หากไม่มีต้วอักษร  แสดงว่า  นักเรียนไม่ว่าง");
// This line and the next name the band colours: white for free, green for a busy teacher, yellow
// for a busy room. They must agree with the colours the grid draws.
inline const QString kAdvice2 = QStringLiteral("2. สำหรับครู  หากมีแถบสีขาว  แสดงว่า  ครูว่าง  หากมีแถบสีเขียว  แสดงว่า  ครูไม่ว่าง");
inline const QString kAdvice3 =
    QStringLiteral("3. สำหรับห้องเรียน  หากมีแถบสีขาว  แสดงว่า  ห้องเรียนว่าง  หากมีแถบสีเหลือง  แสดงว่า  ห้องเรียนไม่ว่าง");
inline const QString kAdvice4 = QStringLiteral("ดังนั้น  สามารถลงคาบได้เมื่อ  ช่องที่จะลงมีตัวอักษรและมีพื้นสีขาวทั้งช่อง");

}  // namespace ordavia::arranging::plannertext
