/*
 * Runs a two-page screen: the user marks rows with "#" on the first page, then edits, prints or
 * exports the marked rows on the second. Marks and rows live in the tables of `m_local`; the
 * screen itself keeps only record numbers, `m_rows` for the selection list and `m_chosen` for the
 * sheet grids. dta(1) links the pages: entering the selection page sets it, and the next entry to
 * the sheet page then renumbers, loads both grids and clears it. Printing goes through
 * `sheetReport` one sheet at a time, while exporting takes the whole of `m_chosen`. Text typed in
 * a grid cell reaches the table only when its editor closes, so `finishEdits` runs ahead of
 * printing, exporting, page changes by key and closing.
 */
#include "printing/a4/screen/sheetscreen.h"

#include <QButtonGroup>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QShortcut>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <exception>

#include "printing/a4/screen/sheetgrid.h"
#include "printing/a4/screen/titlebuttons.h"
#include "printing/a4/sheetpair.h"
#include "printing/engine/report.h"
#include "printing/export/xlsxexport.h"
#include "printing/screens/framequestions.h"
#include "printing/screens/framerows.h"
#include "printing/screens/pagespinner.h"
#include "printing/screens/paperquestion.h"
#include "printing/screens/printrun.h"
#include "printing/screens/waitcursor.h"
#include "shell/basecontrols.h"
#include "shell/errhnd.h"
#include "shell/platform.h"
#include "store/printrows.h"
#include "store/session.h"
#include "store/table.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::a4 {

namespace {

// The option row as it stands now: read again only when someone has
// changed its table since it was read last.
Record optionRow() { return print::frame::optionRow(); }

// A long line of help broken at its blanks into lines of at most `width`
// characters, so that the page shows all of it without a scroll bar.
QString broken(const QString& text, int width) {
    // Breaks at the last blank at or before index `width`, so a line may be exactly `width`
    // characters long. With width 10, "aaaa bbbb cccc" has blanks at 4 and 9: the cut is 9, giving
    // "aaaa bbbb" and the rest "cccc". Line breaks already in the text are kept, and a line that
    // fits keeps its leading blanks.
    QStringList out;
    for (const QString& line : text.split(u'\n')) {
        QString rest = line;
        while (rest.size() > width) {
            qsizetype cut = rest.lastIndexOf(u' ', width);
            // No blank was found (-1), or only one at the very start (0): the word is cut hard at
            // `width`. Without this a cut of 0 would take nothing off a rest that begins with a
            // blank.
            if (cut <= 0) cut = width;
            out << rest.left(cut).trimmed();
            rest = rest.mid(cut).trimmed();
        }
        out << rest;
    }
    return out.join(u'\n');
}

QLabel* helpLines(const QString& text, int width, QWidget* parent) { return new QLabel(broken(text, width), parent); }

// The heading stands on a line of its own because `broken` splits at line breaks before it
// measures widths.
QLabel* notes(const QStringList& lines, QWidget* parent, int width = 150) {
    return helpLines(u"หมายเหตุ\n"_s + lines.join(u'\n'), width, parent);
}

// Builds the choice of 10 or 14 periods. The button ids are 1 and 2, and `periods()` reads id 2 as
// 14, so captions and ids must stay in this order. One button is checked from the start, so there
// is a checked id before the first click. `into` must be a box layout, as the cast below does not
// test it.
QButtonGroup* periodsChoice(QWidget* parent, QLayout* into, const QString& label) {
    auto* group = new QButtonGroup(parent);
    auto* row = new QHBoxLayout;
    row->addWidget(new lbitem(label, parent));
    const QStringList captions{u"10 ชั่วโมง/คาบ"_s, u"14 ชั่วโมง/คาบ"_s};
    for (int i = 0; i < 2; ++i) {
        auto* b = new QRadioButton(captions[i], parent);
        group->addButton(b, i + 1);
        row->addWidget(b);
    }
    row->addStretch();
    group->button(1)->setChecked(true);
    static_cast<QBoxLayout*>(into)->addLayout(row);
    return group;
}

}  // namespace

// Puts together the report for the rows of one sheet. The caller chooses the rows and passes the
// texts in, so nothing is taken from the screen's boxes here; any `periods` other than 14 gives
// the ten-period layout.
Report sheetReport(Database& local, const SheetOwner& owner, const QVector<int>& rows, int periods,
                   const QString& title, const QString& pageText, const QString& caption, const Record& option) {
    ReportData data;
    const TableDef& def = tableDef(owner.printTable);
    // The sheet's rows with one statement of every field, then in the
    // order asked: a row no longer live is left out.
    QHash<int, QVariantMap> read;
    // The map by record number lets the loop below restore the caller's order, whatever order the
    // read gives. An empty `rows` skips the read and leaves the report without rows.
    if (!rows.isEmpty())
        for (const Record& row : print::liveRows(local, def, rows)) read.insert(row.recno(), print::pressRow(row));
    for (int recno : rows)
        if (const auto it = read.constFind(recno); it != read.cend()) data.rows << *it;
    // The numbers are the same ones the screen uses in the session's transfer array: 5 the title,
    // 6 the page text, 7 the caption.
    data.dta = {{5, title}, {6, pageText}, {7, caption}};
    data.values = print::pressRow(option);
    return Report(ReportLayout::kept(periods == 14 ? owner.layoutFourteen : owner.layoutTen), data);
}

// The session's local database must be open before a screen is made, since it is dereferenced
// here. The three pages are built first because `bindKeys` goes over the exit buttons they add,
// and `showCaption` writes to the selection list and both grids.
SheetScreen::SheetScreen(const SheetOwner& owner, QWidget* parent)
    : Screen(parent), m_owner(owner), m_local(*session().local) {
    setObjectName(owner.code);
    setWindowTitle(owner.title);
    setCloseBox(true);
    auto* layout = new QVBoxLayout(this);
    m_pages = new QTabWidget(this);
    layout->addWidget(m_pages);
    m_pages->addTab(buildSelectionPage(), owner.selectionTab);
    m_sheetPages = new QTabWidget(this);
    m_sheetPages->addTab(buildPrintPage(), owner.printTab);
    m_sheetPages->addTab(buildExportPage(), u"ส่งออก Excel แบบไม่ตัดลดข้อความ F5"_s);
    m_pages->addTab(m_sheetPages, owner.sheetTab);
    bindKeys();

    m_titleButtons->load();
    showCaption(firstSetcopy(m_local, owner));
    enterSelectionPage();
    // Connected only now because a tab widget also reports a change when its first page is added,
    // at a time when the grids would not exist yet. `m_switching` keeps a page change made by
    // `enterSelectionPage` itself from entering that page a second time.
    connect(m_pages, &QTabWidget::currentChanged, this, [this](int page) {
        if (m_switching) return;
        runAction([this, page] { page == 0 ? enterSelectionPage() : enterSheetPage(); });
    });
    // The signal comes after the change and does not say which page was left, so the editors of
    // both grids are closed.
    connect(m_sheetPages, &QTabWidget::currentChanged, this, [this] { finishEdits(); });
}

SheetScreen::~SheetScreen() = default;

void SheetScreen::start(const SheetOwner& owner) {
    runMade([&owner] { return std::make_unique<SheetScreen>(owner, screenParent()); });
}

QWidget* SheetScreen::buildSelectionPage() {
    auto* page = new QWidget(this);
    auto* v = new QVBoxLayout(page);
    v->addWidget(helpLines(u"คำอธิบาย\n"_s + m_owner.explanation, 150, page));
    v->addWidget(new lbtitle(u"แสดงรายการ เพื่อเลือกพิมพ์"_s, page));
    auto* row = new QHBoxLayout;
    m_selection = new QTableWidget(0, 2, page);
    m_selection->setObjectName(u"selection"_s);
    m_selection->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_selection->setSelectionMode(QAbstractItemView::SingleSelection);
    m_selection->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_selection->verticalHeader()->setDefaultSectionSize(19);
    m_selection->verticalHeader()->setFixedWidth(12);
    m_selection->setColumnWidth(0, 50);
    m_selection->setColumnWidth(1, 420);
    m_selection->setMinimumWidth(500);
    // The filter catches "+" and "-" on the list before the table uses them for its own keyboard
    // search.
    m_selection->installEventFilter(this);
    row->addWidget(m_selection, 1);
    row->addWidget(notes(m_owner.selectionNotes, page, 60), 1);
    v->addLayout(row, 1);
    // A click in the mark column toggles: a single blank becomes "#", and whatever else stands
    // there becomes a blank. Clicks on the name only move the cursor.
    connect(m_selection, &QTableWidget::cellClicked, this, [this](int r, int c) {
        if (c != 0) return;
        runAction([this, r] { setMark(r, m_selection->item(r, 0)->text() == u" "_s ? u"#"_s : u" "_s); });
    });
    auto* buttons = new QHBoxLayout;
    m_copy = makeButton(m_owner.copyCaption);
    m_clear = makeButton(u"ล้าง # หมด F5"_s);
    m_clear->setToolTip(m_owner.clearTooltip);
    m_markAll = makeButton(u"เพิ่ม # หมด F6"_s);
    m_markAll->setToolTip(m_owner.markTooltip);
    // Each page adds its own exit button to `m_exits`; `bindKeys` later gives them one common
    // action. It has to be added before the loop below, which takes it back with `last()`.
    m_exits << makeButton(u"จบ Esc"_s);
    for (QPushButton* b : {m_copy, m_clear, m_markAll, m_exits.last()}) buttons->addWidget(b);
    v->addLayout(buttons);
    connect(m_copy, &QPushButton::clicked, this, [this] { runAction([this] { weekCopyAsked(); }); });
    // Changes the marks in the table and then reads the list again, so what is shown comes from
    // the stored rows. The two connections below copy this lambda, because it goes out of scope
    // when the page is built.
    const auto all = [this](const QString& mark) {
        runAction([this, mark] {
            markAll(m_local, m_owner, mark);
            fillSelection();
            m_selection->setFocus();
        });
    };
    connect(m_clear, &QPushButton::clicked, this, [all] { all(u" "_s); });
    connect(m_markAll, &QPushButton::clicked, this, [all] { all(u"#"_s); });
    return page;
}

QWidget* SheetScreen::buildPrintPage() {
    auto* page = new QWidget(this);
    auto* v = new QVBoxLayout(page);
    v->addWidget(new lbtitle(u"แสดงรายการ ที่เลือกพิมพ์"_s, page));
    m_printGrid = new SheetGrid(m_local, m_owner, PairSide::Print, page);
    m_printGrid->setObjectName(u"printgrid"_s);
    v->addWidget(m_printGrid, 1);
    auto* settings = new QGridLayout;
    settings->addWidget(new lbitem(u"ตั้งค่าพิมพ์"_s, page), 0, 0);
    settings->addWidget(new lbitem(u"จำนวนข้อมูลทั้งหมดมี"_s, page), 0, 1);
    m_count = new QLineEdit(page);
    m_count->setObjectName(u"sheetcount"_s);
    m_count->setReadOnly(true);
    m_count->setFocusPolicy(Qt::NoFocus);
    m_count->setMaximumWidth(60);
    settings->addWidget(m_count, 0, 2);
    settings->addWidget(new lbitem(u"หน้า"_s, page), 0, 3);
    settings->addWidget(new lbitem(u"ต้องการพิมพ์หน้าที่"_s, page), 0, 4);
    m_sheet = new print::PageSpinner(page);
    m_sheet->setObjectName(u"sheet"_s);
    m_sheet->setMaximumWidth(70);
    settings->addWidget(m_sheet, 0, 5);
    settings->addWidget(new lbitem(u"ข้อความชื่อตาราง"_s, page), 1, 1);
    m_title = new txtdata(page);
    m_title->setObjectName(u"title"_s);
    m_title->setMaxLength(120);
    settings->addWidget(m_title, 1, 2, 1, 4);
    m_titleButtons = new TitleButtons(m_title, m_owner.titleField, page);
    settings->addWidget(m_titleButtons, 1, 6);
    v->addLayout(settings);
    m_printPeriods = periodsChoice(page, v, u"เลือกพิมพ์"_s);
    // The number of periods decides how many sheets the chosen rows fill, so the count and the
    // spinner's limit are worked out again before going back to sheet 1.
    connect(m_printPeriods, &QButtonGroup::idClicked, this, [this] {
        showSheets();
        m_sheet->setValue(1);
    });
    // Corrects a typed sheet number when the box is left, against the count for the periods chosen
    // at that moment.
    connect(m_sheet, &QSpinBox::editingFinished, this, [this] {
        m_sheet->setValue(sheetNumber(m_sheet->value(), sheetCount(int(m_chosen.size()), periods(false))));
    });
    auto* buttons = new QHBoxLayout;
    m_preview = makeButton(u"ภาพก่อนพิมพ์ F8"_s);
    m_preview->setToolTip(u"แสดงภาพก่อนพิมพ์จริง"_s);
    m_print = makeButton(u"พิมพ์ F9"_s);
    m_print->setToolTip(u"พิมพ์โดยไม่ต้องแสดงภาพก่อนพิมพ์"_s);
    m_paper = makeButton(u"ขนาดกระดาษ F6"_s);
    m_paper->setToolTip(u"วิธีตั้งศึกษาจาก วิธีใช้/การตั้งเครื่องพิมพ์"_s);
    m_exits << makeButton(u"จบ Esc"_s);
    m_printExport = makeButton(u"ส่งออก Excel ตัดลดข้อความตามตารางเข้างบน"_s);
    m_printExport->setToolTip(m_owner.exportWords + u" ไป Excel"_s);
    m_printExport->setFocusPolicy(Qt::ClickFocus);  // skipped by the Tab key
    for (QPushButton* b : {m_preview, m_print, m_paper, m_exits.last(), m_printExport}) buttons->addWidget(b);
    v->addLayout(buttons);
    v->addWidget(notes(m_owner.printNotes, page));
    connect(m_preview, &QPushButton::clicked, this, [this] { runAction([this] { printSheet(1); }); });
    connect(m_print, &QPushButton::clicked, this, [this] { runAction([this] { printSheet(2); }); });
    connect(m_printExport, &QPushButton::clicked, this, [this] { runAction([this] { exportRows(false); }); });
    connect(m_paper, &QPushButton::clicked, this, [] {
        print::paperSizeHelp(u"        กำหนด Setting Printer ขนาดกระดาษ A4 พิมพ์แนวนอน คลิก No แสดงการตั้งเครื่องพิมพ์"_s);
    });
    return page;
}

QWidget* SheetScreen::buildExportPage() {
    auto* page = new QWidget(this);
    auto* v = new QVBoxLayout(page);
    v->addWidget(new lbtitle(u"แสดงรายการ ที่เลือกส่งออก Excel"_s, page));
    m_exportGrid = new SheetGrid(m_local, m_owner, PairSide::Export, page);
    m_exportGrid->setObjectName(u"exportgrid"_s);
    v->addWidget(m_exportGrid, 1);
    // No signal is connected to this choice: it does not touch the sheet count, and is read
    // through `periods(true)` when the full export runs.
    m_exportPeriods = periodsChoice(page, v, u"เลือกส่งออก Excel แบบ"_s);
    auto* buttons = new QHBoxLayout;
    m_fullExport = makeButton(u"ส่งออก Excel ไม่ตัดลดข้อความตามตารางเข้างบน"_s);
    m_fullExport->setToolTip(m_owner.exportWords + u" ไป Excel"_s);
    m_fullExport->setFocusPolicy(Qt::ClickFocus);
    m_exits << makeButton(u"จบ Esc"_s);
    buttons->addWidget(m_fullExport);
    buttons->addWidget(m_exits.last());
    buttons->addStretch();
    v->addLayout(buttons);
    v->addWidget(notes(m_owner.exportNotes, page));
    connect(m_fullExport, &QPushButton::clicked, this, [this] { runAction([this] { exportRows(true); }); });
    return page;
}

// Must run after the pages are built, since it goes over `m_exits` and the keys press the pages'
// buttons.
void SheetScreen::bindKeys() {
    for (QPushButton* exit : std::as_const(m_exits))
        connect(exit, &QPushButton::clicked, this, [this] {
            finishEdits();
            closeScreen(0);
        });
    // One shortcut a key: the page shown decides what it does.
    const auto key = [this](Qt::Key k, std::function<void()> act) {
        // Qt treats two active shortcuts on the same key as ambiguous and does not emit
        // `activated` for them. That is why F4, F5 and F6, which mean different things on the two
        // pages, choose inside one action.
        auto* s = new QShortcut(QKeySequence(k), this);
        s->setContext(Qt::WindowShortcut);
        connect(s, &QShortcut::activated, this, [act = std::move(act)] { act(); });
    };
    // Stores open edits first, then changes page. An `inner` of -1 leaves the inner page as it was
    // last, so F3 returns to the print or export page the user was on, while F4 and F5 name one.
    const auto page = [this](int outer, int inner) {
        finishEdits();
        m_pages->setCurrentIndex(outer);
        if (inner >= 0) m_sheetPages->setCurrentIndex(inner);
    };
    key(Qt::Key_F2, [page] { page(0, -1); });
    key(Qt::Key_F3, [page] { page(1, -1); });
    key(Qt::Key_F4, [this, page] { onSheetPage() ? page(1, 0) : pressByKey(m_copy); });
    key(Qt::Key_F5, [this, page] { onSheetPage() ? page(1, 1) : pressByKey(m_clear); });
    key(Qt::Key_F6, [this] { pressByKey(onSheetPage() ? m_paper : m_markAll); });
    key(Qt::Key_F8, [this] { pressByKey(m_preview); });
    key(Qt::Key_F9, [this] { pressByKey(m_print); });
    // Buttons on hidden tab pages are not visible, so this finds the exit of the page being shown.
    key(Qt::Key_Escape, [this] {
        for (QPushButton* exit : std::as_const(m_exits))
            if (exit->isVisible()) pressByKey(exit);
    });
}

bool SheetScreen::onSheetPage() const { return m_pages->currentIndex() == 1; }

// Closing the window takes the same path as the exit buttons, so the text of an open cell is
// stored here too.
void SheetScreen::closeRequested() {
    finishEdits();
    closeScreen(0);
}

// A shortcut can fire while a cell editor still has the focus, and the table would then lack what
// was typed. A grid without an open editor is left alone, so this may be called at any time once
// both grids exist.
void SheetScreen::finishEdits() {
    m_printGrid->finishEdit();
    m_exportGrid->finishEdit();
}

// Keeps the caption the same in the places that show it: `m_caption` for later printouts, dta(7),
// the name column of the list and the heading columns of both grids. Change it through here, or
// the sheet and the screen will differ.
void SheetScreen::showCaption(int setcopy) {
    m_caption = m_owner.caption(setcopy, optionRow());
    session().dta(7) = m_caption;
    m_selection->setHorizontalHeaderLabels({u"เลือก"_s, m_caption});
    m_printGrid->sheet()->setHeadingCaption(m_caption);
    m_exportGrid->sheet()->setHeadingCaption(m_caption);
}

void SheetScreen::fillSelection() {
    // The visible rows in record order, of each only the two fields shown,
    // read with one statement.
    QVector<int> rows;
    QStringList marks, names;
    const TableDef& def = tableDef(m_owner.printTable);
    // The field positions are looked up once, ahead of the scan, and not again for every row.
    const int get = def.fieldIndex(u"get"_s), name = def.fieldIndex(u"name"_s);
    Table::readEach(m_local, def, {}, {u"get"_s, u"name"_s}, [&](Record& r) {
        rows << r.recno();
        marks << r.value(get).toString();
        names << r.value(name).toString();
    });
    // Taken over only when the read is complete, so a read that throws leaves `m_rows` still
    // matching the list on screen. List row i stands for record `m_rows[i]`, and `setMark` relies
    // on that.
    m_rows = rows;
    // The row count comes first because header labels are put only on rows that exist; shrinking
    // it also drops the items of surplus rows.
    m_selection->setRowCount(int(m_rows.size()));
    // The column left of the rows is the record marker, as on the sheet
    // grids: no row numbers, which its width would cut from 10 on.
    m_selection->setVerticalHeaderLabels(QStringList(m_rows.size(), QString()));
    for (int i = 0; i < m_rows.size(); ++i) {
        m_selection->setItem(i, 0, new QTableWidgetItem(marks[i]));
        m_selection->setItem(i, 1, new QTableWidgetItem(names[i]));
    }
}

void SheetScreen::setMark(int row, const QString& mark) {
    // An empty list has a current row of -1, which ends here.
    if (row < 0 || row >= m_rows.size()) return;
    // The table is changed before the cell, so if storing throws the list still shows the old
    // mark.
    markOne(m_local, m_owner, m_rows[row], mark);
    m_selection->item(row, 0)->setText(mark);
}

bool SheetScreen::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_selection && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        const bool held = (k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) != 0;
        // Some keyboards need Shift to type "+", so owners without `plainMarkKeys` accept it with
        // a modifier held. Shift with a key that gives "+" marks the row for them, but is passed
        // on where `plainMarkKeys` is set. "-" must come without Shift, Ctrl or Alt in both cases.
        const bool plain = !held || (!m_owner.plainMarkKeys && k->text() == u"+"_s);
        if (m_selection->currentColumn() == 0 && plain && (k->text() == u"+"_s || k->text() == u"-"_s)) {
            const int row = m_selection->currentRow();
            runAction([this, row, k] { setMark(row, k->text() == u"+"_s ? u"#"_s : u" "_s); });
            // The key is used up here, so the table does not also search its rows for it.
            return true;
        }
    }
    return Screen::eventFilter(watched, event);
}

// Setting dta(1) makes the next visit to the sheet page load the grids afresh, since marks may
// change here. When called from the tab signal the page is already 0 and the switch below is
// skipped.
void SheetScreen::enterSelectionPage() {
    session().dta(1) = true;
    fillSelection();
    if (m_pages->currentIndex() != 0) {
        m_switching = true;
        m_pages->setCurrentIndex(0);
        m_switching = false;
    }
}

void SheetScreen::enterSheetPage() {
    // Without a visit to the selection page since the last load there is nothing new to fetch, and
    // the grids, the sheet number and `m_chosen` stay as they are.
    if (!session().dta(1).toBool()) return;
    print::WaitCursor busy;
    m_chosen = renumber(m_local, m_owner);
    session().dta(11) = int(m_chosen.size());
    const Record option = optionRow();
    QStringList captions;
    // `setSlotCaptions` deals the list out over the slot columns from left to right. The day must
    // therefore run slowest and the line `k` fastest; another nesting would put captions over the
    // wrong columns.
    for (int d = 1; d <= kDays; ++d)
        for (int p = 1; p <= kPeriods; ++p)
            for (int k = 1; k <= 3; ++k) captions << slotCaption(m_owner, option, d, p, k);
    m_printGrid->sheet()->setSlotCaptions(captions);
    m_exportGrid->sheet()->setSlotCaptions(captions);
    // Both grids get the same record numbers, but each reads them from its own table of the pair.
    m_printGrid->sheet()->load(m_chosen);
    m_exportGrid->sheet()->load(m_chosen);
    // Needs the new `m_chosen`, from which it counts the sheets.
    showSheets();
    m_sheet->setValue(1);
    // Cleared last: if a step above throws, dta(1) stays set and the next entry loads again.
    session().dta(1) = false;
}

// `full` picks which page's choice counts: the export page's for the full export, the print page's
// for everything else. Id 2 gives 14, and any other id gives 10.
int SheetScreen::periods(bool full) const {
    return (full ? m_exportPeriods : m_printPeriods)->checkedId() == 2 ? 14 : 10;
}

void SheetScreen::showSheets() {
    // The count follows the print page's periods, yet it also decides whether the export page's
    // button and choices are enabled.
    const int count = sheetCount(int(m_chosen.size()), periods(false));
    m_count->setText(QString::number(count));
    // With a count of 0 the upper limit is still 1, so `setValue(1)` stays within it.
    m_sheet->setMaximum(std::max(1, count));
    const bool any = count > 0;
    for (QWidget* w : {static_cast<QWidget*>(m_preview), static_cast<QWidget*>(m_print),
                       static_cast<QWidget*>(m_printExport), static_cast<QWidget*>(m_fullExport)})
        w->setEnabled(any);
    for (QButtonGroup* g : {m_printPeriods, m_exportPeriods})
        for (QAbstractButton* b : g->buttons()) b->setEnabled(any);
}

// An `output` of 1 shows the preview, and any other value goes straight to the printer. One call
// prints one sheet, the one in the spinner.
void SheetScreen::printSheet(int output) {
    finishEdits();
    const int count = sheetCount(int(m_chosen.size()), periods(false));
    if (count == 0) return;
    // The spinner corrects itself only when its editing ends; putting the number through
    // `sheetNumber` here means printing does not depend on that having happened.
    const int sheet = sheetNumber(m_sheet->value(), count);
    const QString title = m_title->text().trimmed();
    const QString page = pageText(sheet, count);
    session().dta(5) = title;
    session().dta(6) = page;
    const Report report = sheetReport(m_local, m_owner, sheetRows(m_chosen, sheet, periods(false)), periods(false),
                                      title, page, m_caption, optionRow());
    const print::RunTarget target{
        output == 1 ? print::Destination::Preview : print::Destination::Printer, {}, this, {}};
    // A screen that is not running is not hidden: the report is sent directly, and an exception
    // goes straight to the caller.
    if (!isRunning()) {
        print::sendReport(report, target);
        return;
    }
    // An exception is carried past `runHidden` and thrown again after it has returned, so
    // `runHidden` can finish its own work and the caller still learns of the failure.
    std::exception_ptr failed;
    runHidden([&] {
        try {
            print::sendReport(report, target);
        } catch (...) {
            failed = std::current_exception();
        }
    });
    if (failed) std::rethrow_exception(failed);
}

// `full` selects three things that belong together: the file's base name, the table read and the
// page whose periods choice applies. The spinner plays no part, as all chosen rows go into one
// file.
void SheetScreen::exportRows(bool full) {
    finishEdits();
    if (m_chosen.isEmpty()) return;
    const QString base = full ? m_owner.exportFull : m_owner.exportPrint;
    const QString path = QDir::toNativeSeparators(exportFolder()) + base + u".xlsx"_s;
    if (!print::askExport(print::exportQuestion(path, m_owner.exportWords))) return;
    // The `a4::` is needed because this method has the same name and hides the free function. The
    // message below names the path `writeExport` returned, not the one the question announced.
    const QString written = writeExport(
        base, a4::exportRows(m_local, full ? m_owner.exportTable : m_owner.printTable, m_chosen, periods(full)));
    print::tellExported(m_owner.doneWords + u" ไป Excel ไฟล์ "_s + QDir::toNativeSeparators(written) + u" ถูกต้อง"_s);
}

// Nothing is copied unless both questions are answered OK. The third question no longer offers a
// way out: any answer but Yes means the copy runs without the extra part.
void SheetScreen::weekCopyAsked() {
    const Message first{m_owner.copyQuestion, m_owner.copyTitle, Icon::Question, Buttons::OkCancel, 2};
    if (platform().message(first) != Answer::Ok) return;
    const Message again{u"ถามอีกครั้ง ! "_s + m_owner.copyQuestion, u"ถามอีกครั้ง ! "_s + m_owner.copyTitle, Icon::Question,
                        Buttons::OkCancel, 2};
    if (platform().message(again) != Answer::Ok) return;
    const bool withExtra = platform().message({m_owner.extraQuestion, m_owner.extraTitle, Icon::Question,
                                               Buttons::YesNo, 1}) == Answer::Yes;
    int copied = 0;
    {
        // The inner block ends the life of `busy` before the list is refilled and the closing
        // message waits for the user.
        print::WaitCursor busy;
        wait_win();
        copied = weekCopy(*session().data, m_local, m_owner, withExtra);
    }
    // Without `captionFromCopy` the caption is worked out again from the table as it stands after
    // the copy. With it, the answer decides: if 12 were copied, Yes gives caption 1 and No gives
    // caption 2.
    if (!m_owner.captionFromCopy)
        showCaption(firstSetcopy(m_local, m_owner));
    else if (copied > 0)
        showCaption(withExtra ? 1 : 2);
    // A copy without a master record set no caption: it stays as it was.
    fillSelection();
    m_selection->setFocus();
    platform().message({m_owner.copyDone, u"การสำเนาถูกต้อง"_s, Icon::Warning, Buttons::Ok, 1});
}

}  // namespace ordavia::a4
