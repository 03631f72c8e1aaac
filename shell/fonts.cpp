#include "shell/fonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QSet>
#include <QStringList>

#include "store/settings.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia {

namespace {

// The desktop's usual screen font size.
constexpr int kScreenPoints = 9;

// The first of `preferred` installed under its own name, alone, when the
// names before it are the program's own (not installed here, they stand for
// that font too); otherwise the whole list, for the desktop to resolve. A
// font of several families has its fallbacks sorted at its first use, which
// the main window, measured before its first paint, need not wait for; a
// letter the font lacks is still found in another.
QStringList firstInstalled(const QStringList& preferred, const QString& configured) {
    static const QSet<QString> installed = [] {
        QSet<QString> names;
        for (const QString& family : QFontDatabase::families()) names.insert(family.toLower());
        return names;
    }();
    for (const QString& family : preferred) {
        if (installed.contains(family.toLower())) return {family};
        if (family == configured) break;
    }
    return preferred;
}

}  // namespace

QFont thaiFont(const QString& name, int pointSize) {
    QFont f;
    const QString configured = programSetting(u"fonts/"_s + name);
    QStringList families;
    if (!configured.isEmpty()) families << configured;
    families << name << u"Kinnari"_s << u"Laksaman"_s << u"Garuda"_s;
    f.setFamilies(firstInstalled(families, configured));
    f.setPointSize(pointSize);
    return f;
}

QFont screenFont() {
    QFont f;
    // Latin letters and digits in DejaVu Sans, whose lines are as high as
    // the screens are laid out for; every Thai letter and mark in Loma, the
    // TLWG font that stands where a Windows screen shows Tahoma.
    f.setFamilies({u"DejaVu Sans"_s, u"Loma"_s, u"Garuda"_s});
    f.setStyleHint(QFont::SansSerif);
    f.setPointSize(kScreenPoints);
    return f;
}

QFont fixedThaiFont(int pointSize) {
    QFont f;
    f.setFamilies({u"Tlwg Typo"_s, u"Tlwg Mono"_s});
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    f.setPointSize(pointSize > 0 ? pointSize : kScreenPoints);
    return f;
}

void useScreenFonts() {
    static bool done = false;
    if (done || !qApp) return;
    done = true;
    QApplication::setFont(screenFont());
}

}  // namespace ordavia
