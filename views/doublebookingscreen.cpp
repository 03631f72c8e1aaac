/*
 * Looks for double bookings of one kind of owner and shows each pair as text on a character
 * surface in place of the controls. The buttons lead to check(), which runs from start to end in
 * one call: it pulls pairs one by one from a DoubleBookingRun and waits after each in a nested
 * event loop that m_wait points to. Key presses and close requests during a run only set m_stop or
 * quit that loop, so that check() alone ends the run and brings the controls back. activate()
 * fills the captions and lists and has to run before the screen is used.
 */
#include "views/doublebookingscreen.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QEventLoop>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

#include "shell/basecontrols.h"
#include "shell/errhnd.h"
#include "shell/fonts.h"
#include "shell/hooks.h"
#include "shell/toolicons.h"
#include "store/doublebooking.h"
#include "store/session.h"
#include "store/table.h"
#include "store/text.h"
#include "views/checktexts.h"
#include "weekgrid/gridtexts.h"
#include "weekgrid/screenframe.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::views {

namespace {

namespace t = checktext;

// Like the other arrays indexed by int(owner), this has three entries, so the screen may only be
// made for an owner whose value is 0, 1 or 2.
const QString kCodes[3] = {u"fchon_t"_s, u"fchon_s"_s, u"fchon_r"_s};
const QColor kBackgrounds[3] = {QColor(170, 210, 255), QColor(235, 215, 255), QColor(255, 200, 230)};
// The orders a run falls back on when the owner table has none set.
const QString kOrders[3] = {u"teachnd"_s, u"studnd"_s, u"roomnd"_s};

// The text comes back untrimmed: sentences trim it themselves, while the lists and checkOne() use
// it as it is, so that both sides of the comparison agree.
QString optionText(const QString& field) { return area(u"option"_s).text(field); }

}  // namespace

CharacterSurface::CharacterSurface(QWidget* parent) : QWidget(parent) {
    setObjectName(u"surface"_s);
    setFont(fixedThaiFont(10));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

// Overlap is counted in UTF-16 units, not pixels. A text of 5 units at column 10 takes columns 10
// to 14: it replaces one that starts at 14 and leaves one that starts at 15.
void CharacterSurface::write(int row, int column, const QString& text) {
    // A text written over another on its row covers it.
    const int end = column + int(text.size());
    // Backwards, so that a removal does not shift the entries still to be looked at. Both lists
    // lose the same index, since m_widths[i] belongs to m_texts[i].
    for (qsizetype i = m_texts.size() - 1; i >= 0; --i) {
        const SurfaceText& s = m_texts[i];
        if (s.row == row && s.column < end && column < s.column + int(s.text.size())) {
            m_texts.removeAt(i);
            m_widths.removeAt(i);
        }
    }
    m_texts.append({row, column, text});
    // Measured once as written, not at every paint.
    m_widths.append(QFontMetrics(font()).horizontalAdvance(text));
    // Only schedules a paint. A caller that goes on without returning to the event loop has to
    // call repaint() to make the text visible.
    update();
}

void CharacterSurface::clear() {
    m_texts.clear();
    m_widths.clear();
    update();
}

void CharacterSurface::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QFontMetrics fm(font());
    // A cell is as wide as the digit 0 and four pixels higher than a line. With digits 8 pixels
    // wide, column 26 starts at x = 208.
    const int cw = fm.horizontalAdvance(u'0');
    const int rh = fm.lineSpacing() + 4;
    // Each text on one line, its baseline where a line centred in its row
    // has it: drawn at a point, a text is shaped but never broken into lines.
    const int baseline = (rh - fm.height()) / 2 + fm.ascent();
    const QColor ground = palette().color(QPalette::Window);
    // Later texts on a row are drawn over the earlier ones.
    for (qsizetype i = 0; i < m_texts.size(); ++i) {
        const SurfaceText& s = m_texts[i];
        // Filled to the measured width, not to a number of cells, as Thai marks above and below a
        // letter count as characters but take no width of their own.
        p.fillRect(QRect(s.column * cw, s.row * rh, m_widths[i], rh), ground);
        p.drawText(s.column * cw, s.row * rh + baseline, s.text);
    }
}

DoubleBookingScreen::DoubleBookingScreen(Owner owner, QWidget* parent) : Screen(parent), m_owner(owner) {
    const int k = int(owner);
    setObjectName(kCodes[k]);
    setWindowTitle(QString());
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kBackgrounds[k]);
    setPalette(pal);
    resize(860, 360);

    auto* main = new QVBoxLayout(this);
    // Surface and controls share the layout, and check() shows one while it hides the other.
    m_surface = new CharacterSurface(this);
    m_controls = new QWidget(this);
    main->addWidget(m_controls);
    main->addWidget(m_surface, 1);
    m_surface->hide();

    auto* layout = new QVBoxLayout(m_controls);
    auto* top = new QGroupBox(m_controls);
    auto* topLayout = new QVBoxLayout(top);
    auto* title = new lbtitle(t::kBookingTitles[k], top);
    title->setObjectName(u"title"_s);
    auto* subtitle = new lbitem(t::kBookingSubtitles[k], top);
    subtitle->setObjectName(u"subtitle"_s);
    topLayout->addWidget(title);
    topLayout->addWidget(subtitle);
    layout->addWidget(top);

    auto* choice = new QGroupBox(m_controls);
    auto* choiceLayout = new QHBoxLayout(choice);
    m_days = new QComboBox(choice);
    m_days->setObjectName(u"days"_s);
    m_periods = new QComboBox(choice);
    m_periods->setObjectName(u"periods"_s);
    m_periodLabel = new lbitem(QString(), choice);
    m_periodLabel->setObjectName(u"periodLabel"_s);
    choiceLayout->addWidget(new lbitem(t::kBookingDayLabel, choice));
    choiceLayout->addWidget(m_days);
    choiceLayout->addWidget(m_periodLabel);
    choiceLayout->addWidget(m_periods);
    choiceLayout->addStretch();
    layout->addWidget(choice);

    auto* buttons = new QHBoxLayout;
    // The captions of both check buttons contain the period word from the options, so they stay
    // empty until activate() sets them.
    m_one = makeButton(QString(), Qt::Key_F4);
    m_one->setObjectName(u"checkOne"_s);
    m_all = makeButton(QString(), Qt::Key_F5);
    m_all->setObjectName(u"checkAll"_s);
    QPushButton* exit = makeButton(gridtext::kExit, Qt::Key_Escape);
    exit->setObjectName(u"exit"_s);
    auto* help = new KeyButton(QString(), gridtext::kHelpTooltip, m_controls);
    help->setObjectName(u"help"_s);
    help->setIcon(programPicture(u"cd33.bmp"_s, toolIcon(33)));
    buttons->addWidget(m_one);
    buttons->addWidget(m_all);
    buttons->addStretch();
    buttons->addWidget(help);
    buttons->addWidget(exit);
    layout->addLayout(buttons);
    layout->addStretch();

    connect(m_one, &QPushButton::clicked, this, [this] { checkOne(); });
    // Days 1 to 7 with periods 1 to 14: 7 x 14 = 98 day-periods.
    connect(m_all, &QPushButton::clicked, this, [this] { check(1, 1, 7, 14); });
    connect(exit, &QPushButton::clicked, this, [this] { closeScreen(Rejected); });
    connect(help, &QPushButton::clicked, this, [k] { hw(t::kBookingHelpPages[k], t::kBookingTitles[k]); });
}

void DoubleBookingScreen::start(Owner owner) {
    runMade([&] {
        auto screen = std::make_unique<DoubleBookingScreen>(owner, screenParent());
        // Inside the making function, so the captions and lists are filled before the screen is
        // handed over.
        screen->activate();
        return screen;
    });
}

// Runs at the start and again on coming back from another window, since the names may have been
// changed in the options meanwhile. The choice in both lists returns to the first row.
void DoubleBookingScreen::activate() {
    m_left = false;
    const QString period = alltrim(optionText(u"n_period"_s));
    m_one->setText(t::kBookingOne + period + u" F4"_s);
    m_all->setText(t::kBookingAll + period + u" F5"_s);
    m_periodLabel->setText(alltrim(optionText(u"privp0"_s)));
    m_days->clear();
    for (int d = 1; d <= 7; ++d) m_days->addItem(optionText(u"da%1"_s.arg(d)));
    m_periods->clear();
    for (int p = 1; p <= 14; ++p) m_periods->addItem(optionText(u"privp%1"_s.arg(p)));
    m_days->setCurrentIndex(0);
    m_periods->setCurrentIndex(0);
}

void DoubleBookingScreen::checkOne() {
    // The first day and period whose names equal the chosen ones.
    int day = 1, period = 1;
    // Counting down lets the lowest match win: if days 2 and 5 have the same name, day is set to 5
    // and then to 2. A name that matches nothing leaves day at 1.
    for (int d = 7; d >= 1; --d)
        if (optionText(u"da%1"_s.arg(d)) == m_days->currentText()) day = d;
    for (int p = 14; p >= 1; --p)
        if (optionText(u"privp%1"_s.arg(p)) == m_periods->currentText()) period = p;
    // The same slot as start and end makes a range of one day-period.
    check(day, period, day, period);
}

// Returns only when the run is over. m_checking is set before the scan because the key, close and
// activation handlers behave differently during a run, and m_stop is cleared so that an earlier
// F10 does not end this one.
void DoubleBookingScreen::check(int firstDay, int firstPeriod, int lastDay, int lastPeriod) {
    Session& s = session();
    s.dta(1) = firstDay;
    s.dta(2) = firstPeriod;
    s.dta(3) = lastDay;
    s.dta(4) = lastPeriod;
    const int k = int(m_owner);
    m_controls->hide();
    m_surface->show();
    m_checking = true;
    m_stop = false;
    Table& owners = area(ownerTable(m_owner));
    runAction([&] {
        m_surface->write(4, 26, t::kBookingWait);
        // Shown before the scan, which runs without a pause until a pair turns up.
        m_surface->repaint();
        // The order already set on the owner table wins; the default order serves only when it is
        // empty.
        DoubleBookingRun pairs(owners.database(), m_owner, owners.order().isEmpty() ? kOrders[k] : owners.order(),
                               {firstDay, firstPeriod, lastDay, lastPeriod});
        // After Enter the wait text is painted once the run has to read to
        // find its next pair; a pair already at hand is shown straight away.
        bool waitShown = true;
        // Starts as true because the wait text has just been painted; Enter sets it to false, so
        // the text is painted at most once for each search.
        pairs.setBeforeRead([&] {
            if (waitShown) return;
            m_surface->repaint();
            waitShown = true;
        });
        // Ends when next() has no further pair or when F10 or the close box has set m_stop.
        while (!m_stop) {
            const std::optional<DoubleBooking> pair = pairs.next();
            if (!pair) break;
            m_surface->write(1, 33,
                             t::kBookingDayPrefix + alltrim(optionText(u"da%1"_s.arg(pair->day))) + u"  "_s +
                                 alltrim(optionText(u"privp0"_s)) + u"  "_s +
                                 alltrim(optionText(u"privp%1"_s.arg(pair->period))));
            m_surface->write(3, 5, pair->firstLine);
            QApplication::beep();
            // Counts the pairs shown since the screen was made; a new run does not reset it.
            ++m_bells;
            m_surface->write(4, 18, t::kBookingHits[k]);
            m_surface->write(5, 5, pair->secondLine);
            m_surface->write(7, 28, t::kBookingPrompts[k]);
            // The loop lives on the stack of this pass, so m_wait is valid only until it is set
            // back to null below. The handlers test it before use.
            QEventLoop wait;
            m_wait = &wait;
            emit pairShown();
            // A slot on pairShown() may already have stopped the run. A quit() before exec() has
            // no effect, so without this test the loop would then wait for another key.
            if (!m_stop) wait.exec();
            m_wait = nullptr;
            if (m_stop) break;
            pairs.paused();
            m_surface->clear();
            m_surface->write(4, 26, t::kBookingWait);
            waitShown = false;
        }
    });
    // Whether it ran out or was ended, the owner table goes back to its first record.
    runAction([&owners] { owners.first(); });
    // Outside runAction, so the controls come back however the loop above was left.
    m_surface->clear();
    m_surface->hide();
    m_controls->show();
    m_checking = false;
}

void DoubleBookingScreen::keyPressEvent(QKeyEvent* e) {
    if (!m_checking) {
        Screen::keyPressEvent(e);
        return;
    }
    // While a pair is shown only Enter and F10 count; every other key is ignored.
    if (m_wait && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
        // Only ends the wait; check() then goes on to the next pair, as m_stop is still false.
        m_wait->quit();
    } else if (m_wait && e->key() == Qt::Key_F10) {
        m_stop = true;
        m_wait->quit();
    }
    // Accepted even when ignored, so that Qt does not pass the key on to a parent widget.
    e->accept();
}

void DoubleBookingScreen::closeRequested() {
    // The close box during a run ends the run, as F10 does; after it, the screen.
    if (m_checking) {
        // The flag alone is enough while no pair is shown: the loop in check() tests it before it
        // asks for the next pair.
        m_stop = true;
        if (m_wait) m_wait->quit();
        return;
    }
    closeScreen(Rejected);
}

void DoubleBookingScreen::changeEvent(QEvent* e) {
    Screen::changeEvent(e);
    // During a run a change of window is not even noted, so activate() cannot reset the lists
    // under it.
    if (e->type() != QEvent::ActivationChange || !isVisible() || m_checking) return;
    // Set on leaving, so the first activation after opening does not fill the lists a second time.
    if (!isActiveWindow())
        m_left = true;
    else if (m_left)
        runAction([this] { activate(); });
}

}  // namespace ordavia::views
