#pragma once

// The A4 sheet grid: one 219-column component over either table of the
// pair (the print grid on the print table, the export grid on the export
// table). Columns 1, 2 and 4 take no typing; a cell takes no more than its
// field holds and, typed full, passes the focus on. A cell's text is stored
// when the cell is left, then its rule runs: the row recount after a slot
// cell, the heading rule after a heading cell (dta(4) the value it held
// when its editor opened, dta(8) its column). Esc in an edited cell stores
// it too.

#include <QAbstractTableModel>
#include <QHash>
#include <QStringList>
#include <QTableView>
#include <QVector>
#include <memory>

#include "printing/a4/sheetpair.h"
#include "store/table.h"

namespace ordavia::a4 {

class SheetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    SheetModel(Database& local, const SheetOwner& owner, PairSide side, QObject* parent = nullptr);

    // The rows `recnos` of the grid's table, read as they stand.
    void load(const QVector<int>& recnos);
    void setHeadingCaption(const QString& caption);
    void setSlotCaptions(const QStringList& captions);  // 210, in column order
    const QVector<int>& recnos() const { return m_recnos; }
    SheetRules& rules() { return m_rules; }
    // Re-reads one row from its table.
    void refresh(int row);
    // The heading a heading cell holds as its editor opens: what the
    // heading rule compares with and gives back when that cell is stored
    // (this grid's own, and dta(4)).
    void noteHeading(const QString& held);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

private:
    // Reads the shown texts of the live rows among `recnos`, by record number.
    QHash<int, QStringList> read(const QVector<int>& recnos) const;

    SheetRules m_rules;
    QVector<int> m_recnos;
    QVector<QStringList> m_rows;  // each row's text of every column, index column - 1
    QStringList m_captions;       // per column 1..219, index column - 1
    QStringList m_fields;         // the field of each column, index column - 1
    QStringList m_blanks;         // the blank of each column's field
    QVector<int> m_widths;        // the width of each column's field
    QString m_noted;
    const TableDef* m_def;
};

class SheetGrid : public QTableView {
    Q_OBJECT
public:
    SheetGrid(Database& local, const SheetOwner& owner, PairSide side, QWidget* parent = nullptr);
    SheetModel* sheet() const { return m_model; }
    // The cell (1-based column) the cursor stands on, and a way there.
    int currentColumn() const { return currentIndex().column() + 1; }
    void goTo(int row, int column);
    // Stores an open editor's text and runs its rule (before a key acts).
    void finishEdit();

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    SheetModel* m_model;
};

}  // namespace ordavia::a4
