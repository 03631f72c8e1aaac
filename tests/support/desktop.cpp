/*
 * Describes one screen in a JSON file and names that file in QT_QPA_PLATFORM, which Qt reads when
 * the application object is built.
 */
#include "desktop.h"

#include <QFile>
#include <QTemporaryDir>

namespace ordavia::test {

void useOffscreenDesktop(QSize size) {
    static QTemporaryDir dir;
    if (!dir.isValid()) qFatal("no folder for the screen configuration");
    const QString config = dir.filePath(QStringLiteral("desktop.json"));
    QFile f(config);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) qFatal("no screen configuration");
    f.write(QStringLiteral(R"({"screens":[{"name":"desk","x":0,"y":0,"width":%1,"height":%2,)"
                           R"("logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]})")
                .arg(size.width())
                .arg(size.height())
                .toUtf8());
    // Closing flushes the JSON to disk, so the platform finds a complete file at startup.
    f.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config));
}

}  // namespace ordavia::test
