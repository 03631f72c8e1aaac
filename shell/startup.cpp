#include "shell/startup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStorageInfo>
#include <optional>

#include "shell/errhnd.h"
#include "shell/firstrunscreen.h"
#include "shell/geometryscreen.h"
#include "shell/hooks.h"
#include "shell/mainwindow.h"
#include "shell/messagebox.h"
#include "shell/pictures.h"
#include "shell/platform.h"
#include "shell/runstate.h"
#include "shell/shutdown.h"
#include "store/database.h"
#include "store/datafolder.h"
#include "store/rowupdate.h"
#include "store/session.h"
#include "store/settings.h"
#include "store/starter.h"
#include "store/storeerror.h"
#include "store/table.h"
#include "store/text.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia {

namespace {

const QString kCannotRun = u"ทำงานไม่ได้"_s;

struct Fit {
    int screenWidth, screenHeight, width, height;
};

// The main-window sizes of the common screens; other screens use the bands.
constexpr Fit kFits[] = {
    {1024, 600, 1017, 555},  {1024, 768, 1017, 712},   {1152, 864, 1145, 819},   {1152, 882, 1152, 882},
    {1280, 600, 1272, 555},  {1280, 720, 1272, 675},   {1280, 768, 1272, 723},   {1280, 800, 1272, 755},
    {1280, 960, 1272, 915},  {1280, 1024, 1272, 998},  {1360, 768, 1340, 687},   {1366, 768, 1346, 687},
    {1400, 1050, 1390, 980}, {1600, 900, 1580, 820},   {1600, 1200, 1500, 1100}, {1856, 1392, 1836, 1312},
    {1920, 1080, 1890, 980}, {1920, 1200, 1890, 1100}, {1920, 1440, 1890, 1340}, {2048, 1536, 2000, 1416},
};

bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

bool allowedInFolder(QChar c) {
    return isAsciiDigit(c) || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'\\' || c == u'_';
}

}  // namespace

Message singleCopyRefusal(QLockFile::LockError error, const QString& folder, qint64 bytesAvailable) {
    const QString shown = QDir::toNativeSeparators(folder);
    switch (error) {
        case QLockFile::LockFailedError:
            return {u"ไม่อนุญาตให้เรียกใช้โปรแกรมซ้ำ ! กรุณาตรวจสอบที่ Taskbar"_s, u"ข้อผิดพลาด"_s, Icon::Stop};
        case QLockFile::PermissionError:
            return {
                u"ไม่สามารถทำงานได้ เพราะโฟลเดอร์โปรแกรม %1 ไม่อนุญาตให้เขียน กรุณาตรวจสอบสิทธิ์การเขียนของโฟลเดอร์นี้"_s.arg(shown),
                kCannotRun, Icon::Stop};
        default:
            break;
    }
    // The lock file takes a few bytes; a disk without them is full.
    if (bytesAvailable >= 0 && bytesAvailable < 65536)
        return {
            u"ไม่สามารถทำงานได้ เพราะพื้นที่ว่างในดิสก์ของโฟลเดอร์โปรแกรม %1 หมด กรุณาลบแฟ้มที่ไม่ใช้ออกให้มีที่ว่าง แล้วเข้าโปรแกรมอีกครั้ง"_s
                .arg(shown),
            kCannotRun, Icon::Stop};
    return {u"ไม่สามารถทำงานได้ เพราะสร้างแฟ้มในโฟลเดอร์โปรแกรม %1 ไม่ได้"_s.arg(shown), kCannotRun, Icon::Stop};
}

namespace {

const QString kOpenFault = u"การเปิดแฟ้มข้อมูลใช้งานผิดพลาด"_s;

// What is wrong with a database file that the engine refused or took for none.
QString fileFault(const QString& file) {
    return QFileInfo(file).size() == 0 ? u"เป็นแฟ้มว่าง (ขนาด 0 ไบต์)"_s
           : endsShort(file) ? u"ถูกตัดสั้น ข้อมูลท้ายแฟ้มหายไป"_s
                             : u"เสียหาย หรือไม่ใช่แฟ้มฐานข้อมูลของโปรแกรม"_s;
}

}  // namespace

Message damagedDataRefusal(const QString& file) {
    return {u"ไม่สามารถทำงานได้ แฟ้มฐานข้อมูล %1 %2 กรุณานำแฟ้มข้อมูลสำรองมาวางแทนแฟ้มนี้ แล้วเข้าโปรแกรมอีกครั้ง"_s.arg(
                QDir::toNativeSeparators(file), fileFault(file)),
            kOpenFault, Icon::Stop};
}

bool refusesLocalFile(int code) {
    return code == StoreError::DatabaseNotOpened || code == StoreError::Damaged || code == StoreError::NoSuchTable;
}

Message localFileRefusal(const QString& file, int code) {
    const QString fault = !QFileInfo::exists(file) ? u"ไม่มีอยู่ในโฟลเดอร์โปรแกรม"_s
                          : code == StoreError::NoSuchTable ? u"ไม่มีแฟ้ม mysystem ที่เก็บวิธีการทำงานของเครื่องนี้"_s
                                                            : fileFault(file);
    return {
        u"ไม่สามารถทำงานได้ แฟ้มข้อมูลของเครื่องนี้ %1 %2 กรุณานำสำเนาของแฟ้มนี้มาวางแทน หรือติดตั้งโปรแกรมเครื่องนี้ใหม่ แล้วเข้าโปรแกรมอีกครั้ง"_s
            .arg(QDir::toNativeSeparators(file), fault),
        kOpenFault, Icon::Stop};
}

bool onWindows() {
#ifdef _WIN32
    return true;
#else
    return false;
#endif
}

QString folderForRules(const QString& folder) {
    QString p = folder;
    if (p.size() >= 2 && p.at(1) == u':') p = p.mid(2);
    p.replace(u'/', u'\\');
    p = p.toUpper();
    if (!p.startsWith(u'\\')) p.prepend(u'\\');
    if (!p.endsWith(u'\\')) p.append(u'\\');
    return p;
}

QList<Message> programFolderRefusal(const QString& folder, bool windows) {
    const QString p = folderForRules(folder);
    if (windows && p.size() >= 15 && p.startsWith(u"\\PROGRAM FILES\\"_s))
        return {{u"ไม่อนุญาตให้โฟลเดอร์โปรแกรม อยู่ในโฟลเดอร์ Program Files"_s, kCannotRun, Icon::Stop}};
    if (windows && p.size() >= 21 && p.startsWith(u"\\PROGRAM FILES (X86)\\"_s))
        return {{u"ไม่อนุญาตให้โฟลเดอร์โปรแกรม อยู่ในโฟลเดอร์ Program Files (x86)"_s, kCannotRun, Icon::Stop}};
    for (qsizetype i = 0; i < p.size(); ++i) {
        const QChar c = p.at(i);
        if (i == 1 && isAsciiDigit(c)) return {{u"โฟลเดอร์โปรแกรม ห้ามขึ้นต้นด้วยตัวเลข"_s, kCannotRun, Icon::Stop}};
        if (!allowedInFolder(c))
            return {
                {u"    โฟลเดอร์โปรแกรม ต้องเป็นภาษาอังกฤษ ห้ามเป็นภาษาไทย ห้ามมีเว้นวรรค ห้ามมีอักษรคณิตศาตร์ อาจมี \"ตัวเลข\" หรือ \"_\" ผสมอยู่ได้"_s,
                 kCannotRun, Icon::Stop},
                {u"    หากติดตั้งโปรแกรมเป็น โฟลเดอร์ X:\\VOMEK610 เมื่อ X แทน ไดร์ฟ C หรือ ไดร์ฟ D หรือ ไดร์ฟ ... จะไม่ค่อยมีปัญหาสำรองข้อมูล และ เรียกใช้ข้อมูลสำรอง"_s,
                 u"แนะนำ"_s, Icon::Warning}};
    }
    return {};
}

bool screenLargeEnough(const QSize& screen) { return screen.width() >= 1024 && screen.height() >= 600; }

QRect smallScreenWindow(const QSize& screen) {
    if (screen == QSize(800, 600)) return QRect(-1, -1, 794, 556);
    return QRect(-1, -1, 638, 460);
}

Message screenRefusal() {
    return {u"ไม่สามารถทำงานได้ ต้องกำหนดขนาดหน้าจอเป็น 1024 X 768 เป็นอย่างต่ำ)"_s, u"ขนาดหน้าจอไม่ถูกต้อง"_s, Icon::Stop};
}

bool notFittedYet(const QRect& stored) { return stored == QRect(-1, -1, 638, 460); }

QRect fitMainWindow(const QSize& screen) {
    const int w = screen.width();
    const int h = screen.height();
    for (const Fit& f : kFits)
        if (f.screenWidth == w && f.screenHeight == h) return QRect(-1, -1, f.width, f.height);
    if (w <= 1280) return QRect(-3, -1, w - 8, h - 15);
    if (w <= 1856) return QRect(-1, -1, w - 20, h - 26);
    return QRect(-1, -1, w - 50, h - 120);
}

QString shownFolder(const QString& folder) {
    QString f = QDir::toNativeSeparators(QDir::cleanPath(folder));
    if (!f.endsWith(QDir::separator())) f += QDir::separator();
    return onWindows() ? f.toUpper() : f;
}

QString serverDataFolder(const QString& programFolder) {
    return shownFolder(programFolder) + u"DATA"_s + QDir::separator();
}

namespace {

// The network paths of a path on `server`: with a drive letter, the one
// through the drive's share and the one through the folder's own share;
// without one (a server that is not Windows), the folder's share.
QStringList uncForms(const QString& server, const QString& path) {
    const QString unc = u"\\\\"_s + alltrim(server).toUpper() + u'\\';
    if (path.size() >= 3 && path.at(1) == u':' && (path.at(2) == u'\\' || path.at(2) == u'/')) {
        const QString rest = path.mid(3);
        return {unc + path.left(1) + u'\\' + rest, unc + rest};
    }
    qsizetype start = 0;
    while (start < path.size() && (path.at(start) == u'/' || path.at(start) == u'\\')) ++start;
    return {unc + path.mid(start)};
}

}  // namespace

QStringList workstationCandidates(const QString& server, const QString& runName, const QString& root, bool windows) {
    QString path = alltrim(runName);
    if (windows) path = path.toUpper();
    QStringList out;
    for (QString p : uncForms(server, path)) {
        if (windows) {
            out << p.replace(u'/', u'\\');
        } else {
            QString r = root;
            while (r.endsWith(u'/')) r.chop(1);
            out << r + u'/' + p.mid(2).replace(u'\\', u'/');
        }
    }
    return out;
}

QString networkPath(const QString& computer, const QString& path) {
    QString p = uncForms(computer, alltrim(path)).first();
    return onWindows() ? p.replace(u'/', u'\\') : p.replace(u'\\', u'/');
}

QString shareRoot() { return programSetting(u"paths/share"_s, u"/mnt"_s); }

QString findServerData(const QString& server, const QString& runName) {
    for (const QString& candidate : workstationCandidates(server, runName, shareRoot(), onWindows()))
        if (holdsSchoolData(candidate)) return candidate;
    return {};
}

bool versionOk(double version) { return alltrim(numberText(version, 5, 2)) == u"6.10"_s; }

Message versionRefusal(double version) {
    return {u"ข้อมูลในเครื่องแม่ (Server) คือ เวอร์ชั่น "_s + numberText(version, 5, 2) +
                u" กรุณาติดตั้งโปรแกรมเครื่องลูก (Workstation) ให้ตรงกับเวอร์ชั่นเครื่องแม่"_s,
            u"ข้อมูลคนละเวอร์ชั่น"_s, Icon::Stop};
}

QString connectionNotice(bool server) {
    return server ? u"การเชื่อมต่อสำเร็จ เป็นเครื่องแม่ (Server) ในระบบเครือข่าย (Lan) หรือ ทำงานเครื่องนี้เครื่องเดียว (Stand Alone)"_s
                  : u"การเชื่อมต่อสำเร็จ เป็นเครื่องลูก (Workstation) ในระบบเครือข่าย (Lan)"_s;
}

int screenpicRow(int lastRecno, int r) {
    if (lastRecno < 1) return 0;
    return qBound(1, lastRecno * r / 100 + 1, lastRecno);
}

void screenpic() {
    Session& s = session();
    MainWindow* window = runState().mainWindow.data();
    if (!s.local || !window) return;
    // Only the background changes here: a table that cannot be read keeps
    // the picture as it is, like a missing picture file.
    try {
        Table pictures(*s.local, u"screenpic"_s);
        if (!pictures.last()) return;
        const int row = screenpicRow(pictures.recno(), int(QRandomGenerator::global()->bounded(100)));
        if (!pictures.go(row) || !pictures.value(u"usepic"_s).toBool()) return;
        const QString file = programFile(pictures.text(u"namepic"_s));
        if (!file.isEmpty() && QFileInfo(file).isFile()) window->setBackground(file);
    } catch (const StoreError&) {
    }
}

void chkfiles1() {
    Table mysystem(*session().local, u"mysystem"_s);
    updateRow(mysystem, {{u"type_com"_s, 0}});
}

namespace {

QString programFolderPath(const QString& programFolder) { return QDir(programFolder).absolutePath() + u'/'; }

struct StoredWindow {
    QRect geometry;
    QString picture;
};

// The window as this computer stored it, read straight from its file before
// the file is checked against the program's tables; none when it cannot be
// read so (a file of a build without these columns, no live row) or was
// never fitted: then the window waits for the whole open, as on a new
// computer.
std::optional<StoredWindow> earlyWindow(const Database& local) {
    std::optional<StoredWindow> found;
    try {
        local.scan(
            u"SELECT xleft, ytop, xwidth, yheight, picture2 FROM mysystem WHERE %1 = 0 ORDER BY %2 LIMIT 1"_s.arg(
                QString::fromLatin1(kDeletedColumn), QString::fromLatin1(kRecnoColumn)),
            {}, [&found](const RowView& row) {
                found = StoredWindow{QRect(int(row.real(0)), int(row.real(1)), int(row.real(2)), int(row.real(3))),
                                     row.text(4)};
            });
    } catch (const StoreError&) {
        return std::nullopt;
    }
    if (found && notFittedYet(found->geometry)) return std::nullopt;
    return found;
}

std::unique_ptr<QLockFile> tryLockIn(const QString& folder) {
    auto lock = std::make_unique<QLockFile>(folder + u"ordavia_Event.lock"_s);
    lock->setStaleLockTime(0);
    lock->tryLock(0);
    return lock;
}

}  // namespace

SingleCopyLock::SingleCopyLock(const QString& programFolder)
    : m_try(std::async(std::launch::async, tryLockIn, programFolderPath(programFolder))) {}

std::unique_ptr<QLockFile> SingleCopyLock::take() { return m_try.get(); }

Startup::Startup(QString programFolder, MainWindow& window, std::unique_ptr<SingleCopyLock> early)
    : m_folder(programFolderPath(programFolder)), m_window(window), m_early(std::move(early)) {
    runState().mainWindow = &window;
}

// Steps 1 to 4: the refusals that end the program before anything is written.
bool Startup::refuseEarly() {
    std::unique_ptr<QLockFile> lock = m_early ? m_early->take() : tryLockIn(m_folder);
    m_early.reset();
    if (!lock->isLocked()) {
        showMessage(singleCopyRefusal(lock->error(), m_folder, QStorageInfo(m_folder).bytesAvailable()));
        return true;
    }
    const QList<Message> folderRefusal = programFolderRefusal(m_folder, onWindows());
    if (!folderRefusal.isEmpty()) {
        for (const Message& n : folderRefusal) showMessage(n);
        return true;
    }
    resetSession();
    const QSize screen = platform().screenSize();
    if (!screenLargeEnough(screen)) {
        m_window.place(smallScreenWindow(screen));
        m_window.show();
        showMessage(screenRefusal());
        return true;
    }
    runState().singleCopy = std::move(lock);
    return false;
}

// Step 7: the main window takes the stored geometry, fitted once on a new
// computer. False when this computer's file cannot be used: refused, naming it.
bool Startup::fitWindow() {
    Session& s = session();
    // A fitted window is shown before the file's columns are checked: the
    // check reads every table's columns and the user waits for nothing of it.
    bool shown = false;
    try {
        openLocal(m_folder, [this, &shown](const Database& local) {
            if (const std::optional<StoredWindow> stored = earlyWindow(local)) {
                showWindow(stored->geometry, stored->picture);
                shown = true;
            }
        });
    } catch (const StoreError& e) {
        if (!refusesLocalFile(e.code())) throw;
        showMessage(localFileRefusal(m_folder + u"local.db"_s, e.code()));
        return false;
    }
    s.showBackground = [] { screenpic(); };
    if (shown) return true;
    Table mysystem(*s.local, u"mysystem"_s);
    if (notFittedYet(storedGeometry(mysystem))) {
        storeGeometry(mysystem, fitMainWindow(platform().screenSize()));
    }
    showWindow(storedGeometry(mysystem), mysystem.text(u"picture2"_s));
    return true;
}

void Startup::showWindow(const QRect& geometry, const QString& picture) {
    m_window.place(geometry);
    m_window.setBackground(programFile(picture));
    m_window.show();
    // The window is painted now rather than at the first screen's wait for
    // keys: what start-up does next (the first-run screen built, the data
    // folder found across the network, opened and checked) may take long.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Steps 9 to 16: the operating mode, the data folder, its files and version.
bool Startup::connect() {
    Session& s = session();
    Table mysystem(*s.local, u"mysystem"_s);
    if (int(mysystem.number(u"type_com"_s)) == 0) {
        FirstRunScreen::ask();
        mysystem.reread();
        if (int(mysystem.number(u"type_com"_s)) == 0) return false;
    }
    QString folder;
    if (int(mysystem.number(u"type_com"_s)) == 1) {
        folder = alltrim(mysystem.text(u"run_name"_s));
    } else {
        folder = findServerData(mysystem.text(u"com_name"_s), mysystem.text(u"run_name"_s));
        if (folder.isEmpty()) {
            chkfiles1();
            showMessage({u"การเชื่อมต่อไม่สำเร็จ กรุณาตรวจสอบระบบเครือข่าย (Lan) และเข้าโปรแกรมอีกครั้ง"_s, u"การเชื่อมต่อไม่สำเร็จ"_s,
                         Icon::Stop});
            return false;
        }
    }
    s.pathdata = folder;
    s.f_mysystem = buildMachineString(mysystem.row());

    // Only files that are not there send this computer back to the first-run
    // screen; a damaged file is reported as such, and data in use is waited for.
    QStringList missing;
    try {
        missing = missingDataFiles(folder);
    } catch (const StoreError& e) {
        if (e.code() != StoreError::Damaged) throw;
        showMessage(damagedDataRefusal(dataFile(folder)));
        return false;
    }
    if (!missing.isEmpty()) {
        showMessage({u"ไม่สามารถทำงานได้ ขาดแฟ้มฐานข้อมูลบางแฟ้ม"_s, kOpenFault, Icon::Stop});
        chkfiles1();
        return false;
    }
    runStep([] { opendata(); });
    // What a killed job left goes now; a leftover never stops the start.
    try {
        removeLeftovers(*s.data, folder);
    } catch (const StoreError&) {
    }

    Table openKv(*s.data, u"open_kv"_s);
    const double version = openKv.number(u"version"_s);
    if (!versionOk(version)) {
        showMessage(versionRefusal(version));
        return false;
    }
    platform().waitWindow(connectionNotice(s.isServer()), true);

    Table address(*s.data, u"address"_s);
    s.school = alltrim(address.text(u"school"_s));
    s.password = openKv.text(u"password"_s);
    return true;
}

// Step 18: the school's name confirmed, twice at the first start.
bool Startup::confirmSchool() {
    Table& prtemp2 = area(u"prtemp2"_s);
    const QString school = alltrim(session().school);
    auto confirmed = [&school](const QString& text, const QString& title) {
        return msg(text, title, Icon::Question, Buttons::OkCancel, 2) == Answer::Ok;
    };
    if (prtemp2.text(u"ln1"_s).startsWith(firstStartMarker())) {
        if (!confirmed(school, u"ติดตั้งและเข้าทำงานครั้งแรก กรุณาตรวจสอบชื่อโรงเรียน"_s)) return false;
        if (!confirmed(school, u"อีกครั้ง! ติดตั้งและเข้าทำงานครั้งแรก กรุณาตรวจสอบชื่อโรงเรียน"_s)) return false;
        updateRow(prtemp2, {{u"ln1"_s, QString()}, {u"lnschool"_s, school}});
    }
    if (!alltrim(prtemp2.text(u"lnschool"_s)).startsWith(school)) {
        if (!confirmed(school + u" เลือก Ok ถูกต้อง เลือก Cancel จบออกและเข้าโปรแกรมใหม่"_s, u"กรุณาตรวจสอบชื่อโรงเรียน"_s))
            return false;
        updateRow(prtemp2, {{u"lnschool"_s, school}});
    }
    return true;
}

bool Startup::run() {
    RunState& rs = runState();
    rs.ended = false;
    rs.exitPending = false;
    if (refuseEarly()) return false;
    // Every later failure of the run goes through the error table; a lock
    // that has to wait shows the wait cursor and text.
    Database::setWaitHook([](bool waiting) { platform().waiting(waiting); });
    Database::setGiveUpHook([] { return platform().waitGivenUp(); });
    bool signedIn = false;
    const bool completed = runAction([this, &signedIn] {
        bool fitted = false;
        runStep([this, &fitted] { fitted = fitWindow(); });
        if (!fitted || !connect()) return;
        screenpic();
        usedata();
        if (!confirmSchool()) return;
        signedIn = screenHooks().login && screenHooks().login();
        unusedata();
    });
    if (!completed || !signedIn) {
        end1();
        return false;
    }
    showtool(true);
    platform().setMainText(QString());
    m_window.installMainMenu();
    return true;
}

}  // namespace ordavia
