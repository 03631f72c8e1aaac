/*
 * Names the data database of a folder, tells whether the folder holds it with its tables, and
 * clears what killed jobs left there. The checks look for the file first and only then ask the
 * database for its tables. The clearing needs the data already open, because it borrows that
 * database's write lock to judge a journal. Backup folders are only named here; creating one is a
 * separate call to makeFolder.
 */
#include "store/datafolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "store/database.h"
#include "store/schema.h"
#include "store/settings.h"
#include "store/storeerror.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia {

QString dataFile(const QString& folder) { return folder + u"velmarin.db"_s; }

bool holdsSchoolData(const QString& folder) {
    const QString file = dataFile(folder);
    if (!QFileInfo(file).isFile()) return false;
    try {
        return Database::missingTables(file, {u"address"_s}).isEmpty();
    } catch (const StoreError&) {
        return true;
    }
}

QStringList missingDataFiles(const QString& folder) {
    const QString file = dataFile(folder);
    if (!QFileInfo(file).isFile()) return {u"velmarin.db"_s};
    QStringList tables;
    for (const TableDef* def : tablesIn(Folder::Data)) tables << def->name;
    return Database::missingTables(file, tables);
}

void removeLeftovers(Database& data, const QString& folder) {
    for (const char* name : {"velmarin.restore.db", "velmarin.restore.db-journal", "velmarin.restore.db.part",
                             "velmarin.restore.db.part-journal"})
        QFile::remove(folder + QString::fromLatin1(name));
    const QString journal = dataFile(folder) + u"-journal"_s;
    if (!QFileInfo::exists(journal)) return;
    // Taking the lock, the engine has played back a journal that was hot;
    // while this program holds it, no other writer has a journal.
    WriteTransaction w(data, WriteTransaction::Mode::TryOnce);
    if (!w.granted()) return;
    QFile j(journal);
    if (j.open(QIODevice::ReadOnly)) {
        char first = 0;
        // A journal that can be played back starts with a nonzero magic byte, so an empty file or
        // a zero first byte marks a dead one.
        const bool dead = !j.getChar(&first) || first == 0;
        // Closed first, since Windows refuses to delete a file still open here.
        j.close();
        if (dead) QFile::remove(journal);
    }
    // Nothing was written: the transaction served only for its lock.
    w.rollback();
}

QString autoBackupFolder(const QDate& day) {
#ifdef _WIN32
    const QString platformBase = u"C:/DUR_EV_610_"_s;
#else
    const QString platformBase = QDir::homePath() + u"/DUR_EV_610_"_s;
#endif
    const QString base = programSetting(u"paths/backup"_s, platformBase);
    // 5 March 2024 gives 05032567: "0503", then 2024 + 543.
    const QString date = day.toString(u"ddMM"_s) + QString::number(day.year() + 543);
    // cleanPath drops a closing separator, so one is added after it.
    return QDir::cleanPath(base + date) + u'/';
}

void makeFolder(const QString& folder) {
    if (QFileInfo(folder).isDir()) return;
    if (!QDir().mkpath(folder))
        throw StoreError(StoreError::BadPath, u"สร้างสารบบ %1 ไม่ได้"_s.arg(QDir::toNativeSeparators(folder)));
}

}  // namespace ordavia
