/*
 * Finds a function in a separately loaded library and remembers it under the module name and the
 * symbol. entry() takes the first folder of folders() that has the file, and one lock covers both
 * lookup and loading, so threads asking together load one after the other. Failures are not
 * remembered, so a later call searches again.
 */
#include "store/programmodule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLibrary>
#include <QMutex>
#include <QMutexLocker>

#include "store/storeerror.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia {

QStringList ProgramModule::folders() {
    QStringList folders;
    if (QCoreApplication::instance()) folders << QCoreApplication::applicationDirPath();
    folders << QStringLiteral(ORDAVIA_BUILD_MODULES);
    return folders;
}

QFunctionPointer ProgramModule::entry(const QString& name, const char* symbol) {
    static QMutex mutex;
    static QHash<QString, QFunctionPointer> found;
    const QString key = name + u'/' + QLatin1StringView(symbol);
    const QMutexLocker locker(&mutex);
    if (const QFunctionPointer known = found.value(key)) return known;
    const QString fileName = name + u".so"_s;
    const QStringList where = folders();
    for (const QString& folder : where) {
        const QString file = QDir(folder).filePath(fileName);
        if (!QFileInfo(file).isFile()) continue;
        // Never unloaded: what it gave out stays in use until the program ends.
        QLibrary library(file);
        // A module that is there but does not load, or lacks the symbol, ends the search: a copy
        // in a later folder is not used in its place.
        if (!library.load()) break;
        const QFunctionPointer function = library.resolve(symbol);
        if (!function) break;
        found.insert(key, function);
        return function;
    }
    throw StoreError(StoreError::MissingPart, u"ไม่พบแฟ้ม %1 หรือแฟ้มนี้ใช้งานไม่ได้"_s.arg(
                                                    QDir::toNativeSeparators(QDir(where.first()).filePath(fileName))));
}

}  // namespace ordavia
