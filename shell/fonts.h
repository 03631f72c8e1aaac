#pragma once

#include <QFont>

namespace ordavia {

// A Thai font by the name the screens use ("angsanaUPC"), mapped to a
// Thai font installed here: the setting `fonts/<name>` of ordavia.ini, or
// the desktop's own substitute, with the TLWG fonts behind it.
QFont thaiFont(const QString& name, int pointSize);

}  // namespace ordavia
