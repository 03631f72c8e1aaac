#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>

#include "store/schema.h"

namespace ordavia {

class Database;

// One row as the store holds it: the table's fields in schema order.
// Text fields are always padded to their width.
class Record {
public:
    Record() = default;
    explicit Record(const TableDef* def);

    const TableDef* def() const { return m_def; }
    int recno() const { return m_recno; }
    void setRecno(int recno) { m_recno = recno; }
    bool deleted() const { return m_deleted; }
    void setDeleted(bool d) { m_deleted = d; }

    QVariant value(const QString& field) const;
    QVariant value(int index) const { return m_values.at(index); }
    QString text(const QString& field) const { return value(field).toString(); }
    // The text of field `index`, as text() reads it by name.
    QString textAt(int index) const;
    // True when field `index` holds its blank: a text its width of blanks.
    bool blankTextAt(int index) const;
    double number(const QString& field) const { return value(field).toDouble(); }
    // Stores a value normalised to the field: texts padded and cut, numbers
    // rounded to their decimals. Throws StoreError for a character outside
    // Windows-874.
    void set(const QString& field, const QVariant& v);
    void setAt(int index, const QVariant& v);
    // The same for a text, without making a QVariant of it first: a press
    // puts some forty cells an owner.
    void setTextAt(int index, const QString& text);
    const QVector<QVariant>& values() const { return m_values; }

    static QVariant normalise(const Field& f, const QVariant& v);

private:
    friend class Table;  // reads stored rows in without the character test
    const TableDef* m_def = nullptr;
    QVector<QVariant> m_values;
    int m_recno = 0;
    bool m_deleted = false;
};

// A table opened into a work area: an order, a current row and the row as it
// was read (the buffer that the record-conflict check compares).
// Rows marked deleted are invisible to every move, lookup and count; only
// goIncludingDeleted() stands on one.
class Table {
public:
    Table(Database& db, const QString& name, const QString& order = {});

    const TableDef& def() const { return *m_def; }
    Database& database() const { return *m_db; }
    const QString& order() const { return m_order; }
    void setOrder(const QString& tag);  // keeps the current row

    // Re-reads which rows exist, in the current order, staying on the current row.
    void requery();

    bool first();
    bool last();
    bool next();
    bool previous();
    bool go(int recno);  // false when the row is missing or deleted; then at end
    // Going by record number as a screen does that keeps a deleted owner
    // current: a deleted row becomes the current row too (false only when
    // the row is gone for good, then at end). The row stays out of the order:
    // the next move goes on to the live rows beside it, and no move, lookup
    // or count finds it again.
    bool goIncludingDeleted(int recno);
    bool eof() const { return !m_offOrder && m_pos >= m_rows.size(); }
    bool bof() const { return m_bof; }
    int recno() const { return m_current.recno(); }  // 0 at end
    int count() const { return int(m_rows.size()); }
    const QVector<int>& recnos() const { return m_rows; }

    // Exact lookup through the current order's first key, over the full width.
    bool seek(const QString& key);
    // First row, in the current order, whose `field` equals `value` (full width).
    bool locate(const QString& field, const QVariant& value);

    const Record& row() const { return m_current; }
    const Record& readRow() const { return m_read; }
    QVariant value(const QString& field) const { return m_current.value(field); }
    QString text(const QString& field) const { return m_current.text(field); }
    double number(const QString& field) const { return m_current.number(field); }

    // Buffered edits of the current row.
    void set(const QString& field, const QVariant& v);
    bool dirty() const;
    void discard();  // throws the buffered edits away and re-reads the row

    // Writes the buffered changes of the current row. The caller holds the
    // write transaction and has run the record-conflict check.
    void write();
    // The record-conflict check: true when every listed field still holds, in
    // the store, what this table read.
    bool unchangedSinceRead() const;
    // Re-reads the current row from the store; answers whether it is deleted.
    bool reread();
    // Fields of row `recno` that another writer of this program has stored
    // (a slot write): when the area stands on that row, the row as read and
    // the row as edited both take them.
    void takeStored(int recno, const QList<std::pair<QString, QString>>& fields);

    // Adds a row (schema starters, then `values`) and makes it current.
    int append(const QVariantMap& values = {});
    // Soft delete: "*" in `del` where the table has one, and the deleted mark.
    void markDeleted();

    // Reads a row by record number without moving; deleted rows included when asked.
    static bool readRecord(Database& db, const TableDef& def, int recno, Record& out, bool includeDeleted = false);
    // Every live row of `def` in the order `order`, read with one statement
    // and handed to `each` in turn: only `fields` are read, the others hold
    // their blanks. For a whole-table job that reads each row once. Throws
    // StoreError. With `only`, just the live rows of those record numbers;
    // with `includeDeleted`, the rows marked deleted too (each with its mark).
    // One record carries row after row: what `each` keeps of it it copies
    // (cheap: shared until changed) or moves away; fields it sets that were
    // not read would stay for the next row.
    static void readEach(Database& db, const TableDef& def, const QString& order, const QStringList& fields,
                         const std::function<void(Record&)>& each, const QVector<int>& only = {},
                         bool includeDeleted = false);
    // Stores `fields` of row `recno` from `row` with one statement, inside the
    // caller's write transaction (no work area learns of it). Throws StoreError.
    static void writeFields(Database& db, const Record& row, int recno, const QStringList& fields);

private:
    // Makes the row at `pos` current; `step` 1 or -1 skips rows gone since the
    // last look in that direction, 0 takes that row or nothing. False at end.
    bool load(qsizetype pos, int step);
    QString orderBy() const;

    Database* m_db;
    const TableDef* m_def;
    QString m_order;
    QVector<int> m_rows;
    // The current row. On a deleted row reached by goIncludingDeleted()
    // (`m_offOrder`), the place of the first live row after it.
    qsizetype m_pos = 0;
    bool m_offOrder = false;
    bool m_bof = false;
    Record m_current;
    Record m_read;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
    // The rows as read before a write of the open transaction, by record number.
    QHash<int, Record> m_beforeWrite;

    friend class Database;
    void writeCommitted();
    void writeRolledBack();
};

}  // namespace ordavia
