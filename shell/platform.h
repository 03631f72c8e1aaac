#pragma once

#include <QDateTime>
#include <QSize>
#include <QString>
#include <QStringList>
#include <memory>

#include "store/message.h"

namespace ordavia {

// Where every printout of this run goes, as chosen under the system menu.
struct PrinterChoice {
    QString printer;  // an installed printer; empty: the system's default
    QString pdfFile;  // not empty: printing into this PDF file instead
};

// Everything the program asks of the desktop and the operating system goes
// through here, so that tests can replace it with a scripted version.
class Platform {
public:
    virtual ~Platform() = default;

    virtual Answer message(const Message& m) = 0;
    // The transient wait window near the main window's top-left corner. It
    // goes at the next key or click; with `untilKeyOrClick` the call waits
    // for that key or click.
    virtual void waitWindow(const QString& text, bool untilKeyOrClick) = 0;
    // Text written on the main window itself (the long-job notice); empty clears it.
    virtual void setMainText(const QString& text) = 0;
    // A read or a write waits for another user's lock (true, called again
    // and again while the wait lasts) or no longer (false). The wait notice
    // shows meanwhile, with a button by which the user gives the wait up.
    virtual void waiting(bool on) = 0;
    // During such a wait: true once the user has given it up.
    virtual bool waitGivenUp() { return false; }
    // Waits `ms` milliseconds without answering the user.
    virtual void pause(int ms) = 0;

    // The pickers answer the chosen full path, empty when cancelled. Their
    // texts are Thai like every other text of the program.
    virtual QString pickFile(const QString& title, const QString& filter, const QString& start) = 0;
    // A file to be written, which need not exist yet.
    virtual QString pickNewFile(const QString& title, const QString& filter, const QString& start) = 0;
    virtual QString pickFolder(const QString& title, const QString& start) = 0;
    // The printers installed on this computer, and the system's default one
    // (empty when there is none).
    virtual QStringList printers() = 0;
    virtual QString defaultPrinter() = 0;
    // Opens a document (a local file) or a web page (an address with a scheme)
    // with the desktop's program for it; false when nothing could open it.
    virtual bool openDocument(const QString& pathOrAddress) = 0;
    virtual void calculator() = 0;
    virtual void calendar() = 0;

    // This computer's network name, in capitals.
    virtual QString computerName() = 0;
    virtual QSize screenSize() = 0;
    virtual QDateTime now() = 0;
};

Platform& platform();
// Installs the platform layer (the desktop one at start, a scripted one in tests).
void setPlatform(std::unique_ptr<Platform> p);

// Shorthand for a message.
Answer msg(const QString& text, const QString& title, Icon icon, Buttons buttons = Buttons::Ok, int defaultButton = 1);

// The long-job notice of whole-data jobs, written on the main window.
QString longJobText();  // "โปรดรอสักครู่  กำลังจัดกระทำกับข้อมูล"
void waitpro();
// The transient wait window of long jobs, "โปรดรอสักครู่ กำลังจัดกระทำกับข้อมูล".
QString waitText();
void wait_win();

}  // namespace ordavia
