#include "printing/a4/screen/sheetgrid.h"

#include <QHeaderView>
#include <QKeyEvent>

#include "shell/basecontrols.h"
#include "shell/celleditor.h"
#include "store/database.h"
#include "store/session.h"
#include "store/text.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::a4 {

namespace {

// The grid box of a cell, no wider than its field; typed full it moves on
// along the row; Esc stores what was typed instead of dropping it. A
// heading cell notes in dta(4) what it holds as its box opens, so that the
// heading rule compares with, and gives back, the heading as it stood at
// this edit, not at an earlier visit of the cell or another grid's.
class SheetCellEditor : public CellEditor {
public:
    SheetCellEditor(const TableDef& def, SheetModel* model, QTableView* view)
        : CellEditor([&def](const QModelIndex& i) { return def.field(gridColumn(i.column() + 1).field).width; }, view),
          m_model(model),
          m_view(view) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        auto* box = static_cast<QLineEdit*>(CellEditor::createEditor(parent, option, index));
        if (gridColumn(index.column() + 1).heading) m_model->noteHeading(index.data(Qt::EditRole).toString());
        QTableView* view = m_view;
        moveOnAtLastPosition(box, [view, index] {
            const int next = index.column() + 1 < kGridColumns ? index.column() + 1 : index.column();
            view->setCurrentIndex(view->model()->index(index.row(), next));
        });
        return box;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        auto* box = static_cast<QLineEdit*>(editor);
        const QString text = index.data(Qt::EditRole).toString();
        box->setText(text);
        // Typing goes on where the text ends, not into its padding: a box
        // that took the focus before its text came would refuse every key.
        qsizetype end = text.size();
        while (end > 0 && text[end - 1] == u' ') --end;
        box->setCursorPosition(int(end));
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        model->setData(index, static_cast<QLineEdit*>(editor)->text(), Qt::EditRole);
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            auto* editor = static_cast<QWidget*>(object);
            emit commitData(editor);
            emit closeEditor(editor, NoHint);
            return false;
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    SheetModel* m_model;
    QTableView* m_view;
};

// A grid header held to a fixed size across (the captions' row 20 high,
// the record marker 12 wide). The view asks a header for its size hint each
// time it lays itself out, and then keeps the size within the header's
// limits; a header's own hint measures the captions of up to 200 sections
// for that, which a fixed size makes moot.
class FixedHeader : public QHeaderView {
public:
    // Clickable and highlighting its sections, as a table view's own header.
    FixedHeader(Qt::Orientation orientation, QWidget* parent) : QHeaderView(orientation, parent) {
        setSectionsClickable(true);
        setHighlightSections(true);
    }
    QSize sizeHint() const override {
        if (orientation() == Qt::Horizontal && minimumHeight() == maximumHeight()) return {0, minimumHeight()};
        if (orientation() == Qt::Vertical && minimumWidth() == maximumWidth()) return {minimumWidth(), 0};
        return QHeaderView::sizeHint();
    }
};

}  // namespace

SheetModel::SheetModel(Database& local, const SheetOwner& owner, PairSide side, QObject* parent)
    : QAbstractTableModel(parent), m_rules(local, owner, side), m_def(&tableDef(owner.table(side))) {
    for (int c = 1; c <= kGridColumns; ++c) {
        m_fields << gridColumn(c).field;
        m_captions << m_fields.last().toUpper();
        const Field& f = m_def->field(m_fields.last());
        m_blanks << f.blank().toString();
        m_widths << f.width;
    }
    m_captions[0] = u"เลือก"_s;
    m_captions[1] = u"ที่"_s;
    m_captions[3] = u"รวม"_s;
}

QHash<int, QStringList> SheetModel::read(const QVector<int>& recnos) const {
    // Each text as a record holds it, padded and cut to its field; a blank
    // one is the field's blank, and a text that recurs (a teacher, a
    // subject, a room in many periods, a heading in its six fields) is
    // decoded once, and shared.
    QHash<QByteArray, QString> decoded;
    const auto text = [&decoded](const RowView& row, int column) {
        const QByteArrayView stored = row.bytes(column);
        if (const auto it = decoded.constFind(QByteArray::fromRawData(stored.data(), stored.size()));
            it != decoded.cend())
            return *it;
        QByteArray key = stored.toByteArray();
        const QString t = row.text(column);
        // A text that did not decode cleanly is not taken for another.
        if (!t.contains(QChar::ReplacementCharacter)) decoded.insert(std::move(key), t);
        return t;
    };
    QHash<int, QStringList> rows;
    scanRows(m_rules.database(), *m_def, m_fields, recnos, [&](int recno, const RowView& row) {
        QStringList cells;
        cells.reserve(m_fields.size());
        for (int c = 0; c < m_fields.size(); ++c)
            cells << (row.blankText(c + 1, m_widths[c]) ? m_blanks[c] : fit(text(row, c + 1), m_widths[c]));
        rows.insert(recno, std::move(cells));
    });
    return rows;
}

void SheetModel::load(const QVector<int>& recnos) {
    beginResetModel();
    m_recnos.clear();
    m_rows.clear();
    // The shown columns of the live rows among `recnos`, read with one
    // statement, then put in the order asked for.
    const QHash<int, QStringList> rows = read(recnos);
    for (int recno : recnos)
        if (const auto it = rows.constFind(recno); it != rows.constEnd()) {
            m_recnos << recno;
            m_rows << *it;
        }
    endResetModel();
}

void SheetModel::setHeadingCaption(const QString& caption) {
    for (int d = 0; d <= kDays; ++d) m_captions[headingColumn(d) - 1] = caption;
    emit headerDataChanged(Qt::Horizontal, 0, kGridColumns - 1);
}

void SheetModel::setSlotCaptions(const QStringList& captions) {
    qsizetype i = 0;
    for (int c = 1; c <= kGridColumns && i < captions.size(); ++c)
        if (gridColumn(c).line) m_captions[c - 1] = captions[i++];
    emit headerDataChanged(Qt::Horizontal, 0, kGridColumns - 1);
}

void SheetModel::noteHeading(const QString& held) {
    m_noted = held;
    session().dta(4) = held;
}

void SheetModel::refresh(int row) {
    // A row gone meanwhile shows what it last held.
    const QHash<int, QStringList> read = this->read({m_recnos[row]});
    if (const auto it = read.constFind(m_recnos[row]); it != read.constEnd()) m_rows[row] = *it;
    emit dataChanged(index(row, 0), index(row, kGridColumns - 1));
}

int SheetModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

int SheetModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kGridColumns; }

QVariant SheetModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
    return m_rows[index.row()][index.column()];
}

QVariant SheetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Vertical) return QString();  // the record marker
    return m_captions.value(section);
}

Qt::ItemFlags SheetModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (!gridColumn(index.column() + 1).readOnly) f |= Qt::ItemIsEditable;
    return f;
}

bool SheetModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid()) return false;
    const int column = index.column() + 1;
    const GridColumn c = gridColumn(column);
    if (c.readOnly) return false;
    const int recno = m_recnos[index.row()];
    m_rules.store(recno, c.field, value.toString());
    if (c.heading) {
        session().dta(8) = QString::number(column);
        m_rules.set_heading(recno, column, value.toString(), m_noted);
    } else {
        m_rules.recount_total(recno);
    }
    refresh(index.row());
    return true;
}

SheetGrid::SheetGrid(Database& local, const SheetOwner& owner, PairSide side, QWidget* parent)
    : QTableView(parent), m_model(new SheetModel(local, owner, side, this)) {
    // The headers are held to their sizes before the view first lays itself out.
    setHorizontalHeader(new FixedHeader(Qt::Horizontal, this));
    setVerticalHeader(new FixedHeader(Qt::Vertical, this));
    horizontalHeader()->setFixedHeight(20);
    verticalHeader()->setFixedWidth(12);
    setModel(m_model);
    setItemDelegate(new SheetCellEditor(tableDef(owner.table(side)), m_model, this));
    setEditTriggers(QAbstractItemView::AllEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    verticalHeader()->setDefaultSectionSize(19);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setColumnWidth(0, 36);
    setColumnWidth(1, 36);
    setColumnWidth(3, 36);
    for (int d = 0; d <= kDays; ++d) setColumnWidth(headingColumn(d) - 1, 220);
    // A slot column as wide as its field's characters (the class and room
    // sheets' teacher lines are twice as long).
    for (int c = 5; c <= kGridColumns; ++c)
        if (const GridColumn col = gridColumn(c); col.line) setColumnWidth(c - 1, 8 * owner.width(col.line, side) + 16);
}

void SheetGrid::goTo(int row, int column) { setCurrentIndex(m_model->index(row, column - 1)); }

void SheetGrid::finishEdit() {
    if (QWidget* editor = indexWidget(currentIndex())) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void SheetGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    // A slot cell left unchanged is counted again all the same.
    if (previous.isValid() && previous.row() < m_model->rowCount()) {
        const GridColumn left = gridColumn(previous.column() + 1);
        if (left.line) {
            m_model->rules().recount_total(m_model->recnos()[previous.row()]);
            m_model->refresh(previous.row());
        }
    }
}

}  // namespace ordavia::a4
