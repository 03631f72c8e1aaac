// The doors that open a screen by its code through the screen registry and
// step aside while it runs: the slot editor's lock, week-settings and
// subject-code doors, the master editors' F4 viewer and the login screen's F4.
// Each door's screen is a stand-in registered under the door's code: a real
// screen, closed by its Esc. The door's screen is hidden while it is open and
// is back with its state afterwards (or closed, where the door closes it); a
// door to a screen this version lacks says so and stays where it is. Beside
// them, the registry's menu codes and the base screen's stepping aside.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "arrangefixture.h"
#include "arranging/arrangingscreen.h"
#include "arranging/sloteditorscreen.h"
#include "masters/mastereditors.h"
#include "menufixture.h"
#include "shell/dispatcher.h"
#include "shell/menutargets.h"
#include "shell/screen.h"
#include "shell/screenregistry.h"
#include "store/database.h"
#include "store/session.h"
#include "store/summary.h"
#include "store/table.h"
#include "support/smallschool.h"
#include "users/passwordbox.h"
#include "users/signinscreen.h"
#include "users/supervisorprompt.h"
#include "views/viewstargets.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;

namespace {

int appendRow(const QString& table, const QVariantMap& values) {
    Database& db = *session().data;
    WriteTransaction w(db);
    const int recno = Table(db, table).append(values);
    w.commit();
    return recno;
}

void writeField(const QString& table, int recno, const QString& field, const QVariant& value) {
    Database& db = *session().data;
    WriteTransaction w(db);
    Table t(db, table);
    if (!t.go(recno)) qFatal("no row to write");
    t.set(field, value);
    t.write();
    w.commit();
}

QWidget* screenNamed(const QString& name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name) return w;
    return nullptr;
}

// What a door left in place for its screen, seen while that screen was up.
struct Seen {
    bool opened = false;
    bool doorHidden = false;  // the door's own screen out of sight
    int teach = 0, stud = 0, room = 0;
    bool edit = false;  // dta(41)
};

// Registers a stand-in under `code`: a screen shown over whatever the door
// left up, which records what it finds, runs `meanwhile`, and closes by Esc.
void standIn(MenuFixture& f, const QString& code, const QString& doorScreen, Seen& seen,
             std::function<void()> meanwhile = {}) {
    registerScreen(code, [&f, code, doorScreen, &seen, meanwhile] {
        Screen child;
        child.setObjectName(code);
        QPushButton* esc = child.makeButton(u"จบ Esc"_s, Qt::Key_Escape);
        QObject::connect(esc, &QPushButton::clicked, &child, [&child] { child.done(QDialog::Accepted); });
        f.platform->onNextScreen([&seen, doorScreen, meanwhile](QWidget* w) {
            seen.opened = true;
            const QWidget* door = screenNamed(doorScreen);
            seen.doorHidden = door && !door->isVisible();
            seen.teach = area(u"teach"_s).recno();
            seen.stud = area(u"stud"_s).recno();
            seen.room = area(u"room"_s).recno();
            seen.edit = session().dta(41).toBool();
            if (meanwhile) meanwhile();
            QTest::keyClick(w, Qt::Key_Escape);
        });
        child.run();
    });
}

// The small school beside the starter records: its teacher 0401, class
// group ม.1/2 and room 222, which the arranging screen has made current,
// while the work areas stand on the starter ones; the chosen cell is 101.
struct School {
    int teacher = 0, clazz = 0, room = 0;  // the current owners
    int firstTeacher = 0, firstClass = 0, firstRoom = 0;

    School() {
        Database& db = *session().data;
        test::writeSmallSchool(db);
        teacher = test::recnoOf(db, Owner::Teacher, u"0401"_s);
        clazz = test::recnoOf(db, Owner::Class, u"ม.1/2"_s);
        room = test::recnoOf(db, Owner::Room, u"222"_s);
        usedata();
        firstTeacher = area(u"teach"_s).recno();
        firstClass = area(u"stud"_s).recno();
        firstRoom = area(u"room"_s).recno();
        session().dta(1) = teacher;
        session().dta(2) = clazz;
        session().dta(3) = room;
        session().dta(4) = u"101"_s;
        session().dta(41) = false;
    }
};

// A screen with a box that holds a typed text and the focus.
class BoxScreen : public Screen {
public:
    BoxScreen() {
        setObjectName(u"boxScreen"_s);
        box = new QLineEdit(this);
        QPushButton* esc = makeButton(u"จบ Esc"_s, Qt::Key_Escape);
        esc->move(0, 40);
        connect(esc, &QPushButton::clicked, this, [this] { closeScreen(Rejected); });
    }
    using Screen::runHidden;
    QLineEdit* box;
};

}  // namespace

class TestDoors : public QObject {
    Q_OBJECT
private slots:
    void menuCodesOpenNamedScreens();
    void stepAsideKeepsTheScreen();
    void jobThatClosesEndsTheRun();
    void slotEditorClosingDoors_data();
    void slotEditorClosingDoors();
    void slotEditorDoorRefused_data();
    void slotEditorDoorRefused();
    void slotEditorSubjectCodes();
    void slotEditorSubjectCodesEverySummary();
    void slotEditorMissingScreen_data();
    void slotEditorMissingScreen();
    void masterEditorViewer();
    void doorsReachTheViewers_data();
    void doorsReachTheViewers();
    void loginUsersAndRights();
};

// A screen registered by name with its menu codes opens from those codes
// through the dispatcher, and from a door by its name; a menu target
// registered by code alone still opens from its code.
void TestDoors::menuCodesOpenNamedScreens() {
    MenuFixture f;
    registerScreen(u"frete1"_s, [&f] { f.log << u"frete1"_s; }, {606, 607});
    registerMenuTarget(608, [&f] { f.log << u"608"_s; });
    wmenu(606);
    wmenu(607);
    wmenu(608);
    QVERIFY(openScreen(u"frete1"_s, u"-"_s));
    QCOMPARE(f.log, (QStringList{u"R48"_s, u"frete1"_s, u"R49"_s, u"frete1"_s, u"R50"_s, u"608"_s, u"frete1"_s}));
    QVERIFY(hasScreen(u"frete1"_s));
    QVERIFY(!openScreen(u"flockt0"_s, u"Lock คาบครู"_s));
    QCOMPARE(f.platform->texts(), QStringList{u"หน้าจอ Lock คาบครู ยังไม่มีในรุ่นนี้ จะมีในรุ่นต่อไป"_s});
    QCOMPARE(f.platform->messages.last().title, u"ยังไม่มีในรุ่นนี้"_s);
    QCOMPARE(f.platform->messages.last().icon, Icon::Information);
}

// A running screen that steps aside is hidden while the job runs and comes
// back with its text and focus, still running; the toolbar a screen turns
// off stays off until the screen really closes.
void TestDoors::stepAsideKeepsTheScreen() {
    MenuFixture f;
    Watchdog dog;
    BoxScreen screen;
    screen.setTogglesToolbar(true);
    bool hiddenMeanwhile = false;
    bool backRan = false;
    bool stillRunning = false;
    QList<bool> toolbarMeanwhile;
    f.platform->onNextScreen([&](QWidget*) {
        QTest::keyClicks(screen.box, u"0401"_s);
        screen.runHidden(
            [&] {
                hiddenMeanwhile = !screen.isVisible();
                toolbarMeanwhile = f.toolbarCalls;
            },
            [&] { backRan = true; });
        // Back in its own modal loop once this handler returns.
        QTimer::singleShot(0, &screen, [&] {
            stillRunning = screen.isVisible() && screen.isRunning();
            QCOMPARE(screen.box->text(), u"0401"_s);
            QCOMPARE(screen.focusWidget(), screen.box);
            QTest::keyClick(&screen, Qt::Key_Escape);
        });
    });
    QCOMPARE(screen.run(), int(QDialog::Rejected));
    QVERIFY(!dog.fired());
    QVERIFY(hiddenMeanwhile);
    QVERIFY(backRan);
    QVERIFY(stillRunning);
    QCOMPARE(toolbarMeanwhile, QList<bool>{false});
    QCOMPARE(f.toolbarCalls, (QList<bool>{false, true}));
}

// A job that closes the screen ends its run with that result; the screen
// does not show again and the toolbar comes back on.
void TestDoors::jobThatClosesEndsTheRun() {
    MenuFixture f;
    Watchdog dog;
    BoxScreen screen;
    screen.setTogglesToolbar(true);
    bool backRan = false;
    int shows = 0;
    f.platform->onNextScreen([&](QWidget*) {
        screen.runHidden([&] { screen.accept(); }, [&] { backRan = true; });
        shows = screen.isVisible() ? 1 : 0;
    });
    QCOMPARE(screen.run(), int(QDialog::Accepted));
    QVERIFY(!dog.fired());
    QVERIFY(!backRan);
    QCOMPARE(shows, 0);
    QVERIFY(!screen.isVisible());
    QCOMPARE(f.toolbarCalls, (QList<bool>{false, true}));
}

void TestDoors::slotEditorClosingDoors_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("lockIn");  // the owner table whose slot at 101 holds a lock, if any
    QTest::addColumn<QChar>("kind");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("tables");  // the work areas put on the current owners
    QTest::addColumn<bool>("edit");
    const int none = Qt::NoModifier;
    const int ctrl = Qt::ControlModifier;
    QTest::newRow("F2 teacher locks") << int(Qt::Key_F2) << none << QString() << QChar() << u"flockt0"_s << u"T"_s
                                      << false;
    QTest::newRow("F3 class locks") << int(Qt::Key_F3) << none << QString() << QChar() << u"flocks0"_s << u"S"_s
                                    << false;
    QTest::newRow("F4 room locks") << int(Qt::Key_F4) << none << QString() << QChar() << u"flockr0"_s << u"R"_s
                                   << false;
    QTest::newRow("F5 teacher-with-class locks")
        << int(Qt::Key_F5) << none << QString() << QChar() << u"flocts0"_s << u"TS"_s << false;
    QTest::newRow("F6 teacher-with-room locks")
        << int(Qt::Key_F6) << none << QString() << QChar() << u"floctr0"_s << u"TR"_s << false;
    QTest::newRow("F7 class-with-room locks")
        << int(Qt::Key_F7) << none << QString() << QChar() << u"flocsr0"_s << u"SR"_s << false;
    QTest::newRow("F8 week settings, for editing")
        << int(Qt::Key_F8) << none << QString() << QChar() << u"fperiod"_s << QString() << true;
    QTest::newRow("Ctrl+F2 teacher lock")
        << int(Qt::Key_F2) << ctrl << u"teach"_s << QChar(u'1') << u"flockt0"_s << u"T"_s << false;
    QTest::newRow("Ctrl+F3 teacher-with-class lock, teacher side")
        << int(Qt::Key_F3) << ctrl << u"teach"_s << QChar(u'4') << u"flocts0"_s << u"TS"_s << false;
    QTest::newRow("Ctrl+F4 teacher-with-room lock, teacher side")
        << int(Qt::Key_F4) << ctrl << u"teach"_s << QChar(u'5') << u"floctr0"_s << u"TR"_s << false;
    QTest::newRow("Ctrl+F5 class lock") << int(Qt::Key_F5) << ctrl << u"stud"_s << QChar(u'2') << u"flocks0"_s << u"S"_s
                                        << false;
    // The lock names teacher 0999, not the current one: the door opens on the
    // current teacher all the same.
    QTest::newRow("Ctrl+F6 teacher-with-class lock of another teacher")
        << int(Qt::Key_F6) << ctrl << u"stud"_s << QChar(u'4') << u"flocts0"_s << u"TS"_s << false;
    QTest::newRow("Ctrl+F7 class-with-room lock, class side")
        << int(Qt::Key_F7) << ctrl << u"stud"_s << QChar(u'6') << u"flocsr0"_s << u"SR"_s << false;
    QTest::newRow("Ctrl+F8 room lock") << int(Qt::Key_F8) << ctrl << u"room"_s << QChar(u'3') << u"flockr0"_s << u"R"_s
                                       << false;
    QTest::newRow("Ctrl+F9 teacher-with-room lock, room side")
        << int(Qt::Key_F9) << ctrl << u"room"_s << QChar(u'5') << u"floctr0"_s << u"TR"_s << false;
    QTest::newRow("Ctrl+F11 class-with-room lock, room side")
        << int(Qt::Key_F11) << ctrl << u"room"_s << QChar(u'6') << u"flocsr0"_s << u"SR"_s << false;
}

// The lock doors and the week settings: the slot editor hides while the
// door's screen runs, on the current owners, and closes when it returns.
// The door writes nothing.
void TestDoors::slotEditorClosingDoors() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, lockIn);
    QFETCH(QChar, kind);
    QFETCH(QString, code);
    QFETCH(QString, tables);
    QFETCH(bool, edit);
    MenuFixture f;
    School s;
    QString lock;
    if (!lockIn.isEmpty()) {
        lock = slotText(u"ประชุม"_s, u"0999"_s, QString(), kind, QString());
        const int owner = lockIn == u"teach"_s ? s.teacher : lockIn == u"stud"_s ? s.clazz : s.room;
        writeField(lockIn, owner, lockIn.left(1).toUpper() + u"101"_s, lock);
    }
    Seen seen;
    standIn(f, code, u"fkv1"_s, seen);
    bool keyTaken = false;
    f.platform->onNextScreen([&](QWidget* editor) {
        // The editor's searches may have moved the tables meanwhile.
        area(u"teach"_s).go(s.firstTeacher);
        area(u"stud"_s).go(s.firstClass);
        area(u"room"_s).go(s.firstRoom);
        QTest::keyClick(editor, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        keyTaken = true;
    });
    Watchdog dog;
    arranging::fkv1::start(nullptr);
    QVERIFY(!dog.fired());
    QVERIFY(keyTaken);
    QVERIFY(seen.opened);
    QVERIFY(seen.doorHidden);
    QCOMPARE(seen.teach, tables.contains(u'T') ? s.teacher : s.firstTeacher);
    QCOMPARE(seen.stud, tables.contains(u'S') ? s.clazz : s.firstClass);
    QCOMPARE(seen.room, tables.contains(u'R') ? s.room : s.firstRoom);
    QCOMPARE(seen.edit, edit);
    QVERIFY(f.platform->messages.isEmpty());
    // The door asked the rights gate for its own screen's index.
    const QHash<QString, int> rights{{u"flockt0"_s, 21}, {u"flocks0"_s, 23}, {u"flockr0"_s, 25}, {u"flocts0"_s, 27},
                                     {u"floctr0"_s, 28}, {u"flocsr0"_s, 29}, {u"fperiod"_s, 6}};
    QVERIFY(f.log.contains(u"R"_s + QString::number(rights.value(code))));
    // Closed by the door, not by a key: nothing of it is left on screen.
    QVERIFY(!screenNamed(u"fkv1"_s));
    Table teach(*session().data, u"teach"_s);
    QVERIFY(teach.go(s.teacher));
    QCOMPARE(teach.text(u"T101"_s), lockIn == u"teach"_s ? lock : QString(41, u' '));
}

// The subject codes: the slot editor hides, the editor opens for editing,
// and when it returns the summaries are rebuilt and the slot editor shows
// again, still open, on its owners, with a new snapshot: a subject code
// changed meanwhile shows at once.
void TestDoors::slotEditorSubjectCodes() {
    MenuFixture f;
    School s;
    const QString lesson = slotText(u"ค21101"_s, u"ม.1/2"_s, u"222"_s, u'7', u"สมศักดิ์"_s);
    writeField(u"teach"_s, s.teacher, u"T101"_s, lesson);
    writeField(u"stud"_s, s.clazz, u"S101"_s, slotText(u"ค21101"_s, u"0401"_s, u"222"_s, u'7', u"สมศักดิ์"_s));
    writeField(u"room"_s, s.room, u"R101"_s, slotText(u"ค21101"_s, u"0401"_s, u"ม.1/2"_s, u'7', u"สมศักดิ์"_s));
    Seen seen;
    standIn(f, u"fedsubj"_s, u"fkv1"_s, seen, [&] {
        // The subject-code editor carries a new code into every slot and
        // leaves its own table elsewhere.
        const QString renamed = pad(u"ค21102"_s, 9) + lesson.mid(9);
        writeField(u"teach"_s, s.teacher, u"T101"_s, renamed);
        area(u"teach"_s).go(s.firstTeacher);
        area(u"room"_s).go(s.firstRoom);
    });
    QString shownSubject;
    QString sumte;
    bool backAndOpen = false;
    f.platform->onNextScreen([&](QWidget* editor) {
        QTest::keyClick(editor, Qt::Key_F9);
        // The editor goes on running once this handler has returned.
        QTimer::singleShot(0, editor, [&, editor] {
            backAndOpen = editor->isVisible() && static_cast<Screen*>(editor)->isRunning();
            shownSubject = editor->findChild<QLabel*>(u"slotT_1"_s)->text().trimmed();
            Table teach(*session().data, u"teach"_s);
            teach.go(s.teacher);
            sumte = teach.text(u"sumte"_s).trimmed();
            QTest::keyClick(editor, Qt::Key_Escape);
        });
    });
    Watchdog dog;
    arranging::fkv1::start(nullptr);
    QVERIFY(!dog.fired());
    QVERIFY(seen.opened);
    QVERIFY(seen.doorHidden);
    QVERIFY(seen.edit);
    QVERIFY(backAndOpen);
    QCOMPARE(shownSubject, u"ค21102"_s);
    QCOMPARE(sumte, u"1"_s);
    QCOMPARE(seen.teach, s.teacher);
    QCOMPARE(area(u"teach"_s).recno(), s.teacher);
    QCOMPARE(area(u"stud"_s).recno(), s.clazz);
    QCOMPARE(area(u"room"_s).recno(), s.room);
    QVERIFY(f.platform->messages.isEmpty());
    QVERIFY(f.log.contains(u"R10"_s));
}

// The subject-code editor carries a changed code into the slots of every
// owner, whatever the slot editor shows: after F9 the summaries of every
// teacher and class group are those of their slots as now stored.
void TestDoors::slotEditorSubjectCodesEverySummary() {
    MenuFixture f;
    School s;
    Database& db = *session().data;
    const int otherTeacher = test::recnoOf(db, Owner::Teacher, u"0502"_s);
    const int otherClass = test::recnoOf(db, Owner::Class, u"ม.2/1"_s);
    const QList<std::pair<int, QString>> teachers{{s.teacher, u"0401"_s}, {otherTeacher, u"0502"_s}};
    const QList<std::pair<int, QString>> classes{{s.clazz, u"ม.1/2"_s}, {otherClass, u"ม.2/1"_s}};
    // Each teacher teaches each class group once, under the old code.
    auto week = [&](const QString& subject) {
        for (int t = 0; t < 2; ++t)
            for (int c = 0; c < 2; ++c) {
                const QString at = u"T%1"_s.arg(201 + t * 100 + c);
                writeField(u"teach"_s, teachers[t].first, at,
                           slotText(subject, classes[c].second, u"222"_s, u'7', u"ครู"_s));
                writeField(u"stud"_s, classes[c].first, u"S"_s + at.mid(1),
                           slotText(subject, teachers[t].second, u"222"_s, u'7', u"ครู"_s));
            }
    };
    week(u"ค21101"_s);
    Seen seen;
    standIn(f, u"fedsubj"_s, u"fkv1"_s, seen, [&] { week(u"ค21102"_s); });
    f.platform->onNextScreen([&](QWidget* editor) {
        QTest::keyClick(editor, Qt::Key_F9);
        QTimer::singleShot(0, editor, [editor] { QTest::keyClick(editor, Qt::Key_Escape); });
    });
    Watchdog dog;
    arranging::fkv1::start(nullptr);
    QVERIFY(!dog.fired());
    QVERIFY(seen.opened);
    auto check = [&db](Owner owner, const QString& table, int recno) {
        Table t(db, table);
        if (!t.go(recno)) qFatal("no owner");
        Slots grid;
        QStringList stored;
        for (int i = 1; i <= kSlotCount; ++i) grid[i - 1] = t.text(slotFieldAt(owner, i));
        for (const QString& field : summaryFields(owner)) stored << t.text(field);
        return stored == summaryValues(db, owner, grid) && stored.join(QString()).contains(u"ค21102"_s);
    };
    for (const auto& [recno, code] : teachers) QVERIFY2(check(Owner::Teacher, u"teach"_s, recno), qPrintable(code));
    for (const auto& [recno, code] : classes) QVERIFY2(check(Owner::Class, u"stud"_s, recno), qPrintable(code));
}

void TestDoors::slotEditorDoorRefused_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("asked");
    QTest::newRow("F2 teacher locks") << int(Qt::Key_F2) << int(Qt::NoModifier) << u"flockt0"_s << u"R21"_s;
    QTest::newRow("F5 teacher-with-class locks") << int(Qt::Key_F5) << int(Qt::NoModifier) << u"flocts0"_s << u"R27"_s;
    QTest::newRow("Ctrl+F6 teacher-with-class lock")
        << int(Qt::Key_F6) << int(Qt::ControlModifier) << u"flocts0"_s << u"R27"_s;
    QTest::newRow("F6 teacher-with-room locks") << int(Qt::Key_F6) << int(Qt::NoModifier) << u"floctr0"_s << u"R28"_s;
    QTest::newRow("F7 class-with-room locks") << int(Qt::Key_F7) << int(Qt::NoModifier) << u"flocsr0"_s << u"R29"_s;
    QTest::newRow("F8 week settings") << int(Qt::Key_F8) << int(Qt::NoModifier) << u"fperiod"_s << u"R6"_s;
    QTest::newRow("F9 subject codes") << int(Qt::Key_F9) << int(Qt::NoModifier) << u"fedsubj"_s << u"R10"_s;
}

// Without the right of the door's screen the door opens nothing: the slot
// editor stays as it was, the week settings are not put in edit mode, and
// the menu's rights index is left as the menu set it.
void TestDoors::slotEditorDoorRefused() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, code);
    QFETCH(QString, asked);
    MenuFixture f;
    School s;
    writeField(u"stud"_s, s.clazz, u"S101"_s, slotText(u"ประชุม"_s, u"0999"_s, QString(), u'4', QString()));
    Seen seen;
    standIn(f, code, u"fkv1"_s, seen);
    f.gateAnswer = false;
    session().sele_menu = 20;
    session().dta(41) = false;
    bool stayed = false;
    f.platform->onNextScreen([&](QWidget* editor) {
        QTest::keyClick(editor, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        stayed = editor->isVisible();
        QTest::keyClick(editor, Qt::Key_Escape);
    });
    Watchdog dog;
    arranging::fkv1::start(nullptr);
    QVERIFY(!dog.fired());
    QVERIFY(stayed);
    QVERIFY(!seen.opened);
    QCOMPARE(f.log.filter(u"R"_s), QStringList{asked});
    QCOMPARE(session().sele_menu, 20);
    QVERIFY(!session().dta(41).toBool());
}

void TestDoors::slotEditorMissingScreen_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::newRow("F2") << int(Qt::Key_F2) << u"หน้าจอ Lock คาบครู ยังไม่มีในรุ่นนี้ จะมีในรุ่นต่อไป"_s;
    QTest::newRow("F7") << int(Qt::Key_F7) << u"หน้าจอ Lock นักเรียน-ห้องเรียน ยังไม่มีในรุ่นนี้ จะมีในรุ่นต่อไป"_s;
    QTest::newRow("F8") << int(Qt::Key_F8) << u"หน้าจอ ภาคเรียน/ปี/เวลา/คาบ ยังไม่มีในรุ่นนี้ จะมีในรุ่นต่อไป"_s;
    QTest::newRow("F9") << int(Qt::Key_F9) << u"หน้าจอ กำหนด รหัสวิชา ยังไม่มีในรุ่นนี้ จะมีในรุ่นต่อไป"_s;
}

// A door to a screen this version lacks says so; the slot editor never
// hides and stays open.
void TestDoors::slotEditorMissingScreen() {
    QFETCH(int, key);
    QFETCH(QString, text);
    MenuFixture f;
    School s;
    bool stayed = false;
    f.platform->onNextScreen([&](QWidget* editor) {
        QTest::keyClick(editor, Qt::Key(key));
        QTimer::singleShot(0, editor, [&, editor] {
            stayed = editor->isVisible();
            QTest::keyClick(editor, Qt::Key_Escape);
        });
    });
    Watchdog dog;
    arranging::fkv1::start(nullptr);
    QVERIFY(!dog.fired());
    QVERIFY(stayed);
    QCOMPARE(f.platform->texts(), QStringList{text});
}

// F4 of the teacher editor: the editor hides while the viewer shows its
// current teacher; when the viewer closes the editor is back, still open,
// in edit mode, on the teacher the viewer's search went to, the focus in the
// grid.
void TestDoors::masterEditorViewer() {
    MenuFixture f;
    School s;
    const int third = test::recnoOf(*session().data, Owner::Teacher, u"0502"_s);
    session().dta(41) = true;
    Seen seen;
    standIn(f, u"fliteac"_s, u"fedteac"_s, seen, [third] { area(u"teach"_s).go(third); });
    int shownRow = -1, expectedRow = -2;
    bool backAndOpen = false, gridFocus = false, editMode = false;
    f.platform->onNextScreen([&](QWidget* w) {
        auto* e = qobject_cast<masters::MasterEditorScreen*>(w);
        QVERIFY(e);
        e->grid()->setCurrentCell(e->rowOf(s.teacher), 1);
        QTest::keyClick(e, Qt::Key_F4);
        QTimer::singleShot(0, e, [&, e] {
            backAndOpen = e->isVisible() && e->isRunning();
            shownRow = e->grid()->currentRow();
            expectedRow = e->rowOf(third);
            gridFocus = e->focusWidget() == e->grid();
            editMode = e->title()->text() == u"กำหนด ครู"_s;
            QTest::keyClick(e, Qt::Key_Escape);
        });
    });
    Watchdog dog;
    masters::fedteac::launch();
    QVERIFY(!dog.fired());
    QVERIFY(seen.opened);
    QVERIFY(seen.doorHidden);
    QCOMPARE(seen.teach, s.teacher);
    QVERIFY(backAndOpen);
    QCOMPARE(shownRow, expectedRow);
    QVERIFY(gridFocus);
    QVERIFY(editMode);
    QVERIFY(f.platform->messages.isEmpty());
}

// F4 of the login screen, after the supervisor password: the login screen
// hides while the users-and-rights screen runs and comes back still open, a
// user added there listed, on the row it stood on, the focus in that row's
// password cell; its toolbar stays off the whole time.
void TestDoors::loginUsersAndRights() {
    MenuFixture f;
    const int second = f.folder.addUser(u"สมชาย"_s, u"pass22"_s);
    f.folder.setRow(u"login"_s, 1,
                    {{u"nowuse"_s, QString()}, {u"start_logi"_s, QString()}, {u"login_from"_s, QString()}});
    usedata();
    Seen seen;
    standIn(f, u"fusepas104"_s, u"login"_s, seen, [] { appendRow(u"login"_s, {{u"cusername"_s, u"รายการใหม่"_s}}); });
    int rowsBefore = 0, rowsAfter = 0;
    bool backAndOpen = false, focusInRow = false;
    QList<bool> toolbarMeanwhile;
    f.platform->onNextScreen([&](QWidget* w) {
        auto* login = qobject_cast<SignInScreen*>(w);
        QVERIFY(login);
        login->setObjectName(u"login"_s);
        rowsBefore = login->grid()->rowCount();
        login->passwordCell(login->rowOf(second))->setFocus();
        f.platform->onNextScreen([](QWidget* prompt) {
            auto* p = qobject_cast<SupervisorPrompt*>(prompt);
            QVERIFY(p);
            QTest::keyClicks(p->box(), ProgramFolder::settings().supervisorPassword);
            QTest::keyClick(p->box(), Qt::Key_Return);
        });
        QTest::keyClick(login, Qt::Key_F4);
        toolbarMeanwhile = f.toolbarCalls;
        QTimer::singleShot(0, login, [&, login] {
            backAndOpen = login->isVisible() && login->isRunning() && QTest::qWaitForWindowActive(login);
            rowsAfter = login->grid()->rowCount();
            focusInRow = QApplication::focusWidget() == login->passwordCell(login->rowOf(second));
            QTest::keyClick(login, Qt::Key_Escape);
        });
    });
    Watchdog dog;
    QVERIFY(!SignInScreen::ask());
    QVERIFY(!dog.fired());
    QVERIFY(seen.opened);
    QVERIFY(seen.doorHidden);
    QVERIFY(backAndOpen);
    QCOMPARE(rowsAfter, rowsBefore + 1);
    QVERIFY(focusInRow);
    QCOMPARE(toolbarMeanwhile, QList<bool>{false});
    QCOMPARE(f.toolbarCalls, (QList<bool>{false, true}));
    QVERIFY(f.platform->messages.isEmpty());
}

void TestDoors::doorsReachTheViewers_data() {
    QTest::addColumn<QString>("door");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("viewer");
    QTest::addColumn<QString>("codeBox");
    QTest::addColumn<QString>("shown");
    QTest::newRow("arranging F6") << u"fpelka1"_s << int(Qt::Key_F6) << u"fliteac"_s << u"teacherCode"_s << u"0401"_s;
    QTest::newRow("arranging F7") << u"fpelka1"_s << int(Qt::Key_F7) << u"flistud"_s << u"classCode"_s << u"ม.1/2"_s;
    QTest::newRow("arranging F8") << u"fpelka1"_s << int(Qt::Key_F8) << u"fliroom"_s << u"roomCode"_s << u"222"_s;
    QTest::newRow("teacher editor F4") << u"fedteac"_s << int(Qt::Key_F4) << u"fliteac"_s << u"teacherCode"_s
                                       << u"0401"_s;
    QTest::newRow("class editor F4") << u"fedstud"_s << int(Qt::Key_F4) << u"flistud"_s << u"classCode"_s << u"ม.1/2"_s;
    QTest::newRow("room editor F4") << u"fedroom"_s << int(Qt::Key_F4) << u"fliroom"_s << u"roomCode"_s << u"222"_s;
}

// The viewer doors of the arranging screen and of the master editors reach
// the real viewers, on the door's current owner, and come back.
void TestDoors::doorsReachTheViewers() {
    QFETCH(QString, door);
    QFETCH(int, key);
    QFETCH(QString, viewer);
    QFETCH(QString, codeBox);
    QFETCH(QString, shown);
    MenuFixture f;
    School s;
    registerViewTargets();
    session().dta(41) = true;
    QString seenViewer, seenCode;
    bool doorHidden = false, back = false;
    f.platform->onNextScreen([&](QWidget* w) {
        if (auto* e = qobject_cast<masters::MasterEditorScreen*>(w)) {
            const int recno = door == u"fedteac"_s ? s.teacher : door == u"fedstud"_s ? s.clazz : s.room;
            e->grid()->setCurrentCell(e->rowOf(recno), 1);
        }
        f.platform->onNextScreen([&](QWidget* v) {
            seenViewer = v->objectName();
            seenCode = v->findChild<QLineEdit*>(codeBox)->text().trimmed();
            doorHidden = !w->isVisible();
            QTest::keyClick(v, Qt::Key_Escape);
        });
        QTest::keyClick(w, Qt::Key(key));
        // Back and still open; closed here, whatever its own Esc would ask.
        QTimer::singleShot(0, w, [&, w] {
            back = w->isVisible();
            static_cast<QDialog*>(w)->done(QDialog::Rejected);
        });
    });
    // The arranging screen opens on the owners its work areas stand on.
    area(u"teach"_s).go(s.teacher);
    area(u"stud"_s).go(s.clazz);
    area(u"room"_s).go(s.room);
    Watchdog dog;
    if (door == u"fpelka1"_s)
        arranging::fpelka1::start();
    else if (door == u"fedteac"_s)
        masters::fedteac::launch();
    else if (door == u"fedstud"_s)
        masters::fedstud::launch();
    else
        masters::fedroom::launch();
    QVERIFY(!dog.fired());
    QCOMPARE(seenViewer, viewer);
    QCOMPARE(seenCode, shown);
    QVERIFY(doorHidden);
    QVERIFY(back);
}

QTEST_MAIN(TestDoors)
#include "test_doors.moc"
