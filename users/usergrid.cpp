/*
 * Reads the login table into plain texts and record numbers, and shows them in a table widget. A
 * screen sets the grid up first, then reads rows, writes them and fits the columns. The row index
 * ties grid, texts and record numbers together, and the table's current row is put back after
 * reading.
 */
#include "users/usergrid.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableWidget>

#include "shell/errhnd.h"
#include "store/session.h"
#include "store/table.h"
#include "store/text.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia {

UserRows readUserRows(Table& login, const QStringList& fields) {
    UserRows rows;
    const int current = login.recno();
    login.requery();
    for (bool more = login.first(); more; more = login.next()) {
        rows.recnos << login.recno();
        QStringList texts;
        for (const QString& field : fields) texts << login.text(field);
        rows.texts << texts;
    }
    // The walk has moved the table, so its former row is sought again; when that record can't be
    // reached, the first row stands in.
    if (!login.go(current)) login.first();
    return rows;
}

void showUserRows(QTableWidget* grid, const UserRows& rows, const QList<int>& columns) {
    // Filling cells would otherwise send change signals to the screen that owns the grid.
    const QSignalBlocker quiet(grid);
    if (grid->rowCount() < rows.texts.size()) grid->setRowCount(int(rows.texts.size()));
    for (int r = 0; r < rows.texts.size(); ++r)
        for (int i = 0; i < columns.size(); ++i) {
            QTableWidgetItem* item = grid->item(r, columns[i]);
            if (!item) grid->setItem(r, columns[i], item = new QTableWidgetItem);
            item->setText(rtrim(rows.texts[r][i]));
        }
}

void fitUserColumns(QTableWidget* grid) {
    // Each column as wide as its title or its widest text, and the grid wide
    // enough to show them all.
    grid->resizeColumnsToContents();
    int width =
        2 * grid->frameWidth() + (grid->verticalHeader()->isHidden() ? 0 : grid->verticalHeader()->sizeHint().width());
    for (int c = 0; c < grid->columnCount(); ++c) width += grid->columnWidth(c);
    // The bar's width counts even while it is hidden, unless the policy rules it out.
    if (grid->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        width += grid->verticalScrollBar()->sizeHint().width();
    grid->setMinimumWidth(width);
}

void setUpUserGrid(QTableWidget* grid, const QStringList& headings) {
    grid->setColumnCount(int(headings.size()));
    grid->setHorizontalHeaderLabels(headings);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setTabKeyNavigation(false);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->setMinimumHeight(150);
}

void standLoginOn(Table& login, int recno) {
    // The area is looked up only once it is known to be open, and compared by address.
    if (!isOpen(u"login"_s) || &area(u"login"_s) != &login) return;
    runAction([&] {
        if (!login.go(recno)) login.first();
    });
}

}  // namespace ordavia
