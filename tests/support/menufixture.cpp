/*
 * Brings the shell up with its main window on a fresh program folder, with the outward calls of
 * the menu turned into entries a test can read. The hooks, the menu targets and the run state are
 * global, so the constructor resets them before filling them and the destructor clears them again.
 * Guards and targets write to one log in the order they run, which lets a test check that order.
 */
#include "menufixture.h"

#include <QDialog>
#include <QFile>
#include <QTest>

#include "shell/hooks.h"
#include "shell/mainmenu.h"
#include "shell/mainwindow.h"
#include "shell/menucodes.h"
#include "shell/menutargets.h"
#include "shell/runstate.h"
#include "shell/toolbar.h"
#include "shell/workaloneconfirm.h"
#include "store/session.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;

MenuFixture::MenuFixture() {
    platform = &scripted();
    runState() = RunState{};
    runState().quit = [] {};
    clearMenuTargets();
    screenHooks() = ScreenHooks{};
    installMenuAndToolbar();
    // The toolbar's own switch stays, and the test hears every call.
    auto enable = screenHooks().enableToolbar;
    // The copy taken above is called, since calling the hook by its name here would call this
    // lambda again without end.
    screenHooks().enableToolbar = [this, enable](bool on) {
        toolbarCalls << on;
        enable(on);
    };
    screenHooks().rightsGate = [this] {
        log << u"R"_s + QString::number(session().sele_menu);
        return gateAnswer;
    };
    screenHooks().supervisorPrompt = [this] {
        log << u"P"_s;
        return supervisorAnswer;
    };
    openAsServer(folder);
    // The manuals installed beside the program.
    for (const QString& manual : {u"readme.pdf"_s, u"lan.pdf"_s, u"Printer.pdf"_s}) {
        QFile file(folder.path() + manual);
        file.open(QIODevice::WriteOnly);
        file.write("%PDF-1.4\n");
    }
    unusedata();
    window = std::make_unique<MainWindow>();
    runState().mainWindow = window.get();
    window->resize(1000, 700);
    window->installMainMenu();
    showtool(true);
    // Drops what set-up itself switched, so recordTarget() judges only calls made during the test.
    toolbarCalls.clear();
}

// The run state holds a bare pointer to the window, so it is nulled before the window goes. The
// folder, a member, outlives this body and is still there for resetSession().
MenuFixture::~MenuFixture() {
    if (QWidget* open = QApplication::activeModalWidget()) open->close();
    window->removeMainMenu();
    runState().mainWindow = nullptr;
    window.reset();
    clearMenuTargets();
    screenHooks() = ScreenHooks{};
    resetSession();
}

void MenuFixture::beWorkstation() { session().f_mysystem.replace(0, 1, u"2"_s); }

void MenuFixture::recordTarget(int code) {
    registerMenuTarget(code, [this] {
        // The last toolbar call decides first, so "T!" says nothing of the work areas; "teach"
        // stands for all of them.
        if (!toolbarCalls.isEmpty() && toolbarCalls.last())
            log << u"T!"_s;
        else
            log << (isOpen(u"teach"_s) ? u"T+"_s : u"T-"_s);
    });
}

void MenuFixture::recordEveryTarget() {
    for (const MenuCode& c : menuCodes()) recordTarget(c.code);
    registerRestoreTarget([this] {
        log << (isOpen(u"teach"_s) ? u"T+"_s : u"T-"_s);
        return u"0"_s;
    });
}

void MenuFixture::answerWorkAlone(bool ok) {
    // The key goes to whichever screen comes next, and a missing "W" shows it was another one.
    platform->onNextScreen([this, ok](QWidget* w) {
        if (qobject_cast<WorkAloneConfirm*>(w)) log << u"W"_s;
        QTest::keyClick(w, ok ? Qt::Key_F12 : Qt::Key_Escape);
    });
}

bool MenuFixture::showWindow() { return activate(window.get()); }

Watchdog::Watchdog(int ms) {
    m_timer.setInterval(ms);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        m_fired = true;
        // Changing the interval of a running timer restarts it: with 5000, it fires at 5.0 s, then
        // about every 0.1 s, which also catches dialogs opened later.
        m_timer.setInterval(100);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible()) d->done(QDialog::Rejected);
    });
    m_timer.start();
}
