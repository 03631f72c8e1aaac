/*
 * Turns the records of a stress run into tab-separated lines and reads a writer's file back into
 * records. Tabs and line ends inside quoted texts are escaped, so the reader can split the file at
 * newlines and each line at tabs before it looks at any quoting. A line whose first field is the
 * word time goes to parseTime, any other to parseWrite. Both parsers refuse a line with a wrong
 * shape or number as a whole, and readWriterFile keeps it as unreadable.
 */
#include "bench/stresslog.h"

#include <QFile>
#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace ordavia::bench {

namespace {

// parseWrite knows just the outcomes listed here: one left out would still be written but read
// back as an unreadable line.
constexpr WriteLine::Outcome kOutcomes[] = {WriteLine::Outcome::Commit, WriteLine::Outcome::Refuse,
                                            WriteLine::Outcome::Gone, WriteLine::Outcome::Void};

// Slot texts end in blanks and carry Thai: quoted, with only the characters
// that would break a line or a field escaped.
QString quote(const QString& text) {
    QString out = u"\""_s;
    for (QChar c : text) {
        if (c == u'\\' || c == u'"')
            out += u'\\' + QString(c);
        else if (c == u'\t')
            out += u"\\t"_s;
        else if (c == u'\n')
            out += u"\\n"_s;
        else
            out += c;
    }
    return out + u'"';
}

std::optional<QString> unquote(const QString& field) {
    // The length test comes first because a lone quote mark both starts and ends with one.
    if (field.size() < 2 || !field.startsWith(u'"') || !field.endsWith(u'"')) return std::nullopt;
    QString out;
    for (qsizetype i = 1; i < field.size() - 1; ++i) {
        QChar c = field[i];
        // The bound keeps the closing quote from being taken as an escaped character; a backslash
        // right before it stays a plain backslash.
        if (c == u'\\' && i + 1 < field.size() - 1) {
            c = field[++i];
            out += c == u't' ? QChar(u'\t') : c == u'n' ? QChar(u'\n') : c;
        } else {
            out += c;
        }
    }
    return out;
}

std::optional<WriteLine> parseWrite(const QStringList& f) {
    // Eight fixed fields, then four for each change: a write of three slots has 8 + 3 * 4 = 20, a
    // line without changes just 8.
    if (f.size() < 8 || (f.size() - 8) % 4 != 0) return std::nullopt;
    WriteLine w;
    bool ok1 = false, ok2 = false, ok3 = false;
    w.stamp = f[0].toLongLong(&ok1);
    w.worker = f[1].toInt(&ok2);
    w.seq = f[2].toInt(&ok3);
    if (!ok1 || !ok2 || !ok3) return std::nullopt;
    bool known = false;
    for (auto o : kOutcomes)
        if (f[3] == outcomeName(o)) {
            w.outcome = o;
            known = true;
        }
    if (!known) return std::nullopt;
    w.action = f[4];
    w.cells = f[5];
    const auto message = unquote(f[6]);
    bool countOk = false;
    const int count = f[7].toInt(&countOk);
    // The stored count catches a line that lost whole changes: 16 fields pass the test above, but
    // make (16 - 8) / 4 = 2 changes where the line says 3.
    if (!message || !countOk || count != (f.size() - 8) / 4) return std::nullopt;
    w.message = *message;
    for (qsizetype i = 8; i < f.size(); i += 4) {
        SlotChange c;
        bool recnoOk = false;
        c.field = f[i];
        c.recno = f[i + 1].toInt(&recnoOk);
        const auto before = unquote(f[i + 2]);
        const auto after = unquote(f[i + 3]);
        if (!recnoOk || !before || !after || c.field.size() != 4) return std::nullopt;
        c.before = *before;
        c.after = *after;
        w.changes << c;
    }
    return w;
}

std::optional<TimeLine> parseTime(const QStringList& f) {
    if (f.size() != 5) return std::nullopt;
    TimeLine t;
    bool ok[4] = {};
    t.worker = f[1].toInt(&ok[0]);
    t.seq = f[2].toInt(&ok[1]);
    t.totalUs = f[3].toDouble(&ok[2]);
    t.waitUs = f[4].toDouble(&ok[3]);
    if (!ok[0] || !ok[1] || !ok[2] || !ok[3]) return std::nullopt;
    return t;
}

}  // namespace

QString outcomeName(WriteLine::Outcome outcome) {
    switch (outcome) {
        case WriteLine::Outcome::Commit:
            return u"commit"_s;
        case WriteLine::Outcome::Refuse:
            return u"refuse"_s;
        case WriteLine::Outcome::Gone:
            return u"gone"_s;
        case WriteLine::Outcome::Void:
            return u"void"_s;
    }
    return {};
}

// The field order is the one parseWrite reads by index. Action, cells and slot names go in
// unquoted, so they must hold no tab or newline.
QString formatLine(const WriteLine& w) {
    QStringList f{QString::number(w.stamp),
                  QString::number(w.worker),
                  QString::number(w.seq),
                  outcomeName(w.outcome),
                  w.action,
                  w.cells,
                  quote(w.message),
                  QString::number(w.changes.size())};
    for (const SlotChange& c : w.changes) f << c.field << QString::number(c.recno) << quote(c.before) << quote(c.after);
    return f.join(u'\t') + u'\n';
}

QString formatLine(const TimeLine& t) {
    return u"time\t%1\t%2\t%3\t%4\n"_s.arg(t.worker).arg(t.seq).arg(t.totalUs, 0, 'f', 1).arg(t.waitUs, 0, 'f', 1);
}

// The line has no changes, so the worker and seq are what tie it to the commit line it takes back.
// The dashes stand where a write has its action and cells.
QString voidLine(qint64 stamp, int worker, int seq, const QString& error) {
    WriteLine w;
    w.stamp = stamp;
    w.worker = worker;
    w.seq = seq;
    w.outcome = WriteLine::Outcome::Void;
    w.action = u"-"_s;
    w.cells = u"-"_s;
    w.message = error;
    return formatLine(w);
}

WriterFile readWriterFile(const QString& path) {
    WriterFile out;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return out;
    const QString all = QString::fromUtf8(file.readAll());
    // Splitting gives at least one piece even for an empty file, so there is always a last one to
    // remove.
    QStringList lines = all.split(u'\n');
    // A complete file ends in a newline, so the last piece is empty; a piece
    // there is a line cut short when its writer was killed.
    lines.removeLast();
    for (const QString& line : lines) {
        const QStringList f = line.split(u'\t');
        // A write line starts with its stamp, a number, so the word cannot be mistaken for one.
        if (f.value(0) == u"time"_s) {
            if (auto t = parseTime(f))
                out.times << *t;
            else
                out.unreadable << line;
        } else if (auto w = parseWrite(f)) {
            out.writes << *w;
        } else {
            out.unreadable << line;
        }
    }
    return out;
}

}  // namespace ordavia::bench
