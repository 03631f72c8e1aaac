/*
 * Holds the captions, headings, tooltips and the note-conflict message that the week-grid screens
 * have in common. Screens and page views take them from here, so the same total or button reads
 * alike wherever it stands.
 */
#pragma once

#include <QString>

#include "shell/platform.h"

// The texts every week-grid screen shares, copied as the users know them.
namespace ordavia::gridtext {

inline const QString kMovingCell = QStringLiteral("คาบที่จะย้าย");

// Page captions end in the page's key letter.
inline const QString kTeacherRowsEnd = QStringLiteral("] รายชั้น ^");
inline const QString kBoardEnd = QStringLiteral("] รวมชั้น ^");
// Ends at "^" without a letter, because the letter depends on the screen: the notes page is third
// for a teacher and second for a class group.
inline const QString kNotesCaption = QStringLiteral("บันทึกท้ายตาราง/คำแนะนำ ^");

inline const QString kSubjectHeading = QStringLiteral("วิชา");
// RowsPageView puts this in its middle column on the teacher's side and kTeacherHeading on the
// class group's.
inline const QString kClassHeading = QStringLiteral("ชั้น");
inline const QString kTeacherHeading = QStringLiteral("ครู");
inline const QString kTotalHeading = QStringLiteral("รวม");
inline const QString kSummaryHeading = QStringLiteral("สรุป");
inline const QString kStudentsHeading = QStringLiteral("นักเรียน");
inline const QString kTeacherTotalHeading = QStringLiteral("ครู/รวม");
inline const QString kBoardLineTooltip = QStringLiteral("จัดแบบ จัดตารางสอน");
inline const QString kOthersLabel = QStringLiteral("อื่นๆ");
inline const QString kOthersTooltip = QStringLiteral("จัดแบบอื่นๆ ที่ไม่ใช่จัดตารางสอน");
inline const QString kTeacherTotalTooltip = QStringLiteral("จำนวนคาบรวมครู");
inline const QString kClassTotalTooltip = QStringLiteral("จำนวนคาบรวมนักเรียน");
inline const QString kRoomTotalTooltip = QStringLiteral("จำนวนคาบรวมห้องเรียน");

inline const QString kNotesHeading = QStringLiteral("บันทึกท้ายตาราง");
inline const QString kAdviceHeading = QStringLiteral("คำแนะนำเพิ่มเติม");
// The blank at the end parts the prefix from what follows it.
inline const QString kRoomLabelPrefix = QStringLiteral("ห้อง ");

inline const QString kQuickEntryLabel = QStringLiteral("วัน/คาบ");
// The short form 11 is for typing only: dayOfCode takes three digits and gives 0 for "11".
inline const QString kQuickEntryLabelTooltip =
    QStringLiteral("คีย์เลข 11 หรือ 101 แทน จันทร์ คาบ 1 ... คีย์เลข 714 แทน อาทิตย์ คาบ 14");
inline const QString kQuickEntryBoxTooltip = QStringLiteral("คีย์เลข วัน/คาบ โดยไม่ต้องนำเคอร์เซอร์มาวางที่ Text Box นี้ก็ได้");

inline const QString kHelpTooltip = QStringLiteral("วิธีใช้");
// The captions name their key, so text and key must change together.
inline const QString kExit = QStringLiteral("จบ Esc");
inline const QString kCancel = QStringLiteral("ยกเลิก Esc");

// The note save's refusal: another user changed the owner's record.
inline const Message kNoteConflict{QStringLiteral("ไม่สามารถเขียนแฟ้มข้อมูลได้ เนื่องจากข้อมูลถูกแก้ไขโดยผู้ใช้ท่านอื่น"),
                                   QStringLiteral("เขียนแฟ้มข้อมูลไม่ได้"), Icon::Stop};

}  // namespace ordavia::gridtext
