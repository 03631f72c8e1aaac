// The screens that lock one period, or set one field, for many teachers,
// class groups or rooms at once, driven offscreen as a user drives them, with
// a second connection standing for another computer. One table of cases runs
// over the three kinds where they behave alike.
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <memory>

#include "arrangefixture.h"
#include "locks/batchkind.h"
#include "locks/batchrules.h"
#include "locks/batchscreen.h"
#include "shell/scriptedplatform.h"
#include "store/session.h"
#include "store/slotwrite.h"
#include "store/storeerror.h"
#include "store/summary.h"
#include "store/table.h"
#include "support/typing.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;
using namespace ordavia::locks;

namespace {

// The three owners of each kind in the small school, in the kind's order,
// with the names the messages give them.
struct Owners {
    QStringList codes;
    QStringList names;
    QString refusedKind;  // a kind the screen refuses with a message
    QString otherKind;    // a kind it passes over silently
};

Owners ownersOf(Owner o) {
    switch (o) {
        case Owner::Teacher:
            return {{u"0101"_s, u"0401"_s, u"0502"_s}, {u"เริ่มต้น"_s, u"สมศักดิ์"_s, u"ประสิทธิ์ศักดิ์ชัย"_s}, u"7"_s, u"3"_s};
        case Owner::Class:
            return {{u"1/1"_s, u"ม.1/2"_s, u"ม.2/1"_s}, {u"1/1"_s, u"ม.1/2"_s, u"ม.2/1"_s}, u"6"_s, u"5"_s};
        case Owner::Room:
            return {{u"111"_s, u"222"_s, u"333"_s}, {u"111"_s, u"222"_s, u"333"_s}, u"6"_s, u"1"_s};
        case Owner::Subject:  // the subject codes hold no week
            break;
    }
    return {};
}

void addKindRows() {
    QTest::addColumn<int>("owner");
    QTest::newRow("teachers") << int(Owner::Teacher);
    QTest::newRow("class groups") << int(Owner::Class);
    QTest::newRow("rooms") << int(Owner::Room);
}

void typeThai(QWidget* box, const QString& text) {
    QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(box, &typed);
}

void key(QWidget* screen, Qt::Key k) {
    QWidget* at = QApplication::focusWidget();
    QTest::keyClick(at && at->window() == screen ? at : screen, k);
}

// A slot of another kind (or of the kind) as the other computer writes it.
QString foreign(const QString& subject, QChar kind) { return slotText(subject, u"x"_s, u"y"_s, kind, u"z"_s); }

}  // namespace

class TestBatchLocks : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void writeModeInIndexOrder_data() { addKindRows(); }
    void writeModeInIndexOrder();
    void deleteModeAndItsRefusals_data() { addKindRows(); }
    void deleteModeAndItsRefusals();
    void slotChangedWhileAsked_data() { addKindRows(); }
    void slotChangedWhileAsked();
    void withoutMarksPagesAreInert_data() { addKindRows(); }
    void withoutMarksPagesAreInert();
    void prefixMarking_data();
    void prefixMarking();
    void marksAreShared();
    void changedRowRefused_data() { addKindRows(); }
    void changedRowRefused();
    void fieldBatchWritesFullWidth_data() { addKindRows(); }
    void fieldBatchWritesFullWidth();
    void failureStopsTheBatch_data();
    void failureStopsTheBatch();
    void retryGoesOnFromTheFailedOwner();
    void dayPeriodOfNames_data();
    void dayPeriodOfNames();
    void blankBoxesTakeTypingWhereClicked_data();
    void blankBoxesTakeTypingWhereClicked();
    void helpButtonShowsItsPicture_data() { addKindRows(); }
    void helpButtonShowsItsPicture();

private:
    std::unique_ptr<BatchScreen> open(Owner o);
    void mark(Owner o, const QStringList& codes);
    QLineEdit* line(BatchScreen& s, int n) { return s.findChild<QLineEdit*>(u"line%1"_s.arg(n)); }
    void typeLine(BatchScreen& s, int n, const QString& text);
    QTableWidget* list(BatchScreen& s, int page);
    QPushButton* buttonOn(BatchScreen& s, int page, const QString& captionStart);

    std::unique_ptr<ArrangeFixture> m_f;
    ScriptedPlatform* m_platform = nullptr;
};

void TestBatchLocks::init() {
    m_f.reset();
    m_f = std::make_unique<ArrangeFixture>();
    m_f->arrange(u"0401"_s, u"ม.1/2"_s, u"222"_s, u"101"_s);
    m_platform = &ScriptedPlatform::install();
}

void TestBatchLocks::cleanup() {
    setSlotWriteRebuild({});
    setFieldBatchStep({});
}

std::unique_ptr<BatchScreen> TestBatchLocks::open(Owner o) {
    auto s = std::make_unique<BatchScreen>(batchKind(o));
    s->show();
    if (!QTest::qWaitForWindowActive(s.get())) qWarning("batch screen not shown");
    return s;
}

void TestBatchLocks::mark(Owner o, const QStringList& codes) {
    for (const QString& c : codes) m_f->put(o, c, {{u"get"_s, u"#"_s}});
}

void TestBatchLocks::typeLine(BatchScreen& s, int n, const QString& text) {
    QLineEdit* box = line(s, n);
    box->setFocus();
    box->selectAll();
    typeThai(box, text);
}

QTableWidget* TestBatchLocks::list(BatchScreen& s, int page) {
    return s.findChild<QTabWidget*>()->widget(page)->findChild<QTableWidget*>();
}

QPushButton* TestBatchLocks::buttonOn(BatchScreen& s, int page, const QString& captionStart) {
    for (auto* b : s.findChild<QTabWidget*>()->widget(page)->findChildren<QPushButton*>())
        if (b->text().startsWith(captionStart)) return b;
    return nullptr;
}

// Three marked owners holding an empty slot, the kind's own lock and a
// refused kind: the first written with its summaries, the second asked about
// (and replaced on OK), the third refused with its ending, then the end
// message. Blank lines 2 and 3 give the subject, 18 blanks, the kind and the
// name part or 13 blanks.
void TestBatchLocks::writeModeInIndexOrder() {
    QFETCH(int, owner);
    const Owner o = Owner(owner);
    const BatchKind& k = batchKind(o);
    const Owners w = ownersOf(o);
    const QString old = foreign(u"เดิม"_s, k.kind);
    m_f->putSlot(o, w.codes[1], u"305"_s, old);
    m_f->putSlot(o, w.codes[2], u"305"_s, foreign(u"สอน"_s, w.refusedKind[0]));
    auto s = open(o);
    key(s.get(), Qt::Key_F7);  // every owner marked
    key(s.get(), Qt::Key_F3);
    QCOMPARE(m_platform->texts(), QStringList());
    QCOMPARE(list(*s, 1)->rowCount(), 3);
    s->findChild<QTabWidget*>()->widget(1)->findChildren<QComboBox*>()[0]->setCurrentIndex(2);
    s->findChild<QTabWidget*>()->widget(1)->findChildren<QComboBox*>()[1]->setCurrentIndex(4);
    typeLine(*s, 1, u"ประชุม"_s);
    key(s.get(), Qt::Key_F6);

    const auto written = [&](const QString& name) {
        return slotText(u"ประชุม"_s, {}, {}, k.kind, o == Owner::Teacher ? name : QString());
    };
    QCOMPARE(m_f->storedSlot(o, w.codes[0], u"305"_s), written(w.names[0]));
    QCOMPARE(m_f->storedSlot(o, w.codes[1], u"305"_s), written(w.names[1]));
    QCOMPARE(m_f->storedSlot(o, w.codes[2], u"305"_s), foreign(u"สอน"_s, w.refusedKind[0]));
    const QString ending = [&] {
        for (const auto& [kind, text] : k.refusedKinds)
            if (kind == w.refusedKind[0]) return text;
        return QString();
    }();
    QCOMPARE(m_platform->texts(),
             (QStringList{u"ข้อมูล "_s + w.names[1] + u" เดิมเป็น เดิม      x         y         ต้องการเปลี่ยน "_s,
                          u"ข้อมูล "_s + w.names[2] + ending, k.lockDone.text}));
    QCOMPARE(m_platform->messages.last(), k.lockDone);
    if (o != Owner::Room) {
        const QString total = o == Owner::Teacher ? u"sumte"_s : u"sumst"_s;
        QCOMPARE(m_f->stored(o, w.codes[0], total), u"1 "_s);
        QCOMPARE(m_f->stored(o, w.codes[1], total), u"1 "_s);
    }
}

// Delete mode clears only the kind's own locks after their questions; Cancel
// on one owner skips it alone; a foreign kind outside the refused ones is
// passed over silently. Cancel on the delete question writes nothing and
// says nothing more; a blank subject with another line filled is refused.
void TestBatchLocks::deleteModeAndItsRefusals() {
    QFETCH(int, owner);
    const Owner o = Owner(owner);
    const BatchKind& k = batchKind(o);
    const Owners w = ownersOf(o);
    const QString own = foreign(u"เดิม"_s, k.kind);
    const QString other = foreign(u"อื่น"_s, w.otherKind[0]);
    m_f->putSlot(o, w.codes[0], u"101"_s, own);
    m_f->putSlot(o, w.codes[1], u"101"_s, own);
    m_f->putSlot(o, w.codes[2], u"101"_s, other);
    mark(o, w.codes);
    auto s = open(o);
    key(s.get(), Qt::Key_F3);

    m_platform->answer(Answer::Cancel);
    key(s.get(), Qt::Key_F6);
    QCOMPARE(m_platform->texts(), QStringList{k.deleteQuestion.text});
    QCOMPARE(m_platform->messages[0].defaultButton, 2);
    QCOMPARE(m_f->storedSlot(o, w.codes[0], u"101"_s), own);

    m_platform->messages.clear();
    m_platform->answer(Answer::Ok).answer(Answer::Cancel).answer(Answer::Ok);
    key(s.get(), Qt::Key_F6);
    QCOMPARE(m_platform->messages.size(), 4);
    QCOMPARE(m_platform->messages.last(), k.lockDone);
    QCOMPARE(m_f->storedSlot(o, w.codes[0], u"101"_s), own);
    QCOMPARE(m_f->storedSlot(o, w.codes[1], u"101"_s), blankSlot());
    QCOMPARE(m_f->storedSlot(o, w.codes[2], u"101"_s), other);

    m_platform->messages.clear();
    typeLine(*s, 3, u"ว่าง"_s);
    key(s.get(), Qt::Key_F6);
    QCOMPARE(m_platform->texts(), QStringList{u"รหัสวิชา ยังเป็นว่าง ไม่สามารถเพิ่ม Lock คาบได้"_s});
    QCOMPARE(m_f->storedSlot(o, w.codes[0], u"101"_s), own);
}

// While an owner's question is open no write is held: the other computer
// writes to that owner at once, and OK then gives the changed message and
// keeps the other computer's text.
void TestBatchLocks::slotChangedWhileAsked() {
    QFETCH(int, owner);
    const Owner o = Owner(owner);
    const BatchKind& k = batchKind(o);
    const Owners w = ownersOf(o);
    const QString theirs = foreign(u"ของเขา"_s, k.kind);
    m_f->putSlot(o, w.codes[1], u"101"_s, foreign(u"เดิม"_s, k.kind));
    mark(o, {w.codes[1]});
    auto s = open(o);
    key(s.get(), Qt::Key_F3);
    typeLine(*s, 1, u"ใหม่"_s);
    m_platform->onMessage = [&](const Message& m) {
        if (m.title == u"เปลี่ยนแปลงข้อมูล"_s) m_f->putSlot(o, w.codes[1], u"101"_s, theirs);
    };
    key(s.get(), Qt::Key_F6);
    m_platform->onMessage = {};
    QCOMPARE(m_platform->messages.size(), 3);
    QCOMPARE(m_platform->messages[1].text,
             k.changedPrefix + w.names[1] + u" ถูกเปลี่ยนโดยผู้ใช้ท่านอื่น ไม่สามารถเพิ่ม Lock คาบได้"_s);
    QCOMPARE(m_platform->messages[1].title, k.changedTitle);
    QCOMPARE(m_f->storedSlot(o, w.codes[1], u"101"_s), theirs);
}

// With no owner marked pages 2 and 3 list nobody, and F6 and F7 do nothing.
void TestBatchLocks::withoutMarksPagesAreInert() {
    QFETCH(int, owner);
    const Owner o = Owner(owner);
    auto s = open(o);
    QCOMPARE(list(*s, 0)->rowCount(), 3);
    for (Qt::Key page : {Qt::Key_F3, Qt::Key_F4}) {
        key(s.get(), page);
        const int p = page - Qt::Key_F2;
        QCOMPARE(list(*s, p)->rowCount(), 0);
        QVERIFY(!buttonOn(*s, p, u"เริ่มกำหนด"_s)->isEnabled());
        typeLine(*s, 1, u"ประชุม"_s);
        key(s.get(), page);
        key(s.get(), Qt::Key_F6);
        key(s.get(), Qt::Key_F7);
    }
    QCOMPARE(m_platform->texts(), QStringList());
    QCOMPARE(m_f->storedSlot(o, ownersOf(o).codes[0], u"101"_s), blankSlot());
}

void TestBatchLocks::prefixMarking_data() {
    QTest::addColumn<int>("owner");
    QTest::addColumn<int>("choice");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("thenClear");  // F6 pressed while the box holds the text
    QTest::addColumn<QString>("marks");   // of the three owners, the third marked before
    QTest::newRow("teacher code 01") << int(Owner::Teacher) << 0 << u"01"_s << false << u"# #"_s;
    QTest::newRow("blank box marks nothing") << int(Owner::Teacher) << 0 << u"    "_s << false << u"  #"_s;
    QTest::newRow("a leading blank compares") << int(Owner::Room) << 0 << u" 1"_s << false << u"  #"_s;
    QTest::newRow("home room 22") << int(Owner::Class) << 1 << u"22"_s << false << u" ##"_s;
    QTest::newRow("room of class ม.1") << int(Owner::Room) << 1 << u"ม.1"_s << false << u" ##"_s;
    QTest::newRow("F6 marks, then clears") << int(Owner::Teacher) << 0 << u"01"_s << true << u"   "_s;
}

// Leaving a prefix box marks every owner whose field begins with the text,
// compared from its first character, and clears no mark.
void TestBatchLocks::prefixMarking() {
    QFETCH(int, owner);
    QFETCH(int, choice);
    QFETCH(QString, typed);
    QFETCH(bool, thenClear);
    QFETCH(QString, marks);
    const Owner o = Owner(owner);
    const Owners w = ownersOf(o);
    mark(o, {w.codes[2]});
    auto s = open(o);
    auto choices = s->findChild<QTabWidget*>()->widget(0)->findChildren<QRadioButton*>();
    choices[choice]->click();
    QWidget* box = QApplication::focusWidget();
    QVERIFY(qobject_cast<QLineEdit*>(box));
    typeThai(box, typed);
    if (thenClear)
        key(s.get(), Qt::Key_F6);
    else
        list(*s, 0)->setFocus();
    QVERIFY(!box->isVisible());
    QString got;
    for (const QString& c : w.codes) got += m_f->stored(o, c, u"get"_s);
    QCOMPARE(got, marks);
    QCOMPARE(list(*s, 0)->rowCount(), 3);
}

// Marks made on one computer are seen by the other's screen at its next page
// preparation, and stay stored after the screen closes.
void TestBatchLocks::marksAreShared() {
    auto s = open(Owner::Teacher);
    QTableWidget* page1 = list(*s, 0);
    page1->setFocus();
    page1->setCurrentCell(1, 0);
    QTest::keyClick(page1, Qt::Key_Plus);
    key(s.get(), Qt::Key_F3);
    QCOMPARE(m_f->stored(Owner::Teacher, u"0401"_s, u"get"_s), u"#"_s);
    QCOMPARE(list(*s, 1)->rowCount(), 1);
    m_f->put(Owner::Teacher, u"0502"_s, {{u"get"_s, u"#"_s}});
    key(s.get(), Qt::Key_F3);
    QCOMPARE(list(*s, 1)->rowCount(), 2);
    QCOMPARE(list(*s, 1)->item(1, 1)->text(), u"0502"_s);
    key(s.get(), Qt::Key_Escape);
    QVERIFY(!s->isVisible());
    QCOMPARE(m_f->stored(Owner::Teacher, u"0401"_s, u"get"_s), u"#"_s);
}

// A page-1 row the other computer changed since it was read is refused when
// its cell is left, and the edit is discarded.
void TestBatchLocks::changedRowRefused() {
    QFETCH(int, owner);
    const Owner o = Owner(owner);
    const BatchKind& k = batchKind(o);
    const Owners w = ownersOf(o);
    const int column = int(k.columns.size()) - 1;  // the note, editable on every kind
    const QString note = k.columns[column].field;
    auto s = open(o);
    QTableWidget* page1 = list(*s, 0);
    page1->setFocus();
    page1->setCurrentCell(1, column);
    m_f->put(o, w.codes[1], {{note, u"ของเขา"_s}});
    page1->item(1, column)->setText(u"ของเรา"_s);
    page1->setCurrentCell(2, column);
    QCOMPARE(m_platform->texts(), QStringList{u"ไม่สามารถจัดการเขียนแฟ้มข้อมูลได้ เนื่องจากข้อมูลถูกแก้ไขโดยผู้ใช้ท่านอื่น"_s});
    QCOMPARE(m_f->stored(o, w.codes[1], note).trimmed(), u"ของเขา"_s);
    // An edit of a row nobody else changed is stored when its cell is left.
    page1->item(2, column)->setText(u"ของเรา"_s);
    page1->setCurrentCell(2, 0);
    QCOMPARE(m_platform->messages.size(), 1);
    QCOMPARE(m_f->stored(o, w.codes[2], note).trimmed(), u"ของเรา"_s);
}

// The field batch writes the note of every marked owner, and of no other,
// over its full width: the default start note, its blanks included.
void TestBatchLocks::fieldBatchWritesFullWidth() {
    QFETCH(int, owner);
    const Owner o = Owner(owner);
    const BatchKind& k = batchKind(o);
    const Owners w = ownersOf(o);
    const QString start = u"บันทึกเริ่ม"_s;
    const QString field = k.fields.last().field;
    m_f->put(o, w.codes[2], {{field, u"เดิม"_s}});
    area(u"option"_s).reread();
    {
        WriteTransaction t(area(u"option"_s).database());
        area(u"option"_s).set(k.fields.last().startField, start);
        area(u"option"_s).write();
        t.commit();
    }
    mark(o, {w.codes[0], w.codes[1]});
    auto s = open(o);
    key(s.get(), Qt::Key_F4);
    if (!k.oneField) s->findChild<QTabWidget*>()->widget(2)->findChildren<QRadioButton*>().last()->click();
    key(s.get(), Qt::Key_F6);
    QCOMPARE(m_platform->messages, QList<Message>{k.fieldsDone});
    const QString full = start.leftJustified(110, u' ');
    QCOMPARE(m_f->stored(o, w.codes[0], field), full);
    QCOMPARE(m_f->stored(o, w.codes[1], field), full);
    QCOMPARE(m_f->stored(o, w.codes[2], field).trimmed(), u"เดิม"_s);
}

void TestBatchLocks::failureStopsTheBatch_data() {
    QTest::addColumn<int>("owner");
    QTest::addColumn<bool>("fields");
    QTest::newRow("teachers, lock batch") << int(Owner::Teacher) << false;
    QTest::newRow("rooms, lock batch") << int(Owner::Room) << false;
    QTest::newRow("teachers, field batch") << int(Owner::Teacher) << true;
    QTest::newRow("class groups, field batch") << int(Owner::Class) << true;
}

// A storage failure midway stops the batch with the error and no end
// message: the lock batch keeps the owners decided before it, the field
// batch writes nothing at all.
void TestBatchLocks::failureStopsTheBatch() {
    QFETCH(int, owner);
    QFETCH(bool, fields);
    const Owner o = Owner(owner);
    const BatchKind& k = batchKind(o);
    const Owners w = ownersOf(o);
    mark(o, w.codes);
    int calls = 0;
    auto failSecond = [&calls] {
        if (++calls == 2) throw StoreError(StoreError::SqlFailure, u"disk failed"_s);
    };
    if (fields)
        setFieldBatchStep([&](int) { failSecond(); });
    else
        setSlotWriteRebuild(failSecond);
    QStringList before;
    for (const QString& c : w.codes) before << m_f->stored(o, c, k.fields[0].field);
    auto s = open(o);
    key(s.get(), fields ? Qt::Key_F4 : Qt::Key_F3);
    if (!fields) typeLine(*s, 1, u"ประชุม"_s);
    m_platform->answer(Answer::Cancel);
    key(s.get(), Qt::Key_F6);
    QCOMPARE(m_platform->messages.size(), 1);
    QVERIFY(m_platform->messages[0].text != k.lockDone.text && m_platform->messages[0].text != k.fieldsDone.text);
    if (fields) {
        for (int i = 0; i < 3; ++i) QCOMPARE(m_f->stored(o, w.codes[i], k.fields[0].field), before[i]);
    } else {
        QVERIFY(!isFreeSlot(m_f->storedSlot(o, w.codes[0], u"101"_s)));
        QCOMPARE(m_f->storedSlot(o, w.codes[1], u"101"_s), blankSlot());
        QCOMPARE(m_f->storedSlot(o, w.codes[2], u"101"_s), blankSlot());
    }
}

// Retry after a storage failure goes on from the owner the batch failed
// on: the owner written before is not asked about again (its slot now holds
// the kind's own lock), and the batch ends with its end message.
void TestBatchLocks::retryGoesOnFromTheFailedOwner() {
    const Owner o = Owner::Teacher;
    const BatchKind& k = batchKind(o);
    const Owners w = ownersOf(o);
    mark(o, w.codes);
    int calls = 0;
    // A full disk is the failure the error handler offers to try again.
    setSlotWriteRebuild([&calls] {
        if (++calls == 2) throw StoreError(StoreError::DiskFull, u"disk full"_s);
    });
    auto s = open(o);
    key(s.get(), Qt::Key_F3);
    typeLine(*s, 1, u"ประชุม"_s);
    m_platform->answer(Answer::Retry);
    key(s.get(), Qt::Key_F6);
    QCOMPARE(m_platform->messages.size(), 2);  // the failure, then the end message
    QCOMPARE(m_platform->messages[1].text, k.lockDone.text);
    for (const QString& c : w.codes) QVERIFY2(!isFreeSlot(m_f->storedSlot(o, c, u"101"_s)), qPrintable(c));
}

void TestBatchLocks::dayPeriodOfNames_data() {
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("period");
    QTest::addColumn<QString>("code");
    QTest::newRow("day 3, period 5") << u"พุธ"_s << u"5"_s << u"305"_s;
    QTest::newRow("the last slot") << u"อาทิตย์"_s << u"14"_s << u"714"_s;
    QTest::newRow("the first of two equal days") << u"ซ้ำ"_s << u"ซ้ำ"_s << u"211"_s;
}

// The chosen names give the first day and period of the week settings so
// named; two equal names give the first of them.
void TestBatchLocks::dayPeriodOfNames() {
    QFETCH(QString, day);
    QFETCH(QString, period);
    QFETCH(QString, code);
    Record option = area(u"option"_s).row();
    const QStringList days{u"จันทร์"_s, u"ซ้ำ"_s, u"พุธ"_s, u"ซ้ำ"_s, u"ศุกร์"_s, u"เสาร์"_s, u"อาทิตย์"_s};
    for (int i = 1; i <= 7; ++i) option.set(u"da"_s + QString::number(i), days[i - 1]);
    for (int i = 1; i <= 14; ++i)
        option.set(u"privp"_s + QString::number(i), i == 11 || i == 12 ? u"ซ้ำ"_s : QString::number(i));
    QCOMPARE(batchDayPeriod(option, day, period), code);
}

void TestBatchLocks::blankBoxesTakeTypingWhereClicked_data() {
    QTest::addColumn<int>("owner");
    QTest::addColumn<double>("at");  // where the box is clicked, as a share of its width
    const std::pair<const char*, Owner> kinds[] = {
        {"teachers", Owner::Teacher}, {"class groups", Owner::Class}, {"rooms", Owner::Room}};
    const std::pair<const char*, double> places[] = {{"left", 0.05}, {"middle", 0.5}, {"right", 0.95}};
    for (const auto& [kind, o] : kinds)
        for (const auto& [place, at] : places) QTest::addRow("%s, %s", kind, place) << int(o) << at;
}

// A user clicks into a line that shows blank, wherever, and types: the line
// holds what was typed and F6 writes it. The start note of page 3, padded
// with blanks to its 110 characters, takes typing after its text alike.
void TestBatchLocks::blankBoxesTakeTypingWhereClicked() {
    QFETCH(int, owner);
    QFETCH(double, at);
    const Owner o = Owner(owner);
    const BatchKind& k = batchKind(o);
    const Owners w = ownersOf(o);
    {
        WriteTransaction t(area(u"option"_s).database());
        area(u"option"_s).reread();
        area(u"option"_s).set(k.fields.last().startField, u"บันทึก"_s);
        area(u"option"_s).write();
        t.commit();
    }
    mark(o, {w.codes[0]});
    auto s = open(o);
    key(s.get(), Qt::Key_F3);
    QLineEdit* box = line(*s, 1);
    QCOMPARE(box->text(), QString(9, u' '));
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(int(box->width() * at), box->height() / 2));
    QVERIFY(box->hasFocus());
    test::typeOn(box, u"คณ"_s);
    QCOMPARE(box->text().trimmed(), u"คณ"_s);
    QCOMPARE(box->text().size(), 9);
    key(s.get(), Qt::Key_F6);
    QCOMPARE(m_f->storedSlot(o, w.codes[0], u"101"_s).left(9), u"คณ       "_s);
    QCOMPARE(m_platform->texts(), QStringList{k.lockDone.text});

    key(s.get(), Qt::Key_F4);
    if (!k.oneField) s->findChild<QTabWidget*>()->widget(2)->findChildren<QRadioButton*>().last()->click();
    auto* note = s->findChild<QLineEdit*>(u"field%1"_s.arg(k.fields.size()));
    QCOMPARE(note->text(), u"บันทึก"_s.leftJustified(110, u' '));
    QTest::mouseClick(note, Qt::LeftButton, {}, QPoint(int(note->width() * at), note->height() / 2));
    test::typeOn(note, u"ก"_s);
    QVERIFY(note->text().contains(u'ก'));
    // Clicked beyond the text, the letter follows it.
    if (at > 0.3) QCOMPARE(note->text().trimmed(), u"บันทึกก"_s);
    QCOMPARE(note->text().size(), 110);
}

// The help button on page 1 shows a picture, drawn when the program folder
// holds no picture file.
void TestBatchLocks::helpButtonShowsItsPicture() {
    QFETCH(int, owner);
    auto s = open(Owner(owner));
    auto* help = s->findChild<QPushButton*>(u"help"_s);
    QVERIFY(help);
    QVERIFY(help->isVisible());
    QVERIFY(!help->icon().isNull());
    QVERIFY(!help->icon().pixmap(16, 16).isNull());
}

QTEST_MAIN(TestBatchLocks)
#include "test_batchlocks.moc"
