// The repeat element: copies of its elements, numbered and moved, written
// out when the layout is read; and what its author is told when it is wrong.

#include <QTest>

#include "printing/engine/report.h"
#include "printing/engine/reportlayout.h"
#include "store/storeerror.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;

namespace {

// The build hands over the layouts folder in ORDAVIA_SOURCE_LAYOUTS as a string literal, which
// QStringLiteral needs.
const QString kLayouts = QStringLiteral(ORDAVIA_SOURCE_LAYOUTS);

// Works on its own copy and turns each single quote into a double one, so a layout text written
// here cannot hold an apostrophe.
ReportLayout parse(QByteArray json) {
    json.replace('\'', '"');
    return ReportLayout::parse(json, u"test"_s, kLayouts);
}

// Gives no margins, so copies() has to ask the parsed layout for its top margin.
QByteArray inDetail(const QByteArray& element) {
    return "{'font': {'family': 'Tahoma', 'size': 10}, 'detail': {'height': 100, 'elements': [" + element + "]}}";
}

}  // namespace

class TestEngineRepeat : public QObject {
    Q_OBJECT

private slots:
    void copies_data() {
        QTest::addColumn<QByteArray>("element");
        QTest::addColumn<QStringList>("painted");  // "(x,y) text" of each painted line, in order
        // The number is {n} from 1 unless told otherwise, and copy n moves down by (n - 1) x dy:
        // 5, 15, 25. The inner braces are filled first, so copy 3 reads field ln3, " three", and
        // mid:2:3 takes three characters from the second on: "thr".
        QTest::newRow("lines down") << QByteArray(
                                           "{'type': 'repeat', 'count': 3, 'dy': 10, 'elements': "
                                           "[{'type': 'text', 'x': 10, 'y': 5, 'text': '{ln{n}|mid:2:3}'}]}")
                                    << QStringList{u"(10,5) one"_s, u"(10,15) two"_s, u"(10,25) thr"_s};
        // 'from' changes the number, not the place: the first copy is numbered 2 and still stands
        // at x 10, the next is 3 at 10 + 50.
        QTest::newRow("from 2, across, own name")
            << QByteArray(
                   "{'type': 'repeat', 'count': 2, 'from': 2, 'var': 'k', 'dx': 50, 'elements': "
                   "[{'type': 'text', 'x': 10, 'y': 0, 'text': '{k}:{ln{k}|trim}'}]}")
            << QStringList{u"(10,0) 2:two"_s, u"(60,0) 3:three"_s};
        // The outer copies count in {c} and the inner in {n}, so both numbers reach the text. The
        // inner repeat is written out whole before the next outer copy.
        QTest::newRow("a repeat in a repeat")
            << QByteArray(
                   "{'type': 'repeat', 'count': 2, 'var': 'c', 'dx': 100, 'elements': "
                   "[{'type': 'repeat', 'count': 2, 'dy': 10, 'elements': "
                   "[{'type': 'text', 'x': 0, 'y': 0, 'text': '{c}.{n}'}]}]}")
            << QStringList{u"(0,0) 1.1"_s, u"(0,10) 1.2"_s, u"(100,0) 2.1"_s, u"(100,10) 2.2"_s};
        // The condition looks up ln1 to ln3 by the copy's own number; none is blank, so no copy is
        // left off.
        QTest::newRow("a condition numbered too")
            << QByteArray(
                   "{'type': 'repeat', 'count': 3, 'dy': 10, 'elements': "
                   "[{'type': 'text', 'x': 0, 'y': 0, 'text': '#{n}', 'unless': {'value': '{ln{n}}', 'blank': "
                   "true}}]}")
            << QStringList{u"(0,0) #1"_s, u"(0,10) #2"_s, u"(0,20) #3"_s};
    }
    void copies() {
        QFETCH(QByteArray, element);
        QFETCH(QStringList, painted);
        const ReportLayout l = parse(inDetail(element));
        const QVariantMap row{{u"ln1"_s, u" one"_s}, {u"ln2"_s, u" two"_s}, {u"ln3"_s, u" three"_s}};
        const Report r(l, ReportData{{row}, {}, {}, {}});
        QStringList seen;
        // Dump places are measured from the top of the page, so the top margin comes off before
        // comparing with the element's own y.
        for (const DumpItem& item : r.dumpItems())
            seen << u"(%1,%2) %3"_s.arg(qRound(item.mm.x())).arg(qRound(item.mm.y() - l.topMargin())).arg(item.text);
        QCOMPARE(seen, painted);
    }

    void faults_data() {
        QTest::addColumn<QByteArray>("element");
        QTest::addColumn<QString>("told");
        // These elements are sound, so the fault told must lie in the repeat's own keys.
        const QByteArray inner = "'elements': [{'type': 'text', 'x': 0, 'y': 0, 'text': 'x'}]";
        QTest::newRow("no count") << "{'type': 'repeat', " + inner + "}" << u"\"count\" must be a whole number"_s;
        QTest::newRow("count zero") << "{'type': 'repeat', 'count': 0, " + inner + "}" << u"\"count\""_s;
        QTest::newRow("count not whole") << "{'type': 'repeat', 'count': 2.5, " + inner + "}" << u"\"count\""_s;
        QTest::newRow("misspelt key") << "{'type': 'repeat', 'count': 2, 'step': 5, " + inner + "}"
                                      << u"unknown key \"step\""_s;
        QTest::newRow("dy not a number") << "{'type': 'repeat', 'count': 2, 'dy': 'x', " + inner + "}"
                                         << u"\"dy\" must be a number"_s;
        QTest::newRow("a faulty copy")
            << QByteArray("{'type': 'repeat', 'count': 2, 'elements': [{'type': 'circle', 'x': 0, 'y': 0}]}")
            << u"type \"circle\""_s;
    }
    void faults() {
        QFETCH(QByteArray, element);
        QFETCH(QString, told);
        try {
            parse(inDetail(element));
            // Reached only when parse() threw nothing; QFAIL then ends the slot.
            QFAIL("a faulty repeat was accepted");
        } catch (const StoreError& e) {
            QCOMPARE(e.code(), kLayoutFault);
            QVERIFY2(e.message().contains(told), qPrintable(e.message()));
        }
    }
};

QTEST_MAIN(TestEngineRepeat)
#include "test_engine_repeat.moc"
