#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>
#include <QVector>
#include <functional>

namespace ordavia {

class Database;
struct Field;
struct TableDef;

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

// The same rows made one at a time as they are written, so that a refill
// never holds the some hundred values of every row at once: `print(k, values)`
// and `exported(k, values)` set every field of row k of that table into
// `values` (schema order, each as a record holds it: Record::normalise, or
// the field's blank), so that nothing is looked up by name while the rows
// are written. `values` is one list per table kept from row to row: it
// holds what the call for the row before left in it (empty at first), so
// that a maker may set only the fields that change.
struct PairFill {
    using Fill = std::function<void(qsizetype k, QVariantList& values)>;
    qsizetype count = 0;
    std::function<bool(qsizetype k)> deleted;
    Fill print, exported;
};
void refillPair(Database& db, const QString& printTable, const QString& exportTable, const PairFill& rows);

// Writes `values` (field to value, normalised to the fields) into row
// `recno` of `table`, deleted or not, by one prepared statement, inside the
// caller's write transaction. Throws StoreError.
void setRowFields(Database& db, const QString& table, int recno, const QVariantMap& values);

// The same write of the same fields into row after row of one table: the
// statement is made once, and each row's values (in the order of `fields`)
// are normalised to their fields and bound by position.
class FieldsWriter {
public:
    FieldsWriter(Database& db, const QString& table, const QStringList& fields);
    void write(int recno, const QVariantList& values);

private:
    Database& m_db;
    const TableDef& m_def;
    QList<const Field*> m_fields;
    QString m_statement;
    QVariantList m_binds;
};

}  // namespace ordavia
