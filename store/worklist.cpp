#include "store/worklist.h"

#include <QSqlQuery>
#include <QStringList>
#include <algorithm>

#include "store/database.h"
#include "store/schema.h"
#include "store/table.h"
#include "store/text.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia {

namespace {

QString quoted(const QString& identifier) { return u'"' + identifier + u'"'; }

// Marks every row of `def` deleted and answers the record numbers it holds, in order.
QList<int> markAllDeleted(Database& db, const TableDef& def) {
    const QString recno = QString::fromLatin1(kRecnoColumn);
    // Run as a kept statement: a listing page refills its table at every entry.
    db.run(u"UPDATE %1 SET %2 = 1"_s.arg(quoted(def.name), QString::fromLatin1(kDeletedColumn)), {});
    QList<int> stored;
    db.scan(u"SELECT %1 FROM %2 ORDER BY %1"_s.arg(recno, quoted(def.name)), {},
            [&stored](const RowView& r) { stored << int(r.integer(0)); });
    return stored;
}

// The statement that writes every field of one stored row and brings it back to life.
QString refillStatement(const TableDef& def) {
    QStringList sets;
    for (const Field& f : def.fields) sets << quoted(f.name) + u" = ?"_s;
    sets << QString::fromLatin1(kDeletedColumn) + u" = 0"_s;
    return u"UPDATE %1 SET %2 WHERE %3 = ?"_s.arg(quoted(def.name), sets.join(u", "_s),
                                                  QString::fromLatin1(kRecnoColumn));
}

// `v` normalised for `f` as Record::normalise() does it, in place: a text
// already of the field's width (and, where the field is typed, of its
// characters) and a whole number for a field without decimals are left as
// they are, so that a listing's rows cost no second copy of their values.
void normaliseInPlace(const Field& f, QVariant& v) {
    const int type = v.typeId();
    if (f.type == FieldType::Text && type == QMetaType::QString) {
        const QString& s = *static_cast<const QString*>(v.constData());
        if (s.size() == f.width && (f.carried || fitsWindows874(s))) return;
    } else if (f.type == FieldType::Number && f.decimals == 0 &&
               (type == QMetaType::Int || type == QMetaType::LongLong)) {
        return;
    }
    v = Record::normalise(f, v);
}

}  // namespace

void refillWorkTable(Database& db, const QString& table, const QList<QVariantMap>& rows) {
    const TableDef& def = tableDef(table);
    const QList<int> stored = markAllDeleted(db, def);
    const QString update = refillStatement(def);
    Table appender(db, def.name);
    for (qsizetype k = 0; k < rows.size(); ++k) {
        if (k >= stored.size()) {
            appender.append(rows[k]);
            continue;
        }
        // Every field is written, so nothing of the row's earlier list stays.
        Record r(&def);
        for (auto it = rows[k].begin(); it != rows[k].end(); ++it) r.set(it.key(), it.value());
        QVariantList values = r.values().toList();
        values << stored[k];
        // The statement prepared once and kept: a listing writes hundreds of rows.
        db.run(update, values);
    }
}

void refillWorkTableByPosition(Database& db, const QString& table, const QList<QVariantList>& rows) {
    refillWorkTableByPosition(db, table, rows.size(), [&rows](qsizetype k, QVariantList& values) {
        for (qsizetype i = 0; i < values.size(); ++i) values[i] = rows[k].value(i);
    });
}

void refillWorkTableByPosition(Database& db, const QString& table, qsizetype count,
                               const std::function<void(qsizetype k, QVariantList& values)>& row) {
    const TableDef& def = tableDef(table);
    const QList<int> stored = markAllDeleted(db, def);
    const QString update = refillStatement(def);
    const qsizetype fields = def.fields.size();
    // The row's fields, then the record number it goes to.
    QVariantList values(fields + 1);
    // The stored rows first, each normalised as a row set field by field is
    // and every field written; then those beyond them, appended.
    const qsizetype reused = std::min<qsizetype>(count, stored.size());
    db.runEach(update, reused, values, [&](qsizetype k) {
        values.resize(fields);
        row(k, values);
        for (qsizetype i = 0; i < fields; ++i) normaliseInPlace(def.fields[i], values[i]);
        values.append(stored[k]);
    });
    if (reused == count) return;
    Table appender(db, def.name);
    for (qsizetype k = reused; k < count; ++k) {
        values.resize(fields);
        row(k, values);
        QVariantMap byName;
        for (qsizetype i = 0; i < fields; ++i) byName.insert(def.fields[i].name, values[i]);
        appender.append(byName);
    }
}

}  // namespace ordavia
