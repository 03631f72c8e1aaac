// Every screen the program has, walked through the menu codes with the
// program's own screens and guards behind them, on a desktop of 1024 by 768,
// over a school whose teacher fills every character of the names and whose
// week holds a lock of every kind and a lesson: the screens the dispatcher
// opens, and the screens reached only through a door of another (checks,
// search pop-ups, lock dialogs and moves, the slot editor's move, the
// planner, the blocking list). Each fits the desktop on every page with
// every caption and box text whole, uses the desktop's height where its
// pages or lists hold more than they show, and draws in the program's own
// Thai fonts; every box that shows blank takes what is typed into it, and
// Enter then leaves it as Tab does (the focus moves on, the box is left), and
// every button shows a caption or a picture; a screen the dispatcher opens
// closes by its close box as by its Esc, or stays open where it has none,
// and never hangs. Beside the menu, the shell's own screens, the main window
// and the toolbar are held to the same size, and a screen whose own close
// ends in a plain reject() still closes.
#include <QDirIterator>
#include <QFontInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

#include "admin/admintargets.h"
#include "app/programscreens.h"
#include "arranging/arrangingscreen.h"
#include "arranging/arrangingtargets.h"
#include "locks/lockkind.h"
#include "locks/pairkind.h"
#include "masters/masterstargets.h"
#include "menufixture.h"
#include "printing/engine/reportoutput.h"
#include "printing/screens/printtargets.h"
#include "shell/aboutscreen.h"
#include "shell/calculator.h"
#include "shell/dispatcher.h"
#include "shell/exitscreen.h"
#include "shell/firstrunscreen.h"
#include "shell/geometryscreen.h"
#include "shell/hooks.h"
#include "shell/mainmenu.h"
#include "shell/mainwindow.h"
#include "shell/menucodes.h"
#include "shell/menutargets.h"
#include "shell/screen.h"
#include "shell/screenregistry.h"
#include "shell/thaihelpscreen.h"
#include "shell/toolbar.h"
#include "shell/workaloneconfirm.h"
#include "store/schema.h"
#include "store/session.h"
#include "store/summary.h"
#include "store/table.h"
#include "support/controls.h"
#include "support/screenfit.h"
#include "support/slottexts.h"
#include "support/smallschool.h"
#include "support/typing.h"
#include "users/passwordbox.h"
#include "users/supervisorprompt.h"
#include "users/userscreens.h"
#include "views/viewstargets.h"
#include "weekgrid/weekgridwidget.h"
#include "weekgrid/weekscreen.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;

namespace {

// The signed-in starter user holds every right but `withdrawn`.
void signIn(MenuFixture& f, int withdrawn) {
    QString rights(75, u'1');
    if (withdrawn) rights[withdrawn - 1] = u'0';
    f.folder.markSignedIn(1, u"PC01"_s, {{u"menupass"_s, rights + QString(25, u' ')}});
}

QString shortName(const QObject* o) { return QString::fromLatin1(o->metaObject()->className()).section(u"::"_s, -1); }

// The starter owners of the walk's school: teacher 0101, class group 1/1, room 111.
const QString kTeacher = u"0101"_s;
const QString kClass = u"1/1"_s;
const QString kRoom = u"111"_s;
// A teacher's first name and surname at their full 20 and 25 characters.
const QString kLongName = u"ประสิทธิ์ศักดิ์ชัยมงคลวง"_s.left(20);
const QString kLongSurname = u"มีสุขมากมายยิ่งนักหนาสาหัสสากรรจ์"_s.left(25);

// The school every screen is walked over: the starter teacher with every
// part of the name at its full width, and on Monday a lock of every kind
// (102 the single-owner locks, 103 teacher with class group, 104 teacher
// with room, 105 class group with room) and at 107 a lesson of the three
// starter owners; 101 stays free. Eleven more teachers of names as long
// follow it, as many class groups and rooms, and every owner is marked for
// every printout family, so that every print page has a list longer than it
// can show.
void longNamedSchool(MenuFixture& f) {
    const QString name = kLongName.left(13);
    // Every mark field of an owner table, "#".
    auto marksOf = [](const QString& table) {
        QVariantMap marks;
        for (const Field& field : tableDef(table).fields)
            if (field.name.startsWith(u"get"_s)) marks.insert(field.name, u"#"_s);
        return marks;
    };
    auto marked = [&marksOf](const QString& table, QVariantMap row) {
        row.insert(marksOf(table));
        return row;
    };
    QList<test::SchoolRow> more;
    for (int n = 1; n <= 11; ++n) {
        const QString number = u"%1"_s.arg(n, 2, 10, QChar(u'0'));
        more.append({u"teach"_s, marked(u"teach"_s, {{u"no_teach"_s, u"02"_s + number},
                                                     {u"presex"_s, u"นาย"_s},
                                                     {u"sex"_s, u"นาย"_s},
                                                     {u"name"_s, kLongName},
                                                     {u"surname"_s, kLongSurname},
                                                     {u"sumte"_s, u"0 "_s}})});
        // After the starter class group in its order, which the walk's lock grids start on.
        more.append({u"stud"_s, marked(u"stud"_s, {{u"name_stud"_s, u"ม.6/"_s + number},
                                                   {u"group"_s, u"ฮ"_s},
                                                   {u"orderstud"_s, n},
                                                   {u"sumst"_s, u"0 "_s}})});
        more.append({u"room"_s, marked(u"room"_s, {{u"no_room"_s, u"9"_s + number}})});
    }
    test::writeRows(*f.folder.openData(), more);
    for (const QString& table : {u"teach"_s, u"stud"_s, u"room"_s}) f.folder.setRow(table, 1, marksOf(table));
    f.folder.setRow(u"teach"_s, 1,
                    {{u"presex"_s, u"ว่าที่ร.ต.หญิง"_s},
                     {u"sex"_s, u"ว่าที่ร้อยตรีหญิงดร"_s.left(15)},
                     {u"name"_s, kLongName},
                     {u"surname"_s, kLongSurname},
                     {u"T102"_s, slotText(u"ประชุม"_s, u"ชุมนุม"_s, u"ห้องA"_s, u'1', name)},
                     {u"T103"_s, slotText(u"ประชุม"_s, kClass, u"ห้องA"_s, u'4', name)},
                     {u"T104"_s, slotText(u"ประชุม"_s, u"ชุมนุม"_s, kRoom, u'5', name)},
                     {u"T107"_s, slotText(u"ค21101"_s, kClass, kRoom, u'7', name)}});
    f.folder.setRow(u"stud"_s, 1,
                    {{u"S102"_s, slotText(u"ลูกเสือ"_s, u"ครูพิเศษ"_s, u"ห้องA"_s, u'2', u"ครูพิเศษ"_s)},
                     {u"S103"_s, slotText(u"ประชุม"_s, kTeacher, u"ห้องA"_s, u'4', name)},
                     {u"S105"_s, slotText(u"ลูกเสือ"_s, u"ครูพิเศษ"_s, kRoom, u'6', u"ครูพิเศษ"_s)},
                     {u"S107"_s, slotText(u"ค21101"_s, kTeacher, kRoom, u'7', name)}});
    f.folder.setRow(u"room"_s, 1,
                    {{u"R102"_s, slotText(u"ซ่อม"_s, u"ครูพิเศษ"_s, u"ชุมนุม"_s, u'3', u"ครูพิเศษ"_s)},
                     {u"R104"_s, slotText(u"ประชุม"_s, kTeacher, u"ชุมนุม"_s, u'5', name)},
                     {u"R105"_s, slotText(u"ลูกเสือ"_s, u"ครูพิเศษ"_s, kClass, u'6', u"ครูพิเศษ"_s)},
                     {u"R107"_s, slotText(u"ค21101"_s, kTeacher, kClass, u'7', name)}});
    usedata();
    getsrup();
    unusedata();
}

// The families of the font packages the program installs: fonts-dejavu-core
// (its sans family) and fonts-thai-tlwg.
bool installedFamily(const QString& family) {
    static const QStringList families{u"DejaVu Sans"_s, u"Loma"_s,           u"Garuda"_s,    u"Kinnari"_s,
                                      u"Laksaman"_s,    u"Norasi"_s,         u"Umpush"_s,    u"Waree"_s,
                                      u"Sawasdee"_s,    u"Purisa"_s,         u"Tlwg Typo"_s, u"Tlwg Mono"_s,
                                      u"Tlwg Typist"_s, u"Tlwg Typewriter"_s};
    return families.contains(family);
}

// What the walk does on a screen it meets on the way to a screen reached
// only by a door.
using WayStep = std::function<void(QWidget*)>;

WayStep press(const QString& button) {
    return [button](QWidget* w) {
        QAbstractButton* b = nullptr;
        for (auto* candidate : w->findChildren<QAbstractButton*>())
            if (candidate->objectName().startsWith(button) && candidate->isVisible() && candidate->isEnabled())
                b = b ? b : candidate;
        if (!b) qWarning("no button %s on %s", qPrintable(button), qPrintable(w->objectName()));
        pressByKey(b);
    };
}

WayStep clickCell(int row, const QString& dayPeriod) {
    return [row, dayPeriod](QWidget* w) {
        auto* screen = qobject_cast<WeekScreen*>(w);
        if (!screen) return;
        const int index = (dayPeriod.left(1).toInt() - 1) * 14 + dayPeriod.mid(1).toInt();
        QTest::mouseClick(screen->grid(), Qt::LeftButton, {}, screen->grid()->boxRect(row, index).center());
    };
}

// Presses, by the key its caption ends in, the visible and enabled button
// whose caption begins with `caption` (a print mark page's "ค้นหา F7").
WayStep keyOf(const QString& caption) {
    return [caption](QWidget* w) {
        for (auto* b : w->findChildren<QPushButton*>())
            if (b->text().startsWith(caption) && b->isVisible() && b->isEnabled()) {
                const int f = b->text().section(u'F', -1).toInt();
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w,
                                Qt::Key(Qt::Key_F1 + f - 1));
                return;
            }
        qWarning("no button %s on %s", qPrintable(caption), qPrintable(w->objectName()));
    };
}

WayStep key(Qt::Key k) {
    return [k](QWidget* w) { QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w, k); };
}

// One screen walked: reached through the guards before it, checked, closed
// by its close box.
struct Walk {
    QString subject;
    QHash<QString, QList<WayStep>> way;  // by screen name: what to do there, in turn
    QStringList path;                    // every screen seen, in order
    QStringList layout;
    QStringList controls;
    bool reached = false;
    bool closedByBox = false;
    bool escCloses = false;
    bool closeButtonShown = false;
    bool hung = false;
    bool ended = false;  // the subject has been closed: what is still open on the way closes
};

void step(ScriptedPlatform* platform, Walk& walk, QWidget* w) {
    // The next screen, whichever act opens it.
    platform->onNextScreen([platform, &walk](QWidget* next) { step(platform, walk, next); });
    const QString name = shortName(w);
    walk.path << name + u'#' + w->objectName();
    QPointer<QWidget> screen(w);
    if (walk.ended) {
        static_cast<QDialog*>(w)->done(QDialog::Rejected);
        return;
    }
    if (name == walk.subject || w->objectName() == walk.subject) {
        walk.reached = true;
        walk.layout = test::misfitsOnEveryPage(w, {.boxTextsWhole = true, .usesHeight = true});
        if (!installedFamily(QFontInfo(w->font()).family()))
            walk.layout << u"drawn in %1, not a font the program installs"_s.arg(QFontInfo(w->font()).family());
        walk.controls = test::controlFaultsOnEveryPage(w);
        walk.closeButtonShown =
            w->windowFlags().testFlag(Qt::WindowCloseButtonHint) || !w->windowFlags().testFlag(Qt::CustomizeWindowHint);
        Watchdog watchdog(3000);
        w->close();
        walk.hung = watchdog.fired();
        walk.closedByBox = !screen || !screen->isVisible();
        if (!walk.closedByBox) {
            QTest::keyClick(w, Qt::Key_Escape);
            walk.escCloses = !screen || !screen->isVisible();
        }
        if (screen && screen->isVisible()) static_cast<QDialog*>(screen.data())->done(QDialog::Rejected);
        walk.ended = true;
        return;
    }
    // A screen on the way to a door.
    if (auto it = walk.way.find(w->objectName()); it != walk.way.end() && !it->isEmpty()) {
        const WayStep act = it->takeFirst();
        act(w);
        return;
    }
    // A guard on the way: let the walk in.
    if (auto* prompt = qobject_cast<SupervisorPrompt*>(w)) {
        test::typeKeys(prompt->box(), ProgramFolder::settings().supervisorPassword);
        QTest::keyClick(prompt->box(), Qt::Key_Return);
    } else if (qobject_cast<WorkAloneConfirm*>(w)) {
        QTest::keyClick(w, Qt::Key_F12);
    } else if (auto* arranging = qobject_cast<arranging::fpelka1*>(w)) {
        // The slot editor opens on a cell: Monday's first period.
        QTest::mouseClick(arranging->grid(), Qt::LeftButton, {}, arranging->grid()->boxRect(0, 1).center());
        if (arranging->isVisible()) arranging->done(QDialog::Rejected);
    } else if (auto* d = qobject_cast<QDialog*>(w)) {
        d->done(QDialog::Rejected);  // not the way to this screen
    }
}

// The walk: a screen the dispatcher opens for a menu code.
// What the close box of a screen is meant to do.
enum class CloseBox {
    AsEsc,  // it closes the screen the way Esc does
    None,   // no close box shown; a close event may still do what Esc does
    Inert,  // no working close box: a close event leaves the screen open
};

struct WalkRow {
    int code;
    const char* screen;  // its class
    int withdrawn;       // a right the user lacks, 0 for none
    CloseBox closeBox;
};

const QList<WalkRow>& walkRows() {
    static const QList<WalkRow> rows{
        {101, "ShowUsersScreen", 0, CloseBox::AsEsc},
        {102, "SupervisorPrompt", 0, CloseBox::AsEsc},
        {102, "UsersRightsScreen", 0, CloseBox::AsEsc},
        {103, "OwnPasswordScreen", 0, CloseBox::AsEsc},
        {104, "PrinterChoiceScreen", 0, CloseBox::AsEsc},
        {106, "WeekSettingsScreen", 0, CloseBox::AsEsc},
        {107, "RightsGate", 7, CloseBox::Inert},
        {107, "fedteac", 0, CloseBox::AsEsc},
        {108, "fedstud", 0, CloseBox::None},
        {109, "fedroom", 0, CloseBox::AsEsc},
        {110, "fedsubj", 0, CloseBox::AsEsc},
        {113, "WorkAloneConfirm", 0, CloseBox::Inert},
        {105, "foption", 0, CloseBox::AsEsc},
        {501, "foption", 0, CloseBox::AsEsc},
        {111, "ftra", 0, CloseBox::AsEsc},
        {112, "flogo", 0, CloseBox::AsEsc},
        {114, "fbackup", 0, CloseBox::AsEsc},
        {116, "WeekSettingsScreen", 0, CloseBox::AsEsc},
        {117, "WorkAloneConfirm", 0, CloseBox::Inert},
        {201, "LunchBreakGuide", 0, CloseBox::AsEsc},
        {202, "PeriodWizardsScreen", 0, CloseBox::AsEsc},
        {401, "fpelka1", 0, CloseBox::AsEsc},
        {401, "fkv1", 0, CloseBox::AsEsc},
        {301, "LockGrid", 0, CloseBox::AsEsc},
        {303, "LockGrid", 0, CloseBox::AsEsc},
        {305, "LockGrid", 0, CloseBox::AsEsc},
        {302, "BatchScreen", 0, CloseBox::AsEsc},
        {304, "BatchScreen", 0, CloseBox::AsEsc},
        {306, "BatchScreen", 0, CloseBox::AsEsc},
        {307, "PairGrid", 0, CloseBox::AsEsc},
        {308, "PairGrid", 0, CloseBox::AsEsc},
        {309, "PairGrid", 0, CloseBox::AsEsc},
        {402, "fpelka2", 0, CloseBox::AsEsc},
        {502, "WeekSettingsScreen", 0, CloseBox::AsEsc},
        {503, "fedteac", 0, CloseBox::AsEsc},
        {504, "fedstud", 0, CloseBox::None},
        {505, "fedroom", 0, CloseBox::AsEsc},
        {506, "fedsubj", 0, CloseBox::AsEsc},
        {507, "ViewerScreen", 0, CloseBox::AsEsc},
        {508, "ViewerScreen", 0, CloseBox::AsEsc},
        {509, "ViewerScreen", 0, CloseBox::AsEsc},
        {510, "DoubleBookingScreen", 0, CloseBox::AsEsc},
        {511, "DoubleBookingScreen", 0, CloseBox::AsEsc},
        {512, "DoubleBookingScreen", 0, CloseBox::AsEsc},
        {601, "WeekSettingsScreen", 0, CloseBox::AsEsc},
        {602, "ListScreen", 0, CloseBox::AsEsc},
        {603, "ListScreen", 0, CloseBox::AsEsc},
        {604, "ListScreen", 0, CloseBox::AsEsc},
        {605, "ListScreen", 0, CloseBox::AsEsc},
        {606, "PrintScreen", 0, CloseBox::AsEsc},
        {607, "PrintScreen", 0, CloseBox::AsEsc},
        {608, "PrintScreen", 0, CloseBox::AsEsc},
        {609, "PrintScreen", 0, CloseBox::AsEsc},
        {610, "PrintScreen", 0, CloseBox::AsEsc},
        {611, "PrintScreen", 0, CloseBox::AsEsc},
        {612, "PrintScreen", 0, CloseBox::AsEsc},
        {613, "PrintScreen", 0, CloseBox::AsEsc},
        {614, "PrintScreen", 0, CloseBox::AsEsc},
        {615, "PrintScreen", 0, CloseBox::AsEsc},
        {616, "PrintScreen", 0, CloseBox::AsEsc},
        {617, "PrintScreen", 0, CloseBox::AsEsc},
        {618, "PrintScreen", 0, CloseBox::AsEsc},
        {619, "PrintScreen", 0, CloseBox::AsEsc},
        {620, "PrintScreen", 0, CloseBox::AsEsc},
        {621, "PrintScreen", 0, CloseBox::AsEsc},
        {622, "PrintScreen", 0, CloseBox::AsEsc},
        {623, "PrintScreen", 0, CloseBox::AsEsc},
        {624, "PrintScreen", 0, CloseBox::AsEsc},
        {625, "PrintScreen", 0, CloseBox::AsEsc},
        {626, "SheetScreen", 0, CloseBox::AsEsc},
        {627, "SheetScreen", 0, CloseBox::AsEsc},
        {628, "SheetScreen", 0, CloseBox::AsEsc},
        {629, "FormScreen", 0, CloseBox::AsEsc},
        {630, "FormScreen", 0, CloseBox::AsEsc},
    };
    return rows;
}

// A screen reached only through the doors of others: the menu code that
// opens the first, then what to do on each screen on the way, by its name.
struct DoorRow {
    QString subject;      // the screen's name
    const char* through;  // how the walk gets there, for the row's name
    int code;
    QList<std::pair<QString, WayStep>> way;
};

QList<DoorRow> doorRows() {
    const QString lesson = u"107"_s;
    QList<DoorRow> rows{
        {u"fchkte"_s, "the teacher lock grid's check", 301, {{u"flockt0"_s, press(u"check"_s)}}},
        {u"fchkte"_s, "the teacher viewer's check", 507, {{u"fliteac"_s, press(u"check"_s)}}},
        {u"fchkst"_s, "the class lock grid's check", 303, {{u"flocks0"_s, press(u"check"_s)}}},
        {u"fchkro"_s, "the room lock grid's check", 305, {{u"flockr0"_s, press(u"check"_s)}}},
        {u"fseekt"_s, "the teacher lock grid's search", 301, {{u"flockt0"_s, press(u"search"_s)}}},
        {u"fseeks"_s, "the class lock grid's search", 303, {{u"flocks0"_s, press(u"search"_s)}}},
        {u"fseekr"_s, "the room lock grid's search", 305, {{u"flockr0"_s, press(u"search"_s)}}},
        {u"fseekv"_s,
         "the slot editor's subject search",
         401,
         {{u"fpelka1"_s, clickCell(0, u"101"_s)}, {u"fkv1"_s, key(Qt::Key_Plus)}}},
        {u"fkv2"_s, "the slot editor's move", 401, {{u"fpelka1"_s, clickCell(0, lesson)}, {u"fkv1"_s, key(Qt::Key_4)}}},
        {u"fkv3"_s, "the arranging screen's planner", 401, {{u"fpelka1"_s, press(u"planner"_s)}}},
        {u"fpelka3"_s,
         "the column job's blocking list",
         402,
         {{u"fpelka2"_s,
           [](QWidget*) {
               session().dta(5) = u"13"_s;
               session().dta(6) = 2;
               openScreen(u"fpelka3"_s, QString());
           }}}},
    };
    // Every print screen's mark page that names a search opens its owner's
    // search pop-up, by its key.
    const struct {
        QString search;
        int code;
        QString screen;
    } marks[] = {
        {u"fseekt"_s, 606, u"frete1"_s},  {u"fseekt"_s, 607, u"frete1_1"_s}, {u"fseeks"_s, 608, u"frest1"_s},
        {u"fseekr"_s, 609, u"frero1"_s},  {u"fseekt"_s, 610, u"frete3"_s},   {u"fseeks"_s, 611, u"frest3"_s},
        {u"fseekr"_s, 612, u"frero3"_s},  {u"fseekt"_s, 613, u"frete4"_s},   {u"fseeks"_s, 614, u"frest4"_s},
        {u"fseekr"_s, 615, u"frero4"_s},  {u"fseekt"_s, 616, u"frechkt"_s},  {u"fseeks"_s, 617, u"frechks"_s},
        {u"fseekr"_s, 618, u"frechkr"_s}, {u"fseekt"_s, 619, u"frete5"_s},   {u"fseekt"_s, 620, u"frete7"_s},
        {u"fseekt"_s, 621, u"frete8"_s},  {u"fseeks"_s, 622, u"frest5"_s},   {u"fseeks"_s, 623, u"frest7"_s},
        {u"fseekr"_s, 624, u"frero5"_s},
    };
    static QList<QByteArray> through;  // the rows' names live as long as the rows
    if (through.isEmpty())
        for (const auto& m : marks) through << (m.screen + u"'s mark page search"_s).toUtf8();
    for (int i = 0; i < int(std::size(marks)); ++i)
        rows.append({marks[i].search, through[i].constData(), marks[i].code, {{marks[i].screen, keyOf(u"ค้นหา F"_s)}}});
    for (Owner o : {Owner::Teacher, Owner::Class, Owner::Room}) {
        const locks::LockKind& k = locks::lockKind(o);
        const QString grid = k.gridCode;
        rows.append({k.dialogCode, "its lock grid", 301 + 2 * int(o), {{grid, clickCell(0, u"102"_s)}}});
        rows.append({k.moveCode,
                     "its lock dialog",
                     301 + 2 * int(o),
                     {{grid, clickCell(0, u"102"_s)}, {k.dialogCode, press(u"move"_s)}}});
    }
    for (QChar kind : {u'4', u'5', u'6'}) {
        const locks::PairKind& k = locks::pairKind(kind);
        const QString at = QString::number(103 + kind.unicode() - u'4');
        const int row = int(k.owners[0]);
        rows.append({k.dialogCode, "its pair grid", k.menuCode, {{k.gridCode, clickCell(row, at)}}});
        rows.append({k.moveCode,
                     "its pair dialog",
                     k.menuCode,
                     {{k.gridCode, clickCell(row, at)}, {k.dialogCode, press(u"move"_s)}}});
    }
    return rows;
}

}  // namespace

class TestScreenWalk : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void aScreenThatRejectsOnItsClose_data();
    void aScreenThatRejectsOnItsClose();
    void aScreenAsTallAsTheDesktop_data();
    void aScreenAsTallAsTheDesktop();
    void walk_data();
    void walk();
    void doors_data();
    void doors();
    void everyScreenIsWalked();
    void everyDoorIsRegistered();
    void shellScreensFit_data();
    void shellScreensFit();
    void mainWindowFits_data();
    void mainWindowFits();
};

// The desktop the tests run on (the test's environment names it).
void TestScreenWalk::initTestCase() {
    QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry().size(), QSize(1024, 768));
}

// A screen whose own close ends in reject(), as the plain dialog close does.
class RejectingScreen : public Screen {
public:
    RejectingScreen() { resize(200, 100); }
    int asked = 0;

protected:
    void closeRequested() override {
        ++asked;
        reject();
    }
};

void TestScreenWalk::aScreenThatRejectsOnItsClose_data() {
    QTest::addColumn<bool>("byKey");
    QTest::newRow("close box") << false;
    QTest::newRow("Esc") << true;
}

void TestScreenWalk::aScreenThatRejectsOnItsClose() {
    QFETCH(bool, byKey);
    scripted();
    RejectingScreen screen;
    QVERIFY(activate(&screen));
    if (byKey)
        QTest::keyClick(&screen, Qt::Key_Escape);
    else
        screen.close();
    QVERIFY(!screen.isVisible());
    QCOMPARE(screen.result(), int(QDialog::Rejected));
    QCOMPARE(screen.asked, 1);
}

void TestScreenWalk::aScreenAsTallAsTheDesktop_data() {
    QTest::addColumn<int>("least");  // the height its controls need
    QTest::newRow("shrinks into the desktop") << 700;
    QTest::newRow("scrolls") << 766;
}

// A screen exactly as tall as the desktop still has a frame around it: it
// shrinks, or scrolls, until the frame stands inside the desktop too.
void TestScreenWalk::aScreenAsTallAsTheDesktop() {
    QFETCH(int, least);
    scripted();
    Screen screen;
    auto* layout = new QVBoxLayout(&screen);
    auto* body = new QWidget(&screen);
    body->setMinimumSize(400, least);
    layout->addWidget(body);
    screen.resize(400, 768);
    QVERIFY(activate(&screen));
    QTRY_VERIFY(screen.screen()->availableGeometry().contains(screen.frameGeometry()));
    QCOMPARE(screen.scrolls(), least > 768 - screen.windowHandle()->frameMargins().top() -
                                           screen.windowHandle()->frameMargins().bottom());
}

void TestScreenWalk::walk_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<int>("withdrawn");
    QTest::addColumn<int>("closeBox");
    for (const WalkRow& r : walkRows())
        QTest::addRow("%d %s", r.code, r.screen)
            << r.code << QString::fromLatin1(r.screen) << r.withdrawn << int(r.closeBox);
}

namespace {

// Walks from menu code `code` to `walk.subject`; false when the walk hung.
bool walkTo(MenuFixture& f, Walk& walk, int code) {
    f.platform->onNextScreen([&f, &walk](QWidget* w) { step(f.platform, walk, w); });
    // Once the subject has closed, the screens on the way close too.
    QTimer sweep;
    sweep.setInterval(20);
    QObject::connect(&sweep, &QTimer::timeout, [&walk] {
        if (!walk.ended) return;
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()); d && d->isVisible())
            d->done(QDialog::Rejected);
    });
    sweep.start();
    bool done = false;
    Watchdog watchdog(15000);
    QTimer::singleShot(0, [code, &done] {
        wmenu(code);
        done = true;
    });
    if (!QTest::qWaitFor([&done] { return done; }, 20000)) return false;
    return !walk.hung && !watchdog.fired();
}

}  // namespace

void TestScreenWalk::walk() {
    QFETCH(int, code);
    QFETCH(QString, screen);
    QFETCH(int, withdrawn);
    QFETCH(int, closeBox);
    MenuFixture f;
    signIn(f, withdrawn);
    registerProgramScreens();
    longNamedSchool(f);
    QVERIFY(f.showWindow());
    Walk walk;
    walk.subject = screen;
    const bool walked = walkTo(f, walk, code);
    QVERIFY2(walk.reached, qPrintable(u"seen: "_s + walk.path.join(u", "_s)));
    QVERIFY(walked);
    switch (CloseBox(closeBox)) {
        case CloseBox::AsEsc:
            QVERIFY(walk.closeButtonShown);
            QVERIFY2(walk.closedByBox || !walk.escCloses, "the close box leaves open what Esc closes");
            break;
        case CloseBox::None:
            QVERIFY(!walk.closeButtonShown);
            QVERIFY2(walk.closedByBox || !walk.escCloses, "a close event leaves open what Esc closes");
            break;
        case CloseBox::Inert:
            QVERIFY(!walk.closeButtonShown);
            QVERIFY(!walk.closedByBox);
            QVERIFY(walk.escCloses);
            break;
    }
    QVERIFY2(walk.layout.isEmpty(), qPrintable(walk.layout.join(u"; "_s)));
    QVERIFY2(walk.controls.isEmpty(), qPrintable(walk.controls.join(u"; "_s)));
}

void TestScreenWalk::doors_data() {
    QTest::addColumn<int>("row");
    const QList<DoorRow> rows = doorRows();
    for (int i = 0; i < rows.size(); ++i)
        QTest::addRow("%s through %s", qPrintable(rows[i].subject), rows[i].through) << i;
}

void TestScreenWalk::doors() {
    QFETCH(int, row);
    const DoorRow door = doorRows().at(row);
    MenuFixture f;
    signIn(f, 0);
    registerProgramScreens();
    longNamedSchool(f);
    QVERIFY(f.showWindow());
    Walk walk;
    walk.subject = door.subject;
    for (const auto& [on, act] : door.way) walk.way[on] << act;
    const bool walked = walkTo(f, walk, door.code);
    QVERIFY2(walk.reached, qPrintable(u"seen: "_s + walk.path.join(u", "_s)));
    QVERIFY(walked);
    QVERIFY2(walk.layout.isEmpty(), qPrintable(walk.layout.join(u"; "_s)));
    QVERIFY2(walk.controls.isEmpty(), qPrintable(walk.controls.join(u"; "_s)));
}

// Every screen the program registers, and every lock kind's dialog and
// move, is in the walk: through its menu code or through a door.
void TestScreenWalk::everyScreenIsWalked() {
    MenuFixture f;
    registerProgramScreens();
    QSet<int> walked;
    for (const WalkRow& r : walkRows()) walked << r.code;
    for (const MenuCode& c : menuCodes())
        if (menuTarget(c.code) || c.code == 102) QVERIFY2(walked.contains(c.code), qPrintable(QString::number(c.code)));
    QSet<QString> doors;
    for (const DoorRow& r : doorRows()) doors << r.subject;
    QStringList missing;
    for (const QString& code : registeredScreens()) {
        bool seen = doors.contains(code);
        for (int menu : menuCodesOf(code)) seen = seen || walked.contains(menu);
        if (!seen) missing << code;
    }
    for (Owner o : {Owner::Teacher, Owner::Class, Owner::Room})
        for (const QString& code : {locks::lockKind(o).dialogCode, locks::lockKind(o).moveCode})
            if (!doors.contains(code)) missing << code;
    for (QChar kind : {u'4', u'5', u'6'})
        for (const QString& code : {locks::pairKind(kind).dialogCode, locks::pairKind(kind).moveCode})
            if (!doors.contains(code)) missing << code;
    for (const QString& code : {u"fseekt"_s, u"fseeks"_s, u"fseekr"_s, u"fseekv"_s})
        if (!doors.contains(code)) missing << code;
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u", "_s)));
}

namespace {

// Every screen code the program's sources name where a screen opens another
// by its code: a door (openHidden, openScreen, a door table), a viewer, a
// search pop-up or a check of a descriptor. Statements are read whole
// (comments left out); each code with the first file that names it.
QHash<QString, QString> codesOpened() {
    static const QRegularExpression comment(u"//[^\n]*"_s);
    static const QRegularExpression door(
        uR"(openScreen\(|openHidden\(|closingDoor\(|viewer\(|[vV]iewer\w*\s*=|[sS]earch\w*\s*=|[cC]heck\w*\s*=|kCheck|Door)"_s);
    static const QRegularExpression code(uR"re(u"(f[a-z][a-z0-9_]*)"_s)re"_s);
    QHash<QString, QString> codes;
    const QDir root(QStringLiteral(ORDAVIA_SOURCE_DIR));
    for (const QString& library : {u"admin"_s, u"arranging"_s, u"locks"_s, u"masters"_s, u"printing"_s, u"shell"_s,
                                   u"users"_s, u"views"_s, u"weekgrid"_s}) {
        QDirIterator files(root.filePath(library), {u"*.cpp"_s, u"*.h"_s}, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            if (!file.open(QIODevice::ReadOnly)) continue;
            const QString text = QString::fromUtf8(file.readAll()).remove(comment);
            for (const QString& statement : text.split(u';')) {
                if (statement.contains(u"registerScreen"_s) || !statement.contains(door)) continue;
                for (auto m = code.globalMatch(statement); m.hasNext();)
                    codes.insert(m.next().captured(1), root.relativeFilePath(file.fileName()));
            }
        }
    }
    return codes;
}

}  // namespace

// A screen opened by a code the registry does not know only says "not in
// this version": every code a door names is registered.
void TestScreenWalk::everyDoorIsRegistered() {
    MenuFixture f;
    registerProgramScreens();
    const QHash<QString, QString> codes = codesOpened();
    // The scan sees the doors: the viewers, searches and checks among them.
    for (const QString& known : {u"fliteac"_s, u"fseekt"_s, u"fchkte"_s, u"fedsubj"_s, u"fperiod"_s})
        QVERIFY2(codes.contains(known), qPrintable(known));
    QStringList unknown;
    for (auto it = codes.cbegin(); it != codes.cend(); ++it)
        if (!hasScreen(it.key())) unknown << it.key() + u" ("_s + it.value() + u')';
    unknown.sort();
    QVERIFY2(unknown.isEmpty(), qPrintable(unknown.join(u", "_s)));
}

void TestScreenWalk::shellScreensFit_data() {
    QTest::addColumn<QString>("screen");
    for (const char* name : {"about", "exit on the server", "exit on a workstation", "work alone", "calculator",
                             "main-window position", "first run", "first run workstation", "Thai fonts"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// The shell's own screens, opened as their callers open them.
void TestScreenWalk::shellScreensFit() {
    QFETCH(QString, screen);
    MenuFixture f;
    registerProgramScreens();
    if (screen == u"exit on a workstation"_s) f.beWorkstation();
    QVERIFY(f.showWindow());
    QStringList problems;
    bool seen = false;
    f.platform->onNextScreen([&](QWidget* w) {
        seen = true;
        if (auto* first = qobject_cast<FirstRunScreen*>(w); first && screen.endsWith(u"workstation"_s))
            first->workstationChoice()->setChecked(true);
        problems = test::misfits(w);
        static_cast<QDialog*>(w)->done(QDialog::Rejected);
    });
    std::unique_ptr<Table> mysystem;
    if (screen == u"about"_s) {
        fmprog();
    } else if (screen.startsWith(u"exit"_s)) {
        ExitScreen::ask();
    } else if (screen == u"work alone"_s) {
        WorkAloneConfirm::ask();
    } else if (screen == u"calculator"_s) {
        CalculatorScreen::ask();
    } else if (screen == u"main-window position"_s) {
        mysystem = std::make_unique<Table>(*session().local, u"mysystem"_s);
        f.folder.setRow(u"mysystem"_s, 1,
                        {{u"xleft"_s, -1}, {u"ytop"_s, -1}, {u"xwidth"_s, 1017}, {u"yheight"_s, 712}});
        mysystem->first();
        GeometryScreen::ask(*mysystem);
    } else if (screen.startsWith(u"first run"_s)) {
        FirstRunScreen::ask();
    } else {
        ThaiHelpScreen::tip();
    }
    QVERIFY(seen);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u"; "_s)));
}

void TestScreenWalk::mainWindowFits_data() {
    QTest::addColumn<QString>("dock");
    QTest::newRow("top") << u"0"_s;
    QTest::newRow("left") << u"1"_s;
    QTest::newRow("right") << u"2"_s;
    QTest::newRow("bottom") << u"3"_s;
}

// The main window as start-up fits it to this desktop (1017 by 712), with
// the main menu and the toolbar in each dock: every pad and every button
// within reach, every caption whole.
void TestScreenWalk::mainWindowFits() {
    QFETCH(QString, dock);
    MenuFixture f;
    f.folder.setRow(u"mysystem"_s, 1, {{u"p_toolbar"_s, dock}});
    showtool(true);
    f.window->place(QRect(-1, -1, 1017, 712));
    QVERIFY(f.showWindow());
    // The fitted window stands at -1, -1: its frame may reach past the
    // desktop's edge, its inside may not.
    QStringList problems = test::misfits(f.window.get(), {.frame = false});
    mainmenu* menu = currentMainMenu();
    for (QAction* pad : menu->pads())
        if (!menu->rect().contains(menu->actionGeometry(pad))) problems << u"pad out of reach: "_s + pad->text();
    Toolbar* tool = currentToolbar();
    for (int n = 1; n <= 33; ++n) {
        QPushButton* b = tool->button(n);
        if (!b->isVisible() || !tool->rect().contains(b->geometry()))
            problems << u"toolbar button out of reach: "_s + QString::number(n);
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u"; "_s)));
}

QTEST_MAIN(TestScreenWalk)
#include "test_screenwalk.moc"
