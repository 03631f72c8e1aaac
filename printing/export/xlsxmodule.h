#pragma once

// The seam between the spreadsheet writer's module and the program that
// loads it.

#include <QString>

#include "printing/export/xlsxexport.h"

namespace ordavia {

// The module's file (without ".so") and its one entry: writeXlsx's work,
// answering false with the StoreError's code and message where writeXlsx
// throws it.
inline constexpr char kXlsxModule[] = "ordavia-xlsx";
inline constexpr char kXlsxWriteEntry[] = "ordavia_write_xlsx";
using XlsxWriteEntry = bool (*)(const QString* file, const QString* sheetName, const ExportSheet* sheet, int* code,
                                QString* message);

}  // namespace ordavia
