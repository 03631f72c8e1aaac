/*
 * Lists the users with their in-use marks and lets a mark be withdrawn from the current row.
 * Moving to another row or bringing the focus back to the grid runs enterRow, which reads the list
 * afresh, puts the shared login table on that row's record and sets the withdraw button to match.
 * withdraw works on the record where the table stands, so enterRow must have run first. m_recnos
 * ties grid rows to records, and m_busy holds back the handlers while the code itself moves the
 * cell or a prompt is open.
 */
#include "users/showusersscreen.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QTableWidget>
#include <QVBoxLayout>

#include "shell/basecontrols.h"
#include "shell/errhnd.h"
#include "shell/hooks.h"
#include "shell/pictures.h"
#include "shell/platform.h"
#include "store/login.h"
#include "store/session.h"
#include "store/table.h"
#include "store/text.h"
#include "store/usersstore.h"
#include "users/machinepanel.h"
#include "users/supervisorprompt.h"
#include "users/usergrid.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::users {

namespace {

const QString kRefusedTitle = u"ถอน กำลังใช้โปรแกรมไม่ได้"_s;

}  // namespace

ShowUsersScreen::ShowUsersScreen(QWidget* parent) : Screen(parent), m_login(area(u"login"_s)) {
    // The login table is shared with other screens, so its record is noted before anything here
    // moves it; the destructor hands the number to standLoginOn.
    m_startRecno = m_login.recno();
    setWindowTitle(u"แสดง ผู้ใช้งานและระบบการทำงาน"_s);
    setCloseBox(true);
    auto* layout = new QVBoxLayout(this);
    m_grid = new QTableWidget(this);
    m_grid->setObjectName(u"users"_s);
    setUpUserGrid(m_grid,
                  {u"ชื่อ (User Name)"_s, u"สถานภาพ"_s, u"การทำงาน"_s, u"วัน - เวลา เข้าทำงาน"_s, u"ทำงานที่เครื่อง"_s});
    layout->addWidget(m_grid);
    const Table mysystem(*session().local, u"mysystem"_s);
    for (const QString& line : machinePanelLines(mysystem)) {
        auto* l = new lbitem(line, this);
        l->setWordWrap(true);
        layout->addWidget(l);
    }

    auto* buttons = new QHBoxLayout;
    auto* exitButton = new cdexit(u"จบ Esc"_s, this);
    exitButton->setObjectName(u"exit"_s);
    m_withdraw = new cdprint(u"ถอน  กำลังใช้โปรแกรม F7"_s, this);
    m_withdraw->setObjectName(u"withdraw"_s);
    m_withdraw->setToolTip(u"ไม่ได้เข้าใช้โปรแกรม  แต่การทำงานแสดง  กำลังใช้โปรแกรม  ให้คลิกปุ่มคำสั่งนี้"_s);
    auto* help = makeButton(QString());
    setPicture(help, u"cd33.bmp"_s, u"?"_s);
    help->setToolTip(u"วิธีใช้"_s);
    auto* guide = makeButton(u"ทำงาน/เครื่องเดียว/เครือข่าย Lan"_s);
    guide->setToolTip(u"หัวข้อ การตั้งระบบการทำงาน"_s);
    for (QPushButton* b : {help, guide}) b->setFocusPolicy(Qt::ClickFocus);  // Tab skips them
    for (QPushButton* b : std::initializer_list<QPushButton*>{exitButton, m_withdraw, help, guide})
        buttons->addWidget(b);
    layout->addLayout(buttons);
    m_withdraw->onPress([this] { withdraw(); });
    connect(help, &QPushButton::clicked, this, [] { hw(u"36 หรือ 2-1"_s, u"แสดงชื่อผู้ใช้งานและระบบการทำงาน"_s); });
    connect(guide, &QPushButton::clicked, this, [] { hw4(); });

    connect(m_grid, &QTableWidget::currentCellChanged, this, [this](int r, int, int previous) {
        // A move within the row raises the signal too, with r equal to previous, and needs no new
        // read; r is -1 when the grid has no current cell.
        if (!m_busy && r >= 0 && r != previous) enterRow(r);
    });
    m_focusWatch = connect(qApp, &QApplication::focusChanged, this, [this](QWidget* from, QWidget* to) {
        // Coming back to the grid changes no cell and so raises no cell signal; the row is
        // refreshed from here instead.
        if (!m_busy && isVisible() && to == m_grid && from != m_grid) enterRow(m_grid->currentRow());
    });
    refresh();
}

ShowUsersScreen::~ShowUsersScreen() {
    disconnect(m_focusWatch);
    standLoginOn(m_login, m_startRecno);
}

void ShowUsersScreen::openScreen() {
    ShowUsersScreen screen(screenParent());
    screen.run();
}

void ShowUsersScreen::showEvent(QShowEvent* e) {
    Screen::showEvent(e);
    if (!m_first) return;
    m_first = false;
    // The first show starts on row 0, whatever record the table stood on; later shows leave the
    // row alone.
    enterRow(0);
    m_grid->setFocus(Qt::OtherFocusReason);
}

void ShowUsersScreen::refresh() {
    runAction([this] {
        const UserRows rows =
            readUserRows(m_login, {u"cusername"_s, u"unuse"_s, u"nowuse"_s, u"start_logi"_s, u"login_from"_s});
        showUserRows(m_grid, rows, {0, 1, 2, 3, 4});
        fitUserColumns(m_grid);
        m_recnos = rows.recnos;
    });
}

void ShowUsersScreen::enterRow(int r) {
    refresh();
    if (m_recnos.isEmpty()) return;
    // The refresh may have changed the list, so the row is held within it: with three rows, 5
    // becomes 2, and -1 (no current row) becomes 0.
    r = qBound(0, r, int(m_recnos.size()) - 1);
    m_busy = true;
    m_grid->setCurrentCell(r, qMax(0, m_grid->currentColumn()));
    m_busy = false;
    runAction([this, r] {
        if (m_login.go(m_recnos[r])) m_login.reread();
    });
    m_withdraw->setCaption(u"ถอน "_s + alltrim(m_login.text(u"cusername"_s)) + u" กำลังใช้โปรแกรม F7"_s);
    m_withdraw->setEnabled(isInUse(m_login));
}

void ShowUsersScreen::withdraw() {
    m_busy = true;
    // The row may have changed since it was entered, so it is read again before canWithdraw judges
    // it.
    runAction([this] { m_login.reread(); });
    // A forbidden row is refused before the supervisor password is asked.
    switch (canWithdraw(m_login)) {
        case Withdrawal::Forbidden:
            msg(u"ไม่สามารถ ถอน กำลังใช้โปรแกรมได้ เพราะรายการที่ Pointer ชี้นี้มีสถานภาพเป็น ห้ามใช้"_s, kRefusedTitle, Icon::Stop);
            break;
        case Withdrawal::NotInUse:
            msg(u"ไม่สามารถ ถอน กำลังใช้โปรแกรมได้ เพราะรายการที่ Pointer ชี้นี้ ไม่ได้ใช้โปรแกรมในขณะนี้อยู่แล้ว"_s, kRefusedTitle,
                Icon::Stop);
            break;
        case Withdrawal::Allowed:
            if (SupervisorPrompt::ask()) runAction([this] { withdrawMarkNow(m_login); });
            break;
    }
    m_busy = false;
    // Brings list, caption and button up to date whichever case was taken. m_busy is cleared
    // before this, as enterRow sets and clears it itself.
    enterRow(m_grid->currentRow());
    m_grid->setFocus(Qt::OtherFocusReason);
}

}  // namespace ordavia::users
