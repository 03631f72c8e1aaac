#include "shell/menutargets.h"

#include <QHash>

namespace ordavia {

namespace {

struct Registry {
    QHash<int, MenuTarget> targets;
    RestoreTarget restore;
};

Registry& registry()
{
    static Registry r;
    return r;
}

}  // namespace

void registerMenuTarget(int code, MenuTarget target)
{
    registry().targets.insert(code, std::move(target));
}

void registerRestoreTarget(RestoreTarget target)
{
    registry().restore = std::move(target);
}

MenuTarget menuTarget(int code)
{
    return registry().targets.value(code);
}

RestoreTarget restoreTarget()
{
    return registry().restore;
}

void clearMenuTargets()
{
    registry() = Registry{};
}

}  // namespace ordavia
