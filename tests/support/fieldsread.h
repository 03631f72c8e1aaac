#pragma once

#include <QStringList>

#include "store/table.h"

namespace ordavia::test {

// A row of `def` with every field filled (texts as long as the field takes,
// numbers 7, logicals true): a routine that reads a field left blank in
// another copy prints otherwise.
Record everyFieldFilled(const TableDef& def);
// A blank row of the same table with only `fields` of `row` copied in, as a
// read of just those fields hands it on.
Record onlyFields(const Record& row, const QStringList& fields);

}  // namespace ordavia::test
