#pragma once

#include <QTest>
#include <memory>

#include "../shell/fixture.h"
#include "shell/mainwindow.h"
#include "shell/runstate.h"
#include "store/session.h"
#include "support/typing.h"

// A fresh run with a main window and a new program folder, for driving the
// users' screens: begin() before adding the test's users, open() to start as
// this folder's server, end() after each test.
struct ScreenFixture {
    std::unique_ptr<ProgramFolder> folder;
    std::unique_ptr<ordavia::MainWindow> window;
    ordavia::ScriptedPlatform* p = nullptr;

    bool begin() {
        freshRun();
        window = std::make_unique<ordavia::MainWindow>();
        ordavia::runState().mainWindow = window.get();
        folder = std::make_unique<ProgramFolder>();
        return folder->isValid();
    }
    void open(int recnoUser = 1) {
        openAsServer(*folder, QStringLiteral("PC01"), recnoUser);
        p = &scripted();
    }
    void end() {
        ordavia::resetSession();
        folder.reset();
        window.reset();
    }
};

// Types `text` into `box` key by key, Thai letters included, as a user does.
inline void typeText(QWidget* box, const QString& text) { ordavia::test::typeKeys(box, text); }
