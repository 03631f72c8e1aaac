#pragma once

// The owner blocks of the text-shaped period totals: the teachers' stored
// subject board (type 2), the teachers' condensed lesson rows (type 3), the
// class groups' subject lines (type 2) and the totals per subject code.

#include <QHash>
#include <QList>
#include <QString>

#include "printing/totals/listing.h"

namespace ordavia {
class Record;
}

namespace ordavia::totals {

// Type 2 of teachers: board lines (cell 1 opens a subject, cell 2 continues
// one), the others row from `A61`/`A62`, the total `sumte`.
void boardBlock(Listing& listing, const Record& teacher);

// One summary row `T1`..`T24` unpacked (`getorder`).
struct SummaryRow {
    int vitee = 9;
    QString subj, clazz, period, cuse, leval;
    QChar judbab = u' ';
    int group = 0;
    double orderstud = 0;
    int n_order = 0;
};
SummaryRow unpackSummary(const QString& row);
// The unit text: `n_period` trimmed and "/สัปดาห์", padded to 15.
QString unitText(const QString& nPeriod);
// Type 3 of teachers: the lesson rows grouped on subject, count text and level.
void condensedBlock(Listing& listing, const Record& teacher, const QString& nPeriod);

// What the class groups' type 2 looks up: subject names and teachers by code.
struct Lookups {
    QHash<QString, QString> subjectNames;  // subject code (9) -> namesubj; a key present means found
    QHash<QString, QString> teachers;      // teacher code (4) -> "no_teach  sexname surname" part
};
// "ผู้สอน  0401  นายสมศักดิ์ ใจดี": the teacher text of a subject line.
QString teacherOfLine(const Record& teacher);
QString classHeading(const Record& clazz, int prestud);
QString classDetails(const Record& clazz);
// Type 2 of class groups: subject lines of kind 7, then one others line.
void classSubjectsBlock(Listing& listing, const Record& clazz, int prestud, const Lookups& lookups);

// One arranged period of a subject: the class part and its teacher.
struct SubjectPeriod {
    QString clazz;  // slot 10-18
    QString no_teach, sex, name, surname;
};
}  // namespace ordavia::totals
// Texts only: a subject's periods are moved by their memory.
Q_DECLARE_TYPEINFO(ordavia::totals::SubjectPeriod, Q_RELOCATABLE_TYPE);
namespace ordavia::totals {
// Every live teacher's kind-7 slots of `subject`, teachers in code order,
// day 1..7, period 1..14 (`srup_subj1`).
QList<SubjectPeriod> subjectPeriods(const QList<Record>& teachers, const QString& subject);
// The same for every subject code at once, by the slots' 9-character subject part.
QHash<QString, QList<SubjectPeriod>> subjectPeriodsByCode(const QList<Record>& teachers);
// Adds one teacher's kind-7 slots to `byCode`, as subjectPeriodsByCode() does
// teacher after teacher.
void addSubjectPeriods(QHash<QString, QList<SubjectPeriod>>& byCode, const Record& teacher);
// The teacher fields those two read: the week and the teacher's name parts.
QStringList subjectPeriodFields();
// The subject fields subjectBlock() reads.
QStringList subjectBlockFields();
// The totals of one subject code; `periods` in `srupnd` order (class, teacher).
void subjectBlock(Listing& listing, const Record& subj, QList<SubjectPeriod> periods, int prestud);

}  // namespace ordavia::totals
