/*
 * Asks for a new supervisor password in two masked boxes and returns it to the caller as plain
 * text. Both the OK button and Enter in the second box lead to confirm(), which closes the screen
 * only when the entries are filled and equal. ask() wraps the whole exchange and turns any other
 * ending into a null string.
 */
#include "admin/newtermpassword.h"

#include <QGridLayout>
#include <QHBoxLayout>

#include "shell/basecontrols.h"
#include "shell/platform.h"
#include "store/text.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::admin {

namespace {

// As long as the supervisor prompt takes.
constexpr int kPasswordLength = 8;

// Both boxes come from here, so they share the mask and the limit; with different limits a long
// password could never match its repetition.
txtdata* passwordBox(QWidget* parent, const QString& name) {
    auto* box = new txtdata(parent);
    box->setObjectName(name);
    box->setEchoMode(QLineEdit::Password);
    box->setMaxLength(kPasswordLength);
    return box;
}

}  // namespace

Message emptyPasswordMessage() {
    return {u"กรุณาคีย์รหัสผ่านเจ้าหน้าที่ควบคุมระบบใหม่ รหัสผ่านต้องไม่ว่าง"_s, u"รหัสผ่านใหม่"_s, Icon::Stop, Buttons::Ok, 1};
}

Message differentPasswordsMessage() {
    return {u"รหัสผ่านที่คีย์ทั้งสองครั้งไม่ตรงกัน กรุณาคีย์ใหม่อีกครั้ง"_s, u"รหัสผ่านใหม่"_s, Icon::Stop, Buttons::Ok, 1};
}

fnewpass::fnewpass(QWidget* parent) : Screen(parent) {
    setWindowTitle(u"กำหนดรหัสผ่านเจ้าหน้าที่ควบคุมระบบใหม่"_s);
    setCloseBox(true);
    auto* layout = new QGridLayout(this);
    layout->addWidget(new lbtitle(u"รหัสผ่านเจ้าหน้าที่ควบคุมระบบเดิมถูกลบพร้อมข้อมูล กรุณากำหนดรหัสผ่านใหม่"_s, this), 0, 0, 1, 2);
    layout->addWidget(new lbitem(u"รหัสผ่านใหม่"_s, this), 1, 0);
    m_first = passwordBox(this, u"first"_s);
    layout->addWidget(m_first, 1, 1);
    layout->addWidget(new lbitem(u"คีย์รหัสผ่านใหม่อีกครั้ง"_s, this), 2, 0);
    m_second = passwordBox(this, u"second"_s);
    layout->addWidget(m_second, 2, 1);

    m_ok = new cdprint(u"ตกลง F12"_s, this);
    m_ok->setToolTip(u"บันทึกรหัสผ่านใหม่ และเริ่มต้นโปรแกรมใหม่ต่อ"_s);
    auto* cancel = new cdprint(u"ยกเลิก Esc"_s, this);
    cancel->setToolTip(u"ไม่เริ่มต้นโปรแกรมใหม่"_s);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(m_ok);
    row->addWidget(cancel);
    row->addStretch();
    layout->addLayout(row, 3, 0, 1, 2);
    m_ok->onPress([this] { confirm(); });
    cancel->onPress([this] { done(Rejected); });
    // Enter in the first box goes on to the second; in the second it confirms.
    connect(m_first, &QLineEdit::returnPressed, this, [this] { m_second->setFocus(); });
    // Goes through the OK button, so Enter and the button share one path into confirm().
    connect(m_second, &QLineEdit::returnPressed, this, [this] { pressByKey(m_ok); });
    m_first->setFocus();
}

// Compares the entries with outer blanks removed, so " abc" and "abc" agree, while "Abc" and "abc"
// differ. An empty first entry clears both boxes and starts over; a mismatch clears the second box
// only, and the first entry is kept.
void fnewpass::confirm() {
    const QString first = alltrim(m_first->text());
    if (first.isEmpty()) {
        platform().message(emptyPasswordMessage());
        m_first->clear();
        m_second->clear();
        m_first->setFocus();
        return;
    }
    if (alltrim(m_second->text()) != first) {
        platform().message(differentPasswordsMessage());
        m_second->clear();
        m_second->setFocus();
        return;
    }
    // Set nowhere else, so password() holds only an entry that passed both checks.
    m_password = first;
    done(Accepted);
}

QString fnewpass::ask() {
    fnewpass screen(screenParent());
    // run() returns after the screen has closed, and the password is copied out before the local
    // screen is destroyed.
    return screen.run() == Accepted ? screen.password() : QString();
}

}  // namespace ordavia::admin
