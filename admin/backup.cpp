/*
 * Turns folder texts into paths, tests folders, and keeps the last backup folder in the address
 * table for the backup and restore screens. A path gets its closing slash in folderPath, so
 * callers can append a file or folder name directly and compare paths as plain strings. Only the
 * two functions that touch the address record need an open database; they get it through data(),
 * which throws when there is none.
 */
#include "admin/backup.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QWidget>

#include "shell/platform.h"
#include "store/database.h"
#include "store/session.h"
#include "store/table.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::admin {

namespace {

Database& data() {
    Session& s = session();
    if (!s.data) throw StoreError(StoreError::DatabaseNotOpen, u"ยังไม่ได้เปิดข้อมูล"_s);
    return *s.data;
}

// canonicalFilePath answers an empty string for a folder that does not exist, so the cleaned
// absolute path stands in. The closing slash keeps the prefix test in holdsDataFolder on whole
// names: "/a/data/" does not start with "/a/dat/".
QString canonicalFolder(const QString& folder) {
    const QString c = QFileInfo(folder).canonicalFilePath();
    const QString p = c.isEmpty() ? QDir::cleanPath(QDir(folder).absolutePath()) : c;
    return p.endsWith(u'/') ? p : p + u'/';
}

}  // namespace

QString rememberedFolder() {
    Table address(data(), u"address"_s);
    if (!address.first()) return {};
    const QString path = folderPath(address.text(u"bakrestore"_s));
    return !path.isEmpty() && QFileInfo(path).isDir() ? path : QString();
}

void rememberFolder(const QString& shown) {
    Database& db = data();
    WriteTransaction w(db);
    Table address(db, u"address"_s);
    // Without an address record there is nowhere to write, and the transaction ends uncommitted.
    if (!address.first()) return;
    address.set(u"bakrestore"_s, shown.left(100));
    address.write();
    w.commit();
}

QString folderPath(const QString& shown) {
    const QString p = QDir::fromNativeSeparators(shown.trimmed());
    if (p.isEmpty()) return {};
    return p.endsWith(u'/') ? p : p + u'/';
}

bool holdsDataFolder(const QString& folder) {
    return canonicalFolder(session().pathdata).startsWith(canonicalFolder(folder), Qt::CaseInsensitive);
}

QString fileIn(const QString& folder, const QString& name) {
    const QDir dir(folder);
    for (const QString& entry : dir.entryList(QDir::Files | QDir::Hidden))
        if (entry.compare(name, Qt::CaseInsensitive) == 0) return dir.filePath(entry);
    return {};
}

QString pickBackupFolder(const QString& shown) {
    const QString current = folderPath(shown);
    const QString start = !current.isEmpty() && QFileInfo(current).isDir() ? current : QDir::rootPath();
    QDir::setCurrent(start);
    return folderPath(platform().pickFolder(u"เลือกไดร์ฟ:โฟลเดอร์"_s, start));
}

bool holdsBackup(const QString& folder) {
    return !fileIn(folder, u"velmarin.db"_s).isEmpty() || !fileIn(folder, u"Open_kv.Dbf"_s).isEmpty();
}

WaitShown::WaitShown(QWidget* label) : m_label(label) {
    m_label->setVisible(true);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Lets the label paint before the caller's long work blocks the event loop. User input is held
    // back, so no click or key can start another action meanwhile.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

WaitShown::~WaitShown() {
    QApplication::restoreOverrideCursor();
    m_label->setVisible(false);
}

}  // namespace ordavia::admin
