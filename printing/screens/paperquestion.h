#pragma once

#include <QString>

namespace ordavia::print {

// The paper-size button of a printout screen: the question with the
// screen's own text (Yes closes it, No opens the printer-setup guide).
void paperSizeHelp(const QString& text);
// The question's text for a printout on A4 paper, portrait.
QString a4PortraitPaperText();

}  // namespace ordavia::print
