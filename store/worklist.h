#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>
#include <functional>

namespace ordavia {

class Database;

// Fills a work table of this computer afresh with `rows` (field name to
// value), reusing its rows in record order: every row is marked deleted,
// then the k-th new row takes the k-th stored row (deleted or not), which
// comes back to life with the new values, and rows beyond those stored are
// appended. So the table never grows past the longest list it has held.
// Runs inside the caller's write transaction on `db`. Throws StoreError.
void refillWorkTable(Database& db, const QString& table, const QList<QVariantMap>& rows);
// The same with each row given by position: every field of the table, in
// the table's field order. For a build that writes hundreds of rows, no
// field is looked up by name.
void refillWorkTableByPosition(Database& db, const QString& table, const QList<QVariantList>& rows);
// The same with the rows made one at a time, none kept: `row(k, values)`
// puts the fields of the k-th of `count` rows into `values`, sized to the
// table's fields and holding what the row before left there.
void refillWorkTableByPosition(Database& db, const QString& table, qsizetype count,
                               const std::function<void(qsizetype k, QVariantList& values)>& row);

}  // namespace ordavia
