/*
 * Opens the manuals and web pages behind the help buttons and help bars, and shows a message when
 * one cannot be opened. The chooser sends the user to the manual, the site or the video; manuals
 * go through openManual(), which looks for the file first, and web addresses through openPage().
 * installHelp() must run before the shell's hw() and hw4() reach this code.
 */
#include "shell/help.h"

#include <QFileInfo>
#include <QRegularExpression>

#include "shell/hooks.h"
#include "shell/platform.h"
#include "store/session.h"
#include "store/settings.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia {

namespace {

QString siteAddress() { return programSetting(u"help/site"_s, u"https://ordavia.example.org/"_s); }

QString videoAddress() { return programSetting(u"help/video"_s, u"https://ordavia.example.org/vdo/"_s); }

void openPage(const QString& address) {
    if (!platform().openDocument(address))
        msg(u"เปิดหน้าเว็บ "_s + address + u" ไม่ได้ เพราะไม่พบโปรแกรมเปิดหน้าเว็บ (Browser) ในเครื่องนี้"_s, u"เปิดหน้าเว็บไม่ได้"_s,
            Icon::Warning);
}

// Opens a manual of the program folder, at `page` when the viewer can.
void openManual(const QString& file, int page) {
    // Folder and file name are joined as they are, so programFolder has to end with a separator.
    const QString path = session().programFolder + file;
    // Checked before opening, so that a manual that is not installed gets its own message instead
    // of the one about a missing PDF reader.
    if (!QFileInfo(path).isFile()) {
        msg(u"ไม่พบไฟล์คู่มือ "_s + file + u" ในโฟลเดอร์โปรแกรม "_s + session().programFolder +
                u" กรุณาติดตั้งไฟล์คู่มือไว้ในโฟลเดอร์โปรแกรม"_s,
            u"ไม่พบคู่มือ"_s, Icon::Warning);
        return;
    }
    // "#page=" is how a PDF is asked for at a page; a viewer that cannot
    // take it opens the first page.
    const QString target = page > 1 ? path + u"#page="_s + QString::number(page) : path;
    // The page suffix is added after the file check, because a path ending in "#page=46" names no
    // file on disk. Page 1 needs no suffix and is opened by the plain path.
    if (!platform().openDocument(target))
        msg(u"เปิดไฟล์คู่มือ "_s + file + u" ไม่ได้ เพราะไม่พบโปรแกรมอ่านไฟล์ PDF ในเครื่องนี้"_s, u"เปิดไฟล์คู่มือไม่ได้"_s, Icon::Warning);
}

}  // namespace

QString makerSiteName() { return programSetting(u"help/siteName"_s, u"เว็บไซต์ Ordavia"_s); }

int manualPage(const QString& hint) {
    // Takes the digits at the start, after optional blanks, and ignores the rest: "26 หรือ 1-19"
    // gives 26.
    static const QRegularExpression leading(u"^\\s*(\\d+)"_s);
    const auto m = leading.match(hint);
    const int page = m.hasMatch() ? m.captured(1).toInt() : 1;
    // Catches a hint of "0" and also a number too large for int, for which toInt() answers 0; both
    // give page 1.
    return page > 0 ? page : 1;
}

void helpChooser(const QString& hint, const QString& topic) {
    const Answer a = msg(u"[ Yes = คู่มือการใช้งาน ] [ No = "_s + makerSiteName() + u" ] [ Cancel = VDO]  "_s,
                         u"เลือกความช่วยเหลือ"_s, Icon::Question, Buttons::YesNoCancel, 1);
    // Cancel stands for the video, as the message says, so each answer, closing the box included,
    // opens something.
    if (a == Answer::Yes)
        hw3(hint, topic);
    else if (a == Answer::No)
        hw1();
    else
        hw2();
}

void hw3(const QString& hint, const QString& topic) {
    // Shows the whole hint, alternatives included, since a viewer may ignore the page and the user
    // then has to go there by hand.
    msg(u"[ Ctrl+Shift+N = หน้า = "_s + hint + u" ] "_s + topic, u"คู่มือ"_s, Icon::Warning);
    openManual(u"readme.pdf"_s, manualPage(hint));
}

void hw1() { openPage(siteAddress()); }

void hw2() { openPage(videoAddress()); }

void lanGuide() { openManual(u"lan.pdf"_s, 1); }

void hw7() { openManual(u"Printer.pdf"_s, 1); }

void internet() {
    // The order is the order of the work: install a PDF printer, make it the default, set its
    // paper to Legal, then print and save.
    const Message notices[] = {
        {u"ติดตั้งโปรแกรม Mistercopy Pdf Printer หรือ pdfFactory Pro จะได้ Printer เสมือน 1 เครื่อง"_s, u"ติดตั้งโปรแกรม"_s,
         Icon::Warning},
        {u"ไปที่ Printers And Faxes คลิกขวาที่ไอคอนชื่อเครื่องพิมพ์ตามโปรแกรม เลือก Set as Default (เป็นเครื่องพิมพ์หลัก)"_s,
         u"ตั้งเป็นเครื่องพิมพ์หลัก (Set as Default)"_s, Icon::Warning},
        {QString(8, u' ') +
             u"ไปที่ Printers And Faxes คลิกขวาอีกครั้งที่ไอคอนชื่อเครื่องพิมพ์ตามโปรแกรม เลือก Printing Preference... เปลี่ยนขนาดกระดาษจาก A4 เป็น Legal"_s,
         u"เปลี่ยนขนาดกระดาษ A4 เป็น Legal"_s, Icon::Warning},
        {u"สั่งพิมพ์จากOrdavia หรือโปรแกรมอื่นๆ แล้วบันทึกเป็น .Pdf ไฟล์ นำ .Pdf ไฟล์ไปขึ้น Net ครับ"_s,
         u"สั่งพิมพ์แล้วบันทึกเป็น .Pdf ไฟล์ นำ .Pdf ไฟล์ไปขึ้น Net"_s, Icon::Warning},
    };
    for (const Message& n : notices) platform().message(n);
}

void installHelp() {
    // Sets just these two hooks and leaves the others alone; a later call simply sets them again.
    ScreenHooks& h = screenHooks();
    h.help = helpChooser;
    h.networkGuide = lanGuide;
}

}  // namespace ordavia
