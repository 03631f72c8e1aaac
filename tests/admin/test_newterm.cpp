// New term and new start: the fields each one writes, the subject reset,
// the questions and where a Cancel stops, the new supervisor password, and
// all of it in one transaction with the data held alone: refused while
// another program has the data open, undone by a failure.
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

#include "admin/newterm.h"
#include "admin/newtermpassword.h"
#include "masterfixture.h"
#include "masters/masterstargets.h"
#include "masters/weeksettingsscreen.h"
#include "screendriver.h"
#include "shell/basecontrols.h"
#include "shell/errhnd.h"
#include "shell/scriptedplatform.h"
#include "store/login.h"
#include "store/password.h"
#include "store/session.h"
#include "users/passwordbox.h"
#include "users/supervisorprompt.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;

namespace {

// Checks the two jobs by comparing whole tables before and after. seedTerm fills a school,
// snapshot copies the watched tables, answers and screens are queued on the platform, and
// unusedata closes the work areas before the job is called; the tables are then read again from
// the session's database. Expected dialogues and field values are written out here, so a change in
// a job's texts or widths shows up as a failure. Other tests take the data away with a second hold
// or make a table refuse writes, and expect the snapshot unchanged.
QString blanks(int n) { return QString(n, u' '); }
// Fills up with blanks on the right and cuts at the same width: pad of "0" to 3 gives "0" and two
// blanks, and a text longer than the width loses its end.
QString pad(const QString& text, int width) { return (text + blanks(width)).left(width); }

// The signature line of the starter records, written out by hand.
QString signatureLine() {
    return u"ลงชื่อ"_s + QString(33, u'.') + u"ผู้ช่วยฯฝ่ายวิชาการ ลงชื่อ"_s + QString(34, u'.') + u"ผู้อำนวยการ"_s;
}

using Rows = QList<QVariantMap>;  // every column by name, the store's own included

// Takes the rows in recno order, so two readings can be compared by position. SELECT * brings the
// deleted mark too, and deleted rows are not left out.
Rows rowsOf(Database& db, const QString& table) {
    Rows rows;
    QSqlQuery q = db.exec(u"SELECT * FROM \"%1\" ORDER BY recno"_s.arg(table));
    while (q.next()) {
        QVariantMap row;
        for (int i = 0; i < q.record().count(); ++i) row.insert(q.record().fieldName(i), q.value(i));
        rows << row;
    }
    return rows;
}

// Besides the tables the jobs clear, the list holds login, option, address and open_kv, so a stray
// write there is noticed.
const QStringList& watchedTables() {
    static const QStringList t{u"teach"_s,   u"stud"_s,  u"room"_s,   u"subj"_s,
                               u"open_kv"_s, u"login"_s, u"option"_s, u"address"_s};
    return t;
}

// Copies the values, so the result stays as it was when the job writes to the same database.
QMap<QString, Rows> snapshot(Database& db) {
    QMap<QString, Rows> all;
    for (const QString& t : watchedTables()) all.insert(t, rowsOf(db, t));
    return all;
}

// What a new term writes, field by field, as the field table gives it.
QMap<QString, QString> newTermValues(const QString& table) {
    // Holds just the columns a new term overwrites. A column missing from the map, such as
    // note_te, is expected to keep its value.
    QMap<QString, QString> v;
    const QChar letter = table == u"teach"_s ? u'T' : table == u"stud"_s ? u'S' : u'R';
    // Day times 100 plus period: 101 to 114 for the first day, up to 701 to 714, 98 fields of 41
    // blanks.
    for (int d = 1; d <= 7; ++d)
        for (int p = 1; p <= 14; ++p) v.insert(letter + QString::number(d * 100 + p), blanks(41));
    if (table == u"teach"_s) {
        // T1 to T24 are other fields than the T101 to T714 above, and they are 55 wide.
        for (int i = 1; i <= 24; ++i) v.insert(u"T"_s + QString::number(i), blanks(55));
        for (int line = 1; line <= 5; ++line)
            for (int cell = 1; cell <= 12; ++cell)
                v.insert(u"A"_s + QString::number(line) + QString::number(cell), blanks(cell == 1    ? 28
                                                                                        : cell == 12 ? 2
                                                                                                     : 14));
        v.insert(u"A61"_s, blanks(150));
        v.insert(u"A62"_s, blanks(2));
        // The sums go back to a zero digit, not to blanks, and fill their two characters.
        v.insert(u"sumte"_s, u"0 "_s);
    } else if (table == u"stud"_s) {
        for (int i = 1; i <= 24; ++i) v.insert(u"S"_s + QString::number(i), blanks(41));
        v.insert(u"sumst"_s, u"0 "_s);
    }
    return v;
}

// A school in the middle of a term: lessons, locks, summaries and boards,
// a deleted teacher whose row a new term leaves alone, and subject codes.
void seedTerm(MasterFixture& f) {
    f.addOwners();
    const QString lesson = slot(u"ค101"_s, u"ม.1/2"_s, u"222"_s, u'7', u"สมศักดิ์"_s);
    // Puts values at the edges of each range, T101 and T714, T1 and T24, A11 and A512, so a loop
    // that stops one short would leave something behind. note_te is filled to show that it
    // survives.
    f.put(u"teach"_s, u"0401"_s,
          {{u"T101"_s, lesson},
           {u"T714"_s, slot(u"ประชุม"_s, u"ครูทั้งหมด"_s, {}, u'1', {})},
           {u"T1"_s, u"ค101 1"_s},
           {u"T24"_s, u"รวม"_s},
           {u"sumte"_s, u"2 "_s},
           {u"A11"_s, u"ค101"_s},
           {u"A112"_s, u"1 "_s},
           {u"A512"_s, u"9 "_s},
           {u"A61"_s, u"กระดาน"_s},
           {u"A62"_s, u"1 "_s},
           {u"note_te"_s, u"หมายเหตุครู"_s}});
    f.put(u"stud"_s, u"ม.1/2"_s,
          {{u"S101"_s, slot(u"ค101"_s, u"0401"_s, u"222"_s, u'7', u"สมศักดิ์"_s)},
           {u"S1"_s, u"ค101 1"_s},
           {u"sumst"_s, u"1 "_s}});
    f.put(u"room"_s, u"222"_s, {{u"R101"_s, slot(u"ค101"_s, u"0401"_s, u"ม.1/2"_s, u'7', u"สมศักดิ์"_s)}});
    f.add(u"teach"_s, {{u"no_teach"_s, u"0501"_s}, {u"T205"_s, lesson}, {u"sumte"_s, u"1 "_s}});
    // Marked after it is filled, so the deleted row carries a lesson and a sum that must both
    // survive.
    markGone(f, u"teach"_s, u"0501"_s);
    f.add(u"subj"_s, {{u"subject"_s, u"ค101"_s}, {u"namesubj"_s, u"คณิตศาสตร์"_s}});
    // With two codes, a reset to one row changes the count as well.
    f.add(u"subj"_s, {{u"subject"_s, u"ว101"_s}, {u"namesubj"_s, u"วิทยาศาสตร์"_s}});
}

std::unique_ptr<DataFolderHold> secondProgram(MasterFixture& f) {
    auto hold = std::make_unique<DataFolderHold>(f.programFolder() + u"DATA/"_s);
    // qFatal ends the run, because without this hold the tests that rely on it would prove
    // nothing. The caller has to keep the returned object for as long as the second program is to
    // hold the data.
    if (!hold->holdShared()) qFatal("the second program cannot hold the data");
    return hold;
}

// The new password screen of a new start, answered with `first` and `second`.
void typeNewPassword(ScriptedPlatform& p, const QString& first, const QString& second) {
    // The texts are captured by value because the handler runs after this function has returned.
    p.onNextScreen([first, second](QWidget* w) {
        typeInto(w, u"first"_s, first);
        typeInto(w, u"second"_s, second);
        press(w, Qt::Key_F12);
    });
}

// The supervisor prompt answered with `typed` and Enter. A wrong password's
// retry screen is cancelled (`wrong` says one is expected); a prompt still
// open after that is left with Esc.
bool promptTakes(ScriptedPlatform& p, const QString& typed, bool wrong) {
    p.onNextScreen([&p, typed, wrong](QWidget* w) {
        // Queued from inside the prompt's handler, so that it goes to the screen opened next and
        // not to the prompt.
        if (wrong) p.onNextScreen([](QWidget* retry) { press(retry, Qt::Key_Escape); });
        auto* prompt = qobject_cast<SupervisorPrompt*>(w);
        prompt->box()->setFocus();
        // Characters are sent one by one with their own text, since Thai letters have no key code
        // that QTest could derive from them.
        for (const QChar c : typed)
            QTest::sendKeyEvent(QTest::Click, prompt->box(), c == u' ' ? Qt::Key_Space : Qt::Key_unknown, QString(c),
                                Qt::NoModifier);
        QTest::keyClick(prompt->box(), Qt::Key_Return);
        // An accepted password closes the prompt; one still open would keep ask from returning.
        if (w->isVisible()) press(w, Qt::Key_Escape);
    });
    return SupervisorPrompt::ask();
}

void expectShown(const ScriptedPlatform& p, const QList<Message>& want) {
    // The counts come first: on a difference QCOMPARE leaves this function before the loop can
    // index past the shorter list.
    QCOMPARE(p.messages.size(), want.size());
    for (qsizetype i = 0; i < want.size(); ++i) {
        QCOMPARE(p.messages[i].text, want[i].text);
        QCOMPARE(p.messages[i].title, want[i].title);
        QCOMPARE(p.messages[i].icon, want[i].icon);
        QCOMPARE(p.messages[i].buttons, want[i].buttons);
        QCOMPARE(p.messages[i].defaultButton, want[i].defaultButton);
    }
}

const QString kNewTermTitle = u"เริ่มต้นภาคเรียนใหม่"_s;
const QString kNewStartTitle = u"เริ่มต้นโปรแกรมใหม่"_s;
// %1 takes the countdown, 2 more times in the second question and 1 more in the third.
const QString kAgainText =
    u"       เพื่อความแน่ใจกด OK %1เพื่อลบคาบสอน คาบเรียน คาบการใช้ห้องเรียน และอื่นๆออกเพื่อเริ่มต้นภาคเรียนใหม่ "
    u"กรุณาสำรองข้อมูลเดิมไว้ หากเกิดข้อผิดพลาด เรียกข้อมูลสำรองกลับคืน กด Cancel ยกเลิกและออกไปสำรองข้อมูล"_s;
const QString kStartText =
    u"โปรแกรมจะลบข้อมูลในโปรแกรมออกหมด เพื่อเริ่มต้นโปรแกรมใหม่ ไม่สามารถเรียกข้อมูลที่ถูกลบกลับคืนได้ "
    u"เลือก Ok ลบข้อมูลเริ่มต้นโปรแกรมใหม่ เลือก Cancle ออกไปสำรองข้อมูลในโปรแกรมไปที่อื่นก่อน"_s;
const QString kSubjectText = u"ลบแฟ้มข้อมูล รหัสวิชา ออกหมด แล้วเพิ่มรายการว่าง 1 รายการ"_s;

// The default button matters as much as the text: 1 is Ok in the first three questions, while 2
// makes No the default for the subject codes.
const QList<Message>& newTermDialogue() {
    static const QList<Message> m{
        {u"         โปรแกรมจะลบ คาบสอน คาบเรียน คาบการใช้ห้องเรียน และอื่นๆออกเพื่อเริ่มต้นภาคเรียนใหม่ "
         u"กรุณาสำรองข้อมูลเดิมไว้ หากเกิดข้อผิดพลาด เรียกข้อมูลสำรองกลับคืน กด Cancel ยกเลิกและออกไปสำรองข้อมูล"_s,
         kNewTermTitle, Icon::Question, Buttons::OkCancel, 1},
        {kAgainText.arg(u"อีก 2 ครั้ง"_s), kNewTermTitle, Icon::Question, Buttons::OkCancel, 1},
        {kAgainText.arg(u"อีก 1 ครั้ง"_s), kNewTermTitle, Icon::Question, Buttons::OkCancel, 1},
        {kSubjectText, kNewTermTitle, Icon::Question, Buttons::YesNo, 2},
        {u"การเริ่มต้นภาคเรียนใหม่เสร็จสมบูรณ์"_s, kNewTermTitle, Icon::Information, Buttons::Ok, 1},
    };
    return m;
}

// Here the two confirmations default to button 2, Cancel, so plain Enter gives up the new start.
const QList<Message>& newStartDialogue() {
    static const QList<Message> m{
        {u"        "_s + kStartText, kNewStartTitle, Icon::Question, Buttons::OkCancel, 2},
        {u"        ถามอีกครั้ง ! "_s + kStartText, u"เริ่มต้นโปรแกรมใหม่ (อีกครั้ง)"_s, Icon::Question, Buttons::OkCancel, 2},
        {kSubjectText, kNewStartTitle, Icon::Question, Buttons::YesNo, 2},
        {u"การเริ่มต้นโปรแกรมใหม่เสร็จสมบูรณ์"_s, kNewStartTitle, Icon::Information, Buttons::Ok, 1},
    };
    return m;
}

// The one row a table holds after a new start: `given` as padded texts,
// every other field of the table blank or zero.
void expectStarter(Database& db, const QString& table, const QVariantMap& given) {
    const Rows rows = rowsOf(db, table);
    QCOMPARE(rows.size(), 1);
    // Goes by the table's definition and not by `given`, so a field left filled by mistake is
    // found even when no test names it. Names in `given` must match the definition's, or they are
    // not compared.
    const TableDef& def = tableDef(table);
    for (const Field& f : def.fields) {
        const QVariant v = rows[0].value(f.name);
        if (given.contains(f.name)) {
            const QVariant want = given.value(f.name);
            // Texts are stored at full width, so the wanted text is padded before comparing;
            // numbers are compared by value.
            if (f.isText())
                QCOMPARE(v.toString(), pad(want.toString(), f.width));
            else
                QCOMPARE(v.toDouble(), want.toDouble());
        } else if (f.isText()) {
            QVERIFY2(v.toString().trimmed().isEmpty(), qPrintable(table + u'.' + f.name));
        } else {
            QVERIFY2(v.toDouble() == 0, qPrintable(table + u'.' + f.name));
        }
    }
}

enum class Job { NewTerm, NewStart };

}  // namespace

// The macro specialises a Qt template, so it has to stand at global scope, outside the namespace
// above.
Q_DECLARE_METATYPE(Job)

class TestNewTerm : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // Sets 1000 hashing rounds for this program before a password is hashed.
        setPasswordRoundsForTests(1000);
        registerMasterTargets();
    }
    void newTermFieldTable_data();
    void newTermFieldTable();
    void newStart_data();
    void newStart();
    void cancelChangesNothing_data();
    void cancelChangesNothing();
    void refusedWhileAnotherProgramHasTheData_data();
    void refusedWhileAnotherProgramHasTheData();
    void failureChangesNothing_data();
    void failureChangesNothing();
    void newPasswordRefusals_data();
    void newPasswordRefusals();
    void promptNeverTakesAnEmptyPassword();
};

void TestNewTerm::newTermFieldTable_data() {
    QTest::addColumn<bool>("resetSubjects");
    QTest::addColumn<bool>("saveWeek");
    QTest::newRow("No keeps the subject codes, week settings cancelled") << false << false;
    QTest::newRow("Yes leaves only the new-term code, week settings saved") << true << true;
}

void TestNewTerm::newTermFieldTable() {
    QFETCH(bool, resetSubjects);
    QFETCH(bool, saveWeek);
    MasterFixture f;
    seedTerm(f);
    const QMap<QString, Rows> before = snapshot(f.db());
    ScriptedPlatform& p = ScriptedPlatform::install();
    p.answers = {Answer::Ok, Answer::Ok, Answer::Ok, resetSubjects ? Answer::Yes : Answer::No};
    bool weekOpened = false;
    p.onNextScreen([&](QWidget* w) {
        auto* week = qobject_cast<masters::WeekSettingsScreen*>(w);
        // Both conditions are taken while the screen is open: the right class, and dta(41) true at
        // that moment.
        weekOpened = week && session().dta(41).toBool();
        if (week && saveWeek) {
            week->box(u"term"_s)->setText(u"2"_s);
            press(w, Qt::Key_F12);
        } else {
            press(w, Qt::Key_Escape);
        }
    });
    unusedata();  // the dispatcher runs the job with no work area open

    QVERIFY(admin::newterm());

    QVERIFY(weekOpened);
    expectShown(p, newTermDialogue());
    // The waiting text and then an empty one: the main window has to be cleared after the work.
    QCOMPARE(p.mainTexts, (QStringList{u"โปรดรอสักครู่  กำลังจัดกระทำกับข้อมูล"_s, QString()}));
    Database& db = *session().data;
    for (const QString& table : {u"teach"_s, u"stud"_s, u"room"_s}) {
        const QMap<QString, QString> written = newTermValues(table);
        const Rows now = rowsOf(db, table);
        // value returns a copy, and the const reference keeps that temporary alive to the end of
        // the loop body.
        const Rows& was = before.value(table);
        QCOMPARE(now.size(), was.size());
        for (qsizetype i = 0; i < now.size(); ++i) {
            const bool deleted = was[i].value(u"delmark"_s).toInt() != 0;
            // Walks through all columns of the old row, so untouched ones are compared as well.
            // For teacher 0401, T101 must be 41 blanks and note_te unchanged; for the deleted
            // 0501, T205 must keep its lesson.
            for (auto it = was[i].begin(); it != was[i].end(); ++it) {
                const QString where = table + u' ' + QString::number(i + 1) + u'.' + it.key();
                if (!deleted && written.contains(it.key()))
                    QVERIFY2(now[i].value(it.key()).toString() == written.value(it.key()), qPrintable(where));
                else
                    QVERIFY2(now[i].value(it.key()) == it.value(), qPrintable(where));
            }
        }
    }
    if (resetSubjects) {
        const Rows subj = rowsOf(db, u"subj"_s);
        QCOMPARE(subj.size(), 1);
        // Compared with its blanks: four characters in a field of nine. New start writes a code
        // with one more dot.
        QCOMPARE(subj[0].value(u"subject"_s).toString(), u"กก.อ     "_s);
        QCOMPARE(subj[0].value(u"namesubj"_s).toString(), u"กิจกรรมอิสระ        "_s);
    } else {
        QCOMPARE(rowsOf(db, u"subj"_s), before.value(u"subj"_s));
    }
    for (const QString& table : {u"login"_s, u"address"_s}) QCOMPARE(rowsOf(db, table), before.value(table));
    // The term starts at 1, so a cancelled week settings screen leaves 1 and a saved one gives 2.
    QCOMPARE(rowsOf(db, u"open_kv"_s)[0].value(u"term"_s).toString(), saveWeek ? u"2"_s : u"1"_s);
    // Afterwards the data is shared again and no data table is open.
    QVERIFY(!isOpen(u"option"_s));
    QVERIFY(!isOpen(u"teach"_s));
    auto other = secondProgram(f);
    // The second program gets its shared hold, and its try for an exclusive one fails because the
    // session still holds the data shared.
    QVERIFY(!other->tryExclusive());
}

void TestNewTerm::newStart_data() {
    QTest::addColumn<bool>("resetSubjects");
    QTest::newRow("No keeps the subject codes") << false;
    QTest::newRow("Yes leaves only the new-start code") << true;
}

void TestNewTerm::newStart() {
    QFETCH(bool, resetSubjects);
    MasterFixture f;
    seedTerm(f);
    f.add(u"login"_s, {{u"cusername"_s, u"ครูสมศรี"_s}, {u"menupass"_s, u"101"_s}});
    const QMap<QString, Rows> before = snapshot(f.db());
    ScriptedPlatform& p = ScriptedPlatform::install();
    p.answers = {Answer::Ok, Answer::Ok, resetSubjects ? Answer::Yes : Answer::No};
    bool masked = false;
    p.onNextScreen([&masked](QWidget* w) {
        auto* screen = qobject_cast<admin::fnewpass*>(w);
        masked = screen && screen->firstBox()->echoMode() == QLineEdit::Password &&
                 screen->secondBox()->echoMode() == QLineEdit::Password;
        // The first entry has blanks around it and the second has none. They must count as equal,
        // and the prompt below takes the password without the blanks.
        typeInto(w, u"first"_s, u" ใหม่99 "_s);
        typeInto(w, u"second"_s, u"ใหม่99"_s);
        press(w, Qt::Key_F12);
    });
    unusedata();

    QVERIFY(admin::newdata());

    QVERIFY(masked);
    expectShown(p, newStartDialogue());
    Database& db = *session().data;
    expectStarter(db, u"teach"_s,
                  {{u"no_teach"_s, u"0101"_s},
                   {u"sex"_s, u"นาย"_s},
                   {u"name"_s, u"เริ่มต้น"_s},
                   {u"note_te"_s, signatureLine()},
                   {u"sumte"_s, u"0 "_s}});
    expectStarter(db, u"stud"_s,
                  {{u"name_stud"_s, u"1/1"_s},
                   {u"ruse"_s, u"111"_s},
                   {u"orderstud"_s, 1},
                   {u"leval"_s, u"ม.1"_s},
                   {u"n_order"_s, 1},
                   {u"note_st"_s, signatureLine()},
                   {u"sumst"_s, u"0 "_s}});
    expectStarter(db, u"room"_s,
                  {{u"no_room"_s, u"111"_s}, {u"name_room"_s, u"ม. 1/1"_s}, {u"note_ro"_s, signatureLine()}});
    if (resetSubjects)
        expectStarter(db, u"subj"_s, {{u"subject"_s, u"กก.อ."_s}, {u"namesubj"_s, u"กิจกรรมอิสระ"_s}});
    else
        QCOMPARE(rowsOf(db, u"subj"_s), before.value(u"subj"_s));
    // Users, week settings and the school record stay.
    for (const QString& table : {u"login"_s, u"option"_s, u"address"_s})
        QCOMPARE(rowsOf(db, table), before.value(table));

    // The new password is stored hashed, and it is what the prompt now takes.
    const QString stored = rowsOf(db, u"open_kv"_s)[0].value(u"password"_s).toString();
    // A count above zero is read from the stored text itself, which shows that it has the hashed
    // form.
    QVERIFY(hashRounds(stored) > 0);
    QVERIFY(!stored.contains(u"ใหม่99"_s));
    // The running session must carry the new hash too, not just the table.
    QCOMPARE(session().password, stored);
    QVERIFY(promptTakes(p, u"ใหม่99"_s, false));
    QVERIFY(!promptTakes(p, u"super"_s, true));
}

void TestNewTerm::cancelChangesNothing_data() {
    QTest::addColumn<Job>("job");
    QTest::addColumn<QList<Answer>>("answers");
    QTest::addColumn<bool>("passwordScreen");  // reached and cancelled there
    QTest::addColumn<int>("asked");
    QTest::newRow("new term, first question") << Job::NewTerm << QList<Answer>{Answer::Cancel} << false << 1;
    QTest::newRow("new term, second question")
        << Job::NewTerm << QList<Answer>{Answer::Ok, Answer::Cancel} << false << 2;
    QTest::newRow("new term, third question")
        << Job::NewTerm << QList<Answer>{Answer::Ok, Answer::Ok, Answer::Cancel} << false << 3;
    QTest::newRow("new start, first question") << Job::NewStart << QList<Answer>{Answer::Cancel} << false << 1;
    // No answer is scripted, so the question takes its default button, which is Cancel here.
    QTest::newRow("new start, Enter at the first question") << Job::NewStart << QList<Answer>{} << false << 1;
    QTest::newRow("new start, asked again") << Job::NewStart << QList<Answer>{Answer::Ok, Answer::Cancel} << false << 2;
    QTest::newRow("new start, new password cancelled")
        << Job::NewStart << QList<Answer>{Answer::Ok, Answer::Ok} << true << 2;
}

void TestNewTerm::cancelChangesNothing() {
    QFETCH(Job, job);
    QFETCH(QList<Answer>, answers);
    QFETCH(bool, passwordScreen);
    QFETCH(int, asked);
    MasterFixture f;
    seedTerm(f);
    const QMap<QString, Rows> before = snapshot(f.db());
    const QString password = session().password;
    ScriptedPlatform& p = ScriptedPlatform::install();
    p.answers.assign(answers.begin(), answers.end());
    if (passwordScreen) p.onNextScreen([](QWidget* w) { press(w, Qt::Key_Escape); });
    unusedata();

    // A cancel still returns true; false is kept for a refusal or a failure, as the next tests
    // show.
    QVERIFY(job == Job::NewTerm ? admin::newterm() : admin::newdata());

    QCOMPARE(p.messages.size(), asked);
    QCOMPARE(snapshot(*session().data), before);
    QCOMPARE(session().password, password);
    QVERIFY(p.mainTexts.isEmpty());
}

void TestNewTerm::refusedWhileAnotherProgramHasTheData_data() {
    QTest::addColumn<Job>("job");
    QTest::newRow("new term") << Job::NewTerm;
    QTest::newRow("new start") << Job::NewStart;
}

void TestNewTerm::refusedWhileAnotherProgramHasTheData() {
    QFETCH(Job, job);
    MasterFixture f;
    seedTerm(f);
    const QMap<QString, Rows> before = snapshot(f.db());
    ScriptedPlatform& p = ScriptedPlatform::install();
    if (job == Job::NewTerm) {
        p.answers = {Answer::Ok, Answer::Ok, Answer::Ok};
    } else {
        p.answers = {Answer::Ok, Answer::Ok};
        typeNewPassword(p, u"abc"_s, u"abc"_s);
    }
    auto other = secondProgram(f);
    unusedata();

    QVERIFY(!(job == Job::NewTerm ? admin::newterm() : admin::newdata()));

    // The refusal comes right after the questions, before the subject one.
    QCOMPARE(p.messages.size(), job == Job::NewTerm ? 4 : 3);
    QCOMPARE(p.messages.last().text, errorEntry(1705)->message);
    QCOMPARE(p.messages.last().icon, Icon::Stop);
    QCOMPARE(snapshot(*session().data), before);
    // The failed attempt must not leave the session with an exclusive hold.
    QVERIFY(!session().hold->exclusive());
}

void TestNewTerm::failureChangesNothing_data() {
    QTest::addColumn<Job>("job");
    QTest::addColumn<QString>("trigger");
    // Rooms come last in both jobs: subject codes, teachers and class groups
    // are written already when the rooms fail.
    QTest::newRow("new term") << Job::NewTerm << u"UPDATE"_s;
    // New term updates the rows of room while new start puts a new row in, so each job needs its
    // own trigger event.
    QTest::newRow("new start") << Job::NewStart << u"INSERT"_s;
}

void TestNewTerm::failureChangesNothing() {
    QFETCH(Job, job);
    QFETCH(QString, trigger);
    MasterFixture f;
    seedTerm(f);
    f.db().exec(
        u"CREATE TRIGGER \"keeprooms\" BEFORE %1 ON \"room\" BEGIN SELECT RAISE(ABORT, 'kept'); END"_s.arg(trigger));
    // Taken after the trigger is made; RAISE(ABORT) makes the first write to room fail, and the
    // snapshot must come back whole.
    const QMap<QString, Rows> before = snapshot(f.db());
    const QString password = session().password;
    ScriptedPlatform& p = ScriptedPlatform::install();
    // The failure's message is answered Cancel: back to the main menu.
    if (job == Job::NewTerm) {
        // The Yes matters: the subject codes are reset before the rooms fail, so the undo has to
        // bring them back as well.
        p.answers = {Answer::Ok, Answer::Ok, Answer::Ok, Answer::Yes, Answer::Cancel};
    } else {
        p.answers = {Answer::Ok, Answer::Ok, Answer::Yes, Answer::Cancel};
        typeNewPassword(p, u"abc"_s, u"abc"_s);
    }
    unusedata();

    QVERIFY(!(job == Job::NewTerm ? admin::newterm() : admin::newdata()));

    QCOMPARE(snapshot(*session().data), before);
    QCOMPARE(session().password, password);
    // The transaction must be closed, not merely left without a commit.
    QVERIFY(!session().data->inWrite());
    QCOMPARE(p.mainTexts.value(0), u"โปรดรอสักครู่  กำลังจัดกระทำกับข้อมูล"_s);
    QVERIFY(p.mainTexts.last().isEmpty());
    // The data is shared again.
    auto other = secondProgram(f);
    QVERIFY(!session().hold->exclusive());
}

void TestNewTerm::newPasswordRefusals_data() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("nothing typed") << QString() << QString() << admin::emptyPasswordMessage().text;
    QTest::newRow("only blanks") << u"   "_s << u"   "_s << admin::emptyPasswordMessage().text;
    QTest::newRow("the two differ") << u"abc"_s << u"abd"_s << admin::differentPasswordsMessage().text;
    // An empty second entry counts as a difference, not as an empty password.
    QTest::newRow("second left empty") << u"abc"_s << QString() << admin::differentPasswordsMessage().text;
}

void TestNewTerm::newPasswordRefusals() {
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, refusal);
    MasterFixture f;
    ScriptedPlatform& p = ScriptedPlatform::install();
    bool stayed = false;
    p.onNextScreen([&](QWidget* w) {
        typeInto(w, u"first"_s, first);
        typeInto(w, u"second"_s, second);
        press(w, Qt::Key_F12);
        // A refusal must leave the screen open for another try.
        stayed = w->isVisible();
        // Then typed right, it is taken.
        typeInto(w, u"first"_s, u"ok1"_s);
        typeInto(w, u"second"_s, u"ok1"_s);
        press(w, Qt::Key_F12);
    });

    QCOMPARE(admin::fnewpass::ask(), u"ok1"_s);

    QVERIFY(stayed);
    // One message in all, so the second try was accepted without a word.
    QCOMPARE(p.messages.size(), 1);
    QCOMPARE(p.messages[0].text, refusal);
    QCOMPARE(p.messages[0].icon, Icon::Stop);
}

void TestNewTerm::promptNeverTakesAnEmptyPassword() {
    // Data whose supervisor password field is blank, as an older new start
    // left it: neither Enter nor "ตกลง F12" opens anything with an empty entry.
    MasterFixture f;
    // Thirteen blanks compare equal to an empty entry once either side is padded or trimmed, which
    // is the case this test guards against.
    session().password = blanks(13);
    ScriptedPlatform& p = ScriptedPlatform::install();
    QVERIFY(!promptTakes(p, QString(), false));
    QVERIFY(!promptTakes(p, u"   "_s, false));
    // A wrong entry and a retry enable "ตกลง F12"; pressed with the box
    // emptied, it is one more wrong entry, cancelled at its retry screen.
    p.onNextScreen([&p](QWidget* w) {
        auto* prompt = qobject_cast<SupervisorPrompt*>(w);
        // This F12 on the retry screen goes back to the prompt; the handler queued further down
        // cancels the second one.
        p.onNextScreen([](QWidget* retry) { press(retry, Qt::Key_F12); });
        QTest::keyClicks(prompt->box(), u"x"_s);
        QTest::keyClick(prompt->box(), Qt::Key_Return);
        // Without the enabled button, the F12 below would prove nothing.
        QVERIFY(prompt->okButton()->isEnabled());
        prompt->box()->clear();
        p.onNextScreen([](QWidget* retry) { press(retry, Qt::Key_Escape); });
        QApplication::setActiveWindow(w);  // back from the retry screen
        press(w, Qt::Key_F12);
        if (w->isVisible()) press(w, Qt::Key_Escape);
    });
    QVERIFY(!SupervisorPrompt::ask());
}

QTEST_MAIN(TestNewTerm)
#include "test_newterm.moc"
