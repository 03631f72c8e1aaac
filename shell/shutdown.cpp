/*
 * Ends the program in stages and makes the backup taken at exit. end() asks first, or parks the
 * exit in the shared run state while a modal screen is open, and PendingExit calls it again later.
 * A confirmed exit passes to end2(), which clears the login mark, and only if that succeeds to
 * end1(), which tears everything down.
 */
#include "shell/shutdown.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include "shell/errhnd.h"
#include "shell/exitscreen.h"
#include "shell/mainwindow.h"
#include "shell/platform.h"
#include "shell/runstate.h"
#include "store/backupcopy.h"
#include "store/database.h"
#include "store/datafolder.h"
#include "store/login.h"
#include "store/session.h"
#include "store/storeerror.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia {

namespace {

// Runs a waiting exit once the last open screen has closed.
class PendingExit : public QObject {
public:
    static void arm() {
        static PendingExit* watcher = nullptr;
        if (!watcher) {
            watcher = new PendingExit;
            qApp->installEventFilter(watcher);
        }
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Hide && runState().exitPending && o->isWidgetType() &&
            static_cast<QWidget*>(o)->isWindow()) {
            // Deferred until the hide has been handled. Several hides may queue several calls, so
            // the flag is tested again: the first exit to go ahead clears it.
            QTimer::singleShot(0, qApp, [] {
                if (runState().exitPending && !QApplication::activeModalWidget()) end();
            });
        }
        return false;
    }
};

}  // namespace

void end() {
    RunState& rs = runState();
    if (rs.ended) return;
    if (QApplication::activeModalWidget()) {
        rs.exitPending = true;
        PendingExit::arm();
        return;
    }
    // Cleared before asking, so a window hiding during the question cannot start a second exit.
    rs.exitPending = false;
    if (!ExitScreen::ask()) return;
    end2();
}

bool end2() {
    const bool cleared = runAction([] {
        runStep([] { opendata(); });
        runStep([] {
            usedata();
            clearOwnMark(area(u"login"_s), session().computerName());
            unusedata();
        });
    });
    if (!cleared) return false;
    end1();
    return true;
}

void end1() {
    RunState& rs = runState();
    if (rs.mainWindow) rs.mainWindow->removeMainMenu();
    Database::setWaitHook({});
    Database::setGiveUpHook({});
    resetSession();
    // Destroying the lock frees it, so another copy can start only after the session is reset.
    rs.singleCopy.reset();
    rs.exitPending = false;
    rs.ended = true;
    if (rs.quit)
        rs.quit();
    else
        QCoreApplication::exit(0);
}

bool exitBackup() {
    return runAction([] {
        runStep([] {
            Session& s = session();
            // Throwing here skips both the copy and the success message below.
            if (!s.hold || !s.data) throw StoreError(StoreError::AccessDenied, u"มีผู้ใช้อื่นเปิดข้อมูลอยู่"_s);
            backupCopy(*s.data, *s.hold, autoBackupFolder(platform().now().date()));
        });
        msg(u"การสำรองข้อมูลถูกต้อง"_s, u"การสำรองข้อมูลถูกต้อง"_s, Icon::Warning);
    });
}

}  // namespace ordavia
