/*
 * Runs one edit of a table's current row inside a write transaction, which is taken before the row
 * is compared or re-read so that no other connection can change it in between.
 */
#include "store/rowupdate.h"

#include "store/table.h"

namespace ordavia {

RowUpdate updateRow(Table& table, RowBasis basis, const RowEdit& edit, WriteTransaction::Mode mode) {
    WriteTransaction write(table.database(), mode);
    if (!write.granted()) return RowUpdate::Busy;
    if (basis == RowBasis::AsRead && !table.unchangedSinceRead()) {
        // The row as stored now replaces what was read, so the next attempt
        // compares with it.
        const bool gone = table.eof() || table.reread();
        return gone ? RowUpdate::Gone : RowUpdate::Changed;
    }
    if (basis == RowBasis::Stored && (table.eof() || table.reread())) return RowUpdate::Gone;
    if (!edit(table)) {
        // The edit may have set fields before it declined; they are dropped so that a later write
        // does not store them.
        table.discard();
        return RowUpdate::Declined;
    }
    table.write();
    write.commit();
    return RowUpdate::Written;
}

RowUpdate updateRow(Table& table, const QVariantMap& values) {
    return updateRow(table, RowBasis::Stored, [&values](Table& t) {
        for (auto it = values.begin(); it != values.end(); ++it) t.set(it.key(), it.value());
        return true;
    });
}

}  // namespace ordavia
