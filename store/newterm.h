#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace ordavia {

class Database;

// The one subject code a new term or a new start may leave: the new term's
// has no final full stop ("กก.อ"), the new start's has one ("กก.อ.").
QString newTermSubject();
QString newStartSubject();

// Empties `subj` for good and leaves one row: `code` named "กิจกรรมอิสระ",
// every other field blank. Runs inside the caller's write transaction.
void resetSubjects(Database& data, const QString& code);

// The fields a new term blanks in one table, and the total it sets to "0 "
// (empty for none).
struct TermFields {
    QString table;
    QStringList blanked;
    QString total;
};
// Those of teach, stud and room, in that order.
QList<TermFields> newTermFields();

// A new term: every slot, summary row and subject-board cell of every
// teacher, class group and room not marked deleted made blank, the totals
// "0 "; nothing else of the masters changes. Runs inside the caller's write
// transaction; throws StoreError on failure.
void clearTimetables(Database& data);

// A new start: teachers, class groups and rooms erased down to their one
// starter record each, and `hashedPassword` made the supervisor password of
// `open_kv`. Runs inside the caller's write transaction.
void writeNewStart(Database& data, const QString& hashedPassword);

}  // namespace ordavia
