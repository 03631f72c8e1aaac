#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

namespace ordavia {

class Database;
struct DataStamp;
enum class Owner;

// What a teacher's summary row carries of its lesson's class group.
struct ClassInfo {
    int group = 0;
    double orderstud = 0;
    QString leval;
    int n_order = 0;
};

using Slots = std::array<QString, 98>;
using ClassLookup = std::function<std::optional<ClassInfo>(const QString& classCode9)>;
using SubjectNameLookup = std::function<QString(const QString& subject9)>;

struct ClassSummary {
    std::array<QString, 24> rows;  // S1..S24, 41 characters each
    QString sumst;                 // 2 characters
};

struct TeacherSummary {
    std::array<QString, 24> rows;   // T1..T24, 55 characters each
    QString sumte;                  // 2 characters
    std::array<QString, 60> board;  // A11..A512, line-major
    QString a61;                    // at most 150 characters
    QString a62;                    // 2 characters
};

// The summaries of one owner's 98 grid, as pure functions of them.
ClassSummary summariseClass(const Slots& grid);
TeacherSummary summariseTeacher(const Slots& grid, const ClassLookup& classOf, const SubjectNameLookup& subjectName);

// The stored summary fields of an owner, in the order summaryValues()
// answers them: a teacher's T1..T24, sumte, A11..A512, A61, A62; a class
// group's S1..S24, sumst; none for a room.
const QStringList& summaryFields(Owner owner);
// Those fields as a rebuild stores them for an owner whose slots are `grid`;
// a teacher's lessons have their class groups and subject names read from
// `db` (live records only). Throws StoreError when a read fails.
QStringList summaryValues(Database& db, Owner owner, const Slots& grid);

// A teacher's summaries look up the class groups and subject names of its
// lessons; what they found is kept with the connection while nothing changes.
// A slot write changes no field looked up: after it has written
// `rowsWritten` rows of slots and summaries, the lookups kept as the data
// stood at `before` (summaryStamp()) are kept on, unless anything else
// changed meanwhile.
DataStamp summaryStamp(Database& db);
void keepLookupsAcross(Database& db, const DataStamp& before, qint64 rowsWritten);

// Rebuild the stored summaries of the current row of `teach` / `stud` in the
// work areas. They write through the caller's write transaction; the caller
// holds it and commits it with its own slot writes.
void chk_pe_te();
void chk_pe_st();

// Rebuilds every live teacher's and class group's summaries under the write
// locks of the four owner tables. A caller's transaction is joined and left
// for the caller to end. Throws StoreError when the work cannot be done.
// Owners whose slots, summaries, and (for teachers) class groups and
// subject names are as they were when their summaries were last found
// right are passed by: the result is always that of rebuilding every owner.
void getsrup();

}  // namespace ordavia
