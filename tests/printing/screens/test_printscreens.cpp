// The one-by-one print screens: presses and their pages, printed cells,
// display names and titles, settings strings, the emblem check, the mark
// page's writes, exports and every layout rendered.
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <map>
#include <memory>

#include "../../admin/screendriver.h"
#include "arrangefixture.h"
#include "fiveteachers.h"
#include "printing/engine/reportlayout.h"
#include "printing/engine/reportoutput.h"
#include "printing/export/xlsxexport.h"
#include "printing/export/xlsxreader.h"
#include "printing/screens/markpage.h"
#include "printing/screens/onebyone.h"
#include "printing/screens/printscreen.h"
#include "printing/screens/summaryblock.h"
#include "shell/hooks.h"
#include "shell/screenregistry.h"
#include "shell/scriptedplatform.h"
#include "store/printrows.h"
#include "store/schema.h"
#include "store/session.h"
#include "store/summary.h"
#include "store/table.h"
#include "store/text.h"
#include "support/legible.h"
#include "support/fieldsread.h"
#include "support/golden.h"
#include "support/menufixture.h"
#include "support/smallschool.h"
#include "widestowner.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;
using namespace ordavia::print;

namespace {

// Builds one 41-character timetable slot by position: subject at 0, two further nine-character
// parts at 9 and 18, the one-character kind at 27, and the thirteen-character name from 28. The
// expected cells in the tests below count on these offsets, so a changed width here shifts them
// all.
QString slot(const QString& subject, const QString& first, const QString& second, QChar kind, const QString& name) {
    return pad(subject, 9) + pad(first, 9) + pad(second, 9) + kind + pad(name, 13);
}

// The week settings' one row, changed by another computer.
void putOption(Database& db, const QVariantMap& values) {
    // The week settings are one row, so first() is enough to stand on it. Which computer seems to
    // have made the change depends on the connection handed in: m_f->other() plays another
    // computer, session().data is this one's own. The commit comes after the row's write, so that
    // the other connection can read the new values.
    WriteTransaction w(db);
    Table option(db, u"option"_s);
    option.first();
    for (auto it = values.begin(); it != values.end(); ++it) option.set(it.key(), it.value());
    option.write();
    w.commit();
}

}  // namespace

// Qt Test calls a _data slot first and then its test once for each row, with init() and cleanup()
// around each run, so no run may lean on what another left. The tests work in two ways. Some build
// a PrintScreen with open() and call its methods, reading the result from m_reports. Others run
// the real window through PrintScreen::start(), which returns only when the screen has closed, and
// act on it from a callback given to m_platform beforehand.
class TestPrintScreens : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void presses_data();
    void presses();
    void nothingMarkedDisablesThePress();
    void printedCells_data();
    void printedCells();
    void titles_data();
    void titles();
    void pressReadsWhatItPrints_data();
    void pressReadsWhatItPrints();
    void pressRowsAreReportRows_data();
    void pressRowsAreReportRows();
    void eachPressReadsTheWeekSettings();
    void settingsStrings_data();
    void settingsStrings();
    void loadingBlankSettingsStoresTheDefault();
    void missingSchoolEmblem();
    void exportColumns_data();
    void exportColumns();
    void exportThroughTheScreen();
    void exportSheets_data();
    void exportSheets();
    void exportFolderThatCannotBeMade();
    void prefixOnlyAdds();
    void doubleClickWritesNothing();
    void editRefusedAfterAnotherChange();
    void roomWritesAtEveryExit();
    void namesSharingThirteenCharacters();
    void summaryStates_data();
    void summaryStates();
    void boardAndOthersLines_data();
    void boardAndOthersLines();
    void summaryPress();
    void pageDumps_data();
    void pageDumps();
    void everyLayoutRenders();
    void longestTextsReadAt6pt_data();
    void longestTextsReadAt6pt();
    void pdfTakesThePressWhole();
    void markPageHelp_data();
    void markPageHelp();
    void cellTextRefusedAtTheBox_data();
    void cellTextRefusedAtTheBox();
    void functionKeys_data();
    void functionKeys();
    void paperSizeHelp_data();
    void paperSizeHelp();
    void printerTakesOneJobAPage_data();
    void printerTakesOneJobAPage();
    void printerMissingKeepsThePage();
    void exportOverATargetInTheWay();
    void exportThroughTheWindow_data();
    void exportThroughTheWindow();
    void gridHeadersAndColumns_data();
    void gridHeadersAndColumns();
    void spinnerLeftOutOfRange_data();
    void spinnerLeftOutOfRange();
    void settingsDefaults_data();
    void settingsDefaults();
    void pageRemarks_data();
    void pageRemarks();
    void clickOnTheMark_data();
    void clickOnTheMark();
    void settingsPictureButtons_data();
    void settingsPictureButtons();
    void roomGridAndExcelButton_data();
    void roomGridAndExcelButton();
    void cellLeftKeepsAnotherUsersChange_data();
    void cellLeftKeepsAnotherUsersChange();
    void listCellTakesItsFieldsWidth();
    void searchAndViewerMoveTheGrid_data();
    void searchAndViewerMoveTheGrid();
    void layoutCaptions_data();
    void layoutCaptions();
    void loadingBlankSettingsOnEveryPage_data();
    void loadingBlankSettingsOnEveryPage();
    void runParameters_data();
    void runParameters();

private:
    // The screen comes back without a window being shown, so tests that use it must ask for
    // isEnabled() or isHidden() and not for isVisible(). The caller owns it, and it is gone at the
    // end of the test, before cleanup() drops the fixture it reads from.
    std::unique_ptr<PrintScreen> open(const PrintFamily& family);
    // Holds the reports handed to the sink set in init(), in the order they were made. Tests that
    // press more than once clear it before each press, so that first() is the first page of the
    // latest press.
    QList<Report> m_reports;
    void exportTo(const QString& folder);
    // Owns the school data and the second connection, other(). init() makes it anew and cleanup()
    // drops it, so what a test writes to the tables is not seen by the next.
    std::unique_ptr<ArrangeFixture> m_f;
    // The folder the exports of one run go to. The next init() replaces it, and a QTemporaryDir
    // removes its folder when it is destroyed.
    std::unique_ptr<QTemporaryDir> m_exports;
    // Not owned: it points at the platform that install() returned. Its answer() queues the reply
    // to a coming question, messages collects what was shown, and onNextScreen() takes the
    // callback for the next window.
    ScriptedPlatform* m_platform = nullptr;
};

// The unnamed QSettings object is destroyed at the end of the statement, and its destructor writes
// the value to the file. The new folder is therefore in place before the next line runs and a
// screen reads it.
void TestPrintScreens::exportTo(const QString& folder) {
    QSettings(session().programFolder + u"ordavia.ini"_s, QSettings::IniFormat).setValue(u"paths/export"_s, folder);
}

// Runs once before the first test. The layouts are read from the source tree through a path set
// when the program is built, so the tests see the layouts as they stand there and need no
// installed copy.
void TestPrintScreens::initTestCase() { setLayoutsFolder(QStringLiteral(ORDAVIA_SOURCE_LAYOUTS)); }

// The platform is put in place before the fixture, and exportTo() comes after the fixture because
// it needs the session's program folder. The sink is set last, when the list it fills has been
// emptied.
void TestPrintScreens::init() {
    m_platform = &ScriptedPlatform::install();
    m_f = std::make_unique<ArrangeFixture>();
    m_reports.clear();
    // The exports go to a folder of the test, never the user's own.
    m_exports = std::make_unique<QTemporaryDir>();
    // Must follow the making of m_exports, since it stores that folder's path.
    exportTo(m_exports->path());
    // With a sink set, reports end up here instead of at a preview, a printer or a file. The
    // destination is dropped; tests that care about it set a sink of their own. The lambda holds
    // this, so cleanup() has to take it away again.
    setReportSink([this](const Report& r, Destination) { m_reports << r; });
}

// Some tests set sinks and a help hook that hold references to their local variables. Those
// variables are gone when the test returns, so both are emptied here before anything else can call
// them.
void TestPrintScreens::cleanup() {
    setReportSink({});
    screenHooks().help = {};
    m_f.reset();
}

std::unique_ptr<PrintScreen> TestPrintScreens::open(const PrintFamily& family) {
    auto s = std::make_unique<PrintScreen>(family);
    return s;
}

// Five teachers are marked, and the count says how many timetables one press takes. Each list ends
// with the 0 of a press past the last teacher. firstPageB may be shorter than pagesPerPress; the
// presses beyond its end have no page to look at.
void TestPrintScreens::presses_data() {
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("pagesPerPress");
    QTest::addColumn<QStringList>("firstPageB");  // b1 holds this teacher code, "" blank
    // Five teachers taken two at a time: the first two, the next two, then the fifth alone, each
    // on one page, then nothing. The lower half holds 0401, then 0601, and is blank beside the
    // fifth teacher.
    QTest::newRow("two a page, count 2") << 2 << 2 << QList<int>{1, 1, 1, 0} << QStringList{u"0401"_s, u"0601"_s, {}};
    // Three timetables at two a page need two pages, the second half empty. The next press starts
    // a new page with the fourth teacher, so the fifth, 0702, is in its lower half.
    QTest::newRow("two a page, count 3") << 2 << 3 << QList<int>{2, 1, 0} << QStringList{u"0401"_s, u"0702"_s};
    QTest::newRow("two a page, count 1") << 1 << 1 << QList<int>{1, 1, 1, 1, 1, 0} << QStringList{{}, {}, {}, {}, {}};
    // A layout with one timetable a page uses no lower half, so b1 stays blank although two
    // teachers are taken. Five teachers give 2, 2 and 1 pages.
    QTest::newRow("one a page, count 2") << 5 << 2 << QList<int>{2, 2, 1, 0} << QStringList{{}, {}, {}};
}

// Presses the same screen until its list runs out and checks three things each time: the number
// press() returns, the number of reports that reached the sink, and the teacher in the lower half
// of the first page. The screen keeps its position between presses, so the loop's order matters.
void TestPrintScreens::presses() {
    QFETCH(int, layout);
    QFETCH(int, count);
    QFETCH(QList<int>, pagesPerPress);
    QFETCH(QStringList, firstPageB);
    // The teachers are added before the screen is opened and marked, since markAll() and
    // enterPrintPage() work on the owners stored by then.
    test::addTeachers(m_f->other());
    auto s = open(frete1());
    s->markPage()->markAll(true);
    s->enterPrintPage();
    QCOMPARE(s->owners().size(), 5);
    // The page's values are read, changed in part and given back whole, so the settings a test
    // does not name keep what the page opened with.
    PageValues v = s->values();
    v.layout = layout;
    v.count = count;
    s->setValues(v);
    for (int i = 0; i < pagesPerPress.size(); ++i) {
        m_reports.clear();
        QCOMPARE(s->press(Destination::Preview), pagesPerPress[i]);
        QCOMPARE(m_reports.size(), pagesPerPress[i]);
        if (i < firstPageB.size()) {
            const QVariantMap row = m_reports.first().data().rows.first();
            // The b1 title reads "ตารางสอน 0401 ...". The first word has eight characters and a
            // blank follows, so the code takes positions 9 to 12. A blank lower half gives an
            // empty text, which equals the empty entry in the list.
            QCOMPARE(row.value(u"b1"_s).toString().mid(9, 4).trimmed(), firstPageB[i]);
            QCOMPARE(m_reports.first().layout().name(), layoutChoice(layout).report);
        }
        // Cell 1 of the session tells which page is open: 2 for the mark page, 3 for the print
        // page, 4 for the print page with summary. A press must leave it as it was.
        QCOMPARE(session().dta(1).toInt(), 3);
    }
    // The presses leave the buttons as the page's entry set them (the last,
    // past the end, printed nothing).
    QVERIFY(s->previewButton()->isEnabled());
    // Back from the mark page the run starts again at the first teacher.
    s->enterMarkPage();
    s->enterPrintPage();
    QVERIFY(s->previewButton()->isEnabled());
    // The position is the index of the next owner to print. Entering the print page sets it back
    // to 0 and fills the list of owners anew.
    QCOMPARE(s->position(), 0);
}

// The buttons being disabled is not enough, because press() can also be called directly. With no
// owner marked it must return 0 and hand nothing to the sink.
void TestPrintScreens::nothingMarkedDisablesThePress() {
    auto s = open(frest1());
    s->markPage()->markAll(false);
    s->enterPrintPage();
    QVERIFY(!s->previewButton()->isEnabled());
    QVERIFY(!s->printButton()->isEnabled());
    QVERIFY(!s->exportButton()->isEnabled());
    QCOMPARE(s->press(Destination::Preview), 0);
    QVERIFY(m_reports.isEmpty());
}

// A slot of 41 characters becomes a printed cell of 34: subject 9, the middle part widened to 16,
// and the last part 9. The kind character is dropped. teacherCell() puts the slot's second part in
// the middle, while cellWithName() puts the name there that it is given.
void TestPrintScreens::printedCells_data() {
    QTest::addColumn<QString>("slotText");
    QTest::addColumn<bool>("lookup");
    QTest::addColumn<QString>("teacherCellText");
    QTest::addColumn<QString>("namedCellText");
    // The slot's own name part carries the bare first name without a title, which is what lets the
    // next two rows tell a printed slot name from a looked-up one.
    const QString lesson = slot(u"ว21101"_s, u"0401"_s, u"222"_s, u'7', u"สมศักดิ์"_s);
    QTest::newRow("lesson, look-up off") << lesson << false
                                         << pad(u"ว21101"_s, 9) + pad(u"0401"_s, 16) + pad(u"222"_s, 9)
                                         << pad(u"ว21101"_s, 9) + pad(u"สมศักดิ์"_s, 16) + pad(u"222"_s, 9);
    // With the look-up on, the teacher's title from the table, "ครู", stands before the name. With
    // it off, as in the row before, the thirteen characters of the slot are printed as they are.
    QTest::newRow("lesson, look-up on") << lesson << true << pad(u"ว21101"_s, 9) + pad(u"0401"_s, 16) + pad(u"222"_s, 9)
                                        << pad(u"ว21101"_s, 9) + pad(u"ครูสมศักดิ์"_s, 16) + pad(u"222"_s, 9);
    // No name in the slot means a blank middle part in the second cell, even with the look-up on.
    // It does not fall back to the slot's second part.
    const QString blankName = slot(u"ลูกเสือ"_s, u"ม.1/2"_s, u"222"_s, u'6', {});
    QTest::newRow("blank name part") << blankName << true << pad(u"ลูกเสือ"_s, 9) + pad(u"ม.1/2"_s, 16) + pad(u"222"_s, 9)
                                     << pad(u"ลูกเสือ"_s, 9) + QString(16, u' ') + pad(u"222"_s, 9);
    // A typed name that belongs to no teacher in the table is printed as it stands in the slot.
    const QString typed = slot(u"ลูกเสือ"_s, u"ม.1/2"_s, u"222"_s, u'6', u"ครูพิเศษ"_s);
    QTest::newRow("no match") << typed << true << pad(u"ลูกเสือ"_s, 9) + pad(u"ม.1/2"_s, 16) + pad(u"222"_s, 9)
                              << pad(u"ลูกเสือ"_s, 9) + pad(u"ครูพิเศษ"_s, 16) + pad(u"222"_s, 9);
    QTest::newRow("free slot") << QString(41, u' ') << true << QString(34, u' ') << QString(34, u' ');
    // A slot shorter than its field reads as padded with blanks.
    QTest::newRow("short slot") << u"ว21101"_s << true << pad(u"ว21101"_s, 34) << pad(u"ว21101"_s, 34);
    // The room part starts at 18 in the slot but at 25 in the cell, after 9 for the subject and 16
    // for the middle. The kind '6' must not show up in the printed text.
    const QString roomOnly = QString(18, u' ') + pad(u"222"_s, 9) + u'6' + QString(13, u' ');
    QTest::newRow("room part alone") << roomOnly << true << QString(25, u' ') + pad(u"222"_s, 9)
                                     << QString(25, u' ') + pad(u"222"_s, 9);
    // A name at 28 with nothing else in the slot: teacherCell() does not print names, so its cell
    // is blank, while cellWithName() moves the name to position 9.
    const QString nameOnly = QString(28, u' ') + pad(u"สมศักดิ์"_s, 13);
    QTest::newRow("name part alone") << nameOnly << false << QString(34, u' ')
                                     << QString(9, u' ') + pad(u"สมศักดิ์"_s, 16) + QString(9, u' ');
}

void TestPrintScreens::printedCells() {
    QFETCH(QString, slotText);
    QFETCH(bool, lookup);
    QFETCH(QString, teacherCellText);
    QFETCH(QString, namedCellText);
    test::putOwner(m_f->other(), Owner::Teacher, u"0401"_s, {{u"presex"_s, u"ครู"_s}});
    // Built after the title "ครู" has been stored, so the look-up can find it. display() takes the
    // whole slot and finds the name part by itself.
    const TeacherNames names(*session().data, lookup);
    QCOMPARE(teacherCell(slotText), teacherCellText);
    QCOMPARE(cellWithName(slotText, names.display(slotText)), namedCellText);
}

// Style 1 puts everything on the first line and leaves the other two empty. Style 2 spreads
// school, term and owner over three lines. The rooms have rows in style 1 alone.
void TestPrintScreens::titles_data() {
    QTest::addColumn<int>("kind");  // 0 teacher, 1 class, 2 room
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("prestud");
    QTest::addColumn<QVariantMap>("fields");
    QTest::addColumn<QStringList>("lines");
    const QString school = u"โรงเรียนทดสอบ"_s;
    QTest::newRow("teacher style 1") << 0 << 1 << 0
                                     << QVariantMap{{u"no_teach"_s, u"0401"_s},
                                                    {u"sex"_s, u"นาย"_s},
                                                    {u"name"_s, u"สมศักดิ์"_s},
                                                    {u"surname"_s, u"ใจดี"_s},
                                                    {u"n_part"_s, u"วิทย์"_s}}
                                     << QStringList{u"ตารางสอน 0401 นายสมศักดิ์ ใจดี ภาคเรียนที่ 1/2569 "_s + school, {}, {}};
    // The fields not set here are group, colour, advised class and room. In style 2 a blank field
    // takes its label away with it, so the second line ends after the year. Without a surname, two
    // blanks and the separator remain before the count of periods, which the expected text keeps.
    QTest::newRow("teacher style 2, optional blank")
        << 0 << 2 << 0 << QVariantMap{{u"no_teach"_s, u"0401"_s}, {u"name"_s, u"สมศักดิ์"_s}, {u"sumte"_s, u"12"_s}}
        << QStringList{school, u"ตารางสอนภาคเรียนที่ 1  ปีการศึกษา 2569"_s, u"ชื่อ-สกุล 0401 สมศักดิ์   จำนวนคาบ 12"_s};
    // With all fields filled, group and colour join the second line, and count, advised class and
    // room join the third, in this order.
    QTest::newRow("teacher style 2, all")
        << 0 << 2 << 0 << QVariantMap{{u"no_teach"_s, u"0401"_s}, {u"name"_s, u"สมศักดิ์"_s},     {u"n_part"_s, u"วิทย์"_s},
                                      {u"n_color"_s, u"แดง"_s},   {u"n_pruksa"_s, u"ม.1/2"_s}, {u"n_room"_s, u"222"_s},
                                      {u"sumte"_s, u"3"_s}}
        << QStringList{school, u"ตารางสอนภาคเรียนที่ 1  ปีการศึกษา 2569  กลุ่ม/ฝ่าย/งาน วิทย์  คณะสี แดง"_s,
                       u"ชื่อ-สกุล 0401 สมศักดิ์   จำนวนคาบ 3  ครูที่ปรึกษาชั้น ม.1/2  ประจำห้อง 222"_s};
    // Prestud picks the word for the pupils in front of the class name, so each of its five
    // values, 0 to 4, gets a row. The expected word comes from classWord() itself; the row checks
    // that the title uses it, not how it is spelt.
    for (int p = 0; p <= 4; ++p)
        QTest::addRow("class style 1, prestud %d", p)
            << 1 << 1 << p << QVariantMap{{u"name_stud"_s, u"ม.1/2"_s}, {u"ruse"_s, u"222"_s}}
            << QStringList{
                   classWord(p, ClassWordForm::Title1) + u"ม.1/2 ห้องเรียนประจำ 222 ภาคเรียนที่ 1/2569 "_s + school, {}, {}};
    // The home room comes from the field ruse. Here that is blank while n_room holds a text, and
    // neither the room's label nor n_room may appear in the title.
    QTest::newRow("class style 2, no home room")
        << 1 << 2 << 2 << QVariantMap{{u"name_stud"_s, u"ม.1/2"_s}, {u"n_room"_s, u"ห้องฟ้า"_s}, {u"sumst"_s, u"30"_s}}
        << QStringList{school, u"ตารางเรียนภาคเรียนที่ 1  ปีการศึกษา 2569"_s, u"นักเรียน ม.1/2  จำนวนคาบ 30"_s};
    QTest::newRow("room without owner") << 2 << 1 << 0 << QVariantMap{{u"no_room"_s, u"222"_s}}
                                        << QStringList{u"ตารางการใช้ห้อง 222 ภาคเรียนที่ 1/2569 "_s + school, {}, {}};
    // The owner's part, "ห้องของ ม.1/2", stands between the code and the term and is left out,
    // label included, when name_room is blank as in the row before.
    QTest::newRow("room with owner") << 2 << 1 << 0
                                     << QVariantMap{{u"no_room"_s, u"222"_s}, {u"name_room"_s, u"ม.1/2"_s}}
                                     << QStringList{
                                            u"ตารางการใช้ห้อง 222 ห้องของ ม.1/2 ภาคเรียนที่ 1/2569 "_s + school, {}, {}};
}

// Works on records made in memory, so no screen and no stored row takes part. The option record
// gives term, year and prestud to titleContext(), and one of the three title functions then turns
// the owner's record into three lines.
void TestPrintScreens::titles() {
    QFETCH(int, kind);
    QFETCH(int, style);
    QFETCH(int, prestud);
    QFETCH(QVariantMap, fields);
    QFETCH(QStringList, lines);
    Record option(&tableDef(u"option"_s));
    option.set(u"term"_s, u"1"_s);
    option.set(u"education"_s, u"2569"_s);
    option.set(u"n_period"_s, u"คาบ"_s);
    option.set(u"prestud"_s, prestud);
    // The last argument asks for the total of periods. It shows in the style 2 rows, where the
    // counts 12, 3 and 30 are expected in the third line.
    const TitleContext c = titleContext(option, u"โรงเรียนทดสอบ"_s, style, true);
    const QString table = kind == 0 ? u"teach"_s : kind == 1 ? u"stud"_s : u"room"_s;
    Record r(&tableDef(table));
    for (auto it = fields.begin(); it != fields.end(); ++it) r.set(it.key(), it.value());
    const Titles t = kind == 0 ? teacherTitles(r, c) : kind == 1 ? classTitles(r, c) : roomTitles(r, c);
    QCOMPARE((QStringList{t[0], t[1], t[2]}), lines);
}

// Three kinds of owner, two title styles and the total on or off give twelve rows. The style and
// the total matter because they decide which fields a title needs.
void TestPrintScreens::pressReadsWhatItPrints_data() {
    QTest::addColumn<int>("kind");  // 0 teacher, 1 class, 2 room
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("total");
    for (int kind = 0; kind <= 2; ++kind)
        for (int style = 1; style <= 2; ++style)
            for (bool total : {false, true})
                QTest::addRow("%s, style %d%s",
                              kind == 0   ? "teacher"
                              : kind == 1 ? "class"
                                          : "room",
                              style, total ? ", total" : "")
                    << kind << style << total;
}

// A press reads of each owner only the fields its family names: what it
// prints of them, titles, cells, note and summary, is what the whole row prints.
void TestPrintScreens::pressReadsWhatItPrints() {
    QFETCH(int, kind);
    QFETCH(int, style);
    QFETCH(bool, total);
    const PrintFamily& family = kind == 0 ? frete1() : kind == 1 ? frest1() : frero1();
    const TableDef& def = tableDef(ownerTable(family.owner));
    const Record whole = test::everyFieldFilled(def);
    // onlyFields() keeps from the filled record the fields the family names, the ones for the
    // timetable and the ones for the summary together. A field that a title or cell uses but the
    // family does not list would be blank here and make the comparison below fail.
    const Record read = test::onlyFields(whole, family.readFields + family.summaryFields);
    Record option(&tableDef(u"option"_s));
    option.set(u"term"_s, u"1"_s);
    option.set(u"education"_s, u"2569"_s);
    option.set(u"prestud"_s, 2);
    const TeacherNames names(*session().data, false);
    // The context keeps a pointer to the names, so names must outlive it. The look-up is off,
    // which leaves the cells with what the slots themselves hold.
    const PrintContext c{titleContext(option, u"โรงเรียนทดสอบ"_s, style, total), &names};
    const OwnerPrint printed = family.read(whole, c), pressed = family.read(read, c);
    QCOMPARE(pressed.titles, printed.titles);
    QCOMPARE(pressed.note, printed.note);
    QCOMPARE(pressed.cells, printed.cells);
    // Index 97 is the last cell of a week of seven days with fourteen periods, 7 x 14 = 98. Seeing
    // it filled shows that the records really held text; otherwise two blank prints would compare
    // as equal and prove nothing.
    QVERIFY(!isBlank(printed.cells[97]));
    // A family without a summary function has nothing further to compare.
    if (!family.summary) return;
    const SummaryBlock a = family.summary(whole, c), b = family.summary(read, c);
    QCOMPARE(b.cells, a.cells);
    QCOMPARE(b.lines, a.lines);
    QCOMPARE(b.state, a.state);
    QCOMPARE(b.lastBoardLine, a.lastBoardLine);
    QCOMPARE(b.othersLine, a.othersLine);
}

// Five tables, each once with every field filled and once as the blank row, since blank values
// could be turned into map entries in another way than filled ones.
void TestPrintScreens::pressRowsAreReportRows_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<bool>("filled");  // every field filled, else the blank row
    for (const QString& t : {u"prtable1"_s, u"prtable2"_s, u"option"_s, u"stud"_s, u"teach"_s})
        for (const bool filled : {false, true})
            QTest::addRow("%s, %s", qPrintable(t), filled ? "filled" : "blank") << t << filled;
}

// A press's rows are the maps reportRow() makes of the same records, also
// after the row of another table and for a description made elsewhere.
void TestPrintScreens::pressRowsAreReportRows() {
    QFETCH(QString, table);
    QFETCH(bool, filled);
    const TableDef& def = tableDef(table);
    Record row = filled ? test::everyFieldFilled(def) : Record(&def);
    // A record number of 7 is set, yet the record built at the end of this test, which gets none,
    // must give the same map. The number is therefore not part of a press's row, and the size
    // check says the same: one entry for each field.
    row.setRecno(7);
    const QVariantMap made = pressRow(row);
    QCOMPARE(made, reportRow(row));
    QCOMPARE(made.size(), def.fields.size());
    // Another table's row between: each table keeps its own.
    const Record room = test::everyFieldFilled(tableDef(u"room"_s));
    QCOMPARE(pressRow(room), reportRow(room));
    QCOMPARE(pressRow(row), made);
    // A description made elsewhere, kept for the whole run: reportRow()
    // knows a table by where its description lies.
    static std::map<QString, TableDef> copies;
    // A std::map leaves its entries where they are when others are added, so the address of the
    // copy holds for the whole run. The second data row for the same table finds the copy made by
    // the first, because try_emplace() does not replace an entry.
    const TableDef& copy = copies.try_emplace(table, def).first->second;
    Record elsewhere(&copy);
    // Values are copied by position. That is sound because the copied description has the same
    // fields in the same order.
    for (int i = 0; i < int(def.fields.size()); ++i) elsewhere.setAt(i, row.value(i));
    QCOMPARE(pressRow(elsewhere), made);
}

// The week settings as they stand at each press, whichever computer changed them.
void TestPrintScreens::eachPressReadsTheWeekSettings() {
    test::addTeachers(m_f->other());
    auto s = open(frete1());
    s->markPage()->markAll(true);
    // Goes back to the mark page and in again, prints, and returns the first line of the first
    // timetable's title, which carries the term. An empty text means that nothing was printed and
    // fails the checks below.
    auto pressed = [&] {
        // Entered anew, the press starts at the first teacher.
        s->enterMarkPage();
        s->enterPrintPage();
        m_reports.clear();
        s->press(Destination::Preview);
        return m_reports.isEmpty() ? QString() : m_reports.first().data().rows.first().value(u"a1"_s).toString();
    };
    putOption(m_f->other(), {{u"term"_s, u"1"_s}});
    // Pressed twice with no change between, so both the first reading of the settings and a later,
    // unchanged one are covered. The blank and the slash around the number keep "1/" from being
    // found in another part of the title.
    QVERIFY(pressed().contains(u"ภาคเรียนที่ 1/"_s));
    QVERIFY(pressed().contains(u"ภาคเรียนที่ 1/"_s));
    putOption(m_f->other(), {{u"term"_s, u"2"_s}});
    QVERIFY(pressed().contains(u"ภาคเรียนที่ 2/"_s));
    // This time the change goes through the session's own connection. It must be noticed just as
    // the one from the other connection was.
    putOption(*session().data, {{u"term"_s, u"3"_s}});
    QVERIFY(pressed().contains(u"ภาคเรียนที่ 3/"_s));
}

void TestPrintScreens::settingsStrings_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("title");
    QTest::newRow("default") << u"14161515151161  11"_s << 1 << 1 << 16;
    // Here the first character makes the layout 5, the title reads 12 and the count "  9".
    QTest::newRow("count nine") << u"54121515151161  91"_s << 5 << 9 << 12;
    // A piece that is not a number, or out of its range, takes the opening value.
    QTest::newRow("layout out of group") << u"94161515151161  11"_s << 2 << 1 << 16;
    // A bad piece affects itself alone: "xx" leaves the title at its opening 16, while layout and
    // count around it are still taken from the text.
    QTest::newRow("title not a number") << u"14xx1515151161  11"_s << 1 << 1 << 16;
    // The count "  0" is below the range and gives way to the opening value 2. The layout in the
    // same text is still read as 1.
    QTest::newRow("count zero") << u"14161515151161  01"_s << 1 << 2 << 16;
}

void TestPrintScreens::settingsStrings() {
    QFETCH(QString, stored);
    QFETCH(int, layout);
    QFETCH(int, count);
    QFETCH(int, title);
    // A fresh PageValues holds the opening values, and loadSettings() overwrites those for which
    // the text has a usable piece. That is why the rows with a bad piece expect 2, 16 and 2.
    PageValues v;
    loadSettings(frete1().pages[0], stored, v);
    QCOMPARE(v.layout, layout);
    QCOMPARE(v.count, count);
    QCOMPARE(v.title, title);
    // What loads whole saves back as it was stored.
    if (QTest::currentDataTag() == QByteArray("default") || QTest::currentDataTag() == QByteArray("count nine"))
        QCOMPARE(settingsText(frete1().pages[0], v), stored);
}

// The fixture's settings fields are blank to begin with. Loading then has to store the family's
// default text and also put it into effect, so both the address row and the page's values are
// checked.
void TestPrintScreens::loadingBlankSettingsStoresTheDefault() {
    for (const PrintFamily* family : {&frete1(), &frest1(), &frero1()}) {
        auto s = open(*family);
        s->loadSettings();
        Table address(*session().data, u"address"_s);
        address.first();
        QCOMPARE(address.text(family->pages[0].settingsField), family->pages[0].settingsDefault);
        const PageValues v = s->values();
        QCOMPARE(v.layout, 1);
        QCOMPARE(v.count, 1);  // the stored count, not the layout's own
        // The screen was not shown, so isVisible() would be false whatever the page did.
        // isHidden() tells whether the box itself was hidden.
        QVERIFY(!s->halfBox()->isHidden());
    }
}

// The school emblem is chosen but has no picture to print. The press still makes its page, tells
// the user, and prints without an emblem. The choice on the page stays on the school emblem, so
// the value sent to the report and the value shown on the page differ on purpose.
void TestPrintScreens::missingSchoolEmblem() {
    auto s = open(frete1());
    s->markPage()->markAll(true);
    s->enterPrintPage();
    PageValues v = s->values();
    v.count = 1;
    v.emblem = kSchoolEmblem;
    s->setValues(v);
    // Two presses, because the message has to come again each time. After the first one cell 2 of
    // the session already says "no emblem", and the second press must take its choice from the
    // page and not from there.
    for (int press = 0; press < 2; ++press) {
        m_platform->messages.clear();
        QCOMPARE(s->press(Destination::Preview), 1);
        QCOMPARE(m_platform->messages.size(), 1);
        QCOMPARE(m_platform->messages.first().title, u"พิมพ์ตราโรงเรียนไม่ได้"_s);
        QCOMPARE(m_reports.last().data().dta.value(2).toInt(), kNoEmblem);
        QCOMPARE(session().dta(2).toInt(), kNoEmblem);
    }
    QCOMPARE(s->emblemGroup()->checkedId(), kSchoolEmblem);
}

void TestPrintScreens::exportColumns_data() {
    QTest::addColumn<int>("titleLines");
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("columns");
    // The number of columns is the title lines, one column for each cell, one more for each day,
    // and the bottom line. Layout 1 has 5 days of 7 periods: 1 + 35 + 5 + 1 = 42.
    QTest::newRow("teachers, layout 1, style 1") << 1 << 1 << 42;
    QTest::newRow("teachers, layout 7, style 1") << 1 << 7 << 92;
    // Seven days of fourteen periods with three title lines: 3 + 98 + 7 + 1 = 109. With one title
    // line the same layout gives the 107 of the rooms' row.
    QTest::newRow("teachers, layout 8, style 2") << 3 << 8 << 109;
    QTest::newRow("classes, layout 2, style 1") << 1 << 2 << 47;
    QTest::newRow("rooms, layout 8") << 1 << 8 << 107;
}

void TestPrintScreens::exportColumns() {
    QFETCH(int, titleLines);
    QFETCH(int, layout);
    QFETCH(int, columns);
    // The namespace has to be written out. Inside this class the plain name means the test method
    // exportColumns(), which hides the function being tested.
    const QStringList c = print::exportColumns(titleLines, layoutChoice(layout));
    QCOMPARE(c.size(), columns);
    QCOMPARE(c.first(), u"top_1"_s);
    QCOMPARE(c.last(), u"bottom_1"_s);
}

// Takes the whole way from marking to the file on disk. The export asks first, so the answer is
// queued before the call, and the success message must name the file in the form the system writes
// paths.
void TestPrintScreens::exportThroughTheScreen() {
    m_f->placeLesson(u"0401"_s, u"สมศักดิ์"_s, u"222"_s, u"101"_s);
    auto s = open(frero1());
    s->markPage()->markAll(true);
    s->enterPrintPage();
    m_platform->answer(Answer::Ok);
    s->exportSheet();
    const QString file = exportFolder() + u"R_ONE_1.xlsx"_s;
    // Makes sure that the folder set in init() was used, before the test goes on to look for the
    // file there.
    QVERIFY(file.startsWith(m_exports->path()));
    QVERIFY(QFile::exists(file));
    QVERIFY(m_platform->lastText().contains(QDir::toNativeSeparators(file)));
    // An export takes the whole list, which leaves the page standing past its last owner. The
    // buttons are disabled as after the last press.
    QVERIFY(!s->previewButton()->isEnabled());
    QVERIFY(!s->exportButton()->isEnabled());
}

void TestPrintScreens::exportSheets_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("columns");
    // Expected columns follow the same sum as in exportColumns_data(): 1 title line, 35 cells, 5
    // days and the bottom line make 42.
    QTest::newRow("T_ONE_1, layout 1, style 1") << u"frete1"_s << 0 << 1 << 1 << 1 << 42;
    QTest::newRow("T_ONE_1, layout 8, style 2") << u"frete1"_s << 0 << 8 << 2 << 1 << 109;
    QTest::newRow("S_ONE_1, layout 2, style 1") << u"frest1"_s << 0 << 2 << 1 << 1 << 47;
    QTest::newRow("R_ONE_1, layout 1") << u"frero1"_s << 0 << 1 << 1 << 1 << 42;
    // A room has one title line whatever the style says, so style 2 still gives 1 + 98 + 7 + 1 =
    // 107 and not 109.
    QTest::newRow("R_ONE_1, layout 8, style ignored") << u"frero1"_s << 0 << 8 << 2 << 1 << 107;
    // The fifth layout with summary has six days of fourteen periods: 3 title lines, 84 cells, 6
    // days and the bottom line are 94. Summary kind 1 adds its four cell fields and gives 98; kind
    // 2, in the next row, adds six lines and gives 100.
    QTest::newRow("T_ONE_2, layout 5, summary cells") << u"frete1"_s << 1 << 5 << 2 << 1 << 98;
    QTest::newRow("T_ONE_2, layout 5, board lines") << u"frete1"_s << 1 << 5 << 2 << 2 << 100;
    // Classes have no choice of summary kind. Although kind 2 is set, the sheet carries the four
    // cell fields and has 98 columns.
    QTest::newRow("S_ONE_2, layout 5, always cells") << u"frest1"_s << 1 << 5 << 2 << 2 << 98;
}

// Exports the whole marked list, reads the file back and checks its size, its first and last
// heading and the page state. Then it exports a single owner over the same file, to see that
// neither the work rows nor the sheet keep anything from the longer first run.
void TestPrintScreens::exportSheets() {
    QFETCH(QString, family);
    QFETCH(int, page);
    QFETCH(int, layout);
    QFETCH(int, style);
    QFETCH(int, kind);
    QFETCH(int, columns);
    const PrintFamily& f = family == u"frete1"_s ? frete1() : family == u"frest1"_s ? frest1() : frero1();
    auto s = open(f);
    s->markPage()->markAll(true);
    s->enterPrintPage(page);
    PageValues v = s->values();
    v.layout = layout;
    v.style = style;
    v.kind = kind;
    v.count = 1;
    s->setValues(v);
    // With a count of 1 this moves the position on by one owner. The sheet must nevertheless hold
    // all owners, which the row count below shows.
    s->press(Destination::Preview);  // the export starts from the first owner all the same
    m_platform->answer(Answer::Ok);
    s->exportSheet();
    const QList<QVariantList> sheet = readXlsx(m_exports->filePath(f.pages[page].exportBase + u".xlsx"_s));
    // One row of headings and one for each owner.
    QCOMPARE(sheet.size(), int(s->owners().size()) + 1);
    QCOMPARE(sheet.first().size(), columns);
    QCOMPARE(sheet.first().first().toString(), u"top_1"_s);
    QCOMPARE(sheet.first().last().toString(), u"bottom_1"_s);
    QCOMPARE(session().dta(1).toInt(), page == 0 ? 3 : 4);
    // Without summary the list stands at its end; with summary it starts again.
    QCOMPARE(s->previewButton()->isEnabled(), page == 1);
    // A second export of one owner reuses the work rows: nothing is left over from the first.
    const QString first = rtrim(m_f->storedAt(f.owner, s->owners().first(), ownerKeyField(f.owner)));
    m_platform->answer(Answer::Ok);
    s->enterMarkPage();
    s->markPage()->markAll(false);
    // All marks were cleared just before, so the list built by the next enterPrintPage() holds
    // this one owner. Its sheet has the headings and one row, hence the 2 expected below.
    test::putOwner(m_f->other(), f.owner, first, {{u"get1"_s, u"#"_s}});
    s->enterPrintPage(page);
    s->exportSheet();
    QCOMPARE(readXlsx(m_exports->filePath(f.pages[page].exportBase + u".xlsx"_s)).size(), 2);
}

// The export folder is set below a plain file, and no system makes a folder there. The export has
// to stop with a message and leave the list where it was.
void TestPrintScreens::exportFolderThatCannotBeMade() {
    QFile blocker(m_exports->filePath(u"file"_s));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    exportTo(m_exports->filePath(u"file/below"_s));
    auto s = open(frete1());
    s->markPage()->markAll(true);
    s->enterPrintPage();
    m_platform->answer(Answer::Ok);
    s->exportButton()->click();
    // The first message is the question answered above, the second the error, whose text begins
    // with 202.
    QCOMPARE(m_platform->messages.size(), 2);
    QVERIFY2(m_platform->messages.last().text.startsWith(u"202"_s), qPrintable(m_platform->lastText()));
    // Nothing was exported: the page still offers its owners.
    QVERIFY(s->exportButton()->isEnabled());
}

// Marking by prefix sets marks and leaves the others alone. With 0502 marked beforehand and the
// prefix "01", teacher 0101 gains the mark, 0401 stays blank and 0502 keeps its own.
void TestPrintScreens::prefixOnlyAdds() {
    auto s = open(frete1());
    s->markPage()->markAll(false);
    test::putOwner(m_f->other(), Owner::Teacher, u"0502"_s, {{u"get1"_s, u"#"_s}});
    s->markPage()->markPrefix(u"no_teach"_s, u"01"_s);
    QCOMPARE(m_f->stored(Owner::Teacher, u"0101"_s, u"get1"_s), u"#"_s);
    QCOMPARE(m_f->stored(Owner::Teacher, u"0401"_s, u"get1"_s), u" "_s);
    QCOMPARE(m_f->stored(Owner::Teacher, u"0502"_s, u"get1"_s), u"#"_s);
    s->markPage()->markPrefix(u"no_teach"_s, u"  "_s);  // blank: nothing
    QCOMPARE(m_f->stored(Owner::Teacher, u"0401"_s, u"get1"_s), u" "_s);
    // Every prefix box but the title's takes part of a text, and says so.
    for (int i = 0; i < frete1().prefixes.size(); ++i)
        QCOMPARE(s->markPage()->prefixBox(i)->toolTip(),
                 frete1().prefixes[i].field == u"sex"_s ? QString() : u"คีย์ข้อความบางส่วนได้"_s);
}

// Clicking the mark changes it in the grid, and the row is written when the cell is left. Two
// clicks bring back the value the cell was entered with, so leaving it has nothing to write.
void TestPrintScreens::doubleClickWritesNothing() {
    auto s = open(frete1());
    QTableWidget* grid = s->markPage()->grid();
    grid->setCurrentCell(0, 0);
    const QString before = m_f->stored(Owner::Teacher, u"0101"_s, u"get1"_s);
    // Another computer changes the row: a write would be refused and say so.
    test::putOwner(m_f->other(), Owner::Teacher, u"0101"_s, {{u"n_part"_s, u"อื่น"_s}});
    // The signal is sent directly, as no window is shown that could take a mouse click. It has to
    // come after the cell was entered, since the value at entry is what the exit compares with.
    emit grid->cellClicked(0, 0);
    emit grid->cellClicked(0, 0);
    grid->setCurrentCell(0, 1);
    QCOMPARE(m_f->stored(Owner::Teacher, u"0101"_s, u"get1"_s), before);
    // Because the row was changed through the other connection meanwhile, an attempt to write it
    // would have produced the refusal. No message therefore means no write.
    QVERIFY(m_platform->messages.isEmpty());
}

// An edit is written on leaving the cell, provided the row still is as the grid read it. Here a
// lesson is placed in the teacher's timetable in between. The typed title must be refused and the
// cell must go back to what is stored.
void TestPrintScreens::editRefusedAfterAnotherChange() {
    auto s = open(frete1());
    QTableWidget* grid = s->markPage()->grid();
    const int row = 1;  // 0401
    grid->setCurrentCell(row, 2);
    const QString before = rtrim(m_f->stored(Owner::Teacher, u"0401"_s, u"presex"_s));
    // Changes another field of the same row, not the one being edited. The check covers the row as
    // a whole.
    m_f->placeLesson(u"0401"_s, u"สมศักดิ์"_s, u"222"_s, u"102"_s);
    grid->item(row, 2)->setText(u"อ."_s);
    grid->setCurrentCell(row, 4);
    QCOMPARE(m_platform->messages.size(), 1);
    QCOMPARE(m_platform->messages.first().text, frete1().refusal);
    QCOMPARE(rtrim(m_f->stored(Owner::Teacher, u"0401"_s, u"presex"_s)), before);
    QCOMPARE(grid->item(row, 2)->text(), before);
}

// The room grid differs from the teachers' grid: leaving a cell writes the row even if nothing was
// typed. The first half uses this to see the refusal, the second half to see that a typed note
// arrives.
void TestPrintScreens::roomWritesAtEveryExit() {
    auto s = open(frero1());
    QTableWidget* grid = s->markPage()->grid();
    grid->setCurrentCell(0, 3);
    // Another computer changes the room: even an unchanged cell's exit writes
    // the row, so the change is found and refused.
    test::putOwner(m_f->other(), Owner::Room, u"111"_s, {{u"name_room"_s, u"ม.2/1"_s}});
    grid->setCurrentCell(0, 1);
    QCOMPARE(m_platform->messages.size(), 1);
    QCOMPARE(m_platform->messages.first().text, frero1().refusal);
    // Unchanged by anyone: the exit writes the typed note.
    grid->setCurrentCell(0, 3);
    grid->item(0, 3)->setText(u"ห้องสมุด"_s);
    grid->setCurrentCell(0, 1);
    // Still the one message of the first half, so the second exit was accepted. The refusal had
    // left the grid with the row as it now stands in the table.
    QCOMPARE(m_platform->messages.size(), 1);
    QCOMPARE(rtrim(m_f->stored(Owner::Room, u"111"_s, u"note_ro"_s)), u"ห้องสมุด"_s);
}

void TestPrintScreens::namesSharingThirteenCharacters() {
    // 0502's first name has 18 characters; a teacher with a higher code
    // shares its first 13: the lower code's title is printed.
    const QString longName = rtrim(m_f->stored(Owner::Teacher, u"0502"_s, u"name"_s));
    // Guards the test's own data: with a name of thirteen characters or fewer the two teachers
    // would not clash, and the test would show nothing.
    QVERIFY(longName.size() > 13);
    test::putOwner(m_f->other(), Owner::Teacher, u"0502"_s, {{u"presex"_s, u"อ."_s}});
    {
        WriteTransaction w(m_f->other());
        Table teach(m_f->other(), u"teach"_s);
        teach.append({{u"no_teach"_s, u"0903"_s}, {u"name"_s, longName.left(13) + u"xyz"_s}, {u"presex"_s, u"ผอ."_s}});
        teach.write();
        w.commit();
    }
    // Built after both rows are stored, with the look-up on. The slot holds thirteen characters of
    // the name, the printed text is title and full name cut to 16, so the longer name must come
    // from the table.
    const TeacherNames names(*session().data, true);
    QCOMPARE(names.display(slot(u"ว21101"_s, u"0502"_s, u"222"_s, u'7', longName.left(13))),
             fit(u"อ."_s + longName, 16));
}

// The state is 0 without rows, 1 for one to twelve rows and 2 beyond that. Twelve and thirteen
// stand on the two sides of the step. With 24 rows all fields are full and the last one carries
// the "others" row.
void TestPrintScreens::summaryStates_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("state");
    QTest::newRow("no rows") << 0 << 0;
    QTest::newRow("12 rows") << 12 << 1;
    QTest::newRow("13 rows") << 13 << 2;
    QTest::newRow("24 rows, overflow last") << 24 << 2;
}

void TestPrintScreens::summaryStates() {
    QFETCH(int, rows);
    QFETCH(int, state);
    Record teach(&tableDef(u"teach"_s));
    Record stud(&tableDef(u"stud"_s));
    // Rows are counted from 1 because the fields are T1, T2 and so on. A teacher's row has 28
    // characters, subject, class, count and kind; a class's row has the teacher's code in place of
    // the class and the name behind the kind.
    for (int i = 1; i <= rows; ++i) {
        const bool overflow = i == 24;
        const QString subject = overflow ? u"อื่นๆ"_s : u"ว%1"_s.arg(i);
        teach.set(u"T"_s + QString::number(i), pad(subject, 9) + pad(overflow ? u"รวม"_s : u"ม.1/2"_s, 9) +
                                                   pad(QString::number(i), 9) + (overflow ? u'8' : u'7'));
        stud.set(u"S"_s + QString::number(i),
                 pad(subject, 9) + pad(u"0401"_s, 9) + pad(QString::number(i), 9) + u'7' + pad(u"สมศักดิ์"_s, 13));
    }
    const SummaryBlock t = teacherSummary(teach);
    const SummaryBlock c = classSummary(stud, TeacherNames(*session().data, false));
    QCOMPARE(t.state, state);
    QCOMPARE(c.state, state);
    // Six rows of 34 characters make one field, 6 x 34 = 204. Four such fields hold the 24 rows,
    // so row 1 is at the left of the first field and row 24 at the right end of the fourth.
    for (const auto& field : t.cells) QCOMPARE(field.size(), 204);
    if (rows >= 1) QCOMPARE(t.cells[0].left(34), pad(u"ว1"_s, 9) + pad(u"ม.1/2"_s, 16) + pad(u"1"_s, 9));
    if (rows == 24) {
        QCOMPARE(t.cells[3].right(34), pad(u"อื่นๆ"_s, 9) + pad(u"รวม"_s, 16) + pad(u"24"_s, 9));
        // In a class's summary the teacher's name takes the middle part of the cell. The code 0401
        // from the stored row is not printed.
        QCOMPARE(c.cells[3].right(34), pad(u"อื่นๆ"_s, 9) + pad(u"สมศักดิ์"_s, 16) + pad(u"24"_s, 9));
    }
    QHash<int, QVariant> dta;
    // The letter says which timetable of the page the state belongs to. For the second one, b, it
    // goes to cell 12.
    putSummaryDta(dta, u'b', t);
    QCOMPARE(dta.value(12).toInt(), state);
}

// A61 holds the text for the other subjects and A62 their total. A total of "0 " and a blank one
// both mean that there is no such line; "2 " makes the line appear.
void TestPrintScreens::boardAndOthersLines_data() {
    QTest::addColumn<int>("boardLines");
    QTest::addColumn<QString>("a61");
    QTest::addColumn<QString>("a62");
    QTest::addColumn<int>("lastLine");
    QTest::addColumn<int>("others");
    QTest::newRow("no board, zero total") << 0 << QString() << u"0 "_s << 0 << 0;
    QTest::newRow("three lines, blank total") << 3 << QString() << QString() << 3 << 0;
    QTest::newRow("one line, others") << 1 << u"ศ21101[2]"_s << u"2 "_s << 1 << 1;
}

// Fills the board fields from the first line on and checks what the summary makes of them: the
// number of the last line in use, whether the line for the others is printed, and the exact text
// and width of both.
void TestPrintScreens::boardAndOthersLines() {
    QFETCH(int, boardLines);
    QFETCH(QString, a61);
    QFETCH(QString, a62);
    QFETCH(int, lastLine);
    QFETCH(int, others);
    Record teach(&tableDef(u"teach"_s));
    for (int line = 1; line <= boardLines; ++line) teach.set(boardFieldName(line, 1), u"ค21101 คณิตศาสตร์"_s);
    teach.set(u"A61"_s, a61);
    teach.set(u"A62"_s, a62);
    const SummaryBlock b = teacherSummary(teach);
    QCOMPARE(b.lastBoardLine, lastLine);
    QCOMPARE(b.othersLine, others);
    // The line's number and bracket take 3 characters and the board text 170, together 173.
    if (boardLines) QCOMPARE(b.lines[0], fit(u"1) "_s + pad(u"ค21101 คณิตศาสตร์"_s, 170), 173));
    // The label with its blank has 6 characters, the text 150 and the total 2, which makes 158.
    // Without others the line is blanks of the same width, not an empty text.
    QCOMPARE(b.lines[5], others ? fit(u"อื่นๆ "_s + pad(a61, 150) + pad(a62, 2), 158) : QString(158, u' '));
    Record row = blankPageRow();
    putSummary(row, u'a', b);
    // In the page's row the field name is made of the timetable and the line: s16 is the sixth
    // line of the first timetable.
    QCOMPARE(row.text(u"s16"_s), b.lines[5]);
}

// Follows one press of the page with summary through pages, row values and run parameters. Three
// of the five teachers are taken two a page: 0101 and 0401 on the first, the third teacher alone
// on the second.
void TestPrintScreens::summaryPress() {
    test::addTeachers(m_f->other());
    // 0401's one summary row, as the summary rebuild stores it.
    test::putOwner(m_f->other(), Owner::Teacher, u"0401"_s,
                   {{u"T1"_s, pad(u"ว21101"_s, 9) + pad(u"ม.1/2"_s, 9) + pad(u"1"_s, 9) + u'7'}});
    auto s = open(frete1());
    s->markPage()->markAll(true);
    s->enterPrintPage(1);
    QCOMPARE(session().dta(1).toInt(), 4);
    PageValues v = s->values();
    QCOMPARE(v.layout, 1);
    QCOMPARE(v.style, 2);
    QCOMPARE(v.title, 14);
    v.count = 3;
    v.kind = 1;
    s->setValues(v);
    QCOMPARE(s->press(Destination::Preview), 2);
    QCOMPARE(m_reports.size(), 2);
    QCOMPARE(m_reports[0].layout().name(), u"repn8"_s);
    const QVariantMap first = m_reports[0].data().rows.first();
    QCOMPARE(first.value(u"dta12"_s).toInt(), 1);  // 0401, timetable b, has its lesson row
    // p21 is the first summary field of the second timetable, so it begins with the subject of
    // 0401's stored row.
    QVERIFY(first.value(u"p21"_s).toString().startsWith(pad(u"ว21101"_s, 9)));
    QCOMPARE(m_reports[1].data().rows.first().value(u"dta12"_s).toInt(), 0);  // blank timetable b
    // Cell 10 carries the summary kind chosen above, and cell 19 is 1 for teachers and 2 for
    // classes.
    QCOMPARE(m_reports[1].data().dta.value(10).toInt(), 1);
    QCOMPARE(m_reports[1].data().dta.value(19).toInt(), 1);
    QCOMPARE(session().dta(1).toInt(), 4);
    // Counts owners and not pages: two pages took three teachers.
    QCOMPARE(s->position(), 3);
    // Page 2 prepares itself anew from the first owner, and back again.
    s->enterPrintPage(0);
    QCOMPARE(s->position(), 0);
    QCOMPARE(session().dta(1).toInt(), 3);
}

// Each row picks a family, a page and a layout whose complete dump is kept in a text file. A
// wanted change of a layout or of a title therefore also changes the file named here.
void TestPrintScreens::pageDumps_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("layout");
    QTest::addColumn<QString>("golden");
    QTest::newRow("teachers, two a page") << u"frete1"_s << 0 << 2 << u"frete1_rep8.txt"_s;
    QTest::newRow("classes, one a page") << u"frest1"_s << 0 << 8 << u"frest1_rep714.txt"_s;
    QTest::newRow("rooms, two a page") << u"frero1"_s << 0 << 1 << u"frero1_rep7.txt"_s;
    QTest::newRow("teachers with summary") << u"frete1"_s << 1 << 1 << u"frete1_repn8.txt"_s;
    QTest::newRow("classes with summary") << u"frest1"_s << 1 << 5 << u"frest1_repn614.txt"_s;
}

// The data, the emblem, the count and the summary kind are fixed, so the same dump comes out on
// each run. Before the comparison each page is also checked for texts that are too small or touch
// one another.
void TestPrintScreens::pageDumps() {
    QFETCH(QString, family);
    QFETCH(int, page);
    QFETCH(int, layout);
    QFETCH(QString, golden);
    test::placeSchoolWeek(m_f->other());
    test::putOwner(m_f->other(), Owner::Teacher, u"0502"_s, {{u"presex"_s, u"ครู"_s}});
    {
        // The summaries of the week, as every slot write leaves them.
        WriteTransaction w(*session().data);
        // Rebuilds the stored summaries after the week was placed and before the screen reads
        // them. It writes to the tables and so needs the transaction around it.
        getsrup();
        w.commit();
    }
    const PrintFamily& f = family == u"frete1"_s ? frete1() : family == u"frest1"_s ? frest1() : frero1();
    auto s = open(f);
    s->markPage()->markAll(true);
    s->enterPrintPage(page);
    PageValues v = s->values();
    v.layout = layout;
    v.emblem = 5;
    // Three owners give three pages when the layout takes one a page, and two otherwise. The page
    // with summary takes two a page in each of its layouts, although layoutChoice() may say one
    // for the same number; the expected value below therefore also looks at the page.
    v.count = 3;
    v.kind = 1;
    s->setValues(v);
    // The first three owners: those with the school's week among them.
    QCOMPARE(s->press(Destination::Preview), layoutChoice(layout).perPage == 1 && page == 0 ? 3 : 2);
    for (const Report& r : std::as_const(m_reports)) ORDAVIA_CHECK_LEGIBLE_AT_6PT(r);
    QString dump;
    for (const Report& r : std::as_const(m_reports)) dump += r.dump() + u'\n';
    ORDAVIA_COMPARE_GOLDEN(dump, QStringLiteral(ORDAVIA_GOLDEN_DIR), golden);
}

// Loads each layout once with the same lesson in every cell and counts what is printed. The second
// timetable stays blank, so it adds nothing to the counts.
void TestPrintScreens::everyLayoutRenders() {
    Record row = blankPageRow();
    OwnerPrint p;
    p.titles = {u"ตารางสอน 0401"_s, {}, {}};
    p.note = u"บันทึก"_s;
    for (auto& c : p.cells) c = teacherCell(slot(u"ว21101"_s, u"ม.1/2"_s, u"222"_s, u'7', u"สมศักดิ์"_s));
    putTimetable(row, u'a', p);
    for (int i = 1; i <= kLayoutCount; ++i) {
        const LayoutChoice& l = layoutChoice(i);
        const Report r(ReportLayout::load(l.report),
                       ReportData{{reportRow(row)},
                                  {{2, 5}, {3, 16}, {4, 15}, {5, 15}, {6, 15}, {7, 1}, {8, 16}, {9, 1}, {20, 1}},
                                  {{u"da1"_s, u"จันทร์"_s}},
                                  {}});
        QCOMPARE(r.pageCount(), 1);
        const QString dump = r.dump();
        QVERIFY2(dump.contains(u"ตารางสอน 0401"_s), qPrintable(l.report));
        // Each cell prints the subject once. A layout of 5 days and 7 periods must show it 35
        // times; fewer would mean that cells are left out or cut.
        QCOMPARE(int(dump.count(u"ว21101"_s)), l.days * l.periods);
        QVERIFY(dump.contains(u"บันทึก"_s));
    }
    // The with-summary layouts, in both summary kinds.
    Record teach(&tableDef(u"teach"_s));
    teach.set(u"T1"_s, pad(u"ค21101"_s, 9) + pad(u"ม.1/2"_s, 9) + pad(u"3"_s, 9) + u'7');
    // The teacher has a lesson row as well as a board line, so that each of the two summary kinds
    // has something of its own to print.
    teach.set(boardFieldName(1, 1), u"ค21101 คณิตศาสตร์"_s);
    p.summary = teacherSummary(teach);
    putTimetable(row, u'a', p);
    for (const LayoutChoice& l : summaryLayouts()) {
        for (int kind = 1; kind <= 2; ++kind) {
            QVariantMap page = reportRow(row);
            // The state of the first timetable's summary, 1 for up to twelve rows. It is given in
            // the page's row here because no press runs that would put it there.
            page.insert(u"dta11"_s, 1);
            const Report r(
                ReportLayout::load(l.report),
                ReportData{{page},
                           {{2, 5}, {3, 14}, {4, 11}, {5, 11}, {6, 11}, {7, 1}, {8, 14}, {9, 1}, {10, kind}, {20, 2}},
                           {},
                           {}});
            const QString dump = r.dump();
            // The summary uses a different subject, ค21101, so this count still covers the
            // timetable alone.
            QCOMPARE(int(dump.count(u"ว21101"_s)), l.days * l.periods);
            QVERIFY2(dump.contains(kind == 1 ? u"ค21101"_s : u"1) ค21101 คณิตศาสตร์"_s), qPrintable(l.report));
        }
    }
}

// One row for each plain layout with kind 0, and two for each layout with summary, one per kind.
// The names of the rows tell which layout fails.
void TestPrintScreens::longestTextsReadAt6pt_data() {
    QTest::addColumn<QString>("report");
    QTest::addColumn<int>("kind");  // the summary's kind, 0 for none
    for (int i = 1; i <= kLayoutCount; ++i)
        QTest::newRow(qPrintable(layoutChoice(i).report)) << layoutChoice(i).report << 0;
    for (const LayoutChoice& l : summaryLayouts())
        for (int kind = 1; kind <= 2; ++kind)
            QTest::newRow(qPrintable(u"%1, summary kind %2"_s.arg(l.report).arg(kind))) << l.report << kind;
}

// Every cell and summary box of a layout filled to its width, two
// timetables a page, printed in the largest sizes the page offers: each
// text still prints at 6 pt or more and touches no other.
void TestPrintScreens::longestTextsReadAt6pt() {
    QFETCH(QString, report);
    QFETCH(int, kind);
    Record row = blankPageRow();
    const OwnerPrint p = test::widestOwner({u"ตารางสอน ภาคเรียนที่ 1 ปีการศึกษา 2569 โรงเรียนทดสอบวิทยาคม"_s,
                                            u"กลุ่มสาระการเรียนรู้วิทยาศาสตร์และเทคโนโลยี"_s, u"ครูที่ปรึกษา ครูประสิทธิ์ศักดิ์ ใจดี"_s},
                                           kind > 0);
    putTimetable(row, u'a', p);
    putTimetable(row, u'b', p);
    QVariantMap page = reportRow(row);
    // State 2 stands for more than twelve summary rows, the form that needs the most room, and is
    // set for both timetables of the page.
    page.insert(u"dta11"_s, 2);
    page.insert(u"dta12"_s, 2);
    const Report r(
        ReportLayout::load(report),
        ReportData{{page},
                   {{2, 5}, {3, 16}, {4, 16}, {5, 16}, {6, 16}, {7, 1}, {8, 16}, {9, 1}, {10, kind}, {20, 2}},
                   {{u"da1"_s, u"จันทร์"_s}},
                   {}});
    ORDAVIA_CHECK_LEGIBLE_AT_6PT(r);
}

void TestPrintScreens::pdfTakesThePressWhole() {
    // Without a sink the press really writes its file, which is what this test needs. init() sets
    // the sink again for the next one.
    setReportSink({});
    test::addTeachers(m_f->other());
    auto s = open(frete1());
    s->markPage()->markAll(true);
    s->enterPrintPage();
    PageValues v = s->values();
    v.count = 5;
    v.emblem = 1;
    s->setValues(v);
    QTemporaryDir dir;
    const QString file = dir.filePath(u"press.pdf"_s);
    // Five teachers two a page give three pages. They go to one file in one call, not to a file
    // for each page.
    QCOMPARE(s->press(Destination::Pdf, file), 3);
    QFile pdf(file);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    QVERIFY(bytes.startsWith("%PDF"));
    // Asks that a page object is found at all, in whichever of three ways the entry ends. The
    // number of pages is what press() returned above.
    QCOMPARE(int(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page ")) > 0, true);
}

namespace {

// Turns the text in a data row into the family. Any other text than the first two codes gives the
// rooms, so a mistyped code would quietly test the room screen.
const PrintFamily& familyNamed(const QString& code) {
    return code == u"frete1"_s ? frete1() : code == u"frest1"_s ? frest1() : frero1();
}

}  // namespace

void TestPrintScreens::markPageHelp_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("asked");  // hint|topic
    QTest::newRow("teachers") << u"frete1"_s << u"90 หรือ 7-5|พิมพ์ตารางสอนครู (ทีละคน)"_s;
    QTest::newRow("classes") << u"frest1"_s << u"92 หรือ 7-7|พิมพ์ตารางเรียนนักเรียน (ทีละชั้น)"_s;
    QTest::newRow("rooms") << u"frero1"_s << u"92 หรือ 7-7|พิมพ์ตารางการใช้ห้องเรียน (ทีละห้องเรียน)"_s;
}

// Clicks the help button in the real window. The answers are copied into local variables and
// compared after the screen has closed.
void TestPrintScreens::markPageHelp() {
    QFETCH(QString, family);
    QFETCH(QString, asked);
    QStringList calls;
    // Takes the place of the help viewer and notes what was asked for. It refers to a local list,
    // which is why cleanup() empties the hook.
    screenHooks().help = [&calls](const QString& hint, const QString& topic) { calls << hint + u'|' + topic; };
    QString tooltip;
    bool openAfter = false;
    m_platform->onNextScreen([&](QWidget* w) {
        auto* help = w->findChild<QPushButton*>(u"help"_s);
        QVERIFY(help);
        tooltip = help->toolTip();
        QTest::mouseClick(help, Qt::LeftButton);
        openAfter = w->isVisible();
        press(w, Qt::Key_Escape);
    });
    // Has to exist before start(), because start() does not return while the screen is open. The
    // check after it tells a screen that did not close from one that ran to its end.
    Watchdog guard;
    PrintScreen::start(familyNamed(family));
    QVERIFY(!guard.fired());
    QCOMPARE(calls, QStringList{asked});
    QCOMPARE(tooltip, u"วิธีใช้"_s);
    // Asking for help must not close the mark page; it was still visible right after the click.
    QVERIFY(openAfter);
}

void TestPrintScreens::cellTextRefusedAtTheBox_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");   // presex of 0401 afterwards, "" unchanged
    QTest::addColumn<QString>("refused");  // the character named by the message, "" none
    QTest::newRow("Chinese letter") << u"中"_s << QString() << u"中"_s;
    QTest::newRow("Latin letter with accent") << u"é"_s << QString() << u"é"_s;
    QTest::newRow("Thai text goes in") << u"อ."_s << u"อ."_s << QString();
}

// Types into the cell's editor key by key, as refused characters are caught there and not when the
// cell is written. A refused key leaves the stored title alone and shows one message naming the
// character.
void TestPrintScreens::cellTextRefusedAtTheBox() {
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(QString, refused);
    const QString before = m_f->stored(Owner::Teacher, u"0401"_s, u"presex"_s);
    QString editorClass, cellAfter;
    m_platform->onNextScreen([&](QWidget* w) {
        auto* grid = w->findChild<QTableWidget*>(u"markgrid"_s);
        const int row = 1;  // 0401
        grid->setFocus();
        grid->setCurrentCell(row, 2);
        grid->editItem(grid->item(row, 2));
        // The cell's editor, whatever it is, takes the keys as a user types them.
        auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        // Without an editor the screen is closed at once, so that start() returns. The class name
        // then stays empty and the check after start() fails with a clear cause.
        if (!box) return press(w, Qt::Key_Escape);
        editorClass = QString::fromLatin1(box->metaObject()->className());
        box->selectAll();
        test::typeKeys(box, typed);
        QTest::keyClick(box, Qt::Key_Return);
        grid->setCurrentCell(row, 4);  // leaves the cell: written or not
        cellAfter = grid->item(row, 2)->text();
        press(w, Qt::Key_Escape);
    });
    Watchdog guard;
    PrintScreen::start(frete1());
    QVERIFY(!guard.fired());
    QVERIFY(!editorClass.isEmpty());  // an editor took the keys
    const QString now = m_f->stored(Owner::Teacher, u"0401"_s, u"presex"_s);
    QCOMPARE(rtrim(now), stored.isEmpty() ? rtrim(before) : stored);
    QCOMPARE(cellAfter, rtrim(now));
    if (refused.isEmpty()) {
        QVERIFY2(m_platform->messages.isEmpty(), qPrintable(m_platform->texts().join(u'|')));
    } else {
        QCOMPARE(m_platform->messages.size(), 1);
        QCOMPARE(m_platform->messages.first().title, u"คีย์อักษรนี้ไม่ได้"_s);
        QVERIFY(m_platform->messages.first().text.contains(u'"' + refused + u'"'));
    }
}

namespace {

// The screens a mark page opens, standing in for the viewers and pop-ups.
QStringList& opened() {
    // The list lives as long as the program, because the registered screens keep adding to it. A
    // test that reads it has to clear it first.
    static QStringList codes;
    return codes;
}

void registerStandIns() {
    // Leaves a screen that is already registered as it is. The lambda copies its code, so it can
    // be called long after this loop has ended.
    for (const QString& code : {u"fliteac"_s, u"fseekt"_s, u"fliroom"_s, u"fseekr"_s})
        if (!hasScreen(code)) registerScreen(code, [code] { opened() << code; });
}

// The button a key pressed, and whether it held the focus when it acted.
struct Pressed {
    QString caption;
    bool focused = false;
};

// The print pages carry buttons with the same function keys as the mark page, so those not visible
// are passed over. The list is held by reference and must outlive the screen. The focus is read
// while the signal is being handled, which shows whether the key moved it before the press.
void watchButtons(QWidget* screen, QList<Pressed>& pressed) {
    for (auto* b : screen->findChildren<QPushButton*>())
        QObject::connect(b, &QPushButton::pressed, b, [b, &pressed] {
            if (b->isVisible()) pressed << Pressed{b->text(), QApplication::focusWidget() == b};
        });
}

}  // namespace

namespace {

// Opens the family's screen in its real window, marks every owner, enters
// the print page (F3) without the school emblem, and runs `act` there; once
// the screen is back from what `act` started, `after` sees it and Esc closes
// it. False when the screen never closed.
bool onPrintPage(ScriptedPlatform& platform, const PrintFamily& family, const std::function<void(PrintScreen*)>& act,
                 const std::function<void(PrintScreen*)>& after = {}) {
    // Everything here runs while start() below is still waiting, so the references to the
    // function's arguments hold. The inner callback copies what it needs, since it runs after this
    // one has returned.
    platform.onNextScreen([&](QWidget* w) {
        auto* s = qobject_cast<PrintScreen*>(w);
        s->markPage()->markAll(true);
        press(w, Qt::Key_F3);
        PageValues v = s->values();
        // Emblem 5 needs no picture of the school, so no message about one gets in among those the
        // tests count.
        v.emblem = 5;
        s->setValues(v);
        act(s);
        whenShownAgain(w, [s, after] {
            if (after) after(s);
            press(s, Qt::Key_Escape);
        });
    });
    Watchdog guard;
    PrintScreen::start(family);
    return !guard.fired();
}

}  // namespace

// Each row gives one key on one page, the button it should press and the effect to look for. An
// effect that starts with f is the code of the screen opened, and "state" is followed by the page
// number expected in cell 1.
void TestPrintScreens::functionKeys_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("marked");  // every owner marked before the screen opens
    QTest::addColumn<int>("page");     // 0 the mark page, 1 the print page (entered by F3)
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("button");  // the button the key presses, "" none
    QTest::addColumn<QString>("effect");
    // One below F1, so that F + 5 is the key F5 and the rows can be read as they are labelled.
    const int F = Qt::Key_F1 - 1;
    QTest::newRow("teachers F5 clears") << u"frete1"_s << true << 0 << F + 5 << u"ล้าง # หมด F5"_s << u"cleared"_s;
    QTest::newRow("teachers F6 marks") << u"frete1"_s << false << 0 << F + 6 << u"เพิ่ม # หมด F6"_s << u"marked"_s;
    QTest::newRow("teachers F7 shows") << u"frete1"_s << true << 0 << F + 7 << u"แสดงครู F7"_s << u"fliteac"_s;
    QTest::newRow("teachers F8 searches") << u"frete1"_s << true << 0 << F + 8 << u"ค้นหา F8"_s << u"fseekt"_s;
    // F9 belongs to the print page. Its button exists while the mark page is shown but is hidden
    // there, and the key must not reach it.
    QTest::newRow("teachers F9 hidden on the mark page")
        << u"frete1"_s << true << 0 << F + 9 << QString() << u"nothing"_s;
    QTest::newRow("teachers F3 the print page") << u"frete1"_s << true << 0 << F + 3 << QString() << u"state 3"_s;
    QTest::newRow("teachers F4 the summary page") << u"frete1"_s << true << 0 << F + 4 << QString() << u"state 4"_s;
    QTest::newRow("teachers F2 back") << u"frete1"_s << true << 1 << F + 2 << QString() << u"state 2"_s;
    // The same key has two meanings: F5 clears the marks on the mark page and asks about the paper
    // on the print page. Every owner is marked, and the marks must still be there afterwards.
    QTest::newRow("teachers F5 paper, not clear")
        << u"frete1"_s << true << 1 << F + 5 << u"ขนาดกระดาษ F5"_s << u"paper"_s;
    QTest::newRow("teachers F8 previews") << u"frete1"_s << true << 1 << F + 8 << u"ภาพก่อนพิมพ์ F8"_s << u"preview"_s;
    QTest::newRow("teachers F9 prints") << u"frete1"_s << true << 1 << F + 9 << u"พิมพ์ F9"_s << u"printer"_s;
    QTest::newRow("teachers F8 disabled, none marked")
        << u"frete1"_s << false << 1 << F + 8 << QString() << u"nothing"_s;
    QTest::newRow("teachers F9 disabled, none marked")
        << u"frete1"_s << false << 1 << F + 9 << QString() << u"nothing"_s;
    QTest::newRow("teachers Esc closes") << u"frete1"_s << true << 1 << int(Qt::Key_Escape) << QString() << u"closed"_s;
    QTest::newRow("classes F5 clears") << u"frest1"_s << true << 0 << F + 5 << u"ล้าง # หมด F5"_s << u"cleared"_s;
    QTest::newRow("classes F9 prints") << u"frest1"_s << true << 1 << F + 9 << u"พิมพ์ F9"_s << u"printer"_s;
    // For rooms the keys of the mark page are one lower than for teachers, F4 to F7 instead of F5
    // to F8. The print page's F8 stays the same.
    QTest::newRow("rooms F4 clears") << u"frero1"_s << true << 0 << F + 4 << u"ล้าง # หมด F4"_s << u"cleared"_s;
    QTest::newRow("rooms F5 marks") << u"frero1"_s << false << 0 << F + 5 << u"เพิ่ม # หมด F5"_s << u"marked"_s;
    QTest::newRow("rooms F6 shows") << u"frero1"_s << true << 0 << F + 6 << u"แสดงห้องเรียน F6"_s << u"fliroom"_s;
    QTest::newRow("rooms F7 searches") << u"frero1"_s << true << 0 << F + 7 << u"ค้นหา F7"_s << u"fseekr"_s;
    QTest::newRow("rooms F4 paper, not clear") << u"frero1"_s << true << 1 << F + 4 << u"ขนาดกระดาษ F4"_s << u"paper"_s;
    QTest::newRow("rooms F8 previews") << u"frero1"_s << true << 1 << F + 8 << u"ภาพก่อนพิมพ์ F8"_s << u"preview"_s;
    QTest::newRow("rooms Esc closes the mark page")
        << u"frero1"_s << true << 0 << int(Qt::Key_Escape) << QString() << u"closed"_s;
}

// Presses one key in the real window and then compares everything it could have changed: button,
// focus, marks, opened screens, reports, messages and the page. A key that also did something else
// would be caught by one of the others.
void TestPrintScreens::functionKeys() {
    QFETCH(QString, family);
    QFETCH(bool, marked);
    QFETCH(int, page);
    QFETCH(int, key);
    QFETCH(QString, button);
    QFETCH(QString, effect);
    registerStandIns();
    opened().clear();
    const PrintFamily& f = familyNamed(family);
    // An owner of the fixture whose mark stands for them all. The marks are set to the same value
    // for every owner just below.
    const QString first = f.owner == Owner::Room ? u"222"_s : f.owner == Owner::Class ? u"ม.1/2"_s : u"0401"_s;
    {
        WriteTransaction w(m_f->other());
        Table owners(m_f->other(), ownerTable(f.owner));
        // Writes each row through the other connection before the screen opens, so the screen
        // starts with marks that it did not set itself.
        for (bool more = owners.first(); more; more = owners.next()) {
            owners.set(u"get1"_s, marked ? u"#"_s : u" "_s);
            owners.write();
        }
        w.commit();
    }
    QList<Pressed> pressed;
    QList<Destination> sent;
    // Replaces the sink of init(), since here the destination is what tells the preview from the
    // printer.
    setReportSink([&sent](const Report&, Destination where) { sent << where; });
    bool openAfter = false;
    int stateAfter = 0;
    m_platform->onNextScreen([&](QWidget* w) {
        if (page == 1) {
            press(w, Qt::Key_F3);
            auto* s = qobject_cast<PrintScreen*>(w);
            PageValues v = s->values();
            v.emblem = 5;  // no school emblem to miss
            s->setValues(v);
        }
        // Connected after F3, so that going to the print page is not itself noted as a press.
        watchButtons(w, pressed);
        m_platform->messages.clear();
        press(w, Qt::Key(key));
        // The screen steps aside for a viewer or a report and comes back.
        whenShownAgain(
            w,
            [&, w] {
                // Also called when the key was Esc and the screen is closed. It is then no longer
                // visible and must not get a second Esc.
                openAfter = w->isVisible();
                stateAfter = session().dta(1).toInt();
                if (w->isVisible()) press(w, Qt::Key_Escape);
            },
            50);
    });
    Watchdog guard;
    PrintScreen::start(f);
    QVERIFY(!guard.fired());

    QCOMPARE(pressed.isEmpty() ? QString() : pressed.first().caption, button);
    if (!pressed.isEmpty()) QVERIFY2(pressed.first().focused, "the key moves the focus to its button first");
    const QString mark = m_f->stored(f.owner, first, u"get1"_s);
    QCOMPARE(openAfter, effect != u"closed"_s);
    // The expected mark: blank after clearing, "#" after marking all or where the marks were set
    // beforehand, else blank.
    QCOMPARE(mark, effect == u"cleared"_s ? u" "_s : effect == u"marked"_s || marked ? u"#"_s : u" "_s);
    QCOMPARE(opened(), effect.startsWith(u'f') ? QStringList{effect} : QStringList{});
    QCOMPARE(sent, effect == u"preview"_s   ? QList<Destination>{Destination::Preview}
                   : effect == u"printer"_s ? QList<Destination>{Destination::Printer}
                                            : QList<Destination>{});
    if (effect.startsWith(u"state "_s)) QCOMPARE(stateAfter, effect.mid(6).toInt());
    if (effect == u"paper"_s) {
        QCOMPARE(m_platform->messages.size(), 1);
        QCOMPARE(m_platform->messages.first().title, u"ขนาดกระดาษ"_s);
    } else {
        QVERIFY2(m_platform->messages.isEmpty(), qPrintable(m_platform->texts().join(u'|')));
    }
}

void TestPrintScreens::paperSizeHelp_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("guide");
    QTest::newRow("Yes only closes the question") << int(Answer::Yes) << false;
    QTest::newRow("No opens the printer-setup guide") << int(Answer::No) << true;
}

// The question's Yes merely closes it, while its No opens the guide on setting up the printer.
// That is the reverse of what one expects, so both answers are tested.
void TestPrintScreens::paperSizeHelp() {
    QFETCH(int, answer);
    QFETCH(bool, guide);
    // The guide has to be there for No to open it. A few bytes are enough, as the platform only
    // notes the path.
    QFile manual(session().programFolder + u"Printer.pdf"_s);
    QVERIFY(manual.open(QIODevice::WriteOnly));
    manual.write("%PDF-1.4\n");
    manual.close();
    m_platform->answer(Answer(answer));
    QString tooltip;
    m_platform->onNextScreen([&](QWidget* w) {
        press(w, Qt::Key_F3);
        QPushButton* paper = nullptr;
        for (auto* b : w->findChildren<QPushButton*>())
            if (b->isVisible() && b->text().startsWith(u"ขนาดกระดาษ"_s)) paper = b;
        // The print pages share this caption, so the visible button is taken. It exists only after
        // F3, and the click must not come earlier.
        tooltip = paper->toolTip();
        QTest::mouseClick(paper, Qt::LeftButton);
        press(w, Qt::Key_Escape);
    });
    Watchdog guard;
    PrintScreen::start(frete1());
    QVERIFY(!guard.fired());
    QCOMPARE(tooltip, u"วิธีตั้งศึกษาจาก วิธีใช้/การตั้งเครื่องพิมพ์"_s);
    QCOMPARE(m_platform->messages.size(), 1);
    const Message& q = m_platform->messages.first();
    QCOMPARE(q.text, QString(8, u' ') +
                         u"กำหนด Setting Printer ขนาดกระดาษ A4 พิมพ์แนวตั้งหรือแนวนอน แล้วแต่รายการเลือกพิมพ์ "
                         u"คลิก No แสดงการตั้งเครื่องพิมพ์"_s);
    QCOMPARE(q.title, u"ขนาดกระดาษ"_s);
    QCOMPARE(q.icon, Icon::Question);
    QCOMPARE(q.buttons, Buttons::YesNo);
    QCOMPARE(m_platform->opened, guide ? QStringList{session().programFolder + u"Printer.pdf"_s} : QStringList{});
}

// Three teachers at two a page make two pages. A real printer gets two jobs of one page, while a
// printer that writes to a file gets one job with both, so that the second page does not replace
// the first file.
void TestPrintScreens::printerTakesOneJobAPage_data() {
    QTest::addColumn<QString>("file");  // the PDF file the chosen printer writes
    QTest::addColumn<QList<Destination>>("jobs");
    QTest::addColumn<QList<int>>("pagesPerJob");
    QTest::newRow("a printer: a job a page")
        << QString() << QList<Destination>{Destination::Printer, Destination::Printer} << QList<int>{1, 1};
    QTest::newRow("printing to a PDF file: one job for the press")
        << u"/tmp/ตารางสอน.pdf"_s << QList<Destination>{Destination::Pdf} << QList<int>{2};
}

void TestPrintScreens::printerTakesOneJobAPage() {
    QFETCH(QString, file);
    QFETCH(QList<Destination>, jobs);
    QFETCH(QList<int>, pagesPerJob);
    setChosenPrinterFile(file);
    // A failed check returns from the test at once. The guard takes the chosen file back in that
    // case too; otherwise later tests would print to it.
    const auto unchoose = qScopeGuard([] { setChosenPrinterFile({}); });
    test::addTeachers(m_f->other());
    QList<int> pages;
    QList<Destination> sent;
    bool dialogShown = false;
    setReportSink([&](const Report& r, Destination where) {
        sent << where;
        pages << r.pageCount();
        // Runs while the page is being sent. A modal window other than the print screen would be a
        // printer dialog, which this way of printing must not show.
        if (QWidget* modal = QApplication::activeModalWidget(); modal && !qobject_cast<PrintScreen*>(modal))
            dialogShown = true;
    });
    qsizetype position = 0;
    QVERIFY(onPrintPage(
        *m_platform, frete1(),
        [](PrintScreen* s) {
            PageValues v = s->values();
            v.layout = 2;
            v.count = 3;
            s->setValues(v);
            press(s, Qt::Key_F9);
        },
        [&position](PrintScreen* s) { position = s->position(); }));
    // Three teachers two a page, no dialog.
    QCOMPARE(sent, jobs);
    QCOMPARE(pages, pagesPerJob);
    QVERIFY(!dialogShown);
    QCOMPARE(position, 3);
    QVERIFY2(m_platform->messages.isEmpty(), qPrintable(m_platform->texts().join(u'|')));
}

void TestPrintScreens::printerMissingKeepsThePage() {
    // Only where no printer is installed: elsewhere the press would print.
    if (!QPrinterInfo::availablePrinterNames().isEmpty() || !QPrinterInfo::defaultPrinterName().isEmpty())
        QSKIP("a printer is installed on this computer");
    // Without a sink the press really turns to the printer, which the test needs in order to fail
    // there.
    setReportSink({});
    const QString before = chosenPrinter();
    setChosenPrinter(u"ห้องธุรการ"_s);
    qsizetype position = -1;
    bool printEnabled = false, screenShownWithMessage = false;
    const bool closed = onPrintPage(
        *m_platform, frete1(),
        [&](PrintScreen* s) {
            // The message must come up over the visible screen and not while it has stepped aside.
            // The handler refers to local variables and is taken away again after the run.
            m_platform->onMessage = [&, s](const Message&) { screenShownWithMessage = s->isVisible(); };
            press(s, Qt::Key_F9);
        },
        [&](PrintScreen* s) {
            position = s->position();
            printEnabled = s->printButton()->isEnabled();
        });
    // Restored before the first check, so that a failing check cannot leave the invented printer
    // chosen.
    setChosenPrinter(before);
    m_platform->onMessage = {};
    QVERIFY(closed);
    QVERIFY(screenShownWithMessage);
    // The page not printed is the next press's first.
    QCOMPARE(position, 0);
    // A press that printed nothing may not use up its page: the position is still 0 and the button
    // can be pressed again.
    QVERIFY(printEnabled);
    QCOMPARE(m_platform->messages.size(), 1);
    QCOMPARE(m_platform->messages.first().title, u"พิมพ์ไม่ได้"_s);
    QCOMPARE(m_platform->messages.first().icon, Icon::Stop);
    QVERIFY(m_platform->messages.first().text.contains(u"ห้องธุรการ"_s));
}

// A folder that is not empty cannot be replaced by a file, which holds on any system. The export
// must report it, keep its buttons, leave the folder's content alone and clear away any file it
// had begun.
void TestPrintScreens::exportOverATargetInTheWay() {
    // Where the sheet should go stands a folder with a file of its own, as a
    // name another program holds that cannot be replaced.
    QDir(m_exports->path()).mkpath(u"T_ONE_1.xlsx"_s);
    QFile kept(m_exports->filePath(u"T_ONE_1.xlsx/kept.txt"_s));
    QVERIFY(kept.open(QIODevice::WriteOnly));
    kept.write("kept");
    kept.close();
    bool exportEnabled = false;
    m_platform->answer(Answer::Ok);
    QVERIFY(onPrintPage(
        *m_platform, frete1(), [](PrintScreen* s) { QTest::mouseClick(s->exportButton(), Qt::LeftButton); },
        [&](PrintScreen* s) { exportEnabled = s->exportButton()->isEnabled(); }));
    // The question, then the error handler's message; never the success.
    QCOMPARE(m_platform->messages.size(), 2);
    QVERIFY2(m_platform->messages.last().text.startsWith(u"1705"_s), qPrintable(m_platform->lastText()));
    for (const Message& m : std::as_const(m_platform->messages)) QVERIFY(m.title != u"การ Export ถูกต้อง"_s);
    QVERIFY(exportEnabled);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("kept"));
    // Lists plain files alone, so the folder in the way does not count. A half-written sheet under
    // another name would show up here.
    QCOMPARE(QDir(m_exports->path()).entryList(QDir::Files), QStringList{});
}

void TestPrintScreens::exportThroughTheWindow_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("done");  // the success message
    QTest::newRow("teachers") << u"frete1"_s << u"การ Export ตารางสอนครูทีละคนไป Excel ไฟล์ %1 ถูกต้อง"_s;
    QTest::newRow("classes") << u"frest1"_s << u"การ Export ตารางเรียนนักเรียนทีละชั้นไป Excel ไฟล์ %1 ถูกต้อง"_s;
    QTest::newRow("rooms") << u"frero1"_s << u"การ Export ตารางการใช้ห้องเรียนทีละห้องเรียนไป Excel ไฟล์ %1 ถูกต้อง"_s;
}

// The same export as exportThroughTheScreen(), but started with a mouse click in the open window.
// The first message is the question, the second the success, whose text, title, icon and button
// are compared exactly.
void TestPrintScreens::exportThroughTheWindow() {
    QFETCH(QString, family);
    QFETCH(QString, done);
    const PrintFamily& f = familyNamed(family);
    bool previewAfter = true;
    m_platform->answer(Answer::Ok);
    QVERIFY(onPrintPage(
        *m_platform, f, [](PrintScreen* s) { QTest::mouseClick(s->exportButton(), Qt::LeftButton); },
        [&](PrintScreen* s) { previewAfter = s->previewButton()->isEnabled(); }));
    const QString file = QDir::toNativeSeparators(m_exports->filePath(f.pages[0].exportBase + u".xlsx"_s));
    QVERIFY(QFile::exists(file));
    QCOMPARE(m_platform->messages.size(), 2);
    const Message& ok = m_platform->messages[1];
    QCOMPARE(ok.text, done.arg(file));
    QCOMPARE(ok.title, u"การ Export ถูกต้อง"_s);
    QCOMPARE(ok.icon, Icon::Warning);  // the exclamation icon
    QCOMPARE(ok.buttons, Buttons::Ok);
    // The list stands at its end.
    QVERIFY(!previewAfter);
}

// For classes the heading of the second column follows prestud, so each of its five values has a
// row. Teachers and rooms have a fixed one.
void TestPrintScreens::gridHeadersAndColumns_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("prestud");
    QTest::addColumn<QString>("header");  // of the grids' second column
    QTest::addColumn<bool>("movable");
    QTest::newRow("teachers") << u"frete1"_s << 2 << u"รหัสครู"_s << false;
    QTest::newRow("classes, prestud 0") << u"frest1"_s << 0 << u"ชั้น ม."_s << false;
    QTest::newRow("classes, prestud 1") << u"frest1"_s << 1 << u"ชั้น ป."_s << false;
    QTest::newRow("classes, prestud 2") << u"frest1"_s << 2 << u"นักเรียน"_s << false;
    QTest::newRow("classes, prestud 3") << u"frest1"_s << 3 << u"นิสิต"_s << false;
    QTest::newRow("classes, prestud 4") << u"frest1"_s << 4 << u"นักศึกษา"_s << false;
    QTest::newRow("rooms, columns can be dragged") << u"frero1"_s << 0 << u"รหัสห้องเรียน"_s << true;
}

void TestPrintScreens::gridHeadersAndColumns() {
    QFETCH(QString, family);
    QFETCH(int, prestud);
    QFETCH(QString, header);
    QFETCH(bool, movable);
    // Stored before the screen is made, so the grids are built with the heading for this value.
    putOption(m_f->other(), {{u"prestud"_s, prestud}});
    auto s = open(familyNamed(family));
    QTableWidget* mark = s->markPage()->grid();
    QCOMPARE(mark->horizontalHeaderItem(1)->text(), header);
    QCOMPARE(mark->horizontalHeader()->sectionsMovable(), movable);
    // The print pages have lists of their own, and each must carry the same heading as the mark
    // page's grid.
    for (int page = 0; page < s->family().pages.size(); ++page) {
        s->enterPrintPage(page);
        QCOMPARE(s->list()->horizontalHeaderItem(1)->text(), header);
    }
}

// A value out of range does not become the nearest limit but the box's own starting value. A line
// size of 7 becomes 15, although 8 would be allowed, and a count of 1000 becomes 1, although 999
// stands.
void TestPrintScreens::spinnerLeftOutOfRange_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("setting");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("left");  // the value once the box is left
    // The settings are given as numbers because the column holds an int. The test turns them back
    // into a Setting.
    const int count = int(Setting::Count), title = int(Setting::Title), line1 = int(Setting::Line1),
              line2 = int(Setting::Line2), note = int(Setting::NoteSize);
    QTest::newRow("count 1000") << u"frete1"_s << 0 << count << u"1000"_s << 1;
    QTest::newRow("count 0") << u"frete1"_s << 0 << count << u"0"_s << 1;
    QTest::newRow("count 999 stands") << u"frete1"_s << 0 << count << u"999"_s << 999;
    QTest::newRow("title 17") << u"frete1"_s << 0 << title << u"17"_s << 16;
    QTest::newRow("line 2 of 7") << u"frest1"_s << 0 << line2 << u"7"_s << 15;
    QTest::newRow("line 2 of 8 stands") << u"frest1"_s << 0 << line2 << u"8"_s << 8;
    QTest::newRow("summary title 11") << u"frete1"_s << 1 << title << u"11"_s << 14;
    QTest::newRow("summary line 1 of 14") << u"frete1"_s << 1 << line1 << u"14"_s << 11;
    QTest::newRow("summary note 17") << u"frest1"_s << 1 << note << u"17"_s << 14;
    QTest::newRow("summary count 1000") << u"frest1"_s << 1 << count << u"1000"_s << 1;
    QTest::newRow("room title 11") << u"frero1"_s << 0 << title << u"11"_s << 16;
}

void TestPrintScreens::spinnerLeftOutOfRange() {
    QFETCH(QString, family);
    QFETCH(int, page);
    QFETCH(int, setting);
    QFETCH(QString, typed);
    QFETCH(int, left);
    auto s = open(familyNamed(family));
    s->enterPrintPage(page);
    QSpinBox* box = s->spinner(Setting(setting));
    QVERIFY(box);
    box->selectAll();
    QTest::keyClicks(box, typed);
    // The box must take the text as typed, since a number such as 12 is out of range after its
    // first digit. The correction comes with the Return key.
    QCOMPARE(box->text(), typed);  // what was typed stands until the box is left
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(box->value(), left);
}

void TestPrintScreens::settingsDefaults_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("stored");
    // layout, emblem, title, line 1-3, note, note size, half line, count, Pre, style, kind, total
    QTest::addColumn<QList<int>>("values");
    // Reads as 1, 4, 16, 15, 15, 15, 1, 16, 1, "  1", 1. The Pre, kind and total values are not in
    // this text and remain 0.
    QTest::newRow("p_te1") << u"frete1"_s << 0 << u"14161515151161  11"_s
                           << QList<int>{1, 4, 16, 15, 15, 15, 1, 16, 1, 1, 0, 1, 0, 0};
    // On this page the summary kind stands second: 1, 2, 4, 14, 11, 11, 11, 1, 14, 1, "  1", 2. It
    // is listed near the end of the values, because those follow one order for all pages.
    QTest::newRow("p_te11") << u"frete1"_s << 1 << u"124141111111141  12"_s
                            << QList<int>{1, 4, 14, 11, 11, 11, 1, 14, 1, 1, 0, 2, 2, 0};
    QTest::newRow("p_st1") << u"frest1"_s << 0 << u"14161515151161  111"_s
                           << QList<int>{1, 4, 16, 15, 15, 15, 1, 16, 1, 1, 1, 1, 0, 0};
    QTest::newRow("p_st11") << u"frest1"_s << 1 << u"14141111111141  112"_s
                            << QList<int>{1, 4, 14, 11, 11, 11, 1, 14, 1, 1, 1, 2, 0, 0};
    // The text is the same as for the teachers, but its last digit is Pre here and not the style,
    // for a room's title has no styles. The same characters mean different settings on different
    // pages.
    QTest::newRow("p_ro1") << u"frero1"_s << 0 << u"14161515151161  11"_s
                           << QList<int>{1, 4, 16, 15, 15, 15, 1, 16, 1, 1, 1, 0, 0, 0};
    // Almost every piece has a value that differs from the default, so that two swapped pieces
    // would be noticed.
    QTest::newRow("p_te11, every piece its own")
        << u"frete1"_s << 1 << u"515131213120151  91"_s << QList<int>{5, 5, 13, 12, 13, 12, 0, 15, 1, 9, 0, 1, 1, 0};
    QTest::newRow("p_st11, every piece its own")
        << u"frest1"_s << 1 << u"53131210120150 1201"_s << QList<int>{5, 3, 13, 12, 10, 12, 0, 15, 0, 12, 0, 1, 0, 0};
}

void TestPrintScreens::settingsDefaults() {
    QFETCH(QString, family);
    QFETCH(int, page);
    QFETCH(QString, stored);
    QFETCH(QList<int>, values);
    const PrintPage& p = familyNamed(family).pages[page];
    // The rows whose name is just a field name must also equal the default kept in the page. The
    // rows with a comma in the name hold other texts and skip this.
    if (QByteArray(QTest::currentDataTag()).startsWith('p') && !QByteArray(QTest::currentDataTag()).contains(','))
        QCOMPARE(p.settingsDefault, stored);
    // Controls outside the string keep what they held.
    PageValues v;
    // All fourteen settings are set to 0 first. One that the text does not contain then shows up
    // as 0 and not as an opening value that might look as if it had been read.
    for (int i = 0; i < 14; ++i) settingValue(v, Setting(i)) = 0;
    loadSettings(p, stored, v);
    const QList<Setting> order{Setting::Layout, Setting::Emblem, Setting::Title,    Setting::Line1, Setting::Line2,
                               Setting::Line3,  Setting::Note,   Setting::NoteSize, Setting::Half,  Setting::Count,
                               Setting::Pre,    Setting::Style,  Setting::Kind,     Setting::Total};
    QList<int> got;
    for (Setting s : order) got << settingValue(v, s);
    QCOMPARE(got, values);
    // Writing the values back must give the stored text to the last blank, the padding of the
    // count included.
    QCOMPARE(settingsText(p, v), stored);
}

void TestPrintScreens::pageRemarks_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("lines");  // under "หมายเหตุ", in order
    const QString warning = u"ไม่ควรกำหนดตัวเลขพิมพ์ต่อเนื่องมาก เพราะจะทำให้เครื่องพิมพ์ Error ได้"_s;
    QTest::newRow("teachers") << u"frete1"_s << 0 << QStringList{warning};
    QTest::newRow("classes") << u"frest1"_s << 0 << QStringList{warning};
    QTest::newRow("rooms") << u"frero1"_s << 0
                           << QStringList{u"1. ไม่สามารถกำหนดรายการเลือกพิมพ์ได้มากกว่านี้ เพราะทำให้โปรแกรม"_s,
                                          u"ใหญ่ขึ้นมาก การทำงานช้าลง"_s, u"2. "_s + warning};
}

// Looks for the label on the page now shown, as the other pages may have one too. The heading line
// is cut off and the remaining lines must match in number and order.
void TestPrintScreens::pageRemarks() {
    QFETCH(QString, family);
    QFETCH(int, page);
    QFETCH(QStringList, lines);
    auto s = open(familyNamed(family));
    s->enterPrintPage(page);
    QStringList found;
    for (auto* label : s->pages()->currentWidget()->findChildren<QLabel*>())
        if (label->text().startsWith(u"หมายเหตุ\n"_s)) found = label->text().split(u'\n').mid(1);
    QCOMPARE(found, lines);
}

void TestPrintScreens::clickOnTheMark_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::newRow("a blank becomes the mark") << u" "_s << u"#"_s;
    QTest::newRow("the mark becomes a blank") << u"#"_s << u" "_s;
    QTest::newRow("anything else becomes a blank") << u"x"_s << u" "_s;
}

// The click changes the mark in the grid and leaving the cell stores it. Anything that is not a
// blank counts as marked, so an "x" becomes a blank and not "#".
void TestPrintScreens::clickOnTheMark() {
    QFETCH(QString, before);
    QFETCH(QString, after);
    test::putOwner(m_f->other(), Owner::Teacher, u"0101"_s, {{u"get1"_s, before}});
    auto s = open(frete1());
    QTableWidget* grid = s->markPage()->grid();
    grid->setCurrentCell(0, 0);
    emit grid->cellClicked(0, 0);
    grid->setCurrentCell(0, 1);
    QCOMPARE(m_f->stored(Owner::Teacher, u"0101"_s, u"get1"_s), after);
}

void TestPrintScreens::settingsPictureButtons_data() {
    QTest::addColumn<bool>("pictures");  // the pictures stand in the program folder
    QTest::addColumn<QString>("save");   // the buttons' captions
    QTest::addColumn<QString>("load");
    QTest::newRow("pictures shown") << true << QString() << QString();
    QTest::newRow("drawn while the pictures are missing") << false << QString() << QString();
}

// The buttons show a picture from the program folder or, without one, a drawing. Either way there
// is an icon and no caption, so the tool tips are what names them.
void TestPrintScreens::settingsPictureButtons() {
    QFETCH(bool, pictures);
    QFETCH(QString, save);
    QFETCH(QString, load);
    if (pictures) {
        // Plain blue, so that the colour of one pixel in the middle of the icon tells whether the
        // file or the drawing is shown.
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        for (const QString& name : {u"save.bmp"_s, u"modiftbl1.bmp"_s})
            QVERIFY(picture.save(session().programFolder + name, "BMP"));
    }
    for (const PrintFamily* family : {&frete1(), &frest1(), &frero1()}) {
        auto s = open(*family);
        for (int page = 0; page < family->pages.size(); ++page) {
            s->enterPrintPage(page);
            QCOMPARE(s->saveButton()->text(), save);
            QCOMPARE(s->loadButton()->text(), load);
            QVERIFY(!s->saveButton()->icon().isNull());
            QVERIFY(!s->loadButton()->icon().isNull());
            // The program folder's picture, else the drawing of it.
            QCOMPARE(s->saveButton()->icon().pixmap(8, 8).toImage().pixelColor(4, 4) == QColor(Qt::blue), pictures);
            QCOMPARE(s->saveButton()->toolTip(), u"เก็บค่าตั้งพิมพ์ไว้ใช้ครั้งต่อไป"_s);
            QCOMPARE(s->loadButton()->toolTip(), u"ให้ค่าตั้งพิมพ์ ตามที่เก็บไว้"_s);
        }
    }
}

void TestPrintScreens::roomGridAndExcelButton_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("room");
    QTest::newRow("teachers") << u"frete1"_s << false;
    QTest::newRow("classes") << u"frest1"_s << false;
    QTest::newRow("rooms") << u"frero1"_s << true;
}

// Two points in which the room screen differs: its grid shows no horizontal scroll bar, and its
// export button is passed over by the Tab key while still taking the focus by a click.
void TestPrintScreens::roomGridAndExcelButton() {
    QFETCH(QString, family);
    QFETCH(bool, room);
    auto s = open(familyNamed(family));
    QCOMPARE(s->markPage()->grid()->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff, room);
    s->enterPrintPage();
    // Only the room page's "Excel" is outside the tab order; a click still reaches it.
    QCOMPARE(bool(s->exportButton()->focusPolicy() & Qt::TabFocus), !room);
    QVERIFY(s->exportButton()->focusPolicy() & Qt::ClickFocus);
}

// A cell of the summary page's editable list takes no more characters than
// its field holds, as the mark page's cells do.
void TestPrintScreens::listCellTakesItsFieldsWidth() {
    const PrintFamily& f = familyNamed(u"frete1"_s);
    auto s = open(f);
    s->markPage()->markAll(true);
    s->enterPrintPage(1);
    QTableWidget* grid = s->list();
    int column = -1;
    for (int c = 0; c < f.columns.size(); ++c)
        if (f.columns[c].field == u"n_color"_s) column = c;
    // Columns 0 and 1 are the mark and the code. The check also catches the -1 left when the
    // family has no such column.
    QVERIFY(column > 1);
    // The limit comes from the table's description, so a field made wider there needs no change
    // here.
    const int width = tableDef(ownerTable(f.owner)).field(u"n_color"_s).width;
    grid->setFocus();
    grid->setCurrentCell(0, column);
    grid->editItem(grid->item(0, column));
    auto* box = qobject_cast<QLineEdit*>(grid->indexWidget(grid->currentIndex()));
    QVERIFY(box);
    QCOMPARE(box->maxLength(), width);
}

void TestPrintScreens::cellLeftKeepsAnotherUsersChange_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("page");  // -1 the mark page, else the print page's editable list
    QTest::addColumn<QString>("field");
    QTest::newRow("teachers, edit-or-revert") << u"frete1"_s << -1 << u"n_part"_s;
    QTest::newRow("classes, edit-or-revert") << u"frest1"_s << -1 << u"note_st"_s;
    QTest::newRow("rooms, written at every exit") << u"frero1"_s << -1 << u"note_ro"_s;
    QTest::newRow("teachers, list of the summary page") << u"frete1"_s << 1 << u"n_color"_s;
}

// Enters and leaves a cell without typing, after another computer has changed it. The grid was
// filled before that change, so writing the old text back at the exit would undo the other user's
// work.
void TestPrintScreens::cellLeftKeepsAnotherUsersChange() {
    QFETCH(QString, family);
    QFETCH(int, page);
    QFETCH(QString, field);
    const PrintFamily& f = familyNamed(family);
    auto s = open(f);
    s->markPage()->markAll(true);
    QTableWidget* grid = s->markPage()->grid();
    if (page >= 0) {
        s->enterPrintPage(page);
        grid = s->list();
    }
    int column = -1;
    for (int c = 0; c < f.columns.size(); ++c)
        if (f.columns[c].field == field) column = c;
    QVERIFY(column > 1);
    QVERIFY(grid->rowCount() > 1);
    // The cursor is put on another row first. Row 0 is then really entered below, and entering is
    // what reads the row afresh.
    grid->setCurrentCell(1, 1);
    const QString key = grid->item(0, 1)->text();  // the code column
    // Another computer writes the field of the first row after this grid was filled.
    test::putOwner(m_f->other(), f.owner, key, {{field, u"อื่น"_s}});
    grid->setCurrentCell(0, column);
    QCOMPARE(grid->item(0, column)->text(), u"อื่น"_s);  // the cell entered shows what is stored
    if (page < 0) {                                    // the mark page tells the cell entered
        // Entering a cell of the mark page stores its text in cell 4 and its column in cell 17,
        // counted from 1. Leaving it puts the column left into cell 18.
        QCOMPARE(rtrim(session().dta(4).toString()), u"อื่น"_s);
        QCOMPARE(session().dta(17).toString(), QString::number(column + 1));
    }
    grid->setCurrentCell(0, 1);  // left without typing
    if (page < 0) {
        QCOMPARE(session().dta(18).toString(), QString::number(column + 1));
        // The cursor now stands in column 1, the code, which is 2 when counted from 1.
        QCOMPARE(session().dta(17).toString(), u"2"_s);
    }
    QCOMPARE(rtrim(m_f->stored(f.owner, key, field)), u"อื่น"_s);
    QVERIFY2(m_platform->messages.isEmpty(), qPrintable(m_platform->texts().join(u'|')));
}

void TestPrintScreens::searchAndViewerMoveTheGrid_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("code");  // the screen the key opens
    QTest::newRow("teacher search") << u"frete1"_s << int(Qt::Key_F8) << u"fseekt"_s;
    QTest::newRow("teacher viewer") << u"frete1"_s << int(Qt::Key_F7) << u"fliteac"_s;
    QTest::newRow("room search") << u"frero1"_s << int(Qt::Key_F7) << u"fseekr"_s;
    QTest::newRow("room viewer") << u"frero1"_s << int(Qt::Key_F6) << u"fliroom"_s;
}

// Checks both directions between the grid and a pop-up: the shared table stands on the grid's row
// when the pop-up opens, and the grid moves to the row that the pop-up leaves it on.
void TestPrintScreens::searchAndViewerMoveTheGrid() {
    QFETCH(QString, family);
    QFETCH(int, key);
    QFETCH(QString, code);
    const PrintFamily& f = familyNamed(family);
    int openedOn = 0, picked = 0;
    // The pop-up sees the grid's row and picks the last owner.
    registerScreen(code, [&] {
        Table& owners = area(ownerTable(f.owner));
        openedOn = owners.recno();
        for (bool more = owners.first(); more; more = owners.next()) picked = owners.recno();
        owners.go(picked);
        // The pop-up spoils the page state on purpose. The screen must put it back to 2, the mark
        // page, when it returns.
        session().dta(1) = 7;  // a pop-up may use the page state for its pick
    });
    int gridOn = 0, gridAfter = 0, stateAfter = 0, rows = 0, rowAfter = -1;
    m_platform->onNextScreen([&](QWidget* w) {
        auto* s = qobject_cast<PrintScreen*>(w);
        QTableWidget* grid = s->markPage()->grid();
        // Row 1 and not the first, so that a table simply standing at its start would not pass for
        // the grid's row.
        grid->setCurrentCell(1, 1);
        gridOn = s->markPage()->currentRecno();
        rows = grid->rowCount();
        press(w, Qt::Key(key));
        whenShownAgain(w, [&, s, grid, w] {
            gridAfter = s->markPage()->currentRecno();
            rowAfter = grid->currentRow();
            stateAfter = session().dta(1).toInt();
            press(w, Qt::Key_Escape);
        });
    });
    Watchdog guard;
    PrintScreen::start(f);
    registerScreen(code, [code] { opened() << code; });
    QVERIFY(!guard.fired());
    QCOMPARE(openedOn, gridOn);
    QCOMPARE(gridAfter, picked);
    QCOMPARE(rowAfter, rows - 1);
    QCOMPARE(stateAfter, 2);
}

// A caption is made of the first and last day of the layout, its periods, the word for a period,
// and the paper. The days are the user's own names, so a blank sixth day leaves "จันทร์-" with
// nothing behind the dash.
void TestPrintScreens::layoutCaptions_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("choice");
    QTest::addColumn<QString>("caption");
    const QString portrait = u" (พิมพ์แนวตั้ง กระดาษ A4 หน้าละ 2 รายการ)"_s;
    const QString landscape = u" (พิมพ์แนวนอน กระดาษ A4 หน้าละ 1 รายการ)"_s;
    // The week: จันทร์ to ศุกร์, the sixth day blank, อาทิตย์ the seventh.
    QTest::newRow("teachers 1") << u"frete1"_s << 0 << 1 << u"จันทร์-ศุกร์ 7 คาบ"_s + portrait;
    QTest::newRow("teachers 4") << u"frete1"_s << 0 << 4 << u"จันทร์-ศุกร์ 10 คาบ"_s + portrait;
    QTest::newRow("teachers 5") << u"frete1"_s << 0 << 5 << u"จันทร์-ศุกร์ 12 คาบ"_s + landscape;
    QTest::newRow("teachers 7, sixth day blank") << u"frete1"_s << 0 << 7 << u"จันทร์- 14 คาบ"_s + landscape;
    QTest::newRow("teachers 8") << u"frete1"_s << 0 << 8 << u"จันทร์-อาทิตย์ 14 คาบ"_s + landscape;
    QTest::newRow("classes 2") << u"frest1"_s << 0 << 2 << u"จันทร์-ศุกร์ 8 คาบ"_s + portrait;
    QTest::newRow("rooms 6") << u"frero1"_s << 0 << 6 << u"จันทร์-ศุกร์ 14 คาบ"_s + landscape;
    QTest::newRow("teachers with summary 1") << u"frete1"_s << 1 << 1 << u"จันทร์-ศุกร์ 8 คาบ"_s + portrait;
    QTest::newRow("teachers with summary 4") << u"frete1"_s << 1 << 4 << u"จันทร์-ศุกร์ 14 คาบ"_s + portrait;
    QTest::newRow("classes with summary 5") << u"frest1"_s << 1 << 5 << u"จันทร์- 14 คาบ"_s + portrait;
}

void TestPrintScreens::layoutCaptions() {
    QFETCH(QString, family);
    QFETCH(int, page);
    QFETCH(int, choice);
    QFETCH(QString, caption);
    // Some names and the word for a period have blanks around them, and the expected captions have
    // none. The text is therefore trimmed before it is put together.
    const QStringList days{u"  จันทร์"_s, u"อังคาร"_s, u"พุธ"_s, u"พฤหัสบดี"_s, u"ศุกร์  "_s, QString(), u"อาทิตย์"_s};
    QVariantMap week{{u"n_period"_s, u" คาบ"_s}};
    for (int d = 1; d <= 7; ++d) week.insert(u"da"_s + QString::number(d), days[d - 1]);
    putOption(m_f->other(), week);
    auto s = open(familyNamed(family));
    s->enterPrintPage(page);
    QCOMPARE(s->layoutGroup()->button(choice)->text(), caption);
}

// Here the values are read from the screen's controls. A setting that a page does not store keeps
// its opening value, such as the kind 1 for classes or the style 1 for rooms, where
// settingsDefaults_data() has 0.
void TestPrintScreens::loadingBlankSettingsOnEveryPage_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("stored");
    // layout, summary kind, emblem, title, lines 1-3, note, note size, half line, count, Pre, style
    QTest::addColumn<QList<int>>("values");
    QTest::newRow("p_te1") << u"frete1"_s << 0 << u"14161515151161  11"_s
                           << QList<int>{1, 1, 4, 16, 15, 15, 15, 1, 16, 1, 1, 0, 1};
    QTest::newRow("p_te11") << u"frete1"_s << 1 << u"124141111111141  12"_s
                            << QList<int>{1, 2, 4, 14, 11, 11, 11, 1, 14, 1, 1, 0, 2};
    QTest::newRow("p_st1") << u"frest1"_s << 0 << u"14161515151161  111"_s
                           << QList<int>{1, 1, 4, 16, 15, 15, 15, 1, 16, 1, 1, 1, 1};
    QTest::newRow("p_st11") << u"frest1"_s << 1 << u"14141111111141  112"_s
                            << QList<int>{1, 1, 4, 14, 11, 11, 11, 1, 14, 1, 1, 1, 2};
    QTest::newRow("p_ro1") << u"frero1"_s << 0 << u"14161515151161  11"_s
                           << QList<int>{1, 1, 4, 16, 15, 15, 15, 1, 16, 1, 1, 1, 1};
}

// The controls are moved away from the defaults before loading. Values that merely happened to
// stand right already would otherwise look like loaded ones.
void TestPrintScreens::loadingBlankSettingsOnEveryPage() {
    QFETCH(QString, family);
    QFETCH(int, page);
    QFETCH(QString, stored);
    QFETCH(QList<int>, values);
    const PrintFamily& f = familyNamed(family);
    auto s = open(f);
    s->enterPrintPage(page);
    // Controls set away from the string's values, the title total box cleared.
    PageValues away = s->values();
    away.layout = 2;
    away.count = 7;
    away.total = 0;
    s->setValues(away);
    s->loadSettings();
    Table address(*session().data, u"address"_s);
    address.first();
    QCOMPARE(address.text(f.pages[page].settingsField), stored);
    const PageValues v = s->values();
    QCOMPARE((QList<int>{v.layout, v.kind, v.emblem, v.title, v.line1, v.line2, v.line3, v.note, v.noteSize, v.half,
                         v.count, v.pre, v.style}),
             values);
    QCOMPARE(v.total, 0);  // the title total box keeps its state (the room page has none)
    QVERIFY(!s->halfBox()->isHidden());
}

void TestPrintScreens::runParameters_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("page");
    QTest::addColumn<QVariantMap>("cells");  // dta cell -> value; a cell missing here is not set
    // The controls: emblem 3, title 13, line fonts 12, 9, 13 (with summary 10, 9, 12), no note,
    // note size 15, no half-page line, title style 2, summary kind 2.
    const QVariantMap plain{{u"2"_s, 3}, {u"3"_s, 13}, {u"4"_s, 12}, {u"5"_s, 9}, {u"6"_s, 13},
                            {u"7"_s, 0}, {u"8"_s, 15}, {u"9"_s, 0},  {u"20"_s, 2}};
    QVariantMap room = plain;
    room.insert(u"20"_s, 1);  // one title line, always
    QVariantMap summary = plain;
    summary.insert(u"4"_s, 10);
    summary.insert(u"6"_s, 12);
    QVariantMap teacher = summary, klass = summary;
    teacher.insert(u"10"_s, 2);
    teacher.insert(u"19"_s, 1);
    // Kind 2 is set on the page, but classes print the cells in any case, so the press passes 1.
    klass.insert(u"10"_s, 1);  // the class page has no summary-kind choice
    klass.insert(u"19"_s, 2);
    // For classes the cells 13 to 16 must be set to 0. The loop in the test skips 11 to 16 unless
    // a row lists them, so listing them here makes them checked.
    for (int cell = 13; cell <= 16; ++cell) klass.insert(QString::number(cell), 0);
    QTest::newRow("teachers") << u"frete1"_s << 0 << plain;
    QTest::newRow("classes") << u"frest1"_s << 0 << plain;
    QTest::newRow("rooms") << u"frero1"_s << 0 << room;
    QTest::newRow("teachers with summary") << u"frete1"_s << 1 << teacher;
    QTest::newRow("classes with summary") << u"frest1"_s << 1 << klass;
}

void TestPrintScreens::runParameters() {
    QFETCH(QString, family);
    QFETCH(int, page);
    QFETCH(QVariantMap, cells);
    auto s = open(familyNamed(family));
    s->markPage()->markAll(true);
    s->enterPrintPage(page);
    PageValues v = s->values();
    // Both choices put two timetables on a page, so that the press makes exactly one.
    v.layout = page == 0 ? 2 : 1;
    v.emblem = 3;
    v.title = 13;
    v.line1 = page == 0 ? 12 : 10;
    v.line2 = 9;
    v.line3 = page == 0 ? 13 : 12;
    v.note = 0;
    v.noteSize = 15;
    v.half = 0;
    v.style = 2;
    v.kind = 2;
    s->setValues(v);
    QCOMPARE(s->press(Destination::Preview), 1);
    const QHash<int, QVariant> dta = m_reports.first().data().dta;
    for (int cell = 2; cell <= 20; ++cell) {
        const QString key = QString::number(cell);
        if (cell >= 11 && cell <= 16 && !cells.contains(key)) continue;  // the summary states of the owners
        // Compares in both directions: a listed cell must be there and one not listed must be
        // absent. The same number is then expected in the report's copy and in the session.
        QVERIFY2(dta.contains(cell) == cells.contains(key), qPrintable(u"dta(%1)"_s.arg(cell)));
        if (cells.contains(key)) {
            QCOMPARE(dta.value(cell).toInt(), cells.value(key).toInt());
            QCOMPARE(session().dta(cell).toInt(), cells.value(key).toInt());
        }
    }
}

// Supplies main(), with an application object for the widgets. The moc file is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestPrintScreens)
#include "test_printscreens.moc"
