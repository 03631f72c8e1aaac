/*
 * Asks whether to end the program and turns the pressed button into a result code. The constructor
 * builds and wires the buttons. The two static entries differ in who runs the backup: with ask()
 * the screen runs it and its outcome decides the answer, with choose() the caller gets the choice
 * and runs it.
 */
#include "shell/exitscreen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/hooks.h"
#include "shell/pictures.h"
#include "shell/platform.h"
#include "shell/shutdown.h"
#include "shell/startup.h"
#include "store/datafolder.h"
#include "store/session.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia {

ExitScreen::ExitScreen(QWidget* parent) : Screen(parent) {
    setWindowTitle(QString());
    setTogglesToolbar(true);
    const bool server = session().isServer();
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(u"จบการทำงาน"_s, this);
    heading->setAlignment(Qt::AlignCenter);
    layout->addWidget(heading);

    m_exit = makeButton(server ? u"จบ โดยไม่สำรองข้อมูล Esc"_s : u"จบ Esc"_s, Qt::Key_Escape);
    m_stay = makeButton(u"ไม่จบ F11"_s, Qt::Key_F11);
    m_backup = makeButton(u"สำรองข้อมูลที่  "_s + shownFolder(autoBackupFolder(platform().now().date())) + u"  และ จบ F8"_s,
                          Qt::Key_F8);
    // A workstation still sees the button, disabled, with the reason in its tooltip.
    if (!server) {
        m_backup->setEnabled(false);
        m_backup->setToolTip(u"เลือกไม่ได้ เพราะเป็นเครื่องลูก (Workstation) ในระบบเครือข่าย (Lan)"_s);
    }
    auto* help = makeButton(QString());
    setPicture(help, u"cd33.bmp"_s, u"?"_s);
    help->setToolTip(u"วิธีใช้"_s);
    layout->addWidget(m_backup);
    auto* row = new QHBoxLayout;
    row->addWidget(m_exit);
    row->addWidget(m_stay);
    row->addWidget(help);
    layout->addLayout(row);

    connect(m_exit, &QPushButton::clicked, this, [this] { done(Accepted); });
    connect(m_stay, &QPushButton::clicked, this, [this] { done(Rejected); });
    connect(m_backup, &QPushButton::clicked, this, [this] {
        // The flag is read at the click, so choose() can set it after the constructor has wired
        // the button. When exitBackup() returns false, the answer is to stay.
        if (m_backupLater)
            done(BackupAndLeave);
        else
            done(exitBackup() ? Accepted : Rejected);
    });
    connect(help, &QPushButton::clicked, this, [] { hw(u"63 หรือ 2-28"_s, u"จบการทำงาน"_s); });
    m_stay->setFocus();
}

bool ExitScreen::ask() {
    ExitScreen screen;
    return screen.run() == Accepted;
}

ExitScreen::Choice ExitScreen::choose() {
    ExitScreen screen;
    screen.m_backupLater = true;
    // The cast holds because the buttons pass done() the enum's own values.
    return Choice(screen.run());
}

}  // namespace ordavia
