#pragma once

#include <QDate>
#include <QString>

namespace ordavia {

class Table;

// Blank a print work row before a print run fills it. Each writes the current
// row of the table given (which the caller has taken) and stores it.
void clearln(Table& prtemp1);
void clearprtable1(Table& prtable1);
void clearprtable2(Table& prtable);  // prtable2, prtable3 or prtable4
void clearri_zivir1(Table& riZivir1);

// The export folder: created when missing. Throws StoreError (202) when it
// cannot be made. Answers the folder, with a trailing separator.
QString chk_ri_zivir();
// Where the spreadsheet exports go: the setting, or the platform's default.
QString exportFolder();

// The 16-character teacher text of a printed class-group cell.
QString seekt(int mode, const QString& shortName, Table& teach);

QString daytoc(const QDate& date);    // "1".."31"
QString monthtoc(const QDate& date);  // the Thai month name
QString yeartoc(const QDate& date);   // Buddhist-era year, four digits
QString monthName(int month);         // "มกราคม" for anything out of 1..12
// "21 ธันวาคม 2569 10:15:30": the time text of an in-use mark.
QString thaiDateTime(const QDateTime& when);

}  // namespace ordavia
