#include "printing/screens/paperquestion.h"

#include "shell/help.h"
#include "shell/platform.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::print {

void paperSizeHelp(const QString& text) {
    const Message q{text, u"ขนาดกระดาษ"_s, Icon::Question, Buttons::YesNo, 1};
    if (platform().message(q) == Answer::No) hw7();
}

}  // namespace ordavia::print
