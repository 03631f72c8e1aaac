#include "store/workpair.h"

#include <algorithm>

#include <QHash>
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

// The two statements that write a whole row of `def` by record number,
// made once for each table: a pair's rows take some hundred fields.
const std::pair<QString, QString>& rowStatements(const TableDef& def) {
    static QHash<const TableDef*, std::pair<QString, QString>> made;
    auto it = made.find(&def);
    if (it == made.end()) {
        QStringList sets, cols, marks;
        for (const Field& f : def.fields) {
            sets << quoted(f.name) + u" = ?"_s;
            cols << quoted(f.name);
            marks << u"?"_s;
        }
        const QString recno = QString::fromLatin1(kRecnoColumn);
        const QString mark = QString::fromLatin1(kDeletedColumn);
        it = made.insert(
            &def, {u"UPDATE %1 SET %2, %3 = ? WHERE %4 = ?"_s.arg(quoted(def.name), sets.join(u", "_s), mark, recno),
                   u"INSERT INTO %1 (%2, %3, %4) VALUES (%5, ?, ?)"_s.arg(quoted(def.name), cols.join(u", "_s), mark,
                                                                          recno, marks.join(u", "_s))});
    }
    return *it;
}

// The statements that write one table's rows by record number.
struct RowWriter {
    explicit RowWriter(const TableDef& d)
        : def(d), update(rowStatements(d).first), insert(rowStatements(d).second) {}
    // Row `k` of `rows` written into row `recno`: the maker sets the row's
    // fields into the writer's own list, kept from row to row, then the two
    // values bound after them follow for the statement and go again.
    void write(Database& db, const PairFill::Fill& fill, qsizetype k, int recno, bool deleted, bool exists) {
        fill(k, values);
        const qsizetype fields = values.size();
        values << int(deleted) << recno;
        db.run(exists ? update : insert, values);
        values.resize(fields);
    }
    const TableDef& def;
    QString update, insert;
    QVariantList values;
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
    PairFill fill;
    fill.count = rows.size();
    fill.deleted = [&rows](qsizetype k) { return rows[k].deleted; };
    fill.print = [&](qsizetype k, QVariantList& values) { values = fieldValues(print, rows[k].print); };
    fill.exported = [&](qsizetype k, QVariantList& values) { values = fieldValues(exported, rows[k].exported); };
    refillPair(db, printTable, exportTable, fill);
}

void refillPair(Database& db, const QString& printTable, const QString& exportTable, const PairFill& rows) {
    RowWriter print(tableDef(printTable));
    RowWriter exported(tableDef(exportTable));
    const QString mark = QString::fromLatin1(kDeletedColumn);
    // Through the engine's kept statements, as the rows after them.
    db.run(u"UPDATE %1 SET %2 = 1"_s.arg(quoted(print.def.name), mark), {});
    db.run(u"UPDATE %1 SET %2 = 1"_s.arg(quoted(exported.def.name), mark), {});
    const QVector<int> stored = allRecnos(db, print.def.name);
    const QVector<int> twins = allRecnos(db, exported.def.name);
    // A new pair takes a record number that neither table has used.
    int next = std::max(stored.isEmpty() ? 0 : stored.last(), twins.isEmpty() ? 0 : twins.last()) + 1;
    QVector<int> recnos;
    recnos.reserve(rows.count);
    for (qsizetype k = 0; k < rows.count; ++k) recnos << (k < stored.size() ? stored[k] : next++);
    // One table after the other: the engine finds the statement it ran
    // last without looking its text up again.
    for (qsizetype k = 0; k < rows.count; ++k)
        print.write(db, rows.print, k, recnos[k], rows.deleted(k), k < stored.size());
    for (qsizetype k = 0; k < rows.count; ++k)
        exported.write(db, rows.exported, k, recnos[k], rows.deleted(k),
                       k < stored.size() && std::binary_search(twins.begin(), twins.end(), recnos[k]));
}

FieldsWriter::FieldsWriter(Database& db, const QString& table, const QStringList& fields)
    : m_db(db), m_def(tableDef(table)) {
    QStringList sets;
    for (const QString& name : fields) {
        const Field& f = m_def.field(name);
        m_fields << &f;
        sets << quoted(f.name) + u" = ?"_s;
    }
    if (!sets.isEmpty())
        m_statement = u"UPDATE %1 SET %2 WHERE %3 = ?"_s.arg(quoted(m_def.name), sets.join(u", "_s),
                                                            QString::fromLatin1(kRecnoColumn));
}

void FieldsWriter::write(int recno, const QVariantList& values) {
    if (m_statement.isEmpty()) return;
    m_binds.clear();
    for (qsizetype i = 0; i < m_fields.size(); ++i) m_binds << Record::normalise(*m_fields[i], values.value(i));
    m_binds << recno;
    m_db.run(m_statement, m_binds);
}

void setRowFields(Database& db, const QString& table, int recno, const QVariantMap& values) {
    FieldsWriter(db, table, values.keys()).write(recno, values.values());
}

}  // namespace ordavia
