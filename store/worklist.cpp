#include "store/worklist.h"

#include <QSqlQuery>
#include <QStringList>

#include "store/database.h"
#include "store/schema.h"
#include "store/table.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia {

namespace {

QString quoted(const QString& identifier) { return u'"' + identifier + u'"'; }

}  // namespace

void refillWorkTable(Database& db, const QString& table, const QList<QVariantMap>& rows) {
    const TableDef& def = tableDef(table);
    const QString recno = QString::fromLatin1(kRecnoColumn);
    const QString mark = QString::fromLatin1(kDeletedColumn);
    db.exec(u"UPDATE %1 SET %2 = 1"_s.arg(quoted(def.name), mark));
    QList<int> stored;
    db.scan(u"SELECT %1 FROM %2 ORDER BY %1"_s.arg(recno, quoted(def.name)), {},
            [&stored](const RowView& r) { stored << int(r.integer(0)); });
    QStringList sets;
    for (const Field& f : def.fields) sets << quoted(f.name) + u" = ?"_s;
    sets << mark + u" = 0"_s;
    const QString update = u"UPDATE %1 SET %2 WHERE %3 = ?"_s.arg(quoted(def.name), sets.join(u", "_s), recno);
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

}  // namespace ordavia
