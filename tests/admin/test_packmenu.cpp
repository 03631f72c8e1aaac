// Pack and reindex as the menu runs it (code 113 on the server): the
// supervisor password, the work-alone confirmation, the dialogue, the
// deleted rows gone for good; refused while another program has the data.
#include <QDir>
#include <QSqlQuery>
#include <QTest>

#include "../menu/menufixture.h"
#include "admin/admintargets.h"
#include "screendriver.h"
#include "shell/dispatcher.h"
#include "shell/errhnd.h"
#include "shell/menutargets.h"
#include "store/database.h"
#include "store/schema.h"
#include "store/session.h"
#include "store/storeerror.h"
#include "store/table.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;

namespace {

// Every stored code of `table`, deleted rows too, in record order; a
// deleted one marked with a "-".
QStringList everyRow(const ProgramFolder& folder, const QString& table, const QString& field) {
    // Opens its own handle on the data at each call, so the result is what is stored at that
    // moment and not what the window holds in memory.
    auto db = folder.openData();
    QSqlQuery q = db->exec(u"SELECT \"%1\", delmark FROM \"%2\" ORDER BY recno"_s.arg(field, table));
    QStringList out;
    while (q.next()) out << (q.value(1).toBool() ? u"-"_s : QString()) + q.value(0).toString().trimmed();
    return out;
}

// Leaves teach with a deleted row between two live ones, 0101, -0102, 0103, and room with 501
// deleted. Both tests build on this state.
void seedDeleted(const ProgramFolder& folder) {
    auto db = folder.openData();
    WriteTransaction w(*db);
    Table teach(*db, u"teach"_s);
    teach.append({{u"no_teach"_s, u"0101"_s}});
    // The record number is kept because the next append moves on to 0103; go() must come back here
    // before the mark is set.
    const int gone = teach.append({{u"no_teach"_s, u"0102"_s}});
    teach.append({{u"no_teach"_s, u"0103"_s}});
    teach.go(gone);
    teach.markDeleted();
    Table room(*db, u"room"_s);
    room.append({{u"no_room"_s, u"501"_s}});
    room.markDeleted();
    w.commit();
}

}  // namespace

class TestPackMenu : public QObject {
    Q_OBJECT

private slots:
    void packRemovesDeletedRows();
    void refusedWhileAnotherProgramHasTheData();
};

void TestPackMenu::packRemovesDeletedRows() {
    MenuFixture f;
    seedDeleted(f.folder);
    // The setting ends in the beginning of a folder name, not in a slash, so the backup folder
    // found at the end must start with it.
    f.folder.setSetting(u"paths/backup"_s, f.folder.path() + u"backup/DUR_EV_610_"_s);
    registerAdminTargets();
    QVERIFY(f.showWindow());
    const QStringList teachBefore = everyRow(f.folder, u"teach"_s, u"no_teach"_s);
    const QStringList loginBefore = everyRow(f.folder, u"login"_s, u"cusername"_s);
    // Without this check the test could pass on data that never held a deleted row.
    QVERIFY(teachBefore.contains(u"-0102"_s));
    // One answer for each of the five messages compared below.
    f.platform->answer(Answer::Ok).answer(Answer::Ok).answer(Answer::Ok).answer(Answer::Ok).answer(Answer::Ok);
    f.answerWorkAlone(true);
    wmenu(113);

    QCOMPARE(f.log, (QStringList{u"P"_s, u"W"_s}));
    QStringList titles;
    for (const Message& m : f.platform->messages) titles << m.title;
    QCOMPARE(titles,
             (QStringList{u"สำรองข้อมูลไว้ก่อน"_s, u"การสำรองข้อมูลถูกต้อง"_s, u"ลบข้อมูลที่สั่งลบไว้ออกอย่างถาวร พร้อมเรียงลำดับใหม่"_s,
                          u"ลบข้อมูลที่สั่งลบไว้ออกอย่างถาวร พร้อมเรียงลำดับใหม่"_s, u"การกระชับข้อมูล/เรียงลำดับใหม่"_s}));
    QCOMPARE(f.platform->messages.last().text, u"การกระชับข้อมูล/เรียงลำดับใหม่เสร็จสมบูรณ์   "_s);
    // Taking the code out of the earlier list keeps the order, so the comparison also shows that
    // the live rows, such as 0101 and 0103, survive in sequence.
    QStringList expected = teachBefore;
    expected.removeAll(u"-0102"_s);
    QCOMPARE(everyRow(f.folder, u"teach"_s, u"no_teach"_s), expected);
    QVERIFY(!everyRow(f.folder, u"room"_s, u"no_room"_s).contains(u"-501"_s));
    // login is the control: a table with no row deleted by the test must come out with the same
    // rows.
    QCOMPARE(everyRow(f.folder, u"login"_s, u"cusername"_s), loginBefore);
    // The backup of today's folder was made before packing.
    const QStringList backups = QDir(f.folder.path() + u"backup"_s).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QCOMPARE(backups.size(), 1);
    QVERIFY(backups[0].startsWith(u"DUR_EV_610_"_s));
}

void TestPackMenu::refusedWhileAnotherProgramHasTheData() {
    MenuFixture f;
    seedDeleted(f.folder);
    registerAdminTargets();
    QVERIFY(f.showWindow());
    const QStringList teachBefore = everyRow(f.folder, u"teach"_s, u"no_teach"_s);
    // A second hold in shared mode stands for the other program. It lives to the end of the test,
    // so it is still there when the packing asks for the folder.
    DataFolderHold other(f.folder.dataPath());
    QVERIFY(other.holdShared());
    // No backup; then OK at both packing questions.
    f.platform->answer(Answer::Cancel).answer(Answer::Ok).answer(Answer::Ok);
    // The user confirms working alone, yet the hold decides: the answer alone must not let the
    // packing through.
    f.answerWorkAlone(true);
    wmenu(113);

    // The text is looked up in the error table instead of being copied here; the pointer is
    // checked before it is read.
    const ErrorEntry* refusal = errorEntry(StoreError::AccessDenied);
    QVERIFY(refusal);
    QVERIFY(f.platform->texts().contains(refusal->message));
    QVERIFY(!f.platform->texts().contains(u"การกระชับข้อมูล/เรียงลำดับใหม่เสร็จสมบูรณ์   "_s));
    // The list carries the "-" marks, so this shows that 0102 is both still there and still
    // deleted.
    QCOMPARE(everyRow(f.folder, u"teach"_s, u"no_teach"_s), teachBefore);
    QVERIFY(everyRow(f.folder, u"room"_s, u"no_room"_s).contains(u"-501"_s));
}

QTEST_MAIN(TestPackMenu)
#include "test_packmenu.moc"
