#pragma once

#include <QVector>
#include <QWidget>
#include <functional>
#include <memory>

#include "printing/screens/celledit.h"
#include "printing/screens/printfamily.h"

class QAbstractItemView;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace ordavia {
class Table;
}

namespace ordavia::print {

// Cells of `grid` are typed into the program's grid box, so that a text
// Windows-874 cannot hold is refused at the box with its message, and a
// cell takes no more than `width` of its column (none given, or 0: no
// limit). Every editable list of a print screen uses it; the grid owns the
// editor.
void useTextCellEditor(QAbstractItemView* grid, std::function<int(int column)> width = {});

// Page 1 of a print screen: the owner table in the family's order, the
// family's mark set by click, "+" and "-", for all at once or by a typed
// prefix, and the descriptive columns edited in place. A cell's change is
// written when the cell is left: edit-or-revert, or (for the families that
// say so) a write of the row at every exit; both compare the row with what
// was read first and refuse a row another user changed.
class MarkPage : public QWidget {
    Q_OBJECT
public:
    MarkPage(const PrintFamily& family, QWidget* parent = nullptr);
    ~MarkPage() override;

    // The characters a cell of `column` of the family's grids takes: the
    // width of its field in the owner table.
    static int columnWidth(const PrintFamily& family, int column);

    // Re-reads every live owner, staying on the current one.
    void refresh();
    QTableWidget* grid() const { return m_grid; }
    QPushButton* clearButton() const { return m_clear; }
    QPushButton* markButton() const { return m_mark; }
    QPushButton* showButton() const { return m_show; }
    QPushButton* searchButton() const { return m_search; }
    QPushButton* helpButton() const { return m_help; }
    QLineEdit* prefixBox(int choice) const;  // 0-based

    // Sets the family's mark of every live owner, in one waiting write.
    void markAll(bool on);
    // Adds the mark to every live owner whose `field` starts as `typed`
    // does; an empty text, or one whose first `blankTest` characters are
    // blanks (0: the whole text), marks nothing.
    void markPrefix(const QString& field, const QString& typed, int blankTest = 0);
    int currentRecno() const;
    // Stands on owner `recno`'s row, when the grid shows it.
    void goTo(int recno);

signals:
    void showOwner();
    void searchOwner();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void enterCell(int row, int column);
    void leaveCell(int row, int column);
    void toggle(int row, const QString& to = {});
    void choosePrefix(int choice);
    void filterPrefix(int choice);
    void leavePrefix(int choice);

    const PrintFamily& m_family;
    QTableWidget* m_grid;
    QPushButton* m_clear;
    QPushButton* m_mark;
    QPushButton* m_show;
    QPushButton* m_search;
    QPushButton* m_help;
    QButtonGroup* m_prefixGroup;
    QList<QLabel*> m_prefixLabels;
    QList<QLineEdit*> m_prefixBoxes;
    QVector<int> m_recnos;
    CellEdit m_edit;  // the row of the cell that has the focus, as read
    bool m_loading = false;
};

}  // namespace ordavia::print
