#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>
#include <QVector>

namespace ordavia {

class Database;

// Record numbers of every row of `table` in the order of index tag `order`
// (record order when empty), rows marked deleted included: the walk of a
// copy that writes deleted owners' rows too. Throws StoreError.
QVector<int> recnosIncludingDeleted(Database& db, const QString& table, const QString& order = {});

// One row of a work pair and its twin, with the deleted mark both take.
struct PairRow {
    QVariantMap print;
    QVariantMap exported;
    bool deleted = false;
};

// Fills the pair of work tables `printTable` and `exportTable` of this
// computer afresh: every row of both is marked deleted, then the k-th row
// of `rows` takes the k-th stored row of the print table in record order
// (deleted or not) and its twin of the same record number, with all their
// fields written and the given deleted mark; rows beyond those stored are
// appended to both tables together under one record number. Rows left over
// keep their texts under the deleted mark. Runs inside the caller's write
// transaction on `db`. Throws StoreError.
void refillPair(Database& db, const QString& printTable, const QString& exportTable, const QList<PairRow>& rows);

// The same rows given whole: every field of each table in schema order,
// each already as a record holds it (Record::normalise, or the field's
// blank), so that nothing is looked up by name while the rows are written.
struct PairValues {
    QVariantList print;
    QVariantList exported;
    bool deleted = false;
};
void refillPair(Database& db, const QString& printTable, const QString& exportTable, const QList<PairValues>& rows);

// Writes `values` (field to value, normalised to the fields) into row
// `recno` of `table`, deleted or not, by one prepared statement, inside the
// caller's write transaction. Throws StoreError.
void setRowFields(Database& db, const QString& table, int recno, const QVariantMap& values);

}  // namespace ordavia
