#include "shell/fonts.h"

#include <QStringList>

#include "store/settings.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia {

QFont thaiFont(const QString& name, int pointSize) {
    QFont f;
    const QString configured = programSetting(u"fonts/"_s + name);
    QStringList families;
    if (!configured.isEmpty()) families << configured;
    families << name << u"Kinnari"_s << u"Laksaman"_s << u"Garuda"_s;
    f.setFamilies(families);
    f.setPointSize(pointSize);
    return f;
}

}  // namespace ordavia
