// A work table filled afresh: its stored rows reused in record order, the
// rest appended, what is left over marked deleted.

#include <QTest>

#include "store/text.h"
#include "store/worklist.h"
#include "storefixture.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;
using namespace ordavia::test;

namespace {

const QString kTable = u"srup_sumte"_s;

// The k-th row of a list written under `tag`, by position in the table's field order.
void listRow(const QString& tag, qsizetype k, QVariantList& v) {
    v[0] = int(k / 3 + 1);
    v[1] = int(k % 3 + 1);
    v[2] = u"วิชา %1 %2"_s.arg(tag).arg(k);
    v[3] = u"รายละเอียด %1"_s.arg(k);
    v[4] = QString::number(k);
    v[5] = u"%1"_s.arg(k * 2);
    v[6] = int(k % 2);
}

void refill(const QString& tag, qsizetype count) {
    Database& local = *session().local;
    WriteTransaction w(local);
    refillWorkTableByPosition(local, kTable, count, [&tag](qsizetype k, QVariantList& v) { listRow(tag, k, v); });
    w.commit();
}

struct Stored {
    int recno;
    bool deleted;
    Record row;
};

QList<Stored> storedRows() {
    QList<Stored> rows;
    Table::readEach(
        *session().local, tableDef(kTable), {}, {u"n_page"_s, u"n_line"_s, u"name_subj"_s, u"desc"_s, u"csum"_s,
                                                  u"sum_week"_s, u"bab"_s},
        [&rows](Record& r) { rows << Stored{r.recno(), r.deleted(), r}; }, {}, true);
    return rows;
}

}  // namespace

class TestWorklist : public QObject {
    Q_OBJECT

private slots:
    void refillReusesRowsInRecordOrder_data();
    void refillReusesRowsInRecordOrder();
};

void TestWorklist::refillReusesRowsInRecordOrder_data() {
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::newRow("shorter list") << 5 << 2;
    QTest::newRow("same length") << 4 << 4;
    QTest::newRow("longer list") << 2 << 6;
    QTest::newRow("emptied") << 3 << 0;
    QTest::newRow("from empty") << 0 << 3;
}

void TestWorklist::refillReusesRowsInRecordOrder() {
    QFETCH(int, first);
    QFETCH(int, second);
    ProgramFolder folder;
    refill(u"a"_s, first);
    refill(u"b"_s, second);
    const QList<Stored> rows = storedRows();
    // Never more rows than the longest list held.
    QCOMPARE(rows.size(), qsizetype(std::max(first, second)));
    for (qsizetype k = 0; k < rows.size(); ++k) {
        const Stored& s = rows[k];
        QCOMPARE(s.recno, int(k + 1));
        QCOMPARE(s.deleted, k >= second);
        if (s.deleted) continue;
        QVariantList want(7);
        listRow(u"b"_s, k, want);
        QCOMPARE(int(s.row.number(u"n_page"_s)), want[0].toInt());
        QCOMPARE(int(s.row.number(u"n_line"_s)), want[1].toInt());
        // Every text padded to its field's width, whichever row it went to.
        QCOMPARE(s.row.text(u"name_subj"_s), pad(want[2].toString(), 64));
        QCOMPARE(s.row.text(u"desc"_s), pad(want[3].toString(), 150));
        QCOMPARE(s.row.text(u"csum"_s), pad(want[4].toString(), 3));
        QCOMPARE(s.row.text(u"sum_week"_s), pad(want[5].toString(), 5));
        QCOMPARE(int(s.row.number(u"bab"_s)), want[6].toInt());
    }
}

QTEST_GUILESS_MAIN(TestWorklist)
#include "test_worklist.moc"
