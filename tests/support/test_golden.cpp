// The golden-file comparison: a matching text passes, a different or
// missing file fails with a short diff and the regenerate hint, and
// ORDAVIA_REGENERATE=1 writes the file instead.
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "golden.h"

using namespace Qt::Literals::StringLiterals;
using namespace ordavia::test;

// The cases work in a temporary directory of their own, so no real golden file is read or changed.
class TestGolden : public QObject {
    Q_OBJECT

private slots:
    void init();
    void shortDiff_data();
    void shortDiff();
    void compare_data();
    void compare();
    void regenerateWritesTheFile();

private:
    void write(const QString& name, const QByteArray& text);
    std::unique_ptr<QTemporaryDir> m_dir;
};

// Qt Test calls this before each case and each data row. Clearing the variables keeps a setting
// from the developer's shell, or one left by a case that stopped early, from turning comparisons
// into writes.
void TestGolden::init() {
    qunsetenv("ORDAVIA_REGENERATE");
    qunsetenv("ORDAVIA_REGENERATE_GOLDEN");
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

// The file is closed when `f` goes out of scope, which flushes the text before a comparison opens
// it.
void TestGolden::write(const QString& name, const QByteArray& text) {
    QFile f(m_dir->filePath(name));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
}

void TestGolden::shortDiff_data() {
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("actual");
    QTest::addColumn<QString>("diff");
    QTest::newRow("equal") << u"a\nb"_s << u"a\nb"_s << QString();
    // Pins the shape of a diff: the agreeing line before the change is kept as context, and the
    // lines "c" and "d" that agree again after it are left out.
    QTest::newRow("one line changed, the rest agrees")
        << u"a\nb\nc\nd"_s << u"a\nB\nc\nd"_s << u"first difference at line 2:\n  a\n- b\n+ B"_s;
    QTest::newRow("a line added at the end") << u"a"_s << u"a\nb"_s << u"first difference at line 2:\n  a\n+ b"_s;
    QTest::newRow("a first line removed") << u"x\na"_s << u"a"_s << u"first difference at line 1:\n- x"_s;
    // Both sides have 8 differing lines; 6 are printed and the rest are counted as "2 more",
    // separately for removed and added lines.
    QTest::newRow("long runs are cut short")
        << u"1\n2\n3\n4\n5\n6\n7\n8"_s << u"a\nb\nc\nd\ne\nf\ng\nh"_s
        << u"first difference at line 1:\n- 1\n- 2\n- 3\n- 4\n- 5\n- 6\n- ... 2 more\n+ a\n+ b\n+ c\n+ d\n+ e\n+ f\n+ ... 2 more"_s;
}

void TestGolden::shortDiff() {
    QFETCH(QString, expected);
    QFETCH(QString, actual);
    QFETCH(QString, diff);
    // Qualified because the test function of the same name hides the one under test.
    QCOMPARE(ordavia::test::shortDiff(expected, actual), diff);
}

void TestGolden::compare_data() {
    QTest::addColumn<QByteArray>("stored");  // empty: no file
    QTest::addColumn<QString>("actual");
    QTest::addColumn<bool>("trimmed");
    QTest::addColumn<bool>("matches");
    QTest::newRow("same text") << "พักเที่ยง\n1:x"_ba << u"พักเที่ยง\n1:x"_s << false << true;
    QTest::newRow("a changed line") << "พักเที่ยง\n1:x"_ba << u"พักเที่ยง\n1:y"_s << false << false;
    QTest::newRow("a final line break counts") << "a\n"_ba << u"a"_s << false << false;
    QTest::newRow("unless trimmed") << "a\n"_ba << u"a"_s << true << true;
    QTest::newRow("no golden file") << QByteArray() << u"a"_s << false << false;
}

// matchesGolden() reports its own failure to Qt Test, so a row that should not match has to
// announce that failure beforehand.
void TestGolden::compare() {
    QFETCH(QByteArray, stored);
    QFETCH(QString, actual);
    QFETCH(bool, trimmed);
    QFETCH(bool, matches);
    if (!stored.isEmpty()) write(u"page.txt"_s, stored);
    // A mismatch is a failure of the calling test, expected here.
    if (!matches) QEXPECT_FAIL("", "the text does not match its golden file", Continue);
    const bool same = matchesGolden(actual, m_dir->path(), u"page.txt"_s, __FILE__, __LINE__, trimmed);
    // Passes only when the expected failure was recorded: still pending, it
    // turns this check into an unexpected pass.
    QVERIFY(same == matches);
    // Needed when a mismatch is wrongly taken for a match: the check above then fails and uses up
    // the expected failure, and this one fails for real.
    QCOMPARE(same, matches);
}

// The old content proves that the file is replaced, and reading it back directly proves what was
// written without relying on the comparison.
void TestGolden::regenerateWritesTheFile() {
    write(u"page.txt"_s, "old");
    qputenv("ORDAVIA_REGENERATE", "1");
    QVERIFY(matchesGolden(u"ใหม่\n"_s, m_dir->path(), u"page.txt"_s, __FILE__, __LINE__));
    // Must come before the last call, which would otherwise write the file again instead of
    // comparing with it.
    qunsetenv("ORDAVIA_REGENERATE");
    QFile f(m_dir->filePath(u"page.txt"_s));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(f.readAll()), u"ใหม่\n"_s);
    QVERIFY(matchesGolden(u"ใหม่\n"_s, m_dir->path(), u"page.txt"_s, __FILE__, __LINE__));
}

QTEST_MAIN(TestGolden)
#include "test_golden.moc"
