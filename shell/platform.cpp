/*
 * Keeps the one Platform object that the free functions here work through, and the wording of the
 * wait notices.
 */
#include "shell/platform.h"

#include "shell/desktopplatform.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia {

namespace {

std::unique_ptr<Platform>& instance() {
    static std::unique_ptr<Platform> p;
    return p;
}

}  // namespace

Platform& platform() {
    // If none was installed, the desktop layer is made at first use.
    if (!instance()) instance() = std::make_unique<DesktopPlatform>();
    return *instance();
}

// The former layer is destroyed here, so references taken from platform() before this call must
// not be used afterwards.
void setPlatform(std::unique_ptr<Platform> p) { instance() = std::move(p); }

Answer msg(const QString& text, const QString& title, Icon icon, Buttons buttons, int defaultButton) {
    return platform().message(Message{text, title, icon, buttons, defaultButton});
}

// Two blanks stand after the first phrase here, one in waitText(): the texts are not
// interchangeable.
QString longJobText() { return u"โปรดรอสักครู่  กำลังจัดกระทำกับข้อมูล"_s; }

void waitpro() { platform().setMainText(longJobText()); }

QString waitText() { return u"โปรดรอสักครู่ กำลังจัดกระทำกับข้อมูล"_s; }

void wait_win() { platform().waitWindow(waitText(), false); }

}  // namespace ordavia
