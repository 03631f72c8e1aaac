/*
 * Lets the signed-in user replace his name and password in two stages. The constructor signs in
 * again through relogin(), fills the name boxes and leaves the new password boxes and the save
 * button disabled. oldPasswordLeft(), reached by Return or by the application-wide focus watch,
 * enables them once the old password matches. save() then checks the two entries, writes them
 * through runAction and closes the screen on success. m_busy is shared by these steps and keeps
 * focus moves they cause themselves from starting another check.
 */
#include "users/ownpasswordscreen.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>

#include "shell/basecontrols.h"
#include "shell/errhnd.h"
#include "shell/hooks.h"
#include "shell/pictures.h"
#include "shell/platform.h"
#include "store/password.h"
#include "store/session.h"
#include "store/table.h"
#include "store/text.h"
#include "store/usersstore.h"
#include "users/passwordbox.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::users {

namespace {

const QString kWrongTitle = u"รหัสผ่านไม่ถูกต้อง"_s;

}  // namespace

OwnPasswordScreen::OwnPasswordScreen(QWidget* parent) : Screen(parent), m_login(area(u"login"_s)) {
    setWindowTitle(QString());
    setCloseBox(true);
    auto* layout = new QGridLayout(this);
    layout->addWidget(new lbtitle(u"เปลี่ยน ชื่อ-รหัสผ่าน"_s, this), 0, 0, 1, 2);
    m_oldName = new txtdata(this);
    m_oldName->setMaxLength(20);
    m_oldName->setReadOnly(true);
    m_oldName->setFocusPolicy(Qt::ClickFocus);  // Tab skips it
    m_newName = new txtdata(this);
    m_newName->setMaxLength(20);
    m_old = new PasswordBox(this);
    m_new = new PasswordBox(this);
    m_confirm = new PasswordBox(this);
    m_oldName->setObjectName(u"oldName"_s);
    m_newName->setObjectName(u"newName"_s);
    m_old->setObjectName(u"oldPassword"_s);
    m_new->setObjectName(u"newPassword"_s);
    m_confirm->setObjectName(u"confirmation"_s);
    const std::pair<QString, QLineEdit*> rows[] = {
        {u"ชื่อ (User Name) เก่า : "_s, m_oldName},
        {u"ชื่อ (User Name) ใหม่ : "_s, m_newName},
        {u"รหัสผ่านเก่า : "_s, m_old},
        {u"รหัสผ่านใหม่ : "_s, m_new},
        {u"ยืนยันรหัสผ่านใหม่ : "_s, m_confirm},
    };
    // Row 0 holds the title, so the five captioned boxes take rows 1 to 5, the check box row 6 and
    // the buttons row 7.
    int r = 1;
    for (const auto& [caption, box] : rows) {
        layout->addWidget(new lbitem(caption, this), r, 0);
        layout->addWidget(box, r++, 1);
    }
    for (PasswordBox* box : {m_old, m_new, m_confirm}) box->setToolTip(u"อักษรไม่เกิน 8 หลัก"_s);
    QCheckBox* showTyped = showTypedBox(this);
    layout->addWidget(showTyped, r++, 1);
    connect(showTyped, &QCheckBox::toggled, this, [this](bool on) {
        for (PasswordBox* box : {m_old, m_new, m_confirm}) box->showTyped(on);
    });

    m_ok = new cdadd(u"ตกลง บันทึก/จบ F12"_s, this);
    m_ok->setObjectName(u"ok"_s);
    m_ok->setToolTip(QString());
    m_cancel = new cdexit(u"ยกเลิก Esc"_s, this);
    m_cancel->setObjectName(u"cancel"_s);
    auto* help = makeButton(QString());
    setPicture(help, u"cd33.bmp"_s, u"?"_s);
    help->setToolTip(u"วิธีใช้"_s);
    help->setFocusPolicy(Qt::ClickFocus);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : std::initializer_list<QPushButton*>{m_ok, m_cancel, help}) buttons->addWidget(b);
    layout->addLayout(buttons, r, 0, 1, 2);
    m_ok->onPress([this] { save(); });
    // Return tests the password without leaving the box. The busy check keeps a second test from
    // starting inside a running one.
    connect(m_old, &QLineEdit::returnPressed, this, [this] {
        if (!m_busy) oldPasswordLeft();
    });
    connect(help, &QPushButton::clicked, this, [] { hw(u"41 หรือ 2-6"_s, u"เปลี่ยน ชื่อ-รหัสผ่าน"_s); });

    // focusChanged belongs to the application and also reports other windows, hence the visibility
    // test. The connection is kept so that the destructor can end it.
    m_focusWatch = connect(qApp, &QApplication::focusChanged, this, [this](QWidget* from, QWidget* to) {
        if (m_busy || !isVisible()) return;
        // The name is noted on entering the box and put back if the box is left blank, so clearing
        // "Somchai" and tabbing on shows "Somchai" again.
        if (to == m_newName) m_rememberedName = m_newName->text();
        if (from == m_newName && isBlank(m_newName->text())) m_newName->setText(m_rememberedName);
        // The old password is tested whenever its box is left for another
        // control of this screen; leaving it empty by "ยกเลิก Esc" asks nothing.
        const bool leavingEmpty = to == m_cancel && m_old->text().isEmpty();
        // A null target means the focus left the application, and another window may be a message
        // or the help; neither counts as leaving. Once the password has matched, the box is
        // disabled and is not tested again.
        if (from == m_old && m_old->isEnabled() && to && to->window() == this && !leavingEmpty) oldPasswordLeft();
    });

    // Opening: the user's row as stored.
    runAction([] { relogin(); });
    // Both boxes start from the stored name without its trailing blanks, so a user changing just
    // the password passes his present name to the save.
    m_oldName->setText(rtrim(m_login.text(u"cusername"_s)));
    m_newName->setText(rtrim(m_login.text(u"cusername"_s)));
    m_new->setEnabled(false);
    m_confirm->setEnabled(false);
    m_ok->setEnabled(false);
}

// Destroying the child widgets can still move the focus, and the watch uses members that are gone
// by then, so it is cut first.
OwnPasswordScreen::~OwnPasswordScreen() { disconnect(m_focusWatch); }

void OwnPasswordScreen::openScreen() {
    OwnPasswordScreen screen(screenParent());
    screen.run();
}

// The old password must come first, as the new password boxes are still disabled.
void OwnPasswordScreen::showEvent(QShowEvent* e) {
    Screen::showEvent(e);
    m_old->setFocus(Qt::OtherFocusReason);
}

void OwnPasswordScreen::oldPasswordLeft() {
    // The message and the focus calls below move the focus; while the flag is set the watch
    // ignores that.
    m_busy = true;
    if (passwordMatches(m_old->text(), m_login.readRow().text(u"cpassword"_s))) {
        // The boxes are enabled before the focus call, because a disabled widget cannot take the
        // focus.
        m_old->setEnabled(false);
        m_new->setEnabled(true);
        m_confirm->setEnabled(true);
        m_ok->setEnabled(true);
        m_new->setFocus(Qt::OtherFocusReason);
    } else {
        msg(u"รหัสผ่านไม่ถูกต้อง ไม่สามารถดำเนินการต่อได้"_s, kWrongTitle, Icon::Stop);
        m_old->clear();
        m_old->setFocus(Qt::OtherFocusReason);
    }
    m_busy = false;
}

void OwnPasswordScreen::emptyNewBoxes() {
    m_new->clear();
    m_confirm->clear();
    m_new->setFocus(Qt::OtherFocusReason);
}

// Blank entries are refused first, then unequal ones, and both refusals empty the two boxes.
// "abcd" with "abce" therefore stops at the second test and nothing is written.
void OwnPasswordScreen::save() {
    m_busy = true;
    const QString typed = m_new->text();
    if (isBlank(typed) || isBlank(m_confirm->text())) {
        msg(u"รหัสผ่านครั้งที่ 1 และ/หรือ ครั้งที่ 2 เป็นว่าง ไม่สามารถจัดเก็บ ชื่อ-รหัสผ่าน ใหม่ได้"_s, kWrongTitle, Icon::Stop);
        emptyNewBoxes();
    } else if (typed != m_confirm->text()) {
        msg(u"รหัสผ่านครั้งที่ 1 และ 2 ไม่ตรงกัน ไม่สามารถจัดเก็บ ชื่อ-รหัสผ่าน ใหม่ได้"_s, kWrongTitle, Icon::Stop);
        emptyNewBoxes();
    } else {
        // The outcome counts only when runAction returns true. Otherwise no message is added here
        // and the screen stays open.
        UserSave outcome = UserSave::Saved;
        const bool ran =
            runAction([&] { outcome = saveOwnNameAndPassword(m_login, m_newName->text(), typed, session().password); });
        if (ran && outcome == UserSave::SupervisorPassword) {
            msg(u"ห้ามกำหนดรหัสผ่าน ตรงกับรหัสผู้ควบคุมระบบ"_s, u"กำหนดรหัสผ่านไม่ถูกต้อง"_s, Icon::Stop);
        } else if (ran) {
            msg(u"การกำหนด ชื่อ-รหัสผ่าน ถูกต้อง"_s, u"ชื่อ-รหัสผ่านถูกต้อง"_s, Icon::Warning);
            // This path returns early, so it has to clear the flag itself before closing.
            m_busy = false;
            done(Accepted);
            return;
        }
    }
    m_busy = false;
}

}  // namespace ordavia::users
