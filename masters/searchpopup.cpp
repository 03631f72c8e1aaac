/*
 * Runs the window of one search: it builds the option buttons, boxes and list from a descriptor,
 * then keeps list, filter and the table's current row in step. Typed text goes through
 * applyPrefix, which answers the matching record numbers, and fill draws them. The grid and m_rows
 * share their row index, so a grid row leads straight to its record number. m_filtered tells fill
 * whether to draw the rows it was handed or to read the whole list again. A pick or a cancel
 * settles the current row and then closes the dialog.
 */
#include "masters/searchpopup.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "masters/gridcolumns.h"
#include "shell/basecontrols.h"
#include "shell/errhnd.h"
#include "shell/pictures.h"
#include "store/session.h"
#include "store/table.h"
#include "store/text.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::masters {

// m_d must stay declared before m_t in the class: members are initialised in that order, and the
// work area is looked up by the table name that m_d has just taken over.
SearchPopup::SearchPopup(SearchDescriptor d, QWidget* parent)
    : Screen(parent), m_d(std::move(d)), m_t(area(m_d.table)) {
    setObjectName(m_d.screen);
    setWindowTitle(m_d.caption);
    // Together with the empty closeRequested this leaves pick and cancel as the ways out, and both
    // put the table on a definite row.
    setCloseBox(false);
    // Notes the entry row before the list or a filter can move the table.
    openSearch(m_t);

    auto* layout = new QVBoxLayout(this);
    auto* top = new QGridLayout;
    top->addWidget(new lbitem(m_d.optionsLabel, this), 0, 0);
    auto* group = new QButtonGroup(this);
    auto* optionRow = new QHBoxLayout;
    auto* boxRow = new QHBoxLayout;
    const int charWidth = fontMetrics().horizontalAdvance(u'0');
    for (int i = 0; i < m_d.options.size(); ++i) {
        const SearchOption& o = m_d.options[i];
        auto* r = new QRadioButton(o.caption, this);
        r->setObjectName(u"option%1"_s.arg(i));
        group->addButton(r, i);
        optionRow->addWidget(r);
        m_options << r;
        auto* b = new txtdata(this);
        b->setObjectName(u"box%1"_s.arg(i));
        b->setMaxLength(o.width);
        b->setToolTip(o.tooltip);
        b->setMinimumWidth(charWidth * o.width + 16);
        connect(b, &QLineEdit::textChanged, this, [this, i](const QString& text) { typed(i, text); });
        boxRow->addWidget(b);
        m_boxes << b;
    }
    optionRow->addStretch();
    boxRow->addStretch();
    top->addLayout(optionRow, 0, 1);
    top->addWidget(new lbitem(m_d.boxLabel, this), 1, 0);
    top->addLayout(boxRow, 1, 1);
    layout->addLayout(top);
    // idClicked comes from a user's click, not from setChecked, so the opening option needs its
    // own call of choose at the end.
    connect(group, &QButtonGroup::idClicked, this, &SearchPopup::choose);

    m_grid = new QTableWidget(0, int(m_d.columns.size()), this);
    m_grid->setObjectName(u"grid"_s);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    QStringList headers;
    QList<int> widths;
    for (const SearchColumn& column : m_d.columns) {
        headers << column.header;
        // Column widths come from the table's field definitions, so they follow the fields and not
        // the texts found.
        widths << m_t.def().field(column.field).width;
    }
    m_grid->setHorizontalHeaderLabels(headers);
    fitColumns(m_grid, widths, 30);
    m_grid->installEventFilter(this);
    // A click on the deleted mark picks nothing; in the other columns it picks the row at once.
    connect(m_grid, &QTableWidget::cellClicked, this, [this](int row, int column) {
        if (m_d.columns.value(column).field != u"del"_s) pick(row);
    });
    layout->addWidget(m_grid, 1);

    auto* buttons = new QHBoxLayout;
    auto* cancelButton = new KeyButton(m_d.cancelCaption, m_d.cancelTooltip, this);
    cancelButton->setObjectName(u"cancel"_s);
    cancelButton->onPress([this] { cancel(); });
    auto* first = new KeyButton(QString(), m_d.firstTooltip, this);
    first->setObjectName(u"first"_s);
    setPicture(first, m_d.firstPicture, u"|<"_s);
    first->setKey(QKeySequence(Qt::Key_F2));
    first->onPress([this] { toEnd(false); });
    auto* last = new KeyButton(QString(), m_d.lastTooltip, this);
    last->setObjectName(u"last"_s);
    setPicture(last, m_d.lastPicture, u">|"_s);
    last->setKey(QKeySequence(Qt::Key_F4));
    last->onPress([this] { toEnd(true); });
    buttons->addWidget(cancelButton);
    buttons->addStretch();
    buttons->addWidget(first);
    buttons->addWidget(last);
    layout->addLayout(buttons);

    // The full list is drawn first, while m_filtered is still false; choose then only shows a box
    // and sets the focus.
    fill();
    m_options.value(m_d.chosenAtOpening)->setChecked(true);
    choose(m_d.chosenAtOpening);
    resize(640, 480);
}

// Only the chosen option's box shows; the filter in force stays until its
// text changes.
void SearchPopup::choose(int option) {
    for (int i = 0; i < m_boxes.size(); ++i) m_boxes[i]->setVisible(i == option);
    m_boxes.value(option)->setFocus(Qt::OtherFocusReason);
}

void SearchPopup::typed(int option, const QString& text) {
    // Text set in a box that is not the chosen one must not filter. isHidden, unlike isVisible, is
    // already false for the chosen box before the window itself is shown.
    if (m_boxes.value(option)->isHidden()) return;
    runAction([&] {
        m_rows = applyPrefix(m_t, m_d.options[option].field, text);
        // Blanks alone count as no filter, so fill reads the whole list again in place of the rows
        // just found.
        m_filtered = !alltrim(text).isEmpty();
        fill();
    });
}

void SearchPopup::fill() {
    if (!m_filtered) {
        m_t.requery();
        m_rows = m_t.recnos();
    }
    m_grid->clearContents();
    m_grid->setRowCount(int(m_rows.size()));
    for (int r = 0; r < m_rows.size(); ++r) {
        Record rec;
        // A record that cannot be read leaves an empty line instead of being dropped, which keeps
        // grid rows and m_rows on the same index.
        if (!Table::readRecord(m_t.database(), m_t.def(), m_rows[r], rec)) continue;
        for (int c = 0; c < m_d.columns.size(); ++c) {
            auto* item = new QTableWidgetItem(rtrim(rec.text(m_d.columns[c].field)));
            // The deleted-mark column takes neither the focus nor a click.
            item->setFlags(m_d.columns[c].field == u"del"_s ? Qt::NoItemFlags
                                                            : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            m_grid->setItem(r, c, item);
        }
    }
    // The cursor follows the table's current row; when that row is not in the list, the grid's
    // cursor is not set here.
    const int row = int(m_rows.indexOf(m_t.recno()));
    if (row >= 0) {
        int column = 0;
        while (column + 1 < m_d.columns.size() && m_d.columns[column].field == u"del"_s) ++column;
        // The cursor goes to the first column after the deleted mark, since that one cannot take
        // it.
        m_grid->setCurrentCell(row, column);
    }
}

bool SearchPopup::eventFilter(QObject* o, QEvent* e) {
    if (o == m_grid && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        // Enter on a row is used up here, so it does not travel on to the grid or the dialog.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_grid->currentRow() >= 0) {
            pick(m_grid->currentRow());
            return true;
        }
    }
    return Screen::eventFilter(o, e);
}

void SearchPopup::pick(int row) {
    // The row number may come from a click or from the keyboard, so it is checked before it
    // indexes m_rows.
    if (row < 0 || row >= m_rows.size()) return;
    runAction([&] { pickSearch(m_d, m_t, m_rows[row]); });
    m_picked = true;
    m_filtered = false;
    done(QDialog::Accepted);
}

void SearchPopup::cancel() {
    runAction([&] { cancelSearch(m_t); });
    m_filtered = false;
    done(QDialog::Rejected);
}

// F2 and F4: no filter, the first or last row of the order, the list again.
void SearchPopup::toEnd(bool last) {
    runAction([&] {
        // The filter has to be off before fill runs, or the old matches would be drawn again. The
        // table moves before fill too, so that the cursor lands on the new row.
        m_filtered = false;
        m_t.requery();
        if (last)
            m_t.last();
        else
            m_t.first();
        fill();
    });
    m_grid->setFocus(Qt::OtherFocusReason);
}

}  // namespace ordavia::masters
