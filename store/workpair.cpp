#include "store/workpair.h"

#include <algorithm>

#include <QSqlQuery>
#include <QStringList>

#include "store/database.h"
#include "store/schema.h"
#include "store/table.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia {

namespace {

QString quoted(const QString& identifier) { return u'"' + identifier + u'"'; }

// Every field of `def` from `values` (the rest blank), normalised as a record holds them.
QVariantList fieldValues(const TableDef& def, const QVariantMap& values) {
    Record r(&def);
    for (auto it = values.begin(); it != values.end(); ++it) r.set(it.key(), it.value());
    return r.values().toList();
}

// The statements that write one table's rows by record number.
struct RowWriter {
    explicit RowWriter(const TableDef& d) : def(d) {
        QStringList sets, cols, marks;
        for (const Field& f : def.fields) {
            sets << quoted(f.name) + u" = ?"_s;
            cols << quoted(f.name);
            marks << u"?"_s;
        }
        const QString recno = QString::fromLatin1(kRecnoColumn);
        const QString mark = QString::fromLatin1(kDeletedColumn);
        update = u"UPDATE %1 SET %2, %3 = ? WHERE %4 = ?"_s.arg(quoted(def.name), sets.join(u", "_s), mark, recno);
        insert = u"INSERT INTO %1 (%2, %3, %4) VALUES (%5, ?, ?)"_s.arg(quoted(def.name), cols.join(u", "_s), mark,
                                                                        recno, marks.join(u", "_s));
    }
    void write(Database& db, int recno, const QVariantList& values, bool deleted, bool exists) {
        // One list for every row: a copy of the row's own would copy its
        // some hundred values into a fresh allocation each time.
        binds.clear();
        binds.append(values);
        binds << int(deleted) << recno;
        db.run(exists ? update : insert, binds);
    }
    const TableDef& def;
    QString update, insert;
    QVariantList binds;
};

QVector<int> allRecnos(Database& db, const QString& table) {
    QVector<int> out;
    db.scan(u"SELECT %1 FROM %2 ORDER BY %1"_s.arg(QString::fromLatin1(kRecnoColumn), quoted(table)), {},
            [&out](const RowView& r) { out << int(r.integer(0)); });
    return out;
}

}  // namespace

QVector<int> recnosIncludingDeleted(Database& db, const QString& table, const QString& order) {
    const TableDef& def = tableDef(table);
    const QString recno = QString::fromLatin1(kRecnoColumn);
    QStringList keys;
    if (!order.isEmpty()) {
        const IndexTag* tag = def.tag(order);
        if (!tag) throw StoreError(StoreError::NoSuchTable, u"ไม่มีลำดับ %1 ในแฟ้ม %2"_s.arg(order, def.name));
        for (const QString& k : tag->keys) keys << quoted(def.field(k).name);
    }
    keys << recno;
    QVector<int> out;
    db.scan(u"SELECT %1 FROM %2 ORDER BY %3"_s.arg(recno, quoted(def.name), keys.join(u", "_s)), {},
            [&out](const RowView& r) { out << int(r.integer(0)); });
    return out;
}

void refillPair(Database& db, const QString& printTable, const QString& exportTable, const QList<PairRow>& rows) {
    const TableDef& print = tableDef(printTable);
    const TableDef& exported = tableDef(exportTable);
    QList<PairValues> whole;
    whole.reserve(rows.size());
    for (const PairRow& r : rows)
        whole << PairValues{fieldValues(print, r.print), fieldValues(exported, r.exported), r.deleted};
    refillPair(db, printTable, exportTable, whole);
}

void refillPair(Database& db, const QString& printTable, const QString& exportTable, const QList<PairValues>& rows) {
    RowWriter print(tableDef(printTable));
    RowWriter exported(tableDef(exportTable));
    const QString mark = QString::fromLatin1(kDeletedColumn);
    db.exec(u"UPDATE %1 SET %2 = 1"_s.arg(quoted(print.def.name), mark));
    db.exec(u"UPDATE %1 SET %2 = 1"_s.arg(quoted(exported.def.name), mark));
    const QVector<int> stored = allRecnos(db, print.def.name);
    const QVector<int> twins = allRecnos(db, exported.def.name);
    // A new pair takes a record number that neither table has used.
    int next = std::max(stored.isEmpty() ? 0 : stored.last(), twins.isEmpty() ? 0 : twins.last()) + 1;
    for (qsizetype k = 0; k < rows.size(); ++k) {
        const bool reused = k < stored.size();
        const int recno = reused ? stored[k] : next++;
        print.write(db, recno, rows[k].print, rows[k].deleted, reused);
        exported.write(db, recno, rows[k].exported, rows[k].deleted, reused && std::binary_search(twins.begin(), twins.end(), recno));
    }
}

void setRowFields(Database& db, const QString& table, int recno, const QVariantMap& values) {
    const TableDef& def = tableDef(table);
    QStringList sets;
    QVariantList binds;
    for (auto it = values.begin(); it != values.end(); ++it) {
        const Field& f = def.field(it.key());
        sets << quoted(f.name) + u" = ?"_s;
        binds << Record::normalise(f, it.value());
    }
    if (sets.isEmpty()) return;
    binds << recno;
    db.run(
        u"UPDATE %1 SET %2 WHERE %3 = ?"_s.arg(quoted(def.name), sets.join(u", "_s), QString::fromLatin1(kRecnoColumn)),
        binds);
}

}  // namespace ordavia
