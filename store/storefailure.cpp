// The error mapping: the engine's and the system's failures as the StoreError the user is shown.
#include <QDir>
#include <QFileInfo>
#include <cerrno>

#include "store/databaseparts.h"

using namespace Qt::Literals::StringLiterals;

namespace ordavia {

// Turns a Qt SQL error, a raw SQLite handle or an errno value into a StoreError whose Thai message
// usually names the path with native separators. SQLite failures meet in storeFailure(), which
// sorts them by the primary code from engineCode(); sqliteFailure() first packs a handle's message
// and result code into a QSqlError. fileFailure() is the separate route for system errors.
int engineCode(const QSqlError& e) {
    bool ok = false;
    const int code = e.nativeErrorCode().toInt(&ok);
    // The low byte of an extended SQLite code is its primary code: 261 & 0xff gives 5, busy. Empty
    // or non-numeric text gives -1, which matches no case in storeFailure().
    return ok ? (code & 0xff) : -1;
}

bool isBusy(const QSqlError& e) {
    const int code = engineCode(e);
    // Code 6 is not busy here, although storeFailure() reports both as FileInUse.
    if (code >= 0) return code == 5;
    return e.text().contains(u"database is locked"_s, Qt::CaseInsensitive);
}

// sqlite3_errmsg() describes the latest call on `h`, so call this before using the handle again.
StoreError sqliteFailure(sqlite3* h, int rc, const QString& file, const QString& statement) {
    return storeFailure(
        QSqlError(QString(), QString::fromUtf8(sqlite3_errmsg(h)), QSqlError::StatementError, QString::number(rc)),
        file, statement);
}

StoreError storeFailure(const QSqlError& error, const QString& file, const QString& statement) {
    const QString shown = QDir::toNativeSeparators(file);
    switch (engineCode(error)) {
        case 5:  // busy
        case 6:  // locked
            return StoreError(StoreError::FileInUse, u"แฟ้ม %1 มีผู้ใช้ท่านอื่นกำลังใช้อยู่"_s.arg(shown));
        case 13:  // full
            return StoreError(StoreError::DiskFull, u"พื้นที่ว่างในดิสก์ที่เก็บแฟ้ม %1 หมดแล้ว"_s.arg(shown));
        case 3:   // permission
        case 8:   // read-only
        case 23:  // not authorised
            return StoreError(StoreError::NotWritable, u"แฟ้ม %1 หรือโฟลเดอร์ของแฟ้มนี้ไม่อนุญาตให้เขียน"_s.arg(shown));
        case 14:  // cannot open: the file, or beside an existing one its journal
            // A missing path or a folder is not a file and gets DatabaseNotOpened below.
            if (QFileInfo(file).isFile())
                return StoreError(StoreError::NotWritable,
                                  u"สร้างแฟ้มชั่วคราวในโฟลเดอร์ของแฟ้ม %1 ไม่ได้ โฟลเดอร์นี้ไม่อนุญาตให้เขียน"_s.arg(shown));
            return StoreError(StoreError::DatabaseNotOpened, u"เปิดแฟ้ม %1 ไม่ได้"_s.arg(shown));
        case 11:  // corrupt
        case 26:  // not a database
            return StoreError(StoreError::Damaged, u"แฟ้ม %1 เสียหาย หรือไม่ใช่แฟ้มฐานข้อมูลของโปรแกรม"_s.arg(shown));
        case 10:  // input/output
            return StoreError(StoreError::InputOutput, u"อ่านหรือเขียนแฟ้ม %1 ไม่สำเร็จ"_s.arg(shown));
        default:
            break;
    }
    // Reached by unlisted codes and by -1; the statement is cut to 200 characters to keep the
    // message short.
    QString text = error.text();
    if (!statement.isEmpty()) text += u" ["_s + statement.left(200) + u']';
    return StoreError(StoreError::SqlFailure, text);
}

StoreError fileFailure(int osError, const QString& path) {
    const QString shown = QDir::toNativeSeparators(path);
    switch (osError) {
        case ENOSPC:
#ifdef EDQUOT
        // Not every platform defines EDQUOT; an exhausted quota is reported as a full disk.
        case EDQUOT:
#endif
            return StoreError(StoreError::DiskFull, u"พื้นที่ว่างในดิสก์ที่เก็บ %1 หมดแล้ว"_s.arg(shown));
        case EACCES:
        case EPERM:
        case EROFS:
            return StoreError(StoreError::NotWritable, u"%1 ไม่อนุญาตให้เขียน"_s.arg(shown));
        case ENOENT:
        case ENOTDIR:
            return StoreError(StoreError::BadPath, u"ไม่พบ %1"_s.arg(shown));
        default:
            return StoreError(StoreError::InputOutput, u"อ่านหรือเขียน %1 ไม่สำเร็จ"_s.arg(shown));
    }
}

}  // namespace ordavia
