// The week settings screen driven through the dispatcher: the checks with
// their messages and suggestions, the store into both records, show mode,
// the usual values, the sheet of F6 and the export read back.
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "../admin/screendriver.h"
#include "../menu/menufixture.h"
#include "masters/masterstargets.h"
#include "masters/weeksettingsscreen.h"
#include "masters/weeksheet.h"
#include "printing/engine/reportlayout.h"
#include "printing/engine/reportoutput.h"
#include "printing/export/xlsxreader.h"
#include "printing/screens/printrun.h"
#include "shell/dispatcher.h"
#include "shell/hooks.h"
#include "shell/menutargets.h"
#include "store/session.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;

namespace {

QString pad(const QString& text, int width) { return (text + QString(width, u' ')).left(width); }

// The stored week the cases start from.
void seedWeek(const ProgramFolder& folder) {
    // The times are chosen to differ in kind: columns 1 and 3 are in use, column 2 has a zero time
    // and column 4 has a name but no time. The names differ from the usual values, so F7 and F8
    // give different results in the tests below.
    folder.setRow(u"option"_s, 1,
                  {{u"term"_s, u"1"_s},
                   {u"education"_s, u"2566"_s},
                   {u"n_period"_s, u"คาบ"_s},
                   {u"privp0"_s, u"คาบที่"_s},
                   {u"privp1"_s, u"1"_s},
                   {u"privp2"_s, u"2"_s},
                   {u"privp3"_s, u"3"_s},
                   {u"privp4"_s, u"พักเที่ยง"_s},
                   {u"n_time"_s, u"เวลา"_s},
                   {u"p1"_s, u"08.30-09.20"_s},
                   {u"p2"_s, u"00.00-00.00"_s},
                   {u"p3"_s, u"09.20-10.10"_s},
                   {u"da1"_s, u"วันจันทร์"_s}});
    // Term and year are kept in both records and start out equal, so a store that reaches only one
    // of them can be seen.
    folder.setRow(u"open_kv"_s, 1, {{u"term"_s, u"1"_s}, {u"education"_s, u"2566"_s}});
}

// Gives the field of record 1 as it is stored, trailing blanks included; callers trim where the
// width does not matter.
QString stored(const ProgramFolder& folder, const QString& table, const QString& field) {
    return folder.value(table, 1, field).toString();
}

// "table.field" to the stored text without its trailing blanks.
QMap<QString, QString> storedFields(const ProgramFolder& folder, const QStringList& names) {
    // Blanks are taken off the end only, so a leading one, as in the row heading, still counts. A
    // text of nothing but blanks is left whole, which keeps a blank field distinct from an empty
    // one.
    QMap<QString, QString> out;
    for (const QString& n : names) {
        const QStringList parts = n.split(u'.');
        QString v = stored(folder, parts[0], parts[1]);
        while (v.endsWith(u' ') && v.trimmed().size()) v.chop(1);
        out.insert(n, v);
    }
    return out;
}

// A signed-in server with the seeded week and this library's screens.
struct WeekFixture : MenuFixture {
    // The base class has already made the program folder when this body runs. The week must be
    // seeded and the targets registered before a test calls wmenu(), which opens the screen by its
    // number.
    WeekFixture() {
        seedWeek(folder);
        ordavia::registerMasterTargets();
    }
};

}  // namespace

class TestWeekSettingsScreen : public QObject {
    Q_OBJECT

private slots:
    // previewStep() is one setting shared by all screens of this class, and several tests replace
    // it with a lambda that refers to their own locals. The step found here is kept for cleanup()
    // to put back.
    void init() {
        setLayoutsFolder(QStringLiteral(ORDAVIA_SOURCE_LAYOUTS));
        m_preview = masters::WeekSettingsScreen::previewStep();
    }
    // Runs after every test, also one that a failed comparison has left early, so no replaced
    // preview step reaches the next test.
    void cleanup() {
        masters::WeekSettingsScreen::previewStep() = m_preview;
        setLayoutsFolder({});
    }
    void checks_data();
    void checks();
    void storeWritesBothRecords();
    void showModeNeverStores();
    void usualValuesKeepTermYearTimes();
    void printStoresAndSheetLeavesOffUnused();
    void exportReadBack();
    void paperSizeAndHelp_data();
    void paperSizeAndHelp();
    void previewKeySendsTheSheetAsPrintoutsDo();

private:
    masters::WeekSettingsScreen::PreviewStep m_preview;
};

void TestWeekSettingsScreen::checks_data() {
    QTest::addColumn<QString>("field");  // the box typed wrong
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("failing");    // the box that gets the suggestion and the focus
    QTest::addColumn<QString>("suggested");  // what it holds afterwards
    QTest::addColumn<int>("key");            // F12 saves, F6 prints: both run the checks
    const QString term = u"ชื่อภาคเรียนที่ ไม่ถูกต้อง"_s;
    QTest::newRow("term 3") << u"term"_s << u"3"_s << term << u"ข้อมูลไม่ถูกต้อง"_s << u"term"_s << u"1"_s
                            << int(Qt::Key_F12);
    QTest::newRow("term blank") << u"term"_s << u""_s << term << u"ข้อมูลไม่ถูกต้อง"_s << u"term"_s << u"1"_s
                                << int(Qt::Key_F12);
    QTest::newRow("term 3 by F6") << u"term"_s << u"3"_s << term << u"ข้อมูลไม่ถูกต้อง"_s << u"term"_s << u"1"_s
                                  << int(Qt::Key_F6);
    // Ten blanks and an 11th character: the period word counts as blank.
    QTest::newRow("period word blank in 10")
        << u"n_period"_s << u"          ก"_s << u"ช่วงเวลาแต่ละช่วงเรียกว่า ห้ามเป็นว่างคาบที่หรือชั่วโมงที่ ห้ามเป็นว่าง"_s
        << u"ช่วงเวลาแต่ละช่วงห้ามเป็นว่าง"_s << u"n_period"_s << u"ชั่วโมง   "_s << int(Qt::Key_F12);
    QTest::newRow("row heading blank") << u"privp0"_s << u"   "_s
                                       << u"ชื่อคาบที่หรือชั่วโมงที่ ห้ามเป็นว่าง(ข้อความหัวตารางเดี่ยวด้านบนสุดซ้ายสุด)"_s << u"คำแนะนำ"_s
                                       << u"privp0"_s << u"ชั่วโมงที่ "_s << int(Qt::Key_F12);
    QTest::newRow("row heading blank by F6")
        << u"privp0"_s << u""_s << u"ชื่อคาบที่หรือชั่วโมงที่ ห้ามเป็นว่าง(ข้อความหัวตารางเดี่ยวด้านบนสุดซ้ายสุด)"_s << u"คำแนะนำ"_s
        << u"privp0"_s << u"ชั่วโมงที่ "_s << int(Qt::Key_F6);
    // Term wrong and the row heading blank: the term's message only.
    QTest::newRow("term first") << u"privp0+term"_s << u""_s << term << u"ข้อมูลไม่ถูกต้อง"_s << u"term"_s << u"1"_s
                                << int(Qt::Key_F12);
}

// Drives one wrong entry through the screen. The state after the refusal is copied into locals and
// compared after wmenu() has returned, because a failed QCOMPARE inside the lambda would leave
// only the lambda and not the test.
void TestWeekSettingsScreen::checks() {
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, title);
    QFETCH(QString, failing);
    QFETCH(QString, suggested);
    QFETCH(int, key);
    WeekFixture f;
    QVERIFY(f.showWindow());
    int previews = 0;
    // Stands in for the real preview and counts. The count must stay 0, since a refused F6 may not
    // get as far as the sheet.
    masters::WeekSettingsScreen::previewStep() = [&previews](QWidget*) { ++previews; };

    QList<Message> afterFirst;
    QString boxAfter, focused, termBetween, yearBetween, headingBetween;
    bool openAfterFirst = false, closedAfterSecond = false;
    // The lambda has to be registered before wmenu() opens the screen. It must also see to it that
    // the screen is closed, or wmenu() would not return.
    f.platform->onNextScreen([&](QWidget* w) {
        // A valid change beside the wrong one: if the refused action stored anything, the year
        // would show it.
        typeInto(w, u"education"_s, u"2599"_s);
        // "privp0+term" is no box name but the mark for the case with two wrong boxes, which needs
        // two entries.
        if (field == u"privp0+term"_s) {
            typeInto(w, u"privp0"_s, QString());
            typeInto(w, u"term"_s, u"x"_s);
        } else {
            typeInto(w, field, typed);
        }
        press(w, Qt::Key(key));
        // Copied now, because the second F12 could add further messages to the same list.
        afterFirst = f.platform->messages;
        openAfterFirst = w->isVisible();
        boxAfter = boxOf(w, failing)->text();
        if (QWidget* fw = QApplication::focusWidget()) focused = fw->objectName();
        // The terms of both records are joined into one text, so "11" below means that each still
        // holds "1". The year is treated the same way.
        termBetween = stored(f.folder, u"option"_s, u"term"_s) + stored(f.folder, u"open_kv"_s, u"term"_s);
        yearBetween = stored(f.folder, u"option"_s, u"education"_s) + stored(f.folder, u"open_kv"_s, u"education"_s);
        headingBetween = stored(f.folder, u"option"_s, u"privp0"_s);
        // With F6 the suggestion would pass and a second press would print, so this case ends
        // after the refusal.
        if (key == Qt::Key_F6) {
            press(w, Qt::Key_Escape);
            return;
        }
        // The term's check came first and the empty heading was never reported. Without filling it
        // here, the second F12 would be refused because of the heading.
        if (field == u"privp0+term"_s) boxOf(w, u"privp0"_s)->setText(u"คาบที่"_s);
        // The user reviews the suggestion and confirms again.
        press(w, Qt::Key_F12);
        closedAfterSecond = !w->isVisible();
        // If the store did not close the screen, it is closed here so that the test can go on and
        // report the failure.
        if (!closedAfterSecond) w->close();
    });
    // Number 106 opens the screen for editing. The show mode cases use 502 and 601.
    wmenu(106);

    QCOMPARE(afterFirst.size(), 1);
    QCOMPARE(afterFirst[0].text, message);
    QCOMPARE(afterFirst[0].title, title);
    QCOMPARE(f.platform->messages[0].icon, Icon::Stop);
    QVERIFY(openAfterFirst);
    // The box takes the suggestion, padded with blanks to its width.
    QCOMPARE(boxAfter.left(suggested.size()), suggested);
    QVERIFY(boxAfter.mid(suggested.size()).trimmed().isEmpty());
    QCOMPARE(focused, failing);
    // Nothing stored by the failed check.
    QCOMPARE(termBetween, u"11"_s);
    QCOMPARE(yearBetween, u"25662566"_s);
    QCOMPARE(headingBetween.trimmed(), u"คาบที่"_s);
    QCOMPARE(previews, 0);
    if (key == Qt::Key_F6) return;
    // The second F12 stores the suggestion.
    QVERIFY(closedAfterSecond);
    // Still one message in all: the second F12 passes without another.
    QCOMPARE(f.platform->messages.size(), 1);
    if (failing == u"term"_s) QCOMPARE(stored(f.folder, u"option"_s, u"term"_s), u"1"_s);
    // The suggestions fill their fields exactly, ten characters for the period word and 11 for the
    // row heading, so the stored text can be compared without trimming.
    if (failing != u"term"_s)
        QCOMPARE(stored(f.folder, u"option"_s, failing), suggested.left(failing == u"n_period"_s ? 10 : 11));
    // The year typed before the refusal was kept in its box and is stored along with the corrected
    // entry.
    QCOMPARE(stored(f.folder, u"open_kv"_s, u"education"_s), u"2599"_s);
}

// One F12 in edit mode has to store, close the screen and give no message. The entries cover the
// cases where the stored text differs from the typed one.
void TestWeekSettingsScreen::storeWritesBothRecords() {
    WeekFixture f;
    QVERIFY(f.showWindow());
    QString title;
    bool saveEnabled = false, closed = false;
    f.platform->onNextScreen([&](QWidget* w) {
        title = w->windowTitle();
        saveEnabled = w->findChild<QPushButton*>(u"save"_s)->isEnabled();
        typeInto(w, u"term"_s, u"2"_s);
        typeInto(w, u"education"_s, u"2568"_s);
        typeInto(w, u"privp5"_s, u" 5"_s);
        typeInto(w, u"privp0"_s, u" ชั่วโมงที่"_s);
        // Only the digits are typed; the box puts the marks in itself, so "10101100" becomes
        // "10.10-11.00".
        typeInto(w, u"p4"_s, u"10101100"_s);
        typeInto(w, u"n_period"_s, u"ชั่วโมงเรียน"_s);  // 12 characters: the box keeps 11, the field 10
        press(w, Qt::Key_F12);
        closed = !w->isVisible();
        if (!closed) w->close();
    });
    wmenu(106);

    QCOMPARE(title, u"กำหนดภาคเรียน/ปีการศึกษา/เวลา/คาบ"_s);
    QVERIFY(saveEnabled);
    QVERIFY(closed);
    QVERIFY(f.platform->messages.isEmpty());
    // " 5" loses its blank, the row heading keeps its leading one; what was
    // not touched keeps its value.
    const QMap<QString, QString> expected{{u"option.term"_s, u"2"_s},         {u"option.education"_s, u"2568"_s},
                                          {u"open_kv.term"_s, u"2"_s},        {u"open_kv.education"_s, u"2568"_s},
                                          {u"option.privp5"_s, u"5"_s},       {u"option.privp0"_s, u" ชั่วโมงที่"_s},
                                          {u"option.p4"_s, u"10.10-11.00"_s}, {u"option.n_period"_s, u"ชั่วโมงเรี"_s},
                                          {u"option.p1"_s, u"08.30-09.20"_s}, {u"option.privp4"_s, u"พักเที่ยง"_s}};
    // The expected keys double as the list of fields to read, so adding a field to the map is
    // enough to have it checked.
    QCOMPARE(storedFields(f.folder, expected.keys()), expected);
}

void TestWeekSettingsScreen::showModeNeverStores() {
    WeekFixture f;
    QVERIFY(f.showWindow());
    QString dump;
    // The sheet is built while the preview step runs, at the moment the user would see it, and its
    // dump is kept for the comparisons after the screen has closed.
    masters::WeekSettingsScreen::previewStep() = [&dump](QWidget*) { dump = masters::weekSheet().dump(); };
    QString title, tooltip;
    bool saveEnabled = true, openAfterF12 = false, openAfterF6 = false;
    f.platform->onNextScreen([&](QWidget* w) {
        title = w->windowTitle();
        auto* save = w->findChild<QPushButton*>(u"save"_s);
        saveEnabled = save->isEnabled();
        tooltip = save->toolTip();
        typeInto(w, u"term"_s, u"2"_s);
        typeInto(w, u"education"_s, u"2570"_s);
        typeInto(w, u"privp0"_s, u"ลำดับ"_s);
        // The save button is disabled, but the key is a second way in and must do nothing either:
        // no store, no message, and the screen stays open.
        press(w, Qt::Key_F12);
        openAfterF12 = w->isVisible();
        // No school emblem is set in this folder. Choosing no emblem avoids the message about it,
        // so the list of messages can be expected to stay empty.
        clickNamed(w, u"emblem5"_s);
        press(w, Qt::Key_F6);
        // The screen is hidden while the sheet is shown, so the rest has to wait until it is back.
        // w is captured by value because it is a parameter of the outer lambda, which has returned
        // by then; the other names belong to the test, which is still waiting in wmenu().
        whenShownAgain(w, [&, w] {
            openAfterF6 = w->isVisible();
            press(w, Qt::Key_Escape);
        });
    });
    wmenu(502);

    QCOMPARE(title, u"แสดง ภาคเรียน/ปีการศึกษา/เวลา/คาบ"_s);
    QVERIFY(!saveEnabled);
    QCOMPARE(tooltip, u"เลือกไม่ได้ เพราะเป็นการแสดงหรือพิมพ์"_s);
    QVERIFY(openAfterF12);
    QVERIFY(openAfterF6);
    QVERIFY2(f.platform->messages.isEmpty(), qPrintable(f.platform->texts().join(u'|')));
    // The sheet shows what is stored, not what was typed.
    QVERIFY(dump.contains(u"ภาคเรียนที่ 1 ปีการศึกษา 2566"_s));
    // The typed year and heading must be missing from the sheet. Finding the stored term line
    // alone would not rule out typed values elsewhere.
    QVERIFY(!dump.contains(u"2570"_s));
    QVERIFY(!dump.contains(u"ลำดับ"_s));
    QCOMPARE(session().dta(2).toInt(), 5);
    const QMap<QString, QString> unchanged{{u"option.term"_s, u"1"_s},
                                           {u"option.education"_s, u"2566"_s},
                                           {u"open_kv.term"_s, u"1"_s},
                                           {u"open_kv.education"_s, u"2566"_s},
                                           {u"option.privp0"_s, u"คาบที่"_s}};
    QCOMPARE(storedFields(f.folder, unchanged.keys()), unchanged);
}

void TestWeekSettingsScreen::usualValuesKeepTermYearTimes() {
    WeekFixture f;
    QVERIFY(f.showWindow());
    QMap<QString, QString> afterF7, afterF8;
    // A sample of each kind of box: those F7 must leave alone, which are term, year and times, and
    // those it must replace, with two lines of one publda column among them.
    const QStringList watched{u"term"_s,     u"education"_s, u"p1"_s,    u"p3"_s,    u"n_period"_s,
                              u"privp0"_s,   u"privp4"_s,    u"da1"_s,   u"yoda7"_s, u"n_total"_s,
                              u"publda41"_s, u"publda42"_s,  u"n_time"_s};
    f.platform->onNextScreen([&](QWidget* w) {
        typeInto(w, u"term"_s, u"2"_s);
        typeInto(w, u"education"_s, u"2570"_s);
        // Differs from the stored 09.20-10.10, so F7 can be seen to keep the typed time and F8 to
        // drop it.
        typeInto(w, u"p3"_s, u"10101100"_s);
        press(w, Qt::Key_F7);
        for (const QString& b : watched) afterF7.insert(b, boxOf(w, b)->displayText());
        press(w, Qt::Key_F8);
        for (const QString& b : watched) afterF8.insert(b, boxOf(w, b)->displayText());
        // F7 is pressed again so that Esc leaves the screen with the usual values in the boxes.
        // The stored names read at the end show that they were not saved.
        press(w, Qt::Key_F7);
        press(w, Qt::Key_Escape);
    });
    wmenu(106);

    QCOMPARE(afterF7[u"term"_s], u"2"_s);
    QCOMPARE(afterF7[u"education"_s], u"2570"_s);
    QCOMPARE(afterF7[u"p1"_s], u"08.30-09.20"_s);
    QCOMPARE(afterF7[u"p3"_s], u"10.10-11.00"_s);
    QCOMPARE(afterF7[u"n_period"_s], u"ชั่วโมง"_s);
    QCOMPARE(afterF7[u"privp0"_s], u"ชั่วโมงที่"_s);
    QCOMPARE(afterF7[u"privp4"_s], u"4"_s);
    QCOMPARE(afterF7[u"da1"_s], u"จันทร์"_s);
    QCOMPARE(afterF7[u"yoda7"_s], u"อา."_s);
    QCOMPARE(afterF7[u"n_total"_s], u"คาบ"_s);
    QCOMPARE(afterF7[u"publda41"_s], QString());
    // Of the lines of column 4, the second gets the column number and the first becomes empty.
    QCOMPARE(afterF7[u"publda42"_s], u"4"_s);
    QCOMPARE(afterF7[u"n_time"_s], u"เวลา"_s);
    // F8 brings back what is stored, also term, year and times.
    QCOMPARE(afterF8[u"term"_s], u"1"_s);
    QCOMPARE(afterF8[u"education"_s], u"2566"_s);
    QCOMPARE(afterF8[u"p3"_s], u"09.20-10.10"_s);
    QCOMPARE(afterF8[u"privp4"_s].trimmed(), u"พักเที่ยง"_s);
    QCOMPARE(afterF8[u"da1"_s].trimmed(), u"วันจันทร์"_s);
    // F7 then Esc stored nothing.
    QCOMPARE(stored(f.folder, u"option"_s, u"privp4"_s).trimmed(), u"พักเที่ยง"_s);
    QCOMPARE(stored(f.folder, u"option"_s, u"n_period"_s).trimmed(), u"คาบ"_s);
    QCOMPARE(stored(f.folder, u"option"_s, u"da1"_s).trimmed(), u"วันจันทร์"_s);
}

// Prints twice in edit mode. The first F6 stores the boxes and shows the sheet, the second repeats
// it with nothing changed, and the screen stays open until Esc.
void TestWeekSettingsScreen::printStoresAndSheetLeavesOffUnused() {
    WeekFixture f;
    QVERIFY(f.showWindow());
    const QString pdf = f.folder.path() + u"reperiod.pdf"_s;
    QString dump;
    int previews = 0;
    // The sheet is also written as a PDF here, so the real output is exercised and not only the
    // dump. Both prints use the same path, and the dump kept is that of the last one.
    masters::WeekSettingsScreen::previewStep() = [&](QWidget*) {
        ++previews;
        const Report sheet = masters::weekSheet();
        dump = sheet.dump();
        writePdf(sheet, pdf);
    };
    bool openAfter = false, choiceKept = false;
    QString termAfter;
    f.platform->onNextScreen([&](QWidget* w) {
        typeInto(w, u"term"_s, u"2"_s);
        typeInto(w, u"education"_s, u"2567"_s);
        typeInto(w, u"p2"_s, u"09200930"_s);  // column 2 comes into use
        typeInto(w, u"p3"_s, QString());      // column 3 goes out of use: the blank form
        press(w, Qt::Key_F6);
        whenShownAgain(w, [&, w] {
            openAfter = w->isVisible();
            // No emblem button was clicked, so 4 is the choice the screen opens with. Falling back
            // to no emblem applies to the one print and must not move the button, or the next
            // print would not tell the user again.
            choiceKept = w->findChild<QRadioButton*>(u"emblem4"_s)->isChecked();
            termAfter = boxOf(w, u"term"_s)->text();
            // The next print finds the emblem missing again.
            press(w, Qt::Key_F6);
            whenShownAgain(w, [w] { press(w, Qt::Key_Escape); });
        });
    });
    wmenu(106);

    // Choice 4 with no school emblem set: the message at each print, and no emblem.
    QCOMPARE(f.platform->messages.size(), 2);
    QCOMPARE(f.platform->messages[1].text, f.platform->messages[0].text);
    QCOMPARE(f.platform->messages[0].text,
             u"พิมพ์ตราโรงเรียนไม่ได้ เพราะหาตำแหน่งและไฟล์ตราโรงเรียนไม่พบ "
             u"โปรแกรมจะกำหนดให้ไม่พิมพ์ตราแทน"_s);
    QCOMPARE(f.platform->messages[0].title, u"พิมพ์ตราโรงเรียนไม่ได้"_s);
    // What is handed on to the sheet is 5, no emblem, although the button still stands at 4.
    QCOMPARE(session().dta(2).toInt(), 5);
    QCOMPARE(previews, 2);
    QVERIFY(openAfter);
    QVERIFY(choiceKept);
    QCOMPARE(termAfter, u"2"_s);
    // Edit mode: F6 stored, and Esc afterwards leaves it stored.
    QCOMPARE(stored(f.folder, u"option"_s, u"term"_s), u"2"_s);
    QCOMPARE(stored(f.folder, u"open_kv"_s, u"education"_s), u"2567"_s);
    // Clearing the box stores the form with its marks, not an empty text.
    QCOMPARE(stored(f.folder, u"option"_s, u"p3"_s), u"  .  -  .  "_s);
    // The sheet: columns 1 and 2 in use; 3 blank and 4 onwards never set.
    QVERIFY(dump.contains(u"ภาคเรียนที่ 2 ปีการศึกษา 2567"_s));
    QVERIFY(dump.contains(u"08.30-"_s));
    // This is the start of column 2, typed as 09.20-09.30. Column 3 was seeded with the same
    // start, so this line alone cannot tell them apart; the missing 10.10, its old end, shows that
    // column 3 is gone.
    QVERIFY(dump.contains(u"09.20-"_s));
    QVERIFY(!dump.contains(u"10.10"_s));
    // The zero time that column 2 held before must not be left on the sheet.
    QVERIFY(!dump.contains(u"00.00-"_s));
    // The dump would name a picture file if an emblem were placed on the sheet.
    QVERIFY(!dump.contains(u".png"_s));
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Every PDF begins with these five characters, so this shows that a document was really
    // written and not an empty file.
    QVERIFY(file.read(5) == "%PDF-");
}

void TestWeekSettingsScreen::exportReadBack() {
    WeekFixture f;
    f.folder.setSetting(u"paths/export"_s, f.folder.path() + u"export/"_s);
    session().school = u"โรงเรียนทดสอบ"_s;
    QVERIFY(f.showWindow());
    // The answer has to be waiting before the click, because the question comes up during it. The
    // default is the second button, so the export goes ahead only on an explicit Ok.
    f.platform->answer(Answer::Ok);
    f.platform->onNextScreen([&](QWidget* w) {
        // Show mode exports the boxes as typed: columns 1 and 2 set, 3 blank, 4 set.
        typeInto(w, u"term"_s, u"2"_s);
        typeInto(w, u"p2"_s, u"09200930"_s);
        typeInto(w, u"p3"_s, QString());
        typeInto(w, u"p4"_s, u"10101100"_s);
        clickNamed(w, u"export"_s);
        press(w, Qt::Key_Escape);
    });
    // Number 601 opens the screen in show mode as well, yet the export takes the boxes and not the
    // records, unlike the sheet of F6.
    wmenu(601);

    const QString file = f.folder.path() + u"export/PERIOD.xlsx"_s;
    QCOMPARE(f.platform->messages.size(), 2);
    QCOMPARE(f.platform->messages[0].title, u"Export ภาคเรียนที่/ปีการศึกษา/เวลา/คาบ ไป Excel (ต้องปิดโปรแกรม Excel ก่อน)"_s);
    QCOMPARE(f.platform->messages[0].defaultButton, 2);
    QCOMPARE(f.platform->messages[1].title, u"การ Export ถูกต้อง"_s);
    QVERIFY(f.platform->messages[1].text.contains(QDir::toNativeSeparators(file)));
    const QList<QVariantList> rows = readXlsx(file);
    // One row of field names and one row of values.
    QCOMPARE(rows.size(), 2);
    // The columns end at p2. Column 3 is blank and ends the run, so column 4 is left out even
    // though a time was typed for it.
    QCOMPARE(rows[0], (QVariantList{u"education"_s, u"term"_s, u"school1"_s, u"p1"_s, u"p2"_s}));
    QCOMPARE(rows[1].value(0).toString().trimmed(), u"กำหนดภาคเรียนที่/ปีการศึกษา/เวลา/คาบ"_s);
    // The typed term 2 beside the untouched year 2566 shows that the boxes are the source.
    QCOMPARE(rows[1].value(1).toString().trimmed(), u"ภาคเรียนที่ 2 ปีการศึกษา 2566"_s);
    QCOMPARE(rows[1].value(2).toString().trimmed(), u"โรงเรียนทดสอบ"_s);
    // A cell joins four parts of 11 characters with a blank between them, 47 in all: the heading
    // or column name parts, the word for the time and the time itself. Each part is padded, so the
    // parts line up from cell to cell.
    QCOMPARE(rows[1].value(3).toString(),
             pad(u"คาบที่"_s, 11) + u' ' + pad(u"1"_s, 11) + u' ' + pad(u"เวลา"_s, 11) + u' ' + u"08.30-09.20"_s);
    // The time is the last part, so the last 11 characters are enough to check it.
    QCOMPARE(rows[1].value(4).toString().right(11), u"09.20-09.30"_s);
    // Nothing stored from show mode.
    QCOMPARE(stored(f.folder, u"option"_s, u"term"_s), u"1"_s);
    QCOMPARE(stored(f.folder, u"option"_s, u"p2"_s), u"00.00-00.00"_s);
}

void TestWeekSettingsScreen::paperSizeAndHelp_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("answer");  // to the paper question
    QTest::addColumn<bool>("guideOpened");
    QTest::addColumn<QString>("help");  // what the help hook was called with
    QTest::newRow("F5 No: the printer guide") << u"paperSize"_s << int(Answer::No) << true << QString();
    QTest::newRow("F5 Yes: nothing more") << u"paperSize"_s << int(Answer::Yes) << false << QString();
    // The expected text is the hint and the topic, joined with "|" by the hook that the test sets.
    // Answer 0 means that no question is expected.
    QTest::newRow("help") << u"help"_s << 0 << false << u"44 หรือ 2-9|กำหนดภาคเรียน/ปีการศึกษา/เวลา/คาบ"_s;
}

void TestWeekSettingsScreen::paperSizeAndHelp() {
    QFETCH(QString, button);
    QFETCH(int, answer);
    QFETCH(bool, guideOpened);
    QFETCH(QString, help);
    WeekFixture f;
    QVERIFY(f.showWindow());
    QString helpAsked;
    // The hook only notes what it was asked for, so no help is really opened. For the paper size
    // rows the text must stay empty.
    screenHooks().help = [&helpAsked](const QString& hint, const QString& topic) { helpAsked = hint + u'|' + topic; };
    // An answer is queued only for the rows that bring up a question.
    if (answer) f.platform->answer(Answer(answer));
    bool openAfter = false;
    f.platform->onNextScreen([&](QWidget* w) {
        if (button == u"paperSize"_s)
            press(w, Qt::Key_F5);
        else
            clickNamed(w, button);
        openAfter = w->isVisible();
        press(w, Qt::Key_Escape);
    });
    wmenu(106);

    QVERIFY(openAfter);
    QCOMPARE(helpAsked, help);
    bool printerGuide = false;
    // Only the end of the name is compared, because the folder in front of it depends on where the
    // program folder lies.
    for (const QString& doc : f.platform->opened)
        if (doc.endsWith(u"Printer.pdf"_s)) printerGuide = true;
    QCOMPARE(printerGuide, guideOpened);
    if (button == u"paperSize"_s) {
        // value(0) gives an empty Message if none was shown, so a missing question fails the
        // comparison instead of reading past the end of the list.
        QCOMPARE(f.platform->messages.value(0).title, u"ขนาดกระดาษ"_s);
        QCOMPARE(f.platform->messages.value(0).buttons, Buttons::YesNo);
        QCOMPARE(f.platform->messages.value(0).icon, Icon::Question);
        QVERIFY(f.platform->messages.value(0).text.startsWith(u"        กำหนด Setting Printer ขนาดกระดาษ A4"_s));
    }
}

void TestWeekSettingsScreen::previewKeySendsTheSheetAsPrintoutsDo() {
    WeekFixture f;
    QVERIFY(f.showWindow());
    // The screen's own preview step, not a test's: the sheet must come out
    // where every printout's pages come out.
    QList<std::pair<QString, print::Destination>> sent;
    QString dump;
    bool hiddenWhileSent = false;
    QWidget* screen = nullptr;
    // The sink receives every report in place of the real output, with the place it was meant for.
    // It must be set before the screen opens and notes whether the screen is hidden at that
    // moment; screen is still null until the lambda below has run.
    print::setReportSink([&](const Report& r, print::Destination where) {
        sent.append({r.layout().name(), where});
        dump = r.dump();
        hiddenWhileSent = screen && !screen->isVisible();
    });
    f.platform->onNextScreen([&](QWidget* w) {
        screen = w;
        // Avoids the message about the missing school emblem, which would otherwise come before
        // the sheet.
        clickNamed(w, u"emblem5"_s);
        press(w, Qt::Key_F6);
        whenShownAgain(w, [w] { press(w, Qt::Key_Escape); });
    });
    wmenu(502);
    // The sink refers to locals of this test and is shared by all printing, so it is taken out
    // before they go.
    print::setReportSink({});

    // One press of F6 must send the sheet exactly once.
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().first, u"reperiod"_s);
    QVERIFY(sent.first().second == print::Destination::Preview);
    QVERIFY(hiddenWhileSent);
    QVERIFY(dump.contains(u"ภาคเรียนที่ 1 ปีการศึกษา 2566"_s));
    QVERIFY2(f.platform->messages.isEmpty(), qPrintable(f.platform->texts().join(u'|')));
}

QTEST_MAIN(TestWeekSettingsScreen)
#include "test_weeksettingsscreen.moc"
