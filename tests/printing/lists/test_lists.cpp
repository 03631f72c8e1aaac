// The code lists and blank forms, driven through their screens: page counts
// at opening and at the check box, the page spinner, the entries of a page,
// the recount against another computer's change, the owner table held by
// another computer, the keys, and the pages of every list and form.
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "../../admin/screendriver.h"
#include "arrangefixture.h"
#include "printing/engine/reportlayout.h"
#include "printing/lists/formscreen.h"
#include "printing/lists/listscreen.h"
#include "printing/screens/printrun.h"
#include "shell/hooks.h"
#include "shell/scriptedplatform.h"
#include "store/session.h"
#include "store/storeerror.h"
#include "store/table.h"
#include "store/text.h"
#include "support/folder.h"
#include "support/legible.h"
#include "support/golden.h"
#include "support/menufixture.h"
#include "support/smallschool.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;
using namespace ordavia::print;
using namespace ordavia::print::lists;

namespace {

const ListFamily& listNamed(const QString& code) {
    for (const ListFamily* f : {&frete2(), &frest2(), &frero2(), &fresubj()})
        if (f->code == code) return *f;
    qFatal("no list %s", qPrintable(code));
}

// The owner table holds `count` live owners of the other computer's making,
// numbered from 1 (codes "1001"..., "ก1"...), in place of the school's.
void replaceOwners(Database& db, const QString& table, int count) {
    WriteTransaction w(db);
    Table t(db, table);
    for (bool more = t.first(); more; more = t.first()) t.markDeleted();
    const QString key = test::keyField(table);
    for (int i = 1; i <= count; ++i) {
        const QString code =
            table == u"teach"_s ? QString::number(1000 + i) : u"ก"_s + QString::number(i).rightJustified(3, u'0');
        t.append({{key, code}});
        t.write();
    }
    w.commit();
}

// Another computer adds one owner.
void addOwner(Database& db, const QString& table, const QString& code) {
    WriteTransaction w(db);
    Table t(db, table);
    t.append({{test::keyField(table), code}});
    t.write();
    w.commit();
}

bool otherMayWrite(Database& other) {
    WriteTransaction w(other, WriteTransaction::Mode::TryOnce);
    return w.granted();
}

QString line(const Report& r, int n) { return r.data().rows.first().value(u"ln"_s + QString::number(n)).toString(); }

}  // namespace

class TestLists : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void pageCounts_data();
    void pageCounts();
    void entriesOpenColumns_data();
    void entriesOpenColumns();
    void detailedLines_data();
    void detailedLines();
    void emptyTableIsOneEmptyPage();
    void addedByAnotherComputer();
    void ownerTableHeld();
    void pageSpinnerLeftOutOfRange_data();
    void pageSpinnerLeftOutOfRange();
    void keysOfTheListScreen();
    void countedAgainWhenActivated();
    void helpAndPaper_data();
    void helpAndPaper();
    void missingLayout();
    void layoutReadAgainWhenItsFileChanges();
    void previewFailureShowsTheScreen();
    void pageDumps_data();
    void pageDumps();
    void formDumps_data();
    void formDumps();
    void formMissingSchoolEmblem();

private:
    // Runs the list's screen modally; `act` drives it while it is shown and,
    // once the screen is back from what `act` started, `after`; then Esc.
    void runList(const ListFamily& family, const std::function<void(ListScreen*)>& act,
                 const std::function<void(ListScreen*)>& after = {});
    void runForm(const FormFamily& family, const std::function<void(FormScreen*)>& act);

    std::unique_ptr<ArrangeFixture> m_f;
    ScriptedPlatform* m_platform = nullptr;
    QList<Report> m_reports;
    std::function<void()> m_onReport;  // runs inside the preview
};

void TestLists::initTestCase() { setLayoutsFolder(QStringLiteral(ORDAVIA_SOURCE_LAYOUTS)); }

void TestLists::init() {
    m_platform = &ScriptedPlatform::install();
    m_f = std::make_unique<ArrangeFixture>();
    m_reports.clear();
    m_onReport = {};
    setReportSink([this](const Report& r, Destination where) {
        QCOMPARE(where, Destination::Preview);  // the lists and forms preview only
        m_reports << r;
        if (m_onReport) m_onReport();
    });
}

void TestLists::cleanup() {
    setReportSink({});
    setLayoutsFolder(QStringLiteral(ORDAVIA_SOURCE_LAYOUTS));
    screenHooks().help = {};
    m_f.reset();
}

void TestLists::runList(const ListFamily& family, const std::function<void(ListScreen*)>& act,
                        const std::function<void(ListScreen*)>& after) {
    bool seen = false;
    m_platform->onNextScreen([&](QWidget* w) {
        seen = true;
        auto* s = qobject_cast<ListScreen*>(w);
        QVERIFY(s);
        act(s);
        // A press stepped aside for its preview: the screen's loop starts
        // again before it can close.
        whenShownAgain(s, [s, after] {
            if (after) after(s);
            if (s->isVisible()) press(s, Qt::Key_Escape);
        });
    });
    Watchdog guard;
    ListScreen::start(family);
    QVERIFY(!guard.fired());
    QVERIFY(seen);
}

void TestLists::runForm(const FormFamily& family, const std::function<void(FormScreen*)>& act) {
    bool seen = false;
    m_platform->onNextScreen([&](QWidget* w) {
        seen = true;
        auto* s = qobject_cast<FormScreen*>(w);
        QVERIFY(s);
        act(s);
        whenShownAgain(s, [s] {
            if (s->isVisible()) press(s, Qt::Key_Escape);
        });
    });
    Watchdog guard;
    FormScreen::start(family);
    QVERIFY(!guard.fired());
    QVERIFY(seen);
}

void TestLists::pageCounts_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("owners");
    QTest::addColumn<int>("shortPages");
    QTest::addColumn<int>("detailedPages");  // -1: no detailed list
    QTest::newRow("64 teachers") << u"frete2"_s << 64 << 1 << 6;
    QTest::newRow("65 teachers") << u"frete2"_s << 65 << 2 << 6;
    QTest::newRow("100 teachers") << u"frete2"_s << 100 << 2 << 10;
    QTest::newRow("no teacher") << u"frete2"_s << 0 << 1 << 1;
    QTest::newRow("96 class groups") << u"frest2"_s << 96 << 1 << 9;
    QTest::newRow("97 class groups") << u"frest2"_s << 97 << 2 << 9;
    QTest::newRow("65 rooms") << u"frero2"_s << 65 << 2 << 5;
    QTest::newRow("97 subjects") << u"fresubj"_s << 97 << 2 << -1;
}

// The count at opening, then ticking and unticking the check box: the page
// count and its tooltip follow the variant, the spinner goes back to 1, and
// dta(1) holds the count.
void TestLists::pageCounts() {
    QFETCH(QString, list);
    QFETCH(int, owners);
    QFETCH(int, shortPages);
    QFETCH(int, detailedPages);
    const ListFamily& family = listNamed(list);
    replaceOwners(m_f->other(), family.owners.table, owners);
    runList(family, [&](ListScreen* s) {
        QCOMPARE(s->pageCountBox()->text(), QString::number(shortPages));
        QCOMPARE(s->pageCountBox()->toolTip(), family.shortList.tooltip);
        QCOMPARE(s->pageSpinner()->maximum(), shortPages);
        QCOMPARE(session().dta(1).toInt(), owners);
        QCOMPARE(s->detailBox() != nullptr, detailedPages > 0);
        if (!s->detailBox()) return;
        QVERIFY(!s->detailBox()->isChecked());
        s->pageSpinner()->setValue(shortPages);
        QTest::mouseClick(s->detailBox(), Qt::LeftButton, {}, QPoint(4, s->detailBox()->height() / 2));
        QVERIFY(s->detailBox()->isChecked());
        QCOMPARE(s->pageCountBox()->text(), QString::number(detailedPages));
        QCOMPARE(s->pageCountBox()->toolTip(), family.detailed->tooltip);
        QCOMPARE(s->pageSpinner()->maximum(), detailedPages);
        QCOMPARE(s->pageSpinner()->value(), 1);
        QTest::mouseClick(s->detailBox(), Qt::LeftButton, {}, QPoint(4, s->detailBox()->height() / 2));
        QCOMPARE(s->pageCountBox()->text(), QString::number(shortPages));
    });
}

void TestLists::entriesOpenColumns_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("owners");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("lineNumber");
    QTest::addColumn<int>("from");  // 1-based character position of the entry
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("entries");  // on the page
    const QString t65 = u"1065"_s + QString(35 + 25, u' ');
    QTest::newRow("teacher 65 alone on page 2") << u"frete2"_s << 65 << 2 << 1 << 1 << t65 << 1;
    QTest::newRow("teacher 33 opens column 2")
        << u"frete2"_s << 33 << 1 << 1 << 65 << u"1033"_s + QString(60, u' ') << 33;
    QTest::newRow("teacher 32 ends column 1")
        << u"frete2"_s << 33 << 1 << 32 << 1 << u"1032"_s + QString(60, u' ') << 33;
    QTest::newRow("class 65 opens column 3") << u"frest2"_s << 65 << 1 << 1 << 37 << pad(u"ก065"_s, 18) << 65;
    QTest::newRow("subject 65 opens column 3") << u"fresubj"_s << 65 << 1 << 1 << 59 << pad(u"ก065"_s, 29) << 65;
    QTest::newRow("subject 97 alone on page 2") << u"fresubj"_s << 97 << 2 << 1 << 1 << pad(u"ก097"_s, 29) << 1;
    QTest::newRow("room 33 opens column 2") << u"frero2"_s << 33 << 1 << 1 << 25 << pad(u"ก033"_s, 24) << 33;
}

// Where an entry stands on its page: line ((k − 1) mod 32) + 1 of column
// ⌊(k − 1) / 32⌋ + 1, the rest of the page blank.
void TestLists::entriesOpenColumns() {
    QFETCH(QString, list);
    QFETCH(int, owners);
    QFETCH(int, page);
    QFETCH(int, lineNumber);
    QFETCH(int, from);
    QFETCH(QString, entry);
    QFETCH(int, entries);
    const ListFamily& family = listNamed(list);
    replaceOwners(m_f->other(), family.owners.table, owners);
    runList(family, [&](ListScreen* s) {
        s->pageSpinner()->setValue(page);
        QTest::mouseClick(s->printButton(), Qt::LeftButton);
    });
    QCOMPARE(m_reports.size(), 1);
    const Report& r = m_reports.first();
    QCOMPARE(r.layout().name(), family.shortList.layout);
    QCOMPARE(line(r, lineNumber).mid(from - 1, entry.size()), entry);
    // Every other position of the page is blank: count the entries there.
    int seen = 0;
    const int width = family.shortList.entryWidth;
    for (int n = 1; n <= 40; ++n) {
        const QString l = line(r, n);
        QCOMPARE(l.size(), 200);
        for (int at = 0; at < 200; at += width)
            if (!isBlank(l.mid(at, width))) ++seen;
    }
    QCOMPARE(seen, entries);
    QVERIFY(m_platform->messages.isEmpty());
}

void TestLists::detailedLines_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QVariantMap>("fields");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("prestud");
    const QString note = u"ประชุมทุกวันพุธ"_s;
    QTest::newRow("teacher, all fields") << u"frete2"_s << u"0401"_s
                                         << QVariantMap{{u"sex"_s, u"นาย"_s},        {u"presex"_s, u"ครู"_s},
                                                        {u"n_color"_s, u"แดง"_s},    {u"n_part"_s, u"วิทย์"_s},
                                                        {u"n_pruksa"_s, u"ม.1/2"_s}, {u"n_room"_s, u"222"_s},
                                                        {u"note_te"_s, note}}
                                         << QStringList{u"0401นายสมศักดิ์  ใจดี   คำนำหน้าชื่อในตาราง : ครู   คณะสี : แดง"_s,
                                                        u"กลุ่ม/ฝ่าย/งาน : วิทย์   ที่ปรึกษาชั้น : ม.1/2   ประจำห้อง : 222"_s,
                                                        pad(note, 110)}
                                         << 0;
    QTest::newRow("teacher, blanks show -")
        << u"frete2"_s << u"0401"_s << QVariantMap{{u"sex"_s, u" "_s}, {u"presex"_s, u" "_s}}
        << QStringList{u"0401สมศักดิ์  ใจดี   คำนำหน้าชื่อในตาราง : -   คณะสี : -"_s,
                       u"กลุ่ม/ฝ่าย/งาน : -   ที่ปรึกษาชั้น : -   ประจำห้อง : -"_s, QString()}
        << 0;
    QTest::newRow("class, blank home room")
        << u"frest2"_s << u"ม.1/2"_s << QVariantMap{{u"ruse"_s, QString()}, {u"n_pruksa"_s, u"ครูสมศรี"_s}}
        << QStringList{u"รหัส ชั้น ม. ม.1/2   รหัสห้องประจำ : -   ชื่อห้องประจำ : -   คณะสี : -"_s,
                       u"กลุ่ม/สาย : -   ชื่อครูที่ปรึกษา : ครูสมศรี"_s, QString()}
        << 0;
    QTest::newRow("class, นิสิต") << u"frest2"_s << u"ม.1/2"_s << QVariantMap{{u"ruse"_s, u"222"_s}}
                                << QStringList{u"นิสิต ม.1/2   รหัสห้องประจำ : 222   ชื่อห้องประจำ : -   คณะสี : -"_s,
                                               u"กลุ่ม/สาย : -   ชื่อครูที่ปรึกษา : -"_s, QString()}
                                << 3;
    QTest::newRow("room, as stored") << u"frero2"_s << u"222"_s
                                     << QVariantMap{{u"name_room"_s, u"ม.1/2"_s}, {u"note_ro"_s, note}}
                                     << QStringList{pad(u"222"_s, 9) + pad(u"ม.1/2"_s, 15) + pad(note, 110)} << 0;
}

// The detailed entries: labelled values trimmed or "-", three blanks before
// each item after the first, the note as stored.
void TestLists::detailedLines() {
    QFETCH(QString, list);
    QFETCH(QString, code);
    QFETCH(QVariantMap, fields);
    QFETCH(QStringList, lines);
    QFETCH(int, prestud);
    const ListFamily& family = listNamed(list);
    test::putRow(m_f->other(), family.owners.table, code, fields);
    {
        WriteTransaction w(m_f->other());
        Table option(m_f->other(), u"option"_s);
        option.first();
        option.set(u"prestud"_s, prestud);
        option.write();
        w.commit();
    }
    Table t(*session().data, family.owners.table, family.owners.order);
    int k = 0;
    for (bool more = t.first(); more; more = t.next()) {
        ++k;
        if (rtrim(t.text(test::keyField(family.owners.table))) == code) break;
    }
    runList(family, [&](ListScreen* s) {
        QTest::mouseClick(s->detailBox(), Qt::LeftButton, {}, QPoint(4, s->detailBox()->height() / 2));
        QTest::mouseClick(s->printButton(), Qt::LeftButton);
    });
    QCOMPARE(m_reports.size(), 1);
    const Report& r = m_reports.first();
    QCOMPARE(r.layout().name(), family.detailed->layout);
    const int first = (k - 1) * family.detailed->linesPerEntry + 1;
    for (int i = 0; i < lines.size(); ++i) QCOMPARE(line(r, first + i), pad(lines[i], 200));
}

void TestLists::emptyTableIsOneEmptyPage() {
    replaceOwners(m_f->other(), u"room"_s, 0);
    runList(frero2(), [&](ListScreen* s) {
        QCOMPARE(s->pageCountBox()->text(), u"1"_s);
        QTest::mouseClick(s->printButton(), Qt::LeftButton);
    });
    QCOMPARE(m_reports.size(), 1);
    QCOMPARE(m_reports.first().pageCount(), 1);
    for (int n = 1; n <= 40; ++n) QCOMPARE(line(m_reports.first(), n), QString(200, u' '));
    QVERIFY(m_platform->messages.isEmpty());
}

// Another computer adds a teacher while the screen shows 64: the press
// prints nothing, says so, and shows the new page count with the spinner on
// 1; the next press prints the chosen page of the new list.
void TestLists::addedByAnotherComputer() {
    replaceOwners(m_f->other(), u"teach"_s, 64);
    runList(frete2(), [&](ListScreen* s) {
        QCOMPARE(s->pageCountBox()->text(), u"1"_s);
        addOwner(m_f->other(), u"teach"_s, u"2001"_s);
        press(s, Qt::Key_F9);
        QVERIFY(m_reports.isEmpty());
        QCOMPARE(m_platform->messages.size(), 1);
        const Message& m = m_platform->messages.first();
        QCOMPARE(m.text, u"ข้อมูล รหัส ชื่อ-สกุล ได้ถูกเพิ่มหรือลบ"_s);
        QCOMPARE(m.title, u"ข้อมูลถูกเปลี่ยนแปลง"_s);
        QCOMPARE(m.icon, Icon::Warning);
        QCOMPARE(m.buttons, Buttons::Ok);
        QCOMPARE(s->pageCountBox()->text(), u"2"_s);
        QCOMPARE(s->pageSpinner()->maximum(), 2);
        QCOMPARE(s->pageSpinner()->value(), 1);
        QCOMPARE(session().dta(1).toInt(), 65);
        QVERIFY(s->focusWidget() == s->pageSpinner());
        QVERIFY(!session().data->inWrite());
        s->pageSpinner()->setValue(2);
        press(s, Qt::Key_F9);
        QCOMPARE(m_reports.size(), 1);
        QCOMPARE(line(m_reports.first(), 1).left(4), u"2001"_s);
    });
}

// The other computer holds the teacher table for a long job: the list's
// own stop message, nothing printed, nothing left held.
void TestLists::ownerTableHeld() {
    runList(frete2(), [&](ListScreen* s) {
        {
            WriteTransaction hold(m_f->other());
            QVERIFY(hold.granted());
            press(s, Qt::Key_F9);
            hold.rollback();
        }
        QVERIFY(m_reports.isEmpty());
        QCOMPARE(m_platform->messages.size(), 1);
        const Message& m = m_platform->messages.first();
        QCOMPARE(m.text, u"ไม่สามารถจัดการเขียนแฟ้มข้อมูลครูได้ เนื่องจากมีผู้ใช้กำลังใช้ แฟ้มข้อมูลครูอยู่"_s);
        QCOMPARE(m.title, u"เขียนแฟ้มข้อมูลครูไม่ได้"_s);
        QCOMPARE(m.icon, Icon::Stop);
        QCOMPARE(m.buttons, Buttons::Ok);
        QVERIFY(s->isVisible());
        QVERIFY(s->focusWidget() == s->pageSpinner());
        QVERIFY(!session().data->inWrite());
        QVERIFY(otherMayWrite(m_f->other()));
        // Once the other computer is done, the press prints.
        press(s, Qt::Key_F9);
        QCOMPARE(m_reports.size(), 1);
    });
}

void TestLists::pageSpinnerLeftOutOfRange_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("page");
    QTest::newRow("0") << u"0"_s << 1;
    QTest::newRow("beyond the page count") << u"9"_s << 1;
    QTest::newRow("in range") << u"2"_s << 2;
}

// Typed into the spinner and left with Tab: out of range becomes 1, and the
// press prints that page.
void TestLists::pageSpinnerLeftOutOfRange() {
    QFETCH(QString, typed);
    QFETCH(int, page);
    replaceOwners(m_f->other(), u"teach"_s, 65);
    runList(frete2(), [&](ListScreen* s) {
        QSpinBox* spinner = s->pageSpinner();
        spinner->setValue(2);
        spinner->setFocus();
        spinner->selectAll();
        QTest::keyClicks(spinner, typed);
        QTest::keyClick(spinner, Qt::Key_Tab);
        QCOMPARE(spinner->value(), page);
        QVERIFY(m_platform->messages.isEmpty());
        press(s, Qt::Key_F9);
    });
    QCOMPARE(m_reports.size(), 1);
    QCOMPARE(line(m_reports.first(), 1).left(4), page == 1 ? u"1001"_s : u"1065"_s);
}

// F9 prints, each press a page to the preview; Esc closes the screen; the
// screen comes back after the preview with the focus on the spinner, and
// counts again.
void TestLists::keysOfTheListScreen() {
    bool hiddenWhilePreview = false;
    int countInPreview = 0;
    bool backWithFocus = false;
    int countBack = 0;
    bool closedByEsc = false;
    runList(
        frete2(),
        [&](ListScreen* s) {
            m_onReport = [&, s] {
                hiddenWhilePreview = !s->isVisible();
                // Another computer adds a teacher while the preview is open.
                addOwner(m_f->other(), u"teach"_s, u"2001"_s);
                countInPreview = session().dta(1).toInt();
            };
            QCOMPARE(session().dta(1).toInt(), 3);
            s->printButton()->setFocus();
            press(s, Qt::Key_F9);
            QCOMPARE(m_reports.size(), 1);
        },
        [&](ListScreen* s) {
            backWithFocus = s->focusWidget() == s->pageSpinner();
            // Back from the preview, the screen shows the count anew.
            QTRY_COMPARE(session().dta(1).toInt(), 4);
            countBack = session().dta(1).toInt();
            press(s, Qt::Key_Escape);
            closedByEsc = !s->isVisible();
        });
    QVERIFY(hiddenWhilePreview);
    QCOMPARE(countInPreview, 3);
    QVERIFY(backWithFocus);
    QCOMPARE(countBack, 4);
    QVERIFY(closedByEsc);
    QVERIFY(m_platform->messages.isEmpty());
}

// The user goes to another window and comes back: the count is shown
// afresh, here two pages where one was.
void TestLists::countedAgainWhenActivated() {
    replaceOwners(m_f->other(), u"teach"_s, 64);
    QString before, after;
    int spinnerAfter = 0;
    runList(frete2(), [&](ListScreen* s) {
        QVERIFY(activate(s));
        before = s->pageCountBox()->text();
        QWidget elsewhere;
        elsewhere.setWindowModality(Qt::ApplicationModal);
        elsewhere.resize(100, 100);
        QVERIFY(activate(&elsewhere));
        addOwner(m_f->other(), u"teach"_s, u"2001"_s);
        elsewhere.hide();
        QVERIFY(activate(s));
        after = s->pageCountBox()->text();
        spinnerAfter = s->pageSpinner()->maximum();
    });
    QCOMPARE(before, u"1"_s);
    QCOMPARE(after, u"2"_s);
    QCOMPARE(spinnerAfter, 2);
    QCOMPARE(session().dta(1).toInt(), 65);
}

void TestLists::helpAndPaper_data() {
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("help");
    QTest::addColumn<bool>("landscape");
    QTest::newRow("frete2") << u"frete2"_s << u"88 หรือ 7-3|พิมพ์รหัส ชื่อ-สกุล ครู-อาจารย์"_s << false;
    QTest::newRow("frest2") << u"frest2"_s << u"95 หรือ 7-10|พิมพ์รายชื่อนักเรียน (รหัสชั้น)"_s << false;
    QTest::newRow("frero2") << u"frero2"_s << u"89 หรือ 7-4|พิมพ์รายชื่อห้องเรียน"_s << false;
    QTest::newRow("fresubj") << u"fresubj"_s << u"89 หรือ 7-4|พิมพ์รายชื่อรหัสวิชา"_s << false;
    QTest::newRow("frefokv") << u"frefokv"_s << u"95 หรือ 7-10|พิมพ์ฟอร์มรายละเอียดวิชาสอน"_s << false;
    QTest::newRow("frefopl") << u"frefopl"_s << u"96 หรือ 7-11|พิมพ์ฟอร์มวางแผนการจัดตารางสอน"_s << true;
}

// The help button's page hint and topic, and the paper-size key (F8 on the
// lists, F4 on the forms) with its question; No opens the printer guide.
void TestLists::helpAndPaper() {
    QFETCH(QString, screen);
    QFETCH(QString, help);
    QFETCH(bool, landscape);
    QStringList calls;
    screenHooks().help = [&calls](const QString& hint, const QString& topic) { calls << hint + u'|' + topic; };
    QFile manual(session().programFolder + u"Printer.pdf"_s);
    QVERIFY(manual.open(QIODevice::WriteOnly));
    manual.write("%PDF-1.4\n");
    manual.close();
    m_platform->answer(Answer::No);
    auto drive = [&](QWidget* s, QPushButton* helpButton, Qt::Key paperKey) {
        QCOMPARE(helpButton->toolTip(), u"วิธีใช้"_s);
        QTest::mouseClick(helpButton, Qt::LeftButton);
        press(s, paperKey);
    };
    const bool form = screen.startsWith(u"frefo"_s);
    if (form)
        runForm(screen == u"frefokv"_s ? frefokv() : frefopl(),
                [&](FormScreen* s) { drive(s, s->helpButton(), Qt::Key_F4); });
    else
        runList(listNamed(screen), [&](ListScreen* s) { drive(s, s->helpButton(), Qt::Key_F8); });
    QCOMPARE(calls, QStringList{help});
    QCOMPARE(m_platform->messages.size(), 1);
    const Message& q = m_platform->messages.first();
    QCOMPARE(q.text, QString(8, u' ') +
                         (landscape ? u"กำหนด Setting Printer ขนาดกระดาษ A4 หรือ กว้าง=29.7 ซม. สูง=21 ซม. พิมพ์แนวนอน"_s
                                    : u"กำหนด Setting Printer ขนาดกระดาษ A4 หรือ กว้าง=21 ซม. สูง=29.7 ซม. พิมพ์แนวตั้ง"_s) +
                         u" คลิก No แสดงการตั้งเครื่องพิมพ์"_s);
    QCOMPARE(q.title, u"ขนาดกระดาษ"_s);
    QCOMPARE(q.icon, Icon::Question);
    QCOMPARE(q.buttons, Buttons::YesNo);
    QCOMPARE(m_platform->opened, QStringList{session().programFolder + u"Printer.pdf"_s});
    QVERIFY(m_reports.isEmpty());
}

// A layout missing beside the program: the 1923 message, nothing printed,
// the screen still there, no write left open.
// A press keeps the layout it parsed only while the file stands as it was:
// a layout edited between two presses prints as edited.
void TestLists::layoutReadAgainWhenItsFileChanges() {
    QTemporaryDir folder;
    const QDir source(QStringLiteral(ORDAVIA_SOURCE_LAYOUTS));
    for (const QString& name : source.entryList(QDir::Files)) QFile::copy(source.filePath(name), folder.filePath(name));
    setLayoutsFolder(folder.path());
    // The top margin of the one page a press sends; 0 when it sent none.
    const auto pressOnce = [&] {
        m_reports.clear();
        runList(frero2(), [&](ListScreen* s) { press(s, Qt::Key_F9); });
        return m_reports.size() == 1 ? m_reports.first().layout().topMargin() : 0.0;
    };
    QCOMPARE(pressOnce(), 12.0);
    QFile file(folder.filePath(u"renamer1.json"_s));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray json = file.readAll();
    file.close();
    QVERIFY(json.contains("\"top\": 12,"));
    json.replace("\"top\": 12,", "\"top\": 8.5,");
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(json);
    file.close();
    QCOMPARE(pressOnce(), 8.5);
}

void TestLists::missingLayout() {
    QTemporaryDir empty;
    setLayoutsFolder(empty.path());
    runList(frest2(), [&](ListScreen* s) {
        press(s, Qt::Key_F9);
        QVERIFY(s->isVisible());
        QVERIFY(s->focusWidget() == s->pageSpinner());
    });
    runForm(frefopl(), [&](FormScreen* s) {
        press(s, Qt::Key_F8);
        QVERIFY(s->isVisible());
    });
    QVERIFY(m_reports.isEmpty());
    QCOMPARE(m_platform->texts(), (QStringList{u"1923 โปรแกรมผิดพลาด ขาดฟอร์มหรือรายงาน บางส่วน"_s,
                                               u"1923 โปรแกรมผิดพลาด ขาดฟอร์มหรือรายงาน บางส่วน"_s}));
    QVERIFY(!session().data->inWrite());
}

// The preview fails (a storage error while it runs): the screen comes back
// first, then the error's message.
void TestLists::previewFailureShowsTheScreen() {
    bool visibleAtMessage = false;
    runList(fresubj(), [&](ListScreen* s) {
        m_onReport = [] { throw StoreError(202, u"the preview could not be made"_s); };
        m_platform->onMessage = [&](const Message&) { visibleAtMessage = s->isVisible(); };
        press(s, Qt::Key_F9);
        m_platform->onMessage = {};
        QVERIFY(s->isVisible());
        QVERIFY(s->focusWidget() == s->pageSpinner());
    });
    QVERIFY(visibleAtMessage);
    QCOMPARE(m_platform->messages.size(), 1);
    QVERIFY(m_platform->lastText().startsWith(u"202"_s));
    QVERIFY(!session().data->inWrite());
}

void TestLists::pageDumps_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<bool>("detailed");
    for (const ListFamily* f : {&frete2(), &frest2(), &frero2(), &fresubj()}) {
        QTest::addRow("%s short", qPrintable(f->code)) << f->code << false;
        if (f->detailed) QTest::addRow("%s detailed", qPrintable(f->code)) << f->code << true;
    }
}

// Each list's page of the small school as the layout paints it; the
// teachers have Thai marks in their names, which take no width: every part
// stands at its own place.
void TestLists::pageDumps() {
    QFETCH(QString, list);
    QFETCH(bool, detailed);
    const ListFamily& family = listNamed(list);
    test::putOwner(m_f->other(), Owner::Teacher, u"0401"_s,
                   {{u"sex"_s, u"นาย"_s},
                    {u"presex"_s, u"ครู"_s},
                    {u"n_color"_s, u"แดง"_s},
                    {u"n_part"_s, u"วิทยาศาสตร์"_s},
                    {u"note_te"_s, u"ประชุมกลุ่มสาระทุกวันพุธ"_s}});
    test::putOwner(m_f->other(), Owner::Class, u"ม.1/2"_s,
                   {{u"n_pruksa"_s, u"ครูสมศักดิ์"_s}, {u"note_st"_s, u"ลูกเสือวันศุกร์"_s}});
    test::putOwner(m_f->other(), Owner::Room, u"222"_s, {{u"note_ro"_s, u"ห้องปฏิบัติการวิทยาศาสตร์"_s}});
    QString pages;
    runList(family, [&](ListScreen* s) {
        if (detailed) QTest::mouseClick(s->detailBox(), Qt::LeftButton, {}, QPoint(4, s->detailBox()->height() / 2));
        pages = s->pageCountBox()->text().trimmed();
        press(s, Qt::Key_F9);
    });
    QCOMPARE(m_reports.size(), 1);
    const ListVariant& v = detailed ? *family.detailed : family.shortList;
    QCOMPARE(m_reports.first().layout().name(), v.layout);
    // The page printed and the list's page count, as the free-period pages name theirs.
    QVERIFY(!pages.isEmpty());
    QVERIFY2(m_reports.first().dump().contains(u"| หน้า 1/%1\n"_s.arg(pages)), qPrintable(pages));
    ORDAVIA_CHECK_LEGIBLE_AT_6PT(m_reports.first());
    ORDAVIA_COMPARE_GOLDEN(m_reports.first().dump(), QStringLiteral(ORDAVIA_GOLDEN_DIR), v.layout + u".txt"_s);
}

void TestLists::formDumps_data() {
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("emblem");
    QTest::newRow("frefokv, emblem 1") << u"frefokv"_s << 1;
    QTest::newRow("frefopl") << u"frefopl"_s << 0;
}

void TestLists::formDumps() {
    QFETCH(QString, form);
    QFETCH(int, emblem);
    const FormFamily& family = form == u"frefokv"_s ? frefokv() : frefopl();
    runForm(family, [&](FormScreen* s) {
        QCOMPARE(s->emblemGroup() != nullptr, emblem > 0);
        if (s->emblemGroup()) {
            QCOMPARE(s->emblemGroup()->checkedId(), kSchoolEmblem);  // at opening
            QTest::mouseClick(s->emblemGroup()->button(emblem), Qt::LeftButton, {}, QPoint(4, 4));
        }
        press(s, Qt::Key_F8);
        QVERIFY(s->isVisible());
    });
    QVERIFY2(m_reports.size() == 1, qPrintable(m_platform->texts().join(u"; "_s)));
    const Report& r = m_reports.first();
    QCOMPARE(r.layout().name(), family.layout);
    QCOMPARE(r.data().rows.size(), 1);
    QCOMPARE(r.data().rows.first().contains(family.optionRow ? u"education"_s : u"ln1"_s), true);
    QCOMPARE(r.data().dta.value(2).toInt(), emblem);
    QVERIFY(m_platform->messages.isEmpty());
    ORDAVIA_CHECK_LEGIBLE_AT_6PT(r);
    ORDAVIA_COMPARE_GOLDEN(r.dump(), QStringLiteral(ORDAVIA_GOLDEN_DIR), family.layout + u".txt"_s);
}

// The school emblem chosen without its file: the message at every press,
// each printed without an emblem, the choice kept.
void TestLists::formMissingSchoolEmblem() {
    runForm(frefokv(), [&](FormScreen* s) {
        press(s, Qt::Key_F8);
        press(s, Qt::Key_F8);
        QCOMPARE(s->emblemGroup()->checkedId(), kSchoolEmblem);
    });
    QCOMPARE(m_reports.size(), 2);
    for (const Report& r : std::as_const(m_reports)) QCOMPARE(r.data().dta.value(2).toInt(), kNoEmblem);
    QCOMPARE(m_platform->messages.size(), 2);
    QCOMPARE(m_platform->messages.first().title, u"พิมพ์ตราโรงเรียนไม่ได้"_s);
    QCOMPARE(session().dta(2).toInt(), kNoEmblem);
}

QTEST_MAIN(TestLists)
#include "test_lists.moc"
