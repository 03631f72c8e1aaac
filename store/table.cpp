#include "store/table.h"

#include <QHash>
#include <QMutex>
#include <QSqlQuery>
#include <algorithm>
#include <cmath>

#include "store/database.h"
#include "store/storeerror.h"
#include "store/text.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia {

namespace {

QString quoted(const QString& identifier) { return u'"' + identifier + u'"'; }

const QString& selectList(const TableDef& def) {
    static QHash<const TableDef*, QString> cache;
    auto it = cache.find(&def);
    if (it == cache.end()) {
        QStringList cols{quoted(QString::fromLatin1(kRecnoColumn))};
        for (const auto& f : def.fields) cols << quoted(f.name);
        cols << quoted(QString::fromLatin1(kDeletedColumn));
        it = cache.insert(&def, cols.join(u", "_s));
    }
    return *it;
}

// A text for a field that holds what users type: a character Windows-874
// cannot hold is refused, named whole (a character beyond the first 65,536
// takes two UTF-16 units).
void refuseForeign(const QString& s, const Field& f) {
    const QChar bad = firstForeignChar(s);
    if (bad.isNull()) return;
    const qsizetype at = s.indexOf(bad);
    char32_t code = bad.unicode();
    QString whole(bad);
    if (bad.isHighSurrogate() && at + 1 < s.size() && s.at(at + 1).isLowSurrogate()) {
        code = QChar::surrogateToUcs4(bad, s.at(at + 1));
        whole = s.mid(at, 2);
    }
    throw StoreError(StoreError::BadCharacter,
                     u"อักษร \"%1\" (U+%2) ใช้ในเขตข้อมูล %3 ไม่ได้ กรุณาพิมพ์เฉพาะอักษรไทยและอังกฤษ"_s.arg(
                         whole, QString::number(code, 16).toUpper().rightJustified(4, u'0'), f.name));
}

// The text a QVariant holds, without a conversion; null for anything else.
const QString* heldText(const QVariant& v) {
    return v.typeId() == QMetaType::QString ? static_cast<const QString*>(v.constData()) : nullptr;
}

// True when both hold the very same text (one shared copy): assigning one
// to the other would change nothing.
bool sameData(const QVariant& a, const QVariant& b) {
    const QString* x = heldText(a);
    const QString* y = heldText(b);
    return x && y && x->size() == y->size() && x->constData() == y->constData() && x->isNull() == y->isNull();
}

bool sameValue(const Field& f, const QVariant& a, const QVariant& b) {
    switch (f.type) {
        case FieldType::Text:
        case FieldType::Memo:
            return a.toString() == b.toString();
        case FieldType::Number:
            return std::abs(a.toDouble() - b.toDouble()) < 1e-9;
        case FieldType::Logical:
            return a.toBool() == b.toBool();
    }
    return false;
}

// A text as its field stores it: the character test where the field holds
// what users type, then padded or cut to the width (a memo kept whole).
QString storedText(const Field& f, const QString& s) {
    if (!f.carried) refuseForeign(s, f);
    return f.type == FieldType::Text && s.size() != f.width ? fit(s, f.width) : s;
}

}  // namespace

namespace {

// The blank row of `def`, made once for each of the schema's tables: a
// read of chosen fields starts from it at every call, and a table has some
// hundred fields. A description made elsewhere gets a row of its own.
Record blankRecord(const TableDef& def) {
    static const QHash<const TableDef*, Record> blanks = [] {
        QHash<const TableDef*, Record> made;
        for (const TableDef& t : allTables()) made.insert(&t, Record(&t));
        return made;
    }();
    const auto it = blanks.constFind(&def);
    return it != blanks.cend() ? *it : Record(&def);
}

}  // namespace

Record::Record(const TableDef* def) : m_def(def) {
    m_values.reserve(def->fields.size());
    for (const auto& f : def->fields) m_values << f.blank();
}

QString Record::textAt(int index) const {
    const QVariant& v = m_values.at(index);
    const QString* s = heldText(v);
    return s ? *s : v.toString();
}

bool Record::blankTextAt(int index) const {
    const QString* s = heldText(m_values.at(index));
    return s && m_def->fields.at(index).type == FieldType::Text && s->size() == m_def->fields.at(index).width &&
           (isSharedBlank(*s) || isBlank(*s));
}

QVariant Record::value(const QString& field) const {
    if (!m_def) return {};
    const int i = m_def->fieldIndex(field);
    if (i < 0) throw StoreError(StoreError::NoSuchField, u"ไม่มีเขตข้อมูล %1 ในแฟ้ม %2"_s.arg(field, m_def->name));
    return m_values.at(i);
}

QVariant Record::normalise(const Field& f, const QVariant& v) {
    switch (f.type) {
        case FieldType::Text:
        case FieldType::Memo:
            return QVariant(storedText(f, v.isNull() ? QString() : v.toString()));
        case FieldType::Number: {
            const double d = v.toDouble();
            if (f.decimals == 0) return QVariant(qlonglong(std::llround(d)));
            const double scale = std::pow(10.0, f.decimals);
            return QVariant(std::round(d * scale) / scale);
        }
        case FieldType::Logical:
            return QVariant(v.toBool());
    }
    return v;
}

void Record::set(const QString& field, const QVariant& v) {
    const int i = m_def->fieldIndex(field);
    if (i < 0) throw StoreError(StoreError::NoSuchField, u"ไม่มีเขตข้อมูล %1 ในแฟ้ม %2"_s.arg(field, m_def->name));
    setAt(i, v);
}

void Record::setAt(int index, const QVariant& v) { m_values[index] = normalise(m_def->fields.at(index), v); }

void Record::setTextAt(int index, const QString& text) {
    const Field& f = m_def->fields.at(index);
    if (!f.isText()) {
        setAt(index, text);
        return;
    }
    m_values[index] = QVariant(storedText(f, text));
}

bool Table::readRecord(Database& db, const TableDef& def, int recno, Record& out, bool includeDeleted) {
    const int deletedColumn = int(def.fields.size()) + 1;
    bool found = false;
    // Straight from the engine's kept statement: a printout reads its owners
    // one by one, a whole row each.
    db.scan(
        u"SELECT %1 FROM %2 WHERE %3 = ?"_s.arg(selectList(def), quoted(def.name), QString::fromLatin1(kRecnoColumn)),
        {recno}, [&](const RowView& v) {
            const bool deleted = v.integer(deletedColumn) != 0;
            if (found || (deleted && !includeDeleted)) return;
            found = true;
            Record r;
            r.m_def = &def;
            r.m_values.reserve(def.fields.size());
            r.setRecno(int(v.integer(0)));
            r.setDeleted(deleted);
            for (qsizetype i = 0; i < def.fields.size(); ++i) {
                const Field& f = def.fields[i];
                const int column = int(i) + 1;
                // Rows written by another program may hold NULLs, over-long or short
                // texts, even characters this program would not store: the row is
                // shown as it is (padded and cut), and only a field the user edits
                // must pass the character test.
                if (f.type == FieldType::Text)
                    r.m_values << QVariant(fit(v.text(column), f.width));
                else if (f.type == FieldType::Memo)
                    r.m_values << QVariant(v.text(column));
                else if (v.isNull(column))
                    r.m_values << Record::normalise(f, f.blank());
                else if (f.type == FieldType::Number)
                    r.m_values << Record::normalise(f, QVariant(v.real(column)));
                else  // a logical as a QVariant of the stored value converts it
                    r.m_values << QVariant(QVariant(v.text(column)).toBool());
            }
            out = std::move(r);
        });
    return found;
}

namespace {

// The columns of a read of chosen fields: the select list and where each
// field stands in the row. A press reads the same hundred fields of the same
// table at every press: the list is made once for each table and field list.
struct ReadColumns {
    const TableDef* def = nullptr;
    QStringList fields;
    QString select;  // the record number, the fields, then the deleted mark
    QList<int> at;
};

ReadColumns readColumns(const TableDef& def, const QStringList& fields) {
    static QMutex guard;
    static QList<ReadColumns> made;
    // A field list handed on from one place is the same shared list each
    // time, and compares equal without a look at its names.
    const auto same = [&](const ReadColumns& c) { return c.def == &def && c.fields == fields; };
    {
        const QMutexLocker lock(&guard);
        if (const auto it = std::find_if(made.cbegin(), made.cend(), same); it != made.cend()) return *it;
    }
    ReadColumns c{&def, fields, {}, {}};
    QStringList columns{quoted(QString::fromLatin1(kRecnoColumn))};
    for (const QString& name : fields) {
        const int i = def.fieldIndex(name);
        if (i < 0) throw StoreError(StoreError::NoSuchField, u"ไม่มีเขตข้อมูล %1 ในแฟ้ม %2"_s.arg(name, def.name));
        c.at << i;
        columns << quoted(name);
    }
    columns << quoted(QString::fromLatin1(kDeletedColumn));
    c.select = columns.join(u", "_s);
    if (isSchemaTable(def)) {
        const QMutexLocker lock(&guard);
        // The program reads a few dozen field lists; one made from names
        // built anew each time would never be found again.
        if (made.size() >= 128) made.clear();
        made << c;
    }
    return c;
}

}  // namespace

void Table::readEach(Database& db, const TableDef& def, const QString& order, const QStringList& fields,
                     const std::function<void(Record&)>& each, const QVector<int>& only, bool includeDeleted) {
    const ReadColumns read = readColumns(def, fields);
    const QList<int>& at = read.at;
    QStringList keys;
    if (const IndexTag* tag = def.tag(order))
        for (const auto& k : tag->keys) keys << quoted(k);
    keys << quoted(QString::fromLatin1(kRecnoColumn));
    // The deleted mark comes last, after the fields asked for.
    const int markColumn = int(at.size()) + 1;
    const Record r = blankRecord(def);
    Record row = r;
    QStringList where;
    if (!includeDeleted) where << QString::fromLatin1(kDeletedColumn) + u" = 0"_s;
    QVariantList values;
    if (!only.isEmpty()) {
        where << u"%1 IN (%2)"_s.arg(QString::fromLatin1(kRecnoColumn), QStringList(only.size(), u"?"_s).join(u", "_s));
        for (int recno : only) values << recno;
    }
    db.scan(
        u"SELECT %1 FROM %2%3 ORDER BY %4"_s.arg(read.select, quoted(def.name),
                                                 where.isEmpty() ? QString() : u" WHERE "_s + where.join(u" AND "_s),
                                                 keys.join(u", "_s)),
        values, [&](const RowView& v) {
            // One record serves every row: only the fields read change from
            // row to row, so a row costs no copy of the table's other blanks.
            // A row that `each` kept is shared and copied as it changes; one
            // it took away is made again.
            if (row.m_values.size() != r.m_values.size()) row = r;
            row.setRecno(int(v.integer(0)));
            row.setDeleted(v.integer(markColumn) != 0);
            for (qsizetype c = 0; c < at.size(); ++c) {
                const Field& f = def.fields[at[c]];
                const int column = int(c) + 1;
                QVariant& value = row.m_values[at[c]];
                // As readRecord() takes a stored row: shown as it is, padded and cut.
                // A blank text is the field's blank, taken from the blank row:
                // most of a week's slots are free.
                if (f.type == FieldType::Text) {
                    if (!v.blankText(column, f.width))
                        value = QVariant(fit(v.text(column), f.width));
                    else if (!sameData(value, r.m_values[at[c]]))
                        value = r.m_values[at[c]];
                } else if (f.type == FieldType::Memo)
                    value = QVariant(v.text(column));
                else if (f.type == FieldType::Logical)
                    value = v.isNull(column) ? r.m_values[at[c]] : QVariant(QVariant(v.text(column)).toBool());
                else
                    row.setAt(at[c], v.isNull(column) ? f.blank() : QVariant(v.real(column)));
            }
            each(row);
        });
}

void Table::writeFields(Database& db, const Record& row, int recno, const QStringList& fields) {
    if (!db.inWrite())
        throw StoreError(StoreError::NotInTransaction, u"เขียนแฟ้ม %1 นอกรายการล็อก"_s.arg(row.def()->name));
    QStringList sets;
    QVariantList values;
    for (const QString& name : fields) {
        sets << quoted(name) + u" = ?"_s;
        values << row.value(name);
    }
    values << recno;
    db.run(u"UPDATE %1 SET %2 WHERE %3 = ?"_s.arg(quoted(row.def()->name), sets.join(u", "_s),
                                                  QString::fromLatin1(kRecnoColumn)),
           values);
}

Table::Table(Database& db, const QString& name, const QString& order)
    : m_db(&db), m_def(&tableDef(name)), m_order(order) {
    // The current row and the row as read are set by the first move below,
    // blank when the table has no live row.
    if (!m_db->hasTable(m_def->name))
        throw StoreError(StoreError::DatabaseNotOpen, u"ไม่พบแฟ้มข้อมูล %1"_s.arg(m_def->name));
    if (!order.isEmpty() && !m_def->tag(order))
        throw StoreError(StoreError::NoSuchField, u"ไม่มีลำดับ %1 ในแฟ้ม %2"_s.arg(order, m_def->name));
    requery();
    first();
}

QString Table::orderBy() const {
    QStringList keys;
    if (const IndexTag* tag = m_def->tag(m_order))
        for (const auto& k : tag->keys) keys << quoted(k);
    keys << quoted(QString::fromLatin1(kRecnoColumn));
    return keys.join(u", "_s);
}

void Table::setOrder(const QString& tag) {
    if (!tag.isEmpty() && !m_def->tag(tag))
        throw StoreError(StoreError::NoSuchField, u"ไม่มีลำดับ %1 ในแฟ้ม %2"_s.arg(tag, m_def->name));
    m_order = tag;
    requery();
}

void Table::requery() {
    const int current = m_current.recno();
    // A deleted current row is read with the live ones, to find its place.
    const int kept = m_offOrder ? current : 0;
    QVector<int> rows;
    qsizetype keptPos = -1;
    m_db->scan(
        u"SELECT %1, %2 FROM %3 WHERE %2 = 0 OR %1 = ? ORDER BY %4"_s.arg(
            QString::fromLatin1(kRecnoColumn), QString::fromLatin1(kDeletedColumn), quoted(m_def->name), orderBy()),
        {kept}, [&](const RowView& v) {
            const int recno = int(v.integer(0));
            if (recno == kept && v.integer(1) != 0)
                keptPos = rows.size();
            else
                rows << recno;
        });
    m_rows = std::move(rows);
    if (keptPos >= 0) {
        m_pos = keptPos;
        return;
    }
    m_offOrder = false;
    const qsizetype pos = current > 0 ? m_rows.indexOf(current) : -1;
    if (pos >= 0) {
        m_pos = pos;
    } else {
        m_pos = m_rows.size();
        m_current = Record(m_def);
        m_read = m_current;
    }
}

bool Table::load(qsizetype pos, int step) {
    m_bof = false;
    m_offOrder = false;
    // A row that another user deleted since the last look is dropped when a
    // move meets it; moving on finds the next live row in the same direction.
    while (pos >= 0 && pos < m_rows.size()) {
        if (readRecord(*m_db, *m_def, m_rows[pos], m_current)) {
            m_pos = pos;
            m_read = m_current;
            return true;
        }
        m_rows.remove(pos);
        if (step == 0) break;
        if (step < 0) --pos;
    }
    m_current = Record(m_def);
    m_read = m_current;
    m_pos = m_rows.size();
    return false;
}

bool Table::first() { return load(0, 1); }

bool Table::last() { return load(m_rows.size() - 1, -1); }

bool Table::next() { return load(m_offOrder ? m_pos : eof() ? m_rows.size() : m_pos + 1, 1); }

bool Table::previous() {
    // Before the first row: stay on it, as the table store does.
    if (m_pos <= 0 || !load(m_pos - 1, -1)) {
        load(0, 1);
        m_bof = true;
        return false;
    }
    return true;
}

bool Table::go(int recno) {
    qsizetype pos = m_rows.indexOf(recno);
    if (pos < 0) {
        // A row added by another user since the last look.
        requery();
        pos = m_rows.indexOf(recno);
    }
    return load(pos < 0 ? m_rows.size() : pos, 0);
}

bool Table::goIncludingDeleted(int recno) {
    if (go(recno)) return true;
    Record row;
    if (recno <= 0 || !readRecord(*m_db, *m_def, recno, row, true)) return false;
    m_current = row;
    m_read = row;
    m_offOrder = true;
    requery();  // finds the row's place; it may have come back to life meanwhile
    return !eof();
}

bool Table::seek(const QString& key) {
    const IndexTag* tag = m_def->tag(m_order);
    if (!tag || tag->keys.isEmpty())
        throw StoreError(StoreError::NoSuchField, u"แฟ้ม %1 ไม่ได้เปิดตามลำดับที่ค้นหาได้"_s.arg(m_def->name));
    return locate(tag->keys.first(), key);
}

bool Table::locate(const QString& field, const QVariant& value) {
    const Field& f = m_def->field(field);
    QVariant key = value;
    QVariant unpadded = value;
    if (f.type == FieldType::Text) {
        // A key longer than the field can never be stored, so it finds nothing.
        const QString s = value.toString();
        if (s.size() > f.width) {
            load(m_rows.size(), 0);
            return false;
        }
        key = fit(s, f.width);
        // Another program may have stored the text without its padding.
        unpadded = rtrim(s);
    }
    QSqlQuery q = m_db->exec(u"SELECT %1 FROM %2 WHERE %3 = 0 AND %4 IN (?, ?) ORDER BY %5 LIMIT 1"_s.arg(
                                 QString::fromLatin1(kRecnoColumn), quoted(m_def->name),
                                 QString::fromLatin1(kDeletedColumn), quoted(f.name), orderBy()),
                             {key, unpadded});
    if (!m_db->nextRow(q)) {
        load(m_rows.size(), 0);
        return false;
    }
    return go(q.value(0).toInt());
}

void Table::set(const QString& field, const QVariant& v) {
    if (eof()) throw StoreError(StoreError::SqlFailure, u"ไม่มีรายการปัจจุบันในแฟ้ม %1"_s.arg(m_def->name));
    m_current.set(field, v);
}

bool Table::dirty() const {
    const auto& fields = m_def->fields;
    for (qsizetype i = 0; i < fields.size(); ++i)
        if (!sameValue(fields[i], m_current.value(int(i)), m_read.value(int(i)))) return true;
    return false;
}

void Table::discard() { reread(); }

void Table::write() {
    if (eof()) return;
    if (!m_db->inWrite()) throw StoreError(StoreError::NotInTransaction, u"เขียนแฟ้ม %1 นอกรายการล็อก"_s.arg(m_def->name));
    QStringList sets;
    QVariantList values;
    const auto& fields = m_def->fields;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (sameValue(fields[i], m_current.value(int(i)), m_read.value(int(i)))) continue;
        sets << quoted(fields[i].name) + u" = ?"_s;
        values << m_current.value(int(i));
    }
    if (sets.isEmpty()) return;
    values << m_current.recno();
    m_db->run(u"UPDATE %1 SET %2 WHERE %3 = ?"_s.arg(quoted(m_def->name), sets.join(u", "_s),
                                                     QString::fromLatin1(kRecnoColumn)),
              values);
    if (!m_beforeWrite.contains(m_current.recno())) m_beforeWrite.insert(m_current.recno(), m_read);
    m_db->touched(this, m_alive);
    m_read = m_current;
}

void Table::writeCommitted() { m_beforeWrite.clear(); }

void Table::writeRolledBack() {
    // The edits stay in the buffer, to be written again; what counts as read
    // is again what the store holds.
    auto it = m_beforeWrite.find(m_current.recno());
    if (it != m_beforeWrite.end()) m_read = *it;
    m_beforeWrite.clear();
}

bool Table::unchangedSinceRead() const {
    if (eof()) return false;
    Record stored;
    if (!readRecord(*m_db, *m_def, m_current.recno(), stored, true) || stored.deleted()) return false;
    for (const auto& name : m_def->conflictFields) {
        const int i = m_def->fieldIndex(name);
        if (!sameValue(m_def->fields[i], stored.value(i), m_read.value(i))) return false;
    }
    return true;
}

bool Table::reread() {
    const int recno = m_current.recno();
    if (recno <= 0) return false;
    Record fresh;
    if (!readRecord(*m_db, *m_def, recno, fresh, true)) {
        requery();
        return true;
    }
    m_current = fresh;
    m_read = fresh;
    return fresh.deleted();
}

void Table::takeStored(int recno, const QList<std::pair<QString, QString>>& fields) {
    if (eof() || m_current.recno() != recno) return;
    for (const auto& [field, value] : fields) {
        const int i = m_def->fieldIndex(field);
        if (i < 0) continue;
        m_current.setAt(i, value);
        m_read.setAt(i, value);
    }
}

int Table::append(const QVariantMap& values) {
    Record r(m_def);
    for (qsizetype i = 0; i < m_def->fields.size(); ++i)
        if (m_def->fields[i].starter.isValid()) r.setAt(int(i), m_def->fields[i].starter);
    for (auto it = values.begin(); it != values.end(); ++it) r.set(it.key(), it.value());
    QStringList cols;
    QStringList marks;
    QVariantList binds;
    for (qsizetype i = 0; i < m_def->fields.size(); ++i) {
        cols << quoted(m_def->fields[i].name);
        marks << u"?"_s;
        binds << r.value(int(i));
    }
    QSqlQuery q = m_db->exec(
        u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(quoted(m_def->name), cols.join(u", "_s), marks.join(u", "_s)), binds);
    const int recno = q.lastInsertId().toInt();
    requery();
    go(recno);
    return recno;
}

void Table::markDeleted() {
    if (eof()) return;
    const qsizetype pos = m_pos;
    if (m_def->fieldIndex(u"del"_s) >= 0)
        m_db->exec(u"UPDATE %1 SET \"del\" = '*', %2 = 1 WHERE %3 = ?"_s.arg(
                       quoted(m_def->name), QString::fromLatin1(kDeletedColumn), QString::fromLatin1(kRecnoColumn)),
                   {m_current.recno()});
    else
        m_db->exec(u"UPDATE %1 SET %2 = 1 WHERE %3 = ?"_s.arg(quoted(m_def->name), QString::fromLatin1(kDeletedColumn),
                                                              QString::fromLatin1(kRecnoColumn)),
                   {m_current.recno()});
    m_current = Record(m_def);
    requery();
    load(pos, 1);
}

}  // namespace ordavia
