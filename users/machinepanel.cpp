/*
 * Collects the session's role and program folder, the platform's computer name and screen size
 * and, on a workstation, two fields of the mysystem row into ready-made text. The server flag
 * picks the wording and the source of both folders, and nothing is stored or changed here.
 */
#include "users/machinepanel.h"

#include "shell/platform.h"
#include "shell/startup.h"
#include "store/session.h"
#include "store/table.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia {

QStringList machinePanelLines(const Table& mysystem) {
    const Session& s = session();
    const bool server = s.isServer();
    const QString computer = platform().computerName();
    const QSize screen = platform().screenSize();
    // The heading explains the star as "note this down for the workstations", so it marks the
    // computer name and data folder, and is empty on a workstation.
    const QString star = server ? u"* "_s : QString();
    const QString program = server ? shownFolder(s.programFolder) : networkPath(computer, shownFolder(s.programFolder));
    // A server derives the folder from its own program folder and leaves mysystem unread; a
    // workstation names the machine in com_name, not itself.
    const QString dataFolder = server ? serverDataFolder(s.programFolder)
                                      : networkPath(mysystem.text(u"com_name"_s), mysystem.text(u"run_name"_s));
    return {
        server ? u"ระบบการทำงานของเครื่องนี้ ( * = จดบันทึกนำไปกำหนดให้กับเครื่องลูก Workstation)"_s : u"ระบบการทำงานของเครื่องนี้"_s,
        u"คอมพิวเตอร์เครื่องนี้ : "_s +
            (server ? u"เป็นเครื่องแม่ (Server) ในระบบเครือข่าย (Lan) หรือ ทำงานเครื่องนี้เครื่องเดียว (Stand Alone)"_s
                    : u"เป็นเครื่องลูก (Workstation) ในระบบเครือข่าย (Lan)"_s),
        star + u"Computer Name เครื่องนี้ : "_s + computer,
        u"โปรแกรมทำงานที่เครื่องนี้หรือ : "_s + program,
        star + u"ข้อมูลจัดเก็บที่เครื่องแม่ (Server) หรือ : "_s + dataFolder,
        u"ขนาดจอภาพเครื่องนี้ : "_s + QString::number(screen.width()) + u" by "_s + QString::number(screen.height()),
        u"หากทำงานโปรแกรมเครื่องเดียว ไม่ต้อง Share Folder ก็ได้ แต่หากทำงานหลายเครื่องพร้อมกัน "_s,
        u"เครื่องแม่ ต้อง Share Folder โปรแกรมแบบอ่านได้และเขียนได้  เพื่อ Share ข้อมูลให้เครื่องอื่นๆ"_s,
        u"สำหรับเครื่องลูก ไม่ต้อง Share Folder โปรแกรม (เพราะดึงข้อมูลจากเครื่องแม่มาใช้ แล้วส่งกลับ)"_s,
    };
}

}  // namespace ordavia
