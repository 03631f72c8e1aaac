/*
 * Checks a produced text against a stored one, or rewrites the stored one when the environment
 * asks for it. matchesGolden() reads, compares and reports, and shortDiff() cuts its report down
 * to the lines between the common start and the common end. QTest::qFail records a failure but
 * does not leave the function, so false goes back for the caller to return on.
 */
#include "golden.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace ordavia::test {

namespace {

bool regenerating() {
    // The older name is still honoured for scripts that set it.
    return qEnvironmentVariableIntValue("ORDAVIA_REGENERATE") == 1 ||
           qEnvironmentVariableIntValue("ORDAVIA_REGENERATE_GOLDEN") == 1;
}

QString regenerateHint() {
    return u"if the change is intended, regenerate with ORDAVIA_REGENERATE=1 ctest -R %1"_s.arg(
        QFileInfo(QCoreApplication::applicationFilePath()).fileName());
}

}  // namespace

QString shortDiff(const QString& expected, const QString& actual) {
    if (expected == actual) return {};
    const QStringList e = expected.split(u'\n'), a = actual.split(u'\n');
    qsizetype first = 0;
    while (first < e.size() && first < a.size() && e.at(first) == a.at(first)) ++first;
    // The ends that agree, so that one changed line shows as one line.
    qsizetype tailE = e.size(), tailA = a.size();
    while (tailE > first && tailA > first && e.at(tailE - 1) == a.at(tailA - 1)) --tailE, --tailA;
    // The limit holds for each side by itself: ten differing expected lines show six and "- ... 4
    // more".
    constexpr qsizetype kMostLines = 6;
    QStringList out{u"first difference at line %1:"_s.arg(first + 1)};
    if (first > 0) out << u"  "_s + e.at(first - 1);
    for (qsizetype i = first; i < tailE && i < first + kMostLines; ++i) out << u"- "_s + e.at(i);
    if (tailE - first > kMostLines) out << u"- ... %1 more"_s.arg(tailE - first - kMostLines);
    for (qsizetype i = first; i < tailA && i < first + kMostLines; ++i) out << u"+ "_s + a.at(i);
    if (tailA - first > kMostLines) out << u"+ ... %1 more"_s.arg(tailA - first - kMostLines);
    return out.join(u'\n');
}

bool matchesGolden(const QString& actual, const QString& folder, const QString& name, const char* file, int line,
                   bool trimmed) {
    const QString path = QDir(folder).filePath(name);
    // Returns before the read below, so a golden file that does not exist yet is created here; its
    // folder must exist, as QFile makes none.
    if (regenerating()) {
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            QTest::qFail(qPrintable(u"golden file %1 cannot be written"_s.arg(path)), file, line);
            return false;
        }
        out.write(actual.toUtf8());
        qInfo("golden file %s rewritten", qPrintable(path));
        return true;
    }
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) {
        QTest::qFail(qPrintable(u"golden file %1 is missing; %2"_s.arg(path, regenerateHint())), file, line);
        return false;
    }
    QString expected = QString::fromUtf8(in.readAll());
    QString produced = actual;
    // Both sides are trimmed before the diff too, so its line numbers count from the first line
    // with text.
    if (trimmed) {
        expected = expected.trimmed();
        produced = produced.trimmed();
    }
    if (expected == produced) return true;
    QTest::qFail(
        qPrintable(u"text differs from %1\n%2\n%3"_s.arg(path, shortDiff(expected, produced), regenerateHint())), file,
        line);
    return false;
}

}  // namespace ordavia::test
