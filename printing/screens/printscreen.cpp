#include "printing/screens/printscreen.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFocusEvent>
#include <QHash>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <exception>

#include "printing/screens/framerows.h"
#include "printing/screens/markpage.h"
#include "printing/screens/runlocks.h"
#include "printing/screens/textpage.h"
#include "shell/errhnd.h"
#include "shell/platform.h"
#include "store/classword.h"
#include "store/session.h"
#include "store/table.h"
#include "store/text.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::print {

using frame::optionRow;
using frame::shared;

namespace {

// The class-code column takes the school's word for a class group, read
// once when the screen opens, on every page's grid.
void headClassWord(QTableWidget* grid, const QList<MarkColumn>& columns) {
    const QString word = classWord(int(optionRow().number(u"prestud"_s)), ClassWordForm::Header);
    for (int c = 0; c < columns.size(); ++c)
        if (columns[c].classWord) grid->setHorizontalHeaderItem(c, new QTableWidgetItem(word));
}

}  // namespace

PrintScreen::PrintScreen(const PrintFamily& family, QWidget* parent)
    : Screen(parent), m_family(family), m_listEdit(family, false) {
    setWindowTitle(family.title);
    setObjectName(family.code);
    auto* layout = new QVBoxLayout(this);
    m_pages = new QTabWidget(this);
    layout->addWidget(m_pages);
    m_markPage = new MarkPage(family, this);
    m_pages->addTab(m_markPage, family.markCaption);
    if (family.textPage) {
        m_textPage = new TextPage(this);
        m_pages->addTab(m_textPage, u"กำหนดข้อความ F3"_s);
        m_firstPrintTab = 2;
    }
    m_print.resize(family.pages.size());
    for (int i = 0; i < family.pages.size(); ++i) {
        m_print[i].page = new QWidget(this);
        m_pages->addTab(m_print[i].page, family.pages[i].caption);
        buildPrintPage(i);
    }
    m_active = 0;
    // Both page captions whole: the room family's print page has a long one.
    m_pages->tabBar()->setElideMode(Qt::ElideNone);
    m_pages->tabBar()->setExpanding(false);
    m_pages->setMinimumWidth(std::min(1000, m_pages->tabBar()->sizeHint().width() + 8));
    auto* close = makeButton(u"จบ Esc"_s);
    layout->addWidget(close, 0, Qt::AlignRight);
    connect(close, &QPushButton::clicked, this, [this] { closeScreen(0); });

    // Every key of the pages: the visible, enabled button that carries it.
    QHash<int, QList<QPushButton*>> keyed;
    for (auto* b : findChildren<QPushButton*>())
        if (const int key = b->property("printKey").toInt()) keyed[key] << b;
    for (auto it = keyed.begin(); it != keyed.end(); ++it) {
        auto* shortcut = new QShortcut(QKeySequence(it.key()), this);
        const QList<QPushButton*> buttons = it.value();
        connect(shortcut, &QShortcut::activated, this, [buttons] {
            for (auto* b : buttons)
                if (b->isVisible() && b->isEnabled()) return pressByKey(b);
        });
    }
    auto* f2 = new QShortcut(QKeySequence(Qt::Key_F2), this);
    connect(f2, &QShortcut::activated, this, [this] { m_pages->setCurrentIndex(0); });
    auto* f3 = new QShortcut(QKeySequence(Qt::Key_F3), this);
    connect(f3, &QShortcut::activated, this, [this] { m_pages->setCurrentIndex(1); });
    if (m_pages->count() > 2) {
        auto* f4 = new QShortcut(QKeySequence(Qt::Key_F4), this);
        connect(f4, &QShortcut::activated, this, [this] { m_pages->setCurrentIndex(2); });
    }
    connect(m_pages, &QTabWidget::currentChanged, this, &PrintScreen::pageChanged);
    // The viewer and the search pop-up work on the owner table's work area,
    // from the grid's row; the grid then stands where they left the table.
    auto fromGrid = [this] { area(ownerTable(m_family.owner)).go(m_markPage->currentRecno()); };
    auto backToGrid = [this] {
        m_markPage->goTo(area(ownerTable(m_family.owner)).recno());
        enterMarkPage();
    };
    connect(m_markPage, &MarkPage::showOwner, this, [=, this] {
        openHidden({m_family.viewer, m_family.showCaption, fromGrid, {}, backToGrid});
    });
    connect(m_markPage, &MarkPage::searchOwner, this, [=, this] {
        openHidden({m_family.search, u"ค้นหา"_s, fromGrid, {}, backToGrid});
    });

    headClassWord(m_markPage->grid(), family.columns);
    for (const PageControls& p : std::as_const(m_print))
        if (p.list) headClassWord(p.list, family.columns);

    state() = 1;
    if (m_textPage) m_textPage->load();
    enterMarkPage();
}

PrintScreen::~PrintScreen() = default;

void PrintScreen::start(const PrintFamily& family) {
    PrintScreen screen(family, screenParent());
    screen.run();
}

void PrintScreen::closeRequested() { closeScreen(0); }

bool PrintScreen::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::FocusIn && c().list == watched) {
        const Qt::FocusReason why = static_cast<QFocusEvent*>(e)->reason();
        if (why == Qt::MouseFocusReason || why == Qt::TabFocusReason || why == Qt::BacktabFocusReason) updateButtons();
    }
    // A list of owners read a row at a time: Home and End go to its first
    // and last owner, as Up and Down move by one (Qt's table would move
    // between columns of the same row).
    if (e->type() == QEvent::KeyPress && c().list == watched && !pg().editableList) {
        const auto* key = static_cast<QKeyEvent*>(e);
        const int rows = c().list->rowCount();
        if (rows > 0 && (key->key() == Qt::Key_Home || key->key() == Qt::Key_End) &&
            (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            c().list->setCurrentCell(key->key() == Qt::Key_Home ? 0 : rows - 1, c().list->currentColumn());
            return true;
        }
    }
    return Screen::eventFilter(watched, e);
}

void PrintScreen::stepAside(const std::function<void()>& job) {
    std::exception_ptr failed;
    QString refused;
    m_refusal = &refused;
    runHidden([&] {
        try {
            job();
        } catch (...) {
            failed = std::current_exception();
        }
    });
    m_refusal = nullptr;
    if (failed) std::rethrow_exception(failed);
    tellRefusal(refused);  // the printer's word, with the screen back
}

void PrintScreen::showEvent(QShowEvent* e) {
    // The whole desktop: the layout captions are only written when a print
    // page is entered, so a window sized to its opening contents would cut
    // them.
    if (const QScreen* desk = screen(); desk && !m_sized) {
        m_sized = true;
        resize(desk->availableGeometry().size());
    }
    Screen::showEvent(e);
}

void PrintScreen::pageChanged(int index) {
    if (m_entering) return;
    if (index == 0)
        enterMarkPage();
    else if (index >= m_firstPrintTab)
        enterPrintPage(index - m_firstPrintTab);
    else if (m_textPage)
        m_textPage->box(1)->setFocus();  // the filter and the page state stay
}

QVariant& PrintScreen::state() const {
    if (!m_family.pageState) return m_ownState;
    return session().dta(m_family.stateCell);
}

OwnerSet PrintScreen::markedOwners() const { return {ownerTable(m_family.owner), m_family.order, m_family.markField}; }

void PrintScreen::enterMarkPage() {
    if (m_family.classWordAtEntry) headClassWord(m_markPage->grid(), m_family.columns);
    m_markPage->refresh();
    // Back from a print page the pointer stays where the page left it: on
    // the next owner to print, or on the last one once all are printed.
    const bool fromPrintPage = state().toInt() == 3 || state().toInt() == 4;
    if (fromPrintPage && c().list && !pg().paged && !m_owners.isEmpty())
        m_markPage->goTo(m_owners[std::min(m_pos, m_owners.size() - 1)]);
    state() = 2;
    m_entering = true;
    m_pages->setCurrentIndex(0);
    m_entering = false;
    m_markPage->grid()->setFocus();
}

void PrintScreen::fillList() {
    m_listLoading = true;
    m_listEdit.forget();
    c().list->setRowCount(int(m_owners.size()));
    Record r;
    for (int row = 0; row < m_owners.size(); ++row) {
        Table::readRecord(shared(), tableDef(ownerTable(m_family.owner)), m_owners[row], r);
        for (int col = 0; col < m_family.columns.size(); ++col) {
            auto* item = new QTableWidgetItem(rtrim(r.text(m_family.columns[col].field)));
            Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
            // The mark stays as the mark page set it.
            if (pg().editableList && m_family.columns[col].editable &&
                m_family.columns[col].field != m_family.markField)
                flags |= Qt::ItemIsEditable;
            item->setFlags(flags);
            c().list->setItem(row, col, item);
        }
    }
    c().list->resizeColumnsToContents();
    m_listLoading = false;
}

void PrintScreen::enterPrintPage(int index) {
    m_active = std::clamp<qsizetype>(index, 0, m_print.size() - 1);
    m_entering = true;
    m_pages->setCurrentIndex(int(m_active) + m_firstPrintTab);
    m_entering = false;
    if (c().own) {
        if (c().own->enter(state().toInt() != pg().state)) state() = pg().state;
        return;
    }
    if (!c().list) {  // a page not in this version: only its state
        state() = pg().state;
        return;
    }
    if (!m_family.pageState || state().toInt() != pg().state) {
        const Record option = optionRow();
        for (int i = 1; i <= pg().layouts.size(); ++i)
            c().layout->button(i)->setText(pg().layoutText ? pg().layoutText(i, option)
                                                           : layoutCaption(pg().layouts[i - 1], option));
        for (int k = 0; k < pg().choices.size(); ++k) {
            const QStringList captions = pg().choices[k].captions(option);
            for (int i = 1; i <= pg().choices[k].count; ++i) c().choices[k]->button(i)->setText(captions.value(i - 1));
        }
        if (pg().paged)
            countPaged();
        else
            m_owners = listOwners(shared(), markedOwners());
        m_pos = 0;
        if (pg().prepare) {
            // The family's build reads the owner table as one, other users'
            // writes waiting meanwhile.
            wait_win();
            QApplication::setOverrideCursor(Qt::WaitCursor);
            const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
            OwnerLock lock(shared());
            lock.wait();
            pg().prepare();
            lock.release();
        }
        if (m_family.classWordAtEntry) headClassWord(c().list, m_family.columns);
        fillList();
        state() = pg().state;
    }
    c().list->setFocus();
    updateButtons();
}

void PrintScreen::enterListCell(int row, int column) {
    if (!pg().editableList) return;
    m_listEdit.enter(c().list, row, column, row >= 0 && row < m_owners.size() ? m_owners[row] : 0);
}

void PrintScreen::showPosition() {
    QTableWidget* list = c().list;
    const int column = std::max(0, list->currentColumn());
    m_listLoading = true;
    if (m_pos < m_owners.size())
        list->setCurrentCell(int(m_pos), column);
    else if (pg().editableList)
        list->setCurrentCell(-1, -1);  // past the last owner: a row is to be picked
    m_listLoading = false;
    if (m_pos < m_owners.size()) enterListCell(int(m_pos), column);
}

void PrintScreen::updateButtons() {
    if (!c().list) return;
    const bool more = pg().paged ? c().paging.printable() : m_pos < m_owners.size();
    c().preview->setEnabled(more);
    c().print->setEnabled(more);
    if (c().exporter) c().exporter->setEnabled(more);
    showPosition();
}

}  // namespace ordavia::print
