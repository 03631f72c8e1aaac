#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "printing/screens/buttonrow.h"
#include "printing/screens/emblemchoice.h"
#include "printing/screens/framerows.h"
#include "printing/screens/markpage.h"
#include "printing/screens/pagespinner.h"
#include "printing/screens/paperquestion.h"
#include "printing/screens/printscreen.h"
#include "shell/basecontrols.h"
#include "shell/errhnd.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::print {

using frame::optionRow;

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
    buildList(page, grid);

    auto* settings = new QGroupBox(pg().settingsHeading, page);
    auto* s = new QGridLayout(settings);
    s->setVerticalSpacing(2);
    grid->addWidget(settings, 3, 0, 1, 2);
    grid->setRowStretch(1, 1);  // the list takes what the settings leave

    buildLayoutChoice(page, grid);
    // A page with many spinners and its remarks, beside its own option
    // groups and no title choice, puts the remarks under those groups, in
    // the first two columns, so that the settings leave the list its rows.
    const bool remarksLeft = pg().remarks && !pg().choices.isEmpty() && !pg().titleStyle && !pg().summaryKind &&
                             pg().spinners.size() + pg().texts.size() > 4;
    buildOptionGroups(settings, s, remarksLeft);
    const int row = buildSpinners(settings, s, index);
    buildChecks(settings, s, remarksLeft, row);
    buildButtons(page, grid);

    // The controls' values at every opening.
    setValues(pg().opening);
    if (c().total) c().total->setChecked(true);
    const Record option = optionRow();
    for (int i = 0; i < pg().texts.size(); ++i)
        if (pg().texts[i].opening) c().texts[i]->setText(pg().texts[i].opening(option));
}

void PrintScreen::buildList(QWidget* page, QGridLayout* grid) {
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
}

void PrintScreen::buildLayoutChoice(QWidget* page, QGridLayout* grid) {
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
}

void PrintScreen::buildOptionGroups(QWidget* settings, QGridLayout* s, bool remarksLeft) {
    c().emblem = new QButtonGroup(this);
    if (pg().emblemChoice) {
        // The emblem choices in two columns: in one they would make the
        // settings as tall as to leave the list a row or two.
        auto* emblems = new QGroupBox(settings);
        auto* ev = new QGridLayout(emblems);
        ev->setVerticalSpacing(0);
        ev->setContentsMargins(6, 2, 6, 2);
        addEmblemButtons(c().emblem, emblems, ev, EmblemOrder::DownColumns);
        s->addWidget(emblems, 0, 1, 3, 1);
    }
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

    // A group of two choices, one above the other.
    auto pair = [settings](const QString& heading, const QStringList& captions, QButtonGroup* group) {
        auto* box = new QGroupBox(heading, settings);
        auto* bv = new QVBoxLayout(box);
        bv->setSpacing(0);
        bv->setContentsMargins(6, 2, 6, 2);
        for (int i = 1; i <= 2; ++i) {
            auto* b = new QRadioButton(captions[i - 1], box);
            group->addButton(b, i);
            bv->addWidget(b);
        }
        return std::pair{box, bv};
    };
    c().style = new QButtonGroup(this);
    if (pg().titleStyle) {
        const auto [styles, sv] = pair(u"ชื่อตารางแบบ"_s, {u"ไม่มีสรุป(แบบเดิม)"_s, u"มีสรุป"_s}, c().style);
        c().total = new QCheckBox(u"ชื่อตารางพิมพ์จำนวนคาบ/ชั่วโมงรวม"_s, styles);
        sv->addWidget(c().total);
        s->addWidget(styles, 3, 1, 3, 1);
    }

    c().kind = new QButtonGroup(this);
    if (pg().summaryKind) {
        s->addWidget(pair(u"พิมพ์แบบ"_s, {u"สรุปรายชั้น"_s, u"สรุปรวมชั้น"_s}, c().kind).first, 0, 0, 3, 1, Qt::AlignTop);
    } else if (pg().summary) {
        s->addWidget(new QLabel(u"พิมพ์แบบ  สรุปรายวิชา"_s, settings), 0, 0, Qt::AlignTop);
    }
}

int PrintScreen::buildSpinners(QWidget* settings, QGridLayout* s, int index) {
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
    return row;
}

// The check boxes under the emblem and title choices, the remarks under
// the spinners.
void PrintScreen::buildChecks(QWidget* settings, QGridLayout* s, bool remarksLeft, int row) {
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
}

void PrintScreen::buildButtons(QWidget* page, QGridLayout* grid) {
    ButtonRow row(*this, page);
    c().paper = row.paper(pg().paperKey);
    c().preview = row.preview(pg().previewCaption);
    c().print = row.print();
    if (pg().settingsButtons) {
        c().save = row.save();
        c().load = row.load();
    }
    if (!pg().exportBase.isEmpty()) c().exporter = row.exporter(pg().exportTooltip, pg().exportInTabOrder);
    grid->addLayout(row.layout(), 4, 0, 1, 2);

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

}  // namespace ordavia::print
