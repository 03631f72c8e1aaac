/*
 * Supplies the labels and advice of the lesson move and the ready-made messages with which its
 * rules refuse. The rules pick an entry of kTargetBusy by the owner's number, so its entries must
 * stay in the order teacher, class group, room.
 */
#pragma once

#include <QString>

#include "store/message.h"

// The lesson move's texts.
namespace ordavia::arranging::movetext {

inline const QString kTitle = QStringLiteral("ย้ายคาบ จัดตารางสอน");
inline const QString kTeacherLabel = QStringLiteral("ย้ายคาบ รหัสครู");
inline const QString kHomeRoomLabel = QStringLiteral("ห้องเรียนประจำ");
inline const QString kRoomLabel = QStringLiteral("ห้อง");
inline const QString kRoomOwnerLabel = QStringLiteral("เป็นห้องเรียนของ");
inline const QString kRoomHint = QStringLiteral("เลือกห้อง หากต้องการย้ายพร้อมเปลี่ยนห้อง");
inline const QString kRoomListTooltip = QStringLiteral("เลื่อน Up,Dn,PgUp,PgDn,Home,End");
// The fourth page's key, following the pages lettered A, B and C in the rules.
inline const QString kAdviceCaption = QStringLiteral("คำแนะนำ ^D");
inline const QString kAdvice1 =
    QStringLiteral("- ฟอร์มนี้ต้องการแสดง 7 วันวันละ 14 คาบ ข้อความบางส่วนอาจถูกซ่อน แต่ข้อมูลจริงยังคงเหมือนเดิม");
inline const QString kAdvice2 = QStringLiteral("- คลิกซ้าย ช่องวัน/คาบ พื้นสีขาว เพื่อย้ายคาบ");

// Answered by the activation when the teacher's slot is free or its kind is not "7".
inline const Message kNotALesson{QStringLiteral("         ข้อมูลครู วัน/คาบที่เลือกไม่ได้เกิดจาก การจัดตารางสอน ไม่สามารถย้ายคาบได้"),
                                 QStringLiteral("ย้ายคาบไม่ได้"), Icon::Information};
// The target is not free for the teacher, the class group or the chosen room.
inline const Message kTargetBusy[3] = {
    {QStringLiteral("ข้อมูล ครู วัน/คาบ ที่จะย้ายไปไม่ว่าง ไม่สามารถย้ายคาบได้"), QStringLiteral("ย้ายคาบไม่ได้"), Icon::Information},
    {QStringLiteral("ข้อมูล นักเรียน วัน/คาบ ที่จะย้ายไปไม่ว่าง ไม่สามารถย้ายคาบได้"), QStringLiteral("ย้ายคาบไม่ได้"),
     Icon::Information},
    {QStringLiteral("ข้อมูล ห้องเรียน วัน/คาบ ที่จะย้ายไปไม่ว่าง ไม่สามารถย้ายคาบได้"), QStringLiteral("ย้ายคาบไม่ได้"),
     Icon::Information},
};
// Covers more than a changed source slot: the rules also answer it when the lesson room is gone,
// or when the class group or chosen room had no record number to begin with.
inline const Message kSourceChanged{QStringLiteral("ข้อมูลเดิม ถูกเปลี่ยนโดยผู้ใช้ท่านอื่น ไม่สามารถย้ายคาบได้"),
                                    QStringLiteral("ข้อมูลถูกเปลี่ยนแปลง"), Icon::Warning};

}  // namespace ordavia::arranging::movetext
