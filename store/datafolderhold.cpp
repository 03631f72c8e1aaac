// The whole-data hold: DataFolderHold, a lock on a file in the data folder that users share or one takes alone.
#include <QDir>
#include <QFile>
#include <cerrno>

#include "store/database.h"

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

using namespace Qt::Literals::StringLiterals;

namespace ordavia {

// Only names the lock file; the first hold opens it, creating it if need be.
DataFolderHold::DataFolderHold(const QString& dataFolder) : m_path(QDir(dataFolder).filePath(u"velmarin.lock"_s)) {}

DataFolderHold::~DataFolderHold() { release(); }

#ifdef _WIN32
namespace {
// Locks the one byte at offset 0 and answers false at once when another holder is in the way. The
// byte need not exist, so an empty file will do.
bool lockWin(int fd, bool exclusive) {
    HANDLE h = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    OVERLAPPED ov{};
    DWORD flags = LOCKFILE_FAIL_IMMEDIATELY | (exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0);
    return LockFileEx(h, flags, 0, 1, 0, &ov) != 0;
}
void unlockWin(int fd) {
    HANDLE h = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    OVERLAPPED ov{};
    UnlockFileEx(h, 0, 1, 0, &ov);
}
}  // namespace
#endif

bool DataFolderHold::holdShared() {
    if (m_fd < 0) {
#ifdef _WIN32
        m_fd = _wopen(reinterpret_cast<const wchar_t*>(m_path.utf16()), _O_RDWR | _O_CREAT, 0666);
#else
        m_fd = ::open(QFile::encodeName(m_path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
#endif
        // Kept so that a false answer with 0 here means a refused lock, not a file that could not
        // be opened.
        m_openError = m_fd < 0 ? errno : 0;
        if (m_fd < 0) return false;
    }
    if (m_mode == 1) return true;
#ifdef _WIN32
    // Windows does not convert a lock in place, so the exclusive one is let go first; flock
    // converts its own.
    if (m_mode == 2) unlockWin(m_fd);
    const bool ok = lockWin(m_fd, false);
#else
    const bool ok = ::flock(m_fd, LOCK_SH | LOCK_NB) == 0;
#endif
    // After a refusal the file stays open with mode 0, and the next call asks only for the lock.
    m_mode = ok ? 1 : 0;
    return ok;
}

bool DataFolderHold::tryExclusive() {
    if (m_fd < 0 && !holdShared()) return false;
#ifdef _WIN32
    // Even this handle's own shared lock would refuse the exclusive one.
    if (m_mode == 1) unlockWin(m_fd);
    const bool ok = lockWin(m_fd, true);
    if (!ok) holdShared();
#else
    const bool ok = ::flock(m_fd, LOCK_EX | LOCK_NB) == 0;
    // A refused conversion may have dropped the shared hold: take it again.
    if (!ok) ::flock(m_fd, LOCK_SH | LOCK_NB);
#endif
    if (ok) m_mode = 2;
    return ok;
}

void DataFolderHold::release() {
    if (m_fd < 0) return;
#ifdef _WIN32
    if (m_mode != 0) unlockWin(m_fd);
    _close(m_fd);
#else
    ::flock(m_fd, LOCK_UN);
    ::close(m_fd);
#endif
    // Back to the unopened state: a second release does nothing, and a later hold opens the file
    // anew.
    m_fd = -1;
    m_mode = 0;
}

}  // namespace ordavia
