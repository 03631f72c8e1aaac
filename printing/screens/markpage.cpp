/*
 * Fills a grid with the owner table and carries marks and cell edits back to it, `m_recnos` tying
 * each grid row to its record number. A change typed or toggled in a cell goes through `m_edit`,
 * which is entered and left as the current cell moves; marking all or by prefix writes the table
 * itself in one transaction and then calls refresh. Typing in a prefix box only hides rows, and
 * the marks follow when that box loses the focus. While refresh refills the grid, `m_loading`
 * holds back the handling of cell changes.
 */
#include "printing/screens/markpage.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "shell/basecontrols.h"
#include "shell/celleditor.h"
#include "shell/errhnd.h"
#include "shell/hooks.h"
#include "shell/messagebox.h"
#include "shell/pictures.h"
#include "shell/screen.h"
#include "store/database.h"
#include "store/session.h"
#include "store/table.h"
#include "store/text.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::print {

namespace {

const QString kMark = u"#"_s;

Database& shared() { return *session().data; }

// Whether `value` begins as `typed` does: over the length of the typed text
// without its blanks, from its first character or (`trimmed`) without them.
bool matches(const QString& value, const QString& typed, bool trimmed) {
    // Only the length comes from the trimmed text when `trimmed` is off: typed " ab" gives length
    // 2 and compares " a", while with it on "ab" is compared. An empty text has length 0 and
    // matches every value, so a caller that writes must test for blanks first.
    const QString bare = alltrim(typed);
    return value.left(bare.size()) == (trimmed ? bare : typed.left(bare.size()));
}

}  // namespace

void useTextCellEditor(QAbstractItemView* grid, std::function<int(int column)> width) {
    grid->setItemDelegate(new CellEditor(
        [width = std::move(width)](const QModelIndex& i) { return width ? width(i.column()) : 0; }, grid));
}

int MarkPage::columnWidth(const PrintFamily& family, int column) {
    if (column < 0 || column >= family.columns.size()) return 0;
    return tableDef(ownerTable(family.owner)).field(family.columns[column].field).width;
}

// The page keeps a reference to `family`, not a copy, so the family must outlive it; the
// one-by-one families are static objects for this reason among others.
MarkPage::MarkPage(const PrintFamily& family, QWidget* parent) : QWidget(parent), m_family(family), m_edit(family) {
    auto* layout = new QGridLayout(this);
    auto* choices = new QGroupBox(u"เลือกรายการ"_s, this);
    auto* choiceLayout = new QVBoxLayout(choices);
    m_prefixGroup = new QButtonGroup(this);
    for (int i = 0; i < family.prefixes.size(); ++i) {
        const PrefixChoice& p = family.prefixes[i];
        auto* option = new QRadioButton(p.caption, choices);
        option->setObjectName(u"prefix%1"_s.arg(i + 1));
        m_prefixGroup->addButton(option, i);
        choiceLayout->addWidget(option);
        auto* label = new QLabel(p.label, choices);
        auto* box = new txtdata(choices);
        box->setObjectName(u"prefixbox%1"_s.arg(i + 1));
        box->setMaxLength(p.width);
        if (p.hint) box->setToolTip(u"คีย์ข้อความบางส่วนได้"_s);
        label->hide();
        box->hide();
        choiceLayout->addWidget(label);
        choiceLayout->addWidget(box);
        m_prefixLabels << label;
        m_prefixBoxes << box;
        connect(box, &QLineEdit::textEdited, this, [this, i] { filterPrefix(i); });
        box->installEventFilter(this);
    }
    // Checking the button by code does not raise `idClicked`, so every prefix box stays hidden
    // until the user clicks a choice.
    if (auto* first = m_prefixGroup->button(0)) first->setChecked(true);
    connect(m_prefixGroup, &QButtonGroup::idClicked, this, &MarkPage::choosePrefix);
    layout->addWidget(choices, 0, 0, 2, 1);
    if (family.prefixes.isEmpty()) choices->hide();  // a family without prefix marking shows none

    auto* notes = new QLabel(u"หมายเหตุ\n"_s + family.markNotes.join(u'\n'), this);
    layout->addWidget(notes, 2, 0);
    if (family.markNotes.isEmpty()) notes->hide();

    auto* heading = new QLabel(u"แสดงรายการ เพื่อเลือก"_s, this);
    layout->addWidget(heading, 0, 1);
    m_grid = new QTableWidget(this);
    m_grid->setObjectName(u"markgrid"_s);
    m_grid->setColumnCount(int(family.columns.size()));
    QStringList headers;
    for (const auto& c : family.columns) headers << c.header;
    m_grid->setHorizontalHeaderLabels(headers);
    m_grid->horizontalHeader()->setSectionsMovable(family.movableColumns);
    if (family.verticalScrollOnly) {
        // The last column takes the width the others leave; a longer text
        // shows whole in its cell's editor.
        m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_grid->horizontalHeader()->setStretchLastSection(true);
    }
    m_grid->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                            QAbstractItemView::EditKeyPressed);
    useTextCellEditor(m_grid, [&family](int column) { return columnWidth(family, column); });
    m_grid->installEventFilter(this);
    // Leaving the grid, its cell editor included, leaves its cell too.
    CellEdit::onLeavingGrid(m_grid, [this] {
        // The cell stays current after the focus has gone, so it is left and at once entered
        // again; `m_edit` then has it in hand when the user returns.
        if (m_loading) return;
        leaveCell(m_grid->currentRow(), m_grid->currentColumn());
        enterCell(m_grid->currentRow(), m_grid->currentColumn());
    });
    layout->addWidget(m_grid, 1, 1, 2, 1);
    layout->setColumnStretch(1, 1);
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this](int row, int column, int oldRow, int oldColumn) {
        // During a refresh the old row number may already belong to another record, so no cell is
        // left or entered until the grid is whole.
        if (m_loading) return;
        leaveCell(oldRow, oldColumn);
        enterCell(row, column);
    });
    connect(m_grid, &QTableWidget::cellClicked, this, [this](int row, int column) {
        if (column == 0) toggle(row);
    });

    auto* buttons = new QHBoxLayout;
    auto* screen = qobject_cast<Screen*>(parent);
    auto button = [&](const QString& caption, int key, const QString& tip) {
        auto* b = screen ? screen->makeButton(caption) : new QPushButton(caption, this);
        b->setParent(this);
        b->setToolTip(tip);
        b->setFocusPolicy(Qt::StrongFocus);
        if (key) b->setProperty("printKey", key);
        buttons->addWidget(b);
        return b;
    };
    m_clear = button(family.clearCaption, family.clearKey, family.clearTooltip);
    m_mark = button(family.markCaption2, family.markKey, family.markTooltip);
    m_show = button(family.showCaption, family.showKey, {});
    // The caption's number is counted from F1: Key_F8 less Key_F1 is 7, plus 1 gives F8. With no
    // search key the figure means nothing, and the button is hidden below.
    m_search = button(u"ค้นหา F%1"_s.arg(family.searchKey - Qt::Key_F1 + 1), family.searchKey, u"ค้นหารายการที่ต้องการ"_s);
    m_help = new QPushButton(this);
    m_help->setObjectName(u"help"_s);
    m_help->setToolTip(u"วิธีใช้"_s);
    m_help->setAutoDefault(false);
    m_help->setFocusPolicy(Qt::ClickFocus);
    setPicture(m_help, u"cd33.bmp"_s, u"?"_s);
    buttons->addWidget(m_help);
    layout->addLayout(buttons, 3, 0, 1, 2);
    // A family without viewer, search or help: their buttons stay hidden and their keys do nothing.
    if (!family.showKey) m_show->hide();
    if (!family.searchKey) m_search->hide();
    if (family.helpHint.isEmpty()) m_help->hide();
    connect(m_clear, &QPushButton::clicked, this, [this] { runAction([this] { markAll(false); }); });
    connect(m_mark, &QPushButton::clicked, this, [this] { runAction([this] { markAll(true); }); });
    connect(m_show, &QPushButton::clicked, this, &MarkPage::showOwner);
    connect(m_search, &QPushButton::clicked, this, &MarkPage::searchOwner);
    connect(m_help, &QPushButton::clicked, this, [this] { hw(m_family.helpHint, m_family.helpTopic); });
}

MarkPage::~MarkPage() = default;

QLineEdit* MarkPage::prefixBox(int choice) const { return m_prefixBoxes.value(choice); }

int MarkPage::currentRecno() const {
    const int r = m_grid->currentRow();
    return r >= 0 && r < m_recnos.size() ? m_recnos[r] : 0;
}

void MarkPage::goTo(int recno) {
    // A record that is not in the grid leaves the current cell where it is. With no cell current
    // the column is -1, so column 0 is used.
    const int row = int(m_recnos.indexOf(recno));
    if (row >= 0) m_grid->setCurrentCell(row, std::max(0, m_grid->currentColumn()));
}

void MarkPage::refresh() {
    const int keep = currentRecno();
    const int column = std::max(0, m_grid->currentColumn());
    // The order matters: cell changes are held back before the grid is touched, and the cell in
    // hand is forgotten, so an edit that must be kept has to be left before refresh is called.
    m_loading = true;
    m_edit.forget();
    Table owners(shared(), ownerTable(m_family.owner), m_family.order);
    m_recnos.clear();
    m_grid->setRowCount(owners.count());
    int row = 0, current = 0;
    for (bool more = owners.first(); more; more = owners.next(), ++row) {
        m_recnos << owners.recno();
        // When the kept owner is gone from the table, `current` stays 0 and the first row is
        // taken.
        if (owners.recno() == keep) current = row;
        for (int c = 0; c < m_family.columns.size(); ++c) {
            auto* item = new QTableWidgetItem(rtrim(owners.text(m_family.columns[c].field)));
            Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
            if (m_family.columns[c].editable) flags |= Qt::ItemIsEditable;
            item->setFlags(flags);
            m_grid->setItem(row, c, item);
        }
        m_grid->setRowHidden(row, false);
    }
    m_grid->resizeColumnsToContents();
    if (!m_recnos.isEmpty()) m_grid->setCurrentCell(current, column);
    m_loading = false;
    // The move above was made while cell changes were held back, so the cell is entered here by
    // hand; without it `m_edit` would not know the cell the user stands on.
    if (!m_recnos.isEmpty()) enterCell(current, column);
}

void MarkPage::enterCell(int row, int column) {
    m_edit.enter(m_grid, row, column, row >= 0 && row < m_recnos.size() ? m_recnos[row] : 0);
}

void MarkPage::leaveCell(int row, int column) { m_edit.leave(m_grid, row, column); }

void MarkPage::toggle(int row, const QString& to) {
    // Only the grid's text changes here; the record follows when the cell is left. A null `to`
    // flips the cell, any other text is put in as given.
    if (row < 0 || row >= m_recnos.size()) return;
    QTableWidgetItem* item = m_grid->item(row, 0);
    // A click turns a blank into the mark and anything else into a blank.
    item->setText(to.isNull() ? (isBlank(item->text()) ? kMark : QString()) : to);
}

void MarkPage::markAll(bool on) {
    // An edit still in hand is left first. Otherwise the refresh at the end would replace its text
    // with the stored one.
    if (auto* item = m_grid->currentItem(); item && m_edit.holding())
        leaveCell(m_grid->currentRow(), m_grid->currentColumn());
    {
        WriteTransaction w(shared());
        Table owners(shared(), ownerTable(m_family.owner), m_family.order);
        for (bool more = owners.first(); more; more = owners.next()) {
            owners.set(m_family.markField, on ? kMark : u" "_s);
            if (owners.dirty()) owners.write();
        }
        w.commit();
    }
    refresh();
    if (!m_recnos.isEmpty()) m_grid->setCurrentCell(0, 0);
}

void MarkPage::markPrefix(const QString& field, const QString& typed, int blankTest) {
    // `blankTest` looks at the start only: with 4, the text "    ab" marks nothing although it is
    // not blank as a whole.
    if (isBlank(typed) || (blankTest > 0 && isBlank(typed.left(blankTest)))) return;
    {
        WriteTransaction w(shared());
        Table owners(shared(), ownerTable(m_family.owner), m_family.order);
        for (bool more = owners.first(); more; more = owners.next()) {
            // Rows that do not match are passed over, not cleared, so marks from earlier prefixes
            // add up.
            if (!matches(owners.text(field), typed, m_family.prefixTrimmed)) continue;
            owners.set(m_family.markField, kMark);
            if (owners.dirty()) owners.write();
        }
        w.commit();
    }
    refresh();
    if (!m_recnos.isEmpty()) m_grid->setCurrentCell(0, 0);
}

void MarkPage::choosePrefix(int choice) {
    for (int i = 0; i < m_prefixBoxes.size(); ++i) {
        m_prefixLabels[i]->setVisible(i == choice);
        m_prefixBoxes[i]->setVisible(i == choice);
    }
    m_prefixBoxes[choice]->setFocus();
}

void MarkPage::filterPrefix(int choice) {
    const QString field = m_family.prefixes[choice].field;
    const QString typed = m_prefixBoxes[choice]->text();
    Record r;
    int first = -1;
    for (int row = 0; row < m_recnos.size(); ++row) {
        // The record is read rather than the grid cell, so a prefix can filter on a field the grid
        // does not show. A record no longer live is hidden like one that does not match.
        const bool live = Table::readRecord(shared(), tableDef(ownerTable(m_family.owner)), m_recnos[row], r);
        const bool shown = live && matches(r.text(field), typed, m_family.prefixTrimmed);
        m_grid->setRowHidden(row, !shown);
        if (shown && first < 0) first = row;
    }
    // The pointer stands on the first row shown, never on a hidden one.
    if (first >= 0)
        m_grid->setCurrentCell(first, std::max(0, m_grid->currentColumn()));
    else
        m_grid->setCurrentCell(-1, -1);
}

void MarkPage::leavePrefix(int choice) {
    // Hiding comes first: eventFilter acts only on a visible box, so a FocusOut raised while the
    // marking runs cannot start it a second time.
    m_prefixLabels[choice]->hide();
    m_prefixBoxes[choice]->hide();
    const QString typed = m_prefixBoxes[choice]->text();
    const PrefixChoice& p = m_family.prefixes[choice];
    // Without a blank test of its own the choice uses its full width, so its whole text is tested.
    runAction([&] { markPrefix(p.field, typed, p.blankTest ? p.blankTest : p.width); });
    // markPrefix returns early on blank text and does not refresh, so rows the filter hid are
    // shown here as well.
    for (int row = 0; row < m_recnos.size(); ++row) m_grid->setRowHidden(row, false);
    // Marked or not, the whole table shows again from its first owner.
    if (!m_recnos.isEmpty()) m_grid->setCurrentCell(0, 0);
}

bool MarkPage::eventFilter(QObject* watched, QEvent* e) {
    if (watched == m_grid && e->type() == QEvent::KeyPress && m_grid->currentColumn() == 0) {
        auto* k = static_cast<QKeyEvent*>(e);
        const bool plain = !(k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) ||
                           k->modifiers() == Qt::KeypadModifier;
        if (plain && (k->text() == u"+"_s || k->text() == u"-"_s)) {
            toggle(m_grid->currentRow(), k->text() == u"+"_s ? kMark : QString());
            // Taking the key here keeps the grid from opening its cell editor with it, as the
            // any-key edit trigger would do.
            return true;
        }
    }
    if (e->type() == QEvent::FocusOut) {
        const int choice = int(m_prefixBoxes.indexOf(qobject_cast<QLineEdit*>(watched)));
        if (choice >= 0 && m_prefixBoxes[choice]->isVisible()) leavePrefix(choice);
    }
    return QWidget::eventFilter(watched, e);
}

}  // namespace ordavia::print
