#pragma once

#include <QList>
#include <QStringList>
#include <QVector>

class QTableWidget;

namespace ordavia {

class Table;

// The user list as the screens show it: every login row in the table's
// order, the texts of `fields` per row, read afresh. The table stays on its
// current row.
struct UserRows {
    QVector<int> recnos;
    QList<QStringList> texts;
};
UserRows readUserRows(Table& login, const QStringList& fields);

// Writes the texts into the grid's cells, one column per field: `columns[i]`
// is the grid column of field i; a text shows without its padding blanks.
// The grid is grown to the rows as needed.
void showUserRows(QTableWidget* grid, const UserRows& rows, const QList<int>& columns);

// Widens each column to its title and texts, and the grid to its columns.
void fitUserColumns(QTableWidget* grid);

// A read-only list of users: one row selected at a time, Tab leaves it.
void setUpUserGrid(QTableWidget* grid, const QStringList& headings);

// Stands the login work area on `recno` again (the first row when it is
// gone) as a screen closes, if `login` is still that work area.
void standLoginOn(Table& login, int recno);

}  // namespace ordavia
