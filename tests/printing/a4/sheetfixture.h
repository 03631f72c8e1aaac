#pragma once

// What the A4 sheet tests share: the small school of the arranging tests on
// this computer (its second connection stands for another), the scripted
// platform, an export folder of the test's own and the reports a press sends,
// caught with where they went; and reading the work pair's rows as stored.

#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "arrangefixture.h"
#include "printing/a4/sheetowner.h"
#include "printing/engine/report.h"
#include "printing/screens/printrun.h"
#include "store/table.h"

namespace ordavia {
class ScriptedPlatform;
}

namespace a4test {

using ordavia::Database;
using ordavia::Record;
using ordavia::Report;
using ordavia::ScriptedPlatform;
using ordavia::a4::SheetOwner;
namespace print = ordavia::print;

class SheetFixture {
public:
    SheetFixture();
    ~SheetFixture();
    SheetFixture(const SheetFixture&) = delete;
    SheetFixture& operator=(const SheetFixture&) = delete;

    ArrangeFixture& school() { return *m_school; }
    Database& other() { return m_school->other(); }
    ScriptedPlatform& platform() { return *m_platform; }
    QList<Report> reports;
    QList<print::Destination> where;

private:
    ScriptedPlatform* m_platform;
    std::unique_ptr<ArrangeFixture> m_school;
    QTemporaryDir m_exports;
};

// A row of one of this computer's tables as stored, deleted or not.
Record rowOf(const QString& table, int recno);
// Every row of a table in record order: "*" before a deleted one, then the
// trimmed heading.
QStringList allHeadings(const QString& table);
// The owner's pair holds `rows` rows of old texts ("เก่า 1", ...), marked
// deleted unless `live`.
void oldPair(const SheetOwner& owner, int rows, bool live = true);

}  // namespace a4test
