#pragma once

#include <QHash>
#include <QString>
#include <array>
#include <functional>
#include <optional>

namespace ordavia {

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

// Rebuild the stored summaries of the current row of `teach` / `stud` in the
// work areas. They write through the caller's write transaction; the caller
// holds it and commits it with its own slot writes.
void chk_pe_te();
void chk_pe_st();

// Rebuilds every live teacher's and class group's summaries under the write
// locks of the four owner tables. A caller's transaction is joined and left
// for the caller to end. Throws StoreError when the work cannot be done.
void getsrup();

}  // namespace ordavia
