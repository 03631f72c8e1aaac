#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "printing/screens/printfamily.h"

class QTableWidget;

namespace ordavia {
class Table;
}

namespace ordavia::print {

// The write of one owner grid's cell when it is left, shared by the mark
// page and the editable print-page lists: the row is read when the cell is
// entered; on leaving, a changed value (or, for the families that say so,
// any exit) writes the row's held changes after the record-conflict check,
// or drops them with the family's refusal; the row then shows what is
// stored. The grid's columns are the family's.
class CellEdit {
public:
    // `keepsCells`: the cell entered and left are told in dta(4), dta(17)
    // and dta(18), as the mark page does; a print page's list leaves those
    // cells to the press's report parameters.
    explicit CellEdit(const PrintFamily& family, bool keepsCells = true);
    ~CellEdit();

    // Remembers owner `recno`'s row and the value of `column`, and shows the
    // row as it is stored now, so that what is left is what was read.
    void enter(QTableWidget* grid, int row, int column, int recno);
    // Writes or reverts the row entered last, when it is `row`.
    void leave(QTableWidget* grid, int row, int column);
    void forget();
    bool holding() const { return bool(m_row); }

    // Runs `left` whenever the focus goes from `grid` or its cell editor to
    // a place outside the grid, once the editor has handed its text to the
    // cell: the cell is left as much as by a move to another cell.
    static void onLeavingGrid(QTableWidget* grid, std::function<void()> left);

private:
    const PrintFamily& m_family;
    bool m_keepsCells;
    std::unique_ptr<Table> m_row;  // the row of the cell that has the focus, as read
    int m_recno = 0;
    QString m_remembered;
};

}  // namespace ordavia::print
