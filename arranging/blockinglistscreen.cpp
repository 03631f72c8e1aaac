/*
 * Shows the slots that block a period-column change on three tabbed pages and prints them. The
 * constructor takes the column and the action from session cells 5 and 6, builds the pages alike
 * and raises one flag cell per page. Choosing a tab goes through showPage() to prepare(), which
 * fills that page's rows, table and page count while its flag is up. print() works from those kept
 * rows and that count, so a page has to be shown before it can be printed.
 */
#include "arranging/blockinglistscreen.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QShortcut>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "printing/engine/reportlayout.h"
#include "printing/engine/reportoutput.h"
#include "shell/basecontrols.h"
#include "shell/errhnd.h"
#include "shell/help.h"
#include "shell/platform.h"
#include "store/session.h"
#include "store/text.h"
#include "weekgrid/gridpages.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::arranging {

namespace {

// The place in this array is the page number everywhere: kColumns, m_pages, the captions, notes
// and report headings, and the flag cell 7 + page follow the same order. A change of order here
// has to be made in all of them.
constexpr Owner kPages[3] = {Owner::Teacher, Owner::Class, Owner::Room};

struct Column {
    QString field;
    QString header;
};
// Each field is looked up by name in the row maps that blockingRows() returns. A name the map
// lacks gives an invalid QVariant, which shows as an empty cell and not as an error.
const QList<Column> kColumns[3] = {
    {{u"no_teach"_s, u"รหัสครู"_s},
     {u"name"_s, u"ชื่อ-นามสกุล"_s},
     {u"dayno"_s, u"ไม่ว่างวัน"_s},
     {u"subj"_s, u"วิชา"_s},
     {u"stud"_s, u"นักเรียน"_s},
     {u"room"_s, u"ชั้น"_s},
     {u"bab"_s, u"จัดแบบ"_s}},
    {{u"name_stud"_s, u"นักเรียน"_s},
     {u"dayno"_s, u"ไม่ว่างวัน"_s},
     {u"subj"_s, u"วิชา"_s},
     {u"teach"_s, u"ครูผู้สอน"_s},
     {u"room"_s, u"ห้อง"_s},
     {u"bab"_s, u"จัดแบบ"_s}},
    {{u"no_room"_s, u"รหัสห้องเรียน"_s},
     {u"name_room"_s, u"ชื่อห้องเรียน"_s},
     {u"dayno"_s, u"ไม่ว่างวัน"_s},
     {u"subj"_s, u"วิชา"_s},
     {u"teach"_s, u"ครูผู้สอน"_s},
     {u"stud"_s, u"นักเรียน"_s},
     {u"bab"_s, u"จัดแบบ"_s}},
};

const Message kPaperQuestion{u"        กำหนด Setting Printer ขนาดกระดาษ A4 พิมพ์แนวตั้ง คลิก No แสดงการตั้งเครื่องพิมพ์"_s,
                             u"ขนาดกระดาษ"_s, Icon::Question, Buttons::YesNo, 1};

QVariant& dta(int cell) { return session().dta(cell); }

}  // namespace

// The step is built on the first call and lives until the program ends. Callers get a reference,
// so a step assigned through it serves later prints until another is assigned.
fpelka3::Output& fpelka3::outputStep() {
    static Output step = [](const Report& report, bool toPrinter, QWidget* parent) {
        if (toPrinter)
            printReport(report, PrintOptions{{}, false, parent, {}});
        else
            previewReport(report, parent);
    };
    return step;
}

void fpelka3::openScreen() {
    fpelka3 screen(screenParent());
    screen.run();
}

fpelka3::fpelka3(QWidget* parent) : Screen(parent) {
    setObjectName(u"fpelka3"_s);
    setWindowTitle(QString());
    // Only 2 means delete. An unset cell reads as 0 and is taken as an insert, so the cast never
    // makes a value outside ColumnAction.
    const auto action = ColumnAction(dta(6).toInt() == 2 ? 2 : 1);
    const QString n = dta(5).toString();
    m_texts = blockingTexts(action, n);
    // The flags go up before showPage(0) below. With its flag down prepare() returns at once and
    // the page would stay empty.
    for (int cell = 7; cell <= 9; ++cell) dta(cell) = true;

    auto* main = new QVBoxLayout(this);
    auto* heading = new lbtitle(m_texts.heading, this);
    heading->setObjectName(u"heading"_s);
    main->addWidget(heading);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(u"pages"_s);
    // Every page's caption stands whole: the screen is as wide as they are.
    m_tabs->tabBar()->setUsesScrollButtons(false);
    m_tabs->tabBar()->setElideMode(Qt::ElideNone);
    for (int p = 0; p < 3; ++p) {
        Page& page = m_pages[p];
        auto* view = new QWidget(m_tabs);
        auto* layout = new QVBoxLayout(view);
        auto* label = new lbitem(m_texts.columnLabel, view);
        label->setObjectName(u"columnLabel"_s);
        layout->addWidget(label);
        page.grid = new QTableWidget(0, int(kColumns[p].size()), view);
        page.grid->setObjectName(u"list"_s);
        QStringList headers;
        for (const Column& c : kColumns[p]) headers << c.header;
        page.grid->setHorizontalHeaderLabels(headers);
        // The table is only a view: print() reads the page's rows, so a cell edited here would
        // never reach the paper.
        page.grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        page.grid->setSelectionBehavior(QAbstractItemView::SelectRows);
        page.grid->setSelectionMode(QAbstractItemView::SingleSelection);
        // Every name and kind label stands whole (the three teacher lock
        // kinds differ only at their ends), and the user may widen a column.
        page.grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        page.grid->horizontalHeader()->setSectionsMovable(false);
        page.grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
        layout->addWidget(page.grid, 1);
        auto* note = new lbitem(m_texts.notes[p], view);
        note->setObjectName(u"note"_s);
        layout->addWidget(note);
        auto* count = new QHBoxLayout;
        count->addWidget(new lbitem(u"จำนวนข้อมูลทั้งหมดมี"_s, view));
        page.pages = headerBox(view, u"pageCount"_s, 3);
        count->addWidget(page.pages);
        count->addWidget(new lbitem(u"หน้า  ต้องการพิมพ์หน้าที่"_s, view));
        page.spinner = new QSpinBox(view);
        page.spinner->setObjectName(u"page"_s);
        // A page not yet prepared offers page 1 alone; prepare() widens the range once the rows
        // are counted.
        page.spinner->setRange(1, 1);
        page.spinner->setValue(1);
        page.spinner->installEventFilter(this);
        count->addWidget(page.spinner);
        page.continuous = new QCheckBox(u"พิมพ์ต่อเนื่องหน้า 1 ถึงหน้าสุดท้าย"_s, view);
        page.continuous->setObjectName(u"continuous"_s);
        count->addWidget(page.continuous);
        count->addStretch();
        layout->addLayout(count);
        m_tabs->addTab(view, m_texts.captions[p]);
        // Qt numbers the function keys in sequence, so p = 0, 1, 2 gives F2, F3, F4, the keys
        // named for the three captions.
        auto* key = new QShortcut(QKeySequence(Qt::Key_F2 + p), this);
        connect(key, &QShortcut::activated, this, [this, p] { m_tabs->setCurrentIndex(p); });
    }
    main->addWidget(m_tabs, 1);

    auto* buttons = new QHBoxLayout;
    m_preview = new cdprint(u"ภาพก่อนพิมพ์ F8"_s, this);
    m_preview->setObjectName(u"preview"_s);
    m_preview->setToolTip(u"แสดงภาพก่อนพิมพ์จริง"_s);
    m_preview->onPress([this] { print(false); });
    m_print = new cdprint(u"พิมพ์ F9"_s, this);
    m_print->setObjectName(u"print"_s);
    m_print->setToolTip(u"พิมพ์โดยไม่ต้องแสดงภาพก่อนพิมพ์"_s);
    m_print->onPress([this] { print(true); });
    m_exit = new cdexit(u"จบ Esc"_s, this);
    m_exit->setObjectName(u"exit"_s);
    auto* paper = new cdprint(u"ขนาดกระดาษ F5"_s, this);
    paper->setObjectName(u"paper"_s);
    paper->setToolTip(u"วิธีตั้งศึกษาจาก วิธีใช้/การตั้งเครื่องพิมพ์"_s);
    paper->onPress([this] { paperSize(); });
    buttons->addWidget(paper);
    buttons->addStretch();
    buttons->addWidget(m_preview);
    buttons->addWidget(m_print);
    buttons->addWidget(m_exit);
    main->addLayout(buttons);

    // Connected only now, because adding the first tab already emits currentChanged, and
    // showPage() needs the buttons, which did not exist then. That signal has passed, so the first
    // page is shown by hand.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int p) { showPage(p); });
    showPage(0);
}

int fpelka3::shownPage() const { return m_tabs->currentIndex(); }

void fpelka3::closeRequested() { done(Rejected); }

// prepare() comes first, since the count is 0 until it has run. An empty page has nothing to
// print, so both print buttons go off and the focus goes to the exit button.
void fpelka3::showPage(int page) {
    prepare(page);
    const bool rows = m_pages[page].count > 0;
    m_preview->setEnabled(rows);
    m_print->setEnabled(rows);
    if (rows)
        m_pages[page].grid->setFocus();
    else
        m_exit->setFocus();
}

// A page is read and counted once, the first time it is shown.
void fpelka3::prepare(int page) {
    if (!dta(7 + page).toBool()) return;
    // Lowered before the read, so a page whose read fails stays empty and is not read again when
    // its tab is chosen once more.
    dta(7 + page) = false;
    Page& p = m_pages[page];
    runAction([&] { p.rows = blockingRows(kPages[page]); });
    const QList<Column>& columns = kColumns[page];
    p.grid->setRowCount(int(p.rows.size()));
    for (int r = 0; r < p.rows.size(); ++r)
        for (int c = 0; c < columns.size(); ++c)
            p.grid->setItem(r, c, new QTableWidgetItem(rtrim(p.rows[r].value(columns[c].field).toString())));
    // Has to follow the filling, as the widths are measured from the cells present.
    p.grid->resizeColumnsToContents();
    // With 71 rows this is (71 - 1) / 35 + 1 = 3 pages, the last holding one row; with 70 rows it
    // is 2.
    p.count = blockingPages(int(p.rows.size()));
    p.pages->setText(QString::number(p.count));
    // An empty page counts 0 pages; the lower bound of 1 keeps the range at 1..1 instead of 1..0.
    p.spinner->setRange(1, std::max(p.count, 1));
    p.spinner->setValue(1);
    if (!p.rows.isEmpty()) p.grid->setCurrentCell(0, 0);
}

// The spinner left outside 1..N starts again at 1.
bool fpelka3::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::FocusOut) {
        for (Page& p : m_pages) {
            if (watched != p.spinner) continue;
            // The typed text is read because the filter runs before the spin box handles the event
            // itself, which would otherwise bring back its former value. An emptied box reads as 0
            // and so becomes 1.
            const int typed = p.spinner->cleanText().toInt();
            if (typed < 1 || typed > std::max(p.count, 1)) p.spinner->setValue(1);
        }
    }
    return Screen::eventFilter(watched, e);
}

// Prints the shown page's list, either the one printed page in the spinner or, with the box
// ticked, all of them: a count of 3 gives 1 to 3, while a spinner at 2 gives 2 to 2.
void fpelka3::print(bool toPrinter) {
    const int page = shownPage();
    Page& p = m_pages[page];
    if (p.count == 0) return;
    const int first = p.continuous->isChecked() ? 1 : p.spinner->value();
    const int last = p.continuous->isChecked() ? p.count : p.spinner->value();
    runHidden([&] {
        runAction([&] {
            // Loaded once ahead of the loop, so all pages of one run share the same layout.
            const ReportLayout layout = ReportLayout::kept(blockingLayout(kPages[page]));
            for (int i = first; i <= last; ++i) {
                const ReportData pageData = blockingPageData(p.rows, i, p.count, m_texts.reportHeadings[page]);
                // The page line and heading also go into the session cells before the report is
                // handed on. After a run the cells keep the texts of the last page.
                dta(15) = pageData.dta.value(15);
                dta(16) = pageData.dta.value(16);
                // Each printed page is a report of its own, so three pages call the output step
                // three times, in the preview as well.
                outputStep()(Report(layout, pageData), toPrinter, screenParent());
            }
        });
    });
}

// Only the answer No leads on to hw7(); any other answer leaves things as they are.
void fpelka3::paperSize() {
    if (platform().message(kPaperQuestion) == Answer::No) hw7();
}

}  // namespace ordavia::arranging
