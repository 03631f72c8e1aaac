// The lock rules without a window: the lock write and the lock move commit
// the slot and the owner's summaries together, or neither.
#include <QTest>

#include "arrangefixture.h"
#include "lockcases.h"
#include "locks/lockrules.h"
#include "store/session.h"
#include "store/slotwrite.h"
#include "store/storeerror.h"
#include "store/table.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;
using namespace ordavia::locks;

namespace {

// The summary rebuild of every slot write fails once the slots are written.
class FailingRebuild {
public:
    FailingRebuild() {
        setSlotWriteRebuild([] { throw StoreError(StoreError::SqlFailure, u"summaries not written"_s); });
    }
    ~FailingRebuild() { setSlotWriteRebuild({}); }
};

}  // namespace

class TestLockRules : public QObject {
    Q_OBJECT

private slots:
    void failedSummariesLeaveTheSlots_data();
    void failedSummariesLeaveTheSlots();
};

void TestLockRules::failedSummariesLeaveTheSlots_data() {
    QTest::addColumn<int>("owner");
    QTest::addColumn<bool>("move");
    QTest::newRow("teacher, add") << int(Owner::Teacher) << false;
    QTest::newRow("teacher, move") << int(Owner::Teacher) << true;
    QTest::newRow("class group, add") << int(Owner::Class) << false;
    QTest::newRow("class group, move") << int(Owner::Class) << true;
}

// A failure while the summaries are rebuilt rolls the slot write back: the
// slots and the summaries never disagree, and the work area holds what is
// stored.
void TestLockRules::failedSummariesLeaveTheSlots() {
    QFETCH(int, owner);
    QFETCH(bool, move);
    const Owner o = Owner(owner);
    const LockCase c = lockCase(o);
    ArrangeFixture f;
    const QString lock =
        slotText(u"ประชุม"_s, {}, {}, o == Owner::Teacher ? u'1' : u'2', o == Owner::Teacher ? u"สมศักดิ์"_s : QString());
    if (move) f.putSlot(o, c.code, u"305"_s, lock);
    f.arrange(u"0401"_s, u"ม.1/2"_s, u"222"_s, u"101"_s);
    Table& t = area(ownerTable(o));
    t.go(f.recnoOf(o, c.code));
    {
        FailingRebuild failing;
        bool thrown = false;
        try {
            if (move)
                moveLock(lockKind(o), u"305"_s, lock, u"306"_s);
            else
                writeLock(lockKind(o), LockAction::Add, u"306"_s, blankSlot(), {u"ประชุม"_s, {}, {}});
        } catch (const StoreError&) {
            thrown = true;
        }
        QVERIFY(thrown);
    }
    QCOMPARE(f.storedSlot(o, c.code, u"306"_s), blankSlot());
    QCOMPARE(f.storedSlot(o, c.code, u"305"_s), move ? lock : blankSlot());
    QCOMPARE(t.text(tableLetter(o) + u"306"_s), blankSlot());
    // Without the failure the same write goes through.
    if (move)
        QCOMPARE(moveLock(lockKind(o), u"305"_s, lock, u"306"_s), std::nullopt);
    else
        QCOMPARE(writeLock(lockKind(o), LockAction::Add, u"306"_s, blankSlot(), {u"ประชุม"_s, {}, {}}), std::nullopt);
    QCOMPARE(f.storedSlot(o, c.code, u"306"_s), lock);
    QCOMPARE(f.stored(o, c.code, o == Owner::Teacher ? u"sumte"_s : u"sumst"_s), u"1 "_s);
}

QTEST_MAIN(TestLockRules)
#include "test_lockrules.moc"
