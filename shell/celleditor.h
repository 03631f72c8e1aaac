#pragma once

#include <QStyledItemDelegate>
#include <functional>

namespace ordavia {

// The text box of an editable grid's cell, the same for every grid of the
// program: the program's input box (only Windows-874 characters), taking
// no more characters than the field the cell shows, so that nothing typed
// is cut off unseen when the cell is left; typed full, it moves on to the
// next cell as every box does. The grid owns the delegate.
class CellEditor : public QStyledItemDelegate {
public:
    // `width`: the characters the cell at an index takes; 0 for no limit.
    // `toolTip`: the box's tooltip at an index; none, no tooltip.
    explicit CellEditor(std::function<int(const QModelIndex&)> width, QObject* parent = nullptr,
                        std::function<QString(const QModelIndex&)> toolTip = {});

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    std::function<int(const QModelIndex&)> m_width;
    std::function<QString(const QModelIndex&)> m_toolTip;
};

}  // namespace ordavia
