// The guides' doors: each page offers the menu codes of its steps, in the
// order the steps stand, captioned as their menu entries.
#include <QTest>

#include "masters/guides.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia::masters;

// Checks the guide descriptors as plain data, without opening a screen: which menu codes and
// captions the doors of a page carry, and the title, tabs and help reference of each guide. Each
// test reads its rows from the matching _data method, asks guideDescriptor for the guide and
// compares whole lists, so order, repeats and length all count. Guide is a column type in those
// tables and has to be known to the meta-type system for that.
Q_DECLARE_METATYPE(ordavia::masters::Guide)

class TestGuides : public QObject {
    Q_OBJECT

private slots:
    void doorsOfEachPage_data();
    void doorsOfEachPage();
    void frames_data();
    void frames();
};

void TestGuides::doorsOfEachPage_data() {
    QTest::addColumn<Guide>("guide");
    QTest::addColumn<int>("page");
    QTest::addColumn<QList<int>>("codes");
    QTest::addColumn<QStringList>("captions");
    const QString manyTeachers = u"Lock คาบครู (พร้อมกันหลายคน)"_s;
    const QString manyClasses = u"Lock คาบนักเรียน (พร้อมกันหลายชั้น)"_s;
    const QString teacherRoom = u"Lock คาบครูกับห้องเรียน"_s;
    QTest::newRow("lunch break") << Guide::LunchBreak << 0 << QList<int>{106, 302, 304, 306}
                                 << QStringList{u"แฟ้มข้อมูล ภาคเรียน/ปีการศึกษา/เวลา/คาบ"_s, manyTeachers, manyClasses,
                                                u"Lock คาบห้องเรียน (พร้อมกันหลายห้องเรียน)"_s};
    // Codes may repeat on a page: 302 is both the first and the third door here. The doors
    // therefore cannot be collected into a set or looked up by code alone.
    QTest::newRow("wizards 1 and 2") << Guide::PeriodWizards << 0 << QList<int>{302, 304, 302, 305}
                                     << QStringList{manyTeachers, manyClasses, manyTeachers,
                                                    u"Lock คาบห้องเรียน (ทีละห้องเรียน)"_s};
    QTest::newRow("wizards 3 and 4") << Guide::PeriodWizards << 1 << QList<int>{401, 307, 308, 304}
                                     << QStringList{u"จัดตารางสอน"_s, u"Lock คาบครูกับนักเรียน"_s, teacherRoom, manyClasses};
    QTest::newRow("wizard 5, cases 1 and 2")
        << Guide::PeriodWizards << 2 << QList<int>{301, 304, 308, 304}
        << QStringList{u"Lock คาบครู (ทีละคน)"_s, manyClasses, teacherRoom, manyClasses};
    QTest::newRow("wizard 6, cases 1 and 2")
        << Guide::PeriodWizards << 3 << QList<int>{302, 303, 302, 309}
        << QStringList{manyTeachers, u"Lock คาบนักเรียน (ทีละชั้น)"_s, manyTeachers, u"Lock คาบนักเรียนกับห้องเรียน"_s};
}

void TestGuides::doorsOfEachPage() {
    QFETCH(Guide, guide);
    QFETCH(int, page);
    QFETCH(QList<int>, codes);
    QFETCH(QStringList, captions);
    QList<int> gotCodes;
    QStringList gotCaptions;
    // Codes and captions are gathered in one pass, so the same position in both lists belongs to
    // the same door.
    for (const GuideDoor& door : guideDescriptor(guide).doors(page)) {
        gotCodes << door.menuCode;
        gotCaptions << door.caption;
    }
    QCOMPARE(gotCodes, codes);
    QCOMPARE(gotCaptions, captions);
}

void TestGuides::frames_data() {
    QTest::addColumn<Guide>("guide");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("tabs");
    QTest::addColumn<QString>("helpPage");
    QTest::addColumn<QString>("helpTopic");
    // The lunch break guide has exactly one page, and that page has an empty tab caption. An empty
    // QStringList would mean no page at all and would not match.
    QTest::newRow("fwizard1") << Guide::LunchBreak << u"กำหนดพักเที่ยง"_s << QStringList{QString()} << u"69 หรือ 3-5"_s
                              << u"กำหนดพักเที่ยง"_s;
    QTest::newRow("fwizard2") << Guide::PeriodWizards << u"Wizards กำหนดคาบ"_s
                              << QStringList{u"หน้า 1"_s, u"หน้า 2"_s, u"หน้า 3"_s, u"หน้า 4"_s} << u"70 หรือ 3-6"_s
                              << u"กำหนดคาบ"_s;
}

void TestGuides::frames() {
    QFETCH(Guide, guide);
    QFETCH(QString, title);
    QFETCH(QStringList, tabs);
    QFETCH(QString, helpPage);
    QFETCH(QString, helpTopic);
    const GuideDescriptor d = guideDescriptor(guide);
    QCOMPARE(d.title, title);
    QStringList got;
    for (const auto& p : d.pages) got << p.tab;
    QCOMPARE(got, tabs);
    // The close caption is the same for both guides, so it is compared here and not given a
    // column.
    QCOMPARE(d.closeCaption, u"จบ Esc"_s);
    QCOMPARE(d.helpPage, helpPage);
    QCOMPARE(d.helpTopic, helpTopic);
}

QTEST_MAIN(TestGuides)
#include "test_guides.moc"
