#include "store/pack.h"

#include <QSqlQuery>
#include <QVector>

#include "store/database.h"
#include "store/schema.h"
#include "store/storeerror.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia {

namespace {

QString quoted(const QString& identifier) { return u'"' + identifier + u'"'; }

const QString& recnoColumn() {
    static const QString name = QString::fromLatin1(kRecnoColumn);
    return name;
}

const TableDef* knownTable(const QString& name) {
    for (const auto& t : allTables())
        if (t.name == name) return &t;
    return nullptr;
}

int removeDeleted(Database& db, const TableDef& def) {
    QSqlQuery q = db.exec(u"DELETE FROM %1 WHERE %2 <> 0"_s.arg(quoted(def.name), QString::fromLatin1(kDeletedColumn)));
    return q.numRowsAffected();
}

// Rows take the numbers 1..n in the order of their old numbers. Going up, the
// number a row takes is always free: every lower old number has already
// moved to a number below it.
int renumber(Database& db, const TableDef& def) {
    QVector<int> recnos;
    {
        QSqlQuery q = db.exec(u"SELECT %1 FROM %2 ORDER BY %1"_s.arg(recnoColumn(), quoted(def.name)));
        while (db.nextRow(q)) recnos << q.value(0).toInt();
    }
    int moved = 0;
    for (int i = 0; i < recnos.size(); ++i) {
        if (recnos[i] == i + 1) continue;
        db.exec(u"UPDATE %1 SET %2 = ? WHERE %2 = ?"_s.arg(quoted(def.name), recnoColumn()), {i + 1, recnos[i]});
        ++moved;
    }
    return moved;
}

// Every index order of the table built afresh from the schema, so a damaged
// or missing index comes back as the schema describes it.
void rebuildIndexes(Database& db, const TableDef& def) {
    for (const auto& tag : def.tags) {
        if (tag.keys.isEmpty()) continue;  // record order: nothing to rebuild
        QStringList keys;
        for (const auto& k : tag.keys) keys << quoted(k);
        db.exec(u"DROP INDEX IF EXISTS %1"_s.arg(quoted(indexName(def, tag))));
        db.exec(u"CREATE INDEX %1 ON %2 (%3)"_s.arg(quoted(indexName(def, tag)), quoted(def.name), keys.join(u", "_s)));
    }
}

}  // namespace

ExclusiveDataUse::ExclusiveDataUse(DataFolderHold& hold) : m_hold(hold) {
    if (!m_hold.tryExclusive()) throw StoreError(StoreError::AccessDenied, u"มีผู้ใช้อื่นเปิดข้อมูลอยู่"_s);
}

ExclusiveDataUse::~ExclusiveDataUse() { m_hold.holdShared(); }

QStringList packedTables() { return {u"subj"_s, u"teach"_s, u"stud"_s, u"room"_s}; }

QStringList reindexedTables() { return packedTables() + QStringList{u"login"_s, u"getorder"_s, u"srup_subj1"_s}; }

QList<PackedTable> packAndReindex(Database& data, Database* local, DataFolderHold& hold) {
    ExclusiveDataUse alone(hold);
    QList<PackedTable> done;
    const QStringList packed = packedTables();
    {
        WriteTransaction w(data);
        for (const QString& name : reindexedTables()) {
            const TableDef* def = knownTable(name);
            if (!def || def->folder != Folder::Data) continue;
            if (packed.contains(name)) {
                PackedTable t{name, removeDeleted(data, *def), 0};
                t.renumbered = renumber(data, *def);
                done << t;
            }
            rebuildIndexes(data, *def);
        }
        w.commit();
    }
    if (local) {
        // A work table of this computer that no printout has made yet has no
        // index to rebuild.
        WriteTransaction w(*local);
        for (const QString& name : reindexedTables()) {
            const TableDef* def = knownTable(name);
            if (def && def->folder == Folder::Local && local->hasTable(name)) rebuildIndexes(*local, *def);
        }
        w.commit();
    }
    // Compacting gives the removed rows' room back to the disk. It changes
    // no row, so a refusal (a statement still open on this connection) leaves
    // a packed database that simply reuses that room later.
    try {
        data.exec(u"VACUUM"_s);
    } catch (const StoreError&) {
    }
    return done;
}

}  // namespace ordavia
