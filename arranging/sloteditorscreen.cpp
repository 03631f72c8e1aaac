#include "arranging/sloteditorscreen.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>
#include <memory>

#include "arranging/lessonmovescreen.h"
#include "arranging/sloteditortexts.h"
#include "masters/searchpopups.h"
#include "shell/basecontrols.h"
#include "shell/errhnd.h"
#include "shell/hooks.h"
#include "shell/messagebox.h"
#include "store/session.h"
#include "store/summary.h"
#include "weekgrid/gridtexts.h"
#include "weekgrid/screenframe.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::arranging {

namespace {

constexpr Owner kSides[3] = {Owner::Teacher, Owner::Class, Owner::Room};
const QString kSideLetter[3] = {u"T"_s, u"S"_s, u"R"_s};
constexpr Qt::Key kSearchKeys[3] = {Qt::Key_Plus, Qt::Key_Minus, Qt::Key_Asterisk};

// The item labels of the second and third part of each panel's rows.
QString itemLabel(int side, int part) {
    using namespace editortext;
    static const QString labels[3][3] = {{kSubjectItem, kClassItem, kRoomItem},
                                         {kSubjectItem, kTeacherItem, kRoomItem},
                                         {kSubjectItem, kTeacherItem, kClassItem}};
    return labels[side][part];
}

// A box of a slot part: never narrower than its text (a 13-character name),
// nor than an empty box's width.
class PartBox : public QLabel {
public:
    using QLabel::QLabel;
    QSize minimumSizeHint() const override { return QLabel::minimumSizeHint().expandedTo(QSize(72, 0)); }
    QSize sizeHint() const override { return QLabel::sizeHint().expandedTo(QSize(72, 0)); }
};

QLabel* partBox(QWidget* parent, const QString& name) {
    auto* l = new PartBox(parent);
    l->setObjectName(name);
    l->setFrameShape(QFrame::Box);
    return l;
}

void apply(KeyButton* b, const ButtonState& s) {
    // The caption only: the button keeps the key it was given.
    if (!s.caption.isEmpty()) b->setText(s.caption);
    b->setToolTip(s.tooltip);
    b->setEnabled(s.enabled);
    b->setVisible(s.shown);
}

KeyButton* keyButton(QWidget* parent, const QString& name, const QString& caption, QChar key) {
    auto* b = new KeyButton(caption, QString(), parent);
    b->setObjectName(name);
    b->setKey(QKeySequence(QString(key)));
    return b;
}

}  // namespace

void fkv1::start(QWidget* parent) {
    std::unique_ptr<fkv1> editor;
    if (!runAction([&editor, parent] { editor = std::make_unique<fkv1>(parent); })) return;
    editor->run();
}

fkv1::fkv1(QWidget* parent) : Screen(parent) {
    setObjectName(u"fkv1"_s);
    auto* main = new QVBoxLayout(this);

    // The doors: six lock screens, the week settings and the subject codes.
    auto* doors = new QGridLayout;
    doors->addWidget(new lbtitle(editortext::kLockDoorsHeading, this), 0, 0, 1, 6);
    const QString lockCaptions[6] = {u"Lock คาบครู   F2"_s,         u"Lock คาบนักเรียน   F3"_s,
                                     u"Lock คาบห้องเรียน   F4"_s,    u"Lock คาบครู-นักเรียน   F5"_s,
                                     u"Lock คาบครู-ห้องเรียน   F6"_s, u"Lock นักเรียน-ห้องเรียน   F7"_s};
    const QChar lockKinds[6] = {u'1', u'2', u'3', u'4', u'5', u'6'};
    for (int i = 0; i < 6; ++i) {
        auto* b = new cdprint(lockCaptions[i], this);
        b->setObjectName(u"lockDoor%1"_s.arg(i + 1));
        b->onPress([this, k = lockKinds[i]] { lockDoor(k); });
        doors->addWidget(b, 1, i);
    }
    doors->addWidget(new lbtitle(editortext::kOtherDoorsHeading, this), 2, 0, 1, 6);
    auto* week = new cdprint(u"ภาคเรียน/ปี/เวลา/คาบ   F8"_s, this);
    week->setObjectName(u"weekDoor"_s);
    week->onPress([this] {
        if (!doorRight(kWeekSettingsRight)) return;
        session().dta(41) = true;
        closingDoor(u"fperiod"_s, u"ภาคเรียน/ปี/เวลา/คาบ"_s);
    });
    doors->addWidget(week, 3, 0, 1, 2);
    auto* subjects = new cdprint(u"กำหนด รหัสวิชา   F9"_s, this);
    subjects->setObjectName(u"subjectDoor"_s);
    subjects->onPress([this] { subjectCodes(); });
    doors->addWidget(subjects, 3, 2, 1, 2);
    main->addLayout(doors);

    main->addWidget(new lbtitle(editortext::kLessonHeading, this));
    auto* panels = new QHBoxLayout;
    panels->setSpacing(16);
    for (Owner side : kSides) panels->addWidget(buildPanel(side));
    main->addLayout(panels);

    auto* bottom = new QHBoxLayout;
    m_add = keyButton(this, u"add"_s, editortext::kAdd, u'1');
    m_add->onPress([this] { act([this] { return m_rules.add(); }); });
    bottom->addWidget(m_add);
    bottom->addStretch();
    auto* cancel = new cdexit(gridtext::kCancel, this);
    cancel->setObjectName(u"cancel"_s);
    m_cancel = cancel;
    bottom->addWidget(cancel);
    main->addLayout(bottom);

    activate();
}

void fkv1::closeRequested() { closeAsEsc(this, m_cancel); }

QWidget* fkv1::buildPanel(Owner side) {
    const int s = int(side);
    const QString letter = kSideLetter[s];
    PanelWidgets& p = m_panels[s];
    auto* panel = new QWidget(this);
    panel->setObjectName(u"panel"_s + letter);
    // No margins of their own: three panels side by side keep within a
    // 1024-pixel desktop.
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);

    p.status = new lbitem(QString(), panel);
    p.status->setObjectName(u"status"_s + letter);
    p.status->setToolTip(editortext::kStatusTooltip);
    p.door = new KeyButton(QString(), QString(), panel);
    p.door->setObjectName(u"statusDoor"_s + letter);
    p.door->onPress([this, s] { lockDoor(m_panels[s].doorKind); });
    grid->addWidget(p.status, 0, 0, 1, 4);
    grid->addWidget(p.door, 0, 0, 1, 4);

    for (int part = 0; part < 3; ++part) grid->addWidget(new lbitem(itemLabel(s, part), panel), 1, part + 1);
    p.day = new lbitem(QString(), panel);
    p.period = new lbitem(QString(), panel);
    auto* when = new QVBoxLayout;
    when->addWidget(p.day);
    when->addWidget(p.period);
    grid->addLayout(when, 2, 0);
    for (int part = 0; part < 3; ++part) {
        p.slotParts[part] = partBox(panel, u"slot%1_%2"_s.arg(letter).arg(part + 1));
        grid->addWidget(p.slotParts[part], 2, part + 1);
    }

    p.lessonRow = new QWidget(panel);
    p.lessonRow->setObjectName(u"lessonRow"_s + letter);
    auto* row = new QGridLayout(p.lessonRow);
    row->setContentsMargins(0, 0, 0, 0);
    for (int part = 0; part < 3; ++part) row->addWidget(new lbitem(itemLabel(s, part), p.lessonRow), 0, part + 1);
    p.lessonDay = new lbitem(QString(), p.lessonRow);
    p.lessonPeriod = new lbitem(QString(), p.lessonRow);
    auto* lessonWhen = new QVBoxLayout;
    lessonWhen->addWidget(p.lessonDay);
    lessonWhen->addWidget(p.lessonPeriod);
    row->addLayout(lessonWhen, 1, 0);
    for (int part = 0; part < 3; ++part) {
        p.lessonParts[part] = partBox(p.lessonRow, u"lesson%1_%2"_s.arg(letter).arg(part + 1));
        row->addWidget(p.lessonParts[part], 1, part + 1);
    }
    p.search = new KeyButton(QString(), QString(), p.lessonRow);
    p.search->setObjectName(u"search"_s + letter);
    p.search->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    p.search->setKey(QKeySequence(kSearchKeys[s]));
    p.search->onPress([this, side] { chooseSubject(side); });
    // Above the day and period, beside the item labels.
    row->addWidget(p.search, 0, 0, Qt::AlignLeft);
    p.remove = keyButton(p.lessonRow, u"remove"_s + letter, editortext::kRemove[s], editortext::kRemoveKey[s]);
    p.remove->onPress([this, side] { act([this, side] { return m_rules.remove(side); }); });
    p.edit = keyButton(p.lessonRow, u"edit"_s + letter, editortext::kEdit[s], editortext::kEditKey[s]);
    p.edit->onPress([this, side] { act([this, side] { return m_rules.edit(side); }); });
    p.move = keyButton(p.lessonRow, u"move"_s + letter, editortext::kMove[s], editortext::kMoveKey[s]);
    p.move->onPress([this, side] { act([this, side] { return m_rules.move(side); }); });
    auto* actions = new QHBoxLayout;
    actions->addWidget(p.remove);
    actions->addWidget(p.edit);
    actions->addWidget(p.move);
    row->addLayout(actions, 2, 0, 1, 4);
    grid->addWidget(p.lessonRow, 3, 0, 1, 4);
    return panel;
}

void fkv1::activate() {
    m_rules.activate();
    for (Owner side : kSides) drawPanel(side);
    apply(m_add, m_rules.addButton());
}

void fkv1::drawPanel(Owner side) {
    const SidePanel& v = m_rules.panel(side);
    PanelWidgets& p = m_panels[int(side)];
    const bool door = v.status.form == StatusLine::Form::Door;
    p.door->setVisible(door);
    p.status->setVisible(!door);
    if (door) {
        p.door->setCaption(v.status.text);
        p.door->setToolTip(v.status.tooltip);
        p.doorKind = v.status.lockKind;
    } else {
        p.status->setText(v.status.text);
        p.status->setToolTip(v.status.tooltip);
    }
    const QString period = v.periodHeading + u' ' + v.periodName;
    p.day->setText(v.day);
    p.period->setText(period);
    p.lessonDay->setText(v.day);
    p.lessonPeriod->setText(period);
    for (int part = 0; part < 3; ++part) {
        p.slotParts[part]->setText(v.slotParts[part]);
        p.lessonParts[part]->setText(v.lessonRowShown ? v.lessonParts[part] : QString());
    }
    // In add mode only the teacher's lesson row is there.
    p.lessonRow->setVisible(!m_rules.addMode() || side == Owner::Teacher);
    apply(p.remove, v.remove);
    apply(p.edit, v.edit);
    apply(p.move, v.move);
    apply(p.search, v.search);
}

void fkv1::act(const std::function<EditorResult()>& action) {
    EditorResult result;
    if (!runAction([&] { result = action(); })) {
        done(Rejected);
        return;
    }
    showMessage(result.message);
    switch (result.outcome) {
        case EditorResult::Outcome::Written:
        case EditorResult::Outcome::Refused:
            accept();
            break;
        case EditorResult::Outcome::StaysOpen:
            break;
        case EditorResult::Outcome::OpenMove:
            // The editor steps aside for the move and closes after it.
            runHidden([this] {
                fkv2::start(parentWidget());
                closeScreen(Accepted);
            });
            break;
    }
}

void fkv1::chooseSubject(Owner side) {
    m_rules.beginSubjectChoice(side);
    masters::fseekv(this);
    if (!runAction([this] { activate(); })) done(Rejected);
}

// A door leads to screens the menu lets in only after its rights gate, so
// the right to arrange must not grant them all: each door asks the gate with
// its screen's rights index, and opens nothing when refused. The menu's own
// index is kept for the screens it opened.
bool fkv1::doorRight(int rightsIndex) {
    Session& s = session();
    const int menuIndex = s.sele_menu;
    s.sele_menu = rightsIndex;
    const bool in = askRightsGate();
    s.sele_menu = menuIndex;
    return in;
}

// A lock door puts the tables it needs on the arranging screen's current
// owners, whatever the lock's text names.
void fkv1::lockDoor(QChar kind) {
    struct LockDoor {
        QString code;
        QString name;
        int rights;  // the index the menu asks for the same screen
        bool teach, stud, room;
    };
    static const LockDoor doors[6] = {
        {u"flockt0"_s, u"Lock คาบครู"_s, 21, true, false, false},
        {u"flocks0"_s, u"Lock คาบนักเรียน"_s, 23, false, true, false},
        {u"flockr0"_s, u"Lock คาบห้องเรียน"_s, 25, false, false, true},
        {u"flocts0"_s, u"Lock คาบครู-นักเรียน"_s, 27, true, true, false},
        {u"floctr0"_s, u"Lock คาบครู-ห้องเรียน"_s, 28, true, false, true},
        {u"flocsr0"_s, u"Lock นักเรียน-ห้องเรียน"_s, 29, false, true, true},
    };
    const int i = kind.digitValue() - 1;
    if (i < 0 || i > 5) return;
    const LockDoor& door = doors[i];
    if (!doorRight(door.rights)) return;
    if (door.teach) area(u"teach"_s).go(session().dta(1).toInt());
    if (door.stud) area(u"stud"_s).go(session().dta(2).toInt());
    if (door.room) area(u"room"_s).go(session().dta(3).toInt());
    closingDoor(door.code, door.name);
}

// The editor hides while the door's screen is open and closes when it
// returns. A door whose screen this version lacks says so and changes nothing.
void fkv1::closingDoor(const QString& code, const QString& name) {
    openHidden({.code = code, .name = name, .after = [this] { closeScreen(Accepted); }});
}

// The one door after which the editor stays: it comes back with a new
// snapshot, the tables where they stood.
void fkv1::subjectCodes() {
    if (!doorRight(kSubjectCodesRight)) return;
    auto recnos = std::make_shared<std::array<int, 3>>();
    openHidden({.code = u"fedsubj"_s,
                .name = u"กำหนด รหัสวิชา"_s,
                .before =
                    [recnos] {
                        *recnos = {area(u"teach"_s).recno(), area(u"stud"_s).recno(), area(u"room"_s).recno()};
                        session().dta(41) = true;
                    },
                .after =
                    [recnos] {
                        // The editor may have rewritten subject codes in every table's slots.
                        runAction([] { getsrup(); });
                        area(u"teach"_s).go((*recnos)[0]);
                        area(u"stud"_s).go((*recnos)[1]);
                        area(u"room"_s).go((*recnos)[2]);
                    },
                .back =
                    [this] {
                        if (!runAction([this] { activate(); })) done(Rejected);
                    }});
}

}  // namespace ordavia::arranging
