// The start-up rules that need no window: the program-folder path rules, the
// screen gate, the main-window fitting, the workstation's network paths, the
// data version and the background picture's row.
#include <QTest>

#include "shell/geometryscreen.h"
#include "shell/startup.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;

// Checks start-up rules that take plain values and return plain answers, so no window is opened.
// Qt Test pairs the slots by name: the one ending in _data fills a table, and its partner then
// runs once for each row, fetching the columns with QFETCH. A column's name and type must
// therefore agree in both slots. The rows lean on edges, such as a size just inside a limit and
// one just outside it, and the expected values are written out here instead of being worked out by
// the code under test.
class TestStartupRules : public QObject {
    Q_OBJECT
private slots:
    void folderRules_data();
    void folderRules();
    void screenGate_data();
    void screenGate();
    void fitting_data();
    void fitting();
    void candidates_data();
    void candidates();
    void version_data();
    void version();
    void screenpicRows_data();
    void screenpicRows();
    void monitorRanges_data();
    void monitorRanges();
};

namespace {
// The refusals are compared letter for letter, so the four leading blanks of kEnglish and kAdvice
// count as part of the text.
const QString kFiles = u"ไม่อนุญาตให้โฟลเดอร์โปรแกรม อยู่ในโฟลเดอร์ Program Files"_s;
const QString kFiles86 = u"ไม่อนุญาตให้โฟลเดอร์โปรแกรม อยู่ในโฟลเดอร์ Program Files (x86)"_s;
const QString kDigit = u"โฟลเดอร์โปรแกรม ห้ามขึ้นต้นด้วยตัวเลข"_s;
const QString kEnglish =
    u"    โฟลเดอร์โปรแกรม ต้องเป็นภาษาอังกฤษ ห้ามเป็นภาษาไทย ห้ามมีเว้นวรรค ห้ามมีอักษรคณิตศาตร์ อาจมี \"ตัวเลข\" หรือ \"_\" ผสมอยู่ได้"_s;
const QString kAdvice =
    u"    หากติดตั้งโปรแกรมเป็น โฟลเดอร์ X:\\VOMEK610 เมื่อ X แทน ไดร์ฟ C หรือ ไดร์ฟ D หรือ ไดร์ฟ ... จะไม่ค่อยมีปัญหาสำรองข้อมูล และ เรียกใช้ข้อมูลสำรอง"_s;
}  // namespace

void TestStartupRules::folderRules_data() {
    QTest::addColumn<QString>("folder");
    // The platform is passed in as a flag, so both sets of rules are checked whichever system runs
    // the test.
    QTest::addColumn<bool>("windows");
    QTest::addColumn<QStringList>("messages");
    // "Program Files" also contains a blank, yet a single message is expected: on Windows this
    // refusal replaces the one about blanks.
    QTest::newRow("program files on windows") << u"C:\\Program Files\\VOMEK\\"_s << true << QStringList{kFiles};
    QTest::newRow("program files x86 on windows")
        << u"C:\\PROGRAM FILES (X86)\\VOMEK\\"_s << true << QStringList{kFiles86};
    QTest::newRow("program files elsewhere is a blank")
        << u"/Program Files/vomek/"_s << false << QStringList{kEnglish, kAdvice};
    QTest::newRow("top folder begins with a digit") << u"D:\\1SCHOOL\\"_s << true << QStringList{kDigit};
    // The digit rule looks at the top folder only: SCHOOL comes first here, and 2026 below it is
    // accepted.
    QTest::newRow("deeper folder may begin with a digit") << u"\\SCHOOL\\2026\\"_s << false << QStringList{};
    QTest::newRow("blank") << u"C:\\MY SCHOOL\\"_s << true << QStringList{kEnglish, kAdvice};
    QTest::newRow("thai letters") << u"/home/โรงเรียน/"_s << false << QStringList{kEnglish, kAdvice};
    QTest::newRow("hyphen") << u"/home/kru/my-school/"_s << false << QStringList{kEnglish, kAdvice};
    QTest::newRow("slashes count as backslashes") << u"/home/kru_1/Ordavia/"_s << false << QStringList{};
    QTest::newRow("drive folder") << u"D:\\VOMEK610"_s << true << QStringList{};
    // A path without any folder name has nothing to refuse.
    QTest::newRow("root") << u"/"_s << false << QStringList{};
}

void TestStartupRules::folderRules() {
    QFETCH(QString, folder);
    QFETCH(bool, windows);
    QFETCH(QStringList, messages);
    QStringList got;
    for (const Message& n : programFolderRefusal(folder, windows)) got << n.text;
    QCOMPARE(got, messages);
    // Two messages are expected only where the name itself is unfit (blank, Thai letters, hyphen):
    // first the refusal with its stop icon, then the advice. The comparison above has already
    // settled that both entries exist.
    if (messages.size() == 2) {
        const auto notices = programFolderRefusal(folder, windows);
        QCOMPARE(notices[0].icon, Icon::Stop);
        QCOMPARE(notices[0].title, u"ทำงานไม่ได้"_s);
        QCOMPARE(notices[1].icon, Icon::Warning);
        QCOMPARE(notices[1].title, u"แนะนำ"_s);
    }
}

void TestStartupRules::screenGate_data() {
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<bool>("passes");
    QTest::newRow("1024x600") << QSize(1024, 600) << true;
    // This row fails by height alone and the next by width alone, so neither measure can make up
    // for the other.
    QTest::newRow("1024x576") << QSize(1024, 576) << false;
    QTest::newRow("1000x768") << QSize(1000, 768) << false;
    QTest::newRow("1920x1080") << QSize(1920, 1080) << true;
}

void TestStartupRules::screenGate() {
    QFETCH(QSize, screen);
    QFETCH(bool, passes);
    QCOMPARE(screenLargeEnough(screen), passes);
}

void TestStartupRules::fitting_data() {
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QRect>("window");
    // The expected rectangle is x, y, width, height. Here the window is 7 narrower and 45 lower
    // than the screen, while the next row gives the window the full size of its screen.
    QTest::newRow("1024x600 in the table") << QSize(1024, 600) << QRect(-1, -1, 1017, 555);
    QTest::newRow("1152x882 the whole screen") << QSize(1152, 882) << QRect(-1, -1, 1152, 882);
    QTest::newRow("1366x768 in the table") << QSize(1366, 768) << QRect(-1, -1, 1346, 687);
    // This size has no entry of its own and falls to the rule for its width: 1100 - 8 = 1092 wide
    // and 700 - 15 = 685 high, with the left edge at -3 instead of -1.
    QTest::newRow("1100x700 up to 1280 wide") << QSize(1100, 700) << QRect(-3, -1, 1092, 685);
    QTest::newRow("1440x900 up to 1856 wide") << QSize(1440, 900) << QRect(-1, -1, 1420, 874);
    QTest::newRow("2560x1440 wider") << QSize(2560, 1440) << QRect(-1, -1, 2510, 1320);
}

void TestStartupRules::fitting() {
    QFETCH(QSize, screen);
    QFETCH(QRect, window);
    QCOMPARE(fitMainWindow(screen), window);
}

void TestStartupRules::candidates_data() {
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("runName");
    QTest::addColumn<bool>("windows");
    QTest::addColumn<QStringList>("paths");
    // The server name is trimmed and put in capitals, as is the path. Drive "d:" becomes a folder
    // D in the first candidate and is dropped in the second, and the order of the two is part of
    // the check.
    QTest::newRow("windows network paths")
        << u" srv "_s << u"d:\\vomek610\\data\\"_s << true
        << QStringList{u"\\\\SRV\\D\\VOMEK610\\DATA\\"_s, u"\\\\SRV\\VOMEK610\\DATA\\"_s};
    QTest::newRow("mounted shares") << u"SRV"_s << u"D:\\VOMEK610\\DATA\\"_s << false
                                    << QStringList{u"/mnt/SRV/D/VOMEK610/DATA/"_s, u"/mnt/SRV/VOMEK610/DATA/"_s};
    // The closing separator is neither added nor required: the candidates end just as the run name
    // does.
    QTest::newRow("without the closing backslash")
        << u"SRV"_s << u"D:\\VOMEK610\\DATA"_s << false
        << QStringList{u"/mnt/SRV/D/VOMEK610/DATA"_s, u"/mnt/SRV/VOMEK610/DATA"_s};
    // With no drive letter there is nothing to drop, so one candidate remains. The server is still
    // put in capitals, but the path keeps its small letters.
    QTest::newRow("a server without drive letters")
        << u"srv"_s << u"/home/kru/Ordavia/DATA/"_s << false << QStringList{u"/mnt/SRV/home/kru/Ordavia/DATA/"_s};
}

void TestStartupRules::candidates() {
    QFETCH(QString, server);
    QFETCH(QString, runName);
    QFETCH(bool, windows);
    QFETCH(QStringList, paths);
    QCOMPARE(workstationCandidates(server, runName, u"/mnt/"_s, windows), paths);
}

void TestStartupRules::version_data() {
    QTest::addColumn<double>("version");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("message");
    const QString head = u"ข้อมูลในเครื่องแม่ (Server) คือ เวอร์ชั่น "_s;
    const QString tail = u" กรุณาติดตั้งโปรแกรมเครื่องลูก (Workstation) ให้ตรงกับเวอร์ชั่นเครื่องแม่"_s;
    QTest::newRow("6.10") << 6.10 << true << QString();
    // The number is padded to five characters: 6.07 gets a leading blank and 10.00 needs none. As
    // the head already ends in a blank, two of them stand before 6.07.
    QTest::newRow("6.07 with a leading blank") << 6.07 << false << head + u" 6.07"_s + tail;
    // A higher version is refused just like a lower one.
    QTest::newRow("10.00") << 10.0 << false << head + u"10.00"_s + tail;
}

void TestStartupRules::version() {
    QFETCH(double, version);
    QFETCH(bool, ok);
    QFETCH(QString, message);
    QCOMPARE(versionOk(version), ok);
    if (!ok) {
        QCOMPARE(versionRefusal(version).text, message);
        QCOMPARE(versionRefusal(version).title, u"ข้อมูลคนละเวอร์ชั่น"_s);
    }
}

void TestStartupRules::screenpicRows_data() {
    QTest::addColumn<int>("last");
    QTest::addColumn<int>("r");
    QTest::addColumn<int>("row");
    // The expected rows agree with r * last / 100 rounded down, plus 1. For r 55 of 7 rows that is
    // 385 / 100 = 3, so row 4; r 99 stays within the last row.
    QTest::newRow("r 0") << 10 << 0 << 1;
    QTest::newRow("r 99") << 10 << 99 << 10;
    QTest::newRow("r 55 of 7") << 7 << 55 << 4;
    QTest::newRow("one row") << 1 << 99 << 1;
}

void TestStartupRules::screenpicRows() {
    QFETCH(int, last);
    QFETCH(int, r);
    QFETCH(int, row);
    QCOMPARE(screenpicRow(last, r), row);
}

void TestStartupRules::monitorRanges_data() {
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<bool>("accepted");
    // Left and width stand at their low ends here, top and height at their high ends. The refused
    // rows below are each named after the value that puts them out of range.
    QTest::newRow("bounds") << QRect(-10, 100, 638, 1536) << true;
    QTest::newRow("left 101") << QRect(101, 0, 1000, 700) << false;
    QTest::newRow("width 2049") << QRect(0, 0, 2049, 700) << false;
    QTest::newRow("height 459") << QRect(0, 0, 1000, 459) << false;
}

void TestStartupRules::monitorRanges() {
    QFETCH(QRect, geometry);
    QFETCH(bool, accepted);
    QCOMPARE(geometryInRange(geometry), accepted);
}

// The class is declared in a .cpp file, so its generated meta-object code has to be included below
// or the test does not link.
QTEST_MAIN(TestStartupRules)
#include "test_startup_rules.moc"
