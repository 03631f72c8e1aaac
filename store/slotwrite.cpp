#include "store/slotwrite.h"

#include <array>
#include <map>
#include <stdexcept>

#include "store/database.h"
#include "store/schema.h"
#include "store/session.h"
#include "store/storeerror.h"
#include "store/summary.h"
#include "store/table.h"
#include "store/text.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia {

namespace {

std::function<void()>& rebuildHook() {
    static std::function<void()> hook;
    return hook;
}

Database& data() {
    Session& s = session();
    if (!s.data) throw StoreError(StoreError::DatabaseNotOpen, u"ยังไม่ได้เปิดฐานข้อมูล"_s);
    return *s.data;
}

QString quoted(const QString& name) { return u'"' + name + u'"'; }

// The order a partner is looked up in: its work area's, as a search by code
// on the screen finds it.
QString orderKeys(Owner owner) {
    const TableDef& def = tableDef(ownerTable(owner));
    static const QString standard[3] = {u"teachnd"_s, u"studnd"_s, u"roomnd"_s};
    const QString table = ownerTable(owner);
    const QString order = isOpen(table) ? area(table).order() : standard[int(owner)];
    QStringList keys;
    if (const IndexTag* tag = def.tag(order))
        for (const auto& k : tag->keys) keys << quoted(k);
    keys << QString::fromLatin1(kRecnoColumn);
    return keys.join(u", "_s);
}

bool hasSummaries(Owner owner) { return owner != Owner::Room; }

// An owner's 98 slot fields in day-major order, made once.
const QStringList& slotNames(Owner owner) {
    static const std::array<QStringList, 3> names{slotFieldNames(tableLetter(Owner::Teacher)),
                                                  slotFieldNames(tableLetter(Owner::Class)),
                                                  slotFieldNames(tableLetter(Owner::Room))};
    return names[int(owner)];
}

// A work area standing on a written row shows what is stored now.
void takeStored(Owner owner, int recno, const QList<std::pair<QString, QString>>& written) {
    const QString table = ownerTable(owner);
    if (isOpen(table)) area(table).takeStored(recno, written);
}

bool isSpaces(QByteArrayView bytes) {
    for (char c : bytes)
        if (c != ' ') return false;
    return true;
}

// The owner tables' stamps as a slot write's re-reads and writes see them.
using TableStamps = std::array<DataStamp, 3>;

TableStamps stampsOf(Database& db) {
    TableStamps stamps;
    for (Owner o : {Owner::Teacher, Owner::Class, Owner::Room}) stamps[int(o)] = db.dataStamp({ownerTable(o)});
    return stamps;
}

}  // namespace

// The rows slot writes re-read, kept with the connection: a re-read's answer
// stays while its table stands still (the table's data stamp), so that the
// next write of the same owners compares against it without reading again.
// A slot write puts the rows it writes into what is kept; a rolled back write
// drops everything kept with the connection.
struct SlotWrite::Kept {
    struct Answer {
        Owner owner = Owner::Teacher;
        DataStamp stamp;
        std::shared_ptr<const Layout> layout;
        bool found = false;
        int recno = 0;
        QStringList values;
    };
    QHash<QString, Answer> answers;  // by statement and bound values
    std::array<DataStamp, 3> now;    // the owner tables' stamps at the check being made

    static std::shared_ptr<Kept> of(Database& db) {
        std::shared_ptr<void>& kept = db.kept("slot write rows");
        if (!kept) kept = std::make_shared<Kept>();
        return std::static_pointer_cast<Kept>(kept);
    }
};

namespace {

// A slot field's place 1..98 among its owner's slots, less one.
int slotIndexOf(Owner owner, const QString& field) {
    static const std::array<QHash<QString, int>, 3> places = [] {
        std::array<QHash<QString, int>, 3> p;
        for (Owner o : {Owner::Teacher, Owner::Class, Owner::Room})
            for (int i = 0; i < kSlotCount; ++i) p[int(o)].insert(slotNames(o)[i], i);
        return p;
    }();
    return places[int(owner)].value(field, -1);
}

}  // namespace

SlotWrite::SlotWrite(QChar kind) : m_kind(kind) {}

int SlotWrite::row(Owner owner, int recno) {
    Row r;
    r.owner = owner;
    r.recno = recno;
    m_rows << r;
    m_steps << Step{int(m_rows.size() - 1), {}, {}};
    return int(m_rows.size() - 1);
}

int SlotWrite::rowByCode(Owner owner, const QString& code) {
    Row r;
    r.owner = owner;
    r.code = code;
    r.byCode = true;
    m_rows << r;
    m_steps << Step{int(m_rows.size() - 1), {}, {}};
    return int(m_rows.size() - 1);
}

void SlotWrite::read(int row, const QString& field) { m_rows[row].reads << field; }

void SlotWrite::expect(int row, const QString& dayPeriod, const QString& text) {
    m_steps << Step{row, tableLetter(m_rows[row].owner) + dayPeriod, fit(text, kSlotWidth)};
}

void SlotWrite::put(int row, const QString& dayPeriod, const QString& text) {
    if (!kindStandsIn(m_kind, m_rows[row].owner))
        throw std::logic_error("a slot write puts a text into a table its kind does not stand in");
    m_puts << Put{row, tableLetter(m_rows[row].owner) + dayPeriod, fit(text, kSlotWidth)};
}

const QString* SlotWrite::Row::value(const QString& field) const {
    if (!layout) return nullptr;
    const auto it = layout->index.constFind(field);
    return it == layout->index.cend() ? nullptr : &values[*it];
}

// What a row's re-read takes: the fields asked for and the slots compared or
// put; for a teacher or class group the write may touch, all its slots and
// its summaries, which the rebuild needs. The same re-read always has the
// same layout, made once.
std::shared_ptr<const SlotWrite::Layout> SlotWrite::layoutOf(int row) const {
    const Row& r = m_rows[row];
    const bool whole = hasSummaries(r.owner) && kindStandsIn(m_kind, r.owner);
    QStringList extra = r.reads;
    if (!whole) {
        for (const Step& s : m_steps)
            if (s.row == row && !s.field.isEmpty()) extra << s.field;
        for (const Put& p : m_puts)
            if (p.row == row) extra << p.field;
    }
    const QString order = r.byCode ? orderKeys(r.owner) : QString();
    const QString key = QString(tableLetter(r.owner)) + (whole ? u'w' : u'-') + order + u'|' + extra.join(u',');
    static QHash<QString, std::shared_ptr<const Layout>> made;
    if (auto it = made.constFind(key); it != made.cend()) return *it;

    auto layout = std::make_shared<Layout>();
    QStringList& columns = layout->columns;
    columns = extra;
    if (whole) {
        columns << slotNames(r.owner);
        columns << summaryFields(r.owner);
    }
    columns.removeDuplicates();
    const TableDef& def = tableDef(ownerTable(r.owner));
    QStringList select{QString::fromLatin1(kRecnoColumn), QString::fromLatin1(kDeletedColumn)};
    for (qsizetype i = 0; i < columns.size(); ++i) {
        layout->index.insert(columns[i], int(i));
        layout->widths << def.field(columns[i]).width;
        select << quoted(columns[i]);
    }
    if (whole)
        for (const QString& slot : slotNames(r.owner)) layout->slotColumns << layout->index.value(slot);
    if (r.byCode)
        // Another program may have stored the code without its padding.
        layout->statement = u"SELECT %1 FROM %2 WHERE %3 = 0 AND %4 IN (?, ?) ORDER BY %5 LIMIT 1"_s.arg(
            select.join(u", "_s), quoted(def.name), QString::fromLatin1(kDeletedColumn), quoted(ownerKeyField(r.owner)),
            order);
    else
        layout->statement = u"SELECT %1 FROM %2 WHERE %3 = ?"_s.arg(select.join(u", "_s), quoted(def.name),
                                                                    QString::fromLatin1(kRecnoColumn));
    if (made.size() > 512) made.clear();
    made.insert(key, layout);
    return layout;
}

void SlotWrite::readRow(int row) {
    Row& r = m_rows[row];
    r.found = false;
    r.values.clear();
    r.layout = layoutOf(row);
    QVariantList binds;
    if (r.byCode) {
        const Field& key = tableDef(ownerTable(r.owner)).field(ownerKeyField(r.owner));
        // A code longer than the field can never be stored, so it finds nothing.
        if (r.code.size() > key.width) return;
        binds = {fit(r.code, key.width), rtrim(r.code)};
    } else {
        if (r.recno <= 0) return;
        binds = {r.recno};
    }
    const Layout& layout = *r.layout;
    QString key = layout.statement;
    for (const QVariant& b : std::as_const(binds)) key += u'\x1f' + b.toString();
    const DataStamp stamp = m_kept->now[int(r.owner)];
    if (const auto it = m_kept->answers.constFind(key); it != m_kept->answers.cend() && it->stamp == stamp) {
        r.found = it->found;
        if (r.found) r.recno = it->recno;
        r.values = it->values;
        return;
    }
    data().scan(layout.statement, binds, [&](const RowView& v) {
        if (v.integer(1) != 0) return;  // deleted
        r.found = true;
        r.recno = int(v.integer(0));
        r.values.reserve(layout.columns.size());
        for (qsizetype i = 0; i < layout.columns.size(); ++i) {
            // Most slots and summary lines are blank: those share one text.
            if (isSpaces(v.bytes(2 + int(i))))
                r.values << blanks(layout.widths[i]);
            else
                r.values << fit(v.text(2 + int(i)), layout.widths[i]);
        }
    });
    if (m_kept->answers.size() > 256) m_kept->answers.clear();
    m_kept->answers.insert(key, {r.owner, stamp, r.layout, r.found, r.recno, r.values});
}

std::optional<SlotRefusal> SlotWrite::check() {
    if (!data().inWrite()) throw StoreError(StoreError::NotInTransaction, u"เขียนตารางสอนนอกรายการล็อก"_s);
    // Inside the write nobody else writes: reading every row first answers
    // the checks exactly as taking them one by one would.
    m_kept = Kept::of(data());
    m_kept->now = stampsOf(data());
    for (qsizetype i = 0; i < m_rows.size(); ++i) readRow(int(i));
    for (const Step& s : m_steps) {
        const Row& r = m_rows[s.row];
        if (!r.found) return SlotRefusal{s.row, r.owner, true, {}};
        if (!s.field.isEmpty() && *r.value(s.field) != s.text)
            return SlotRefusal{s.row, r.owner, false, s.field.mid(1)};
    }
    m_checked = true;
    return std::nullopt;
}

QString SlotWrite::stored(int row, const QString& field) const {
    const QString* v = m_rows[row].value(field);
    return v ? *v : QString();
}

int SlotWrite::recno(int row) const { return m_rows[row].found ? m_rows[row].recno : 0; }

void SlotWrite::write() {
    if (!m_checked) throw std::logic_error("a slot write is written before its check has passed");
    Database& db = data();
    // One record per owner row, however many of the caller's rows found it.
    struct Target {
        Owner owner;
        int recno;
        QList<const Row*> rows;
        std::map<QString, QString> puts;

        const QString* stored(const QString& field) const {
            for (const Row* r : rows)
                if (const QString* v = r->value(field)) return v;
            return nullptr;
        }
    };
    QList<Target> records;
    auto recordOf = [&](int row) -> Target& {
        const Row& r = m_rows[row];
        for (Target& rec : records)
            if (rec.owner == r.owner && rec.recno == r.recno) {
                if (!rec.rows.contains(&r)) rec.rows << &r;
                return rec;
            }
        records << Target{r.owner, r.recno, {&r}, {}};
        return records.last();
    };
    for (qsizetype i = 0; i < m_rows.size(); ++i) recordOf(int(i));
    for (const Put& p : m_puts) recordOf(p.row).puts[p.field] = p.text;

    const bool rebuild = !rebuildHook();
    // The columns each row changes, all worked out before the first row is
    // written, so that the summaries' lookups see the data as it stood.
    struct Change {
        const Target* rec;
        std::map<int, std::pair<QString, QString>> columns;  // in the table's order
    };
    QList<Change> changes;
    for (const Target& rec : records) {
        if (rec.puts.empty()) continue;
        const TableDef& def = tableDef(ownerTable(rec.owner));
        Change change{&rec, {}};
        // The changed fields in the table's order, so that the same change
        // is always the same statement.
        auto& changed = change.columns;
        for (const auto& [field, text] : rec.puts) {
            const QString* now = rec.stored(field);
            if (!now || *now != text) changed[def.fieldIndex(field)] = {field, text};
        }
        if (rebuild && hasSummaries(rec.owner)) {
            // A row that puts into this record has read all its slots.
            Slots grid;
            for (const Row* r : rec.rows)
                if (!r->layout->slotColumns.isEmpty()) {
                    for (int i = 0; i < kSlotCount; ++i) grid[i] = r->values[r->layout->slotColumns[i]];
                    break;
                }
            for (const auto& [field, text] : rec.puts)
                if (const int i = slotIndexOf(rec.owner, field); i >= 0) grid[i] = text;
            const QStringList& fields = summaryFields(rec.owner);
            const QStringList fresh = summaryValues(db, rec.owner, grid);
            for (qsizetype k = 0; k < fields.size(); ++k)
                if (*rec.stored(fields[k]) != fresh[k]) changed[def.fieldIndex(fields[k])] = {fields[k], fresh[k]};
        }
        if (!changed.empty()) changes << std::move(change);
    }

    const DataStamp before = summaryStamp(db);
    const TableStamps tablesBefore = stampsOf(db);
    std::array<qint64, 3> rowsWritten{};
    for (const Change& change : std::as_const(changes)) {
        const Target& rec = *change.rec;
        const TableDef& def = tableDef(ownerTable(rec.owner));
        QString key = def.name;
        for (const auto& entry : change.columns) key += u',' + QString::number(entry.first);
        static QHash<QString, QString> statements;
        auto statement = statements.constFind(key);
        if (statement == statements.cend()) {
            QStringList sets;
            for (const auto& entry : change.columns) sets << quoted(entry.second.first) + u" = ?"_s;
            if (statements.size() > 512) statements.clear();
            statement =
                statements.insert(key, u"UPDATE %1 SET %2 WHERE %3 = ?"_s.arg(quoted(def.name), sets.join(u", "_s),
                                                                              QString::fromLatin1(kRecnoColumn)));
        }
        QVariantList binds;
        binds.reserve(qsizetype(change.columns.size()) + 1);
        QList<std::pair<QString, QString>> written;
        written.reserve(qsizetype(change.columns.size()));
        for (const auto& [index, value] : change.columns) {
            binds << value.second;
            written << value;
        }
        binds << rec.recno;
        db.run(*statement, binds);
        ++rowsWritten[int(rec.owner)];
        db.whenCommitted([owner = rec.owner, recno = rec.recno, written] { takeStored(owner, recno, written); });
    }
    if (!changes.isEmpty()) {
        keepLookupsAcross(db, before, changes.size());
        // The rows kept as their tables stood before these writes take what
        // was written, and stay kept while nothing else changed there.
        const TableStamps tablesAfter = stampsOf(db);
        for (Kept::Answer& answer : m_kept->answers) {
            const int t = int(answer.owner);
            if (!(answer.stamp == tablesBefore[t]) || tablesAfter[t].others != tablesBefore[t].others ||
                tablesAfter[t].own - tablesBefore[t].own != rowsWritten[t])
                continue;
            if (answer.found)
                for (const Change& change : std::as_const(changes)) {
                    if (change.rec->owner != answer.owner || change.rec->recno != answer.recno) continue;
                    for (const auto& [index, value] : change.columns)
                        if (const auto at = answer.layout->index.constFind(value.first);
                            at != answer.layout->index.cend())
                            answer.values[*at] = value.second;
                }
            answer.stamp = tablesAfter[t];
        }
    }
    if (!rebuild) rebuildHook()();
}

std::optional<SlotRefusal> SlotWrite::apply() {
    if (auto refusal = check()) return refusal;
    write();
    return std::nullopt;
}

bool inSlotWrite(const std::function<bool()>& write, const std::function<void(bool refused)>& end) {
    try {
        WriteTransaction w(data());
        const bool refused = write();
        if (end) end(refused);
        if (refused)
            w.rollback();
        else
            w.commit();
        return refused;
    } catch (...) {
        for (Owner o : {Owner::Teacher, Owner::Class, Owner::Room}) {
            if (!isOpen(ownerTable(o))) continue;
            Table& t = area(ownerTable(o));
            if (!t.eof()) t.reread();
        }
        throw;
    }
}

void setSlotWriteRebuild(std::function<void()> rebuild) { rebuildHook() = std::move(rebuild); }

}  // namespace ordavia
