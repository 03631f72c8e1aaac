#include "store/backupcopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "store/database.h"
#include "store/datafolder.h"
#include "store/pack.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia {

QString backupFile(const QString& folder) { return QDir(folder).filePath(u"velmarin.db"_s); }

namespace {

// While a copy runs, the data folder notes where it writes (and whether the
// copy made that folder), so that the next copy removes, wherever it goes
// itself, what a copy killed midway left: its partial file and that file's
// journal, and the folder it made when nothing else is in it.
QString noteOf(const Database& data) { return QFileInfo(data.file()).absolutePath() + u"/velmarin.backup"_s; }

void removeKilledCopy(const QString& note) {
    QFile f(note);
    if (!f.open(QIODevice::ReadOnly)) return;
    const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
    f.close();
    const QString folder = lines.value(0);
    if (!folder.isEmpty()) {
        const QString partial = backupFile(folder) + u".part"_s;
        QFile::remove(partial);
        QFile::remove(partial + u"-journal"_s);
        if (lines.value(1) == u"made"_s) QDir().rmdir(folder);  // only an empty folder goes
    }
    QFile::remove(note);
}

void writeNote(const QString& note, const QString& folder, bool made) {
    QFile f(note);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write((QDir(folder).absolutePath() + (made ? u"\nmade"_s : QString())).toUtf8());
}

}  // namespace

void backupCopy(Database& data, DataFolderHold& hold, const QString& folder) {
    // Refused while others work: before anything is made.
    ExclusiveDataUse alone(hold);
    const QString note = noteOf(data);
    removeKilledCopy(note);
    const bool made = !QFileInfo(folder).isDir();
    writeNote(note, folder, made);
    try {
        makeFolder(folder);
        data.copyTo(backupFile(folder));
    } catch (...) {
        if (made) QDir().rmdir(folder);
        QFile::remove(note);
        throw;
    }
    QFile::remove(note);
}

}  // namespace ordavia
