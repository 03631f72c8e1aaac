#include "legible.h"

#include <QFile>
#include <QMap>
#include <QPdfWriter>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace ordavia::test {

namespace {

constexpr double kPointsPerMm = 72 / 25.4;
// Boxes nearer than this (points) touch: on paper they read as one.
constexpr double kTouching = 0.15;
// The air a fitted text keeps inside its box (points), as the engine leaves it.
constexpr double kGapPoints = 0.3 * kPointsPerMm;
constexpr int kShownFaults = 12;

struct Word {
    int page = 0;
    QRectF box;  // points from the page's top-left
    QString text;
};

QString unescaped(QString s) {
    return s.replace(u"&lt;"_s, u"<"_s).replace(u"&gt;"_s, u">"_s).replace(u"&quot;"_s, u"\""_s).replace(
        u"&apos;"_s, u"'"_s).replace(u"&amp;"_s, u"&"_s);
}

// The words of the PDF `file` with their boxes, as pdftotext -bbox-layout gives them.
QList<Word> pdfWords(const QString& file, QStringList& faults) {
    const QString program = QStandardPaths::findExecutable(u"pdftotext"_s);
    if (program.isEmpty()) qFatal("pdftotext (poppler-utils) is needed to read the PDF's word boxes");
    QProcess p;
    p.start(program, {u"-bbox-layout"_s, file, u"-"_s});
    if (!p.waitForFinished(120000) || p.exitCode() != 0) {
        faults << u"pdftotext could not read the PDF"_s;
        return {};
    }
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression pageOrWord(
        uR"re(<page\b|<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"_s);
    QList<Word> words;
    int page = 0;
    for (auto it = pageOrWord.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(1).isEmpty()) {
            ++page;
            continue;
        }
        words << Word{page,
                      QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                             QPointF(m.captured(3).toDouble(), m.captured(4).toDouble())),
                      unescaped(m.captured(5))};
    }
    return words;
}

double pointsOf(const QString& font) {
    static const QRegularExpression size(uR"( (\d+(?:\.\d+)?)(?: bold)?$)"_s);
    return size.match(font).captured(1).toDouble();
}

// The letters of a text as the text layer gives them back: the Thai marks
// above and below left out, which pdftotext sets apart as words of their own
// and names, in their shifted forms, by the font's private code points.
QString bare(QString s) {
    s.replace(QChar(0x0E33), u"\u0E4D\u0E32"_s);  // sara am, as the layer decomposes it
    s.removeIf([](QChar c) {
        const char16_t u = c.unicode();
        return u == 0x0E31 || (u >= 0xF700 && u <= 0xF71F) || (u >= 0x0E34 && u <= 0x0E3A) || (u >= 0x0E47 && u <= 0x0E4E) || c.isSpace();
    });
    return s;
}

QRectF inPoints(const QRectF& mm) {
    return QRectF(mm.x() * kPointsPerMm, mm.y() * kPointsPerMm, mm.width() * kPointsPerMm, mm.height() * kPointsPerMm);
}

QString where(const Word& w) {
    return u"p%1 (%2,%3 mm) \"%4\""_s.arg(w.page)
        .arg(w.box.x() / kPointsPerMm, 0, 'f', 1)
        .arg(w.box.y() / kPointsPerMm, 0, 'f', 1)
        .arg(w.text);
}

}  // namespace

QStringList legibilityFaults(const Report& report, bool strict) {
    QStringList faults;
    QTemporaryDir dir;
    const QString file = dir.filePath(u"report.pdf"_s);
    {
        QPdfWriter writer(file);
        writer.setPageLayout(report.layout().pageLayout());
        if (!report.paint(writer)) return {u"the report does not paint"_s};
    }
    const QList<DumpItem> items = report.dumpItems();
    // Kept for a look at the pages when asked (pdftoppm -png).
    if (const QString keep = qEnvironmentVariable("ORDAVIA_KEEP_PDF"); !keep.isEmpty()) {
        static int kept = 0;
        QFile::copy(file, u"%1/%2-%3.pdf"_s.arg(keep, report.layout().name()).arg(++kept));
    }

    // Each word of the text layer belongs to the painted text whose box holds
    // it and whose text holds its letters; a word no one text holds is two
    // texts run together, or a text out of its box.
    QList<Word> words;
    for (const Word& w : pdfWords(file, faults))
        if (!bare(w.text).isEmpty() && w.box.width() > 0) words << w;
    QList<int> owner(words.size(), -1);
    for (qsizetype i = 0; i < words.size(); ++i) {
        const Word& w = words.at(i);
        const QString letters = bare(w.text);
        double best = std::numeric_limits<double>::max();
        for (qsizetype k = 0; k < items.size(); ++k) {
            const DumpItem& item = items.at(k);
            if (item.page != w.page || item.font == u"image"_s) continue;
            const QRectF box = inPoints(item.box).adjusted(-kTouching, -kTouching, kTouching, kTouching);
            if (!box.contains(w.box.center()) || !bare(item.text).contains(letters)) continue;
            const double area = box.width() * box.height();
            if (area < best) best = area, owner[i] = int(k);
        }
        if (owner[i] < 0) faults << u"%1: no one printed text holds it in its box, texts run together"_s.arg(where(w));
    }
    // Two texts whose words touch read as one; the lines of one wrapped text
    // stand in one box of one kind.
    auto sameText = [&](int a, int b) {
        return a == b || (a >= 0 && b >= 0 && items.at(a).box == items.at(b).box && items.at(a).kind == items.at(b).kind);
    };
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QRectF near = words.at(i).box.adjusted(-kTouching, -kTouching, kTouching, kTouching);
        for (qsizetype j = i + 1; j < words.size(); ++j)
            if (words.at(j).page == words.at(i).page && !sameText(owner[i], owner[j]) && near.intersects(words.at(j).box))
                faults << u"%1 touches %2"_s.arg(where(words.at(i)), where(words.at(j)));
    }

    // Sizes as painted: one a kind on a page, and under 6 pt only where the
    // kind's longest text would not fit its box at 6 pt.
    QMap<std::pair<int, QString>, QMap<double, QString>> sizes;
    QMap<std::pair<int, QString>, double> widest;  // the kind's largest share of its box, at its size
    for (const DumpItem& item : items)
        if (item.font != u"image"_s) sizes[{item.page, item.kind}].insert(pointsOf(item.font), item.text);
    for (qsizetype i = 0; i < words.size(); ++i) {
        if (owner[i] < 0) continue;
        const DumpItem& item = items.at(owner[i]);
        QRectF inked;  // the words of one painted line
        for (qsizetype j = 0; j < words.size(); ++j)
            if (owner[j] == owner[i]) inked |= words.at(j).box;
        const QRectF box = inPoints(item.box);
        double& share = widest[{item.page, item.kind}];
        share = std::max({share, inked.width() / std::max(box.width() - kGapPoints, 0.01),
                          inked.height() / std::max(box.height() - kGapPoints, 0.01)});
    }
    for (auto it = sizes.cbegin(); it != sizes.cend(); ++it) {
        if (it->size() > 1) {
            QStringList seen;
            for (auto s = it->cbegin(); s != it->cend(); ++s) seen << u"%1 pt \"%2\""_s.arg(s.key()).arg(s.value());
            faults << u"p%1 one kind of line (%2) in %3 sizes: %4"_s.arg(it.key().first)
                          .arg(it.key().second)
                          .arg(it->size())
                          .arg(seen.join(u", "_s));
        }
        const double points = it->firstKey();
        const double share = widest.value(it.key());
        if (strict && points < kLegiblePoints - 0.001)
            faults << u"p%1 \"%2\" (%3) printed at %4 pt, under %5 pt"_s.arg(it.key().first)
                          .arg(it->first(), it.key().second)
                          .arg(points)
                          .arg(kLegiblePoints);
        else if (points < kLegiblePoints - 0.001 && share > 0 && share * kLegiblePoints / points <= 1)
            faults << u"p%1 \"%2\" (%3) printed at %4 pt, under %5 pt where its box holds it at %5 pt"_s
                          .arg(it.key().first)
                          .arg(it->first(), it.key().second)
                          .arg(points)
                          .arg(kLegiblePoints);
    }
    if (faults.size() > kShownFaults) {
        const qsizetype more = faults.size() - kShownFaults;
        faults.resize(kShownFaults);
        faults << u"... and %1 more"_s.arg(more);
    }
    return faults;
}

}  // namespace ordavia::test
