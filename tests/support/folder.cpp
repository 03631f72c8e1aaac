/*
 * Installs a program folder for a test and gives two ways to its data: short-lived connections
 * that read or change single rows, and the global session opened on the same files. Rows and
 * settings that the session reads while opening have to be written first. The free functions at
 * the end put the session, run state and hooks into a known state.
 */
#include "folder.h"

#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QTest>
#include <QWidget>

#include "shell/hooks.h"
#include "shell/runstate.h"
#include "shell/scriptedplatform.h"
#include "store/login.h"
#include "store/password.h"
#include "store/session.h"
#include "store/table.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;

namespace ordavia::test {

InstalledFolder::InstalledFolder(const InstallSettings& settings, const QString& under) : m_settings(settings) {
    if (under.isEmpty()) {
        m_temp = std::make_unique<QTemporaryDir>(QDir::tempPath() + u"/ordavia_XXXXXX"_s);
        if (!m_temp->isValid()) return;
        m_path = m_temp->path() + u'/';
    } else {
        // The closing slash matters, as the other paths are appended directly: under /tmp/a the
        // data file is /tmp/a/DATA/velmarin.db. With m_temp unset, a folder named by the caller
        // outlives this object.
        m_path = QDir(under).absolutePath() + u'/';
    }
    try {
        installProgramFolder(m_path, m_settings);
        m_ok = true;
    } catch (...) {
        // A failed install does not escape the constructor; it shows in m_ok alone.
        m_ok = false;
    }
}

InstalledFolder::~InstalledFolder() {
    // Runs before the members are destroyed, so the session is reset while a temporary folder
    // still exists.
    if (m_ownsSession) resetSession();
}

QString InstalledFolder::path() const { return m_path; }

QString InstalledFolder::dataPath() const { return m_path + u"DATA/"_s; }

QString InstalledFolder::dataFile() const { return dataPath() + u"velmarin.db"_s; }

QString InstalledFolder::localFile() const { return m_path + u"local.db"_s; }

void InstalledFolder::openSession() {
    resetSession();
    ordavia::openLocal(m_path);
    ordavia::openData(dataPath());
    usedata();
    m_ownsSession = true;
}

std::unique_ptr<Database> InstalledFolder::openData() const { return Database::open(dataFile(), Folder::Data); }

std::unique_ptr<Database> InstalledFolder::openLocal() const { return Database::open(localFile(), Folder::Local); }

void InstalledFolder::setRow(const QString& table, int recno, const QVariantMap& values) const {
    // The table's definition decides which of the two databases is opened, so callers name just
    // the table.
    auto db = tableDef(table).folder == Folder::Data ? openData() : openLocal();
    Table t(*db, table);
    t.go(recno);
    WriteTransaction w(*db);
    for (auto it = values.begin(); it != values.end(); ++it) t.set(it.key(), it.value());
    t.write();
    w.commit();
}

QVariant InstalledFolder::value(const QString& table, int recno, const QString& field) const {
    auto db = tableDef(table).folder == Folder::Data ? openData() : openLocal();
    Table t(*db, table);
    // A record that cannot be reached gives an invalid QVariant.
    if (!t.go(recno)) return {};
    return t.value(field);
}

int InstalledFolder::addUser(const QString& name, const QString& password, const QVariantMap& more, bool clear) const {
    auto db = openData();
    Table t(*db, u"login"_s);
    WriteTransaction w(*db);
    QVariantMap values = more;
    // Set after the copy, so name and password win over the same keys in `more`, while a menupass
    // given there is kept.
    values[u"cusername"_s] = name;
    values[u"cpassword"_s] = clear ? password : hashPassword(password);
    if (!values.contains(u"menupass"_s)) values[u"menupass"_s] = defaultRights();
    const int recno = t.append(values);
    w.commit();
    return recno;
}

// The value is written to the ini file by the time `s` is destroyed, so a later reader finds it.
void InstalledFolder::setSetting(const QString& key, const QString& value) const {
    QSettings s(m_path + u"ordavia.ini"_s, QSettings::IniFormat);
    s.setValue(key, value);
}

void InstalledFolder::markSignedIn(int recno, const QString& computer, const QVariantMap& more) const {
    QVariantMap row = more;
    row[u"nowuse"_s] = inUseWord();
    // A fixed text keeps results independent of the clock.
    row[u"start_logi"_s] = u"5 มกราคม 2569 08:30:00"_s;
    row[u"login_from"_s] = computer;
    setRow(u"login"_s, recno, row);
}

}  // namespace ordavia::test

// settings() is static, so it can supply the base's argument before this object is built.
ProgramFolder::ProgramFolder(const QString& under) : InstalledFolder(settings(), under) {}

const InstallSettings& ProgramFolder::settings() {
    static const InstallSettings s{u"โรงเรียนทดสอบวิทยา"_s, u"super1"_s, u"user1"_s};
    return s;
}

ScriptedPlatform& scripted() { return ScriptedPlatform::install(); }

void openAsServer(const test::InstalledFolder& folder, const QString& computer, int recnoUser) {
    resetSession();
    // Stored before openLocal(), so the session's local database already holds this machine's row
    // when buildMachineString() reads it below.
    folder.setRow(u"mysystem"_s, 1,
                  {{u"type_com"_s, 1},
                   {u"com_name"_s, computer},
                   {u"run_name"_s, folder.dataPath()},
                   {u"login_from"_s, computer},
                   {u"recno_user"_s, recnoUser}});
    Session& s = session();
    openLocal(folder.path());
    s.pathdata = folder.dataPath();
    opendata();
    Table mysystem(*s.local, u"mysystem"_s);
    s.f_mysystem = buildMachineString(mysystem.row());
    Table openKv(*s.data, u"open_kv"_s);
    Table address(*s.data, u"address"_s);
    s.school = address.text(u"school"_s).trimmed();
    s.password = openKv.text(u"password"_s);
    usedata();
}

void freshRun() {
    runState() = RunState{};
    // Set after the reset, which would otherwise wipe it; a quit request then leaves the test
    // program running.
    runState().quit = [] {};
    screenHooks() = ScreenHooks{};
}

// Returns false if the window has not become active within Qt's default wait.
bool activate(QWidget* screen) {
    screen->show();
    QApplication::setActiveWindow(screen);
    return QTest::qWaitForWindowActive(screen);
}
