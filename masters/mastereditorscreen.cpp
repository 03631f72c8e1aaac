/*
 * Builds a grid editor from a descriptor and turns what the user does into calls of the editing
 * rules. The work area's current row and m_rows, which gives the record number of each grid row,
 * tie the grid to the table. A handler runs its rule inside runAction(), then calls fill() to lay
 * the list out again and standOnCurrent() to move the grid to the record the rule left current;
 * fill() has to come first, because standOnCurrent() looks the record up in m_rows. While
 * m_filling is set, the grid's signals are ignored, so that cells written by the code are not
 * taken for user edits.
 */
#include "masters/mastereditorscreen.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "masters/gridcolumns.h"
#include "masters/mastereditor.h"
#include "masters/search.h"
#include "masters/searchpopups.h"
#include "printing/export/xlsxexport.h"
#include "shell/basecontrols.h"
#include "shell/celleditor.h"
#include "shell/errhnd.h"
#include "shell/hooks.h"
#include "shell/messagebox.h"
#include "shell/pictures.h"
#include "store/session.h"
#include "store/table.h"
#include "store/text.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::masters {

namespace {

// Within a desktop 1024 wide, with room for the window's frame.
constexpr int kEditorWidth = 1000;

// The timetable viewer of each editor's owners, by its code in the screen
// registry (the subject codes have none).
QString viewerCode(Master m) {
    switch (m) {
        case Master::Teacher:
            return u"fliteac"_s;
        case Master::Class:
            return u"flistud"_s;
        case Master::Room:
            return u"fliroom"_s;
        case Master::Subject:
            break;
    }
    return {};
}

// Opens the search popup of the editor's own table. search() does not use the answer: it redraws
// around whatever record is current afterwards.
bool searchFor(Master m, QWidget* parent) {
    switch (m) {
        case Master::Teacher:
            return fseekt(parent);
        case Master::Class:
            return fseeks(parent);
        case Master::Room:
            return fseekr(parent);
        case Master::Subject:
            return fseekv(parent);
    }
    return false;
}

}  // namespace

// The area is looked up through m_d.table, as d has been moved from by then. This relies on m_d
// being declared before m_t in the class, since members are initialised in that order.
MasterEditorScreen::MasterEditorScreen(MasterDescriptor d, QWidget* parent)
    : Screen(parent), m_d(std::move(d)), m_t(area(m_d.table)) {
    setObjectName(m_d.screen);
    setWindowTitle(QString());
    setCloseBox(m_d.closeBox);
    build();
    // The work area needs a current record before fill() marks it in the grid, and fill() has to
    // list the rows before standOnCurrent() can find it.
    m_t.requery();
    m_t.first();
    fill();
    applyMode();
    standOnCurrent(0);
}

// Answers -1 for a field without a column; a caller has to handle that before using it as a grid
// column.
int MasterEditorScreen::columnOf(const QString& field) const {
    for (int c = 0; c < m_d.columns.size(); ++c)
        if (m_d.columns[c].field == field) return c;
    return -1;
}

void MasterEditorScreen::build() {
    auto* layout = new QVBoxLayout(this);
    m_title = new lbtitle(m_d.titleEdit, this);
    m_title->setObjectName(u"title"_s);
    layout->addWidget(m_title);
    auto* heading = new lbitem(m_d.listHeading, this);
    heading->setObjectName(u"heading"_s);
    layout->addWidget(heading);

    m_grid = new QTableWidget(0, int(m_d.columns.size()), this);
    m_grid->setObjectName(u"grid"_s);
    // Every cell edits in the grid box, no wider than its column's field.
    const MasterDescriptor& d = m_d;
    // The captured d refers to the member m_d, not to a copy local to build(), so the functions
    // can still be called after build() has returned.
    m_grid->setItemDelegate(new CellEditor(
        [&d](const QModelIndex& i) { return i.column() < d.columns.size() ? d.columns[i.column()].width : 0; }, m_grid,
        [&d](const QModelIndex& i) {
            return i.column() < d.columns.size() ? d.columns[i.column()].tooltip : QString();
        }));
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    QStringList headers;
    QList<int> widths;
    for (const MasterColumn& column : m_d.columns) {
        headers << column.header;
        widths << column.width;
    }
    m_grid->setHorizontalHeaderLabels(headers);
    fitColumns(m_grid, widths, 40);
    for (int c = 0; c < m_d.columns.size(); ++c)
        if (auto* h = m_grid->horizontalHeaderItem(c)) h->setToolTip(m_d.columns[c].tooltip);
    // Only the new cell's row and column are used; the previous cell, which the signal also
    // reports, is dropped.
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this](int row, int column) { cellEntered(row, column); });
    connect(m_grid, &QTableWidget::itemChanged, this, &MasterEditorScreen::cellLeft);
    layout->addWidget(m_grid, 1);

    // The add box: hidden except while an add runs.
    m_addFrame = new QFrame(this);
    m_addFrame->setObjectName(u"addFrame"_s);
    m_addFrame->setFrameShape(QFrame::Box);
    auto* addLayout = new QHBoxLayout(m_addFrame);
    addLayout->addWidget(new lbitem(m_d.addLabel, m_addFrame));
    m_addBox = new txtdata(m_addFrame);
    m_addBox->setObjectName(u"addBox"_s);
    // The box takes no more characters than the key column is wide. The descriptor must have a
    // column for its key field, as the result is dereferenced here.
    m_addBox->setMaxLength(m_d.column(m_d.keyField)->width);
    m_addBox->setToolTip(m_d.addTooltip);
    m_addBox->installEventFilter(this);
    // textEdited comes from typing only, not from clear() or setText(), so emptying the box in
    // openAdd() and submitAdd() does not start the filter.
    connect(m_addBox, &QLineEdit::textEdited, this, &MasterEditorScreen::typedInAdd);
    addLayout->addWidget(m_addBox);
    addLayout->addStretch();
    m_addFrame->hide();
    layout->addWidget(m_addFrame);

    QList<QWidget*> buttons;
    // An empty caption in the descriptor means the editor has no such button: nothing is created
    // and the answer is null, which applyMode() tests for. The order of the calls below is the
    // order of the buttons on screen.
    auto button = [&](const MasterButton& b, const QString& name, auto action) -> KeyButton* {
        if (b.caption.isEmpty()) return nullptr;
        auto* k = new KeyButton(b.caption, b.tooltip, this);
        k->setObjectName(name);
        if (b.key == 0) k->setFocusPolicy(Qt::ClickFocus);  // outside the tab order
        // The member pointer is captured by value because the press comes long after this helper's
        // arguments are gone.
        k->onPress([this, action] { (this->*action)(); });
        buttons << k;
        return k;
    };
    button(m_d.viewer, u"viewer"_s, &MasterEditorScreen::viewer);
    m_addButton = button(m_d.add, u"add"_s, &MasterEditorScreen::openAdd);
    m_removeButton = button(m_d.remove, u"remove"_s, &MasterEditorScreen::remove);
    m_clearButton = button(m_d.clear, u"clear"_s, &MasterEditorScreen::clear);
    button({u"ค้นหา F3"_s, Qt::Key_F3, u"ค้นหาข้อมูล"_s}, u"search"_s, &MasterEditorScreen::search);
    button(m_d.exportButton, u"export"_s, &MasterEditorScreen::exportSheet);
    auto* help = new QPushButton(this);
    help->setObjectName(u"help"_s);
    help->setAutoDefault(false);
    help->setToolTip(m_d.helpTooltip);
    help->setFocusPolicy(Qt::ClickFocus);
    setPicture(help, m_d.helpPicture, u"?"_s);
    connect(help, &QPushButton::clicked, this, [this] { hw(m_d.helpPage, m_d.helpTopic); });
    buttons << help;
    auto* exit = new cdexit(m_d.exit.caption, this);
    exit->setObjectName(u"exit"_s);
    exit->onPress([this] { exitPressed(); });
    buttons << exit;
    // Each caption whole: a row takes the buttons the editor's width holds,
    // the rest go on to the next row.
    const QMargins margins = layout->contentsMargins();
    // With margins of 9 on both sides, room is 1000 - 18 = 982. Buttons 194 wide with a spacing of
    // 6 count 200 each: four use 800, and the fifth would make 1000, so it starts a new row.
    const int room = kEditorWidth - margins.left() - margins.right();
    const int spacing = qMax(6, layout->spacing());
    QHBoxLayout* row = nullptr;
    int rows = 0;
    int used = 0;
    for (QWidget* b : buttons) {
        const int width = b->sizeHint().width() + spacing;
        // The first button also comes through here, as row is still null. After the loop, row is
        // the last row laid out, the one that gets the stretch.
        if (!row || used + width > room) {
            row = new QHBoxLayout;
            layout->addLayout(row);
            ++rows;
            used = 0;
        }
        row->addWidget(b);
        used += width;
    }
    // The buttons of a row that does not fill it stand at the right, under the others.
    if (rows > 1) row->insertStretch(0);

    auto* notes = new QGroupBox(m_d.notesHeading, this);
    notes->setObjectName(u"notes"_s);
    auto* notesLayout = new QVBoxLayout(notes);
    for (const QString& line : m_d.notes) {
        auto* l = new lbitem(line, notes);
        l->setWordWrap(true);
        notesLayout->addWidget(l);
    }
    layout->addWidget(notes);
    resize(kEditorWidth, 640);
}

// Step 9: the mode of dta(41), applied each time the screen becomes active.
void MasterEditorScreen::applyMode() {
    const bool edit = editMode();
    m_title->setText(edit ? m_d.titleEdit : m_d.titleShow);
    // Buttons the descriptor left out are null and are skipped.
    for (KeyButton* b : {m_addButton, m_removeButton, m_clearButton})
        if (b) b->setEnabled(edit);
    // setFlags() raises itemChanged just as a new text does; without the flag each call would run
    // cellLeft() as if the user had edited the cell.
    m_filling = true;
    for (int r = 0; r < m_grid->rowCount(); ++r)
        for (int c = 0; c < m_d.columns.size(); ++c) {
            QTableWidgetItem* item = m_grid->item(r, c);
            if (!item) continue;
            Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
            if (edit)
                flags |= Qt::ItemIsEditable;
            else if (m_d.columns[c].kind != CellKind::Plain)
                flags = Qt::NoItemFlags;  // the key and name cells take no focus
            item->setFlags(flags);
        }
    m_filling = false;
}

// Numbers show the decimals their field defines: 3 in a field with one decimal reads 3.0. A null
// value in a number field shows as zero; other types lose only their trailing blanks.
QString MasterEditorScreen::cellText(const QString& field, const QVariant& v) const {
    const Field& f = m_t.def().field(field);
    if (f.type == FieldType::Number) return QString::number(v.toDouble(), 'f', f.decimals);
    return rtrim(v.toString());
}

// The list as stored, in the work area's order, filtered while the add box
// narrows it.
void MasterEditorScreen::fill() {
    // Changing the row count can move the grid's current cell. With m_filling set, cellEntered()
    // ignores that, and the work area keeps its current record.
    m_filling = true;
    // A set filter supplies the rows even when it is empty, so a prefix that matches nothing gives
    // an empty grid and not the whole list.
    if (m_filter) {
        m_rows = *m_filter;
    } else {
        m_t.requery();
        m_rows = m_t.recnos();
    }
    m_grid->clearContents();
    m_grid->setRowCount(int(m_rows.size()));
    // m_filling is a plain flag, not a counter: the two calls below each set and clear it for
    // themselves.
    m_filling = false;
    refreshInPlace();
    // Comes last because refreshInPlace() has just created new items, and a new item is editable
    // by default until the mode sets its flags.
    applyMode();
}

// Rewrites the texts and the current-row mark without changing which rows are listed. The current
// record is taken from the work area's buffer, the others are read from the database without
// moving the work area.
void MasterEditorScreen::refreshInPlace() {
    m_filling = true;
    for (int r = 0; r < m_rows.size(); ++r) {
        Record rec;
        const bool current = m_rows[r] == m_t.recno();
        // A record that cannot be read is passed over, and its cells stay as they were.
        if (!current && !Table::readRecord(m_t.database(), m_t.def(), m_rows[r], rec)) continue;
        const Record& shown = current ? m_t.row() : rec;
        for (int c = 0; c < m_d.columns.size(); ++c) {
            const QString text = cellText(m_d.columns[c].field, shown.value(m_d.columns[c].field));
            // Existing items are reused, which keeps the flags applyMode() gave them.
            if (QTableWidgetItem* item = m_grid->item(r, c))
                item->setText(text);
            else
                m_grid->setItem(r, c, new QTableWidgetItem(text));
        }
        m_grid->setVerticalHeaderItem(r, new QTableWidgetItem(current ? u"►"_s : QString()));
    }
    m_filling = false;
}

// A negative column keeps the grid's present one, or the first if there is none. A record that is
// not listed leaves the grid's current cell alone.
void MasterEditorScreen::standOnCurrent(int column) {
    const int row = rowOf(m_t.recno());
    if (column < 0) column = qMax(0, m_grid->currentColumn());
    if (row >= 0) {
        m_grid->setCurrentCell(row, column);
        // setCurrentCell() raises no signal when the cell is current already, so the entry value
        // is taken here explicitly; otherwise it could still belong to the record shown in that
        // place before.
        cellEntered(row, column);
    }
    refreshInPlace();
}

// Routine B: the value a cell holds when the focus enters it.
void MasterEditorScreen::cellEntered(int row, int column) {
    if (m_filling || row < 0 || row >= m_rows.size() || column < 0) return;
    // Moving within one row skips this, so the list is read again only when the record changes.
    if (m_t.recno() != m_rows[row]) {
        m_t.go(m_rows[row]);
        refreshInPlace();
    }
    // The value is kept with its cell, so cellLeft() can tell whether it belongs to the cell being
    // changed.
    m_entryRow = row;
    m_entryColumn = column;
    m_onEntry = m_t.value(m_d.columns[column].field);
}

// Routines C and A: a cell is left with a new text; the rules decide.
void MasterEditorScreen::cellLeft(QTableWidgetItem* item) {
    if (m_filling || !item) return;
    const int row = item->row();
    const int column = item->column();
    if (row < 0 || row >= m_rows.size() || column >= m_d.columns.size()) return;
    const QString field = m_d.columns[column].field;
    const int recno = m_rows[row];
    const QString typed = item->text();
    // The order before the edit, compared below to see whether the record has moved in the list.
    const QVector<int> before = m_rows;
    runAction([&] {
        // The work area may stand on another record by the time the change arrives; the rule must
        // work on the edited one.
        if (m_t.recno() != recno) m_t.go(recno);
        // Has to be read before m_t.set() overwrites the buffer: for a cell other than the one
        // last entered, the buffer is the source of the old value.
        const QVariant onEntry = row == m_entryRow && column == m_entryColumn ? m_onEntry : m_t.value(field);
        const Field& f = m_t.def().field(field);
        // Blanks around a number are ignored, so " 12 " gives 12; text that does not parse as a
        // number gives 0.
        m_t.set(field, f.type == FieldType::Number ? QVariant(typed.trimmed().toDouble()) : QVariant(typed));
        const Answer a = leaveCell(m_d, m_t, field, onEntry, askUser());
        for (const Message& m : a.messages) showMessage(m);
    });
    if (m_t.recno() == 0) m_t.go(recno);
    // The stored value becomes the new entry value, so a second edit made without leaving the cell
    // is compared with the result of the first.
    if (row == m_entryRow && column == m_entryColumn) m_onEntry = m_t.value(field);
    m_t.requery();
    // If the rows were 3, 7, 9 and are still 3, 7, 9, new texts are enough. If they are now 7, 3,
    // 9, the grid is laid out again, but not at once: fill() deletes the items, including the one
    // whose signal is being handled. With this as its context, the timer does nothing once the
    // screen is gone.
    if (m_t.recnos() == before) {
        refreshInPlace();
        return;
    }
    // A changed code or list number moves the row: the list is laid out
    // again once the grid has finished with the cell.
    QTimer::singleShot(0, this, [this] {
        fill();
        standOnCurrent();
    });
}

void MasterEditorScreen::afterJob(const Answer& a) {
    for (const Message& m : a.messages) showMessage(m);
}

void MasterEditorScreen::openAdd() {
    m_addBox->clear();
    m_addFrame->show();
    m_addBox->setFocus(Qt::OtherFocusReason);
}

void MasterEditorScreen::typedInAdd(const QString& text) {
    // A code that fills the box has moved the focus on, and so submitted the
    // add, before this edit comes here: the list stays whole after an add.
    if (m_submitting || !m_addFrame->isVisible()) return;
    runAction([&] {
        // Blank text drops the filter, so fill() takes the whole list again; any other text keeps
        // just the records that pass the prefix.
        const QVector<int> passing = applyPrefix(m_t, m_d.keyField, text);
        if (alltrim(text).isEmpty())
            m_filter.reset();
        else
            m_filter = passing;
        fill();
        // Moves the current cell but not the keyboard focus, so the user can go on typing in the
        // box.
        standOnCurrent(0);
    });
}

bool MasterEditorScreen::eventFilter(QObject* o, QEvent* e) {
    if (o == m_addBox && e->type() == QEvent::KeyPress) {
        // Enter leaves the box, and leaving it is the add's confirmation.
        const int key = static_cast<QKeyEvent*>(e)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_addFrame->isVisible()) {
            submitAdd();
            // Taken as handled, so that Enter does not reach the dialog as well.
            return true;
        }
    }
    if (o == m_addBox && e->type() == QEvent::FocusOut) {
        // Switching to another window or opening a popup, such as the box's context menu, does not
        // count as leaving. The event itself is still passed on, as the box needs it too.
        const auto reason = static_cast<QFocusEvent*>(e)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && m_addFrame->isVisible())
            submitAdd();
    }
    return Screen::eventFilter(o, e);
}

// Step 5.3: leaving the add box, by whatever means, submits it.
void MasterEditorScreen::submitAdd() {
    // Hiding the box or moving the focus can send another FocusOut while the add is running; the
    // flag keeps the same code from being submitted twice.
    if (m_submitting) return;
    m_submitting = true;
    // Read before the box is cleared below.
    const QString typed = m_addBox->text();
    runAction([&] {
        m_filter.reset();
        const Answer a = addRecord(m_d, m_t, typed);
        afterJob(a);
    });
    // The filter has to be gone before fill(), or the grid would still show only the narrowed
    // list.
    m_filter.reset();
    m_addFrame->hide();
    m_addBox->clear();
    fill();
    standOnCurrent(0);
    m_grid->setFocus(Qt::OtherFocusReason);
    m_submitting = false;
}

void MasterEditorScreen::remove() {
    runAction([&] { afterJob(deleteRecord(m_d, m_t, askUser())); });
    fill();
    // Goes to the record deleteRecord() left current, in the column the grid stands on.
    standOnCurrent();
    m_grid->setFocus(Qt::OtherFocusReason);
}

void MasterEditorScreen::clear() {
    runAction([&] { afterJob(clearPeriods(m_d, m_t, askUser())); });
    fill();
    standOnCurrent();
    m_grid->setFocus(Qt::OtherFocusReason);
}

void MasterEditorScreen::exportSheet() {
    runAction([&] {
        // Joins the export rule to the spreadsheet writer: exportList() decides whether to call it
        // and gets back the path of the written file for its message.
        const SheetWriter write = [](const QString& base, const QStringList& fields, const QList<QVariantList>& rows) {
            return writeExport(base, ExportSheet{fields, rows});
        };
        afterJob(exportList(m_d, m_t, askUser(), write));
    });
    fill();
    standOnCurrent();
    m_grid->setFocus(Qt::OtherFocusReason);
}

void MasterEditorScreen::search() {
    // The popup may have changed the current record; the steps below bring the grid to it.
    runAction([&] { searchFor(m_d.master, this); });
    fill();
    standOnCurrent();
    m_grid->setFocus(Qt::OtherFocusReason);
}

// The editor steps aside while the viewer shows its current record, and
// comes back with the mode applied again, the viewer's search perhaps having
// moved the current record.
void MasterEditorScreen::viewer() {
    // The name is the caption without its last word, which drops a key name: a caption like "ค้นหา
    // F3" would give "ค้นหา". A caption without a space would give an empty name. The back
    // function applies the mode through fill().
    openHidden({.code = viewerCode(m_d.master), .name = m_d.viewer.caption.section(u' ', 0, -2), .back = [this] {
                    fill();
                    standOnCurrent();
                    m_grid->setFocus(Qt::OtherFocusReason);
                }});
}

void MasterEditorScreen::exitPressed() {
    // Stays false unless exitCheck() answers MayClose, so an action that ends early leaves the
    // editor open.
    bool close = false;
    runAction([&] {
        const Answer a = exitCheck(m_d, m_t);
        afterJob(a);
        close = a.outcome == Outcome::MayClose;
    });
    if (close) {
        done(QDialog::Accepted);
        return;
    }
    fill();
    // exitCheck() may have made an incomplete record current; the focus goes to the descriptor's
    // column for it, or to the first column if that field has none.
    standOnCurrent(qMax(0, columnOf(m_d.exitFocusField)));
    m_grid->setFocus(Qt::OtherFocusReason);
}

// Closing the window by other means goes through the same check as the exit button, so incomplete
// records hold the editor open either way.
void MasterEditorScreen::closeRequested() { exitPressed(); }

}  // namespace ordavia::masters
