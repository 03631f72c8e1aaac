/*
 * Words the save and export questions of the print pages, with the export table made ready between
 * the user's Ok and the export itself.
 */
#include "printing/screens/framequestions.h"

#include "shell/messagebox.h"
#include "store/printrows.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::print {

Message saveSettingsQuestion() {
    return {u"เพื่อความรวดเร็ว เก็บค่าตั้งพิมพ์นี้ไว้ใช้ครั้งต่อไป"_s, u"เก็บค่าตั้งพิมพ์ไว้ใช้ครั้งต่อไป"_s, Icon::Question, Buttons::OkCancel,
            1};
}

Message exportQuestion(const QString& path, const QString& subject) {
    return {u"เลือก Ok=ไป "_s + path + u" / เลือก Cancel=ยกเลิก"_s, subject + u" ไป Excel (ต้องปิดโปรแกรม Excel ก่อน)"_s,
            Icon::Question, Buttons::OkCancel, 2};
}

bool askExport(const Message& ask) {
    // A Cancel returns before `chk_ri_zivir` runs, so a declined export leaves that table as it
    // stood.
    if (!showMessage(ask)) return false;
    chk_ri_zivir();
    return true;
}

void tellExported(const QString& text) {
    showMessage(Message{text, u"การ Export ถูกต้อง"_s, Icon::Warning, Buttons::Ok, 1});
}

}  // namespace ordavia::print
