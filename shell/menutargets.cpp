#include "shell/menutargets.h"

namespace ordavia {

namespace {

RestoreTarget& restore() {
    static RestoreTarget r;
    return r;
}

}  // namespace

void registerMenuTarget(int code, MenuTarget target) {
    // A target of its own, under the code's digits.
    registerScreen(QString::number(code), std::move(target), {code});
}

void registerRestoreTarget(RestoreTarget target) { restore() = std::move(target); }

MenuTarget menuTarget(int code) { return screenOpener(code); }

RestoreTarget restoreTarget() { return restore(); }

void clearMenuTargets() {
    clearScreens();
    restore() = {};
}

}  // namespace ordavia
