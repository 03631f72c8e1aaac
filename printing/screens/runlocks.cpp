/*
 * Holds off other users' writes while print owners are counted or read, by keeping open a write
 * transaction that writes nothing itself. pressUnderOwnerLock(), showCount() and recount() each
 * take an OwnerLock, read, and release it before they report, store a new count or tell the user
 * of a change. The owner lists come from ownerListing(), which keeps them with the connection
 * until the table's stamp changes. showCount() has to run before recount(), which compares its
 * fresh count with the one left in the paging.
 */
#include "printing/screens/runlocks.h"

#include <QElapsedTimer>
#include <QThread>

#include "shell/platform.h"
#include "store/database.h"
#include "store/session.h"
#include "store/table.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia::print {

Answer askThroughPlatform(const Message& m) { return platform().message(m); }

OwnerLock::OwnerLock(Database& data) : m_data(data) {}

// Going without release() (a throw while the owners were read) lets the
// transaction roll itself back: nothing is committed from a destructor.
OwnerLock::~OwnerLock() = default;

bool OwnerLock::take(const Message& refused, const Answerer& ask) {
    release();
    for (;;) {
        // Another user's lesson write holds the data for a few milliseconds:
        // the attempt stays one attempt for a hold that lasts, and the user
        // is asked only once the hold has outlasted a passing write.
        QElapsedTimer since;
        since.start();
        std::unique_ptr<WriteTransaction> w;
        for (;;) {
            // Each attempt needs a new transaction object, and a refused one is dropped before the
            // sleep. The limit is tested after the attempt, so at least one is made; 200 ms in
            // steps of 5 ms gives about 40.
            w = std::make_unique<WriteTransaction>(m_data, WriteTransaction::Mode::TryOnce);
            if (w->granted() || since.elapsed() >= kPassingWriteMs) break;
            w.reset();
            QThread::msleep(5);
        }
        if (w->granted()) {
            m_write = std::move(w);
            return true;
        }
        // The refused transaction is dropped before the question, so none stays open while the
        // user decides.
        w.reset();
        const Answer a = ask(refused);
        if (refused.buttons != Buttons::RetryCancel || a != Answer::Retry) return false;
    }
}

void OwnerLock::wait() {
    release();
    m_write = std::make_unique<WriteTransaction>(m_data, WriteTransaction::Mode::Wait);
}

void OwnerLock::release() {
    if (!m_write) return;
    // The lock wrote nothing; its end lets the other users write again.
    std::unique_ptr<WriteTransaction> w = std::move(m_write);
    // m_write is already empty here, so held() answers false even if commit() throws. A joined
    // transaction is only destroyed, not committed.
    if (!w->joined()) w->commit();
}

Message lockRetryQuestion(const QString& text, const QString& title) {
    return Message{text, title, Icon::Question, Buttons::RetryCancel, 1};
}

bool pressUnderOwnerLock(Database& data, const Message& refused, const std::function<void()>& read,
                         const std::function<void()>& report, const Answerer& ask) {
    {
        OwnerLock lock(data);
        if (!lock.take(refused, ask)) return false;
        read();
        lock.release();
    }
    report();
    return true;
}

QVector<int> listOwners(Database& data, const OwnerSet& owners) { return ownerListing(data, owners).marked; }

OwnerListing ownerListing(Database& data, const OwnerSet& owners) {
    struct Kept {
        DataStamp stamp;
        OwnerListing listing;
    };
    using KeptListings = QHash<QString, Kept>;
    // The slot is untyped, so the cast below is valid only as long as this name holds nothing but
    // KeptListings.
    std::shared_ptr<void>& kept = data.kept("print.ownerlisting");
    if (!kept) kept = std::make_shared<KeptListings>();
    KeptListings& listings = *static_cast<KeptListings*>(kept.get());
    // The line breaks keep the parts apart: table "ab" with order "c" must not share a key with
    // table "a" and order "bc".
    const QString key = owners.table + u'\n' + owners.order + u'\n' + owners.markField;
    // The stamp is taken before the rows are read. A change landing in between leaves the entry
    // with the older stamp, so the next call reads again.
    const DataStamp now = data.dataStamp({owners.table});
    if (const auto k = listings.constFind(key); k != listings.constEnd() && k->stamp == now) return k->listing;
    OwnerListing read;
    const TableDef& def = tableDef(owners.table);
    const QStringList fields = owners.markField.isEmpty() ? QStringList{} : QStringList{owners.markField};
    Table::readEach(data, def, owners.order, fields, [&](Record& r) {
        read.live << r.recno();
        // A one-character mark begins with "#" exactly when it is "#".
        if (owners.markField.isEmpty() || r.text(owners.markField).startsWith(u'#')) read.marked << r.recno();
    });
    listings.insert(key, Kept{now, read});
    return read;
}

// With 20 to a page, 40 owners give 39 / 20 + 1 = 2 pages and 41 give 3. The max() keeps a page
// size of 0 from dividing by zero.
int pageCount(int count, int pageSize) { return (count - 1) / std::max(1, pageSize) + 1; }

void ListPaging::setCount(int owners) {
    count = owners;
    if (dtaCell > 0) session().dta(dtaCell) = owners;
    maximum = owners == 0 && zeroWhenEmpty ? 0 : pageCount(owners, pageSize);
    page = 1;
}

void showCount(Database& data, ListPaging& paging, const OwnerSet& owners) {
    OwnerLock lock(data);
    lock.wait();
    const int count = int(listOwners(data, owners).size());
    lock.release();
    paging.setCount(count);
}

Recount recount(Database& data, ListPaging& paging, const OwnerSet& owners, const QString& changedText,
                const std::optional<Message>& refused, const Answerer& ask,
                const std::function<void(const QVector<int>& page)>& readPage) {
    QVector<int> now;
    QVector<int> page;
    // Page 3 of 20 owners starts at index 40. The cast comes before the multiplication, so the
    // product is not limited to int.
    const qsizetype from = qsizetype(std::max(0, paging.page - 1)) * paging.pageSize;
    {
        OwnerLock lock(data);
        if (refused) {
            // An empty Recount means GaveUp with no page, and the paging keeps its old count.
            if (!lock.take(*refused, ask)) return {};
        } else {
            lock.wait();
        }
        now = listOwners(data, owners);
        if (now.size() == paging.count) {
            // mid() shortens the last page: of 45 owners, page 3 of 20 gets the five from index
            // 40.
            page = now.mid(from, paging.pageSize);
            if (readPage) readPage(page);
        }
        lock.release();
    }
    // The count is tested again out here so that the lock is gone before the message waits for the
    // user. setCount() also puts the spinner back on page 1.
    if (now.size() != paging.count) {
        paging.setCount(int(now.size()));
        ask(Message{changedText, u"ข้อมูลถูกเปลี่ยนแปลง"_s, Icon::Warning, Buttons::Ok, 1});
        return {Recount::Changed, {}};
    }
    return {Recount::Print, page};
}

}  // namespace ordavia::print
