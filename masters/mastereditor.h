#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>

#include "masters/masterdescriptor.h"
#include "masters/message.h"

namespace ordavia {
class Database;
class Table;
}  // namespace ordavia

namespace ordavia::masters {

// The master-editor pattern beneath the four editor screens. Every rule works
// on the editor's work area `t` (area(d.table)) and its current row, answers
// what it did and the messages the screen shows afterwards, and asks its
// questions through `ask` before any write begins. Writes run in one write
// transaction each (the record lock, or the file locks of teach, stud, room
// and subj, as the store maps them); a StoreError from the store rolls the
// whole of it back, re-reads the row and is thrown on to the global error
// handling. Afterwards `t` stands on Answer::recno with the stored values.

// The mode of the visit, dta(41): true edits, false only shows.
bool editMode();

// A grid cell of `field` has been left; the screen has put the typed value
// into the row's buffer (t.set). `onEntry` is the value the cell held when it
// got the focus. Plain cells are written under the record-conflict check; a
// key or unique-name cell is confirmed, tested for uniqueness, checked and
// written together with its carry into every timetable. In show mode, or with
// the value unchanged, the edit is dropped.
Answer leaveCell(const MasterDescriptor& d, Table& t, const QString& field, const QVariant& onEntry, const Ask& ask);

// Leaving the add box with `typed`: a new record with the starter values,
// unless the code is blank or held already (then the first row is current).
Answer addRecord(const MasterDescriptor& d, Table& t, const QString& typed);

// The starter values of a record added with `code` (a class group also takes
// its numbers from the last one of the list order, read from `db`).
QVariantMap starterValues(const MasterDescriptor& d, Database& db, const QString& code);

// The order number of a class group added after one numbered `last`.
double orderAfter(double last);

// Deletes the current row with its slots and their partners, after the advice
// and the three questions; keeps the last record. Subject codes: the refusal.
Answer deleteRecord(const MasterDescriptor& d, Table& t, const Ask& ask);

// Frees every slot of the current row and the partner slots, after the three
// questions, and answers the faults met and then the success message.
Answer clearPeriods(const MasterDescriptor& d, Table& t, const Ask& ask);

// The exit of the editor: for class groups in edit mode, the first one in
// list order without a level or room number becomes current and the editor
// stays open (Outcome::Incomplete); otherwise Outcome::MayClose.
Answer exitCheck(const MasterDescriptor& d, Table& t);

// The rows of the export: the records not deleted in list order, the fields
// of d.exportFields with their stored values.
QList<QVariantList> exportRows(const MasterDescriptor& d, Database& db);

// Writes one export sheet and answers the written file's path; the screen
// passes the platform's spreadsheet writer.
using SheetWriter =
    std::function<QString(const QString& base, const QStringList& fields, const QList<QVariantList>& rows)>;

// The export question, the sheet written through `write`, and the success
// message naming the real file; the first row becomes current.
Answer exportList(const MasterDescriptor& d, Table& t, const Ask& ask, const SheetWriter& write);

// The export file the messages name: <exportFolder()><base>.xlsx.
QString exportPath(const MasterDescriptor& d);
Message exportQuestion(const MasterDescriptor& d);
Message exportDoneMessage(const MasterDescriptor& d, const QString& path);

}  // namespace ordavia::masters
