// The period-count checks: the counting pass on small weeks worked out by
// hand (groups in first-slot order, nine a screen, the day totals), and the
// three screens driven offscreen: the list, F5 to the end, F4 after another
// computer's change, the stored summaries beside the list.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <memory>

#include "arrangefixture.h"
#include "optionwrite.h"
#include "shell/scriptedplatform.h"
#include "store/periodcount.h"
#include "store/session.h"
#include "store/table.h"
#include "views/periodcheckscreen.h"
#include "weekgrid/gridpages.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;
using namespace ordavia::views;

Q_DECLARE_METATYPE(ordavia::Owner)

namespace {

using Week = QMap<QString, QString>;  // day-period code -> slot text

int indexOf(const QString& code) { return (code.at(0).digitValue() - 1) * 14 + code.mid(1).toInt(); }

Slots slotsOf(const Week& week) {
    Slots s;
    s.fill(blankSlot());
    for (auto it = week.begin(); it != week.end(); ++it) s[indexOf(it.key()) - 1] = it.value();
    return s;
}

// A list row as "subject|second|week|d1 d2 ... d7", boxes trimmed of nothing.
QString rowText(const PeriodCountRow& r) {
    QStringList days;
    for (int d : r.days) days << periodCountText(d, true);
    return r.subject.trimmed() + u'|' + r.second.trimmed() + u'|' + periodCountText(r.week(), false) + u'|' +
           days.join(u',');
}

QString lesson(const QString& subject, const QString& clazz, const QString& room, QChar kind = u'7') {
    return slotText(subject, clazz, room, kind, u"สมศักดิ์"_s);
}

// `n` groups of a teacher: subject n on day-period n in turn, one a period of day 1 and on.
Week groups(int n) {
    Week w;
    for (int i = 1; i <= n; ++i)
        w.insert(QString::number(1 + (i - 1) / 14) + QString::number(1 + (i - 1) % 14).rightJustified(2, u'0'),
                 lesson(u"ว%1"_s.arg(i, 2, 10, QChar(u'0')), u"ม.1/2"_s, u"222"_s));
    return w;
}

// The week of teacher 0401, written by the other computer.
void putTeacherWeek(ArrangeFixture& f, const Week& week) {
    QVariantMap values;
    for (auto it = week.begin(); it != week.end(); ++it) values.insert(u"T"_s + it.key(), it.value());
    f.put(Owner::Teacher, u"0401"_s, values);
}

}  // namespace

class TestPeriodCheck : public QObject {
    Q_OBJECT
private slots:
    void init();
    void counting_data();
    void counting();
    void noFilledSlot_data();
    void noFilledSlot();
    void tenGroupsOnTheScreen();
    void againAfterAnotherChange();
    void classCheckNamesAndSummary();
    void activationStartsAgain();

private:
    std::unique_ptr<PeriodCheckScreen> open(Owner owner, const QString& code);
    std::unique_ptr<ArrangeFixture> m_f;
    ScriptedPlatform* m_platform = nullptr;
};

void TestPeriodCheck::init() {
    m_f.reset();
    m_f = std::make_unique<ArrangeFixture>();
    m_platform = &ScriptedPlatform::install();
}

std::unique_ptr<PeriodCheckScreen> TestPeriodCheck::open(Owner owner, const QString& code) {
    area(ownerTable(owner)).requery();
    area(ownerTable(owner)).go(m_f->recnoOf(owner, code));
    auto screen = std::make_unique<PeriodCheckScreen>(owner);
    screen->pass();
    screen->show();
    QApplication::setActiveWindow(screen.get());
    if (!QTest::qWaitForWindowActive(screen.get())) qWarning("check not active");
    return screen;
}

void TestPeriodCheck::counting_data() {
    QTest::addColumn<Owner>("owner");
    QTest::addColumn<Week>("week");
    QTest::addColumn<QList<QStringList>>("screens");  // rows of each screen until the end
    QTest::addColumn<QString>("totals");              // week, then days 1-7
    const QString dash7 = u" 1, -, -, -, -, -, -"_s;
    QList<QStringList> nine{{}};
    for (int i = 1; i <= 9; ++i) nine[0] << u"ว%1|ม.1/2| 1|"_s.arg(i, 2, 10, QChar(u'0')) + dash7;
    QTest::newRow("nine groups: one screen") << Owner::Teacher << groups(9) << nine << u" 9| 9, 0, 0, 0, 0, 0, 0"_s;
    QList<QStringList> ten = nine;
    ten << QStringList{u"ว10|ม.1/2| 1|"_s + dash7};
    QTest::newRow("ten groups: the tenth alone") << Owner::Teacher << groups(10) << ten << u"10|10, 0, 0, 0, 0, 0, 0"_s;
    // Rows in the order of their first slot; kinds and rooms merge, classes do not.
    QTest::newRow("lesson and teacher-with-class lock merge")
        << Owner::Teacher
        << Week{{u"203"_s, lesson(u"ค21101"_s, u"ม.1/2"_s, u"222"_s)},
                {u"105"_s, lesson(u"ค21101"_s, u"ม.1/2"_s, u"ห้องว่าง"_s, u'4')},
                {u"301"_s, lesson(u"ค21101"_s, u"ม.1/2"_s, u"333"_s)},
                {u"102"_s, lesson(u"ค21101"_s, u"ม.2/1"_s, u"333"_s)},
                {u"714"_s, lesson(u"ว21101"_s, u"ม.1/2"_s, u"222"_s)}}
        << QList<QStringList>{{u"ค21101|ม.2/1| 1| 1, -, -, -, -, -, -"_s, u"ค21101|ม.1/2| 3| 1, 1, 1, -, -, -, -"_s,
                               u"ว21101|ม.1/2| 1| -, -, -, -, -, -, 1"_s}}
        << u" 5| 2, 1, 1, 0, 0, 0, 1"_s;
    QTest::newRow("days 1 and 3 only") << Owner::Teacher
                                       << Week{{u"304"_s, lesson(u"ค21101"_s, u"ม.1/2"_s, u"222"_s)},
                                               {u"114"_s, lesson(u"ค21101"_s, u"ม.1/2"_s, u"222"_s)},
                                               {u"303"_s, lesson(u"ค21101"_s, u"ม.1/2"_s, u"222"_s)}}
                                       << QList<QStringList>{{u"ค21101|ม.1/2| 3| 1, -, 2, -, -, -, -"_s}}
                                       << u" 3| 1, 0, 2, 0, 0, 0, 0"_s;
    // The partner of a class group's row is the name of its first slot, cut to
    // nine: a name of 13 loses four, one of nine stays whole.
    QTest::newRow("class group: names of the first slot")
        << Owner::Class
        << Week{{u"101"_s, slotText(u"ค21101"_s, u"0502"_s, u"222"_s, u'7', u"ประสิทธิ์ศักด"_s)},
                {u"102"_s, slotText(u"ค21101"_s, u"0502"_s, u"333"_s, u'4', u"อื่น"_s)},
                {u"103"_s, slotText(u"ว21101"_s, u"0401"_s, u"222"_s, u'7', u"สมศักดิ์"_s)},
                {u"204"_s, slotText(u"ส21101"_s, u"0601"_s, u"222"_s, u'7', u"สมศักดิ์ด"_s)}}
        << QList<QStringList>{{u"ค21101|ประสิทธิ์| 2| 2, -, -, -, -, -, -"_s, u"ว21101|สมศักดิ์| 1| 1, -, -, -, -, -, -"_s,
                               u"ส21101|สมศักดิ์ด| 1| -, 1, -, -, -, -, -"_s}}
        << u" 4| 3, 1, 0, 0, 0, 0, 0"_s;
}

void TestPeriodCheck::counting() {
    QFETCH(Owner, owner);
    QFETCH(Week, week);
    QFETCH(QList<QStringList>, screens);
    QFETCH(QString, totals);
    PeriodCount count(owner, slotsOf(week));
    for (qsizetype s = 0; s < screens.size(); ++s) {
        QStringList shown;
        for (const PeriodCountRow& r : count.nextScreen()) shown << rowText(r);
        QCOMPARE(shown, screens[s]);
        QCOMPARE(count.atEnd(), s == screens.size() - 1);
    }
    QStringList days;
    for (int d : count.dayTotals()) days << periodCountText(d, false);
    QCOMPARE(periodCountText(count.weekTotal(), false) + u'|' + days.join(u','), totals);
    QVERIFY(count.nextScreen().isEmpty());
}

void TestPeriodCheck::noFilledSlot_data() {
    QTest::addColumn<Owner>("owner");
    QTest::addColumn<QString>("code");
    QTest::newRow("teacher") << Owner::Teacher << u"0401"_s;
    QTest::newRow("class group") << Owner::Class << u"ม.1/2"_s;
    QTest::newRow("room") << Owner::Room << u"222"_s;
}

// No filled slot: no row, the total row at once with " 0" everywhere, F5 dead.
void TestPeriodCheck::noFilledSlot() {
    QFETCH(Owner, owner);
    QFETCH(QString, code);
    auto screen = open(owner, code);
    QVERIFY(screen->totalRow()->isVisible());
    for (int b = 0; b < 8; ++b) QCOMPARE(screen->totalBox(b)->text(), u" 0"_s);
    QVERIFY(!screen->continueButton()->isEnabled());
    for (int r = 1; r <= 9; ++r) QCOMPARE(screen->listBox(r, 0)->text().trimmed(), QString());
}

// Ten groups: nine rows and F5; F5 shows the tenth alone with the totals.
void TestPeriodCheck::tenGroupsOnTheScreen() {
    putTeacherWeek(*m_f, groups(10));
    auto screen = open(Owner::Teacher, u"0401"_s);
    QCOMPARE(screen->listBox(9, 0)->text(), pad(u"ว09"_s, 9));
    QCOMPARE(screen->listBox(9, 3)->text(), u" 1"_s);
    QCOMPARE(screen->listBox(9, 4)->text(), u" -"_s);
    QVERIFY(!screen->totalRow()->isVisible());
    QVERIFY(screen->continueButton()->isEnabled());
    QTest::keyClick(screen.get(), Qt::Key_F5);
    QCOMPARE(screen->listBox(1, 0)->text(), pad(u"ว10"_s, 9));
    QCOMPARE(screen->listBox(1, 1)->text(), pad(u"ม.1/2"_s, 9));
    QCOMPARE(screen->listBox(1, 2)->text(), u" 1"_s);
    QCOMPARE(screen->listBox(2, 0)->text().trimmed(), QString());
    QVERIFY(screen->totalRow()->isVisible());
    QCOMPARE(screen->totalBox(0)->text(), u"10"_s);
    QCOMPARE(screen->totalBox(1)->text(), u"10"_s);
    QCOMPARE(screen->totalBox(2)->text(), u" 0"_s);
    QVERIFY(!screen->continueButton()->isEnabled());
    // F5 at the end does nothing.
    QTest::keyClick(screen.get(), Qt::Key_F5);
    QCOMPARE(screen->listBox(1, 0)->text(), pad(u"ว10"_s, 9));
    // Ctrl+B turns to the subject board.
    auto* pages = screen->findChild<QTabWidget*>();
    QTest::keyClick(screen.get(), Qt::Key_B, Qt::ControlModifier);
    QCOMPARE(pages->currentIndex(), 1);
}

// F4 counts again from the row as stored now, summaries included.
void TestPeriodCheck::againAfterAnotherChange() {
    auto screen = open(Owner::Teacher, u"0401"_s);
    QVERIFY(!screen->continueButton()->isEnabled());
    m_f->put(Owner::Teacher, u"0401"_s,
             {{u"T305"_s, lesson(u"ค21101"_s, u"ม.1/2"_s, u"222"_s)},
              {u"sumte"_s, u"1 "_s},
              {u"T1"_s, pad(u"ค21101"_s, 9) + pad(u"ม.1/2"_s, 9) + pad(u"1"_s, 9) + u'7'}});
    QTest::keyClick(screen.get(), Qt::Key_F4);
    QCOMPARE(screen->listBox(1, 0)->text(), pad(u"ค21101"_s, 9));
    QCOMPARE(screen->listBox(1, 5)->text(), u" 1"_s);
    QCOMPARE(screen->totalBox(0)->text(), u" 1"_s);
    auto* pages = screen->findChild<QTabWidget*>();
    QCOMPARE(pages->tabText(0), u"นายสมศักดิ์ ใจดี [1] รายชั้น ^A"_s);
    QCOMPARE(screen->findChild<RowsPageView*>()->box(1, 0)->toolTip(), u"จัดตารางสอน"_s);
    QCOMPARE(screen->windowTitle(), u"ตรวจสอบจำนวนคาบสอนของครู"_s);
}

// The class check: a 13-character name cut to nine in the list, whole in the
// summary block; the heading and the block follow the class word.
void TestPeriodCheck::classCheckNamesAndSummary() {
    setOption(*m_f, {{u"prestud"_s, 3}});
    m_f->put(Owner::Class, u"ม.1/2"_s,
             {{u"S101"_s, slotText(u"ค21101"_s, u"0502"_s, u"222"_s, u'7', u"ประสิทธิ์ศักด"_s)},
              {u"S1"_s, pad(u"ค21101"_s, 9) + pad(u"0502"_s, 9) + pad(u"1"_s, 9) + u'7' + u"ประสิทธิ์ศักด"_s},
              {u"sumst"_s, u"1 "_s}});
    auto screen = open(Owner::Class, u"ม.1/2"_s);
    QCOMPARE(screen->listBox(1, 1)->text(), u"ประสิทธิ์"_s);
    QCOMPARE(screen->findChild<QLabel*>(u"heading"_s)->text(), u"จำนวนคาบเรียนของ"_s);
    QCOMPARE(screen->findChild<QLabel*>(u"summaryCaption"_s)->text(), u"นิสิต ม.1/2 [1]"_s);
    auto* rows = screen->findChild<RowsPageView*>();
    QCOMPARE(rows->box(1, 1)->text(), u"ประสิทธิ์ศักด"_s);
    QCOMPARE(rows->box(1, 0)->toolTip(), u"จัดตารางสอน"_s);
    QCOMPARE(rows->totalBox()->text(), u"1"_s);
    QVERIFY(!screen->findChild<QTabWidget*>());
}

// Back from another window the check starts from its first screen again.
void TestPeriodCheck::activationStartsAgain() {
    putTeacherWeek(*m_f, groups(10));
    auto screen = open(Owner::Teacher, u"0401"_s);
    QTest::keyClick(screen.get(), Qt::Key_F5);
    QVERIFY(!screen->continueButton()->isEnabled());
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QApplication::setActiveWindow(screen.get());
    QVERIFY(QTest::qWaitForWindowActive(screen.get()));
    QTRY_VERIFY(screen->continueButton()->isEnabled());
    QCOMPARE(screen->listBox(1, 0)->text(), pad(u"ว01"_s, 9));
}

QTEST_MAIN(TestPeriodCheck)
#include "test_periodcheck.moc"
