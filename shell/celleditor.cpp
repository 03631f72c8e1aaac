/*
 * Builds the input box for a grid cell being edited, asking the two callbacks what length and
 * tooltip suit the cell's index.
 */
#include "shell/celleditor.h"

#include "shell/basecontrols.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia {

CellEditor::CellEditor(std::function<int(const QModelIndex&)> width, QObject* parent,
                       std::function<QString(const QModelIndex&)> toolTip)
    : QStyledItemDelegate(parent), m_width(std::move(width)), m_toolTip(std::move(toolTip)) {}

QWidget* CellEditor::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const {
    auto* box = new txtdata(parent);
    box->setObjectName(u"cellEditor"_s);
    box->setFrame(false);
    // Without a callback, or with a width of 0 or less, the box keeps the limit it was made with.
    if (const int width = m_width ? m_width(index) : 0; width > 0) box->setMaxLength(width);
    if (m_toolTip) box->setToolTip(m_toolTip(index));
    return box;
}

}  // namespace ordavia
