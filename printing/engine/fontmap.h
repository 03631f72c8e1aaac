#pragma once

#include <QHash>
#include <QString>

namespace ordavia {

// The font setting of the layouts: the Windows Thai font a layout names
// ("Angsana New", "Cordia New", "Tahoma", ...) and the installed font that
// prints in its place, with the factor that makes it look as large. It is
// read from `fonts.json` in the layouts folder, the one place it is set:
//   { "Angsana New": {"family": "Kinnari", "scale": 0.67}, ... }
// A family the file does not name prints as itself.
class FontMap {
public:
    struct Target {
        QString family;
        double scale = 1.0;
    };

    // Reads `folder`/fonts.json; a missing file gives an empty map. Throws
    // StoreError(kLayoutFault) for a file that is not a map of that form.
    static FontMap load(const QString& folder);

    // Case-insensitive on the Windows name.
    Target map(const QString& family) const;
    void insert(const QString& family, const Target& target);

private:
    QHash<QString, Target> m_targets;  // by lower-case name
};

}  // namespace ordavia
