/*
 * Asks how this computer is to work and writes the answer to the local settings row: as the server
 * with its own data folder, or as a workstation with a server's name and path. The radio buttons
 * swap two panels, and confirm() hands the values to the matching store function, which checks
 * them before storeMode() writes. A refusal comes back as a return value that confirm() turns into
 * a message. The screen closes on a stored mode or on cancelling, so a refused or abandoned
 * attempt can be corrected in place.
 */
#include "shell/firstrunscreen.h"

#include <QButtonGroup>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "shell/errhnd.h"
#include "shell/hooks.h"
#include "shell/pictures.h"
#include "shell/platform.h"
#include "shell/startup.h"
#include "shell/thaihelpscreen.h"
#include "store/database.h"
#include "store/rowupdate.h"
#include "store/session.h"
#include "store/table.h"
#include "store/text.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia {

namespace {

// Writes the four fields in one update, so the type goes in together with the name and path that
// belong to it. Type 1 is the server, whose com_name is this computer; type 2 is a workstation,
// whose com_name is the server it uses. login_from is this computer in both.
void storeMode(Table& mysystem, int type, const QString& server, const QString& path, const QString& computer) {
    updateRow(mysystem,
              {{u"type_com"_s, type}, {u"com_name"_s, server}, {u"run_name"_s, path}, {u"login_from"_s, computer}});
}

// Paths compare as the file system compares them.
QString comparable(const QString& path) { return onWindows() ? path.toUpper() : path; }

QLabel* line(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setWordWrap(true);
    return l;
}

const QString kNote1 = u"หากทำงานโปรแกรมเครื่องเดียว ไม่ต้อง Share Folder ก็ได้ แต่หากทำงานหลายเครื่องพร้อมกัน "_s;
const QString kNote2 = u"เครื่องแม่ ต้อง Share Folder โปรแกรมแบบอ่านได้และเขียนได้  เพื่อ Share ข้อมูลให้เครื่องอื่นๆ"_s;
const QString kNote3 = u"สำหรับเครื่องลูก ไม่ต้อง Share Folder โปรแกรม (เพราะดึงข้อมูลจากเครื่องแม่มาใช้ แล้วส่งกลับ)"_s;

}  // namespace

bool storeServerMode(Table& mysystem, const QString& programFolder, const QString& computer) {
    const QString data = serverDataFolder(programFolder);
    // The limit comes from the table definition. At a width of 50, a path of 50 characters is
    // stored and one of 51 is refused before anything is written.
    if (data.size() > mysystem.def().field(u"run_name"_s).width) return false;
    storeMode(mysystem, 1, computer, data, computer);
    return true;
}

// Checks what was typed and writes only when both tests pass, so any answer but Stored leaves the
// row as it was.
WorkstationChoice storeWorkstationMode(Table& mysystem, const QString& server, const QString& dataPath,
                                       const QString& programFolder, const QString& computer) {
    // Typed values are brought to one form before they are compared or stored: " shop1 " becomes
    // "SHOP1". The path is put in upper case on Windows only, since elsewhere case can tell two
    // folders apart.
    const QString typedServer = alltrim(server).toUpper();
    const QString typedPath = comparable(alltrim(dataPath));
    // Name and path must both match this computer's own to be refused here; a match on just one of
    // them goes on to the search.
    if (typedServer.startsWith(computer.toUpper()) && typedPath.startsWith(comparable(serverDataFolder(programFolder))))
        return WorkstationChoice::SameComputer;
    // The search result is only tested for being empty. What gets stored is the typed path, not
    // the folder found.
    if (findServerData(typedServer, typedPath).isEmpty()) return WorkstationChoice::NotReached;
    storeMode(mysystem, 2, typedServer, typedPath, computer);
    return WorkstationChoice::Stored;
}

FirstRunScreen::FirstRunScreen(QWidget* parent) : Screen(parent) {
    setWindowTitle(u"กำหนดวิธีการทำงาน"_s);
    const Session& s = session();
    Table mysystem(*s.local, u"mysystem"_s);
    const QString computer = platform().computerName();
    const QSize screen = platform().screenSize();
    const QString program = shownFolder(s.programFolder);
    // The same call storeServerMode() makes, so the folder the user writes down for the
    // workstations is the one that is stored.
    const QString dataFolder = serverDataFolder(s.programFolder);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(line(u"ข้อมูลของคอมพิวเตอร์เครื่องนี้"_s, this));
    layout->addWidget(
        line(u"ขนาดจอภาพเครื่องนี้ : "_s + QString::number(screen.width()) + u" by "_s + QString::number(screen.height()),
             this));

    auto* group = new QButtonGroup(this);
    layout->addWidget(line(u"ใช้เครื่องคอมพิวเตอร์นี้"_s, this));
    m_server = new QRadioButton(
        u"เป็นเครื่องแม่ (Server) ในระบบเครือข่าย Lan (ทำงานหลายเครื่องพร้อมกัน) หรือ ทำงานเครื่องนี้เครื่องเดียว (Stand Alone)"_s, this);
    m_workstation = new QRadioButton(u"เป็นเครื่องลูก (Workstation) ในระบบเครือข่าย Lan (ทำงานหลายเครื่องพร้อมกัน)"_s, this);
    group->addButton(m_server);
    group->addButton(m_workstation);
    // Checked before toggled is connected, so choose() does not run for it; the end of the
    // constructor hides the workstation panel and sets the focus itself.
    m_server->setChecked(true);
    layout->addWidget(m_server);
    layout->addWidget(m_workstation);

    m_serverPanel = new QFrame(this);
    auto* sp = new QVBoxLayout(m_serverPanel);
    sp->addWidget(line(u"โปรแกรมทำงานเครื่องนี้หรือ : "_s + program, m_serverPanel));
    sp->addWidget(line(u"ข้อมูลจัดเก็บที่ : "_s + dataFolder, m_serverPanel));
    // This text tells the user to note the two lines below it, so the computer name and the data
    // folder must stay directly under it, although the folder is already shown above.
    sp->addWidget(
        line(u"กรุณา จดบันทึก Computer Name และ ข้อมูลจัดเก็บที่ (ข้อความข้างล่าง 2 บรรทัด) เพื่อนำไปกำหนดกับเครื่องลูก (Workstation)"_s,
             m_serverPanel));
    sp->addWidget(line(u"Computer Name : "_s + computer, m_serverPanel));
    sp->addWidget(line(u"ข้อมูลจัดเก็บที่ : "_s + dataFolder, m_serverPanel));
    auto* guide = new QPushButton(u"การตั้งระบบทำงาน/เครื่องเดียว/เครือข่าย Lan"_s, m_serverPanel);
    // Keeps Enter from pressing the guide button while the focus is elsewhere.
    guide->setAutoDefault(false);
    guide->setToolTip(u"หัวข้อ การตั้งระบบการทำงาน"_s);
    connect(guide, &QPushButton::clicked, this, [] { hw4(); });
    sp->addWidget(guide);
    for (const QString& note : {kNote1, kNote2, kNote3}) sp->addWidget(line(note, m_serverPanel));
    layout->addWidget(m_serverPanel);

    m_workstationPanel = new QFrame(this);
    auto* wp = new QGridLayout(m_workstationPanel);
    wp->addWidget(line(u"โปรแกรมทำงานเครื่องนี้หรือ : "_s + program, m_workstationPanel), 0, 0, 1, 2);
    wp->addWidget(line(u"Computer Name เครื่องนี้ : "_s + computer, m_workstationPanel), 1, 0, 1, 2);
    wp->addWidget(line(u"กรุณา ระบุ Computer Name และ ข้อมูลจัดเก็บที่ (ตามที่จดบันทึกมาจากเครื่องแม่)"_s, m_workstationPanel), 2, 0,
                  1, 2);
    // Both boxes start from the settings row, in the same form storeWorkstationMode() gives to
    // typed values.
    m_serverName = new QLineEdit(alltrim(mysystem.text(u"com_name"_s)).toUpper(), m_workstationPanel);
    m_serverName->setMaxLength(50);
    m_dataPath = new QLineEdit(comparable(alltrim(mysystem.text(u"run_name"_s))), m_workstationPanel);
    // storeWorkstationMode() has no length check like the one in storeServerMode(); for a typed
    // path this limit does that work.
    m_dataPath->setMaxLength(50);
    wp->addWidget(line(u"Computer Name ของเครื่องแม่ (Server) : "_s, m_workstationPanel), 3, 0);
    wp->addWidget(m_serverName, 3, 1);
    wp->addWidget(line(u"ข้อมูลจัดเก็บที่ : "_s, m_workstationPanel), 4, 0);
    wp->addWidget(m_dataPath, 4, 1);
    layout->addWidget(m_workstationPanel);

    auto* buttons = new QHBoxLayout;
    m_ok = makeButton(u"ตกลง F12"_s, Qt::Key_F12);
    auto* cancel = makeButton(u"ยกเลิก Esc"_s, Qt::Key_Escape);
    auto* help = makeButton(QString());
    setPicture(help, u"cd33.bmp"_s, u"?"_s);
    help->setToolTip(u"วิธีใช้"_s);
    auto* thai = makeButton(QString());
    setPicture(thai, u"thai.jpg"_s, u"ไทย"_s);
    thai->setToolTip(u"กรณี แบบอักษรไม่เป็นภาษาไทย"_s);
    for (QPushButton* b : {m_ok, cancel, help, thai}) buttons->addWidget(b);
    layout->addLayout(buttons);

    // One connection covers both directions: the buttons share an exclusive group, so choosing the
    // workstation unchecks the server button and toggles it too.
    connect(m_server, &QRadioButton::toggled, this, [this] { choose(); });
    connect(m_ok, &QPushButton::clicked, this, [this] { confirm(); });
    connect(cancel, &QPushButton::clicked, this, [this] { done(Rejected); });
    connect(help, &QPushButton::clicked, this, [] { hw(u"19 หรือ 1-12"_s, u"การตั้งระบบการทำงาน"_s); });
    connect(thai, &QPushButton::clicked, this, [] { ThaiHelpScreen::tip(); });
    m_workstationPanel->hide();
    m_ok->setFocus();
}

// The result of run() is dropped, so a caller learns what was chosen only from the settings row.
void FirstRunScreen::ask() {
    FirstRunScreen screen;
    screen.run();
}

// Only shows and hides the panels: text typed in the workstation boxes is still there after
// switching away and back.
void FirstRunScreen::choose() {
    const bool server = m_server->isChecked();
    m_serverPanel->setVisible(server);
    m_workstationPanel->setVisible(!server);
    if (server)
        m_ok->setFocus();
    else
        m_serverName->setFocus();
}

void FirstRunScreen::confirm() {
    const Session& s = session();
    const QString computer = platform().computerName();
    if (m_server->isChecked()) {
        bool stored = false;
        // Retry runs the whole lambda again, opening the table afresh. When the action is
        // abandoned the screen stays open without a further message, as the error handler has
        // dealt with the failure.
        if (!runAction([&] {
                Table mysystem(*s.local, u"mysystem"_s);
                stored = storeServerMode(mysystem, s.programFolder, computer);
            }))
            return;
        if (stored)
            done(Accepted);
        else
            msg(u"ข้อมูลจัดเก็บที่ ยาวเกิน 50 ตัวอักษร กรุณาย้ายโฟลเดอร์โปรแกรมไปไว้ในโฟลเดอร์ที่ชื่อสั้นกว่านี้"_s, u"ค่าไม่ถูกต้อง"_s,
                Icon::Stop);
        return;
    }
    // The starting value is never shown: an abandoned action returns before the switch, and a
    // finished one has assigned the real answer.
    WorkstationChoice choice = WorkstationChoice::NotReached;
    if (!runAction([&] {
            Table mysystem(*s.local, u"mysystem"_s);
            choice =
                storeWorkstationMode(mysystem, m_serverName->text(), m_dataPath->text(), s.programFolder, computer);
        }))
        return;
    switch (choice) {
        case WorkstationChoice::Stored:
            done(Accepted);
            return;
        // Both refusals leave the screen open with the typed values in place, ready to be
        // corrected.
        case WorkstationChoice::SameComputer:
            msg(u"Computer Name ของเครื่องแม่ (Server) และ ข้อมูลจัดเก็บที่ ไม่ถูกต้อง กรุณากำหนดใหม่"_s, u"ค่าไม่ถูกต้อง"_s, Icon::Stop);
            return;
        case WorkstationChoice::NotReached:
            msg(u"การเชื่อมต่อไม่สำเร็จ กรุณากำหนดค่าใหม่ หรือตรวจสอบระบบเครือข่าย (Lan) หรือตรวจสอบการ Sharing"_s,
                u"การเชื่อมต่อไม่สำเร็จ"_s, Icon::Stop);
            return;
    }
}

}  // namespace ordavia
