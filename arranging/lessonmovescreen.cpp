#include "arranging/lessonmovescreen.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "arranging/arrangingtexts.h"
#include "arranging/lessonmovetexts.h"
#include "arranging/screenmessage.h"
#include "shell/basecontrols.h"
#include "shell/errhnd.h"
#include "weekgrid/gridpages.h"
#include "weekgrid/gridtexts.h"
#include "weekgrid/screenframe.h"
#include "weekgrid/weekgridwidget.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::arranging {

namespace {

QString textOf(const Record& row, const QString& field) { return row.recno() > 0 ? row.text(field) : QString(); }

}  // namespace

void fkv2::start(QWidget* parent) {
    fkv2 screen(parent);
    std::optional<Message> refusal;
    if (!runAction([&] { refusal = screen.activate(); })) return;
    if (refusal) {
        showMessage(refusal);
        return;
    }
    screen.run();
}

fkv2::fkv2(QWidget* parent) : Screen(parent) {
    setObjectName(u"fkv2"_s);
    setWindowTitle(movetext::kTitle);
    // Centred, not kept on top.
    setWindowFlag(Qt::WindowStaysOnTopHint, false);
    auto* main = new QVBoxLayout(this);

    const QString names[7] = {u"teacherCode"_s, u"teacherSex"_s, u"teacherName"_s, u"teacherSurname"_s,
                              u"classCode"_s,   u"homeRoom"_s,   u"roomOwner"_s};
    const int widths[7] = {4, 15, 20, 25, 9, 9, 15};
    for (int i = 0; i < 7; ++i) m_header[i] = headerBox(this, names[i], widths[i]);
    auto* teachRow = new QHBoxLayout;
    teachRow->addWidget(new lbitem(movetext::kTeacherLabel, this));
    for (int i = 0; i < 4; ++i) teachRow->addWidget(m_header[i]);
    teachRow->addStretch();
    main->addLayout(teachRow);

    auto* classRow = new QHBoxLayout;
    m_classWordLabel = new lbitem(m_rules.captions().classWord.value_or(QString()), this);
    classRow->addWidget(m_classWordLabel);
    classRow->addWidget(m_header[4]);
    classRow->addWidget(new lbitem(movetext::kHomeRoomLabel, this));
    classRow->addWidget(m_header[5]);
    classRow->addWidget(new lbitem(movetext::kRoomLabel, this));
    m_rooms = new QComboBox(this);
    m_rooms->setObjectName(u"roomList"_s);
    m_rooms->setToolTip(movetext::kRoomListTooltip);
    connect(m_rooms, &QComboBox::activated, this, &fkv2::chooseRoom);
    m_rooms->installEventFilter(this);
    classRow->addWidget(m_rooms);
    classRow->addWidget(new lbitem(movetext::kRoomOwnerLabel, this));
    classRow->addWidget(m_header[6]);
    classRow->addWidget(new lbitem(movetext::kRoomHint, this));
    classRow->addStretch();
    main->addLayout(classRow);

    m_grid = new WeekGridWidget(
        m_rules.captions(), {{arrangetext::kTeacherRow, arrangetext::kClassRow, arrangetext::kRoomRow}, true, false},
        this);
    connect(m_grid, &WeekGridWidget::cellChosen, this, &fkv2::moveTo);
    main->addWidget(m_grid);

    m_pages = new GridPageFrame(this);
    m_pages->addSummaryPages();
    auto* advice = new QWidget(this);
    auto* adviceLayout = new QVBoxLayout(advice);
    adviceLayout->addWidget(new lbtitle(gridtext::kAdviceHeading, advice));
    adviceLayout->addWidget(new lbitem(movetext::kAdvice1, advice));
    adviceLayout->addWidget(new lbitem(movetext::kAdvice2, advice));
    adviceLayout->addStretch();
    m_pages->addPage(advice, movetext::kAdviceCaption);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_pages, 1);
    auto* cancel = new cdexit(gridtext::kCancel, this);
    cancel->setObjectName(u"cancel"_s);
    m_cancel = cancel;
    bottom->addWidget(cancel, 0, Qt::AlignBottom);
    main->addLayout(bottom);
}

std::optional<Message> fkv2::activate() {
    const std::optional<Message> refusal = m_rules.activate();
    if (refusal) return refusal;
    m_filling = true;
    m_rooms->clear();
    for (const RoomChoice& r : m_rules.rooms()) m_rooms->addItem(r.code + u"  "_s + r.name, r.recno);
    m_rooms->setCurrentIndex(m_rules.roomRow());
    m_filling = false;
    const Record& t = m_rules.teacher();
    m_header[0]->setText(textOf(t, u"no_teach"_s));
    m_header[1]->setText(textOf(t, u"sex"_s));
    m_header[2]->setText(textOf(t, u"name"_s));
    m_header[3]->setText(textOf(t, u"surname"_s));
    m_header[4]->setText(textOf(m_rules.classGroup(), u"name_stud"_s));
    m_header[5]->setText(textOf(m_rules.classGroup(), u"ruse"_s));
    draw();
    return std::nullopt;
}

void fkv2::closeRequested() { closeAsEsc(this, m_cancel); }

void fkv2::draw() {
    m_header[6]->setText(textOf(m_rules.chosenRoom(), u"name_room"_s));
    m_grid->draw(m_rules.week());
    m_pages->drawSummaries(m_rules.teacherRows(), m_rules.board(), m_rules.classRows());
}

void fkv2::chooseRoom(int row) {
    if (m_filling || row < 0) return;
    if (!runAction([&] { m_rules.chooseRoom(m_rooms->itemData(row).toInt()); })) return;
    draw();
}

// Leaving the room list makes the room it shows the chosen room.
bool fkv2::eventFilter(QObject* watched, QEvent* e) {
    if (watched == m_rooms && e->type() == QEvent::FocusOut && m_rooms->currentIndex() >= 0 &&
        m_rooms->currentData().toInt() != m_rules.chosenRoom().recno())
        chooseRoom(m_rooms->currentIndex());
    return Screen::eventFilter(watched, e);
}

void fkv2::moveTo(const QString& target) {
    MoveResult result;
    const bool ran = runAction([&] { result = m_rules.moveTo(target); });
    if (ran) showMessage(result.message);
    accept();
}

}  // namespace ordavia::arranging
