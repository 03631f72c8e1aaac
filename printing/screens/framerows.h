#pragma once

// The rows of the school's one-row tables as a frame page reads them: every
// press and every page entry reads the option and school rows anew.

#include <QString>
#include <QStringList>

#include "store/table.h"

namespace ordavia {
class Database;
}

namespace ordavia::print::frame {

// The shared data folder of the session.
Database& shared();

// The first live row of a one-row table (blank when it has none), read with
// one statement: `fields` of it (the others blank), the whole row when none
// are named.
Record firstRow(const QString& table, const QStringList& fields = {});
Record optionRow();
Record addressRow(const QStringList& fields = {});

}  // namespace ordavia::print::frame
