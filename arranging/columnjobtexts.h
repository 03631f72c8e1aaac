/*
 * Supplies the Thai wording for inserting or deleting one period column in the timetables of
 * teachers, classes and rooms. The texts that depend on the action come in an insert and a delete
 * form, so a change to one side has to be weighed for its twin. The question is put together
 * around a column number, and the explanation describes how the columns shift, so it must stay in
 * step with the job itself.
 */
#pragma once

#include <QString>

#include "arranging/arrangingtexts.h"
#include "weekgrid/gridtexts.h"

// The texts of the period-column job `fpelka2`.
namespace ordavia::arranging::columntext {

inline const QString kHeading = QStringLiteral("แทรกช่องว่าง/ลบช่องว่าง พร้อมกัน");
inline const QString kDoLabel = QStringLiteral("ดำเนินการ");
inline const QString kTogetherLabel = QStringLiteral("พร้อมกัน");
inline const QString kInsertOption = QStringLiteral("แทรกช่องว่าง");
inline const QString kDeleteOption = QStringLiteral("ลบช่องว่าง");
inline const QString kInsertAt = QStringLiteral("แทรกช่องว่างที่");
inline const QString kDeleteAt = QStringLiteral("ลบช่องว่างที่");
// The range stops at 13 although a day has 14 columns: an insert pushes column 13 into 14, so 14
// serves as the spare column.
inline const QString kColumnHint = QStringLiteral("(คีย์เลข 1 ถึง 13)");
inline const QString kColumnTooltip = QStringLiteral("คีย์เลข 1 ถึง 13");
// The key name is part of the caption, so a change of shortcut has to be made in both texts too.
inline const QString kInsertOk = QStringLiteral("ตกลง แทรกช่องว่าง F12");
inline const QString kDeleteOk = QStringLiteral("ตกลง ลบช่องว่าง F12");
inline const QString kCancel = QStringLiteral("ยกเลิก Esc");
inline const QString kWeekSettings = QStringLiteral("คลิกที่นี่เพื่อ กำหนดภาคเรียน/ปีการศึกษา/เวลา/คาบ  F5");
// The bare name, without the click prompt and the key; kExplain2 quotes the same words.
inline const QString kWeekSettingsName = QStringLiteral("กำหนดภาคเรียน/ปีการศึกษา/เวลา/คาบ");
// The viewer buttons and the help button read as on the arranging screen.
inline const QString& kShowTeacher = arrangetext::kShowTeacher;
// These are references, not copies: a new wording in arrangetext or gridtext shows here without an
// edit.
inline const QString& kShowTeacherTooltip = arrangetext::kShowTeacherTooltip;
inline const QString& kShowClass = arrangetext::kShowClass;
inline const QString& kShowClassTooltip = arrangetext::kShowClassTooltip;
inline const QString& kShowRoom = arrangetext::kShowRoom;
inline const QString& kShowRoomTooltip = arrangetext::kShowRoomTooltip;
inline const QString& kHelpTooltip = gridtext::kHelpTooltip;
// A text and not a number, because it names two alternatives joined by "or".
inline const QString kHelpPage = QStringLiteral("81 หรือ 5-4");
inline const QString kHelpTopic = QStringLiteral("แทรกช่องว่าง/ลบช่องว่าง พร้อมกัน");
inline const QString kWait = QStringLiteral("โปรดรอสักครู่ กำลังจัดกระทำกับข้อมูล");

// The question before the job: the text is cut by the column number.
inline const QString kAskInsert = QStringLiteral("ต้องการแทรกช่องที่ ");
// The spaces at the cuts keep the number apart from the words: column 5 gives "ต้องการแทรกช่องที่
// 5 ให้เป็นว่าง ".
inline const QString kAskInsertEnd = QStringLiteral(" ให้เป็นว่าง ");
inline const QString kAskInsertTitle = QStringLiteral("แทรกช่องให้เป็นว่าง");
inline const QString kAskDelete = QStringLiteral("ต้องการลบช่องว่างช่องที่ ");
inline const QString kAskDeleteEnd = QStringLiteral(" ออก");
inline const QString kAskDeleteTitle = QStringLiteral("ลบช่องว่างออก");

// Both success texts announce the week settings as the next step, so they only fit where that step
// follows.
inline const QString kInsertDone = QStringLiteral("การแทรกช่องให้เป็นว่าง ถูกต้อง ต่อไป กำหนดภาคเรียน/ปีการศึกษา/เวลา/คาบ");
inline const QString kInsertDoneTitle = QStringLiteral("การแทรกช่องเป็นว่าง ถูกต้อง");
inline const QString kDeleteDone = QStringLiteral("การลบช่องว่าง ถูกต้อง ต่อไป กำหนดภาคเรียน/ปีการศึกษา/เวลา/คาบ");
inline const QString kDeleteDoneTitle = QStringLiteral("การลบช่องว่าง ถูกต้อง");

inline const QString kBlockingListName = QStringLiteral("แสดงข้อมูลช่องที่ไม่ว่าง");

// The explanation panel: two fixed lines, then the lines of the action.
inline const QString kExplainHeading = QStringLiteral("อธิบาย");
inline const QString kExplain1 =
    QStringLiteral("1. ระบบจัดตารางสอนได้สูงสุด 7 วัน วันละ 14 ช่อง เนื่องจากแต่ละโรงเรียนใช้ช่องแตกต่างกัน จึงเรียกว่า \"ช่อง\"");
inline const QString kExplain2 = QStringLiteral(
    "2. การตั้งชื่อช่อง (คาบ ชั่วโมง พักกลางวัน ละหมาด ...) กำหนดที่ กำหนดภาคเรียน/ปีการศึกษา/เวลา/คาบ จากเมนูระบบ หรือปุ่ม F5");
// The number 3 continues the two fixed lines above; another fixed line means renumbering this text
// and kDeleteMeans.
inline const QString kInsertMeans =
    QStringLiteral("3. แทรกช่องว่าง เช่น ให้ช่องที่ 1 ว่างไว้สำหรับพบครูที่ปรึกษา หรือให้ช่องที่ 5 ว่างไว้สำหรับพักกลางวัน");
inline const QString kDeleteMeans =
    QStringLiteral("3. ลบช่องว่าง เช่น ช่องที่ 5 ว่างและตั้งชื่อว่าพักกลางวัน เมื่อลบออกแล้วจะไม่แสดงในตารางสอนอีก");
inline const QString kInsertMethod = QStringLiteral("วิธีแทรกช่องว่าง");
inline const QString kDeleteMethod = QStringLiteral("วิธีลบช่องว่าง");
// An insert needs column 14 empty, whichever column is chosen, because that is the one pushed out
// of the day. A delete needs the chosen column empty instead, because its content is dropped.
inline const QString kInsertStep1 = QStringLiteral(
    "1) ตรวจสอบช่องที่ 14 ของครู นักเรียน และห้องเรียนทุกคน/ทุกชั้น/ทุกห้อง ทำต่อได้เมื่อว่างทั้งหมด หากไม่ว่าง แจ้งว่าทำไม่ได้ "
    "และแสดงรายการที่ไม่ว่างให้พิมพ์ไปแก้ไขให้ว่างก่อน");
inline const QString kDeleteStep1 = QStringLiteral(
    "1) ตรวจสอบช่องที่จะลบของครู นักเรียน และห้องเรียนทุกคน/ทุกชั้น/ทุกห้อง ทำต่อได้เมื่อว่างทั้งหมด หากไม่ว่าง แจ้งว่าทำไม่ได้ "
    "และแสดงรายการที่ไม่ว่างให้พิมพ์ไปแก้ไขให้ว่างก่อน");
// The shift runs from the end backwards, so that no column is overwritten before it has been
// moved. Inserting at 5 moves 13 to 14, 12 to 13 and so on down to 5 to 6, which leaves 5 empty.
inline const QString kInsertStep2 =
    QStringLiteral("2) ย้ายช่องที่ 13 ไปช่องที่ 14 ช่องที่ 12 ไปช่องที่ 13 ... จนถึงช่องที่เลือก ซึ่งจะเป็นว่าง");
// Here the shift runs forwards, since each column moves into the place its predecessor has just
// left.
inline const QString kDeleteStep2 = QStringLiteral(
    "2) ลบช่องที่เลือกออก แล้วย้ายช่องถัดไปมาแทน เช่น ลบช่องที่ 5 ย้ายช่องที่ 6 ไปช่องที่ 5 ช่องที่ 7 ไปช่องที่ 6 ... จนถึงช่องที่ 14");

}  // namespace ordavia::arranging::columntext
