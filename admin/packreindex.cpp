/*
 * Runs pack and reindex as one chain inside runAction: an optional backup, two questions, the pack
 * itself, then a closing message. The store work sits in separate runStep calls, and after both
 * the backup and the pack a further step calls opendata() before the user is told of success. The
 * messages are built beforehand, so the chain holds only the order of the steps.
 */
#include "admin/packreindex.h"

#include "admin/wholedata.h"
#include "shell/errhnd.h"
#include "shell/startup.h"
#include "store/backupcopy.h"
#include "store/datafolder.h"
#include "store/pack.h"
#include "store/session.h"
#include "store/storeerror.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::admin {

namespace {

bool ok(const Message& m) { return platform().message(m) == Answer::Ok; }

}  // namespace

PackReindexTexts packReindexTexts(const QString& backupFolder) {
    const QString packTitle = u"ลบข้อมูลที่สั่งลบไว้ออกอย่างถาวร พร้อมเรียงลำดับใหม่"_s;
    const QString packText = u"โปรแกรมจะลบข้อมูล ที่สั่งลบไว้ เพื่อกระชับข้อมูล/เรียงลำดับใหม่"_s;
    return {
        {u"โปรแกรมจะสำรองข้อมูลไปที่ "_s + backupFolder + u" ก่อนกระชับข้อมูล/เรียงลำดับใหม่"_s, u"สำรองข้อมูลไว้ก่อน"_s,
         Icon::Question, Buttons::OkCancel, 1},
        {u"การสำรองข้อมูลถูกต้อง ต่อไปเริ่มกระชับข้อมูล/เรียงลำดับใหม่"_s, u"การสำรองข้อมูลถูกต้อง"_s, Icon::Warning, Buttons::Ok, 1},
        {packText, packTitle, Icon::Question, Buttons::OkCancel, 2},
        {u"ถามอีกครั้ง ! "_s + packText, packTitle, Icon::Question, Buttons::OkCancel, 2},
        {u"การกระชับข้อมูล/เรียงลำดับใหม่เสร็จสมบูรณ์   "_s, u"การกระชับข้อมูล/เรียงลำดับใหม่"_s, Icon::Warning, Buttons::Ok, 1},
    };
}

bool delrein() {
    return runAction([] {
        const QString folder = autoBackupFolder(platform().now().date());
        // Only the message gets the shown form of the folder; the backup step below copies to
        // `folder` itself.
        const PackReindexTexts texts = packReindexTexts(shownFolder(folder));
        if (ok(texts.backupOffer)) {
            runStep([&folder] {
                DataFolderHold& hold = folderHold();
                backupCopy(*session().data, hold, folder);
            });
            runStep([] { opendata(); });
            platform().message(texts.backupDone);
        }
        // If the first question is cancelled the second is not asked. The return leaves only the
        // lambda, so delrein still answers as for a finished job.
        if (!ok(texts.askPack) || !ok(texts.askAgain)) return;
        // Nothing of this computer stays open on the data while it is packed.
        closeDataAreas();
        runStep([] {
            DataFolderHold& hold = folderHold();
            packAndReindex(*session().data, session().local.get(), hold);
        });
        runStep([] { opendata(); });
        platform().setMainText(QString());
        platform().message(texts.done);
    });
}

}  // namespace ordavia::admin
