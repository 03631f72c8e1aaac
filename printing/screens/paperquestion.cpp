/*
 * Asks a screen's paper-size text as a Yes/No question and calls hw7() only on No; the portrait A4
 * wording is kept here for screens to pass in.
 */
#include "printing/screens/paperquestion.h"

#include "shell/help.h"
#include "shell/platform.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::print {

void paperSizeHelp(const QString& text) {
    const Message q{text, u"ขนาดกระดาษ"_s, Icon::Question, Buttons::YesNo, 1};
    if (platform().message(q) == Answer::No) hw7();
}

QString a4PortraitPaperText() {
    return u"        กำหนด Setting Printer ขนาดกระดาษ A4 หรือ กว้าง=21 ซม. สูง=29.7 ซม. พิมพ์แนวตั้ง คลิก No แสดงการตั้งเครื่องพิมพ์"_s;
}

}  // namespace ordavia::print
