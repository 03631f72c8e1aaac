/*
 * Lets the user pick a backup folder and put its data in place of the live data. F12 tests the
 * folder, reads the backup's version and asks one or two questions before restoreBackup is called,
 * so a refusal up to there has changed no data. Once the first question is answered with Ok,
 * control ends in finish, which opens the data again and closes the screen; launch then hands back
 * the result. Store failures arrive as StoreError: damage is shown with its own text, other codes
 * go to the error table, whose Retry answer drives the loop in restore.
 */
#include "admin/restorescreen.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <optional>

#include "admin/backup.h"
#include "admin/restore.h"
#include "shell/basecontrols.h"
#include "shell/errhnd.h"
#include "shell/hooks.h"
#include "shell/pictures.h"
#include "shell/platform.h"
#include "shell/startup.h"
#include "store/session.h"
#include "store/storeerror.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::admin {

namespace {

const QString kFault = u"โปรแกรมผิดพลาด"_s;

void stop(const QString& text, const QString& title) {
    platform().message(Message{text, title, Icon::Stop, Buttons::Ok, 1});
}

bool ok(const QString& text, const QString& title) {
    return platform().message(Message{text, title, Icon::Question, Buttons::OkCancel, 1}) == Answer::Ok;
}

// A fault of the backup is told by its file and fault; any other failure
// goes to the error table. True when the user chose to try again.
bool retried(const StoreError& e) {
    if (e.code() != StoreError::Damaged) return err_hnd(e.code(), e.message()) == ErrorChoice::Retry;
    stop(e.message(), kFault);
    return false;
}

// For failures where nothing can be run again: the answer is dropped, so even Retry only leads
// back to the screen.
void report(const StoreError& e) { retried(e); }

}  // namespace

frestore::frestore(QWidget* parent) : Screen(parent) {
    setWindowTitle(QString());
    setCloseBox(true);
    m_workingFolder = QDir::currentPath();
    auto* layout = new QGridLayout(this);
    auto* heading = new lbtitle(u"เรียกใช้ข้อมูลสำรอง"_s, this);
    heading->setAlignment(Qt::AlignCenter);
    layout->addWidget(heading, 0, 0, 1, 4);
    m_box = new QLineEdit(this);
    m_box->setObjectName(u"folder"_s);
    m_box->setReadOnly(true);
    m_box->setMaxLength(100);
    m_box->setMinimumWidth(560);
    layout->addWidget(m_box, 1, 0, 1, 4);
    m_wait = new lbitem(u"โปรดรอสักครู่ กำลังจัดกระทำกับข้อมูล"_s, this);
    m_wait->setVisible(false);
    layout->addWidget(m_wait, 2, 0, 1, 4);

    auto* pick = makeButton(u"เลือกไดร์ฟ:โฟลเดอร์ F4"_s, Qt::Key_F4);
    pick->setObjectName(u"pick"_s);
    auto* go = makeButton(u"ตกลง F12"_s, Qt::Key_F12);
    go->setObjectName(u"ok"_s);
    auto* cancel = makeButton(u"ยกเลิก Esc"_s, Qt::Key_Escape);
    cancel->setObjectName(u"cancel"_s);
    auto* help = makeButton(QString());
    help->setObjectName(u"help"_s);
    setPicture(help, u"cd33.bmp"_s, u"?"_s);
    help->setToolTip(u"วิธีใช้"_s);
    auto* row = new QHBoxLayout;
    row->addWidget(pick);
    row->addStretch();
    row->addWidget(go);
    row->addWidget(cancel);
    row->addWidget(help);
    layout->addLayout(row, 3, 0, 1, 4);

    runAction([this] {
        const QString remembered = rememberedFolder();
        m_box->setText(remembered.isEmpty() ? QString() : shownFolder(remembered));
    });

    connect(pick, &QPushButton::clicked, this, [this] { pickFolder(); });
    connect(go, &QPushButton::clicked, this, [this] { restore(); });
    connect(cancel, &QPushButton::clicked, this, [this] { closeScreen(Rejected); });
    connect(help, &QPushButton::clicked, this, [] { hw(u"59 หรือ 2-24"_s, u"เรียกใช้ข้อมูลสำรอง"_s); });
}

frestore::~frestore() { QDir::setCurrent(m_workingFolder); }

// The result is read after run returns. It is the "0" m_result starts with unless restore has
// replaced it from the version's row.
QString frestore::launch() {
    frestore screen(screenParent());
    screen.run();
    return screen.result();
}

void frestore::closeRequested() { closeScreen(Rejected); }

// An empty answer from pickBackupFolder clears the box; the folder shown before is not kept.
void frestore::pickFolder() {
    const QString picked = pickBackupFolder(m_box->text());
    m_box->setText(picked.isEmpty() ? QString() : shownFolder(picked));
}

// The order of the tests matters: the folder must exist, must not be the one holding the data, and
// must hold a backup before findBackup reads it. Each of these refusals returns with the screen
// still open, so another folder can be picked.
void frestore::restore() {
    const QString folder = folderPath(m_box->text());
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        stop(u"ไม่มีไดร์ฟ หรือ โฟลเดอร์ตามที่เลือก กรุณาเลือก ไดร์ฟ:โฟลเดอร์ใหม่"_s, u"ไม่มีไดร์ฟ หรือ โฟลเดอร์ตามที่เลือก"_s);
        return;
    }
    if (holdsDataFolder(folder)) {
        stop(u"ชื่อไดร์ฟ:โฟลเดอร์ เก็บข้อมูลกับเก็บโปรแกรมเป็นตัวเดียวกัน"_s, u"ตำแหน่งไดร์ฟ:โฟลเดอร์ตัวเดียวกัน"_s);
        return;
    }
    if (!holdsBackup(folder)) {
        if (!fileIn(folder, u"dbf7.Vmk"_s).isEmpty())
            stop(u"เวอร์ชั่นข้อมูล ต่ำกว่า เวอร์ชั่น 6.03 ไม่สามารถปรับเวอร์ชั่นได้ (ไม่ Support แล้ว)"_s, kFault);
        else
            stop(u"ไดร์ฟ:โฟล์เดอร์ ที่เลือกไม่มีข้อมูลสำรองของOrdavia"_s, u"ไม่มีข้อมูลสำรอง"_s);
        return;
    }
    Backup backup;
    try {
        backup = findBackup(folder);
    } catch (const StoreError& e) {
        report(e);
        return;
    }
    // Cancel simply returns to the screen: restoreBackup has not run, so there is no closed data
    // to open again.
    if (!ok(u"เลือก Ok ใช้ข้อมูลสำรอง เลือก Cancel ใช้ข้อมูลเดิม "_s, u"ใช้ข้อมูลอะไร"_s)) return;

    const VersionRow* row = versionRow(backup.version);
    bool restored = false;
    bool faulted = false;
    // A null row leaves both flags false, so finish closes the screen as Rejected but still
    // remembers the folder; Cancel at the conversion question ends the same way. The version is
    // compared in whole hundredths: 6.11 counts as 611 and is past 610.
    if (!row) {
        if (hundredths(backup.version) > 610)
            stop(u"เวอร์ชั่นข้อมูล สูงกว่า เวอร์ชั่นโปรแกรม ไม่สามารถเรียกใช้ข้อมูลสำรองได้"_s, kFault);
    } else if (!row->asks || ok(u"        ข้อมูลที่เรียกสำรอง เป็นข้อมูลจากโปรแกรมเวอร์ชั่น "_s + row->named +
                                    u" กด Ok เพื่อปรับข้อมูลให้ใช้ได้กับเวอร์ชั่นนี้ กด Cancel ยกเลิก"_s,
                                u"ปรับข้อมูล"_s)) {
        // The restore is all or nothing, so Retry (offered after a full
        // disk) runs the whole of it again once space has been freed.
        for (;;) {
            // Carried out of the inner block so that the WaitShown object is gone before retried
            // puts up a message.
            std::optional<StoreError> failure;
            {
                WaitShown wait(m_wait);
                try {
                    // An earlier round of the loop may have left the data closed, so it is opened
                    // again only when the session has none.
                    if (!session().data) opendata();
                    restoreBackup(backup);
                    restored = true;
                } catch (const StoreError& e) {
                    failure = e;
                }
            }
            // A Damaged failure never loops, because retried answers false for it: reading the
            // same backup again would find the same fault.
            if (!failure || !retried(*failure)) {
                faulted = failure.has_value();
                break;
            }
        }
        if (restored) m_result = row->result;
    }
    finish(restored, !faulted);
}

// The order is fixed: the data must be open before rememberFolder can write the folder into it,
// and after a restore that means into the restored data. The success message waits until both
// steps are done and the screen is hidden.
void frestore::finish(bool restored, bool remember) {
    // The data is shared again whatever happened. The folder is remembered
    // unless the restore failed: then the live file stays exactly as it was.
    runAction([] { runStep([] { opendata(); }); });
    const QString shown = m_box->text();
    if (remember) runAction([&shown] { runStep([&shown] { rememberFolder(shown); }); });
    if (restored) {
        hide();
        platform().message(
            Message{u"เรียกใช้ข้อมูลสำรองถูกต้อง"_s, u"เรียกใช้ข้อมูลสำรองถูกต้อง"_s, Icon::Warning, Buttons::Ok, 1});
    }
    closeScreen(restored ? Accepted : Rejected);
}

}  // namespace ordavia::admin
