#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace ordavia::bench {

// Where a course is taught: the class group's home room, or a special room
// of one kind when one is free at that period.
enum class Place { Homeroom, Lab, Computer, Field, Arts };

// A department (กลุ่มสาระ): the first two digits of its teachers' codes.
struct Department {
    QString code;  // "02"
    QString name;  // n_part of its teachers
    QChar letter;  // the first character of its subject codes
    int teachers;
};

// A course every class group of one level takes each week.
struct CourseDef {
    QString code;  // a basic course: letter and sequence, completed per grade; else the full code
    QString name;  // a basic course: the name before the course number
    int periods;
    Place place;
    bool perGrade;  // true: code is completed with level and year digits, e.g. "ค" + "21" + "101"
};

struct SubjectDef {
    QString code;
    QString name;
};

const QList<Department>& departments();
const QStringList& maleFirstNames();
const QStringList& femaleFirstNames();
const QStringList& surnames();

// The weekly courses of lower (ม.1-3) and upper (ม.4-6) secondary.
const QList<CourseDef>& courses(bool upper);
// Every subject code of the school with its name.
QList<SubjectDef> subjectList();
// The subject code of a course for a grade 1..6.
QString courseCode(const CourseDef& c, int grade);

// Class groups per grade 1..6.
inline constexpr int kClassesPerGrade[6] = {14, 13, 13, 14, 13, 13};

// Special rooms after the 80 classrooms.
struct SpecialRoom {
    QString code;
    Place place;
};
const QList<SpecialRoom>& specialRooms();

// The note editors give new records: 32 dots, then 34 dots, one trailing blank.
QString editorNote();

}  // namespace ordavia::bench
