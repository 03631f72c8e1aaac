#include "printing/screens/framerows.h"

#include "printing/screens/printrun.h"
#include "store/database.h"
#include "store/printrows.h"
#include "store/schema.h"
#include "store/session.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::print::frame {

Database& shared() { return *session().data; }

namespace {

// The first live row of `table` as it stands now.
Record readFirstRow(const QString& table, const QStringList& fields) {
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

}  // namespace

Record firstRow(const QString& table, const QStringList& fields) {
    // Every press reads the option and school rows: the row read last is
    // answered again while no one has changed its table since.
    struct KeptRow {
        DataStamp stamp;
        Record row;
    };
    using KeptRows = QHash<QString, KeptRow>;
    std::shared_ptr<void>& kept = shared().kept("print.firstrows");
    if (!kept) kept = std::make_shared<KeptRows>();
    KeptRows& rows = *static_cast<KeptRows*>(kept.get());
    const QString key = table + u'\n' + fields.join(u'\n');
    const DataStamp now = shared().dataStamp({table});
    if (const auto k = rows.constFind(key); k != rows.cend() && k->stamp == now) return k->row;
    const Record row = readFirstRow(table, fields);
    if (now.known()) rows.insert(key, KeptRow{now, row});
    return row;
}

Record optionRow() { return firstRow(u"option"_s); }

Record addressRow(const QStringList& fields) { return firstRow(u"address"_s, fields); }

}  // namespace ordavia::print::frame
