/*
 * Signs a user in from a list with a password cell per row, with machine settings beside it. Focus
 * drives it: focusChanged sees a cell being left, signInTest checks its text against that row, and
 * signedInAs records the user in mysystem and the session before closing with Accepted. Entering a
 * cell runs enterRow, which puts the shared login table on that row, refreshes the list and sets
 * the withdraw button. m_busy shuts out focus and button handlers while a test or prompt runs;
 * m_signedIn does so for good. afterScreen restores activation, row and focus after a prompt.
 */
#include "users/signinscreen.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QTimer>

#include "shell/errhnd.h"
#include "shell/geometryscreen.h"
#include "shell/hooks.h"
#include "shell/mainwindow.h"
#include "shell/pictures.h"
#include "shell/platform.h"
#include "shell/runstate.h"
#include "shell/startup.h"
#include "shell/thaihelpscreen.h"
#include "store/database.h"
#include "store/login.h"
#include "store/rowupdate.h"
#include "store/session.h"
#include "store/table.h"
#include "store/text.h"
#include "users/machinepanel.h"
#include "users/passwordbox.h"
#include "users/retryscreen.h"
#include "users/supervisorprompt.h"
#include "users/usergrid.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia {

namespace {

const QString kRefused = u"เข้าโปรแกรมไม่ได้"_s;
const QString kConflict = u"ไม่สามารถจัดการเขียนแฟ้มข้อมูลได้ เนื่องจากข้อมูลถูกแก้ไขโดยผู้ใช้ท่านอื่น"_s;
const QString kConflictTitle = u"เขียนแฟ้มข้อมูลไม่ได้"_s;
const QString kWithdrawTitle = u"ถอนการทำงานไม่ได้"_s;

// The geometry boxes: field, positions, accepted range, tooltip.
struct GeometryBox {
    const char* field;
    int positions;
    int low, high;
    const char16_t* tip;
};
// The index is shared with m_geometry and m_remembered, so the order here is also the order on the
// screen. Both limits are accepted: a width of 638 passes, 637 does not.
constexpr GeometryBox kBoxes[4] = {
    {"xleft", 3, -10, 100, u"ตำแหน่งซ้าย -10 ถึง 100"},
    {"ytop", 3, -10, 100, u"ตำแหน่งบน -10 ถึง 100"},
    {"xwidth", 4, 638, 2048, u"กว้าง 638 ถึง 2048"},
    {"yheight", 4, 460, 1536, u"สูง 460 ถึง 1536"},
};

// The columns of the user list after the password cell.
constexpr std::pair<int, const char*> kColumns[] = {
    {0, "cusername"}, {2, "unuse"}, {3, "nowuse"}, {4, "start_logi"}, {5, "login_from"}};

// Writes one field through updateRow. Call it inside runAction, as changeMode and geometryLeft do
// to learn whether the write went through.
void writeLocal(Table& t, const QString& field, const QVariant& value) { updateRow(t, {{field, value}}); }

QLabel* label(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setWordWrap(true);
    return l;
}

}  // namespace

// The answer is in milliseconds: 3 failures give 1000 << 0 = 1000, 5 give 1000 << 2 = 4000, and
// from 6 on the shift is held at 3, which gives 8000. The cap also keeps a long run of failures
// from shifting past the range of int.
int wrongPasswordDelay(int failuresInRow) {
    if (failuresInRow < 3) return 0;
    return 1000 << qMin(failuresInRow - 3, 3);
}

// The order of building matters: fillGrid reads m_showTyped for each new cell, and rowOf finds
// nothing until fillGrid has filled m_recnos. The focus watch comes last, when the widgets its
// handler looks at exist.
SignInScreen::SignInScreen(QWidget* parent)
    : Screen(parent), m_login(area(u"login"_s)), m_mysystem(openArea(u"mysystem"_s)) {
    const Session& s = session();
    setWindowTitle(QString());
    setCloseBox(false);
    setTogglesToolbar(true);
    auto* layout = new QGridLayout(this);
    layout->addWidget(label(u"Ordavia"_s, this), 0, 0, 1, 4);
    layout->addWidget(label(u"Version 6.10"_s, this), 1, 0, 1, 4);
    m_schoolLine = label(u"สำหรับ"_s + s.school, this);
    layout->addWidget(m_schoolLine, 2, 0, 1, 4);

    m_grid = new QTableWidget(0, 6, this);
    m_grid->setHorizontalHeaderLabels(
        {u"ชื่อ"_s, u"รหัสผ่าน"_s, u"สถานภาพ"_s, u"การทำงาน"_s, u"วัน - เวลา เข้าทำงาน"_s, u"กำลังทำงานที่เครื่อง"_s});
    m_grid->setToolTip(u"แสดง/กำหนด รหัสผ่าน,สถานภาพและการทำงาน ที่ปุ่มคำสั่ง รหัสผ่าน F4"_s);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setTabKeyNavigation(false);
    // The grid itself never holds the focus: every cell of a row hands it to
    // the row's password cell.
    m_grid->setFocusPolicy(Qt::NoFocus);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setMinimumHeight(160);
    layout->addWidget(m_grid, 3, 0, 1, 4);
    // A click on another cell of a row is sent on to the password cell, and the focus change this
    // makes runs enterRow. The focusWidget check stops the round when enterRow itself has set the
    // current cell.
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (row >= 0 && !m_busy && QApplication::focusWidget() != passwordCell(row))
            passwordCell(row)->setFocus(Qt::MouseFocusReason);
    });

    m_showTyped = showTypedBox(this);
    layout->addWidget(m_showTyped, 4, 0);
    connect(m_showTyped, &QCheckBox::toggled, this, [this](bool on) {
        // Covers the rows present now; rows added later take the state from the check box in
        // fillGrid.
        for (int r = 0; r < m_grid->rowCount(); ++r) passwordCell(r)->showTyped(on);
        if (m_row < m_grid->rowCount()) passwordCell(m_row)->setFocus();
    });

    buildPanel(layout);
    buildGeometry(layout);

    // Two rows of buttons, the guides in the second, so that the screen fits
    // a 1024 by 768 desktop.
    auto* buttons = new QHBoxLayout;
    auto* guides = new QHBoxLayout;
    auto* supervisor = makeButton(u"รหัสผ่าน F4"_s, Qt::Key_F4);
    supervisor->setToolTip(u"เจ้าหน้าที่ควบคุมระบบ"_s);
    auto* mode = makeButton(u"เปลี่ยนระบบการทำงาน F5"_s, Qt::Key_F5);
    m_withdraw = makeButton(u"ถอน  กำลังใช้โปรแกรม F7"_s, Qt::Key_F7);
    m_withdraw->setToolTip(u"ไม่ได้เข้าใช้โปรแกรม  แต่การทำงานแสดง  กำลังใช้โปรแกรม  ให้คลิกปุ่มคำสั่งนี้"_s);
    auto* about = makeButton(u"เกี่ยวกับโปรแกรม F8"_s, Qt::Key_F8);
    auto* cancel = makeButton(u"ยกเลิก Esc"_s, Qt::Key_Escape);
    cancel->setToolTip(u"จบออกจากโปรแกรม"_s);
    // Kept as a member because focusChanged treats a move to this button as a special case.
    m_cancel = cancel;
    auto* help = makeButton(QString());
    setPicture(help, u"cd33.bmp"_s, u"?"_s);
    help->setToolTip(u"วิธีใช้"_s);
    auto* guide = makeButton(u"การตั้งระบบทำงาน/เครื่องเดียว/เครือข่าย Lan"_s);
    guide->setToolTip(u"หัวข้อ การตั้งระบบการทำงาน"_s);
    auto* thai = makeButton(QString());
    setPicture(thai, u"thai.jpg"_s, u"ไทย"_s);
    thai->setToolTip(u"กรณี แบบอักษรไม่เป็นภาษาไทย"_s);
    for (QPushButton* b : {about, help, guide, thai}) b->setFocusPolicy(Qt::ClickFocus);  // Tab skips them
    for (QPushButton* b : {supervisor, mode, m_withdraw, about, cancel}) buttons->addWidget(b);
    buttons->addStretch(1);
    for (QPushButton* b : {help, guide, thai}) guides->addWidget(b);
    guides->addStretch(1);
    layout->addLayout(buttons, 20, 0, 1, 4);
    layout->addLayout(guides, 21, 0, 1, 4);

    // A button acts only while the screen is still waiting for a sign-in:
    // its key or click may have signed the user in on leaving the cell.
    auto act = [this](QPushButton* b, std::function<void()> f) {
        // f is moved into the connection's own lambda, which goes on working after the constructor
        // and its local act are gone.
        connect(b, &QPushButton::clicked, this, [this, f = std::move(f)] {
            if (!m_signedIn && isVisible() && !m_busy) f();
        });
    };
    act(supervisor, [this] { supervisorScreen(); });
    act(mode, [this] { changeMode(); });
    act(m_withdraw, [this] { withdraw(); });
    act(about, [this] {
        fmprog();
        afterScreen();
    });
    // Esc or a click first moves the focus out of a password cell, which
    // tests a typed password: a sign-in has answered true already, and a user
    // who then chose "ลองใหม่" stays, the focus back in the cell.
    act(cancel, [this] {
        if (focusWidget() == m_cancel) done(Rejected);
    });
    act(help, [this] {
        hw(u"23 หรือ 1-16"_s, u"การทำงานในฟอร์มรับชื่อ-รหัสผ่าน"_s);
        afterScreen();
    });
    act(guide, [] { hw4(); });
    act(thai, [this] {
        ThaiHelpScreen::tip();
        afterScreen();
    });

    // Noted before fillGrid reads through the table. If the record is not in the list, rowOf gives
    // -1 and qMax turns it into row 0.
    const int current = m_login.recno();
    fillGrid();
    m_row = qMax(0, rowOf(current));
    // Through a context-bound lambda, and cut in the destructor: focus moves
    // while the dialog is taken down must not reach a half-destroyed screen.
    m_focusWatch = connect(qApp, &QApplication::focusChanged, this,
                           [this](QWidget* from, QWidget* to) { focusChanged(from, to); });
}

SignInScreen::~SignInScreen() {
    disconnect(m_focusWatch);
    // Pairs with openArea in the constructor; the check covers an area closed in the meantime. The
    // login area was only looked up, so it is left open.
    if (isOpen(u"mysystem"_s)) closeArea(u"mysystem"_s);
}

// The answer comes from the m_signedIn flag, not from run, so only a sign-in found by signInTest
// can make it true.
bool SignInScreen::ask() {
    SignInScreen screen;
    screen.run();
    return screen.signedIn();
}

PasswordBox* SignInScreen::passwordCell(int row) const { return static_cast<PasswordBox*>(m_grid->cellWidget(row, 1)); }

// Gives -1 for a widget that is not a password cell and for null, which focusChanged gets when the
// focus comes from or goes outside the application.
int SignInScreen::cellRow(const QWidget* w) const {
    if (!w) return -1;
    for (int r = 0; r < m_grid->rowCount(); ++r)
        if (m_grid->cellWidget(r, 1) == w) return r;
    return -1;
}

void SignInScreen::buildPanel(QGridLayout* layout) {
    const QStringList lines = machinePanelLines(m_mysystem);
    // The lines start at layout row 5 and the geometry boxes sit at row 15, so there is room for
    // ten lines, rows 5 to 14.
    int row = 5;
    for (const QString& text : lines) layout->addWidget(label(text, this), row++, 0, 1, 4);
}

void SignInScreen::buildGeometry(QGridLayout* layout) {
    auto* boxes = new QHBoxLayout;
    for (int i = 0; i < 4; ++i) {
        auto* box = new QLineEdit(this);
        box->setMaxLength(kBoxes[i].positions);
        // The pattern lets an empty box or a lone sign through, since these occur while typing;
        // geometryLeft checks the number and its range once the box is left.
        box->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[-+]?[0-9]*"_s), box));
        box->setToolTip(QString::fromUtf16(kBoxes[i].tip));
        box->setMaximumWidth(70);
        m_geometry[i] = box;
        boxes->addWidget(box);
    }
    auto* asSeen = makeButton(u"คีย์ตัวเลขข้างบน หรือ ขยายขนาดหน้าจอด้านล่างฟอร์มนี้ แล้วคลิกปุ่มนี้ เพื่อบันทึกค่าขนาดหน้าจอด้านล่างไว้"_s);
    asSeen->setToolTip(u"บันทึกขนาดหน้าจอโปรแกรม (ฟอร์มด้านล่าง) เท่าที่เห็น"_s);
    auto* position = makeButton(u"กำหนดขนาดหน้าจอโปรแกรม"_s);
    position->setToolTip(u"คลิก เพื่อกำหนดขนาดหน้าจอโปรแกรม"_s);
    boxes->addWidget(position);
    boxes->addStretch(1);
    // A click takes the focus, so a number just typed goes through geometryLeft before the
    // button's own action runs.
    for (QPushButton* b : {asSeen, position}) b->setFocusPolicy(Qt::ClickFocus);
    // The store-as-seen button's long caption takes a line of its own.
    layout->addLayout(boxes, 15, 0, 1, 4);
    layout->addWidget(asSeen, 16, 0, 1, 4, Qt::AlignLeft);
    connect(asSeen, &QPushButton::clicked, this, [this] {
        if (!m_signedIn && !m_busy) storeAsSeen();
    });
    connect(position, &QPushButton::clicked, this, [this] {
        if (!m_signedIn && !m_busy) positionScreen();
    });
    showGeometry();
}

void SignInScreen::showEvent(QShowEvent* e) {
    Screen::showEvent(e);
    if (!m_first) return;
    m_first = false;
    const QString picture1 = programFile(m_mysystem.text(u"picture1"_s));
    // isFile is false for a missing path and for a directory, so either falls back to View1.jpg;
    // if that is no file either, the background stays as it was.
    const QString picture = QFileInfo(picture1).isFile() ? picture1 : programFile(u"View1.jpg"_s);
    if (QFileInfo(picture).isFile()) {
        QPalette p = palette();
        p.setBrush(QPalette::Window, QPixmap(picture).scaled(size(), Qt::IgnoreAspectRatio));
        setPalette(p);
        setAutoFillBackground(true);
    }
    activated();
}

void SignInScreen::activated() {
    if (m_grid->rowCount() == 0 || m_signedIn) return;
    // Called directly because setFocus signals nothing when the cell already has the focus, and
    // the row would then not be refreshed.
    enterRow(qBound(0, m_row, m_grid->rowCount() - 1));
    passwordCell(m_row)->setFocus(Qt::OtherFocusReason);
}

void SignInScreen::afterScreen() {
    if (!isVisible() || m_signedIn) return;
    // Back from a screen it opened: this screen is the active one again.
    activateWindow();
    activated();
}

void SignInScreen::fillGrid() {
    runAction([this] {
        QStringList fields;
        QList<int> columns;
        for (const auto& [column, field] : kColumns) {
            columns << column;
            fields << QString::fromLatin1(field);
        }
        const UserRows rows = readUserRows(m_login, fields);
        // Login rows are never deleted: a refresh can only add rows.
        while (m_grid->rowCount() < rows.recnos.size()) {
            // Only missing rows are built; existing cells are kept, so a refresh does not wipe
            // text being typed in them.
            const int r = m_grid->rowCount();
            m_grid->insertRow(r);
            auto* cell = new PasswordBox(m_grid);
            cell->setFrame(false);
            cell->showTyped(m_showTyped->isChecked());
            // Lets eventFilter see Enter and the arrow keys before the box handles them.
            cell->installEventFilter(this);
            advanceWhenFull(cell);
            m_grid->setCellWidget(r, 1, cell);
            m_grid->setItem(r, 1, new QTableWidgetItem);
        }
        // Row r of the grid is record m_recnos[r]; enterRow and signInTest rely on this.
        m_recnos = rows.recnos;
        showUserRows(m_grid, rows, columns);
        fitUserColumns(m_grid);
        // The password cell as wide as its title or eight characters, not as
        // its box would like.
        const int password = qMax(m_grid->horizontalHeader()->sectionSizeHint(1),
                                  m_grid->fontMetrics().horizontalAdvance(QString(10, u'*')));
        // Swaps the column's share of the minimum width: 700 with a column of 180 and a needed 90
        // becomes 610. It must come before setColumnWidth, as it needs the old width.
        m_grid->setMinimumWidth(m_grid->minimumWidth() - m_grid->columnWidth(1) + password);
        m_grid->setColumnWidth(1, password);
    });
}

void SignInScreen::enterRow(int row) {
    // Also covers an empty list, for which no row is valid.
    if (row < 0 || row >= m_recnos.size()) return;
    m_row = row;
    runAction([this, row] {
        if (!m_login.go(m_recnos[row])) m_login.first();
    });
    fillGrid();
    m_grid->setCurrentCell(row, 1);
    m_withdraw->setText(u"ถอน "_s + alltrim(m_login.text(u"cusername"_s)) + u" กำลังใช้โปรแกรม F7"_s);
    m_withdraw->setEnabled(isInUse(m_login));
}

void SignInScreen::focusChanged(QWidget* from, QWidget* to) {
    if (m_busy || m_signedIn || !isVisible()) return;
    const bool inside = to && to->window() == this;
    // Moving from row 2 to row 3 gives fromRow 2 and toRow 3: row 2 is tested and, if that signed
    // nobody in, enterRow(3) follows below.
    const int fromRow = cellRow(from);
    const int toRow = cellRow(to);
    // Leaving a row's cell tests it, whatever moves the focus.
    if (fromRow >= 0 && inside && toRow != fromRow && signInTest(fromRow) && to == m_cancel && !m_signedIn &&
        isVisible())
        passwordCell(m_row)->setFocus(Qt::OtherFocusReason);
    // The test above may have signed the user in or closed the screen, so the state is checked
    // again before boxes and rows are touched.
    if (m_signedIn || !isVisible()) return;
    for (int i = 0; i < 4; ++i) {
        if (from == m_geometry[i] && inside) geometryLeft(i);
        // The text on entry is what geometryLeft compares with and puts back.
        if (to == m_geometry[i]) m_remembered[i] = m_geometry[i]->text();
    }
    // A message during the test may have moved the focus, leaving `to` out of date; the row is
    // entered only if its cell still has the focus.
    if (toRow >= 0 && QApplication::focusWidget() == to) enterRow(toRow);
}

bool SignInScreen::eventFilter(QObject* o, QEvent* e) {
    const int row = cellRow(qobject_cast<QWidget*>(o));
    if (row < 0 || e->type() != QEvent::KeyPress) return Screen::eventFilter(o, e);
    const int key = static_cast<QKeyEvent*>(e)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Enter tests without the focus leaving the cell; afterScreen then puts the focus back,
        // also after a blank entry.
        signInTest(row);
        if (!m_signedIn && isVisible()) afterScreen();
        return true;
    }
    if ((key == Qt::Key_Up && row > 0) || (key == Qt::Key_Down && row + 1 < m_grid->rowCount())) {
        // The focus change does the rest: the row left is tested and the new one entered. Up on
        // the first row and Down on the last go on to Screen instead.
        passwordCell(key == Qt::Key_Up ? row - 1 : row + 1)->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return Screen::eventFilter(o, e);
}

// The text is judged by signIn and wiped before a message or the retry screen appears. m_busy
// stays set meanwhile, because these windows move the focus and that must not start another test
// or enter a row.
bool SignInScreen::signInTest(int row) {
    if (m_busy || m_signedIn) return false;
    m_busy = true;
    const Session& s = session();
    PasswordBox* cell = passwordCell(row);
    const QString typed = cell->text();
    // Assigned only once signIn returns, so a failure leaves Blank: no message from the switch, no
    // delay, and the screen stays open.
    SignIn result = SignIn::Blank;
    const bool ran = runAction([&] {
        // signIn is given the table, not the row, so the table must first be put on the record of
        // the cell being tested.
        if (m_login.recno() != m_recnos[row]) m_login.go(m_recnos[row]);
        result = signIn(m_login, typed, s.password, s.computerName(), platform().now());
    });
    // The typed text never stays once the row has been tested.
    cell->clear();
    bool stay = true;
    if (ran) {
        switch (result) {
            case SignIn::Blank:
                break;
            case SignIn::Changed:
                msg(kConflict, kConflictTitle, Icon::Stop);
                break;
            case SignIn::Supervisor:
            case SignIn::Wrong:
                // The supervisor password is refused like any wrong one, and
                // wrong passwords in a row are answered ever more slowly.
                platform().pause(wrongPasswordDelay(++m_failures));
                stay = fnotpa();
                break;
            case SignIn::Forbidden:
                msg(u"        ชื่อ-รหัสผ่าน รายนี้ถูกปรับให้ ห้ามใช้ ไม่สามารถเข้าโปรแกรมได้ หากต้องการปลดสถานภาพ ห้ามใช้ กรุณาคลิกเลือกปุ่มคำสั่ง รหัสผ่าน F4 ข้างล่าง"_s,
                    kRefused, Icon::Stop);
                break;
            case SignIn::InUse:
                msg(u"        ชื่อ-รหัสผ่าน รายนี้กำลังใช้โปรแกรมอยู่ ไม่สามารถเข้าใช้งานในเวลาเดียวกันได้ หากต้องการปลด กำลังใช้โปรแกรม กรุณาคลิกเลือกปุ่มคำสั่ง ถอนกำลังใช้โปรแกรม F7 ข้างล่าง"_s,
                    kRefused, Icon::Stop);
                break;
            case SignIn::SignedIn:
                // Released here because this path returns early; signedInAs sets m_signedIn, which
                // takes over as the lock.
                m_busy = false;
                signedInAs();
                return false;
        }
    }
    m_busy = false;
    if (!stay) {
        // fnotpa answered false, so there is no further try and ask returns false.
        done(Rejected);
        return false;
    }
    if (result != SignIn::Blank) {
        // Back from a message or the retry screen, whichever way the cell was left.
        activateWindow();
        enterRow(m_row);
    }
    return ran && (result == SignIn::Wrong || result == SignIn::Supervisor);
}

void SignInScreen::signedInAs() {
    // Set before done: closing can move the focus, and the handlers must already see that the
    // sign-in is over.
    m_signedIn = true;
    Session& s = session();
    const int recno = m_login.recno();
    runAction([&] {
        writeLocal(m_mysystem, u"recno_user"_s, recno);
        // The characters from position 155 on are saved first, because the next line replaces the
        // whole string and puts them back at its end. recno_user is written before that, since
        // buildMachineString builds from the row.
        const QString toolbarDigit = s.f_mysystem.mid(155);
        s.f_mysystem = buildMachineString(m_mysystem.row()) + toolbarDigit;
    });
    // The in-use mark is written: the answer is true whatever followed.
    done(Accepted);
}

void SignInScreen::withdraw() {
    // Keeps focus moves around the messages and the prompt from entering another row, which would
    // move the table off the record being withdrawn.
    m_busy = true;
    switch (canWithdraw(m_login)) {
        case Withdrawal::Forbidden:
            msg(u"ไม่สามารถ ถอนการทำงานได้ เพราะรายการที่ Pointer ชี้นี้มีสถานภาพเป็น ห้ามใช้"_s, kWithdrawTitle, Icon::Stop);
            break;
        case Withdrawal::NotInUse:
            msg(u"ไม่สามารถ ถอนการทำงานได้ เพราะรายการที่ Pointer ชี้นี้ ไม่ได้ใช้โปรแกรมในขณะนี้อยู่แล้ว"_s, kWithdrawTitle,
                Icon::Stop);
            break;
        case Withdrawal::Allowed:
            if (SupervisorPrompt::ask()) {
                // True from the start, so that a failed runAction does not also bring up the
                // conflict message, which is for withdrawMark returning false.
                bool withdrawn = true;
                runAction([&] { withdrawn = withdrawMark(m_login); });
                if (!withdrawn) msg(kConflict, kConflictTitle, Icon::Stop);
            }
            break;
    }
    m_busy = false;
    afterScreen();
}

// The login screen steps aside while the supervisor works on the users and
// comes back refreshed, a user added there listed.
void SignInScreen::supervisorScreen() {
    m_busy = true;
    const bool supervisor = SupervisorPrompt::ask();
    m_busy = false;
    // When openHidden succeeds, the back callback runs afterScreen later; otherwise it has to run
    // here, or the row and the focus would not be restored.
    if (supervisor &&
        openHidden({.code = u"fusepas104"_s, .name = u"กำหนดชื่อ-รหัสผ่าน-สิทธิการใช้"_s, .back = [this] { afterScreen(); }}))
        return;
    afterScreen();
}

void SignInScreen::changeMode() {
    const Answer a =
        msg(u"ต้องการเปลี่ยนระบบการทำงาน เนื่องจาก Computer Name,ตำแหน่งโปรแกรม,ตำแหน่งข้อมูล,Server,Workstation เปลี่ยน"_s,
            u"เปลี่ยนระบบการทำงาน"_s, Icon::Question, Buttons::OkCancel, 2);
    if (a != Answer::Ok) {
        afterScreen();
        return;
    }
    // The screen closes, answering false, only once the 0 is stored; if the write fails it stays
    // open.
    if (runAction([this] { writeLocal(m_mysystem, u"type_com"_s, 0); })) done(Rejected);
}

void SignInScreen::showGeometry() {
    for (int i = 0; i < 4; ++i) {
        // The cast drops any fraction, so 638.0 shows as 638. m_remembered gets the same text, so
        // a value just shown does not count as an edit.
        m_geometry[i]->setText(QString::number(qlonglong(m_mysystem.number(QString::fromLatin1(kBoxes[i].field)))));
        m_remembered[i] = m_geometry[i]->text();
    }
}

void SignInScreen::applyGeometry() {
    // The main window pointer can be null; then nothing is placed and only screenpic runs.
    if (MainWindow* w = runState().mainWindow.data()) w->place(storedGeometry(m_mysystem));
    screenpic();
}

void SignInScreen::geometryLeft(int box) {
    QLineEdit* edit = m_geometry[box];
    if (edit->text() == m_remembered[box]) return;
    bool ok = false;
    const int value = edit->text().toInt(&ok);
    // For the width, 600 is below 638 and an empty box fails toInt, so both bring the old text
    // back; 800 is stored and then applied to the main window.
    if (!ok || value < kBoxes[box].low || value > kBoxes[box].high) {
        edit->setText(m_remembered[box]);
        return;
    }
    if (runAction([&] { writeLocal(m_mysystem, QString::fromLatin1(kBoxes[box].field), value); })) {
        m_remembered[box] = edit->text();
        applyGeometry();
    }
}

void SignInScreen::storeAsSeen() {
    const Answer a = msg(
        u"        กรุณาปรับขนาดหน้าจอโปรแกรม (ฟอร์มด้านล่าง) แล้วเลือก Ok เพื่อบันทึกค่าเท่าที่เห็น เลือก Cancel เพื่อออกไปปรับขนาดหน้าจอโปรแกรม (ฟอร์มด้านล่าง) ก่อน"_s,
        u"บันทึกค่าขนาดหน้าจอภาพเท่าที่เห็น"_s, Icon::Question, Buttons::OkCancel, 2);
    MainWindow* w = runState().mainWindow.data();
    if (a == Answer::Ok && w) {
        // Measured after the answer, so it is the window as it stands on Ok. For a top-level
        // window pos() includes the frame and size() does not.
        const QRect seen(w->pos(), w->size());
        if (runAction([&] { storeGeometry(m_mysystem, seen); })) {
            showGeometry();
            screenpic();
        }
    }
    afterScreen();
}

void SignInScreen::positionScreen() {
    m_busy = true;
    GeometryScreen::ask(m_mysystem);
    // GeometryScreen was handed this same table; the row is read again before the boxes and the
    // main window are set from it.
    runAction([this] { m_mysystem.reread(); });
    m_busy = false;
    showGeometry();
    applyGeometry();
    afterScreen();
}

}  // namespace ordavia
