/*
 * Reads the font replacements from fonts.json and looks them up by family name. Names are
 * lower-cased both on insert and on lookup, so the two must change together.
 */
#include "printing/engine/fontmap.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include "printing/engine/layoutfault.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia {

FontMap FontMap::load(const QString& folder) {
    FontMap map;
    QFile file(QDir(folder).filePath(u"fonts.json"_s));
    if (!file.exists()) return map;
    if (!file.open(QIODevice::ReadOnly)) layoutFault(u"cannot read %1"_s.arg(file.fileName()));
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    if (!doc.isObject()) layoutFault(u"%1: %2"_s.arg(file.fileName(), error.errorString()));
    const QJsonObject o = doc.object();
    for (auto it = o.begin(); it != o.end(); ++it) {
        // Lets the file carry a note of its own; the key is never taken for a font.
        if (it.key() == u"comment"_s) continue;
        const QJsonObject t = it.value().toObject();
        const double scale = t.value(u"scale"_s).toDouble(1.0);
        // A value that is no object reads as an empty one and fails here for want of a family. A
        // missing scale has already become 1.0.
        if (!t.value(u"family"_s).isString() || scale <= 0 || t.size() > 2)
            layoutFault(u"%1: \"%2\" must be {\"family\": name, \"scale\": factor}"_s.arg(file.fileName(), it.key()));
        map.insert(it.key(), Target{t.value(u"family"_s).toString(), scale});
    }
    return map;
}

FontMap::Target FontMap::map(const QString& family) const {
    return m_targets.value(family.toLower(), Target{family, 1.0});
}

void FontMap::insert(const QString& family, const Target& target) { m_targets.insert(family.toLower(), target); }

}  // namespace ordavia
