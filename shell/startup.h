#pragma once

#include <QList>
#include <QLockFile>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <future>
#include <memory>

#include "store/message.h"

namespace ordavia {

class MainWindow;

// The refusal when the single-copy lock in the program folder `folder` could
// not be taken: another copy runs only when the lock is held; a folder that
// may not be written, or a disk with `bytesAvailable` (-1 unknown) too few to
// write the lock, says so instead.
Message singleCopyRefusal(QLockFile::LockError error, const QString& folder, qint64 bytesAvailable);

// The refusal of a data folder whose data file `file` is damaged or no
// database, saying which: empty, cut short, or otherwise damaged.
Message damagedDataRefusal(const QString& file);
// Whether a failure to open this computer's own file local.db (the StoreError
// code) means the file cannot be used, and the refusal naming the file `file`:
// not there, empty, cut short, damaged, or without `mysystem`.
bool refusesLocalFile(int code);
Message localFileRefusal(const QString& file, int code);

// True when this program runs on Windows, where the "Program Files" rules apply.
bool onWindows();

// The program folder as its rules read it: without drive letter and colon, in
// capitals, "/" written "\", beginning and ending with "\".
QString folderForRules(const QString& folder);
// The refusal of an unsuitable program folder (empty when it may be used).
QList<Message> programFolderRefusal(const QString& folder, bool windows);

// The screen gate: at least 1024 by 600.
bool screenLargeEnough(const QSize& screen);
QRect smallScreenWindow(const QSize& screen);  // the window shrunk before the refusal
Message screenRefusal();

// The stored main-window geometry -1, -1, 638, 460 means "not fitted yet".
bool notFittedYet(const QRect& stored);
QRect fitMainWindow(const QSize& screen);

// A folder as this computer shows it: native separators, closing separator,
// in capitals on Windows (where names do not depend on case).
QString shownFolder(const QString& folder);
// The data folder beneath a server's program folder.
QString serverDataFolder(const QString& programFolder);

// Where a workstation looks for the server's data folder, in order: the
// network paths \\SERVER\<drive letter>\<path> and \\SERVER\<path> built
// from the server's name and the data path as the server shows it. Off
// Windows a network path is the mounted share beneath `shareRoot`:
// \\SRV\D\VOMEK610\DATA\ is <shareRoot>/SRV/D/VOMEK610/DATA/.
QStringList workstationCandidates(const QString& server, const QString& runName, const QString& shareRoot,
                                  bool windows);
// The network path by which other computers reach `path` of `computer`,
// \\COMPUTER\<drive letter>\<path after the drive's root>, as this computer
// writes paths ("/" for "\" off Windows).
QString networkPath(const QString& computer, const QString& path);
// The share root: `paths/share` of ordavia.ini, else /mnt.
QString shareRoot();
// The first candidate that holds the school's data, or empty.
QString findServerData(const QString& server, const QString& runName);

// The data version this program runs on, and the refusal of another one
// (the version written five wide with two decimals: " 6.07").
bool versionOk(double version);
Message versionRefusal(double version);

QString connectionNotice(bool server);

// The row `screenpic` shows: floor(n × r / 100) + 1 within 1..n, r from 0 to 99.
int screenpicRow(int lastRecno, int r);
// A new random background picture over the main window.
void screenpic();

// Sets the operating mode of this computer back to "not set" (`type_com` 0).
void chkfiles1();

// The single-copy lock of a program folder, tried at once on a thread of its
// own: the lock file is written through to the disk, which may take long on
// a busy disk, and the program builds its main window meanwhile.
class SingleCopyLock {
public:
    explicit SingleCopyLock(const QString& programFolder);
    // The lock as the try left it (held or not, its error); waits for the try.
    std::unique_ptr<QLockFile> take();

private:
    std::future<std::unique_ptr<QLockFile>> m_try;
};

// The start-up of the program, from the single-copy test to the main window.
class Startup {
public:
    // `early`, when given, is the single-copy lock already being tried;
    // otherwise the lock is tried where start-up comes to it.
    Startup(QString programFolder, MainWindow& window, std::unique_ptr<SingleCopyLock> early = nullptr);
    // Runs the steps in their order. True when a user has signed in and the
    // main window waits for the menu; false when the program has ended
    // (refused, cancelled, or nobody signed in).
    bool run();

private:
    bool refuseEarly();
    bool connect();
    bool confirmSchool();
    bool fitWindow();
    void showWindow(const QRect& geometry, const QString& picture);

    QString m_folder;
    MainWindow& m_window;
    std::unique_ptr<SingleCopyLock> m_early;
};

}  // namespace ordavia
