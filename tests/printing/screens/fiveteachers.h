#pragma once

#include "store/database.h"
#include "store/table.h"

namespace ordavia::test {

// Two teachers beside the small school's 0101, 0401 and 0502, so that five
// can be marked: 0601 วิภา and 0702 อรุณ, in one write.
inline void addTeachers(Database& db) {
    WriteTransaction w(db);
    Table teach(db, QStringLiteral("teach"));
    teach.append(
        {{QStringLiteral("no_teach"), QStringLiteral("0601")}, {QStringLiteral("name"), QStringLiteral("วิภา")}});
    teach.write();
    teach.append(
        {{QStringLiteral("no_teach"), QStringLiteral("0702")}, {QStringLiteral("name"), QStringLiteral("อรุณ")}});
    teach.write();
    w.commit();
}

}  // namespace ordavia::test
