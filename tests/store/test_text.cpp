// The blank and character tests of fixed-width texts, which take shorter
// ways than a look at each character in turn (four characters at a time, a
// shared blank known by its place, ASCII and Thai told without a branch):
// wherever the character that decides stands, the answer is the same.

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
    void firstForeignAtEveryPlace_data();
    void firstForeignAtEveryPlace();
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
    QCOMPARE(isSharedBlank(blank), width < 256);
    QVERIFY(!isSharedBlank(QString(width, u' ')) || width == 0);
    QVERIFY(isBlank(QStringView(blank).first(width / 2)));
    if (width == 0) return;
    QString changed = blanks(width);
    changed[width - 1] = u'x';
    QVERIFY(!isSharedBlank(changed));
    QVERIFY(!isBlank(changed));
    QVERIFY(!isBlank(QStringView(changed).last(1)));
    QVERIFY(isBlank(QStringView(changed).first(width - 1)));
    QCOMPARE(blanks(width), QString(width, u' '));
    QVERIFY(isBlank(blanks(width)));
}

void TestText::firstForeignAtEveryPlace_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("first");  // the character named, empty when none
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("blanks and English") << u"Room 12/3    "_s << QString();
    QTest::newRow("Thai among blanks") << u"  ค21101   ม.1/2  ๑๒๓ ฿"_s << QString();
    QTest::newRow("the Thai blocks' edges") << u"\u0E01\u0E3A\u0E3F\u0E5B\u007F"_s << QString();
    QTest::newRow("the code page's own signs") << u"€…‘’“”•–—\u00A0"_s << QString();
    QTest::newRow("the extras among Thai") << u"ครู€ดี…"_s << QString();
    // The first of two foreign characters, wherever it stands among blanks.
    for (int at = 0; at < 9; ++at) {
        QString t(9, u' ');
        t[at] = u'é';
        if (at + 1 < 9) t[at + 1] = u'ü';
        QTest::addRow("é at %d of 9", at) << t << u"é"_s;
    }
    QTest::newRow("between the Thai blocks") << u"กกกก\u0E3Bก"_s << u"\u0E3B"_s;
    QTest::newRow("before the Thai block") << u"\u0E00ก"_s << u"\u0E00"_s;
    QTest::newRow("past the Thai block") << u"กกกก\u0E5C"_s << u"\u0E5C"_s;
    QTest::newRow("after an extra sign") << u"€é"_s << u"é"_s;
    QTest::newRow("emoji: its first half") << u"ครู😀"_s << u"😀"_s.left(1);
}

void TestText::firstForeignAtEveryPlace() {
    QFETCH(QString, text);
    QFETCH(QString, first);
    const QChar found = firstForeignChar(text);
    QCOMPARE(found.isNull() ? QString() : QString(found), first);
    QCOMPARE(fitsWindows874(text), first.isEmpty());
}

QTEST_APPLESS_MAIN(TestText)
#include "test_text.moc"
