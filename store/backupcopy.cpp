#include "store/backupcopy.h"

#include <QDir>
#include <QFileInfo>

#include "store/database.h"
#include "store/datafolder.h"
#include "store/pack.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia {

QString backupFile(const QString& folder) { return QDir(folder).filePath(u"velmarin.db"_s); }

void backupCopy(Database& data, DataFolderHold& hold, const QString& folder) {
    // Refused while others work: before anything is made.
    ExclusiveDataUse alone(hold);
    const bool made = !QFileInfo(folder).isDir();
    try {
        makeFolder(folder);
        data.copyTo(backupFile(folder));
    } catch (...) {
        if (made) QDir().rmdir(folder);
        throw;
    }
}

}  // namespace ordavia
