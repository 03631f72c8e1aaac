// The dispatcher: the rights index of every menu code, the guards in their
// order with the work areas and the toolbar around them, the workstation
// refusals, the mode cell, the summaries after the master editors, the
// restore outcomes, the placeholder of an unbuilt screen and a number that
// is no menu code.
#include <QTest>

#include "menufixture.h"
#include "shell/dispatcher.h"
#include "shell/hooks.h"
#include "shell/menutargets.h"
#include "shell/runstate.h"
#include "store/session.h"
#include "store/text.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;

namespace {

// Puts the job between the fixed opening words and the reason, so the server-only rows differ only
// in the job they name. The box title is not built here: each row spells it out as the job
// followed by its own ending.
QString refusal(const QString& job) {
    return u"เครื่องคอมพิวเตอร์นี้ ไม่สามารถ"_s + job + u"ได้ เพราะเป็นเครื่องลูก (Workstation) ในระบบเครือข่าย (Lan)"_s;
}

// Expected as the last message for restore outcomes "1" and "2", the two that end the program.
const QString kEndAfterRestore = u"เพื่อความถูกต้อง จบออกจากโปรแกรม และ Login เข้าโปรแกรมใหม่อีกครั้ง"_s;
// Expected only for outcome "2", ahead of the ending message, because the class groups are
// reviewed while the program still runs.
const QString kReviewClasses = u"ต่อไปกำหนดหรือตรวจสอบ ระดับชั้นและห้อง ให้ถูกต้อง"_s;

// Steps of a log written as one line: "R1 T+".
QStringList L(const char* line) { return QString::fromUtf8(line).split(u' ', Qt::SkipEmptyParts); }

}  // namespace

// Each test builds its own MenuFixture, calls wmenu and compares the fixture's log, an ordered
// list of steps: R with an index is the rights gate, P the supervisor password, W the work-alone
// question, and T+ or T- a target that ran. A refused row therefore ends at the guard that
// refused.
class TestDispatcher : public QObject {
    Q_OBJECT
private slots:
    void rightsIndex_data();
    void rightsIndex();
    void guards_data();
    void guards();
    void modeCell_data();
    void modeCell();
    void summariesAfterMasterEditors_data();
    void summariesAfterMasterEditors();
    void restoreOutcomes_data();
    void restoreOutcomes();
    void unbuiltScreenRunsGuardsFirst();
    void noMenuCode_data();
    void noMenuCode();
};

void TestDispatcher::rightsIndex_data() {
    QTest::addColumn<int>("code");
    // Skipped numbers matter. Codes 102, 113 and 115 to 117 leave gaps at 2, 13 and 15 to 17, and
    // 18 belongs to no code, so 201 starts at 19. Code 402 leaves no gap: 401 has 30 and 501 has
    // 31. An index cannot be had by counting codes.
    QTest::addColumn<int>("index");  // 0: the supervisor's job, no rights index
    const QList<QPair<int, int>> table{
        {101, 1},  {102, 0},  {103, 3},  {104, 4},  {105, 5},  {106, 6},  {107, 7},  {108, 8},  {109, 9},
        {110, 10}, {111, 11}, {112, 12}, {113, 0},  {114, 14}, {115, 0},  {116, 0},  {117, 0},  {201, 19},
        {202, 20}, {301, 21}, {302, 22}, {303, 23}, {304, 24}, {305, 25}, {306, 26}, {307, 27}, {308, 28},
        {309, 29}, {401, 30}, {402, 0},  {501, 31}, {502, 32}, {503, 33}, {504, 34}, {505, 35}, {506, 36},
        {507, 37}, {508, 38}, {509, 39}, {510, 40}, {511, 41}, {512, 42}, {601, 43}, {602, 44}, {603, 45},
        {604, 46}, {605, 47}, {606, 48}, {607, 49}, {608, 50}, {609, 51}, {610, 52}, {611, 53}, {612, 54},
        {613, 55}, {614, 56}, {615, 57}, {616, 58}, {617, 59}, {618, 60}, {619, 61}, {620, 62}, {621, 63},
        {622, 64}, {623, 65}, {624, 66}, {625, 67}, {626, 68}, {627, 69}, {628, 70}, {629, 71}, {630, 72},
    };
    // Catches a row dropped or doubled while editing: 17 + 2 + 9 + 2 + 12 + 30 codes over the six
    // menus. That the last index is also 72 is a coincidence, since six rows carry 0.
    QCOMPARE(table.size(), 72);
    for (const auto& [code, index] : table) QTest::addRow("%d", code) << code << index;
}

// The gate is asked with the code's index in sele_menu; the supervisor's
// jobs never ask it and leave sele_menu as it was.
void TestDispatcher::rightsIndex() {
    QFETCH(int, code);
    QFETCH(int, index);
    MenuFixture f;
    // Both guards refuse, so the run stops at the first one asked and the log holds a single step
    // whatever the code would open.
    f.gateAnswer = false;
    f.supervisorAnswer = false;
    // 99 is no index in the table, so finding it afterwards shows that nothing was written.
    session().sele_menu = 99;
    wmenu(code);
    if (index == 0) {
        QCOMPARE(f.log, QStringList{u"P"_s});
        QCOMPARE(session().sele_menu, 99);
    } else {
        QCOMPARE(f.log, QStringList{u"R"_s + QString::number(index)});
        // The index is stored even though the gate refused: code 503 logs R33 and leaves 33
        // behind.
        QCOMPARE(session().sele_menu, index);
    }
}

void TestDispatcher::guards_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("server");
    QTest::addColumn<bool>("gate");
    QTest::addColumn<bool>("supervisor");
    // With -1 the test prepares no answer, and the expected log has no W. The question comes after
    // the password or the gate, so rows refused there use -1 too.
    QTest::addColumn<int>("workAlone");  // -1 not asked, 0 cancelled, 1 confirmed
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("title");

    const QString none;
    QTest::newRow("101 let in") << 101 << true << true << true << -1 << L("R1 T+") << none << none;
    QTest::newRow("101 refused") << 101 << true << false << true << -1 << L("R1") << none << none;
    QTest::newRow("503 let in") << 503 << true << true << true << -1 << L("R33 T+") << none << none;
    // A supervisor's job is not by itself a server-only job: 102 runs on a workstation, while 113
    // is refused there.
    QTest::newRow("102 on a workstation") << 102 << false << true << true << -1 << L("P T+") << none << none;
    QTest::newRow("102 refused") << 102 << true << true << false << -1 << L("P") << none << none;
    QTest::newRow("113 all passed") << 113 << true << true << true << 1 << L("P W T-") << none << none;
    QTest::newRow("113 work alone cancelled") << 113 << true << true << true << 0 << L("P W") << none << none;
    QTest::newRow("113 password refused") << 113 << true << true << false << -1 << L("P") << none << none;
    // The empty log is the point of the workstation rows: gate and supervisor would both agree,
    // yet neither is asked.
    QTest::newRow("113 on a workstation") << 113 << false << true << true << -1 << L("")
                                          << refusal(u"กระชับข้อมูล เรียงลำดับใหม่"_s) << u"กระชับข้อมูล เรียงลำดับใหม่ไม่ได้"_s;
    // 114 asks the rights gate where 113 and 115 to 117 ask for the supervisor password, but it
    // shares their work-alone question.
    QTest::newRow("114 all passed") << 114 << true << true << true << 1 << L("R14 W T-") << none << none;
    QTest::newRow("114 gate refused") << 114 << true << false << true << -1 << L("R14") << none << none;
    QTest::newRow("114 work alone cancelled") << 114 << true << true << true << 0 << L("R14 W") << none << none;
    QTest::newRow("114 on a workstation")
        << 114 << false << true << true << -1 << L("") << refusal(u"สำรองข้อมูล"_s) << u"สำรองข้อมูลไม่ได้"_s;
    QTest::newRow("115 all passed") << 115 << true << true << true << 1 << L("P W T-") << none << none;
    QTest::newRow("115 work alone cancelled") << 115 << true << true << true << 0 << L("P W") << none << none;
    QTest::newRow("115 on a workstation")
        << 115 << false << true << true << -1 << L("") << refusal(u"เรียกใช้ข้อมูลสำรอง"_s) << u"เรียกใช้ข้อมูลสำรองไม่ได้"_s;
    QTest::newRow("116 all passed") << 116 << true << true << true << 1 << L("P W T-") << none << none;
    QTest::newRow("116 on a workstation")
        << 116 << false << true << true << -1 << L("") << refusal(u"เริ่มต้นภาคเรียนใหม่"_s) << u"เริ่มต้นภาคเรียนใหม่ไม่ได้"_s;
    QTest::newRow("117 all passed") << 117 << true << true << true << 1 << L("P W T-") << none << none;
    QTest::newRow("117 on a workstation")
        << 117 << false << true << true << -1 << L("") << refusal(u"เริ่มต้นโปรแกรมใหม่"_s) << u"เริ่มต้นโปรแกรมใหม่ไม่ได้"_s;
    // Same guards as 113, but the target is logged with T+ instead of T-.
    QTest::newRow("402 all passed") << 402 << true << true << true << 1 << L("P W T+") << none << none;
    QTest::newRow("402 password refused") << 402 << true << true << false << -1 << L("P") << none << none;
    // The eight leading spaces belong to the expected text, which is compared exactly.
    QTest::newRow("402 on a workstation")
        << 402 << false << true << true << -1 << L("") << QString(8, u' ') + refusal(u"แทรกช่องว่าง/ลบช่องว่าง พร้อมกัน"_s)
        << u"แทรกช่องว่าง/ลบช่องว่าง พร้อมกันไม่ได้"_s;
    // Codes 626 to 628 are refused on a workstation like the maintenance jobs, but ask only the
    // gate and no work-alone question.
    QTest::newRow("626 let in") << 626 << true << true << true << -1 << L("R68 T-") << none << none;
    QTest::newRow("627 refused") << 627 << true << false << true << -1 << L("R69") << none << none;
    QTest::newRow("628 let in") << 628 << true << true << true << -1 << L("R70 T-") << none << none;
    QTest::newRow("626 on a workstation")
        << 626 << false << true << true << -1 << L("") << refusal(u"พิมพ์ตารางสอนรวม"_s) << u"พิมพ์ตารางสอนรวมไม่ได้"_s;
    QTest::newRow("627 on a workstation")
        << 627 << false << true << true << -1 << L("") << refusal(u"พิมพ์ตารางเรียนรวม"_s) << u"พิมพ์ตารางเรียนรวมไม่ได้"_s;
    QTest::newRow("628 on a workstation") << 628 << false << true << true << -1 << L("")
                                          << refusal(u"พิมพ์ตารางห้องเรียนรวม"_s) << u"พิมพ์ตารางห้องเรียนรวมไม่ได้"_s;
}

// Each guard in its order; a workstation is refused before any password; a
// refused guard or a cancelled confirmation runs nothing more. Every code
// turns the toolbar off first and on last, and leaves no work area open.
void TestDispatcher::guards() {
    QFETCH(int, code);
    QFETCH(bool, server);
    QFETCH(bool, gate);
    QFETCH(bool, supervisor);
    QFETCH(int, workAlone);
    QFETCH(QStringList, log);
    QFETCH(QString, message);
    QFETCH(QString, title);

    MenuFixture f;
    // Gives the codes a recording target. Without one, a code that passes its guards could end in
    // the message for an unbuilt screen, and the rows that expect no message would fail.
    f.recordEveryTarget();
    if (!server) f.beWorkstation();
    f.gateAnswer = gate;
    f.supervisorAnswer = supervisor;
    if (workAlone >= 0) f.answerWorkAlone(workAlone == 1);
    wmenu(code);

    // Compares the whole list, so an extra, missing or reordered guard fails the row.
    QCOMPARE(f.log, log);
    if (message.isEmpty()) {
        QVERIFY(f.platform->messages.isEmpty());
    } else {
        // The count comes first because a failed QCOMPARE leaves the function, which keeps the
        // index below within the list.
        QCOMPARE(f.platform->messages.size(), 1);
        QCOMPARE(f.platform->messages[0].text, message);
        QCOMPARE(f.platform->messages[0].title, title);
        QCOMPARE(f.platform->messages[0].icon, Icon::Stop);
    }
    // Holds for refused rows as well: an early exit still has to turn the toolbar back on, exactly
    // once.
    QCOMPARE(f.toolbarCalls, (QList<bool>{false, true}));
    QVERIFY(!isOpen(u"teach"_s));
    QVERIFY(!isOpen(u"login"_s));
}

void TestDispatcher::modeCell_data() {
    QTest::addColumn<int>("code");
    // A QVariant, since the cell may hold either a bool or the marker text that shows it was left
    // alone.
    QTest::addColumn<QVariant>("mode");
    const QVariant untouched = u"untouched"_s;
    QTest::newRow("105 options edit") << 105 << QVariant(true);
    QTest::newRow("106 week edit") << 106 << QVariant(true);
    QTest::newRow("107 teachers edit") << 107 << QVariant(true);
    QTest::newRow("110 subjects edit") << 110 << QVariant(true);
    QTest::newRow("501 options show") << 501 << QVariant(false);
    QTest::newRow("502 week show") << 502 << QVariant(false);
    QTest::newRow("504 classes show") << 504 << QVariant(false);
    QTest::newRow("601 week print") << 601 << QVariant(false);
    QTest::newRow("507 viewer leaves it") << 507 << untouched;
    QTest::newRow("111 emblem leaves it") << 111 << untouched;
}

void TestDispatcher::modeCell() {
    QFETCH(int, code);
    QFETCH(QVariant, mode);
    MenuFixture f;
    session().dta(41) = u"untouched"_s;
    QVariant seen;
    // The cell is read inside the target because what counts is the mode the screen finds on
    // opening. If the target never ran, seen would stay invalid and match neither a bool nor the
    // marker, so the rows that leave the cell alone also prove that the screen opened.
    registerMenuTarget(code, [&seen] { seen = session().dta(41); });
    wmenu(code);
    QCOMPARE(seen, mode);
}

void TestDispatcher::summariesAfterMasterEditors_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("gate");
    QTest::addColumn<bool>("rebuilt");
    QTest::newRow("107 refused by the gate") << 107 << false << true;
    QTest::newRow("108 refused by the gate") << 108 << false << true;
    QTest::newRow("109 let in") << 109 << true << true;
    QTest::newRow("110 let in") << 110 << true << true;
    // Compare with 503 below: it shows teachers but cannot change them, so its stale summaries
    // stay.
    QTest::newRow("503 teachers shown") << 503 << true << false;
    QTest::newRow("105 options") << 105 << true << false;
}

// The master editors write no summaries: after codes 107 to 110 every
// owner's are rebuilt, whether or not the gate let the user in. The starter
// teacher and class group have no slot filled: blank rows and a total "0 ".
void TestDispatcher::summariesAfterMasterEditors() {
    QFETCH(int, code);
    QFETCH(bool, gate);
    QFETCH(bool, rebuilt);
    MenuFixture f;
    f.gateAnswer = gate;
    f.recordEveryTarget();
    // Plants values that the empty slots cannot produce, so a rebuild is visible as a change and a
    // skipped one as "stale" and 9 still in place.
    f.folder.setRow(u"teach"_s, 1, {{u"T1"_s, u"stale"_s}, {u"sumte"_s, u"9"_s}});
    f.folder.setRow(u"stud"_s, 1, {{u"S1"_s, u"stale"_s}, {u"sumst"_s, u"9"_s}});
    wmenu(code);
    // Fields come back at full width: "stale" is followed by 50 spaces in the 55-wide T1 and by 36
    // in the 41-wide S1.
    QCOMPARE(f.folder.value(u"teach"_s, 1, u"T1"_s).toString(), rebuilt ? QString(55, u' ') : fit(u"stale"_s, 55));
    QCOMPARE(f.folder.value(u"teach"_s, 1, u"sumte"_s).toString(), rebuilt ? u"0 "_s : u"9 "_s);
    QCOMPARE(f.folder.value(u"stud"_s, 1, u"S1"_s).toString(), rebuilt ? QString(41, u' ') : fit(u"stale"_s, 41));
    QCOMPARE(f.folder.value(u"stud"_s, 1, u"sumst"_s).toString(), rebuilt ? u"0 "_s : u"9 "_s);
    // The wait window must appear exactly when the summaries are rebuilt, so codes that skip the
    // work do not flash it.
    QCOMPARE(f.platform->waitWindows.contains(waitText()), rebuilt);
}

void TestDispatcher::restoreOutcomes_data() {
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<bool>("ended");
    QTest::newRow("0 nothing restored") << u"0"_s << QStringList{} << L("P W restore") << false;
    QTest::newRow("1 restored") << u"1"_s << QStringList{kEndAfterRestore} << L("P W restore") << true;
    // The last step is appended as one string because L splits at spaces and would turn "classes
    // edit T+" into three steps.
    QTest::newRow("2 converted") << u"2"_s << QStringList{kReviewClasses, kEndAfterRestore}
                                 << (L("P W restore") << u"classes edit T+"_s) << true;
}

// "1" ends the program; "2" first has the class groups reviewed in their
// editor and rebuilds the summaries, closing it without a change included.
void TestDispatcher::restoreOutcomes() {
    QFETCH(QString, outcome);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, log);
    QFETCH(bool, ended);
    MenuFixture f;
    f.answerWorkAlone(true);
    registerRestoreTarget([&f, outcome] {
        f.log << u"restore"_s;
        // The restored data has stale summaries.
        f.folder.setRow(u"teach"_s, 1, {{u"T1"_s, u"stale"_s}});
        return outcome;
    });
    // Stands in for the class editor and logs the mode and whether the class table is open. The
    // expected log has no R8, so the review after a conversion opens code 108's screen without
    // asking its gate.
    registerMenuTarget(108, [&f] {
        f.log << (session().dta(41).toBool() ? u"classes edit "_s : u"classes show "_s) +
                     (isOpen(u"stud"_s) ? u"T+"_s : u"T-"_s);
    });
    wmenu(115);
    QCOMPARE(f.log, log);
    QCOMPARE(f.platform->texts(), messages);
    for (const Message& m : f.platform->messages) QCOMPARE(m.icon, Icon::Warning);
    QCOMPARE(runState().ended, ended);
    // Outcome "1" also leaves a stale row, but the program ends without a rebuild; only "2"
    // rebuilds.
    const bool rebuilt = outcome == u"2"_s;
    QCOMPARE(f.folder.value(u"teach"_s, 1, u"T1"_s).toString(), rebuilt ? QString(55, u' ') : fit(u"stale"_s, 55));
    // The toolbar comes back only when the program goes on.
    const QList<bool> expected = ended ? QList<bool>{false} : QList<bool>{false, true};
    QCOMPARE(f.toolbarCalls, expected);
}

// A code whose screen is not built yet asks all its guards, then says so.
void TestDispatcher::unbuiltScreenRunsGuardsFirst() {
    MenuFixture f;
    f.answerWorkAlone(true);
    // No target is registered for 116 here, so the run passes both guards and reaches the notice.
    wmenu(116);
    QCOMPARE(f.log, (QStringList{u"P"_s, u"W"_s}));
    QCOMPARE(f.platform->messages.size(), 1);
    QCOMPARE(f.platform->messages[0].text, u"หน้าจอ เริ่มต้นโปรแกรมภาคเรียนใหม่ ยังไม่มีในรุ่นนี้ จะมีในรุ่นต่อไป"_s);

    // Log and messages add up over calls, so both are emptied before the next code is checked.
    f.log.clear();
    f.platform->messages.clear();
    f.gateAnswer = false;
    wmenu(606);
    QCOMPARE(f.log, QStringList{u"R48"_s});
    // A user without the right is not told that the screen is unbuilt: the gate's refusal comes
    // before the notice.
    QVERIFY(f.platform->messages.isEmpty());

    f.gateAnswer = true;
    wmenu(606);
    QCOMPARE(f.platform->lastText(), u"หน้าจอ พิมพ์ตารางเดี่ยว ตารางสอนครู (ทีละคน) ยังไม่มีในรุ่นนี้ จะมีในรุ่นต่อไป"_s);
}

void TestDispatcher::noMenuCode_data() {
    QTest::addColumn<int>("number");
    // Mostly the edges of the code ranges: 118, 203, 310, 403, 513 and 631 lie just past the last
    // code of their menu, and 100, 200, 400, 500 and 600 just below the first. -101 checks that a
    // sign is not dropped to give 101.
    for (int n : {0, 100, 118, 200, 203, 310, 400, 403, 500, 513, 600, 631, 701, 999, -101})
        QTest::addRow("%d", n) << n;
}

// Any other number only switches the toolbar off and on again.
void TestDispatcher::noMenuCode() {
    QFETCH(int, number);
    MenuFixture f;
    // With recording targets in place, a number wrongly taken for a code would show up in the log.
    f.recordEveryTarget();
    session().sele_menu = 7;
    session().dta(41) = u"untouched"_s;
    wmenu(number);
    QCOMPARE(f.toolbarCalls, (QList<bool>{false, true}));
    QVERIFY(f.log.isEmpty());
    QVERIFY(f.platform->messages.isEmpty());
    QCOMPARE(session().sele_menu, 7);
    QCOMPARE(session().dta(41), QVariant(u"untouched"_s));
    QVERIFY(!isOpen(u"teach"_s));
}

QTEST_MAIN(TestDispatcher)
#include "test_dispatcher.moc"
