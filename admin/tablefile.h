#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVector>

namespace ordavia::admin {

// The table files of older backups, read by the program itself: a `.Dbf`
// header naming each field with its type, width and decimals, then
// fixed-length records in stored order, each with its deleted mark; texts
// blank-padded in Windows-874; numbers as digits; logicals; memo fields
// pointing into the table's `.Fpt`. Index files (`.Cdx`) and memo backups
// (`.Tbk`) are never read.

// One field as the header describes it.
struct TableFileField {
    QString name;  // as the header spells it
    char type = 'C';
    int width = 0;
    int decimals = 0;
    int offset = 0;  // within a record, after the deleted mark
};

// A table file read whole and checked. Values are decoded when read: a text
// (C, M) as a QString (a C field padded as stored), a number (N, F, I, B,
// Y) as a double, a logical as a bool, a date as its eight digits; null for
// a type the program does not read (it may never be mapped).
class TableFile {
public:
    // Reads `path` and, when a field is a memo, the memo file of the same
    // name with the extension .Fpt (letter case not counting). Every record,
    // every memo pointer and every text is checked before it answers.
    // Throws StoreError (Damaged) whose text names the file and its fault,
    // in Thai.
    static TableFile read(const QString& path);
    // The same from the bytes of the two files; `memo` is null when the
    // table has no memo file. `name` is the file's name for the messages.
    static TableFile parse(const QString& name, const QByteArray& table, const QByteArray* memo);

    const QString& name() const { return m_name; }
    const QList<TableFileField>& fields() const { return m_fields; }
    int fieldIndex(const QString& name) const;  // letter case not counting; -1 when missing
    int count() const { return int(m_rows.size()); }
    bool deleted(int row) const { return m_deleted.at(row); }
    const QVariant& value(int row, int field) const { return m_rows.at(row).at(field); }

private:
    QString m_name;
    QList<TableFileField> m_fields;
    QVector<QVector<QVariant>> m_rows;
    QVector<bool> m_deleted;
};

// Windows-874 bytes as text; false in `ok` at a byte the code page leaves undefined.
QString fromWindows874(QByteArrayView bytes, bool* ok);
// Text as Windows-874 bytes; a character outside the code page becomes "?"
// and clears `ok`.
QByteArray toWindows874(const QString& text, bool* ok = nullptr);

}  // namespace ordavia::admin
