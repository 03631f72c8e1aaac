/*
 * Builds the week settings dialog from the data in weekScreen() and ties its buttons to the rules
 * that load, check, store, print and export. The text boxes are kept in one map by field name:
 * values() copies their texts out for the rules and setValues() writes a map of texts back, so the
 * rules work on texts and not on widgets. Saving and printing hand over such a copy, and after a
 * failed check the changed copy returns to the boxes. The store or preview decision is carried out
 * of runAction() in a local flag, and the screen closes or hides only after the action has ended.
 */
#include "masters/weeksettingsscreen.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "masters/weeksheet.h"
#include "shell/basecontrols.h"
#include "shell/errhnd.h"
#include "shell/help.h"
#include "shell/hooks.h"
#include "shell/messagebox.h"
#include "shell/pictures.h"
#include "store/session.h"
#include "store/table.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::masters {

namespace {

// Qt's mask for a digit or a blank in each digit position, the point and
// the hyphen fixed; a blank stands for what was not typed.
const QString kTimeInputMask = u"00.00-00.00; "_s;

// The caller names the button class B, which must be constructible from a caption and a parent.
template <class B>
B* button(const WeekButton& w, const QString& name, QWidget* parent) {
    auto* b = new B(w.caption, parent);
    b->setToolTip(w.tooltip);
    b->setObjectName(name);
    return b;
}

QString number(int i) { return QString::number(i); }

}  // namespace

// Returns a reference to one shared function, created on the first call. Assigning to the result
// replaces the step for later prints too, since print() looks it up each time.
WeekSettingsScreen::PreviewStep& WeekSettingsScreen::previewStep() {
    static PreviewStep step = [](QWidget* parent) { previewWeekSheet(parent); };
    return step;
}

// Makes the box for one field and registers it under its field name, which is what lets values(),
// setValues() and focusBox() reach it.
txtdata* WeekSettingsScreen::makeBox(const WeekBox& b, QWidget* page) {
    auto* t = new txtdata(page);
    t->setObjectName(b.field);
    t->setToolTip(b.tooltip);
    // The input mask itself limits a time's length; a box without one needs the explicit limit.
    if (!b.mask.isEmpty()) {
        t->setInputMask(kTimeInputMask);
    } else {
        t->setMaxLength(b.width);
    }
    // No wider than its characters; the 15 columns of a page narrow it to
    // fit a screen 1024 wide.
    if (b.place != WeekPlace::Top) {
        // The font must be reduced before the widths are measured below, because they come from
        // the box's own font metrics.
        QFont small = t->font();
        small.setPointSizeF(small.pointSizeF() * 0.8);
        t->setFont(small);
    }
    // The widths are counted in digits: a plain box of width 10 may grow to 12 digits and shrink
    // to 8, one of width 4 lies between 5 and 6. The time mask has 11 characters, so its box may
    // grow to 13 digits.
    const int chars = b.mask.isEmpty() ? b.width : int(b.mask.size());
    const int digit = t->fontMetrics().horizontalAdvance(u'0');
    t->setMaximumWidth(digit * (chars + 2));
    // A time is read whole; a name shows its first characters at least.
    t->setMinimumWidth(b.mask.isEmpty() ? digit * qMin(chars + 1, 8) : t->fontMetrics().horizontalAdvance(b.mask) + 4);
    m_boxes.insert(b.field, t);
    return t;
}

WeekSettingsScreen::WeekSettingsScreen(QWidget* parent) : Screen(parent) {
    const auto& s = weekScreen();
    setObjectName(u"fperiod"_s);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setCloseBox(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);

    // Above the pages: term, year, the period word.
    auto* top = new QHBoxLayout;
    // Only the boxes above the pages follow the list's order. The grids below fetch theirs by
    // name, so a new box for either page also needs a place in the grid code.
    for (const WeekBox& b : s.boxes) {
        if (b.place != WeekPlace::Top) continue;
        top->addWidget(new lbitem(b.label, this));
        top->addWidget(makeBox(b, this));
    }
    top->addStretch();
    layout->addLayout(top);

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(u"pages"_s);
    layout->addWidget(m_pages);

    // The single-timetable page, laid out like the head of a single timetable.
    auto* single = new QWidget(m_pages);
    auto* sg = new QGridLayout(single);
    sg->setHorizontalSpacing(2);
    sg->setContentsMargins(4, 4, 4, 4);
    sg->addWidget(new lbitem(s.columnLabel, single), 0, 0);
    for (int j = 1; j <= 14; ++j) sg->addWidget(new lbitem(number(j), single), 0, j, Qt::AlignCenter);
    // weekBox() is dereferenced without a test here and below, so each name put together in these
    // loops must exist among the boxes of weekScreen().
    sg->addWidget(makeBox(*weekBox(u"privp0"_s), single), 1, 0);
    for (int j = 1; j <= 14; ++j) sg->addWidget(makeBox(*weekBox(u"privp"_s + number(j)), single), 1, j);
    sg->addWidget(makeBox(*weekBox(u"n_time"_s), single), 2, 0);
    for (int j = 1; j <= 14; ++j) sg->addWidget(makeBox(*weekBox(u"p"_s + number(j)), single), 2, j);
    // The days take grid rows 3 to 9, under the column numbers, names and times in rows 0 to 2.
    for (int d = 1; d <= 7; ++d) {
        sg->addWidget(makeBox(*weekBox(u"da"_s + number(d)), single), 2 + d, 0);
        sg->addWidget(makeBox(*weekBox(u"yoda"_s + number(d)), single), 2 + d, 1);
    }
    m_pages->addTab(single, s.singlePage);

    // The combined-timetable page: the fixed labels sketch its head (a day
    // from Monday to Sunday, then the columns) around the header boxes.
    auto* combined = new QWidget(m_pages);
    auto* cg = new QGridLayout(combined);
    cg->setHorizontalSpacing(2);
    cg->setContentsMargins(4, 4, 4, 4);
    const QStringList& labels = s.combinedLabels;  // ช่องที่, คาบที่, วัน, จันทร์, ถึง, อาทิตย์
    cg->addWidget(new lbitem(labels.value(0), combined), 0, 1);
    for (int j = 1; j <= 14; ++j) cg->addWidget(new lbitem(number(j), combined), 0, 1 + j, Qt::AlignCenter);
    cg->addWidget(new lbitem(labels.value(1), combined), 1, 1);
    cg->addWidget(makeBox(*weekBox(u"n_total"_s), combined), 2, 1);
    cg->addWidget(new lbitem(labels.value(2), combined), 1, 0);
    cg->addWidget(new lbitem(labels.value(3), combined), 2, 0);
    cg->addWidget(new lbitem(labels.value(4), combined), 3, 0);
    cg->addWidget(new lbitem(labels.value(5), combined), 4, 0);
    // The name ends in the column and then the line: j = 12 and l = 3 give `publda123`, placed in
    // row 3, column 13. The last digit is the line, so `publda11` and `publda111` stay distinct.
    for (int j = 1; j <= 14; ++j)
        for (int l = 1; l <= 3; ++l)
            cg->addWidget(makeBox(*weekBox(u"publda"_s + number(j) + number(l)), combined), l, 1 + j);
    // The empty row 5 takes the spare height and keeps the sketch together at the top.
    cg->setRowStretch(5, 1);
    m_pages->addTab(combined, s.combinedPage);

    // The emblem at the head of the sheet, 4 at every opening.
    auto* emblemBox = new QGroupBox(s.emblemLabel, this);
    auto* eh = new QHBoxLayout(emblemBox);
    m_emblem = new QButtonGroup(this);
    for (int i = 1; i <= s.emblemOptions.size(); ++i) {
        auto* r = new QRadioButton(s.emblemOptions[i - 1], emblemBox);
        r->setObjectName(u"emblem"_s + number(i));
        if (i == kSchoolEmblem) r->setToolTip(s.schoolEmblemTooltip);
        // The button's id is the emblem value itself, counted from 1, so emblemChoice() can return
        // the checked id unchanged.
        m_emblem->addButton(r, i);
        eh->addWidget(r);
    }
    m_emblem->button(s.emblemAtOpening)->setChecked(true);
    layout->addWidget(emblemBox);

    auto* notes = new QVBoxLayout;
    notes->addWidget(new lbtitle(s.notesHeading, this));
    for (const QString& note : s.notes) {
        auto* l = new lbitem(note, this);
        l->setWordWrap(true);
        notes->addWidget(l);
    }
    layout->addLayout(notes);

    m_save = button<cdadd>(s.save, u"save"_s, this);
    auto* cancel = button<cdexit>(s.cancel, u"cancel"_s, this);
    auto* revert = button<cdprint>(s.revert, u"revert"_s, this);
    auto* usual = button<cdprint>(s.usual, u"usual"_s, this);
    auto* printButton = button<cdprint>(s.print, u"print"_s, this);
    auto* paper = button<cdprint>(s.paperSize, u"paperSize"_s, this);
    auto* exportButton = button<cdprint>(s.exportButton, u"export"_s, this);
    exportButton->setFocusPolicy(Qt::ClickFocus);  // outside the tab order
    auto* help = new cdprint(s.helpTooltip, this);
    help->setObjectName(u"help"_s);
    help->setToolTip(s.helpTooltip);
    setPicture(help, s.helpPicture, s.helpTooltip);

    auto* row = new QHBoxLayout;
    // The casts give the braced list a single element type, which the loop needs to deduce it.
    for (QWidget* w : {static_cast<QWidget*>(m_save), static_cast<QWidget*>(cancel), static_cast<QWidget*>(revert),
                       static_cast<QWidget*>(usual), static_cast<QWidget*>(printButton), static_cast<QWidget*>(paper),
                       static_cast<QWidget*>(exportButton), static_cast<QWidget*>(help)})
        row->addWidget(w);
    layout->addLayout(row);

    m_save->onPress([this] { save(); });
    revert->onPress([this] { runAction([this] { load(); }); });
    // Changes the boxes only; the usual values reach the table when the user saves or prints in
    // edit mode.
    usual->onPress([this] { setValues(usualWeek(values())); });
    printButton->onPress([this] { print(); });
    paper->onPress([this] { paperSize(); });
    exportButton->onPress([this] { exportSheet(); });
    help->onPress([&s] { hw(s.helpPage, s.helpTopic); });

    // Must follow the building of the boxes and of m_save: setValues() skips fields that have no
    // box yet, and applyMode() uses m_save.
    load();
    // Within the smallest screen the program runs on (1024 by 600).
    const QSize hint = sizeHint();
    resize(qMin(hint.width(), 1010), qMin(hint.height(), 590));
}

void WeekSettingsScreen::openScreen() {
    WeekSettingsScreen screen(screenParent());
    screen.openModal();
}

// Closes without storing the boxes or asking about changes.
void WeekSettingsScreen::closeRequested() { done(Rejected); }

WeekValues WeekSettingsScreen::values() const {
    WeekValues v;
    for (auto it = m_boxes.begin(); it != m_boxes.end(); ++it) {
        const txtdata* t = it.value();
        // Under an input mask text() drops the blanks, so a half-typed "08.30-  .  " would come
        // back as "08.30-." with its positions lost. displayText() keeps them for maskedTime().
        v.insert(it.key(), t->inputMask().isEmpty() ? t->text() : maskedTime(t->displayText()));
    }
    return v;
}

// Fields without a box are skipped, and boxes missing from the map keep their text.
void WeekSettingsScreen::setValues(const WeekValues& values) {
    for (auto it = values.begin(); it != values.end(); ++it)
        if (txtdata* t = m_boxes.value(it.key())) {
            t->setText(boxText(values, it.key()));
            t->setCursorPosition(0);  // the text's beginning in view, not its padding
        }
}

int WeekSettingsScreen::emblemChoice() const { return m_emblem->checkedId(); }

// Runs after each load, so the title and the save button follow the current mode.
void WeekSettingsScreen::applyMode() {
    const auto& s = weekScreen();
    const bool edit = editMode();
    setWindowTitle(edit ? s.titleEdit : s.titleShow);
    m_save->setEnabled(edit);
    m_save->setToolTip(edit ? s.save.tooltip : s.save.showTooltip);
}

void WeekSettingsScreen::load() {
    // What was stored last, also by another computer since the screen opened.
    Table& option = area(u"option"_s);
    // At the end of the table there is no row to reread, so the test stops there and goes to the
    // first row. This must come before loadWeek(), which reads the current record.
    if (option.eof() || option.reread()) option.first();
    setValues(loadWeek(option));
    applyMode();
}

void WeekSettingsScreen::focusBox(const QString& field) {
    txtdata* t = m_boxes.value(field);
    if (!t) return;
    // The page holding the box is brought forward first, since a box on a hidden page cannot show
    // the focus. A box above the pages belongs to neither page and leaves the tab as it is.
    for (int i = 0; i < m_pages->count(); ++i)
        if (m_pages->widget(i)->isAncestorOf(t)) m_pages->setCurrentIndex(i);
    t->setFocus(Qt::OtherFocusReason);
    t->selectAll();
}

// The suggestion goes in before the messages, so it is already visible behind them. The focus
// comes last, because a message box takes it while open.
void WeekSettingsScreen::showAnswer(const WeekAnswer& a, const WeekValues& values) {
    if (a.result == WeekResult::CheckFailed) setValues(values);
    for (const Message& m : a.messages) showMessage(m);
    if (!a.focus.isEmpty()) focusBox(a.focus);
}

void WeekSettingsScreen::save() {
    bool stored = false;
    runAction([this, &stored] {
        WeekValues v = values();
        const WeekAnswer a = saveWeek(area(u"option"_s), area(u"open_kv"_s), v);
        showAnswer(a, v);
        // Stays false after a failed check or in show mode, and the screen then remains open.
        stored = a.result == WeekResult::Stored;
    });
    if (stored) done(Accepted);
}

void WeekSettingsScreen::print() {
    bool ready = false;
    runAction([this, &ready] {
        WeekValues v = values();
        const WeekAnswer a =
            prepareWeekPrint(area(u"option"_s), area(u"open_kv"_s), area(u"address"_s), v, emblemChoice());
        showAnswer(a, v);
        // Show mode answers NotStored and still prints; only a failed check stops the preview.
        ready = a.result != WeekResult::CheckFailed;
    });
    if (!ready) return;
    // The preview gets a runAction() of its own, as the first one has ended by now.
    runHidden([] { runAction([] { previewStep()(screenParent()); }); });
}

void WeekSettingsScreen::paperSize() {
    // Yes: the paper is set already; No: how to set it.
    if (!showMessage(weekScreen().paperQuestion)) hw7();
}

void WeekSettingsScreen::exportSheet() {
    runAction([this] {
        // Exports the texts as they stand in the boxes, saved or not. With no check run there is
        // no suggestion to put back, so showing the messages is enough.
        const WeekAnswer a = exportPeriod(values(), askUser());
        for (const Message& m : a.messages) showMessage(m);
    });
}

}  // namespace ordavia::masters
