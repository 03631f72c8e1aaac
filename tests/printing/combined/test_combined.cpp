// The combined timetables of one day: the pages of a press and where the
// pointer stands after it, the printed cells and row headers, the owner
// table held by another computer, the settings strings, the exports, the
// marks as the press and the export read them, and the layouts' pages.
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

#include "arrangefixture.h"
#include "printing/combined/combined.h"
#include "printing/engine/reportlayout.h"
#include "printing/export/xlsxreader.h"
#include "printing/screens/markpage.h"
#include "printing/screens/onebyone.h"
#include "printing/screens/printscreen.h"
#include "shell/scriptedplatform.h"
#include "store/printrows.h"
#include "store/session.h"
#include "store/table.h"
#include "store/text.h"
#include "support/legible.h"
#include "support/golden.h"
#include "support/smallschool.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;
using namespace ordavia::print;

namespace {

// Builds a stored slot of 41 characters: three parts of 9, one for the kind, then a name of 13.
// Tests with an empty slot use 41 blanks for the same reason.
QString slot(const QString& subject, const QString& first, const QString& second, QChar kind, const QString& name) {
    return pad(subject, 9) + pad(first, 9) + pad(second, 9) + kind + pad(name, 13);
}

// Any code other than the first two gives the rooms' family. The one by one family is not known
// here, so marksReadAtThePress() picks it itself.
const PrintFamily& familyNamed(const QString& code) {
    return code == u"frete3"_s ? frete3() : code == u"frest3"_s ? frest3() : frero3();
}

}  // namespace

// Most tests write the school's data on the other computer, bring a PrintScreen to its print page
// and press. The sink set in init() catches the reports, so a test checks their rows and values
// without a printer. Between presses the screen keeps a pointer into its list of marked owners,
// and position() shows where the next page would start. Exports are read back from files in a
// temporary folder.
class TestCombined : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void ninTeachersOfDayThree();
    void cells_data();
    void cells();
    void ownerTableHeld();
    void noOwnerAtThePointerPrintsNothing_data();
    void noOwnerAtThePointerPrintsNothing();
    void marksReadAtThePress_data();
    void marksReadAtThePress();
    void marksReadAtTheExport();
    void settings_data();
    void settings();
    void spinnerLeftOutOfRange_data();
    void spinnerLeftOutOfRange();
    void noteHidesItsControls();
    void exports_data();
    void exports();
    void exportReusesRows();
    void listClickMovesThePointer();
    void listKeysMoveThePointer_data();
    void listKeysMoveThePointer();
    void pressAtTheEndKeepsTheButtons();
    void everyLayoutRenders();
    void longestTextsReadAt6pt_data();
    void longestTextsReadAt6pt();
    void pageDumps_data();
    void pageDumps();
    void captionsAtEntry();
    void missingLayout();
    void buildAtEntryUnderAWaitingRead();

private:
    // The family's screen with every owner marked, on its print page, the
    // day, period choice and look-up set, no emblem.
    std::unique_ptr<PrintScreen> onPrintPage(const PrintFamily& f, int day = 3, int layout = 2, bool pre = true);
    std::unique_ptr<ArrangeFixture> m_f;
    std::unique_ptr<QTemporaryDir> m_exports;
    // Filled by the report sink, one entry for each report; tests clear it between presses to see
    // the next one alone.
    QList<Report> m_reports;
    ScriptedPlatform* m_platform = nullptr;
};

void TestCombined::initTestCase() { setLayoutsFolder(QStringLiteral(ORDAVIA_SOURCE_LAYOUTS)); }

void TestCombined::init() {
    m_platform = &ScriptedPlatform::install();
    m_f = std::make_unique<ArrangeFixture>();
    m_reports.clear();
    m_exports = std::make_unique<QTemporaryDir>();
    // The settings object is a temporary, so it is gone, and the file written, at the end of this
    // statement.
    QSettings(session().programFolder + u"ordavia.ini"_s, QSettings::IniFormat)
        .setValue(u"paths/export"_s, m_exports->path());
    setReportSink([this](const Report& r, Destination) { m_reports << r; });
}

void TestCombined::cleanup() {
    // The sink holds a pointer to this test object, so it is taken out before the school goes.
    setReportSink({});
    m_f.reset();
}

// The marks come before entering the print page, because the entry lists the marked owners. The
// values are read after it, so whatever is not set here keeps the page's opening value.
std::unique_ptr<PrintScreen> TestCombined::onPrintPage(const PrintFamily& f, int day, int layout, bool pre) {
    auto s = std::make_unique<PrintScreen>(f);
    s->markPage()->markAll(true);
    s->enterPrintPage();
    PageValues v = s->values();
    settingValue(v, kDay) = day;
    v.layout = layout;
    v.emblem = kNoEmblem;
    v.pre = pre ? 1 : 0;
    s->setValues(v);
    return s;
}

void TestCombined::ninTeachersOfDayThree() {
    // Six added teachers, 0601 to 0606, join the school's three and make nine: one page of seven
    // rows and a second with two.
    test::addTeachers(m_f->other(), 6);
    test::putOwner(m_f->other(), Owner::Teacher, u"0401"_s, {{u"presex"_s, u"ครู"_s}});
    const QStringList codes{u"0101"_s, u"0401"_s, u"0502"_s, u"0601"_s, u"0602"_s,
                            u"0603"_s, u"0604"_s, u"0605"_s, u"0606"_s};
    // Each teacher gets a lesson in the first and the last period of day 3. The second has the
    // teacher's index in its subject, so a row filled from the wrong teacher would show.
    for (int i = 0; i < codes.size(); ++i) {
        test::putSlot(m_f->other(), Owner::Teacher, codes[i], u"301"_s,
                      slot(u"ค21101"_s, u"ม.1/2"_s, u"222"_s, u'7', u"ครู"_s));
        test::putSlot(m_f->other(), Owner::Teacher, codes[i], u"314"_s,
                      slot(u"ว%1"_s.arg(i), u"ม.2/1"_s, u"333"_s, u'7', u"ครู"_s));
        // Another day's lesson is not on the page.
        test::putSlot(m_f->other(), Owner::Teacher, codes[i], u"201"_s,
                      slot(u"ส21101"_s, u"ม.1/2"_s, u"222"_s, u'7', u"ครู"_s));
    }
    auto s = onPrintPage(frete3(), 3, 2);
    QCOMPARE(s->owners().size(), 9);
    QCOMPARE(s->press(Destination::Preview), 1);
    QCOMPARE(m_reports.size(), 1);
    QCOMPARE(m_reports[0].layout().name(), u"res8"_s);
    const QVariantMap first = m_reports[0].data().rows.first();
    for (int row = 1; row <= 7; ++row) {
        // The field name is the row and the period, as in a301 for row 3, period 1. A cell is 9 +
        // 16 + 9 characters; the slot's kind and name part are not in a teacher's cell.
        QCOMPARE(first.value(u"a"_s + QString::number(row) + u"01"_s).toString(),
                 pad(u"ค21101"_s, 9) + pad(u"ม.1/2"_s, 16) + pad(u"222"_s, 9));
        // All fourteen periods, whatever the layout prints.
        QCOMPARE(first.value(u"a"_s + QString::number(row) + u"14"_s).toString(),
                 pad(u"ว%1"_s.arg(row - 1), 9) + pad(u"ม.2/1"_s, 16) + pad(u"333"_s, 9));
    }
    // Row 2 is teacher 0401, whose title from the look-up stands before the first name, padded to
    // the header's 16 characters.
    QCOMPARE(first.value(u"cname2"_s).toString(), pad(u"ครูสมศักดิ์"_s, 16));
    Table option(*session().data, u"option"_s);
    option.first();
    // The day's name comes from the week settings and is cut at ten characters.
    QCOMPARE(first.value(u"cday"_s).toString().trimmed(), alltrim(option.text(u"da3"_s)).left(10));
    QCOMPARE(m_reports[0].data().dta.value(10).toInt(), 15);
    // The pointer counts from 0, so 7 is the eighth teacher, the first one not yet printed.
    QCOMPARE(s->position(), 7);
    QCOMPARE(session().dta(1).toInt(), 3);
    m_reports.clear();
    QCOMPARE(s->press(Destination::Preview), 1);
    const QVariantMap second = m_reports[0].data().rows.first();
    // The second page goes on with places 7 and 8 of the list, which are 0605 and 0606.
    QCOMPARE(second.value(u"cname1"_s).toString().trimmed(), u"ครู5"_s);
    QCOMPARE(second.value(u"cname2"_s).toString().trimmed(), u"ครู6"_s);
    // Rows beyond the last teacher must be blank, with nothing left over from the page before.
    for (int row = 3; row <= 7; ++row) {
        QVERIFY(isBlank(second.value(u"cname%1"_s.arg(row)).toString()));
        QVERIFY(isBlank(second.value(u"a"_s + QString::number(row) + u"01"_s).toString()));
    }
    // Nine is one past the last place, and the press after it finds no owner.
    QCOMPARE(s->position(), 9);
    // The buttons stay as the page's entry set them; the press past the end prints nothing.
    QVERIFY(s->previewButton()->isEnabled());
    m_reports.clear();
    QCOMPARE(s->press(Destination::Preview), 0);
    QVERIFY(m_reports.isEmpty());
}

void TestCombined::cells_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("slotText");
    QTest::addColumn<bool>("lookup");
    QTest::addColumn<QString>("cell");
    // The slot has both the teacher's code and a short name. With the look-up on, the printed name
    // comes from the teachers' table with its title; with it off, the slot's own name part is
    // printed.
    const QString lesson = slot(u"ว21101"_s, u"0401"_s, u"222"_s, u'7', u"สมศักดิ์"_s);
    QTest::newRow("class lesson, look-up on")
        << u"frest3"_s << lesson << true << pad(u"ว21101"_s, 9) + pad(u"ครูสมศักดิ์"_s, 16) + pad(u"222"_s, 9);
    QTest::newRow("class lesson, look-up off")
        << u"frest3"_s << lesson << false << pad(u"ว21101"_s, 9) + pad(u"สมศักดิ์"_s, 16) + pad(u"222"_s, 9);
    const QString lock = slot(u"ลูกเสือ"_s, u"ครูพิเศษ"_s, u"สนาม"_s, u'2', u"ครูพิเศษ"_s);
    QTest::newRow("class lock's teacher label")
        << u"frest3"_s << lock << true << pad(u"ลูกเสือ"_s, 9) + pad(u"ครูพิเศษ"_s, 16) + pad(u"สนาม"_s, 9);
    // With the name part blank the middle of the cell stays 16 blanks; the label in the slot's
    // first part does not step in for it.
    QTest::newRow("blank name part") << u"frest3"_s << slot(u"ลูกเสือ"_s, u"ครูพิเศษ"_s, u"สนาม"_s, u'6', {}) << true
                                     << pad(u"ลูกเสือ"_s, 9) + QString(16, u' ') + pad(u"สนาม"_s, 9);
    // 0502's first name has 18 characters: with the title it is cut at 16.
    QTest::newRow("Thai name cut at 16") << u"frest3"_s
                                         << slot(u"ว21101"_s, u"0502"_s, u"222"_s, u'7', u"ประสิทธิ์ศักดิ์ชัย"_s.left(13))
                                         << true
                                         << pad(u"ว21101"_s, 9) + u"ครูประสิทธิ์ศักดิ์ชัย"_s.left(16) + pad(u"222"_s, 9);
    // In a room's slot the middle of the cell is the class label.
    QTest::newRow("room lock's class label") << u"frero3"_s << slot(u"ประชุม"_s, u"ครูเวร"_s, u"กลุ่มA"_s, u'3', u"ครูเวร"_s)
                                             << false << pad(u"ประชุม"_s, 9) + pad(u"ครูเวร"_s, 16) + pad(u"กลุ่มA"_s, 9);
    // For a teacher the middle comes from the slot's second part, so the name part "ก" must not
    // appear.
    QTest::newRow("teacher lock") << u"frete3"_s << slot(u"ประชุม"_s, u"กลุ่มA"_s, u"ห้องประชุม"_s, u'1', u"ก"_s) << true
                                  << pad(u"ประชุม"_s, 9) + pad(u"กลุ่มA"_s, 16) + pad(u"ห้องประชุม"_s, 9);
    // An empty slot of 41 blanks becomes an empty cell of 34, which is 9 + 16 + 9.
    QTest::newRow("free slot") << u"frest3"_s << QString(41, u' ') << true << QString(34, u' ');
}

void TestCombined::cells() {
    QFETCH(QString, family);
    QFETCH(QString, slotText);
    QFETCH(bool, lookup);
    QFETCH(QString, cell);
    // Both teachers get a title, so a looked-up name differs from a bare one and the two cases can
    // be told apart.
    test::putOwner(m_f->other(), Owner::Teacher, u"0401"_s, {{u"presex"_s, u"ครู"_s}});
    test::putOwner(m_f->other(), Owner::Teacher, u"0502"_s, {{u"presex"_s, u"ครู"_s}});
    const PrintFamily& f = familyNamed(family);
    const QString owner = f.owner == Owner::Teacher ? u"0101"_s : f.owner == Owner::Class ? u"1/1"_s : u"111"_s;
    // "205" is day 2, period 5. As the owner is the first row of the page, the lesson is expected
    // in a105: the 1 is the row, not the day.
    test::putSlot(m_f->other(), f.owner, owner, u"205"_s, slotText);
    auto s = onPrintPage(f, 2, 1, lookup);
    QCOMPARE(s->press(Destination::Preview), 1);
    const QVariantMap row = m_reports.first().data().rows.first();
    QCOMPARE(row.value(u"a105"_s).toString(), cell);
    // A teacher's header is the name, with the title only when the look-up is on. Class groups and
    // rooms are headed by their code.
    const QString header = f.owner == Owner::Teacher
                               ? (lookup ? alltrim(m_f->stored(f.owner, owner, u"presex"_s)) : QString()) +
                                     alltrim(m_f->stored(f.owner, owner, u"name"_s))
                               : owner;
    QCOMPARE(row.value(u"cname1"_s).toString().trimmed(), header);
}

void TestCombined::ownerTableHeld() {
    auto s = onPrintPage(frest3());
    WriteTransaction hold(m_f->other());
    // If the other computer had not got its hold, the press would go through and the test would
    // say nothing about waiting.
    QVERIFY(hold.granted());
    // Retry meets the same hold and asks again, Cancel then gives up: two boxes with equal text.
    m_platform->answer(Answer::Retry).answer(Answer::Cancel);
    QCOMPARE(s->press(Destination::Preview), 0);
    QVERIFY(m_reports.isEmpty());
    QCOMPARE(m_platform->messages.size(), 2);
    for (const Message& m : std::as_const(m_platform->messages)) {
        QCOMPARE(m.text, u"ไม่สามารถจัดการเขียนแฟ้มข้อมูลได้ เนื่องจากมีผู้ใช้กำลังใช้แฟ้มข้อมูลนักเรียนอยู่"_s);
        QCOMPARE(m.title, u"เขียนแฟ้มข้อมูลไม่ได้"_s);
        QCOMPARE(m.buttons, Buttons::RetryCancel);
        QCOMPARE(m.icon, Icon::Question);
    }
    // Cancel: the pointer where it was, nothing held by the press.
    QCOMPARE(s->position(), 0);
    QVERIFY(s->previewButton()->isEnabled());
    QVERIFY(!session().data->inWrite());
    // With the hold gone the same screen prints without being entered anew, so the cancelled press
    // has left it usable.
    hold.rollback();
    // Once the other computer is done the press prints.
    QCOMPARE(s->press(Destination::Preview), 1);
}

void TestCombined::noOwnerAtThePointerPrintsNothing_data() {
    QTest::addColumn<QString>("family");
    QTest::newRow("teachers") << u"frete3"_s;
    QTest::newRow("class groups") << u"frest3"_s;
    QTest::newRow("rooms") << u"frero3"_s;
}

void TestCombined::noOwnerAtThePointerPrintsNothing() {
    QFETCH(QString, family);
    const PrintFamily& f = familyNamed(family);
    auto s = onPrintPage(f);
    // The school's owners fit on one page of seven rows, so a single press takes the pointer past
    // the last.
    QCOMPARE(s->press(Destination::Preview), 1);
    QCOMPARE(s->position(), s->owners().size());
    // The buttons are left enabled by a press that reached the end only
    // until the page is redrawn; a press there prints nothing, not a page
    // holding only the title.
    s->previewButton()->setEnabled(true);
    m_reports.clear();
    QCOMPARE(s->press(Destination::Preview), 0);
    QVERIFY(m_reports.isEmpty());
    // None marked: the page offers nothing.
    s->enterMarkPage();
    // The marks are changed on the mark page, and the print page lists the owners again on the way
    // back; only then can it find the list empty.
    s->markPage()->markAll(false);
    s->enterPrintPage();
    QVERIFY(!s->previewButton()->isEnabled());
    QVERIFY(!s->exportButton()->isEnabled());
}

void TestCombined::marksReadAtThePress_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("here");  // the marks changed on this computer, not another
    QTest::newRow("combined teachers") << u"frete3"_s << false;
    QTest::newRow("combined class groups") << u"frest3"_s << false;
    QTest::newRow("one by one teachers") << u"frete1"_s << false;
    QTest::newRow("combined class groups, marked here") << u"frest3"_s << true;
}

// The press must go by the marks as they stand in the table, not by the list made on entering the
// page. Two owners are listed, then the second is unmarked and a third marked, and the first and
// third must be printed.
void TestCombined::marksReadAtThePress() {
    QFETCH(QString, family);
    QFETCH(bool, here);
    const PrintFamily& f = family == u"frete1"_s ? frete1() : familyNamed(family);
    const Owner owner = f.owner;
    const QStringList codes = owner == Owner::Teacher ? QStringList{u"0101"_s, u"0401"_s, u"0502"_s}
                                                      : QStringList{u"1/1"_s, u"ม.1/2"_s, u"ม.2/1"_s};
    // The first two marked when the page is entered.
    auto s = std::make_unique<PrintScreen>(f);
    {
        WriteTransaction w(m_f->other());
        Table t(m_f->other(), ownerTable(owner));
        for (bool more = t.first(); more; more = t.next()) {
            const QString code = alltrim(t.text(ownerKeyField(owner)));
            // Every owner's mark is written, blanks included, so marks from the school's own data
            // can't add to the two.
            t.set(f.markField, code == codes[0] || code == codes[1] ? u"#"_s : u" "_s);
            t.write();
        }
        w.commit();
    }
    s->enterPrintPage();
    QCOMPARE(s->owners().size(), 2);
    PageValues v = s->values();
    v.emblem = kNoEmblem;
    v.count = 5;
    v.layout = 1;
    s->setValues(v);
    // Another computer (or this one) then unmarks the second and marks the third.
    Database& marker = here ? *session().data : m_f->other();
    test::putOwner(marker, owner, codes[1], {{f.markField, u" "_s}});
    // The third owner was not in the list on entry, so its printing shows that marks are added at
    // the press and not only dropped.
    test::putOwner(marker, owner, codes[2], {{f.markField, u"#"_s}});
    s->press(Destination::Preview);
    QStringList printed;
    for (const Report& r : std::as_const(m_reports)) {
        const QVariantMap row = r.data().rows.first();
        if (f.code == u"frete1"_s) {
            // A one by one page has two places, a1 and b1, and the owner's code is the four
            // characters after the first nine. A blank place is an unused half.
            for (const QString& place : {u"a1"_s, u"b1"_s})
                if (!isBlank(row.value(place).toString())) printed << row.value(place).toString().mid(9, 4);
        } else {
            // Unused rows of a combined page have a blank header and are left out.
            for (int k = 1; k <= 7; ++k)
                if (!isBlank(row.value(u"cname%1"_s.arg(k)).toString()))
                    printed << row.value(u"cname%1"_s.arg(k)).toString().trimmed();
        }
    }
    if (owner == Owner::Teacher && f.code != u"frete1"_s) {
        // Row headers are names: map them back to the codes.
        QStringList names;
        // The expected names are built as the header is: title and first name joined, cut to 16
        // characters, then trimmed.
        for (const QString& c : {codes[0], codes[2]})
            names << fit(alltrim(m_f->stored(owner, c, u"presex"_s)) + alltrim(m_f->stored(owner, c, u"name"_s)), 16)
                         .trimmed();
        QCOMPARE(printed, names);
    } else {
        QCOMPARE(printed, (QStringList{codes[0], codes[2]}));
    }
}

void TestCombined::marksReadAtTheExport() {
    auto s = onPrintPage(frest3());
    QCOMPARE(s->owners().size(), 3);
    // The class is unmarked after the page has listed it, so the export has to read the marks
    // afresh.
    test::putOwner(m_f->other(), Owner::Class, u"ม.1/2"_s, {{u"get2"_s, u" "_s}});
    // Ok starts the export; Yes picks five days.
    m_platform->answer(Answer::Ok).answer(Answer::Yes);
    s->exportSheet();
    const QList<QVariantList> sheet = readXlsx(m_exports->filePath(u"S_SUM.xlsx"_s));
    // One row of column names and one for each of the two classes still marked.
    QCOMPARE(sheet.size(), 1 + 2);
    for (const QVariantList& row : sheet.mid(1)) QVERIFY(row.value(1).toString() != u"ม.1/2"_s);
}

// The settings are one string of 16 characters: layout 1, emblem 1, title 2, head 2, look-up 1,
// three lines of 2 each, note 1 and note size 2. So "2416151151515116" reads as 2, 4, 16, 15, 1,
// 15, 15, 15, 1, 16.
void TestCombined::settings_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("stored");  // p_sumte1 / p_sumst1 / p_sumro1 before the load
    // layout, emblem, title, head, pre, lines 1-3, note, note size
    QTest::addColumn<QList<int>>("values");
    const QList<int> defaults{2, 4, 16, 15, 1, 15, 15, 15, 1, 16};
    QTest::newRow("teachers, blank: the default") << u"frete3"_s << QString(16, u' ') << defaults;
    QTest::newRow("class groups, blank: the default") << u"frest3"_s << QString(16, u' ') << defaults;
    QTest::newRow("rooms, blank: the default") << u"frero3"_s << QString(16, u' ') << defaults;
    QTest::newRow("line 2 of 8") << u"frest3"_s << u"631312013 812113"_s
                                 << QList<int>{6, 3, 13, 12, 0, 13, 8, 12, 1, 13};
    // Out of the controls' ranges: the opening values.
    QTest::newRow("out of range") << u"frete3"_s << u"9920161200201720"_s
                                  << QList<int>{2, 4, 16, 15, 1, 15, 15, 15, 1, 16};
    // An all-blank piece: 0 on the class and room pages (a check box off,
    // a spinner then out of range), the opening value on the teachers' page.
    QTest::newRow("class groups, blank check boxes")
        << u"frest3"_s << u"241615 151515 16"_s << QList<int>{2, 4, 16, 15, 0, 15, 15, 15, 0, 16};
    QTest::newRow("teachers, blank check boxes") << u"frete3"_s << u"241615 151515 16"_s << defaults;
}

void TestCombined::settings() {
    QFETCH(QString, family);
    QFETCH(QString, stored);
    QFETCH(QList<int>, values);
    const PrintFamily& f = familyNamed(family);
    const QString field = f.pages[0].settingsField;
    {
        // The string is put in by the other computer, so the load has to fetch it from the shared
        // table.
        WriteTransaction w(m_f->other());
        Table address(m_f->other(), u"address"_s);
        address.first();
        address.set(field, stored);
        address.write();
        w.commit();
    }
    auto s = std::make_unique<PrintScreen>(f);
    s->enterPrintPage();
    s->loadSettings();
    // Loading a blank string also writes the default back to the table, so the next load finds a
    // full string.
    if (isBlank(stored)) {
        Table address(*session().data, u"address"_s);
        address.first();
        QCOMPARE(address.text(field), u"2416151151515116"_s);
    }
    PageValues v = s->values();
    QCOMPARE((QList<int>{v.layout, v.emblem, v.title, settingValue(v, kHeadSize), v.pre, v.line1, v.line2, v.line3,
                         v.note, v.noteSize}),
             values);
    // What loads whole saves back: a size of 8 as a blank and its digit.
    if (QTest::currentDataTag() == QByteArray("line 2 of 8")) {
        m_platform->answer(Answer::Ok);
        s->saveSettings();
        Table address(*session().data, u"address"_s);
        address.first();
        QCOMPARE(address.text(field), stored);
        QCOMPARE(address.text(field).mid(9, 2), u" 8"_s);
    }
}

void TestCombined::spinnerLeftOutOfRange_data() {
    QTest::addColumn<int>("setting");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("left");
    QTest::newRow("title 20") << int(Setting::Title) << u"20"_s << 16;
    QTest::newRow("line 2 of 7") << int(Setting::Line2) << u"7"_s << 15;
    QTest::newRow("line 2 of 8 stands") << int(Setting::Line2) << u"8"_s << 8;
    QTest::newRow("head 16") << int(kHeadSize) << u"16"_s << 15;
}

void TestCombined::spinnerLeftOutOfRange() {
    QFETCH(int, setting);
    QFETCH(QString, typed);
    QFETCH(int, left);
    auto s = std::make_unique<PrintScreen>(frest3());
    s->enterPrintPage();
    QSpinBox* box = s->spinner(Setting(setting));
    QVERIFY(box);
    box->selectAll();
    QTest::keyClicks(box, typed);
    // Return ends the typing; the range rule is judged after it.
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(box->value(), left);
}

void TestCombined::noteHidesItsControls() {
    auto s = std::make_unique<PrintScreen>(frero3());
    s->enterPrintPage();
    auto* under = s->findChild<QLineEdit*>(u"under"_s);
    QVERIFY(under);
    Table option(*session().data, u"option"_s);
    option.first();
    // The note's text starts as the one stored in the week settings, without its trailing blanks.
    QCOMPARE(under->text(), rtrim(option.text(u"startsum"_s)));
    QCheckBox* note = nullptr;
    // The check box is found by its caption, so changing that text on the page makes this test
    // fail at the check below.
    for (auto* c : s->findChildren<QCheckBox*>())
        if (c->text() == u"พิมพ์บันทึกท้ายตารางการใช้ห้องเรียน"_s) note = c;
    QVERIFY(note);
    note->setChecked(false);
    // isHidden() and not isVisible(): the screen is never shown here, so isVisible() would be
    // false for every control.
    QVERIFY(under->isHidden());
    QVERIFY(s->spinner(Setting::NoteSize)->isHidden());
    note->setChecked(true);
    QVERIFY(!under->isHidden());
    QVERIFY(!s->spinner(Setting::NoteSize)->isHidden());
    // Off, the text still goes into the row; dta(7) is 0.
    note->setChecked(false);
    under->setText(u"ข้อความใต้ตาราง"_s);
    // The owners are listed on entry, so after marking them the page has to be left and entered
    // again before the press.
    s->markPage()->markAll(true);
    s->enterMarkPage();
    s->enterPrintPage();
    // The values are read back first, so the note stays switched off and only the emblem changes.
    PageValues v = s->values();
    v.emblem = kNoEmblem;
    s->setValues(v);
    QCOMPARE(s->press(Destination::Preview), 1);
    QCOMPARE(m_reports.first().data().rows.first().value(u"a2"_s).toString().trimmed(), u"ข้อความใต้ตาราง"_s);
    QCOMPARE(m_reports.first().data().dta.value(7).toInt(), 0);
}

void TestCombined::exports_data() {
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("days");
    QTest::addColumn<int>("columns");
    // The columns are a title and a note around the days, each day having two headers and its
    // periods: 2 + 5 x (2 + 8) = 52, 2 + 6 x (2 + 8) = 62 and 2 + 7 x (2 + 14) = 114.
    QTest::newRow("Yes, 8 periods: 5 days") << 2 << int(Answer::Yes) << 5 << 52;
    QTest::newRow("No, 8 periods: 6 days") << 2 << int(Answer::No) << 6 << 62;
    QTest::newRow("Cancel, 14 periods: 7 days") << 6 << int(Answer::Cancel) << 7 << 114;
}

void TestCombined::exports() {
    QFETCH(int, layout);
    QFETCH(int, answer);
    QFETCH(int, days);
    QFETCH(int, columns);
    test::markOnly(m_f->other(), Owner::Teacher, u"get2"_s, {u"0101"_s, u"0401"_s, u"0502"_s});
    test::putOwner(m_f->other(), Owner::Teacher, u"0401"_s, {{u"presex"_s, u"ครู"_s}});
    // "508" is day 5, period 8, the last period of the last day in the smallest export, where a
    // slip in the column order would show.
    test::putSlot(m_f->other(), Owner::Teacher, u"0401"_s, u"508"_s, slot(u"ค21101"_s, u"ม.1/2"_s, u"222"_s, u'7', {}));
    auto s = std::make_unique<PrintScreen>(frete3());
    s->enterPrintPage();
    PageValues v = s->values();
    v.layout = layout;
    v.pre = 0;  // the export heads with the title all the same
    v.emblem = kNoEmblem;
    s->setValues(v);
    // This press moves the pointer past the three teachers; an export that started at the pointer
    // would then come out empty.
    s->press(Destination::Preview);  // the export starts from the first all the same
    // The first answer starts the export and the second picks the number of days; the third box is
    // the closing message with the file's name.
    m_platform->answer(Answer::Ok).answer(Answer(answer));
    s->exportSheet();
    QCOMPARE(m_platform->messages.size(), 3);
    const Message& dayQuestion = m_platform->messages[1];
    QCOMPARE(dayQuestion.text, u"เลือก Yes=5 วัน / No=6 วัน / Cancel=7 วัน"_s);
    QCOMPARE(dayQuestion.title, u"เลือกจำนวนวัน เพื่อ Export"_s);
    QCOMPARE(dayQuestion.buttons, Buttons::YesNoCancel);
    QCOMPARE(m_platform->messages[0].title, u"Export ตารางสอนครูรวม ไป Excel (ต้องปิดโปรแกรม Excel ก่อน)"_s);
    QVERIFY(m_platform->messages[2].text.startsWith(u"การ Export ตารางสอนครูรวมไป Excel ไฟล์ "_s));
    const QList<QVariantList> sheet = readXlsx(m_exports->filePath(u"T_SUM.xlsx"_s));
    QCOMPARE(sheet.size(), 4);
    QCOMPARE(sheet.first().size(), columns);
    QCOMPARE(sheet.first().first().toString(), u"top_1"_s);
    QCOMPARE(sheet.first().last().toString(), u"bottom_1"_s);
    // The periods of a day worked back from the width: (52 - 2) / 5 - 2 = 8.
    const int perDay = (columns - 2) / days - 2;
    const QVariantList second = sheet[2];  // 0401
    Table option(*session().data, u"option"_s);
    option.first();
    for (int day = 1; day <= days; ++day) {
        // Column 0 is the title, then each day takes its two headers and its periods. With 8
        // periods day 1 starts at 1 and day 2 at 11.
        const int at = 1 + (day - 1) * (2 + perDay);
        QCOMPARE(second.value(at).toString().trimmed(), u"ครูสมศักดิ์"_s);
        QCOMPARE(second.value(at + 1).toString().trimmed(),
                 option.text(u"da"_s + QString::number(day)).left(10).trimmed());
    }
    // With 8 periods day 5 starts at column 41; two headers and seven periods further on, column
    // 50 is period 8, just before the note in column 51.
    if (days >= 5) QVERIFY(second.value(1 + 4 * (2 + perDay) + 2 + 7).toString().startsWith(u"ค21101"_s));
    // The pointer back on the first, the buttons on.
    QCOMPARE(s->position(), 0);
    QVERIFY(s->previewButton()->isEnabled());
    // The export goes through several days, yet dta(1) reads 3 after it and not the last day
    // exported.
    QCOMPARE(session().dta(1).toInt(), 3);
}

void TestCombined::exportReusesRows() {
    test::addTeachers(m_f->other(), 7);
    auto s = onPrintPage(frete3());
    // The school's three teachers and the seven added ones.
    QCOMPARE(s->owners().size(), 10);
    m_platform->answer(Answer::Ok).answer(Answer::Yes);
    s->exportSheet();
    QCOMPARE(readXlsx(m_exports->filePath(u"T_SUM.xlsx"_s)).size(), 11);
    // The marks change without the page being entered again; the second export has to pick them up
    // itself, and to shrink from ten rows to three.
    test::markOnly(m_f->other(), Owner::Teacher, u"get2"_s, {u"0101"_s, u"0603"_s, u"0607"_s});
    m_platform->answer(Answer::Ok).answer(Answer::Yes);
    s->exportSheet();
    const QList<QVariantList> sheet = readXlsx(m_exports->filePath(u"T_SUM.xlsx"_s));
    QCOMPARE(sheet.size(), 4);
    QCOMPARE(sheet[3].value(1).toString().trimmed(), u"ครู7"_s);
    // The work rows: the first three reused, the others free and not written.
    Table ri(*session().local, u"ri_zivir1"_s);
    QStringList taken;
    // A work row with "*" in `del` is free. Seven rows of the first export must be free now, or
    // old teachers would get into the file.
    for (bool more = ri.first(); more; more = ri.next())
        if (ri.text(u"del"_s) != u"*"_s) taken << ri.text(u"cname1"_s).trimmed();
    QCOMPARE(taken, (QStringList{alltrim(m_f->stored(Owner::Teacher, u"0101"_s, u"name"_s)), u"ครู3"_s, u"ครู7"_s}));
}

void TestCombined::listClickMovesThePointer() {
    auto s = onPrintPage(frero3());
    QVERIFY(s->owners().size() >= 3);
    QTableWidget* list = s->list();
    // The code is taken from the list before the press; a room's header is its code, so the two
    // can be compared directly.
    const QString third = list->item(2, 1)->text();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2, 1)).center());
    // The signal is also sent by hand, so the test does not hang on how the unshown list takes the
    // mouse click. Handling row 2 twice leaves the pointer on 2 all the same.
    emit list->cellClicked(2, 1);
    QCOMPARE(s->position(), 2);
    QCOMPARE(list->currentRow(), 2);
    QCOMPARE(s->press(Destination::Preview), 1);
    // The page starts at the clicked room, not at the first of the list.
    QCOMPARE(m_reports.first().data().rows.first().value(u"cname1"_s).toString().trimmed(), third);
}

void TestCombined::listKeysMoveThePointer_data() {
    QTest::addColumn<QList<int>>("keys");  // pressed in the list, in turn
    QTest::addColumn<int>("row");          // where the pointer and the highlight stand then
    const int down = Qt::Key_Down, up = Qt::Key_Up;
    QTest::newRow("Down seven times") << QList<int>(7, down) << 7;
    QTest::newRow("Down three, Up one") << QList<int>{down, down, down, up} << 2;
    // How far PgDn goes depends on the height of the list, so the test takes the row reached and
    // only asks that it moved.
    QTest::newRow("PgDn") << QList<int>{int(Qt::Key_PageDown)} << -1;  // a page's worth down
    QTest::newRow("Down four, PgUp") << QList<int>{down, down, down, down, int(Qt::Key_PageUp)} << 0;
    // Eleven teachers, counted from 0, so the last row is 10.
    QTest::newRow("End") << QList<int>{int(Qt::Key_End)} << 10;
    QTest::newRow("Down five, Home") << QList<int>{down, down, down, down, down, int(Qt::Key_Home)} << 0;
}

// Eleven marked teachers: a key in the list moves the pointer with the
// highlight, the press starts there and leaves the two on the next owner,
// and the mark page, entered again, stands on that owner.
void TestCombined::listKeysMoveThePointer() {
    QFETCH(QList<int>, keys);
    QFETCH(int, row);
    test::addTeachers(m_f->other(), 8);
    auto s = onPrintPage(frete3());
    // The list must be laid out for the page keys, whose step comes from its visible height.
    s->show();
    auto stored = [&](int at, const QString& field) {  // of the teacher of list row `at`
        Table teach(*session().data, u"teach"_s);
        // The list of owners holds record numbers of the teachers' table, so the row can be gone
        // to directly.
        teach.go(s->owners()[at]);
        return alltrim(teach.text(field));
    };
    QTableWidget* list = s->list();
    QCOMPARE(list->rowCount(), 11);
    list->setFocus();
    for (int k : keys) QTest::keyClick(list, Qt::Key(k));
    if (row < 0) QVERIFY((row = list->currentRow()) > 0);
    QCOMPARE(list->currentRow(), row);
    // The highlight and the pointer are checked apart: the keys move the first by Qt's own doing,
    // the second only if the screen follows.
    QCOMPARE(s->position(), row);
    QCOMPARE(list->item(row, 1)->text(), stored(row, u"no_teach"_s));
    const QString name = stored(row, u"name"_s).left(8);  // the header cuts a long name
    QCOMPARE(s->press(Destination::Preview), 1);
    // The page's first row is the teacher the pointer stood on.
    const QString printed = m_reports.first().data().rows.first().value(u"cname1"_s).toString();
    QVERIFY2(printed.contains(name), qPrintable(printed + u" / "_s + name));
    const qsizetype next = s->position();
    // From row 2 the page takes rows 2 to 8 and both move to 9. From row 7 it takes the last four
    // and the pointer is 11, for which the list has no row to highlight.
    if (next < list->rowCount()) QCOMPARE(list->currentRow(), int(next));
    // With the pointer past the end the mark page is expected on the last teacher, so the row is
    // held to the last one.
    const QString owner = list->item(int(std::min<qsizetype>(next, list->rowCount() - 1)), 1)->text();
    s->enterMarkPage();
    QTableWidget* grid = s->markPage()->grid();
    QCOMPARE(grid->item(grid->currentRow(), 1)->text(), owner);
}

// A press that reaches the end leaves preview, print and Excel as the page's
// entry set them: the export is there at once and covers every marked
// teacher; a press past the end prints nothing.
void TestCombined::pressAtTheEndKeepsTheButtons() {
    auto s = onPrintPage(frete3());
    QVERIFY(s->press(Destination::Preview) > 0);
    // The one press has printed all the marked teachers, so what follows is judged with the
    // pointer past the end.
    QCOMPARE(s->position(), s->owners().size());
    QVERIFY(s->previewButton()->isEnabled());
    QVERIFY(s->printButton()->isEnabled());
    QVERIFY(s->exportButton()->isEnabled());
    m_reports.clear();
    QCOMPARE(s->press(Destination::Preview), 0);
    QVERIFY(m_reports.isEmpty());
    // The list taking the focus from the user sets them anew.
    QFocusEvent tab(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(s->list(), &tab);
    QVERIFY(!s->previewButton()->isEnabled());
    QVERIFY(!s->exportButton()->isEnabled());
}

namespace {

// A combined page's row: its title, day and note, seven owners named by
// `owner` and every cell of theirs holding `cell`.
Record combinedRow(const QString& title, const QString& day, const QString& note,
                   const std::function<QString(int)>& owner, const QString& cell) {
    Record row(&tableDef(u"prtable1"_s));
    // Every field is given its blank first, so those not set below print as blanks and not as null
    // values.
    for (const Field& f : row.def()->fields) row.set(f.name, f.blank());
    row.set(u"a1"_s, title);
    row.set(u"cday"_s, day);
    row.set(u"a2"_s, note);
    for (int r = 1; r <= 7; ++r) {
        row.set(u"cname%1"_s.arg(r), owner(r));
        // The row takes the day's place in the code, as on the printed page: row 1, period 5 is
        // a105.
        for (int p = 1; p <= 14; ++p) row.set(u"a"_s + dayPeriodCode(r, p), cell);
    }
    return row;
}

}  // namespace

void TestCombined::everyLayoutRenders() {
    const Record row = combinedRow(u"ตารางเรียนนักเรียน ภาคเรียนที่ 1/2569 โรงเรียนทดสอบ"_s, u"พุธ"_s, u"ข้อความใต้ตาราง"_s,
                                   [](int r) { return u"ม.%1/1"_s.arg(r); },
                                   pad(u"ว21101"_s, 9) + pad(u"ครูสมศักดิ์"_s, 16) + pad(u"222"_s, 9));
    Table option(*session().data, u"option"_s);
    option.first();
    for (const LayoutChoice& l : combinedLayouts()) {
        const ReportLayout layout = ReportLayout::load(l.report);
        // Layouts with 12 periods or more lie on their side, the others stand upright.
        QCOMPARE(layout.paperMm().width() > layout.paperMm().height(), l.periods >= 12);
        const Report r(layout, ReportData{{reportRow(row)},
                                          {{2, 5}, {3, 16}, {4, 15}, {5, 15}, {6, 15}, {7, 1}, {8, 16}, {10, 15}},
                                          reportRow(option.row()),
                                          {}});
        QCOMPARE(r.pageCount(), 1);
        const QString dump = r.dump();
        // Every cell holds this subject, so the count is the number of cells printed: 7 x 8 = 56
        // with 8 periods. A dropped cell or a period too many changes it.
        QCOMPARE(int(dump.count(u"ว21101"_s)), 7 * l.periods);
        // The seventh row's header shows that the page goes down to its last owner.
        QVERIFY2(dump.contains(u"ม.7/1"_s), qPrintable(l.report));
        QVERIFY(dump.contains(u"พุธ"_s));
        QVERIFY(dump.contains(u"ข้อความใต้ตาราง"_s));
    }
}

void TestCombined::longestTextsReadAt6pt_data() {
    QTest::addColumn<QString>("report");
    for (const LayoutChoice& l : combinedLayouts()) QTest::newRow(qPrintable(l.report)) << l.report;
}

// Seven owners of a day with every cell filled to its width, in the largest
// sizes the page offers: each text still prints at 6 pt or more and touches
// no other.
void TestCombined::longestTextsReadAt6pt() {
    QFETCH(QString, report);
    // The owner's name fills all 16 characters of the header and the cells are the widest the test
    // support offers, so no real page should ask for more room.
    const Record row = combinedRow(u"ตารางเรียนนักเรียน ภาคเรียนที่ 1/2569 โรงเรียนทดสอบวิทยาคม"_s, u"พฤหัสบดี"_s,
                                   u"หมายเหตุ ตารางนี้ใช้ตั้งแต่สัปดาห์ที่ 1 ของภาคเรียน"_s,
                                   [](int) { return u"ครูประสิทธิ์ศักด"_s; }, test::widestCell());
    Table option(*session().data, u"option"_s);
    option.first();
    // The sizes passed are 16 where the rendering test above uses 15, so the texts have the least
    // room to spare.
    const Report r(ReportLayout::load(report),
                   ReportData{{reportRow(row)},
                              {{2, 5}, {3, 16}, {4, 16}, {5, 16}, {6, 16}, {7, 1}, {8, 16}, {10, 16}},
                              reportRow(option.row()),
                              {}});
    // This goes further than a count of cells: it fails when a text shrinks below 6 pt or runs
    // into another.
    ORDAVIA_CHECK_LEGIBLE_AT_6PT(r);
}

void TestCombined::pageDumps_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("layout");
    QTest::addColumn<QString>("golden");
    // One dump for each family, each with another layout: 2 has 8 periods, 6 has 14 and 1 has 7.
    QTest::newRow("teachers, 8 periods") << u"frete3"_s << 2 << u"frete3_res8.txt"_s;
    QTest::newRow("class groups, 14 periods") << u"frest3"_s << 6 << u"frest3_res14.txt"_s;
    QTest::newRow("rooms, 7 periods") << u"frero3"_s << 1 << u"frero3_res7.txt"_s;
}

void TestCombined::pageDumps() {
    QFETCH(QString, family);
    QFETCH(int, layout);
    QFETCH(QString, golden);
    // The whole school week is placed, so the dump has ordinary lessons in it; the title given to
    // 0502 below brings the look-up into the picture.
    test::placeSchoolWeek(m_f->other());
    test::putOwner(m_f->other(), Owner::Teacher, u"0502"_s, {{u"presex"_s, u"ครู"_s}});
    auto s = onPrintPage(familyNamed(family), 1, layout, true);
    QCOMPARE(s->press(Destination::Preview), 1);
    ORDAVIA_CHECK_LEGIBLE_AT_6PT(m_reports.first());
    ORDAVIA_COMPARE_GOLDEN(m_reports.first().dump(), QStringLiteral(ORDAVIA_GOLDEN_DIR), golden);
}

// The day and period captions come from the week settings at each entry
// that prepares the page, another computer's change included.
void TestCombined::captionsAtEntry() {
    // The screen is made before the other computer's change, so captions read at construction
    // would show the old words.
    auto s = std::make_unique<PrintScreen>(frete3());
    {
        WriteTransaction w(m_f->other());
        Table option(m_f->other(), u"option"_s);
        option.first();
        // The leading blanks are part of the test: the day's button must show the name without
        // them.
        option.set(u"da3"_s, u"  วันพุธ"_s);
        option.set(u"n_period"_s, u" ชั่วโมง"_s);
        option.write();
        w.commit();
    }
    s->enterPrintPage();
    // The button's text is the layout's number of periods followed by the word from the settings.
    QCOMPARE(s->layoutGroup()->button(4)->text(), u"10 ชั่วโมง"_s);
    auto* day3 = s->findChild<QRadioButton*>(u"choice1_3"_s);
    QVERIFY(day3);
    QCOMPARE(day3->text(), u"วันพุธ"_s);
}

// A layout file that is not there: the program's 1923 message, nothing
// printed, nothing left held, the pointer where it was.
void TestCombined::missingLayout() {
    auto s = onPrintPage(frest3());
    QTemporaryDir empty;
    setLayoutsFolder(empty.path());
    // The button is clicked, as a user would, so that the message box belongs to the path tested.
    s->previewButton()->click();
    // The folder is set back before any check. A failing check leaves the function at once, and
    // initTestCase() sets the folder only once, so later tests would find no layouts.
    setLayoutsFolder(QStringLiteral(ORDAVIA_SOURCE_LAYOUTS));
    QVERIFY(m_reports.isEmpty());
    QCOMPARE(m_platform->messages.size(), 1);
    QVERIFY2(m_platform->messages.first().text.startsWith(u"1923"_s), qPrintable(m_platform->lastText()));
    QCOMPARE(s->position(), 0);
    // The failed press must have given up its transaction, or the other computers would be kept
    // waiting.
    QVERIFY(!session().data->inWrite());
}

// A family's build when its page prepares itself: once per preparing entry,
// after the marked owners are listed, under a read that holds the owner
// table (another computer's write waits), with the wait text shown.
void TestCombined::buildAtEntryUnderAWaitingRead() {
    // A copy of the family, so that replacing its build step does not touch the one the other
    // tests use.
    PrintFamily f = frest3();
    int builds = 0;
    bool othersHeld = false;
    qsizetype listed = -1;
    PrintScreen* screen = nullptr;
    f.pages[0].prepare = [&] {
        ++builds;
        // TryOnce and not a waiting mode: the hold belongs to this same thread, so waiting for it
        // here would never end.
        WriteTransaction other(m_f->other(), WriteTransaction::Mode::TryOnce);
        othersHeld = !other.granted();
        // The owners must be listed before the build runs. A build during the screen's
        // construction, before the pointer is set, would be recorded as -1.
        listed = screen ? screen->owners().size() : -1;
    };
    auto s = std::make_unique<PrintScreen>(f);
    screen = s.get();
    s->markPage()->markAll(true);
    // Wait windows from making the screen and marking are cleared, so the count below is that of
    // the entry alone.
    m_platform->waitWindows.clear();
    s->enterPrintPage();
    s->enterPrintPage();  // the page is prepared: only redrawn
    QCOMPARE(builds, 1);
    QVERIFY(othersHeld);
    QCOMPARE(listed, 3);
    QCOMPARE(m_platform->waitWindows.size(), 1);
    // Going back to the mark page ends the prepared state, so the next entry builds again.
    s->enterMarkPage();
    s->enterPrintPage();
    QCOMPARE(builds, 2);
}

QTEST_MAIN(TestCombined)
#include "test_combined.moc"
