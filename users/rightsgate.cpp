/*
 * Decides whether the user may go on to a menu entry, asking for a password only when gateOpening
 * does not settle it. rightsGate puts the index into the shared session, ask has gateOpening judge
 * it, and only the AskPassword answer builds the dialog. There, Enter and a focus change inside
 * the window both lead to test, which hands the entry to gatePassword and closes the dialog as
 * Accepted on a match. Both judgements read sele_menu from the session, so it must be set before
 * ask runs.
 */
#include "users/rightsgate.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "shell/errhnd.h"
#include "shell/platform.h"
#include "store/login.h"
#include "store/session.h"
#include "users/passwordbox.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia {

RightsGate::RightsGate(QWidget* parent) : Screen(parent) {
    setWindowTitle(QString());
    setCloseBox(false);
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(u"รหัสผ่านเข้าเมนู"_s, this), 0, 0, 1, 3);
    layout->addWidget(new QLabel(u"1. เมนูนี้ ท่านไม่สิทธิ์เข้าใช้"_s, this), 1, 0, 1, 3);
    auto* second = new QLabel(u"2. ให้เจ้าหน้าที่คุมระบบ หรือ ผู้ใช้ที่มีสิทธิ์เข้าเมนูนี้ได้ คีย์รหัสผ่าน เพื่ออนุญาตให้เข้าเมนูนี้ได้"_s, this);
    second->setWordWrap(true);
    layout->addWidget(second, 2, 0, 1, 3);
    layout->addWidget(new QLabel(u"รหัสผ่าน"_s, this), 3, 0);
    m_box = new PasswordBox(this);
    layout->addWidget(m_box, 3, 1);
    auto* shown = showTypedBox(this);
    layout->addWidget(shown, 3, 2);
    auto* cancel = makeButton(u"ยกเลิก Esc"_s, Qt::Key_Escape);
    layout->addWidget(cancel, 4, 1);

    connect(shown, &QCheckBox::toggled, this, [this](bool on) {
        m_box->showTyped(on);
        m_box->setFocus();
    });
    // Its key or click has moved the focus out of the box first, so a typed
    // entry has been tested on the way: a right one has opened the entry
    // already, a wrong one has had its message.
    connect(cancel, &QPushButton::clicked, this, [this] {
        if (isVisible()) done(Rejected);
    });
    connect(m_box, &QLineEdit::returnPressed, this, [this] { test(false); });
    // Leaving the box tests the entry, whatever moves the focus, unless it
    // was refused already as it stands: Esc after a refusal only cancels.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* from, QWidget* to) {
        // A null `to` means the focus left the application, and a widget of another window may
        // belong to a message; neither tests the entry.
        if (from == m_box && to && to->window() == this) test(true);
    });
    // Any edit lifts the refusal, so the same wrong text keyed again is tested again on leaving.
    connect(m_box, &QLineEdit::textChanged, this, [this] { m_refused.reset(); });
    m_box->setFocus();
}

bool RightsGate::ask() {
    Session& s = session();
    bool open = false;
    bool asked = false;
    const bool ran = runAction([&] {
        switch (gateOpening(area(u"login"_s), s.sele_menu, s.computerName())) {
            case GateOpening::Forbidden:
                msg(u"สถานภาพของท่านเป็น ห้ามใช้ ไม่สามารถเข้าเมนูนี้ได้"_s, u"สถานภาพ ห้ามใช้"_s, Icon::Stop);
                return;
            case GateOpening::Open:
                open = true;
                return;
            case GateOpening::AskPassword:
                asked = true;
                return;
        }
    });
    // Forbidden leaves both flags false and so answers false; a failed runAction answers false
    // whatever the flags say.
    if (!ran || !asked) return ran && open;
    RightsGate screen;
    return screen.run() == Accepted;
}

void RightsGate::test(bool leaving) {
    if (m_testing || !isVisible()) return;
    // An empty optional equals no text, not even an empty one, so an entry that was not refused
    // goes on to the test. Enter passes false and tests even a refused entry again.
    if (leaving && m_refused == m_box->text()) return;
    // A message moves the focus while this call is still running; the flag keeps that from
    // starting a second test.
    m_testing = true;
    const Session& s = session();
    // Blank stands if runAction fails, so the dialog stays open and the entry is not marked as
    // refused.
    GateAnswer answer = GateAnswer::Blank;
    runAction([&] { answer = gatePassword(area(u"login"_s), m_box->text(), s.password, s.sele_menu); });
    switch (answer) {
        case GateAnswer::Blank:
            break;
        case GateAnswer::Supervisor:
        case GateAnswer::Granted:
            done(Accepted);
            break;
        case GateAnswer::ForbiddenUser:
            msg(u"รหัสผ่านที่คีย์ ถูกต้อง แต่ถูกกำหนด ห้ามใช้ จึงไม่มีสิทธิ์เข้าใช้เมนูนี้"_s, u"รหัสผ่านถูกต้อง"_s, Icon::Stop);
            break;
        case GateAnswer::NoRight:
            msg(u"รหัสผ่านที่คีย์ ถูกต้อง แต่ไม่มีสิทธิ์เข้าใช้เมนูนี้"_s, u"รหัสผ่านถูกต้อง"_s, Icon::Stop);
            break;
        case GateAnswer::NotFound:
            msg(u"รหัสผ่านที่คีย์ หาไม่พบ"_s, u"รหัสผ่านไม่ถูกต้อง"_s, Icon::Stop);
            break;
    }
    // The entry stays for another try.
    if (isVisible() && answer != GateAnswer::Blank) {
        m_refused = m_box->text();
        activateWindow();
        m_box->setFocus();
    }
    m_testing = false;
}

bool rightsGate(int rightsIndex) {
    session().sele_menu = rightsIndex;
    return RightsGate::ask();
}

}  // namespace ordavia
