/*
 * Draws the summary pages of a week grid and the tabbed frame that holds them. The two page views
 * create their labels once, in the constructor, and draw then only replaces the texts.
 * GridPageFrame wraps each page in a scroll area and turns pages by Ctrl+A to Ctrl+D. An event
 * filter on the whole application keeps a focused box from taking those keys first. Whenever a
 * page, a caption or the space beside the frame changes, the tab font is fitted again.
 */
#include "weekgrid/gridpages.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QTabBar>
#include <algorithm>
#include <iterator>

#include "shell/basecontrols.h"
#include "store/text.h"
#include "weekgrid/gridtexts.h"
#include "weekgrid/quickentrybox.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia {

namespace {

// The position is the page index, for the shortcuts and the event filter alike.
constexpr Qt::Key kPageKeys[4] = {Qt::Key_A, Qt::Key_B, Qt::Key_C, Qt::Key_D};

QLabel* makeBox(QWidget* parent, const QString& name) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setFrameShape(QFrame::Box);
    l->setMinimumWidth(48);
    return l;
}

void addTotal(QGridLayout* grid, QWidget* parent, int row, const QString& owner, QLabel* total) {
    grid->addWidget(new QLabel(gridtext::kSummaryHeading, parent), row, 0);
    grid->addWidget(new QLabel(owner, parent), row, 1);
    grid->addWidget(new QLabel(gridtext::kTotalHeading, parent), row, 2);
    grid->addWidget(total, row, 3);
}

}  // namespace

QLineEdit* headerBox(QWidget* parent, const QString& name, int width) {
    auto* box = new txtdata(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->setMaxLength(width);
    // Eight pixels a character and 12 over: a width of 9 gives 84 pixels.
    box->setFixedWidth(width * 8 + 12);
    return box;
}

RowsPageView::RowsPageView(bool teacherSide, QWidget* parent) : QWidget(parent) {
    auto* grid = new QGridLayout(this);
    grid->setSpacing(1);
    const QString second = teacherSide ? gridtext::kClassHeading : gridtext::kTeacherHeading;
    const QString letter = teacherSide ? u"T"_s : u"S"_s;
    for (int block = 0; block < 2; ++block) {
        // Three columns hold boxes and the fourth stays without widgets, so the second block
        // starts at column 4.
        const int col = block * 4;
        grid->addWidget(new QLabel(gridtext::kSubjectHeading, this), 0, col);
        grid->addWidget(new QLabel(second, this), 0, col + 1);
        grid->addWidget(new QLabel(gridtext::kTotalHeading, this), 0, col + 2);
        for (int i = 0; i < 12; ++i) {
            // Rows count on from the first block into the second: block 1 with i 0 is row 13, its
            // first box named "T13_1" or "S13_1".
            const int row = block * 12 + i + 1;
            for (int part = 0; part < 3; ++part) {
                QLabel* b = makeBox(this, letter + QString::number(row) + u'_' + QString::number(part + 1));
                grid->addWidget(b, i + 1, col + part);
                m_boxes[row - 1][part] = b;
            }
        }
    }
    m_total = makeBox(this, teacherSide ? u"teacherPageTotal"_s : u"classPageTotal"_s);
    m_total->setToolTip(teacherSide ? gridtext::kTeacherTotalTooltip : gridtext::kClassTotalTooltip);
    // The total line has a grid of its own, so its labels do not widen the columns of boxes above
    // it.
    auto* totals = new QGridLayout;
    addTotal(totals, this, 0, teacherSide ? gridtext::kTeacherHeading : gridtext::kStudentsHeading, m_total);
    grid->addLayout(totals, 13, 0, 1, 8);
}

// All 24 rows are written, blank ones too, so nothing of the owner drawn before stays behind.
void RowsPageView::draw(const RowsPage& page) {
    for (int r = 0; r < 24; ++r) {
        for (int part = 0; part < 3; ++part) {
            m_boxes[r][part]->setText(page.rows[r].boxes[part]);
            m_boxes[r][part]->setToolTip(page.rows[r].tooltip);
        }
    }
    m_total->setText(page.total);
}

BoardPageView::BoardPageView(QWidget* parent) : QWidget(parent) {
    auto* grid = new QGridLayout(this);
    grid->setSpacing(1);
    // Column 12 is where the last cell of each line stands, so that cell carries the line's total.
    grid->addWidget(new QLabel(gridtext::kTotalHeading, this), 0, 12);
    for (int line = 0; line < 5; ++line) {
        auto* label = new QLabel(QString::number(line + 1) + u')', this);
        label->setToolTip(gridtext::kBoardLineTooltip);
        grid->addWidget(label, line + 1, 0);
        for (int c = 0; c < 12; ++c) {
            QLabel* b = makeBox(this, u"A%1%2"_s.arg(line + 1).arg(c + 1));
            // A subject with its name, or a class with its count, breaks
            // at its blanks rather than run past its cell.
            b->setWordWrap(true);
            grid->addWidget(b, line + 1, c + 1);
            m_cells[line][c] = b;
        }
    }
    auto* others = new QLabel(gridtext::kOthersLabel, this);
    others->setToolTip(gridtext::kOthersTooltip);
    grid->addWidget(others, 6, 0);
    m_others = makeBox(this, u"A61"_s);
    m_others->setWordWrap(true);
    grid->addWidget(m_others, 6, 1, 1, 11);
    m_othersTotal = makeBox(this, u"A62"_s);
    grid->addWidget(m_othersTotal, 6, 12);
    m_total = makeBox(this, u"boardTotal"_s);
    m_total->setToolTip(gridtext::kTeacherTotalTooltip);
    grid->addWidget(new QLabel(gridtext::kSummaryHeading, this), 7, 0);
    grid->addWidget(new QLabel(gridtext::kTeacherTotalHeading, this), 7, 1, 1, 2);
    grid->addWidget(m_total, 7, 3);
}

void BoardPageView::draw(const BoardPage& page) {
    // The cells are shown without the blanks that pad them in the store.
    for (int line = 0; line < 5; ++line)
        for (int c = 0; c < 12; ++c) m_cells[line][c]->setText(rtrim(page.lines[line][c]));
    m_others->setText(rtrim(page.others));
    m_othersTotal->setText(page.othersTotal);
    m_total->setText(page.total);
}

GridPageFrame::GridPageFrame(QWidget* parent) : QTabWidget(parent) {
    setObjectName(u"pages"_s);
    setFocusPolicy(Qt::NoFocus);
    // Every page's caption stands whole: the frame is as wide as its tabs.
    setUsesScrollButtons(false);
    setElideMode(Qt::ElideNone);
    // All four shortcuts exist however many pages are added; showPage ignores an index without a
    // page.
    for (int i = 0; i < 4; ++i) {
        auto* s = new QShortcut(QKeySequence(Qt::CTRL | kPageKeys[i]), this);
        s->setContext(Qt::WindowShortcut);
        connect(s, &QShortcut::activated, this, [this, i] { showPage(i); });
    }
    // The filter sits on the application because the key goes to whichever widget has the focus.
    // It therefore sees the events of other windows too and has to sort them out.
    qApp->installEventFilter(this);
}

// Taken off first, so that no event reaches a frame already partly destroyed.
GridPageFrame::~GridPageFrame() { qApp->removeEventFilter(this); }

void GridPageFrame::setCaption(QWidget* page, const QString& caption) {
    // For a page that is not in the frame the index is -1, which names no tab, and no caption
    // changes.
    setTabText(pageIndex(page), caption);
    fitCaptions();
}

void GridPageFrame::setRoomBeside(int pixels) {
    m_beside = pixels;
    fitCaptions();
}

void GridPageFrame::fitCaptions() {
    QTabBar* bar = tabBar();
    // Starts from the frame's own font each time, so shrinking does not add up over calls and
    // shorter captions get the full size back.
    QFont f = font();
    bar->setFont(f);
    const QScreen* desktop = screen();
    // The screen's frame and margins beside the tabs.
    constexpr int kBeside = 48;
    // A 1366-pixel desktop with 200 pixels beside the frame leaves 1366 - 48 - 200 = 1118 for the
    // tabs.
    const int room = (desktop ? desktop->availableGeometry().width() : 1024) - kBeside - m_beside;
    // A font sized in pixels reports a point size of -1, so it has to be reduced in pixels
    // instead.
    const bool points = f.pointSizeF() > 0;
    // Six steps at most, 3 points or 6 pixels in all: a 9-point font stops at 6 even if the tabs
    // are still too wide.
    for (int step = 0; step < 6 && bar->sizeHint().width() > room; ++step) {
        if (points)
            f.setPointSizeF(f.pointSizeF() - 0.5);
        else
            f.setPixelSize(f.pixelSize() - 1);
        bar->setFont(f);
    }
}

void GridPageFrame::showPage(int index) {
    // Asking for the page already shown ends here, so the box being typed in keeps its focus.
    if (index < 0 || index >= count() || index == currentIndex()) return;
    if (QWidget* focus = QApplication::focusWidget(); focus && currentWidget() && currentWidget()->isAncestorOf(focus))
        focus->clearFocus();
    setCurrentIndex(index);
}

// Key preview: a box of this screen that would take a page key as its own
// gives it up, so that the frame's shortcut runs.
bool GridPageFrame::eventFilter(QObject* watched, QEvent* e) {
    // Qt offers a key to the focused widget as ShortcutOverride before it tries shortcuts; a
    // widget that accepts the offer keeps the key.
    if (e->type() != QEvent::ShortcutOverride) return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || w->window() != window() || !isVisible()) return false;
    const auto* k = static_cast<QKeyEvent*>(e);
    // The keypad flag is masked out; Ctrl with Shift or Alt is no page key and passes through.
    if ((k->modifiers() & ~Qt::KeypadModifier) != Qt::ControlModifier) return false;
    if (std::find(std::begin(kPageKeys), std::end(kPageKeys), k->key()) == std::end(kPageKeys)) return false;
    // The open quick entry keeps every key.
    if (const auto* quick = qobject_cast<const QuickEntryBox*>(QApplication::focusWidget()); quick && quick->active())
        return false;
    // Both steps are needed: returning true keeps the event from the box, and leaving it ignored
    // tells Qt to go on to the shortcut.
    e->ignore();
    return true;
}

// Pages scroll, so that the screen holding them fits a 768-line desktop.
int GridPageFrame::addPage(QWidget* page, const QString& caption) {
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(page);
    const int index = addTab(scroll, caption);
    fitCaptions();
    return index;
}

int GridPageFrame::pageIndex(QWidget* page) const {
    // The tabs hold the scroll areas and not the pages, so indexOf(page) would not find one; the
    // search looks inside each area.
    for (int i = 0; i < count(); ++i)
        if (const auto* scroll = qobject_cast<const QScrollArea*>(widget(i)); scroll && scroll->widget() == page)
            return i;
    return -1;
}

}  // namespace ordavia
