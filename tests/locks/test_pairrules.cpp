// The pair-lock rules without a window: both halves and both owners'
// summaries are written together, from either side, or nothing is; another
// computer's change is refused in the order the dialogs and moves promise.
#include <QTest>

#include "arrangefixture.h"
#include "locks/pairrules.h"
#include "paircases.h"
#include "store/session.h"
#include "store/slotwrite.h"
#include "store/storeerror.h"
#include "store/table.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;
using namespace ordavia::locks;

namespace {

// The period total of an owner that keeps summaries; rooms keep none.
QString total(ArrangeFixture& f, Owner owner, const QString& code) {
    // Rooms answer an empty string, which plusOne passes through unchanged, so callers can compare
    // totals without treating rooms apart.
    if (owner == Owner::Room) return {};
    return f.stored(owner, code, owner == Owner::Teacher ? u"sumte"_s : u"sumst"_s).trimmed();
}

// An empty total stays empty, while "12" becomes "13".
QString plusOne(const QString& n) { return n.isEmpty() ? n : QString::number(n.toInt() + 1); }

}  // namespace

// Each row builds its own ArrangeFixture, so no row sees slots or summaries an earlier one wrote.
// QFETCH finds a column by name and type, so a column and its fetch must be changed together.
class TestPairRules : public QObject {
    Q_OBJECT

private slots:
    // Shares its rows with failedSummariesWriteNeitherHalf; both fetch nothing but the kind.
    void addWritesBothHalves_data() { addPairKindRows(); }
    void addWritesBothHalves();
    void changeFromEitherSide_data();
    void changeFromEitherSide();
    void refusals_data();
    void refusals();
    void moves_data();
    void moves();
    void failedSummariesWriteNeitherHalf_data() { addPairKindRows(); }
    void failedSummariesWriteNeitherHalf();
    void namePartsAsStoredCount_data();
    void namePartsAsStoredCount();
};

void TestPairRules::addWritesBothHalves() {
    QFETCH(QChar, kind);
    const PairKind& k = pairKind(kind);
    const PairCase c = pairCase(kind);
    ArrangeFixture f;
    // Read before the add, so the check below measures a rise of one and does not depend on what
    // the fixture already counts.
    const std::array<QString, 2> before{total(f, c.owners[0], c.codes[0]), total(f, c.owners[1], c.codes[1])};
    const PairOpening o = pairOpening(f, c, u"306"_s);
    QCOMPARE(describe(addPair(k, o, u"ประชุม"_s, c.line)), u"(none)"_s);
    for (int s = 0; s < 2; ++s) {
        QCOMPARE(f.storedSlot(c.owners[s], c.codes[s], u"306"_s), c.halves[s]);
        QCOMPARE(total(f, c.owners[s], c.codes[s]), plusOne(before[s]));
    }
    // The halves read back: each names the other, the free line in its place.
    for (int s = 0; s < 2; ++s) {
        // Half s must yield half 1 - s, so both directions are checked: the first owner's half
        // gives the second's, and the reverse.
        QCOMPARE(pairText(k, c.owners[s], c.halves[s], c.codes[s]), c.halves[1 - s]);
        QCOMPARE(partnerCode(k, c.owners[s], c.halves[s]).trimmed(), c.codes[1 - s]);
        QCOMPARE(freeLineOf(k, c.owners[s], c.halves[s]).trimmed(), c.line);
    }
}

void TestPairRules::changeFromEitherSide_data() {
    QTest::addColumn<QChar>("kind");
    QTest::addColumn<int>("side");
    QTest::addColumn<bool>("remove");
    // Three kinds, two sides and two actions make twelve rows.
    for (QChar k : {u'4', u'5', u'6'})
        for (int side : {0, 1})
            for (bool remove : {false, true})
                QTest::addRow("kind %c, side %d, %s", char(k.unicode()), side, remove ? "delete" : "edit")
                    << k << side << remove;
}

// An edit keeps the snapshot's partner and name parts, so a teacher renamed
// since keeps the name the pair was made with.
void TestPairRules::changeFromEitherSide() {
    QFETCH(QChar, kind);
    QFETCH(int, side);
    QFETCH(bool, remove);
    const PairKind& k = pairKind(kind);
    const PairCase c = pairCase(kind);
    ArrangeFixture f;
    putPair(f, c, u"410"_s);
    // Renamed after the pair is stored and before it is opened, so the record and the stored
    // halves disagree on the name. The expected text comes from c.halves and therefore demands the
    // old one.
    if (!c.name.isEmpty()) f.put(Owner::Teacher, u"0401"_s, {{u"name"_s, u"สมชาย"_s}});
    const PairOpening o = pairOpening(f, c, u"410"_s);
    // A delete is handed the same two texts as an edit; the expected free slots show that they
    // must leave no trace.
    const auto r =
        changePair(k, o, c.owners[side], remove ? LockAction::Delete : LockAction::Edit, u"สอนเสริม"_s, u"ลาน"_s);
    QCOMPARE(describe(r), u"(none)"_s);
    for (int s = 0; s < 2; ++s) {
        QString expected = freeSlot();
        if (!remove) {
            expected = c.halves[s];
            // A slot text is 9, 9, 9, 1 and 13 characters wide. The replacement must be exactly
            // nine long, or every later part would shift.
            expected.replace(0, 9, u"สอนเสริม "_s.leftJustified(9));
            // The free line sits in the second or the third part, depending on the half. It is
            // looked up in the half as first stored, because expected already holds the new
            // subject.
            const int at = freeLineOf(k, c.owners[s], c.halves[s]) == c.halves[s].mid(9, 9) ? 9 : 18;
            expected.replace(at, 9, u"ลาน"_s.leftJustified(9));
            // In kind 6 the free line also fills the 13 characters from index 28, so an edit of
            // the line has to reach both places.
            if (kind == u'6') expected.replace(28, 13, u"ลาน"_s.leftJustified(13));
        }
        // Both owners are checked whichever side asked, since a change from one side has to reach
        // the partner's half too.
        QCOMPARE(f.storedSlot(c.owners[s], c.codes[s], u"410"_s), expected);
    }
}

void TestPairRules::refusals_data() {
    QTest::addColumn<QChar>("kind");
    QTest::addColumn<int>("side");
    QTest::addColumn<QString>("what");
    // Six combinations of kind and side with four changes each give 24 rows.
    for (QChar k : {u'4', u'5', u'6'})
        for (int side : {0, 1}) {
            const QByteArray n = "kind " + QByteArray(1, char(k.unicode())) + ", side " + QByteArray::number(side);
            QTest::newRow(n + ", partner differs") << k << side << u"differs"_s;
            QTest::newRow(n + ", partner deleted") << k << side << u"partner gone"_s;
            QTest::newRow(n + ", own slot changed") << k << side << u"own changed"_s;
            QTest::newRow(n + ", own record deleted") << k << side << u"own gone"_s;
        }
}

// The other computer changes the pair after the dialog opened: the refusal
// names the owner whose half no longer fits, and nothing is written.
void TestPairRules::refusals() {
    QFETCH(QChar, kind);
    QFETCH(int, side);
    QFETCH(QString, what);
    const PairKind& k = pairKind(kind);
    const PairCase c = pairCase(kind);
    const Owner own = c.owners[side];
    const Owner partner = c.owners[1 - side];
    ArrangeFixture f;
    putPair(f, c, u"410"_s);
    const PairOpening o = pairOpening(f, c, u"410"_s);
    // Holds for the first two cases: a partner whose record is gone is reported with the same
    // message as one whose half differs. The other two cases replace it with a message of the own
    // side.
    Message expected = lockKind(partner).changed[int(LockAction::Edit)];
    QString ownNow = o.snapshot[side];
    if (what == u"differs") {
        QString text = c.halves[1 - side];
        // Index 40 is the last of the 41 characters, so a single difference at the very end of the
        // partner's half is enough for a refusal.
        text[40] = u'x';
        f.putSlot(partner, c.codes[1 - side], u"410"_s, text);
    } else if (what == u"partner gone") {
        f.remove(partner, c.codes[1 - side]);
    } else if (what == u"own changed") {
        QString text = c.halves[side];
        text[0] = u'x';
        f.putSlot(own, c.codes[side], u"410"_s, text);
        // The refused edit must leave the other computer's text in place, so that text, not the
        // snapshot, is expected afterwards.
        ownNow = text;
        expected = lockKind(own).changed[int(LockAction::Edit)];
    } else {
        f.remove(own, c.codes[side]);
        // A missing own record has a message of its own, the same for any action, unlike the
        // changed texts, which are picked by action.
        expected = lockKind(own).deleted;
    }
    QCOMPARE(describe(changePair(k, o, own, LockAction::Edit, u"สอนเสริม"_s, {})), describe(expected));
    if (what != u"own gone") QCOMPARE(f.storedSlot(own, c.codes[side], u"410"_s), ownNow);
    // Only the subject is compared, because the "differs" case has altered index 40 of this half.
    // The edit would have replaced the subject, so an unwanted write still shows.
    if (what != u"partner gone")
        QCOMPARE(f.storedSlot(partner, c.codes[1 - side], u"410"_s).mid(0, 9), c.halves[1 - side].mid(0, 9));
    if (what != u"partner gone" && what != u"own gone") {
        // The same opening serves again: the refused edit wrote nothing, so the delete meets the
        // same mismatch and differs only in its message.
        QCOMPARE(describe(changePair(k, o, own, LockAction::Delete)),
                 describe(what == u"own changed" ? lockKind(own).changed[int(LockAction::Delete)]
                                                 : lockKind(partner).changed[int(LockAction::Delete)]));
    }
    // An add over a slot the other computer filled meanwhile.
    ArrangeFixture g;
    // The opening is taken while both slots are free and the partner's is filled after it, so the
    // add has to look at the stored slot again. The second fixture keeps the changes made above
    // out of this case.
    const PairOpening add = pairOpening(g, c, u"411"_s);
    g.putSlot(partner, c.codes[1 - side], u"411"_s, slotText(u"ลูกเสือ"_s, {}, {}, u'7', u"x"_s));
    QCOMPARE(describe(addPair(k, add, u"ประชุม"_s, c.line)), describe(lockKind(partner).changed[0]));
    // The own slot was free all along and must stay so: one busy half stops both.
    QCOMPARE(g.storedSlot(own, c.codes[side], u"411"_s), freeSlot());
}

void TestPairRules::moves_data() {
    QTest::addColumn<QChar>("kind");
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("busy");  // bit 0: the first owner's target taken; bit 1: the second's
    QTest::addColumn<bool>("broken");
    QTest::addColumn<int>("refusedBy");  // -1 none, 0 first owner busy, 1 second, 2 source changed
    for (QChar k : {u'4', u'5', u'6'}) {
        const QByteArray n = "kind " + QByteArray(1, char(k.unicode()));
        QTest::newRow(n + ", moves") << k << u"512"_s << 0 << false << -1;
        // The pair itself occupies the target here, so nothing needs to be marked busy, and the
        // first owner's slot is the one reported.
        QTest::newRow(n + ", onto its source") << k << u"410"_s << 0 << false << 0;
        QTest::newRow(n + ", partner busy") << k << u"512"_s << 2 << false << 1;
        // With both bits set (3), the first owner's refusal is expected, which fixes the order of
        // the two checks.
        QTest::newRow(n + ", both busy") << k << u"512"_s << 3 << false << 0;
        QTest::newRow(n + ", broken pair") << k << u"512"_s << 0 << true << 2;
    }
}

void TestPairRules::moves() {
    QFETCH(QChar, kind);
    QFETCH(QString, target);
    QFETCH(int, busy);
    QFETCH(bool, broken);
    QFETCH(int, refusedBy);
    const PairKind& k = pairKind(kind);
    const PairCase c = pairCase(kind);
    ArrangeFixture f;
    putPair(f, c, u"410"_s);
    const QString other = slotText(u"ลูกเสือ"_s, {}, {}, u'7', u"x"_s);
    for (int s = 0; s < 2; ++s)
        if (busy & (1 << s)) f.putSlot(c.owners[s], c.codes[s], target, other);
    if (broken) {
        // The second half belongs to another entry: its free line differs,
        // and the move screen took it as it stood.
        QString half = c.halves[1];
        // Exactly nine characters go in, so the parts behind them keep their places.
        half.replace(0, 9, u"อื่น     "_s);
        f.putSlot(c.owners[1], c.codes[1], u"410"_s, half);
    }
    // Opened after the broken half is stored, so the snapshot agrees with the stored slots and the
    // refusal has to come from the two halves not matching each other.
    const PairOpening o = pairOpening(f, c, u"410"_s);
    const std::array<QString, 2> before{f.storedSlot(c.owners[0], c.codes[0], target),
                                        f.storedSlot(c.owners[1], c.codes[1], target)};
    const std::optional<Message> r = movePair(k, o, target);
    const std::array<std::optional<Message>, 3> refusals{
        lockKind(c.owners[0]).targetBusy, lockKind(c.owners[1]).targetBusy,
        Message{u"ข้อมูลเดิม ถูกเปลี่ยนโดยผู้ใช้ท่านอื่น ไม่สามารถย้ายคาบได้"_s, u"ข้อมูลถูกเปลี่ยนแปลง"_s, Icon::Warning}};
    // The sign is tested first because -1 is no index into refusals.
    QCOMPARE(describe(r), refusedBy < 0 ? u"(none)"_s : describe(refusals[refusedBy]));
    for (int s = 0; s < 2; ++s) {
        if (refusedBy < 0) {
            QCOMPARE(f.storedSlot(c.owners[s], c.codes[s], target), c.halves[s]);
            QCOMPARE(f.storedSlot(c.owners[s], c.codes[s], u"410"_s), freeSlot());
        } else {
            // Source and target are checked for both owners. With only the partner busy (2), the
            // first owner's free target must stay free as well.
            QCOMPARE(f.storedSlot(c.owners[s], c.codes[s], u"410"_s), o.snapshot[s]);
            QCOMPARE(f.storedSlot(c.owners[s], c.codes[s], target), before[s]);
        }
    }
}

// A failure while the summaries are rebuilt rolls both halves back.
void TestPairRules::failedSummariesWriteNeitherHalf() {
    QFETCH(QChar, kind);
    const PairCase c = pairCase(kind);
    ArrangeFixture f;
    const PairOpening o = pairOpening(f, c, u"306"_s);
    // Without this flag, an add that returned normally but wrote nothing would pass the slot
    // checks below.
    bool thrown = false;
    {
        // The override lives only in this block, so it has ended before the slots are read back.
        RebuildOverride failing(failingRebuild);
        try {
            addPair(pairKind(kind), o, u"ประชุม"_s, c.line);
        } catch (const StoreError&) {
            thrown = true;
        }
    }
    QVERIFY(thrown);
    for (int s = 0; s < 2; ++s) QCOMPARE(f.storedSlot(c.owners[s], c.codes[s], u"306"_s), freeSlot());
}

void TestPairRules::namePartsAsStoredCount_data() {
    QTest::addColumn<QChar>("kind");
    QTest::addColumn<int>("side");
    QTest::addColumn<QString>("act");
    for (QChar k : {u'4', u'5', u'6'}) {
        const QByteArray n = "kind " + QByteArray(1, char(k.unicode()));
        for (int side : {0, 1}) {
            const QByteArray from = n + ", side " + QByteArray::number(side);
            QTest::newRow(from + ", edit") << k << side << u"edit"_s;
            QTest::newRow(from + ", delete") << k << side << u"delete"_s;
        }
        // movePair takes no side, so one move row per kind is enough: five rows a kind, fifteen in
        // all.
        QTest::newRow(n + ", move") << k << 0 << u"move"_s;
    }
}

// Both halves agree, but their positions 29-41 are not what a new pair
// would hold there (another program's text after the label): the partner's
// half is compared with the snapshot's positions 29-41, so the pair is
// edited, deleted and moved as any other.
void TestPairRules::namePartsAsStoredCount() {
    QFETCH(QChar, kind);
    QFETCH(int, side);
    QFETCH(QString, act);
    const PairKind& k = pairKind(kind);
    const PairCase c = pairCase(kind);
    ArrangeFixture f;
    std::array<QString, 2> halves = c.halves;
    // Both forms fill the 13 characters exactly. Kind 6 keeps its free line in the first nine and
    // adds four more; the others hold an eight-character name, a blank and the same four.
    const QString name = (kind == u'6' ? c.line.leftJustified(9) + u"ฝ่าย"_s : u"สมศักดิ์ ฝ่าย"_s).leftJustified(13);
    for (QString& h : halves) h.replace(28, 13, name);
    for (int s = 0; s < 2; ++s) f.putSlot(c.owners[s], c.codes[s], u"410"_s, halves[s]);
    const PairOpening o = pairOpening(f, c, u"410"_s);
    if (act == u"move") {
        QCOMPARE(describe(movePair(k, o, u"512"_s)), u"(none)"_s);
        // A move carries all 41 characters over as they stood, the unusual name part included.
        for (int s = 0; s < 2; ++s) QCOMPARE(f.storedSlot(c.owners[s], c.codes[s], u"512"_s), halves[s]);
        return;
    }
    const bool remove = act == u"delete";
    // The free line is passed unchanged, so the subject is the part the edit alters on purpose.
    QCOMPARE(describe(changePair(k, o, c.owners[side], remove ? LockAction::Delete : LockAction::Edit, u"สอนเสริม"_s,
                                 c.line)),
             u"(none)"_s);
    for (int s = 0; s < 2; ++s)
        QCOMPARE(f.storedSlot(c.owners[s], c.codes[s], u"410"_s).left(9),
                 remove ? QString(9, u' ') : u"สอนเสริม"_s.leftJustified(9));
}

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// here, after the class.
QTEST_MAIN(TestPairRules)
#include "test_pairrules.moc"
