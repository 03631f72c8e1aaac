// The blank test of fixed-width texts, which looks at four characters at a
// time: wherever the character that decides stands, in a word or in the
// tail, the answer is the one a look at each character in turn gives.

#include <QTest>

#include "store/text.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia;

class TestText : public QObject {
    Q_OBJECT

private slots:
    void blankAtEveryPlace_data();
    void blankAtEveryPlace();
    void sharedBlanks_data();
    void sharedBlanks();
};

void TestText::blankAtEveryPlace_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("blank");
    QTest::newRow("empty") << QString() << true;
    for (int n : {1, 3, 4, 5, 8, 9, 41}) QTest::addRow("%d blanks", n) << QString(n, u' ') << true;
    // One other character among nine blanks, in each word and each tail place.
    for (int at = 0; at < 9; ++at) {
        QString t(9, u' ');
        t[at] = u'x';
        QTest::addRow("x at %d of 9", at) << t << false;
    }
    QTest::newRow("a Thai letter last of 41") << QString(40, u' ') + u"ก"_s << false;
    QTest::newRow("a tab is no blank") << u"  \t "_s << false;
    QTest::newRow("a no-break space is no blank") << u"   \u00A0"_s << false;
    // A character one of whose bytes is a blank's.
    QTest::newRow("U+2020 is no blank") << u"  \u2020     "_s << false;
    QTest::newRow("U+0120 is no blank") << u"      \u0120 "_s << false;
}

void TestText::blankAtEveryPlace() {
    QFETCH(QString, text);
    QFETCH(bool, blank);
    QCOMPARE(isBlank(text), blank);
    // A view into a longer text reads only its own characters.
    const QString around = u"x"_s + text + u"x"_s;
    QCOMPARE(isBlank(QStringView(around).sliced(1, text.size())), blank);
}

void TestText::sharedBlanks_data() {
    QTest::addColumn<int>("width");
    for (int w : {0, 1, 34, 41, 255, 256, 300}) QTest::addRow("%d", w) << w;
}

// A field's blank of any width is its blanks; one changed in place is a text
// of its own, no longer blank, and the shared one stays as it was.
void TestText::sharedBlanks() {
    QFETCH(int, width);
    const QString blank = blanks(width);
    QCOMPARE(blank, QString(width, u' '));
    QVERIFY(isBlank(blank));
    QVERIFY(isBlank(QStringView(blank).first(width / 2)));
    if (width == 0) return;
    QString changed = blanks(width);
    changed[width - 1] = u'x';
    QVERIFY(!isBlank(changed));
    QVERIFY(!isBlank(QStringView(changed).last(1)));
    QVERIFY(isBlank(QStringView(changed).first(width - 1)));
    QCOMPARE(blanks(width), QString(width, u' '));
    QVERIFY(isBlank(blanks(width)));
}

QTEST_APPLESS_MAIN(TestText)
#include "test_text.moc"
