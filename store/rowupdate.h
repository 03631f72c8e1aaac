#pragma once

#include <QVariantMap>
#include <functional>

#include "store/database.h"

namespace ordavia {

class Table;

// What a row update is written over.
enum class RowBasis {
    // The row as stored now, re-read inside the write: the edit goes over
    // whatever another computer wrote meanwhile.
    Stored,
    // The row as the table read it: refused (Changed) when another computer
    // changed one of the table's conflict fields since.
    AsRead,
};

enum class RowUpdate {
    Written,   // the edit is stored and committed
    Changed,   // AsRead: the row was changed since it was read
    Gone,      // no current row, or the row was deleted meanwhile
    Busy,      // tried once: another connection holds the data for writing
    Declined,  // the edit chose to write nothing
};

// Sets fields of the current row; answers false to write nothing.
using RowEdit = std::function<bool(Table&)>;

// One update of the current row of `table` under one write transaction
// (waited for or tried once): the row re-read or compared, `edit` run on the
// current row, the row written and committed. Every answer but Written and
// Busy leaves the table holding the row as stored (its buffered changes
// thrown away). A write or commit that fails throws StoreError with nothing
// stored; the table then keeps its edits, and what it counts as read is
// again what the store holds. Joins a write the connection already runs, so
// several rows can be written together: the outer transaction commits.
RowUpdate updateRow(Table& table, RowBasis basis, const RowEdit& edit,
                    WriteTransaction::Mode mode = WriteTransaction::Mode::Wait);
// The common case: `values` (field to value) set over the row as stored,
// the write waited for.
RowUpdate updateRow(Table& table, const QVariantMap& values);

}  // namespace ordavia
