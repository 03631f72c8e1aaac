#pragma once

// Data files as faults leave them, for the tests of the store and the shell:
// the journal of a writer killed midway, pages of a table overwritten,
// another computer holding the data for a while.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "store/database.h"

namespace ordavia::test {

// Leaves beside `file` the journal of a write that never ended, as a writer
// killed mid-write leaves it: `change` runs inside a write transaction that
// grows past the cache, so that changed pages already stand in the file and
// the journal holds the pages as they were. The file and its journal are
// copied at that moment, the write is rolled back, and the copies are put in
// place. No process holds a lock on them: the journal is hot.
template <class Change>
inline bool leaveHotJournal(const QString& file, Change change) {
    using namespace Qt::Literals::StringLiterals;
    const QString journal = file + u"-journal"_s;
    QByteArray fileImage;
    QByteArray journalImage;
    {
        auto writer = Database::open(file, Folder::Data);
        writer->exec(u"PRAGMA cache_size = 8"_s);
        WriteTransaction w(*writer);
        change(*writer);
        // Enough changed pages that the cache must spill them into the file.
        for (int i = 0; i < 200; ++i)
            writer->exec(u"INSERT INTO prtemp1 (ln1, ln2, ln3) VALUES (?, ?, ?)"_s,
                         {QString(200, u'x'), QString(200, u'y'), QString(200, u'z')});
        QFile f(file);
        QFile j(journal);
        if (!f.open(QIODevice::ReadOnly) || !j.open(QIODevice::ReadOnly)) return false;
        fileImage = f.readAll();
        journalImage = j.readAll();
        w.rollback();
    }
    QFile f(file);
    QFile j(journal);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || !j.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(fileImage) == fileImage.size() && j.write(journalImage) == journalImage.size() &&
           journalImage.size() > 512;
}

// Overwrites with garbage the page of `file` that holds `marker` (a text
// stored in one row), as a disk fault would: reads that reach it fail.
inline bool damagePageHolding(const QString& file, const QString& marker, int pageSize = 4096) {
    QFile f(file);
    if (!f.open(QIODevice::ReadWrite)) return false;
    QByteArray all = f.readAll();
    const qsizetype at = all.indexOf(marker.toUtf8());
    if (at < pageSize)  // never the first page: the schema stays readable
        return false;
    const qsizetype page = at / pageSize * pageSize;
    f.seek(page);
    return f.write(QByteArray(pageSize, char(0xA5))) == pageSize;
}

// Another computer that holds the data file exclusively, as a writer between
// its write and its commit does, until told to let go or `longest` has passed.
class ExclusiveHolder {
public:
    ExclusiveHolder(const QString& file, std::chrono::milliseconds longest) {
        std::promise<void> holding;
        auto held = holding.get_future();
        m_thread = std::thread([this, file, longest, holding = std::move(holding)]() mutable {
            using namespace Qt::Literals::StringLiterals;
            auto db = Database::open(file, Folder::Data);
            db->exec(u"BEGIN EXCLUSIVE"_s);
            holding.set_value();
            const auto until = std::chrono::steady_clock::now() + longest;
            while (!m_release && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            db->exec(u"ROLLBACK"_s);
        });
        held.wait();
    }
    ~ExclusiveHolder() {
        release();
        m_thread.join();
    }
    ExclusiveHolder(const ExclusiveHolder&) = delete;
    ExclusiveHolder& operator=(const ExclusiveHolder&) = delete;

    void release() { m_release = true; }

private:
    std::atomic<bool> m_release{false};
    std::thread m_thread;
};

}  // namespace ordavia::test
