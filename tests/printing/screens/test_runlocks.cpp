// The owner table's lock of a run and the recount of a paged list, without a
// screen: the other connection stands for another computer writing.
#include <QTest>
#include <memory>

#include "arrangefixture.h"
#include "printing/screens/printrun.h"
#include "printing/screens/runlocks.h"
#include "shell/scriptedplatform.h"
#include "store/session.h"
#include "store/table.h"
#include "support/smallschool.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;
using namespace ordavia::print;

namespace {

// Passed to lockRetryQuestion to build the expected question, then compared on its own with the
// text of the first message asked.
const QString kBusy = u"ไม่สามารถจัดการเขียนแฟ้มข้อมูลได้ เนื่องจากมีผู้ใช้กำลังใช้แฟ้มข้อมูลครูอยู่"_s;
// The text recount is given for a changed count; the tests look for it in the platform's recorded
// messages.
const QString kChanged = u"ข้อมูลครูถูกเปลี่ยนแปลง โปรดพิมพ์ใหม่"_s;

// True when the other computer could begin a write at once now.
bool otherMayWrite(Database& other) {
    // The transaction is a local that is never committed, so the probe ends with the function and
    // leaves no write open behind it. It can therefore be called in the middle of a press or a
    // recount.
    WriteTransaction w(other, WriteTransaction::Mode::TryOnce);
    return w.granted();
}

// Teachers 0601 to 0603 beside the small school's, so that paging has rows.
void addTeachers(Database& db) {
    // One write covers the three appends and is committed once, so the other connection sees
    // either all three teachers or none.
    WriteTransaction w(db);
    Table teach(db, u"teach"_s);
    for (const QString& code : {u"0601"_s, u"0602"_s, u"0603"_s}) {
        teach.append({{u"no_teach"_s, code}, {u"name"_s, u"ครู"_s + code}});
        teach.write();
    }
    w.commit();
}

// Unmarking stores a blank in get4 and keeps the row. The tests for a deleted owner use the
// fixture's remove instead.
void mark(Database& db, const QString& code, bool on) {
    test::putOwner(db, Owner::Teacher, code, {{u"get4"_s, on ? u"#"_s : u" "_s}});
}

// The third field names the column that mark() writes, which limits the set to marked teachers.
// Left empty, as in recountReadsThePageUnderTheHold, the set takes in every teacher.
const OwnerSet kMarkedTeachers{u"teach"_s, u"teachnd"_s, u"get4"_s};

}  // namespace

// Qt Test pairs each slot with the _data slot of the same name and runs init and cleanup around
// every data row, so no row sees the marks, deletions or messages of the one before.
class TestRunLocks : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void ownerLock_data();
    void ownerLock();
    void pageCounts_data();
    void pageCounts();
    void recountAtPress_data();
    void recountAtPress();
    void recountRefusedLockPrintsNothing();
    void recountReadsThePageUnderTheHold();
    void marksReadAgainAtTheRun_data();
    void marksReadAgainAtTheRun();

private:
    std::unique_ptr<ArrangeFixture> m_f;
    // Points at the object install() returned by reference, so it is not deleted here. init() sets
    // it anew before each row.
    ScriptedPlatform* m_platform = nullptr;
};

void TestRunLocks::init() {
    m_platform = &ScriptedPlatform::install();
    m_f = std::make_unique<ArrangeFixture>();
}

void TestRunLocks::cleanup() { m_f.reset(); }

void TestRunLocks::ownerLock_data() {
    QTest::addColumn<bool>("otherWrites");    // the other computer holds a write when the press begins
    // The length of this list is also the number of questions the press must ask, since the test
    // compares the two.
    QTest::addColumn<QList<int>>("answers");  // to each question; the other's write ends before a Retry's last
    QTest::addColumn<bool>("stopMessage");    // the family offers no retry (code lists)
    QTest::addColumn<bool>("printed");
    QTest::newRow("free: no question") << false << QList<int>{} << false << true;
    QTest::newRow("held: Cancel prints nothing") << true << QList<int>{int(Answer::Cancel)} << false << false;
    QTest::newRow("held: Retry once released") << true << QList<int>{int(Answer::Retry)} << false << true;
    // The last answer is Cancel, so the other write is not released at all: the first question
    // gets Retry, the lock is refused again, the second gets Cancel and nothing is printed.
    QTest::newRow("held: Retry still held, then Cancel")
        << true << QList<int>{int(Answer::Retry), int(Answer::Cancel)} << false << false;
    QTest::newRow("held: the stop message, nothing printed") << true << QList<int>{int(Answer::Ok)} << true << false;
}

void TestRunLocks::ownerLock() {
    QFETCH(bool, otherWrites);
    QFETCH(QList<int>, answers);
    QFETCH(bool, stopMessage);
    QFETCH(bool, printed);
    Database& data = *session().data;
    // Taken before the press begins, so that the first attempt at the lock already meets it. It
    // stays null in the row where nobody else writes.
    auto hold = otherWrites ? std::make_unique<WriteTransaction>(m_f->other()) : nullptr;
    if (hold) QVERIFY(hold->granted());
    // The other computer's write ends just before the last Retry, when the
    // last answer is one.
    const bool releaseAtLastRetry = !answers.isEmpty() && answers.last() == int(Answer::Retry);
    QList<Message> asked;
    // Stands in for the user: it records each question and replies from the row's list. Ending the
    // other write inside the answer means the lock is still refused when the question is put and
    // free when the retry is made.
    const Answerer ask = [&](const Message& m) {
        asked << m;
        // The message has just been appended, so size minus one is the index of its answer. A
        // question beyond the list gets Cancel, which lets the press end and leaves the wrong
        // count to the comparison below.
        const Answer a = Answer(answers.value(asked.size() - 1, int(Answer::Cancel)));
        if (releaseAtLastRetry && asked.size() == answers.size() && hold) {
            hold->rollback();
            hold.reset();
        }
        return a;
    };
    const Message refused = stopMessage
                                ? Message{u"ขณะนี้มีผู้ใช้แฟ้มข้อมูลครูอยู่"_s, u"แฟ้มข้อมูลถูกใช้"_s, Icon::Stop, Buttons::Ok, 1}
                                : lockRetryQuestion(kBusy);
    bool read = false, reported = false, othersBlockedWhileReading = false, othersFreeWhileReporting = false;
    // The first callback is the reading, which must run with the other computer shut out; the
    // second is the reporting, which must run after the lock is given up. Each probes the other
    // connection at the moment it is called.
    const bool done = pressUnderOwnerLock(
        data, refused,
        [&] {
            read = true;
            othersBlockedWhileReading = !otherMayWrite(m_f->other());
        },
        [&] {
            reported = true;
            othersFreeWhileReporting = otherMayWrite(m_f->other());
        },
        ask);
    // The press returns true exactly when both callbacks ran. A refusal that is not overcome must
    // run neither, so the three values are compared with the same column.
    QCOMPARE(done, printed);
    QCOMPARE(read, printed);
    QCOMPARE(reported, printed);
    QCOMPARE(asked.size(), int(answers.size()));
    for (const Message& m : std::as_const(asked)) QCOMPARE(m, refused);
    // The expected question came from lockRetryQuestion itself, so comparing with it would not
    // notice a change in that function. Its fields are therefore spelled out here as well.
    if (!stopMessage && !asked.isEmpty()) {
        QCOMPARE(asked.first().buttons, Buttons::RetryCancel);
        QCOMPARE(asked.first().icon, Icon::Question);
        QCOMPARE(asked.first().defaultButton, 1);
        QCOMPARE(asked.first().title, u"เขียนแฟ้มข้อมูลไม่ได้"_s);
        QCOMPARE(asked.first().text, kBusy);
    }
    if (printed) {
        QVERIFY(othersBlockedWhileReading);
        QVERIFY(othersFreeWhileReporting);
    }
    // Nothing of the press is left held.
    hold.reset();
    // In the rows ending in Cancel or Ok the test's own hold lasted until the reset above. Without
    // that reset this probe would be refused by the test and not by anything the press left.
    QVERIFY(otherMayWrite(m_f->other()));
    QVERIFY(!data.inWrite());
}

void TestRunLocks::pageCounts_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("zeroWhenEmpty");
    QTest::addColumn<int>("pages");
    // An empty list still has one page unless zeroWhenEmpty is set, as in the next row, where it
    // has none and cannot be printed.
    QTest::newRow("no owner") << 0 << 64 << false << 1;
    QTest::newRow("no owner, no page") << 0 << 38 << true << 0;
    QTest::newRow("one") << 1 << 64 << false << 1;
    QTest::newRow("a full page") << 64 << 64 << false << 1;
    QTest::newRow("one over") << 65 << 64 << false << 2;
    // The pages are rounded up: 23 owners at 11 a page fill two pages with 22 and need a third for
    // the last one.
    QTest::newRow("detailed, 23") << 23 << 11 << false << 3;
    QTest::newRow("38 a page, 39") << 39 << 38 << true << 2;
}

void TestRunLocks::pageCounts() {
    QFETCH(int, count);
    QFETCH(int, size);
    QFETCH(bool, zeroWhenEmpty);
    QFETCH(int, pages);
    ListPaging paging;
    paging.pageSize = size;
    paging.zeroWhenEmpty = zeroWhenEmpty;
    // Starts away from 1 so that the return to the first page shows. With 23 owners at 11 a page,
    // page 3 would still exist, yet setCount goes back to 1 all the same.
    paging.page = 3;
    paging.setCount(count);
    QCOMPARE(paging.maximum, pages);
    QCOMPARE(paging.page, 1);
    QCOMPARE(paging.printable(), pages > 0);
}

void TestRunLocks::recountAtPress_data() {
    QTest::addColumn<QStringList>("markOn");   // marked by the other computer after the count was shown
    QTest::addColumn<QStringList>("markOff");  // unmarked by it
    QTest::addColumn<bool>("printed");
    QTest::addColumn<QStringList>("page");  // codes printed on page 2
    QTest::addColumn<int>("count");         // the count the paging holds afterwards
    QTest::addColumn<int>("maximum");
    // Marked when the count is shown: 0401, 0502, 0601 (two a page: 2 pages).
    QTest::newRow("unchanged: page 2") << QStringList{} << QStringList{} << true << QStringList{u"0601"_s} << 3 << 2;
    // Three owners become four, which is still two pages of two. The press is refused all the
    // same, so it is the count that decides and not the number of pages.
    QTest::newRow("one more: nothing") << QStringList{u"0602"_s} << QStringList{} << false << QStringList{} << 4 << 2;
    QTest::newRow("one fewer: nothing") << QStringList{} << QStringList{u"0601"_s} << false << QStringList{} << 2 << 1;
    // The count stays 3, so the press goes on although the set differs. Page 2 comes from the new
    // listing 0401, 0502, 0603 and so holds 0603.
    QTest::newRow("one off, another on: the new set")
        << QStringList{u"0603"_s} << QStringList{u"0601"_s} << true << QStringList{u"0603"_s} << 3 << 2;
}

void TestRunLocks::recountAtPress() {
    QFETCH(QStringList, markOn);
    QFETCH(QStringList, markOff);
    QFETCH(bool, printed);
    QFETCH(QStringList, page);
    QFETCH(int, count);
    QFETCH(int, maximum);
    Database& data = *session().data;
    addTeachers(m_f->other());
    for (const QString& code : {u"0401"_s, u"0502"_s, u"0601"_s}) mark(m_f->other(), code, true);
    ListPaging paging;
    paging.pageSize = 2;
    // Names the session cell that must follow the count; dta(2) is checked both after showCount
    // and after the recount.
    paging.dtaCell = 2;
    showCount(data, paging, kMarkedTeachers);
    QCOMPARE(paging.count, 3);
    QCOMPARE(session().dta(2).toInt(), 3);
    QCOMPARE(paging.maximum, 2);
    QCOMPARE(paging.page, 1);
    // showCount leaves the paging on page 1, so the page to print is chosen after it. The marks
    // then change between the showing and the press.
    paging.page = 2;
    for (const QString& code : markOn) mark(m_f->other(), code, true);
    for (const QString& code : markOff) mark(m_f->other(), code, false);

    const Recount r = recount(data, paging, kMarkedTeachers, kChanged);
    QCOMPARE(r.outcome, printed ? Recount::Print : Recount::Changed);
    QStringList codes;
    // The recount gives record numbers; they are turned into teacher codes so that the row can
    // state the page in readable form.
    for (int recno : r.page) codes << m_f->storedAt(Owner::Teacher, recno, u"no_teach"_s);
    QCOMPARE(codes, page);
    QCOMPARE(paging.count, count);
    QCOMPARE(session().dta(2).toInt(), count);
    QCOMPARE(paging.maximum, maximum);
    // A page that prints stays the chosen one. After a changed count the paging is back on page 1,
    // and maximum already fits the new count.
    QCOMPARE(paging.page, printed ? 2 : 1);
    if (printed) {
        QVERIFY(m_platform->messages.isEmpty());
    } else {
        QCOMPARE(m_platform->messages.size(), 1);
        const Message& m = m_platform->messages.first();
        QCOMPARE(m.text, kChanged);
        QCOMPARE(m.title, u"ข้อมูลถูกเปลี่ยนแปลง"_s);
        QCOMPARE(m.icon, Icon::Warning);
        QCOMPARE(m.buttons, Buttons::Ok);
        // The next press prints with the new count.
        QCOMPARE(recount(data, paging, kMarkedTeachers, kChanged).outcome, Recount::Print);
    }
    QVERIFY(otherMayWrite(m_f->other()));
}

void TestRunLocks::recountRefusedLockPrintsNothing() {
    Database& data = *session().data;
    mark(m_f->other(), u"0401"_s, true);
    ListPaging paging;
    paging.pageSize = 64;
    showCount(data, paging, kMarkedTeachers);
    QCOMPARE(paging.count, 1);
    // The code lists' refusal: a stop message, no retry.
    const Message refused{u"มีผู้ใช้แฟ้มข้อมูลครูอยู่ โปรดพิมพ์ใหม่ภายหลัง"_s, u"แฟ้มข้อมูลถูกใช้"_s, Icon::Stop, Buttons::Ok, 1};
    // Held across the whole recount, so the lock is refused and the message passed in must be
    // shown once, unaltered.
    WriteTransaction hold(m_f->other());
    QVERIFY(hold.granted());
    mark(m_f->other(), u"0502"_s, true);  // inside the other computer's write
    const Recount r = recount(data, paging, kMarkedTeachers, kChanged, refused);
    QCOMPARE(r.outcome, Recount::GaveUp);
    QVERIFY(r.page.isEmpty());
    QCOMPARE(m_platform->messages, QList<Message>{refused});
    // The count shown earlier stays as it was: a press that gave up has counted nothing, and the
    // mark on 0502 was never committed.
    QCOMPARE(paging.count, 1);
    hold.rollback();
    QVERIFY(!data.inWrite());
}

// The page is read while the count's hold still stands: no other computer
// can change it between the count and the copy.
void TestRunLocks::recountReadsThePageUnderTheHold() {
    Database& data = *session().data;
    addTeachers(m_f->other());
    const OwnerSet all{u"teach"_s, u"teachnd"_s, {}};
    ListPaging paging;
    paging.pageSize = 2;
    showCount(data, paging, all);
    QCOMPARE(paging.count, 6);
    paging.page = 2;
    QVector<int> read;
    bool othersBlocked = false;
    // The last argument is called with the page's record numbers while the hold stands, and the
    // probe inside it must find the other computer blocked. The same numbers come back in the
    // result.
    const Recount r =
        recount(data, paging, all, kChanged, std::nullopt, askThroughPlatform, [&](const QVector<int>& page) {
            read = page;
            othersBlocked = !otherMayWrite(m_f->other());
        });
    QCOMPARE(r.outcome, Recount::Print);
    QCOMPARE(read, r.page);
    QStringList codes;
    for (int recno : read) codes << m_f->storedAt(Owner::Teacher, recno, u"no_teach"_s);
    // Six teachers at two a page: page 2 is the third and fourth in code order, 0502 and 0601.
    QCOMPARE(codes, (QStringList{u"0502"_s, u"0601"_s}));
    QVERIFY(othersBlocked);
    QVERIFY(otherMayWrite(m_f->other()));
    // A changed count reads nothing.
    m_f->remove(Owner::Teacher, u"0601"_s);
    // The deletion takes the count from 6 to 5, so the recount must end as Changed without calling
    // the reader.
    read.clear();
    bool called = false;
    QCOMPARE(recount(data, paging, all, kChanged, std::nullopt, askThroughPlatform,
                     [&](const QVector<int>&) { called = true; })
                 .outcome,
             Recount::Changed);
    QVERIFY(!called);
}

void TestRunLocks::marksReadAgainAtTheRun_data() {
    QTest::addColumn<QStringList>("markOn");   // marked by the other computer after the listing
    QTest::addColumn<QStringList>("markOff");  // unmarked by it
    QTest::addColumn<QString>("removed");      // an owner it deleted
    // An index from 0 to 3 stands on an owner and 4 is the end, one past the last. The rows also
    // try values outside that range.
    QTest::addColumn<int>("pos");              // where the run stood among 0401, 0601, 0602, 0603
    QTest::addColumn<QStringList>("owners");   // the owners the run goes on with
    QTest::addColumn<int>("at");               // and where it stands among them
    const QStringList listed{u"0401"_s, u"0601"_s, u"0602"_s, u"0603"_s};
    QTest::newRow("unchanged, on the first") << QStringList{} << QStringList{} << QString() << 0 << listed << 0;
    QTest::newRow("unchanged, on the third") << QStringList{} << QStringList{} << QString() << 2 << listed << 2;
    QTest::newRow("unchanged, at the end") << QStringList{} << QStringList{} << QString() << 4 << listed << 4;
    // Positions out of range are brought back to the nearest valid one: 6 becomes 4, the end of a
    // list of four, and -1 in the next row becomes 0.
    QTest::newRow("unchanged, past the end") << QStringList{} << QStringList{} << QString() << 6 << listed << 4;
    QTest::newRow("unchanged, before the first") << QStringList{} << QStringList{} << QString() << -1 << listed << 0;
    // The run stood at 1 on 0601. With that owner gone index 1 holds 0602, so the number stays and
    // the owner is the next one.
    QTest::newRow("its owner unmarked: on the next")
        << QStringList{} << QStringList{u"0601"_s} << QString() << 1
        << QStringList{u"0401"_s, u"0602"_s, u"0603"_s} << 1;
    // 0502 sorts in before 0601, so the run has to move from 1 to 2 to stay on the same owner.
    // Keeping the old index would put it on 0502.
    QTest::newRow("one marked before it: still on its owner")
        << QStringList{u"0502"_s} << QStringList{} << QString() << 1
        << QStringList{u"0401"_s, u"0502"_s, u"0601"_s, u"0602"_s, u"0603"_s} << 2;
    // Three owners remain, at 0 to 2, and none follows 0603, so position 3 now means the end.
    QTest::newRow("the last unmarked while on it: the end")
        << QStringList{} << QStringList{u"0603"_s} << QString() << 3 << QStringList{u"0401"_s, u"0601"_s, u"0602"_s}
        << 3;
    QTest::newRow("its owner deleted: on the next")
        << QStringList{} << QStringList{} << u"0602"_s << 2 << QStringList{u"0401"_s, u"0601"_s, u"0603"_s} << 2;
}

// The marks as the run reads them: another computer's marking since the
// owners were listed counts, and the pointer stays on the owner it stood on.
void TestRunLocks::marksReadAgainAtTheRun() {
    QFETCH(QStringList, markOn);
    QFETCH(QStringList, markOff);
    QFETCH(QString, removed);
    QFETCH(int, pos);
    QFETCH(QStringList, owners);
    QFETCH(int, at);
    Database& data = *session().data;
    addTeachers(m_f->other());
    // Sets the marks to these four, so that pos in the rows counts in a known list.
    test::markOnly(m_f->other(), Owner::Teacher, u"get4"_s, {u"0401"_s, u"0601"_s, u"0602"_s, u"0603"_s});
    const QVector<int> shown = listOwners(data, kMarkedTeachers);
    QCOMPARE(shown.size(), 4);
    for (const QString& code : markOn) mark(m_f->other(), code, true);
    for (const QString& code : markOff) mark(m_f->other(), code, false);
    if (!removed.isEmpty()) m_f->remove(Owner::Teacher, removed);
    // The list as a screen holds it, a copy of its own.
    QVector<int> list(shown.cbegin(), shown.cend());
    qsizetype stood = pos;
    // Both list and stood are changed in place: the list is replaced by the owners marked now, and
    // the position is carried over to it.
    rereadMarks(data, kMarkedTeachers, list, stood);
    QStringList codes;
    for (int recno : std::as_const(list)) codes << m_f->storedAt(Owner::Teacher, recno, u"no_teach"_s);
    QCOMPARE(codes, owners);
    QCOMPARE(stood, qsizetype(at));
}

// Supplies main() for the test program. The moc output is included below because the Q_OBJECT
// class is declared in a source file and not in a header.
QTEST_MAIN(TestRunLocks)
#include "test_runlocks.moc"
