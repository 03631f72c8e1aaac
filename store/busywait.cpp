// The busy waits: their notice to the user, the give-up hook, and the writers' turns in arrival order.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "store/databaseparts.h"

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

using namespace Qt::Literals::StringLiterals;

namespace ordavia {

namespace {

std::function<void(bool)>& waitHook() {
    static std::function<void(bool)> hook;
    return hook;
}

std::function<bool()>& giveUpHook() {
    static std::function<bool()> hook;
    return hook;
}

#ifdef _WIN32
int openFile(const QByteArray& file, bool create) {
    return _wopen(reinterpret_cast<const wchar_t*>(QFile::decodeName(file).utf16()),
                  _O_RDWR | _O_BINARY | (create ? _O_CREAT : 0), 0666);
}
void closeFile(int fd) { _close(fd); }
// Locks (or unlocks) the byte at `at` alone for this file handle.
bool setRange(int fd, bool lock, qint64 at, bool waitForIt) {
    HANDLE h = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    OVERLAPPED ov{};
    ov.Offset = DWORD(at & 0xffffffff);
    ov.OffsetHigh = DWORD(at >> 32);
    if (!lock) return UnlockFileEx(h, 0, 1, 0, &ov) != 0;
    const DWORD flags = LOCKFILE_EXCLUSIVE_LOCK | (waitForIt ? 0 : LOCKFILE_FAIL_IMMEDIATELY);
    return LockFileEx(h, flags, 0, 1, 0, &ov) != 0;
}
qint64 readCounter(int fd) {
    qint64 value = 0;
    _lseeki64(fd, 0, SEEK_SET);
    if (_read(fd, &value, sizeof value) != int(sizeof value)) value = 0;
    return value;
}
void writeCounter(int fd, qint64 value) {
    _lseeki64(fd, 0, SEEK_SET);
    _write(fd, &value, sizeof value);
}
#else
int openFile(const QByteArray& file, bool create) {
    return ::open(file.constData(), O_RDWR | O_CLOEXEC | (create ? O_CREAT : 0), 0666);
}
void closeFile(int fd) { ::close(fd); }
// Locks (or unlocks) the byte at `at` alone. The locks belong to the
// open file itself where the system has them, so that two connections
// of one program queue as two programs do.
bool setRange(int fd, bool lock, qint64 at, bool waitForIt) {
    struct flock l {};
    l.l_type = lock ? F_WRLCK : F_UNLCK;
    l.l_whence = SEEK_SET;
    l.l_start = off_t(at);
    l.l_len = 1;
#ifdef F_OFD_SETLK
    const int command = waitForIt ? F_OFD_SETLKW : F_OFD_SETLK;
#else
    const int command = waitForIt ? F_SETLKW : F_SETLK;
#endif
    int rc;
    do rc = ::fcntl(fd, command, &l);
    while (rc != 0 && errno == EINTR);
    return rc == 0;
}
qint64 readCounter(int fd) {
    qint64 value = 0;
    if (::pread(fd, &value, sizeof value, 0) != ssize_t(sizeof value)) value = 0;
    return value;
}
void writeCounter(int fd, qint64 value) {
    if (::pwrite(fd, &value, sizeof value, 0) != ssize_t(sizeof value)) return;
}
#endif

}  // namespace

void Database::setWaitHook(std::function<void(bool)> hook) { waitHook() = std::move(hook); }

void Database::notifyWaiting(bool waiting) {
    if (waitHook()) waitHook()(waiting);
}

void Database::setGiveUpHook(std::function<bool()> hook) { giveUpHook() = std::move(hook); }

bool Database::waitGivenUp() { return giveUpHook() && giveUpHook()(); }

void BusyWait::refused() {
    m_waiting = true;
    Database::notifyWaiting(true);
    if (Database::waitGivenUp()) throw StoreError(StoreError::GaveUp, u"เลิกรอข้อมูลที่ผู้ใช้ท่านอื่นกำลังใช้อยู่"_s);
}

void BusyWait::onFailure(const QSqlError& e, const QString& file, const QString& statement) {
    if (!isBusy(e)) throw storeFailure(e, file, statement);
    refused();
}

WriteTurns::WriteTurns(const QString& database) {
    const QFileInfo info(database);
    m_file = QFile::encodeName(info.absoluteDir().filePath(info.completeBaseName() + u".turns"_s));
}

WriteTurns::~WriteTurns() {
    leave();
    if (m_fd >= 0) closeFile(m_fd);
}

bool WriteTurns::inUse() { return m_fd >= 0 || (m_fd = openFile(m_file, false)) >= 0; }

void WriteTurns::take(BusyWait& wait) {
    if (m_mine >= 0 || (m_fd < 0 && (m_fd = openFile(m_file, true)) < 0)) return;
    if (!setRange(m_fd, true, 0, true)) return;
    const qint64 ticket = readCounter(m_fd);
    writeCounter(m_fd, ticket + 1);
    if (setRange(m_fd, true, kFirstTicket + ticket, false)) m_mine = ticket;
    setRange(m_fd, false, 0, false);
    if (m_mine <= 0) return;
    // The writer before has its byte while it waits or writes.
    const qint64 before = kFirstTicket + m_mine - 1;
    if (setRange(m_fd, true, before, false)) {
        setRange(m_fd, false, before, false);
        return;
    }
    try {
        waitForByte(before, wait);
    } catch (...) {
        leave();
        throw;
    }
}

void WriteTurns::leave() {
    if (m_mine < 0) return;
    setRange(m_fd, false, kFirstTicket + m_mine, false);
    m_mine = -1;
}

// The byte is waited for by a thread of its own, which the system wakes
// the moment the byte is let go, while this one keeps the user told and
// may give up (the thread then ends on its own once the byte is free).
void WriteTurns::waitForByte(qint64 at, BusyWait& wait) {
    struct Shared {
        std::mutex m;
        std::condition_variable cv;
        bool free = false;
    };
    auto shared = std::make_shared<Shared>();
    std::thread([shared, file = m_file, at] {
        const int fd = openFile(file, false);
        if (fd >= 0) {
            if (setRange(fd, true, at, true)) setRange(fd, false, at, false);
            closeFile(fd);
        }
        {
            const std::lock_guard<std::mutex> hold(shared->m);
            shared->free = true;
        }
        shared->cv.notify_all();
    }).detach();
    std::unique_lock<std::mutex> lock(shared->m);
    while (!shared->free) {
        lock.unlock();
        wait.refused();
        lock.lock();
        shared->cv.wait_for(lock, std::chrono::milliseconds(50), [&] { return shared->free; });
    }
}

}  // namespace ordavia
