/*
 * Lets a supervisor edit the users: a list of logins, a panel with the pointed user's data, and
 * pages of check boxes for the menu rights. Pointing at a row moves the login table to that
 * record, rereads it and loads the panel and boxes from it, so the table's current row is the
 * state that loading and saving share. Edits stay in the widgets until save() gathers them into
 * one UserEdit. After a save or an addition the list is read again and a row is pointed at anew.
 * Two flags keep the screen's own changes from looking like the user's: m_loading while widgets
 * are filled, m_acting while one of its questions or messages is open.
 */
#include "users/usersrightsscreen.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QShortcut>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>
#include <utility>

#include "shell/basecontrols.h"
#include "shell/errhnd.h"
#include "shell/hooks.h"
#include "shell/pictures.h"
#include "shell/platform.h"
#include "store/login.h"
#include "store/session.h"
#include "store/table.h"
#include "store/text.h"
#include "store/usersstore.h"
#include "users/passwordbox.h"
#include "users/usergrid.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::users {

namespace {

// The caption of right n stands at index n - 1, so the order of this list is what ties a text to
// its right number. Moving a line would put a caption beside another right's box while the stored
// rights stay as they were.
const char16_t* const kCaptions[kRightsCount] = {
    u"แสดง ผู้ใช้งานและระบบการทำงาน Alt+F1",        // 1
    u"กำหนด ชื่อ-รหัสผ่าน-สิทธิการใช้",                 // 2
    u"เปลี่ยน ชื่อ-รหัสผ่าน",                          // 3
    u"กำหนด เครื่องพิมพ์",                           // 4
    u"กำหนด เงื่อนไข",                             // 5
    u"กำหนด ภาคเรียน/ปีการศึกษา/เวลา/คาบ",          // 6
    u"กำหนด ครู Alt+F2",                          // 7
    u"กำหนด นักเรียน Alt+F3",                      // 8
    u"กำหนด ห้องเรียน Alt+F5",                     // 9
    u"กำหนด รหัสวิชา Alt+F6",                      // 10
    u"กำหนด ตราโรงเรียน Alt+F7",                  // 11
    u"กำหนด ภาพพื้นจอภาพ Alt+F8",                  // 12
    u"กระชับข้อมูล/เรียงลำดับใหม่",                    // 13
    u"สำรองข้อมูล Alt+F9",                         // 14
    u"เรียกใช้ข้อมูลสำรอง",                          // 15
    u"เริ่มต้นโปรแกรมภาคเรียนใหม่",                   // 16
    u"เริ่มต้นโปรแกรมใหม่",                          // 17
    u"จบการทำงาน Alt+F4",                        // 18
    u"กำหนด พักเที่ยง Alt+F11",                     // 19
    u"Wizards กำหนดคาบ Alt+F12",                 // 20
    u"Lock คาบครู (ทีละคน) ^F2",                   // 21
    u"Lock คาบครู (พร้อมกันหลายคน) ^F3",            // 22
    u"Lock คาบนักเรียน (ทีละชั้น) ^F4",               // 23
    u"Lock คาบนักเรียน (พร้อมกันหลายชั้น) ^F5",        // 24
    u"Lock คาบห้องเรียน (ทีละห้องเรียน) ^F6",         // 25
    u"Lock คาบห้องเรียน (พร้อมกันหลายห้องเรียน) ^F7",  // 26
    u"Lock คาบครูกับนักเรียน ^F8",                   // 27
    u"Lock คาบครูกับห้องเรียน ^F9",                  // 28
    u"Lock คาบนักเรียนกับห้องเรียน ^F10",             // 29
    u"จัดตารางสอน ^F12",                          // 30
    u"แสดง การกำหนดเงื่อนไข Alt+A",                // 31
    u"แสดง ภาคเรียน/ปีการศึกษา/เวลา/คาบ Alt+B",     // 32
    u"แสดง ครู",                                  // 33
    u"แสดง นักเรียน",                              // 34
    u"แสดง ห้องเรียน",                             // 35
    u"แสดง รหัสวิชา",                              // 36
    u"แสดง/ตรวจสอบ ตารางสอนครู Alt+C",            // 37
    u"แสดง/ตรวจสอบ ตารางเรียนนักเรียน Alt+D",       // 38
    u"แสดง/ตรวจสอบ ตารางการใช้ห้องเรียน Alt+E",     // 39
    u"ตรวจสอบการซ้ำซ้อนครู",                        // 40
    u"ตรวจสอบการซ้ำซ้อนนักเรียน",                    // 41
    u"ตรวจสอบการซ้ำซ้อนห้องเรียน",                   // 42
    u"พิมพ์ภาคเรียนที่/ปีการศึกษา/เวลา/คาบ Alt+F",      // 43
    u"พิมพ์รหัส ชื่อ-สกุล ครู-อาจารย์",                  // 44
    u"พิมพ์รายชื่อนักเรียน",                           // 45
    u"พิมพ์รายชื่อห้องเรียน",                          // 46
    u"พิมพ์รายชื่อรหัสวิชา",                           // 47
    u"พิมพ์ตารางสอนครู (ทีละคน) Alt+G",              // 48
    u"พิมพ์ตารางสอนครู (ทีละคน) แนบทำผลงาน",         // 49
    u"พิมพ์ตารางเรียนนักรียน (ทีละชั้น) Alt+H",          // 50
    u"พิมพ์ตารางการใช้ห้องเรียน (ทีละห้อง) Alt+I",      // 51
    u"พิมพ์ตารางสอนครูรวม Alt+J",                   // 52
    u"พิมพ์ตารางเรียนนักเรียนรวม Alt+K",              // 53
    u"พิมพ์ตารางการใช้ห้องเรียนรวม Alt+L",            // 54
    u"พิมพ์ตารางสอนครู (ขนาดเล็ก) Alt+M",            // 55
    u"พิมพ์ตารางเรียนนักเรียน (ขนาดเล็ก) Alt+N",       // 56
    u"พิมพ์ตารางการใช้ห้องเรียน (ขนาดเล็ก) Alt+O",     // 57
    u"ครู Alt+P",                                 // 58
    u"นักเรียน Alt+Q",                             // 59
    u"ห้องเรียน Alt+R",                            // 60
    u"ครู แบบที่ 1 Alt+S",                          // 61
    u"ครู แบบที่ 2 Alt+T",                          // 62
    u"ครู แบบที่ 3 Alt+U",                          // 63
    u"นักเรียน แบบที่ 1 Alt+V",                      // 64
    u"นักเรียน แบบที่ 2 Alt+X",                      // 65
    u"ห้องเรียน Alt+Y",                            // 66
    u"รหัสวิชา Alt+Z",                             // 67
    u"ครู รวมหลายคน",                             // 68
    u"นักเรียน รวมหลายชั้น",                         // 69
    u"ห้องเรียน รวมหลายห้อง",                       // 70
    u"พิมพ์ฟอร์มรายละเอียดวิชาสอน",                   // 71
    u"พิมพ์ฟอร์มวางแผนการจัดตารางสอน",               // 72
    u"วิธีใช้ F1",                                  // 73
    u"แสดง/ไม่แสดง แถบเครื่องมือจัดตารางสอน ^Z",      // 74
    u"เกี่ยวกับOrdavia",                            // 75
};

// The headings of the rights pages and the first index under each.
struct Heading {
    // Both ends are right numbers counted from 1, and both belong to the group: {19, 20} makes two
    // boxes, {30, 30} makes one.
    int first;
    int last;
    const char16_t* text;
};
// Together the two pages run from 1 to 75 without gap or overlap. That matters beyond the layout:
// ticked() and setBoxes() go through m_rights for each number, and a right left out of every
// heading would have no box there.
constexpr Heading kPage1[] = {
    {1, 9, u"จัดการระบบ"},  {10, 18, u"จัดการระบบ (ต่อ)"}, {19, 20, u"Wizards กำหนดคาบ"},
    {21, 29, u"กำหนดคาบ"}, {30, 30, u"จัดตารางสอน"},     {31, 42, u"แสดง/ตรวจสอบ"},
};
constexpr Heading kPage2[] = {
    {43, 47, u"พิมพ์รายงาน"},
    {48, 51, u"พิมพ์ตารางเดี่ยว"},
    {52, 54, u"พิมพ์ตารางรวม"},
    {55, 57, u"พิมพ์ตารางเดี่ยว (ขนาดเล็ก)"},
    {58, 60, u"พิมพ์ตรวจสอบคาบว่าง"},
    {61, 67, u"พิมพ์จำนวนคาบรวม"},
    {68, 70, u"พิมพ์ตาราง กระดาษ A4"},
    {71, 72, u"พิมพ์รายงาน (ต่อ)"},
    {73, 75, u"วิธีใช้"},
};

const QString kSupervisorOnly = u"สำหรับ เจ้าหน้าที่ควบคุมระบบเท่านั้น"_s;
const QString kEveryUser = u"ผู้ใช้โปรแกรมทุกคนต้องเลือกได้"_s;
const QString kAdvice = u"[ อ่านคำแนะนำกด  F4 ]"_s;

constexpr int kRightsColumns = 4;

// Spreads consecutive groups of `sizes` lines over `columns` columns, in
// order, so that the longest column is as short as it can be; answers the
// column of each group.
QVector<int> spreadOverColumns(const QVector<int>& sizes, int columns) {
    const int n = int(sizes.size());
    // best[k][i]: the longest column when the first i groups fill k columns.
    const int none = std::numeric_limits<int>::max();
    // The table has a row for zero columns and an entry for zero groups, which gives the
    // recurrence its start: no groups in no columns has length 0, and everything else begins as
    // unreachable.
    QVector<QVector<int>> best(columns + 1, QVector<int>(n + 1, none));
    // cut[k][i] remembers the choice behind best[k][i]: the last of the k columns takes groups j
    // to i - 1, the k - 1 columns before it take the first j groups.
    QVector<QVector<int>> cut(columns + 1, QVector<int>(n + 1, 0));
    best[0][0] = 0;
    for (int k = 1; k <= columns; ++k)
        for (int i = 0; i <= n; ++i)
            for (int j = 0; j <= i; ++j) {
                // With zero columns just the empty start is reachable, so the first column has to
                // begin at group 0. Skipping the others also keeps the marker value from being
                // taken for a length.
                if (best[k - 1][j] == none) continue;
                int lines = 0;
                for (int g = j; g < i; ++g) lines += sizes[g];
                // With j equal to i the column stays empty and counts 0 lines, so more columns
                // than groups is a valid case. For sizes 3, 2, 2 in two columns the cuts j = 0, 1,
                // 2, 3 give 7, 4, 5, 7, and j = 1 wins with 4.
                const int longest = qMax(best[k - 1][j], lines);
                // The strict comparison keeps the smallest j among equally good cuts, so a tie
                // puts more groups into the later column.
                if (longest < best[k][i]) {
                    best[k][i] = longest;
                    cut[k][i] = j;
                }
            }
    QVector<int> columnOf(n, 0);
    // The cuts are followed backwards from the last column, each one telling where the column
    // before it ends. For sizes 3, 2, 2 the second column takes groups 1 and 2, then the first
    // takes group 0, which answers 0, 1, 1.
    for (int k = columns, i = n; k > 0; --k) {
        const int j = cut[k][i];
        for (int g = j; g < i; ++g) columnOf[g] = k - 1;
        i = j;
    }
    return columnOf;
}

}  // namespace

UsersRightsScreen::UsersRightsScreen(QWidget* parent) : Screen(parent), m_login(area(u"login"_s)) {
    // Noted before the first row is pointed at, since pointing moves the shared login table; the
    // destructor goes back to this record.
    m_startRecno = m_login.recno();
    setWindowTitle(u"กำหนด ชื่อ-รหัสผ่าน-สิทธิการใช้"_s);
    setWindowFlag(Qt::WindowStaysOnTopHint, false);
    setCloseBox(true);
    // The list and the panel side by side above the rights, the buttons
    // below: the whole screen fits a 1024 by 768 desktop.
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);
    layout->addWidget(new lbtitle(u"เลือก ชื่อ (User Name)"_s, this), 0, 0);
    m_grid = new QTableWidget(this);
    m_grid->setObjectName(u"users"_s);
    setUpUserGrid(m_grid, {u"ชื่อ (User Name)"_s, u"รหัสผ่าน"_s, u"สถานภาพ"_s, u"การทำงาน"_s});
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Must follow setUpUserGrid(), which sets a minimum height of 150 and would undo this lower
    // one.
    m_grid->setMinimumHeight(120);
    layout->addWidget(m_grid, 1, 0);
    layout->addWidget(new lbtitle(u"กำหนดข้อมูล"_s, this), 0, 1);
    layout->addWidget(buildPanel(), 1, 1);

    auto* rightsHeading = new QHBoxLayout;
    rightsHeading->addWidget(new lbtitle(u"กำหนดสิทธิการใช้"_s, this));
    rightsHeading->addStretch(1);
    rightsHeading->addWidget(new lbitem(kAdvice, this));
    layout->addLayout(rightsHeading, 2, 0, 1, 2);
    layout->addWidget(buildRights(), 3, 0, 1, 2);
    layout->setRowStretch(3, 1);

    auto* control = new cdadd(u"ค่าสิทธิการใช้ทั่วไป ระดับควบคุม F5"_s, this);
    auto* keyAndPrint = new cdadd(u"ค่าสิทธิการใช้ทั่วไป ระดับคีย์และพิมพ์ F6"_s, this);
    auto* addButton = new cdadd(u"เพิ่มผู้ใช้รายใหม่ F7"_s, this);
    auto* deleteButton = new cddelete(u"ลบผู้ใช้ตาม Pointer ชี้ F8"_s, this);
    auto* saveButton = new cdadd(u"บันทึก F12"_s, this);
    auto* exitButton = new cdexit(u"จบ Esc"_s, this);
    auto* help = makeButton(QString());
    setPicture(help, u"cd33.bmp"_s, u"?"_s);
    help->setToolTip(u"วิธีใช้"_s);
    control->setObjectName(u"control"_s);
    keyAndPrint->setObjectName(u"keyAndPrint"_s);
    addButton->setObjectName(u"add"_s);
    deleteButton->setObjectName(u"delete"_s);
    saveButton->setObjectName(u"save"_s);
    exitButton->setObjectName(u"exit"_s);
    auto* buttons = new QHBoxLayout;
    // The buttons are of different classes, so the list names its element type; a bare braced list
    // of mixed pointers could not be deduced.
    for (QPushButton* b : std::initializer_list<QPushButton*>{control, keyAndPrint, addButton, deleteButton, saveButton,
                                                              exitButton, help})
        buttons->addWidget(b);
    layout->addLayout(buttons, 4, 0, 1, 2);
    // The two presets change just the check boxes. Nothing reaches the table until save().
    control->onPress([this] { setBoxes(controlPreset()); });
    keyAndPrint->onPress([this] { setBoxes(keyAndPrintPreset()); });
    addButton->onPress([this] { add(); });
    deleteButton->onPress([this] { refuseDelete(); });
    saveButton->onPress([this] { save(); });
    connect(help, &QPushButton::clicked, this, [] { hw(u"38 หรือ 2-3"_s, u"กำหนดชื่อ-รหัสผ่าน-สิทธิการใช้"_s); });
    // F2, F3 and F4 open pages 0, 1 and 2, so the keys must keep the order in which buildRights()
    // adds the tabs. Each handler captures its own copy of the page number.
    int page = 0;
    for (Qt::Key key : {Qt::Key_F2, Qt::Key_F3, Qt::Key_F4}) {
        auto* s = new QShortcut(QKeySequence(key), this);
        connect(s, &QShortcut::activated, this, [this, page] { m_pages->setCurrentIndex(page); });
        ++page;
    }

    // Moving sideways within a row keeps what was typed, as the row number is the same. The
    // m_loading test stops point() from calling itself, because it sets the current cell too.
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this](int r, int, int previous) {
        if (!m_loading && r >= 0 && r != previous) point(r);
    });
    // Pressing the row that is already current changes no cell and so sends no currentCellChanged;
    // this handler makes such a press load the stored data again.
    connect(m_grid, &QTableWidget::cellPressed, this, [this](int r) {
        if (!m_loading) point(r);
    });
    // The signal comes from the whole application, hence the test for visibility. Entering the
    // name or password box notes its text and selects it; leaving the box blank puts that text
    // back. A name cleared by mistake thus returns as soon as the focus moves on.
    m_focusWatch = connect(qApp, &QApplication::focusChanged, this, [this](QWidget* from, QWidget* to) {
        if (m_loading || !isVisible()) return;
        QLineEdit* boxes[2] = {m_name, m_password};
        for (int i = 0; i < 2; ++i) {
            if (from == boxes[i] && isBlank(boxes[i]->text())) boxes[i]->setText(m_remembered[i]);
            if (to == boxes[i]) {
                m_remembered[i] = boxes[i]->text();
                boxes[i]->selectAll();
            }
        }
        // A cell of the list entered from elsewhere loads the pointed row again.
        if (to == m_grid && from && from != m_grid && from->window() == this) point(m_grid->currentRow());
    });

    // Here just the list is filled. The panel and the rights wait for the first showEvent(), which
    // points at row 0.
    fillGrid();
}

UsersRightsScreen::~UsersRightsScreen() {
    // The connection is cut by hand because Qt would drop it only in the QObject destructor, after
    // this class's members are gone, while the child widgets being destroyed before that can still
    // move the focus.
    disconnect(m_focusWatch);
    // The caller's view of the user list stands where it stood.
    standLoginOn(m_login, m_startRecno);
}

// The screen lives on the stack for the length of run(), so its destructor puts the login table
// back before the caller goes on.
void UsersRightsScreen::openScreen() {
    UsersRightsScreen screen(screenParent());
    screen.run();
}

QWidget* UsersRightsScreen::buildPanel() {
    // Two boxes a line where they are short, so that the panel is no taller
    // than the list beside it.
    auto* panel = new QWidget(this);
    // Four grid columns hold two pairs of label and box. The long texts and the status rows span
    // the columns they need.
    auto* g = new QGridLayout(panel);
    g->setContentsMargins(0, 0, 0, 0);
    g->setSpacing(4);
    m_name = new txtdata(panel);
    m_name->setMaxLength(20);
    m_name->setObjectName(u"name"_s);
    m_fullName = new txtdata(panel);
    m_fullName->setMaxLength(50);
    m_fullName->setObjectName(u"fullName"_s);
    m_password = new PasswordBox(panel);
    m_password->setObjectName(u"password"_s);
    m_description = new txtdata(panel);
    m_description->setMaxLength(50);
    m_description->setObjectName(u"description"_s);
    g->addWidget(new lbitem(u"ชื่อ (User Name) : "_s, panel), 0, 0);
    g->addWidget(m_name, 0, 1);
    g->addWidget(new lbitem(u"รหัสผ่าน : "_s, panel), 0, 2);
    g->addWidget(m_password, 0, 3);
    g->addWidget(new lbitem(u"ชื่อเต็ม : "_s, panel), 1, 0);
    g->addWidget(m_fullName, 1, 1, 1, 3);
    g->addWidget(new lbitem(u"คำอธิบาย : "_s, panel), 2, 0);
    g->addWidget(m_description, 2, 1, 1, 3);

    auto* status = new QWidget(panel);
    auto* sh = new QHBoxLayout(status);
    sh->setContentsMargins(0, 0, 0, 0);
    sh->addWidget(new lbitem(u"สถานภาพ : "_s, status));
    m_works = new QRadioButton(u"ทำงานได้"_s, status);
    m_forbidden = new QRadioButton(u"ห้ามใช้"_s, status);
    m_works->setObjectName(u"works"_s);
    m_forbidden->setObjectName(u"forbidden"_s);
    // The group makes the two buttons exclusive, so checking one in code unchecks the other;
    // loadPanel() relies on this and never unchecks a button itself.
    auto* statusGroup = new QButtonGroup(status);
    statusGroup->addButton(m_works);
    statusGroup->addButton(m_forbidden);
    sh->addWidget(m_works);
    sh->addWidget(m_forbidden);
    sh->addStretch(1);
    g->addWidget(status, 3, 0, 1, 4);

    // A widget of its own, so that the whole line can be hidden at once for a forbidden user. The
    // sign-in line below is separate because it also disappears when the user is not signed in.
    m_workGroup = new QWidget(panel);
    auto* wh = new QHBoxLayout(m_workGroup);
    wh->setContentsMargins(0, 0, 0, 0);
    wh->addWidget(new lbitem(u"การทำงาน : "_s, m_workGroup));
    m_inUse = new QRadioButton(inUseWord(), m_workGroup);
    m_notInUse = new QRadioButton(u"ตอนนี้ไม่ได้ใช้โปรแกรม"_s, m_workGroup);
    m_inUse->setObjectName(u"inUse"_s);
    m_notInUse->setObjectName(u"notInUse"_s);
    auto* workGroup = new QButtonGroup(m_workGroup);
    workGroup->addButton(m_inUse);
    workGroup->addButton(m_notInUse);
    wh->addWidget(m_inUse);
    wh->addWidget(m_notInUse);
    wh->addStretch(1);
    g->addWidget(m_workGroup, 4, 0, 1, 4);

    m_signInPanel = new QWidget(panel);
    auto* sv = new QHBoxLayout(m_signInPanel);
    sv->setContentsMargins(0, 0, 0, 0);
    m_signInTime = new txtdata(m_signInPanel);
    m_signInTime->setMaxLength(26);
    m_signInComputer = new txtdata(m_signInPanel);
    m_signInComputer->setMaxLength(50);
    m_signInTime->setObjectName(u"signInTime"_s);
    m_signInComputer->setObjectName(u"signInComputer"_s);
    for (txtdata* box : {m_signInTime, m_signInComputer}) {
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::ClickFocus);  // Tab skips them
    }
    // The sign-in time is shown whole, the longest month name included.
    m_signInTime->setMinimumWidth(m_signInTime->fontMetrics().horizontalAdvance(u"30 พฤศจิกายน 2569 23:59:59"_s) +
                                  2 * m_signInTime->fontMetrics().averageCharWidth() + 8);
    sv->addWidget(new lbitem(u"วัน - เวลา เข้าทำงาน : "_s, m_signInPanel));
    sv->addWidget(m_signInTime, 1);
    sv->addWidget(new lbitem(u"ทำงานที่เครื่อง : "_s, m_signInPanel));
    sv->addWidget(m_signInComputer, 1);
    g->addWidget(m_signInPanel, 5, 0, 1, 4);
    g->setRowStretch(6, 1);

    // The clicked signal comes from the user's press and not from setChecked(), so loading a row
    // does not run these handlers.
    connect(m_works, &QRadioButton::clicked, this, [this] { statusChosen(); });
    connect(m_forbidden, &QRadioButton::clicked, this, [this] { statusChosen(); });
    connect(m_notInUse, &QRadioButton::clicked, this, [this] { withdrawChosen(); });
    return panel;
}

QWidget* UsersRightsScreen::buildRights() {
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(u"pages"_s);
    // One element more than there are rights, so that the right number itself is the index;
    // element 0 stays null and the loops over the boxes start at 1.
    m_rights.resize(kRightsCount + 1);
    auto makePage = [this](const Heading* headings, qsizetype count, bool withColumnBox) {
        auto* page = new QWidget(m_pages);
        auto* grid = new QGridLayout(page);
        grid->setContentsMargins(2, 2, 2, 2);
        grid->setHorizontalSpacing(4);
        grid->setVerticalSpacing(0);
        // A narrow gap between box and caption lets four columns fit.
        page->setStyleSheet(u"QCheckBox { spacing: 3px; }"_s);
        // The headings run down four columns, each heading whole in one.
        QVector<int> sizes;
        // A group's length is its title plus its boxes, plus the extra box under the heading that
        // starts at 30. Rights 21 to 29 make 10 lines; right 30 makes 1 + 1 + 1 = 3.
        for (qsizetype h = 0; h < count; ++h)
            sizes << 1 + headings[h].last - headings[h].first + 1 + (withColumnBox && headings[h].first == 30 ? 1 : 0);
        // On the first page the sizes are 10, 10, 3, 10, 3, 13. No column can be shorter than 13,
        // and the answer 0, 1, 1, 2, 2, 3 reaches that with columns of 10, 13, 13 and 13 lines.
        const QVector<int> columnOf = spreadOverColumns(sizes, kRightsColumns);
        QVector<int> rowAt(kRightsColumns, 0);
        for (qsizetype h = 0; h < count; ++h) {
            const int column = columnOf[h];
            // A reference, so each line added moves the column's own counter and the next heading
            // of that column goes on below it.
            int& r = rowAt[column];
            grid->addWidget(new lbtitle(QString::fromUtf16(headings[h].text), page), r++, column);
            for (int n = headings[h].first; n <= headings[h].last; ++n) {
                auto* box = new QCheckBox(QString::fromUtf16(kCaptions[n - 1]), page);
                box->setObjectName(u"right"_s + QString::number(n));
                // A fixed right is greyed out but still has a box in m_rights, so loading, presets
                // and ticked() treat it like the others. The tooltip tells which way it is fixed.
                if (isFixedRight(n)) {
                    box->setEnabled(false);
                    box->setToolTip(fixedRightValue(n) ? kEveryUser : kSupervisorOnly);
                }
                m_rights[n] = box;
                grid->addWidget(box, r++, column);
            }
            if (withColumnBox && headings[h].first == 30) {
                // This box stays out of m_rights: setBoxes() and ticked() pass it by, and being
                // disabled it cannot be ticked by the user.
                m_columnBox = new QCheckBox(u"แทรกช่องว่าง/ลบช่องว่าง พร้อมกัน"_s, page);
                m_columnBox->setObjectName(u"right402"_s);
                m_columnBox->setEnabled(false);
                m_columnBox->setToolTip(kSupervisorOnly);
                grid->addWidget(m_columnBox, r++, column);
            }
        }
        // The advice label at the foot of the shortest column.
        const int shortest = int(std::min_element(rowAt.cbegin(), rowAt.cend()) - rowAt.cbegin());
        grid->addWidget(new lbitem(kAdvice, page), rowAt[shortest], shortest);
        // The spare height goes to a row below everything. The extra 1 is needed when all columns
        // are equally long, because the advice label then takes the row just after them. On the
        // first page the label is in row 10 of column 0 and row 14 stretches.
        grid->setRowStretch(*std::max_element(rowAt.cbegin(), rowAt.cend()) + 1, 1);
        return page;
    };
    m_pages->addTab(makePage(kPage1, std::size(kPage1), true),
                    u"จัดการระบบ / กำหนดคาบ / จัดตารางสอน / แสดง-ตรวจสอบ F2"_s);
    m_pages->addTab(makePage(kPage2, std::size(kPage2), false), u"พิมพ์รายงาน / วิธีใช้ F3"_s);

    auto* advice = new QWidget(m_pages);
    auto* av = new QVBoxLayout(advice);
    av->addWidget(new lbtitle(u"คำแนะนำ"_s, advice));
    const QStringList points{
        u"1. ถ้าช่อง การทำงาน แสดง กำลังใช้โปรแกรม แต่ผู้ใช้รายนั้นไม่ได้อยู่ในโปรแกรม แสดงว่าการใช้โปรแกรมครั้งล่าสุดจบไม่ถูกต้อง (ไฟฟ้าดับ ปิดเครื่อง เครื่องค้าง หรือโปรแกรมผิดพลาด) สถานะนี้จะค้างอยู่จนกว่าจะเลือก ถอน กำลังใช้โปรแกรม"_s,
        u"2. สถานภาพ ห้ามใช้ หมายถึง ผู้ใช้รายนี้เข้าโปรแกรมไม่ได้อีก"_s,
        u"3. ตอนนี้ไม่ได้ใช้โปรแกรม หมายถึง ผู้ใช้รายนี้ไม่ได้ทำงานอยู่ในโปรแกรมขณะนี้"_s,
        u"4. สิทธิการใช้ คือสิทธิการเข้าเมนู ช่องที่เลือกไว้ให้เข้าเมนูนั้นได้ ช่องที่ไม่ได้เลือกเข้าไม่ได้ ช่องสีจางแก้ไขไม่ได้ ช่องสีจางที่เลือกไว้ผู้ใช้ทุกคนต้องมี ช่องสีจางที่ไม่ได้เลือกสำหรับเจ้าหน้าที่ควบคุมระบบเท่านั้น"_s,
        u"5. กำหนดสิทธิได้ทีละช่อง หรือเร็วๆ ด้วยปุ่มค่าสิทธิการใช้ทั่วไป 2 ปุ่ม ระดับควบคุมเข้าได้ทุกเมนูยกเว้นเมนูของเจ้าหน้าที่ควบคุมระบบ ระดับคีย์และพิมพ์เข้าได้บางเมนู"_s,
        u"6. เนื่องจากโปรแกรมทำงานในระบบเครือข่ายได้ เมนูที่ลงท้ายด้วย พร้อมกัน ควรให้สิทธิเฉพาะผู้ควบคุม ไม่ควรให้ผู้คีย์และพิมพ์"_s,
    };
    for (const QString& p : points) av->addWidget(new lbitem(p, advice));
    av->addStretch(1);
    // Done after the labels are made, as the search finds just the children that exist by then.
    // Without wrapping, the long advice texts would force the page as wide as the longest of them.
    for (QLabel* l : advice->findChildren<QLabel*>()) l->setWordWrap(true);
    m_pages->addTab(advice, u"คำแนะนำ F4"_s);
    return m_pages;
}

void UsersRightsScreen::showEvent(QShowEvent* e) {
    Screen::showEvent(e);
    // Later show events leave the pointed row and the typed text alone. Until this first one,
    // changeEvent() does nothing either, so a window activated early loads no row.
    if (!m_first) return;
    m_first = false;
    // Opening: the first row of the user list.
    point(0);
}

void UsersRightsScreen::changeEvent(QEvent* e) {
    Screen::changeEvent(e);
    // A trace: a message of save() takes the activation while m_acting is set, so
    // m_leftForOwnMessage becomes true. On return the exchange clears it and nothing is reloaded.
    // When the user later switches to another window, m_acting is false, the mark is false, and
    // the return loads the row again. If the screen is active again while m_acting still holds,
    // the mark stays, but the next departure overwrites it.
    if (e->type() != QEvent::ActivationChange || m_first || m_loading) return;
    // Each time the screen becomes the active window again, the panel shows
    // the pointed row as stored; coming back from one of its own questions
    // or messages is no new visit, and keeps what the user typed.
    if (!isActiveWindow())
        m_leftForOwnMessage = m_acting;
    else if (!m_acting && !std::exchange(m_leftForOwnMessage, false))
        point(m_grid->currentRow());
}

QVector<bool> UsersRightsScreen::ticked() const {
    // Same indexing as m_rights: element n is right n, and element 0 stays false. Disabled boxes
    // are reported as well.
    QVector<bool> boxes(kRightsCount + 1, false);
    for (int n = 1; n <= kRightsCount; ++n) boxes[n] = m_rights[n]->isChecked();
    return boxes;
}

int UsersRightsScreen::pointedRecno() const {
    const int r = m_grid->currentRow();
    // Answers 0 when no row is pointed at, or when the row lies beyond the records last read.
    return r >= 0 && r < m_recnos.size() ? m_recnos[r] : 0;
}

void UsersRightsScreen::fillGrid() {
    runAction([this] {
        // The field order is the column order of the grid's headings, and index 1, masked below,
        // is the password. The mask has eight stars whatever the length of the stored text.
        UserRows rows = readUserRows(m_login, {u"cusername"_s, u"cpassword"_s, u"unuse"_s, u"nowuse"_s});
        // The password column never shows a password.
        for (QStringList& texts : rows.texts) texts[1] = QString(8, u'*');
        showUserRows(m_grid, rows, {0, 1, 2, 3});
        fitUserColumns(m_grid);
        // Grid row r belongs to m_recnos[r]. The numbers are taken over last, so a read that fails
        // by an exception leaves the former list in place.
        m_recnos = rows.recnos;
    });
}

void UsersRightsScreen::point(int r) {
    if (m_recnos.isEmpty()) return;
    // Callers may pass a row that does not exist: with three users, -1 becomes 0 and 5 becomes 2.
    // The empty list has returned already, as it has no valid row to clamp to.
    r = qBound(0, r, int(m_recnos.size()) - 1);
    // Setting the current cell sends currentCellChanged, whose handler would call point() again.
    m_loading = true;
    m_grid->setCurrentCell(r, qMax(0, m_grid->currentColumn()));
    m_loading = false;
    runAction([this, r] {
        // The record is read again before the panel is filled, so the panel starts from the stored
        // data and not from a copy read earlier.
        if (m_login.go(m_recnos[r])) m_login.reread();
    });
    loadPanel();
}

void UsersRightsScreen::loadPanel() {
    // The flag covers the setFocus() at the end as well: moving the focus out of the name or
    // password box would otherwise run the focus watch, which could put an old remembered text
    // into a freshly loaded box or point at the row a second time.
    m_loading = true;
    m_name->setText(rtrim(m_login.text(u"cusername"_s)));
    m_fullName->setText(rtrim(m_login.text(u"fullname"_s)));
    m_password->showStoredMask();
    m_description->setText(rtrim(m_login.text(u"desc"_s)));
    // A blank field means the user may work; any other content means forbidden. The sign-in mark
    // is read the same way, where non-blank means signed in.
    const bool works = isBlank(m_login.text(u"unuse"_s));
    (works ? m_works : m_forbidden)->setChecked(true);
    if (works)
        showWorkGroup(!isBlank(m_login.text(u"nowuse"_s)));
    else {
        m_workGroup->hide();
        m_signInPanel->hide();
    }
    setBoxes(rightsBoxes(m_login.text(u"menupass"_s)));
    m_grid->setFocus(Qt::OtherFocusReason);
    m_loading = false;
}

void UsersRightsScreen::showWorkGroup(bool signedIn) {
    m_workGroup->show();
    m_signInTime->setText(rtrim(m_login.text(u"start_logi"_s)));
    m_signInComputer->setText(rtrim(m_login.text(u"login_from"_s)));
    // The in-use button can be chosen just while the stored row bears the mark, so nobody can be
    // marked as signed in from here. Its enabled state also tells withdrawChosen() whether there
    // is a mark left to withdraw, and the other button's caption turns into the withdrawal.
    m_inUse->setEnabled(signedIn);
    (signedIn ? m_inUse : m_notInUse)->setChecked(true);
    m_notInUse->setText(signedIn ? u"ถอน กำลังใช้โปรแกรม"_s : u"ตอนนี้ไม่ได้ใช้โปรแกรม"_s);
    m_signInPanel->setVisible(signedIn);
}

void UsersRightsScreen::statusChosen() {
    // Going to forbidden and back shows the mark as stored, so a withdrawal chosen before is
    // dropped and has to be chosen again.
    if (m_works->isChecked()) {
        // Back to the work group as the row is stored.
        showWorkGroup(!isBlank(m_login.text(u"nowuse"_s)));
        return;
    }
    m_workGroup->hide();
    m_signInPanel->hide();
}

void UsersRightsScreen::withdrawChosen() {
    // With the in-use button disabled there is no mark, or it is withdrawn already. Disabling it
    // below makes the choice final until the row is loaded again or the status is chosen anew; the
    // table changes only with save().
    if (!m_inUse->isEnabled()) return;
    m_inUse->setEnabled(false);
    m_notInUse->setChecked(true);
    m_signInPanel->hide();
}

void UsersRightsScreen::setBoxes(const QVector<bool>& boxes) {
    // Element 0 is ignored and a short list is allowed: with three elements, rights 1 and 2 take
    // their values and all from 3 on are unticked.
    for (int n = 1; n <= kRightsCount; ++n) m_rights[n]->setChecked(n < boxes.size() && boxes[n]);
}

void UsersRightsScreen::save() {
    // Set before the question opens, so that changeEvent() sees the loss of activation as the
    // screen's own doing and keeps the typed text for the save. It is rolled back on every way
    // out.
    const QScopedValueRollback acting(m_acting, true);
    const Answer a = msg(u"ต้องการบันทึกข้อมูล"_s, u"บันทึกข้อมูล"_s, Icon::Question, Buttons::OkCancel, 2);
    if (a == Answer::Ok) {
        UserEdit edit;
        edit.name = m_name->text();
        edit.fullName = m_fullName->text();
        // A password box holding nothing but blanks is handed over as an empty string.
        edit.typedPassword = isBlank(m_password->text()) ? QString() : m_password->text();
        edit.description = m_description->text();
        edit.forbidden = m_forbidden->isChecked();
        // The mark as loaded is never written back: only a withdrawal chosen here clears it.
        edit.markWithdrawn = !edit.forbidden && !isBlank(m_login.text(u"nowuse"_s)) && !m_inUse->isChecked();
        edit.rights = ticked();
        UserSave outcome = UserSave::Saved;
        // Three results are told apart: a failed action shows neither text here, a password equal
        // to the supervisor's is refused with a message, and the rest is confirmed as saved.
        if (runAction([&] { outcome = saveUser(m_login, edit, session().password); })) {
            if (outcome == UserSave::SupervisorPassword)
                msg(u"ห้ามกำหนดรหัสผ่าน ตรงกับรหัสผู้ควบคุมระบบ"_s, u"กำหนดรหัสผ่านไม่ถูกต้อง"_s, Icon::Stop);
            else
                platform().waitWindow(u"การบันทึกข้อมูล ถูกต้อง"_s, false);
        }
    }
    // Runs after Cancel and after a refusal too, so the panel then shows the stored row and the
    // typed changes are gone. The row is noted first, because it is to be pointed at after the
    // list is filled again.
    const int r = m_grid->currentRow();
    fillGrid();
    point(r);
}

void UsersRightsScreen::add() {
    const QScopedValueRollback acting(m_acting, true);
    const Answer a = msg(u"ต้องการเพิ่มผู้ใช้รายใหม่"_s, u"เพิ่มผู้ใช้รายใหม่"_s, Icon::Question, Buttons::OkCancel, 2);
    int r = m_grid->currentRow();
    if (a == Answer::Ok) {
        // Stays 0 when appending fails, and the pointer then returns to the row it was on.
        int recno = 0;
        if (runAction([&] { recno = appendUser(m_login); })) platform().waitWindow(u"การเพิ่มผู้ใช้รายใหม่ ถูกต้อง"_s, false);
        fillGrid();
        // The new record's place is known only after fillGrid() has renewed m_recnos. Were it not
        // found there, the -1 would be clamped to the first row by point().
        if (recno > 0) r = int(m_recnos.indexOf(recno));
    }
    point(r);
}

void UsersRightsScreen::refuseDelete() {
    // The table is not touched: a user is shut out by setting the status to forbidden, as the
    // message says. The flag keeps the typed text from being reloaded when the message closes.
    const QScopedValueRollback acting(m_acting, true);
    msg(u"ลบ ชื่อ-รหัสผ่าน รายนี้ไม่ได้ หากต้องการลบให้แก้ไข สถานภาพ เป็น ห้ามใช้"_s, u"ลบชื่อ-รหัสผ่าน ไม่ได้"_s, Icon::Stop);
}

}  // namespace ordavia::users
