/*
 * Shows one kind of owner on three tabs: marking owners in a list, writing a lock to the marked
 * ones, and filling a field of the marked ones. The list on the first page edits the current row
 * of the shared work area, and that row is stored when the cell or the list is left, so storing
 * must come before the area moves. Each page is rebuilt by prepare, which reads the rows through
 * fill and puts the cell cursor on the area's row. Work on the store runs inside runAction, whose
 * result tells whether it went through. The flags m_filling and m_storing keep the screen's own
 * changes from being taken for the user's.
 */
#include "locks/batchscreen.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <memory>

#include "locks/batchrules.h"
#include "locks/lockrules.h"
#include "locks/locktexts.h"
#include "masters/search.h"
#include "masters/searchpopups.h"
#include "shell/basecontrols.h"
#include "shell/errhnd.h"
#include "shell/hooks.h"
#include "shell/messagebox.h"
#include "shell/pictures.h"
#include "store/classword.h"
#include "store/session.h"
#include "store/storeerror.h"
#include "store/table.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::locks {

namespace {

const QString kRun = u"เริ่มกำหนด F6"_s;
const QString kExit = u"จบ Esc"_s;
const QString kChosen = u"แสดงรายการ ที่เลือก"_s;

QString classWord(int prestud) { return ordavia::classWord(prestud).value_or(u"รหัสนักเรียน"_s); }

Table& option() { return area(u"option"_s); }

// A wait cursor for as long as it lives.
struct Busy {
    // Qt keeps override cursors on a stack, so each set needs its restore. The scope of a Busy
    // object pairs them even when an exception leaves it.
    Busy() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Busy() { QApplication::restoreOverrideCursor(); }
};

// The container itself counts as inside, which isAncestorOf alone would deny. A cell editor is a
// descendant of its table, so going from the list into an editor is not leaving the list. A null
// widget is never inside.
bool inside(QWidget* w, QWidget* container) { return w && container && (w == container || container->isAncestorOf(w)); }

}  // namespace

void BatchScreen::start(const BatchKind& k) {
    runMade([&] { return std::make_unique<BatchScreen>(k, screenParent()); });
}

BatchScreen::BatchScreen(const BatchKind& k, QWidget* parent) : Screen(parent), m_k(k) {
    setObjectName(k.code);
    setWindowTitle(k.caption);
    setCloseBox(true);
    auto* layout = new QVBoxLayout(this);
    m_tabs = new QTabWidget(this);
    m_tabs->addTab(markPage(), k.pageCaptions[0]);
    m_tabs->addTab(lockPage(), k.pageCaptions[1]);
    m_tabs->addTab(fieldPage(), k.pageCaptions[2]);
    layout->addWidget(m_tabs);
    for (int key : {int(Qt::Key_F2), int(Qt::Key_F3), int(Qt::Key_F4)}) {
        auto* s = new QShortcut(QKeySequence(key), this);
        s->setContext(Qt::WindowShortcut);
        // The codes of the function keys follow one another, so the difference is the page index:
        // F2 gives 0, F3 gives 1, F4 gives 2.
        connect(s, &QShortcut::activated, this, [this, key] { showPage(key - Qt::Key_F2); });
    }
    // Connected after the three tabs are added, because adding the first tab already changes the
    // current index and prepare needs the lists of all pages.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int page) { prepare(page); });
    // This signal reports focus changes of the whole application, so the slot must itself check
    // that the widgets are its own.
    connect(qApp, &QApplication::focusChanged, this, &BatchScreen::focusChanged);
    resize(1000, 680);
    // Pages 2 and 3 show the class word before they are first shown.
    prepare(1, false);
    prepare(2, false);
    // Page 1 is prepared last and is the one that takes the focus; the two calls before it pass
    // false to leave the focus alone.
    prepare(0);
}

// The focus moves while the children go: nothing of this screen may answer then.
BatchScreen::~BatchScreen() { disconnect(qApp, nullptr, this, nullptr); }

// The key at the end of the caption presses the button while its page is shown.
QPushButton* BatchScreen::button(QWidget* page, const QString& caption, const QString& tooltip) {
    auto* b = new cdprint(caption, page);
    b->setToolTip(tooltip);
    return b;
}

QTableWidget* BatchScreen::makeList(QWidget* page, bool editable) {
    auto* list = new QTableWidget(page);
    list->setColumnCount(int(m_k.columns.size()));
    QStringList headers;
    for (const auto& c : m_k.columns) headers << c.header;
    list->setHorizontalHeaderLabels(headers);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    // The triggers merely allow editing. Whether a given cell opens an editor depends on the flags
    // that fill sets from the column's `editable`.
    list->setEditTriggers(editable ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                         QAbstractItemView::AnyKeyPressed
                                   : QAbstractItemView::NoEditTriggers);
    list->verticalHeader()->setDefaultSectionSize(22);
    return list;
}

QWidget* BatchScreen::markPage() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    auto* choices = new QGroupBox(u"เลือกรายการ"_s, page);
    auto* cl = new QVBoxLayout(choices);
    for (qsizetype i = 0; i < m_k.prefixes.size(); ++i) {
        const BatchChoice& c = m_k.prefixes[i];
        auto* r = new QRadioButton(c.caption, choices);
        r->setChecked(i == 0);
        cl->addWidget(r);
        auto* label = new lbitem(c.label, page);
        auto* box = new txtdata(page);
        box->setMaxLength(c.width);
        box->setToolTip(c.tooltip);
        label->hide();
        box->hide();
        m_prefixChoices << r;
        m_prefixLabels << label;
        m_prefixBoxes << box;
        // Uses clicked, not toggled: a box is hidden again once it is left, and a click on the
        // choice that is already checked must bring it back.
        connect(r, &QRadioButton::clicked, this, [this, i] {
            for (qsizetype j = 0; j < m_prefixBoxes.size(); ++j) {
                m_prefixLabels[j]->setVisible(j == i);
                m_prefixBoxes[j]->setVisible(j == i);
            }
            m_prefixBoxes[i]->setFocus(Qt::OtherFocusReason);
        });
        // textEdited answers to typing and not to setText, so a text set by code would not filter
        // the list.
        connect(box, &QLineEdit::textEdited, this, [this] { filterByPrefix(); });
    }
    auto* notes = new QGroupBox(u"หมายเหตุ"_s, page);
    auto* nl = new QVBoxLayout(notes);
    for (const QString& n : m_k.notes) nl->addWidget(new lbitem(n, notes));
    auto* title = new lbitem(u"แสดงรายการ เพื่อเลือก"_s, page);
    m_lists[0] = makeList(page, true);
    auto* buttons = new QHBoxLayout;
    auto* clear = button(page, u"ล้าง # หมด F6"_s, m_k.clearTooltip);
    auto* mark = button(page, u"เพิ่ม # หมด F7"_s, m_k.markTooltip);
    m_viewer[0] = button(page, m_k.viewerWord + u" F8"_s, {});
    auto* find = button(page, u"ค้นหา F9"_s, u"ค้นหารายการที่ต้องการ"_s);
    auto* help = new QPushButton(page);
    help->setAutoDefault(false);
    help->setObjectName(u"help"_s);
    help->setToolTip(u"วิธีใช้"_s);
    setPicture(help, locktext::kHelpPicture, {});
    auto* exit = button(page, kExit, {});
    for (QWidget* b : {static_cast<QWidget*>(clear), static_cast<QWidget*>(mark), static_cast<QWidget*>(m_viewer[0]),
                       static_cast<QWidget*>(find), static_cast<QWidget*>(help), static_cast<QWidget*>(exit)})
        buttons->addWidget(b);
    connect(clear, &QPushButton::clicked, this, [this] {
        // The list is rebuilt only when the write went through; after a failure it keeps showing
        // what it had.
        if (runAction([this] { setAllMarks(m_k, false); })) prepare(0);
    });
    connect(mark, &QPushButton::clicked, this, [this] {
        if (runAction([this] { setAllMarks(m_k, true); })) prepare(0);
    });
    connect(m_viewer[0], &QPushButton::clicked, this, [this] { openViewer(); });
    connect(find, &QPushButton::clicked, this, [this] { search(); });
    connect(help, &QPushButton::clicked, this, [this] { hw(m_k.helpPage, m_k.helpTopic); });
    connect(exit, &QPushButton::clicked, this, [this] { closeRequested(); });

    auto* prefixBoxes = new QVBoxLayout;
    for (qsizetype i = 0; i < m_prefixBoxes.size(); ++i) {
        prefixBoxes->addWidget(m_prefixLabels[i]);
        prefixBoxes->addWidget(m_prefixBoxes[i]);
    }
    prefixBoxes->addStretch();
    grid->addWidget(choices, 0, 0);
    grid->addLayout(prefixBoxes, 0, 1);
    grid->addWidget(notes, 0, 2);
    grid->addWidget(title, 1, 0, 1, 3);
    grid->addWidget(m_lists[0], 2, 0, 1, 3);
    grid->addLayout(buttons, 3, 0, 1, 3);
    grid->setRowStretch(2, 1);

    QTableWidget* list = m_lists[0];
    list->installEventFilter(this);
    // The order matters: storePending stores the area's current row, which is still the row being
    // left, and enterRow then moves the area to the new one. A move between columns of one row
    // stores too. While fill rebuilds the list, its cell changes are ignored.
    connect(list, &QTableWidget::currentCellChanged, this, [this](int row, int, int previousRow, int) {
        if (m_filling) return;
        if (previousRow >= 0) storePending();
        enterRow(row);
    });
    connect(list, &QTableWidget::cellClicked, this, [this](int row, int column) {
        if (!m_filling && column == 0) toggleMark(row);
    });
    // The typed text goes into the area's row and is not stored yet; storePending does that when
    // the cell is left. Column 0 is the mark and goes through toggleMark. The cell then takes its
    // text back from the area, so it shows what the field really holds. The blocker is needed
    // because setText would raise itemChanged again.
    connect(list, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (m_filling || item->column() == 0) return;
        enterRow(item->row());
        Table& t = area(ownerTable(m_k.owner));
        const QString field = m_k.columns[item->column()].field;
        runAction([&] { t.set(field, item->text()); });
        const QSignalBlocker quiet(m_lists[0]);
        item->setText(t.text(field).trimmed());
    });
    return page;
}

QWidget* BatchScreen::lockPage() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    const Record& o = option().row();
    m_day = new QComboBox(page);
    m_period = new QComboBox(page);
    for (int i = 1; i <= 7; ++i) m_day->addItem(o.text(u"da"_s + QString::number(i)).trimmed());
    for (int i = 1; i <= 14; ++i) m_period->addItem(o.text(u"privp"_s + QString::number(i)).trimmed());
    m_day->setToolTip(u"เลื่อน Up,Dn,Home.End"_s);
    m_period->setToolTip(u"เลื่อน Up,Dn,Home,End"_s);
    auto* dayLabel = new lbitem(u"วัน"_s, page);
    auto* periodLabel = new lbitem(u"คาบ"_s, page);
    grid->addWidget(dayLabel, 0, 0);
    grid->addWidget(m_day, 0, 1);
    grid->addWidget(periodLabel, 1, 0);
    grid->addWidget(m_period, 1, 1);
    auto* lines = new QGroupBox(m_k.linesTitle, page);
    auto* ll = new QGridLayout(lines);
    for (int n = 0; n < 3; ++n) {
        auto* label = new lbitem(m_k.lineLabels[n], lines);
        label->setToolTip(locktext::kLineTooltips[n]);
        auto* box = new txtdata(lines);
        box->setObjectName(u"line%1"_s.arg(n + 1));
        box->setMaxLength(9);
        // The boxes start as nine blanks, which batchLines counts as empty, so an untouched page
        // asks for a deletion.
        box->setText(QString(9, u' '));
        box->setToolTip(locktext::kLineTooltips[n]);
        m_lines[n] = box;
        ll->addWidget(label, n, 0);
        ll->addWidget(box, n, 1);
    }
    grid->addWidget(lines, 0, 2, 2, 1);
    grid->addWidget(new lbitem(kChosen, page), 2, 0, 1, 3);
    m_lists[1] = makeList(page, false);
    grid->addWidget(m_lists[1], 3, 0, 1, 3);
    grid->setRowStretch(3, 1);
    auto* buttons = new QHBoxLayout;
    m_run[1] = button(page, kRun, {});
    m_viewer[1] = button(page, m_k.viewerWord + u" F7"_s, {});
    auto* exit = button(page, kExit, {});
    buttons->addWidget(m_run[1]);
    buttons->addWidget(m_viewer[1]);
    buttons->addWidget(exit);
    grid->addLayout(buttons, 4, 0, 1, 3);
    connect(m_run[1], &QPushButton::clicked, this, [this] { runLocks(); });
    connect(m_viewer[1], &QPushButton::clicked, this, [this] { openViewer(); });
    connect(exit, &QPushButton::clicked, this, [this] { closeRequested(); });
    m_lists[1]->installEventFilter(this);
    return page;
}

QWidget* BatchScreen::fieldPage() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    auto* group = new QGroupBox(m_k.fieldsTitle, page);
    auto* gl = new QGridLayout(group);
    for (qsizetype i = 0; i < m_k.fields.size(); ++i) {
        const BatchChoice& c = m_k.fields[i];
        // A choice with a startField takes its first text from the week settings, otherwise its
        // own fixed text. Either way it is padded or cut to the field's width below.
        QString text = c.startField.isEmpty() ? c.text : option().text(c.startField);
        auto* box = new txtdata(group);
        box->setObjectName(u"field%1"_s.arg(i + 1));
        box->setMaxLength(c.width);
        box->setText(text.leftJustified(c.width, u' ', true));
        box->setToolTip(c.tooltip);
        m_fieldBoxes << box;
        // With oneField no radio buttons are made and m_fieldChoices stays empty; runFields then
        // falls back to field 0.
        if (m_k.oneField) {
            gl->addWidget(new lbitem(c.caption, group), int(i), 0);
        } else {
            auto* r = new QRadioButton(c.caption, group);
            r->setChecked(i == 0);
            box->setVisible(i == 0);
            m_fieldChoices << r;
            gl->addWidget(r, int(i), 0);
            connect(r, &QRadioButton::clicked, this, [this, i] {
                for (qsizetype j = 0; j < m_fieldBoxes.size(); ++j) m_fieldBoxes[j]->setVisible(j == i);
                m_fieldBoxes[i]->setFocus(Qt::OtherFocusReason);
            });
        }
        gl->addWidget(box, int(i), 1);
    }
    grid->addWidget(group, 0, 0);
    grid->addWidget(new lbitem(kChosen, page), 1, 0);
    m_lists[2] = makeList(page, false);
    grid->addWidget(m_lists[2], 2, 0);
    grid->setRowStretch(2, 1);
    auto* buttons = new QHBoxLayout;
    m_run[2] = button(page, kRun, {});
    m_viewer[2] = button(page, m_k.viewerWord + u" F7"_s, {});
    auto* exit = button(page, kExit, {});
    buttons->addWidget(m_run[2]);
    buttons->addWidget(m_viewer[2]);
    buttons->addWidget(exit);
    grid->addLayout(buttons, 3, 0);
    connect(m_run[2], &QPushButton::clicked, this, [this] { runFields(); });
    connect(m_viewer[2], &QPushButton::clicked, this, [this] { openViewer(); });
    connect(exit, &QPushButton::clicked, this, [this] { closeRequested(); });
    m_lists[2]->installEventFilter(this);
    return page;
}

void BatchScreen::showPage(int page) {
    // The control that has the focus is left first, doing its work.
    m_tabs->tabBar()->setFocus(Qt::ShortcutFocusReason);
    // Setting the index it already has would emit no currentChanged, so the page that is already
    // shown is prepared directly.
    if (m_tabs->currentIndex() == page)
        prepare(page);
    else
        m_tabs->setCurrentIndex(page);
}

// Brings a page up to date with the store. Page 1 lists all owners; the others list the marked
// ones and switch their run and viewer buttons off when there are none. The focus is set outside
// runAction, so it moves even when reading failed.
void BatchScreen::prepare(int page, bool moveFocus) {
    runAction([&] {
        if (m_k.classWordColumn >= 0) {
            const QString word = classWord(int(option().number(u"prestud"_s)));
            for (QTableWidget* list : m_lists)
                if (list) list->horizontalHeaderItem(m_k.classWordColumn)->setText(word);
        }
        Table& t = area(ownerTable(m_k.owner));
        if (page == 0) {
            fill(m_lists[0], false, true);
        } else {
            const QVector<int> marked = markedRecnos(m_k);
            // The area moves only if its row is not marked: with 4 and 9 marked it stays on 9, but
            // goes from 5 to 4.
            if (!marked.isEmpty() && !marked.contains(t.recno())) t.go(marked.first());
            fill(m_lists[page], true, false);
            m_run[page]->setEnabled(!marked.isEmpty());
            m_viewer[page]->setEnabled(!marked.isEmpty());
        }
    });
    if (moveFocus) m_lists[page]->setFocus(Qt::OtherFocusReason);
}

// Rebuilds the list from the rows as stored now. m_filling is up throughout, since setting items
// and the current cell raises the same signals as the user's own edits and moves, and those would
// write to the area or store its row.
void BatchScreen::fill(QTableWidget* list, bool markedOnly, bool editable) {
    m_filling = true;
    const QList<Record> rows = batchRows(m_k, markedOnly);
    const int current = area(ownerTable(m_k.owner)).recno();
    list->clearContents();
    list->setRowCount(int(rows.size()));
    int currentRow = -1;
    for (qsizetype r = 0; r < rows.size(); ++r) {
        for (qsizetype c = 0; c < m_k.columns.size(); ++c) {
            const BatchColumn& col = m_k.columns[c];
            auto* item = new QTableWidgetItem(rows[r].text(col.field).trimmed());
            // Every cell carries the record number, because a list row's position says nothing
            // about the record once filterByPrefix has removed rows.
            item->setData(Qt::UserRole, rows[r].recno());
            Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
            if (editable && col.editable) flags |= Qt::ItemIsEditable;
            item->setFlags(flags);
            list->setItem(int(r), int(c), item);
        }
        if (rows[r].recno() == current) currentRow = int(r);
    }
    // Every header stays whole; a long note scrolls instead of widening its column for ever.
    list->resizeColumnsToContents();
    // A column is as wide as its contents up to 320 pixels, but never narrower than its header:
    // contents of 500 give 320, contents of 50 under a header of 80 give 80.
    for (int c = 0; c < list->columnCount(); ++c)
        list->setColumnWidth(
            c, std::max(list->horizontalHeader()->sectionSizeHint(c), std::min(list->columnWidth(c), 320)));
    if (currentRow >= 0) list->setCurrentCell(currentRow, 0);
    m_filling = false;
}

void BatchScreen::filterByPrefix() {
    for (qsizetype i = 0; i < m_prefixBoxes.size(); ++i) {
        if (!m_prefixBoxes[i]->isVisible()) continue;
        const QString field = m_k.prefixes[i].field;
        const QString typed = m_prefixBoxes[i]->text();
        QTableWidget* list = m_lists[0];
        int first = -1;
        runAction([&] {
            // The full list is built anew for each typed character, so that shortening the prefix
            // brings back the rows removed before.
            fill(list, false, true);
            // Runs from the bottom up, so removing a row does not shift those still to be looked
            // at. The test uses the stored field and not the cell, whose text is trimmed, because
            // a leading blank counts.
            for (int r = list->rowCount() - 1; r >= 0; --r) {
                Record row;
                Table& t = area(ownerTable(m_k.owner));
                Table::readRecord(t.database(), t.def(), list->item(r, 0)->data(Qt::UserRole).toInt(), row);
                if (!masters::passesPrefix(row.text(field), typed))
                    list->removeRow(r);
                else
                    first = r;
            }
            // `first` only tells that some row passed; its number is out of date once rows above
            // it are gone. If rows 2 and 4 of five pass, it ends as 2 while that owner now stands
            // in row 0, so row 0 is read.
            if (first >= 0) {
                Table& t = area(ownerTable(m_k.owner));
                t.go(list->item(0, 0)->data(Qt::UserRole).toInt());
            }
        });
    }
}

void BatchScreen::enterRow(int row) {
    if (row < 0 || !m_lists[0]->item(row, 0)) return;
    Table& t = area(ownerTable(m_k.owner));
    const int recno = m_lists[0]->item(row, 0)->data(Qt::UserRole).toInt();
    // The area is left alone when it already stands on this record, since its row may hold a mark
    // or edits not stored yet.
    if (t.recno() != recno) runAction([&] { t.go(recno); });
}

// Without a value the mark is flipped, as a click does; with one it is set to that value, as the
// plus and minus keys do. The area's row is what changes here, and it reaches the store through
// storePending.
void BatchScreen::toggleMark(int row, std::optional<bool> marked) {
    enterRow(row);
    Table& t = area(ownerTable(m_k.owner));
    if (t.eof()) return;
    const bool on = marked ? *marked : !isMarked(t.row());
    runAction([&] { t.set(u"get"_s, on ? QString(kMarked) : u" "_s); });
    const QSignalBlocker quiet(m_lists[0]);
    m_lists[0]->item(row, 0)->setText(on ? QString(kMarked) : QString());
}

// A cell of the page-1 list left: the row is stored, changed or not.
void BatchScreen::storePending() {
    // The message below takes the focus, which can call focusChanged and so this method again. The
    // flag ends that second call at once.
    if (m_storing) return;
    m_storing = true;
    std::optional<Message> refusal;
    const bool ran = runAction([&] { refusal = storeBatchRow(m_k); });
    if (refusal) showMessage(*refusal);
    // A refusal is an answer from storeBatchRow, while `ran` false means that the action itself
    // failed. In both cases the list may no longer match the store.
    if (refusal || !ran) {
        // The list shows the row as stored now, the focus staying on the cell it went to.
        const int row = m_lists[0]->currentRow();
        const int column = std::max(0, m_lists[0]->currentColumn());
        fill(m_lists[0], false, true);
        // fill has put the cell cursor on the area's row, which may be the one just left, so the
        // saved cell is set again. m_filling is raised because this move must not store or enter a
        // row.
        if (row >= 0 && row < m_lists[0]->rowCount()) {
            m_filling = true;
            m_lists[0]->setCurrentCell(row, column);
            m_filling = false;
        }
    }
    m_storing = false;
}

void BatchScreen::focusChanged(QWidget* old, QWidget* now) {
    if (!isVisible() && !isRunning()) return;
    // Covers leaving the list altogether; moves between its rows come through currentCellChanged.
    // `now` is null when the focus leaves the application, and that counts as leaving too.
    if (inside(old, m_lists[0]) && !inside(now, m_lists[0])) storePending();
    for (qsizetype i = 0; i < m_prefixBoxes.size(); ++i)
        if (old == m_prefixBoxes[i] && now != old) {
            // Leaving a prefix box is what marks the owners; typing in it merely filters the list.
            // The box is then hidden, and the whole list comes back with the new marks. The focus
            // is not moved, as the user has just chosen where it goes.
            const QString typed = m_prefixBoxes[i]->text();
            const QString field = m_k.prefixes[i].field;
            runAction([&] { markByPrefix(m_k, field, typed); });
            m_prefixLabels[i]->hide();
            m_prefixBoxes[i]->hide();
            prepare(0, false);
        }
    // Starts at 1 because the first line is not checked when it is left.
    for (int n = 1; n < 3; ++n)
        if (old == m_lines[n] && now != old) lineLeft(n);
}

bool BatchScreen::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_lists[0] && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool plain = (key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0 ||
                           key->modifiers() == Qt::KeypadModifier;
        // Plus sets and minus clears the mark, whatever it was before. Returning true keeps the
        // key from the table, which would otherwise take it as input.
        if (m_lists[0]->currentColumn() == 0 && plain && (key->text() == u"+"_s || key->text() == u"-"_s)) {
            toggleMark(m_lists[0]->currentRow(), key->text() == u"+"_s);
            return true;
        }
    }
    // When the list on page 2 or 3 gets the focus it is read again, so marks set on other
    // computers show up. It has the focus already, hence the false.
    if (event->type() == QEvent::FocusIn)
        for (int page = 0; page < 3; ++page)
            if (watched == m_lists[page] && page > 0) prepare(page, false);
    return Screen::eventFilter(watched, event);
}

void BatchScreen::lineLeft(int n) {
    QLineEdit* box = m_lines[n];
    bool taken = false;
    // The line is refused only when the check itself ran and found it taken; after a failure the
    // typed text stays. A refused line goes back to nine blanks.
    if (runAction([&] { taken = lineTaken(*m_k.lock, n, box->text()); }) && taken) {
        showMessage(m_k.lineRefusals[n]);
        box->setText(QString(9, u' '));
    }
}

void BatchScreen::runLocks() {
    std::array<QString, 3> lines;
    // Each line is brought to exactly nine characters, the same length the boxes start with.
    for (int n = 0; n < 3; ++n) lines[n] = m_lines[n]->text().leftJustified(9, u' ', true);
    const BatchLines mode = batchLines(lines);
    if (mode == BatchLines::BlankSubject) {
        showMessage(locktext::kBlankSubjectAdd);
        return;
    }
    if (mode == BatchLines::AskDelete && !showMessage(m_k.deleteQuestion)) return;
    QString dayPeriod;
    bool ran = false;
    QSet<int> settled;  // a Retry after a failure goes on from the owner it failed on
    {
        // The scope ends before the closing message, so that one appears without the wait cursor.
        Busy busy;
        ran = runAction([&] {
            dayPeriod = batchDayPeriod(option().row(), m_day->currentText(), m_period->currentText());
            runLockBatch(
                m_k, dayPeriod, lines, mode == BatchLines::AskDelete,
                [](const Message& m) {
                    // The wait cursor is taken off for the question and put back afterwards. The
                    // count must come out even, because Busy restores once more at its end.
                    QApplication::restoreOverrideCursor();
                    const bool ok = showMessage(m);
                    QApplication::setOverrideCursor(Qt::WaitCursor);
                    return ok;
                },
                &settled);
        });
    }
    // A batch stopped by a failure does not say it is complete.
    if (ran) showMessage(m_k.lockDone);
    prepare(1);
}

void BatchScreen::runFields() {
    int chosen = 0;
    // Stays at 0 when there are no radio buttons, which is the case for a kind with one field.
    for (qsizetype i = 0; i < m_fieldChoices.size(); ++i)
        if (m_fieldChoices[i]->isChecked()) chosen = int(i);
    const BatchChoice& c = m_k.fields[chosen];
    const QString text = m_fieldBoxes[chosen]->text().leftJustified(c.width, u' ', true);
    bool ran = false;
    {
        Busy busy;
        // No set of settled owners is needed here: the batch is one write, so after a failure it
        // starts again from the first owner.
        ran = runAction([&] { runFieldBatch(m_k, c.field, text); });
    }
    if (ran) showMessage(m_k.fieldsDone);
    prepare(2);
}

void BatchScreen::openViewer() {
    const int page = m_tabs->currentIndex();
    // The page is captured now, because `back` runs later and must refresh the page the viewer was
    // opened from.
    openHidden({.code = m_k.viewer, .name = m_k.viewerWord, .back = [this, page] { prepare(page); }});
}

void BatchScreen::search() {
    switch (m_k.owner) {
        case Owner::Teacher:
            masters::fseekt(this);
            break;
        case Owner::Class:
            masters::fseeks(this);
            break;
        case Owner::Room:
            masters::fseekr(this);
            break;
        case Owner::Subject:  // the subject codes hold no week
            break;
    }
    // Runs after each case, so the cell cursor follows the area to the row it stands on after the
    // search.
    prepare(0);
}

void BatchScreen::closeRequested() {
    // Closing by key leaves the focus in the list, so no focus change has stored the row yet. With
    // a click on the exit button the focus has already left the list, and this test is then false.
    if (m_tabs->currentIndex() == 0 && inside(focusWidget(), m_lists[0])) storePending();
    closeScreen(QDialog::Rejected);
}

}  // namespace ordavia::locks
