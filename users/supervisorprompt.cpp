#include "users/supervisorprompt.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "shell/pictures.h"
#include "shell/platform.h"
#include "store/login.h"
#include "store/password.h"
#include "store/session.h"
#include "store/storeerror.h"
#include "store/text.h"
#include "users/passwordbox.h"
#include "users/retryscreen.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia {

namespace {

void explainPasswords() {
    const QString title = u"แนะนำรหัสผ่าน"_s;
    msg(u"รหัสผ่านของผู้ใช้ ใช้เข้าโปรแกรมและเข้าทำงานในเมนูต่างๆ ตามสิทธิ์ที่ผู้ใช้ได้รับ แต่เข้าเมนูที่สำคัญไม่ได้ "
        "ผู้ใช้เพิ่มและแก้ไขได้ ที่เมนู กำหนดชื่อ-รหัสผ่าน-สิทธิการใช้"_s,
        title, Icon::Warning);
    msg(u"รหัสผ่านเจ้าหน้าที่ควบคุมระบบ ใช้เข้าเมนูที่สำคัญ เช่น เริ่มต้นโปรแกรมใหม่ ซึ่งลบข้อมูลทั้งหมด "
        "และเรียกใช้ข้อมูลสำรอง ซึ่งนำข้อมูลจากภายนอกมาเขียนทับข้อมูลของโปรแกรม จึงควรเก็บไว้เป็นความลับ"_s,
        title, Icon::Warning);
}

}  // namespace

bool SupervisorPrompt::keptInBox() const { return focusWidget() == m_box; }

void SupervisorPrompt::storeAtTodaysCost(const QString& typed) {
    Session& s = session();
    if (!s.data || !needsRehash(s.password)) return;
    // Only an upgrade of the stored hash: the prompt's answer does not hang
    // on it, and a failure leaves the older hash, which still verifies.
    try {
        s.password = rehashSupervisor(*s.data, typed, s.password);
    } catch (const StoreError&) {
    }
}

SupervisorPrompt::SupervisorPrompt(QWidget* parent) : Screen(parent) {
    setWindowTitle(u"ส่วนนี้สำคัญ"_s);
    setCloseBox(true);
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(u"กรุณาคีย์ รหัสผ่านเจ้าหน้าที่ควบคุมระบบ"_s, this), 0, 0, 1, 3);
    layout->addWidget(new QLabel(u"สำหรับ "_s + session().school, this), 1, 0, 1, 3);
    layout->addWidget(new QLabel(u"รหัสผ่าน"_s, this), 2, 0);
    m_box = new PasswordBox(this);
    layout->addWidget(m_box, 2, 1);
    auto* shown = showTypedBox(this);
    layout->addWidget(shown, 2, 2);
    m_ok = makeButton(u"ตกลง F12"_s, Qt::Key_F12);
    m_ok->setEnabled(false);
    auto* cancel = makeButton(u"ยกเลิก Esc"_s, Qt::Key_Escape);
    auto* help = makeButton(QString());
    setPicture(help, u"cd33.bmp"_s, u"?"_s);
    help->setToolTip(u"แนะนำรหัสผ่าน"_s);
    layout->addWidget(m_ok, 3, 0);
    layout->addWidget(cancel, 3, 1);
    layout->addWidget(help, 3, 2);

    connect(shown, &QCheckBox::toggled, this, [this](bool on) {
        m_box->showTyped(on);
        m_box->setFocus();
    });
    // A key or click of a button first moves the focus out of the box, which
    // tests a typed entry on the way; when the user then chose to try again,
    // the focus is back in the box and the press ends there.
    connect(m_ok, &QPushButton::clicked, this, [this] {
        if (!keptInBox()) test();
    });
    connect(cancel, &QPushButton::clicked, this, [this] {
        if (isVisible() && !keptInBox()) done(Rejected);
    });
    connect(help, &QPushButton::clicked, this, [this] {
        if (isVisible() && !keptInBox()) explainPasswords();
    });
    connect(m_box, &QLineEdit::returnPressed, this, [this] {
        if (!isBlank(m_box->text())) test();
    });
    // Leaving a box that holds an entry tests it, whatever moves the focus.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* from, QWidget* to) {
        if (from == m_box && to && to->window() == this && !isBlank(m_box->text())) test();
    });
    m_box->setFocus();
}

bool SupervisorPrompt::ask() {
    SupervisorPrompt screen;
    return screen.run() == Accepted;
}

void SupervisorPrompt::test() {
    if (m_testing || !isVisible()) return;
    m_testing = true;
    const QString typed = alltrim(m_box->text());
    if (isSupervisorPassword(typed, session().password)) {
        storeAtTodaysCost(typed);
        done(Accepted);
    } else if (fn_pas()) {
        m_ok->setEnabled(true);
        activateWindow();
        m_box->setFocus();
    } else {
        done(Rejected);
    }
    m_testing = false;
}

}  // namespace ordavia
