#pragma once

#include <QString>

#include "store/message.h"

// The slot editor's texts: captions, tooltips and every refusal.
namespace ordavia::arranging::editortext {

inline const QString kLockDoorsHeading = QStringLiteral("เลือกวิธี Lock คาบ");
inline const QString kOtherDoorsHeading = QStringLiteral("กำหนดอื่นๆ");
inline const QString kLessonHeading = QStringLiteral("กำหนดคาบ จัดตารางสอน");
inline const QString kSubjectItem = QStringLiteral("วิชา");
inline const QString kClassItem = QStringLiteral("ชั้น");
inline const QString kRoomItem = QStringLiteral("ห้อง");
inline const QString kTeacherItem = QStringLiteral("ครู");
inline const QString kStatusTooltip = QStringLiteral("ข้อมูลเดิม เกิดจาก");

inline const QString kAdd = QStringLiteral("เพิ่มคาบจัดตารางสอน 1");
// Remove, edit and move of the teacher, class and room sides, with their keys.
inline const QString kRemove[3] = {QStringLiteral("ลบ 2"), QStringLiteral("ลบ 5"), QStringLiteral("ลบ 8")};
inline const QString kEdit[3] = {QStringLiteral("แก้ไข 3"), QStringLiteral("แก้ไข 6"), QStringLiteral("แก้ไข 9")};
inline const QString kMove[3] = {QStringLiteral("ย้าย 4"), QStringLiteral("ย้าย 7"), QStringLiteral("ย้าย 0")};
inline const QChar kRemoveKey[3] = {u'2', u'5', u'8'};
inline const QChar kEditKey[3] = {u'3', u'6', u'9'};
inline const QChar kMoveKey[3] = {u'4', u'7', u'0'};
inline const QString kSearchPicture[3] = {QStringLiteral("cdplus.bmp"), QStringLiteral("cddel.bmp"),
                                          QStringLiteral("cdmulti.bmp")};
inline const QChar kSearchKey[3] = {u'+', u'-', u'*'};
inline const QString kRemoveDisabled = QStringLiteral("ลบไม่ได้ เพราะไม่ได้จัดแบบ จัดตารางสอน");
inline const QString kEditDisabled = QStringLiteral("แก้ไขไม่ได้ เพราะไม่ได้จัดแบบ จัดตารางสอน");
inline const QString kMoveDisabled = QStringLiteral("ย้ายไม่ได้ เพราะไม่ได้จัดแบบ จัดตารางสอน");

// Status-line endings after the owner's name.
inline const QString kFree = QStringLiteral(" > ว่าง");
inline const QString kLesson = QStringLiteral(" > จัดตารางสอน");

inline const Message kAddBlankSubject{QStringLiteral("รหัสวิชา ยังเป็นว่าง ไม่สามารถเพิ่มคาบได้"), QStringLiteral("ข้อมูลไม่ถูกต้อง"),
                                      Icon::Stop};
inline const Message kEditBlankSubject{QStringLiteral("รหัสวิชา ยังเป็นว่าง ไม่สามารถแก้ไขได้"), QStringLiteral("ข้อมูลไม่ถูกต้อง"),
                                       Icon::Stop};

// Deleted by another user, for teach, stud and room.
inline const Message kDeleted[3] = {
    {QStringLiteral("ไม่สามารถทำรายการได้ เพราะข้อมูล ครู ถูกลบ โดยผู้ใช้ท่านอื่น"), QStringLiteral("ข้อมูล ครู ถูกลบ"), Icon::Stop},
    {QStringLiteral("ไม่สามารถทำรายการได้ เพราะข้อมูล นักเรียน ถูกลบ โดยผู้ใช้ท่านอื่น"), QStringLiteral("ข้อมูล นักเรียน ถูกลบ"),
     Icon::Stop},
    {QStringLiteral("ไม่สามารถทำรายการได้ เพราะข้อมูล ห้องเรียน ถูกลบ โดยผู้ใช้ท่านอื่น"), QStringLiteral("ข้อมูล ห้องเรียน ถูกลบ"),
     Icon::Stop},
};

// Changed by another user: the texts name teach, stud or room.
inline const QString kRemoveChanged[3] = {
    QStringLiteral("ข้อมูลครู ถูกเปลี่ยนโดยผู้ใช้ท่านอื่น ไม่สามารถลบได้"),
    QStringLiteral("ข้อมูลนักเรียน ถูกเปลี่ยนโดยผู้ใช้ท่านอื่น ไม่สามารถลบได้"),
    QStringLiteral("ข้อมูลห้องเรียน ถูกเปลี่ยนโดยผู้ใช้ท่านอื่น ไม่สามารถลบได้"),
};
inline const QString kEditChanged[3] = {
    QStringLiteral("ข้อมูลครู ถูกเปลี่ยนโดยผู้ใช้ท่านอื่น ไม่สามารถแก้ไขได้"),
    QStringLiteral("ข้อมูลนักเรียน ถูกเปลี่ยนโดยผู้ใช้ท่านอื่น ไม่สามารถแก้ไขได้"),
    QStringLiteral("ข้อมูลห้องเรียน ถูกเปลี่ยนโดยผู้ใช้ท่านอื่น ไม่สามารถแก้ไขได้"),
};
inline const QString kRemoveChangedTitle = QStringLiteral("ลบไม่ได้");
inline const QString kEditChangedTitle = QStringLiteral("แก้ไขไม่ได้");
// An edit from the class side has titles of its own.
inline const QString kClassEditChangedTitle = QStringLiteral("แก้ไขข้อมูลไม่ได้");
inline const QString kClassEditRoomMissingTitle = QStringLiteral("ข้อมูลถูกเปลี่ยนแปลง");

inline const Message kMoveTeacherChanged{QStringLiteral("ข้อมูลครู ถูกเปลี่ยนโดยผู้ใช้ท่านอื่น ไม่สามารถย้ายคาบได้"),
                                         QStringLiteral("ย้ายคาบไม่ได้"), Icon::Warning};

// One of the three slots is no longer free. The title is this system's own.
inline const Message kAddChanged{
    QStringLiteral("ข้อมูลครู และ/หรือ นักเรียน และ/หรือ ห้องเรียน ถูกเปลี่ยนโดยผู้ใช้ท่านอื่น ไม่สามารถเพิ่มคาบได้"),
    QStringLiteral("เพิ่มคาบไม่ได้"), Icon::Warning};

}  // namespace ordavia::arranging::editortext

namespace ordavia::arranging::editortext {

// The status line of a lock that the owner's table holds: the door to its
// lock screen, with the door's key, after the owner's name. Empty for any
// other kind.
inline QString doorEnding(int side, QChar kind) {
    switch (side * 10 + kind.digitValue()) {
        case 1:
            return QStringLiteral(" > Lock คาบครู Ctrl+F2");
        case 4:
            return QStringLiteral(" > Lock คาบครู-นักเรียน Ctrl+F3");
        case 5:
            return QStringLiteral(" > Lock คาบครู-ห้องเรียน Ctrl+F4");
        case 12:
            return QStringLiteral(" > Lock คาบนักเรียน Ctrl+F5");
        case 14:
            return QStringLiteral(" > Lock คาบครู-นักเรียน Ctrl+F6");
        case 16:
            return QStringLiteral(" > Lock นักเรียน-ห้องเรียน Ctrl+F7");
        case 23:
            return QStringLiteral(" > Lock คาบห้องเรียน Ctrl+F8");
        case 25:
            return QStringLiteral(" > Lock คาบครู-ห้องเรียน Ctrl+F9");
        case 26:
            return QStringLiteral(" > Lock นักเรียน-ห้องเรียน Ctrl+F11");
        default:
            return {};
    }
}

}  // namespace ordavia::arranging::editortext
