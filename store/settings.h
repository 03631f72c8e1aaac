#pragma once

#include <QString>

namespace ordavia {

// A setting of this computer's program folder (ordavia.ini beside local.db),
// or `fallback` when it is not set or no program folder is open.
QString programSetting(const QString& key, const QString& fallback = {});

}  // namespace ordavia
