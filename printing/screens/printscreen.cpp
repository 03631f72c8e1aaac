#include "printing/screens/printscreen.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScreen>
#include <QShortcut>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <exception>

#include "printing/export/xlsxexport.h"
#include "printing/screens/markpage.h"
#include "printing/screens/pagespinner.h"
#include "printing/screens/paperquestion.h"
#include "printing/screens/runlocks.h"
#include "printing/screens/textpage.h"
#include "printing/screens/waitcursor.h"
#include "shell/basecontrols.h"
#include "shell/errhnd.h"
#include "shell/messagebox.h"
#include "shell/pictures.h"
#include "shell/platform.h"
#include "store/database.h"
#include "store/printrows.h"
#include "store/schema.h"
#include "store/session.h"
#include "store/table.h"
#include "store/text.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::print {

namespace {

Database& shared() { return *session().data; }

// The first live row of a one-row table (blank when it has none), read with
// one statement: every press reads the option and school rows anew.
// `fields` of it (the others blank), the whole row when none are named.
Record firstRow(const QString& table, const QStringList& fields = {}) {
    const TableDef& def = tableDef(table);
    QList<Record> rows;
    try {
        rows = liveRows(shared(), def, {}, fields);
    } catch (const StoreError&) {
        // A table missing from the data folder is refused as opening it is.
        if (!shared().hasTable(def.name)) Table(shared(), table);
        throw;
    }
    return rows.isEmpty() ? Record(&def) : rows.first();
}

Record optionRow() { return firstRow(u"option"_s); }

Record addressRow(const QStringList& fields = {}) { return firstRow(u"address"_s, fields); }

QString keyName(int key) { return u"F%1"_s.arg(key - Qt::Key_F1 + 1); }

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

void PrintScreen::buildPrintPage(int index) {
    m_active = index;
    QWidget* page = c().page;
    if (pg().ownPage) {
        // The family's own page takes the whole tab; a press steps the
        // screen aside and brings it back also when the press fails.
        c().own = pg().ownPage(*this, page);
        c().own->runAside = [this](const std::function<void()>& job) { stepAside(job); };
        (new QVBoxLayout(page))->addWidget(c().own);
        return;
    }
    auto* grid = new QGridLayout(page);
    grid->addWidget(new QLabel(pg().listHeading, page), 0, 0);
    c().list = new QTableWidget(page);
    c().list->setObjectName(u"printlist"_s);
    if (pg().editableList) {
        c().list->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                                  QAbstractItemView::EditKeyPressed);
        c().list->horizontalHeader()->setSectionsMovable(false);
        useTextCellEditor(c().list, [this](int column) { return MarkPage::columnWidth(m_family, column); });
        // A cell is written when it is left, as on the mark page; the row
        // entered is where the next press starts. A click is no page entry.
        QTableWidget* list = c().list;
        connect(list, &QTableWidget::currentCellChanged, this,
                [this, list](int row, int column, int oldRow, int oldColumn) {
                    if (m_listLoading || list != c().list) return;
                    m_listEdit.leave(list, oldRow, oldColumn);
                    if (row >= 0) m_pos = row;
                    enterListCell(row, column);
                });
        // Leaving the list, its cell editor included, leaves its cell too.
        CellEdit::onLeavingGrid(list, [this, list] {
            if (m_listLoading || list != c().list) return;
            m_listEdit.leave(list, list->currentRow(), list->currentColumn());
            enterListCell(list->currentRow(), list->currentColumn());
        });
    } else {
        c().list->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // Where the family says so, the row the user moves to (by a click or
        // by a key) is the next press's first; elsewhere the list stays on
        // the pointer. A click also sets the buttons anew.
        QTableWidget* list = c().list;
        connect(list, &QTableWidget::currentCellChanged, this, [this, list](int row) {
            if (m_listLoading || list != c().list) return;
            if (pg().listMovesPointer && row >= 0 && row < m_owners.size()) m_pos = row;
            showPosition();
        });
        connect(list, &QTableWidget::cellClicked, this, [this, list] {
            if (list == c().list) updateButtons();
        });
    }
    // The list taking the focus from the user sets the buttons anew.
    c().list->installEventFilter(this);
    c().list->setColumnCount(int(m_family.columns.size()));
    QStringList headers;
    for (const auto& c : m_family.columns) headers << c.header;
    c().list->setHorizontalHeaderLabels(headers);
    c().list->resizeColumnsToContents();
    // Rows as high as a line of Thai with its marks, so that the list shows
    // as many as the settings below leave room for.
    c().list->verticalHeader()->setDefaultSectionSize(c().list->fontMetrics().boundingRect(u"ปั้ญู่"_s).height() + 4);
    grid->addWidget(c().list, 1, 0, 1, 2);

    auto* settings = new QGroupBox(pg().settingsHeading, page);
    auto* s = new QGridLayout(settings);
    s->setVerticalSpacing(2);
    grid->addWidget(settings, 3, 0, 1, 2);
    grid->setRowStretch(1, 1);  // the list takes what the settings leave

    // The layout choices have long captions: two columns of them, across
    // the page above the other settings.
    auto* layouts = new QGroupBox(pg().layoutHeading, page);
    auto* lv = new QGridLayout(layouts);
    lv->setVerticalSpacing(0);
    lv->setContentsMargins(6, 2, 6, 2);
    c().layout = new QButtonGroup(this);
    const int perColumn = int((pg().layouts.size() + 1) / 2);
    for (int i = 1; i <= pg().layouts.size(); ++i) {
        auto* b = new QRadioButton(layouts);
        b->setObjectName(u"layout%1"_s.arg(i));
        c().layout->addButton(b, i);
        lv->addWidget(b, (i - 1) % perColumn, (i - 1) / perColumn);
    }
    connect(c().layout, &QButtonGroup::idClicked, this, [this](int id) { chooseLayout(id, true); });
    grid->addWidget(layouts, 2, 0, 1, 2);
    if (!pg().layoutChoice) layouts->hide();

    c().emblem = new QButtonGroup(this);
    if (pg().emblemChoice) {
        // The emblem choices in two columns: in one they would make the
        // settings as tall as to leave the list a row or two.
        auto* emblems = new QGroupBox(settings);
        auto* ev = new QGridLayout(emblems);
        ev->setVerticalSpacing(0);
        ev->setContentsMargins(6, 2, 6, 2);
        for (int i = 1; i <= 5; ++i) {
            auto* b = new QRadioButton(emblemCaptions()[i - 1], emblems);
            if (i == kSchoolEmblem) b->setToolTip(schoolEmblemTooltip());
            c().emblem->addButton(b, i);
            ev->addWidget(b, (i - 1) % 3, (i - 1) / 3);
        }
        s->addWidget(emblems, 0, 1, 3, 1);
    }
    // A page with many spinners and its remarks, beside its own option
    // groups and no title choice, puts the remarks under those groups, in
    // the first two columns, so that the settings leave the list its rows.
    const bool remarksLeft = pg().remarks && !pg().choices.isEmpty() && !pg().titleStyle && !pg().summaryKind &&
                             pg().spinners.size() + pg().texts.size() > 4;
    // The family's own option groups, in the first column; a long one in
    // two columns where the remarks stand under it.
    for (int k = 0; k < pg().choices.size(); ++k) {
        const Choice& ch = pg().choices[k];
        auto* group = new QGroupBox(ch.heading, settings);
        auto* gv = new QGridLayout(group);
        gv->setSpacing(0);
        gv->setContentsMargins(6, 2, 6, 2);
        const int rowsOf = remarksLeft && ch.count > 4 ? (ch.count + 1) / 2 : ch.count;
        auto* buttons = new QButtonGroup(this);
        for (int i = 1; i <= ch.count; ++i) {
            auto* b = new QRadioButton(group);
            b->setObjectName(u"choice%1_%2"_s.arg(k + 1).arg(i));
            buttons->addButton(b, i);
            gv->addWidget(b, (i - 1) % rowsOf, (i - 1) / rowsOf);
        }
        c().choices << buttons;
        s->addWidget(group, 0, 0, remarksLeft ? 4 : 6, 1, Qt::AlignTop);
    }

    c().style = new QButtonGroup(this);
    if (pg().titleStyle) {
        auto* styles = new QGroupBox(u"ชื่อตารางแบบ"_s, settings);
        auto* sv = new QVBoxLayout(styles);
        sv->setSpacing(0);
        sv->setContentsMargins(6, 2, 6, 2);
        const QStringList captions{u"ไม่มีสรุป(แบบเดิม)"_s, u"มีสรุป"_s};
        for (int i = 1; i <= 2; ++i) {
            auto* b = new QRadioButton(captions[i - 1], styles);
            c().style->addButton(b, i);
            sv->addWidget(b);
        }
        c().total = new QCheckBox(u"ชื่อตารางพิมพ์จำนวนคาบ/ชั่วโมงรวม"_s, styles);
        sv->addWidget(c().total);
        s->addWidget(styles, 3, 1, 3, 1);
    }

    c().kind = new QButtonGroup(this);
    if (pg().summaryKind) {
        auto* kinds = new QGroupBox(u"พิมพ์แบบ"_s, settings);
        auto* kv = new QVBoxLayout(kinds);
        kv->setSpacing(0);
        kv->setContentsMargins(6, 2, 6, 2);
        const QStringList captions{u"สรุปรายชั้น"_s, u"สรุปรวมชั้น"_s};
        for (int i = 1; i <= 2; ++i) {
            auto* b = new QRadioButton(captions[i - 1], kinds);
            c().kind->addButton(b, i);
            kv->addWidget(b);
        }
        s->addWidget(kinds, 0, 0, 3, 1, Qt::AlignTop);
    } else if (pg().summary) {
        s->addWidget(new QLabel(u"พิมพ์แบบ  สรุปรายวิชา"_s, settings), 0, 0, Qt::AlignTop);
    }

    int row = 0;
    for (const Spinner& sp : pg().spinners) {
        QList<QWidget*> parts;
        auto* box = new QSpinBox(settings);
        box->setObjectName(u"spin%1"_s.arg(int(sp.setting)));
        // Wider than the control's range, so that a value typed outside it
        // (a count of 1000 among them) stands until the box is left and then
        // takes the default.
        box->setRange(0, 9999);
        box->setToolTip(sp.tooltip);
        connect(box, &QSpinBox::editingFinished, this, [this, box, sp, index] {
            if (box->value() < sp.low || box->value() > spinnerHigh(int(index), sp)) box->setValue(sp.fallback);
        });
        parts << new QLabel(sp.caption, settings) << box << new QLabel(sp.hint, settings);
        for (int i = 0; i < 3; ++i) s->addWidget(parts[i], row, 2 + i);
        if (pg().noteHides && sp.setting == Setting::NoteSize) c().withNote << parts;
        c().spinners << box;
        ++row;
    }
    if (pg().paged) {
        // The page count and the page to print, where the spinners stand.
        const PagedList& pl = *pg().paged;
        c().pageCount = new QLineEdit(settings);
        c().pageCount->setObjectName(u"pagecount"_s);
        c().pageCount->setReadOnly(true);
        c().pageCount->setFocusPolicy(Qt::NoFocus);
        c().pageCount->setMaxLength(6);
        c().pageCount->setMaximumWidth(80);
        s->addWidget(new QLabel(pl.countCaption, settings), row, 2);
        s->addWidget(c().pageCount, row, 3);
        s->addWidget(new QLabel(pl.countUnit, settings), row, 4);
        c().pageSpin = new PageSpinner(settings);
        c().pageSpin->setObjectName(u"page"_s);
        c().pageSpin->setMaximumWidth(80);
        s->addWidget(new QLabel(pl.pageCaption, settings), row + 1, 2);
        s->addWidget(c().pageSpin, row + 1, 3);
        c().paging.pageSize = pl.pageSize;
        c().paging.dtaCell = pl.countCell;
        c().paging.zeroWhenEmpty = true;
        row += 2;
    }
    // The family's text boxes under the spinners.
    for (const TextControl& t : pg().texts) {
        auto* label = new QLabel(t.label, settings);
        auto* box = new txtdata(settings);
        box->setObjectName(t.key);
        box->setMaxLength(t.width);
        s->addWidget(label, row, 2);
        s->addWidget(box, row, 3, 1, 2);
        c().texts << box;
        if (t.withNote) c().withNote << label << box;
        ++row;
    }
    // The check boxes under the emblem and title choices, the remarks under
    // the spinners.
    auto* checks = new QGridLayout;
    checks->setVerticalSpacing(0);
    if (pg().noteControls) {
        c().note = new QCheckBox(pg().noteCaption, settings);
        checks->addWidget(c().note, 0, 0, 1, 2);
        connect(c().note, &QCheckBox::toggled, this, [this](bool on) {
            for (QWidget* w : std::as_const(c().withNote)) w->setVisible(on);
        });
    }
    if (pg().halfLine || (!pg().builder && !pg().paged)) {
        c().halfLabel = new QLabel(u"กำหนดพิมพ์"_s, settings);
        checks->addWidget(c().halfLabel, 1, 0);
    }
    if (pg().halfLine) {
        c().half = new QCheckBox(u"พิมพ์เส้นแบ่งครึ่งหน้า"_s, settings);
        checks->addWidget(c().half, 1, 1);
    }
    if (pg().preTitle) {
        c().pre = new QCheckBox(pg().preCaption, settings);
        c().pre->setToolTip(pg().preTooltip);
        if (pg().halfLine || pg().preLabel) checks->addWidget(new QLabel(u"และกำหนดพิมพ์"_s, settings), 2, 0);
        checks->addWidget(c().pre, 2, 1);
    }
    if (remarksLeft)
        s->addLayout(checks, 3, 1, 1, 1, Qt::AlignTop);
    else
        s->addLayout(checks, 6, 1, 2, 1, Qt::AlignTop);
    const QStringList notes =
        pg().notes.isEmpty() ? QStringList{u"ไม่ควรกำหนดตัวเลขพิมพ์ต่อเนื่องมาก เพราะจะทำให้เครื่องพิมพ์ Error ได้"_s} : pg().notes;
    auto* remarks = new QLabel(u"หมายเหตุ\n"_s + notes.join(u'\n'), settings);
    remarks->setWordWrap(true);
    if (!pg().remarks)
        delete remarks;
    else if (remarksLeft)
        s->addWidget(remarks, 4, 0, std::max(1, row - 4), 2, Qt::AlignTop);
    else
        s->addWidget(remarks, row, 2, std::max(1, 8 - row), 3, Qt::AlignTop);

    auto* buttons = new QHBoxLayout;
    auto button = [&](const QString& caption, int key, const QString& tip) {
        auto* b = makeButton(caption);
        b->setParent(page);
        b->setToolTip(tip);
        if (key) b->setProperty("printKey", key);
        buttons->addWidget(b);
        return b;
    };
    c().paper = button(u"ขนาดกระดาษ "_s + keyName(pg().paperKey), pg().paperKey, u"วิธีตั้งศึกษาจาก วิธีใช้/การตั้งเครื่องพิมพ์"_s);
    c().preview = button(pg().previewCaption, Qt::Key_F8, u"แสดงภาพก่อนพิมพ์จริง"_s);
    c().print = button(u"พิมพ์ F9"_s, Qt::Key_F9, u"พิมพ์โดยไม่ต้องแสดงภาพก่อนพิมพ์"_s);
    if (pg().settingsButtons) {
        c().save = button(u"เก็บค่า"_s, 0, u"เก็บค่าตั้งพิมพ์ไว้ใช้ครั้งต่อไป"_s);
        c().load = button(u"ค่าที่เก็บ"_s, 0, u"ให้ค่าตั้งพิมพ์ ตามที่เก็บไว้"_s);
        // Picture buttons; their words stand in while a picture is missing.
        setPicture(c().save, u"save.bmp"_s, u"เก็บค่า"_s);
        setPicture(c().load, u"modiftbl1.bmp"_s, u"ค่าที่เก็บ"_s);
    }
    if (!pg().exportBase.isEmpty()) {
        c().exporter = button(u"Excel"_s, 0, pg().exportTooltip);
        if (!pg().exportInTabOrder) c().exporter->setFocusPolicy(Qt::ClickFocus);
    }
    grid->addLayout(buttons, 4, 0, 1, 2);

    // Tp and Cp: the destination and the one print routine of the page.
    c().tp = new QLineEdit(u"1"_s, page);
    c().tp->setReadOnly(true);
    c().tp->setMaxLength(1);
    c().tp->hide();
    c().cp = new QPushButton(page);
    c().cp->hide();
    connect(c().cp, &QPushButton::clicked, this, [this] {
        runAction([this] { press(c().tp->text() == u"2"_s ? Destination::Printer : Destination::Preview); });
    });
    connect(c().preview, &QPushButton::clicked, this, [this] {
        c().tp->setText(u"1"_s);
        c().cp->click();
    });
    connect(c().print, &QPushButton::clicked, this, [this] {
        c().tp->setText(u"2"_s);
        c().cp->click();
    });
    const QString paper = pg().paperText;
    connect(c().paper, &QPushButton::clicked, this, [paper] { paperSizeHelp(paper); });
    if (c().save) {
        connect(c().save, &QPushButton::clicked, this, [this] { runAction([this] { saveSettings(); }); });
        connect(c().load, &QPushButton::clicked, this, [this] { runAction([this] { loadSettings(); }); });
    }
    if (c().exporter)
        connect(c().exporter, &QPushButton::clicked, this, [this] { runAction([this] { exportSheet(); }); });

    // The controls' values at every opening.
    setValues(pg().opening);
    if (c().total) c().total->setChecked(true);
    const Record option = optionRow();
    for (int i = 0; i < pg().texts.size(); ++i)
        if (pg().texts[i].opening) c().texts[i]->setText(pg().texts[i].opening(option));
}

QSpinBox* PrintScreen::spinner(Setting s) const {
    for (int i = 0; i < pg().spinners.size(); ++i)
        if (pg().spinners[i].setting == s) return c().spinners[i];
    return nullptr;
}

PageValues PrintScreen::values() const {
    PageValues v = pg().opening;
    if (!c().layout) return v;  // a page that is not in this version
    v.layout = c().layout->checkedId();
    if (pg().emblemChoice) v.emblem = c().emblem->checkedId();
    for (int i = 0; i < pg().spinners.size(); ++i) {
        const Spinner& sp = pg().spinners[i];
        const int value = c().spinners[i]->value();
        settingValue(v, sp.setting) = value >= sp.low && value <= spinnerHigh(int(m_active), sp) ? value : sp.fallback;
    }
    v.note = c().note && c().note->isChecked() ? 1 : 0;
    v.half = c().half && c().half->isChecked() ? 1 : 0;
    v.pre = c().pre ? (c().pre->isChecked() ? 1 : 0) : 0;
    v.style = pg().titleStyle ? c().style->checkedId() : 1;
    v.total = c().total && c().total->isChecked() ? 1 : 0;
    v.kind = pg().summaryKind ? c().kind->checkedId() : 1;
    for (int i = 0; i < pg().choices.size(); ++i)
        settingValue(v, pg().choices[i].setting) = c().choices[i]->checkedId();
    for (int i = 0; i < pg().texts.size(); ++i) v.texts.insert(pg().texts[i].key, c().texts[i]->text());
    return v;
}

void PrintScreen::setValues(const PageValues& v) {
    if (!c().layout) return;
    if (auto* b = c().layout->button(v.layout)) b->setChecked(true);
    if (auto* b = c().emblem->button(v.emblem)) b->setChecked(true);
    for (int i = 0; i < pg().spinners.size(); ++i) {
        PageValues copy = v;
        c().spinners[i]->setValue(settingValue(copy, pg().spinners[i].setting));
    }
    if (c().note) c().note->setChecked(v.note == 1);
    if (c().half) c().half->setChecked(v.half == 1);
    if (c().total) c().total->setChecked(v.total == 1);
    if (c().pre) c().pre->setChecked(v.pre == 1);
    if (auto* b = c().style->button(v.style)) b->setChecked(true);
    if (auto* b = c().kind->button(v.kind)) b->setChecked(true);
    for (int i = 0; i < pg().choices.size(); ++i) {
        PageValues copy = v;
        if (auto* b = c().choices[i]->button(settingValue(copy, pg().choices[i].setting))) b->setChecked(true);
    }
    for (int i = 0; i < pg().texts.size(); ++i)
        if (v.texts.contains(pg().texts[i].key)) c().texts[i]->setText(v.texts.value(pg().texts[i].key));
    if (c().note)
        for (QWidget* w : std::as_const(c().withNote)) w->setVisible(c().note->isChecked());
    chooseLayout(v.layout, false);
}

void PrintScreen::chooseLayout(int choice, bool applyCount) {
    const QList<LayoutChoice>& layouts = pg().layouts;
    const bool portrait = layouts.value(choice - 1, layouts.first()).perPage == 2;
    if (c().half) {
        c().half->setVisible(portrait);
        c().halfLabel->setVisible(portrait);
    }
    if (applyCount && pg().countByLayout)
        if (auto* count = spinner(Setting::Count)) count->setValue(portrait ? 2 : 1);
    if (applyCount && pg().countIsPlaces)
        if (auto* count = spinner(Setting::Count)) count->setValue(layouts.value(choice - 1, layouts.first()).perPage);
}

int PrintScreen::spinnerHigh(int index, const Spinner& sp) const {
    const PrintPage& page = m_family.pages[index];
    if (!page.countIsPlaces || sp.setting != Setting::Count || !m_print[index].layout) return sp.high;
    const int choice = m_print[index].layout->checkedId();
    return std::min(sp.high, page.layouts.value(choice - 1, page.layouts.first()).perPage);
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

PrintContext PrintScreen::context(const TeacherNames* names, const Record& option) const {
    const PageValues v = values();
    return {titleContext(option, session().school, v.style, v.total == 1), names};
}

OwnerPrint PrintScreen::read(const Record& owner, const PrintContext& ctx) const {
    OwnerPrint p = m_family.read(owner, ctx);
    if (!pg().noteControls) p.note.clear();  // no note under the timetable
    if (pg().summary && m_family.summary) p.summary = m_family.summary(owner, ctx);
    return p;
}

int PrintScreen::press(Destination where, const QString& pdfFile) {
    if (c().list && pg().paged) return pressPage(where, pdfFile);
    if (!c().list || m_pos >= m_owners.size()) return 0;
    // A press keeps the screen stepped aside throughout, once for all its
    // sheets, its emblem message included (hiding a modal screen by hand
    // would end it).
    if (isVisible()) {
        int pages = 0;
        stepAside([&] { pages = press(where, pdfFile); });
        return pages;
    }
    const PageValues v = values();
    // Of the school's row, what a press reads.
    const Record address = addressRow(QStringList{u"imagepp1"_s} + pg().storedValues);
    std::optional<Message> refusal;
    const int emblem = emblemFor(v.emblem, address.text(u"imagepp1"_s), &refusal);
    if (refusal) showMessage(*refusal);
    const Record option = optionRow();
    PressJob job = pressJob(v, emblem, option, session().school, address.text(u"imagepp1"_s));
    job.layout = pg().layouts.value(v.layout - 1, pg().layouts.first());
    if (pg().builder) {
        job.dta = pg().runParameters ? pg().runParameters(v, emblem) : QHash<int, QVariant>{};
        if (pg().layoutName) job.layout.report = pg().layoutName(v);
    }
    if (pg().wholeList) job.count = int(m_owners.size());
    if (pg().summary) {
        job.summary = true;
        job.dta.insert(10, v.kind);
        if (pg().dta19) job.dta.insert(19, pg().dta19);
    }
    if (!pg().runCells.isEmpty())
        for (int cell : job.dta.keys())
            if (!pg().runCells.contains(cell)) job.dta.remove(cell);
    // Lines of the school record the layouts print as they are stored.
    for (const QString& f : pg().storedValues) job.values.insert(f, address.text(f));
    for (int cell : job.dta.keys()) session().dta(cell) = job.dta.value(cell);
    const TeacherNames names(shared(), v.pre == 1);
    const PrintContext ctx = context(&names, option);
    RunTarget target{where, pdfFile, this, {}};
    target.refusal = m_refusal;
    RunPages pages;
    const PressInput in{v, option, session().school, &names};
    // The builder as this press shapes it from the page's values.
    std::optional<PageBuilder> built = pg().builder;
    if (built && built->shape) built->shape(*built, v);
    if (built) {
        const PageBuilder& b = *built;
        pages.perPage = b.perPage;
        pages.count = b.count;
        pages.lockRefused = b.lockRefused;
        pages.placeTable = b.placeTable;
        pages.repeat = b.repeat;
        pages.copies = b.copies;
        pages.passOverRefused = b.passOverRefused;
        pages.wrapToFirst = b.wrapToFirst;
        if (b.fields) pages.fields = b.fields(v);
        if (b.head) pages.head = [&](Record& row, QHash<int, QVariant>&) { b.head(row, in); };
        pages.put = [&](Record& row, int place, const Record& owner, QHash<int, QVariant>&) {
            b.put(row, place, owner, in);
        };
    } else {
        pages = oneByOnePages(job, [&](const Record& r) { return read(r, ctx); });
    }
    // The marks as the run reads the owners: another user's marking since
    // the page was entered counts.
    pages.marks = markedOwners();
    const QVector<int> before = m_owners;
    const int sent = runPages(shared(), tableDef(ownerTable(m_family.owner)), m_owners, m_pos, job, pages, target);
    state() = pg().state;
    if (m_owners != before) fillList();
    // The buttons keep the state the page's entry gave them (an export
    // after a press that reached the end covers every marked owner; a press
    // past the end prints nothing); the list stands on the pointer.
    showPosition();
    return sent;
}

void PrintScreen::countPaged() {
    {
        WaitCursor busy;  // while the count waits for the owner table
        OwnerLock lock(shared());
        lock.wait();
        m_owners = listOwners(shared(), markedOwners());
        lock.release();
    }
    c().paging.setCount(int(m_owners.size()));
    showPaging();
}

void PrintScreen::showPaging() {
    const ListPaging& paging = c().paging;
    c().pageCount->setText(QString::number(paging.maximum));
    c().pageSpin->setMaximum(std::max(1, paging.maximum));
    c().pageSpin->setValue(paging.page);
    c().pageSpin->setReadOnly(!paging.printable());
}

int PrintScreen::pressPage(Destination where, const QString& pdfFile) {
    ListPaging& paging = c().paging;
    if (!paging.printable()) return 0;
    const PagedList& pl = *pg().paged;
    const int typed = c().pageSpin->value();
    paging.page = typed >= 1 && typed <= paging.maximum ? typed : 1;
    const PageValues v = values();
    const Record option = optionRow();
    const PressInput in{v, option, session().school, nullptr};
    QList<QVariantMap> rows;
    Recount r;
    {
        WaitCursor busy;  // while the run counts and copies the owners
        // A message stands without the wait cursor.
        const Answerer ask = [](const Message& m) {
            QApplication::restoreOverrideCursor();
            const Answer a = askThroughPlatform(m);
            QApplication::setOverrideCursor(Qt::WaitCursor);
            return a;
        };
        const TableDef& def = tableDef(ownerTable(m_family.owner));
        const int first = (paging.page - 1) * paging.pageSize;
        r = recount(shared(), paging, markedOwners(), pl.changedText, {}, ask, [&](const QVector<int>& recnos) {
            // The rows as they stand, copied under the same hold as the count.
            auto add = [&](QVariantMap& row, const Record& owner, qsizetype at) {
                row.insert(u"listno"_s, first + int(at) + 1);
                row.insert(u"listpage"_s, paging.page);
                row.insert(u"listpages"_s, paging.maximum);
                if (pl.row) pl.row(row, owner, in);
            };
            if (!pl.fields) {
                Record owner;
                for (int recno : recnos) {
                    if (!Table::readRecord(shared(), def, recno, owner)) continue;
                    QVariantMap row = reportRow(owner);
                    add(row, owner, rows.size());
                    rows << row;
                }
                return;
            }
            const QStringList fields = pl.fields(v);
            QHash<int, qsizetype> place;
            for (qsizetype i = 0; i < recnos.size(); ++i) place.insert(recnos[i], i);
            QList<std::optional<QVariantMap>> read(recnos.size());
            Table::readEach(
                shared(), def, m_family.order, fields,
                [&](Record& owner) {
                    const auto at = place.constFind(owner.recno());
                    if (at == place.constEnd()) return;
                    QVariantMap row;
                    for (const QString& f : fields) row.insert(f, owner.value(f));
                    add(row, owner, *at);
                    read[*at] = std::move(row);
                },
                recnos);
            for (auto& row : read)
                if (row) rows << std::move(*row);
        });
    }
    if (r.outcome == Recount::Changed) {
        // The new count stands; the list shows the owners marked now.
        m_owners = listOwners(shared(), markedOwners());
        m_pos = 0;
        fillList();
        showPaging();
        updateButtons();
        return 0;
    }
    if (r.outcome != Recount::Print) return 0;
    QHash<int, QVariant> dta = pg().runParameters ? pg().runParameters(v, kNoEmblem) : QHash<int, QVariant>{};
    dta.insert(pl.countCell, paging.count);
    for (auto it = dta.cbegin(); it != dta.cend(); ++it) session().dta(it.key()) = it.value();
    QVariantMap named = reportRow(option);
    named.insert(u"school"_s, session().school);
    if (pl.values) pl.values(named, in);
    const QString layout = pg().layoutName ? pg().layoutName(v) : pg().layouts.first().report;
    const Report report(keptLayout(layout), ReportData{rows, dta, named, {}});
    RunTarget target{where, pdfFile, this, {}};
    bool sent = false;
    target.refusal = m_refusal;
    if (isVisible())
        stepAside([&] { sent = sendReport(report, target); });
    else
        sent = sendReport(report, target);
    // The page to print stays; the pointer is back on the first owner.
    m_pos = 0;
    updateButtons();
    return sent ? report.pageCount() : 0;
}

void PrintScreen::saveSettings() {
    const Message ask{u"เพื่อความรวดเร็ว เก็บค่าตั้งพิมพ์นี้ไว้ใช้ครั้งต่อไป"_s, u"เก็บค่าตั้งพิมพ์ไว้ใช้ครั้งต่อไป"_s, Icon::Question,
                      Buttons::OkCancel, 1};
    if (!showMessage(ask)) return;
    WriteTransaction w(shared());
    Table address(shared(), u"address"_s);
    address.first();
    address.set(pg().settingsField, settingsText(pg(), values()));
    address.write();
    w.commit();
}

void PrintScreen::loadSettings() {
    QString text;
    {
        WriteTransaction w(shared());
        Table address(shared(), u"address"_s);
        address.first();
        text = address.text(pg().settingsField);
        if (isBlank(text)) {
            text = pg().settingsDefault;
            address.set(pg().settingsField, text);
            address.write();
        }
        w.commit();
    }
    PageValues v = values();
    print::loadSettings(pg(), text, v);
    setValues(v);  // the layout's own count is not applied
}

void PrintScreen::exportSheet() {
    const QString folder = QDir::toNativeSeparators(exportFolder());
    const QString file = pg().exportBase + u".xlsx"_s;
    const Message ask{u"เลือก Ok=ไป "_s + folder + file + u" / เลือก Cancel=ยกเลิก"_s,
                      u"Export "_s + pg().exportWords + u" ไป Excel (ต้องปิดโปรแกรม Excel ก่อน)"_s, Icon::Question,
                      Buttons::OkCancel, 2};
    if (!showMessage(ask)) return;
    chk_ri_zivir();
    const PageValues v = values();
    const TeacherNames names(shared(), v.pre == 1);
    const Record option = optionRow();
    const PrintContext ctx = context(&names, option);
    const PressInput in{v, option, session().school, &names};
    // Every owner marked now, as the export reads them.
    m_owners = listOwners(shared(), markedOwners());
    Database& local = *session().local;
    ExportSheet sheet;
    QStringList summary;
    if (pg().summary) {
        const bool lines = pg().summaryKind && v.kind == 2;
        for (int i = 1; i <= (lines ? 6 : 4); ++i) summary << (lines ? u"s1"_s : u"p1"_s) + QString::number(i);
    }
    if (!pg().exporter)
        sheet.fields = exportColumns(pg().titleStyle && v.style == 2 ? 3 : 1,
                                     pg().layouts.value(v.layout - 1, pg().layouts.first()), summary);
    QList<Record> written;
    {
        WriteTransaction w(local);
        Table ri(local, u"ri_zivir1"_s);
        QVector<int> rows;
        for (bool more = ri.first(); more; more = ri.next()) {
            rows << ri.recno();
            ri.set(u"del"_s, u"*"_s);  // every row free until this export takes it
            ri.write();
        }
        qsizetype next = 0;
        Record owner;
        for (int recno : std::as_const(m_owners)) {
            if (!Table::readRecord(shared(), tableDef(ownerTable(m_family.owner)), recno, owner)) continue;
            if (next < rows.size())
                ri.go(rows[next++]);
            else
                ri.append();
            for (const Field& f : ri.def().fields) ri.set(f.name, f.blank());
            ri.set(u"del"_s, u" "_s);
            if (pg().exporter) {
                Record row = ri.row();
                pg().exporter->fill(row, owner, in);
                for (const Field& f : ri.def().fields)
                    if (f.name != u"del"_s) ri.set(f.name, row.value(f.name));
            } else {
                const OwnerPrint p = read(owner, ctx);
                for (int i = 0; i < 3; ++i) ri.set(u"top_"_s + QString::number(i + 1), p.titles[size_t(i)]);
                ri.set(u"bottom_1"_s, p.note);
                for (int d = 1; d <= 7; ++d)
                    ri.set(u"cname"_s + QString::number(d), option.text(u"da"_s + QString::number(d)));
                for (int i = 0; i < kSlotCount; ++i)
                    ri.set(u"a"_s + dayPeriodCode(i / 14 + 1, i % 14 + 1), p.cells[size_t(i)]);
                if (p.summary) {
                    for (int i = 0; i < 4; ++i) ri.set(u"p1"_s + QString::number(i + 1), p.summary->cells[size_t(i)]);
                    for (int i = 0; i < 6; ++i) ri.set(u"s1"_s + QString::number(i + 1), p.summary->lines[size_t(i)]);
                }
            }
            ri.write();
            written << ri.row();
        }
        w.commit();
    }
    // A family's columns may rest on a question asked once the rows are in.
    if (pg().exporter) sheet.fields = pg().exporter->columns(in);
    for (const Record& row : std::as_const(written)) {
        QVariantList values;
        for (const QString& f : std::as_const(sheet.fields)) values << row.value(f);
        sheet.rows << values;
    }
    const QString done = QDir::toNativeSeparators(writeExport(pg().exportBase, sheet));
    const QString words = pg().exportDoneWords.isEmpty() ? pg().exportWords : pg().exportDoneWords;
    showMessage(Message{u"การ Export "_s + words + u"ไป Excel ไฟล์ "_s + done + u" ถูกต้อง"_s, u"การ Export ถูกต้อง"_s,
                        Icon::Warning, Buttons::Ok, 1});
    if (pg().exporter) {
        // The family's pointer: back on its first owner, the page redrawn.
        m_pos = pg().exporter->backToFirst ? 0 : m_owners.size();
        fillList();
        state() = pg().state;
        enterPrintPage(int(m_active));
        return;
    }
    // The page without summary stays at the end of its list; the page with
    // summary, whose own state is not 3, is prepared anew from its first owner.
    if (!pg().exportRestarts) m_pos = m_owners.size();
    fillList();
    state() = 3;
    enterPrintPage(int(m_active));
}

}  // namespace ordavia::print
