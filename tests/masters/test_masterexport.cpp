// A master export read back from the spreadsheet file.
#include <QDir>
#include <QTest>

#include "masterfixture.h"
#include "masters/mastereditor.h"
#include "printing/export/xlsxexport.h"
#include "printing/export/xlsxreader.h"
#include "store/session.h"
#include "store/table.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;
using namespace ordavia::masters;

// Runs a master list export and checks what comes out, with the question to the user and the file
// writer both passed in as callbacks. One test hands in the real xlsx writer, lets the question
// pass and reads the finished file back cell by cell. The other refuses the question and hands in
// a writer that just raises a flag. Each test builds its own fixture, so neither depends on the
// other having run.
class TestMasterExport : public QObject {
    Q_OBJECT

private slots:
    void classGroupsReadBack();
    void cancelWritesNothing();
};

void TestMasterExport::classGroupsReadBack() {
    MasterFixture f;
    f.addOwners();
    f.put(u"stud"_s, u"ม.1/2"_s, {{u"ruse"_s, u"222"_s}, {u"orderstud"_s, 12.5}, {u"n_pruksa"_s, u"ครูสมศักดิ์ ใจดี"_s}});
    // This group is marked gone before the areas are reopened. The file must then hold 3 lines:
    // the field names and two live groups.
    f.add(u"stud"_s, {{u"name_stud"_s, u"ม.2/1"_s}, {u"group"_s, 1}, {u"orderstud"_s, 3}});
    markGone(f, u"stud"_s, u"ม.2/1"_s);
    f.reopenAreas();
    const MasterDescriptor d = masterDescriptor(Master::Class);
    Table& t = area(u"stud"_s);
    // Starts on the last row, so that the later recno check shows the export leaves the cursor on
    // the first row in studnd order.
    t.last();
    ScriptedAsk ask;

    const masters::Answer a =
        exportList(d, t, ask.fn(), [](const QString& base, const QStringList& fields, const QList<QVariantList>& rows) {
            return writeExport(base, {fields, rows});
        });

    const QString file = f.exportFolder() + u"NAME_S.xlsx"_s;
    QCOMPARE(a.outcome, Outcome::Exported);
    QCOMPARE(ask.asked.size(), 1);
    QCOMPARE(ask.asked[0].text, u"เลือก Ok=ไป %1 / เลือก Cancel=ยกเลิก"_s.arg(QDir::toNativeSeparators(file)));
    QCOMPARE(ask.asked[0].title, u"Export ข้อมูลนักเรียน ไป Excel (ต้องปิดโปรแกรม Excel ก่อน)"_s);
    QCOMPARE(a.messages.size(), 1);
    QCOMPARE(a.messages[0].text, u"การ Export ข้อมูลนักเรียน ไป Excel ไฟล์ %1 ถูกต้อง"_s.arg(QDir::toNativeSeparators(file)));
    QCOMPARE(a.messages[0].title, u"การ Export ถูกต้อง"_s);
    Table first(f.db(), u"stud"_s, u"studnd"_s);
    QCOMPARE(t.recno(), first.recno());

    const QList<QVariantList> cells = readXlsx(file);
    QCOMPARE(cells.size(), 3);
    QCOMPARE(cells[0], (QVariantList{u"name_stud"_s, u"ruse"_s, u"n_room"_s, u"group"_s, u"orderstud"_s, u"leval"_s,
                                     u"n_order"_s, u"n_part"_s, u"n_color"_s, u"n_pruksa"_s, u"note_st"_s}));
    // The starter class group (level group 0) comes first in list order.
    QCOMPARE(cells[1].value(0), QVariant(u"1/1"_s));
    QCOMPARE(cells[1].value(1), QVariant(u"111"_s));
    QCOMPARE(cells[1].value(3), QVariant(0.0));
    QCOMPARE(cells[1].value(4), QVariant(1.0));
    QCOMPARE(cells[1].value(5), QVariant(u"ม.1"_s));
    QCOMPARE(cells[2].value(0), QVariant(u"ม.1/2"_s));
    QCOMPARE(cells[2].value(1), QVariant(u"222"_s));
    // An empty field must read back as an invalid QVariant. value() also answers that for an index
    // past the end, so the checks of cells 3 to 9 prove the row is not simply cut short.
    QVERIFY(!cells[2].value(2).isValid());
    QCOMPARE(cells[2].value(3), QVariant(1.0));
    QCOMPARE(cells[2].value(4), QVariant(12.5));
    QCOMPARE(cells[2].value(6), QVariant(2.0));
    QCOMPARE(cells[2].value(9), QVariant(u"ครูสมศักดิ์ ใจดี"_s));
}

void TestMasterExport::cancelWritesNothing() {
    MasterFixture f;
    ScriptedAsk ask;
    // Scripts a refusal. The test above sets no answers, and there the question counts as
    // accepted.
    ask.answers = {false};
    bool written = false;
    const masters::Answer a = exportList(masterDescriptor(Master::Teacher), area(u"teach"_s), ask.fn(),
                                         [&](const QString&, const QStringList&, const QList<QVariantList>&) {
                                             written = true;
                                             return QString();
                                         });
    QCOMPARE(a.outcome, Outcome::Cancelled);
    QVERIFY(!written);
    QCOMPARE(ask.asked[0].title, u"Export ข้อมูลครู ไป Excel (ต้องปิดโปรแกรม Excel ก่อน)"_s);
}

QTEST_GUILESS_MAIN(TestMasterExport)
#include "test_masterexport.moc"
