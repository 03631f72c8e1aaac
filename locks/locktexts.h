/*
 * Gives the lock dialogs their captions, tooltips, picture names and refusal texts as inline
 * constants, so the files that include it share one object for each. Some refusals are complete
 * messages with title and icon, while others are bare texts to be joined with a title elsewhere.
 */
#pragma once

#include <QString>
#include <array>

#include "shell/platform.h"

// The texts the lock screens of all three kinds share, copied as the users
// know them; the texts of one kind stand in its descriptor (lockkind.cpp).
namespace ordavia::locks::locktext {

inline const QString kSubjectLabel = QStringLiteral("วิชา");
inline const QString kTeacherLabel = QStringLiteral("ครู");
inline const QString kClassLabel = QStringLiteral("ชั้น");
inline const QString kRoomLabel = QStringLiteral("ห้อง");
// The index is the line's place in the slot: 0 for the subject, 1 and 2 for the two parties.
// PairDialog picks a tooltip by that index, so the order must stay.
inline const std::array<QString, 3> kLineTooltips{QStringLiteral("ข้อความ 9 ตัวอักษร บรรทัดที่ 1 ในช่องวัน/คาบ"),
                                                  QStringLiteral("ข้อความ 9 ตัวอักษร บรรทัดที่ 2 ในช่องวัน/คาบ"),
                                                  QStringLiteral("ข้อความ 9 ตัวอักษร บรรทัดที่ 3 ในช่องวัน/คาบ")};
inline const QString kExistingTooltip = QStringLiteral("ข้อมูลเดิม เกิดจาก");
// PairDialog builds its own captions instead of using these three, because each of its two sides
// needs separate keys.
inline const QString kDelete = QStringLiteral("ลบ F6");
inline const QString kEdit = QStringLiteral("แก้ไข F7");
inline const QString kMove = QStringLiteral("ย้าย F2");
inline const QString kTotalLabel = QStringLiteral("รวม");
inline const QString kTeacherCodeLabel = QStringLiteral("รหัสครู");
inline const QString kHomeRoomLabel = QStringLiteral("ห้องเรียนประจำ");
inline const QString kRoomCodeLabel = QStringLiteral("ห้องเรียน");
inline const QString kRoomOwnerLabel = QStringLiteral("ห้องของ");
inline const QString kCheck = QStringLiteral("เช็คคาบ F4");
// These two are picture file names, not words shown to the user.
inline const QString kSearchPicture = QStringLiteral("cdlistf3.bmp");
inline const QString kHelpPicture = QStringLiteral("cd33.bmp");
// The 7 days and 14 periods are written into the sentence and do not follow a change of the grid.
inline const QString kFormAdvice =
    QStringLiteral("- ฟอร์มนี้ต้องการแสดง 7 วันวันละ 14 คาบ ข้อความบางส่วนอาจถูกซ่อน แต่ข้อมูลจริงยังคงเหมือนเดิม");
inline const QString kNotesCaption = QStringLiteral("บันทึกท้ายตาราง/คำแนะนำ");

// PairDialog shows the blank-subject messages and stays open, so the user can fill in the box and
// try again.
inline const Message kBlankSubjectAdd{QStringLiteral("รหัสวิชา ยังเป็นว่าง ไม่สามารถเพิ่ม Lock คาบได้"),
                                      QStringLiteral("ข้อมูลไม่ถูกต้อง"), Icon::Stop};
inline const Message kBlankSubjectEdit{QStringLiteral("รหัสวิชา ยังเป็นว่าง ไม่สามารถแก้ไข Lock คาบได้"),
                                       QStringLiteral("ข้อมูลไม่ถูกต้อง"), Icon::Stop};

// The free-line refusals differ from dialog to dialog; the eight leading
// blanks belong to the texts.
inline const QString kRealCodeTitle = QStringLiteral("ข้อมูลตรงกัน");
// The advice to type a leading blank works because only trailing blanks are padded or trimmed: "
// AB" stays different from the code "AB" at nine characters.
inline const QString kClassCodeRefusalOfTeacher = QStringLiteral(
    "        ชื่อรหัส นักเรียน ห้ามตรงกับชื่อ นักเรียน ในแฟ้มข้อมูลนักเรียน (เพื่อไม่ให้ตรงกับรหัสนักเรียน "
    "ควรคีย์อักษรว่างนำหน้าตามด้วย ชื่อรหัสนักเรียน)");
inline const QString kClassCodeRefusalOfRoom = QStringLiteral(
    "        ชื่อรหัส นักเรียน ห้ามตรงกับชื่อรหัส นักเรียนในแฟ้มข้อมูลนักเรียน (เพื่อไม่ให้ตรงกับชื่อ รหัสนักเรียน "
    "ควรคีย์อักษรว่างนำหน้าตามด้วยชื่อรหัส นักเรียน)");
inline const QString kRoomCodeRefusal = QStringLiteral(
    "        ชื่อห้องเรียน ห้ามตรงกับชื่อห้องในแฟ้มข้อมูลห้องเรียน (เพื่อไม่ให้ตรงกับชื่อห้องเรียน "
    "ควรคีย์อักษรว่างนำหน้าตามด้วย ชื่อห้องเรียน)");
inline const QString kTeacherCodeRefusal =
    QStringLiteral("รหัสครู ห้ามตรงกับรหัสครู ในแฟ้มข้อมูลครู (เพื่อไม่ให้ตรงกับรหัสครู ควรคีย์อักษรว่างนำหน้าตามด้วย รหัสครู)");

inline const QString kMoveRefusedTitle = QStringLiteral("ย้ายคาบไม่ได้");
// moveLock answers this when the target was empty but the source no longer equals the snapshot.
// Its other two refusals come from the kind's descriptor.
inline const Message kSourceChanged{QStringLiteral("ข้อมูลเดิม ถูกเปลี่ยนโดยผู้ใช้ท่านอื่น ไม่สามารถย้ายคาบได้"),
                                    QStringLiteral("ข้อมูลถูกเปลี่ยนแปลง"), Icon::Warning};

}  // namespace ordavia::locks::locktext
