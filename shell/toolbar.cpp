/*
 * Keeps one current toolbar of 33 buttons and replaces the whole widget whenever the showToolbar
 * hook asks for it to be shown or hidden. The rows of toolButtons() drive both the look of the
 * buttons and what press() does with a click. What has to outlive a widget, the on/off switch and
 * the open-screen flag, sits in the shared ToolbarState and is applied again to each new one. The
 * dock position lives in the local table mysystem, where moveToolbar() advances it between hiding
 * and showing. installToolbar() has to run before the hooks reach any of this.
 */
#include "shell/toolbar.h"

#include <QEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStyleOptionToolBar>
#include <QStylePainter>

#include "shell/basecontrols.h"
#include "shell/dispatcher.h"
#include "shell/errhnd.h"
#include "shell/help.h"
#include "shell/hooks.h"
#include "shell/mainwindow.h"
#include "shell/pictures.h"
#include "shell/platform.h"
#include "shell/runstate.h"
#include "shell/toolicons.h"
#include "store/database.h"
#include "store/rowupdate.h"
#include "store/session.h"
#include "store/table.h"
#include "store/text.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia {

namespace {

// Survives the toolbar objects that buildToolbar() swaps. The QPointer turns null by itself when
// the widget is deleted, for instance together with its window, so users test it first.
struct ToolbarState {
    QPointer<Toolbar> tool;
    // The last wish of the enableToolbar hook, kept unchanged while an open screen overrides it,
    // so that it can be restored afterwards.
    bool buttonsOn = true;
    bool screenOpen = false;
};

ToolbarState& state() {
    static ToolbarState s;
    return s;
}

constexpr int kPictureSize = 24;
constexpr int kSideWidth = 260;
constexpr int kSideHeight = 22;
// Floor for fitSideButtons(): below this the column may outgrow the window instead of shrinking
// further.
constexpr int kSideLeast = 14;
constexpr int kSidePadding = 5;
// Room the padding leaves for a side caption.
constexpr int kSideRoom = kSideWidth - 2 * kSidePadding;

// A button of the side docks: its caption follows the font it ends up with.
class SideButton : public QPushButton {
public:
    SideButton(const QString& tip, QWidget* parent) : QPushButton(parent), m_tip(tip) { caption(); }

protected:
    void changeEvent(QEvent* e) override {
        // The number of blanks depends on glyph widths, so a new font needs a new caption.
        // setText() raises no FontChange, hence no loop.
        if (e->type() == QEvent::FontChange) caption();
        QPushButton::changeEvent(e);
    }

    // The caption stands at the left, so that the keys line up at the right.
    void paintEvent(QPaintEvent*) override {
        QStylePainter p(this);
        QStyleOptionButton opt;
        initStyleOption(&opt);
        // Emptied so that the style paints just the button itself; the text is drawn separately
        // below, left-aligned.
        opt.text.clear();
        p.drawControl(QStyle::CE_PushButton, opt);
        // Five pixels off each side leave 250 of the 260, the same kSideRoom that caption() fills.
        p.drawItemText(rect().adjusted(kSidePadding, 0, -kSidePadding, 0), Qt::AlignVCenter | Qt::AlignLeft, palette(),
                       isEnabled(), text(), QPalette::ButtonText);
    }

private:
    void caption() { setText(sideCaption(m_tip, fontMetrics(), kSideRoom)); }

    QString m_tip;
};

// The stored dock position, read apart from any table a screen has open.
QString storedPosition() {
    Session& s = session();
    // The top dock is the answer without a local database, and also when mysystem has no row,
    // since position then keeps its initial "0".
    if (!s.local) return u"0"_s;
    QString position = u"0"_s;
    runAction([&] {
        Table mysystem(*s.local, u"mysystem"_s);
        if (mysystem.first()) position = mysystem.text(u"p_toolbar"_s);
    });
    return position;
}

Qt::ToolBarArea areaOf(ToolDock dock) {
    switch (dock) {
        case ToolDock::Top:
            return Qt::TopToolBarArea;
        case ToolDock::Left:
            return Qt::LeftToolBarArea;
        case ToolDock::Right:
            return Qt::RightToolBarArea;
        case ToolDock::Bottom:
            return Qt::BottomToolBarArea;
    }
    return Qt::TopToolBarArea;
}

// Builds a new toolbar object in place of the old one, at the stored
// position, shown or hidden.
void buildToolbar(bool show) {
    ToolbarState& st = state();
    MainWindow* window = runState().mainWindow.data();
    if (st.tool) {
        // removeToolBar() takes the widget out of the window's layout but does not delete it, so
        // the hiding and the deletion follow separately.
        if (window) window->removeToolBar(st.tool);
        st.tool->hide();
        // A toolbar button may be the one running this: delete it later.
        st.tool->deleteLater();
    }
    // The position is read afresh for each build, which is how a value just stored by
    // moveToolbar() takes effect.
    auto* tool = new Toolbar(toolDockOf(storedPosition()), window);
    if (window) window->addToolBar(areaOf(tool->dock()), tool);
    // New buttons start out enabled, so the remembered switch is applied before the toolbar shows.
    tool->setButtonsEnabled(st.buttonsOn);
    tool->setVisible(show);
    st.tool = tool;
}

}  // namespace

// Rows must stay in number order without gaps, because button() and setButtonsEnabled() find
// button n at index n - 1. A code of 0 makes press() decide by number instead. In a tip with a
// key, the key has to be the last word, after a blank, since sideCaption() splits there.
const QList<ToolButtonDef>& toolButtons() {
    static const QList<ToolButtonDef> buttons{
        {1, u"cd1.bmp"_s, u"เปลี่ยนตำแหน่งแถบเครื่องมือ (Toolbar)"_s, 0},
        {2, u"cd2.bmp"_s, u"แสดงผู้ใช้งานและระบบการทำงาน Alt+F1"_s, 101},
        {3, u"cd3.bmp"_s, u"กำหนด ภาคเรียน/ปีการศึกษา/เวลา/คาบ"_s, 106},
        {4, u"cd4.bmp"_s, u"กำหนด ครู Alt+F2"_s, 107},
        {5, u"cd5.bmp"_s, u"กำหนด นักเรียน Alt+F3"_s, 108},
        {6, u"cd6.bmp"_s, u"กำหนด ห้องเรียน Alt+F5"_s, 109},
        {7, u"cd7.bmp"_s, u"กำหนด รหัสวิชา Alt+F6"_s, 110},
        {8, u"save.bmp"_s, u"สำรองข้อมูล Alt+F9"_s, 114},
        {9, u"cd9.bmp"_s, u"Lock คาบครู (ทีละคน) ^F2"_s, 301},
        {10, u"cd10.bmp"_s, u"Lock คาบครู (พร้อมกันหลายคน) ^F3"_s, 302},
        {11, u"cd11.bmp"_s, u"Lock คาบนักเรียน (ทีละชั้น) ^F4"_s, 303},
        {12, u"cd12.bmp"_s, u"Lock คาบนักเรียน (พร้อมกันหลายชั้น) ^F5"_s, 304},
        {13, u"cd13.bmp"_s, u"Lock คาบห้องเรียน (ทีละห้องเรียน) ^F6"_s, 305},
        {14, u"cd14.bmp"_s, u"Lock คาบห้องเรียน (พร้อมกันหลายห้องเรียน) ^F7"_s, 306},
        {15, u"cd15.bmp"_s, u"Lock คาบครูกับนักเรียน ^F8"_s, 307},
        {16, u"cd16.bmp"_s, u"Lock คาบครูกับห้องเรียน ^F9"_s, 308},
        {17, u"cd17.bmp"_s, u"Lock คาบนักเรียนกับห้องเรียน ^F10"_s, 309},
        {18, u"cd18.bmp"_s, u"จัดตารางสอน ^F12"_s, 401},
        {19, u"cd19.bmp"_s, u"แสดง/ตรวจสอบ ตารางสอนครู Alt+C"_s, 507},
        {20, u"cd20.bmp"_s, u"แสดง/ตรวจสอบ ตารางเรียนนักเรียน Alt+D"_s, 508},
        {21, u"cd21.bmp"_s, u"แสดง/ตรวจสอบ ตารางการใช้ห้องเรียน Alt+E"_s, 509},
        {22, u"cd22.bmp"_s, u"พิมพ์ตารางสอนครู (ทีละคน) Alt+G"_s, 606},
        {23, u"cd23.bmp"_s, u"พิมพ์ตารางเรียนนักเรียน (ทีละชั้น) Alt+H"_s, 608},
        {24, u"cd24.bmp"_s, u"พิมพ์ตารางการใช้ห้องเรียน (ทีละห้อง) Alt+I"_s, 609},
        {25, u"cd25.bmp"_s, u"พิมพ์ตารางสอนครูรวม Alt+J"_s, 610},
        {26, u"cd26.bmp"_s, u"พิมพ์ตารางเรียนนักเรียนรวม Alt+K"_s, 611},
        {27, u"cd27.bmp"_s, u"พิมพ์ตารางการใช้ห้องเรียนรวม Alt+L"_s, 612},
        {28, u"cd28.bmp"_s, u"พิมพ์ตารางสอนครู (ขนาดเล็ก) Alt+M"_s, 613},
        {29, u"cd29.bmp"_s, u"พิมพ์ตารางเรียนนักเรียน (ขนาดเล็ก) Alt+N"_s, 614},
        {30, u"cd30.bmp"_s, u"พิมพ์ตารางการใช้ห้องเรียน (ขนาดเล็ก) Alt+O"_s, 615},
        {31, u"cd31.bmp"_s, u"เครื่องคิดเลข"_s, 0},
        {32, u"cd32.bmp"_s, u"ปฏิทิน-ไดอารี่"_s, 0},
        {33, u"cd33.bmp"_s, u"วิธีใช้ F1"_s, 0},
    };
    return buttons;
}

ToolDock toolDockOf(const QString& position) {
    bool isNumber = false;
    const int n = alltrim(position).toInt(&isNumber);
    if (!isNumber || n == 0) return ToolDock::Top;
    if (n == 3) return ToolDock::Bottom;
    if (n == 1) return ToolDock::Left;
    // 2 ends here, and so do strays such as 7 or -1.
    return ToolDock::Right;
}

QString nextToolPosition(const QString& position) {
    bool isNumber = false;
    int n = alltrim(position).toInt(&isNumber);
    if (!isNumber) n = 0;
    // Blank or "0" gives "1", "2" gives "3", and "3" wraps to "0". Numbers above 3 also restart at
    // "0", and qMax() lifts negative ones to at least 0, so "-5" gives "0".
    return QString::number(n < 3 ? qMax(n + 1, 0) : 0);
}

QString sideCaption(const QString& tip, const QFontMetrics& metrics, int width) {
    // A tip without a key name has nothing to push to the right and is returned as it is.
    if (captionKey(tip).isEmpty()) return tip;
    const qsizetype cut = tip.lastIndexOf(u' ');
    const QString label = tip.left(cut);
    const QString key = tip.mid(cut + 1);
    // Blanks are added as long as one more still fits. With a width of 250, a label of 100, a key
    // of 40 and blanks of 4 pixels, it ends with 27 blanks at 248. One blank always remains, even
    // if the text is already too wide.
    QString blanks = u" "_s;
    while (metrics.horizontalAdvance(label + blanks + u' ' + key) <= width) blanks += u' ';
    return label + blanks + key;
}

Toolbar::Toolbar(ToolDock dock, QWidget* parent) : QToolBar(u"แถบเครื่องมือจัดตารางสอน"_s, parent), m_dock(dock) {
    setObjectName(u"kvtool"_s);
    const bool side = dock == ToolDock::Left || dock == ToolDock::Right;
    setOrientation(side ? Qt::Vertical : Qt::Horizontal);
    setAllowedAreas(Qt::AllToolBarAreas);
    if (side) {
        // The longest caption, with one blank before its key, fits the button.
        QFont f = font();
        // The loop below takes half a point off the font until every tip is at most 250 pixels
        // wide, and gives up at 6 points. A font sized in pixels reports a point size of -1 and is
        // therefore left alone.
        auto fits = [&f] {
            const QFontMetrics m(f);
            for (const ToolButtonDef& def : toolButtons())
                if (m.horizontalAdvance(def.tip) > kSideRoom) return false;
            return true;
        };
        while (!fits() && f.pointSizeF() > 6) f.setPointSizeF(f.pointSizeF() - 0.5);
        // Set before the buttons are made, so that they inherit the reduced font from the start.
        setFont(f);
    }
    for (const ToolButtonDef& def : toolButtons()) {
        QPushButton* b = side ? new SideButton(def.tip, this) : new QPushButton(this);
        b->setObjectName(u"cd"_s + QString::number(def.number));
        // A click must not pull the keyboard focus out of the field the user is working in.
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
        if (side) {
            b->setFixedSize(kSideWidth, kSideHeight);
        } else {
            b->setFixedSize(kPictureSize, kPictureSize);
            b->setFlat(true);
            b->setToolTip(def.tip);
            const QString file = programFile(def.picture);
            // A picture file in the program folder takes precedence; the drawn icon fills in for
            // each one that is absent.
            b->setIcon(QFileInfo(file).isFile() ? QIcon(file) : toolIcon(def.number));
            b->setIconSize(QSize(kPictureSize - 4, kPictureSize - 4));
        }
        connect(b, &QPushButton::clicked, this, [this, def] { press(def); });
        addWidget(b);
        m_buttons << b;
    }
}

void Toolbar::resizeEvent(QResizeEvent* e) {
    QToolBar::resizeEvent(e);
    fitSideButtons();
}

void Toolbar::fitSideButtons() {
    if (m_dock != ToolDock::Left && m_dock != ToolDock::Right) return;
    QStyleOptionToolBar opt;
    initStyleOption(&opt);
    const QStyle* st = style();
    const int margin = st->pixelMetric(QStyle::PM_ToolBarItemMargin, &opt, this) +
                       st->pixelMetric(QStyle::PM_ToolBarFrameWidth, &opt, this);
    const int spacing = st->pixelMetric(QStyle::PM_ToolBarItemSpacing, &opt, this);
    const int handle = isMovable() ? st->pixelMetric(QStyle::PM_ToolBarHandleExtent, &opt, this) : 0;
    const int n = int(m_buttons.size());
    // What is left after the frame, the handle and the gaps is shared out in whole pixels. A
    // height of 700 with a margin of 2, a handle of 10 and no spacing leaves 686, so 33 buttons
    // get 20 each; a height of 400 would give 11 and is raised to 14.
    const int room = height() - 2 * margin - handle - spacing * (n - 1);
    const int each = qBound(kSideLeast, room / n, kSideHeight);
    // Touching only heights that differ lets a resize set off by this very change settle down.
    for (QPushButton* b : m_buttons)
        if (b->height() != each) b->setFixedHeight(each);
}

QPushButton* Toolbar::button(int number) const {
    // Numbers outside the list, 0 and 34 among them, give null, so callers have to check.
    return number >= 1 && number <= m_buttons.size() ? m_buttons.at(number - 1) : nullptr;
}

void Toolbar::setButtonsEnabled(bool on) {
    // An open screen overrules the request, whoever makes it.
    on = on && !state().screenOpen;
    // Fixed indexes: the constructor must have added all 33 buttons by now.
    for (int n = 1; n <= 32; ++n) m_buttons.at(n - 1)->setEnabled(on);
    m_buttons.at(32)->setEnabled(true);
}

void Toolbar::press(const ToolButtonDef& b) {
    if (b.code) {
        wmenu(b.code);
        return;
    }
    switch (b.number) {
        case 1:
            moveToolbar();
            break;
        case 31:
            platform().calculator();
            break;
        case 32:
            platform().calendar();
            break;
        // Of the rows with code 0 only button 33 is left for this branch.
        default:
            hw3(u"1"_s, u"คู่มือการใช้งานโปรแกรม"_s);
            break;
    }
}

Toolbar* currentToolbar() { return state().tool.data(); }

bool toolbarButtonsOn() { return state().buttonsOn; }

void toolbarFollowsScreens(bool screenOpen) {
    ToolbarState& st = state();
    st.screenOpen = screenOpen;
    // Passes the stored switch and not simply true: if the hook turned the buttons off while a
    // screen was open, they stay off when it closes.
    if (st.tool) st.tool->setButtonsEnabled(st.buttonsOn);
}

void installToolbar() {
    ScreenHooks& h = screenHooks();
    h.enableToolbar = [](bool on) {
        // Recorded even when no toolbar exists yet; buildToolbar() applies it later.
        state().buttonsOn = on;
        if (Toolbar* tool = state().tool.data()) tool->setButtonsEnabled(on);
    };
    h.showToolbar = [](bool show) { buildToolbar(show); };
}

void sh_tool() { showtool(!session().tool1); }

void moveToolbar() {
    showtool(false);
    Session& s = session();
    runAction([&s] {
        if (!s.local) return;
        Table mysystem(*s.local, u"mysystem"_s);
        if (!mysystem.first()) return;
        QString next;
        const RowUpdate done = updateRow(mysystem, RowBasis::Stored, [&next](Table& t) {
            // The next position is derived from the row handed to this callback and kept in next
            // for the machine string.
            next = nextToolPosition(t.text(u"p_toolbar"_s));
            t.set(u"p_toolbar"_s, next);
            return true;
        });
        // The copy in memory changes only once the row is written, so the two do not drift apart.
        // 155 characters come first, which puts the new digit at the 156th place and ends the
        // string there.
        if (done == RowUpdate::Written) s.f_mysystem = fit(s.f_mysystem, 155) + next;
    });
    // The early returns above leave just the lambda, so the toolbar comes back in those cases too,
    // at its old position.
    showtool(true);
}

}  // namespace ordavia
