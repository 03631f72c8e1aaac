#include "printing/screens/framerows.h"

#include "printing/screens/printrun.h"
#include "store/database.h"
#include "store/printrows.h"
#include "store/schema.h"
#include "store/session.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::print::frame {

Database& shared() { return *session().data; }

Record firstRow(const QString& table, const QStringList& fields) {
    const TableDef& def = tableDef(table);
    QList<Record> rows;
    try {
        rows = liveRows(shared(), def, {}, fields);
    } catch (const StoreError&) {
        // A table missing from the data folder is refused as opening it is.
        if (!shared().hasTable(def.name)) Table(shared(), table);
        throw;
    }
    return rows.isEmpty() ? Record(&def) : rows.first();
}

Record optionRow() { return firstRow(u"option"_s); }

Record addressRow(const QStringList& fields) { return firstRow(u"address"_s, fields); }

}  // namespace ordavia::print::frame
