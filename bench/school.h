#pragma once

#include <QList>
#include <QString>
#include <array>
#include <cstdint>

#include "store/summary.h"

namespace ordavia {
class Database;
}

namespace ordavia::bench {

// The school's week: five days of ten periods.
inline constexpr int kDays = 5;
inline constexpr int kPeriods = 10;

struct PlannedTeacher {
    QString code, sex, presex, name, surname, part, pruksa, homeroom;
    Slots grid;
};

struct PlannedClass {
    QString code, ruse, part, nroom, pruksa, leval;
    int group = 0;
    double orderstud = 0;
    int n_order = 0;
    Slots grid;
};

struct PlannedRoom {
    QString code, nameRoom;
    Slots grid;
};

struct PlannedSubject {
    QString code, name;
};

// A whole school in memory: masters and every slot text, mirrored.
struct School {
    QList<PlannedTeacher> teachers;
    QList<PlannedClass> classes;
    QList<PlannedRoom> rooms;
    QList<PlannedSubject> subjects;
    std::array<int, 8> entries{};  // lessons and locks by kind 1..7, each counted once
};

// The same school for the same seed, on every platform: only the output of
// std::mt19937, which the standard fixes, decides. A `scale` of N makes a
// school N times as large: N campuses of the one school (seeds seed ..
// seed + N - 1), each its own teachers, class groups and rooms, their codes
// marked by campus, sharing the subject codes. Throws std::runtime_error in
// the unlikely case that a lesson finds no period free for its three
// parties, or for a scale outside 1..8.
School planSchool(std::uint32_t seed, int scale = 1);

// Replaces the teachers, class groups, rooms and subject codes of `data` by
// the school's, inside the caller's write transaction.
void writeSchool(Database& data, const School& school);

}  // namespace ordavia::bench
