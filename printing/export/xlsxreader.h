#pragma once

#include <QList>
#include <QString>
#include <QVariant>

namespace ordavia {

// The cells of the first worksheet of an .xlsx file, row by row from row 1:
// a text cell as QString, a number as double, a boolean as bool, an empty or
// missing cell as an invalid QVariant. Rows are as long as their last filled
// cell. Reads the zip container itself (stored or deflated members), so it
// needs no unzip program. Throws StoreError (InputOutput) for a file that
// cannot be read as a workbook.
QList<QVariantList> readXlsx(const QString& file);

}  // namespace ordavia
