/*
 * Puts recorders in place of two screens and drives the column screen by synthetic clicks and
 * keys. Both functions run on one thread: the driving step is queued before run() is entered and
 * fires from its event loop.
 */
#include "columnfixture.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "arranging/columnjobscreen.h"
#include "shell/screenregistry.h"
#include "shell/scriptedplatform.h"
#include "store/database.h"
#include "store/session.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;
using namespace ordavia::arranging;

void recordColumnDoors(QStringList& log, std::function<void()> onList) {
    // The callbacks keep a reference to `log`, so the list must outlive every opening of these
    // screens; `onList` is copied.
    registerScreen(u"fperiod"_s, [&log] {
        log << u"fperiod edit=%1 alone=%2"_s.arg(session().dta(41).toBool()).arg(session().hold->exclusive());
    });
    registerScreen(u"fpelka3"_s, [&log, onList] {
        log << u"fpelka3 n=%1 action=%2 alone=%3"_s.arg(session().dta(5).toString())
                   .arg(session().dta(6).toInt())
                   .arg(session().hold->exclusive());
        if (onList) onList();
    });
}

bool runColumnScreen(ScriptedPlatform& platform, ColumnAction action, int column, bool answerOk) {
    platform.answer(answerOk ? Answer::Ok : Answer::Cancel);
    fpelka2 screen;
    bool open = false;
    QTimer::singleShot(0, &screen, [&] {
        if (!QTest::qWaitForWindowActive(&screen)) qWarning("the column screen did not become active");
        if (action == ColumnAction::Delete) screen.findChild<QRadioButton*>(u"delete"_s)->click();
        auto* box = screen.findChild<QLineEdit*>(u"column"_s);
        box->setFocus();
        box->setText(QString::number(column));
        // Any question the job asks has its answer set beforehand, so `open` can be read straight
        // after the key. Esc is queued only for a screen still visible, which lets run() return.
        QTest::keyClick(&screen, Qt::Key_F12);
        open = screen.isVisible();
        if (open) QTimer::singleShot(0, &screen, [&screen] { QTest::keyClick(&screen, Qt::Key_Escape); });
    });
    screen.run();
    return open;
}
