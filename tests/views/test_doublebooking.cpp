// The double-booking checks driven offscreen: the pairs a run shows and
// their exact lines, check one and check all, the keys of a pause, the
// range left in the transfer cells, a run that sees what another computer
// stores while it goes on, and one that reads each day-period once while no
// one stores anything.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "arrangefixture.h"
#include "optionwrite.h"
#include "statementtrace.h"
#include "shell/hooks.h"
#include "shell/scriptedplatform.h"
#include "store/session.h"
#include "store/table.h"
#include "store/text.h"
#include "views/doublebookingscreen.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;
using namespace ordavia::views;

Q_DECLARE_METATYPE(ordavia::Owner)

namespace {

const QString kSomsak = u"สมศักดิ์"_s;

QString lesson(const QString& subject, const QString& clazz, const QString& room) {
    return slotText(subject, clazz, room, u'7', kSomsak);
}

// What the surface showed at one pair: its texts as "row,column:text".
QStringList shown(const CharacterSurface* s) {
    QStringList out;
    for (const SurfaceText& t : s->texts()) out << u"%1,%2:%3"_s.arg(t.row).arg(t.column).arg(t.text);
    out.sort();
    return out;
}

QString opt(const QString& field) { return alltrim(area(u"option"_s).text(field)); }

// How often each day-period's slots were read: the traced statements that
// name exactly one slot field of the owner's table, counted by its code.
QMap<QString, int> dayPeriodReads(const StatementTrace& trace, Owner owner) {
    const QRegularExpression field(u"\"%1([1-7][01][0-9])\""_s.arg(tableLetter(owner)));
    QMap<QString, int> reads;
    for (const QByteArray& statement : trace.statements()) {
        QStringList codes;
        for (const QRegularExpressionMatch& m : field.globalMatch(QString::fromUtf8(statement)))
            codes << m.captured(1);
        if (codes.size() == 1) ++reads[codes.first()];
    }
    return reads;
}

// Every day-period code once, each with `times` reads.
QMap<QString, int> everyDayPeriod(int times = 1) {
    QMap<QString, int> all;
    for (int d = 1; d <= 7; ++d)
        for (int p = 1; p <= 14; ++p) all.insert(QString::number(d * 100 + p), times);
    return all;
}

// Writes "code|dayperiod|slot" rows into the owners' slots from the other computer.
void putSlots(ArrangeFixture& f, Owner owner, const QStringList& writes) {
    for (const QString& w : writes) {
        const QStringList p = w.split(u'|');
        f.putSlot(owner, p[0], p[1], w.section(u'|', 2));
    }
}

// The A and B lines of every pair shown, in turn.
QStringList pairLines(const QList<QStringList>& pairs) {
    QStringList lines;
    for (const QStringList& pair : pairs)
        for (const QString& text : pair)
            if (text.startsWith(u"3,5:"_s) || text.startsWith(u"5,5:"_s)) lines << text.mid(4);
    return lines;
}

}  // namespace

class TestDoubleBooking : public QObject {
    Q_OBJECT
private slots:
    void init();
    void threeTeachersInOneRoom();
    void pairsFound_data();
    void pairsFound();
    void checkOneExaminesOneDayPeriod_data();
    void checkOneExaminesOneDayPeriod();
    void f10EndsTheWholeRun();
    void otherKeysAreIgnored();
    void closeBoxDuringAPauseEndsTheRun();
    void helpAndCaptions_data();
    void helpAndCaptions();
    void seesAnotherComputersChanges();
    void readsEachDayPeriodOnce_data();
    void readsEachDayPeriodOnce();
    void aWriteDuringAPauseIsReadBeforeTheNextPair_data();
    void aWriteDuringAPauseIsReadBeforeTheNextPair();
    void waitTextShownWhileTheRunReadsOn();

private:
    // The screen of `owner`, shown and active, its controls on the options.
    std::unique_ptr<DoubleBookingScreen> open(Owner owner);
    // Presses `key` on the screen; at each pair shown `atPair` runs and
    // answers the key that goes on (Enter by default). Answers the surface
    // at every pair.
    QList<QStringList> runBy(DoubleBookingScreen* screen, Qt::Key key,
                             std::function<QList<Qt::Key>(int pair)> atPair = {});

    std::unique_ptr<ArrangeFixture> m_f;
    ScriptedPlatform* m_platform = nullptr;
};

void TestDoubleBooking::init() {
    m_f.reset();
    m_f = std::make_unique<ArrangeFixture>();
    m_platform = &ScriptedPlatform::install();
}

std::unique_ptr<DoubleBookingScreen> TestDoubleBooking::open(Owner owner) {
    auto screen = std::make_unique<DoubleBookingScreen>(owner);
    screen->activate();
    screen->show();
    QApplication::setActiveWindow(screen.get());
    if (!QTest::qWaitForWindowActive(screen.get())) qWarning("screen not active");
    return screen;
}

QList<QStringList> TestDoubleBooking::runBy(DoubleBookingScreen* screen, Qt::Key key,
                                            std::function<QList<Qt::Key>(int pair)> atPair) {
    QList<QStringList> pairs;
    const auto c = connect(screen, &DoubleBookingScreen::pairShown, screen, [&, screen] {
        pairs << shown(screen->surface());
        QVERIFY(!screen->controls()->isVisible());
        const QList<Qt::Key> keys = atPair ? atPair(int(pairs.size())) : QList<Qt::Key>{Qt::Key_Return};
        // The keys arrive once the run waits for them.
        QTimer::singleShot(0, screen, [screen, keys] {
            for (Qt::Key k : keys) QTest::keyClick(screen, k);
        });
    });
    QTest::keyClick(screen, key);
    disconnect(c);
    return pairs;
}

// Three teachers in one room at one day-period: (1,2), (1,3), (2,3), each
// with its exact lines and the bell.
void TestDoubleBooking::threeTeachersInOneRoom() {
    m_f->putSlot(Owner::Teacher, u"0101"_s, u"203"_s, lesson(u"ก"_s, u"1/1"_s, u"222"_s));
    m_f->putSlot(Owner::Teacher, u"0401"_s, u"203"_s, lesson(u"ค21101"_s, u"ม.1/2"_s, u"222"_s));
    m_f->putSlot(Owner::Teacher, u"0502"_s, u"203"_s, lesson(u"ว21101"_s, u"ม.2/1"_s, u"222"_s));
    auto screen = open(Owner::Teacher);
    area(u"teach"_s).last();
    const QList<QStringList> pairs = runBy(screen.get(), Qt::Key_F5);
    const QString l1 = u"0101   นายเริ่มต้น       (วิชา=ก         ชั้น=1/1       ห้อง=222      )"_s;
    const QString l2 = u"0401   นายสมศักดิ์    ใจดี   (วิชา=ค21101    ชั้น=ม.1/2     ห้อง=222      )"_s;
    const QString l3 = u"0502   นางประสิทธิ์ศักดิ์ชัย    มีสุข   (วิชา=ว21101    ชั้น=ม.2/1     ห้อง=222      )"_s;
    const QString day = u"1,33:ตรวจสอบวัน"_s + opt(u"da2"_s) + u"  "_s + opt(u"privp0"_s) + u"  "_s + opt(u"privp3"_s);
    auto pair = [&](const QString& a, const QString& b) {
        QStringList s{day, u"3,5:"_s + a, u"4,18:ซ้ำซ้อนกัน หรือ ใช้ห้องเรียนเดียวกัน   "_s, u"5,5:"_s + b,
                      u"7,28:กดคีย์ Enter ทำงานต่อ กดคีย์ F10 ยกเลิก"_s};
        s.sort();
        return s;
    };
    QCOMPARE(pairs, (QList<QStringList>{pair(l1, l2), pair(l1, l3), pair(l2, l3)}));
    QCOMPARE(screen->bells(), 3);
    QVERIFY(screen->controls()->isVisible());
    QVERIFY(screen->surface()->texts().isEmpty());
    QCOMPARE(area(u"teach"_s).recno(), m_f->recnoOf(Owner::Teacher, u"0101"_s));
    for (int c = 1; c <= 4; ++c) QCOMPARE(session().dta(c).toInt(), (QList<int>{1, 1, 7, 14})[c - 1]);
    QCOMPARE(screen->palette().color(QPalette::Window), QColor(170, 210, 255));
}

void TestDoubleBooking::pairsFound_data() {
    QTest::addColumn<Owner>("owner");
    QTest::addColumn<QStringList>("writes");  // "code dayperiod slot" written by the other computer
    QTest::addColumn<QStringList>("lines");   // the A and B line of every pair, in turn
    QTest::newRow("two teacher locks with the same free room label")
        << Owner::Teacher
        << QStringList{u"0401|101|"_s + slotText(u"ประชุม"_s, u"ชั้นว่าง"_s, u"ห้องประชุม"_s, u'1', kSomsak),
                       u"0502|101|"_s + slotText(u"อบรม"_s, u"ชั้นว่าง"_s, u"ห้องประชุม"_s, u'5', kSomsak)}
        << QStringList{u"0401"_s, u"0502"_s};
    QTest::newRow("a blank room part is never reported")
        << Owner::Teacher
        << QStringList{u"0401|101|"_s + slotText(u"ประชุม"_s, u"ชั้นว่าง"_s, QString(), u'1', kSomsak),
                       u"0502|101|"_s + slotText(u"ประชุม"_s, u"ชั้นว่าง"_s, QString(), u'1', kSomsak)}
        << QStringList{};
    QTest::newRow("class groups in one room")
        << Owner::Class
        << QStringList{u"ม.1/2|714|"_s + slotText(u"ค21101"_s, u"0401"_s, u"222"_s, u'7', kSomsak),
                       u"ม.2/1|714|"_s + slotText(u"ว21101"_s, u"0502"_s, u"222"_s, u'7', u"ประสิทธิ์ศักด"_s)}
        << QStringList{u"ชั้น ม. ม.1/2       (วิชา=ค21101    ครู=0401      ห้อง=222      )"_s,
                       u"ชั้น ม. ม.2/1       (วิชา=ว21101    ครู=0502      ห้อง=222      )"_s};
    QTest::newRow("one teacher in two rooms")
        << Owner::Room
        << QStringList{u"222|305|"_s + slotText(u"ค21101"_s, u"0401"_s, u"ม.1/2"_s, u'7', kSomsak),
                       u"333|305|"_s + slotText(u"ว21101"_s, u"0401"_s, u"ม.2/1"_s, u'5', kSomsak)}
        << QStringList{u"ห้อง 222         (วิชา=ค21101    ครู=0401      ชั้น=ม.1/2    )"_s,
                       u"ห้อง 333         (วิชา=ว21101    ครู=0401      ชั้น=ม.2/1    )"_s};
}

// Each kind compares its own part; a teacher line is checked by its code here.
void TestDoubleBooking::pairsFound() {
    QFETCH(Owner, owner);
    QFETCH(QStringList, writes);
    QFETCH(QStringList, lines);
    for (const QString& w : writes) {
        const QStringList p = w.split(u'|');
        m_f->putSlot(owner, p[0], p[1], w.section(u'|', 2));
    }
    auto screen = open(owner);
    QStringList seen;
    for (const QStringList& pair : runBy(screen.get(), Qt::Key_F5))
        for (const QString& text : pair)
            if (text.startsWith(u"3,5:"_s) || text.startsWith(u"5,5:"_s)) seen << text.mid(4);
    if (owner == Owner::Teacher)
        for (QString& s : seen) s = s.left(4);
    QCOMPARE(seen, lines);
}

void TestDoubleBooking::checkOneExaminesOneDayPeriod_data() {
    QTest::addColumn<int>("dayIndex");  // chosen in the day list
    QTest::addColumn<int>("periodIndex");
    QTest::addColumn<bool>("sameNames");  // day 4 named as day 3
    QTest::addColumn<QString>("found");
    QTest::newRow("day 3 period 5") << 2 << 4 << false << u"305"_s;
    QTest::newRow("day 3 period 6") << 2 << 5 << false << u"306"_s;
    QTest::newRow("a repeated day name takes the first") << 3 << 4 << true << u"305"_s;
}

// Check one examines the first day and period of the chosen names only and
// leaves that range in dta(1)..dta(4).
void TestDoubleBooking::checkOneExaminesOneDayPeriod() {
    QFETCH(int, dayIndex);
    QFETCH(int, periodIndex);
    QFETCH(bool, sameNames);
    QFETCH(QString, found);
    if (sameNames) setOption(*m_f, {{u"da4"_s, area(u"option"_s).text(u"da3"_s)}});
    for (const QString& code : {u"305"_s, u"306"_s, u"405"_s}) {
        m_f->putSlot(Owner::Teacher, u"0401"_s, code, lesson(u"ค21101"_s, u"ม.1/2"_s, u"R"_s + code));
        m_f->putSlot(Owner::Teacher, u"0502"_s, code, lesson(u"ว21101"_s, u"ม.2/1"_s, u"R"_s + code));
    }
    auto screen = open(Owner::Teacher);
    screen->dayList()->setCurrentIndex(dayIndex);
    screen->periodList()->setCurrentIndex(periodIndex);
    const QList<QStringList> pairs = runBy(screen.get(), Qt::Key_F4);
    QCOMPARE(pairs.size(), 1);
    QVERIFY(pairs[0].join(u'\n').contains(u"ห้อง=R"_s + found));
    const int day = found.left(1).toInt(), period = found.mid(1).toInt();
    for (int c = 1; c <= 4; ++c) QCOMPARE(session().dta(c).toInt(), (QList<int>{day, period, day, period})[c - 1]);
    // The lists are set back to their first rows at the next activation.
    screen->activate();
    QCOMPARE(screen->dayList()->currentIndex(), 0);
    QCOMPARE(screen->findChild<QPushButton*>(u"checkOne"_s)->text(), u"ตรวจบาง"_s + opt(u"n_period"_s) + u" F4"_s);
}

// F10 at the first pair of a check of all day-periods ends the whole run.
void TestDoubleBooking::f10EndsTheWholeRun() {
    for (const QString& code : {u"101"_s, u"714"_s}) {
        m_f->putSlot(Owner::Room, u"222"_s, code, slotText(u"ค21101"_s, u"0401"_s, u"ม.1/2"_s, u'7', kSomsak));
        m_f->putSlot(Owner::Room, u"333"_s, code, slotText(u"ค21101"_s, u"0401"_s, u"ม.2/1"_s, u'7', kSomsak));
    }
    auto screen = open(Owner::Room);
    area(u"room"_s).last();
    const auto pairs = runBy(screen.get(), Qt::Key_F5, [](int) { return QList<Qt::Key>{Qt::Key_F10}; });
    QCOMPARE(pairs.size(), 1);
    QVERIFY(screen->controls()->isVisible());
    QVERIFY(!screen->checking());
    QCOMPARE(area(u"room"_s).recno(), m_f->recnoOf(Owner::Room, u"111"_s));
    QCOMPARE(screen->palette().color(QPalette::Window), QColor(255, 200, 230));
}

// While a pair is shown, keys other than Enter and F10 do nothing.
void TestDoubleBooking::otherKeysAreIgnored() {
    for (const QString& code : {u"101"_s, u"102"_s}) {
        m_f->putSlot(Owner::Teacher, u"0401"_s, code, lesson(u"ค21101"_s, u"ม.1/2"_s, u"222"_s));
        m_f->putSlot(Owner::Teacher, u"0502"_s, code, lesson(u"ว21101"_s, u"ม.2/1"_s, u"222"_s));
    }
    auto screen = open(Owner::Teacher);
    const auto pairs = runBy(screen.get(), Qt::Key_F5, [&](int pair) {
        if (pair == 1) return QList<Qt::Key>{Qt::Key_Escape, Qt::Key_A, Qt::Key_F4, Qt::Key_F5, Qt::Key_Return};
        return QList<Qt::Key>{Qt::Key_Return};
    });
    QCOMPARE(pairs.size(), 2);
    QVERIFY(screen->isVisible());
}

// The run reads as it goes: after a pause it reads the day-period again,
// and later day-periods as they come, so another computer's changes count.
// The close box while a pair is shown ends the run as F10 does; the screen
// stays, and closes at the next close.
void TestDoubleBooking::closeBoxDuringAPauseEndsTheRun() {
    for (const QString& code : {u"101"_s, u"102"_s}) {
        m_f->putSlot(Owner::Class, u"ม.1/2"_s, code, slotText(u"ค21101"_s, u"0401"_s, u"222"_s, u'7', kSomsak));
        m_f->putSlot(Owner::Class, u"ม.2/1"_s, code, slotText(u"ว21101"_s, u"0502"_s, u"222"_s, u'7', kSomsak));
    }
    auto screen = open(Owner::Class);
    QList<QStringList> pairs;
    connect(screen.get(), &DoubleBookingScreen::pairShown, screen.get(), [&] {
        pairs << shown(screen->surface());
        QTimer::singleShot(0, screen.get(), [&] { screen->close(); });
    });
    QTest::keyClick(screen.get(), Qt::Key_F5);
    QCOMPARE(pairs.size(), 1);
    QVERIFY(screen->isVisible());
    QVERIFY(screen->controls()->isVisible());
    screen->close();
    QVERIFY(!screen->isVisible());
}

void TestDoubleBooking::helpAndCaptions_data() {
    QTest::addColumn<Owner>("owner");
    QTest::addColumn<QString>("help");
    QTest::addColumn<QString>("subtitle");
    QTest::newRow("teachers") << Owner::Teacher << u"84 หรือ 6-3|ตรวจสอบการซ้ำซ้อนครู"_s
                              << u"(ตรวจแบบ วัน-เวลาเดียวกัน ครู 2 คนใช้ห้องเรียนเดียวกัน)"_s;
    QTest::newRow("class groups") << Owner::Class << u"85 หรือ 6-4|ตรวจสอบการซ้ำซ้อนนักเรียน"_s
                                  << u"(ตรวจแบบ วัน-เวลาเดียวกัน นักเรียน 2 ชั้น ใช้ห้องเรียนเดียวกัน)"_s;
    QTest::newRow("rooms") << Owner::Room << u"85 หรือ 6-4|ตรวจสอบการซ้ำซ้อนห้องเรียน"_s
                           << u"(ตรวจแบบ วัน-เวลาเดียวกัน ห้องเรียน 2 ห้อง มีครูสอนคนเดียวกัน)"_s;
}

// Each kind's subtitle and help; the captions come from the options.
void TestDoubleBooking::helpAndCaptions() {
    QFETCH(Owner, owner);
    QFETCH(QString, help);
    QFETCH(QString, subtitle);
    QStringList asked;
    screenHooks().help = [&asked](const QString& hint, const QString& topic) { asked << hint + u'|' + topic; };
    auto screen = open(owner);
    QTest::mouseClick(screen->findChild<QPushButton*>(u"help"_s), Qt::LeftButton);
    screenHooks().help = {};
    QCOMPARE(asked, QStringList{help});
    QCOMPARE(screen->findChild<QLabel*>(u"subtitle"_s)->text(), subtitle);
    QCOMPARE(screen->findChild<QPushButton*>(u"checkAll"_s)->text(), u"ตรวจทุกวันทุก"_s + opt(u"n_period"_s) + u" F5"_s);
    QCOMPARE(screen->findChild<QLabel*>(u"periodLabel"_s)->text(), opt(u"privp0"_s));
    QCOMPARE(screen->dayList()->count(), 7);
    QCOMPARE(screen->periodList()->count(), 14);
    QVERIFY(screen->windowTitle().isEmpty());
}

void TestDoubleBooking::seesAnotherComputersChanges() {
    for (const QString& t : {u"0101"_s, u"0401"_s, u"0502"_s})
        m_f->putSlot(Owner::Teacher, t, u"101"_s, lesson(u"ค21101"_s, u"ม.1/2"_s, u"222"_s));
    auto screen = open(Owner::Teacher);
    const auto pairs = runBy(screen.get(), Qt::Key_F5, [&](int pair) {
        if (pair == 1) {
            // Meanwhile: the third teacher leaves the room, two others meet at 102.
            m_f->putSlot(Owner::Teacher, u"0502"_s, u"101"_s, blankSlot());
            m_f->putSlot(Owner::Teacher, u"0401"_s, u"102"_s, lesson(u"ค21101"_s, u"ม.1/2"_s, u"333"_s));
            m_f->putSlot(Owner::Teacher, u"0502"_s, u"102"_s, lesson(u"ค21101"_s, u"ม.1/2"_s, u"333"_s));
        }
        return QList<Qt::Key>{Qt::Key_Return};
    });
    QCOMPARE(pairs.size(), 2);
    QVERIFY(pairs[1].join(u'\n').contains(u"ห้อง=333"_s));
}

void TestDoubleBooking::readsEachDayPeriodOnce_data() {
    QTest::addColumn<Owner>("owner");
    QTest::addColumn<QStringList>("writes");  // "code dayperiod slot", written before the run
    QTest::addColumn<int>("pairs");
    const QString lessonIn222 = slotText(u"ค21101"_s, u"0401"_s, u"222"_s, u'7', kSomsak);
    QTest::newRow("three teachers in one room, two at the last day-period")
        << Owner::Teacher
        << QStringList{u"0101|101|"_s + lesson(u"ก"_s, u"1/1"_s, u"222"_s),
                       u"0401|101|"_s + lesson(u"ค21101"_s, u"ม.1/2"_s, u"222"_s),
                       u"0502|101|"_s + lesson(u"ว21101"_s, u"ม.2/1"_s, u"222"_s),
                       u"0401|714|"_s + lesson(u"ค21101"_s, u"ม.1/2"_s, u"333"_s),
                       u"0502|714|"_s + lesson(u"ว21101"_s, u"ม.2/1"_s, u"333"_s)}
        << 4;
    QTest::newRow("class groups in one room at two day-periods")
        << Owner::Class
        << QStringList{u"ม.1/2|305|"_s + lessonIn222, u"ม.2/1|305|"_s + lessonIn222, u"ม.1/2|306|"_s + lessonIn222,
                       u"ม.2/1|306|"_s + lessonIn222}
        << 2;
    QTest::newRow("no pair at all") << Owner::Room << QStringList{} << 0;
}

// While no one stores anything, a check of all day-periods reads each of
// them once, however many pairs the user goes on from.
void TestDoubleBooking::readsEachDayPeriodOnce() {
    QFETCH(Owner, owner);
    QFETCH(QStringList, writes);
    QFETCH(int, pairs);
    putSlots(*m_f, owner, writes);
    auto screen = open(owner);
    StatementTrace trace(*session().data);
    QVERIFY(trace.tracing());
    QCOMPARE(runBy(screen.get(), Qt::Key_F5).size(), pairs);
    QCOMPARE(dayPeriodReads(trace, owner), everyDayPeriod());
}

void TestDoubleBooking::aWriteDuringAPauseIsReadBeforeTheNextPair_data() {
    QTest::addColumn<QStringList>("before");  // "code dayperiod slot", written before the run
    QTest::addColumn<QStringList>("during");  // written by the other computer while pair 1 is shown
    QTest::addColumn<QStringList>("lines");   // the first four characters of the A and B lines, in turn
    QTest::addColumn<QString>("secondPair");  // a text the second pair shows, when there is one
    QTest::addColumn<int>("reads101");
    const QString in222 = lesson(u"ค21101"_s, u"ม.1/2"_s, u"222"_s);
    const QStringList three{u"0101|101|"_s + in222, u"0401|101|"_s + in222, u"0502|101|"_s + in222};
    QTest::newRow("a changed subject shows as stored now")
        << three << QStringList{u"0502|101|"_s + lesson(u"ว99999"_s, u"ม.1/2"_s, u"222"_s)}
        << QStringList{u"0101"_s, u"0401"_s, u"0101"_s, u"0502"_s, u"0401"_s, u"0502"_s} << u"วิชา=ว99999"_s << 2;
    QTest::newRow("a teacher who left the room is not shown")
        << three << QStringList{u"0502|101|"_s + blankSlot()} << QStringList{u"0101"_s, u"0401"_s} << QString() << 2;
    QTest::newRow("a teacher who came into the room is shown")
        << QStringList{u"0101|101|"_s + in222, u"0502|101|"_s + in222} << QStringList{u"0401|101|"_s + in222}
        << QStringList{u"0101"_s, u"0502"_s, u"0401"_s, u"0502"_s} << u"3,5:0401"_s << 2;
    QTest::newRow("a write at a later day-period only") << three << QStringList{u"0401|102|"_s + in222}
                                                         << QStringList{u"0101"_s, u"0401"_s, u"0101"_s, u"0502"_s,
                                                                        u"0401"_s, u"0502"_s}
                                                         << u"วิชา=ค21101"_s << 2;
    QTest::newRow("no write") << three << QStringList{}
                              << QStringList{u"0101"_s, u"0401"_s, u"0101"_s, u"0502"_s, u"0401"_s, u"0502"_s}
                              << u"วิชา=ค21101"_s << 1;
}

// What another computer stores while a pair is shown is read before the
// next pair is shown, and only then: the pair after a write shows the slots
// as stored now, the pairs after a pause without one come from the read
// the run has.
void TestDoubleBooking::aWriteDuringAPauseIsReadBeforeTheNextPair() {
    QFETCH(QStringList, before);
    QFETCH(QStringList, during);
    QFETCH(QStringList, lines);
    QFETCH(QString, secondPair);
    QFETCH(int, reads101);
    putSlots(*m_f, Owner::Teacher, before);
    auto screen = open(Owner::Teacher);
    StatementTrace trace(*session().data);
    const auto pairs = runBy(screen.get(), Qt::Key_F5, [&](int pair) {
        if (pair == 1) putSlots(*m_f, Owner::Teacher, during);
        return QList<Qt::Key>{Qt::Key_Return};
    });
    QStringList seen = pairLines(pairs);
    for (QString& l : seen) l = l.left(4);
    QCOMPARE(seen, lines);
    if (!secondPair.isEmpty()) QVERIFY2(pairs[1].join(u'\n').contains(secondPair), qPrintable(pairs[1].join(u'\n')));
    QMap<QString, int> reads = everyDayPeriod();
    reads[u"101"_s] = reads101;
    QCOMPARE(dayPeriodReads(trace, Owner::Teacher), reads);
}

// After Enter the run reads the day-periods up to the next pair with the
// wait text, and only that, painted on the surface.
void TestDoubleBooking::waitTextShownWhileTheRunReadsOn() {
    for (const QString& code : {u"101"_s, u"714"_s}) {
        m_f->putSlot(Owner::Teacher, u"0401"_s, code, lesson(u"ค21101"_s, u"ม.1/2"_s, u"222"_s));
        m_f->putSlot(Owner::Teacher, u"0502"_s, code, lesson(u"ว21101"_s, u"ม.2/1"_s, u"222"_s));
    }
    auto screen = open(Owner::Teacher);
    // What the surface showed at each of its paints, and the pairs shown so far then.
    struct Painted : QObject {
        const CharacterSurface* surface;
        const int* pairs;
        QList<std::pair<int, QStringList>> seen;
        Painted(const CharacterSurface* s, const int* p) : surface(s), pairs(p) {}
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) seen.append({*pairs, shown(surface)});
            return false;
        }
    };
    int pairs = 0;
    Painted painted(screen->surface(), &pairs);
    screen->surface()->installEventFilter(&painted);
    runBy(screen.get(), Qt::Key_F5, [&](int pair) {
        pairs = pair;
        return QList<Qt::Key>{Qt::Key_Return};
    });
    screen->surface()->removeEventFilter(&painted);
    QCOMPARE(pairs, 2);
    const QStringList wait{u"4,26:โปรดรอสักครู่  กำลังตรวจสอบ"_s};
    QVERIFY(painted.seen.contains(std::pair{0, wait}));  // before the first pair
    QVERIFY(painted.seen.contains(std::pair{1, wait}));  // reading on from 102 to 714
}

QTEST_MAIN(TestDoubleBooking)
#include "test_doublebooking.moc"
