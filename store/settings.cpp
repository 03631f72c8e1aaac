/*
 * Reads the program folder's ini file through a new settings object on each call; a key set to
 * empty text yields the fallback too.
 */
#include "store/settings.h"

#include <QSettings>

#include "store/session.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia {

QString programSetting(const QString& key, const QString& fallback) {
    const Session& s = session();
    if (s.programFolder.isEmpty()) return fallback;
    QSettings settings(s.programFolder + u"ordavia.ini"_s, QSettings::IniFormat);
    const QString value = settings.value(key).toString();
    return value.isEmpty() ? fallback : value;
}

}  // namespace ordavia
