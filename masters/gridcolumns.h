#pragma once

#include <QList>

class QTableWidget;

namespace ordavia::masters {

// Sets the width of each column of `grid` (headers already set) to hold
// `characters[c]` characters of the grid's font and the whole of its header,
// and at least `least` points.
void fitColumns(QTableWidget* grid, const QList<int>& characters, int least);

}  // namespace ordavia::masters
