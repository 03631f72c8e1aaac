/*
 * Supplies the Thai wording of two kinds of check screen, the period counts and the double
 * bookings, as constants shared by whoever includes it. The booking arrays run teacher, class
 * group, room and are indexed by the owner's integer value, so their entries must stay in that
 * order. Several texts are only pieces that the screens join to option texts and key names at run
 * time.
 */
#pragma once

#include <QString>

// The texts of the period-count checks and the double-booking checks.
namespace ordavia::views::checktext {

inline const QString kTeacherCaption = QStringLiteral("ตรวจสอบจำนวนคาบสอนของครู");
inline const QString kClassCaption = QStringLiteral("ตรวจสอบจำนวนคาบเรียนนักเรียน");
inline const QString kRoomCaption = QStringLiteral("ตรวจสอบจำนวนคาบการใช้ห้องเรียน");

// The class check has no constant here: its heading comes from kClassHeadings on each pass.
inline const QString kTeacherHeading = QStringLiteral("จำนวนคาบสอนของ");
inline const QString kRoomHeading = QStringLiteral("จำนวนคาบการใช้ห้องเรียน");
inline const QString kHomeRoom = QStringLiteral("ห้องเรียนประจำ");
inline const QString kRoomOwner = QStringLiteral("ห้องของ");

// Over the first three columns of the list, blanks as the users know them.
inline const QString kTeacherColumns = QStringLiteral("วิชา                  ชั้น                    รวม");
// One label spans the three columns, so these blanks alone place the words over their boxes.
inline const QString kClassColumns = QStringLiteral("วิชา                   ครู                    รวม");
inline const QString kRoomColumns = QStringLiteral("วิชา                 ครู                  รวม");

inline const QString kTotal = QStringLiteral("รวม");
// The key named in the text must match the key given to the button, F5 here and F4 below.
inline const QString kContinue = QStringLiteral("แสดงต่อ F5");
inline const QString kAgain = QStringLiteral("แสดงใหม่ F4");

// The class check's heading by the class word's number 0-4.
inline const QString kClassHeadings[5] = {
    QStringLiteral("จำนวนคาบเรียนของ ชั้น ม."), QStringLiteral("จำนวนคาบเรียนของ ชั้น ป."),
    QStringLiteral("จำนวนคาบเรียนของนักเรียน"), QStringLiteral("จำนวนคาบเรียนของ"), QStringLiteral("จำนวนคาบเรียนของ")};

// The double-booking checks, teacher, class group and room in turn; the
// hit texts and prompts keep their blanks.
inline const QString kBookingTitles[3] = {QStringLiteral("ตรวจสอบการซ้ำซ้อนครู"), QStringLiteral("ตรวจสอบการซ้ำซ้อนนักเรียน"),
                                          QStringLiteral("ตรวจสอบการซ้ำซ้อนห้องเรียน")};
inline const QString kBookingSubtitles[3] = {QStringLiteral("(ตรวจแบบ วัน-เวลาเดียวกัน ครู 2 คนใช้ห้องเรียนเดียวกัน)"),
                                             QStringLiteral("(ตรวจแบบ วัน-เวลาเดียวกัน นักเรียน 2 ชั้น ใช้ห้องเรียนเดียวกัน)"),
                                             QStringLiteral("(ตรวจแบบ วัน-เวลาเดียวกัน ห้องเรียน 2 ห้อง มีครูสอนคนเดียวกัน)")};
// Written at column 18 of the row where the wait text starts at column 26; being longer than eight
// characters, a hit text overlaps the wait text and so removes it.
inline const QString kBookingHits[3] = {QStringLiteral("ซ้ำซ้อนกัน หรือ ใช้ห้องเรียนเดียวกัน   "),
                                        QStringLiteral("ซ้ำซ้อนกัน หรือ ใช้ห้องเรียนเดียวกัน    "),
                                        QStringLiteral("ซ้ำซ้อนกัน หรือ ครูสอนคนเดียวกัน     ")};
inline const QString kBookingPrompts[3] = {QStringLiteral("กดคีย์ Enter ทำงานต่อ กดคีย์ F10 ยกเลิก"),
                                           QStringLiteral("กดคีย์ Enter  ทำงานต่อ กดคีย์ F10 ยกเลิก"),
                                           QStringLiteral("กดคีย์ Enter ทำงานต่อ กดคีย์ F10 ยกเลิก")};
inline const QString kBookingHelpPages[3] = {QStringLiteral("84 หรือ 6-3"), QStringLiteral("85 หรือ 6-4"),
                                             QStringLiteral("85 หรือ 6-4")};
inline const QString kBookingWait = QStringLiteral("โปรดรอสักครู่  กำลังตรวจสอบ");
inline const QString kBookingDayLabel = QStringLiteral("วัน");
// Joined as this piece, the trimmed period word and " F4"; the next one likewise with " F5".
inline const QString kBookingOne = QStringLiteral("ตรวจบาง");
inline const QString kBookingAll = QStringLiteral("ตรวจทุกวันทุก");
// The day name follows directly, with no blank between.
inline const QString kBookingDayPrefix = QStringLiteral("ตรวจสอบวัน");

}  // namespace ordavia::views::checktext
