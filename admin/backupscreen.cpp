/*
 * Lets the user choose a target folder, checks it, and copies the open data there. The choice
 * fills a read-only box, and whatever acts on the box reads it back through folderPath. For a new
 * folder the screen switches between two states, choosing and naming a subfolder, and leaving the
 * name box is what creates the subfolder. The backup itself runs as steps in a fixed order: copy,
 * reopen the data, remember the folder.
 */
#include "admin/backupscreen.h"

#include <QButtonGroup>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "admin/backup.h"
#include "shell/basecontrols.h"
#include "shell/errhnd.h"
#include "shell/hooks.h"
#include "shell/pictures.h"
#include "shell/platform.h"
#include "shell/startup.h"
#include "store/backupcopy.h"
#include "store/datafolder.h"
#include "store/session.h"
#include "store/storeerror.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::admin {

namespace {

const QString kNoFolder = u"ไม่มีไดร์ฟ หรือ โฟลเดอร์ตามที่เลือก กรุณาเลือก ไดร์ฟ:โฟลเดอร์ใหม่"_s;
const QString kNoFolderTitle = u"ไม่มีไดร์ฟ หรือ โฟลเดอร์ตามที่เลือก"_s;
// The same length at which rememberFolder cuts its text.
constexpr int kBoxWidth = 100;
constexpr int kSubfolderWidth = 25;

Answer ask(const QString& text, const QString& title, Icon icon, Buttons buttons = Buttons::Ok) {
    return platform().message(Message{text, title, icon, buttons, 1});
}

// The root the creation question names, and the rest: a drive ("D:") and
// what follows its separator, or, where paths have no drive, the root "/"
// and the path after it.
std::pair<QString, QString> rootAndRest(const QString& shown) {
    // "D:\kv\may" gives "D:" and "kv\may", mid(3) skipping the separator; "/srv/may" gives "/" and
    // "srv/may".
    if (shown.size() >= 2 && shown[1] == u':') return {shown.left(2), shown.mid(3)};
    return {shown.left(1), shown.mid(1)};
}

// A name that would leave the folder it is made in, or name no new folder.
bool badSubfolderName(const QString& name) {
    return name == u"."_s || name == u".."_s || name.contains(u'/') || name.contains(u'\\');
}

}  // namespace

fbackup::fbackup(QWidget* parent) : Screen(parent) {
    setWindowTitle(QString());
    // Taken before anything can open the folder picker, which changes the process's working
    // folder; the destructor puts it back.
    m_workingFolder = QDir::currentPath();
    auto* layout = new QGridLayout(this);
    auto* heading = new lbtitle(u"สำรองข้อมูล"_s, this);
    heading->setAlignment(Qt::AlignCenter);
    layout->addWidget(heading, 0, 0, 1, 4);
    layout->addWidget(new lbitem(u"การสร้าง ไดร์ฟ:โฟลเดอร์ สำรองข้อมูล"_s, this), 1, 0, 1, 4);

    m_autoChoice = new QRadioButton(u"อัตโนมัติ"_s, this);
    m_autoChoice->setObjectName(u"auto"_s);
    m_lastChoice = new QRadioButton(u"ล่าสุด"_s, this);
    m_lastChoice->setObjectName(u"last"_s);
    m_newChoice = new QRadioButton(u"สร้างใหม่"_s, this);
    m_newChoice->setObjectName(u"new"_s);
    auto* group = new QButtonGroup(this);
    auto* choices = new QHBoxLayout;
    for (QRadioButton* r : {m_autoChoice, m_lastChoice, m_newChoice}) {
        group->addButton(r);
        choices->addWidget(r);
    }
    layout->addLayout(choices, 2, 0, 1, 4);

    m_box = new QLineEdit(this);
    m_box->setObjectName(u"folder"_s);
    m_box->setReadOnly(true);
    m_box->setMaxLength(kBoxWidth);
    m_box->setMinimumWidth(560);
    layout->addWidget(m_box, 3, 0, 1, 4);

    m_pick = makeButton(u"เลือกไดร์ฟ:โฟลเดอร์ F4"_s, Qt::Key_F4);
    m_pick->setObjectName(u"pick"_s);
    m_makeSub = makeButton(u"สร้างโฟลเดอร์ย่อย F5"_s, Qt::Key_F5);
    m_makeSub->setObjectName(u"makesub"_s);
    m_subfolder = new QLineEdit(this);
    m_subfolder->setObjectName(u"subfolder"_s);
    m_subfolder->setMaxLength(kSubfolderWidth);
    m_subfolder->setToolTip(u"สร้างโฟลเดอร์ย่อยต่อท้าย"_s);
    m_subfolder->setEnabled(false);
    // The name box has no confirming button: the filter watches for the focus leaving it, and that
    // ends the naming.
    m_subfolder->installEventFilter(this);
    layout->addWidget(m_pick, 4, 0);
    layout->addWidget(m_makeSub, 4, 1);
    layout->addWidget(m_subfolder, 4, 2, 1, 2);

    m_wait = new lbitem(u"โปรดรอสักครู่ กำลังจัดกระทำกับข้อมูล"_s, this);
    m_wait->setVisible(false);
    layout->addWidget(m_wait, 5, 0, 1, 4);

    m_ok = makeButton(u"ตกลง บันทึก/จบ F12"_s, Qt::Key_F12);
    m_ok->setObjectName(u"ok"_s);
    m_cancel = makeButton(u"ยกเลิก Esc"_s, Qt::Key_Escape);
    m_cancel->setObjectName(u"cancel"_s);
    auto* help = makeButton(QString());
    help->setObjectName(u"help"_s);
    setPicture(help, u"cd33.bmp"_s, u"?"_s);
    help->setToolTip(u"วิธีใช้"_s);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(m_ok);
    row->addWidget(m_cancel);
    row->addWidget(help);
    layout->addLayout(row, 6, 0, 1, 4);

    // Opening: today's automatic folder, and the remembered one when it exists.
    m_auto = autoBackupFolder(platform().now().date());
    // m_remembered stays empty when the folder is gone or the read fails, and the empty string
    // then disables the choice of the last folder.
    runAction([this] { m_remembered = rememberedFolder(); });
    m_autoChoice->setToolTip(shownFolder(m_auto));
    m_lastChoice->setToolTip(m_remembered.isEmpty() ? QString() : shownFolder(m_remembered));
    m_lastChoice->setEnabled(!m_remembered.isEmpty());
    m_autoChoice->setChecked(true);
    // setChecked does not emit clicked, so the box and the buttons are set by a direct call.
    choose(Choice::Auto);

    connect(m_autoChoice, &QRadioButton::clicked, this, [this] { choose(Choice::Auto); });
    connect(m_lastChoice, &QRadioButton::clicked, this, [this] { choose(Choice::Last); });
    connect(m_newChoice, &QRadioButton::clicked, this, [this] { choose(Choice::New); });
    connect(m_pick, &QPushButton::clicked, this, [this] { pickFolder(); });
    connect(m_makeSub, &QPushButton::clicked, this, [this] { openSubfolder(); });
    connect(m_ok, &QPushButton::clicked, this, [this] { backUp(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { closeScreen(Rejected); });
    connect(help, &QPushButton::clicked, this, [] { hw(u"57 หรือ 2-22"_s, u"สำรองข้อมูล"_s); });
}

// Runs on every way out of the screen, because launch keeps the screen as a local object.
fbackup::~fbackup() { QDir::setCurrent(m_workingFolder); }

void fbackup::launch() {
    fbackup screen(screenParent());
    screen.run();
}

QString fbackup::box() const { return m_box->text(); }

void fbackup::closeRequested() { closeScreen(Rejected); }

// The box holds the displayed form while the members hold paths. Readers must convert the text
// with folderPath before comparing it with m_auto.
void fbackup::setBox(const QString& path) { m_box->setText(path.isEmpty() ? QString() : shownFolder(path)); }

// Stores the choice first, because naming(false) at the end reads m_choice to decide whether the
// pick and subfolder buttons are available. A new folder starts from an empty box, which backUp
// refuses until a folder has been picked.
void fbackup::choose(Choice c) {
    m_choice = c;
    switch (c) {
        case Choice::Auto:
            setBox(m_auto);
            break;
        case Choice::Last:
            setBox(m_remembered);
            break;
        case Choice::New:
            m_box->clear();
            break;
    }
    naming(false);
}

// Switches between choosing (off) and typing a subfolder name (on). While a name is typed, OK is
// disabled, so no backup can start on a folder about to change. m_naming is set before the
// widgets, since disabling the focused name box sends it a FocusOut that eventFilter must by then
// ignore.
void fbackup::naming(bool on) {
    m_naming = on;
    const bool fresh = m_choice == Choice::New;
    m_pick->setEnabled(fresh && !on);
    m_makeSub->setEnabled(fresh && !on);
    m_ok->setEnabled(!on);
    m_box->setEnabled(!on);
    m_subfolder->setEnabled(on);
}

void fbackup::noFolder() { ask(kNoFolder, kNoFolderTitle, Icon::Stop); }

void fbackup::pickFolder() {
    const QString picked = pickBackupFolder(m_box->text());
    // A cancelled picker puts the automatic folder in the box, not the text that stood there
    // before. The box can therefore name a folder not yet made even under the choice of a new one,
    // which is why the checks below make an exception for m_auto.
    setBox(picked.isEmpty() ? m_auto : picked);
}

void fbackup::openSubfolder() {
    const QString path = folderPath(m_box->text());
    // The automatic folder is accepted before it exists, because leaveSubfolder makes it when
    // needed.
    if ((path.isEmpty() || !QFileInfo(path).isDir()) && path != m_auto) {
        noFolder();
        return;
    }
    naming(true);
    // The box must hold the focus, or no FocusOut would come to end the naming.
    m_subfolder->setFocus(Qt::OtherFocusReason);
}

bool fbackup::eventFilter(QObject* watched, QEvent* event) {
    // m_naming limits this to a box that is really in use. The event still goes on to the base
    // class, so the filter only listens.
    if (watched == m_subfolder && event->type() == QEvent::FocusOut && m_naming) leaveSubfolder();
    return Screen::eventFilter(watched, event);
}

// Makes the typed subfolder when the focus leaves the name box. An empty name makes nothing and
// simply ends the naming. Each return inside the action leaves only the lambda, so after a refusal
// or a Cancel the lines at the end still clear the name and enable the buttons again.
void fbackup::leaveSubfolder() {
    m_naming = false;  // leaving by a message box counts once
    const QString name = m_subfolder->text().trimmed();
    const QString path = folderPath(m_box->text());
    if (!name.isEmpty()) {
        runAction([&] {
            if (!QFileInfo(path).isDir()) {
                if (path != m_auto) {
                    noFolder();
                    return;
                }
                // The parent has to exist before a subfolder can be made in it. This happens
                // before the name is checked, so the automatic folder stays even if the subfolder
                // is then refused.
                runStep([&] { makeFolder(path); });
            }
            if (badSubfolderName(name)) {
                ask(u"ชื่อโฟลเดอร์ย่อยต้องไม่มีเครื่องหมาย / หรือ \\ และต้องไม่ใช่ . หรือ .."_s, u"ชื่อไม่ถูกต้อง"_s, Icon::Stop);
                return;
            }
            const QString shownNew = QDir::toNativeSeparators(path + name);
            // At most 99 characters pass, so that with the closing slash added below the path has
            // no more than 100, the limit of the box.
            if (shownNew.size() >= kBoxWidth) {
                ask(u"ชื่อไดร์ฟและโฟลเดอร์ยาวเกินไปไม่สามารถสร้างได้"_s, u"ชื่อไม่ถูกต้อง"_s, Icon::Stop);
                return;
            }
            const auto [root, rest] = rootAndRest(shownNew);
            if (ask(u"ต้องการสร้างโฟล์เดอร์สำรองข้อมูลที่ ไดรฟ์ "_s + root + u" โฟล์เดอร์ "_s + rest, u"สร้างโฟล์เดอร์สำรองข้อมูล"_s,
                    Icon::Question, Buttons::OkCancel) != Answer::Ok)
                return;
            const QString made = path + name + u'/';
            // An existing folder is reported as an error, so a name already in use is not silently
            // taken for a new folder.
            runStep([&] {
                if (QFileInfo::exists(made))
                    throw StoreError(StoreError::FolderExists,
                                     u"มีโฟลเดอร์ %1 อยู่แล้ว"_s.arg(QDir::toNativeSeparators(made)));
                makeFolder(made);
            });
            setBox(made);
        });
    }
    m_subfolder->setText(QString(kSubfolderWidth, u' '));
    m_subfolder->clear();
    naming(false);
}

// Checks the folder from the cheapest test to the question about overwriting, then copies. The
// automatic choice skips these checks and goes straight to m_auto.
void fbackup::backUp() {
    const QString shown = m_box->text().trimmed();
    const QString path = folderPath(shown);
    if (m_choice != Choice::Auto) {
        // Turns away a bare root: "D:\" is three characters long, and "/" is caught by its path.
        if (shown.size() == 3 || path == u"/"_s) {
            ask(u"กรุณาสร้างโฟล์เดอร์ย่อย เพื่อจัดเก็บข้อมูลสำรองให้เป็นระบบ"_s, u"กรุณาสร้างโฟลเดอร์ย่อย"_s, Icon::Warning);
            return;
        }
        if (path.isEmpty() || (!QFileInfo(path).isDir() && path != m_auto)) {
            noFolder();
            return;
        }
        // With the data in "/srv/kv/data/", both that folder and "/srv/kv/" are refused as
        // targets.
        if (holdsDataFolder(path)) {
            ask(u"ชื่อไดร์ฟ:โฟลเดอร์ เก็บข้อมูลกับเก็บโปรแกรมเป็นตัวเดียวกัน สำรองข้อมูลไม่ได้"_s, u"ชื่อไดร์ฟ:โฟลเดอร์ตัวเดียวกัน"_s,
                Icon::Stop);
            return;
        }
        if (holdsBackup(path) &&
            ask(u"        ชื่อไดร์ฟ:โฟลเดอร์ ที่กำหนด มีข้อมูลตารางสอนแล้ว เลือก Ok สำรองข้อมูลใหม่ทับข้อมูลเดิม เลือก Cancel ยกเลิกการสำรองข้อมูล"_s,
                u"ไดร์ฟ:โฟลเดอร์ ที่กำหนด มีข้อมูลตารางสอนแล้ว"_s, Icon::Question, Buttons::OkCancel) != Answer::Ok)
            return;
    }
    const QString target = m_choice == Choice::Auto ? m_auto : path;
    // The order matters: rememberFolder writes into the address table, so the data must have been
    // opened again after the copy. The folder is remembered last, and so only once the copy has
    // succeeded.
    const bool done = runAction([&] {
        runStep([&] {
            // Lives only inside this step, so the wait text and cursor are gone before the data is
            // reopened.
            WaitShown wait(m_wait);
            Session& s = session();
            // The copy takes both the open database and the hold on its folder, so both are
            // checked before they are dereferenced.
            if (!s.data || !s.hold) throw StoreError(StoreError::DatabaseNotOpen, u"ยังไม่ได้เปิดข้อมูล"_s);
            backupCopy(*s.data, *s.hold, target);
        });
        runStep([] { opendata(); });
        runStep([&] { rememberFolder(shownFolder(target)); });
    });
    if (!done) {
        closeScreen(Rejected);
        return;
    }
    // Hidden first, so that the closing message stands without the screen behind it.
    hide();
    ask(u"การสำรองข้อมูลถูกต้อง"_s, u"การสำรองข้อมูลถูกต้อง"_s, Icon::Warning);
    closeScreen(Accepted);
}

}  // namespace ordavia::admin
