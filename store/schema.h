#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace ordavia {

enum class FieldType { Text, Number, Logical, Memo };

struct Field {
    QString name;
    FieldType type = FieldType::Text;
    int width = 0;     // characters for text, positions for numbers; 0 for memo
    int decimals = 0;  // numbers only
    QVariant starter;  // value of a freshly added record; blank/zero when invalid
    // A text the program builds only from texts already stored (a slot text,
    // a summary): it is stored as it comes. The character test belongs to
    // what a user types, not to what another program once wrote.
    bool carried = false;

    bool isText() const { return type == FieldType::Text || type == FieldType::Memo; }
    // The value a field holds when nothing was written into it.
    QVariant blank() const;
    // For a number field: why `value` cannot stand in it, in Thai (no
    // number at all, more positions written with its decimals than the
    // field has, sign included, or more decimals than it keeps); empty when
    // it fits.
    QString numberMisfit(double value) const;
};

enum class Folder { Data, Local };

struct IndexTag {
    QString name;
    QStringList keys;  // columns in sort order; the record number breaks ties
};

// One table as the rest of the system sees it: the fields in their order and
// widths, the index tags, and the fields its record-conflict check compares.
struct TableDef {
    QString name;
    Folder folder = Folder::Data;
    QList<Field> fields;
    QList<IndexTag> tags;
    QStringList conflictFields;
    QHash<QString, int> byName;  // lower-case field name to its index

    int fieldIndex(const QString& field) const;     // -1 when the table has no such field
    const Field& field(const QString& name) const;  // throws StoreError when missing
    const IndexTag* tag(const QString& name) const;
};

// Columns the store keeps beside every table's own fields.
inline constexpr auto kRecnoColumn = "recno";
inline constexpr auto kDeletedColumn = "delmark";
// The store's own table beside the shared ones: digests of owners' rows
// whose stored summaries were found right (made by the summary rebuild).
inline constexpr auto kSummarySourceTable = "sumsource";

// The one description of every table of the data folder and the program folder.
const QList<TableDef>& allTables();
// True for a description of allTables(), which stays where it is for the
// whole run, so that what is made once for it may be kept by its address;
// false for one made elsewhere, whose place another may take.
bool isSchemaTable(const TableDef& def);
const TableDef& tableDef(const QString& name);  // throws StoreError for an unknown table
QList<const TableDef*> tablesIn(Folder folder);
// The name of `tag` of `def` in the database, where index names are one
// namespace: the tag's own, or "table_tag" when an earlier table holds a tag
// of that name.
QString indexName(const TableDef& def, const IndexTag& tag);

// Field-name helpers for the week grid and the summaries.
QString dayPeriodCode(int day, int period);     // "101".."714"
QStringList slotFieldNames(QChar tableLetter);  // T101..T714 in day-major order
QString boardFieldName(int line, int cell);     // A11..A512

// The default end-of-timetable note of the starter records (110 characters).
QString starterNote();

// Data version this program works on.
inline constexpr double kDataVersion = 6.10;

}  // namespace ordavia
