/*
 * Sets each grid column's width to the largest of a minimum, a character count and the header's
 * need.
 */
#include "masters/gridcolumns.h"

#include <QHeaderView>
#include <QTableWidget>
#include <algorithm>

namespace ordavia::masters {

void fitColumns(QTableWidget* grid, const QList<int>& characters, int least) {
    const int charWidth = grid->fontMetrics().horizontalAdvance(u'0');
    QHeaderView* header = grid->horizontalHeader();
    // With digits 8 wide, 10 characters ask for 92; surplus entries or columns are left alone.
    for (int c = 0; c < characters.size() && c < grid->columnCount(); ++c)
        grid->setColumnWidth(c, std::max({least, charWidth * characters[c] + 12, header->sectionSizeHint(c)}));
}

}  // namespace ordavia::masters
