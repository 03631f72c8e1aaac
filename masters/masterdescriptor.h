#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "masters/message.h"
#include "store/slot.h"

namespace ordavia::masters {

// The four master tables that share one editor pattern.
enum class Master { Teacher, Class, Room, Subject };

// How a grid cell is saved when it is left: a key cell and a unique-name cell
// are confirmed, tested for uniqueness and carried into the timetables; a
// plain cell is written under the record-conflict check alone.
enum class CellKind { Key, UniqueName, Plain };

struct MasterColumn {
    QString field;
    QString header;
    int width = 0;  // characters of a text, positions of a number
    CellKind kind = CellKind::Plain;
    QString tooltip;
};

// A button of the editor; an empty caption means the editor has no such button.
struct MasterButton {
    QString caption;
    int key = 0;  // Qt::Key, 0 for none
    QString tooltip;
};

// Everything that differs between the four editors: the table, its fields,
// the grid, the starter rule, the export and every text the screens show.
struct MasterDescriptor {
    Master master = Master::Teacher;
    QString screen;              // fedteac, fedstud, fedroom, fedsubj
    QString table;               // teach, stud, room, subj
    QString order;               // the list order: teachnd, studnd, roomnd, subjnd
    QString keyField;            // the unique code
    QString nameField;           // the unique first name of a teacher; empty elsewhere
    std::optional<Owner> owner;  // whose week grid; none for subject codes
    QList<MasterColumn> columns;
    QString exportBase;  // NAME_T, NAME_S, NAME_R, NAME_V
    QStringList exportFields;
    bool exitCheck = false;  // class groups: level and room number required at exit
    QString exitFocusField;  // the cell the exit check puts the focus in

    QString titleEdit;
    QString titleShow;
    QString listHeading;
    QString addLabel;
    QString addTooltip;
    QString notesHeading;
    QStringList notes;
    QString helpPage;
    QString helpTopic;
    QString helpTooltip;
    QString helpPicture;
    MasterButton viewer;
    MasterButton add;
    MasterButton remove;
    MasterButton clear;
    MasterButton exit;
    MasterButton exportButton;
    bool closeBox = true;

    Message askKey;     // before a code change
    Message keyTaken;   // the new code is another record's
    Message askName;    // before a first-name change (teachers)
    Message nameTaken;  // the new first name is another teacher's
    Message keyInSlot;  // the new subject code stands in a slot already
    Message addBlank;
    Message addExists;
    Message deleteAdvice;  // shown before the questions of a delete
    QList<Message> deleteQuestions;
    Message lastRecord;
    Message deleteRefused;  // subject codes are never deleted one by one
    QList<Message> clearQuestions;
    Message clearDone;
    QString exportQuestion;  // %1: the export file's path
    QString exportQuestionTitle;
    QString exportDone;  // %1: the export file's path
    QString exportDoneTitle;

    const MasterColumn* column(const QString& field) const;
};

// The descriptor of one editor. `prestud` (option.prestud) chooses the class
// word of the class-group editor's first column and add box.
MasterDescriptor masterDescriptor(Master master, int prestud = 1);

// The word by which the screens name a class group, chosen by option.prestud:
// 0 "ชั้น ม.", 1 "ชั้น ป.", 2 "นักเรียน", 3 "นิสิต", 4 "นักศึกษา"; any other
// value takes the word of `otherwise`.
QString classWord(int prestud, int otherwise);
// The class-group editor's: any other value gives that of 1.
QString editorClassWord(int prestud);

// The end-of-timetable note of a teacher, class group or room added by an
// editor (110 characters; it differs from the new-start note by one dot).
QString editorNote();

// Texts shared by the four editors.
Message conflictMessage();         // another user changed or deleted the row
Message incompleteClassMessage();  // the class-group exit check
// "โปรแกรมผิดพลาด" with the owner and day-period of a faulty slot.
Message faultySlotMessage(Owner owner, const QString& code, int slotIndex);

}  // namespace ordavia::masters
