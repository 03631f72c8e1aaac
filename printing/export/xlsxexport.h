#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace ordavia {

// One sheet of a spreadsheet export: row 1 holds the field names, then one
// list of values per row, in the order of `fields`.
struct ExportSheet {
    QStringList fields;
    QList<QVariantList> rows;
};

// Writes <exportFolder()><base>.xlsx, making the folder when it is missing
// (chk_ri_zivir) and replacing an earlier file of that name. Texts are written
// as UTF-8 without their padding blanks on the right; numbers as numbers,
// logical values as booleans, an invalid value as an empty cell. The file
// appears whole or not at all: it is written under a temporary name first.
// Answers the written file's path. Throws StoreError: BadPath when the folder
// cannot be made, AccessDenied when an earlier file cannot be replaced (held
// open by a spreadsheet program), InputOutput when the writing fails.
QString writeExport(const QString& base, const ExportSheet& sheet);

// The same into an explicit file, with one worksheet named `sheetName`.
void writeXlsx(const QString& file, const QString& sheetName, const ExportSheet& sheet);

}  // namespace ordavia
