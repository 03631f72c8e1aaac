#pragma once

// The owner table's lock during a print run, and the recount of a list
// printed a page at a time: what the combined, small-timetable, code-list
// and free-period families add to the print run. No widgets: a family's
// screen shows the outcome, and questions go through `Answerer`.

#include <QString>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>

#include "store/message.h"

namespace ordavia {
class Database;
class WriteTransaction;
}  // namespace ordavia

namespace ordavia::print {

// Puts a message to the user and answers the button pressed; by default the
// platform layer's message box.
using Answerer = std::function<Answer(const Message&)>;
Answer askThroughPlatform(const Message& m);

// The owner table's lock of a run: other users' writes to the shared tables
// wait while it is held, and a run does not wait for another user's long
// job: the attempt is tried again for at most kPassingWriteMs, so that a
// lesson write of a few milliseconds passes, and refused when the hold
// outlasts it. Released by release() or when it goes; it writes nothing
// itself.
class OwnerLock {
public:
    static constexpr int kPassingWriteMs = 200;
    explicit OwnerLock(Database& data);
    ~OwnerLock();
    OwnerLock(const OwnerLock&) = delete;
    OwnerLock& operator=(const OwnerLock&) = delete;

    // Tries the lock once; while it is refused, puts `refused` to the user:
    // Retry tries again, any other answer gives up. A refusal that offers no
    // retry (a stop message with OK) is shown once and gives up. True once held.
    bool take(const Message& refused, const Answerer& ask = askThroughPlatform);
    // Waits until the lock is granted (the families whose locks always wait).
    void wait();
    bool held() const { return bool(m_write); }
    void release();

private:
    Database& m_data;
    std::unique_ptr<WriteTransaction> m_write;
};

// The question of the families that offer a retry when the owner table's
// lock is refused: the family's text and title, Retry the default.
Message lockRetryQuestion(const QString& text, const QString& title = QStringLiteral("เขียนแฟ้มข้อมูลไม่ได้"));

// One press of a family that reads its owners under the owner table's lock.
// The run's work row is its own (printrun.h), so it is held before the lock
// is tried; the lock is tried once (OwnerLock::take), `read` reads the
// owners, the lock is released, and only then `report` runs, so a long
// preview never holds it. False when the user gave up: nothing read, nothing
// reported, nothing left held. A throw of `read` releases the lock too.
bool pressUnderOwnerLock(Database& data, const Message& refused, const std::function<void()>& read,
                         const std::function<void()>& report, const Answerer& ask = askThroughPlatform);

// The owners a list counts and prints, in the order of `order`: the rows of
// `table` whose `markField` holds "#", or every live row when it is empty.
struct OwnerSet {
    QString table;
    QString order;
    QString markField;
};
QVector<int> listOwners(Database& data, const OwnerSet& owners);

// Every live row of `table` in the order of `order`, and of them the owners
// listOwners() answers, read with one statement. Kept with the connection
// while the table stands as it was read, so that a press that finds the
// marks as they were does not list them again.
struct OwnerListing {
    QVector<int> live;
    QVector<int> marked;
};
OwnerListing ownerListing(Database& data, const OwnerSet& owners);

// (count − 1) / size, truncated toward zero, plus 1: one page also for no owner.
int pageCount(int count, int pageSize);

// A list printed a page at a time, as its screen shows it: the owners counted
// when the page count was shown, and the page spinner.
struct ListPaging {
    int pageSize = 1;
    int dtaCell = 0;             // the family's cell of the transfer array holding the count; 0 none
    bool zeroWhenEmpty = false;  // no owner shows no page (and nothing to print), not one blank page
    int count = 0;
    int page = 1;     // the spinner's value
    int maximum = 1;  // the spinner's highest value: the page count

    // A new count: stored (in the family's cell too), the page count and the
    // spinner's highest value recomputed, the spinner back on 1.
    void setCount(int owners);
    // Whether the spinner may change and preview and print may run.
    bool printable() const { return maximum > 0; }
};

// Counts the owners under the owner table's lock, waiting for it, whenever
// the page count is shown, and sets the paging from that count.
void showCount(Database& data, ListPaging& paging, const OwnerSet& owners);

// What a press may print after its recount.
struct Recount {
    enum Outcome { Print, Changed, GaveUp } outcome = GaveUp;
    QVector<int> page;  // Print: the owners of the spinner's page, in order
};

// The recount at a press: the owners are listed again under the owner
// table's lock (tried once with `refused` when given, else waiting for it).
// The same count: the owners of the spinner's page (first owner, skip
// (page − 1) × size). Another count: nothing to print; the paging takes the
// new count, the lock is released and `changedText` is shown with the
// exclamation icon, OK and the title "ข้อมูลถูกเปลี่ยนแปลง". Only the number
// of owners is compared, not which owners they are. The lock is released
// before the answer either way. `readPage`, when given, reads the page's
// owners (the record numbers of Print) while the lock still holds, so that
// what is copied is what was counted.
Recount recount(Database& data, ListPaging& paging, const OwnerSet& owners, const QString& changedText,
                const std::optional<Message>& refused = {}, const Answerer& ask = askThroughPlatform,
                const std::function<void(const QVector<int>& page)>& readPage = {});

}  // namespace ordavia::print
