// Layout texts and visibility conditions: what a placeholder reads, how the
// filters cut a fixed-width value, and which texts a condition accepts.

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include "printing/engine/texttemplate.h"
#include "store/storeerror.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;

namespace {

// A printed cell as a work row holds it: subject 1-9, class 10-25, room 26-34.
const QString kCell = u"ท21101   ม.1/1           311      "_s;

// One set of values for the tests that evaluate something. Blanks, Thai marks and non-text types
// are mixed on purpose, so that the cases show how each is read, and some names (p14, nofield) are
// left out so that a missing field can be tested too.
struct Fixture {
    // The name carries two blanks on either side, so a trim that takes the wrong side shows. The
    // tone value is three positions long: the consonant, the tone mark U+0E49 and the vowel.
    QVariantMap row{{u"a101"_s, kCell},          {u"name"_s, u"  สมชาย  "_s}, {u"term"_s, u"1"_s},
                    {u"tone"_s, u"น้ำ"_s},        {u"p1"_s, u"08.30-09.20"_s}, {u"p4"_s, u"00.00-00.00"_s},
                    {u"p9"_s, u"  .  -  .  "_s}, {u"p10"_s, u"           "_s},
                    {u"kind"_s, 3},              {u"neg"_s, qlonglong(-12)},  {u"half"_s, 2.5},
                    {u"flag"_s, true}};
    // Cells 7 and 8 hold 1 and 0, which the visibility tests use as a condition that holds and one
    // that fails. Cell 9 has to stay unset for the "dta cell unset" case.
    QHash<int, QVariant> dta{{2, 4}, {7, 1}, {8, 0}};
    QVariantMap values{{u"school"_s, u"โรงเรียนทดสอบ"_s}};
    QString cell = u"ค21101   ม.2/3           ห้อง 1   "_s;

    // The scope points into this fixture's members instead of holding their values, so the fixture
    // must outlive every scope taken from it. The tests therefore keep it in a named local.
    ReportScope scope() {
        ReportScope s;
        s.row = &row;
        s.dta = &dta;
        s.values = &values;
        s.cell = &cell;
        s.rowNumber = 3;
        s.page = 2;
        s.pages = 5;
        return s;
    }
};

// Conditions are written with single quotes here, to keep the rows readable.
Condition condition(QByteArray json) {
    // Every single quote is swapped, so a text inside a test condition cannot contain an
    // apostrophe.
    json.replace('\'', '"');
    const QJsonDocument doc = QJsonDocument::fromJson(json);
    // A typing slip in a test's JSON stops the run here. It is kept apart from the StoreError that
    // the refusal tests wait for, so it cannot pass as a refused condition.
    if (!doc.isObject()) qFatal("the test's own JSON is malformed: %s", json.constData());
    return Condition::parse(doc.object(), {}, u"test"_s);
}

}  // namespace

// Most tests come in pairs: Qt Test runs the slot ending in _data first, then calls its partner
// once per row, where QFETCH picks up the columns by name. A column's name and type must therefore
// match in both. The refusal tests pass only through their catch blocks, and the evaluating ones
// build a fresh Fixture, so no row depends on an earlier one.
class TestEngineTemplate : public QObject {
    Q_OBJECT

private slots:
    // The square brackets in many sources are plain text. They make blanks at the edges of a value
    // visible in the comparison.
    void evaluates_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("expected");
        QTest::newRow("literal text") << u"ตารางสอน"_s << u"ตารางสอน"_s;
        QTest::newRow("field as stored") << u"[{name}]"_s << u"[  สมชาย  ]"_s;
        QTest::newRow("trim") << u"[{name|trim}]"_s << u"[สมชาย]"_s;
        QTest::newRow("ltrim") << u"[{name|ltrim}]"_s << u"[สมชาย  ]"_s;
        QTest::newRow("rtrim") << u"[{name|rtrim}]"_s << u"[  สมชาย]"_s;
        // mid takes a start counted from 1 and a length. 1:9 covers positions 1-9, 10:16 covers
        // 10-25 and 26:9 covers 26-34, so the three cuts meet without gap or overlap.
        QTest::newRow("cell line 1") << u"[{a101|mid:1:9}]"_s << u"[ท21101   ]"_s;
        QTest::newRow("cell line 2") << u"[{a101|mid:10:16}]"_s << u"[ม.1/1           ]"_s;
        QTest::newRow("cell line 3 trimmed") << u"[{a101|mid:26:9|trim}]"_s << u"[311]"_s;
        QTest::newRow("mid to the end") << u"[{a101|mid:26}]"_s << u"[311      ]"_s;
        // The stored value "1" has one position, so a start of 5 gives empty text and no error.
        // Only a start of 0 is refused, in refusesMalformed_data.
        QTest::newRow("mid past the end") << u"[{term|mid:5:3}]"_s << u"[]"_s;
        QTest::newRow("tone mark is a position") << u"[{tone|mid:2:1}]"_s << u"[\u0E49]"_s;
        QTest::newRow("dta cell") << u"{dta:2}"_s << u"4"_s;
        QTest::newRow("dta cell unset") << u"[{dta:9}]"_s << u"[]"_s;
        QTest::newRow("named value") << u"{v:school}"_s << u"โรงเรียนทดสอบ"_s;
        QTest::newRow("named value unset") << u"[{v:nothing}]"_s << u"[]"_s;
        QTest::newRow("field missing") << u"[{nofield}]"_s << u"[]"_s;
        QTest::newRow("page of pages") << u"หน้า {page}/{pages}"_s << u"หน้า 2/5"_s;
        QTest::newRow("row number") << u"{row}"_s << u"3"_s;
        // The room "ห้อง 1" keeps its inner blank, because trim takes blanks from the two ends
        // only.
        QTest::newRow("grid cell") << u"{cell|mid:1:9|trim}-{cell|mid:26:9|trim}"_s << u"ค21101-ห้อง 1"_s;
        // A doubled brace stands for one literal brace, so the first half is not looked up as a
        // field while the second half reads 1.
        QTest::newRow("literal braces") << u"{{term}}={term}"_s << u"{term}=1"_s;
        QTest::newRow("title line") << u"ภาคเรียนที่ {term|trim}/{v:school|trim}"_s << u"ภาคเรียนที่ 1/โรงเรียนทดสอบ"_s;
        // Filters run from left to right. Trimmed first, the name is "สมชาย" and positions 2-4 are
        // "มชา".
        QTest::newRow("trim, then mid") << u"[{name|trim|mid:2:3}]"_s << u"[มชา]"_s;
        // With the order turned round, positions 2-5 of the untrimmed name are a blank and "สมช",
        // and trim then drops the blank.
        QTest::newRow("mid, then trim") << u"[{name|mid:2:4|trim}]"_s << u"[สมช]"_s;
        QTest::newRow("blanks trimmed away") << u"[{p10|trim}]"_s << u"[]"_s;
        QTest::newRow("mid past the end, trimmed") << u"[{name|mid:20|trim}]"_s << u"[]"_s;
        QTest::newRow("a number through a filter") << u"[{kind|trim}]"_s << u"[3]"_s;
        // A true value reads as the text "1", not "true", and the filters work on that text.
        QTest::newRow("a truth through a filter") << u"[{flag|mid:1:1}]"_s << u"[1]"_s;
        QTest::newRow("a dta number cut") << u"{dta:2|trim}"_s << u"4"_s;
        // The cut leaves "ม.1/1" and eleven blanks, which rtrim removes. Here the placeholder is
        // the whole text, with no literal around it.
        QTest::newRow("a lone field cut") << u"{a101|mid:10:16|rtrim}"_s << u"ม.1/1"_s;
        QTest::newRow("a lone field whole") << u"{p1|trim}"_s << u"08.30-09.20"_s;
    }

    // Whether a text reads the row (a field, the cell, the row number), or
    // the same all over a page.
    void readsRow_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<bool>("expected");
        QTest::newRow("a field") << u"{name|trim}"_s << true;
        QTest::newRow("the cell") << u"{cell|mid:1:9}"_s << true;
        QTest::newRow("the row number") << u"ที่ {row}"_s << true;
        QTest::newRow("a field among others") << u"{dta:3}{term}"_s << true;
        QTest::newRow("a dta cell") << u"{dta:3}"_s << false;
        QTest::newRow("a value and the pages") << u"{v:school} {page}/{pages}"_s << false;
        QTest::newRow("a literal") << u"16"_s << false;
    }
    // The answer comes from the compiled text alone; no scope or row is needed to ask for it.
    void readsRow() {
        QFETCH(QString, source);
        QFETCH(bool, expected);
        QCOMPARE(TextTemplate::compile(source).readsRow(), expected);
    }

    // One scope goes on from row to row: a condition reads the row it
    // stands at, whichever field was read before.
    void conditionsFollowTheRow() {
        // The conditions are parsed once, before the loop, so anything they keep from one row
        // would give a wrong answer on the next.
        const Condition lesson = condition("{'value': '{kind}', 'in': [3]}");
        const Condition named = condition("{'value': '{name}', 'in': ['สมชาย']}");
        const Condition term = condition("{'value': '{term}', 'in': [1]}");
        Fixture f;
        // The term is the number 1 here but the text "1" in the fixture. The same condition must
        // accept both.
        QVariantMap other{{u"kind"_s, 4}, {u"name"_s, u"สมศรี"_s}, {u"term"_s, 1}};
        QVariantMap none;
        ReportScope scope = f.scope();
        QList<bool> tests;
        // The first row comes back after another one, and an empty row stands before the last, so
        // a result carried over from the row before would show.
        for (const QVariantMap* row : {&f.row, &other, &f.row, &none, &other}) {
            scope.row = row;
            // The lesson condition is asked twice running and once more after two other fields
            // were read, so both a repeated read and a return to an earlier field are checked.
            tests << lesson.test(scope) << lesson.test(scope) << named.test(scope) << term.test(scope)
                  << lesson.test(scope);
        }
        // Each line is one row of the loop, in its order. In the second only the term matches, and
        // in the fourth nothing does, since a missing field reads as empty.
        QCOMPARE(tests, (QList<bool>{true,  true,  true,  true,  true,   //
                                     false, false, false, true,  false,  //
                                     true,  true,  true,  true,  true,   //
                                     false, false, false, false, false,  //
                                     false, false, false, true,  false}));
    }
    void evaluates() {
        QFETCH(QString, source);
        QFETCH(QString, expected);
        Fixture f;
        QCOMPARE(TextTemplate::compile(source).eval(f.scope()), expected);
    }

    void gridPositions_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("day");
        QTest::addColumn<int>("period");
        QTest::addColumn<QString>("expected");
        // The :02 pads the period to two digits, so day 3 and period 7 give "a307", while period
        // 14 below is left as it is.
        QTest::newRow("cell field") << u"a{day}{period:02}"_s << 3 << 7 << u"a307"_s;
        QTest::newRow("two-digit period") << u"b{day}{period:02}"_s << 7 << 14 << u"b714"_s;
        QTest::newRow("field named by column") << u"{privp{period}|trim}"_s << 0 << 12 << u"{privp12|trim}"_s;
        // The period's digits run straight into the 3 that follows: 14 gives publda143. The outer
        // braces stay, for the template to read later.
        QTest::newRow("combined header line") << u"{publda{period}3}"_s << 0 << 14 << u"{publda143}"_s;
        // A period of 0 leaves {period} standing in the text instead of writing a zero.
        QTest::newRow("day only leaves the period") << u"{da{day}}{period}"_s << 2 << 0 << u"{da2}{period}"_s;
    }
    void gridPositions() {
        QFETCH(QString, source);
        QFETCH(int, day);
        QFETCH(int, period);
        QFETCH(QString, expected);
        QCOMPARE(expandGridPosition(source, GridPosition{day, period}), expected);
    }

    void refusesMalformed_data() {
        QTest::addColumn<QString>("source");
        QTest::newRow("unclosed brace") << u"ภาค {term"_s;
        QTest::newRow("stray closing brace") << u"term}"_s;
        // Grid positions must be filled in by expandGridPosition before a text is compiled,
        // because compile refuses a brace inside a placeholder.
        QTest::newRow("nested brace") << u"{da{day}}"_s;
        QTest::newRow("unknown filter") << u"{term|upper}"_s;
        QTest::newRow("mid without start") << u"{term|mid}"_s;
        QTest::newRow("mid from zero") << u"{term|mid:0:2}"_s;
        // This number is refused at compile time, unlike cell 9 above, which is accepted and reads
        // as empty because it merely holds nothing.
        QTest::newRow("dta cell 61") << u"{dta:61}"_s;
        QTest::newRow("dta cell not a number") << u"{dta:x}"_s;
        QTest::newRow("unknown source") << u"{w:term}"_s;
    }
    void refusesMalformed() {
        QFETCH(QString, source);
        try {
            TextTemplate::compile(source);
            QFAIL("a malformed text was accepted");
        } catch (const StoreError& e) {
            QCOMPARE(e.code(), kLayoutFault);
            // The message has to quote the whole faulty text, so that it can be found in its
            // layout.
            QVERIFY2(e.message().contains(source), qPrintable(e.message()));
        }
    }

    void conditions_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("expected");
        // The two forms of a time that is not in use. The second is mostly blanks, and still
        // matches because both sides are trimmed before they are compared.
        const QByteArray unused = "'in': ['00.00-00.00', '  .  -  .  ']";
        QTest::newRow("zero time is unused") << "{'value': '{p4}', " + unused + "}" << true;
        QTest::newRow("blank time form is unused") << "{'value': '{p9}', " + unused + "}" << true;
        QTest::newRow("a real time is used") << "{'value': '{p1}', " + unused + "}" << false;
        QTest::newRow("blanks are blank") << QByteArray("{'value': '{p10}', 'blank': true}") << true;
        QTest::newRow("missing field is blank") << QByteArray("{'value': '{p14}', 'blank': true}") << true;
        QTest::newRow("a time is not blank") << QByteArray("{'value': '{p1}', 'blank': true}") << false;
        QTest::newRow("in compares trimmed") << QByteArray("{'value': '{name}', 'in': ['สมชาย']}") << true;
        QTest::newRow("notIn") << QByteArray("{'value': '{term}', 'notIn': ['1', '2']}") << false;
        QTest::newRow("dta number against text") << QByteArray("{'value': '{dta:7}', 'in': ['1']}") << true;
        QTest::newRow("dta number against number") << QByteArray("{'value': '{dta:8}', 'in': [1]}") << false;
        // A field that holds a number reads as its digits.
        QTest::newRow("a whole number in the list") << QByteArray("{'value': '{kind}', 'in': ['1', '3']}") << true;
        QTest::newRow("a whole number not in the list") << QByteArray("{'value': '{kind}', 'in': ['1', '2']}") << false;
        // The comparison is between texts: the field reads "3", which differs from "03" although
        // the numbers are equal.
        QTest::newRow("a leading zero is not the number") << QByteArray("{'value': '{kind}', 'in': ['03']}") << false;
        QTest::newRow("a blank around is trimmed") << QByteArray("{'value': '{kind}', 'in': [' 3 ']}") << true;
        QTest::newRow("a number among texts") << QByteArray("{'value': '{kind}', 'in': ['ก', '3']}") << true;
        QTest::newRow("a number list") << QByteArray("{'value': '{kind}', 'in': [3]}") << true;
        QTest::newRow("a negative number") << QByteArray("{'value': '{neg}', 'in': ['-12']}") << true;
        QTest::newRow("notIn a whole number") << QByteArray("{'value': '{kind}', 'notIn': ['3']}") << false;
        QTest::newRow("a fraction") << QByteArray("{'value': '{half}', 'in': ['2.5']}") << true;
        QTest::newRow("a truth") << QByteArray("{'value': '{flag}', 'in': ['1']}") << true;
        QTest::newRow("a number with text around") << QByteArray("{'value': 'x{kind}', 'in': ['x3']}") << true;
        // The first part fails, as p1 holds a time, and the second holds; one is enough.
        QTest::newRow("any")
            << QByteArray("{'any': [{'value': '{p1}', 'blank': true}, {'value': '{p9}', 'in': ['  .  -  .  ']}]}")
            << true;
        // The first part holds and the second fails, which is enough to make the whole false.
        QTest::newRow("all")
            << QByteArray("{'all': [{'value': '{p4}', 'in': ['00.00-00.00']}, {'value': '{p1}', 'blank': true}]}")
            << false;
        QTest::newRow("not") << QByteArray("{'not': {'value': '{p1}', 'blank': true}}") << true;
    }
    void conditions() {
        QFETCH(QByteArray, json);
        QFETCH(bool, expected);
        Fixture f;
        const Condition c = condition(json);
        QVERIFY(!c.isNull());
        QCOMPARE(c.test(f.scope()), expected);
    }

    void refusesMalformedConditions_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("value without a test") << QByteArray("{'value': '{p1}'}");
        // The opposite of a blank test is written with 'not', as in the last row of
        // conditions_data; a false here is refused.
        QTest::newRow("blank false") << QByteArray("{'value': '{p1}', 'blank': false}");
        QTest::newRow("in without a list") << QByteArray("{'value': '{p1}', 'in': '00.00-00.00'}");
        QTest::newRow("any without a list") << QByteArray("{'any': {'value': '{p1}', 'blank': true}}");
        // Either test would be valid alone; it is the pair that is refused.
        QTest::newRow("two tests at once") << QByteArray("{'value': '{p1}', 'blank': true, 'in': ['']}");
        // The JSON itself is well formed, so the helper lets it through and the unclosed brace is
        // met while the condition is parsed.
        QTest::newRow("bad text inside") << QByteArray("{'value': '{p1', 'blank': true}");
    }
    void refusesMalformedConditions() {
        QFETCH(QByteArray, json);
        try {
            condition(json);
            QFAIL("a malformed condition was accepted");
        } catch (const StoreError& e) {
            QCOMPARE(e.code(), kLayoutFault);
        }
    }

    void shownNeedsWhenAndNotUnless_data() {
        QTest::addColumn<QByteArray>("when");
        QTest::addColumn<QByteArray>("unless");
        QTest::addColumn<bool>("expected");
        const QByteArray yes = "{'value': '{dta:7}', 'in': ['1']}";
        const QByteArray no = "{'value': '{dta:8}', 'in': ['1']}";
        // An empty byte array stands for a condition that was not given.
        QTest::newRow("no conditions") << QByteArray() << QByteArray() << true;
        QTest::newRow("when holds") << yes << QByteArray() << true;
        QTest::newRow("when fails") << no << QByteArray() << false;
        QTest::newRow("unless holds") << QByteArray() << yes << false;
        QTest::newRow("unless fails") << QByteArray() << no << true;
        // When both hold, unless wins and the item stays hidden.
        QTest::newRow("when holds, unless holds") << yes << yes << false;
    }
    void shownNeedsWhenAndNotUnless() {
        QFETCH(QByteArray, when);
        QFETCH(QByteArray, unless);
        QFETCH(bool, expected);
        Fixture f;
        // An empty text must not reach the helper, which would end the run on it as malformed
        // JSON.
        const Condition w = when.isEmpty() ? Condition() : condition(when);
        const Condition u = unless.isEmpty() ? Condition() : condition(unless);
        QCOMPARE(shown(w, u, f.scope()), expected);
    }
};

QTEST_GUILESS_MAIN(TestEngineTemplate)
#include "test_engine_template.moc"
