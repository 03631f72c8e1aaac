#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>

namespace ordavia {
class Record;
}

namespace ordavia::print {

class TeacherNames;

// The period summary of one timetable of a with-summary page: the 24
// summary rows as printed cells, six a field; for a teacher the subject
// board's lines and the others line; and the states the layout reads.
struct SummaryBlock {
    std::array<QString, 4> cells;  // p11..p14 (204 each)
    std::array<QString, 6> lines;  // s11..s15 (173 each), s16 (158)
    int state = 0;                 // 2 row 13 filled, else 1 row 1 filled, else 0
    int lastBoardLine = 0;         // 0..5
    int othersLine = 0;            // 1 when the others line is printed
};

SummaryBlock teacherSummary(const Record& teach);
// `names` gives the teacher display name of each row's characters 29-41.
SummaryBlock classSummary(const Record& stud, const TeacherNames& names);

// Writes the block into side a (p11.., s11..) or b (p21.., s21..) of a
// page row or (side a) an export row.
void putSummary(Record& row, QChar side, const SummaryBlock& block);
// dta(11), dta(13), dta(14) for side a; dta(12), dta(15), dta(16) for b.
void putSummaryDta(QHash<int, QVariant>& dta, QChar side, const SummaryBlock& block);
// The owner fields teacherSummary() (a teacher) or classSummary() (a class group) reads.
QStringList summaryFields(bool teacher);

}  // namespace ordavia::print
