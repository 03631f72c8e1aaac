#pragma once

#include <QString>

namespace ordavia::print {

// The paper-size button of a printout screen: the question with the
// screen's own text (Yes closes it, No opens the printer-setup guide).
void paperSizeHelp(const QString& text);

}  // namespace ordavia::print
