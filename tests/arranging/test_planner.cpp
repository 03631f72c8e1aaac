// The free-period planner driven offscreen as a user drives it: class
// choices typed into their boxes, the markers and counts they give, the
// teacher and room bands, F5, the searches and viewers, and the choices kept
// from one opening to the next of one arranging screen.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <memory>

#include "arrangefixture.h"
#include "arranging/arrangingscreen.h"
#include "arranging/arrangingstate.h"
#include "arranging/arrangingtargets.h"
#include "arranging/arrangingtexts.h"
#include "arranging/plannerscreen.h"
#include "shell/screenregistry.h"
#include "shell/scriptedplatform.h"
#include "store/session.h"
#include "store/table.h"
#include "weekgrid/weekgridwidget.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;
using namespace ordavia::arranging;

namespace {

const QString kEmpty = u"         = "_s;
const QString kSomsak = u"สมศักดิ์"_s;

int indexOf(const QString& code) { return (code.at(0).digitValue() - 1) * 14 + code.mid(1).toInt(); }

// A cell's three boxes as "top|middle|bottom".
QString cell(const fkv3& s, const QString& code) {
    QStringList out;
    for (int r = 0; r < 3; ++r) out << s.grid()->box(r, indexOf(code)).text;
    return out.join(u'|');
}

QStringList counts(const fkv3& s) {
    QStringList out;
    for (int k = 1; k <= 18; ++k) out << s.countBox(k)->text();
    return out;
}

// Types a choice into its box character by character (the "=" the mask
// holds is skipped, as the cursor skips it), then leaves the box by Tab.
void typeChoice(fkv3& s, int k, const QString& choice) {
    QLineEdit* box = s.choiceBox(k);
    box->setFocus();
    box->setCursorPosition(0);
    const QString typed = choice.left(9) + choice.mid(10, 1);
    for (const QChar c : typed) {
        QKeyEvent press(QEvent::KeyPress, c == u' ' ? Qt::Key_Space : Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &press);
    }
    if (box->hasFocus()) QTest::keyClick(box, Qt::Key_Tab);
}

void fillWeek(ArrangeFixture& f, Owner owner, const QString& key, const QString& text) {
    QVariantMap all;
    for (int i = 1; i <= 98; ++i) all.insert(slotFieldAt(owner, i), text);
    f.put(owner, key, all);
}

}  // namespace

class TestPlanner : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void choicesGiveMarkersAndCounts_data();
    void choicesGiveMarkersAndCounts();
    void bandsAndTheirTooltips();
    void clearKeepsTheBands();
    void searchKeepsTheChoices();
    void viewerStartsOnTheFirstTeacher();
    void choicesLastWhileArrangingIsOpen();
    void clicksAndDigitsDoNothing();
    void arrangingOpensItByF9();

private:
    // The planner opened as the arranging screen opens it: its owners
    // current, the choices emptied when the arranging screen opened.
    std::unique_ptr<fkv3> open();

    std::unique_ptr<ArrangeFixture> m_f;
    ScriptedPlatform* m_platform = nullptr;
};

void TestPlanner::init() {
    m_f = std::make_unique<ArrangeFixture>();
    m_platform = &ScriptedPlatform::install();
    // ม.1/2 has one lesson with สมศักดิ์ in room 222 on Monday period 1;
    // class group 1/1 is busy in every period; ม.2/1 is free everywhere.
    m_f->placeLesson(u"0401"_s, kSomsak, u"222"_s, u"101"_s);
    fillWeek(*m_f, Owner::Class, u"1/1"_s, slotText(u"ชุมนุม"_s, u" ครูเวร"_s, u"สนาม"_s, u'2', u" ครูเวร"_s));
    m_f->arrangeOn(u"0401"_s, u"ม.1/2"_s, u"222"_s, u"101"_s);
    ArrangingState arranging;
    arranging.open();
}

void TestPlanner::cleanup() {
    clearScreens();
    m_f.reset();
}

std::unique_ptr<fkv3> TestPlanner::open() {
    auto s = std::make_unique<fkv3>();
    s->show();
    if (!QTest::qWaitForWindowActive(s.get())) qWarning("the planner did not become active");
    return s;
}

void TestPlanner::choicesGiveMarkersAndCounts_data() {
    QTest::addColumn<QStringList>("typed");  // "k:choice"
    QTest::addColumn<QStringList>("boxes");  // "k:shown" of the boxes typed into
    QTest::addColumn<QStringList>("counts");
    QTest::addColumn<QString>("monday1");
    QTest::addColumn<QString>("sunday14");
    const QStringList none(18);
    auto countsWith = [&none](QList<std::pair<int, QString>> c) {
        QStringList out = none;
        for (const auto& [k, v] : c) out[k - 1] = v;
        return out;
    };
    const QString blanks = u"      |      |      "_s;
    QTest::newRow("all choices empty: the bands only") << QStringList() << QStringList() << none << blanks << blanks;
    QTest::newRow("free everywhere: 0, a marker in every cell")
        << QStringList{u"1:ม.2/1    =A"_s} << QStringList{u"1:ม.2/1    =A"_s} << countsWith({{1, u"0"_s}})
        << u"A     |      |      "_s << u"A     |      |      "_s;
    QTest::newRow("busy everywhere: 98, no marker")
        << QStringList{u"2:1/1      =B"_s} << QStringList{u"2:1/1      =B"_s} << countsWith({{2, u"98"_s}}) << blanks
        << blanks;
    QTest::newRow("busy in one period: the middle box")
        << QStringList{u"7:ม.1/2    =C"_s} << QStringList{u"7:ม.1/2    =C"_s} << countsWith({{7, u"1"_s}}) << blanks
        << u"      |C     |      "_s;
    QTest::newRow("a leading blank is another code")
        << QStringList{u"4: ม.2/1   =D"_s} << QStringList{u"4:"_s + kEmpty} << none << blanks << blanks;
    QTest::newRow("an unknown code") << QStringList{u"4:ม.9/9    =D"_s} << QStringList{u"4:"_s + kEmpty} << none
                                     << blanks << blanks;
    QTest::newRow("a blank marker: counted, shown as blank")
        << QStringList{u"5:ม.2/1    = "_s} << QStringList{u"5:ม.2/1    = "_s} << countsWith({{5, u"0"_s}}) << blanks
        << blanks;
    QTest::newRow("one class group in choices 3 and 9")
        << QStringList{u"3:ม.2/1    =E"_s, u"9:ม.2/1    =F"_s} << QStringList{u"3:ม.2/1    =E"_s, u"9:ม.2/1    =F"_s}
        << countsWith({{3, u"0"_s}, {9, u"0"_s}}) << u"  E   |  F   |      "_s << u"  E   |  F   |      "_s;
    QTest::newRow("a busy room still shows markers 13-18")
        << QStringList{u"13:ม.2/1    =G"_s, u"18:ม.2/1    =H"_s}
        << QStringList{u"13:ม.2/1    =G"_s, u"18:ม.2/1    =H"_s} << countsWith({{13, u"0"_s}, {18, u"0"_s}})
        << u"      |      |G    H"_s << u"      |      |G    H"_s;
}

void TestPlanner::choicesGiveMarkersAndCounts() {
    QFETCH(QStringList, typed);
    QFETCH(QStringList, boxes);
    QFETCH(QStringList, counts);
    QFETCH(QString, monday1);
    QFETCH(QString, sunday14);
    auto s = open();
    for (const QString& t : typed) typeChoice(*s, t.section(u':', 0, 0).toInt(), t.section(u':', 1));
    for (const QString& b : boxes) {
        const int k = b.section(u':', 0, 0).toInt();
        QCOMPARE(s->choiceBox(k)->displayText(), b.section(u':', 1));
        QCOMPARE(session().dta(10 + k).toString(), b.section(u':', 1));
    }
    QCOMPARE(::counts(*s), counts);
    QCOMPARE(cell(*s, u"101"_s), monday1);
    QCOMPARE(cell(*s, u"714"_s), sunday14);
    QCOMPARE(m_platform->messages.size(), 0);
    // The room is busy on Monday period 1: yellow, whatever markers it shows.
    QCOMPARE(s->grid()->box(2, 1).back, QColor(255, 255, 190));
}

void TestPlanner::bandsAndTheirTooltips() {
    auto s = open();
    QCOMPARE(s->grid()->box(0, 1).back, QColor(255, 255, 255));
    QCOMPARE(s->grid()->box(0, 1).tooltip, QString());
    QCOMPARE(s->grid()->box(1, 1).back, QColor(166, 255, 186));
    QCOMPARE(s->grid()->box(1, 1).tooltip, u"สมศักดิ์ = ว21101 = ม.1/2 = 222 (จัดตารางสอน)"_s);
    QCOMPARE(s->grid()->box(2, 1).tooltip, u"222 = ว21101 = สมศักดิ์ = ม.1/2 (จัดตารางสอน)"_s);
    QCOMPARE(s->grid()->box(1, 2).back, QColor(255, 255, 255));
    QCOMPARE(s->grid()->box(1, 2).tooltip, QString());
    QCOMPARE(s->findChild<QLineEdit*>(u"teacherName"_s)->text(), u"นายสมศักดิ์ ใจดี"_s);
    QCOMPARE(s->findChild<QLineEdit*>(u"roomTotal"_s)->text(), u"1"_s);
    QCOMPARE(s->findChild<QLineEdit*>(u"roomCode"_s)->text(), u"222      "_s);
}

void TestPlanner::clearKeepsTheBands() {
    auto s = open();
    typeChoice(*s, 1, u"ม.2/1    =A"_s);
    s->choiceBox(2)->setFocus();
    QTest::keyClick(s.get(), Qt::Key_F5);
    QCOMPARE(cell(*s, u"102"_s), u"      |      |      "_s);
    QCOMPARE(::counts(*s), QStringList(18));
    for (int k = 1; k <= 18; ++k) {
        QCOMPARE(s->choiceBox(k)->displayText(), kEmpty);
        QCOMPARE(session().dta(10 + k).toString(), kEmpty);
    }
    QCOMPARE(s->grid()->box(1, 1).back, QColor(166, 255, 186));
    QCOMPARE(s->grid()->box(2, 1).back, QColor(255, 255, 190));
    s.reset();
    s = open();
    QCOMPARE(cell(*s, u"102"_s), u"      |      |      "_s);
}

// A pick of another teacher keeps the choices and their markers; the band,
// the boxes and the pages follow the new teacher.
void TestPlanner::searchKeepsTheChoices() {
    auto s = open();
    typeChoice(*s, 1, u"ม.2/1    =A"_s);
    m_platform->onNextScreen([](QWidget* popup) {
        // The pick moves the teacher work area, as the pop-up's own pick does.
        area(u"teach"_s).locate(u"no_teach"_s, u"0502"_s);
        static_cast<QDialog*>(popup)->accept();
    });
    QTest::keyClick(s.get(), Qt::Key_F3);
    QCOMPARE(s->findChild<QLineEdit*>(u"teacherCode"_s)->text(), u"0502"_s);
    QCOMPARE(s->grid()->box(1, 1).back, QColor(255, 255, 255));
    QCOMPARE(s->grid()->box(1, 1).tooltip, QString());
    QCOMPARE(cell(*s, u"101"_s), u"A     |      |      "_s);
    QCOMPARE(s->choiceBox(1)->displayText(), u"ม.2/1    =A"_s);
    QCOMPARE(s->countBox(1)->text(), u"0"_s);
    // Pick mode 0: the arranging screen's own teacher stays.
    QCOMPARE(session().dta(1).toInt(), m_f->recnoOf(Owner::Teacher, u"0401"_s));
}

void TestPlanner::viewerStartsOnTheFirstTeacher() {
    QStringList opened;
    registerScreen(u"fliteac"_s, [&opened] { opened << area(u"teach"_s).text(u"no_teach"_s); });
    auto s = open();
    QTest::keyClick(s.get(), Qt::Key_F6);
    QTRY_VERIFY(s->isVisible());
    QCOMPARE(opened, QStringList{u"0101"_s});
    QCOMPARE(s->findChild<QLineEdit*>(u"teacherCode"_s)->text(), u"0101"_s);
    QCOMPARE(session().dta(1).toInt(), m_f->recnoOf(Owner::Teacher, u"0401"_s));
}

// The choices stay in the transfer cells from one opening of the planner to
// the next; the arranging screen empties them when it opens anew.
void TestPlanner::choicesLastWhileArrangingIsOpen() {
    auto s = open();
    typeChoice(*s, 7, u"ม.1/2    =C"_s);
    s.reset();
    s = open();
    QCOMPARE(s->choiceBox(7)->displayText(), u"ม.1/2    =C"_s);
    QCOMPARE(cell(*s, u"714"_s), u"      |C     |      "_s);
    QCOMPARE(s->countBox(7)->text(), u"1"_s);
    s.reset();
    ArrangingState arranging;
    arranging.open();
    s = open();
    QCOMPARE(s->choiceBox(7)->displayText(), kEmpty);
    QCOMPARE(cell(*s, u"714"_s), u"      |      |      "_s);
}

void TestPlanner::clicksAndDigitsDoNothing() {
    auto s = open();
    typeChoice(*s, 1, u"ม.2/1    =A"_s);
    const QString before = cell(*s, u"101"_s);
    QTest::mouseClick(s->grid(), Qt::LeftButton, {}, s->grid()->boxRect(0, 1).center());
    QTest::keyClick(s.get(), Qt::Key_1);
    QVERIFY(s->isVisible());
    QCOMPARE(cell(*s, u"101"_s), before);
    QCOMPARE(m_platform->messages.size(), 0);
}

// F9 on the arranging screen steps it aside for the planner, on its
// current teacher and room; the arranging screen comes back on its own.
void TestPlanner::arrangingOpensItByF9() {
    registerArrangingTargets();
    fpelka1 arranging;
    QString seen;
    arranging.show();
    QVERIFY(QTest::qWaitForWindowActive(&arranging));
    m_platform->onNextScreen([&seen, &arranging](QWidget* screen) {
        auto* planner = qobject_cast<fkv3*>(screen);
        if (planner)
            seen = planner->findChild<QLineEdit*>(u"teacherCode"_s)->text() + u' ' +
                   planner->findChild<QLineEdit*>(u"roomCode"_s)->text().trimmed() + u' ' +
                   planner->choiceBox(1)->displayText() + (arranging.isVisible() ? u" shown"_s : u" aside"_s);
        if (QTest::qWaitForWindowActive(screen)) QTest::keyClick(screen, Qt::Key_Escape);
        // A screen the key did not close is closed here, so that a fault cannot hang the test.
        if (screen->isVisible()) static_cast<QDialog*>(screen)->done(QDialog::Rejected);
    });
    QTest::keyClick(&arranging, Qt::Key_F9);
    QTRY_VERIFY(arranging.isVisible());
    QCOMPARE(seen, u"0401 222 "_s + kEmpty + u" aside"_s);
    QCOMPARE(m_platform->messages.size(), 0);
}

QTEST_MAIN(TestPlanner)
#include "test_planner.moc"
