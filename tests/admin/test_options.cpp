// The options screen: its keys in edit and view mode, what a save stores,
// the box widths, and two computers saving one after the other.
#include <QRadioButton>
#include <QTest>

#include "admin/options.h"
#include "masterfixture.h"
#include "screendriver.h"
#include "shell/basecontrols.h"
#include "shell/scriptedplatform.h"
#include "store/rowupdate.h"
#include "store/session.h"
#include "store/table.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;
using admin::foption;
using admin::OptionValues;

namespace {

QString pad(const QString& text) { return (text + QString(110, u' ')).left(110); }

// The usual signature line, written out by hand: 28 dots, then 33.
QString usualLine() {
    return u"ลงชื่อ"_s + QString(28, u'.') + u"รองผู้อำนวยการฝ่ายวิชาการ ลงชื่อ"_s + QString(33, u'.') + u"ผู้อำนวยการ"_s;
}

OptionValues storedNow(Database& db) {
    Table option(db, u"option"_s);
    option.first();
    return admin::storedOptions(option);
}

// A record different from every value the cases type.
OptionValues seeded() { return {2, {pad(u"ครู"_s), pad(u"นักเรียน"_s), pad(u"ห้อง"_s), pad(u"รวม"_s)}}; }

void seed(MasterFixture& f) {
    Table option(f.db(), u"option"_s);
    option.first();
    admin::saveOptions(option, seeded());
    f.reopenAreas();
}

// Opens the screen and runs `act` on it; the screen is closed with Esc
// afterwards if `act` left it open.
void withScreen(ScriptedPlatform& p, const std::function<void(foption*)>& act) {
    p.onNextScreen([act](QWidget* w) {
        act(qobject_cast<foption*>(w));
        if (w->isVisible()) press(w, Qt::Key_Escape);
    });
    foption::openScreen();
}

}  // namespace

class TestOptions : public QObject {
    Q_OBJECT

private slots:
    void keys_data();
    void keys();
    void viewModeStoresNothing();
    void boxesTake110Positions();
    void theLaterSaveStands();
    void aSaveWaitsForAnotherComputersLock();
};

void TestOptions::keys_data() {
    QTest::addColumn<QString>("steps");  // u usual, 5 the fifth word, e edit a box, s stored, S Shift+F12, c Ctrl+F4
    QTest::addColumn<bool>("saves");
    QTest::addColumn<int>("prestud");   // stored afterwards, -1 for the seeded record
    QTest::addColumn<QString>("note");  // start_te stored afterwards, when it saved
    QTest::newRow("usual values, then Esc") << u"u"_s << false << -1 << QString();
    QTest::newRow("usual values saved") << u"u"_s << true << 0 << usualLine();
    QTest::newRow("fifth word saved") << u"5"_s << true << 4 << pad(u"ครู"_s);
    QTest::newRow("edits, F5 loads the stored ones, saved") << u"5es"_s << true << 2 << pad(u"ครู"_s);
    QTest::newRow("an edited box saved as typed") << u"e"_s << true << 2 << pad(u"ผู้ช่วย"_s);
    QTest::newRow("Shift+F12 and Ctrl+F4 do nothing") << u"uSc"_s << false << -1 << QString();
}

void TestOptions::keys() {
    QFETCH(QString, steps);
    QFETCH(bool, saves);
    QFETCH(int, prestud);
    QFETCH(QString, note);
    MasterFixture f;
    seed(f);
    ScriptedPlatform& p = ScriptedPlatform::install();
    bool loaded = false;
    bool closedBySave = false;
    withScreen(p, [&](foption* s) {
        loaded = s->values() == seeded() && s->choice(2)->isChecked() && s->heading()->text() == u"กำหนดเงื่อนไข"_s;
        for (const QChar step : steps) {
            if (step == u'u') press(s, Qt::Key_F4);
            if (step == u'5') clickNamed(s, u"prestud4"_s);
            if (step == u'e') typeInto(s, u"start_te"_s, u"ผู้ช่วย"_s);
            if (step == u's') press(s, Qt::Key_F5);
            if (step == u'S') QTest::keyClick(s, Qt::Key_F12, Qt::ShiftModifier);
            if (step == u'c') QTest::keyClick(s, Qt::Key_F4, Qt::ControlModifier);
        }
        if (steps.contains(u'u')) QCOMPARE(s->values(), admin::usualOptions());
        if (steps.endsWith(u's')) QCOMPARE(s->values(), seeded());
        if (steps.contains(u'S')) QVERIFY(s->isVisible());
        if (saves) {
            press(s, Qt::Key_F12);
            closedBySave = !s->isVisible() && s->result() == QDialog::Accepted;
        }
    });
    QVERIFY(loaded);
    QCOMPARE(closedBySave, saves);
    const OptionValues now = storedNow(f.db());
    if (!saves) {
        QCOMPARE(now, seeded());
        return;
    }
    QCOMPARE(now.prestud, prestud);
    QCOMPARE(now.notes[0], note);
    QVERIFY(p.messages.isEmpty());  // a save shows nothing
}

void TestOptions::viewModeStoresNothing() {
    MasterFixture f;
    seed(f);
    session().dta(41) = false;
    ScriptedPlatform& p = ScriptedPlatform::install();
    bool closedByEsc = false;
    withScreen(p, [&](foption* s) {
        QCOMPARE(s->heading()->text(), u"แสดงการกำหนดเงื่อนไข"_s);
        QVERIFY(!s->usualButton()->isEnabled());
        QVERIFY(!s->storedButton()->isEnabled());
        QVERIFY(!s->saveButton()->isEnabled());
        QVERIFY(!s->choice(0)->isEnabled());
        QVERIFY(s->choice(2)->isChecked());
        QVERIFY(s->textBox(0)->isReadOnly());
        clickNamed(s, u"prestud4"_s);
        for (Qt::Key k : {Qt::Key_F4, Qt::Key_F5, Qt::Key_F12}) press(s, k);
        QVERIFY(s->isVisible());
        QCOMPARE(s->values(), seeded());
        press(s, Qt::Key_Escape);
        closedByEsc = !s->isVisible();
    });
    QVERIFY(closedByEsc);
    QCOMPARE(storedNow(f.db()), seeded());
}

void TestOptions::boxesTake110Positions() {
    MasterFixture f;
    ScriptedPlatform& p = ScriptedPlatform::install();
    // A syllable of a consonant, a vowel above it and a tone mark: three positions.
    const QString syllable = u"กี่"_s;
    QCOMPARE(syllable.size(), 3);
    withScreen(p, [&](foption* s) {
        for (int n = 0; n < 4; ++n) {
            const QString field = s->textBox(n)->objectName();
            typeInto(s, field, syllable.repeated(37));  // 111 positions
            QCOMPARE(s->textBox(n)->text(), syllable.repeated(37).left(110));
        }
        press(s, Qt::Key_F12);
    });
    const OptionValues now = storedNow(f.db());
    for (const QString& note : now.notes) QCOMPARE(note, syllable.repeated(37).left(110));
    QCOMPARE(usualLine().size(), 110);
}

void TestOptions::theLaterSaveStands() {
    MasterFixture f;
    seed(f);
    auto other = Database::open(f.programFolder() + u"DATA/velmarin.db"_s, Folder::Data);
    ScriptedPlatform& p = ScriptedPlatform::install();
    withScreen(p, [&](foption* s) {
        // Another computer saves while this screen is open: no refusal, and
        // this save, the later one, stands.
        Table option(*other, u"option"_s);
        option.first();
        admin::saveOptions(option, {3, {pad(u"อื่น"_s), pad(u"อื่น"_s), pad(u"อื่น"_s), pad(u"อื่น"_s)}});
        clickNamed(s, u"prestud1"_s);
        press(s, Qt::Key_F12);
    });
    QVERIFY(p.messages.isEmpty());
    OptionValues want = seeded();
    want.prestud = 1;
    QCOMPARE(storedNow(*other), want);
}

void TestOptions::aSaveWaitsForAnotherComputersLock() {
    MasterFixture f;
    seed(f);
    auto other = Database::open(f.programFolder() + u"DATA/velmarin.db"_s, Folder::Data);
    auto held = std::make_unique<WriteTransaction>(*other);
    ScriptedPlatform& p = ScriptedPlatform::install();
    // The other computer lets go once this one has waited a while.
    p.onWaiting = [&](bool on) {
        if (on && p.waitingCalls > 3 && held) held.reset();
    };
    Database::setWaitHook([](bool on) { platform().waiting(on); });
    withScreen(p, [&](foption* s) {
        clickNamed(s, u"prestud3"_s);
        press(s, Qt::Key_F12);
    });
    Database::setWaitHook({});
    QVERIFY(p.waitingCalls > 3);
    QVERIFY(!held);
    QCOMPARE(storedNow(f.db()).prestud, 3);
}

QTEST_MAIN(TestOptions)
#include "test_options.moc"
