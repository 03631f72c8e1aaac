/*
 * Reads and writes the store's tables by direct SQL, with table and field names checked against
 * the schema and values bound as parameters. Each statement passes over rows marked deleted.
 * Record numbers tie the work together: a search yields them, and the bulk write takes such a list
 * back.
 */
#include "store/masterstore.h"

#include <QSqlQuery>

#include "store/database.h"
#include "store/schema.h"
#include "store/storeerror.h"
#include "store/table.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia {

namespace {

QString quoted(const QString& identifier) { return u'"' + identifier + u'"'; }

}  // namespace

QVector<int> recnosWithPrefix(Database& db, const QString& table, const QString& order, const QString& field,
                              const QString& prefix) {
    const TableDef& def = tableDef(table);
    const Field& f = def.field(field);
    QStringList keys;
    if (!order.isEmpty()) {
        const IndexTag* tag = def.tag(order);
        if (!tag) throw StoreError(StoreError::NoSuchField, u"ไม่มีลำดับ %1 ในแฟ้ม %2"_s.arg(order, def.name));
        for (const auto& k : tag->keys) keys << quoted(k);
    }
    // The record number is the last sort key, so rows with equal tag keys still come out in one
    // fixed order; without a tag it is the only key.
    keys << quoted(QString::fromLatin1(kRecnoColumn));
    QString statement = u"SELECT %1 FROM %2 WHERE %3 = 0"_s.arg(QString::fromLatin1(kRecnoColumn), quoted(def.name),
                                                                QString::fromLatin1(kDeletedColumn));
    QVariantList binds;
    if (!prefix.isEmpty()) {
        // An equality test on the leading characters keeps % and _ literal: the prefix "A_" is
        // compared with the first two characters, so "A_1" passes and "AB1" does not.
        statement += u" AND substr(%1, 1, ?) = ?"_s.arg(quoted(f.name));
        binds << int(prefix.size()) << prefix;
    }
    statement += u" ORDER BY "_s + keys.join(u", "_s);
    QVector<int> out;
    db.scan(statement, binds, [&out](const RowView& v) { out << int(v.integer(0)); });
    return out;
}

void setFieldOfRows(Database& db, const QString& table, const QVector<int>& recnos, const QString& field,
                    const QString& value) {
    // Checked before the loop, so a call outside a write transaction throws even when `recnos` is
    // empty.
    if (!db.inWrite()) throw StoreError(StoreError::NotInTransaction, u"เขียนแฟ้ม %1 นอกรายการล็อก"_s.arg(table));
    const TableDef& def = tableDef(table);
    const QVariant v = Record::normalise(def.field(field), value);
    const QString statement = u"UPDATE %1 SET %2 = ? WHERE %3 = ? AND %4 = 0"_s.arg(
        quoted(def.name), quoted(field), QString::fromLatin1(kRecnoColumn), QString::fromLatin1(kDeletedColumn));
    // A number whose row is gone or marked deleted matches nothing and is passed over without an
    // error.
    for (int recno : recnos) db.run(statement, {v, recno});
}

int liveRecnoWith(Database& db, const QString& table, const QString& field, const QString& value, int exceptRecno) {
    const TableDef& def = tableDef(table);
    const Field& f = def.field(field);
    // The sought value goes through the same normalising as a written one; unpadded, it would miss
    // the padded text in the column.
    const QVariant key = Record::normalise(f, value);
    QSqlQuery q = db.exec(
        u"SELECT %1 FROM %2 WHERE %3 = 0 AND %4 = ? AND %1 <> ? ORDER BY %1 LIMIT 1"_s.arg(
            QString::fromLatin1(kRecnoColumn), quoted(def.name), QString::fromLatin1(kDeletedColumn), quoted(f.name)),
        {key, exceptRecno});
    return db.nextRow(q) ? q.value(0).toInt() : 0;
}

}  // namespace ordavia
