#pragma once

#include <QString>
#include <QVector>

namespace ordavia {

class Database;

// Record numbers of the rows not deleted of `table`, in the order of index
// tag `order` (record order when empty), whose text field `field` begins with
// `prefix`, compared character for character (blanks and letter case count).
// The prefix is bound as a value, never made into a pattern. An empty prefix
// passes every row. Throws StoreError for an unknown table, tag or field.
QVector<int> recnosWithPrefix(Database& db, const QString& table, const QString& order, const QString& field,
                              const QString& prefix);

// Sets text field `field` of the rows `recnos` of `table` that are not
// deleted to `value` (padded to the field's width), by one prepared
// statement, inside the caller's write transaction. Throws StoreError.
void setFieldOfRows(Database& db, const QString& table, const QVector<int>& recnos, const QString& field,
                    const QString& value);

// The first row not deleted, other than `exceptRecno`, whose `field` holds
// `value` over the field's full width; 0 when there is none.
int liveRecnoWith(Database& db, const QString& table, const QString& field, const QString& value, int exceptRecno = 0);

}  // namespace ordavia
