// The free-period checks of one day, driven through their screens: the page
// count of the marked owners at every entry of the print page, the recount
// against another computer's marking, deleted owners, the day and page a
// press prints, the mark page's texts and the class word, and page 2 of 39
// owners of every kind as the layouts paint it.
#include <QButtonGroup>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <memory>

#include "../../admin/screendriver.h"
#include "arrangefixture.h"
#include "printing/engine/reportlayout.h"
#include "printing/free_periods/freeperiods.h"
#include "printing/screens/markpage.h"
#include "printing/screens/printrun.h"
#include "printing/screens/printscreen.h"
#include "shell/scriptedplatform.h"
#include "store/session.h"
#include "store/table.h"
#include "store/text.h"
#include "support/legible.h"
#include "support/golden.h"
#include "support/menufixture.h"
#include "support/smallschool.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;
using namespace ordavia::print;

namespace {

const PrintFamily& familyOf(Owner owner) {
    return owner == Owner::Teacher ? frechkt() : owner == Owner::Class ? frechks() : frechkr();
}

// The code of added owner `i` (1-based): after the school's own in index order.
QString addedCode(Owner owner, int i) {
    const QString n = QString::number(i).rightJustified(3, u'0');
    return owner == Owner::Teacher ? u"7"_s + n : owner == Owner::Class ? u"ก"_s + n : u"ห"_s + n;
}

// Another computer adds `n` owners, marked for the check.
void addMarked(Database& db, Owner owner, int n) {
    WriteTransaction w(db);
    Table t(db, ownerTable(owner));
    for (int i = 1; i <= n; ++i) {
        QVariantMap values{{ownerKeyField(owner), addedCode(owner, i)}, {u"get4"_s, u"#"_s}};
        if (owner == Owner::Teacher) values.insert(u"name"_s, u"ครู%1"_s.arg(i));
        if (owner == Owner::Class) {
            values.insert(u"group"_s, 99);
            values.insert(u"orderstud"_s, i);
        }
        t.append(values);
        t.write();
    }
    w.commit();
}

void putMark(Database& db, Owner owner, const QString& code, const QString& mark) {
    test::putOwner(db, owner, code, {{u"get4"_s, mark}});
}

QString slot(const QString& subject, const QString& first, const QString& second, QChar kind, const QString& name) {
    return pad(subject, 9) + pad(first, 9) + pad(second, 9) + kind + pad(name, 13);
}

// The codes of a report's rows, in order.
QStringList codes(const Report& r) {
    QStringList got;
    for (const QVariantMap& row : r.data().rows) got << row.value(u"ocode"_s).toString();
    return got;
}

// The week settings as another computer changes them.
void putOption(Database& db, const QVariantMap& values) {
    WriteTransaction w(db);
    Table option(db, u"option"_s);
    option.first();
    for (auto it = values.begin(); it != values.end(); ++it) option.set(it.key(), it.value());
    option.write();
    w.commit();
}

void typePage(PrintScreen* s, const QString& page) {
    QSpinBox* spin = s->pageSpinner();
    spin->setFocus();
    spin->selectAll();
    QTest::keyClicks(spin, page);
}

}  // namespace

class TestFreePeriods : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void pageCounts_data();
    void pageCounts();
    void markingEnablesTheNextEntry();
    void deletedOwnerNotCounted();
    void otherSwapsOneMark();
    void otherAddsOneMark();
    void screens_data();
    void screens();
    void dayCaptionsAtEveryEntry();
    void classWordAtEveryEntry();
    void cells_data();
    void cells();
    void pageDumps_data();
    void pageDumps();

private:
    // Opens the family's screen, enters its print page with F3, runs `act`
    // there and closes the screen with Esc.
    void onPrintPage(const PrintFamily& f, const std::function<void(PrintScreen*)>& act);
    std::unique_ptr<ArrangeFixture> m_f;
    QList<Report> m_reports;
    ScriptedPlatform* m_platform = nullptr;
};

void TestFreePeriods::initTestCase() { setLayoutsFolder(QStringLiteral(ORDAVIA_SOURCE_LAYOUTS)); }

void TestFreePeriods::init() {
    m_platform = &ScriptedPlatform::install();
    m_f = std::make_unique<ArrangeFixture>();
    m_reports.clear();
    setReportSink([this](const Report& r, Destination) { m_reports << r; });
}

void TestFreePeriods::cleanup() {
    setReportSink({});
    session().school.clear();
    m_f.reset();
}

void TestFreePeriods::onPrintPage(const PrintFamily& f, const std::function<void(PrintScreen*)>& act) {
    bool ran = false;
    m_platform->onNextScreen([&](QWidget* w) {
        auto* s = qobject_cast<PrintScreen*>(w);
        press(w, Qt::Key_F3);
        act(s);
        ran = true;
        // A press stepped aside for its report: the screen's loop starts
        // again before it can close.
        whenShownAgain(s, [s] {
            if (s->isVisible()) press(s, Qt::Key_Escape);
        });
    });
    Watchdog guard(20000);
    PrintScreen::start(f);
    QVERIFY(!guard.fired());
    QVERIFY(ran);
}

void TestFreePeriods::pageCounts_data() {
    QTest::addColumn<int>("marked");
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("lastPage");  // owners on the last page
    QTest::newRow("none") << 0 << 0 << 0;
    QTest::newRow("38") << 38 << 1 << 38;
    QTest::newRow("39") << 39 << 2 << 1;
    QTest::newRow("76") << 76 << 2 << 38;
    QTest::newRow("77") << 77 << 3 << 1;
}

// The marked teachers counted into dta(2) at the entry; the page count, the
// spinner's bound and the buttons follow; the last page holds the rest.
void TestFreePeriods::pageCounts() {
    QFETCH(int, marked);
    QFETCH(int, pages);
    QFETCH(int, lastPage);
    addMarked(m_f->other(), Owner::Teacher, marked);
    onPrintPage(frechkt(), [&](PrintScreen* s) {
        QCOMPARE(s->pageCountBox()->text(), QString::number(pages));
        QCOMPARE(session().dta(2).toInt(), marked);
        QCOMPARE(s->list()->rowCount(), marked);
        QCOMPARE(s->pageSpinner()->isReadOnly(), pages == 0);
        QCOMPARE(s->previewButton()->isEnabled(), pages > 0);
        QCOMPARE(s->printButton()->isEnabled(), pages > 0);
        QCOMPARE(s->pageSpinner()->maximum(), std::max(1, pages));
        QCOMPARE(s->pageSpinner()->value(), 1);
        if (pages > 0) typePage(s, QString::number(pages));
        press(s, Qt::Key_F8);
        press(s, Qt::Key_F9);
    });
    QVERIFY(m_platform->messages.isEmpty());
    if (pages == 0) {
        QVERIFY(m_reports.isEmpty());
        return;
    }
    QCOMPARE(m_reports.size(), 2);
    for (const Report& r : std::as_const(m_reports)) {
        QCOMPARE(r.data().rows.size(), lastPage);
        QCOMPARE(r.pageCount(), 1);
        QCOMPARE(r.data().rows.last().value(u"listno"_s).toInt(), marked);
        QCOMPARE(r.data().rows.last().value(u"ocode"_s).toString(), addedCode(Owner::Teacher, marked));
    }
}

// No owner marked: nothing to print; marked on page 1, the print page
// entered again counts it.
void TestFreePeriods::markingEnablesTheNextEntry() {
    onPrintPage(frechkt(), [&](PrintScreen* s) {
        QVERIFY(!s->previewButton()->isEnabled());
        press(s, Qt::Key_F2);
        press(s, Qt::Key_F5);  // mark all
        press(s, Qt::Key_F3);
        QCOMPARE(s->pageCountBox()->text(), u"1"_s);
        QCOMPARE(session().dta(2).toInt(), 3);
        QVERIFY(s->previewButton()->isEnabled());
        QVERIFY(!s->pageSpinner()->isReadOnly());
        // Leaving for the mark page lists every owner again.
        press(s, Qt::Key_F2);
        QCOMPARE(s->markPage()->grid()->rowCount(), 3);
    });
}

void TestFreePeriods::deletedOwnerNotCounted() {
    addMarked(m_f->other(), Owner::Teacher, 39);
    test::removeOwner(m_f->other(), Owner::Teacher, addedCode(Owner::Teacher, 5));
    onPrintPage(frechkt(), [&](PrintScreen* s) {
        QCOMPARE(session().dta(2).toInt(), 38);
        QCOMPARE(s->pageCountBox()->text(), u"1"_s);
        press(s, Qt::Key_F8);
    });
    QCOMPARE(m_reports.size(), 1);
    const QStringList printed = codes(m_reports.first());
    QCOMPARE(printed.size(), 38);
    QVERIFY(!printed.contains(addedCode(Owner::Teacher, 5)));
}

// Another computer unmarks one teacher and marks another between the entry
// and the press: the counts agree and the new set prints. A page typed
// beyond the count prints page 1.
void TestFreePeriods::otherSwapsOneMark() {
    addMarked(m_f->other(), Owner::Teacher, 39);
    onPrintPage(frechkt(), [&](PrintScreen* s) {
        QCOMPARE(s->pageCountBox()->text(), u"2"_s);
        putMark(m_f->other(), Owner::Teacher, addedCode(Owner::Teacher, 1), u" "_s);
        putMark(m_f->other(), Owner::Teacher, u"0401"_s, u"#"_s);
        typePage(s, u"9"_s);
        press(s, Qt::Key_F8);
        QCOMPARE(s->pageSpinner()->value(), 1);
        typePage(s, u"2"_s);
        press(s, Qt::Key_F8);
        QCOMPARE(s->pageSpinner()->value(), 2);  // the page is not advanced
    });
    QVERIFY(m_platform->messages.isEmpty());
    QCOMPARE(m_reports.size(), 2);
    const QStringList first = codes(m_reports[0]);
    QCOMPARE(first.size(), 38);
    QCOMPARE(first.first(), u"0401"_s);
    QCOMPARE(first[1], addedCode(Owner::Teacher, 2));
    QCOMPARE(codes(m_reports[1]), QStringList{addedCode(Owner::Teacher, 39)});
}

// Another computer marks one more: the press says so and prints nothing,
// the page count follows the new count and the spinner is back on 1; the
// next press prints.
void TestFreePeriods::otherAddsOneMark() {
    addMarked(m_f->other(), Owner::Teacher, 38);
    onPrintPage(frechkt(), [&](PrintScreen* s) {
        QCOMPARE(s->pageCountBox()->text(), u"1"_s);
        putMark(m_f->other(), Owner::Teacher, u"0101"_s, u"#"_s);
        press(s, Qt::Key_F8);
        QVERIFY(m_reports.isEmpty());
        QCOMPARE(m_platform->messages.size(), 1);
        const Message& m = m_platform->messages.first();
        QCOMPARE(m.text, u"ข้อมูล รหัส ชื่อ-สกุล ครู-อาจารย์ ได้ถูกเพิ่มหรือลบ"_s);
        QCOMPARE(m.title, u"ข้อมูลถูกเปลี่ยนแปลง"_s);
        QCOMPARE(m.icon, Icon::Warning);
        QCOMPARE(m.buttons, Buttons::Ok);
        QCOMPARE(s->pageCountBox()->text(), u"2"_s);
        QCOMPARE(s->pageSpinner()->maximum(), 2);
        QCOMPARE(s->pageSpinner()->value(), 1);
        QCOMPARE(session().dta(2).toInt(), 39);
        QCOMPARE(s->list()->rowCount(), 39);
        QVERIFY(!session().data->inWrite());
        press(s, Qt::Key_F8);
        QCOMPARE(m_reports.size(), 1);
        QCOMPARE(codes(m_reports.first()).first(), u"0101"_s);
    });
}

void TestFreePeriods::screens_data() {
    QTest::addColumn<int>("owner");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("tabs");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("changed");
    QTest::newRow("frechkt") << int(Owner::Teacher) << u"พิมพ์ ตรวจสอบคาบว่างครู"_s
                             << QStringList{u"กำหนด # เลือกครูที่จะพิมพ์ F2"_s,
                                            u"แสดงรายการที่เลือกพิมพ์ ตั้งค่าพิมพ์ และพิมพ์ตรวจสอบคาบว่างครู F3"_s}
                             << u"ครู"_s << u"ข้อมูล รหัส ชื่อ-สกุล ครู-อาจารย์ ได้ถูกเพิ่มหรือลบ"_s;
    QTest::newRow("frechks") << int(Owner::Class) << u"พิมพ์ ตรวจสอบคาบว่างนักเรียน"_s
                             << QStringList{u"กำหนด # เลือกนักเรียนที่จะพิมพ์ F2"_s,
                                            u"แสดงรายการที่เลือกพิมพ์ ตั้งค่าพิมพ์ และพิมพ์ตรวจสอบคาบว่างนักเรียน F3"_s}
                             << u"นักเรียน"_s << u"ข้อมูล รหัสนักเรียน ได้ถูกเพิ่มหรือลบ"_s;
    QTest::newRow("frechkr") << int(Owner::Room) << u"พิมพ์ ตรวจสอบคาบว่างห้องเรียน"_s
                             << QStringList{u"กำหนด # เลือกห้องเรียนที่จะพิมพ์ F2"_s,
                                            u"แสดงรายการที่เลือกพิมพ์ ตั้งค่าพิมพ์ และพิมพ์ตรวจสอบคาบว่างห้องเรียน F3"_s}
                             << u"ห้องเรียน"_s << u"ข้อมูล ห้องเรียน ได้ถูกเพิ่มหรือลบ"_s;
}

// Each screen's captions, mark, notes and tooltips, its print page without
// emblem, settings buttons or export, and its own changed-count message.
void TestFreePeriods::screens() {
    QFETCH(int, owner);
    QFETCH(QString, title);
    QFETCH(QStringList, tabs);
    QFETCH(QString, word);
    QFETCH(QString, changed);
    const PrintFamily& f = familyOf(Owner(owner));
    QCOMPARE(f.markField, u"get4"_s);
    QCOMPARE(f.markNotes.first(), u"1. "_s + word + u"ที่กำหนด # จะถูกตรวจสอบคาบว่าง"_s);
    QCOMPARE(f.markTooltip, u"เพิ่ม # ให้แก่"_s + word + u"ทั้งหมด"_s);
    QCOMPARE(f.clearTooltip, u"ล้าง # ออกจาก"_s + word + u"ทั้งหมด"_s);
    QCOMPARE(f.helpHint + u'|' + f.helpTopic, u"94 หรือ 7-9|พิมพ์ตรวจสอบคาบว่าง"_s + word);
    onPrintPage(f, [&](PrintScreen* s) {
        QCOMPARE(s->windowTitle(), title);
        QStringList got;
        for (int i = 0; i < s->pages()->count(); ++i) got << s->pages()->tabText(i);
        QCOMPARE(got, tabs);
        QCOMPARE(s->previewButton()->text(), u"ภาพก่อนพิมพ์ / พิมพ์ F8"_s);
        QCOMPARE(s->printButton()->text(), u"พิมพ์ F9"_s);
        QVERIFY(!s->saveButton());
        QVERIFY(!s->loadButton());
        QVERIFY(!s->exportButton());
        QVERIFY(s->emblemGroup()->buttons().isEmpty());
        QCOMPARE(s->list()->horizontalHeaderItem(0)->text(), u"เลือก"_s);
        press(s, Qt::Key_F4);  // the paper-size help of the print page
        // The other computer marks an owner; the next entry counts it and the
        // recount of a press agrees.
        press(s, Qt::Key_F2);
        s->markPage()->markAll(true);
        press(s, Qt::Key_F3);
        addMarked(m_f->other(), Owner(owner), 1);
        press(s, Qt::Key_F8);
    });
    QCOMPARE(m_reports.size(), 0);
    QCOMPARE(m_platform->messages.size(), 2);
    const Message& paper = m_platform->messages.first();
    QCOMPARE(paper.text,
             u"        กำหนด Setting Printer ขนาดกระดาษ A4 หรือ กว้าง=21 ซม. สูง=29.7 ซม. พิมพ์แนวตั้ง คลิก No แสดงการตั้งเครื่องพิมพ์"_s);
    QCOMPARE(paper.title, u"ขนาดกระดาษ"_s);
    QCOMPARE(paper.buttons, Buttons::YesNo);
    QCOMPARE(m_platform->messages.last().text, changed);
    // The marks stay for the next time.
    QCOMPARE(m_f->stored(Owner(owner), addedCode(Owner(owner), 1), u"get4"_s), u"#"_s);
}

// The day buttons take the week's day names at every entry of the print
// page; the choice stays the user's; the seventh day is dta(1) = 7.
void TestFreePeriods::dayCaptionsAtEveryEntry() {
    addMarked(m_f->other(), Owner::Room, 1);
    onPrintPage(frechkr(), [&](PrintScreen* s) {
        auto* first = s->findChild<QRadioButton*>(u"choice1_1"_s);
        QCOMPARE(first->text(), u"จันทร์"_s);
        QVERIFY(first->isChecked());
        clickNamed(s, u"choice1_7"_s);
        putOption(m_f->other(), {{u"da7"_s, QString()}, {u"da1"_s, u"วันแรก"_s}});
        press(s, Qt::Key_F2);
        press(s, Qt::Key_F3);
        QCOMPARE(first->text(), u"วันแรก"_s);
        auto* seventh = s->findChild<QRadioButton*>(u"choice1_7"_s);
        QCOMPARE(seventh->text(), QString());
        QVERIFY(seventh->isChecked());
        press(s, Qt::Key_F8);
    });
    QCOMPARE(m_reports.size(), 1);
    QCOMPARE(session().dta(1).toInt(), 7);
    QCOMPARE(m_reports.first().data().dta.value(1).toInt(), 7);
    QCOMPARE(m_reports.first().data().dta.value(2).toInt(), 1);
}

// The class code column under the school's class word, read anew at every
// entry of either page.
void TestFreePeriods::classWordAtEveryEntry() {
    onPrintPage(frechks(), [&](PrintScreen* s) {
        putOption(m_f->other(), {{u"prestud"_s, 3}});
        press(s, Qt::Key_F2);
        QCOMPARE(s->markPage()->grid()->horizontalHeaderItem(1)->text(), u"นิสิต"_s);
        putOption(m_f->other(), {{u"prestud"_s, 4}});
        press(s, Qt::Key_F3);
        QCOMPARE(s->list()->horizontalHeaderItem(1)->text(), u"นักศึกษา"_s);
    });
}

void TestFreePeriods::cells_data() {
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QString>("cell");
    QTest::newRow("free") << QString(41, u' ') << u"ว่าง"_s;
    QTest::newRow("lesson") << slot(u"ค21101"_s, u"ม.1/2"_s, u"222"_s, u'7', u"สมศักดิ์"_s) << u"ค21101"_s;
    QTest::newRow("lock with a free line") << slot({}, u"ประชุม"_s, {}, u'1', {}) << u"ประชุม"_s;
}

void TestFreePeriods::cells() {
    QFETCH(QString, slot);
    QFETCH(QString, cell);
    QCOMPARE(freeCheckCell(slot), cell);
}

void TestFreePeriods::pageDumps_data() {
    QTest::addColumn<int>("owner");
    QTest::addColumn<int>("day");
    QTest::newRow("rechkt, day 3") << int(Owner::Teacher) << 3;
    QTest::newRow("rechks, day 1") << int(Owner::Class) << 1;
    QTest::newRow("rechkr, day 7") << int(Owner::Room) << 7;
}

// Page 2 of 39 marked owners: the 39th alone, with a lesson, a lock of a
// free line and free periods on the chosen day; printed twice alike.
void TestFreePeriods::pageDumps() {
    QFETCH(int, owner);
    QFETCH(int, day);
    const Owner o = Owner(owner);
    session().school = u"โรงเรียนบ้านหนองบัว"_s;  // as after a sign-in
    addMarked(m_f->other(), o, 39);
    const QString last = addedCode(o, 39);
    if (o == Owner::Teacher)
        test::putOwner(m_f->other(), o, last,
                       {{u"sex"_s, u"นาย"_s}, {u"name"_s, u"สมศักดิ์"_s}, {u"surname"_s, u"ใจดี"_s}});
    else
        test::putOwner(m_f->other(), o, last, {{o == Owner::Class ? u"ruse"_s : u"name_room"_s, u"วิทยาศาสตร์"_s}});
    const QString d = QString::number(day);
    test::putSlot(m_f->other(), o, last, d + u"01"_s, slot(u"ค21101"_s, u"ม.1/2"_s, u"222"_s, u'7', u"สมศักดิ์"_s));
    test::putSlot(m_f->other(), o, last, d + u"02"_s, slot({}, u"ประชุม"_s, {}, u'1', {}));
    test::putSlot(m_f->other(), o, last, d + u"14"_s, slot(u"ว21101"_s, u"ม.2/1"_s, u"333"_s, u'7', u"สมศักดิ์"_s));
    // Another day's lesson is not on the page.
    test::putSlot(m_f->other(), o, last, QString::number(day % 7 + 1) + u"03"_s,
                  slot(u"ส21101"_s, u"ม.1/2"_s, u"222"_s, u'7', u"สมศักดิ์"_s));
    onPrintPage(familyOf(o), [&](PrintScreen* s) {
        clickNamed(s, u"choice1_%1"_s.arg(day));
        typePage(s, u"2"_s);
        press(s, Qt::Key_F8);
        press(s, Qt::Key_F8);
    });
    QCOMPARE(m_reports.size(), 2);
    QCOMPARE(session().dta(1).toInt(), day);
    QCOMPARE(session().dta(2).toInt(), 39);
    const Report& r = m_reports.first();
    QCOMPARE(r.data().rows.size(), 1);
    QCOMPARE(r.data().rows.first().value(u"nfree"_s).toInt(), 11);
    QCOMPARE(m_reports[1].dump(), r.dump());
    const QString layout = r.layout().name();
    QCOMPARE(layout, o == Owner::Teacher ? u"rechkt"_s : o == Owner::Class ? u"rechks"_s : u"rechkr"_s);
    ORDAVIA_CHECK_LEGIBLE_AT_6PT(r);
    ORDAVIA_COMPARE_GOLDEN(r.dump(), QStringLiteral(ORDAVIA_GOLDEN_DIR), layout + u".txt"_s);
}

QTEST_MAIN(TestFreePeriods)
#include "test_freeperiods.moc"
