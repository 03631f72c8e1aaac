/*
 * Keeps one process-wide table of screen openers by screen code and a second one from menu code to
 * screen code, and runs what a caller asks for. A menu code resolves in two steps, through its
 * screen code to the opener. A code with no opener yields an empty function, which openScreen()
 * turns into the notice.
 */
#include "shell/screenregistry.h"

#include <QHash>
#include <algorithm>

#include "shell/menucodes.h"
#include "shell/platform.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia {

namespace {

struct Registry {
    QHash<QString, ScreenOpener> screens;
    QHash<int, QString> menuCodes;  // menu code -> screen code
};

Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

void registerScreen(const QString& code, ScreenOpener open, const QList<int>& menuCodes) {
    Registry& r = registry();
    // Registering a code again replaces its opener, while menu codes from the earlier call stay
    // bound to it. A menu code claimed twice goes to the later screen.
    r.screens.insert(code, std::move(open));
    for (int menu : menuCodes) r.menuCodes.insert(menu, code);
}

ScreenOpener screenOpener(const QString& code) { return registry().screens.value(code); }

ScreenOpener screenOpener(int menuCode) {
    const Registry& r = registry();
    const auto it = r.menuCodes.constFind(menuCode);
    return it == r.menuCodes.cend() ? ScreenOpener() : r.screens.value(*it);
}

bool hasScreen(const QString& code) { return bool(screenOpener(code)); }

QStringList registeredScreens() {
    QStringList codes = registry().screens.keys();
    codes.sort();
    return codes;
}

QList<int> menuCodesOf(const QString& code) {
    QList<int> out;
    const Registry& r = registry();
    for (auto it = r.menuCodes.cbegin(); it != r.menuCodes.cend(); ++it)
        if (it.value() == code) out << it.key();
    // The hash yields its keys in no fixed order.
    std::sort(out.begin(), out.end());
    return out;
}

bool openScreen(const QString& code, const QString& name) {
    // A copy, so the opener outlives a change to the table while its screen runs.
    const ScreenOpener open = screenOpener(code);
    if (!open) {
        notInThisVersion(name);
        return false;
    }
    open();
    return true;
}

bool openScreen(int code) {
    if (const ScreenOpener open = screenOpener(code)) {
        open();
        return true;
    }
    const MenuCode* c = menuCode(code);
    notInThisVersion(c ? fullCaption(*c) : QString::number(code));
    return false;
}

void clearScreens() { registry() = Registry{}; }

void notInThisVersion(const QString& screenName) {
    msg(u"หน้าจอ "_s + screenName + u" ยังไม่มีในรุ่นนี้ จะมีในรุ่นต่อไป"_s, u"ยังไม่มีในรุ่นนี้"_s, Icon::Information);
}

}  // namespace ordavia
