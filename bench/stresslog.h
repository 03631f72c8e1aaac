#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace ordavia::bench {

// One slot that a stress write compares and writes. `before` is what the
// rule requires the slot to hold as stored under the write lock; `after` is
// what the slot holds when the write ends, read inside its transaction: the
// text committed, or, for a refusal, the stored text the rule found.
struct SlotChange {
    QString field;  // T305, S305, R305
    int recno = 0;
    QString before;
    QString after;

    // The key of the slot in a model of the data: "T305:12".
    QString key() const { return field + u':' + QString::number(recno); }
};

// One write of one stress writer, logged inside its transaction just
// before it ends, so that the stamps of every writer sort into commit order.
struct WriteLine {
    enum class Outcome {
        Commit,  // stored
        Refuse,  // refused by the rule under the write lock, nothing stored
        Gone,    // the lesson move refused at its opening: no write was tried
        Void,    // the commit failed after the line was written: nothing stored
    };
    qint64 stamp = 0;  // steady clock, ns: one clock for every process of the machine
    int worker = 0;
    int seq = 0;  // 1.. within the writer
    Outcome outcome = Outcome::Commit;
    QString action;   // add, edit, remove, move, move-room
    QString cells;    // "305", or for a move "305>412"
    QString message;  // the refusal's text; empty for a commit
    QList<SlotChange> changes;
};

// What one write cost, logged by its writer after the write returned.
struct TimeLine {
    int worker = 0;
    int seq = 0;
    double totalUs = 0;  // from the key to the return, waits included
    double waitUs = 0;   // waiting for another writer's lock
};

// One line each, tab-separated, texts quoted so that their blanks show.
QString formatLine(const WriteLine& line);
QString formatLine(const TimeLine& line);
QString voidLine(qint64 stamp, int worker, int seq, const QString& error);

// Every line of one writer's file; a last line cut short by a kill is left out.
struct WriterFile {
    QList<WriteLine> writes;
    QList<TimeLine> times;
    QStringList unreadable;  // lines that are not the log's, besides a cut last line
};
WriterFile readWriterFile(const QString& path);

QString outcomeName(WriteLine::Outcome outcome);

}  // namespace ordavia::bench
